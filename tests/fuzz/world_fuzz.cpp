// A world data file through every loader that reads it: the exits and the
// descriptions of each location, the examine and the use texts of each
// object. A damaged file gives a DataError, never more than the game holds.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "game/load.h"
#include "game/state.h"
#include "world/world.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace korvan;
    // The same bytes as each of the four files, from memory.
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const World world = World::ofBytes(bytes, bytes, bytes, bytes);
    auto fits = [](const auto& lines, std::size_t first, std::size_t rest) {
        for (std::size_t i = 0; i < lines.size(); ++i)
            FUZZ_CHECK(lines[i].size() <= (i == 0 ? first : rest));
    };
    // Every record whose key the file holds, and a few it cannot hold.
    std::vector<int> numbers{-1, 100};
    for (int n = 0; n <= 99; ++n)
        if (bytes.find(*recordKey(n)) != std::string_view::npos || n == 0) numbers.push_back(n);
    for (int n : numbers) {
        GameState s;
        s.location = static_cast<std::int16_t>(n);
        s.textId = static_cast<std::int16_t>(n);
        try {
            loadLocation(world, s);
            FUZZ_CHECK(n >= 0 && n <= 99);
            fits(s.descriptionLines, 79, 255);
        } catch (const DataError&) {
        }
        try {
            loadExamineText(world, s);
            fits(s.objectTextLines, 79, 255);
            for (std::size_t i = 4; i < s.objectTextLines.size(); ++i)
                FUZZ_CHECK(s.objectTextLines[i].empty());
        } catch (const DataError&) {
        }
        try {
            loadUseText(world, s);
            fits(s.objectTextLines, 79, 255);
        } catch (const DataError&) {
        }
    }
    return 0;
}
