// The QML window, shown: places and sizes of the key items, conditional children, hover colours
// and clicks that raise the window's callbacks.
#include <QtQuickTest/quicktest.h>

#include <QAccessible>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <cmath>
#include <limits>

#include "quick_items.h"
#include "ui/launcher_window.h"
#include "ui/progress_fill.h"

using namespace launcher;
using namespace launcher::testing;

namespace {

// Each test gets its own real LauncherWindow from init, changes it through setters or simulated
// mouse input, and reads the QML items back by object name. Places are scene coordinates measured
// against this 760 by 475 window, so most expected numbers are margins taken off W or H. A setter
// only schedules layout work, so settle must run between a change and the reading of a rectangle.
// Values that change with hover or animation are polled with the QTRY macros instead.
constexpr double W = 760, H = 475;

}  // namespace

class WindowTest : public QObject {
  Q_OBJECT

 private:
  // Owns the window; window_ is only borrowed from it and is valid from init until cleanup.
  std::unique_ptr<LauncherWindow> launcher_;
  QQuickWindow* window_ = nullptr;
  Theme theme_;

  // Searches the whole tree depth first, so the first item with a name wins. The warning names a
  // missing item before a caller uses the null pointer.
  QQuickItem* item(const char* name) {
    QQuickItem* found = find_item(window_->contentItem(), QString::fromLatin1(name));
    if (!found) qWarning("no item named %s", name);
    return found;
  }
  // The item a conditional child's loader holds, or nullptr while its condition is false.
  QQuickItem* loaded(const char* name) {
    // The object name sits on the loader, which exists even while it holds nothing. Null thus
    // means either an empty loader or a missing one, and only the missing one leaves a warning.
    QQuickItem* loader = item(name);
    return loader ? loader->property("item").value<QQuickItem*>() : nullptr;
  }
  // False when the pending layout work is not done before the timeout, which is why callers wrap
  // it in QVERIFY.
  bool settle() { return QQuickTest::qWaitForPolish(window_); }
  // Mouse events take whole pixels, so the centre is rounded; the tools button at 8, 6 sized 40 by
  // 30 gives 28, 21.
  QPoint centre_of(const char* name) { return scene_rect(item(name)).center().toPoint(); }

 private slots:
  void init() {
    launcher_ = std::make_unique<LauncherWindow>();
    launcher_->set_game_executable(QStringLiteral("Vyre.exe"));
    auto ok = launcher_->set_up();
    // QVERIFY2 evaluates its message even on success, so the conditional keeps error() from being
    // read while ok holds a value.
    QVERIFY2(ok.has_value(), ok ? "" : qPrintable(ok.error()));
    window_ = launcher_->window();
    window_->show();
    // Rendering, and with it the animation, starts only once the window is exposed.
    QVERIFY(QTest::qWaitForWindowExposed(window_));
    QVERIFY(settle());
  }

  void cleanup() {
    // Destroys the window with its owner; clearing the pointer afterwards keeps it from dangling
    // until the next init.
    launcher_.reset();
    window_ = nullptr;
  }

  void a_fresh_window_is_fixed_frameless_and_starting() {
    QCOMPARE(window_->size(), QSize(760, 475));
    QCOMPARE(window_->minimumSize(), QSize(760, 475));
    QCOMPARE(window_->maximumSize(), QSize(760, 475));
    QVERIFY(window_->flags() & Qt::FramelessWindowHint);
    QCOMPARE(window_->title(), QStringLiteral("LES VASTIERS"));
    QVERIFY(!window_->icon().isNull());
    QCOMPARE(window_->color(), theme_.window_color);

    QCOMPARE(item("status_line")->property("text").toString(), QStringLiteral("Starting…"));
    QCOMPARE(item("progress_bar")->property("indeterminate").toBool(), true);
    QCOMPARE(item("play_button")->isEnabled(), false);
    QVERIFY(loaded("UpdateActionButton") == nullptr);
    QVERIFY(loaded("StatusDetail") == nullptr);
    QVERIFY(loaded("HeaderTitle") != nullptr);
    QVERIFY(loaded("HeaderLogo") == nullptr);
    QCOMPARE(item("background_image")->property("status").toInt(), 1);  // Image.Ready
    QCOMPARE(item("brand_line")->property("text").toString(), QStringLiteral("LES VASTIERS"));
  }

