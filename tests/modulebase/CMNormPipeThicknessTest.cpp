/*
 * Runs the pipe module on the tables of the PipeTables fixture and checks how class, DN and PN
 * narrow each other down and lead to outer diameter, wall thickness, inner diameter and pressure.
 * The module is active, so a value takes effect as soon as it is set. A new class may move the DN
 * and a new DN may move the PN, which fixes the order of the choices. Further tests cover
 * dimensions entered by hand, the check against the operating pressure, the index suggestions and
 * construction without loaded tables.
 */
#include "modulebase/CMNormPipeThickness.h"

#include "ModuleTestSupport.h"
#include "PipeTablesFixture.h"
#include "base/declarations/MathUtil.h"
#include "base/rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <memory>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace CMNormPipeThicknessTest {

namespace {

using MathUtil::IsAvail;
using MathUtil::NA;

QStringList Values(const TCustomCalcMultiSwitch* Switch) {
    QStringList values;
    for (int i = 0; i < Switch->GetValueCount(); ++i)
        values.append(Switch->GetValueList()->Strings(i));
    return values;
}

struct Pipe : TActiveModule<TCMNormPipeThickness> {
    TCMNormPipeThickness& m = module;

    // Goes from class to DN to PN, because a change further up could replace a choice already made
    // below it.
    void Choose(tPipeClass Class, const char* DN, const char* PN = nullptr) {
        m.PipeClass()->SetStandardId(Class);
        m.DN()->SetText(QString::fromUtf8(DN));
        // Without a PN the module's own choice stands.
        if (PN) m.PN()->SetText(QString::fromUtf8(PN));
    }
};

using CMNormPipeThickness = PipeTables;

TEST_F(CMNormPipeThickness, OffersTheDatabaseClassesAndTheDNsWithAWallThickness) {
    Pipe p;
    EXPECT_EQ(Values(p.m.PipeClass()),
              (QStringList{"ANSI", "DIN (veraltet)", "EN (metrisch)", "Werksnorm"}));
    // Boxes holds the texts of the warnings shown; with the tables loaded there must be none.
    EXPECT_TRUE(Boxes.isEmpty());
    p.m.PipeClass()->SetStandardId(pcEN1092);
    // Ascending outer diameter; DN 100 has no wall thickness in the class.
    EXPECT_EQ(Values(p.m.DN()), (QStringList{"DN 50", "DN 65", "DN 80"}));
    p.m.PipeClass()->SetStandardId(static_cast<tPipeClass>(4));
    EXPECT_EQ(Values(p.m.DN()), (QStringList{"DN 50", "DN 80", "DN 100"}));
    EXPECT_EQ(p.m.PipeClass()->GetInputState(), isDataBase);
}

TEST_F(CMNormPipeThickness, DNAndPNGiveTheDimensions) {
    Pipe p;
    p.Choose(pcEN1092, "DN 80");
    // Without a remembered PN the class's default.
    EXPECT_EQ(p.m.PN()->GetText(), QStringLiteral("PN 40"));
    EXPECT_EQ(Values(p.m.PN()), (QStringList{"PN 16", "PN 25", "PN 40"}));
    // The table gives 88 and 3.5, hence an inner diameter of 88 - 2 · 3.5 = 81. The pressure is
    // the PN plus one atmosphere, 40 + 1.01325. With PN 16 below, the wall of 2.5 leaves 83.
    EXPECT_EQ(p.m.DaP()->GetValue(), 88);
    EXPECT_EQ(p.m.tP()->GetValue(), 3.5L);
    EXPECT_NEAR(p.m.PNValue()->GetValue(), 41.01325L, 1e-12);
    EXPECT_EQ(p.m.DiP()->GetValue(), 81);
    EXPECT_EQ(p.m.DaP()->GetInputState(), isDataBase);
    EXPECT_EQ(p.m.tP()->GetInputState(), isDataBase);
    EXPECT_EQ(p.m.PNValue()->GetCalcUnitNo(), 18);
    EXPECT_EQ(p.m.DaP()->GetCalcUnitNo(), 0);
    EXPECT_TRUE(p.m.GetPNIsPressure());
    EXPECT_EQ(p.container.GetMessageCount(), 0);

    p.m.PN()->SetText(QStringLiteral("PN 16"));
    EXPECT_EQ(p.m.tP()->GetValue(), 2.5L);
    EXPECT_NEAR(p.m.PNValue()->GetValue(), 17.01325L, 1e-12);
    EXPECT_EQ(p.m.DiP()->GetValue(), 83);
}

TEST_F(CMNormPipeThickness, AnsiTakesScheduleStdInInches) {
    Pipe p;
    p.Choose(pcANSI, "3\"");
    EXPECT_EQ(p.m.PN()->GetText(), QStringLiteral("STD"));
    // The value stays in millimetres, 3.5 inches being 88.9, although the item's unit number is
    // now 1 and not the 0 of the metric class. The bore is 88.9 - 2 · 5.49 = 77.92.
    EXPECT_NEAR(p.m.DaP()->GetValue(), 88.9L, 1e-12);
    EXPECT_NEAR(p.m.tP()->GetValue(), 5.49L, 1e-12);
    EXPECT_NEAR(p.m.DiP()->GetValue(), 77.92L, 1e-12);
    // A schedule has no pressure.
    EXPECT_FALSE(IsAvail(p.m.PNValue()->GetValue()));
    EXPECT_FALSE(p.m.GetPNIsPressure());
    EXPECT_EQ(p.m.DaP()->GetCalcUnitNo(), 1);
    EXPECT_EQ(p.m.tP()->GetCalcUnitNo(), 1);

    p.m.PN()->SetText(QStringLiteral("160"));
    EXPECT_NEAR(p.m.tP()->GetValue(), 11.13L, 1e-12);
}

TEST_F(CMNormPipeThickness, NewClassKeepsTheDNOfTheSameName) {
    Pipe p;
    p.Choose(pcEN1092, "DN 80");
    // The DN survives by its name, but its dimensions come from the new class: 92 instead of 88.
    p.m.PipeClass()->SetStandardId(static_cast<tPipeClass>(4));
    EXPECT_EQ(p.m.DN()->GetText(), QStringLiteral("DN 80"));
    EXPECT_EQ(p.m.DaP()->GetValue(), 92);
    // No PN 40 in this class: the middle entry.
    EXPECT_EQ(p.m.PN()->GetText(), QStringLiteral("PN 63"));
    EXPECT_EQ(p.m.tP()->GetValue(), 3);
}

TEST_F(CMNormPipeThickness, NewClassTakesTheNearestOuterDiameterAndTheSmallerDNOnATie) {
    // The distance between the outer diameters decides. 76 lies 16 from both 60 and 92, which
    // leaves the smaller DN; 114.3 is 4.3 from 110 but 22.3 from 92.
    struct Case {
        tPipeClass From;
        const char* DN;
        tPipeClass To;
        const char* Expected;
    };
    const Case cases[] = {
        {pcANSI, "3\"", pcEN1092, "DN 80"},                       // 88.9 → 88
        {pcANSI, "4\"", static_cast<tPipeClass>(4), "DN 100"},    // 114.3 → 110
        {pcEN1092, "DN 65", static_cast<tPipeClass>(4), "DN 50"}, // 76: 60 and 92 tie
        {static_cast<tPipeClass>(4), "DN 100", pcANSI, "4\""},    // 110 → 114.3
    };
    for (const Case& c : cases) {
        // A new module for each row, so that no DN or PN remembered from the row before can
        // influence the result.
        Pipe p;
        p.Choose(c.From, c.DN);
        p.m.PipeClass()->SetStandardId(c.To);
        EXPECT_EQ(p.m.DN()->GetText(), QString::fromUtf8(c.Expected)) << c.DN;
        EXPECT_TRUE(IsAvail(p.m.DaP()->GetValue())) << c.DN;
    }
}

TEST_F(CMNormPipeThickness, NewDNKeepsTheRememberedPN) {
    Pipe p;
    // PN 25 is named because it differs from the default PN 40; otherwise a kept PN could not be
    // told from a reset one.
    p.Choose(pcEN1092, "DN 80", "PN 25");
    p.m.DN()->SetText(QStringLiteral("DN 50"));
    EXPECT_EQ(p.m.PN()->GetText(), QStringLiteral("PN 25"));
    EXPECT_EQ(p.m.tP()->GetValue(), 2.5L);
    EXPECT_EQ(p.m.DaP()->GetValue(), 60);

    // DN 65 has no PN 25: back to the default.
    p.m.DN()->SetText(QStringLiteral("DN 65"));
    EXPECT_EQ(p.m.PN()->GetText(), QStringLiteral("PN 40"));
    EXPECT_EQ(p.m.tP()->GetValue(), 3);

    // Another class with the remembered PN 40 among its schedules? None: STD.
    p.m.PipeClass()->SetStandardId(pcANSI);
    EXPECT_EQ(p.m.PN()->GetText(), QStringLiteral("STD"));
}

TEST_F(CMNormPipeThickness, NewClassLooksUpTheWallOfTheKeptDNAndPN) {
    Pipe p;
    p.Choose(pcEN1092, "DN 80", "PN 40");
    ASSERT_EQ(p.m.tP()->GetValue(), 3.5L);
    // DIN has DN 80 and PN 40 too, PN 40 at the same place of its list.
    p.m.PipeClass()->SetStandardId(pcDIN);
    // Neither the texts nor the place in the PN list change, so a lookup that waited for a changed
    // selection would keep the old wall of 3.5. The new one gives 88 - 2 · 3.2 = 81.6.
    EXPECT_EQ(p.m.DN()->GetText(), QStringLiteral("DN 80"));
    EXPECT_EQ(p.m.PN()->GetText(), QStringLiteral("PN 40"));
    EXPECT_NEAR(p.m.tP()->GetValue(), 3.2L, 1e-12);
    EXPECT_NEAR(p.m.DiP()->GetValue(), 81.6L, 1e-12);
}

TEST_F(CMNormPipeThickness, WithoutPNFilterEveryPNOfTheStandardIsOffered) {
    Pipe p;
    p.Choose(pcEN1092, "DN 80");
    p.m.NoPNFilter()->SetChecked(true);
    // PN 100 belongs to the standard but has no wall thickness for this DN, so it appears once the
    // filter is off.
    EXPECT_EQ(Values(p.m.PN()), (QStringList{"PN 16", "PN 25", "PN 40", "PN 100"}));
    EXPECT_EQ(p.m.PN()->GetText(), QStringLiteral("PN 40"));

    // A PN without wall thickness still has its pressure; the wall is reset.
    p.m.PN()->SetText(QStringLiteral("PN 100"));
    EXPECT_NEAR(p.m.PNValue()->GetValue(), 101.01325L, 1e-12);
    EXPECT_EQ(p.m.PN()->GetInputState(), isDataBase);
    EXPECT_FALSE(IsAvail(p.m.tP()->GetValue()));

    p.m.NoPNFilter()->SetChecked(false);
    EXPECT_EQ(Values(p.m.PN()), (QStringList{"PN 16", "PN 25", "PN 40"}));
}

TEST_F(CMNormPipeThickness, OperatingPressureAboveThePNIsReported) {
    struct Case {
        Extended P1;
        bool Warned;
    };
    // PN 40 gauge taken as 41 bar absolute, with half a bar of tolerance.
    for (const Case& c : {Case{40.5L, false}, Case{40.6L, true}, Case{10, false}}) {
        Pipe p;
        p.Choose(pcEN1092, "DN 80", "PN 40");
        // The warning starts above 41 - 0.5 = 40.5. That bound itself still passes, and 40.6 does
        // not.
        p.m.P1()->SetValue(c.P1);
        EXPECT_EQ(HasMessage(p.container, p.m.PN(), 121), c.Warned) << double(c.P1);
        EXPECT_EQ(CountMessages(p.container, 121), c.Warned ? 1 : 0);
        for (int32_t i = 0; i < p.container.GetMessageCount(); ++i)
            if (const TCalcMessage* m = p.container.GetMessageItem(i); m->GetNo() == 121) {
                // The size is asserted before back() is called, because an empty list has no last
                // entry.
                ASSERT_EQ(m->GetCalcItems().size(), 2u);
                EXPECT_EQ(m->GetCalcItems().back(), p.m.P1());
            }
    }
}

TEST_F(CMNormPipeThickness, PressureWarningStandsThroughLaterCalculations) {
    Pipe p;
    p.Choose(pcEN1092, "DN 80", "PN 40");
    p.m.P1()->SetValue(45);
    // Neither a repeated calculation nor a change of another input may lose the warning. It goes
    // when the check itself is switched off.
    p.m.Calculate();
    p.m.DNV()->SetValue(50);
    EXPECT_TRUE(HasMessage(p.container, p.m.PN(), 121));
    p.m.CheckP1()->SetChecked(false);
    EXPECT_FALSE(HasMessage(p.container, p.m.PN(), 121));
}

TEST_F(CMNormPipeThickness, SuggestedPNFollowsTheOperatingPressure) {
    Pipe p;
    p.Choose(pcEN1092, "DN 80");
    // The index counts in the list PN 16, PN 25, PN 40, which stand for about 17, 26 and 41 bar. A
    // pressure of 20 is therefore covered by index 1.
    p.m.P1()->SetValue(30);
    EXPECT_EQ(p.m.FirstPNIndex(), 2); // PN 25: 26 bar is short of 30
    p.m.P1()->SetValue(20);
    EXPECT_EQ(p.m.FirstPNIndex(), 1);
    // Above every PN: the last one.
    p.m.P1()->SetValue(200);
    EXPECT_EQ(p.m.FirstPNIndex(), 2);
}

TEST_F(CMNormPipeThickness, OuterDiameterAndWallGiveTheInnerDiameter) {
    Pipe p;
    p.Choose(pcEN1092, "DN 80");
    p.m.EnterDi()->SetSwitchStatus(edDoAndT);
    // Both dimensions are the user's from here on: 100 - 2 · 5 = 90. The pressure belonged to the
    // table entry and is dropped.
    p.m.DaP()->SetValue(100);
    p.m.tP()->SetValue(5);
    EXPECT_EQ(p.m.DiP()->GetValue(), 90);
    EXPECT_EQ(CountMessages(p.container, 108), 0);
    EXPECT_FALSE(IsAvail(p.m.PNValue()->GetValue()));
    EXPECT_NE(p.m.DaP()->GetInputState(), isDataBase);

    // A wall of more than half the diameter leaves no bore.
    p.m.tP()->SetValue(60);
    // 100 - 2 · 60 = -20 is kept as the result and not replaced by NA. It is reported as 120 on
    // the result and as 108 on both inputs.
    EXPECT_EQ(p.m.DiP()->GetValue(), -20);
    EXPECT_TRUE(HasMessage(p.container, p.m.DiP(), 120));
    EXPECT_EQ(CountMessages(p.container, 108), 2);
    EXPECT_TRUE(HasMessage(p.container, p.m.tP(), 108));
    EXPECT_TRUE(HasMessage(p.container, p.m.DaP(), 108));
}

TEST_F(CMNormPipeThickness, InnerDiameterAloneIsAUserInput) {
    Pipe p;
    p.Choose(pcEN1092, "DN 80");
    // The dimensions have to come from the table first, so that the checks below prove the switch
    // takes their database state away.
    ASSERT_EQ(p.m.DaP()->GetInputState(), isDataBase);
    p.m.EnterDi()->SetSwitchStatus(edDi);
    EXPECT_EQ(p.m.DiP()->GetInputState(), isUser);
    for (TCalcParameter* item : {p.m.DaP(), p.m.tP(), p.m.PNValue()})
        EXPECT_NE(item->GetInputState(), isDataBase) << item->Name().toStdString();
    EXPECT_FALSE(IsAvail(p.m.PNValue()->GetValue()));
    p.m.DiP()->SetValue(70);
    EXPECT_EQ(p.m.DiP()->GetValue(), 70);
    EXPECT_EQ(p.container.GetMessageCount(), 0);
}

TEST_F(CMNormPipeThickness, DNSuggestions) {
    Pipe p;
    p.m.PipeClass()->SetStandardId(pcEN1092);
    // The suggestions return an index into DN 50, DN 65, DN 80, or -1 when nothing fits.
    p.m.DNV()->SetValue(70);
    // Outer diameters 60, 76, 88; inner diameters 54, 70, 82.
    EXPECT_EQ(p.m.FirstDNIndex1(1, NA()), 2); // at least 70 + 2 · 4
    EXPECT_EQ(p.m.FirstDNIndex1(1, 2), 1);    // at least 74
    EXPECT_EQ(p.m.FirstDNIndex1(NA(), 2), -1);
    EXPECT_EQ(p.m.FirstDNIndex3(1), 1);
    p.m.DNV()->SetValue(70.05L); // equal to 70 in three digits
    EXPECT_EQ(p.m.FirstDNIndex3(1), 1);
    p.m.DNV()->SetValue(200);
    EXPECT_EQ(p.m.FirstDNIndex1(1, NA()), -1);
    // The name is matched regardless of case. With NA as the second argument the answer moves from
    // 1 to 2, and a DN that the class does not offer gives -1.
    EXPECT_EQ(p.m.FirstDNIndex2(QStringLiteral("dn 65"), 1), 1);
    EXPECT_EQ(p.m.FirstDNIndex2(QStringLiteral("DN 65"), NA()), 2);
    EXPECT_EQ(p.m.FirstDNIndex2(QStringLiteral("DN 100"), 1), -1);
}

TEST_F(CMNormPipeThickness, UnloadedPipeTablesWarnAndRaiseToTheCreator) {
    // The tables have to be closed before the construction, which needs them. The exception leaves
    // pipe empty, and the warning is shown in addition to it.
    CDS::DataModuleMaterial()->MATPipeClasses->Close();
    std::unique_ptr<TCMNormPipeThickness> pipe;
    EXPECT_THROW(pipe = std::make_unique<TCMNormPipeThickness>(), Exception);
    EXPECT_EQ(Boxes, QStringList{QStringLiteral("Die Rohrleitungsdatenbank wurde nicht geladen.")});
}

} // namespace

} // namespace CMNormPipeThicknessTest
