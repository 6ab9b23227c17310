// The game's Slovak, spell-checked: every text line of the four world
// sources and the team's own texts in the code go through Hunspell with the
// Slovak dictionary (Debian: hunspell, hunspell-sk). A word that neither the
// dictionary nor our word list (spelling_words.txt) knows fails the test
// with its file, line and word. The English translations (every po/.../en.po)
// go through Hunspell's American dictionary (hunspell-en-us) in the same
// way, with their own word list (spelling_words_en.txt).
//
// The rest of the program's texts are the original game's, fixed as they
// were shown in 1998, slips included; they are not ours to mend and are not
// checked.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "po_file.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSource = KORVAN2_SOURCE_DIR;

// The team's own texts in the code, each given by the opening of its string
// literal. Every literal under src/ that begins so is checked whole, wherever
// its file lives now. Anything the program prints that we wrote ourselves
// (error messages, the remake's notice lines, the credits' pseudonyms) gets
// its line here; an opening that no longer occurs fails the test, so the list
// follows the code.
const char* const kTeamTexts[] = {
    // Errors, printed on leaving the game.
    "Hra beží len v termináli",
    "Terminál sa zatvoril.",
    "Neznámy typ terminálu",
    "Terminál bez presúvania kurzora",
    "Neznáma chyba.",
    "Nenašiel som súbor s dátami hry",
    "V súbore ",
    "Súbor je poškodený: také miesto",
    "Hra sa nedá spustiť",
    "Nastavenia terminálu sa nedajú",
    "Hre sa minula pamäť",
    "Hra narazila na chybu systému",
    "Súbor {file} ",
    // Why the system refused, after any of them.
    " (systém: ",
    " (knižnica SDL: ",
    "taký súbor",
    "chýba oprávnenie",
    "táto operácia",
    "na disku už",
    "tvoja kvóta",
    "disk je len",
    "časť cesty",
    "je to adresár",
    "adresár nie je",
    "názov je",
    "príliš veľa symbolických",
    "hra má otvorených",
    "systém má otvorených",
    "zariadenie zlyhalo",
    "súbor by bol",
    "nedostatok pamäte",
    "také zariadenie",
    "nie je to terminál",
    "prostriedok je",
    "prerušil to",
    // The notice while the terminal is too small.
    "Okno terminálu je príliš malé",
    // The remake's lines on the status and system screens.
    "Nové spracovanie pripravil",
    "Z DOS-u na dnešné počítače",
    "Úprava pre dnešné počítače",
    "Všetky čísla sú z tohto počítača",
    // The command line: the help, the usage and the errors of the options.
    "Použitie: korvan2",
    "Organizácia Korvan 2 - Mestá bez zákonov: textová",
    "ktorý sleduje ruskú mafiu",
    "  --",
    "Bez volieb",
    "obyčajný text. S --plain",
    "V okne F11",
    "Klávesy: ",
    "q stav, ",
    "Pri výbere",
    "Návratový kód",
    "voľba ",
    "voľby ",
    "neznáma voľba ",
    "nečakaný argument ",
    "Adresár pre uložené hry",
    // The fronts: the plain text's script and its end, the window, the web
    // page's storage, a game built without a window.
    "neznámy kláves <",
    "znak < bez mena klávesu",
    "nedokončený kláves <",
    "Výstup hry sa zatvoril.",
    "Na výstup hry sa nedá zapisovať",
    "Na štandardný výstup sa nedá zapisovať",
    "Koniec vstupu: ",
    "Okno sa nedá ",
    "Do okna sa nedá ",
    "modul okna {file} hra nenačíta",
    "adresár {path} ",
    "súbor {path} ",
    "do adresára {path} ",
    "do súboru {path} ",
    "Stav okna sa nedá uložiť do ",
    "{file}: ",
    "Úložisko prehliadača",
    "Táto hra je zostavená bez okna.",
    // What the narrator adds to the screen's words: the arrows, the cue of
    // a pause, an erased character, the answer to a key that does nothing,
    // how a name is typed, a new game after a failed load, the places'
    // switch; the window's voice and its complaints.
    "vľavo",
    "vpravo",
    "Stlač kláves.",
    "zmazané: ",
    "medzera",
    "Tento kláves tu",
    "Príkazy sú malé",
    "Napíš názov a stlač",
    "Backspace zmaže",
    "Enter bez názvu",
    "Začína nová hra.",
    "Známe miesta",
    "Miesta vždy",
    "hlasová služba ",
    "Hra hovorí, lebo je zapnutá čítačka obrazovky.",
    "reč sa nedá spustiť (systému",
    "nikto tam nepočúva",
    "spojenie sa prerušilo",
    "neodpovedá",
    "adresa je nedosiahnuteľná",
    "socket neexistuje",
    "je preťažená",
    "odmietla príkaz: ",
    "odpovedá nezrozumiteľne",
    "zavrela spojenie",
    "nie je pripojená",
    "cesta k socketu",
    "SPEECHD_ADDRESS má ",
    "služba na inom počítači",
    "na jeho koniec sa nedá čakať (",
    "program {program} ",
    "Reč vypnutá.",
    "Reč zapnutá.",
    // The credits' names and thanks (their headings are the original's).
    "               Lupa",
    "               Hodinár",
    " - Strážca jadra",
    " - Kartograf",
    " - Zberateľ",
    " - Lupa",
    " - Telefonistka",
    " - Rozprávač",
    " - Hodinár",
    " - Archivár",
    " - Kulisár",
    "   ktoré vidíš ako prvé)",
};

