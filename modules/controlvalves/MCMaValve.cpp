/*
 * Keeps the data of one valve consistent: it takes values from the curves of the valve
 * description, checks entered figures against each other, and shows or hides items by valve type
 * and class. The items come from one table that is expanded twice, first to create them and then
 * to caption them. A value change passes through the event handler, which adjusts the detail lists
 * and looks up typical values, and that lookup ends in a calculation. The calculation runs its
 * checks and its takeover of curve values in a fixed order, because later steps read switches that
 * earlier ones set. A shared flag stops values written in a run from starting another.
 */
#include "modules/controlvalves/MCMaValve.h"

#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/declarations/MathUtil.h"
#include "base/procs/BasicProcDisplay.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/DBCommon.h"
#include "base/rtl/FloatFormat.h"
#include "base/units/CalcUnit.h"
#include "core/database/dmValveDB.h"
#include "core/framework/CompCalcLink.h"
#include "modulebase/CMValveDataBase.h"
#include "modulebase/UDBControlValveInterface.h"

#include <QScopedValueRollback>

#include <array>
#include <initializer_list>
#include <span>
#include <string_view>
#include <type_traits>

using MathUtil::IsAvail;
using MathUtil::NA;

namespace {

using TItems = std::initializer_list<TCalcItem*>;

// The view points into the temporary array behind the braces, which lives until the end of the
// calling expression. Pass the result straight to a call and do not keep it.
std::span<TCalcItem* const> Span(TItems Items) {
    return {Items.begin(), Items.size()};
}

// Parameters need a quantity, switches and texts do not. The branch not taken is discarded at
// compile time, so a class without the two-argument constructor still compiles.
template <class T> T* NewItem(QObject* Owner, TQuantity Quantity) {
    if constexpr (std::is_base_of_v<TCalcParameter, T>)
        return new T(Owner, Quantity);
    else
        return new T(Owner);
}

// The curve lists are made as TCurveNameListSwitch; their property keeps the
// type of the framework's list switch, the only list type a module may show.
constexpr bool IsCurveList(std::string_view Kind) {
    return Kind == "CurveList";
}
// A curve list becomes the class that shows curve names by their hints; other kinds keep T.
template <class T, bool CurveList>
using TMadeAs = std::conditional_t<CurveList, TCurveNameListSwitch, T>;

// A switch status is later cast straight to its enum, so the captions must stand in enum order.
template <class E> void FillValues(TCustomCalcMultiSwitch* Switch, const TCaptions<E>& Values) {
    for (const char16_t* text : Values)
        Switch->AddValue(QString::fromUtf16(text));
}

// Both ends are included: Range(0, 8) holds nine indexes. A Last below First gives an empty set.
TVisibleSwitchIndexes Range(int First, int Last) {
    TVisibleSwitchIndexes visible;
    for (int i = First; i <= Last; ++i)
        visible.Include(i);
    return visible;
}

// A value that a curve of the valve gives is shown, not entered.
void TakeValue(const TCalcSwitch* Curve, TInputParameter* Value, Extended Stored) {
    // When the curve goes away only the lock is lifted: the number last taken from it stays as an
    // editable value.
    if (Curve->GetChecked()) {
        Value->SetValue(Stored);
        Value->SetReadOnly(true);
    } else {
        Value->SetReadOnly(false);
    }
}

// The comparison is exact, including upper and lower case.
bool HasValue(const TCustomCalcMultiSwitch* Switch, const QString& Value) {
    const TStringList& values = *Switch->GetValueList();
    for (int i = 0; i < values.Count(); ++i)
        if (values[i] == Value) return true;
    return false;
}

} // namespace

namespace MCMaValve {

// Leaves the caller's cursor on the matching row. False stands for a null table, a closed table
// and no match alike, so fields may be read only after true.
bool LocateRow(TClientDataSet* Table, const QString& Filter, TYRKClientDataSet& Cursor) {
    if (!Table || !Table->Active()) return false;
    // A cursor of its own leaves the shared table's position, filter and
    // master link as they are.
    Cursor.CloneCursor(Table, false);
    // The clone must not be held to a master record or filter, or rows outside them would be
    // missed.
    Cursor.SetMasterSource(nullptr);
    Cursor.SetFiltered(false);
    return Cursor.LocateViaFilter(Filter, false);
}

} // namespace MCMaValve

// ---- construction ---------------------------------------------------------------------

