import QtQuick

// A short notice beside the control it is about, for a click that cannot do
// what it seems to: it says why. It stays until the next action hides it.
// A screen reader hears it as an alert.
//
// Theme: read from the scene's root item (the id mainIten), or rootItem.
Rectangle {
    id: bubble

    property Item rootItem: typeof mainIten !== "undefined" ? mainIten : null
    property alias text: label.text

    width: Math.min(label.implicitWidth, 280) + 16
    height: label.height + 12
    visible: false
    z: 90
    radius: 2
    color: rootItem.colorGray0
    border.color: rootItem.colorOrange

    Accessible.role: Accessible.AlertMessage
    Accessible.name: text

    // Shows `message` below `item` (or above it near the bottom edge), kept
    // inside the bubble's parent.
    function showBeside(item, message) {
        text = message
        const below = item.mapToItem(parent, 0, item.height + 4)
        const above = item.mapToItem(parent, 0, -height - 4)
        x = Math.max(0, Math.min(parent.width - width, below.x))
        y = below.y + height <= parent.height ? below.y : Math.max(0, above.y)
        visible = true
    }
    function hide() {
        visible = false
    }

    Text {
        id: label
        objectName: "noticeText"
        x: 8
        y: 6
        width: Math.min(implicitWidth, 280)
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        font.family: bubble.rootItem.fontFamily
        font.pixelSize: bubble.rootItem.fontNormalSize
        color: bubble.rootItem.fontColor
    }
}
