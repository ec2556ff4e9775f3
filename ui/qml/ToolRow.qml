import QtQuick
import Launcher

// A clickable card of the tools panel: the tool's name over a wrapped description.
Rectangle {
    id: row

    property string title
    property string description
    readonly property bool hovered: area.containsMouse

    signal clicked()

    implicitWidth: Math.max(title_text.implicitWidth, description_text.implicitWidth) + 32
    implicitHeight: title_text.height + 3 + description_text.height + 20
    radius: 6
    border.width: 1
    border.color: hovered ? Theme.accent : Theme.gold_border
    color: Qt.rgba(Theme.accent.r, Theme.accent.g, Theme.accent.b, hovered ? 0.2 : 0.08)
    Accessible.role: Accessible.Button
    Accessible.name: title

    Column {
        x: 16
        y: 10
        width: row.width - 32
        spacing: 3

        BodyText {
            id: title_text
            width: parent.width
            text: row.title
            font.pixelSize: 15
            font.weight: Font.Bold
            color: Theme.accent
            elide: Text.ElideRight
        }
        BodyText {
            id: description_text
            width: parent.width
            text: row.description
            font.pixelSize: 12
            color: Theme.muted_text
            wrapMode: Text.WordWrap
        }
    }

    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: row.clicked()
    }
}
