// The reusable controls on their own: sizes they ask of their users, hover colours and clicks.
#include <QtQuickTest/quicktest.h>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include "quick_items.h"
#include "ui/fonts.h"
#include "ui/launcher_window.h"

using namespace launcher;
using namespace launcher::testing;

namespace {

// Builds one QML window holding samples of the controls and checks their sizes, colours and clicks
// through properties read by name. The engine and the fonts are set up once in initTestCase; init
// then creates a fresh scene before a test and cleanup destroys it. Tests look controls up by
// objectName, so the names in the scene text and in the test bodies have to match. Hover and
// clicks are sent as mouse events to the window, and QTRY checks wait for the hover colours.
constexpr const char* SCENE = R"(
import QtQuick
import Launcher
Window {
    width: 760
    height: 475
    SecondaryButton { objectName: "secondary"; x: 10; y: 10; text: "Retry" }
    SecondaryButton { objectName: "secondary_long"; x: 10; y: 60; text: "Retry, retry and retry" }
    PrimaryButton { objectName: "primary"; x: 10; y: 110; width: 150; height: 42; text: "PLAY" }
    ToolRow { objectName: "row"; x: 300; y: 10; width: 400; title: "Check files"; description: "one" }
    ToolRow {
        objectName: "row_long"; x: 300; y: 100; width: 400; title: "Open game folder"
        description: "a description long enough to wrap onto three lines inside the row, "
                   + "since it goes on and on about the folder it names and what is there, "
                   + "and then it says some more"
    }
    LinkButton { objectName: "link"; x: 10; y: 200; text: "About" }
}
)";

}  // namespace

class ControlsTest : public QObject {
  Q_OBJECT

 private:
  QQmlEngine* engine_ = nullptr;
  std::unique_ptr<QObject> root_;
  QQuickWindow* window_ = nullptr;
  Theme theme_;

  QQuickItem* item(const char* name) {
    return find_item(window_->contentItem(), QString::fromLatin1(name));
  }
  // Finds the label by shape instead of by name: the first direct child with both a text and a
  // font property. A label nested one level deeper gives nullptr.
  QQuickItem* label_of(QQuickItem* control) {
    for (QQuickItem* child : control->childItems()) {
      if (child->property("text").isValid() && child->property("font").isValid()) return child;
    }
    return nullptr;
  }
  // Mouse events take window coordinates, so the control's own centre is mapped to the scene. The
  // primary button at (10, 110), sized 150 by 42, gives (85, 131).
  QPoint centre_of(const char* name) {
    QQuickItem* it = item(name);
    return it->mapToScene(QPointF(it->width() / 2, it->height() / 2)).toPoint();
  }

 private slots:
  void initTestCase() {
    LauncherWindow keeps_the_module_linked;
    // Done before a scene exists, because the label widths measured later depend on the fonts in
    // use.
    QVERIFY(register_embedded_fonts().has_value());
    // Owned by the test object through its parent, so the engine outlives the scenes that init
    // creates with it.
    engine_ = new QQmlEngine(this);
    engine_->addImportPath(QStringLiteral("qrc:/"));
  }

