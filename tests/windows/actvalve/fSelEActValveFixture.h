// A small electric-actuator database and an inactive document whose valve
// needs 80 Nm in every stroke position below a stem limit (MAST) of 1000 Nm,
// on/off duty, single-phase 230 V and an operating time of 30 s; the
// electric-actuator selection opened on it.
//
// Makers Alpha (1) and Beta (2). Series 10 "AQ" (Alpha, on/off, single
// phase 100-300 V), 11 "AM" (Alpha, modulating), 20 "BQ" (Beta, on/off).
// The actuators of "AQ" each differ from "Q-100" (100 Nm, stall 150 Nm,
// 15-30 s, 200-240 V) in the one property their name tells.
#pragma once

#include "base/declarations/MathUtil.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/DBClient.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "modules/actuatedvalves/SCMActValve.h"
#include "shared/forms/UDeviceGrid.h"
#include "tests/base/settings/SettingsTestFolders.h"
#include "tests/modules/actuatedvalves/ActValveDatabaseFixture.h"
#include "windows/actvalve/fEditSelActOptionsDlg.h"
#include "windows/actvalve/fSelEActValve.h"

#include <QStringList>
#include <QTableView>

#include <functional>
#include <memory>

namespace SelEActValveTest {

using ActValveTest::AddRow;

// The dialog with the hosted configuration and the options dialog answered
// by the test.
class TProbeDialog : public TFormSelEActValve {
public:
    // Hook(AOwner) is evaluated before the base constructor runs, so the favourites callback is
    // already in place while the dialog builds itself.
    explicit TProbeDialog(QWidget* AOwner = nullptr) : TFormSelEActValve(Hook(AOwner)) {}
    std::function<int(TFormEditActSelOptionsDlg&)> OnOptions;
    int OptionsShown = 0;

protected:
    // Takes the place of running the options dialog: the call is counted, and OnOptions looks at
    // or edits the dialog and returns its result. Without a callback the dialog counts as
    // cancelled.
    int ExecuteOptions(TFormEditActSelOptionsDlg& Dialog) override {
        ++OptionsShown;
        return OnOptions ? OnOptions(Dialog) : int(QDialog::Rejected);
    }

private:
    // Static because it is called before the object exists. The callback it sets is static too and
    // so outlives the dialog; the fixture's destructor takes it out again.
    static QWidget* Hook(QWidget* AOwner) {
        OnHostedFavorites = [](TStringList&) { return false; };
        return AOwner;
    }
};

// Torques, times and voltages are QVariant so that a row can leave one out with a null. The rows
// are filled by position, so a new field has to be added to each of them at the same place.
struct TEActuator {
    int EID, SID, MID;
    const char* Model;
    QVariant MinTorque, MaxTorque, RunTorque, StallTorque, MinOpT50, MaxOpT50, MinVolt, MaxVolt;
};

// Must run before a dialog is opened on the tables. Each series offers both supplies with separate
// voltage ranges; the tests ask for the second one, 100 to 300 V, which matches PowerSupply 2 of
// the actuators.
inline void FillDatabase(TDataModuleEActuator& db) {
    for (auto [id, name] : {std::pair{1, "Alpha"}, {2, "Beta"}})
        AddRow(db.FAEManufacturer, {{"ManufacturerID", id}, {"ManufacturerName", name}});
    for (auto [sid, mid, name, duty] :
         {std::tuple{10, 1, "AQ", 1}, {11, 1, "AM", 3}, {20, 2, "BQ", 2}})
        AddRow(db.FAESeries, {{"SID", sid},
                              {"MID", mid},
                              {"SeriesName", name},
                              {"Description", QStringLiteral("Series %1").arg(name)},
                              {"Duty", duty},
                              {"Power1", true},
                              {"Power2", true},
                              {"MinVolt1", 380.0},
                              {"MaxVolt1", 420.0},
                              {"MinVolt2", 100.0},
                              {"MaxVolt2", 300.0}});
    // A null value means the property is not given: Q-OnlyMin has no maximum, running or stall
    // torque, and Q-230V no longest operating time.
    const QVariant n;
    // Several rows come in pairs on either side of a limit, so changing a number can move a row
    // across it. With 230 V the smallest voltage may reach 230 x 1.15 = 264.5, which 264.5 meets
    // and 265 misses; with 30 s the shortest time may reach 60 s, which 60 meets and 61 misses.
    const TEActuator rows[] = {
        {1, 10, 1, "Q-100", n, 100.0, 40.0, 150.0, 15.0, 30.0, 200.0, 240.0},
        {2, 10, 1, "Q-Stall1100", n, 100.0, 40.0, 1100.0, 15.0, 30.0, 200.0, 240.0},
        {3, 10, 1, "Q-Min61s", n, 100.0, 40.0, 150.0, 61.0, 90.0, 200.0, 240.0},
        {4, 10, 1, "Q-Min60s", n, 100.0, 40.0, 150.0, 60.0, 90.0, 200.0, 240.0},
        {5, 10, 1, "Q-Weak50", n, 50.0, 15.0, 75.0, 15.0, 30.0, 200.0, 240.0},
        {6, 10, 1, "Q-OnlyMin", 100.0, n, n, n, 15.0, 30.0, 200.0, 240.0},
        {7, 10, 1, "Q-MinVolt264.5", n, 100.0, 40.0, 150.0, 15.0, 30.0, 264.5, 300.0},
        {8, 10, 1, "Q-MinVolt265", n, 100.0, 40.0, 150.0, 15.0, 30.0, 265.0, 300.0},
        {9, 10, 1, "Q-MaxVolt200", n, 100.0, 40.0, 150.0, 15.0, 30.0, 100.0, 200.0},
        {10, 10, 1, "Q-MaxVolt199", n, 100.0, 40.0, 150.0, 15.0, 30.0, 100.0, 199.0},
        {11, 10, 1, "Q-230V", n, 130.0, 40.0, 150.0, 15.0, n, 230.0, 230.0},
        {20, 11, 1, "M-1", n, 100.0, 90.0, 150.0, 15.0, 30.0, 200.0, 240.0},
        {30, 20, 2, "B-1", n, 120.0, 40.0, 150.0, 15.0, 30.0, 200.0, 240.0},
    };
    // Duty follows the series: 3 for the modulating series 11, otherwise 1. SelfLocking is 2 for
    // Q-100 alone, which makes it the single hit of the self-locking filter.
    for (const TEActuator& a : rows)
        AddRow(db.FAEActuator, {{"EID", a.EID},
                                {"SID", a.SID},
                                {"MID", a.MID},
                                {"Model", a.Model},
                                {"MinTorque", a.MinTorque},
                                {"MaxTorque", a.MaxTorque},
                                {"RunTorque", a.RunTorque},
                                {"StallTorque", a.StallTorque},
                                {"MinOpT50", a.MinOpT50},
                                {"MaxOpT50", a.MaxOpT50},
                                {"MinVolt", a.MinVolt},
                                {"MaxVolt", a.MaxVolt},
                                {"PowerSupply", 2},
                                {"Type", 0},
                                {"Duty", a.SID == 11 ? 3 : 1},
                                {"SelfLocking", a.EID == 1 ? 2 : 1},
                                {"Weight", 12.5}});
}

class TSelEActValveFixture : public ActValveTest::TDatabases {
protected:
    // The boxes are caught first, so that a notice raised later lands in Boxes instead of waiting
    // for a user. Source keeps a plain pointer to the document, which the fixture goes on owning.
    TSelEActValveFixture() {
        CatchBoxes();
        FillDatabase(EActuators());
        Doc = std::make_unique<TSCMActValve>();
        Doc->Init();
        Doc->Storno();
        Doc->SetActive(false);
        Source = std::make_unique<TCalcSource>();
        Source->SetLinkedCalcModule(Doc.get());
    }
    // Users go before what they use: the dialog was opened on Source, and Source is linked to Doc.
    // The static favourites callback is cleared last, when no dialog is left to call it.
    ~TSelEActValveFixture() override {
        Dialog.reset();
        Source.reset();
        Doc.reset();
        TFormSelEActValve::OnHostedFavorites = nullptr;
    }

