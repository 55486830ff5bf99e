import QtQuick
import QtTest
import "qrc:/modules/qml/basic"

SceneRoot {
    id: mainIten

    Component {
        id: imageComponent
        Image {}
    }

    ControlTestCase {
        name: "SceneImages"

        // Every image address of the root loads, at the size the scene lays
        // out for it (0 = the picture decides).
        function test_imageLoads_data() {
            const rows = [
                ["sourceBackground", 1024, 640], ["sourceTitleBar", 1024, 82], ["sourceTitleLogo", 222, 72],
                ["sourcePowerOn", 540, 425], ["sourceDropBtn", 12, 7], ["sourceDropBtnU", 16, 16],
                ["sourceSlide", 12, 12], ["sourceCheckBtn", 10, 11],
                ["sourceMinBtn", 16, 16], ["sourceMinBtnH", 16, 16], ["sourceCloseBtn", 16, 16],
                ["sourceCloseBtnH", 16, 16], ["sourceAsk", 16, 16], ["sourceAskH", 16, 16],
                ["sourceBack", 16, 16], ["sourceBackH", 16, 16], ["sourceSureBtn", 16, 16],
                ["sourceMouseFront", 243, 414], ["sourceMouseSide", 243, 414],
                ["sourceMouseSidebtnN", 62, 29], ["sourceMouseSidebtnH", 62, 29], ["sourceMouseSidebtnS", 62, 29],
                ["sourceColorBar", 185, 24], ["sourceSpeedScale", 79, 4], ["sourceTarget", 190, 190],
                ["sourcemacroKeyDelay", 16, 16], ["sourcemacroKeyPress", 16, 16], ["sourcemacroKeyRelease", 16, 16],
                ["sourcemacroMousePress", 16, 16], ["sourcemacroMouseRelease", 16, 16],
            ]
            for (let i = 0; i < 8; ++i) {
                rows.push(["sourceMouse" + i, 0, 0], ["sourceMouse" + i + "S", 0, 0])
                rows.push(["sourceMouseSide" + i, 243, 414], ["sourceMouseSide" + i + "S", 243, 414])
            }
            return rows.map(r => ({ tag: r[0], property: r[0], width: r[1], height: r[2] }))
        }

        function test_imageLoads(data) {
            const image = createTemporaryObject(imageComponent, mainIten, { source: mainIten[data.property] })
            compare(image.status, Image.Ready)
            verify(image.implicitWidth > 0 && image.implicitHeight > 0)
            if (data.width > 0)
                compare([image.implicitWidth, image.implicitHeight], [data.width, data.height])
        }

        // A button overlay and its highlighted twin cover the same place.
        function test_overlayTwinsMatch_data() {
            const rows = []
            for (let i = 0; i < 8; ++i)
                rows.push({ tag: "button " + (i + 1), normal: "sourceMouse" + i, selected: "sourceMouse" + i + "S" })
            return rows
        }

        function test_overlayTwinsMatch(data) {
            const normal = createTemporaryObject(imageComponent, mainIten, { source: mainIten[data.normal] })
            const selected = createTemporaryObject(imageComponent, mainIten, { source: mainIten[data.selected] })
            compare([selected.implicitWidth, selected.implicitHeight], [normal.implicitWidth, normal.implicitHeight])
        }

        function test_addresses_data() {
            return [
                { tag: "skin 1, index", skin: 1, property: "sourceMinBtn", url: "qrc:/index/modules/img/skin1/index/minBtn.png" },
                { tag: "skin 1, mouse", skin: 1, property: "sourceMouse3S", url: "qrc:/mouse/modules/img/skin1/mouse/Mouse3S.png" },
                { tag: "skin 2 follows", skin: 2, property: "sourceColorBar", url: "qrc:/lightControl/modules/img/skin2/lightControl/colorBar.png" },
                { tag: "target stays in skin 1", skin: 2, property: "sourceTarget", url: "qrc:/gun/modules/img/skin1/gun/target.png" },
                { tag: "background outside the skins", skin: 2, property: "sourceBackground", url: "qrc:/modules/img/background.png" },
            ]
        }

        function test_addresses(data) {
            mainIten.skin_No = data.skin
            compare(mainIten[data.property], data.url)
            mainIten.skin_No = 1
        }

        // The face for a language among the installed families.
        function test_fontFamilyFor_data() {
            const both = ["Marlo Latin", "Noto Sans CJK SC"]
            return [
                { tag: "English takes a Latin face", language: "English", installed: both, family: "Marlo Latin" },
                { tag: "Chinese takes the CJK face", language: "ChineseSimplified", installed: both, family: "Noto Sans CJK SC" },
                { tag: "designed face first", language: "ChineseSimplified", installed: ["微软雅黑", "Noto Sans CJK SC"], family: "微软雅黑" },
                { tag: "Japanese takes the CJK face", language: "Japanese", installed: both, family: "Noto Sans CJK SC" },
                { tag: "unknown language: Latin", language: "Klingon", installed: both, family: "Marlo Latin" },
                { tag: "Chinese without its font", language: "ChineseSimplified", installed: ["Marlo Latin"], family: "Marlo Latin" },
                { tag: "English with CJK faces only", language: "English", installed: ["Noto Sans CJK SC"], family: "Noto Sans CJK SC" },
                { tag: "nothing that fits", language: "English", installed: ["Symbol"], family: "微软雅黑" },
            ]
        }

        function test_fontFamilyFor(data) {
            compare(mainIten.fontFamilyFor(data.language, data.installed), data.family)
        }

        function test_fontFollowsLanguage() {
            const installed = Qt.fontFamilies()
            mainIten.language = "English"
            compare(mainIten.fontFamily, mainIten.fontFamilyFor("English", installed))
            mainIten.language = "ChineseSimplified"
            compare(mainIten.fontFamily, mainIten.fontFamilyFor("ChineseSimplified", installed))
        }
    }
}
