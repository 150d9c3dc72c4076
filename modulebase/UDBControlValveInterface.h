// Typed access of the calculation modules to one control valve of the valve
// database: its curves over the relative opening and the typical data of its
// valve style, and the valve-type switch of a document that carries it.
// Engines only read a description; the database lookup fills it.
#pragma once

#include "base/declarations/MathUtil.h"
#include "base/rtl/Extended.h"
#include "core/database/UDBInterface.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"

#include <QObject>

#include <array>
#include <cstdint>
#include <memory>

class TClientDataSet;
struct TClassInfo;

// Typical data of the valve's style that the description carries; every value
// is undefined until typical data are filled in.
struct trValveDataStore {
    trValveDataStore();

    Extended f1, f2, g1, g2, fl2, zy, xt, fd, rw, Stp, Aeta, AEtaL;
    Extended uMaxCav, uMaxNoCav, uMaxFlashing, uMaxPartCav;
    // Part-load corrections of FL and Fd over the relative opening.
    taPolynom flPoly, fdPoly;
};

// The description of one curve kind of a valve: whether the valve has that
// curve, and the lower bound of its argument.
struct tValveFunction {
    bool fValid = false;
    Extended fTmin = 0;
};

// One valve as the sizing engines see it; the engines never own it. A plain
// description holds no curves: it stands for "no valve chosen" until the
// database lookup supplies one that does.
class tValveDescription {
public:
    virtual ~tValveDescription();

    // True when the valve has a curve of the kind with a coefficient other
    // than 0; a plain description has none.
    virtual bool GetCurveValid(teVMs Kind) const;
    // The curve at the relative opening or travel X; undefined when no valve
    // was found or the curve is missing. OutOfRange tells that X was clamped.
    virtual Extended GetCurveValue(teVMs Kind, Extended X, bool& OutOfRange) const;
    // The opening or travel (0 … 1) at which a rising curve reaches Y;
    // OutOfRange tells that Y lies outside the curve over 0 … 1 and the end
    // was returned. Undefined when the curve cannot be read.
    virtual Extended GetInvCurveValue(teVMs Kind, Extended Y, bool& OutOfRange) const;
    // The curve of a kind; valid when the valve has that curve.
    virtual tValveFunction GetValveFunction(teVMs Kind) const;

    // The database found the valve; without it the curves say nothing.
    bool GetValveFound() const { return fValveFound; }
    void SetValveFound(bool Value) { fValveFound = Value; }
    // Relative Kv at the start of the characteristic in %; undefined when
    // the database gives none.
    Extended Getphi0() const { return fphi0; }
    void Setphi0(Extended Value) { fphi0 = Value; }
    // The single coefficients of the record, for a valve without the curve
    // of the kind: xT, FL² and xFz at 75 % opening, Fd at full opening;
    // undefined when the record gives none.
    Extended GetXt75() const { return fXt75; }
    void SetXt75(Extended Value) { fXt75 = Value; }
    Extended GetFlSquare75() const { return fFlSquare75; }
    void SetFlSquare75(Extended Value) { fFlSquare75 = Value; }
    Extended GetZy75() const { return fZy75; }
    void SetZy75(Extended Value) { fZy75 = Value; }
    Extended GetFd100() const { return fFd100; }
    void SetFd100(Extended Value) { fFd100 = Value; }

    const trValveDataStore& GetValveDataStore() const { return fValveDataStore; }
    void SetValveDataStore(const trValveDataStore& store) { fValveDataStore = store; }

    // The sound-level corrections of the valve series ("StateID",
    // "SLCStandardId", "x", "dL(0%)" … "dL(100%)"); not owned, may be null.
    TClientDataSet* GetdLAFunctions() const { return fdLAFunctions; }
    void SetdLAFunctions(TClientDataSet* Value) { fdLAFunctions = Value; }

    // The trim code of a valve type (a teCVValveTypes ordinal) and the index
    // of its detail list, 10 × (type + 1) + detail for the types with details,
    // the globe family sharing the globe's codes and the sleeved plug the
    // ball's; 0 without a detail (index 0 or less) and for the other types.
    static int32_t GetValveTypedetails(int32_t aValveType, int32_t aValveTypeDetails);

    // What the valve series says of its noise: the low-noise design for
    // liquids and gases, whether it has sound-level correction functions,
    // whether only the older gas and liquid standards apply to it, and the
    // noise standards (ordinals, bit i for standard i) its sound data cover.
    teLowNoiseDesign GetLowNoiseDesignLiq() const { return fLowNoiseDesignLiq; }
    void SetLowNoiseDesignLiq(teLowNoiseDesign Value) { fLowNoiseDesignLiq = Value; }
    teLowNoiseDesign GetLowNoiseDesignGas() const { return fLowNoiseDesignGas; }
    void SetLowNoiseDesignGas(teLowNoiseDesign Value) { fLowNoiseDesignGas = Value; }
    bool GetHasdLaFunctions() const { return fHasdLaFunctions || fdLAFunctions; }
    void SetHasdLaFunctions(bool Value) { fHasdLaFunctions = Value; }
    bool ForceVDMA89Gas = false;
    bool ForceVDMA89Liq = false;
    uint16_t ValidGasStandards = 0;
    uint16_t ValidLiqStandards = 0;
    // The construction the database records for the valve: the switch
    // states (ordinals) of the flow direction, valve class, globe class and
    // hardness class, and whether it has a balanced trim and a bellows seal.
    int32_t InwardFlow = 0;
    teCvValveClass ValveClass = vcUndefined;
    int32_t GlobeClass = 0;
    teCvHardClass HardClass = haNA;
    bool BalancedTrim = false;
    bool Bellows = false;

protected:
    trValveDataStore fValveDataStore;
    bool fValveFound = false;
    Extended fphi0 = MathUtil::NA();
    Extended fXt75 = MathUtil::NA();
    Extended fFlSquare75 = MathUtil::NA();
    Extended fZy75 = MathUtil::NA();
    Extended fFd100 = MathUtil::NA();
    TClientDataSet* fdLAFunctions = nullptr;
    teLowNoiseDesign fLowNoiseDesignLiq = lnNone;
    teLowNoiseDesign fLowNoiseDesignGas = lnNone;
    bool fHasdLaFunctions = false;
};

// The valve-type list switch of a valve-sizing document: it owns the
// document's valve description. A linked switch answers with its source's.
class TDNVDataListSwitch : public TCalcListSwitch {
    Q_OBJECT

public:
    explicit TDNVDataListSwitch(QObject* AOwner = nullptr);
    ~TDNVDataListSwitch() override;

    static const TClassInfo* ClassInfo();

    // The source's description for a link target, the data source's for a
    // data target, else the own one; never null.
    virtual tValveDescription* GetValveDescription() const;
    // The description's valve was found in the database.
    virtual bool GetFromDataBase() const;

private:
    std::unique_ptr<tValveDescription> fValveDescription;
};
