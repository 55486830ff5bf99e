#pragma once
// The firmware of one simulated mouse: what the device keeps and how it answers
// its command interface. Plain C++, no I/O; the testbed adapter feeds it the
// reports that reach the device and hands back the reports it produces.
//
// Reports as the device sees them (report id byte included, as hidraw passes them):
//   feature report: 9 bytes, byte 0 = report id 0, bytes 1..8 the command report
//   output report:  reportLength + 1 bytes, byte 0 = report id 0, then one chunk
//   input report:   reportLength bytes (an unnumbered report, no report id)
//   event report:   4 bytes on the event interface: 06 07 00 stage

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

namespace marlosim {

using Bytes = std::vector<uint8_t>;

// Everything the device keeps. Indexes are zero-based: keyMatrices[0] is
// key matrix 1, macros[0] is macro slot 1, profiles[n] is on-device profile n.
struct FirmwareState {
    // Keyboard option bytes: the 553 family keeps 4 (03H / 83H), the 560 family 2
    // (01H / 81H, kept in bytes 0 and 1).
    std::array<uint8_t, 4> keyboardOptions{};
    uint8_t reportRate = 1;            // 553: 01H
    uint8_t currentDpiStage = 1;       // 553: 0BH / 8BH, 1-based
    uint8_t dpiStageCount = 0;         // 553: 11H byte 2
    std::array<uint8_t, 8> dpiBlock{}; // 553: 11H block
    // Key matrices 1..4 (553: 12H, 64-byte block; 560: 0DH, 128-byte block).
    std::array<std::array<uint8_t, 128>, 4> keyMatrices{};
    uint8_t currentKeyMatrix = 1;      // 553: 02H
    std::array<std::array<uint8_t, 128>, 12> macros{}; // slot 1..12 (553: 13H, 560: 0FH)
    // Lighting (553): 0DH effect/option1/option2, 0CH fixed colour, 10H colour blocks by type.
    uint8_t ledEffect = 0;
    uint8_t ledOption1 = 0;
    uint8_t ledOption2 = 0;
    std::array<uint8_t, 3> fixedColor{};
    std::map<uint8_t, Bytes> ledColorBlocks; // 10H: type -> the block as received (4 or 24 bytes)
    // Recoil data (553: 04H): slot 0..2 -> times, X, Y.
    std::array<std::array<uint8_t, 3>, 3> recoil{};

    // 560 family
    std::array<std::array<uint8_t, 128>, 5> profiles{}; // on-device profiles 0..4 (0CH / 8CH)
    uint8_t currentProfile = 1;                          // 02H / 82H
    std::array<uint8_t, 5> profileReportRate{1, 1, 1, 1, 1}; // 03H, by profile number
    std::array<uint8_t, 5> profileDpiStage{1, 1, 1, 1, 1};   // 04H / 84H, by profile number

    // What the device saw, for tests: every accepted command report (bytes 1..8,
    // deciphered), oldest first; capped at kHistoryLimit entries.
    std::deque<std::array<uint8_t, 8>> commandHistory;
    int badChecksums = 0;    // command reports dropped for a wrong checksum
    int unknownCommands = 0; // codes this family does not know (ignored)
    int blocksCompleted = 0; // data blocks fully received
    static constexpr size_t kHistoryLimit = 4096;
};

// Reply-report layout for 84H (560): r2 echoes the profile asked for, r3 is that
// profile's current DPI stage. Other get replies: see firmwaremodel.cpp.
class FirmwareModel {
public:
    enum class Family { F553 = 553, F560 = 560 };

    // sCode: six characters; key bytes 1..6 are their codes (other lengths: key
    // bytes stay 0). cipherTable: 8 bytes.
    FirmwareModel(Family family, int reportLength, bool isEncode,
                  const std::string &sCode = "135792",
                  const std::string &cipherTable = "KiMbOrVa");

    Family family() const { return family_; }
    int reportLength() const { return reportLength_; }

    // Host -> device: a feature report (HIDIOCSFEATURE). Returns false when the
    // device rejects it (wrong length); a bad checksum is accepted on the wire but
    // the command is dropped (counted in badChecksums).
    bool setFeature(const uint8_t *data, size_t len);
    // Device -> host: the reply to the last command (HIDIOCGFEATURE), 9 bytes with
    // report id 0 first; len is the caller's buffer size (shorter replies truncate).
    Bytes getFeature(size_t len) const;
    // Host -> device: one output report (report id + chunk). Returns false when no
    // block transfer is waiting for data (the chunk is then dropped).
    bool writeOutput(const uint8_t *data, size_t len);
    // Device -> host: the next input report of a running block read, if any.
    bool hasInput() const { return !inputQueue_.empty(); }
    Bytes takeInput();

    // The user presses the DPI button: the device moves to `stage` and returns the
    // 4-byte event report for the event interface.
    Bytes pressDpiButton(uint8_t stage);

    // A block write announced by a command and still waiting for chunks.
    bool blockPending() const { return pendingCode_ >= 0; }

    FirmwareState &state() { return state_; }
    const FirmwareState &state() const { return state_; }

    // The report cipher, as the device implements it (8 bytes in place).
    static void encipher(uint8_t p[8], const uint8_t key[8], const uint8_t table[8]);
    static void decipher(uint8_t p[8], const uint8_t key[8], const uint8_t table[8]);
    static uint8_t checksum(const uint8_t cmd7[7]); // NOT of the sum of 7 bytes

private:
    void handleCommand(const uint8_t cmd[8]);
    void handle553(const uint8_t cmd[8]);
    void handle560(const uint8_t cmd[8]);
    void expectBlock(int code, uint8_t param, size_t length);
    void finishBlock();
    void queueBlockRead(const uint8_t *block, size_t length);
    void setReply(const uint8_t cmd[8], std::initializer_list<uint8_t> fields, bool encipherIt);

    Family family_;
    int reportLength_;
    bool isEncode_;
    uint8_t key_[8]{};
    uint8_t table_[8]{};
    FirmwareState state_;
    std::array<uint8_t, 9> reply_{};
    int pendingCode_ = -1;   // command whose block is being received
    uint8_t pendingParam_ = 0;
    Bytes pendingBlock_;
    size_t pendingLength_ = 0;
    std::deque<Bytes> inputQueue_;
};

} // namespace marlosim
