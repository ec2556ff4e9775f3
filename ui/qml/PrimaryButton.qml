import QtQuick
import QtQuick.Layouts
import QtQuick.Shapes
import Launcher
import "rounded_path.js" as RoundedPath

// Filled button, 42 high: the accent gradient at 135 degrees, light while hovered, faded and
// deaf to the pointer while disabled.
Item {
    id: button

    property string text
    readonly property bool hovered: enabled && area.containsMouse
    readonly property color fill_color: !enabled
        ? Qt.rgba(Theme.accent_dark.r, Theme.accent_dark.g, Theme.accent_dark.b, 0.33)
        : hovered ? Theme.accent_light : "transparent"

    signal clicked()

    implicitWidth: label.implicitWidth
    implicitHeight: 42
    Layout.minimumWidth: Math.max(label.implicitWidth, 120)

    Rectangle {
        objectName: "body"
        anchors.fill: parent
        radius: 6
        color: button.fill_color
    }

    // A CSS-style 135 degree gradient: its line runs through the centre towards the bottom
    // right, long enough that the corners take the end colours.
    Shape {
        id: gradient_body

        readonly property real reach: (button.width + button.height) / 4

        anchors.fill: parent
        visible: button.enabled && !button.hovered

        ShapePath {
            strokeWidth: -1
            fillGradient: LinearGradient {
                x1: button.width / 2 - gradient_body.reach
                y1: button.height / 2 - gradient_body.reach
                x2: button.width / 2 + gradient_body.reach
                y2: button.height / 2 + gradient_body.reach
                GradientStop { position: 0; color: Theme.accent }
                GradientStop { position: 1; color: Theme.accent_dark }
            }
            PathSvg {
                path: RoundedPath.rect(button.width, button.height, 6)
            }
        }
    }

    Text {
        id: label
        objectName: "label"
        x: (button.width - width) / 2
        y: (button.height - height) / 2
        text: button.text
        font.family: Theme.body_font
        font.pixelSize: 16
        font.weight: Font.Bold
        font.letterSpacing: 1
        color: button.enabled ? Theme.on_accent
                              : Qt.rgba(Theme.text_color.r, Theme.text_color.g, Theme.text_color.b, 0.53)
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }

    MouseArea {
        id: area
        anchors.fill: parent
        enabled: button.enabled
        hoverEnabled: true
        cursorShape: QtEnums.pointing_hand_cursor
        onClicked: button.clicked()
    }
}
