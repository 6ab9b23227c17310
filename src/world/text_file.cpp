#include "world/text_file.h"

#include <cerrno>

namespace korvan {

namespace {
constexpr int kEndOfFileByte = 0x1A;
}

TextFileReader::TextFileReader(const std::filesystem::path& path) {
    errno = 0;
    file_ = std::fopen(path.c_str(), "rb");
    if (!file_) error_ = errno ? errno : ENOENT;
}

TextFileReader::~TextFileReader() {
    if (file_) std::fclose(file_);
}

int TextFileReader::next() {
    if (ended_ || !file_) return EOF;
    const int c = std::fgetc(file_);
    if (c == EOF) {
        if (std::ferror(file_)) failed_ = true;
        ended_ = true;
        return EOF;
    }
    if (c == kEndOfFileByte) {
        ended_ = true;
        return EOF;
    }
    return c;
}

int TextFileReader::peek() {
    if (ended_ || !file_) return EOF;
    const int c = std::fgetc(file_);
    if (c == EOF) {
        if (std::ferror(file_)) failed_ = true;
        return EOF;
    }
    std::ungetc(c, file_);
    return c;
}

bool TextFileReader::atEnd() {
    if (!ended_) {
        const int c = peek();
        if (c == EOF || c == kEndOfFileByte) ended_ = true;
    }
    return ended_;
}

std::string TextFileReader::readLine() {
    std::string line;
    for (;;) {
        const int c = next();
        if (c == EOF) break;
        if (c == '\r') {
            if (peek() == '\n') next();
            break;
        }
        if (c == '\n') break;
        if (line.size() < kMaxLine) line += static_cast<char>(c);
    }
    return line;
}

}  // namespace korvan
