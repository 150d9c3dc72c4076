// The rule operations of the control-valve main module: overrule rules and
// calculability tests, the item states of points 2 and 3 with the limit
// checks, the phase and take-over rules, the pipe checks and the design
// envelope with the option states. They read and write the items by their
// published names, so that they do not depend on where an item is made.
#include "modules/controlvalves/IControlValveOwner.h"
#include "modules/controlvalves/MCMControlValves.h"
#include "modules/controlvalves/MCMControlValvesItemAccess.h"
#include "modules/controlvalves/SCMCVMixPhase.h"
#include "modules/controlvalves/SCMControlValvesEntries.h"

#include "base/declarations/MathUtil.h"
#include "base/procs/BasicProcDisplay.h"
#include "core/framework/CompCalcLink.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkLookupSwitches.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/framework/KeptClassAnswers.h"
#include "core/framework/UBasicCalculation.h"
#include "modulebase/UDBControlValveInterface.h"
#include "modulebase/uReliability.h"
#include "modules/throttling/uControlValves.h"
#include "modules/throttling/uResistor.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <span>
#include <vector>

using MathUtil::IsAvail;
using MathUtil::IsNA;
using MathUtil::NA;

namespace {

using MCMControlValvesItemAccess::IsChecked;
using MCMControlValvesItemAccess::MultiStatusOf;
using MCMControlValvesItemAccess::SetStatus;

using BasicDecl::cEnumCount;

// The two-phase document of which the module's document is the liquid or the
// vapour part; none for any other document.
const TSCMCVMixPhase* TwoPhaseDocumentOfPart(const TCustomMCM3ControlValves& Module) {
    // The module's own document is preferred and the owner's is the fallback. It is the parent of
    // that document which is tested, since a part document hangs below the two-phase document.
    QObject* document = Module.SuperCalcModule();
    if (!document) document = Module.GetOwnerSuperCalcModule();
    return CompCalcLink::CastKept<TSCMCVMixPhase>(document ? document->parent() : nullptr);
}

// Ratio of the valve's size to the pipe's inner diameter above which a
// reducer message is posted.
constexpr Extended cReducerRatio = 1.07L;
// Digits of the ratio test: rounding of the product is no violation.
constexpr Extended cReducerDigits = 12;
// Lowest pressure rating of the pipes when they have the valve's size.
constexpr Extended cLineSizeMinPressure = 40;
// Digits of pressure-like comparisons against limits.
constexpr Extended cPressureDigits = 2;
// Digits of temperature comparisons against limits (absolute scale).
constexpr Extended cTemperatureDigits = 5;

TCalcParameter* AsParameter(TCalcItem* Item) {
    return CompCalcLink::ParameterCast(Item);
}

// An item that is no parameter gives NA, so a caller has to test the availability of the value and
// not the kind of item.
Extended ValueOf(const TCalcItem* Item) {
    const auto* p = CompCalcLink::ParameterCast(Item);
    return p ? p->GetValue() : NA();
}

// Differs from ValueOf in reading GetCalcValue. The two are not interchangeable: the pressure
// rating and velocity checks use this one, the take-over rules use ValueOf.
Extended CalcValueOf(const TCalcItem* Item) {
    const auto* p = CompCalcLink::ParameterCast(Item);
    return p ? p->GetCalcValue() : NA();
}

// An item that is no parameter counts as invalid, which makes the pipe checks skip their
// comparison.
bool ValueStateValid(const TCalcItem* Item) {
    const auto* p = CompCalcLink::ParameterCast(Item);
    return p && p->GetValueState() == vsNormal;
}

// The null test here and in the next two helpers lets callers pass the result of NamedAt directly,
// which is null for a name the module does not hold.
void EnableItem(TCalcItem* Item, bool Value) {
    if (Item) Item->SetEnabled(Value);
}

void UtilizeItem(TCalcItem* Item, bool Value) {
    if (Item) Item->SetUtilized(Value);
}

void DetailItem(TCalcItem* Item, TEDetailLevel Value) {
    if (Item) Item->SetDetailLevel(Value);
}

// A missing item is not calculated, so a calculability test fails on it instead of passing.
bool IsCalculated(const TCalcItem* Item) {
    return Item && Item->GetInputState() == isCalculated;
}

bool IsUserInput(const TCalcItem* Item) {
    return Item && Item->GetInputState() == isUser;
}

bool IsFlashingState(const TCalcItem* FlowState) {
    return MultiStatusOf(FlowState) == fsFlashing;
}

// The target takes the value by program.
void TakeOver(TCalcParameter* Target, Extended Value) {
    // ClearTakeOver is the counterpart: it withdraws the value again as long as the target reports
    // being set by program.
    if (Target) Target->OverruleValue(Value, true);
}

// Withdraws a take-over by program. An overruling the user made himself is
// kept: only the program's own is withdrawn.
void ClearTakeOver(TCalcParameter* Target) {
    if (!Target || !Target->GetSetByProgram()) return;
    Target->SetSetByProgram(false);
    Target->SetOverruled(false);
}

bool IsMixedPhase(int32_t Phase) {
    return Phase == phMixPhaseV || Phase == phMixPhaseG;
}

// The higher (lower) of a reference and a candidate: the candidate when its
// value is available and above (below) the reference's, unordered counting
// as above (below).
TCalcParameter* Higher(TCalcParameter* Reference, TCalcParameter* Candidate) {
    // A tie keeps the reference: 10 against 10 returns the reference, 10 against 16 the candidate.
    // With no reference and no available candidate the result is null, which SetPNSwitches tests
    // for.
    if (!Candidate) return Reference;
    const Extended c = Candidate->GetValue();
    if (!Reference) return IsAvail(c) ? Candidate : Reference;
    return IsAvail(c) && !(c <= Reference->GetValue()) ? Candidate : Reference;
}

// Mirror image of Higher: 20 against 5 returns the candidate 5, and a tie again keeps the
// reference.
TCalcParameter* Lower(TCalcParameter* Reference, TCalcParameter* Candidate) {
    if (!Candidate) return Reference;
    const Extended c = Candidate->GetValue();
    if (!Reference) return IsAvail(c) ? Candidate : Reference;
    return IsAvail(c) && !(c >= Reference->GetValue()) ? Candidate : Reference;
}

using TItems = std::initializer_list<TCalcItem*>;
using TConstItems = std::initializer_list<const TCalcItem*>;

} // namespace

// ---- Name lookup and the document ------------------------------------------------------

TCalcItem* TCustomMCM3ControlValves::Named(const QString& Name) const {
    return CalcItemByName(Name);
}

namespace {
// The first slot of a name and point in a table of Mask + 1 slots.
inline std::size_t NamedHome(const char* Name, int Point, std::size_t Mask) {
    // The address of the name is hashed, not its text. Multiplying by 8 leaves room for the point
    // number, so points 0 to 7 of one name give different keys. The mask only works for table
    // sizes that are powers of two.
    auto key = reinterpret_cast<std::uintptr_t>(Name) * 8 + std::uintptr_t(Point);
    key *= 0x9E3779B97F4A7C15ULL;
    return std::size_t(key >> 32) & Mask;
}
} // namespace

// Names are compared by address, so the caller must pass literals or other strings that stay in
// place unchanged; a reused buffer with new text would return the old item. The same text at two
// addresses only costs a second entry.
TCalcItem* TCustomMCM3ControlValves::NamedAt(const char* Name, int Point) const {
    // Nearly every call finds its item kept: that search comes first, on its
    // own, with the table's mask kept beside it. The stamp equals the item
    // list's only once the table was made for it, so the table is not empty
    // then. Everything else is out of line, so that the kept answer is found
    // without its frame.
    if (fNamedStamp == CalcItemListStamp()) {
        const TNamedSlot* kept = fNamedSlots.data();
        const std::size_t mask = fNamedMask;
        // The search ends at the first empty slot. There is one in every case, because
        // NamedAtMissed keeps the table at most half full.
        for (std::size_t slot = NamedHome(Name, Point, mask); kept[slot].Name;
             slot = (slot + 1) & mask)
            if (kept[slot].Name == Name && kept[slot].Point == Point) return kept[slot].Item;
    }
    return NamedAtMissed(Name, Point);
}

// Searches the item by name and keeps the answer. On a changed item list it first empties the
// whole table, as the kept pointers may refer to items that are gone.
TCalcItem* TCustomMCM3ControlValves::NamedAtMissed(const char* Name, int Point) const {
    if (fNamedStamp != CalcItemListStamp() || fNamedSlots.empty()) {
        // Back to 1024 slots even if the table had grown; it grows again when the new list needs
        // it.
        fNamedSlots.assign(1024, TNamedSlot());
        fNamedMask = fNamedSlots.size() - 1;
        fNamedCount = 0;
        fNamedStamp = CalcItemListStamp();
    }
    // The name is known to be absent, either from the search in NamedAt or because the table was
    // just emptied, so the first free slot is the right one.
    std::size_t slot = NamedHome(Name, Point, fNamedMask);
    while (fNamedSlots[slot].Name)
        slot = (slot + 1) & fNamedMask;
    TCalcItem* item = Named(QLatin1String(Name) + ControlValveEntries::Suffix(Point));
    // At 1024 slots the 513th entry doubles the table: 513 * 2 is above 1024, while 512 * 2 is
    // not.
    if ((fNamedCount + 1) * 2 > fNamedSlots.size()) {
        // Made again twice the size.
        std::vector<TNamedSlot> old(fNamedSlots.size() * 2);
        // After the swap the member is the empty table of twice the size and old holds the entries
        // to be moved.
        old.swap(fNamedSlots);
        fNamedMask = fNamedSlots.size() - 1;
        // Every entry is placed anew, because its home slot depends on the mask, which has one
        // more bit now.
        for (const TNamedSlot& entry : old) {
            if (!entry.Name) continue;
            std::size_t s = NamedHome(entry.Name, entry.Point, fNamedMask);
            while (fNamedSlots[s].Name)
                s = (s + 1) & fNamedMask;
            fNamedSlots[s] = entry;
        }
        // The slot found before belongs to the smaller table and has to be searched again with the
        // new mask.
        slot = NamedHome(Name, Point, fNamedMask);
        while (fNamedSlots[slot].Name)
            slot = (slot + 1) & fNamedMask;
    }
    // A null item is stored too, so a name the module does not hold is searched once per item list
    // and not on every call.
    fNamedSlots[slot] = {Name, Point, item};
    ++fNamedCount;
    return item;
}

