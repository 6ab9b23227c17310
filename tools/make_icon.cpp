// Builds the window's icon: the pixels of the game's icon at several sizes,
// from PNG files (8-bit RGB or RGBA, as rsvg-convert writes them), written
// as a C++ table of 0xAARRGGBB pixels for the desktop's icon property.
// Without PNG files the table is empty and the window keeps the desktop's
// own icon.
//
// usage: korvan2-icon OUT.cpp [ICON.png...]
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Image {
    int width = 0, height = 0;
    std::vector<std::uint32_t> argb;
};

std::uint32_t be32(const unsigned char* p) {
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

int paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}

Image readPng(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path + ": cannot open");
    std::ostringstream s;
    s << in.rdbuf();
    const std::string d = s.str();
    const auto* p = reinterpret_cast<const unsigned char*>(d.data());
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (d.size() < 8 || !std::equal(kSignature, kSignature + 8, p))
        throw std::runtime_error(path + ": not a PNG file");
    Image img;
    int depth = 0, colour = 0, interlace = 0;
    std::string compressed;
    for (std::size_t at = 8; at + 12 <= d.size();) {
        const std::uint32_t length = be32(p + at);
        const std::string type(d, at + 4, 4);
        if (at + 12 + length > d.size()) throw std::runtime_error(path + ": truncated");
        const unsigned char* data = p + at + 8;
        if (type == "IHDR" && length >= 13) {
            img.width = static_cast<int>(be32(data));
            img.height = static_cast<int>(be32(data + 4));
            depth = data[8];
            colour = data[9];
            interlace = data[12];
        } else if (type == "IDAT") {
            compressed.append(reinterpret_cast<const char*>(data), length);
        } else if (type == "IEND") {
            break;
        }
        at += 12 + length;
    }
    if (depth != 8 || (colour != 2 && colour != 6) || interlace != 0 || img.width <= 0 ||
        img.height <= 0 || img.width > 1024 || img.height > 1024)
        throw std::runtime_error(path + ": not a plain 8-bit RGB or RGBA image");
    const int channels = colour == 6 ? 4 : 3;
    const std::size_t stride = static_cast<std::size_t>(img.width) * channels;
    std::vector<unsigned char> raw((stride + 1) * img.height);
    uLongf rawSize = raw.size();
    if (uncompress(raw.data(), &rawSize, reinterpret_cast<const Bytef*>(compressed.data()),
                   compressed.size()) != Z_OK ||
        rawSize != raw.size())
        throw std::runtime_error(path + ": damaged image data");
    std::vector<unsigned char> previous(stride, 0), line(stride);
    img.argb.reserve(static_cast<std::size_t>(img.width) * img.height);
    for (int y = 0; y < img.height; ++y) {
        const unsigned char* row = raw.data() + y * (stride + 1);
        const int filter = row[0];
        for (std::size_t i = 0; i < stride; ++i) {
            const int a = i >= static_cast<std::size_t>(channels) ? line[i - channels] : 0;
            const int b = previous[i];
            const int c = i >= static_cast<std::size_t>(channels) ? previous[i - channels] : 0;
            int v = row[1 + i];
            switch (filter) {
                case 0: break;
                case 1: v += a; break;
                case 2: v += b; break;
                case 3: v += (a + b) / 2; break;
                case 4: v += paeth(a, b, c); break;
                default: throw std::runtime_error(path + ": unknown filter");
            }
            line[i] = static_cast<unsigned char>(v);
        }
        for (int x = 0; x < img.width; ++x) {
            const unsigned char* px = line.data() + static_cast<std::size_t>(x) * channels;
            const std::uint32_t alpha = channels == 4 ? px[3] : 0xFF;
            img.argb.push_back(alpha << 24 | std::uint32_t{px[0]} << 16 |
                               std::uint32_t{px[1]} << 8 | px[2]);
        }
        previous = line;
    }
    return img;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 2) {
        std::cerr << "usage: korvan2-icon OUT.cpp [ICON.png...]\n";
        return 2;
    }
    try {
        std::string out =
            "// Made by korvan2-icon from the game's icon; do not edit.\n"
            "#include \"window/icon.h\"\n\n"
            "namespace korvan::window {\n\n";
        std::string table;
        for (int i = 2; i < argc; ++i) {
            const Image img = readPng(argv[i]);
            const std::string name = "kPixels" + std::to_string(i - 2);
            out += "static const std::uint32_t " + name + "[] = {";
            for (std::size_t k = 0; k < img.argb.size(); ++k) {
                char hex[24];
                std::snprintf(hex, sizeof hex, "%s0x%08X,", k % 8 == 0 ? "\n    " : " ",
                              static_cast<unsigned>(img.argb[k]));
                out += hex;
            }
            out += "\n};\n";
            table += "    {" + std::to_string(img.width) + ", " + std::to_string(img.height) +
                     ", " + name + "},\n";
        }
        out += "\nconst std::vector<IconImage> kIcons = {\n" + table + "};\n\n";
        out += "}  // namespace korvan::window\n";
        std::ofstream o(argv[1], std::ios::binary);
        o << out;
        if (!o.flush()) throw std::runtime_error(std::string(argv[1]) + ": cannot write");
    } catch (const std::exception& e) {
        std::cerr << "korvan2-icon: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
