// The valve database module's calculation: the typical data of the chosen
// style, the take-over of the located valve's values into the items (or of
// the typical data without a database valve), the default values, the hole
// rules of multi-hole trims and the temperature limits.
#include "modulebase/CMValveDataBase.h"

#include "base/declarations/MathUtil.h"
#include "base/procs/BasicProcDisplay.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/FloatFormat.h"
#include "base/rtl/SyncObjs.h"
#include "core/database/dmValveDB.h"
#include "core/framework/CalcItemAids.h"
#include "core/framework/CalculationsAfterScope.h"
#include "modulebase/CDSValves.h"
#include "modulebase/UDBControlValveInterface.h"

#include <QScopedValueRollback>

#include <cmath>
#include <initializer_list>

using CompCalcLink::cNegligible;
using CompCalcLink::cNormal;
using MathUtil::IsAvail;
using MathUtil::IsNA;
using MathUtil::NA;

using CalcItemAids::LookUpCheck;
using CalcItemAids::LookUpIndex;
using CalcItemAids::LookUpText;

namespace {

constexpr int32_t cMessageRatingOutsideValve = 118;
constexpr int32_t cMessageOutOfBounds = 120;
constexpr int32_t cMessageHolesTooLarge = 905;
constexpr int32_t cMessageHolesTooFew = 906;
constexpr int32_t cMessageOnlyOneHoleValue = 962;
constexpr int32_t cMessageValveModified = 970;
constexpr int32_t cMessagePhaseOfSeries = 1144;

// A switch without a choice reports a negative status. It counts here as entry 0, so -1 becomes 0
// and the enum casts and comparisons below work with a valid index. Code that must tell "nothing
// chosen" from the first entry has to read GetSwitchStatus itself, as PhaseOf does.
int32_t Index(const TCustomCalcMultiSwitch* Switch) {
    return std::max(Switch->GetSwitchStatus(), 0);
}

// Writes only on a difference, so a repeated take-over of the same valve does not call the setter
// again.
void Check(TCalcSwitch* Switch, bool Value) {
    if (Switch->GetChecked() != Value) Switch->SetChecked(Value);
}

void Enable(TCalcItem* Item, bool Value) {
    if (Item->GetEnabled() != Value) Item->SetEnabled(Value);
}

// Changes the origin only: the value or choice stands and counts as the user's from now on.
void Entered(TCalcItem* Item) {
    Item->SetInputState(isUser);
}

// An available value is looked up; otherwise the value becomes the user's
// and, with Clear, undefined. An undefined value already looked up stays
// as it is, so that an unchanged valve changes no state.
void Take(TModifyParameter* Parameter, Extended Value, bool Clear) {
    // All conditions must hold to leave the item alone. An item that still has a value, or that
    // was modified, goes on to AssignIfValid.
    if (!IsAvail(Value) && Clear && Parameter->GetInputState() == isDataBase &&
        !Parameter->GetModified() && IsNA(Parameter->GetValue()))
        return;
    Parameter->AssignIfValid(Value, Clear);
}

// Assigns with clearing; a parameter left without value can be modified.
void AssignOpen(TModifyParameter* Parameter, Extended Value) {
    Take(Parameter, Value, true);
    // The parameter is tested after the assignment, not the argument, so a value that still stands
    // in the parameter does not open it.
    if (!IsAvail(Parameter->GetValue())) Parameter->SetCanBeModified(true);
}

// A result of this module (never over a user's value).
void AssignResult(TModifyParameter* Parameter, Extended Value) {
    Parameter->AssignCalculatedValue(Value, false);
}

// Two undefined values count as the same. Without that rule a key with an undefined kv could fail
// to match itself, and the typical data would be refilled in each run.
bool SameValue(Extended A, Extended B) {
    return (IsNA(A) && IsNA(B)) || A == B;
}

// Both mixed phases go with the liquid here. The result decides which low-noise design and dLa are
// read from the record and whether Kc and zy are shown.
bool LiquidLike(TEPhase Phase) {
    return Phase == phLiquid || Phase == phMixPhaseV || Phase == phMixPhaseG;
}

// A bound of the hole checks, as the unit of the parameter shows it.
QString BoundText(const TCalcParameter* Parameter, Extended Value) {
    // Converted first and rounded afterwards, so that the three significant digits are those of
    // the displayed unit: 12.3456 is shown as 12.3.
    return Rtl::FloatToStr(MathUtil::RoundSignificant(Parameter->ConvertToUnit(Value), 3));
}

} // namespace

// Holds what the refill depends on and also three of its results. If fl2, xt or fd in the store
// are overwritten by something else, the key no longer matches and the data are filled again.
bool TCMValveDatabase::TTypicalKey::operator==(const TTypicalKey& B) const {
    return Description == B.Description && ValveType == B.ValveType && Detail == B.Detail &&
           InwardFlow == B.InwardFlow && ValveClass == B.ValveClass && SameValue(Kvs, B.Kvs) &&
           SameValue(kv, B.kv) && SameValue(DNV, B.DNV) && SameValue(nSt, B.nSt) &&
           SameValue(fl2, B.fl2) && SameValue(xt, B.xt) && SameValue(fd, B.fd);
}

// A status below 0 or above phUndef becomes phUndef, so the cast yields no phase outside the range
// the code handles.
TEPhase TCMValveDatabase::PhaseOf() const {
    const int32_t phase = fPhase->GetSwitchStatus();
    return phase < 0 || phase > phUndef ? phUndef : TEPhase(phase);
}

// The three globe-like types share one list, and so do ball and sleeved plug valves. Other types
// have no trim list and give nullptr, which callers must test for.
TCalcListSwitch* TCMValveDatabase::TrimSwitch() const {
    switch (Index(fValveType)) {
    case vtGlobe:
    case vtAngleSeat:
    case vtAngle:
        return fGlobeType;
    case vtRotary:
        return fRotaryType;
    case vtButterfly:
        return fButterflyType;
    case vtBall:
    case vtSleevedPlugValves:
        return fBallValveType;
    case vtAxial:
        return fAxialType;
    default:
        return nullptr;
    }
}

