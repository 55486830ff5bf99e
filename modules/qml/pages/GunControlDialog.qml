import QtQuick

// The gun editor dialog (id gunControlMain), opened over the main screen's mask.
DialogFrame {
    id: page

    property var gunControlLang: ["Gun editor", "Gun", "Select gun", "Cursor Adjust", "X Axis", "Y axis", "Fire adjust", "Rate", "Times", "Endness"]
    function init() {}
    function gunControlFocus() {}
    function resetData() {}

    title: gunControlLang[0]
    width: 560
    height: 400
}
