/*
 * Works out the pressures around a steam cooler's valve and the resistor behind it, and keeps the
 * switches that decide which pressure is entered and which is calculated. The steam items are
 * created from one row table, so table order, index function and accessors must agree. A change of
 * the nozzle switch locks or frees the resistor switches; the calculation later reads them to
 * choose the direction in which it solves for the pressure drop. A run does the control-valve
 * calculation first, then derives the missing pressure, then compares water and steam pressures. A
 * flag keeps values written during a run from starting another.
 */
#include "modules/controlvalves/MCMSteamCooler.h"

#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "base/units/CalcUnit.h"
#include "core/framework/CompCalcLink.h"
#include "core/framework/CompCalcLinkItems.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkSwitches.h"

#include <initializer_list>

using MathUtil::AreAvail;
using MathUtil::NA;

namespace {

// A null item reads like an item without a value, so callers need just one availability test.
Extended Value(const TCalcParameter* P) {
    return P ? P->GetValue() : NA();
}

// A < B, only when both are available.
bool Below(const TCalcParameter* A, const TCalcParameter* B) {
    // A missing value makes the comparison false, so a half-filled form raises no pressure
    // message.
    const Extended a = Value(A);
    const Extended b = Value(B);
    return AreAvail({a, b}) && a < b;
}

// Selects the class the constructor creates for a row. It must match the class named in the
// accessor macros below, because their static_cast does not check it.
enum TSteamKind : uint8_t { skInput, skInOut };

// One steam item as the four points share it; the point itself comes from the index, not from the
// row.
struct TSteamRow {
    const char* Name;
    TSteamKind Kind;
    TQuantity Quantity;
    const char16_t* Caption;
    const char16_t* ShortCaption;
};

// The steam items of point 1; each further point has a copy with its suffix.
const TSteamRow cSteamRows[] = {
    {"t1S", skInput, qTemperature, u"Temperatur (Dampf)", u"t1,s"},
    {"t2S", skInOut, qTemperature, u"Temperatur (Dampf)", u"t2,s"},
    {"dtS", skInOut, qTemperatureDifference, u"Temperaturdifferenz zum Siedepunkt", u"Δtv"},
    {"dhS", skInOut, qEnthalpy, u"Enthalpie", u"h2"},
    {"p1S", skInput, qPressureBar, u"Betriebsdruck (Dampf)", u"p1,s"},
    {"p2S", skInput, qPressureBar, u"Betriebsdruck (Dampf)", u"p2,s"},
    {"qmS", skInput, qMassFlowrate, u"Massendurchfluss (Dampf)", u"qm,s"},
};
// Seven rows give 2 + 4 * 7 = 30 slots. The assertion guards the count but not the order: a row
// that is moved needs its accessor index moved too.
constexpr int cRowsPerPoint = int(std::size(cSteamRows));
static_assert(2 + 4 * cRowsPerPoint == TCustomMCMSteamCooler::cSteamItemCount);

// The index of a steam item: UseNozzle 0, CalcT2S 1, then the rows of
// points 1, 2, 3 and X.
constexpr int SteamIndex(int Point, int Row) {
    // Points count from 1 and X is 4. Row 4 of point 2 (p1SAp2) lands in 2 + 7 + 4 = 13, row 6 of
    // point 4 in 2 + 21 + 6 = 29, the last slot.
    return 2 + (Point - 1) * cRowsPerPoint + Row;
}

} // namespace

// ---- TCMSteamCooler -------------------------------------------------------------------

TCMSteamCooler::TCMSteamCooler(QObject* AOwner) : TCMControlValves(AOwner) {}

// Solves p2 = P1 - dp for the side not chosen in p2OrDp: P1 = 10 and dp = 4 give p2 = 6, and an
// entered p2 = 6 gives dp = 4. Another switch status changes nothing.
void TCMSteamCooler::CheckP2UserInput() {
    if (UseResistors()->GetChecked()) return;
    const Extended p1 = P1()->GetCalcValue();
    if (p2OrDp()->GetSwitchStatus() == inDP) {
        // The entered side may still be marked as calculated from a time when the switch stood the
        // other way.
        dpin()->IsNotLongerCalculated();
        const Extended dp = dpin()->GetCalcValue();
        // With P1 or dp missing, p2 is overwritten as not available, so no result of older inputs
        // stays behind.
        Own(p2(), [&] {
            p2()->SetValuesParallel(AreAvail({p1, dp}) ? p1 - dp : NA(), isCalculated,
                                    p2()->GetCalcUnitNo(), false);
        });
    } else if (p2OrDp()->GetSwitchStatus() == inP2) {
        p2()->IsNotLongerCalculated();
        const Extended v2 = p2()->GetCalcValue();
        Own(dpin(), [&] {
            dpin()->SetValuesParallel(AreAvail({p1, v2}) ? p1 - v2 : NA(), isCalculated,
                                      dpin()->GetCalcUnitNo(), false);
        });
    }
}

