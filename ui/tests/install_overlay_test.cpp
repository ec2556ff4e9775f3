// The install page in the shown window: the folder field and its edit menu, Browse, the
// shortcut box, the error line and the rule that enables Install.
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

#include "ui/tests/overlay_test_window.h"

using namespace launcher;

namespace {

// Drives the install page with real mouse and key events and reads the outcome back from item
// properties and from the launcher window. init opens a new window for a test and connects
// handlers that count the close and install requests. Tests that need an edit to reach the folder
// call connect_path_handler, which plays the controller: a keystroke raises the edit, the handler
// stores the folder and the error kind, and the page follows those properties. Where a change
// alters the layout or a conditional item, settle() comes before the check.
const QString DEFAULT_FOLDER = QStringLiteral("C:\\Games\\Les Vastiers");

// QTest types into widgets only; a window gets one key click per character.
void type(QWindow* window, const char* text) {
  // The text is sent char by char, so it has to be plain ASCII. An edit handler runs once per
  // character: "\\X" makes two edits.
  for (const char* c = text; *c; ++c) QTest::keyClick(window, *c);
}

}  // namespace

// edits_ is filled by the handler from connect_path_handler and stays empty in tests that do not
// connect it, while closes_ and installs_ are counted by handlers from init. The handlers capture
// this, and w_ is a member, so both live equally long.
class InstallOverlayTest : public QObject {
  Q_OBJECT

 private:
  OverlayTestWindow w_;
  QStringList edits_;
  int closes_ = 0, installs_ = 0;

  // Looked up afresh on each call, because a test may open a second window and so replace the
  // item.
  QQuickItem* field() { return w_.item("path_field"); }
  QString field_text() { return field()->property("text").toString(); }
  bool install_enabled() { return w_.item("install_button")->isEnabled(); }

  // The controller's part of an edit: the typed text becomes the folder, and a relative one an
  // error.
  void connect_path_handler() {
    w_.launcher().on_path_edited([this](QString text) {
      edits_.append(text);
      w_.launcher().set_game_folder(text);
      // The length is tested first so that text[1] exists. "C:\\" passes with 3 characters, "C:"
      // fails with 2, and "Games" fails because its second character is no colon.
      const bool absolute = text.size() > 2 && text[1] == u':';
      // An empty text counts as no error, so a disabled Install button for it has to come from the
      // empty folder itself.
      w_.launcher().set_install_error(absolute || text.isEmpty() ? InstallErrorKind::None
                                                                 : InstallErrorKind::NotAbsolute);
    });
  }

  // The click lands in the middle of the field and may leave the cursor inside the text; End moves
  // it behind the last character, so typed text is appended.
  bool focus_field_at_end() {
    w_.click("path_field");
    QTest::keyClick(w_.window(), Qt::Key_End);
    return field()->hasActiveFocus();
  }

  // Opens the edit menu with a right click and clicks the entry with `label`.
  bool choose_from_menu(const QString& label) {
    w_.click("path_field", Qt::RightButton);
    QQuickItem* entry = nullptr;
    // The entries appear some time after the click and may exist while still hidden, so this polls
    // for a visible one with the wanted text. A timeout returns false and lets the caller's
    // QVERIFY fail.
    if (!QTest::qWaitFor([&] {
          for (QQuickItem* candidate : w_.items("edit_menu_entry")) {
            if (candidate->isVisible() && candidate->property("text").toString() == label) {
              entry = candidate;
            }
          }
          return entry != nullptr;
        })) {
      return false;
    }
    QTest::mouseClick(w_.window(), Qt::LeftButton, {},
                      OverlayTestWindow::scene_rect(entry).center().toPoint());
    return w_.settle();
  }

 private slots:
  void init() {
    edits_.clear();
    closes_ = installs_ = 0;
    // open() replaces the launcher window, so properties and handlers set by the preceding test
    // are gone and have to be set again below.
    QVERIFY(w_.open());
    LauncherWindow& l = w_.launcher();
    // The message for a path that is not absolute quotes this example.
    l.set_example_path(DEFAULT_FOLDER);
    l.set_game_folder(DEFAULT_FOLDER);
    l.on_close([this] { ++closes_; });
    l.on_install_launcher([this] { ++installs_; });
    QVERIFY(w_.show_page(Page::Install));
    w_.window()->requestActivate();
    // Keyboard input and hasActiveFocus() depend on the window being active, so no test starts
    // before that.
    QVERIFY(QTest::qWaitForWindowActive(w_.window()));
  }

