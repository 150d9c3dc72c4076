#include "modules/thermodynamics/CMRUB.h"

#include "base/declarations/MathUtil.h"
#include "base/procs/BasicProcDisplay.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/Translate.h"
#include "base/units/CalcUnit.h"
#include "core/framework/CalcItemAids.h"
#include "core/framework/CompCalcLinkDecl.h"
#include "core/framework/CompCalcLinkLookupSwitches.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/uSwitchValues.h"
#include "core/substances/CDSSubstances.h"
#include "core/substances/UDBPropertyInterface.h"
#include "core/substances/dmAGA.h"
#include "core/substances/uDLLList.h"
#include "core/substances/uExtSubstances.h"
#include "core/substances/uRUB2.h"
#include "core/substances/uRUBCurves.h"

#include <QScopeGuard>
#include <QScopedValueRollback>

#include <span>

using namespace CompCalcLink;
using CalcItemAids::Make;
using MathUtil::IsAvail;
using MathUtil::NA;

namespace {

constexpr Extended cZeroCelsius = 273.15L; // K

// Natural-gas engines bound their state: AGA8-92 and GERG-2004 (K, bar).
constexpr Extended cAGA8TMax = 673.15L, cAGA8TMin = 193.15L, cAGA8PMax = 2800;
constexpr Extended cGERGTMax = 900, cGERGTMin = 60, cGERGPMax = 3000;

void SetResult(TCalcParameter* Item, Extended Value) {
    Item->AssignValue(Value, 0, false);
}

// A parameter that the engine takes as input leaves the results and hands
// its value to the engine.
template <class F> void Input(bool IsInput, TCalcParameter* Item, F&& Set) {
    if (!IsInput) return;
    Item->IsNotLongerCalculated();
    Set(Item->GetCalcValue());
}

bool IsNaturalGas(int32_t Type) {
    return Type == stAGA || Type == stGERG;
}

} // namespace

TCMRUB::TCMRUB(QObject* AOwner) : TCalcModule(AOwner) {
#define RUB_ITEM(Name, Kind, Quantity) f##Name = Make<RUB_CLASS_##Kind>(this, Quantity);
#define RUB_STEP_ITEM RUB_ITEM
#include "modules/thermodynamics/CMRUBItems.h"
#undef RUB_ITEM
#undef RUB_STEP_ITEM
    fFluidname->SetSorted(true);
    fFluidname->SetInputState(isDataBase);
    fConcentration->SetSorted(true);
    // The only stored composition is picked like any other.
    fConcentration->SetOneValueSettable(true);
    for (TCalcListSwitch* phase : {fDisplayPhase, fCalculatedPhase}) {
        uSwitchValues::AssignCaptions(phase, BasicDecl::cCalculatedPhase);
        phase->SetInputState(isDataBase);
        phase->SetCanBeModified(false);
    }
    uSwitchValues::AssignCaptions(fSaturatedPhase, BasicDecl::cSaturatedPhase);
    fSaturatedPhase->SetSwitchStatus(spLiquid);
    uSwitchValues::AssignCaptions(fSubstanceType, BasicDecl::cSubstanceType);
    CMRUB::AssignInputs(fInput1);
    fInput1->SetSwitchStatus(-1);
    fInput2->SetSwitchStatus(-1);
    fEnableIsoLines->SetInputState(isCalculated);
    fEnableIsoLines->SetCanBeOverruled(false);
    for (TCalcSwitch* s : {fDisableTsCalc, fUseMols, fDoCalcRhoZ, fDoCalcTZ})
        s->SetChecked(false);
    for (tCalcString* s : {fFormula, fCasNo}) {
        s->SetInputState(isDataBase);
        s->SetCanBeModified(false);
    }
    for (TModifyParameter* c : {ftc, fTt, fpc, fM, frhoc, fMRhoC, fhmax})
        c->SetCanBeModified(false);
    if (QString::fromLatin1(metaObject()->className()).compare(u"TCMRUB", Qt::CaseInsensitive) == 0)
        BuildParameterList();
    InitSwitches();
}

TCMRUB::~TCMRUB() {
    SetActive(false);
    RUBDLLfree();
}

// ---- engine and lists -------------------------------------------------------------------

