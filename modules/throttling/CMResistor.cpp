#include "modules/throttling/CMResistor.h"

#include "base/declarations/MathUtil.h"
#include "core/substances/CMSubstances.h"
#include "modules/throttling/CMOrificePlates.h"
#include "modules/throttling/uResistorChain.h"
#include "modules/throttling/uResistorEngine.h"
#include "modules/throttling/uResistorStores.h"
#if __has_include("modules/throttling/uResistorStructure.h")
#include "modules/throttling/uResistorStructure.h"
#else
// Until the stage structure is built the module holds none.
class tResistorStructure {};
#endif

#include <initializer_list>

using MathUtil::NA;

namespace {

using TItems = std::initializer_list<TCalcItem*>;

std::span<TCalcItem* const> Span(TItems Items) {
    return {Items.begin(), Items.size()};
}

template <class Texts> void FillValues(TCalcListSwitch* Switch, const Texts& Values) {
    TStringList list;
    for (const char16_t* text : Values)
        list.Add(QString::fromUtf16(text));
    Switch->AssignValues(list);
}

} // namespace

TCMResistor::TCMResistor(QObject* AOwner)
    : TCalcModule(AOwner), fRecalculateStore(std::make_unique<tRecalculateStore>()),
      fDesignResistorStore(std::make_unique<tDesignResistorStore>()),
      fIterationController(std::make_unique<tIterationController>()),
      fPressureEstimation(std::make_unique<tPressureEstimation>()),
      fResistor(std::make_unique<tResistor>()) {
    ft1 = new TInputParameter(this, qTemperature);
    ft2 = new TInOutParameter(this, qTemperature);
    fh1 = new TInputParameter(this, qEnthalpy);
    fDN2 = new TInputParameter(this, qNominalDiameter);
    fDNV = new TInputParameter(this, qNominalDiameter);
    fxConc = new TInputParameter(this, qPortion);
    fphiRel = new TInputParameter(this, qPortion);
    fkv = new TOutputParameter(this, qKvCv);
    fqm = new TInputParameter(this, qMassFlowrate);
    fu1 = new TInputParameter(this, qVelocity);
    fp1 = new TOverruleParameter(this, qPressureBar);
    fdpl = new TInputParameter(this, qPressureDropBar);
    fq1 = new TInputParameter(this, qMassFlowrate);
    fp2 = new TInputParameter(this, qPressureBar);
    ffl2func = new TCalcSwitch(this);
    fzyfunc = new TCalcSwitch(this);
    fxtfunc = new TCalcSwitch(this);
    ffdfunc = new TCalcSwitch(this);
    ffl2 = new TOverruleParameter(this, qFixedPortion);
    fzy = new TOverruleParameter(this, qFixedPortion);
    fxt = new TOverruleParameter(this, qFixedPortion);
    ffd = new TOverruleParameter(this, qFixedPortion);
    fpv1 = new TInputParameter(this, qPressureBar);
    frho1 = new TInputParameter(this, qDensity);
    frho1Valve = new TInputParameter(this, qDensity);
    feta1 = new TInputParameter(this, qDynamicViscosity);
    fkappa1 = new TInputParameter(this, qNoUnitPositive);
    fZ1 = new TInputParameter(this, qNoUnitPositive);
    fkappa2 = new TInputParameter(this, qNoUnitPositive);
    fpc = new TInputParameter(this, qPressureBar);
    fPhase = new TCalcListSwitch(this);
    fSubstanceType = new TCalcListSwitch(this);
    fFlowState = new TCalcListSwitch(this);
    fRegime = new TCalcListSwitch(this);
    fInwardFlow = new TCalcListSwitch(this);
    fValveType = new TDNVDataListSwitch(this);
    fPipeClass = new TPipeClassSwitch(this);
    fUseResistors = new TCalcSwitch(this);
    fResistorType = new TCalcListSwitch(this);
    fBoreType = new TCalcListSwitch(this);
    fResistorCalcKind = new TCalcListSwitch(this);
    fFixedResistor = new TCalcSwitch(this);
    fRecalculation = new TCalcSwitch(this);
    fApproximation = new TCalcSwitch(this);
    fSteamConverter = new TCalcSwitch(this);
    fAbrasive = new TCalcSwitch(this);
    fNonGUI = new TCalcSwitch(this);
    fAddNoise = new TCalcSwitch(this);
    fNKnown = new TCalcSwitch(this);
    fSafetyRelevant = new TCalcSwitch(this);
    fTheoreticalDpc = new TCalcSwitch(this);
    fEN13480Name2 = new TDataMultiSwitch(this);
    fEN13480No2 = new TMatDataMultiSwitch(this);
    fMaSug = new TInputParameter(this, qNoUnitPositive);
    feRes = new TInputParameter(this, qLengthMM);
    feCyl = new TInputParameter(this, qLengthMM);
    fEM = new TOverruleParameter(this, qModulusOfElasticity);
    fStMax = new TOverruleParameter(this, qModulusOfElasticity);
    fRp10 = new TOverruleParameter(this, qModulusOfElasticity);
    fRp02 = new TOverruleParameter(this, qModulusOfElasticity);
    fNRes = new TModifyParameter(this, qInteger);
    fdRes = new TInOutParameter(this, qNominalDiameter);
    fxRes = new TOutputParameter(this, qNoUnitPositive);
    fLARes = new TResistorOutputParameter(this, qWeightSoundPress);
    fLpiRes = new TOutputParameter(this, qUnweightSoundPress);
    fkvRes = new TOutputParameter(this, qKvCv);
    fkvTot = new TOutputParameter(this, qKvCv);
    fDpHash = new TOutputParameter(this, qPressureDropBar);
    fdLaCoRes = new TModifyParameter(this, qUnweightSoundPress);
    fdLaIso = new TModifyParameter(this, qUnweightSoundPress);
    fNBores = new TOutputParameter(this, qInteger);
    feMinRes = new TOutputParameter(this, qLengthMM);
    fARes = new TOverruleParameter(this, qNominalDiameter, 20, 4);
    fDNRes = new TOutputParameter(this, qNominalDiameter);
    fDNcalc = new TOutputParameter(this, qNominalDiameter);
    fDNResMa = new TOutputParameter(this, qNominalDiameter);
    fDNResMa1 = new TOutputParameter(this, qNominalDiameter);
    fDNResSel = new TOutputParameter(this, qNominalDiameter);
    frho2Res = new TOutputParameter(this, qDensity);
    frhoM = new TModifyParameter(this, qDensity);
    fcM = new TModifyParameter(this, qVelocity);
    fcF = new TModifyParameter(this, qVelocity);
    ftP = new TInputParameter(this, qNominalDiameter);
    flpi0500Res = new TOutputParameter(this, qUnweightSoundPress);
    flpi1000Res = new TOutputParameter(this, qUnweightSoundPress);
    flpi2000Res = new TOutputParameter(this, qUnweightSoundPress);
    flpi4000Res = new TOutputParameter(this, qUnweightSoundPress);
    flpi8000Res = new TOutputParameter(this, qUnweightSoundPress);
    fRr0500Res = new TOutputParameter(this, qUnweightSoundPress);
    fRr1000Res = new TOutputParameter(this, qUnweightSoundPress);
    fRr2000Res = new TOutputParameter(this, qUnweightSoundPress);
    fRr4000Res = new TOutputParameter(this, qUnweightSoundPress);
    fRr8000Res = new TOutputParameter(this, qUnweightSoundPress);
    fLpAa0500Res = new TOutputParameter(this, qWeightSoundPress);
    fLpAa1000Res = new TOutputParameter(this, qWeightSoundPress);
    fLpAa2000Res = new TOutputParameter(this, qWeightSoundPress);
    fLpAa4000Res = new TOutputParameter(this, qWeightSoundPress);
    fLpAa8000Res = new TOutputParameter(this, qWeightSoundPress);

    FillCaptions();

    for (TCalcItem* item : TItems{ffl2func, fzyfunc, fxtfunc, ffdfunc, fDpHash, fDNcalc})
        item->SetIsUsed(true);
    fBoreType->SetSwitchStatus(btSharpe);
    fResistorCalcKind->SetSwitchStatus(rkRecalc);
    fFixedResistor->SetChecked(true);
    fRecalculation->SetChecked(true);
    for (TCalcListSwitch* result : {fFlowState, fRegime}) {
        result->SetInputState(isDataBase);
        result->SetCanBeModified(false);
    }
    fLpiRes->SetDetailLevel(dlHigh);

    BuildParameterList();
    HideIfMinus(Span({ffl2, fxt, fzy, ffd, fxRes, fRegime, fLpiRes, fRp02, fRp10, fEM, fStMax,
                      flpi0500Res, flpi1000Res, flpi2000Res, flpi4000Res, flpi8000Res,
                      fRr0500Res, fRr1000Res, fRr2000Res, fRr4000Res, fRr8000Res,
                      fLpAa0500Res, fLpAa1000Res, fLpAa2000Res, fLpAa4000Res, fLpAa8000Res}));
    CheckCMSubstances(fCMSubstances);
}

