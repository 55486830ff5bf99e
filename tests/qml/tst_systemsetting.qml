import QtQuick
import QtTest
import "qrc:/modules/qml/basic"
import "qrc:/modules/qml/pages"

// The system-settings window against a stand-in for the view object that
// keeps a profile and the factory values in memory and records every call.
SceneRoot {
    id: mainIten

    property bool maskShown: false
    function setMask(shown) { maskShown = shown }

    QtObject {
        id: ui_View
        property var calls: []
        property var profile: ({})
        property var defaults: ({})
        // What the desktop has: pointer speed, double-click, wheel lines.
        property var offered: [true, true, true]
        signal systemMouseApplied(int which, bool applied)

        function record(name, args) {
            calls.push(name + "(" + Array.prototype.slice.call(args).join(",") + ")")
        }
        function getData(key, isRecovery) { return (isRecovery ? defaults : profile)[key] }
        function setData(key, value) { record("setData", arguments); profile[key] = value }
        function mouseSetCursorSpeed(step) { record("mouseSetCursorSpeed", arguments) }
        function mouseSetDoubleClickSpeed(step) { record("mouseSetDoubleClickSpeed", arguments) }
        function mouseSetVerticalScrollLines(lines) { record("mouseSetVerticalScrollLines", arguments) }
        function mouseSystemOffers(which) { return offered[which - 1] }
    }

    Component {
        id: windowComponent
        SystemSetting {}
    }

    ControlTestCase {
        name: "SystemSetting"

        property var page: null

        function init() {
            failOnWarning(/.?/)
            ui_View.calls = []
            ui_View.offered = [true, true, true]
            ui_View.profile = { "mouse/mouseRate": "150", "mouse/doubleRate": "36", "mouse/scrollRate": "3" }
            ui_View.defaults = { "mouse/mouseRate": "337", "mouse/doubleRate": "3", "mouse/scrollRate": "1000" }
            page = createTemporaryObject(windowComponent, mainIten)
            verify(page)
            page.open()
        }

        function child(name) {
            const found = findChild(page, name)
            verify(found, name)
            return found
        }

        function test_speedStep_data() {
            return [
                { tag: "3, the track's start", position: 3, step: 0 },
                { tag: "4", position: 4, step: 1 },
                { tag: "36", position: 36, step: 1 },
                { tag: "37", position: 37, step: 2 },
                { tag: "150", position: 150, step: 5 },
                { tag: "305", position: 305, step: 10 },
                { tag: "337, the track's end", position: 337, step: 10 },
                { tag: "338 reaches no threshold", position: 338, step: 0 },
                { tag: "5000", position: 5000, step: 0 },
                { tag: "negative", position: -5, step: 0 },
            ]
        }

        function test_speedStep(data) {
            compare(page.speedStep(data.position), data.step)
        }

        function test_initShowsWithoutApplying() {
            page.init(false, false)
            compare(child("speedSlider").xPosition, 150)
            compare(child("speedSlider").knobX, 150)
            compare(child("doubleSlider").xPosition, 36)
            verify(child("rowsRadio").isSelect)
            verify(!child("screenRadio").isSelect)
            compare(child("linesInput").textValue, "3")
            compare(ui_View.calls, [])
        }

        function test_storedWheelLines_data() {
            return [
                { tag: "one screen", stored: "1000", screen: true, text: "1", sent: 1000 },
                { tag: "10000 is one screen too", stored: "10000", screen: true, text: "1", sent: 1000 },
                { tag: "100 lines", stored: "100", screen: false, text: "100", sent: 100 },
                { tag: "0 lines becomes 1", stored: "0", screen: false, text: "1", sent: 1 },
                { tag: "text becomes the default 3", stored: "many", screen: false, text: "3", sent: 3 },
            ]
        }

        function test_storedWheelLines(data) {
            ui_View.profile["mouse/scrollRate"] = data.stored
            page.init(true, false)
            compare(child("screenRadio").isSelect, data.screen)
            compare(child("rowsRadio").isSelect, !data.screen)
            if (!data.screen)
                compare(child("linesInput").textValue, data.text)
            compare(ui_View.calls, ["setData(mouse/mouseRate,150)", "setData(mouse/doubleRate,36)",
                                    "setData(mouse/scrollRate," + data.sent + ")", "mouseSetCursorSpeed(5)",
                                    "mouseSetDoubleClickSpeed(1)", "mouseSetVerticalScrollLines(" + data.sent + ")"])
        }

        function test_positionOutsideTheTrack() {
            ui_View.profile["mouse/mouseRate"] = "5000"
            page.init(true, false)
            // The knob rests at the end; the stored position gives step 0.
            compare(child("speedSlider").knobX, 337)
            compare(child("speedSlider").xPosition, 5000)
            verify(ui_View.calls.indexOf("mouseSetCursorSpeed(0)") >= 0)
            compare(ui_View.profile["mouse/mouseRate"], 5000)
        }

        function test_sliderAppliesOnlyItsOwnValue_data() {
            return [
                { tag: "pointer speed at the end", slider: "speedSlider", x: 346, call: "mouseSetCursorSpeed(10)",
                  key: "mouse/mouseRate", position: 337 },
                { tag: "double-click at the start", slider: "doubleSlider", x: 0, call: "mouseSetDoubleClickSpeed(0)",
                  key: "mouse/doubleRate", position: 3 },
            ]
        }

        function test_sliderAppliesOnlyItsOwnValue(data) {
            page.init(false, false)
            const slider = child(data.slider)
            mouseClick(slider, data.x, 3)
            tryCompare(slider, "xPosition", data.position)
            // All three keys are stored, one value is applied.
            compare(ui_View.calls.filter(c => c.startsWith("setData")).length, 3)
            compare(ui_View.calls.filter(c => c.startsWith("mouseSet")), [data.call])
            compare(ui_View.profile[data.key], data.position)
        }

        function test_scrollChoice() {
            page.init(false, false)
            mouseClick(child("screenRadio"))
            verify(!child("rowsRadio").isSelect)
            compare(ui_View.calls.filter(c => c.startsWith("mouseSet")), ["mouseSetVerticalScrollLines(1000)"])
            compare(ui_View.profile["mouse/scrollRate"], 1000)
            ui_View.calls = []
            ui_View.offered = [true, true, true]
            mouseClick(child("rowsRadio"))
            verify(!child("screenRadio").isSelect)
            compare(ui_View.calls.filter(c => c.startsWith("mouseSet")), ["mouseSetVerticalScrollLines(3)"])
        }

        function test_clearedInputSendsOneLine() {
            page.init(false, false)
            const input = child("linesInput")
            mouseClick(input.txtInput)
            verify(input.txtInput.activeFocus)
            input.textValue = ""
            page.systemSettingFocus()
            compare(input.textValue, "1")
            compare(ui_View.calls.filter(c => c.startsWith("mouseSet")), ["mouseSetVerticalScrollLines(1)"])
            compare(ui_View.profile["mouse/scrollRate"], 1)
        }

        function test_inputTakesAtMostThreeDigitsUpTo100() {
            page.init(false, false)
            const input = child("linesInput")
            mouseClick(input.txtInput)
            input.txtInput.selectAll()
            keyClick(Qt.Key_1)
            keyClick(Qt.Key_0)
            keyClick(Qt.Key_1)
            compare(input.textValue, "10")
            keyClick(Qt.Key_0)
            compare(input.textValue, "100")
            keyClick(Qt.Key_Return)
            compare(ui_View.profile["mouse/scrollRate"], 100)
        }

        function test_resetAppliesTheFactoryValues() {
            page.init(false, false)
            mouseClick(child("systemReset"))
            compare(ui_View.calls, ["setData(mouse/mouseRate,337)", "setData(mouse/doubleRate,3)",
                                    "setData(mouse/scrollRate,1000)", "mouseSetCursorSpeed(10)",
                                    "mouseSetDoubleClickSpeed(0)", "mouseSetVerticalScrollLines(1000)"])
            verify(child("screenRadio").isSelect)
        }

        // A desktop without a wheel-lines setting (GNOME): its controls take
        // no clicks and say why; the others work as before.
        function test_settingTheDesktopHasNot() {
            ui_View.offered = [true, true, false]
            page.init(false, false)
            for (const name of ["rowsRadio", "screenRadio"])
                verify(!child(name).enabled, name)
            verify(child("speedSlider").enabled)
            compare(child("wheelNote").text, "not available on this desktop")
            compare(child("speedNote").text, "")
            mouseClick(child("screenRadio"))
            verify(!child("screenRadio").isSelect)
            compare(ui_View.calls, [])
            mouseClick(child("speedSlider"), 346, 3)
            tryCompare(child("speedSlider"), "xPosition", 337)
        }

        function test_failureIsShownUntilAValueApplies() {
            page.init(false, false)
            ui_View.systemMouseApplied(2, false)
            compare(child("doubleNote").text, "could not be applied on this desktop")
            compare(child("speedNote").text, "")
            ui_View.systemMouseApplied(1, true)
            compare(child("doubleNote").text, "could not be applied on this desktop")
            ui_View.systemMouseApplied(2, true)
            compare(child("doubleNote").text, "")
        }

        function test_closeStoresNothing() {
            page.init(false, false)
            verify(mainIten.maskShown)
            mouseClick(findChild(page, "closeButton"))
            verify(!page.visible)
            verify(!mainIten.maskShown)
            compare(ui_View.calls, [])
        }
    }
}
