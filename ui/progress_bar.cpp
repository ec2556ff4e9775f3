/*
 * Paints a rounded track with a gradient fill over it. Setters and size changes go through
 * refresh, which recomputes the fill's span, emits fill_changed if the span moved and schedules a
 * repaint; paint only reads the stored span. While the bar is indeterminate, refresh also runs on
 * the window's frame signal, and the update it asks for brings about the next frame.
 */
#include "ui/progress_bar.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>
#include <chrono>

namespace launcher {
namespace {

constexpr double RADIUS = 7.0;
const QColor TRACK_COLOR(0, 0, 0, 0x55);

// Any monotonic clock keeps the sliding phase continuous from frame to frame.
std::int64_t animation_clock_ms() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

ProgressBar::ProgressBar(QQuickItem* parent) : QQuickPaintedItem(parent) {
  setAntialiasing(true);
  // New colours leave the span as it is, so a repaint is enough.
  connect(this, &ProgressBar::colors_changed, this, [this] { update(); });
}

void ProgressBar::set_progress(float value) {
  if (value == progress_) return;
  progress_ = value;
  emit progress_changed();
  refresh();
}

void ProgressBar::set_indeterminate(bool value) {
  if (value == indeterminate_) return;
  indeterminate_ = value;
  emit indeterminate_changed();
  refresh();
}

void ProgressBar::refresh() {
  const FillSpan fill = indeterminate_ ? sliding_fill(animation_clock_ms(), width())
                                       : measured_fill(progress_, width());
  if (fill.x != fill_.x || fill.width != fill_.width) {
    fill_ = fill;
    emit fill_changed();
  }
  update();
}

// While sliding, every frame the window renders asks for the next one.
void ProgressBar::next_frame() {
  if (indeterminate_) refresh();
}

void ProgressBar::itemChange(ItemChange change, const ItemChangeData& data) {
  if (change == ItemSceneChange) {
    // The item can change windows or leave one, so the old window's signal is dropped before a new
    // one is connected.
    disconnect(frame_connection_);
    if (data.window) {
      frame_connection_ =
          connect(data.window, &QQuickWindow::afterAnimating, this, &ProgressBar::next_frame);
    }
  }
  QQuickPaintedItem::itemChange(change, data);
}

void ProgressBar::geometryChange(const QRectF& new_geometry, const QRectF& old_geometry) {
  QQuickPaintedItem::geometryChange(new_geometry, old_geometry);
  refresh();
}

void ProgressBar::paint(QPainter* painter) {
  const QRectF track(0, 0, width(), height());
  QPainterPath clip;
  clip.addRoundedRect(track, RADIUS, RADIUS);
  painter->setPen(Qt::NoPen);
  painter->fillPath(clip, TRACK_COLOR);
  // At progress 0 just the track shows.
  if (fill_.width <= 0) return;

  const QRectF fill(fill_.x, 0, fill_.width, height());
  QLinearGradient gradient(fill.topLeft(), fill.topRight());
  gradient.setColorAt(0, fill_start_);
  gradient.setColorAt(1, fill_end_);
  QPainterPath fill_path;
  fill_path.addRoundedRect(fill, RADIUS, RADIUS);
  // A sliding fill starts at x = -width and runs out past the right end, so the part outside the
  // track is cut off here.
  painter->fillPath(fill_path.intersected(clip), gradient);
}

}  // namespace launcher
