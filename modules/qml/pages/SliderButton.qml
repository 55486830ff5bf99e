import QtQuick
import "../basic"

// Slider: a 6-pixel track with a fill up to the knob. Positions are knob x
// positions in pixels, not scaled values; pages convert. With isScale the knob
// rests only on the segment steps.
//
// Theme: fonts, colours and image addresses are read from the scene's root
// item. By default that is the item with the id mainIten, which the control
// sees through the context it is created in (the ids of the documents that
// create a control stay visible to it, also in compiled QML). A user may hand
// in another root through rootItem.
Rectangle {
    id: control

    // The theme is read with ?. : when the program quits the root goes
    // before its controls, and they must not fail reading it meanwhile.
    property Item rootItem: typeof mainIten !== "undefined" ? mainIten : null

    property int segment: 10
    property int segmentValue: 0
    property bool isScale: false
    property color colorS: rootItem.colorOrange

    signal valueChange(int tmpValue)
    signal btnClick()
    signal dragSignal(bool isDrag)
    signal valueChangeDelay(int tmpValue)

    // Knob width k, the quarter q = k / 4 kept free at both ends, and the
    // knob's travel q ... W - k - q.
    readonly property real knobWidth: knob.width
    readonly property real quarter: knobWidth / 4
    readonly property real travelMin: quarter
    readonly property real travelMax: width - knobWidth - quarter
    readonly property real span: travelMax - travelMin
    readonly property real knobX: knob.x

    width: 100
    height: 6
    radius: 3
    color: rootItem?.colorGray1 ?? "transparent"

    // Tab stops here; the arrow keys move the knob a step (one segment, or a
    // hundredth of the way without steps), Home and End to the ends. A
    // slider turned on its side moves up with Up as it shows.
    property bool tabStop: true
    property string accessibleName: ""
    Accessible.role: Accessible.Slider
    Accessible.name: accessibleName
    Keys.onRightPressed: stepBy(1)
    Keys.onUpPressed: stepBy(1)
    Keys.onLeftPressed: stepBy(-1)
    Keys.onDownPressed: stepBy(-1)
    Keys.onPressed: (event) => {
        if (event.key === Qt.Key_Home || event.key === Qt.Key_End) {
            stepBy(event.key === Qt.Key_End ? segment + span : -(segment + span))
            event.accepted = true
        }
    }

    function stepBy(steps) {
        btnClick()
        knobAnimation.stop()
        if (isScale) {
            segmentValue = Math.max(0, Math.min(segment, segmentValue + steps))
            knob.x = stepPosition(segmentValue)
        } else {
            knob.x = limited(knob.x + steps * Math.max(1, span / 100))
        }
        valueChange(knob.x)
        valueChangeDelay(knob.x)
    }

    function setRatioValue(ration) {
        knobAnimation.stop()
        knob.x = Math.trunc(span * ration) + quarter + 1
        valueChange(knob.x)
    }

    function setIndexValue(Index, isSendSignal) {
        knobAnimation.stop()
        knob.x = span / segment * Index + quarter
        segmentValue = Index
        if (isSendSignal)
            valueChange(knob.x)
    }

    function setValue(tmpvalue) {
        knobAnimation.stop()
        knob.x = tmpvalue
    }

    function limited(x) {
        return Math.max(travelMin, Math.min(travelMax, x))
    }

    // First step whose position is at or right of x (allowing `tolerance`
    // pixels); the last step when none is. Step positions are fractions, so
    // "at" allows for the rounding of their sums.
    function stepFor(x, tolerance) {
        const per = span / segment
        for (let i = 0; i < segment; ++i) {
            if (x <= quarter + per * i + tolerance + 1e-9)
                return i
        }
        return segment
    }

    function stepPosition(i) {
        return quarter + span / segment * i
    }

    Rectangle {
        id: fill
        objectName: "fill"
        width: knob.x + control.knobWidth / 2
        height: 6
        radius: 3
        color: control.colorS
    }

    // Clicks on the track, which is widened by 3 pixels on every side.
    MouseArea {
        anchors.fill: parent
        anchors.margins: -3
        onClicked: (mouse) => {
            control.btnClick()
            let target = control.limited(mapToItem(control, mouse.x, mouse.y).x - control.knobWidth / 2)
            if (control.isScale) {
                const step = control.stepFor(target, 0)
                target = control.stepPosition(step)
                control.segmentValue = step
            }
            knobAnimation.to = target
            knobAnimation.restart()
        }
    }

    Image {
        id: knob
        objectName: "knob"
        y: -control.quarter
        width: implicitWidth > 0 ? implicitWidth : 12
        height: implicitHeight > 0 ? implicitHeight : 12
        source: control.rootItem?.sourceSlide ?? ""
        // Rests at the start until a position is set.
        x: control.travelMin

        MouseArea {
            anchors.fill: parent
            property real grab: 0
            onPressed: (mouse) => {
                knobAnimation.stop()
                grab = mapToItem(control, mouse.x, mouse.y).x - knob.x
                control.btnClick()
                control.dragSignal(true)
            }
            onPositionChanged: (mouse) => {
                knob.x = control.limited(mapToItem(control, mouse.x, mouse.y).x - grab)
                if (!control.isScale)
                    control.valueChange(knob.x)
            }
            onReleased: {
                if (control.isScale) {
                    // A release snaps with one pixel of tolerance, a click without.
                    const step = control.stepFor(knob.x, 1)
                    knob.x = control.stepPosition(step)
                    control.segmentValue = step
                }
                control.valueChangeDelay(knob.x)
                control.dragSignal(false)
            }
            onCanceled: control.dragSignal(false)
        }
    }

    FocusRing { anchors.margins: -6 }

    NumberAnimation {
        id: knobAnimation
        objectName: "knobAnimation"
        target: knob
        property: "x"
        duration: 120
        easing.type: Easing.OutQuad
        onFinished: {
            control.valueChange(knob.x)
            control.valueChangeDelay(knob.x)
        }
    }
}
