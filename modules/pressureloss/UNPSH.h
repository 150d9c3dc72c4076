// The net positive suction head available at a pump that draws liquid from
// a vessel through a line, or is fed from above: the loss head of the line,
// the NPSH and, in suction operation, the largest theoretical suction height.
#pragma once

#include "base/declarations/BasicClasses.h"
#include "base/rtl/Extended.h"
#include "core/document/CalcSet.h"

#include <QObject>

#include <array>
#include <cstdint>

// Suction: the liquid level lies below the pump; supply: the liquid flows
// to the pump from above.
enum teOperatingMode : uint8_t { omSuction, omSupply };

// The value texts of every operating-mode switch, in the order of the
// enumeration (German, translated by the switch).
inline constexpr std::array<const char16_t*, 2> cOperatingMode{u"Saugbetrieb", u"Zulaufbetrieb"};

// Inputs go in through the setters; a result is computed when first read,
// kept, and forgotten when an input it depends on changes. Units: kg/m³,
// bar (absolute pressures, losses as differences), m, m/s. A missing
// operand or a zero density gives the undefined value; no getter raises.
// A result is marked valid before it is computed.
class TNPSH : public QObject {
public:
    // The index of each value in the value set.
    enum : int32_t {
        ciRho1,
        ciRhoAir,
        ciPv1,
        ciDPl,
        ciDPZeta,
        ciH,
        ciShowNPSH,
        ciOperatingMode,
        cips,
        cipL,
        cive,
        ciHvs,
        ciNPSH,
        ciHms,
        ciCount
    };

    explicit TNPSH(QObject* AOwner = nullptr);
    ~TNPSH() override;

    // Called after every stored change while Active; Active is off during the call.
    TNotifyEvent OnResultsChange;
    bool Active() const { return FActive; }
    void SetActive(bool Value) { FActive = Value; }

    const TCalcSet& CalcSet() const { return FCalcSet; }

    // --- Inputs. A value equal at cDigits digits changes nothing.
    Extended Rho1() const { return Value(ciRho1); }
    void SetRho1(Extended Value) { SetNumber(ciRho1, Value); }
    // Stored only: no result depends on the surrounding medium.
    Extended RhoAir() const { return Value(ciRhoAir); }
    void SetRhoAir(Extended Value) { SetNumber(ciRhoAir, Value); }
    Extended Pv1() const { return Value(ciPv1); }
    void SetPv1(Extended Value) { SetNumber(ciPv1, Value); }
    Extended DPl() const { return Value(ciDPl); }
    void SetDPl(Extended Value) { SetNumber(ciDPl, Value); }
    Extended DPZeta() const { return Value(ciDPZeta); }
    void SetDPZeta(Extended Value) { SetNumber(ciDPZeta, Value); }
    Extended H() const { return Value(ciH); }
    void SetH(Extended Value) { SetNumber(ciH, Value); }
    Extended ps() const { return Value(cips); }
    void Setps(Extended Value) { SetNumber(cips, Value); }
    Extended pL() const { return Value(cipL); }
    void SetpL(Extended Value) { SetNumber(cipL, Value); }
    Extended ve() const { return Value(cive); }
    void Setve(Extended Value) { SetNumber(cive, Value); }
    bool ShowNPSH() const { return FShowNPSH; }
    void SetShowNPSH(bool Value);
    teOperatingMode OperatingMode() const { return FOperatingMode; }
    void SetOperatingMode(teOperatingMode Value);

    // --- Results.
    Extended GetHvs();
    Extended GetNPSH();
    Extended GetHms();

private:
    Extended Value(int32_t Index) const { return fValues[std::size_t(Index)]; }
    void SetNumber(int32_t Index, Extended Value);
    void DoOnResultsChange(QObject* Sender);
    // The vessel pressure at the site's air pressure (bar).
    Extended VesselPressure() const;
    // The pressure head of the vessel above the vapour pressure (m).
    Extended PressureHead() const;

    bool FActive = false;
    TCalcSet FCalcSet;
    std::array<Extended, ciCount> fValues{};
    bool FShowNPSH = false;
    teOperatingMode FOperatingMode = omSuction;
};
