#include "save/save_file.h"

#include <cerrno>
#include <string>

#include "platform/durable_file.h"
#include "platform/file_lock.h"
#include "platform/regular_file.h"
#include "save/dos_errors.h"
#include "world/number.h"
#include "world/text_file.h"

namespace korvan {

namespace fs = std::filesystem;

namespace {

// Visits the saved fields of `s` in the order of their lines in the file:
// `v` gets each number field (std::int16_t) and each text field (Text).
template <class State, class Visitor>
void visitSavedFields(State& s, Visitor&& v) {
    v(s.location);                           // 1
    v(s.money);                              // 2
    v(s.itemCount);                          // 3
    v(s.score);                              // 4
    v(s.bookPresent);                        // 5
    v(s.corpseNoteState);                    // 6
    v(s.corpseState);                        // 7
    v(s.stonesIntact);                       // 8
    v(s.reserved1);                          // 9
    v(s.deadCardState);                      // 10
    v(s.creditCardState);                    // 11
    v(s.smugglerState);                      // 12
    v(s.shovelState);                        // 13
    v(s.reserved2);                          // 14
    v(s.reserved3);                          // 15
    v(s.reserved4);                          // 16
    v(s.killerPresent);                      // 17
    v(s.reserved6);                          // 18: reserved6 comes before reserved5
    v(s.reserved5);                          // 19
    for (auto& slot : s.inventory) v(slot);  // 20-29: slots 1 to 10
    v(s.slovakPolicemanPresent);             // 30
    v(s.russianPolicemanPresent);            // 31
    v(s.ticketBought);                       // 32
    v(s.reserved7);                          // 33
    v(s.bossState);                          // 34
    v(s.briefcaseState);                     // 35
    v(s.day);                                // 36
    v(s.clock);                              // 37
    v(s.policeCalled);                       // 38
    v(s.crimeSceneState);                    // 39
    v(s.fakeCardState);                      // 40
    v(s.bossNumberKnown);                    // 41
    v(s.cardCodeState);                      // 42
    v(s.moscowTripState);                    // 43
    v(s.bossMeetingState);                   // 44
}

template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

// The whole of the saved game `file` into `bytes`. Only a regular file is
// read: a pipe would make the game wait for ever at the open and a device
// could be read without end. Anything else, and a file longer than any
// save, is refused as access denied.
std::int16_t readSaveBytes(const fs::path& file, std::string& bytes) {
    OpenedFile f = openRegularFile(file);
    if (f.status.failure() == FileStatus::Failure::NotRegular) return io::AccessDenied;
    if (!f.status.ok()) return ioErrorOf(f.status.errnum(), file, false);
    // A save written in place holds its file locked until it is complete:
    // the load waits for it rather than read a part, but not for a lock
    // that another program keeps: then the file is in use.
    if (lockWithin(f.fd.get(), LockKind::Shared, kLockPatience).errnum() == EWOULDBLOCK)
        return ioErrorOf(EWOULDBLOCK, file, false);
    FileBytes read = readAtMost(f.fd.get(), kMaxSaveBytes);
    if (read.status.failure() == FileStatus::Failure::TooLarge) return io::AccessDenied;
    if (!read.status.ok()) return io::DiskRead;
    bytes = std::move(read.bytes);
    return io::Ok;
}

}  // namespace

std::string savedGameText(const GameState& s) {
    std::string out;
    visitSavedFields(s, Overloaded{
                            [&](std::int16_t n) { out += std::to_string(n) + "\r\n"; },
                            [&](const Text& t) { out += t + "\r\n"; },
                        });
    return out;
}

void parseSavedGame(std::string bytes, GameState& s) {
    TextFileReader in = TextFileReader::fromBytes(std::move(bytes));
    visitSavedFields(s, Overloaded{
                            [&](std::int16_t& n) { n = parseNumber(in.readLine()); },
                            [&](Text& t) { t = in.readLine(); },
                        });
}

std::int16_t readSavedGame(const fs::path& file, GameState& s) {
    std::string bytes;
    if (const std::int16_t error = readSaveBytes(file, bytes); error != io::Ok) return error;
    parseSavedGame(std::move(bytes), s);
    return io::Ok;
}

std::int16_t writeSavedGame(const fs::path& file, const std::string& bytes) {
    const DurableWrite w = writeDurably(file, bytes, ".korvan2-save-");
    if (w.status.failure() == FileStatus::Failure::NotRegular) return io::AccessDenied;
    return ioErrorOf(w.status.errnum(), w.target, true);
}

}  // namespace korvan