TMCMaValve::TMCMaValve(QObject* AOwner) : TMainCalcModule(AOwner) {
    // Undefined until GetTypicalValues has run, so a calculation before that does not take zero
    // for a typical figure.
    fTypicalSoundValues = {NA(), NA(), NA(), NA()};
    // The items must exist before the list is built and before their pointers are handed to
    // HideIfMinus.
    CreateCalcItems();
    BuildParameterList();
    // clang-format off
    HideIfMinus(Span({fDNInlet, fStroke, fStrut, fDeadAngle, ff1, ff2, fg1, fg2, ff1func, ff2func,
                      fg1func, fg2func, fdLaCoLiq, fdLLiq0500, fdLLiq1000, fdLLiq2000, fdLLiq4000,
                      fdLaCoGas, fdLGas0500, fdLGas1000, fdLGas2000, fdLGas4000, fBallValveType,
                      fButterflyType, fAxialType, fGlobeType, fRotaryType, fuMaxNoCav, fuMaxCav,
                      fuMaxPartCav, fuMaxFlashing, fphi0, ftMinValve, ftMaxValve, fpMaxValve,
                      fMinPN, fMinPNclass, fActuatorType, fHardClass, fValveClass, fGlobeClass,
                      fSeatSupport, fShaft, fValveXmax, fValveXmin, fSeatSealing}));
    // clang-format on
}

TMCMaValve::~TMCMaValve() = default;

QString TCurveNameListSwitch::TranslateString(const QString& Text) const {
    // The entries are names of curve items, and the text shown is the hint of the item so named. A
    // name without an item, or the list's own name, falls back to the ordinary translation.
    const TCalcItem* curve = CalcModule() ? CalcModule()->CalcItemByName(Text) : nullptr;
    return curve && curve != this ? curve->GetHint(ahAuto) : TCalcListSwitch::TranslateString(Text);
}

void TMCMaValve::CreateCalcItems() {
// The class follows from the row's Kind. The macro is undefined after the include because the same
// table is expanded again below with another body.
#define AV_ITEM(Name, DocName, Kind, Quantity, ...)                                                \
    f##Name = NewItem<TMadeAs<AV_CLASS_##Kind, IsCurveList(#Kind)>>(this, Quantity);
#include "modules/controlvalves/MCMaValveItems.h"
#undef AV_ITEM
    FillValues(fValveType, BasicDecl::cCVValveTypes);
    FillValues(fGlobeType, BasicDecl::cCVGlobeDetails);
    FillValues(fRotaryType, BasicDecl::cCVRotaryDetails);
    FillValues(fButterflyType, BasicDecl::cCVButterflyDetails);
    FillValues(fAxialType, BasicDecl::cCVAxialDetails);
    FillValues(fBallValveType, BasicDecl::cCVBallValveDetails);
    FillValues(fInwardFlow, BasicDecl::cCVInwardFlow);
    FillValues(fApplication, BasicDecl::cCVApplication);
    FillValues(fCharacteristicType, BasicDecl::cCharacteristicType);
    FillValues(fValveClass, BasicDecl::cCvValveClass);
    FillValues(fGlobeClass, BasicDecl::cCvGlobeClass);
    FillValues(fHardClass, BasicDecl::cCVHardClassData);
    // A hardened angle valve is a matter of the valve type, not of the record.
    TVisibleSwitchIndexes hard = Range(0, 8);
    hard.Exclude(haHardAngle);
    fHardClass->SetVisibleIndexes(hard);
    FillValues(fActuatorType, BasicDecl::cCVActuatorType);
    FillValues(fSeatSealing, BasicDecl::cSeatSealing);
    FillValues(fLowNoise, BasicDecl::cLowNoise);
    FillValues(fAntiCav, BasicDecl::cAntiCav);
    FillValues(fKvnorAn, BasicDecl::cCvKvnorAn);
    // Liquid and gas share one caption table, which lets TakeLowNoiseDesigns copy a liquid status
    // to the gas switch unchanged.
    FillValues(fLowNoiseDesignLiq, BasicDecl::cLowNoiseDesign);
    FillValues(fLowNoiseDesignGas, BasicDecl::cLowNoiseDesign);
#define AV_ITEM(Name, DocName, Kind, Quantity, Short, Caption)                                     \
    f##Name->SetShortCaption(QString::fromUtf16(Short));                                           \
    f##Name->SetCaption(QString::fromUtf16(Caption));
#include "modules/controlvalves/MCMaValveItems.h"
#undef AV_ITEM
}

