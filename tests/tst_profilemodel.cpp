/*
 * Drives the real program window through seeded random sequences of profile actions against a
 * simulated mouse and checks each step against an in-memory model. The test function copies the
 * program's data files into a scratch folder, starts a testbed and the window, and builds the
 * Model from the default and first slot files. Each loop pass calls step, which acts on the QML
 * scene by object name and updates the Model the same way. It then calls check, which compares the
 * name list, the slot files, the slot in use, the drop-down row and the simulated firmware with
 * the Model. The first mismatch or FAILED step ends the test and prints the seed and the numbered
 * steps.
 */
#include "shell/widget.h"
#include "shell/ui_controler.h"
#include "support/datafolder.h"
#include "testbed.h"
#include "view/myqquickview.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QQuickItem>
#include <QRandomGenerator>
#include <QSettings>
#include <QtTest>

#include <optional>

#include <sys/mount.h>
#include <unistd.h>

// Seeded random sequences of what a user does with profiles, run on the real
// program's window and pages against the simulated mouse, each step checked
// against a small model of what every profile holds: the name list, every
// slot's values, the slot in use, and what the mouse last accepted. A failing
// seed prints the steps that lead to it; MARLO_MODEL_SEED and
// MARLO_MODEL_STEPS run one sequence of any length.

namespace {

// The values of a profile the steps change and the checks compare.
struct Values
{
    int rate = 0;     // report-rate list entry, 0 ... 3
    int dpiCount = 0; // active DPI stages
    int effect = 0;   // lighting effect list entry
    // All three fields must match, so a slot file that differs only in its effect still fails
    // check.
    bool operator==(const Values &o) const { return rate == o.rate && dpiCount == o.dpiCount && effect == o.effect; }
};

QString describe(const Values &v)
{
    // Used only in failure messages, for example "rate 2, 3 stages, effect 1".
    return QStringLiteral("rate %1, %2 stages, effect %3").arg(v.rate).arg(v.dpiCount).arg(v.effect);
}

// One row of the profile name list: the shown name and the slot whose file p<slot+1>.bin holds its
// values.
struct Entry
{
    QString name;
    int slot;
};

// What the program must hold after each step.
struct Model
{
    // Kept in the order the program lists names; row 0 is the Standard entry on slot 0, which
    // delete never removes in the model.
    QList<Entry> entries;
    // A slot number, not a row; indexOfSlot converts it.
    int inUse = 0;
    // Slot to values; value() on a slot with no entry yields an all-zero Values.
    QMap<int, Values> files;
    Values defaults;
    // What the mouse last accepted, where known: nothing is sent at the start,
    // and a transfer cut off leaves it unknown until the profile is sent again.
    std::optional<int> mouseRate;
    std::optional<int> mouseDpiCount;

    // Only rate and DPI stages are compared with the firmware; the effect is never tracked on the
    // mouse side.
    void mouseTakesProfile()
    {
        mouseRate = files.value(inUse).rate;
        mouseDpiCount = files.value(inUse).dpiCount;
    }

