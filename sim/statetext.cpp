/*
 * Renders a FirmwareState as text, one line per setting: its name, then each byte as a space and
 * two lower-case hex digits. Byte containers go straight to the template line(), and single bytes
 * in braces go through the initializer_list overload. Repeated blocks get numbered names: key
 * matrices, macros and recoil count from 1, profiles from 0, and LED colour blocks take their type
 * key.
 */
#include "statetext.h"

#include <cstdio>

namespace marlosim {

namespace {

template <typename Container>
void line(std::string &out, const std::string &name, const Container &bytes)
{
    out += name;
    // Room for " ff" plus the terminating zero.
    char hex[4];
    for (uint8_t b : bytes) {
        std::snprintf(hex, sizeof hex, " %02x", unsigned(b));
        out += hex;
    }
    out += '\n';
}

// A braced list such as {s.reportRate} cannot deduce Container, so this overload takes it and
// names the template argument explicitly.
void line(std::string &out, const std::string &name, std::initializer_list<uint8_t> bytes)
{
    line<std::initializer_list<uint8_t>>(out, name, bytes);
}

} // namespace

std::string stateText(const FirmwareState &s)
{
    std::string out;
    line(out, "keyboardOptions", s.keyboardOptions);
    line(out, "reportRate", {s.reportRate});
    line(out, "currentDpiStage", {s.currentDpiStage});
    line(out, "dpiStageCount", {s.dpiStageCount});
    line(out, "dpiBlock", s.dpiBlock);
    for (size_t n = 0; n < s.keyMatrices.size(); ++n)
        line(out, "keyMatrix" + std::to_string(n + 1), s.keyMatrices[n]);
    line(out, "currentKeyMatrix", {s.currentKeyMatrix});
    for (size_t n = 0; n < s.macros.size(); ++n)
        line(out, "macro" + std::to_string(n + 1), s.macros[n]);
    line(out, "ledEffect", {s.ledEffect, s.ledOption1, s.ledOption2});
    line(out, "fixedColor", s.fixedColor);
    for (const auto &[type, block] : s.ledColorBlocks)
        line(out, "ledColors" + std::to_string(type), block);
    for (size_t n = 0; n < s.recoil.size(); ++n)
        line(out, "recoil" + std::to_string(n + 1), s.recoil[n]);
    for (size_t n = 0; n < s.profiles.size(); ++n)
        line(out, "profile" + std::to_string(n), s.profiles[n]);
    line(out, "currentProfile", {s.currentProfile});
    line(out, "profileReportRate", s.profileReportRate);
    line(out, "profileDpiStage", s.profileDpiStage);
    return out;
}

} // namespace marlosim
