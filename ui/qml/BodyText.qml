import QtQuick
import Launcher

// Text in the window's default font: the body family at 14, normal weight. Shown as written:
// file names, versions and folders come from outside and may look like markup.
Text {
    textFormat: Text.PlainText
    font.family: Theme.body_font
    font.pixelSize: 14
    color: Theme.text_color
}
