// The text lookup: language choice, fallbacks and placeholder filling.
#include "ui/texts.h"

#include <QTest>

using namespace launcher;

// The tests switch one language index shared by the whole process and compare what translate
// returns for an id, for a table entry, or for an id with arguments to fill in. That index
// outlives a test function, so cleanup sets it back to 0 after each one. Tests that never choose a
// language therefore read English, whatever ran before them.
class TextsTest : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() { set_ui_language(0); }

  void every_window_text_has_a_polish_form_but_the_edit_menu() {
    const TextId edit_menu[] = {TextId::Undo, TextId::Redo,  TextId::Cut,
                                TextId::Copy, TextId::Paste, TextId::SelectAll};
    // The walk needs ids numbered from 0 without gaps and SelectAll as the last one; an id placed
    // after it would not be visited.
    for (int i = 0; i <= int(TextId::SelectAll); ++i) {
      const auto id = TextId(i);
      set_ui_language(0);
      const QString english = translate(id);
      set_ui_language(1);
      const QString polish = translate(id);
      QVERIFY(!english.isEmpty());
      const bool in_edit_menu =
          std::find(std::begin(edit_menu), std::end(edit_menu), id) != std::end(edit_menu);
      // Checked both ways: a text outside the edit menu fails if its two forms are equal, and an
      // edit menu entry fails once its Polish form differs.
      QVERIFY2((polish == english) == in_edit_menu, qPrintable(english));
    }
  }

  void the_language_index_chooses_the_entry() {
    const TranslatedText cache_cleared = text_of(TextId::CacheCleared);
    set_ui_language(0);
    QCOMPARE(translate(cache_cleared), QStringLiteral("Cache cleared."));
    set_ui_language(1);
    QCOMPARE(translate(cache_cleared), QStringLiteral("Cache wyczyszczony."));
    QCOMPARE(translate(TextId::Paste), QStringLiteral("Paste"));
    // No language stands at index 2, so the lookup falls back to English, while ui_language still
    // reports the 2 it was given.
    set_ui_language(2);
    QCOMPARE(translate(cache_cleared), QStringLiteral("Cache cleared."));
    QCOMPARE(ui_language(), std::size_t(2));
  }

  void placeholders_take_the_arguments_in_order() {
    QCOMPARE(translate(TextId::CheckingFiles, {3, 120}), QStringLiteral("Checking files… 3/120"));
    QCOMPARE(translate(TextId::Downloading,
                       {2, 3, QStringLiteral("148.2 MB"), QStringLiteral("311.0 MB"),
                        QStringLiteral("patch-plPL-4.QRX")}),
             QString::fromUtf8("Downloading 2/3  (148.2 MB / 311.0 MB)  \u00b7  patch-plPL-4.QRX"));
    // 4000000000 does not fit a signed 32-bit integer, so number arguments must keep 64 bits and
    // their sign.
    QCOMPARE(translate(TextId::CheckingFiles, {-1, 4000000000LL}),
             QStringLiteral("Checking files… -1/4000000000"));
  }

  void an_inserted_argument_is_not_scanned_again() {
    // Scanning the result again from its start would put the 7 into the inserted braces and give
    // 7/{} instead of {}/7.
    QCOMPARE(translate(TextId::CheckingFiles, {QStringLiteral("{}"), QStringLiteral("7")}),
             QStringLiteral("Checking files… {}/7"));
    QCOMPARE(translate(TextId::StartingGame, {QStringLiteral("{}{}")}),
             QStringLiteral("Starting {}{}…"));
  }

  void the_table_keeps_its_special_characters() {
    QCOMPARE(translate(TextId::Browse), QString::fromUtf8("Browse\u2026"));
    QCOMPARE(translate(TextId::UpToDate), QString::fromUtf8("Up to date \u2014 ready to play."));
    set_ui_language(1);
    QCOMPARE(translate(TextId::QuitEarly, {QStringLiteral("Vyre.exe")}),
             QString::fromUtf8("Vyre.exe zamknął się zaraz po uruchomieniu. Spróbuj "
                               "\u201eSprawdź pliki\u201d w narzędziach."));
    QCOMPARE(translate(TextId::Play), QStringLiteral("GRAJ"));
  }

  void the_language_codes_list_english_first() {
    QCOMPARE(QString::fromLatin1(UI_LANGUAGE_CODES[0]), QString());
    QCOMPARE(QString::fromLatin1(UI_LANGUAGE_CODES[1]), QStringLiteral("pl"));
  }
};

QTEST_GUILESS_MAIN(TextsTest)
#include "texts_test.moc"
