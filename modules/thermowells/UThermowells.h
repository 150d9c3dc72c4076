// Enumerations, captions and the bore-size tables of the thermowell check,
// and the value object that holds one thermowell case with its results.
#pragma once

#include "base/declarations/BasicClasses.h"
#include "base/declarations/BasicDecl.h"
#include "base/rtl/Extended.h"
#include "core/document/CalcSet.h"

#include <QObject>

#include <array>
#include <cstdint>

// Shape of the thermowell.
enum tTWType : uint8_t { twtTapered, twtStraight, twtStepShank, twtFree2Sec, twtFree3sec };
// Mounting, which sets the metal state at the location of maximum stress.
enum tTWMetalStateatLoMS : uint8_t { twmsAsWelded, twmsThreaded, twmsWelded, twmsVanStone, twmsSocket };
// The five bore sizes of the 1974 method (1/4" to 7/8").
enum tdSize1974 : uint8_t { ds025, ds0375, ds05625, ds06875, ds0875 };
// Standard of the check.
enum TeTWNorm : uint8_t { twASME193_2016, twASME193_1974, twDIN43772_2000 };
// Geometry typed in or taken from the DIN 43772 forms.
enum tTWSource : uint8_t { twsVariable, twsDIN43772 };

namespace BasicDecl {
template <> inline constexpr std::size_t cEnumCount<tTWType> = twtFree3sec + 1;
template <> inline constexpr std::size_t cEnumCount<tTWMetalStateatLoMS> = twmsSocket + 1;
template <> inline constexpr std::size_t cEnumCount<tdSize1974> = ds0875 + 1;
template <> inline constexpr std::size_t cEnumCount<TeTWNorm> = twDIN43772_2000 + 1;
template <> inline constexpr std::size_t cEnumCount<tTWSource> = twsDIN43772 + 1;
} // namespace BasicDecl

namespace UThermowells {

template <typename E, std::size_t N> using TTable = TEnumArray<E, const char16_t*, N>;
template <std::size_t N> using TSizeValues = TEnumArray<tdSize1974, Extended, N>;

// Captions in ordinal order; German, translated when shown.
extern const TTable<tTWType, 5> cTWType;
extern const TTable<tTWMetalStateatLoMS, 5> cTWMetalStateatLoMS;
extern const TTable<tTWSource, 2> cTWSource;
extern const TTable<TeTWNorm, 3> cTWNorm;
extern const TTable<tdSize1974, 5> cdSize;

// The 1974 method per bore size: bore in mm, frequency factor of a 24" well,
// the pressure and length constants K1 to K3, and the bore limits in inches.
inline constexpr TSizeValues<5> cmmValues{{6.35L, 9.525L, 14.2875L, 17.4625L, 22.225L}};
inline constexpr TSizeValues<5> cKf24Values{{2.09L, 2.47L, 3.07L, 3.48L, 4.09L}};
inline constexpr TSizeValues<5> cK1Values{{0.412L, 0.334L, 0.223L, 0.202L, 0.155L}};
inline constexpr TSizeValues<5> cK2Values{{37.5L, 42.3L, 46.8L, 48.7L, 50.1L}};
inline constexpr TSizeValues<5> cK3Values{{0.116L, 0.205L, 0.389L, 0.548L, 0.864L}};
inline constexpr TSizeValues<5> cdMinValues{{0.254L, 0.379L, 0.566L, 0.691L, 0.879L}};
inline constexpr TSizeValues<5> cdMaxValues{{0.262L, 0.387L, 0.575L, 0.700L, 0.888L}};

} // namespace UThermowells

// One thermowell case: the process data, geometry, material values and the
// standard of the check, with every result of the strength and vibration
// check. Inputs go in through the setters; a result is computed when first
// read, kept, and forgotten when an input it depends on changes. Units as in
// uThermowellFormula (mm, kg/m³, N/mm², bar absolute, m/s, Pa·s, kg/h, Hz,
// per cent). No getter raises: a failed computation is the undefined value.
class TThermowells : public QObject {
public:
    // The index of each value in the value set.
    // clang-format off
    enum : int32_t {
        ciRho, ciL, ciDi, ciA, ciER, ciTP, cid, ciSZWhatToCalc, ciQm, ciB, ciU, cit, ciTWType,
        ciLs, ciEta, ciRe, ciNs, cifrs, ciRhoM, cifra, ciHf, ciHaf, ciHas, cifrn, ciER20,
        ciTWMatClass, ciTWMetalStateatLoMS, cibs, ciHc, cifrnc, ciRhoS, cir, ciZeta, ciNSc, ciuIR,
        ciSFF, ciL0, ciGrd, ciGsp, ciSd, ciFcT, ciSfu, ciSf, ciFcE, ciKt, ciSomax, ciKtRD, ciSdRd,
        ciSomaxRD, cibsRD, ciS, ciSr, ciSt, ciSa, ciSD2, ciSMax, ciSvM, ciSrRD, ciStRD, ciSaRD,
        ciSD2RD, ciSMaxRD, ciSvMRD, cip1, ciSdd, ciSL, ciSodMax, ciSddRD, ciSLRD, ciSodMaxRD,
        ciPrc, ciPrt, ciNorm, cidSize, ciKf, ciLMax, cipRat, ciL3, ciL2, ciDa1, ciDa2, ciDa3,
        ciDe1, ciDe2, ciDe3, ciRpSrtt, ciSigmaV, ciSi, ciLiOK, cid4dPU, cid4dPd, cid4dMDa1,
        cid4dMDe2, cid4dPDe3, ciBorA, ciHasOR, ciHasORValue, ciu40, ciu80, ciu80DIN, ciCount
    };
    // clang-format on

