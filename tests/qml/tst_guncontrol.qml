import QtQuick
import QtTest

// The recoil editor inside the main screen, against a stand-in for the view
// object: weapon records from the file held within the editor's ranges, slot
// choices stored at once, device data sent only when the editor closes after
// a change.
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
        name: "GunControl"
        when: windowShown

        property var scene: null
        property var editor: null

        // The editor is made as its button would make it, unless makeEditor is false.
        function start(gunData, selectGun, makeEditor) {
            failOnWarning(/.?/)
            ui_View.calls = []
            ui_View.global = { "mouse/icType": "553", "mouse/isGun": "true", "mouse/profileNo": "0",
                               "common/language": "English" }
            if (selectGun !== undefined)
                ui_View.global["mouse/selectGun"] = selectGun
            ui_View.profile = {}
            ui_View.gunData = gunData
            const component = Qt.createComponent("qrc:/modules/qml/main.qml")
            compare(component.status, Component.Ready, component.errorString())
            scene = createTemporaryObject(component, testRoot)
            scene.initUI()
            editor = makeEditor === false ? null : scene.gunControl()
            ui_View.calls = []
        }

        function shipped() {
            return { 0: ["M416", "L-Click", "9", "0", "5", "0"], 1: ["AKM", "L-Click", "9", "0", "7", "0"],
                     2: ["M16A4", "L-Click", "9", "0", "8", "0"], 3: ["SCAR-L", "L-Click", "10", "0", "10", "3"],
                     4: ["UNP9", "L-Click", "10", "0", "10", "0"], 5: ["Thomson", "L-Click", "45", "0", "10", "0"] }
        }

        function calls(prefix) {
            return ui_View.calls.filter(c => c.startsWith(prefix))
        }

        function test_recordsFromTheFile_data() {
            return [
                { tag: "shipped", data: shipped(), index: 5,
                  record: ["Thomson", "L-Click", "45", "0", "10", "0"] },
                { tag: "short list keeps the defaults", data: { 1: ["AKM", "L-Click"] }, index: 1,
                  record: ["AKM", "L-Click", "10", "0", "10", "0"] },
                { tag: "non-numbers keep the defaults", data: { 2: ["X", "K", "fast", "left", "-", "many"] }, index: 2,
                  record: ["X", "K", "10", "0", "10", "0"] },
                { tag: "values beyond the ranges are held within them",
                  data: { 3: ["S", "K", "1000", "-5", "200", "999"] }, index: 3,
                  record: ["S", "K", "90", "0", "64", "255"] },
                { tag: "missing file", data: {}, index: 4, record: ["UNP9", "L-Click", "10", "0", "10", "0"] },
            ]
        }

        function test_recordsFromTheFile(data) {
            start(data.data)
            const r = editor.gunNumberModel.get(data.index)
            compare([r.gunName, r.gunKey, r.gunPeriod, r.gunX, r.gunY, r.gunTimes], data.record)
        }

        function test_storedSlots_data() {
            return [
                { tag: "stored", stored: ["3", "4", "5"], slots: [3, 4, 5] },
                { tag: "absent", stored: undefined, slots: [0, 1, 2] },
                { tag: "out of range and garbage", stored: ["9", "-1", "x"], slots: [5, 0, 2] },
                { tag: "short list", stored: ["4"], slots: [4, 1, 2] },
            ]
        }

        function test_storedSlots(data) {
            start(shipped(), data.stored)
            compare([editor.selectGun1, editor.selectGun2, editor.selectGun3], data.slots)
            compare(editor.gunNumber_lv.currentIndex, data.slots[0])
        }

        // The button Save carries the slotted weapons' firing periods, made
        // editor or not: before it is made they come from the stored records.
        function test_buttonSaveSendsTheSlotPeriods_data() {
            return [
                { tag: "editor not made", make: false },
                { tag: "editor made", make: true },
            ]
        }

        function test_buttonSaveSendsTheSlotPeriods(data) {
            start(shipped(), ["5", "3", "0"], data.make)
            findChild(scene, "keyMatrixMain").modKeys.saveData()
            const sent = calls("mouseSetKeyMatrix")
            compare(sent.length, 1)
            verify(sent[0].endsWith(",true,45,10,9)"), sent[0])
            compare(scene.gunControlMain !== null, data.make)
        }

        function test_periodTenShowsTenMS() {
            start({ 0: ["M416", "L-Click", "10", "0", "5", "0"] })
            compare(findChild(editor, "rateSlider").textValue, "10MS")
        }

        function test_choosingAWeaponStoresTheSlotsAndSendsNothing() {
            start(shipped())
            findChild(editor, "slotSelector").currentSelect = 1
            editor.chooseWeapon(1)
            compare(ui_View.global["mouse/selectGun"], [0, 1, 2].map((v, i) => i === 1 ? 1 : v))
            compare(editor.selectGun2, 1)
            verify(editor.isSave)
            compare(calls("mouseSendGundata"), [])
        }

        // The weapon list by keyboard: Up and Down choose for the slot as a
        // click does, and stop at the ends; the list names the weapon.
        function test_weaponListByKeyboard_data() {
            return [
                { tag: "Down twice", from: 0, keys: [Qt.Key_Down, Qt.Key_Down], chosen: 2 },
                { tag: "Up at the first holds", from: 0, keys: [Qt.Key_Up], chosen: 0 },
                { tag: "Down at the last holds", from: 5, keys: [Qt.Key_Down], chosen: 5 },
            ]
        }
        function test_weaponListByKeyboard(data) {
            start(shipped(), [String(data.from), "1", "2"])
            editor.open()
            const list = findChild(editor, "weaponList")
            list.forceActiveFocus()
            for (const key of data.keys)
                keyClick(key)
            compare(list.currentIndex, data.chosen)
            compare(editor.selectGun1, data.chosen)
            compare(editor.isSave, data.chosen !== data.from)
            compare(list.Accessible.role, Accessible.List)
            compare(list.Accessible.name, "Gun: " + shipped()[data.chosen][0])
            editor.close()
        }

        function test_closingWithoutChangeSendsNothing() {
            start(shipped())
            editor.open()
            editor.close()
            compare(calls("mouseSendGundata"), [])
        }

        function test_closingAfterAChangeSendsTheThreeSlots() {
            start(shipped(), ["3", "4", "5"])
            editor.open()
            findChild(editor, "slotSelector").currentSelect = 2
            editor.chooseWeapon(0)
            editor.close()
            verify(!editor.isSave)
            compare(calls("mouseSendGundata"), ["mouseSendGundata(1,3|0|10)", "mouseSendGundata(2,0|0|10)",
                                                "mouseSendGundata(3,0|0|5)"])
        }

        function test_editsAreStoredAtOnce() {
            start(shipped())
            editor.yField.textValue = "33"
            editor.yField.endInputSignal()
            compare(calls("mouseSaveGundata"), ["mouseSaveGundata(0,M416|L-Click|9|0|33|0)"])
            compare(findChild(editor, "aimDot").y, 89 + 94 * 33 / 64)
            editor.timesField.textValue = "12"
            editor.timesField.endInputSignal()
            compare(ui_View.gunData[0][5], "12")
        }

        function test_endlessTicksTimesToZero() {
            start(shipped())
            editor.chooseWeapon(3) // times 3: Endless stays as it was
            const endless = findChild(editor, "endless")
            endless.isSelect = false
            endless.btnClick(-1)
            compare(editor.timesField.textValue, "0")
            compare(ui_View.gunData[3][5], "0")
        }

        function test_factoryReset() {
            start(shipped(), ["3", "4", "5"])
            editor.resetData()
            compare(ui_View.global["mouse/selectGun"], [0, 1, 2])
            compare(calls("mouseSendGundata"), ["mouseSendGundata(1,0|0|5)", "mouseSendGundata(2,0|0|7)",
                                                "mouseSendGundata(3,0|0|8)"])
            compare(ui_View.gunData[0], ["M416", "L-Click", "9", "0", "5", "0"])
            compare(editor.gunNumber_lv.currentIndex, 0)
        }
    }
}
