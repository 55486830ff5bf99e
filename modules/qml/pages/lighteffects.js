.pragma library

// The lighting effects as the page shows them: which entries the model's
// list holds, which sliders and colour blocks each effect shows, and the
// steps its sliders start at when the user picks it.

// Per effect: its text in the page's texts, the sliders it shows, whether its
// colours can be edited, and the steps set when it is picked (-1: kept).
var effects = {
    "static":           { text: 1,  speed: false, brightness: true,  colours: true,  startSpeed: -1, startBrightness: 4 },
    "breath":           { text: 2,  speed: true,  brightness: false, colours: true,  startSpeed: 0,  startBrightness: -1 },
    "neon":             { text: 3,  speed: true,  brightness: false, colours: false, startSpeed: 0,  startBrightness: 4 },
    "off":              { text: 4,  speed: false, brightness: false, colours: false, startSpeed: -1, startBrightness: 0 },
    "twinkling":        { text: 8,  speed: false, brightness: true,  colours: true,  startSpeed: -1, startBrightness: 4 },
    "wave":             { text: 9,  speed: true,  brightness: true,  colours: false, startSpeed: 0,  startBrightness: 4 },
    "gliding":          { text: 10, speed: false, brightness: false, colours: false, startSpeed: 4,  startBrightness: 4 },
    "fingerMoving":     { text: 11, speed: false, brightness: true,  colours: false, startSpeed: -1, startBrightness: 4 },
    "verticalFlipping": { text: 12, speed: true,  brightness: true,  colours: false, startSpeed: 0,  startBrightness: 4 },
    "yoyo":             { text: 13, speed: true,  brightness: true,  colours: true,  startSpeed: 0,  startBrightness: 4 },
    "spotlight":        { text: 14, speed: true,  brightness: true,  colours: true,  startSpeed: 0,  startBrightness: 4 },
    "breathLoop":       { text: 15, speed: true,  brightness: false, colours: true,  startSpeed: 0,  startBrightness: -1 }
}

var baseList = ["static", "breath", "neon", "off"]
var colorfulList = ["twinkling", "wave", "gliding", "fingerMoving", "verticalFlipping", "yoyo", "spotlight"]

// The effects of the model's list, in list order. A colourful model appends
// its seven effects; a 55328 model appends "Breath Loop" after them.
function listFor(isColorful, is55328) {
    let list = baseList.slice()
    if (isColorful)
        list = list.concat(colorfulList)
    if (is55328)
        list.push("breathLoop")
    return list
}

// The effect at a list index, or null when the model's list lacks it.
function effectAt(index, isColorful, is55328) {
    const list = listFor(isColorful, is55328)
    return Number.isInteger(index) && index >= 0 && index < list.length ? effects[list[index]] : null
}

function kindAt(index, isColorful, is55328) {
    const list = listFor(isColorful, is55328)
    return Number.isInteger(index) && index >= 0 && index < list.length ? list[index] : ""
}

// Height of the page with the effect's sliders.
function pageHeight(effect) {
    const sliders = (effect && effect.speed ? 1 : 0) + (effect && effect.brightness ? 1 : 0)
    return [176, 224, 264][sliders]
}

// Whether colour block `block` (0 ... 7) shows. A 55328 model shows its
// middle blocks only for "Breath Loop" and never the eighth; other models
// show a block per DPI stage, or all eight when colourful.
function blockVisible(block, kind, dpiCount, isColorful, is55328) {
    if (block === 0)
        return dpiCount > 0 || isColorful
    if (block === 7)
        return !is55328 && (dpiCount === 8 || isColorful)
    if (is55328)
        return kind === "breathLoop"
    return dpiCount >= block + 1 || isColorful
}

// The percentage shown beside a slider at a step (0 ... 4).
function percentText(step) {
    return (step * 25) + "%"
}

// A whole number from a stored value (a text or a number), or NaN.
function wholeNumber(value) {
    const number = typeof value === "number" ? value : Number(String(value).trim())
    return String(value).trim() !== "" && Number.isInteger(number) ? number : NaN
}

// The stored [effect index, speed step, brightness step] as the page can
// show it. What the model's list or the sliders cannot hold falls back to
// Static, speed step 0 and brightness step 4; each case is named in problems.
function readLight(stored, isColorful, is55328) {
    const values = Array.isArray(stored) ? stored : []
    const problems = []
    if (values.length !== 3)
        problems.push("holds " + values.length + " values, not 3")
    const result = { effect: 0, speed: 0, brightness: 4, problems: problems }
    const effect = wholeNumber(values[0])
    if (values.length > 0) {
        if (kindAt(effect, isColorful, is55328) !== "")
            result.effect = effect
        else
            problems.push("names effect " + JSON.stringify(values[0]) + ", which this model's list lacks")
    }
    const steps = [["speed", 1], ["brightness", 2]]
    for (const [name, at] of steps) {
        if (values.length <= at)
            continue
        const step = wholeNumber(values[at])
        if (step >= 0 && step <= 4)
            result[name] = step
        else
            problems.push("has " + name + " step " + JSON.stringify(values[at]) + ", not 0 to 4")
    }
    return result
}

// The stored colour list as 24 values 0 ... 255 (slots 1 ... 8, red first).
// A short list leaves the rest 0 and a long one is cut; values above 255 or
// below 0 are held at the edge, other non-numbers become 0.
function readColours(stored) {
    const values = Array.isArray(stored) ? stored : []
    const problems = []
    if (values.length !== 24)
        problems.push("holds " + values.length + " values, not 24")
    const result = []
    for (let i = 0; i < 24; ++i) {
        if (i >= values.length) {
            result.push(0)
            continue
        }
        const value = wholeNumber(values[i])
        if (value >= 0 && value <= 255) {
            result.push(value)
            continue
        }
        result.push(isNaN(value) ? 0 : Math.max(0, Math.min(255, value)))
        problems.push("has " + JSON.stringify(values[i]) + " at " + i + ", not a value 0 to 255")
    }
    return { values: result, problems: problems }
}
