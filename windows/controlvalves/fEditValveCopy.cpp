// Copying a valve record document or a control-valve document back into a
// valve description.
#include "windows/controlvalves/fEditValve.h"

#include "base/declarations/BasicDecl.h"
#include "base/declarations/FQConst.h"
#include "base/declarations/MathUtil.h"
#include "core/database/dmValveDB.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkItems.h"
#include "core/framework/CompCalcLinkLookupSwitches.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "modulebase/CDSValves.h"
#include "modulebase/UDBControlValveInterface.h"
#include "modules/controlvalves/SCMaValve.h"

#include <cmath>

using MathUtil::NA;

namespace {

// Reads the items of one module by name, in the plain forms a description stores. An item that is
// absent raises no error: it yields an undefined number, index 0 or the given substitute, an
// unchecked state, an empty text or a count of -1. So the same copying code can serve sources that
// carry different items. Only a reference is held, so the module must outlive this object.
class TItems {
public:
    explicit TItems(const TSuperCalcModule& Source) : fSource(Source) {}

    TCalcItem* Item(const char* Name) const { return fSource.CalcItemByName(QLatin1String(Name)); }
    bool Has(const char* Name) const { return Item(Name) != nullptr; }
    // In base units; undefined without a numeric item.
    Extended Value(const char* Name) const {
        // The cast gives null both for an absent item and for one that is not a parameter, so
        // either case ends as undefined, not as 0.
        auto* p = qobject_cast<TCalcParameter*>(Item(Name));
        return p ? p->GetValue() : NA();
    }
    // The index of a list or the state of a check box; Missing without a switch.
    int32_t Status(const char* Name, int32_t Missing = 0) const {
        TCalcItem* item = Item(Name);
        // Lists and check boxes are unrelated casts here, so a caller needs no knowledge of which
        // of the two stands behind a name.
        if (auto* list = qobject_cast<TCustomCalcMultiSwitch*>(item))
            return list->GetSwitchStatus();
        if (auto* box = qobject_cast<TCalcSwitch*>(item))
            return static_cast<int32_t>(box->GetSwitchStatus());
        return Missing;
    }
    bool Checked(const char* Name) const {
        auto* box = qobject_cast<TCalcSwitch*>(Item(Name));
        return box && box->GetChecked();
    }
    QString Text(const char* Name) const {
        TCalcItem* item = Item(Name);
        return item ? item->GetDisplayText() : QString();
    }
    // A count typed as text; -1 for an empty or non-integer text. The
    // item's own text: an item not shown has no display text.
    int32_t Count(const char* Name) const {
        TCalcItem* item = Item(Name);
        bool ok = false;
        // A failed conversion also returns 0, so ok tells a typed 0 from no number: " 12 " gives
        // 12, "0" gives 0, while "2.5", an empty text and an absent item give -1.
        const int32_t n = item ? item->GetText().trimmed().toInt(&ok) : 0;
        return ok ? n : -1;
    }

private:
    const TSuperCalcModule& fSource;
};

// The subtype list of a valve type (a teCVValveTypes ordinal); none for the
// types without one.
const char* SubtypeSwitch(int32_t ValveType) {
    // The returned name is looked up as an item of the source. With nullptr the caller stores trim
    // 0 and looks up no subtype.
    switch (ValveType) {
    case 0:
    case 7:
    case 8:
        return "GlobeType";
    case 1:
        return "RotaryType";
    case 2:
        return "ButterflyType";
    case 3:
    case 10:
        return "BallValveType";
    case 6:
        return "AxialType";
    default:
        return nullptr;
    }
}

// A size name in DIN (Standard 1) or ANSI (2) with its nominal size.
QString SizeName(const QString& Name, int32_t Standard, Extended& DN) {
    return dmValveDB::DataModuleVDB()->GetANSIorDNEquivalent(Name, Standard, DN);
}

// Copies what only a valve record document carries. Sizes are stored in both standards, whichever
// one the shown text is in; the maker flag and the modification time come from the document
// itself, hence S beside the items.
void CopyValveRecord(tValveDescription& D, const TSCMaValve& S, const TItems& I) {
    Extended dn = NA();
    const QString size = I.Text("DNV");
    D.SetANSIText(SizeName(size, 2, dn));
    D.SetDNText(SizeName(size, 1, dn));
    // dn is an output shared by all the lookups below, so it has to be stored before the next pair
    // of SizeName calls reuses it. The number kept is the one from the DIN lookup, which runs
    // last.
    D.SetDN(dn);
    // With the box checked the inlet repeats the valve size and the DNInlet item is not read. The
    // values are taken from D, so the three size fields above must be set first.
    if (I.Checked("LineValveSize")) {
        D.SetANSIInletText(D.GetANSIText());
        D.SetDNInletText(D.GetDNText());
        D.SetDNInlet(D.GetDN());
    } else {
        const QString inlet = I.Text("DNInlet");
        D.SetANSIInletText(SizeName(inlet, 2, dn));
        D.SetDNInletText(SizeName(inlet, 1, dn));
        D.SetDNInlet(dn);
    }
    const QString body = I.Text("DNBody");
    D.SetANSIBodyText(SizeName(body, 2, dn));
    D.SetDNBodyText(SizeName(body, 1, dn));
    D.SetDNBody(dn);

    D.SetKelvoFlag(S.GetParKelvo() ? u'F' : u'U');
    D.SetModified(static_cast<double>(S.WhenModified()->GetValue()));
    D.SetSndDN(I.Text("SndDN"));
    D.SetDlaLiq(I.Value("dLaCoLiq"));
    D.SetLowNoiseDesignLiq(static_cast<teLowNoiseDesign>(I.Status("LowNoiseDesignLiq")));
    D.SetDlaGas(I.Value("dLaCoGas"));
    D.SetLowNoiseDesignGas(static_cast<teLowNoiseDesign>(I.Status("LowNoiseDesignGas")));
    D.SetPNClassText(I.Text("PNClass"));
    D.SetPNText(I.Text("PN"));
    D.SetMinPNClassText(I.Text("MinPNClass"));
    D.SetMinPNText(I.Text("MinPN"));
    D.Setkv100m(I.Value("kv100m"));
    D.SetCv100m(NA());
    D.SetCvs(I.Value("Cvs"));
    D.Setkvs(I.Value("kvs"));
    D.SetDeadAngle(I.Value("DeadAngle"));
}

// Copies what a control-valve document holds differently: size and rating texts in one standard
// only, a single flow coefficient and a single dLaCo. The numeric nominal sizes in D are not
// touched here.
void CopyDocument(tValveDescription& D, const TItems& I) {
    auto* pipeClass = qobject_cast<TPipeClassSwitch*>(I.Item("PipeClass"));
    // Without a pipe class switch the document counts as DIN. The standard numbers 1 and 2 are the
    // same as those SizeName takes.
    const bool ansi = pipeClass && pipeClass->GetStandardId() == pcANSI;
    D.SetStandardId(ansi ? 2 : 1);
    const QString size = I.Text("ListDN"), inlet = I.Text("ListDN1"), body = I.Text("ListDNBody"),
                  rating = I.Text("ListPN");
    // The texts of the standard not in use are emptied, so that nothing from an earlier copy stays
    // behind in D.
    D.SetANSIText(ansi ? size : QString());
    D.SetANSIInletText(ansi ? inlet : QString());
    D.SetANSIBodyText(ansi ? body : QString());
    D.SetPNClassText(ansi ? rating : QString());
    D.SetDNText(ansi ? QString() : size);
    D.SetDNInletText(ansi ? QString() : inlet);
    D.SetDNBodyText(ansi ? QString() : body);
    D.SetPNText(ansi ? QString() : rating);

    auto* kvs = qobject_cast<TCalcParameter*>(I.Item("kvs"));
    const Extended flow = I.Value("kvs");
    // One item serves both coefficients and its unit tells which is meant: unit 0, or no such
    // parameter, fills kvs, any other unit fills Cvs. The other one is made undefined so that the
    // two can't contradict each other.
    if (!kvs || kvs->GetCalcUnitNo() == 0) {
        D.Setkvs(flow);
        D.SetCvs(NA());
    } else {
        D.SetCvs(flow);
        D.Setkvs(NA());
    }
    D.Setkv100m(flow);
    D.SetCv100m(NA());
    D.SetValveType(I.Text("ValveType"));
    D.SetDeadAngle(NA());
    // The document has one dLaCo, and the phase decides whether it belongs to the gas or the
    // liquid side; mixed phases count as liquid. A document without a Phase item is read as
    // phUndef and so goes to the gas side.
    switch (I.Status("Phase", phUndef)) {
    case phVapour:
    case phGas:
    case phGasOp:
    case phUndef:
        D.SetDlaGas(I.Value("dLaCo"));
        D.SetDlaLiq(NA());
        break;
    case phLiquid:
    case phMixPhaseV:
    case phMixPhaseG:
        D.SetDlaLiq(I.Value("dLaCo"));
        D.SetDlaGas(NA());
        break;
    default:
        break;
    }
}

// An exponent equal to the typical one of the valve type is not stored.
Extended Untypical(Extended Value, Extended Typical) {
    // The comparison is exact: with a typical value of 0.5, an entered 0.5 becomes undefined and
    // 0.51 is kept. If there is no typical value, the entered one is kept too.
    if (std::isnan(Value) || std::isnan(Typical) || Value != Typical) return Value;
    return NA();
}

} // namespace