tCustomRUBDLLInterface* TCMRUB::GetRUBDLL() const {
    return qobject_cast<tCustomRUBDLLInterface*>(fRUBDLL.get());
}

tRUBDLLInterface* TCMRUB::LibraryEngine() const {
    return qobject_cast<tRUBDLLInterface*>(fRUBDLL.get());
}

void TCMRUB::RUBDLLfree() {
    fRUBDLL.reset();
}

void TCMRUB::InitSwitches() {
    if (TDataModuleCDSSubstance* db = CDSSubstances::CDSSubstance()) {
        TStringList names;
        names.AddStrings(db->FluidNameValueList1());
        // Pulp and the generic mixtures need inputs this module does not have.
        for (const QString& key : {QStringLiteral("*Pulpe"), QStringLiteral("*Stoffgemisch (Gas)"),
                                   QStringLiteral("*Stoffgemisch (Fluessig)")}) {
            for (const QString& name : {key, key.mid(1), Rtl::Translate(key)}) {
                for (int i = names.IndexOf(name); i >= 0; i = names.IndexOf(name))
                    names.Delete(i);
            }
        }
        fFluidname->AssignValues(names);
        fFluidname->SetSorted(true);
    }
    AssignConcentrationList();
}

void TCMRUB::AssignConcentrationList() {
    fConcentration->AssignValues(TStringList(dmAGA::CDSAGA()->ConcentrationList()));
    fConcentration->SetSorted(true);
}

bool TCMRUB::IsoLinesOk() const {
    if (fFluidname->GetText().isEmpty() || !fRUBDLL) return false;
    switch (fRUBDLL->GetSubstanceType()) {
    case stWater:
    case stRUBochum:
        return true;
    case stAGA:
    case stGERG:
        // Diagrams need a composition the store knows.
        return fConcentration->GetInputState() != isUser;
    default:
        return false;
    }
}

void TCMRUB::SetRUBFluidName(const QString& Value) {
    if (Value == fRUBFluidName) return;
    fRUBFluidName = Value;
    tExtSubstances* engine = fRUBDLL.release();
    teSubstanceType type = stOthers;
    if (TDataModuleCDSSubstance* db = CDSSubstances::CDSSubstance()) {
        type = db->CheckExtSubstances(Value, QString(), engine, nullptr, false);
    } else {
        delete engine;
        engine = nullptr;
    }
    fRUBDLL.reset(engine);
    fSubstanceType->SetSwitchStatus(type);
    if (!fRUBDLL) {
        fEnableIsoLines->SetChecked(false);
        return;
    }
    fEnableIsoLines->SetChecked(IsoLinesOk());
    if (tCustomRUBDLLInterface* dll = GetRUBDLL()) {
        dll->SetShowProgress(true);
        Use({fInput1, fInput2, fUseMols}, true);
    } else {
        fUseMols->SetChecked(false);
        Use({fInput1, fInput2, fUseMols}, false);
    }
    ConcentrationChanged();
}

void TCMRUB::SubstanceTypeChanged() {
    fInput1->SetReadOnly(false);
    fInput2->SetReadOnly(false);
    const int32_t type = fSubstanceType->GetSwitchStatus();
    TCDSAGA* store = dmAGA::CDSAGA();
    if ((type == stAGA) != store->AGA8()) {
        store->SetAGA8(type == stAGA);
        AssignConcentrationList();
    }
    CheckUtilized();
    if (!IsNaturalGas(type)) return;
    // The natural-gas engines take temperature and pressure only.
    fInput1->SetSwitchStatus(inT);
    fInput2->SetSwitchStatus(0);
    fInput1->SetReadOnly(true);
    fInput2->SetReadOnly(true);
    ConcentrationChanged();
}

