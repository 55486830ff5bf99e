import QtQuick
import "../basic"

// Check box: the text, then the box to its right. A click reports the old
// state by btnClick(index) and then toggles isSelect.
//
// Theme: fonts, colours and image addresses are read from the scene's root
// item. By default that is the item with the id mainIten, which the control
// sees through the context it is created in (the ids of the documents that
// create a control stay visible to it, also in compiled QML). A user may hand
// in another root through rootItem.
Item {
    id: control

    property Item rootItem: typeof mainIten !== "undefined" ? mainIten : null

    property string textValue: "Text"
    property bool isSelect: false
    property int index: -1
    property int gapValue: 8
    property color bgColor: "transparent"
    property color borderColor: rootItem.colorGray2

    signal btnClick(int index)

    // Tab stops here; Space or Enter toggles it, as a click does.
    property bool tabStop: true
    function press() {
        btnClick(index)
        isSelect = !isSelect
    }
    Keys.onSpacePressed: press()
    Keys.onReturnPressed: press()
    Keys.onEnterPressed: press()
    Accessible.role: Accessible.CheckBox
    Accessible.name: textValue
    Accessible.checkable: true
    Accessible.checked: isSelect
    Accessible.onToggleAction: press()
    Accessible.onPressAction: press()

    width: label.implicitWidth + 12 + gapValue
    height: label.implicitHeight

    Text {
        id: label
        text: control.textValue
        textFormat: Text.PlainText
        font.family: control.rootItem.fontFamily
        font.pixelSize: control.rootItem.fontNormalSize
        color: control.rootItem.fontColor
    }

    Rectangle {
        id: box
        objectName: "box"
        x: label.implicitWidth + control.gapValue
        y: Math.round((label.implicitHeight - height) / 2) - 1
        width: 12
        height: 12
        radius: 2
        border.width: 1
        border.color: control.borderColor
        color: control.bgColor

        Image {
            objectName: "checkMark"
            x: 3
            y: -3
            visible: control.isSelect
            source: control.rootItem.sourceCheckBtn
        }
    }

    MouseArea {
        anchors.fill: parent
        anchors.margins: -6
        onClicked: control.press()
    }

    FocusRing {}
}
