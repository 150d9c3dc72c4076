// The main calculation of the control-valve main module and its reaction to
// item changes. The calculation decides which items take part, which values
// of points 2 and 3 follow point 1 and which outlet values the program
// overrules, runs the step modules through the inherited calculation and
// evaluates the counts and messages afterwards. Items are read and written by
// their published names, so that a name the module does not hold is skipped.
#include "modules/controlvalves/CMControlValves.h"
#include "modules/controlvalves/IControlValveOwner.h"
#include "modules/controlvalves/MCMControlValves.h"
#include "modules/controlvalves/MCMControlValvesItemAccess.h"
#include "modules/controlvalves/SCMControlValves.h"

#include "base/declarations/MathUtil.h"
#include "base/forms/YRKComCtrls.h"
#include "base/procs/BasicProcDisplay.h"
#include "base/rtl/Translate.h"
#include "base/text/StrFuncBasic.h"
#include "core/database/dmValveDB.h"
#include "core/framework/CalcSourceEventsHold.h"
#include "core/framework/CompCalcLink.h"
#include "core/framework/CompCalcLinkConnectors.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkLookupSwitches.h"
#include "core/framework/CompCalcLinkMessages.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/framework/KeptClassAnswers.h"
#include "core/framework/UBasicCalculation.h"
#include "modulebase/CMValveDataBase.h"
#include "modulebase/CustomSCMSubstancesMaterialPipe.h"
#include "modulebase/UDBControlValveInterface.h"
#include "modules/controlvalves/uRiDescription.h"
#include "modules/throttling/uControlValves.h"
#include "modules/throttling/uResistor.h"

#include <QEvent>
#include <QThread>

#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

using MathUtil::IsAvail;
using MathUtil::NA;

namespace {

using MCMControlValvesItemAccess::IsChecked;
using MCMControlValvesItemAccess::SetChecked;
using MCMControlValvesItemAccess::SetStatus;
using MCMControlValvesItemAccess::StatusOf;
using MCMControlValvesItemAccess::WithFound;

using TNames = std::initializer_list<const char*>;

// Lets the code below treat a looked-up item as a parameter. Null is an ordinary answer for an
// item that is of another kind, so test the result before calling a method on it.
TCalcParameter* AsParameter(TCalcItem* Item) {
    return CompCalcLink::ParameterCast(Item);
}

// NA stands in where the item is no parameter, so callers can put the result straight into IsAvail
// and need no second test of the pointer.
Extended RawOf(const TCalcItem* Item) {
    const auto* p = CompCalcLink::ParameterCast(Item);
    return p ? p->GetValue() : NA();
}

// Same fallback to NA as RawOf, but read through GetCalcValue. Comparisons and ratios between two
// items, such as p2 against P1 in CalculateCounts, use this reading, so do not mix it with RawOf
// within one comparison.
Extended CalcOf(const TCalcItem* Item) {
    const auto* p = CompCalcLink::ParameterCast(Item);
    return p ? p->GetCalcValue() : NA();
}

// A null item counts as not entered by the user. CalculateOutletDensities depends on that: where
// the inlet density is missing, the outlet densities that belong to it are released just as if it
// had been calculated.
bool IsUser(const TCalcItem* Item) {
    return Item && Item->GetInputState() == isUser;
}

// The item's text is there and more than a single blank.
bool ShowsText(const TCalcItem* Item) {
    // A missing item is treated like an empty one. A list showing a single blank is treated the
    // same way, which makes ValvePressureRatingItem fall back to PNV and ValveStyle leave the
    // resistor class without a choice.
    if (!Item) return false;
    const QString text = Item->GetText();
    return !text.isEmpty() && text != QLatin1String(" ");
}

// Takes null, so that the result of a lookup by name can be handed in directly.
void ClearOverruled(TCalcItem* Item) {
    if (Item) Item->SetOverruled(false);
}

// Not calculated any more: the input state the program gave it is withdrawn.
void NotCalculated(TCalcItem* Item) {
    // Just the state isCalculated is turned back. An item marked isDataBase or already isUser
    // keeps its state, so the call can be repeated at each change.
    if (Item && Item->GetInputState() == isCalculated) Item->SetInputState(isUser);
}

// What the owning document answers; nothing without an owner that takes part.
IControlValveOwner* Owner(QObject* Document) {
    return IControlValveOwner::Of(Document);
}

// A module of a point the document hands out; null without.
TCalcModule* ModuleOf(QObject* Document, QObject* (IControlValveOwner::*Operation)(int) const,
                      int Point) {
    // The operation is a member pointer, so one helper serves both GetCMSubstances for the inlet
    // and GetCMSubstances2 for the outlet. Null covers a document without an owner interface as
    // well as an object that is no TCalcModule.
    IControlValveOwner* owner = Owner(Document);
    return owner ? CompCalcLink::CastKept<TCalcModule>((owner->*Operation)(Point)) : nullptr;
}

void EnableConnector(QObject* Connector, bool Value) {
    // A calculation connector is switched by the setter its Enabled property
    // writes through, without the property's search by name; any other
    // object by its property.
    if (auto* connector = CompCalcLink::CastKept<TCalcConnector>(Connector))
        connector->SetEnabled(Value);
    else if (Connector)
        Connector->setProperty("Enabled", Value);
}

// The messages of an operating point leave the document, a three-point one.
void RemoveMessagesOfOp(QObject* Document, int Point) {
    // A document of another class has no points to clear and is passed over without a message.
    if (auto* points = CompCalcLink::CastKept<TCustomSCM3SubstancesMaterialPipe>(Document))
        points->RemoveMessagesOfOp(Point);
}

// The item of Module named Name followed by Suffix, both Latin-1.
TCalcItem* ModuleItem(const TAncestorCalcModule* Module, const char* Name,
                      const char* Suffix = "") {
    if (!Module) return nullptr;
    // The names are short Latin-1 literals, asked for on every calculation:
    // widened on the stack as QString::fromLatin1 widens them, they are
    // looked up without a string of their own. (No module class looks its
    // items up otherwise than CalcItemByName, which takes the same path.)
    char16_t wide[32];
    // Counts the code units written so far across both words. Name and Suffix therefore join
    // without a gap, and the view handed to the lookup ends exactly after the last one.
    qsizetype size = 0;
    for (const char* words : {Name, Suffix})
        for (const char* c = words; *c != '\0'; ++c) {
            // The buffer takes 32 code units. When a thirty-third is due, the whole name goes
            // through the ordinary lookup with a string of its own, so a long name is found in
            // full and not cut to its first 32 characters.
            if (size == qsizetype(std::size(wide)))
                return Module->CalcItemByName(QLatin1String(Name) + QLatin1String(Suffix));
            // The step through unsigned char matters where char is signed: the Latin-1 byte 0xE4
            // would otherwise widen to 0xFFE4 instead of 0x00E4, and the name would not be found.
            wide[size++] = char16_t(static_cast<unsigned char>(*c));
        }
    return Module->CalcItemByNameView(QStringView(wide, size));
}

} // namespace

TCalcItem* TCustomMCM3ControlValves::Named(QLatin1String Name) const {
    // Widened on the stack code unit by code unit, as QString::fromLatin1
    // widens it, and looked up by the same search of the name list that
    // CalcItemByName makes (which no module class overrides).
    char16_t wide[32];
    // A name of exactly 32 characters still fits the buffer; from 33 on the lookup takes the path
    // with a QString. The view is valid just for the call, since it points into this stack frame.
    if (Name.size() > qsizetype(std::size(wide))) return CalcItemByName(QString(Name));
    for (qsizetype i = 0; i < Name.size(); ++i)
        wide[i] = char16_t(static_cast<unsigned char>(Name.data()[i]));
    return CalcItemByNameView(QStringView(wide, Name.size()));
}

// The directly linked document comes first and the owner's is the fallback. The result can be
// null, so CalculateSteps, CalcEvent and OutletPhase test it before they work on the document.
QObject* TCustomMCM3ControlValves::Document() const {
    if (TSuperCalcModule* document = SuperCalcModule()) return document;
    return GetOwnerSuperCalcModule();
}

// ---- Calculate ---------------------------------------------------------------------------

void TCustomMCM3ControlValves::Calculate() {
    // Three states refuse the run: the module is inactive, ResetFluidName is at work on the
    // substance modules, or a calculation is already running. A refused call is dropped and not
    // remembered; whoever needs the result has to ask again.
    if (!GetActive() || fFluidNameChange || fInCalculate) return;
    fInCalculate = true;
    // The two brackets are nested on purpose. DoAfterCalculate answers a DoBeforeCalculate that
    // came to its end, while fInCalculate is lowered in either case. If the flag stayed up after
    // an exception, every later call of Calculate would return at its first line.
    CompCalcLink::TryFinally(
        [&] {
            DoBeforeCalculate();
            CompCalcLink::TryFinally(
                [&] {
                    // The steps pass through the inherited calculations: the
                    // sources hear of the one calculation, at its end.
                    const CompCalcLink::TCalcSourceEventsHold hold(this);
                    // The hold belongs to this inner lambda, so it ends when the steps are through
                    // and before DoAfterCalculate runs. Moving it outwards would stretch it over
                    // the closing work as well.
                    CalculateSteps();
                },
                [&] { DoAfterCalculate(); });
        },
        [&] { fInCalculate = false; });
}

void TCustomMCM3ControlValves::SetValveSizeReferences() {
    // With LineValveSize checked the inlet references point at DNV and ListDN, otherwise at the
    // items with the 1. They are set anew at the start of every run because the switch may have
    // changed, so read the inlet size through the references and not through a fixed item.
    if (LineValveSize()->GetChecked()) {
        fDNV1Item = DNV();
        fListDN1Item = ListDN();
    } else {
        fDNV1Item = DNV1();
        fListDN1Item = ListDN1();
    }
}

TCalcItem* TCustomMCM3ControlValves::ValvePressureRatingItem() {
    // A rating chosen in the list wins over the number in PNV, which is then hidden. The item
    // returned here is the one CalculateFinalChecks later hands to the pipe checks, so choice and
    // display have to agree.
    if (ShowsText(ListPN())) {
        PNV()->SetShowAlways(false);
        PNV()->SetDetailLevel(dlInvisible);
        return ListPN();
    }
    PNV()->SetDetailLevel(IsAvail(PNV()->GetCalcValue()) ? dlLow : dlHigh);
    return PNV();
}

void TCustomMCM3ControlValves::ShowVenaContractaStateByMessages() {
    // The items take part for a fluid that is not liquid and for noise standards 2, 3 and 4, the
    // same condition under which CalculateSteps utilizes them. For other cases their display is
    // left as it is.
    if (StatusOf(Phase()) == phLiquid) return;
    const int32_t norm = NoiseNormGas()->GetSwitchStatus();
    if (norm != 2 && norm != 3 && norm != 4) return;
    static const char* const cGroups[2][3] = {{"tvc", "tvcAp2", "tvcAp3"},
                                              {"pvc", "pvcAp2", "pvcAp3"}};
    // The two groups are judged apart. If tvcAp2 alone reports trouble, then tvc, tvcAp2 and
    // tvcAp3 are all shown, while the three pvc items stay hidden. CalculateSteps calls this after
    // the step modules, so the trouble marks come from the current run.
    for (const auto& names : cGroups) {
        std::vector<TCalcItem*> items;
        bool any = false;
        for (const char* name : names)
            if (TCalcItem* item = NamedAt(name)) {
                items.push_back(item);
                any = any || item->GetTroubleMaker();
            }
        if (any)
            ShowIfMinus(items);
        else
            HideIfMinus(items);
    }
}

