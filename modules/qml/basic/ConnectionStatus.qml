import QtQuick

// The line that says no mouse is connected; hidden while one is. It sits in
// the title bar, clear of the window's buttons, so it never blocks them.
//
// Theme: fonts and colours are read from the scene's root item (by default
// the item with the id mainIten; a user may hand in another root through
// rootItem).
Rectangle {
    id: control

    property Item rootItem: typeof mainIten !== "undefined" ? mainIten : null
    property bool connected: true
    property string text

    visible: !connected
    width: label.implicitWidth + 24
    height: 24
    radius: 3
    color: control.rootItem.colorOrange

    Text {
        id: label
        objectName: "connectionStatusText"
        anchors.centerIn: parent
        text: control.text
        textFormat: Text.PlainText
        font.family: control.rootItem.fontFamily
        font.pixelSize: control.rootItem.fontNormalSize
        font.bold: true
        color: control.rootItem.fontColor
    }
}
