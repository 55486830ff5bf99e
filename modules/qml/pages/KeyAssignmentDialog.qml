import QtQuick
import "../basic"
import "keyfunctions.js" as KeyFunctions

// The button assignment dialog (id keyAssigmentMain): one button's function,
// picked from the sections below or captured from the keyboard. The working
// entry (keyCode0 ... keyCode3, stored form) and its text keyString become
// the button's when the dialog closes, if they differ from what it had.
DialogFrame {
    id: page

    property var keyAssigmentLang: ["Key ", "Mouse Function", "Left Key", "Middle Key", "Right Key", "Forward Key", "Back Key", "Double Fire", "Fire Function", "Key Value", "Click Input", "Rate", "Times", "Endless", "Group Function", "Media Function", "Macro Function", "Macro Editor", "Macro runs one-time after pressing the button", "Macro runs endless loop until any button is pressed", "Macro runs endless loop until button is released", "DPI Function", "DPI+", "DPI-", "DPI LOOP", "Windows Function", "Shortcut Function", "Player", "Next", "Previous", "Stop", "Mute", "Play/Pause", "Volume+", "Volume-", "My PC", "Index", "Search", "Max", "Min", "Desktop", "Run", "New", "Cut", "Copy", "Paste", "Save", "Print", "Find", "Redo", "Undo", "Select All", "Gun Function", "One Gun", "Two Gun", "Three Gun", "Sniper Key", "", "", ""]

    // The panel whose button is edited, and the macro editor that sends
    // bound macros (macroEditor() makes it when it is not made yet).
    property Item keyMatrix: null
    property var macroEditor: function () { return null }
    // The macro names the macro list starts from.
    property var macroNames: function () { return [] }
    // Key names by code (KeyCodeStrings).
    property QtObject keyCodes: null
    property bool isGun: rootItem && rootItem.isGun !== undefined ? rootItem.isGun : false

    // The working entry, stored form; missing values stay non-numbers.
    property var keyCode0: 0
    property var keyCode1: 0
    property var keyCode2: 0
    property var keyCode3: 0
    property string keyString: ""
    readonly property string keyCode: [keyCode0, keyCode1, keyCode2, keyCode3]
        .map((b) => ("0" + ((Number(b) || 0) & 0xFF).toString(16)).slice(-2)).join("")
    property int keyIndex: -1

    property bool isFireInput: false
    property bool isComboInput: false
    // A key input nobody types into ends by itself, as a click elsewhere ends it.
    property int idleStopMs: 60000
    // The combination being captured.
    property int comboBits: 0
    property int comboFirst: 0
    property int comboSecond: 0
    property int comboCount: -1
    property string comboText: ""
    property string fireKeyText: ""
    property int fireRate: 10
    property int fireTimes: 0
    property int macroMode: 0

    // The sections are made when the dialog first opens: the main screen is
    // built at start-up without them, and most runs never open the dialog.
    readonly property Item sections: sectionsLoader.item
    readonly property Item macroList: sections ? sections.macroList : null

    signal macroEditorRequested()

    title: keyAssigmentLang[0] + (keyIndex + 1) + " : " + keyString
    width: 416
    height: 404

    function lang(i) {
        const text = keyAssigmentLang[i]
        return text === undefined || text === null ? "" : String(text)
    }

    function keyName(code) {
        return keyCodes.keycodeTostr(code)
    }

    function macroNameOf(n) {
        const stored = ui_View.getData("mouseMacroKey/" + n, false)
        return stored === undefined || stored === null ? "" : String(stored)
    }

    function keyCodeToString(code0, code1, code2, code3) {
        return KeyFunctions.entryText(code0, code1, code2, code3, keyAssigmentLang, keyName, macroNameOf)
    }

    function setEntry(bytes, text) {
        keyCode0 = bytes[0]
        keyCode1 = bytes[1]
        keyCode2 = bytes[2]
        keyCode3 = bytes[3]
        keyString = text
    }

    function workingBytes() {
        return [Number(keyCode0), Number(keyCode1), Number(keyCode2), Number(keyCode3)]
    }

    // Equal bytes; two non-numbers count as equal.
    function sameBytes(a, b) {
        for (let i = 0; i < 4; ++i) {
            const x = Number(a[i]), y = Number(b[i])
            if (x !== y && !(isNaN(x) && isNaN(y)))
                return false
        }
        return true
    }

    function elementBytes(e) {
        return [e.keyCode0, e.keyCode1, e.keyCode2, e.keyCode3]
    }

    function init() {
        if (!sections)
            return
        sections.closeMenus()
        sections.fillLabels()
    }

    function makeSections() {
        sectionsLoader.active = true
        return sections
    }

    function endCapture() {
        isFireInput = false
        isComboInput = false
    }

    function show(index) {
        const model = keyMatrix ? keyMatrix.modKeys : null
        if (!model || index < 0 || index >= model.count)
            return
        endCapture()
        keyIndex = index
        const e = model.get(index)
        setEntry(elementBytes(e), e.keyText)
        makeSections().showEntry(workingBytes())
        scroller.contentY = 0
        open()
    }

    // The working entry becomes the button's; a macro is sent to the device
    // at once and its name kept for the button.
    function applyEntry() {
        const model = keyMatrix ? keyMatrix.modKeys : null
        if (!model || keyIndex < 0 || keyIndex >= model.count)
            return
        const bytes = workingBytes()
        // Another macro on a button that already plays one keeps the same
        // bytes; only the name tells them apart.
        const sameMacro = bytes[0] !== 4 || keyString === macroNameOf(bytes[2])
        if (sameBytes(bytes, elementBytes(model.get(keyIndex))) && sameMacro)
            return
        model.set(keyIndex, { keyCode0: bytes[0], keyCode1: bytes[1], keyCode2: bytes[2], keyCode3: bytes[3],
                              keyText: keyString })
        keyMatrix.isSave = true
        if (bytes[0] === 4) {
            const editor = macroEditor()
            if (editor)
                editor.sendMacro(bytes[2], keyString)
            ui_View.setData("mouseMacroKey/" + bytes[2], keyString)
        }
    }

    // The button's factory function, at once, into the panel as well.
    function restoreFactory() {
        const factoryModel = keyMatrix ? keyMatrix.modKeys_tmp : null
        if (!factoryModel || keyIndex < 0 || keyIndex >= factoryModel.count)
            return
        const factory = factoryModel.get(keyIndex)
        if (factory.keyText === keyString)
            return
        setEntry(elementBytes(factory), factory.keyText)
        keyMatrix.copyElement(keyIndex, factory)
        keyMatrix.isSave = true
        makeSections().showEntry(workingBytes())
    }

    // ---- capture ---------------------------------------------------------

    function startFireInput() {
        isComboInput = false
        isFireInput = true
    }

    function startComboInput() {
        isFireInput = false
        comboText = ""
        comboBits = 0
        comboFirst = 0
        comboSecond = 0
        comboCount = 0
        isComboInput = true
    }

    function confirmCombo() {
        isComboInput = false
        if (comboText === "")
            return
        setEntry([0x02, comboBits, comboFirst, comboSecond], comboText)
    }

    function cancelCombo() {
        isComboInput = false
        comboText = ""
    }

    // A key report from the capture; target 0 fire key, 1 combination.
    function detectKeyboard(isDown, usbCode, target) {
        const code = Number(usbCode)
        if (idleStop.running)
            idleStop.restart()
        if (target === 0 && isFireInput) {
            // The first report ends the capture, pressed or released.
            isFireInput = false
            fireKeyText = keyName(code)
            setEntry([0x01, code, fireRate, fireTimes], fireKeyText)
        } else if (target === 1 && isComboInput && isDown) {
            let name = ""
            if (code >= 0xE0 && code <= 0xE7) {
                comboBits |= 1 << (code - 0xE0)
                name = keyName(code)
            } else if (comboCount < 2) {
                if (comboCount === 0)
                    comboFirst = code
                else
                    comboSecond = code
                ++comboCount
                name = keyName(code)
            } else {
                return
            }
            comboText = comboText === "" ? name : comboText + " + " + name
        }
    }

    function setFireRate(rate) {
        fireRate = rate
        if (Number(keyCode0) === 0x01)
            keyCode2 = rate
    }

    function setFireTimes(times) {
        fireTimes = times
        if (Number(keyCode0) === 0x01)
            keyCode3 = times
    }

    function setMacroMode(mode) {
        macroMode = mode
        if (Number(keyCode0) === 0x04)
            keyCode1 = mode
    }

    function keyAssigmentFocus() {
        if (sections)
            sections.closeMenus()
    }

    onClosed: {
        endCapture()
        applyEntry()
        keyIndex = -1
        if (sections)
            sections.closeMenus()
    }

    onVisibleChanged: {
        if (visible)
            makeSections()
    }

    Timer {
        id: idleStop
        interval: page.idleStopMs
        running: page.isFireInput || page.isComboInput
        onTriggered: page.endCapture()
    }

    // The window was minimised or hidden: the key input ends as it would on a click elsewhere.
    Connections {
        target: typeof ui_View !== "undefined" ? ui_View : null
        ignoreUnknownSignals: true
        function onKeyCaptureInterrupted() { page.endCapture() }
    }

    KeyCaptureLease {
        listener: "keyAssignment"
        active: page.visible && (page.isFireInput || page.isComboInput)
    }

    // Dragging the background moves the dialog; a click closes its pop-ups.
    DragArea {
        parent: page
        anchors.fill: parent
        z: -1
        target: page
        rootItem: page.rootItem
        onPressedAt: page.keyAssigmentFocus()
    }

    // Back to the factory function.
    Image {
        objectName: "restoreButton"
        parent: page
        x: page.width - 16 - 24 - width - 12
        y: Math.round((40 - height) / 2) + 1
        source: restoreArea.containsMouse ? page.rootItem.sourceBackH : page.rootItem.sourceBack
        MouseArea {
            id: restoreArea
            anchors.fill: parent
            anchors.margins: -4
            hoverEnabled: true
            onClicked: page.restoreFactory()
        }
    }

    Flickable {
        id: scroller
        objectName: "sectionScroller"
        anchors.fill: parent
        anchors.topMargin: -8
        anchors.bottomMargin: -8
        contentWidth: width
        contentHeight: sectionsLoader.height + 12
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Loader {
            id: sectionsLoader
            active: false
            width: scroller.width
            sourceComponent: KeyAssignmentSections {
                dialog: page
                width: scroller.width
            }
            onLoaded: {
                item.fillLabels()
                // The macro editor keeps the macro list in step from now on.
                item.macroList.addData(page.macroNames(), true)
            }
        }
    }

    // A thin scroll mark at the right edge.
    Rectangle {
        parent: page
        x: page.width - 6
        y: 48 + scroller.visibleArea.yPosition * (page.height - 56)
        width: 3
        height: scroller.visibleArea.heightRatio * (page.height - 56)
        radius: 1
        color: page.rootItem.colorGray2
        visible: scroller.visibleArea.heightRatio < 1
    }
}
