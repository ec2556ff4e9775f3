#include "ui/picture_provider.h"

#include <QImageReader>

namespace launcher {
namespace {

// A picture that cannot be decoded comes out null and shows nothing. Naming the format keeps
// the reader from loading every image plugin to probe the data. The picture comes in the pixel
// format given, so that the UI thread need not convert it.
std::shared_future<QImage> decode(const char* resource, const char* format, QImage::Format pixels) {
  return std::async(std::launch::async,
                    [resource, format, pixels] {
                      QImageReader reader(QString::fromLatin1(resource), format);
                      reader.setAutoDetectImageFormat(false);
                      return reader.read().convertToFormat(pixels);
                    })
      .share();
}

constexpr const char* background_jpeg = ":/Launcher/assets/background.jpg";
constexpr const char* window_icon_png = ":/Launcher/assets/icon.png";

}  // namespace

PictureProvider::PictureProvider()
    : QQuickImageProvider(QQuickImageProvider::Image),
      background_(decode(background_jpeg, "jpeg", QImage::Format_RGB32)),
      // The window's icon becomes a pixmap, which keeps pictures with alpha premultiplied.
      icon_(decode(window_icon_png, "png", QImage::Format_ARGB32_Premultiplied)) {}

QImage PictureProvider::requestImage(const QString& id, QSize* size, const QSize&) {
  const QImage image = id == QLatin1String("background") ? background_.get() : QImage();
  if (size) *size = image.size();
  return image;
}

}  // namespace launcher
