// The installation side of the control-valve main module: pipes sized like
// the valve, the noise step of the chosen standard at every point with the
// result items that standard gives, the hints on coefficient curves missing
// from a database valve, the Kv-ratio captions in the unit of kvs, and the
// reset of the module's own states. Items are found by their published
// names; a name the module does not hold is skipped.
#include "modules/controlvalves/IControlValveOwner.h"
#include "modules/controlvalves/MCMControlValves.h"
#include "modules/controlvalves/MCMControlValvesItemAccess.h"

#include "base/declarations/MathUtil.h"
#include "base/procs/BasicProcDisplay.h"
#include "base/rtl/Translate.h"
#include "core/framework/CompCalcLink.h"
#include "core/framework/CompCalcLinkItems.h"
#include "core/framework/CompCalcLinkLookupSwitches.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "modulebase/UDBControlValveInterface.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>

using CompCalcLink::cNegligible;
using MathUtil::IsAvail;

namespace {

using MCMControlValvesItemAccess::IsChecked;
using MCMControlValvesItemAccess::MultiStatusOf;

using TNames = std::initializer_list<const char*>;

// The item's text is there and more than a single blank.
bool ShowsText(const TCalcItem* Item) {
    // A null item counts as showing nothing, so a caller can pass on the result of a lookup
    // without testing it first.
    if (!Item) return false;
    const QString text = Item->GetText();
    return !text.isEmpty() && text != QLatin1String(" ");
}

// The noise families in the order of the wiring tables.
enum TNoiseLink { lkISA89, lkVDMA79, lkVDMA89, lkIEC2003, lkNone };

// Gives the connector of one family at one point, or null when the document offers no owner
// interface or the link is lkNone. WireNoise tests each result, so a document without connectors
// is simply left unwired.
QObject* NoiseLink(QObject* Document, TNoiseLink Link, int Point) {
    const IControlValveOwner* owner = IControlValveOwner::Of(Document);
    if (!owner) return nullptr;
    switch (Link) {
    case lkISA89:
        return owner->GetCalcConnectorISA89(Point);
    case lkVDMA79:
        return owner->GetCalcConnectorVDMA79(Point);
    case lkVDMA89:
        return owner->GetCalcConnectorVDMA89(Point);
    case lkIEC2003:
        return owner->GetCalcConnectorIEC2003(Point);
    case lkNone:
        break;
    }
    return nullptr;
}

// At every point the other families go off before the chosen one goes on;
// lkNone leaves the links as they are.
void WireNoise(QObject* Document, TNoiseLink On) {
    if (On == lkNone) return;
    for (int point = 1; point <= 4; ++point) {
        for (TNoiseLink link : {lkISA89, lkVDMA79, lkVDMA89, lkIEC2003})
            if (link != On)
                if (QObject* c = NoiseLink(Document, link, point)) c->setProperty("Enabled", false);
        // The connector is known here only as a QObject, so it is switched through its property
        // name. Renaming that property in the connector class would not be caught by the compiler.
        if (QObject* c = NoiseLink(Document, On, point)) c->setProperty("Enabled", true);
    }
}

// The arrays behind these lists live as long as the lists themselves, at namespace scope. Passing
// a TNames by value therefore copies only the view and stays valid after the call.
constexpr TNames cGasSpectra{"g1", "g2", "dLGas0500", "dLGas1000", "dLGas2000", "dLGas4000"};
constexpr TNames cLiquidSpectra{"f1", "f2", "dLLiq0500", "dLLiq1000", "dLLiq2000", "dLLiq4000"};
// MaVC stands here and also in the name lists of the noise steps below. Whatever a step wants for
// MaVC has to be written after this list was switched, or this list undoes it.
constexpr TNames cOutletMach{"UseMaCorrection", "MaDN", "MaDNAp2", "MaDNAp3", "MaVC", "DLaMa"};
constexpr TNames cSizeSuggestions{"DNSug10", "DNSug07", "DNSug03", "DNSug100"};
// Each band is appended to a stem to form an item name: stem "Lwi" gives "Lwi0500" up to
// "Lwi8000", five items per stem.
constexpr const char* cBands[] = {"0500", "1000", "2000", "4000", "8000"};

} // namespace