TCMResistor::~TCMResistor() = default;

void TCMResistor::FillCaptions() {
    FillValues(fPhase, BasicDecl::CPhase);
    FillValues(fSubstanceType, BasicDecl::cSubstanceType);
    FillValues(fFlowState, BasicDecl::cCVFlowState);
    FillValues(fRegime, BasicDecl::cRegime);
    FillValues(fInwardFlow, BasicDecl::cCVInwardFlow);
    FillValues(fResistorType, BasicDecl::cResistorType);
    FillValues(fBoreType, BasicDecl::cOPBoreTypeText10);
    FillValues(fResistorCalcKind, BasicDecl::CResistorCalcKindCv);
}

void TCMResistor::SetActive(bool Value) {
    TCalcModule::SetActive(Value);
}

void TCMResistor::DoAfterTranslate() {
    TCalcModule::DoAfterTranslate();
}

void TCMResistor::Calculate() {
    TCalcModule::Calculate();
}

void TCMResistor::CalcEvent(tCalcEvent Event, TCalcItem* Info) {
    TCalcModule::CalcEvent(Event, Info);
}

void TCMResistor::ClearStores() {
    fRecalculateStore->SetChanged(true);
    fDesignResistorStore->SetChanged(true);
}

void TCMResistor::CheckResistorType() {}

bool TCMResistor::Designing() const {
    return false;
}

bool TCMResistor::IsFlashing() const {
    return false;
}

bool TCMResistor::IsFlashingWithFixedChain() const {
    return false;
}

bool TCMResistor::BehindValve() const {
    return fCMThrottle && !fCMThrottle->StandAloneOrifice();
}

TCalcParameter* TCMResistor::pSet() const {
    return BehindValve() ? static_cast<TCalcParameter*>(fp2) : fp1;
}

TCalcParameter* TCMResistor::pCalc() const {
    return BehindValve() ? static_cast<TCalcParameter*>(fp1) : fp2;
}

void TCMResistor::SetRecalculateStore() {}
void TCMResistor::SetDesignResistorStore() {}
void TCMResistor::CalculateKvValues() {}
void TCMResistor::CalculateDpHash() {}
bool TCMResistor::CheckPressureOrder() const {
    return true;
}
void TCMResistor::PostMessages() {}
void TCMResistor::PostFlowStateMessages() {}
void TCMResistor::RunStores() {}
