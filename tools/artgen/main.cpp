// marlo-artgen: draws the scene's images into a folder, one PNG per image,
// <group>/<name>.png (images without a group at the top).
//
//   marlo-artgen OUTDIR [EXPECTED...]
//
// EXPECTED lists the relative paths the build compiles into the resources;
// when given, the program fails unless it draws exactly those, so the build's
// list and the drawings cannot drift apart.

#include "artkit.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: marlo-artgen OUTDIR [EXPECTED...]\n");
        return 2;
    }
    const QString outDir = QString::fromLocal8Bit(argv[1]);

    std::vector<art::Sheet> sheets;
    art::addChromeSheets(sheets);
    art::addIconSheets(sheets);
    art::addMouseSheets(sheets);
    art::addPageSheets(sheets);
    art::addWeaponSheets(sheets);

    QSet<QString> drawn;
    int failures = 0;
    for (const art::Sheet &sheet : sheets) {
        const QString rel = (sheet.group.isEmpty() ? QString() : sheet.group + '/') + sheet.file + ".png";
        const QImage img = sheet.paint();
        if (img.size() != sheet.size) {
            std::fprintf(stderr, "marlo-artgen: %s drawn %dx%d, expected %dx%d\n", qPrintable(rel),
                         img.width(), img.height(), sheet.size.width(), sheet.size.height());
            ++failures;
            continue;
        }
        const QString path = outDir + '/' + rel;
        QDir().mkpath(QFileInfo(path).absolutePath());
        if (!img.save(path, "PNG")) {
            std::fprintf(stderr, "marlo-artgen: cannot write %s\n", qPrintable(path));
            ++failures;
            continue;
        }
        drawn.insert(rel);
    }

    if (argc > 2) {
        QSet<QString> expected;
        for (int i = 2; i < argc; ++i)
            expected.insert(QString::fromLocal8Bit(argv[i]));
        for (const QString &rel : expected - drawn) {
            std::fprintf(stderr, "marlo-artgen: no drawing for %s\n", qPrintable(rel));
            ++failures;
        }
        for (const QString &rel : drawn - expected) {
            std::fprintf(stderr, "marlo-artgen: %s is drawn but not listed by the build\n", qPrintable(rel));
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