// Without an owner the answer is -1, the value of an empty selection; SetPNSwitches writes an
// index only from 0 on.
int TCustomMCM3ControlValves::DocumentPNIndex(bool Inlet) const {
    const IControlValveOwner* owner = IControlValveOwner::Of(Document());
    if (!owner) return -1;
    return Inlet ? owner->GetFirstPN1Index() : owner->GetFirstPNIndex();
}

// ---- Overrule rules and calculability tests --------------------------------------------

void TCustomMCM3ControlValves::PerformParameter(TCalcItem* Item, bool Allowed) {
    if (!Item) return;
    // The overruling is withdrawn before the permission goes, so that no overruled value stays on
    // an item that may no longer be overruled. When overruling is allowed, an existing one is left
    // alone.
    if (!Allowed) Item->SetOverruled(false);
    Item->SetCanBeOverruled(Allowed);
}

void TCustomMCM3ControlValves::SetCanBeOverruled() {
    // PerformParameter can withdraw overrulings, so nothing is touched while the items are still
    // being loaded.
    if (GetIsLoading()) return;
    const bool opt = IsChecked(Optimization());
    // The copies at points 2 and 3 follow the permission of their point-1 item. A missing point-1
    // item or a running optimisation forbids them.
    auto allowedAs = [this, opt](const char* Name) {
        const TCalcItem* item = NamedAt(Name);
        return !opt && item && item->GetCanBeOverruled();
    };
    auto perform = [this](std::initializer_list<const char*> Names, bool Allowed) {
        for (const char* name : Names)
            PerformParameter(NamedAt(name), Allowed);
    };
    perform({"Rho1Ap2", "Rho1Ap3"}, allowedAs("Rho1"));
    perform({"rho2Ap2", "rho2Ap3"}, allowedAs("rho2"));
    perform({"rho2StarAp2", "rho2StarAp3"}, allowedAs("rho2Star"));
    perform(
        {"cf2Ap2", "cf2Ap3", "Eta1Ap2", "Eta1Ap3", "Ny1Ap2", "Ny1Ap3", "Kappa1Ap2", "Kappa1Ap3"},
        !opt);
    perform({"Z1Ap2", "Z1Ap3"}, allowedAs("Z1"));
    // In a phase part the permission for the Z2 copies is left as it is.
    if (!fIsPhaseMCM) perform({"Z2Ap2", "Z2Ap3"}, allowedAs("Z2"));
    perform({"CpL2Ap2", "CpL2Ap3", "CfAp2", "CfAp3", "Kc", "KcAp2", "KcAp3", "zy", "zyAp2", "zyAp3",
             "fd", "fdAp2", "fdAp3"},
            !opt);
    // The two coefficients xt and fl2 are also barred while the valve is marked as safety
    // relevant, at all three points.
    perform({"xt", "xtAp2", "xtAp3", "fl2", "fl2Ap2", "fl2Ap3"},
            !opt && !IsChecked(SafetyRelevant()));
}

// True only when enthalpy is the chosen entry, all nine enthalpy items are calculated, and no
// outlet fraction in use is given from outside. A name the module does not hold makes the answer
// false.
bool TCustomMCM3ControlValves::xFGCanBeCalculated() const {
    if (MultiStatusOf(EnterXorH()) != eXH_H) return false;
    for (const char* name :
         {"H1", "h2", "dhv2", "h1Ap2", "h2Ap2", "dhv2Ap2", "h1Ap3", "h2Ap3", "dhv2Ap3"})
        if (!IsCalculated(NamedAt(name))) return false;
    for (const char* name : {"xFG", "xFGAp2", "xFGAp3"}) {
        const TCalcItem* item = NamedAt(name);
        if (!item) return false;
        // An xFG that is not calculated still passes if it is neither utilized nor set by program,
        // since its value then plays no part.
        if (!IsCalculated(item) && (item->GetUtilized() || item->GetSetByProgram())) return false;
    }
    return true;
}

bool TCustomMCM3ControlValves::t2CanBeCalculated() const {
    // Points beyond the number of valid ones do not count: with one valid point t2 alone decides,
    // with two t2Ap2 must be calculated too, with three also t2Ap3.
    const Extended validOps = ValueOf(NoOfValidOps());
    return IsCalculated(t2()) && (IsCalculated(t2Ap2()) || validOps < 2) &&
           (IsCalculated(t2Ap3()) || validOps < 3);
}

bool TCustomMCM3ControlValves::xFG2LCanBeCalculated() const {
    // Same condition as for xFG, but a value that is set by program and not utilized does not
    // block here.
    if (MultiStatusOf(EnterXorH()) != eXH_H) return false;
    for (const TCalcItem* item :
         TConstItems{static_cast<const TCalcItem*>(xFG2L()), xFG2LAp2(), xFG2LAp3()})
        if (!IsCalculated(item) && item->GetUtilized()) return false;
    return true;
}

// Tells whether this part carries less than a fifth of the two-phase flow coefficient at a point.
// For the liquid part, vapour 50 against liquid 10 gives true, as 50 is above 4 * 10; vapour 40
// gives false. A module outside a two-phase document has no minor phase.
bool TCustomMCM3ControlValves::IsMinorPhase(int PointNo) const {
    if (!fIsPhaseMCM) return false;
    const TSCMCVMixPhase* twoPhase = TwoPhaseDocumentOfPart(*this);
    if (!twoPhase) return false;
    // Reads the coefficients with a null test, since the two-phase document may not provide each
    // parameter.
    const auto value = [](const TCalcParameter* P) { return P ? P->GetCalcValue() : NA(); };
    Extended kvV = NA();
    Extended kvL = NA();
    switch (PointNo) {
    case 2:
        kvV = value(twoPhase->GetKvVAp2());
        kvL = value(twoPhase->GetKvLAp2());
        break;
    case 3:
        kvV = value(twoPhase->GetKvVAp3());
        kvL = value(twoPhase->GetKvLAp3());
        break;
    case 4:
        kvV = value(twoPhase->GetKvVApX());
        kvL = value(twoPhase->GetKvLApX());
        break;
    // Any point number other than 2, 3 and 4 reads the coefficients of the first point.
    default:
        kvV = value(twoPhase->GetKvV());
        kvL = value(twoPhase->GetKvL());
    }
    // As long as one of the two coefficients is missing, the part counts as minor.
    if (!MathUtil::AreAvail({kvV, kvL})) return true;
    if (MultiStatusOf(Phase()) == phLiquid) return kvV > 4 * kvL;
    return kvL > 4 * kvV;
}

// Hands back the parameter and not its value. A limit of 80 against kvs 100 returns kvLimit; an
// equal or undefined limit returns kvs, because the comparison is strict.
TCalcParameter* TCustomMCM3ControlValves::GetKvMaxParam() const {
    // The undefined value compares larger than any number.
    if (UsekvLimit()->GetChecked() && kvLimit()->GetCalcValue() < kvs()->GetCalcValue())
        return kvLimit();
    return kvs();
}

// ---- Item states of points 2 and 3, limit checks -----------------------------------------

