// The blow-off noise of a safety valve: the sound power level Lw and the
// sound pressure level LA at 1 m, both in dB(A), after the standard the
// valve is sized to. AD 2000-Merkblatt A2 and ISO 4126 give the power from
// the mass flow; API 520 and the ASME standards take the power from the
// pressure ratio and the level at 30 m after API 521.
#pragma once

#include "base/declarations/BasicClasses.h"
#include "base/declarations/BasicDecl.h"
#include "core/document/CalcSet.h"
#include "modules/safetyvalves/uSiRDFunctions.h"

#include <QObject>

#include <cstdint>

// Units: °C, kg/h, mm, kg/m³, m/s, bar absolute, kg/kmol. Levels that cannot
// be computed are the undefined value; nothing here raises.
class tSoundSIV : public QObject {
    Q_OBJECT

public:
    // Numbers of the values in the value set: both levels are result 1.
    enum : int32_t {
        ixLevels = 1,
        ixCalculatedPhase = 2,
        ixQmMax = 3,
        ixT = 4,
        ixDN2 = 5,
        ixRho2 = 6,
        ixNorm = 7,
        ixcfOut = 8,
        ixp1 = 9,
        ixpu = 10,
        ixp0a = 11,
        ixUsePipe = 12,
        ixRho1 = 13,
        ixM = 14
    };

    explicit tSoundSIV(QObject* AOwner = nullptr);

    bool GetActive() const { return fActive; }
    void SetActive(bool Value) { fActive = Value; }
    // Called after every stored change while Active; changes the handler
    // makes notify no one.
    TNotifyEvent OnResultsChange;
    const TCalcSet& CalcSet() const { return FCalcSet; }

    // --- Inputs: stored when they differ to cDigits significant digits
    // (T in kelvin, the standard and the switch exactly)
    teCalculatedPhase GetCalculatedPhase() const { return fCalculatedPhase; }
    void SetCalculatedPhase(teCalculatedPhase Value);
    TeSIVNorm GetNorm() const { return fNorm; }
    void SetNorm(TeSIVNorm Value);
    bool GetUsePipe() const { return fUsePipe; }
    // An outlet line is present.
    void SetUsePipe(bool Value);
    // clang-format off
    Extended GetT() const { return fT; }            void SetT(Extended Value);
    Extended GetQmMax() const { return fQmMax; }    void SetQmMax(Extended Value);
    Extended GetDN2() const { return fDN2; }        void SetDN2(Extended Value);
    Extended GetRho1() const { return fRho1; }      void SetRho1(Extended Value);
    Extended GetRho2() const { return fRho2; }      void SetRho2(Extended Value);
    Extended GetcfOut() const { return fcfOut; }    void SetcfOut(Extended Value);
    Extended Getp1() const { return fp1; }          void Setp1(Extended Value);
    Extended Getpu() const { return fpu; }          void Setpu(Extended Value);
    Extended Getp0a() const { return fp0a; }        void Setp0a(Extended Value);
    Extended GetM() const { return fM; }            void SetM(Extended Value);
    // clang-format on

    // --- Results: both computed together on the first read after a change;
    // a level set here stands until an input changes. Undefined for a liquid.
    Extended GetLw();
    void SetLw(Extended Value);
    Extended GetLA();
    void SetLA(Extended Value);

    static void CalculateLA(Extended& Lw, Extended& LA, Extended QmMax, Extended T, Extended DN2,
                            Extended Rho1, Extended Rho2, Extended p1, Extended pu, Extended p0a,
                            Extended cfOut, Extended M, TeSIVNorm Norm, bool UsePipe);
    // The level term of API 521 for the pressure ratio p_high/p_low, dB:
    // 28.5 up to 1.5, rising to 54.1 at 2.9 and 56.8 at 10 on logarithmic
    // lines; undefined unless p_high > p_low > 0.
    static Extended Y(Extended pHigh, Extended pLow);

private:
    void Changed(bool Stored);
    void Levels();

    TCalcSet FCalcSet;
    bool fActive = true;
    teCalculatedPhase fCalculatedPhase = cpUndef;
    TeSIVNorm fNorm = svAd2000A2;
    bool fUsePipe = false;
    Extended fT, fQmMax, fDN2, fRho1, fRho2, fcfOut, fp1, fpu, fp0a, fM, fLw, fLA;
};