// ---- pipes sized like the valve -------------------------------------------------------

void TCustomMCM3ControlValves::SuggestPipe(
    TCustomCalcMultiSwitch* DNList, TCustomCalcMultiSwitch* PNList,
    TCustomCalcMultiSwitch* ValveDNList, TCustomCalcMultiSwitch* ValvePNList,
    TCalcParameter* ValveDN, TCalcParameter* ValvePN, TCalcParameter* OuterDiameter,
    TCalcParameter* WallThickness, TCustomCalcMultiSwitch* EntryMode, TCalcSwitch* LineSizeSwitch) {
    // One missing item drops the whole suggestion before anything is written. SuggestPipeOnce
    // relies on this test and uses all ten pointers unchecked.
    if (!DNList || !PNList || !ValveDNList || !ValvePNList || !ValveDN || !ValvePN ||
        !OuterDiameter || !WallThickness || !EntryMode || !LineSizeSwitch)
        return;
    // Every write below recalculates the document, and the calculation hands
    // the valve size to the inlet pipe again. A suggestion started from there
    // would switch the entry mode while this one is still moving the pipe's
    // links, and leave the links of both entry modes on, which tie the outer
    // diameter to itself. The running suggestion ends with the values it
    // writes, so the nested one is left out.
    if (std::find(fPipesInSuggestion.begin(), fPipesInSuggestion.end(), EntryMode) !=
        fPipesInSuggestion.end())
        return;
    // The entry mode stands for the pipe. Inlet and outlet have one each, so a suggestion for the
    // other pipe may still run inside this one.
    fPipesInSuggestion.push_back(EntryMode);
    // The entry mode has to leave the list however the suggestion ends. One left behind after an
    // exception would make every later suggestion for this pipe return at the search above.
    CompCalcLink::TryFinally(
        [&] {
            SuggestPipeOnce(DNList, PNList, ValveDNList, ValvePNList, ValveDN, ValvePN,
                            OuterDiameter, WallThickness, EntryMode, LineSizeSwitch);
        },
        [&] {
            // Searched again instead of keeping an iterator from the push: a nested suggestion for
            // the other pipe adds to the same vector and can invalidate iterators.
            fPipesInSuggestion.erase(
                std::find(fPipesInSuggestion.begin(), fPipesInSuggestion.end(), EntryMode));
        });
}

