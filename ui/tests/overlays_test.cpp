// The tools overlay, the cache confirmation, the About overlay and the licences page in the shown
// window: where each button leads, what it raises, and that the overlays are modal.
#include <QTest>

#include "core/licenses/license_rows.h"
#include "core/licenses/license_texts.h"
#include "ui/tests/overlay_test_window.h"

using namespace launcher;

namespace {

// Opens the overlay pages in a shown launcher window and checks where their buttons lead, what
// they raise and how they are laid out. init opens a new window and connects callbacks that log
// into calls_, so a test can compare the exact list of calls, an empty one included. A typical
// test shows a page, clicks an item by object name, settles and then reads the page, the log and
// the loaded overlays. Layout tests compare rectangles in scene coordinates, and two tests look at
// pixels of a grabbed image. The names listed here are those of the loaders, which hold an item
// while their page is shown.
const char* const OVERLAYS[] = {"ToolsOverlay", "ClearCacheDialog", "InstallOverlay",
                                "AboutOverlay", "LicensesPage"};

// One data row per overlay page.
void add_overlay_pages() {
  // Two tests share these rows, and both fetch the column by the name "page".
  QTest::addColumn<Page>("page");
  QTest::newRow("tools") << Page::Tools;
  QTest::newRow("clear cache") << Page::ClearCache;
  QTest::newRow("install") << Page::Install;
  QTest::newRow("about") << Page::About;
  QTest::newRow("licenses") << Page::Licenses;
}

// The number is compared just with others made the same way, so the tests do not depend on which
// value a page has.
QString page_name(Page page) {
  return QString::number(int(page));
}

}  // namespace

class OverlaysTest : public QObject {
  Q_OBJECT

 private:
  OverlayTestWindow w_;
  QStringList calls_;

  // Every callback an overlay may raise, logged with the page shown at that moment.
  void record_callbacks() {
    LauncherWindow& l = w_.launcher();
    auto log = [this, &l](const char* name) {
      // The page is read when the callback runs, not when it is connected, so the log shows
      // whether the page changed before or after the call. The brackets matter: '@' + QString
      // makes a string first, whereas name + '@' would move the pointer.
      return [this, &l, name] { calls_.append(name + ('@' + page_name(l.page()))); };
    };
    l.on_check_files(log("check_files"));
    l.on_open_folder(log("open_folder"));
    l.on_clear_cache(log("clear_cache"));
    l.on_play(log("play"));
    l.on_minimize(log("minimize"));
    l.on_close(log("close"));
    l.on_update_game(log("update_game"));
    l.on_install_launcher(log("install_launcher"));
    l.on_browse(log("browse"));
    // This callback takes two arguments, so it cannot use log() and is recorded without a page.
    l.on_drag_window([this](float, float) { calls_.append(QStringLiteral("drag_window")); });
  }

  // Returns the names in the order of OVERLAYS. A loader whose condition is false holds no item
  // and is left out.
  QStringList existing_overlays() {
    QStringList names;
    for (const char* name : OVERLAYS) {
      if (w_.loaded(QLatin1String(name))) names.append(QLatin1String(name));
    }
    return names;
  }

 private slots:
  void init() {
    calls_.clear();
    QVERIFY(w_.open());
    // The row that leads to the cache question exists only while there is a label.
    w_.launcher().set_cache_label(QStringLiteral("Cache/"));
    w_.launcher().set_game_folder(QStringLiteral("C:\\Games\\Les Vastiers"));
    // Connected after open(), which creates the launcher window that takes the callbacks.
    record_callbacks();
  }