namespace {

// The fixed name lists of the calculation steps, each kept in its slot.
constexpr const char* cSteamItems[] = {
    "dt",      "dtAp2",   "dtAp3",         "dtApX",   "ds",      "dsAp2",   "dsAp3",
    "dsApX",   "T2orDtv", "WIApplication", "WIType",  "pwi",     "dpowi",   "twi",
    "pvwi",    "tvwi",    "qmwi",          "pwiAp2",  "pwiAp3",  "pwiApX",  "twiAp2",
    "twiAp3",  "twiApX",  "pvwiAp2",       "pvwiAp3", "pvwiApX", "tvwiAp2", "tvwiAp3",
    "tvwiApX", "qmwiAp2", "qmwiAp3",       "qmwiApX"};
// The place of dpowi in cSteamItems, which the steam-cooler rule sets apart.
constexpr std::size_t cSteamDpowi = [] {
    // Searched at compile time so that the index follows the list when entries are moved. The
    // comparison goes through string_view because two char pointers would compare addresses and
    // not letters. With the list as it stands the result is 12.
    std::size_t i = 0;
    while (i < std::size(cSteamItems) && std::string_view(cSteamItems[i]) != "dpowi")
        ++i;
    return i;
}();
// If dpowi were taken from the list, the search would end at its size. The build then stops here,
// where otherwise the exception for the steam cooler would match no entry and go unnoticed.
static_assert(cSteamDpowi < std::size(cSteamItems));
constexpr const char* cResistorResults[] = {
    "LARes",           "LAResAp2",        "LAResAp3",    "LAResApX",    "FlowStateResAp2",
    "FlowStateResAp3", "FlowStateResApX", "kvRes",       "KvTot",       "kvTotAp2",
    "kvTotAp3",        "kvTotApX",        "LpiRes",      "LpiResAp2",   "LpiResAp3",
    "LpiResApX",       "dLaCoRes",        "PVertot",     "PVertotAp2",  "PVertotAp3",
    "PVertotApX",      "lpi0500Res",      "lpi1000Res",  "lpi2000Res",  "lpi4000Res",
    "lpi8000Res",      "Rr0500Res",       "Rr1000Res",   "Rr2000Res",   "Rr4000Res",
    "Rr8000Res",       "LpAa0500Res",     "LpAa1000Res", "LpAa2000Res", "LpAa4000Res",
    "LpAa8000Res"};
constexpr const char* cTotals[] = {"LaTot", "LaTotAp2", "LaTotAp3", "LaTotApX", "dLaRes"};
constexpr const char* cResistorUse[] = {"ApproximateResistor", "p2res", "p2ResAp2", "p2ResAp3",
                                        "p2ResApX"};
constexpr const char* cGasNoise[] = {"tvc", "tvcAp2", "tvcAp3",  "pvc",      "pvcAp2",
                                     "pvcAp3", "Regime", "RegimeAp2", "RegimeAp3"};
constexpr const char* cLiquidNoiseOff[] = {"NoiseNormGas", "Aeta",   "tvc",      "tvcAp2",
                                           "tvcAp3",       "pvc",    "pvcAp2",   "pvcAp3",
                                           "Regime",       "RegimeAp2", "RegimeAp3"};
constexpr const char* cNotOverrulable[] = {"rho2",   "rho2r",  "rho2Ap2", "rho2rAp2",
                                           "rho2Ap3", "rho2rAp3", "cf2",  "cf2Ap2",
                                           "cf2Ap3", "pv2",    "pv2Ap2",  "pv2Ap3"};
constexpr const char* cLineSize[] = {"DN",  "PN",  "DaP", "tP",  "DiP", "EnterDi",
                                     "DN1", "PN1", "DaP1", "tP1", "DiP1", "EnterDi1"};
// The document's items of the clean-up: those whose messages go once they
// have a value, the phase, the properties whose messages go without a text,
// and those that must all have a value.
constexpr const char* cDocumentNames[] = {
    "CM",      "RhoM",    "rho2Star", "rho2StarAp2", "rho2StarAp3", "CalculatedPhase", "Eta1",
    "Eta1Ap2", "Eta1Ap3", "Eta1ApX",  "Ny1",         "Ny1Ap2",      "Ny1Ap3",          "Ny1ApX",
    "kv",      "kvs",     "Qm",       "P1",          "p2"};
// Positions in cDocumentNames: 0 to 4 are those whose messages go once assigned, 5 is the phase, 6
// to 13 the properties and 14 to 18 those that must have a value. An inserted name shifts what
// follows, so these starts and the counts 5 and 8 used in CalculateSteps must be adapted together.
constexpr std::size_t cDocumentAssigned = 0, cDocumentPhase = 5, cDocumentProperties = 6,
                      cDocumentComplete = 14;
// Each slot belongs to one name list. Add new slots before ksCount, which is no slot itself but
// the number that CalculateSteps checks against the size of fKeptNames at compile time.
enum TKeptSlot : std::size_t {
    ksSteam,
    ksResistorResults,
    ksTotals,
    ksResistorUse,
    ksGasNoise,
    ksLiquidNoiseOff,
    ksNotOverrulable,
    ksLineSize,
    ksFirstPointProperties,
    ksCount
};
// The point-1 properties points 2 and 3 take over, each with its items of
// points 2 and 3, and which of them a liquid has not.
constexpr const char* cFirstPointProperties[] = {
    "Z1",         "Z1Ap2",         "Z1Ap3",         "Z2",     "Z2Ap2",     "Z2Ap3",
    "CpL2",       "CpL2Ap2",       "CpL2Ap3",       "Kappa1", "Kappa1Ap2", "Kappa1Ap3",
    "kappa2Star", "kappa2StarAp2", "kappa2StarAp3", "Eta1",   "Eta1Ap2",   "Eta1Ap3",
    "Cf",         "CfAp2",         "CfAp3",         "Ny1",    "Ny1Ap2",    "Ny1Ap3"};
// One flag for each group of three names above, in the same order. The two set ones are groups 3
// and 4 counted from zero, Kappa1 and kappa2Star.
constexpr bool cNotOfLiquids[] = {false, false, false, true, true, false, false, false};
// Ties both tables together: 24 names make 8 groups, and 8 flags stand beside them. A property
// added with its three names but without a flag does not compile.
static_assert(std::size(cFirstPointProperties) == 3 * std::size(cNotOfLiquids));

} // namespace

void TCustomMCM3ControlValves::FindKeptNames(TKeptNames& Kept, std::span<const char* const> Names) {
    // A lookup finds and changes nothing: the items found at once are those
    // the lookups one by one would give while the item list stays.
    Kept.Items.resize(Names.size());
    // Items[i] answers to Names[i], and a name that is not found leaves null in its place. The gap
    // must stay, because users of the slot address it by the position in the name list.
    for (std::size_t i = 0; i < Names.size(); ++i)
        Kept.Items[i] = NamedAt(Names[i]);
    // The stamp records the state of the item list for which the pointers hold. Once the list's
    // stamp differs, the kept pointers must be looked up again before use.
    Kept.Stamp = CalcItemListStamp();
}

void TCustomMCM3ControlValves::RemoveMessagesOfEmptyProperties(
    std::span<TCalcItem* const> Items) {
    TCalcMessageContainer* container = GetCalcMessages();
    if (!container) return;
    // A sizing step's own messages stay (its warning that the viscosity
    // the Reynolds factor needs is unknown): a step calculates after this
    // module when a value reaches both, before it when the document is
    // switched on, and the warning stands either way.
    for (TCalcItem* item : Items) {
        // Runs for missing text only: an item that shows something keeps its messages, and a null
        // entry is passed over.
        if (!item || !item->GetText().isEmpty()) continue;
        const TCalcItem* root = item->GetRootCalcItem();
        // Counts downwards because messages are removed on the way. Taking out number 3 of five
        // moves number 4 down, which has already been seen, while 0 to 2 keep their places. With
        // an empty container the loop does not start.
        for (int32_t i = container->GetMessageCount(); i-- > 0;) {
            TCalcMessage* m = container->GetMessageItem(i);
            const TCalcItem* about = m ? m->GetCalcItem() : nullptr;
            // A message belongs to the item when it names the item itself or one with the same
            // root item, so messages about linked copies of the value go too. A message without an
            // item is left in place.
            if (!about || (about != item && about->GetRootCalcItem() != root)) continue;
            if (CompCalcLink::CastKept<TCMControlValves>(m->GetCalcModule())) continue;
            container->RemoveCalcMessage(m);
        }
    }
    // Outside an update bracket the container is told at once. While the update counter is above
    // zero this call is left out.
    if (GetUpdateCounter() == 0) container->DoAfterCalculate(false);
}

