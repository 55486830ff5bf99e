#include "view/myqquickview.h"

#include "device/dpinotice.h"
#include "device/hid_thread.h"
#include "store/namelists.h"
#include "view/devicefamily.h"
#include "store/translations.h"
#include "view/helpaddress.h"
#include "view/scenebuilder.h"
#include "view/scenecalls.h"

#include <QDebug>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLoggingCategory>
#include <QQuickItem>

// Calls into the scene and the view's enabled state, for whoever watches the
// program run (QT_LOGGING_RULES="marlo.*.debug=true").
Q_LOGGING_CATEGORY(lcScene, "marlo.scene", QtInfoMsg)

myQQuickView::myQQuickView(QWidget *parent)
    : QQuickWidget(parent)
{
    setObjectName(QLatin1String(scenecontract::viewContext));
    // The host window is translucent: only what the scene paints is seen.
    setClearColor(Qt::transparent);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_AlwaysStackOnTop);

    m_isColorful = getGlobalData(QStringLiteral("mouse/isColorful")).toBool();
    m_isGun = getGlobalData(QStringLiteral("mouse/isGun")).toBool();
    m_icType = getGlobalData(QStringLiteral("mouse/icType")).toString();
    m_is55328 = getGlobalData(QStringLiteral("mouse/is55328")).toBool();
}

myQQuickView::~myQQuickView()
{
    // The builder hands the engine its incubation controller back when it
    // goes: that needs this view whole, before the base class is torn down.
    delete m_builder;
}

namespace {

// The face of languages written in Latin letters (SceneRoot's fontFamilyFor);
// without it they take the CJK face, which has Latin letters too.
void addLatinFace()
{
    for (const QString &style : {QStringLiteral("Regular"), QStringLiteral("Bold")}) {
        const QString file = QStringLiteral(":/modules/fonts/MarloLatin-%1.otf").arg(style);
        if (QFontDatabase::addApplicationFont(file) < 0)
            qWarning().noquote() << "Latin face unreadable:" << file;
    }
}

}

void myQQuickView::loadScene(const QUrl &mainScene)
{
    if (!m_builder)
        m_builder = new SceneBuilder(this);
    scenecontract::registerTypes();
    addLatinFace();
    // The texts' font depends on the language: known before the first text is laid out.
    QVariantMap properties;
    const QString language = uiLanguage();
    qCDebug(lcScene).noquote() << "scene language" << language;
    properties.insert(QLatin1String(scenecontract::languageProperty), language);
    m_builder->load(QUrl(QLatin1String(scenecontract::startupSceneUrl)), mainScene, properties);
}

void myQQuickView::setDeviceLink(Hid_Thread *hid)
{
    m_hid = hid;
    m_family = hid ? DeviceFamily::make(m_icType, {m_isColorful, m_is55328, m_isGun}, *hid) : nullptr;
}

QQuickItem *myQQuickView::scene() const
{
    return m_builder && m_builder->isActive() ? m_builder->scene() : rootObject();
}

void myQQuickView::callScene(const scenecontract::Function &function, const QVariantList &args,
                             SceneCall how)
{
    if (m_builder && m_builder->isActive()) {
        if (how == SceneCall::Direct || (how == SceneCall::DirectOnceBuilt && m_builder->scene()))
            m_builder->callDirect(function, args);
        else
            m_builder->callQueued(function, args);
    } else if (how == SceneCall::Queued) {
        scenecalls::queued(rootObject(), function, args);
    } else {
        scenecalls::direct(rootObject(), function, args);
    }
}

QVariant myQQuickView::askScene(const scenecontract::Function &function, const QVariantList &args)
{
    return scenecalls::ask(scene(), function, args);
}

void myQQuickView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange)
        qCDebug(lcScene) << "view enabled" << isEnabled();
    QQuickWidget::changeEvent(event);
    // Disabled for a transfer, the view lost the keyboard; enabled again, it
    // takes it back where nothing else in the window has it.
    if (event->type() == QEvent::EnabledChange && isEnabled() && !window()->focusWidget())
        setFocus(Qt::OtherFocusReason);
}

// The toolkit hands the view's Tab on to the scene this way, and also asks
// it when the view is disabled for a transfer; the scene's focus then stays
// where it is rather than moving on as after a Tab.
bool myQQuickView::focusNextPrevChild(bool next)
{
    if (!isEnabled())
        return false;
    return QQuickWidget::focusNextPrevChild(next);
}

void myQQuickView::clearHidBusy()
{
    if (m_hid)
        m_hid->setTransportFree(true);
}

void myQQuickView::initUI()
{
    callScene(scenecontract::initUI, {}, SceneCall::Queued);
}

void myQQuickView::runUI()
{
    callScene(scenecontract::run, {}, SceneCall::Queued);
}