// The answer steers several steps: how Fd and zy get their defaults and whether the hole number
// and hole diameter are in use at all.
bool TCMValveDatabase::IsMultiPortTrim() const {
    return BasicProc::HasMultiPortTrim(
        teCVValveTypes(Index(fValveType)), teCVGlobeDetails(Index(fGlobeType)),
        teCVRotaryDetails(Index(fRotaryType)), teCVBallValveDetails(Index(fBallValveType)),
        teLowNoiseDesign(Index(fLowNoiseDesign)));
}

// Does not return an undefined value: without kvs it is derived from kv, taken as the flow at 75 %
// of kvs, and without both it is 25. A kv of 75 gives a kvs of 100.
Extended TCMValveDatabase::CalculatedKvs() const {
    const Extended kvs = fkvs->GetCalcValue();
    if (IsAvail(kvs)) return kvs;
    const Extended kv = fkv->GetCalcValue();
    return IsAvail(kv) ? kv / 0.75L : Extended(25);
}

// ---- typical data ------------------------------------------------------------------------

void TCMValveDatabase::RefreshTypicalData() {
    tValveDescription* d = ValveDescription();
    const int32_t type = Index(fValveType);
    // The switch counts valve types from 0, the type ids count from 1; hence the + 1 here and the
    // eq - 1 below.
    const int32_t eq = TStandardValveData::EquivalentValveTypeID(type + 1);
    const TCalcListSwitch* details = eq == 1   ? fGlobeType
                                     : eq == 2 ? fRotaryType
                                     : eq == 3 ? fButterflyType
                                     : eq == 4 ? fBallValveType
                                     : eq == 7 ? fAxialType
                                               : nullptr;
    const int32_t detail = details ? Index(details) : 0;
    // Set before the key is compared, so the trim type is up to date even when the refill is
    // skipped. DefaultValveValues passes it on to CalculatefdSafe.
    fTrimType = tValveDescription::GetValveTypedetails(eq - 1, detail);
    TTypicalKey key;
    key.Description = d;
    key.ValveType = type;
    key.Detail = detail;
    key.InwardFlow = Index(fInwardFlow);
    key.ValveClass = Index(fValveClass);
    key.Kvs = fkvs->GetCalcValue();
    key.kv = fkv->GetCalcValue();
    key.DNV = fDNV->GetValue();
    key.nSt = fnSt->GetValue();
    const trValveDataStore& store = d->GetValveDataStore();
    key.fl2 = store.fl2;
    key.xt = store.xt;
    key.fd = store.fd;
    // With an equal key the refill would give what is already in the store, so neither the work
    // nor the lock is needed.
    if (fTypicalKeyValid && key == fTypicalKey) return;
    {
        // The lock is held for the refill only and released before the key is stored.
        TSyncReadLocker lock(dmValveDB::ThreadSyncVDB());
        TCMValveDatabase::RefillTypicalData(*d, type, detail, teCvInwardFlow(key.InwardFlow),
                                            key.ValveClass, key.Kvs, key.kv, key.DNV, key.nSt);
    }
    // Read again because the refill has just changed them. With the old values in the key the next
    // comparison would fail and the data would be refilled without need.
    key.fl2 = store.fl2;
    key.xt = store.xt;
    key.fd = store.fd;
    fTypicalKey = key;
    fTypicalKeyValid = true;
}

// ---- temperature limits ------------------------------------------------------------------

void TCMValveDatabase::TemperatureLimits() {
    const tValveDescription* d = ValveDescription();
    if (!d->GetValveFound()) {
        // Without a located valve there is nothing to limit the temperature; limits the user
        // entered stay, the others are dropped.
        for (TModifyParameter* p : {ftMinValve, ftMaxValve})
            if (p->GetInputState() != isUser) p->StornoDataValue();
        return;
    }
    Extended tmin = d->GettMinValve();
    Extended tmax = d->GettMaxValve();
    if (d->GetMaterialFound()) {
        const Extended matMin = d->GettMinValveMat();
        const Extended matMax = d->GettMaxValveMat();
        // The narrower range wins, and a limit only one side knows is used as it is. A valve for
        // -20 to 300 in a material for -10 to 250 gets -10 to 250.
        if (IsAvail(matMin) && (!IsAvail(tmin) || tmin < matMin)) tmin = matMin;
        if (!IsAvail(tmax) || (IsAvail(matMax) && tmax > matMax)) tmax = matMax;
    }
    // Clears as well: a limit neither the valve nor its material gives must not remain from the
    // valve before.
    Take(ftMinValve, tmin, true);
    Take(ftMaxValve, tmax, true);
}

// ---- take-over ---------------------------------------------------------------------------

void TCMValveDatabase::GetValveModifiers() {
    if (fValveFromDatabase->GetChecked())
        TakeOverFromDescription();
    else
        TakeOverWithoutValve();
}

