#pragma once

#include "device/profile560.h"
#include "platform/linux/systemmouse.h"
#include "store/profilefiles.h"
#include "store/settingsstores.h"
#include "view/helpwindow.h"
#include "view/keymatrix.h"
#include "view/scenecontract.h"

#include <QQuickWidget>
#include <QVariant>

#include <array>
#include <memory>

class DeviceFamily;
class Hid_Thread;
class InputCapture;
class QKeyEvent;
class QQuickItem;
class SceneBuilder;

// The view of the scene and, at the same time, the native API the scene
// calls through the context property "ui_View".
class myQQuickView : public QQuickWidget
{
    Q_OBJECT
public:
    explicit myQQuickView(QWidget *parent = nullptr);
    ~myQQuickView() override;

    // Shows the start-up picture at once and builds the main screen
    // (mainScene) behind it; calls into the scene wait until it is built.
    void loadScene(const QUrl &mainScene);

    // Picks the device operations of the configured firmware family
    // (DeviceFamily::make), which hands the link what its commands depend on.
    void setDeviceLink(Hid_Thread *hid);
    Hid_Thread *deviceLink() const { return m_hid; }

    SettingsStores &stores() { return m_stores; }

    // Device variant flags, read once at construction.
    bool isColorful() const { return m_isColorful; }
    bool isGun() const { return m_isGun; }
    QString icType() const { return m_icType; }
    bool is55328() const { return m_is55328; }

    // Mirror of on-device profile 0 ... 4 of a "560" device, kept by its
    // family; a zeroed block on a family without them.
    profile560::Block &profileBlock(int profileNo);
    // Reads the on-device profiles the model uses into their mirror, once
    // the device connected (nothing on a family without them).
    void readProfilesOnConnect();

    // Where pointer speed, double-click time and wheel lines go; by default
    // the backends of the running desktop, chosen when first needed.
    void setSystemMouse(std::unique_ptr<SystemMouse> systemMouse);

    // Calls a function of the built main screen at once and answers what it
    // returns; nothing while the main screen is not built yet.
    QVariant askScene(const scenecontract::Function &function, const QVariantList &args = {});

    // The key capture the scene's listeners lease (view/captureops.cpp).
    void setInputCapture(InputCapture *capture);

public slots:
    // Forces the device link's transport free.
    void clearHidBusy();
    // Ask the scene to run its initUI / run, queued.
    void initUI();
    void runUI();
    void resetApconfig();
    // Texts of one translation group; the group "other" also sets the DPI
    // notices of the tray.
    QStringList getLangStrings(const QString &typeStr, const QString &langCode);
    // The language the scene shows: common/language while it has a
    // translation file, otherwise the desktop's.
    QString uiLanguage();
    // The languages the user can pick, as {code, name} in the order to show.
    QVariantList languages();
    // The user picked a language: stored as common/language, so it wins over
    // the desktop's from now on, and announced by languageChanged; refused
    // (false, nothing stored) for a code without its translation file.
    bool setLanguage(const QString &langCode);
    QVariant updataNameList(const QVariant &type, const QStringList &nameList);
    QVariantList getNameList(const QVariant &type);
    void setCurrentProfile(int profile);
    QVariant getData(const QVariant &key, bool isRecovery);
    QVariant getGlobalData(const QVariant &key);
    QVariantList getDataList(const QVariant &key, bool isRecovery);
    void setData(const QVariant &key, const QVariant &data);
    void setGlobalData(const QVariant &key, const QVariant &tmpdata);
    void setDataList(const QVariant &key, const QVariantList &datalist);
    // Shows the scene's busy overlay for busyTime ms; the scene has run it on return.
    void setBusy(int busyTime);
    // Tells the scene the device switched to DPI stage dpiValue (from 1).
    void setCurrentDPI(int dpiValue);
    // Tells the scene whether a mouse is connected: without one it greys out
    // what needs the device and says so; the window's own buttons stay usable.
    void setDeviceConnected(bool connected);
    // What the scene was last told: true from a device check that found and
    // opened the mouse until a check that did not or its removal.
    bool isDeviceConnected() const { return m_deviceConnected; }

    // --- Device operations of the family (view/deviceops.cpp) ---
    // Report rate code (the interval in ms: 8, 4, 2, 1) to the device; on the
    // "560" family into its on-device profiles.
    void mouseSetReportRate(uchar rate);
    // The device's four keyboard option bytes, whatever the family.
    void mouseSetKeyboardoption(uchar byte1, uchar byte2, uchar byte3, uchar byte4);
    QVariantList GetKeyboardoption();
    // Active DPI stage, counted from 1; 0 when the device does not answer.
    QVariant mouseGetCurrentDPI();
    void mouseSetCurrentDPI(uchar currentDPI);
    // Kept for the scene: there is no updater to start.
    void openUpdateExe();
    // Opens the help page at the configured address (see helpaddress) with
    // the desktop's viewer, or, where the desktop has none, in a window of
    // the program titled `title`; false, with a warning line, when the
    // address is refused or the shipped page is missing.
    bool openHelp(const QVariant &address, const QVariant &title = QVariant());

