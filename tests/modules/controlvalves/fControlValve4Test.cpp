// The advanced valve selection window driven without being shown: its lists,
// filters, tolerances, reset and the suggestion for a control-valve document.
#include "modules/controlvalves/fControlValve4.h"

#include "base/declarations/MathUtil.h"
#include "base/rtl/DBClient.h"
#include "base/settings/Fluvon.Options.Base.h"
#include "base/settings/uRegisterOptions.h"
#include "core/framework/CompCalcLink.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "modules/controlvalves/MCMControlValves.h"
#include "modules/controlvalves/SCMControlValves.h"
#include "tests/modules/controlvalves/ValveSelectionFixture.h"
#include "tests/modules/controlvalves/ValveSelectionSupport.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QStringList>
#include <QTableView>

#include <gtest/gtest.h>

#include <memory>

namespace {

class ValveSelection : public ::testing::Test {
protected:
    void SetUp() override {
        ForgetSelection();
        ASSERT_TRUE(Database.Loaded);
        Form = std::make_unique<TFormControlValveDataBaseAdv>();
    }
    void TearDown() override {
        Form.reset();
        ForgetSelection();
    }
    // The last selection is stored for the next window.
    static void ForgetSelection() {
        for (const teFQRegistryFields field : {ofCVManufacturer, ofCVSeries})
            uRegisterOptions::MainSettingsManager().DeleteValue(rkFileDialog, field, rrmOnlyUser);
    }

    TValveSelectionDatabase Database;
    std::unique_ptr<TFormControlValveDataBaseAdv> Form;
};

} // namespace

TEST_F(ValveSelection, WithoutFiltersEverySeriesOfTheFirstManufacturerAndItsValvesAreListed) {
    EXPECT_EQ(Form->InitDialog(), 11);
    TFormControlValveDataBaseAdv& f = *Form;
    EXPECT_EQ(Column(f.CDSManufacturer(), "ManufacturerName"),
              (QStringList{"Alpha Armaturen", "Beta Ventile"}));
    EXPECT_EQ(Column(f.CDSSeries(), "SeriesName"), (QStringList{"AX 100", "AX 200", "BX 300"}));
    EXPECT_EQ(Ids(f.CDSBase()), (QList<int>{101, 102, 103, 104, 105, 106}));
    EXPECT_EQ(f.SelManufacturer(), "Alpha Armaturen");
    EXPECT_EQ(f.SelSeries(), "AX 100");
    EXPECT_EQ(f.SelValveId(), 101);
    EXPECT_FALSE(f.SelValve().isEmpty());
    EXPECT_EQ(f.SelValve(), f.CDSBase()->FieldByName("Caption")->AsString());
}

TEST_F(ValveSelection, OneManufacturerSeriesAndValveLeftGivesOne) {
    Form->SetFManufacturer(true);
    Form->SetVManufacturer("beta");
    EXPECT_EQ(Form->InitDialog(), 1);
    EXPECT_EQ(Form->SelManufacturer(), "Beta Ventile");
    EXPECT_EQ(Form->SelSeries(), "Linea");
    EXPECT_EQ(Form->SelValveId(), 401);
}

// The order of a lookup by the valve's data: options and filters first, then
// the initialisation, whose number tells whether the valve is unique.
TEST_F(ValveSelection, ALookupByManufacturerSeriesAndKvsFindsOneValve) {
    TFormControlValveDataBaseAdv& f = *Form;
    f.SetIsCOMServer(true);
    f.SetFManufacturer(true);
    f.SetVManufacturer("Alpha");
    f.SetVSeriesAccuracy(2);
    f.SetFSeries(true);
    f.SetVSeries("BX");
    f.SetVKvsAccuracy(0);
    f.SetFKvs(true);
    f.SetVKvs(90);
    EXPECT_EQ(f.InitDialog(), 1);
    EXPECT_EQ(f.SelManufacturer(), "Alpha Armaturen");
    EXPECT_EQ(f.SelSeries(), "BX 300");
    EXPECT_EQ(f.SelValveId(), 302);
    // Without a valve criterion the series holds two valves; the number is
    // then that of every valve of the database.
    f.SetFKvs(false);
    EXPECT_EQ(f.CDSBase()->RecordCount(), 2);
    EXPECT_EQ(f.InitDialog(), 11);
}

TEST_F(ValveSelection, AReferenceNamesItsValveAloneWhateverTheOtherCriteria) {
    TFormControlValveDataBaseAdv& f = *Form;
    f.SetFKvs(true);
    f.SetVKvs(4); // a valve of the first series only
    f.SetFRef1(true);
    f.SetVRef1("R-7");
    // One valve of the manufacturer meets the criteria.
    EXPECT_EQ(f.InitDialog(), 1);
    EXPECT_EQ(Column(f.CDSSeries(), "SeriesName"), QStringList{"BX 300"});
    EXPECT_EQ(Ids(f.CDSBase()), QList<int>{302});
    EXPECT_TRUE(MathUtil::IsNA(f.aKvMin));
}

