import QtQuick
import "../basic"
import "../basic/values.js" as Values

// The DPI page of the main screen (id dpiSettingMain): how many stages the
// mouse switches through, the DPI of each on a vertical slider and a colour
// per stage. Edits only set isSave; the main screen's Save stores and sends.
// currentDPI (from 0) marks the stage the mouse uses; the lighting page
// reads dpiCount.
PanelFrame {
    id: page

    property var dpiSettingLang: ["DPI", "Stages", "", "", ""]
    property bool isSave: false
    property int currentDPI: 0
    property int dpiCount: 4
    property int currentDpiCount: 4
    property int minDPI: 200
    property int maxDPI: 6000
    property string sensorType: "3360"
    property int dpiBase: 50
    property var dpiValueArray: [500, 1000, 1500, 2000, 3000, 4000, 5000, 6000]
    // The stage-count list; the main screen closes it with the other pop-ups.
    property alias dpiSegment: countList
    // The lighting page: the DPI page's colours are sent with the lighting.
    property Item lightPage: null

    readonly property int stageCount: 8
    readonly property int bodyWidth: width - 16
    // Knob travel of a 176-pixel slider: positions 3 ... 161.
    readonly property int travelStart: 3
    readonly property int travelSpan: 158
    property int selectedColorBlock: 0

    caption: dpiSettingLang[0]
    height: 40 + 218 + 8
    // The stage-count list and the colour pop-up open over the panel below.
    z: 1

    function hasNative() {
        return typeof ui_View !== "undefined" && ui_View !== null
    }
    function slider(k) {
        return stages.itemAt(k).slider
    }
    function colorBlock(k) {
        return stages.itemAt(k).colorBlock
    }

    // Slider knob position to DPI: a multiple of dpiBase between minDPI and maxDPI.
    function dpiValueProc(index, dpiValue, isSendData) {
        const value = Math.trunc(((dpiValue - travelStart) * (maxDPI - minDPI) / travelSpan + minDPI) / dpiBase) * dpiBase
        slider(index).dpiValue = String(value)
        if (isSendData)
            isSave = true
    }

    // Shows stages 0 ... index, spread over the page's width.
    function dpiCountControl(index) {
        currentDpiCount = Math.max(0, Math.min(stageCount - 1, index)) + 1
    }

    function setColor(colorBlockIndex, colorValue) {
        colorBlock(colorBlockIndex).color = colorValue
    }

    // Reads the application's DPI range; a range that gives no slider
    // (max not above min, a step below 1) keeps the one the page has.
    function readRange() {
        const min = Values.intOr(ui_View.getGlobalData("mouse/minDPI"), minDPI)
        const max = Values.intOr(ui_View.getGlobalData("mouse/maxDPI"), maxDPI)
        const base = Values.intOr(ui_View.getGlobalData("mouse/dpiBase"), dpiBase)
        if (max > min && base >= 1) {
            minDPI = min
            maxDPI = max
            dpiBase = base
        }
        const sensor = ui_View.getGlobalData("mouse/sensorType")
        if (sensor !== undefined && sensor !== null)
            sensorType = String(sensor)
    }

    function init(isSendData, isRecovery) {
        if (!hasNative())
            return
        let count = dpiCount
        let active = currentDpiCount
        if (!isRecovery) {
            count = Values.intOr(ui_View.getData("mouse/dpiCount", false), dpiCount)
            active = Values.intOr(ui_View.getData("mouse/currentDpiCount", false), currentDpiCount)
            readRange()
        }
        const stored = ui_View.getDataList("mouse/dpiValueArray", isRecovery)
        // A profile with a stage count the page cannot show leaves it as it was.
        if (count < 1 || count > stageCount)
            return
        dpiCount = count
        active = Math.max(1, Math.min(count, active))
        if (!isRecovery) {
            countList.currentSelect = active - 1
            while (countModel.count > count)
                countModel.remove(countModel.count - 1)
            countList.count = countModel.count
            countList.closeMenu()
        } else {
            active = currentDpiCount
        }

        // Missing or unreadable stages keep the value the page had for them.
        const values = []
        for (let k = 0; k < stageCount; ++k) {
            values.push(Values.intOr(k < stored.length ? stored[k] : undefined, Values.intOr(dpiValueArray[k], minDPI)))
            const ratio = (values[k] - minDPI) / (maxDPI - minDPI)
            // Values outside the range rest at the track's ends.
            slider(k).setRatioValue(Math.max(0, Math.min(1, ratio)))
        }
        dpiValueArray = values
        dpiCountControl(active - 1)

        const colors = ui_View.getDataList("mouse/dpiColorValue", isRecovery)
        for (let k = 0; k < stageCount; ++k) {
            const rgb = [0, 1, 2].map(c => Values.intOr(colors[3 * k + c], NaN))
            if (rgb.some(isNaN))
                continue
            setColor(k, Values.colourText(rgb[0], rgb[1], rgb[2]))
        }
        selectedColorBlock = 0

        if (isSendData)
            saveData(true)
    }

    function saveData(isSendData) {
        const dpiList = []
        const colorList = []
        for (let k = 0; k < stageCount; ++k) {
            dpiList.push(parseInt(slider(k).dpiValue))
            colorList.push(...Values.parseColour(String(colorBlock(k).color)))
        }
        ui_View.setDataList("mouse/dpiValueArray", dpiList)
        ui_View.setData("mouse/currentDpiCount", currentDpiCount)
        ui_View.setDataList("mouse/dpiColorValue", colorList)
        if (!isSendData)
            return
        ui_View.mouseSetDpi(currentDpiCount, sensorType, dpiList)
        ui_View.mouseSetRGBColor(2, colorList)
        if (lightPage)
            lightPage.saveData(true, 0)
    }

    function focusOthers() {
        if (rootItem && typeof rootItem.mainFocus === "function")
            rootItem.mainFocus()
    }

    FlatButton {
        objectName: "dpiReset"
        width: 56
        x: page.bodyWidth - width
        y: -32
        text: page.rootItem.mainLang ? page.rootItem.mainLang[5] : "Reset"
        onClicked: {
            page.focusOthers()
            page.init(false, true)
            page.isSave = true
        }
    }

    Repeater {
        id: stages
        model: page.stageCount
        delegate: Item {
            id: stage
            required property int index
            property alias slider: stageSlider
            property alias colorBlock: block
            readonly property real columnWidth: page.bodyWidth / page.currentDpiCount

            objectName: "dpiStage" + index
            visible: index < page.currentDpiCount
            x: Math.round(columnWidth * index)
            width: Math.round(columnWidth)
            height: 218

            SliderButton {
                id: stageSlider
                objectName: "dpiSlider" + stage.index
                property string dpiValue: "2000"
                accessibleName: page.dpiSettingLang[0] + " " + (stage.index + 1) + ": " + dpiValue
                width: 176
                x: Math.round((stage.width - width) / 2)
                y: 8 + (width - height) / 2
                rotation: 270
                colorS: stage.index === page.currentDPI ? page.rootItem.colorOrange : page.rootItem.colorBlue
                onBtnClick: page.focusOthers()
                onValueChange: (position) => page.dpiValueProc(stage.index, position, false)
                onValueChangeDelay: (position) => page.dpiValueProc(stage.index, position, true)
            }

            Text {
                objectName: "dpiLabel" + stage.index
                anchors.horizontalCenter: parent.horizontalCenter
                y: 188
                text: stageSlider.dpiValue
                textFormat: Text.PlainText
                font.family: page.rootItem.fontFamily
                font.pixelSize: page.rootItem.fontMinSize
                color: stage.index === page.currentDPI ? page.rootItem.colorOrange : page.rootItem.fontColor
            }

            Rectangle {
                id: block
                objectName: "dpiColor" + stage.index
                // The last stage's colour is the device's own.
                visible: stage.index < page.stageCount - 1
                anchors.horizontalCenter: parent.horizontalCenter
                y: 206
                width: 12
                height: 12
                color: ["#ff0000", "#00ff00", "#0000ff", "#ff00ff", "#00ffff", "#ff7f00", "#ffff00", "#ffffff"][stage.index]
                border.width: page.selectedColorBlock === stage.index && colorPopup.visible ? 1 : 0
                border.color: page.rootItem.fontColor
                MouseArea {
                    anchors.fill: parent
                    anchors.margins: -3
                    onClicked: {
                        page.focusOthers()
                        page.selectedColorBlock = stage.index
                        colorPopup.visible = true
                    }
                }
            }
        }
    }

    Rectangle {
        id: colorPopup
        objectName: "dpiColorPopup"
        visible: false
        width: page.bodyWidth
        height: 72
        y: 118
        z: 2
        color: page.rootItem.colorGray0
        border.color: page.rootItem.colorGray1
        // Its swatches are made the first time it opens: most starts never
        // open it.
        property bool swatchesMade: false
        onVisibleChanged: {
            if (visible)
                swatchesMade = true
        }

        Text {
            x: 8
            y: 8
            text: "DPI COLOR"
            textFormat: Text.PlainText
            font.family: page.rootItem.fontFamily
            font.pixelSize: page.rootItem.fontNormalSize
            font.bold: true
            color: page.rootItem.fontColor
        }
        Image {
            objectName: "dpiColorClose"
            anchors.right: parent.right
            anchors.rightMargin: 8
            y: 6
            source: closeArea.containsMouse ? page.rootItem.sourceCloseBtnH : page.rootItem.sourceCloseBtn
            MouseArea {
                id: closeArea
                anchors.fill: parent
                anchors.margins: -3
                hoverEnabled: true
                onClicked: colorPopup.visible = false
            }
        }
        Row {
            x: 8
            y: 36
            spacing: 6
            Repeater {
                model: colorPopup.swatchesMade
                       ? ["#ff0000", "#00ff00", "#0000ff", "#ff00ff", "#00ffff", "#ffff00", "#ffffff", "#ff6700"] : []
                delegate: Rectangle {
                    required property string modelData
                    required property int index
                    objectName: "dpiSwatch" + index
                    width: 20
                    height: 20
                    color: modelData
                    border.width: swatchArea.containsMouse ? 2 : 0
                    border.color: page.rootItem.colorOrange
                    MouseArea {
                        id: swatchArea
                        anchors.fill: parent
                        hoverEnabled: true
                        onClicked: {
                            page.setColor(page.selectedColorBlock, parent.modelData)
                            page.isSave = true
                        }
                    }
                }
            }
        }
    }

    DropDownList {
        id: countList
        objectName: "dpiSegment"
        accessibleName: page.dpiSettingLang[1]
        x: page.bodyWidth - 56 - 8 - width
        y: -32
        width: 56
        z: 3
        count: 8
        mdItems: ListModel {
            id: countModel
            ListElement { textValue: "1" }
            ListElement { textValue: "2" }
            ListElement { textValue: "3" }
            ListElement { textValue: "4" }
            ListElement { textValue: "5" }
            ListElement { textValue: "6" }
            ListElement { textValue: "7" }
            ListElement { textValue: "8" }
        }
        onBtnClick: page.focusOthers()
        onValueChange: (index) => {
            page.dpiCountControl(index)
            page.isSave = true
        }
    }
}
