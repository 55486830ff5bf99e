import QtQuick
import QtTest
import "qrc:/modules/qml/pages/colorbar.js" as ColorBar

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

    function test_colourText_data() {
        return [
            { tag: "leading zeros", rgb: [0, 15, 16], text: "#000f10" },
            { tag: "full", rgb: [255, 255, 255], text: "#ffffff" },
        ]
    }

    function test_colourText(data) {
        compare(ColorBar.colorText(data.rgb[0], data.rgb[1], data.rgb[2]), data.text)
        compare(ColorBar.parseColor(data.text), data.rgb)
    }
}