    // Linear search; -1 when no entry uses the slot.
    int indexOfSlot(int slot) const
    {
        for (int i = 0; i < entries.size(); ++i) {
            if (entries.at(i).slot == slot)
                return i;
        }
        return -1;
    }
    bool nameTaken(const QString &name) const
    {
        for (const Entry &e : entries) {
            if (e.name == name)
                return true;
        }
        return false;
    }
    // The slot the program is expected to give a new or imported profile: the lowest of 0 to 5
    // with no entry that is not the slot in use, or -1 once six entries exist. Example: entries on
    // slots 0 and 1 with slot 0 in use gives 2.
    int freeSlot() const
    {
        if (entries.size() >= 6)
            return -1;
        for (int slot = 0; slot < 6; ++slot) {
            if (indexOfSlot(slot) < 0 && slot != inUse)
                return slot;
        }
        return -1;
    }
    // Empty base gives profile_0, profile_1, and so on; a free base is kept; a taken base gets a
    // suffix from 1. Example: with import1 listed, import1 becomes import1_1.
    QString uniqueName(const QString &base) const
    {
        if (!base.isEmpty() && !nameTaken(base))
            return base;
        const QString stem = base.isEmpty() ? QStringLiteral("profile") : base;
        for (int i = base.isEmpty() ? 0 : 1;; ++i) {
            if (!nameTaken(stem + '_' + QString::number(i)))
                return stem + '_' + QString::number(i);
        }
    }
};

// Missing keys read as 0; lightValue is read as a list and only its first entry is kept.
Values readValues(QSettings &file)
{
    Values v;
    v.rate = file.value("mouse/reportRate").toInt();
    v.dpiCount = file.value("mouse/currentDpiCount").toInt();
    v.effect = file.value("mouse/lightValue").toStringList().value(0).toInt();
    return v;
}

// The defaults file with three values changed, as an exported profile.
QByteArray profileWith(const QString &defaultsPath, const Values &v)
{
    // The open result is not checked; an unreadable defaults file yields empty text and so an
    // empty profile.
    QFile defaults(defaultsPath);
    defaults.open(QIODevice::ReadOnly);
    QString text = QString::fromUtf8(defaults.readAll());
    // The leading newline in each pattern anchors it at the start of a line, and only digit values
    // are replaced.
    text.replace(QRegularExpression("\\nreportRate=\\d+"), QStringLiteral("\nreportRate=%1").arg(v.rate));
    text.replace(QRegularExpression("\\ncurrentDpiCount=\\d+"), QStringLiteral("\ncurrentDpiCount=%1").arg(v.dpiCount));
    text.replace(QRegularExpression("\\nlightValue=\\d+"), QStringLiteral("\nlightValue=%1").arg(v.effect));
    return text.toUtf8();
}

// A missing or unreadable file gives an empty array, so the export check cannot tell it from an
// empty file.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}

// One data-driven test; the helpers reach the QML scene through the window's controller.
class tst_ProfileModel : public QObject
{
    Q_OBJECT
private slots:
    void randomSequencesKeepEveryProfile_data();
    void randomSequencesKeepEveryProfile();

private:
    // Looks up by object name under the view's root; nullptr while the scene is not loaded, which
    // waitReady relies on.
    QObject *find(const char *name) const
    {
        QQuickItem *root = m_window->controller()->view()->rootObject();
        return root ? root->findChild<QObject *>(name) : nullptr;
    }
    // A missing item ends the whole process, not only the current test.
    QObject *item(const char *name) const
    {
        QObject *found = find(name);
        if (!found)
            qFatal("no scene item %s", name);
        return found;
    }
    // Calls a scene function with up to three arguments, each wrapped as a QVariant; further
    // arguments are dropped, and a failed call ends the process.
    QVariant call(QObject *target, const char *function, const QVariantList &args = {});
    // QVERIFY returns only from click, so the main loop finds the failure through
    // currentTestFailed after the step.
    void click(const char *button) { QVERIFY(QMetaObject::invokeMethod(item(button), "clicked")); }
    // The profile menu commands act on this row, so it is set before each of them.
    void setRow(int row) { item("profileList")->setProperty("currentIndex", row); }
    // Picks entry `index` of a drop-down as the user does: the list shows it,
    // then reports it.
    void pick(const char *list, int index)
    {
        // The property is set first so the list shows the entry before it reports the change.
        item(list)->setProperty("currentSelect", index);
        QVERIFY(QMetaObject::invokeMethod(item(list), "valueChange", Q_ARG(int, index)));
    }
    void answerNextDialog(const QString &path);
    bool waitReady(int timeoutMs = 10000);
    // The scene is the parent of the profile page; waits at most five seconds.
    bool waitDisconnected()
    {
        QObject *scene = item("profileMain")->parent();
        return QTest::qWaitFor([scene] { return !scene->property("deviceConnected").toBool(); }, 5000);
    }
    // Returns an empty string when the program matches the Model, otherwise the first difference
    // found.
    QString check(const Model &model) const;
    QString step(Model &model, QRandomGenerator &random);

