/*
 * Calculates a control valve for a flow of two phases by joining the results of a liquid part and
 * a vapour part, both reached through the owning document. The constructor makes the module's
 * items from a table of rows, and the accessors find them again by row position. A calculation in
 * a two-phase setting enables the operating points, splits the mass flow, merges the parts'
 * results, settles the outlet densities and then replaces old messages with new ones. Items sought
 * by name are kept in fKept and found again when the stamp of an item list changes. The last
 * methods carry point-1 values over to point X.
 */
#include "modules/controlvalves/MCMCvMixPhase.h"

#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "base/procs/BasicProcDisplay.h"
#include "core/framework/CompCalcLink.h"
#include "core/framework/CompCalcLinkItems.h"
#include "core/framework/CompCalcLinkLookupSwitches.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/framework/UBasicCalculation.h"
#include "core/framework/uSwitchValues.h"
#include "core/substances/UDBPropertyInterface.h"
#include "modules/controlvalves/CMControlValves.h"
#include "modules/controlvalves/MCMControlValvesItemAccess.h"
#include "modules/controlvalves/SCMCVMixPhase.h"

#include <QMetaProperty>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <span>
#include <vector>

using MathUtil::AreAvail;
using MathUtil::IsAvail;
using MathUtil::IsNA;
using MathUtil::NA;
using namespace MCMControlValvesItemAccess;

namespace {

// The item table writes these without the prefix: MP_ITEM pastes mpk in front of its Kind column,
// so the spelling must match. The kind decides which class NewItem creates and, through
// FQMP_CLASS_, which type the accessor casts to; a new kind needs both.
enum TMPKind : uint8_t {
    mpkInput,
    mpkInOut,
    mpkOverrule,
    mpkModify,
    mpkOutput,
    mpkSound,
    mpkString,
    mpkSwitch,
    mpkList,
    mpkDataList,
    mpkFluid
};

// Names the set of choices AddValues fills in. The constructor applies it to items that are a
// TCalcListSwitch, so on a row of another kind the value has no effect.
enum TMPValues : uint8_t {
    vlNone,
    vlXorQM,
    vlPhase,
    vlCalculatedPhase,
    vlSaturatedPhase,
    vlSubstanceType,
    vlGasMedium,
    vlPulpeType,
    vlHumidityType,
    vlRhoNRiM,
    vlStandardConditions,
    vlViscosityType
};

// Single bits, so a row can combine several with |. The constructor evaluates them in a fixed
// order, which matters for the three that shape the short caption: prime marks first, then
// mpNoShort, then the point's suffix.
enum TMPFlag : uint32_t {
    mpHigh = 1u << 0,
    mpLower0 = 1u << 1,
    mpPulpBounds = 1u << 2,
    mpHumidityBounds = 1u << 3,
    mpDatabase = 1u << 4,
    mpUsed = 1u << 5,
    mpNotModifiable = 1u << 6,
    mpNoShort = 1u << 7,
    mpPrime = 1u << 8,
    mpDoublePrime = 1u << 9,
    mpCaptionOnly = 1u << 10,
};

// One row of the item table. Source is null or names the item whose captions are taken over. The
// two caption pointers are dereferenced without a test, so they must not be null; an empty string
// means that the caption reached so far stays.
struct TMPRow {
    const char* Name;
    TMPKind Kind;
    TQuantity Quantity;
    TMPValues Values;
    const char* Source;
    int Point;
    uint32_t Flags;
    const char16_t* ShortCaption;
    const char16_t* Caption;
};

// clang-format off
const TMPRow cRows[] = {
#define MP_ITEM(Name, Kind, Quantity, Values, Source, Point, Flags, Short, Caption) \
    {#Name, mpk##Kind, Quantity, Values, Source, Point, Flags, Short, Caption},
#define MP_ITEM_MODULE MP_ITEM
#include "modules/controlvalves/MCMCvMixPhaseItems.h"
#undef MP_ITEM_MODULE
#undef MP_ITEM
};
// clang-format on

static_assert(std::size(cRows) == TMCMCvMixPhase::cMixItemCount);

// The order is the switch status: SplitFlow takes 0 as the split given by the vapour fraction, and
// CheckQmOrQvReadonly takes 1 as the single mass flows being entered. Swapping the entries would
// turn the meaning round without any compile error.
constexpr const char16_t* cXorQM[] = {u"Massendampfgehalt (Ventileintritt)",
                                      u"Einzelmassenstroeme"};

// Fills a list switch with the captions of one set. The captions' order gives the status numbers
// that the calculation compares, so it belongs to the behaviour and not just to the display.
void AddValues(TCalcListSwitch* List, TMPValues Values) {
    using namespace BasicDecl;
    switch (Values) {
    case vlNone:
        break;
    case vlXorQM:
        for (const char16_t* v : cXorQM)
            List->AddValue(QString::fromUtf16(v));
        break;
    case vlPhase:
        uSwitchValues::AssignCaptions(List, CPhase);
        break;
    case vlCalculatedPhase:
        uSwitchValues::AssignCaptions(List, cCalculatedPhase);
        break;
    case vlSaturatedPhase:
        uSwitchValues::AssignCaptions(List, cSaturatedPhase);
        break;
    case vlSubstanceType:
        uSwitchValues::AssignCaptions(List, cSubstanceType);
        break;
    case vlGasMedium:
        uSwitchValues::AssignCaptions(List, CGasMedium);
        break;
    case vlPulpeType:
        uSwitchValues::AssignCaptions(List, CPulpeType);
        break;
    case vlHumidityType:
        uSwitchValues::AssignCaptions(List, CHumidityType);
        break;
    case vlRhoNRiM:
        uSwitchValues::AssignCaptions(List, CRhonRiM);
        break;
    case vlStandardConditions:
        uSwitchValues::AssignCaptions(List, cStandardConditions);
        break;
    case vlViscosityType:
        uSwitchValues::AssignCaptions(List, CViscosityType);
        break;
    }
}

// Every enumerator has its case, so the nullptr at the end stands for a value outside the
// enumeration. The constructor uses the result without a null test; a kind added to TMPKind
// therefore needs a case here too. Strings and switches take no quantity, so that column is
// ignored for them.
TCalcItem* NewItem(QObject* Owner, const TMPRow& Row) {
    const TQuantity q = Row.Quantity;
    switch (Row.Kind) {
    case mpkInput:
        return new TInputParameter(Owner, q);
    case mpkInOut:
        return new TInOutParameter(Owner, q);
    case mpkOverrule:
        return new TOverruleParameter(Owner, q);
    case mpkModify:
        return new TModifyParameter(Owner, q);
    case mpkOutput:
        return new TOutputParameter(Owner, q);
    case mpkSound:
        return new tSoundOutputParameter(Owner, q);
    case mpkString:
        return new tCalcString(Owner);
    case mpkSwitch:
        return new TCalcSwitch(Owner);
    case mpkList:
        return new TCalcListSwitch(Owner);
    case mpkDataList:
        return new TDataListSwitch(Owner);
    case mpkFluid:
        return new TFluidDataMultiSwitch(Owner);
    }
    return nullptr;
}

// An inherited item by its published name in any letter case: the item list
// is not built while the items are made.
TCalcItem* InheritedItem(const QObject* Module, const char* Name) {
    // During construction this virtual call resolves to the class whose constructor is running, so
    // the search covers the properties of that class and its bases, but not those of a class
    // derived further.
    const QMetaObject* meta = Module->metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        // The first property with a matching name decides. If its value is not a TCalcItem the
        // cast gives nullptr and the search does not go on.
        if (qstricmp(property.name(), Name) == 0)
            return qobject_cast<TCalcItem*>(property.read(Module).value<QObject*>());
    }
    return nullptr;
}

// Point 1 and unknown numbers give an empty suffix, so the point-1 item carries the bare stem.
// Number 4 is the extra point X. PointName("Eta1", 3) gives "Eta1Ap3", PointName("Eta1", 1) gives
// "Eta1".
const char* Suffix(int Point) {
    switch (Point) {
    case 2:
        return "Ap2";
    case 3:
        return "Ap3";
    case 4:
        return "ApX";
    default:
        return "";
    }
}

QString PointName(const char* Stem, int Point) {
    return QLatin1String(Stem) + QLatin1String(Suffix(Point));
}

// An item that is no parameter reads as NA instead of failing, so callers can pass a lookup's
// result straight in and test just the value.
Extended CalcValueOf(const TCalcItem* Item) {
    const auto* p = CompCalcLink::ParameterCast(Item);
    return p ? p->GetCalcValue() : NA();
}

bool HasValue(const TCalcItem* Item) {
    return IsAvail(CalcValueOf(Item));
}

// The state and the value must both fit: a number entered by the user gives false, and so does a
// calculated item whose value is NA.
bool IsCalculatedValue(const TCalcItem* Item) {
    return Item && Item->GetInputState() == isCalculated && HasValue(Item);
}

// A calculated result written into any parameter kind, inputs included; an
// unchanged one is not written again, so that no link passes it on.
void SetCalculated(TCalcParameter* P, Extended Value) {
    if (!P) return;
    const Extended current = P->GetValue();
    // The state is compared as well as the value. A stored 5 that was calculated is left alone
    // when the new result is 5, but a 5 entered by the user is written again so that it becomes
    // calculated. Two NA values count as equal by their own test, since the number comparison is
    // reached just when both are available.
    if (P->GetInputState() == isCalculated &&
        ((IsNA(current) && IsNA(Value)) || (AreAvail({current, Value}) && current == Value)))
        return;
    P->SetValuesParallel(Value, isCalculated, P->GetCalcUnitNo(), false);
}

// Touches the parameter just when it is overruled, so calling it on every run causes no needless
// change.
void Release(TCalcParameter* P) {
    if (P && P->GetOverruled()) P->SetOverruled(false);
}

void Overrule(TCalcParameter* P, Extended Value) {
    if (P) P->OverruleValue(Value, false);
}

// A below B by more than the calculation's digits; false without both.
bool Below(Extended A, Extended B) {
    // The last test drops differences that vanish within the calculation's digits, so rounding
    // noise around a limit does not raise a message.
    return AreAvail({A, B}) && A < B && !MathUtil::Equal(A, B, BasicDecl::cDigits());
}

bool IsFlashing(int32_t FlowState) {
    return FlowState == fsFlashing;
}

} // namespace

