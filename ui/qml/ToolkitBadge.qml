import QtQuick
import Launcher

// Says what the window is built with. Qt has no attribution badge of its own, so this is ours:
// its texts are the toolkit's name and version and stay English in every language.
Rectangle {
    objectName: "toolkit_badge"
    implicitWidth: 220
    implicitHeight: lines.implicitHeight + 20
    radius: 6
    color: "#1a41cd52"
    border.width: 1
    border.color: "#41cd52"
    Accessible.role: Accessible.StaticText
    Accessible.name: built_with.text + ", " + version.text

    Column {
        id: lines
        anchors.centerIn: parent
        spacing: 2

        BodyText {
            id: built_with
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Built with Qt"
            font.weight: Font.Bold
            color: "#41cd52"
        }
        BodyText {
            id: version
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Qt " + ToolkitVersion.text
            font.pixelSize: 12
            color: Theme.muted_text
        }
    }
}
