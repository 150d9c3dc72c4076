#include "modules/throttling/MCMOrificePlates.h"

#include "base/declarations/BasicDecl.h"
#include "base/declarations/FQCaptions.h"
#include "base/declarations/MathUtil.h"
#include "base/forms/YRKComCtrls.h"
#include "base/procs/BasicProc.h"
#include "base/procs/BasicProcDisplay.h"
#include "base/rtl/ResourceString.h"
#include "base/rtl/Translate.h"
#include "core/database/DBScopes.h"
#include "core/framework/CompCalcLink.h"
#include "core/framework/CompCalcLinkConnectors.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkLookupSwitches.h"
#include "core/framework/CompCalcLinkMessages.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/framework/UBasicCalculation.h"
#include "core/framework/uSwitchValues.h"
#include "core/windows/UMainOptions.h"
#include "modulebase/CMMaterialData.h"
#include "modulebase/UDBMaterialInterface.h"
#include "modules/throttling/CMResistorAids.h"
#include "modules/throttling/uOrificePlates.h"
#include "modules/throttling/uResistor.h"

#include <QChar>
#include <QMetaObject>
#include <QScopedValueRollback>

#include <algorithm>
#include <cmath>
#include <span>

using CMResistorAids::IsUser;
using CMResistorAids::Span;
using CMResistorAids::StoreStageValues;
using CMResistorAids::TItems;
using CompCalcLink::cEssential;
using CompCalcLink::cNormal;
using MathUtil::IsAvail;
using MathUtil::NA;

