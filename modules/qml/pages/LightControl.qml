import QtQuick
import "../basic"
import "colorbar.js" as ColorBar
import "lighteffects.js" as Effects
import "../basic/values.js" as Values

// The lighting page of the main screen (id lightControlMain): effect, speed
// and brightness, and the eight colour slots, picked on a colour bar or typed
// as red, green and blue. Edits only set isSave; the main screen's Save, a
// profile switch, a factory reset and the DPI page's save store and send the
// page with saveData(true, 0).
PanelFrame {
    id: page

    property var lightControlLang: ["Light", "Static", "Breath", "Neon", "OFF", "Speed", "Color", "Brightness",
        "Twinkling", "Wave", "Gliding", "Finger Moving", "Vertical Flipping", "YO-YO", "Spotlight", "Breath Loop",
        "", "", "", ""]
    property bool isSave: false
    // The effect list; the main screen closes it with the other pop-ups.
    property alias lightModel: effectList
    // The DPI page, whose number of stages shows colour blocks on a model
    // that is not colourful.
    property Item dpiPage: null
    readonly property int dpiCount: dpiPage && dpiPage.dpiCount !== undefined ? dpiPage.dpiCount : 4

    readonly property bool isColorful: rootItem.isColorful
    readonly property bool is55328: rootItem.is55328
    readonly property string effectKind: Effects.kindAt(effectList.currentSelect, isColorful, is55328)
    readonly property var effect: Effects.effects[effectKind] || null
    property int selectedBlock: 0
    property int speedStep: 0
    property int brightnessStep: 0

    // Set while the reset button reloads the factory values.
    property bool fromReset: false
    property bool extrasAdded: false

    caption: lightControlLang[0]
    height: Effects.pageHeight(effect)

    function view() {
        return typeof ui_View !== "undefined" ? ui_View : null
    }

    // The effect list's entries in the page's texts.
    function nameEffects() {
        const list = Effects.listFor(isColorful, is55328)
        for (let i = 0; i < effectModel.count && i < list.length; ++i)
            effectModel.setProperty(i, "textValue", String(lightControlLang[Effects.effects[list[i]].text]))
    }

    function init(isSendData, isRecovery) {
        nameEffects()
        if (!rootItem.isPownOn && !isSendData && !fromReset && !extrasAdded) {
            const list = Effects.listFor(isColorful, is55328)
            for (let i = 4; i < list.length; ++i)
                effectModel.append({ textValue: String(lightControlLang[Effects.effects[list[i]].text]) })
            extrasAdded = true
            if (is55328)
                effectList.closeMenu()
        }
        const bridge = view()
        if (!bridge)
            return

        const light = Effects.readLight(bridge.getDataList("mouse/lightValue", isRecovery), isColorful, is55328)
        report("mouse/lightValue", light.problems)
        effectList.currentSelect = light.effect
        setSteps(light.speed, light.brightness)

        const colours = Effects.readColours(bridge.getDataList("mouse/colorValue", isRecovery))
        report("mouse/colorValue", colours.problems)
        for (let k = 0; k < 8; ++k) {
            const v = colours.values
            slots.setProperty(k, "blockColor", Values.colourText(v[3 * k], v[3 * k + 1], v[3 * k + 2]))
        }
        selectBlock(0)

        if (isSendData)
            saveData(true, 0)
    }

    // isStep: 0 effect and colours, 1 the effect only, 2 the colours only.
    function saveData(isSendData, isStep) {
        const bridge = view()
        if (!bridge)
            return
        const withEffect = isStep !== 2
        const withColours = isStep !== 1
        const effectValues = [effectList.currentSelect, speedSlider.segmentValue, brightnessSlider.segmentValue]
        if (withEffect)
            bridge.setDataList("mouse/lightValue", effectValues)

        let colours = []
        for (let k = 0; k < 8; ++k)
            colours = colours.concat(Values.parseColour(slots.get(k).blockColor))
        // A 55328 model lights its eighth slot only in "Breath Loop".
        if (is55328 && effectKind !== "breathLoop")
            colours.splice(21, 3, 0, 0, 0)
        if (withColours)
            bridge.setDataList("mouse/colorValue", colours)

        if (!isSendData)
            return
        if (withEffect)
            bridge.mouseSetRGBEffect(effectValues[0], effectValues[1], effectValues[2])
        if (withColours)
            bridge.mouseSetRGBColor(isColorful ? 0 : 1, colours)
    }

    // Gives colour block colorBlockIndex (0 ... 7) and its knob a colour.
    function setColor(colorBlockIndex, colorValue) {
        const colour = checkedColour(colorValue)
        if (colour === null)
            return
        if (!Number.isInteger(colorBlockIndex) || colorBlockIndex < 0 || colorBlockIndex > 7) {
            console.warn("Lighting: there is no colour block", colorBlockIndex)
            return
        }
        slots.setProperty(colorBlockIndex, "blockColor", colour)
        slots.setProperty(colorBlockIndex, "knobColor", colour)
    }

    // Puts the selected block's knob where the bar shows the colour and gives
    // the block, the knob and the R, G, B fields the colour.
    function setSliderPos(colorValue) {
        const colour = checkedColour(colorValue)
        if (colour === null)
            return
        slots.setProperty(selectedBlock, "knobPos", colorBar.initPos(colour))
        setColor(selectedBlock, colour)
        setColorText(colour)
    }

    function setColorText(colorValue) {
        const colour = checkedColour(colorValue)
        if (colour === null)
            return
        redField.textValue = String(colorBar.getR(colour))
        greenField.textValue = String(colorBar.getG(colour))
        blueField.textValue = String(colorBar.getB(colour))
    }

    function lightControlFocus() {
        effectList.closeMenu()
        for (const field of [redField, greenField, blueField])
            field.closeFocus()
    }

    // --- inside the page ---

    function checkedColour(colorValue) {
        if (Values.parseColour(colorValue) === null) {
            console.warn("Lighting: not a colour:", JSON.stringify(colorValue), "- wanted # and six hexadecimal digits")
            return null
        }
        return colorValue.toLowerCase()
    }

    function report(key, problems) {
        for (const problem of problems)
            console.warn("Lighting: " + key + " of the profile " + problem)
    }

    function setSteps(speed, brightness) {
        speedSlider.setIndexValue(speed, false)
        brightnessSlider.setIndexValue(brightness, false)
        speedStep = speed
        brightnessStep = brightness
    }

    function selectBlock(block) {
        selectedBlock = block
        setSliderPos(slots.get(block).blockColor)
    }

    function chooseEffect(index) {
        const chosen = Effects.effectAt(index, isColorful, is55328)
        if (!chosen)
            return
        setSteps(chosen.startSpeed >= 0 ? chosen.startSpeed : speedSlider.segmentValue,
                 chosen.startBrightness >= 0 ? chosen.startBrightness : brightnessSlider.segmentValue)
        selectBlock(0)
        isSave = true
    }

    function resetToFactory() {
        fromReset = true
        init(false, true)
        fromReset = false
        isSave = true
    }

    function fieldsEdited() {
        const value = (field) => Values.channel(Values.intOr(field.textValue, 0))
        setSliderPos(Values.colourText(value(redField), value(greenField), value(blueField)))
        isSave = true
    }

    ListModel {
        id: effectModel
        ListElement { textValue: "Static" }
        ListElement { textValue: "Breath" }
        ListElement { textValue: "Neon" }
        ListElement { textValue: "OFF" }
    }

    // Colour slots 1 ... 8: the block's colour, and the knob's colour and
    // bar position.
    ListModel {
        id: slots
        ListElement { blockColor: "#ff0000"; knobColor: "#ff0000"; knobPos: 0 }
        ListElement { blockColor: "#00ff00"; knobColor: "#00ff00"; knobPos: 0 }
        ListElement { blockColor: "#0000ff"; knobColor: "#0000ff"; knobPos: 0 }
        ListElement { blockColor: "#ff00ff"; knobColor: "#ff00ff"; knobPos: 0 }
        ListElement { blockColor: "#00ffff"; knobColor: "#ffff00"; knobPos: 0 }
        ListElement { blockColor: "#ff7f00"; knobColor: "#00ffff"; knobPos: 0 }
        ListElement { blockColor: "#6000ff"; knobColor: "#ff7f00"; knobPos: 0 }
        ListElement { blockColor: "#ffffff"; knobColor: "#ff007f"; knobPos: 0 }
    }

    // Title row: reset button and the effect list beside the caption.
    // Reloads the factory values; they reach the profile and the device with Save.
    FlatButton {
        objectName: "lightReset"
        width: 24
        radius: 3
        restColor: page.rootItem.colorGray0
        restBorder: page.rootItem.colorGray1
        text: "\u21ba"
        fontSize: 16
        accessibleName: page.rootItem.mainLang ? page.rootItem.mainLang[5] : "Reset"
        x: effectList.x - 6 - width
        y: -32
        onClicked: page.resetToFactory()
    }

    DropDownList {
        id: effectList
        objectName: "lightModel"
        accessibleName: page.lightControlLang[0]
        x: parent.width - width
        y: -32
        z: 2
        width: 120
        rootItem: page.rootItem
        mdItems: effectModel
        count: effectModel.count
        currentSelect: 1
        onBtnClick: {
            if (typeof page.rootItem.mainFocus === "function")
                page.rootItem.mainFocus()
        }
        onValueChange: (index) => page.chooseEffect(index)
    }

    // Sliders, in the space above the colour area.
    Column {
        id: sliderArea
        width: parent.width
        height: parent.height - colourArea.height
        readonly property int shown: (speedRow.visible ? 1 : 0) + (brightnessRow.visible ? 1 : 0)
        readonly property real rowHeight: shown > 0 ? height / shown : 0

        LightSliderRow {
            id: speedRow
            objectName: "speedRow"
            visible: page.effect !== null && page.effect.speed
            height: sliderArea.rowHeight
            rootItem: page.rootItem
            label: page.lightControlLang[5]
            step: page.speedStep
            onReleased: (step) => {
                page.speedStep = step
                page.isSave = true
            }
        }
        LightSliderRow {
            id: brightnessRow
            objectName: "brightnessRow"
            visible: page.effect !== null && page.effect.brightness
            height: sliderArea.rowHeight
            rootItem: page.rootItem
            label: page.lightControlLang[7]
            step: page.brightnessStep
            onReleased: (step) => {
                page.brightnessStep = step
                page.isSave = true
            }
        }
    }
    property alias speedSlider: speedRow.slider
    property alias brightnessSlider: brightnessRow.slider

    // Colour blocks, colour bar with the knobs, and R, G, B.
    Item {
        id: colourArea
        objectName: "colourArea"
        y: parent.height - height
        width: parent.width
        height: 128

        Caption {
            y: 3
            rootItem: page.rootItem
            bold: false
            text: page.lightControlLang[6]
        }

        // One stop for the colour blocks: Left and Right select the previous
        // or next block the effect shows. A screen reader hears the choice
        // of one block among them, as of a radio button, named by the block.
        Row {
            id: blocks
            objectName: "colourBlocks"
            x: 56
            y: 4
            spacing: 6
            property bool tabStop: true
            Accessible.role: Accessible.RadioButton
            Accessible.checkable: true
            Accessible.checked: true
            Accessible.name: page.lightControlLang[6] + " " + (page.selectedBlock + 1)
            Accessible.focusable: true
            Keys.onLeftPressed: page.selectNextBlock(-1)
            Keys.onRightPressed: page.selectNextBlock(1)
            Repeater {
                model: slots
                delegate: Item {
                    required property int index
                    required property string blockColor
                    objectName: "colourBlock" + index
                    width: 14
                    height: 28
                    visible: Effects.blockVisible(index, page.effectKind, page.dpiCount, page.isColorful, page.is55328)

                    Rectangle {
                        anchors.centerIn: swatch
                        width: 18
                        height: 18
                        radius: 3
                        color: "transparent"
                        border.color: page.rootItem.fontColor
                        visible: page.selectedBlock === parent.index
                    }
                    Rectangle {
                        id: swatch
                        width: 14
                        height: 14
                        radius: 2
                        color: parent.blockColor
                        border.color: page.rootItem.colorGray1
                    }
                    Text {
                        textFormat: Text.PlainText
                        anchors.horizontalCenter: swatch.horizontalCenter
                        y: 16
                        text: parent.index + 1
                        font.family: page.rootItem.fontFamily
                        font.pixelSize: page.rootItem.fontMinSize
                        color: page.rootItem.colorGray2
                    }
                    MouseArea {
                        anchors.fill: parent
                        anchors.margins: -3
                        onClicked: page.selectBlock(parent.index)
                    }
                }
            }
        }

        // Beside the row, which would lay it out as one of the blocks.
        FocusRing { target: blocks }

        Image {
            id: colorBar
            objectName: "colorBar"
            x: Math.round((parent.width - width) / 2)
            y: 46
            width: 185
            height: 24
            source: page.rootItem.sourceColorBar

            // The knob's x stays over the bar: from x - 8 to x + 175.
            function slideProc(tmpValue) {
                return Math.max(x - 8, Math.min(x + 175, tmpValue))
            }
            // The colour under a knob at bar position 0 ... 183.
            function colorProc(position) {
                return ColorBar.colorAt(position)
            }
            // The bar position for a colour.
            function initPos(colorValue) {
                return ColorBar.positionOf(colorValue)
            }
            // The arrow keys move the selected block's knob along the bar: one
            // step, or a sixth of the bar (one hue) with Page Up and Down.
            property bool tabStop: true
            Accessible.role: Accessible.Slider
            Accessible.name: page.lightControlLang[6] + " " + (page.selectedBlock + 1) + ": "
                             + [redField, greenField, blueField].map(field => field.textValue).join(", ")
            Accessible.focusable: true
            Keys.onPressed: (event) => {
                const steps = { [Qt.Key_Left]: -1, [Qt.Key_Right]: 1,
                                [Qt.Key_PageDown]: -ColorBar.segment, [Qt.Key_PageUp]: ColorBar.segment,
                                [Qt.Key_Home]: -ColorBar.barLength, [Qt.Key_End]: ColorBar.barLength }
                event.accepted = steps[event.key] !== undefined
                if (event.accepted)
                    page.moveKnob(steps[event.key])
            }
            FocusRing {}

            function getR(colorValue) { return Values.parseColour(colorValue)[0] }
            function getG(colorValue) { return Values.parseColour(colorValue)[1] }
            function getB(colorValue) { return Values.parseColour(colorValue)[2] }
        }

        Repeater {
            model: slots
            delegate: LightPickerKnob {
                required property int index
                required property string knobColor
                required property int knobPos
                objectName: "knob" + index
                rootItem: page.rootItem
                number: index + 1
                fill: knobColor
                visible: page.selectedBlock === index
                x: colorBar.x - 8 + knobPos
                y: colorBar.y - 2
                // Dragging: x is where the pointer would put the knob.
                onMoved: (knobX) => {
                    const position = colorBar.slideProc(knobX) - colorBar.x + 8
                    slots.setProperty(index, "knobPos", position)
                    page.applyBarColour(position)
                }
                onPressed: page.applyBarColour(knobPos)
                onReleased: page.isSave = true
            }
        }

        Row {
            id: fields
            y: 94
            x: Math.round((parent.width - width) / 2)
            spacing: 14
            LightColourField { id: redField; objectName: "redField"; label: "R"; rootItem: page.rootItem; onEdited: page.fieldsEdited() }
            LightColourField { id: greenField; objectName: "greenField"; label: "G"; rootItem: page.rootItem; onEdited: page.fieldsEdited() }
            LightColourField { id: blueField; objectName: "blueField"; label: "B"; rootItem: page.rootItem; onEdited: page.fieldsEdited() }
        }

        // Covers the colours of the effects that do not use them.
        Rectangle {
            objectName: "colourMask"
            x: -8
            y: -4
            width: parent.width + 16
            height: parent.height + 4
            color: "#b0000000"
            visible: page.effect === null || !page.effect.colours
            MouseArea {
                anchors.fill: parent
                hoverEnabled: true
                acceptedButtons: Qt.AllButtons
                onWheel: (wheel) => wheel.accepted = true
            }
        }
    }

    // The next block the effect shows, in the direction of step (+1 or -1).
    function selectNextBlock(step) {
        for (let block = selectedBlock + step; block >= 0 && block < slots.count; block += step) {
            if (Effects.blockVisible(block, effectKind, dpiCount, isColorful, is55328)) {
                selectBlock(block)
                return
            }
        }
    }

    // Moves the selected knob by delta bar positions (held within the bar),
    // as a drag there does.
    function moveKnob(delta) {
        const from = slots.get(selectedBlock).knobPos
        const position = Math.max(0, Math.min(ColorBar.barLength, from + delta))
        if (position === from)
            return
        slots.setProperty(selectedBlock, "knobPos", position)
        applyBarColour(position)
        isSave = true
    }

    function applyBarColour(position) {
        const colour = colorBar.colorProc(position)
        setColor(selectedBlock, colour)
        setColorText(colour)
    }
}
