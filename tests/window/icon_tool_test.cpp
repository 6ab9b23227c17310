// The icon tool reads the PNG files that rsvg-convert writes: every row
// filter, RGB and RGBA, written back as the desktop's 0xAARRGGBB pixels; and
// it refuses what it cannot read.
#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// PNG stores its numbers with the most significant byte first, whatever order the machine uses: a
// length of 13 becomes the bytes 00 00 00 0D.
void put32(std::string& s, std::uint32_t v) {
    for (int shift : {24, 16, 8, 0}) s += static_cast<char>((v >> shift) & 0xFF);
}

// Appends one PNG chunk: length, type, data and checksum. The length counts the data alone, while
// the CRC covers the type and the data, which is why those two are joined first. An empty chunk
// such as IEND still gets a length of 0 and a CRC over its four letters.
void chunk(std::string& png, const std::string& type, const std::string& data) {
    put32(png, static_cast<std::uint32_t>(data.size()));
    const std::string body = type + data;
    png += body;
    put32(png, static_cast<std::uint32_t>(
                   crc32(0, reinterpret_cast<const Bytef*>(body.data()), body.size())));
}

// PNG's Paeth predictor: of left (a), above (b) and upper left (c), the one nearest to a + b - c.
// Ties go to a, then b, and a decoder must break them the same way or its pixels drift. With a =
// 10, b = 20, c = 15 the estimate is 15, the distances are 5, 5 and 0, and c is taken.
int paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// A PNG of `rows` (each channels * width bytes), row y filtered with
// filters[y].
std::string png(int width, int channels, const std::vector<std::vector<std::uint8_t>>& rows,
                const std::vector<int>& filters, int depth = 8) {
    std::string raw;
    // The first row has nothing above it, and PNG predicts it from a row of zeros. rows must not
    // be empty, since its first row sets the length.
    std::vector<std::uint8_t> above(rows[0].size(), 0);
    for (std::size_t y = 0; y < rows.size(); ++y) {
        const auto& r = rows[y];
        // The filter number goes in unchecked, so a test can write one that PNG does not define;
        // such a row is then stored with a prediction of 0.
        raw += static_cast<char>(filters[y]);
        for (std::size_t i = 0; i < r.size(); ++i) {
            // The left neighbour is the same channel of the previous pixel, so it lies `channels`
            // bytes back, not one. The first pixel of a row has none and uses 0.
            const int a = i >= static_cast<std::size_t>(channels) ? r[i - channels] : 0;
            const int b = above[i];
            const int c = i >= static_cast<std::size_t>(channels) ? above[i - channels] : 0;
            const int predicted = filters[y] == 1   ? a
                                  : filters[y] == 2 ? b
                                  : filters[y] == 3 ? (a + b) / 2
                                  : filters[y] == 4 ? paeth(a, b, c)
                                                    : 0;
            // Differences wrap modulo 256. In the RGBA test below, 15 after a left neighbour of
            // 190 gives -175, stored as 81; the reader adds 190 + 81 = 271 and keeps 15.
            raw += static_cast<char>((r[i] - predicted) & 0xFF);
        }
        // Predictions use the original bytes of the row above, not the filtered ones, because
        // those are what a decoder has rebuilt by then.
        above = r;
    }
    // `size` goes in as the room available and comes back as the length used, so the buffer is cut
    // to it before the data is split into chunks.
    uLongf size = compressBound(raw.size());
    std::string z(size, '\0');
    compress(reinterpret_cast<Bytef*>(z.data()), &size, reinterpret_cast<const Bytef*>(raw.data()),
             raw.size());
    z.resize(size);
    std::string out = "\x89PNG\r\n\x1a\n";
    std::string header;
    put32(header, static_cast<std::uint32_t>(width));
    put32(header, static_cast<std::uint32_t>(rows.size()));
    // The depth changes only the header, and the row bytes stay as given. A caller who passes 16
    // must supply two bytes for each channel.
    header += static_cast<char>(depth);
    // Colour type 6 is RGB with alpha and 2 is plain RGB. The three zero bytes that follow are the
    // compression method, the filter method and no interlacing.
    header += static_cast<char>(channels == 4 ? 6 : 2);
    header += std::string(3, '\0');
    chunk(out, "IHDR", header);
    // Two data chunks: the tool joins them.
    chunk(out, "IDAT", z.substr(0, z.size() / 2));
    chunk(out, "IDAT", z.substr(z.size() / 2));
    chunk(out, "IEND", "");
    return out;
}