// ---- TCustomMCMSteamCooler ------------------------------------------------------------

TCustomMCMSteamCooler::TCustomMCMSteamCooler(QObject* AOwner) : TCustomMCM3ControlValves(AOwner) {
    auto* nozzle = new TCalcSwitch(this);
    nozzle->SetCaption(QStringLiteral("Einspritzduese"));
    fSteamItems[0] = nozzle;

    auto* input = new TCalcListSwitch(this);
    for (const char16_t* text : BasicDecl::cCvT2orDtv)
        input->AddValue(QString::fromUtf16(text));
    input->SetCaption(QStringLiteral("Eingabe"));
    input->SetShortCaption(QStringLiteral(u"t2,Δtv,h"));
    fSteamItems[1] = input;

    for (int point = 1; point <= 4; ++point)
        for (int row = 0; row < cRowsPerPoint; ++row) {
            const TSteamRow& r = cSteamRows[row];
            TCalcParameter* item = nullptr;
            if (r.Kind == skInput)
                item = new TInputParameter(this, r.Quantity);
            else
                item = new TInOutParameter(this, r.Quantity);
            item->SetCaption(QString::fromUtf16(r.Caption));
            QString shortCaption = QString::fromUtf16(r.ShortCaption);
            // Only the short caption tells the points apart; the long one is the same for the
            // four.
            if (point > 1) shortCaption += MCMControlValves::PointSuffix(point);
            item->SetShortCaption(shortCaption);
            fSteamItems[SteamIndex(point, row)] = item;
        }
}

// The switch drives other items of the module, so it is acted on only with an owning module
// present and outside destruction. The base class sees the event last, when the resistor switches
// already have their new state.
void TCustomMCMSteamCooler::CalcEvent(tCalcEvent Event, TCalcItem* Info) {
    if (Info && Info == UseNozzle() && Event == ceValueFieldChange && GetOwnerSuperCalcModule() &&
        !IsDestroying()) {
        TCalcSwitch* resistors = UseResistors();
        TCalcListSwitch* type = ResistorType();
        TCalcItem* const nozzleDrop[] = {dpowi()};
        if (UseNozzle()->GetChecked()) {
            resistors->SetChecked(true);
            resistors->SetReadOnly(true);
            resistors->SetDetailLevel(dlInvisible);
            // The list is narrowed to the nozzle before the nozzle is selected and locked.
            type->SetVisibleIndexes(TVisibleSwitchIndexes{rtInjectionNozzle});
            type->SetSwitchStatus(rtInjectionNozzle);
            type->SetReadOnly(true);
            MakeUtilized(nozzleDrop);
        } else {
            // A file being read keeps its stored resistor settings.
            const bool ready = !GetIsLoading() && !GetIsNotReadyToUse();
            // The locks come off before new values are written, the reverse of the order used for
            // locking.
            resistors->SetReadOnly(false);
            if (ready) resistors->SetChecked(false);
            resistors->SetDetailLevel(dlLow);
            type->SetReadOnly(false);
            type->SetVisibleIndexes(TVisibleSwitchIndexes{rtUnknown, rtValve, rtSingleHole,
                                                          rtSilencerDirect, rtSilencerIndirect,
                                                          rtPerforatedPlug});
            if (ready) type->SetSwitchStatus(rtPerforatedPlug);
            MakeNotUtilized(nozzleDrop);
        }
    }
    TCustomMCM3ControlValves::CalcEvent(Event, Info);
}

void TCustomMCMSteamCooler::Calculate() {
    // The values written below report their change back to the module.
    if (!GetActive() || fInSteamCalculate) return;
    fInSteamCalculate = true;
    CompCalcLink::TryFinally([&] { CalculateSteam(); }, [&] { fInSteamCalculate = false; });
}

void TCustomMCMSteamCooler::CalculateSteam() {
    DoBeforeCalculate();
    CompCalcLink::TryFinally(
        [&] {
            TCustomMCM3ControlValves::Calculate();
            TOverruleParameter* valveOutlet = p2();
            TInOutParameter* nozzleDrop = dpowi();
            TModifyParameter* resistorOutlet = p2res();
            // Status 0 means the nozzle's drop is entered and the valve outlet follows from it;
            // another status means the outlet is known and the drop follows.
            const bool calculated = ResistorCalcKind()->GetSwitchStatus() != 0;
            if (UseNozzle()->GetChecked()) {
                const Extended outlet = Value(valveOutlet);
                const Extended behind = Value(resistorOutlet);
                // The valve outlet lies above the pressure behind the nozzle by the drop: 5 and 3
                // give a drop of 2, and a drop of 2 on 3 gives 5 back.
                if (calculated) {
                    valveOutlet->SetInputState(isCalculated);
                    nozzleDrop->AssignValue(AreAvail({outlet, behind}) ? outlet - behind : NA(), 0,
                                            false);
                } else {
                    nozzleDrop->SetInputState(isUser);
                    const Extended drop = Value(nozzleDrop);
                    valveOutlet->AssignValue(AreAvail({behind, drop}) ? behind + drop : NA(), 0,
                                             false);
                }
            } else if (UseResistors()->GetChecked()) {
                valveOutlet->SetInputState(calculated ? isCalculated : isUser);
            }
            // Runs after the nozzle step, so the messages refer to the pressures just derived.
            CheckPressures();
            TCalcItem* const steamOutlet[] = {p2S()};
            CheckParameters(steamOutlet, false);
            if (UseNozzle()->GetChecked()) {
                TCalcItem* const drop[] = {nozzleDrop};
                CheckParameters(drop, false);
            }
        },
        [&] { DoAfterCalculate(); });
}

