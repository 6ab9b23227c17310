// The "s" and "l" commands and their shared result screen.
//
// A save writes the whole file before it reports anything, and replaces an
// older save of that name only once the new one is safely on the disk. A
// load reads the file into a copy of the game and takes it over only when
// the file could be read and its location exists in the world data.
#include "save/save.h"

#include <filesystem>
#include <optional>
#include <string_view>

#include "console/kamenicky.h"
#include "game/backgrounds.h"
#include "game/number_text.h"
#include "save/save_file.h"

namespace korvan {

namespace {

// Steps 1 to 6 of both commands: the name of the file, typed by the player,
// with ".sav" added in every case. False when the player closed the game's
// window instead: nothing is read or written then, and no result shown.
bool askFileName(Game& g, std::string_view question) {
    messageBox(g);
    g.con.writeLnAt(5, 19, question);
    g.con.gotoXY(5, 20);
    std::optional<std::string> typed = g.con.readLine();
    if (!typed) return false;
    g.saveFileName = std::move(*typed);
    if (g.saveFileName.empty()) g.saveFileName = "default"_k;
    g.saveFileName += ".sav"_k;
    return true;
}

// The player types the name in the game's characters; the file system gets
// it as UTF-8, in the save directory unless the name is a whole path.
std::filesystem::path fileOf(const Game& g) { return g.saveDir / kam::toUtf8(g.saveFileName); }

// True when the world data hold the exits and the description of the
// location.
bool locationExists(const Game& g, std::int16_t location) {
    try {
        readLocation(g.world, location);
        return true;
    } catch (const DataError&) {
        return false;
    }
}

}  // namespace

std::optional<std::string_view> fileErrorMessage(std::int16_t error) {
    switch (error) {
        case io::FileNotFound: return "Súbor nebol nájdený!"_k;
        case io::PathNotFound: return "Cesta nebola nájdená!"_k;
        case io::AccessDenied: return "Prístup bol zamietnutý!"_k;
        case io::DiskRead: return "Z disku sa nedá čítať!"_k;
        case io::DiskWrite: return "Na disk sa nedá zapisovať!"_k;
        case io::WriteProtected: return "Disk je chránený proti zápisu!"_k;
        case io::DriveNotReady: return "Zariadenie nie je pripravené!"_k;
        case io::CrcError: return "Chyba CRC súčtu v súbore!"_k;
        case io::SectorNotFound: return "Sektor nebol nájdený!"_k;
        case io::DamagedFile: return "Súbor je poškodený: také miesto v hre nie je!"_k;
        default: return std::nullopt;
    }
}

std::int16_t saveGame(Game& g) {
    if (!askFileName(g, "Napíš názov hry, ktorú chceš uložiť:"_k)) return io::GivenUp;
    const std::int16_t error = writeSavedGame(fileOf(g), savedGameText(g.s));
    showFileResult(g, error);
    return error;
}

std::int16_t takeSavedGame(const Game& g, std::string bytes, GameState& loaded) {
    if (bytes.size() > kMaxSaveBytes) return io::AccessDenied;
    GameState read = loaded;
    parseSavedGame(std::move(bytes), read);
    if (!locationExists(g, read.location)) return io::DamagedFile;
    loaded = std::move(read);
    return io::Ok;
}

std::int16_t loadGame(Game& g) {
    if (!askFileName(g, "Napíš názov hry, ktorú chceš nahrať:"_k)) return io::GivenUp;
    GameState loaded = g.s;
    std::int16_t error = readSavedGame(fileOf(g), loaded);
    if (error == io::Ok && !locationExists(g, loaded.location)) error = io::DamagedFile;
    if (error == io::Ok) {
        g.s = std::move(loaded);
        g.shown.place = 0;
    }
    showFileResult(g, error);
    return error;
}

void showFileResult(Game& g, std::int16_t error) {
    messageBox(g);
    g.con.gotoXY(5, 21);
    if (const auto message = fileErrorMessage(error)) g.con.writeLn(*message);
    if (error != io::Ok) {
        Text line{"Nastala chyba č."_k};
        line += number(error);
        g.con.writeLnAt(5, 19, line);
        g.con.toneOn(700);
        g.con.delaySteps(30);
        g.con.toneOff();
    } else {
        Text line{"Súbor "_k};
        line += g.saveFileName;
        line += " bol uložený/načítaný v poriadku."_k;
        g.con.writeLnAt(5, 21, line);
    }
    g.con.waitForAnyKey();
}

}  // namespace korvan