namespace {

constinit const TResourceString rsDpInsteadOfDw{
    u"rsDpInsteadOfDw",
    u"Bitte beachten Sie, dass ab Fluvon 6.0 mit dem bleibenden Druckverlust statt dem "
    u"Wirkdruck gerechnet wird."};

enum TOPKind : uint8_t {
    opkInput,
    opkInOut,
    opkOverrule,
    opkModify,
    opkOutput,
    opkResistorOut,
    opkSwitch,
    opkList,
    opkDataMulti,
    opkMatMulti
};

// Settings of a row that differ from the class defaults.
enum TOPFlag : uint32_t {
    opNotOverrulable = 1u << 0,
    opCalculated = 1u << 1,
    opDataBase = 1u << 2,
    opUsed = 1u << 3,
    opReadOnly = 1u << 4,
    opDetailHigh = 1u << 5,
    opStageBounds = 1u << 6,
};

using TValueList = std::span<const char16_t* const>;

template <class A> TValueList Texts(const A& List) {
    return TValueList(List.Items.data(), List.size());
}
const TValueList NoTexts{};

struct TOPRow {
    const char16_t* Name;
    TOPKind Kind;
    TQuantity Quantity;
    uint32_t Flags;
    TValueList Values;
    uint32_t Visible;
    const char* CaptionOf;
    const char16_t* ShortCaption;
    const char16_t* Caption;
};

const TOPRow cRows[] = {
#define OP_ITEM(Name, Kind, Quantity, Flags, Values, Visible, CaptionOf, Short, Caption)           \
    {u"" #Name, opk##Kind, Quantity, Flags, Values, Visible, CaptionOf, Short, Caption},
#include "modules/throttling/MCMOrificePlatesItems.h"
#undef OP_ITEM
};

static_assert(std::size(cRows) == TMCMOrificePlates::cItemCount);

// The most stages a chain is searched with; one more when even these are loud.
constexpr int cSearchStages = 9;
// Stage values count as equal to three significant digits.
constexpr Extended cStageDigits = 3;
// The stage count the bounds warning allows with resistors.
constexpr Extended cStagesLow = 2;
constexpr Extended cStagesHigh = 5;
// A flow state's own message: this plus its position, with its text.
constexpr int32_t cFlowStateMessages = 10000;

TCalcItem* NewItem(QObject* Owner, const TOPRow& Row) {
    const TQuantity q = Row.Quantity;
    switch (Row.Kind) {
    case opkInput:
        return new TInputParameter(Owner, q);
    case opkInOut:
        return new TInOutParameter(Owner, q);
    case opkOverrule:
        return new TOverruleParameter(Owner, q);
    case opkModify:
        return new TModifyParameter(Owner, q);
    case opkOutput:
        return new TOutputParameter(Owner, q);
    case opkResistorOut:
        return new TResistorOutputParameter(Owner, q);
    case opkSwitch:
        return new TCalcSwitch(Owner);
    case opkList:
        return new TCalcListSwitch(Owner);
    case opkDataMulti:
        return new TDataMultiSwitch(Owner);
    case opkMatMulti:
        return new TMatDataMultiSwitch(Owner);
    }
    return nullptr;
}

void SetUp(TCalcItem* Item, const TOPRow& Row) {
    if (auto* list = qobject_cast<TCalcListSwitch*>(Item)) {
        for (const char16_t* value : Row.Values)
            list->AddValue(QString::fromUtf16(value));
        if (Row.Visible) {
            TVisibleSwitchIndexes visible;
            for (int i = 0; i < 32; ++i)
                if (Row.Visible & (1u << i)) visible.Include(i);
            list->SetVisibleIndexes(visible);
        }
    }
    const uint32_t f = Row.Flags;
    if (auto* parameter = qobject_cast<TCalcParameter*>(Item); parameter && (f & opStageBounds)) {
        parameter->SetLowerBound(1);
        parameter->SetUpperBound(25);
    }
    if (f & opNotOverrulable) Item->SetCanBeOverruled(false);
    if (f & opCalculated) Item->SetInputState(isCalculated);
    if (f & opDataBase) {
        Item->SetInputState(isDataBase);
        Item->SetCanBeModified(false);
    }
    if (f & opUsed) Item->SetIsUsed(true);
    if (f & opReadOnly) Item->SetReadOnly(true);
    if (f & opDetailHigh) Item->SetDetailLevel(dlHigh);
}

int32_t Status(const TCustomCalcMultiSwitch* Switch) {
    return Switch->GetSwitchStatus();
}

// The program takes the value over.
void TakeOver(TCalcParameter* Target, Extended Value) {
    Target->OverruleValue(Value, true);
}

// Withdraws a take-over by the program; an overruling the user made
// himself is the user's value and stays.
void ClearTakeOver(TCalcParameter* Target) {
    if (!Target->GetSetByProgram()) return;
    Target->SetSetByProgram(false);
    Target->SetOverruled(false);
}

void SetUtilized(TItems Items, bool Value) {
    for (TCalcItem* item : Items)
        item->SetUtilized(Value);
}

} // namespace

// ---- creation ---------------------------------------------------------------------------

TMCMOrificePlates::TMCMOrificePlates(QObject* AOwner) : TCustomMCMSubstancesPipeFlow(AOwner) {
    Kappa1()->SetShortCaption(QStringLiteral(u"ϰ1"));
    for (std::size_t i = 0; i < std::size(cRows); ++i) {
        const TOPRow& row = cRows[i];
        TCalcItem* item = NewItem(this, row);
        fItems[i] = item;
        SetUp(item, row);
        item->SetShortCaption(QString::fromUtf16(row.ShortCaption));
        // The item list is not built yet: an inherited item by its property.
        const auto* source =
            row.CaptionOf ? qobject_cast<TCalcItem*>(property(row.CaptionOf).value<QObject*>())
                          : nullptr;
        item->SetCaption(source ? source->GetCaption() : QString::fromUtf16(row.Caption));
    }
    BuildParameterList();
}

TMCMOrificePlates::~TMCMOrificePlates() {
    fResistorKvList.clear();
    fResistorDList.clear();
    fResistorNList.clear();
    fResistorP1List.clear();
    fResistorDNList.clear();
}

TCalcItem* TMCMOrificePlates::ItemByNo(int No) const {
    return No >= 0 && No < cItemCount ? fItems[No] : nullptr;
}

#define OP_ITEM(Name, Kind, ...)                                                                   \
    FQOP_CLASS_##Kind* TMCMOrificePlates::Name() const {                                           \
        return static_cast<FQOP_CLASS_##Kind*>(fItems[opi##Name]);                                 \
    }                                                                                              \
    void TMCMOrificePlates::Set##Name(FQOP_CLASS_##Kind* Value) {                                  \
        fItems[opi##Name] = Value;                                                                 \
    }