TEST_F(ValveSelection, AManufacturerValueOnlyMovesToItsRowUntilItsFilterIsOn) {
    Form->SetVManufacturer("BETA VENTILE");
    Form->InitDialog();
    EXPECT_EQ(Form->CDSManufacturer()->RecordCount(), 2);
    EXPECT_EQ(Form->SelManufacturer(), "Beta Ventile");
    EXPECT_EQ(Ids(Form->CDSBase()), (QList<int>{401}));
}

TEST_F(ValveSelection, AnEmptyValveListGivesZero) {
    Form->SetFKvs(true);
    Form->SetVKvsAccuracy(0);
    Form->SetVKvs(1000);
    EXPECT_EQ(Form->InitDialog(), 0);
    EXPECT_TRUE(Form->CDSBase()->IsEmpty());
    EXPECT_EQ(Form->SelValveId(), -1);
}

TEST_F(ValveSelection, ATextValueNeverChangesTheFilterExpression) {
    Form->InitDialog();
    Form->SetFManufacturer(true);
    EXPECT_NO_THROW(Form->SetVManufacturer("x' or ManufacturerName like '%"));
    EXPECT_TRUE(Form->CDSManufacturer()->IsEmpty());
    EXPECT_NO_THROW(Form->SetVManufacturer("Alpha"));
    EXPECT_EQ(Column(Form->CDSManufacturer(), "ManufacturerName"), QStringList{"Alpha Armaturen"});
}

TEST_F(ValveSelection, ValveCriteriaNarrowTheSeriesToThoseWithAFittingValve) {
    Form->InitDialog();
    Form->SetVKvsAccuracy(0);
    Form->SetVKvs(20);
    Form->SetFKvs(true);
    EXPECT_EQ(Form->FilterMode(), fmManual);
    EXPECT_EQ(Column(Form->CDSSeries(), "SeriesName"), QStringList{"AX 200"});
    EXPECT_EQ(Ids(Form->CDSBase()), (QList<int>{201}));
    // The other manufacturer's series has no valve of that Kvs either.
    Form->SetVManufacturer("Beta Ventile");
    EXPECT_TRUE(Form->CDSSeries()->IsEmpty());
    EXPECT_TRUE(Form->CDSBase()->IsEmpty());
    Form->SetVManufacturer("Alpha Armaturen");
    Form->SetVKvsAccuracy(3); // 18 to 400
    EXPECT_EQ(Column(Form->CDSSeries(), "SeriesName"), (QStringList{"AX 100", "AX 200", "BX 300"}));
}

TEST_F(ValveSelection, ToleranceBoundsOfSizeKvsAndSeat) {
    Form->InitDialog();
    struct {
        int Accuracy;
        double Min, Max;
    } sizes[] = {{2, 32.5, 1000}, {1, 42.5, 250}, {0, 47, 53.19149}};
    Form->SetFSize(true);
    Form->SetVSize(50);
    for (const auto& c : sizes) {
        Form->SetVSizeAccuracy(c.Accuracy);
        EXPECT_NEAR(double(Form->aDNMin), c.Min, 1e-4) << c.Accuracy;
        EXPECT_NEAR(double(Form->aDNMax), c.Max, 1e-4) << c.Accuracy;
    }
    // Only the DN 50 valves of the current series pass the tight size filter.
    EXPECT_EQ(Ids(Form->CDSBase()), (QList<int>{102, 103}));
    Form->SetFSize(false);
    struct {
        int Accuracy;
        double Min, Max;
    } kvs[] = {{3, 9, 200}, {2, 9, 50}, {1, 9.5, 25}, {0, 9.999, 10.001}};
    Form->SetFKvs(true);
    Form->SetVKvs(10);
    for (const auto& c : kvs) {
        Form->SetVKvsAccuracy(c.Accuracy);
        EXPECT_NEAR(double(Form->aKvMin), c.Min, 1e-9) << c.Accuracy;
        EXPECT_NEAR(double(Form->aKvMax), c.Max, 1e-9) << c.Accuracy;
    }
    Form->SetFKvs(false);
    Form->SetFSeat(true);
    Form->SetVSeat(20);
    EXPECT_NEAR(double(Form->aSeatMin), 19.6, 1e-9);
    EXPECT_NEAR(double(Form->aSeatMax), 20.40816, 1e-5);
    // Valves without a seat value stay.
    EXPECT_EQ(Form->CDSBase()->RecordCount(), 6);
    Form->SetFSeat(false);
    EXPECT_TRUE(MathUtil::IsNA(Form->aSeatMin));
}

