/*
 * Turns an errno value into the end of a sentence for the player. withReason() asks ourReason()
 * first and falls back on the system's own text where that has no words for the number.
 */
#include "language/system_reason.h"

#include <cerrno>
#include <system_error>

#include "language/texts.h"

namespace korvan {

std::optional<std::string_view> ourReason(int error) {
    // Each _m looks its text up when its case runs, so the answer follows the language in force at
    // the call.
    switch (error) {
        case ENOENT: return "taký súbor ani adresár neexistuje"_m;
        case EACCES: return "chýba oprávnenie na prístup"_m;
        case EPERM: return "táto operácia nie je dovolená"_m;
        case ENOSPC: return "na disku už nie je miesto"_m;
        case EDQUOT: return "tvoja kvóta na disku je vyčerpaná"_m;
        case EROFS: return "disk je len na čítanie"_m;
        case EEXIST: return "taký súbor už existuje"_m;
        case ENOTDIR: return "časť cesty nie je adresár"_m;
        case EISDIR: return "je to adresár"_m;
        case ENOTEMPTY: return "adresár nie je prázdny"_m;
        case ENAMETOOLONG: return "názov je príliš dlhý"_m;
        case ELOOP: return "príliš veľa symbolických odkazov za sebou"_m;
        case EMFILE: return "hra má otvorených príliš veľa súborov"_m;
        case ENFILE: return "systém má otvorených príliš veľa súborov"_m;
        case EIO: return "zariadenie zlyhalo pri čítaní alebo zápise"_m;
        case EFBIG: return "súbor by bol príliš veľký"_m;
        case ENOMEM: return "nedostatok pamäte"_m;
        case EBUSY: return "zariadenie alebo súbor sa práve používa"_m;
        case ENODEV:
        case ENXIO: return "také zariadenie tu nie je"_m;
        case ENOTTY: return "nie je to terminál"_m;
        // Where EWOULDBLOCK equals EAGAIN, as on Linux, it lands here too; a case of its own would
        // be a duplicate and not compile there.
        case EAGAIN: return "prostriedok je práve nedostupný, skús to znova"_m;
        case EINTR: return "prerušil to signál"_m;
        default: return std::nullopt;
    }
}

std::string withReason(std::string_view what, int error) {
    std::string sentence(what);
    // Zero has to be caught first: ourReason() has no words for it, so the system's text for "no
    // error" would be added.
    if (error == 0) return sentence + ".";
    if (const auto ours = ourReason(error)) return sentence + ": " + std::string(*ours) + ".";
    // The template brings its own leading blank. The system's message is a temporary string, which
    // lives until the end of this statement, and fill() has copied it by then.
    return sentence +
           fill(" (systém: {reason})."_m, {{"reason", std::system_category().message(error)}});
}

}  // namespace korvan
