/*
 * Turns text identifiers into display strings for the current language and fills in their
 * arguments. A TextId goes through text_of to an English source, which chosen_entry looks up in
 * the Polish catalogue or returns as it is, and translate then replaces the placeholders. The
 * language index is plain state shared by these functions, with no locking. A string already
 * returned does not follow a later language change, so the index has to be set before texts are
 * requested.
 */
#include "ui/texts.h"

#include <QTranslator>

namespace launcher {
namespace {

// Must equal the context in the QT_TRANSLATE_NOOP calls below. That macro leaves just the source
// text in the program, so the lookup has to supply the context again; if the two differ, the
// Polish entries are not found.
constexpr const char* CONTEXT = "launcher";

// Zero is UiLanguage::English, so texts are English until set_ui_language is called.
std::size_t current_language = 0;

// The Polish catalogue compiled from i18n/launcher_pl.ts into the resources.
const QTranslator& polish_catalogue() {
  // Declared before the flag below, whose initialiser loads into it. Both are function statics, so
  // the resource is read at the first Polish lookup, and an English session does not load it.
  static QTranslator catalogue;
  static const bool loaded = catalogue.load(QStringLiteral(":/i18n/launcher_pl.qm"));
  // The load is tried once, but this test runs at each call, so a missing catalogue is reported
  // again for each text looked up.
  if (!loaded) qWarning("the Polish catalogue is missing; texts show in English");
  return catalogue;
}

// Falls back to the English source when the lookup gives an empty string, which covers both a
// missing entry and a catalogue that did not load.
QString chosen_entry(TranslatedText text) {
  // Compares with Polish alone, so an index such as 5 needs no range check and takes the English
  // path.
  if (current_language == std::size_t(UiLanguage::Polish)) {
    QString polish = polish_catalogue().translate(CONTEXT, text.source);
    if (!polish.isEmpty()) return polish;
  }
  // The sources contain characters outside ASCII, such as the ellipsis and the dash, so they are
  // decoded as UTF-8.
  return QString::fromUtf8(text.source);
}

}  // namespace

// Stores the index unchecked; ui_language returns the same number even when it names no known
// language.
void set_ui_language(std::size_t index) {
  current_language = index;
}

std::size_t ui_language() {
  return current_language;
}

// Arguments are used strictly in order, so a Polish entry must keep its placeholders in the same
// order as the English source. With 3 and 10, "Checking files… {}/{}" becomes "Checking files…
// 3/10"; with 3 alone it becomes "Checking files… 3/{}". Surplus arguments are ignored.
QString translate(TranslatedText text, const QStringList& args) {
  const QString pattern = chosen_entry(text);
  QString result;
  result.reserve(pattern.size());
  qsizetype next_arg = 0;
  for (qsizetype i = 0; i < pattern.size(); ++i) {
    // The length test precedes the read of the next character, so a "{" at the very end is copied
    // as ordinary text.
    if (pattern[i] == u'{' && i + 1 < pattern.size() && pattern[i + 1] == u'}' &&
        next_arg < args.size()) {
      result += args[next_arg++];
      // Steps over the "}"; the loop's own increment then moves past the pair.
      ++i;
    } else {
      result += pattern[i];
    }
  }
  return result;
}

// TextArg has already turned numbers into strings, so this only collects them. Passing a
// QStringList selects the overload above rather than calling this one again.
QString translate(TranslatedText text, std::initializer_list<TextArg> args) {
  QStringList list;
  list.reserve(qsizetype(args.size()));
  for (const TextArg& arg : args) list.append(arg.text());
  return translate(text, list);
}

// The returned pointer refers to a string literal, so it stays valid for the whole run. Each
// literal is also the catalogue key: rewording one without updating its Polish entry makes that
// text appear in English.
TranslatedText text_of(TextId id) {
  switch (id) {
    case TextId::Pause:
      return {QT_TRANSLATE_NOOP("launcher", "Pause")};
    case TextId::Resume:
      return {QT_TRANSLATE_NOOP("launcher", "Resume")};
    case TextId::Retry:
      return {QT_TRANSLATE_NOOP("launcher", "Retry")};
    case TextId::ClearCacheDescription:
      // A source with a placeholder needs its argument from the caller; without one the braces are
      // shown to the player.
      return {
          QT_TRANSLATE_NOOP("launcher", "Deletes {} — the game rebuilds it on the next start.")};
    case TextId::ClearCache:
      return {QT_TRANSLATE_NOOP("launcher", "Clear cache")};
    case TextId::ToolsTitle:
      return {QT_TRANSLATE_NOOP("launcher", "TOOLS")};
    case TextId::CheckFilesDescription:
      return {QT_TRANSLATE_NOOP("launcher",
                                "Checks every game file and downloads damaged ones again.")};
    case TextId::CheckFiles:
      return {QT_TRANSLATE_NOOP("launcher", "Check files")};
    case TextId::OpenGameFolder:
      return {QT_TRANSLATE_NOOP("launcher", "Open game folder")};
    case TextId::About:
      return {QT_TRANSLATE_NOOP("launcher", "About")};
    case TextId::Close:
      return {QT_TRANSLATE_NOOP("launcher", "Close")};
    case TextId::ClearCacheTitle:
      // Keys are case-sensitive, so this title and the "Clear cache" button need separate Polish
      // entries.
      return {QT_TRANSLATE_NOOP("launcher", "CLEAR CACHE")};
    case TextId::ClearCacheQuestion:
      return {
          QT_TRANSLATE_NOOP("launcher", "Delete {}? Nothing else in the game folder is touched.")};
    case TextId::Cancel:
      return {QT_TRANSLATE_NOOP("launcher", "Cancel")};
    case TextId::Delete:
      return {QT_TRANSLATE_NOOP("launcher", "Delete")};
    case TextId::InstallTitle:
      return {QT_TRANSLATE_NOOP("launcher", "WHERE TO INSTALL")};
    case TextId::InstallExplanation:
      // The adjacent literals join into a single key, so the spaces at the line ends are part of
      // it.
      return {QT_TRANSLATE_NOOP("launcher",
                                "Choose a folder for the game. The launcher moves itself there and "
                                "downloads the game files. A folder that already has the game is "
                                "fine — only missing or outdated files are downloaded.")};
    case TextId::GameFolderPlaceholder:
      return {QT_TRANSLATE_NOOP("launcher", "Game folder")};
    case TextId::Browse:
      return {QT_TRANSLATE_NOOP("launcher", "Browse…")};
    case TextId::CreateShortcut:
      return {QT_TRANSLATE_NOOP("launcher", "Create a shortcut on the desktop and in the menu")};
    case TextId::Install:
      return {QT_TRANSLATE_NOOP("launcher", "Install")};
    case TextId::AboutTitle:
      return {QT_TRANSLATE_NOOP("launcher", "ABOUT")};
    case TextId::Licenses:
      return {QT_TRANSLATE_NOOP("launcher", "Licenses")};
    case TextId::LicensesTitle:
      return {QT_TRANSLATE_NOOP("launcher", "LICENSES")};
    case TextId::EnterFullPath:
      return {QT_TRANSLATE_NOOP("launcher", "Enter a full path, e.g. {}.")};
    case TextId::NoPermission:
      return {QT_TRANSLATE_NOOP("launcher",
                                "No permission to write to this folder. Choose another one.")};
    case TextId::InstallFailed:
      return {
          QT_TRANSLATE_NOOP("launcher", "Could not install to this folder. Choose another one.")};
    case TextId::StartingGame:
      return {QT_TRANSLATE_NOOP("launcher", "Starting {}…")};
    case TextId::GameMissing:
      return {QT_TRANSLATE_NOOP(
          "launcher", "{} is missing from the game folder. Use Check files in the tools.")};
    case TextId::NeedsWine:
      return {QT_TRANSLATE_NOOP(
          "launcher",
          "The game needs Wine. Install it from your distribution's packages and try again.")};
    case TextId::CouldNotStart:
      return {QT_TRANSLATE_NOOP("launcher", "Could not start {}.")};
    case TextId::QuitEarly:
      return {QT_TRANSLATE_NOOP("launcher",
                                "{} closed right after starting. Try Check files in the tools.")};
    case TextId::CacheCleared:
      return {QT_TRANSLATE_NOOP("launcher", "Cache cleared.")};
    case TextId::CacheClearFailed:
      return {QT_TRANSLATE_NOOP("launcher",
                                "Could not clear the cache. Close the game and try again.")};
    case TextId::Starting:
      return {QT_TRANSLATE_NOOP("launcher", "Starting…")};
    case TextId::UpdatingLauncher:
      return {QT_TRANSLATE_NOOP("launcher", "Updating the launcher…")};
    case TextId::CheckingForUpdates:
      return {QT_TRANSLATE_NOOP("launcher", "Checking for updates…")};
    case TextId::CheckingFiles:
      return {QT_TRANSLATE_NOOP("launcher", "Checking files… {}/{}")};
    case TextId::Downloading:
      // Takes five arguments: 2, 3, "148.2 MB", "311.0 MB" and "4.2 MB/s" give "Downloading 2/3
      // (148.2 MB / 311.0 MB)  ·  4.2 MB/s".
      return {QT_TRANSLATE_NOOP("launcher", "Downloading {}/{}  ({} / {})  ·  {}")};
    case TextId::Paused:
      return {QT_TRANSLATE_NOOP("launcher", "Paused — {} of {} downloaded.")};
    case TextId::UpToDate:
      return {QT_TRANSLATE_NOOP("launcher", "Up to date — ready to play.")};
    case TextId::Updated:
      return {QT_TRANSLATE_NOOP("launcher", "Updated to {} — ready to play.")};
    case TextId::ServerFileMissing:
      return {
          QT_TRANSLATE_NOOP("launcher", "The update server is missing a file. Try again later.")};
    case TextId::WriteFailed:
      return {QT_TRANSLATE_NOOP(
          "launcher", "Could not write to the game folder. Close the game and try again.")};
    case TextId::InvalidFileList:
      return {QT_TRANSLATE_NOOP("launcher",
                                "The update server sent an invalid file list. Try again later.")};
    case TextId::ConnectionFailed:
      return {
          QT_TRANSLATE_NOOP("launcher", "Could not update. Check your connection and try again.")};
    case TextId::Play:
      return {QT_TRANSLATE_NOOP("launcher", "PLAY")};
    case TextId::Undo:
      return {QT_TRANSLATE_NOOP("launcher", "Undo")};
    case TextId::Redo:
      return {QT_TRANSLATE_NOOP("launcher", "Redo")};
    case TextId::Cut:
      return {QT_TRANSLATE_NOOP("launcher", "Cut")};
    case TextId::Copy:
      return {QT_TRANSLATE_NOOP("launcher", "Copy")};
    case TextId::Paste:
      return {QT_TRANSLATE_NOOP("launcher", "Paste")};
    case TextId::SelectAll:
      return {QT_TRANSLATE_NOOP("launcher", "Select All")};
  }
  // Reached only by a value that matches no case. The switch has no default, which lets compilers
  // warn when a new TextId lacks its text.
  return {""};
}

}  // namespace launcher