// ---- curve kinds ----------------------------------------------------------------------

TCalcSwitch* TMCMaValve::CurveSwitch(teVMs Kind) const {
    // The one place that ties a curve kind to its switch; both name lookups below go through it,
    // so a new kind needs its case here. vmUndef gives null.
    switch (Kind) {
    case vmXt:
        return fxtfunc;
    case vmFl2:
        return ffl2func;
    case vmZy:
        return fzyfunc;
    case vmFd:
        return ffdfunc;
    case vmLowNoiseGas:
        return fdlaGasFunc;
    case vmLowNoiseLiq:
        return fdlaLiqFunc;
    case vmCharacteristic:
        return fCharFunc;
    case vmF1:
        return ff1func;
    case vmF2:
        return ff2func;
    case vmG1:
        return fg1func;
    case vmG2:
        return fg2func;
    case vmKc:
        return fkcfunc;
    case vmSigma_mr:
        return fSigma_mrFunc;
    case vmUndef:
        break;
    }
    return nullptr;
}

teVMs TMCMaValve::GetVMByName(const QString& Name) const {
    // The loop runs over consecutive enum values and dereferences each switch without a test, so a
    // kind between these two ends must have its case in CurveSwitch.
    for (int k = vmXt; k <= vmSigma_mr; ++k) {
        const auto kind = static_cast<teVMs>(k);
        if (CurveSwitch(kind)->Name() == Name) return kind;
    }
    return vmUndef;
}

QString TMCMaValve::GetNameByVM(teVMs Kind) const {
    // vmUndef has no switch and gives an empty name.
    const TCalcSwitch* s = CurveSwitch(Kind);
    return s ? s->Name() : QString();
}

tValveDescription* TMCMaValve::GetValveDescription() const {
    return fValveType->GetValveDescription();
}

void TMCMaValve::FollowFlowCoefficients() {
    // Kv and Cv are one coefficient in two units: the one given gives the
    // other, shown as calculated; both given stay as given. A value counts
    // as given unless it is the one this routine wrote last.
    const auto own = [this](TCalcParameter* P) {
        // Item and value are both remembered, so a value typed over a followed one is noticed. If
        // kvs gave Cvs its value and Cvs is then changed by hand, it no longer equals the
        // remembered value and counts as given; from then on both stay as they are.
        return P == fFollowed && P->GetValue() == fFollowedValue;
    };
    const auto given = [&own](TCalcParameter* P) { return IsAvail(P->GetValue()) && !own(P); };
    const auto follow = [this](TCalcParameter* From, TCalcParameter* To) {
        // The stored value is copied without a factor, whereas KvsValue reads the calculation
        // value of Cvs and has to divide.
        const Extended v = From->GetValue();
        if (To->GetValue() != v) To->SetValuesParallel(v, isCalculated, To->GetCalcUnitNo(), false);
        fFollowed = To;
        // Read back from the item rather than taken from v, so the exact comparison above still
        // holds if the setter altered the number.
        fFollowedValue = To->GetValue();
    };
    const bool kv = given(fkvs), cv = given(fCvs);
    if (kv && !cv) {
        follow(fkvs, fCvs);
    } else if (cv && !kv) {
        follow(fCvs, fkvs);
    } else if (!kv && !cv) {
        // The given one was cleared: so is the one that followed it.
        if (fFollowed && own(fFollowed) && IsAvail(fFollowed->GetValue()))
            fFollowed->SetValuesParallel(NA(), isCalculated, fFollowed->GetCalcUnitNo(), true);
        fFollowed = nullptr;
    } else {
        // With both given, the link is forgotten, so a later run does not take one of them for its
        // own. If Cvs is then cleared, it follows kvs again.
        fFollowed = nullptr;
    }
}

Extended TMCMaValve::KvsValue() const {
    // kvs wins when both are there. The fallback to Cvs matters because GetTypicalValues asks for
    // the coefficient before the calculation has filled in the missing one.
    const Extended kvs = fkvs->GetCalcValue();
    if (IsAvail(kvs)) return kvs;
    const Extended cvs = fCvs->GetCalcValue();
    if (IsAvail(cvs)) return cvs / dmValveDB::cCvFactor;
    return NA();
}

