// The stage structure of a multi-stage resistor: splits the overall pressure
// drop between the stages at an equal pressure ratio per stage and gives the
// inlet and outlet pressure, temperature and density of one selected stage.
// Results are calculated when first read after a change; missing inputs give
// undefined results. Units: bar (absolute), °C, kg/m³, Pa·s, mm.
#pragma once

#include "base/declarations/BasicClasses.h"
#include "base/declarations/BasicDecl.h"
#include "base/rtl/Extended.h"
#include "core/document/CalcSet.h"

#include <QObject>

#include <cstdint>

class TCMSubstances;

// Gas: every stage drops the same fraction of its own inlet pressure. Liquid:
// the ratio is taken on the pressure above the vapour pressure, the last
// outlet stays at least 0.2 bar above it, and the stage pressures are bent by
// the transform p·(6/p)^0.125.
class tResistorStructure : public QObject {
public:
    // Numbers of the values in the calculation value set.
    // clang-format off
    enum : int32_t {
        ciPhase = 1, ciSubstanceType, ciQm, ciU1, ciDN1Res, ciDN2Res, ciDNLast, ciP1, ciP2,
        ciT1, ciH1, ciT2, ciRho1, ciEta1, ciRho2, ciPv, ciPhiRel, ciXConc, ciNoRes,
        ciExtendedCalc, ciRecalculate, ciNRes, ciXRes, ciXTotal, ciP1Res, ciP2Res, ciP2Last,
        ciT1Res, ciT2Res, ciRho1Res, ciEta1Res, ciPhiRelRes, ciRho2Res, ciK0, ciK1
    };
    // clang-format on

    // The vapour-pressure margin of the last stage of a liquid, bar.
    static constexpr Extended cPvMargin = 0.2L;

    explicit tResistorStructure(QObject* AOwner = nullptr);
    ~tResistorStructure() override;

    // --- Notification: OnResultsChange is called once per effective input
    // change while Active; the handler runs with Active cleared.
    bool GetActive() const { return fActive; }
    void SetActive(bool Value) { fActive = Value; }
    TNotifyEvent OnResultsChange;

    // Not owned. With ExtendedCalc, temperatures and the outlet density come
    // from it; SetxConc also writes its concentration.
    void SetCMSubstances(TCMSubstances* Value) { fCMSubstances = Value; }

    // --- Inputs
    TEPhase GetPhase() const { return fPhase; }
    void SetPhase(TEPhase Value);
    teSubstanceType GetSubstanceType() const { return fSubstanceType; }
    void SetSubstanceType(teSubstanceType Value);
    // The selected stage, 1-based; NRes + 1 selects the outlet of the last.
    uint16_t GetNoRes() const { return fNoRes; }
    void SetNoRes(uint16_t Value);
    // rkDesignAuto: stage pressures and temperatures are calculated here;
    // rkDesignP1: temperatures only; rkRecalc: neither (the stored values).
    TEResistorCalcKind GetRecalculate() const { return fRecalculate; }
    void SetRecalculate(TEResistorCalcKind Value);
    bool GetExtendedCalc() const { return fExtendedCalc; }
    void SetExtendedCalc(bool Value);
    uint16_t GetNRes() const { return fNRes; }
    void SetNRes(uint16_t Value);
    Extended GetQm() const { return fqm; }
    void SetQm(Extended Value);
    Extended GetU1() const { return fu1; }
    void SetU1(Extended Value);
    Extended GetDN1Res() const { return fDN1Res; }
    void SetDN1Res(Extended Value);
    Extended GetDN2Res() const { return fDN2Res; }
    void SetDN2Res(Extended Value);
    Extended GetDNLast() const { return fDNLast; }
    void SetDNLast(Extended Value);
    Extended GetP1() const { return fP1; }
    void SetP1(Extended Value);
    Extended GetP2() const { return fP2; }
    void SetP2(Extended Value);
    Extended GetT1() const { return ft1; }
    void SetT1(Extended Value);
    Extended GetH1() const { return fh1; }
    void SetH1(Extended Value);
    Extended GetRho1() const { return fRho1; }
    void SetRho1(Extended Value);
    Extended GetEta1() const { return feta1; }
    void SetEta1(Extended Value);
    Extended GetPv() const { return fPv; }
    void SetPv(Extended Value);
    Extended GetPhiRel() const { return fPhiRel; }
    void SetPhiRel(Extended Value);
    Extended GetxConc() const { return fxConc; }
    void SetxConc(Extended Value);
    // Outlet density and temperature: results, or inputs set by the owner.
    // A change of what they depend on makes them calculated again.
    Extended GetRho2();
    void SetRho2(Extended Value);
    Extended Gett2();
    void Sett2(Extended Value);

