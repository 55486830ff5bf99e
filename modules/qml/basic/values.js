.pragma library

// Stored values as the pages read them, and colours as texts. The store
// hands back texts (or nothing, for a key it lacks), so every page reads a
// value through these with the fallback it keeps when the value is unusable.

// A whole number (leading digits of a text count, as the store's values are
// written), or the fallback when there is none.
function intOr(value, fallback) {
    const number = parseInt(value)
    return isNaN(number) ? fallback : number
}

// "true" as true, anything else as false; the fallback for an absent value.
function boolOr(value, fallback) {
    return value === undefined || value === null ? fallback : String(value) === "true"
}

function textOr(value, fallback) {
    return value === undefined || value === null ? fallback : String(value)
}

// A colour component: held within 0 ... 255.
function channel(value) {
    return Math.max(0, Math.min(255, Math.trunc(value)))
}

// Two lowercase hexadecimal digits of a component.
function hex2(value) {
    const limited = channel(value)
    return (limited < 16 ? "0" : "") + limited.toString(16)
}

// A colour as the pages keep it: "#" and six lowercase hexadecimal digits.
function colourText(red, green, blue) {
    return "#" + hex2(red) + hex2(green) + hex2(blue)
}

// [red, green, blue] of a colour text, or null when it is not "#" and six
// hexadecimal digits.
function parseColour(text) {
    if (typeof text !== "string" || !/^#[0-9a-fA-F]{6}$/.test(text))
        return null
    return [parseInt(text.substr(1, 2), 16), parseInt(text.substr(3, 2), 16), parseInt(text.substr(5, 2), 16)]
}
