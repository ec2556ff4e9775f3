import QtQuick
import QtQuick.Layouts
import Launcher

// The frame that every overlay shares: a dimmed backdrop over the whole window that takes every
// pointer event the panel's controls do not, and a centred panel with a title above the overlay's
// own content, which goes into the panel's column.
Item {
    id: frame

    property string title
    property real panel_width
    default property alias content: column.data

    width: Theme.window_width
    height: Theme.window_height

    Rectangle {
        objectName: "backdrop"
        anchors.fill: parent
        color: "#cc000000"

        // Modal: clicks, presses and hovering stop here, so nothing beneath reacts.
        MouseArea {
            objectName: "input_blocker"
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
            hoverEnabled: true
        }
    }

    Rectangle {
        objectName: "panel"
        x: (frame.width - width) / 2
        y: (frame.height - height) / 2
        width: frame.panel_width
        height: column.implicitHeight + 48
        color: Theme.panel_color
        border.width: 1
        border.color: Theme.gold_border
        radius: 8

        ColumnLayout {
            id: column
            x: 30
            y: 24
            width: parent.width - 60
            spacing: 16

            Text {
                objectName: "title"
                Layout.fillWidth: true
                text: frame.title
                font.family: Theme.title_font
                font.pixelSize: 20
                font.weight: Font.Bold
                font.letterSpacing: 3
                // Qt spaces after every letter, the last one too; the padding keeps it centred.
                leftPadding: font.letterSpacing
                color: Theme.accent
                horizontalAlignment: Text.AlignHCenter
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
    }
}
