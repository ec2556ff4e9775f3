import QtQuick
import QtQuick.Layouts
import Launcher

// Status line, progress bar and buttons. Its height follows the wrapped status text, so the
// panel grows upwards from the window's bottom edge.
Rectangle {
    id: panel

    required property LauncherWindow launcher

    objectName: "bottom_panel"
    color: Theme.panel_color
    implicitHeight: column.implicitHeight + 15 + 20

    Rectangle {
        objectName: "gold_line"
        width: parent.width
        height: 1
        color: Theme.gold_border
    }

    ColumnLayout {
        id: column
        x: 28
        y: 15
        width: panel.width - 56
        spacing: 9

        RowLayout {
            objectName: "status_row"
            Layout.fillWidth: true
            spacing: 12

            BodyText {
                objectName: "status_line"
                Layout.fillWidth: true
                Layout.alignment: QtEnums.align_top
                text: panel.launcher.status_text
                wrapMode: Text.WordWrap
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Loader {
                objectName: "StatusDetail"
                Layout.fillHeight: true
                active: panel.launcher.detail_text !== ""
                visible: active
                sourceComponent: Component {
                    BodyText {
                        text: panel.launcher.detail_text
                        horizontalAlignment: Text.AlignRight
                        verticalAlignment: Text.AlignTop
                    }
                }
            }
        }

        ProgressBar {
            objectName: "progress_bar"
            Layout.fillWidth: true
            Layout.preferredHeight: 14
            progress: panel.launcher.progress
            indeterminate: panel.launcher.indeterminate
            fill_start: Theme.accent
            fill_end: Theme.accent_dark
        }

        RowLayout {
            objectName: "button_row"
            Layout.fillWidth: true
            Layout.topMargin: 9
            spacing: 12

            Item {
                Layout.fillWidth: true
            }
            Loader {
                objectName: "UpdateActionButton"
                Layout.preferredHeight: 42
                active: panel.launcher.status === LauncherWindow.UiStatus.Downloading
                        || panel.launcher.status === LauncherWindow.UiStatus.Paused
                        || panel.launcher.status === LauncherWindow.UiStatus.Failed
                visible: active
                sourceComponent: Component {
                    SecondaryButton {
                        text: panel.launcher.action_label
                        onClicked: panel.launcher.on_action_button_clicked()
                    }
                }
            }
            PrimaryButton {
                objectName: "play_button"
                Layout.preferredWidth: 150
                Layout.preferredHeight: 42
                text: panel.launcher.text(TextId.Play)
                enabled: panel.launcher.can_play
                onClicked: panel.launcher.play()
            }
        }
    }
}
