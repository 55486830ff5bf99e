import QtQuick

// The macro editor's list of actions: per row its number, an icon by type
// and the key, button or delay. A click selects a row, a right click also
// asks for the action menu (on empty space too, to add at the end); a double
// click on a delay edits its milliseconds in place.
Rectangle {
    id: list

    property Item rootItem: typeof mainIten !== "undefined" ? mainIten : null
    property Item editor
    property alias model: view.model
    property alias currentIndex: view.currentIndex
    property alias count: view.count
    property int editingIndex: -1

    signal rowMenu(real atX, real atY)
    signal delayEdited()

    width: 424
    height: 328
    color: rootItem.colorBlack
    border.color: rootItem.colorGray1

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
            list.rowMenu(mouse.x, mouse.y)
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
                        list.rowMenu(at.x, at.y)
                    }
                }
                onDoubleClicked: (mouse) => {
                    if (mouse.button !== Qt.LeftButton || row.type !== 0)
                        return
                    list.editingIndex = row.index
                    field.text = row.info
                    field.forceActiveFocus()
                    field.selectAll()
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
                Keys.onReturnPressed: list.commitEdit(text)
                Keys.onEnterPressed: list.commitEdit(text)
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
