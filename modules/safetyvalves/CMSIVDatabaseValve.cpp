// The valve's data handed to the sizing items and the rating lists of the
// safety-valve database lookup module: the pressure ratings offered for the
// valve's inlet and outlet, with the API 526 classes by orifice and size.
#include "modules/safetyvalves/CMSIVDatabase.h"

#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "base/rtl/Exceptions.h"
#include "core/framework/CompCalcLinkItems.h"
#include "core/framework/CompCalcLinkLookupSwitches.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "modulebase/uPressureRating.h"
#include "modules/safetyvalves/UDBSafetyValvesInterface.h"
#include "modules/safetyvalves/uSafetyValves.h"

#include <algorithm>
#include <cmath>

using MathUtil::IsAvail;
using MathUtil::NA;
using namespace uPressureRating;

namespace {

// API 526 sizes: one millimetre value per half inch.
constexpr Extended cHalfInch = 12.7L;

// Copies the texts at First to Last, both inclusive, of a table indexed by enum value. Last is cut
// at the table's end, entries with an empty text are skipped, and a Last below First gives an
// empty list.
template <class E, class List>
QStringList UpTo(const List& Texts, int32_t Last, int32_t First = 0) {
    QStringList list;
    for (int32_t i = First; i <= Last && i < int32_t(Texts.size()); ++i)
        if (*Texts.Items[std::size_t(i)]) list << QString::fromUtf16(Texts.Items[std::size_t(i)]);
    return list;
}

// ---- API 526 size tables (sizes in half inches, classes by index) ----

struct TSpringSize {
    // The orifice letters that share this row; "MNP" stands for three orifices, not for one name.
    const char16_t* Orifices;
    int32_t Inlet, Outlet;
    // Both limits are inclusive. They are compared as plain integers, so the enum has to list its
    // classes from the lowest rating to the highest.
    teStdAPI526SpringClasses Lower, Upper;
    teStdAPI526SpringClasses UpperAustenitic; // scsna: as Upper
};

// clang-format off
constexpr TSpringSize cSpringSizes[] = {
    {u"DE", 2, 4, scs150, scs600, scsna},     {u"DE", 3, 4, scs900, scs1500, scsna},
    {u"DE", 3, 6, scs2500, scs2500, scsna},   {u"F", 3, 4, scs150, scs600, scsna},
    {u"F", 3, 6, scs900, scs2500, scsna},     {u"G", 3, 6, scs150, scs900, scsna},
    {u"G", 4, 6, scs1500, scs2500, scsna},    {u"H", 3, 6, scs150, scs300L, scsna},
    {u"H", 4, 6, scs300, scs1500, scsna},     {u"J", 4, 6, scs150, scs300L, scsna},
    {u"J", 6, 8, scs300, scs1500, scsna},     {u"K", 6, 8, scs150, scs600, scsna},
    {u"K", 6, 12, scs900, scs1500, scsna},    {u"L", 6, 8, scs150, scs300L, scsna},
    {u"L", 8, 12, scs300, scs1500, scs900},   {u"MNP", 8, 12, scs150, scs900, scs600},
    {u"Q", 12, 16, scs150, scs600, scsna},    {u"R", 12, 16, scs150, scs300L, scsna},
    {u"R", 12, 20, scs300, scs600, scsna},    {u"T", 16, 20, scs150, scs300, scsna},
};

// There is no lower class here: a pilot list starts at the first entry of its class table.
struct TPilotSize {
    const char16_t* Orifices;
    int32_t Inlet, Outlet;
    teStdAPI526PilotClasses Upper;
};

// An orifice and size pair may occur in one row only, since the search stops at the first match.
// The same holds for the spring table.
constexpr TPilotSize cPilotSizes[] = {
    {u"DEF", 2, 4, scp2500},  {u"DEF", 3, 4, scp2500},  {u"GH", 3, 6, scp2500},
    {u"GH", 4, 6, scp2500},   {u"J", 4, 6, scp2500},    {u"J", 6, 8, scp1500},
    {u"K", 6, 8, scp1500},    {u"L", 6, 8, scp1500},    {u"L", 8, 12, scp1500},
    {u"MNP", 8, 12, scp1500}, {u"QR", 12, 16, scp600},  {u"T", 16, 20, scp600},
};
// clang-format on

bool HasOrifice(const char16_t* Orifices, QChar Orifice) {
    return QString::fromUtf16(Orifices).contains(Orifice, Qt::CaseInsensitive);
}

// The orifice and both sizes of the record; false when one is missing.
bool Sizes(const tSIVDescription2& R, QChar& Orifice, int32_t& Inlet, int32_t& Outlet) {
    // The letter is checked before the sizes. On false, Inlet and Outlet are left as they were, so
    // a caller must not use them.
    Orifice = R.GetAPI526Orifice();
    if (API526OrificeNo(QString(Orifice)) == aona) return false;
    if (!IsAvail(R.GetDNValve1()) || !IsAvail(R.GetDNValve2())) return false;
    // Nominal millimetre sizes land on the inch sizes of the tables by rounding: DN 25 / 12.7 =
    // 1.97 gives 2 (1 inch), DN 40 gives 3.15 and so 3 (1 1/2 inch), DN 80 gives 6.30 and so 6 (3
    // inch).
    Inlet = TCMSIVDatabase::HalfInches(R.GetDNValve1());
    Outlet = TCMSIVDatabase::HalfInches(R.GetDNValve2());
    return true;
}

} // namespace

