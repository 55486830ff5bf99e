.pragma library

// The fixed functions a button can take, as stored matrix entries (assignment
// type + three parameters), with the index of their label in the assignment
// dialog's texts; and the display text of any entry.

// "Left Key" ... "Double Fire": texts 2 ... 7.
var mouseFunctions = [
    { entry: [0x00, 0x00, 0xF0, 0x00], text: 2 },
    { entry: [0x00, 0x00, 0xF2, 0x00], text: 3 },
    { entry: [0x00, 0x00, 0xF1, 0x00], text: 4 },
    { entry: [0x00, 0x00, 0xF4, 0x00], text: 5 },
    { entry: [0x00, 0x00, 0xF3, 0x00], text: 6 },
    { entry: [0x00, 0xF0, 0x1E, 0x02], text: 7 }
]

// Texts 27 ... 34.
var mediaFunctions = [
    { entry: [0x03, 0x00, 0x83, 0x01], text: 27 },
    { entry: [0x03, 0x00, 0xB5, 0x00], text: 28 },
    { entry: [0x03, 0x00, 0xB6, 0x00], text: 29 },
    { entry: [0x03, 0x00, 0xB7, 0x00], text: 30 },
    { entry: [0x03, 0x00, 0xE2, 0x00], text: 31 },
    { entry: [0x03, 0x00, 0xCD, 0x00], text: 32 },
    { entry: [0x03, 0x00, 0xE9, 0x00], text: 33 },
    { entry: [0x03, 0x00, 0xEA, 0x00], text: 34 }
]

// Texts 35 ... 41.
var windowsFunctions = [
    { entry: [0x06, 0x00, 0x94, 0x01], text: 35 },
    { entry: [0x06, 0x00, 0x23, 0x02], text: 36 },
    { entry: [0x06, 0x00, 0x21, 0x02], text: 37 },
    { entry: [0x06, 0x04, 0x2C, 0x1B], text: 38 },
    { entry: [0x06, 0x04, 0x2C, 0x11], text: 39 },
    { entry: [0x06, 0x00, 0xE3, 0x07], text: 40 },
    { entry: [0x06, 0x00, 0xE3, 0x15], text: 41 }
]

// Texts 42 ... 51.
var shortcutFunctions = [
    { entry: [0x07, 0x00, 0xE0, 0x11], text: 42 },
    { entry: [0x07, 0x00, 0xE0, 0x1B], text: 43 },
    { entry: [0x07, 0x00, 0xE0, 0x06], text: 44 },
    { entry: [0x07, 0x00, 0xE0, 0x19], text: 45 },
    { entry: [0x07, 0x00, 0xE0, 0x16], text: 46 },
    { entry: [0x07, 0x00, 0xE0, 0x13], text: 47 },
    { entry: [0x07, 0x00, 0xE0, 0x09], text: 48 },
    { entry: [0x07, 0x00, 0xE0, 0x1C], text: 49 },
    { entry: [0x07, 0x00, 0xE0, 0x1D], text: 50 },
    { entry: [0x07, 0x00, 0xE0, 0x04], text: 51 }
]

// "DPI+", "DPI-", "DPI LOOP", "Sniper Key": functions 1 ... 4.
var dpiFunctions = [
    { entry: [0x05, 0x00, 0x01, 0x00], text: 22 },
    { entry: [0x05, 0x00, 0x02, 0x00], text: 23 },
    { entry: [0x05, 0x00, 0x03, 0x00], text: 24 },
    { entry: [0x05, 0x00, 0x04, 0x00], text: 56 }
]

// "One Gun" ... "Three Gun".
var gunFunctions = [
    { entry: [0x08, 0x00, 0x01, 0x00], text: 53 },
    { entry: [0x08, 0x00, 0x02, 0x00], text: 54 },
    { entry: [0x08, 0x00, 0x03, 0x00], text: 55 }
]

// An entry's four bytes as numbers; anything else counts as NaN.
function bytesOf(code0, code1, code2, code3) {
    return [Number(code0), Number(code1), Number(code2), Number(code3)]
}

// Index in `list` of the item whose bytes 2 and 3 are code2 and code3; -1 none.
function indexByTail(list, code2, code3) {
    for (var i = 0; i < list.length; ++i) {
        if (list[i].entry[2] === code2 && list[i].entry[3] === code3)
            return i
    }
    return -1
}

// Index in `list` of the item with exactly these bytes; -1 none.
function indexOfEntry(list, bytes) {
    for (var i = 0; i < list.length; ++i) {
        var e = list[i].entry
        if (e[0] === bytes[0] && e[1] === bytes[1] && e[2] === bytes[2] && e[3] === bytes[3])
            return i
    }
    return -1
}

function labelOf(lang, index) {
    var text = lang[index]
    return text === undefined || text === null ? "" : String(text)
}

// The display text of an entry. lang: the dialog's texts; keyName(code): the
// name of a key code; macroName(n): the macro bound under mouseMacroKey/n.
function entryText(code0, code1, code2, code3, lang, keyName, macroName) {
    var b = bytesOf(code0, code1, code2, code3)
    var i
    switch (b[0]) {
    case 0x00:
        switch (b[2]) {
        case 0xF0: return labelOf(lang, 2)
        case 0xF2: return labelOf(lang, 3)
        case 0xF1: return labelOf(lang, 4)
        case 0xF4: return labelOf(lang, 5)
        case 0xF3: return labelOf(lang, 6)
        default: return labelOf(lang, 7)
        }
    case 0x01:
        return keyName(b[1])
    case 0x02:
        var names = []
        for (i = 0; i < 8; ++i) {
            if ((b[1] >> i) & 1)
                names.push(keyName(0xE0 + i))
        }
        if (b[2] > 0)
            names.push(keyName(b[2]))
        if (b[3] > 0)
            names.push(keyName(b[3]))
        return names.join("+")
    case 0x03:
        i = indexByTail(mediaFunctions, b[2], b[3])
        return i < 0 ? "" : labelOf(lang, mediaFunctions[i].text)
    case 0x06:
        i = indexByTail(windowsFunctions, b[2], b[3])
        return i < 0 ? "" : labelOf(lang, windowsFunctions[i].text)
    case 0x07:
        i = indexByTail(shortcutFunctions, b[2], b[3])
        return i < 0 ? "" : labelOf(lang, shortcutFunctions[i].text)
    case 0x04:
        return isNaN(b[2]) ? "" : macroName(b[2])
    case 0x05:
        return b[2] >= 1 && b[2] <= 4 ? labelOf(lang, dpiFunctions[b[2] - 1].text) : ""
    case 0x08:
        return b[2] >= 1 && b[2] <= 3 ? labelOf(lang, gunFunctions[b[2] - 1].text) : ""
    default:
        return ""
    }
}