  void page_transitions_data() {
    QTest::addColumn<Page>("from");
    QTest::addColumn<QString>("control");
    QTest::addColumn<Page>("to");
    QTest::addColumn<QStringList>("calls");
    const auto main = page_name(Page::Main), tools = page_name(Page::Tools),
               cache = page_name(Page::ClearCache);
    QTest::newRow("gear opens tools")
        << Page::Main << "tools_button" << Page::Tools << QStringList{};
    QTest::newRow("tools close") << Page::Tools << "tools_close" << Page::Main << QStringList{};
    // The page is left before the verify run is asked for.
    QTest::newRow("check files") << Page::Tools << "check_files_row" << Page::Main
                                 << QStringList{"check_files@" + main};
    // The page does not change, so the logged page is still the tools page.
    QTest::newRow("open folder stays")
        << Page::Tools << "open_folder_row" << Page::Tools << QStringList{"open_folder@" + tools};
    // The row leads to the question and raises nothing; the cache is cleared from the dialog's
    // delete button.
    QTest::newRow("clear cache row")
        << Page::Tools << "clear_cache_row" << Page::ClearCache << QStringList{};
    QTest::newRow("about link") << Page::Tools << "about_link" << Page::About << QStringList{};
    QTest::newRow("about close back to tools")
        << Page::About << "about_close" << Page::Tools << QStringList{};
    QTest::newRow("about licenses")
        << Page::About << "about_licenses" << Page::Licenses << QStringList{};
    QTest::newRow("licenses close back to about")
        << Page::Licenses << "licenses_close" << Page::About << QStringList{};
    QTest::newRow("cancel back to tools")
        << Page::ClearCache << "clear_cache_cancel" << Page::Tools << QStringList{};
    // The cache goes first, while the dialog is still shown.
    QTest::newRow("delete") << Page::ClearCache << "clear_cache_delete" << Page::Main
                            << QStringList{"clear_cache@" + cache};
  }

  void page_transitions() {
    QFETCH(Page, from);
    QFETCH(QString, control);
    QFETCH(Page, to);
    QFETCH(QStringList, calls);
    QVERIFY(w_.show_page(from));
    // click() needs an existing item to find its centre, so a wrong name is reported here instead.
    QVERIFY(w_.item(control));
    w_.click(control);
    QVERIFY(w_.settle());
    QCOMPARE(w_.launcher().page(), to);
    // Rows for plain navigation expect an empty list, so an unwanted callback fails them too.
    QCOMPARE(calls_, calls);
    // Exactly the overlay of the new page exists.
    const QStringList expected = [&] {
      // There is no default label, so a compiler can point out a new page without a case. The
      // return after the switch covers values outside the enumeration.
      switch (to) {
        case Page::Main:
          return QStringList{};
        case Page::Install:
          return QStringList{"InstallOverlay"};
        case Page::Tools:
          return QStringList{"ToolsOverlay"};
        case Page::ClearCache:
          return QStringList{"ClearCacheDialog"};
        case Page::About:
          return QStringList{"AboutOverlay"};
        case Page::Licenses:
          return QStringList{"LicensesPage"};
      }
      return QStringList{};
    }();
    // Polls, because the overlay of the page just left may go away a little after the page has
    // changed.
    QTRY_COMPARE(existing_overlays(), expected);
  }

  void the_cache_row_and_question_quote_the_label() {
    QVERIFY(w_.show_page(Page::Tools));
    QCOMPARE(w_.item("clear_cache_row")->property("description").toString(),
             QStringLiteral("Deletes Cache/ \u2014 the game rebuilds it on the next start."));
    QVERIFY(w_.show_page(Page::ClearCache));
    QCOMPARE(w_.item("question")->property("text").toString(),
             QStringLiteral("Delete Cache/? Nothing else in the game folder is touched."));
  }

  void without_a_cache_label_the_tools_panel_loses_the_row() {
    QVERIFY(w_.show_page(Page::Tools));
    const QRectF with_row = OverlayTestWindow::scene_rect(w_.item("panel"));
    // Taken while the row exists; clearing the label removes it together with its item.
    const qreal row_height = w_.item("clear_cache_row")->height();
    w_.launcher().set_cache_label(QString());
    QVERIFY(w_.settle());
    QVERIFY(!w_.loaded("ClearCacheRow"));
    const QRectF without = OverlayTestWindow::scene_rect(w_.item("panel"));
    // The gap of 16 next to the row goes with it, so no empty space stays behind.
    QCOMPARE(without.height(), with_row.height() - row_height - 16);
    QCOMPARE(without.y(), (475 - without.height()) / 2);
    // The next row stands right under the title: 24 of padding, the title, then one gap of 16.
    QCOMPARE(OverlayTestWindow::scene_rect(w_.item("check_files_row")).y(),
             without.y() + 24 + w_.item("title")->height() + 16);
  }

