import QtQuick
import QtTest
import "qrc:/modules/qml/pages/lighteffects.js" as Effects

// The lighting page's effect table: the list each model offers, what each
// effect shows, and how stored values are read.
TestCase {
    name: "LightEffects"

    function test_listOfTheModel_data() {
        return [
            { tag: "plain", isColorful: false, is55328: false, count: 4, at: { 3: "off" } },
            { tag: "colourful", isColorful: true, is55328: false, count: 11, at: { 4: "twinkling", 10: "spotlight" } },
            { tag: "plain 55328", isColorful: false, is55328: true, count: 5, at: { 4: "breathLoop" } },
            { tag: "colourful 55328", isColorful: true, is55328: true, count: 12, at: { 4: "twinkling", 11: "breathLoop" } },
        ]
    }

    function test_listOfTheModel(data) {
        compare(Effects.listFor(data.isColorful, data.is55328).length, data.count)
        for (const index in data.at)
            compare(Effects.kindAt(Number(index), data.isColorful, data.is55328), data.at[index])
        compare(Effects.kindAt(data.count, data.isColorful, data.is55328), "")
        compare(Effects.kindAt(-1, data.isColorful, data.is55328), "")
        compare(Effects.effectAt(data.count, data.isColorful, data.is55328), null)
    }

    // Sliders, page height and mask of every effect.
    function test_whatAnEffectShows_data() {
        return [
            { tag: "static", kind: "static", height: 224, colours: true, text: 1 },
            { tag: "breath", kind: "breath", height: 224, colours: true, text: 2 },
            { tag: "neon", kind: "neon", height: 224, colours: false, text: 3 },
            { tag: "off", kind: "off", height: 176, colours: false, text: 4 },
            { tag: "twinkling", kind: "twinkling", height: 224, colours: true, text: 8 },
            { tag: "wave", kind: "wave", height: 264, colours: false, text: 9 },
            { tag: "gliding", kind: "gliding", height: 176, colours: false, text: 10 },
            { tag: "finger moving", kind: "fingerMoving", height: 224, colours: false, text: 11 },
            { tag: "vertical flipping", kind: "verticalFlipping", height: 264, colours: false, text: 12 },
            { tag: "yo-yo", kind: "yoyo", height: 264, colours: true, text: 13 },
            { tag: "spotlight", kind: "spotlight", height: 264, colours: true, text: 14 },
            { tag: "breath loop", kind: "breathLoop", height: 224, colours: true, text: 15 },
        ]
    }

    function test_whatAnEffectShows(data) {
        const effect = Effects.effects[data.kind]
        compare(Effects.pageHeight(effect), data.height)
        compare(effect.colours, data.colours)
        compare(effect.text, data.text)
    }

    function test_noEffectShowsNoSlider() {
        compare(Effects.pageHeight(null), 176)
    }

    // Visible blocks (0 ... 7) for a model, an effect and the DPI stage count.
    function test_colourBlocks_data() {
        return [
            { tag: "plain, 4 stages", isColorful: false, is55328: false, kind: "static", dpiCount: 4, shown: [0, 1, 2, 3] },
            { tag: "plain, 8 stages", isColorful: false, is55328: false, kind: "static", dpiCount: 8, shown: [0, 1, 2, 3, 4, 5, 6, 7] },
            { tag: "plain, 7 stages", isColorful: false, is55328: false, kind: "breath", dpiCount: 7, shown: [0, 1, 2, 3, 4, 5, 6] },
            { tag: "plain, no stages", isColorful: false, is55328: false, kind: "static", dpiCount: 0, shown: [] },
            { tag: "colourful, 1 stage", isColorful: true, is55328: false, kind: "static", dpiCount: 1, shown: [0, 1, 2, 3, 4, 5, 6, 7] },
            { tag: "55328 static", isColorful: false, is55328: true, kind: "static", dpiCount: 8, shown: [0] },
            { tag: "55328 breath loop", isColorful: false, is55328: true, kind: "breathLoop", dpiCount: 8, shown: [0, 1, 2, 3, 4, 5, 6] },
            { tag: "colourful 55328 twinkling", isColorful: true, is55328: true, kind: "twinkling", dpiCount: 4, shown: [0] },
            { tag: "colourful 55328 breath loop", isColorful: true, is55328: true, kind: "breathLoop", dpiCount: 4, shown: [0, 1, 2, 3, 4, 5, 6] },
        ]
    }

    function test_colourBlocks(data) {
        const shown = []
        for (let block = 0; block < 8; ++block) {
            if (Effects.blockVisible(block, data.kind, data.dpiCount, data.isColorful, data.is55328))
                shown.push(block)
        }
        compare(shown, data.shown)
    }

    function test_percent_data() {
        return [0, 1, 2, 3, 4].map(step => ({ tag: "step " + step, step: step, text: (25 * step) + "%" }))
    }

    function test_percent(data) {
        compare(Effects.percentText(data.step), data.text)
    }

    // Stored lighting values, as the profile file gives them (texts).
    function test_readLight_data() {
        return [
            { tag: "stored texts", stored: ["5", "1", "3"], isColorful: true, is55328: false, light: [5, 1, 3], problems: 0 },
            { tag: "numbers written this run", stored: [2, 4, 0], isColorful: false, is55328: false, light: [2, 4, 0], problems: 0 },
            { tag: "spaces around", stored: [" 1", "2 ", " 3 "], isColorful: false, is55328: false, light: [1, 2, 3], problems: 0 },
            { tag: "breath loop of a colourful 55328", stored: ["11", "2", "0"], isColorful: true, is55328: true, light: [11, 2, 0], problems: 0 },
            { tag: "one value", stored: ["1"], isColorful: false, is55328: false, light: [1, 0, 4], problems: 1 },
            { tag: "no values", stored: [], isColorful: false, is55328: false, light: [0, 0, 4], problems: 1 },
            { tag: "not a list", stored: undefined, isColorful: false, is55328: false, light: [0, 0, 4], problems: 1 },
            { tag: "four values", stored: ["1", "2", "3", "4"], isColorful: false, is55328: false, light: [1, 2, 3], problems: 1 },
            { tag: "steps outside 0 to 4", stored: ["1", "5", "-1"], isColorful: false, is55328: false, light: [1, 0, 4], problems: 2 },
            { tag: "a fraction is no step", stored: ["1", "2.5", "3"], isColorful: false, is55328: false, light: [1, 0, 3], problems: 1 },
            { tag: "effect the plain list lacks", stored: ["5", "1", "1"], isColorful: false, is55328: false, light: [0, 1, 1], problems: 1 },
            { tag: "breath loop without 55328", stored: ["11", "1", "1"], isColorful: true, is55328: false, light: [0, 1, 1], problems: 1 },
            { tag: "letters", stored: ["x", "", "b"], isColorful: true, is55328: false, light: [0, 0, 4], problems: 3 },
        ]
    }

    function test_readLight(data) {
        const read = Effects.readLight(data.stored, data.isColorful, data.is55328)
        compare([read.effect, read.speed, read.brightness], data.light)
        compare(read.problems.length, data.problems, read.problems.join("; "))
    }

    function test_readColours_data() {
        const full = Array.from({ length: 24 }, (_, i) => String(i * 10))
        const values = Array.from({ length: 24 }, (_, i) => i * 10)
        return [
            { tag: "24 texts", stored: full, values: values, problems: 0 },
            { tag: "short: the rest is 0", stored: ["1", "2", "3"], values: [1, 2, 3].concat(Array(21).fill(0)), problems: 1 },
            { tag: "long: cut to 24", stored: full.concat(["7", "8"]), values: values, problems: 1 },
            { tag: "above 255 and below 0 stay at the edge", stored: ["256", "-5"].concat(full.slice(2)),
              values: [255, 0].concat(values.slice(2)), problems: 2 },
            { tag: "not numbers become 0", stored: ["red", "", "1e1"].concat(full.slice(3)),
              values: [0, 0, 10].concat(values.slice(3)), problems: 2 },
            { tag: "not a list", stored: "255, 0, 0", values: Array(24).fill(0), problems: 1 },
        ]
    }

    function test_readColours(data) {
        const read = Effects.readColours(data.stored)
        compare(read.values, data.values)
        compare(read.problems.length, data.problems, read.problems.join("; "))
    }
}