// Does the work of SuggestPipe for one pipe: unlock the items, choose entry by size list or by
// diameter and wall, settle the pressure rating and its class, then lock size and entry mode while
// the line has the valve's size.
void TCustomMCM3ControlValves::SuggestPipeOnce(
    TCustomCalcMultiSwitch* DNList, TCustomCalcMultiSwitch* PNList,
    TCustomCalcMultiSwitch* ValveDNList, TCustomCalcMultiSwitch* ValvePNList,
    TCalcParameter* ValveDN, TCalcParameter* ValvePN, TCalcParameter* OuterDiameter,
    TCalcParameter* WallThickness, TCustomCalcMultiSwitch* EntryMode, TCalcSwitch* LineSizeSwitch) {
    // Read once, before the writes recalculate the document, so that the locks set at the end
    // match the branch taken here.
    const bool lineSize = LineSizeSwitch->GetChecked();
    TCustomCalcMultiSwitch* pnClass = PNClass();
    // While a document loads, or with no valve size available, no value is suggested; only the two
    // locks at the end are brought up to date.
    if (IsAvail(ValveDN->GetCalcValue()) && !GetIsLoading()) {
        // Without line size, or with the check on P1 off, the pipe keeps its values and merely
        // becomes editable again.
        if (!lineSize || !CheckP1()->GetChecked()) {
            pnClass->SetReadOnly(false);
            OuterDiameter->SetReadOnly(false);
            WallThickness->SetReadOnly(false);
        } else {
            QObject* document = Document();
            // An earlier run under line size ended with the size list and the entry mode
            // read-only, and possibly the class too. They are released before they are written.
            for (TCalcItem* item :
                 {static_cast<TCalcItem*>(DNList), static_cast<TCalcItem*>(PNList),
                  static_cast<TCalcItem*>(pnClass), static_cast<TCalcItem*>(EntryMode)})
                item->SetReadOnly(false);
            // Status 0 is entry by the size and rating lists, which the lookup below fills. Status
            // 1 is entry by outer diameter and wall thickness.
            EntryMode->SetSwitchStatus(0);

            // Nominal size: by the valve's size text and value, else by the
            // value alone, else by the value and the wall thickness.
            const Extended dn = ValveDN->GetValue();
            const IControlValveOwner* owner = IControlValveOwner::Of(document);
            int index = -1;
            // A size the user entered skips the lookup by text and is searched by its value alone.
            if (owner && ValveDN->GetInputState() != isUser && ShowsText(ValveDNList))
                index = owner->FirstDNIndex2(ValveDNList->GetText(), dn);
            if (owner && index == -1) {
                // The wall thickness is used only when the lookup by value throws. A negative
                // index returned by FirstDNIndex3 goes straight on to the pipe with the valve's
                // bore.
                try {
                    index = owner->FirstDNIndex3(dn);
                } catch (...) {
                    index = owner->FirstDNIndex1(dn, WallThickness->GetValue());
                }
            }
            if (index < 0) {
                // No standard pipe of that size: one of the valve's bore.
                EntryMode->SetSwitchStatus(1);
                OuterDiameter->SetReadOnly(false);
                WallThickness->SetReadOnly(false);
                // The wall is 1.2 % of the size but at least 2.5, the limit being passed at about
                // 208. Size 100 gives wall 2.5 and outer diameter 105; size 300 gives 3.6 and
                // 307.6. Subtracting both walls returns the valve's size as the inner diameter.
                const Extended thickness = std::max<Extended>(2.5L, 0.012L * dn);
                WallThickness->SetValue(thickness);
                OuterDiameter->SetValue(dn + 2 * thickness);
                // Both values are derived from the valve here, so they are locked again; the
                // branch for a valve without line size releases them.
                OuterDiameter->SetReadOnly(true);
                WallThickness->SetReadOnly(true);
            } else {
                DNList->SetSwitchStatus(index);
            }

            // Pressure rating: the valve's, else the pipe table's default.
            const bool valveRating = ValvePN->GetInputState() != isUser;
            // A rating the user chose for the pipe stays untouched; only the class below is still
            // matched to the valve.
            if (PNList->GetInputState() != isUser) {
                int rating = -1;
                if (valveRating && !ValvePNList->GetText().isEmpty())
                    rating = PNList->IndexOfText(ValvePNList->GetText());
                // DN1 marks the inlet pipe, which has a default rating index of its own. Without
                // an owner the rating stays -1.
                if (rating == -1 && owner)
                    rating = DNList == DN1() ? owner->GetFirstPN1Index() : owner->GetFirstPNIndex();
                // The rating found only fills an empty selection. One already selected is kept,
                // yet it too is marked as coming from the database.
                if (PNList->GetSwitchStatus() < 0) PNList->SetSwitchStatus(rating);
                PNList->SetInputState(isDataBase);
            }
            const int cls = valveRating && ShowsText(ValvePNList)
                                ? pnClass->IndexOfText(ValvePNList->GetText())
                                : -1;
            // PNClass is a single item for both pipes. It is locked when the valve's rating text
            // is one of its entries; otherwise status 1 is set and the class stays editable.
            if (cls >= 0) {
                pnClass->SetSwitchStatus(cls);
                pnClass->SetReadOnly(true);
            } else {
                pnClass->SetSwitchStatus(1);
            }
        }
    }
    // Reached on every path, also while loading, so the locks follow the line-size switch even
    // when no value was suggested.
    DNList->SetReadOnly(lineSize);
    EntryMode->SetReadOnly(lineSize);
}

// The inlet takes the valve's own inlet size, fListDN1Item and fDNV1Item, but shares ListPN and
// PNV with the outlet pipe, as there is one rating for the valve.
void TCustomMCM3ControlValves::SuggestPipe1() {
    SuggestPipe(DN1(), PN1(), fListDN1Item, ListPN(), fDNV1Item, PNV(), DaP1(), tP1(), EnterDi1(),
                LineSize());
}