#include "modules/throttling/MCMOrificePlatesItems.h"
#undef OP_ITEM

// ---- helpers ----------------------------------------------------------------------------

bool TMCMOrificePlates::IsLiquid() const {
    return Status(Phase()) == phLiquid;
}

TCalcParameter* TMCMOrificePlates::GetTarget() const {
    switch (Status(WhatToCalculate())) {
    case dcDp:
        return Dp();
    case dcQm:
        return Qm();
    case dcN:
        return nBores();
    default:
        return D();
    }
}

TCalcConnector* TMCMOrificePlates::DocumentConnector(const char* Property) const {
    // By name: the document class is built on this module, not the other
    // way round, and publishes its connectors read-only.
    const TSuperCalcModule* document = Document();
    if (!document) return nullptr;
    return qobject_cast<TCalcConnector*>(document->property(Property).value<QObject*>());
}

void TMCMOrificePlates::ApplyResistorConstruction() {
    if (UseResistors()->GetChecked()) La()->SetConstructionChanged(false);
}

// ---- stage lists ------------------------------------------------------------------------

void TMCMOrificePlates::StoreResistorKvValues() {
    const tResistorList& records = La()->GetResistorList();
    if (!GetActive() || records.empty()) return;
    const auto field = [&](Extended tAResistor::*Field) {
        std::vector<Extended> values;
        for (const tAResistor& record : records)
            values.push_back(record.*Field);
        return values;
    };
    bool changed = StoreStageValues(fResistorKvList, field(&tAResistor::fkv), cStageDigits);
    changed = StoreStageValues(fResistorDList, field(&tAResistor::fdRes), cStageDigits) || changed;
    changed =
        StoreStageValues(fResistorNList, field(&tAResistor::fnBores), cStageDigits) || changed;
    if (!changed) return;
    BeginUpdate();
    CompCalcLink::TryFinally([&] { CalcEvent(ceValueFieldChange, kvRes()); },
                             [&] { EndUpdate(true); });
}

void TMCMOrificePlates::StoreResistorP1Values() {
    const tResistorList& records = La()->GetResistorList();
    if (!GetActive() || records.empty()) return;
    const std::size_t n = records.size();
    const bool changed =
        StoreStageValues(fResistorP1List, CMResistorAids::StagePressures(records), cStageDigits);
    // The resistors are refreshed only once the stage count has followed.
    const Extended count = NRes()->GetCalcValue();
    if (!changed || !IsAvail(count) || count != Extended(n)) return;
    BeginUpdate();
    CompCalcLink::TryFinally(
        [&] {
            if (TSuperCalcModule* document = Document())
                QMetaObject::invokeMethod(document, "RefreshResistors", Qt::DirectConnection);
        },
        [&] { EndUpdate(true); });
}

// ---- calculation ------------------------------------------------------------------------

