// The pipe engines of a safety valve: the inlet pipe from the protected
// vessel to the valve (tFeedingPipe) and one section of the outlet pipe
// (tDischargePipe, with adiabatic friction flow for gases). Each computes a
// pipe's loss, the loss allowed, the matching resistance and length lazily
// over a calculation value set.
#pragma once

#include "base/declarations/BasicClasses.h"
#include "base/declarations/BasicDecl.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/ResourceString.h"
#include "core/document/CalcSet.h"

#include <QObject>

#include <array>
#include <cstdint>

// The flow a pipe is rated for: the valve's maximum flow or the required flow.
enum teQmType : uint8_t { qtQmmax, qtQmdes };

// Raised by the pipe modules on a failed calculation; the engines raise none.
class ESVLCalcError : public Exception {
public:
    using Exception::Exception;
};

// The common model of a pipe of a safety valve. Units: bar absolute, bar for
// differences, °C, kg/h, mm (diameters, roughness), m (lengths), mm², kg/m³,
// Pa·s, kg/kmol, m/s, per cent. A result that cannot be computed is the
// undefined value; no getter raises. Results are computed when read while
// invalid and stay cached until an input they depend on changes.
class tCustomSVPipe : public QObject {
    Q_OBJECT

public:
    // Numbers of the values in the value set (42 is not used; 59 and 60 are
    // the mass flow and the discharge coefficient in use).
    // clang-format off
    enum : int32_t {
        ixlambda = 0, ixCalculatedPhase = 1, ixp1 = 2, ixp1i = 3, ixrho2 = 4, ixetaM = 5,
        ixkappaM = 6, ixQmmax = 7, ixk = 8, ixD2 = 9, ixZetaI = 10, ixAlphaW = 11, ixA0 = 12,
        ixpsi = 13, ixdpProcent = 14, ixdpmax = 15, ixu = 16, ixRe = 17, ixzetaZ = 18,
        ixt1i = 19, ixt1 = 20, ixl = 21, ixdp = 22, ixd0 = 23, ixzetaL = 24, ixpu = 25,
        ixPA = 26, ixAlphaWL = 27, ixAlphaWG = 28, ixUsePipe = 29, ixp2i = 30, ixrho1 = 31,
        ixMa2 = 32, ixm = 33, ixMa1 = 34, ixt2i = 35, ixlmax = 36, ixD1 = 37, ixrhoM = 38,
        ixt2 = 39, ixp2 = 40, ixpae = 41, ixMaE = 43, ixtEi = 44, ixpEi = 45, ixdpE = 46,
        ixFlashing = 47, ixpv = 48, ixlambdaZ = 49, ixuZ = 50, ixkASMEL = 51, ixkASMEG = 52,
        ixt0 = 53, ixz = 54, ixtt = 55, ixtc = 56, ixqm = 57, ixqmType = 58, ixQmX = 59,
        ixAlphaX = 60
    };
    // clang-format on

    explicit tCustomSVPipe(QObject* AOwner = nullptr);
    ~tCustomSVPipe() override;

    bool GetActive() const { return fActive; }
    void SetActive(bool Value) { fActive = Value; }
    // Called after every stored change while Active; changes made by the
    // handler notify no one.
    TNotifyEvent OnResultsChange;
    const TCalcSet& CalcSet() const { return FCalcSet; }

    // (PA − pu)·dpProcent/100 when all three are available and PA and pu
    // are positive; the phase is not used.
    static Extended Calculatedpmax(teCalculatedPhase Phase, Extended PA, Extended pu,
                                   Extended dpProcent);

    // --- Inputs: stored when they differ to cDigits significant digits
    // (temperatures in kelvin, switches exactly)
    teCalculatedPhase GetCalculatedPhase() const { return fCalculatedPhase; }
    void SetCalculatedPhase(teCalculatedPhase Value);
    bool GetUsePipe() const { return fUsePipe; }
    void SetUsePipe(bool Value);
    bool GetFlashing() const { return fFlashing; }
    void SetFlashing(bool Value);
    teQmType GetqmType() const { return fqmType; }
    void SetqmType(teQmType Value);

