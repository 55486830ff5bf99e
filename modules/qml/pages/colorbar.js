.pragma library
.import "../basic/values.js" as Values

// The colour bar of the lighting page: 183 knob positions over six hue
// segments (red, yellow, green, cyan, blue, magenta and back towards red),
// white at the very end. Colours are texts: "#" and six lowercase
// hexadecimal digits.

var barLength = 183
// Length of one segment when a position becomes a colour: whole positions.
var segment = 30
// ... and when a colour becomes a position: the exact sixth.
var exactSegment = barLength / 6

// The colour at a bar position (0 ... 183).
function colorAt(position) {
    const p = Math.trunc(position)
    const i = Math.floor(p / segment)
    const f = Math.floor((p - segment * i) * 255 / segment)
    switch (i) {
    case 0: return Values.colourText(255, f, 0)
    case 1: return Values.colourText(255 - f, 255, 0)
    case 2: return Values.colourText(0, 255, f)
    case 3: return Values.colourText(0, 255 - f, 255)
    case 4: return Values.colourText(f, 0, 255)
    case 5: return Values.colourText(255, 0, 255 - f)
    default: return p > barLength - 1 ? "#ffffff" : "#ff0000"
    }
}

// The bar position (whole pixels) that shows a colour: the colours of the
// bar's edges (one component full, one empty) find their place; any other
// colour goes to the start. Null for a text that is not a colour.
function positionOf(colorValue) {
    const rgb = Values.parseColour(colorValue)
    if (rgb === null)
        return null
    const text = colorValue.toLowerCase()
    if (text === "#ffffff")
        return barLength
    const red = text.substr(1, 2), green = text.substr(3, 2), blue = text.substr(5, 2)
    const d = exactSegment
    const u = d / 256
    let x = 0
    if (red === "ff" && blue === "00")
        x = u * rgb[1]
    else if (red === "00" && blue === "ff")
        x = 3 * d + u * (255 - rgb[1])
    else if (green === "ff" && blue === "00")
        x = d + u * (255 - rgb[0])
    else if (green === "00" && blue === "ff")
        x = 4 * d + u * rgb[0]
    else if (red === "00" && green === "ff")
        x = 2 * d + u * rgb[2]
    else if (red === "ff" && green === "00")
        x = 5 * d + u * (255 - rgb[2])
    return Math.trunc(x)
}
