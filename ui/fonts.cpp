#include "ui/fonts.h"

#include <QFile>
#include <QFontDatabase>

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

}  // namespace launcher
