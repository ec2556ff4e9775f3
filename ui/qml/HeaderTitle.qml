import QtQuick
import Launcher

// The brand line and the game subtitle, centred in the title bar below its top 22 pixels. Takes
// no pointer input, so a press on it reaches the drag area.
Item {
    width: Theme.window_width
    height: 150

    Column {
        y: 22 + (parent.height - 22 - height) / 2
        width: parent.width
        spacing: 2

        Text {
            objectName: "brand_line"
            width: parent.width
            text: Theme.brand_title
            font.family: Theme.title_font
            font.pixelSize: 38
            font.weight: Font.Bold
            font.letterSpacing: 6
            // Qt spaces after every letter, the last one too; the padding keeps the word centred.
            leftPadding: font.letterSpacing
            color: Theme.accent
            horizontalAlignment: Text.AlignHCenter
            style: Text.Outline
            styleColor: "#99000000"
        }
        BodyText {
            objectName: "subtitle_line"
            width: parent.width
            text: Theme.game_subtitle
            font.pixelSize: 13
            font.letterSpacing: 4
            leftPadding: font.letterSpacing
            color: Theme.muted_text
            horizontalAlignment: Text.AlignHCenter
        }
    }
}
