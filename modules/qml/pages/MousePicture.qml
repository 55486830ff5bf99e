import QtQuick

// The picture of the mouse in the middle of the main screen (id mouseMain).
// selectKey highlights one button; the button tags come with the button
// assignment page.
Item {
    id: picture

    property Item rootItem: typeof mainIten !== "undefined" ? mainIten : null
    property int keyCount: 8
    property int selectKey: -1

    signal btnClick()

    width: 1024
    height: 640

    Image {
        x: 390
        y: 113
        source: picture.rootItem.sourceMouseFront
    }

    Repeater {
        model: Math.min(8, picture.keyCount)
        delegate: Image {
            required property int index
            visible: picture.selectKey === index
            source: picture.rootItem["sourceMouse" + index + "S"]
        }
    }
}
