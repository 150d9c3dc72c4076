// The one interface through which the system asks a substance property
// engine for the state and the constants of a medium; the natural-gas
// composition every engine carries and calculation files store; and the
// result stores that spare the engines repeating expensive iterations.
//
// Units: temperatures °C (TN0 in K), pressures bar absolute, densities kg/m³,
// molar mass kg/kmol; every other value in the internal unit of its quantity.
// A value that is not available is the undefined value (MathUtil::NA()).
#pragma once

#include "base/declarations/BasicClasses.h"
#include "base/declarations/BasicDecl.h"
#include "base/rtl/Classes.h"
#include "base/rtl/ComponentStream.h"
#include "base/rtl/Extended.h"

#include <QMutex>
#include <QObject>
#include <QString>

#include <array>
#include <cstdint>

class TFQFile;
class TQorBinaryTag;

// Fraction type of a mixture calculation; a composition's CType 0 and 1 map onto it.
enum TFractionType : uint8_t { ftMolar, ftMass };

// The 21 natural-gas fractions in tAGAItems order, as fractions of 1.
using tAGAConcentrationArray = TEnumArray<tAGAItems, double>;

// Natural-gas composition: 21 fractions with the remainder to 1 and the range
// flags of the AGA8 and GERG-2004 equations. Stored in calculation files on a
// tag of its own and, in older files, as the streamed property "Concentration".
class tAGAConcentration : public QObject, public IStreamPersistent {
    Q_OBJECT
    Q_PROPERTY(int CType READ CType WRITE SetCType)

public:
    Q_INVOKABLE explicit tAGAConcentration(QObject* AParent = nullptr);
    ~tAGAConcentration() override;

    // CSum 1 and every fraction 0 (OnChange for each fraction that changes).
    void Storno();

    Extended GetC(tAGAItems Index) const { return fC[Index]; }
    // Stores only a value that differs in cDigits digits, then recomputes the
    // sum and fires OnChange.
    void SetC(tAGAItems Index, Extended Value);
    const tAGAConcentrationArray& C() const { return fC; }

    // 0 mole fractions, 1 mass fractions (other values: see the mixture import).
    int32_t CType() const { return fCType; }
    void SetCType(int32_t Value);

    // 1 minus the sum of the fractions.
    Extended GetCSum();
    // The fractions sum to 1 within 4 digits.
    bool GetCOk();
    bool GetIsAga8();
    bool GetIsGERG();
    // "Name: 90 %, Name: 10 %" with the translated component names.
    QString GetAsString() const;

    // Only from another composition (CType first, then the fractions through
    // SetC); any other source raises EConvertError.
    virtual void Assign(const QObject* Source);

    // Writes the 21 fractions and CType as attributes of ATag; EFQInternal
    // "Tag not Assigned!" without a tag.
    void SaveToTag(TFQFile* AFile, TQorBinaryTag* ATag);
    // Missing attributes read as 0; no OnChange for the fractions.
    void LoadFromTag(TFQFile* AFile, TQorBinaryTag* ATag);

    void CalculateCSum();

    void DefineProperties(TFiler& Filer) override;

    TNotifyEvent OnChange;

private:
    void DoAfterChange();
    void ReadConcentration(TReader& Reader);
    void WriteConcentration(TWriter& Writer) const;

    Extended fCSum;
    bool fIsAGA8 = true;
    bool fIsGERG = true;
    int32_t fCType = 0;
    tAGAConcentrationArray fC{};
};

// Which state values are inputs of the engine.
struct tInputFlags {
    bool fInputT = false;
    bool fInputH = false;
    bool fInputS = false;
    bool fInputP = false;
    bool fInputD = false;
    bool fInputV = false;
    bool fInputX = false;
    bool fInputSat = false;
};

// Display range 0..5.
using tRange = uint8_t;