    // The device's current on-device profile ("560"); 0 when it cannot be read.
    QVariant mouseReadCurrentProfile();
    // Puts the device on its first on-device profile where the family has
    // them and it is on another; nothing on the others.
    void mouseStartOnFirstProfile();
    // Reads on-device profile profileNo into its cache block.
    void mouseReadProfile(uint profileNo);
    // Sends cache block profileNo as on-device profile profileNo.
    void mouseSetProfile(uint profileNo);

    // --- Macros (view/macroops.cpp) ---------------------------------------
    // Macro files live in ./modules/macro/, one per name; a name that could
    // leave that folder is refused and the operation reports false.
    QVariant createMacroIni(const QVariant &name, const QVariant &macroIndex);
    QVariant saveMacroIni(const QVariant &name, const QStringList &macros, const QVariant &repeat);
    QStringList loadMacroIni(const QVariant &name);
    QVariant deleteMacroIni(const QVariant &name);
    // Import: asks for a .mc file and copies it in as macro macroFileName;
    // false when cancelled or refused (macroFileProblem tells which).
    bool loadMacroFile(const QVariant &macroFileName);
    // Export: asks for a target and copies the macro file there; the file
    // written, or empty when cancelled or refused (macroFileProblem tells which).
    QString saveMacroFile(const QVariant &macroFileName);
    // Why the last import, export or rename failed; None when it did not.
    marlo::Failure macroFileProblem() const { return m_macroFileProblem; }
    // Renames the file, then the profiles' bindings; on failure nothing changes.
    QVariant modifyMacroNameUpdateProfile(const QVariant &oldname, const QVariant &newname);
    void deleteMacroUpdateProfile(const QVariant &macroName);
    // Sends an encoded macro block into the slot of button macroIndex.
    QVariant mouseSendMacroData(const QVariantList &macroData, const QVariant &macroIndex);

    // --- Profiles (view/profileops.cpp) ---
    // Slots are 0 ... 9; another slot is refused with a warning. A slot's
    // file is replaced whole or not at all.
    // Slot `profile` gets a copy of the defaults file; false when it did not.
    bool resetProfile(int profile);
    // Import: asks for a .pf file and copies it into slot `profile`. Answers
    // the file's base name, or nothing when cancelled or refused
    // (profileFileProblem tells which).
    QString loadProfile(int profile);
    // Export: asks for a target and copies slot `profile`'s file there.
    // Answers the target, or nothing when it was not written.
    QString saveProfile(int profile);
    // The same with the file given (a command's), no dialog.
    QString importProfileFile(int profile, const QString &source);
    QString exportProfileFile(int profile, const QString &target);
    void copyProfile(int destprofile, int srcprofile);
    // Why the last profile operation failed; None when it did not.
    marlo::Failure profileFileProblem() const { return m_profileFileProblem; }
    // For WriteFailed: "file: reason" of the write that failed.
    QString profileFileFailure() const { return m_profileFileFailure; }

    // How many transfers to the mouse have failed in this run; the scene
    // compares it around a user action to learn whether the mouse took it.
    int deviceFailures() const;
    // Around an action that sends several pages (profile switch, reset, a
    // Save of more than one page): what the operations in between send is
    // collected, and the end sends each block and command once, with its
    // last bytes, in the order they were first sent (Hid_Thread::beginBatch).
    // Every begin needs its end.
    void mouseBeginTransfer();
    void mouseEndTransfer();

    // --- Recoil data (view/gunops.cpp) ---
    // Weapon records live in ./modules/gun/gunData.bin (weapons 0 ... 5).
    void mouseSaveGundata(const QVariant &index, const QVariantList &src6);
    // Sends [times, X, Y] of gun slot 1 ... 3: the "553" recoil command, or
    // the slot's "560" profile block 2 ... 4. Nothing without the recoil
    // function; a slot or value out of range is refused with a warning.
    void mouseSendGundata(int slot, const QVariantList &data);
    void modifyGundata(const QVariant &modifyType, const QVariantList &src6);
    QVariantList getGunData(const QVariant &name);
    QStringList getGunDataKey();
    // Per-profile XYSensitive/<index> (4 when absent) and selectGun/<index>.
    QVariant getXYSensitive(const QVariant &index);
    void setXYSensitive(const QVariant &index, const QVariant &xyData);
    QVariant getselectGun(const QVariant &index);
    void setSelectGun(const QVariant &index, const QVariant &xyData);

