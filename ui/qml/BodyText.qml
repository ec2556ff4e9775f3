import QtQuick
import Launcher

// Text in the window's default font: the body family at 14, normal weight.
Text {
    font.family: Theme.body_font
    font.pixelSize: 14
    color: Theme.text_color
}