void TCMRUB::ConcentrationChanged() {
    auto isoLines = qScopeGuard([this] { fEnableIsoLines->SetChecked(IsoLinesOk()); });
    TModuleUpdateScope bracket(this, true);
    AssignConcentrationList();
    tPropertyDescription* description = fFluidname->GetPropertyDescription();
    tAGAConcentration* composition = description ? description->AGAConcentration() : nullptr;
    if (!composition) return;
    if (!GetIsLoading()) {
        const QString name = fConcentration->GetText();
        if (dmAGA::CDSAGA()->GetConcentration(name, composition)) {
            fConcentration->IsLookedUpAgain(false);
            fConcentration->AssignComments(composition->GetAsString());
        } else {
            fConcentration->ClearComments();
            fConcentration->IsNotLongerCalculated();
            if (!fConcentration->GetText().isEmpty()) fConcentration->SetText(QString());
            composition->Storno();
        }
    }
    if (fRUBDLL && fRUBDLL->GetC()) fRUBDLL->GetC()->Assign(composition);
}

void TCMRUB::Input1Changed() {
    CMRUB::FillSecondInput(fInput1, fInput2);
}

QString CMRUB::InputText(int32_t Kind) {
    if (Kind < 0 || Kind > inSat) return QString();
    const QString resource = QString::fromUtf16(uCustomRUBDLLInterface::cRUBInputs[Kind]);
    QString text = Rtl::Translate(resource);
    if (text == resource)
        while (text.size() > 1 && text.endsWith(u'_'))
            text.chop(1);
    return text;
}

void CMRUB::AssignInputs(TCalcListSwitch* Input1) {
    TStringList values;
    for (int32_t kind = inT; kind <= inSat; ++kind)
        values.Add(InputText(kind));
    Input1->AssignValues(values);
}

void CMRUB::SecondInputs(int32_t First, TStringList& Values) {
    Values.Clear();
    if (First < 0 || First > inSat) return;
    for (uint8_t kind : uCustomRUBDLLInterface::cRUBNamesArray[First]) {
        if (kind == 255) break;
        Values.Add(InputText(kind));
    }
}

void CMRUB::FillSecondInput(const TCalcListSwitch* Input1, TCalcListSwitch* Input2) {
    const int32_t old = Input2->GetSwitchStatus();
    const QString kept = old >= 0 && old < Input2->GetValueCount()
                             ? Input2->GetValueList()->Strings(old)
                             : QString();
    TStringList values;
    SecondInputs(Input1->GetSwitchStatus(), values);
    Input2->AssignValues(values);
    const int32_t again = kept.isEmpty() ? -1 : Input2->GetValueList()->IndexOf(kept);
    if (again >= 0) {
        Input2->SetSwitchStatus(again);
    } else {
        Input2->SetSwitchStatus(-1);
        Input2->SetSwitchStatus(0);
    }
}

void TCMRUB::ClearInputs() {
    if (!fRUBDLL) return;
    tExtSubstances& e = *fRUBDLL;
    const struct {
        bool Input;
        TCalcParameter* Item;
    } inputs[] = {{e.GetInputT(), fT}, {e.GetInputH(), fH},   {e.GetInputS(), fS},
                  {e.GetInputP(), fP}, {e.GetInputD(), fRho}, {e.GetInputV(), fV},
                  {e.GetInputX(), fX}};
    for (const auto& i : inputs)
        if (i.Input) i.Item->Storno();
}

// ---- reactions --------------------------------------------------------------------------

void TCMRUB::CalcEvent(tCalcEvent Event, TCalcItem* Info) {
    if (Event == ceValueFieldChange && Info && !IsDestroying()) {
        if (Info == fFluidname) {
            SetRUBFluidName(fFluidname->GetText());
        } else if (Info == fConcentration) {
            AssignConcentrationList();
            ConcentrationChanged();
        } else if (Info == fSubstanceType) {
            SubstanceTypeChanged();
        } else if (Info == fInput1) {
            Input1Changed();
        } else if (Info == fUseMols) {
            CheckUtilized();
        }
    }
    TCalcModule::CalcEvent(Event, Info);
}

void TCMRUB::Use(std::initializer_list<TCalcItem*> Items, bool Value) {
    const std::span<TCalcItem* const> items(Items.begin(), Items.size());
    if (Value)
        MakeUtilized(items);
    else
        MakeNotUtilized(items);
}

