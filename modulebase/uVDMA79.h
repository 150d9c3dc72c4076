// Noise prediction of control valves: the octave spectrum, the A-weighting of
// the third-octave bands and the noise engine of VDMA 24422 (1979), which is
// the base of every other noise engine.
//
// Units: pressures bar (absolute), temperatures °C, mass flows kg/h,
// densities kg/m³, diameters mm, areas mm², Kv m³/h, velocities m/s, powers
// kW, levels dB. A result that cannot be computed is the undefined value;
// reading a result never raises.
#pragma once

#include "base/declarations/BasicClasses.h"
#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "base/rtl/Extended.h"

#include <QObject>
#include <QString>

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>

class TCalcSet;
class TClientDataSet;
class TCustomSCMSubstances;
class tValveDescription;

namespace uVDMA79 {

// Any failure of a computation is the undefined value, and so is a result
// that is no finite number (a logarithm of 0, a root of a negative).
template <class F> Extended Guard(F f) {
    try {
        const Extended r = f();
        return MathUtil::IsNA(r) ? MathUtil::NA() : r;
    } catch (...) {
        return MathUtil::NA();
    }
}

// 10^x of a level's tenth, as the power sums of bands take it: in double
// (a level's power is summed and turned back into dB, which moves it by far
// less than its last digit) where double holds it, in extended beyond.
inline Extended PowerOfTen(Extended x) {
    if (x > -300 && x < 300) return std::pow(10.0, double(x));
    return std::pow(10.0L, x);
}

// x^y in double where base and power are normal numbers there (a factor of
// a formula whose result is handed over, not a step of an iteration), in
// extended otherwise.
inline Extended PowerInDouble(Extended x, Extended y) {
    const double r = std::pow(double(x), double(y));
    return std::isnormal(r) ? Extended(r) : std::pow(x, y);
}

// a + b, or a alone while b is undefined.
inline Extended PlusAvail(Extended a, Extended b) {
    return MathUtil::IsAvail(b) ? a + b : a;
}

// A-weighting of the third-octave bands of BasicDecl::cfi in dB (IEC 61672-1,
// tabulated to 0.1 dB at the nominal frequencies).
inline constexpr tTerzBand cWfi{
    -63.4L, -56.7L, -50.5L, -44.7L, -39.4L, -34.6L, -30.2L, -26.2L, -22.5L, -19.1L, -16.1L,
    -13.4L, -10.9L, -8.6L,  -6.6L,  -4.8L,  -3.2L,  -1.9L,  -0.8L,  0.0L,   0.6L,   1.0L,
    1.2L,   1.3L,   1.2L,   1.0L,   0.5L,   -0.1L,  -1.1L,  -2.5L,  -4.3L,  -6.6L,  -9.3L};

// A low-noise correction polynomial k0 + k1·x + … + k6·x⁶, valid for x in
// [min, max].
struct tLNPoly {
    std::array<Extended, 7> k;
    Extended min;
    Extended max;
};

// The polynomials of the silent pack and the perforated plug.
struct tLNPolyPair {
    tLNPoly SilentPack;
    tLNPoly PerforatedPlug;
};

inline constexpr tLNPolyPair cLNPolyGas{
    {{-4.0L, -41.0833L, 84.375L, -187.5L, 234.375L, -104.1667L, 0.0L}, 0.0L, 1.0L},
    {{-14.5L, 74.25L, -356.6667L, 506.25L, -208.333L, 0.0L, 0.0L}, 0.15L, 0.95L}};
// The liquid ranges are not applied.
inline constexpr tLNPolyPair cLNPolyLiquid{
    {{-0.05738379713L, 1.512512536L, -88.0671711L, 54.32869667L, 292.8291228L, -502.4507497L,
      236.9280085L},
     0.0L,
     1.0L},
    {{5.0L, 26.46L, -296.87L, 878.91L, -1171.87L, 553.39L, 0.0L}, 0.0L, 1.0L}};

// Mach-number correction polynomial, constant term first.
inline constexpr std::array<Extended, 6> cMaPoly{-17.557L, 217.333L,   -1016.157L,
                                                 2189.57L, -2113.927L, 747.339L};

} // namespace uVDMA79

