import QtQuick
import QtQuick.Layouts
import Launcher

// The question asked before the cache folder is deleted.
OverlayFrame {
    id: overlay

    required property LauncherWindow launcher

    panel_width: 430
    title: launcher.text(TextId.ClearCacheTitle)

    BodyText {
        objectName: "question"
        Layout.fillWidth: true
        text: overlay.launcher.text(TextId.ClearCacheQuestion, [overlay.launcher.cache_label])
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }

    RowLayout {
        Layout.alignment: Qt.AlignHCenter
        Layout.topMargin: 4
        spacing: 12

        SecondaryButton {
            objectName: "clear_cache_cancel"
            Layout.preferredHeight: 42
            text: overlay.launcher.text(TextId.Cancel)
            onClicked: overlay.launcher.page = LauncherWindow.Page.Tools
        }
        PrimaryButton {
            objectName: "clear_cache_delete"
            Layout.minimumWidth: 120
            Layout.preferredWidth: 120
            Layout.maximumWidth: 120
            Layout.preferredHeight: 42
            text: overlay.launcher.text(TextId.Delete)
            onClicked: {
                // The handler's notice is set before the dialog goes.
                const window = overlay.launcher
                window.clear_cache()
                window.page = LauncherWindow.Page.Main
            }
        }
    }
}
