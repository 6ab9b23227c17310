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
#include "language/texts.h"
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
    g.con.cue(Cue::SaveName);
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

// TRANSLATORS: what went wrong with a saved game's file, at 5,21 in the
// message box, under "Nastala chyba č.{number}".
// room: 74
std::optional<std::string_view> fileErrorMessage(std::int16_t error) {
    switch (error) {
        case io::FileNotFound: return "Súbor nebol nájdený!"_t;
        case io::PathNotFound: return "Cesta nebola nájdená!"_t;
        case io::AccessDenied: return "Prístup bol zamietnutý!"_t;
        case io::DiskRead: return "Z disku sa nedá čítať!"_t;
        case io::DiskWrite: return "Na disk sa nedá zapisovať!"_t;
        case io::WriteProtected: return "Disk je chránený proti zápisu!"_t;
        case io::DriveNotReady: return "Zariadenie nie je pripravené!"_t;
        case io::CrcError: return "Chyba CRC súčtu v súbore!"_t;
        case io::SectorNotFound: return "Sektor nebol nájdený!"_t;
        case io::DamagedFile: return "Súbor je poškodený: také miesto v hre nie je!"_t;
        default: return std::nullopt;
    }
}

std::int16_t saveGame(Game& g) {
    // TRANSLATORS: the question at 5,19 in the message box; the name is
    // typed on the row below.
    // room: 74
    if (!askFileName(g, "Napíš názov hry, ktorú chceš uložiť:"_t)) return io::GivenUp;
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

std::int16_t loadGame(Game& g, FailedLoad then) {
    // TRANSLATORS: the question at 5,19 in the message box; the name is
    // typed on the row below.
    // room: 74
    if (!askFileName(g, "Napíš názov hry, ktorú chceš nahrať:"_t)) return io::GivenUp;
    GameState loaded = g.s;
    std::int16_t error = readSavedGame(fileOf(g), loaded);
    if (error == io::Ok && !locationExists(g, loaded.location)) error = io::DamagedFile;
    if (error == io::Ok) {
        g.s = std::move(loaded);
        g.shown.place = 0;
    }
    showFileResult(g, error, then);
    return error;
}

void showFileResult(Game& g, std::int16_t error, FailedLoad then) {
    messageBox(g);
    g.con.gotoXY(5, 21);
    if (const auto message = fileErrorMessage(error)) g.con.writeLn(*message);
    if (error != io::Ok) {
        // TRANSLATORS: at 5,19 in the message box; {number} is the error's
        // number (2, 3, 5, 150...), up to 6 characters.
        // room: 68
        g.con.writeLnAt(5, 19, fill("Nastala chyba č.{number}"_t, {{"number", number(error)}}));
        g.con.toneOn(700);
        g.con.delaySteps(30);
        g.con.toneOff();
    } else {
        // TRANSLATORS: at 5,21 in the message box, after a save or a load;
        // {file} is the file's name as typed, with ".sav", and may run on to
        // the next rows.
        // room: 74
        g.con.writeLnAt(
            5, 21,
            fill("Súbor {file} bol uložený/načítaný v poriadku."_t, {{"file", g.saveFileName}}));
    }
    if (error != io::Ok && then == FailedLoad::NewGame) g.con.cue(Cue::NewGame);
    g.con.waitForAnyKey();
}

}  // namespace korvan
