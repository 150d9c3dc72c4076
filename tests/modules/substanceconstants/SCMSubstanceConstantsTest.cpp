// The substance-constant document of the property database editor: its
// identity, the curve switches and curve lists that follow the substance's
// curves, the reference temperature and the density deviation of the
// medium module, the constants a solution uses, and the measured values
// kept per curve.
#include "modules/substanceconstants/SCMSubstanceConstants.h"

#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/declarations/MathUtil.h"
#include "base/rtl/ClassRegistry.h"
#include "base/rtl/DBClient.h"
#include "core/framework/CompCalcLinkMessages.h"
#include "core/substances/CDSSubstances.h"
#include "core/substances/CMSubstances.h"
#include "core/substances/uDataSubstances.h"

#include <QVariant>

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

using MathUtil::IsAvail;
using MathUtil::IsNA;

namespace {

void Add(TClientDataSet* Table, std::initializer_list<std::pair<const char*, QVariant>> Values) {
    Table->Append();
    for (const auto& [name, value] : Values)
        Table->FieldByName(QString::fromLatin1(name))->SetValue(value);
    Table->Post();
}

// The switch names in the order the curve lists take them.
const QStringList cListOrder{"RhoLCurve",   "EtaLCurve",    "PvLCurve",    "CpLCurve",
                             "LambdaLCurve", "KappaLCurve", "HLCurve",     "SLCurve",
                             "SigmaLCurve", "CpGCurve",     "LambdaGCurve", "KappaGCurve",
                             "HGCurve"};

QStringList Values(const TCustomCalcMultiSwitch* List) {
    QStringList values;
    for (int32_t i = 0; i < List->GetValueCount(); ++i)
        values << (*List->GetValueList())[i];
    return values;
}

// The editor's document over a database of two substances: "Oel" with only
// a liquid density curve and "Glykol" with density and viscosity curves.
class SubstanceConstants : public ::testing::Test {
protected:
    void SetUp() override {
        CDSSubstances::Initialize();
        TDataModuleCDSSubstance* db = CDSSubstances::CDSSubstance();
        int curve = 10;
        struct TSubstance {
            int Id;
            const char* Name;
            std::vector<tePis> Curves;
        };
        const std::vector<TSubstance> substances{{1, "Oel", {piRhoL}},
                                                 {2, "Glykol", {piRhoL, piEtaL}}};
        for (const auto& [id, name, curves] : substances) {
            Add(db->PROName, {{"SubstanceNameId", id},
                              {"SubstancesId", id},
                              {"LanguageId", 2},
                              {"SubstanceName", name}});
            Add(db->PROBase, {{"SUBSTANCESID", id}, {"FORMULA", "CxHy"}, {"M", 226.4}});
            for (tePis pi : curves) {
                Add(db->PROCross, {{"PropertyId", pi}, {"SubstancesId", id}, {"CurveId", curve}});
                Add(db->PROCurve, {{"CurveId", curve},
                                   {"FunctionTypeId", 1},
                                   {"tmin", 0.0},
                                   {"tmax", 100.0},
                                   {"k0", 900.0}});
                ++curve;
            }
        }
        db->FillNamesList();
        Doc = std::make_unique<TSCMSubstanceConstants>();
        Doc->SetNoOptimization(true);
        Doc->SetCalcMessages(&Container);
        Doc->SetActive(true);
    }
    void TearDown() override {
        Doc->SetActive(false);
        Doc->SetCalcMessages(nullptr);
        Doc.reset();
        CDSSubstances::Finalize();
    }
    TMCMSubstanceConstants* M() const { return Doc->GetMainCalcModuleProConst(); }
    // The editor shows a substance: the name, then its constants.
    void Show(const char* Name) {
        Doc->Storno();
        M()->Fluidname()->SetText(QLatin1String(Name));
    }
    int Count(int32_t No, const TCalcItem* Item) const {
        int n = 0;
        for (int32_t i = 0; i < Container.GetMessageCount(); ++i) {
            const TCalcMessage* m = Container.GetMessageItem(i);
            if (m->GetNo() == No && m->GetCalcItem() == Item) ++n;
        }
        return n;
    }

    TCalcMessageContainer Container;
    std::unique_ptr<TSCMSubstanceConstants> Doc;
};

} // namespace

