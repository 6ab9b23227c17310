// A module that someone put beside a copy of the game: its constructor
// leaves a mark (in $KORVAN2_PLANTED_MARK), so a test sees whether it ran.
#include <cstdlib>
#include <fstream>

__attribute__((constructor)) static void planted() {
    if (const char* mark = std::getenv("KORVAN2_PLANTED_MARK")) std::ofstream(mark) << "loaded\n";
}