// The call of the inherited Calculate divides this method. What stands before it decides the input
// of the step modules, what follows reads their results and posts messages. A statement moved
// across that call works on values of another run or loses its message.
void TCustomMCM3ControlValves::CalculateSteps() {
    auto N = [this](const char* Name) { return NamedAt(Name); };
    auto utilize = [&](TNames Names, bool Value) {
        for (const char* name : Names)
            if (TCalcItem* item = N(name)) item->SetUtilized(Value);
    };
    auto showIfMinus = [&](TNames Names) {
        // The names are resolved first and handed on together, so the items of one call, for
        // instance the three points of a property, are judged as one group.
        WithFound(Names, N, [&](std::span<TCalcItem* const> items) { ShowIfMinus(items); });
    };
    auto hideIfMinus = [&](TNames Names) {
        WithFound(Names, N, [&](std::span<TCalcItem* const> items) { HideIfMinus(items); });
    };
    static_assert(ksCount <= std::tuple_size_v<decltype(fKeptNames)>);
    // The lists' items kept in their slots; the stamp is checked before each
    // item, as an item's events may change the item list.
    auto utilizeKept = [&](TKeptSlot Slot, std::span<const char* const> Names, bool Value) {
        for (std::size_t i = 0; i < Names.size(); ++i)
            if (TCalcItem* item = KeptNamed(Slot, Names, i)) item->SetUtilized(Value);
    };
    QObject* document = Document();
    // Everything that is not phLiquid is handled as gas, also a phase that has not been chosen
    // yet. The two use flags are read once here, so both halves of the method see the same
    // operating points.
    const bool gas = StatusOf(Phase()) != phLiquid;
    const bool use2 = IsChecked(Use2ndOp());
    const bool use3 = IsChecked(Use3rdOp());

    // Inlet-size references and the valve's pressure rating.
    SetValveSizeReferences();
    TCalcItem* pnItem = ValvePressureRatingItem();
    TCalcItem* dnItem = nullptr;
    TCalcItem* dn1Item = nullptr;
    // Both pointers start as null and may still be null afterwards. They are kept until the end of
    // the run, where CheckParameters and the final pipe checks take them up.
    CheckPipesBeforeCalculation(dnItem, dn1Item);

    // Kv0/Kv100: a database valve with a characteristic but without a
    // stored ratio has none to show.
    if (CharacteristicType()->GetSwitchStatus() == 3) {
        Phi0()->SetUtilized(false);
    } else {
        const tValveDescription* valve = ValveType()->GetValveDescription();
        const bool fromCurve =
            valve && valve->GetValveFound() && valve->GetCurveValid(vmCharacteristic);
        // Phi0 drops out just when all three conditions hold: there is a description, its valve
        // was found and its characteristic curve is valid. Without a description it stays in use.
        Phi0()->SetUtilized(!fromCurve);
    }

    // Steam conversion and external fluid.
    TCalcItem* useExtFluid = UseExtFluid();
    if (SteamConverter()->GetChecked()) {
        utilizeKept(ksSteam, cSteamItems, true);
        // Has to come before the resistor section further down, which reads ResistorType again and
        // then already works with the perforated plug.
        ResistorType()->SetSwitchStatus(rtPerforatedPlug);
        SafetyRelevant()->SetUtilized(false);
        if (useExtFluid) {
            SetChecked(useExtFluid, true);
            useExtFluid->SetDetailLevel(dlInvisible);
            useExtFluid->SetReadOnly(true);
        }
    } else {
        // With NonGUI checked neither SafetyRelevant nor dpowi is touched here. Otherwise dpowi is
        // taken out unless the steam cooler is in use.
        if (!NonGUI()->GetChecked()) {
            if (SteamCooler()->GetChecked()) {
                SafetyRelevant()->SetUtilized(false);
            } else {
                SafetyRelevant()->SetUtilized(true);
                dpowi()->SetUtilized(false);
            }
        }
        // Switches the whole steam list off except dpowi, which was decided just above. Without
        // the exception a checked SteamCooler would lose it again on every run.
        for (std::size_t i = 0; i < std::size(cSteamItems); ++i)
            if (i != cSteamDpowi)
                if (TCalcItem* item = KeptNamed(ksSteam, cSteamItems, i))
                    item->SetUtilized(false);
        if (useExtFluid) {
            // Gives back what the converter branch took. The item stays read-only while dissolved
            // gas is selected, and its detail level is restored just if it is still the invisible
            // one, so a level set elsewhere is not overwritten.
            if (!IsChecked(DissolvedGas())) useExtFluid->SetReadOnly(false);
            if (useExtFluid->GetDetailLevel() == dlInvisible) {
                const int32_t type = StatusOf(SubstanceType());
                const bool extMixture =
                    type >= 0 && BasicProc::IsExtMixture(static_cast<teSubstanceType>(type));
                useExtFluid->SetDetailLevel(IsChecked(useExtFluid) && !extMixture ? dlHigh : dlLow);
            }
        }
    }

    // Outlet resistors. The links are the owner's own: the hidden documents
    // of a two-phase document carry them under numbered names.
    IControlValveOwner* const owner = Owner(document);
    // Points 2, 3 and 4 are switched together. Without an owner there are no such links and the
    // call has no effect.
    const auto enableP2Res = [owner](bool Value) {
        if (owner)
            for (int point = 2; point <= 4; ++point)
                EnableConnector(owner->GetCalcConnectorP2Res(point), Value);
    };
    const int32_t resistorType = ResistorType()->GetSwitchStatus();
    const bool resistors = UseResistors()->GetChecked();
    // Raised after the step modules ran: their calculation starts with a
    // clean message list.
    bool resistorFlashing = false;
    if (resistors) {
        Checkp2ordp();
        const int32_t kind = ResistorCalcKind()->GetSwitchStatus();
        // With rkDesignAuto the owner is not asked and the flag stays false. In the other kinds
        // the answer is taken before the step modules run and used after them.
        resistorFlashing =
            kind != rkDesignAuto && owner && owner->GetResistorIsFlashing(1);
        // The links are open in one combination: automatic design while the resistor type is still
        // unknown. With a chosen type or another kind of calculation they are closed, and the
        // branch without resistors closes them too.
        enableP2Res(kind == rkDesignAuto && resistorType == rtUnknown);
        utilizeKept(ksResistorUse, cResistorUse, true);
        if (resistorType == rtUnknown) {
            utilizeKept(ksResistorResults, cResistorResults, false);
            utilizeKept(ksTotals, cTotals, false);
            // These four also stand in cResistorResults, which was switched off two lines earlier.
            // They are brought back here, so the order of the calls must stay.
            utilize({"PVertot", "PVertotAp2", "PVertotAp3", "PVertotApX"}, true);
        } else {
            utilizeKept(ksResistorResults, cResistorResults, true);
            // The totals drop out in one case, an indirect silencer whose noise is not added. With
            // AddNoise checked, or with another known resistor type, they take part.
            utilizeKept(ksTotals, cTotals,
                        resistorType != rtSilencerIndirect || AddNoise()->GetChecked());
            Regime()->SetUtilized(gas);
        }
        const bool fixed = FixedResistor()->GetChecked();
        // The kind of calculation decides what is stored: rkDesignAuto stores both the kv values
        // and the P1 values, rkDesignP1 just the kv values, rkRecalc just the P1 values. A fixed
        // resistor stores neither, so its earlier values remain.
        if ((kind == rkDesignAuto || kind == rkDesignP1) && !fixed) StoreResistorKvValues();
        if ((kind == rkDesignAuto || kind == rkRecalc) && !fixed) StoreResistorP1Values();
        if (LARes()->GetConstructionChanged()) ApplyResistorConstruction();
    } else {
        enableP2Res(false);
        utilizeKept(ksResistorUse, cResistorUse, false);
        utilizeKept(ksResistorResults, cResistorResults, false);
        utilizeKept(ksTotals, cTotals, false);
    }

    // Noise standard items.
    if (gas) {
        // The status is read before the noise items are switched, because it decides them: 2, 3
        // and 4 bring in the vena-contracta and regime items, and 4 alone brings in Stp and Aeta.
        const int32_t norm = NoiseNormGas()->GetSwitchStatus();
        NoiseNormGas()->SetUtilized(true);
        utilizeKept(ksGasNoise, cGasNoise, norm == 2 || norm == 3 || norm == 4);
        utilize({"NoiseNormLiquid", "AEtaL"}, false);
        Stp()->SetOverruled(false);
        // The origin of Stp changes with the phase. Coming from a liquid it stands on isCalculated
        // and is set to isDataBase here; the liquid branch does the reverse. A value the user
        // entered is in neither state and stays as it is.
        if (Stp()->GetInputState() == isCalculated) Stp()->SetInputState(isDataBase);
        utilize({"Stp", "Aeta"}, norm == 4);
        StraightUpstream()->SetDetailLevel(dlInvisible);
    } else {
        const int32_t norm = NoiseNormLiquid()->GetSwitchStatus();
        NoiseNormLiquid()->SetUtilized(true);
        utilizeKept(ksLiquidNoiseOff, cLiquidNoiseOff, false);
        Stp()->SetModified(false);
        if (Stp()->GetInputState() == isDataBase) Stp()->SetInputState(isCalculated);
        Stp()->SetUtilized(norm == 2 || norm == 3);
        AEtaL()->SetUtilized(norm == 3);
        StraightUpstream()->SetDetailLevel(dlHigh);
    }

    CheckOptimization();
    CheckQmOrQvReadonly();

    // Outlet substance modules: needed for flashing and for properties the
    // program looks up. A part of a two-phase flow always needs them: the
    // correction step combines the outlet states of both parts, which a
    // module switched off would leave at the values of an earlier change.
    if (document) {
        // True for a value that exists without having been typed in. An entered Rho1 or Pv1
        // therefore does not switch the outlet modules on by itself, while one the program
        // supplied does.
        auto lookedUp = [&](const char* Name) {
            TCalcItem* item = N(Name);
            return item && item->GetInputState() != isUser && IsAvail(CalcOf(item));
        };
        if (owner)
            owner->SetCalcSubstances2(fIsPhaseMCM || Flashing()->GetChecked() ||
                                      lookedUp("Rho1") || lookedUp("Pv1"));
    }

    CalculateOutletDensities(gas);

    // Outlet liquid heat capacity and humidity.
    if (TCalcParameter* cpl2 = CpL2()) {
        // Points 2 and 3 take the outlet heat capacity of point 1 through the same helper that the
        // densities use. Despite its name it is not limited to rho2.
        CheckRho2Overruled(cpl2, CpL2Ap2(), cpl2->GetCalcValue());
        CheckRho2Overruled(cpl2, CpL2Ap3(), cpl2->GetCalcValue());
    }
    if (TCalcParameter* phiRel = PhiRel()) {
        TCalcParameter* phiRel2 = PhiRelAp2();
        TCalcParameter* phiRel3 = PhiRelAp3();
        // The humidity of points 2 and 3 may be overruled just while the one of point 1 was
        // entered. With a calculated PhiRel the flag is withdrawn from both and nothing is carried
        // over to them.
        const bool user = IsUser(phiRel);
        for (TCalcParameter* target : {phiRel2, phiRel3})
            if (target) target->SetCanBeOverruled(user);
        if (user) {
            auto follow = [&](TCalcParameter* Target, const char* Pressure) {
                // An entry that overrules the program has priority. Otherwise the value of point 1
                // is converted from its own inlet pressure to the one of the target and stored as
                // calculated, in the unit the target already shows.
                if (!Target || Target->GetOverruled()) return;
                const Extended value =
                    ScaledValue(phiRel->GetCalcValue(), CalcOf(N(Pressure)), CalcOf(P1()));
                Target->SetValuesParallel(value, isCalculated, Target->GetCalcUnitNo(), false);
            };
            follow(phiRel2, "P1Ap2");
            follow(phiRel3, "P1Ap3");
        }
        // The outlet humidity is derived within each point, from its inlet humidity, its outlet
        // pressure and its inlet pressure. The follow calls above must have run before, since
        // PhiRel2Ap2 and PhiRel2Ap3 start from the values these leave behind.
        PhiRel2()->OverruleValue(ScaledValue(phiRel->GetCalcValue(), CalcOf(p2()), CalcOf(P1())),
                                 true);
        PhiRel2Ap2()->OverruleValue(ScaledValue(CalcOf(phiRel2), CalcOf(p2Ap2()), CalcOf(P1Ap2())),
                                    true);
        PhiRel2Ap3()->OverruleValue(ScaledValue(CalcOf(phiRel3), CalcOf(p2Ap3()), CalcOf(P1Ap3())),
                                    true);
    }

    // Outlet state of points 2 and 3.
    if (gas) {
        hideIfMinus({"Z2", "Z2Ap2", "Z2Ap3"});
    } else {
        auto outlet = [&](int Point) {
            auto Q = [&](const char* Name) { return AsParameter(NamedAt(Name, Point)); };
            TCalcParameter* rho2 = Q("rho2");
            TCalcParameter* rho2r = Q("rho2r");
            TCalcParameter* rho1 = Q("Rho1");
            // Chooses the source of the outlet state. A flashing point releases both densities and
            // estimates rho2Star as a gas. A phase part with a share xFG above zero and the plain
            // liquid both take the inlet density of the same point, by different helpers.
            if (StatusOf(NamedAt("FlowState", Point)) == fsFlashing) {
                ClearOverruled(rho2);
                ClearOverruled(rho2r);
                // The known state is the outlet of point 1, rho2Star with its pressure,
                // temperature and Z2. It is converted to p2, t2 and Z2 of the point at hand, so
                // point 1 must have its outlet values first.
                const Extended estimate = UBasicCalculation::ApproxDensityOfGas(
                    CalcOf(Q("p2")), CalcOf(Q("t2")), CalcOf(rho2Star()), CalcOf(p2()),
                    CalcOf(t2()), CalcOf(Q("Z2")), CalcOf(Z2()));
                // The helper expects a target, an estimate, a temperature and a pressure for point
                // 2 and again for point 3. One point is handled at a time here, so the same
                // arguments fill both places.
                CheckApXOverruled(rho2Star(), Q("rho2Star"), Q("rho2Star"), estimate, estimate,
                                  Q("T1"), Q("T1"), Q("P1"), Q("P1"), false, false);
            } else if (fIsPhaseMCM && IsAvail(RawOf(Q("xFG"))) && RawOf(Q("xFG")) > 0) {
                if (rho1) {
                    const Extended value = rho1->GetCalcValue();
                    CheckApXOverruled(rho1, rho2, rho2, value, value, Q("T1"), Q("T1"), Q("P1"),
                                      Q("P1"), false, rho1->GetOverruled());
                    CheckApXOverruled(rho1, rho2r, rho2r, value, value, Q("T1"), Q("T1"), Q("P1"),
                                      Q("P1"), false, rho1->GetOverruled());
                }
                if (!rho2Star()->GetOverruled()) ClearOverruled(Q("rho2Star"));
            } else if (rho1) {
                CheckRho2Overruled(rho1, rho2, rho1->GetCalcValue());
                CheckRho2Overruled(rho1, rho2r, rho1->GetCalcValue());
            }
        };
        // Points that are switched off are not prepared, so their outlet densities keep the state
        // they had.
        if (use2) outlet(2);
        if (use3) outlet(3);
    }

    // Point-1 properties for points 2 and 3.
    const bool liquidPhase = StatusOf(CalculatedPhase()) == cpLiquid;
    for (std::size_t i = 0; i < std::size(cNotOfLiquids); ++i) {
        // For a calculated liquid phase the groups of Kappa1 and kappa2Star are left out; the
        // other six are carried over in either phase.
        if (liquidPhase && cNotOfLiquids[i]) continue;
        auto at = [&](std::size_t Point) {
            // Three names in a row make a group, so the position is 3 * i + Point - 1. For i = 5
            // and point 2 this gives 16, which is Eta1Ap2.
            return AsParameter(
                KeptNamed(ksFirstPointProperties, cFirstPointProperties, 3 * i + Point - 1));
        };
        TCalcParameter* source = at(1);
        // A property the module does not hold at point 1 has nothing to pass on, so its whole
        // group is skipped.
        if (!source) continue;
        const Extended value = source->GetCalcValue();
        CheckApXOverruled(source, at(2), at(3), value, value, T1Ap2(), T1Ap3(), P1Ap2(), P1Ap3(),
                          false, false);
    }
    for (std::size_t i = 0; i < std::size(cNotOverrulable); ++i)
        if (TCalcItem* item = KeptNamed(ksNotOverrulable, cNotOverrulable, i))
            item->SetCanBeOverruled(false);
    if (!LineSize()->GetChecked()) utilizeKept(ksLineSize, cLineSize, true);

    // The step modules.
    TCustomMCM3SubstancesMaterialPipe3Flow::Calculate();

    if (resistorFlashing) {
        TCalcItem* const first[] = {ResistorCalcKind(), p2(), Pv1()};
        CreateMessage(922, first, 0);
        TCalcItem* const second[] = {p2(), p2(), Pv1()};
        CreateMessage(922, second, 0);
    }
    CheckPhaseAndFlashing();
    // The first owner answer that is true decides. If both GetControlFlow and GetShowDP1DH are
    // true, the result is cqQmPropDp2. Without an owner, or with none of the five true, the
    // quantity is cqNA.
    if (owner && owner->GetControlFlow())
        fControlQuantity = cqQmPropDp2;
    else if (owner && owner->GetControlDP())
        fControlQuantity = cqQmPropDp;
    else if (owner && owner->GetShowDP1DH())
        fControlQuantity = cqP1;
    else if (owner && owner->GetShowDP2DH())
        fControlQuantity = cqP2;
    else if (owner && owner->GetShowDdPDH())
        fControlQuantity = cqDP;
    else
        fControlQuantity = cqNA;

    const int32_t target = WhatToCalculate()->GetSwitchStatus();
    // When the inlet pressure is the quantity sought, each point in use gets its own message.
    // Point 1 is always among them, as it has no switch.
    if (target == ccP1) {
        auto post = [&](const char* Name) {
            if (TCalcItem* item = N(Name)) {
                TCalcItem* const items[] = {item};
                CreateMessage(977, items, 0);
            }
        };
        post("P1");
        if (use2) post("P1Ap2");
        if (use3) post("P1Ap3");
    }
    // Left out for a part of a two-phase flow, and where no pipe item came back from the check
    // before the calculation.
    if (!fIsPhaseMCM && dnItem) {
        TCalcItem* const items[] = {dnItem};
        CheckParameters(items, false);
    }
    CheckNoise();

    if (owner) {
        // Exactly one of the two density links is enabled. The link for rho2r is used when
        // resistors are on and of the perforated-plug type, in all other cases the one for rho2v.
        // Both are set on every run so that the earlier choice does not linger.
        const bool rhoR = resistors && resistorType == rtPerforatedPlug;
        EnableConnector(owner->GetCalcConnectorRho2v(), !rhoR);
        EnableConnector(owner->GetCalcConnectorRho2r(), rhoR);
    }

    // The outlet pressure the checks compare against.
    const bool behindResistors = resistors && resistorType != rtSilencerIndirect;
    // Entries 0 to 3 of fp2Test belong to points 1 to 4. Behind resistors the comparison uses
    // p2res, otherwise p2; an indirect silencer counts as no resistor for this purpose.
    for (int i = 0; i < 4; ++i) {
        TCalcParameter* test = AsParameter(NamedAt(behindResistors ? "p2res" : "p2", i + 1));
        // Where the item is missing, the entry in fp2Test and p2Star of that point stay as they
        // were.
        if (!test) continue;
        fp2Test[static_cast<std::size_t>(i)] = test;
        // p2Star mirrors the pressure chosen here, in its own display unit and marked as
        // calculated, so that it follows a switch between p2 and p2res.
        if (TCalcParameter* star = AsParameter(NamedAt("p2Star", i + 1)))
            star->SetValuesParallel(test->GetValue(), isCalculated, star->GetCalcUnitNo(), false);
    }

    // Wall thickness of the outlet pipe for the noise standards that use it.
    if (!LineSize()->GetChecked() && StatusOf(EnterDi()) == 2) {
        // Both standards are read, but just the one of the current phase counts: 1 to 4 for gas, 1
        // or 2 for liquid. In these cases the wall thickness is enabled as well as utilized, and
        // it is shown.
        const int32_t normGas = NoiseNormGas()->GetSwitchStatus();
        const int32_t normLiquid = NoiseNormLiquid()->GetSwitchStatus();
        if ((gas && normGas >= 1 && normGas <= 4) || (!gas && (normLiquid == 1 || normLiquid == 2)))
            // By name: the wall thickness is an item of the outlet pipe's
            // dimension module, which the main module lists without a getter.
            if (TCalcItem* tp = N("tP")) {
                tp->SetEnabled(true);
                tp->SetUtilized(true);
                showIfMinus({"tP"});
            }
    }

    // Messages of the document that no longer apply.
    if (auto* doc = CompCalcLink::CastKept<TAncestorCalcModule>(document)) {
        IControlValveOwner* cleaner = owner;
        if (cleaner) {
            cleaner->RemoveMessagesDownStream();
            cleaner->RemoveMessagesPipes();
        }
        // Found by name once for the document's item list (a lookup finds
        // and changes nothing), checked before each use.
        static_assert(std::size(cDocumentNames) ==
                      std::tuple_size_v<decltype(fKeptDocumentItems.Items)>);
        const auto inDocument = [this, doc](std::size_t Index) {
            TKeptDocumentItems& kept = fKeptDocumentItems;
            // The pointers hold for one document and one state of its item list. Either difference
            // renews all of them, so a document that was exchanged is noticed even if its stamp
            // happens to be equal.
            if (kept.Document != doc || kept.Stamp != doc->CalcItemListStamp()) {
                for (std::size_t i = 0; i < std::size(cDocumentNames); ++i)
                    kept.Items[i] = ModuleItem(doc, cDocumentNames[i]);
                kept.Document = doc;
                kept.Stamp = doc->CalcItemListStamp();
            }
            return kept.Items[Index];
        };
        // The found ones of Count items from First, handed on as one span.
        const auto found = [&](std::size_t First, std::size_t Count, auto&& Use) {
            // The array takes eight entries, which is the largest count used below. A longer group
            // in cDocumentNames needs a larger array. Missing items are left out without a gap: of
            // five names with one not found, the span holds four.
            std::array<TCalcItem*, 8> items;
            std::size_t n = 0;
            for (std::size_t i = First; i < First + Count; ++i)
                if (TCalcItem* item = inDocument(i)) items[n++] = item;
            Use(std::span<TCalcItem* const>(items.data(), n));
        };
        found(cDocumentAssigned, 5, [&](std::span<TCalcItem* const> assigned) {
            RemoveMessagesOfAssignedParameters(assigned);
        });
        TCalcItem* phase = inDocument(cDocumentPhase);
        // A document that has no item of this name is judged by the phase of this module. The
        // clean-up of the viscosity messages then runs in every case but the calculated liquid.
        if (!phase) phase = CalculatedPhase();
        if (StatusOf(phase) != cpLiquid) {
            found(cDocumentProperties, 8, [&](std::span<TCalcItem* const> properties) {
                RemoveMessagesOfEmptyProperties(properties);
            });
        }
        bool complete = true;
        // Goes over kv, kvs, Qm, P1 and p2. One the document does not hold is looked up in this
        // module instead. A single missing value makes the result incomplete, even if the other
        // four are there.
        for (std::size_t i = cDocumentComplete; i < std::size(cDocumentNames); ++i) {
            TCalcItem* item = inDocument(i);
            if (!item) item = N(cDocumentNames[i]);
            complete = complete && IsAvail(CalcOf(item));
        }
        // Removed here and again when the cycle ends: a step that calculates
        // after this module in the cycle would otherwise post its message
        // anew or not, as the document's history has it.
        fAdditionalIncomplete = !complete;
        if (!complete && cleaner) cleaner->RemoveMessagesOfAdditionalCalculations();
    }

    // The outlet pressure at or beyond the choked limit.
    if (target == ccP2) {
        const Extended p1v = CalcOf(P1());
        const Extended p2v = p2()->GetCalcValue();
        const Extended dpcv = dpc()->GetCalcValue();
        // All four values must be there. Otherwise the limit cannot be formed and no message is
        // given.
        if (MathUtil::AreAvail({kv()->GetCalcValue(), p1v, p2v, dpcv})) {
            const Extended limit = p1v - dpcv;
            // Example: P1 = 10 and dpc = 4 give a limit of 6, so p2 = 5 or 6 brings the message
            // and p2 = 7 does not. With dpc = 120 and P1 = 100 the limit is -20, which no positive
            // p2 reaches; there the ratio P1 / p2 = 100 decides, as for p2 = 1. The test for zero
            // protects the division.
            if (MathUtil::Equal(p2v, limit, 8) || p2v < limit ||
                (limit < 0 && p2v != 0 && p1v / p2v == 100)) {
                TCalcItem* const items[] = {kv()};
                CreateMessage(931, items, 0);
            }
        }
    }
    // Both a direction not yet chosen and the choice ifAny lead to the message; a definite
    // direction does not.
    if (InwardFlow()->GetSwitchStatus() < 0 || InwardFlow()->GetSwitchStatus() == ifAny) {
        TCalcItem* const items[] = {InwardFlow()};
        CreateMessage(101, items, 0);
    }

    // Vena-contracta and coefficient items.
    if (gas || NoiseNormLiquid()->GetSwitchStatus() == 0)
        hideIfMinus({"Cf", "CfAp2", "CfAp3"});
    else
        showIfMinus({"Cf", "CfAp2", "CfAp3"});
    ShowVenaContractaStateByMessages();

    CalculateCounts();

    PerformOpParameters();
    {
        // The three points are shown or hidden together. Values of 1, 0.995 and 0.98 show all of
        // them, since the last is below 0.99; with 1, 0.995 and 0.99 they are hidden.
        bool smooth = true;
        for (TCalcParameter* fpItem : {fp(), fpAp2(), fpAp3()})
            smooth = smooth && fpItem->GetValue() >= 0.99L;
        if (smooth)
            hideIfMinus({"fp", "fpAp2", "fpAp3"});
        else
            showIfMinus({"fp", "fpAp2", "fpAp3"});
        // An undefined flow type counts like a turbulent one, so a point without a result does not
        // bring the row into view. One point of another type shows all three.
        bool turbulent = true;
        for (TCalcListSwitch* type : {FlowType(), FlowTypeAp2(), FlowTypeAp3()})
            turbulent = turbulent && (type->GetSwitchStatus() == ftUndefined ||
                                      type->GetSwitchStatus() == ftTurbulent);
        if (turbulent)
            hideIfMinus({"FlowType", "FlowTypeAp2", "FlowTypeAp3"});
        else
            showIfMinus({"FlowType", "FlowTypeAp2", "FlowTypeAp3"});
    }

    // A part of a two-phase flow ends here; the switches, pipe checks and database messages of the
    // final checks are left out for it.
    if (!fIsPhaseMCM) CalculateFinalChecks(dnItem, dn1Item, pnItem);
}

