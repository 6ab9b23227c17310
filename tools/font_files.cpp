/*
 * Loads bitmap fonts from disk into maps keyed by character. The PSF reader takes the whole file
 * into memory first, then walks it with one offset through header, glyphs and Unicode table, so
 * each part must be consumed in full before the next. The .hex reader works line by line and needs
 * no such state. Malformed input ends in a FontError that starts with the path.
 */
#include "font_files.h"

#include <zlib.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>

namespace korvan::fontfile {

namespace {

// The whole of a file, through zlib: gunzipped if it is gzip, as it is if not.
std::string readAll(const std::string& path) {
    // gzopen can also fail without setting errno, as when memory runs out; clearing it first keeps
    // a stale code out of the message, and EIO stands in for zero.
    errno = 0;
    std::unique_ptr<gzFile_s, int (*)(gzFile)> in(gzopen(path.c_str(), "rb"), gzclose);
    if (!in) throw FontError(path + ": cannot open: " + std::strerror(errno != 0 ? errno : EIO));
    std::string bytes;
    char buffer[16384];
    for (;;) {
        const int n = gzread(in.get(), buffer, sizeof buffer);
        if (n < 0) {
            // Z_ERRNO means that the file system failed and errno holds the reason; for other
            // codes zlib's own text describes the fault.
            int code = 0;
            const char* what = gzerror(in.get(), &code);
            throw FontError(path +
                            ": cannot read: " + (code == Z_ERRNO ? std::strerror(errno) : what));
        }
        if (n == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    return bytes;
}

}  // namespace

// The pointer leads into `glyphs`, so it holds only while the font lives and that vector is
// unchanged.
const std::vector<std::uint8_t>* PsfFont::find(char32_t c) const {
    const auto it = glyphOf.find(c);
    return it == glyphOf.end() ? nullptr : &glyphs[it->second];
}

PsfFont readPsf(const std::string& path) {
    const std::string bytes = readAll(path);
    // char may be signed: without the cast a byte such as 0xFF could turn negative and spoil the
    // comparisons and shifts below.
    auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(bytes[i]); };
    // The header: the magic 0x36 0x04, the mode and the glyphs' height.
    if (bytes.size() < 4 || byte(0) != 0x36 || byte(1) != 0x04)
        throw FontError(path + ": not a PSF 1 font");
    const std::uint8_t mode = byte(2);
    constexpr std::uint8_t k512 = 0x01, kTable = 0x02, kSequences = 0x04;
    if ((mode & (kTable | kSequences)) == 0)
        throw FontError(path + ": the font has no Unicode table");
    PsfFont font;
    font.height = byte(3);
    if (font.height == 0) throw FontError(path + ": the font's glyphs are 0 rows high");
    const std::size_t count = (mode & k512) ? 512 : 256;
    const std::size_t height = static_cast<std::size_t>(font.height);
    std::size_t at = 4;
    // With 256 glyphs of 16 rows the glyphs end at 4 + 256 * 16 = 4100; a shorter file would send
    // the copies below past its end. The loop leaves `at` on the table's first byte.
    if (bytes.size() < at + count * height)
        throw FontError(path + ": the file ends inside the glyphs");
    for (std::size_t g = 0; g < count; ++g, at += height)
        font.glyphs.emplace_back(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                                 bytes.begin() + static_cast<std::ptrdiff_t>(at + height));
    // The table: for each glyph in turn, its characters as 16-bit
    // little-endian code points, then 0xFFFE before each sequence, and
    // 0xFFFF to end the glyph's entry.
    for (std::size_t g = 0; g < count; ++g) {
        // Reset for each glyph, and once set it stays so until 0xFFFF: all code points after the
        // first 0xFFFE belong to sequences and are skipped.
        bool sequence = false;
        for (;;) {
            if (at + 2 > bytes.size())
                throw FontError(path + ": the Unicode table ends inside glyph " +
                                std::to_string(g));
            // Bytes 0x0D 0x01 give 0x010D.
            const char32_t u = static_cast<char32_t>(byte(at) | byte(at + 1) << 8);
            at += 2;
            if (u == 0xFFFF) break;
            if (u == 0xFFFE) {
                sequence = true;
                continue;
            }
            // emplace leaves an existing key alone, which is what keeps the first glyph.
            if (!sequence) font.glyphOf.emplace(u, g);
        }
    }
    return font;
}

HexFont readHex(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw FontError(path + ": cannot open");
    HexFont font;
    std::string line;
    for (int lineNo = 1; std::getline(in, line); ++lineNo) {
        // getline removes only the newline, so a file with CRLF line ends would otherwise fail the
        // digit check.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        const auto colon = line.find(':');
        const std::string code = line.substr(0, colon);
        const std::string digits = colon == std::string::npos ? "" : line.substr(colon + 1);
        const auto notHex = [](const std::string& s) {
            return s.empty() || s.find_first_not_of("0123456789ABCDEFabcdef") != std::string::npos;
        };
        // Six digits at most keep stoul within range. A row takes 2 digits at 8 pixels and 4 at
        // 16, hence 32 or 64 for 16 rows.
        if (colon == std::string::npos || notHex(code) || code.size() > 6 || notHex(digits) ||
            (digits.size() != 32 && digits.size() != 64)) {
            std::ostringstream where;
            where << path << ":" << lineNo << ": not a glyph of 8x16 or 16x16 pixels";
            throw FontError(where.str());
        }
        const char32_t c = static_cast<char32_t>(std::stoul(code, nullptr, 16));
        // Only the character of a wide glyph is kept; its pixels are dropped.
        if (digits.size() == 64) {
            font.wide.insert(c);
            continue;
        }
        Glyph g{};
        // Row 3, for instance, is digits 6 and 7.
        for (std::size_t r = 0; r < g.size(); ++r)
            g[r] = static_cast<std::uint8_t>(std::stoul(digits.substr(r * 2, 2), nullptr, 16));
        // Assignment lets a later line for the same character replace an earlier one, unlike the
        // PSF table.
        font.narrow[c] = g;
    }
    return font;
}

}  // namespace korvan::fontfile
