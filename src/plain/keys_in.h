// The keys of the plain front, from the bytes of its standard input.
//
// From a terminal the bytes are what the terminal sends for single key
// presses, decoded as the terminal game decodes them. From a pipe or a file
// they are the same bytes, plus a notation that scripts can be written in:
// <Up>, <Down>, <Left>, <Right>, <Enter>, <Esc>, <Space>, <Tab>,
// <Backspace>, <Home>, <End>, <PgUp>, <PgDn>, <Insert>, <Delete> and
// <F1>..<F10> (names in any case), "<<" for a "<" and a line end that is no
// key, so that a script can be laid out in lines.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tty/key_decoder.h"

namespace korvan::plain {

// The DOS bytes of a key of the notation, by its name between the angle
// brackets (any case); nullopt for a name that is no key.
std::optional<std::string> namedKey(std::string_view name);

class KeyInput {
public:
    // `script`: the input is a pipe or a file, which may use the notation.
    // `decoder`: the key decoder for the locale (and, from a terminal, the
    // terminal's own sequences).
    KeyInput(bool script, tty::KeyDecoder decoder);

    // Takes input bytes as they come.
    void feed(std::string_view bytes);
    // True while bytes are held back for what may follow them: a lone Esc,
    // an unfinished escape sequence or UTF-8 character.
    bool pending() const { return decoder_.pending(); }
    // No more bytes follow for now (the escape delay has passed): what is
    // held back is taken as typed.
    void flush();
    // The input has ended: everything held back is taken or reported.
    void end();

    // The next whole key (an extended key as its two bytes).
    std::optional<std::string> next();
    bool empty() const { return keys_.empty(); }

    // Complaints about the notation since the last call (UTF-8, one line
    // each, without line ends).
    std::vector<std::string> takeComplaints();

private:
    void decodeText(std::string_view bytes);
    void pushDecoded(std::vector<std::string>& decoded);

    bool script_;
    tty::KeyDecoder decoder_;
    std::string name_;  // a "<..." of the notation, not yet closed
    bool inName_ = false;
    std::deque<std::string> keys_;
    std::vector<std::string> complaints_;
};

}  // namespace korvan::plain
