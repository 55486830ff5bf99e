import QtQuick
import QtTest
import "qrc:/modules/qml/basic"
import "qrc:/modules/qml/pages"

SceneRoot {
    id: mainIten

    Component {
        id: inputComponent
        RectInput { x: 100; y: 100 }
    }

    // Something else to take the focus.
    Rectangle {
        id: elsewhere
        objectName: "elsewhere"
        x: 400; y: 100; width: 40; height: 20
        activeFocusOnTab: true
    }

    ControlTestCase {
        name: "RectInput"

        function makeInput(props) {
            const cell = createTemporaryObject(inputComponent, mainIten, props || {})
            verify(cell)
            return cell
        }

        function test_defaults() {
            const cell = makeInput()
            compare(cell.width, 48)
            compare(cell.height, 20)
            compare(cell.textValue, "0")
            compare(cell.txtInput.text, "0")
            compare(cell.txtInput.maximumLength, 4)
            compare(cell.txtInput.width, 48)
            verify(cell.txtInput.selectByMouse)
        }

        // What is left after the cell loses the focus.
        function test_focusLoss_data() {
            return [
                { tag: "leading zeros kept", text: "007", left: "007" },
                { tag: "empty becomes 0", text: "", left: "0" },
                { tag: "zero stays 0", text: "0", left: "0" },
                { tag: "double zero becomes 0", text: "00", left: "0" },
                { tag: "one is kept", text: "1", left: "1" },
                { tag: "a value", text: "128", left: "128" },
            ]
        }

        function test_focusLoss(data) {
            const cell = makeInput()
            const log = []
            cell.inputSignal.connect(() => log.push("input"))
            cell.endInputSignal.connect(() => log.push("end:" + cell.textValue))
            cell.txtInput.forceActiveFocus()
            verify(cell.txtInput.activeFocus)
            cell.textValue = data.text
            elsewhere.forceActiveFocus()
            verify(!cell.txtInput.activeFocus)
            compare(cell.textValue, data.left)
            compare(log, ["input", "end:" + data.left], "the text is settled before endInputSignal")
        }

        // Typing into an emptied cell: what the cell accepts.
        function test_typing_data() {
            return [
                { tag: "in range", max: 255, keys: "255", result: "255" },
                { tag: "above the maximum refused", max: 255, keys: "300", result: "30" },
                { tag: "just above the maximum", max: 64, keys: "65", result: "6" },
                { tag: "fifth character refused", max: 99999, keys: "12345", result: "1234" },
                { tag: "letters refused", max: 255, keys: "1a2", result: "12" },
                { tag: "minus refused without negative range", max: 255, keys: "-5", result: "5" },
            ]
        }

        function test_typing(data) {
            const cell = makeInput({ maxValue: data.max, textValue: "" })
            cell.txtInput.forceActiveFocus()
            for (const key of data.keys)
                keyClick(key)
            compare(cell.textValue, data.result)
        }

        function test_enterDropsFocus_data() {
            return [
                { tag: "return", key: Qt.Key_Return },
                { tag: "keypad enter", key: Qt.Key_Enter },
            ]
        }

        function test_enterDropsFocus(data) {
            const cell = makeInput({ textValue: "" })
            const spy = createTemporaryObject(spyComponent, this, { target: cell, signalName: "endInputSignal" })
            cell.txtInput.forceActiveFocus()
            keyClick("5")
            keyClick(data.key)
            verify(!cell.txtInput.activeFocus)
            compare(spy.count, 1)
            compare(cell.textValue, "5")
        }

        function test_closeFocus() {
            const cell = makeInput({ textValue: "42" })
            const spy = createTemporaryObject(spyComponent, this, { target: cell, signalName: "endInputSignal" })
            cell.closeFocus()
            compare(spy.count, 0, "nothing to drop")
            cell.txtInput.forceActiveFocus()
            cell.txtInput.selectAll()
            compare(cell.txtInput.selectedText, "42")
            cell.closeFocus()
            verify(!cell.txtInput.activeFocus)
            compare(cell.txtInput.selectedText, "")
            compare(spy.count, 1)
        }

        Component {
            id: spyComponent
            SignalSpy {}
        }
    }
}
