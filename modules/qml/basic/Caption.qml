import QtQuick

// A caption over or beside a page's controls: plain text in the scene's font,
// bold and white unless a page says otherwise. A screen reader reads it as
// static text.
//
// Theme: read from the scene's root item (the id mainIten), or rootItem.
Text {
    property Item rootItem: typeof mainIten !== "undefined" ? mainIten : null
    property bool bold: true

    // Read with ?. : when the program quits the root goes before its
    // controls, and they must not fail reading it meanwhile.
    textFormat: Text.PlainText
    font.family: rootItem?.fontFamily ?? ""
    font.pixelSize: rootItem?.fontNormalSize ?? 12
    font.bold: bold
    color: rootItem?.fontColor ?? "#ffffff"
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
