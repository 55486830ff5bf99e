import QtQuick
import QtTest
import "qrc:/modules/qml/basic"
import "qrc:/modules/qml/pages"

SceneRoot {
    id: mainIten

    Component {
        id: gridComponent
        DropDownGrid { x: 40; y: 100; width: 100 }
    }

    ControlTestCase {
        name: "DropDownGrid"

        // Eight media entries and one empty filler.
        readonly property var media: ["Play", "Stop", "Prev", "Next", "Mute", "Vol+", "Vol-", "Player", ""]

        function makeGrid(texts, extra) {
            const props = { mdItems: textModel(texts) }
            for (const key in extra)
                props[key] = extra[key]
            const grid = createTemporaryObject(gridComponent, mainIten, props)
            verify(grid)
            return grid
        }

        function inner(grid, name) {
            const item = findChild(grid, name)
            verify(item, name)
            return item
        }

        function openFully(grid) {
            mouseClick(inner(grid, "head"))
            tryCompare(inner(grid, "openAnimation"), "running", false)
            compare(inner(grid, "content").y, 0)
        }

        function cellPoint(index) {
            return { x: 100 * (index % 3) + 50, y: 24 + 24 * Math.floor(index / 3) + 12 }
        }

        function test_geometry_data() {
            return [
                { tag: "nine entries", texts: media, height: 72, duration: 90 },
                { tag: "eight entries: the last row not full", texts: media.slice(0, 8), height: 72, duration: 100 },
                { tag: "twenty-one entries", texts: new Array(21).fill("x"), height: 168, duration: 0 },
            ]
        }

        function test_geometry(data) {
            const grid = makeGrid(data.texts)
            const area = inner(grid, "optionArea")
            compare(area.width, 300)
            compare(area.height, data.height)
            compare(inner(grid, "content").y, -data.height, "closed at creation")
            compare(inner(grid, "openAnimation").duration, data.duration)
            compare(inner(grid, "closeAnimation").duration, data.duration)
        }

        function test_headShowsSelection() {
            const grid = makeGrid(media, { currentSelect: 4 })
            compare(grid.textValue, "Mute")
            grid.currentSelect = 0
            compare(grid.textValue, "Play")
        }

        function test_headOnlyOpensAndCloses() {
            const grid = makeGrid(media)
            const log = recorder(grid, ["btnClick", "valueChange"])
            openFully(grid)
            verify(grid.isDrop)
            compare(inner(grid, "arrow").source, mainIten.sourceDropBtnU)
            mouseClick(inner(grid, "head"))
            verify(!grid.isDrop)
            tryCompare(inner(grid, "closeAnimation"), "running", false)
            compare(inner(grid, "content").y, -72)
            compare(log, [])
        }

        function test_headIgnoredWhileSliding() {
            const grid = makeGrid(media)
            mouseClick(inner(grid, "head"))
            mouseClick(inner(grid, "head"))
            verify(grid.isDrop)
            tryCompare(inner(grid, "openAnimation"), "running", false)
            compare(inner(grid, "content").y, 0)
        }

        function test_cellClick_data() {
            return [
                { tag: "filled cell selects", cell: 5, selected: 5 },
                { tag: "first cell of the second row", cell: 3, selected: 3 },
                { tag: "empty filler keeps the selection", cell: 8, selected: 1 },
            ]
        }

        function test_cellClick(data) {
            const grid = makeGrid(media, { currentSelect: 1 })
            openFully(grid)
            const log = recorder(grid, ["btnClick", "valueChange"])
            const at = cellPoint(data.cell)
            mouseClick(grid, at.x, at.y)
            compare(grid.currentSelect, data.selected)
            verify(!grid.isDrop)
            verify(inner(grid, "closeAnimation").running)
            compare(log, ["btnClick"])
            tryCompare(inner(grid, "closeAnimation"), "running", false)
            compare(log, ["btnClick"], "valueChange is never emitted")
        }

        function test_closeMenu_data() {
            return [
                { tag: "open grid", open: true },
                { tag: "closed grid", open: false },
            ]
        }

        function test_closeMenu(data) {
            const grid = makeGrid(media)
            if (data.open)
                openFully(grid)
            grid.closeMenu()
            verify(!grid.isDrop)
            verify(inner(grid, "closeAnimation").running, "closing starts in any state")
            tryCompare(inner(grid, "closeAnimation"), "running", false)
            compare(inner(grid, "content").y, -72)
        }
    }
}
