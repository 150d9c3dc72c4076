// The suggested lift of the safety-valve selection window as a person meets
// it on a real X display: the window over a calculated case, the largest
// lift's button opening "Optimalen Hub uebernehmen" with its value and unit
// whole, and its "Ok" taking the lift over; pictures as artefacts.
#include "modules/safetyvalves/fSafetyValveDataBase.h"

#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/declarations/MathUtil.h"
#include "base/rtl/SyncObjs.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/database/CDS.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "modules/safetyvalves/MCMSafetyValves.h"
#include "modules/safetyvalves/SCMSafetyValves.h"
#include "modules/safetyvalves/USIVSelection.h"
#include "shared/dialogs/FUseValues.h"
#include "tests/modules/safetyvalves/RefTableDialogOnScreen.h"
#include "tests/modules/safetyvalves/SafetyValveSelectionCase.h"
#include "tests/modules/safetyvalves/SafetyValveSelectionDatabase.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <tuple>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace fSafetyValveDataBaseDisplayTest {

namespace {

using namespace RefTableDialogOnScreen;
using namespace SafetyValveSelectionTest;

// Builds one valve with a lift curve, applies it to a calculated case and then uses the lift's
// button as a person would. It ends with the lift having a value.
TEST(SafetyValveWindowOnScreen, TheLargestLiftOpensTheSuggestedLiftWhole) {
    FLUVON_RUN_ON_X_DISPLAY();
    UseTestFont();
    TSelectionDatabase data;
    data.Manufacturer(1, "Alpha");
    data.Series(10, 1, "A 10");
    data.Material(1, "Steel", "Stahl");
    data.SeriesMaterial(10, 1);
    data.Size(1, 1, "DN 50", 50);
    data.PressureClass(1, 1, "PN 40", 40);
    // The number 50 ties the valve to the curve added next.
    data.Valve(100, 10, 5000, {{"TypNo", "A3"}, {"HGasPoly", 50}});
    // A straight line from 0 at lift 0 to 1 at the upper end, since 0.3 times 1/0.3 is 1; half the
    // lift gives half of it.
    Add(data.DB->SIVCurve, {{"CurveID", 50},
                            {"FunctionTypeID", 1},
                            {"Tmin", 0.0},
                            {"Tmax", 0.3},
                            {"K0", 0.0},
                            {"K1", 1 / 0.3},
                            {"Ylog", false}});
    {
        // The material tables are shared, so they are changed under the write lock. The block
        // releases it before the case is built and calculated.
        TSyncWriteLocker lock(CDS::ThreadSyncMaterial());
        TClientDataSet* classes = CDS::DataModuleMaterial()->MATPipeClasses;
        classes->EmptyDataSet();
        for (const auto& [id, standard, name] : {std::tuple{1, 2, "ANSI"}, std::tuple{2, 1, "DIN"}})
            Add(classes, {{"PipeClassId", id}, {"StandardId", standard}, {"PipeClassName", name}});
    }
    TSelectionCase selectionCase;
    TCalcSource source;
    // Declared before the window, so that it outlives the window that is linked to it.
    source.SetLinkedCalcModule(selectionCase.Doc());
    {
        TFormSafetyValveDataBase w;
        ASSERT_TRUE(w.InitCalcComponents(&source, true));
        TSIVSelection& s = w.Selection();
        // Favourites and filters are switched off first, as either could hide the rows that are
        // located next. Manufacturer, series and valve are chosen in this order, from the outer
        // list to the inner one.
        s.SetOnlyFavorites(false);
        s.NoFilter();
        ASSERT_TRUE(s.CDSManufacturer()->Locate("ManufacturerName", "Alpha"));
        ASSERT_TRUE(s.CDSSeries()->Locate("SeriesName", "A 10"));
        ASSERT_TRUE(s.CDSBase()->Locate("ValveId", 100));
        // Applying brings the valve into the document; the lift items used below belong to that
        // calculation.
        w.findChild<QAction*>("ActionApply")->trigger();
        TCalcModule* main = selectionCase.Doc()->MCMSafetyValves();
        qobject_cast<TCalcSwitch*>(main->CalcItemByName(QStringLiteral("UsehMax")))
            ->SetChecked(true);
        auto* lift =
            qobject_cast<TCalcParameter*>(main->CalcItemByName(QStringLiteral("hMaxValve")));
        ShowAndWait(w);
        TCalcNumContainer* field = nullptr;
        // The field is found by the calculation item it shows, not by an object name.
        for (auto* f : w.findChildren<TCalcNumContainer*>())
            if (f->CalcItem() == lift) field = f;
        ASSERT_NE(field, nullptr);
        // The lift's row, shown once its limit is on, stays above the checks.
        auto* check = w.findChild<QWidget*>(QStringLiteral("CheckBoxA0Filter"));
        ASSERT_NE(check, nullptr);
        // Both positions are converted to window coordinates: the lower edge of the field may
        // touch the upper edge of the check box but not pass it.
        EXPECT_LE(field->mapTo(&w, QPoint(0, field->height())).y(), check->mapTo(&w, QPoint()).y());
        SavePicture(w, QStringLiteral("SafetyValveDataBase-lift.png"));
        bool shown = false;
        // ShowDialog blocks until the modal form closes. The timer is therefore set before the
        // call and fires inside the form's own event loop. A failed ASSERT in here leaves just
        // this function, so the flag is checked again outside.
        QTimer::singleShot(0, [&] {
            auto* form = qobject_cast<TFormUsehOpt*>(QApplication::activeModalWidget());
            ASSERT_NE(form, nullptr);
            shown = true;
            ASSERT_TRUE(WindowOnScreenChecks::WaitFor([&] { return form->isVisible(); }));
            QApplication::processEvents();
            EXPECT_GT(CheckControls(*form, "suggested lift"), 2);
            SavePicture(*form, QStringLiteral("FormUsehOpt-selection.png"));
            // Closes the form and so lets the blocked ShowDialog call return.
            QTest::mouseClick(form->ButtonOk(), Qt::LeftButton);
        });
        field->CalcNumEdit()->ShowDialog();
        EXPECT_TRUE(shown);
        EXPECT_TRUE(MathUtil::IsAvail(lift->GetValue()));
        w.reject();
    }
    // The window is gone by now, and the shared table is left empty for the tests that follow.
    TSyncWriteLocker lock(CDS::ThreadSyncMaterial());
    CDS::DataModuleMaterial()->MATPipeClasses->EmptyDataSet();
}

} // namespace

} // namespace fSafetyValveDataBaseDisplayTest
