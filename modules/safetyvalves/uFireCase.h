// Relief load of a vessel in an external pool fire after API 521: the heat
// input through the wetted surface and the vapour it produces, or for a
// vessel holding gas only the gas flow from the heated shell. The engine
// tFireCase computes its results lazily over a calculation value set.
#pragma once

#include "base/declarations/BasicClasses.h"
#include "base/declarations/BasicDecl.h"
#include "base/rtl/ResourceString.h"
#include "core/document/CalcSet.h"

#include <QObject>

#include <cstdint>

enum teFireSizingMethod : uint8_t { fsmWetted, fsmUnwetted };
enum teTankShape : uint8_t { tsCylindrical, tsSpherical };
enum teCylEnds : uint8_t { ceFlat, ceElliptic21, ceHemispheric };
enum teOrientation : uint8_t { orHorizontal, orVertical };
enum teInsulation : uint8_t { inInsulated, inBare, inEarthCovered, inBelowGrade };
enum teLsOrLt : uint8_t { leLs, leLt };

// Fire-case relief load. Units: m, m², kJ/kg, kJ/h, kg/h, kg/m³, bar, °C,
// W/(m·K) for the insulation's conductivity and mm for its thickness. A
// result that cannot be computed is the undefined value; no getter raises.
class tFireCase : public QObject {
    Q_OBJECT

public:
    // Numbers of the values in the value set (0 and 15 are not used).
    // clang-format off
    enum : int32_t {
        ixRho = 1, ixKappa = 2, ixAlpha = 3, ixFireSizingMethod = 4, ixTankshape = 5,
        ixCylEnds = 6, ixOrientation = 7, ixficaLs = 8, ixficaD = 9, ixficaH = 10, ixficaF = 11,
        ixWettedArea = 12, ixdHvp = 13, ixKIns = 14, ixDIns = 16, ixEnvFactor = 17,
        ixficaQm = 18, ixInsulation = 19, ixGoodDrainage = 20, ixficaQ = 21, ixTWall = 22,
        ixficaSizingFactor = 23, ixtOperate = 24, ixpOperate = 25, ixp = 26, ixT = 27
    };
    // clang-format on

    explicit tFireCase(QObject* AOwner = nullptr);
    ~tFireCase() override;

    bool GetActive() const { return fActive; }
    void SetActive(bool Value) { fActive = Value; }
    // Called after every stored change while Active; changes made by the
    // handler notify no one.
    TNotifyEvent OnResultsChange;
    const TCalcSet& CalcSet() const { return FCalcSet; }

    // --- Inputs: stored when they differ to cDigits significant digits
    // (temperatures in kelvin, switches exactly)
    Extended GetRho() const { return fRho; }
    void SetRho(Extended Value);
    Extended GetKappa() const { return fKappa; }
    void SetKappa(Extended Value);
    Extended GetAlpha() const { return fAlpha; }
    void SetAlpha(Extended Value);
    teFireSizingMethod GetFireSizingMethod() const { return fFireSizingMethod; }
    void SetFireSizingMethod(teFireSizingMethod Value);
    teTankShape GetTankshape() const { return fTankshape; }
    void SetTankshape(teTankShape Value);
    teCylEnds GetCylEnds() const { return fCylEnds; }
    void SetCylEnds(teCylEnds Value);
    teOrientation GetOrientation() const { return fOrientation; }
    void SetOrientation(teOrientation Value);
    Extended GetficaLs() const { return fficaLs; }
    void SetficaLs(Extended Value);
    Extended GetficaD() const { return fficaD; }
    void SetficaD(Extended Value);
    // Height of the vessel bottom above grade.
    Extended GetficaH() const { return fficaH; }
    void SetficaH(Extended Value);
    // Liquid level above the vessel bottom.
    Extended GetficaF() const { return fficaF; }
    void SetficaF(Extended Value);
    Extended GetdHvp() const { return fdHvp; }
    void SetdHvp(Extended Value);
    Extended GetKIns() const { return fKIns; }
    void SetKIns(Extended Value);
    Extended GetDIns() const { return fDIns; }
    void SetDIns(Extended Value);
    teInsulation GetInsulation() const { return fInsulation; }
    void SetInsulation(teInsulation Value);
    bool GetGoodDrainage() const { return fGoodDrainage; }
    void SetGoodDrainage(bool Value);
    // Highest admissible wall temperature.
    Extended GetTWall() const { return fTWall; }
    void SetTWall(Extended Value);
    Extended GettOperate() const { return ftOperate; }
    void SettOperate(Extended Value);
    Extended GetpOperate() const { return fpOperate; }
    void SetpOperate(Extended Value);
    Extended Getp() const { return fp; }
    void Setp(Extended Value);

