// The bytes of an escape sequence, as the key decoder reads them.
#pragma once

namespace korvan::tty {

inline constexpr char kEsc = '\x1b';

inline bool isFinal(unsigned char c) { return c >= 0x40 && c <= 0x7E; }
inline bool isParameter(unsigned char c) { return c >= 0x30 && c <= 0x3F; }
inline bool isIntermediate(unsigned char c) { return c >= 0x20 && c <= 0x2F; }

}  // namespace korvan::tty
