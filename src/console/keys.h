// Key bytes as the DOS keyboard reader delivers them: ordinary keys as their
// character byte (Kamenický for Slovak letters), an extended key as a zero
// byte followed by its scan code.
#pragma once

#include <cstdint>

namespace korvan::key {

inline constexpr std::uint8_t Extended = 0;
inline constexpr std::uint8_t Backspace = 8;
inline constexpr std::uint8_t Tab = 9;
inline constexpr std::uint8_t Enter = 13;
inline constexpr std::uint8_t Esc = 27;

// Scan codes, the second byte of an extended key.
namespace scan {
inline constexpr std::uint8_t F1 = 59;  // F1..F10 are 59..68
inline constexpr std::uint8_t F10 = 68;
inline constexpr std::uint8_t Home = 71;
inline constexpr std::uint8_t Up = 72;  // 'H'
inline constexpr std::uint8_t PageUp = 73;
inline constexpr std::uint8_t Left = 75;   // 'K'
inline constexpr std::uint8_t Right = 77;  // 'M'
inline constexpr std::uint8_t End = 79;
inline constexpr std::uint8_t Down = 80;  // 'P'
inline constexpr std::uint8_t PageDown = 81;
inline constexpr std::uint8_t Insert = 82;
inline constexpr std::uint8_t Delete = 83;
constexpr std::uint8_t f(int n) { return static_cast<std::uint8_t>(F1 + n - 1); }
}  // namespace scan

}  // namespace korvan::key
