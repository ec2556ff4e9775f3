#include "ui/picture_provider.h"

#include <QImageReader>

namespace launcher {
namespace {

// A picture that cannot be decoded comes out null and shows nothing.
std::shared_future<QImage> decode(const char* resource) {
  return std::async(std::launch::async,
                    [resource] { return QImageReader(QString::fromLatin1(resource)).read(); })
      .share();
}

}  // namespace

PictureProvider::PictureProvider()
    : QQuickImageProvider(QQuickImageProvider::Image),
      background_(decode(":/Launcher/assets/background.jpg")),
      icon_(decode(":/Launcher/assets/icon.png")) {}

QImage PictureProvider::requestImage(const QString& id, QSize* size, const QSize&) {
  const QImage image = id == QLatin1String("background") ? background_.get() : QImage();
  if (size) *size = image.size();
  return image;
}

}  // namespace launcher
