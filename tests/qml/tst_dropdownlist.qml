import QtQuick
import QtTest
import "qrc:/modules/qml/basic"
import "qrc:/modules/qml/pages"

SceneRoot {
    id: mainIten

    Component {
        id: listComponent
        DropDownList { width: 120 }
    }

    ControlTestCase {
        name: "DropDownList"

        function makeList(texts, extra) {
            const props = { x: 100, y: 150, mdItems: textModel(texts), count: texts.length }
            for (const key in extra)
                props[key] = extra[key]
            const list = createTemporaryObject(listComponent, mainIten, props)
            verify(list)
            return list
        }

        function inner(list, name) {
            const item = findChild(list, name)
            verify(item, name)
            return item
        }

        function openFully(list) {
            mouseClick(inner(list, "head"))
            tryCompare(inner(list, "openAnimation"), "running", false)
            compare(inner(list, "content").y, 0)
        }

        function test_headText_data() {
            return [
                { tag: "never set shows the third entry", texts: ["a", "b", "c", "d"], select: undefined, shown: "c" },
                { tag: "empty model shows nothing", texts: [], select: undefined, shown: "" },
                { tag: "two entries, default beyond them", texts: ["a", "b"], select: undefined, shown: "" },
                { tag: "first entry", texts: ["a", "b", "c"], select: 0, shown: "a" },
                { tag: "negative selection", texts: ["a", "b", "c"], select: -1, shown: "" },
            ]
        }

        function test_headText(data) {
            const list = makeList(data.texts, data.select === undefined ? {} : { currentSelect: data.select })
            compare(list.textValue, data.shown)
        }

        function test_headFollowsRenamedEntry() {
            const list = makeList(["125Hz", "250Hz", "500Hz"], { currentSelect: 1 })
            list.mdItems.setProperty(1, "textValue", "250 Hz")
            compare(list.textValue, "250 Hz")
        }

        function test_geometry_data() {
            return [
                { tag: "3 entries", count: 3, openHeight: 72, handle: false },
                { tag: "10 entries", count: 10, openHeight: 240, handle: false },
                { tag: "12 entries", count: 12, openHeight: 240, handle: true },
            ]
        }

        function test_geometry(data) {
            const texts = []
            for (let i = 0; i < data.count; ++i)
                texts.push("entry " + i)
            const list = makeList(texts)
            compare(list.height, 24)
            const area = inner(list, "listArea")
            compare(area.y, 24)
            compare(area.height, data.openHeight)
            compare(inner(list, "content").y, -24 * data.count, "closed at creation")
            compare(inner(list, "scrollHandle").visible, data.handle)
            if (data.handle) {
                openFully(list)
                const handle = inner(list, "scrollHandle")
                compare(handle.width, 12)
                compare(handle.y, 0)
                fuzzyCompare(handle.height, 240 * 10 / data.count, 0.01)
            }
        }

        function test_slideDuration_data() {
            return [
                { tag: "4 entries", count: 4, duration: 140 },
                { tag: "12 entries", count: 12, duration: 60 },
                { tag: "18 entries", count: 18, duration: 0 },
                { tag: "25 entries never negative", count: 25, duration: 0 },
            ]
        }

        function test_slideDuration(data) {
            const texts = []
            for (let i = 0; i < data.count; ++i)
                texts.push(String(i))
            const list = makeList(texts)
            compare(inner(list, "openAnimation").duration, data.duration)
            compare(inner(list, "closeAnimation").duration, data.duration)
            compare(inner(list, "openAnimation").easing.type, Easing.OutQuad)
        }

        function test_headOpensAndCloses() {
            const list = makeList(["a", "b", "c", "d"])
            const arrow = inner(list, "arrow")
            compare(arrow.source, mainIten.sourceDropBtn)
            const log = recorder(list, ["btnClick", "valueChange"])
            mouseClick(inner(list, "head"))
            verify(list.isDrop)
            compare(arrow.source, mainIten.sourceDropBtnU)
            verify(inner(list, "openAnimation").running)
            tryCompare(inner(list, "openAnimation"), "running", false)
            compare(inner(list, "content").y, 0)

            mouseClick(inner(list, "head"))
            verify(!list.isDrop)
            compare(arrow.source, mainIten.sourceDropBtn)
            tryCompare(inner(list, "closeAnimation"), "running", false)
            compare(inner(list, "content").y, -96)
            compare(log, ["btnClick", "btnClick"], "opening and closing by the head report no choice")
        }

        function test_headIgnoredWhileSliding() {
            const list = makeList(["a", "b", "c", "d"])
            const spy = createTemporaryObject(signalSpyComponent, this, { target: list, signalName: "btnClick" })
            mouseClick(inner(list, "head"))
            mouseClick(inner(list, "head"))
            compare(spy.count, 2)
            verify(list.isDrop, "the second click did not close the opening list")
            tryCompare(inner(list, "openAnimation"), "running", false)
            verify(!inner(list, "closeAnimation").running)
            compare(inner(list, "content").y, 0)
        }

        function test_rowChoiceReportedAfterClosing_data() {
            return [
                { tag: "first row", row: 0 },
                { tag: "fourth row", row: 3 },
            ]
        }

        function test_rowChoiceReportedAfterClosing(data) {
            const list = makeList(["125Hz", "250Hz", "500Hz", "1000Hz"])
            openFully(list)
            const log = recorder(list, ["btnClick", "valueChange"])
            const closing = inner(list, "closeAnimation")
            mouseClick(list, 40, 24 + 24 * data.row + 12)
            compare(list.currentSelect, data.row, "the row is current at once")
            compare(list.textValue, list.mdItems.get(data.row).textValue)
            verify(!list.isDrop)
            verify(closing.running)
            compare(log, [], "nothing reported while the list closes")
            tryCompare(closing, "running", false)
            compare(log, ["valueChange(" + data.row + ")"])
            compare(inner(list, "content").y, -96)
        }

        function test_rowChoiceWithoutChangeStillReported() {
            const list = makeList(["a", "b", "c"])
            openFully(list)
            const log = recorder(list, ["valueChange"])
            mouseClick(list, 40, 24 + 24 * 2 + 12)
            tryCompare(inner(list, "closeAnimation"), "running", false)
            compare(log, ["valueChange(2)"])
        }

        function test_codeSelectionReportsNothing() {
            const list = makeList(["a", "b", "c"])
            const log = recorder(list, ["btnClick", "valueChange"])
            list.currentSelect = 0
            compare(list.textValue, "a")
            wait(list.slideDuration + 50)
            compare(log, [])
        }

        function test_rightEdgeBelongsToHandle() {
            const list = makeList(["a", "b", "c"])
            openFully(list)
            const log = recorder(list, ["valueChange"])
            mouseClick(list, list.width - 5, 24 + 12)
            compare(list.currentSelect, 2)
            verify(list.isDrop)
            mouseClick(list, list.width - 16, 24 + 12)
            compare(list.currentSelect, 0)
            tryCompare(inner(list, "closeAnimation"), "running", false)
            compare(log, ["valueChange(0)"])
        }

        function test_rowHighlight() {
            const list = makeList(["a", "b", "c"], { currentSelect: 1 })
            openFully(list)
            const rows = inner(list, "rows")
            compare(String(rows.itemAtIndex(1).color), String(mainIten.colorOrange))
            compare(String(rows.itemAtIndex(0).color), String(mainIten.colorGray0))
            mouseMove(list, 40, 24 + 12)
            compare(String(rows.itemAtIndex(0).color), String(mainIten.colorOrange), "hovered row")
            mouseMove(list, 40, 24 + 48 + 12)
            compare(String(rows.itemAtIndex(0).color), String(mainIten.colorGray0))
        }

        function test_closeMenu_data() {
            return [
                { tag: "closed list stays closed", state: "closed", closes: false },
                { tag: "opening list keeps opening", state: "opening", closes: false },
                { tag: "open list closes", state: "open", closes: true },
            ]
        }

        function test_closeMenu(data) {
            const list = makeList(["a", "b", "c", "d"])
            if (data.state === "opening")
                mouseClick(inner(list, "head"))
            else if (data.state === "open")
                openFully(list)
            const wasDrop = list.isDrop
            list.closeMenu()
            compare(inner(list, "closeAnimation").running, data.closes)
            compare(list.isDrop, data.closes ? false : wasDrop)
            tryCompare(inner(list, "closeAnimation"), "running", false)
            tryCompare(inner(list, "openAnimation"), "running", false)
            compare(inner(list, "content").y, data.state === "opening" ? 0 : -96)
        }

        function test_closedListFollowsCount() {
            const list = makeList(["a", "b", "c"])
            openFully(list)
            list.closeMenu()
            tryCompare(inner(list, "closeAnimation"), "running", false)
            list.mdItems.append({ textValue: "d" })
            list.count = 4
            compare(inner(list, "content").y, -96, "still fully hidden after the count grew")
        }

        function test_scrollHandleDrag() {
            const texts = []
            for (let i = 0; i < 12; ++i)
                texts.push("entry " + i)
            const list = makeList(texts)
            openFully(list)
            const rows = inner(list, "rows")
            const handle = inner(list, "scrollHandle")
            const log = recorder(list, ["dragSignal"])
            const x = list.width - 6
            mousePress(list, x, 24 + 20)
            compare(log, ["dragSignal(true)"])
            mouseMove(list, x, 24 + 30)
            compare(rows.contentY, 10, "content follows the pointer")
            mouseMove(list, x, 24 + 120)
            verify(rows.contentY > 10)
            verify(handle.y + handle.height >= 240, "dragged to the end")
            const atEnd = rows.contentY
            mouseMove(list, x, 24 + 160)
            compare(rows.contentY, atEnd, "no further down once the handle reached the end")
            mouseMove(list, x, 24 + 150)
            compare(rows.contentY, atEnd - 10, "moving up is taken")
            mouseMove(list, x, 24 - 100)
            compare(rows.contentY, 0, "never above the first entry")
            mouseRelease(list, x, 24 - 100)
            compare(log, ["dragSignal(true)", "dragSignal(false)"])
        }

        Component {
            id: signalSpyComponent
            SignalSpy {}
        }
    }
}
