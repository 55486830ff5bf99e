import QtQuick
import "topmost.js" as Topmost
import "focuschain.js" as FocusChain

// Base of the scene's root item: the theme values and one address per image.
// The main screen derives from it (SceneRoot { id: mainIten ... }); every
// control and page reads these properties from the root by name.
Item {
    id: sceneRoot
    width: 1024
    height: 640

    // Escape closes the topmost open drop-down, menu or dialog; Enter answers
    // the topmost question. Keys a focused field does not take come up here;
    // while a page records keys they are the user's keys, not commands.
    // Tab moves through the controls that say tabStop (focuschain.js), not
    // through the toolkit's own chain, which knows nothing of dialogs.
    focus: true
    Keys.onTabPressed: (event) => { event.accepted = !recordingKeys() && FocusChain.step(this, Window.activeFocusItem, true) }
    Keys.onBacktabPressed: (event) => { event.accepted = !recordingKeys() && FocusChain.step(this, Window.activeFocusItem, false) }
    Keys.onEscapePressed: (event) => { event.accepted = !recordingKeys() && Topmost.closeTopmost(this) }
    Keys.onReturnPressed: (event) => { event.accepted = !recordingKeys() && Topmost.confirmTopmost(this) }
    Keys.onEnterPressed: (event) => { event.accepted = !recordingKeys() && Topmost.confirmTopmost(this) }
    // Shown, the scene takes the keys from the start-up picture.
    onVisibleChanged: {
        if (visible)
            forceActiveFocus()
    }
    // The keys come here as long as no control has the focus. The focus
    // never leaves the scene for the window or the start-up picture: a
    // control that gave it up or was hidden (its dialog closed) hands it to
    // the scene.
    Connections {
        target: sceneRoot.Window.window
        // Not while the program quits and the scene is going.
        function onActiveFocusItemChanged() {
            if (sceneRoot)
                Qt.callLater(sceneRoot.keepFocus)
        }
    }
    function holds(item) {
        for (let at = item; at; at = at.parent) {
            if (at === sceneRoot)
                return true
        }
        return false
    }
    function keepFocus() {
        const window = Window.window
        const focused = window ? window.activeFocusItem : null
        if (visible && focused !== null && !holds(focused))
            forceActiveFocus()
    }
    function recordingKeys() {
        return typeof ui_View !== "undefined" && ui_View !== null
            && typeof ui_View.keyCaptureListening === "function" && ui_View.keyCaptureListening()
    }

    // Language code (common/language); the font follows it.
    property string language: "ChineseSimplified"

    // Fonts. The scene is designed for 微软雅黑; where that family is not
    // installed the first installed CJK-capable sans family of the list is
    // used, so Chinese texts keep a matching sans face. Languages written in
    // Latin letters take Marlo Latin, the Latin letters of that CJK face cut
    // out into a small font the program carries: the same look, without
    // loading a CJK face of several MB for glyphs those texts never use.
    readonly property var fontFamilies: ["微软雅黑", "Microsoft YaHei", "Noto Sans CJK SC",
        "Source Han Sans SC", "WenQuanYi Micro Hei"]
    readonly property var latinFontFamilies: ["Marlo Latin"]
    property string fontFamily: fontFamilyFor(language, Qt.fontFamilies())
    property int fontNormalSize: 12
    property int fontMiddleSize: 14
    property int fontMinSize: 10
    property color fontColor: "#ffffff"

    property color colorGray0: "#1a1a1a"
    property color colorGray1: "#3c3c3c"
    property color colorGray2: "#969696"
    property color colorGray3: "#d1d1d1"
    property color colorBlue: "#09347f"
    property color colorOrange: "#cf3e00"
    property color colorBlack: "#000000"
    // The keyboard focus ring: apart from every colour a control rests or
    // lights up in.
    property color focusColor: "#ffd24a"

    property int skin_No: 1

    function needsCjkFont(languageCode) {
        return /^(Chinese|Japanese|Korean)/.test(languageCode)
    }

    // The face for a language among the installed families: its own kind
    // first, the other kind when none of its own is installed (a CJK face
    // carries Latin letters too), the designed face when nothing matches.
    function fontFamilyFor(languageCode, installed) {
        const own = needsCjkFont(languageCode) ? fontFamilies : latinFontFamilies
        const other = needsCjkFont(languageCode) ? latinFontFamilies : fontFamilies
        for (const families of [own, other]) {
            const found = families.find(f => installed.indexOf(f) >= 0)
            if (found !== undefined)
                return found
        }
        return fontFamilies[0]
    }

    // Address of an image of a group in the current skin folder.
    function skinImage(group, file) {
        return "qrc:/" + group + "/modules/img/skin" + skin_No + "/" + group + "/" + file + ".png"
    }

    // group index
    property string sourceMinBtn: skinImage("index", "minBtn")
    property string sourceMinBtnH: skinImage("index", "minBtnH")
    property string sourceCloseBtn: skinImage("index", "closeBtn")
    property string sourceCloseBtnH: skinImage("index", "closeBtnH")
    property string sourceSureBtn: skinImage("index", "sureBtn")
    property string sourceAsk: skinImage("index", "ask")
    property string sourceAskH: skinImage("index", "askH")
    property string sourcePowerOn: skinImage("index", "powerOn")
    property string sourceBack: skinImage("index", "back")
    property string sourceBackH: skinImage("index", "backH")
    property string sourceDropBtn: skinImage("index", "dropBtn")
    property string sourceDropBtnU: skinImage("index", "dropBtnU")
    property string sourceSlide: skinImage("index", "slide")
    property string sourceCheckBtn: skinImage("index", "checkBtn")

    // group mouse
    property string sourceMouseFront: skinImage("mouse", "MouseFront")
    property string sourceMouseSide: skinImage("mouse", "MouseSide")
    property string sourceMouse0: skinImage("mouse", "Mouse0")
    property string sourceMouse1: skinImage("mouse", "Mouse1")
    property string sourceMouse2: skinImage("mouse", "Mouse2")
    property string sourceMouse3: skinImage("mouse", "Mouse3")
    property string sourceMouse4: skinImage("mouse", "Mouse4")
    property string sourceMouse5: skinImage("mouse", "Mouse5")
    property string sourceMouse6: skinImage("mouse", "Mouse6")
    property string sourceMouse7: skinImage("mouse", "Mouse7")
    property string sourceMouse0S: skinImage("mouse", "Mouse0S")
    property string sourceMouse1S: skinImage("mouse", "Mouse1S")
    property string sourceMouse2S: skinImage("mouse", "Mouse2S")
    property string sourceMouse3S: skinImage("mouse", "Mouse3S")
    property string sourceMouse4S: skinImage("mouse", "Mouse4S")
    property string sourceMouse5S: skinImage("mouse", "Mouse5S")
    property string sourceMouse6S: skinImage("mouse", "Mouse6S")
    property string sourceMouse7S: skinImage("mouse", "Mouse7S")
    property string sourceMouseSide0: skinImage("mouse", "MouseSide0")
    property string sourceMouseSide1: skinImage("mouse", "MouseSide1")
    property string sourceMouseSide2: skinImage("mouse", "MouseSide2")
    property string sourceMouseSide3: skinImage("mouse", "MouseSide3")
    property string sourceMouseSide4: skinImage("mouse", "MouseSide4")
    property string sourceMouseSide5: skinImage("mouse", "MouseSide5")
    property string sourceMouseSide6: skinImage("mouse", "MouseSide6")
    property string sourceMouseSide7: skinImage("mouse", "MouseSide7")
    property string sourceMouseSide0S: skinImage("mouse", "MouseSide0S")
    property string sourceMouseSide1S: skinImage("mouse", "MouseSide1S")
    property string sourceMouseSide2S: skinImage("mouse", "MouseSide2S")
    property string sourceMouseSide3S: skinImage("mouse", "MouseSide3S")
    property string sourceMouseSide4S: skinImage("mouse", "MouseSide4S")
    property string sourceMouseSide5S: skinImage("mouse", "MouseSide5S")
    property string sourceMouseSide6S: skinImage("mouse", "MouseSide6S")
    property string sourceMouseSide7S: skinImage("mouse", "MouseSide7S")
    property string sourceMouseSidebtnN: skinImage("mouse", "mouseSidebtnN")
    property string sourceMouseSidebtnH: skinImage("mouse", "mouseSidebtnH")
    property string sourceMouseSidebtnS: skinImage("mouse", "mouseSidebtnS")

    // group lightControl
    property string sourceColorBar: skinImage("lightControl", "colorBar")
    property string sourceSpeedScale: skinImage("lightControl", "speedScale")

    // group macros
    property string sourcemacroKeyDelay: skinImage("macros", "macroKeyDelay")
    property string sourcemacroKeyPress: skinImage("macros", "macroKeyPress")
    property string sourcemacroKeyRelease: skinImage("macros", "macroKeyRelease")
    property string sourcemacroMousePress: skinImage("macros", "macroMousePress")
    property string sourcemacroMouseRelease: skinImage("macros", "macroMouseRelease")

    // group gun: only skin folder 1 carries the target
    property string sourceTarget: "qrc:/gun/modules/img/skin1/gun/target.png"

    // outside the skin folders
    property string sourceBackground: "qrc:/modules/img/background.png"
    property string sourceTitleBar: "qrc:/modules/img/titleBar.png"
    property string sourceTitleLogo: "qrc:/modules/img/titleLogo.png"
}