// The name may be a DN or an ANSI size. The DN column is searched first and decides if both hold
// the name. An empty or unknown name gives 0, which CheckSeat takes as no size.
Extended TMCMaValve::GetDNValue(const QString& Name) const {
    if (Name.isEmpty()) return 0;
    TClientDataSet* table = dmValveDB::DataModuleVDB()->FOVDNTable;
    TYRKClientDataSet cursor;
    const QString literal = DBCommon::FilterLiteral(Name);
    if (MCMaValve::LocateRow(table, QStringLiteral("DNName = ") + literal, cursor))
        return cursor.FieldByName(QStringLiteral("DNValue"))->AsExtended();
    if (MCMaValve::LocateRow(table, QStringLiteral("ANSIDNName = ") + literal, cursor))
        return cursor.FieldByName(QStringLiteral("ANSIDNValue"))->AsExtended();
    return 0;
}

int32_t TMCMaValve::DetailIndex() const {
    // The valve type decides which detail list counts; the others may still hold an old choice and
    // are ignored. Types without a detail list give -1. CalcEventEx shows the lists by the same
    // grouping, so a new type belongs in both.
    switch (fValveType->GetSwitchStatus()) {
    case vtGlobe:
    case vtAngleSeat:
    case vtAngle:
        return fGlobeType->GetSwitchStatus();
    case vtRotary:
        return fRotaryType->GetSwitchStatus();
    case vtButterfly:
        return fButterflyType->GetSwitchStatus();
    case vtBall:
    case vtSleevedPlugValves:
        return fBallValveType->GetSwitchStatus();
    case vtAxial:
        return fAxialType->GetSwitchStatus();
    default:
        return -1;
    }
}

void TMCMaValve::GetTypicalValues() {
    const int32_t type = fValveType->GetSwitchStatus();
    // The entries of the detail lists are numbered as the trim codes count
    // their details (entry 0 is "none"), so the index is the detail number.
    const int32_t code = tValveDescription::GetValveTypedetails(type, DetailIndex());
    // Type and flow direction are passed one above their switch status: status 0 goes in as 1, and
    // a status of -1, nothing chosen, as 0.
    TStandardValveData::GetTypicalValues7(type + 1, code, fInwardFlow->GetSwitchStatus() + 1,
                                          KvsValue(), fTypicalSoundValues);
    // Brings the new typical values to the items. During a running calculation this call returns
    // at once.
    Calculate();
}

// ---- events ---------------------------------------------------------------------------

void TMCMaValve::CalcEvent(tCalcEvent Event, TCalcItem* Info) {
    TMainCalcModule::CalcEvent(Event, Info);
    // The reaction below reads and writes many items, so it is left out once destruction has
    // begun.
    if (!IsDestroying()) CalcEventEx(Event, Info);
}

void TMCMaValve::CheckValveStyle() {
    const int32_t type = fValveType->GetSwitchStatus();
    // Without a chosen type there is no enum value to cast, and the limits set earlier stay.
    if (type < 0) return;
    const tValveStyle style = TCMValveDatabase::CheckValveStyle(
        static_cast<teCVValveTypes>(type), fGlobeType->GetSwitchStatus(),
        fButterflyType->GetSwitchStatus(), fGlobeClass->GetSwitchStatus(), NA(),
        fBalancedTrim->GetChecked(), fBellows->GetChecked());
    // Translates the set of allowed classes into the index set the switch understands, one enum
    // value after the other.
    TVisibleSwitchIndexes visible;
    for (std::size_t c = 0; c < BasicDecl::cEnumCount<teCvValveClass>; ++c)
        if (style.ValveClasses.Contains(static_cast<teCvValveClass>(c)))
            visible.Include(static_cast<int>(c));
    fValveClass->SetVisibleIndexes(visible);
    fBalancedTrim->SetUtilized(style.BalancedTrimPossible);
    fBellows->SetUtilized(style.BellowsPossible);
    // Comes after the new visible set, since the class chosen before may no longer be in it;
    // vcUndefined is handed over as the fallback.
    fValveClass->CheckVisibleIndexes(vcUndefined);
}