    // --- Results the user may overrule: a value is stored only while
    // Overruled is set, and then stands.
    Extended GetWettedArea();
    void SetWettedArea(Extended Value, bool Overruled);
    Extended GetEnvFactor();
    void SetEnvFactor(Extended Value, bool Overruled);
    Extended GetficaSizingFactor();
    void SetficaSizingFactor(Extended Value, bool Overruled);
    // Relieving temperature: computed for the unwetted method only; for the
    // wetted method the value set is returned.
    Extended GetT();
    void SetT(Extended Value, bool Overruled);

    // --- Results
    Extended GetficaQm();
    Extended GetficaQ();

    // --- Calculation methods, each depending only on its arguments
    static Extended CalculateWettedArea(teFireSizingMethod FireSizingMethod, teTankShape TankShape,
                                        teCylEnds CylEnds, teOrientation Orientation, Extended Ls,
                                        Extended D, Extended H, Extended F);
    static Extended CalculateT(Extended p, Extended pOperate, Extended tOperate);
    static Extended CalculateEnvFactor(teInsulation Insulation, Extended KIns, Extended DIns,
                                       Extended T);
    static Extended CalculateInsEnvFactor(Extended KIns, Extended DIns, Extended T);
    static Extended CalculateficaSizingFactor(Extended Kappa, Extended T, Extended TWall,
                                              Extended Alpha);
    static Extended CalculateficaQ(bool GoodDrainage, Extended EnvFactor, Extended WettedArea);
    static Extended CalculateUnwettedqm(Extended Kappa, Extended Rho, Extended ficaSizingFactor,
                                        Extended Alpha, Extended WettedArea);

protected:
    void DoOnResultsChange();

private:
    void SetNumber(Extended& Field, Extended Value, int32_t Index);
    void SetTemperature(Extended& Field, Extended Value, int32_t Index);
    template <typename T> void SetPlain(T& Field, T Value, int32_t Index);
    void SetOverruled(Extended& Field, Extended Value, bool Overruled, int32_t Index,
                      bool Temperature = false);

    TCalcSet FCalcSet;
    bool fActive = false;

    Extended fRho, fKappa, fAlpha, fficaLs, fficaD, fficaH, fficaF, fdHvp, fKIns, fDIns, fTWall,
        ftOperate, fpOperate, fp;
    Extended fWettedArea, fEnvFactor, fficaSizingFactor, fT, fficaQm, fficaQ;
    teFireSizingMethod fFireSizingMethod = fsmWetted;
    teTankShape fTankshape = tsCylindrical;
    teCylEnds fCylEnds = ceFlat;
    teOrientation fOrientation = orHorizontal;
    teInsulation fInsulation = inInsulated;
    bool fGoodDrainage = false;
};

namespace uFireCase {

// Height above grade up to which a pool fire heats a vessel's wetted
// surface (25 ft).
inline constexpr Extended cFireZoneHeight = 7.62L;

extern const TResourceString rsWetted, rsUnwetted, rsCylindrical, rsSpherical, rsFlatEnds,
    rsEllipic21Ends, rsHemisphericEnds, rsInsulated, rsBare, rsEarthCovered, rsBelowGrade;
// Display names of the enumerations, in ordinal order (the orientations
// with the common texts of BasicDecl).
extern const TEnumArray<teFireSizingMethod, const TResourceString*, 2> cFireSizingMethod;
extern const TEnumArray<teTankShape, const TResourceString*, 2> cTankShape;
extern const TEnumArray<teCylEnds, const TResourceString*, 3> cCylEnds;
extern const TEnumArray<teOrientation, const TResourceString*, 2> cOrientation;
extern const TEnumArray<teInsulation, const TResourceString*, 4> cInsulation;
inline constexpr TEnumArray<teLsOrLt, const char16_t*, 2> cLsOrLt{{u"Ls", u"Lt"}};

} // namespace uFireCase
