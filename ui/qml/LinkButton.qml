import QtQuick
import Launcher

// A text link without frame or fill.
Item {
    id: link

    property string text
    readonly property bool hovered: area.containsMouse

    signal clicked()

    implicitWidth: label.implicitWidth + 8
    implicitHeight: label.implicitHeight + 8
    Accessible.role: Accessible.Link
    Accessible.name: text

    BodyText {
        id: label
        x: 4
        y: 4
        width: link.width - 8
        height: link.height - 8
        text: link.text
        font.pixelSize: 12
        color: link.hovered ? Theme.accent : Theme.muted_text
        verticalAlignment: Text.AlignVCenter
    }

    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: link.clicked()
    }
}
