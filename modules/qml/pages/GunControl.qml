import QtQuick
import "../basic"
import "gunrecords.js" as GunRecords

// The recoil editor (id gunControlMain): the six weapons with their recoil
// values, and which weapon each of the mouse's three gun slots carries. Every
// edit is stored at once; the slots' data reaches the mouse when the editor
// closes after a change (and with the button assignment, which carries the
// slotted weapons' firing periods).
DialogFrame {
    id: page

    property var gunControlLang: ["Gun editor", "Gun", "Select gun", "Cursor Adjust", "X Axis", "Y axis",
        "Fire adjust", "Rate", "Times", "Endless"]
    property int selectGun1: 0
    property int selectGun2: 0
    property int selectGun3: 0
    property bool isSave: false
    property alias gunNumberModel: weapons
    property alias gunNumber_lv: weaponList
    // The button page, whose saveData sends the slotted weapons' periods.
    property Item keyMatrixPage: null
    // The Rate slider reports a release of its knob, not a click on its track.
    property bool rateDragging: false

    readonly property bool hasNative: typeof ui_View !== "undefined" && ui_View !== null

    title: gunControlLang[0]
    width: 640
    height: 448

    ListModel {
        id: weapons
        Component.onCompleted: {
            for (let i = 0; i < GunRecords.weaponNames.length; ++i) {
                const record = GunRecords.record(i, [])
                record.gunImage = GunRecords.weaponNames[i]
                append(record)
            }
        }
    }

    function slotWeapon(slot) {
        return [selectGun1, selectGun2, selectGun3][slot - 1]
    }

    // Firing period of the weapon in gun slot `slot` (0 ... 2), for the
    // gun matrices of the key matrix.
    function gunPeriodOf(slot) {
        const index = slotWeapon(slot + 1)
        return index >= 0 && index < weapons.count ? weapons.get(index).gunPeriod : "10"
    }

    // The slot list's entries in the page's texts.
    function nameSlots() {
        for (let k = 1; k <= 3; ++k) {
            if (k <= slotModel.count)
                slotModel.setProperty(k - 1, "textValue", gunControlLang[1] + k)
            else
                slotModel.append({ textValue: gunControlLang[1] + k })
        }
    }

    function init() {
        slotModel.clear()
        nameSlots()
        if (!hasNative)
            return
        for (let i = 0; i < weapons.count; ++i)
            weapons.set(i, GunRecords.record(i, ui_View.getGunData(i)))
        const slots = GunRecords.slots(ui_View.getGlobalData("mouse/selectGun"))
        selectGun1 = slots[0]
        selectGun2 = slots[1]
        selectGun3 = slots[2]
        slotSelector.currentSelect = 0
        weaponList.currentIndex = selectGun1
        loadGunData(selectGun1)
    }

    function loadGunData(index) {
        const record = weapons.get(index)
        yField.textValue = record.gunY
        dot.y = GunRecords.dotY(record.gunY)
        rateSlider.setValue(GunRecords.ratioOfPeriod(record.gunPeriod))
        timesField.textValue = record.gunTimes
        if (record.gunTimes === "0")
            endless.isSelect = true
    }

    function storeSlots() {
        if (hasNative)
            ui_View.setGlobalData("mouse/selectGun", [selectGun1, selectGun2, selectGun3])
    }

    function chooseNextWeapon(step) {
        const next = weaponList.currentIndex + step
        if (next < 0 || next >= weapons.count)
            return
        gunControlFocus()
        chooseWeapon(next)
    }

    function chooseWeapon(index) {
        weaponList.currentIndex = index
        const slot = slotSelector.currentSelect + 1
        if (slot === 1)
            selectGun1 = index
        else if (slot === 2)
            selectGun2 = index
        else
            selectGun3 = index
        storeSlots()
        isSave = true
        loadGunData(index)
    }

    function chooseSlot(slotIndex) {
        const weapon = slotWeapon(slotIndex + 1)
        weaponList.currentIndex = weapon
        loadGunData(weapon)
    }

    // Sets one field of the weapon being edited and stores it.
    function edit(role, value) {
        weapons.setProperty(weaponList.currentIndex, role, String(value))
        saveData(weaponList.currentIndex, false)
    }

    function saveData(index, isAllSave) {
        isSave = true
        if (!hasNative)
            return
        for (let i = 0; i < weapons.count; ++i) {
            if (!isAllSave && i !== index)
                continue
            const r = weapons.get(i)
            ui_View.mouseSaveGundata(i, [r.gunName, r.gunKey, r.gunPeriod, r.gunX, r.gunY, r.gunTimes])
        }
    }

    // Sends the weapon of gun slot index + 1.
    function sendData(index) {
        const r = weapons.get(slotWeapon(index + 1))
        if (hasNative)
            ui_View.mouseSendGundata(index + 1, [parseInt(r.gunTimes, 10), parseInt(r.gunX, 10),
                                                 parseInt(r.gunY, 10)])
    }

    function resetData() {
        selectGun1 = 0
        selectGun2 = 1
        selectGun3 = 2
        storeSlots()
        const factoryY = ["5", "7", "8"]
        for (let i = 0; i < 3; ++i) {
            weapons.setProperty(i, "gunY", factoryY[i])
            weapons.setProperty(i, "gunPeriod", "9")
        }
        for (let i = 0; i < 3; ++i)
            saveData(i, false)
        for (let i = 0; i < 3; ++i)
            sendData(i)
        slotSelector.currentSelect = 0
        weaponList.currentIndex = 0
        loadGunData(0)
    }

    function gunControlFocus() {
        if (slotSelector.isDrop)
            slotSelector.closeMenu()
        if (rateSlider.isDrop)
            rateSlider.closeMenu()
        yField.closeFocus()
        timesField.closeFocus()
    }

    Connections {
        target: page
        function onClosed() {
            if (page.isSave) {
                page.isSave = false
                page.sendData(0)
                page.sendData(1)
                page.sendData(2)
                if (page.keyMatrixPage && page.keyMatrixPage.modKeys)
                    page.keyMatrixPage.modKeys.saveData()
            }
            page.gunControlFocus()
        }
    }

    // The recoil page's captions are not bold.
    component PlainCaption: Caption {
        rootItem: page.rootItem
        bold: false
    }

    component Field: Rectangle {
        property alias input: cell
        property alias accessibleName: cell.accessibleName
        width: 64
        height: 24
        color: page.rootItem.colorBlack
        border.color: page.rootItem.colorGray1
        RectInput {
            id: cell
            anchors.centerIn: parent
        }
    }

    // The weapons.
    Rectangle {
        id: weaponPanel
        width: 236
        height: parent.height
        color: page.rootItem.colorBlack

        PlainCaption {
            x: 12
            y: 6
            text: page.gunControlLang[1]
            font.bold: true
        }

        ListView {
            id: weaponList
            objectName: "weaponList"
            y: 28
            width: parent.width
            height: parent.height - y
            clip: true
            interactive: false
            model: weapons
            // One stop: Up and Down choose the previous or next weapon for
            // the slot, as a click on its row does.
            property bool tabStop: true
            Accessible.role: Accessible.List
            Accessible.name: page.gunControlLang[1] + (currentItem ? ": " + currentItem.gunName : "")
            Accessible.focusable: true
            Keys.onUpPressed: page.chooseNextWeapon(-1)
            Keys.onDownPressed: page.chooseNextWeapon(1)
            delegate: Rectangle {
                id: weaponRow
                required property int index
                required property string gunName
                required property string gunImage
                width: weaponList.width
                height: 58
                Accessible.role: Accessible.ListItem
                Accessible.name: gunName
                color: index === weaponList.currentIndex || rowArea.containsMouse ? page.rootItem.colorOrange
                                                                                  : "transparent"
                Image {
                    x: 8
                    anchors.verticalCenter: parent.verticalCenter
                    source: "qrc:/gun/modules/img/skin1/gun/" + weaponRow.gunImage + ".png"
                }
                PlainCaption {
                    x: 140
                    width: parent.width - x - 8
                    anchors.verticalCenter: parent.verticalCenter
                    elide: Text.ElideRight
                    text: weaponRow.gunName
                }
                MouseArea {
                    id: rowArea
                    anchors.fill: parent
                    hoverEnabled: true
                    onClicked: {
                        page.gunControlFocus()
                        page.chooseWeapon(weaponRow.index)
                    }
                }
            }
        }
        FocusRing { target: weaponList }
    }

    Item {
        id: settings
        x: weaponPanel.width + 16
        width: parent.width - x
        height: parent.height

        PlainCaption {
            anchors.verticalCenter: slotSelector.verticalCenter
            text: page.gunControlLang[2]
        }
        DropDownList {
            id: slotSelector
            objectName: "slotSelector"
            x: parent.width - width
            width: 120
            z: 3
            count: 3
            currentSelect: 0
            mdItems: ListModel { id: slotModel }
            onBtnClick: rateSlider.isDrop && rateSlider.closeMenu()
            onValueChange: (index) => page.chooseSlot(index)
        }

        PlainCaption {
            y: 40
            text: page.gunControlLang[3]
            font.bold: true
            color: page.rootItem.colorGray3
        }

        Image {
            id: target
            objectName: "target"
            y: 64
            width: 190
            height: 190
            source: page.rootItem.sourceTarget

            Rectangle {
                id: dot
                objectName: "aimDot"
                x: 91
                y: GunRecords.dotTop
                width: 8
                height: 8
                radius: 4
                color: "#ff2020"
                border.color: "#ffb0a0"

                MouseArea {
                    id: dotDrag
                    anchors.fill: parent
                    anchors.margins: -6
                    drag.target: dot
                    drag.axis: Drag.YAxis
                    drag.minimumY: GunRecords.dotTop
                    drag.maximumY: GunRecords.dotTop + GunRecords.dotTravel
                    onPressed: page.gunControlFocus()
                    onReleased: page.edit("gunY", page.yField.textValue)
                }
                onYChanged: {
                    if (dotDrag.drag.active)
                        page.yField.textValue = String(GunRecords.yOfDot(y))
                }
            }
        }

        Column {
            x: target.width + 24
            y: target.y + 40
            spacing: 8
            PlainCaption { text: page.gunControlLang[4] }
            Field {
                id: xBox
                accessibleName: page.gunControlLang[4]
                enabled: false
                opacity: 0.6
            }
            Item { width: 1; height: 8 }
            PlainCaption { text: page.gunControlLang[5] }
            Field {
                id: yBox
                accessibleName: page.gunControlLang[5]
                Component.onCompleted: input.maxValue = 64
            }
        }

        PlainCaption {
            y: 270
            text: page.gunControlLang[6]
            font.bold: true
            color: page.rootItem.colorGray3
        }

        Grid {
            y: 296
            columns: 4
            columnSpacing: 12
            rowSpacing: 16
            verticalItemAlignment: Grid.AlignVCenter
            PlainCaption { text: page.gunControlLang[7] }
            DropDownSlider {
                id: rateSlider
                objectName: "rateSlider"
                accessibleName: page.gunControlLang[7]
                width: 120
                z: 2
                textValue: "10ms"
                onBtnClick: slotSelector.isDrop && slotSelector.closeMenu()
                onValueChange: (knob) => textValue = (Math.floor(knob) + 1) + "MS"
                onDragSignal: (isDrag) => page.rateDragging = isDrag
            }
            PlainCaption { text: page.gunControlLang[8] }
            Field {
                id: timesBox
                accessibleName: page.gunControlLang[8]
                Component.onCompleted: input.maxValue = 255
            }
            CheckBox {
                id: endless
                objectName: "endless"
                textValue: page.gunControlLang[9]
                onBtnClick: {
                    if (isSelect)
                        return
                    timesField.textValue = "0"
                    page.edit("gunTimes", "0")
                }
            }
        }
    }

    // The fields by their roles.
    property alias yField: yBox.input
    property alias timesField: timesBox.input

    Connections {
        target: yBox.input
        function onEndInputSignal() {
            page.edit("gunY", yBox.input.textValue)
            dot.y = GunRecords.dotY(yBox.input.textValue)
        }
    }
    Connections {
        target: timesBox.input
        function onEndInputSignal() { page.edit("gunTimes", timesBox.input.textValue) }
    }
    Connections {
        target: rateSlider.sliderControl
        function onValueChangeDelay(knob) {
            if (page.rateDragging)
                page.edit("gunPeriod", GunRecords.periodOfText(rateSlider.textValue))
        }
    }
}