  void init() {
    QQmlComponent component(engine_);
    component.setData(SCENE, QUrl());
    root_.reset(component.create());
    // create() returns null when the QML does not compile or load; the failure then prints the
    // component's own messages.
    QVERIFY2(root_, qPrintable(component.errorString()));
    // window_ borrows the object that root_ owns, so it is valid from here until cleanup.
    window_ = qobject_cast<QQuickWindow*>(root_.get());
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_));
    // Parks the pointer in an empty part of the 760 by 475 window, so that no control starts out
    // hovered.
    QTest::mouseMove(window_, QPoint(700, 450));
  }

  void cleanup() { root_.reset(); }

  void a_secondary_button_is_its_label_plus_eighteen_each_side() {
    for (const char* name : {"secondary", "secondary_long"}) {
      QQuickItem* button = item(name);
      QCOMPARE(button->width(), label_of(button)->implicitWidth() + 36);
      QCOMPARE(button->height(), 42.0);
    }
    QVERIFY(item("secondary_long")->width() > item("secondary")->width());
  }

  void a_secondary_button_tints_and_lightens_while_hovered_and_clicks() {
    QQuickItem* button = item("secondary");
    QQuickItem* label = label_of(button);
    QVERIFY(same_color(button->property("color").value<QColor>(), Qt::transparent));
    QVERIFY(same_color(label->property("color").value<QColor>(), theme_.accent));
    QTest::mouseMove(window_, centre_of("secondary"));
    QTRY_VERIFY(
        same_color(button->property("color").value<QColor>(), with_alpha(theme_.accent, 0.13)));
    QVERIFY(same_color(label->property("color").value<QColor>(), theme_.accent_light));
    // The item is known here as a plain QQuickItem and clicked is declared in QML, so the signal
    // has to be named by string.
    QSignalSpy clicked(button, SIGNAL(clicked()));
    QTest::mouseClick(window_, Qt::LeftButton, {}, centre_of("secondary"));
    QCOMPARE(clicked.count(), 1);
  }

  void a_primary_button_centres_its_label_and_clicks_only_while_enabled() {
    QQuickItem* button = item("primary");
    QQuickItem* label = label_of(button);
    QCOMPARE(button->implicitWidth(), label->implicitWidth());
    QCOMPARE(label->x(), (button->width() - label->width()) / 2);
    QSignalSpy clicked(button, SIGNAL(clicked()));
    QTest::mouseClick(window_, Qt::LeftButton, {}, centre_of("primary"));
    QCOMPARE(clicked.count(), 1);
    QVERIFY(same_color(label->property("color").value<QColor>(), theme_.on_accent));
    button->setEnabled(false);
    QTest::mouseClick(window_, Qt::LeftButton, {}, centre_of("primary"));
    // The spy counts over both clicks: still 1 means that the disabled button raised nothing.
    QCOMPARE(clicked.count(), 1);
    QVERIFY(
        same_color(label->property("color").value<QColor>(), with_alpha(theme_.text_color, 0.53)));
  }

  void a_tool_row_grows_with_its_description() {
    QQuickItem* row = item("row");
    QQuickItem* long_row = item("row_long");
    // Text wrapping and positioning finish in the polish step, and the heights compared below have
    // to be the final ones.
    QVERIFY(QQuickTest::qWaitForPolish(window_));
    // A three-line description makes the row taller by two lines of the description.
    QQuickItem* description = long_row->childItems().first()->childItems().last();
    QCOMPARE(description->property("lineCount").toInt(), 3);
    // The line count checked above makes this division valid. The short row has a one-line
    // description, so the two rows differ by 3 - 1 = 2 lines.
    const double line = description->height() / 3;
    QCOMPARE(long_row->height() - row->height(), 2 * line);
    QCOMPARE(row->height(), 10 + row->childItems().first()->height() + 10);
    QVERIFY(row->implicitWidth() > 32);
    QVERIFY(same_color(row->property("color").value<QColor>(), with_alpha(theme_.accent, 0.08)));
    QTest::mouseMove(window_, centre_of("row"));
    QTRY_VERIFY(same_color(row->property("color").value<QColor>(), with_alpha(theme_.accent, 0.2)));
    // border is a grouped property: reading it yields an object, whose colour is then read in
    // turn.
    QVERIFY(same_color(row->property("border").value<QObject*>()->property("color").value<QColor>(),
                       theme_.accent));
    QSignalSpy clicked(row, SIGNAL(clicked()));
    QTest::mouseClick(window_, Qt::LeftButton, {}, centre_of("row"));
    QCOMPARE(clicked.count(), 1);
  }

  void a_link_is_its_label_plus_four_each_side_and_lights_up_while_hovered() {
    QQuickItem* link = item("link");
    QQuickItem* label = label_of(link);
    QCOMPARE(link->width(), label->implicitWidth() + 8);
    QCOMPARE(link->height(), label->implicitHeight() + 8);
    QVERIFY(same_color(label->property("color").value<QColor>(), theme_.muted_text));
    QTest::mouseMove(window_, centre_of("link"));
    QTRY_VERIFY(same_color(label->property("color").value<QColor>(), theme_.accent));
    QSignalSpy clicked(link, SIGNAL(clicked()));
    QTest::mouseClick(window_, Qt::LeftButton, {}, centre_of("link"));
    QCOMPARE(clicked.count(), 1);
  }
};

QTEST_MAIN(ControlsTest)
#include "controls_test.moc"
