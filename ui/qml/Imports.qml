import QtQuick
import QtQuick.Layouts
import QtQuick.Shapes

// The modules the first frame uses, loaded before the window (LauncherWindow::set_up): their
// plugins need the UI thread while they load, so once they are in, the window's own QML can load
// on the loader thread alone while the UI thread loads the fonts. Never created.
QtObject {}
