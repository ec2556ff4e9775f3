/*
 * Holds the window's look as initialised members, each exposed to QML as a constant property of
 * the same name. Colours are written as packed numbers and converted by rgba when the object is
 * constructed. The properties have no change signal, so a binding would not notice a member
 * altered later.
 */
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QObject>
#include <QString>

namespace launcher {

// Colours, font families, brand texts and size of the launcher window. The values never change;
// QML reads them through the `Theme` singleton, the controller through LauncherWindow::theme().
class Theme : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(QColor accent MEMBER accent CONSTANT)
  Q_PROPERTY(QColor accent_dark MEMBER accent_dark CONSTANT)
  Q_PROPERTY(QColor accent_light MEMBER accent_light CONSTANT)
  Q_PROPERTY(QString brand_name MEMBER brand_name CONSTANT)
  Q_PROPERTY(QColor shade MEMBER shade CONSTANT)
  Q_PROPERTY(qreal background_y MEMBER background_y CONSTANT)
  Q_PROPERTY(QString body_font MEMBER body_font CONSTANT)
  Q_PROPERTY(QColor error_color MEMBER error_color CONSTANT)
  Q_PROPERTY(QColor gold_border MEMBER gold_border CONSTANT)
  Q_PROPERTY(qreal border_width MEMBER border_width CONSTANT)
  Q_PROPERTY(QColor on_accent MEMBER on_accent CONSTANT)
  Q_PROPERTY(QColor panel_color MEMBER panel_color CONSTANT)
  Q_PROPERTY(QString brand_title MEMBER brand_title CONSTANT)
  Q_PROPERTY(QString game_subtitle MEMBER game_subtitle CONSTANT)
  Q_PROPERTY(QColor text_color MEMBER text_color CONSTANT)
  Q_PROPERTY(QColor muted_text MEMBER muted_text CONSTANT)
  Q_PROPERTY(QString title_font MEMBER title_font CONSTANT)
  Q_PROPERTY(QColor window_color MEMBER window_color CONSTANT)
  Q_PROPERTY(qreal window_height MEMBER window_height CONSTANT)
  Q_PROPERTY(qreal window_width MEMBER window_width CONSTANT)

 public:
  using QObject::QObject;

  // #rrggbbaa, the order the colours are written in (QColor's own hex order puts alpha first).
  static QColor rgba(quint32 rrggbbaa) {
    // Takes one byte per channel from the top down: 0xd6b56d99 gives red 214, green 181, blue 109
    // and alpha 153, which is 60% opaque. The top byte needs no mask because the value is unsigned
    // and 32 bits wide.
    return QColor(int(rrggbbaa >> 24), int((rrggbbaa >> 16) & 0xff), int((rrggbbaa >> 8) & 0xff),
                  int(rrggbbaa & 0xff));
  }

  // The last two digits are the alpha, so an opaque colour must end in ff; ending in 00 would make
  // it invisible.
  QColor accent = rgba(0x80d8ffff);
  QColor accent_dark = rgba(0x246a9bff);
  QColor accent_light = rgba(0xd6f2ffff);
  QString brand_name = QStringLiteral("Les Vastiers");
  // Black at alpha 64 of 255, about a quarter opaque.
  QColor shade = rgba(0x00000040);
  qreal background_y = -30.0;
  QString body_font = QStringLiteral("Inter");
  QColor error_color = rgba(0xe74c3cff);
  QColor gold_border = rgba(0xd6b56d99);
  qreal border_width = 2.0;
  QColor on_accent = rgba(0x04121cff);
  QColor panel_color = rgba(0x08101af2);
  QString brand_title = QStringLiteral("LES VASTIERS");
  QString game_subtitle = QStringLiteral("DUSKMERE  \u00b7  2.7.1c");
  QColor text_color = rgba(0xe8edf5ff);
  QColor muted_text = rgba(0xa7b2c4ff);
  QString title_font = QStringLiteral("Cinzel");
  QColor window_color = rgba(0x05080dff);
  // The X11 test expects a window of 760 by 475 and clicks at fixed points, so a change of size
  // has to be carried over there.
  qreal window_height = 475.0;
  qreal window_width = 760.0;
};

}  // namespace launcher