// The blocks are independent and one item can hit several. A new valve type first sets the detail
// lists and the style, then fetches typical values, which starts a calculation, and last settles
// the channel items.
void TMCMaValve::CalcEventEx(tCalcEvent Event, TCalcItem* Info) {
    // The items tell of their first values while the module creates them.
    if (Event != ceValueFieldChange || !Info || GetCreating()) return;
    const int32_t type = fValveType->GetSwitchStatus();
    const bool globe = type == vtGlobe || type == vtAngleSeat || type == vtAngle;
    if (Info == fValveType || Info == fGlobeType || Info == fButterflyType) {
        // At most one of the five detail lists is in use at a time.
        fGlobeType->SetUtilized(globe);
        fAxialType->SetUtilized(type == vtAxial);
        fRotaryType->SetUtilized(type == vtRotary);
        fButterflyType->SetUtilized(type == vtButterfly);
        fBallValveType->SetUtilized(type == vtBall || type == vtSleevedPlugValves);
        // The globe class has a meaning only for a parabolic plug in a globe-like valve.
        fGlobeClass->SetUtilized(globe && fGlobeType->GetSwitchStatus() == gdParabolicPlug);
        CheckValveStyle();
    }
    if (Info == fGlobeClass && fGlobeClass->GetUtilized()) CheckValveStyle();
    if (Info == fValveType || Info == fGlobeType || Info == fRotaryType || Info == fButterflyType ||
        Info == fAxialType || Info == fBallValveType || Info == fkvs)
        GetTypicalValues();
    // The inlet takes the valve size both when the switch is checked and when the size changes
    // while it is checked. Unchecking leaves the last copied size in the inlet as a starting
    // point.
    if ((Info == fLineValveSize && fLineValveSize->GetChecked()) ||
        (Info == fDNV && fLineValveSize->GetChecked()))
        fDNInlet->SetText(fDNV->GetText());
    if (Info == fValveType || Info == fGlobeType || Info == fBallValveType || Info == fRotaryType ||
        Info == fLowNoiseDesignLiq) {
        // A switch without a choice reports a negative status, which is no enum value. The default
        // replaces it and also fixes the enum type of the result.
        const auto status = [](const TCustomCalcMultiSwitch* s, auto Default) {
            const int32_t i = s->GetSwitchStatus();
            return i < 0 ? Default : static_cast<decltype(Default)>(i);
        };
        // A perforated plug has its channels whatever the valve type.
        const bool multiPort = BasicProc::HasMultiPortTrim(
            status(fValveType, vtOther), status(fGlobeType, gdNA), status(fRotaryType, rdNA),
            status(fBallValveType, bvNA), status(fLowNoiseDesignLiq, lnNone));
        fn0->SetUtilized(multiPort);
        fLch->SetUtilized(multiPort);
        fdh->SetUtilized(multiPort);
    }
}

// ---- calculation ----------------------------------------------------------------------

void TMCMaValve::Calculate() {
    // The values the calculation sets itself would start it again.
    if (!GetActive() || fCalculating) return;
    // The flag is restored on leaving the scope, also by an exception, so a failed run does not
    // block later ones.
    QScopedValueRollback<bool> calculating(fCalculating, true);
    DoBeforeCalculate();
    CompCalcLink::TryFinally(
        [&] {
            TMainCalcModule::Calculate();
            FollowFlowCoefficients();
            const int32_t klass = fValveClass->GetSwitchStatus();
            // These items count only for the two multi-stage classes; for other classes they are
            // taken out of use.
            TCalcItem* const multiStage[] = {fCn, fAn, fKvnorAn, fFL2n, fnSt};
            if (klass == vcMultiStageStd || klass == vcMultiStageHD)
                MakeUtilized(multiStage);
            else
                MakeNotUtilized(multiStage);
            // Cn and An both stay in use and merely swap detail levels: by area An stands at the
            // low level and Cn at the high one.
            const bool byArea = fKvnorAn->GetSwitchStatus() == msAn;
            fCn->SetDetailLevel(byArea ? dlHigh : dlLow);
            fAn->SetDetailLevel(byArea ? dlLow : dlHigh);
            fdf->SetUtilized(fBellows->GetChecked());
            fdk->SetUtilized(fBalancedTrim->GetChecked());
            for (TCalcRelevantString* text : {fModelCode, fGUID, fRef1, fRef2})
                text->SetDetailLevel(text->GetText().isEmpty() ? dlHigh : dlLow);
            CheckVelocities();
            CheckFactorOrder();
            CheckSeat();
            // The order of the next four steps matters. The gas design copies the liquid design
            // settled in TakeCurveValues, and the curve lists read the switches the three steps
            // before have set.
            TakeCharacteristic();
            TakeCurveValues();
            TakeLowNoiseDesigns();
            UpdateCurveLists();
            CheckParameters(Span({fkvs, fCvs, ffl2_75, fzy_75, fxt_75, ffd_75, fkc_75, fInwardFlow,
                                  fApplication, fValveType}),
                            false);
            // These four are optional: an empty one is not checked, unlike the items in the list
            // above.
            for (TInputParameter* p : {fDeadAngle, fSeat, fStroke, fStrut})
                if (IsAvail(p->GetCalcValue())) CheckParameters(Span({p}), false);
            CheckTypicalSoundValues();
            ShowLineSize();
            fDNBody->SetDetailLevel(fDNBody->GetText().isEmpty() ? dlHigh : dlLow);
        },
        [&] { DoAfterCalculate(); });
}