void TCustomMCM3ControlValves::PerformOpParameters() {
    // Two passes follow: the first enables the copies at points 2 and 3, the second, only with a
    // display, brings the detail levels of the three points together. The resistor switch is read
    // once for both points.
    const bool resistors = IsChecked(UseResistors());
    // The copies at points 2 and 3 that follow their point's use; those
    // switched off with an unused point; those that also ask for resistors;
    // those that follow their point-1 item.
    static constexpr const char* withPoint[] = {
        "u",     "u2",    "u2v", "u2r",     "PVer",       "PVertot",  "Re",
        "uDiP1", "uDiP2", "p2",  "cf2Star", "kappa2Star", "h",        "LpAa",
        "Relii", "tvc",   "pvc", "Cf",      "pMaxPN",     "pMaxPNRes"};
    // These copies are only switched off here. For a point in use their state is left to the rules
    // that decide about them.
    static constexpr const char* offWithPoint[] = {"rho2Star", "MaDN", "Z2", "H1",
                                                   "S1",       "h2",   "dhv2", "xFG"};
    static constexpr const char* withResistors[] = {"LARes", "LpiRes", "KvTot", "LaTot"};
    static constexpr const char* withPoint1[] = {"t2",   "kv", "Qm",     "Rho1",  "rho2",
                                                 "Eta1", "Z1", "PhiRel", "xConc", "Ny1"};
    // Each point's items in one row: its use switch, the copies of the lists
    // above (with pv2 after the second), then the point-1 items of the last.
    constexpr std::size_t cUse = 0, cWithPoint = 1,
                          cOffWithPoint = cWithPoint + std::size(withPoint),
                          cPv2 = cOffWithPoint + std::size(offWithPoint), cWithResistors = cPv2 + 1,
                          cCopies = cWithResistors + std::size(withResistors),
                          cFirsts = cCopies + std::size(withPoint1),
                          cRow = cFirsts + std::size(withPoint1);
    // Found once for the item list (a lookup finds and changes nothing, so
    // all are found at once), and again whenever an event of an item
    // switched on or off has changed the list.
    const auto findItems = [this]() __attribute__((noinline)) {
        // Two rows of 54 entries, point 2 first. Within a row the switch is at 0, the copies of
        // withPoint start at 1, those of offWithPoint at 21, pv2 is at 29, the resistor copies
        // start at 30, the point-1 followers at 34 and their originals at 44. So pv2 of point 3 is
        // entry 54 + 29 = 83.
        fOpItems.assign(2 * cRow, nullptr);
        for (int point : {2, 3}) {
            TCalcItem** row = fOpItems.data() + std::size_t(point - 2) * cRow;
            row[cUse] = NamedAt(point == 2 ? "Use2ndOp" : "Use3rdOp");
            for (std::size_t i = 0; i < std::size(withPoint); ++i)
                row[cWithPoint + i] = NamedAt(withPoint[i], point);
            for (std::size_t i = 0; i < std::size(offWithPoint); ++i)
                row[cOffWithPoint + i] = NamedAt(offWithPoint[i], point);
            row[cPv2] = NamedAt("pv2", point);
            for (std::size_t i = 0; i < std::size(withResistors); ++i)
                row[cWithResistors + i] = NamedAt(withResistors[i], point);
            for (std::size_t i = 0; i < std::size(withPoint1); ++i) {
                row[cCopies + i] = NamedAt(withPoint1[i], point);
                row[cFirsts + i] = NamedAt(withPoint1[i]);
            }
        }
        fOpItemsStamp = CalcItemListStamp();
    };
    // The stamp is tested at every access, because enabling an item raises events that may change
    // the item list and leave the kept pointers stale in the middle of a loop.
    const auto item = [&](std::size_t At) {
        if (fOpItemsStamp != CalcItemListStamp() || fOpItems.empty()) findItems();
        return fOpItems[At];
    };
    for (int point : {2, 3}) {
        const std::size_t row = std::size_t(point - 2) * cRow;
        const bool used = IsChecked(item(row + cUse));
        for (std::size_t i = 0; i < std::size(withPoint); ++i)
            EnableItem(item(row + cWithPoint + i), used);
        if (!used)
            for (std::size_t i = 0; i < std::size(offWithPoint); ++i)
                EnableItem(item(row + cOffWithPoint + i), false);
        // At a used point pv2 also needs its point-1 item enabled, like the copies of withPoint1.
        EnableItem(item(row + cPv2), used && pv2()->GetEnabled());
        for (std::size_t i = 0; i < std::size(withResistors); ++i)
            EnableItem(item(row + cWithResistors + i), used && resistors);
        if (point == 2) EnableItem(FlowStateResAp2(), used && resistors);
        for (std::size_t i = 0; i < std::size(withPoint1); ++i) {
            // Both pointers are fetched before either item is written, so they come from the same
            // state of the table.
            const TCalcItem* first = item(row + cFirsts + i);
            TCalcItem* copy = item(row + cCopies + i);
            EnableItem(copy, used && first && first->GetEnabled());
        }
        // The substance module of an unused point keeps whatever phase it had until the point is
        // used.
        if (!used) continue;
        // The substance compound module of the point keeps the module's phase.
        QObject* document = SuperCalcModule();
        if (!document) document = GetOwnerSuperCalcModule();
        if (!document) continue;
        const QString name =
            point == 2 ? QStringLiteral("FCCMSubstances2") : QStringLiteral("FCCMSubstances3");
        // A compound module publishes the phase switch of the medium it embeds.
        if (QObject* compound = document->findChild<QObject*>(name)) {
            // A compound without a Phase property yields an invalid variant, which turns into a
            // null pointer, and the test below then skips it.
            auto* phase = qobject_cast<TCalcItem*>(compound->property("Phase").value<QObject*>());
            const int32_t own = MultiStatusOf(Phase());
            // Written only on a difference, so that an unchanged phase does not set off another
            // round of changes.
            if (phase && MultiStatusOf(phase) != own) SetStatus(phase, own);
        }
    }
    // Detail levels only steer what is displayed, so a run without a user interface ends here.
    if (IsChecked(NonGUI())) return;
    const bool use2 = IsChecked(Use2ndOp());
    const bool use3 = IsChecked(Use3rdOp());
    static constexpr const char* levelNames[] = {
        "t2",      "T1",    "pvc",    "pMaxPN",   "pMaxPNRes", "x",          "Cf",      "cf2",
        "Rho1",    "rho2",  "pv2",    "rho2Star", "cf2Star",   "kappa2Star", "rho2r",   "t2r",
        "t2v",     "rho2v", "Z1",     "Z2",       "xmv2",      "CpL2",       "PhiRel",  "xConc",
        "PhiRel2", "H1",    "S1",     "h2",       "dhv2",      "xFG",        "xFG1",    "u",
        "u2",      "u2v",   "u2r",    "Re",       "uDiP1",     "uDiP2",      "MaDN",    "Relii",
        "fl2",     "Kc",    "zy",     "xt",       "fd",        "Eta1",       "Ny1",     "fp",
        "Tv1",     "Pv1",   "pv2",    "SigmaV",   "SigmaI",    "SigmaMR",    "SigmaID", "SigmaCh",
        "SigmaP",  "Sigma", "pMaxPN", "pMaxPNRes"};
    // The items of the names, found once for the item list (a lookup finds
    // and changes nothing, so all are found at once).
    const auto find = [this] {
        fOpLevelItems.resize(std::size(levelNames));
        for (std::size_t i = 0; i < std::size(levelNames); ++i) {
            TOpLevelItems& items = fOpLevelItems[i];
            // Without the point-1 item the copies are not searched, and the loop below skips the
            // row.
            items.A = this->NamedAt(levelNames[i]);
            items.B = items.A ? this->NamedAt(levelNames[i], 2) : nullptr;
            items.C = items.A ? this->NamedAt(levelNames[i], 3) : nullptr;
        }
        fOpLevelItemsStamp = CalcItemListStamp();
    };
    for (std::size_t i = 0; i < std::size(levelNames); ++i) {
        // The events of the levels set before may have changed the item list.
        if (fOpLevelItemsStamp != CalcItemListStamp() || fOpLevelItems.empty()) find();
        // Taken as a copy and not as a reference: setting levels raises events, and a nested run
        // that refills fOpLevelItems would pull the row away.
        const TOpLevelItems items = fOpLevelItems[i];
        if (items.A) SynchronizeDetaillevel(items.A, items.B, items.C, use2, use3);
    }
}

// For single callers: reads the two use switches itself. The loop over all names passes them in,
// so that they are not looked up for every name.
void TCustomMCM3ControlValves::SynchronizeDetaillevel(TCalcItem* A, TCalcItem* B, TCalcItem* C) {
    if (!A) return;
    SynchronizeDetaillevel(A, B, C, IsChecked(Use2ndOp()), IsChecked(Use3rdOp()));
}

void TCustomMCM3ControlValves::SynchronizeDetaillevel(TCalcItem* A, TCalcItem* B, TCalcItem* C,
                                                      bool Use2, bool Use3) {
    // The first point's flag is read once: the other points only take it
    // over, which leaves it as it is.
    const bool aShowAlways = A->GetShowAlways();
    // A copy counts only while its point is in use; a flag left on the item of an unused point
    // does not make the others visible.
    const bool showAlways = aShowAlways || (B && Use2 && B->GetShowAlways()) ||
                            (C && Use3 && C->GetShowAlways());
    // The three items one after the other, written out: this runs for some
    // sixty names on every calculation.
    if (showAlways) {
        A->SetShowAlways(true);
        if (B) B->SetShowAlways(true);
        if (C) C->SetShowAlways(true);
    } else {
        // The first point's flag is false in this branch, so the copies lose theirs.
        if (B) B->SetShowAlways(aShowAlways);
        if (C) C->SetShowAlways(aShowAlways);
    }
    // Read after the flags were set: a parameter always shown shows its
    // high detail level as the low one.
    const TEDetailLevel aLevel = A->GetDetailLevel();
    // One low level among the points in use pulls all three to low. With A high and B low, all
    // become dlLow if point 2 is used; if it is not, B and C are set to the high level of A.
    const bool low = aLevel == dlLow || (B && Use2 && B->GetDetailLevel() == dlLow) ||
                     (C && Use3 && C->GetDetailLevel() == dlLow);
    const TEDetailLevel level = low ? dlLow : aLevel;
    const auto take = [&](TCalcItem* item) {
        // When nothing is low the common level is A's own, and writing it back would change
        // nothing.
        if (!item || (!low && item == A)) return;
        // A parameter shown always shows at the low level already. Written
        // into it, the low level would take the place of the level its steps
        // gave it (they give it again on every run, and every change is a
        // state event), and it would stay shown once no longer shown always.
        if (low && showAlways && item->GetDetailLevel() == dlLow &&
            CompCalcLink::ParameterCast(item))
            return;
        item->SetDetailLevel(level);
    };
    take(A);
    take(B);
    take(C);
}

// Compares one pressure and up to two temperatures with the limits of a material. Null parameters
// and unavailable values are skipped, and each violation is posted at both the tested value and
// the limit.
void TCustomMCM3ControlValves::CheckMaterialMinMaxValues(TCalcParameter* P, TCalcParameter* T,
                                                         TCalcParameter* T2, TCalcParameter* PMax,
                                                         TCalcParameter* TMin, TCalcParameter* TMax,
                                                         std::span<TCalcItem* const> Further) {
    // The first place in the array is the item at which the message appears; the other two fill
    // its text.
    auto post = [this](int32_t No, TCalcItem* Carrier, TCalcItem* Tested, TCalcItem* Limit) {
        TCalcItem* const items[] = {Carrier, Tested, Limit};
        CreateMessage(No, items, CompCalcLink::cNormal);
    };
    if (P && PMax) {
        const Extended p = P->GetValue(), pmax = PMax->GetValue();
        // An excess that disappears within the comparison digits is taken as rounding and not
        // reported.
        if (MathUtil::AreAvail({p, pmax}) && p > pmax &&
            !MathUtil::Equal(p, pmax, cPressureDigits)) {
            post(904, P, P, PMax);
            post(904, PMax, P, PMax);
            // The further items receive the pressure message only if they have a text to which it
            // can refer.
            for (TCalcItem* item : Further)
                if (item && !item->GetText().isEmpty()) post(904, item, P, PMax);
        }
    }
    // The two temperatures are tested on their own, so one missing value does not stop the check
    // of the other.
    for (TCalcParameter* t : {T, T2}) {
        if (!t) continue;
        const Extended value = t->GetValue();
        if (!IsAvail(value)) continue;
        if (TMax) {
            const Extended tmax = TMax->GetValue();
            if (IsAvail(tmax) && value > tmax &&
                !MathUtil::EqualTemp(value, tmax, cTemperatureDigits)) {
                post(904, t, t, TMax);
                post(904, TMax, t, TMax);
            }
        }
        if (TMin) {
            const Extended tmin = TMin->GetValue();
            if (IsAvail(tmin) && value < tmin &&
                !MathUtil::EqualTemp(value, tmin, cTemperatureDigits)) {
                // 903 is the counterpart of 904 for a value below its lower limit, with the same
                // order of items.
                post(903, t, t, TMin);
                post(903, TMin, t, TMin);
            }
        }
    }
}

