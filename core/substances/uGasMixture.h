// User-defined gas and liquid mixtures: the composition (named components
// with their mole fractions, each computed by its own medium step module),
// the mixing rules that turn the component properties into properties of the
// mixture, and the engine base through which a mixture computes a medium.
#pragma once

#include "base/declarations/BasicDecl.h"
#include "base/rtl/Exceptions.h"
#include "core/substances/uExtSubstances.h"

#include <QObject>
#include <QString>

#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

class TFQFile;
class TQorBinaryTag;
class TCMSubstances;
class tPropertyDescription;
class tRefPropMix;
class TCalcSet;

// A component value that a mixing rule needs is undefined. Raised and caught
// inside the rules; it never leaves the mixture classes.
class EMixComponentError : public Exception {
public:
    using Exception::Exception;
};

// The values a component reads back from its step module.
// clang-format off
enum teMixValue : uint8_t {
    mvM, mvPc, mvOmega, mvTc, mvZc, mvzN, mvRhoN, mvRhoC, mvTv, mvPv,
    mvRho, mvEta, mvLambda, mvcp, mvcv, mvcf, mvh, mvs, mvKappa
};
// clang-format on

// One component of a mixture: a substance with its mole fraction, computed
// at the conditions the mixture hands down by an owned medium step module.
class tMixtureComponent : public QObject {
    Q_OBJECT

public:
    tMixtureComponent(const QString& FluidName, Extended x);
    ~tMixtureComponent() override;

    // Name (as the database spells it), x and the property description;
    // EFQInternal "Invalid source!" without a source.
    virtual void Assign(const tMixtureComponent* Source);
    // Whether the phase-dependent values (ρ, η, λ, cp, cv, cf, h, s, κ) count.
    virtual bool PhaseOk() const;
    // Hands the pressure to the step module and reads its phase back.
    virtual void RefreshP();
    virtual void RefreshPN0();
    virtual void InitializeCMS();

    Extended x() const { return fx; }
    void Setx(Extended Value) { fx = Value; }
    const QString& FluidName() const { return fFluidName; }
    void SetFluidname(const QString& Value);
    tPropertyDescription* PropertyDescription() const;

    Extended p() const { return fp; }
    void Setp(Extended Value);
    Extended t() const { return ft; }
    void Sett(Extended Value);
    Extended PN0() const { return fPN0; }
    void SetPN0(Extended Value);
    // Kelvin; the step module gets °C.
    Extended TN0() const { return fTN0; }
    void SetTN0(Extended Value);
    Extended w() const { return fw; }
    void Setw(Extended Value) { fw = Value; }
    bool UsePartialPressure() const { return fUsePartialPressure; }
    void SetUsePartialPressure(bool Value);
    bool UsePvAsMaxP() const { return fUsePvAsMaxP; }
    void SetUsePvAsMaxP(bool Value);

    Extended GetM() const { return Value(mvM); }
    Extended GetPc() const { return Value(mvPc); }
    Extended GetOmega() const { return Value(mvOmega); }
    Extended GetTc() const { return Value(mvTc); }
    Extended Getzc() const { return Value(mvZc); }
    Extended GetzN() const { return Value(mvzN); }
    Extended GetRhoN() const { return Value(mvRhoN); }
    Extended GetRhoC() const { return Value(mvRhoC); }
    Extended GetTv() const { return Value(mvTv); }
    Extended GetPv() const { return Value(mvPv); }
    // Undefined unless PhaseOk.
    Extended GetRho() const { return PhaseValue(mvRho); }
    Extended GetEta() const { return PhaseValue(mvEta); }
    Extended GetLambda() const { return PhaseValue(mvLambda); }
    Extended Getcp() const { return PhaseValue(mvcp); }
    Extended Getcv() const { return PhaseValue(mvcv); }
    Extended Getcf() const { return PhaseValue(mvcf); }
    Extended Geth() const { return PhaseValue(mvh); }
    Extended Gets() const { return PhaseValue(mvs); }
    Extended GetKappa() const { return PhaseValue(mvKappa); }
    virtual teCalculatedPhase GetCalculatedPhase() const { return fCalculatedPhase; }
    teSubstanceType GetSubstanceType() const;
    bool GetFluidFound() const;
    TCMSubstances* CMS() const { return fCMS; }