namespace {

// The names the two-phase calculation finds items by on every run.
constexpr const char* cUnusedNames[] = {"tvc",   "TvcAp2",   "tvcAp3",   "UseResistors", "ChangePhase",
                                        "LARes", "LaTot",    "LAResAp2", "LaTotAp2",     "LAResAp3",
                                        "LaTotAp3", "La1",   "la2",      "dLaRes"};
// Looked up at points 1 to 4, point X included; CalculateTwoPhase sets their lower bound to 0.
constexpr const char* cSplitStems[] = {"QmL", "Qmlin", "QmV", "QmVin", "KvL", "KvV", "QvL", "QvV"};
constexpr const char* cMinusStems[] = {"LpAaL", "LpAaV", "PVerL", "PVerV"};
// The point is already written into the last two names, so this list is looked up for point 1
// alone.
constexpr const char* cMessageNames[] = {"CM", "RhoM", "rho2Star", "rho2StarAp2", "rho2StarAp3"};
constexpr const char* cCheckedNames[] = {"kv", "Qm", "P1", "p2", "xFG1", "Qmlin", "QmVin"};
constexpr const char* cSizedNames[] = {"kvs", "h"};
constexpr const char* cStepNames[] = {"h", "x", "xc", "dpXc"};

// The single items the two-phase calculation reads by name on every run, by
// stem and point: the module's own (TOwn) and those of each part (TPart).
struct TPointName {
    const char* Stem;
    int Point;
};
// The places in a point's row of the split and of the outlet densities.
constexpr std::size_t sxFG1 = 0, sQm = 1, sQmlin = 2, sQmVin = 3, sQmL = 4, sQmV = 5, cSplitRow = 6;
// These offsets must follow the order of the densities array in OwnNames, which fills the row by
// position.
constexpr std::size_t drho2 = 0, drho2r = 1, dt2 = 2, dT1 = 3, dP1 = 4, dRho1 = 5, cDensityRow = 6;
// Flat positions in one table, laid out in blocks. With oSplit at 12 and six entries per point, Qm
// of point 2 stands at 12 + 6 + 1 = 19. Code elsewhere computes positions from the block starts,
// so entries within a block cannot be moved freely.
enum TOwn : std::size_t {
    oFlowState = 0,           // points 1 to 4
    op2Star = oFlowState + 4, // points 1 to 4
    op2 = op2Star + 4,        // points 1 to 4
    oSplit = op2 + 4,         // a split row per point 1 to 3
    oNoOfEnteredOps = oSplit + 3 * cSplitRow,
    oNoOfValidOps,
    // The three outlet temperatures must stay next to each other: passT2 reaches them as ot2 +
    // Point - 1.
    ot2,
    ot2Ap2,
    ot2Ap3,
    oPv1,
    oT1,
    oP1,
    oSubstanceType,
    oDensities, // a density row per point 2 and 3
    // From here up to orho2LvAp3 the order must equal that of the afterwards array in OwnNames,
    // which is copied in by a running index.
    oStandardConditions = oDensities + 2 * cDensityRow,
    oTN0,
    oPN0,
    oRhoNRiM,
    oRhoN,
    oRi,
    oSg,
    oM,
    oZ1,
    oZ1Ap2,
    oZ1Ap3,
    orho2Lv,
    orho2LvAp2,
    orho2LvAp3,
    oxFG2L, // points 1 to 3
    oCount = oxFG2L + 3
};

// Evaluated at compile time, so a write past oCount would not compile. An enumerator without an
// assignment here would keep a null stem, which the compiler does not notice; a new entry in TOwn
// therefore needs its name added too.
constexpr std::array<TPointName, oCount> OwnNames() {
    std::array<TPointName, oCount> names{};
    for (int point = 1; point <= 4; ++point) {
        names[oFlowState + std::size_t(point - 1)] = {"FlowState", point};
        names[op2Star + std::size_t(point - 1)] = {"p2Star", point};
        names[op2 + std::size_t(point - 1)] = {"p2", point};
    }
    constexpr const char* split[] = {"xFG1", "Qm", "Qmlin", "QmVin", "QmL", "QmV"};
    for (int point = 1; point <= 3; ++point)
        for (std::size_t i = 0; i < cSplitRow; ++i)
            names[oSplit + cSplitRow * std::size_t(point - 1) + i] = {split[i], point};
    names[oNoOfEnteredOps] = {"NoOfEnteredOps", 1};
    names[oNoOfValidOps] = {"NoOfValidOps", 1};
    names[ot2] = {"t2", 1};
    names[ot2Ap2] = {"t2Ap2", 1};
    names[ot2Ap3] = {"t2Ap3", 1};
    names[oPv1] = {"Pv1", 1};
    names[oT1] = {"T1", 1};
    names[oP1] = {"P1", 1};
    names[oSubstanceType] = {"SubstanceType", 1};
    constexpr const char* densities[] = {"rho2", "rho2r", "t2", "T1", "P1", "Rho1"};
    for (int point = 2; point <= 3; ++point)
        for (std::size_t i = 0; i < cDensityRow; ++i)
            names[oDensities + cDensityRow * std::size_t(point - 2) + i] = {densities[i], point};
    constexpr const char* afterwards[] = {"StandardConditions",
                                          "TN0",
                                          "PN0",
                                          "RhoNRiM",
                                          "RhoN",
                                          "Ri",
                                          "Sg",
                                          "M",
                                          "Z1",
                                          "Z1Ap2",
                                          "Z1Ap3",
                                          "rho2Lv",
                                          "rho2LvAp2",
                                          "rho2LvAp3"};
    for (std::size_t i = 0; i < std::size(afterwards); ++i)
        names[oStandardConditions + i] = {afterwards[i], 1};
    for (int point = 1; point <= 3; ++point)
        names[oxFG2L + std::size_t(point - 1)] = {"xFG2L", point};
    return names;
}
constexpr std::array<TPointName, oCount> cOwnNames = OwnNames();

// The liquid and the vapour part share this layout, each with a table of its own. The block at pdp
// holds two entries per point: dp of point 3 is at pdp + 2 * (3 - 2) + 1 = pdp + 3, the last
// position before pCount.
enum TPart : std::size_t {
    pNoOfEnteredOps,
    pNoOfValidOps,
    pFlowState,           // points 1 to 4
    pt2 = pFlowState + 4, // t2, t2Ap2, t2Ap3
    pdp = pt2 + 3,        // dpLimit, dp of point 2, then of point 3
    pCount = pdp + 4
};
constexpr std::array<TPointName, pCount> PartNames() {
    std::array<TPointName, pCount> names{};
    names[pNoOfEnteredOps] = {"NoOfEnteredOps", 1};
    names[pNoOfValidOps] = {"NoOfValidOps", 1};
    for (int point = 1; point <= 4; ++point)
        names[pFlowState + std::size_t(point - 1)] = {"FlowState", point};
    names[pt2] = {"t2", 1};
    names[pt2 + 1] = {"t2Ap2", 1};
    names[pt2 + 2] = {"t2Ap3", 1};
    // dpLimit comes first and dp second for each point; the loop that enables them counts 0 and 1
    // over this pair.
    for (int point = 2; point <= 3; ++point) {
        names[pdp + 2 * std::size_t(point - 2)] = {"dpLimit", point};
        names[pdp + 2 * std::size_t(point - 2) + 1] = {"dp", point};
    }
    return names;
}
constexpr std::array<TPointName, pCount> cPartNames = PartNames();

// The items of a table of names in one module, found again when the module
// or its item list is another (stamps are unique and start at 1, so a table
// never found is found). A lookup finds and changes nothing, so the kept
// items are those the lookups would give now; the stamp is compared on every
// read, as a step may change the item list between two reads.
template <std::size_t K> struct TNamedTable {
    // The module is compared by address together with the stamp, because the same table may be
    // asked about another part later, for instance after the document's part was replaced.
    const TCustomMCM3ControlValves* Module = nullptr;
    uint64_t Stamp = 0;
    std::array<TCalcItem*, K> Items{};

    // The result is null when the module has no item of that name. The table holds borrowed
    // pointers, so callers ask again for each use instead of keeping the result across steps that
    // may rebuild the item list.
    TCalcItem* At(const TCustomMCM3ControlValves& From, const std::array<TPointName, K>& Names,
                  std::size_t Index) {
        if (Module != &From || Stamp != From.CalcItemListStamp()) [[unlikely]]
            Find(From, Names);
        return Items[Index];
    }
    // Kept out of line so that At, which runs many times per calculation, stays a short comparison
    // and an array read.
    [[gnu::noinline]] void Find(const TCustomMCM3ControlValves& From,
                                const std::array<TPointName, K>& Names) {
        for (std::size_t i = 0; i < K; ++i)
            Items[i] = From.NamedAt(Names[i].Stem, Names[i].Point);
        // Module and stamp are set together after the lookups, so the table counts as found just
        // when all entries were filled.
        Module = &From;
        Stamp = From.CalcItemListStamp();
    }
};

// The items of a list of stems at points 1 to Last, the missing ones left
// out, in the list's order, for the item list's stamp.
template <std::size_t K, int Last> struct TKeptList {
    uint64_t Stamp = 0;
    // Has room for one item per stem and point, so the counter in Found cannot run past the end.
    std::array<TCalcItem*, K * Last> Items{};
    std::size_t Count = 0;
    // Views this object's own array, so the list must outlive the span.
    std::span<TCalcItem* const> Span() const { return {Items.data(), Count}; }
};

// The kept list, found again when the item list changed. A lookup finds and
// changes nothing, so the kept items are those the lookups would give now
// (stamps start at 1: a list never found is found). Handed out as a copy:
// the steps that get it may calculate nested, which may find it anew.
template <std::size_t K, int Last>
TKeptList<K, Last> Found(const TCustomMCM3ControlValves& Module, TKeptList<K, Last>& Kept,
                         const char* const (&Stems)[K]) {
    // Missing items are dropped here, unlike in TNamedTable where they keep a null place. A
    // position in this list therefore says nothing about the stem or the point.
    if (Kept.Stamp != Module.CalcItemListStamp()) {
        Kept.Count = 0;
        for (const char* stem : Stems)
            for (int point = 1; point <= Last; ++point)
                if (TCalcItem* item = Module.NamedAt(stem, point)) Kept.Items[Kept.Count++] = item;
        Kept.Stamp = Module.CalcItemListStamp();
    }
    return Kept;
}

// PerformOpParameters: per point 2 and 3 the items switched on and off with
// the point, those that follow its use, the copies that follow their
// point-1 item and those point-1 items; then the detail-level triples.
constexpr const char* cOpEnabled[] = {"KvL", "QmL", "QvL", "KvV", "MaSS",
                                      "MpSS", "Fss", "xv1", "QmV", "QvV"};
constexpr const char* cOpUtilized[] = {"Qmlin", "fmss", "QmVin"};
// Both spellings are stored because some point-1 items differ from the stem in letter case, as
// with rho1V and Rho1V.
constexpr struct {
    const char* Stem;
    const char* Point1;
} cOpCopies[] = {{"rho1L", "rho1L"},
                 {"rho1V", "Rho1V"},
                 {"kappa1V", "Kappa1V"},
                 {"rho2L", "rho2L"},
                 {"cf2L", "cf2L"}};
constexpr const char* cOpLevels[] = {"Rho1", "rho2", "rho2Star", "rho2r"};
// The offsets are derived from the list sizes, so a name can be added without touching them. At
// present a point's row has 10 switched items, 3 that follow use, 5 copies and their 5 point-1
// items, 23 in all; the triples start at 46 and the table ends at 58.
constexpr std::size_t cOpUtilizedAt = std::size(cOpEnabled);
constexpr std::size_t cOpCopiesAt = cOpUtilizedAt + std::size(cOpUtilized);
constexpr std::size_t cOpFirstsAt = cOpCopiesAt + std::size(cOpCopies);
constexpr std::size_t cOpRow = cOpFirstsAt + std::size(cOpCopies);
constexpr std::size_t cOpLevelsAt = 2 * cOpRow;
constexpr std::size_t cOpCount = cOpLevelsAt + 3 * std::size(cOpLevels);

} // namespace