void TCustomMCM3ControlValves::SuggestPipe2() {
    SuggestPipe(DN(), PN(), ListDN(), ListPN(), DNV(), PNV(), DaP(),
                qobject_cast<TCalcParameter*>(Named(QStringLiteral("tP"))), EnterDi(), LineSize());
}

// ---- noise standards ------------------------------------------------------------------

void TCustomMCM3ControlValves::CheckLiquidNoiseConnectors() {
    // Statuses 0 and 1 choose the two VDMA links, 2 and 3 share the IEC link. Any other status,
    // such as an empty selection, leaves the wiring of the last valid choice.
    const int32_t norm = MultiStatusOf(NoiseNormLiquid());
    WireNoise(Document(), norm == 0                ? lkVDMA79
                          : norm == 1              ? lkVDMA89
                          : norm == 2 || norm == 3 ? lkIEC2003
                                                   : lkNone);
}

void TCustomMCM3ControlValves::CheckGasNoiseConnectors() {
    // Gas differs from liquid from status 2 on: 2, 3 and 4 all use the ISA89 link. Both methods
    // switch the same connectors, so the one called last decides.
    const int32_t norm = MultiStatusOf(NoiseNormGas());
    WireNoise(Document(), norm == 0                ? lkVDMA79
                          : norm == 1              ? lkVDMA89
                          : norm >= 2 && norm <= 4 ? lkISA89
                                                   : lkNone);
}

namespace {

// The items of the names, and of each octave band of the stems.
std::vector<TCalcItem*> ItemsOf(const TCustomMCM3ControlValves& M, TNames Names,
                                TNames BandStems = {}) {
    // Names the module does not hold are dropped here, so the loops over the result need no null
    // test. With cAllBands the four stems give up to twenty items.
    std::vector<TCalcItem*> items;
    for (const char* name : Names)
        if (TCalcItem* item = M.CalcItemByName(QLatin1String(name))) items.push_back(item);
    for (const char* stem : BandStems)
        for (const char* band : cBands)
            if (TCalcItem* item = M.CalcItemByName(QLatin1String(stem) + QLatin1String(band)))
                items.push_back(item);
    return items;
}

void Utilize(const std::vector<TCalcItem*>& Items, bool Value) {
    for (TCalcItem* item : Items)
        item->SetUtilized(Value);
}

void Utilize(const TCustomMCM3ControlValves& M, TNames Names, bool Value, TNames BandStems = {}) {
    Utilize(ItemsOf(M, Names, BandStems), Value);
}

// These are stems, not items. "Lwi" in a name list means the overall level, while "Lwi" among the
// stems means its five bands, and the two can be switched in opposite directions.
constexpr TNames cAllBands{"Lwi", "Rr", "LwAa", "LpAa"};

// The band levels are shown under the short caption of the level they split.
void BandCaptions(const TCustomMCM3ControlValves& M, const char* Level) {
    // If the module has no such level, the bands keep the captions they had.
    const TCalcItem* level = M.CalcItemByName(QLatin1String(Level));
    if (!level) return;
    for (TCalcItem* band : ItemsOf(M, {}, {"Lwi"}))
        band->SetShortCaption(level->GetShortCaption());
}

} // namespace

