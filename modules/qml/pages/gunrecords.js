.pragma library

// Weapon records of the recoil editor: what a stored record becomes in the
// editor, held within the editor's ranges.

var weaponNames = ["M416", "AKM", "M16A4", "SCAR-L", "UNP9", "Thomson"]

var defaults = { gunKey: "L-Click", gunPeriod: "10", gunX: "0", gunY: "10", gunTimes: "0" }

// The whole number a stored text holds, within min ... max; fallback when it
// holds none.
function bounded(value, min, max, fallback) {
    var text = String(value === undefined || value === null ? "" : value).trim()
    if (!/^-?[0-9]+$/.test(text))
        return fallback
    return String(Math.max(min, Math.min(max, parseInt(text, 10))))
}

// The record of weapon `index` from the stored items (name, key, period, X,
// Y, times); missing or unusable items keep the defaults.
function record(index, items) {
    var get = function (i) { return items && i < items.length ? items[i] : undefined }
    var name = get(0) !== undefined && String(get(0)).trim() !== "" ? String(get(0)) : weaponNames[index]
    var key = get(1) !== undefined && String(get(1)) !== "" ? String(get(1)) : defaults.gunKey
    return {
        gunName: name,
        gunKey: key,
        gunPeriod: bounded(get(2), 4, 90, defaults.gunPeriod),
        gunX: bounded(get(3), 0, 64, defaults.gunX),
        gunY: bounded(get(4), 0, 64, defaults.gunY),
        gunTimes: bounded(get(5), 0, 255, defaults.gunTimes)
    }
}

// The three slot weapons from the stored list; anything unusable keeps the
// factory choice 0, 1, 2.
function slots(stored) {
    var out = [0, 1, 2]
    if (!stored || stored.length === undefined)
        return out
    for (var i = 0; i < 3 && i < stored.length; ++i)
        out[i] = parseInt(bounded(stored[i], 0, weaponNames.length - 1, String(i)), 10)
    return out
}

// The firing periods of the weapons in gun slots 1 ... 3, from the stored
// slot list and recordOf(index), the stored items of weapon index.
function slotPeriods(storedSlots, recordOf) {
    return slots(storedSlots).map(function (index) { return record(index, recordOf(index)).gunPeriod })
}

// Rate slider: the knob position of a period, and the period its text shows
// ("45MS" gives 45, "9MS" gives 9).
function ratioOfPeriod(period) {
    return (parseInt(period, 10) - 5) / 86
}
function periodOfText(text) {
    return text.length > 3 ? text.substring(0, 2) : text.substring(0, 1)
}

// Aim target: the dot's y for a Y value and the Y value of a dot position.
var dotTop = 89
var dotTravel = 94
function dotY(y) {
    return dotTop + dotTravel * parseInt(y, 10) / 64
}
function yOfDot(dotPosition) {
    return Math.floor((dotPosition - dotTop) / dotTravel * 64)
}
