import QtQuick
import QtQuick.Controls as Controls
import Launcher

// The toolkit's single-line field, with the two things Qt's own field lacks: an edit menu on the
// right button and a clear button while it holds text. Both change the text through the field's
// own editing operations, which report textEdited just as typing does.
Controls.TextField {
    id: field

    required property LauncherWindow launcher

    // The window's default font, which Qt's controls do not take from a plain window; the clear
    // button inherits it, the menu (a popup, which inherits from the window) is given it.
    font.family: Theme.body_font
    font.pixelSize: 14
    text: launcher.game_folder
    placeholderText: launcher.text(TextId.GameFolderPlaceholder)
    rightPadding: clear_button.visible ? clear_button.width + 4 : leftPadding
    onTextEdited: launcher.path_edited(text)

    TapHandler {
        acceptedButtons: Qt.RightButton
        // As any field does on a click: the menu's edits, and the typing after them, go here.
        onTapped: (point) => {
            field.forceActiveFocus(Qt.MouseFocusReason)
            edit_menu.popup(field, point.position)
        }
    }

    Controls.Menu {
        id: edit_menu
        font: field.font
        // The menu takes the keyboard while open; closing it gives the focus back to the field,
        // not to the window.
        onClosed: field.forceActiveFocus(Qt.PopupFocusReason)

        Controls.MenuItem {
            objectName: "edit_menu_entry"
            text: field.launcher.text(TextId.Undo)
            enabled: field.canUndo
            onTriggered: field.undo()
        }
        Controls.MenuItem {
            objectName: "edit_menu_entry"
            text: field.launcher.text(TextId.Redo)
            enabled: field.canRedo
            onTriggered: field.redo()
        }
        Controls.MenuSeparator {}
        Controls.MenuItem {
            objectName: "edit_menu_entry"
            text: field.launcher.text(TextId.Cut)
            enabled: field.selectedText !== ""
            onTriggered: field.cut()
        }
        Controls.MenuItem {
            objectName: "edit_menu_entry"
            text: field.launcher.text(TextId.Copy)
            enabled: field.selectedText !== ""
            onTriggered: field.copy()
        }
        Controls.MenuItem {
            objectName: "edit_menu_entry"
            text: field.launcher.text(TextId.Paste)
            enabled: field.canPaste
            onTriggered: field.paste()
        }
        Controls.MenuSeparator {}
        Controls.MenuItem {
            objectName: "edit_menu_entry"
            text: field.launcher.text(TextId.SelectAll)
            enabled: field.length > 0
            onTriggered: field.selectAll()
        }
    }

    Controls.ToolButton {
        id: clear_button
        objectName: "clear_button"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: height
        height: Math.min(parent.height - 4, 28)
        visible: field.length > 0
        text: "\u00d7"
        focusPolicy: Qt.NoFocus
        Accessible.name: "Clear"
        onClicked: field.remove(0, field.length)
    }
}