// Overwrites D field by field. The type, the trim and the fields specific to the source come
// first, since the typical sound values near the end are looked up from them.
void TFormEditValve::RefreshValveDescription(tValveDescription& D, const TSuperCalcModule& S) {
    const TItems I(S);
    // The list index is cast straight to the enumeration, here and for the other classes below, so
    // the order of the list entries must match the enumerators.
    D.SetCharacteristicType(static_cast<teCharacteristicType>(I.Status("CharacteristicType")));
    const int32_t valveType = I.Status("ValveType");
    const char* subtype = SubtypeSwitch(valveType);
    // Type and subtype index are combined into one trim value; a type without a subtype list gets
    // 0.
    D.SetValveTrim(subtype ? tValveDescription::GetValveTypedetails(valveType, I.Status(subtype))
                           : 0);

    // The class of the source picks the copy routine; anything that is not a valve record is
    // treated as a control-valve document.
    if (const auto* record = qobject_cast<const TSCMaValve*>(&S))
        CopyValveRecord(D, *record, I);
    else
        CopyDocument(D, I);

    D.SetStroke(I.Value("Stroke"));
    D.SetStrut(I.Value("Strut"));
    D.SetSeat(I.Value("Seat"));
    D.SetuMaxNoCav(I.Value("uMaxNoCav"));
    D.SetuMaxCav(I.Value("uMaxCav"));
    D.SetuMaxPartCav(I.Value("uMaxPartCav"));
    D.SetuMaxFlashing(I.Value("uMaxFlashing"));
    D.Setphi0(I.Value("phi0"));
    D.SettMinValve(I.Value("TminValve"));
    D.SettMaxValve(I.Value("TmaxValve"));
    D.SetpMaxValve(I.Value("PmaxValve"));
    D.Setdh(I.Value("dh"));
    D.SetFL2n(I.Value("Fl2n"));
    D.SetLch(I.Value("Lch"));
    D.SetValveXmax(I.Value("ValveXmax"));
    D.SetValveXmin(I.Value("ValveXmin"));
    D.SetValveDpMax(I.Value("ValveDpmax"));
    D.Setdf(I.Value("df"));
    D.Setdk(I.Value("dk"));
    D.SetShaft(I.Value("Shaft"));
    D.SetSeatSupport(I.Value("SeatSupport"));
    D.Setn0(I.Count("n0"));
    D.SetnSt(I.Count("nSt"));
    D.SetActuatorType(static_cast<teCvActuatorType>(I.Status("ActuatorType")));
    D.GlobeClass = I.Status("GlobeClass");
    D.ValveClass = static_cast<teCvValveClass>(I.Status("ValveClass"));
    D.HardClass = static_cast<teCvHardClass>(I.Status("HardClass"));
    // Any state other than 0 counts as fitted; an absent switch gives false.
    D.Bellows = I.Status("Bellows") != 0;
    D.BalancedTrim = I.Status("BalancedTrim") != 0;
    D.SetLowNoise(I.Status("LowNoise"));
    D.SetAntiCav(I.Status("AntiCav"));
    // Only the chosen quantity is stored and its counterpart made undefined. Index 1 selects An;
    // any other index, or no switch at all, selects Cn.
    if (I.Status("KvnOrAn") == 1) {
        D.SetAn(I.Value("An"));
        D.SetCn(NA());
    } else {
        D.SetAn(NA());
        D.SetCn(I.Value("Cn"));
    }
    D.SetModelCode(I.Text("Modelcode"));
    // These three are written only if the source has the item, so a source without them leaves the
    // identification already in D intact. The model code above has no such guard and becomes
    // empty.
    if (I.Has("GUID")) D.SetGUID(I.Text("GUID"));
    if (I.Has("Ref1")) D.SetRef1(I.Text("Ref1"));
    if (I.Has("Ref2")) D.SetRef2(I.Text("Ref2"));

    // Starts undefined, so that any value the lookup doesn't fill in makes Untypical keep the
    // entered one.
    tTypicalSoundValues typical{NA(), NA(), NA(), NA()};
    // The lookup is passed type and flow direction counted from 1, whereas both are held from 0
    // here: type 0 is passed as 1. InwardFlow is not copied from the source; it is used as the
    // caller left it in D.
    TStandardValveData::GetTypicalValues7(valveType + 1, D.GetValveTrim(), D.InwardFlow + 1,
                                          D.Getkvs(), typical);
    D.SetInterceptLiq(Untypical(I.Value("f1"), typical.f1));
    D.SetInclinationLiq(Untypical(I.Value("f2"), typical.f2));
    D.SetInterceptGas(Untypical(I.Value("g1"), typical.g1));
    D.SetInclinationGas(Untypical(I.Value("g2"), typical.g2));

    D.SetFlSquare75(I.Value("fl2_75"));
    D.SetZy75(I.Value("zy_75"));
    D.SetXt75(I.Value("xt_75"));
    D.SetFd100(I.Value("fd_75"));
    D.SetKc75(I.Value("kc_75"));
}