  void the_title_bar_and_its_buttons_sit_in_place() {
    QCOMPARE(scene_rect(item("title_bar")), QRectF(0, 0, W, 150));
    QCOMPARE(scene_rect(item("drag_area")), QRectF(0, 0, W, 150));
    QCOMPARE(scene_rect(item("tools_button")), QRectF(8, 6, 40, 30));
    QCOMPARE(scene_rect(item("minimize_button")), QRectF(670, 6, 40, 30));
    QCOMPARE(scene_rect(item("close_button")), QRectF(712, 6, 40, 30));
    QCOMPARE(scene_rect(loaded("HeaderTitle")), QRectF(0, 0, W, 150));
    // As tall as the window but shifted up by 30, the picture covers y from -30 to 445.
    QCOMPARE(scene_rect(item("background_image")), QRectF(0, -30, W, H));
    QCOMPARE(scene_rect(item("frame")), QRectF(0, 0, W, H));
  }

  void the_bottom_panel_sits_at_the_bottom_with_play_at_the_right_end() {
    launcher_->set_status(UiStatus::UpToDate);
    QVERIFY(settle());
    const QRectF panel = scene_rect(item("bottom_panel"));
    QCOMPARE(panel.left(), 0.0);
    QCOMPARE(panel.width(), W);
    QCOMPARE(panel.bottom(), H);

    const QRectF play = scene_rect(item("play_button"));
    QCOMPARE(play.size(), QSizeF(150, 42));
    QCOMPARE(play.right(), W - 28);
    // With these margins PLAY spans 582 to 732 across and 413 to 455 down.
    QCOMPARE(play.bottom(), H - 20);

    const QRectF bar = scene_rect(item("progress_bar"));
    QCOMPARE(bar.left(), 28.0);
    QCOMPARE(bar.width(), W - 56);
    QCOMPARE(bar.height(), 14.0);
    // Two gaps of 9 lie between the bar and PLAY even with the action button absent: the bar ends
    // at 395 and starts at 381, which puts the status line's bottom at 372.
    QCOMPARE(play.top(), bar.bottom() + 9 + 9);

    const QRectF status = scene_rect(item("status_line"));
    QCOMPARE(status.left(), 28.0);
    QCOMPARE(status.width(), W - 56);
    QCOMPARE(status.top(), panel.top() + 15);
    QCOMPARE(bar.top(), status.bottom() + 9);
    QVERIFY(loaded("UpdateActionButton") == nullptr);
  }

  void the_action_button_stands_twelve_left_of_play() {
    const struct {
      UiStatus status;
      const char* label;
    } cases[] = {{UiStatus::Downloading, "Pause"},
                 {UiStatus::Paused, "Resume"},
                 {UiStatus::Failed, "Retry"}};
    for (const auto& c : cases) {
      launcher_->set_status(c.status);
      QVERIFY(settle());
      // Fetched again in each round, since a loader may replace its item when the status changes.
      QQuickItem* action = loaded("UpdateActionButton");
      QVERIFY(action);
      QCOMPARE(action->property("text").toString(), QString::fromLatin1(c.label));
      const QRectF play = scene_rect(item("play_button"));
      const QRectF button = scene_rect(action);
      QCOMPARE(button.right(), play.left() - 12);
      QCOMPARE(button.top(), play.top());
      QCOMPARE(button.height(), 42.0);
      QCOMPARE(play.right(), W - 28);
    }
    // These follow Failed, which showed the button, so the loader has to drop an item it already
    // held.
    for (UiStatus hidden : {UiStatus::CheckingFiles, UiStatus::UpToDate, UiStatus::Updated}) {
      launcher_->set_status(hidden);
      QVERIFY(settle());
      QVERIFY(loaded("UpdateActionButton") == nullptr);
    }
  }