void myQQuickView::resetApconfig()
{
    m_stores.resetApconfig();
}

QStringList myQQuickView::getLangStrings(const QString &typeStr, const QString &langCode)
{
    const QStringList texts = translations::getLangStrings(typeStr, langCode);
    if (typeStr == translations::dpiNoticeGroup)
        dpinotice::setTexts(texts);
    return texts;
}

QString myQQuickView::uiLanguage()
{
    return translations::chooseLanguage(getGlobalData(QStringLiteral("common/language")).toString(),
                                        QProcessEnvironment::systemEnvironment());
}

QVariantList myQQuickView::languages()
{
    QVariantList list;
    for (const translations::Language &language : translations::available())
        list.append(QVariantMap{{QStringLiteral("code"), language.code}, {QStringLiteral("name"), language.name}});
    return list;
}

bool myQQuickView::setLanguage(const QString &langCode)
{
    const QString fileName = translations::fileOf(langCode);
    if (fileName.isEmpty() || !QFileInfo(fileName).isFile()) {
        qWarning().noquote() << "No translation file for language" << langCode.toUtf8().toPercentEncoding()
                             << "- the language stays" << uiLanguage();
        return false;
    }
    setGlobalData(QStringLiteral("common/language"), langCode);
    qCDebug(lcScene).noquote() << "scene language" << langCode;
    emit languageChanged(langCode);
    return true;
}

QVariant myQQuickView::updataNameList(const QVariant &type, const QStringList &nameList)
{
    return namelists::updataNameList(type, nameList);
}

QVariantList myQQuickView::getNameList(const QVariant &type)
{
    return namelists::getNameList(type);
}

void myQQuickView::setCurrentProfile(int profile)
{
    m_stores.setCurrentProfile(profile);
}

QVariant myQQuickView::getData(const QVariant &key, bool isRecovery)
{
    return m_stores.getData(key, isRecovery);
}

QVariant myQQuickView::getGlobalData(const QVariant &key)
{
    return m_stores.getGlobalData(key);
}

QVariantList myQQuickView::getDataList(const QVariant &key, bool isRecovery)
{
    return m_stores.getDataList(key, isRecovery);
}

namespace {

// A script array or object reaches a QVariant parameter wrapped as a script
// value, which the settings writer cannot store: it becomes the list or map
// it holds.
QVariant storable(const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<QJSValue>())
        return value.value<QJSValue>().toVariant();
    return value;
}

}

void myQQuickView::setData(const QVariant &key, const QVariant &data)
{
    m_stores.setData(key, storable(data));
}

void myQQuickView::setGlobalData(const QVariant &key, const QVariant &tmpdata)
{
    m_stores.setGlobalData(key, storable(tmpdata));
}

void myQQuickView::setDataList(const QVariant &key, const QVariantList &datalist)
{
    m_stores.setDataList(key, datalist);
}

void myQQuickView::setBusy(int busyTime)
{
    callScene(scenecontract::setProtectUI, {busyTime}, SceneCall::Direct);
}

void myQQuickView::setCurrentDPI(int dpiValue)
{
    qCDebug(lcScene) << "setCurrentDPI" << dpiValue;
    callScene(scenecontract::setCurrentDPI, {dpiValue}, SceneCall::DirectOnceBuilt);
}

void myQQuickView::setDeviceConnected(bool connected)
{
    qCDebug(lcScene) << "device connected" << connected;
    m_deviceConnected = connected;
    callScene(scenecontract::setDeviceConnected, {connected}, SceneCall::DirectOnceBuilt);
}

void myQQuickView::openUpdateExe()
{
}

bool myQQuickView::openHelp(const QVariant &address, const QVariant &title)
{
    QUrl url = helpaddress::resolve(address.toString(), QDir::currentPath());
    if (!url.isValid()) {
        qWarning().noquote() << "Help address refused:" << address.toString();
        return false;
    }
    if (url.isLocalFile() && !QFileInfo(url.toLocalFile()).isFile()) {
        qWarning().noquote() << "Help page missing:" << url.toLocalFile();
        return false;
    }
    // The shipped page holds both languages; a Chinese screen opens it at
    // the Chinese half.
    if (url.isLocalFile() && uiLanguage().startsWith(QLatin1String("Chinese")))
        url.setFragment(QStringLiteral("zh"));
    qCDebug(lcScene).noquote() << "open help" << url.toString();
    if (QDesktopServices::openUrl(url))
        return true;
    // No program on this desktop opens pages: the program shows it itself.
    qCDebug(lcScene).noquote() << "help shown in the program's window";
    const QString caption = title.toString().isEmpty() ? QStringLiteral("Help") : title.toString();
    m_helpWindow.show(this, url, caption);
    return true;
}