// Takes one of three ways. Dry or moist gas of the gas phase just releases the outlet densities,
// other gases get estimates for points 2 and 3 and for rho2Star, and a liquid carries its inlet
// density to the outlet. Gas is handed in by the caller and is true for every phase other than
// phLiquid.
void TCustomMCM3ControlValves::CalculateOutletDensities(bool Gas) {
    auto N = [this](const char* Name) { return NamedAt(Name); };
    auto P = [this](const char* Name) { return AsParameter(NamedAt(Name)); };
    const int32_t gasMedium = StatusOf(GasMedium());
    const bool idealGas =
        StatusOf(Phase()) == phGas && (gasMedium == gmGas || gasMedium == gmGasMoist);
    const bool optimization = Optimization()->GetChecked();
    auto clearByInlet = [&](const char* Inlet, TNames Targets) {
        // An entered inlet density protects the outlet values of its point. If it was not entered,
        // the overruling of these is withdrawn so that they can be calculated again.
        if (IsUser(N(Inlet))) return;
        for (const char* name : Targets)
            ClearOverruled(N(name));
    };
    if (idealGas) {
        // For this substance type the outlet densities are fixed as calculated and closed to
        // overruling. During an optimization this is done for point 1 alone, while points 2 and 3
        // are left out.
        if (StatusOf(SubstanceType()) == stOthers) {
            auto calculated = [&](TNames Names) {
                for (const char* name : Names)
                    if (TCalcItem* item = N(name)) {
                        item->SetOverruled(false);
                        item->SetInputState(isCalculated);
                        item->SetCanBeOverruled(false);
                    }
            };
            calculated({"rho2", "rho2r"});
            if (!optimization) calculated({"rho2Ap2", "rho2Ap3", "rho2rAp2", "rho2rAp3"});
        }
        clearByInlet("Rho1", {"rho2", "rho2r"});
        clearByInlet("Rho1Ap2", {"rho2Ap2", "rho2rAp2"});
        clearByInlet("Rho1Ap3", {"rho2Ap3", "rho2rAp3"});
        return;
    }

    // Inlet densities of points 2 and 3.
    TCalcParameter* rho1 = Rho1();
    if (rho1) {
        // A liquid passes the density of point 1 on unchanged, so both estimates start equal to
        // it. For a gas they are replaced by values converted to the pressure and temperature of
        // the respective point.
        Extended estimate2 = rho1->GetCalcValue();
        Extended estimate3 = estimate2;
        if (Gas) {
            auto estimate = [&](int Point) {
                // The argument order matters: first pressure and temperature of the state wanted,
                // then the known density with its pressure and temperature, then Z of the state
                // wanted and Z of the known one. Point 1 is the known state here.
                return UBasicCalculation::ApproxDensityOfGas(
                    CalcOf(NamedAt("P1", Point)), CalcOf(NamedAt("T1", Point)),
                    rho1->GetCalcValue(), CalcOf(P1()), CalcOf(T1()),
                    CalcOf(NamedAt("Z1", Point)), CalcOf(Z1()));
            };
            estimate2 = estimate(2);
            estimate3 = estimate(3);
        }
        CheckApXOverruled(rho1, Rho1Ap2(), Rho1Ap3(), estimate2, estimate3, T1Ap2(), T1Ap3(),
                          P1Ap2(), P1Ap3(), false, false);
    }

    if (Gas) {
        clearByInlet("Rho1", {"rho2", "rho2r"});
        clearByInlet("Rho1Ap2", {"rho2Ap2", "rho2rAp2"});
        clearByInlet("Rho1Ap3", {"rho2Ap3", "rho2rAp3"});
        // Unlike the inlet densities above, rho2Star is derived within each point, from that
        // point's own inlet. Rho1Ap2 and Rho1Ap3 must therefore have been brought up to date
        // before this loop.
        for (int point : {1, 2, 3}) {
            auto Q = [&](const char* Name) { return AsParameter(NamedAt(Name, point)); };
            TCalcParameter* inlet = Q("Rho1");
            if (!inlet) continue;
            const Extended estimate = UBasicCalculation::ApproxDensityOfGas(
                CalcOf(Q("p2")), CalcOf(Q("t2")), inlet->GetCalcValue(), CalcOf(Q("P1")),
                CalcOf(Q("T1")), CalcOf(Q("Z2")), CalcOf(Q("Z1")));
            CheckRho2Overruled(inlet, Q("rho2Star"), estimate);
        }
        if (TCalcParameter* kappa1 = Kappa1()) {
            // A calculated kappa1 releases kappa2Star before the value is carried over. Points 2
            // and 3 follow their own Kappa1 and just outside an optimization.
            if (!IsUser(kappa1)) ClearOverruled(kappa2Star());
            CheckRho2Overruled(kappa1, kappa2Star(), kappa1->GetValue());
            if (!optimization) {
                if (TCalcParameter* k2 = Kappa1Ap2())
                    CheckRho2Overruled(k2, kappa2StarAp2(), k2->GetValue());
                if (TCalcParameter* k3 = Kappa1Ap3())
                    CheckRho2Overruled(k3, kappa2StarAp3(), k3->GetValue());
            }
        }
        return;
    }

    // A fluid entered as liquid whose calculated phase is something else leaves the outlet
    // densities and concentrations untouched.
    if (StatusOf(CalculatedPhase()) != cpLiquid) return;
    const Extended xfg = xFG()->GetValue();
    // The outlet density equals the inlet density as long as the flow does not flash and no share
    // xFG above zero is known. A missing xFG counts as no share. In the other cases, or without
    // Rho1, the overruling is withdrawn.
    if (StatusOf(FlowState()) != fsFlashing && !(IsAvail(xfg) && xfg > 0) && rho1) {
        CheckRho2Overruled(rho1, rho2(), rho1->GetCalcValue());
        CheckRho2Overruled(rho1, rho2r(), rho1->GetCalcValue());
    } else {
        rho2()->SetOverruled(false);
        rho2r()->SetOverruled(false);
    }
    TCalcParameter* xConc = this->xConc();
    if (optimization) {
        // During an optimization points 2 and 3 take the concentration of point 1 as a calculated
        // value. Outside it the state isCalculated is withdrawn, so that both are open for entries
        // again.
        if (xConc && xConc->GetEnabled())
            for (const char* name : {"xConcAp2", "xConcAp3"})
                if (TCalcParameter* target = P(name))
                    target->SetValuesParallel(xConc->GetValue(), isCalculated,
                                              target->GetCalcUnitNo(), false);
    } else {
        NotCalculated(xConcAp2());
        NotCalculated(xConcAp3());
    }
}