  void the_first_start_shows_the_default_folder_ready_to_install() {
    QCOMPARE(field_text(), DEFAULT_FOLDER);
    QCOMPARE(field()->property("placeholderText").toString(), QStringLiteral("Game folder"));
    // Nothing has set the shortcut choice yet, so this is the launcher window's own default.
    QVERIFY(w_.launcher().create_shortcut());
    QVERIFY(w_.loaded("CheckMark"));
    QVERIFY(!w_.loaded("InstallErrorLine"));
    QVERIFY(install_enabled());
    w_.click("install_button");
    QCOMPARE(installs_, 1);
  }

  void install_is_enabled_only_without_error_and_with_a_folder_data() {
    QTest::addColumn<InstallErrorKind>("error");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("no error") << InstallErrorKind::None << DEFAULT_FOLDER << true;
    // The one row that is disabled without an error: it shows that the folder is checked on its
    // own.
    QTest::newRow("empty folder") << InstallErrorKind::None << QString() << false;
    QTest::newRow("not absolute") << InstallErrorKind::NotAbsolute << "Games" << false;
    QTest::newRow("permission") << InstallErrorKind::PermissionDenied << DEFAULT_FOLDER << false;
    QTest::newRow("failed") << InstallErrorKind::Failed << DEFAULT_FOLDER << false;
  }

  void install_is_enabled_only_without_error_and_with_a_folder() {
    QFETCH(InstallErrorKind, error);
    QFETCH(QString, folder);
    QFETCH(bool, enabled);
    w_.launcher().set_install_error(error);
    w_.launcher().set_game_folder(folder);
    QVERIFY(w_.settle());
    QCOMPARE(install_enabled(), enabled);
    // The click is sent to a disabled button as well, which shows that it raises nothing and does
    // not merely look disabled.
    w_.click("install_button");
    QCOMPARE(installs_, enabled ? 1 : 0);
  }

  void every_edit_raises_path_edited_with_the_whole_text() {
    connect_path_handler();
    QVERIFY(focus_field_at_end());
    type(w_.window(), "\\X");
    QCOMPARE(edits_, (QStringList{DEFAULT_FOLDER + "\\", DEFAULT_FOLDER + "\\X"}));
    QCOMPARE(field_text(), DEFAULT_FOLDER + "\\X");
    QTest::keyClick(w_.window(), Qt::Key_Backspace);
    QCOMPARE(edits_.last(), DEFAULT_FOLDER + "\\");
    // Enter does nothing.
    QTest::keyClick(w_.window(), Qt::Key_Return);
    // Two typed characters and one Backspace make three edits; Return adds none.
    QCOMPARE(edits_.size(), 3);
    QCOMPARE(installs_, 0);
  }

  void the_field_follows_the_folder_also_after_typing() {
    // No handler: the typed text stays in the field only until the folder changes.
    QVERIFY(focus_field_at_end());
    type(w_.window(), "typed");
    QCOMPARE(field_text(), DEFAULT_FOLDER + "typed");
    // With no handler connected, typing changes the field but not the property. The change below
    // must still reach the field although its text was edited in between.
    QCOMPARE(w_.launcher().game_folder(), DEFAULT_FOLDER);
    w_.launcher().set_game_folder(QStringLiteral("D:\\Elsewhere"));
    QCOMPARE(field_text(), QStringLiteral("D:\\Elsewhere"));
  }

  void browse_replaces_typed_text_through_the_property() {
    connect_path_handler();
    // Plays the folder dialog: the choice arrives as a property change, not as an edit of the
    // field.
    w_.launcher().on_browse(
        [this] { w_.launcher().set_game_folder(QStringLiteral("E:\\Chosen")); });
    QVERIFY(focus_field_at_end());
    type(w_.window(), "zz");
    w_.click("browse_button");
    QVERIFY(w_.settle());
    QCOMPARE(field_text(), QStringLiteral("E:\\Chosen"));
  }

  void clearing_the_field_shows_the_placeholder_and_disables_install() {
    connect_path_handler();
    w_.click("clear_button");
    QVERIFY(w_.settle());
    // Clearing goes through the same callback as typing, as a single edit with an empty text.
    QCOMPARE(edits_, QStringList{QString()});
    QCOMPARE(field_text(), QString());
    QVERIFY(!w_.loaded("InstallErrorLine"));
    QVERIFY(!install_enabled());
    QVERIFY(!w_.item("clear_button")->isVisible());
  }