void TMCMOrificePlates::Calculate() {
    if (!GetActive()) return;
    DoBeforeCalculate();
    CompCalcLink::TryFinally(
        [&] {
            const bool resistors = UseResistors()->GetChecked();
            const bool liquid = IsLiquid();
            Epsilon()->SetDetailLevel(dlHigh);

            // The flow is sought: the flow-rate choices stay at the mass flow.
            if (Status(WhatToCalculate()) == dcQm) {
                QmOrQv()->SetSwitchStatus(0);
                QmOrQvMoist()->SetSwitchStatus(0);
                QmOrQv()->SetReadOnly(true);
                QmOrQvMoist()->SetReadOnly(true);
            } else {
                QmOrQv()->SetReadOnly(false);
                QmOrQvMoist()->SetReadOnly(false);
            }

            const Extended x2 = xFG()->GetValue();
            Flashing()->SetChecked(
                Status(FlowState()) == fsFlashing ||
                (BasicProc::IsExtMixture(static_cast<teSubstanceType>(Status(SubstanceType()))) &&
                 IsAvail(x2) && x2 > 0));
            const bool flashing = Flashing()->GetChecked();

            // Outlet vapour pressure: an entered one, or a dissolved gas's, holds
            // at the outlet too.
            if (IsUser(Pv1()) || (DissolvedGas()->GetUtilized() && DissolvedGas()->GetChecked()))
                TakeOver(pv2(), Pv1()->GetValue());
            else
                ClearTakeOver(pv2());
            const Extended pv1Value = Pv1()->GetValue();
            const bool pv2Differs = IsAvail(pv1Value) && IsAvail(pv2()->GetValue()) &&
                                    !CompCalcLink::EqualValue(pv2(), pv1Value, 2);
            pv2()->SetDetailLevel(pv2Differs ? dlHigh : dlInvisible);

            if (resistors) {
                const int32_t kind = Status(ResistorCalcKind());
                const bool fixed = FixedResistor()->GetChecked();
                if ((kind == rkDesignAuto || kind == rkDesignP1) && !fixed) StoreResistorKvValues();
                if ((kind == rkDesignAuto || kind == rkRecalc) && !fixed) StoreResistorP1Values();
                if (La()->GetConstructionChanged()) ApplyResistorConstruction();
            } else {
                Z2()->SetAndCheckCanBeOverruled(Z1()->GetCanBeOverruled() && Z1()->GetOverruled());
                rho2()->SetAndCheckCanBeOverruled(Rho1()->GetCanBeOverruled() &&
                                                  Rho1()->GetOverruled());
            }

            TCustomMCMSubstancesPipe::Calculate();

            // Outlet density; a gas at standard conditions has none of its own.
            const int32_t gasMedium = Status(GasMedium());
            if (!(Status(Phase()) == phGas && (gasMedium == gmGas || gasMedium == gmGasMoist))) {
                if (liquid) {
                    const Extended outletFraction = xFG()->GetValue();
                    if (Status(CalculatedPhase()) == cpLiquid) {
                        if (Status(FlowState()) == fsFlashing ||
                            (IsAvail(outletFraction) && outletFraction > 0))
                            ClearTakeOver(rho2());
                        else if (IsUser(Rho1()))
                            TakeOver(rho2(), Rho1()->GetCalcValue());
                        else
                            ClearTakeOver(rho2());
                    }
                } else {
                    if (!IsUser(Rho1())) ClearTakeOver(rho2());
                    const Extended rho = UBasicCalculation::ApproxDensityOfGas(
                        p2()->GetCalcValue(), t2()->GetCalcValue(), Rho1()->GetCalcValue(),
                        P1()->GetCalcValue(), T1()->GetCalcValue(), Z2()->GetValue(),
                        Z1()->GetValue());
                    if (IsUser(Rho1()))
                        TakeOver(rho2Star(), rho);
                    else
                        ClearTakeOver(rho2Star());
                }
            }

            if (resistors) {
                Z2()->SetCanBeOverruled(false);
                rho2()->SetAndCheckCanBeOverruled(false);
                TCalcItem* const stages[] = {NRes()};
                CheckWarningBounds(stages, cStagesLow, cStagesHigh);
                DiP2()->SetValue(DNResSel()->GetValue());
                const int32_t kind = Status(ResistorCalcKind());
                if (kind == rkDesignP1 || kind == rkRecalc)
                    Dp()->SetInputState(isCalculated);
                else
                    Dp()->IsNotLongerCalculated();
            } else {
                DiP2()->SetValue(DiP()->GetValue());
                if (Status(WhatToCalculate()) != dcDp) Dp()->IsNotLongerCalculated();
            }

            if (IsUser(Kappa1()))
                kappa2()->OverruleValue(Kappa1()->GetValue(), false);
            else
                kappa2()->SetOverruled(false);

            xFG()->SetUtilized(flashing);

            if (liquid) {
                Regime()->SetUtilized(false);
                rho2Star()->SetUtilized(Status(FlowState()) == fsFlashing);
                SetUtilized({cf2(), MaDN()}, flashing);
                Stp()->SetModified(false);
                if (Stp()->GetInputState() == isDataBase) Stp()->SetInputState(isCalculated);
                if (flashing) {
                    if (DissolvedGas()->GetChecked()) {
                        ShowIfMinus(Span({M(), RhoNRiM()}));
                        HideIfMinus(Span({RhoN(), Ri(), Sg(), Z2()}));
                    } else if (!IsUser(Rho1()) || !IsAvail(rho2Star()->GetValue())) {
                        ShowIfMinus(Span({RhoN(), Ri(), M(), Sg(), Z2(), RhoNRiM()}));
                    } else {
                        HideIfMinus(Span({RhoN(), Ri(), M(), Sg(), Z2(), RhoNRiM()}));
                    }
                    rho2Star()->SetCanBeOverruled(true);
                    cf2Star()->SetCanBeOverruled(true);
                }
            } else {
                Stp()->SetOverruled(false);
                if (Stp()->GetInputState() == isCalculated) Stp()->SetInputState(isDataBase);
                rho2Star()->SetUtilized(false);
                SetUtilized({cf2(), MaDN(), Regime()}, true);
            }

            CheckViscosity();

            if (flashing && !IsAvail(rho2Star()->GetValue()))
                CheckParameters(Span({RhoN(), Ri(), M(), Sg()}), false);

            const int32_t approach = Status(Approach());
            ShowApproachRows();
            const bool millerDpc =
                TheoreticalDpc()->GetChecked() && TheoreticalDpc()->GetUtilized();
            SafetyRelevant()->SetUtilized(Status(BoreType()) == 0 || (approach != 0 && !millerDpc));
            TheoreticalDpc()->SetUtilized(
                approach != 0 && Status(BoreType()) != 0 &&
                !BasicProc::TreatAsLiquid(static_cast<TEPhase>(Status(Phase()))));

            TCMMaterialData::CheckPlateMaterialUtilized(EN13480NoRes(), StMax(), Rp02(), Rp10());
            tp()->SetEnabled(true);
            tp()->SetUtilized(true);

            // Pressure checks: a loss not below the inlet pressure.
            const Extended p1 = P1()->GetValue();
            for (TCalcParameter* loss : std::initializer_list<TCalcParameter*>{Dp(), dw()}) {
                if (P1()->GetValueState() != vsNormal || loss->GetValueState() != vsNormal)
                    continue;
                if (loss->GetValue() < p1) continue;
                CreateMessage(1004, Span({P1(), loss, P1()}), cNormal);
                CreateMessage(1004, Span({loss, loss, P1()}), cNormal);
                MarkTarget();
            }

            const Extended bores = nBores()->GetValue();
            if (Status(OPType()) == otSilencer && IsAvail(bores) && bores < 4)
                CreateMessage(102, Span({La()}), cNormal);

            const Extended level = La()->GetValue();
            if (Status(OPType()) != otSilencer && IsAvail(level) &&
                (level > 105 || (level > 90 && liquid)))
                CreateMessage(9965, Span({La()}), cEssential);

            for (const auto& [speed, velocity] :
                 {std::pair<TCalcParameter*, TCalcParameter*>{Cf(), up()}, {cf2(), u2()}}) {
                const Extended c = speed->GetValue(), u = velocity->GetValue();
                if (IsAvail(c) && IsAvail(u) && c < u)
                    CreateMessage(1305, Span({velocity, velocity, speed}), cNormal);
            }

            CheckFlowState();
        },
        [&] { DoAfterCalculate(); });
}

