import QtQuick

// The window's background: background picture, title bar over it and the
// title logo.
//
// Theme: fonts, colours and image addresses are read from the scene's root
// item. By default that is the item with the id mainIten, which the control
// sees through the context it is created in (the ids of the documents that
// create a control stay visible to it, also in compiled QML). A user may hand
// in another root through rootItem.
Item {
    id: control

    property Item rootItem: typeof mainIten !== "undefined" ? mainIten : null

    width: 1024
    height: 640

    Image {
        objectName: "background"
        source: control.rootItem.sourceBackground
    }

    Image {
        objectName: "titleBar"
        source: control.rootItem.sourceTitleBar
    }

    Image {
        objectName: "titleLogo"
        x: 56
        source: control.rootItem.sourceTitleLogo
    }
}
