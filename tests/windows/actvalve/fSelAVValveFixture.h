// A small actuated-valve database and an active document for the tests of
// the valve selection dialog, with the dialog opened on the document.
//
// Makers Alpha (1), Beta (2), Gamma (3). Series of Alpha: 10 "Ball" (DIN,
// ball valve, soft seated, floating ball), 11 "Ball ANSI" (ANSI), 12 "Empty"
// (no valve records); Beta: 20 "Flap" (butterfly, design code 20); Gamma:
// 30 "Plug". The valves of "Ball" by size and rating are listed below.
#pragma once

#include "base/declarations/MathUtil.h"
#include "base/rtl/DBClient.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/windows/dmMessages.h"
#include "modules/actuatedvalves/SCMActValve.h"
#include "modules/actuatedvalves/UDBActValveInterface.h"
#include "shared/dialogs/fEditFQFavoritiesDlg.h"
#include "shared/forms/UDeviceGrid.h"
#include "tests/base/settings/SettingsTestFolders.h"
#include "tests/modules/actuatedvalves/ActValveDatabaseFixture.h"
#include "windows/actvalve/fSelAVValve.h"

#include <QComboBox>
#include <QStringList>
#include <QTableView>

#include <functional>
#include <memory>

namespace SelAVValveTest {

using ActValveTest::AddRow;

// The dialog with the favourites editor and the hosted configuration
// answered by the test.
class TProbeDialog : public TFormSelAVValve {
public:
    // The owner goes through Hook, so the favourites hook is in place before the constructor of
    // the base dialog runs. Set in the constructor's body, it would come too late for anything the
    // base class reads while it is built.
    explicit TProbeDialog(QWidget* AOwner = nullptr) : TFormSelAVValve(Hook(AOwner)) {}
    // Static because Hook runs before the dialog exists and its lambda captures nothing. The list
    // therefore outlives a dialog and applies to the next one opened too, until the fixture's
    // destructor clears it.
    static inline QStringList Hosted;
    std::function<int(TFormEditFQFavoritesDlg&)> OnFavorites;

protected:
    // Answers in place of a modal editor, which would wait for a user. The test's function works
    // on the real editor object and returns its result; without such a function the editor counts
    // as cancelled.
    int ExecuteFavoritesDialog(TFormEditFQFavoritesDlg& Dialog) override {
        return OnFavorites ? OnFavorites(Dialog) : QDialog::Rejected;
    }

private:
    static QWidget* Hook(QWidget* AOwner) {
        OnHostedFavorites = [](TStringList& List) {
            // False means there is no hosted list, and List is left as it came.
            if (Hosted.isEmpty()) return false;
            // One name per line, the same form in which the tests store the user's own favourites.
            List.SetText(Hosted.join(u'\n'));
            return true;
        };
        return AOwner;
    }
};

// Owns the whole chain of database, document, link and dialog for one test. Tests set process
// values on Doc, call Open, act on the dialog and compare what it shows with DocValve.
class TSelAVValveFixture : public ActValveTest::TDatabases {
protected:
    TSelAVValveFixture() {
        // The tables are filled before the document becomes active and before a dialog can read
        // them.
        FillDatabase();
        Doc = std::make_unique<TSCMActValve>();
        Doc->SetNoOptimization(true);
        Doc->SetCalcMessages(&Messages);
        Doc->SetActive(true);
        Source = std::make_unique<TCalcSource>();
        Source->SetLinkedCalcModule(Doc.get());
    }
    ~TSelAVValveFixture() override {
        // Taken down from the user to the used: the dialog works through Source, and Source is
        // linked to the document by a plain pointer. The document is deactivated and loses its
        // message container while both still exist.
        Dialog.reset();
        Source.reset();
        Doc->SetActive(false);
        Doc->SetCalcMessages(nullptr);
        Doc.reset();
        // Hosted and the hook are static and would carry over into the next test.
        TProbeDialog::Hosted.clear();
        TFormSelAVValve::OnHostedFavorites = nullptr;
    }

