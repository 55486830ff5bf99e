import QtQuick
import QtTest
import "qrc:/modules/qml/basic"

SceneRoot {
    id: mainIten

    // Stand-in for the profile page: its list (each entry with its own slot)
    // and its switch signal.
    Item {
        id: profileMain
        property ListModel profileDataModel0: ListModel {
            ListElement { textValue: "Standard"; profileNo: 0 }
            ListElement { textValue: "FPS"; profileNo: 3 }
            ListElement { textValue: "MOBA"; profileNo: 2 }
        }
        property var switches: []
        signal changeProfile(int tmpProfileNo)
        function useEntry(index) { changeProfile(profileDataModel0.get(index).profileNo) }
        onChangeProfile: (tmpProfileNo) => switches.push(tmpProfileNo)
    }

    Component {
        id: busyComponent
        BusyIndicator { x: 400; y: 300 }
    }

    Component {
        id: environmentComponent
        Environment {}
    }

    Component {
        id: flatButtonComponent
        Item {
            width: 100
            height: 40
            FlatButton { objectName: "button" }
        }
    }

    Component {
        id: menuComponent
        Menu_Up { x: 920; y: 16; profilePage: profileMain }
    }

    // A button that cannot be pressed (its panel waits for the mouse) does
    // not light up under the pointer as if it could.
    ControlTestCase {
        name: "FlatButton"

        function test_lightsOnlyWhenItCanBePressed_data() {
            return [
                { tag: "enabled", enabled: true, lit: true },
                { tag: "in a disabled panel", enabled: false, lit: false },
            ]
        }
        function test_lightsOnlyWhenItCanBePressed(data) {
            const panel = createTemporaryObject(flatButtonComponent, mainIten, { enabled: data.enabled })
            const button = findChild(panel, "button")
            let clicks = 0
            button.clicked.connect(() => ++clicks)
            mouseMove(button, 10, 10)
            compare(button.hovered, data.lit)
            compare(button.color, data.lit ? button.hoverColor : button.restColor)
            mouseClick(button, 10, 10)
            compare(clicks, data.enabled ? 1 : 0)
        }
    }

    ControlTestCase {
        name: "BusyIndicator"

        function test_pulseOnlyWhileBusy() {
            const busy = createTemporaryObject(busyComponent, mainIten)
            const pulse = findChild(busy, "pulse")
            verify(!busy.visible)
            verify(!pulse.running)
            busy.setBusy(true)
            verify(busy.isBusy)
            verify(busy.visible)
            verify(pulse.running)
            verify(pulse.loops < 0, "endless")
            compare(findChild(busy, "label").text, "LOADING ......")
            compare(busy.width, findChild(busy, "label").implicitWidth)
            busy.setBusy(false)
            verify(!busy.visible)
            verify(!pulse.running)
        }

        function test_pulseSteps() {
            const busy = createTemporaryObject(busyComponent, mainIten)
            const pulse = findChild(busy, "pulse")
            compare(pulse.animations.length, 2)
            const fade = pulse.animations[0]
            const back = pulse.animations[1]
            compare([fade.from, fade.to, fade.duration], [1.0, 0.2, 400])
            compare([back.from, back.to, back.duration], [0.2, 1.0, 400])
        }
    }

    ControlTestCase {
        name: "Environment"

        function test_layers_data() {
            return [
                { tag: "background", name: "background", x: 0, width: 1024, height: 640 },
                { tag: "title bar", name: "titleBar", x: 0, width: 1024, height: 82 },
                { tag: "title logo", name: "titleLogo", x: 56, width: 222, height: 72 },
            ]
        }

        function test_layers(data) {
            const env = createTemporaryObject(environmentComponent, mainIten)
            compare(env.width, 1024)
            compare(env.height, 640)
            const layer = findChild(env, data.name)
            compare(layer.status, Image.Ready)
            compare([layer.x, layer.y, layer.width, layer.height], [data.x, 0, data.width, data.height])
        }
    }

    ControlTestCase {
        name: "Menu_Up"

        function test_buttons_data() {
            return [
                { tag: "help", name: "helpButton", index: 2, normal: "sourceAsk", hovered: "sourceAskH" },
                { tag: "minimise", name: "minimiseButton", index: 0, normal: "sourceMinBtn", hovered: "sourceMinBtnH" },
                { tag: "close", name: "closeButton", index: 1, normal: "sourceCloseBtn", hovered: "sourceCloseBtnH" },
            ]
        }

        function test_buttons(data) {
            const menu = createTemporaryObject(menuComponent, mainIten)
            const button = findChild(menu, data.name)
            compare([button.width, button.height], [16, 16])
            compare(button.source, mainIten[data.normal])
            mouseMove(button, 8, 8)
            compare(button.source, mainIten[data.hovered])
            mouseMove(menu, -40, 60)
            compare(button.source, mainIten[data.normal])
            const log = recorder(menu, ["btnClicked"])
            mouseClick(button)
            compare(log, ["btnClicked(" + data.index + ")"])
        }

        function test_layout() {
            const menu = createTemporaryObject(menuComponent, mainIten)
            compare([menu.width, menu.height], [80, 16])
            compare([findChild(menu, "helpButton").x, findChild(menu, "minimiseButton").x,
                     findChild(menu, "closeButton").x], [0, 32, 64])
            const list = menu.profileBtn
            compare([list.x, list.y, list.width, list.height], [-160, -4, 144, 24])
        }

        function test_profileChoiceSwitchesProfile() {
            const menu = createTemporaryObject(menuComponent, mainIten)
            const list = menu.profileBtn
            compare(list.count, 3)
            compare(list.textValue, "MOBA")
            list.currentSelect = 0
            compare(list.textValue, "Standard")
            profileMain.switches = []
            mouseClick(list, 40, 12)
            tryCompare(findChild(list, "openAnimation"), "running", false)
            mouseClick(list, 40, 24 + 24 + 12)
            compare(list.currentSelect, 1)
            compare(profileMain.switches, [], "switched only once the list has closed")
            tryCompare(findChild(list, "closeAnimation"), "running", false)
            // The entry's slot, not its row.
            compare(profileMain.switches, [3])
        }
    }
}