// Wires the connectors, switches off what belongs to gas, then sets the items of the chosen
// standard. The order matters for MaVC, which goes off with cOutletMach and comes on again in
// cases 0 and 1. An unknown status leaves the liquid items as they were.
void TCustomMCM3ControlValves::ApplyLiquidNoiseStandard() {
    CheckLiquidNoiseConnectors();
    Utilize(*this, cGasSpectra, false);
    Utilize(*this, cSizeSuggestions, false);
    Utilize(*this, cOutletMach, false);
    switch (MultiStatusOf(NoiseNormLiquid())) {
    case 0:
        Utilize(*this, {"fpISA", "Lpi", "MaVC", "Lwi", "dLaCF", "dLaCo"}, true);
        Utilize(*this, cLiquidSpectra, false);
        Utilize(*this, {}, false, cAllBands);
        break;
    case 1:
        Utilize(*this, cLiquidSpectra, true);
        Utilize(*this, {"MaVC", "Lwi", "dLaCF", "dLaCo"}, true, cAllBands);
        Utilize(*this, {"fpISA", "Lpi"}, false);
        BandCaptions(*this, "Lwi");
        break;
    case 2:
    case 3:
        Utilize(*this, {"fpISA", "Lpi", "dLaCo"}, true, cAllBands);
        Utilize(*this, cLiquidSpectra, false);
        // The overall Lwi goes off here although its bands went on two calls earlier; they are
        // separate items, so neither call undoes the other.
        Utilize(*this, {"MaVC", "Lwi", "dLaCF"}, false);
        BandCaptions(*this, "Lpi");
        break;
    default:
        break;
    }
}

void TCustomMCM3ControlValves::ApplyGasNoiseStandard() {
    const int32_t phase = MultiStatusOf(Phase());
    // A mixed phase gets only dLaCo. The return comes before the wiring, so the connectors, the
    // gas spectra and the octave bands keep their states.
    if (phase == phMixPhaseV || phase == phMixPhaseG) {
        Utilize(*this, {"dLaCo"}, true);
        Utilize(*this, {"fpISA", "Lpi", "MaVC", "Lwi", "dLaCF"}, false);
        Utilize(*this, cLiquidSpectra, false);
        return;
    }
    CheckGasNoiseConnectors();
    // Common to the three groups of standards below, which then set just the items in which they
    // differ.
    Utilize(*this, {"MaVC", "Lwi", "dLaCF", "dLaCo"}, true);
    Utilize(*this, cOutletMach, true);
    Utilize(*this, cSizeSuggestions, true);
    Utilize(*this, cLiquidSpectra, false);
    const int32_t norm = MultiStatusOf(NoiseNormGas());
    switch (norm) {
    case 0:
        // LwAa is given twice, as the overall level and within the band stems, so that the total
        // and its bands go off together.
        Utilize(*this, {"LwAa"}, false, cAllBands);
        Utilize(*this, cGasSpectra, false);
        Utilize(*this, {"fpISA", "Lpi"}, false);
        break;
    case 1:
        Utilize(*this, {"LwAa"}, true, cAllBands);
        Utilize(*this, cGasSpectra, true);
        Utilize(*this, {"fpISA", "Lpi"}, false);
        BandCaptions(*this, "Lwi");
        break;
    case 2:
    case 3:
    case 4:
        Utilize(*this, {"LwAa"}, false, {"LwAa"});
        Utilize(*this, cGasSpectra, false);
        // Only the edition of 2010 gives the octave bands.
        Utilize(*this, {}, norm == 4, {"Lwi", "Rr", "LpAa"});
        Utilize(*this, {"fpISA", "Lpi"}, true);
        BandCaptions(*this, "Lpi");
        break;
    default:
        break;
    }
}

// ---- database valve records -----------------------------------------------------------

