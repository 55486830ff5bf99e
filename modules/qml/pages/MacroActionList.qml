import QtQuick
import "../basic"

// The macro editor's list of actions: per row its number, an icon by type
// and the key, button or delay. A click selects a row, a right click also
// asks for the action menu (on empty space too, to add at the end); a double
// click on a delay edits its milliseconds in place. By keyboard the list is
// one stop: Up and Down select, F2 or Enter edits a delay, the Menu key (or
// Shift+F10) asks for the action menu; Escape ends an edit without a change.
Rectangle {
    id: list

    property Item rootItem: typeof mainIten !== "undefined" ? mainIten : null
    property Item editor
    property alias model: view.model
    property alias currentIndex: view.currentIndex
    property alias count: view.count
    property int editingIndex: -1

    // byKey: asked from the keyboard, so the menu takes the keys.
    signal rowMenu(real atX, real atY, bool byKey)
    property string accessibleName: ""

    property bool tabStop: true
    Accessible.role: Accessible.List
    Accessible.name: accessibleName
    Accessible.focusable: true
    Keys.onUpPressed: moveKey(-1)
    Keys.onDownPressed: moveKey(1)
    Keys.onReturnPressed: editKey()
    Keys.onEnterPressed: editKey()
    Keys.onPressed: (event) => {
        if (event.key === Qt.Key_F2) {
            event.accepted = true
            editKey()
        } else if (event.key === Qt.Key_Menu || (event.key === Qt.Key_F10 && (event.modifiers & Qt.ShiftModifier))) {
            event.accepted = true
            // Without a selected row the menu adds at the end.
            const row = view.currentItem
            rowMenu(16, row ? row.y - view.contentY + row.height : 8, true)
        }
    }

    function moveKey(step) {
        if (count === 0)
            return
        editor.macroEditorFocus()
        view.currentIndex = Math.max(0, Math.min(count - 1, view.currentIndex < 0 ? 0 : view.currentIndex + step))
        view.positionViewAtIndex(view.currentIndex, ListView.Contain)
    }

    function editKey() {
        const row = view.currentItem
        if (row && row.type === 0)
            editRow(row)
    }

    function editRow(row) {
        editingIndex = row.index
        row.editField.text = row.info
        row.editField.forceActiveFocus()
        row.editField.selectAll()
    }

    // An edit ended by a key: the keys go back to the list.
    function endKeyEdit(text) {
        commitEdit(text)
        list.forceActiveFocus()
    }
    signal delayEdited()

    width: 424
    height: 328
    color: rootItem.colorBlack
    border.color: rootItem.colorGray1

    FocusRing {}

    function positionViewAtEnd() {
        view.positionViewAtEnd()
    }

    function icon(type) {
        return [rootItem.sourcemacroKeyDelay, rootItem.sourcemacroKeyPress, rootItem.sourcemacroKeyRelease,
                rootItem.sourcemacroMousePress, rootItem.sourcemacroMouseRelease][type] || ""
    }

    // A whole number of 0 ... 65535 replaces the delay; anything else keeps it.
    function commitEdit(text) {
        const index = editingIndex
        if (index < 0)
            return
        editingIndex = -1
        if (text === undefined || !/^[0-9]{1,5}$/.test(text) || Number(text) > 65535)
            return
        view.model.setProperty(index, "info", String(Number(text)))
        delayEdited()
    }

    Connections {
        target: list.editor
        function onListViewFocus() {
            const field = view.currentItem ? view.currentItem.editField : null
            list.commitEdit(field && list.editingIndex === view.currentIndex ? field.text : undefined)
        }
    }

    // Right clicks on the empty part of the list.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.RightButton
        onClicked: (mouse) => {
            view.currentIndex = -1
            list.rowMenu(mouse.x, mouse.y, false)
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
            required property int type
            required property string info
            property alias editField: field
            objectName: "actionRow" + index
            width: view.width
            height: list.editor ? list.editor.rowHeight : 27
            Accessible.role: Accessible.ListItem
            Accessible.name: row.index + " " + actionText.text
            color: ListView.isCurrentItem ? list.rootItem.colorOrange
                                          : rowArea.containsMouse ? list.rootItem.colorGray1 : "transparent"

            Text {
                x: 8
                width: 36
                anchors.verticalCenter: parent.verticalCenter
                text: row.index
                textFormat: Text.PlainText
                font.family: list.rootItem.fontFamily
                font.pixelSize: list.rootItem.fontNormalSize
                color: list.rootItem.colorGray3
            }
            Image {
                x: 48
                anchors.verticalCenter: parent.verticalCenter
                source: list.icon(row.type)
            }
            Text {
                id: actionText
                objectName: "actionText"
                x: 76
                width: parent.width - 84
                anchors.verticalCenter: parent.verticalCenter
                visible: list.editingIndex !== row.index
                text: row.type === 0 ? row.info + " ms" : row.info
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
                onPressed: (mouse) => {
                    if (list.editingIndex !== row.index)
                        list.editor.macroEditorFocus()
                    view.currentIndex = row.index
                }
                onClicked: (mouse) => {
                    if (mouse.button === Qt.RightButton) {
                        const at = mapToItem(list, mouse.x, mouse.y)
                        list.rowMenu(at.x, at.y, false)
                    }
                }
                onDoubleClicked: (mouse) => {
                    if (mouse.button !== Qt.LeftButton || row.type !== 0)
                        return
                    list.editRow(row)
                }
            }

            TextInput {
                id: field
                objectName: "delayField"
                x: 76
                width: 100
                anchors.verticalCenter: parent.verticalCenter
                visible: list.editingIndex === row.index
                maximumLength: 5
                validator: RegularExpressionValidator { regularExpression: /[0-9]*/ }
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

    // What the editor has to say about the macro, over the foot of the list.
    Rectangle {
        objectName: "noticeBar"
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 1
        height: 26
        visible: list.editor && list.editor.notice !== ""
        color: list.rootItem.colorGray0
        Text {
            objectName: "noticeText"
            x: 8
            width: parent.width - 16
            anchors.verticalCenter: parent.verticalCenter
            text: list.editor ? list.editor.notice : ""
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.family: list.rootItem.fontFamily
            font.pixelSize: list.rootItem.fontNormalSize
            color: list.rootItem.colorOrange
        }
    }
}
