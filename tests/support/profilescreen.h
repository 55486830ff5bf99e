#pragma once

#include "programcopy.h"

#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QSettings>
#include <QtTest>

// What the end-to-end tests of the profiles share: where the controls sit in
// the program's window (1024 x 640), clicks and the toolkit's file dialogs
// through xdotool, the window as the user sees it, and reading the commands
// on the wire from marlo-sim's traffic file.
namespace profilescreen {

// The bottom bar, the factory-reset question and the top drop-down.
inline constexpr QPoint configButton{808, 620};
inline constexpr QPoint resetButton{888, 620};
inline constexpr QPoint saveButton{968, 620};
inline constexpr QPoint resetOk{669, 350};
inline constexpr QPoint profileDropDown{832, 24};
// Rows of the drop-down's list, 24 high below its head.
inline QPoint dropDownRow(int row) { return {832, 48 + 24 * row}; }
// The profile page opens centred at (304, 176): list rows 27 high from
// (320, 232); New and Import below the list; a context menu's rows 24 high
// below the pointer; the notice below the buttons, the page grown for it.
inline QPoint profileRow(int row) { return {420, 245 + 27 * row}; }
inline QPoint menuRow(QPoint rightClickedAt, int row) { return rightClickedAt + QPoint(20, 3 + 12 + 24 * row); }
inline constexpr QPoint newButton{352, 436};
inline constexpr QPoint importButton{424, 436};
inline constexpr QPoint pageClose{698, 197};
inline constexpr QRect profileNoticeArea{320, 452, 384, 30};
// The notice of a transfer the mouse did not take, left of the bottom bar.
inline constexpr QRect transferNoticeArea{340, 606, 430, 28};
// The colours the scene paints with.
inline const QColor orange{"#cf3e00"};
inline const QColor blue{"#09347f"};

inline void click(const QString &window, QPoint at, int button = 1)
{
    ProgramCopy::click(window, at, button);
    QTest::qWait(400);
}

// Waits for the file dialog titled `caption`; false when none comes.
inline bool waitDialog(const QString &caption, int timeoutMs = 8000)
{
    QElapsedTimer clock;
    clock.start();
    while (ProgramCopy::xdotool({"search", "--onlyvisible", "--name", "^" + caption + "$"}).isEmpty()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QThread::msleep(100);
    }
    QTest::qWait(300);
    return true;
}

// Types a path into the file dialog titled `caption` and accepts it; an
// empty path cancels the dialog. `replace` answers the toolkit's question
// whether to replace an existing file with yes.
inline bool answerDialog(const QString &caption, const QString &path, bool replace = false)
{
    if (!waitDialog(caption))
        return false;
    if (path.isEmpty()) {
        ProgramCopy::xdotool({"key", "Escape"});
    } else {
        ProgramCopy::xdotool({"type", "--delay", "5", path});
        ProgramCopy::xdotool({"key", "Return"});
        if (replace) {
            QTest::qWait(600);
            ProgramCopy::xdotool({"key", "alt+y"});
        }
    }
    QTest::qWait(800);
    return true;
}

// The window as it shows on the display.
inline QImage grab(const QString &window)
{
    QProcess import;
    import.start("import", {"-window", window, "png:-"});
    import.waitForFinished(10000);
    return QImage::fromData(import.readAllStandardOutput(), "PNG");
}

// Within the rounding of the scene's renderer.
inline bool near(const QColor &seen, const QColor &expected)
{
    return qAbs(seen.red() - expected.red()) <= 3 && qAbs(seen.green() - expected.green()) <= 3
        && qAbs(seen.blue() - expected.blue()) <= 3;
}

// Pixels of `colour` in `area` of the window: text in that colour shows there.
inline int pixelsOf(const QImage &shot, const QRect &area, const QColor &colour)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            count += near(shot.pixelColor(x, y), colour);
    }
    return count;
}

// Feature reports on the wire from `from` (an offset into the traffic), as
// their hexadecimal bytes after the report id.
inline QStringList commandsFrom(const QString &traffic, int from)
{
    QStringList out;
    static const QString op = QStringLiteral(" cmd set_feature 00 ");
    for (const QString &line : traffic.mid(from).split('\n')) {
        const int at = line.indexOf(op);
        if (at >= 0)
            out << line.mid(at + op.size());
    }
    return out;
}

// The first command at or after `from` that starts with `prefix`; -1 if none.
inline int find(const QStringList &commands, const QString &prefix, int from = 0)
{
    for (int i = from; i < commands.size(); ++i) {
        if (commands.at(i).startsWith(prefix))
            return i;
    }
    return -1;
}

// The 8-byte DPI block written after the first DPI command from `from`.
inline QByteArray dpiBlockFrom(const QString &traffic, int from)
{
    const int at = traffic.indexOf(" cmd set_feature 00 11 ", from);
    const int write = traffic.indexOf(" cmd write 00 ", at);
    if (at < 0 || write < 0)
        return QByteArray();
    const int end = traffic.indexOf('\n', write);
    return QByteArray::fromHex(traffic.mid(write + 14, end - write - 14).remove(' ').toLatin1()).left(8);
}

// The 128-byte block written in output reports after offset `from` (the
// profile blocks of the "560" family).
inline QByteArray blockFrom(const QString &traffic, int from)
{
    QByteArray bytes;
    for (const QString &line : traffic.mid(from).split('\n')) {
        const int op = line.indexOf(" cmd write 00 ");
        if (op < 0)
            continue;
        bytes += QByteArray::fromHex(line.mid(op + 14).remove(' ').toLatin1());
        if (bytes.size() >= 128)
            break;
    }
    return bytes.left(128);
}

// DPI codes of the shipped sensor: DPI / 100 - 1.
inline QByteArray codesOf(const QList<int> &dpi)
{
    QByteArray codes;
    for (int value : dpi)
        codes += char(value / 100 - 1);
    return codes;
}

// A stored list or value, its items joined by ", ".
inline QString value(const QString &file, const QString &key)
{
    QSettings settings(file, QSettings::IniFormat);
    return settings.value(key).toStringList().join(", ");
}

// A file's bytes; nothing for what is no regular file (a FIFO would block).
inline QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return QFileInfo(path).isFile() && file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}
