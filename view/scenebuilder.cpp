#include "view/scenebuilder.h"

#include "view/scenecalls.h"

#include <QLoggingCategory>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlIncubator>
#include <QQuickItem>
#include <QQuickWidget>
#include <QQuickWindow>
#include <QTimer>

#ifdef __GLIBC__
#include <malloc.h>
#endif

// Start-up milestones, for benchmarks and whoever watches the program start
// (QT_LOGGING_RULES="marlo.startup.debug=true").
Q_LOGGING_CATEGORY(lcStartup, "marlo.startup", QtWarningMsg)

namespace {

// A call that waits for a scene which is never drawn (a hidden window) starts
// the build after this long at the latest.
constexpr int buildAnywayMs = 300;
// The built main screen waits at most this long for the start-up scene's
// pictures before it gets its calls.
constexpr int picturesWaitMs = 300;

}

// Creates objects in slices of a few ms whenever the event loop has nothing
// else to do, so the start-up scene keeps being drawn meanwhile. Used when the
// engine has no controller of its own.
class SceneBuilder::SliceController : public QQmlIncubationController
{
public:
    SliceController()
    {
        m_timer.setInterval(0);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { incubateFor(sliceMs); });
    }

protected:
    void incubatingObjectCountChanged(int count) override
    {
        if (count > 0)
            m_timer.start();
        else
            m_timer.stop();
    }

private:
    static constexpr int sliceMs = 8;
    QTimer m_timer;
};

class SceneBuilder::Incubator : public QQmlIncubator
{
public:
    explicit Incubator(SceneBuilder *builder)
        : QQmlIncubator(Asynchronous), m_builder(builder)
    {
    }

protected:
    void statusChanged(Status status) override
    {
        if (status == Ready || status == Error)
            m_builder->incubationDone();
    }

private:
    SceneBuilder *m_builder;
};

SceneBuilder::SceneBuilder(QQuickWidget *view)
    : QObject(view), m_view(view)
{
}

SceneBuilder::~SceneBuilder()
{
    // An unfinished build is dropped with the incubator.
    if (m_incubator)
        m_incubator->clear();
    if (m_sliceController && m_view->engine()->incubationController() == m_sliceController.get())
        m_view->engine()->setIncubationController(nullptr);
}

void SceneBuilder::load(const QUrl &startupScene, const QUrl &mainScene, const QVariantMap &properties)
{
    m_sinceLoad.start();
    m_mainUrl = mainScene;
    m_properties = properties;

    // Created here rather than by setSource, so that it gets the language
    // (and with it its font) before its texts are first laid out.
    auto *component = new QQmlComponent(m_view->engine(), startupScene,
                                        QQmlComponent::PreferSynchronous, m_view);
    QObject *root = component->createWithInitialProperties(properties, m_view->rootContext());
    if (!root) {
        qWarning().noquote() << "The start-up scene cannot be shown:" << component->errorString();
        m_view->setSource(mainScene);
        return;
    }
    m_view->setContent(startupScene, component, root);
    m_startupRoot = m_view->rootObject();
    connect(m_view->quickWindow(), &QQuickWindow::afterRendering, this, &SceneBuilder::firstFrameShown,
            Qt::SingleShotConnection);
    // The main screen's types load on the engine's loader thread meanwhile,
    // while this one shows the window.
    m_component = new QQmlComponent(m_view->engine(), this);
    connect(m_component, &QQmlComponent::statusChanged, this, &SceneBuilder::createScene);
    m_component->loadUrl(mainScene, QQmlComponent::Asynchronous);
}

bool SceneBuilder::isActive() const
{
    return m_startupRoot && m_view->rootObject() == m_startupRoot;
}

QQuickItem *SceneBuilder::scene() const
{
    return isActive() ? m_scene.data() : nullptr;
}

void SceneBuilder::firstFrameShown()
{
    qCDebug(lcStartup) << "loading picture shown after" << m_sinceLoad.elapsed() << "ms";
    // Once this frame has reached the window.
    QTimer::singleShot(0, this, &SceneBuilder::startBuilding);
}

void SceneBuilder::startBuilding()
{
    if (m_started || !isActive())
        return;
    m_started = true;
    m_startupRoot->setProperty(scenecontract::buildingProperty, true);
    createScene();
}

