// Draws the window's pictures: the background (JPEG), the window icon and the header logo (PNG).
// Run by hand after changing the art, and commit the files it writes:
//   generate_assets <output folder> <folder holding Cinzel_700Bold.ttf>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace {

// The lettering gradient runs from GOLD_LIGHT down to GOLD, and GOLD alone strokes the icon's rim
// and the logo's side rules.
const QColor GOLD(0xd6, 0xb5, 0x6d);
const QColor GOLD_LIGHT(0xf3, 0xde, 0xa6);
const QColor ACCENT(0x80, 0xd8, 0xff);

// A fixed pseudo-random sequence, so that every run draws the same stars and ridges on every
// compiler (the standard distributions differ between libraries).
class Random {
 public:
  // The seed must not be zero: shifting and XOR-ing zero gives zero, so next() would return 0 for
  // ever.
  explicit Random(std::uint32_t seed) : state_(seed) {}
  // One xorshift step, scaled by 2^32 into the range above 0 and below 1. From seed 7 the state
  // becomes 57351, stays so after the right shift, then becomes 1892583, which returns about
  // 0.00044.
  double next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return double(state_) / 4294967296.0;
  }
  double between(double low, double high) { return low + (high - low) * next(); }

 private:
  // Must stay 32 bits wide: the left shifts rely on high bits dropping off, and next() divides by
  // 2^32.
  std::uint32_t state_;
};

// A mountain ridge from the left to the right edge, filled down to the bottom of the picture.
QPainterPath ridge(Random& random, double width, double height, double base, double amplitude,
                   double step) {
  // Starts in the bottom left corner, so the first lineTo at x = 0 climbs the left edge.
  QPainterPath path(QPointF(0, height));
  double y = base;
  // The extra step carries the last point past the right edge. With width 1520 and step 24 the
  // points end at 1536; stopping at the width would end them at 1512 and leave a slanted gap.
  for (double x = 0; x <= width + step; x += step) {
    y += random.between(-amplitude, amplitude);
    // Keeps the random walk near its base. As y grows downwards, base 470 and amplitude 9 allow
    // 443 at the highest and 488 at the lowest.
    y = std::clamp(y, base - 3 * amplitude, base + 2 * amplitude);
    path.lineTo(x, y);
  }
  path.lineTo(width, height);
  path.closeSubpath();
  return path;
}

void draw_sky(QPainter& p, double w, double h) {
  QLinearGradient sky(0, 0, 0, h);
  sky.setColorAt(0.0, QColor(0x04, 0x07, 0x0e));
  sky.setColorAt(0.35, QColor(0x0b, 0x1a, 0x2b));
  sky.setColorAt(0.62, QColor(0x1a, 0x34, 0x4a));
  sky.setColorAt(0.70, QColor(0x3a, 0x3c, 0x3a));
  sky.setColorAt(1.0, QColor(0x06, 0x09, 0x0e));
  p.fillRect(QRectF(0, 0, w, h), sky);

  // The stars have their own generator, so changing their number leaves the ridges where they are.
  Random random(7);
  for (int i = 0; i < 420; ++i) {
    const double x = random.between(0, w);
    const double y = random.between(0, h * 0.55);
    const double r = random.between(0.4, 1.5);
    // Stars fade towards the horizon: full strength at y = 0, about a twelfth of it at 0.55 h. The
    // factor stays positive there, so the clamp to 0 below matters only if one of the two limits
    // changes.
    const int alpha = int(random.between(60, 230) * (1.0 - y / (h * 0.6)));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xe8, 0xed, 0xf5, std::max(alpha, 0)));
    p.drawEllipse(QPointF(x, y), r, r);
  }
}

void draw_moon(QPainter& p) {
  const QPointF centre(1290, 240);
  QRadialGradient glow(centre, 330);
  glow.setColorAt(0.0, QColor(0xd6, 0xf2, 0xff, 120));
  glow.setColorAt(0.25, QColor(0x80, 0xd8, 0xff, 45));
  glow.setColorAt(1.0, QColor(0x80, 0xd8, 0xff, 0));
  p.setPen(Qt::NoPen);
  p.setBrush(glow);
  p.drawEllipse(centre, 330, 330);

  // The bright centre sits 18 pixels up and left of the disc's, which makes the moon look lit from
  // that side.
  QRadialGradient disc(centre - QPointF(18, 18), 80);
  disc.setColorAt(0.0, QColor(0xfb, 0xf6, 0xe4));
  disc.setColorAt(1.0, QColor(0xcf, 0xd8, 0xdc));
  p.setBrush(disc);
  p.drawEllipse(centre, 62, 62);
  // Shadowed craters keep the disc from looking flat.
  p.setBrush(QColor(0x9c, 0xa8, 0xb0, 70));
  p.drawEllipse(centre + QPointF(-20, 10), 14, 12);
  p.drawEllipse(centre + QPointF(18, -22), 9, 8);
  p.drawEllipse(centre + QPointF(22, 24), 7, 6);
}

