// The safety-valve main module as it is built: every published item with its
// kind and quantity, the value lists in the order of their enumerations,
// the captions, the states at construction, the ties of Init, the type of
// the second substance, the way to the sizing engine and a calculation file
// that keeps every item.
#include "modules/safetyvalves/MCMSafetyValves.h"

#include "SafetyValvesMainTestDocument.h"

#include "base/declarations/MathUtil.h"
#include "base/rtl/Exceptions.h"
#include "core/framework/CompCalcLinkItems.h"
#include "core/framework/CompCalcLinkLookupSwitches.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/substances/UDBPropertyInterface.h"
#include "modulebase/CustomMCMSubstancesPipeFlow.h"
#include "modulebase/UDBZetaInterface.h"
#include "modules/safetyvalves/UDBSafetyValvesInterface.h"
#include "modules/safetyvalves/uSafetyValves.h"

#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>
#include <utility>
#include <vector>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace MCMSafetyValvesItemsTest {

using MathUtil::IsNA;

namespace {

QStringList Values(const TCustomCalcMultiSwitch* Switch) {
    QStringList values;
    for (int i = 0; i < Switch->GetValueCount(); ++i)
        values << Switch->GetValueList()->Strings(i);
    return values;
}

// Empty parts are skipped, so a blank at the end of a list or between joined literals does no
// harm. A blank left out between two literals is different: it joins two names into one, and the
// lookup in the module then fails on it.
QStringList Names(const char* List) {
    return QString::fromUtf8(List).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// ---- items ----

TEST(MCMSafetyValvesItems, EveryItemIsPublishedWithItsKindAndQuantity) {
    // One row stands for items that share a class and a quantity. A new item of the module belongs
    // in the row that fits it, and the total of 331 below and in the file test rises with it.
    struct TGroup {
        const char* Class;
        TQuantity Quantity; // qNoUnit for the switches and texts
        const char* Names;
    };
    const TGroup groups[] = {
        // Valve type, standard and options.
        {"TCalcListSwitch", qNoUnit,
         "Norm OpeningChar API526Type Connection PRVType ExtPType Bellows AllowedOverpressure "
         "FluidState EnterAPI520 FlowType FlashType DisplayPhaseOp CalculatedPhaseOut "
         "CalculatedPhaseOp Phase2 DisplayPhase2 CalculatedPhase2 SaturatedPhase2 SubstanceType2 "
         "RhoNRiM2 EnterDi1 qmType FireSizingMethod Tankshape CylEnds Orientation Insulation "
         "LsOrLt EnterFGas"},
        {"TCalcSwitch", qNoUnit,
         "BellowsUsed Flashing UseSteamEq ShowUseSteamEq Showx UseRD UseAccumulation UseMAWP "
         "ValveFromDatabase FilterValveDatabase ValveFromFq4Database ManualDN LineSize UsehMax "
         "OverheatedSteam SaturatedSteam Water Liquid Gas Corrosive ptAccToAPI526 HotWater "
         "HeatTransfer CleanService MustCorrosive NoMatCurve NoClassCurve NoCreepValues "
         "TempTooHigh UsePipe UsePipeP2 UsePipeP3 UsePipeP4 UsePipe1 ShowFireCase GoodDrainage"},
        {"TDataMultiSwitch", qNoUnit,
         "VManufacturer VSeries OnlyFittingValves AllValves VMaterial MaterialClass1 Condition1"},
        {"TSIVDataMultiSwitch2", qNoUnit, "A0ord0"},
        {"TDataListSwitch", qNoUnit,
         "DNV1 DNV2 ListPN ListPN2 ExtFluids2 Concentration2 GasMixture2 DNP2 PNP2 DNP3 PNP3 "
         "DNP4 PNP4 DN1 PN1"},
        {"TFluidDataMultiSwitch", qNoUnit, "Fluidname2"},
        {"tCalcString", qNoUnit,
         "SeriesInfo SeriesInfoE TypeNo ptAccTo Description2 Manufacturer2 Formula2 CASNo2"},
        // Inputs.
        {"TInputParameter", qPortion, "x maxdp2"},
        {"TInputParameter", qPressureBar,
         "psp cdtp pu MAWP pOperate PNV PNV2 pui puiP2 puiP3 puiP4"},
        {"TInputParameter", qTemperature, "tOperate TWall TIns"},
        {"TInputParameter", qNominalDiameter, "DNValve1 DNValve2 DiPP2 DiPP3 DiPP4 DiP1"},
        {"TInputParameter", qFixedPortion, "AlphaWLiquid AlphaWGas kASMELiquid kASMEGas"},
        {"TInputParameter", qLengthM, "linp linpP2 linpP3 linpP4 l1inp ficaD ficaH ficaF"},
        {"TInputParameter", qHeatConductivity, "KIns"},
        {"TInputParameter", qLengthMM, "DIns"},
        {"TInOutParameter", qAreaQMM, "A0Valve"},
        {"TInOutParameter", qNominalDiameter, "d0Valve"},
        {"TInOutParameter", qLengthMM, "hMaxValve"},
        {"TInOutParameter", qLengthM, "ficaLs ficaLt"},
        // Modifiable.
        {"TModifyParameter", qNoUnitPositive, "Kc Zn2 Sg2"},
        {"TModifyParameter", qPortion, "Accumulation"},
        {"TModifyParameter", qPressureBar, "pDesign pmin Pc2"},
        {"TModifyParameter", qTemperature, "tDesign tMinDesign tmax tmin Tc2"},
        {"TModifyParameter", qFixedPortion, "Pa0p0"},
        {"TModifyParameter", qLengthMM, "hgmax hlmax KP2 KP3 KP4 K1"},
        {"TModifyParameter", qNominalDiameter, "DaPP2 tpP2 DaPP3 tpP3 DaPP4 tpP4 DaP1 tp1"},
        {"TModifyParameter", qSpecificGasConstant, "Ri2"},
        {"TModifyParameter", qMolarMass, "M2"},
        {"TModifyParameter", qDensity, "RhoN2"},
        {"tZetaModifyParameter", qNoUnitPositive, "ZetaI ZetaIP2 ZetaIP3 ZetaIP4 ZetaI1"},
        // Overrulable.
        {"TOverruleParameter", qPressureBar, "p0a paf pmax pVC p2 pv2 Pv12"},
        {"TOverruleParameter", qPressureDropBar, "pae dp1"},
        {"TOverruleParameter", qFixedPortion, "AlphaWMix AlphaWxLiquid AlphaWxGas"},
        {"TOverruleParameter", qNoUnitPositive,
         "Kw Kb OmegaS NISO kappa2 Z2 Z12 Kappa12 EnvFactor ficaSizingFactor"},
        {"TOverruleParameter", qMassFlux, "gAPI gISO"},
        {"TOverruleParameter", qDensity, "rho9 rho9mix rho9l rho9v rhoVC rho1Mix rho2 Rho12"},
        {"TOverruleParameter", qTemperature, "tVC t2 tv2 Tv12"},
        {"TOverruleParameter", qEnthalpy, "dh h2 Dhv2"},
        {"TOverruleParameter", qDynamicViscosity, "eta2"},
        {"TOverruleParameter", qPortion, "x2 PhiRel2"},
        {"TOverruleParameter", qVelocity, "cf2 cfOut"},
        {"TOverruleParameter", qEntropy, "s2"},
        {"TOverruleParameter", qAreaQM, "WettedArea"},
        // Outputs.
        {"TOutputParameter", qNoUnit, "psi"},
        {"TOutputParameter", qFixedPortion, "AlphaWCalc"},
        {"TOutputParameter", qAreaQMM, "A0Calc"},
        {"TOutputParameter", qLengthMM, "hSugg"},
        {"TOutputParameter", qForce, "Fr"},
        {"TOutputParameter", qMassFlowrate, "QmT Qmmax"},
        {"TOutputParameter", qVolumeFlowrate, "QvT"},
        {"TOutputParameter", qNormVolumeFlowrate, "QnT"},
        {"TOutputParameter", qPortion, "Res"},
        {"TOutputParameter", qWeightSoundPress, "Lw LA"},
        {"TOutputParameter", qNoUnitPositive,
         "Ksh Kn etaB etaCr ReAct ReReq ReReq2 KviReq KviReq2 KviAct xacp cISO zetal zetaE zeta "
         "Ma2i MaEi Ma1i lambdai zetalP2 zetaEP2 zetaP2 Ma2iP2 MaEiP2 Ma1iP2 lambdaiP2 zetalP3 "
         "zetaEP3 zetaP3 Ma2iP3 MaEiP3 Ma1iP3 lambdaiP3 zetalP4 zetaEP4 zetaP4 Ma2iP4 MaEiP4 "
         "Ma1iP4 lambdaiP4 lambdaPipe Re zetaZ lambdaPipe1 Re1 zetaZ1"},
        {"TOutputParameter", qPower, "Phi"},
        {"TOutputParameter", qPressureDropBar,
         "dpZeta dpl dpE dp dpZetaP2 dplP2 dpEP2 dpP2 dpZetaP3 dplP3 dpEP3 dpP3 dpZetaP4 dplP4 "
         "dpEP4 dpP4 deltap deltap1"},
        {"TOutputParameter", qPressureBar,
         "p2i pEi p1i p2iP2 pEiP2 p1iP2 p2iP3 pEiP3 p1iP3 p2iP4 pEiP4 p1iP4"},
        {"TOutputParameter", qTemperature, "t2i t1i t2iP2 t1iP2 t2iP3 t1iP3 t2iP4 t1iP4 t0"},
        {"TOutputParameter", qVelocity, "umi umiP2 umiP3 umiP4 u u1"},
        {"TOutputParameter", qDensity, "rhoMi rhoMiP2 rhoMiP3 rhoMiP4"},
        {"TOutputParameter", qLengthM, "l l1"},
        {"TOutputParameter", qHeatPower, "ficaQ"},
    };
    TSafetyValvesMainFixture f;
    int count = 0;
    for (const TGroup& g : groups)
        for (const QString& name : Names(g.Names)) {
            ++count;
            TCalcItem* item = f.M()->CalcItemByName(name);
            ASSERT_NE(item, nullptr) << name.toStdString();
            // Compares the class name from the Qt meta-object, so the exact class has to match. A
            // qobject_cast would also accept a class derived from it.
            EXPECT_STREQ(item->metaObject()->className(), g.Class) << name.toStdString();
            EXPECT_EQ(item->Name(), name);
            // Switches and texts are not parameters and skip this check, so the qNoUnit of their
            // rows is a placeholder. For a parameter such as psi the same qNoUnit is a real
            // expectation.
            if (auto* p = qobject_cast<TCalcParameter*>(item)) {
                EXPECT_EQ(p->GetCalcQuantity(), g.Quantity) << name.toStdString();
            }
        }
    // Guards the table itself: a row cut short would otherwise go unnoticed, as the loop looks up
    // just the names it is given. The file test counts the module's own items from the other side
    // and reaches the same 331, so with no name repeated the two together cover each of them.
    EXPECT_EQ(count, 331);
}

TEST(MCMSafetyValvesItems, ANewModuleStartsWithoutIterationsAndWithoutAStoredTemperature) {
    TSafetyValvesMainFixture f;
    EXPECT_EQ(f.M()->CalcCounter(), 0);
    EXPECT_FALSE(f.M()->TwoFluids());
    EXPECT_TRUE(IsNA(f.M()->T1Store().Value));
}

// ---- value lists ----

TEST(MCMSafetyValvesItems, ListSwitchesTakeTheirValuesInTheOrderOfTheirEnumerations) {
    TSafetyValvesMainFixture f;
    TMCMSafetyValves* m = f.M();
    // The switch status is the position in the list, and code sets it with enumerators, as in
    // SetSwitchStatus(fsTwoPhaseTwoFluid). An entry moved or inserted without the enumeration
    // would put another text on the same status. The comparison covers length and order as well as
    // spelling, including the blank first entries.
    const struct {
        TCustomCalcMultiSwitch* Switch;
        QStringList Values;
    } cases[] = {
        {m->Norm(),
         {"AD 2000-Merkblatt A2:2015", "ISO 4126:2016", "API 520:2020", "ASME BPVC-VIII:2011",
          "ASME BPVC-XIII:2021"}},
        {m->AllowedOverpressure(), {"10 %", "16 %", "21%"}},
        {m->OpeningChar(), {" ", "Normal", "Vollhub", "Proportional"}},
        {m->API526Type(), {" ", "Federbelastet", "Pilot-gesteuert"}},
        {m->Connection(), {" ", "Flansch-Anschluss", "Gewinde-Anschluss", "Klemmen-Anschluss"}},
        {m->PRVType(), {" ", "Federbelastet", "Pilot-gesteuert", "Gewichtsbelastet"}},
        {m->ExtPType(), {"Konstant", "Variabel"}},
        {m->Bellows(), {"Optional", "Faltenbalg", "Kein Faltenbalg"}},
        {m->FluidState(),
         {"Einphasig", "Fluessigkeit mit Dampfanteil (Ein Stoff)",
          "Fluessigkeit mit Gas (Zwei Stoffe)"}},
        {m->EnterAPI520(),
         {QStringLiteral(u"ω-Methode (Einpunkt)"), QStringLiteral(u"ω-Methode (Zweipunkt)"),
          "Direkte Integration"}},
        {m->FlowType(), {"", "Unterkritisch", "Kritisch"}},
        {m->FlashType(),
         {"", "Keine Ausdampfung", "Flashing im Ventilhals", "Flashing im Eintritt"}},
        {m->A0ord0(), {"A0", "d0"}},
        {m->EnterDi1(), {"Rohrklasse, DN und PN", "Da und s", "Di"}},
        {m->qmType(), {"Maximaler Durchfluss", "Benoetigter Durchfluss"}},
        {m->FireSizingMethod(), {"Benetzt", "Unbenetzt"}},
        {m->Tankshape(), {"Zylindrisch", "Kugelfoermig"}},
        {m->CylEnds(), {"Ebene Enden", "2:1 Elliptische Enden", "Hemispherische Enden"}},
        {m->Orientation(), {"Horizontal", "Vertikal"}},
        {m->Insulation(),
         {"Isolierter Behaelter", "Keine Isolierung", "Erdbedeckte Lagerung",
          "Unterirdische Lagerung"}},
        {m->LsOrLt(), {"Ls", "Lt"}},
        {m->EnterFGas(), {"nein", "ja"}},
        {m->Phase2(),
         {"Fluessig", "Dampffoermig", "Gasfoermig", "Gasfoermig (Betriebsbedingungen)",
          "Zweiphasig (Fluessig/Dampf)", "Zweiphasig (Fluessig/Gas)", ""}},
        {m->SaturatedPhase2(), {"Fluessig", "Gas-/Dampffoermig", "Zweiphasig"}},
        {m->RhoNRiM2(), {QStringLiteral(u"ϱN"), "R", "M", "Sg"}},
        {m->SubstanceType2(),
         {"*Wasser/Wasserdampf", "*Pulpe", "Standard", "FLUIDCAL", "AGA8-92", "GERG-2004",
          "Gasgemisch", "Fluessigkeitsgemisch", "*Luft", "REFPROP", "REFPROP Gemisch",
          "Gasgemisch,NIST", "Fluessigkeitsgemisch,NIST", "Loesung"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Values(c.Switch), c.Values) << c.Switch->Name().toStdString();
    // One list for five switches, whether they display a phase or hold a calculated one. The blank
    // comes ahead of the named phases and belongs to the comparison: without it each phase would
    // move one position down.
    const QStringList phases{" ",          "Fluessig", "Dampffoermig",  "Gasfoermig",
                             "Gesaettigt", "Fest",     "Ueberkritisch", "Zweiphasig"};
    for (TCustomCalcMultiSwitch* s : std::vector<TCustomCalcMultiSwitch*>{
             m->DisplayPhaseOp(), m->CalculatedPhaseOut(), m->CalculatedPhaseOp(),
             m->DisplayPhase2(), m->CalculatedPhase2()})
        EXPECT_EQ(Values(s), phases) << s->Name().toStdString();
}

// ---- captions ----

TEST(MCMSafetyValvesItems, CaptionsOfTheMediumValveAndPipeItems) {
    TSafetyValvesMainFixture f;
    TMCMSafetyValves* m = f.M();
    const struct {
        TCalcItem* Item;
        const char16_t* Caption; // nullptr: not checked
        const char16_t* Short;
    } cases[] = {
        {m->P1(), u"Abblasedruck", u"p0"},
        {m->T1(), u"Temperatur des Mediums", u"t0"},
        {m->Pv1(), u"Siededruck", u"pv"},
        {m->Eta1(), u"Dynamische Viskositaet", u"η"},
        {m->Rho1(), u"Dichte des Mediums", u"ϱ"},
        {m->RhoV(), u"Taudichte (t0)", nullptr},
        {m->rhoVp(), u"Dampfdichte (p0)", nullptr},
        {m->Qv(), u"Volumendurchfluss", nullptr},
        {m->PipeClass(), u"Baulaenge und Druckstufe nach", nullptr},
        {m->xMv1(), nullptr, u"x0"},
        {m->K(), nullptr, u"k,1"},
        {m->DiP(), nullptr, u"Di,1"},
        {m->p1i(), u"Druck unmittelbar vor der Erweiterung ", u"p1,1"},
        {m->Ma1i(), u"Machzahl unmittelbar vor der Erweiterung ", u"Ma1,1"},
        {m->p1iP3(), u"Druck unmittelbar vor der Erweiterung ", u"p1,3"},
        {m->dpZeta(), u"Druckverlust der Widerstaende", u"Δpcζ,1"},
        {m->dpZetaP2(), u"Druckverlust der Widerstaende", u"Δpζ,2"},
        {m->dpZetaP3(), nullptr, u"Δpζ,3"},
        {m->dpZetaP4(), nullptr, u"Δpcζ,4"},
        {m->ZetaIP4(), u"Widerstandszahl aller Einbauten", u"ζi,4"},
        {m->KP2(), nullptr, u"k,2"},
        {m->DNP3(), nullptr, u"DN,3"},
        {m->DaPP4(), nullptr, u"Do,4"},
        {m->rhoMiP2(), u"Mittlere Betriebsdichte", u"ϱM,2"},
        {m->UsePipeP3(), u"Erweiterung", u"3"},
        {m->K1(), nullptr, u"k,F"},
        {m->DN1(), nullptr, u"DN,F"},
        {m->dp1(), u"Druckverlust der Rohrleitung", u"Δp,F"},
        {m->l1inp(), u"Laenge der Leitung", u"l,F"},
        {m->deltap1(), u"Zulaessiger Druckverlust", u"Δpmax,F"},
        {m->zetaZ1(), u"Zulaessiger Widerstandsbeiwert", u"ζmax,F"},
        {m->UsePipe1(), u"Eintrittsrohrleitung", u""},
        {m->kASMELiquid(), u"Zuerkannte Ausflussziffer (Fluessigkeiten)", nullptr},
        {m->A0Calc(), u"Benoetigter Stroemungsquerschnitt fuer αW", u"A0,min"},
        {m->Rho12(), u"Gasdichte", u"ϱ\""},
        {m->Kappa12(), nullptr, u"ϰ\""},
        {m->Fluidname2(), u"Medium - nur Gase und Daempfe", nullptr},
        {m->WettedArea(), u"Benetzte Flaeche", u"A"},
    };
    for (const auto& c : cases) {
        if (c.Caption) {
            EXPECT_EQ(c.Item->GetCaption(), QString::fromUtf16(c.Caption))
                << c.Item->Name().toStdString();
        }
        // Unlike a null pointer, an empty string is compared: UsePipe1 is expected to have no
        // short caption at all. Blanks at the end count too, as in the long caption of p1i.
        if (c.Short) {
            EXPECT_EQ(c.Item->GetShortCaption(), QString::fromUtf16(c.Short))
                << c.Item->Name().toStdString();
        }
    }
    // Copies of the captions of other items.
    EXPECT_EQ(m->QmT()->GetShortCaption(), m->Qm()->GetShortCaption() + QStringLiteral(",t"));
    EXPECT_EQ(m->QvT()->GetShortCaption(), m->Qv()->GetShortCaption() + QStringLiteral(",t"));
    EXPECT_EQ(m->Qmmax()->GetShortCaption(), m->Qm()->GetShortCaption() + QStringLiteral(",max"));
    // The second substance takes the short caption of the first with a double mark added, and the
    // long caption unchanged. Expecting the source caption instead of a fixed text lets the test
    // hold when both are reworded together, but fail when just one side changes.
    EXPECT_EQ(m->Tc2()->GetShortCaption(), m->Tc()->GetShortCaption() + u'"');
    EXPECT_EQ(m->Tc2()->GetCaption(), m->Tc()->GetCaption());
    EXPECT_EQ(m->s2()->GetShortCaption(), m->S1()->GetShortCaption() + u'"');
    EXPECT_EQ(m->Z12()->GetCaption(), m->Z1()->GetCaption());
    EXPECT_EQ(m->Phase2()->GetCaption(), m->Phase()->GetCaption());
    EXPECT_EQ(m->DisplayPhaseOp()->GetCaption(), m->DisplayPhase()->GetCaption());
    EXPECT_EQ(m->CalculatedPhaseOp()->GetCaption(), m->CalculatedPhase()->GetCaption());
    EXPECT_EQ(m->MaterialClass1()->GetShortCaption(), m->MaterialClass()->GetShortCaption());
    EXPECT_EQ(m->DN1()->GetCaption(), m->DN()->GetCaption());
    EXPECT_EQ(m->EnterDi1()->GetCaption(), m->EnterDi()->GetCaption());
    EXPECT_EQ(m->EnterDi1()->GetShortCaption(), m->EnterDi()->GetShortCaption() + ",F");
}

// ---- states at construction ----

TEST(MCMSafetyValvesItems, BoundsAndStatesAtConstruction) {
    TSafetyValvesMainFixture f;
    TMCMSafetyValves* m = f.M();
    // The lower bound of dp is pinned from both sides: -10.5 lies outside and -9.5 inside, so a
    // small negative pressure loss is accepted. The bound itself lies somewhere between the two
    // values.
    m->dp()->SetValue(-10.5L);
    EXPECT_FALSE(m->dp()->GetInBounds());
    m->dp()->SetValue(-9.5L);
    EXPECT_TRUE(m->dp()->GetInBounds());
    // Sections 2 to 4 have the bounds of dpl, not those of dp. The line after the loop shows that
    // the lower bounds of dp and dpl differ; without it the loop could not tell which of the two
    // was copied.
    for (TCalcParameter* p :
         {static_cast<TCalcParameter*>(m->dpP2()), static_cast<TCalcParameter*>(m->dpP3()),
          static_cast<TCalcParameter*>(m->dpP4())}) {
        EXPECT_EQ(p->GetLowerBound(), m->dpl()->GetLowerBound()) << p->Name().toStdString();
        EXPECT_EQ(p->GetUpperBound(), m->dpl()->GetUpperBound()) << p->Name().toStdString();
    }
    EXPECT_NE(m->dp()->GetLowerBound(), m->dpl()->GetLowerBound());
    EXPECT_EQ(m->PhiRel2()->GetLowerBound(), 0);
    EXPECT_EQ(m->PhiRel2()->GetUpperBound(), 100000);

    for (TCalcItem* item :
         std::vector<TCalcItem*>{m->paf(), m->pae(), m->OmegaS(), m->gAPI(), m->gISO(), m->cISO()})
        EXPECT_FALSE(item->GetCanBeOverruled()) << item->Name().toStdString();
    for (TCalcItem* item : std::vector<TCalcItem*>{m->NISO(), m->p0a(), m->AlphaWMix()})
        EXPECT_TRUE(item->GetCanBeOverruled()) << item->Name().toStdString();
    for (TCalcItem* item : std::vector<TCalcItem*>{
             m->hgmax(), m->hlmax(), m->Pa0p0(), m->DisplayPhaseOp(), m->CalculatedPhaseOut(),
             m->CalculatedPhaseOp(), m->SubstanceType2(), m->Description2(), m->CASNo2()})
        EXPECT_FALSE(item->GetCanBeModified()) << item->Name().toStdString();
    EXPECT_TRUE(m->pmin()->GetCanBeModified());
    for (TCalcItem* item : std::vector<TCalcItem*>{m->gAPI(), m->gISO(), m->cISO(), m->NISO(),
                                                   m->LineSize(), m->CalculatedPhaseOut(),
                                                   m->CalculatedPhaseOp(), m->CalculatedPhase2()})
        EXPECT_TRUE(item->GetIsUsed()) << item->Name().toStdString();
    // These items are marked as coming from the database from the start. The mark does not by
    // itself forbid a change: ListPN stays modifiable, while DisplayPhaseOp has the same mark and
    // is not.
    for (TCalcItem* item : std::vector<TCalcItem*>{m->DisplayPhaseOp(), m->CalculatedPhaseOut(),
                                                   m->CalculatedPhaseOp(), m->ListPN(),
                                                   m->ListPN2(), m->DisplayPhase2()})
        EXPECT_EQ(item->GetInputState(), isDataBase) << item->Name().toStdString();
    EXPECT_TRUE(m->ListPN()->GetCanBeModified());
    EXPECT_TRUE(m->Flashing()->GetReadOnly());
    for (TCalcItem* item :
         std::vector<TCalcItem*>{m->Tc2(), m->Pc2(), m->Zn2(), m->Z12(), m->Pv12(), m->Tv12(),
                                 m->Dhv2(), m->Description2(), m->Formula2()})
        EXPECT_EQ(item->GetDetailLevel(), dlHigh) << item->Name().toStdString();
}

// ---- ties of Init ----

TEST(MCMSafetyValvesItems, InitTiesTheFlashingAndFireCaseInputsOnce) {
    TSafetyValvesMainFixture f;
    TMCMSafetyValves* m = f.M();
    // Each line has the form name|index and ties an item to a position of the switch. Sorting both
    // sides the same way leaves the order of the ties out of the comparison; a line too many or a
    // line twice still fails.
    const auto entries = [](const TStringList* List) {
        QStringList lines;
        for (int i = 0; i < List->Count(); ++i)
            lines << (*List)[i];
        lines.sort(Qt::CaseInsensitive);
        return lines;
    };
    const auto expected = [](const char* List) {
        QStringList lines = Names(List);
        lines.sort(Qt::CaseInsensitive);
        return lines;
    };
    // Index 0 is the one-point method, 1 the two-point method and 2 the direct integration. OmegaS
    // stands under 0 and 1, so one item can serve two methods; rho9 and its parts belong to the
    // two-point method, and pVC, tVC and rhoVC to the integration.
    const QStringList parameters =
        expected("Cp1|0 RhoL|0 RhoV|0 rhoVp|0 Rho12|0 Kappa12|0 dh|0 OmegaS|0 rho9|1 rho9mix|1 "
                 "rho9v|1 rho9l|1 OmegaS|1 pVC|2 tVC|2 rhoVC|2");
    // The radio items are not the same set as the parameters: gAPI and gISO come in under the
    // integration, and OmegaS is left out. A tie added to one list is therefore not automatically
    // due in the other.
    const QStringList radios =
        expected("Cp1|0 RhoL|0 RhoV|0 rhoVp|0 dh|0 Rho12|0 Kappa12|0 rho9v|1 rho9l|1 rho9|1 "
                 "rho9mix|1 gAPI|2 gISO|2 pVC|2 tVC|2 rhoVC|2");
    // The first round checks the ties as the fixture leaves them, the second after one more Init.
    // Init has to replace its ties or leave them alone; if it added them again, Cp1|0 would stand
    // twice in the second round.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(entries(m->EnterAPI520()->ParameterNameList()), parameters) << round;
        EXPECT_EQ(entries(m->EnterAPI520()->RadioItemNameList()), radios) << round;
        EXPECT_EQ(entries(m->LsOrLt()->RadioItemNameList()), expected("ficaLs|0 ficaLt|1"));
        EXPECT_EQ(entries(m->EnterFGas()->RadioItemNameList()),
                  expected("TWall|0 ficaSizingFactor|1"));
        m->Init();
    }
}

// ---- the second substance ----

TEST(MCMSafetyValvesItems, TheSecondSubstanceIsStandardWhileItsOptionalLibraryIsOff) {
    TSafetyValvesMainFixture f;
    TMCMSafetyValves* m = f.M();
    // The first three types need the optional library and fall back to stOthers, the standard
    // type, while UseExtFluid is off. The gas mixture and AGA pass through unchanged with the same
    // setting, so the fallback depends on the type and not on the switch alone.
    const struct {
        teSubstanceType Type;
        bool UseExtFluid;
        teSubstanceType Expected;
    } cases[] = {
        {stRUBochum, false, stOthers},     {stRUBochum, true, stRUBochum},
        {stNISTpure, false, stOthers},     {stNISTpure, true, stNISTpure},
        {stWater, false, stOthers},        {stWater, true, stWater},
        {stGasMixStd, false, stGasMixStd}, {stAGA, false, stAGA},
    };
    for (const auto& c : cases) {
        m->SubstanceType2()->SetSwitchStatus(c.Type);
        m->UseExtFluid()->SetChecked(c.UseExtFluid);
        EXPECT_EQ(m->InternalSubstanceType2(), c.Expected) << int(c.Type) << ' ' << c.UseExtFluid;
    }
}

// ---- the sizing engine ----

TEST(MCMSafetyValvesItems, TheSizingEngineIsReachedThroughTheDocumentOnly) {
    TSafetyValvesMainFixture f;
    EXPECT_EQ(f.M()->GetSafetyValves(), f.Document->Sizing()->SafetyValves());
    EXPECT_NE(f.M()->GetSafetyValves(), nullptr);
    // Built without an owner, the module has no document to ask. The failure is an exception and
    // not a null pointer, so a caller outside a safety-valve document has to catch EInvalidCast
    // instead of testing the result.
    TMCMSafetyValves alone;
    EXPECT_THROW(alone.GetSafetyValves(), EInvalidCast);
    // A safety-valve document base without the sizing module is no
    // safety-valve document either.
    TSafetyValvesMainTestDocument document;
    delete document.Sizing();
    EXPECT_THROW(document.Main()->GetSafetyValves(), EInvalidCast);
}

// ---- calculation file ----

// What a calculation file must give back of an item.
struct TItemState {
    // An item kind without a matching field keeps the default: a text or a switch has Value 0, and
    // a parameter or a text has Status -1. The -1 stays apart from the 0 and 1 of a check switch.
    QString Text;
    Extended Value = 0;
    bool Overruled = false;
    bool Modified = false;
    int32_t Status = -1;
    // Compares field by field, the value included without tolerance. That suits the numbers the
    // file test writes, multiples of one eighth, which a binary number holds exactly.
    bool operator==(const TItemState&) const = default;
};

// GoogleTest finds this overload through the namespace of the type and uses it to print both sides
// when a comparison fails. Without it a failure would show the bytes of the structure. The value
// is cast to double for the message alone, so it may show less precision than was compared.
void PrintTo(const TItemState& s, std::ostream* os) {
    *os << s.Text.toStdString() << " value " << double(s.Value) << " overruled " << s.Overruled
        << " modified " << s.Modified << " status " << s.Status;
}

TItemState StateOf(const TCalcItem* Item) {
    TItemState s{Item->GetText()};
    s.Overruled = Item->GetOverruled();
    s.Modified = Item->GetModified();
    if (const auto* p = qobject_cast<const TCalcParameter*>(Item)) s.Value = p->GetValue();
    if (const auto* sw = qobject_cast<const TCustomCalcMultiSwitch*>(Item))
        s.Status = sw->GetSwitchStatus();
    if (const auto* sw = qobject_cast<const TCalcSwitch*>(Item)) s.Status = sw->GetChecked();
    return s;
}

// The items of the module beyond those of its base class.
std::vector<TCalcItem*> OwnItems(const TMCMSafetyValves* Module) {
    // An instance of the base class serves as the reference, and an item counts as the module's
    // own when the base knows no item of that name. An item under a name that the base already has
    // is therefore left out. The pointers still refer to the module's items, so the result must
    // not be used once the module is gone.
    const TMCMSubstancesPipeFlow base;
    std::vector<TCalcItem*> items;
    for (const TCalcItemEntry& e : Module->GetCalcItems())
        if (!base.CalcItemByName(e.Name)) items.push_back(e.Item);
    return items;
}

// Without the rules that keep the form consistent and without the
// calculation: the file test checks what each item keeps, whatever the
// others hold.
class TInertMain : public TMCMSafetyValves {
public:
    using TMCMSafetyValves::TMCMSafetyValves;
    // Calls the handler of TCalcModule directly and so passes over those of the classes between,
    // the safety-valve rules among them. With those rules active, setting one item could change
    // another after its state had been stored, for instance the fluid state taking the pipe marks
    // away.
    void CalcEvent(tCalcEvent Event, TCalcItem* Info) override {
        TCalcModule::CalcEvent(Event, Info);
    }
    void Calculate() override {}
};

TMCMSafetyValves* NewInertMain(QObject* Owner) {
    return new TInertMain(Owner);
}

TEST(MCMSafetyValvesItems, ACalculationFileKeepsTheValuesAndStatesOfEveryItem) {
    // The temporary directory and the stored states live outside the inner block. The block ends
    // the writing module before the reading one is built, so the two share nothing but the file.
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("valve.FSR"));
    std::vector<std::pair<QString, TItemState>> stored;
    {
        TSafetyValvesMainFixture f(NewInertMain);
        const std::vector<TCalcItem*> items = OwnItems(f.M());
        ASSERT_EQ(items.size(), 331u);
        int i = 0;
        for (TCalcItem* item : items) {
            ++i;
            if (auto* p = qobject_cast<TCalcParameter*>(item)) {
                // Gives each parameter a number of its own: item 1 would get 1.125, item 3 would
                // get 1.375 and item 331 would get 42.375. Two values exchanged in the file would
                // show up. Eighths have a short, finite form both in binary and in decimal, so no
                // rounding is needed to write them.
                const Extended value = 1 + i / Extended(8);
                // Every third item is overruled where it permits that and the other parameters get
                // a plain value, so the file must keep the mark apart from the number.
                if (i % 3 == 0 && p->GetCanBeOverruled())
                    p->OverruleValue(value, false);
                else
                    p->SetValue(value);
            } else if (auto* sw = qobject_cast<TCalcSwitch*>(item)) {
                // Reversed instead of set to true, so that the state differs from the one the
                // module had before. A switch that the file left out would then be found.
                sw->SetChecked(!sw->GetChecked());
            } else if (auto* list = qobject_cast<TCustomCalcMultiSwitch*>(item)) {
                // The last entry is the count less one, the highest valid index. A list without
                // entries has nothing to select and takes a numbered text instead, so these
                // switches are checked by their text.
                if (list->GetValueCount() > 0)
                    list->SetSwitchStatus(list->GetValueCount() - 1);
                else
                    list->SetText(QStringLiteral("Eintrag %1").arg(i));
            } else {
                item->SetText(QStringLiteral("Text %1").arg(i));
            }
            // Taken right after the item is set and kept under its name, as the pointer does not
            // outlive the block. TInertMain makes this possible: setting later items does not run
            // the rules that could change a state already stored.
            stored.emplace_back(item->Name(), StateOf(item));
        }
        ASSERT_TRUE(f.Document->SaveToFile(name, true));
    }
    TSafetyValvesMainFixture g(NewInertMain);
    ASSERT_TRUE(g.Document->ReadFromFile(name, true));
    // The second module is new, so apart from items whose stored state happens to equal the
    // starting state, a match has to come from the file.
    for (const auto& [itemName, state] : stored) {
        const TCalcItem* item = g.M()->CalcItemByName(itemName);
        ASSERT_NE(item, nullptr) << itemName.toStdString();
        EXPECT_EQ(StateOf(item), state) << itemName.toStdString();
    }
}

} // namespace

} // namespace MCMSafetyValvesItemsTest
