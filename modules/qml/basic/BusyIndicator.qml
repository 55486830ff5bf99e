import QtQuick

// "LOADING ......" that pulses while the scene is busy.
//
// Theme: fonts, colours and image addresses are read from the scene's root
// item. By default that is the item with the id mainIten, which the control
// sees through the context it is created in (the ids of the documents that
// create a control stay visible to it, also in compiled QML). A user may hand
// in another root through rootItem.
Item {
    id: control

    property Item rootItem: typeof mainIten !== "undefined" ? mainIten : null

    property bool isBusy: false

    function setBusy(_isBusy) {
        isBusy = _isBusy
    }

    visible: isBusy
    width: label.implicitWidth
    height: label.implicitHeight

    Text {
        id: label
        objectName: "label"
        text: "LOADING ......"
        textFormat: Text.PlainText
        font.family: control.rootItem.fontFamily
        font.pixelSize: control.rootItem.fontNormalSize
        color: control.rootItem.fontColor

        SequentialAnimation on opacity {
            objectName: "pulse"
            running: control.visible
            loops: Animation.Infinite
            NumberAnimation { from: 1.0; to: 0.2; duration: 400 }
            NumberAnimation { from: 0.2; to: 1.0; duration: 400 }
        }
    }
}
