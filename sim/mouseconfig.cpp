/*
 * Reads mouse settings from a GLib key file. Each group in the file becomes one MouseConfig,
 * starting from its defaults, with each key applied through applyKey. Parsing stops at the first
 * bad value. The caller's list is replaced only when every group parsed and at least one group
 * exists, so on failure mice keeps its old contents.
 */
#include "testbed.h"

#include <glib.h>

#include <cstdio>
#include <cstdlib>
#include <strings.h>

namespace marlosim {

namespace {

std::string unquoted(std::string v)
{
    // Strips one pair of surrounding double quotes; a lone quote character is left as it is.
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"')
        v = v.substr(1, v.size() - 2);
    return v;
}

bool parseHex16(const std::string &text, uint16_t &out)
{
    std::string t = text;
    // Takes an optional 0x prefix followed by 1 to 4 hex digits. "0x" alone or "12345" is refused,
    // so the value always fits 16 bits.
    if (t.rfind("0x", 0) == 0 || t.rfind("0X", 0) == 0)
        t = t.substr(2);
    if (t.empty() || t.size() > 4)
        return false;
    char *end = nullptr;
    const unsigned long v = std::strtoul(t.c_str(), &end, 16);
    if (*end != '\0')
        return false;
    out = uint16_t(v);
    return true;
}

bool parseInt(const std::string &text, int lo, int hi, int &out)
{
    if (text.empty())
        return false;
    char *end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    // The whole text must parse and fall within [lo, hi]; "12a" or an out-of-range value leaves
    // out unchanged.
    if (*end != '\0' || v < lo || v > hi)
        return false;
    out = int(v);
    return true;
}

bool parseBool(const std::string &text, bool &out)
{
    // Accepts 1 and 0, or true and false in any letter case.
    if (text == "1" || strcasecmp(text.c_str(), "true") == 0) {
        out = true;
        return true;
    }
    if (text == "0" || strcasecmp(text.c_str(), "false") == 0) {
        out = false;
        return true;
    }
    return false;
}

bool applyKey(MouseConfig &c, const std::string &key, const std::string &value)
{
    if (key == "family") {
        int f = 0;
        // Any number other than 553 or 560 is refused.
        if (!parseInt(value, 0, 9999, f) || (f != 553 && f != 560))
            return false;
        c.family = f;
        return true;
    }
    if (key == "vid") return parseHex16(value, c.vid);
    if (key == "pid") return parseHex16(value, c.pid);
    if (key == "usagePage") return parseHex16(value, c.usagePage);
    if (key == "usage") return parseHex16(value, c.usage);
    if (key == "usagePage2") return parseHex16(value, c.usagePage2);
    if (key == "usage2") return parseHex16(value, c.usage2);
    if (key == "reportLength") return parseInt(value, 1, 1024, c.reportLength);
    if (key == "isEncode") return parseBool(value, c.isEncode);
    if (key == "isGun") return parseBool(value, c.isGun);
    if (key == "attached") return parseBool(value, c.attached);
    // Needs exactly eight hex digits, read as four bytes in order: "01020304" gives 1, 2, 3, 4. A
    // bad digit may leave earlier bytes already written.
    if (key == "keyboardOptions") {
        if (value.size() != 8)
            return false;
        for (size_t i = 0; i < 4; ++i) {
            uint16_t byte = 0;
            if (!parseHex16(value.substr(2 * i, 2), byte))
                return false;
            c.keyboardOptions[i] = uint8_t(byte);
        }
        return true;
    }
    if (key == "denied") return parseBool(value, c.denied);
    if (key == "sCode") {
        c.sCode = value;
        return true;
    }
    // Unknown keys are only warned about and do not make the file fail.
    std::fprintf(stderr, "marlo-sim: ignoring unknown key \"%s\"\n", key.c_str());
    return true;
}

} // namespace

bool loadMouseConfigs(const std::string &path, std::vector<MouseConfig> &mice, std::string *error)
{
    auto fail = [error](const std::string &message) {
        if (error)
            *error = message;
        return false;
    };
    GKeyFile *file = g_key_file_new();
    GError *gerr = nullptr;
    if (!g_key_file_load_from_file(file, path.c_str(), G_KEY_FILE_NONE, &gerr)) {
        const std::string message = path + ": " + (gerr ? gerr->message : "cannot read");
        if (gerr)
            g_error_free(gerr);
        g_key_file_free(file);
        return fail(message);
    }
    std::vector<MouseConfig> result;
    std::string problem;
    gchar **groups = g_key_file_get_groups(file, nullptr);
    // Mouse indexes follow the group order in the file. The group holding a bad value is still
    // appended, but the whole result is then discarded.
    for (gchar **g = groups; *g && problem.empty(); ++g) {
        MouseConfig c;
        gchar **keys = g_key_file_get_keys(file, *g, nullptr, nullptr);
        for (gchar **k = keys; k && *k && problem.empty(); ++k) {
            gchar *raw = g_key_file_get_value(file, *g, *k, nullptr);
            const std::string value = unquoted(raw ? raw : "");
            g_free(raw);
            if (!applyKey(c, *k, value))
                problem = path + ": [" + *g + "] " + *k + "=" + value + ": bad value";
        }
        g_strfreev(keys);
        result.push_back(c);
    }
    g_strfreev(groups);
    g_key_file_free(file);
    if (!problem.empty())
        return fail(problem);
    // A readable file with no groups is an error too, so a successful load always gives at least
    // one mouse.
    if (result.empty())
        return fail(path + ": no mouse section");
    mice = result;
    return true;
}

} // namespace marlosim