    // clang-format off
    Extended Getp1() const { return V(ixp1); }             void Setp1(Extended Value);
    Extended Getrho2() const { return V(ixrho2); }         void Setrho2(Extended Value);
    Extended GetetaM() const { return V(ixetaM); }         void SetetaM(Extended Value);
    Extended GetkappaM() const { return V(ixkappaM); }     void SetkappaM(Extended Value);
    Extended GetQmmax() const { return V(ixQmmax); }       void SetQmmax(Extended Value);
    Extended Getk() const { return V(ixk); }               void Setk(Extended Value);
    Extended GetD2() const { return V(ixD2); }             void SetD2(Extended Value);
    Extended GetAlphaW() const { return V(ixAlphaW); }     void SetAlphaW(Extended Value);
    Extended GetA0() const { return V(ixA0); }             void SetA0(Extended Value);
    Extended Getpsi() const { return V(ixpsi); }           void Setpsi(Extended Value);
    Extended Gett1() const { return V(ixt1); }             void Sett1(Extended Value);
    Extended Getl() const { return V(ixl); }               void Setl(Extended Value);
    Extended Getd0() const { return V(ixd0); }             void Setd0(Extended Value);
    Extended Getpu() const { return V(ixpu); }             void Setpu(Extended Value);
    Extended GetPA() const { return V(ixPA); }             void SetPA(Extended Value);
    Extended GetAlphaWL() const { return V(ixAlphaWL); }   void SetAlphaWL(Extended Value);
    Extended GetAlphaWG() const { return V(ixAlphaWG); }   void SetAlphaWG(Extended Value);
    Extended Getrho1() const { return V(ixrho1); }         void Setrho1(Extended Value);
    Extended GetD1() const { return V(ixD1); }             void SetD1(Extended Value);
    Extended Gett2() const { return V(ixt2); }             void Sett2(Extended Value);
    Extended Getp2() const { return V(ixp2); }             void Setp2(Extended Value);
    Extended Getpae() const { return V(ixpae); }           void Setpae(Extended Value);
    Extended Getpv() const { return V(ixpv); }             void Setpv(Extended Value);
    Extended GetkASMEL() const { return V(ixkASMEL); }     void SetkASMEL(Extended Value);
    Extended GetkASMEG() const { return V(ixkASMEG); }     void SetkASMEG(Extended Value);
    Extended Gett0() const { return V(ixt0); }             void Sett0(Extended Value);
    Extended Gettt() const { return V(ixtt); }             void Settt(Extended Value);
    Extended Gettc() const { return V(ixtc); }             void Settc(Extended Value);
    Extended Getqm() const { return V(ixqm); }             void Setqm(Extended Value);
    // clang-format on
    void SetZetaI(Extended Value);
    void SetdpProcent(Extended Value);
    void Setdpmax(Extended Value);
    // The molar mass as entered; GetM reads the one in use.
    void Setm(Extended Value);

    // --- Values read with a rule of their own
    // The molar mass as entered, else from the ideal gas at the downstream
    // state (t2, rho2, p2), else at the upstream state (t1, rho1, p1).
    Extended GetM();
    // The fittings' resistance, 0 when not entered.
    Extended GetZetaI() const;
    // qm when rated for the required flow and qm is known, else Qmmax.
    Extended GetQmX();
    // AlphaW scaled by qm/Qmmax when rated for the required flow.
    Extended GetAlphaX();

    // --- Results the user may overrule: the value is stored only while
    // Overruled is set, and then stands; clearing the flag recalculates it.
    virtual void Setdp(Extended Value, bool Overruled);
    virtual void Setp1i(Extended Value, bool Overruled);
    // dp + pu, or pu while dp is unknown.
    Extended Getp1i();
    virtual Extended Getdp() = 0;

