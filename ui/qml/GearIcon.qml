import QtQuick
import QtQuick.Shapes
import Launcher

// The tools button's cog, drawn in a 24 x 24 view box and shown 13 x 13. The centre hole winds
// the other way, so the non-zero fill leaves it empty.
Shape {
    width: 24
    height: 24
    transform: Scale { xScale: 13 / 24; yScale: 13 / 24 }

    ShapePath {
        fillColor: Theme.accent
        fillRule: ShapePath.WindingFill
        strokeWidth: -1
        PathSvg {
            path: "M 19 12 L 21.36 12.88 L 20.98 14.76 L 18.47 14.68 L 17.82 15.89 L 16.95 16.95 "
                + "L 17.99 19.24 L 16.4 20.31 L 14.68 18.47 L 13.37 18.87 L 12 19 L 11.12 21.36 "
                + "L 9.24 20.98 L 9.32 18.47 L 8.11 17.82 L 7.05 16.95 L 4.76 17.99 L 3.69 16.4 "
                + "L 5.53 14.68 L 5.13 13.37 L 5 12 L 2.64 11.12 L 3.02 9.24 L 5.53 9.32 "
                + "L 6.18 8.11 L 7.05 7.05 L 6.01 4.76 L 7.6 3.69 L 9.32 5.53 L 10.63 5.13 L 12 5 "
                + "L 12.88 2.64 L 14.76 3.02 L 14.68 5.53 L 15.89 6.18 L 16.95 7.05 L 19.24 6.01 "
                + "L 20.31 7.6 L 18.47 9.32 L 18.87 10.63 Z "
                + "M 15.6 12 A 3.6 3.6 0 1 0 8.4 12 A 3.6 3.6 0 1 0 15.6 12 Z"
        }
    }
}
