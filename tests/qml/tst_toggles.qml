import QtQuick
import QtTest
import "qrc:/modules/qml/basic"
import "qrc:/modules/qml/pages"

SceneRoot {
    id: mainIten

    Component {
        id: checkComponent
        CheckBox { x: 100; y: 100 }
    }

    Component {
        id: radioComponent
        RadioButton { x: 100; y: 200 }
    }

    ControlTestCase {
        name: "CheckBox"

        function test_layout_data() {
            return [
                { tag: "defaults", text: "Text", gap: 8 },
                { tag: "long text, wide gap", text: "Endless", gap: 20 },
            ]
        }

        function test_layout(data) {
            const box = createTemporaryObject(checkComponent, mainIten, { textValue: data.text, gapValue: data.gap })
            const square = findChild(box, "box")
            const textWidth = square.x - data.gap
            verify(textWidth > 0)
            compare(box.width, textWidth + 12 + data.gap)
            compare(square.width, 12)
            compare(square.radius, 2)
            compare(String(square.border.color), String(mainIten.colorGray2))
            compare(square.y, Math.round((box.height - 12) / 2) - 1)
            const mark = findChild(box, "checkMark")
            compare(mark.x, 3)
            compare(mark.y, -3)
            compare(mark.source, mainIten.sourceCheckBtn)
            verify(!mark.visible)
            box.isSelect = true
            verify(mark.visible)
        }

        // A click reports the state it found, then toggles.
        function test_click_data() {
            return [
                { tag: "unticked", before: false, after: true },
                { tag: "ticked", before: true, after: false },
            ]
        }

        function test_click(data) {
            const box = createTemporaryObject(checkComponent, mainIten, { isSelect: data.before, index: 7 })
            const seen = []
            box.btnClick.connect((index) => seen.push([index, box.isSelect]))
            mouseClick(box)
            compare(seen, [[7, data.before]])
            compare(box.isSelect, data.after)
        }

        function test_clickAreaWidened_data() {
            return [
                { tag: "5 left of the text", x: -5, y: 2, hit: true },
                { tag: "5 below", x: 4, yFromBottom: 5, hit: true },
                { tag: "8 left", x: -8, y: 2, hit: false },
            ]
        }

        function test_clickAreaWidened(data) {
            const box = createTemporaryObject(checkComponent, mainIten)
            const y = data.yFromBottom !== undefined ? box.height - 1 + data.yFromBottom : data.y
            mouseClick(box, data.x, y)
            compare(box.isSelect, data.hit)
        }
    }

    ControlTestCase {
        name: "RadioButton"

        function test_layout() {
            const radio = createTemporaryObject(radioComponent, mainIten, { textValue: "DPI LOOP" })
            const mark = findChild(radio, "mark")
            compare(mark.width, 10)
            compare(mark.radius, 4)
            compare(String(mark.color), String(mainIten.colorGray3))
            compare(mark.y, (radio.height - 10) / 2)
            const dot = findChild(radio, "dot")
            compare(dot.width, 6)
            compare(String(dot.color), String(mainIten.colorOrange))
            verify(!dot.visible)
            radio.isSelect = true
            verify(dot.visible)
        }

        function test_width_data() {
            return [
                { tag: "default gap", gap: 16 },
                { tag: "gap 30", gap: 30 },
            ]
        }

        function test_width(data) {
            const radio = createTemporaryObject(radioComponent, mainIten, { textValue: "Sniper Key", gapValue: data.gap })
            const plain = createTemporaryObject(radioComponent, mainIten, { textValue: "", gapValue: data.gap })
            compare(plain.width, 8 + data.gap)
            verify(radio.width > plain.width)
        }

        // A click selects first and reports then; it never clears.
        function test_click_data() {
            return [
                { tag: "not selected", before: false },
                { tag: "already selected", before: true },
            ]
        }

        function test_click(data) {
            const radio = createTemporaryObject(radioComponent, mainIten, { isSelect: data.before, index: 2 })
            const seen = []
            radio.btnClick.connect((index) => seen.push([index, radio.isSelect]))
            mouseClick(radio)
            compare(seen, [[2, true]])
            verify(radio.isSelect)
        }
    }
}
