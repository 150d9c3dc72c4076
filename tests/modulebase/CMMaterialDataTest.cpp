#include "modulebase/CMMaterialData.h"

#include "MaterialTablesFixture.h"
#include "ModuleTestSupport.h"
#include "base/declarations/MathUtil.h"
#include "base/rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace CMMaterialDataTest {

namespace {

using MathUtil::IsAvail;
using MathUtil::NA;

QStringList Values(const TCustomCalcMultiSwitch* Switch) {
    QStringList values;
    for (int i = 0; i < Switch->GetValueCount(); ++i)
        values.append(Switch->GetValueList()->Strings(i));
    return values;
}

// The module as an owner sets it up: active, with its own container, and
// the pipe class in use.
struct Material : TActiveModule<TCMMaterialData> {
    TCMMaterialData& m = module;

    Material() { m.PipeClass()->SetIsUsed(true); }

    // A choice as the user makes it.
    static void Choose(TCalcItem* Item, const char* Text) {
        Item->SetValuesParallel(QString::fromUtf8(Text), isUser);
    }
    int Count(int32_t No) const { return CountMessages(container, No); }
};

using CMMaterialData = MaterialTables;

TEST_F(CMMaterialData, FillsItsListsSortedFromBothDatabases) {
    Material p;
    EXPECT_EQ(Values(p.m.MaterialClass()), (QStringList{"Edelstahl", "Stahl"}));
    EXPECT_EQ(Values(p.m.ExpansionClass()), (QStringList{"Austenit", "Stahl I", "Stahl V"}));
    EXPECT_EQ(Values(p.m.Material()),
              (QStringList{"Austenit", "S235", "St 37", "Stahl I", "X6CrNiTi"}));
    EXPECT_TRUE(Values(p.m.EN13480Name()).contains("S235JR"));
    EXPECT_TRUE(Values(p.m.EN13480Name()).contains("St37-2"));
    EXPECT_TRUE(Values(p.m.EN13480No()).contains("1.4571"));
    // The default expansion class is looked up with its material class and
    // the standard material named like it.
    EXPECT_EQ(p.m.ExpansionClass()->GetText(), QStringLiteral("Stahl I"));
    EXPECT_EQ(p.m.MaterialClass()->GetText(), QStringLiteral("Stahl"));
    EXPECT_EQ(p.m.Material()->GetText(), QStringLiteral("Stahl I"));
    EXPECT_EQ(p.m.MaterialNo(), 17);
    EXPECT_EQ(p.m.Alin()->GetValue(), 11);
    EXPECT_EQ(p.m.Blin()->GetValue(), 0.005L);
    EXPECT_TRUE(Boxes.isEmpty());
}

TEST_F(CMMaterialData, GeneralRouteWithoutADatabaseMaterialTakesPlainSteel) {
    Material p;
    p.m.PNValue()->SetValue(17.01325L);
    p.m.NormInput()->SetSwitchStatus(mnOthers);
    p.Choose(p.m.Material(), "Eigener Werkstoff");
    // Without an expansion class the coefficients are the user's.
    EXPECT_TRUE(p.m.ExpansionClass()->GetText().isEmpty());
    EXPECT_FALSE(IsAvail(p.m.Alin()->GetValue()));
    p.m.Alin()->OverruleValue(11, false);
    p.m.Blin()->OverruleValue(0.005L, false);
    p.m.T1()->SetValue(220);
    EXPECT_EQ(p.m.RhoM()->GetValue(), 7850);
    EXPECT_EQ(p.m.CM()->GetValue(), 5180);
    EXPECT_EQ(p.m.pMaxPN()->GetValue(), 17.01325L);
    EXPECT_NEAR(double(p.m.Alpha()->GetValue()), 12e-6, 1e-18);
    EXPECT_FALSE(IsAvail(p.m.EM()->GetValue()));
    EXPECT_EQ(p.m.Material()->GetInputState(), isUser);
    EXPECT_EQ(p.Count(103), 0);

    // An expansion class chosen after the material gives its coefficients.
    p.m.Alin()->SetOverruled(false);
    p.m.Blin()->SetOverruled(false);
    p.Choose(p.m.ExpansionClass(), "Stahl V");
    EXPECT_EQ(p.m.Material()->GetText(), QStringLiteral("Eigener Werkstoff"));
    EXPECT_EQ(p.m.Alin()->GetValue(), 12);
    p.m.T1()->SetValue(120);
    EXPECT_NEAR(double(p.m.Alpha()->GetValue()), 12.4e-6, 1e-18);

    p.m.T1()->SetValue(NA());
    EXPECT_FALSE(IsAvail(p.m.Alpha()->GetValue()));
}

TEST_F(CMMaterialData, ADatabaseMaterialWithoutDensityTakesSteelOnlyInTheSteelClass) {
    Material p;
    p.m.T1()->SetValue(100);
    p.m.NormInput()->SetSwitchStatus(mnOthers);
    p.Choose(p.m.Material(), "S235");
    EXPECT_EQ(p.m.Material()->GetInputState(), isDataBase);
    EXPECT_EQ(p.m.RhoM()->GetValue(), 7850);
    EXPECT_TRUE(p.m.RhoM()->GetIsApproximated());
    EXPECT_TRUE(HasMessage(p.container, p.m.RhoM(), 102));
    // Its curve of the 0.2 % proof strength at T1; no modulus curve.
    EXPECT_NEAR(double(p.m.Rp02()->GetValue()), 235 - 0.2 * 100, 1e-9);
    EXPECT_FALSE(IsAvail(p.m.EM()->GetValue()));
    EXPECT_TRUE(HasMessage(p.container, p.m.EM(), 107));
    // The catalogue knows the number: a hint with its own text, not the
    // stand-in of an unknown number.
    for (int32_t i = 0; i < p.container.GetMessageCount(); ++i) {
        const TCalcMessage* m = p.container.GetMessageItem(i);
        if (m->GetNo() != 107) continue;
        EXPECT_EQ(m->GetMessageType(), cmHint);
        EXPECT_FALSE(m->GetMessageText().contains(QStringLiteral("unbekannt")))
            << m->GetMessageText().toStdString();
        EXPECT_TRUE(m->GetMessageText().contains(QStringLiteral("Elastizitaetsmodul")));
    }

    // A material with all its curves posts nothing about the modulus.
    p.Choose(p.m.Material(), "Stahl I");
    EXPECT_NEAR(double(p.m.EM()->GetValue()), 210000 - 50 * 100, 1e-6);
    EXPECT_EQ(p.m.RM()->GetValue(), 360);
    EXPECT_EQ(p.m.RhoM()->GetValue(), 7850);
    EXPECT_FALSE(p.m.RhoM()->GetIsApproximated());
    EXPECT_EQ(p.Count(107), 0);
    // The curves follow T1.
    p.m.T1()->SetValue(200);
    EXPECT_NEAR(double(p.m.EM()->GetValue()), 210000 - 50 * 200, 1e-6);
    // A strength curve holds in its range 0 … 500 °C only: below it its value
    // at 0 °C, above it none; the modulus is no strength.
    const struct {
        Extended T, Rp02;
    } range[] = {{500, 235 - 0.2L * 500}, {500.0001L, 235 - 0.2L * 500.0001L}, {-20, 235},
                 {501, MathUtil::NA()}, {600, MathUtil::NA()}};
    for (const auto& c : range) {
        p.m.T1()->SetValue(c.T);
        if (IsAvail(c.Rp02))
            EXPECT_NEAR(double(p.m.Rp02()->GetValue()), double(c.Rp02), 1e-6) << double(c.T);
        else
            EXPECT_FALSE(IsAvail(p.m.Rp02()->GetValue())) << double(c.T);
    }
    EXPECT_FALSE(IsAvail(p.m.RM()->GetValue()));
    EXPECT_NEAR(double(p.m.EM()->GetValue()), 210000 - 50 * 600, 1e-6);

    // In another class a material without density has none.
    p.Choose(p.m.ExpansionClass(), "Austenit");
    p.Choose(p.m.Material(), "X6CrNiTi");
    EXPECT_EQ(p.m.MaterialNo(), 18);
    EXPECT_FALSE(IsAvail(p.m.RhoM()->GetValue()));
}

TEST_F(CMMaterialData, AnExpansionClassOfAnotherClassMovesClassAndMaterial) {
    Material p;
    p.m.NormInput()->SetSwitchStatus(mnOthers);
    p.Choose(p.m.Material(), "S235");
    p.Choose(p.m.Condition(), "angerostet");
    EXPECT_EQ(p.m.K()->GetValue(), 0.15L);
    EXPECT_EQ(Values(p.m.Condition()), (QStringList{"angerostet", "neu"}));

    p.Choose(p.m.ExpansionClass(), "Austenit");
    EXPECT_EQ(p.m.MaterialClass()->GetText(), QStringLiteral("Edelstahl"));
    EXPECT_EQ(p.m.MaterialNo(), 18);
    // The material named like the class replaces one of the other class.
    EXPECT_EQ(p.m.Material()->GetText(), QStringLiteral("Austenit"));
    EXPECT_EQ(p.m.RhoM()->GetValue(), 7900);
    EXPECT_EQ(p.m.Alin()->GetValue(), 16);
    EXPECT_EQ(p.m.CM()->GetValue(), 5700);
    EXPECT_EQ(Values(p.m.Condition()), QStringList{"neu"});

    // The same text again does nothing: the material set aside stays.
    p.m.Material()->SetTextOnly(QStringLiteral("S235"));
    p.m.CalcEvent(ceValueFieldChange, p.m.ExpansionClass());
    EXPECT_EQ(p.m.Material()->GetText(), QStringLiteral("S235"));

    // Without a material named like the class, a database material of
    // another expansion class is cleared; the chosen class stays.
    p.Choose(p.m.Material(), "Austenit");
    p.Choose(p.m.ExpansionClass(), "Stahl V");
    EXPECT_EQ(p.m.MaterialClass()->GetText(), QStringLiteral("Stahl"));
    EXPECT_EQ(p.m.ExpansionClass()->GetText(), QStringLiteral("Stahl V"));
    EXPECT_TRUE(p.m.Material()->GetText().isEmpty());
    EXPECT_EQ(p.m.Alin()->GetValue(), 12);
    EXPECT_EQ(p.m.MaterialNo(), 17);

    // A material of the chosen expansion class stays.
    p.Choose(p.m.ExpansionClass(), "Stahl I");
    p.Choose(p.m.Material(), "S235");
    p.Choose(p.m.Material(), "S235");
    EXPECT_EQ(p.m.ExpansionClass()->GetText(), QStringLiteral("Stahl I"));
    p.m.CalcEvent(ceValueFieldChange, p.m.ExpansionClass());
    EXPECT_EQ(p.m.Material()->GetText(), QStringLiteral("S235"));
    EXPECT_EQ(p.m.Alin()->GetValue(), 11);
}

TEST_F(CMMaterialData, TemperatureLimitsWarnBeyondFiveDigitsInKelvin) {
    Material p;
    p.m.NormInput()->SetSwitchStatus(mnEN13480);
    p.Choose(p.m.EN13480No(), "1.0038");
    EXPECT_EQ(p.m.tMatMin()->GetValue(), -100);
    EXPECT_EQ(p.m.tMatMax()->GetValue(), 400);

    p.m.T1()->SetValue(-100.0001L);
    EXPECT_EQ(p.Count(903), 0);
    EXPECT_EQ(p.m.tMatMin()->GetDetailLevel(), dlHigh);

    p.m.T1()->SetValue(-100.01L);
    EXPECT_EQ(p.Count(903), 2);
    EXPECT_TRUE(HasMessage(p.container, p.m.T1(), 903));
    EXPECT_TRUE(HasMessage(p.container, p.m.tMatMin(), 903));
    EXPECT_EQ(p.m.tMatMin()->GetDetailLevel(), dlLow);

    p.m.T1()->SetValue(20);
    EXPECT_EQ(p.Count(903), 0);
    p.m.TDesign()->SetIsUsed(true);
    p.m.TDesign()->SetValue(450);
    EXPECT_EQ(p.Count(904), 2);
    EXPECT_TRUE(HasMessage(p.container, p.m.TDesign(), 904));
    EXPECT_TRUE(HasMessage(p.container, p.m.tMatMax(), 904));
    EXPECT_EQ(p.m.tMatMax()->GetDetailLevel(), dlLow);
}

TEST_F(CMMaterialData, AnOperatingPressureAboveTheLinkedPermittedOneWarns) {
    Material p;
    p.m.NormInput()->SetSwitchStatus(mnOthers);
    // A material of the user's own: the PN pressure is the permitted one.
    p.Choose(p.m.Material(), "Eigener Werkstoff");
    p.m.PipeClass()->SetStandardId(pcEN1092);
    p.m.PNValue()->SetValue(17.01325L);
    p.m.P1()->SetValue(20);
    // Not linked: nobody is told of the permitted pressure.
    EXPECT_EQ(p.Count(904), 0);

    TCalcModuleDummy owner;
    auto* linked = new TInputParameter(&owner, qPressureBar);
    linked->SetSourceCalcItem(p.m.pMaxPN());
    p.m.P1()->SetValue(21);
    EXPECT_EQ(p.Count(904), 2);
    EXPECT_TRUE(HasMessage(p.container, p.m.pMaxPN(), 904));
    EXPECT_TRUE(HasMessage(p.container, p.m.PNClass(), 904));
    EXPECT_EQ(p.m.pMaxPN()->GetDetailLevel(), dlLow);

    // Within 1 % (two digits) is no excess.
    p.m.P1()->SetValue(17.1L);
    EXPECT_EQ(p.Count(904), 0);
    EXPECT_EQ(p.m.pMaxPN()->GetDetailLevel(), dlHigh);

    // An ANSI class of the general route carries no pressure stage.
    p.m.PipeClass()->SetStandardId(pcANSI);
    p.m.P1()->SetValue(30);
    EXPECT_EQ(p.Count(904), 0);
}

// A description that answers in terms of its temperature, so that the test
// sees at which temperature each value was taken.
class ByTemperature : public tEN13480Description {
public:
    ByTemperature() {
        SetMatNo(1);
        SetMatMaxT(500);
        SetMatMinWarnT(-50);
        SetMatGroupName(QStringLiteral("8.1 Austenit"));
        SetMatTWClass(2);
    }

protected:
    Extended CalculateValue(int32_t Index, bool& Approximated) override {
        Approximated = Index == viRp10;
        return Index == viPMaxPN ? 100 - Getft() / 10 : Index * 1000 + Getft();
    }
};

class FakeSwitch : public TMatDataMultiSwitch {
public:
    tEN13480Description* GetEN13480Description() const override { return &fDescription; }

private:
    mutable ByTemperature fDescription;
};

TEST_F(CMMaterialData, EN13480RouteTakesThePermittedPressureAtTheHigherDesignTemperature) {
    Material p;
    FakeSwitch material;
    p.m.EN13480No()->SetSourceCalcItem(&material);
    p.m.NormInput()->SetSwitchStatus(mnEN13480);
    p.m.T1()->SetValue(100);
    p.m.TDesign()->SetValue(200);
    EXPECT_EQ(p.m.pMaxPN()->GetValue(), 80);
    EXPECT_EQ(p.m.Rp02()->GetValue(), tEN13480Description::viRp02 * 1000 + 100);
    EXPECT_EQ(p.m.EM()->GetValue(), tEN13480Description::viEt * 1000 + 100);
    EXPECT_EQ(p.m.RhoM()->GetValue(), tEN13480Description::viRhot * 1000 + 100);
    EXPECT_TRUE(p.m.Rp10()->GetIsApproximated());
    EXPECT_TRUE(HasMessage(p.container, p.m.Rp10(), 102));
    EXPECT_EQ(p.m.tMatMax()->GetValue(), 500);
    EXPECT_EQ(p.m.tMatMin()->GetValue(), -50);
    EXPECT_EQ(p.m.SteelType()->GetSwitchStatus(), stAustenitic);
    EXPECT_EQ(p.m.TWMatClass()->GetSwitchStatus(), twmB);
    EXPECT_EQ(p.m.TWMatClass()->GetInputState(), isDataBase);
    EXPECT_EQ(material.GetEN13480Description()->Getft(), 100);

    // A design temperature below T1 leaves every value at T1.
    p.m.TDesign()->SetValue(50);
    EXPECT_EQ(p.m.pMaxPN()->GetValue(), 90);
    // Without T1 the design temperature counts.
    p.m.T1()->SetValue(NA());
    EXPECT_EQ(p.m.pMaxPN()->GetValue(), 95);
}

TEST_F(CMMaterialData, AnEN13480MaterialWithAnEquivalentChoosesTheGeneralRoute) {
    Material p;
    p.m.PipeClass()->SetStandardId(pcEN1092);
    p.m.PNValue()->SetValue(17.01325L);
    p.m.T1()->SetValue(100);
    p.Choose(p.m.EN13480Name(), "St37-2");
    EXPECT_EQ(p.m.NormInput()->GetSwitchStatus(), mnOthers);
    EXPECT_EQ(p.m.Material()->GetText(), QStringLiteral("St 37"));
    EXPECT_EQ(p.m.EN13480No()->GetText(), QStringLiteral("1.0037"));
    EXPECT_EQ(p.m.EN13480Name()->GetInputState(), isDataBase);
    EXPECT_FALSE(p.m.EN13480No()->GetFromDatabase());
    EXPECT_EQ(p.m.Material()->GetInputState(), isDataBase);
    EXPECT_EQ(p.m.RhoM()->GetValue(), 7850);

    p.Choose(p.m.EN13480No(), "1.0038");
    // A new material resets the user's entries, the PN pressure among them.
    EXPECT_FALSE(IsAvail(p.m.PNValue()->GetValue()));
    p.m.PNValue()->SetValue(17.01325L);
    EXPECT_EQ(p.m.NormInput()->GetSwitchStatus(), mnEN13480);
    EXPECT_EQ(p.m.EN13480Name()->GetText(), QStringLiteral("S235JR"));
    EXPECT_TRUE(p.m.EN13480No()->GetFromDatabase());
    EXPECT_EQ(p.m.CM()->GetValue(), 5920);
    EXPECT_EQ(p.m.SteelType()->GetSwitchStatus(), stNonAustenitic);
    // The strength values need the value tables: the permitted pressure is
    // missing although a PN pressure is given, at the temperature named.
    EXPECT_FALSE(IsAvail(p.m.pMaxPN()->GetValue()));
    EXPECT_TRUE(HasMessage(p.container, p.m.pMaxPN(), 105));
    EXPECT_FALSE(HasMessage(p.container, p.m.pMaxPN(), 103));

    // An unknown number clears what the database gave and neither route is chosen.
    p.Choose(p.m.EN13480No(), "9.9999");
    EXPECT_TRUE(p.m.EN13480Name()->GetText().isEmpty());
    EXPECT_EQ(p.m.EN13480No()->GetText(), QStringLiteral("9.9999"));
    EXPECT_EQ(p.m.NormInput()->GetSwitchStatus(), mnUndef);
    EXPECT_FALSE(p.m.EN13480No()->GetFromDatabase());
}

TEST_F(CMMaterialData, ANewMaterialResetsTheUsersValuesButNotTheRoughness) {
    Material p;
    p.Choose(p.m.EN13480No(), "1.0038");
    p.m.Rp02()->OverruleValue(300, false);
    p.m.K()->ModifyValue(0.2L);
    p.Choose(p.m.EN13480Name(), "X6CrNiMoTi17-12-2");
    EXPECT_FALSE(p.m.Rp02()->GetOverruled());
    EXPECT_NE(p.m.Rp02()->GetValue(), 300);
    EXPECT_EQ(p.m.K()->GetValue(), 0.2L);
    EXPECT_EQ(p.m.tMatMin()->GetValue(), -196);
}

// Tables without general materials, as the shipped ones: every calculation
// fills the lists again, and the conditions of the class stay offered.
TEST_F(CMMaterialData, TheConditionsOfTheClassStayThroughEveryRefillOfTheLists) {
    CDS::DataModuleMaterial()->MATNumber->EmptyDataSet();
    CDS::DataModuleMaterial()->MATNrName->EmptyDataSet();
    Material p;
    p.Choose(p.m.EN13480No(), "1.0038");
    ASSERT_EQ(p.m.MaterialClass()->GetText(), QStringLiteral("Stahl"));
    for (int i = 0; i < 2; ++i) {
        p.m.Calculate();
        EXPECT_EQ(Values(p.m.Condition()), (QStringList{"angerostet", "neu"})) << i;
    }
    p.Choose(p.m.Condition(), "angerostet");
    EXPECT_EQ(p.m.K()->GetValue(), 0.15L);
}

TEST_F(CMMaterialData, UnloadedMaterialTablesWarnAndRaiseToTheCreator) {
    CDS::DataModuleMaterial()->MATClasses->Close();
    std::unique_ptr<TCMMaterialData> material;
    EXPECT_THROW(material = std::make_unique<TCMMaterialData>(), Exception);
    EXPECT_EQ(Boxes, QStringList{QStringLiteral("Die Materialdatenbank wurde nicht geladen.")});
}

TEST_F(CMMaterialData, ANewDefaultExpansionClassReplacesOnlyTheOldDefault) {
    Material p;
    p.m.SetDefaultExpansionClass(QStringLiteral("Stahl V"));
    EXPECT_EQ(p.m.ExpansionClass()->GetText(), QStringLiteral("Stahl V"));
    EXPECT_EQ(p.m.Alin()->GetValue(), 12);
    p.Choose(p.m.ExpansionClass(), "Austenit");
    p.m.SetDefaultExpansionClass(QStringLiteral("Stahl I"));
    EXPECT_EQ(p.m.ExpansionClass()->GetText(), QStringLiteral("Austenit"));
    EXPECT_EQ(p.m.DefaultExpansionClass(), QStringLiteral("Stahl I"));
    p.m.AfterStorno();
    EXPECT_EQ(p.m.ExpansionClass()->GetText(), QStringLiteral("Stahl I"));
}

TEST_F(CMMaterialData, ATranslationKeepsTheSelectionsAndLooksThemUpAgain) {
    Material p;
    p.m.NormInput()->SetSwitchStatus(mnOthers);
    p.Choose(p.m.Material(), "Austenit");
    p.Choose(p.m.Condition(), "neu");
    p.m.DoAfterTranslate();
    EXPECT_EQ(p.m.Material()->GetText(), QStringLiteral("Austenit"));
    EXPECT_EQ(p.m.ExpansionClass()->GetText(), QStringLiteral("Austenit"));
    EXPECT_EQ(p.m.MaterialClass()->GetText(), QStringLiteral("Edelstahl"));
    EXPECT_EQ(p.m.Condition()->GetText(), QStringLiteral("neu"));
    EXPECT_EQ(p.m.K()->GetValue(), 0.015L);
    EXPECT_EQ(p.m.RhoM()->GetValue(), 7900);
    EXPECT_TRUE(Boxes.isEmpty());
}

TEST_F(CMMaterialData, PlateStrengthItemsFollowWhatTheMaterialPrescribes) {
    Material p;
    TCMMaterialData& m = p.m;
    const auto utilized = [&] {
        return std::vector<bool>{m.StMax()->GetUtilized(), m.Rp02()->GetUtilized(),
                                 m.Rp10()->GetUtilized()};
    };
    for (TOverruleParameter* s : {m.StMax(), m.Rp02(), m.Rp10()})
        s->SetUtilized(false);
    // A material the user typed: all three.
    TCMMaterialData::CheckPlateMaterialUtilized(m.EN13480No(), m.StMax(), m.Rp02(), m.Rp10());
    EXPECT_EQ(utilized(), (std::vector<bool>{true, true, true}));

    // 1.0038 has no stress table: a given Rp0.2 replaces the allowable stress.
    p.Choose(m.EN13480No(), "1.0038");
    m.StMax()->OverruleValue(150, false);
    m.Rp02()->OverruleValue(235, false);
    TCMMaterialData::CheckPlateMaterialUtilized(m.EN13480No(), m.StMax(), m.Rp02(), m.Rp10());
    EXPECT_FALSE(m.StMax()->GetOverruled());
    EXPECT_EQ(utilized(), (std::vector<bool>{false, true, false}));

    // 1.4571 has one: the allowable stress when it has a value.
    p.Choose(m.EN13480No(), "1.4571");
    m.StMax()->OverruleValue(150, false);
    TCMMaterialData::CheckPlateMaterialUtilized(m.EN13480No(), m.StMax(), m.Rp02(), m.Rp10());
    EXPECT_EQ(utilized(), (std::vector<bool>{true, false, false}));
    m.StMax()->SetOverruled(false);
    m.StMax()->SetValue(NA());
    TCMMaterialData::CheckPlateMaterialUtilized(m.EN13480No(), m.StMax(), m.Rp02(), m.Rp10());
    EXPECT_EQ(utilized(), (std::vector<bool>{true, true, true}));
}

} // namespace

} // namespace CMMaterialDataTest
