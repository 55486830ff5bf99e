import QtQuick

// The macro editor's insert-key box over a dimming layer: shows the name of
// the last key typed and closes with OK. It keeps that name between openings.
//
// Theme: read from the scene's root item (the id mainIten), or rootItem.
Rectangle {
    id: layer

    property Item rootItem: typeof mainIten !== "undefined" ? mainIten : null
    property string title: ""
    property string okText: ""
    property string keyName: ""

    signal accepted()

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

        Text {
            x: 12
            y: 8
            text: layer.title
            textFormat: Text.PlainText
            font.family: layer.rootItem.fontFamily
            font.pixelSize: layer.rootItem.fontNormalSize
            font.bold: true
            color: layer.rootItem.fontColor
        }

        Rectangle {
            objectName: "keyField"
            x: 12
            y: 36
            width: 140
            height: 28
            color: layer.rootItem.colorBlack
            border.color: layer.rootItem.colorGray1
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

        Rectangle {
            objectName: "insertKeyOk"
            x: 164
            y: 36
            width: 64
            height: 28
            color: okArea.containsMouse ? layer.rootItem.colorOrange : layer.rootItem.colorBlue
            Text {
                anchors.centerIn: parent
                text: layer.okText
                textFormat: Text.PlainText
                font.family: layer.rootItem.fontFamily
                font.pixelSize: layer.rootItem.fontNormalSize
                color: layer.rootItem.fontColor
            }
            MouseArea {
                id: okArea
                anchors.fill: parent
                hoverEnabled: true
                onClicked: layer.accepted()
            }
        }
    }
}