void TMCMOrificePlates::MarkTarget() {
    if (Status(WhatToCalculate()) != dcDp) return;
    for (TCalcParameter* flow :
         std::initializer_list<TCalcParameter*>{Qm(), Qv(), Qn(), QnTr(), QnF()})
        if (IsUser(flow)) CreateMessage(1306, Span({flow}), cEssential);
    if (UseResistors()->GetChecked())
        CreateMessage(1006,
                      Span({Status(OPType()) == otSilencer ? static_cast<TCalcItem*>(nBores())
                                                           : static_cast<TCalcItem*>(D())}),
                      cNormal);
    else if (IsUser(D()))
        CreateMessage(1006, Span({D()}), cNormal);
}

void TMCMOrificePlates::CheckFlowState() {
    const int32_t state = Status(FlowState());
    const bool resistors = UseResistors()->GetChecked();
    const auto post = [&](TCalcMessageClass Class) {
        if (resistors) return;
        CreateMessage(Class, cFlowStateMessages + state, FlowState()->GetText(),
                      Span({FlowState()}), cNormal);
    };
    switch (state) {
    case fsUndefined:
    case fsNormal:
        Dpc()->SetDetailLevel(dlHigh);
        return;
    case fsPartialCavitation:
    case fsPartCavSigmaMr:
        post(tCalcHint::ClassType());
        Dpc()->SetDetailLevel(dlHigh);
        return;
    case fsMechDamage:
        post(tCalcFatalWarning::ClassType());
        Dpc()->SetDetailLevel(dlHigh);
        return;
    case fsStrongCavitation:
    case fsMaxCavSigmaMr:
        post(tCalcWarning::ClassType());
        Dpc()->SetDetailLevel(dlHigh);
        return;
    case fsMaximumCavitation:
    case fsFlashing:
    case fsChokedFlow:
    case fsCriticalChokedFlow:
        break;
    default:
        return;
    }
    post(tCalcWarning::ClassType());
    TCalcParameter* compared = Status(Approach()) == 0 ? static_cast<TCalcParameter*>(dw()) : Dp();
    const Extended difference = compared->GetValue(), critical = Dpc()->GetValue();
    if (IsAvail(difference) && IsAvail(critical) && difference < critical) {
        Dpc()->SetDetailLevel(dlHigh);
        return;
    }
    Dpc()->SetDetailLevel(dlLow);
    CreateMessage(1007, Span({FlowState(), compared, Dpc()}), cNormal);
    CreateMessage(1007, Span({GetTarget(), compared, Dpc()}), cNormal);
    if (state == fsCriticalChokedFlow) CreateMessage(9979, Span({FlowState()}), cNormal);
    MarkTarget();
}

