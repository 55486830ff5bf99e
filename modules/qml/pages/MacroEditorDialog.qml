import QtQuick

// The macro editor dialog (id macroEditorMain), opened over the main screen's mask.
DialogFrame {
    id: page

    property var macroEditorLang: ["Macro Editor", "Macro Name", "New", "Delete", "Action", "Stop Record", "Times", "OK", "Start Record", "Delay", "Delete", "Import", "Export", "Insert Delay", "Insert Key", "Insert Left Key", "Insert Middle Key", "Insert Right Key", "", ""]
    property bool isInputting: false
    property bool isInsertting: false
    property int currentMacro: -1

    signal deleteMacro(string macroName)
    signal modifyMacroName(string oldMacroName, string newMacroName)
    signal modifyMacroData(string macroName)

    function init() {}
    function macroEditorFocus() {}
    function detectKeyboard(isDown, usbCode) {}
    function detectInput(isDown, usbCode) {}
    function sendMacro(index, macroName) {}

    title: macroEditorLang[0]
    width: 640
    height: 420
}
