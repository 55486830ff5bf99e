import QtQuick

// Stand-in for the scene in the shell tests: it offers the functions the
// native side calls and counts what reaches it (initUI, run, setProtectUI,
// setCurrentDPI, setDeviceConnected, captured keys and buttons).
Item {
    id: root
    width: 1024
    height: 640
    visible: false

    property bool initialised: false
    property int initCount: 0
    property int runCount: 0
    property int busyCount: 0
    property int lastBusyTime: -1
    property int currentDpi: 0
    property var deviceConnected: undefined
    property var lastKey: []
    property var lastMouse: []

    function initUI() {
        initCount += 1
        if (!initialised) {
            initialised = true
            visible = true
            setProtectUI(1000)
        } else {
            setProtectUI(1000)
        }
    }

    function run() {
        runCount += 1
    }

    function setProtectUI(busyTime) {
        busyCount += 1
        lastBusyTime = busyTime
        busyOverlay.visible = true
        if (typeof ui_View !== "undefined" && ui_View)
            ui_View.setEnabled(false)
        busyTimer.interval = Math.max(0, busyTime)
        busyTimer.restart()
    }

    function setDeviceConnected(connected) {
        deviceConnected = connected
    }

    function setCurrentDPI(dpiValue) {
        if (dpiValue > 0)
            currentDpi = dpiValue
    }

    function detectKeyboard(pressed, keyCode) {
        lastKey = [pressed, keyCode]
    }

    function detectMouse(pressed, button, x, y) {
        lastMouse = [pressed, button, x, y]
    }

    Timer {
        id: busyTimer
        repeat: false
        onTriggered: {
            busyOverlay.visible = false
            if (typeof ui_View !== "undefined" && ui_View)
                ui_View.setEnabled(true)
        }
    }

    Rectangle {
        anchors.fill: parent
        radius: 6
        color: "#1b1d22"
        border.color: "#30333b"
    }

    Rectangle {
        id: titleBar
        width: parent.width
        height: 44
        color: "#23262d"
        radius: 6

        Text {
            anchors.verticalCenter: parent.verticalCenter
            x: 20
            text: "MARLO"
            color: "#e6e6e6"
            font.pixelSize: 18
            font.letterSpacing: 4
        }

        MouseArea {
            anchors.fill: parent
            property point pressPoint
            onPressed: (mouse) => pressPoint = Qt.point(mouse.x, mouse.y)
            onPositionChanged: (mouse) => {
                if (typeof ui_Ctl === "undefined")
                    return
                ui_Ctl.onXChanged(mouse.x - pressPoint.x)
                ui_Ctl.onYChanged(mouse.y - pressPoint.y)
            }
        }

        Row {
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8
            Repeater {
                model: [{ label: "\u2013", action: "min" }, { label: "\u00d7", action: "close" }]
                delegate: Rectangle {
                    required property var modelData
                    width: 28
                    height: 28
                    radius: 4
                    color: hover.containsMouse ? "#3a3e48" : "transparent"
                    Text {
                        anchors.centerIn: parent
                        text: modelData.label
                        color: "#e6e6e6"
                        font.pixelSize: 18
                    }
                    MouseArea {
                        id: hover
                        anchors.fill: parent
                        hoverEnabled: true
                        onClicked: {
                            if (typeof ui_Ctl === "undefined")
                                return
                            if (modelData.action === "min")
                                ui_Ctl.onMinimize()
                            else
                                ui_Ctl.onClose()
                        }
                    }
                }
            }
        }
    }

    Rectangle {
        id: busyOverlay
        anchors.fill: parent
        visible: false
        color: "#a0101114"
        radius: 6
        Text {
            anchors.centerIn: parent
            text: "LOADING ......"
            color: "#e6e6e6"
            font.pixelSize: 20
        }
    }
}