void TCMRUB::CheckUtilized() {
    const bool mols = fUseMols->GetChecked();
    Use({fMrho, fMv, fMs, fMh, fMcp, fMcv, fMG, fMF, fMU, fMdpdd}, mols);
    Use({fRho, fV, fS, fH, fcp, fcv, fg, ff, fu, fdpdd}, !mols);
    const int32_t type = fSubstanceType->GetSwitchStatus();
    const bool known = type >= 0 && type <= stSolution;
    Use({fpl, ftl}, known && BasicProc::CanHandleTwoPhase(teSubstanceType(type)));
    switch (type) {
    case stAGA:
        Use({fConcentration, fZ}, true);
        Use({fRhoL,  fRhoV, frhoVp,   ffug,   fdelta,  feta,    fny,    fLambda,
             fSigma, fPr,   fFormula, fCasNo, fX,      frhoc,   fTt,    fts,
             fps,    fdddt, fMrhoL,   fMrhoV, fMrhoVp, fMdelta, fMRhoC, fMdddt},
            false);
        Use({fMb, fMc}, mols);
        Use({fBVir, fCVir}, !mols);
        break;
    case stGERG:
        Use({fConcentration, fZ, fts, fps, fX}, true);
        Use({ffug, fdelta, fBVir, fCVir, feta, fny, fLambda, fSigma, fPr, fFormula, fCasNo, frhoc,
             fTt, fMdelta, fMb, fMc, fMRhoC},
            false);
        Use({fMrhoL, fMrhoV, fMrhoVp, fMdddt}, mols);
        Use({fRhoL, fRhoV, frhoVp, fdddt}, !mols);
        break;
    default:
        Use({ffug, feta, fny, fLambda, fPr, fFormula, fCasNo, fX, frhoc, fTt, fts, fps, fdddt, fZ},
            true);
        Use({fConcentration}, false);
        Use({fSigma}, GetCanCalcSigma());
        Use({fMrhoL, fMrhoV, fMrhoVp, fMRhoC, fMdelta, fMb, fMc, fMdddt}, mols);
        Use({fRhoL, fRhoV, frhoVp, frhoc, fdelta, fBVir, fCVir, fdddt}, !mols);
        break;
    }
}

// ---- calculation ------------------------------------------------------------------------

void TCMRUB::Calculate() {
    // Writing the results raises change events of the module's own items.
    if (!GetActive() || fCalculating || !uDLLList::DataModuleRUBDLL()) return;
    QScopedValueRollback<bool> guard(fCalculating, true);
    DoBeforeCalculate();
    CompCalcLink::TryFinally([&] { CalculateModule(); }, [&] { DoAfterCalculate(); });
}

void TCMRUB::CalculateModule() {
    if (fFluidname->GetValueCount() == 0) InitSwitches();
    // The connector brings the statuses, not the lists.
    TStringList offered;
    CMRUB::SecondInputs(fInput1->GetSwitchStatus(), offered);
    if (fInput2->GetValueCount() != offered.Count()) {
        const int32_t second = fInput2->GetSwitchStatus();
        fInput2->AssignValues(offered);
        fInput2->SetSwitchStatus(second);
    }
    if (fInput1->GetSwitchStatus() >= 0 && fInput2->GetSwitchStatus() >= fInput2->GetValueCount())
        fInput2->SetSwitchStatus(0);
    if (fRUBDLL)
        CalculateWithEngine(*fRUBDLL);
    else
        ClearOutputs();
    SetBounds();
    CheckFluidnameState();
}

