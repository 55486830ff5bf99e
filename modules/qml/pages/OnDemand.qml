import QtQuick

// A page the main screen makes the first time something needs it (its
// button, a profile switch, a macro to send) rather than at start: most
// starts never open it, and every page made at start delays the working
// screen. make() makes it when it is not made yet and answers it; until then
// item is null.
Loader {
    active: false

    function make() {
        active = true
        return item
    }
}