    // --- Results
    virtual Extended GetdpProcent();
    virtual Extended Getdpmax();
    virtual Extended GetzetaZ();
    virtual Extended GetrhoM();
    virtual Extended GetMa1();
    virtual Extended GetMaE();
    virtual Extended GetMa2();
    virtual Extended Gett1i();
    virtual Extended GettEi();
    virtual Extended Gett2i();
    virtual Extended Getp2i();
    virtual Extended GetpEi();
    virtual Extended GetdpE();
    Extended Getu();
    // The velocity at which the loss reaches the allowed loss.
    Extended GetuZ();
    Extended GetRe();
    Extended Getlambda();
    Extended GetlambdaZ();
    Extended GetzetaL();
    Extended Getlmax();

    // Results can be set as well; the value then stands until an input it
    // depends on changes.
    // clang-format off
    void Setlambda(Extended Value); void Setu(Extended Value); void SetRe(Extended Value);
    void SetzetaZ(Extended Value); void Sett1i(Extended Value); void SetzetaL(Extended Value);
    void Setp2i(Extended Value); void SetMa2(Extended Value); void SetMa1(Extended Value);
    void Sett2i(Extended Value); void Setlmax(Extended Value); void SetrhoM(Extended Value);
    void SetMaE(Extended Value); void SettEi(Extended Value); void SetpEi(Extended Value);
    void SetdpE(Extended Value); void SetlambdaZ(Extended Value); void SetuZ(Extended Value);
    // clang-format on

protected:
    Extended V(int32_t Index) const { return fValues[size_t(Index)]; }
    Extended& Field(int32_t Index) { return fValues[size_t(Index)]; }
    bool IsGas() const;
    bool IsLiquid() const { return fCalculatedPhase == cpLiquid; }

    void DoOnResultsChange();
    // Stores a number (a temperature compared in kelvin) and notifies.
    void SetValue(int32_t Index, Extended Value);
    template <typename T> void SetPlain(T& Field, T Value, int32_t Index);
    // The value set's getter protocol on the value of the index.
    template <typename F> Extended Evaluate(int32_t Index, F Compute);
    template <typename F> Extended Lazy(int32_t Index, F Compute);

    TCalcSet FCalcSet;

private:
    void CalculateReAndLambda();

    std::array<Extended, 61> fValues;
    bool fActive = false;
    bool fUsePipe = false;
    bool fFlashing = false;
    teCalculatedPhase fCalculatedPhase = cpUndef;
    teQmType fqmType = qtQmmax;
};

// The inlet pipe: its loss may reach 3 % of the set pressure above the back
// pressure.
class tFeedingPipe : public tCustomSVPipe {
    Q_OBJECT

public:
    explicit tFeedingPipe(QObject* AOwner = nullptr);

    // Always the inlet share of cPortion; an entered percentage is kept but
    // not used.
    Extended GetdpProcent() override;
    Extended Getdpmax() override;
    Extended GetzetaZ() override;
    Extended Getdp() override;

    // dpmax·10⁵/(rhoM·u²/2).
    static Extended CalculateZetaZLiq(Extended dpmax, Extended rhoM, Extended u);
    // The allowed resistance of a gas inlet pipe feeding a valve of area A0
    // (A2 = A(D2), both in mm²).
    static Extended CalculateZetaZGas(Extended pu, Extended p1, Extended dpmax, Extended dpProcent,
                                      Extended A2, Extended A0, Extended AlphaX, Extended kappaM);
    // (zetaL + ZetaI)·rhoM·u²/2/10⁵; ZetaI added only when known.
    static Extended CalculatedpLiq(Extended ZetaI, Extended zetaL, Extended u, Extended rhoM);
    // dpmax scaled by the pipe's share of the allowed resistance; undefined
    // once the pipe is as long as the allowed length.
    static Extended CalculatedpGas(Extended zetaZ, Extended ZetaI, Extended l, Extended lmax,
                                   Extended dpmax);
};