  void the_action_button_widens_to_its_label() {
    launcher_->set_status(UiStatus::Paused);
    QVERIFY(settle());
    QQuickItem* action = loaded("UpdateActionButton");
    QVERIFY(action);
    // value(0) gives null for a button without children, where indexing would assert. The label
    // must stay the first child for this test to find it.
    QQuickItem* label = action->childItems().value(0);
    QVERIFY(label);
    QCOMPARE(action->width(), label->implicitWidth() + 36);
  }

  void the_detail_stands_right_and_narrows_the_status_line() {
    launcher_->set_detail_text(QStringLiteral("4.2 MB/s  \u00b7  ~40 s"));
    QVERIFY(settle());
    QQuickItem* detail = loaded("StatusDetail");
    QVERIFY(detail);
    const QRectF detail_rect = scene_rect(detail);
    const QRectF status = scene_rect(item("status_line"));
    QCOMPARE(detail_rect.right(), W - 28);
    QVERIFY(qAbs(detail_rect.width() - detail->implicitWidth()) < 1);  // layouts round to pixels
    QCOMPARE(detail_rect.top(), status.top());
    // The row is 704 wide; a detail of 100 with its gap of 12 would leave 592 for the status line.
    QCOMPARE(status.width(), W - 56 - detail_rect.width() - 12);

    // An empty detail removes the item and its gap too, so the status line gets the full 704 back.
    launcher_->set_detail_text(QString());
    QVERIFY(settle());
    QVERIFY(loaded("StatusDetail") == nullptr);
    QCOMPARE(scene_rect(item("status_line")).width(), W - 56);
  }

  void a_long_status_line_wraps_and_the_panel_grows_upwards() {
    const QRectF before = scene_rect(item("bottom_panel"));
    launcher_->set_game_executable(
        QStringLiteral("a-very-long-game-executable-name-that-does-not-"
                       "fit-on-one-line-of-the-status-row.exe"));
    launcher_->set_launch_error(LaunchErrorKind::QuitEarly);
    QVERIFY(settle());
    const QRectF after = scene_rect(item("bottom_panel"));
    QVERIFY(after.height() > before.height());
    QCOMPARE(after.bottom(), H);
    // The bottom edge is fixed, so extra height moves the top: a panel 20 taller starts 20 higher.
    QCOMPARE(after.top(), before.top() - (after.height() - before.height()));
    QCOMPARE(scene_rect(item("play_button")).bottom(), H - 20);
  }

  void texts_from_outside_show_as_written_not_as_markup() {
    // A file name from the file list that looks like markup keeps its tags as characters.
    launcher_->set_status(UiStatus::Downloading);
    launcher_->set_current_file(QStringLiteral("x"));
    QVERIFY(settle());
    const qreal bare = item("status_line")->implicitWidth();
    launcher_->set_current_file(QStringLiteral("<b>x</b>"));
    QVERIFY(settle());
    // Read as markup, the text would be a single bold x, hardly wider than the plain one. The
    // seven tag characters shown as written add far more than 20.
    QVERIFY(item("status_line")->implicitWidth() > bare + 20);
  }

  void the_measured_fill_is_clamped() {
    launcher_->set_status(UiStatus::Downloading);
    QQuickItem* bar = item("progress_bar");
    const double width = bar->width();
    // The expected fill also starts from the float 0.48f, because the double 0.48 differs by more
    // than QCOMPARE tolerates. Values beyond 0 to 1 stop at the ends, and NaN counts as a full
    // bar.
    const struct {
      float progress;
      double fill;
    } cases[] = {{0.48f, 0.48f * width},
                 {1.5f, width},
                 {-0.2f, 0.0},
                 {std::numeric_limits<float>::quiet_NaN(), width}};
    for (const auto& c : cases) {
      launcher_->set_progress(c.progress);
      QVERIFY(settle());
      QCOMPARE(bar->property("fill_x").toDouble(), 0.0);
      QCOMPARE(bar->property("fill_width").toDouble(), c.fill);
    }
  }

