import QtQuick

// A flat button with a centred caption: orange under the pointer, a ring
// while it has the keyboard focus. A click, Enter or Space presses it; a
// screen reader sees a button named by its caption (or accessibleName).
//
// Theme: read from the scene's root item (the id mainIten), or rootItem.
Rectangle {
    id: button

    property Item rootItem: typeof mainIten !== "undefined" ? mainIten : null
    property string text
    property string accessibleName: text
    property color restColor: rootItem.colorBlue
    property color hoverColor: rootItem.colorOrange
    property color restBorder: "transparent"
    property bool bold: false
    property int fontSize: rootItem.fontNormalSize
    // A mouse area in a disabled item still sees the pointer over it: what
    // cannot be pressed does not light up as if it could.
    readonly property bool hovered: area.containsMouse && enabled

    signal clicked()

    width: 64
    height: 24
    color: hovered ? hoverColor : restColor
    border.color: hovered ? hoverColor : restBorder
    // Tab stops here (focuschain.js).
    property bool tabStop: true

    Accessible.role: Accessible.Button
    Accessible.name: accessibleName
    Accessible.focusable: true
    Accessible.onPressAction: button.clicked()
    Keys.onReturnPressed: button.clicked()
    Keys.onEnterPressed: button.clicked()
    Keys.onSpacePressed: button.clicked()

    Text {
        anchors.centerIn: parent
        width: Math.min(implicitWidth, parent.width - 4)
        elide: Text.ElideRight
        text: button.text
        textFormat: Text.PlainText
        font.family: button.rootItem.fontFamily
        font.pixelSize: button.fontSize
        font.bold: button.bold
        color: button.rootItem.fontColor
    }

    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        onClicked: button.clicked()
    }

    FocusRing {}
}