void TCustomMCM3ControlValves::CalculateCounts() {
    auto N = [this](const char* Name) { return NamedAt(Name); };
    auto usable = [&](const char* Name) { return IsUsableValue(AsParameter(N(Name))); };
    const bool use2 = IsChecked(Use2ndOp());
    const bool use3 = IsChecked(Use3rdOp());

    // Point 1 is valid when its four values are usable, the pressure falls from P1 to p2 and the
    // flow state is known. Without it the count of valid points stays 0, whatever the others hold.
    bool point1 = usable("P1") && usable("kv") && usable("Qm") && usable("p2") &&
                  CalcOf(p2()) < CalcOf(P1()) && FlowState()->GetSwitchStatus() != fsUndefined;
    // With resistors the pressure has to fall once more, so the order P1 > p2 > p2res is required.
    // P1 = 10, p2 = 6 and p2res = 4 pass, while p2res = 6 does not.
    if (point1 && UseResistors()->GetChecked()) {
        const Extended p2res = CalcOf(this->p2res());
        point1 = IsAvail(p2res) && p2res < CalcOf(p2());
    }
    auto further = [&](bool Used, int Point) {
        if (!Used) return false;
        auto is = [&](const char* Name) {
            return IsUsableValue(AsParameter(NamedAt(Name, Point)));
        };
        auto calc = [&](const char* Name) { return CalcOf(NamedAt(Name, Point)); };
        if (!is("P1") || !is("Qm")) return false;
        // A part of a two-phase flow is counted without a kv of its own at points 2 and 3;
        // elsewhere a missing kv ends the check.
        if (!fIsPhaseMCM && !is("kv")) return false;
        if (!is("p2") || !(calc("p2") < calc("P1"))) return false;
        const int32_t phase1 = StatusOf(CalculatedPhase());
        const int32_t phase = StatusOf(NamedAt("CalculatedPhase", Point));
        // A point whose phase differs from the one of point 1 by a phase change is not valid. The
        // statuses are tested for being chosen before the cast, since a negative one is no value
        // of the enumeration; an unknown phase does not exclude the point.
        if (phase1 >= 0 && phase >= 0 &&
            UBasicCalculation::PhaseChange(static_cast<teCalculatedPhase>(phase1),
                                           static_cast<teCalculatedPhase>(phase)))
            return false;
        return StatusOf(NamedAt("FlowState", Point)) != fsUndefined;
    };
    // The count runs without gaps. If points 1 and 3 are complete but point 2 is not, the result
    // is 1, so a reader of the count may take it that the points up to that number are valid.
    int valid = 0;
    if (point1) {
        valid = 1;
        if (further(use2, 2)) {
            valid = 2;
            if (further(use3, 3)) valid = 3;
        }
    }

    // One value among the six is enough for a point to count as entered, whether or not it can be
    // calculated. This count has no gaps either: a value at point 3 is ignored while point 2 is
    // empty.
    auto anyAvail = [&](int Point) {
        for (const char* name : {"P1", "T1", "t2", "Qm", "kv", "p2"})
            if (IsAvail(CalcOf(NamedAt(name, Point)))) return true;
        return false;
    };
    int entered = 0;
    if (anyAvail(1)) {
        entered = 1;
        if (use2 && anyAvail(2)) {
            entered = 2;
            if (use3 && anyAvail(3)) entered = 3;
        }
    }
    if (valid == 3 && !use3) valid = 2;
    if (valid == 2 && !use2) valid = 1;

    // Written just when the number differs. ValueChanged reacts to both names, with
    // CalculateKvsOpt and ApplyResistorConstruction, and an unchanged count should not set these
    // off on every run.
    for (auto [name, count] :
         {std::pair{"NoOfValidOps", valid}, std::pair{"NoOfEnteredOps", entered}})
        if (TCalcParameter* item = AsParameter(N(name)))
            if (item->GetValue() != count)
                item->SetValuesParallel(count, isCalculated, item->GetCalcUnitNo(), false);
}

