/*
 * Turns key indexes and typed characters from the page into byte strings for the game, and
 * supplies the name list those indexes refer to.
 */
#include "browser/page_keys.h"

#include "console/kamenicky.h"

namespace korvan::page {

std::string keyNameList() {
    std::string list;
    for (std::string_view name : kKeyNames) {
        if (!list.empty()) list += ' ';
        list += name;
    }
    return list;
}

std::string namedKeyBytes(int index, pckey::Mods m) {
    if (index < 0 || static_cast<std::size_t>(index) >= kKeyCount) return {};
    return pckey::named(static_cast<pckey::Key>(index), m);
}

std::string charKeyBytes(char32_t c, pckey::Mods m) {
    // Alt is tested first, so Alt and Ctrl held together take the Alt path.
    if (m.alt) return pckey::altChar(c);
    if (m.ctrl) return pckey::ctrlChar(c);
    const auto b = kam::textByte(c);
    return b ? std::string(1, static_cast<char>(*b)) : std::string{};
}

}  // namespace korvan::page