void TCMRUB::CalculateWithEngine(tExtSubstances& e) {
    tCustomRUBDLLInterface* dll = GetRUBDLL();
    const bool mols = fUseMols->GetChecked();
    const bool molarInputs = mols && dll;
    e.SetLiquid(fSaturatedPhase->GetSwitchStatus() == spLiquid);
    if (dll) {
        dll->SetInput1(teInput(uint8_t(fInput1->GetSwitchStatus())));
        dll->SetInput2(uint8_t(fInput2->GetSwitchStatus()));
        dll->SetUseMols(mols);
        dll->SetDoCalcRhoZ(fDoCalcRhoZ->GetChecked());
        dll->SetDoCalcTZ(fDoCalcTZ->GetChecked());
    }

    Input(e.GetInputT(), fT, [&](Extended v) { e.SetT(v); });
    Input(e.GetInputP(), fP, [&](Extended v) { e.SetP(v); });
    if (molarInputs)
        Input(e.GetInputD(), fMrho, [&](Extended v) { dll->SetMrho(v); });
    else
        Input(e.GetInputD(), fRho, [&](Extended v) { e.SetRho(v); });
    if (molarInputs)
        Input(e.GetInputV(), fMv, [&](Extended v) { dll->SetMv(v); });
    else
        Input(e.GetInputV(), fV, [&](Extended v) { e.SetV(v); });
    Input(e.GetInputX(), fX, [&](Extended v) { e.SetxFG(v); });
    if (molarInputs)
        Input(e.GetInputS(), fMs, [&](Extended v) { dll->SetMs(v); });
    else
        Input(e.GetInputS(), fS, [&](Extended v) { e.SetS(v); });
    if (molarInputs)
        Input(e.GetInputH(), fMh, [&](Extended v) { dll->SetMh(v); });
    else
        Input(e.GetInputH(), fH, [&](Extended v) { e.SetH(v); });

    fSaturatedPhase->SetUtilized(e.GetInputSat() ||
                                 (e.GetPhase() == cpSaturated && e.GetInputT() && e.GetInputP()));

    if (!e.GetInputP()) SetResult(fP, e.GetP());
    if (!e.GetInputT()) SetResult(fT, e.GetT());
    if (!e.GetInputX()) SetResult(fX, e.GetxFG());

    if (molarInputs) {
        SetResult(fH, e.GetH());
        SetResult(fS, e.GetS());
        SetResult(fRho, e.GetRho());
        SetResult(fV, e.GetV());
        if (!e.GetInputH()) SetResult(fMh, dll->GetMh());
        if (!e.GetInputS()) SetResult(fMs, dll->GetMs());
        if (!e.GetInputD()) SetResult(fMrho, dll->GetMrho());
        if (!e.GetInputV()) SetResult(fMv, dll->GetMv());
    } else {
        if (!e.GetInputH()) SetResult(fH, e.GetH());
        if (!e.GetInputS()) SetResult(fS, e.GetS());
        if (!e.GetInputD()) SetResult(fRho, e.GetRho());
        if (!e.GetInputV()) SetResult(fV, e.GetV());
        if (dll) {
            SetResult(fMh, dll->GetMh());
            SetResult(fMs, dll->GetMs());
            SetResult(fMrho, dll->GetMrho());
            SetResult(fMv, dll->GetMv());
        }
    }

    // A diagram computes only the property it draws.
    const bool all = !fGraphicsMode;
    if (all || fCVGraphics) {
        SetResult(fcv, e.Getcv());
        if (molarInputs) SetResult(fMcv, dll->GetMcv());
    }
    if (all || fCPGraphics) {
        SetResult(fcp, e.Getcp());
        if (molarInputs) SetResult(fMcp, dll->GetMcp());
    }
    if (all || flambdaGraphics) SetResult(fLambda, e.GetLambda());
    if (all || fEtaGraphics) SetResult(feta, e.GetEta());
    if (all || fNyGraphics) SetResult(fny, dll ? dll->GetNy() : NA());
    if (all || fWGraphics) SetResult(fw, e.Getcf());

    if (all) {
        SetResult(fRhoV, e.GetRhoV());
        SetResult(fSigma, e.GetSigma());
        SetResult(frhoVp, e.GetrhoVp());
        SetResult(fRhoL, e.GetRhoL());
        SetResult(fZ, e.GetZ());
        SetResult(fkappa, e.GetKappa());
        SetResult(fjtc, e.GetJTC());
        const auto value = [&](Extended (tCustomRUBDLLInterface::*Get)()) {
            return dll ? (dll->*Get)() : NA();
        };
        SetResult(fdpdt, value(&tCustomRUBDLLInterface::Getdpdt));
        SetResult(fdpdd, value(&tCustomRUBDLLInterface::Getdpdd));
        SetResult(fdddt, value(&tCustomRUBDLLInterface::Getdddt));
        SetResult(ffug, value(&tCustomRUBDLLInterface::Getfug));
        SetResult(ff, value(&tCustomRUBDLLInterface::GetF));
        SetResult(fu, value(&tCustomRUBDLLInterface::GetU));
        SetResult(fg, value(&tCustomRUBDLLInterface::GetG));
        SetResult(fdelta, value(&tCustomRUBDLLInterface::GetDelta));
        SetResult(fBVir, value(&tCustomRUBDLLInterface::GetBVir));
        SetResult(fCVir, value(&tCustomRUBDLLInterface::GetCVir));
        SetResult(fPr, value(&tCustomRUBDLLInterface::GetPr));
        if (molarInputs) {
            SetResult(fMdelta, dll->GetMdelta());
            SetResult(fMb, dll->GetMb());
            SetResult(fMc, dll->GetMc());
            SetResult(fMdddt, dll->GetMdddt());
            SetResult(fMdpdd, dll->GetMdpdd());
            SetResult(fMF, dll->GetMF());
            SetResult(fMU, dll->GetMU());
            SetResult(fMG, dll->GetMG());
            SetResult(fMrhoV, dll->GetMrhoV());
            SetResult(fMrhoVp, dll->GetMrhoVp());
            SetResult(fMrhoL, dll->GetMrhoL());
        }
    }

    SetResult(ftc, e.GetTc());
    SetResult(fTt, e.GetTT());
    SetResult(fpc, e.GetPc());
    SetResult(fM, e.GetM());
    SetResult(frhoc, e.GetRhoC());
    if (dll) {
        SetResult(fhmax, dll->Gethmax());
        SetResult(fMRhoC, dll->GetMrhoc());
    }
    // Above the critical temperature there is no saturation and so no
    // vapour or dew pressure (the engine answers the critical pressure there,
    // for the phase decisions of the medium).
    const Extended t = e.GetT(), tc = e.GetTc();
    const bool supercritical = IsAvail(t) && IsAvail(tc) && t >= tc;
    SetResult(fps, supercritical ? NA() : e.GetPv());
    SetResult(fpl, supercritical ? NA() : e.GetPl());
    if (!fDisableTsCalc->GetChecked()) {
        SetResult(fts, e.GetTv());
        SetResult(ftl, e.GetTl());
        if (dll) SetResult(fTsRho, dll->GetTsRho());
    }

    fFormula->SetText(e.GetFormula());
    fCasNo->SetText(e.GetCasNo());
    fDisplayPhase->SetSwitchStatus(e.GetPhase());
    fCalculatedPhase->SetSwitchStatus(e.GetCalculatedPhase());
}