    static void Set(TCalcParameter* P, Extended Value) {
        P->SetInputState(isUser);
        P->SetValue(Value);
    }
    // Item must be a multi switch, as the result of the cast is used directly; StatusOf has the
    // same precondition.
    static void SetStatus(TCalcItem* Item, int Value) {
        qobject_cast<TCustomCalcMultiSwitch*>(Item)->SetSwitchStatus(Value);
    }
    static int StatusOf(TCalcItem* Item) {
        return qobject_cast<TCustomCalcMultiSwitch*>(Item)->GetSwitchStatus();
    }
    // The valve and requirements of the file comment, on the fixture's
    // document or on Target.
    void Suitable(TSCMActValve* Target = nullptr) {
        // All values are written anew on each call, so a test may spoil one of them and call
        // Suitable again to get the full set back.
        TSCMActValve* doc = Target ? Target : Doc.get();
        SetStatus(doc->DesDriveMedium(), drElectric);
        SetStatus(doc->DesDutyClass(), dcOnOff);
        SetStatus(doc->DesCurrentType(), ctAC1);
        SetStatus(doc->DesCurrentFrequency(), cf50Hz);
        doc->ConsiderStallTorque()->SetChecked(true);
        Set(doc->Voltage(), 230);
        Set(doc->DesOperatingTime(), 30);
        for (TCalcParameter* p : {doc->STSReq(), doc->STRReq(), doc->STEReq(), doc->ATSReq(),
                                  doc->ATRReq(), doc->ATEReq()})
            Set(p, 80);
        Set(doc->MAST(), 1000);
    }
    // Set the requirements before calling this, because the notice and the first filter depend on
    // them. When a dialog is already open, the new one is built before the old one is destroyed.
    TProbeDialog& Open() {
        Dialog = std::make_unique<TProbeDialog>();
        EXPECT_TRUE(Dialog->InitCalcComponents(Source.get(), true));
        return *Dialog;
    }
    // The models the actuator cursor lets through, in its order.
    QStringList Models() {
        // Walks the dialog's own cursor to its end, so the current actuator is lost; call Go again
        // before reading cells or torques.
        QStringList models;
        TClientDataSet* t = Dialog->FAVActuator;
        for (t->First(); !t->Eof(); t->Next())
            models << t->FieldByName(QStringLiteral("Model"))->AsString();
        return models;
    }
    // Moves the dialog's cursor, so its torques, margins and Cell then refer to the model found.
    // False means that no such record was found, which tests assert before reading on.
    bool Go(const QString& Model) {
        return Dialog->FAVActuator->Locate(QStringLiteral("Model"), Model);
    }
    // Reads the current record, so a Go has to come first.
    QString Cell(const char* Field) {
        return Dialog->FAVActuator->FieldByName(QLatin1String(Field))->DisplayText();
    }
    // Reads the rows of the grid's model and not the cursor: the order is the one the grid shows,
    // and the current actuator stays where it is.
    static QStringList Column(QTableView* Grid, int Column) {
        QStringList cells;
        for (const auto& row : UDeviceGrid::ModelOf(Grid)->Rows())
            cells << row.Cells[size_t(Column)].toString();
        return cells;
    }
    // Selects the first row whose cell in Column equals Text. The index set is in column 0
    // whichever column was searched; without a match the selection stays and the result is false.
    static bool Click(QTableView* Grid, const QString& Text, int Column = 0) {
        const auto& rows = UDeviceGrid::ModelOf(Grid)->Rows();
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].Cells[size_t(Column)].toString() == Text) {
                Grid->setCurrentIndex(Grid->model()->index(int(i), 0));
                return true;
            }
        return false;
    }

    // Declared first, so the settings folders exist before the constructor body runs and outlive
    // the document, source and dialog.
    TSettingsTestFolders Folders;
    std::unique_ptr<TSCMActValve> Doc;
    std::unique_ptr<TCalcSource> Source;
    std::unique_ptr<TProbeDialog> Dialog;
};

} // namespace SelEActValveTest
