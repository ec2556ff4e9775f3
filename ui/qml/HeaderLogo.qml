import QtQuick
import Launcher

// The logo picture, fitted into an 84 high box centred in the title bar.
Image {
    source: "qrc:/Launcher/assets/logo.png"
    height: 84
    width: 84 * 137 / 70
    x: (Theme.window_width - width) / 2
    y: 44
    fillMode: Image.PreserveAspectFit
}
