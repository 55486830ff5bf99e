.pragma library

// What Escape closes and Enter confirms: the open drop-down, menu or dialog
// drawn on top of all others. A drop-down counts while it is dropped
// (isDrop, closeMenu()); a menu or dialog while it is shown and says
// escapeCloses (close(), and confirm() where Enter answers it).

function isOpen(item) {
    if (!item.visible)
        return false
    if (item.isDrop === true && typeof item.closeMenu === "function")
        return true
    return item.escapeCloses === true && typeof item.close === "function"
}

// The open items below root in the order they are drawn: children by z, in
// declaration order where z is equal, each above its parent.
function openItems(root) {
    const found = []
    const visit = (item) => {
        if (!item.visible)
            return
        if (isOpen(item))
            found.push(item)
        const children = []
        for (let i = 0; i < item.children.length; ++i)
            children.push({ child: item.children[i], order: i })
        children.sort((a, b) => a.child.z - b.child.z || a.order - b.order)
        children.forEach(entry => visit(entry.child))
    }
    visit(root)
    return found
}

function topmost(root) {
    const open = openItems(root)
    return open.length > 0 ? open[open.length - 1] : null
}

// Closes the topmost open item; false when nothing was open.
function closeTopmost(root) {
    const item = topmost(root)
    if (!item)
        return false
    if (item.isDrop === true && typeof item.closeMenu === "function")
        item.closeMenu()
    else
        item.close()
    return true
}

// Confirms the topmost item where it is a question; false otherwise.
function confirmTopmost(root) {
    const item = topmost(root)
    if (!item || typeof item.confirm !== "function")
        return false
    item.confirm()
    return true
}
