// What the fuzz targets share: a check that stops the run with a message
// (libFuzzer then keeps the input that broke it), and a scratch directory.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#define FUZZ_CHECK(cond)                                                                  \
    do {                                                                                  \
        if (!(cond)) {                                                                    \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #cond); \
            std::abort();                                                                 \
        }                                                                                 \
    } while (0)

namespace korvan::fuzz {

// A directory of this process's own, made once and removed at exit.
inline const std::filesystem::path& scratchDir() {
    struct Dir {
        std::filesystem::path path;
        Dir() {
            std::string templ =
                (std::filesystem::temp_directory_path() / "korvan2-fuzz-XXXXXX").string();
            if (!::mkdtemp(templ.data())) std::abort();
            path = templ;
        }
        ~Dir() {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    };
    static const Dir dir;
    return dir.path;
}

}  // namespace korvan::fuzz
