import QtQuick

// The names of the keys, by key table position (id _KeyCodeString): keyCode
// holds the USB usage of each position, keyCodeStr its name. The names are
// replaced by the translation; the codes never change.
QtObject {
    readonly property var keyCode: {
        const codes = []
        for (let code = 0x04; code <= 0x73; ++code)
            codes.push(code)
        return codes.concat([0x85, 0x87, 0x88, 0x89, 0x8A, 0x8B, 0x90, 0x91,
                             0xE0, 0xE1, 0xE2, 0xE3, 0xE4, 0xE5, 0xE6, 0xE7,
                             0xF0, 0xF1, 0xF2, 0xF3, 0xF4])
    }
    property var keyCodeStr: ["A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z", "1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "Enter", "Esc", "Back", "Tab", "Space", "-", "=", "[", "]", "\\", "\\", ";", "'", "`", ",", ".", "/", "Caps", "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12", "Prt", "Scr", "Pau", "Ins", "Hom", "Pgu", "Del", "End", "PgD", "►", "◄", "▼", "▲", "Num", "KP/", "KP*", "KP-", "KP+", "KPEnter", "KP1", "KP2", "KP3", "KP4", "KP5", "KP6", "KP7", "KP8", "KP9", "KP0", "KP.", "Eur2", "App", "Power", "KP=", "F13", "F14", "F15", "F16", "F17", "F18", "F19", "F20", "F21", "F22", "F23", "F24", "Keypad", "Intl1", "Intl2", "Intl2", "Intl4", "Intl5", "Lang1", "Lang2", "LCtrl", "LShift", "LAlt", "LWin", "RCtrl", "RShift", "RAlt", "RWin", "MS-L", "MS-R", "MS-M", "MS-B4", "MS-B5"]

    // The name at the first position of the code; "" when there is none.
    function keycodeTostr(code) {
        const position = keyCode.indexOf(Number(code))
        return position < 0 || position >= keyCodeStr.length ? "" : String(keyCodeStr[position])
    }

    // The code at the first position whose name is exactly the text; 0 when none.
    function strTokeycode(name) {
        const position = keyCodeStr.indexOf(String(name))
        return position < 0 || position >= keyCode.length ? 0 : keyCode[position]
    }
}
