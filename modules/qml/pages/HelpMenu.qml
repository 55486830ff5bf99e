import QtQuick
import "../basic"

// The menu of the top bar's help button: the help page, then the language
// choice. Each language is named in its own words, so whoever cannot read
// the screen's language still finds theirs. A pick closes the menu; opened
// from the keyboard, the menu takes the focus and hands it back on closing.
//
// Theme: read from the scene's root item (the id mainIten), or rootItem.
Rectangle {
    id: menu

    property Item rootItem: typeof mainIten !== "undefined" ? mainIten : null
    property string helpText
    // The group "language" of the screen's language: 0 the caption.
    property var languageLang: ["Language", "English"]
    // The languages to offer ({code, name}) and the one shown.
    property var languages: []
    property string language

    signal helpRequested()
    signal languageChosen(string code)

    readonly property bool escapeCloses: true
    property Item opener: null
    // The choices are made when the menu first shows: a name in Chinese
    // letters loads a CJK face of several MB, which an English screen
    // otherwise never needs.
    property bool shownOnce: false
    onVisibleChanged: {
        if (visible) {
            shownOnce = true
            // In place before the first click, not a frame later.
            entries.forceLayout()
        }
    }

    function open() {
        const focused = Window.activeFocusItem
        opener = focused && focused.tabStop === true ? focused : null
        visible = true
        if (opener)
            helpEntry.forceActiveFocus(Qt.TabFocusReason)
    }
    function close() {
        const hadFocus = activeFocusIn(Window.activeFocusItem)
        visible = false
        if (hadFocus && opener)
            opener.forceActiveFocus(Qt.TabFocusReason)
        opener = null
    }
    function activeFocusIn(item) {
        for (let at = item; at; at = at.parent) {
            if (at === menu)
                return true
        }
        return false
    }

    width: 200
    height: entries.height + 2
    visible: false
    color: rootItem?.colorGray0 ?? "transparent"
    border.color: rootItem?.colorGray1 ?? "transparent"

    // One row of the menu: orange under the pointer and while it has the
    // keyboard focus; a click, Enter or Space picks it.
    component Entry: Rectangle {
        id: entry
        property string text
        property string fontFamily: menu.rootItem.fontFamily
        property bool marked: false
        property bool isChoice: false
        property bool tabStop: true
        signal picked()
        width: entries.width
        height: 24
        color: area.containsMouse || activeFocus ? menu.rootItem.colorOrange : "transparent"
        Accessible.role: isChoice ? Accessible.RadioButton : Accessible.MenuItem
        Accessible.name: text
        Accessible.checkable: isChoice
        Accessible.checked: marked
        Accessible.focusable: true
        Accessible.onPressAction: entry.picked()
        Keys.onReturnPressed: entry.picked()
        Keys.onEnterPressed: entry.picked()
        Keys.onSpacePressed: entry.picked()

        // The round mark of a choice, as the radio buttons draw it.
        Rectangle {
            visible: entry.isChoice
            x: 6
            anchors.verticalCenter: parent.verticalCenter
            width: 10
            height: 10
            radius: 4
            color: menu.rootItem.colorGray3
            Rectangle {
                objectName: "mark"
                anchors.centerIn: parent
                visible: entry.marked
                width: 6
                height: 6
                radius: 2
                color: entry.activeFocus || area.containsMouse ? menu.rootItem.colorBlack : menu.rootItem.colorOrange
            }
        }
        Text {
            x: entry.isChoice ? 24 : 6
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - x - 6
            elide: Text.ElideRight
            text: entry.text
            textFormat: Text.PlainText
            font.family: entry.fontFamily
            font.pixelSize: menu.rootItem.fontNormalSize
            color: menu.rootItem.fontColor
        }
        MouseArea {
            id: area
            anchors.fill: parent
            hoverEnabled: true
            onClicked: entry.picked()
        }
    }

    Column {
        id: entries
        x: 3
        y: 1
        width: parent.width - 6

        Entry {
            id: helpEntry
            objectName: "helpEntry"
            text: menu.helpText
            onPicked: {
                menu.close()
                menu.helpRequested()
            }
        }
        Rectangle {
            visible: menu.languages.length > 1
            width: parent.width
            height: 9
            color: "transparent"
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width
                height: 1
                color: menu.rootItem.colorGray1
            }
        }
        Text {
            objectName: "languageCaption"
            visible: menu.languages.length > 1
            x: 6
            height: 20
            verticalAlignment: Text.AlignVCenter
            text: menu.languageLang[0]
            textFormat: Text.PlainText
            font.family: menu.rootItem.fontFamily
            font.pixelSize: menu.rootItem.fontMinSize
            color: menu.rootItem.colorGray2
        }
        Repeater {
            model: menu.shownOnce && menu.languages.length > 1 ? menu.languages : []
            Entry {
                required property var modelData
                objectName: "language_" + modelData.code
                isChoice: true
                text: modelData.name
                // Each name in the face of its own language.
                fontFamily: menu.rootItem.fontFamilyFor(modelData.code, Qt.fontFamilies())
                marked: modelData.code === menu.language
                Accessible.description: menu.languageLang[0]
                onPicked: {
                    menu.close()
                    if (!marked)
                        menu.languageChosen(modelData.code)
                }
            }
        }
    }
}