// Compares the operating and design values with the limits of the valve. All tests are
// independent, so one call can post several messages, and a missing value or limit drops only its
// own test.
void TCustomMCM3ControlValves::CheckValveMinMaxValues(TCalcParameter* P1Design,
                                                      TCalcParameter* P2Design,
                                                      TCalcParameter* T1MaxDesign,
                                                      TCalcParameter* TMinDesign,
                                                      TCalcParameter* Dp, TCalcParameter* X) {
    // Both values there and the first above (below) the second, not equal
    // to the digits.
    auto above = [](TCalcParameter* A, TCalcParameter* B, bool Temperature) {
        if (!A || !B) return false;
        const Extended a = A->GetValue(), b = B->GetValue();
        if (!MathUtil::AreAvail({a, b}) || !(a > b)) return false;
        return Temperature ? !MathUtil::EqualTemp(a, b, cTemperatureDigits)
                           : !MathUtil::Equal(a, b, cPressureDigits);
    };
    // Built on above with the arguments exchanged, so both directions share the same tests for
    // null, availability and digits.
    auto below = [&above](TCalcParameter* A, TCalcParameter* B, bool Temperature) {
        return above(B, A, Temperature);
    };
    // In every call First is the larger of the two values: the tested one for an upper limit, the
    // limit itself for ValveXmin. The message at the valve selection is posted as essential, the
    // two others as normal.
    auto post997 = [this](TCalcItem* Tested, TCalcItem* Limit, TCalcItem* First,
                          TCalcItem* Second) {
        TCalcItem* const onSelection[] = {OnlyFittingValves(), First, Second};
        CreateMessage(997, onSelection, CompCalcLink::cEssential);
        TCalcItem* const onTested[] = {Tested, First, Second};
        CreateMessage(997, onTested, CompCalcLink::cNormal);
        TCalcItem* const onLimit[] = {Limit, First, Second};
        CreateMessage(997, onLimit, CompCalcLink::cNormal);
    };
    // Here the smaller value comes first, the opposite of post997.
    auto post903 = [this](TCalcItem* A, TCalcItem* B) {
        TCalcItem* const onA[] = {A, A, B};
        CreateMessage(903, onA, CompCalcLink::cNormal);
        TCalcItem* const onB[] = {B, A, B};
        CreateMessage(903, onB, CompCalcLink::cNormal);
    };
    if (above(Dp, ValvedpMax(), false)) post997(Dp, ValvedpMax(), Dp, ValvedpMax());
    // The limits of X are not tested for a flashing medium.
    if (!Flashing()->GetChecked()) {
        if (above(X, ValveXmax(), false)) post997(X, ValveXmax(), X, ValveXmax());
        if (below(X, ValveXmin(), false)) post997(X, ValveXmin(), ValveXmin(), X);
    }
    if (above(P1Design, pmaxValve(), false)) post997(P1Design, pmaxValve(), P1Design, pmaxValve());
    if (above(P2Design, P1Design, false)) {
        // The outlet design pressure lies above the inlet one: (inlet, outlet).
        TCalcItem* const onInlet[] = {P1Design, P1Design, P2Design};
        CreateMessage(903, onInlet, CompCalcLink::cNormal);
        TCalcItem* const onOutlet[] = {P2Design, P1Design, P2Design};
        CreateMessage(903, onOutlet, CompCalcLink::cNormal);
    }
    // The lowest design temperature is held against the upper limit too, and the highest against
    // the lower one.
    for (TCalcParameter* t : {T1MaxDesign, TMinDesign}) {
        if (above(t, tmaxValve(), true)) post997(t, tmaxValve(), t, tmaxValve());
        if (below(t, tminValve(), true)) post903(t, tminValve());
    }
}

// Answers whether the inlet pipe needs no reducer check. A pipe larger than the valve counts as
// equal: both sizes are looked up in the valve's list, and pipe entry 5 against valve entry 4
// gives true.
bool TCustomMCM3ControlValves::DN1EqualDNV() const {
    if (LineSize()->GetChecked()) return true;
    // Only an inlet pipe entered by nominal size can be compared through the list; for the other
    // ways of entry the diameters decide later.
    if (EnterDi1()->GetSwitchStatus() != 0) return false;
    const TDataListSwitch* list = fListDN1Item;
    if (!list) return false;
    // A pipe size that is not in the valve's list has a negative index and is below any selected
    // entry. A modified valve size no longer stands for its list entry, so the answer is false.
    return list->IndexOfText(DN1()->GetText()) >= list->GetSwitchStatus() && !list->GetModified();
}

// Same rule for the outlet, except that the positions come from ListDN while the modified state is
// read from DNV.
bool TCustomMCM3ControlValves::DN2EqualDNV() const {
    if (LineSize()->GetChecked()) return true;
    if (MultiStatusOf(EnterDi()) != 0) return false;
    const TCalcItem* dn = DN();
    const TCalcItem* dnv = DNV();
    if (!dn || !dnv) return false;
    return ListDN()->IndexOfText(dn->GetText()) >= ListDN()->GetSwitchStatus() &&
           !dnv->GetModified();
}

// Without a seat diameter the valve's nominal size stands in; the result is NA if that is missing
// too.
Extended TCustomMCM3ControlValves::GetSeatValue() const {
    const Extended seat = Seat()->GetValue();
    return IsAvail(seat) ? seat : ValueOf(DNV());
}

// At most one of the two class lists is meant for display, and GlobeClass has precedence as soon
// as it is utilized.
TCalcListSwitch* TCustomMCM3ControlValves::GetVisibleValveClass() const {
    return GlobeClass()->GetUtilized() ? GlobeClass() : ValveClass();
}

teCvHardClass TCustomMCM3ControlValves::GetRealValveClass() const {
    const int32_t hard = HardClass()->GetSwitchStatus();
    const int32_t type = ValveType()->GetSwitchStatus();
    // The status is checked against both ends of the enumeration before the cast; an empty or
    // foreign status gives haNA. Without a valve type the class is returned as chosen, since the
    // correction needs the type.
    if (hard < 0 || hard >= int32_t(cEnumCount<teCvHardClass>)) return haNA;
    if (type < 0) return teCvHardClass(hard);
    return uReliability::RealHardClass(teCvHardClass(hard), teCVValveTypes(type));
}

void TCustomMCM3ControlValves::CheckQmOrQvReadonly() {
    // For a phase part the choice between Qm and Qv is left untouched.
    if (fIsPhaseMCM) return;
    // With the flow as the result of the calculation, its kind is no input and is locked; any
    // other task releases it again.
    if (TCalcItem* item = QmOrQv()) item->SetReadOnly(WhatToCalculate()->GetSwitchStatus() == ccQm);
}

// ---- Phase, flashing and take-over rules -------------------------------------------------

