#pragma once

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPoint>
#include <QProcess>
#include <QRandomGenerator>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

// A copy of the real program in a throw-away folder with the built data
// files beside it. Its single-instance id, and so its lock, is its own; its
// window title is unique, so the tests find its window on the display.
class ProgramCopy
{
public:
    ProgramCopy()
        : title(QStringLiteral("marlo-e2e-%1").arg(QRandomGenerator::global()->generate()))
    {
        copyTree(QStringLiteral(MARLO_RUNTIME_DIR "/modules"), dir.filePath("modules"));
        QFile::copy(QStringLiteral(MARLO_RUNTIME_DIR "/marlo"), binary());
        QFile::setPermissions(binary(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The window module the program loads from beside itself.
        QFile::copy(QStringLiteral(MARLO_RUNTIME_DIR "/marlo-window.so"), dir.filePath("marlo-window.so"));
        setConfig("common/name", title);
    }

    QString binary() const { return dir.filePath("marlo"); }
    QString path(const QString &relative) const { return dir.filePath(relative); }

    // Rewrites one key of the copy's apConfig.bin.
    void setConfig(const QString &key, const QString &value) const
    {
        QSettings config(dir.filePath("modules/setting/apConfig.bin"), QSettings::IniFormat);
        config.setValue(key, value);
    }

    // The window of this copy on the X display, or empty after timeoutMs.
    QString findWindow(int timeoutMs, bool onlyVisible = false) const
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < timeoutMs) {
            QStringList args{"search"};
            if (onlyVisible)
                args << "--onlyvisible";
            args << "--name" << "^" + title + "$";
            const QString ids = xdotool(args);
            if (!ids.isEmpty())
                return ids.split('\n').first();
            QThread::msleep(100);
        }
        return QString();
    }

    static QString xdotool(const QStringList &args)
    {
        QProcess p;
        p.start("xdotool", args);
        p.waitForFinished(5000);
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    }

    static void click(const QString &window, QPoint at, int button = 1)
    {
        xdotool({"mousemove", "--window", window, QString::number(at.x()), QString::number(at.y()), "click",
                 QString::number(button)});
    }

    static bool haveDisplay()
    {
        return !qEnvironmentVariableIsEmpty("DISPLAY")
            && !QStandardPaths::findExecutable("xdotool").isEmpty();
    }

    QTemporaryDir dir;
    const QString title;

private:
    static void copyTree(const QString &from, const QString &to)
    {
        QDir().mkpath(to);
        const QDir source(from);
        for (const QFileInfo &entry : source.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
            if (entry.isDir())
                copyTree(entry.filePath(), to + '/' + entry.fileName());
            else
                QFile::copy(entry.filePath(), to + '/' + entry.fileName());
        }
    }
};
