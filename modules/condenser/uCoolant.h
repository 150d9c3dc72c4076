// The coolant (tube) side of a liquid-cooled condenser: from the condensing
// vapour flow and the coolant's properties the heat duty, the coolant's
// temperature rise, outlet and mean temperature, the tube-side velocity,
// Reynolds, Prandtl and Nusselt numbers (Gnielinski with length
// correction), the film coefficient, the nozzle velocity and the pressure drop.
#pragma once

#include "base/declarations/BasicClasses.h"
#include "base/declarations/BasicDecl.h"
#include "base/rtl/Extended.h"
#include "core/document/CalcSet.h"

#include <QObject>

#include <array>
#include <cstdint>

// The inputs that have a setter: name, index, compared as a temperature,
// raises OnResultsChange.
#define COOLANT_INPUTS(X)                                                                          \
    X(T1k, 2, true, true)                                                                          \
    X(P1k, 3, false, true)                                                                         \
    X(qvk, 4, false, true)                                                                         \
    X(nk, 5, false, true)                                                                          \
    X(l, 7, false, true)                                                                           \
    X(dStK, 8, false, false)                                                                       \
    X(nG, 9, false, true)                                                                          \
    X(EtaK, 10, false, false)                                                                      \
    X(RhoK, 11, false, true)                                                                       \
    X(LambdaK, 12, false, false)                                                                   \
    X(cpK, 13, false, true)                                                                        \
    X(Da, 25, false, true)                                                                         \
    X(s, 26, false, true)                                                                          \
    X(dhv, 27, false, true)                                                                        \
    X(qmV, 28, false, true)                                                                        \
    X(TvK, 29, true, true)                                                                         \
    X(ttK, 31, true, true)

// Units: °C, K, bar, m³/h, kg/h, mm for diameters and walls, m for the tube
// length, Pa·s, kg/m³, W/(m·K), kJ/(kg·K), kJ/kg, kJ/h for the heat duty,
// m/s, W/(m²·K). A result is computed when first read after one of its
// sources changed and kept until then; what cannot be computed is the
// undefined value, nothing raises to the caller. Every value starts at 0,
// which counts as available, except tmk, which starts undefined.
class tCoolant : public QObject {
public:
    // The index of each value in the value set.
    // clang-format off
    enum : int32_t {
        ciQ = 1, ciT1k, ciP1k, ciqvk, cink, ciDi, cil, cidStK, cinG, ciEtaK, ciRhoK, ciLambdaK,
        cicpK, cidtk, ciwk, ciRek, ciChik, ciPrk, ciNuk, cialphak, citmk, ciwStk, cidpK, cifactor,
        ciDa, cis, cidhv, ciqmV, ciTvK, cit2k, cittK, ciCount
    };
    // clang-format on

    explicit tCoolant(QObject* AOwner = nullptr);
    ~tCoolant() override;

    // Called with the name of an input ("qmv" for qmV) before it changes.
    TInputChangeEvent OnInputChange;
    // Called after most inputs changed, only while Active; Active is false
    // during the call.
    TNotifyEvent OnResultsChange;
    bool Active() const { return FActive; }
    void SetActive(bool Value) { FActive = Value; }

    const TCalcSet& CalcSet() const { return FCalcSet; }

#define COOLANT_INPUT(Name, Index, Temperature, Results)                                           \
    Extended Name() const {                                                                        \
        return FValue[Index];                                                                      \
    }                                                                                              \
    void Set##Name(Extended Value);
    COOLANT_INPUTS(COOLANT_INPUT)
#undef COOLANT_INPUT

    // Heat duty qmV · dhv; a written value stays until qmV or dhv change.
    Extended Q();
    void SetQ(Extended Value);
    // Da − 2·s, computed at every read.
    Extended Di();
    Extended dtk();
    Extended wk();
    Extended Rek();
    Extended Chik();
    Extended Prk();
    // Nusselt number of the long tube, before the length correction.
    Extended factor();
    Extended Nuk();
    Extended alphak();
    // Capped at the boiling temperature TvK.
    Extended t2k();
    // Keeps its last value while the outlet runs into the boiling temperature.
    Extended tmk();
    Extended wStk();
    Extended dpK();

    // --- The formulas; an undefined operand gives the undefined value, a
    // zero divisor or a failed operation raises EMathError.
    static Extended CalculateQ(Extended dhv, Extended qmV);
    static Extended CalculateDtK(Extended Q, Extended RhoK, Extended cpK, Extended qvk);
    static Extended CalculateWK(Extended qvk, Extended nk, Extended Di);
    static Extended CalculateDi(Extended Da, Extended s);
    static Extended CalculateReK(Extended wk, Extended Di, Extended RhoK, Extended EtaK);
    // Friction factor (1.82·lg Re − 1.64)⁻².
    static Extended CalculateChi(Extended Rek);
    static Extended CalculatePr(Extended EtaK, Extended cpK, Extended LambdaK);
    // Gnielinski's Nusselt number of the fully developed flow.
    static Extended CalculateFactor(Extended Chik, Extended Rek, Extended Prk);
    static Extended CalculateNuK(Extended Di, Extended l, Extended factor);
    static Extended CalculateAlphaK(Extended Nuk, Extended LambdaK, Extended Di);
    static Extended CalculateTmK(Extended T1k, Extended t2k, Extended TvK, Extended tmk);
    static Extended CalculateT2K(Extended T1k, Extended dtk, Extended TvK, Extended ttK);
    static Extended CalculateWStK(Extended qvk, Extended dStK);
    // Friction and 1.5 velocity heads per pass in the tubes, 1.5 velocity
    // heads in the nozzles, in bar.
    static Extended CalculateDPK(Extended Chik, Extended l, Extended Di, Extended nG, Extended RhoK,
                                 Extended wk, Extended wStk);

private:
    void SetInput(int32_t Index, Extended Value, bool Temperature, bool Results,
                  const char16_t* Name);
    void DoOnResultsChange();
    template <typename F> Extended Result(int32_t Index, F Compute);

    bool FActive = false;
    TCalcSet FCalcSet;
    std::array<Extended, ciCount> FValue{};
};
