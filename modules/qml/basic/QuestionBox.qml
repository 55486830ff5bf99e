import QtQuick

// A question over a dimming layer that covers its parent (a dialog): the
// question, OK and Cancel. OK, or Enter, answers it with accepted(); Cancel,
// Escape or a click beside the box closes it without. While it shows, the
// keyboard focus stays on its buttons, OK first.
//
// Theme: read from the scene's root item (the id mainIten), or rootItem.
Rectangle {
    id: layer

    property Item rootItem: typeof mainIten !== "undefined" ? mainIten : null
    property string text: ""
    property string okText: "OK"
    property string cancelText: "Cancel"
    // What the question is about; open() takes it and accepted() hands it back.
    property var subject: null
    // Where the keyboard focus goes back to when the question closes.
    property Item focusBefore: null

    signal accepted(var subject)

    // Escape closes it and Enter confirms it where it is the topmost (topmost.js).
    readonly property bool escapeCloses: true

    anchors.fill: parent
    visible: false
    z: 30
    color: "#90000000"

    function open(question, about) {
        text = question
        subject = about
        focusBefore = layer.Window.activeFocusItem
        visible = true
        okButton.forceActiveFocus()
    }
    function close() {
        visible = false
        const back = focusBefore && focusBefore.visible ? focusBefore : rootItem
        focusBefore = null
        if (back)
            back.forceActiveFocus()
    }
    function confirm() {
        const about = subject
        close()
        accepted(about)
    }

    // Swallows the pointer so nothing under the layer reacts; a click beside
    // the box is a No.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        onClicked: layer.close()
    }

    Rectangle {
        id: box
        objectName: "questionBox"
        width: Math.min(layer.width - 32, 360)
        height: message.height + 76
        anchors.centerIn: parent
        color: layer.rootItem.colorGray0
        border.color: layer.rootItem.colorGray1
        // Clicks on the box itself are no answer.
        MouseArea { anchors.fill: parent }

        Accessible.role: Accessible.Dialog
        Accessible.name: layer.text

        Text {
            id: message
            objectName: "questionText"
            x: 16
            y: 16
            width: parent.width - 32
            text: layer.text
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.family: layer.rootItem.fontFamily
            font.pixelSize: layer.rootItem.fontNormalSize
            font.bold: true
            color: layer.rootItem.fontColor
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }

        Row {
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 12
            spacing: 8
            layoutDirection: Qt.RightToLeft
            FlatButton {
                id: okButton
                objectName: "questionOk"
                width: 88
                height: 25
                text: layer.okText
                onClicked: layer.confirm()
                KeyNavigation.tab: cancelButton
                KeyNavigation.backtab: cancelButton
            }
            FlatButton {
                id: cancelButton
                objectName: "questionCancel"
                width: 88
                height: 25
                text: layer.cancelText
                onClicked: layer.close()
                KeyNavigation.tab: okButton
                KeyNavigation.backtab: okButton
            }
        }
    }
}