// ---- item events ------------------------------------------------------------------------

void TMCMOrificePlates::ShowApproachRows() {
    // As the engine's calculation shows them for the approach; applied when
    // the approach is set and before every calculation, so that they do not
    // change with the first calculation that gets as far as the approach,
    // after some later value: the rows would move under the next click.
    const int32_t approach = Status(Approach());
    if (approach == apFQ9)
        ShowIfMinus(Span({AlphaO(), AlphaKnown(), dw()}));
    else if (approach == apIEC)
        Hide(Span({AlphaO(), dw()}));
}

void TMCMOrificePlates::ApplyResistorDefaults() {
    if (!UseResistors()->GetChecked()) return;
    Approach()->SetSwitchStatus(apIEC);
    if (Status(ResistorCalcKind()) == rkRecalc)
        WhatToCalculate()->SetSwitchStatus(dcDp);
    else if (Status(ResistorType()) == rtSilencerDirect)
        WhatToCalculate()->SetSwitchStatus(dcN);
    else
        WhatToCalculate()->SetSwitchStatus(dcD);
}

void TMCMOrificePlates::SwitchEngineResults() {
    TCalcConnector* bore = DocumentConnector("CalcConnectorCalcD");
    TCalcConnector* count = DocumentConnector("CalcConnectorCalcN");
    const QString boreLink = QStringLiteral("D|D"), countLink = QStringLiteral("nBores|nBores");
    if (UseResistors()->GetChecked()) {
        if (bore) bore->OutConnections()->DeleteConnection(boreLink);
        if (count) count->OutConnections()->DeleteConnection(countLink);
    } else {
        if (bore) bore->OutConnections()->AddConnection(boreLink);
        if (count) count->OutConnections()->AddConnection(countLink);
    }
    if (bore) bore->SetEnabled(Status(WhatToCalculate()) == dcD);
    if (count) count->SetEnabled(Status(WhatToCalculate()) == dcN);
}

void TMCMOrificePlates::SwitchNoise() {
    const bool liquid = IsLiquid();
    const bool resistors = UseResistors()->GetChecked();
    const auto enable = [this](const char* Property, bool Value) {
        if (TCalcConnector* c = DocumentConnector(Property)) c->SetEnabled(Value);
    };
    enable("CalcConnectorIEC2003Fix", liquid);
    enable("CalcConnectorISA89Fix", !liquid);
    enable("CalcConnectorIEC2003Var", !resistors && liquid);
    enable("CalcConnectorISA89Var", !resistors && !liquid);
}

