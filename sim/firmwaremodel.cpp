/*
 * Models the firmware behind a simulated mouse's command interface. Each 9-byte feature report is
 * deciphered when enciphering is on, checked against its checksum, logged and passed to handle553
 * or handle560 by family. Those update FirmwareState and leave a 9-byte reply for getFeature.
 * Commands that announce a data block arm a pending transfer; writeOutput fills it chunk by chunk
 * until finishBlock files it into the state. The 560 profile read instead queues input reports for
 * takeInput. Any new command report cancels a transfer or read still in progress, so a block's
 * chunks must follow their announcing command with no command in between.
 */
#include "firmwaremodel.h"

#include <algorithm>
#include <cstring>

namespace marlosim {

namespace {

// Exchanges the high and low four bits, e.g. 0x3A becomes 0xA3.
uint8_t swapNibbles(uint8_t x) { return uint8_t((x << 4) | (x >> 4)); }

// Reads the 8 bytes big-endian: p[0] ends up in the top byte, so {01 02 03 04 05 06 07 08} gives
// 0x0102030405060708.
uint64_t toNumber(const uint8_t p[8])
{
    uint64_t v = 0;
    for (int i = 0; i < 8; ++i)
        v = (v << 8) | p[i];
    return v;
}

// Inverse of toNumber: fills p[7] from the lowest byte first, so the two round-trip exactly.
void fromNumber(uint64_t v, uint8_t p[8])
{
    for (int i = 7; i >= 0; --i) {
        p[i] = uint8_t(v & 0xff);
        v >>= 8;
    }
}

// A fixed permutation made of four disjoint swaps, so applying it twice restores the input;
// decipher relies on this to undo encipher with the same call.
void exchangePairs(uint8_t p[8])
{
    std::swap(p[0], p[5]);
    std::swap(p[1], p[4]);
    std::swap(p[2], p[7]);
    std::swap(p[3], p[6]);
}

constexpr size_t kMaxBlock = 512; // the host's data block; no command announces more

} // namespace

// A reportLength below 1 is raised to 1, so later chunk sizes are never zero or negative.
FirmwareModel::FirmwareModel(Family family, int reportLength, bool isEncode,
                             const std::string &sCode, const std::string &cipherTable)
    : family_(family)
    , reportLength_(std::max(1, reportLength))
    , isEncode_(isEncode)
{
    // Key bytes 0 and 7 are never set here and stay 0; the cipher only XORs bytes 1..6 anyway.
    if (sCode.size() == 6)
        for (int i = 0; i < 6; ++i)
            key_[i + 1] = uint8_t(sCode[size_t(i)]);
    // A table shorter than 8 characters leaves the remaining table bytes at 0; extra characters
    // are ignored.
    for (size_t i = 0; i < 8 && i < cipherTable.size(); ++i)
        table_[i] = uint8_t(cipherTable[i]);
}

// Swap the byte pairs, XOR bytes 1..6 with the key, rotate the 64-bit big-endian value left by 3
// bits, then add each nibble-swapped table byte modulo 256; decipher runs the exact inverse steps
// in reverse order.
void FirmwareModel::encipher(uint8_t p[8], const uint8_t key[8], const uint8_t table[8])
{
    exchangePairs(p);
    for (int i = 1; i <= 6; ++i)
        p[i] ^= key[i];
    const uint64_t v = toNumber(p);
    // Rotation rather than a shift keeps every bit: the top 3 bits wrap to the bottom, so
    // decipher's right rotation by 3 recovers the value.
    fromNumber((v << 3) | (v >> 61), p);
    for (int i = 0; i < 8; ++i)
        p[i] = uint8_t(p[i] + swapNibbles(table[i]));
}

void FirmwareModel::decipher(uint8_t p[8], const uint8_t key[8], const uint8_t table[8])
{
    for (int i = 0; i < 8; ++i)
        p[i] = uint8_t(p[i] - swapNibbles(table[i]));
    const uint64_t v = toNumber(p);
    fromNumber((v >> 3) | (v << 61), p);
    for (int i = 1; i <= 6; ++i)
        p[i] ^= key[i];
    exchangePairs(p);
}

// Worked example: bytes summing to 0x105 wrap to 0x05, and the complement returns 0xFA; the result
// is compared with, or stored as, the eighth byte.
uint8_t FirmwareModel::checksum(const uint8_t cmd7[7])
{
    uint8_t sum = 0;
    for (int i = 0; i < 7; ++i)
        sum = uint8_t(sum + cmd7[i]);
    return uint8_t(~sum);
}

bool FirmwareModel::setFeature(const uint8_t *data, size_t len)
{
    // The command interface has one unnumbered 8-byte feature report; anything
    // else is refused by the device (a stalled control transfer).
    if (len != 9 || data[0] != 0)
        return false;
    uint8_t cmd[8];
    std::memcpy(cmd, data + 1, 8);
    // The checksum is verified on the deciphered bytes, so with enciphering on a report enciphered
    // under another key or table also fails here.
    if (isEncode_)
        decipher(cmd, key_, table_);
    if (checksum(cmd) != cmd[7]) {
        ++state_.badChecksums;
        // The report still counts as delivered, but reply_ keeps the previous answer and any
        // running transfer is left untouched.
        return true;
    }
    std::array<uint8_t, 8> entry;
    std::memcpy(entry.data(), cmd, 8);
    state_.commandHistory.push_back(entry);
    // Oldest entries are discarded first once the limit is passed, so the history holds the most
    // recent commands.
    while (state_.commandHistory.size() > FirmwareState::kHistoryLimit)
        state_.commandHistory.pop_front();

    // A new command ends whatever transfer was still running.
    pendingCode_ = -1;
    pendingBlock_.clear();
    inputQueue_.clear();
    // The cleared pending state and input queue must come before dispatch, because the handler may
    // arm a new transfer or queue a new read.
    handleCommand(cmd);
    return true;
}

Bytes FirmwareModel::getFeature(size_t len) const
{
    // len is the caller's buffer size: a 5-byte buffer gets bytes 0..4 of the reply, and len 0
    // gives an empty result.
    Bytes out(reply_.begin(), reply_.end());
    out.resize(std::min(len, out.size()));
    return out;
}

// Layout: byte 0 is the report id 0, byte 1 echoes the command code, bytes 2..7 carry up to six
// fields with any further fields dropped, and byte 8 is the checksum of bytes 1..7. Enciphering
// covers bytes 1..8 and happens after the checksum is taken.
void FirmwareModel::setReply(const uint8_t cmd[8], std::initializer_list<uint8_t> fields, bool encipherIt)
{
    reply_.fill(0);
    reply_[1] = cmd[0];
    size_t i = 2;
    for (uint8_t f : fields)
        if (i < 8)
            reply_[i++] = f;
    reply_[8] = checksum(&reply_[1]);
    if (encipherIt && isEncode_)
        encipher(&reply_[1], key_, table_);
}

void FirmwareModel::handleCommand(const uint8_t cmd[8])
{
    if (cmd[0] == 0x00) {
        // Handshake: the challenge comes back in reply bytes 2..5.
        setReply(cmd, {cmd[1], cmd[2], cmd[3], cmd[4]}, true);
        return;
    }
    // Only the handshake is shared by both families; every other code is read through one family's
    // table, so the same code can mean different things in each.
    if (family_ == Family::F560)
        handle560(cmd);
    else
        handle553(cmd);
}

// Get commands (83H, 8BH) return after writing their own reply. Set commands and unknown codes
// fall through to an empty acknowledgement that echoes only the command code.
void FirmwareModel::handle553(const uint8_t cmd[8])
{
    FirmwareState &s = state_;
    switch (cmd[0]) {
    case 0x83:
        setReply(cmd, {s.keyboardOptions[0], s.keyboardOptions[1], s.keyboardOptions[2],
                       s.keyboardOptions[3]}, true);
        return;
    case 0x8B:
        setReply(cmd, {s.currentDpiStage}, true);
        return;
    case 0x01:
        s.reportRate = cmd[1];
        break;
    case 0x02:
        s.currentKeyMatrix = cmd[1];
        break;
    case 0x03:
        std::copy(cmd + 1, cmd + 5, s.keyboardOptions.begin());
        break;
    case 0x04:
        // Byte 2 is unused; then times, X, Y and the slot (0..2).
        if (cmd[5] < s.recoil.size())
            s.recoil[cmd[5]] = {cmd[2], cmd[3], cmd[4]};
        break;
    case 0x0B:
        s.currentDpiStage = cmd[1];
        break;
    case 0x0C:
        std::copy(cmd + 1, cmd + 4, s.fixedColor.begin());
        break;
    case 0x0D:
        s.ledEffect = cmd[1];
        s.ledOption1 = cmd[2];
        s.ledOption2 = cmd[3];
        break;
    case 0x10: // colour block: type, length
        // The block length comes from a single command byte, so at most 255 bytes can be
        // announced; a length of 0 arms no transfer.
        expectBlock(0x10, cmd[1], cmd[2]);
        break;
    case 0x11: // DPI block: active stage count, length
        expectBlock(0x11, cmd[1], cmd[2]);
        break;
    case 0x12: // key matrix: number, length
        expectBlock(0x12, cmd[1], cmd[2]);
        break;
    case 0x13: // macro: slot, length
        expectBlock(0x13, cmd[1], cmd[2]);
        break;
    default:
        ++s.unknownCommands;
        break;
    }
    setReply(cmd, {}, true);
}

void FirmwareModel::handle560(const uint8_t cmd[8])
{
    FirmwareState &s = state_;
    switch (cmd[0]) {
    case 0x81:
        setReply(cmd, {s.keyboardOptions[0], s.keyboardOptions[1]}, true);
        return;
    case 0x82:
        setReply(cmd, {s.currentProfile}, true);
        return;
    case 0x84: {
        const uint8_t profile = cmd[1];
        // A profile number outside 0..4 is still echoed, with stage 0.
        const uint8_t stage = profile < s.profileDpiStage.size() ? s.profileDpiStage[profile] : 0;
        setReply(cmd, {profile, stage}, true);
        return;
    }
    case 0x8C: {
        // The block follows in input reports; its reply report is not enciphered.
        const uint8_t profile = cmd[1];
        setReply(cmd, {profile}, false);
        // An unknown profile number reads back as 128 zero bytes.
        std::array<uint8_t, 128> block{};
        if (profile < s.profiles.size())
            block = s.profiles[profile];
        queueBlockRead(block.data(), block.size());
        return;
    }
    case 0x01:
        s.keyboardOptions[0] = cmd[1];
        s.keyboardOptions[1] = cmd[2];
        break;
    case 0x02:
        s.currentProfile = cmd[1];
        break;
    case 0x03:
        if (cmd[1] < s.profileReportRate.size())
            s.profileReportRate[cmd[1]] = cmd[2];
        break;
    case 0x04:
        if (cmd[1] < s.profileDpiStage.size())
            s.profileDpiStage[cmd[1]] = cmd[2];
        break;
    case 0x0C: // profile block: number, length
        expectBlock(0x0C, cmd[1], cmd[2]);
        break;
    case 0x0D: // key matrix: number, length
        expectBlock(0x0D, cmd[1], cmd[2]);
        break;
    case 0x0F: // macro: slot, length
        expectBlock(0x0F, cmd[1], cmd[2]);
        break;
    default:
        ++s.unknownCommands;
        break;
    }
    setReply(cmd, {}, true);
}

// Invalid lengths return before any field changes. setFeature has already cleared the earlier
// transfer, so after such a command no block is pending.
void FirmwareModel::expectBlock(int code, uint8_t param, size_t length)
{
    if (length == 0 || length > kMaxBlock)
        return;
    pendingCode_ = code;
    pendingParam_ = param;
    pendingLength_ = length;
    pendingBlock_.clear();
}

bool FirmwareModel::writeOutput(const uint8_t *data, size_t len)
{
    if (pendingCode_ < 0 || len < 1 || data[0] != 0)
        return false;
    // Each chunk takes the smaller of what is still missing, the data after the report id, and
    // reportLength. Example: with a 128-byte block and reportLength 64, two 65-byte writes take 64
    // bytes each and the second completes the block. A longer chunk's excess is dropped.
    const size_t remaining = pendingLength_ - pendingBlock_.size();
    const size_t take = std::min({remaining, len - 1, size_t(reportLength_)});
    pendingBlock_.insert(pendingBlock_.end(), data + 1, data + 1 + take);
    if (pendingBlock_.size() == pendingLength_)
        finishBlock();
    // A report that carries only the id byte is still accepted, though it adds nothing.
    return true;
}

void FirmwareModel::finishBlock()
{
    FirmwareState &s = state_;
    const Bytes &b = pendingBlock_;
    const uint8_t n = pendingParam_;
    // Zeroes the whole target first, so a short block leaves the rest of the array 0 rather than
    // holding old data.
    auto store = [&b](auto &target) {
        std::fill(target.begin(), target.end(), 0);
        std::copy_n(b.begin(), std::min(b.size(), target.size()), target.begin());
    };
    // Copies into one slot without clearing it first, so slot bytes past the block's length keep
    // their earlier values. Index 0 or an index past the end stores nothing.
    auto storeAt = [&b](auto &target, size_t index) { // index is 1-based
        if (index >= 1 && index <= target.size()) {
            auto &slot = target[index - 1];
            std::copy_n(b.begin(), std::min(b.size(), slot.size()), slot.begin());
        }
    };
    switch (pendingCode_) {
    case 0x10:
        // Colour blocks are kept whole under their type byte, whatever their length.
        s.ledColorBlocks[n] = b;
        break;
    case 0x11:
        s.dpiStageCount = n;
        store(s.dpiBlock);
        break;
    // 12H (553) and 0DH (560) come from different families but both fill key matrices; the same
    // holds for 13H and 0FH and the macro slots.
    case 0x12:
    case 0x0D:
        storeAt(s.keyMatrices, n);
        break;
    case 0x13:
    case 0x0F:
        storeAt(s.macros, n);
        break;
    case 0x0C:
        if (n < s.profiles.size())
            store(s.profiles[n]);
        break;
    default:
        break;
    }
    // Counted even when the index was out of range and nothing was stored.
    ++s.blocksCompleted;
    pendingCode_ = -1;
    pendingBlock_.clear();
}

void FirmwareModel::queueBlockRead(const uint8_t *block, size_t length)
{
    // The block is cut into reportLength-sized reports, each padded with zeros to full length.
    // Example: a 128-byte block with reportLength 100 gives two reports, with 28 data bytes and 72
    // zeros in the second.
    const size_t chunk = std::min(length, size_t(reportLength_));
    for (size_t offset = 0; offset < length; offset += chunk) {
        Bytes report(size_t(reportLength_), 0);
        std::copy_n(block + offset, std::min(chunk, length - offset), report.begin());
        inputQueue_.push_back(std::move(report));
    }
}

// Returns an empty vector when no read is running, which a caller can tell from any real report
// because reports always have reportLength bytes.
Bytes FirmwareModel::takeInput()
{
    if (inputQueue_.empty())
        return {};
    Bytes report = std::move(inputQueue_.front());
    inputQueue_.pop_front();
    return report;
}

Bytes FirmwareModel::pressDpiButton(uint8_t stage)
{
    // On the 560 family the stage belongs to the current profile, and a current profile above 4
    // leaves the state unchanged. On the 553 family there is one global stage.
    if (family_ == Family::F560) {
        if (state_.currentProfile < state_.profileDpiStage.size())
            state_.profileDpiStage[state_.currentProfile] = stage;
    } else {
        state_.currentDpiStage = stage;
    }
    // The event report is produced even when no state changed.
    return Bytes{0x06, 0x07, 0x00, stage};
}

} // namespace marlosim
