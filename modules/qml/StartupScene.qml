import QtQuick
import "basic"

// The first thing the window shows: the start-up picture with
// "LOADING ......", drawn while the main screen is built behind it. The view
// puts the main screen (mainScene) on top once built; from the moment its
// initUI shows it, it covers this scene, which then lets go of its picture.
SceneRoot {
    id: startup

    property Item mainScene: null
    readonly property bool covered: mainScene !== null && mainScene.visible

    // Set by the view as it starts building the main screen. The main
    // screen's largest pictures are then decoded on the engine's image thread
    // while the main screen is built on this one, so that its own pictures
    // come from the image cache; the view hands the main screen its first
    // calls once they are there, so it never shows without them.
    property bool building: false
    readonly property bool picturesReady: building && picturesLoading === 0
    property int picturesLoading: 0

    Repeater {
        model: [startup.sourceBackground, startup.sourceTitleBar, startup.sourceTitleLogo, startup.sourceMouseFront]
        Image {
            required property string modelData
            readonly property bool loading: status === Image.Loading
            visible: false
            asynchronous: true
            source: startup.building && !startup.covered ? modelData : ""
            onLoadingChanged: startup.picturesLoading += loading ? 1 : -1
        }
    }

    Image {
        objectName: "startupPicture"
        anchors.centerIn: parent
        visible: !startup.covered
        source: startup.covered ? "" : startup.sourcePowerOn
    }

    BusyIndicator {
        objectName: "startupBusy"
        anchors.centerIn: parent
        rootItem: startup
        isBusy: !startup.covered
    }
}