  void a_long_game_folder_wraps_and_the_panel_stays_centred() {
    QVERIFY(w_.show_page(Page::Tools));
    const QRectF before = OverlayTestWindow::scene_rect(w_.item("panel"));
    w_.launcher().set_game_folder(
        QStringLiteral("C:\\Users\\Player\\Games\\A folder with a very long name indeed\\"
                       "and one more level below it\\and yet another one for good measure"));
    QVERIFY(w_.settle());
    const QRectF after = OverlayTestWindow::scene_rect(w_.item("panel"));
    QVERIFY(after.height() > before.height());
    QCOMPARE(after.y(), (475 - after.height()) / 2);
    QCOMPARE(after.width(), 460.0);
    // 150 + 460 + 150 = 760: the width stays fixed and centred while the height grows.
    QCOMPARE(after.x(), 150.0);
  }

  void clicks_outside_the_panel_and_on_the_title_bar_do_nothing_data() { add_overlay_pages(); }

  void clicks_outside_the_panel_and_on_the_title_bar_do_nothing() {
    QFETCH(Page, page);
    w_.launcher().set_status(UiStatus::UpToDate);
    QVERIFY(w_.show_page(page));
    // The controls lie underneath the overlay, and their real positions are used so that an event
    // getting through would hit them. The last point is a bare spot of the title bar, where a
    // press could start a drag.
    const QPoint title_bar_controls[] = {w_.centre_of("tools_button"),
                                         w_.centre_of("minimize_button"),
                                         w_.centre_of("close_button"), QPoint(300, 10)};
    for (const QPoint& p : title_bar_controls) {
      QTest::mousePress(w_.window(), Qt::LeftButton, {}, p);
      QTest::mouseRelease(w_.window(), Qt::LeftButton, {}, p);
    }
    const QRectF panel = OverlayTestWindow::scene_rect(w_.item("panel"));
    QTest::mouseClick(w_.window(), Qt::LeftButton, {}, QPoint(10, 460));
    QTest::mouseClick(w_.window(), Qt::LeftButton, {}, w_.centre_of("play_button"));
    // A point 6 pixels inside the panel's corner lies in its padding: a click on the panel itself
    // must not fall through or close it either.
    QTest::mouseClick(w_.window(), Qt::LeftButton, {},
                      QPoint(int(panel.x()) + 6, int(panel.y()) + 6));
    QVERIFY(w_.settle());
    QCOMPARE(w_.launcher().page(), page);
    // Every callback connected in init would leave an entry here, so an empty list means that no
    // event reached the page below.
    QCOMPARE(calls_, QStringList{});
    // The window's gold frame stays drawn above the overlay.
    QVERIFY(w_.item("frame")->z() >= 0);
    QVERIFY(w_.item("frame")->isVisible());
  }

  void the_frame_is_drawn_over_the_overlays() {
    QVERIFY(w_.show_page(Page::Tools));
    QQuickItem* content = w_.window()->contentItem();
    const QList<QQuickItem*> order = content->childItems();
    // Climbs to the ancestor directly below the content item, because just siblings can be
    // compared by position. Those with equal z are painted in child order, a higher index on top.
    // An item outside this tree gives -1.
    const auto index = [&](QQuickItem* it) {
      while (it && it->parentItem() != content) it = it->parentItem();
      return order.indexOf(it);
    };
    QVERIFY(index(w_.item("frame")) > index(w_.item("ToolsOverlay")));
    const QImage image = w_.window()->grabWindow();
    // The corner pixel is the frame's gold, not the backdrop's black.
    QVERIFY(qRed(image.pixel(0, 200)) > 60);
  }

