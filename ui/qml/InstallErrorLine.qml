import QtQuick
import Launcher

// Why the chosen folder cannot be used; there while the window has an install message.
BodyText {
    required property LauncherWindow launcher

    text: launcher.install_message
    textFormat: Text.PlainText
    color: Theme.error_color
    font.pixelSize: 13
    wrapMode: Text.WordWrap
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
