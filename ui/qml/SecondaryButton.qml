import QtQuick
import QtQuick.Layouts
import Launcher

// Outline button, 42 high, 18 of padding on each side of its label.
Rectangle {
    id: button

    property string text
    readonly property bool hovered: area.containsMouse

    signal clicked()

    implicitWidth: label.implicitWidth + 36
    implicitHeight: 42
    Layout.minimumWidth: label.implicitWidth + 36
    radius: 6
    color: hovered ? Qt.rgba(Theme.accent.r, Theme.accent.g, Theme.accent.b, 0.13) : "transparent"
    border.width: 1.5
    border.color: Theme.accent
    Accessible.role: Accessible.Button
    Accessible.name: text

    BodyText {
        id: label
        x: 18
        width: button.width - 36
        height: 42
        text: button.text
        color: button.hovered ? Theme.accent_light : Theme.accent
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }

    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: button.clicked()
    }
}