const char* const kWorldSources[] = {"bratislava.txt", "moskva.txt", "predmety.txt", "pouzi.txt"};

struct Text {
    std::string where;  // "data/moskva.txt:12"
    std::string text;   // UTF-8
};

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string inRepo(const fs::path& p) { return p.lexically_relative(kSource).generic_string(); }

// Every line of a world source that the player reads: not a comment ("#"),
// not a header ("@"), not blank.
void worldLines(const fs::path& file, std::vector<Text>& out) {
    std::istringstream in(readFile(file));
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        if (line.empty() || line[0] == '#' || line[0] == '@') continue;
        out.push_back({inRepo(file) + ":" + std::to_string(n), line});
    }
}

struct Literal {
    int line;
    std::string text;
};

// The string literals of a C++ source, comments and character literals
// skipped, escapes resolved as far as words are concerned. Raw string
// literals are not told apart (the sources have none). With `script`, the
// source is JavaScript, whose single quotes make strings too.
std::vector<Literal> literals(const std::string& src, bool script = false) {
    std::vector<Literal> found;
    int line = 1;
    for (std::size_t i = 0; i < src.size(); ++i) {
        const char c = src[i];
        if (c == '\n') {
            ++line;
        } else if (c == '/' && i + 1 < src.size() && src[i + 1] == '/') {
            while (i < src.size() && src[i] != '\n') ++i;
            --i;
        } else if (c == '/' && i + 1 < src.size() && src[i + 1] == '*') {
            for (i += 2; i + 1 < src.size() && !(src[i] == '*' && src[i + 1] == '/'); ++i)
                if (src[i] == '\n') ++line;
            ++i;
        } else if (c == '\'' && i > 0 && std::isdigit(static_cast<unsigned char>(src[i - 1]))) {
            continue;  // a digit separator: 10'000
        } else if (c == '\'' || c == '"') {
            Literal lit{line, {}};
            for (++i; i < src.size() && src[i] != c; ++i) {
                if (src[i] == '\\' && i + 1 < src.size()) {
                    ++i;
                    lit.text += src[i] == 'n' || src[i] == 't' ? ' ' : src[i];
                } else {
                    lit.text += src[i];
                }
            }
            if (c == '"' || script) found.push_back(std::move(lit));
        }
    }
    return found;
}

// A text without its placeholders ("{file}"), which the program fills in.
std::string withoutPlaceholders(std::string text) {
    for (std::size_t i = 0; (i = text.find('{', i)) != std::string::npos;) {
        const std::size_t end = text.find('}', i);
        if (end == std::string::npos) break;
        text.erase(i, end + 1 - i);
    }
    return text;
}

// The team's texts in every source under src/; the openings that were found
// are added to `seen`.
void teamTexts(std::vector<Text>& out, std::set<std::string>& seen) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(kSource / "src")) {
        const auto ext = entry.path().extension();
        if (entry.is_regular_file() && (ext == ".cpp" || ext == ".h")) files.push_back(entry);
    }
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        for (const Literal& lit : literals(readFile(file))) {
            for (const std::string opening : kTeamTexts) {
                if (lit.text.compare(0, opening.size(), opening) != 0) continue;
                seen.insert(opening);
                out.push_back(
                    {inRepo(file) + ":" + std::to_string(lit.line), withoutPlaceholders(lit.text)});
                break;
            }
        }
    }
}

