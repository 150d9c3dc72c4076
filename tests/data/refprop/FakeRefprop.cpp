// A stand-in for a REFPROP library, for the tests of the REFPROP binding: it
// exports the 23 entry points (without LIMITXdll when built with
// FAKE_REFPROP_NO_LIMITX) and records what a SETUPdll call received.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>

namespace {

int gSetupCalls = 0;
int gNc = -1;
std::string gTexts[3];
std::size_t gLengths[4] = {};
int gError = 0;
std::string gErrorText;

// The text of a character argument: up to its length or its terminator.
std::string Text(const char* Buffer, std::size_t Length) {
    return Buffer ? std::string(Buffer, strnlen(Buffer, Length)) : std::string("<null>");
}

} // namespace

#define EXPORT extern "C" __attribute__((visibility("default")))

EXPORT void SETUPdll(int* nc, char* hfld, char* hfmix, char* hrf, int* ierr, char* herr,
                     std::size_t lhfld, std::size_t lhfmix, std::size_t lhrf, std::size_t lherr) {
    ++gSetupCalls;
    gNc = nc ? *nc : -1;
    gTexts[0] = Text(hfld, lhfld);
    gTexts[1] = Text(hfmix, lhfmix);
    gTexts[2] = Text(hrf, lhrf);
    gLengths[0] = lhfld;
    gLengths[1] = lhfmix;
    gLengths[2] = lhrf;
    gLengths[3] = lherr;
    if (ierr) *ierr = gError;
    // Fortran pads a text with blanks up to its length.
    if (herr) {
        std::memset(herr, ' ', lherr);
        std::memcpy(herr, gErrorText.data(), std::min(gErrorText.size(), lherr));
    }
}

// Entries that are only bound by the tests.
#define BOUND(n)                                                                                   \
    EXPORT void n() {}
BOUND(GERG04dll)
BOUND(TPFLSHdll)
BOUND(TDFLSHdll)
BOUND(PSFLSHdll)
BOUND(PSFL1dll)
BOUND(THFLSHdll)
BOUND(PHFLSHdll)
BOUND(PHFL1dll)
BOUND(THERMdll)
BOUND(SATTdll)
BOUND(SATPdll)
BOUND(TRNPRPdll)
BOUND(CSTARdll)
BOUND(WMOLdll)
BOUND(CRITPdll)
BOUND(ENTROdll)
BOUND(ENTHALdll)
BOUND(QMASSdll)
BOUND(HEATdll)
BOUND(TPRHOdll)
BOUND(SURTENdll)
#ifndef FAKE_REFPROP_NO_LIMITX
BOUND(LIMITXdll)
#endif

// Control of the fake.
EXPORT void FakeRefprop_Reset() {
    gSetupCalls = 0;
    gNc = -1;
    for (std::string& t : gTexts)
        t.clear();
    for (std::size_t& l : gLengths)
        l = 0;
    gError = 0;
    gErrorText.clear();
}
// The error SETUPdll answers from now on.
EXPORT void FakeRefprop_SetSetupError(int Error, const char* Text) {
    gError = Error;
    gErrorText = Text ? Text : "";
}
EXPORT int FakeRefprop_SetupCalls() {
    return gSetupCalls;
}
EXPORT int FakeRefprop_SetupNc() {
    return gNc;
}
// 0 fluid files, 1 mixing rules, 2 reference state.
EXPORT const char* FakeRefprop_SetupText(int Index) {
    return Index >= 0 && Index < 3 ? gTexts[Index].c_str() : "";
}
// The four lengths behind the regular arguments.
EXPORT std::size_t FakeRefprop_SetupLength(int Index) {
    return Index >= 0 && Index < 4 ? gLengths[Index] : 0;
}
