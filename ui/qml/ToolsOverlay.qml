import QtQuick
import QtQuick.Layouts
import Launcher

// The tools panel: clear the cache (only when the game has a cache folder), check every file,
// open the game folder, and the way on to the About overlay.
OverlayFrame {
    id: overlay

    required property LauncherWindow launcher

    panel_width: 460
    title: launcher.text(TextId.ToolsTitle)

    Loader {
        objectName: "ClearCacheRow"
        Layout.fillWidth: true
        active: overlay.launcher.cache_label !== ""
        visible: active
        sourceComponent: ClearCacheRow {
            launcher: overlay.launcher
        }
    }

    ToolRow {
        objectName: "check_files_row"
        Layout.fillWidth: true
        title: overlay.launcher.text(TextId.CheckFiles)
        description: overlay.launcher.text(TextId.CheckFilesDescription)
        onClicked: {
            // The page goes first: this overlay is on its way out when the run starts.
            const window = overlay.launcher
            window.page = LauncherWindow.Page.Main
            window.check_files()
        }
    }

    ToolRow {
        objectName: "open_folder_row"
        Layout.fillWidth: true
        title: overlay.launcher.text(TextId.OpenGameFolder)
        description: overlay.launcher.game_folder
        onClicked: overlay.launcher.open_folder()
    }

    RowLayout {
        Layout.fillWidth: true
        Layout.topMargin: 4
        spacing: 12

        LinkButton {
            objectName: "about_link"
            Layout.fillHeight: true
            text: overlay.launcher.text(TextId.About)
            onClicked: overlay.launcher.page = LauncherWindow.Page.About
        }
        Item {
            Layout.fillWidth: true
        }
        SecondaryButton {
            objectName: "tools_close"
            Layout.preferredHeight: 42
            text: overlay.launcher.text(TextId.Close)
            onClicked: overlay.launcher.page = LauncherWindow.Page.Main
        }
    }
}
