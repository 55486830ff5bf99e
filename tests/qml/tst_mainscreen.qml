import QtQuick
import QtTest

// The main screen against stand-ins for the native objects. The ids ui_View,
// hid and ui_Ctl are seen by the scene through the context it is created in,
// as the context properties of the program are.
Item {
    id: testRoot
    width: 1024
    height: 640

    ViewStandIn { id: ui_View }

    QtObject {
        id: hid
        signal transferProgress(int sent, int total, int kind)
    }

    QtObject {
        id: ui_Ctl
        property var moves: []
        function onXChanged(dx) { moves.push("x" + dx) }
        function onYChanged(dy) { moves.push("y" + dy) }
        property var calls: []
        function onMinimize() { calls.push("onMinimize") }
        function onClose() { calls.push("onClose") }
    }

    TestCase {
        id: test
        name: "MainScreen"
        when: windowShown

        property var scene: null

        function init() {
            failOnWarning(/.?/)
            ui_View.calls = []
            ui_View.global = { "mouse/isColorful": "true", "mouse/icType": "553", "mouse/is55328": "false",
                               "mouse/isGun": "false", "mouse/keyCount": "6", "common/language": "English",
                               "common/url": "https://example.com/help", "mouse/profileNo": "3" }
            ui_View.nameList = ["Standard0", "FPS1", "MOBA3"]
            ui_View.profile = { "mouse/reportRate": "2" }
            ui_View.langs = {}
            ui_View.langsOf = {}
            ui_View.languageList = [{ code: "English", name: "English" }, { code: "ChineseSimplified", name: "中文" }]
            ui_View.missingLanguages = []
            ui_View.currentDpi = 3
            ui_View.enabled = true
            ui_View.whileReadingProfile = null
            ui_Ctl.calls = []
            const component = Qt.createComponent("qrc:/modules/qml/main.qml")
            compare(component.status, Component.Ready, component.errorString())
            scene = createTemporaryObject(component, testRoot)
            verify(scene)
        }

        // The pages made on demand are made here as their buttons would.
        function child(name) {
            const maker = { gunControlMain: "gunControl", systemSettingMain: "systemSetting",
                            macroEditorMain: "macroEditor", factorysure: "resetDialog",
                            askMenu: "helpMenu" }[name]
            const found = maker ? scene[maker]() : findChild(scene, name)
            verify(found, name)
            return found
        }

        function indexOfCall(prefix) {
            return ui_View.calls.findIndex(c => c.startsWith(prefix))
        }

        function test_firstInitUI() {
            verify(!scene.visible)
            scene.initUI()
            verify(scene.visible)
            verify(scene.isPownOn)
            compare(scene.isGun, false)
            compare(scene.isColorful, true)
            compare(scene.language, "English")
            compare(scene.url, "https://example.com/help")
            compare(child("mouseMain").keyCount, 6)
            // The stored slot is current before any page reads its settings.
            compare(child("profileMain").profileNo, 3)
            const slotSet = indexOfCall("setCurrentProfile(3)")
            verify(slotSet >= 0)
            compare(child("reportRateLV").currentSelect, 2)
            // Nothing is sent while the pages initialise.
            compare(indexOfCall("mouseSetReportRate"), -1)
            compare(child("dpiSettingMain").currentDPI, 2)
            // Every text group was requested in the configured language, "other" too.
            for (const group of ["main", "keyMatrix", "keyAssigment", "dpiSetting", "lightControl",
                                 "profile", "keyCode", "other"])
                verify(ui_View.calls.indexOf("getLangStrings(" + group + ",English)") >= 0, group)
            // The pages made when first needed take their texts then.
            for (const page of [{ group: "gunControl", make: scene.gunControl },
                                { group: "macroEditor", make: scene.macroEditor },
                                { group: "systemSetting", make: scene.systemSetting }]) {
                compare(ui_View.calls.indexOf("getLangStrings(" + page.group + ",English)"), -1, page.group)
                ui_View.langs = Object.assign({}, ui_View.langs, { [page.group]: ["Made " + page.group] })
                compare(page.make().title, "Made " + page.group)
            }
            compare(child("profileMain").profileDataModel0.count, 3)
        }

        function test_loadingPictureThenWorkingScreen() {
            scene.initUI()
            verify(child("powerOnLogo").visible)
            verify(child("protectUIItem").visible)
            compare(ui_View.enabled, false)
            verify(!child("panelleft").visible)
            tryVerify(() => !child("powerOnLogo").visible, 2000)
            verify(ui_View.enabled)
            verify(!child("protectUIItem").visible)
            for (const name of ["envItem", "panelleft", "bottomBar", "panelRight", "upItem", "mouseMain"])
                verify(child(name).visible, name)
        }

        function workingScreenShown() {
            return !child("powerOnLogo").visible && ui_View.enabled && !child("protectUIItem").visible
                && ["envItem", "panelleft", "bottomBar", "panelRight", "upItem", "mouseMain"]
                   .every(name => child(name).visible)
        }

        // The first guard holds through the whole initialisation, also while
        // a slow device read lets events through for longer than a later
        // guard lasts, and ends as soon as the pages are initialised.
        function test_firstGuardEndsWhenThePagesAreInitialised() {
            let seen = null
            ui_View.whileReadingProfile = () => {
                wait(1200)
                seen = { enabled: ui_View.enabled, busy: child("protectUIItem").visible,
                         picture: child("powerOnLogo").visible, panels: child("panelleft").visible,
                         texts: ui_View.calls.indexOf("getLangStrings(main,English)") >= 0 }
            }
            scene.initUI()
            compare(JSON.stringify(seen),
                    JSON.stringify({ enabled: false, busy: true, picture: true, panels: false, texts: false }))
            verify(!workingScreenShown())
            // The next pass of the event loop, not a fixed time.
            wait(0)
            verify(workingScreenShown())
        }

        // A page that fails while it initialises does not leave the loading
        // picture up for good.
        function test_firstGuardEndsWhenAPageFails() {
            ui_View.whileReadingProfile = () => { throw new Error("device read failed") }
            let thrown = false
            try {
                scene.initUI()
            } catch (e) {
                thrown = true
            }
            verify(thrown)
            wait(0)
            verify(workingScreenShown())
        }

        function test_laterInitUIOnlyGuardsAndRefreshesStage() {
            scene.initUI()
            tryVerify(() => !child("powerOnLogo").visible, 2000)
            ui_View.calls = []
            ui_View.currentDpi = 5
            scene.initUI()
            verify(child("protectUIItem").visible)
            compare(ui_View.enabled, false)
            compare(indexOfCall("getLangStrings"), -1)
            compare(indexOfCall("setCurrentProfile"), -1)
            compare(ui_View.calls, ["mouseGetCurrentDPI()"])
            compare(child("dpiSettingMain").currentDPI, 4)
            // A later guard keeps its time.
            wait(0)
            verify(!ui_View.enabled)
            tryVerify(() => ui_View.enabled, 2000)
        }

        // The device is put on its first profile once, before the pages
        // send anything; what that means is the family's business.
        function test_deviceStartsOnItsFirstProfile() {
            scene.initUI()
            const started = indexOfCall("mouseStartOnFirstProfile()")
            verify(started >= 0)
            verify(started < indexOfCall("setCurrentProfile"))
            tryVerify(() => ui_View.enabled, 2000)
            ui_View.calls = []
            scene.initUI()
            compare(indexOfCall("mouseStartOnFirstProfile()"), -1)
        }

        function test_keyCountIsBounded_data() {
            return [
                { tag: "6 as stored", stored: "6", shown: 6, warned: false },
                { tag: "14 as stored", stored: "14", shown: 14, warned: false },
                { tag: "15 is held at 14", stored: "15", shown: 14, warned: true },
                { tag: "100000 is held at 14", stored: "100000", shown: 14, warned: true },
                { tag: "100000000 is held at 14", stored: "100000000", shown: 14, warned: true },
                { tag: "0 is held at 1", stored: "0", shown: 1, warned: true },
                { tag: "negative is held at 1", stored: "-5", shown: 1, warned: true },
                { tag: "no number keeps the default", stored: "many", shown: 8, warned: false },
            ]
        }

        // The count reaches the button rows' Repeater only within 1 ... 14.
        function test_keyCountIsBounded(data) {
            ui_View.global["mouse/keyCount"] = data.stored
            if (data.warned)
                ignoreWarning(new RegExp("mouse/keyCount .* is outside 1 to 14 - taken as " + data.shown))
            scene.initUI()
            compare(child("mouseMain").keyCount, data.shown)
            compare(child("keyMatrixMain").keyCount, data.shown)
        }

        function test_absentKeysKeepTheDefaults() {
            ui_View.global = {}
            ui_View.profile = {}
            scene.initUI()
            verify(scene.isPownOn)
            compare(scene.isGun, true)
            // No language configured: the one the view names (the desktop's).
            compare(scene.language, ui_View.desktopLanguage)
            compare(child("profileMain").profileNo, 0)
            compare(child("reportRateLV").currentSelect, 3)
            // Without translation files the built-in texts stay.
            compare(scene.mainLang[3], "Report Rate")
        }

        function test_setCurrentDPI_data() {
            return [
                { tag: "stage 3 marks the third entry", value: 3, expected: 2 },
                { tag: "stage 0 changes nothing", value: 0, expected: 2 },
                { tag: "stage 1", value: 1, expected: 0 },
            ]
        }

        function test_setCurrentDPI(data) {
            scene.initUI()
            compare(child("dpiSettingMain").currentDPI, 2)
            scene.setCurrentDPI(data.value)
            compare(child("dpiSettingMain").currentDPI, data.expected)
        }

        function test_reportRateChoice_data() {
            return [
                { tag: "125Hz", index: 0, code: 8 },
                { tag: "250Hz", index: 1, code: 4 },
                { tag: "500Hz", index: 2, code: 2 },
                { tag: "1000Hz", index: 3, code: 1 },
            ]
        }

        function test_reportRateChoice(data) {
            scene.initUI()
            ui_View.calls = []
            child("reportRateLV").valueChange(data.index)
            compare(ui_View.calls, ["setData(mouse/reportRate," + data.index + ")",
                                    "mouseSetReportRate(" + data.code + ")"])
        }

        function test_reportRateInitSendsTheStoredRate_data() {
            return [
                { tag: "stored 0 after a restart", stored: "0", select: 0, code: 8 },
                { tag: "stored 2 after a restart", stored: "2", select: 2, code: 2 },
                { tag: "garbage selects 1000Hz", stored: "fast", select: 3, code: 1 },
            ]
        }

        function test_reportRateInitSendsTheStoredRate(data) {
            scene.initUI()
            ui_View.profile["mouse/reportRate"] = data.stored
            ui_View.calls = []
            child("reportRateRect").init(true)
            compare(child("reportRateLV").currentSelect, data.select)
            compare(ui_View.calls, ["mouseSetReportRate(" + data.code + ")"])
        }

        function test_saveWithoutEditsCallsNothing() {
            scene.initUI()
            tryVerify(() => ui_View.enabled, 2000)
            const save = child("saveButton")
            compare(save.color, scene.colorBlue)
            mouseClick(save)
            verify(ui_View.enabled)
            verify(!child("protectUIItem").visible)
        }

        function test_saveTurnsRedWhileAPageHasEdits() {
            scene.initUI()
            const save = child("saveButton")
            child("dpiSettingMain").isSave = true
            compare(save.color, Qt.color("#ff3030"))
            save.clicked()
            verify(!child("dpiSettingMain").isSave)
            compare(save.color, scene.colorBlue)
        }

        // The lighting page is stored and sent by Save while it has edits,
        // and by a factory reset always.
        function test_lightingSavedBySaveAndReset() {
            scene.initUI()
            ui_View.calls = []
            child("saveButton").clicked()
            compare(indexOfCall("mouseSetRGBEffect"), -1)
            child("lightControlMain").isSave = true
            child("saveButton").clicked()
            verify(!child("lightControlMain").isSave)
            verify(indexOfCall("setDataList(mouse/lightValue,0,2,4)") >= 0)
            verify(indexOfCall("mouseSetRGBEffect(0,2,4)") >= 0)
            ui_View.calls = []
            child("factorysure").open()
            child("resetOk").clicked()
            verify(indexOfCall("mouseSetRGBEffect(0,2,4)") >= 0)
            verify(indexOfCall("mouseSetRGBColor(0,255,0,0,") >= 0)
        }

        function test_factoryResetWithoutRecoilFunction() {
            scene.initUI()
            child("factorysure").open()
            verify(child("mainMask").visible)
            ui_View.calls = []
            child("resetOk").clicked()
            verify(!child("factorysure").visible)
            verify(!child("mainMask").visible)
            verify(indexOfCall("mouseSetReportRate(2)") >= 0)
            verify(indexOfCall("mouseSetCurrentDPI(2)") >= 0)
            compare(child("dpiSettingMain").currentDPI, 1)
            verify(ui_View.enabled)
        }

        function test_resetDialogDragStopsAtTheEdge() {
            scene.initUI()
            tryVerify(() => ui_View.enabled, 2000)
            const dialog = child("factorysure")
            dialog.open()
            mouseDrag(dialog, 50, 10, -2000, -2000)
            compare(dialog.x, 0)
            compare(dialog.y, 0)
            mouseDrag(dialog, 50, 10, 4000, 4000)
            compare(dialog.x, scene.width - dialog.width)
            compare(dialog.y, scene.height - dialog.height)
        }

        function test_dragMovesTheWindowByTheOffset() {
            scene.initUI()
            tryVerify(() => ui_View.enabled, 2000)
            ui_Ctl.moves = []
            const region = child("dragRegion")
            mousePress(region, 500, 600)
            mouseMove(region, 510, 595)
            mouseRelease(region, 510, 595)
            compare(ui_Ctl.moves.slice(0, 2), ["x10", "y-5"])
        }
    

        // Without a mouse the panels that talk to it are inactive and greyed;
        // the window's own buttons and the help menu keep working.
        function test_noMouseLeavesTheWindowUsable() {
            scene.initUI()
            tryVerify(() => ui_View.enabled, 2000)
            const status = child("connectionStatus")
            verify(!status.visible)
            scene.setDeviceConnected(false)
            verify(status.visible)
            const label = child("connectionStatusText")
            compare(label.text, "No mouse connected")
            compare(label.textFormat, Text.PlainText)
            for (const name of ["keyMatrixMain", "macroBG", "reportRateRect", "bottomBar", "panelRight", "mouseMain",
                                "profileBtn"]) {
                verify(!child(name).enabled, name)
                verify(child(name).opacity < 1, name)
            }
            const up = child("upItem")
            verify(up.enabled)
            mouseClick(child("minimiseButton"))
            mouseClick(child("closeButton"))
            compare(ui_Ctl.calls, ["onMinimize", "onClose"])
            mouseClick(child("helpButton"))
            verify(child("askMenu").visible)
            // The status line does not cover the window's buttons.
            const statusRight = status.mapToItem(scene, status.width, 0).x
            verify(statusRight < up.mapToItem(scene, 0, 0).x + up.profileBtn.x)

            scene.setDeviceConnected(true)
            verify(!status.visible)
            for (const name of ["keyMatrixMain", "panelRight", "bottomBar", "profileBtn"]) {
                verify(child(name).enabled, name)
                compare(child(name).opacity, 1, name)
            }
        }

        // Without a mouse, what cannot be pressed does not light up under
        // the pointer as if it could: the button rows, the buttons on the
        // mouse picture, the bottom bar.
        function test_onlyWhatCanBePressedLightsUp_data() {
            return [
                { tag: "mouse connected", connected: true },
                { tag: "no mouse", connected: false },
            ]
        }
        function test_onlyWhatCanBePressedLightsUp(data) {
            scene.initUI()
            tryVerify(() => workingScreenShown(), 2000)
            scene.setDeviceConnected(data.connected)
            mouseMove(child("keyRow1"), 20, 10)
            compare(child("keyRow1").lit, data.connected)
            mouseMove(child("tag0"), 5, 5)
            compare(child("mouseButton0").lit, data.connected)
            mouseMove(child("saveButton"), 10, 10)
            compare(child("saveButton").hovered, data.connected)
        }

        function test_statusTextIsTranslated() {
            ui_View.langs = { "main": ["a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "<b>kein</b> Maus", "Hilfe", "", ""] }
            scene.initUI()
            scene.setDeviceConnected(false)
            tryVerify(() => child("connectionStatus").visible, 2000)
            compare(child("connectionStatusText").text, "<b>kein</b> Maus")
        }

        function test_helpEntryOpensTheConfiguredPage() {
            scene.initUI()
            tryVerify(() => ui_View.enabled, 2000)
            mouseClick(child("helpButton"))
            const menu = child("askMenu")
            verify(menu.visible)
            mouseClick(menu, 20, 12)
            verify(!menu.visible)
            verify(ui_View.calls.indexOf("openHelp(https://example.com/help)") >= 0, ui_View.calls.join(" "))
        }
    
        // Texts of every group for one language: its prefix and the index.
        function textsOf(prefix) {
            const groups = { "main": 17, "keyMatrix": 5, "keyAssigment": 60, "dpiSetting": 5, "lightControl": 20,
                             "macroEditor": 31, "systemSetting": 15, "gunControl": 10, "profile": 18,
                             "keyCode": 133, "failure": 8, "language": 2, "other": 8 }
            const texts = {}
            for (const group in groups)
                texts[group] = Array.from({ length: groups[group] }, (_, i) => prefix + i)
            return texts
        }

        // A language picked in the help menu shows at once: every page's
        // texts, what the pages made of them (key rows, the effect list, the
        // standard profile's name) and the font; it is handed to the native
        // side to keep. The language shown, or one it refuses, changes nothing.
        function test_languagePickedInTheHelpMenu_data() {
            return [
                { tag: "other language", pick: "ChineseSimplified", shown: "ChineseSimplified", prefix: "zh" },
                { tag: "the language shown", pick: "English", shown: "English", prefix: "en" },
                { tag: "refused", pick: "Klingon", shown: "English", prefix: "en" },
                // A file without the DPI page's group: the page's own texts, not the English ones.
                { tag: "file lacking a group", pick: "ChineseSimplified", shown: "ChineseSimplified", prefix: "zh",
                  lacks: "dpiSetting" },
            ]
        }
        function test_languagePickedInTheHelpMenu(data) {
            const chinese = textsOf("zh")
            if (data.lacks)
                delete chinese[data.lacks]
            ui_View.langsOf = { "English": textsOf("en"), "ChineseSimplified": chinese, "Klingon": textsOf("kl") }
            ui_View.languageList = ui_View.languageList.concat([{ code: "Klingon", name: "tlhIngan" }])
            ui_View.missingLanguages = ["Klingon"]
            ui_View.profile = { "mouse/reportRate": "2", "mouseKeyMatrix/0": ["0", "0", "240", "0"] }
            ui_View.nameList = ["Standard0", "FPS1"]
            ui_View.global["mouse/profileNo"] = "0"
            startScreen()
            compare(child("configButton").text, "en4")
            const englishFont = scene.fontFamily

            mouseClick(child("helpButton"))
            const entry = child("language_" + data.pick)
            compare(entry.Accessible.role, Accessible.RadioButton)
            compare(entry.Accessible.checked, data.pick === "English")
            ui_View.calls = []
            mouseClick(entry)
            verify(!child("askMenu").visible)
            compare(ui_View.calls.filter(c => c.startsWith("setLanguage")),
                    data.pick === "English" ? [] : ["setLanguage(" + data.pick + ")"])

            compare(scene.language, data.shown)
            const p = data.prefix
            compare(child("configButton").text, p + "4")
            compare(child("systemSettingMain").systemSettingLang[0], p + "0")
            compare(child("dpiSettingMain").dpiSettingLang[0], data.lacks === "dpiSetting" ? "DPI" : p + "0")
            compare(child("keyMatrixMain").modKeys.get(0).keyText.slice(0, 2), p)
            compare(child("lightModel").textValue, p + "1")
            compare(child("profileMain").profileDataModel0.get(0).textValue, p + "5")
            compare(child("profileBtn").textValue, p + "5")
            compare(child("askMenu").languageLang[0], p + "0")
            if (data.shown === "English")
                compare(scene.fontFamily, englishFont)
            else
                compare(scene.fontFamily, scene.fontFamilyFor(data.shown, Qt.fontFamilies()))
            // The tray's DPI notices come from the same language.
            if (data.shown !== "English")
                verify(ui_View.calls.indexOf("getLangStrings(other," + data.shown + ")") >= 0, ui_View.calls.join(" "))
        }

        // The help menu by keyboard: opened with Enter it takes the focus,
        // Tab goes through its entries, Enter picks a language; Escape hands
        // the focus back to the help button.
        function test_helpMenuByKeyboard() {
            startScreen()
            child("helpButton").forceActiveFocus()
            keyClick(Qt.Key_Return)
            verify(child("askMenu").visible)
            compare(focusedName(), "helpEntry")
            compare(tabRound(Qt.Key_Tab), ["helpEntry", "language_English", "language_ChineseSimplified"])
            keyClick(Qt.Key_Escape)
            verify(!child("askMenu").visible)
            compare(focusedName(), "helpButton")
            keyClick(Qt.Key_Return)
            keyClick(Qt.Key_Tab)
            keyClick(Qt.Key_Tab)
            compare(focusedName(), "language_ChineseSimplified")
            keyClick(Qt.Key_Return)
            verify(!child("askMenu").visible)
            compare(scene.language, "ChineseSimplified")
            compare(focusedName(), "helpButton")
        }

        // Escape closes what is open on top, one thing per press, and takes
        // back nothing else; with nothing open the key is left to others.
        function test_escapeClosesTheTopmost_data() {
            return [
                { tag: "reset question", open: ["factorysure"], left: [] },
                { tag: "profile page", open: ["profileMain"], left: [] },
                { tag: "system settings", open: ["systemSettingMain"], left: [] },
                { tag: "macro editor", open: ["macroEditorMain"], left: [] },
                { tag: "assignment dialog", open: ["keyAssigmentMain"], left: [] },
                { tag: "drop-down in the assignment dialog", open: ["keyAssigmentMain", "mediaDrop"],
                  left: ["keyAssigmentMain"] },
                { tag: "macro editor over the assignment dialog", open: ["keyAssigmentMain", "macroEditorMain"],
                  left: ["keyAssigmentMain"] },
                { tag: "drop-down on the main screen", open: ["reportRateLV"], left: [] },
                { tag: "help menu", open: ["askMenu"], left: [] },
                { tag: "menu on the profile page", open: ["profileMain", "profileMenu"], left: ["profileMain"] },
                { tag: "menu in the macro editor", open: ["macroEditorMain", "nameMenu"], left: ["macroEditorMain"] },
            ]
        }
        function openItem(name) {
            if (name === "keyAssigmentMain") {
                scene.editButton(2, false)
            } else if (name === "macroEditorMain" && child("keyAssigmentMain").visible) {
                child("keyAssigmentMain").macroEditorRequested()
            } else if (name === "mediaDrop" || name === "reportRateLV") {
                child(name).toggle()
                tryCompare(child(name), "isDrop", true)
                wait(400) // the list's opening slide
            } else if (name === "profileMenu" || name === "nameMenu") {
                child(name).openAt(10, 10)
            } else if (name === "askMenu") {
                child(name).visible = true
            } else {
                child(name).open()
            }
        }
        function isOpen(name) {
            const item = child(name)
            return item.isDrop !== undefined ? item.isDrop : item.visible
        }
        function test_escapeClosesTheTopmost(data) {
            scene.initUI()
            // The panels show once the loading picture has gone.
            tryCompare(child("panelleft"), "visible", true, 5000)
            scene.forceActiveFocus()
            data.open.forEach(openItem)
            data.open.forEach(name => verify(isOpen(name), name))
            ui_View.calls = []
            keyClick(Qt.Key_Escape)
            const closed = data.open[data.open.length - 1]
            verify(!isOpen(closed), closed + " still open")
            data.left.forEach(name => verify(isOpen(name), name + " closed too"))
            compare(child("mainMask").visible, data.left.length > 0)
            compare(indexOfCall("resetProfile"), -1)
        }

        // A macro being recorded takes Escape and Enter as keys of the macro.
        function test_recordingKeepsEscapeAndEnter() {
            scene.initUI()
            scene.forceActiveFocus()
            const editor = child("macroEditorMain")
            editor.open()
            editor.isInputting = true
            verify(ui_View.keyCaptureListening())
            keyClick(Qt.Key_Escape)
            keyClick(Qt.Key_Return)
            verify(editor.visible)
            editor.isInputting = false
            verify(!ui_View.keyCaptureListening())
            keyClick(Qt.Key_Escape)
            verify(!editor.visible)
        }

        function test_escapeWithNothingOpenChangesNothing() {
            scene.initUI()
            scene.forceActiveFocus()
            ui_View.calls = []
            keyClick(Qt.Key_Escape)
            keyClick(Qt.Key_Return)
            compare(ui_View.calls, [])
            verify(scene.visible)
        }

        // Enter answers the reset question as OK does; on another dialog it does nothing.
        function test_enterConfirmsTheResetQuestion_data() {
            return [
                { tag: "Return", key: Qt.Key_Return },
                { tag: "keypad Enter", key: Qt.Key_Enter },
            ]
        }
        function test_enterConfirmsTheResetQuestion(data) {
            scene.initUI()
            scene.forceActiveFocus()
            child("factorysure").open()
            ui_View.calls = []
            keyClick(data.key)
            verify(!child("factorysure").visible)
            verify(!child("mainMask").visible)
            verify(indexOfCall("resetProfile") >= 0, ui_View.calls.join(" "))
        }

        function test_enterLeavesOtherDialogsOpen() {
            scene.initUI()
            scene.forceActiveFocus()
            child("systemSettingMain").open()
            keyClick(Qt.Key_Return)
            verify(child("systemSettingMain").visible)
        }

        // ---- keyboard -----------------------------------------------------

        // The name of the focused control: its objectName, else what a
        // screen reader says.
        function focusedName() {
            const item = scene.Window.activeFocusItem
            return item ? (item.objectName || item.Accessible.name) : "(none)"
        }
        // The stops of one round of Tab (or Shift+Tab) from the scene itself.
        function tabRound(key) {
            scene.forceActiveFocus()
            const seen = []
            for (let i = 0; i < 60; ++i) {
                keyClick(key, key === Qt.Key_Backtab ? Qt.ShiftModifier : Qt.NoModifier)
                const name = focusedName()
                if (seen.length > 0 && name === seen[0])
                    break
                seen.push(name)
            }
            return seen
        }
        function startScreen() {
            scene.initUI()
            tryCompare(child("panelleft"), "visible", true, 5000)
        }

        // Tab goes through every control of the main screen in reading order
        // and comes round again; Shift+Tab goes the other way. Each stop has
        // a name for screen readers.
        function test_tabReadsTheMainScreen() {
            startScreen()
            const round = tabRound(Qt.Key_Tab)
            const expected = ["profileBtn", "helpButton", "minimiseButton", "closeButton", "restoreAll",
                              "keyRow0", "keyRow1", "keyRow2", "keyRow3", "keyRow4", "keyRow5",
                              "Macro Editor", "reportRateLV", "System setting",
                              "tag0", "tag1", "tag2", "tag3", "tag4", "tag5"]
            compare(round.slice(0, expected.length), expected, round.join(" "))
            compare(round.slice(round.length - 3), ["configButton", "Reset", "saveButton"], round.join(" "))
            const back = tabRound(Qt.Key_Backtab)
            compare(back, round.slice().reverse())
            for (let i = 0; i < round.length; ++i) {
                keyClick(Qt.Key_Tab)
                const item = scene.Window.activeFocusItem
                verify(item.Accessible.name !== "", focusedName() + " has no accessible name")
            }
        }

        // While a dialog or question is open, Tab stays inside it.
        function test_tabStaysInTheOpenDialog_data() {
            return [
                { tag: "reset question", open: "factorysure", stops: ["resetCancel", "resetOk", "closeButton"] },
                // The list hands the focus to its current row, the entry in use.
                { tag: "profile page", open: "profileMain",
                  stops: ["MOBA", "newButton", "importButton", "deleteButton", "exportButton", "closeButton"] },
            ]
        }
        function test_tabStaysInTheOpenDialog(data) {
            startScreen()
            child(data.open).open()
            const round = tabRound(Qt.Key_Tab)
            compare(round, data.stops)
            keyClick(Qt.Key_Escape)
            verify(!child(data.open).visible)
            // The keys are the scene's again: Tab reaches the main screen.
            keyClick(Qt.Key_Tab)
            verify(focusedName() !== "(none)")
        }

        // Enter or Space on a row edits its button, as a click does; Escape
        // closes the dialog and the keys still reach the scene.
        function test_enterOnAKeyRowOpensItsDialog_data() {
            return [ { tag: "Enter", key: Qt.Key_Return }, { tag: "Space", key: Qt.Key_Space } ]
        }
        function test_enterOnAKeyRowOpensItsDialog(data) {
            startScreen()
            child("keyRow1").forceActiveFocus()
            keyClick(data.key)
            verify(child("keyAssigmentMain").visible)
            compare(child("mouseMain").selectKey, 1)
            keyClick(Qt.Key_Escape)
            verify(!child("keyAssigmentMain").visible)
            keyClick(Qt.Key_Escape)
            verify(scene.visible)
        }

        // The report-rate list by keyboard: arrows pick the next entry when
        // closed; Space opens it, the arrows move, Enter picks; Escape keeps.
        function test_dropDownByKeyboard() {
            startScreen()
            const list = child("reportRateLV")
            list.forceActiveFocus()
            compare(list.currentSelect, 2)
            keyClick(Qt.Key_Down)
            compare(list.currentSelect, 3)
            verify(ui_View.calls.indexOf("setData(mouse/reportRate,3)") >= 0, ui_View.calls.join(" "))
            keyClick(Qt.Key_Down)
            compare(list.currentSelect, 3, "the last entry stays")
            keyClick(Qt.Key_Space)
            tryCompare(list, "isDrop", true)
            keyClick(Qt.Key_Up)
            keyClick(Qt.Key_Up)
            compare(list.currentSelect, 3, "moving in the open list picks nothing yet")
            ui_View.calls = []
            keyClick(Qt.Key_Return)
            tryVerify(() => ui_View.calls.indexOf("setData(mouse/reportRate,1)") >= 0, 2000, ui_View.calls.join(" "))
            compare(list.currentSelect, 1)
            keyClick(Qt.Key_Space)
            tryCompare(list, "isDrop", true)
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Escape)
            tryCompare(list, "isDrop", false)
            compare(list.currentSelect, 1)
        }

        // While a composite transfer runs, the busy line says which write of
        // how many goes out and what it carries, in the loaded language; the
        // plain line comes back with the next guard.
        function test_transferProgressIsShown_data() {
            return [
                { tag: "built-in texts", langs: {}, expected: "Sending 3 of 12: key matrix" },
                { tag: "loaded texts", expected: "正在发送 3/12：按键矩阵",
                  langs: { "transfer": ["正在发送 %1/%2：%3", "设置", "按键矩阵"] } },
            ]
        }
        function test_transferProgressIsShown(data) {
            ui_View.langs = data.langs
            scene.initUI()
            scene.controlUIEnable(false)
            const label = findChild(child("protectUIItem"), "label")
            compare(label.text, "LOADING ......")
            hid.transferProgress(2, 12, 2)
            compare(label.text, data.expected)
            verify(findChild(child("protectUIItem"), "progressBar").visible)
            scene.controlUIEnable(true)
            scene.controlUIEnable(false)
            compare(label.text, "LOADING ......")
            verify(!findChild(child("protectUIItem"), "progressBar").visible)
        }

        // The pauses of a transfer let events through: a transfer asked for
        // meanwhile is not started, and a resend waits for the end.
        function test_transferIsNotStartedTwice() {
            scene.initUI()
            let inner = null
            let innerRan = 0
            ignoreWarning(/A transfer is running/)
            verify(scene.transfer(() => { inner = scene.transfer(() => ++innerRan, false) }, true))
            compare(inner, false)
            compare(innerRan, 0)
            compare(ui_View.transferDepth, 0)
            verify(!scene.transferring)
        }
    }
}