  void titles_stand_centred_in_their_panels_data() { add_overlay_pages(); }

  void titles_stand_centred_in_their_panels() {
    QFETCH(Page, page);
    QVERIFY(w_.show_page(page));
    const QRect title = OverlayTestWindow::scene_rect(w_.item("title")).toRect();
    const QImage image = w_.window()->grabWindow();
    // The letters' ink, in the accent colour, from the leftmost to the rightmost column.
    int left = image.width(), right = -1;
    for (int y = title.top(); y <= title.bottom(); ++y) {
      for (int x = title.left(); x <= title.right(); ++x) {
        const QRgb pixel = image.pixel(x, y);
        if (qBlue(pixel) > 150 && qGreen(pixel) > 120) {
          left = std::min(left, x);
          right = std::max(right, x);
        }
      }
    }
    QVERIFY(right > left);
    // The +1 makes right the outer edge of the last inked column: ink from 300 to 459 has its
    // middle at 380, half of 760. The tolerance lets through the half pixel of an odd width, such
    // as 300 to 460 with 380.5, but not a shift of a whole pixel.
    QVERIFY2(qAbs((left + right + 1) / 2.0 - 380) <= 0.75,
             qPrintable(QStringLiteral("ink from %1 to %2").arg(left).arg(right)));
  }

  void the_about_heading_keeps_its_two_spaces() {
    QVERIFY(w_.show_page(Page::About));
    // Without a version the text ends in the two spaces that otherwise separate it.
    QCOMPARE(w_.item("about_heading")->property("text").toString(),
             QStringLiteral("LES VASTIERS Launcher  "));
    w_.launcher().set_launcher_version(QStringLiteral("0.1.0"));
    QCOMPARE(w_.item("about_heading")->property("text").toString(),
             QStringLiteral("LES VASTIERS Launcher  0.1.0"));
    const QRectF badge = OverlayTestWindow::scene_rect(w_.item("toolkit_badge"));
    QCOMPARE(badge.width(), 220.0);
    // That is 270, and 270 + 220 + 270 = 760, so the badge is centred in the window.
    QCOMPARE(badge.x(), 165 + 30 + 75.0);
  }

  void the_licences_list_makes_lines_only_near_its_view() {
    const auto rows = parse_license_text(own_license_notice(), third_party_notices());
    w_.launcher().set_license_rows(rows);
    QVERIFY(w_.show_page(Page::Licenses));
    QQuickItem* list = w_.item("license_list");
    QCOMPARE(list->height(), 290.0);
    QCOMPARE(list->width(), 620.0);
    const auto lines = w_.items("license_line", list);
    QVERIFY(!lines.isEmpty());
    // Fewer than a tenth of the rows may have items: 30 lines would need more than 300 rows. A
    // list that made them all would fail for any length.
    QVERIFY2(lines.size() * 10 < int(rows.size()),
             qPrintable(QString::number(lines.size()) + " lines for " +
                        QString::number(rows.size()) + " rows"));
    // At the top of the list the first item found has to show row 0, which also proves that the
    // text reaches the line.
    QCOMPARE(lines.first()->property("row").toMap().value("text").toString(),
             QString::fromStdString(rows[0].text));
  }

  void the_licences_list_opens_at_its_top_after_coming_back() {
    w_.launcher().set_license_rows(parse_license_text(own_license_notice(), third_party_notices()));
    QVERIFY(w_.show_page(Page::Licenses));
    QQuickItem* list = w_.item("license_list");
    list->setProperty("contentY", 3000);
    QVERIFY(w_.settle());
    // Makes sure that the scrolling took effect; otherwise the check after coming back would hold
    // trivially.
    QVERIFY(!list->property("atYBeginning").toBool());
    w_.click("licenses_close");
    QVERIFY(w_.settle());
    w_.click("about_licenses");
    QVERIFY(w_.settle());
    // Waits until the list of the second visit is there. The pointer to the first list is just
    // compared here and no longer followed, since that item may be gone.
    QTRY_VERIFY(w_.item("license_list") && w_.item("license_list") != list);
    QVERIFY(w_.item("license_list")->property("atYBeginning").toBool());
  }

