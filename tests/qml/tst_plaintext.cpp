// Every Text and TextEdit of the scene shows its text as plain text. Texts
// come from translation files, name lists, macro and profile names and
// imported files; read as rich text, an <img src='http://…'> in one of them
// makes the scene fetch a URL, and a file:/// one reads files outside the
// program's folder. The scene has no rich text of its own, so the rule is
// simply: every Text and TextEdit declares textFormat: Text.PlainText, and
// nothing sets another format.
//
// The check reads the scene's sources, so it also covers delegates and pages
// that a scene test never instantiates.

#include <QDirIterator>
#include <QRegularExpression>
#include <QtTest>

namespace {

// The source with comments and string literals blanked out (line breaks kept,
// so positions still give the right line numbers).
QString codeOnly(const QString &source)
{
    QString code = source;
    enum { Code, LineComment, BlockComment, String } state = Code;
    QChar quote;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code.at(i);
        const QChar next = i + 1 < code.size() ? code.at(i + 1) : QChar();
        switch (state) {
        case Code:
            if (c == u'/' && next == u'/') {
                state = LineComment;
                code[i] = u' ';
            } else if (c == u'/' && next == u'*') {
                state = BlockComment;
                code[i] = u' ';
            } else if (c == u'"' || c == u'\'' || c == u'`') {
                state = String;
                quote = c;
            }
            break;
        case LineComment:
            if (c == u'\n')
                state = Code;
            else
                code[i] = u' ';
            break;
        case BlockComment:
            if (c == u'*' && next == u'/') {
                code[i] = code[i + 1] = u' ';
                ++i;
                state = Code;
            } else if (c != u'\n') {
                code[i] = u' ';
            }
            break;
        case String:
            if (c == u'\\') {
                code[i] = u' ';
                if (i + 1 < code.size() && code.at(i + 1) != u'\n')
                    code[++i] = u' ';
            } else if (c == quote) {
                state = Code;
            } else if (c != u'\n') {
                code[i] = u' ';
            }
            break;
        }
    }
    return code;
}

int lineOf(const QString &code, qsizetype position)
{
    return int(code.left(position).count(u'\n')) + 1;
}

// The part of the object block that opens at `open` which belongs to the
// object itself: nested objects, functions and handler bodies left out.
QString ownPart(const QString &code, qsizetype open)
{
    QString own;
    int depth = 0;
    for (qsizetype i = open; i < code.size(); ++i) {
        const QChar c = code.at(i);
        if (c == u'{') {
            ++depth;
            continue;
        }
        if (c == u'}') {
            if (--depth == 0)
                break;
            continue;
        }
        if (depth == 1)
            own += c;
    }
    return own;
}

// One line per fault: "line N: <what>".
QStringList plainTextFaults(const QString &source)
{
    const QString code = codeOnly(source);
    QStringList faults;

    // Text or TextEdit objects, including inline components derived from
    // them ("component Caption: Text {").
    static const QRegularExpression textObject(QStringLiteral(R"((?<![\w.])(Text|TextEdit)\s*\{)"));
    static const QRegularExpression plainFormat(QStringLiteral(R"(\btextFormat\s*:\s*Text\.PlainText\b)"));
    for (const QRegularExpressionMatch &m : textObject.globalMatch(code)) {
        const qsizetype open = m.capturedEnd() - 1;
        if (!ownPart(code, open).contains(plainFormat))
            faults << QStringLiteral("line %1: %2 without textFormat: Text.PlainText")
                          .arg(lineOf(code, m.capturedStart()))
                          .arg(m.captured(1));
    }

    // Any other format set anywhere, in a binding or from script.
    static const QRegularExpression anyFormat(QStringLiteral(R"(\btextFormat\s*(:|=(?!=))\s*([\w.]*))"));
    for (const QRegularExpressionMatch &m : anyFormat.globalMatch(code)) {
        if (m.captured(2) != QLatin1String("Text.PlainText"))
            faults << QStringLiteral("line %1: textFormat set to %2")
                          .arg(lineOf(code, m.capturedStart()))
                          .arg(m.captured(2).isEmpty() ? QStringLiteral("an expression") : m.captured(2));
    }
    return faults;
}

} // namespace

class tst_PlainText : public QObject
{
    Q_OBJECT
private slots:
    void checkFindsFaults_data();
    void checkFindsFaults();
    void sceneTextsArePlain_data();
    void sceneTextsArePlain();
};

// The check itself, on small pieces of scene source.
void tst_PlainText::checkFindsFaults_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("faults");

    QTest::newRow("Text without a format") << "Item { Text { text: name } }" << 1;
    QTest::newRow("plain Text") << "Text { text: name; textFormat: Text.PlainText }" << 0;
    QTest::newRow("TextEdit without a format") << "TextEdit {\n text: name\n}" << 1;
    QTest::newRow("format only on a nested object")
        << "Text {\n Rectangle { textFormat: Text.PlainText }\n}" << 1;
    QTest::newRow("format only inside a function")
        << "Text { function f() { textFormat: Text.PlainText } }" << 1;
    QTest::newRow("rich format") << "Text { textFormat: Text.RichText }" << 2;
    QTest::newRow("styled format from script") << "Item { onX: label.textFormat = Text.StyledText }" << 1;
    QTest::newRow("comparing the format is no setting")
        << "Item { visible: label.textFormat == Text.PlainText }" << 0;
    QTest::newRow("plain inline component") << "component Caption: Text { textFormat: Text.PlainText }" << 0;
    QTest::newRow("inline component without a format") << "component Caption: Text { }" << 1;
    QTest::newRow("comments and strings are no objects")
        << "Item {\n // Text { }\n /* TextEdit { } */\n property string s: \"Text { \\\" }\"\n}" << 0;
    QTest::newRow("braces in a string do not end the block")
        << "Text { text: \"}\"; textFormat: Text.PlainText }" << 0;
    QTest::newRow("TextInput shows no rich text") << "TextInput { text: name }" << 0;
    QTest::newRow("an enum value is no object") << "Item { property int f: Text.PlainText }" << 0;
}

void tst_PlainText::checkFindsFaults()
{
    QFETCH(QString, source);
    QFETCH(int, faults);
    const QStringList found = plainTextFaults(source);
    QVERIFY2(found.size() == faults, qPrintable(found.join(u"; ")));
}

void tst_PlainText::sceneTextsArePlain_data()
{
    QTest::addColumn<QString>("path");
    const QString sceneDir = QStringLiteral(MARLO_SOURCE_DIR "/modules/qml");
    QDirIterator files(sceneDir, {QStringLiteral("*.qml"), QStringLiteral("*.js")}, QDir::Files, QDirIterator::Subdirectories);
    QStringList paths;
    while (files.hasNext())
        paths << files.next();
    paths.sort();
    QVERIFY2(!paths.isEmpty(), qPrintable(sceneDir));
    for (const QString &path : paths)
        QTest::newRow(qPrintable(QDir(sceneDir).relativeFilePath(path))) << path;
}

void tst_PlainText::sceneTextsArePlain()
{
    QFETCH(QString, path);
    QFile file(path);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
    const QStringList faults = plainTextFaults(QString::fromUtf8(file.readAll()));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u"\n")));
}

QTEST_GUILESS_MAIN(tst_PlainText)
#include "tst_plaintext.moc"