  void the_edit_menu_has_six_english_entries_in_both_languages_data() {
    QTest::addColumn<std::size_t>("language");
    QTest::newRow("English") << std::size_t(UiLanguage::English);
    QTest::newRow("Polish") << std::size_t(UiLanguage::Polish);
  }

  void the_edit_menu_has_six_english_entries_in_both_languages() {
    QFETCH(std::size_t, language);
    // Set before the second open(), so that the page is built with this language already in force.
    set_ui_language(language);
    QVERIFY(w_.open());
    QVERIFY(w_.show_page(Page::Install));
    w_.click("path_field", Qt::RightButton);
    QStringList labels;
    QTRY_VERIFY(!w_.items("edit_menu_entry").isEmpty() &&
                w_.items("edit_menu_entry").first()->isVisible());
    for (QQuickItem* entry : w_.items("edit_menu_entry"))
      labels.append(entry->property("text").toString());
    // Put back before the comparison, because a failing QCOMPARE returns at once and the following
    // tests would run in the other language.
    set_ui_language(std::size_t(UiLanguage::English));
    QCOMPARE(labels, (QStringList{"Undo", "Redo", "Cut", "Copy", "Paste", "Select All"}));
  }

  void the_field_and_its_menu_write_in_the_windows_default_font() {
    const auto is_default_font = [&](QQuickItem* item) {
      const QFont font = item->property("font").value<QFont>();
      return font.family() == w_.launcher().theme()->body_font && font.pixelSize() == 14 &&
             font.weight() == QFont::Normal;
    };
    QVERIFY(is_default_font(field()));
    w_.click("path_field", Qt::RightButton);
    QTRY_VERIFY(!w_.items("edit_menu_entry").isEmpty() &&
                w_.items("edit_menu_entry").first()->isVisible());
    for (QQuickItem* entry : w_.items("edit_menu_entry")) QVERIFY(is_default_font(entry));
  }

  void menu_edits_raise_path_edited_like_typing() {
    connect_path_handler();
    QVERIFY(choose_from_menu(QStringLiteral("Select All")));
    QVERIFY(choose_from_menu(QStringLiteral("Cut")));
    // Select All changes no text and so adds no edit; Cut removes everything in one.
    QCOMPARE(edits_, QStringList{QString()});
    QCOMPARE(QGuiApplication::clipboard()->text(), DEFAULT_FOLDER);
    QVERIFY(choose_from_menu(QStringLiteral("Paste")));
    QCOMPARE(edits_.last(), DEFAULT_FOLDER);
    QVERIFY(choose_from_menu(QStringLiteral("Undo")));
    // Undo takes back the paste, which leaves the empty text from the cut.
    QCOMPARE(edits_.last(), QString());
    QCOMPARE(w_.launcher().game_folder(), QString());
  }

  void a_right_click_focuses_the_field_so_that_typing_follows_the_menu() {
    connect_path_handler();
    // The field has to start without focus, or the check after the menu would prove nothing.
    QVERIFY(!field()->hasActiveFocus());
    QVERIFY(choose_from_menu(QStringLiteral("Select All")));
    QTRY_VERIFY(field()->hasActiveFocus());
    type(w_.window(), "D:/Games");
    // The typed text replaces the old folder entirely, so the selection made from the menu was
    // still there after the menu closed.
    QCOMPARE(field_text(), QStringLiteral("D:/Games"));
    QCOMPARE(edits_.last(), QStringLiteral("D:/Games"));
  }

  void only_the_box_toggles_the_shortcut() {
    w_.click("shortcut_label");
    QVERIFY(w_.settle());
    QVERIFY(w_.launcher().create_shortcut());
    w_.click("shortcut_check");
    QVERIFY(w_.settle());
    QVERIFY(!w_.launcher().create_shortcut());
    QVERIFY(!w_.loaded("CheckMark"));
    w_.click("shortcut_check");
    QVERIFY(w_.settle());
    QVERIFY(w_.launcher().create_shortcut());
    QVERIFY(w_.loaded("CheckMark"));
    // And the other way: the property drives the box, also after clicks.
    w_.launcher().set_create_shortcut(false);
    QVERIFY(w_.settle());
    QVERIFY(!w_.item("shortcut_check")->property("checked").toBool());
    QVERIFY(!w_.loaded("CheckMark"));
  }