// Brings the located valve's record into the items. The order matters: the type and trim come
// before the values that depend on them, and the default values come last because they read what
// was taken over. Items the user modified are mostly skipped, and their deviation from the record
// decides whether the valve's curves may still be used.
void TCMValveDatabase::TakeOverFromDescription() {
    tValveDescription* d = ValveDescription();
    const bool canBeModified = fValveCanBeModified->GetChecked();
    // Used twice, since TrimSwitch depends on the valve type: once before the style is compared
    // with the record and once after the type has been looked up. A trim the user modified is left
    // alone.
    const auto setTrim = [&] {
        TCalcListSwitch* trim = TrimSwitch();
        if (!trim || trim->GetModified()) return;
        CMValveDataBase::SetTrimSwitchIndex(trim, fValveType);
        ReleaseTrimSwitches(canBeModified);
    };
    setTrim();

    // A style the user changed leaves the valve's curves unused.
    const bool liquidLike = LiquidLike(PhaseOf());
    // A record holds one design for liquids and one for gases, so a change of phase can change the
    // design taken over.
    const teLowNoiseDesign design =
        liquidLike ? d->GetLowNoiseDesignLiq() : d->GetLowNoiseDesignGas();
    const TCalcListSwitch* trim = TrimSwitch();
    // A deviation counts only where the record states something: an inward flow of ifAny or a trim
    // number of 0 fits any choice. The record's valve type counts from 1, the switch from 0. Of
    // the trim number only the last decimal digit is compared, so 23 fits list index 3.
    const bool noFunc =
        (fLowNoiseDesign->GetInputState() != isDataBase && design != Index(fLowNoiseDesign)) ||
        (fInwardFlow->GetModified() && d->InwardFlow != ifAny &&
         d->InwardFlow != Index(fInwardFlow)) ||
        (fValveType->GetModified() && d->GetValveTypeIndex() != Index(fValveType) + 1) ||
        (trim && trim->GetInputState() != isDataBase && d->GetValveTrim() != 0 &&
         d->GetValveTrim() % 10 != Index(trim));
    // Acts only when the flag changes. Done in each run, it would undo the curve switches the user
    // has set in the meantime.
    if (noFunc != FNoFunc) {
        FNoFunc = noFunc;
        if (canBeModified)
            for (const auto& [s, kind] : CurveKinds()) {
                if (noFunc) {
                    Check(s, false);
                    Enable(s, false);
                    // Marked as looked up, so that the valid curves are switched on again when the
                    // style returns to that of the record, unless the user has set the switch
                    // since.
                    s->SetInputState(isDataBase);
                } else {
                    const bool valid = d->GetCurveValid(kind);
                    Enable(s, valid);
                    if (valid && s->GetInputState() != isUser) Check(s, true);
                }
            }
    }

    const int32_t characteristic = d->GetCharacteristicType();
    if (!fCharacteristicType->GetModified()) LookUpIndex(fCharacteristicType, characteristic);
    TVisibleSwitchIndexes chars =
        CMValveDataBase::AvailableChars(teCVValveTypes(Index(fValveType)));
    // The record's own characteristic stays selectable even if it is not among the usual ones of
    // this valve type; otherwise the looked-up choice could be hidden.
    chars.Include(characteristic);
    fCharacteristicType->SetVisibleIndexes(chars);

    for (const auto& [s, kind] : CurveKinds()) {
        const bool valid = d->GetCurveValid(kind) && !FNoFunc;
        Enable(s, valid);
        // On a valve that cannot be modified the curve switches are no choice: each is on exactly
        // when its curve is valid.
        if (!canBeModified) {
            Check(s, valid);
            s->SetInputState(isDataBase);
        }
    }

    if (!fInwardFlow->GetModified())
        LookUpIndex(fInwardFlow, d->InwardFlow == ifAny ? 0 : d->InwardFlow);
    // A record that allows either direction is shown as index 0, but the user may choose the other
    // one.
    if (d->InwardFlow == ifAny) fInwardFlow->SetCanBeModified(true);

    if (!fValveType->GetModified()) {
        int32_t id = d->GetValveTypeIndex();
        // The type is sought in three steps: the id of the record, then an id found by the type's
        // name, then only the translated name as text. An id of 3 selects switch index 2.
        if (id <= 0) id = TDataModuleVDB::FindValveTypeIdOf(d->GetValveType());
        if (id <= 0) {
            const QString text = TDataModuleVDB::TranslatedValveType(d->GetValveType());
            if (fValveType->GetText() != text) fValveType->SetText(text);
        } else if (fValveType->GetSwitchStatus() != id - 1) {
            fValveType->SetSwitchStatus(id - 1);
        }
        fValveType->SetInputState(isDataBase);
    }

    const QString pipeClass = d->GetPipeClass();
    // A standard pipe class conflicts only if its system contradicts the record: key 1 with ANSI
    // or key 2 with DIN. A class of the user's own has to match by its text. If it does not fit,
    // the class counts as entered by the user.
    const bool fits = FQConst::IsStandardPipeClass(fPipeClass->GetStandardId())
                          ? !((fPipeClassKey == 1 && pipeClass == u"ANSI") ||
                              (fPipeClassKey == 2 && pipeClass == u"DIN"))
                          : fPipeClass->GetText() == pipeClass;
    if (fits)
        fPipeClass->IsLookedUpAgain(false);
    else
        Entered(fPipeClass);

    // Names of sizes and ratings in the system of the pipe class: a valve
    // of one standard is named in it, one of both as the pipe class says.
    const int32_t standard = d->GetStandardId();
    const auto nominal = [&](const QString& DIN, const QString& ANSI) {
        if (standard == 1) return DIN;
        // A valve of standard 2 without an ANSI name falls back on its DIN name.
        if (standard == 2) return ANSI.isEmpty() ? DIN : ANSI;
        return fPipeClassKey == 2 ? ANSI : DIN;
    };
    // The same choice as in nominal, as a flag for the inlet and body names: standard 1 never
    // takes the ANSI side, standard 2 does, and other valves follow the pipe class.
    const bool ansiSide = standard == 2 || (standard != 1 && fPipeClassKey == 2);
    // With sizes entered by hand the three size lists are not touched.
    if (!fManualDN->GetChecked()) {
        const QString dn =
            fListDN->GetModified() ? fListDN->GetText() : nominal(d->GetDNText(), d->GetANSIText());
        const QString inlet = fListDN1->GetModified()
                                  ? fListDN1->GetText()
                                  : (ansiSide ? d->GetANSIInletText() : d->GetDNInletText());
        // Must come before the inlet is looked up: once the switch is on because both names are
        // equal, the inlet list is left alone.
        if (!dn.isEmpty() && dn == inlet) Check(fLineValveSize, true);
        if (!fListDN->GetModified()) LookUpText(fListDN, dn);
        if (!fListDN1->GetModified() && !fLineValveSize->GetChecked()) LookUpText(fListDN1, inlet);
        if (!fListDNBody->GetModified()) {
            const QString body = ansiSide ? d->GetANSIBodyText() : d->GetDNBodyText();
            // A record without a body size leaves the body size to the user.
            if (body.isEmpty())
                Entered(fListDNBody);
            else
                LookUpText(fListDNBody, body);
        }
    }

    const QString pn = nominal(d->GetPNText(), d->GetPNClassText());
    const QString minPn = nominal(d->GetMinPNText(), d->GetMinPNClassText());
    // A rating the user changed is kept and only checked. Its position in the list stands for its
    // height, so the list has to be in rising order. With the record's lower rating at index 2 and
    // the upper at 5, index 6 gives the message. A bound not found in the list is not checked.
    if (fListPN->GetModified()) {
        const int32_t chosen = fListPN->IndexOfText(fListPN->GetText());
        const int32_t upper = fListPN->IndexOfText(pn);
        const int32_t lower = fListPN->IndexOfText(minPn);
        if (chosen >= 0 && ((upper >= 0 && chosen > upper) || (lower >= 0 && chosen < lower))) {
            TCalcItem* const items[] = {fListPN};
            CreateMessage(cMessageRatingOutsideValve, items, cNormal);
        }
    } else if (pn.isEmpty()) {
        Entered(fListPN);
    } else {
        LookUpText(fListPN, pn);
    }

    // Repeated because the valve type may have been set above, and with it another trim list
    // applies.
    setTrim();

    for (const auto& [p, v] : {std::pair{fSeat, d->GetSeat()}, std::pair{fStroke, d->GetStroke()},
                               std::pair{fStrut, d->GetStrut()}})
        AssignOpen(p, v);
    LookUpText(fSndDN, d->GetSndDN());
    if (!fModelCode->GetModified()) LookUpText(fModelCode, d->GetModelCode());

    LookUpCheck(fBellows, d->Bellows);
    if (!fSeatSealing->GetModified()) {
        LookUpIndex(fSeatSealing, d->GetSeatSealing());
        // A record that says 0 leaves the seat sealing to the user; any other value fixes it.
        fSeatSealing->SetCanBeModified(d->GetSeatSealing() == 0);
    }
    if (!fBalancedTrim->GetModified()) {
        LookUpCheck(fBalancedTrim, d->BalancedTrim);
        // Balancing given by the record is fixed; where the record has none, the user may add it.
        fBalancedTrim->SetCanBeModified(!d->BalancedTrim);
    }
    if (!fBellows->GetModified()) {
        LookUpCheck(fBellows, d->Bellows);
        fBellows->SetCanBeModified(d->Bellows);
    }

    if (!fActuatorType->GetModified()) {
        const teCvActuatorType actuator = d->GetActuatorType();
        // An actuator the record does not name is shown as pneumatic, and only then can the user
        // change it.
        LookUpIndex(fActuatorType, actuator == atNA ? atPneumatic : actuator);
        fActuatorType->SetCanBeModified(actuator == atNA);
    }
    if (!fGlobeClass->GetModified()) {
        LookUpIndex(fGlobeClass, d->GlobeClass);
        fGlobeClass->SetCanBeModified(d->GlobeClass == 0);
    }
    if (!fValveClass->GetModified()) {
        int32_t valveClass = d->ValveClass;
        // The suggestion reads the trim, globe class, balanced trim and bellows, so those have to
        // be taken over first. It remains a suggestion: the class can be modified whenever the
        // record has none of its own.
        if (valveClass == vcUndefined)
            valveClass =
                CheckValveStyle(teCVValveTypes(Index(fValveType)), Index(fGlobeType),
                                Index(fButterflyType), Index(fGlobeClass), fPNV->GetValue(),
                                fBalancedTrim->GetChecked(), fBellows->GetChecked())
                    .SuggValveClass;
        LookUpIndex(fValveClass, valveClass);
        fValveClass->SetCanBeModified(d->ValveClass == vcUndefined);
    }
    if (!fHardClass->GetModified()) {
        int32_t hard = d->HardClass;
        if (hard == haNA) {
            // Reduces the current hard class to 1 or 2 when the record has none; a status outside
            // 0 to 8 gives 1. Both results map to themselves, so repeated runs do not move the
            // class: 4 gives 2, and 2 gives 2 again.
            static constexpr int32_t cNoHardClass[] = {1, 1, 2, 2, 2, 1, 1, 2, 2};
            const int32_t current = fHardClass->GetSwitchStatus();
            hard = current >= 0 && current < 9 ? cNoHardClass[current] : 1;
        }
        LookUpIndex(fHardClass, hard);
    }
    fHardClass->SetCanBeModified(true);

    // A stage number below 1 means that the record has none; it is passed on as undefined and can
    // then be entered.
    const int32_t stages = d->GetnSt();
    for (const auto& [p, v] :
         {std::pair{fShaft, d->GetShaft()}, std::pair{fSeatSupport, d->GetSeatSupport()},
          std::pair{fCn, d->GetCn()}, std::pair{fAn, d->GetAn()}, std::pair{fFL2n, d->GetFL2n()},
          std::pair{fnSt, stages >= 1 ? Extended(stages) : NA()}, std::pair{fLch, d->GetLch()},
          std::pair{fdf, d->Getdf()}})
        AssignOpen(p, v);
    Take(fphi0, d->Getphi0(), true);

    // The unit numbers are set first, because the record's figures for these three items are
    // turned into basic values with ConvertToBasic just below. An undefined figure is not
    // converted but clears the item.
    LookUpIndex(fReferenceUnit, d->GetReferenceUnit() == 1 ? 1 : 0);
    if (Index(fReferenceUnit) == 1) {
        for (TModifyParameter* p : {fcvr, fpr, fdr})
            p->SetCalcUnitNo(0);
    } else {
        fcvr->SetCalcUnitNo(1);
        fpr->SetCalcUnitNo(13);
        fdr->SetCalcUnitNo(1);
    }
    for (const auto& [p, v] :
         {std::pair{fcvr, d->Getcvr()}, std::pair{fpr, d->Getpr()}, std::pair{fdr, d->Getdr()}})
        Take(p, IsAvail(v) ? p->ConvertToBasic(v) : NA(), true);
    // Unlike the items above, these are cleared without being opened for modification when the
    // record lacks them.
    for (const auto& [p, v] :
         {std::pair{faPSE, d->GetaPSE()}, std::pair{fbSSE, d->GetbSSE()},
          std::pair{fpMaxValve, d->GetpMaxValve()}, std::pair{fValveXmin, d->GetValveXmin()},
          std::pair{fValveXmax, d->GetValveXmax()}, std::pair{fValveDpmax, d->GetValveDpMax()}})
        Take(p, v, true);
    TemperatureLimits();

    TakeOverHoles();

    // The order of preference is kv100m, then kvs, then Cvs divided by the Cv factor. If the item
    // is calculated in a unit other than number 0 and the record has a Cvs, the Cvs is preferred
    // to the kvs.
    Extended kvs = d->Getkv100m();
    if (!IsAvail(kvs)) {
        const Extended cvs = d->GetCvs();
        const Extended fromCv = IsAvail(cvs) ? cvs / dmValveDB::cCvFactor : NA();
        kvs = d->Getkvs();
        if (!IsAvail(kvs) || (IsAvail(fromCv) && fkvs->GetCalcUnitNo() != 0)) kvs = fromCv;
    }
    Take(fkvs, kvs, false);

    Take(fdLaCo, liquidLike ? d->GetDlaLiq() : d->GetDlaGas(), false);
    if (!fLowNoiseDesign->GetModified()) LookUpIndex(fLowNoiseDesign, design);
    TVisibleSwitchIndexes designs = fLowNoiseDesign->GetVisibleIndexes();
    // The set of visible designs is only extended, so the design just looked up and the choice of
    // none can be displayed.
    designs.Include(lnNone);
    designs.Include(design);
    fLowNoiseDesign->SetVisibleIndexes(designs);

    DefaultValveValues(d->GetInterceptLiq(), d->GetInclinationLiq(), d->GetInterceptGas(),
                       d->GetInclinationGas(), d->GetFlSquare75(), d->GetZy75(), d->GetXt75(),
                       d->GetFd100(), d->GetKc75(), d->Getrw(), d->GetStp(), d->GetAeta(),
                       d->GetAEtaL(), d->GetuMaxCav(), d->GetuMaxNoCav(), d->GetuMaxFlashing(),
                       d->GetuMaxPartCav(), FNoFunc);
}

