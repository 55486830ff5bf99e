#pragma once

#include "view/scenecontract.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QVariant>

#include <memory>

class QQmlComponent;
class QQuickItem;
class QQuickWidget;

// Builds the main screen behind the start-up picture. The view first shows
// a small start-up scene (the picture with "LOADING ......"), so the window
// has something to show the moment it maps; once that has been drawn, the
// main screen is created asynchronously, a slice at a time between frames,
// and stays invisible until its own initUI shows it. Calls into the scene that
// arrive meanwhile wait: queued ones run in order once it is built and the
// start-up scene has its largest pictures ready, direct ones finish the build
// at once.
class SceneBuilder : public QObject
{
    Q_OBJECT
public:
    explicit SceneBuilder(QQuickWidget *view);
    ~SceneBuilder() override;

    // Shows startupScene now and builds mainScene behind it; properties are
    // set on the main scene before its bindings first run.
    void load(const QUrl &startupScene, const QUrl &mainScene, const QVariantMap &properties);

    // True while the view shows the start-up scene this builder loaded (a
    // later setSource on the view ends that).
    bool isActive() const;
    // The main scene once built; null before (and when it could not be built).
    QQuickItem *scene() const;

    void callQueued(const scenecontract::Function &function, const QVariantList &args);
    void callDirect(const scenecontract::Function &function, const QVariantList &args);

private:
    class Incubator;
    class SliceController;
    struct PendingCall
    {
        scenecontract::Function function;
        QVariantList args;
    };

    void firstFrameShown();
    void startBuilding();
    void createScene();
    void incubationDone();
    void finishNow();
    void watchWorkingScreen();
    void deliverWhenPicturesReady();
    Q_SLOT void deliverPending();

    QQuickWidget *m_view;
    QPointer<QQuickItem> m_startupRoot;
    QUrl m_mainUrl;
    QVariantMap m_properties;
    QElapsedTimer m_sinceLoad;
    bool m_started = false;
    QQmlComponent *m_component = nullptr;
    std::unique_ptr<SliceController> m_sliceController;
    std::unique_ptr<Incubator> m_incubator;
    QPointer<QQuickItem> m_scene;
    // Built, and the queued calls go straight to it.
    bool m_delivering = false;
    QList<PendingCall> m_pending;
};