    // Both point at objects local to the test function and are cleared by a scope guard when it
    // returns.
    marlosim::Testbed *m_bed = nullptr;
    Widget *m_window = nullptr;
    // Folder for imported and exported profile files.
    QString m_exchange;
    // Empty unless a full disk was mounted; exports only target it when set.
    QString m_fullDisk;
};

QVariant tst_ProfileModel::call(QObject *target, const char *function, const QVariantList &args)
{
    QVariant result;
    QGenericArgument a[3];
    // Unfilled entries of a stay default-constructed.
    for (int i = 0; i < args.size() && i < 3; ++i)
        a[i] = Q_ARG(QVariant, args.at(i));
    if (!QMetaObject::invokeMethod(target, function, Q_RETURN_ARG(QVariant, result), a[0], a[1], a[2]))
        qFatal("could not call %s", function);
    return result;
}

// Must be called before the call that opens the dialog, because that call blocks inside the
// dialog; an empty path cancels it.
void tst_ProfileModel::answerNextDialog(const QString &path)
{
    // The dialog runs its own event loop; it is answered from inside it.
    auto *poll = new QTimer(this);
    // Runs every 10 ms until a file dialog is the active modal widget, then deletes its timer, so
    // it answers exactly one dialog.
    connect(poll, &QTimer::timeout, this, [poll, path] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        poll->deleteLater();
        if (path.isEmpty()) {
            dialog->reject();
            return;
        }
        // Typed into the name field, as a user does: the dialog's folder
        // view loads in the background and may still change its selection.
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        if (!name)
            qFatal("the file dialog has no name field");
        name->setText(path);
        // Accepted as it stands: the question whether to replace an
        // existing file is the toolkit's, not the program's.
        static_cast<QDialog *>(dialog)->done(QDialog::Accepted);
    });
    poll->start(10);
}

// Ready means the page and its guard timer exist, the scene reports power on and connected, the
// guard timer is stopped, no resend is pending and the view is enabled. Polls every 5 ms while
// processing events and returns false after timeoutMs.
bool tst_ProfileModel::waitReady(int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QObject *page = find("profileMain");
        if (!page || !find("tmrProtectUI")) {
            QThread::msleep(5);
            continue;
        }
        QObject *scene = page->parent();
        const bool connected = scene->property("isPownOn").toBool() && scene->property("deviceConnected").toBool();
        const bool guarded = item("tmrProtectUI")->property("running").toBool();
        if (connected && !guarded && !scene->property("resendPending").toBool() && m_window->controller()->view()->isEnabled())
            return true;
        QThread::msleep(5);
    }
    return false;
}

// Checks in a fixed order: names, slot files, slot in use, drop-down row, then the mouse.
QString tst_ProfileModel::check(const Model &model) const
{
    myQQuickView *view = m_window->controller()->view();
    QStringList names;
    // The filler token padding the list is skipped.
    for (const QVariant &n : view->getNameList(2)) {
        if (n.toString() != QLatin1String("listpadtoken"))
            names << n.toString();
    }
    QStringList expected;
    // The program's list entries carry the slot number after the name, for example Standard0.
    for (const Entry &e : model.entries)
        expected << e.name + QString::number(e.slot);
    if (names != expected)
        return QStringLiteral("name list %1, model %2").arg(names.join('|'), expected.join('|'));
    for (const Entry &e : model.entries) {
        // Slot n is stored in p<n+1>.bin, so slot 0 is p1.bin.
        QSettings file(QStringLiteral("./modules/setting/p%1.bin").arg(e.slot + 1), QSettings::IniFormat);
        const Values held = readValues(file);
        if (!(held == model.files.value(e.slot)))
            return QStringLiteral("slot %1 (%2) holds %3, model %4")
                .arg(e.slot).arg(e.name, describe(held), describe(model.files.value(e.slot)));
    }
    const int stored = view->getGlobalData("mouse/profileNo").toInt();
    const int shown = item("profileMain")->property("profileNo").toInt();
    // Both the stored global setting and the page's own property must match.
    if (stored != model.inUse || shown != model.inUse)
        return QStringLiteral("slot in use: stored %1, page %2, model %3").arg(stored).arg(shown).arg(model.inUse);
    const int row = model.indexOfSlot(model.inUse);
    // The drop-down must show the row of the profile in use.
    if (item("profileBtn")->property("currentSelect").toInt() != row)
        return QStringLiteral("the drop-down shows row %1, the profile in use is row %2")
            .arg(item("profileBtn")->property("currentSelect").toInt()).arg(row);
    const marlosim::FirmwareState mouse = m_bed->state();
    // The rate entry maps to the firmware code: entry 0 is 8, 1 is 4, 2 is 2, 3 is 1. When the
    // Model does not know the value it compares the mouse with itself, which always passes.
    const int rate = model.mouseRate ? QList<int>{8, 4, 2, 1}.value(*model.mouseRate) : mouse.reportRate;
    const int stages = model.mouseDpiCount.value_or(mouse.dpiStageCount);
    if (mouse.reportRate != rate || mouse.dpiStageCount != stages)
        return QStringLiteral("the mouse has rate code %1 and %2 stages, the model rate code %3 and %4 stages")
            .arg(mouse.reportRate).arg(mouse.dpiStageCount).arg(rate).arg(stages);
    return QString();
}

