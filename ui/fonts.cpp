#include "ui/fonts.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>

namespace launcher {
namespace {

// The window uses Cinzel only in bold; Inter in its regular and bold weights.
constexpr const char* title_font_file = ":/fonts/Cinzel_700Bold.ttf";
constexpr const char* body_font_files[] = {":/fonts/Inter_400Regular.ttf",
                                           ":/fonts/Inter_700Bold.ttf"};

Result<void, QString> register_font(const char* name) {
  QFile file(QString::fromLatin1(name));
  if (!file.open(QIODevice::ReadOnly)) {
    return Err{QStringLiteral("embedded font %1 is missing").arg(QLatin1String(name))};
  }
  if (QFontDatabase::addApplicationFontFromData(file.readAll()) < 0) {
    return Err{QStringLiteral("embedded font %1 could not be registered").arg(QLatin1String(name))};
  }
  return {};
}

// The title font first, then the body font.
Result<void, QString> register_all() {
  if (auto title = register_font(title_font_file); !title) return title;
  for (const char* name : body_font_files) {
    if (auto body = register_font(name); !body) return body;
  }
  // Reading the families fills the font database with the system's fonts. Done here, off the
  // UI thread, so that the first text the window measures does not wait for it.
  QFontDatabase::families();
  return {};
}

}  // namespace

Result<void, QString> register_embedded_fonts() {
  static const Result<void, QString> outcome = register_all();
  return outcome;
}

void load_first_frame_fonts() {
  struct Face {
    const char* family;
    int pixel_size;
    QFont::Weight weight;
    qreal letter_spacing;
  };
  // As HeaderTitle, BodyText (the status line and, at 13, the subtitle) and PrimaryButton set them.
  const Face faces[] = {
      {"Cinzel", 38, QFont::Bold, 6},
      {"Inter", 13, QFont::Normal, 4},
      {"Inter", 14, QFont::Normal, 0},
      {"Inter", 16, QFont::Bold, 1},
  };
  // Every text item measures the application's default font once; being the window's own, it is
  // one of the faces below rather than one more of the system's to load.
  QFont body(QStringLiteral("Inter"));
  body.setPixelSize(14);
  QGuiApplication::setFont(body);
  for (const Face& face : faces) {
    QFont font(QString::fromLatin1(face.family));
    font.setPixelSize(face.pixel_size);
    font.setWeight(face.weight);
    font.setLetterSpacing(QFont::AbsoluteSpacing, face.letter_spacing);
    // Measuring a text loads the font and prepares its shaping.
    QFontMetricsF(font).horizontalAdvance(QStringLiteral("A"));
  }
}

}  // namespace launcher