    // --- Results
    Extended GetXRes();
    Extended GetxTotal();
    Extended GetP2Last();
    // Stage values of the selected stage; the pressures are calculated only
    // for rkDesignAuto, the temperatures not for rkRecalc, else the stored
    // values are returned.
    Extended GetP1Res();
    void SetP1Res(Extended Value);
    Extended GetP2Res();
    void SetP2Res(Extended Value);
    Extended GetT1Res();
    void SetT1Res(Extended Value);
    Extended GetT2Res();
    void SetT2Res(Extended Value);
    Extended Getrho1Res();
    Extended Geteta1Res();
    Extended GetphiRelRes();
    Extended Getrho2Res();

    const TCalcSet& CalcSet() const { return FCalcSet; }

    // --- Routines (no instance state)
    // p·(6/p)^0.125; undefined for an undefined or non-positive p.
    static Extended KorrP1(Extended p);
    // 1 − (1 − xTotal)^(1/NRes).
    static void CalculateXRes(Extended& XRes, Extended xTotal, uint16_t NRes);
    static void CalculatexTotal(Extended& xTotal, Extended P1, Extended P2, Extended P2Last,
                                Extended Pv, TEPhase Phase);
    static void CalculateP2Last(Extended& P2Last, Extended P1, Extended P2, Extended Pv,
                                TEPhase Phase);
    // Inlet pressure of stage NoRes (NoRes = NRes + 1: outlet of the last).
    static void CalculateP1Res(Extended& P1Res, Extended P1, Extended Pv, Extended XRes,
                               uint16_t NRes, uint16_t NoRes, Extended k0, Extended k1,
                               TEPhase Phase);
    // Density at the stage pressure p1Res and temperature T1Res.
    static void CalculateRhoRes(Extended& Rho1Res, Extended rho1, Extended rho2, Extended p1,
                                Extended p2, Extended p1Res, Extended t1, Extended T1Res,
                                TEPhase Phase);
    // Temperature at pressure p in a pipe of diameter DN.
    Extended CalculateTRes(Extended p, Extended DN);

private:
    void Changed(int32_t Item);
    void SetNumber(Extended& Field, Extended Value, int32_t Item);
    void SetTemp(Extended& Field, Extended Value, int32_t Item);
    template <class T> void SetSwitch(T& Field, T Value, int32_t Item);
    void InstallRules();
    // Marks the item valid and tells whether it has to be worked out.
    bool Begin(int32_t Item);
    Extended Getk0();
    Extended Getk1();
    Extended StagePressure(uint16_t Stage);

    bool fActive = true;
    TCalcSet FCalcSet;
    TEPhase fPhase = phLiquid;
    teSubstanceType fSubstanceType = stWater;
    Extended fqm, fu1, fDN1Res, fDN2Res, fDNLast, fP1, fP2, ft1, fh1, ft2, fRho1, feta1, fRho2, fPv,
        fPhiRel, fxConc;
    uint16_t fNoRes = 1;
    bool fExtendedCalc = false;
    TEResistorCalcKind fRecalculate = rkDesignAuto;
    uint16_t fNRes = 1;
    Extended fXRes, fXtotal, fP1Res, fP2Res, fP2Last, fT1Res, fT2Res, frho1Res, feta1Res,
        fphiRelRes, frho2Res, fk0, fk1;
    TCMSubstances* fCMSubstances = nullptr;
};
