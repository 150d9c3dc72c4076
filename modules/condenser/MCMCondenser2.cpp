/*
 * Sets up the main parameters of the condenser on top of the three-media base class, gives them
 * captions and symbols, and judges the condenser by its heat duty. The constructor goes from the
 * general to the special: items first, then the texts of the item list, then tables that name
 * media items individually. In a calculation the media come first, then the display settings, and
 * at the end CheckHeatDuty compares the transferred duty with the required one.
 */
#include "modules/condenser/MCMCondenser2.h"

#include "base/declarations/MathUtil.h"
#include "core/framework/CalcItemAids.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkSwitches.h"

#include <initializer_list>
#include <utility>
#include <vector>

using CalcItemAids::Make;

namespace {

// A condenser that transfers this many times the duty required is oversized.
constexpr Extended cOversized = 1.3L;

using TTexts = std::initializer_list<std::pair<TCalcItem*, const char16_t*>>;

// Null items are skipped, so a table may name an item that does not exist for a medium.
void Captions(TTexts Items) {
    for (const auto& [item, text] : Items)
        if (item) item->SetCaption(QString::fromUtf16(text));
}

void ShortCaptions(TTexts Items) {
    for (const auto& [item, text] : Items)
        if (item) item->SetShortCaption(QString::fromUtf16(text));
}

} // namespace

TMCMCondenser2::TMCMCondenser2(QObject* AOwner)
    : CustomMCM3Substances::TCustomMCM3Substances(AOwner) {
// The list is expanded twice in this constructor. This pass creates the items and ignores the two
// texts; the second pass sets the texts and needs the items to exist.
#define CM_ITEM(Name, Kind, Quantity, Short, Caption)                                              \
    f##Name = Make<CM_CLASS_##Kind>(this, Quantity);
#include "modules/condenser/MCMCondenser2Items.h"
#undef CM_ITEM
    fLambda->SetUpperBound(1000);
    BuildParameterList();

#define CM_ITEM(Name, Kind, Quantity, Short, Caption)                                              \
    f##Name->SetCaption(QString::fromUtf16(Caption));                                              \
    f##Name->SetShortCaption(QString::fromUtf16(Short));
#include "modules/condenser/MCMCondenser2Items.h"
#undef CM_ITEM

    // Runs after the texts of the item list, so for an item named in both places the caption given
    // here is the one that stays.
    Captions({{FluidName(), u"Medium - nur Fluessigkeiten"},
              {T1(), u"Mittlere Kuehlmitteltemperatur"},
              {Rho1(), u"Mittlere Betriebsdichte"},
              {Eta1(), u"Mittlere dynamische Viskositaet"},
              {Ny1(), u"Mittlere kinematische Viskositaet"},
              {Pv1(), u"Siededruck"},
              {Tv1(), u"Siedetemperatur"},
              {Pv12(), u"Siededruck"},
              {Tv12(), u"Siedetemperatur"},
              {Rho12(), u"Betriebsdichte"},
              {T13(), u"Mittlere Kondensattemperatur"},
              {Rho13(), u"Mittlere Betriebsdichte"},
              {Eta13(), u"Mittlere dynamische Viskositaet"},
              {Ny13(), u"Mittlere kinematische Viskositaet"}});
    // The same symbol for the three media, with the medium's letter: C the
    // coolant, V the vapour, L the condensate.
    const struct {
        // The column decides the medium and must match the order of the letters below: coolant,
        // vapour, condensate. Swapping two entries of a row would label one medium with another's
        // letter.
        TCalcItem* Items[3];
        const char16_t* Symbol;
    } symbols[] = {
        {{P1(), P12(), P13()}, u"p"},
        {{Eta1(), Eta12(), Eta13()}, u"η"},
        {{Pv1(), Pv12(), Pv13()}, u"pv"},
        {{Rho1(), Rho12(), Rho13()}, u"ϱ"},
        {{RhoN(), RhoN2(), RhoN3()}, u"ϱN"},
        {{Kappa1(), Kappa12(), Kappa13()}, u"ϰ"},
        {{V1(), V12(), V13()}, u"ψ"},
        {{Z1(), Z12(), Z13()}, u"Z"},
        {{Tv1(), Tv12(), Tv13()}, u"tv"},
        {{Ny1(), Ny12(), Ny13()}, u"ν"},
        {{Lambda1(), Lambda2(), Lambda3()}, u"λ"},
        {{H1(), H2(), H3()}, u"h"},
        {{S1(), S2(), S3()}, u"s"},
        {{Cp1(), Cp2(), Cp3()}, u"cp"},
        {{Cv1(), Cv2(), Cv3()}, u"cv"},
        {{Cf(), Cf2(), Cf3()}, u"cf"},
        {{M(), M2(), M3()}, u"M"},
        {{Ri(), Ri2(), Ri3()}, u"R"},
        {{Sg(), Sg2(), Sg3()}, u"Sg"},
        {{Tt(), Tt2(), Tt3()}, u"tm"},
        {{Ts(), Ts2(), Ts3()}, u"ts"},
        {{Tc(), Tc2(), Tc3()}, u"tc"},
        {{Pc(), Pc2(), Pc3()}, u"pc"},
        {{Zc(), Zc2(), Zc3()}, u"Zc"},
        {{Omega(), Omega2(), Omega3()}, u"ω"},
        {{My(), My2(), My3()}, u"μ"},
        {{RhoC(), RhoC2(), RhoC3()}, u"ϱc"},
        {{Zn(), Zn2(), Zn3()}, u"Zn"},
        {{PhiRel(), PhiRel2(), PhiRel3()}, u"φ"},
        {{XVol(), XVol2(), XVol3()}, u"x"},
        {{PvW1(), PvW12(), PvW13()}, u"pvW"},
    };
    const char16_t* const letters[3] = {u",C", u",V", u",L"};
    // Symbol and letter are joined, so the first row gives "p,C", "p,V" and "p,L". A null entry is
    // left out without shifting the letters of the others.
    for (const auto& row : symbols)
        for (int i = 0; i < 3; ++i)
            if (row.Items[i])
                row.Items[i]->SetShortCaption(QString::fromUtf16(row.Symbol) +
                                              QString::fromUtf16(letters[i]));
    // Items whose short captions do not follow the pattern of symbol and letter: T1 and T13 are
    // mean temperatures and get "tm", T12 is not and gets "t". Set after the table, so these texts
    // would also win over it.
    ShortCaptions({{T1(), u"tm,C"},
                   {T12(), u"t,V"},
                   {T13(), u"tm,L"},
                   {Dhv(), u"Δhv,C"},
                   {Dhv2(), u"h,V-h,L"},
                   {Dhv3(), u"Δhv,L"},
                   {RhoNRiM(), u"C"},
                   {RhoNRiM2(), u"V"},
                   {RhoNRiM3(), u"L"}});
    // The same text for the three media.
    const struct {
        // No letter is added here, so the three items of a row read the same and differ only by
        // the medium they belong to.
        TCalcItem* Items[3];
        const char16_t* Text;
    } kinds[] = {{{CalculatedPhase(), CalculatedPhase2(), CalculatedPhase3()}, u"Zustand"},
                 {{DisplayPhase(), DisplayPhase2(), DisplayPhase3()}, u"Zustand"},
                 {{SaturatedPhase(), SaturatedPhase2(), SaturatedPhase3()}, u"Siedelinie"},
                 {{GasMedium(), GasMedium2(), GasMedium3()}, u"Gas"},
                 {{PulpeType(), PulpeType2(), PulpeType3()}, u"Pulpe"},
                 {{HumidityType(), HumidityType2(), HumidityType3()}, u"Feuchte"}};
    for (const auto& row : kinds)
        for (TCalcItem* item : row.Items)
            if (item) item->SetShortCaption(QString::fromUtf16(row.Text));
}