  void heading_and_paragraph_lines_have_their_styles() {
    w_.launcher().set_license_rows({{"Heading", true}, {"first\nsecond", false}});
    QVERIFY(w_.show_page(Page::Licenses));
    const auto lines = w_.items("license_line");
    QCOMPARE(lines.size(), 2);
    // The font belongs to the text item, which is the first child of the line.
    const auto font_of = [](QQuickItem* line) {
      return line->childItems().first()->property("font").value<QFont>();
    };
    QCOMPARE(font_of(lines[0]).pixelSize(), 14);
    QCOMPARE(font_of(lines[0]).weight(), QFont::Bold);
    QCOMPARE(font_of(lines[1]).pixelSize(), 12);
    QCOMPARE(font_of(lines[1]).weight(), QFont::Normal);
    // The line break shows as a second line with no gap; the 10 comes after the paragraph.
    QQuickItem* paragraph = lines[1]->childItems().first();
    QCOMPARE(paragraph->property("lineCount").toInt(), 2);
    QCOMPARE(lines[1]->height(), paragraph->height() + 10);
    // The second line begins exactly where the first ends, so the list adds no spacing of its own.
    QCOMPARE(lines[1]->y(), lines[0]->height());
  }

  void a_line_without_a_break_point_wraps_inside_the_text_width_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("heading");
    // 78 equal signs in a row offer no space to wrap at, so the text has to break in the middle of
    // the run.
    const QString rule = QString(78, QLatin1Char('='));
    QTest::newRow("rule of a notice") << QStringLiteral("  ") + rule << false;
    QTest::newRow("rule as a heading") << rule << true;
    QTest::newRow("after a word") << QStringLiteral("Copyright ") + rule + rule << false;
    QTest::newRow("among lines") << QStringLiteral("first\n") + rule + rule + "\nlast" << false;
  }

  void a_line_without_a_break_point_wraps_inside_the_text_width() {
    QFETCH(QString, text);
    QFETCH(bool, heading);
    w_.launcher().set_license_rows({{text.toStdString(), heading}});
    QVERIFY(w_.show_page(Page::Licenses));
    const auto lines = w_.items("license_line");
    QCOMPARE(lines.size(), 1);
    QQuickItem* label = lines[0]->childItems().first();
    QCOMPARE(label->width(), 608.0);
    // contentWidth is what the text really takes up, which can exceed the item's width when a long
    // run is not broken.
    QVERIFY2(label->property("contentWidth").toReal() <= label->width(),
             qPrintable(QString::number(label->property("contentWidth").toReal())));
    // A text with n line breaks has n + 1 lines before wrapping, so n + 2 demands at least one
    // wrap. The last data row has two breaks and needs 4 lines or more.
    QVERIFY(label->property("lineCount").toInt() >= text.count(QLatin1Char('\n')) + 2);
  }

  void an_empty_list_keeps_the_title_and_close_in_place() {
    QVERIFY(w_.show_page(Page::Licenses));
    QVERIFY(w_.items("license_line").isEmpty());
    const QRectF panel = OverlayTestWindow::scene_rect(w_.item("panel"));
    // 24 + 16 + 290 + 16 are 346 without the title, which leaves 66 of the 412 for the close
    // button and the space under it. The list keeps its 290 even with no rows.
    QCOMPARE(panel.height(), 412 + w_.item("title")->height());
    QCOMPARE(OverlayTestWindow::scene_rect(w_.item("licenses_close")).y(),
             panel.y() + 24 + w_.item("title")->height() + 16 + 290 + 16);
  }
};

QTEST_MAIN(OverlaysTest)
#include "overlays_test.moc"