// What the lookups by name have found, kept from one run to the next. The pointers are borrowed:
// nothing here deletes an item. All stamps start at 0, so the first use of each entry does the
// lookups.
struct TMCMCvMixPhase::TKept {
    TKeptList<std::size(cUnusedNames), 1> Unused;
    TKeptList<std::size(cSplitStems), 4> Split;
    TKeptList<std::size(cMinusStems), 3> Minus;
    TKeptList<std::size(cMessageNames), 1> Messages;
    TKeptList<std::size(cCheckedNames), 1> Checked;
    TKeptList<std::size(cSizedNames), 1> Sized;
    // The step modules' items of cStepNames, per part (liquid, vapour) and
    // point 1 to 3, kept with the step and its item list's stamp.
    struct TStep {
        // The step's address is compared too, since a slot may meet another step module with a
        // stamp of its own.
        const TCalcModule* Step = nullptr;
        uint64_t Stamp = 0;
        std::array<TCalcItem*, std::size(cStepNames)> Items{};
        std::size_t Count = 0;
    };
    // Slots 0 to 2 are points 1 to 3 of the liquid part, 3 to 5 those of the vapour part.
    std::array<TStep, 6> Steps;
    uint64_t OpStamp = 0;
    std::array<TCalcItem*, cOpCount> Op{};
    TNamedTable<oCount> Own;
    // The liquid and the vapour part.
    std::array<TNamedTable<pCount>, 2> Parts;
};

