.pragma library
.import "topmost.js" as Topmost

// Tab and Shift+Tab: the keyboard focus moves through the controls that say
// tabStop, in reading order, within the topmost open dialog or question
// (an item that escapeCloses and is no drop-down), else the whole scene;
// what lies under a dialog is out of reach while it is open. Reading order
// is the order of the items, where an item's tabOrder (0 when it has none)
// moves it among its siblings: the main screen reads its top bar first.

function isScope(item) {
    return item.escapeCloses === true && item.isDrop === undefined
}

function scopeOf(root) {
    const open = Topmost.openItems(root).filter(isScope)
    return open.length > 0 ? open[open.length - 1] : root
}

function stops(scope) {
    const found = []
    const visit = (item) => {
        if (!item.visible || !item.enabled)
            return
        if (item.tabStop === true)
            found.push(item)
        const children = []
        for (let i = 0; i < item.children.length; ++i)
            children.push({ child: item.children[i], order: i })
        const rank = (entry) => typeof entry.child.tabOrder === "number" ? entry.child.tabOrder : 0
        children.sort((a, b) => rank(a) - rank(b) || a.order - b.order)
        children.forEach(entry => visit(entry.child))
    }
    visit(scope)
    return found
}

// Moves the focus on from `current` (any item, or null); false when the
// scope holds no control to move to.
function step(root, current, forward) {
    const list = stops(scopeOf(root))
    if (list.length === 0)
        return false
    // The focus may sit inside a stop (a list's current row).
    let at = -1
    for (let item = current; item && at < 0; item = item.parent)
        at = list.indexOf(item)
    if (at < 0)
        at = forward ? 0 : list.length - 1
    else
        at = (at + (forward ? 1 : -1) + list.length) % list.length
    list[at].forceActiveFocus(forward ? Qt.TabFocusReason : Qt.BacktabFocusReason)
    showInFlickables(list[at])
    return true
}

// Scrolls every flickable area the item lies in so that it shows.
function showInFlickables(item) {
    for (let area = item.parent; area; area = area.parent) {
        if (area.contentY === undefined || area.contentItem === undefined || area.flickableDirection === undefined)
            continue
        const top = item.mapToItem(area.contentItem, 0, 0).y
        const most = Math.max(0, area.contentHeight - area.height)
        if (top < area.contentY)
            area.contentY = Math.max(0, top - 8)
        else if (top + item.height > area.contentY + area.height)
            area.contentY = Math.min(most, top + item.height - area.height + 8)
    }
}
