// The window's shapes are as smooth under Qt's default renderer as under the software renderer,
// which antialiases everything itself: along the same edges both pictures hold about as many
// partly covered pixels. The pictures are launcher_screens' own, one run for each renderer; the
// compared areas, eight times enlarged, are left in the build's screens/edges/ to look at.
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The one subfolder that a run of launcher_screens wrote, named after its renderer.
QString renderer_folder(const QString& output) {
  const QStringList folders = QDir(output).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
  return folders.size() == 1 ? folders.front() : QString();
}

// Pixels of `area` whose blue lies well between the area's darkest and lightest blue: the edge's
// blend of the accent-coloured shape with the dark ground. A shape drawn without antialiasing
// has none where it meets the ground.
int partly_covered(const QImage& image, const QRect& area) {
  int lowest = 255, highest = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      lowest = std::min(lowest, qBlue(image.pixel(x, y)));
      highest = std::max(highest, qBlue(image.pixel(x, y)));
    }
  }
  const int margin = (highest - lowest) / 5;
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      const int blue = qBlue(image.pixel(x, y));
      if (blue > lowest + margin && blue < highest - margin) ++count;
    }
  }
  return count;
}

}  // namespace

class SmoothingTest : public QObject {
  Q_OBJECT

  QTemporaryDir default_output_;
  QTemporaryDir software_output_;
  QString default_renderer_;

  static bool screens(const QString& output, bool software) {
    QProcess tool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QT_QUICK_BACKEND"));
    if (software)
      environment.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
    tool.setProcessEnvironment(environment);
    tool.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    tool.start(QStringLiteral(LAUNCHER_SCREENS),
               {output, QStringLiteral("up_to_date"), QStringLiteral("install")});
    return tool.waitForFinished(60000) && tool.exitStatus() == QProcess::NormalExit &&
           tool.exitCode() == 0;
  }

  QImage picture(bool software, const char* screen) const {
    const QString output = software ? software_output_.path() : default_output_.path();
    const QString renderer = software ? QStringLiteral("software") : default_renderer_;
    return QImage(output + QLatin1Char('/') + renderer + QLatin1Char('/') + QLatin1String(screen) +
                  QStringLiteral(".png"));
  }

  static void save_enlarged(const QImage& image, const QRect& area, const QString& renderer) {
    const QString folder = QStringLiteral(LAUNCHER_EDGES_FOLDER);
    QDir().mkpath(folder);
    const QString name =
        QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_'));
    image.copy(area)
        .scaled(area.size() * 8, Qt::IgnoreAspectRatio, Qt::FastTransformation)
        .save(folder + QLatin1Char('/') + name + QLatin1Char('_') + renderer + ".png");
  }

 private slots:
  void initTestCase() {
    QVERIFY(screens(default_output_.path(), false));
    QVERIFY(screens(software_output_.path(), true));
    default_renderer_ = renderer_folder(default_output_.path());
    QCOMPARE(renderer_folder(software_output_.path()), QStringLiteral("software"));
    // Otherwise the two pictures would come from the same renderer.
    QVERIFY2(!default_renderer_.isEmpty() && default_renderer_ != QStringLiteral("software"),
             qPrintable(default_renderer_));
  }

  void edges_are_as_smooth_as_the_software_renderers_data() {
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QRect>("area");
    // The 13 px cog, at 21.5, 14.5 in the tools button.
    QTest::newRow("gear") << "up_to_date" << QRect(20, 13, 16, 16);
    // The 11 px cross, at 726.5, 15.5 in the close button.
    QTest::newRow("close cross") << "up_to_date" << QRect(725, 14, 14, 14);
    // The top left corner, radius 6, of the enabled PLAY button at 582, 413.
    QTest::newRow("PLAY corner") << "up_to_date" << QRect(582, 413, 8, 8);
    // The tick inside the checked shortcut box of the install page.
    QTest::newRow("check mark") << "install" << QRect(164, 285, 12, 12);
  }

  void edges_are_as_smooth_as_the_software_renderers() {
    QFETCH(QString, screen);
    QFETCH(QRect, area);
    const QImage hardware = picture(false, qPrintable(screen));
    const QImage software = picture(true, qPrintable(screen));
    QVERIFY(!hardware.isNull() && !software.isNull());
    save_enlarged(hardware, area, default_renderer_);
    save_enlarged(software, area, QStringLiteral("software"));
    const int expected = partly_covered(software, area);
    const int found = partly_covered(hardware, area);
    QVERIFY2(expected >= 5,
             qPrintable(QStringLiteral("the software picture has %1").arg(expected)));
    // Multisampling blends in steps of a quarter, the software renderer finer: allow a third less.
    QVERIFY2(found * 3 >= expected * 2,
             qPrintable(QStringLiteral("%1 has %2 partly covered pixels, the software renderer %3")
                            .arg(default_renderer_)
                            .arg(found)
                            .arg(expected)));
  }
};

QTEST_GUILESS_MAIN(SmoothingTest)
#include "smoothing_test.moc"
