import QtQuick

// The profile page (id profileMain): the list of profiles, shared with the
// top drop-down, with New, Import, a context menu (Delete, Export) and
// renaming in place. The list is stored as name list 2, each entry its name
// followed by the one digit of its number. The slot of an entry is its
// position in the list.
DialogFrame {
    id: page

    property var profileLang: ["config", "New", "Import", "Delete", "Export", "Standard",
        "This is not a profile file.", "The file is larger than 1 MiB.", "The file could not be written.",
        "", "", "", "", "", "", "", "", "", "", ""]
    property int profileNo: -1
    property ListModel profileDataModel0: ListModel {}
    // Why the last import or export failed; empty when it did not.
    property string notice: ""
    readonly property int maxEntries: 6
    readonly property int rowHeight: 27
    property alias profileList: list

    signal changeProfile(int tmpProfileNo)
    signal listViewFocus()
    // The file of slot `slot` was replaced (an import).
    signal profileReplaced(int slot)

    title: profileLang[0]
    width: 415
    height: 288

    readonly property bool hasNative: typeof ui_View !== "undefined" && ui_View !== null

    function init() {
        menu.texts = [profileLang[3], profileLang[4]]
        profileDataModel0.clear()
        if (!hasNative)
            return
        const texts = []
        const stored = ui_View.getNameList(2)
        for (let i = 0; i < stored.length; ++i)
            texts.push(String(stored[i]))
        if (texts.length === 2 && texts[1] === "listpadtoken")
            texts.pop()
        for (let i = 0; i < texts.length && profileDataModel0.count < maxEntries; ++i) {
            const number = Number(texts[i].slice(-1))
            // An entry is a name and one digit; anything else is no entry.
            if (texts[i].length < 1 || !/[0-9]$/.test(texts[i]))
                continue
            profileDataModel0.append({ textValue: texts[i].slice(0, -1), profileNo: number })
        }
        // Without a stored list the standard profile is still there.
        if (profileDataModel0.count === 0)
            profileDataModel0.append({ textValue: profileLang[5], profileNo: 0 })
        list.currentIndex = Math.max(0, indexOfNumber(profileNo))
        modifyProfileData(profileLang[5], 0)
    }

    function indexOfNumber(number) {
        for (let i = 0; i < profileDataModel0.count; ++i) {
            if (profileDataModel0.get(i).profileNo === number)
                return i
        }
        return -1
    }

    function storeList() {
        const texts = []
        for (let i = 0; i < profileDataModel0.count; ++i) {
            const entry = profileDataModel0.get(i)
            texts.push(entry.textValue + entry.profileNo)
        }
        if (hasNative)
            ui_View.updataNameList(2, texts)
    }

    function createProfileData(profileName, number) {
        if (profileDataModel0.count >= maxEntries)
            return
        profileDataModel0.append({ textValue: profileName, profileNo: number })
        list.currentIndex = profileDataModel0.count - 1
        storeList()
    }

    function modifyProfileData(profilestrName, profileIndex) {
        if (profileIndex < 0 || profileIndex >= profileDataModel0.count)
            return
        profileDataModel0.setProperty(profileIndex, "textValue", profilestrName)
        storeList()
    }

    function deleteProfileData() {
        if (list.currentIndex < 0 || list.currentIndex >= profileDataModel0.count)
            return
        profileDataModel0.remove(list.currentIndex)
        storeList()
    }

    function isNameValid(strName) {
        for (let i = 0; i < profileDataModel0.count; ++i) {
            if (profileDataModel0.get(i).textValue === strName)
                return false
        }
        return true
    }

    // Ends a rename and closes the context menu.
    function profileFocus() {
        listViewFocus()
        menu.visible = false
    }

    // The first free name "profile_" + i and the first number no entry uses.
    function freeName() {
        for (let i = 0; i < 12; ++i) {
            if (isNameValid("profile_" + i))
                return "profile_" + i
        }
        return "profile_12"
    }
    function freeNumber() {
        for (let n = 0; n < maxEntries; ++n) {
            if (indexOfNumber(n) < 0)
                return n
        }
        return maxEntries
    }

    function newProfile() {
        profileFocus()
        notice = ""
        const number = freeNumber()
        createProfileData(freeName(), number)
        if (hasNative)
            ui_View.resetProfile(number)
    }

    function showFileProblem() {
        const texts = { 3: 6, 4: 7, 6: 8 }
        const problem = hasNative ? Number(ui_View.profileFileProblem()) : 0
        notice = texts[problem] !== undefined ? profileLang[texts[problem]] : ""
    }

    // 0 delete, 1 export, 2 import.
    function profileMenuCmd(cmd) {
        if (cmd === 0) {
            if (list.currentIndex !== 0 && list.currentIndex !== profileNo)
                deleteProfileData()
        } else if (cmd === 1) {
            notice = ""
            if (hasNative) {
                ui_View.saveProfile(profileNo)
                showFileProblem()
            }
        } else if (cmd === 2) {
            profileFocus()
            notice = ""
            const countBefore = profileDataModel0.count
            createProfileData(freeName(), freeNumber())
            if (!hasNative)
                return
            const slot = list.currentIndex
            if (ui_View.loadProfile(slot)) {
                profileReplaced(slot)
                return
            }
            showFileProblem()
            // A refused file leaves the list as it was; a cancelled dialog
            // keeps the new entry.
            if (notice !== "" && profileDataModel0.count > countBefore)
                deleteProfileData()
        }
    }

    Connections {
        target: page
        function onClosed() { page.profileFocus() }
    }

    Rectangle {
        id: listArea
        objectName: "profileListArea"
        x: 0
        y: 0
        width: 384
        height: 180
        color: page.rootItem.colorBlack
        clip: true

        ListView {
            id: list
            objectName: "profileList"
            width: parent.width
            height: Math.min(count * page.rowHeight, parent.height)
            interactive: contentHeight > height
            model: page.profileDataModel0

            delegate: Rectangle {
                id: row
                required property int index
                required property string textValue
                property bool editing: false

                width: list.width
                height: page.rowHeight
                color: index === list.currentIndex || rowArea.containsMouse ? page.rootItem.colorOrange
                                                                            : "transparent"

                function endEdit() {
                    if (!editing)
                        return
                    editing = false
                    const text = nameInput.text
                    if (page.isNameValid(text))
                        page.modifyProfileData(text, index)
                }

                Connections {
                    target: page
                    function onListViewFocus() { row.endEdit() }
                }

                Text {
                    x: 16
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 24
                    visible: !row.editing
                    text: row.textValue
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.family: page.rootItem.fontFamily
                    font.pixelSize: page.rootItem.fontNormalSize
                    color: page.rootItem.fontColor
                }

                MouseArea {
                    id: rowArea
                    anchors.fill: parent
                    hoverEnabled: true
                    acceptedButtons: Qt.LeftButton | Qt.RightButton
                    onClicked: (mouse) => {
                        if (mouse.button === Qt.RightButton) {
                            page.profileFocus()
                            list.currentIndex = row.index
                            const at = mapToItem(page, mouse.x, mouse.y)
                            menu.openAt(at.x, at.y + 3)
                            return
                        }
                        list.currentIndex = row.index
                        page.profileFocus()
                    }
                    onDoubleClicked: (mouse) => {
                        if (mouse.button !== Qt.LeftButton)
                            return
                        nameInput.text = row.textValue
                        row.editing = true
                        nameInput.forceActiveFocus()
                        nameInput.selectAll()
                    }
                }

                TextInput {
                    id: nameInput
                    objectName: "nameInput"
                    x: 16
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 24
                    visible: row.editing
                    maximumLength: 32
                    selectByMouse: true
                    font.family: page.rootItem.fontFamily
                    font.pixelSize: page.rootItem.fontNormalSize
                    color: page.rootItem.fontColor
                    selectionColor: page.rootItem.colorBlue
                    selectedTextColor: page.rootItem.fontColor
                    Keys.onReturnPressed: row.endEdit()
                    Keys.onEnterPressed: row.endEdit()
                }
            }
        }
    }

    component PageButton: Rectangle {
        id: button
        property string text
        signal clicked()
        width: 64
        height: 24
        color: area.containsMouse ? page.rootItem.colorOrange : page.rootItem.colorGray0
        border.color: area.containsMouse ? page.rootItem.colorOrange : page.rootItem.colorGray1
        Text {
            anchors.centerIn: parent
            text: button.text
            textFormat: Text.PlainText
            font.family: page.rootItem.fontFamily
            font.pixelSize: page.rootItem.fontNormalSize
            color: page.rootItem.fontColor
        }
        MouseArea {
            id: area
            anchors.fill: parent
            hoverEnabled: true
            onClicked: button.clicked()
        }
    }

    Row {
        id: buttons
        y: listArea.height + 12
        spacing: 8
        PageButton {
            objectName: "newButton"
            text: page.profileLang[1]
            onClicked: page.newProfile()
        }
        PageButton {
            objectName: "importButton"
            text: page.profileLang[2]
            onClicked: page.profileMenuCmd(2)
        }
    }

    Text {
        objectName: "profileNotice"
        x: buttons.width + 16
        width: listArea.width - x
        anchors.verticalCenter: buttons.verticalCenter
        text: page.notice
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font.family: page.rootItem.fontFamily
        font.pixelSize: page.rootItem.fontNormalSize
        color: page.rootItem.colorOrange
    }

    Rectangle {
        id: menu
        objectName: "profileMenu"
        property var texts: ["删除", "导出"]
        parent: page
        width: 100
        height: 48
        z: 10
        visible: false
        color: page.rootItem.colorGray0
        border.color: page.rootItem.colorGray1

        function openAt(atX, atY) {
            x = Math.max(0, Math.min(page.width - width, atX))
            y = Math.max(0, Math.min(page.height - height, atY))
            visible = true
        }

        Column {
            Repeater {
                model: 2
                delegate: Rectangle {
                    required property int index
                    width: menu.width
                    height: 24
                    color: menuArea.containsMouse ? page.rootItem.colorOrange : "transparent"
                    Text {
                        x: 8
                        anchors.verticalCenter: parent.verticalCenter
                        // Laid out only when shown: the built-in texts are
                        // Chinese, and laying them out would load a CJK face
                        // on a screen in another language.
                        text: menu.visible ? menu.texts[index] || "" : ""
                        textFormat: Text.PlainText
                        font.family: page.rootItem.fontFamily
                        font.pixelSize: page.rootItem.fontNormalSize
                        color: page.rootItem.fontColor
                    }
                    MouseArea {
                        id: menuArea
                        anchors.fill: parent
                        hoverEnabled: true
                        onClicked: {
                            menu.visible = false
                            page.profileMenuCmd(index)
                        }
                    }
                }
            }
        }
    }
}
