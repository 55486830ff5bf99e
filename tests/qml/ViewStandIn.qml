import QtQuick
import Marlo

// Stand-in for the view object in scene tests: stores in memory and records
// every call that changes something. A test declares it with the id ui_View,
// which the scene sees through the context it is created in, as it sees the
// program's context property.
QtObject {
    property var calls: []
    property var global: ({})
    // The current profile; keys it lacks read from the factory values, as a
    // profile file holds every key of pD.bin.
    property var profile: ({})
    // Per-slot profiles, for tests that switch: setCurrentProfile makes the
    // slot's entry the current profile when there is one.
    property var profiles: ({})
    property var defaults: ({
        "mouse/lightValue": ["0", "2", "4"],
        "mouse/colorValue": ["255", "0", "0", "0", "255", "0", "0", "0", "255", "255", "0", "255",
                             "0", "255", "255", "255", "127", "0", "96", "0", "255", "255", "255", "255"]
    })
    property var langs: ({})
    property var nameList: ["Standard0", "FPS1"]
    property int currentDpi: 3
    property bool enabled: true

    function record(name, args) {
        calls.push(name + "(" + Array.prototype.slice.call(args).join(",") + ")")
        if (name === failingCall)
            failures += 1
    }
    function stored(key, isRecovery) {
        return !isRecovery && profile[key] !== undefined ? profile[key] : defaults[key]
    }
    function getGlobalData(key) { return global[key] }
    // The native side's choice: the configured language, else the desktop's.
    property string desktopLanguage: "English"
    function uiLanguage() { return global["common/language"] || desktopLanguage }
    function setGlobalData(key, value) { record("setGlobalData", arguments); global[key] = value }
    function getData(key, isRecovery) { return stored(key, isRecovery) }
    function setData(key, value) { record("setData", arguments); profile[key] = value }
    function getDataList(key, isRecovery) { return stored(key, isRecovery) || [] }
    function setDataList(key, list) { record("setDataList", arguments); profile[key] = list }
    // Texts per language for tests that switch languages ({language: {group: texts}});
    // a language it lacks reads langs.
    property var langsOf: ({})
    function getLangStrings(group, language) {
        record("getLangStrings", arguments)
        const texts = langsOf[language] !== undefined ? langsOf[language] : langs
        return texts[group] || []
    }
    property var languageList: [{ code: "English", name: "English" }, { code: "ChineseSimplified", name: "中文" }]
    function languages() { return languageList }
    // As the native side: a language without its file is refused.
    property var missingLanguages: []
    function setLanguage(code) {
        record("setLanguage", arguments)
        if (missingLanguages.indexOf(code) >= 0)
            return false
        global["common/language"] = code
        return true
    }
    function getNameList(type) { return nameList }
    function setCurrentProfile(slot) {
        record("setCurrentProfile", arguments)
        if (profiles[slot] !== undefined)
            profile = profiles[slot]
    }
    // Called while the device is asked for its current profile, as a device
    // read lets the event loop run while it waits.
    property var whileReadingProfile: null
    function mouseStartOnFirstProfile() {
        record("mouseStartOnFirstProfile", arguments)
        if (whileReadingProfile)
            whileReadingProfile()
    }
    function mouseGetCurrentDPI() { record("mouseGetCurrentDPI", arguments); return currentDpi }
    function mouseSetReportRate(code) { record("mouseSetReportRate", arguments) }
    function mouseSetCurrentDPI(stage) { record("mouseSetCurrentDPI", arguments) }
    function mouseSetRGBEffect(effect, speed, brightness) { record("mouseSetRGBEffect", arguments) }
    function mouseSetRGBColor(type, colours) { record("mouseSetRGBColor", arguments) }
    function mouseSetDpi(count, sensor, list) { record("mouseSetDpi", arguments) }
    function mouseSetCursorSpeed(step) { record("mouseSetCursorSpeed", arguments) }
    function mouseSetDoubleClickSpeed(step) { record("mouseSetDoubleClickSpeed", arguments) }
    function mouseSetVerticalScrollLines(lines) { record("mouseSetVerticalScrollLines", arguments) }
    function mouseGetKeydefine(index, isRecovery) { return stored("mouseKeyMatrix/" + index, isRecovery) || [] }
    function mouseSetKeyMatrix(list, isSendData, otherParam) { record("mouseSetKeyMatrix", arguments) }
    property bool systemWideCapture: true
    // The program's window was minimised or hidden while a page listened.
    signal keyCaptureInterrupted()
    property var captureListeners: []
    function startKeyCapture(listener) {
        record("startKeyCapture", arguments)
        captureListeners = captureListeners.concat([listener])
        return systemWideCapture
    }
    function stopKeyCapture(listener) {
        record("stopKeyCapture", arguments)
        captureListeners = captureListeners.filter(l => l !== listener)
    }
    function keyCaptureListening() { return captureListeners.length > 0 }
    function loadMacroIni(name) { return [] }
    function mouseSendMacroData(data, index) { record("mouseSendMacroData", [index]) }
    function setEnabled(isEnabled) { enabled = isEnabled }
    // Profiles: loadProfile answers importName (the imported file's name,
    // empty when nothing was imported), saveProfile exportTarget, and
    // profileFileProblem the Failure a test sets (for WriteFailed,
    // fileFailure says why).
    property string importName: "imported"
    property string exportTarget: "/home/user/backup.pf"
    property int fileProblem: Failure.None
    property string fileFailure: ""
    function updataNameList(type, list) { record("updataNameList", [type, list.join("|")]); nameList = list; return true }
    function resetProfile(slot) { record("resetProfile", arguments); return fileProblem === Failure.None }
    function loadProfile(slot) { record("loadProfile", arguments); return importName }
    function saveProfile(slot) { record("saveProfile", arguments); return exportTarget }
    function profileFileProblem() { return fileProblem }
    function profileFileFailure() { return fileFailure }
    // Transfers to the mouse that failed: each call named failingCall adds one.
    property int failures: 0
    property string failingCall: ""
    function deviceFailures() { return failures }
    // How deep the scene is in a transfer of several pages.
    property int transferDepth: 0
    function mouseBeginTransfer() { ++transferDepth }
    function mouseEndTransfer() { --transferDepth }
    // Recoil data: the weapon records by index.
    property var gunData: ({})
    function getGunData(index) { return gunData[index] || [] }
    function mouseSaveGundata(index, fields) { record("mouseSaveGundata", [index, fields.join("|")]); gunData[index] = fields }
    function mouseSendGundata(slot, values) { record("mouseSendGundata", [slot, values.join("|")]) }
    function mouseSwitchKeyMatrix(indexNo) { record("mouseSwitchKeyMatrix", arguments) }
    function mouseResetKeyMatrix() { record("mouseResetKeyMatrix", arguments) }
    // The title of the program's own help window is not recorded.
    function openHelp(address, title) { record("openHelp", [address]); return true }
}
