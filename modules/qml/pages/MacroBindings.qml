import QtQuick

// The main screen's answers to the macro editor: the buttons bound to a
// macro (a matrix entry of type 4 whose mouseMacroKey/ entry names it)
// follow it when it is deleted, renamed or changed.
QtObject {
    id: bindings

    property Item keyMatrix
    // Makes the macro editor when needed and answers it.
    property var editor: function () { return null }

    // Indexes of the buttons whose macro entry names macroName.
    function boundButtons(macroName) {
        const model = keyMatrix.modKeys
        const result = []
        for (let i = 0; i < (model.count || 0); ++i) {
            const entry = model.get(i)
            if (Number(entry.keyCode0) !== 4)
                continue
            const stored = ui_View.getData("mouseMacroKey/" + entry.keyCode2, false)
            if (stored !== undefined && stored !== null && String(stored) === macroName)
                result.push(i)
        }
        return result
    }

    // The buttons get their factory function back, sent at once; then the
    // other profiles follow.
    function macroDeleted(macroName) {
        const bound = boundButtons(macroName)
        const factory = keyMatrix.modKeys_tmp
        for (const i of bound) {
            const entry = factory.get(i)
            keyMatrix.modKeys.set(i, { keyCode0: entry.keyCode0, keyCode1: entry.keyCode1,
                                       keyCode2: entry.keyCode2, keyCode3: entry.keyCode3,
                                       keyText: entry.keyText })
        }
        if (bound.length > 0)
            keyMatrix.modKeys.saveData()
        ui_View.deleteMacroUpdateProfile(macroName)
    }

    // The editor renames the file and the profiles' entries first; the
    // buttons here only take the new name as their text.
    function macroRenamed(oldMacroName, newMacroName) {
        for (const i of boundButtons(newMacroName))
            keyMatrix.modKeys.setProperty(i, "keyText", newMacroName)
    }

    function macroChanged(macroName) {
        for (const i of boundButtons(macroName))
            editor().sendMacro(i, macroName)
    }
}