    // EFQInternal "Tag not Assigned!" without a tag.
    void SaveToTag(TFQFile* AFile, TQorBinaryTag* ATag);
    void LoadFromTag(TFQFile* AFile, TQorBinaryTag* ATag);

protected:
    // The step module's value of that kind, as it stands.
    virtual Extended Value(teMixValue Kind) const;
    Extended PhaseValue(teMixValue Kind) const;
    // The pressure the step module gets: p, or x·p with partial pressures.
    void SetCMSPressure(bool Partial);
    void ReadCalculatedPhase();

    QString fFluidName;
    Extended fp, fPN0, fTN0, ft, fx, fw;
    TCMSubstances* fCMS;
    teCalculatedPhase fCalculatedPhase = cpUndef;
    bool fUsePartialPressure = false;
    bool fUsePvAsMaxP = false;
};

// A gas component: gas phase; its pressure may be capped at its vapour pressure.
class tGasMixtureComponent : public tMixtureComponent {
    Q_OBJECT

public:
    tGasMixtureComponent(const QString& FluidName, Extended x);
    bool PhaseOk() const override;
    void RefreshP() override;
    void InitializeCMS() override;
};

// A liquid component: liquid phase, always at the total pressure.
class tLiqMixtureComponent : public tMixtureComponent {
    Q_OBJECT

public:
    tLiqMixtureComponent(const QString& FluidName, Extended x);
    bool PhaseOk() const override;
    void RefreshP() override;
    void InitializeCMS() override;
};

// The composition of a user-defined mixture: owns its components, keeps the
// state, derives remainder, molar mass and mass fractions and runs the mixing
// rules of its subclass after every change. Units: bar, °C, standard
// temperature in K, kg/kmol, kg/m³, kJ/kg, kJ/(kg·K).
class tCustomMixCalc : public QObject {
    Q_OBJECT

public:
    explicit tCustomMixCalc(QObject* AOwner = nullptr);
    ~tCustomMixCalc() override;

    // Copies a mixture; a null source or the mixture itself changes nothing.
    virtual void Assign(const tCustomMixCalc* Source);
    virtual Extended Gettc();
    virtual Extended GetOmega();
    virtual Extended Getpc();
    virtual Extended GetPv();
    virtual Extended GetTv();
    virtual Extended GetPl();
    virtual void Calculate();
    virtual void CalculateRhoN();
    virtual void CalculatePhase();
    virtual void CalculateEta();
    virtual tMixtureComponent* CreateNewComponent(const QString& FluidName, Extended x);

    // Adds or updates a component; nil for an unknown name with Portion 0
    // unless AcceptEmpty.
    tMixtureComponent* SetMixtureComponent(const QString& FluidName, Extended Portion,
                                           bool AcceptEmpty = false);
    void DeleteMixtureComponent(const QString& FluidName);
    void DeleteMixtureComponent(int32_t Index);
    void Clear();
    // Case-insensitive; -1 when absent.
    int32_t IndexOf(const QString& FluidName) const;
    // Nil outside the list.
    tMixtureComponent* GetMixtureComponent(int32_t Index) const;
    int32_t GetCount() const { return int32_t(fMixComponents.size()); }
    int32_t Count() const { return GetCount(); }
    const QString& Name(int32_t Index) const { return fMixComponents[std::size_t(Index)].first; }

    // 1 − Σx.
    Extended GetCSum();
    Extended GetM() const { return fm; }
    Extended GetZc();
    Extended GetzN();
    Extended GetRhoC();
    // Fractions divided by Σx; no recalculation.
    void Normalize();
    // By x descending, equal fractions by name.
    void SortComponents();
    // "<name>: 33.3 %, <name>: 66.7 %".
    QString GetAsString() const;

