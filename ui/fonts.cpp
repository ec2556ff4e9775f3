#include "ui/fonts.h"

#include <QFile>
#include <QFontDatabase>

namespace launcher {
namespace {

// Title font first, then the body font; the window uses Cinzel only in bold.
constexpr const char* FONT_RESOURCES[] = {
    ":/fonts/Cinzel_700Bold.ttf",
    ":/fonts/Inter_400Regular.ttf",
    ":/fonts/Inter_700Bold.ttf",
};

Result<void, QString> register_all() {
  for (const char* name : FONT_RESOURCES) {
    QFile file(QString::fromLatin1(name));
    if (!file.open(QIODevice::ReadOnly)) {
      return Err{QStringLiteral("embedded font %1 is missing").arg(QLatin1String(name))};
    }
    if (QFontDatabase::addApplicationFontFromData(file.readAll()) < 0) {
      return Err{
          QStringLiteral("embedded font %1 could not be registered").arg(QLatin1String(name))};
    }
  }
  return {};
}

}  // namespace

Result<void, QString> register_embedded_fonts() {
  static const Result<void, QString> outcome = register_all();
  return outcome;
}

}  // namespace launcher