void TCMRUB::ClearOutputs() {
    // The chosen inputs are the user's: writing them would write through to
    // the main module's items.
    tInputFlags inputs;
    QString name1, name2;
    uCustomRUBDLLInterface::CheckInputs(fInput1->GetSwitchStatus(), fInput2->GetSwitchStatus(),
                                        fUseMols->GetChecked(), inputs, name1, name2);
    const struct {
        bool Input;
        TCalcParameter* Item;
    } states[] = {{inputs.fInputT, fT},  {inputs.fInputP, fP},    {inputs.fInputD, fRho},
                  {inputs.fInputH, fH},  {inputs.fInputS, fS},    {inputs.fInputV, fV},
                  {inputs.fInputX, fX},  {inputs.fInputD, fMrho}, {inputs.fInputV, fMv},
                  {inputs.fInputS, fMs}, {inputs.fInputH, fMh}};
    for (const auto& state : states)
        if (!state.Input) SetResult(state.Item, NA());
    TCalcParameter* const results[] = {
        fdpdt, fdpdd,   fdddt,  ffug,   fcv,    fZ,      fcp,    fw,      ff,     fu,
        fg,    fjtc,    fkappa, fdelta, feta,   fny,     fBVir,  fCVir,   fts,    fps,
        ftl,   fpl,     fTsRho, fRhoL,  fPr,    fLambda, fSigma, fRhoV,   frhoVp, fMcp,
        fMcv,  fMdelta, fMb,    fMc,    fMdddt, fMdpdd,  fMrhoV, fMrhoVp, fMrhoL, fMF,
        fMU,   fMG,     ftc,    fTt,    fpc,    fM,      frhoc,  fMRhoC,  fhmax};
    for (TCalcParameter* item : results)
        SetResult(item, NA());
    fFormula->SetText(QString());
    fCasNo->SetText(QString());
    fDisplayPhase->SetSwitchStatus(cpUndef);
    fCalculatedPhase->SetSwitchStatus(cpUndef);
}

