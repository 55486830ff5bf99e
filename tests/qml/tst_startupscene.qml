import QtQuick
import QtTest

// The start-up scene: the picture with "LOADING ......" until the main
// screen, put on top of it, shows itself.
Item {
    id: testRoot
    width: 1024
    height: 640

    Component {
        id: mainStandIn
        Item { width: 1024; height: 640; visible: false }
    }

    ControlTestCase {
        name: "StartupScene"

        function startupScene(properties) {
            const component = Qt.createComponent("qrc:/modules/qml/StartupScene.qml")
            compare(component.status, Component.Ready, component.errorString())
            return createTemporaryObject(component, testRoot, properties || {})
        }

        function test_pictureUntilTheMainScreenShows() {
            const scene = startupScene()
            const picture = findChild(scene, "startupPicture")
            const busy = findChild(scene, "startupBusy")
            tryCompare(picture, "status", Image.Ready)
            verify(picture.visible)
            verify(busy.visible)

            // Built but not yet shown: the picture stays.
            const main = createTemporaryObject(mainStandIn, scene)
            scene.mainScene = main
            verify(picture.visible)
            verify(busy.visible)

            // Shown: it covers the scene, which lets go of its picture.
            main.visible = true
            verify(!picture.visible)
            verify(!busy.visible)
            compare(picture.source.toString(), "")
        }

        // The language arrives before the first text is laid out.
        function test_fontOfTheLanguage_data() {
            return [{ tag: "English", language: "English" }, { tag: "Chinese", language: "ChineseSimplified" }]
        }

        function test_fontOfTheLanguage(data) {
            const scene = startupScene({ language: data.language })
            compare(scene.fontFamily, scene.fontFamilyFor(data.language, Qt.fontFamilies()))
        }
    }
}
