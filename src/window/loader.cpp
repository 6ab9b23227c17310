#include "window/loader.h"
#include "language/texts.h"

#include <dlfcn.h>

#include <stdexcept>
#include <string>
#include <system_error>

#ifndef KORVAN2_INSTALL_MODULE_DIR
#define KORVAN2_INSTALL_MODULE_DIR "/usr/local/lib/korvan2"
#endif

namespace korvan {

namespace fs = std::filesystem;

std::vector<fs::path> windowModuleDirsBeside(const fs::path& exe) {
    const fs::path binDir = exe.parent_path();
    const fs::path lib = binDir.parent_path() / "lib";
    std::vector<fs::path> dirs{binDir, lib / "korvan2", lib / "games" / "korvan2"};
    if (binDir.filename() == "games") std::swap(dirs[1], dirs[2]);
    return dirs;
}

std::unique_ptr<Backend> openWindowModule(const WindowSettings& settings,
                                          const std::vector<fs::path>& dirs) {
    for (const fs::path& dir : dirs) {
        const fs::path file = dir / kWindowModule;
        std::error_code ec;
        if (!fs::is_regular_file(file, ec)) continue;
        // Loaded for good: the window's code runs until the program ends.
        void* module = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (module == nullptr) {
            const char* why = ::dlerror();
            throw std::runtime_error(
                why ? fill("Okno sa nedá otvoriť: modul okna {file} sa nedá načítať: {why}."_m,
                           {{"file", file.string()}, {"why", why}})
                    : fill("Okno sa nedá otvoriť: modul okna {file} sa nedá načítať."_m,
                           {{"file", file.string()}}));
        }
        using Open = Backend* (*)(const WindowSettings*);
        const auto open = reinterpret_cast<Open>(::dlsym(module, kWindowModuleEntry));
        if (open == nullptr)
            throw std::runtime_error(
                fill("Okno sa nedá otvoriť: modul okna {file} nie je modulom tejto hry."_m,
                     {{"file", file.string()}}));
        return std::unique_ptr<Backend>(open(&settings));
    }
    throw std::runtime_error(
        fill("Okno sa nedá otvoriť: chýba modul okna {file} (hra je nainštalovaná bez okna)."_m,
             {{"file", kWindowModule}}));
}

std::unique_ptr<Backend> openWindowModule(const WindowSettings& settings) {
    std::vector<fs::path> dirs;
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) dirs = windowModuleDirsBeside(exe);
    dirs.emplace_back(KORVAN2_INSTALL_MODULE_DIR);
    return openWindowModule(settings, dirs);
}

}  // namespace korvan