// Larger and Smaller name the roles the items should have, not their present values, since callers
// post only when the order is broken. LargerFirst decides which item gets its message first; the
// order within the message stays the same.
void TMCMaValve::PostPair(int32_t MessageNo, TCalcItem* Larger, TCalcItem* Smaller,
                          bool LargerFirst) {
    // One message on each item; both name the item that must not be exceeded first.
    const auto post = [&](TCalcItem* Main) {
        CreateMessage(MessageNo, Span({Main, Larger, Smaller}), CompCalcLink::cNormal);
    };
    post(LargerFirst ? Larger : Smaller);
    post(LargerFirst ? Smaller : Larger);
}

void TMCMaValve::CheckVelocities() {
    struct TLimit {
        TInputParameter* Velocity;
        Extended Limit;
    };
    const TLimit limits[] = {
        {fuMaxCav, 3}, {fuMaxNoCav, 8}, {fuMaxPartCav, 5}, {fuMaxFlashing, 60}};
    // A value at the limit passes: fuMaxCav = 3 is accepted, 3.5 brings the message with 3 in its
    // text.
    for (const TLimit& l : limits) {
        const Extended u = l.Velocity->GetCalcValue();
        if (IsAvail(u) && u > l.Limit)
            CreateMessage(cMsgVelocityLimit, Span({l.Velocity}), {Rtl::FloatToStr(l.Limit)},
                          CompCalcLink::cNormal);
    }
    // The second of each pair must not be smaller than the first.
    const std::array<std::pair<TInputParameter*, TInputParameter*>, 3> order{
        {{fuMaxCav, fuMaxPartCav}, {fuMaxCav, fuMaxNoCav}, {fuMaxPartCav, fuMaxNoCav}}};
    // The pairs ask for fuMaxCav <= fuMaxPartCav <= fuMaxNoCav; the direct pair of the two ends
    // still works when the middle one is empty. With 2.5 for fuMaxCav and 2 for fuMaxPartCav,
    // fuMaxCav gets its message first.
    for (const auto& [first, second] : order) {
        const Extended a = first->GetCalcValue(), b = second->GetCalcValue();
        if (IsAvail(a) && IsAvail(b) && b < a) PostPair(cMsgOrder, second, first, false);
    }
    for (TInputParameter* u : {fuMaxCav, fuMaxNoCav, fuMaxPartCav, fuMaxFlashing})
        if (IsAvail(u->GetCalcValue())) CheckParameters(Span({u}), false);
}

void TMCMaValve::CheckFactorOrder() {
    // Each pair: the second must not exceed the first.
    const std::array<std::pair<TInputParameter*, TInputParameter*>, 3> order{
        {{ffl2_75, fkc_75}, {ffl2_75, fzy_75}, {fkc_75, fzy_75}}};
    // Asks for fzy_75 <= fkc_75 <= ffl2_75, again with a direct pair for a missing middle value.
    // With ffl2_75 = 0.8 and fkc_75 = 0.9 both get a message, ffl2_75 first; equal values pass.
    for (const auto& [upper, lower] : order) {
        const Extended a = upper->GetCalcValue(), b = lower->GetCalcValue();
        if (IsAvail(a) && IsAvail(b) && b > a) PostPair(cMsgOrder, upper, lower, true);
    }
}

void TMCMaValve::CheckSeat() {
    const Extended seat = fSeat->GetCalcValue();
    // A seat entered by the user is accepted as it is, and so is an entered size in the loop
    // below.
    if (!IsAvail(seat) || fSeat->GetInputState() == isUser) return;
    for (TDataListSwitch* size : {fDNV, fDNInlet}) {
        const Extended dn = GetDNValue(size->GetText());
        // The seat may exceed the size by a tenth: at a size of 100 a seat of 108 passes and 112
        // is reported. An unknown size gives 0 and is skipped.
        if (dn > 0 && seat > 1.1L * dn && size->GetInputState() != isUser)
            PostPair(cMsgSeatAboveSize, size, fSeat, true);
    }
}

