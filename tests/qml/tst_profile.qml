import QtQuick
import QtTest
import Marlo

// The profile page and the profile switch of the main screen, against a
// stand-in for the view object.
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
        name: "Profile"
        when: windowShown

        property var scene: null
        property var page: null
        // What the start called, before start() forgets it.
        property var startCalls: []

        function start(names, slot, isGun) {
            failOnWarning(/.?/)
            ui_View.calls = []
            ui_View.global = { "mouse/icType": "553", "mouse/isGun": isGun ? "true" : "false",
                               "mouse/profileNo": String(slot), "common/language": "English" }
            ui_View.profile = { "mouse/reportRate": "2" }
            ui_View.nameList = names
            ui_View.profiles = {}
            ui_View.importName = "imported"
            ui_View.exportTarget = "/home/user/backup.pf"
            ui_View.fileProblem = Failure.None
            ui_View.fileFailure = ""
            ui_View.failures = 0
            ui_View.failingCall = ""
            const component = Qt.createComponent("qrc:/modules/qml/main.qml")
            compare(component.status, Component.Ready, component.errorString())
            scene = createTemporaryObject(component, testRoot)
            scene.initUI()
            page = findChild(scene, "profileMain")
            startCalls = ui_View.calls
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
                { tag: "one entry and the filler", stored: ["Standard0", "listpadtoken"], shown: ["Standard0"], written: false },
                { tag: "entry 0 takes the translated standard name", stored: ["Mine0", "FPS1"],
                  shown: ["Standard0", "FPS1"], written: true },
                { tag: "more than six entries", stored: ["a0", "b1", "c2", "d3", "e4", "f5", "g6", "h7"],
                  shown: ["Standard0", "b1", "c2", "d3", "e4", "f5"], written: true },
                { tag: "names ending in non-digits are no entries", stored: ["Standard0", "odd", "x", "", "FPS2"],
                  shown: ["Standard0", "FPS2"], written: true },
                { tag: "no stored list", stored: [], shown: ["Standard0"], written: true },
                { tag: "a name that looks like markup", stored: ["Standard0", "<b>bold</b>1"],
                  shown: ["Standard0", "<b>bold</b>1"], written: false },
                { tag: "slots the pages do not use are no entries", stored: ["Standard0", "x7", "FPS2"],
                  shown: ["Standard0", "FPS2"], written: true },
                { tag: "a second entry on a slot is left out", stored: ["Standard0", "a1", "b1"],
                  shown: ["Standard0", "a1"], warning: /names slot 1 which an earlier entry holds/, written: true },
            ]
        }

        function test_storedList(data) {
            if (data.warning)
                ignoreWarning(data.warning)
            start(data.stored, 0, false)
            compare(names(), data.shown)
            // The list goes back to the file only when the start changed it.
            compare(startCalls.filter(c => c.startsWith("updataNameList")),
                    data.written ? ["updataNameList(2," + data.shown.join("|") + ")"] : [])
            compare(findChild(scene, "profileBtn").count, data.shown.length)
        }

        // The slot in use is what was stored, unless no entry holds it.
        function test_slotInUseAtStart_data() {
            return [
                { tag: "stored slot behind a gap", stored: ["Standard0", "b2", "d4"], slot: 4, inUse: 4, row: 2 },
                { tag: "stored slot without an entry", stored: ["Standard0", "b2"], slot: 3, inUse: 0, row: 0 },
            ]
        }

        function test_slotInUseAtStart(data) {
            start(data.stored, data.slot, false)
            compare(page.profileNo, data.inUse)
            compare(page.inUseIndex, data.row)
            compare(findChild(scene, "profileBtn").currentSelect, data.row)
        }

        // Every entry keeps its slot when an entry before it goes.
        function test_deleteKeepsEverySlot() {
            start(["Standard0", "profile_01", "profile_12", "c3"], 3, false)
            page.profileList.currentIndex = 1
            page.profileMenuCmd(0)
            compare(names(), ["Standard0", "profile_12", "c3"])
            compare(ui_View.nameList, ["Standard0", "profile_12", "c3"])
            // The entry in use moved up a row; the drop-down follows it.
            compare(page.inUseIndex, 2)
            compare(findChild(scene, "profileBtn").currentSelect, 2)
            // Choosing profile_1 in the drop-down uses its own slot.
            page.useEntry(1)
            verify(ui_View.calls.indexOf("setCurrentProfile(2)") >= 0)
            compare(ui_View.global["mouse/profileNo"], 2)
            // New takes the freed slot, never one in use.
            ui_View.calls = []
            page.newProfile()
            compare(callsStartingWith("resetProfile"), ["resetProfile(1)"])
            compare(names(), ["Standard0", "profile_12", "c3", "profile_01"])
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

        // Delete asks first, by the page's button or the list's menu; OK or
        // Enter deletes, Cancel, Escape or a click beside the question keeps
        // the entry. The answer goes to the entry asked about.
        function test_deleteAsksFirst_data() {
            return [
                { tag: "button, OK", from: "button", answer: "ok", deleted: true },
                { tag: "button, Enter", from: "button", answer: "enter", deleted: true },
                { tag: "menu, OK", from: "menu", answer: "ok", deleted: true },
                { tag: "button, Cancel", from: "button", answer: "cancel", deleted: false },
                { tag: "button, Escape", from: "button", answer: "escape", deleted: false },
                { tag: "menu, click beside the question", from: "menu", answer: "beside", deleted: false },
            ]
        }
        function test_deleteAsksFirst(data) {
            start(["Standard0", "a1", "b2"], 2, false)
            page.open()
            scene.forceActiveFocus()
            page.profileList.currentIndex = 1
            if (data.from === "button") {
                mouseClick(findChild(page, "deleteButton"))
            } else {
                const row = page.profileList.itemAtIndex(1)
                mouseClick(row, 40, 10, Qt.RightButton)
                mouseClick(findChild(page, "profileMenu"), 20, 12)
            }
            const question = findChild(page, "deleteQuestion")
            verify(question.visible)
            compare(findChild(question, "questionText").text, "Delete the profile “a”? Its settings are lost.")
            compare(names(), ["Standard0", "a1", "b2"], "nothing goes before the answer")
            // The selection moving meanwhile changes nothing of the answer.
            page.profileList.currentIndex = 0
            if (data.answer === "ok")
                mouseClick(findChild(question, "questionOk"))
            else if (data.answer === "cancel")
                mouseClick(findChild(question, "questionCancel"))
            else if (data.answer === "beside")
                mouseClick(question, 4, 4)
            else
                keyClick(data.answer === "enter" ? Qt.Key_Return : Qt.Key_Escape)
            verify(!question.visible)
            verify(page.visible, "the page stays open")
            compare(names(), data.deleted ? ["Standard0", "b2"] : ["Standard0", "a1", "b2"])
            compare(callsStartingWith("updataNameList").length, data.deleted ? 1 : 0)
            page.close()
        }

        // An entry that cannot go says why instead of asking.
        function test_deleteRefusalSaysWhy_data() {
            return [
                { tag: "first entry", position: 0, notice: "The first profile stays: it cannot be deleted." },
                { tag: "entry in use", position: 2,
                  notice: "The profile in use cannot be deleted: switch to another one first." },
            ]
        }
        function test_deleteRefusalSaysWhy(data) {
            start(["Standard0", "a1", "b2"], 2, false)
            page.open()
            page.profileList.currentIndex = data.position
            mouseClick(findChild(page, "deleteButton"))
            verify(!findChild(page, "deleteQuestion").visible)
            compare(page.notice, data.notice)
            compare(names(), ["Standard0", "a1", "b2"])
            page.close()
        }

        // A notice tells of the last action and goes with the next one.
        function test_noticeGoesWithTheNextAction() {
            start(["Standard0", "b2"], 2, false)
            page.open()
            ui_View.fileProblem = Failure.NotAProfile
            ui_View.importName = ""
            mouseClick(findChild(page, "importButton"))
            compare(page.notice, "This is not a profile file.")
            mouseClick(page.profileList.itemAtIndex(0), 40, 10)
            compare(page.notice, "")
            // The Export button names the file it wrote.
            ui_View.fileProblem = Failure.None
            mouseClick(findChild(page, "exportButton"))
            compare(page.notice, "Exported to /home/user/backup.pf")
            compare(callsStartingWith("saveProfile"), ["saveProfile(0)"])
            page.close()
        }

        function test_newTakesTheFirstFreeNumberAndName() {
            start(["Standard0", "profile_02"], 0, false)
            page.newProfile()
            compare(names(), ["Standard0", "profile_02", "profile_11"])
            compare(page.profileList.currentIndex, 2)
            compare(callsStartingWith("resetProfile"), ["resetProfile(1)"])
            compare(ui_View.nameList, ["Standard0", "profile_02", "profile_11"])
        }

        function test_sixEntriesRefuseNewAndImport_data() {
            return [ { tag: "New", cmd: -1 }, { tag: "Import", cmd: 2 } ]
        }

        function test_sixEntriesRefuseNewAndImport(data) {
            start(["Standard0", "a1", "b2", "c3", "d4", "e5"], 3, false)
            page.profileList.currentIndex = 3
            if (data.cmd < 0)
                page.newProfile()
            else
                page.profileMenuCmd(data.cmd)
            compare(names(), ["Standard0", "a1", "b2", "c3", "d4", "e5"])
            compare(ui_View.calls, [])
            compare(page.notice, "Six profiles at most: delete one first.")
        }

        function test_newThatCannotWriteMakesNoEntry() {
            start(["Standard0"], 0, false)
            ui_View.fileProblem = Failure.WriteFailed
            ui_View.fileFailure = "./modules/setting/p2.bin: No space left on device"
            page.newProfile()
            compare(names(), ["Standard0"])
            compare(page.notice, "Not written: ./modules/setting/p2.bin: No space left on device")
        }

        // An import goes into a slot no entry holds; the entry comes only
        // with a file that was imported, named after it.
        function test_importResults_data() {
            return [
                { tag: "imported", name: "Gaming", problem: Failure.None, shown: ["Standard0", "b2", "Gaming1"], notice: "" },
                { tag: "imported under a name taken", name: "b", problem: Failure.None, shown: ["Standard0", "b2", "b_11"],
                  notice: "" },
                { tag: "file without a usable name", name: " ", problem: Failure.None, shown: ["Standard0", "b2", "profile_01"],
                  notice: "" },
                { tag: "cancelled", name: "", problem: Failure.Cancelled, shown: ["Standard0", "b2"], notice: "" },
                { tag: "not a profile", name: "", problem: Failure.NotAProfile, shown: ["Standard0", "b2"],
                  notice: "This is not a profile file." },
                { tag: "too large", name: "", problem: Failure.TooLarge, shown: ["Standard0", "b2"],
                  notice: "The file is larger than 1 MiB." },
                { tag: "missing or unreadable", name: "", problem: Failure.Missing, shown: ["Standard0", "b2"],
                  notice: "The file does not exist or cannot be read." },
                { tag: "not written, no reason", name: "", problem: Failure.WriteFailed, shown: ["Standard0", "b2"],
                  notice: "The file could not be written." },
                { tag: "not written", name: "", problem: Failure.WriteFailed, failure: "./modules/setting/p2.bin: No space left on device",
                  shown: ["Standard0", "b2"], notice: "Not written: ./modules/setting/p2.bin: No space left on device" },
            ]
        }

        function test_importResults(data) {
            start(["Standard0", "b2"], 2, false)
            ui_View.importName = data.name
            ui_View.fileProblem = data.problem
            ui_View.fileFailure = data.failure || ""
            page.profileMenuCmd(2)
            compare(callsStartingWith("loadProfile"), ["loadProfile(1)"])
            compare(callsStartingWith("resetProfile"), [])
            compare(callsStartingWith("mouseSet"), [], "the slot in use is not touched")
            compare(names(), data.shown)
            compare(ui_View.nameList.length, data.shown.length)
            compare(page.notice, data.notice)
        }

        function test_exportResults_data() {
            return [
                { tag: "written", target: "/home/user/backup.pf", problem: Failure.None, notice: "Exported to /home/user/backup.pf" },
                { tag: "cancelled", target: "", problem: Failure.Cancelled, notice: "" },
                { tag: "not written", target: "", problem: Failure.WriteFailed, failure: "/home/user/backup.pf: No space left on device",
                  notice: "Not written: /home/user/backup.pf: No space left on device" },
            ]
        }

        // Export writes the selected entry's slot, not the one in use.
        function test_exportResults(data) {
            start(["Standard0", "b2", "c3"], 3, false)
            ui_View.exportTarget = data.target
            ui_View.fileProblem = data.problem
            ui_View.fileFailure = data.failure || ""
            page.profileList.currentIndex = 1
            page.profileMenuCmd(1)
            compare(callsStartingWith("saveProfile"), ["saveProfile(2)"])
            compare(page.notice, data.notice)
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
            // The rows are made when the page first shows.
            page.open()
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

        // Every page reads the new slot before any page writes: the DPI page
        // also stores the lighting, which must not carry the old profile's.
        function test_switchKeepsEachSlotsLighting() {
            start(["Standard0", "a1"], 0, false)
            ui_View.profiles = { 0: { "mouse/lightValue": ["2", "0", "4"] }, 1: { "mouse/lightValue": ["1", "3", "1"] } }
            ui_View.setCurrentProfile(0)
            scene.sendAllPages()
            ui_View.calls = []
            page.changeProfile(1)
            compare(ui_View.profiles[1]["mouse/lightValue"].map(Number), [1, 3, 1])
            compare(ui_View.profiles[0]["mouse/lightValue"].map(Number), [2, 0, 4])
            verify(ui_View.calls.indexOf("mouseSetRGBEffect(1,3,1)") >= 0, ui_View.calls.join("; "))
            verify(!ui_View.calls.some(c => c.startsWith("mouseSetRGBEffect(2,")), ui_View.calls.join("; "))
        }

        // A failed transfer keeps Save marked, says so, and sends the profile
        // again whole once the mouse is back.
        function test_failedSaveStaysPendingUntilSentAgain() {
            start(["Standard0"], 0, false)
            const dpi = findChild(scene, "dpiSettingMain")
            const save = findChild(scene, "saveButton")
            const notice = findChild(scene, "transferNotice")
            scene.deviceConnected = true
            const tmr = findChild(scene, "tmrProtectUI")
            tmr.triggered()
            dpi.isSave = true
            ui_View.failingCall = "mouseSetDpi"
            save.clicked()
            verify(dpi.isSave, "still marked")
            verify(scene.resendPending)
            verify(notice.visible)
            compare(notice.text, "The mouse did not take every change: they are sent again when it is back.")
            // Unplugged: nothing is sent; back: the whole profile goes out.
            ui_View.failingCall = ""
            scene.setDeviceConnected(false)
            ui_View.calls = []
            tmr.triggered()
            compare(callsStartingWith("mouseSet"), [])
            scene.setDeviceConnected(true)
            tmr.triggered()
            for (const call of ["mouseSetReportRate", "mouseSetDpi", "mouseSetRGBEffect", "mouseSetCursorSpeed"])
                verify(callsStartingWith(call).length > 0, call + ": " + ui_View.calls.join("; "))
            verify(!dpi.isSave)
            verify(!scene.resendPending)
            verify(!notice.visible)
        }

        // A factory reset that cannot write the profile says so; the next
        // profile switch leaves it behind.
        function test_resetThatCannotWriteSaysSo() {
            start(["Standard0", "a1"], 0, false)
            findChild(scene, "tmrProtectUI").triggered()
            const notice = findChild(scene, "transferNotice")
            verify(!notice.visible)
            ui_View.fileProblem = Failure.WriteFailed
            ui_View.fileFailure = "./modules/setting/p1.bin: No space left on device"
            scene.resetDialog().open()
            findChild(scene, "resetOk").clicked()
            verify(notice.visible)
            compare(notice.text, "Not written: ./modules/setting/p1.bin: No space left on device")
            ui_View.fileProblem = Failure.None
            page.changeProfile(1)
            verify(!notice.visible)
        }

        function test_switchToTheSlotInUseDoesNothing() {
            start(["Standard0", "a1"], 1, true)
            page.changeProfile(1)
            compare(ui_View.calls, [])
        }
    }
}
