#include "world/world_cache.h"

#include <sys/stat.h>
#include <time.h>

namespace korvan {

TextFileReader WorldCache::reader(const std::filesystem::path& path) {
    const auto it = files_.find(path);
    if (it != files_.end() && it->second.fixed) return TextFileReader::over(it->second.bytes);
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        // Gone, or not a file to keep: read as it is, with its error.
        if (it != files_.end()) files_.erase(it);
        return TextFileReader(path);
    }
    const Stamp now{static_cast<unsigned long long>(st.st_dev),
                    static_cast<unsigned long long>(st.st_ino), static_cast<long long>(st.st_size),
                    st.st_mtim.tv_sec * 1'000'000'000LL + st.st_mtim.tv_nsec,
                    st.st_ctim.tv_sec * 1'000'000'000LL + st.st_ctim.tv_nsec};
    if (it != files_.end() && it->second.settled && it->second.stamp == now)
        return TextFileReader::over(it->second.bytes);
    // Read afresh. The stamp is the one from before the reading: a change
    // in between shows at the next lookup and reads the file again.
    timespec clock{};
    ::clock_gettime(CLOCK_REALTIME, &clock);
    const long long readAt = clock.tv_sec * 1'000'000'000LL + clock.tv_nsec;
    constexpr long long kSettled = 2'000'000'000LL;
    const bool settled = readAt - now.modified > kSettled;
    TextFileReader in(path);
    if (in.isOpen() && !in.failed())
        files_[path] = Kept{now, false, settled, in.bytes()};
    else if (it != files_.end())
        files_.erase(path);
    return in;
}

void WorldCache::keep(const std::filesystem::path& path, std::string bytes) {
    TextFileReader in = TextFileReader::fromBytes(std::move(bytes));
    files_[path] = Kept{{}, true, true, in.bytes()};
}

}  // namespace korvan