TEST(SCMSubstanceConstants, NamesItselfAndIsNoRegisteredDocument) {
    TSCMSubstanceConstants doc;
    EXPECT_EQ(doc.GetModuleId(), u"PropertyConst");
    EXPECT_TRUE(doc.FileExtension().isEmpty());
    EXPECT_TRUE(doc.Fq4FileName().isEmpty());
    EXPECT_EQ(doc.ModuleDescription(), u"-");
    EXPECT_EQ(ClassRegistry::GetClass(QStringLiteral("TSCMSubstanceConstants")), nullptr);
    TMCMSubstanceConstants* m = doc.GetMainCalcModuleProConst();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(doc.GetMainCalcModule(), m);
    // Published under the document's names, the main module's items.
    EXPECT_EQ(doc.CalcItemByName(QStringLiteral("CANo")), m->CANo());
    EXPECT_EQ(doc.CalcItemByName(QStringLiteral("Fluidname")), m->Fluidname());
    EXPECT_EQ(m->Rho25()->GetCaption(), u"Betriebsdichte (fluessig, 25°C)");
    EXPECT_EQ(m->KappaGCurve()->GetShortCaption(), u"ϰ\" = f(t)");
    EXPECT_EQ(m->CpLCurve()->GetShortCaption(), u"cp' = f(t)");
    EXPECT_TRUE(m->Fluidname()->GetShortCaption().isEmpty());
    EXPECT_EQ(m->RhoLDeviation()->GetDetailLevel(), dlInvisible);
    EXPECT_FALSE(m->FreeCurves()->GetUseInGraphics());
    EXPECT_FALSE(m->RefNo()->GetUseInGraphics());
    EXPECT_TRUE(m->EnteredCurves()->GetUseInGraphics());
    EXPECT_EQ(m->IsSolution()->GetDetailLevel(), dlHigh);
    EXPECT_EQ(m->HGCurve()->GetDetailLevel(), dlHigh);
}

TEST(SCMSubstanceConstants, CurveNamesAndPropertyCurvesMapBothWays) {
    for (int i = piRhoL; i <= piHG; ++i) {
        const QString name = TSCMSubstanceConstants::GetNameByPi(tePis(i));
        EXPECT_FALSE(name.isEmpty()) << i;
        EXPECT_EQ(TSCMSubstanceConstants::GetPiByName(name), tePis(i)) << i;
        EXPECT_EQ(TSCMSubstanceConstants::GetPiByName(name.toLower()), tePis(i)) << i;
    }
    EXPECT_EQ(TSCMSubstanceConstants::GetNameByPi(piPv), u"PvLCurve");
    EXPECT_EQ(TSCMSubstanceConstants::GetNameByPi(piHG), u"HGCurve");
    for (const char* other : {"", "Rho25", "RhoL", "Curve", "FreeCurves"})
        EXPECT_EQ(TSCMSubstanceConstants::GetPiByName(QLatin1String(other)), piUndef) << other;
    EXPECT_TRUE(TSCMSubstanceConstants::GetNameByPi(piUndef).isEmpty());
}

TEST_F(SubstanceConstants, OnlyALiquidDensityCurveChecksItsSwitchAlone) {
    Show("Oel");
    EXPECT_TRUE(M()->RhoLCurve()->GetChecked());
    for (int i = piCpL; i <= piHG; ++i)
        EXPECT_FALSE(M()->CurveSwitch(tePis(i))->GetChecked()) << i;
    EXPECT_EQ(Values(M()->EnteredCurves()), QStringList{"RhoLCurve"});
    EXPECT_EQ(Values(M()->FreeCurves()), cListOrder.mid(1));
    // The switches follow the database: the user cannot tick them.
    for (int i = piRhoL; i <= piHG; ++i)
        EXPECT_TRUE(M()->CurveSwitch(tePis(i))->GetReadOnly()) << i;
    M()->CpLCurve()->SetValuesParallel(cbChecked, isUser);
    EXPECT_FALSE(M()->CpLCurve()->GetChecked());
}

TEST_F(SubstanceConstants, AnotherSubstanceMovesItsCurvesBetweenTheLists) {
    Show("Glykol");
    EXPECT_EQ(Values(M()->EnteredCurves()), (QStringList{"RhoLCurve", "EtaLCurve"}));
    EXPECT_EQ(Values(M()->FreeCurves()).size(), 11);
    // Without Storno, a curve the next substance lacks moves to the end of
    // the free list; Storno starts both lists afresh.
    M()->Fluidname()->SetText(QStringLiteral("Oel"));
    EXPECT_EQ(Values(M()->EnteredCurves()), QStringList{"RhoLCurve"});
    EXPECT_EQ(Values(M()->FreeCurves()).last(), u"EtaLCurve");
    Doc->Storno();
    EXPECT_EQ(M()->EnteredCurves()->GetValueCount(), 0);
    EXPECT_EQ(M()->FreeCurves()->GetValueCount(), 0);
    M()->Fluidname()->SetText(QStringLiteral("Oel"));
    EXPECT_EQ(Values(M()->FreeCurves()), cListOrder.mid(1));
}

TEST_F(SubstanceConstants, TheMeltingTemperatureMovesTheDensityReference) {
    Show("Oel");
    const struct {
        Extended Tt;
        double T1;
    } cases[] = {{30, 35}, {20, 25}, {MathUtil::NA(), 25}, {-50, 25}, {20.5L, 25.5}};
    for (const auto& c : cases) {
        M()->Tt()->SetValue(c.Tt);
        EXPECT_NEAR(double(M()->T1()->GetValue()), c.T1, 1E-12) << double(c.Tt);
    }
}

