// The reasons of a failed system call, as the player reads them.
#include "language/system_reason.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <system_error>

#include "console/kamenicky.h"

namespace korvan {
namespace {

// Has no full stop at its end, because withReason puts the colon, the reason and the stop after
// it.
constexpr std::string_view kWhat = "Adresár /x sa nedá vytvoriť";

// Each sentence is written out whole, so the punctuation between its parts is tested along with
// the reason. ENODEV and ENXIO share one wording on purpose of the table: two errors may give the
// same text.
TEST(SystemReason, TheCommonErrorsInOurWords) {
    struct Case {
        int error;
        const char* sentence;
    };
    const Case cases[] = {
        {ENOENT, "Adresár /x sa nedá vytvoriť: taký súbor ani adresár neexistuje."},
        {EACCES, "Adresár /x sa nedá vytvoriť: chýba oprávnenie na prístup."},
        {EPERM, "Adresár /x sa nedá vytvoriť: táto operácia nie je dovolená."},
        {ENOSPC, "Adresár /x sa nedá vytvoriť: na disku už nie je miesto."},
        {EDQUOT, "Adresár /x sa nedá vytvoriť: tvoja kvóta na disku je vyčerpaná."},
        {EROFS, "Adresár /x sa nedá vytvoriť: disk je len na čítanie."},
        {EEXIST, "Adresár /x sa nedá vytvoriť: taký súbor už existuje."},
        {ENOTDIR, "Adresár /x sa nedá vytvoriť: časť cesty nie je adresár."},
        {EISDIR, "Adresár /x sa nedá vytvoriť: je to adresár."},
        {ENAMETOOLONG, "Adresár /x sa nedá vytvoriť: názov je príliš dlhý."},
        {ELOOP, "Adresár /x sa nedá vytvoriť: príliš veľa symbolických odkazov za sebou."},
        {EMFILE, "Adresár /x sa nedá vytvoriť: hra má otvorených príliš veľa súborov."},
        {ENFILE, "Adresár /x sa nedá vytvoriť: systém má otvorených príliš veľa súborov."},
        {EIO, "Adresár /x sa nedá vytvoriť: zariadenie zlyhalo pri čítaní alebo zápise."},
        {ENOMEM, "Adresár /x sa nedá vytvoriť: nedostatok pamäte."},
        {ENOTTY, "Adresár /x sa nedá vytvoriť: nie je to terminál."},
        {ENOTEMPTY, "Adresár /x sa nedá vytvoriť: adresár nie je prázdny."},
        {EFBIG, "Adresár /x sa nedá vytvoriť: súbor by bol príliš veľký."},
        {EBUSY, "Adresár /x sa nedá vytvoriť: zariadenie alebo súbor sa práve používa."},
        {ENODEV, "Adresár /x sa nedá vytvoriť: také zariadenie tu nie je."},
        {ENXIO, "Adresár /x sa nedá vytvoriť: také zariadenie tu nie je."},
        {EAGAIN, "Adresár /x sa nedá vytvoriť: prostriedok je práve nedostupný, skús to znova."},
        {EINTR, "Adresár /x sa nedá vytvoriť: prerušil to signál."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(withReason(kWhat, c.error), c.sentence) << c.error;
        // Checked apart from the sentence, since withReason also answers for errors that have no
        // wording of ours.
        EXPECT_TRUE(ourReason(c.error)) << c.error;
    }
}

TEST(SystemReason, AnyOtherErrorKeepsTheSystemsTextIntroducedAsSuch) {
    // Three real errors without a wording of ours, and a number far above the usual ones.
    for (const int error : {EXDEV, ECONNREFUSED, EPIPE, 4000}) {
        EXPECT_FALSE(ourReason(error)) << error;
        // The system's text depends on the C library and can't be written out here, so the
        // expected sentence asks the same category for it. The bracket tells the player that these
        // words are not the game's.
        EXPECT_EQ(withReason(kWhat, error),
                  std::string(kWhat) + " (systém: " + std::system_category().message(error) + ").")
            << error;
    }
    // No error to tell of: the sentence alone.
    EXPECT_EQ(withReason(kWhat, 0), "Adresár /x sa nedá vytvoriť.");
}

// The fronts show a message in the game's code page when the terminal's
// locale is not UTF-8: every one of our reasons must have all its letters
// there.
TEST(SystemReason, EveryReasonFitsTheGamesCodePage) {
    // Counts the reasons found, because a loop that skipped every number would pass without
    // testing one.
    int ours = 0;
    for (int error = 1; error < 256; ++error) {
        const auto reason = ourReason(error);
        if (!reason) continue;
        ++ours;
        // The conversion throws on a letter that the code page lacks, and the reason is printed to
        // show which text has it.
        EXPECT_NO_THROW(kam::fromUtf8(*reason)) << *reason;
        // A reason ending with a stop would give two in the full sentence. The test for empty
        // comes first, as back() must not be called on an empty text.
        EXPECT_FALSE(reason->empty() || reason->back() == '.') << error;
    }
    // A floor, not the exact number: the table above has 23 errors, and adding a reason needs no
    // change here.
    EXPECT_GE(ours, 16);
}

}  // namespace
}  // namespace korvan
