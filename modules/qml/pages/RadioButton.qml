import QtQuick
import "../basic"

// Radio button: a round mark and its text. A click selects it (never
// clears it) and then reports btnClick(index); the page clears the other
// buttons of its group.
//
// Theme: fonts, colours and image addresses are read from the scene's root
// item. By default that is the item with the id mainIten, which the control
// sees through the context it is created in (the ids of the documents that
// create a control stay visible to it, also in compiled QML). A user may hand
// in another root through rootItem.
Item {
    id: control

    // The theme is read with ?. : when the program quits the root goes
    // before its controls, and they must not fail reading it meanwhile.
    property Item rootItem: typeof mainIten !== "undefined" ? mainIten : null

    property string textValue: "Text"
    property bool isSelect: false
    property int index: -1
    // Distance from the mark's left edge to the text.
    property int gapValue: 16

    signal btnClick(int index)

    // Tab stops here; Space or Enter selects it, as a click does.
    property bool tabStop: true
    function press() {
        isSelect = true
        btnClick(index)
    }
    Keys.onSpacePressed: press()
    Keys.onReturnPressed: press()
    Keys.onEnterPressed: press()
    Accessible.role: Accessible.RadioButton
    Accessible.name: textValue
    Accessible.checkable: true
    Accessible.checked: isSelect
    Accessible.onPressAction: press()

    width: 8 + label.implicitWidth + gapValue
    height: label.implicitHeight

    Rectangle {
        objectName: "mark"
        anchors.verticalCenter: parent.verticalCenter
        width: 10
        height: 10
        radius: 4
        color: control.rootItem?.colorGray3 ?? "transparent"

        Rectangle {
            objectName: "dot"
            anchors.centerIn: parent
            visible: control.isSelect
            width: 6
            height: 6
            radius: 2
            color: control.rootItem?.colorOrange ?? "transparent"
        }
    }

    Text {
        id: label
        x: control.gapValue
        anchors.verticalCenter: parent.verticalCenter
        text: control.textValue
        textFormat: Text.PlainText
        font.family: control.rootItem?.fontFamily ?? ""
        font.pixelSize: control.rootItem?.fontNormalSize ?? 12
        color: control.rootItem?.fontColor ?? "transparent"
    }

    MouseArea {
        anchors.fill: parent
        anchors.margins: -6
        onClicked: control.press()
    }

    FocusRing {}
}