void TMCMaValve::TakeCharacteristic() {
    const tValveDescription* d = GetValveDescription();
    const bool measured = d->GetValveFunction(vmCharacteristic).fValid;
    fCharFunc->SetChecked(measured);
    // The lock may still be set from a valve with a measured curve, so it is lifted before either
    // branch writes the switch.
    fCharacteristicType->SetReadOnly(false);
    if (measured) {
        // The measured curve dictates the type, so the list shrinks to that single entry and is
        // locked.
        const int32_t type = d->GetCharacteristicType();
        fCharacteristicType->SetSwitchStatus(type);
        fCharacteristicType->SetVisibleIndexes({type});
        fCharacteristicType->SetReadOnly(true);
        return;
    }
    const int32_t valveType = fValveType->GetSwitchStatus();
    // Valve types other than butterfly are offered the characteristics of a globe valve.
    fCharacteristicType->SetVisibleIndexes(
        CMValveDataBase::AvailableChars(valveType == vtButterfly ? vtButterfly : vtGlobe));
    // A type beyond ctOnOff remains here without a measured curve behind it. The choice is
    // reported but not changed.
    if (fCharacteristicType->GetSwitchStatus() > ctOnOff)
        CreateMessage(cMsgMeasuredCharacteristic, Span({fCharacteristicType}),
                      CompCalcLink::cNormal);
}

void TMCMaValve::TakeCurveValues() {
    const tValveDescription* d = GetValveDescription();
    const auto valid = [d](teVMs Kind) { return d->GetValveFunction(Kind).fValid; };
    // The switches must be set before the values, because TakeValue reads the switch to choose
    // between taking over and unlocking.
    ffl2func->SetChecked(valid(vmFl2));
    fxtfunc->SetChecked(valid(vmXt));
    fzyfunc->SetChecked(valid(vmZy));
    ffdfunc->SetChecked(valid(vmFd));
    fkcfunc->SetChecked(valid(vmKc));
    // This curve only has its switch set; no single value is taken from it.
    fSigma_mrFunc->SetChecked(valid(vmSigma_mr));
    TakeValue(ffl2func, ffl2_75, d->GetFlSquare75());
    TakeValue(fzyfunc, fzy_75, d->GetZy75());
    TakeValue(fxtfunc, fxt_75, d->GetXt75());
    TakeValue(fkcfunc, fkc_75, d->GetKc75());
    TakeValue(ffdfunc, ffd_75, d->GetFd100());

    fdlaLiqFunc->SetChecked(valid(vmLowNoiseLiq));
    if (fdlaLiqFunc->GetChecked()) {
        // Unlock, select, narrow, lock: the switch may still be locked from the previous run.
        fLowNoiseDesignLiq->SetReadOnly(false);
        fLowNoiseDesignLiq->SetSwitchStatus(lnUserDefined);
        fLowNoiseDesignLiq->SetVisibleIndexes({lnUserDefined});
        fLowNoiseDesignLiq->SetReadOnly(true);
    } else {
        fLowNoiseDesignLiq->SetReadOnly(false);
        fLowNoiseDesignLiq->SetVisibleIndexes(Range(lnNone, lnPerforatedPlug));
    }
    // ff1 receives the intercept and ff2 the inclination of the liquid side, each only if its own
    // curve is valid. The gas side does the same with fg1 and fg2.
    ff1func->SetChecked(valid(vmF1));
    ff2func->SetChecked(valid(vmF2));
    TakeValue(ff1func, ff1, d->GetInterceptLiq());
    TakeValue(ff2func, ff2, d->GetInclinationLiq());
}

