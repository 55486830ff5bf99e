import QtQuick

// The ring drawn around the control that has the keyboard focus: a control
// puts one inside itself (around itself, or around `target`, a part of it).
// A click gives no control the focus, so the ring shows where the keyboard
// is at work.
Rectangle {
    property Item target: parent
    property bool shown: target.activeFocus
    property Item rootItem: typeof mainIten !== "undefined" ? mainIten : null

    anchors.fill: target
    anchors.margins: -3
    visible: shown
    color: "transparent"
    radius: 2
    border.width: 2
    border.color: rootItem ? rootItem.focusColor : "#ffd24a"
    z: 100
}