TEST_F(ValveSelection, SeriesNamesMatchByTheirTolerance) {
    Form->InitDialog();
    Form->SetFSeries(true);
    struct {
        int Accuracy;
        const char* Value;
        QStringList Listed;
    } cases[] = {{0, "ax 100", {"AX 100"}},
                 {0, "AX", {}},
                 {1, "AX", {"AX 100", "AX 200"}},
                 {2, "X 2", {"AX 200"}},
                 {2, "X", {"AX 100", "AX 200", "BX 300"}}};
    for (const auto& c : cases) {
        Form->SetVSeriesAccuracy(c.Accuracy);
        Form->SetVSeries(c.Value);
        EXPECT_EQ(Column(Form->CDSSeries(), "SeriesName"), c.Listed)
            << c.Accuracy << " " << c.Value;
    }
}

TEST_F(ValveSelection, FluidPhaseAndCharacteristicFilters) {
    Form->InitDialog();
    Form->SetVFluidPhase(2); // liquids: empty, all media and liquids
    Form->SetFFluidPhase(true);
    EXPECT_EQ(Column(Form->CDSSeries(), "SeriesName"), (QStringList{"AX 100", "BX 300"}));
    Form->SetVFluidPhase(3);
    EXPECT_EQ(Column(Form->CDSSeries(), "SeriesName"), (QStringList{"AX 100", "AX 200"}));
    Form->SetFFluidPhase(false);
    Form->SetVChar(ctLinear);
    EXPECT_EQ(Form->VChar(), 1);
    Form->SetFChar(true);
    EXPECT_EQ(Column(Form->CDSSeries(), "SeriesName"), (QStringList{"AX 100", "BX 300"}));
    EXPECT_EQ(Ids(Form->CDSBase()), (QList<int>{104}));
}

TEST_F(ValveSelection, PressureFilterKeepsValvesWithoutAValue) {
    Form->InitDialog();
    Form->SetVpMax(20);
    Form->SetFpMax(true);
    EXPECT_NEAR(double(Form->apMin), 19.8, 1e-9);
    EXPECT_EQ(Ids(Form->CDSBase()), (QList<int>{101, 102, 104, 105, 106}));
}

TEST_F(ValveSelection, ResetUnchecksEveryFilterAndKeepsTheValues) {
    Form->InitDialog();
    Form->SetVKvs(20);
    Form->SetVKvsAccuracy(0);
    Form->SetFKvs(true);
    Form->SetVFluidPhase(2);
    Form->SetFFluidPhase(true);
    Form->ResetFilter();
    EXPECT_EQ(Form->FilterMode(), fmNoFilter);
    EXPECT_FALSE(Form->FKvs());
    EXPECT_FALSE(Form->FFluidPhase());
    EXPECT_EQ(double(Form->VKvs()), 20);
    EXPECT_EQ(Form->CDSSeries()->RecordCount(), 3);
    // The series list keeps the row it moved to while the filters came off.
    EXPECT_EQ(Form->CDSSeries()->FieldByName("SeriesName")->AsString(), "AX 200");
    EXPECT_EQ(Ids(Form->CDSBase()), (QList<int>{201, 202}));
    EXPECT_EQ(Form->CDSBaseAvailable()->RecordCount(), 11);
}

TEST_F(ValveSelection, LocatingAValveByItsCaption) {
    Form->InitDialog();
    TClientDataSet* valves = Form->CDSBase();
    valves->Locate("VALVEID", 104);
    const QString caption = valves->FieldByName("Caption")->AsString();
    valves->First();
    EXPECT_TRUE(Form->LocateBase(caption.toLower(), 50, true));
    EXPECT_EQ(valves->FieldByName("VALVEID")->AsInteger(), 104);
    EXPECT_FALSE(Form->LocateBase("no such valve", MathUtil::NA(), true));
    EXPECT_EQ(valves->FieldByName("VALVEID")->AsInteger(), 101);
    EXPECT_FALSE(Form->LocateBase(QString(), 50, true));
}