// ---- rating rules -----------------------------------------------------------------------

bool TCMSIVDatabase::PNSelectable(int32_t OtherId, int32_t API526Type) {
    // Ids of zero or below mean that the rule does not apply. GetValveModifiers preselects a
    // rating when this is false.
    return OtherId <= 0 && API526Type <= 0;
}

bool TCMSIVDatabase::IsStandardPNValue(int32_t StandardID, const QString& PNText) {
    if (StandardID == 1) return StandardPNNo(PNText) != spna;
    if (StandardID == 2) return StandardClassNo(PNText) != scna;
    return false;
}

int32_t TCMSIVDatabase::HalfInches(Extended DN) {
    // The default rounding mode rounds halves to even.
    return int32_t(std::nearbyint(double(DN / cHalfInch)));
}

// Intersects three ranges: the classes of the material group, those of the orifice and size row,
// and everything up to the record's inlet class. Example: orifice J, DN 80 x 100, is the 6 x 8 row
// with 300 to 1500; a ssmNiCo material caps at 900 and a record of class 600 caps at 600, so 300
// to 600 are listed. List is appended to only on success.
bool TCMSIVDatabase::API526SpringList(const tSIVDescription2& R, QStringList& List) {
    const teStdAPI526SpringMaterials group = StandardAPI526SpringMaterials(R.GetASME165ID());
    if (group == ssmna) return false;
    const int32_t materialLower = group == ssmCrMo ? scs300 : scs150;
    const int32_t materialUpper = group == ssmNiCo ? scs900 : scs2500;
    const teStdAPI526SpringClasses c = StandardAPI526SpringClassNo(R.GetPNv1());
    if (c == scsna) return false;
    QChar orifice;
    int32_t inlet = 0, outlet = 0;
    if (!Sizes(R, orifice, inlet, outlet)) return false;
    const auto size =
        std::find_if(std::begin(cSpringSizes), std::end(cSpringSizes), [&](const TSpringSize& s) {
            return HasOrifice(s.Orifices, orifice) && s.Inlet == inlet && s.Outlet == outlet;
        });
    if (size == std::end(cSpringSizes)) return false;
    // Austenitic materials have a lower cap in some rows: orifice L at 8 x 12 ends at class 900
    // instead of 1500. Rows with scsna there use the common limit.
    const int32_t sizeUpper =
        group == ssmAust && size->UpperAustenitic != scsna ? size->UpperAustenitic : size->Upper;
    const int32_t lower = std::max<int32_t>(materialLower, size->Lower);
    const int32_t upper = std::min<int32_t>({materialUpper, sizeUpper, int32_t(c)});
    // The ranges may not overlap: a ssmCrMo material starts at 300, so a record of class 150
    // leaves nothing. InletRatings then falls back to the ordinary lists.
    if (upper < lower) return false;
    List << UpTo<teStdAPI526SpringClasses>(cStdAPI526SpringClasses, upper, lower);
    return true;
}

