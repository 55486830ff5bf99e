import QtQuick
import "../basic"

// The macro editor's list of macro names: a click selects a row, a right
// click also asks for the name menu, a double click edits the name in place.
// Enter or the editor's listViewFocus ends the edit and reports the new text.
// By keyboard the list is one stop: Up and Down select, F2 edits the name,
// the Menu key (or Shift+F10) asks for the name menu; Escape ends an edit
// without a change.
Rectangle {
    id: list

    property Item rootItem: typeof mainIten !== "undefined" ? mainIten : null
    property Item editor
    property alias model: view.model
    property alias currentIndex: view.currentIndex
    property alias count: view.count
    property int editingIndex: -1

    signal rowClicked(int index)
    // byKey: asked from the keyboard, so the menu takes the keys.
    signal rowMenu(int index, real atX, real atY, bool byKey)
    property string accessibleName: ""

    property bool tabStop: true
    Accessible.role: Accessible.List
    Accessible.name: accessibleName
    Accessible.focusable: true
    Keys.onUpPressed: moveKey(-1)
    Keys.onDownPressed: moveKey(1)
    Keys.onPressed: (event) => {
        if (event.key === Qt.Key_F2 && view.currentIndex >= 0) {
            event.accepted = true
            editRow(view.currentItem)
        } else if (event.key === Qt.Key_Menu || (event.key === Qt.Key_F10 && (event.modifiers & Qt.ShiftModifier))) {
            event.accepted = true
            if (view.currentIndex >= 0)
                rowMenu(view.currentIndex, 16, view.currentItem.y - view.contentY + view.currentItem.height, true)
        }
    }

    function moveKey(step) {
        if (count === 0)
            return
        const next = Math.max(0, Math.min(count - 1, view.currentIndex < 0 ? 0 : view.currentIndex + step))
        if (next !== view.currentIndex)
            rowClicked(next)
        view.positionViewAtIndex(next, ListView.Contain)
    }

    function editRow(row) {
        startEdit(row.index)
        row.editField.text = row.textValue
        row.editField.forceActiveFocus()
        row.editField.selectAll()
    }
    signal renamed(int index, string newName)

    width: 168
    height: 328
    color: rootItem.colorBlack
    border.color: rootItem.colorGray1

    FocusRing {}

    function positionViewAtEnd() {
        view.positionViewAtEnd()
    }

    function startEdit(index) {
        editingIndex = index
    }

    // Reports the edited text, if an edit is open, and closes it.
    function commitEdit(text) {
        const index = editingIndex
        if (index < 0)
            return
        editingIndex = -1
        if (text !== undefined)
            renamed(index, text)
    }

    // An edit ended by a key: the keys go back to the list.
    function endKeyEdit(text) {
        commitEdit(text)
        list.forceActiveFocus()
    }

    Connections {
        target: list.editor
        function onListViewFocus() {
            const field = view.currentItem ? view.currentItem.editField : null
            list.commitEdit(field && list.editingIndex === view.currentIndex ? field.text : undefined)
        }
    }

    ListView {
        id: view
        anchors.fill: parent
        anchors.margins: 1
        clip: true
        currentIndex: -1
        // Rows are made when they come into view, never ahead in the
        // background: a list refilled meanwhile would cancel them noisily.
        cacheBuffer: 0
        boundsBehavior: Flickable.StopAtBounds
        delegate: Rectangle {
            id: row
            required property int index
            required property string textValue
            property alias editField: field
            objectName: "macroRow" + index
            width: view.width
            height: list.editor ? list.editor.rowHeight : 27
            Accessible.role: Accessible.ListItem
            Accessible.name: textValue
            color: ListView.isCurrentItem ? list.rootItem.colorOrange
                                          : rowArea.containsMouse ? list.rootItem.colorGray1 : "transparent"

            Text {
                x: 8
                width: parent.width - 16
                anchors.verticalCenter: parent.verticalCenter
                visible: list.editingIndex !== row.index
                text: row.textValue
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.family: list.rootItem.fontFamily
                font.pixelSize: list.rootItem.fontNormalSize
                color: list.rootItem.fontColor
            }

            MouseArea {
                id: rowArea
                anchors.fill: parent
                hoverEnabled: true
                acceptedButtons: Qt.LeftButton | Qt.RightButton
                onClicked: (mouse) => {
                    list.rowClicked(row.index)
                    if (mouse.button === Qt.RightButton) {
                        const at = mapToItem(list, mouse.x, mouse.y)
                        list.rowMenu(row.index, at.x, at.y, false)
                    }
                }
                onDoubleClicked: (mouse) => {
                    if (mouse.button !== Qt.LeftButton)
                        return
                    list.editRow(row)
                }
            }

            TextInput {
                id: field
                objectName: "nameField"
                x: 8
                width: parent.width - 16
                anchors.verticalCenter: parent.verticalCenter
                visible: list.editingIndex === row.index
                clip: true
                maximumLength: 100
                font.family: list.rootItem.fontFamily
                font.pixelSize: list.rootItem.fontNormalSize
                color: list.rootItem.fontColor
                selectionColor: list.rootItem.colorBlue
                selectedTextColor: list.rootItem.fontColor
                Keys.onReturnPressed: list.endKeyEdit(text)
                Keys.onEnterPressed: list.endKeyEdit(text)
                Keys.onEscapePressed: list.endKeyEdit(undefined)
            }
        }
    }
}
