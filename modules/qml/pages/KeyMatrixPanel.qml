import QtQuick
import "../basic"

// The key function panel of the main screen (id keyMatrixMain): one row per
// programmable button with its function. modKeys is the matrix being edited
// (16 entries, stored form), modKeys_tmp the factory matrix the restore
// actions fall back to. Edits mark isSave; the main screen's Save button
// calls modKeys.saveData(), which stores and sends the matrix.
PanelFrame {
    id: page

    property var keyMatrixLang: ["Key ", "Key Function",
        "Key %1 is the only button on the left click, so it keeps it: give another button the left click first.",
        "Every button back to its factory function", ""]
    property int keyCount: 8
    // Rows shown: the configured count, kept to what the panel can hold.
    readonly property int rowCount: Math.max(1, Math.min(14, keyCount))
    property int selectKey: -1
    property bool isSave: false
    // Where the texts of entries come from (the assignment dialog) and where
    // bound macros are sent (the macro editor, which macroEditor() makes when
    // it is not made yet).
    property Item assignment: null
    property var macroEditor: function () { return null }
    // The firing periods of the guns in slots 1 ... 3, for the gun matrices.
    property var gunPeriods: function () { return [10, 10, 10] }

    readonly property var factoryEntries: [[0x00, 0x00, 0xF0, 0x00], [0x00, 0x00, 0xF1, 0x00],
        [0x00, 0x00, 0xF2, 0x00], [0x00, 0x00, 0xF4, 0x00], [0x00, 0x00, 0xF3, 0x00],
        [0x05, 0x00, 0x01, 0x00], [0x05, 0x00, 0x02, 0x00], [0x00, 0xF0, 0x1E, 0x02],
        [0, 0, 0, 0], [0, 0, 0, 0], [0, 0, 0, 0], [0, 0, 0, 0], [0, 0, 0, 0], [0, 0, 0, 0],
        [0xFF, 0x00, 0x01, 0x00], [0xFF, 0x00, 0x02, 0x00]]

    property ListModel modKeys: ListModel {
        // Stores the matrix in the current profile and sends it.
        function saveData() {
            // A value that is not a number (an entry missing from the profile)
            // goes out and is kept as 0, never as a text the file cannot read back.
            const asByte = (v) => isNaN(Number(v)) ? 0 : Number(v)
            const list = []
            for (let i = 0; i < count; ++i) {
                const e = get(i)
                list.push(asByte(e.keyCode0), asByte(e.keyCode1), asByte(e.keyCode2), asByte(e.keyCode3))
            }
            ui_View.mouseSetKeyMatrix(list, true, page.gunPeriods())
        }
        // True when the selected button is the only one left on the left click.
        function checkOneLeftKey() {
            let leftKeys = 0
            for (let i = 0; i < count; ++i) {
                const e = get(i)
                if (Number(e.keyCode0) === 0 && Number(e.keyCode2) === 0xF0)
                    ++leftKeys
            }
            if (leftKeys !== 1 || page.selectKey < 0 || page.selectKey >= count)
                return false
            const selected = get(page.selectKey)
            return Number(selected.keyCode0) === 0 && Number(selected.keyCode2) === 0xF0
        }
    }
    property ListModel modKeys_tmp: ListModel {}

    signal keyEntered(int index)
    signal keyExited(int index)
    signal keyClicked(int index)

    // An element from a stored list; entries that are short or not numbers
    // load as non-numbers and show no text.
    function elementOf(values) {
        const list = values || []
        const asByte = (i) => list.length > i && list[i] !== "" && !isNaN(Number(list[i])) ? Number(list[i]) : NaN
        return { keyCode0: asByte(0), keyCode1: asByte(1), keyCode2: asByte(2), keyCode3: asByte(3), keyText: "" }
    }

    function textOf(e) {
        return assignment ? assignment.keyCodeToString(e.keyCode0, e.keyCode1, e.keyCode2, e.keyCode3) : ""
    }

    // Every entry's text again, in the screen's language.
    function refreshTexts() {
        for (const model of [modKeys, modKeys_tmp]) {
            for (let i = 0; i < model.count; ++i)
                model.setProperty(i, "keyText", textOf(model.get(i)))
        }
    }

    function init(isSendData, isRecovery) {
        load(modKeys, isRecovery)
        load(modKeys_tmp, true)
        if (isSendData)
            modKeys.saveData()
    }

    // The 16 entries from the profile (or the factory matrix), with their
    // texts. Entries are replaced in place: the rows showing them stay, which
    // is what keeps a start and a profile switch quick.
    function load(model, isRecovery) {
        for (let n = 0; n < 16; ++n) {
            const element = elementOf(ui_View.mouseGetKeydefine(n, isRecovery))
            element.keyText = textOf(element)
            if (n < model.count)
                model.set(n, element)
            else
                model.append(element)
        }
        if (model.count > 16)
            model.remove(16, model.count - 16)
    }

    function copyElement(to, from) {
        modKeys.set(to, { keyCode0: from.keyCode0, keyCode1: from.keyCode1, keyCode2: from.keyCode2,
                          keyCode3: from.keyCode3, keyText: from.keyText })
    }

    // Every button back to its factory function; bound macros are sent at once,
    // the matrix waits for Save.
    function restoreAll() {
        for (let i = 0; i < modKeys_tmp.count && i < modKeys.count; ++i) {
            const factory = modKeys_tmp.get(i)
            copyElement(i, factory)
            if (Number(factory.keyCode0) === 4 && factory.keyText !== "") {
                const editor = macroEditor()
                if (editor)
                    editor.sendMacro(Number(factory.keyCode2), factory.keyText)
                ui_View.setData("mouseMacroKey/" + Number(factory.keyCode2), factory.keyText)
            }
        }
        isSave = true
    }

    Component.onCompleted: {
        for (const e of factoryEntries) {
            const element = { keyCode0: e[0], keyCode1: e[1], keyCode2: e[2], keyCode3: e[3], keyText: "" }
            modKeys.append(element)
            modKeys_tmp.append(element)
        }
    }

    caption: keyMatrixLang[1]
    height: 40 + rowCount * 24 + 2 * (rowCount - 1) + 8

    Image {
        objectName: "restoreAll"
        parent: page
        // Before the rows, where it sits: beside the caption.
        property int tabOrder: -1
        property bool tabStop: true
        Accessible.role: Accessible.Button
        Accessible.name: page.keyMatrixLang[3]
        Accessible.onPressAction: page.restoreAll()
        Keys.onReturnPressed: page.restoreAll()
        Keys.onEnterPressed: page.restoreAll()
        Keys.onSpacePressed: page.restoreAll()
        FocusRing {}
        x: page.width - width - 10
        y: 12
        // Not while the page waits for the mouse (see FlatButton).
        source: restoreArea.containsMouse && enabled ? page.rootItem.sourceBackH : page.rootItem.sourceBack
        MouseArea {
            id: restoreArea
            anchors.fill: parent
            anchors.margins: -4
            hoverEnabled: true
            onClicked: page.restoreAll()
        }
    }

    // The row of button index, for what is shown beside it.
    function rowItem(index) {
        return rows.itemAt(index)
    }

    Column {
        spacing: 2
        Repeater {
            id: rows
            model: page.modKeys
            delegate: Rectangle {
                id: row
                required property int index
                required property string keyText
                visible: index < page.rowCount
                readonly property bool lit: (rowArea.containsMouse && enabled) || page.selectKey === index || activeFocus
                // Tab stops at each row; Enter or Space edits its button.
                property bool tabStop: visible
                Accessible.role: Accessible.Button
                Accessible.name: page.keyMatrixLang[0] + (index + 1) + ": " + keyText
                Accessible.onPressAction: page.keyClicked(index)
                Keys.onReturnPressed: page.keyClicked(index)
                Keys.onEnterPressed: page.keyClicked(index)
                Keys.onSpacePressed: page.keyClicked(index)
                FocusRing {}
                objectName: "keyRow" + index
                width: 216
                height: 24
                color: lit ? page.rootItem.colorOrange : page.rootItem.colorGray0
                Text {
                    x: 8
                    anchors.verticalCenter: parent.verticalCenter
                    // Rows past the eighth button carry no name.
                    text: row.index < 8 ? page.keyMatrixLang[0] + (row.index + 1) : ""
                    textFormat: Text.PlainText
                    font.family: page.rootItem.fontFamily
                    font.pixelSize: page.rootItem.fontNormalSize
                    color: page.rootItem.fontColor
                }
                Text {
                    objectName: "keyText"
                    anchors.right: parent.right
                    anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    width: 130
                    horizontalAlignment: Text.AlignRight
                    elide: Text.ElideRight
                    text: row.keyText
                    textFormat: Text.PlainText
                    font.family: page.rootItem.fontFamily
                    font.pixelSize: page.rootItem.fontNormalSize
                    color: row.lit ? page.rootItem.fontColor : page.rootItem.colorGray3
                }
                MouseArea {
                    id: rowArea
                    anchors.fill: parent
                    hoverEnabled: true
                    onEntered: {
                        if (row.enabled)
                            page.keyEntered(row.index)
                    }
                    onExited: page.keyExited(row.index)
                    onClicked: page.keyClicked(row.index)
                }
            }
        }
    }
}