// Base of every substance property engine. The base only holds values: each
// getter returns its field and each setter stores its argument. Engines
// override the getters to compute on demand and the setters to invalidate.
// A subclass declares Q_OBJECT and a Q_INVOKABLE constructor
// (QObject*, teSubstanceType), through which Copy creates engines of its class.
// A TObject too, so that the substance database's name lists hold engines.
class tExtSubstances : public QObject, public TObject {
    Q_OBJECT
    Q_PROPERTY(bool Active READ Active WRITE SetActive)

public:
    Q_INVOKABLE tExtSubstances(QObject* AOwner, teSubstanceType aSubstanceType);
    ~tExtSubstances() override;

    // From another engine: the name, the constants (through the setters) and
    // Active; state values, inputs and the composition stay.
    virtual void Assign(const QObject* Source);

    // --- Input queries
    virtual bool GetInputD() { return fInputFlags.fInputD; }
    virtual bool GetInputH() { return fInputFlags.fInputH; }
    virtual bool GetInputP() { return fInputFlags.fInputP; }
    virtual bool GetInputS() { return fInputFlags.fInputS; }
    virtual bool GetInputSat() { return fInputFlags.fInputSat; }
    virtual bool GetInputT() { return fInputFlags.fInputT; }
    virtual bool GetInputV() { return fInputFlags.fInputV; }
    virtual bool GetInputX() { return fInputFlags.fInputX; }

    // --- State and constants
    virtual Extended GetP() { return fP; }
    virtual Extended GetT() { return fT; }
    virtual QString GetFormula() { return fFormula; }
    virtual QString GetCasNo() { return fCasNo; }
    virtual Extended GetM() { return fM; }
    virtual Extended GetPc() { return fPc; }
    virtual Extended GetOmega() { return fOmega; }
    virtual Extended GetMy() { return fMy; }
    virtual Extended GetTc() { return fTc; }
    virtual Extended GetKappaN() { return fKappaN; }
    virtual Extended GetTs() { return fTs; }
    virtual Extended GetTT() { return fTT; }
    virtual Extended GetTmin() { return fTmin; }
    virtual Extended GetTmax() { return fTmax; }
    virtual Extended GetPmax() { return fPMax; }
    virtual Extended GetRhomax() { return fRhomax; }
    virtual teSubstanceType GetSubstanceType() { return fSubstanceType; }

    virtual void SetFormula(const QString& Value) { fFormula = Value; }
    virtual void SetCasNo(const QString& Value) { fCasNo = Value; }
    virtual void SetM(Extended Value) { fM = Value; }
    virtual void SetOmega(Extended Value) { fOmega = Value; }
    virtual void SetMy(Extended Value) { fMy = Value; }
    virtual void SetPc(Extended Value) { fPc = Value; }
    virtual void SetTc(Extended Value) { fTc = Value; }
    virtual void SetKappaN(Extended Value) { fKappaN = Value; }
    virtual void SetTs(Extended Value) { fTs = Value; }
    virtual void SetTT(Extended Value) { fTT = Value; }
    // Assigns Value into the engine's own composition.
    virtual void SetC(const tAGAConcentration* Value);
    virtual void SetRhoC(Extended Value) { fRhoC = Value; }
    virtual void SetRho25(Extended Value) { fRho25 = Value; }
    virtual void SetZc(Extended Value) { fZc = Value; }
    virtual void SetTmin(Extended Value) { fTmin = Value; }
    virtual void SetTmax(Extended Value) { fTmax = Value; }
    virtual void SetPMax(Extended Value) { fPMax = Value; }
    virtual void SetRhomax(Extended Value) { fRhomax = Value; }

