import QtQuick
import Launcher

// One row of the licences list: a heading in the accent colour or a paragraph in muted text,
// with 10 below it before the next row.
Item {
    id: line

    // The list's row: `text` (a paragraph's lines joined with line feeds) and `heading`.
    property var row: ({ text: "", heading: false })

    objectName: "license_line"
    implicitHeight: label.implicitHeight + 10

    Text {
        id: label
        width: line.width - 12
        height: line.height - 10
        text: line.row.text
        textFormat: Text.PlainText
        // A run with no break point, such as a rule of "=" signs, breaks where the width ends.
        wrapMode: Text.WrapAtWordBoundaryOrAnywhere
        font.family: Theme.body_font
        font.pixelSize: line.row.heading ? 14 : 12
        font.weight: line.row.heading ? Font.Bold : Font.Normal
        color: line.row.heading ? Theme.accent : Theme.muted_text
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