// Makes the items in table order, since a row may take its captions from an earlier one. For each
// item the captions are settled first, from the source, then from the row, then with marks and
// suffix; bounds, states and detail level follow.
TMCMCvMixPhase::TMCMCvMixPhase(QObject* AOwner) : TCustomMCM3ControlValves(AOwner) {
    fKept = std::make_unique<TKept>();
    for (std::size_t i = 0; i < std::size(cRows); ++i) {
        const TMPRow& row = cRows[i];
        TCalcItem* source = nullptr;
        if (row.Source) {
            // Searches the rows before this one, as later items do not exist yet, and falls back
            // on an inherited item. A row used as Source must therefore stand above the rows that
            // name it. An unknown name leaves source null and the item keeps its own captions.
            for (std::size_t j = 0; j < i && !source; ++j)
                if (qstricmp(cRows[j].Name, row.Source) == 0) source = fMixItems[j];
            if (!source) source = InheritedItem(this, row.Source);
        }
        TCalcItem* item = NewItem(this, row);
        fMixItems[i] = item;
        if (auto* list = qobject_cast<TCalcListSwitch*>(item)) AddValues(list, row.Values);
        if (source) {
            // mpCaptionOnly leaves the short caption alone, for items that share a description but
            // not a symbol.
            if (row.Flags & mpCaptionOnly)
                item->SetCaption(source->GetCaption());
            else
                item->AssignCaptions(source);
        }
        // A caption written in the row comes after the source's and so replaces it.
        if (*row.Caption) item->SetCaption(QString::fromUtf16(row.Caption));
        if (*row.ShortCaption) item->SetShortCaption(QString::fromUtf16(row.ShortCaption));
        QString shortCaption = item->GetShortCaption();
        if (row.Flags & (mpPrime | mpDoublePrime)) {
            // The point members take the point-1 caption of their source.
            shortCaption = source ? source->GetShortCaption() : QString();
            // For a marked item the short caption is built anew from the source, so one given in
            // the row is not used. With a source caption "a", mpPrime gives a' and mpDoublePrime
            // gives a\"; if both were set, the single prime would win.
            shortCaption += (row.Flags & mpPrime) ? u'\'' : u'"';
        }
        // Stands between the mark and the suffix on purpose: such an item at point 2 shows the
        // point's suffix alone, at point 1 nothing.
        if (row.Flags & mpNoShort) shortCaption.clear();
        if (row.Point > 1) shortCaption += MCMControlValves::PointSuffix(row.Point);
        item->SetShortCaption(shortCaption);
        // Bounds exist for parameters, so the bound flags are ignored on switches and strings.
        if (auto* p = qobject_cast<TCalcParameter*>(item)) {
            if (row.Flags & mpLower0) p->SetLowerBound(0);
            if (row.Flags & mpPulpBounds) {
                p->SetLowerBound(0);
                p->SetUpperBound(16);
            }
            if (row.Flags & mpHumidityBounds) {
                p->SetLowerBound(0);
                p->SetUpperBound(1e5L);
            }
        }
        if (row.Flags & mpHigh) item->SetDetailLevel(dlHigh);
        // A database value is shown with that origin and cannot be changed by the user.
        if (row.Flags & mpDatabase) {
            item->SetInputState(isDataBase);
            item->SetCanBeModified(false);
        }
        if (row.Flags & mpNotModifiable) item->SetCanBeModified(false);
        if (row.Flags & mpUsed) item->SetIsUsed(true);
    }
    // The liquid's viscosities carry one prime, the vapour's two.
    for (int point = 1; point <= 4; ++point) {
        // Replaces whatever short captions these items have. Point 1 gets no suffix, and a name
        // that is not found is passed over.
        const QString suffix = point > 1 ? MCMControlValves::PointSuffix(point) : QString();
        if (TCalcItem* eta = N(PointName("Eta1", point)))
            eta->SetShortCaption(QStringLiteral(u"η1'") + suffix);
        if (TCalcItem* ny = N(PointName("Ny1", point)))
            ny->SetShortCaption(QStringLiteral(u"ν1'") + suffix);
    }
    // Comes last, when fMixItems holds an item for every row.
    BuildParameterList();
}

// Defined here and not in the header because destroying fKept needs the complete TKept, which is
// known in this source alone.
TMCMCvMixPhase::~TMCMCvMixPhase() = default;

namespace {
// The position of each row in the table.
enum TMPIndex : std::size_t {
// Expands the same table that fills cRows, so mpi plus a name is that row's index by construction,
// even after rows are inserted or moved.
#define MP_ITEM(Name, ...) mpi##Name,
#define MP_ITEM_MODULE MP_ITEM
#include "modules/controlvalves/MCMCvMixPhaseItems.h"
#undef MP_ITEM_MODULE
#undef MP_ITEM
};
} // namespace

// Generates a getter and a setter per row. The static_cast does no check at run time: it relies on
// NewItem having created the class that belongs to the row's Kind. The setter just replaces the
// pointer and does not delete the item held before.
#define MP_ITEM(Name, Kind, ...)                                                                   \
    FQMP_CLASS_##Kind* TMCMCvMixPhase::Name() const {                                              \
        return static_cast<FQMP_CLASS_##Kind*>(fMixItems[mpi##Name]);                              \
    }                                                                                              \
    void TMCMCvMixPhase::Set##Name(FQMP_CLASS_##Kind* Value) {                                     \
        fMixItems[mpi##Name] = Value;                                                              \
    }
#define MP_ITEM_MODULE MP_ITEM
#include "modules/controlvalves/MCMCvMixPhaseItems.h"
#undef MP_ITEM_MODULE
#undef MP_ITEM

TCalcItem* TMCMCvMixPhase::N(const QString& Name) const {
    return CalcItemByName(Name);
}

TCalcItem* TMCMCvMixPhase::N(const char* Name, int Point) const {
    return NamedAt(Name, Point);
}

TCalcParameter* TMCMCvMixPhase::P(const QString& Name) const {
    return CompCalcLink::ParameterCast(N(Name));
}

TCalcParameter* TMCMCvMixPhase::P(const char* Name, int Point) const {
    return CompCalcLink::ParameterCast(N(Name, Point));
}

// Decides the path of Calculate: any phase other than these two is left to the inherited
// single-phase calculation.
bool TMCMCvMixPhase::IsTwoPhase() const {
    const int32_t phase = Phase()->GetSwitchStatus();
    return phase == phMixPhaseV || phase == phMixPhaseG;
}

// ---- calculation --------------------------------------------------------------------------

namespace {

// Null when the owning calculation is of another type, so callers test the result before using it.
TSCMCVMixPhase* TwoPhaseDocument(const TCalcModule* Module) {
    return qobject_cast<TSCMCVMixPhase*>(Module->GetOwnerSuperCalcModule());
}

} // namespace

// Prepares the phase choice, the captions and the allowed substances on every run, then either
// hands over to the inherited calculation or runs the two-phase one. The preparation comes before
// the branch, so it also applies when another phase is set.
void TMCMCvMixPhase::Calculate() {
    if (!GetActive()) return;
    TVisibleSwitchIndexes twoPhase;
    twoPhase.Include(phMixPhaseV);
    twoPhase.Include(phMixPhaseG);
    Phase()->SetVisibleIndexes(twoPhase);
    // The two media rows say their phase from the start (a fresh or a read
    // document), not only after the phase was changed.
    const auto caption = [](TCalcItem* Item, const char* Caption) {
        // Written just on a difference, so an unchanged caption causes no change at each run.
        if (Item && Item->GetCaption() != QLatin1String(Caption))
            Item->SetCaption(QLatin1String(Caption));
    };
    // The current set is read, changed in one entry and written back, so other forbidden types
    // stay as they are. The vapour setting has to take stAir out again, since an earlier run with
    // the gas setting may have put it in.
    teForbiddenSubstanceTypes forbidden = FluidName()->GetForbiddenSubstanceTypes();
    if (Phase()->GetSwitchStatus() == phMixPhaseG) {
        caption(FluidName(), "Medium - nur Fluessigkeiten");
        caption(FluidnameV(), "Medium - nur Gase und Daempfe");
        // The liquid phase's medium is not offered as air.
        forbidden.Include(stAir);
    } else if (Phase()->GetSwitchStatus() == phMixPhaseV) {
        caption(FluidName(), "Medium");
        forbidden.Exclude(stAir);
    }
    FluidName()->SetForbiddenSubstanceTypes(forbidden);
    if (!IsTwoPhase()) {
        TCustomMCM3ControlValves::Calculate();
        return;
    }
    DoBeforeCalculate();
    // DoAfterCalculate is handed over as the closing step that belongs to DoBeforeCalculate, so
    // the calculation itself needs no clean-up of its own.
    CompCalcLink::TryFinally([&] { CalculateTwoPhase(); }, [&] { DoAfterCalculate(); });
}

// Keeps total flow, vapour fraction and the two single flows consistent for one point. In status 0
// the single flows follow the correction module's result; otherwise they are the input and give
// total and fraction. A liquid flow of 3 and a vapour flow of 1 give Qm = 4 and xFG1 = 100 * 1 / 4
// = 25.
void TMCMCvMixPhase::SplitFlow(int Point) {
    const std::size_t row = oSplit + cSplitRow * std::size_t(Point - 1);
    auto at = [row, this](std::size_t At) {
        return CompCalcLink::ParameterCast(fKept->Own.At(*this, cOwnNames, row + At));
    };
    TCalcParameter* xFG1 = at(sxFG1);
    TCalcParameter* qm = at(sQm);
    TCalcParameter* qmLin = at(sQmlin);
    TCalcParameter* qmVin = at(sQmVin);
    TCalcParameter* qmL = at(sQmL);
    TCalcParameter* qmV = at(sQmV);
    // QmL and QmV are not required here: where they are missing, the displayed split becomes NA
    // instead of the whole step being skipped.
    if (!xFG1 || !qm || !qmLin || !qmVin) return;
    if (XorQM()->GetSwitchStatus() == 0) {
        // The other setting writes these two as calculated, so that state is taken back when they
        // become inputs again.
        xFG1->IsNotLongerCalculated();
        qm->IsNotLongerCalculated();
        // The split the correction module found is shown, not entered.
        SetCalculated(qmVin, qmV ? qmV->GetValue() : NA());
        SetCalculated(qmLin, qmL ? qmL->GetValue() : NA());
        qmLin->SetDetailLevel(dlInvisible);
        qmVin->SetDetailLevel(dlInvisible);
        return;
    }
    qmLin->SetDetailLevel(dlLow);
    qmVin->SetDetailLevel(dlLow);
    const Extended liquid = qmLin->GetValue();
    const Extended vapour = qmVin->GetValue();
    if (AreAvail({liquid, vapour})) {
        const Extended sum = liquid + vapour;
        SetCalculated(qm, sum);
        // The fraction is in percent. A sum of zero has no fraction, so xFG1 becomes NA while Qm
        // still gets the 0; this also avoids dividing by zero.
        SetCalculated(xFG1, sum > 0 ? 100 * vapour / sum : NA());
    } else {
        // With one flow missing both results are cleared, so no total from an earlier input stays
        // visible.
        SetCalculated(qm, NA());
        SetCalculated(xFG1, NA());
    }
    // They are now derived from the two flows, and an overruled total would no longer match its
    // parts.
    qm->SetCanBeOverruled(false);
    xFG1->SetCanBeOverruled(false);
}

