import QtQuick
import QtTest

// The button assignment page in the main screen, against the stand-in view:
// entry texts, the dialog's captures and picks, what closing applies, the
// panel's restore and its Save call.
Item {
    id: testRoot
    width: 1024
    height: 640

    ViewStandIn { id: ui_View }
    QtObject {
        id: ui_Ctl
        function onXChanged(dx) {}
        function onYChanged(dy) {}
        function onMinimize() {}
        function onClose() {}
    }

    TestCase {
        id: test
        name: "KeyAssignment"
        when: windowShown

        property var scene: null
        property var panel: null
        property var dialog: null
        property var lightingDefaults: null

        function init() {
            failOnWarning(/.?/)
            ui_View.calls = []
            ui_View.global = { "mouse/isGun": "true", "mouse/keyCount": "8", "common/language": "English" }
            ui_View.profile = {}
            if (!lightingDefaults)
                lightingDefaults = ui_View.defaults
            ui_View.defaults = Object.assign({}, lightingDefaults, {
                "mouseKeyMatrix/0": ["0", "0", "240", "0"], "mouseKeyMatrix/1": ["0", "0", "241", "0"],
                "mouseKeyMatrix/2": ["0", "0", "242", "0"], "mouseKeyMatrix/3": ["4", "0", "3", "0"],
                "mouseKeyMatrix/4": ["0", "0", "243", "0"], "mouseKeyMatrix/5": ["5", "0", "1", "0"],
                "mouseKeyMatrix/6": ["5", "0", "2", "0"], "mouseKeyMatrix/7": ["0", "240", "30", "2"],
                "mouseKeyMatrix/14": ["255", "0", "1", "0"], "mouseKeyMatrix/15": ["255", "0", "2", "0"],
                "mouseMacroKey/3": "Reload"
            })
            ui_View.langs = {}
            const component = Qt.createComponent("qrc:/modules/qml/main.qml")
            compare(component.status, Component.Ready, component.errorString())
            scene = createTemporaryObject(component, testRoot)
            scene.initUI()
            panel = findChild(scene, "keyMatrixMain")
            dialog = findChild(scene, "keyAssigmentMain")
            verify(panel && dialog)
        }

        function bytesOf(i) {
            const e = panel.modKeys.get(i)
            return [e.keyCode0, e.keyCode1, e.keyCode2, e.keyCode3].join(" ")
        }
        function working() {
            return [dialog.keyCode0, dialog.keyCode1, dialog.keyCode2, dialog.keyCode3].join(" ")
        }
        function keys(events, target) {
            for (const [down, code] of events)
                scene.msg_KB(down, code)
        }

        function test_entryText_data() {
            return [
                { tag: "left key", entry: [0, 0, 0xF0, 0], text: "Left Key" },
                { tag: "any other mouse entry is double fire", entry: [0, 0, 0, 0], text: "Double Fire" },
                { tag: "fire key", entry: [1, 0x04, 33, 2], text: "A" },
                { tag: "combination", entry: [2, 3, 4, 0], text: "LCtrl+LShift+A" },
                { tag: "combination, right modifiers and two keys", entry: [2, 0x90, 0x1E, 0x28], text: "RCtrl+RWin+1+Enter" },
                { tag: "media", entry: [3, 0, 0xCD, 0], text: "Play/Pause" },
                { tag: "unknown media", entry: [3, 0, 0x12, 0x34], text: "" },
                { tag: "macro: the bound name", entry: [4, 0, 3, 0], text: "Reload" },
                { tag: "sniper", entry: [5, 0, 4, 0], text: "Sniper Key" },
                { tag: "DPI function 9", entry: [5, 0, 9, 0], text: "" },
                { tag: "Windows: Search", entry: [6, 0, 0x21, 0x02], text: "Search" },
                { tag: "shortcut: Redo", entry: [7, 0, 0xE0, 0x1C], text: "Redo" },
                { tag: "two guns", entry: [8, 0, 2, 0], text: "Two Gun" },
                { tag: "fixed entry", entry: [0xFF, 0, 1, 0], text: "" },
                { tag: "not numbers", entry: [NaN, NaN, NaN, NaN], text: "" },
                { tag: "key code above 0xFF", entry: [1, 0x104, 0, 0], text: "" }
            ]
        }
        function test_entryText(data) {
            const e = data.entry
            compare(dialog.keyCodeToString(e[0], e[1], e[2], e[3]), data.text)
        }

        function test_storedEntriesLoad() {
            compare(bytesOf(3), "4 0 3 0")
            compare(panel.modKeys.get(3).keyText, "Reload")
            compare(panel.modKeys.get(7).keyText, "Double Fire")
            // A missing entry shows nothing and is not a number.
            verify(isNaN(panel.modKeys.get(9).keyCode0))
            compare(panel.modKeys.get(9).keyText, "")
            compare(findChild(scene, "keyRow8").visible, false)
        }

        function test_lastLeftKeyCannotBeEdited() {
            scene.editButton(0, true)
            verify(!dialog.visible)
            compare(findChild(scene, "mouseMain").selectKey, -1)
            scene.editButton(1, false)
            verify(dialog.visible)
            dialog.close()
            // With a second left key either can be changed.
            panel.modKeys.set(2, { keyCode0: 0, keyCode1: 0, keyCode2: 0xF0, keyCode3: 0, keyText: "Left Key" })
            scene.editButton(0, false)
            verify(dialog.visible)
        }

        // The protected click says why, beside what was clicked, until the
        // next action.
        function test_lastLeftKeySaysWhy_data() {
            return [ { tag: "tag on the picture", fromPicture: true, item: "tag0" },
                     { tag: "row of the panel", fromPicture: false, item: "keyRow0" } ]
        }
        function test_lastLeftKeySaysWhy(data) {
            const notice = findChild(scene, "clickNotice")
            verify(!notice.visible)
            scene.editButton(0, data.fromPicture)
            verify(notice.visible)
            compare(notice.text, "Key 1 is the only button on the left click, so it keeps it: "
                    + "give another button the left click first.")
            const clicked = findChild(scene, data.item)
            const at = clicked.mapToItem(scene, 0, 0)
            verify(Math.abs(notice.y - (at.y + clicked.height)) <= 8, "below what was clicked: " + notice.y)
            verify(notice.x + notice.width <= scene.width)
            scene.editButton(1, false)
            verify(!notice.visible)
            verify(dialog.visible)
            dialog.close()
        }

        function test_comboCapture_data() {
            return [
                { tag: "LCtrl LShift A", keys: [[true, 0xE0], [true, 0xE1], [true, 0x04], [false, 0x04]],
                  box: "LCtrl + LShift + A", entry: "2 3 4 0", text: "LCtrl + LShift + A", panel: "LCtrl+LShift+A" },
                { tag: "a third plain key changes nothing", keys: [[true, 0x04], [true, 0x05], [true, 0x06]],
                  box: "A + B", entry: "2 0 4 5", text: "A + B", panel: "A+B" },
                { tag: "a modifier again is named again", keys: [[true, 0xE2], [true, 0xE2], [true, 0x2C]],
                  box: "LAlt + LAlt + Space", entry: "2 4 44 0", text: "LAlt + LAlt + Space", panel: "LAlt+Space" },
                { tag: "an empty combination leaves the entry", keys: [[false, 0x04]],
                  box: "", entry: "0 0 241 0", text: "Right Key", panel: "Right Key" }
            ]
        }
        function test_comboCapture(data) {
            scene.editButton(1, false)
            const box = findChild(dialog, "comboBox")
            mouseClick(box)
            verify(dialog.isComboInput)
            compare(ui_View.calls.filter(c => c.startsWith("startKeyCapture")), ["startKeyCapture(keyAssignment)"])
            keys(data.keys)
            compare(box.text, data.box)
            mouseClick(findChild(dialog, "comboConfirm"))
            verify(!dialog.isComboInput)
            compare(ui_View.calls.filter(c => c.startsWith("stopKeyCapture")), ["stopKeyCapture(keyAssignment)"])
            compare(working(), data.entry)
            compare(dialog.keyString, data.text)
            dialog.close()
            compare(bytesOf(1), data.entry)
            compare(panel.modKeys.get(1).keyText, data.text)
            compare(panel.isSave, data.entry !== "0 0 241 0")
            // The panel shows the text the entry gives when it loads anew.
            compare(dialog.keyCodeToString(...bytesOf(1).split(" ").map(Number)), data.panel)
        }

        function test_keysOnlyWhileCapturing() {
            scene.editButton(1, false)
            keys([[true, 0x04]])
            compare(working(), "0 0 241 0")
            mouseClick(findChild(dialog, "comboBox"))
            mouseClick(findChild(dialog, "comboCancel"))
            keys([[true, 0x04]])
            compare(working(), "0 0 241 0")
            compare(findChild(dialog, "comboBox").text, "Click Input")
        }

        // A key input ends when nobody types for a while, or when the window
        // is minimised or hidden; the entry stays as it was.
        function test_captureEndsByItself_data() {
            return [
                { tag: "a while without keys", idle: 300, interrupt: false },
                { tag: "the window left", idle: 60000, interrupt: true },
            ]
        }

        function test_captureEndsByItself(data) {
            scene.editButton(1, false)
            dialog.idleStopMs = data.idle
            mouseClick(findChild(dialog, "fireKeyBox"))
            verify(dialog.isFireInput)
            if (data.interrupt)
                ui_View.keyCaptureInterrupted()
            tryCompare(dialog, "isFireInput", false, 2000)
            keys([[true, 0x04]])
            compare(working(), "0 0 241 0")
            dialog.idleStopMs = 60000
        }

        function test_fireCaptureTakesFirstReport() {
            scene.editButton(1, false)
            dialog.setFireRate(33)
            dialog.setFireTimes(2)
            mouseClick(findChild(dialog, "fireKeyBox"))
            verify(dialog.isFireInput)
            keys([[false, 0x04], [true, 0x05]])   // a release counts
            verify(!dialog.isFireInput)
            compare(working(), "1 4 33 2")
            compare(findChild(dialog, "fireKeyBox").text, "A")
            // Rate and times follow into the fire entry.
            dialog.setFireRate(20)
            dialog.setFireTimes(0)
            compare(working(), "1 4 20 0")
        }

        function test_samePickLeavesUnsaved() {
            scene.editButton(1, false)
            mouseClick(findChild(dialog, "mouseRadio2"))   // "Right Key", what it had
            dialog.close()
            compare(panel.isSave, false)
            scene.editButton(1, false)
            mouseClick(findChild(dialog, "mouseRadio3"))
            compare(dialog.title, "Key 2 : Forward Key")
            dialog.close()
            compare(panel.isSave, true)
            compare(bytesOf(1), "0 0 244 0")
        }

        function test_gridAndRadioPicks_data() {
            return [
                { tag: "Search", drop: "windowsDrop", cell: 2, entry: "6 0 33 2", text: "Search" },
                { tag: "Volume down", drop: "mediaDrop", cell: 7, entry: "3 0 234 0", text: "Volume-" },
                { tag: "Select All", drop: "shortcutDrop", cell: 9, entry: "7 0 224 4", text: "Select All" },
                { tag: "sniper", radio: "dpiRadio3", entry: "5 0 4 0", text: "Sniper Key" },
                { tag: "three guns", radio: "gunRadio2", entry: "8 0 3 0", text: "Three Gun" }
            ]
        }
        function test_gridAndRadioPicks(data) {
            scene.editButton(2, false)
            if (data.drop) {
                const drop = findChild(dialog, data.drop)
                drop.currentSelect = data.cell
                drop.btnClick()
            } else {
                const radio = findChild(dialog, data.radio)
                const scroller = findChild(dialog, "sectionScroller")
                scroller.contentY = scroller.contentHeight - scroller.height
                mouseClick(radio)
            }
            compare(working(), data.entry)
            compare(dialog.keyString, data.text)
        }

        // A grid opened low in the dialog shows whole: the sections scroll.
        function test_openGridShowsWhole_data() {
            return [{ tag: "media", drop: "mediaDrop" }, { tag: "Windows", drop: "windowsDrop" },
                    { tag: "shortcuts", drop: "shortcutDrop" }]
        }
        function test_openGridShowsWhole(data) {
            scene.editButton(2, false)
            const drop = findChild(dialog, data.drop)
            const scroller = findChild(dialog, "sectionScroller")
            const options = findChild(drop, "optionArea")
            scroller.contentY = 0
            const head = findChild(drop, "head")
            if (head.mapToItem(scroller, 0, 0).y + head.height > scroller.height)
                scroller.contentY = head.mapToItem(scroller.contentItem, 0, 0).y + head.height - scroller.height
            mouseClick(head)
            tryCompare(findChild(drop, "content"), "y", 0)
            const top = head.mapToItem(scroller, 0, 0).y
            const bottom = options.mapToItem(scroller, 0, options.height).y
            verify(top >= 0, "head at " + top)
            verify(bottom <= scroller.height, "grid ends at " + bottom + " of " + scroller.height)
        }

        // The macro list starts from the stored names, or from the macro
        // editor's once it is made (it keeps the list in step from then on).
        function test_macroListStartsFromTheNames_data() {
            return [
                { tag: "editor not made", stored: ["Reload", "listpadtoken"], made: null, shown: ["Reload"] },
                { tag: "editor made", stored: ["Renamed elsewhere"], made: ["Reload", "Spray"],
                  shown: ["Reload", "Spray"] },
            ]
        }
        function test_macroListStartsFromTheNames(data) {
            if (data.made) {
                ui_View.nameList = data.made
                scene.macroEditor()
            }
            ui_View.nameList = data.stored
            scene.editButton(2, false)
            const items = dialog.macroList.mdItems
            const shown = []
            for (let i = 0; i < items.count; ++i)
                shown.push(items.get(i).textValue)
            compare(shown, data.shown)
        }

        function test_macroBinding() {
            // The dialog makes its macro list when it first opens.
            scene.editButton(2, false)
            dialog.macroList.addData(["Reload", "Spray"], true)
            dialog.setMacroMode(2)
            dialog.macroList.valueChange(1)
            compare(working(), "4 2 2 0")
            compare(dialog.keyString, "Spray")
            dialog.close()
            // Sent into the slot of button 3 at once.
            verify(ui_View.calls.indexOf("mouseSendMacroData(2)") >= 0)
            verify(ui_View.calls.indexOf("setData(mouseMacroKey/2,Spray)") >= 0)
            compare(panel.modKeys.get(2).keyText, "Spray")
        }

        // Button 4 plays "Reload" from slot 4: another macro there has the
        // same four bytes, yet it is sent and named; the same macro again is not.
        function test_macroRebinding_data() {
            return [
                { tag: "another macro", pick: 1, sent: true, name: "Spray" },
                { tag: "the same macro", pick: 0, sent: false, name: "Reload" }
            ]
        }
        function test_macroRebinding(data) {
            scene.editButton(3, false)
            dialog.macroList.addData(["Reload", "Spray"], true)
            dialog.macroList.valueChange(data.pick)
            compare(working(), "4 0 3 0")
            ui_View.calls = []
            dialog.close()
            compare(ui_View.calls.indexOf("mouseSendMacroData(3)") >= 0, data.sent)
            compare(ui_View.calls.indexOf("setData(mouseMacroKey/3,Spray)") >= 0, data.sent)
            compare(panel.modKeys.get(3).keyText, data.name)
            compare(panel.isSave, data.sent)
        }

        function test_restoreAndSave() {
            scene.editButton(5, false)
            mouseClick(findChild(dialog, "mouseRadio0"))
            dialog.restoreFactory()
            compare(working(), "5 0 1 0")
            compare(dialog.keyString, "DPI+")
            dialog.close()
            panel.modKeys.set(6, { keyCode0: 0, keyCode1: 0, keyCode2: 0xF4, keyCode3: 0, keyText: "Forward Key" })
            panel.restoreAll()
            compare(bytesOf(6), "5 0 2 0")
            verify(panel.isSave)
            ui_View.calls = []
            findChild(scene, "saveButton").clicked()
            compare(ui_View.calls.length, 1)
            verify(ui_View.calls[0].startsWith("mouseSetKeyMatrix(0,0,240,0,0,0,241,0,"), ui_View.calls[0])
            verify(ui_View.calls[0].endsWith(",255,0,2,0,true,10,10,10)"), ui_View.calls[0])
            verify(!panel.isSave)
        }
    }
}