// Both ends of the band are fully transparent, so it has no visible edge; alpha is reached only
// halfway down.
void draw_mist(QPainter& p, double w, double top, double depth, int alpha) {
  QLinearGradient mist(0, top, 0, top + depth);
  mist.setColorAt(0.0, QColor(0x80, 0xd8, 0xff, 0));
  mist.setColorAt(0.5, QColor(0x9e, 0xc4, 0xd6, alpha));
  mist.setColorAt(1.0, QColor(0x80, 0xd8, 0xff, 0));
  p.fillRect(QRectF(0, top, w, depth), mist);
}

// A keep with two towers on a crag; a few windows lit in gold. Drawn low enough that the spires
// stay clear of the header text.
void draw_castle(QPainter& p) {
  p.save();
  // Moves the castle's coordinates, windows included, down by 50. The crag's foot at 829 lands at
  // 879, below the picture, and restore() undoes the shift for later drawing.
  p.translate(0, 50);
  const QColor stone(0x05, 0x09, 0x10);
  QPainterPath crag(QPointF(420, 829));
  crag.cubicTo(470, 640, 560, 560, 640, 548);
  crag.cubicTo(700, 540, 760, 552, 820, 575);
  crag.cubicTo(900, 610, 960, 700, 1010, 829);
  crag.closeSubpath();
  p.setPen(Qt::NoPen);
  p.setBrush(stone);
  p.drawPath(crag);

  // Bodies end at y 560, level with the keep's foot, so a smaller top means a taller tower. The
  // last call below draws a body from 330 to 560 with its spire's tip at (687, 210).
  auto tower = [&](double x, double top, double width, double roof) {
    p.drawRect(QRectF(x, top, width, 560 - top));
    QPainterPath spire(QPointF(x - 6, top));
    spire.lineTo(x + width / 2, top - roof);
    spire.lineTo(x + width + 6, top);
    spire.closeSubpath();
    p.drawPath(spire);
  };
  p.setBrush(stone);
  p.drawRect(QRectF(600, 450, 170, 110));
  // Nine battlements, 11 wide with gaps of 9. They reach 2 pixels into the keep, whose top is at
  // 450, so no seam shows.
  for (double x = 600; x < 770; x += 20) p.drawRect(QRectF(x, 440, 11, 12));
  tower(570, 380, 42, 90);
  tower(752, 400, 36, 76);
  tower(664, 330, 46, 120);

  const QColor lit(0xf3, 0xc9, 0x6b);
  QRadialGradient halo(QPointF(0, 0), 14);
  halo.setColorAt(0, QColor(0xf3, 0xc9, 0x6b, 150));
  halo.setColorAt(1, QColor(0xf3, 0xc9, 0x6b, 0));
  const QPointF windows[] = {{587, 420}, {684, 380}, {684, 430}, {768, 440},
                             {640, 490}, {720, 500}, {660, 505}};
  for (const QPointF& at : windows) {
    // The focal point does not follow the centre, so both have to move. The brush takes a copy of
    // the gradient and must be set again for each window.
    halo.setCenter(at);
    halo.setFocalPoint(at);
    p.setBrush(halo);
    p.drawEllipse(at, 14, 14);
    p.setBrush(lit);
    p.drawRoundedRect(QRectF(at.x() - 2.5, at.y() - 5, 5, 10), 2.5, 2.5);
  }
  p.restore();
}

QImage background() {
  const double w = 1520, h = 829;
  QImage image(int(w), int(h), QImage::Format_RGB32);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // Layers go from back to front. The sky comes first because it fills the whole picture, whose
  // pixels start uninitialised.
  draw_sky(p, w, h);
  draw_moon(p);

  // One generator serves the ridges and the embers, so a change to a ridge's step also alters what
  // is drawn after it.
  Random random(42);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x1c, 0x33, 0x47));
  p.drawPath(ridge(random, w, h, 470, 9, 24));
  draw_mist(p, w, 470, 110, 55);
  p.setBrush(QColor(0x12, 0x22, 0x31));
  p.drawPath(ridge(random, w, h, 535, 11, 30));
  draw_mist(p, w, 540, 90, 40);
  // Drawn before the front ridge, which then hides the foot of the crag.
  draw_castle(p);
  p.setBrush(QColor(0x07, 0x0c, 0x13));
  p.drawPath(ridge(random, w, h, 640, 8, 36));

  // Gold embers drifting up from the valley.
  for (int i = 0; i < 70; ++i) {
    const QPointF at(random.between(0, w), random.between(430, 760));
    const double r = random.between(0.8, 2.2);
    p.setBrush(QColor(0xf3, 0xc9, 0x6b, int(random.between(60, 190))));
    p.drawEllipse(at, r, r);
  }

  // Clear up to 0.55 of the 942 pixel radius, about 518 pixels from the centre. The bottom corners
  // lie about 886 away and get an alpha near 147.
  QRadialGradient vignette(QPointF(w / 2, h * 0.45), w * 0.62);
  vignette.setColorAt(0.55, QColor(0, 0, 0, 0));
  vignette.setColorAt(1.0, QColor(0, 0, 0, 170));
  p.fillRect(QRectF(0, 0, w, h), vignette);
  return image;
}