void TCustomMCM3ControlValves::CalculateFinalChecks(TCalcItem* DNItem, TCalcItem* DN1Item,
                                                    TCalcItem* PNItem) {
    SetPNSwitches();
    if (TCalcItem* pipeClass = PipeClass()) pipeClass->SetDetailLevel(dlLow);
    if (Optimization()->GetChecked()) CheckIfCharIsPossible();
    CheckPipesAfterCalculation(DNItem, DN1Item, PNItem);
    // The messages below concern selections that restrict the valve database, so they are left out
    // when the valve does not come from it.
    if (!ValveFromDatabase()->GetChecked()) return;
    auto typed = [](const TCalcItem* Item) {
        return !Item->GetText().isEmpty() && Item->GetInputState() == isUser;
    };
    TCalcItem* item = nullptr;
    int32_t no = 0;
    // One message at most is posted, in the order manufacturer, series, fitting valves. If the
    // user has typed both a manufacturer and a series, just number 143 for the manufacturer
    // appears.
    if (typed(VManufacturer())) {
        item = VManufacturer();
        no = 143;
    } else if (typed(VSeries())) {
        item = VSeries();
        no = 142;
    } else if (typed(OnlyFittingValves())) {
        item = OnlyFittingValves();
        no = 141;
    }
    if (item) {
        TCalcItem* const items[] = {item};
        CreateMessage(no, items, 0);
    }
}

// ---- Reaction to item changes ------------------------------------------------------------

void TCustomMCM3ControlValves::CalcEvent(tCalcEvent Event, TCalcItem* Info) {
    if (Info && Document() && !IsDestroying()) {
        // Only the field events ask for the name (a calculating document
        // sends thousands of others). Case folding keeps a name's length, so
        // a name of another length is settled without a comparison.
        const bool byName = Event == ceBeforeFieldChange || Event == ceFieldChange;
        // For the other events the name stays empty, and the name tests then match nothing.
        // ceValueFieldChange is passed on to ValueChanged, which asks for the name itself.
        const QString name = byName ? Info->Name() : QString();
        auto is = [&](const char* Name) {
            const QLatin1String wanted(Name);
            return name.size() == wanted.size() && name.compare(wanted, Qt::CaseInsensitive) == 0;
        };
        if (Event == ceBeforeFieldChange) {
            if (is("FluidName")) ResetFluidName();
            // The event comes ahead of the change, so the switch still shows its old state here:
            // the vapour pressures of the four points are emptied when dissolved gas is being
            // left. Loading and translating must not do this, as they would wipe stored values.
            if (is("DissolvedGas") && IsChecked(Info) && !GetIsLoading() && !GetTranslating())
                for (const char* pv : {"Pv1", "Pv1Ap2", "Pv1Ap3", "Pv1ApX"})
                    if (TCalcParameter* p = AsParameter(Named(QLatin1String(pv))))
                        p->OverruleValue(NA(), false);
            // Leaving the undefined state stores nothing, and then nothing may be
            // written back after the change either.
            if (is("UseResistors")) {
                // Fills the store that ValueChanged reads back after the change through
                // GetPressureStore. Storing has to happen at this event, because afterwards the
                // pressures belong to the new setting.
                if (StatusOf(Info) != 2)
                    SetPressureStore();
                else
                    ClearPressureStore();
            }
        } else if (Event == ceFieldChange) {
            if (is("kvs")) ChangePhi0ShortCaption();
        } else if (Event == ceValueFieldChange) {
            ValueChanged(Info);
        }
    }
    // The module's own reactions run first, so the inherited handling already meets the changed
    // switches and values. The captions below follow after it.
    TCustomMCM3SubstancesMaterialPipe3Flow::CalcEvent(Event, Info);
    // Info can be null for events that concern no single item, and the state of destruction is
    // asked again after the reactions and the inherited call.
    if (!Info || IsDestroying()) return;
    if (Event == ceValueFieldChange && Info == PipeClass() && !GetTranslating() &&
        !GetIsLoading()) {
        const auto* pipeClass = qobject_cast<const TPipeClassSwitch*>(Info);
        CompCalcLink::SetPipeCaptions(DN(), PN(), pipeClass, QStringLiteral("2"),
                                      QStringLiteral("nach dem Ventil"));
        CompCalcLink::SetPipeCaptions(DN1(), PN1(), pipeClass, QStringLiteral("1"),
                                      QStringLiteral("vor dem Ventil"));
    }
    if ((Event == ceValueFieldChange || Event == ceFieldChange) && Info == DissolvedGas())
        CompCalcLink::SetMCaption(AsParameter(M()), qobject_cast<TCalcSwitch*>(Info));
}

