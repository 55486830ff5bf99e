import QtQuick
import "../pages"

// The window's top-right buttons (help, minimise, close) and, left of them,
// the profile drop-down. btnClicked: 0 minimise, 1 close, 2 help.
//
// Theme: fonts, colours and image addresses are read from the scene's root
// item. By default that is the item with the id mainIten, which the control
// sees through the context it is created in (the ids of the documents that
// create a control stay visible to it, also in compiled QML). A user may hand
// in another root through rootItem.
// The profile drop-down shows the profile page's list; by default the page
// with the id profileMain, found the same way as the root.
Item {
    id: control

    property Item rootItem: typeof mainIten !== "undefined" ? mainIten : null
    property Item profilePage: null
    property alias profileBtn: profileList

    signal btnClicked(int btnIndex)

    width: buttons.width
    height: buttons.height

    // Tab stops at each; Enter or Space presses it. The name is what a
    // screen reader says.
    component IconButton: Image {
        id: button
        property string normal
        property string hovered
        property string accessibleName
        property bool tabStop: true
        signal clicked()
        width: 16
        height: 16
        source: area.containsMouse || activeFocus ? hovered : normal
        Accessible.role: Accessible.Button
        Accessible.name: accessibleName
        Accessible.onPressAction: button.clicked()
        Keys.onReturnPressed: button.clicked()
        Keys.onEnterPressed: button.clicked()
        Keys.onSpacePressed: button.clicked()
        MouseArea {
            id: area
            anchors.fill: parent
            hoverEnabled: true
            onClicked: button.clicked()
        }
        FocusRing {}
    }
    // What a screen reader calls the three buttons: help, minimise, close.
    property var accessibleNames: ["Help", "Minimise", "Close"]

    Row {
        id: buttons
        spacing: 16

        IconButton {
            objectName: "helpButton"
            accessibleName: control.accessibleNames[0]
            normal: control.rootItem.sourceAsk
            hovered: control.rootItem.sourceAskH
            onClicked: control.btnClicked(2)
        }
        IconButton {
            objectName: "minimiseButton"
            accessibleName: control.accessibleNames[1]
            normal: control.rootItem.sourceMinBtn
            hovered: control.rootItem.sourceMinBtnH
            onClicked: control.btnClicked(0)
        }
        IconButton {
            objectName: "closeButton"
            accessibleName: control.accessibleNames[2]
            normal: control.rootItem.sourceCloseBtn
            hovered: control.rootItem.sourceCloseBtnH
            onClicked: control.btnClicked(1)
        }
    }

    ListModel { id: noProfiles }

    DropDownList {
        id: profileList
        objectName: "profileBtn"
        // Read before the buttons right of it.
        property int tabOrder: -1
        rootItem: control.rootItem
        width: 144
        x: -16 - width
        y: (buttons.height - height) / 2
        mdItems: control.profilePage ? control.profilePage.profileDataModel0 : noProfiles
        count: mdItems ? mdItems.count : 0
        onValueChange: (index) => {
            if (control.profilePage)
                control.profilePage.useEntry(index)
        }
    }
}