// One run of the two-phase calculation. The order matters: points are enabled before their flows
// are split, the flow states are merged before the densities that depend on them, and old messages
// go before the checks near the end create new ones. Without the document or a part, the blocks
// that need it are skipped and the rest still runs.
void TMCMCvMixPhase::CalculateTwoPhase() {
    TSCMCVMixPhase* document = TwoPhaseDocument(this);
    TCustomMCM3ControlValves* liquid =
        document && document->SCMLiquid() ? document->SCMLiquid()->MCMControlValves1() : nullptr;
    TCustomMCM3ControlValves* vapour =
        document && document->SCMVapour() ? document->SCMVapour()->MCMControlValves1() : nullptr;
    const bool use2 = Use2ndOp()->GetChecked();
    const bool use3 = Use3rdOp()->GetChecked();
    // Asks the table at each use instead of holding pointers in locals, because steps in between
    // may change the item list.
    auto own = [this](std::size_t At) { return fKept->Own.At(*this, cOwnNames, At); };
    auto ownParameter = [&](std::size_t At) { return CompCalcLink::ParameterCast(own(At)); };
    // Of the liquid (0) or the vapour (1) part.
    auto ofPart = [this](std::size_t Part, const TCustomMCM3ControlValves* Module, std::size_t At) {
        return fKept->Parts[Part].At(*Module, cPartNames, At);
    };
    // Point 1 is always in the list. The other two are independent of each other, so with just the
    // third switched on the result is 1 and 3.
    auto points = [&] {
        std::vector<int> used{1};
        if (use2) used.push_back(2);
        if (use3) used.push_back(3);
        return used;
    };

    // The outlet size items and the nominal pressure checked later.
    SetValveSizeReferences();
    IncCalcCounter();
    // Fetched here and used after the calculation, like the two pipe items below that
    // CheckPipesBeforeCalculation is given to fill.
    TCalcItem* pnItem = ValvePressureRatingItem();
    CheckPhaseAndFlashing();
    TCalcItem* dnItem = nullptr;
    TCalcItem* dn1Item = nullptr;
    CheckPipesBeforeCalculation(dnItem, dn1Item);

    // The temporary copy lives until the end of this statement, so its span stays valid during the
    // call.
    MakeNotUtilized(Found(*this, fKept->Unused, cUnusedNames).Span());

    PerformOpParameters();
    // A copy that outlives the loop: the span of a temporary would not.
    const auto split = Found(*this, fKept->Split, cSplitStems);
    // Compared first, so a bound that is already 0 is not set again at each run.
    for (TCalcItem* item : split.Span())
        if (auto* p = CompCalcLink::ParameterCast(item); p && p->GetLowerBound() != 0)
            p->SetLowerBound(0);
    HideIfMinus(Found(*this, fKept->Minus, cMinusStems).Span());

    if (Optimization()->GetChecked()) CheckIfCharIsPossible();
    CheckOptimization();

    // Comes after PerformOpParameters, which decides whether the entered flows of points 2 and 3
    // are in use.
    for (int point : points())
        SplitFlow(point);
    CheckQmOrQvReadonly();

    if (liquid && vapour) {
        // Entered points are joined with the larger count, valid ones with the smaller, since a
        // point holds just when both parts could calculate it. Parts with 3 and 2 give 3 entered
        // and 2 valid. If either count is missing, the present value stays.
        const Extended entered[] = {CalcValueOf(ofPart(0, liquid, pNoOfEnteredOps)),
                                    CalcValueOf(ofPart(1, vapour, pNoOfEnteredOps))};
        const Extended valid[] = {CalcValueOf(ofPart(0, liquid, pNoOfValidOps)),
                                  CalcValueOf(ofPart(1, vapour, pNoOfValidOps))};
        if (AreAvail({entered[0], entered[1]}))
            SetCalculated(ownParameter(oNoOfEnteredOps), std::max(entered[0], entered[1]));
        if (AreAvail({valid[0], valid[1]}))
            SetCalculated(ownParameter(oNoOfValidOps), std::min(valid[0], valid[1]));

        // The outlet temperature the user entered holds in both parts.
        // Point 1, 2 or 3 of t2 (t2, t2Ap2, t2Ap3).
        auto passT2 = [&](std::size_t Point) {
            TCalcParameter* mine = ownParameter(ot2 + Point - 1);
            for (std::size_t part = 0; part < 2; ++part) {
                auto* theirs = CompCalcLink::ParameterCast(
                    ofPart(part, part == 0 ? liquid : vapour, pt2 + Point - 1));
                if (!mine || !theirs) continue;
                // A temperature entered here is forced on both parts. Otherwise the parts are
                // released, so that a value forced in an earlier run does not outlast the user's
                // input.
                if (mine->GetInputState() == isUser)
                    Overrule(theirs, mine->GetValue());
                else
                    Release(theirs);
            }
        };
        passT2(1);
        // In a point that is in use, dpLimit and dp of both parts are switched on before the
        // temperature is passed.
        for (int point : {2, 3}) {
            if (point == 2 ? !use2 : !use3) continue;
            for (std::size_t part = 0; part < 2; ++part)
                for (std::size_t stem = 0; stem < 2; ++stem)
                    if (TCalcItem* item = ofPart(part, part == 0 ? liquid : vapour,
                                                 pdp + 2 * std::size_t(point - 2) + stem))
                        item->SetEnabled(true);
            passT2(std::size_t(point));
        }
    }

    CheckKvLimits();

    // The flow state: flashing liquid wins over choked vapour.
    if (liquid && vapour)
        for (int point = 1; point <= 4; ++point) {
            const std::size_t at = std::size_t(point - 1);
            const int32_t fromLiquid = MultiStatusOf(ofPart(0, liquid, pFlowState + at));
            const int32_t fromVapour = MultiStatusOf(ofPart(1, vapour, pFlowState + at));
            // The liquid's state is the default, and the vapour's matters just when it is choked
            // and the liquid does not flash. Flashing with choked gives flashing, any other liquid
            // state with choked gives choked, and everything else keeps the liquid's state.
            int32_t state = fromLiquid;
            if (fromLiquid != fsFlashing && fromVapour == fsChokedFlow) state = fsChokedFlow;
            // A negative number is not a switch status, so the switch then keeps its present one.
            if (state >= 0) SetStatus(own(oFlowState + at), state);
        }
    // Copies p2 of each of the four points, point X included; where p2 is NA the copy becomes NA
    // too.
    for (std::size_t at = 0; at < 4; ++at)
        if (TCalcParameter* star = ownParameter(op2Star + at))
            SetCalculated(star, CalcValueOf(own(op2 + at)));

    if (document) {
        if (document->CCRho2r()) document->CCRho2r()->SetEnabled(false);
        if (document->CCRho2v()) document->CCRho2v()->SetEnabled(true);
    }

    // Outlet densities of points 2 and 3.
    for (int point : {2, 3}) {
        if (point == 2 ? !use2 : !use3) continue;
        const std::size_t row = oDensities + cDensityRow * std::size_t(point - 2);
        auto at = [&](std::size_t At) { return ownParameter(row + At); };
        TCalcParameter* rho2 = at(drho2);
        TCalcParameter* rho2r = at(drho2r);
        // A flashing point gets an estimated density, any other the overruling derived from its
        // inlet density. Old overruling is released first in the flashing case, so that it cannot
        // influence the new estimate.
        if (IsFlashing(MultiStatusOf(own(oFlowState + std::size_t(point - 1))))) {
            Release(rho2);
            Release(rho2r);
            // Starts from the density, pressure and temperature at the outlet of point 1 and
            // carries the density over to this point's pressure and temperature.
            const Extended approx = UBasicCalculation::ApproxDensityOfGas(
                CalcValueOf(own(op2 + std::size_t(point - 1))), CalcValueOf(at(dt2)),
                CalcValueOf(rho2Lv()), CalcValueOf(p2()), CalcValueOf(t2()));
            TCalcParameter* t1 = at(dT1);
            TCalcParameter* p1 = at(dP1);
            // The callee has separate places for points 2 and 3. This pass fills the place of its
            // own point and gives nullptr for the other, which is why the estimate can stand in
            // both.
            CheckApXOverruled(rho2Lv(), point == 2 ? rho2 : nullptr, point == 3 ? rho2 : nullptr,
                              approx, approx, point == 2 ? t1 : nullptr, point == 3 ? t1 : nullptr,
                              point == 2 ? p1 : nullptr, point == 3 ? p1 : nullptr, false, false);
        } else {
            const Extended rho1 = CalcValueOf(at(dRho1));
            CheckRho2Overruled(rho2, rho2, rho1);
            CheckRho2Overruled(rho2r, rho2r, rho1);
        }
    }

    // The vapour's phase follows the kind of two-phase flow.
    if (Phase()->GetSwitchStatus() == phMixPhaseV) {
        PhaseV()->SetSwitchStatus(phVapour);
        TCalcParameter* pv1 = ownParameter(oPv1);
        const bool computed =
            pv1 && (pv1->GetInputState() == isDataBase || pv1->GetInputState() == isCalculated);
        // Pv1 keeps its value just when it and T1 are both calculated and available. In all other
        // cases it is overruled with the inlet pressure P1 and locked against input.
        if (pv1 && !(computed && IsCalculatedValue(own(oT1)) && IsCalculatedValue(pv1))) {
            Overrule(pv1, CalcValueOf(own(oP1)));
            pv1->SetReadOnly(true);
        }
    } else {
        PhaseV()->SetSwitchStatus(phGas);
    }

    SetPNSwitches();
    if (liquid && vapour) {
        // The checks below post their messages anew, so those of the last run are removed first;
        // otherwise a condition that no longer holds would stay reported.
        for (TCustomMCM3ControlValves* part : {liquid, vapour}) {
            // This list hides the lambda of the same name inside the loop.
            const std::vector<TCalcItem*> own = {part->kvs(), part->Optimization()};
            part->RemoveMessagesOf(own, false, -1);
        }
        // Advances together with the point, even when a step is missing, so each part and point
        // keeps its fixed slot in fKept->Steps.
        std::size_t slot = 0;
        for (TSCM3ControlValves* part : {document->SCMLiquid(), document->SCMVapour()})
            for (int point = 1; point <= 3; ++point, ++slot)
                if (TCMControlValves* step = part->CMControlValves(point)) {
                    // Found again when the step or its item list is another.
                    TKept::TStep& kept = fKept->Steps[slot];
                    if (kept.Step != step || kept.Stamp != step->CalcItemListStamp()) {
                        kept.Count = 0;
                        for (const char* name : cStepNames)
                            if (TCalcItem* item = step->CalcItemByName(QLatin1String(name)))
                                kept.Items[kept.Count++] = item;
                        kept.Step = step;
                        kept.Stamp = step->CalcItemListStamp();
                    }
                    // One place more than the names need, for the medium added below. Just the
                    // filled part is handed on, so no null entry from a missing item reaches the
                    // call.
                    std::array<TCalcItem*, std::size(cStepNames) + 1> stepItems{};
                    std::copy_n(kept.Items.begin(), kept.Count, stepItems.begin());
                    // The medium belongs to this module and not to the step, hence it is added at
                    // each run and not kept with the step's items.
                    stepItems[kept.Count] = FluidName();
                    step->RemoveMessagesOf(std::span(stepItems.data(), kept.Count + 1), false,
                                           -1);
                }
    }
    if (document) {
        document->RemoveMessagesDownStream();
        document->RemoveMessagesPipes();
    }
    RemoveMessagesOf(Found(*this, fKept->Messages, cMessageNames).Span(), false, -1);
    // The additional calculations build on these five values. If one of them is NA their messages
    // have lost their basis and are removed.
    if (!AreAvail({CalcValueOf(kv()), CalcValueOf(kvs()), CalcValueOf(own(oSplit + sQm)),
                   CalcValueOf(own(oP1)), CalcValueOf(p2())}) &&
        document)
        document->RemoveMessagesOfAdditionalCalculations();

    CheckParameters(Found(*this, fKept->Checked, cCheckedNames).Span(), false);
    // Size and stroke are checked once kv and the flow are calculated and both pressures are
    // known; before that, a missing value would just follow from incomplete input.
    if (IsCalculatedValue(kv()) && IsCalculatedValue(own(oSplit + sQm)) && HasValue(own(oP1)) &&
        HasValue(p2()))
        CheckParameters(Found(*this, fKept->Sized, cSizedNames).Span(), false);
    // Reported when the required kv is larger than the valve's kvs; equal values pass. The message
    // is created twice, once with each item in front, so that both of them show it.
    if (AreAvail({CalcValueOf(kv()), CalcValueOf(kvs())}) &&
        kv()->GetCalcValue() > kvs()->GetCalcValue()) {
        TCalcItem* const onKvs[] = {kvs(), kvs(), kv()};
        CreateMessage(935, onKvs, CompCalcLink::cNormal);
        TCalcItem* const onKv[] = {kv(), kv(), kvs()};
        CreateMessage(935, onKv, CompCalcLink::cNormal);
    }
    CheckSubstances();

    CheckPipesAfterCalculation(dnItem, dn1Item, pnItem);
    CheckMessages(dnItem, dn1Item, false);
    CheckNoise();
    Pv1V()->SetDetailLevel(dlHigh);
    FindRecChar();
}