// Runs once the start-up picture has been drawn and the main screen's types
// have loaded, whichever comes last.
void SceneBuilder::createScene()
{
    if (!m_started || m_incubator || !m_component || m_component->isLoading())
        return;
    if (!m_component->isReady()) {
        qWarning().noquote() << "The main screen cannot be built:" << m_component->errorString();
        m_pending.clear();
        return;
    }
    if (!m_view->engine()->incubationController()) {
        m_sliceController = std::make_unique<SliceController>();
        m_view->engine()->setIncubationController(m_sliceController.get());
    }
    m_incubator = std::make_unique<Incubator>(this);
    m_incubator->setInitialProperties(m_properties);
    m_component->create(*m_incubator, m_view->rootContext());
}

void SceneBuilder::incubationDone()
{
    if (m_incubator->isError()) {
        for (const QQmlError &error : m_incubator->errors())
            qWarning().noquote() << "The main screen cannot be built:" << error.toString();
        m_pending.clear();
        return;
    }
    auto *item = qobject_cast<QQuickItem *>(m_incubator->object());
    if (!item || !isActive()) {
        delete m_incubator->object();
        m_pending.clear();
        return;
    }
    item->setParent(m_startupRoot);
    item->setParentItem(m_startupRoot);
    m_startupRoot->setProperty(scenecontract::mainSceneProperty, QVariant::fromValue(item));
    m_scene = item;
    qCDebug(lcStartup) << "main screen built after" << m_sinceLoad.elapsed() << "ms";
    watchWorkingScreen();
    deliverWhenPicturesReady();
}

void SceneBuilder::deliverWhenPicturesReady()
{
    const QMetaObject *startup = m_startupRoot->metaObject();
    const int ready = startup->indexOfProperty(scenecontract::picturesReadyProperty);
    if (ready < 0 || m_startupRoot->property(scenecontract::picturesReadyProperty).toBool()) {
        deliverPending();
        return;
    }
    const QMetaMethod deliver = metaObject()->method(metaObject()->indexOfMethod("deliverPending()"));
    connect(m_startupRoot, startup->property(ready).notifySignal(), this, deliver, Qt::SingleShotConnection);
    QTimer::singleShot(picturesWaitMs, this, &SceneBuilder::deliverPending);
}

void SceneBuilder::deliverPending()
{
    if (m_delivering || !scene())
        return;
    m_delivering = true;
    qCDebug(lcStartup) << "main screen ready for its calls after" << m_sinceLoad.elapsed() << "ms";
    const QList<PendingCall> pending = std::exchange(m_pending, {});
    for (const PendingCall &call : pending)
        scenecalls::queued(m_scene, call.function, call.args);
}

void SceneBuilder::finishNow()
{
    // Types still loading on the loader thread are loaded here, at once.
    if (m_component && m_component->isLoading())
        m_component->loadUrl(m_mainUrl, QQmlComponent::PreferSynchronous);
    startBuilding();
    if (m_incubator && m_incubator->isLoading())
        m_incubator->forceCompletion();
}

// The panels appear together when the start-up guard ends: that is when the
// working screen shows. The memory the build used and gave up goes back to
// the system then.
void SceneBuilder::watchWorkingScreen()
{
    auto *panels = m_scene->findChild<QQuickItem *>(QLatin1String(scenecontract::panelsObject));
    if (!panels)
        return;
    connect(panels, &QQuickItem::visibleChanged, this, [this, panels] {
        if (!panels->isVisible())
            return;
        qCDebug(lcStartup) << "working screen shown after" << m_sinceLoad.elapsed() << "ms";
#ifdef __GLIBC__
        malloc_trim(0);
#endif
    }, Qt::QueuedConnection);
}

void SceneBuilder::callQueued(const scenecontract::Function &function, const QVariantList &args)
{
    if (QQuickItem *built = scene(); built && m_delivering) {
        scenecalls::queued(built, function, args);
        return;
    }
    m_pending.append({function, args});
    if (!m_started)
        QTimer::singleShot(m_view->isVisible() ? buildAnywayMs : 0, this, &SceneBuilder::startBuilding);
}

void SceneBuilder::callDirect(const scenecontract::Function &function, const QVariantList &args)
{
    if (!scene())
        finishNow();
    scenecalls::direct(scene(), function, args);
}