TMCMCondenser2::~TMCMCondenser2() = default;

void TMCMCondenser2::Post(int32_t No, std::initializer_list<TCalcItem*> Items) {
    CreateMessage(No, std::vector<TCalcItem*>(Items), 0);
}

void TMCMCondenser2::Calculate() {
    if (!GetActive()) return;
    DoBeforeCalculate();
    CompCalcLink::TryFinally(
        [&] {
            // The qualified name calls this class's version directly; an override in a class
            // between it and this one would not run.
            TCustomMCMSubstances::Calculate();
            ShowIfMinus(std::vector<TCalcItem*>{Eta1(), Dhv2(), ViscosityType(), Ny1(), Cp1(),
                                                Lambda1(), Lambda3()});
            HideIfMinus(std::vector<TCalcItem*>{Pv1(), Pv12(), Pv13(), Kappa12(), Eta12(), Ny12()});
            // Last in the sequence, so its messages are posted after the medium calculation. It
            // relies on QReal and Q, which the two step modules deliver through the connectors.
            CheckHeatDuty();
        },
        [&] { DoAfterCalculate(); });
}

// Sorts the transferred duty into three bands. With 100 required, 140 is oversized, 120 and
// exactly 100 are silent, and 99 is too small. With 0 required and 0 transferred the first branch
// applies, because 0 >= 1.3 * 0.
void TMCMCondenser2::CheckHeatDuty() {
    const Extended real = fQReal->GetCalcValue(), required = fQ->GetCalcValue();
    if (!MathUtil::AreAvail({real, required})) return;
    if (real >= cOversized * required) {
        // One message for each item, so that each quantity bearing on the duty is marked by
        // itself. The inlet temperature ft1K stands apart with its own number, in this branch and
        // in the one below.
        for (TCalcItem* item : std::initializer_list<TCalcItem*>{fQReal, fGk, fNK, fL, T12()})
            Post(2315, {item});
        Post(2316, {ft1K});
    } else if (real < required) {
        // Only this first message names both duties; the others carry just the item they concern.
        Post(2318, {fQReal, fQ});
        for (TCalcItem* item : std::initializer_list<TCalcItem*>{fGk, fNK, fL, T12()})
            Post(2318, {item});
        Post(2317, {ft1K});
    }
}
