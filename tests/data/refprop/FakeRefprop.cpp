// A stand-in for a REFPROP library, for the tests of the REFPROP binding and
// engines: it exports the 23 entry points (without LIMITXdll when built with
// FAKE_REFPROP_NO_LIMITX), records what a SETUPdll call received and answers
// the other routines with scripted values and error codes.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <deque>
#include <initializer_list>
#include <string>
#include <vector>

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

// Scripted answers of the other routines: each routine (the saturation
// routines per phase flag, "SATTdll1", "SATTdll2", ...) answers its scripted
// out values and error code, counts its calls and keeps its last inputs.
namespace {

struct TScript {
    std::string Name;
    int Calls = 0;
    double In[8] = {};
    double Out[16] = {};
    double Z[20] = {};
    int Error = 0;
    // Errors of the next calls, before Error.
    std::deque<int> Errors;
    std::string Text;
};

std::vector<TScript>& Scripts() {
    static std::vector<TScript> scripts;
    return scripts;
}

TScript& Script(const std::string& Name) {
    for (TScript& s : Scripts())
        if (s.Name == Name) return s;
    Scripts().push_back(TScript{});
    Scripts().back().Name = Name;
    return Scripts().back();
}

int gTotalCalls = 0;

// One call: counts it, keeps the inputs and z, and answers the error code.
TScript& Called(const std::string& Name, std::initializer_list<double> In, const double* z,
                int* ierr, char* herr, std::size_t lherr) {
    ++gTotalCalls;
    TScript& s = Script(Name);
    ++s.Calls;
    int i = 0;
    for (double v : In)
        if (i < 8) s.In[i++] = v;
    if (z) std::memcpy(s.Z, z, sizeof s.Z);
    int error = s.Error;
    if (!s.Errors.empty()) {
        error = s.Errors.front();
        s.Errors.pop_front();
    }
    if (ierr) *ierr = error;
    if (herr && lherr) std::memset(herr, ' ', lherr);
    return s;
}

double V(double* p) {
    return p ? *p : 0;
}

void Put(double* Target, const TScript& s, int Index) {
    if (Target) *Target = s.Out[Index];
}

void Phases(double* x, double* y, const double* z) {
    if (x && z) std::memcpy(x, z, 20 * sizeof(double));
    if (y && z) std::memcpy(y, z, 20 * sizeof(double));
}

} // namespace

EXPORT void GERG04dll(int* nc, int* flag, int* ierr, char* herr, std::size_t lherr) {
    double in[] = {double(nc ? *nc : 0), double(flag ? *flag : 0)};
    Called("GERG04dll", {in[0], in[1]}, nullptr, ierr, herr, lherr);
}

// T, P, z; D, Dl, Dv, x, y, q, e, h, s, cv, cp, w. Out: 0 D, 1 Dl, 2 Dv,
// 3 q, 4 e, 5 h, 6 s, 7 cv, 8 cp, 9 w.
EXPORT void TPFLSHdll(double* t, double* p, double* z, double* D, double* Dl, double* Dv, double* x,
                      double* y, double* q, double* e, double* h, double* s, double* cv, double* cp,
                      double* w, int* ierr, char* herr, std::size_t lherr) {
    TScript& r = Called("TPFLSHdll", {V(t), V(p)}, z, ierr, herr, lherr);
    double* out[] = {D, Dl, Dv, q, e, h, s, cv, cp, w};
    for (int i = 0; i < 10; ++i)
        Put(out[i], r, i);
    Phases(x, y, z);
}

// T, D, z; P, Dl, Dv, ...: out 0 is P, the others as for TPFLSHdll.
EXPORT void TDFLSHdll(double* t, double* D, double* z, double* p, double* Dl, double* Dv, double* x,
                      double* y, double* q, double* e, double* h, double* s, double* cv, double* cp,
                      double* w, int* ierr, char* herr, std::size_t lherr) {
    TScript& r = Called("TDFLSHdll", {V(t), V(D)}, z, ierr, herr, lherr);
    double* out[] = {p, Dl, Dv, q, e, h, s, cv, cp, w};
    for (int i = 0; i < 10; ++i)
        Put(out[i], r, i);
    Phases(x, y, z);
}