void TMCMaValve::TakeLowNoiseDesigns() {
    const tValveDescription* d = GetValveDescription();
    const auto valid = [d](teVMs Kind) { return d->GetValveFunction(Kind).fValid; };
    fdlaGasFunc->SetChecked(valid(vmLowNoiseGas));
    fLowNoiseDesignGas->SetReadOnly(false);
    if (fdlaGasFunc->GetChecked()) {
        fLowNoiseDesignGas->SetSwitchStatus(lnUserDefined);
        fLowNoiseDesignGas->SetVisibleIndexes({lnUserDefined});
    } else {
        // Without a gas curve of its own the gas side follows the liquid design.
        const int32_t liquid = fLowNoiseDesignLiq->GetSwitchStatus();
        // A user-defined liquid design rests on the liquid curve and cannot be carried over to
        // gas, so the gas side then gets lnNone. Another design, such as lnPerforatedPlug, is
        // copied.
        fLowNoiseDesignGas->SetSwitchStatus(liquid == lnUserDefined ? lnNone : liquid);
        fLowNoiseDesignGas->SetVisibleIndexes(Range(lnNone, lnPerforatedPlug));
    }
    // Locked in both branches: the gas design comes from the gas curve or the liquid side and is
    // not entered.
    fLowNoiseDesignGas->SetReadOnly(true);
    fg1func->SetChecked(valid(vmG1));
    fg2func->SetChecked(valid(vmG2));
    TakeValue(fg1func, fg1, d->GetInterceptGas());
    TakeValue(fg2func, fg2, d->GetInclinationGas());
}

void TMCMaValve::UpdateCurveLists() {
    // Keeps a curve's name in one of two lists, entered or free, according to its switch. When
    // fzyfunc becomes checked, its name is added to the entered list and removed from the free
    // one; the next run finds it there and leaves both lists alone.
    for (TCalcSwitch* s : {fCharFunc, ffl2func, fzyfunc, fxtfunc, ffdfunc, fkcfunc, fdlaLiqFunc,
                           ff1func, ff2func, fdlaGasFunc, fg1func, fg2func, fSigma_mrFunc}) {
        const QString& name = s->Name();
        if (s->GetChecked()) {
            if (HasValue(fEnteredCurves, name)) continue;
            fEnteredCurves->AddValue(name);
            if (HasValue(fFreeCurves, name)) fFreeCurves->RemoveValue(name);
        } else if (!HasValue(fFreeCurves, name)) {
            if (HasValue(fEnteredCurves, name)) fEnteredCurves->RemoveValue(name);
            fFreeCurves->AddValue(name);
        }
    }
}

void TMCMaValve::CheckTypicalSoundValues() {
    // No typical figure from the valve type lookup exists for these two, so NA is passed.
    fdLaCoGas->CheckTypicalValues(NA(), true, false);
    fdLaCoLiq->CheckTypicalValues(NA(), true, false);
    ff1->CheckTypicalValues(fTypicalSoundValues.f1, true, false);
    ff2->CheckTypicalValues(fTypicalSoundValues.f2, true, false);
    fg1->CheckTypicalValues(fTypicalSoundValues.g1, true, false);
    fg2->CheckTypicalValues(fTypicalSoundValues.g2, true, false);
    const std::array<TInputParameter*, 4> liquid{fdLLiq0500, fdLLiq1000, fdLLiq2000, fdLLiq4000};
    const std::array<TInputParameter*, 4> gas{fdLGas0500, fdLGas1000, fdLGas2000, fdLGas4000};
    // The bands are compared with a fixed figure, one for liquid and one for gas, not with the
    // values looked up for the valve type.
    for (TInputParameter* p : liquid)
        p->CheckTypicalValues(-3, false, false);
    for (TInputParameter* p : gas)
        p->CheckTypicalValues(3, false, false);
    // The four bands of a state are shown together or not at all.
    for (const auto* bands : {&liquid, &gas}) {
        // One loop collects and a second writes, since the last band may be the one that counts.
        // If only fdLLiq1000 is flagged, the four liquid bands are shown and the gas bands keep
        // their own result.
        bool any = false;
        for (TInputParameter* p : *bands)
            any = any || p->GetShowAlways();
        for (TInputParameter* p : *bands)
            p->SetShowAlways(any);
    }
}

void TMCMaValve::ShowLineSize() {
    // With one size for line and valve the inlet item disappears and fDNV is simply the valve
    // size; with two sizes fDNV stands for the outlet, and its captions say so. Only the display
    // changes here: the inlet text is copied in CalcEventEx.
    if (fLineValveSize->GetChecked()) {
        fLineValveSize->SetDetailLevel(dlHigh);
        fDNInlet->SetDetailLevel(dlInvisible);
        fDNV->SetCaption(QStringLiteral("Ventilnennweite"));
        fDNV->SetShortCaption(QStringLiteral("DN"));
    } else {
        fLineValveSize->SetDetailLevel(dlLow);
        fDNInlet->SetDetailLevel(dlLow);
        fDNV->SetCaption(QStringLiteral("Ventilnennweite im Ausgang"));
        fDNV->SetShortCaption(QStringLiteral("DN2"));
    }
}
