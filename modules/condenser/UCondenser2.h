// The condensing side of a liquid-cooled condenser: vapour condenses as a
// film on horizontal tubes. Nusselt's film coefficient with the row
// correction, the film temperature difference that balances the flux
// through the film against the flux to the coolant (one Newton step per
// read), the logarithmic mean temperature difference, the overall
// coefficient, the outer surface, the heat duty the condenser transfers,
// the mean film temperature and the nozzle velocities.
#pragma once

#include "base/declarations/BasicClasses.h"
#include "base/declarations/BasicDecl.h"
#include "base/rtl/Extended.h"
#include "core/document/CalcSet.h"

#include <QObject>

#include <array>
#include <cstdint>

// The inputs: name, index, compared as a temperature.
#define CONDENSER_INPUTS(X)                                                                        \
    X(nu, 2, false)                                                                                \
    X(rhoC, 3, false)                                                                              \
    X(lambdaC, 4, false)                                                                           \
    X(etaC, 5, false)                                                                              \
    X(dhvD, 6, false)                                                                              \
    X(rhoD, 7, false)                                                                              \
    X(DaP, 8, false)                                                                               \
    X(t2K, 9, true)                                                                                \
    X(Tk, 13, true)                                                                                \
    X(dtk, 14, false)                                                                              \
    X(tP, 18, false)                                                                               \
    X(alphaK, 20, false)                                                                           \
    X(lambdaP, 21, false)                                                                          \
    X(RfK, 22, false)                                                                              \
    X(RfD, 23, false)                                                                              \
    X(l, 26, false)                                                                                \
    X(nk, 27, false)                                                                               \
    X(gk, 28, false)                                                                               \
    X(DiP, 33, false)                                                                              \
    X(tvD, 34, true)                                                                               \
    X(ttC, 35, true)                                                                               \
    X(qmD, 37, false)                                                                              \
    X(dStD, 38, false)                                                                             \
    X(dStC, 40, false)                                                                             \
    X(tvk, 41, true)

// Units: °C, K, kg/m³, W/(m·K), Pa·s, kJ/kg, mm for diameters and walls, m
// for the tube length, m²·K/kW for fouling, W/(m²·K), m², kJ/h, kg/h, m/s.
// Results are computed when first read after a change of one of their
// sources; what cannot be computed is the undefined value, nothing raises
// to the caller. Every value starts at 0, which counts as available.
class TCondenser2 : public QObject {
public:
    // The index of each value in the value set; 29 and 30 are not used.
    // clang-format off
    enum : int32_t {
        ciC = 1, cinu, cirhoC, cilambdaC, cietaC, cidhvD, cirhoD, ciDaP, cit2K, cidtD, citmC,
        cidtmD, ciTk, cidtk, citd, cialphaD, ciDm, citP, cikStar, cialphaK, cilambdaP, ciRfK,
        ciRfD, cikaD, ciAa, cil, cink, cigk, ciQReal = 31, cifactor, ciDiP, citvD, cittC, ciwStD,
        ciqmD, cidStD, ciwStC, cidStC, citvk, ciCount
    };
    // clang-format on

    explicit TCondenser2(QObject* AOwner = nullptr);
    ~TCondenser2() override;

    // Called with the name of an input ("Di" for DiP) before it changes.
    TInputChangeEvent OnInputChange;
    // Called after an input changed, only while Active; Active is false
    // during the call.
    TNotifyEvent OnResultsChange;
    bool Active() const { return FActive; }
    void SetActive(bool Value) { FActive = Value; }

    const TCalcSet& CalcSet() const { return FCalcSet; }

#define CONDENSER_INPUT(Name, Index, Temperature)                                                  \
    Extended Name() const {                                                                        \
        return FValue[Index];                                                                      \
    }                                                                                              \
    void Set##Name(Extended Value);
    CONDENSER_INPUTS(CONDENSER_INPUT)
#undef CONDENSER_INPUT

    // The condensing temperature: the stored one, or tvD while it is undefined.
    Extended td() const;
    void Settd(Extended Value);

    // Film coefficient: alphaD = C · dtD^(−1/4).
    Extended GetC();
    // The film temperature difference; a read while it is not valid advances
    // it by one Newton step and leaves it valid once the step changes it by
    // less than six digits.
    Extended dtD();
    Extended tmC();
    Extended dtmD();
    Extended alphaD();
    Extended GetDm();
    // Overall coefficient without the condensate film, referred to the outer surface.
    Extended GetkStar();
    Extended kaD();
    Extended Aa();
    Extended QReal();
    // The Newton correction of the film temperature difference at its stored value.
    Extended Getfactor();
    Extended wStD();
    Extended wStC();

    // --- The formulas; an undefined operand gives the undefined value, a
    // zero divisor or a failed operation raises EMathError.
    static Extended CalculateC(Extended nu, Extended rhoC, Extended lambdaC, Extended etaC,
                               Extended dhvD, Extended rhoD, Extended DaP);
    // The next film temperature difference: the previous one times the
    // factor, or (td − t2K)/2 to start; outside 0 to 1000 K undefined.
    static Extended CalculateDtD(Extended td, Extended t2K, Extended dtD, Extended factor,
                                 Extended dtmD);
    static Extended CalculateTMC(Extended t2K, Extended td, Extended dtD, Extended tvD,
                                 Extended ttC);
    static Extended CalculateDtmD(Extended t2K, Extended Tk, Extended td);
    static Extended CalculateAlphaD(Extended C, Extended dtD);
    static Extended CalculateDm(Extended DaP, Extended DiP);
    static Extended CalculatekStar(Extended alphaK, Extended lambdaP, Extended RfK, Extended DaP,
                                   Extended tP, Extended Dm, Extended RfD);
    static Extended CalculateKaD(Extended alphaD, Extended kStar);
    static Extended CalculateAa(Extended DaP, Extended l, Extended nk, Extended gk);
    static Extended CalculateQReal(Extended dtmD, Extended Aa, Extended kaD);
    static Extended CalculateFactor(Extended C, Extended kStar, Extended dtmD, Extended dtD);
    static Extended CalculateWSt(Extended qm, Extended rho, Extended d);

private:
    void SetInput(int32_t Index, Extended Value, bool Temperature, const char16_t* Name);
    void DoOnResultsChange();
    template <typename F> Extended Result(int32_t Index, F Compute);

    bool FActive = false;
    TCalcSet FCalcSet;
    std::array<Extended, ciCount> FValue{};
};
