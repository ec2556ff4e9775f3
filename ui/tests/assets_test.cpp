// The embedded pictures and fonts have the formats and sizes the window is drawn for.
#include <QFile>
#include <QFontDatabase>
#include <QImage>
#include <QImageReader>
#include <QTest>

#include "ui/fonts.h"

using namespace launcher;

namespace {

// A baseline JPEG carries a SOF0 frame marker; a progressive one SOF2.
bool is_baseline_jpeg(const QByteArray& data) {
  // The markers are looked for in the raw bytes, without walking the file's segments. The explicit
  // length makes each array exactly the two marker bytes.
  return data.startsWith("\xff\xd8") && data.contains(QByteArray("\xff\xc0", 2)) &&
         !data.contains(QByteArray("\xff\xc2", 2));
}

QByteArray read(const QString& path) {
  QFile file(path);
  // A file that cannot be opened reads as empty, which then fails the JPEG check.
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

class AssetsTest : public QObject {
  Q_OBJECT

 private slots:
  void the_background_is_a_baseline_jpeg_of_1520_by_829() {
    const QString path = QStringLiteral(":/Launcher/assets/background.jpg");
    QVERIFY(is_baseline_jpeg(read(path)));
    const QImage image(path);
    QCOMPARE(image.size(), QSize(1520, 829));
    // JPEG has no alpha, which fits the RGB32 format that PictureProvider converts the picture to.
    QVERIFY(!image.hasAlphaChannel());
  }

  void the_icon_is_a_256_pixel_rgba_png() {
    QImageReader reader(QStringLiteral(":/Launcher/assets/icon.png"));
    // The reader is given no format here, so the one it reports is its own finding.
    // PictureProvider names "png" up front and turns detection off, so it depends on this being
    // true.
    QCOMPARE(reader.format(), QByteArray("png"));
    const QImage image = reader.read();
    QCOMPARE(image.size(), QSize(256, 256));
    QVERIFY(image.hasAlphaChannel());
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0);  // round, so the corners are clear
  }

  void the_logo_is_a_palette_png_of_137_by_70() {
    QImageReader reader(QStringLiteral(":/Launcher/assets/logo.png"));
    QCOMPARE(reader.format(), QByteArray("png"));
    const QImage image = reader.read();
    QCOMPARE(image.size(), QSize(137, 70));
    // Qt reads a PNG with a colour table as Indexed8; a true-colour file would come out in another
    // format.
    QCOMPARE(image.format(), QImage::Format_Indexed8);
  }

  void the_fonts_register_from_memory_under_their_family_names() {
    // Checked before registering, so that finding the family later proves the embedded font was
    // added. The test therefore fails on a machine that has Cinzel installed.
    QVERIFY(!QFontDatabase::families().contains(QStringLiteral("Cinzel")));
    QVERIFY(register_embedded_fonts().has_value());
    QVERIFY(register_embedded_fonts().has_value());  // a second call changes nothing
    QVERIFY(QFontDatabase::families().contains(QStringLiteral("Cinzel")));
    QVERIFY(QFontDatabase::families().contains(QStringLiteral("Inter")));
    QVERIFY(QFontDatabase::isSmoothlyScalable(QStringLiteral("Cinzel"), QStringLiteral("Bold")));
    QVERIFY(QFontDatabase::styles(QStringLiteral("Inter")).contains(QStringLiteral("Regular")));
  }
};

// The font database needs a GUI application object, which this main creates.
QTEST_MAIN(AssetsTest)
#include "assets_test.moc"