// The number and the diameter of the holes: what the record gives is
// looked up; of a record with only one of them the other is computed.
void TCMValveDatabase::TakeOverHoles() {
    // A hole number of 0 or less means that the record has none. With both values given, both are
    // looked up; with neither, no value is assigned and only the permission to overrule is
    // refreshed.
    const tValveDescription* d = ValveDescription();
    const int32_t holes = d->Getn0();
    const Extended diameter = d->Getdh();
    if (holes > 0) {
        fn0->IsNotLongerCalculated(true, false);
        Take(fn0, Extended(holes), false);
    } else if (IsAvail(diameter)) {
        ComputeOtherHoleValue(fn0, eDhN0_Dh, fdh);
    }
    if (IsAvail(diameter)) {
        fdh->IsNotLongerCalculated(true, false);
        Take(fdh, diameter, false);
    } else if (holes > 0) {
        ComputeOtherHoleValue(fdh, eDhN0_N0, fn0);
    }
    HolesOverrulable();
}

// The record lacks the value of Computed: the user enters the other one
// (Entry), and Computed becomes a result while the other is in use.
void TCMValveDatabase::ComputeOtherHoleValue(TModifyParameter* Computed, int32_t Entry,
                                             const TModifyParameter* Given) {
    // With eDhN0_Dh the diameter is entered and the number computed, with eDhN0_N0 the reverse.
    if (fEnterDhOrN0->GetSwitchStatus() != Entry) fEnterDhOrN0->SetSwitchStatus(Entry);
    TCalcItem* const items[] = {Computed};
    CreateMessage(cMessageOnlyOneHoleValue, items, cNegligible);
    if (fEnterDhOrN0->GetSwitchStatus() == Entry && Given->GetUtilized()) {
        // Only the state is set here. The number itself comes later from CheckHoles, which fills
        // an item in the calculated state. A value the user has overruled keeps its state.
        if (!Computed->GetOverruled()) Computed->SetInputState(isCalculated);
    } else {
        Computed->IsNotLongerLookedUp();
    }
}

