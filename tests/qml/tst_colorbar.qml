import QtQuick
import QtTest
import "qrc:/modules/qml/pages/colorbar.js" as ColorBar
import "qrc:/modules/qml/basic/values.js" as Values

// The lighting page's colour bar in both directions: knob position to colour
// and colour to knob position.
TestCase {
    name: "ColorBar"

    function test_colourAtPosition_data() {
        return [
            { tag: "start is red", position: 0, colour: "#ff0000" },
            { tag: "red to yellow", position: 15, colour: "#ff7f00" },
            { tag: "last of the first segment", position: 29, colour: "#fff600" },
            { tag: "yellow", position: 30, colour: "#ffff00" },
            { tag: "yellow to green", position: 45, colour: "#80ff00" },
            { tag: "green", position: 60, colour: "#00ff00" },
            { tag: "green to cyan, one digit", position: 61, colour: "#00ff08" },
            { tag: "cyan", position: 90, colour: "#00ffff" },
            { tag: "blue", position: 120, colour: "#0000ff" },
            { tag: "blue to magenta", position: 135, colour: "#7f00ff" },
            { tag: "magenta", position: 150, colour: "#ff00ff" },
            { tag: "magenta to red", position: 165, colour: "#ff0080" },
            { tag: "last of the sixth segment", position: 179, colour: "#ff0009" },
            { tag: "past the segments: red", position: 180, colour: "#ff0000" },
            { tag: "181 is red", position: 181, colour: "#ff0000" },
            { tag: "182 is red", position: 182, colour: "#ff0000" },
            { tag: "the end is white", position: 183, colour: "#ffffff" },
            { tag: "a fraction counts as its whole part", position: 45.7, colour: "#80ff00" },
        ]
    }

    function test_colourAtPosition(data) {
        compare(ColorBar.colorAt(data.position), data.colour)
    }

    function test_positionOfColour_data() {
        return [
            { tag: "red", colour: "#ff0000", position: 0 },
            { tag: "yellow", colour: "#ffff00", position: 30 },
            { tag: "yellow-green", colour: "#80ff00", position: 45 },
            { tag: "green", colour: "#00ff00", position: 60 },
            { tag: "green-cyan", colour: "#00ff80", position: 76 },
            { tag: "cyan", colour: "#00ffff", position: 91 },
            { tag: "typed 0, 128, 255", colour: "#0080ff", position: 106 },
            { tag: "blue", colour: "#0000ff", position: 121 },
            { tag: "violet", colour: "#8000ff", position: 137 },
            { tag: "magenta", colour: "#ff00ff", position: 152 },
            { tag: "rose", colour: "#ff0080", position: 167 },
            { tag: "white goes to the end", colour: "#ffffff", position: 183 },
            { tag: "upper-case digits", colour: "#FFFF00", position: 30 },
            { tag: "not on the bar: the start", colour: "#123456", position: 0 },
            { tag: "black: the start", colour: "#000000", position: 0 },
            { tag: "no colour: five digits", colour: "#12345", position: null },
            { tag: "no colour: seven digits", colour: "#1234567", position: null },
            { tag: "no colour: not hexadecimal", colour: "#gg0000", position: null },
            { tag: "no colour: a name", colour: "red", position: null },
            { tag: "no colour: a number", colour: 255, position: null },
            { tag: "no colour: nothing", colour: undefined, position: null },
        ]
    }

    function test_positionOfColour(data) {
        compare(ColorBar.positionOf(data.colour), data.position)
    }

    // The colour texts every page shares (basic/values.js): components
    // outside 0 ... 255 are held at the edge, as the DPI and lighting pages
    // show a stored value out of range.
    function test_colourText_data() {
        return [
            { tag: "leading zeros", rgb: [0, 15, 16], text: "#000f10", back: [0, 15, 16] },
            { tag: "full", rgb: [255, 255, 255], text: "#ffffff", back: [255, 255, 255] },
            { tag: "out of range held", rgb: [300, -4, 255], text: "#ff00ff", back: [255, 0, 255] },
        ]
    }

    function test_colourText(data) {
        compare(Values.colourText(data.rgb[0], data.rgb[1], data.rgb[2]), data.text)
        compare(Values.parseColour(data.text), data.back)
    }

    function test_notAColour_data() {
        return [
            { tag: "no hash", text: "ff0000" },
            { tag: "short", text: "#ff00" },
            { tag: "not hexadecimal", text: "#gg0000" },
            { tag: "with alpha", text: "#80ff0000" },
            { tag: "not a text", text: 16711680 },
        ]
    }

    function test_notAColour(data) {
        compare(Values.parseColour(data.text), null)
    }
}
