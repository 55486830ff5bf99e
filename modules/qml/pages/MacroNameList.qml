import QtQuick

// The macro editor's list of macro names: a click selects a row, a right
// click also asks for the name menu, a double click edits the name in place.
// Enter or the editor's listViewFocus ends the edit and reports the new text.
Rectangle {
    id: list

    property Item rootItem: typeof mainIten !== "undefined" ? mainIten : null
    property Item editor
    property alias model: view.model
    property alias currentIndex: view.currentIndex
    property alias count: view.count
    property int editingIndex: -1

    signal rowClicked(int index)
    signal rowMenu(int index, real atX, real atY)
    signal renamed(int index, string newName)

    width: 168
    height: 328
    color: rootItem.colorBlack
    border.color: rootItem.colorGray1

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
                        list.rowMenu(row.index, at.x, at.y)
                    }
                }
                onDoubleClicked: (mouse) => {
                    if (mouse.button !== Qt.LeftButton)
                        return
                    list.startEdit(row.index)
                    field.text = row.textValue
                    field.forceActiveFocus()
                    field.selectAll()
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
                Keys.onReturnPressed: list.commitEdit(text)
                Keys.onEnterPressed: list.commitEdit(text)
            }
        }
    }
}
