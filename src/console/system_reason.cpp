/*
 * Builds the closing part of a message about a failed system call. withReason asks slovakReason
 * for a phrase and takes the system category's text when it gets none. The phrases carry neither
 * capital nor full stop, because withReason puts a colon before them and the stop after.
 */
#include "console/system_reason.h"

#include <cerrno>
#include <system_error>

namespace korvan {

// The views point at string literals, so they stay valid for the whole run.
std::optional<std::string_view> slovakReason(int error) {
    switch (error) {
        case ENOENT: return "taký súbor ani adresár neexistuje";
        case EACCES: return "chýba oprávnenie na prístup";
        case EPERM: return "táto operácia nie je dovolená";
        case ENOSPC: return "na disku už nie je miesto";
        case EDQUOT: return "tvoja kvóta na disku je vyčerpaná";
        case EROFS: return "disk je len na čítanie";
        case EEXIST: return "taký súbor už existuje";
        case ENOTDIR: return "časť cesty nie je adresár";
        case EISDIR: return "je to adresár";
        case ENOTEMPTY: return "adresár nie je prázdny";
        case ENAMETOOLONG: return "názov je príliš dlhý";
        case ELOOP: return "príliš veľa symbolických odkazov za sebou";
        case EMFILE: return "hra má otvorených príliš veľa súborov";
        case ENFILE: return "systém má otvorených príliš veľa súborov";
        case EIO: return "zariadenie zlyhalo pri čítaní alebo zápise";
        case EFBIG: return "súbor by bol príliš veľký";
        case ENOMEM: return "nedostatok pamäte";
        case EBUSY: return "zariadenie alebo súbor sa práve používa";
        // Both numbers share the phrase below.
        case ENODEV:
        case ENXIO: return "také zariadenie tu nie je";
        case ENOTTY: return "nie je to terminál";
        case EAGAIN: return "prostriedok je práve nedostupný, skús to znova";
        case EINTR: return "prerušil to signál";
        default: return std::nullopt;
    }
}

std::string withReason(std::string_view what, int error) {
    std::string sentence(what);
    // Zero has no case in slovakReason, so without this test it would be reported with the
    // system's text for error 0.
    if (error == 0) return sentence + ".";
    // For example, "X" with ENOSPC becomes "X: na disku už nie je miesto."
    if (const auto ours = slovakReason(error)) return sentence + ": " + std::string(*ours) + ".";
    return sentence + " (systém: " + std::system_category().message(error) + ").";
}

}  // namespace korvan
