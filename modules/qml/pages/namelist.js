.pragma library

// A stored name list (macros, profiles) as its texts. The file keeps a list
// of one name with a filler after it, since a single value would read back
// as a plain text rather than a list.
function names(stored) {
    var list = []
    for (var i = 0; stored && i < stored.length; ++i)
        list.push(String(stored[i]))
    if (list.length === 2 && list[1] === "listpadtoken")
        list.pop()
    return list
}
