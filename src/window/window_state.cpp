/*
 * Turns the window's state into a few lines of name=value text and back, and keeps that text in a
 * file under the user's configuration directory. stateFile only builds the path; loadState reads
 * the file with a size limit and hands its bytes to parseState, while saveState writes what
 * formatState gives. Reading is all or nothing: one bad line or one missing required name yields
 * no state, only a sentence for the caller. formatState and parseState have to change together,
 * since each line written must be one that the parser accepts.
 */
#include "window/window_state.h"
#include "language/texts.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <mutex>
#include <set>

#include "language/system_reason.h"
#include "platform/durable_file.h"
#include "platform/regular_file.h"

namespace korvan::window {

namespace fs = std::filesystem;

namespace {

// The longest file that is read: a file of a few lines.
constexpr std::size_t kMostBytes = 4096;

// Sizes beyond any screen are damage, not a wish.
constexpr int kLargest = 16384;

// Takes a whole string of decimal digits worth 1 to kLargest. from_chars skips no blanks and stops
// at the first character it cannot use, so comparing `end` with the end of the text turns away
// "1080x2" and "10 "; a number too big for an int comes back as an error in `ec`.
std::optional<int> number(std::string_view s) {
    int v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || s.empty() || s[0] == '+' || v < 1 ||
        v > kLargest)
        return std::nullopt;
    return v;
}

// Splits at the first x: "1440x1080" gives 1440 and 1080. A second x lands in the height, where
// number() refuses it, as it refuses a blank on either side of the x.
std::optional<Size> size(std::string_view s) {
    const auto x = s.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    const auto w = number(s.substr(0, x));
    const auto h = number(s.substr(x + 1));
    if (!w || !h) return std::nullopt;
    return Size{*w, *h};
}

// The value of a line that takes one of two words: true for `yes`, false
// for `no`; nothing for any other.
std::optional<bool> either(std::string_view value, std::string_view yes, std::string_view no) {
    if (value == yes) return true;
    if (value == no) return false;
    return std::nullopt;
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    // The carriage return goes too, so a file saved with CR LF line ends reads the same.
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

}  // namespace

// The first three settings are written each time because parseState demands them; the last two may
// be left out because it fills in their defaults.
std::string formatState(const WindowState& state) {
    return "# korvan2's window as it was when the game last ended\n"
           "size=" +
           std::to_string(state.size.w) + "x" + std::to_string(state.size.h) +
           "\naspect=" + (state.aspect == Aspect::Monitor ? "4:3" : "1:1") +
           "\nfullscreen=" + (state.fullScreen ? "yes" : "no") + "\n" +
           (state.maximised ? "maximised=yes\n" : "") + (state.briefPlaces ? "" : "places=whole\n");
}

ParsedState parseState(std::string_view text) {
    ParsedState p;
    std::optional<Size> sz;
    // The aspect as "4:3 rather than 1:1", and the lines of two words.
    std::optional<bool> monitor, full, maximised, brief;
    int lineNo = 0;
    while (!text.empty()) {
        const auto end = text.find('\n');
        // On a last line without a line feed `end` is npos: substr then takes all that is left,
        // and the next step empties `text`, which ends the loop.
        const std::string_view line = trimmed(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // Counted before comments and empty lines are skipped, so that the number in an error is
        // the one an editor shows.
        ++lineNo;
        if (line.empty() || line[0] == '#') continue;
        const auto eq = line.find('=');
        // A line that is not name=value has no name that is ours.
        const std::string_view name =
            eq == std::string_view::npos ? std::string_view{} : trimmed(line.substr(0, eq));
        const std::string_view value =
            eq == std::string_view::npos ? std::string_view{} : trimmed(line.substr(eq + 1));
        // Stays false for an unknown name, which is therefore an error just like a bad value. A
        // name given twice is none: the later value replaces the earlier.
        bool good = false;
        if (name == "size")
            good = (sz = size(value)).has_value();
        else if (name == "aspect")
            good = (monitor = either(value, "4:3", "1:1")).has_value();
        else if (name == "places")
            good = (brief = either(value, "brief", "whole")).has_value();
        else if (name == "fullscreen")
            good = (full = either(value, "yes", "no")).has_value();
        else if (name == "maximised")
            good = (maximised = either(value, "yes", "no")).has_value();
        if (!good) {
            p.error = fill("riadok {line} sa nedá prečítať"_m, {{"line", std::to_string(lineNo)}});
            return p;
        }
    }
    // Only the first missing name is reported, in the order size, aspect, fullscreen.
    if (!sz || !monitor || !full) {
        p.error = !sz        ? "chýba riadok size"_m
                  : !monitor ? "chýba riadok aspect"_m
                             : "chýba riadok fullscreen"_m;
        return p;
    }
    // The two fallbacks must stay equal to the defaults in WindowState and to what formatState
    // leaves out, or a saved state would come back different.
    p.state = WindowState{*sz, *monitor ? Aspect::Monitor : Aspect::Square, *full,
                          maximised.value_or(false), brief.value_or(true)};
    return p;
}

fs::path stateFile(const char* xdgConfigHome, const char* home) {
    // A relative path would depend on the directory the game was started in, so only a leading
    // slash counts; an empty string fails that test as well.
    if (xdgConfigHome != nullptr && xdgConfigHome[0] == '/')
        return fs::path(xdgConfigHome) / "korvan2" / "window";
    if (home != nullptr && home[0] == '/') return fs::path(home) / ".config" / "korvan2" / "window";
    return {};
}

// `note` is left as it was on success and when the file does not exist yet, so a caller that tests
// it should pass it in empty.
std::optional<WindowState> loadState(const fs::path& file, std::string& note) {
    // A file of a few lines; anything much larger is not ours.
    const FileBytes read = readRegularFile(file, kMostBytes);
    switch (read.status.failure()) {
        case FileStatus::Failure::None: break;
        case FileStatus::Failure::NotRegular:
            note = fill("{file}: nie je obyčajný súbor, okno ho nepoužije"_m,
                        {{"file", file.string()}});
            return std::nullopt;
        case FileStatus::Failure::TooLarge:
            note = fill("{file}: súbor je príliš veľký, okno ho nepoužije"_m,
                        {{"file", file.string()}});
            return std::nullopt;
        case FileStatus::Failure::System:
            // None yet: nothing to say.
            if (read.status.errnum() != ENOENT)
                note = fill("{file}: súbor sa nedá prečítať, okno ho nepoužije"_m,
                            {{"file", file.string()}});
            return std::nullopt;
    }
    // parseState sets its error whenever it gives no state, so {problem} below has a text to show.
    ParsedState p = parseState(read.bytes);
    if (!p.state)
        note = fill("{file}: {problem}, okno ho nepoužije"_m,
                    {{"file", file.string()}, {"problem", p.error}});
    return p.state;
}

bool saveState(const fs::path& file, const WindowState& state) {
    // stateFile gives an empty path when there is no absolute directory to use; nothing is tried
    // or said then.
    if (file.empty()) return false;
    FileStatus status = FileStatus::success();
    fs::path partial;
    // Makes the directories from the top down, as mkdir creates one level at a time: for
    // /home/u/.config/korvan2/window it tries /, /home, /home/u and so on to korvan2. One that
    // exists answers EEXIST, which is no failure.
    for (const fs::path& part : file.parent_path()) {
        partial /= part;
        if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) {
            status = FileStatus::systemError(errno);
            break;
        }
    }
    // A unique temporary file, made anew and never through a link, renamed
    // over the old one: two games that end at once each leave a whole file.
    if (status.ok()) status = writeDurably(file, formatState(state), ".korvan2-window-").status;
    if (status.ok()) return true;
    // Said once for each file, however often the window tries.
    static std::mutex lock;
    // Lives as long as the program and is shared by all callers, hence the lock, which is held
    // until the message is out.
    static std::set<fs::path> told;
    const std::lock_guard<std::mutex> hold(lock);
    // insert reports true only for a path not yet in the set, so later failures for the same file
    // return false silently, even if their reason is another.
    if (told.insert(file).second) {
        const std::string sentence =
            status.failure() == FileStatus::Failure::NotRegular
                ? fill("Stav okna sa nedá uložiť do {file}: nie je to obyčajný súbor."_m,
                       {{"file", file.string()}})
                : withReason(
                      fill("Stav okna sa nedá uložiť do {file}"_m, {{"file", file.string()}}),
                      status.errnum());
        std::fprintf(stderr, "korvan2: %s\n", sentence.c_str());
    }
    return false;
}

}  // namespace korvan::window
