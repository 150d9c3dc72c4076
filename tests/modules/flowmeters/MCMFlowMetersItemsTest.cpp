// The published items of the flow-element main module: order, kinds,
// quantities, bounds, captions and list values.
#include "modules/flowmeters/MCMFlowMeters.h"

#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkSwitches.h"

#include "tests/modules/flowmeters/FlowElementTestDocument.h"

#include <gtest/gtest.h>

#include <QStringList>

TEST(MCMFlowMetersItems, CreatedInTheOrderOfTheTables) {
    TFlowElementFixture f;
    // One item of each table, and the first and last of the larger ones, in
    // the order the module creates its children.
    const QStringList anchors = {
        "SectionalAreaP", "AddFactor", "NormInputRes", "EN13480NoRes", "VSeries", "FQ10",
        "ShowSensitivity", "SeriesInfo", "TableInc", "Bcr", "t1Max", "sMaxNorm", "kMinu",
        "LDivMin", "DiMin", "DeltapMaxAn", "E_B", "E_xConc", "T1Sen", "xConcSen",
        "FactorBendOrT", "BendOrT", "AddFactorBendOrT", "AddBendOrT", "AddAbruptExpansion"};
    QStringList order;
    for (const QObject* child : f.M()->children())
        if (const auto* item = qobject_cast<const TCalcItem*>(child);
            item && anchors.contains(item->Name()))
            order << item->Name();
    EXPECT_EQ(order, anchors);
}

TEST(MCMFlowMetersItems, KindsQuantitiesBoundsAndCaptions) {
    TFlowElementFixture f;
    TMCMFlowMeters* m = f.M();
    struct TCase {
        const char* Name;
        const char* Kind;
        TQuantity Quantity;
        const char16_t* Short;
    };
    for (const TCase& c : {
             TCase{"Rk", "TOverruleParameter", qLengthMM, u"rk"},
             TCase{"AlphaRes", "TModifyParameter", qExpansionCoefficient, u"αlin,D"},
             TCase{"E_Dp_abs", "TInOutParameter", qPressureDropMBar, u"e,Δp,abs"},
             TCase{"La", "TOutputParameter", qWeightSoundPress, u"La"},
             TCase{"ZetaAn", "tPitotZetaModifyParameter", qNoUnitPositive, u"ζ"},
             TCase{"E_B", "TOutputParameter", qPortion, u"e,br"},
             TCase{"E_kp", "TInputParameter", qPortion, u"e,k"},
             TCase{"DpSen", "TOutputParameter", qNoUnit, u"s,Δp"},
             TCase{"HumSen", "TOutputParameter", qNoUnit, u"s,h"},
             TCase{"AddFactorBendOrT", "TOutputParameter", qNoUnit, u"sBT,a"},
             TCase{"AddBendOrT", "TOutputParameter", qLengthMM, u"sBT,a"},
         }) {
        auto* item = qobject_cast<TCalcParameter*>(m->CalcItemByName(QLatin1String(c.Name)));
        ASSERT_TRUE(item) << c.Name;
        EXPECT_STREQ(item->metaObject()->className(), c.Kind) << c.Name;
        EXPECT_EQ(item->GetCalcQuantity(), c.Quantity) << c.Name;
        EXPECT_EQ(item->GetShortCaption(), QString::fromUtf16(c.Short)) << c.Name;
    }
    struct TBounds {
        TCalcParameter* Item;
        double Lower;
        double Upper;
    };
    for (const TBounds& b : {TBounds{m->PhiDiff(), 1, 45}, TBounds{m->Theta(), 90, 180},
                             TBounds{m->AlphaFM(), 0, 2}}) {
        EXPECT_EQ(b.Item->GetLowerBound(), b.Lower) << b.Item->Name().toStdString();
        EXPECT_EQ(b.Item->GetUpperBound(), b.Upper) << b.Item->Name().toStdString();
    }
    EXPECT_EQ(m->E_Dp_abs()->GetLowerBound(), 0);
    EXPECT_TRUE(m->EN13480NoRes()->inherits("TMatDataMultiSwitch"));
    EXPECT_TRUE(m->VManufacturer()->inherits("TDataMultiSwitch"));
    EXPECT_TRUE(m->SeriesInfo()->inherits("tCalcString"));
    // Captions taken over from other items.
    EXPECT_EQ(m->UseCarrierRing()->GetCaption(), m->Bcr()->GetCaption());
    EXPECT_EQ(m->MaterialRes()->GetCaption(), m->Material()->GetCaption());
    EXPECT_EQ(m->MaterialRes()->GetShortCaption(), QStringLiteral("Drossel"));
    // States at creation.
    EXPECT_TRUE(m->C()->GetImportant());
    EXPECT_FALSE(m->ValveFromFQ4Database()->GetEnabled());
    for (TCalcItem* item : {static_cast<TCalcItem*>(m->E_D()), static_cast<TCalcItem*>(m->E_Di()),
                            static_cast<TCalcItem*>(m->E_Cst()),
                            static_cast<TCalcItem*>(m->E_Cir())})
        EXPECT_EQ(item->GetInputState(), isDataBase) << item->Name().toStdString();
}

TEST(MCMFlowMetersItems, ListValuesInOrder) {
    TFlowElementFixture f;
    TMCMFlowMeters* m = f.M();
    struct TCase {
        TCalcListSwitch* List;
        QStringList Values;
    };
    for (const TCase& c :
         {TCase{m->FMWhatToCalc(), {"d", "Δp", "qm"}},
          TCase{m->AddFactor(), {"0%", "0,5% - Einlauf", "0,5% - Auslauf"}},
          TCase{m->NormInputRes(), {"EN 13480", "VDI/VDE 2040-2", ""}},
          TCase{m->UseBearing(), {"", "Nicht notwendig", "Notwendig"}},
          TCase{m->SectionalAreaP(), {"Rechteckig", "Kreisfoermig"}},
          TCase{m->ISO5167Edition(),
                {"1980", "1995", "1995/A1:1998", "DIS 2000", "2003", "2016", "2019", "2020"}}}) {
        ASSERT_EQ(c.List->GetValueCount(), c.Values.size()) << c.List->Name().toStdString();
        for (int32_t i = 0; i < c.Values.size(); ++i)
            EXPECT_EQ(c.List->GetValueList()->Strings(i), c.Values[i]);
    }
    EXPECT_EQ(m->AnsiPipeSize()->GetValueCount(), 34);
    EXPECT_EQ(m->AnsiPipeSize()->GetValueList()->Strings(8), QStringLiteral("2\""));
    EXPECT_EQ(m->Norm()->GetValueCount(), 15);
    EXPECT_EQ(m->FMDevice()->GetValueCount(), 21);
}