// The web page's texts, all of them ours: what index.html shows and names
// (its text and its aria-label and title attributes), and in its script
// and its manifest every quoted text that is a sentence or has a letter of
// Slovak's own and is not code (no path, markup or selector).
void siteTexts(std::vector<Text>& out) {
    const fs::path site = kSource / "src" / "browser" / "site";
    const std::string html = readFile(site / "index.html");
    const auto lineOf = [&html](std::size_t at) {
        return std::to_string(1 + std::count(html.begin(), html.begin() + at, '\n'));
    };
    const std::string where = inRepo(site / "index.html") + ":";
    for (std::size_t i = 0; (i = html.find('>', i)) != std::string::npos; ++i) {
        const std::size_t end = html.find('<', i);
        if (end == std::string::npos) break;
        std::string text = html.substr(i + 1, end - i - 1);
        if (text.find_first_not_of(" \n") != std::string::npos &&
            html.compare(html.rfind('<', i), 7, "<script") != 0)
            out.push_back({where + lineOf(i), text});
    }
    for (const std::string attr : {"aria-label=\"", "title=\""}) {
        for (std::size_t i = 0; (i = html.find(attr, i)) != std::string::npos; ++i) {
            const std::size_t from = i + attr.size();
            out.push_back({where + lineOf(i), html.substr(from, html.find('"', from) - from)});
        }
    }
    // A sentence or a name: a capital first, or a letter of Slovak's own.
    const auto slovakText = [](const std::string& t) {
        const std::size_t first = t.find_first_not_of(' ');
        const bool nonAscii = std::any_of(t.begin(), t.end(), [](char c) { return c & 0x80; });
        const bool sentence = first != std::string::npos &&
                              std::isupper(static_cast<unsigned char>(t[first])) &&
                              t.find(' ') != std::string::npos;
        return (nonAscii || sentence) && t.find_first_of("/\\_=<>{}[]()#$") == std::string::npos;
    };
    // (The page's texts stand in texts.js; "{name}" in one is a place for
    // what the page puts there.)
    const std::regex place("\\{[A-Za-z]+\\}");
    for (const char* name : {"texts.js", "front.js", "manifest.webmanifest"}) {
        const std::string src = readFile(site / name);
        for (const Literal& lit : literals(src, true)) {
            const std::string text = std::regex_replace(lit.text, place, "");
            if (slovakText(text))
                out.push_back({inRepo(site / name) + ":" + std::to_string(lit.line), text});
        }
    }
}

// The translated lines of every English catalogue under po/, each with the
// line of the catalogue it stands on.
void englishTexts(std::vector<Text>& out) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(kSource / "po"))
        if (entry.is_regular_file() && entry.path().filename() == "en.po") files.push_back(entry);
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        std::vector<std::string> errors;
        const auto catalogue = korvan::po::parse(readFile(file), inRepo(file), errors);
        EXPECT_TRUE(errors.empty()) << errors.front();
        for (const auto& entry : catalogue.entries) {
            if (entry.isHeader()) continue;
            std::istringstream lines(entry.translation);
            std::string line;
            for (std::size_t n = 0; std::getline(lines, line); ++n)
                out.push_back({inRepo(file) + ":" + std::to_string(entry.lineOfTranslationLine(n)),
                               withoutPlaceholders(line)});
        }
    }
}

// A word list without its comments.
std::vector<std::string> wordList(const char* name = "spelling_words.txt") {
    std::vector<std::string> words;
    std::istringstream in(readFile(kSource / "tests" / "tools" / name));
    std::string line;
    while (std::getline(in, line)) {
        while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
        if (!line.empty() && line[0] != '#') words.push_back(line);
    }
    return words;
}

// Hunspell in its pipe mode: one input line per text ("^" keeps a line from
// being read as a command), and for each one the unknown words ("&" with
// suggestions, "#" without), closed by an empty line. The first line of
// the output is Hunspell's banner. Our word list goes in as a personal
// dictionary, so its words are known like the dictionary's own (and cost no
// search for suggestions).
struct Hunspell {
    bool ran = false;
    std::vector<std::vector<std::string>> unknown;  // per text
};

