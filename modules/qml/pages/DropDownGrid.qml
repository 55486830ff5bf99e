import QtQuick
import "../basic"

// Drop-down grid: a head over three columns of options. Picking an option
// selects it (empty options only fill the grid), closes the grid and emits
// btnClick(). By keyboard: Tab stops here; Space, Enter or an arrow opens
// the grid, the arrows move through the cells, Space or Enter picks,
// Escape closes (basic/topmost.js).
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
    property ListModel mdItems: ListModel {}
    property int currentSelect: 0
    property string textValue: mdItems && currentSelect >= 0 && currentSelect < mdItems.count
        ? mdItems.get(currentSelect).textValue : ""
    property color borderColor: rootItem.colorGray1
    property color bgColor: rootItem.colorGray0
    property int horizontalOffset: 0

    signal btnClick()
    // Kept for the common drop-down interface; the grid reports picks by btnClick().
    signal valueChange(int index)

    readonly property int rowHeight: 24
    readonly property int optionCount: mdItems ? mdItems.count : 0
    // Whole rows: a last row that is not full still needs its height.
    readonly property real slideDistance: rowHeight * Math.ceil(optionCount / 3)
    // Large grids would get a negative duration; they open at once instead.
    readonly property int slideDuration: Math.max(0, 180 - 10 * optionCount)

    height: 24

    // The cell the arrow keys point at while the grid is open; -1: none.
    property int keyCell: -1
    // What a screen reader calls the grid (its label), before its value.
    property string accessibleName: ""

    property bool tabStop: true
    Accessible.role: Accessible.ComboBox
    Accessible.name: accessibleName !== "" && textValue !== "" ? accessibleName + ": " + textValue
                                                              : accessibleName + textValue
    Accessible.onPressAction: toggle()
    Keys.onSpacePressed: pressKey()
    Keys.onReturnPressed: pressKey()
    Keys.onEnterPressed: pressKey()
    Keys.onLeftPressed: moveKey(-1)
    Keys.onRightPressed: moveKey(1)
    Keys.onUpPressed: moveKey(-3)
    Keys.onDownPressed: moveKey(3)

    function pressKey() {
        if (!isDrop)
            openByKey()
        else if (keyCell >= 0)
            pick(keyCell)
        else
            closeMenu()
    }
    function moveKey(delta) {
        if (!isDrop) {
            openByKey()
            return
        }
        const next = keyCell + delta
        if (next >= 0 && next < optionCount)
            keyCell = next
    }
    function openByKey() {
        if (optionCount === 0)
            return
        toggle()
        if (isDrop)
            keyCell = Math.max(0, Math.min(optionCount - 1, currentSelect))
    }
    // The user's choice of cell `index`, by click or key.
    function pick(index) {
        if (index >= 0 && index < optionCount && mdItems.get(index).textValue !== "")
            currentSelect = index
        closeMenu()
        btnClick()
    }

    function closeMenu() {
        openAnimation.stop()
        isDrop = false
        keyCell = -1
        closeAnimation.restart()
    }

    // The cells are made the first time the grid opens: most grids of the
    // scene are never opened, and each cell costs time at start-up.
    property bool cellsMade: false

    function toggle() {
        if (openAnimation.running || closeAnimation.running)
            return
        if (content.y === 0) {
            closeMenu()
        } else {
            cellsMade = true
            isDrop = true
            openAnimation.from = -slideDistance
            openAnimation.restart()
            revealInScroller()
        }
    }

    // The open grid hangs below its head and outside its own height: inside
    // a scrolling area (the assignment dialog's sections) it would open
    // below the visible part, so the area scrolls until the whole grid shows.
    function revealInScroller() {
        for (let area = parent; area; area = area.parent) {
            if (area.contentItem === undefined || area.contentY === undefined)
                continue
            const bottom = control.mapToItem(area.contentItem, 0, optionArea.y + slideDistance + 8).y
            const top = control.mapToItem(area.contentItem, 0, 0).y
            if (bottom > area.contentY + area.height)
                area.contentY = Math.min(top, bottom - area.height)
            return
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

        // The head's text keeps the default size.
        Text {
            anchors.centerIn: parent
            anchors.horizontalCenterOffset: control.horizontalOffset
            text: control.textValue
            textFormat: Text.PlainText
            font.family: control.rootItem.fontFamily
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
        id: optionArea
        objectName: "optionArea"
        y: 24
        width: control.width * 3
        height: control.slideDistance
        clip: true

        // Under the cells, the whole last row: where it is not full, nothing
        // beneath the grid shows through or takes the pointer.
        Rectangle {
            objectName: "gridBackground"
            y: content.y
            width: optionArea.width
            height: control.slideDistance
            color: control.bgColor
            MouseArea {
                anchors.fill: parent
                hoverEnabled: true
            }
        }

        Grid {
            id: content
            objectName: "content"
            columns: 3
            y: -control.slideDistance

            Repeater {
                model: control.cellsMade ? control.mdItems : null

                delegate: Rectangle {
                    id: cell
                    required property int index
                    required property string textValue

                    width: control.width
                    height: control.rowHeight
                    color: cellArea.containsMouse || index === control.currentSelect || index === control.keyCell
                        ? control.rootItem.colorOrange : control.bgColor

                    Text {
                        anchors.centerIn: parent
                        anchors.horizontalCenterOffset: control.horizontalOffset
                        text: cell.textValue
                        textFormat: Text.PlainText
                        font.family: control.rootItem.fontFamily
                        font.pixelSize: control.rootItem.fontNormalSize
                        color: control.rootItem.fontColor
                    }

                    MouseArea {
                        id: cellArea
                        anchors.fill: parent
                        hoverEnabled: true
                        onClicked: control.pick(cell.index)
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
        to: -control.slideDistance
        duration: control.slideDuration
        easing.type: Easing.OutQuad
        onFinished: content.y = Qt.binding(() => -control.slideDistance)
    }
}
