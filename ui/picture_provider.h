#pragma once

#include <QImage>
#include <QQuickImageProvider>
#include <future>
#include <memory>
#include <system_error>

#include "core/result.h"

namespace launcher {

// The window's pictures, decoded on worker threads that start with the window's set-up so that
// decoding overlaps loading the QML. QML gets the background as "image://launcher/background";
// the first frame waits for it only if it is not done by then.
class PictureProvider : public QQuickImageProvider {
 public:
  // Starts decoding; the error is the system's when a decoding thread cannot be made.
  [[nodiscard]] static Result<std::unique_ptr<PictureProvider>, std::error_code> start();

  QImage requestImage(const QString& id, QSize* size, const QSize& requested_size) override;
  QImage window_icon() const { return icon_.get(); }

 private:
  PictureProvider(std::shared_future<QImage> background, std::shared_future<QImage> icon);

  std::shared_future<QImage> background_;
  std::shared_future<QImage> icon_;
};

}  // namespace launcher