// Five octave-band levels (500 Hz to 8 kHz) with their energetic sum, cached
// until a band changes. A change marks one slot of a value set as changed.
class tSpectrum {
public:
    // aCalcSet is not owned and may be null.
    tSpectrum(TCalcSet* aCalcSet, int32_t ACalcSetIndexNo);
    virtual ~tSpectrum();

    virtual void SetValues(teHertz Index, Extended Value);
    virtual Extended GetValues(teHertz Index) const;
    Extended Values(teHertz Index) const { return GetValues(Index); }

    Extended Sum();
    // Every band undefined; the value set is not told.
    void Clear();

    // Undefined as soon as a band is undefined or exactly 0.
    static Extended CalculateSum(const tSpectrumValues& fValues);
    static void ClearValues(tSpectrumValues& fValues);

protected:
    TCalcSet* fCalcSet;
    int32_t fCalcSetIndexNo;
    tSpectrumValues fValues;
    Extended fSum;
    bool fSumOk = false;
};

// The noise engine after VDMA 24422 (1979) for one operating point: inputs in
// fixed units, each result computed on its first read and cached until an
// input it depends on changes.
class tVDMA79 : public QObject {
public:
    // Slots of the calculation value set; derived engines number theirs above.
    // clang-format off
    enum : int32_t {
        ciPhase = 0, ciLowNoiseDesign = 1, ciLOwNoise = 2, ciUseMaCorrection = 3, ciX = 4,
        ciQm = 5, ciKv = 6, ciP1 = 7, ciP2 = 8, ciT1 = 9, ciDiP = 10, ciCF2 = 11, ciRho1 = 12,
        ciRho2Input = 13, ciPv1 = 14, ciRhoN = 15, ciRhoNInput = 16, ciDLaCo = 17, ciZy = 18,
        ciDNSug = 19, ciU = 20, ciPVer = 21, ciLa = 22, ciResistorType = 23, ciMaDN = 24,
        ciLpAa = 25, ciDLaMa = 26, ciDLaLN = 27, ciDLaRed = 28, ciDLaPulp = 29,
        ciSubstanceType = 30, ciXPulp = 31, ciKappa1 = 32, ciRho2v = 33, ciSugMA = 34,
        ciUseResistors = 35, ciDLaRes = 36, ciDNV = 37, ciLaTot = 38, ciLaRes = 39, ciFl2 = 40,
        ciPipeClass = 41, ciU2v = 42, ciDiP1 = 43, ciUDiP1 = 44, ciUDiP2 = 45, ciRho2r = 46,
        ciU2r = 47, ciDNV1 = 48, ciKvs = 49, ciNoiseStandard = 50, ciCf1 = 51, ciDNUnit = 52,
        ciT2 = 53, ciQmwi = 54, ciAddNoise = 55, ciValveClass = 56, ciP1n = 57, ciRho1n = 58,
        ciXn = 59, ciZyn = 60, ciFl2n = 61, ciNSt = 62, ciCn = 63, ciAn = 64, ciCnX = 65,
        ciUseLNCorrection = 66, ciPVerTot = 67, ciP2res = 68, ciDLaIso = 69
    };
    // clang-format on

    explicit tVDMA79(QObject* AOwner = nullptr);
    ~tVDMA79() override;

    TCalcSet& CalcSet() const { return *FCalcSet; }