    // --- Properties of the state
    // The engine's own composition (not a copy).
    virtual tAGAConcentration* GetC() { return fC; }
    virtual Extended Getcf() { return fcf; }
    virtual Extended GetCStar() { return fCStar; }
    virtual Extended GetPStar() { return fpStar; }
    virtual Extended GetTStar() { return ftStar; }
    virtual Extended GetCfStar() { return fcfStar; }
    virtual Extended GetRhoStar() { return frhoStar; }
    virtual Extended Getcp() { return fcp; }
    virtual Extended Getcv() { return fcv; }
    virtual Extended GetJTC() { return fjtc; }
    virtual Extended Getdhv() { return fdhv; }
    virtual Extended GetdHvT() { return fdHvT; }
    virtual Extended GetdHvp() { return fdHvp; }
    virtual Extended GetxFG() { return fxFG; }
    virtual Extended GetxMol() { return fxMol; }
    virtual tRange GetDisplayRange() { return fDisplayRange; }
    virtual Extended GetEta() { return feta; }
    virtual Extended GetH() { return fh; }
    virtual Extended GetKappa() { return fkappa; }
    virtual Extended GetHg() { return fhg; }
    virtual Extended GetHn() { return fhn; }
    virtual Extended GetLambda() { return flambda; }
    virtual Extended GetSigma() { return fsigma; }
    virtual Extended GetPv() { return fPv; }
    virtual Extended GetPl() { return fPl; }
    virtual Extended GetRho() { return fRho; }
    virtual Extended GetRhoL() { return fRhoL; }
    virtual Extended GetRhoV() { return fRhoV; }
    virtual Extended GetrhoVp() { return frhoVp; }
    // From Rho, M, P and T when all are usable; else the value stored before.
    virtual Extended GetZ();
    virtual Extended GetRhoN() { return fRhoN; }
    // From RhoN, M, PN0 and TN0 when usable; else the value stored before.
    virtual Extended GetZN();
    virtual Extended GetS() { return fs; }
    virtual Extended GetTv() { return fTv; }
    virtual Extended GetTl() { return fTl; }
    // 1/Rho when Rho is available and positive; else the stored value.
    virtual Extended GetV();
    virtual Extended GetRhoC() { return fRhoC; }
    virtual Extended GetRho25() { return fRho25; }
    virtual Extended GetZc() { return fZc; }
    virtual teCalculatedPhase GetPhase() { return fPhase; }
    // The phase for display: a saturated state on its liquid or gas side
    // (vapour when Tc is above 200 °C).
    virtual teCalculatedPhase GetCalculatedPhase();

    virtual void Setcf(Extended Value) { fcf = Value; }
    virtual void SetCStar(Extended Value) { fCStar = Value; }
    virtual void SetTStar(Extended Value) { ftStar = Value; }
    virtual void SetPStar(Extended Value) { fpStar = Value; }
    virtual void SetcfStar(Extended Value) { fcfStar = Value; }
    virtual void SetRhoStar(Extended Value) { frhoStar = Value; }
    virtual void Setcp(Extended Value) { fcp = Value; }
    virtual void Setcv(Extended Value) { fcv = Value; }
    virtual void SetJTC(Extended Value) { fjtc = Value; }
    virtual void Setdhv(Extended Value) { fdhv = Value; }
    virtual void SetdHvT(Extended Value) { fdHvT = Value; }
    virtual void SetdHvp(Extended Value) { fdHvp = Value; }
    virtual void SetxFG(Extended Value) { fxFG = Value; }
    virtual void SetxMol(Extended Value) { fxMol = Value; }
    virtual void SetEta(Extended Value) { feta = Value; }
    virtual void SetH(Extended Value) { fh = Value; }
    virtual void SetKappa(Extended Value) { fkappa = Value; }
    virtual void Sethn(Extended Value) { fhn = Value; }
    virtual void Sethg(Extended Value) { fhg = Value; }
    virtual void SetLambda(Extended Value) { flambda = Value; }
    virtual void Setsigma(Extended Value) { fsigma = Value; }
    virtual void SetLiquid(bool Value) { fLiquid = Value; }
    virtual void SetP(Extended Value) { fP = Value; }
    virtual void SetPv(Extended Value) { fPv = Value; }
    virtual void SetPl(Extended Value) { fPl = Value; }
    virtual void SetRho(Extended Value) { fRho = Value; }
    virtual void SetRhoL(Extended Value) { fRhoL = Value; }
    virtual void SetRhoV(Extended Value) { fRhoV = Value; }
    virtual void SetrhoVp(Extended Value) { frhoVp = Value; }
    virtual void SetZ(Extended Value) { fZ = Value; }
    virtual void SetRhoN(Extended Value) { fRhoN = Value; }
    virtual void SetZN(Extended Value) { fZN = Value; }
    virtual void SetS(Extended Value) { fs = Value; }
    virtual void SetT(Extended Value) { fT = Value; }
    virtual void SetTv(Extended Value) { fTv = Value; }
    virtual void SetTl(Extended Value) { fTl = Value; }
    virtual void SetV(Extended Value) { fV = Value; }
    virtual void SetPN0(Extended Value) { fPN0 = Value; }
    virtual void SetTN0(Extended Value) { fTN0 = Value; }
    virtual void SetApproximate(bool Value) { fApproximate = Value; }

