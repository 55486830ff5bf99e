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
