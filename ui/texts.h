#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QString>
#include <QStringList>
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

namespace launcher {

// Index of the UI language; the codes are what start-up matches the preferred language against.
enum class UiLanguage : std::uint8_t { English, Polish };
inline constexpr std::array<const char*, 2> UI_LANGUAGE_CODES{"", "pl"};

// Set once at start, before the window is shown. An index past the known languages gives English.
void set_ui_language(std::size_t index);
std::size_t ui_language();

// One translatable text: its English source, which also keys its Polish entry in the compiled
// catalogue. A text without a Polish entry shows in English.
struct TranslatedText {
  const char* source;
};

// An argument for a "{}": a text, or a whole number written in decimal digits.
class TextArg {
 public:
  TextArg(QString text) : text_(std::move(text)) {}
  TextArg(int number) : text_(QString::number(number)) {}
  TextArg(long long number) : text_(QString::number(number)) {}
  const QString& text() const { return text_; }

 private:
  QString text_;
};

// The text in the current language with each "{}" replaced by the next argument; an inserted
// argument is not scanned again.
QString translate(TranslatedText text, std::initializer_list<TextArg> args = {});
QString translate(TranslatedText text, const QStringList& args);

namespace text_ids {
Q_NAMESPACE
QML_NAMED_ELEMENT(TextId)

// Every text the window draws itself. The last six belong to the folder field's edit menu and
// have no Polish entry.
enum class TextId : std::uint8_t {
  Pause,
  Resume,
  Retry,
  ClearCacheDescription,
  ClearCache,
  ToolsTitle,
  CheckFilesDescription,
  CheckFiles,
  OpenGameFolder,
  About,
  Close,
  ClearCacheTitle,
  ClearCacheQuestion,
  Cancel,
  Delete,
  InstallTitle,
  InstallExplanation,
  GameFolderPlaceholder,
  Browse,
  CreateShortcut,
  Install,
  AboutTitle,
  Licenses,
  LicensesTitle,
  EnterFullPath,
  NoPermission,
  InstallFailed,
  StartingGame,
  GameMissing,
  NeedsWine,
  CouldNotStart,
  QuitEarly,
  CacheCleared,
  CacheClearFailed,
  Starting,
  UpdatingLauncher,
  CheckingForUpdates,
  CheckingFiles,
  Downloading,
  Paused,
  UpToDate,
  Updated,
  ServerFileMissing,
  WriteFailed,
  InvalidFileList,
  ConnectionFailed,
  Play,
  Undo,
  Redo,
  Cut,
  Copy,
  Paste,
  SelectAll,
};
Q_ENUM_NS(TextId)
}  // namespace text_ids
using text_ids::TextId;

TranslatedText text_of(TextId id);

inline QString translate(TextId id, std::initializer_list<TextArg> args = {}) {
  return translate(text_of(id), args);
}

}  // namespace launcher
