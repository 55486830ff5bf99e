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
    // A control under the grid's ninth cell, as the Macro Editor button lies
    // under the media grid of the assignment dialog.
    Rectangle {
        id: beneath
        x: 240
        y: 172
        width: 100
        height: 24
        color: "#ff0000"
        property int clicks: 0
        MouseArea { anchors.fill: parent; onClicked: beneath.clicks++ }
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


        // The ninth cell of an eight-entry grid hides what lies beneath and
        // takes its clicks.
        function test_missingCellCoversWhatIsBelow() {
            const grid = makeGrid(media.slice(0, 8), { currentSelect: 2 })
            grid.z = 1
            openFully(grid)
            beneath.clicks = 0
            const at = cellPoint(8)
            const image = grabImage(mainIten)
            const shown = image.pixel(40 + at.x, 100 + at.y)
            verify(Qt.colorEqual(shown, grid.bgColor), String(shown))
            mouseClick(grid, at.x, at.y)
            compare(beneath.clicks, 0)
            compare(grid.currentSelect, 2)
        }

        // By keyboard: Space, Enter or an arrow opens the grid at the
        // selection; the arrows move by cell and row and stop at the edges
        // and before missing cells; Space or Enter picks; Escape closes
        // without a pick.
        function test_keyboard_data() {
            return [
                { tag: "Space opens, arrows move, Enter picks", select: -1,
                  keys: [Qt.Key_Space, Qt.Key_Right, Qt.Key_Right, Qt.Key_Down, Qt.Key_Return],
                  selected: 5, log: ["btnClick"] },
                { tag: "an arrow opens at the selection", select: 4,
                  keys: [Qt.Key_Down, Qt.Key_Up, Qt.Key_Space], selected: 1, log: ["btnClick"] },
                { tag: "edges hold", select: 0,
                  keys: [Qt.Key_Return, Qt.Key_Left, Qt.Key_Up, Qt.Key_Enter], selected: 0, log: ["btnClick"] },
                { tag: "no move onto a missing cell", select: 5, texts: 8,
                  keys: [Qt.Key_Return, Qt.Key_Down, Qt.Key_Return], selected: 5, log: ["btnClick"] },
                { tag: "Escape closes without a pick", select: 3,
                  keys: [Qt.Key_Space, Qt.Key_Right, Qt.Key_Escape], selected: 3, log: [] },
            ]
        }

        function test_keyboard(data) {
            const grid = makeGrid(media.slice(0, data.texts || 9), { currentSelect: data.select })
            const log = recorder(grid, ["btnClick", "valueChange"])
            grid.forceActiveFocus()
            for (const key of data.keys) {
                keyClick(key)
                tryCompare(inner(grid, "openAnimation"), "running", false)
            }
            compare(grid.currentSelect, data.selected)
            verify(!grid.isDrop)
            compare(log, data.log)
            compare(grid.Accessible.role, Accessible.ComboBox)
        }
    }
}
