import QtQuick
import Launcher

// The launcher's own title bar: drag area, header, tools button and the window buttons.
Rectangle {
    id: bar

    required property LauncherWindow launcher

    objectName: "title_bar"
    gradient: Gradient {
        GradientStop { position: 0; color: "#cc000000" }
        GradientStop { position: 1; color: "#00000000" }
    }

    MouseArea {
        objectName: "drag_area"
        anchors.fill: parent
        acceptedButtons: QtEnums.left_button
        onPressed: mouse => bar.launcher.drag_window(mouse.x, mouse.y)
    }

    Loader {
        objectName: "HeaderTitle"
        width: parent.width
        height: parent.height
        active: true
        sourceComponent: Component { HeaderTitle {} }
    }

    Loader {
        objectName: "HeaderLogo"
        width: parent.width
        height: parent.height
        active: false
        sourceComponent: Component { HeaderLogo {} }
    }

    TitleButton {
        objectName: "tools_button"
        x: 8
        y: 6
        onClicked: bar.launcher.tools_clicked()

        GearIcon {
            x: 13.5
            y: 8.5
        }
    }

    Row {
        objectName: "window_buttons"
        x: bar.width - 8 - width
        y: 6
        spacing: 2

        TitleButton {
            objectName: "minimize_button"
            onClicked: bar.launcher.minimize_clicked()

            LineIcon {
                x: 14
                y: 9
                size: 12
                lines: [[0, 6, 12, 6]]
            }
        }
        TitleButton {
            objectName: "close_button"
            hover_color: "#66c0392b"
            onClicked: bar.launcher.close_clicked()

            LineIcon {
                x: 14.5
                y: 9.5
                size: 11
                lines: [[0, 0, 11, 11], [0, 11, 11, 0]]
            }
        }
    }
}