void TCMRUB::SetBounds() {
    if (!IsAvail(fT->GetValue())) return;
    switch (fSubstanceType->GetSwitchStatus()) {
    case stAGA:
        fT->SetUpperBound(cAGA8TMax - cZeroCelsius);
        fT->SetLowerBound(cAGA8TMin - cZeroCelsius);
        fP->SetUpperBound(cAGA8PMax);
        break;
    case stGERG:
        fT->SetUpperBound(cGERGTMax - cZeroCelsius);
        fT->SetLowerBound(cGERGTMin - cZeroCelsius);
        fP->SetUpperBound(cGERGPMax);
        break;
    default:
        fT->SetUpperBound(TQuantityArray::GetUpperBound(qTemperature));
        fT->SetLowerBound(TQuantityArray::GetLowerBound(qTemperature));
        fP->SetUpperBound(TQuantityArray::GetUpperBound(qPressureBar));
        break;
    }
}

void TCMRUB::CheckFluidnameState() {
    if (fFluidname->GetInputState() == isDataBase) {
        fFluidname->SetModified(false);
        return;
    }
    const QString text = fFluidname->GetText();
    if (text.isEmpty()) {
        fFluidname->SetModified(false);
    } else if (fFluidname->GetValueList()->IndexOf(text) >= 0) {
        fFluidname->SetModified(false);
        fFluidname->SetInputState(isDataBase);
    }
}

// ---- translation and loading ------------------------------------------------------------

void TCMRUB::DoAfterNewConnection() {
    TCalcModule::DoAfterNewConnection();
}

void TCMRUB::DoAfterTranslate() {
    TDataModuleCDSSubstance* db = CDSSubstances::CDSSubstance();
    if (db)
        db->SetSelectedFluid(fFluidname->GetText(),
                             teSubstanceType(std::max(0, fSubstanceType->GetSwitchStatus())));
    TCalcModule::DoAfterTranslate();
    if (!db) return;
    db->CheckLanguage();
    InitSwitches();
    db->SetSelectedFluidId(db->SelectedFluidId());
    if (db->SelectedFluidId() >= 0)
        fFluidname->SetText(db->TranslatedSubstanceName(db->SelectedFluid(), db->SelectedCasNo()));
}

void TCMRUB::Loaded() {
    TCalcModule::Loaded();
    if (!IsNaturalGas(fSubstanceType->GetSwitchStatus())) return;
    TModuleUpdateScope bracket(this, true);
    AssignConcentrationList();
    tPropertyDescription* description = fFluidname->GetPropertyDescription();
    tAGAConcentration* composition = description ? description->AGAConcentration() : nullptr;
    if (!composition) return;
    TCDSAGA* store = dmAGA::CDSAGA();
    QString name = fConcentration->GetText();
    bool cancel = false;
    store->CompareConcentrations(name, composition, cancel);
    if (cancel) throw EUserAbort(QString());
    try {
        store->SaveToFile();
    } catch (const std::exception&) {
        // The document opens also when the store cannot be written.
    }
    fConcentration->SetText(name);
    tAGAConcentration found;
    if (store->GetConcentration(name, &found))
        fConcentration->IsLookedUpAgain(false);
    else
        fConcentration->IsNotLongerCalculated();
}

// ---- engine answers ---------------------------------------------------------------------

bool TCMRUB::InputT() const {
    return fRUBDLL && fRUBDLL->GetInputT();
}
bool TCMRUB::InputH() const {
    return fRUBDLL && fRUBDLL->GetInputH();
}
bool TCMRUB::InputS() const {
    return fRUBDLL && fRUBDLL->GetInputS();
}
bool TCMRUB::InputP() const {
    return fRUBDLL && fRUBDLL->GetInputP();
}
bool TCMRUB::InputD() const {
    return fRUBDLL && fRUBDLL->GetInputD();
}
bool TCMRUB::InputV() const {
    return fRUBDLL && fRUBDLL->GetInputV();
}
bool TCMRUB::InputX() const {
    return fRUBDLL && fRUBDLL->GetInputX();
}