// Works like the spring list but with upper limits only, so no empty range has to be caught.
// Example: orifice K, DN 80 x 100, ends at 1500 even for a record of class 2500, and at 900 for a
// spmNiCo material.
bool TCMSIVDatabase::API526PilotList(const tSIVDescription2& R, QStringList& List) {
    const teStdAPI526PilotMaterials group = StandardAPI526PilotMaterials(R.GetASME165ID());
    if (group == spmna) return false;
    const teStdAPI526PilotClasses c = StandardAPI526PilotClassNo(R.GetPNv1());
    if (c == scpna) return false;
    QChar orifice;
    int32_t inlet = 0, outlet = 0;
    if (!Sizes(R, orifice, inlet, outlet)) return false;
    const auto size =
        std::find_if(std::begin(cPilotSizes), std::end(cPilotSizes), [&](const TPilotSize& s) {
            return HasOrifice(s.Orifices, orifice) && s.Inlet == inlet && s.Outlet == outlet;
        });
    if (size == std::end(cPilotSizes)) return false;
    const int32_t upper =
        std::min<int32_t>({group == spmNiCo ? scp900 : scp2500, size->Upper, int32_t(c)});
    List << UpTo<teStdAPI526PilotClasses>(cStdAPI526PilotClasses, upper);
    return true;
}

// Tries the API 526 classes first, then the class table for pcANSI, otherwise the PN names. The
// record's own inlet rating ends the list, which is why GetValveModifiers can take the last entry
// as the valve's rating.
QStringList TCMSIVDatabase::InletRatings(const tSIVDescription2& R, int32_t PipeClassKey,
                                         bool& API526) {
    QStringList list;
    API526 = false;
    // Type 2 is pilot-operated; other positive types use the spring table. A failed lookup leaves
    // list empty and API526 false, and the ordinary rules below take over.
    if (R.GetAPI526Type() > 0)
        API526 = R.GetAPI526Type() == 2 ? API526PilotList(R, list) : API526SpringList(R, list);
    if (API526) return list;
    const QString p = R.GetPNv1();
    if (PipeClassKey == pcANSI) {
        // A record without an inlet rating is offered the table up to class 4500; a text that is
        // not a standard class becomes the only entry.
        const teStdClasses n = p.isEmpty() ? sc4500 : StandardClassNo(p);
        if (n == scna) return {p};
        return UpTo<teStdClasses>(cStdClasses, n);
    }
    const teStdPNs n = p.isEmpty() ? sp400 : StandardPNNo(p);
    // This has to come before the spna test, as the material's own names may include ratings
    // outside the standard PN list. The names are taken up to and including the record's rating;
    // if it is not among them, all are offered.
    if (R.GetDIN1092ID() < 0 && R.GetOtherDINID() >= 0) {
        for (const QString& pn : MaterialPNNames(R.GetOtherDINID())) {
            list << pn;
            if (pn == p) break;
        }
        return list;
    }
    if (n == spna) return {p};
    return UpTo<teStdPNs>(cStdPNs, n);
}