// Only an existing value can be overruled. CalculateSteps calls this again after CheckHoles, since
// the computed value may have appeared or vanished by then.
void TCMValveDatabase::HolesOverrulable() {
    fdh->SetCanBeOverruled(IsAvail(fdh->GetValue()));
    fn0->SetCanBeOverruled(IsAvail(fn0->GetValue()));
}

// Hands the items back to the user when no database valve is chosen: most keep their value and
// only lose the looked-up state. The limits of the former valve are dropped, and the defaults then
// come from the typical data alone.
void TCMValveDatabase::TakeOverWithoutValve() {
    fkvs->IsNotLongerLookedUp();
    Entered(fPipeClass);
    // A design set by the program is left as it is, together with its visible entries.
    if (!fLowNoiseDesign->GetSetByProgram()) {
        Entered(fLowNoiseDesign);
        const TVisibleSwitchIndexes visible = fLowNoiseDesign->GetVisibleIndexes();
        TVisibleSwitchIndexes kept;
        for (int32_t i : {lnNone, lnSilentPack, lnPerforatedPlug})
            if (visible.IsEmpty() || visible.Contains(i)) kept.Include(i);
        fLowNoiseDesign->SetVisibleIndexes(kept);
        fLowNoiseDesign->CheckVisibleIndexes(0);
    }
    Entered(fCharacteristicType);
    fCharacteristicType->SetVisibleIndexes(
        CMValveDataBase::AvailableChars(teCVValveTypes(Index(fValveType))));
    for (const auto& [s, kind] : CurveKinds()) {
        Entered(s);
        // The curves belong to a valve record, so there is nothing to switch on without one.
        Enable(s, false);
    }
    for (TCalcItem* item : std::initializer_list<TCalcItem*>{
             fValveType, fGlobeType, fAxialType, fRotaryType, fButterflyType, fBallValveType,
             fInwardFlow, fLineValveSize, fBalancedTrim, fBellows, fManualDN, fActuatorType,
             fHardClass, fSeatSealing, fSndDN, fModelCode, fReferenceUnit})
        Entered(item);
    // Handed over only if looked up, so that any other state of the two classes survives.
    for (TCalcItem* item : std::initializer_list<TCalcItem*>{fValveClass, fGlobeClass})
        if (item->GetInputState() == isDataBase) Entered(item);
    for (TModifyParameter* p : {fSeat, fStroke, fStrut, fShaft, fSeatSupport, fCn, fAn, fFL2n, fnSt,
                                fLch, fdf, fcvr, fpr, fdr, faPSE, fbSSE})
        p->IsNotLongerLookedUp();
    // These are limits and data of one particular valve. Kept as the user's they would restrict a
    // valve they do not belong to, so they are dropped unless the user entered them.
    for (TModifyParameter* p : {fphi0, fpMaxValve, fValveXmin, fValveXmax, fValveDpmax})
        if (p->GetInputState() != isUser) p->StornoDataValue();
    TemperatureLimits();
    // One hole value is entered and the other computed from it; a computed value the user has
    // overruled keeps its state.
    const bool byDiameter = fEnterDhOrN0->GetSwitchStatus() == eDhN0_Dh;
    TModifyParameter* computed = byDiameter ? fn0 : fdh;
    TModifyParameter* entered = byDiameter ? fdh : fn0;
    if (!computed->GetOverruled()) computed->SetInputState(isCalculated);
    entered->IsNotLongerLookedUp();
    HolesOverrulable();
    // Nothing is given and Forced is set, so each default comes from the typical data, a fixed
    // value or a formula.
    DefaultValveValues(NA(), NA(), NA(), NA(), NA(), NA(), NA(), NA(), NA(), NA(), NA(), NA(), NA(),
                       NA(), NA(), NA(), NA(), true);
}