    // --- lighting (lightingops.cpp) ---
    // Sends the effect with its speed and brightness steps (0 ... 4): the
    // "553" effect command, or the lighting bytes of the "560" profile blocks.
    void mouseSetRGBEffect(uchar effect, uchar option1, uchar option2);
    // Sends red, green, blue of colour slots 1 ... 8. type: 0 lighting of a
    // colourful model, 1 lighting of another model, 2 the DPI stage colours.
    void mouseSetRGBColor(uchar type, const QVariantList &src24);

    // --- DPI stages (view/dpiops.cpp) ---
    // Converts the eight DPI values by the sensor's rule and sends them with
    // dpiCount active stages: the "553" DPI block, or the DPI fields of the
    // "560" profile blocks 1 ... 4 (blocks 2 ... 4 sent only with the recoil function).
    void mouseSetDpi(int dpiCount, const QString &sensorType, const QVariantList &dpiValueArray);

    // --- Key matrices (view/keymatrixops.cpp) ---
    // Stores the 16 entries (64 values, stored form) in the current profile;
    // with isSendData sends matrix 1, and the gun matrices built from the
    // firmware key matrix when a button holds a gun function. otherParam: the
    // firing periods of the guns in slots 1 ... 3. Shorter lists are refused.
    void mouseSetKeyMatrix(const QVariantList &src64, bool isSendData, const QVariantList &otherParam);
    // Sends the profile's firmware key matrix as matrices 2, 3 and 4.
    void mouseResetKeyMatrix();
    // Activates device key matrix indexNo - 1 ("553") or on-device profile indexNo ("560").
    void mouseSwitchKeyMatrix(int indexNo);
    // Entry index of the stored matrix: the factory one or the current profile's.
    QVariantList mouseGetKeydefine(const QVariant &index, bool isFactory);

    // --- Key capture (view/captureops.cpp) ---
    // A page starts listening for keys and ends it again; the raw stream is
    // held only while some listener is on. true: keys come from the whole
    // system; false: only from this window.
    bool startKeyCapture(const QString &listener);
    void stopKeyCapture(const QString &listener);
    // Whether a page holds the key capture now: its keys (Escape and Enter
    // too) are then recorded, not taken by the scene.
    bool keyCaptureListening() const;

    // --- System mouse settings (view/systemmouseops.cpp) ---
    // Speed steps 0 ... 10 of the system-settings window; lines 1 ... 100 or
    // 1000 (one screen). They return at once: the desktop's tools answer
    // later, through systemMouseApplied. A value no backend could apply
    // gives a debug line; a setting the desktop has not is left alone.
    void mouseSetCursorSpeed(uint cursorSpeed);
    void mouseSetDoubleClickSpeed(uint speed);
    void mouseSetVerticalScrollLines(uint lines);
    // Whether this desktop has the setting (1 pointer speed, 2 double-click,
    // 3 wheel lines).
    bool mouseSystemOffers(int which);

signals:
    // The user picked another language; the scene shows it already.
    void languageChanged(const QString &language);
    // The program's window was minimised or hidden while a page listened for
    // keys: the capture stopped, and the page ends its recording or input.
    void keyCaptureInterrupted();
    // A value of setting `which` (numbered as above) was applied or could
    // not be applied by any backend of this desktop.
    void systemMouseApplied(int which, bool applied);

protected:
    void changeEvent(QEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    // Watches the program's window for being minimised or hidden.
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    void noteProfileProblem(marlo::Failure problem);
    // The main screen: once built when the view loaded it behind the start-up
    // picture, else the view's root item.
    QQuickItem *scene() const;
    // How a call reaches the main screen while it is still being built:
    // Queued waits for it, Direct finishes the build at once, DirectOnceBuilt
    // runs at once when built and waits otherwise. Once built, Queued calls
    // are queued, the others run at once.
    enum class SceneCall { Queued, Direct, DirectOnceBuilt };
    void callScene(const scenecontract::Function &function, const QVariantList &args, SceneCall how);
    keymatrix::Block firmwareKeyMatrix();
    void forwardWindowKey(QKeyEvent *event, bool down);

    Hid_Thread *m_hid = nullptr;
    SceneBuilder *m_builder = nullptr;
    bool m_isColorful = false;
    bool m_isGun = false;
    QString m_icType;
    bool m_is55328 = false;
    bool m_deviceConnected = false;
    SettingsStores m_stores;
    // The device operations of the configured family; none without a link.
    std::unique_ptr<DeviceFamily> m_family;
    profile560::Block m_noProfileBlock{};
    marlo::Failure m_macroFileProblem = marlo::Failure::None;
    HelpWindow m_helpWindow;
    marlo::Failure m_profileFileProblem = marlo::Failure::None;
    QString m_profileFileFailure;
    std::unique_ptr<SystemMouse> m_systemMouse;
    InputCapture *m_capture = nullptr;
    SystemMouse &systemMouse();
    void applySystemMouse(MouseSetting setting, int value);
};