bool TCMRUB::GetCanCalcEta() const {
    tCustomRUBDLLInterface* dll = GetRUBDLL();
    return !dll || dll->GetCanCalcEta();
}

bool TCMRUB::GetCanCalcLambda() const {
    tCustomRUBDLLInterface* dll = GetRUBDLL();
    return !dll || dll->GetCanCalcLambda();
}

bool TCMRUB::GetCanCalcSigma() const {
    if (!fRUBDLL) return false;
    const teSubstanceType type = fRUBDLL->GetSubstanceType();
    return type >= stNISTpure && type <= stLiqMixNist;
}

void TCMRUB::ClearErrorCodes() {
    if (tCustomRUBDLLInterface* dll = GetRUBDLL()) dll->ClearErrorCodes();
}

tErrorCodes TCMRUB::GetErrorCodes() const {
    tCustomRUBDLLInterface* dll = GetRUBDLL();
    return dll ? dll->GetErrorCodes() : tErrorCodes();
}

int32_t TCMRUB::RUBID() const {
    tCustomRUBDLLInterface* dll = GetRUBDLL();
    return dll ? dll->FunctionNo() : -1;
}

// ---- property functions -----------------------------------------------------------------

// Without a substance-library engine a property has no value.
#define RUB_FUNCTION1(Name)                                                                        \
    Extended TCMRUB::Name(Extended x) {                                                            \
        tCustomRUBDLLInterface* dll = GetRUBDLL();                                                 \
        return dll ? dll->Name(x) : NA();                                                          \
    }
#define RUB_FUNCTION2(Name)                                                                        \
    Extended TCMRUB::Name(Extended t, Extended d) {                                                \
        tCustomRUBDLLInterface* dll = GetRUBDLL();                                                 \
        return dll ? dll->Name(t, d) : NA();                                                       \
    }
RUB_FUNCTION1(GetSLOP)
RUB_FUNCTION1(GetSVOP)
RUB_FUNCTION1(GetDLOP)
RUB_FUNCTION1(GetDVOP)
RUB_FUNCTION1(GetSLOT)
RUB_FUNCTION1(GetSVOT)
RUB_FUNCTION1(GetHLOT)
RUB_FUNCTION1(GetHVOT)
RUB_FUNCTION1(GetDLOT)
RUB_FUNCTION1(GetDVOT)
RUB_FUNCTION1(GetWLOT)
RUB_FUNCTION1(GetPSATOT)
RUB_FUNCTION1(GetDJTIOT)
RUB_FUNCTION1(GetTSOD)
RUB_FUNCTION1(GetHLOS)
RUB_FUNCTION1(GetHVOS)
RUB_FUNCTION1(GetDLOH)
RUB_FUNCTION1(GetDLOHZ)
RUB_FUNCTION1(GetDVOH)
RUB_FUNCTION1(GetDVOHZ)
RUB_FUNCTION1(GetSLOH)
RUB_FUNCTION1(GetSVOH)
RUB_FUNCTION2(GetHOTD)
RUB_FUNCTION2(GetCpOTD)
RUB_FUNCTION2(GetCvOTD)
RUB_FUNCTION2(GetLambdaOTD)
RUB_FUNCTION2(GetEtaOTD)
RUB_FUNCTION2(GetNyOTD)
RUB_FUNCTION2(GetPOTD)
RUB_FUNCTION2(GetWOTD)
#undef RUB_FUNCTION1
#undef RUB_FUNCTION2

std::unique_ptr<tRUBCurves> TCMRUB::CreateRUBCurves(tRUBDiagram1 Sub1, tRUBDiagram2 Sub2) {
    tRUBDLLInterface* library = LibraryEngine();
    if (!library) throw EInvalidCast();
    return library->CreateRUBCurves(Sub1, Sub2);
}

int32_t TCMRUB::CalculateGERGCurves(tGERGPoints& ta, tGERGPoints& pa, Extended& ftmax,
                                    Extended& ftmin, Extended& fpmax, Extended& fpmin) {
    auto* gerg = qobject_cast<tGERG2004Property*>(fRUBDLL.get());
    if (!gerg) throw EInvalidCast();
    gerg->CalculateGERGCurves(ta, pa, ftmax, ftmin, fpmax, fpmin);
    return 0;
}
