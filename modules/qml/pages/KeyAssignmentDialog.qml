import QtQuick

// The button assignment dialog (id keyAssigmentMain), opened over the main screen's mask.
DialogFrame {
    id: page

    property var keyAssigmentLang: ["Key ", "Mouse Function", "Left Key", "Middle Key", "Right Key", "Forward Key", "Back Key", "Double Fire", "Fire Function", "Key Value", "Click Input", "Rate", "Times", "Endness", "Group Function", "Media Function", "Macro Function", "Macro Editor", "Macro runs one-time after pressing the button", "Macro runs endless loop until any button is pressed", "Macro runs endless loop until button is released", "DPI Function", "DPI+", "DPI-", "DPI LOOP", "Windows Function", "Shortcut Function", "Player", "Next", "Privous", "Stop", "Mute", "Play/Pause", "Volumn+", "Volumn-", "My PC", "Index", "Search", "Max", "Min", "Desktop", "Run", "New", "Cut", "Copy", "Paste", "Save", "Print", "Find", "Redo", "Undo", "Select All", "Gun Function", "One Gun", "Two Gun", "Three Gun", "Sniper Key", "", "", ""]
    property bool isFireInput: false
    property bool isComboInput: false
    property int keyIndex: -1

    function init() {}
    function show(index) {
        keyIndex = index
        open()
    }
    function detectKeyboard(isDown, usbCode, target) {}

    title: keyAssigmentLang[1]
    width: 560
    height: 400
}
