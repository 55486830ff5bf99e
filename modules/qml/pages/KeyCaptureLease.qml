import QtQuick

// A page's lease on the key capture: while `active` is true the native side
// holds the raw key stream for this listener, and keys arrive through the
// main screen's msg_KB. The lease ends when `active` turns false or the
// page goes away, so no page can leave the stream open.
QtObject {
    id: lease

    property string listener: ""
    property bool active: false
    // Whether keys come from the whole system while the lease is held (false:
    // only keys typed into this window).
    property bool systemWide: false
    property bool held: false

    readonly property bool hasNative: typeof ui_View !== "undefined" && ui_View !== null
                                      && typeof ui_View.startKeyCapture === "function"

    function update() {
        if (!hasNative || active === held)
            return
        if (active)
            systemWide = ui_View.startKeyCapture(listener)
        else
            ui_View.stopKeyCapture(listener)
        held = active
    }

    onActiveChanged: update()
    Component.onCompleted: update()
    Component.onDestruction: {
        if (held && hasNative)
            ui_View.stopKeyCapture(listener)
    }
}