// Gives each coefficient the record's value, or else a typical or computed one. Forced passes over
// the record's FL2, xT, Fd and zy, because they do not describe a changed style. The steps build
// on each other through the items: fd_75c reads fd_75, zy reads both and fl2_75, Kc reads fl2_75
// and zy_75. A user's value in an earlier item thus carries through to the later ones, and the
// order must be kept.
void TCMValveDatabase::DefaultValveValues(Extended f1, Extended f2, Extended g1, Extended g2,
                                          Extended FL2, Extended zy, Extended xT, Extended Fd,
                                          Extended Kc, Extended rw, Extended Stp, Extended Aeta,
                                          Extended AEtaL, Extended uMaxCav, Extended uMaxNoCav,
                                          Extended uMaxFlashing, Extended uMaxPartCav,
                                          bool Forced) {
    // The value each item is given tells of itself only.
    const auto take = [this](TModifyParameter* Parameter, Extended Value, bool Clear) {
        const QScopedValueRollback<TCalcItem*> taking(fTaking, Parameter);
        Take(Parameter, Value, Clear);
    };
    const tValveDescription* d = ValveDescription();
    const trValveDataStore& store = d->GetValveDataStore();
    const auto given = [](Extended Value, Extended Otherwise) {
        return IsAvail(Value) ? Value : Otherwise;
    };
    // With a valid curve the coefficient is left alone here; CalculateSteps then marks it as
    // calculated.
    for (const auto& [p, kind, v, typical] :
         {std::tuple{ff1, vmF1, f1, store.f1}, std::tuple{ff2, vmF2, f2, store.f2},
          std::tuple{fg1, vmG1, g1, store.g1}, std::tuple{fg2, vmG2, g2, store.g2}})
        if (!d->GetCurveValid(kind)) take(p, given(v, typical), false);

    // Multi-stage heavy-duty and special valves stand higher velocities.
    const bool robust = Index(fValveClass) >= vcMultiStageHD;
    take(fuMaxCav, given(uMaxCav, robust ? 8 : 3), false);
    take(fuMaxPartCav, given(uMaxPartCav, robust ? 10 : 5), false);
    const Extended pn = fPNV->GetValue();
    // An undefined rating counts as a low one: up to and including 60 the limit is 8, above it 10.
    take(fuMaxNoCav, given(uMaxNoCav, !IsAvail(pn) || pn <= 60 ? 8 : 10), false);
    take(fuMaxFlashing, given(uMaxFlashing, 60), false);

    take(ffl2_75, IsAvail(FL2) && !Forced ? FL2 : store.fl2, false);
    take(fxt_75, IsAvail(xT) && !Forced ? xT : store.xt, false);

    const bool multiPort = IsMultiPortTrim();
    Extended fd;
    if (IsAvail(Fd) && !Forced) {
        fd = Fd;
    } else if (!multiPort) {
        fd = store.fd;
    } else if (!ffdFunc->GetChecked()) {
        // The holes of a multi-port trim decide its style modifier.
        const Extended holes = fn0->GetCalcValue();
        // 16 holes give 1 / 4 = 0.25. Without a usable number of holes the modifier is 0.09.
        fd = IsAvail(holes) && holes > 0 ? 1 / std::sqrt(holes) : Extended(0.09L);
        if (!std::isfinite(fd)) fd = 0.09L;
    } else {
        fd = 0.09L;
    }
    take(ffd_75, fd, false);

    const Extended kvs = CalculatedKvs();
    const int32_t valveType = Index(fValveType);
    const int32_t eq = TStandardValveData::EquivalentValveTypeID(valveType + 1);
    Extended fdc;
    // Starts from the value that now stands in ffd_75, which can be the user's, at the 75 % point
    // of kvs. If the calculation throws, fdc is undefined and the steps go on.
    CalculatefdSafe(fdc, ffd_75->GetValue(), 0.75L * kvs, kvs, eq, fTrimType,
                    teCvInwardFlow(Index(fInwardFlow)), ffdFunc->GetChecked(), *d);
    take(ffd_75c, fdc, false);

    Extended zyValue = zy;
    if (!IsAvail(zy) || Forced) {
        // A multi-port trim is computed from its hole diameter, other trims from the flow at 75 %
        // and the valve type.
        Extended xfz = multiPort
                           ? CalculateXfZPerforatedPlug(fdh->GetValue(), ffd_75->GetValue(),
                                                        ffd_75c->GetValue(), ffl2_75->GetValue(),
                                                        fkvs->GetCalcValue(), fkv->GetValue())
                           : CalculateXfZ(0.75L * kvs, ffd_75c->GetValue(), ffl2_75->GetValue(),
                                          teCVValveTypes(valveType));
        if (IsAvail(xfz) && BasicProc::IsMultiStage(teCvValveClass(Index(fValveClass)))) {
            const Extended stages = fnSt->GetCalcValue();
            // Spreads the value over the stages by taking the root: 0.25 becomes 0.5 with two
            // stages. Without a stage number above 1 two stages are assumed, which is the square
            // root.
            xfz = IsAvail(stages) && stages > 1 ? std::pow(xfz, 1 / stages) : std::sqrt(xfz);
        }
        // The computed value passes through a check against fl2; if there is none, the typical zy
        // is used.
        zyValue = IsAvail(xfz) ? CMValveDataBase::CheckZyFL2(xfz, ffl2_75->GetValue()) : store.zy;
    }
    take(fzy_75, zyValue, false);

    // Without a Kc in the record it is estimated as fl2 to the power of 1.5: 0.81 gives 0.729,
    // which CheckKcFl2 then checks against fl2 and zy. Without fl2 as well, the item is not
    // touched.
    if (IsAvail(Kc)) {
        take(fKc_75, Kc, false);
    } else if (const Extended fl2 = ffl2_75->GetValue(); IsAvail(fl2)) {
        take(fKc_75,
             CMValveDataBase::CheckKcFl2(std::pow(fl2, 1.5L), fl2, fzy_75->GetValue(), false),
             false);
    }

    take(frw, given(rw, store.rw), false);
    take(fAeta, given(Aeta, store.Aeta), false);
    take(fAEtaL, given(AEtaL, store.AEtaL), false);
    // A calculated Stp is not overwritten by the record or the typical data. The flag keeps which
    // case this run found.
    fStpCalculatedRead = fStp->GetInputState() == isCalculated;
    if (!fStpCalculatedRead) take(fStp, given(Stp, store.Stp), false);
}

