import QtQuick
import QtQuick.Layouts
import Launcher

// The launcher window: background, title bar, bottom panel and, above them, the overlays and the
// gold frame. Everything it shows follows the properties of `launcher`.
Window {
    id: root

    required property LauncherWindow launcher

    width: Theme.window_width
    height: Theme.window_height
    minimumWidth: width
    maximumWidth: width
    minimumHeight: height
    maximumHeight: height
    flags: QtEnums.frameless_window
    title: Theme.brand_title
    color: Theme.window_color

    Image {
        objectName: "background_image"
        x: 0
        y: Theme.background_y
        width: root.width
        height: root.height
        source: "image://launcher/background"
        fillMode: Image.PreserveAspectCrop
        clip: true
        Accessible.role: Accessible.Graphic
    }

    Rectangle {
        objectName: "shade"
        anchors.fill: parent
        color: Theme.shade
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        TitleBar {
            launcher: root.launcher
            Layout.fillWidth: true
            Layout.preferredHeight: 150
        }
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
        }
        BottomPanel {
            launcher: root.launcher
            Layout.fillWidth: true
            Layout.preferredHeight: implicitHeight
        }
    }

    // The overlays, above the panels and below the frame; each exists only on its page. They are
    // loaded by address, so that their QML (and the Qt Quick Controls that two of them import) is
    // compiled when a page first opens rather than at every start.
    Loader {
        objectName: "ToolsOverlay"
        anchors.fill: parent
        active: root.launcher.page === LauncherWindow.Page.Tools
        Component.onCompleted: setSource("ToolsOverlay.qml", { launcher: root.launcher })
    }
    Loader {
        objectName: "ClearCacheDialog"
        anchors.fill: parent
        active: root.launcher.page === LauncherWindow.Page.ClearCache
        Component.onCompleted: setSource("ClearCacheDialog.qml", { launcher: root.launcher })
    }
    Loader {
        objectName: "InstallOverlay"
        anchors.fill: parent
        active: root.launcher.page === LauncherWindow.Page.Install
        Component.onCompleted: setSource("InstallOverlay.qml", { launcher: root.launcher })
    }
    Loader {
        objectName: "AboutOverlay"
        anchors.fill: parent
        active: root.launcher.page === LauncherWindow.Page.About
        Component.onCompleted: setSource("AboutOverlay.qml", { launcher: root.launcher })
    }
    Loader {
        objectName: "LicensesPage"
        anchors.fill: parent
        active: root.launcher.page === LauncherWindow.Page.Licenses
        Component.onCompleted: setSource("LicensesPage.qml", { launcher: root.launcher })
    }

    Rectangle {
        objectName: "frame"
        anchors.fill: parent
        color: "transparent"
        border.width: Theme.border_width
        border.color: Theme.gold_border
    }
}