QStringList TCMSIVDatabase::OutletRatings(const tSIVDescription2& R, int32_t PipeClassKey) {
    const QString p = R.GetPNv2();
    // Unlike the inlet, a missing outlet rating gives an empty list rather than the full table.
    if (p.isEmpty()) return {};
    if (PipeClassKey == pcANSI) {
        const teStdClasses n = StandardClassNo(p);
        if (n == scna) return {p};
        if (R.GetAPI526Type() <= 0) return UpTo<teStdClasses>(cStdClasses, n);
        // The outlet of an API 526 valve takes its classes from the pilot table, for spring-loaded
        // valves too.
        const teStdAPI526PilotClasses pilot = StandardAPI526PilotClassNo(p);
        if (pilot == scpna) return {p};
        return UpTo<teStdAPI526PilotClasses>(cStdAPI526PilotClasses, pilot);
    }
    int32_t n = StandardPNNo(p);
    if (n == spna) return {p};
    // The other DIN rules cap the outlet: with id 1 a record of PN 40 is offered ratings up to PN
    // 16 only.
    if (R.GetOtherDINID() > 0)
        n = std::min<int32_t>(n, R.GetOtherDINID() == 1   ? sp16
                                 : R.GetOtherDINID() == 2 ? sp40
                                                          : sp400);
    return UpTo<teStdPNs>(cStdPNs, n);
}