void TCustomMCM3ControlValves::CheckPhaseAndFlashing() {
    // The steps build on each other: flashing is settled first, from flow states and outlet
    // fractions, and the velocities, the Mach numbers and the outlet densities then follow it.
    const int32_t phase = MultiStatusOf(Phase());
    const bool extMixture = [this] {
        const int32_t type = MultiStatusOf(SubstanceType());
        return type >= 0 && BasicProc::IsExtMixture(teSubstanceType(type));
    }();
    const bool use2 = IsChecked(Use2ndOp());
    const bool use3 = IsChecked(Use3rdOp());
    TCalcItem* dissolvedGas = DissolvedGas();

    // 1. Compressible.
    Compressible()->SetSwitchStatus(phase != phLiquid ? 1 : 0);

    // 2. Flashing.
    bool flashing = IsFlashingState(FlowState()) || (use2 && IsFlashingState(FlowStateAp2())) ||
                    (use3 && IsFlashingState(FlowStateAp3()));
    // Second way to flashing: an extended mixture with a positive outlet gas fraction at a point
    // in use, even if no flow state reports it. Media that are vapour or gas at the inlet are
    // excluded.
    if (!flashing && extMixture && phase != phVapour && phase != phGas && phase != phGasOp) {
        auto positive = [](const TCalcParameter* P) {
            const Extended v = P->GetValue();
            return IsAvail(v) && v > 0;
        };
        flashing = positive(xFG()) || (use2 && positive(xFGAp2())) || (use3 && positive(xFGAp3()));
    }
    Flashing()->SetChecked(flashing);

    // 3. Outlet vapour pressures take the inlet ones over where these are given.
    const bool dissolved = dissolvedGas && dissolvedGas->GetUtilized() && IsChecked(dissolvedGas);
    TCalcItem* pv1 = Pv1();
    // A part of a two-phase document leaves the outlets it shares with the document's main
    // module to that module, which holds the inlet vapour pressures of every point: as two
    // writers of one outlet, each undid the other's take-over and so calculated the other
    // again, without end.
    const TCalcModule* twoPhaseModule = [this]() -> const TCalcModule* {
        // Null for a module that is no phase part, so the test below then lets every outlet
        // through.
        const TSCMCVMixPhase* twoPhase = fIsPhaseMCM ? TwoPhaseDocumentOfPart(*this) : nullptr;
        return twoPhase ? twoPhase->MCMCvMixPhase() : nullptr;
    }();
    auto readByTwoPhaseModule = [twoPhaseModule](const TCalcItem* Outlet) {
        if (!twoPhaseModule) return false;
        // An outlet is shared when one of the items it feeds belongs to the main module of the
        // two-phase document.
        const std::vector<TCalcItem*>& targets = Outlet->TargetCalcItems();
        return std::any_of(targets.begin(), targets.end(), [twoPhaseModule](const TCalcItem* T) {
            return T->CalcModule() == twoPhaseModule;
        });
    };
    const std::pair<TCalcParameter*, const char*> pairs[] = {
        {pv2(), "Pv1"}, {pv2Ap2(), "Pv1Ap2"}, {pv2Ap3(), "Pv1Ap3"}, {pv2ApX(), "Pv1ApX"}};
    for (std::size_t i = 0; i < std::size(pairs); ++i) {
        TCalcParameter* outlet = pairs[i].first;
        if (readByTwoPhaseModule(outlet)) continue;
        TCalcItem* inlet = NamedAt(pairs[i].second);
        // For the fourth point the input state of Pv1 decides, while the value taken over still
        // comes from Pv1ApX.
        const TCalcItem* deciding = i == 3 ? pv1 : inlet;
        // With a dissolved gas the inlet pressure is taken over even if it was calculated. In the
        // other branch an overruling made by the user survives, as ClearTakeOver removes only the
        // program's.
        if (IsUserInput(deciding) || dissolved)
            TakeOver(outlet, ValueOf(inlet));
        else
            ClearTakeOver(outlet);
        // Read after the take-over so that the comparison sees its result. The outlet pressure is
        // displayed only when both values exist and differ within two digits.
        const Extended a = outlet->GetValue(), b = ValueOf(inlet);
        const bool hidden = !MathUtil::AreAvail({a, b}) || CompCalcLink::EqualValue(outlet, b, 2);
        outlet->SetDetailLevel(hidden ? dlInvisible : dlHigh);
    }

    // 4. Valve options show when checked.
    for (TCalcSwitch* s : {ValveFromDatabase(), BalancedTrim(), Bellows()})
        s->SetDetailLevel(s->GetChecked() ? dlLow : dlHigh);

    // 5., 6. Velocities and Mach numbers.
    u()->SetDetailLevel(flashing || IsMixedPhase(phase) ? dlLow : dlHigh);
    // Points 2 and 3 copy the level just given to the first point, so the three velocities stay
    // alike.
    uAp2()->SetDetailLevel(u()->GetDetailLevel());
    uAp3()->SetDetailLevel(u()->GetDetailLevel());
    // A flashing liquid has vapour at the outlet and so keeps its Mach numbers. The next statement
    // still leaves them at the high level, as low is reserved for single-phase gas and vapour.
    for (TCalcItem* item : TItems{static_cast<TCalcItem*>(MaDN()), MaDNAp2(), MaDNAp3()})
        item->SetUtilized(flashing || phase != phLiquid);
    MaDN()->SetDetailLevel(phase != phLiquid && !IsMixedPhase(phase) ? dlLow : dlHigh);
    MaDNAp2()->SetDetailLevel(MaDN()->GetDetailLevel());
    MaDNAp3()->SetDetailLevel(MaDN()->GetDetailLevel());

    // 7., 8.
    CheckXFGs();
    // What follows, reliability and outlet densities, is not decided in a part of a two-phase
    // document.
    if (fIsPhaseMCM) return;

    // 9. Reliability needs a single-phase medium.
    if (IsMixedPhase(phase) || MultiStatusOf(CalculatedPhase()) == cpZweiPhasig) {
        // The check mark is taken away before the switch is disabled, otherwise reliability would
        // stay on without a way to switch it off.
        if (UseReliability()->GetUtilized() && UseReliability()->GetChecked())
            UseReliability()->SetChecked(false);
        UseReliability()->SetEnabled(false);
    } else {
        UseReliability()->SetEnabled(true);
    }

    // 10., 11. Outlet densities.
    TCalcItem* const kappas[] = {kappa2Star(), kappa2StarAp2(), kappa2StarAp3()};
    // The density and kappa items of the three points are handled together, so that a rule reaches
    // each point in the same way.
    TCalcItem* const rho2s[] = {rho2(), rho2Ap2(), rho2Ap3()};
    if (flashing) {
        // For an extended mixture these liquid-side and vapour-side outlet values are not used,
        // and the kappa values are displayed in their place.
        for (TCalcItem* item :
             TItems{static_cast<TCalcItem*>(rho2Star()), rho2StarAp2(), rho2StarAp3(), CpL2(),
                    CpL2Ap2(), CpL2Ap3(), cf2Star(), cf2StarAp2(), cf2StarAp3()})
            item->SetUtilized(!extMixture);
        for (TCalcItem* item : kappas)
            item->SetDetailLevel(extMixture ? dlLow : dlInvisible);
        for (TCalcItem* item : rho2s)
            item->SetDetailLevel(dlLow);
        // Builds the item lists for the show and hide calls by name, in the order given.
        auto named = [this](std::initializer_list<const char*> Names) {
            std::vector<TCalcItem*> items;
            for (const char* name : Names)
                items.push_back(NamedAt(name));
            return items;
        };
        // Kept in a variable because three decisions below depend on it: whether the gas data are
        // displayed, and whether they are then checked as needed input.
        const bool noRho2Star = IsNA(rho2Star()->GetValue());
        // With a dissolved gas only M and RhoNRiM are asked for, and the alternative ways to give
        // the gas density are hidden.
        if (IsChecked(dissolvedGas)) {
            ShowIfMinus(named({"M", "RhoNRiM"}));
            std::vector<TCalcItem*> hidden = named({"RhoN", "Ri", "Sg"});
            hidden.push_back(Z2());
            HideIfMinus(hidden);
        } else {
            std::vector<TCalcItem*> items = named({"RhoN", "Ri", "M", "Sg"});
            items.push_back(Z2());
            items.push_back(RhoNRiM());
            // The gas data are needed when the user gave the inlet density himself or when no
            // vapour density came out of the calculation; otherwise they are clutter and are
            // hidden.
            if (IsUserInput(Rho1()) || noRho2Star)
                ShowIfMinus(items);
            else
                HideIfMinus(items);
        }
        if (noRho2Star) CheckParameters(named({"RhoN", "Ri", "M", "Sg"}), false);
        for (TCalcItem* item : TItems{static_cast<TCalcItem*>(rho2Star()), cf2Star(), kappa2Star()})
            item->SetCanBeOverruled(true);
    } else {
        for (TCalcItem* item : kappas)
            item->SetDetailLevel(dlInvisible);
        // Without flashing there is no separate outlet vapour, so its density and the liquid heat
        // capacity go out of use and rho2 drops back to the high level.
        for (TCalcItem* item : TItems{static_cast<TCalcItem*>(CpL2()), CpL2Ap2(), CpL2Ap3(),
                                      rho2Star(), rho2StarAp2(), rho2StarAp3()})
            item->SetUtilized(false);
        for (TCalcItem* item : rho2s)
            item->SetDetailLevel(dlHigh);
    }
}

// Decides which gas fractions are in use, by three cases: a mixed phase, a part of a two-phase
// document, and a single medium. CheckPhaseAndFlashing calls it after flashing has been settled.
void TCustomMCM3ControlValves::CheckXFGs() {
    const int32_t phase = MultiStatusOf(Phase());
    const bool use2 = IsChecked(Use2ndOp());
    const bool use3 = IsChecked(Use3rdOp());
    const bool extMixture = [this] {
        const int32_t type = MultiStatusOf(SubstanceType());
        return type >= 0 && BasicProc::IsExtMixture(teSubstanceType(type));
    }();
    // An outlet fraction is in use when its point is used and either the flow state is flashing or
    // an extended mixture has an available fraction above 0. A fraction of exactly 0 does not
    // count.
    auto rule = [extMixture](bool Used, const TCalcItem* State, const TCalcParameter* X) {
        if (!Used) return false;
        if (IsFlashingState(State)) return true;
        const Extended v = X->GetValue();
        return extMixture && IsAvail(v) && v > 0;
    };
    // The mixed phase only switches items on. Copies at an unused point are not switched off here
    // and keep their state.
    if (IsMixedPhase(phase)) {
        xFG1()->SetUtilized(true);
        xFG1ApX()->SetUtilized(true);
        if (use2) xFG1Ap2()->SetUtilized(true);
        if (use3) xFG1Ap3()->SetUtilized(true);
        for (TCalcItem* item : TItems{static_cast<TCalcItem*>(EnterXorH()), xFG(), h2(), dhv2(),
                                      xFGApX(), h2ApX(), dhv2ApX()})
            item->SetUtilized(true);
        if (use2)
            for (TCalcItem* item : TItems{static_cast<TCalcItem*>(xFGAp2()), h2Ap2(), dhv2Ap2()})
                item->SetUtilized(true);
        if (use3)
            for (TCalcItem* item : TItems{static_cast<TCalcItem*>(xFGAp3()), h2Ap3(), dhv2Ap3()})
                item->SetUtilized(true);
    } else if (fIsPhaseMCM) {
        // Only the liquid part can flash, so a gas or vapour part leaves its outlet fractions as
        // they are.
        if (phase == phLiquid) {
            xFG()->SetUtilized(rule(true, FlowState(), xFG()));
            xFGAp2()->SetUtilized(rule(use2, FlowStateAp2(), xFGAp2()));
            xFGAp3()->SetUtilized(rule(use3, FlowStateAp3(), xFGAp3()));
        }
    } else {
        auto point = [&](bool Used, const char* CalculatedPhase, TCalcParameter* X1,
                         TCalcParameter* X, const TCalcItem* State) {
            // A two-phase inlet brings inlet and outlet fraction into use together. In the other
            // case the inlet fraction goes off and the outlet one follows the rule above; an
            // unused point ends with both off.
            if (Used && MultiStatusOf(NamedAt(CalculatedPhase)) == cpZweiPhasig) {
                X1->SetUtilized(true);
                X->SetUtilized(true);
            } else {
                X1->SetUtilized(false);
                X->SetUtilized(rule(Used, State, X));
            }
        };
        point(true, "CalculatedPhase", xFG1(), xFG(), FlowState());
        // A fraction out of use is cleared, so that an old positive value is not mistaken for
        // flashing on the next pass through CheckPhaseAndFlashing.
        if (!xFG()->GetUtilized()) xFG()->SetValue(NA());
        point(use2, "CalculatedPhaseAp2", xFG1Ap2(), xFGAp2(), FlowStateAp2());
        point(use3, "CalculatedPhaseAp3", xFG1Ap3(), xFGAp3(), FlowStateAp3());
    }
    // For an extended mixture the fractions follow from its composition and must not be overruled;
    // this covers all points, used or not.
    for (TCalcItem* item : TItems{static_cast<TCalcItem*>(xFG()), xFGAp2(), xFGAp3(), xFGApX(),
                                  xFG1(), xFG1Ap2(), xFG1Ap3(), xFG1ApX()})
        item->SetAndCheckCanBeOverruled(!extMixture);
}

