import QtQuick

// One of the lighting page's R, G, B fields: its letter and a numeric cell
// 0 ... 255. edited() follows the end of an input.
Row {
    id: field

    property Item rootItem: typeof mainIten !== "undefined" ? mainIten : null
    property string label
    property alias textValue: cell.textValue

    signal edited()

    function closeFocus() {
        cell.closeFocus()
    }

    spacing: 5

    Text {
        textFormat: Text.PlainText
        anchors.verticalCenter: parent.verticalCenter
        text: field.label
        font.family: field.rootItem.fontFamily
        font.pixelSize: field.rootItem.fontNormalSize
        color: field.rootItem.fontColor
    }

    Rectangle {
        width: 48
        height: 20
        color: field.rootItem.colorGray0
        border.color: field.rootItem.colorGray1
        RectInput {
            id: cell
            objectName: "input"
            accessibleName: field.label
            anchors.fill: parent
            rootItem: field.rootItem
            textValue: "255"
            onEndInputSignal: field.edited()
        }
    }
}
