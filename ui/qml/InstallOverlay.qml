import QtQuick
import QtQuick.Layouts
import Launcher

// The first-start page: where the game goes and whether shortcuts are made. The folder reaches
// the controller only through path_edited; the field shows whatever `game_folder` holds.
OverlayFrame {
    id: overlay

    required property LauncherWindow launcher

    panel_width: 500
    title: launcher.text(TextId.InstallTitle)

    BodyText {
        objectName: "explanation"
        Layout.fillWidth: true
        text: overlay.launcher.text(TextId.InstallExplanation)
        color: Theme.muted_text
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }

    RowLayout {
        id: folder_row

        // What the row has beyond the field's minimum and the button's label, shared equally: the
        // button takes its half and the field the rest. Taken from the panel's fixed content
        // width, since the row's own width follows these sizes.
        readonly property real spare: overlay.panel_width - 60 - spacing
                                      - path_field.Layout.minimumWidth - browse_button.implicitWidth

        Layout.fillWidth: true
        spacing: 10

        PathField {
            id: path_field
            objectName: "path_field"
            launcher: overlay.launcher
            Layout.minimumWidth: 160
            Layout.preferredWidth: 160
            Layout.fillWidth: true
            Layout.fillHeight: true
        }
        SecondaryButton {
            id: browse_button
            objectName: "browse_button"
            Layout.preferredWidth: Math.round(implicitWidth + folder_row.spare / 2)
            Layout.preferredHeight: 42
            text: overlay.launcher.text(TextId.Browse)
            onClicked: overlay.launcher.browse()
        }
    }

    Loader {
        objectName: "InstallErrorLine"
        Layout.fillWidth: true
        active: overlay.launcher.install_message !== ""
        visible: active
        sourceComponent: InstallErrorLine {
            launcher: overlay.launcher
        }
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 10

        CheckBox {
            id: shortcut_check
            objectName: "shortcut_check"
            Layout.alignment: Qt.AlignTop
            onCheckedChanged: overlay.launcher.create_shortcut = checked
        }
        // The link's other direction: a click writes `checked` itself, which would end a plain
        // binding.
        Binding {
            target: shortcut_check
            property: "checked"
            value: overlay.launcher.create_shortcut
        }
        BodyText {
            objectName: "shortcut_label"
            Layout.fillWidth: true
            Layout.fillHeight: true
            text: overlay.launcher.text(TextId.CreateShortcut)
            verticalAlignment: Text.AlignVCenter
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }

    RowLayout {
        Layout.fillWidth: true
        Layout.topMargin: 4
        spacing: 12

        Item {
            Layout.fillWidth: true
        }
        SecondaryButton {
            objectName: "install_cancel"
            Layout.preferredHeight: 42
            text: overlay.launcher.text(TextId.Cancel)
            onClicked: overlay.launcher.close()
        }
        PrimaryButton {
            objectName: "install_button"
            Layout.minimumWidth: 120
            Layout.preferredWidth: 120
            Layout.maximumWidth: 120
            Layout.preferredHeight: 42
            text: overlay.launcher.text(TextId.Install)
            enabled: overlay.launcher.install_error === LauncherWindow.InstallErrorKind.None
                     && overlay.launcher.game_folder !== ""
            onClicked: overlay.launcher.install_launcher()
        }
    }
}
