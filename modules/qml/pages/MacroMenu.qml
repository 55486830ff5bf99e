import QtQuick

// Context menu of the macro editor: one row per text, opened at a point of
// its parent; a click on a row closes the menu and reports the row. Opened
// from the keyboard it takes the keys: Up and Down move, Enter or Space
// picks, Escape closes (basic/topmost.js); the focus then goes back.
//
// Theme: read from the scene's root item (the id mainIten), or rootItem.
Rectangle {
    id: menu

    property Item rootItem: typeof mainIten !== "undefined" ? mainIten : null
    property var texts: []
    readonly property int rowHeight: 24

    signal picked(int index)

    // The row the arrow keys point at; -1 while the pointer works the menu.
    property int keyRow: -1
    property Item focusBefore: null

    Accessible.role: Accessible.PopupMenu
    Keys.onUpPressed: keyRow = Math.max(0, keyRow - 1)
    Keys.onDownPressed: keyRow = Math.min(texts.length - 1, keyRow + 1)
    Keys.onReturnPressed: pickRow(keyRow)
    Keys.onEnterPressed: pickRow(keyRow)
    Keys.onSpacePressed: pickRow(keyRow)

    width: 150
    height: texts.length * rowHeight + 6
    visible: false
    z: 10
    color: rootItem.colorGray0
    border.color: rootItem.colorGray1

    // Opens with its corner at (x, y) of the parent, kept inside the parent.
    function openAt(atX, atY) {
        x = Math.max(0, Math.min(parent.width - width, atX))
        y = Math.max(0, Math.min(parent.height - height, atY))
        visible = true
    }

    // Opens as openAt does, with the keys on its first row.
    function openByKey(atX, atY) {
        openAt(atX, atY)
        focusBefore = menu.Window.activeFocusItem
        keyRow = 0
        forceActiveFocus()
    }

    function close() {
        visible = false
        keyRow = -1
        const back = focusBefore
        focusBefore = null
        if (back && back.visible)
            back.forceActiveFocus()
    }

    function pickRow(index) {
        if (index < 0 || index >= texts.length)
            return
        close()
        picked(index)
    }

    // Escape closes it as it closes a dropped list: before the page under it.
    readonly property bool isDrop: visible
    function closeMenu() {
        close()
    }

    Column {
        x: 3
        y: 3
        Repeater {
            model: menu.texts
            delegate: Rectangle {
                required property int index
                required property var modelData
                objectName: "menuRow" + index
                width: menu.width - 6
                height: menu.rowHeight
                color: rowArea.containsMouse || index === menu.keyRow ? menu.rootItem.colorOrange : "transparent"
                Accessible.role: Accessible.MenuItem
                Accessible.name: String(modelData)
                Text {
                    x: 8
                    anchors.verticalCenter: parent.verticalCenter
                    text: String(parent.modelData)
                    textFormat: Text.PlainText
                    font.family: menu.rootItem.fontFamily
                    font.pixelSize: menu.rootItem.fontNormalSize
                    color: menu.rootItem.fontColor
                }
                MouseArea {
                    id: rowArea
                    anchors.fill: parent
                    hoverEnabled: true
                    onClicked: menu.pickRow(parent.index)
                }
            }
        }
    }
}
