import QtQuick
import "../basic"
import Marlo
import "namelist.js" as NameList

// The profile page (id profileMain): the list of profiles, shared with the
// top drop-down, with New, Import, a context menu (Delete, Export) and
// renaming in place. The list is stored as name list 2, each entry its name
// followed by the one digit of its slot. An entry keeps its slot for its
// whole life: switching, export, reset and the in-use test go by the slot,
// never by the entry's position in the list.
DialogFrame {
    id: page

    property var profileLang: ["Config", "New", "Import", "Delete", "Export", "Standard",
        "This is not a profile file.", "The file is larger than 1 MiB.", "The file could not be written.",
        "Six profiles at most: delete one first.", "The file does not exist or cannot be read.",
        "Not written: %1", "Exported to %1",
        "The profile in use cannot be deleted: switch to another one first.",
        "The first profile stays: it cannot be deleted.",
        "Delete the profile “%1”? Its settings are lost.", "OK", "Cancel", "", ""]
    // The slot in use.
    property int profileNo: -1
    property ListModel profileDataModel0: ListModel {}
    // Why the last operation failed, or where an export went; empty otherwise.
    property string notice: ""
    readonly property int maxEntries: 6
    readonly property int rowHeight: 27
    property alias profileList: list
    // Position of the entry in use; -1 while it has none.
    property int inUseIndex: -1
    // The texts of the failures the view reports (FailureTexts).
    property QtObject failures: null

    // Slot tmpProfileNo is to become the slot in use.
    signal changeProfile(int tmpProfileNo)
    signal listViewFocus()

    title: profileLang[0]
    width: 415
    // Grows below the buttons while a notice shows, so nothing moves.
    height: notice === "" ? 288 : 318

    readonly property bool hasNative: typeof ui_View !== "undefined" && ui_View !== null

    // The list as the file holds it, each name followed by its slot.
    property var fileTexts: []
    // The list's rows are made the first time the page shows: most starts
    // never open it, and each row costs time at start-up. Until then the
    // list keeps its selection without rows; a new model would start it
    // again at the top.
    property bool rowsMade: false
    onVisibleChanged: {
        if (!visible || rowsMade)
            return
        const selected = list.currentIndex
        rowsMade = true
        list.currentIndex = selected
        list.forceLayout()
    }

    onProfileNoChanged: inUseIndex = indexOfNumber(profileNo)
    // What the page tells the user goes to the log as well.
    onNoticeChanged: {
        if (notice !== "")
            console.info("Profile page:", notice)
    }

    // The page's texts in its menu and in the standard profile's name, which
    // follows the screen's language.
    function nameTexts() {
        menu.texts = [profileLang[3], profileLang[4]]
        if (profileDataModel0.count > 0)
            profileDataModel0.setProperty(0, "textValue", profileLang[5])
        storeChanges()
    }

    // The list goes back to the file only when it differs from what the file
    // holds: a start that changes nothing writes nothing.
    function storeChanges() {
        if (JSON.stringify(storedTexts()) !== JSON.stringify(fileTexts))
            storeList()
    }

    function init() {
        profileDataModel0.clear()
        if (!hasNative)
            return
        const texts = NameList.names(ui_View.getNameList(2))
        for (let i = 0; i < texts.length && profileDataModel0.count < maxEntries; ++i) {
            // An entry is a name and the one digit of a slot the pages use;
            // anything else is no entry.
            if (!/[0-5]$/.test(texts[i]))
                continue
            const slot = Number(texts[i].slice(-1))
            // Two entries on one slot would overwrite each other's settings.
            if (indexOfNumber(slot) >= 0) {
                console.warn("Profile list: entry", JSON.stringify(texts[i]), "names slot", slot,
                             "which an earlier entry holds - left out")
                continue
            }
            profileDataModel0.append({ textValue: texts[i].slice(0, -1), profileNo: slot })
        }
        // Without a stored list the standard profile is still there.
        if (profileDataModel0.count === 0)
            profileDataModel0.append({ textValue: profileLang[5], profileNo: 0 })
        // A slot in use that no entry holds gives way to the first entry.
        if (indexOfNumber(profileNo) < 0)
            profileNo = profileDataModel0.get(0).profileNo
        inUseIndex = indexOfNumber(profileNo)
        list.currentIndex = inUseIndex
        fileTexts = texts
        nameTexts()
    }

    // The list as the file keeps it: each entry's name followed by its slot.
    function storedTexts() {
        const texts = []
        for (let i = 0; i < profileDataModel0.count; ++i) {
            const entry = profileDataModel0.get(i)
            texts.push(entry.textValue + entry.profileNo)
        }
        return texts
    }

    function indexOfNumber(number) {
        for (let i = 0; i < profileDataModel0.count; ++i) {
            if (profileDataModel0.get(i).profileNo === number)
                return i
        }
        return -1
    }

    // The slot of the entry at position `index`; -1 for no entry.
    function slotAt(index) {
        return index >= 0 && index < profileDataModel0.count ? profileDataModel0.get(index).profileNo : -1
    }

    // The top drop-down's choice: the entry at `index` is to be used.
    function useEntry(index) {
        const slot = slotAt(index)
        if (slot >= 0)
            changeProfile(slot)
    }

    function storeList() {
        inUseIndex = indexOfNumber(profileNo)
        fileTexts = storedTexts()
        if (hasNative)
            ui_View.updataNameList(2, fileTexts)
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
        list.currentIndex = Math.max(0, inUseIndex > list.currentIndex ? inUseIndex - 1 : inUseIndex)
        storeList()
    }

    function isNameValid(strName) {
        if (String(strName).trim() === "")
            return false
        for (let i = 0; i < profileDataModel0.count; ++i) {
            if (profileDataModel0.get(i).textValue === strName)
                return false
        }
        return true
    }

    // Ends a rename and closes the context menu; a notice of the last action
    // goes with the next one.
    function profileFocus() {
        listViewFocus()
        menu.visible = false
        notice = ""
    }

    // Why the selected entry cannot be deleted; empty when it can.
    function deleteRefusal() {
        if (list.currentIndex < 0 || list.currentIndex >= profileDataModel0.count)
            return ""
        if (list.currentIndex === 0)
            return profileLang[14]
        return slotAt(list.currentIndex) === profileNo ? profileLang[13] : ""
    }

    // Delete as the user asks for it: the question first, or why not.
    function askDelete() {
        profileFocus()
        if (list.currentIndex < 0 || list.currentIndex >= profileDataModel0.count)
            return
        const refusal = deleteRefusal()
        if (refusal !== "") {
            notice = refusal
            return
        }
        const entry = profileDataModel0.get(list.currentIndex)
        question.open(profileLang[15].replace("%1", entry.textValue), entry.profileNo)
    }

    // `base` itself when no entry has that name, else the first free
    // "base_1", "base_2" ...; "profile_0" ... for an empty base.
    function uniqueName(base) {
        base = String(base).slice(0, 28)
        if (base.trim() === "")
            base = "profile"
        else if (isNameValid(base))
            return base
        for (let i = base === "profile" ? 0 : 1; ; ++i) {
            if (isNameValid(base + "_" + i))
                return base + "_" + i
        }
    }
    function freeName() {
        return uniqueName("")
    }
    // The first slot no entry holds (and not the one in use); -1 when the
    // list is full.
    function freeNumber() {
        if (profileDataModel0.count >= maxEntries)
            return -1
        for (let n = 0; n < maxEntries; ++n) {
            if (indexOfNumber(n) < 0 && n !== profileNo)
                return n
        }
        return -1
    }

    // New and Import need a slot no entry holds.
    function takeFreeSlot() {
        const slot = freeNumber()
        if (slot < 0)
            notice = profileLang[9]
        return slot
    }

    function newProfile() {
        profileFocus()
        notice = ""
        const slot = takeFreeSlot()
        if (slot < 0)
            return
        if (hasNative && !ui_View.resetProfile(slot)) {
            showFileProblem()
            return
        }
        createProfileData(freeName(), slot)
    }

    function showFileProblem() {
        if (!hasNative) {
            notice = ""
            return
        }
        const problem = ui_View.profileFileProblem()
        // A write that failed says which file and why.
        if (problem === Failure.WriteFailed && ui_View.profileFileFailure() !== "")
            notice = profileLang[11].replace("%1", ui_View.profileFileFailure())
        else
            notice = failures.text(problem)
    }

    // 0 delete, 1 export, 2 import; delete and export act on the selected entry.
    function profileMenuCmd(cmd) {
        const slot = slotAt(list.currentIndex)
        if (cmd === 0) {
            notice = deleteRefusal()
            if (notice === "")
                deleteProfileData()
        } else if (cmd === 1) {
            exportProfile(slot)
        } else if (cmd === 2) {
            importProfile()
        }
    }

    // Writes slot `slot` to `target`, or to a file the user picks when none
    // is given (a command gives one); true when written. The notice tells.
    function exportProfile(slot, target) {
        notice = ""
        if (!hasNative || slot < 0)
            return false
        const written = target ? ui_View.exportProfileFile(slot, target) : ui_View.saveProfile(slot)
        if (written === "") {
            showFileProblem()
            return false
        }
        notice = profileLang[12].replace("%1", written)
        return true
    }

    // Imports `source`, or a file the user picks, into a free slot; the new
    // entry is named `name`, or after the file. The entry's slot, or -1.
    function importProfile(source, name) {
        profileFocus()
        notice = ""
        const free = takeFreeSlot()
        if (free < 0 || !hasNative)
            return -1
        // The entry comes only with a file that was imported.
        const fileName = source ? ui_View.importProfileFile(free, source) : ui_View.loadProfile(free)
        if (fileName === "") {
            showFileProblem()
            return -1
        }
        createProfileData(name || uniqueName(fileName), free)
        return free
    }

    Connections {
        target: page
        // A notice tells of the last action; the page opens again without it.
        function onClosed() {
            page.profileFocus()
            page.notice = ""
        }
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

        FocusRing { target: listArea; shown: list.activeFocus; anchors.margins: 1 }

        ListView {
            id: list
            objectName: "profileList"
            width: parent.width
            height: Math.min(count * page.rowHeight, parent.height)
            interactive: contentHeight > height
            model: page.rowsMade ? page.profileDataModel0 : null
            // Tab stops at the list; Up and Down select an entry, the
            // buttons below act on it.
            property bool tabStop: true
            keyNavigationEnabled: true
            Accessible.role: Accessible.List
            Accessible.name: page.profileLang[0]

            delegate: Rectangle {
                id: row
                required property int index
                required property string textValue
                required property int profileNo
                readonly property bool inUse: profileNo === page.profileNo
                property bool editing: false

                width: list.width
                height: page.rowHeight
                Accessible.role: Accessible.ListItem
                Accessible.name: textValue
                Accessible.selected: index === list.currentIndex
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

                // The profile in use: a bar at the row's edge and bold text.
                Rectangle {
                    objectName: "inUseMark"
                    x: 4
                    width: 4
                    height: parent.height - 8
                    anchors.verticalCenter: parent.verticalCenter
                    visible: row.inUse
                    color: page.rootItem.colorBlue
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
                    font.bold: row.inUse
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

    component PageButton: FlatButton {
        restColor: page.rootItem.colorGray0
        restBorder: page.rootItem.colorGray1
    }

    // Delete and Export act on the selected entry, as the list's context
    // menu does.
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
        PageButton {
            objectName: "deleteButton"
            text: page.profileLang[3]
            onClicked: page.askDelete()
        }
        PageButton {
            objectName: "exportButton"
            text: page.profileLang[4]
            onClicked: {
                page.profileFocus()
                page.profileMenuCmd(1)
            }
        }
    }

    Text {
        objectName: "profileNotice"
        y: buttons.y + buttons.height + 8
        width: listArea.width
        text: page.notice
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        maximumLineCount: 2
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

        // Escape closes it as it closes a dropped list: before the page under it.
        readonly property bool isDrop: visible
        function closeMenu() {
            visible = false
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
                            if (index === 0)
                                page.askDelete()
                            else
                                page.profileMenuCmd(index)
                        }
                    }
                }
            }
        }
    }

    QuestionBox {
        id: question
        objectName: "deleteQuestion"
        parent: page
        okText: page.profileLang[16]
        cancelText: page.profileLang[17]
        // The entry asked about, found again by its slot.
        onAccepted: (slot) => {
            page.profileList.currentIndex = page.indexOfNumber(slot)
            page.profileMenuCmd(0)
        }
    }
}