// Carries a user's value at point 1 over to points 2 and 3, with Value2 and Value3 already
// converted by the caller. FillUndefined additionally fills points without a value, and Force
// applies the rule outside optimisation too.
void TCustomMCM3ControlValves::CheckApXOverruled(TCalcParameter* Source, TCalcParameter* Target2,
                                                 TCalcParameter* Target3, Extended Value2,
                                                 Extended Value3, TCalcParameter* T1Ap2,
                                                 TCalcParameter* T1Ap3, TCalcParameter* P1Ap2,
                                                 TCalcParameter* P1Ap3, bool FillUndefined,
                                                 bool Force) {
    if (!Source) return;
    // Outside optimisation only the program's mark is removed. The overruled value itself stays
    // and from then on counts as the user's own, which ClearTakeOver leaves alone.
    if (!Optimization()->GetChecked() && !Force) {
        for (TCalcParameter* target : {Target2, Target3})
            if (target) target->SetSetByProgram(false);
        return;
    }
    // Both conditions are needed: a disabled source keeps its user state, but its value is not to
    // be passed on.
    if (Source->GetInputState() == isUser && Source->GetEnabled()) {
        TakeOver(Target2, Value2);
        TakeOver(Target3, Value3);
        return;
    }
    // Withdrawn before the filling below, since fill skips a target that has a value and an
    // earlier take-over would otherwise look like one.
    ClearTakeOver(Target2);
    ClearTakeOver(Target3);
    if (!FillUndefined) return;
    const int32_t phase1 = MultiStatusOf(CalculatedPhase());
    auto fill = [&](const char* Use, TCalcParameter* Target, Extended Value, TCalcParameter* T1,
                    TCalcParameter* P1, const char* CalculatedPhase) {
        // Only an existing target at a used point that has no value of its own is filled.
        if (!Target || !IsChecked(NamedAt(Use)) || IsAvail(Target->GetValue())) return;
        // The point needs its own inlet temperature and pressure as well as a value to take;
        // before that its phase is not known.
        if (!MathUtil::AreAvail({CalcValueOf(T1), CalcValueOf(P1), Value})) return;
        const int32_t phase = MultiStatusOf(NamedAt(CalculatedPhase));
        // Both statuses are tested before the casts. If the medium changes phase between point 1
        // and this point, the value of point 1 does not apply there and the target stays empty.
        if (phase < 0 || phase1 < 0 ||
            UBasicCalculation::PhaseChange(teCalculatedPhase(phase1), teCalculatedPhase(phase)))
            return;
        TakeOver(Target, Value);
    };
    fill("Use2ndOp", Target2, Value2, T1Ap2, P1Ap2, "CalculatedPhaseAp2");
    fill("Use3rdOp", Target3, Value3, T1Ap3, P1Ap3, "CalculatedPhaseAp3");
}

// The simple form of the rule for one target: it depends neither on optimisation nor on whether
// the source is enabled.
void TCustomMCM3ControlValves::CheckRho2Overruled(TCalcParameter* Source, TCalcParameter* Target,
                                                  Extended Value) {
    if (!Source || !Target) return;
    if (Source->GetInputState() == isUser)
        TakeOver(Target, Value);
    else
        ClearTakeOver(Target);
}

void TCustomMCM3ControlValves::Checkp2ordp() {
    // With resistors, or with P1 as the result, the outlet pressure itself must be given, so the
    // choice is set to inP2 and locked. In other cases just the lock goes and the last choice
    // remains.
    if (UseResistors()->GetChecked() || WhatToCalculate()->GetSwitchStatus() == ccP1) {
        P2OrDp()->SetSwitchStatus(inP2);
        P2OrDp()->SetReadOnly(true);
    } else {
        P2OrDp()->SetReadOnly(false);
    }
}

// ---- Pipe checks before and after the calculation ----------------------------------------

void TCustomMCM3ControlValves::CheckPipesBeforeCalculation(TCalcItem*& DNItem,
                                                           TCalcItem*& DN1Item) {
    // Chooses between typed sizes and size lists and returns through the two references the items
    // that stand for outlet and inlet size. CheckPipesAfterCalculation needs these to post its
    // messages at an item the user can see.
    TCalcItem* dnv = DNV();
    const bool manual = ManualDN()->GetChecked();
    if (manual) {
        ListDN()->SetDetailLevel(dlInvisible);
        DetailItem(dnv, dlLow);
        DNItem = dnv;
        DN1Item = fDNV1Item;
    } else {
        DetailItem(dnv, dlInvisible);
        ListDN()->SetDetailLevel(dlLow);
        DNItem = ListDN();
        DN1Item = fListDN1Item;
    }
    // Both inlet items are released first. The branch below locks at most the one in use, so a
    // lock from an earlier choice does not remain on the other.
    DNV1()->SetReadOnly(false);
    ListDN1()->SetReadOnly(false);
    if (LineValveSize()->GetChecked()) {
        if (manual) {
            DNV1()->SetValue(ValueOf(dnv));
            DNV1()->SetReadOnly(true);
        } else {
            // The whole state of the outlet list is copied, not just its text, so that the inlet
            // also counts as modified or user-given when the outlet does. The lock comes last.
            ListDN1()->SetModified(ListDN()->GetModified());
            ListDN1()->SetInputState(ListDN()->GetInputState());
            ListDN1()->SetText(ListDN()->GetText());
            ListDN1()->SetReadOnly(true);
        }
        for (TCalcItem* item :
             TItems{static_cast<TCalcItem*>(DNV1()), ListDN1(), MinDN1(), Maxu1()})
            item->SetDetailLevel(dlInvisible);
        // Maxu1 is invisible from here on, and an overruling left on it could not be seen or taken
        // back by the user.
        Maxu1()->SetOverruled(false);
        // The inlet size items are hidden while both sizes are equal, so messages about the inlet
        // go to the outlet's item.
        DN1Item = DNItem;
    } else {
        MinDN1()->SetDetailLevel(dlLow);
        Maxu1()->SetDetailLevel(dlLow);
        // Exactly one of the two inlet size items is visible, the typed size or the list.
        DNV1()->SetDetailLevel(manual ? dlLow : dlInvisible);
        ListDN1()->SetDetailLevel(manual ? dlInvisible : dlLow);
    }
}

namespace {

// Shows the inputs of a pipe that its way of entry needs and hides the others.
void HideOrShowPipe(TCalcModule* Module, int32_t EnterDi, TCalcItem* DN, TCalcItem* PN,
                    TCalcItem* Da, TCalcItem* T, TCalcItem* Di) {
    // Short fixed lists, on the stack: every calculation passes here.
    std::array<TCalcItem*, 4> hidden{};
    std::array<TCalcItem*, 2> shown{};
    // The counts limit the spans passed on, so the unused null places of the arrays do not reach
    // the module. A further way of entry with more items needs larger arrays.
    std::size_t hiddenCount = 0, shownCount = 0;
    switch (EnterDi) {
    case edDnAndPn:
        hidden = {Da, T, Di};
        hiddenCount = 3;
        shown = {DN, PN};
        shownCount = 2;
        break;
    case edDoAndT:
        hidden = {DN, PN, Di};
        hiddenCount = 3;
        shown = {Da, T};
        shownCount = 2;
        break;
    case edDi:
        hidden = {DN, PN, Da, T};
        hiddenCount = 4;
        shown = {Di};
        shownCount = 1;
        break;
    default:
        // An unknown or empty way of entry leaves the display as it is.
        return;
    }
    Module->HideIfMinus(std::span<TCalcItem* const>(hidden.data(), hiddenCount));
    Module->ShowIfMinus(std::span<TCalcItem* const>(shown.data(), shownCount));
}

} // namespace

void TCustomMCM3ControlValves::HideOrShowPipe1() {
    HideOrShowPipe(this, EnterDi1()->GetSwitchStatus(), DN1(), PN1(), DaP1(), tP1(), DiP1());
}

void TCustomMCM3ControlValves::HideOrShowPipe2() {
    HideOrShowPipe(this, MultiStatusOf(EnterDi()), DN(), PN(), DaP(), tp(), DiP());
}