// Compares kvs with the suggested size and, if the user set a limit, the limit with kv and kvs. It
// also decides whether the limit items and aMin are shown.
void TMCMCvMixPhase::CheckKvLimits() {
    TCalcParameter* suggested = KvsSuggOpt();
    const bool suggestion = suggested->GetUtilized();
    const Extended vKvs = kvs()->GetCalcValue();
    const Extended vSugg = suggested->GetCalcValue();
    TCalcItem* const limitItems[] = {UsekvLimit(), kvLimit()};
    // The limit is shown when it is in use, or when the chosen valve is more than twice the
    // suggested size: with a suggestion of 40, a kvs of 90 shows it and 80 does not.
    if (UsekvLimit()->GetChecked())
        ShowIfMinus(limitItems);
    else if (suggestion && AreAvail({vKvs, vSugg}) && vKvs > 2 * vSugg)
        ShowIfMinus(limitItems);
    else
        HideIfMinus(limitItems);

    // The item that carries the message stands twice at the front of the list, followed by the one
    // it is compared with.
    auto post = [this](int32_t No, TCalcItem* On, TCalcItem* Other, int8_t Importance) {
        TCalcItem* const list[] = {On, On, Other};
        CreateMessage(No, list, Importance);
    };
    if (suggestion) {
        // The suggestion may be missed by a factor of 1.1 before this is reported. For a
        // suggestion of 110 the bound is 100: a kvs of 99 raises the message, 105 does not.
        if (Below(vKvs, vSugg / 1.1L)) post(949, kvs(), suggested, CompCalcLink::cEssential);
        TCalcParameter* aMinItem = aMin();
        TCalcItem* const aMinList[] = {aMinItem};
        // Explains a missing suggestion: everything else is calculated, yet none was found and
        // aMin is above 10. Both items then point at each other and aMin is shown; otherwise aMin
        // goes back to hidden.
        if (IsCalculatedValue(kv()) && IsCalculatedValue(kvs()) && IsCalculatedValue(aMinItem) &&
            !IsAvail(vSugg) && aMinItem->GetCalcValue() > 10) {
            post(9969, aMinItem, suggested, CompCalcLink::cNormal);
            post(9969, suggested, aMinItem, CompCalcLink::cNormal);
            ShowIfMinus(aMinList);
        } else {
            HideIfMinus(aMinList);
        }
    }
    if (UsekvLimit()->GetChecked()) {
        TCalcItem* const limit[] = {kvLimit()};
        CheckParameters(limit, false);
        const Extended vLimit = kvLimit()->GetCalcValue();
        const Extended vKv = kv()->GetCalcValue();
        // The same margin as for kvs, but here applied to the user's limit.
        if (suggestion && Below(vLimit, vSugg / 1.1L))
            post(949, kvLimit(), suggested, CompCalcLink::cEssential);
        // The limit should lie between kv and kvs. These two comparisons are exact, without the
        // margin above; equality raises nothing, and both items concerned get the message.
        if (AreAvail({vLimit, vKv}) && vLimit < vKv) {
            post(935, kvLimit(), kv(), CompCalcLink::cNormal);
            post(935, kv(), kvLimit(), CompCalcLink::cNormal);
        }
        if (AreAvail({vLimit, vKvs}) && vLimit > vKvs) {
            post(935, kvs(), kvLimit(), CompCalcLink::cNormal);
            post(935, kvLimit(), kvs(), CompCalcLink::cNormal);
        }
    }
}

