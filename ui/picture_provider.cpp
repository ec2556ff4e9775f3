#include "ui/picture_provider.h"

#include <QImageReader>
#include <utility>

#include "ui/start_async.h"

namespace launcher {
namespace {

// A picture that cannot be decoded comes out null and shows nothing. Naming the format keeps
// the reader from loading every image plugin to probe the data. The picture comes in the pixel
// format given, so that the UI thread need not convert it.
Result<std::future<QImage>, std::error_code> decode(const char* resource, const char* format,
                                                    QImage::Format pixels) {
  return start_async([resource, format, pixels] {
    QImageReader reader(QString::fromLatin1(resource), format);
    reader.setAutoDetectImageFormat(false);
    return reader.read().convertToFormat(pixels);
  });
}

constexpr const char* background_jpeg = ":/Launcher/assets/background.jpg";
constexpr const char* window_icon_png = ":/Launcher/assets/icon.png";

}  // namespace

Result<std::unique_ptr<PictureProvider>, std::error_code> PictureProvider::start() {
  auto background = decode(background_jpeg, "jpeg", QImage::Format_RGB32);
  if (!background) return Err{background.error()};
  // The window's icon becomes a pixmap, which keeps pictures with alpha premultiplied.
  auto icon = decode(window_icon_png, "png", QImage::Format_ARGB32_Premultiplied);
  if (!icon) return Err{icon.error()};
  return std::unique_ptr<PictureProvider>(
      new PictureProvider(std::move(*background).share(), std::move(*icon).share()));
}

PictureProvider::PictureProvider(std::shared_future<QImage> background,
                                 std::shared_future<QImage> icon)
    : QQuickImageProvider(QQuickImageProvider::Image),
      background_(std::move(background)),
      icon_(std::move(icon)) {}

QImage PictureProvider::requestImage(const QString& id, QSize* size, const QSize&) {
  const QImage image = id == QLatin1String("background") ? background_.get() : QImage();
  if (size) *size = image.size();
  return image;
}

}  // namespace launcher