void TCustomMCM3ControlValves::ValueChanged(TCalcItem* Info) {
    auto N = [this](const char* Name) { return Named(QLatin1String(Name)); };
    const QString name = Info->Name();
    // Item names are ASCII: a first letter that differs settles most of the
    // hundred or so comparisons below without a call.
    const char16_t first = name.isEmpty() ? u'\0' : StrFunc::AsciiLower(name[0].unicode());
    // Every comparison below is made whatever the state whenever none of
    // them matches, so a name found to match none of them once never will:
    // such names are kept per item and then spared the comparisons.
    const auto known = fNamesWithoutReaction.find(Info);
    // The item's address alone is not enough: an item made later may get the same address. The
    // name kept with it must therefore agree as well before the comparisons are spared.
    const bool reactsToNothing = known != fNamesWithoutReaction.end() && known->second == name;
    bool matched = false;
    // Notes in matched that some reaction asked for this name. In new reactions put the name test
    // first, as in is("X") && gas. With gas in front, a liquid document would skip the test, the
    // name would be kept as having no reaction, and it would be ignored from then on.
    auto is = [&](const char* Name) {
        if (reactsToNothing) return false;
        if (StrFunc::AsciiLower(char16_t(static_cast<unsigned char>(Name[0]))) != first)
            return false;
        if (name.compare(QLatin1String(Name), Qt::CaseInsensitive) != 0) return false;
        matched = true;
        return true;
    };
    auto isAny = [&](TNames Names) {
        for (const char* n : Names)
            if (is(n)) return true;
        return false;
    };
    if (reactsToNothing) {
        // Only the reactions to the item itself are left; what is read
        // before them below only reads.
        TakeOverOutletTemperature(Info, SteamConverter()->GetChecked(),
                                  T2orDtv()->GetSwitchStatus() == wiT2);
        return;
    }
    QObject* document = Document();
    auto* superDocument = CompCalcLink::CastKept<TSuperCalcModule>(document);
    const bool gas = StatusOf(Phase()) != phLiquid;
    auto checkError960 = [&] {
        fError960 =
            ValveFromDatabase()->GetChecked() && !dmValveDB::DataModuleVDB()->CheckFL2Xfz(-1);
    };

    if (isAny({"UseExtFluid", "SafetyRelevant"})) SetCanBeOverruled();
    if (is("ControlRange")) {
        const int32_t range = ControlRange()->GetSwitchStatus();
        // Ranges 0 and 3 select set point 1, ranges 1 and 2 select 0. A range not chosen or beyond
        // 3 leaves the set point alone.
        if (range >= 0 && range <= 3) SetPoint()->SetSwitchStatus(range == 0 || range == 3 ? 1 : 0);
    }
    if (isAny({"Optimization", "kvs", "UsekvLimit", "kvLimit", "ax", "aMin", "NoOfValidOps", "kv",
               "kvAp2", "Qm", "QmAp2", "P1", "P1Ap2", "p2", "p2Ap2", "T1", "T1Ap2"}))
        CalculateKvsOpt();
    if (isAny({"UseReliability", "Optimization"}))
        RiChar()->SetUtilized(UseReliability()->GetChecked() && Optimization()->GetChecked());
    if (is("OnlyFittingValves")) checkError960();
    if (isAny({"ListDN", "ListDN1", "ListPN"}) && Info->GetModified() &&
        !ValveFromDatabase()->GetChecked())
        Info->SetModified(false);
    if (isAny({"NoOfEnteredOps", "NoOfValidOps", "p2ResAp2", "p2ResAp3", "QmAp2", "QmAp3"}))
        ApplyResistorConstruction();
    if (is("Optimization")) {
        SetCanBeOverruled();
        // The largest flow is worked out when the optimization is switched on, but not while the
        // document is being loaded.
        if (Optimization()->GetChecked() && !(superDocument && superDocument->GetIsLoading()))
            if (IControlValveOwner* owner = Owner(document)) owner->CalculateQMax(false);
    }
    if (isAny(
            {"ValveClass", "Phase", "NoiseNormGas", "nSt", "fl2_75", "Cn", "ValveCanBeModified"})) {
        LowNoiseDesignOptions();
        const int32_t cls = ValveClass()->GetSwitchStatus();
        if (cls >= 0 && BasicProc::IsMultiStage(static_cast<teCvValveClass>(cls))) {
            nSt()->SetUtilized(true);
            const bool withCn = gas && NoiseNormGas()->GetSwitchStatus() == 4;
            for (TCalcItem* item : std::initializer_list<TCalcItem*>{Cn(), An(), KvnorAn(), FL2n()})
                item->SetUtilized(withCn);
            // Reads the utilized flag that the loop just above has set, so it has to follow it.
            // KvnorAn is fixed to 0 and locked when a database valve that may not be modified
            // brings its own Cn; in the other cases it is opened for the user.
            if (KvnorAn()->GetUtilized() && ValveFromDatabase()->GetChecked() &&
                !ValveCanBeModified()->GetChecked() && IsAvail(Cn()->GetValue())) {
                KvnorAn()->SetSwitchStatus(0);
                KvnorAn()->SetInputState(isDataBase);
                KvnorAn()->SetCanBeModified(false);
            } else {
                KvnorAn()->SetInputState(isUser);
                KvnorAn()->SetCanBeModified(true);
            }
        } else {
            for (TCalcItem* item :
                 std::initializer_list<TCalcItem*>{Cn(), An(), KvnorAn(), FL2n(), nSt()})
                item->SetUtilized(false);
        }
    }
    if (isAny({"ValveType", "GlobeType", "RotaryType", "BallValveType", "ButterflyType"})) {
        const int32_t type = ValveType()->GetSwitchStatus();
        // The type is tested for being chosen before it is cast, since a negative status is no
        // valve type. Without a type none of the detail switches is utilized.
        const bool globe =
            type >= 0 && BasicDecl::cGlobeValves.Contains(static_cast<teCVValveTypes>(type));
        GlobeType()->SetUtilized(globe);
        AxialType()->SetUtilized(type == vtAxial);
        RotaryType()->SetUtilized(type == vtRotary);
        ButterflyType()->SetUtilized(type == vtButterfly);
        BallValveType()->SetUtilized(
            type >= 0 && BasicDecl::cBallValves.Contains(static_cast<teCVValveTypes>(type)));
        GlobeClass()->SetUtilized(globe && GlobeType()->GetSwitchStatus() == 1);
        ValveStyle();
        LowNoiseDesignOptions();
    }
    if (isAny({"BalancedTrim", "Bellows"}) || (is("GlobeClass") && GlobeClass()->GetUtilized()))
        ValveStyle();
    if (is("LowNoiseDesign")) LowNoiseDesignOptions();
    if (is("GlobeType")) LowNoiseDesignOptions();
    if (is("FlowState")) OutletPhase(1, FlowState(), H1());
    if (is("Use2ndOp")) {
        if (IsChecked(Info)) {
            if (TCalcItem* use3 = Use3rdOp()) use3->SetEnabled(true);
            SetCanBeOverruled();
        } else {
            TCalcItem* use3 = Use3rdOp();
            bool keep = false;
            // The question is asked just if point 3 is in use and the change is no undo. In undo
            // mode keep stays false without a dialog and the messages of point 2 are removed.
            if (IsChecked(use3) && !(superDocument && superDocument->GetStornoMode()))
                keep = YRKComCtrls::YRKMessageDlg(
                           Rtl::Translate(QStringLiteral(
                               "Moechten Sie die Daten des dritten Betriebspunktes beibehalten?")),
                           mtConfirmation, {mbYes, mbNo}, 0) == mrYes;
            IControlValveOwner* owner = Owner(document);
            // SortOps is called while Use3rdOp is still checked, because the switch is cleared
            // further below. Keep this order, so that the owner still sees point 3 as a point in
            // use.
            if (keep && owner)
                owner->SortOps();
            else if (!keep)
                RemoveMessagesOfOp(document, 2);
            if (use3) {
                // Point 3 cannot be used without point 2, whatever the answer was. The counts
                // build on the same order of points.
                SetChecked(use3, false);
                use3->SetEnabled(false);
            }
        }
    }
    if (is("Use3rdOp")) {
        if (IsChecked(Info))
            SetCanBeOverruled();
        else
            RemoveMessagesOfOp(document, 3);
    }
    if (is("UseXthOp") && !IsChecked(Info)) RemoveMessagesOfOp(document, 4);
    if (is("FlowStateAp2")) OutletPhase(2, FlowStateAp2(), h1Ap2());
    if (is("FlowStateAp3")) OutletPhase(3, FlowStateAp3(), h1Ap3());
    if (is("FlowStateApX")) OutletPhase(4, FlowStateApX(), h1ApX());
    if (is("SteamConverter") && !SteamConverter()->GetChecked()) T2orDtv()->SetSwitchStatus(wiDTv);
    if (is("WhatToCalculate")) {
        Checkp2ordp();
        const bool p1Target = WhatToCalculate()->GetSwitchStatus() == ccP1;
        TCalcParameter* p1 = AsParameter(P1());
        for (const char* pressure : {"P1", "P1Ap2", "P1Ap3", "P1ApX"})
            if (TCalcParameter* p = AsParameter(N(pressure))) {
                // When P1 is the quantity sought, the four inlet pressures are emptied and marked
                // as calculated, so an old entry is not mistaken for a result. They take the unit
                // of P1, if there is one. For another target the values stay and just the mark of
                // importance is withdrawn.
                if (p1Target)
                    p->SetValuesParallel(NA(), isCalculated,
                                         p1 ? p1->GetCalcUnitNo() : p->GetCalcUnitNo(), false);
                p->SetImportant(p1Target);
            }
    }
    if (is("ValveFromDatabase")) {
        // Five coefficients at four points make 20 names, for instance xt with Ap2. Entries that
        // overruled them are released when the valve comes from the database, but not during a
        // translation, which is no choice of the user.
        if (ValveFromDatabase()->GetChecked() && !GetTranslating())
            for (const char* base : {"fl2", "Kc", "xt", "zy", "fd"})
                for (const char* suffix : {"", "Ap2", "Ap3", "ApX"})
                    ClearOverruled(Named(QLatin1String(base) + QLatin1String(suffix)));
        checkError960();
    }
    if (is("LineValveSize")) ValveDimCaptions();
    if (isAny({"LineSize", "CheckP1"})) {
        SuggestPipe1();
        SuggestPipe2();
        if (LineSize()->GetChecked())
            if (TCalcItem* dn = DN()) {
                TCalcItem* const items[] = {dn};
                RemoveMessagesOf(items, false, -1);
            }
    }
    if (isAny({"p1Max", "PipeClass", "DNV", "ListPN", "PNV"})) {
        if (LineSize()->GetChecked()) {
            SuggestPipe1();
            SuggestPipe2();
        }
        ValveStyle();
    }
    if (is("DNV1") && LineSize()->GetChecked()) SuggestPipe1();
    if (is("DN1")) {
        TCalcItem* dn = DN();
        // The outlet size follows the inlet size just for EnterDi in state 0, and not while
        // loading, where it would replace the stored outlet size.
        if (dn && StatusOf(EnterDi()) == 0 && !Info->GetText().isEmpty() && !GetIsLoading()) {
            const Extended daP = RawOf(DaP());
            const Extended daP1 = RawOf(DaP1());
            // The text is taken over if the outlet has no size yet or if its DaP is smaller than
            // DaP1. With DaP1 = 114.3 and DaP = 88.9 the outlet follows; the other way round it
            // keeps its size.
            if (StatusOf(dn) < 0 ||
                (IsAvail(CalcOf(DaP())) && IsAvail(CalcOf(DaP1())) && daP1 > daP))
                dn->SetText(Info->GetText());
        }
    }
    if (is("GasMedium")) SetCanBeOverruled();
    if (is("Phase")) {
        ViscosityNorm()->SetReadOnly(false);
        const int32_t type = StatusOf(SubstanceType());
        const bool fromTable =
            type >= 0 && BasicProc::SubstanceFromTable(static_cast<teSubstanceType>(type));
        if (gas) {
            x()->SetShortCaption(Rtl::Translate(QStringLiteral("x")));
            SteamConverter()->SetUtilized(fromTable);
        } else {
            x()->SetShortCaption(Rtl::Translate(QStringLiteral("xF")));
            // The switch is cleared before it is taken out of use. Left checked, it would still
            // steer the steam branch of CalculateSteps, which asks just for the check mark.
            SteamConverter()->SetChecked(false);
            SteamConverter()->SetUtilized(false);
        }
        SetCanBeOverruled();
        LowNoiseDesignOptions();
        OutletPhase(1, FlowState(), H1());
        OutletPhase(2, FlowStateAp2(), h1Ap2());
        OutletPhase(3, FlowStateAp3(), h1Ap3());
        OutletPhase(4, FlowStateApX(), h1ApX());
    }
    if (is("SubstanceType")) {
        const int32_t type = StatusOf(Info);
        if (type >= 0 && BasicProc::SubstanceFromTable(static_cast<teSubstanceType>(type))) {
            SteamConverter()->SetUtilized(gas);
        } else {
            SteamConverter()->SetChecked(false);
            SteamConverter()->SetUtilized(false);
        }
    }
    // Only the standard of the document's own phase wires the noise steps: the
    // reset sets both standards, and the other phase's would take over a
    // liquid document with the gas step (and the reverse).
    if ((is("NoiseNormLiquid") || is("Phase")) && !gas) ApplyLiquidNoiseStandard();
    if ((is("NoiseNormGas") || is("Phase")) && gas) ApplyGasNoiseStandard();
    for (const auto& [z1Name, z2Name] : {std::pair{"Z1", "Z2"}, std::pair{"Z1Ap2", "Z2Ap2"},
                                         std::pair{"Z1Ap3", "Z2Ap3"}}) {
        if (!is(z1Name)) continue;
        TCalcItem* z1 = Named(QLatin1String(z1Name));
        TCalcParameter* z2 = AsParameter(Named(QLatin1String(z2Name)));
        if (!z1 || !z2) continue;
        // An entered Z1 is handed to Z2 of the same point if Z2 is still empty. In a part of a
        // two-phase flow it replaces an existing Z2 as well.
        if (IsUser(z1) && (fIsPhaseMCM || !IsAvail(z2->GetValue())))
            z2->OverruleValue(RawOf(z1), false);
        // The way back for phase parts: once Z1 is calculated again, Z2 gives up the value it was
        // overruled with and is calculated too.
        if (z1->GetInputState() == isCalculated && z2->GetInputState() != isCalculated &&
            fIsPhaseMCM) {
            z2->SetOverruled(false);
            z2->SetInputState(isCalculated);
        }
    }
    // Read at this place and not at the start of the method, because the reactions to Phase,
    // SubstanceType and SteamConverter above may have changed both switches.
    const bool steam = SteamConverter()->GetChecked();
    const bool byT2 = T2orDtv()->GetSwitchStatus() == wiT2;
    TakeOverOutletTemperature(Info, steam, byT2);
    if (isAny({"SteamConverter", "T2orDtv"}) && steam) {
        if (byT2) {
            // When the steam conversion works with the outlet temperature, both points take it
            // from the conversion's own items. When it works with the other choice, the
            // temperatures are emptied so that none from the former setting remains.
            t2Ap2()->SetValue(t2wiAp2()->GetValue());
            t2Ap3()->SetValue(t2wiAp3()->GetValue());
        } else {
            t2Ap2()->SetValue(NA());
            t2Ap3()->SetValue(NA());
        }
    }
    if (isAny({"p1Max", "p2Max", "LineSize", "CheckP1"})) {
        TCalcItem* pn = PN();
        TCalcItem* pn1 = PN1();
        if (LineSize()->GetChecked() && IsChecked(CheckP1()) && !GetIsLoading()) {
            if (pn) {
                pn->SetReadOnly(false);
                // PN receives the document's rating just if it has no choice yet and the user has
                // not made one, and it remains open for changes.
                if (pn->GetInputState() != isUser && StatusOf(pn) < 0) {
                    SetStatus(pn, DocumentPNIndex(false));
                    pn->SetInputState(isDataBase);
                }
            }
            if (pn1) {
                // The lock is lifted for the assignment and set again after it. Unlike PN, the
                // inlet rating is replaced on each of these changes, and it stays locked until the
                // conditions no longer hold.
                pn1->SetReadOnly(false);
                SetStatus(pn1, DocumentPNIndex(true));
                pn1->SetReadOnly(true);
            }
        } else if (pn1) {
            pn1->SetReadOnly(false);
        }
    }
    if (is("ResistorType")) {
        // An unknown type and an indirect silencer leave no other kind of calculation, so the kind
        // is set back to automatic design.
        const int32_t type = ResistorType()->GetSwitchStatus();
        if (type == rtUnknown || type == rtSilencerIndirect)
            ResistorCalcKind()->SetSwitchStatus(rkDesignAuto);
        MachCaption();
    }
    if (is("UseResistors") && StatusOf(Info) != 2) {
        // Several values change in the block, so the update is bracketed. EndUpdate stands in the
        // second part to keep the counter balanced even if a step throws.
        BeginUpdate();
        CompCalcLink::TryFinally(
            [&] {
                // Must come first. The test for a missing p2 below should see the pressure written
                // back from the store, and a substitute is sought just if there is none.
                GetPressureStore();
                MachCaption();
                Checkp2ordp();
                if (UseResistors()->GetChecked() && !IsAvail(p2()->GetValue())) {
                    const Extended p2nc = P2NC()->GetCalcValue();
                    const Extended p2resRaw = p2res()->GetValue();
                    // P2NC is the first choice for a missing p2, provided it lies above p2res,
                    // since the pressure ahead of the resistor has to be the higher one.
                    if (IsAvail(p2nc) && IsAvail(p2resRaw) && p2nc > p2resRaw) {
                        p2()->SetValue(p2nc);
                    } else {
                        const Extended p1v = CalcOf(P1());
                        const Extended p2resv = p2res()->GetCalcValue();
                        // Otherwise p2 is put halfway between P1 and p2res: 10 and 4 give 10 - 6 *
                        // 0.5 = 7. If one of the two is missing, p2 stays empty.
                        if (MathUtil::AreAvail({p1v, p2resv}))
                            p2()->SetValue(p1v - (p1v - p2resv) * 0.5L);
                    }
                }
                if (SteamConverter()->GetChecked() &&
                    ResistorType()->GetSwitchStatus() == rtUnknown)
                    ResistorType()->SetSwitchStatus(rtPerforatedPlug);
            },
            [&] { EndUpdate(true); });
    }
    if (!matched && !reactsToNothing) {
        // Items come and go with the document; entries of items gone are
        // dropped with the rest now and then.
        if (fNamesWithoutReaction.size() >= 4096) fNamesWithoutReaction.clear();
        // Replaces an older name kept for the same item, so a renamed item is compared in full
        // once and then remembered under its new name.
        fNamesWithoutReaction.insert_or_assign(Info, name);
    }
}