void TMCMCvMixPhase::CheckSubstances() {
    // A mixture cannot be one part of a two-phase flow.
    const int32_t type = MultiStatusOf(fKept->Own.At(*this, cOwnNames, oSubstanceType));
    auto post = [this](int32_t No, TCalcItem* On) {
        TCalcItem* const list[] = {On, On};
        CreateMessage(No, list, CompCalcLink::cNormal);
    };
    // The three cases exclude each other, so one call posts at most one message. A negative status
    // is caught before the cast, as it names no substance type.
    if (type >= 0 && BasicProc::CanHandleTwoPhase(teSubstanceType(type)))
        post(979, FluidName());
    else if (SubstanceTypeV()->GetSwitchStatus() == stGERG)
        post(979, FluidnameV());
    // Two substances not chosen yet are not one substance.
    else if (Phase()->GetSwitchStatus() == phMixPhaseG && !FluidName()->GetText().isEmpty() &&
             FluidnameV()->GetText().compare(FluidName()->GetText(), Qt::CaseInsensitive) == 0)
        post(978, Phase());
}

// ---- reactions and item states -------------------------------------------------------------

void TMCMCvMixPhase::CalcEvent(tCalcEvent Event, TCalcItem* Info) {
    // UseResistors is handled apart from all other items, and just for the two change events; its
    // other events go the normal way below.
    if (Info && Info == UseResistors() && !IsDestroying() &&
        (Event == ceBeforeFieldChange || Event == ceValueFieldChange)) {
        // Two-phase flow is sized without outlet resistors: the switch steers
        // no resistor (the document cut those links) and goes off again when
        // switched on. The single-phase handling, which trades the points'
        // outlet pressures for the resistors' at each change, does not apply.
        if (Event == ceValueFieldChange && UseResistors()->GetChecked()) {
            // The lock is lifted for the change and set again afterwards. A change event raised by
            // switching off finds the switch unchecked and takes the call below, so this does not
            // repeat itself.
            UseResistors()->SetReadOnly(false);
            UseResistors()->SetChecked(false);
            UseResistors()->SetReadOnly(true);
            return;
        }
        // Calls a class further up by name and so passes over the handling of
        // TCustomMCM3ControlValves.
        TCustomMCM3SubstancesMaterialPipe3Flow::CalcEvent(Event, Info);
        return;
    }
    // The inherited reaction comes first, so the wiring below works on a phase change that has
    // already been handled there.
    TCustomMCM3ControlValves::CalcEvent(Event, Info);
    // Only a new phase matters here; the document is sought after that is
    // known (nearly every event is of another item).
    if (Event != ceValueFieldChange || !Info || Info != Phase() || IsDestroying()) return;
    TSCMCVMixPhase* document = TwoPhaseDocument(this);
    // While the document is being built its wiring is not complete yet.
    if (!document || !document->GetWired()) return;
    const int32_t phase = Phase()->GetSwitchStatus();
    if (phase != phMixPhaseV && phase != phMixPhaseG) return;
    // A disabled liquid connector means that the two-phase links are not active, so they are set
    // up before one of the gas and vapour connectors is chosen.
    if (document->CalcConnectorLiquid() && !document->CalcConnectorLiquid()->GetEnabled())
        document->InitMixPhase();
    const bool ownVapour = phase == phMixPhaseV;
    // With its own vapour the vapour document takes the liquid's substance.
    document->CalcConnectorGas()->SetEnabled(!ownVapour);
    // Of the gas and the vapour connector exactly one is enabled, otherwise two sources would feed
    // the vapour part.
    document->CalcConnectorVapour()->SetEnabled(ownVapour);
    // The items that describe a separate second medium. They are of use just with a gas, as a
    // vapour shares the liquid's substance.
    TCalcItem* const vapourSubstance[] = {FluidnameV(), Pv1V(), Tv1V(), PcV(), TcV()};
    if (ownVapour)
        MakeNotUtilized(vapourSubstance);
    else
        MakeUtilized(vapourSubstance);
    // With the liquid's own vapour these gas data cannot be entered; with a separate gas they are
    // open to input.
    for (const char* name : {"RhoNRiM", "RhoN", "Ri", "Sg", "M", "Z1", "Z1Ap2", "Z1Ap3"})
        if (TCalcItem* item = N(name)) item->SetReadOnly(ownVapour);
    // The same texts as in Calculate. If they differed, the caption would change once here and
    // again with the next run.
    if (ownVapour) {
        FluidName()->SetCaption(QStringLiteral("Medium"));
    } else {
        FluidName()->SetCaption(QStringLiteral("Medium - nur Fluessigkeiten"));
        FluidnameV()->SetCaption(QStringLiteral("Medium - nur Gase und Daempfe"));
    }
}

// Marks which substance items are in use after a calculation, then runs the inherited ending. The
// latter stands outside the try block, so it is reached even when a mark could not be set.
void TMCMCvMixPhase::DoAfterCalculate() {
    try {
        using TAt = std::initializer_list<std::size_t>;
        auto item = [this](std::size_t At) { return fKept->Own.At(*this, cOwnNames, At); };
        auto utilize = [&](TAt Items, bool Value) {
            for (std::size_t at : Items)
                if (TCalcItem* target = item(at)) target->SetUtilized(Value);
        };
        TCalcItem* standard = item(oStandardConditions);
        // Temperature and pressure of the standard state are in use just when the user defines
        // that state; in the other settings they follow from the choice.
        if (standard) {
            standard->SetUtilized(true);
            utilize({oTN0, oPN0}, MultiStatusOf(standard) == scUser);
        }
        static constexpr TAt cGasGroup{oRhoNRiM, oRhoN, oRi, oSg, oM};
        const int32_t phase = Phase()->GetSwitchStatus();
        const bool flashing = Flashing()->GetChecked();
        // The items of points 1 to 3 follow the flash fraction of their point.
        auto followFlash = [&](TAt Items) {
            // Counts through the points while going through the items, so each list must be given
            // in the order point 1, 2, 3. The remainder lets a longer list start again at point 1.
            std::size_t point = 0;
            for (std::size_t at : Items) {
                TCalcItem* flash = item(oxFG2L + point);
                utilize({at}, flash && flash->GetUtilized());
                point = (point + 1) % 3;
            }
        };
        // A substance of the type stOthers needs its gas data from the user. With its own vapour
        // all are off; with a separate gas the group follows the flashing switch, and Z1 and
        // rho2Lv follow the flash fraction of their point.
        if (MultiStatusOf(item(oSubstanceType)) == stOthers) {
            if (phase == phMixPhaseV) {
                utilize(cGasGroup, false);
                utilize({oZ1, oZ1Ap2, oZ1Ap3, orho2Lv, orho2LvAp2, orho2LvAp3}, false);
            } else if (phase == phMixPhaseG) {
                utilize(cGasGroup, flashing);
                followFlash({oZ1, oZ1Ap2, oZ1Ap3});
                followFlash({orho2Lv, orho2LvAp2, orho2LvAp3});
            }
        } else {
            // For other substance types the gas data and Z1 are not in use. Just the density
            // rho2Lv can remain, with a separate gas and flashing switched on.
            utilize(cGasGroup, false);
            utilize({oZ1, oZ1Ap2, oZ1Ap3}, false);
            if (phase == phMixPhaseV)
                utilize({orho2Lv, orho2LvAp2, orho2LvAp3}, false);
            else if (phase == phMixPhaseG) {
                if (flashing)
                    followFlash({orho2Lv, orho2LvAp2, orho2LvAp3});
                else
                    utilize({orho2Lv, orho2LvAp2, orho2LvAp3}, false);
            }
        }
    } catch (...) {
        // The utilisation marks only decide what is shown.
    }
    TCustomMCM3ControlValves::DoAfterCalculate();
}

// When the single mass flows are entered the total is their sum, so there is no choice left
// between mass and volume flow.
void TMCMCvMixPhase::CheckQmOrQvReadonly() {
    QmOrQv()->SetReadOnly(XorQM()->GetSwitchStatus() == 1);
}

