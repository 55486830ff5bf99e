import QtQuick

// The ring drawn around the control that has the keyboard focus: a control
// puts one inside itself. It shows only while the focus came from the
// keyboard's side of things (activeFocus), never under the pointer alone.
Rectangle {
    property Item control: parent
    property Item rootItem: typeof mainIten !== "undefined" ? mainIten : null

    anchors.fill: control
    anchors.margins: -3
    visible: control.activeFocus
    color: "transparent"
    radius: 2
    border.width: 2
    border.color: rootItem ? rootItem.focusColor : "#ffd24a"
    z: 100
}
