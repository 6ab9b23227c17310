// The notation of tests/story/walkthrough.keys, as the tests and the
// benchmark read it: one word is a run of keys, <up>, <down>, <left>,
// <right>, <enter> and <space> name one each; "#" starts a comment, and
// the "? text" and "?en text" lines say what the screen shows.
//
// Header only, with no test library behind it, so that the benchmark can
// read the same file the same way.
#pragma once

#include <istream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "console/keys.h"

namespace korvan::test {

// The keystrokes a line stands for, its "#" comment cut off.
inline std::vector<std::string> keysOfLine(std::string_view line) {
    static const std::map<std::string, std::string, std::less<>> named = {
        {"<up>", std::string{'\0', char(key::scan::Up)}},
        {"<down>", std::string{'\0', char(key::scan::Down)}},
        {"<left>", std::string{'\0', char(key::scan::Left)}},
        {"<right>", std::string{'\0', char(key::scan::Right)}},
        {"<enter>", "\r"},
        {"<space>", " "},
    };
    std::vector<std::string> keys;
    std::istringstream words{std::string(line.substr(0, line.find('#')))};
    for (std::string word; words >> word;) {
        if (const auto it = named.find(word); it != named.end())
            keys.push_back(it->second);
        else
            for (char c : word) keys.emplace_back(1, c);
    }
    return keys;
}

// Every keystroke of a walkthrough, its "?" lines left out.
inline std::vector<std::string> keysOfWalkthrough(std::istream& in) {
    std::vector<std::string> keys;
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with('?')) continue;
        for (std::string& key : keysOfLine(line)) keys.push_back(std::move(key));
    }
    return keys;
}

}  // namespace korvan::test
