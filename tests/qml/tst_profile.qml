import QtQuick
import QtTest

// The profile page and the profile switch of the main screen, against a
// stand-in for the view object.
Item {
    id: testRoot
    width: 1024
    height: 640

    ViewStandIn { id: ui_View }

    QtObject {
        id: hid
        function hid560_02H_SetCurrentProfile(profile) {}
    }

    QtObject {
        id: ui_Ctl
        function onXChanged(dx) {}
        function onYChanged(dy) {}
        function onMinimize() {}
        function onClose() {}
    }

    TestCase {
        id: test
        name: "Profile"
        when: windowShown

        property var scene: null
        property var page: null

        function start(names, slot, isGun) {
            failOnWarning(/.?/)
            ui_View.calls = []
            ui_View.global = { "mouse/icType": "553", "mouse/isGun": isGun ? "true" : "false",
                               "mouse/profileNo": String(slot), "common/language": "English" }
            ui_View.profile = { "mouse/reportRate": "2" }
            ui_View.nameList = names
            ui_View.importAnswer = true
            ui_View.fileProblem = 0
            const component = Qt.createComponent("qrc:/modules/qml/main.qml")
            compare(component.status, Component.Ready, component.errorString())
            scene = createTemporaryObject(component, testRoot)
            scene.initUI()
            page = findChild(scene, "profileMain")
            ui_View.calls = []
        }

        function names() {
            const list = []
            for (let i = 0; i < page.profileDataModel0.count; ++i) {
                const entry = page.profileDataModel0.get(i)
                list.push(entry.textValue + entry.profileNo)
            }
            return list
        }

        function callsStartingWith(prefix) {
            return ui_View.calls.filter(c => c.startsWith(prefix))
        }

        function test_storedList_data() {
            return [
                { tag: "one entry and the filler", stored: ["Standard0", "listpadtoken"], shown: ["Standard0"] },
                { tag: "entry 0 takes the translated standard name", stored: ["Mine0", "FPS1"],
                  shown: ["Standard0", "FPS1"] },
                { tag: "more than six entries", stored: ["a0", "b1", "c2", "d3", "e4", "f5", "g6", "h7"],
                  shown: ["Standard0", "b1", "c2", "d3", "e4", "f5"] },
                { tag: "names ending in non-digits are no entries", stored: ["Standard0", "odd", "x", "", "FPS2"],
                  shown: ["Standard0", "FPS2"] },
                { tag: "no stored list", stored: [], shown: ["Standard0"] },
                { tag: "a name that looks like markup", stored: ["Standard0", "<b>bold</b>1"],
                  shown: ["Standard0", "<b>bold</b>1"] },
            ]
        }

        function test_storedList(data) {
            start(data.stored, 0, false)
            compare(names(), data.shown)
            compare(findChild(scene, "profileBtn").count, data.shown.length)
        }

        function test_deleteKeepsPositionsAsSlots() {
            start(["Standard0", "profile_01", "profile_12"], 0, false)
            page.profileList.currentIndex = 1
            page.profileMenuCmd(0)
            compare(names(), ["Standard0", "profile_12"])
            compare(ui_View.nameList, ["Standard0", "profile_12"])
            // profile_1 now sits at position 1: choosing it makes slot 1 current.
            page.changeProfile(1)
            verify(ui_View.calls.indexOf("setCurrentProfile(1)") >= 0)
            compare(ui_View.global["mouse/profileNo"], 1)
        }

        function test_deleteRefusedOnFirstAndInUse_data() {
            return [ { tag: "first entry", position: 0 }, { tag: "entry in use", position: 2 } ]
        }

        function test_deleteRefusedOnFirstAndInUse(data) {
            start(["Standard0", "a1", "b2"], 2, false)
            page.profileList.currentIndex = data.position
            page.profileMenuCmd(0)
            compare(names(), ["Standard0", "a1", "b2"])
            compare(callsStartingWith("updataNameList"), [])
        }

        function test_newTakesTheFirstFreeNumberAndName() {
            start(["Standard0", "profile_02"], 0, false)
            page.newProfile()
            compare(names(), ["Standard0", "profile_02", "profile_11"])
            compare(page.profileList.currentIndex, 2)
            compare(callsStartingWith("resetProfile"), ["resetProfile(1)"])
            compare(ui_View.nameList, ["Standard0", "profile_02", "profile_11"])
        }

        function test_newWithSixEntriesResetsTheUnusedSlot() {
            start(["Standard0", "a1", "b2", "c3", "d4", "e5"], 0, false)
            page.newProfile()
            compare(page.profileDataModel0.count, 6)
            compare(callsStartingWith("resetProfile"), ["resetProfile(6)"])
        }

        function test_importResults_data() {
            return [
                { tag: "imported", answer: true, problem: 0, entries: 3, notice: "" },
                { tag: "cancelled: the entry stays", answer: false, problem: 1, entries: 3, notice: "" },
                { tag: "not a profile: nothing changes", answer: false, problem: 3, entries: 2,
                  notice: "This is not a profile file." },
                { tag: "too large: nothing changes", answer: false, problem: 4, entries: 2,
                  notice: "The file is larger than 1 MiB." },
            ]
        }

        function test_importResults(data) {
            start(["Standard0", "a1"], 0, false)
            ui_View.importAnswer = data.answer
            ui_View.fileProblem = data.problem
            page.profileMenuCmd(2)
            compare(callsStartingWith("loadProfile"), ["loadProfile(2)"])
            compare(callsStartingWith("resetProfile"), [])
            compare(page.profileDataModel0.count, data.entries)
            compare(ui_View.nameList.length, data.entries)
            compare(page.notice, data.notice)
        }

        function test_importIntoTheSlotInUseSendsIt() {
            start(["Standard0", "a1", "b2", "c3", "d4", "e5"], 3, false)
            page.profileList.currentIndex = 3
            page.profileMenuCmd(2)
            compare(callsStartingWith("loadProfile"), ["loadProfile(3)"])
            verify(callsStartingWith("mouseSetReportRate").length === 1)
        }

        function test_exportGoesToTheSlotInUse() {
            start(["Standard0", "a1", "b2"], 2, false)
            page.profileList.currentIndex = 1
            page.profileMenuCmd(1)
            compare(callsStartingWith("saveProfile"), ["saveProfile(2)"])
        }

        function test_rename_data() {
            return [
                { tag: "new name", text: "Sniper", shown: ["Standard0", "Sniper1"], written: true },
                { tag: "name taken", text: "Standard", shown: ["Standard0", "a1"], written: false },
                { tag: "unchanged name", text: "a", shown: ["Standard0", "a1"], written: false },
            ]
        }

        function test_rename(data) {
            start(["Standard0", "a1"], 0, false)
            const row = page.profileList.itemAtIndex(1)
            verify(row)
            row.editing = true
            findChild(row, "nameInput").text = data.text
            page.profileFocus()
            verify(!row.editing)
            compare(names(), data.shown)
            compare(callsStartingWith("updataNameList").length, data.written ? 1 : 0)
        }

        function test_switchSendsEveryPageInOrder_data() {
            return [ { tag: "without recoil function", isGun: false }, { tag: "with recoil function", isGun: true } ]
        }

        function test_switchSendsEveryPageInOrder(data) {
            start(["Standard0", "a1"], 0, data.isGun)
            page.changeProfile(1)
            const order = ["setGlobalData(mouse/profileNo,1)", "setCurrentProfile(1)", "mouseSetReportRate",
                           "mouseSetDpi", "mouseSetRGB", "mouseSetCursorSpeed"]
            if (data.isGun)
                order.push("mouseSwitchKeyMatrix(1)", "mouseResetKeyMatrix")
            let last = -1
            for (const call of order) {
                const at = ui_View.calls.findIndex(c => c.startsWith(call))
                verify(at > last, call + " after the call before it: " + ui_View.calls.join("; "))
                last = at
            }
            compare(callsStartingWith("mouseSwitchKeyMatrix").length, data.isGun ? 1 : 0)
            compare(page.profileNo, 1)
            verify(ui_View.enabled)
        }

        function test_switchToTheSlotInUseDoesNothing() {
            start(["Standard0", "a1"], 1, true)
            page.changeProfile(1)
            compare(ui_View.calls, [])
        }
    }
}
