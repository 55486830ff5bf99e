import QtQuick
import "../basic"

// The macro editor's insert-key box over a dimming layer: shows the name of
// the last key typed and closes with OK. It keeps that name between openings.
// A screen reader reads it as a dialog with the key's name and an OK button.
//
// Theme: read from the scene's root item (the id mainIten), or rootItem.
Rectangle {
    id: layer

    property Item rootItem: typeof mainIten !== "undefined" ? mainIten : null
    property string title: ""
    property string okText: ""
    property string keyName: ""

    signal accepted()
    signal cancelled()

    // Escape leaves the box without inserting, where keys are not being
    // captured (captured, Escape is a key to insert like any other).
    readonly property bool escapeCloses: true
    function close() {
        cancelled()
    }

    anchors.fill: parent
    visible: false
    z: 20
    color: "#90000000"

    // Swallows the pointer so nothing under the layer reacts.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
    }

    Rectangle {
        objectName: "insertKeyBox"
        width: 240
        height: 80
        anchors.centerIn: parent
        color: layer.rootItem.colorGray0
        border.color: layer.rootItem.colorGray1

        Accessible.role: Accessible.Dialog
        Accessible.name: layer.title

        Caption {
            x: 12
            y: 8
            rootItem: layer.rootItem
            text: layer.title
        }

        Rectangle {
            objectName: "keyField"
            x: 12
            y: 36
            width: 140
            height: 28
            color: layer.rootItem.colorBlack
            border.color: layer.rootItem.colorGray1
            Accessible.role: Accessible.StaticText
            Accessible.name: layer.keyName
            Text {
                objectName: "keyFieldText"
                anchors.centerIn: parent
                width: parent.width - 8
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                text: layer.keyName
                textFormat: Text.PlainText
                font.family: layer.rootItem.fontFamily
                font.pixelSize: layer.rootItem.fontMiddleSize
                color: layer.rootItem.fontColor
            }
        }

        FlatButton {
            objectName: "insertKeyOk"
            rootItem: layer.rootItem
            x: 164
            y: 36
            width: 64
            height: 28
            text: layer.okText
            onClicked: layer.accepted()
        }
    }
}
