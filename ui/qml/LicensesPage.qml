import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import Launcher

// The licence notices the launcher carries, one line per row. The list makes lines only for the
// rows in and near its visible part: there are far too many to build all of them.
OverlayFrame {
    id: overlay

    required property LauncherWindow launcher

    panel_width: 680
    title: launcher.text(TextId.LicensesTitle)

    ListView {
        objectName: "license_list"
        Layout.fillWidth: true
        Layout.minimumHeight: 290
        Layout.preferredHeight: 290
        Layout.maximumHeight: 290
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: overlay.launcher.license_rows
        delegate: LicenseLine {
            required property string text
            required property bool heading
            width: ListView.view.width
            row: ({ text: text, heading: heading })
        }
        Controls.ScrollBar.vertical: Controls.ScrollBar {
            policy: Controls.ScrollBar.AsNeeded
        }
        Controls.ScrollBar.horizontal: Controls.ScrollBar {
            policy: Controls.ScrollBar.AsNeeded
        }
    }

    Item {
        Layout.fillWidth: true
        Layout.preferredHeight: 42

        SecondaryButton {
            objectName: "licenses_close"
            width: Math.min(implicitWidth, parent.width)
            x: Math.max(parent.width - width, 0) / 2
            height: 42
            text: overlay.launcher.text(TextId.Close)
            onClicked: overlay.launcher.page = LauncherWindow.Page.About
        }
    }
}
