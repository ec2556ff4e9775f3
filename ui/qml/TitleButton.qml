import QtQuick
import Launcher

// A 40 x 30 title bar button that tints while hovered.
Rectangle {
    id: button

    property color hover_color: Qt.rgba(Theme.accent.r, Theme.accent.g, Theme.accent.b, 0.2)
    readonly property bool hovered: area.containsMouse

    signal clicked()

    width: 40
    height: 30
    radius: 6
    color: hovered ? hover_color : "transparent"

    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: QtEnums.pointing_hand_cursor
        onClicked: button.clicked()
    }
}