Hunspell hunspell(const std::vector<Text>& texts, const std::vector<std::string>& words = {},
                  const char* dictionary = "sk_SK") {
    Hunspell result;
    const fs::path dir =
        fs::temp_directory_path() / ("korvan2-spelling-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    {
        std::ofstream in(dir / "in.txt", std::ios::binary);
        in << "!\n";  // terse: nothing is written for a known word
        for (const Text& t : texts) in << '^' << t.text << '\n';
        std::ofstream dic(dir / "words.dic", std::ios::binary);
        for (const std::string& w : words) dic << w << '\n';
    }
    const std::string command = std::string("hunspell -a -i UTF-8 -d ") + dictionary + " -p '" +
                                (dir / "words.dic").string() + "' < '" + (dir / "in.txt").string() +
                                "' > '" + (dir / "out.txt").string() + "' 2> /dev/null";
    if (std::system(command.c_str()) == 0) {
        std::istringstream out(readFile(dir / "out.txt"));
        std::string line;
        std::getline(out, line);  // the banner
        result.ran = line.rfind("@(#)", 0) == 0;
        std::vector<std::string> words;
        while (std::getline(out, line)) {
            if (line.empty()) {
                result.unknown.push_back(std::move(words));
                words.clear();
            } else if (line[0] == '&' || line[0] == '#') {
                words.push_back(line.substr(2, line.find(' ', 2) - 2));
            }
        }
    }
    fs::remove_all(dir);
    return result;
}

// Hunspell and its Slovak dictionary are at hand: a known word comes back
// known, and a misspelt one unknown.
bool hunspellWithSlovak() {
    const Hunspell probe = hunspell({{"", "Dunaj je široký"}, {"", "Dunaj je šyroký"}});
    return probe.ran && probe.unknown.size() == 2 && probe.unknown[0].empty() &&
           probe.unknown[1] == std::vector<std::string>{"šyroký"};
}

// The same for the American dictionary.
bool hunspellWithEnglish() {
    const Hunspell probe =
        hunspell({{"", "The Danube is wide"}, {"", "The Danube is wyde"}}, {}, "en_US");
    return probe.ran && probe.unknown.size() == 2 && probe.unknown[0].empty() &&
           probe.unknown[1] == std::vector<std::string>{"wyde"};
}

// Each text's unknown words, as failures that name its place.
void expectKnown(const std::vector<Text>& texts, const Hunspell& checked, const char* list) {
    ASSERT_TRUE(checked.ran);
    ASSERT_EQ(checked.unknown.size(), texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i)
        for (const std::string& word : checked.unknown[i])
            ADD_FAILURE() << texts[i].where << ": \"" << word << "\" is misspelt (or a name"
                          << " missing from tests/tools/" << list << ")\n  in: " << texts[i].text;
}

TEST(Spelling, TheWorldAndTheTeamsTextsAreSlovak) {
    if (!hunspellWithSlovak())
        GTEST_SKIP() << "Hunspell with the Slovak dictionary is not installed "
                        "(apt-get install hunspell hunspell-sk)";

    std::vector<Text> texts;
    for (const char* name : kWorldSources) {
        const std::size_t before = texts.size();
        worldLines(kSource / "data" / name, texts);
        ASSERT_GT(texts.size(), before + 10) << name << " was not read";
    }

    std::set<std::string> seen;
    teamTexts(texts, seen);
    const std::size_t beforeSite = texts.size();
    siteTexts(texts);
    ASSERT_GT(texts.size(), beforeSite + 20) << "the web page's texts were not read";
    for (const std::string opening : kTeamTexts)
        EXPECT_TRUE(seen.count(opening))
            << "no string literal under src/ begins with \"" << opening
            << "\": the text has changed or gone; update the list in this test";

    expectKnown(texts, hunspell(texts, wordList()), "spelling_words.txt");
}

TEST(Spelling, TheEnglishTranslationsAreEnglish) {
    if (!hunspellWithEnglish())
        GTEST_SKIP() << "Hunspell with the American English dictionary is not installed "
                        "(apt-get install hunspell hunspell-en-us)";
    std::vector<Text> texts;
    englishTexts(texts);
    ASSERT_GT(texts.size(), 400u) << "the English catalogues were not read";
    const char* list = "spelling_words_en.txt";
    expectKnown(texts, hunspell(texts, wordList(list), "en_US"), list);
}

}  // namespace