    // --- Selections
    TEPhase Phase() const { return fPhase; }
    void SetPhase(TEPhase Value);
    tPipeClass PipeClass() const { return fPipeClass; }
    void SetPipeClass(tPipeClass Value);
    teCvValveClass ValveClass() const { return fValveClass; }
    void SetValveClass(teCvValveClass Value);
    int32_t DNUnit() const { return fDNUnit; }
    void SetDNUnit(int32_t Value);
    int32_t NoiseStandard() const { return fNoiseStandard; }
    void SetNoiseStandard(int32_t Value);
    teSubstanceType SubstanceType() const { return fSubstanceType; }
    void SetSubstanceType(teSubstanceType Value);
    teLowNoiseDesign LowNoiseDesign() const { return fLowNoiseDesign; }
    void SetLowNoiseDesign(teLowNoiseDesign Value);
    teResistorType ResistorType() const { return fResistorType; }
    void SetResistorType(teResistorType Value);
    bool UseResistors() const { return fUseResistors; }
    void SetUseResistors(bool Value);
    bool AddNoise() const { return fAddNoise; }
    void SetAddNoise(bool Value);
    bool UseMaCorrection() const { return fUseMaCorrection; }
    void SetUseMaCorrection(bool Value);
    bool UseLNCorrection() const { return fUseLNCorrection; }
    void SetUseLNCorrection(bool Value);
    const QString& LOwNoise() const { return fLOwNoise; }
    void SetLOwNoise(const QString& Value);

    // --- Numeric inputs
    Extended qm() const { return fqm; }
    void Setqm(Extended Value);
    Extended qmwi() const { return fqmwi; }
    void Setqmwi(Extended Value);
    Extended kv() const { return fkv; }
    void Setkv(Extended Value);
    Extended kvs() const { return fkvs; }
    void Setkvs(Extended Value);
    Extended p1() { return Getp1(); }
    void Setp1(Extended Value);
    Extended p2() const { return fp2; }
    void Setp2(Extended Value);
    Extended p2res() const { return fp2res; }
    void Setp2res(Extended Value);
    Extended t1() const { return ft1; }
    void Sett1(Extended Value);
    Extended t2() const { return ft2; }
    void Sett2(Extended Value);
    // The input, else DNV.
    Extended DiP() { return GetDiP(); }
    void SetDiP(Extended Value);
    // The input, else DNV1, else DNV.
    Extended DiP1() { return GetDiP1(); }
    void SetDiP1(Extended Value);
    Extended DNV() const { return fDNV; }
    void SetDNV(Extended Value);
    Extended DNV1() const { return fDNV1; }
    void SetDNV1(Extended Value);
    Extended rho1() { return Getrho1(); }
    void Setrho1(Extended Value);
    Extended rho2Input() const { return frho2Input; }
    void Setrho2Input(Extended Value);
    // The given density, else rho2v.
    Extended rho2r() { return Getrho2r(); }
    void Setrho2r(Extended Value);
    // The input; else 10·p1 for every phase but liquid and min(1E-6, p2/10)
    // for a liquid.
    Extended pv1() const;
    void Setpv1(Extended Value);
    Extended rhoNInput() const { return frhoNInput; }
    void SetrhoNInput(Extended Value);
    Extended xPulp() const { return fxPulp; }
    void SetxPulp(Extended Value);
    Extended kappa1() const { return fkappa1; }
    void Setkappa1(Extended Value);
    Extended dLaCo() const { return fdLaCo; }
    void SetdLaCo(Extended Value);
    Extended dLaIso() const { return fdLaIso; }
    void SetdLaIso(Extended Value);
    Extended LaRes() const { return fLaRes; }
    void SetLaRes(Extended Value);
    Extended zy() const { return fzy; }
    void Setzy(Extended Value);
    Extended fl2() { return Getfl2(); }
    void Setfl2(Extended Value);
    Extended SugMA() const { return fSugMA; }
    void SetSugMA(Extended Value);
    // Reading the speed of sound of a liquid that has none stores 1470 m/s.
    Extended cf1() { return GetCf1(); }
    void Setcf1(Extended Value);
    Extended cF2() { return GetCf2(); }
    void SetcF2(Extended Value);
    Extended nSt() const { return fnSt; }
    void SetnSt(Extended Value);
    // The input of a multi-stage valve when given, else kvs.
    Extended Cn() const;
    void SetCn(Extended Value);
    Extended An() const { return fAn; }
    void SetAn(Extended Value);
    void SetFl2n(Extended Value);

    // Not owned. A description that agrees with the old one in its low-noise
    // curves and in ValveFound replaces it without invalidating anything.
    tValveDescription* ValveDescription() const { return fValveDescription; }
    void SetValveDescription(tValveDescription* Value);