// Runs once the results are there and takes the size items that CheckPipesBeforeCalculation chose.
// It posts the messages on rating, reducers and velocity, and decides whether a pipe shows all its
// items or only those of its way of entry.
void TCustomMCM3ControlValves::CheckPipesAfterCalculation(TCalcItem* DNItem, TCalcItem* DN1Item,
                                                          TCalcItem* PNItem) {
    auto post = [this](int32_t No, std::initializer_list<TCalcItem*> Items) {
        const std::vector<TCalcItem*> items(Items);
        CreateMessage(No, items, 0);
    };
    // Above the pipe's inner diameter by more than the reducer ratio.
    auto larger = [](const TCalcItem* Size, const TCalcItem* Di) {
        // An inner diameter of 100 gives a limit of 107: a size of 108 is reported, a size of 107
        // is not.
        const Extended limit = cReducerRatio * ValueOf(Di);
        const Extended size = ValueOf(Size);
        return size > limit && !MathUtil::Equal(size, limit, cReducerDigits);
    };

    // 1. Pressure rating of the valve.
    const Extended pnv = CalcValueOf(PNV());
    if (IsAvail(pnv)) {
        auto exceeds = [pnv](const TCalcItem* P1) {
            const Extended p1 = CalcValueOf(P1);
            return IsAvail(p1) && p1 > pnv;
        };
        // The highest of the inlet pressures need not be found: one used point above the rating is
        // enough, and the message is posted once.
        if (exceeds(P1()) || (IsChecked(Use2ndOp()) && exceeds(P1Ap2())) ||
            (IsChecked(Use3rdOp()) && exceeds(P1Ap3())))
            post(121, {PNItem});
    }

    // 2. Inlet reducer.
    TCalcItem* const inletPipe[] = {EnterDi1(), DN1(), PN1(), DaP1(), tP1(), DiP1()};
    // The diameters are compared only when the sizes are not already equal by nominal size and
    // both values are valid. If one of these conditions fails, the pipe goes back to its normal
    // display.
    if (DN1EqualDNV() || !ValueStateValid(fDNV1Item) || !ValueStateValid(DiP1()) ||
        !larger(fDNV1Item, DiP1())) {
        HideOrShowPipe1();
    } else {
        // The message names several pipe items, so all of them are made visible whatever the way
        // of entry.
        ShowIfMinus(inletPipe);
        post(9970, {DN1Item, DN1Item, DiP1(), DaP1(), DN1()});
        // A second message goes to the item through which the user enters the pipe, as this is the
        // one he can change.
        switch (EnterDi1()->GetSwitchStatus()) {
        case edDnAndPn:
            post(9970, {DN1(), DiP1(), DN1Item});
            break;
        case edDoAndT:
            post(9970, {DaP1(), DiP1(), DN1Item});
            break;
        case edDi:
            post(9970, {DiP1(), DiP1(), DN1Item});
            break;
        default:
            break;
        }
    }

    // 3. to 5. The outlet pipe against the valve, the velocity and the resistor.
    TCalcItem* dnv = DNV();
    TCalcItem* diP = DiP();
    TCalcItem* dn = DN();
    TCalcItem* daP = DaP();
    const int32_t enterDi = MultiStatusOf(EnterDi());
    // Null for an empty way of entry, hence the test before every message that is posted at it.
    TCalcItem* pipeItem = enterDi == edDnAndPn  ? dn
                          : enterDi == edDoAndT ? daP
                          : enterDi == edDi     ? diP
                                                : nullptr;
    // Set by any message about the outlet pipe. At the end it decides between showing all outlet
    // items and only those of the chosen entry.
    bool referred = false;
    if (!DN2EqualDNV() && ValueStateValid(dnv) && ValueStateValid(diP) && larger(dnv, diP)) {
        post(9971, {DNItem, DNItem, diP, dn, daP});
        if (pipeItem) post(9971, {pipeItem, diP, DNItem});
        referred = true;
    }
    const bool noDownstream = NoDownstreamPipe()->GetChecked();
    // A line of the valve's size has no free diameter to blame for the velocity, and without a
    // downstream pipe there is no velocity to test.
    if (!LineSize()->GetChecked() && !noDownstream) {
        const Extended u2 = CalcValueOf(uDiP2()), umax = CalcValueOf(MaxU2());
        if (MathUtil::AreAvail({u2, umax}) && u2 > umax) {
            post(932, {uDiP2(), uDiP2(), MaxU2(), diP});
            if (pipeItem) post(932, {pipeItem, uDiP2(), MaxU2(), diP});
            referred = true;
        }
    }
    if (UseResistors()->GetChecked() && !noDownstream &&
        ResistorType()->GetSwitchStatus() != rtSilencerIndirect) {
        struct TSize {
            TCalcItem* Size;
            int32_t No;
            TCalcItem* Carrier;
        };
        // Each row gives the size to compare, the message number and the item that carries it. For
        // DNcalc the carrier is another item, DNRes; the other two carry their own message.
        const TSize sizes[] = {
            {DNcalc(), 934, DNRes()}, {DNResSel(), 934, DNResSel()}, {DNResMa(), 9871, DNResMa()}};
        for (const TSize& s : sizes) {
            if (!ValueStateValid(s.Size) || !ValueStateValid(diP) || !larger(s.Size, diP)) continue;
            // The two messages expect their items in different order: 934 the size and then the
            // pipe, 9871 the pipe and then the carrier.
            if (s.No == 934)
                post(934, {s.Carrier, s.Size, diP});
            else
                post(9871, {s.Carrier, diP, s.Carrier});
            if (pipeItem) post(9871, {pipeItem, diP, s.Carrier});
            referred = true;
        }
    }

    // 6.
    if (referred) {
        // Collected by name, since the messages above may refer to any of them.
        std::vector<TCalcItem*> outletPipe;
        for (const char* name : {"EnterDi", "DN", "PN", "DaP", "tp", "DiP"})
            outletPipe.push_back(NamedAt(name));
        ShowIfMinus(outletPipe);
    } else {
        HideOrShowPipe2();
    }
}

// ---- Design envelope, pressure store and option states -----------------------------------

void TCustomMCM3ControlValves::SetPNSwitches() {
    // The names are the literals below: kept per name by NamedAt.
    auto parameter = [this](const char* Name) { return AsParameter(NamedAt(Name)); };
    Extended dp = NA(), u1 = NA(), u2 = NA();
    try {
        // Point 1 gives the starting values. The references below are parameters and not numbers,
        // so a later check can name the very item from which a limit comes.
        dp = dpin()->GetCalcValue();
        u1 = Maxu1Ap1()->GetValue();
        u2 = Maxu2Ap1()->GetValue();
        TCalcParameter* t1 = parameter("T1");
        fP1maxParam = parameter("P1");
        fP2maxParam = fp2Test[0];
        fT1maxParam = t1;
        fT2maxParam = t2();
        fTminParam = Lower(t1, t2());
        // The outlet velocity limits of two points are compared only if both flash or neither
        // does, which is why the state of point 1 is kept.
        const bool flashing1 = IsFlashingState(FlowState());
        struct TPoint {
            const char* Use;
            TCalcParameter* P1;
            TCalcParameter* P2;
            TCalcParameter* T1;
            TCalcParameter* T2;
            TCalcParameter* Dp;
            TCalcParameter* U1;
            TCalcParameter* U2;
            TCalcItem* FlowState;
        };
        // The row order matters: the loop treats index 0 as point 2 and index 1 as point 3.
        const TPoint points[] = {{"Use2ndOp", parameter("P1Ap2"), fp2Test[1], parameter("T1Ap2"),
                                  t2Ap2(), dpinAp2(), Maxu1Ap2(), Maxu2Ap2(), FlowStateAp2()},
                                 {"Use3rdOp", parameter("P1Ap3"), fp2Test[2], parameter("T1Ap3"),
                                  t2Ap3(), dpinAp3(), Maxu1Ap3(), Maxu2Ap3(), FlowStateAp3()}};
        for (int i = 0; i < 2; ++i) {
            const TPoint& p = points[i];
            if (!IsChecked(NamedAt(p.Use))) continue;
            fP1maxParam = Higher(fP1maxParam, p.P1);
            fP2maxParam = Higher(fP2maxParam, p.P2);
            fT1maxParam = Higher(fT1maxParam, p.T1);
            fT2maxParam = Higher(fT2maxParam, p.T2);
            // The lowest temperature may occur at the inlet or at the outlet, so both are tried.
            fTminParam = Lower(Lower(fTminParam, p.T1), p.T2);
            if (i == 0) {
                // The highest pressure difference and the lowest allowed inlet velocity win: 10 at
                // point 1 and 14 at point 2 give dp 14, limits 30 and 25 give u1 25.
                if (IsAvail(p.Dp->GetCalcValue()))
                    dp = MathUtil::MaxExtValue({dpin()->GetCalcValue(), p.Dp->GetCalcValue()});
                if (IsAvail(p.U1->GetCalcValue()))
                    u1 = MathUtil::MinExtValue({Maxu1Ap1()->GetCalcValue(), p.U1->GetCalcValue()});
            } else {
                if (MathUtil::AreAvail({dpinAp2()->GetCalcValue(), p.Dp->GetCalcValue()}))
                    dp = MathUtil::MaxExtValue(
                        {dpin()->GetCalcValue(), dpinAp2()->GetCalcValue(), p.Dp->GetCalcValue()});
                if (MathUtil::AreAvail({Maxu1Ap2()->GetCalcValue(), p.U1->GetCalcValue()}))
                    u1 = MathUtil::MinExtValue({Maxu1Ap1()->GetCalcValue(),
                                                Maxu1Ap2()->GetCalcValue(), p.U1->GetCalcValue()});
            }
            const Extended pointU2 = p.U2->GetCalcValue();
            // With a limit of 30 at point 1, a limit of 20 at point 2 replaces it when both points
            // agree on flashing; if only one of them flashes, 30 stays.
            if (IsAvail(pointU2) && pointU2 < u2 && flashing1 == IsFlashingState(p.FlowState))
                u2 = pointU2;
        }
    } catch (const std::exception&) {
        // The envelope is never left without references: the design values stand in.
        dp = u1 = u2 = NA();
        // The three numbers may be half merged when the exception comes, so they are dropped, and
        // the references are set anew as a whole.
        PresetEnvelopeReferences();
    }
    // Catches the references that are null without an exception, from a name not held or a missing
    // test pressure. Everything after this line uses the five pointers unchecked.
    if (!fP1maxParam || !fP2maxParam || !fT1maxParam || !fT2maxParam || !fTminParam)
        PresetEnvelopeReferences();

    // 5. The design values.
    fP1maxParam = Higher(fP1maxParam, pDesign());
    // The design values join last, so they become the reference only where they are stricter: a
    // design pressure of 25 replaces an operating 16, a design pressure of 10 does not.
    fP2maxParam = Higher(fP2maxParam, p2Design());
    fT1maxParam = Higher(fT1maxParam, tDesign());
    fT2maxParam = Higher(fT2maxParam, t2Design());
    fTminParam = Lower(fTminParam, tMinDesign());

    // 6. to 8. Maximum outputs and the valve requirements.
    const Extended p1max = fP1maxParam->GetValue(), p2max = fP2maxParam->GetValue();
    // Taken after the design values were merged, so the maxima written below already contain them.
    const Extended t1max = fT1maxParam->GetValue(), t2maxValue = fT2maxParam->GetValue();
    t1Max()->AssignValue(t1max, 0, false);
    t2max()->AssignValue(t2maxValue, 0, false);
    // The valve has to stand the highest temperature on either side, so the outlet design
    // temperature can raise the inlet maximum here.
    Extended tMax = t1max;
    if (const Extended v = tDesign()->GetValue(); IsAvail(v) && v > tMax) tMax = v;
    if (const Extended v = t2Design()->GetValue(); IsAvail(v) && v > tMax) tMax = v;
    fValveRequirements.tMax = tMax;
    Extended pMax = p1max;
    if (const Extended v = pDesign()->GetValue(); IsAvail(v) && v > pMax) pMax = v;
    fValveRequirements.pMax = pMax;
    // The pressure difference is NA when no point gave one or when the envelope had to be preset.
    fValveRequirements.dpMax = dp;
    const bool lineSize = LineSize()->GetChecked();
    // With line size the displayed maximum does not fall below 40: 16 becomes 40, while 63 stays.
    // The requirements for the valve stored above keep the real value.
    p1Max()->AssignValue(lineSize && p1max < cLineSizeMinPressure ? cLineSizeMinPressure : p1max, 0,
                         false);
    p2Max()->AssignValue(lineSize && p2max < cLineSizeMinPressure ? cLineSizeMinPressure : p2max, 0,
                         false);

    // 9. Pressure ratings of pipes of the valve's size.
    if (lineSize && IsChecked(CheckP1()) && !GetIsLoading()) {
        // The outlet rating is only filled when it is empty and not the user's, and it stays
        // editable.
        if (TCalcItem* pn = PN()) {
            pn->SetReadOnly(false);
            if (pn->GetInputState() != isUser && MultiStatusOf(pn) < 0) {
                const int index = DocumentPNIndex(false);
                if (index >= 0) {
                    SetStatus(pn, index);
                    pn->SetInputState(isDataBase);
                }
            }
        }
        // The inlet rating, in contrast, is set to the document's default whenever there is one
        // and is locked afterwards.
        PN1()->SetReadOnly(false);
        if (const int index = DocumentPNIndex(true); index >= 0) PN1()->SetSwitchStatus(index);
        PN1()->SetReadOnly(true);
    }

    // 10. The lowest allowed velocities, unless the user gave them.
    if (MaxU2()->GetInputState() != isUser) MaxU2()->AssignValue(u2, 0, false);
    // A limit the user entered is kept. In the other case the result of the merge is written even
    // if it is NA, which clears a limit from an earlier run.
    if (Maxu1()->GetInputState() != isUser) Maxu1()->AssignValue(u1, 0, false);
}