void TCustomMCM3ControlValves::TakeOverOutletTemperature(TCalcItem* Info, bool Steam, bool ByT2) {
    // Couples the outlet temperature of points 2 and 3 with its counterpart in the steam
    // conversion. Info is compared by pointer, so the call is cheap for items that are neither of
    // them.
    for (int point : {2, 3}) {
        TCalcParameter* t2p = point == 2 ? t2Ap2() : t2Ap3();
        TCalcParameter* t2wi = point == 2 ? t2wiAp2() : t2wiAp3();
        if (Info == t2p) {
            const Extended v = t2p->GetValue();
            // From the point to the conversion: a positive temperature is passed on while the
            // conversion works with it, and also when the conversion's item is still empty, so
            // that it has a starting value later.
            if (IsAvail(v) && v > 0 && ((Steam && ByT2) || MathUtil::IsNA(t2wi->GetValue())))
                t2wi->SetValue(v);
        }
        // The opposite direction is limited to an active conversion by outlet temperature.
        // Otherwise a change there must not touch the temperature of the operating point.
        if (Info == t2wi && Steam && ByT2) t2p->SetValue(t2wi->GetValue());
    }
}

void TCustomMCM3ControlValves::LowNoiseDesignOptions() {
    // A valve from the database keeps its low-noise setting, and a translation does not count as a
    // change of the design.
    if (GetTranslating() || ValveFromDatabase()->GetChecked()) return;
    TCalcListSwitch* lnd = LowNoiseDesign();
    lnd->SetReadOnly(false);
    const int32_t type = ValveType()->GetSwitchStatus();
    const int32_t globeType = GlobeType()->GetSwitchStatus();
    const int32_t rotary = RotaryType()->GetSwitchStatus();
    const int32_t ball = BallValveType()->GetSwitchStatus();
    // All four statuses must be chosen before they are cast. The trim is asked about with lnNone,
    // so the answer depends on the construction and not on the low-noise design set at the moment.
    const bool multiPort =
        type >= 0 && globeType >= 0 && rotary >= 0 && ball >= 0 &&
        BasicProc::HasMultiPortTrim(static_cast<teCVValveTypes>(type),
                                    static_cast<teCVGlobeDetails>(globeType),
                                    static_cast<teCVRotaryDetails>(rotary),
                                    static_cast<teCVBallValveDetails>(ball), lnNone);
    TVisibleSwitchIndexes visible = lnd->GetVisibleIndexes();
    if (multiPort) {
        // A multi-port trim already fixes the design. Entry 2 is made visible before it is
        // selected, and the switch is then marked as calculated and hidden, as there is nothing
        // left to choose.
        lnd->SetSetByProgram(true);
        visible.Include(2);
        lnd->SetVisibleIndexes(visible);
        lnd->SetSwitchStatus(2);
        lnd->SetInputState(isCalculated);
        lnd->SetDetailLevel(dlInvisible);
        return;
    }
    // Undoes what the multi-port branch may have left from an earlier construction: the program
    // mark, the state isCalculated and the hidden level.
    lnd->SetSetByProgram(false);
    NotCalculated(lnd);
    lnd->SetDetailLevel(dlLow);
    if (type >= 0 && BasicDecl::cGlobeValves.Contains(static_cast<teCVValveTypes>(type))) {
        const int32_t cls = ValveClass()->GetSwitchStatus();
        if (cls >= 0 && BasicProc::IsMultiStage(static_cast<teCvValveClass>(cls))) {
            visible.Include(1);
            visible.Include(2);
        } else {
            // A globe valve that is not multi-stage offers entry 1 but not 2, so a 2 left from
            // another class falls back to 0. While loading the stored choice is kept, since the
            // valve class may still follow.
            if (lnd->GetSwitchStatus() == 2 && !GetIsLoading()) lnd->SetSwitchStatus(0);
            visible.Exclude(2);
            visible.Include(1);
        }
    } else {
        // Other valve types offer neither entry, and a selection of 1 or 2 is set to 0 before both
        // are hidden.
        if (lnd->GetSwitchStatus() == 1 || lnd->GetSwitchStatus() == 2) lnd->SetSwitchStatus(0);
        visible.Exclude(1);
        visible.Exclude(2);
    }
    lnd->SetVisibleIndexes(visible);
}

void TCustomMCM3ControlValves::MachCaption() {
    // The caption follows two switches, so both the reaction to UseResistors and the one to
    // ResistorType call this method.
    const bool afterFirstStage =
        UseResistors()->GetChecked() && ResistorType()->GetSwitchStatus() == rtPerforatedPlug;
    MaDNsound()->SetCaption(Rtl::Translate(afterFirstStage
                                               ? QStringLiteral("Machzahl (nach der 1. Stufe)")
                                               : QStringLiteral("Machzahl (Ventilaustritt)")));
}

void TCustomMCM3ControlValves::ValveDimCaptions() {
    CompCalcLink::SetValveDimCaptions(ListDN(), ListDN1(), ListPN(), DNV(), DNV1(), MinDN(),
                                      MinDN1(), qobject_cast<const TPipeClassSwitch*>(PipeClass()),
                                      LineValveSize());
}

void TCustomMCM3ControlValves::ValveStyle() {
    ValveDimCaptions();
    // The resistor takes the valve's pressure class while the program chose it.
    int32_t index = -1;
    // The index stays at -1 if the user entered PNV or the list shows no rating. Then the
    // resistor's class is cleared; otherwise it is set to the same text and locked.
    if (PNV()->GetInputState() != isUser && ShowsText(ListPN()))
        index = PNClassRes()->IndexOfText(ListPN()->GetText());
    if (index >= 0) {
        PNClassRes()->SetSwitchStatus(index);
        PNClassRes()->SetReadOnly(true);
    } else {
        PNClassRes()->SetSwitchStatus(-1);
    }
    // While loading, the work ends after captions and pressure class. Restricting the valve
    // classes now could discard a stored class before the items it depends on are in place.
    if (GetIsLoading()) return;
    const int32_t type = ValveType()->GetSwitchStatus();
    if (type < 0) return;
    const tValveStyle style = TCMValveDatabase::CheckValveStyle(
        static_cast<teCVValveTypes>(type), GlobeType()->GetSwitchStatus(),
        ButterflyType()->GetSwitchStatus(), GlobeClass()->GetSwitchStatus(), PNV()->GetValue(),
        BalancedTrim()->GetChecked(), Bellows()->GetChecked());
    TVisibleSwitchIndexes visible;
    // Starts at 1, so class 0 is not offered. The set begins empty and takes in just what the
    // checked style allows for the current construction and PNV.
    for (std::size_t c = 1; c < BasicDecl::cEnumCount<teCvValveClass>; ++c)
        if (style.ValveClasses.Contains(static_cast<teCvValveClass>(c)))
            visible.Include(static_cast<int>(c));
    ValveClass()->SetVisibleIndexes(visible);
    BalancedTrim()->SetUtilized(style.BalancedTrimPossible);
    Bellows()->SetUtilized(style.BellowsPossible);
    InwardFlow()->SetDetailLevel(style.FlowDirectionMatters ? dlLow : dlInvisible);
    // Has to follow SetVisibleIndexes, because it judges the present class by the new selection;
    // vcStandard is handed in for the case that the class is no longer offered.
    ValveClass()->CheckVisibleIndexes(vcStandard);
}

void TCustomMCM3ControlValves::OutletPhase(int Point, TCalcItem* FlowStateItem,
                                           TCalcItem* EnthalpyItem) {
    QObject* document = Document();
    if (!document) return;
    TCalcModule* outlet = ModuleOf(document, &IControlValveOwner::GetCMSubstances2, Point);
    TCalcItem* saturated = ModuleItem(outlet, "SaturatedPhase");
    TCalcItem* phase = ModuleItem(outlet, "Phase");
    // A gas hands the phases of this module on to the outlet as they are. For a liquid the outlet
    // depends on the flow state instead: both items get 1 when the point flashes and 0 when it
    // does not.
    if (StatusOf(Phase()) != phLiquid) {
        // Only what the main module holds is passed on.
        if (TCalcItem* own = SaturatedPhase(); saturated && own)
            SetStatus(saturated, StatusOf(own));
        if (TCalcItem* own = Phase(); phase && own) SetStatus(phase, StatusOf(own));
        return;
    }
    const bool flashing = StatusOf(FlowStateItem) == fsFlashing;
    // The enthalpy is marked for recalculation before the outlet phase changes, so that the outlet
    // state does not start from an outdated value. A point without this item is just switched.
    if (flashing)
        if (TCalcParameter* h = AsParameter(EnthalpyItem)) h->ForceRecalculation();
    if (saturated) SetStatus(saturated, flashing ? 1 : 0);
    if (phase) SetStatus(phase, flashing ? 1 : 0);
}

void TCustomMCM3ControlValves::ResetFluidName() {
    // The flag serves two ends: it stops a second reset from starting inside this one, and it
    // makes Calculate of this module return at once while the substance modules are in between two
    // fluids.
    if (fFluidNameChange || GetTranslating()) return;
    fFluidNameChange = true;
    CompCalcLink::TryFinally(
        [&] {
            QObject* document = Document();
            // Holds the inlet modules of points 1 to 4, then the outlet modules in the same order.
            // Missing ones are kept as null, so the first entry is always the place of the inlet
            // of point 1.
            std::vector<TCalcModule*> modules;
            for (int point = 1; point <= 4; ++point)
                modules.push_back(ModuleOf(document, &IControlValveOwner::GetCMSubstances, point));
            for (int point = 1; point <= 4; ++point)
                modules.push_back(ModuleOf(document, &IControlValveOwner::GetCMSubstances2, point));
            // ModuleItem accepts a null module, so the gaps in the list need no test of their own.
            for (TCalcModule* module : modules)
                if (TCalcItem* cas = ModuleItem(module, "CASNo")) cas->Storno();
            // Just the inlet module of point 1 is calculated here, after the CAS numbers of the
            // others have been reset as well. It runs while the flag is still up, so this module
            // does not calculate in response.
            if (modules.front()) modules.front()->Calculate();
        },
        [&] { fFluidNameChange = false; });
}
