import QtQuick
import "lighteffects.js" as Effects

// One slider row of the lighting page: its caption, a five-step slider over
// its scale, and the step as a percentage. released(step) follows a drag or
// an animated click on the track once the knob rests on its step.
Item {
    id: row

    property Item rootItem: typeof mainIten !== "undefined" ? mainIten : null
    property string label
    // The step the percentage shows.
    property int step: 0
    property alias slider: slider

    signal released(int step)

    width: parent ? parent.width : 216

    Text {
        anchors.verticalCenter: parent.verticalCenter
        width: slider.x - 4
        elide: Text.ElideRight
        text: row.label
        textFormat: Text.PlainText
        font.family: row.rootItem.fontFamily
        font.pixelSize: row.rootItem.fontNormalSize
        color: row.rootItem.fontColor
    }

    SliderButton {
        id: slider
        objectName: "slider"
        x: 68
        y: Math.round((row.height - height) / 2) - 2
        width: 96
        segment: 4
        isScale: true
        rootItem: row.rootItem
        accessibleName: row.label
        onValueChangeDelay: row.released(segmentValue)
    }

    // Step marks under the knob's resting places.
    Image {
        x: slider.x + slider.quarter + slider.knobWidth / 2
        y: slider.y + slider.height + 5
        source: row.rootItem.sourceSpeedScale
    }

    Rectangle {
        objectName: "percent"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: 44
        height: 20
        color: row.rootItem.colorGray0
        border.color: row.rootItem.colorGray1
        Text {
            textFormat: Text.PlainText
            anchors.centerIn: parent
            text: Effects.percentText(row.step)
            font.family: row.rootItem.fontFamily
            font.pixelSize: row.rootItem.fontNormalSize
            color: row.rootItem.fontColor
        }
    }
}
