// A world data file through every loader that reads it: the exits and the
// descriptions of each location, the examine and the use texts of each
// object. A damaged file gives a DataError, never more than the game holds.
// Each loader scans the file from its start, so each input looks up a
// bounded set of records: the first keys that begin its lines, and a few
// that it cannot hold.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "world/world.h"

// A damaged file is reported by an exception, often many times an input;
// the sanitizer's fake stacks for use after return would be collected at
// every throw and take most of the time.
extern "C" const char* __asan_default_options() { return "detect_stack_use_after_return=0"; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace korvan;
    // The same bytes as each of the four files, from memory.
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const World world = World::ofBytes(bytes, bytes, bytes, bytes);
    auto fits = [](const auto& lines, std::size_t first, std::size_t rest) {
        for (std::size_t i = 0; i < lines.size(); ++i)
            FUZZ_CHECK(lines[i].size() <= (i == 0 ? first : rest));
    };
    // The records whose keys begin the first lines, and a few it cannot hold.
    std::vector<int> numbers{-1, 100, 0};
    constexpr std::size_t kRecords = 8;
    for (std::size_t at = 0; at < bytes.size() && numbers.size() < 3 + kRecords;) {
        const std::string_view start = std::string_view(bytes).substr(at, 3);
        const bool oneDigit = start.size() == 3 && start[1] == ' ';
        if (start.size() == 3 && start[2] == ':' && start[0] >= '0' && start[0] <= '9' &&
            (oneDigit || (start[0] != '0' && start[1] >= '0' && start[1] <= '9'))) {
            const int n = oneDigit ? start[0] - '0' : (start[0] - '0') * 10 + start[1] - '0';
            FUZZ_CHECK(recordKey(n) == std::string(start));
            if (std::find(numbers.begin(), numbers.end(), n) == numbers.end()) numbers.push_back(n);
        }
        at = bytes.find_first_of("\r\n", at);
        if (at == std::string::npos) break;
        ++at;
    }
    for (int n : numbers) {
        try {
            const LocationRecord here = readLocation(world, n);
            FUZZ_CHECK(n >= 0 && n <= 99);
            fits(here.descriptionLines, 79, 255);
        } catch (const DataError&) {
        }
        try {
            const ObjectText text = readExamineText(world, n);
            fits(text.lines, 79, 255);
            for (std::size_t i = 4; i < text.lines.size(); ++i) FUZZ_CHECK(text.lines[i].empty());
        } catch (const DataError&) {
        }
        try {
            fits(readUseText(world, n).lines, 79, 255);
        } catch (const DataError&) {
        }
    }
    return 0;
}