// One random user action; returns what it did, for the printed sequence.
QString tst_ProfileModel::step(Model &model, QRandomGenerator &random)
{
    QObject *page = item("profileMain");
    // At least one, since row 0 is never removed, so bounded(rows) is valid.
    const int rows = int(model.entries.size());
    const int row = random.bounded(rows);
    // Twelve cases: switching (3, 4) and DPI or effect saves (9, 10) have double weight, and 11
    // falls to the unplug case.
    switch (random.bounded(12)) {
    case 0: {
        call(page, "newProfile");
        // With six entries the Model expects the command to change nothing.
        const int slot = model.freeSlot();
        if (slot >= 0) {
            model.entries.append({model.uniqueName(QString()), slot});
            model.files[slot] = model.defaults;
        }
        return QStringLiteral("new");
    }
    case 1: {
        setRow(row);
        // Menu command 0 deletes; the Model keeps row 0 and the profile in use.
        call(page, "profileMenuCmd", {0});
        if (row > 0 && model.entries.at(row).slot != model.inUse)
            model.entries.removeAt(row);
        return QStringLiteral("delete row %1").arg(row);
    }
    case 2: {
        // Five possible names, so collisions with earlier renames are frequent.
        const QString name = QStringLiteral("P%1").arg(random.bounded(5));
        if (call(page, "isNameValid", {name}).toBool())
            call(page, "modifyProfileData", {name, row});
        // The Model expects the program to accept exactly the names no row has; renaming a row to
        // its own name leaves it unchanged.
        if (!model.nameTaken(name))
            model.entries[row].name = name;
        return QStringLiteral("rename row %1 to %2").arg(row).arg(name);
    }
    case 3:
    case 4: {
        call(page, "useEntry", {row});
        // Choosing the profile already in use is expected to send nothing.
        if (model.inUse != model.entries.at(row).slot) {
            model.inUse = model.entries.at(row).slot;
            model.mouseTakesProfile();
        }
        return QStringLiteral("switch to row %1").arg(row);
    }
    case 5: {
        const int kind = random.bounded(3); // 0 a profile, 1 junk, 2 cancelled
        // Three file names, so later imports overwrite earlier ones; a cancelled import writes
        // nothing.
        const QString source = m_exchange + QStringLiteral("/import%1.pf").arg(random.bounded(3));
        // Rate 0 to 3, 1 to 8 DPI stages, effect 0 to 3.
        Values values{random.bounded(4), 1 + random.bounded(8), random.bounded(4)};
        if (kind == 0) {
            QFile file(source);
            file.open(QIODevice::WriteOnly);
            file.write(profileWith(QStringLiteral("./modules/setting/pD.bin"), values));
        } else if (kind == 1) {
            QFile file(source);
            file.open(QIODevice::WriteOnly);
            // Bytes that are not a settings file.
            file.write(QByteArray("\x7f" "ELF\x02\x01\x01\0\0\0binary", 16));
        }
        const int slot = model.freeSlot();
        // With no free slot the program is expected not to open a dialog, so none is answered.
        if (slot >= 0)
            answerNextDialog(kind == 2 ? QString() : source);
        // The expected warning for junk; if it is not emitted QTest fails the test.
        if (kind == 1 && slot >= 0)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Not imported:"));
        call(page, "profileMenuCmd", {2});
        if (kind == 0 && slot >= 0) {
            // The imported profile is named after the file, made unique, for example import1 or
            // import1_1.
            model.entries.append({model.uniqueName(QFileInfo(source).completeBaseName()), slot});
            model.files[slot] = values;
        }
        return QStringLiteral("import %1 (%2)").arg(QFileInfo(source).fileName(),
                                                    QStringList{"profile", "junk", "cancelled"}.at(kind));
    }
    case 6: {
        // Half of the exports go to the full disk when one is mounted.
        const bool full = !m_fullDisk.isEmpty() && random.bounded(2) == 0;
        const QString target = (full ? m_fullDisk : m_exchange) + QStringLiteral("/backup.pf");
        // Read before the export so a failed write can be shown to leave the old backup intact.
        const QByteArray before = readFile(target);
        setRow(row);
        answerNextDialog(target);
        if (full)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Could not write .*No space left"));
        call(page, "profileMenuCmd", {1});
        const QString what = QStringLiteral("export row %1%2").arg(row).arg(full ? " to a full disk" : "");
        const QByteArray after = readFile(target);
        const QByteArray slotFile =
            readFile(QStringLiteral("./modules/setting/p%1.bin").arg(model.entries.at(row).slot + 1));
        // On the full disk the file must be unchanged; elsewhere it must equal the row's slot file
        // byte for byte.
        if (full ? after != before : after != slotFile)
            return what + QStringLiteral(" - FAILED: the exported file holds %1 bytes").arg(after.size());
        // The failure must also reach the user as a notice.
        if (full && !page->property("notice").toString().contains(QStringLiteral("No space left")))
            return what + QStringLiteral(" - FAILED: notice \"%1\"").arg(page->property("notice").toString());
        return what;
    }
    case 7: {
        // As the user does: Reset asks first, OK answers.
        QObject *question = call(item("profileMain")->parent(), "resetDialog").value<QObject *>();
        if (!question || !QMetaObject::invokeMethod(question, "open"))
            return QStringLiteral("factory reset - FAILED: no reset question to answer");
        click("resetOk");
        // Reset affects only the slot in use and sends it to the mouse.
        model.files[model.inUse] = model.defaults;
        model.mouseTakesProfile();
        return QStringLiteral("factory reset");
    }
    case 8: {
        const int rate = random.bounded(4);
        pick("reportRateLV", rate);
        // The Model expects the rate to reach the slot file and the mouse at once, without a save
        // click.
        model.files[model.inUse].rate = rate;
        model.mouseRate = rate;
        return QStringLiteral("report rate %1").arg(rate);
    }
    case 9:
    case 10: {
        const bool dpi = random.bounded(2) == 0;
        const int choice = random.bounded(4);
        if (dpi) {
            pick("dpiSegment", choice);
            // Choices 0 to 3 mean 1 to 4 stages.
            model.files[model.inUse].dpiCount = choice + 1;
            model.mouseDpiCount = choice + 1;
        } else {
            pick("lightModel", choice);
            // The effect is stored but not tracked on the mouse.
            model.files[model.inUse].effect = choice;
        }
        // Cut off in the middle now and then: the mouse goes away mid-save.
        const bool cut = random.bounded(3) == 0;
        // The testbed is armed to drop the mouse at the nth Write or SetFeature of the save, nth
        // being 1 to 3.
        const auto op = random.bounded(2) == 0 ? marlosim::Operation::Write : marlosim::Operation::SetFeature;
        const int nth = 1 + random.bounded(3);
        if (cut)
            m_bed->unplugAt(op, nth);
        click("saveButton");
        QString what = QStringLiteral("%1 %2, save").arg(dpi ? "DPI stages" : "effect").arg(choice + (dpi ? 1 : 0));
        // If the save ended before the nth operation the mouse is still attached and the trap is
        // disarmed with nth 0.
        if (cut && !m_bed->attached()) {
            what += QStringLiteral(" (unplugged at %1 %2, plugged again)").arg(marlosim::operationName(op)).arg(nth);
            // The transfer was cut off, so what the mouse holds is unknown until it is sent again.
            model.mouseRate.reset();
            model.mouseDpiCount.reset();
            if (!waitDisconnected())
                return what + QStringLiteral(" - FAILED: the window did not see the mouse go");
            // The slot files must already hold the saved values while the mouse is away.
            if (!check(model).isEmpty())
                return what + QStringLiteral(" - FAILED while unplugged: ") + check(model);
            m_bed->plug();
            if (!waitReady())
                return what + QStringLiteral(" - FAILED: not ready again after the plug");
            // The profile in use went out again whole.
            model.mouseTakesProfile();
        } else if (cut) {
            m_bed->unplugAt(op, 0);
        }
        return what;
    }
    default: {
        // Unplugged while idle and plugged again.
        m_bed->unplug();
        // The Model is unchanged; after the plug the mouse must still match what it last accepted.
        if (!waitDisconnected())
            return QStringLiteral("unplug - FAILED: the window did not see the mouse go");
        m_bed->plug();
        if (!waitReady())
            return QStringLiteral("unplug, plug - FAILED: not ready again");
        return QStringLiteral("unplug, plug");
    }
    }
}

