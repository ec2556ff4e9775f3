import QtQuick
import QtQuick.Shapes
import Launcher

// Stroked open lines in a square view box the size of the icon: [x1, y1, x2, y2] each.
Shape {
    id: icon

    property real size
    property var lines: []

    width: size
    height: size

    ShapePath {
        strokeColor: Theme.accent
        strokeWidth: 1.6
        fillColor: "transparent"
        capStyle: ShapePath.RoundCap
        PathSvg {
            path: icon.lines.map(l => "M " + l[0] + " " + l[1] + " L " + l[2] + " " + l[3]).join(" ")
        }
    }
}