    // The rows refer to each other by number: a series names its maker, a valve its series, maker,
    // size and rating, and stems and torques name their valve. A new row has to use numbers that
    // exist in the other tables.
    static void FillDatabase() {
        TDataModuleActValve& v = Valves();
        for (auto [id, name] : {std::pair{1, "Alpha"}, {2, "Beta"}, {3, "Gamma"}})
            AddRow(v.FAVVManufacturer, {{"ManufacturerID", id}, {"ManufacturerName", name}});
        // The last four attributes are variants so that a row can leave them null. A null
        // attribute is shown as no entry in its filter list.
        struct TSeries {
            int Id, Maker;
            const char* Name;
            int Standard, Type;
            QVariant Seat, Design, Direction, Port;
        };
        // Chosen so that filters can tell them apart: "Ball" and "Ball ANSI" share valve type 4
        // but differ in standard, while "Empty" shares the standard of "Ball" but not its type.
        const TSeries series[] = {
            {10, 1, "Ball", 1, 4, 2, 41, 1, 1},
            {11, 1, "Ball ANSI", 2, 4, 1, 42, QVariant(), 2},
            {12, 1, "Empty", 1, 3, QVariant(), 33, 2, QVariant()},
            {20, 2, "Flap", 1, 3, 1, 20, 3, QVariant()},
            {30, 3, "Plug", 1, 1, QVariant(), QVariant(), QVariant(), QVariant()},
        };
        for (const TSeries& s : series)
            AddRow(v.FAVVSeries, {{"SeriesID", s.Id},
                                  {"SeriesName", s.Name},
                                  {"ManufacturerID", s.Maker},
                                  {"StandardID", s.Standard},
                                  {"ValveTypeID", s.Type},
                                  {"SeatType", s.Seat},
                                  {"Vdesign", s.Design},
                                  {"Vdirection", s.Direction},
                                  {"Vporttype", s.Port}});
        // Each size carries both names. Size 5 appears as "DN 50" under "Ball" and as 2" under
        // "Ball ANSI", depending on the standard of the series.
        for (auto [id, din, ansi, value] : {std::tuple{5, "DN 50", "2\"", 50.0},
                                            {6, "DN 80", "3\"", 80.0},
                                            {7, "DN 100", "4\"", 100.0}})
            AddRow(v.FAVDNTable, {{"NominalDiameterId", id},
                                  {"StandardId", 1},
                                  {"DNName", din},
                                  {"ANSIDNName", ansi},
                                  {"DNValue", value}});
        for (auto [id, name, standard, value] :
             {std::tuple{7, "PN 16", 1, 16.0}, {8, "PN 40", 1, 40.0}, {9, "Class 150", 2, 20.0}})
            AddRow(v.FAVPNTable, {{"PressureClassID", id},
                                  {"PNName", name},
                                  {"StandardID", standard},
                                  {"PNValue", value}});
        // Size and rating are held twice, as number and as value, and the two have to match the
        // tables above: DN 6 goes with 80, PN 8 with 40.
        struct TValve {
            int Id, Series, Maker, DN;
            double DNValue;
            int PN;
            double PNValue;
            const char* Seat;
            QVariant Add, DpMax, x1, x2, SeatType;
        };
        // A null limit or seat type, which the filters let pass instead of hiding the valve.
        const QVariant none;
        // The order of the rows matters, because the lists show record order: 102 before 103 makes
        // "fire safe" the first description, and PTFE stands before Metal. 104 and 107 share their
        // texts and differ only in the lower temperature limit.
        const TValve valves[] = {
            {100, 10, 1, 5, 50, 7, 16, "PTFE", "", 16.0, -20.0, 200.0, 2},
            {101, 10, 1, 5, 50, 8, 40, "PTFE", none, 40.0, none, none, none},
            {102, 10, 1, 6, 80, 7, 16, "PTFE", "fire safe", 16.0, none, none, 2},
            {103, 10, 1, 6, 80, 7, 16, "PTFE", "cryogenic", 9.0, -196.0, 50.0, 2},
            {104, 10, 1, 6, 80, 7, 16, "Metal", "hard", 40.0, 30.0, none, 1},
            {107, 10, 1, 6, 80, 7, 16, "Metal", "hard", 40.0, none, none, 1},
            {105, 10, 1, 6, 80, 8, 40, "PTFE 'A'", "", 40.0, none, none, none},
            {106, 10, 1, 7, 100, 7, 16, "PTFE", "", 5.0, none, none, none},
            {110, 11, 1, 5, 50, 9, 20, "PTFE", "", 20.0, none, none, none},
            {200, 20, 2, 6, 80, 7, 16, "EPDM", "", 10.0, none, none, none},
            {300, 30, 3, 5, 50, 7, 16, "Metal", "", 10.0, none, none, none},
        };
        for (const TValve& r : valves)
            AddRow(v.FAVValve, {{"VID", r.Id},
                                {"VMID", r.Maker},
                                {"VSID", r.Series},
                                {"DNID", r.DN},
                                {"DNValue", r.DNValue},
                                {"PNID", r.PN},
                                {"PNValue", r.PNValue},
                                {"SeatMaterial", r.Seat},
                                {"AddDescription", r.Add},
                                {"DpMax", r.DpMax},
                                {"x1", r.x1},
                                {"x2", r.x2},
                                {"VSeatType", r.SeatType}});
        // Valve 100 has two stems, 101 and 105 one each. The others have none, so their stem list
        // stays empty and the document's stem text is "".
        for (auto [id, vid, material, mast] : {std::tuple{1, 100, "1.4021", 250.0},
                                               {2, 100, "1.4462", 400.0},
                                               {3, 101, "1.4021", 260.0},
                                               {4, 105, "17-4PH", 500.0}})
            AddRow(v.FAVVStemMat,
                   {{"ID", id}, {"VID", vid}, {"StemMaterial", material}, {"MAST", mast}});
        // Torques of valve 100 at 10 and 20 bar; of valve 105 at 10 bar.
        for (auto [id, vid, dp, bto] :
             {std::tuple{1, 100, 10.0, 100.0}, {2, 100, 20.0, 160.0}, {3, 105, 10.0, 123.456789}})
            AddRow(v.FAVVTorques, {{"VCID", id},
                                   {"VID", vid},
                                   {"dp", dp},
                                   {"BTO", bto},
                                   {"RTO", bto * 0.4},
                                   {"ETO", bto * 0.6},
                                   {"BTC", bto * 0.8},
                                   {"RTC", bto * 0.3},
                                   {"ETC", bto * 0.9}});
    }