void tst_ProfileModel::randomSequencesKeepEveryProfile_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("steps");
    const QByteArray seed = qgetenv("MARLO_MODEL_SEED");
    const int steps = qEnvironmentVariableIntValue("MARLO_MODEL_STEPS");
    if (!seed.isEmpty()) {
        // An unparsable seed gives 0; steps defaults to 80.
        QTest::newRow(seed.constData()) << seed.toUInt() << (steps > 0 ? steps : 80);
        return;
    }
    // Without the variable, four fixed seeds of 80 steps each.
    for (quint32 s : {1u, 2u, 3u, 4u})
        QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(s))) << s << 80;
}

void tst_ProfileModel::randomSequencesKeepEveryProfile()
{
    QFETCH(quint32, seed);
    QFETCH(int, steps);

    DataFolder folder;
    // The program's setting, i18n and img files are copied into the scratch folder before the
    // window starts.
    for (const QString &sub : {QStringLiteral("setting"), QStringLiteral("i18n"), QStringLiteral("img")}) {
        const QString from = QStringLiteral(MARLO_SOURCE_DIR "/modules/") + sub;
        for (const QString &name : QDir(from).entryList(QDir::Files))
            folder.write("modules/" + sub + '/' + name, readFile(from + '/' + name));
    }
    m_exchange = folder.path() + QStringLiteral("/exchange");
    QDir().mkpath(m_exchange);
    // Exports now and then go to a disk without a free byte, over a backup
    // that must survive.
    m_fullDisk.clear();
    const QByteArray full = QFile::encodeName(folder.path() + QStringLiteral("/full"));
    QDir().mkpath(QString::fromLocal8Bit(full));
    bool mounted = false;
    // Only as root: a 64 KiB tmpfs gets an old backup, then unbuffered 4096-byte writes fill it
    // until one comes up short, and a last byte takes any remainder.
    if (::geteuid() == 0 && ::mount("tmpfs", full.constData(), "tmpfs", 0, "size=64k") == 0) {
        mounted = true;
        m_fullDisk = QString::fromLocal8Bit(full);
        folder.write("full/backup.pf", "[mouse]\nreportRate=2\n");
        QFile filler(m_fullDisk + QStringLiteral("/filler"));
        filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
        while (filler.write(QByteArray(4096, 'f')) == 4096) {
        }
        filler.write("f");
    }
    // Detaches the mount on every return, including QFAIL.
    const auto unmount = qScopeGuard([&] {
        if (mounted)
            ::umount2(full.constData(), MNT_DETACH);
    });

    // The system mouse settings of each profile stay in this process.
    qputenv("GSETTINGS_BACKEND", "memory");
    marlosim::MouseConfig mouse;
    mouse.family = 553;
    mouse.isGun = true;
    marlosim::Testbed bed({mouse});
    // The testbed simulates one mouse built from this configuration.
    QVERIFY2(bed.ok(), bed.error().c_str());
    m_bed = &bed;

    Widget window;
    m_window = &window;
    // Clears the member pointers before window and bed are destroyed, on any return.
    const auto forget = qScopeGuard([this] {
        m_window = nullptr;
        m_bed = nullptr;
    });
    window.deviceLink().setPausePercent(0);
    // Checking the device every 20 ms lets plugs and unplugs be seen well within the wait
    // timeouts.
    window.deviceCheckTimer().setInterval(20);
    window.show();
    window.checkDevice();
    QVERIFY2(waitReady(), "the working screen did not come");

    Model model;
    // The program starts with the single Standard profile on slot 0, which is also the slot in
    // use.
    model.entries = {{QStringLiteral("Standard"), 0}};
    {
        // Scoped so both settings objects are released before the first step.
        QSettings defaults(QStringLiteral("./modules/setting/pD.bin"), QSettings::IniFormat);
        model.defaults = readValues(defaults);
        QSettings first(QStringLiteral("./modules/setting/p1.bin"), QSettings::IniFormat);
        model.files[0] = readValues(first);
    }
    QString problem = check(model);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));

    // The same seed always gives the same sequence of steps.
    QRandomGenerator random(seed);
    QStringList done;
    for (int n = 0; n < steps; ++n) {
        const QString what = step(model, random);
        done << QStringLiteral("%1. %2").arg(n + 1).arg(what);
        // Stops on a failed check inside a helper or a FAILED step, printing every step done so
        // far.
        if (QTest::currentTestFailed() || what.contains(QLatin1String("FAILED")))
            QFAIL(qPrintable(QStringLiteral("seed %1, after:\n%2").arg(seed).arg(done.join('\n'))));
        // Checked after every step, so the printed sequence ends at the step that broke the Model.
        problem = check(model);
        if (!problem.isEmpty())
            QFAIL(qPrintable(QStringLiteral("seed %1: %2\nafter:\n%3").arg(seed).arg(problem, done.join('\n'))));
    }
}

QTEST_MAIN(tst_ProfileModel)
#include "tst_profilemodel.moc"
