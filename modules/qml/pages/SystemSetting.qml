import QtQuick
import "../basic"
import "../basic/values.js" as Values

// The system-settings window (id systemSettingMain): the system's pointer
// speed, double-click time and wheel lines of the current profile. Every
// change is stored and applied at once; a setting this desktop has not is
// shown disabled, and one that could not be applied says so.
DialogFrame {
    id: page

    property var systemSettingLang: ["System Setting", "Mouse Speed", "Double Click Speed", "Slow", "Fast", "Scroll Speed", "Number of Rows", "Scroll one Screen", "not available on this desktop", "could not be applied on this desktop", "", "", "", "", ""]
    // Slider positions below each threshold give the threshold's index as
    // speed step; a position that reaches none gives step 0.
    property var compareValue: [4, 37, 70, 104, 138, 172, 205, 239, 272, 305, 338]

    // Position used when a profile holds none.
    readonly property int defaultPosition: 150
    readonly property int screenLines: 1000
    // Per setting (pointer speed, double-click, wheel lines): whether this
    // desktop has it, and whether its last value could not be applied.
    property var offered: [true, true, true]
    property var failed: [false, false, false]
    readonly property bool hasNative: typeof ui_View !== "undefined" && ui_View !== null

    title: systemSettingLang[0]
    width: 416
    height: 312

    function speedStep(position) {
        for (let i = 0; i < compareValue.length; ++i) {
            if (compareValue[i] > position)
                return i
        }
        return 0
    }


    // A stored position is kept as it is; the knob rests within the track.
    function placeKnob(slider, position) {
        slider.xPosition = position
        slider.setValue(slider.limited(position))
    }

    function wheelLines() {
        if (!rowsRadio.isSelect)
            return screenLines
        return Math.max(1, Values.intOr(linesInput.textValue, 1))
    }

    function init(isSendData, isRecovery) {
        if (!hasNative)
            return
        if (typeof ui_View.mouseSystemOffers === "function")
            offered = [1, 2, 3].map(which => ui_View.mouseSystemOffers(which))
        placeKnob(speedSlider, Values.intOr(ui_View.getData("mouse/mouseRate", isRecovery), defaultPosition))
        placeKnob(doubleSlider, Values.intOr(ui_View.getData("mouse/doubleRate", isRecovery), defaultPosition))
        const lines = Values.intOr(ui_View.getData("mouse/scrollRate", isRecovery), 3)
        selectScreen(lines > 100)
        if (lines <= 100)
            linesInput.textValue = String(Math.max(1, lines))
        if (isSendData)
            saveData(true, 0)
    }

    // isStep: 0 all three, 1 pointer speed, 2 double-click, 3 wheel lines.
    function saveData(isSendData, isStep) {
        ui_View.setData("mouse/mouseRate", speedSlider.xPosition)
        ui_View.setData("mouse/doubleRate", doubleSlider.xPosition)
        const lines = wheelLines()
        ui_View.setData("mouse/scrollRate", lines)
        if (!isSendData)
            return
        if (isStep === 0 || isStep === 1)
            ui_View.mouseSetCursorSpeed(speedStep(speedSlider.xPosition))
        if (isStep === 0 || isStep === 2)
            ui_View.mouseSetDoubleClickSpeed(speedStep(doubleSlider.xPosition))
        if (isStep === 0 || isStep === 3)
            ui_View.mouseSetVerticalScrollLines(lines)
    }

    function selectScreen(isScreen) {
        rowsRadio.isSelect = !isScreen
        screenRadio.isSelect = isScreen
    }

    function systemSettingFocus() {
        linesInput.closeFocus()
    }

    // The note beside a setting's caption (index 0 ... 2), empty when all is well.
    function noteOf(index) {
        if (!offered[index])
            return systemSettingLang[8]
        return failed[index] ? systemSettingLang[9] : ""
    }

    // The desktop's tools answer after the change, never while the window waits.
    Connections {
        target: page.hasNative ? ui_View : null
        ignoreUnknownSignals: true
        function onSystemMouseApplied(which, applied) {
            const now = page.failed.slice()
            now[which - 1] = !applied
            page.failed = now
        }
    }

    component PageCaption: Caption {
        rootItem: page.rootItem
    }
    component Note: Text {
        objectName: "note"
        textFormat: Text.PlainText
        font.family: page.rootItem.fontFamily
        font.pixelSize: page.rootItem.fontMinSize
        color: page.rootItem.colorOrange
    }
    component EndLabel: Text {
        textFormat: Text.PlainText
        font.family: page.rootItem.fontFamily
        font.pixelSize: page.rootItem.fontMinSize
        color: page.rootItem.colorGray2
    }

    // A click beside the controls takes the focus from the input.
    MouseArea {
        anchors.fill: parent
        onPressed: page.systemSettingFocus()
    }

    Rectangle {
        objectName: "systemReset"
        x: parent.width - width - 24
        y: -48
        width: 56
        height: 24
        color: resetArea.containsMouse ? page.rootItem.colorOrange : page.rootItem.colorBlue
        Text {
            anchors.centerIn: parent
            text: page.rootItem.mainLang ? page.rootItem.mainLang[5] : "Reset"
            textFormat: Text.PlainText
            font.family: page.rootItem.fontFamily
            font.pixelSize: page.rootItem.fontNormalSize
            color: page.rootItem.fontColor
        }
        MouseArea {
            id: resetArea
            anchors.fill: parent
            hoverEnabled: true
            onClicked: {
                page.systemSettingFocus()
                page.init(true, true)
            }
        }
    }

    PageCaption { id: speedCaption; y: 0; text: page.systemSettingLang[1] }
    Note { objectName: "speedNote"; x: speedCaption.width + 12; y: 2; text: page.noteOf(0) }
    SliderButton {
        id: speedSlider
        enabled: page.offered[0]
        opacity: enabled ? 1 : 0.4
        objectName: "speedSlider"
        accessibleName: page.systemSettingLang[1]
        property int xPosition: page.defaultPosition
        x: 16
        y: 28
        width: 352
        onBtnClick: page.systemSettingFocus()
        onValueChangeDelay: (position) => {
            xPosition = Math.round(position)
            page.saveData(true, 1)
        }
    }
    EndLabel { x: 16; y: 42; text: page.systemSettingLang[3] }
    EndLabel { x: 16 + 352 - width; y: 42; text: page.systemSettingLang[4] }

    PageCaption { id: doubleCaption; y: 72; text: page.systemSettingLang[2] }
    Note { objectName: "doubleNote"; x: doubleCaption.width + 12; y: 74; text: page.noteOf(1) }
    SliderButton {
        id: doubleSlider
        enabled: page.offered[1]
        opacity: enabled ? 1 : 0.4
        objectName: "doubleSlider"
        accessibleName: page.systemSettingLang[2]
        property int xPosition: page.defaultPosition
        x: 16
        y: 100
        width: 352
        onBtnClick: page.systemSettingFocus()
        onValueChangeDelay: (position) => {
            xPosition = Math.round(position)
            page.saveData(true, 2)
        }
    }
    EndLabel { x: 16; y: 114; text: page.systemSettingLang[3] }
    EndLabel { x: 16 + 352 - width; y: 114; text: page.systemSettingLang[4] }

    PageCaption { id: wheelCaption; y: 146; text: page.systemSettingLang[5] }
    Note { objectName: "wheelNote"; x: wheelCaption.width + 12; y: 148; text: page.noteOf(2) }
    RadioButton {
        id: rowsRadio
        enabled: page.offered[2]
        opacity: enabled ? 1 : 0.4
        objectName: "rowsRadio"
        x: 16
        y: 180
        index: 0
        isSelect: true
        textValue: page.systemSettingLang[6]
        onBtnClick: {
            page.systemSettingFocus()
            page.selectScreen(false)
            page.saveData(true, 3)
        }
    }
    Rectangle {
        enabled: page.offered[2]
        opacity: enabled ? 1 : 0.4
        x: rowsRadio.x + rowsRadio.width + 4
        anchors.verticalCenter: rowsRadio.verticalCenter
        width: 48
        height: 22
        color: page.rootItem.colorBlack
        border.color: linesInput.txtInput.activeFocus ? page.rootItem.colorOrange : page.rootItem.colorGray1
        RectInput {
            id: linesInput
            objectName: "linesInput"
            accessibleName: page.systemSettingLang[6]
            anchors.centerIn: parent
            minValue: 1
            maxValue: 100
            textValue: "1"
            Component.onCompleted: txtInput.maximumLength = 3
            onInputSignal: {
                if (page.rootItem && typeof page.rootItem.mainFocus === "function")
                    page.rootItem.mainFocus()
            }
            onEndInputSignal: {
                if (Values.intOr(textValue, 0) < 1)
                    textValue = "1"
                page.saveData(true, 3)
            }
        }
    }
    RadioButton {
        id: screenRadio
        objectName: "screenRadio"
        enabled: page.offered[2]
        opacity: enabled ? 1 : 0.4
        x: 16
        y: 212
        index: 1
        textValue: page.systemSettingLang[7]
        onBtnClick: {
            page.systemSettingFocus()
            page.selectScreen(true)
            page.saveData(true, 3)
        }
    }
}
