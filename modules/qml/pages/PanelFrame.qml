import QtQuick
import "../basic"

// A panel of the main screen: a dark box with a bold caption. The pages that
// fill the panels put their content below the caption.
//
// Theme: read from the scene's root item (the id mainIten, seen through the
// context the panel is created in), or from rootItem when given.
Rectangle {
    id: panel

    property Item rootItem: typeof mainIten !== "undefined" ? mainIten : null
    property string caption: ""
    default property alias content: body.data

    width: 232
    color: rootItem.colorBlack

    Caption {
        x: 8
        y: 12
        rootItem: panel.rootItem
        text: panel.caption
        font.pixelSize: panel.rootItem.fontMiddleSize
    }

    Item {
        id: body
        x: 8
        y: 40
        width: parent.width - 16
        height: parent.height - 48
    }
}
