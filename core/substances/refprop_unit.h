// The binding to the user's NIST REFPROP library: one entry-point variable per
// library function, bound once per process from the loaded library, the
// character buffers and composition array of its interface, and the fluid
// setup that every REFPROP engine shares.
//
// Every argument goes by reference; behind the regular arguments follows,
// for each character buffer in order, its length by value in the type the
// Fortran compiler uses for hidden lengths (size_t on x86-64 Linux). The
// engines convert to the library's units (K, kPa, mol/dm³).
#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>

class tDLLEntry;

namespace refprop_unit {

// Hidden length of a character argument.
using tFortranLength = std::size_t;

// Character buffers: zero-terminated single-byte text; the length passed is
// one less than the buffer.
inline constexpr tFortranLength cLenHFLd = 5100;
inline constexpr tFortranLength cLenHerr = 255;
inline constexpr tFortranLength cLenHfmix = 255;
inline constexpr tFortranLength cLenHcomp = 255;
inline constexpr tFortranLength cLenHmxnme = 255;
inline constexpr tFortranLength cLenHtyp = 3;
inline constexpr tFortranLength cLenHrf = 3;
inline constexpr tFortranLength cLenHtype = 3;
inline constexpr tFortranLength cLenHmix = 3;
using tHFLd = char[cLenHFLd + 1];
using tHerr = char[cLenHerr + 1];
using tHfmix = char[cLenHfmix + 1];
using tHcomp = char[cLenHcomp + 1];
using tHmxnme = char[cLenHmxnme + 1];
using tHtyp = char[cLenHtyp + 1];
using tHrf = char[cLenHrf + 1];
using tHtype = char[cLenHtype + 1];
using tHmix = char[cLenHmix + 1];
// Mole fractions of up to 20 components; places beyond the components 0.
inline constexpr int32_t cMaxComponents = 20;
using txArray = double[cMaxComponents];

// Phase flags: liquid and vapour root.
inline constexpr int32_t cKPHLiquid = 1;
inline constexpr int32_t cKPHVapour = 2;

using tFL = tFortranLength;
// nc, fluid files, mixing-rule file, reference state; out ierr, herr.
using tSETUPdll = void (*)(int32_t*, char*, char*, char*, int32_t*, char*, tFL, tFL, tFL, tFL);
// nc, flag; out ierr, herr.
using tGERG04dll = void (*)(int32_t*, int32_t*, int32_t*, char*, tFL);
// t, p, z; out D, Dl, Dv, x, y, q, e, h, s, cv, cp, w, ierr, herr.
using tTPFLSHdll = void (*)(double*, double*, double*, double*, double*, double*, double*, double*,
                            double*, double*, double*, double*, double*, double*, double*, int32_t*,
                            char*, tFL);
// t, D, z; out p, Dl, Dv, x, y, q, e, h, s, cv, cp, w, ierr, herr.
using tTDFLSHdll = tTPFLSHdll;
// p, s, z; out t, D, Dl, Dv, x, y, q, e, h, cv, cp, w, ierr, herr.
using tPSFLSHdll = void (*)(double*, double*, double*, double*, double*, double*, double*, double*,
                            double*, double*, double*, double*, double*, double*, double*, int32_t*,
                            char*, tFL);
// p, h, z; out t, D, Dl, Dv, x, y, q, e, s, cv, cp, w, ierr, herr.
using tPHFLSHdll = tPSFLSHdll;
// t, h, z, root flag; out p, D, Dl, Dv, x, y, q, e, s, cv, cp, w, ierr, herr.
using tTHFLSHdll = void (*)(double*, double*, double*, int32_t*, double*, double*, double*, double*,
                            double*, double*, double*, double*, double*, double*, double*, double*,
                            int32_t*, char*, tFL);
// p, h, z, phase flag; out t, D, ierr, herr.
using tPHFL1dll = void (*)(double*, double*, double*, int32_t*, double*, double*, int32_t*, char*,
                           tFL);
// p, s, z, phase flag; out t, D, ierr, herr.
using tPSFL1dll = tPHFL1dll;
// t, D, z; out p, e, h, s, cv, cp, w, Joule-Thomson coefficient.
using tTHERMdll = void (*)(double*, double*, double*, double*, double*, double*, double*, double*,
                           double*, double*, double*);
// t, z, phase flag; out p, Dl, Dv, x, y, ierr, herr.
using tSATTdll = void (*)(double*, double*, int32_t*, double*, double*, double*, double*, double*,
                          int32_t*, char*, tFL);
// p, z, phase flag; out t, Dl, Dv, x, y, ierr, herr.
using tSATPdll = tSATTdll;
// t, D, z; out viscosity, thermal conductivity, ierr, herr.
using tTRNPRPdll = void (*)(double*, double*, double*, double*, double*, int32_t*, char*, tFL);
// t, p, velocity, z; out C*, T*, D*, p*, w*, ierr, herr.
using tCSTARdll = void (*)(double*, double*, double*, double*, double*, double*, double*, double*,
                           double*, int32_t*, char*, tFL);
// z; out molar mass.
using tWMOLdll = void (*)(double*, double*);
// z; out tc, pc, Dc, ierr, herr.
using tCRITPdll = void (*)(double*, double*, double*, double*, int32_t*, char*, tFL);
// t, D, z; out h (ENTHALdll) or s (ENTROdll).
using tENTHALdll = void (*)(double*, double*, double*, double*);
using tENTROdll = tENTHALdll;
// molar quality, x, y; out mass quality, x, y (mass), liquid and vapour molar mass, ierr, herr.
using tQMASSdll = void (*)(double*, double*, double*, double*, double*, double*, double*, double*,
                           int32_t*, char*, tFL);
// t, D, z; out gross and net heating value, ierr, herr.
using tHEATdll = void (*)(double*, double*, double*, double*, double*, int32_t*, char*, tFL);
// t, p, z, phase flag, start-value flag; out D, ierr, herr.
using tTPRHOdll = void (*)(double*, double*, double*, int32_t*, int32_t*, double*, int32_t*, char*,
                           tFL);
// t, Dl, Dv, x, y; out surface tension, ierr, herr.
using tSURTENdll = void (*)(double*, double*, double*, double*, double*, double*, int32_t*, char*,
                            tFL);
// limit type, t, D, p, z; out tmin, tmax, Dmax, pmax, ierr, herr.
using tLIMITXdll = void (*)(char*, double*, double*, double*, double*, double*, double*, double*,
                            double*, int32_t*, char*, tFL, tFL);

// The entry points; null until bound and when the library lacks the export.
extern tGERG04dll GERG04dll;
extern tSETUPdll SETUPdll;
extern tTPFLSHdll TPFLSHdll;
extern tTDFLSHdll TDFLSHdll;
extern tPSFLSHdll PSFLSHdll;
extern tPSFL1dll PSFL1dll;
extern tTHFLSHdll THFLSHdll;
extern tPHFLSHdll PHFLSHdll;
extern tPHFL1dll PHFL1dll;
extern tTHERMdll THERMdll;
extern tSATTdll SATTdll;
extern tSATPdll SATPdll;
extern tTRNPRPdll TRNPRPdll;
extern tCSTARdll CSTARdll;
extern tWMOLdll WMOLdll;
extern tCRITPdll CRITPdll;
extern tENTROdll ENTROdll;
extern tENTHALdll ENTHALdll;
extern tQMASSdll QMASSdll;
extern tHEATdll HEATdll;
extern tTPRHOdll TPRHOdll;
extern tSURTENdll SURTENdll;
extern tLIMITXdll LIMITXdll;

// The fluid setup shared by every REFPROP engine.
// Flag passed to GERG04dll before every mixture setup.
extern int32_t UseGerg;
// Phase flags of a bubble-point and a dew-point call of SATTdll / SATPdll.
extern int32_t UseBubblePoint;
extern int32_t UseDewPoint;
// What the library is set up for: the fluid file of a pure fluid, or the
// mixture's components as "%s;%e|" (fluid file, fraction) each.
extern QString NistDLL;
// A pure fluid last matched inside the set-up list, and its 1-based position.
extern QString SingleNistDLL;
extern int32_t SingleNistDLLNo;
// Error number of the last mixture setup.
extern int32_t NistMixSetupError;

// Binds every entry point from a loaded library; a null or unloaded entry
// binds nothing (all variables keep their values).
void GetRefpropFunctions(tDLLEntry* Entry);
// A handle of the system's loader, as dlopen returns it; a type of its own so
// that no other pointer is taken for one.
struct TModuleHandle {
    void* Handle = nullptr;
};
// The same from a loader handle; a null handle binds nothing.
void GetRefpropFunctions(TModuleHandle Module);
// Loads a plain file name from the installation's library folder and binds
// from it; a name with a folder part, a missing file or one that cannot be
// loaded binds nothing. The library stays loaded.
void GetRefpropFunctions(const QString& FileName);

// Lets the REFPROP data module initialise itself (options dialog allowed,
// its message on missing fluid files shown); true when the library is usable.
bool InitRefProp();

// One SETUPdll call as the engines make it: nc components with the fluid-file
// list FluidFiles, the mixing rules "hmx.bnc" of the REFPROP fluids folder and
// the reference state "DEF". Texts longer than their buffers are cut. ierr is
// -1 and herr empty when SETUPdll is not bound.
void SetupFluids(int32_t nc, const QString& FluidFiles, int32_t& ierr, QString& herr);

} // namespace refprop_unit
