import QtQuick
import QtQuick.Shapes
import Launcher

// The tick of a checked box, in a 12 x 12 view box.
Shape {
    width: 12
    height: 12

    ShapePath {
        strokeColor: Theme.on_accent
        strokeWidth: 2
        fillColor: "transparent"
        capStyle: ShapePath.RoundCap
        joinStyle: ShapePath.RoundJoin
        PathPolyline {
            path: [Qt.point(1, 6), Qt.point(4.5, 9.5), Qt.point(11, 2.5)]
        }
    }
}