// Finds the font by family name, so main must have registered it first; otherwise Qt would
// substitute another. The size is cut to whole pixels.
QFont monogram_font(double pixel_size) {
  QFont font(QStringLiteral("Cinzel"));
  font.setPixelSize(int(pixel_size));
  font.setWeight(QFont::Bold);
  return font;
}

QLinearGradient gold_gradient(double top, double bottom) {
  QLinearGradient gold(0, top, 0, bottom);
  gold.setColorAt(0, GOLD_LIGHT);
  gold.setColorAt(1, GOLD);
  return gold;
}

// The letters as a path, centred on `centre`, so that they can take a gradient and an outline.
QPainterPath letters(const QString& text, const QFont& font, QPointF centre) {
  QPainterPath path;
  path.addText(0, 0, font, text);
  const QRectF box = path.boundingRect();
  // Centres the drawn outlines themselves, not the text's advance width or line height.
  return path.translated(centre - box.center());
}

QImage icon() {
  QImage image(256, 256, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const QPointF centre(128, 128);

  QRadialGradient disc(centre - QPointF(30, 40), 170);
  disc.setColorAt(0, QColor(0x16, 0x2c, 0x42));
  disc.setColorAt(1, QColor(0x05, 0x08, 0x0d));
  p.setBrush(disc);
  // The pen straddles the circle: radius 118 with width 8 reaches 122, which leaves 6 pixels to
  // the picture's edge.
  p.setPen(QPen(GOLD, 8));
  p.drawEllipse(centre, 118, 118);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(0x80, 0xd8, 0xff, 150), 2));
  p.drawEllipse(centre, 104, 104);

  const QPainterPath mark = letters(QStringLiteral("LV"), monogram_font(118), centre);
  // The outline is stroked over the fill, so half its width darkens the letters' own edge.
  p.setPen(QPen(QColor(0, 0, 0, 150), 4));
  p.setBrush(gold_gradient(mark.boundingRect().top(), mark.boundingRect().bottom()));
  p.drawPath(mark);
  return image;
}

QImage logo() {
  QImage image(137, 70, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // 68.5 is half the width of 137; the side rules below mirror each other around it.
  const QPainterPath mark = letters(QStringLiteral("LV"), monogram_font(50), QPointF(68.5, 33));
  p.setPen(Qt::NoPen);
  p.setBrush(gold_gradient(mark.boundingRect().top(), mark.boundingRect().bottom()));
  p.drawPath(mark);
  p.setPen(QPen(GOLD, 1.5));
  p.drawLine(QPointF(6, 35), QPointF(28, 35));
  p.drawLine(QPointF(109, 35), QPointF(131, 35));
  p.setPen(QPen(ACCENT, 1));
  p.drawLine(QPointF(40, 63), QPointF(97, 63));
  // Painting ends before the pixels are read for the conversion.
  p.end();
  // An 8-bit palette keeps the little picture small.
  return image.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdAlphaDither);
}

// A quality of -1 keeps the format's default. Failures are reported here, so callers need only the
// result.
bool save(const QImage& image, const QString& path, const char* format, int quality) {
  QImageWriter writer(path, format);
  writer.setQuality(quality);
  writer.setOptimizedWrite(false);
  writer.setProgressiveScanWrite(false);
  if (writer.write(image)) return true;
  std::fprintf(stderr, "%s: %s\n", qPrintable(path), qPrintable(writer.errorString()));
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  // Fonts and text paths need the application object. Qt also removes its own options from argc,
  // so the count is checked afterwards.
  QGuiApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: generate_assets <output folder> <folder of Cinzel_700Bold.ttf>\n");
    return 2;
  }
  const QString out = QString::fromLocal8Bit(argv[1]);
  QFile font_file(QString::fromLocal8Bit(argv[2]) + QStringLiteral("/Cinzel_700Bold.ttf"));
  if (!font_file.open(QIODevice::ReadOnly) ||
      QFontDatabase::addApplicationFontFromData(font_file.readAll()) < 0) {
    std::fprintf(stderr, "cannot load %s\n", qPrintable(font_file.fileName()));
    return 1;
  }
  // Stops at the first failure; files already written stay. The output folder must exist, as the
  // writer does not create it.
  const bool ok = save(background(), out + QStringLiteral("/background.jpg"), "jpg", 88) &&
                  save(icon(), out + QStringLiteral("/icon.png"), "png", -1) &&
                  save(logo(), out + QStringLiteral("/logo.png"), "png", -1);
  return ok ? 0 : 1;
}