TEST_F(SubstanceConstants, TheMediumModuleComputesTheDensityDeviationFromTheConstants) {
    Show("Oel");
    // n-hexadecane-like constants: the liquid density from the critical
    // point and the acentric factor against 770 kg/m³ entered at 25 °C.
    {
        TModuleUpdateScope update(Doc.get(), true);
        M()->Tc()->SetValue(449.0);
        M()->Pc()->SetValue(14.0);
        M()->Omega()->SetValue(0.718);
        M()->RhoC()->SetValue(219.0);
        M()->Rho25()->SetValue(770.0);
        M()->M()->SetValue(226.4);
        M()->Tt()->SetValue(18.0);
    }
    TCMSubstances* medium = Doc->CMSubstances();
    // The medium module evaluates at T1 with the constants copied into it.
    EXPECT_NEAR(double(medium->T1()->GetValue()), 25, 1E-12);
    EXPECT_NEAR(double(medium->Rho25()->GetValue()), 770, 1E-12);
    const Extended deviation = M()->RhoLDeviation()->GetValue();
    ASSERT_TRUE(IsAvail(deviation));
    EXPECT_NEAR(double(deviation), double(medium->RhoLDeviation()->GetValue()), 1E-12);
    // The same deviation straight from the liquid-density formula.
    const Extended expected = uDataSubstances::CalculateRhoLDeviation(
        medium->pv1()->GetValue(), 449.0, 14.0, 0.718, 219.0, 770.0, 18.0);
    EXPECT_NEAR(double(deviation), double(expected), 1E-9);
    // A melting point above 20 °C moves the evaluation to 5 K above it.
    M()->Tt()->SetValue(30.0);
    EXPECT_NEAR(double(medium->T1()->GetValue()), 35, 1E-12);
    EXPECT_NE(double(M()->RhoLDeviation()->GetValue()), double(deviation));
    // Without the critical density there is nothing to compare.
    M()->RhoC()->SetValue(MathUtil::NA());
    EXPECT_TRUE(IsNA(M()->RhoLDeviation()->GetValue()));
}

TEST_F(SubstanceConstants, ASolutionNeedsItsTwoMolarMassesInsteadOfThePureConstants) {
    Show("Oel");
    const std::initializer_list<TCalcItem*> pure{
        M()->CANo(), M()->Manufacturer(), M()->Zc(), M()->RhoC(), M()->M(), M()->Zn(),
        M()->Tt(),   M()->Ts(),           M()->Cf(), M()->My(),   M()->Rho25()};
    for (TCalcItem* item : pure)
        EXPECT_TRUE(item->GetUtilized()) << item->Name().toStdString();
    EXPECT_FALSE(M()->MSolv()->GetUtilized());
    EXPECT_FALSE(M()->MDiss()->GetUtilized());
    EXPECT_EQ(Count(101, M()->MSolv()), 0);

    M()->IsSolution()->SetChecked(true);
    for (TCalcItem* item : pure) {
        EXPECT_FALSE(item->GetUtilized()) << item->Name().toStdString();
        EXPECT_EQ(Count(101, item), 0) << item->Name().toStdString();
    }
    EXPECT_TRUE(M()->MSolv()->GetUtilized());
    EXPECT_TRUE(M()->MDiss()->GetUtilized());
    // Missing, they are reported; entered, they are not.
    EXPECT_EQ(Count(101, M()->MSolv()), 1);
    EXPECT_EQ(Count(101, M()->MDiss()), 1);
    M()->MSolv()->SetValue(18.015);
    M()->MDiss()->SetValue(58.44);
    EXPECT_EQ(Count(101, M()->MSolv()), 0);
    EXPECT_EQ(Count(101, M()->MDiss()), 0);
}

TEST_F(SubstanceConstants, EachCurveKeepsItsOwnMeasuredValues) {
    TPointSeries* density = Doc->GetPointSeries(piRhoL);
    ASSERT_NE(density, nullptr);
    EXPECT_EQ(Doc->GetPointSeries(piRhoL), density);
    density->Add(20, 998);
    density->Add(40, 992);
    TPointSeries viscosity;
    viscosity.Add(20, 1E-3);
    Doc->SetPointSeries(piEtaL, viscosity);
    viscosity.Add(40, 0.6E-3);
    EXPECT_EQ(Doc->GetPointSeries(piEtaL)->Count(), 1);
    EXPECT_EQ(Doc->GetPointSeries(piRhoL)->Count(), 2);
    // Replacing keeps the same series object.
    TPointSeries one;
    one.Add(25, 997);
    Doc->SetPointSeries(piRhoL, one);
    EXPECT_EQ(Doc->GetPointSeries(piRhoL), density);
    EXPECT_EQ(density->Count(), 1);
    EXPECT_EQ(double(density->YValue(0)), 997);
    for (int i = piUndef; i <= piHG; ++i)
        EXPECT_NE(Doc->GetPointSeries(tePis(i)), nullptr) << i;
    EXPECT_EQ(Doc->GetPointSeries(tePis(14)), nullptr);
}