// P, s (or h), z; out 0 T, 1 D, 2 Dl, 3 Dv, 4 q, 5 e, 6 h (or s), 7 cv,
// 8 cp, 9 w.
#define FAKE_PXFLSH(n)                                                                             \
    EXPORT void n(double* p, double* v, double* z, double* t, double* D, double* Dl, double* Dv,   \
                  double* x, double* y, double* q, double* e, double* o, double* cv, double* cp,   \
                  double* w, int* ierr, char* herr, std::size_t lherr) {                           \
        TScript& r = Called(#n, {V(p), V(v), V(t), V(D)}, z, ierr, herr, lherr);                   \
        double* out[] = {t, D, Dl, Dv, q, e, o, cv, cp, w};                                        \
        for (int i = 0; i < 10; ++i)                                                               \
            Put(out[i], r, i);                                                                     \
        Phases(x, y, z);                                                                           \
    }
FAKE_PXFLSH(PSFLSHdll)
FAKE_PXFLSH(PHFLSHdll)

// P, h, z, kph; out 0 T, 1 D.
#define FAKE_PX1(n)                                                                                \
    EXPORT void n(double* p, double* v, double* z, int* kph, double* t, double* D, int* ierr,      \
                  char* herr, std::size_t lherr) {                                                 \
        TScript& r = Called(#n, {V(p), V(v), double(kph ? *kph : 0)}, z, ierr, herr, lherr);       \
        Put(t, r, 0);                                                                              \
        Put(D, r, 1);                                                                              \
    }
FAKE_PX1(PHFL1dll)
FAKE_PX1(PSFL1dll)

EXPORT void THFLSHdll() {}

// T, D, z; out 0 P, 1 e, 2 h, 3 s, 4 cv, 5 cp, 6 w, 7 hjt.
EXPORT void THERMdll(double* t, double* D, double* z, double* p, double* e, double* h, double* s,
                     double* cv, double* cp, double* w, double* hjt) {
    TScript& r = Called("THERMdll", {V(t), V(D)}, z, nullptr, nullptr, 0);
    double* out[] = {p, e, h, s, cv, cp, w, hjt};
    for (int i = 0; i < 8; ++i)
        Put(out[i], r, i);
}

// T (or P), z, kph; out 0 P (or T), 1 Dl, 2 Dv. Scripted per phase flag.
#define FAKE_SAT(n)                                                                                \
    EXPORT void n(double* v, double* z, int* kph, double* o, double* Dl, double* Dv, double* x,    \
                  double* y, int* ierr, char* herr, std::size_t lherr) {                           \
        TScript& r = Called(std::string(#n) + std::to_string(kph ? *kph : 0), {V(v)}, z, ierr,     \
                            herr, lherr);                                                          \
        Put(o, r, 0);                                                                              \
        Put(Dl, r, 1);                                                                             \
        Put(Dv, r, 2);                                                                             \
        Phases(x, y, z);                                                                           \
    }
FAKE_SAT(SATTdll)
FAKE_SAT(SATPdll)

// T, D, z; out 0 eta, 1 tcx.
EXPORT void TRNPRPdll(double* t, double* D, double* z, double* eta, double* tcx, int* ierr,
                      char* herr, std::size_t lherr) {
    TScript& r = Called("TRNPRPdll", {V(t), V(D)}, z, ierr, herr, lherr);
    Put(eta, r, 0);
    Put(tcx, r, 1);
}

// T, P, v, z; out 0 Cs, 1 Ts, 2 Ds, 3 Ps, 4 ws.
EXPORT void CSTARdll(double* t, double* p, double* v, double* z, double* Cs, double* Ts, double* Ds,
                     double* Ps, double* ws, int* ierr, char* herr, std::size_t lherr) {
    TScript& r = Called("CSTARdll", {V(t), V(p), V(v)}, z, ierr, herr, lherr);
    double* out[] = {Cs, Ts, Ds, Ps, ws};
    for (int i = 0; i < 5; ++i)
        Put(out[i], r, i);
}

// z; out 0 wm.
EXPORT void WMOLdll(double* z, double* wm) {
    TScript& r = Called("WMOLdll", {}, z, nullptr, nullptr, 0);
    Put(wm, r, 0);
}

// z; out 0 Tc, 1 Pc, 2 Dc.
EXPORT void CRITPdll(double* z, double* tc, double* pc, double* Dc, int* ierr, char* herr,
                     std::size_t lherr) {
    TScript& r = Called("CRITPdll", {}, z, ierr, herr, lherr);
    Put(tc, r, 0);
    Put(pc, r, 1);
    Put(Dc, r, 2);
}

// T, D, z; out h (or s) = out 0 + out 1 * D, so that the two saturation
// densities give different values.
#define FAKE_TDVALUE(n)                                                                            \
    EXPORT void n(double* t, double* D, double* z, double* o) {                                    \
        TScript& r = Called(#n, {V(t), V(D)}, z, nullptr, nullptr, 0);                             \
        if (o) *o = r.Out[0] + r.Out[1] * V(D);                                                    \
    }
FAKE_TDVALUE(ENTROdll)
FAKE_TDVALUE(ENTHALdll)

// q, x, y; out 0 qkg, 1 wliq, 2 wvap.
EXPORT void QMASSdll(double* q, double* x, double* y, double* qkg, double* xl, double* xv,
                     double* wliq, double* wvap, int* ierr, char* herr, std::size_t lherr) {
    TScript& r = Called("QMASSdll", {V(q)}, x, ierr, herr, lherr);
    Put(qkg, r, 0);
    Put(wliq, r, 1);
    Put(wvap, r, 2);
    Phases(xl, xv, x);
    (void)y;
}

// T, D, z; out 0 hg, 1 hn.
EXPORT void HEATdll(double* t, double* D, double* z, double* hg, double* hn, int* ierr, char* herr,
                    std::size_t lherr) {
    TScript& r = Called("HEATdll", {V(t), V(D)}, z, ierr, herr, lherr);
    Put(hg, r, 0);
    Put(hn, r, 1);
}

// T, P, z, kph, kguess; out 0 D.
EXPORT void TPRHOdll(double* t, double* p, double* z, int* kph, int* kguess, double* D, int* ierr,
                     char* herr, std::size_t lherr) {
    TScript& r =
        Called("TPRHOdll", {V(t), V(p), double(kph ? *kph : 0), double(kguess ? *kguess : 0)}, z,
               ierr, herr, lherr);
    Put(D, r, 0);
}

// T, Dl, Dv, x, y; out 0 sigma.
EXPORT void SURTENdll(double* t, double* Dl, double* Dv, double* x, double* y, double* sigma,
                      int* ierr, char* herr, std::size_t lherr) {
    TScript& r = Called("SURTENdll", {V(t), V(Dl), V(Dv)}, x, ierr, herr, lherr);
    Put(sigma, r, 0);
    (void)y;
}

#ifndef FAKE_REFPROP_NO_LIMITX
// htyp, T, D, P, z; out 0 Tmin, 1 Tmax, 2 Dmax, 3 Pmax.
EXPORT void LIMITXdll(char* htyp, double* t, double* D, double* p, double* z, double* tmin,
                      double* tmax, double* Dmax, double* pmax, int* ierr, char* herr,
                      std::size_t lhtyp, std::size_t lherr) {
    TScript& r = Called("LIMITXdll", {V(t), V(D), V(p), double(lhtyp)}, z, ierr, herr, lherr);
    r.Text = Text(htyp, lhtyp);
    double* out[] = {tmin, tmax, Dmax, pmax};
    for (int i = 0; i < 4; ++i)
        Put(out[i], r, i);
}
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
    Scripts().clear();
    gTotalCalls = 0;
}
// Out value Index of a routine's answers.
EXPORT void FakeRefprop_SetOut(const char* Routine, int Index, double Value) {
    if (Index >= 0 && Index < 16) Script(Routine).Out[Index] = Value;
}
// The error a routine answers from now on.
EXPORT void FakeRefprop_SetError(const char* Routine, int Error) {
    Script(Routine).Error = Error;
}
// The error of a routine's next call, after those pushed before.
EXPORT void FakeRefprop_PushError(const char* Routine, int Error) {
    Script(Routine).Errors.push_back(Error);
}
EXPORT int FakeRefprop_Calls(const char* Routine) {
    return Script(Routine).Calls;
}
// Calls of every scripted routine (SETUPdll not counted).
EXPORT int FakeRefprop_TotalCalls() {
    return gTotalCalls;
}
// Input Index of a routine's last call.
EXPORT double FakeRefprop_In(const char* Routine, int Index) {
    return Index >= 0 && Index < 8 ? Script(Routine).In[Index] : 0;
}
// Composition entry Index (0 to 19) of a routine's last call.
EXPORT double FakeRefprop_Z(const char* Routine, int Index) {
    return Index >= 0 && Index < 20 ? Script(Routine).Z[Index] : 0;
}
// The text argument of a routine's last call.
EXPORT const char* FakeRefprop_Text(const char* Routine) {
    return Script(Routine).Text.c_str();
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