void TMCMOrificePlates::SwitchResistorItems() {
    const TItems resistorItems{kvRes(), NRes(),    DNResSel(), xRes(),
                               MaSug(), DNResMa(), DNResMa1(), ResistorType()};
    const TItems plateItems{betaT(), Kv(),    Epsilon(), Re(),  Dt(), uo(),
                            FR(),    dpMax(), sMin(),    qmc(), dk(), Drainhole()};
    if (UseResistors()->GetChecked()) {
        SetUtilized(resistorItems, true);
        SetUtilized(plateItems, false);
        SetUtilized({Pvc(), Tvc()}, false);
        ResistorType()->SetDetailLevel(dlInvisible);
    } else {
        SetUtilized({Pvc(), Tvc()}, !IsLiquid());
        SetUtilized(resistorItems, false);
        SetUtilized(plateItems, true);
    }
}

void TMCMOrificePlates::CalcEvent(tCalcEvent Event, TCalcItem* Info) {
    if (Event == ceValueFieldChange && Info) {
        const auto is = [Info](const TCalcItem* Item) { return Info == Item; };
        if (is(WhatToCalculate())) {
            const int32_t phase = Status(CalculatedPhase());
            if ((phase == cpGas || phase == cpSuperCritical) && GasMedium()->GetUtilized()) {
                const bool moist = Status(GasMedium()) == gmGasMoist;
                QmOrQv()->SetUtilized(!moist);
                QmOrQvMoist()->SetUtilized(moist);
            }
        }
        if (is(Phase())) {
            SwitchNoise();
            SwitchResistorItems();
        }
        if (is(OPPackage()) || is(OPType()) || is(WhatToCalculate())) {
            UseResistors()->SetChecked(Status(OPPackage()) == opMultiStage);
            const bool multiHole = Status(OPType()) == otSilencer;
            ResistorType()->SetSwitchStatus(multiHole ? rtSilencerDirect : rtSingleHole);
            SetUtilized({aRes(), DNRes(), nBores()}, multiHole);
            ApplyResistorDefaults();
        }
        if (is(ResistorCalcKind())) ApplyResistorDefaults();
        if (is(UseResistors())) {
            SwitchEngineResults();
            SwitchNoise();
            SwitchResistorItems();
            if (!(NRes()->GetValue() >= 2)) NRes()->SetValue(2);
            if (!UseResistors()->GetChecked()) ResistorCalcKind()->SetSwitchStatus(rkDesignAuto);
        }
        if (is(Z1()) || is(UseResistors())) {
            if (!IsUser(Z1())) {
                Z2()->SetReadOnly(false);
                Z2()->IsCalculatedAgain();
            } else {
                Z2()->OverruleValue(Z1()->GetValue(), false);
                Z2()->SetReadOnly(true);
            }
        }
        // Whichever of p2 and Δϖ was changed decides the other; the change
        // that follows from it decides nothing.
        if (!fDerivingPressure && (is(P1()) || is(Dp()))) {
            QScopedValueRollback<bool> guard(fDerivingPressure, true);
            const Extended p1 = P1()->GetValue(), loss = Dp()->GetValue();
            p2()->SetValue(IsAvail(p1) && IsAvail(loss) && loss < p1 ? p1 - loss : NA());
        } else if (!fDerivingPressure && is(p2())) {
            QScopedValueRollback<bool> guard(fDerivingPressure, true);
            const Extended p1 = P1()->GetValue(), outlet = p2()->GetValue();
            Dp()->SetValue(IsAvail(p1) && IsAvail(outlet) && outlet < p1 ? p1 - outlet : NA());
        }
        if (is(dLaIso()))
            dLaIso()->SetDetailLevel(IsAvail(dLaIso()->GetCalcValue()) ? dlLow : dlHigh);
        if (is(Approach())) {
            const bool standard = Status(Approach()) == apFQ9;
            const int32_t bore = Status(BoreType());
            uSwitchValues::AssignCaptions(BoreType(), standard ? BasicDecl::cOPBoreTypeText
                                                               : BasicDecl::cOPBoreTypeText10);
            BoreType()->SetCaption(standard ? QStringLiteral("Typ der Lochscheibe")
                                            : QStringLiteral("Art der Bohrung"));
            Approach()->SetDetailLevel(standard ? dlLow : dlHigh);
            ShowApproachRows();
            if (bore >= 0 && bore < BoreType()->GetValueCount())
                BoreType()->SetText(BoreType()->GetValueList()->Strings(bore));
        }
    }
    TCustomMCMSubstancesPipe::CalcEvent(Event, Info);
    if ((Event == ceValueFieldChange || Event == ceFieldChange) && Info == DissolvedGas())
        CompCalcLink::SetMCaption(M(), DissolvedGas());
}