// Keeps a failing Fd calculation from ending the whole take-over: an Exception is turned into an
// undefined result.
void TCMValveDatabase::CalculatefdSafe(Extended& fd, Extended Fd_75, Extended kv, Extended kvs,
                                       int32_t EqValveType, int32_t TrimType,
                                       teCvInwardFlow InwardFlow, bool fdFunc,
                                       const tValveDescription& Description) {
    try {
        Calculatefd(fd, Fd_75, kv, kvs, EqValveType, TrimType, InwardFlow, fdFunc, Description);
    } catch (const Exception&) {
        fd = NA();
    }
}

// ---- calculation -------------------------------------------------------------------------

void TCMValveDatabase::Calculate() {
    // The steps set many items, which can ask for a calculation again; fCalculating turns such
    // nested calls away.
    if (!GetActive() || fCalculating || fClearing) return;
    // Asked for by changes the take-over does not read: it would give
    // what stands.
    if (fUnreadChange && !fInputsChanged) {
        fUnreadChange = false;
        return;
    }
    // Reset on leaving, also by an exception. Otherwise one failed run would block all later ones.
    const QScopedValueRollback<bool> calculating(fCalculating, true);
    DoBeforeCalculate();
    // DoAfterCalculate runs even if a step throws, so it pairs with DoBeforeCalculate. The scope
    // ends inside the first function, before DoAfterCalculate.
    CompCalcLink::TryFinally(
        [&] {
            // Each value taken over reaches the point modules and the main
            // module; they calculate once, with all of them.
            TCalculationsAfterScope after;
            CalculateSteps();
        },
        [&] { DoAfterCalculate(); });
}

