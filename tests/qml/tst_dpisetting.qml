import QtQuick
import QtTest
import "qrc:/modules/qml/basic"
import "qrc:/modules/qml/pages"

// The DPI page against a stand-in for the view object that keeps a profile
// and the factory values in memory and records every call.
SceneRoot {
    id: mainIten

    QtObject {
        id: ui_View
        property var calls: []
        property var global: ({})
        property var profile: ({})
        property var defaults: ({})

        function record(name, args) {
            calls.push(name + "(" + Array.prototype.slice.call(args).join(",") + ")")
        }
        function getGlobalData(key) { return global[key] }
        function getData(key, isRecovery) { return (isRecovery ? defaults : profile)[key] }
        function getDataList(key, isRecovery) { return (isRecovery ? defaults : profile)[key] || [] }
        function setData(key, value) { record("setData", arguments); profile[key] = value }
        function setDataList(key, list) { record("setDataList", [key, "[" + list.join(" ") + "]"]); profile[key] = list }
        function mouseSetDpi(count, sensor, list) { record("mouseSetDpi", [count, sensor, "[" + list.join(" ") + "]"]) }
        function mouseSetRGBColor(type, list) { record("mouseSetRGBColor", [type, "[" + list.join(" ") + "]"]) }
    }

    Component {
        id: pageComponent
        DpiSetting { x: 700; y: 50 }
    }

    ControlTestCase {
        name: "DpiSetting"

        property var page: null

        function init() {
            failOnWarning(/.?/)
            ui_View.calls = []
            ui_View.global = { "mouse/minDPI": "200", "mouse/maxDPI": "6000", "mouse/dpiBase": "50",
                               "mouse/sensorType": "3389" }
            ui_View.profile = { "mouse/dpiCount": "8", "mouse/currentDpiCount": "3",
                                "mouse/dpiValueArray": ["400", "800", "1600", "2400", "3200", "4800", "5600", "6000"],
                                "mouse/dpiColorValue": ["255", "0", "0", "0", "255", "0", "0", "0", "255", "1", "2", "3",
                                                        "0", "255", "255", "255", "255", "0", "255", "255", "255",
                                                        "255", "103", "0"] }
            ui_View.defaults = { "mouse/dpiValueArray": ["1000", "2000", "3000", "4000", "5000", "6000", "6000", "6000"],
                                 "mouse/dpiColorValue": Array(24).fill("16") }
            page = createTemporaryObject(pageComponent, mainIten)
            verify(page)
        }

        function child(name) {
            const found = findChild(page, name)
            verify(found, name)
            return found
        }
        function labels() {
            const texts = []
            for (let k = 0; k < 8; ++k)
                texts.push(child("dpiLabel" + k).text)
            return texts
        }
        function visibleStages() {
            let n = 0
            for (let k = 0; k < 8; ++k)
                n += child("dpiStage" + k).visible ? 1 : 0
            return n
        }

        function test_sliderArithmetic_data() {
            return [
                { tag: "200-6000/50 at the start", min: 200, max: 6000, base: 50, position: 3, value: "200" },
                { tag: "200-6000/50 in the middle", min: 200, max: 6000, base: 50, position: 82, value: "3100" },
                { tag: "200-6000/50 at the end", min: 200, max: 6000, base: 50, position: 161, value: "6000" },
                { tag: "200-6000/50 one past, as a reload places it", min: 200, max: 6000, base: 50, position: 162, value: "6000" },
                { tag: "200-12000/100 at the end", min: 200, max: 12000, base: 100, position: 161, value: "12000" },
                { tag: "200-12000/100 rounds down to the step", min: 200, max: 12000, base: 100, position: 20, value: "1400" },
                { tag: "100-26000/50", min: 100, max: 26000, base: 50, position: 100, value: "16000" },
            ]
        }

        function test_sliderArithmetic(data) {
            page.minDPI = data.min
            page.maxDPI = data.max
            page.dpiBase = data.base
            page.dpiValueProc(4, data.position, false)
            compare(child("dpiLabel4").text, data.value)
            verify(!page.isSave)
            page.dpiValueProc(4, data.position, true)
            verify(page.isSave)
        }

        function test_initShowsTheProfileWithoutSending() {
            page.init(false, false)
            compare(page.sensorType, "3389")
            compare(page.dpiCount, 8)
            compare(page.currentDpiCount, 3)
            compare(labels(), ["400", "800", "1600", "2400", "3200", "4800", "5600", "6000"])
            compare(visibleStages(), 3)
            compare(child("dpiSegment").currentSelect, 2)
            compare(child("dpiColor3").color, Qt.color("#010203"))
            compare(child("dpiColor5").color, Qt.color("#ffff00"))
            verify(!child("dpiColor7").visible)
            compare(ui_View.calls, [])
            verify(!page.isSave)
        }

        function test_stageCountListOffersTheModelsStages() {
            ui_View.profile["mouse/dpiCount"] = "5"
            page.init(false, false)
            compare(child("dpiSegment").count, 5)
            compare(child("dpiSegment").mdItems.count, 5)
            // A later profile with more stages does not bring entries back.
            ui_View.profile["mouse/dpiCount"] = "8"
            page.init(false, false)
            compare(child("dpiSegment").mdItems.count, 5)
        }

        function test_badProfileValues_data() {
            return [
                { tag: "short list keeps the page's values", key: "mouse/dpiValueArray", value: ["400", "800"],
                  labels: ["400", "800", "1500", "2000", "3000", "4000", "5000", "6000"], stages: 3 },
                { tag: "text in the list", key: "mouse/dpiValueArray",
                  value: ["400", "fast", "1600", "2400", "3200", "4800", "5600", ""],
                  labels: ["400", "1000", "1600", "2400", "3200", "4800", "5600", "6000"], stages: 3 },
                { tag: "values outside the range rest at the ends", key: "mouse/dpiValueArray",
                  value: ["50", "90000", "1600", "2400", "3200", "4800", "5600", "-7"],
                  labels: ["200", "6000", "1600", "2400", "3200", "4800", "5600", "200"], stages: 3 },
                { tag: "active count above the stage count", key: "mouse/currentDpiCount", value: "12",
                  labels: ["400", "800", "1600", "2400", "3200", "4800", "5600", "6000"], stages: 8 },
                { tag: "active count 0", key: "mouse/currentDpiCount", value: "0",
                  labels: ["400", "800", "1600", "2400", "3200", "4800", "5600", "6000"], stages: 1 },
                { tag: "stage count 9 leaves the page as it was", key: "mouse/dpiCount", value: "9",
                  labels: ["2000", "2000", "2000", "2000", "2000", "2000", "2000", "2000"], stages: 4 },
                { tag: "stage count 0 leaves the page as it was", key: "mouse/dpiCount", value: "0",
                  labels: ["2000", "2000", "2000", "2000", "2000", "2000", "2000", "2000"], stages: 4 },
            ]
        }

        function test_badProfileValues(data) {
            ui_View.profile[data.key] = data.value
            page.init(false, false)
            compare(labels(), data.labels)
            compare(visibleStages(), data.stages)
            verify(page.dpiCount >= 1 && page.dpiCount <= 8)
            compare(ui_View.calls, [])
        }

        function test_badColours_data() {
            return [
                { tag: "short list keeps the built-in colours", value: ["1", "2", "3", "4"],
                  first: "#010203", fourth: "#ff00ff" },
                { tag: "bytes outside 0 to 255 are limited", value: ["300", "-4", "15"].concat(Array(21).fill("0")),
                  first: "#ff000f", fourth: "#000000" },
                { tag: "text keeps the stage's colour", value: ["red", "0", "0"].concat(Array(21).fill("0")),
                  first: "#ff0000", fourth: "#000000" },
            ]
        }

        function test_badColours(data) {
            ui_View.profile["mouse/dpiColorValue"] = data.value
            page.init(false, false)
            compare(child("dpiColor0").color, Qt.color(data.first))
            compare(child("dpiColor3").color, Qt.color(data.fourth))
            page.saveData(false)
            const stored = ui_View.profile["mouse/dpiColorValue"]
            compare(stored.length, 24)
            verify(stored.every(v => v >= 0 && v <= 255))
        }

        function test_saveStoresAndSends() {
            page.init(false, false)
            page.saveData(true)
            compare(ui_View.calls, [
                "setDataList(mouse/dpiValueArray,[400 800 1600 2400 3200 4800 5600 6000])",
                "setData(mouse/currentDpiCount,3)",
                "setDataList(mouse/dpiColorValue,[255 0 0 0 255 0 0 0 255 1 2 3 0 255 255 255 255 0 255 255 255 255 103 0])",
                "mouseSetDpi(3,3389,[400 800 1600 2400 3200 4800 5600 6000])",
                "mouseSetRGBColor(2,[255 0 0 0 255 0 0 0 255 1 2 3 0 255 255 255 255 0 255 255 255 255 103 0])",
            ])
        }

        function test_initWithSendingSaves() {
            page.init(true, false)
            verify(ui_View.calls.indexOf("mouseSetDpi(3,3389,[400 800 1600 2400 3200 4800 5600 6000])") >= 0)
        }

        function test_resetShowsFactoryValuesUntilSave() {
            page.init(false, false)
            mouseClick(child("dpiReset"))
            compare(labels(), ["1000", "2000", "3000", "4000", "5000", "6000", "6000", "6000"])
            compare(child("dpiColor0").color, Qt.color("#101010"))
            compare(page.currentDpiCount, 3)
            verify(page.isSave)
            compare(ui_View.calls, [])
            compare(ui_View.profile["mouse/dpiValueArray"][0], "400")
        }

        function test_stageCountChoice() {
            page.init(false, false)
            const list = child("dpiSegment")
            list.valueChange(4)
            compare(page.currentDpiCount, 5)
            compare(visibleStages(), 5)
            verify(page.isSave)
            // The visible stages share the page's width.
            compare(child("dpiStage1").x, Math.round(216 / 5))
        }

        function test_colourPopup() {
            page.init(false, false)
            mouseClick(child("dpiColor2"))
            verify(child("dpiColorPopup").visible)
            mouseClick(child("dpiSwatch7"))
            compare(child("dpiColor2").color, Qt.color("#ff6700"))
            verify(page.isSave)
            verify(child("dpiColorPopup").visible)
            mouseClick(child("dpiColorClose"))
            verify(!child("dpiColorPopup").visible)
        }

        function test_activeStageIsOrange() {
            page.init(false, false)
            page.currentDPI = 1
            compare(child("dpiSlider1").colorS, mainIten.colorOrange)
            compare(child("dpiSlider0").colorS, mainIten.colorBlue)
            page.currentDPI = -1
            compare(child("dpiSlider1").colorS, mainIten.colorBlue)
        }

        function test_draggingTheKnobUpRaisesTheValue() {
            page.init(false, false)
            const knob = findChild(child("dpiSlider0"), "knob")
            const before = parseInt(child("dpiLabel0").text)
            // The slider stands upright, its high end at the top.
            // The knob's own x axis points up on the screen.
            mousePress(knob, 6, 6)
            mouseMove(knob, 46, 6, -1, Qt.LeftButton)
            verify(!page.isSave)
            mouseRelease(knob, 46, 6)
            verify(parseInt(child("dpiLabel0").text) > before + 1000)
            verify(page.isSave)
        }
    }
}
