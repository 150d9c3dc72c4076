// The published items of the flow-meter step module: kinds, quantities,
// bounds, list values and the straight-length outputs of every fitting.
#include "modules/flowmeters/CMFlowMeters.h"

#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "modulebase/UDBMaterialInterface.h"
#include "modules/flowmeters/UDBPitotInterface.h"
#include "modules/flowmeters/uFlowMeters.h"

#include "tests/modules/flowmeters/FlowMeterModuleDocument.h"

#include <gtest/gtest.h>

// Each item is fetched by its published name and read in the state the fixture leaves it in. The
// test never calls f.Run(), so kinds, quantities, bounds and input states checked here must hold
// before a run is started. Renaming an item or changing its class breaks this test even when the
// calculation still works.
TEST(CMFlowMetersItems, KindsQuantitiesAndBounds) {
    TFlowMeterModuleFixture f;
    TCMFlowMeters* m = f.M();
    struct TCase {
        const char* Name;
        // Compared through the class name, so the exact class is required. An item of a class
        // derived from the listed one fails here, although the cast in the loop accepts any
        // TCalcParameter.
        const QMetaObject* Kind;
        TQuantity Quantity;
    };
    for (const TCase& c : {TCase{"T1", &TInputParameter::staticMetaObject, qTemperature},
                           TCase{"Rk", &TModifyParameter::staticMetaObject, qLengthMM},
                           TCase{"Qm", &TInOutParameter::staticMetaObject, qMassFlowrate},
                           TCase{"E_C", &TOverruleParameter::staticMetaObject, qPortion},
                           TCase{"sMinAct", &TModifyParameter::staticMetaObject, qLengthMM},
                           TCase{"FactorBendOrT", &TOutputParameter::staticMetaObject, qNoUnit},
                           TCase{"AddAbruptExpansion", &TOutputParameter::staticMetaObject,
                                 qLengthMM},
                           TCase{"dpMin", &TModifyParameter::staticMetaObject,
                                 qPressureDropMBar}}) {
        // The cast gives null both for an unknown name and for an item that is no TCalcParameter.
        // The ASSERT after it ends the test before the null pointer is used.
        auto* item = qobject_cast<TCalcParameter*>(m->CalcItemByName(QLatin1String(c.Name)));
        ASSERT_TRUE(item) << c.Name;
        EXPECT_STREQ(item->metaObject()->className(), c.Kind->className()) << c.Name;
        EXPECT_EQ(item->GetCalcQuantity(), c.Quantity) << c.Name;
    }
    EXPECT_EQ(m->PhiDiff()->GetLowerBound(), 1);
    EXPECT_EQ(m->PhiDiff()->GetUpperBound(), 45);
    EXPECT_EQ(m->Theta()->GetLowerBound(), 90);
    EXPECT_EQ(m->Theta()->GetUpperBound(), 180);
    EXPECT_EQ(m->C()->GetLowerBound(), 0);
    EXPECT_EQ(m->C()->GetUpperBound(), 2);
    EXPECT_EQ(m->E_Dp_abs()->GetLowerBound(), 0);
    // inherits() also accepts classes derived from the named one, so these two checks are looser
    // than the class name comparison in the table above.
    EXPECT_TRUE(m->EN13480No()->inherits("TMatDataMultiSwitch"));
    EXPECT_TRUE(m->ZetaAn()->inherits("tPitotZetaModifyParameter"));
    EXPECT_EQ(m->ZetaAn()->GetCalcQuantity(), qNoUnitPositive);
    EXPECT_EQ(m->Rk()->GetInputState(), isDataBase);
    EXPECT_EQ(m->UseBearing()->GetInputState(), isDataBase);
    EXPECT_FALSE(m->UseBearing()->GetCanBeModified());
    // The casts bring pointers of different item classes to their common base, because a braced
    // list in a range-based for needs a single element type.
    for (const TCalcItem* item : {static_cast<TCalcItem*>(m->C()), static_cast<TCalcItem*>(m->CKnown()),
                                  static_cast<TCalcItem*>(m->VTubeType()),
                                  static_cast<TCalcItem*>(m->FMWhatToCalc())})
        EXPECT_TRUE(item->GetImportant()) << item->Name().toStdString();
    // Four outputs for each fitting the engine knows.
    for (const uFlowMeters::TFMFittingCodes& fitting : uFlowMeters::cFittings)
        for (const char* prefix : {"Factor", "AddFactor", "", "Add"})
            EXPECT_TRUE(m->CalcItemByName(QLatin1String(prefix) + QLatin1String(fitting.Name)))
                << prefix << fitting.Name;
}

// Texts are compared by position, so reordering a list fails just as a changed text does.
TEST(CMFlowMetersItems, ListValuesInOrder) {
    TFlowMeterModuleFixture f;
    TCMFlowMeters* m = f.M();
    struct TCase {
        TCalcListSwitch* List;
        QStringList Values;
    };
    for (const TCase& c :
         {TCase{m->AddFactor(), {"0%", "0,5% - Einlauf", "0,5% - Auslauf"}},
          TCase{m->UseBearing(), {"", "Nicht notwendig", "Notwendig"}},
          TCase{m->EnterDi(), {"Rohrklasse, DN und PN", "Da und s", "Di"}},
          TCase{m->QmOrQvMoist(), {"qm", "qn,dry", "qn,hum"}},
          TCase{m->Device(),
                {"Unspezifiziert", "Blende", "Duese", "Venturi", "Staudrucksonde",
                 "Konus-Durchflussmesser", "Wedge-Durchflussmesser", "Integrierte Blende",
                 "Sonderbauform"}}}) {
        // Has to stop the test on a mismatch: the loop below uses one index for both lists and
        // would run past the end of a shorter one.
        ASSERT_EQ(c.List->GetValueCount(), c.Values.size()) << c.List->Name().toStdString();
        for (int32_t i = 0; i < c.Values.size(); ++i)
            EXPECT_EQ(c.List->GetValueList()->Strings(i), c.Values[i]);
    }
    // For these two long lists only the number of entries is pinned; their texts and order can
    // change unnoticed here.
    EXPECT_EQ(m->SubstanceType()->GetValueCount(), 14);
    EXPECT_EQ(m->ISO5167Edition()->GetValueCount(), 8);
}
