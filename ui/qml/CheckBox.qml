import QtQuick
import QtQuick.Shapes
import Launcher
import "rounded_path.js" as RoundedPath

// A 20 x 20 check box; only the box itself reacts to the pointer.
Item {
    id: box

    property bool checked
    readonly property bool hovered: area.containsMouse

    implicitWidth: 20
    implicitHeight: 20

    // The accent gradient at 135 degrees, from the top-left corner to the bottom-right one.
    Shape {
        anchors.fill: parent
        visible: box.checked

        ShapePath {
            strokeWidth: -1
            fillGradient: LinearGradient {
                x1: 0
                y1: 0
                x2: box.width
                y2: box.height
                GradientStop { position: 0; color: Theme.accent }
                GradientStop { position: 1; color: Theme.accent_dark }
            }
            PathSvg {
                path: RoundedPath.rect(box.width, box.height, 4)
            }
        }
    }

    Rectangle {
        objectName: "box"
        anchors.fill: parent
        radius: 4
        border.width: 1.5
        border.color: Theme.accent
        color: !box.checked && box.hovered
               ? Qt.rgba(Theme.accent.r, Theme.accent.g, Theme.accent.b, 0.13) : "transparent"
    }

    Loader {
        objectName: "CheckMark"
        x: 4
        y: 4
        active: box.checked
        sourceComponent: CheckMark {}
    }

    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: box.checked = !box.checked
    }
}
