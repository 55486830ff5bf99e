import QtQuick
import "../basic"
import "keyfunctions.js" as KeyFunctions

// The sections of the assignment dialog, top to bottom: mouse, fire key,
// combination, media, macro, DPI, Windows, shortcut and gun functions. Each
// pick sets the dialog's working entry; the dialog applies it on closing.
Column {
    id: sections

    property Item dialog
    property Item rootItem: dialog ? dialog.rootItem : null
    property alias macroList: macroDrop

    spacing: 10

    function lang(i) {
        return dialog.lang(i)
    }

    function closeMenus() {
        for (const drop of [rateDrop, mediaDrop, macroDrop, windowsDrop, shortcutDrop]) {
            if (drop.isDrop)
                drop.closeMenu()
        }
        timesField.closeFocus()
    }

    function fillModel(model, list) {
        model.clear()
        for (const item of list)
            model.append({ textValue: lang(item.text) })
    }

    // Labels of the drop-down grids, from the dialog's current texts.
    function fillLabels() {
        fillModel(mediaItems, KeyFunctions.mediaFunctions)
        fillModel(windowsItems, KeyFunctions.windowsFunctions)
        fillModel(shortcutItems, KeyFunctions.shortcutFunctions)
    }

    function selectRadio(repeater, selected) {
        for (let i = 0; i < repeater.count; ++i)
            repeater.itemAt(i).isSelect = i === selected
    }

    // The controls show the entry the dialog opens with: its section's pick
    // is marked, the other sections' are cleared.
    function showEntry(bytes) {
        selectRadio(mouseRadios, KeyFunctions.indexOfEntry(KeyFunctions.mouseFunctions, bytes))
        selectRadio(dpiRadios, KeyFunctions.indexOfEntry(KeyFunctions.dpiFunctions, bytes))
        selectRadio(gunRadios, bytes[0] === 0x08 ? bytes[2] - 1 : -1)
        mediaDrop.currentSelect = KeyFunctions.indexOfEntry(KeyFunctions.mediaFunctions, bytes)
        windowsDrop.currentSelect = KeyFunctions.indexOfEntry(KeyFunctions.windowsFunctions, bytes)
        shortcutDrop.currentSelect = KeyFunctions.indexOfEntry(KeyFunctions.shortcutFunctions, bytes)
        dialog.fireKeyText = bytes[0] === 0x01 ? dialog.keyName(bytes[1]) : ""
        if (bytes[0] === 0x01) {
            dialog.fireRate = Math.max(1, bytes[2])
            // The knob only: a signal would count as the user changing the rate.
            rateDrop.sliderControl.setValue(Math.max(3, Math.min(79, dialog.fireRate - 1)))
            dialog.fireTimes = bytes[3]
            timesField.textValue = String(bytes[3])
            endlessBox.isSelect = bytes[3] === 0
        }
        dialog.comboText = bytes[0] === 0x02 ? dialog.keyString : ""
        if (bytes[0] === 0x04) {
            dialog.macroMode = Math.max(0, Math.min(2, bytes[1]))
            macroDrop.currentSelect = macroDrop.indexOfName(dialog.keyString)
        } else {
            macroDrop.currentSelect = -1
        }
        selectRadio(modeRadios, dialog.macroMode)
    }

    function pick(list, index) {
        const item = list[index]
        dialog.setEntry(item.entry.slice(), lang(item.text))
    }

    // The section captions are grey, the entries white.
    component SectionCaption: Caption {
        rootItem: sections.rootItem
        color: sections.rootItem.colorGray3
    }
    component Label: Text {
        textFormat: Text.PlainText
        font.family: sections.rootItem.fontFamily
        font.pixelSize: sections.rootItem.fontNormalSize
        color: sections.rootItem.fontColor
    }
    component Rule: Rectangle {
        width: sections.width - 8
        height: 1
        color: sections.rootItem.colorGray1
    }
    // A box that captures keys while `capturing`; it shows `text`.
    component CaptureBox: Rectangle {
        id: box
        property bool capturing: false
        property string text: ""
        signal clicked()
        height: 26
        color: sections.rootItem.colorBlack
        border.color: capturing ? sections.rootItem.colorOrange : sections.rootItem.colorGray1
        Text {
            anchors.centerIn: parent
            width: parent.width - 56
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            text: box.text
            textFormat: Text.PlainText
            font.family: sections.rootItem.fontFamily
            font.pixelSize: sections.rootItem.fontNormalSize
            color: box.capturing ? sections.rootItem.colorOrange : sections.rootItem.fontColor
        }
        MouseArea {
            anchors.fill: parent
            onClicked: box.clicked()
        }
    }

    // 1. Mouse functions
    SectionCaption { text: sections.lang(1) }
    Grid {
        x: 8
        columns: 3
        columnSpacing: 8
        rowSpacing: 10
        Repeater {
            id: mouseRadios
            model: KeyFunctions.mouseFunctions.length
            delegate: RadioButton {
                required property int modelData
                readonly property int position: modelData
                objectName: "mouseRadio" + position
                width: 118
                textValue: sections.lang(KeyFunctions.mouseFunctions[position].text)
                onBtnClick: {
                    sections.selectRadio(mouseRadios, position)
                    sections.pick(KeyFunctions.mouseFunctions, position)
                }
            }
        }
    }
    Rule {}

    // 2. Fire function: a key repeated at a rate, a number of times or endlessly.
    SectionCaption { text: sections.lang(8) }
    Row {
        x: 8
        spacing: 10
        z: 2
        Label { text: sections.lang(9); anchors.verticalCenter: parent.verticalCenter }
        CaptureBox {
            objectName: "fireKeyBox"
            width: 150
            capturing: sections.dialog.isFireInput
            text: capturing || sections.dialog.fireKeyText === "" ? sections.lang(10) : sections.dialog.fireKeyText
            onClicked: sections.dialog.startFireInput()
        }
    }
    Row {
        x: 8
        spacing: 10
        z: 2
        Label { text: sections.lang(11); anchors.verticalCenter: parent.verticalCenter }
        DropDownSlider {
            id: rateDrop
            objectName: "rateDrop"
            accessibleName: sections.lang(11)
            width: 110
            textValue: sections.dialog.fireRate + "MS"
            onValueChange: (x) => sections.dialog.setFireRate(Math.max(4, Math.min(80, x + 1)))
        }
        Label { text: sections.lang(12); anchors.verticalCenter: parent.verticalCenter }
        Rectangle {
            width: 52
            height: 24
            color: sections.rootItem.colorBlack
            border.color: sections.rootItem.colorGray1
            RectInput {
                id: timesField
                objectName: "timesField"
                accessibleName: sections.lang(12)
                anchors.centerIn: parent
                maxValue: 255
                onEndInputSignal: {
                    const times = Number(textValue) || 0
                    endlessBox.isSelect = times === 0
                    sections.dialog.setFireTimes(times)
                }
            }
        }
        CheckBox {
            id: endlessBox
            objectName: "endlessBox"
            anchors.verticalCenter: parent.verticalCenter
            textValue: sections.lang(13)
            isSelect: true
            onBtnClick: {
                // The box flips after this signal: it is being ticked now.
                if (!isSelect) {
                    timesField.textValue = "0"
                    sections.dialog.setFireTimes(0)
                }
            }
        }
    }
    Rule {}

    // 3. Key combination: modifiers and up to two keys, captured.
    SectionCaption { text: sections.lang(14) }
    CaptureBox {
        objectName: "comboBox"
        x: 8
        width: sections.width - 24
        capturing: sections.dialog.isComboInput
        text: capturing || sections.dialog.comboText !== "" ? sections.dialog.comboText : sections.lang(10)
        onClicked: {
            if (!capturing)
                sections.dialog.startComboInput()
        }
        Image {
            objectName: "comboConfirm"
            visible: sections.dialog.isComboInput
            anchors.right: comboCancel.left
            anchors.rightMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            source: sections.rootItem.sourceSureBtn
            MouseArea {
                anchors.fill: parent
                anchors.margins: -4
                onClicked: sections.dialog.confirmCombo()
            }
        }
        Image {
            id: comboCancel
            objectName: "comboCancel"
            visible: sections.dialog.isComboInput
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            source: sections.rootItem.sourceCloseBtn
            MouseArea {
                anchors.fill: parent
                anchors.margins: -4
                onClicked: sections.dialog.cancelCombo()
            }
        }
    }
    Rule {}

    // 4. Media functions
    SectionCaption { text: sections.lang(15) }
    DropDownGrid {
        id: mediaDrop
        objectName: "mediaDrop"
        accessibleName: sections.lang(15)
        bgColor: sections.rootItem.colorBlack
        x: 8
        z: 6
        width: 120
        currentSelect: -1
        mdItems: ListModel { id: mediaItems }
        onBtnClick: {
            if (currentSelect >= 0)
                sections.pick(KeyFunctions.mediaFunctions, currentSelect)
        }
    }
    Rule {}

    // 5. Macro function: a macro by name and how it plays.
    SectionCaption { text: sections.lang(16) }
    Row {
        x: 8
        spacing: 10
        z: 5
        DropDownList {
            id: macroDrop
            objectName: "macroDrop"
            accessibleName: sections.lang(16)
            bgColor: sections.rootItem.colorBlack
            width: 180
            currentSelect: -1
            // The macro editor keeps this list in step with its names.
            function addData(names, isInit) {
                const previous = textValue
                mdItems.clear()
                for (const name of names || [])
                    mdItems.append({ textValue: String(name) })
                count = mdItems.count
                currentSelect = isInit ? -1 : indexOfName(previous)
            }
            function indexOfName(name) {
                for (let i = 0; i < mdItems.count; ++i) {
                    if (mdItems.get(i).textValue === name)
                        return i
                }
                return -1
            }
            onValueChange: (index) => {
                if (index < 0 || index >= mdItems.count)
                    return
                sections.dialog.setEntry([0x04, sections.dialog.macroMode, sections.dialog.keyIndex, 0x00],
                                         mdItems.get(index).textValue)
            }
        }
        Rectangle {
            objectName: "macroEditorButton"
            width: 120
            height: 24
            color: editorArea.containsMouse ? sections.rootItem.colorOrange : sections.rootItem.colorBlue
            Label {
                anchors.centerIn: parent
                text: sections.lang(17)
            }
            MouseArea {
                id: editorArea
                anchors.fill: parent
                hoverEnabled: true
                onClicked: sections.dialog.macroEditorRequested()
            }
        }
    }
    Column {
        x: 8
        spacing: 8
        Repeater {
            id: modeRadios
            model: [0, 1, 2]
            delegate: RadioButton {
                required property int modelData
                objectName: "macroMode" + modelData
                textValue: sections.lang(18 + modelData)
                onBtnClick: {
                    sections.selectRadio(modeRadios, modelData)
                    sections.dialog.setMacroMode(modelData)
                }
            }
        }
    }
    Rule {}

    // 6. DPI functions
    SectionCaption { text: sections.lang(21) }
    Grid {
        x: 8
        columns: 4
        columnSpacing: 8
        Repeater {
            id: dpiRadios
            model: KeyFunctions.dpiFunctions.length
            delegate: RadioButton {
                required property int modelData
                readonly property int position: modelData
                objectName: "dpiRadio" + position
                width: 88
                textValue: sections.lang(KeyFunctions.dpiFunctions[position].text)
                onBtnClick: {
                    sections.selectRadio(dpiRadios, position)
                    sections.pick(KeyFunctions.dpiFunctions, position)
                }
            }
        }
    }
    Rule {}

    // 7. Windows functions
    SectionCaption { text: sections.lang(25) }
    DropDownGrid {
        id: windowsDrop
        objectName: "windowsDrop"
        accessibleName: sections.lang(25)
        bgColor: sections.rootItem.colorBlack
        x: 8
        z: 4
        width: 120
        currentSelect: -1
        mdItems: ListModel { id: windowsItems }
        onBtnClick: {
            if (currentSelect >= 0)
                sections.pick(KeyFunctions.windowsFunctions, currentSelect)
        }
    }
    Rule {}

    // 8. Shortcuts
    SectionCaption { text: sections.lang(26) }
    DropDownGrid {
        id: shortcutDrop
        objectName: "shortcutDrop"
        accessibleName: sections.lang(26)
        bgColor: sections.rootItem.colorBlack
        x: 8
        z: 3
        width: 120
        currentSelect: -1
        mdItems: ListModel { id: shortcutItems }
        onBtnClick: {
            if (currentSelect >= 0)
                sections.pick(KeyFunctions.shortcutFunctions, currentSelect)
        }
    }

    // 9. Gun functions, on models with the recoil function.
    Rule { visible: sections.dialog.isGun }
    SectionCaption { text: sections.lang(52); visible: sections.dialog.isGun }
    Grid {
        x: 8
        columns: 3
        columnSpacing: 8
        visible: sections.dialog.isGun
        Repeater {
            id: gunRadios
            model: KeyFunctions.gunFunctions.length
            delegate: RadioButton {
                required property int modelData
                readonly property int position: modelData
                objectName: "gunRadio" + position
                width: 118
                textValue: sections.lang(KeyFunctions.gunFunctions[position].text)
                onBtnClick: {
                    sections.selectRadio(gunRadios, position)
                    sections.pick(KeyFunctions.gunFunctions, position)
                }
            }
        }
    }
}