// One section of the outlet pipe: liquids balance the valve's discharge
// against the pipe's resistance; gases follow adiabatic flow with friction
// from the valve outlet through a sudden expansion to a possibly choked exit.
class tDischargePipe : public tCustomSVPipe {
    Q_OBJECT

public:
    explicit tDischargePipe(QObject* AOwner = nullptr);

    // The compressibility factor, 1 when not entered.
    virtual Extended Getz() const;
    void Setz(Extended Value);

    // The entered percentage, else the outlet share of cPortion.
    Extended GetdpProcent() override;
    Extended GetzetaZ() override;
    Extended GetrhoM() override;
    Extended GetMa1() override;
    Extended GetMaE() override;
    Extended GetMa2() override;
    Extended Gett1i() override;
    Extended GettEi() override;
    Extended Gett2i() override;
    Extended Getp2i() override;
    Extended GetpEi() override;
    Extended GetdpE() override;
    Extended Getdp() override;

    // Gas pressure loss: dp, the Mach number at the valve outlet Ma1 and at
    // the pipe entry MaE, all undefined when the section cannot be computed.
    // Areas A1 = A(D1), A2 = A(D2) in mm², t0 in °C, QmX in kg/h.
    static void CalculatedpGas(Extended& dp, Extended& Ma1, Extended& MaE, Extended p2i,
                               Extended pu, Extended Ma2, Extended kappaM, Extended M, Extended z,
                               Extended t0, Extended QmX, Extended A1, Extended A2, Extended ZetaI,
                               Extended zetaL, Extended zetaZ, Extended dpmax);
    // The friction resistance at which the valve outlet reaches pu + dpmax.
    static Extended CalculateZetaZGas(Extended pu, Extended p2i, Extended Ma2, Extended dpmax,
                                      Extended M, Extended z, Extended t0, Extended QmX,
                                      Extended A2, Extended A1, Extended kappaM);
    // Liquid loss and pipe entry pressure of a valve with flow diameter d0.
    static void CalculatedpLiq(Extended& dp, Extended& pEi, Extended AlphaX, Extended d0,
                               Extended D2, Extended p1, Extended ZetaI, Extended zetaL,
                               Extended p2i, Extended pu, Extended dpE);
    static Extended CalculateZetaZLiq(Extended dpmax, Extended uZ, Extended rhoM, Extended dpE,
                                      Extended p2i, Extended pu);
    // Loss of the sudden expansion from D1 into D2, ρ/2·(u2 − u1)².
    static Extended CalculateDpE(Extended D1, Extended D2, Extended QmX, Extended rhoM);
    // The reference density moved to the mean temperature of tEi and t2i and
    // the mean pressure of p1i and p2i, each step only when its values are
    // known.
    static Extended CalculateRhoM(Extended rhoRef, Extended tRef, Extended tEi, Extended t2i,
                                  Extended pRef, Extended p1i, Extended p2i);

private:
    void GasLoss(Extended& dp, Extended& Ma1, Extended& MaE);
    // Mach number and pressure of the exit state.
    void ExitState(Extended& Ma2, Extended& p2i);
    void StoreExitState();
    Extended GasRhoM(Extended rhoRef, Extended tRef, Extended pRef);
    // The static temperature at Mach Ma, at least tt.
    Extended TemperatureAt(Extended Ma);

    // The last gas loss with the inputs it was computed from.
    struct {
        bool Known = false;
        std::array<Extended, 15> Inputs{};
        Extended dp = 0, Ma1 = 0, MaE = 0;
    } fGasLoss;
};

namespace uSVPipe {

extern const TResourceString rsqtQmmax, rsqtQmdes;
// Display names of teQmType in ordinal order.
extern const TEnumArray<teQmType, const TResourceString*, 2> cQmType;

} // namespace uSVPipe