void TCMValveDatabase::CalculateSteps() {
    // Cleared before the steps, so that a change noted while they run is not wiped out at the end.
    fInputsChanged = false;
    fUnreadChange = false;
    if (!fPipeClassesFilled) FillPipeClasses();
    if (fVManufacturer->GetValueCount() == 0) FillManufacturers();
    // Must precede the take-over, whose defaults read the store filled here.
    RefreshTypicalData();
    GetValveModifiers();

    const tValveDescription* d = ValveDescription();
    const TEPhase phase = PhaseOf();
    const bool liquidLike = LiquidLike(phase);
    CurvePresentation(ffl2Func, ffl2_75, vmFl2);
    CurvePresentation(ffdFunc, ffd_75, vmFd);
    // xT has no use for a pure liquid and is hidden. Mixed phases show xT as well as Kc and zy,
    // while phases that are not liquid-like show xT only.
    if (phase == phLiquid) {
        fxtFunc->SetUtilized(false);
        fxt_75->SetDetailLevel(dlInvisible);
    } else {
        CurvePresentation(fxtFunc, fxt_75, vmXt);
    }
    if (liquidLike) {
        CurvePresentation(fKcFunc, fKc_75, vmKc);
        CurvePresentation(fzyFunc, fzy_75, vmZy);
    } else {
        for (TCalcSwitch* s : {fKcFunc, fzyFunc})
            s->SetUtilized(false);
        for (TModifyParameter* p : {fKc_75, fzy_75})
            p->SetDetailLevel(dlInvisible);
    }

    const bool multiPort = IsMultiPortTrim();
    // The number of holes serves Fd and the diameter serves zy. Each is asked for only if the trim
    // is multi-port and no curve supplies that coefficient.
    const bool byHoles = !ffdFunc->GetChecked() && multiPort;
    const bool byDiameter = !fzyFunc->GetChecked() && multiPort;
    fn0->SetUtilized(byHoles);
    fdh->SetUtilized(byDiameter);
    fLch->SetUtilized(byDiameter);
    fEnterDhOrN0->SetUtilized(byHoles || byDiameter);
    // The hole rules need both values in use and a flow coefficient to relate them to.
    if (byHoles && byDiameter && (IsAvail(fkvs->GetValue()) || IsAvail(fkv->GetValue()))) {
        CheckHoles();
        HolesOverrulable();
    }
    // A database valve without a hole number is not reported for it; without a database valve the
    // check always runs.
    if (IsAvail(fn0->GetValue()) || !fValveFromDatabase->GetChecked()) {
        TCalcItem* const items[] = {fn0};
        CheckParameters(items, false);
    }

    for (const auto& [p, kind] :
         {std::pair{ff1, vmF1}, std::pair{ff2, vmF2}, std::pair{fg1, vmG1}, std::pair{fg2, vmG2}}) {
        // A coefficient with a valid curve is a result. Once the curve is gone the calculated
        // state is taken back, while a user's state is left as it is.
        if (d->GetCurveValid(kind))
            p->SetInputState(isCalculated);
        else if (p->GetInputState() == isCalculated)
            p->SetInputState(isDataBase);
    }
    Entered(fNoiseNormLiquid);
    Entered(fNoiseNormGas);

    const bool fromDatabase = fValveFromDatabase->GetChecked();
    if (!fFlashing->GetChecked() && fromDatabase) {
        const int32_t application = d->GetApplication();
        // Application 2 expects a phase treated as liquid, 3 one that is not; other codes are not
        // checked. A series with 2 and a gas phase gives the message.
        if ((application == 2 || application == 3) &&
            (application == 2) != BasicProc::TreatAsLiquid(phase)) {
            TCalcItem* const items[] = {fVSeries, fPhase};
            CreateMessage(cMessagePhaseOfSeries, items, cNormal);
        }
    }
    if (fromDatabase && fValveCanBeModified->GetChecked()) {
        TCalcItem* const items[] = {fValveCanBeModified};
        CreateMessage(cMessageValveModified, items, cNormal);
        fValveCanBeModified->SetDetailLevel(dlLow);
    } else {
        fValveCanBeModified->SetDetailLevel(dlHigh);
    }
}

// Shows either the single value or its curve. Without a valid curve the value is shown and the
// switch is out of use. With one, a switch that is on hides the value, and a switch that is off
// brings it back and drops to the low detail level.
void TCMValveDatabase::CurvePresentation(TCalcSwitch* Switch, TModifyParameter* Parameter,
                                         teVMs Kind) {
    if (!ValveDescription()->GetCurveValid(Kind)) {
        Parameter->SetDetailLevel(dlHigh);
        Switch->SetDetailLevel(dlHigh);
        Switch->SetUtilized(false);
        return;
    }
    Switch->SetUtilized(true);
    const bool on = Switch->GetChecked();
    Parameter->SetDetailLevel(on ? dlInvisible : dlHigh);
    Switch->SetDetailLevel(on ? dlHigh : dlLow);
}

// The hole diameter from the number of holes or the number from the
// diameter, whichever the user enters; an entered value far from the
// computed one is reported with the bounds it should keep.
void TCMValveDatabase::CheckHoles() {
    // Cn takes precedence over kvs, but only while it is in use and has a value.
    const Extended C =
        fCn->GetUtilized() && IsAvail(fCn->GetValue()) ? fCn->GetValue() : fkvs->GetValue();
    const Extended kv = fkv->GetValue();
    try {
        if (fEnterDhOrN0->GetSwitchStatus() == eDhN0_Dh) {
            const Extended N = CalculateN0(fdh->GetValue(), C, kv);
            // Fewer than 4 holes mean that the entered diameter is too large for this flow, so the
            // message points to the diameter.
            CheckHoleValue(fn0, N, cMessageHolesTooLarge, fdh, IsAvail(N) && N < 4);
        } else {
            const Extended dh = Calculatedh(fn0->GetValue(), C, kv);
            // A computed diameter above 20 means that too few holes were entered, so the message
            // points to their number.
            CheckHoleValue(fdh, dh, cMessageHolesTooFew, fn0, IsAvail(dh) && dh > 20);
        }
    } catch (const Exception&) {
        // A hole rule that fails leaves the values as they are.
    }
}

void TCMValveDatabase::CheckHoleValue(TModifyParameter* Computed, Extended Value, int32_t Message,
                                      TModifyParameter* Other, bool OutOfRange) {
    // Without a result a calculated value is cleared, so that no old one remains; a value in any
    // other state stays.
    if (!IsAvail(Value)) {
        if (Computed->GetInputState() == isCalculated) AssignResult(Computed, NA());
        return;
    }
    if (Computed->GetInputState() == isCalculated) {
        // Assigned only if it differs at the given precision, so tiny differences do not set off
        // further changes.
        if (!MathUtil::Equal(Computed->GetValue(), Value, 3)) AssignResult(Computed, Value);
        if (OutOfRange) {
            TCalcItem* const items[] = {Other, fkvs};
            CreateMessage(Message, items, cNormal);
        }
        return;
    }
    // Only a value the user entered over the computed one is compared below.
    if (Computed->GetInputState() != isUser) return;
    const Extended entered = Computed->GetValue();
    // A factor of 3 either way is accepted, bounds included: for a computed 12, entries from 4 to
    // 36 pass without a message. The entry itself is not changed.
    if (IsAvail(entered) && (entered < Value / 3 || entered > 3 * Value)) {
        TCalcItem* const items[] = {Computed};
        CreateMessage(cMessageOutOfBounds, items,
                      {BoundText(Computed, Value / 3), BoundText(Computed, 3 * Value)}, cNormal);
    }
}