// Each test gets a temporary directory of its own, holding its input PNGs, the generated table and
// the tool's error output. A test writes its inputs with write(), passes the paths to run() and
// picks the numbers out of the table with pixels().
class IconTool : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X's in place, so this has to be a writable array and not a pointer
        // to a literal.
        char pattern[] = "/tmp/korvan2-icon-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string write(const std::string& name, const std::string& bytes) {
        const std::string path = (dir_ / name).string();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    // Runs the tool on `pngs`; its exit status, and the table it wrote.
    int run(const std::vector<std::string>& pngs, std::string& table) {
        std::string command = KORVAN2_ICON_TOOL " " + (dir_ / "out.cpp").string();
        for (const auto& p : pngs) command += " " + p;
        command += " 2> " + (dir_ / "err").string();
        const int status = std::system(command.c_str());
        std::ifstream in(dir_ / "out.cpp");
        std::ostringstream s;
        s << in.rdbuf();
        table = s.str();
        // A tool that dies by a signal shows up as -1 or as the shell's 128 plus the signal
        // number, so a crash cannot pass for the exit status 1 that the tests expect on a refusal.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::vector<std::uint32_t> pixels(const std::string& table) {
        std::vector<std::uint32_t> v;
        // Matches just eight upper-case digits, so the table must pad its numbers with zeros: a
        // pixel of 0 has to appear as 0x00000000.
        const std::regex hex("0x([0-9A-F]{8})");
        for (auto it = std::sregex_iterator(table.begin(), table.end(), hex);
             it != std::sregex_iterator(); ++it)
            v.push_back(static_cast<std::uint32_t>(std::stoul((*it)[1], nullptr, 16)));
        return v;
    }
    fs::path dir_;
};

TEST_F(IconTool, EveryFilterOfRgbaAndRgbGivesThePixelsBack) {
    // Three pixels a row, values that make the filters differ.
    const std::vector<std::vector<std::uint8_t>> rgba = {
        {10, 200, 30, 255, 250, 5, 60, 128, 0, 0, 0, 0},
        {11, 190, 40, 255, 240, 15, 70, 64, 90, 91, 92, 93},
        {200, 100, 50, 25, 12, 6, 3, 1, 255, 255, 255, 255},
        {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
        {99, 0, 99, 0, 0, 99, 0, 99, 128, 128, 128, 128},
    };
    // The first row uses Paeth although no row lies above it, which tests the predictor against
    // zeros at the picture's edge.
    const std::vector<std::vector<std::uint8_t>> rgb = {
        {10, 200, 30, 250, 5, 60}, {200, 100, 50, 12, 6, 3}, {7, 77, 177, 255, 0, 255}};
    std::string table;
    ASSERT_EQ(run({write("a.png", png(3, 4, rgba, {0, 1, 2, 3, 4})),
                   write("b.png", png(2, 3, rgb, {4, 3, 1}))},
                  table),
              0);
    // The file's order is R, G, B, A but the wanted number starts with alpha: 10, 200, 30, 255
    // becomes 0xFF0AC81E.
    std::vector<std::uint32_t> want;
    for (const auto& r : rgba)
        for (std::size_t i = 0; i < r.size(); i += 4)
            want.push_back(std::uint32_t{r[i + 3]} << 24 | std::uint32_t{r[i]} << 16 |
                           std::uint32_t{r[i + 1]} << 8 | r[i + 2]);
    // RGB has no alpha, so each pixel must come out fully opaque.
    for (const auto& r : rgb)
        for (std::size_t i = 0; i < r.size(); i += 3)
            want.push_back(0xFF000000u | std::uint32_t{r[i]} << 16 | std::uint32_t{r[i + 1]} << 8 |
                           r[i + 2]);
    EXPECT_EQ(pixels(table), want);
    // Each entry holds width, height and the name of its pixel array, numbered from 0 in the order
    // of the command line.
    EXPECT_NE(table.find("{3, 5, kPixels0}"), std::string::npos) << table;
    EXPECT_NE(table.find("{2, 3, kPixels1}"), std::string::npos) << table;
}

TEST_F(IconTool, NoFilesGiveNoIconAndWhatItCannotReadStopsIt) {
    std::string table;
    ASSERT_EQ(run({}, table), 0);
    EXPECT_TRUE(pixels(table).empty());
    EXPECT_NE(table.find("const std::vector<IconImage> kIcons = {\n};"), std::string::npos);

    // Six bytes serve both shapes below: one RGB pixel at 16 bits a channel, or two at 8 bits.
    // Only the property under test is therefore wrong in each file.
    const std::vector<std::vector<std::uint8_t>> row = {{1, 2, 3, 4, 5, 6}};
    // The cut at 40 bytes falls inside a chunk's head: the signature takes 8 bytes and IHDR 25,
    // which leaves 7 of the 8 bytes of the first IDAT's length and type.
    for (const std::string& bad :
         {std::string("GIF89a not a png"), png(1, 3, row, {0}, 16),  // 16 bits a channel
          png(2, 3, row, {5}),                                       // no such filter
          png(2, 3, row, {0}).substr(0, 40)})
        EXPECT_EQ(run({write("bad.png", bad)}, table), 1);
}

}  // namespace