  void the_sliding_fill_crosses_the_bar_once_per_period() {
    // The fill is 211.2 wide and travels 704 + 211.2 = 915.2 in a period of 1400. It starts just
    // outside the left edge, and halfway, at 700, it is centred at x = 246.4.
    const double w = 704, fill = 0.3 * w;
    QCOMPARE(sliding_fill(0, w).x, -fill);
    QCOMPARE(sliding_fill(700, w).x, 0.5 * (w + fill) - fill);
    QCOMPARE(sliding_fill(1400, w).x, -fill);
    // A thousand whole periods must drop out, leaving the place at 350: a quarter of 915.2 less
    // 211.2, which is 17.6.
    QCOMPARE(sliding_fill(1400 * 1000 + 350, w).x, sliding_fill(350, w).x);
    QCOMPARE(sliding_fill(123, w).width, fill);
    // In the window: a fresh, starting window shows the sliding fill, moving from frame to frame.
    QQuickItem* bar = item("progress_bar");
    QCOMPARE(bar->property("fill_width").toDouble(), 0.3 * bar->width());
    const double first_x = bar->property("fill_x").toDouble();
    QTRY_VERIFY(bar->property("fill_x").toDouble() != first_x);
    // Measured again once the status leaves the indeterminate phases.
    launcher_->set_status(UiStatus::UpdatingLauncher);
    launcher_->set_progress(0.25f);
    // Polled because the sliding x may last until a later update; once it is 0 the width can be
    // compared directly, 176 for a bar of 704.
    QTRY_COMPARE(bar->property("fill_x").toDouble(), 0.0);
    QCOMPARE(bar->property("fill_width").toDouble(), 0.25 * bar->width());
  }

  void title_bar_buttons_tint_while_hovered() {
    const QColor accent_20 = with_alpha(theme_.accent, 0.2);
    // A neutral point away from the buttons, so the first check sees no hover and the moves that
    // follow really enter a button.
    QTest::mouseMove(window_, QPoint(400, 300));
    QVERIFY(same_color(item("tools_button")->property("color").value<QColor>(), Qt::transparent));
    // The close button has its own red, whose last component, 0x66, is the alpha: 102 of 255, or
    // 0.4.
    const struct {
      const char* name;
      QColor hover;
    } cases[] = {{"tools_button", accent_20},
                 {"minimize_button", accent_20},
                 {"close_button", QColor(0xc0, 0x39, 0x2b, 0x66)}};
    for (const auto& c : cases) {
      QTest::mouseMove(window_, centre_of(c.name));
      QTRY_VERIFY2(same_color(item(c.name)->property("color").value<QColor>(), c.hover), c.name);
    }
    QTest::mouseMove(window_, QPoint(400, 300));
    QTRY_VERIFY(
        same_color(item("close_button")->property("color").value<QColor>(), Qt::transparent));
  }

  void play_shows_hover_only_while_enabled() {
    // Searched from the play button down, so an item named body elsewhere in the window cannot be
    // picked up.
    QQuickItem* body = find_item(item("play_button"), QStringLiteral("body"));
    QVERIFY(body);
    const QColor disabled = with_alpha(theme_.accent_dark, 0.33);
    QTest::mouseMove(window_, centre_of("play_button"));
    QTRY_VERIFY(same_color(body->property("color").value<QColor>(), disabled));
    launcher_->set_status(UiStatus::UpToDate);
    // One pixel further on, so this is a move to a new point after the button has become enabled.
    QTest::mouseMove(window_, centre_of("play_button") + QPoint(1, 0));
    QTRY_VERIFY(same_color(body->property("color").value<QColor>(), theme_.accent_light));
    // The pointer still rests on the button here: being disabled must win over hover.
    launcher_->set_game_starting(true);
    QTRY_VERIFY(same_color(body->property("color").value<QColor>(), disabled));
  }

