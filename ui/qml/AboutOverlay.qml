import QtQuick
import QtQuick.Layouts
import Launcher

// The launcher's name and version, what it is built with, and the way to the licences.
OverlayFrame {
    id: overlay

    required property LauncherWindow launcher

    panel_width: 430
    title: launcher.text(TextId.AboutTitle)

    BodyText {
        objectName: "about_heading"
        Layout.fillWidth: true
        text: Theme.brand_title + " Launcher  " + overlay.launcher.launcher_version
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignHCenter
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }

    ToolkitBadge {
        Layout.preferredWidth: 220
        Layout.alignment: Qt.AlignHCenter
    }

    RowLayout {
        Layout.alignment: Qt.AlignHCenter
        Layout.preferredHeight: 42
        spacing: 12

        SecondaryButton {
            objectName: "about_licenses"
            Layout.preferredHeight: 42
            text: overlay.launcher.text(TextId.Licenses)
            onClicked: overlay.launcher.page = LauncherWindow.Page.Licenses
        }
        SecondaryButton {
            objectName: "about_close"
            Layout.preferredHeight: 42
            text: overlay.launcher.text(TextId.Close)
            onClicked: overlay.launcher.page = LauncherWindow.Page.Tools
        }
    }
}
