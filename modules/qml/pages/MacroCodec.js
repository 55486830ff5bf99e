.pragma library

// The macro block the device takes, from a list of actions.
//
// An action is { type, info }: type 0 a delay (info = milliseconds), 1/2 a key
// pressed/released, 3/4 a mouse button pressed/released (info = the key's or
// button's name). Stored as the text "type,info".
//
// Block: repeat count (high, low), then one pair per event: the delay after
// the event in units of 10 ms (bit 7 set for a release) and the event's code.
// A delay of 127 units or more is sent as delay byte 0 (or 0x80) followed by a
// unit pair 00 u (1: 20 ms, 2: 50 ms, 3: 100 ms) and the number of units,
// high byte first. The block ends with 00 00 and is at most 128 bytes long.

var blockSize = 128
// The editor takes a new action only while the estimate is below this.
var addLimit = 126
var maxRepeat = 65535
// The longest delay the block can express, in 10 ms units (just under 100 min).
var maxUnits = 599999

function isEvent(type) {
    return type >= 1 && type <= 4
}

function isRelease(type) {
    return type === 2 || type === 4
}

// Stored texts as loadMacroIni returns them (actions, then the repeat count)
// into { actions, repeat }. Texts that are no action are left out.
function parseTexts(texts) {
    var actions = []
    var list = texts || []
    for (var i = 0; i + 1 < list.length; ++i) {
        var text = String(list[i])
        var type = parseInt(text.charAt(0))
        if (text.charAt(1) !== "," || isNaN(type) || type < 0 || type > 4)
            continue
        actions.push({ type: type, info: text.substring(2) })
    }
    var repeat = list.length > 0 ? parseInt(list[list.length - 1]) : 0
    return { actions: actions, repeat: clampRepeat(repeat) }
}

function actionText(action) {
    return action.type + "," + action.info
}

function clampRepeat(repeat) {
    var value = Math.floor(Number(repeat))
    return isNaN(value) ? 0 : Math.max(0, Math.min(maxRepeat, value))
}

// The milliseconds of a delay action; anything unreadable counts as 0.
function delayMs(action) {
    var ms = Number(action.info)
    return isNaN(ms) || ms < 0 ? 0 : ms
}

// The events from the first key or button action on, each with the delay
// units that follow it; empty when the first event is the last action.
function events(actions) {
    var first = -1
    for (var i = 0; i < actions.length; ++i) {
        if (isEvent(actions[i].type)) {
            first = i
            break
        }
    }
    if (first < 0 || first === actions.length - 1)
        return []
    var result = []
    for (var j = first; j < actions.length; ++j) {
        var action = actions[j]
        if (isEvent(action.type))
            result.push({ type: action.type, info: action.info, units: 0 })
        else if (action.type === 0)
            result[result.length - 1].units += delayMs(action) / 10
    }
    return result
}

function isExtended(event) {
    return event.units >= 127
}

// Bytes used by the first count events when the last of them ends the block.
function lengthOf(list, count) {
    if (count === 0)
        return 2
    var length = 2 + 2 * count + 2
    for (var i = 0; i < count - 1; ++i)
        length += isExtended(list[i]) ? 4 : 0
    return length
}

// The encoded length of the whole list, before any cut to the block size.
function recordCount(actions) {
    var list = events(actions)
    return lengthOf(list, list.length)
}

// The pairs that close one event: its delay byte (and extended delay) and the
// code of the next.
function delayBytes(event) {
    var release = isRelease(event.type) ? 0x80 : 0
    var units = event.units
    if (units < 127) {
        // A fraction rounds (pressed) or is cut (released); a delay byte of 0
        // would announce an extended delay, so the shortest gap is 1.
        var whole = release ? Math.floor(units) : Math.floor(units + 0.5)
        return [release + Math.max(1, whole)]
    }
    units = Math.min(units, maxUnits)
    var unit, count
    if (units < 100000) {
        unit = 1
        count = Math.floor(units / 2)
    } else if (units < 300000) {
        unit = 2
        count = Math.floor(units / 5)
    } else {
        unit = 3
        count = Math.floor(units / 10)
    }
    return [release, 0, unit, (count >> 8) & 0xFF, count & 0xFF]
}

// The block's bytes for the actions and repeat count; codeOf turns a key or
// button name into its code (0 for an unknown name). Events that would not
// fit into the block are left off the end.
function deCode(actions, repeat, codeOf) {
    var count = clampRepeat(repeat)
    var bytes = [(count >> 8) & 0xFF, count & 0xFF]
    var list = events(actions)
    var kept = list.length
    while (kept > 1 && lengthOf(list, kept) > blockSize)
        --kept
    if (kept === 0)
        return bytes
    for (var i = 0; i < kept; ++i) {
        var event = list[i]
        var last = i === kept - 1
        var closing = last ? [(isRelease(event.type) ? 0x80 : 0) + 1] : delayBytes(event)
        // The delay byte comes first, then this event's code, then any
        // extended delay.
        bytes.push(closing[0], Number(codeOf(event.info)) & 0xFF)
        for (var k = 1; k < closing.length; ++k)
            bytes.push(closing[k])
    }
    bytes.push(0, 0)
    return bytes
}
