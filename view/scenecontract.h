#pragma once

// Everything native code reaches in the scene by name. The scene is loaded by
// URL and its functions are found at run time, so a renamed function, or one
// that takes a different number of parameters, would otherwise only show as a
// call that does nothing. Every name lives here, every call goes through
// scenecalls (which reports a call the scene cannot take), and
// tst_scenecontract checks each name against the real scene.
namespace scenecontract {

// A function of the main screen's root item (modules/qml/main.qml) and the
// number of untyped parameters it declares.
struct Function
{
    const char *name;
    int arity;
};

inline constexpr Function initUI{"initUI", 0};
inline constexpr Function run{"run", 0};
inline constexpr Function setProtectUI{"setProtectUI", 1};
inline constexpr Function setCurrentDPI{"setCurrentDPI", 1};
inline constexpr Function setDeviceConnected{"setDeviceConnected", 1};
inline constexpr Function detectKeyboard{"detectKeyboard", 2};
inline constexpr Function detectMouse{"detectMouse", 4};
inline constexpr Function scriptProfiles{"scriptProfiles", 0};
inline constexpr Function scriptUseProfile{"scriptUseProfile", 1};
inline constexpr Function scriptExportProfile{"scriptExportProfile", 2};
inline constexpr Function scriptImportProfile{"scriptImportProfile", 2};

inline constexpr Function mainSceneFunctions[] = {
    initUI, run, setProtectUI, setCurrentDPI, setDeviceConnected,
    detectKeyboard, detectMouse, scriptProfiles, scriptUseProfile,
    scriptExportProfile, scriptImportProfile,
};

inline constexpr char mainSceneUrl[] = "qrc:/modules/qml/main.qml";
inline constexpr char startupSceneUrl[] = "qrc:/modules/qml/StartupScene.qml";

// Set on both scenes before their bindings first run: the texts' font follows it.
inline constexpr char languageProperty[] = "language";
// The start-up scene's property that takes the main screen once it is built.
inline constexpr char mainSceneProperty[] = "mainScene";
// Set on the start-up scene when the main screen's build starts; it then
// decodes the main screen's largest pictures on the image thread and says
// when they are in the image cache. A start-up scene without it has none.
inline constexpr char buildingProperty[] = "building";
inline constexpr char picturesReadyProperty[] = "picturesReady";
// The main screen's panels, shown together when the working screen appears.
inline constexpr char panelsObject[] = "envItem";

// The names under which the scene finds the native objects.
inline constexpr char viewContext[] = "ui_View";
inline constexpr char deviceLinkContext[] = "hid";
inline constexpr char windowContext[] = "ui_Ctl";

// The native types the scene names: `import Marlo` gives Failure
// (common/failure.h). Registers them once, before any scene loads.
inline constexpr char typesUri[] = "Marlo";
void registerTypes();

}