// Runs in one of two modes. Without a database valve, the coefficients get standard values and the
// looked-up items are released for the user; otherwise the record fills them and the pressure and
// temperature limits are computed. The record is read only in the second mode.
void TCMSIVDatabase::GetValveModifiers() {
    GetSeriesData();
    const tSIVDescription2* r = Record();
    const std::initializer_list<TModifyParameter*> coefficients{AlphaWLiquid(), AlphaWGas(),
                                                                kASMELiquid(), kASMEGas()};
    if (!ValveFromDatabase()->GetChecked()) {
        // Keeps the index inside the standard value tables; a switch with no selection (-1) uses
        // entry 0.
        const int32_t norm = std::clamp(Norm()->GetSwitchStatus(), 0, 4);
        const Extended liquid = uSafetyValves::cStdValueAlphaLiq[std::size_t(norm)];
        const Extended gas = uSafetyValves::cStdValueAlphaGas[std::size_t(norm)];
        try {
            AlphaWLiquid()->AssignValue(liquid, 0, false);
            AlphaWGas()->AssignValue(gas, 0, false);
        } catch (const Exception&) {
            AlphaWLiquid()->IsNotLongerLookedUp();
            AlphaWGas()->IsNotLongerLookedUp();
        }
        // A separate try, so that a rejected ASME value does not undo the alpha values assigned
        // above, and the reverse.
        try {
            kASMELiquid()->AssignValue(liquid, 0, false);
            kASMEGas()->AssignValue(gas, 0, false);
        } catch (const Exception&) {
            kASMELiquid()->IsNotLongerLookedUp();
            kASMEGas()->IsNotLongerLookedUp();
        }
        fDNV1->IsNotLongerCalculated();
        fDNV2->IsNotLongerCalculated();
        fListPN->SetInputState(isUser);
        fListPN2->SetInputState(isUser);
        for (TModifyParameter* p : coefficients)
            p->SetCanBeModified(true);
        for (TModifyParameter* p : {A0Valve(), fh_d0Gas, fh_d0Liq, maxdp2()})
            p->IsNotLongerLookedUp();
        for (TCalcParameter* p :
             std::initializer_list<TCalcParameter*>{fpmin, fpmax, ftmin, ftmax, fPa0p0})
            p->StornoDataValue();
        fTypeNo->SetInputState(isUser);
        return;
    }
    const auto text = [](TCalcItem* Item, const QString& Value) {
        // An item the user has modified keeps both its text and its input state.
        if (Item->GetModified()) return;
        Item->SetText(Value);
        Item->SetInputState(isDataBase);
    };
    text(fDNV1, r->GetDNv1());
    text(fDNV2, r->GetDNv2());
    text(fTypeNo, r->GetTypeNo());
    // Only a rating that cannot be chosen freely, or a single one, is preselected; otherwise the
    // selection stays open. An existing selection is kept.
    if (fListPN->GetSwitchStatus() < 0 &&
        (!PNSelectable(r->GetOtherDINID(), r->GetAPI526Type()) || fListPN->GetValueCount() == 1))
        fListPN->SetSwitchStatus(fListPN->GetValueCount() - 1);
    if (fListPN2->GetSwitchStatus() < 0) fListPN2->SetSwitchStatus(fListPN2->GetValueCount() - 1);
    // A coefficient missing in the record is taken from its counterpart: with only AlphaWL given,
    // both liquid coefficients get that value.
    const auto either = [](Extended First, Extended Second) {
        return IsAvail(First) ? First : Second;
    };
    AlphaWLiquid()->AssignValue(either(r->GetAlphaWL(), r->GetkASMEL()), 0, false);
    AlphaWGas()->AssignValue(either(r->GetAlphaWG(), r->GetkASMEG()), 0, false);
    kASMELiquid()->AssignValue(either(r->GetkASMEL(), r->GetAlphaWL()), 0, false);
    kASMEGas()->AssignValue(either(r->GetkASMEG(), r->GetAlphaWG()), 0, false);
    A0Valve()->AssignValue(r->GetA0(), 0, false);
    fpmin->AssignValue(r->Getpmin(), 0, false);
    // The limits are taken at the higher of the two temperatures, or at the one that is available;
    // with neither, the unavailable value is passed on.
    const Extended t1 = T1()->GetValue(), tDesign = ftDesign->GetValue();
    const Extended t = IsAvail(t1) && IsAvail(tDesign) ? std::max(t1, tDesign)
                       : IsAvail(t1)                   ? t1
                                                       : tDesign;
    // The record's temperature limits stand unless the API 526 calculation replaces them.
    Extended pmax = NA(), tmin = r->Gettmin(), tmax = r->Gettmax();
    bool noMat = false, noClass = false, noCreep = false, tooHigh = false;
    QString standard;
    if (r->GetAPI526Type() >= 1 && fptAccToAPI526->GetChecked()) {
        QString className = fListPN->GetText();
        CalculateAPI526PMax(r->GetAPI526Type(), className, r->GetASME165ID(),
                            QString(r->GetAPI526Orifice()), HalfInches(r->GetDNValve1()), t,
                            r->Getpmax(), r->Gettmin(), r->Gettmax(), pmax, tmin, tmax);
    } else {
        CalculateSiPMax(fPipeClassKey, fListPN->GetText(), r->GetASME165ID(), r->GetDIN1092ID(),
                        r->GetOtherDINID(), t, fPNV->GetValue(), r->Getpmax(), pmax, standard,
                        noMat, noClass, noCreep, tooHigh);
    }
    // After the API 526 branch these flags are still false and the standard's text is empty, which
    // clears the notes of an earlier valve.
    fNoMatCurve->SetChecked(noMat);
    fNoClassCurve->SetChecked(noClass);
    fNoCreepValues->SetChecked(noCreep);
    fTempTooHigh->SetChecked(tooHigh);
    fptAccTo->SetText(standard);
    ftmin->AssignValue(tmin, 0, false);
    ftmax->AssignValue(tmax, 0, false);
    fpmax->AssignValue(pmax, 0, false);
    fh_d0Gas->AssignValue(r->GethG(), 0, false);
    fh_d0Liq->AssignValue(r->GethL(), 0, false);
    fPa0p0->AssignValue(r->Getpap0(), 0, false);
    // A record without this value releases the item, so the previous valve's value does not remain
    // as a looked-up one.
    if (IsAvail(r->Getmaxdp2()))
        maxdp2()->AssignValue(r->Getmaxdp2(), 0, false);
    else
        maxdp2()->IsNotLongerLookedUp();
}
