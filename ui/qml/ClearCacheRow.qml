import QtQuick
import Launcher

// The tools panel's first row, there while the game has a cache folder: leads to the
// confirmation before anything is deleted.
ToolRow {
    id: row

    required property LauncherWindow launcher

    objectName: "clear_cache_row"
    title: launcher.text(TextId.ClearCache)
    description: launcher.text(TextId.ClearCacheDescription, [launcher.cache_label])
    onClicked: launcher.page = LauncherWindow.Page.ClearCache
}
