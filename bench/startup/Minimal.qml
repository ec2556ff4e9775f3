import QtQuick

// The reference window of the start-up benchmark: one rectangle, no text, no picture.
Window {
    width: 760
    height: 475
    Rectangle { anchors.fill: parent; color: "#05080d" }
}
