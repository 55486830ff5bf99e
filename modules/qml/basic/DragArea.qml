import QtQuick

// Dragging with the pointer: without a target it moves the program's window
// (through the window controller, ui_Ctl); with one it moves the target, a
// dialog, and keeps it inside its root item. pressedAt() tells the page of
// the press, which closes its pop-ups. Only the pointer drags: the keyboard
// has no use for a window's or a dialog's position, so the area takes no
// focus and a screen reader does not list it.
MouseArea {
    property Item target: null
    property Item rootItem: typeof mainIten !== "undefined" ? mainIten : null
    property point pressPoint

    signal pressedAt()

    Accessible.ignored: true

    onPressed: (mouse) => {
        pressPoint = Qt.point(mouse.x, mouse.y)
        pressedAt()
    }
    onPositionChanged: (mouse) => {
        if (!pressed)
            return
        const dx = mouse.x - pressPoint.x, dy = mouse.y - pressPoint.y
        if (target !== null) {
            target.x = Math.max(0, Math.min(rootItem.width - target.width, target.x + dx))
            target.y = Math.max(0, Math.min(rootItem.height - target.height, target.y + dy))
        } else if (typeof ui_Ctl !== "undefined") {
            ui_Ctl.onXChanged(dx)
            ui_Ctl.onYChanged(dy)
        }
    }
}