void TCustomMCM3ControlValves::SetPressureStore() {
    // Keeps the outlet and resistor pressures of all four points as they are now; place i of the
    // store belongs to point i + 1.
    const std::array<std::pair<TCalcParameter*, TCalcParameter*>, 4> points{
        {{p2(), p2res()}, {p2Ap2(), p2resAp2()}, {p2Ap3(), p2resAp3()}, {p2ApX(), p2resApX()}}};
    for (std::size_t i = 0; i < points.size(); ++i) {
        fPressureStore[i].p2 = points[i].first->GetValue();
        fPressureStore[i].p2Res = points[i].second->GetValue();
    }
    // Set last, so the store counts as filled only once every point has been written.
    fPressureStoreFilled = true;
}

void TCustomMCM3ControlValves::SetQmaxOutDated(bool Value) {
    // An unchanged flag causes no events, and a change of language must not mark results as out of
    // date.
    if (Value == FQmaxOutDated || GetTranslating()) return;
    FQmaxOutDated = Value;
    // Puts the old flag back on every way out, also after an exception. The first member is a
    // reference to the flag and the second a copy of its value taken before it is raised, so
    // nested use restores correctly.
    struct TRestore {
        bool& Flag;
        bool Old;
        ~TRestore() { Flag = Old; }
    } restore{fCheckingMessages, fCheckingMessages};
    // Has to be raised before the two calls below, as they are meant to run while message checking
    // is marked as in progress.
    fCheckingMessages = true;
    vDyn()->SetOutDated(Value);
    RecommendedCharacteristic()->SetOutDated(Value);
}

void TCustomMCM3ControlValves::CheckOptimization() {
    const bool opt = Optimization()->GetChecked();
    // The inherited A is the pipe material's elongation at fracture, which
    // the material needs whatever the optimisation: it is left alone here.
    for (TCalcItem* item :
         TItems{vDyn(), ax(), aMin(), RecommendChar(), PrintTable(), QMax(), QMin()})
        UtilizeItem(item, opt);
    TCalcItem* const recommendation[] = {RecommendedCharacteristic(),
                                         Control(),
                                         LoopGainRatio(),
                                         hTP(),
                                         Ci(),
                                         CiRHC(),
                                         CiRLC(),
                                         CiRFR()};
    // The recommendation needs both switches. If either is off, its results and all its inputs go
    // out of use in the other branch.
    if (opt && RecommendChar()->GetChecked()) {
        for (TCalcItem* item : recommendation)
            item->SetUtilized(true);
        // Each kind of control names the inputs it needs and those it does not, so that nothing
        // remains in use from the kind chosen before.
        auto utilize = [](std::initializer_list<TCalcItem*> On,
                          std::initializer_list<TCalcItem*> Off) {
            for (TCalcItem* item : On)
                item->SetUtilized(true);
            for (TCalcItem* item : Off)
                item->SetUtilized(false);
        };
        switch (Control()->GetSwitchStatus()) {
        case coFlow: {
            // Measurement is in neither list, because it depends on the set point and is settled
            // three statements further down.
            utilize({SetPoint(), ControlRange()},
                    {LevelDisturbance(), PressureControl(), ApplicationOf(), HeaterDisturbance()});
            SetPoint()->SetDetailLevel(dlInvisible);
            // The way of measuring matters only for a variable set point; a fixed one takes it out
            // of use.
            Measurement()->SetUtilized(SetPoint()->GetSwitchStatus() == spVariable);
            break;
        }
        case coLevel:
            utilize({LevelDisturbance()}, {SetPoint(), Measurement(), PressureControl(),
                                           ApplicationOf(), HeaterDisturbance(), ControlRange()});
            break;
        case coPressure:
            utilize({PressureControl(), ControlRange()},
                    {SetPoint(), Measurement(), LevelDisturbance(), ApplicationOf(),
                     HeaterDisturbance()});
            break;
        case coTemperature:
            utilize({ApplicationOf()}, {SetPoint(), Measurement(), LevelDisturbance(),
                                        PressureControl(), ControlRange()});
            // Among the temperature applications only the superheater has a heater disturbance. It
            // is set after ApplicationOf has come into use.
            HeaterDisturbance()->SetUtilized(ApplicationOf()->GetSwitchStatus() == apSuperHeater);
            break;
        default:
            break;
        }
    } else {
        for (TCalcItem* item : recommendation)
            item->SetUtilized(false);
        for (TCalcItem* item :
             TItems{static_cast<TCalcItem*>(ControlRange()), SetPoint(), Measurement(),
                    LevelDisturbance(), PressureControl(), ApplicationOf(), HeaterDisturbance()})
            item->SetUtilized(false);
    }
    // Called last and in both branches, when the inputs in use are settled.
    FindRecChar();
}

void TCustomMCM3ControlValves::ApplyResistorConstruction() {
    if (!UseResistors()->GetChecked()) return;
    // Copied once from point 1 and then given to the other three points, so that all calculate
    // with the same resistor.
    const tResistorList construction = LARes()->GetResistorList();
    for (TResistorOutputParameter* target : {LAResAp2(), LAResAp3(), LAResApX()})
        target->AssignConstruction(construction);
    // The change mark goes only after every point has taken the construction. If an assignment
    // throws, the mark stays.
    LARes()->SetConstructionChanged(false);
}

Extended TCustomMCM3ControlValves::ScaledValue(Extended X, Extended Y, Extended Z) {
    // Rescales X by the ratio Y / Z: 10, 6 and 4 give 15. A Z of zero or below, or any missing
    // value, gives NA and no division takes place.
    if (!MathUtil::AreAvail({X, Y, Z}) || !(Z > 0)) return NA();
    return X * Y / Z;
}

bool TCustomMCM3ControlValves::IsUsableValue(const TCalcParameter* P) {
    if (!P || !IsAvail(P->GetCalcValue())) return false;
    // A value can be available and still be unfit for use, when the worst message on it is a
    // calculation error, a limit of validity or a missing input. Other messages do not exclude it.
    const tCalcMessageType worst = P->GetTroubleType();
    return worst != cmCalculationError && worst != cmOutOfBounds && worst != cmMissingParameter;
}
