import QtQuick

// "LOADING ......" that pulses while the scene is busy; during a long
// transfer the line says what goes out, with a bar of the share sent.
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
    // "Sending 3 of 12: key matrix", or empty for the plain busy line.
    property string progressText: ""
    // Share of the transfer sent, 0 … 1, or negative without one.
    property real progress: -1

    function setBusy(_isBusy) {
        isBusy = _isBusy
        if (!_isBusy) {
            progressText = ""
            progress = -1
        }
    }

    visible: isBusy
    width: Math.max(label.implicitWidth, progress >= 0 ? 200 : 0)
    height: label.implicitHeight + (progress >= 0 ? bar.anchors.topMargin + bar.height : 0)

    // The progress line stands over the mouse picture: a panel keeps it legible.
    Rectangle {
        objectName: "progressPanel"
        visible: control.progress >= 0
        anchors.fill: parent
        anchors.margins: -12
        radius: 4
        color: control.rootItem.colorBlack
        border.color: control.rootItem.colorGray1
    }

    Text {
        id: label
        objectName: "label"
        anchors.horizontalCenter: parent.horizontalCenter
        text: control.progressText !== "" ? control.progressText : "LOADING ......"
        textFormat: Text.PlainText
        font.family: control.rootItem.fontFamily
        font.pixelSize: control.rootItem.fontNormalSize
        color: control.rootItem.fontColor

        SequentialAnimation on opacity {
            objectName: "pulse"
            // The progress line holds still; the plain busy line pulses.
            running: control.visible && control.progress < 0
            onStopped: label.opacity = 1
            loops: Animation.Infinite
            NumberAnimation { from: 1.0; to: 0.2; duration: 400 }
            NumberAnimation { from: 0.2; to: 1.0; duration: 400 }
        }
    }

    Rectangle {
        id: bar
        objectName: "progressBar"
        visible: control.progress >= 0
        anchors.top: label.bottom
        anchors.topMargin: 6
        width: control.width
        height: 4
        color: control.rootItem.colorGray1
        Rectangle {
            width: parent.width * Math.max(0, Math.min(1, control.progress))
            height: parent.height
            color: control.rootItem.colorOrange
        }
    }
}
