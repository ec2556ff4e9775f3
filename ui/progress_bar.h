#pragma once

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QQuickPaintedItem>

#include "ui/progress_fill.h"

namespace launcher {

// The bottom panel's progress bar. Painted rather than built from rectangles because the fill
// must be cut to the track's rounded ends, which Qt Quick's software renderer cannot clip.
class ProgressBar : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(float progress READ progress WRITE set_progress NOTIFY progress_changed)
  Q_PROPERTY(
      bool indeterminate READ indeterminate WRITE set_indeterminate NOTIFY indeterminate_changed)
  Q_PROPERTY(QColor fill_start MEMBER fill_start_ NOTIFY colors_changed)
  Q_PROPERTY(QColor fill_end MEMBER fill_end_ NOTIFY colors_changed)
  // Where the fill was last drawn, for inspection.
  Q_PROPERTY(double fill_x READ fill_x NOTIFY fill_changed)
  Q_PROPERTY(double fill_width READ fill_width NOTIFY fill_changed)

 public:
  explicit ProgressBar(QQuickItem* parent = nullptr);

  float progress() const { return progress_; }
  void set_progress(float value);
  bool indeterminate() const { return indeterminate_; }
  void set_indeterminate(bool value);
  double fill_x() const { return fill_.x; }
  double fill_width() const { return fill_.width; }

  void paint(QPainter* painter) override;

 signals:
  void progress_changed();
  void indeterminate_changed();
  void colors_changed();
  void fill_changed();

 protected:
  void itemChange(ItemChange change, const ItemChangeData& data) override;
  void geometryChange(const QRectF& new_geometry, const QRectF& old_geometry) override;

 private:
  void refresh();
  void next_frame();

  float progress_ = 0.0f;
  bool indeterminate_ = false;
  QColor fill_start_;
  QColor fill_end_;
  FillSpan fill_;
  QMetaObject::Connection frame_connection_;
};

}  // namespace launcher
