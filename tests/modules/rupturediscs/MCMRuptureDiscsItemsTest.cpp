// The rupture-disc main module as it is built: every published item with
// its kind and quantity, the value lists, the captions, the bounds and
// states at construction, the captions of a liquid-gas mixture, the type of
// the second substance and the way to the sizing engine.
#include "modules/rupturediscs/MCMRuptureDiscs.h"

#include "RuptureDiscsMainTestDocument.h"

#include "base/declarations/MathUtil.h"
#include "base/rtl/Exceptions.h"
#include "core/framework/CompCalcLinkItems.h"
#include "core/framework/CompCalcLinkLookupSwitches.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/substances/UDBPropertyInterface.h"
#include "modulebase/UDBZetaInterface.h"
#include "modules/rupturediscs/UDBRuptureDiscInterface.h"
#include "modules/rupturediscs/uRuptureDiscs.h"

#include <QStringList>

#include <gtest/gtest.h>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace MCMRuptureDiscsItemsTest {

using MathUtil::IsNA;

namespace {

// Reads the list texts by index, so the result keeps the order in which the switch numbers its
// values and a comparison also catches two swapped entries.
QStringList Values(const TCustomCalcMultiSwitch* Switch) {
    QStringList values;
    for (int i = 0; i < Switch->GetValueCount(); ++i)
        values << Switch->GetValueList()->Strings(i);
    return values;
}

// Splits one blank-separated string into item names. Empty parts are skipped, so a stray double
// blank where two literals of the table are joined yields no nameless item.
QStringList Names(const char* List) {
    return QString::fromUtf8(List).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// Looks each name of the table up in the module and compares the class and, for parameters, the
// quantity. A new published item needs its name in the fitting group and a higher count at the
// end.
TEST(MCMRuptureDiscsItems, EveryItemIsPublishedWithItsKindAndQuantity) {
    struct TGroup {
        const char* Class;
        TQuantity Quantity; // qNoUnit for the switches and texts
        const char* Names;
    };
    // A class may have several rows, one for each quantity. Adjacent literals are joined by the
    // compiler, so a line that is continued must end with a blank, or its last name would run into
    // the first of the next line.
    const TGroup groups[] = {
        {"TCalcSwitch", qNoUnit,
         "ValveFromDatabase ValveFromFQ4Database Gas Liquid VacuumResistant Pulsating "
         "NonFragmenting Sanitary tDependence UseAccumulation Showx UseSteamEq ShowUseSteamEq "
         "UseFlowResistanceMethod Flashing"},
        {"TCalcListSwitch", qNoUnit,
         "Norm NozzleType APIRDType ISORDType RDBasicType RDMatTDep FluidState EnterAPI520 "
         "FlowType FlashType Phase2 DisplayPhase2 SaturatedPhase2 SubstanceType2 "
         "CalculatedPhase2 CalculatedPhaseOut RhoNRiM2"},
        {"TDataMultiSwitch", qNoUnit,
         "VManufacturer VSeries OnlyFittingValves AllValves VMaterial MDRanges Tolerances "
         "MaterialClassRDPipe ConditionRDPipe"},
        {"TRDDataMultiSwitch", qNoUnit, "A0ord0"},
        {"TDataListSwitch", qNoUnit, "DNV1 DNV2 ExtFluids2 Concentration2 GasMixture2"},
        {"TFluidDataMultiSwitch", qNoUnit, "Fluidname2"},
        {"tCalcString", qNoUnit, "Description2 Manufacturer2 Formula2 CASNo2"},
        {"TModifyParameter", qPressureDropBar, "pmax pmin"},
        {"TModifyParameter", qTemperature, "tmax tmin Tc2"},
        {"TModifyParameter", qNoUnitPositive, "KrG KrL Zn2 Sg2"},
        {"TModifyParameter", qFixedPortion, "KdG KdL"},
        {"TModifyParameter", qPortion,
         "MaxOperatingRatio APIPosMDR APINegMDR BurstTolerance ISOPosTolerance ISONegTolerance"},
        {"TModifyParameter", qLengthMM, "kRDPipe"},
        {"TModifyParameter", qPressureBar, "Pc2"},
        {"TModifyParameter", qSpecificGasConstant, "Ri2"},
        {"TModifyParameter", qMolarMass, "M2"},
        {"TModifyParameter", qDensity, "RhoN2"},
        {"tZetaModifyParameter", qNoUnitPositive, "ZetaiRDPipe"},
        {"TInputParameter", qTemperature, "tBurst tBurst2"},
        {"TInputParameter", qPressureDropBar, "APIMarkedBP"},
        {"TInputParameter", qPressureBar, "pOperate psp pu"},
        {"TInputParameter", qPortion, "Accumulation x"},
        {"TInputParameter", qFixedPortion, "AlphaRD"},
        {"TInputParameter", qNoUnitPositive, "ZetaRD"},
        {"TInputParameter", qLengthM, "LRDPipe"},
        {"TInOutParameter", qAreaQMM, "A0Valve"},
        {"TInOutParameter", qNominalDiameter, "d0Valve"},
        {"TOverruleParameter", qPressureDropBar, "SpecBP"},
        {"TOverruleParameter", qPressureBar, "DesignPressure p0a paf pVC p2 pv2 Pv12"},
        {"TOverruleParameter", qPortion, "OperatingRatio x2 PhiRel2"},
        {"TOverruleParameter", qNoUnitPositive, "Kb OmegaS NISO kappa2 Z2 Z12 Kappa12"},
        {"TOverruleParameter", qMassFlux, "gAPI gISO"},
        {"TOverruleParameter", qDensity, "rho9 rho9mix rho9l rho9v rhoVC rho2 Rho12 rho1Mix"},
        {"TOverruleParameter", qTemperature, "tVC t2 tv2 Tv12"},
        {"TOverruleParameter", qEnthalpy, "dh h2 Dhv2"},
        {"TOverruleParameter", qDynamicViscosity, "eta2"},
        {"TOverruleParameter", qVelocity, "cf2"},
        {"TOverruleParameter", qEntropy, "s2"},
        {"TOutputParameter", qPressureDropBar,
         "SpecBP2 MinRatedBP MaxRatedBP APIMinBP APIMaxBP MinRatedBP2 MaxRatedBP2 DpRD dpZeta "
         "dpl dpE dp"},
        {"TOutputParameter", qPortion, "OperatingRatio2"},
        {"TOutputParameter", qNoUnit, "psi"},
        {"TOutputParameter", qFixedPortion, "AlphaWCalc"},
        {"TOutputParameter", qAreaQMM, "A0Calc AReq"},
        {"TOutputParameter", qNominalDiameter, "d0Calc DReq"},
        {"TOutputParameter", qForce, "Fr"},
        {"TOutputParameter", qMassFlowrate, "QmT Qmmax"},
        {"TOutputParameter", qWeightSoundPress, "Lw LA"},
        {"TOutputParameter", qTemperature, "t0 t2i t1i"},
        {"TOutputParameter", qVelocity, "u umi"},
        {"TOutputParameter", qNoUnitPositive,
         "lambdaPipe Re ReAct ReReq ReReq2 KviAct KviReq KviReq2 Ksh Kn xacp cISO ZetaLRDPipe "
         "ReRDPipe LambdaRDPipe NetExpansionFactor zetal zetaE zeta Ma2i MaEi Ma1i lambdai"},
        {"TOutputParameter", qPressureBar, "p2i pEi p1i"},
        {"TOutputParameter", qDensity, "rhoMi"},
    };
    TRuptureDiscsMainFixture f;
    int count = 0;
    for (const TGroup& g : groups)
        for (const QString& name : Names(g.Names)) {
            ++count;
            TCalcItem* item = f.M()->CalcItemByName(name);
            // A fatal check, because the following lines dereference the item.
            ASSERT_NE(item, nullptr) << name.toStdString();
            // The name is that of the object's own meta class, so it must match exactly: an item
            // listed under a base class of its real class fails.
            EXPECT_STREQ(item->metaObject()->className(), g.Class) << name.toStdString();
            // Quantities exist for parameters alone. For switches and texts the cast gives null
            // and the qNoUnit of their row is not compared.
            if (auto* p = qobject_cast<TCalcParameter*>(item)) {
                EXPECT_EQ(p->GetCalcQuantity(), g.Quantity) << name.toStdString();
            }
        }
    // Every own item of the module is in the table above.
    EXPECT_EQ(count, 182);
}

// A module straight from the fixture describes one medium: no iterations are counted, the second
// fluid is off, and Rho1 carries the single-medium caption to which it also returns when TwoFluids
// is switched off.
TEST(MCMRuptureDiscsItems, ANewModuleStartsWithoutIterationsAndWithTheMediumCaptions) {
    TRuptureDiscsMainFixture f;
    EXPECT_EQ(f.M()->CalcCounter(), 0);
    EXPECT_FALSE(f.M()->TwoFluids());
    EXPECT_FALSE(f.M()->ValveFromFQ4Database()->GetEnabled());
    EXPECT_EQ(f.M()->Rho1()->GetCaption(), QStringLiteral("Dichte des Mediums"));
}

// The status of a switch is an index into its list, so a text inserted or moved would put another
// label on an enumeration value. The lists are therefore compared whole and in order.
TEST(MCMRuptureDiscsItems, ListSwitchesTakeTheirValuesInTheOrderOfTheirEnumerations) {
    TRuptureDiscsMainFixture f;
    TMCMRuptureDiscs* m = f.M();
    const struct {
        TCustomCalcMultiSwitch* Switch;
        QStringList Values;
    } cases[] = {
        {m->Norm(),
         {"AD Merkblatt A1", "ISO 4126-2:2018", "API 520:2020", "ASME BPVC-VIII:2011",
          "ASME BPVC-XIII:2021"}},
        {m->NozzleType(), {"Durchgesteckt", "Eingesetzt", "Eingesetzt, abgerundet"}},
        {m->APIRDType(),
         {"Zugbelastet, Metall", "Zugbelastet, mit Vorkerbungen",
          "Zugbelastet, zusammengesetzt, gewoelbt", "Zugbelastet, zusammengesetzt, flach",
          "Umkehrberstscheibe", "Graphitberstscheibe"}},
        {m->ISORDType(),
         {"Konkav", "Konkav, zusammengesetzt", "Konkav, mit Vorkerbungen",
          "Konkav, mit Messeranordnung", "Konvex, mit Vorkerbungen",
          "Konvex, Abstreif- oder Abreissprinzip", "Konvex, mit Messeranordnung",
          "Konvex, Abscherprinzip", "Konvex, zusammengesetzt", "Graphitberstscheibe",
          "Eben, zusammengesetzt"}},
        {m->RDBasicType(), {"Konkav", "Konvex", "Graphit"}},
        {m->RDMatTDep(),
         {"Edelstahl", "Aluminium", "Nickel", "Inconel", "Silber", "Monel", "Hastelloy C"}},
        {m->FlashType(),
         {"", "Keine Ausdampfung", "Flashing im engsten Stroemungsquerschnitt",
          "Flashing im Eintritt"}},
        {m->FluidState(),
         {"Einphasig", "Fluessigkeit mit Dampfanteil (Ein Stoff)",
          "Fluessigkeit mit Gas (Zwei Stoffe)"}},
        {m->A0ord0(), {"A0", "d0"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Values(c.Switch), c.Values) << c.Switch->Name().toStdString();
    // For these switches the number of values is checked, without their texts.
    EXPECT_EQ(m->EnterAPI520()->GetValueCount(), 3);
    EXPECT_EQ(m->FlowType()->GetValueCount(), 3);
    EXPECT_EQ(m->Phase2()->GetValueCount(), 7);
    EXPECT_EQ(m->DisplayPhase2()->GetValueCount(), 8);
    EXPECT_EQ(m->CalculatedPhaseOut()->GetValueCount(), 8);
    EXPECT_EQ(m->SubstanceType2()->GetValueCount(), 14);
    // The extra parentheses keep the preprocessor from splitting the braced list at its commas
    // into further macro arguments.
    EXPECT_EQ(Values(m->RhoNRiM2()), (QStringList{QStringLiteral(u"ϱN"), "R", "M", "Sg"}));
}

TEST(MCMRuptureDiscsItems, CaptionsOfTheDiscMediumAndResultItems) {
    TRuptureDiscsMainFixture f;
    TMCMRuptureDiscs* m = f.M();
    // A null pointer and an empty text mean different things here: nullptr leaves that caption
    // unchecked, as for Kappa12, whereas u"" demands an empty short caption, as for
    // ValveFromDatabase.
    const struct {
        TCalcItem* Item;
        const char16_t* Caption;
        const char16_t* Short;
    } cases[] = {
        {m->ValveFromDatabase(), u"Berstscheibe aus der Datenbank", u""},
        {m->OnlyFittingValves(), u"Durchmesser", u""},
        {m->tBurst2(), u"Bersttemperatur", u"tB,a"},
        {m->MinRatedBP(), u"Kleinster gestempelter Berstdruck", u"pMark-"},
        {m->pu(), u"Gegendruck", u"pu"},
        {m->psp(), u"Maximal zulaessiger Betriebsdruck", u"MAWP"},
        {m->A0Valve(), u"Engster Stroemungsquerschnitt", u"MNFA"},
        {m->AlphaRD(), u"Zuerkannter Durchflusskoeffizient", u"α"},
        {m->QmT(), u"Zuerkannter Massendurchfluss", nullptr},
        {m->DpRD(), u"Druckverlust", u"Δp"},
        {m->p1i(), u"Druck unmittelbar vor der Erweiterung ", u"p1,1"},
        {m->Ma1i(), u"Machzahl unmittelbar vor der Erweiterung ", u"Ma1,1"},
        {m->rhoMi(), u"Mittlere Betriebsdichte", u"ϱM,1"},
        {m->rho9v(), u"Dichte bei 90% des Eingangsdrucks", u"ϱ9\""},
        {m->dh(), u"Enthalpiedifferenz", u"h'-h\""},
        {m->Rho12(), u"Gasdichte", u"ϱ\""},
        {m->Kappa12(), nullptr, u"ϰ\""},
        {m->Fluidname2(), u"Medium - nur Gase und Daempfe", nullptr},
        {m->P1(), u"Abblasedruck", u"p0"},
        {m->T1(), u"Temperatur des Mediums", u"t0"},
        {m->RhoV(), u"Taudichte (t0)", nullptr},
        {m->RhoL(), u"Siededichte (t0)", nullptr},
        {m->rhoVp(), u"Dampfdichte (p0)", nullptr},
        {m->PipeClass(), u"Baulaenge und Druckstufe nach", nullptr},
        {m->UseFlowResistanceMethod(), u"Stroemungswiderstandsmethode benutzen", nullptr},
    };
    for (const auto& c : cases) {
        // Without this test a null entry would be compared as an empty string and fail for an item
        // that has a caption.
        if (c.Caption) {
            EXPECT_EQ(c.Item->GetCaption(), QString::fromUtf16(c.Caption))
                << c.Item->Name().toStdString();
        }
        if (c.Short) {
            EXPECT_EQ(c.Item->GetShortCaption(), QString::fromUtf16(c.Short))
                << c.Item->Name().toStdString();
        }
    }
    // Captions copied from other items.
    EXPECT_EQ(m->QmT()->GetShortCaption(), m->Qm()->GetShortCaption() + QStringLiteral(",t"));
    // The expected text is built from the source item, so these lines check that the caption
    // follows Qm whatever it says there.
    EXPECT_EQ(m->Qmmax()->GetShortCaption(), m->Qm()->GetShortCaption() + QStringLiteral(",max"));
    EXPECT_EQ(m->MaterialClassRDPipe()->GetCaption(), m->MaterialClass()->GetCaption());
    EXPECT_EQ(m->ConditionRDPipe()->GetShortCaption(), m->Condition()->GetShortCaption());
    EXPECT_EQ(m->Kappa12()->GetCaption(), m->Kappa1()->GetCaption());
    // The second substance repeats the symbol of the first with a double prime added.
    EXPECT_EQ(m->Tc2()->GetShortCaption(), m->Tc()->GetShortCaption() + QStringLiteral("\""));
}

// Each pair brackets one limit: the outside value lies beyond it and the inside value on or within
// it. For tBurst2 both ends are tested, -254 against -253 and 601 against 600.
TEST(MCMRuptureDiscsItems, ValuesOutsideTheirBoundsAreNotUsed) {
    TRuptureDiscsMainFixture f;
    TMCMRuptureDiscs* m = f.M();
    const struct {
        TCalcParameter* Item;
        Extended Outside;
        Extended Inside;
    } cases[] = {
        {m->tBurst2(), -254, -253},
        {m->tBurst2(), 601, 600},
        {m->x(), 89, 90},
        {m->Accumulation(), 26, 25},
        {m->NetExpansionFactor(), 1.01L, 1},
        {m->LRDPipe(), -0.1L, 0},
        {m->OmegaS(), -0.1L, 0},
        {m->PhiRel2(), -1, 0},
    };
    for (const auto& c : cases) {
        // SetValue takes the value even when it is out of bounds; the effect shows in
        // GetCalcValue, which yields NA and not the nearest limit, so a calculation can't go on
        // with a clamped number.
        c.Item->SetValue(c.Outside);
        EXPECT_FALSE(c.Item->GetInBounds()) << c.Item->Name().toStdString();
        EXPECT_TRUE(IsNA(c.Item->GetCalcValue())) << c.Item->Name().toStdString();
        // The item recovers with the next permitted value; the earlier violation leaves no trace
        // in the bounds state.
        c.Item->SetValue(c.Inside);
        EXPECT_TRUE(c.Item->GetInBounds()) << c.Item->Name().toStdString();
    }
}

// These flags hold before any switch has been touched. Items that can't be overruled here may be
// released later by a switch, as gAPI is by the integration method.
TEST(MCMRuptureDiscsItems, StatesAtConstruction) {
    TRuptureDiscsMainFixture f;
    TMCMRuptureDiscs* m = f.M();
    EXPECT_FALSE(m->paf()->GetCanBeOverruled());
    EXPECT_FALSE(m->OmegaS()->GetCanBeOverruled());
    EXPECT_FALSE(m->gAPI()->GetCanBeOverruled());
    // Locked and used are independent: gAPI takes part although the user can't overrule it.
    EXPECT_TRUE(m->gAPI()->GetIsUsed());
    EXPECT_TRUE(m->NISO()->GetCanBeOverruled());
    EXPECT_FALSE(m->cISO()->GetCanBeOverruled());
    EXPECT_TRUE(m->Flashing()->GetReadOnly());
    EXPECT_EQ(m->SubstanceType2()->GetInputState(), isDataBase);
    EXPECT_FALSE(m->CalculatedPhaseOut()->GetCanBeModified());
    EXPECT_TRUE(m->CalculatedPhaseOut()->GetIsUsed());
    EXPECT_EQ(m->Description2()->GetDetailLevel(), dlHigh);
    EXPECT_EQ(m->Tv12()->GetDetailLevel(), dlHigh);
}

// The setter relabels the medium when the value differs from the current one. Setting it again
// must leave captions alone, or it would wipe out texts changed in between.
TEST(MCMRuptureDiscsItems, TwoFluidsRelabelTheMediumOnlyOnAChange) {
    TRuptureDiscsMainFixture f;
    TMCMRuptureDiscs* m = f.M();
    m->SetTwoFluids(true);
    EXPECT_EQ(m->Pv1()->GetShortCaption(), QStringLiteral("pv'"));
    // A marker text that the module itself wouldn't set, so its survival proves that the repeated
    // call did nothing.
    m->Pv1()->SetShortCaption(QStringLiteral("edited"));
    // The same value again changes nothing.
    m->SetTwoFluids(true);
    EXPECT_EQ(m->Pv1()->GetShortCaption(), QStringLiteral("edited"));
    // A real change does relabel: the marker gives way to pv, and the prime of the liquid side is
    // gone.
    m->SetTwoFluids(false);
    const struct {
        TCalcItem* Item;
        const char16_t* Short;
    } shorts[] = {{m->Pv1(), u"pv"}, {m->Tv1(), u"tv"}, {m->Eta1(), u"η"}, {m->Ny1(), u"ν"},
                  {m->Rho1(), u"ϱ"}, {m->Cp1(), u"cp"}, {m->Pc(), u"pc"},  {m->Tc(), u"tc"},
                  {m->Z1(), u"Z"},   {m->Zn(), u"Zn"},  {m->M(), u"M"}};
    // Restoring covers the whole group of medium symbols; one left out would keep its mixture
    // label in a single-medium form.
    for (const auto& s : shorts)
        EXPECT_EQ(s.Item->GetShortCaption(), QString::fromUtf16(s.Short))
            << s.Item->Name().toStdString();
    EXPECT_EQ(m->Rho1()->GetCaption(), QStringLiteral("Dichte des Mediums"));
    EXPECT_EQ(m->FluidName()->GetCaption(), QStringLiteral("Medium"));
}

// InternalSubstanceType2 is the type that takes effect, which may differ from the selected one.
// stRUBochum depends on UseExtFluid and falls back to stOthers while that is off; stAGA doesn't
// and is returned as selected.
TEST(MCMRuptureDiscsItems, TheSecondSubstanceIsStandardWhileItsOptionalLibraryIsOff) {
    TRuptureDiscsMainFixture f;
    TMCMRuptureDiscs* m = f.M();
    const struct {
        teSubstanceType Type;
        bool UseExtFluid;
        teSubstanceType Expected;
    } cases[] = {
        {stRUBochum, false, stOthers},
        {stRUBochum, true, stRUBochum},
        {stAGA, false, stAGA},
        {stGasMixStd, true, stGasMixStd},
    };
    for (const auto& c : cases) {
        // Both switches are set in each case, because the cases share one module and would
        // otherwise inherit the state of the one before.
        m->SubstanceType2()->SetSwitchStatus(c.Type);
        m->UseExtFluid()->SetChecked(c.UseExtFluid);
        EXPECT_EQ(m->InternalSubstanceType2(), c.Expected) << int(c.Type) << ' ' << c.UseExtFluid;
    }
}

// The module asks its document for the engine, so both ways must lead to the same object.
TEST(MCMRuptureDiscsItems, TheSizingEngineIsReachedThroughTheDocumentOnly) {
    TRuptureDiscsMainFixture f;
    EXPECT_EQ(f.M()->GetRuptureDiscs(), f.Document->Sizing()->RuptureDiscs());
    EXPECT_NE(f.M()->GetRuptureDiscs(), nullptr);
    // A module without a document can't reach the engine. The failing cast throws instead of
    // returning null, so a caller needn't test for null here but must expect EInvalidCast.
    TMCMRuptureDiscs alone;
    EXPECT_THROW(alone.GetRuptureDiscs(), EInvalidCast);
    // -1 is the answer when no index is available, here without a document, so it must be checked
    // before it is used to address a list.
    EXPECT_EQ(alone.FirstPNIndex(), -1);
}

} // namespace

} // namespace MCMRuptureDiscsItemsTest