void TCustomMCM3ControlValves::CheckValveDescription(teVMs Kind) {
    // The hints concern curves missing from a database record, so a valve entered by hand gets
    // none.
    if (!ValveFromDatabase()->GetChecked()) return;
    const tValveDescription* record = ValveType()->GetValveDescription();
    if (!record || record->GetValveFunction(Kind).fValid) return;
    // The coefficient item, its value at 75 % (at 100 % for Fd) and the
    // record's value there.
    struct TCoefficient {
        teVMs Kind;
        const char* Stem;
        const char* At75;
        Extended (tValveDescription::*Value)() const;
    };
    // Each row ties a coefficient to its items and to the record's getter. A new coefficient needs
    // a row here only; a kind without a row posts nothing.
    static constexpr TCoefficient cCoefficients[] = {
        {vmXt, "xt", "xt_75", &tValveDescription::GetXt75},
        {vmFl2, "fl2", "fl2_75", &tValveDescription::GetFlSquare75},
        {vmZy, "zy", "zy_75", &tValveDescription::GetZy75},
        {vmFd, "fd", "fd_75", &tValveDescription::GetFd100}};
    const auto* c = std::find_if(std::begin(cCoefficients), std::end(cCoefficients),
                                 [Kind](const TCoefficient& e) { return e.Kind == Kind; });
    if (c == std::end(cCoefficients)) return;
    if (Kind == vmZy) {
        // Only a multi-stage valve has an xFz of its own.
        const int32_t cls = MultiStatusOf(ValveClass());
        // The status is tested for a negative value before the cast, since an empty selection is
        // no valve class.
        if (cls < 0 || !BasicProc::IsMultiStage(static_cast<teCvValveClass>(cls))) return;
    }
    const char* stem = c->Stem;
    const char* at75 = c->At75;
    const Extended value = (record->*(c->Value))();
    TCalcItem* x = Named(QLatin1String(stem));
    if (!x) return;
    // 961 is posted when the record still holds the single value, 962 when that is missing as
    // well. In the second case the item of the single value gets the message too.
    int32_t no = 961;
    if (!IsAvail(value)) {
        if (TCalcItem* x75 = Named(QLatin1String(at75))) {
            TCalcItem* items[2] = {x75, x75};
            CreateMessage(962, items, cNegligible);
        }
        no = 962;
    }
    TCalcItem* own[2] = {x, x};
    CreateMessage(no, own, cNegligible);
    const std::pair<const char*, const char*> points[] = {{"Use2ndOp", "Ap2"}, {"Use3rdOp", "Ap3"}};
    int8_t importance = cNegligible;
    for (const auto& [use, suffix] : points) {
        // Lowered before the point is tested, so each point keeps its own importance: point 3 is
        // posted at cNegligible - 2 whether or not point 2 is in use.
        --importance;
        if (!IsChecked(Named(QLatin1String(use)))) continue;
        if (TCalcItem* copy = Named(QLatin1String(stem) + QLatin1String(suffix))) {
            TCalcItem* items[2] = {x, copy};
            CreateMessage(no, items, importance);
        }
    }
}

// ---- captions and reset ---------------------------------------------------------------

void TCustomMCM3ControlValves::ChangePhi0ShortCaption() {
    // Unit number 0 of kvs is taken as Kv, any other as Cv, so both captions have to be renewed
    // when that unit changes.
    const bool cv = kvs()->GetCalcUnitNo() != 0;
    Phi0()->SetShortCaption(
        Rtl::Translate(cv ? QStringLiteral("Cv0/Cv100") : QStringLiteral("Kv0/Kv100")));
    KvKvs()->SetShortCaption(
        Rtl::Translate(cv ? QStringLiteral("Cv/Cv100") : QStringLiteral("Kv/Kv100")));
}

// The inherited reset runs first, so that the states set below are the ones that remain.
void TCustomMCM3ControlValves::Storno() {
    TCustomMCM3SubstancesMaterialPipe3Flow::Storno();
    FCharacteristicsOutDated = false;
    FQmaxOutDated = false;
    LowNoiseDesign()->SetVisibleIndexes(TVisibleSwitchIndexes{0});
    static constexpr TNames cCalculated{
        "t2",   "rho2", "cf2", "pv2",  "h2",   "rho2Star", "kappa2Star", "t2r",    "rho2r", "rho2v",
        "dhv2", "xFG",  "Z2",  "xmv2", "CpL2", "PhiRel2",  "xFGAp2",     "xFGAp3", "xFGApX"};
    static constexpr TNames cDatabase{
        "FlowState",    "FlowType",        "WIType",          "SuggestedDN",
        "ListDN",       "ListDN1",         "Regime",          "RegimeRes",
        "FlowStateRes", "FlowStateResAp2", "FlowStateResAp3", "FlowStateResApX",
        "FlowStateAp2", "FlowStateAp3",    "FlowStateApX",    "RecommendedCharacteristic"};
    // Output quantities go back to calculated, and the states and lists below to database, so an
    // input state left by the user does not outlive the reset.
    for (TCalcItem* item : ItemsOf(*this, cCalculated))
        item->SetInputState(isCalculated);
    for (TCalcItem* item : ItemsOf(*this, cDatabase))
        item->SetInputState(isDataBase);
}