void TCustomMCMSteamCooler::CheckPressures() {
    // On stands twice: first as the item that carries the message, then as the first of the two it
    // names.
    const auto post = [this](int32_t No, TCalcItem* On, TCalcItem* Other) {
        TCalcItem* const items[] = {On, On, Other};
        CreateMessage(No, items, CompCalcLink::cNormal);
    };
    // 904 goes to an item above its limit, 903 to one below it. With p1S = 40 and p2S = 42, p2S
    // gets 904. Equal pressures pass, and only point 1 is compared.
    if (Below(p1S(), p2S())) post(904, p2S(), p1S());
    if (Below(P1(), p2S())) post(903, P1(), p2S());
    // With resistors in use the pressure behind them meets the steam, otherwise the valve outlet
    // does. The casts give the two item classes a common type.
    TCalcParameter* outlet = UseResistors()->GetChecked() ? static_cast<TCalcParameter*>(p2res())
                                                          : static_cast<TCalcParameter*>(p2());
    if (Below(outlet, p2S())) post(903, outlet, p2S());
    if (Below(p1S(), outlet)) post(904, outlet, p1S());
}

void TCustomMCMSteamCooler::DoAfterCalculate() {
    // Found by name, so a module without this switch, or with another type under the name, is
    // passed over.
    if (auto* external =
            qobject_cast<TCalcSwitch*>(CalcItemByName(QStringLiteral("UseExtFluid")))) {
        external->SetChecked(true);
        external->SetDetailLevel(dlInvisible);
        external->SetReadOnly(true);
    }
    if (auto* gas = qobject_cast<TCalcSwitch*>(CalcItemByName(QStringLiteral("DissolvedGas")))) {
        gas->SetChecked(false);
        gas->SetDetailLevel(dlInvisible);
        gas->SetReadOnly(true);
    }
    TCustomMCM3ControlValves::DoAfterCalculate();
}

void TCustomMCMSteamCooler::Storno() {
    TCustomMCM3ControlValves::Storno();
    // Set after the base reset, so that the reset does not have the last word on the resistor.
    ResistorType()->SetSwitchStatus(rtInjectionNozzle);
}

// The setter only replaces the pointer in the slot; it does not delete the item that was there.
#define SC_ITEM(Name, Class, Index)                                                                \
    Class* TCustomMCMSteamCooler::Name() const {                                                   \
        return static_cast<Class*>(fSteamItems[Index]);                                            \
    }                                                                                              \
    void TCustomMCMSteamCooler::Set##Name(Class* Value) {                                          \
        fSteamItems[Index] = Value;                                                                \
    }
SC_ITEM(UseNozzle, TCalcSwitch, 0)
SC_ITEM(CalcT2S, TCalcListSwitch, 1)
#define SC_POINT_ITEMS(S, Point)                                                                   \
    SC_ITEM(t1S##S, TInputParameter, SteamIndex(Point, 0))                                         \
    SC_ITEM(t2S##S, TInOutParameter, SteamIndex(Point, 1))                                         \
    SC_ITEM(dtS##S, TInOutParameter, SteamIndex(Point, 2))                                         \
    SC_ITEM(dhS##S, TInOutParameter, SteamIndex(Point, 3))                                         \
    SC_ITEM(p1S##S, TInputParameter, SteamIndex(Point, 4))                                         \
    SC_ITEM(p2S##S, TInputParameter, SteamIndex(Point, 5))                                         \
    SC_ITEM(qmS##S, TInputParameter, SteamIndex(Point, 6))
SC_POINT_ITEMS(, 1)
SC_POINT_ITEMS(Ap2, 2)
SC_POINT_ITEMS(Ap3, 3)
SC_POINT_ITEMS(ApX, 4)
#undef SC_POINT_ITEMS
#undef SC_ITEM

// ---- TMCMSteamCooler ------------------------------------------------------------------

TMCMSteamCooler::TMCMSteamCooler(QObject* AOwner) : TCustomMCMSteamCooler(AOwner) {
    // The control-valve and steam items exist by now, which the list needs.
    BuildParameterList();
}

void TMCMSteamCooler::CheckQmOrQvReadonly() {
    // The base rule is not called, so no input can release the switch through this method.
    QmOrQv()->SetSwitchStatus(qoqQm);
    QmOrQv()->SetReadOnly(true);
}