TEST_F(ValveSelection, AShownWindowListsTheRowsAndFollowsAClickedSeries) {
    Form->InitDialog();
    Form->show();
    QTableView* manufacturers = Form->GridManufacturer();
    QTableView* series = Form->GridSeries();
    QTableView* valves = Form->GridBase();
    EXPECT_EQ(manufacturers->model()->rowCount(), 2);
    EXPECT_EQ(series->model()->rowCount(), 3);
    EXPECT_EQ(valves->model()->rowCount(), 6);
    series->setCurrentIndex(series->model()->index(2, 0));
    QApplication::processEvents();
    EXPECT_EQ(Ids(Form->CDSBase()), (QList<int>{301, 302}));
    EXPECT_EQ(valves->model()->rowCount(), 2);
    EXPECT_EQ(series->currentIndex().row(), 2);
    // A double click on a valve takes it over and closes the window.
    valves->setCurrentIndex(valves->model()->index(1, 0));
    emit valves->doubleClicked(valves->model()->index(1, 0));
    EXPECT_EQ(Form->result(), QDialog::Accepted);
    EXPECT_EQ(Form->SelSeries(), "BX 300");
    EXPECT_EQ(Form->SelValveId(), 302);
    valves->setCurrentIndex(valves->model()->index(0, 0));
    Form->ApplyValues();
    EXPECT_EQ(Form->SelSeries(), "BX 300");
    EXPECT_EQ(Form->SelValveId(), 301);
    Form->hide();
    // The next window starts at the stored selection.
    TFormControlValveDataBaseAdv next;
    next.InitDialog();
    EXPECT_EQ(next.SelManufacturer(), "Alpha Armaturen");
    EXPECT_EQ(next.SelSeries(), "BX 300");
}

TEST_F(ValveSelection, WithoutADocumentNothingIsSuggested) {
    Form->InitDialog();
    EXPECT_FALSE(Form->SuggestValve());
    EXPECT_FALSE(Form->FKvs());
    EXPECT_EQ(Form->CDSBase()->RecordCount(), 6);
}

// A document that has set no requirement (it never calculated) leaves the
// pressure, temperature and pressure-drop filters off: a requirement of 0
// would filter every valve without ratings out.
TEST_F(ValveSelection, WithoutRequirementsTheSuggestionFiltersNoRating) {
    const tValveRequirements none{};
    EXPECT_TRUE(MathUtil::IsNA(none.pMax));
    EXPECT_TRUE(MathUtil::IsNA(none.tMax));
    EXPECT_TRUE(MathUtil::IsNA(none.dpMax));
    TSelectionDocument d;
    const tValveRequirements requirements = d.ValveRequirements();
    EXPECT_TRUE(MathUtil::IsNA(requirements.pMax));
    EXPECT_TRUE(MathUtil::IsNA(requirements.tMax));
    EXPECT_TRUE(MathUtil::IsNA(requirements.dpMax));
    Form->SetSCM(&d);
    Form->InitDialog();
    Form->SuggestValve();
    EXPECT_FALSE(Form->FpMax());
    EXPECT_FALSE(Form->FtMax());
    EXPECT_FALSE(Form->FdpMax());
    Form->SetSCM(nullptr);

    // A calculated document sets them from its envelope.
    TWaterDocument water;
    Form->SetSCM(water.Document.get());
    Form->SuggestValve();
    EXPECT_TRUE(Form->FpMax());
    EXPECT_TRUE(Form->FtMax());
    EXPECT_NEAR(double(Form->VpMax()), 14, 1e-9);
    Form->SetSCM(nullptr);
}

TEST_F(ValveSelection, TheSuggestionFiltersOnTheDocumentsFlowCoefficientAndMedium) {
    TWaterDocument water;
    TCustomSCM3ControlValves& d = *water.Document;
    const auto* kv = qobject_cast<TCalcParameter*>(DocumentItem(d, "kv"));
    ASSERT_NE(kv, nullptr);
    ASSERT_NEAR(double(kv->GetValue()), 18.02, 0.1);
    Form->SetSCM(&d);
    Form->InitDialog();
    EXPECT_TRUE(Form->SuggestValve()); // the document names no valve
    EXPECT_EQ(Form->FilterMode(), fmSuggested);
    EXPECT_TRUE(Form->FKvs());
    EXPECT_EQ(Form->VKvsAccuracy(), 2);
    EXPECT_TRUE(Form->FFluidPhase());
    EXPECT_EQ(Form->VFluidPhase(), 2);
    EXPECT_FALSE(Form->FManufacturer());
    // Every listed valve lies within 0.9 to 5 times the suggested Kvs.
    const Extended v = Form->VKvs();
    EXPECT_TRUE(MathUtil::IsAvail(v));
    EXPECT_NEAR(double(Form->aKvMin), double(0.9L * v), 1e-9);
    for (TClientDataSet* list = Form->CDSBase(); const QString& kvs : Column(list, "kv100m")) {
        EXPECT_GE(kvs.toDouble(), double(Form->aKvMin));
        EXPECT_LE(kvs.toDouble(), double(Form->aKvMax));
    }
    // The gas series is not offered for water.
    EXPECT_FALSE(Column(Form->CDSSeries(), "SeriesName").contains("AX 200"));
    Form->SetSCM(nullptr);
}