// Extends the inherited switching of the points by the two-phase items. The inherited step comes
// first, because the copies below read the marks that their point-1 items have after it.
void TMCMCvMixPhase::PerformOpParameters() {
    TCustomMCM3ControlValves::PerformOpParameters();
    // Found at once for the item list (a lookup finds and changes nothing),
    // and again before the next use when an event of an item switched on or
    // off has changed the list.
    const auto item = [this](std::size_t At) {
        // Tested on every access and not once per call: switching an item can change the list in
        // the middle of the loops, and pointers found before would then be out of date.
        if (fKept->OpStamp != CalcItemListStamp()) {
            std::array<TCalcItem*, cOpCount>& op = fKept->Op;
            for (int point : {2, 3}) {
                const std::size_t row = std::size_t(point - 2) * cOpRow;
                for (std::size_t i = 0; i < std::size(cOpEnabled); ++i)
                    op[row + i] = N(cOpEnabled[i], point);
                for (std::size_t i = 0; i < std::size(cOpUtilized); ++i)
                    op[row + cOpUtilizedAt + i] = N(cOpUtilized[i], point);
                for (std::size_t i = 0; i < std::size(cOpCopies); ++i) {
                    op[row + cOpCopiesAt + i] = N(cOpCopies[i].Stem, point);
                    // The point-1 item does not depend on the point, so it stands in both rows;
                    // this keeps the offsets equal for points 2 and 3.
                    op[row + cOpFirstsAt + i] = N(cOpCopies[i].Point1);
                }
            }
            for (std::size_t i = 0; i < std::size(cOpLevels); ++i)
                for (int point = 1; point <= 3; ++point)
                    op[cOpLevelsAt + 3 * i + std::size_t(point - 1)] = N(cOpLevels[i], point);
            fKept->OpStamp = CalcItemListStamp();
        }
        return fKept->Op[At];
    };
    for (int point : {2, 3}) {
        const bool used = (point == 2 ? Use2ndOp() : Use3rdOp())->GetChecked();
        const std::size_t row = std::size_t(point - 2) * cOpRow;
        for (std::size_t i = 0; i < std::size(cOpEnabled); ++i)
            if (TCalcItem* target = item(row + i)) target->SetEnabled(used);
        for (std::size_t i = 0; i < std::size(cOpUtilized); ++i)
            if (TCalcItem* target = item(row + cOpUtilizedAt + i)) target->SetUtilized(used);
        // A copy is in use just when its point is and the point-1 item is too; a missing point-1
        // item counts as not in use.
        for (std::size_t i = 0; i < std::size(cOpCopies); ++i) {
            TCalcItem* point1 = item(row + cOpFirstsAt + i);
            if (TCalcItem* target = item(row + cOpCopiesAt + i))
                target->SetUtilized(used && point1 && point1->GetUtilized());
        }
    }
    for (std::size_t i = 0; i < std::size(cOpLevels); ++i) {
        // The same quantity at points 1, 2 and 3. The three are passed together so that they share
        // one level of detail.
        TCalcItem* a = item(cOpLevelsAt + 3 * i);
        TCalcItem* b = item(cOpLevelsAt + 3 * i + 1);
        TCalcItem* c = item(cOpLevelsAt + 3 * i + 2);
        SynchronizeDetaillevel(a, b, c);
    }
}

void TMCMCvMixPhase::SetCanBeOverruled() {
    TCustomMCM3ControlValves::SetCanBeOverruled();
    // Read after the inherited step, which may change this permission for rho2Lv. Points 2 and 3
    // then follow point 1, and never while the optimization is on.
    const bool allowed = !Optimization()->GetChecked() && rho2Lv()->GetCanBeOverruled();
    PerformParameter(rho2LvAp2(), allowed);
    PerformParameter(rho2LvAp3(), allowed);
}

// ---- point X ---------------------------------------------------------------------------------

void TMCMCvMixPhase::SetxFGforStrokePos(bool CheckAvail) {
    // The inherited values for point X come first and are then replaced by those of the document.
    // Without a document they remain.
    TCustomMCM3ControlValves::SetxFGforStrokePos(CheckAvail);
    TSCMCVMixPhase* document = TwoPhaseDocument(this);
    if (!document) return;
    Overrule(xFG1ApX(), document->GetxFG1x());
    // Released before the test below, so that a value forced in an earlier run does not count as a
    // present result.
    Release(xFG2LApX());
    // The fraction is forced when it cannot be calculated, or when point X flashes and still has
    // no value.
    if (!xFG2LCanBeCalculated() ||
        (!IsAvail(xFG2LApX()->GetValue()) && FlowStateApX()->GetSwitchStatus() == fsFlashing)) {
        Extended value = document->GetxFG2Lx();
        if (!IsAvail(value)) {
            // Fallback when the document has no value: the first point in use with a known flash
            // fraction serves as the base for the estimate, and later ones are not looked at. If
            // none qualifies, NA is passed on.
            for (int point = 1; point <= 3; ++point) {
                TCalcParameter* flash = P("xFG2L", point);
                if (!flash || !flash->GetUtilized() || !HasValue(flash)) continue;
                value = MCMControlValves::ApproxXfg(
                    CalcValueOf(p2ApX()), CalcValueOf(t2ApX()), flash->GetCalcValue(),
                    CalcValueOf(P("p2", point)), CalcValueOf(P("t2", point)));
                break;
            }
        }
        Overrule(xFG2LApX(), value);
    }
    // An overruled factor counts just for points that were entered. With 2 entered points those of
    // points 1 and 2 are looked at, with an unknown number just that of point 1.
    const Extended entered = CalcValueOf(N("NoOfEnteredOps"));
    const bool overruled = fmss()->GetOverruled() ||
                           (IsAvail(entered) && entered > 1 && fmssAp2()->GetOverruled()) ||
                           (IsAvail(entered) && entered > 2 && fmssAp3()->GetOverruled());
    if (overruled)
        Overrule(fmssApX(), document->Getfmssx());
    else
        Release(fmssApX());
}

// Supplies the substance data of point X. Values taken as constant are copied from point 1,
// densities that depend on pressure and temperature are carried over to the conditions at X.
void TMCMCvMixPhase::SetTwoPhaseDataForStrokePos(bool CheckAvail) {
    TCustomMCM3ControlValves::SetTwoPhaseDataForStrokePos(CheckAvail);
    // Point X keeps its own value just when it has one and the user did not enter Kappa1V; an
    // entered value holds at X as well.
    if (Kappa1V()->GetInputState() != isUser && HasValue(kappa1VApX()))
        Release(kappa1VApX());
    else
        Overrule(kappa1VApX(), Kappa1V()->GetValue());
    auto entered = [](const TCalcParameter* Source) {
        return Source && Source->GetInputState() == isUser;
    };
    // The third argument tells whether the source was entered by the user, so that SetApxValue can
    // treat entered and calculated sources differently.
    SetApxValue(rho1LApX(), rho1L()->GetValue(), entered(rho1L()), CheckAvail);
    SetApxValue(rho2LApX(), rho2L()->GetValue(), entered(rho2L()), CheckAvail);
    SetApxValue(Z1VApX(), Z1V()->GetValue(), entered(Z1V()), CheckAvail);
    using UBasicCalculation::ApproxDensityOfGas;
    // Carries the inlet density of point 1 from P1 and T1 over to the inlet conditions of point X.
    SetApxValue(rho1VApX(),
                ApproxDensityOfGas(CalcValueOf(N("P1ApX")), CalcValueOf(N("T1ApX")),
                                   Rho1V()->GetCalcValue(), CalcValueOf(N("P1")),
                                   CalcValueOf(N("T1"))),
                entered(Rho1V()), CheckAvail);
    SetApxValue(rho2LvApX(),
                ApproxDensityOfGas(CalcValueOf(p2ApX()), CalcValueOf(t2ApX()),
                                   rho2Lv()->GetCalcValue(), CalcValueOf(p2()), CalcValueOf(t2())),
                entered(rho2Lv()), CheckAvail);
    SetApxValue(P("rho2StarApX"),
                ApproxDensityOfGas(CalcValueOf(p2ApX()), CalcValueOf(t2ApX()),
                                   CalcValueOf(N("rho2Star")), CalcValueOf(p2()),
                                   CalcValueOf(t2())),
                entered(Rho1V()), CheckAvail);
    // Unless the user entered rho2, point X goes back to its own density, and a value forced
    // earlier is dropped.
    if (rho2()->GetInputState() != isUser) Release(rho2ApX());
}

void TMCMCvMixPhase::SetDataForStrokePos(bool CheckAvail) {
    TCustomMCM3ControlValves::SetDataForStrokePos(CheckAvail);
    auto entered = [](const TCalcParameter* Source) { return Source->GetInputState() == isUser; };
    // Status 1 selects ny1V, everything else eta1V. Just the selected one is passed on, and the
    // other item at point X is left as it was.
    if (ViscosityTypeV()->GetSwitchStatus() == 1)
        SetApxValue(ny1VApX(), Ny1V()->GetValue(), entered(Ny1V()), CheckAvail);
    else
        SetApxValue(eta1VApX(), Eta1V()->GetValue(), entered(Eta1V()), CheckAvail);
}