    // Rho, Di and Qm start undefined, every other number at 0; the velocity
    // is worked out from Qm, Di and Rho.
    explicit TThermowells(QObject* AOwner = nullptr);
    ~TThermowells() override;

    // Called with the property's name before (TP, Qm, U, Di: after) a number
    // is stored, and after an enumeration is; never for the silent inputs.
    TInputChangeEvent OnInputChange;
    // Published for the owner; this class never calls it.
    TNotifyEvent OnResultsChange;

    const TCalcSet& CalcSet() const { return FCalcSet; }

    // --- Numbers: a value equal in cDigits digits changes nothing.
    Extended Rho() const { return Value(ciRho); }
    void SetRho(Extended Value);
    Extended L() const { return Value(ciL); }
    void SetL(Extended Value);
    Extended Di() const { return Value(ciDi); }
    void SetDi(Extended Value);
    Extended A() const { return Value(ciA); }
    void SetA(Extended Value);
    Extended ER() const { return Value(ciER); }
    void SetER(Extended Value);
    // Stored only.
    Extended TP() const { return Value(ciTP); }
    void SetTP(Extended Value);
    Extended d() const { return Value(cid); }
    void Setd(Extended Value);
    Extended Qm() const { return Value(ciQm); }
    void SetQm(Extended Value);
    Extended B() const { return Value(ciB); }
    void SetB(Extended Value);
    // Given with euU; with euQmDi worked out from Qm, Di and Rho.
    Extended U();
    void SetU(Extended Value);
    Extended t() const { return Value(cit); }
    void Sett(Extended Value);
    Extended Ls() const { return Value(ciLs); }
    void SetLs(Extended Value);
    Extended Eta() const { return Value(ciEta); }
    void SetEta(Extended Value);
    Extended RhoM() const { return Value(ciRhoM); }
    void SetRhoM(Extended Value);
    Extended ER20() const { return Value(ciER20); }
    void SetER20(Extended Value);
    Extended L0() const { return Value(ciL0); }
    void SetL0(Extended Value);
    Extended S() const { return Value(ciS); }
    void SetS(Extended Value);
    Extended p1() const { return Value(cip1); }
    void Setp1(Extended Value);
    Extended L3() const { return Value(ciL3); }
    void SetL3(Extended Value);
    Extended L2() const { return Value(ciL2); }
    void SetL2(Extended Value);
    Extended Da1() const { return Value(ciDa1); }
    void SetDa1(Extended Value);
    Extended Da2() const { return Value(ciDa2); }
    void SetDa2(Extended Value);
    Extended Da3() const { return Value(ciDa3); }
    void SetDa3(Extended Value);
    Extended De1() const { return Value(ciDe1); }
    void SetDe1(Extended Value);
    Extended De2() const { return Value(ciDe2); }
    void SetDe2(Extended Value);
    Extended De3() const { return Value(ciDe3); }
    void SetDe3(Extended Value);
    Extended RpSrtt() const { return Value(ciRpSrtt); }
    void SetRpSrtt(Extended Value);
    Extended HasORValue() const { return Value(ciHasORValue); }
    void SetHasORValue(Extended Value);

    // --- Enumerations: an exact change is stored, announced and reported.
    tTWType TWType() const { return fTWType; }
    void SetTWType(tTWType Value);
    tTWMatClass TWMatClass() const { return fTWMatClass; }
    void SetTWMatClass(tTWMatClass Value);
    tTWMetalStateatLoMS TWMetalStateatLoMS() const { return fTWMetalStateatLoMS; }
    void SetTWMetalStateatLoMS(tTWMetalStateatLoMS Value);
    tdSize1974 dSize() const { return fdSize; }
    void SetdSize(tdSize1974 Value);
    TEEnteru SZWhatToCalc() const { return fSZWhatToCalc; }
    // euQmDi makes U a result of Qm, Di and Rho again; euU keeps the current U.
    void SetSZWhatToCalc(TEEnteru Value);

