import QtQuick

// Context menu of the macro editor: one row per text, opened at a point of
// its parent; a click on a row closes the menu and reports the row.
//
// Theme: read from the scene's root item (the id mainIten), or rootItem.
Rectangle {
    id: menu

    property Item rootItem: typeof mainIten !== "undefined" ? mainIten : null
    property var texts: []
    readonly property int rowHeight: 24

    signal picked(int index)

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

    function close() {
        visible = false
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
                color: rowArea.containsMouse ? menu.rootItem.colorOrange : "transparent"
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
                    onClicked: {
                        menu.close()
                        menu.picked(parent.index)
                    }
                }
            }
        }
    }
}