    bool Active() const { return FActive; }
    void SetActive(bool Value);
    TFractionType FractionType() const { return fFractionType; }
    void SetFractionType(TFractionType Value) { fFractionType = Value; }
    Extended p() const { return fp; }
    void Setp(Extended Value);
    Extended t() const { return ft; }
    void Sett(Extended Value);
    Extended PN0() const { return fPN0; }
    void SetPN0(Extended Value);
    Extended TN0() const { return fTN0; }
    void SetTN0(Extended Value);
    Extended xFG() const { return fxFG; }
    void SetxFG(Extended Value);
    bool UsePartialPressure() const { return fUsePartialPressure; }
    void SetUsePartialPressure(bool Value);
    bool UsePvAsMaxP() const { return fUsePvAsMaxP; }
    void SetUsePvAsMaxP(bool Value);

    Extended Rho() const { return frho; }
    Extended RhoN() const { return frhoN; }
    Extended Eta() const { return fEta; }
    Extended Lambda() const { return fLambda; }
    Extended Sigma() const { return fSigma; }
    Extended cp() const { return fcp; }
    Extended cv() const { return fcv; }
    Extended cf() const { return fcf; }
    Extended Kappa() const { return fkappa; }
    Extended h() const { return fh; }
    Extended s() const { return fs; }
    teCalculatedPhase CalculatedPhase() const { return fCalculatedPhase; }
    bool Approximate() const { return fApproximate; }
    void SetApproximate(bool Value) { fApproximate = Value; }

    // The common substance type of the components.
    teSubstanceType GetSubstanceType() const { return fSubstanceType; }
    teSubstanceType SubstanceType() const { return fSubstanceType; }
    void SetSubstanceType(teSubstanceType Value) { fSubstanceType = Value; }
    // The common type after adding a component of type Component.
    static teSubstanceType LowerSubstanceType(teSubstanceType Current, teSubstanceType Component);

    // An empty mixture writes nothing; EFQInternal "Tag not Assigned!"
    // without a tag.
    void SaveToTag(TFQFile* AFile, TQorBinaryTag* ATag);
    // A missing tag reads nothing; otherwise the list is emptied and filled
    // from the tag.
    void LoadFromTag(TFQFile* AFile, TQorBinaryTag* ATag);

    std::function<void(tCustomMixCalc*)> OnChange;

protected:
    // The change cycle after every change of the composition.
    void DoAfterChange();
    void ClearConstants();
    void ClearResults();
    void CalculateCSum();
    void CalculateM();
    void Update();
    void UpdateRhoN();
    tMixtureComponent* Component(std::size_t i) const { return fMixComponents[i].second; }
    std::size_t Size() const { return fMixComponents.size(); }

    // The value, or EMixComponentError when it is undefined.
    static Extended Need(Extended Value);
    // Whether a component with the values counts in a rule that may skip it:
    // all defined, or false for x ≤ 0.05; EMixComponentError otherwise.
    static bool MaySkip(const tMixtureComponent* Component, std::initializer_list<Extended> Values);
    // Runs a rule: its value, or undefined on a missing value or any arithmetic failure.
    static Extended Rule(const std::function<Extended()>& Body);
    // Wilke's interaction factor of components i and j.
    Extended phi(std::size_t i, std::size_t j) const;
    // Σ w_i·v_i over the components used, divided by their Σ w_i below 1.
    Extended MassAverage(Extended (tMixtureComponent::*Get)() const) const;
    // Wilke's rule: Σ x_i·v_i / Σ_j x_j·phi(i, j); undefined without components.
    Extended WilkeAverage(Extended (tMixtureComponent::*Get)() const) const;

