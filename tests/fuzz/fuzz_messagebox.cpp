// Frames of the message-box channel: tag, byte count, bytes.
#include "platform/linux/messageboxchannel.h"

#include <QtEndian>

#include <cstdint>
#include <cstdlib>

// Splits the input into a little-endian tag and byte count followed by the payload, and skips
// inputs shorter than those eight bytes. Any text that decode accepts must carry the channel's own
// tag and hold no NUL. Encoding that text and decoding the resulting frame must return the same
// text, and any breach aborts.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 8)
        return 0;
    const quint32 tag = qFromLittleEndian<quint32>(data);
    const quint32 count = qFromLittleEndian<quint32>(data + 4);
    const QByteArray bytes(reinterpret_cast<const char *>(data + 8), qsizetype(size - 8));
    const auto text = MessageBoxChannel::decode(tag, count, bytes);
    if (!text)
        return 0;
    // What is accepted is said again exactly by the encoder.
    if (tag != MessageBoxChannel::tag || text->contains(QChar(0)))
        std::abort();
    const QByteArray frame = MessageBoxChannel::encode(*text);
    const auto again = MessageBoxChannel::decode(qFromLittleEndian<quint32>(frame.constData()),
                                                 qFromLittleEndian<quint32>(frame.constData() + 4), frame.mid(8));
    if (!again || *again != *text)
        std::abort();
    return 0;
}