    // --- Copies and the iterations engines implement
    // Frees the engine Source refers to and replaces it by a new engine of
    // this engine's class (no owner, same substance type) assigned from this
    // one; the caller owns it. EFQInternal when the class cannot be created.
    virtual void Copy(tExtSubstances*& Source);
    // Temperature t2 and vapour fraction xFG after throttling from pressure p
    // and enthalpy h at mass flow qm (kg/h), inlet velocity u1 (m/s) and
    // outlet diameter D2 (mm); App: approximated. The base sets every result
    // undefined.
    virtual void CalculateT2(Extended& t2, Extended& xFG, bool& App, Extended p, Extended h,
                             Extended qm, Extended u1, Extended D2, TECVFlowState FlowState,
                             bool t2Overruled, bool UseStore);
    // Density and temperature at pressure p and entropy s.
    virtual void CalculateRhoIsentrop(Extended& rhoS, Extended& t, Extended p, Extended s);
    // Entropy at temperature t and pressure p.
    virtual void CalculateEntropy(Extended& s, Extended t, Extended p);

    // --- Values read from their fields
    const QString& Name() const { return fName; }
    void SetName(const QString& Value) { fName = Value; }
    bool Active() const { return fActive; }
    void SetActive(bool Value) { fActive = Value; }
    void SetSubstanceType(teSubstanceType Value) { fSubstanceType = Value; }
    Extended TN0() const { return fTN0; }
    Extended PN0() const { return fPN0; }
    bool Liquid() const { return fLiquid; }
    bool Approximate() const { return fApproximate; }
    int32_t GeneralError() const { return fGeneralError; }
    void SetInputX(bool Value) { fInputFlags.fInputX = Value; }

protected:
    bool fActive = false;
    teSubstanceType fSubstanceType;
    QString fName;
    tInputFlags fInputFlags;
    Extended fT, fP;
    Extended fTN0, fPN0;
    Extended fPv, fTv, fPl, fTl;
    Extended fRho, fRhoL, fRhoV, frhoVp;
    Extended fZ, fRhoN, fZN, fV;
    Extended fcp, fcv, fjtc, fcf;
    Extended fCStar, fpStar, ftStar, fcfStar, frhoStar;
    Extended feta, flambda, fsigma;
    Extended fs, fh, fkappa;
    Extended fhg, fhn;
    Extended fdhv, fdHvT, fdHvp;
    Extended fxFG, fxMol;
    tAGAConcentration* fC;
    Extended fTT, fM, fTs, fTc, fKappaN;
    Extended fPc, fZc, fRhoC, fRho25;
    Extended fOmega, fMy;
    QString fFormula, fCasNo;
    Extended fTmin, fTmax, fPMax, fRhomax;
    bool fLiquid = false;
    tRange fDisplayRange = 0;
    teCalculatedPhase fPhase = cpUndef;
    teCalculatedPhase fCalculatedPhase = cpUndef;
    int32_t fGeneralError = 0;
    bool fApproximate = false;
};