  void clicks_raise_the_callbacks() {
    // Counters instead of flags, so that a click raising its callback twice fails as well.
    int plays = 0, pauses = 0, minimizes = 0, closes = 0;
    launcher_->on_play([&] { ++plays; });
    launcher_->on_pause([&] { ++pauses; });
    launcher_->on_minimize([&] { ++minimizes; });
    launcher_->on_close([&] { ++closes; });

    QTest::mouseClick(window_, Qt::LeftButton, {}, centre_of("play_button"));
    QCOMPARE(plays, 0);  // disabled while starting
    launcher_->set_status(UiStatus::UpToDate);
    QVERIFY(settle());
    QTest::mouseClick(window_, Qt::LeftButton, {}, centre_of("play_button"));
    QCOMPARE(plays, 1);

    launcher_->set_status(UiStatus::Downloading);
    QVERIFY(settle());
    // Aims at the loaded button itself, since the name given to centre_of would find its loader.
    QTest::mouseClick(window_, Qt::LeftButton, {},
                      scene_rect(loaded("UpdateActionButton")).center().toPoint());
    QCOMPARE(pauses, 1);

    QTest::mouseClick(window_, Qt::LeftButton, {}, centre_of("minimize_button"));
    QTest::mouseClick(window_, Qt::LeftButton, {}, centre_of("close_button"));
    QCOMPARE(minimizes, 1);
    QCOMPARE(closes, 1);
    // Needs no callback: the launcher changes its page itself.
    QTest::mouseClick(window_, Qt::LeftButton, {}, centre_of("tools_button"));
    QCOMPARE(launcher_->page(), Page::Tools);
  }

  void only_a_left_press_on_the_title_bar_drags() {
    QList<QPointF> drags;
    int other = 0;
    launcher_->on_drag_window([&](float x, float y) { drags.append({x, y}); });
    launcher_->on_minimize([&] { ++other; });
    launcher_->on_close([&] { ++other; });

    // Over the header text, which takes no pointer input.
    QTest::mousePress(window_, Qt::LeftButton, {}, QPoint(300, 80));
    // Compared before the release, so the press alone must raise the callback, once and with the
    // position in the window.
    QCOMPARE(drags, QList<QPointF>{QPointF(300, 80)});
    QTest::mouseRelease(window_, Qt::LeftButton, {}, QPoint(300, 80));
    QTest::mousePress(window_, Qt::RightButton, {}, QPoint(200, 120));
    QTest::mouseRelease(window_, Qt::RightButton, {}, QPoint(200, 120));
    QCOMPARE(drags.size(), 1);
    // Level with the buttons but left of the minimize button, which starts at 670, so neither a
    // callback nor a page change may follow.
    QTest::mouseClick(window_, Qt::LeftButton, {}, QPoint(600, 20));
    QCOMPARE(other, 0);
    QCOMPARE(launcher_->page(), Page::Main);
  }

  void the_status_line_and_play_label_are_accessible_texts() {
    launcher_->set_status(UiStatus::UpToDate);
    QVERIFY(settle());
    QAccessibleInterface* status = QAccessible::queryAccessibleInterface(item("status_line"));
    // Null if the item offers no accessible interface. Qt keeps ownership of the interface, so the
    // test must not delete it.
    QVERIFY(status);
    QCOMPARE(status->role(), QAccessible::StaticText);
    QCOMPARE(status->text(QAccessible::Name), QStringLiteral("Up to date — ready to play."));
    QAccessibleInterface* label = QAccessible::queryAccessibleInterface(
        find_item(item("play_button"), QStringLiteral("label")));
    QVERIFY(label);
    QCOMPARE(label->role(), QAccessible::StaticText);
    QCOMPARE(label->text(QAccessible::Name), QStringLiteral("PLAY"));
    QAccessibleInterface* picture = QAccessible::queryAccessibleInterface(item("background_image"));
    QVERIFY(picture);
    QCOMPARE(picture->role(), QAccessible::Graphic);
  }
};

// Showing a window needs a GUI application object, which the guiless main does not create.
QTEST_MAIN(WindowTest)
#include "window_test.moc"
