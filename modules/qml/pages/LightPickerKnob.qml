import QtQuick

// A picker knob of the lighting page's colour bar: the slot's number on the
// slot's colour. It reports where a drag would put it (moved) and leaves the
// limits and its own x to the page.
Rectangle {
    id: knob

    // The theme is read with ?. : when the program quits the root goes
    // before its controls, and they must not fail reading it meanwhile.
    property Item rootItem: typeof mainIten !== "undefined" ? mainIten : null
    property int number: 1
    property string fill: "#ff0000"

    signal pressed()
    signal moved(real knobX)
    signal released()

    width: 18
    height: 28
    radius: 4
    color: "#000000"

    Rectangle {
        anchors.fill: parent
        anchors.margins: 1
        radius: 3
        color: knob.fill
        border.color: "#ffffff"
        border.width: 1
    }

    Text {
        textFormat: Text.PlainText
        anchors.centerIn: parent
        text: knob.number
        font.family: knob.rootItem?.fontFamily ?? ""
        font.pixelSize: knob.rootItem?.fontMinSize ?? 10
        font.bold: true
        // Dark digits on light colours, light ones on dark colours.
        readonly property color shade: Qt.color(knob.fill)
        color: 0.299 * shade.r + 0.587 * shade.g + 0.114 * shade.b > 0.6 ? "#000000" : "#ffffff"
    }

    MouseArea {
        anchors.fill: parent
        anchors.margins: -2
        property real grab: 0
        onPressed: (mouse) => {
            grab = mouse.x
            knob.pressed()
        }
        onPositionChanged: (mouse) => knob.moved(knob.x + mouse.x - grab)
        onReleased: knob.released()
    }
}
