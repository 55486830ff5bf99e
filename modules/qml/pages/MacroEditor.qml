import QtQuick
import "../basic"
import Marlo
import "MacroCodec.js" as MacroCodec
import "namelist.js" as NameList

// The macro editor (id macroEditorMain): the macros by name on the left, the
// selected macro's actions on the right, recording, the repeat count and the
// two context menus. Every change is written to the macro's file at once and
// announced by modifyMacroData, so the main screen resends the macro to the
// buttons bound to it.
DialogFrame {
    id: page

    property var macroEditorLang: ["Macro Editor", "Macro Name", "New", "Delete", "Action", "Stop Record",
        "Times", "OK", "Start Record", "Delay", "Delete", "Import", "Export", "Insert Delay", "Insert Key",
        "Insert Left Key", "Insert Middle Key", "Insert Right Key",
        "The macro is full: the mouse keeps 128 bytes of it.",
        "Too long for the mouse: the end is left off when sent.",
        "This is not a macro file.", "The file is larger than 1 MiB.", "The file could not be written.",
        "This name cannot be used as a file name.", "A macro of this name exists already.",
        "There are 100 macros already.", "Recording stopped: the window was minimised or hidden.",
        "Recording stopped after a minute without keys.",
        "Delete the macro “%1”? Buttons that run it get their factory function back.",
        "Exported to %1", "Cancel"]
    property bool isInputting: false
    property bool isInsertting: false
    readonly property int currentMacro: nameView.currentIndex
    readonly property string currentName: currentMacro >= 0 && currentMacro < macroNames.count
        ? macroNames.get(currentMacro).textValue : ""
    property alias macroListModel: macroNames
    // Key names by code (KeyCodeStrings), the failures' texts (FailureTexts)
    // and the assignment dialog, whose macro list follows the editor's.
    property QtObject keyCodes: null
    property QtObject failures: null
    property Item assignment: null
    property alias macroNumber_lv: nameView
    property alias actionListModel: actions
    property alias actionView: actionView
    property alias repeatField: controls.repeatField
    property alias delayBox: controls.delayBox
    // The last explanation shown under the actions; empty for none.
    property string notice: ""

    readonly property int maxMacros: 100
    readonly property int rowHeight: 27
    // A recording nobody types into ends by itself: the keys are taken from
    // the whole system, and a forgotten recording would take them all.
    property int idleStopMs: 60000

    signal deleteMacro(string macroName)
    signal modifyMacroName(string oldMacroName, string newMacroName)
    signal modifyMacroData(string macroName)
    signal listViewFocus()

    title: macroEditorLang[0]
    width: 640
    height: 448

    // ---- names and codes -------------------------------------------------

    function codeOf(name) {
        return keyCodes.strTokeycode(name)
    }

    function names() {
        const list = []
        for (let i = 0; i < macroNames.count; ++i)
            list.push(macroNames.get(i).textValue)
        return list
    }

    function actionList() {
        const list = []
        for (let i = 0; i < actions.count; ++i)
            list.push({ type: actions.get(i).type, info: actions.get(i).info })
        return list
    }

    function repeatValue() {
        return MacroCodec.clampRepeat(parseInt(repeatField.textValue))
    }

    // The block of a list model of actions, with the repeat field's count.
    function deCode(model) {
        const list = []
        for (let i = 0; i < model.count; ++i)
            list.push({ type: model.get(i).type, info: model.get(i).info })
        return MacroCodec.deCode(list, repeatValue(), codeOf)
    }

    function recordCount() {
        return MacroCodec.recordCount(actionList())
    }

    // Whether one more action may be added; says why not when it may not.
    function hasRoom() {
        if (recordCount() < MacroCodec.addLimit)
            return true
        notice = macroEditorLang[18]
        return false
    }

    function updateNotice() {
        const length = recordCount()
        if (length > MacroCodec.blockSize)
            notice = macroEditorLang[19]
        else if (length >= MacroCodec.addLimit)
            notice = macroEditorLang[18]
        else
            notice = ""
    }

    // Explains why a file operation of the view failed; nothing when it did not.
    function showFileProblem() {
        const text = failures.text(ui_View.macroFileProblem())
        if (text !== "")
            notice = text
    }

    // ---- the list of macros ---------------------------------------------

    // The context menus' entries in the page's texts.
    function nameMenus() {
        nameMenu.texts = [macroEditorLang[10], macroEditorLang[11], macroEditorLang[12]]
        actionMenu.texts = [macroEditorLang[10], macroEditorLang[13], macroEditorLang[14],
                            macroEditorLang[15], macroEditorLang[16], macroEditorLang[17]]
    }

    function init() {
        const list = NameList.names(ui_View.getNameList(0))
        nameMenus()
        macroNames.clear()
        for (const name of list)
            macroNames.append({ textValue: name })
        nameView.currentIndex = -1
        refreshDropDown(true)
    }

    function saveNames() {
        ui_View.updataNameList(0, names())
        refreshDropDown(false)
    }

    // The assignment dialog's macro list follows the editor's.
    function refreshDropDown(isInit) {
        const macroList = assignment ? assignment.macroList : null
        if (macroList && typeof macroList.addData === "function")
            macroList.addData(names(), isInit)
    }

    function freeName() {
        const taken = names()
        let n = 0
        while (n < maxMacros && taken.indexOf("Macro_" + n) >= 0)
            ++n
        return "Macro_" + n
    }

    function selectMacro(index) {
        macroEditorFocus()
        nameView.currentIndex = index
        loadActions()
    }

    function loadActions() {
        actions.clear()
        actionView.currentIndex = -1
        notice = ""
        if (currentMacro < 0)
            return
        const texts = ui_View.loadMacroIni(currentName)
        if (texts.length === 0)
            return
        const parsed = MacroCodec.parseTexts(texts)
        for (const action of parsed.actions)
            actions.append(action)
        repeatField.textValue = String(parsed.repeat)
        updateNotice()
    }

    function newMacro() {
        if (macroNames.count >= maxMacros) {
            notice = macroEditorLang[25]
            return
        }
        const name = freeName()
        macroNames.append({ textValue: name })
        nameView.currentIndex = macroNames.count - 1
        ui_View.createMacroIni(name, 0)
        loadActions()
        saveNames()
    }

    function importMacro() {
        if (macroNames.count >= maxMacros) {
            notice = macroEditorLang[25]
            return
        }
        const name = freeName()
        const at = Math.max(0, currentMacro)
        macroNames.insert(at, { textValue: name })
        nameView.currentIndex = at
        if (!ui_View.loadMacroFile(name)) {
            if (ui_View.macroFileProblem() !== Failure.Cancelled) {
                // Refused: the list keeps only macros that have a file.
                macroNames.remove(at)
                nameView.currentIndex = Math.min(at, macroNames.count - 1)
                loadActions()
                showFileProblem()
                return
            }
            ui_View.createMacroIni(name, 0)
        }
        loadActions()
        saveNames()
    }

    function exportMacro() {
        if (currentMacro < 0)
            return
        const target = ui_View.saveMacroFile(currentName)
        if (target)
            notice = macroEditorLang[29].replace("%1", target)
        else
            showFileProblem()
    }

    // Delete as the user asks for it: the question first.
    function askDelete() {
        macroEditorFocus()
        if (currentMacro >= 0)
            question.open(macroEditorLang[28].replace("%1", currentName), currentName)
    }

    // The answer to the question: the macro asked about goes, wherever the
    // selection is now.
    function deleteNamed(name) {
        const index = names().indexOf(name)
        if (index < 0)
            return
        nameView.currentIndex = index
        deleteCurrent()
    }

    function deleteCurrent() {
        if (currentMacro < 0)
            return
        endEdits()
        const index = currentMacro
        const name = currentName
        ui_View.deleteMacroIni(name)
        actions.clear()
        deleteMacro(name)
        macroNames.remove(index)
        nameView.currentIndex = Math.min(index, macroNames.count - 1)
        loadActions()
        saveNames()
    }

    // A new name is taken when the file could be renamed; the profiles are
    // renamed with it. Otherwise the old name stays and the editor says why.
    function renameMacro(index, newName) {
        const oldName = macroNames.get(index).textValue
        if (names().indexOf(newName) >= 0)
            return
        if (!ui_View.modifyMacroNameUpdateProfile(oldName, newName)) {
            showFileProblem()
            return
        }
        macroNames.setProperty(index, "textValue", newName)
        modifyMacroName(oldName, newName)
        saveNames()
    }

    // ---- saving and sending ---------------------------------------------

    function autoSave() {
        if (currentMacro < 0)
            return
        const texts = actionList().map(MacroCodec.actionText)
        ui_View.saveMacroIni(currentName, texts, repeatValue())
        updateNotice()
        modifyMacroData(currentName)
    }

    // Encodes the named macro and sends it into the slot of button index.
    function sendMacro(index, macroName) {
        const texts = ui_View.loadMacroIni(macroName)
        const parsed = texts.length > 0 ? MacroCodec.parseTexts(texts)
                                        : { actions: [], repeat: repeatValue() }
        ui_View.mouseSendMacroData(MacroCodec.deCode(parsed.actions, parsed.repeat, codeOf), index)
    }

    // ---- recording and inserting ----------------------------------------
    // The main screen has keys captured while isInputting or isInsertting is
    // set and a macro is selected, and hands them to detectKeyboard and
    // detectInput.

    function startRecording() {
        endEdits()
        actions.clear()
        actionView.currentIndex = -1
        notice = ""
        recordTimer.resetTicks()
        recordTimer.start()
        idleStop.restart()
        isInputting = true
    }

    function stopRecording() {
        recordTimer.stop()
        idleStop.stop()
        isInputting = false
        autoSave()
    }

    function appendEvent(isDown, usbCode, name) {
        const isMouse = usbCode >= 0xF0
        actions.append({ type: isDown ? (isMouse ? 3 : 1) : (isMouse ? 4 : 2), info: name })
    }

    function detectKeyboard(isDown, usbCode) {
        if (!hasRoom())
            return
        const name = keyCodes.keycodeTostr(usbCode)
        if (actions.count === 0) {
            recordTimer.resetTicks()
        } else if (delayBox.isSelect) {
            // A delay action holds at most 65535 ms; a longer pause takes several.
            let ms = recordTimer.ticks() * 10
            do {
                const part = Math.min(ms, 65535)
                actions.append({ type: 0, info: String(part) })
                ms -= part
            } while (ms > 0)
            recordTimer.resetTicks()
        }
        appendEvent(isDown, usbCode, name)
        actionView.positionViewAtEnd()
        updateNotice()
        idleStop.restart()
    }

    function detectInput(isDown, usbCode) {
        if (usbCode < 0xF0)
            insertBox.keyName = keyCodes.keycodeTostr(usbCode)
    }

    // Where inserted actions go: before (or after) the selected action, or
    // at the end when the last one or none is selected.
    function insertPair(pressType, name, after) {
        const selected = actionView.currentIndex
        const atEnd = selected < 0 || selected === actions.count - 1
        const at = atEnd ? actions.count : (after ? selected + 1 : selected)
        actions.insert(at, { type: pressType, info: name })
        actions.insert(at + 1, { type: pressType + 1, info: name })
    }

    function openInsertKey() {
        if (!hasRoom())
            return
        insertBox.visible = true
        isInsertting = true
    }

    function closeInsertBox() {
        insertBox.visible = false
        isInsertting = false
    }

    function acceptInsertKey() {
        closeInsertBox()
        // Before the first key of the run there is no name to insert.
        if (insertBox.keyName === "")
            return
        insertPair(1, insertBox.keyName, false)
        autoSave()
    }

    function actionMenuCmd(index) {
        const selected = actionView.currentIndex
        if (index === 0) {
            if (selected >= 0 && selected < actions.count) {
                actions.remove(selected)
                actionView.currentIndex = Math.min(selected, actions.count - 1)
                autoSave()
            }
        } else if (index === 1) {
            if (!hasRoom())
                return
            const at = selected < 0 ? actions.count : selected
            actions.insert(at, { type: 0, info: "50" })
            actionView.currentIndex = at
            autoSave()
        } else if (index === 2) {
            openInsertKey()
        } else if (hasRoom()) {
            const button = [0xF0, 0xF2, 0xF1][index - 3]
            insertPair(3, keyCodes.keycodeTostr(button), true)
            autoSave()
        }
    }

    // ---- focus and closing ----------------------------------------------

    function endEdits() {
        listViewFocus()
    }

    // Ends edits and closes the menus; a notice of the last action goes with
    // the next one (what still holds of the selected macro stays).
    function macroEditorFocus() {
        repeatField.closeFocus()
        if (!isInputting)
            updateNotice()
        endEdits()
        nameMenu.close()
        actionMenu.close()
    }

    onClosed: {
        if (isInputting)
            stopRecording()
        macroEditorFocus()
        const macroList = assignment ? assignment.macroList : null
        if (macroList && typeof macroList.closeMenu === "function")
            macroList.closeMenu()
    }

    // The window was minimised or hidden: keys typed now belong to other
    // programs, so the recording ends (what it took is kept) and says why.
    Connections {
        target: typeof ui_View !== "undefined" ? ui_View : null
        ignoreUnknownSignals: true
        function onKeyCaptureInterrupted() {
            if (page.isInputting) {
                page.stopRecording()
                page.notice = page.macroEditorLang[26]
            }
            if (page.isInsertting)
                page.closeInsertBox()
        }
    }

    Timer {
        id: idleStop
        interval: page.idleStopMs
        onTriggered: {
            if (!page.isInputting)
                return
            page.stopRecording()
            page.notice = page.macroEditorLang[27]
        }
    }

    // Keys reach the editor only while it records or waits for a key to insert.
    KeyCaptureLease { listener: "macroRecord"; active: page.visible && page.isInputting }
    KeyCaptureLease { listener: "macroInsert"; active: page.visible && page.isInsertting }

    ListModel { id: macroNames }
    ListModel { id: actions }

    Timer {
        id: recordTimer
        objectName: "recordTimer"
        interval: 10
        repeat: true
        property int tickCount: 0
        property double tickStart: 0
        // Ticks counted from the clock, so a busy scene loses no time.
        onTriggered: tickCount = Math.floor((Date.now() - tickStart) / 10)
        function resetTicks() {
            tickStart = Date.now()
            tickCount = 0
        }
        function ticks() {
            return Math.floor((Date.now() - tickStart) / 10)
        }
    }

    // A press anywhere in the editor ends edits and closes the menus.
    MouseArea {
        x: -16
        y: -16
        width: page.width
        height: page.height - 40
        onPressed: (mouse) => {
            page.macroEditorFocus()
            mouse.accepted = false
        }
    }

    Caption { y: -6; text: page.macroEditorLang[1] }
    Caption { x: 184; y: -6; text: page.macroEditorLang[4] }

    MacroNameList {
        id: nameView
        objectName: "macroNumber_lv"
        x: 0
        y: 16
        editor: page
        model: macroNames
        accessibleName: page.macroEditorLang[1]
        onRowClicked: (index) => page.selectMacro(index)
        onRowMenu: (index, atX, atY, byKey) => {
            page.selectMacro(index)
            if (byKey)
                nameMenu.openByKey(nameView.x + atX, nameView.y + atY)
            else
                nameMenu.openAt(nameView.x + atX, nameView.y + atY)
        }
        onRenamed: (index, newName) => page.renameMacro(index, newName)
    }

    MacroActionList {
        id: actionView
        objectName: "actionView"
        x: 184
        y: 16
        editor: page
        model: actions
        accessibleName: page.macroEditorLang[4]
        onRowMenu: (atX, atY, byKey) => {
            if (page.currentMacro < 0)
                return
            if (byKey)
                actionMenu.openByKey(actionView.x + atX, actionView.y + atY)
            else
                actionMenu.openAt(actionView.x + atX, actionView.y + atY)
        }
        onDelayEdited: page.autoSave()
    }

    MacroEditorControls {
        id: controls
        y: 352
        width: page.width - 32
        editor: page
    }

    MacroMenu {
        id: nameMenu
        objectName: "nameMenu"
        onPicked: (index) => {
            if (index === 0)
                page.askDelete()
            else if (index === 1)
                page.importMacro()
            else
                page.exportMacro()
        }
    }

    MacroMenu {
        id: actionMenu
        objectName: "actionMenu"
        width: 170
        onPicked: (index) => page.actionMenuCmd(index)
    }

    InsertKeyBox {
        id: insertBox
        objectName: "insertBox"
        anchors.fill: undefined
        x: -16
        y: -56
        width: page.width
        height: page.height
        title: page.macroEditorLang[14]
        okText: page.macroEditorLang[7]
        onAccepted: page.acceptInsertKey()
        onCancelled: page.closeInsertBox()
    }

    QuestionBox {
        id: question
        objectName: "deleteQuestion"
        parent: page
        okText: page.macroEditorLang[7]
        cancelText: page.macroEditorLang[30]
        onAccepted: (name) => page.deleteNamed(name)
    }
}