    std::vector<std::pair<QString, tMixtureComponent*>> fMixComponents;
    Extended fp, ft, fPN0, fTN0, fxFG;
    Extended fm, fCSum;
    Extended frho, frhoN, fEta, fLambda, fSigma, fcp, fcv, fcf, fh, fs, fkappa;
    Extended fTv, fPv, fpl;
    Extended fpc, ftc, fOmega, fZc, fzN, fRhoC;
    TFractionType fFractionType = ftMolar;
    bool fUsePvAsMaxP = false;
    bool fUsePartialPressure = false;
    teSubstanceType fSubstanceType = stOthers;
    bool fApproximate = false;
    bool FActive = false;
    teCalculatedPhase fCalculatedPhase = cpUndef;
};

// Gas mixing rules: Kay's critical temperature, the vapour-pressure limit,
// density by partial pressures, κ, heat capacities, enthalpy, entropy with the
// ideal entropy of mixing and Wilke's thermal conductivity.
class tGasMixCalc : public tCustomMixCalc {
    Q_OBJECT

public:
    using tCustomMixCalc::tCustomMixCalc;

    Extended Gettc() override;
    Extended GetPv() override;
    void Calculate() override;
    void CalculatePhase() override;
    tMixtureComponent* CreateNewComponent(const QString& FluidName, Extended x) override;

    void CalculateRhoPP();
    void CalculateKappa();
    void CalculateCp();
    void CalculateCv();
    void CalculateLambda();
    void CalculateH();
    void CalculateS();
};

// Liquid mixing rules of the COSTALD family: pseudo-critical constants, the
// mixture vapour pressure and the compressed-liquid density.
class tLiqMixCalc : public tCustomMixCalc {
    Q_OBJECT

public:
    using tCustomMixCalc::tCustomMixCalc;

    Extended Gettc() override;
    Extended GetOmega() override;
    Extended GetPv() override;
    void Calculate() override;
    void CalculatePhase() override;
    tMixtureComponent* CreateNewComponent(const QString& FluidName, Extended x) override;

    // Σ x_j·V_j with V_j = M_j/ρc_j (m³/kmol).
    Extended calcSumXjVj() const;
    // (t + T0)/(Tc + T0) of the mixture.
    Extended calcTrm();
    // Pseudo-critical pressure from ω, Tc and Vcm, bar.
    Extended calcPcm();
    // Volume fraction of component i.
    Extended calcPhi(std::size_t i) const;
    // Mixture vapour pressure after Thomson–Brobst–Hankinson, bar.
    Extended calcPvm();
    // √(Tc_i·Tc_j) in kelvin, returned in °C.
    Extended calcTcij(std::size_t i, std::size_t j) const;
    // Critical volume after Hankinson–Thomson, m³/kmol.
    Extended calcVcm() const;
    void CalculateCf();
    void CalculateRho();
};

// An engine that computes a user mixture from its composition: the results
// of the mixing rules of its list, or of a REFPROP mixture engine while every
// component is a REFPROP fluid and no approximation is asked for. Results are
// cached until an input they depend on changes.
class tCustomMixture : public tExtSubstances {
    Q_OBJECT

public:
    Q_INVOKABLE tCustomMixture(QObject* AOwner, teSubstanceType aSubstanceType);
    ~tCustomMixture() override;

    Extended GetM() override;
    Extended GetPc() override;
    Extended GetOmega() override;
    Extended GetTc() override;
    Extended GetKappaN() override;
    Extended GetTmin() override;
    Extended GetTmax() override;
    Extended GetPmax() override;
    Extended Getcf() override;
    Extended GetCStar() override;
    Extended GetPStar() override;
    Extended GetTStar() override;
    Extended GetCfStar() override;
    Extended GetRhoStar() override;
    Extended Getcp() override;
    Extended Getcv() override;
    Extended GetdHvT() override;
    Extended GetdHvp() override;
    Extended GetxFG() override;
    Extended GetEta() override;
    Extended GetH() override;
    Extended GetKappa() override;
    Extended GetHg() override;
    Extended GetHn() override;
    Extended GetLambda() override;
    Extended GetSigma() override;
    Extended GetPv() override;
    Extended GetPl() override;
    Extended GetRho() override;
    Extended GetRhoL() override;
    Extended GetRhoV() override;
    Extended GetRhoN() override;
    Extended GetS() override;
    Extended GetTv() override;
    Extended GetTl() override;
    Extended GetRhoC() override;
    Extended GetRho25() override;
    Extended GetZc() override;
    teCalculatedPhase GetPhase() override;
    // State inputs: a value equal in cDigits digits changes nothing.
    void SetxFG(Extended Value) override;
    void SetP(Extended Value) override;
    void SetT(Extended Value) override;
    void SetPN0(Extended Value) override;
    void SetTN0(Extended Value) override;
    void SetApproximate(bool Value) override;
    void CalculateT2(Extended& t2, Extended& xFG, bool& App, Extended p, Extended h, Extended qm,
                     Extended u1, Extended D2, TECVFlowState FlowState, bool t2Overruled,
                     bool UseStore) override;
    void CalculateRhoIsentrop(Extended& rhoS, Extended& t, Extended p, Extended s) override;
    void CalculateEntropy(Extended& s, Extended t, Extended p) override;

