#include "world/text_file.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/regular_file.h"

namespace korvan {

namespace {
constexpr char kEndOfFileByte = 0x1A;
}

TextFileReader::TextFileReader(const std::filesystem::path& path) {
    OpenedFile file = openRegularFile(path);
    if (!file.status.ok()) {
        status_ = file.status;
        return;
    }
    open_ = true;
    FileBytes read = readAtMost(file.fd.get(), kMaxFile);
    if (read.status.failure() == FileStatus::Failure::TooLarge) {
        open_ = false;
        status_ = read.status;
        return;
    }
    // A failure of the reading keeps what came before it.
    failed_ = !read.status.ok();
    take(std::move(read.bytes));
}

TextFileReader TextFileReader::fromBytes(std::string bytes) {
    TextFileReader in;
    in.open_ = true;
    in.take(std::move(bytes));
    return in;
}

TextFileReader TextFileReader::over(std::shared_ptr<const std::string> bytes) {
    TextFileReader in;
    in.open_ = bytes != nullptr;
    in.bytes_ = std::move(bytes);
    if (in.bytes_) {
        in.data_ = in.bytes_->data();
        in.size_ = in.bytes_->size();
    }
    return in;
}

void TextFileReader::take(std::string bytes) {
    if (const auto end = bytes.find(kEndOfFileByte); end != std::string::npos) bytes.resize(end);
    auto kept = std::make_shared<const std::string>(std::move(bytes));
    data_ = kept->data();
    size_ = kept->size();
    bytes_ = std::move(kept);
}

std::size_t TextFileReader::next(char c, std::size_t& found) const {
    // Still the first at or after the reading position once found, until
    // the reading passes it; so each byte is searched once for each kind of
    // line end, and a file whose lines end in only one of them reads in
    // time by its size.
    if (found == kNotSearched || found < pos_) {
        const void* at = std::memchr(data_ + pos_, c, size_ - pos_);
        found =
            at != nullptr ? static_cast<std::size_t>(static_cast<const char*>(at) - data_) : size_;
    }
    return found;
}

std::string_view TextFileReader::nextLine() {
    if (atEnd()) return {};
    const char* const begin = data_ + pos_;
    const std::size_t left = size_ - pos_;
    // The line ends at the first CR or LF.
    const std::size_t end = std::min(next('\r', nextCr_), next('\n', nextLf_));
    const std::size_t len = end - pos_;
    std::size_t used = len;
    if (used < left) {
        ++used;
        if (begin[len] == '\r' && used < left && begin[used] == '\n') ++used;
    }
    pos_ += used;
    return std::string_view(begin, len < kMaxLine ? len : kMaxLine);
}

}  // namespace korvan
