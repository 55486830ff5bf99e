import QtQuick
import "../basic"

// Frame of a dialog that opens over the main screen's mask: a title bar with
// the title and a close image, the dialog's content below it. Closing hides
// the dialog and the mask. The frame can be dragged by its title bar; it
// stays inside the root item.
//
// Theme: read from the scene's root item (the id mainIten, seen through the
// context the dialog is created in), or from rootItem when given.
Rectangle {
    id: dialog

    property Item rootItem: typeof mainIten !== "undefined" ? mainIten : null
    property string title: ""
    default property alias content: body.data

    signal closed()

    // What a screen reader calls the close image.
    property string closeName: rootItem && rootItem.mainLang ? rootItem.mainLang[16] : "Close"
    // Where the keyboard focus goes back to when the dialog closes.
    property Item focusBefore: null

    Accessible.role: Accessible.Dialog
    Accessible.name: title

    // Escape closes the dialog when it is the topmost (basic/topmost.js).
    readonly property bool escapeCloses: true

    width: 415
    height: 260
    visible: false
    color: rootItem.colorGray0
    border.color: rootItem.colorGray1

    // Centres the dialog in the root and shows it over the mask.
    function open() {
        x = Math.round((rootItem.width - width) / 2)
        y = Math.round((rootItem.height - height) / 2)
        rootItem.setMask(true)
        if (!visible)
            focusBefore = dialog.Window.activeFocusItem
        visible = true
        // The dialog holds the focus, so its keys reach it and Tab moves
        // into it; no control lights up until the keyboard is used.
        dialog.forceActiveFocus()
        console.debug("dialog shown:", objectName)
    }

    function close() {
        visible = false
        rootItem.setMask(false)
        const back = focusBefore && focusBefore.visible ? focusBefore : rootItem
        focusBefore = null
        if (back)
            back.forceActiveFocus()
        console.debug("dialog closed:", objectName)
        closed()
    }

    Rectangle {
        id: titleBar
        // Its close image is the dialog's last stop: after the content.
        property int tabOrder: 1
        x: 1
        y: 1
        width: parent.width - 2
        height: 40
        color: dialog.rootItem.colorBlack

        Caption {
            x: 16
            anchors.verticalCenter: parent.verticalCenter
            rootItem: dialog.rootItem
            text: dialog.title
            font.pixelSize: dialog.rootItem.fontMiddleSize
        }

        DragArea {
            anchors.fill: parent
            target: dialog
            rootItem: dialog.rootItem
        }

        Image {
            objectName: "closeButton"
            property bool tabStop: true
            Accessible.role: Accessible.Button
            Accessible.name: dialog.closeName
            Accessible.onPressAction: dialog.close()
            Keys.onReturnPressed: dialog.close()
            Keys.onEnterPressed: dialog.close()
            Keys.onSpacePressed: dialog.close()
            FocusRing {}
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            source: closeArea.containsMouse || closeArea.pressed || activeFocus ? dialog.rootItem.sourceCloseBtnH
                                                                  : dialog.rootItem.sourceCloseBtn
            MouseArea {
                id: closeArea
                anchors.fill: parent
                hoverEnabled: true
                onClicked: dialog.close()
            }
        }
    }

    Item {
        id: body
        x: 16
        y: titleBar.height + 16
        width: parent.width - 32
        height: parent.height - titleBar.height - 32
    }
}