    // While overruled, dLaRes reads the value set here.
    void SetdLaRes(Extended NewValue, bool Overruled);

    bool Active() const { return fActive; }
    void SetActive(bool Value) { fActive = Value; }
    // Called after every effective input change while Active.
    TNotifyEvent OnResultsChange;

    // --- Results
    Extended p1n() { return Getp1n(); }
    Extended CnX() { return GetCnX(); }
    Extended rhoN() { return GetrhoN(); }
    Extended rho2v() { return Getrho2v(); }
    Extended u() { return Getu(); }
    Extended u2v() { return Getu2v(); }
    Extended u2r() { return Getu2r(); }
    Extended uDiP1() { return GetuDiP1(); }
    Extended uDiP2() { return GetuDiP2(); }
    Extended PVer() { return GetPVer(); }
    Extended PVerTot() { return GetPVerTot(); }
    Extended MaDN() { return GetMaDN(); }
    Extended La1() { return GetLa1(); }
    Extended La2() { return GetLa2(); }
    Extended LpAa() { return GetLpAa(); }
    Extended LaTot() { return GetLaTot(); }
    Extended dLaMa() { return GetdLaMa(); }
    Extended dLaLN() { return GetdLaLN(); }
    Extended dLaRed() { return GetdLaRed(); }
    Extended dLaRes() { return GetdLaRes(); }
    Extended dLaPulp() { return GetdLaPulp(); }
    Extended DNSug10() { return GetDNSug10(); }
    Extended DNSug07() { return GetDNSug07(); }
    Extended DNSug03() { return GetDNSug03(); }
    Extended DNSugX() { return GetDNSugX(); }
    Extended DNSug100() { return GetDNSug100(); }
    Extended Fl2n() { return GetFl2n(); }

    // --- Stateless computations
    // Octave bands from the third-octave values at 500 Hz … 8 kHz, plus 5 dB
    // when they are band levels (Levels), unchanged otherwise.
    static void FillSpectrum(tSpectrum& Spectrum, const tTerzBand& fi, bool Levels);
    // Pressure ahead of the last stage of a multi-stage valve; p1 when it
    // cannot be computed.
    static Extended CalculatePn(Extended CnX, Extended kv, Extended p1, Extended p2);
    static Extended Calculaterho2v(TEPhase Phase, Extended rho1, Extended rho2Input, Extended p1,
                                   Extended p2);
    static Extended CalculaterhoN(Extended rho1, Extended rhoNInput, Extended p1, Extended t1);
    // Smallest nominal size of the valve database for the flow q (kg/h) of
    // density rho at velocity w.
    static Extended SuggestDN(int32_t DNUnit, Extended rho, Extended q, Extended w);
    static Extended CalculateDLaRes(TEPhase Phase, teResistorType ResistorType, bool UseResistors,
                                    bool AddNoise);
    static void CalculateLa1La2(Extended& La1, Extended& La2, Extended x, Extended zy, Extended p1,
                                Extended p2, Extended t1, Extended pv1, Extended kv, Extended rho1,
                                Extended rhoN, TEPhase Phase);
    static void CalculateDLaMa(Extended& dLaMa, Extended MaDN, TEPhase Phase, bool UseMaCorrection);
    static Extended dLaLNLowNoise(Extended x, TEPhase Phase, teLowNoiseDesign LowNoiseDesign);
    static void CalculateDLaPulp(Extended& dLaPulp, Extended xPulp, TEPhase Phase,
                                 teSubstanceType SubstanceType);

protected:
    virtual Extended Getx();
    virtual Extended Getp1();
    virtual Extended Getfl2();
    virtual Extended Getrho1();
    virtual Extended GetCf1();
    virtual Extended GetCf2();
    virtual Extended GetLa1();
    virtual Extended GetLa2();
    virtual Extended GetLpAa();
    virtual Extended GetLaTot();
    virtual Extended GetdLaMa();
    virtual Extended Getu();
    virtual Extended Getu2v();
    virtual Extended Getu2r();
    virtual Extended GetuDiP1();
    virtual Extended GetuDiP2();
    virtual Extended GetDiP();
    virtual Extended GetDiP1();
    virtual Extended GetPVer();
    virtual Extended GetPVerTot();
    virtual Extended GetMaDN();
    virtual Extended GetdLaLN();
    virtual Extended GetdLaRed();
    virtual Extended GetdLaRes();
    virtual Extended GetdLaPulp();
    virtual Extended GetDNSug10();
    virtual Extended GetDNSug07();
    virtual Extended GetDNSug03();
    virtual Extended GetDNSugX();
    virtual Extended GetDNSug100();
    virtual Extended Getrho2v();
    virtual Extended Getrho2r();
    virtual Extended GetrhoN();
    virtual Extended Getp1n();
    virtual Extended Getxn();
    virtual Extended GetFl2n();
    virtual Extended Getrho1n();
    virtual Extended Getzyn();
    virtual Extended GetCnX();
    virtual void CalculatedLaLN(Extended& dLaLN, Extended x, Extended kv, Extended kvs,
                                TEPhase Phase, teLowNoiseDesign LowNoiseDesign,
                                int32_t NoiseStandard);