  void hovering_tints_only_the_unchecked_box() {
    QColor tint = w_.launcher().theme()->accent;
    tint.setAlphaF(0.13f);
    const auto box_color = [&] {
      // The search starts at the check box, so an item of the same name elsewhere on the page
      // cannot be picked.
      return w_.item("box", w_.item("shortcut_check"))->property("color").value<QColor>();
    };
    w_.launcher().set_create_shortcut(false);
    // Moving elsewhere first makes the next move an entry into the box, whatever the pointer's
    // earlier position.
    QTest::mouseMove(w_.window(), QPoint(20, 20));
    QTest::mouseMove(w_.window(), w_.centre_of("shortcut_check"));
    // rgba() compares 8-bit channels, which absorbs the rounding of the fraction: 0.13 becomes 33
    // of 255.
    QTRY_COMPARE(box_color().rgba(), tint.rgba());
    w_.launcher().set_create_shortcut(true);
    // The pointer is still over the box here, so it is the tick alone that removes the tint.
    QTRY_COMPARE(box_color().alpha(), 0);
    QTest::mouseMove(w_.window(), QPoint(20, 20));
    w_.launcher().set_create_shortcut(false);
    QTRY_COMPARE(box_color().alpha(), 0);
  }

  void a_message_grows_the_panel_and_keeps_it_centred() {
    connect_path_handler();
    const QRectF before = OverlayTestWindow::scene_rect(w_.item("panel"));
    QCOMPARE(before.x(), 130.0);
    QCOMPARE(before.width(), 500.0);
    QVERIFY(focus_field_at_end());
    // Selects the whole folder, so that "Games" replaces it and becomes a relative path.
    QTest::keyClick(w_.window(), Qt::Key_A, Qt::ControlModifier);
    type(w_.window(), "Games");
    QVERIFY(w_.settle());
    QQuickItem* line = w_.loaded("InstallErrorLine");
    QVERIFY(line);
    QCOMPARE(line->property("text").toString(),
             QStringLiteral("Enter a full path, e.g. C:\\Games\\Les Vastiers."));
    QVERIFY(!install_enabled());
    const QRectF after = OverlayTestWindow::scene_rect(w_.item("panel"));
    // The panel grows by the message and one gap of 16. Half of that growth goes above and half
    // below, as the next check shows.
    QCOMPARE(after.height(), before.height() + line->height() + 16);
    QCOMPARE(after.y(), (475 - after.height()) / 2);
    // Completing the text to a full path takes the message away again.
    QTest::keyClick(w_.window(), Qt::Key_Home);
    // The text passes through "CGames", still an error, and "C:Games", which the handler already
    // accepts because of the colon, to "C:\\Games".
    type(w_.window(), "C:\\");
    QVERIFY(w_.settle());
    QVERIFY(!w_.loaded("InstallErrorLine"));
    QVERIFY(install_enabled());
    QCOMPARE(OverlayTestWindow::scene_rect(w_.item("panel")), before);
  }

  void the_field_and_browse_share_the_spare_width_equally() {
    const QRectF field_rect = OverlayTestWindow::scene_rect(field());
    const QRectF browse = OverlayTestWindow::scene_rect(w_.item("browse_button"));
    const qreal b = w_.item("browse_button")->implicitWidth();
    QCOMPARE(field_rect.x(), 160.0);
    // Both get the same amount on top of their base widths, 160 for the field and b for the
    // button, give or take a pixel of rounding. If b were 100, the 440 less the gap of 10 would
    // leave 170 to spare: 85 each, so 245 and 185.
    QVERIFY(qAbs((field_rect.width() - 160) - (browse.width() - b)) <= 1);
    // The panel starts at 130 and is 500 wide; 30 on either side leaves a row of 440 starting at
    // 160.
    QCOMPARE(browse.right(), 160.0 + 440);
    QCOMPARE(browse.x(), field_rect.right() + 10);
    QCOMPARE(browse.height(), 42.0);
    QCOMPARE(field_rect.height(), 42.0);
    // Typing changes neither width.
    connect_path_handler();
    QVERIFY(focus_field_at_end());
    type(w_.window(), "\\a much longer folder name than the field can show at once");
    QVERIFY(w_.settle());
    QCOMPARE(OverlayTestWindow::scene_rect(field()), field_rect);
  }

  void cancel_raises_close() {
    w_.click("install_cancel");
    QCOMPARE(closes_, 1);
    // The button just raises the callback. The handler here merely counts, so the page stays.
    QCOMPARE(w_.launcher().page(), Page::Install);
  }
};

QTEST_MAIN(InstallOverlayTest)
#include "install_overlay_test.moc"
