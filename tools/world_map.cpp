// The map analysis of the world checker: which locations a walk reaches
// from home and from the hotel, and the ways that the story needs.
#include <deque>

#include "game/places.h"
#include "world_check.h"

namespace korvan::worldcheck {

namespace {

// The Bratislava places of the story, each to be reached from home.
constexpr int kBratislavaStory[] = {place::Shop,         place::Toilet,         place::FiveSkPlace,
                                    place::PhoneBooth,   place::Dump,           place::CashMachine,
                                    place::Smuggler,     place::Chronicle,      place::BurialPlace,
                                    place::TicketOffice, place::SlovakPoliceman};
// The Moscow places of the story, each to be reached from the hotel.
constexpr int kMoscowStory[] = {place::RussianPoliceman, place::WayOut, place::BossOffice};

// Steps from `from` to every location a walk can reach. A deadly location is
// reached but not left.
std::map<int, int> walk(const Report& report, int from) {
    // Breadth-first search: the queue hands out locations in order of distance, so the first step
    // count a location gets is already its shortest. The map doubles as the visited set, which
    // ends the walk where paths run in a circle.
    std::map<int, int> steps;
    // An unknown start gives an empty map, not one with the start at 0 steps; the at() lookup
    // below would throw for it.
    if (!report.places.count(from)) return steps;
    std::deque<int> queue{from};
    steps[from] = 0;
    while (!queue.empty()) {
        const int n = queue.front();
        queue.pop_front();
        // Deadly locations stay in the result with their steps, so a caller that asks for a way
        // back must leave them out itself.
        if (report.deadly.count(n)) continue;
        for (int to : report.places.at(n).exits) {
            // Exits to a location without an exits line are passed over, so whatever is queued can
            // be looked up.
            if (!leadsTo(to) || !report.places.count(to) || steps.count(to)) continue;
            steps[to] = steps[n] + 1;
            queue.push_back(to);
        }
    }
    return steps;
}

}  // namespace

// Reads the places and the deadly set, so both must be filled before the call. The two city sets
// are stored first because the checks for shared and unreachable locations further down read them.
void checkMap(Report& report) {
    const auto fromHome = walk(report, place::Home);
    const auto fromHotel = walk(report, place::Hotel);
    for (const auto& [n, s] : fromHome) report.bratislava.insert(n);
    for (const auto& [n, s] : fromHotel) report.moscow.insert(n);

    auto problem = [&](const std::string& file, int line, const std::string& text) {
        report.problem(file, line, text);
    };
    auto checkCity = [&](const std::map<int, int>& reached, int start, const char* startName,
                         const auto& story, std::map<int, int>& steps) {
        // With no start the reached map is empty and every story place would be reported, so the
        // city is passed over.
        if (!report.places.count(start)) return;
        for (int n : story) {
            const auto it = reached.find(n);
            if (it == reached.end()) {
                problem("smery.dat", 0,
                        "location " + describe(n) + " cannot be reached on foot from " + startName +
                            " (" + std::to_string(start) + ")");
            } else {
                steps[n] = it->second;
            }
        }
        // Walks again from each reached location and looks for the start in the result. If 5 leads
        // to 6 and 6 has no exits, 6 is a trap; deadly locations are left out, as no walk leaves
        // them.
        std::vector<int> traps;
        for (const auto& [n, s] : reached)
            if (!report.deadly.count(n) && !walk(report, n).count(start)) traps.push_back(n);
        if (!traps.empty())
            problem("smery.dat", 0,
                    "no walk leads back to " + std::string(startName) + " (" +
                        std::to_string(start) + ") from location(s) " + listOf(traps));
    };
    checkCity(fromHome, place::Home, "home", kBratislavaStory, report.stepsFromHome);
    checkCity(fromHotel, place::Hotel, "the hotel", kMoscowStory, report.stepsFromHotel);

    // Deadly locations count here too: one that both cities lead to is listed as shared.
    std::vector<int> both, nowhere;
    for (const auto& [n, place] : report.places) {
        const bool b = report.bratislava.count(n) > 0, m = report.moscow.count(n) > 0;
        if (b && m) both.push_back(n);
        if (!b && !m) nowhere.push_back(n);
    }
    if (!both.empty())
        problem("smery.dat", 0,
                "location(s) " + listOf(both) +
                    " can be reached on foot both from home (1) and from the hotel (72); "
                    "Bratislava and Moscow must be apart, the flight is the only way between");
    for (int n : nowhere)
        problem("smery.dat", report.places.at(n).exitsLine,
                "location " + std::to_string(n) +
                    " cannot be reached on foot, neither from home (1) nor from the hotel (72)");

    // An exit of 0 is accepted and several may lead to the way out; any other value is reported,
    // the deadly mark included.
    if (const auto office = report.places.find(place::BossOffice); office != report.places.end()) {
        bool out = false;
        for (std::size_t d = 0; d < 4; ++d) {
            const int to = office->second.exits[d];
            if (to == place::WayOut) out = true;
            if (to != 0 && to != place::WayOut)
                problem("smery.dat", office->second.exitsLine,
                        std::string("the boss's office (69) must be left only through the way "
                                    "out (68), but its exit to the ") +
                            kDirectionNames[d] + " leads to " + std::to_string(to));
        }
        if (!out)
            problem("smery.dat", office->second.exitsLine,
                    "the boss's office (69) has no exit to the way out (68)");
    }
}

}  // namespace korvan::worldcheck
