import QtQuick
import "basic"
import "pages"
import "basic/values.js" as Values
import "pages/gunrecords.js" as GunRecords
import "pages/namelist.js" as NameList

// The main screen: the scene's root item. It stays invisible until the native
// side first asks for initUI; the context objects ui_View, hid and ui_Ctl
// exist only from then on, so nothing here touches them before.
SceneRoot {
    id: mainIten
    visible: false

    property var mainLang: ["Editor", "Macro Editor", "Gun Editor", "Report Rate", "Config", "Reset",
        "Reset factory setting", "Cancel", "OK", "System setting", "Save", "No mouse connected", "Help",
        "The mouse did not take every change: they are sent again when it is back.", "Not written: %1",
        "Minimise", "Close"]
    // The progress line of a long transfer: the line, then one name per kind
    // of block or command the device link reports (transferbatch::Kind).
    property var transferLang: ["Sending %1 of %2: %3", "settings", "key matrix", "macro", "profile",
        "DPI stages", "DPI stage in use", "report rate", "lighting effect", "colours", "options",
        "recoil data", "active key matrix", "active profile"]
    // A transfer runs; its pauses let events through, so nothing may start another.
    property bool transferring: false
    // A resend that came while a transfer ran, made once that ends.
    property bool resendDeferred: false
    // The help page that ships with the program, relative to its data folder.
    property string url: "./modules/help/index.html"
    property bool isColorful: false
    property bool isGun: true
    property bool is55328: false
    property bool isPownOn: false
    // Set by the native side after each device check and on removal. While
    // it is false the panels that talk to the mouse are greyed out and
    // inactive; the window's own buttons and dragging keep working.
    property bool deviceConnected: true
    readonly property real inactiveOpacity: 0.4
    // A transfer of Save, a profile switch or Reset failed: the profile in use
    // is sent again whole once the mouse is back.
    property bool resendPending: false
    // Why the last factory reset could not write the profile; empty when it could.
    property string resetProblem: ""

    // Captured keyboard and mouse events, for the pages.
    signal msg_KB(bool isDown, int usbCode)
    signal msg_MS(bool isDown, int mouseCode, int x, int y)

    readonly property bool hasNative: typeof ui_View !== "undefined" && ui_View !== null

    // Pages made the first time something needs them (pages/OnDemand.qml):
    // null until then; gunControl(), systemSetting(), macroEditor(),
    // resetDialog() and helpMenu() make them and answer them.
    readonly property Item gunControlMain: gunControlPage.item
    readonly property Item systemSettingMain: systemSettingPage.item
    readonly property Item macroEditorMain: macroEditorPage.item
    readonly property Item helpMenuMain: helpMenuPage.item
    function gunControl() { return gunControlPage.make() }
    function systemSetting() { return systemSettingPage.make() }
    function macroEditor() { return macroEditorPage.make() }
    function resetDialog() { return resetDialogPage.make() }
    function helpMenu() { return helpMenuPage.make() }

    // The button count from the configuration: the button pages show 1 ... 14
    // rows, and a hostile count must not make a Repeater build millions.
    readonly property int maxKeyCount: 14
    function storedKeyCount(value, fallback) {
        const count = Values.intOr(value, fallback)
        const bounded = Math.max(1, Math.min(maxKeyCount, count))
        if (bounded !== count)
            console.warn("mouse/keyCount", count, "is outside 1 to", maxKeyCount, "- taken as", bounded)
        return bounded
    }
    // A translation group; where the file lacks the group or its later
    // entries (a file older than the program), the page's own texts: those
    // it was built with, not those of the language shown before a switch.
    property var builtInTexts: ({})
    function texts(group, current) {
        if (builtInTexts[group] === undefined)
            builtInTexts[group] = current.slice()
        const fallback = builtInTexts[group]
        const loaded = ui_View.getLangStrings(group, language)
        return loaded.length >= fallback.length ? loaded : fallback.map((text, i) => i < loaded.length ? loaded[i] : text)
    }

    // The texts of every page in the scene's language.
    function loadTexts() {
        mainLang = texts("main", mainLang)
        keyMatrixMain.keyMatrixLang = texts("keyMatrix", keyMatrixMain.keyMatrixLang)
        keyAssigmentMain.keyAssigmentLang = texts("keyAssigment", keyAssigmentMain.keyAssigmentLang)
        dpiSettingMain.dpiSettingLang = texts("dpiSetting", dpiSettingMain.dpiSettingLang)
        lightControlMain.lightControlLang = texts("lightControl", lightControlMain.lightControlLang)
        if (macroEditorMain)
            macroEditorMain.macroEditorLang = texts("macroEditor", macroEditorMain.macroEditorLang)
        if (systemSettingMain)
            systemSettingMain.systemSettingLang = texts("systemSetting", systemSettingMain.systemSettingLang)
        if (gunControlMain)
            gunControlMain.gunControlLang = texts("gunControl", gunControlMain.gunControlLang)
        profileMain.profileLang = texts("profile", profileMain.profileLang)
        _KeyCodeString.keyCodeStr = texts("keyCode", _KeyCodeString.keyCodeStr)
        failureTexts.texts = texts("failure", failureTexts.texts)
        if (helpMenuMain)
            helpMenuMain.languageLang = texts("language", helpMenuMain.languageLang)
        transferLang = texts("transfer", transferLang)
        // Loading this group installs the tray's DPI notices.
        ui_View.getLangStrings("other", language)
    }

    // A language picked in the help menu: stored, so that it wins over the
    // desktop's from now on, and shown at once (the font follows it); the
    // pages name again what they made from their texts. Dialogs are closed
    // while the menu is open, so no edit is under way.
    function switchLanguage(code) {
        if (code === language || !ui_View.setLanguage(code))
            return
        language = code
        loadTexts()
        keyMatrixMain.refreshTexts()
        keyAssigmentMain.init()
        lightControlMain.nameEffects()
        if (gunControlMain)
            gunControlMain.nameSlots()
        if (macroEditorMain)
            macroEditorMain.nameMenus()
        profileMain.nameTexts()
    }

    function initUI() {
        const starting = !isPownOn
        setProtectUI(1000)
        // At start the guard is held, untimed, while the pages are initialised
        // (device reads may let events through meanwhile) and ends as soon as
        // they are: by then the main screen is built and the first device
        // check has ended, since that check is what asks for this.
        if (starting)
            tmrProtectUI.stop()
        try {
            initScene()
        } finally {
            if (starting)
                setProtectUI(0)
        }
    }

    function initScene() {
        visible = true
        if (!hasNative)
            return
        if (!isPownOn) {
            isColorful = Values.boolOr(ui_View.getGlobalData("mouse/isColorful"), isColorful)
            is55328 = Values.boolOr(ui_View.getGlobalData("mouse/is55328"), is55328)
            isGun = Values.boolOr(ui_View.getGlobalData("mouse/isGun"), isGun)
            mouseMain.keyCount = storedKeyCount(ui_View.getGlobalData("mouse/keyCount"), mouseMain.keyCount)
            keyMatrixMain.keyCount = mouseMain.keyCount
            language = Values.textOr(ui_View.uiLanguage(), language)
            url = Values.textOr(ui_View.getGlobalData("common/url"), url)

            ui_View.mouseStartOnFirstProfile()

            loadTexts()

            profileMain.profileNo = Math.max(0, Math.min(5, Values.intOr(ui_View.getGlobalData("mouse/profileNo"), 0)))
            // The list may hand the slot in use to its first entry.
            profileMain.init()
            const slot = profileMain.profileNo
            upItem.profileBtn.currentSelect = profileMain.inUseIndex
            upItem.profileBtn.closeMenu()
            console.debug("profileNo", slot)
            ui_View.setCurrentProfile(slot)

            reportRateRect.init(false)

            keyAssigmentMain.init()
            keyMatrixMain.init(false, false)
            dpiSettingMain.init(false, false)
            lightControlMain.init(false, false)
            isPownOn = true
        }
        dpiSettingMain.currentDPI = Values.intOr(ui_View.mouseGetCurrentDPI(), 0) - 1
    }

    function run() {
    }

    // Every page again from the current slot, stored and sent; on models
    // with the recoil function the gun matrices then get the firmware matrix.
    // All pages read the slot before any of them writes: a page's save also
    // stores its neighbours' values (the DPI page stores the lighting), which
    // would otherwise carry the previous profile's values into this one.
    function sendAllPages() {
        keyMatrixMain.init(false, false)
        reportRateRect.init(false)
        dpiSettingMain.init(false, false)
        lightControlMain.init(false, false)
        systemSetting().init(false, false)

        keyMatrixMain.init(true, false)
        reportRateRect.init(true)
        dpiSettingMain.init(true, false)
        lightControlMain.init(true, false)
        systemSetting().init(true, false)
        if (isGun && hasNative) {
            ui_View.mouseSwitchKeyMatrix(1)
            ui_View.mouseResetKeyMatrix()
        }
    }

    // Nothing waits for Save any more.
    function clearSaveMarks() {
        for (const page of [keyMatrixMain, dpiSettingMain, lightControlMain])
            page.isSave = false
    }

    // Runs the transfers of one user action; true when the mouse took every
    // one. When it did not, the user is told and the profile in use is sent
    // again once the mouse is back. An action that sends several pages
    // (composite) has each block and command sent once, with its last bytes:
    // the pages share the "560" profile blocks and the "553" lighting.
    function transfer(work, composite) {
        if (!hasNative) {
            work()
            return true
        }
        if (transferring) {
            console.warn("A transfer is running: another is not started meanwhile")
            return false
        }
        const failuresBefore = ui_View.deviceFailures()
        transferring = true
        if (composite)
            ui_View.mouseBeginTransfer()
        try {
            work()
        } finally {
            if (composite)
                ui_View.mouseEndTransfer()
            transferring = false
            if (resendDeferred) {
                resendDeferred = false
                Qt.callLater(resendProfile)
            }
        }
        if (ui_View.deviceFailures() === failuresBefore)
            return true
        resendPending = true
        console.info("The mouse did not take every change: profile", profileMain.profileNo + 1,
                     "is sent again when it is back")
        return false
    }

    // Sends the profile in use whole after a failed transfer; what was
    // waiting for Save is then on the mouse.
    function resendProfile() {
        if (!resendPending || !deviceConnected)
            return
        if (transferring) {
            resendDeferred = true
            return
        }
        console.info("Sending profile", profileMain.profileNo + 1, "again: a transfer had failed")
        controlUIEnable(false)
        resendPending = false
        if (transfer(sendAllPages, true)) {
            clearSaveMarks()
        }
        controlUIEnable(true)
    }

    // The profile switch: slot tmpProfileNo becomes current and every page
    // is sent from it.
    function changeProfile(tmpProfileNo) {
        if (tmpProfileNo === profileMain.profileNo) {
            upItem.profileBtn.currentSelect = profileMain.inUseIndex
            return
        }
        controlUIEnable(false)
        profileMain.profileNo = tmpProfileNo
        ui_View.setGlobalData("mouse/profileNo", profileMain.profileNo)
        ui_View.setCurrentProfile(profileMain.profileNo)
        console.debug("profile switch", profileMain.profileNo)
        resetProblem = ""
        // Whatever waited for Save belonged to the profile left behind.
        clearSaveMarks()
        if (transfer(sendAllPages, true))
            resendPending = false
        controlUIEnable(true)
    }

    // The profile in use back to the factory's, stored and sent; the DPI
    // stage and the recoil data too.
    function factoryReset() {
        controlUIEnable(false)
        clearSaveMarks()
        resetProblem = ui_View.resetProfile(profileMain.profileNo)
                ? "" : mainLang[14].replace("%1", ui_View.profileFileFailure())
        const sent = transfer(() => {
            sendAllPages()
            ui_View.mouseSetCurrentDPI(2)
            dpiSettingMain.currentDPI = 1
            gunControl().resetData()
        }, true)
        if (sent)
            resendPending = false
        controlUIEnable(true)
    }

    // For commands from scripts: the profile entries once the first initUI
    // has loaded them (null before), each its name, slot and whether in use.
    function scriptProfiles() {
        if (!isPownOn)
            return null
        const entries = []
        for (let i = 0; i < profileMain.profileDataModel0.count; ++i) {
            const entry = profileMain.profileDataModel0.get(i)
            entries.push({ name: entry.textValue, slot: entry.profileNo,
                           inUse: entry.profileNo === profileMain.profileNo })
        }
        return entries
    }

    // A script's profile switch takes the drop-down's way.
    function scriptUseProfile(slot) {
        profileMain.useEntry(profileMain.indexOfNumber(Values.intOr(slot, -1)))
    }

    // A script's export and import take the profile page's way, with the
    // file given instead of asked for; they answer the page's notice.
    function scriptExportProfile(slot, target) {
        const written = profileMain.exportProfile(Values.intOr(slot, -1), String(target))
        return { written: written, notice: profileMain.notice }
    }
    // A name the script gives must be free; without one the entry is named
    // after the file, as the page does.
    function scriptImportProfile(source, name) {
        name = Values.textOr(name, "")
        if (name !== "" && !profileMain.isNameValid(name))
            return { slot: -1, nameTaken: true, notice: "" }
        const slot = profileMain.importProfile(String(source), name)
        const entry = profileMain.indexOfNumber(slot)
        return { slot: slot, name: entry >= 0 ? profileMain.profileDataModel0.get(entry).textValue : "",
                 notice: profileMain.notice }
    }

    // Shows the busy indicator and blocks input for interval ms.
    function setProtectUI(interval) {
        protectUIItem.setBusy(true)
        if (hasNative)
            ui_View.setEnabled(false)
        tmrProtectUI.interval = Math.max(0, Values.intOr(interval, 0))
        tmrProtectUI.restart()
    }

    function setDeviceConnected(connected) {
        deviceConnected = Values.boolOr(connected, false)
        if (!deviceConnected)
            mainFocus()
    }

    function setCurrentDPI(dpiValue) {
        const stage = Values.intOr(dpiValue, 0)
        if (stage !== 0)
            dpiSettingMain.currentDPI = stage - 1
    }

    function detectKeyboard(isDown, usbCode) {
        msg_KB(isDown, usbCode)
    }

    function detectMouse(isDown, mouseCode, x, y) {
        msg_MS(isDown, mouseCode, x, y)
    }

    // Closes every open pop-up of the main screen and the notice of the last click.
    function mainFocus() {
        clickNotice.hide()
        if (reportRateRect.list.isDrop)
            reportRateRect.list.closeMenu()
        if (dpiSettingMain.dpiSegment.isDrop)
            dpiSettingMain.dpiSegment.closeMenu()
        if (upItem.profileBtn.isDrop)
            upItem.profileBtn.closeMenu()
        if (lightControlMain.lightModel.isDrop)
            lightControlMain.lightModel.closeMenu()
        if (helpMenuMain)
            helpMenuMain.visible = false
    }

    function controlUIEnable(isEnable) {
        protectUIItem.setBusy(!isEnable)
        if (hasNative)
            ui_View.setEnabled(isEnable)
    }

    // The native side resolves the address against the data folder, which
    // the scene does not know.
    function askMenuCmd(cmd) {
        if (cmd === 0 && hasNative)
            ui_View.openHelp(url, mainLang[12])
    }

    function setMask(shown) {
        mainMask.visible = shown
    }

    // Opens the assignment dialog for a button, unless it is the last one on
    // the left click: then a notice beside the button says why (a click on
    // the picture drops the selection too).
    function editButton(index, fromPicture) {
        mainFocus()
        mouseMain.selectKey = index
        if (keyMatrixMain.modKeys.checkOneLeftKey()) {
            clickNotice.showBeside(fromPicture ? mouseMain.tagItem(index) : keyMatrixMain.rowItem(index),
                                   keyMatrixMain.keyMatrixLang[2].replace("%1", index + 1))
            if (fromPicture)
                mouseMain.selectKey = -1
            return
        }
        mainFocus()
        keyAssigmentMain.show(index)
    }

    // Firing periods of the guns in slots 1 ... 3, for the gun matrices: the
    // recoil editor's once it is made, the stored ones before.
    function gunPeriods() {
        if (gunControlMain)
            return [0, 1, 2].map((slot) => Values.intOr(gunControlMain.gunPeriodOf(slot), 10))
        if (!hasNative)
            return [10, 10, 10]
        return GunRecords.slotPeriods(ui_View.getGlobalData("mouse/selectGun"), (index) => ui_View.getGunData(index))
                .map((period) => Values.intOr(period, 10))
    }

    DragArea {
        id: dragRegion
        objectName: "dragRegion"
        anchors.fill: parent
        hoverEnabled: true
        onPressedAt: mainIten.mainFocus()
    }

    Image {
        id: powerOnLogo
        objectName: "powerOnLogo"
        anchors.centerIn: parent
        source: mainIten.sourcePowerOn
    }

    BusyIndicator {
        id: protectUIItem
        objectName: "protectUIItem"
        anchors.centerIn: parent
        z: 99
    }

    // The device link reports each write of a composite transfer as it goes out.
    Connections {
        target: typeof hid !== "undefined" ? hid : null
        ignoreUnknownSignals: true
        function onTransferProgress(sent, total, kind) {
            const name = mainIten.transferLang[kind] || mainIten.transferLang[1]
            protectUIItem.progressText = mainIten.transferLang[0].replace("%1", sent + 1)
                    .replace("%2", total).replace("%3", name)
            protectUIItem.progress = sent / total
        }
    }

    Timer {
        id: tmrProtectUI
        objectName: "tmrProtectUI"
        interval: 1000
        onTriggered: {
            if (mainIten.hasNative)
                ui_View.setEnabled(true)
            protectUIItem.setBusy(false)
            if (powerOnLogo.visible) {
                powerOnLogo.visible = false
                for (const item of [envItem, panelleft, bottomBar, panelRight, upItem, mouseMain])
                    item.visible = true
            }
            // The guard of a reconnect has ended: the mouse is ready to be
            // sent what it missed.
            mainIten.resendProfile()
        }
    }

    Environment {
        id: envItem
        objectName: "envItem"
        visible: false
    }

    // Reading order for Tab: the top bar, the left panels, the picture, the
    // right panels, the bottom bar.
    MousePicture {
        id: mouseMain
        objectName: "mouseMain"
        property int tabOrder: 1
        accessibleKeyName: keyMatrixMain.keyMatrixLang[0]
        enabled: mainIten.deviceConnected
        opacity: enabled ? 1 : mainIten.inactiveOpacity
        visible: false
        onBtnClick: mainIten.mainFocus()
        onKeyClicked: (index) => mainIten.editButton(index, true)
    }

    Column {
        id: panelleft
        objectName: "panelleft"
        x: 24
        y: 88
        spacing: 8
        visible: false

        KeyMatrixPanel {
            id: keyMatrixMain
            objectName: "keyMatrixMain"
            enabled: mainIten.deviceConnected
            opacity: enabled ? 1 : mainIten.inactiveOpacity
            selectKey: mouseMain.selectKey
            assignment: keyAssigmentMain
            macroEditor: mainIten.macroEditor
            gunPeriods: mainIten.gunPeriods
            onKeyEntered: (index) => mouseMain.selectKey = index
            onKeyExited: (index) => {
                if (!keyAssigmentMain.visible)
                    mouseMain.selectKey = -1
            }
            onKeyClicked: (index) => mainIten.editButton(index, false)
        }

        PanelFrame {
            id: macroBG
            objectName: "macroBG"
            enabled: mainIten.deviceConnected
            opacity: enabled ? 1 : mainIten.inactiveOpacity
            height: mainIten.isGun ? 100 : 76
            caption: mainIten.mainLang[0]

            Column {
                spacing: 2
                FlatButton {
                    width: 216
                    restColor: "transparent"
                    text: mainIten.mainLang[1]
                    onClicked: {
                        mainIten.macroEditor().open()
                        mainIten.mainFocus()
                    }
                }
                Rectangle {
                    visible: mainIten.isGun
                    width: 216
                    height: 1
                    color: mainIten.colorGray0
                }
                FlatButton {
                    visible: mainIten.isGun
                    width: 216
                    restColor: "transparent"
                    text: mainIten.mainLang[2]
                    onClicked: mainIten.gunControl().open()
                }
            }
        }

        ReportRateBox {
            id: reportRateRect
            objectName: "reportRateRect"
            enabled: mainIten.deviceConnected
            opacity: enabled ? 1 : mainIten.inactiveOpacity
            caption: mainIten.mainLang[3]
            onOpening: mainIten.mainFocus()
        }

        FlatButton {
            width: 232
            restColor: mainIten.colorBlack
            bold: true
            text: mainIten.mainLang[9]
            onClicked: mainIten.systemSetting().open()
        }
    }

    Row {
        id: bottomBar
        objectName: "bottomBar"
        property int tabOrder: 3
        enabled: mainIten.deviceConnected
        opacity: enabled ? 1 : mainIten.inactiveOpacity
        anchors.right: parent.right
        anchors.rightMargin: 24
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 8
        spacing: 16
        visible: false

        readonly property bool unsaved: keyMatrixMain.isSave || dpiSettingMain.isSave || lightControlMain.isSave

        FlatButton {
            objectName: "configButton"
            text: mainIten.mainLang[4]
            onClicked: {
                mainIten.mainFocus()
                profileMain.open()
            }
        }
        FlatButton {
            text: mainIten.mainLang[5]
            onClicked: {
                mainIten.mainFocus()
                mainIten.resetDialog().open()
            }
        }
        FlatButton {
            id: saveButton
            objectName: "saveButton"
            text: mainIten.mainLang[10]
            restColor: bottomBar.unsaved ? "#ff3030" : mainIten.colorBlue
            onClicked: {
                mainIten.mainFocus()
                if (!bottomBar.unsaved)
                    return
                mainIten.controlUIEnable(false)
                const pages = [keyMatrixMain, dpiSettingMain, lightControlMain].filter(page => page.isSave)
                // The DPI page's Save sends the lighting too.
                const composite = pages.length > 1 || dpiSettingMain.isSave
                const sent = mainIten.transfer(() => {
                    if (keyMatrixMain.isSave)
                        keyMatrixMain.modKeys.saveData()
                    if (dpiSettingMain.isSave)
                        dpiSettingMain.saveData(true)
                    if (lightControlMain.isSave)
                        lightControlMain.saveData(true, 0)
                }, composite)
                // Stored either way; marked until the mouse has it too.
                if (sent) {
                    for (const page of pages)
                        page.isSave = false
                }
                mainIten.controlUIEnable(true)
            }
        }
    }

    Text {
        id: transferNotice
        objectName: "transferNotice"
        anchors.right: bottomBar.left
        anchors.rightMargin: 16
        anchors.verticalCenter: bottomBar.verticalCenter
        width: 420
        horizontalAlignment: Text.AlignRight
        visible: (mainIten.resendPending || mainIten.resetProblem !== "") && bottomBar.visible
        text: mainIten.resetProblem !== "" ? mainIten.resetProblem : mainIten.mainLang[13]
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
        font.family: mainIten.fontFamily
        font.pixelSize: mainIten.fontNormalSize
        color: mainIten.colorOrange
    }

    Column {
        id: panelRight
        objectName: "panelRight"
        property int tabOrder: 2
        enabled: mainIten.deviceConnected
        opacity: enabled ? 1 : mainIten.inactiveOpacity
        x: 768
        y: 56
        spacing: 8
        visible: false

        DpiSetting { id: dpiSettingMain; objectName: "dpiSettingMain"; lightPage: lightControlMain }
        LightControl { id: lightControlMain; objectName: "lightControlMain"; dpiPage: dpiSettingMain }
    }

    Menu_Up {
        id: upItem
        objectName: "upItem"
        property int tabOrder: -1
        accessibleNames: [mainIten.mainLang[12], mainIten.mainLang[15], mainIten.mainLang[16]]
        profilePage: profileMain
        x: 920
        y: 16
        visible: false
        // Switching profiles sends them to the mouse.
        profileBtn.enabled: mainIten.deviceConnected
        profileBtn.opacity: profileBtn.enabled ? 1 : mainIten.inactiveOpacity
        onBtnClicked: (btnIndex) => {
            if (btnIndex === 0)
                ui_Ctl.onMinimize()
            else if (btnIndex === 1)
                ui_Ctl.onClose()
            else if (btnIndex === 2)
                mainIten.helpMenu().open()
        }
    }

    ConnectionStatus {
        id: connectionStatus
        objectName: "connectionStatus"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 12
        connected: mainIten.deviceConnected || !upItem.visible
        text: mainIten.mainLang[11]
    }

    Rectangle {
        id: mainMask
        objectName: "mainMask"
        anchors.fill: parent
        visible: false
        color: "#90000000"

        DragArea {
            anchors.fill: parent
            // Each open dialog closes its own pop-ups and editors.
            onPressedAt: {
                if (macroEditorMain && macroEditorMain.visible)
                    macroEditorMain.macroEditorFocus()
                if (profileMain.visible)
                    profileMain.profileFocus()
                if (gunControlMain && gunControlMain.visible)
                    gunControlMain.gunControlFocus()
                if (lightControlMain.visible)
                    lightControlMain.lightControlFocus()
                if (systemSettingMain && systemSettingMain.visible)
                    systemSettingMain.systemSettingFocus()
                if (keyAssigmentMain.visible)
                    keyAssigmentMain.keyAssigmentFocus()
            }
        }
    }

    OnDemand {
        id: macroEditorPage
        sourceComponent: Component {
            MacroEditor {
                objectName: "macroEditorMain"
                keyCodes: _KeyCodeString
                failures: failureTexts
                assignment: keyAssigmentMain
                onDeleteMacro: (macroName) => macroBindings.macroDeleted(macroName)
                onModifyMacroName: (oldMacroName, newMacroName) => macroBindings.macroRenamed(oldMacroName, newMacroName)
                onModifyMacroData: (macroName) => macroBindings.macroChanged(macroName)
                onClosed: {
                    macroEditorPage.z = 0
                    if (keyAssigmentMain.visible)
                        mainIten.setMask(true)
                }
            }
        }
        onLoaded: {
            item.macroEditorLang = mainIten.texts("macroEditor", item.macroEditorLang)
            item.init()
        }
    }
    MacroBindings {
        id: macroBindings
        keyMatrix: keyMatrixMain
        editor: mainIten.macroEditor
    }
    OnDemand {
        id: gunControlPage
        sourceComponent: Component {
            GunControl { objectName: "gunControlMain"; keyMatrixPage: keyMatrixMain }
        }
        onLoaded: {
            item.gunControlLang = mainIten.texts("gunControl", item.gunControlLang)
            item.init()
        }
    }
    OnDemand {
        id: systemSettingPage
        sourceComponent: Component {
            SystemSetting { objectName: "systemSettingMain" }
        }
        onLoaded: {
            item.systemSettingLang = mainIten.texts("systemSetting", item.systemSettingLang)
            item.init(false, false)
        }
    }
    KeyAssignmentDialog {
        id: keyAssigmentMain
        objectName: "keyAssigmentMain"
        keyMatrix: keyMatrixMain
        macroEditor: mainIten.macroEditor
        macroNames: () => macroEditorMain ? macroEditorMain.names()
                                          : hasNative ? NameList.names(ui_View.getNameList(0)) : []
        keyCodes: _KeyCodeString
        onClosed: mouseMain.selectKey = -1
        // The editor opens over the dialog; the dialog waits beneath it.
        onMacroEditorRequested: {
            macroEditorPage.z = z + 1
            mainIten.macroEditor().open()
        }
    }
    Profile {
        id: profileMain
        objectName: "profileMain"
        failures: failureTexts
        onClosed: upItem.profileBtn.closeMenu()
        onChangeProfile: (tmpProfileNo) => mainIten.changeProfile(tmpProfileNo)
        // The drop-down shows the entry in use wherever it moves in the list.
        onInUseIndexChanged: upItem.profileBtn.currentSelect = inUseIndex
    }

    OnDemand {
        id: resetDialogPage
        sourceComponent: Component {
            ResetDialog {
                objectName: "factorysure"
                texts: [mainIten.mainLang[5], mainIten.mainLang[6], mainIten.mainLang[7], mainIten.mainLang[8]]
                onAccepted: mainIten.factoryReset()
            }
        }
    }

    OnDemand {
        id: helpMenuPage
        anchors.right: parent.right
        anchors.rightMargin: 300
        y: 30
        sourceComponent: Component {
            HelpMenu {
                objectName: "askMenu"
                helpText: mainIten.mainLang[12] !== "" ? mainIten.mainLang[12] : mainIten.url
                language: mainIten.language
                // Read from the translation files when the menu first shows.
                languages: shownOnce && mainIten.hasNative ? ui_View.languages() : []
                onHelpRequested: mainIten.askMenuCmd(0)
                onLanguageChosen: (code) => mainIten.switchLanguage(code)
            }
        }
        onLoaded: item.languageLang = mainIten.texts("language", item.languageLang)
    }

    NoticeBubble {
        id: clickNotice
        objectName: "clickNotice"
    }

    KeyCodeStrings { id: _KeyCodeString }
    FailureTexts { id: failureTexts }

    // Captured keys go to the macro editor while it records or inserts, and
    // to the assignment dialog while it waits for a fire key or a combination.
    onMsg_KB: (isDown, usbCode) => {
        if (macroEditorMain && macroEditorMain.currentMacro !== -1) {
            if (macroEditorMain.isInputting)
                macroEditorMain.detectKeyboard(isDown, usbCode)
            if (macroEditorMain.isInsertting)
                macroEditorMain.detectInput(isDown, usbCode)
        }
        if (keyAssigmentMain.isFireInput)
            keyAssigmentMain.detectKeyboard(isDown, usbCode, 0)
        if (keyAssigmentMain.isComboInput)
            keyAssigmentMain.detectKeyboard(isDown, usbCode, 1)
    }
}