    // Enters a process value as a user would. To make a value undefined again, the tests call
    // SetValue with NA directly.
    static void Set(TCalcParameter* P, Extended Value) {
        P->SetInputState(isUser);
        P->SetValue(Value);
    }
    // The valve the document names, as the texts of its seven items.
    QStringList DocValve() const {
        // The tests compare by position, so the order is fixed: maker, series, size, rating, seat
        // material, description, stem material. An item without a text gives "".
        return {Doc->VManufacturer()->GetText(), Doc->VSeries()->GetText(),
                Doc->VSize()->GetText(),         Doc->VPN()->GetText(),
                Doc->SeatMaterial()->GetText(),  Doc->AddDescription()->GetText(),
                Doc->VStemMaterial()->GetText()};
    }
    // The new dialog is built before the assignment destroys an old one, so tests that reopen
    // reset Dialog first. The returned reference ends with that reset. Opening already chooses a
    // valve and writes it to the document.
    TProbeDialog& Open() {
        Dialog = std::make_unique<TProbeDialog>();
        EXPECT_TRUE(Dialog->InitCalcComponents(Source.get(), true));
        return *Dialog;
    }
    // Moves a grid's cursor as a click on the row of that text does.
    static bool Click(QTableView* Grid, const QString& Text) {
        const auto& rows = UDeviceGrid::ModelOf(Grid)->Rows();
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].Cells.front().toString() == Text) {
                // Qt reports a changed current row only if it really changes; on a row that is
                // already current, nothing new is triggered.
                Grid->setCurrentIndex(Grid->model()->index(int(i), 0));
                return true;
            }
        // No such row: the cursor stays where it was, and the callers' ASSERT_TRUE stops them.
        return false;
    }
    // Read from the model and not from the view, so it works on a dialog that was never shown.
    static QStringList Rows(QTableView* Grid) {
        QStringList rows;
        for (const auto& row : UDeviceGrid::ModelOf(Grid)->Rows())
            rows << row.Cells.front().toString();
        return rows;
    }
    // Bold marks the stored valve, not the row under the cursor. The list is empty if no row
    // carries the mark.
    static QStringList BoldRows(QTableView* Grid) {
        QStringList rows;
        for (const auto& row : UDeviceGrid::ModelOf(Grid)->Rows())
            if (row.Bold) rows << row.Cells.front().toString();
        return rows;
    }

    // Members are destroyed in reverse order, so this one outlives the document and the dialog
    // declared after it.
    TSettingsTestFolders Folders;
    // Declared before Doc, which is given its address.
    TCalcMessageContainer Messages;
    std::unique_ptr<TSCMActValve> Doc;
    std::unique_ptr<TCalcSource> Source;
    std::unique_ptr<TProbeDialog> Dialog;
};

} // namespace SelAVValveTest
