import QtQuick
import QtTest
import "qrc:/modules/qml/basic"
import "qrc:/modules/qml/pages"
import "qrc:/modules/qml/pages/colorbar.js" as ColorBar
import "qrc:/modules/qml/basic/values.js" as Values

// The lighting page on its own: a scene root with the variant flags, a DPI
// page that only tells its stage count, and the view object's stand-in.
SceneRoot {
    id: mainIten
    width: 600
    height: 400

    property bool isColorful: true
    property bool is55328: false
    property bool isPownOn: false
    property int focusCalls: 0
    function mainFocus() { focusCalls += 1 }

    ViewStandIn { id: ui_View }
    Item {
        id: dpiSettingMain
        property int dpiCount: 4
    }

    Component {
        id: pageComponent
        LightControl { dpiPage: dpiSettingMain }
    }

    TestCase {
        name: "LightControl"
        when: windowShown

        property var page: null

        function init() {
            failOnWarning(/.?/)
            ui_View.calls = []
            ui_View.profile = {}
            mainIten.isColorful = true
            mainIten.is55328 = false
            mainIten.isPownOn = false
            dpiSettingMain.dpiCount = 4
        }

        // A page of the given model, initialised from the stored values as
        // the main screen's first start does.
        function openPage(model, stored) {
            mainIten.isColorful = model.isColorful
            mainIten.is55328 = model.is55328
            for (const key in stored || {})
                ui_View.profile[key] = stored[key]
            page = createTemporaryObject(pageComponent, mainIten)
            verify(page)
            page.init(false, false)
            ui_View.calls = []
            // The rows of the sliders take their places with the next frame.
            waitForRendering(page)
            return page
        }

        function child(name) {
            const found = findChild(page, name)
            verify(found, name)
            return found
        }
        function entries() {
            const model = page.lightModel.mdItems
            const texts = []
            for (let i = 0; i < model.count; ++i)
                texts.push(model.get(i).textValue)
            return texts
        }
        function shownBlocks() {
            const shown = []
            for (let k = 0; k < 8; ++k) {
                if (child("colourBlock" + k).visible)
                    shown.push(k)
            }
            return shown
        }
        function blockColours() {
            const colours = []
            for (let k = 0; k < 8; ++k)
                colours.push(child("colourBlock" + k).blockColor)
            return colours
        }
        function fields() {
            return [child("redField").textValue, child("greenField").textValue, child("blueField").textValue]
        }
        function percents() {
            return [findChild(child("speedRow"), "percent").children[0].text,
                    findChild(child("brightnessRow"), "percent").children[0].text]
        }
        function colours(list) {
            return list.map(String)
        }

        readonly property var plain: ({ isColorful: false, is55328: false })
        readonly property var colourful: ({ isColorful: true, is55328: false })
        readonly property var plain55328: ({ isColorful: false, is55328: true })
        readonly property var colourful55328: ({ isColorful: true, is55328: true })

        function test_effectList_data() {
            return [
                { tag: "plain", model: plain, texts: ["Static", "Breath", "Neon", "OFF"] },
                { tag: "colourful", model: colourful, texts: ["Static", "Breath", "Neon", "OFF", "Twinkling", "Wave",
                    "Gliding", "Finger Moving", "Vertical Flipping", "YO-YO", "Spotlight"] },
                { tag: "plain 55328", model: plain55328, texts: ["Static", "Breath", "Neon", "OFF", "Breath Loop"] },
                { tag: "colourful 55328", model: colourful55328, texts: ["Static", "Breath", "Neon", "OFF", "Twinkling",
                    "Wave", "Gliding", "Finger Moving", "Vertical Flipping", "YO-YO", "Spotlight", "Breath Loop"] },
            ]
        }

        function test_effectList(data) {
            openPage(data.model)
            compare(entries(), data.texts)
            compare(page.lightModel.count, data.texts.length)
            // Later loads (a profile switch, the reset button, a second start
            // request) add nothing.
            page.init(true, false)
            page.init(false, true)
            mainIten.isPownOn = true
            page.init(false, false)
            compare(entries(), data.texts)
        }

        function test_effectListTakesTheTranslation() {
            mainIten.isColorful = false
            mainIten.is55328 = true
            page = createTemporaryObject(pageComponent, mainIten)
            page.lightControlLang = ["灯光", "常亮", "呼吸", "霓虹", "关闭", "速度", "颜色", "亮度", "闪烁", "波浪",
                                     "流光", "指尖律动", "垂直翻转", "悠悠球", "聚光灯", "循环呼吸", "", "", "", ""]
            page.init(false, false)
            compare(entries(), ["常亮", "呼吸", "霓虹", "关闭", "循环呼吸"])
        }

        // What the page shows for the stored effect.
        function test_storedEffect_data() {
            return [
                { tag: "static", model: colourful, light: ["0", "1", "3"], speed: false, brightness: true, height: 224, mask: false },
                { tag: "breath", model: colourful, light: ["1", "3", "0"], speed: true, brightness: false, height: 224, mask: false },
                { tag: "neon", model: plain, light: ["2", "2", "2"], speed: true, brightness: false, height: 224, mask: true },
                { tag: "off", model: plain, light: ["3", "0", "0"], speed: false, brightness: false, height: 176, mask: true },
                { tag: "wave", model: colourful, light: ["5", "1", "3"], speed: true, brightness: true, height: 264, mask: true },
                { tag: "gliding", model: colourful, light: ["6", "4", "4"], speed: false, brightness: false, height: 176, mask: true },
                { tag: "yo-yo", model: colourful, light: ["9", "2", "1"], speed: true, brightness: true, height: 264, mask: false },
                { tag: "55328 breath loop", model: plain55328, light: ["4", "2", "4"], speed: true, brightness: false, height: 224, mask: false },
                { tag: "colourful 55328 breath loop", model: colourful55328, light: ["11", "2", "4"], speed: true, brightness: false, height: 224, mask: false },
            ]
        }

        function test_storedEffect(data) {
            openPage(data.model, { "mouse/lightValue": data.light })
            compare(page.lightModel.currentSelect, Number(data.light[0]))
            compare(page.speedSlider.segmentValue, Number(data.light[1]))
            compare(page.brightnessSlider.segmentValue, Number(data.light[2]))
            compare(percents(), [25 * data.light[1] + "%", 25 * data.light[2] + "%"])
            compare(child("speedRow").visible, data.speed)
            compare(child("brightnessRow").visible, data.brightness)
            compare(page.height, data.height)
            compare(child("colourMask").visible, data.mask)
            compare(page.isSave, false)
        }

        function test_storedColours() {
            openPage(colourful, { "mouse/colorValue": colours([10, 11, 12, 255, 128, 0, 0, 128, 255, 1, 2, 3,
                                                               4, 5, 6, 7, 8, 9, 16, 15, 14, 255, 255, 255]) })
            compare(blockColours(), ["#0a0b0c", "#ff8000", "#0080ff", "#010203", "#040506", "#070809", "#100f0e", "#ffffff"])
            // Block 1 is selected: the fields and its knob show its colour.
            compare(page.selectedBlock, 0)
            compare(fields(), ["10", "11", "12"])
            verify(child("knob0").visible)
            verify(!child("knob1").visible)
            compare(child("knob0").fill, "#0a0b0c")
        }

        function test_saveData_data() {
            const stored = colours([1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24])
            const all = "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24"
            const noSlot8 = "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,0,0,0"
            return [
                { tag: "colourful", model: colourful, light: ["8", "2", "3"], stored: stored, step: 0, calls: [
                    "setDataList(mouse/lightValue,8,2,3)", "setDataList(mouse/colorValue," + all + ")",
                    "mouseSetRGBEffect(8,2,3)", "mouseSetRGBColor(0," + all + ")"] },
                { tag: "plain", model: plain, light: ["1", "4", "0"], stored: stored, step: 0, calls: [
                    "setDataList(mouse/lightValue,1,4,0)", "setDataList(mouse/colorValue," + all + ")",
                    "mouseSetRGBEffect(1,4,0)", "mouseSetRGBColor(1," + all + ")"] },
                { tag: "55328 static: slot 8 dark", model: plain55328, light: ["0", "0", "2"], stored: stored, step: 0, calls: [
                    "setDataList(mouse/lightValue,0,0,2)", "setDataList(mouse/colorValue," + noSlot8 + ")",
                    "mouseSetRGBEffect(0,0,2)", "mouseSetRGBColor(1," + noSlot8 + ")"] },
                { tag: "55328 breath loop keeps slot 8", model: plain55328, light: ["4", "0", "2"], stored: stored, step: 0, calls: [
                    "setDataList(mouse/lightValue,4,0,2)", "setDataList(mouse/colorValue," + all + ")",
                    "mouseSetRGBEffect(4,0,2)", "mouseSetRGBColor(1," + all + ")"] },
                { tag: "colourful 55328 breath loop keeps slot 8", model: colourful55328, light: ["11", "1", "2"], stored: stored, step: 0, calls: [
                    "setDataList(mouse/lightValue,11,1,2)", "setDataList(mouse/colorValue," + all + ")",
                    "mouseSetRGBEffect(11,1,2)", "mouseSetRGBColor(0," + all + ")"] },
                { tag: "effect only", model: colourful, light: ["5", "1", "1"], stored: stored, step: 1, calls: [
                    "setDataList(mouse/lightValue,5,1,1)", "mouseSetRGBEffect(5,1,1)"] },
                { tag: "colours only", model: colourful, light: ["5", "1", "1"], stored: stored, step: 2, calls: [
                    "setDataList(mouse/colorValue," + all + ")", "mouseSetRGBColor(0," + all + ")"] },
            ]
        }

        function test_saveData(data) {
            openPage(data.model, { "mouse/lightValue": data.light, "mouse/colorValue": data.stored })
            page.saveData(true, data.step)
            compare(ui_View.calls, data.calls)
            ui_View.calls = []
            page.saveData(false, data.step)
            compare(ui_View.calls, data.calls.filter(c => c.startsWith("setDataList")))
        }

        function test_initWithSendingSaves() {
            openPage(plain, { "mouse/lightValue": ["2", "3", "1"] })
            page.init(true, false)
            compare(ui_View.calls.filter(c => c.startsWith("mouse")).length, 2)
            verify(ui_View.calls.indexOf("mouseSetRGBEffect(2,3,1)") >= 0)
        }

        // Picking an effect moves the sliders to its starting steps (from
        // speed step 2 and brightness step 1).
        function test_chooseEffect_data() {
            return [
                { tag: "static", model: colourful, index: 0, steps: [2, 4] },
                { tag: "breath", model: colourful, index: 1, steps: [0, 1] },
                { tag: "neon", model: colourful, index: 2, steps: [0, 4] },
                { tag: "off", model: colourful, index: 3, steps: [2, 0] },
                { tag: "twinkling", model: colourful, index: 4, steps: [2, 4] },
                { tag: "55328 breath loop", model: plain55328, index: 4, steps: [0, 1] },
                { tag: "wave", model: colourful, index: 5, steps: [0, 4] },
                { tag: "gliding", model: colourful, index: 6, steps: [4, 4] },
                { tag: "finger moving", model: colourful, index: 7, steps: [2, 4] },
                { tag: "vertical flipping", model: colourful, index: 8, steps: [0, 4] },
                { tag: "yo-yo", model: colourful, index: 9, steps: [0, 4] },
                { tag: "spotlight", model: colourful, index: 10, steps: [0, 4] },
                { tag: "colourful 55328 breath loop", model: colourful55328, index: 11, steps: [0, 1] },
            ]
        }

        function test_chooseEffect(data) {
            openPage(data.model, { "mouse/lightValue": ["1", "2", "1"] })
            page.selectBlock(2)
            const list = page.lightModel
            list.currentSelect = data.index
            list.valueChange(data.index)
            compare([page.speedSlider.segmentValue, page.brightnessSlider.segmentValue], data.steps)
            compare(percents(), [25 * data.steps[0] + "%", 25 * data.steps[1] + "%"])
            compare(page.selectedBlock, 0)
            verify(page.isSave)
            compare(ui_View.calls, [])
        }

        // The list itself: open it, pick "Wave".
        function test_pickFromTheList() {
            openPage(colourful, { "mouse/lightValue": ["0", "0", "4"] })
            const list = page.lightModel
            mouseClick(list, 20, 12)
            verify(list.isDrop)
            compare(mainIten.focusCalls > 0, true)
            tryCompare(findChild(list, "content"), "y", 0)
            mouseClick(list, 20, 24 + 5 * 24 + 12)
            tryVerify(() => page.isSave)
            compare(list.currentSelect, 5)
            compare(page.height, 264)
        }

        function test_sliderRelease() {
            openPage(colourful, { "mouse/lightValue": ["5", "0", "0"] })
            const slider = page.speedSlider
            // A click on the track animates the knob to step 2.
            mouseClick(slider, slider.stepPosition(2) + slider.knobWidth / 2, 3)
            tryVerify(() => page.isSave)
            compare(slider.segmentValue, 2)
            compare(percents()[0], "50%")
        }

        function test_dragTheKnob_data() {
            return [
                { tag: "to position 45", to: 45, colour: "#80ff00", fields: ["128", "255", "0"] },
                { tag: "past the end: white", to: 250, colour: "#ffffff", fields: ["255", "255", "255"] },
                { tag: "past the start: red", to: -20, colour: "#ff0000", fields: ["255", "0", "0"] },
            ]
        }

        function test_dragTheKnob(data) {
            openPage(colourful, { "mouse/colorValue": colours(Array(24).fill(0).fill(255, 3, 6)) })
            mouseClick(child("colourBlock1"))
            compare(page.selectedBlock, 1)
            const knob = child("knob1")
            const bar = child("colorBar")
            mousePress(knob, 9, 14)
            // Pressing applies the knob's own colour.
            compare(child("colourBlock1").blockColor, knob.fill)
            verify(!page.isSave)
            // The knob follows the pointer; the bar position is the pointer's
            // x over the bar less the grab's one pixel.
            mouseMove(bar, 100, 10)
            mouseMove(bar, data.to + 1, 10)
            compare(child("colourBlock1").blockColor, data.colour)
            compare(fields(), data.fields)
            verify(!page.isSave)
            mouseRelease(bar, data.to + 1, 10)
            verify(page.isSave)
            compare(child("colourBlock0").blockColor, "#000000")
        }

        function test_typeRedGreenBlue_data() {
            return [
                { tag: "0, 128, 255", typed: ["0", "128", "255"], colour: "#0080ff", position: 106, fields: ["0", "128", "255"] },
                { tag: "one digit", typed: ["5", "0", "255"], colour: "#0500ff", position: 122, fields: ["5", "0", "255"] },
                // Set from code, past what the field lets a user type.
                { tag: "256 is held at 255", typed: ["256", "0", "0"], colour: "#ff0000", position: 0, fields: ["255", "0", "0"] },
                { tag: "letters are 0", typed: ["ab", "255", "0"], colour: "#00ff00", position: 60, fields: ["0", "255", "0"] },
            ]
        }

        function test_typeRedGreenBlue(data) {
            openPage(colourful)
            const names = ["redField", "greenField", "blueField"]
            for (let i = 0; i < 3; ++i)
                child(names[i]).textValue = data.typed[i]
            const input = findChild(child("blueField"), "input").txtInput
            input.forceActiveFocus()
            input.focus = false
            compare(child("colourBlock0").blockColor, data.colour)
            compare(child("knob0").x - child("colorBar").x + 8, data.position)
            compare(fields(), data.fields)
            verify(page.isSave)
        }

        function test_typedDigitsOnly() {
            openPage(colourful)
            const input = findChild(child("redField"), "input").txtInput
            input.forceActiveFocus()
            input.selectAll()
            keyClick(Qt.Key_A)
            keyClick(Qt.Key_2)
            keyClick(Qt.Key_5)
            keyClick(Qt.Key_6)
            compare(input.text, "25")
            keyClick(Qt.Key_Return)
            compare(child("colourBlock0").blockColor, "#190000")
        }

        function test_blockClick() {
            openPage(colourful)
            mouseClick(child("colourBlock2"))
            compare(page.selectedBlock, 2)
            compare(fields(), ["0", "0", "255"])
            verify(child("knob2").visible)
            verify(!child("knob0").visible)
            compare(child("knob2").x - child("colorBar").x + 8, 121)
        }

        // By keyboard the colour blocks are one stop: Left and Right select
        // among the blocks the effect shows and stop at the ends.
        function test_colourBlocksByKeyboard_data() {
            return [
                { tag: "Right twice", model: colourful, keys: [Qt.Key_Right, Qt.Key_Right], selected: 2 },
                { tag: "Left at the first holds", model: colourful, keys: [Qt.Key_Left], selected: 0 },
                { tag: "Right stops at the last shown", model: plain,
                  keys: [Qt.Key_Right, Qt.Key_Right, Qt.Key_Right, Qt.Key_Right], selected: 2 },
                { tag: "Right then Left", model: colourful, keys: [Qt.Key_Right, Qt.Key_Left], selected: 0 },
            ]
        }

        function test_colourBlocksByKeyboard(data) {
            dpiSettingMain.dpiCount = 3
            openPage(data.model)
            const blocks = child("colourBlocks")
            blocks.forceActiveFocus()
            for (const key of data.keys)
                keyClick(key)
            compare(page.selectedBlock, data.selected)
            compare(child("knob" + data.selected).visible, true)
            compare(blocks.Accessible.role, Accessible.RadioButton)
            verify(blocks.Accessible.name.endsWith(String(data.selected + 1)), blocks.Accessible.name)
        }

        // The colour bar by keyboard moves the selected block's knob as a
        // drag does: a step, a hue (Page Up/Down), or to an end (Home/End).
        function test_colourBarByKeyboard_data() {
            return [
                { tag: "Right one step", keys: [Qt.Key_Right], position: 1, saved: true },
                { tag: "Page Up one hue", keys: [Qt.Key_PageUp], position: 30, saved: true },
                { tag: "Page Up, Left", keys: [Qt.Key_PageUp, Qt.Key_Left], position: 29, saved: true },
                { tag: "End: white", keys: [Qt.Key_End], position: 183, saved: true },
                { tag: "Left at the start holds", keys: [Qt.Key_Left, Qt.Key_PageDown, Qt.Key_Home],
                  position: 0, saved: false },
            ]
        }

        function test_colourBarByKeyboard(data) {
            openPage(colourful, { "mouse/colorValue": colours([255, 0, 0].concat(Array(21).fill(0))) })
            const bar = child("colorBar")
            bar.forceActiveFocus()
            for (const key of data.keys)
                keyClick(key)
            compare(child("knob0").x - bar.x + 8, data.position)
            const expected = ColorBar.colorAt(data.position)
            compare(child("colourBlock0").blockColor, expected)
            compare(fields(), Values.parseColour(expected).map(String))
            compare(page.isSave, data.saved)
            compare(bar.Accessible.role, Accessible.Slider)
        }

        function test_maskSwallowsClicks() {
            openPage(colourful, { "mouse/lightValue": ["2", "0", "4"] })
            verify(child("colourMask").visible)
            mouseClick(child("colourBlock2"))
            compare(page.selectedBlock, 0)
        }

        function test_shownBlocks_data() {
            return [
                { tag: "plain, 3 stages", model: plain, dpiCount: 3, light: ["0", "0", "0"], shown: [0, 1, 2] },
                { tag: "colourful", model: colourful, dpiCount: 3, light: ["0", "0", "0"], shown: [0, 1, 2, 3, 4, 5, 6, 7] },
                { tag: "55328 static", model: plain55328, dpiCount: 8, light: ["0", "0", "0"], shown: [0] },
                { tag: "55328 breath loop", model: plain55328, dpiCount: 8, light: ["4", "0", "0"], shown: [0, 1, 2, 3, 4, 5, 6] },
            ]
        }

        function test_shownBlocks(data) {
            dpiSettingMain.dpiCount = data.dpiCount
            openPage(data.model, { "mouse/lightValue": data.light })
            compare(shownBlocks(), data.shown)
        }

        function test_resetButtonShowsFactoryValues() {
            openPage(colourful, { "mouse/lightValue": ["5", "1", "1"], "mouse/colorValue": colours(Array(24).fill(7)) })
            mouseClick(child("lightReset"))
            compare(page.lightModel.currentSelect, 0)
            compare(page.brightnessSlider.segmentValue, 4)
            compare(blockColours()[0], "#ff0000")
            verify(page.isSave)
            compare(entries().length, 11)
            // Nothing reaches the profile or the device before Save.
            compare(ui_View.calls, [])
        }

        function test_focusClosesTheListAndTheFields() {
            openPage(colourful)
            const list = page.lightModel
            mouseClick(list, 20, 12)
            tryCompare(findChild(list, "content"), "y", 0)
            const input = findChild(child("greenField"), "input").txtInput
            input.forceActiveFocus()
            page.lightControlFocus()
            verify(!list.isDrop)
            verify(!input.activeFocus)
        }

        // Stored values the page cannot show: a diagnostic, no QML warning,
        // and what is sent is what the page then shows.
        function test_badStoredValues_data() {
            const good = colours([255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 0, 255, 0, 255, 255, 255, 127, 0, 96, 0, 255, 255, 255, 255])
            const goodText = "255,0,0,0,255,0,0,0,255,255,0,255,0,255,255,255,127,0,96,0,255,255,255,255"
            return [
                { tag: "two values", light: ["1", "2"], stored: good, effect: "1,2,4", sent: goodText, warnings: 1 },
                { tag: "steps outside 0 to 4", light: ["5", "7", "-2"], stored: good, effect: "5,0,4", sent: goodText, warnings: 2 },
                { tag: "an effect the list lacks", light: ["12", "1", "1"], stored: good, effect: "0,1,1", sent: goodText, warnings: 1 },
                { tag: "short colour list", light: ["0", "0", "4"], stored: ["255", "1"], effect: "0,0,4",
                  sent: "255,1" + ",0".repeat(22), warnings: 1 },
                { tag: "long colour list", light: ["0", "0", "4"], stored: good.concat(["9", "9"]), effect: "0,0,4", sent: goodText, warnings: 1 },
                { tag: "above 255 and not numbers", light: ["0", "0", "4"], stored: ["300", "x"].concat(good.slice(2)), effect: "0,0,4",
                  sent: ["255", "0"].concat(good.slice(2)).join(","), warnings: 2 },
            ]
        }

        function test_badStoredValues(data) {
            ignoreWarning(new RegExp("Lighting: mouse/(lightValue|colorValue) of the profile"))
            for (let i = 1; i < data.warnings; ++i)
                ignoreWarning(new RegExp("Lighting: mouse/(lightValue|colorValue) of the profile"))
            openPage(colourful, { "mouse/lightValue": data.light, "mouse/colorValue": data.stored })
            page.saveData(true, 0)
            verify(ui_View.calls.indexOf("mouseSetRGBEffect(" + data.effect + ")") >= 0, ui_View.calls.join(" | "))
            verify(ui_View.calls.indexOf("mouseSetRGBColor(0," + data.sent + ")") >= 0, ui_View.calls.join(" | "))
        }

        // Calls with colour texts or block numbers that are not ones: a
        // diagnostic, and nothing changes.
        function test_badColourCalls_data() {
            return [
                { tag: "setColor with a name", call: p => p.setColor(1, "red") },
                { tag: "setColor with five digits", call: p => p.setColor(1, "#12345") },
                { tag: "setColor with block 8", call: p => p.setColor(8, "#123456") },
                { tag: "setColor with block -1", call: p => p.setColor(-1, "#123456") },
                { tag: "setColor with a text for the block", call: p => p.setColor("1", "#123456") },
                { tag: "setSliderPos with seven digits", call: p => p.setSliderPos("#1234567") },
                { tag: "setSliderPos with nothing", call: p => p.setSliderPos(undefined) },
                { tag: "setColorText with a number", call: p => p.setColorText(16711680) },
                { tag: "setColorText without #", call: p => p.setColorText("ff0000") },
            ]
        }

        function test_badColourCalls(data) {
            openPage(colourful)
            const before = [blockColours(), fields(), child("knob0").x]
            ignoreWarning(/Lighting: (not a colour|there is no colour block)/)
            data.call(page)
            compare([blockColours(), fields(), child("knob0").x], before)
            verify(!page.isSave)
        }

        function test_upperCaseColourIsTakenInLowerCase() {
            openPage(colourful)
            page.setSliderPos("#FF8000")
            compare(child("colourBlock0").blockColor, "#ff8000")
            compare(fields(), ["255", "128", "0"])
        }
    }
}
