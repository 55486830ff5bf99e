import QtQuick
import QtTest
import Marlo
import "qrc:/modules/qml/basic"
import "qrc:/modules/qml/pages"
import "qrc:/modules/qml/pages/MacroCodec.js" as MacroCodec

// The macro editor against a stand-in for the view object that keeps macro
// files in memory, and the main screen's answers to its signals.
SceneRoot {
    id: mainIten

    function setMask(shown) {}

    KeyCodeStrings { id: _KeyCodeString }
    FailureTexts { id: failureTexts }

    Item {
        id: keyAssigmentMain
        property var macroList: QtObject {
            property var names: []
            function addData(list, isInit) { names = list }
        }
    }

    // Stand-in for the view object: macro files as { texts, repeat } by name.
    QtObject {
        id: ui_View
        property var files: ({})
        property var nameList: []
        property var sent: []
        property var calls: []
        property int problem: Failure.None
        // What the next import does: "copy", "cancel", "refuse" or "gone".
        property string importMode: "copy"
        property var profileKeys: ({})
        signal keyCaptureInterrupted()

        function record(name, args) {
            calls.push(name + "(" + Array.prototype.slice.call(args).join("|") + ")")
        }
        function validName(name) { return name !== "" && !/[\/\\]/.test(name) && name.charAt(0) !== "." }
        function getNameList(type) { return nameList }
        function updataNameList(type, names) { nameList = names.slice(); return true }
        function createMacroIni(name, index) {
            record("createMacroIni", arguments)
            if (!files[name])
                files[name] = { texts: [], repeat: 1 }
            return true
        }
        function saveMacroIni(name, texts, repeat) {
            record("saveMacroIni", arguments)
            if (!files[name])
                return false
            files[name] = { texts: texts.slice(), repeat: repeat }
            return true
        }
        function loadMacroIni(name) {
            const file = files[name]
            return file ? file.texts.concat([String(file.repeat)]) : []
        }
        function deleteMacroIni(name) {
            record("deleteMacroIni", arguments)
            const existed = !!files[name]
            delete files[name]
            return existed
        }
        function loadMacroFile(name) {
            record("loadMacroFile", arguments)
            problem = { copy: Failure.None, cancel: Failure.Cancelled, refuse: Failure.NotAMacro,
                        gone: Failure.Missing }[importMode]
            if (importMode === "copy")
                files[name] = { texts: ["1,B", "2,B"], repeat: 2 }
            return importMode === "copy"
        }
        property string exportTarget: "/home/user/jump.mc"
        function saveMacroFile(name) {
            record("saveMacroFile", arguments)
            problem = exportTarget !== "" ? Failure.None : Failure.Cancelled
            return exportTarget
        }
        function macroFileProblem() { return problem }
        function modifyMacroNameUpdateProfile(oldName, newName) {
            record("modifyMacroNameUpdateProfile", arguments)
            if (!validName(newName)) {
                problem = Failure.BadName
                return false
            }
            files[newName] = files[oldName]
            delete files[oldName]
            for (const key in profileKeys) {
                if (profileKeys[key] === oldName)
                    profileKeys[key] = newName
            }
            problem = Failure.None
            return true
        }
        function deleteMacroUpdateProfile(name) { record("deleteMacroUpdateProfile", arguments) }
        function mouseSendMacroData(bytes, index) { sent.push({ index: index, bytes: bytes }) }
        function getData(key, isRecovery) { return profileKeys[key] }
        function setData(key, value) { profileKeys[key] = value }
    }

    // The key function panel's two models, as the main screen's answers use them.
    Item {
        id: keyMatrixStandIn
        property int saves: 0
        property ListModel modKeys: ListModel {
            function saveData() { keyMatrixStandIn.saves += 1 }
        }
        property ListModel modKeys_tmp: ListModel {}
    }

    MacroEditor {
        id: editor
        keyCodes: _KeyCodeString
        failures: failureTexts
        assignment: keyAssigmentMain
        onDeleteMacro: (name) => bindings.macroDeleted(name)
        onModifyMacroName: (oldName, newName) => bindings.macroRenamed(oldName, newName)
        onModifyMacroData: (name) => bindings.macroChanged(name)
    }
    MacroBindings {
        id: bindings
        keyMatrix: keyMatrixStandIn
        editor: () => editor
    }

    ControlTestCase {
        name: "MacroEditor"

        function init() {
            failOnWarning(/.?/)
            ui_View.files = { "Jump": { texts: ["1,Space", "0,100", "2,Space"], repeat: 1 },
                              "Fire": { texts: ["3,MS-L", "4,MS-L"], repeat: 3 } }
            ui_View.nameList = ["Jump", "Fire"]
            ui_View.sent = []
            ui_View.calls = []
            ui_View.importMode = "copy"
            ui_View.profileKeys = {}
            editor.delayBox.isSelect = false
            editor.init()
            editor.open()
            keyMatrixStandIn.saves = 0
            keyMatrixStandIn.modKeys.clear()
            keyMatrixStandIn.modKeys_tmp.clear()
            for (let i = 0; i < 16; ++i) {
                keyMatrixStandIn.modKeys.append({ keyCode0: 0, keyCode1: 0, keyCode2: 0xF0, keyCode3: 0, keyText: "Left Key" })
                keyMatrixStandIn.modKeys_tmp.append({ keyCode0: 0, keyCode1: 0, keyCode2: 0xF1 + i, keyCode3: 0,
                                                      keyText: "Factory " + i })
            }
        }

        function cleanup() {
            if (editor.isInputting)
                editor.stopRecording()
            editor.close()
        }

        function texts() {
            return editor.actionList().map(MacroCodec.actionText)
        }

        function type(keys) {
            for (const code of keys) {
                editor.detectKeyboard(true, code)
                editor.detectKeyboard(false, code)
            }
        }

        // A delegate or part of the editor by name, once the views have laid out.
        function row(list, name) {
            tryVerify(() => findChild(list, name) !== null, 1000, name)
            return findChild(list, name)
        }

        // The editor's explanation holds the text; no text: it explains nothing.
        function noticeIs(text) {
            if (text)
                verify(editor.notice.indexOf(text) >= 0, editor.notice)
            else
                compare(editor.notice, "")
        }

        function test_initDropsTheFillerAndFillsTheDropDown_data() {
            return [
                { tag: "filler of one name", stored: ["Jump", "listpadtoken"], shown: ["Jump"] },
                { tag: "two names", stored: ["Jump", "Fire"], shown: ["Jump", "Fire"] },
                { tag: "no names", stored: [], shown: [] }
            ]
        }

        function test_initDropsTheFillerAndFillsTheDropDown(data) {
            ui_View.nameList = data.stored
            editor.init()
            compare(editor.names(), data.shown)
            compare(keyAssigmentMain.macroList.names, data.shown)
            compare(editor.currentMacro, -1)
        }

        function test_selectingLoadsActionsAndRepeat() {
            editor.selectMacro(1)
            compare(texts(), ["3,MS-L", "4,MS-L"])
            compare(editor.repeatField.textValue, "3")
            editor.selectMacro(0)
            compare(texts(), ["1,Space", "0,100", "2,Space"])
            compare(editor.repeatField.textValue, "1")
        }

        function test_newTakesTheSmallestFreeNumber() {
            editor.newMacro()
            editor.newMacro()
            compare(editor.names(), ["Jump", "Fire", "Macro_0", "Macro_1"])
            compare(editor.currentName, "Macro_1")
            compare(ui_View.nameList, editor.names())
            compare(keyAssigmentMain.macroList.names, editor.names())
            editor.selectMacro(2)
            editor.deleteCurrent()
            editor.newMacro()
            compare(editor.currentName, "Macro_0")
        }

        function test_hundredMacrosAtMost() {
            const many = []
            for (let i = 0; i < 100; ++i)
                many.push("Macro_" + i)
            ui_View.nameList = many
            editor.init()
            editor.newMacro()
            compare(editor.macroListModel.count, 100)
            compare(editor.notice, editor.macroEditorLang[25])
            verify(ui_View.calls.every(c => !c.startsWith("createMacroIni")))
            editor.selectMacro(57)
            editor.deleteCurrent()
            editor.newMacro()
            compare(editor.currentName, "Macro_57")
        }

        function test_recordingWithoutDelays() {
            editor.selectMacro(0)
            editor.startRecording()
            verify(editor.isInputting)
            compare(editor.actionListModel.count, 0)
            type([0x04, 0xE1])
            wait(30)
            editor.detectKeyboard(true, 0x05)
            editor.detectKeyboard(false, 0x05)
            editor.stopRecording()
            compare(texts(), ["1,A", "2,A", "1,LShift", "2,LShift", "1,B", "2,B"])
            compare(ui_View.files["Jump"].texts, texts())
        }

        // Keys stop being taken when nobody types for a while, or when the
        // window is minimised or hidden; what was recorded stays.
        function test_recordingStopsByItself_data() {
            return [
                { tag: "a while without keys", idle: 600, interrupt: false, notice: "after a minute without keys" },
                { tag: "the window left", idle: 60000, interrupt: true, notice: "the window was minimised or hidden" },
            ]
        }

        function test_recordingStopsByItself(data) {
            editor.idleStopMs = data.idle
            editor.selectMacro(0)
            editor.startRecording()
            wait(300)
            type([0x04])
            wait(300)
            verify(editor.isInputting)
            if (data.interrupt)
                ui_View.keyCaptureInterrupted()
            tryCompare(editor, "isInputting", false, 2000)
            noticeIs(data.notice)
            compare(texts(), ["1,A", "2,A"])
            compare(ui_View.files["Jump"].texts, texts())
            editor.idleStopMs = 60000
        }

        function test_recordingWithDelays() {
            editor.selectMacro(0)
            editor.delayBox.isSelect = true
            editor.startRecording()
            wait(50)
            editor.detectKeyboard(true, 0x04)
            wait(120)
            editor.detectKeyboard(false, 0x04)
            editor.stopRecording()
            const recorded = editor.actionList()
            compare(recorded.length, 3)
            compare(MacroCodec.actionText(recorded[0]), "1,A")
            compare(recorded[1].type, 0)
            const ms = Number(recorded[1].info)
            verify(ms >= 120 && ms < 400 && ms % 10 === 0, ms)
            compare(MacroCodec.actionText(recorded[2]), "2,A")
        }

        // At an estimate of 126 bytes recording and every insert stop, and
        // the editor says why.
        function test_fullMacroTakesNoMore() {
            editor.selectMacro(0)
            editor.startRecording()
            for (let i = 0; i < 100; ++i)
                editor.detectKeyboard(i % 2 === 0, 0x04)
            editor.stopRecording()
            compare(editor.actionListModel.count, 61)
            compare(editor.recordCount(), 126)
            compare(editor.notice, editor.macroEditorLang[18])
            editor.actionView.currentIndex = 10
            for (const command of [1, 2, 3, 4, 5])
                editor.actionMenuCmd(command)
            compare(editor.actionListModel.count, 61)
            verify(!editor.isInsertting)
            verify(editor.deCode(editor.actionListModel).length <= 128)
        }

        function test_estimate124TakesOneMore() {
            editor.selectMacro(0)
            editor.startRecording()
            for (let i = 0; i < 60; ++i)
                editor.detectKeyboard(i % 2 === 0, 0x04)
            compare(editor.recordCount(), 124)
            editor.detectKeyboard(true, 0x05)
            compare(editor.actionListModel.count, 61)
            editor.detectKeyboard(false, 0x05)
            compare(editor.actionListModel.count, 61)
        }

        function fiveActions() {
            ui_View.files["Jump"] = { texts: ["1,A", "2,A", "1,B", "2,B", "1,C"], repeat: 1 }
            editor.selectMacro(0)
        }

        function test_insertKeyBeforeTheSelectedAction() {
            fiveActions()
            editor.actionView.currentIndex = 3
            editor.actionMenuCmd(2)
            verify(editor.isInsertting)
            editor.detectInput(true, 0x1D)
            editor.detectInput(true, 0xF0) // buttons are not keys here
            editor.acceptInsertKey()
            verify(!editor.isInsertting)
            compare(texts(), ["1,A", "2,A", "1,B", "1,Z", "2,Z", "2,B", "1,C"])
            compare(ui_View.files["Jump"].texts, texts())
        }

        function test_insertKeyWithoutAKeyAddsNothing() {
            fiveActions()
            editor.actionView.currentIndex = 4
            editor.actionMenuCmd(2)
            findChild(editor, "insertBox").keyName = ""
            editor.acceptInsertKey()
            compare(texts(), ["1,A", "2,A", "1,B", "2,B", "1,C"])
        }

        function test_insertMouseButtons_data() {
            return [
                { tag: "left after action 3", command: 3, selected: 3,
                  result: ["1,A", "2,A", "1,B", "2,B", "3,MS-L", "4,MS-L", "1,C"] },
                { tag: "middle at the end", command: 4, selected: 4,
                  result: ["1,A", "2,A", "1,B", "2,B", "1,C", "3,MS-M", "4,MS-M"] },
                { tag: "right after action 0", command: 5, selected: 0,
                  result: ["1,A", "3,MS-R", "4,MS-R", "2,A", "1,B", "2,B", "1,C"] }
            ]
        }

        function test_insertMouseButtons(data) {
            fiveActions()
            editor.actionView.currentIndex = data.selected
            editor.actionMenuCmd(data.command)
            compare(texts(), data.result)
        }

        function test_insertAndDeleteDelay() {
            fiveActions()
            editor.actionView.currentIndex = 2
            editor.actionMenuCmd(1)
            compare(texts(), ["1,A", "2,A", "0,50", "1,B", "2,B", "1,C"])
            compare(editor.actionView.currentIndex, 2)
            editor.actionMenuCmd(0)
            compare(texts(), ["1,A", "2,A", "1,B", "2,B", "1,C"])
            compare(ui_View.files["Jump"].texts, texts())
        }

        function test_editDelayInPlace_data() {
            return [
                { tag: "a number", typed: "250", shown: "0,250" },
                { tag: "nothing restores", typed: "", shown: "0,100" },
                { tag: "beyond 65535 restores", typed: "70000", shown: "0,100" }
            ]
        }

        function test_editDelayInPlace(data) {
            editor.selectMacro(0)
            const delayRow = row(editor.actionView, "actionRow1")
            mouseDoubleClickSequence(delayRow, 100, 10)
            const field = row(delayRow, "delayField")
            verify(field.visible)
            field.text = data.typed
            keyClick(Qt.Key_Return)
            verify(!field.visible)
            compare(texts()[1], data.shown)
            compare(ui_View.files["Jump"].texts[1], data.shown)
        }

        function test_renameInPlace_data() {
            return [
                { tag: "free name", typed: "Dash", names: ["Dash", "Fire"], problem: "" },
                { tag: "its own name", typed: "Jump", names: ["Jump", "Fire"], problem: "" },
                { tag: "another macro's name", typed: "Fire", names: ["Jump", "Fire"], problem: "" },
                { tag: "not a file name", typed: "../x", names: ["Jump", "Fire"], problem: "cannot be used" }
            ]
        }

        function test_renameInPlace(data) {
            ui_View.profileKeys = { "mouseMacroKey/2": "Jump" }
            keyMatrixStandIn.modKeys.set(2, { keyCode0: 4, keyCode1: 0, keyCode2: 2, keyCode3: 0, keyText: "Jump" })
            const nameRow = row(editor.macroNumber_lv, "macroRow0")
            mouseClick(nameRow)
            mouseDoubleClickSequence(nameRow)
            const field = row(nameRow, "nameField")
            verify(field.visible)
            compare(field.selectedText, "Jump")
            field.text = data.typed
            editor.macroEditorFocus() // a press elsewhere ends the edit
            verify(!field.visible)
            compare(editor.names(), data.names)
            compare(ui_View.nameList, data.names)
            noticeIs(data.problem)
            // A bound button shows the macro's name, whatever it is now.
            compare(keyMatrixStandIn.modKeys.get(2).keyText, data.names[0])
        }

        function test_deleteRestoresBoundButtons() {
            ui_View.profileKeys = { "mouseMacroKey/1": "Jump", "mouseMacroKey/4": "Fire" }
            keyMatrixStandIn.modKeys.set(1, { keyCode0: 4, keyCode1: 0, keyCode2: 1, keyCode3: 0, keyText: "Jump" })
            keyMatrixStandIn.modKeys.set(4, { keyCode0: 4, keyCode1: 0, keyCode2: 4, keyCode3: 0, keyText: "Fire" })
            editor.selectMacro(0)
            editor.deleteCurrent()
            compare(editor.names(), ["Fire"])
            compare(editor.currentName, "Fire")
            compare(texts(), ["3,MS-L", "4,MS-L"])
            verify(!ui_View.files["Jump"])
            compare(keyMatrixStandIn.modKeys.get(1).keyText, "Factory 1")
            compare(keyMatrixStandIn.modKeys.get(1).keyCode2, 0xF2)
            compare(keyMatrixStandIn.modKeys.get(4).keyText, "Fire")
            compare(keyMatrixStandIn.saves, 1)
            verify(ui_View.calls.indexOf("deleteMacroUpdateProfile(Jump)") >= 0)
        }

        function test_changeResendsToBoundButtons() {
            ui_View.profileKeys = { "mouseMacroKey/2": "Jump", "mouseMacroKey/5": "Jump", "mouseMacroKey/6": "Fire" }
            for (const i of [2, 5, 6])
                keyMatrixStandIn.modKeys.set(i, { keyCode0: 4, keyCode1: 0, keyCode2: i, keyCode3: 0, keyText: "x" })
            editor.selectMacro(0)
            editor.repeatField.textValue = "2"
            editor.autoSave()
            compare(ui_View.sent.map(s => s.index), [2, 5])
            compare(ui_View.sent[0].bytes, [0x00, 0x02, 0x0A, 0x2C, 0x81, 0x2C, 0x00, 0x00])
        }

        function test_sendMacro_data() {
            return [
                { tag: "stored repeat", name: "Fire", index: 3, bytes: [0x00, 0x03, 0x01, 0xF0, 0x81, 0xF0, 0x00, 0x00] },
                { tag: "missing file uses the repeat field", name: "Gone", index: 0, bytes: [0x00, 0x07] }
            ]
        }

        function test_sendMacro(data) {
            editor.repeatField.textValue = "7"
            editor.sendMacro(data.index, data.name)
            compare(ui_View.sent.length, 1)
            compare(ui_View.sent[0].index, data.index)
            compare(ui_View.sent[0].bytes, data.bytes)
        }

        function test_import_data() {
            return [
                { tag: "copied", mode: "copy", names: ["Macro_0", "Jump", "Fire"], actions: ["1,B", "2,B"], notice: "" },
                { tag: "cancelled makes an empty macro", mode: "cancel", names: ["Macro_0", "Jump", "Fire"],
                  actions: [], notice: "" },
                { tag: "refused keeps the list", mode: "refuse", names: ["Jump", "Fire"],
                  actions: ["1,Space", "0,100", "2,Space"], notice: "not a macro file" },
                { tag: "chosen file gone", mode: "gone", names: ["Jump", "Fire"],
                  actions: ["1,Space", "0,100", "2,Space"], notice: "does not exist or cannot be read" }
            ]
        }

        function test_import(data) {
            ui_View.importMode = data.mode
            editor.selectMacro(0)
            editor.importMacro()
            compare(editor.names(), data.names)
            compare(ui_View.nameList, data.names)
            compare(texts(), data.actions)
            noticeIs(data.notice)
            compare(ui_View.calls.indexOf("createMacroIni(Macro_0|0)") >= 0, data.mode === "cancel")
        }

        // Delete asks first, from the button and from the list's menu; only
        // OK or Enter deletes, and what goes is the macro asked about.
        function test_deleteAsksFirst_data() {
            return [
                { tag: "button, OK", from: "button", answer: "ok", deleted: true },
                { tag: "menu, Enter", from: "menu", answer: "enter", deleted: true },
                { tag: "button, Escape", from: "button", answer: "escape", deleted: false },
                { tag: "button, Cancel", from: "button", answer: "cancel", deleted: false },
            ]
        }
        function test_deleteAsksFirst(data) {
            mainIten.forceActiveFocus()
            editor.selectMacro(1)
            if (data.from === "button") {
                mouseClick(row(editor, "deleteButton"))
            } else {
                mouseClick(row(editor.macroNumber_lv, "macroRow1"), 20, 10, Qt.RightButton)
                mouseClick(row(row(editor, "nameMenu"), "menuRow0"))
            }
            const question = row(editor, "deleteQuestion")
            verify(question.visible)
            verify(findChild(question, "questionText").text.indexOf("“Fire”") >= 0)
            compare(editor.names(), ["Jump", "Fire"])
            editor.selectMacro(0)
            if (data.answer === "ok")
                mouseClick(findChild(question, "questionOk"))
            else if (data.answer === "cancel")
                mouseClick(findChild(question, "questionCancel"))
            else
                keyClick(data.answer === "enter" ? Qt.Key_Return : Qt.Key_Escape)
            verify(!question.visible)
            verify(editor.visible)
            compare(editor.names(), data.deleted ? ["Jump"] : ["Jump", "Fire"])
            compare(ui_View.files["Fire"] === undefined, data.deleted)
        }

        // Export names the file it wrote; the notice goes with the next click.
        function test_exportNamesTheFile_data() {
            return [ { tag: "written", target: "/home/user/jump.mc", notice: "Exported to /home/user/jump.mc" },
                     { tag: "cancelled", target: "", notice: "" } ]
        }
        function test_exportNamesTheFile(data) {
            ui_View.exportTarget = data.target
            editor.selectMacro(0)
            editor.exportMacro()
            compare(editor.notice, data.notice)
            mouseClick(row(editor.macroNumber_lv, "macroRow1"), 20, 10)
            compare(editor.notice, "")
            ui_View.exportTarget = "/home/user/jump.mc"
        }

        function test_contextMenus() {
            editor.selectMacro(0)
            const nameRow = row(editor.macroNumber_lv, "macroRow1")
            mouseClick(nameRow, 20, 10, Qt.RightButton)
            compare(editor.currentName, "Fire")
            const nameMenu = row(editor, "nameMenu")
            verify(nameMenu.visible)
            mouseClick(row(nameMenu, "menuRow2"))
            verify(!nameMenu.visible)
            verify(ui_View.calls.indexOf("saveMacroFile(Fire)") >= 0)

            mouseClick(row(editor.actionView, "actionRow0"), 30, 10, Qt.RightButton)
            const actionMenu = row(editor, "actionMenu")
            verify(actionMenu.visible)
            compare(actionMenu.texts.length, 6)
            mouseClick(row(actionMenu, "menuRow1"))
            compare(texts(), ["0,50", "3,MS-L", "4,MS-L"])
        }

        // The name list by keyboard: Up and Down select and stop at the ends.
        function test_nameListByKeyboard_data() {
            return [
                { tag: "Down", from: 0, keys: [Qt.Key_Down], name: "Fire" },
                { tag: "Down at the last holds", from: 1, keys: [Qt.Key_Down, Qt.Key_Down], name: "Fire" },
                { tag: "Up at the first holds", from: 0, keys: [Qt.Key_Up], name: "Jump" },
                { tag: "none selected: Down takes the first", from: -1, keys: [Qt.Key_Down], name: "Jump" },
            ]
        }
        function test_nameListByKeyboard(data) {
            if (data.from >= 0)
                editor.selectMacro(data.from)
            const list = editor.macroNumber_lv
            list.forceActiveFocus()
            for (const key of data.keys)
                keyClick(key)
            compare(editor.currentName, data.name)
            compare(texts(), data.name === "Jump" ? ["1,Space", "0,100", "2,Space"] : ["3,MS-L", "4,MS-L"])
            compare(list.Accessible.role, Accessible.List)
            compare(list.Accessible.name, "Macro Name")
        }

        // F2 edits the selected name: Enter renames, Escape keeps the name;
        // either way the keys go back to the list and the editor stays open.
        function test_renameByKeyboard_data() {
            return [
                { tag: "Enter", typed: "Dash", key: Qt.Key_Return, names: ["Dash", "Fire"] },
                { tag: "Escape", typed: "Dash", key: Qt.Key_Escape, names: ["Jump", "Fire"] },
            ]
        }
        function test_renameByKeyboard(data) {
            editor.selectMacro(0)
            const list = editor.macroNumber_lv
            list.forceActiveFocus()
            keyClick(Qt.Key_F2)
            const field = row(row(list, "macroRow0"), "nameField")
            verify(field.visible)
            compare(field.selectedText, "Jump")
            field.text = data.typed
            keyClick(data.key)
            verify(!field.visible)
            compare(editor.names(), data.names)
            verify(editor.visible)
            verify(list.activeFocus)
        }

        // The Menu key (or Shift+F10) opens a list's menu with the keys on it:
        // Down moves, Enter picks as a click does, the keys go back to the list.
        function test_menusByKeyboard_data() {
            return [
                { tag: "name menu: Export", list: "macroNumber_lv", select: 1, row: -1, shift: false,
                  moves: 2, call: "saveMacroFile(Fire)", texts: ["3,MS-L", "4,MS-L"] },
                { tag: "action menu by Shift+F10: delay before the first", list: "actionView", select: 1, row: 0,
                  shift: true, moves: 1, call: "", texts: ["0,50", "3,MS-L", "4,MS-L"] },
            ]
        }
        function test_menusByKeyboard(data) {
            editor.selectMacro(data.select)
            const list = editor[data.list]
            if (data.row >= 0)
                list.currentIndex = data.row
            list.forceActiveFocus()
            if (data.shift)
                keyClick(Qt.Key_F10, Qt.ShiftModifier)
            else
                keyClick(Qt.Key_Menu)
            const menu = row(editor, data.list === "actionView" ? "actionMenu" : "nameMenu")
            verify(menu.visible)
            verify(menu.activeFocus)
            for (let i = 0; i < data.moves; ++i)
                keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Return)
            verify(!menu.visible)
            if (data.call !== "")
                verify(ui_View.calls.indexOf(data.call) >= 0, ui_View.calls.join(" "))
            compare(texts(), data.texts)
            verify(list.activeFocus)
        }

        // A delay by keyboard: Down to it, Enter edits, Enter stores.
        function test_delayByKeyboard() {
            editor.selectMacro(0)
            const list = editor.actionView
            list.forceActiveFocus()
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Return) // the first action is a key: nothing to edit
            compare(list.editingIndex, -1)
            keyClick(Qt.Key_Down)
            compare(list.currentIndex, 1)
            keyClick(Qt.Key_Return)
            const field = row(row(list, "actionRow1"), "delayField")
            verify(field.visible)
            field.text = "250"
            keyClick(Qt.Key_Return)
            compare(texts()[1], "0,250")
            verify(list.activeFocus)
        }

        // Where Escape reaches the scene (no key capture; captured, it is a
        // key to insert), it leaves the insert-key box without inserting and
        // keeps the editor open.
        function test_escapeLeavesTheInsertKeyBox() {
            editor.selectMacro(0)
            mainIten.forceActiveFocus()
            editor.actionMenuCmd(2)
            const box = row(editor, "insertBox")
            verify(box.visible)
            keyClick(Qt.Key_Escape)
            verify(!box.visible)
            verify(!editor.isInsertting)
            verify(editor.visible)
            compare(texts(), ["1,Space", "0,100", "2,Space"])
            compare(findChild(box, "insertKeyOk").Accessible.role, Accessible.Button)
        }

        function test_closingStopsAndSavesARecording() {
            editor.selectMacro(1)
            editor.startRecording()
            type([0x06])
            editor.close()
            verify(!editor.isInputting)
            compare(ui_View.files["Fire"].texts, ["1,C", "2,C"])
        }

        function test_namesAndActionsArePlainText() {
            ui_View.nameList = ["<b>bold</b>"]
            ui_View.files["<b>bold</b>"] = { texts: ["1,<i>x</i>"], repeat: 1 }
            editor.init()
            editor.selectMacro(0)
            for (const [list, name] of [[editor.macroNumber_lv, "macroRow0"], [editor.actionView, "actionRow0"]]) {
                const item = row(list, name)
                let found = 0
                for (let i = 0; i < item.children.length; ++i) {
                    const child = item.children[i]
                    if (typeof child.text === "string" && child.text.indexOf("<") >= 0) {
                        compare(child.textFormat, Text.PlainText)
                        ++found
                    }
                }
                compare(found, 1, name)
            }
        }
    }
}
