import QtQuick
import "../basic"

// Numeric input cell: up to four digits, an integer from minValue to
// maxValue. Gaining the focus reports inputSignal(); losing it turns an
// empty text or a value below 1 into "0" and reports endInputSignal().
//
// Theme: fonts, colours and image addresses are read from the scene's root
// item. By default that is the item with the id mainIten, which the control
// sees through the context it is created in (the ids of the documents that
// create a control stay visible to it, also in compiled QML). A user may hand
// in another root through rootItem.
Rectangle {
    id: control

    property Item rootItem: typeof mainIten !== "undefined" ? mainIten : null

    property int maxValue: 255
    property int minValue: 0
    property alias textValue: input.text
    property alias txtInput: input
    // What a screen reader calls the field.
    property string accessibleName: ""

    signal endInputSignal()
    signal inputSignal()

    width: 48
    height: 20
    color: "transparent"

    function closeFocus() {
        if (input.activeFocus) {
            input.deselect()
            input.focus = false
        }
    }

    function outOfRange(text) {
        if (text === "" || text === "-")
            return false
        const value = Number(text)
        // Below the lower limit only when no further digit could fix it.
        return value > maxValue || (value < minValue && value < 0)
    }

    TextInput {
        id: input
        objectName: "input"
        anchors.fill: parent
        horizontalAlignment: TextInput.AlignHCenter
        verticalAlignment: TextInput.AlignVCenter
        selectByMouse: true
        maximumLength: 4
        clip: true
        text: "0"
        font.family: control.rootItem.fontFamily
        font.pixelSize: control.rootItem.fontNormalSize
        color: control.rootItem.fontColor
        selectionColor: control.rootItem.colorOrange
        selectedTextColor: control.rootItem.fontColor
        // Digits only (a leading minus where the range allows one); the
        // upper limit is kept by refusing the edit below.
        validator: RegularExpressionValidator {
            regularExpression: control.minValue < 0 ? /-?[0-9]*/ : /[0-9]*/
        }

        // Last text within the limits, restored when an edit leaves them.
        property string lastAccepted: "0"

        onTextChanged: {
            if (control.outOfRange(text)) {
                const cursor = Math.max(0, cursorPosition - 1)
                text = lastAccepted
                cursorPosition = Math.min(cursor, text.length)
            } else {
                lastAccepted = text
            }
        }

        onActiveFocusChanged: {
            if (activeFocus) {
                control.inputSignal()
                return
            }
            const value = Number(text)
            if (text === "" || isNaN(value) || value < 1)
                text = "0"
            control.endInputSignal()
        }

        Keys.onReturnPressed: focus = false
        Keys.onEnterPressed: focus = false

        // Tab stops here (focuschain.js).
        property bool tabStop: true
        Accessible.role: Accessible.EditableText
        Accessible.name: control.accessibleName
    }

    FocusRing { target: control; shown: input.activeFocus }
}