    bool GetIsMultiStage() const;
    // Raises EDBInterface without a valve description.
    void CheckValveDescription() const;
    // The document that owns the engine's module when it carries a medium.
    TCustomSCMSubstances* GetSCMS() const;
    // Restricts the series data of the valve description to one state and
    // standard; whether rows remain.
    bool FilterSeriesSoundData(bool Gas, int32_t NoiseStandard);
    // The correction of the filtered series at x and the opening kv/kvs.
    Extended GetdLaLNFromSeries(Extended x, Extended kv, Extended kvs);

    // Marks the slot changed and tells the handler.
    void Changed(int32_t Slot);
    void NotifyResultsChange();
    // Stores a number when it differs at the digits setting.
    void SetNumber(Extended& Field, Extended Value, int32_t Slot);
    // Stores a number when it differs in three significant digits.
    void SetNumber3(Extended& Field, Extended Value, int32_t Slot);
    // True when the slot must be computed; then it is marked valid.
    bool StartCalc(int32_t Slot);

    std::unique_ptr<TCalcSet> FCalcSet;

    TEPhase fPhase = phLiquid;
    tPipeClass fPipeClass = tPipeClass(0);
    teCvValveClass fValveClass = vcUndefined;
    int32_t fDNUnit = 0;
    int32_t fNoiseStandard = 0;
    teSubstanceType fSubstanceType = stWater;
    teLowNoiseDesign fLowNoiseDesign = lnNone;
    teResistorType fResistorType = rtUnknown;
    bool fUseResistors = false;
    bool fAddNoise = false;
    bool fUseMaCorrection = false;
    bool fUseLNCorrection = false;
    QString fLOwNoise;
    bool fActive = true;
    tValveDescription* fValveDescription = nullptr;

    // Inputs.
    Extended fqm, fqmwi, fkv, fkvs, fp1, fp2, fp2res, ft1, ft2, fDiP, fDiP1, fDNV, fDNV1, frho1,
        frho2Input, frho2rInput, fpv1, frhoNInput, fxPulp, fkappa1, fdLaCo, fdLaIso, fLaRes, fzy,
        ffl2, fSugMA, fcf1, fcF2, fnSt, fCn, fAn, fFl2n;
    // Cached results.
    Extended fx, fxn, fp1n, frho1n, fCnX, frhoN, frho2v, frho2r, fu, fu2v, fu2r, fuDiP1, fuDiP2,
        fPVer, fPVerTot, fMaDN, fLa1, fLa2, fLpAa, fLaTot, fdLaMa, fdLaLN, fdLaRed, fdLaRes,
        fdLaPulp, fDNSug10, fDNSug07, fDNSug03, fDNSugX, fDNSug100;

private:
    void CalcLa();
    void CalcDNSug();
    Extended CalcX(Extended p);
};