    // --- Silent inputs: no event.
    TeTWNorm Norm() const { return fNorm; }
    void SetNorm(TeTWNorm Value);
    bool SFF() const { return fSFF; }
    void SetSFF(bool Value);
    bool HasOR() const { return fHasOR; }
    void SetHasOR(bool Value);
    bool LiOK() const { return fLiOK; }
    void SetLiOK(bool Value);
    // Deviations of a standardised DIN 43772 form; the undefined value when
    // none apply. Any exact difference counts.
    Extended d4dPU() const { return Value(cid4dPU); }
    void Setd4dPU(Extended Value);
    Extended d4dPd() const { return Value(cid4dPd); }
    void Setd4dPd(Extended Value);
    Extended d4dMDa1() const { return Value(cid4dMDa1); }
    void Setd4dMDa1(Extended Value);
    Extended d4dMDe2() const { return Value(cid4dMDe2); }
    void Setd4dMDe2(Extended Value);
    Extended d4dPDe3() const { return Value(cid4dPDe3); }
    void Setd4dPDe3(Extended Value);

    // --- Overrulable inputs: the value counts while Overruled; otherwise the
    // reader gets the default (bs, bsRD 0, RhoS 2700, Zeta 0.0005, FcE 1).
    Extended bs();
    void Setbs(Extended NewValue, bool Overruled);
    Extended bsRD();
    void SetbsRD(Extended NewValue, bool Overruled);
    Extended RhoS();
    void SetRhoS(Extended NewValue, bool Overruled);
    Extended Zeta();
    void SetZeta(Extended NewValue, bool Overruled);
    Extended FcE();
    void SetFcE(Extended NewValue, bool Overruled);

    // --- Results.
    Extended BorA();
    Extended Re();
    Extended Ns();
    Extended frs();
    Extended fra();
    Extended Hf();
    Extended Haf();
    Extended Has();
    Extended frn();
    Extended Hc();
    Extended frnc();
    Extended r();
    Extended NSc();
    Extended uIR();
    Extended u40();
    Extended u80();
    Extended u80DIN();
    Extended Grd();
    Extended Gsp();
    Extended Sd();
    Extended SdRd();
    Extended FcT();
    Extended Sfu();
    Extended Sf();
    Extended Kt();
    Extended KtRD();
    Extended Somax();
    Extended SomaxRD();
    Extended Sr();
    Extended SrRD();
    Extended St();
    Extended StRD();
    Extended Sa();
    Extended SaRD();
    Extended SD2();
    Extended SD2RD();
    Extended SMax();
    Extended SMaxRD();
    Extended SvM();
    Extended SvMRD();
    Extended Sdd();
    Extended SddRD();
    Extended SL();
    Extended SLRD();
    Extended SodMax();
    Extended SodMaxRD();
    Extended Prc();
    Extended Prt();
    Extended pRat();
    Extended Kf();
    Extended LMax();
    Extended SigmaV();
    Extended Si();

private:
    // The section lengths and diameters of the multi-section formulas: L3,
    // L2, Da1, Da2, Da3, De1, De2, De3; false when the form lacks them.
    using TSections = std::array<Extended, 8>;
    bool Sections(TSections& s) const;

    Extended Value(int32_t Index) const { return fValues[std::size_t(Index)]; }
    void Announce(const char* Name);
    void SetNumber(int32_t Index, Extended Value, const char* Name, bool StoreFirst = false);
    void SetOverrulable(int32_t Index, Extended Value, bool Overruled, const char* Name);
    Extended Overrulable(int32_t Index, Extended Default);
    template <class T> void SetEnum(T& Field, T Value, int32_t Index, const char* Name);
    // The cached value, or Compute's result stored as valid (any exception:
    // the undefined value).
    template <class F> Extended Result(int32_t Index, F&& Compute);
    void UpdateRuleOfU();

    TCalcSet FCalcSet;
    std::array<Extended, ciCount> fValues{};
    tTWType fTWType = twtTapered;
    tTWMatClass fTWMatClass = twmNa;
    tTWMetalStateatLoMS fTWMetalStateatLoMS = twmsAsWelded;
    tdSize1974 fdSize = ds025;
    TEEnteru fSZWhatToCalc = euQmDi;
    TeTWNorm fNorm = twASME193_2016;
    bool fSFF = false;
    bool fHasOR = false;
    bool fLiOK = false;
};