    // Takes over the component list of the medium (a copy; the engine owns
    // its own list) and decides whether REFPROP computes it.
    virtual void SetMixture(const tCustomMixCalc* Value);
    tCustomMixCalc* Mixture() const { return fMixture; }
    // The REFPROP mixture engine; null unless every component is a REFPROP fluid.
    tRefPropMix* RefPropMix() const { return fRefPropMix; }
    // The common substance type of the components.
    teSubstanceType GetInternalSubstanceType() const;
    // Calls OnResultsChange with the engine inactive, so that inputs the
    // handler sets do not call it again.
    virtual void DoOnResultsChange(QObject* Sender);

    TNotifyEvent OnResultsChange;

protected:
    // An engine computing with List (it takes it over).
    tCustomMixture(QObject* AOwner, teSubstanceType aSubstanceType, tCustomMixCalc* List);
    // The REFPROP fluid file that computes a component: that of the REFPROP
    // engine behind its step module; empty when there is none.
    virtual QString ComponentFluidFile(const tMixtureComponent* Component) const;
    void InitRefProp(bool AllRefProp);
    // The REFPROP engine is there and no approximation is asked for.
    bool RefPropApplies() const { return fRefPropMix && !fApproximate; }
    // The cached value of Index, computed by Compute when it is not current.
    template <class F> Extended Cached(Extended& Field, int32_t Index, F Compute);
    void InputChanged(int32_t Index);
    // A state input Value for Field (a temperature compares as one): unless
    // equal in cDigits digits, kept, handed on to the mixture (and through
    // ToRefProp to the REFPROP engine, where there is one), reported as the
    // input Index and as new results.
    void SetState(Extended Value, Extended& Field, bool Temperature, int32_t Index,
                  void (tCustomMixCalc::*ToMixture)(Extended),
                  void (tRefPropMix::*ToRefProp)(Extended));

    std::unique_ptr<TCalcSet> fCalcSet;
    tCustomMixCalc* fMixture;
    tRefPropMix* fRefPropMix = nullptr;
};

// A gas mixture after the gas mixing rules; of type stGasMixNist while every
// component is a REFPROP fluid.
class tGasMixture : public tCustomMixture {
    Q_OBJECT

public:
    Q_INVOKABLE tGasMixture(QObject* AOwner, teSubstanceType aSubstanceType);
    teSubstanceType GetSubstanceType() override;

protected:
    tGasMixture(QObject* AOwner, teSubstanceType aSubstanceType, tCustomMixCalc* List);
};

// A liquid mixture after the liquid mixing rules; of type stLiqMixNist while
// every component is a REFPROP fluid.
class tLiqMixture : public tCustomMixture {
    Q_OBJECT

public:
    Q_INVOKABLE tLiqMixture(QObject* AOwner, teSubstanceType aSubstanceType);
    teSubstanceType GetSubstanceType() override;

protected:
    tLiqMixture(QObject* AOwner, teSubstanceType aSubstanceType, tCustomMixCalc* List);
};