// ---- files ------------------------------------------------------------------------------

void TMCMOrificePlates::DoAfterOpen(const QString& FileName, bool Silent) {
    const TSuperCalcModule* document = Document();
    const QString build = document ? document->GetFLUVONBuild() : QString();
    const int32_t target = Status(WhatToCalculate());
    if (BasicProc::CompareVersions(build, QStringLiteral("6.0.0.0")) == tviOld &&
        (target == dcD || target == dcQm) && IsAvail(dw()->GetCalcValue()) &&
        IsAvail(Dp()->GetCalcValue())) {
        // The text names the two pressures itself.
        if (UMainOptions::MainOptions()->OldFileWarning() && !Silent)
            YRKComCtrls::YRKMessageDlg(rsDpInsteadOfDw(), mtInformation, {mbOK}, 0);
        DwOrDp()->SetSwitchStatus(1);
        dw()->SetValue(Dp()->GetCalcValue());
    }
    TCustomMCMSubstancesPipeFlow::DoAfterOpen(FileName, Silent);
}

// ---- number of stages -------------------------------------------------------------------

int TMCMOrificePlates::GuessNRes() const {
    if (fClone.InsideCopy("TMCMOrificePlates") || !UseResistors()->GetChecked()) return 0;
    const int32_t type = Status(ResistorType());
    if (type == rtUnknown || type == rtInjectionNozzle) return 0;
    const Extended inlet = P1()->GetCalcValue(), outlet = p2()->GetCalcValue();
    if (!IsAvail(inlet) || !IsAvail(outlet) || !(inlet > outlet) || !(outlet > 0)) return 0;
    const Extended halvings = std::log(outlet / inlet) / std::log(0.5L);
    return std::max(1, static_cast<int>(std::trunc(halvings - 1)));
}

void TMCMOrificePlates::DoNResCalculation() {
    if (fClone.InsideCopy("TMCMOrificePlates") || !UseResistors()->GetChecked()) return;
    const int32_t type = Status(ResistorType());
    if (type == rtUnknown || type == rtInjectionNozzle) return;
    if (!IsAvail(P1()->GetCalcValue()) || !IsAvail(p2()->GetCalcValue())) return;
    DBScopes::THourglass hourglass;
    if (!fClone.Refresh()) return;
    const int estimate = GuessNRes();
    auto* stages = qobject_cast<TCalcParameter*>(fClone.Item("NRes"));
    auto* level = qobject_cast<TCalcParameter*>(fClone.Item("La"));
    auto* state = qobject_cast<TCustomCalcMultiSwitch*>(fClone.Item("FlowState"));
    if (!stages || !level || !state) return;
    stages->SetValue(cSearchStages);
    const bool liquid = IsLiquid();
    const auto acceptable = [&] {
        const Extended la = level->GetValue();
        return liquid ? state->GetSwitchStatus() < fsMechDamage && la < 85
                      : state->GetSwitchStatus() < fsCriticalChokedFlow && la < 98;
    };
    if (!IsAvail(level->GetCalcValue())) {
        TMainModuleClone::ShowNotCalculable(NRes());
        // Nothing was searched: the stage count stays as it was.
        return;
    }
    while (IsAvail(level->GetCalcValue()) && stages->GetValue() >= estimate && acceptable())
        stages->SetValue(stages->GetValue() - 1);
    NRes()->SetValue(stages->GetValue() + 1);
}
