import QtQuick
import QtTest
import "qrc:/modules/qml/basic"
import "qrc:/modules/qml/pages"

SceneRoot {
    id: mainIten

    Component {
        id: sliderComponent
        SliderButton { x: 200; y: 200 }
    }

    Component {
        id: dropSliderComponent
        DropDownSlider { x: 200; y: 100; width: 120 }
    }

    ControlTestCase {
        name: "SliderButton"

        function makeSlider(props) {
            const slider = createTemporaryObject(sliderComponent, mainIten, props || {})
            verify(slider)
            return slider
        }

        function knob(slider) {
            return findChild(slider, "knob")
        }

        function test_travel_data() {
            return [
                { tag: "width 100", width: 100, min: 3, max: 85, span: 82 },
                { tag: "width 96", width: 96, min: 3, max: 81, span: 78 },
                { tag: "width 104 (drop-down of 120)", width: 104, min: 3, max: 89, span: 86 },
            ]
        }

        function test_travel(data) {
            const slider = makeSlider({ width: data.width })
            compare(slider.height, 6)
            compare(slider.knobWidth, 12)
            compare(slider.travelMin, data.min)
            compare(slider.travelMax, data.max)
            compare(slider.span, data.span)
            compare(knob(slider).y, -3)
            compare(slider.knobX, data.min, "rests at the start")
        }

        function test_setIndexValue_data() {
            return [
                { tag: "step 5 of 10, silent", width: 100, segment: 10, index: 5, send: false, x: 44 },
                { tag: "step 5 of 10, reported", width: 100, segment: 10, index: 5, send: true, x: 44 },
                { tag: "step 0", width: 100, segment: 10, index: 0, send: true, x: 3 },
                { tag: "last step", width: 100, segment: 10, index: 10, send: true, x: 85 },
                { tag: "step 2 of 4 on 96", width: 96, segment: 4, index: 2, send: true, x: 42 },
                { tag: "step 3 of 4 on 96", width: 96, segment: 4, index: 3, send: true, x: 61.5 },
            ]
        }

        function test_setIndexValue(data) {
            const slider = makeSlider({ width: data.width, segment: data.segment })
            const log = recorder(slider, ["valueChange", "valueChangeDelay"])
            slider.setIndexValue(data.index, data.send)
            compare(slider.knobX, data.x)
            compare(slider.segmentValue, data.index)
            compare(log, data.send ? ["valueChange(" + Math.trunc(data.x) + ")"] : [])
        }

        function test_setRatioValue_data() {
            return [
                { tag: "half", ratio: 0.5, x: 45 },
                { tag: "zero", ratio: 0, x: 4 },
                { tag: "whole", ratio: 1, x: 86 },
                { tag: "a third", ratio: 1 / 3, x: 31 },
            ]
        }

        function test_setRatioValue(data) {
            const slider = makeSlider()
            const log = recorder(slider, ["valueChange", "valueChangeDelay"])
            slider.setRatioValue(data.ratio)
            compare(slider.knobX, data.x)
            compare(log, ["valueChange(" + data.x + ")"])
        }

        function test_setValueIsSilent() {
            const slider = makeSlider()
            const log = recorder(slider, ["valueChange", "valueChangeDelay"])
            slider.setValue(60)
            compare(slider.knobX, 60)
            compare(findChild(slider, "fill").width, 66, "fill reaches the knob's centre")
            compare(log, [])
        }

        // Clicks on the track at pointer x (track coordinates); the knob
        // centre goes to the pointer, then snaps with isScale.
        function test_trackClick_data() {
            return [
                { tag: "free, middle", scale: false, pointer: 50, x: 44, step: 0 },
                { tag: "free, before the start", scale: false, pointer: -2, x: 3, step: 0 },
                { tag: "free, past the end", scale: false, pointer: 102, x: 85, step: 0 },
                { tag: "scale, on step 5", scale: true, pointer: 50, x: 44, step: 5 },
                { tag: "scale, a pixel past step 5", scale: true, pointer: 51, x: 52.2, step: 6 },
                { tag: "scale, just before step 5", scale: true, pointer: 49, x: 44, step: 5 },
                { tag: "scale, at the end", scale: true, pointer: 102, x: 85, step: 10 },
            ]
        }

        function test_trackClick(data) {
            const slider = makeSlider({ isScale: data.scale })
            const log = recorder(slider, ["btnClick", "valueChange", "valueChangeDelay", "dragSignal"])
            const moving = findChild(slider, "knobAnimation")
            mouseClick(slider, data.pointer, 3)
            compare(log, ["btnClick"])
            verify(moving.running)
            compare(moving.duration, 120)
            compare(moving.easing.type, Easing.OutQuad)
            if (data.scale)
                compare(slider.segmentValue, data.step, "step taken at the click")
            tryCompare(moving, "running", false)
            fuzzyCompare(slider.knobX, data.x, 1e-9)
            const reported = Math.trunc(data.x)
            compare(log, ["btnClick", "valueChange(" + reported + ")", "valueChangeDelay(" + reported + ")"])
        }

        function test_trackAreaWidened() {
            const slider = makeSlider()
            const log = recorder(slider, ["btnClick"])
            const moving = findChild(slider, "knobAnimation")
            mouseClick(slider, 50, -2)
            tryCompare(moving, "running", false)
            mouseClick(slider, 80, 8)
            tryCompare(moving, "running", false)
            mouseClick(slider, 30, 11)
            mouseClick(slider, 102, 3)
            tryCompare(moving, "running", false)
            mouseClick(slider, -4, 3)
            compare(log, ["btnClick", "btnClick", "btnClick"])
            compare(slider.knobX, 85)
        }

        function test_dragFree() {
            const slider = makeSlider()
            slider.setValue(20)
            const log = recorder(slider, ["btnClick", "valueChange", "valueChangeDelay", "dragSignal"])
            mousePress(slider, 26, 3)
            mouseMove(slider, 36, 3)
            mouseMove(slider, 200, 3)
            mouseRelease(slider, 200, 3)
            compare(slider.knobX, 85)
            compare(log, ["btnClick", "dragSignal(true)", "valueChange(30)", "valueChange(85)",
                          "valueChangeDelay(85)", "dragSignal(false)"])
        }

        // Knob released at x (after dragging from step 0): the step it snaps to.
        function test_dragSnapOnRelease_data() {
            return [
                { tag: "one pixel past step 5", at: 45, step: 5 },
                { tag: "two pixels past step 5", at: 46, step: 6 },
                { tag: "on step 5", at: 44, step: 5 },
                { tag: "one pixel past step 0", at: 4, step: 0 },
                { tag: "past the last step", at: 85, step: 10 },
            ]
        }

        function test_dragSnapOnRelease(data) {
            const slider = makeSlider({ isScale: true })
            const log = recorder(slider, ["valueChange", "valueChangeDelay", "dragSignal"])
            mousePress(slider, 9, 3)
            mouseMove(slider, 9 + data.at - 3, 3)
            compare(slider.knobX, data.at)
            mouseRelease(slider, 9 + data.at - 3, 3)
            compare(slider.segmentValue, data.step)
            const x = 3 + 8.2 * data.step
            fuzzyCompare(slider.knobX, x, 1e-9)
            compare(log, ["dragSignal(true)", "valueChangeDelay(" + Math.trunc(x) + ")", "dragSignal(false)"],
                    "a scale slider reports only at the release")
        }

        function test_releaseToleranceAgainstClick() {
            // The same point, q + per * 5 + 1 = 45, snaps to step 5 when the
            // knob is released there and to step 6 when the track is clicked there.
            const dragged = makeSlider({ isScale: true })
            mousePress(dragged, 9, 3)
            mouseMove(dragged, 9 + 42, 3)
            mouseRelease(dragged, 9 + 42, 3)
            compare(dragged.segmentValue, 5)

            const clicked = makeSlider({ isScale: true, y: 260 })
            mouseClick(clicked, 45 + 6, 3)
            compare(clicked.segmentValue, 6)
        }
    }

    ControlTestCase {
        name: "DropDownSlider"

        function makeDrop() {
            const drop = createTemporaryObject(dropSliderComponent, mainIten, { textValue: "10ms" })
            verify(drop)
            return drop
        }

        function inner(drop, name) {
            const item = findChild(drop, name)
            verify(item, name)
            return item
        }

        function test_slideDownAndUp() {
            const drop = makeDrop()
            compare(inner(drop, "content").y, -24, "closed at creation")
            compare(drop.sliderControl.width, 104)
            compare(drop.sliderControl.x, 8)
            const log = recorder(drop, ["btnClick", "valueChange"])
            mouseClick(inner(drop, "head"))
            verify(drop.isDrop)
            compare(inner(drop, "openAnimation").duration, 180)
            mouseClick(inner(drop, "head"))
            verify(drop.isDrop, "ignored while sliding")
            tryCompare(inner(drop, "openAnimation"), "running", false)
            compare(inner(drop, "content").y, 0)
            mouseClick(inner(drop, "head"))
            verify(!drop.isDrop)
            tryCompare(inner(drop, "closeAnimation"), "running", false)
            compare(inner(drop, "content").y, -24)
            compare(log, ["btnClick", "btnClick", "btnClick"])
        }

        function test_closeMenuAlwaysCloses() {
            const drop = makeDrop()
            drop.closeMenu()
            verify(!drop.isDrop)
            verify(inner(drop, "closeAnimation").running)
        }

        function test_setValuePassesRatio_data() {
            return [
                { tag: "half", ratio: 0.5, x: 47 },
                { tag: "zero", ratio: 0, x: 4 },
            ]
        }

        function test_setValuePassesRatio(data) {
            const drop = makeDrop()
            const log = recorder(drop, ["valueChange"])
            drop.setValue(data.ratio)
            compare(drop.sliderControl.knobX, data.x)
            compare(log, ["valueChange(" + data.x + ")"])
        }

        function test_innerSignalsPassedOn() {
            const drop = makeDrop()
            mouseClick(inner(drop, "head"))
            tryCompare(inner(drop, "openAnimation"), "running", false)
            const log = recorder(drop, ["valueChange", "dragSignal"])
            // The knob starts at 3 within the inner slider at x 8: centre 8 + 9.
            mousePress(drop, 17, 24 + 12)
            mouseMove(drop, 27, 24 + 12)
            mouseRelease(drop, 27, 24 + 12)
            compare(log, ["dragSignal(true)", "valueChange(13)", "dragSignal(false)"])
        }
    }
}