// A ring of MaxIndex + 1 results (indices 0 to MaxIndex) searched linearly,
// the entry found or written last first. Store, Valid and Get are safe to
// call from several threads; Get answers what this thread's last Valid found
// or its last Store wrote in this store.
template <class TEntry, int32_t MaxIndex = 1000> class tCustomResultStore {
public:
    static constexpr int32_t cMaxIndex = MaxIndex;

    tCustomResultStore() = default;
    tCustomResultStore(const tCustomResultStore&) = delete;
    tCustomResultStore& operator=(const tCustomResultStore&) = delete;
    ~tCustomResultStore() {
        if (Found().Store == this) Found() = {};
    }

    // Empty again; old entries are no longer found.
    void Reset() {
        QMutexLocker lock(&fLock);
        fActIndex = 0;
        fLastIndex = -1;
        fCount = 0;
    }

    int32_t ActIndex() const {
        QMutexLocker lock(&fLock);
        return fActIndex;
    }
    int32_t LastIndex() const {
        QMutexLocker lock(&fLock);
        return fLastIndex;
    }
    // Highest index written so far.
    int32_t Count() const {
        QMutexLocker lock(&fLock);
        return fCount;
    }

protected:
    void StoreEntry(const TEntry& Entry) {
        QMutexLocker lock(&fLock);
        ++fLastIndex;
        if (fCount < fLastIndex) {
            if (fCount >= cMaxIndex)
                fLastIndex = 0;
            else
                ++fCount;
        }
        fActIndex = fLastIndex;
        fStore[fLastIndex] = Entry;
        Found() = {this, Entry};
    }

    template <class TMatch> bool FindEntry(TMatch Matches) {
        QMutexLocker lock(&fLock);
        if (fLastIndex < 0) return false;
        int32_t found = -1;
        if (Matches(fStore[fActIndex]))
            found = fActIndex;
        else
            for (int32_t i = fCount; i >= 0 && found < 0; --i)
                if (Matches(fStore[i])) found = i;
        if (found < 0) return false;
        fActIndex = found;
        Found() = {this, fStore[found]};
        return true;
    }

    // What this thread found or wrote last; the active entry when this thread
    // has not used the store.
    TEntry FoundEntry() const {
        const TFound& found = Found();
        if (found.Store == this) return found.Entry;
        QMutexLocker lock(&fLock);
        return fStore[fActIndex];
    }

private:
    // Another thread may move the active entry between this thread's Valid
    // and Get, so each thread keeps its own copy of the entry it found.
    struct TFound {
        const void* Store = nullptr;
        TEntry Entry{};
    };
    static TFound& Found() {
        thread_local TFound found;
        return found;
    }

    mutable QMutex fLock;
    int32_t fActIndex = 0;
    int32_t fLastIndex = -1;
    int32_t fCount = 0;
    std::array<TEntry, cMaxIndex + 1> fStore{};
};

struct tAStoreT2Inp {
    Extended p = 0, pv = 0, h = 0, qm = 0, u1 = 0, D2 = 0, m = 0;
    TECVFlowState FlowState = fsUndefined;
    Extended t2 = 0, t2h = 0, xFG = 0;
    bool App = false;
};

// Results of the throttling temperature: key (p, pv, h, qm, u1, D2, M, flow
// state), results (t2, t2 before the kinetic-energy correction, xFG, App).
class tStoreT2Store : public tCustomResultStore<tAStoreT2Inp> {
public:
    void Store(Extended p, Extended pv, Extended h, Extended qm, Extended u1, Extended D2,
               Extended m, TECVFlowState FlowState, Extended t2, Extended t2h, Extended xFG,
               bool App);
    // p, h, qm, u1, D2 within 5 digits, m within cDigits, the flow state
    // exactly, and pv within cDigits only when p and pv agree at 1 digit.
    bool Valid(Extended p, Extended pv, Extended h, Extended qm, Extended u1, Extended D2,
               Extended m, TECVFlowState FlowState);
    // Call only after Valid returned true.
    void Get(Extended& t2, Extended& t2h, Extended& xFG, bool& App);
};

struct tAStoreRhosInp {
    Extended p = 0, s = 0, m = 0;
    Extended rho = 0, t = 0;
};

// Results of an isentropic state: key (p, s, M), results (rho, t).
class tStoreRhosStore : public tCustomResultStore<tAStoreRhosInp> {
public:
    void Store(Extended p, Extended s, Extended m, Extended rho, Extended t);
    // p, s and m within cDigits.
    bool Valid(Extended p, Extended s, Extended m);
    // Call only after Valid returned true.
    void Get(Extended& rho, Extended& t);
};
