// The usage-statistics library ("CEIP/CEIP.dll" on Windows): writes the
// lines the program hands to CEIPLog, decoded, into the data file named by
// CEIPInitialize, one line each. Safe to call from several threads.
#include "programs/ceip/CeipInterface.h"

#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <sys/utsname.h>
#include <vector>

namespace {
// Guards g_file, which the three exported functions use while holding it.
std::mutex g_mutex;
FILE *g_file = nullptr;
constexpr std::array<uint8_t, 256> kInverse = ceip::inverseByteTable();

// Null gives an empty string, which CEIPInitialize treats as no file to open.
std::string utf8FromUtf16(const char16_t *text)
{
    std::string out;
    if (!text)
        return out;
    for (const char16_t *p = text; *p; ++p) {
        uint32_t c = *p;
        // Joins a surrogate pair: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. At the
        // last character p[1] is the terminating zero, which fails the range test.
        if (c >= 0xD800 && c <= 0xDBFF && p[1] >= 0xDC00 && p[1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (uint32_t(p[1]) - 0xDC00);
            ++p;
        }
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            // U+00E9 becomes C3 A9: the top bits go into the lead byte, the low six into the next.
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}
} // namespace

#define CEIP_EXPORT extern "C" __attribute__((visibility("default")))

CEIP_EXPORT void CEIPInitialize(const char16_t *dataFile, const JsonBuilderFunctions *json, JsonObjectHandle info)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    // A repeated call closes the earlier file first, so its handle does not leak.
    if (g_file) {
        fclose(g_file);
        g_file = nullptr;
    }
    const std::string path = utf8FromUtf16(dataFile);
    // Append mode keeps the lines already in the file. With no path or a failed open g_file stays
    // null and CEIPLog drops its lines.
    if (!path.empty())
        g_file = fopen(path.c_str(), "ab");
    if (json && json->objects && info) {
        struct utsname u;
        if (uname(&u) == 0) {
            json->objects->insertText(info, "os", u.sysname);
            json->objects->insertText(info, "osv", u.release);
            json->objects->insertText(info, "arch", u.machine);
        }
        json->objects->insertText(info, "lib", "1.0");
        json->objects->insertBool(info, "file", g_file != nullptr);
    }
}

CEIP_EXPORT void CEIPLog(const char *bytes, int32_t length)
{
    if (!bytes || length <= 0)
        return;
    std::vector<char> line(bytes, bytes + length);
    // Every byte but the closing line feed went through the substitution.
    const size_t textLength = line.back() == '\n' ? line.size() - 1 : line.size();
    // The cast to uint8_t keeps bytes from 0x80 up from becoming negative indexes where char is
    // signed.
    for (size_t i = 0; i < textLength; ++i)
        line[i] = char(kInverse[uint8_t(line[i])]);
    if (textLength == line.size())
        line.push_back('\n');
    // Taken only after decoding, which works on a private copy, so threads wait for each other
    // just for the write.
    std::lock_guard<std::mutex> lock(g_mutex);
    if (!g_file)
        return;
    fwrite(line.data(), 1, line.size(), g_file);
    // Hands each line to the system at once, so it is not lost in the stdio buffer if the process
    // ends without CEIPClose.
    fflush(g_file);
}

CEIP_EXPORT void CEIPClose()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    // Resetting the pointer makes a second close do nothing and lets CEIPInitialize open a file
    // again.
    if (g_file) {
        fclose(g_file);
        g_file = nullptr;
    }
}
