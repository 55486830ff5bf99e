import QtQuick
import "../basic"

// Drop-down list: a head showing the current entry over a list that slides
// down out of it. The user's choice is reported by valueChange(index) once
// the list has closed; changing currentSelect from code reports nothing.
//
// Theme: fonts, colours and image addresses are read from the scene's root
// item. By default that is the item with the id mainIten, which the control
// sees through the context it is created in (the ids of the documents that
// create a control stay visible to it, also in compiled QML). A user may hand
// in another root through rootItem.
Item {
    id: control

    property Item rootItem: typeof mainIten !== "undefined" ? mainIten : null

    property bool isDrop: false
    // Number of entries, set by the user; the list does not count them.
    property int count: 0
    property ListModel mdItems: ListModel {}
    property int currentSelect: 2
    property string textValue: mdItems && currentSelect >= 0 && currentSelect < mdItems.count
        ? mdItems.get(currentSelect).textValue : ""
    property color borderColor: rootItem.colorGray1
    property color bgColor: rootItem.colorGray0
    property int horizontalOffset: 0

    signal dragSignal(bool isDrag)
    signal btnClick()
    signal valueChange(int index)

    readonly property int rowHeight: 24
    readonly property int visibleRows: 10
    // Long lists would get a negative duration; they open at once instead.
    readonly property int slideDuration: Math.max(0, 180 - 10 * count)

    // Row picked by the user, reported when the closing slide ends.
    property int pendingIndex: -1
    // The rows are made the first time the list opens: most lists of the
    // scene are never opened, and each row costs time at start-up.
    property bool rowsMade: false
    // The row the arrow keys point at while the list is open; -1: none.
    property int keyRow: -1
    // What a screen reader calls the list (its label), before its value.
    property string accessibleName: ""

    // Tab stops here. Space or Enter opens the list and picks the row the
    // arrows point at; closed, the arrows pick the previous or next entry.
    property bool tabStop: true
    Accessible.role: Accessible.ComboBox
    Accessible.name: accessibleName !== "" ? accessibleName + ": " + textValue : textValue
    Accessible.onPressAction: toggle()
    Keys.onSpacePressed: pressKey()
    Keys.onReturnPressed: pressKey()
    Keys.onEnterPressed: pressKey()
    // Escape closes it at once, also while it is still sliding open.
    Keys.onEscapePressed: (event) => {
        event.accepted = isDrop
        if (isDrop)
            startClosing()
    }
    Keys.onUpPressed: moveKey(-1)
    Keys.onDownPressed: moveKey(1)

    function pressKey() {
        if (!isDrop) {
            toggle()
            keyRow = currentSelect
        } else if (keyRow >= 0 && keyRow < count) {
            pick(keyRow)
        } else {
            startClosing()
        }
    }
    function moveKey(delta) {
        if (count <= 0)
            return
        if (isDrop) {
            keyRow = Math.max(0, Math.min(count - 1, (keyRow < 0 ? currentSelect : keyRow) + delta))
            rows.positionViewAtIndex(keyRow, ListView.Contain)
            return
        }
        const next = Math.max(0, Math.min(count - 1, currentSelect + delta))
        if (next === currentSelect)
            return
        currentSelect = next
        valueChange(next)
    }
    // The user's choice of row `index`: reported once the list has closed.
    function pick(index) {
        currentSelect = index
        pendingIndex = index
        startClosing()
    }

    height: 24

    function closeMenu() {
        if (content.y === 0)
            startClosing()
    }

    function startClosing() {
        openAnimation.stop()
        isDrop = false
        keyRow = -1
        closeAnimation.restart()
    }

    function toggle() {
        btnClick()
        if (openAnimation.running || closeAnimation.running)
            return
        if (!isDrop) {
            rowsMade = true
            isDrop = true
            openAnimation.from = -rowHeight * count
            openAnimation.restart()
        } else {
            startClosing()
        }
    }

    Rectangle {
        id: head
        objectName: "head"
        z: 1
        width: control.width
        height: 24
        color: control.bgColor
        border.color: control.borderColor

        Text {
            anchors.centerIn: parent
            anchors.horizontalCenterOffset: control.horizontalOffset
            text: control.textValue
            textFormat: Text.PlainText
            font.family: control.rootItem.fontFamily
            font.pixelSize: control.rootItem.fontNormalSize
            color: control.rootItem.fontColor
        }

        Image {
            objectName: "arrow"
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            source: control.isDrop ? control.rootItem.sourceDropBtnU : control.rootItem.sourceDropBtn
        }

        MouseArea {
            anchors.fill: parent
            onClicked: control.toggle()
        }

        FocusRing { target: head; shown: control.activeFocus }
    }

    Item {
        id: listArea
        objectName: "listArea"
        y: 24
        width: control.width
        height: control.rowHeight * Math.min(control.count, control.visibleRows)
        clip: true

        // The wheel scrolls a long list as the handle does.
        WheelHandler {
            enabled: control.isDrop && rows.contentHeight > rows.height
            onWheel: (event) => {
                const most = rows.contentHeight - rows.height
                rows.contentY = Math.max(0, Math.min(most, rows.contentY - event.angleDelta.y / 120 * control.rowHeight))
            }
        }

        // Everything that slides: the rows and the scroll handle.
        Item {
            id: content
            objectName: "content"
            width: parent.width
            height: parent.height
            y: -control.rowHeight * control.count

            ListView {
                id: rows
                objectName: "rows"
                width: parent.width
                height: parent.height
                interactive: false
                model: control.rowsMade ? control.mdItems : null

                delegate: Rectangle {
                    id: row
                    required property int index
                    required property string textValue

                    width: control.width
                    height: control.rowHeight
                    color: (control.keyRow >= 0 ? index === control.keyRow : index === control.currentSelect)
                        || rowArea.containsMouse ? control.rootItem.colorOrange : control.bgColor

                    Text {
                        anchors.centerIn: parent
                        anchors.horizontalCenterOffset: control.horizontalOffset
                        text: row.textValue
                        textFormat: Text.PlainText
                        font.family: control.rootItem.fontFamily
                        font.pixelSize: control.rootItem.fontNormalSize
                        color: control.rootItem.fontColor
                    }

                    // The right-most 15 pixels belong to the scroll handle.
                    MouseArea {
                        id: rowArea
                        width: parent.width - 15
                        height: parent.height
                        hoverEnabled: true
                        onClicked: control.pick(row.index)
                    }
                }
            }

            Rectangle {
                id: handle
                objectName: "scrollHandle"
                visible: control.count > control.visibleRows
                x: parent.width - width
                y: rows.visibleArea.yPosition * 240
                width: 12
                height: rows.visibleArea.heightRatio * 240
                color: "#ffffff"
                border.color: control.rootItem.colorGray3
                border.width: 1
                radius: 2

                MouseArea {
                    anchors.fill: parent
                    property real lastY: 0
                    onPressed: (mouse) => {
                        lastY = mapToItem(listArea, mouse.x, mouse.y).y
                        control.dragSignal(true)
                    }
                    onReleased: control.dragSignal(false)
                    onPositionChanged: (mouse) => {
                        const pointerY = mapToItem(listArea, mouse.x, mouse.y).y
                        const move = pointerY - lastY
                        lastY = pointerY
                        const target = rows.contentY + move
                        if (target < 0)
                            rows.contentY = 0
                        else if (handle.y + handle.height < 240 || move < 0)
                            rows.contentY = target
                    }
                }
            }
        }
    }

    NumberAnimation {
        id: openAnimation
        objectName: "openAnimation"
        target: content
        property: "y"
        to: 0
        duration: control.slideDuration
        easing.type: Easing.OutQuad
    }

    NumberAnimation {
        id: closeAnimation
        objectName: "closeAnimation"
        target: content
        property: "y"
        to: -control.rowHeight * control.count
        duration: control.slideDuration
        easing.type: Easing.OutQuad
        onFinished: {
            // Closed again: follow later changes of count.
            content.y = Qt.binding(() => -control.rowHeight * control.count)
            if (control.pendingIndex >= 0) {
                const index = control.pendingIndex
                control.pendingIndex = -1
                control.valueChange(index)
            }
        }
    }
}
