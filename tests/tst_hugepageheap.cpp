#include "platform/linux/hugepageheap.h"

#include <QFile>
#include <QRegularExpression>
#include <QtTest>

#include <cstdint>
#include <cstdlib>
#include <cstring>

// The start-up's heap on transparent huge pages: the reserve is in the heap,
// marked for huge pages, and large blocks are taken from it.
class tst_HugePageHeap : public QObject
{
    Q_OBJECT
private slots:
    void reserveIsHeapOnHugePages();
};

namespace {

bool systemHasHugePages()
{
    QFile setting(QStringLiteral("/sys/kernel/mm/transparent_hugepage/enabled"));
    return setting.open(QIODevice::ReadOnly) && !setting.readAll().contains("[never]");
}

// The flags of the mapping that holds address, from /proc/self/smaps.
QStringList flagsOfMappingAt(std::uintptr_t address)
{
    QFile maps(QStringLiteral("/proc/self/smaps"));
    if (!maps.open(QIODevice::ReadOnly))
        return {};
    static const QRegularExpression range(QStringLiteral("^([0-9a-f]+)-([0-9a-f]+) "));
    bool inside = false;
    for (const QByteArray &line : maps.readAll().split('\n')) {
        const QRegularExpressionMatch match = range.match(QString::fromLatin1(line));
        if (match.hasMatch())
            inside = match.captured(1).toULongLong(nullptr, 16) <= address
                && address < match.captured(2).toULongLong(nullptr, 16);
        else if (inside && line.startsWith("VmFlags:"))
            return QString::fromLatin1(line.mid(8)).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    }
    return {};
}

}

void tst_HugePageHeap::reserveIsHeapOnHugePages()
{
#ifdef __SANITIZE_ADDRESS__
    QSKIP("the sanitizer's allocator keeps a heap of its own");
#endif
    if (!systemHasHugePages())
        QSKIP("the system has no transparent huge pages");
    constexpr std::size_t reserve = 16 << 20;
    const std::size_t onHugePages = hugepageheap::reserve(reserve);
    // All but the parts of the first and last huge page the heap only partly covers.
    QVERIFY2(onHugePages >= reserve - (std::size_t(4) << 20), qPrintable(QString::number(onHugePages)));

    // A block of a few MiB, which malloc would otherwise map on its own (and
    // not mark for huge pages), comes from the reserve.
    constexpr std::size_t large = 3 << 20;
    auto *block = static_cast<char *>(std::malloc(large));
    QVERIFY(block);
    std::memset(block, 0x5A, large);
    const auto address = reinterpret_cast<std::uintptr_t>(block);
    QVERIFY2(flagsOfMappingAt(address + large - 1).contains(QStringLiteral("hg")),
             qPrintable(flagsOfMappingAt(address + large - 1).join(QLatin1Char(' '))));
    QCOMPARE(block[large - 1], char(0x5A));
    std::free(block);
}

QTEST_GUILESS_MAIN(tst_HugePageHeap)
#include "tst_hugepageheap.moc"
