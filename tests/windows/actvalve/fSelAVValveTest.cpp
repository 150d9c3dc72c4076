// The valve selection dialog on a small valve database: the filter texts of
// the series and the valve records, the fill cascade from the sizes to the
// stem materials, the document written with every complete choice and its
// torques shown, apply and cancel, the favourites and "Aktuelles Ventil".
#include "fSelAVValveFixture.h"

#include "base/controls/YRKExtCtrlsBarManager.h"
#include "base/rtl/Translate.h"
#include "base/settings/uRegisterOptions.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>

#include <gtest/gtest.h>

namespace fSelAVValveTest {

using namespace SelAVValveTest;
using namespace uRegisterOptions;
using F = TFormSelAVValve;

namespace {

// Adds the shortcut most of the longer scenarios start from: a document that already names a valve
// taken with OK.
class SelAVValve : public TSelAVValveFixture {
protected:
    // The document names the valve of these texts, chosen in a first dialog
    // and taken with OK.
    void Choose(const QString& Maker, const QString& Series, const QString& Size, const QString& PN,
                const QString& Seat, const QString& Add = QString()) {
        // Works from the top down, because each choice refills the lists below it. An ASSERT here
        // leaves only this helper and not the calling test, which is why callers check DocValve
        // afterwards.
        TProbeDialog& d = Open();
        ASSERT_TRUE(Click(d.cxGridManufacturer, Maker));
        ASSERT_TRUE(Click(d.cxGridSeries, Series));
        ASSERT_TRUE(Click(d.cxGridDN, Size));
        ASSERT_TRUE(d.ChooseEntry(d.cxComboBoxPN, PN));
        ASSERT_TRUE(d.ChooseEntry(d.cxComboBoxSeatMat, Seat));
        // Without Add the description stays as the cascade chose it, for example "hard" for Metal
        // at DN 80 and PN 16.
        if (!Add.isEmpty()) ASSERT_TRUE(d.ChooseEntry(d.cxComboBoxAddDesc, Add));
        d.ActionOk->trigger();
        EXPECT_EQ(d.result(), QDialog::Accepted);
        // The next Open then starts afresh from the valve just taken.
        Dialog.reset();
    }
    static QStringList Entries(const QComboBox* List) { return TFormSelAVValve::Entries(List); }
};

// Filter texts are compared character by character, including brackets and blanks, so a change in
// how clauses are joined shows up here even if the same rows remain.
TEST_F(SelAVValve, SeriesFilterTextsAndTheListsThatFollowTheSeries) {
    TProbeDialog& d = Open();
    // A new document names no valve to go back to.
    EXPECT_FALSE(d.ActionCurrentValve->isEnabled());
    ASSERT_TRUE(Click(d.cxGridSeries, "Ball"));
    // Standard DIN with ball valves.
    d.SetFilterValue(F::avfStandard, 1);
    // The value is set first, so the filter has its code when it is switched on.
    d.SetFilterOn(F::avfStandard, true);
    d.SetFilterValue(F::avfValveType, 4);
    d.SetFilterOn(F::avfValveType, true);
    EXPECT_EQ(d.FAVVSeries->Filter(), "(StandardID = 1) and (ValveTypeID = 4)");
    // "Ball ANSI" fails on the standard and "Empty" on the valve type, which is 3.
    EXPECT_EQ(Rows(d.cxGridSeries), QStringList{"Ball"});
    // Soft seated: the series and the valve records.
    d.SetFilterValue(F::avfSeatType, 2);
    d.SetFilterOn(F::avfSeatType, true);
    // The seat clause also accepts 0 and null, so a series whose seat type is not stated is not
    // lost. It stands before the valve type although it was switched on later.
    EXPECT_EQ(d.FAVVSeries->Filter(), "((StandardID = 1) and ((SeatType = 2) or (SeatType = 0) or "
                                      "(SeatType = NULL) )) and (ValveTypeID = 4)");
    // The valve records get the same three alternatives on their own column. Valves 101, 105 and
    // 106, which have no seat type, therefore stay.
    EXPECT_EQ(d.DpTFilter(), "(VSeatType = 2) or (VSeatType = 0) or (VSeatType = NULL) ");
    EXPECT_EQ(Rows(d.cxGridSeries), QStringList{"Ball"});
    // Valve 104 and 107 are metal seated: DN 80 rated PN 16 offers PTFE only.
    ASSERT_TRUE(Click(d.cxGridDN, "DN 80"));
    EXPECT_EQ(Entries(d.cxComboBoxSeatMat), QStringList{"PTFE"});
    // Metal seated hides the series.
    d.SetFilterValue(F::avfSeatType, 1);
    // Each series of Alpha fails on something else: "Ball" has seat type 2, "Ball ANSI" has seat
    // type 1 but is not DIN, and "Empty" passes with its null seat but is no ball valve.
    EXPECT_TRUE(Rows(d.cxGridSeries).isEmpty());
    // With no series to stand on, the grid of sizes is emptied as well.
    EXPECT_TRUE(d.Sizes().isEmpty());
    // The standard stays on, so the texts below start from its clause alone.
    d.SetFilterOn(F::avfSeatType, false);
    d.SetFilterOn(F::avfValveType, false);

    // Design codes up to 30 count as none: no entry, no clause.
    for (auto [code, index] : {std::pair{0, -1},
                               {-1, -1},
                               {20, -1},
                               {30, -1},
                               {31, 0},
                               {38, 7},
                               {41, 8},
                               {42, 9},
                               {43, -1}})
        EXPECT_EQ(F::ComboIndexOfCode(F::avfDesign, code), index) << code;
    d.SetFilterValue(F::avfDesign, 20);
    d.SetFilterOn(F::avfDesign, true);
    // The filter is on, yet code 20 has no entry. The text below is the standard's clause alone,
    // without brackets, because nothing is joined to it.
    EXPECT_EQ(d.FilterComboBox(F::avfDesign)->currentIndex(), -1);
    EXPECT_EQ(d.FAVVSeries->Filter(), "StandardID = 1");
    d.SetFilterValue(F::avfDesign, 41);
    // The index is not the code minus a constant: 31 to 38 give 0 to 7, but 41 gives 8.
    EXPECT_EQ(d.FilterComboBox(F::avfDesign)->currentIndex(), 8);
    EXPECT_EQ(d.FAVVSeries->Filter(), "(StandardID = 1) and (VDesign = 41)");
    EXPECT_EQ(Rows(d.cxGridSeries), QStringList{"Ball"});
    // Both go off because a list follows the series only while its own filter is off.
    d.SetFilterOn(F::avfDesign, false);
    d.SetFilterOn(F::avfStandard, false);

    // While off, each list shows the attribute of the series the user stands on.
    struct TFollow {
        // The expected numbers are list indexes, not database codes: standard 2 is index 1, valve
        // type 4 is index 3, and -1 stands for an attribute that is null.
        const char* Series;
        int Standard, Type, Design, Direction, Port;
    };
    // "Ball ANSI" has design code 42, no direction and port type 2, hence 9, -1 and 1.
    // Neighbouring cases differ, so an entry left over from the previous series is noticed.
    for (const TFollow& c : {TFollow{"Ball ANSI", 1, 3, 9, -1, 1}, TFollow{"Ball", 0, 3, 8, 0, 0},
                             TFollow{"Empty", 0, 2, 2, 1, -1}}) {
        ASSERT_TRUE(Click(d.cxGridSeries, c.Series));
        EXPECT_EQ(d.FilterComboBox(F::avfStandard)->currentIndex(), c.Standard) << c.Series;
        EXPECT_EQ(d.FilterComboBox(F::avfValveType)->currentIndex(), c.Type) << c.Series;
        EXPECT_EQ(d.FilterComboBox(F::avfDesign)->currentIndex(), c.Design) << c.Series;
        EXPECT_EQ(d.FilterComboBox(F::avfDirection)->currentIndex(), c.Direction) << c.Series;
        EXPECT_EQ(d.FilterComboBox(F::avfPortType)->currentIndex(), c.Port) << c.Series;
    }
    // Switched on, the filter keeps to the attribute shown: Ball ANSI and
    // Ball share the valve type.
    ASSERT_TRUE(Click(d.cxGridSeries, "Ball ANSI"));
    // A real click on the box and no SetFilterValue: the code 4 in the filter text can only come
    // from the entry shown for "Ball ANSI".
    d.FilterCheckBox(F::avfValveType)->click();
    EXPECT_TRUE(d.FilterOn(F::avfValveType));
    EXPECT_EQ(d.FAVVSeries->Filter(), "ValveTypeID = 4");
    EXPECT_EQ(Rows(d.cxGridSeries), QStringList({"Ball", "Ball ANSI"}));
    // Closing a list with an entry chosen switches its filter on.
    emit d.FilterComboBox(F::avfStandard)->activated(1);
    EXPECT_TRUE(d.FilterOn(F::avfStandard));
    // Index 1 of the list stands for standard 2.
    EXPECT_EQ(d.FilterValue(F::avfStandard), 2);
    EXPECT_EQ(Rows(d.cxGridSeries), QStringList{"Ball ANSI"});
    EXPECT_EQ(d.Sizes(), QStringList{"2\""});
}

// Switches on every filter, checks that both filter texts are filled, and then clears them with
// the one command.
TEST_F(SelAVValve, NoFilterSwitchesAllEightOff) {
    // Pressure and temperatures have to be defined, because otherwise their two filters add no
    // clause.
    Set(Doc->Vdp(), 10);
    Set(Doc->t1Min(), 20);
    Set(Doc->t1Max(), 180);
    TProbeDialog& d = Open();
    for (int i = 0; i < F::cFilterCount; ++i) {
        // The list filters come first in the enumeration and take a code. The remaining ones take
        // their limits from the document.
        if (i < F::cListFilterCount) d.SetFilterValue(F::TAVFilter(i), 1);
        d.SetFilterOn(F::TAVFilter(i), true);
        EXPECT_TRUE(d.FilterCheckBox(F::TAVFilter(i))->isChecked()) << i;
    }
    // Makes sure there is something to clear, so the empty texts at the end prove the command's
    // effect.
    EXPECT_FALSE(d.FAVVSeries->Filter().isEmpty());
    EXPECT_FALSE(d.DpTFilter().isEmpty());
    d.ActionNoFilter->trigger();
    for (int i = 0; i < F::cFilterCount; ++i) {
        EXPECT_FALSE(d.FilterOn(F::TAVFilter(i))) << i;
        EXPECT_FALSE(d.FilterCheckBox(F::TAVFilter(i))->isChecked()) << i;
    }
    // Both texts have to go: one filters the series, the other the valve records.
    EXPECT_EQ(d.FAVVSeries->Filter(), "");
    EXPECT_EQ(d.DpTFilter(), "");
    EXPECT_EQ(Rows(d.cxGridSeries), QStringList({"Ball", "Ball ANSI", "Empty"}));
}

// Follows the limit from the document's pressure drop through the filter text to the sizes on
// offer, also when the pressure changes or vanishes while the dialog is open.
TEST_F(SelAVValve, DifferentialPressureKeepsTheValvesThatWithstandIt) {
    Set(Doc->Vdp(), 10);
    TProbeDialog& d = Open();
    ASSERT_TRUE(d.FilterCheckBox(F::avfdp)->isEnabled());
    // The limit lies one percent below the pressure drop, 10 giving 9.9 and 20 giving 19.8. A
    // valve rated for exactly the process pressure thus passes the strict comparison.
    EXPECT_DOUBLE_EQ(double(d.dp()), 9.9);
    EXPECT_EQ(d.Sizes(), QStringList({"DN 50", "DN 80", "DN 100"}));
    d.FilterCheckBox(F::avfdp)->click();
    EXPECT_EQ(d.DpTFilter(), "DpMax > 9.9");
    // Valve 106 (DN 100) takes 5 bar, valve 103 (cryogenic) 9 bar.
    EXPECT_EQ(d.Sizes(), QStringList({"DN 50", "DN 80"}));
    ASSERT_TRUE(Click(d.cxGridDN, "DN 80"));
    ASSERT_TRUE(d.ChooseEntry(d.cxComboBoxSeatMat, "PTFE"));
    // With "cryogenic" gone, one PTFE record is left at PN 16, so its description appears in the
    // edit and not in a list.
    EXPECT_EQ(d.AddDescriptionControl(), F::adEdit);
    EXPECT_EQ(d.cxTextEditAddDesc->text(), "fire safe");

    // A new pressure drop while open: the filter follows once the
    // calculation is over.
    Set(Doc->Vdp(), 20);
    // The dialog reacts through an event posted to itself. No event loop runs here, so it is
    // delivered by hand; without this line the old filter text would still stand.
    QCoreApplication::sendPostedEvents(&d);
    EXPECT_EQ(d.DpTFilter(), "DpMax > 19.8");
    // Valve 100 with 16 bar is now out, but valve 101 with 40 bar keeps DN 50 in the grid.
    EXPECT_EQ(d.Sizes(), QStringList({"DN 50", "DN 80"}));
    // Undefined: the box is disabled and no clause is added.
    Doc->Vdp()->SetValue(MathUtil::NA());
    QCoreApplication::sendPostedEvents(&d);
    EXPECT_FALSE(d.FilterCheckBox(F::avfdp)->isEnabled());
    EXPECT_EQ(d.DpTFilter(), "");
    // DN 100 is back: an undefined pressure takes the limit away although the filter had been
    // switched on.
    EXPECT_EQ(d.Sizes(), QStringList({"DN 50", "DN 80", "DN 100"}));
    Dialog.reset();
    TProbeDialog& e = Open();
    EXPECT_FALSE(e.FilterCheckBox(F::avfdp)->isEnabled());
    // Switching the filter on from code does not bring a clause either, as long as the pressure is
    // undefined.
    e.SetFilterOn(F::avfdp, true);
    EXPECT_EQ(e.DpTFilter(), "");
}

// A valve fits if its lower limit is below the lowest and its upper limit above the highest
// process temperature, with two degrees of tolerance on each side.
TEST_F(SelAVValve, TemperatureKeepsTheValvesWhoseLimitsEncloseTheProcess) {
    Set(Doc->t1Min(), 20);
    Set(Doc->t1Max(), 180);
    TProbeDialog& d = Open();
    ASSERT_TRUE(d.FilterCheckBox(F::avfTemperature)->isEnabled());
    d.SetFilterOn(F::avfTemperature, true);
    // 20 + 2 gives 22 and 180 - 2 gives 178. A limit that is null passes, so valves without
    // temperature data stay on offer.
    EXPECT_EQ(d.DpTFilter(), "((x1 = Null) or (x1 < 22)) and ((x2 = Null) or (x2 > 178))");
    // Valve 103 ends at 50 °C, valve 104 starts at 30 °C; 107 leaves both open.
    ASSERT_TRUE(Click(d.cxGridDN, "DN 80"));
    EXPECT_EQ(Entries(d.cxComboBoxSeatMat), QStringList({"PTFE", "Metal"}));
    EXPECT_EQ(d.AddDescriptionControl(), F::adEdit);
    EXPECT_EQ(d.cxTextEditAddDesc->text(), "fire safe");
    ASSERT_TRUE(d.ChooseEntry(d.cxComboBoxSeatMat, "Metal"));
    // Only 107 is left of the two Metal valves. The edit proves it, since two records would have
    // given a list.
    EXPECT_EQ(d.AddDescriptionControl(), F::adEdit);
    EXPECT_EQ(Doc->VSize()->GetText(), "DN 80");
    EXPECT_EQ(Doc->SeatMaterial()->GetText(), "Metal");
    Dialog.reset();

    // Only the highest temperature: both limits use it.
    Doc->t1Min()->SetValue(MathUtil::NA());
    TProbeDialog& e = Open();
    // The 180 degrees stand in for the missing lowest temperature, each limit keeping its own
    // tolerance: 182 below and 178 above.
    EXPECT_DOUBLE_EQ(double(e.tmin()), 182);
    EXPECT_DOUBLE_EQ(double(e.tmax()), 178);
    e.SetFilterOn(F::avfTemperature, true);
    EXPECT_EQ(e.DpTFilter(), "((x1 = Null) or (x1 < 182)) and ((x2 = Null) or (x2 > 178))");
    Dialog.reset();
    Doc->t1Max()->SetValue(MathUtil::NA());
    TProbeDialog& n = Open();
    EXPECT_FALSE(n.FilterCheckBox(F::avfTemperature)->isEnabled());
}

// Goes down the cascade of size, rating, seat material and stem material. At each level an earlier
// choice is kept if the new list still offers it.
TEST_F(SelAVValve, TheCascadeFillsEachListFromTheChoiceAbove) {
    Set(Doc->Vdp(), 10);
    TProbeDialog& d = Open();
    // A series without valves leaves everything below empty.
    ASSERT_TRUE(Click(d.cxGridSeries, "Empty"));
    // Opening had filled the lists with a valve of "Ball", so the emptiness checked here shows
    // that old entries are removed.
    EXPECT_TRUE(d.Sizes().isEmpty());
    for (QComboBox* list : {d.cxComboBoxPN, d.cxComboBoxSeatMat, d.cxComboBoxStemMat})
        EXPECT_EQ(list->count(), 0) << list->objectName().toStdString();
    EXPECT_EQ(d.AddDescriptionControl(), F::adNone);
    for (QLineEdit* e : {d.cxEditBTO, d.cxEditRTO, d.cxEditETO, d.cxEditBTC, d.cxEditRTC,
                         d.cxEditETC, d.cxEditMAST})
        EXPECT_EQ(e->text(), "") << e->objectName().toStdString();
    // The document follows the series even though no complete valve can be chosen in it.
    EXPECT_EQ(Doc->VSeries()->GetText(), "Empty");
    // Sizes by the series' standard: DIN names, ANSI names otherwise.
    ASSERT_TRUE(Click(d.cxGridSeries, "Ball ANSI"));
    // The same size record as "DN 50", named by its ANSI text because the series has standard 2.
    EXPECT_EQ(d.Sizes(), QStringList{"2\""});
    EXPECT_EQ(Entries(d.cxComboBoxPN), QStringList{"Class 150"});
    ASSERT_TRUE(Click(d.cxGridSeries, "Ball"));
    EXPECT_EQ(d.Sizes(), QStringList({"DN 50", "DN 80", "DN 100"}));

    // The previous rating stays while offered, else the first entry.
    ASSERT_TRUE(Click(d.cxGridDN, "DN 50"));
    EXPECT_EQ(Entries(d.cxComboBoxPN), QStringList({"PN 16", "PN 40"}));
    ASSERT_TRUE(d.ChooseEntry(d.cxComboBoxPN, "PN 40"));
    ASSERT_TRUE(Click(d.cxGridDN, "DN 80"));
    // PN 40 is the second rating in record order at DN 80, so it was kept and not merely
    // preselected.
    EXPECT_EQ(d.cxComboBoxPN->currentText(), "PN 40");
    // The seat materials follow the rating: at PN 40 only valve 105 is left.
    EXPECT_EQ(Entries(d.cxComboBoxSeatMat), QStringList{"PTFE 'A'"});
    ASSERT_TRUE(Click(d.cxGridDN, "DN 100"));
    // Valve 106 is the only one of DN 100 and is rated PN 16, so PN 40 cannot be kept.
    EXPECT_EQ(d.cxComboBoxPN->currentText(), "PN 16");
    // The seat material likewise.
    ASSERT_TRUE(Click(d.cxGridDN, "DN 80"));
    ASSERT_TRUE(d.ChooseEntry(d.cxComboBoxPN, "PN 16"));
    EXPECT_EQ(Entries(d.cxComboBoxSeatMat), QStringList({"PTFE", "Metal"}));
    ASSERT_TRUE(d.ChooseEntry(d.cxComboBoxSeatMat, "Metal"));
    ASSERT_TRUE(Click(d.cxGridDN, "DN 50"));
    // Metal is not offered at DN 50, so the choice falls back to the first entry.
    EXPECT_EQ(d.cxComboBoxSeatMat->currentText(), "PTFE");
    // And the stem material: 1.4462 is offered by valve 100 only.
    EXPECT_EQ(Entries(d.cxComboBoxStemMat), QStringList({"1.4021", "1.4462"}));
    ASSERT_TRUE(d.ChooseEntry(d.cxComboBoxStemMat, "1.4462"));
    // A stem material alone, the lowest level, is also written to the document at once.
    EXPECT_EQ(Doc->VStemMaterial()->GetText(), "1.4462");
    ASSERT_TRUE(d.ChooseEntry(d.cxComboBoxPN, "PN 40"));
    EXPECT_EQ(Entries(d.cxComboBoxStemMat), QStringList{"1.4021"});
    EXPECT_EQ(d.cxComboBoxStemMat->currentText(), "1.4021");
    ASSERT_TRUE(d.ChooseEntry(d.cxComboBoxPN, "PN 16"));
    // Both stems are on offer again, but 1.4021 was the last one shown and stays. The earlier
    // choice of 1.4462 is not remembered across the fallback.
    EXPECT_EQ(d.cxComboBoxStemMat->currentText(), "1.4021");
}

// The number of matching records and their text decide the form of the description, and the form
// decides the layout: four equal columns with it, three lists under the three grids without it.
TEST_F(SelAVValve, TheAdditionalDescriptionShowsAsListEditOrNotAtAll) {
    Set(Doc->Vdp(), 10);
    TProbeDialog& d = Open();
    d.resize(800, 600);
    // Shown for real, because isVisible is false for the children of a hidden window and the
    // positions have to be laid out.
    d.show();
    QCoreApplication::processEvents();
    const auto expectColumns = [&d](const char* Context) {
        // Four columns with three gaps of 5 make up the 15. A panel of 775 gives columns of 190,
        // starting at 0, 195, 390 and 585.
        const int w = (d.PanelLists->width() - 15) / 4;
        int left = 0;
        for (QWidget* c :
             {static_cast<QWidget*>(d.cxComboBoxPN), static_cast<QWidget*>(d.cxComboBoxSeatMat),
              d.AddDescriptionControl() == F::adEdit ? static_cast<QWidget*>(d.cxTextEditAddDesc)
                                                     : static_cast<QWidget*>(d.cxComboBoxAddDesc),
              static_cast<QWidget*>(d.cxComboBoxStemMat)}) {
            EXPECT_EQ(c->x(), left) << Context << " " << c->objectName().toStdString();
            EXPECT_EQ(c->width(), w) << Context << " " << c->objectName().toStdString();
            left += w + 5;
        }
    };
    const auto expectUnderGrids = [&d] {
        for (auto [list, grid] : {std::pair{d.cxComboBoxPN, d.cxGridManufacturer},
                                  {d.cxComboBoxSeatMat, d.cxGridSeries},
                                  {d.cxComboBoxStemMat, d.cxGridDN}}) {
            // Mapped to the dialog, since x() counts from the parent and would not compare between
            // widgets of different parents.
            EXPECT_EQ(list->mapTo(&d, QPoint()).x(), grid->mapTo(&d, QPoint()).x())
                << list->objectName().toStdString();
            EXPECT_EQ(list->width(), grid->width()) << list->objectName().toStdString();
        }
    };
    // Two records: a list, in record order.
    ASSERT_TRUE(Click(d.cxGridDN, "DN 80"));
    // Valves 102 and 103 both match PN 16 and PTFE.
    EXPECT_EQ(d.AddDescriptionControl(), F::adList);
    EXPECT_EQ(Entries(d.cxComboBoxAddDesc), QStringList({"fire safe", "cryogenic"}));
    EXPECT_TRUE(d.cxComboBoxAddDesc->isVisible());
    EXPECT_TRUE(d.LabelAddDesc->isVisible());
    expectColumns("list");
    // Duplicates are kept.
    ASSERT_TRUE(d.ChooseEntry(d.cxComboBoxSeatMat, "Metal"));
    // Valves 104 and 107 carry the same text, and each keeps its own entry.
    EXPECT_EQ(Entries(d.cxComboBoxAddDesc), QStringList({"hard", "hard"}));
    EXPECT_EQ(Doc->AddDescription()->GetText(), "hard");
    // One record with a text: the one-line edit.
    d.SetFilterOn(F::avfdp, true);
    ASSERT_TRUE(d.ChooseEntry(d.cxComboBoxSeatMat, "PTFE"));
    EXPECT_EQ(d.AddDescriptionControl(), F::adEdit);
    EXPECT_TRUE(d.cxTextEditAddDesc->isVisible());
    EXPECT_FALSE(d.cxComboBoxAddDesc->isVisible());
    EXPECT_EQ(d.cxTextEditAddDesc->text(), "fire safe");
    EXPECT_EQ(Doc->AddDescription()->GetText(), "fire safe");
    expectColumns("edit");
    // One record without: neither field nor label; the lists under the grids.
    ASSERT_TRUE(Click(d.cxGridDN, "DN 50"));
    // Valve 100 matches but its description is empty, which leaves nothing to show.
    EXPECT_EQ(d.AddDescriptionControl(), F::adNone);
    EXPECT_FALSE(d.cxTextEditAddDesc->isVisible());
    EXPECT_FALSE(d.cxComboBoxAddDesc->isVisible());
    EXPECT_FALSE(d.LabelAddDesc->isVisible());
    expectUnderGrids();
    // Moving the splitter moves the lists with the grids.
    d.SplitterGrids->setSizes({150, 350, 200});
    // Lets pending layout events run before the positions are compared again.
    QCoreApplication::processEvents();
    expectUnderGrids();
    d.hide();
}

// Counts the calculations to show that a choice which changes several items of the document leads
// to one calculation and not to one for each item.
TEST_F(SelAVValve, EachChoiceIsWrittenInOneCalculationAndItsTorquesShown) {
    Set(Doc->Vdp(), 10);
    TProbeDialog& d = Open();
    // The page names the unit the torques are shown in.
    EXPECT_EQ(d.cxPageControl->tabText(d.cxPageControl->indexOf(d.cxTabSheetTorques)),
              QStringLiteral("Drehmomente [%1]").arg(Doc->BTOnet()->GetCalcUnitName()));
    // Hooked up after Open, so calculations made while opening are not counted.
    int calculations = 0;
    Doc->AfterLastCalculate = [&calculations](QObject*) { ++calculations; };
    // Opening chose the first valve of the first series.
    EXPECT_EQ(DocValve(), QStringList({"Alpha", "Ball", "DN 50", "PN 16", "PTFE", "", "1.4021"}));
    // The table of valve 100 has a row at 10 bar, the pressure drop set above, with a torque of
    // 100.
    EXPECT_EQ(d.cxEditBTO->text(), "100");
    // The value of stem 1.4021, the first of the two stems of valve 100.
    EXPECT_EQ(d.cxEditMAST->text(), "250");
    ASSERT_TRUE(Click(d.cxGridDN, "DN 80"));
    // The click changed size, description and stem material together, yet the count is one.
    EXPECT_EQ(calculations, 1);
    EXPECT_EQ(DocValve(),
              QStringList({"Alpha", "Ball", "DN 80", "PN 16", "PTFE", "fire safe", ""}));
    // Valve 102 has no torque table: the fields are empty.
    EXPECT_EQ(d.cxEditBTO->text(), "");
    EXPECT_EQ(d.cxEditETC->text(), "");
    ASSERT_TRUE(d.ChooseEntry(d.cxComboBoxPN, "PN 40"));
    // The counter runs on from the previous click, so this choice also took one calculation.
    EXPECT_EQ(calculations, 2);
    EXPECT_EQ(DocValve(),
              QStringList({"Alpha", "Ball", "DN 80", "PN 40", "PTFE 'A'", "", "17-4PH"}));
    // Five significant digits.
    const std::pair<QLineEdit*, const char*> shown[] = {
        {d.cxEditBTO, "123.46"}, {d.cxEditRTO, "49.383"}, {d.cxEditETO, "74.074"},
        {d.cxEditBTC, "98.765"}, {d.cxEditRTC, "37.037"}, {d.cxEditETC, "111.11"},
        {d.cxEditMAST, "500"}};
    // The stored torque is 123.456789 and the others are fractions of it: 0.4 of it is 49.3827,
    // shown as 49.383. Whole numbers such as 500 get no decimals.
    for (auto [edit, text] : shown)
        EXPECT_EQ(edit->text(), QString::fromLatin1(text)) << edit->objectName().toStdString();
    // The hook refers to a local variable of this test, while the document lives on until the
    // fixture is destroyed.
    Doc->AfterLastCalculate = nullptr;
}

// The seat text is used to look up the valve record, so apostrophes in it have to survive the
// search as well as the display.
TEST_F(SelAVValve, ASeatMaterialWithQuotesIsListedChosenAndWritten) {
    TProbeDialog& d = Open();
    ASSERT_TRUE(Click(d.cxGridDN, "DN 80"));
    ASSERT_TRUE(d.ChooseEntry(d.cxComboBoxPN, "PN 40"));
    EXPECT_EQ(Entries(d.cxComboBoxSeatMat), QStringList{"PTFE 'A'"});
    EXPECT_EQ(d.cxComboBoxSeatMat->currentText(), "PTFE 'A'");
    // The stem materials of valve 105: the record was found by the quoted text.
    EXPECT_EQ(Entries(d.cxComboBoxStemMat), QStringList{"17-4PH"});
    EXPECT_EQ(Doc->SeatMaterial()->GetText(), "PTFE 'A'");
    // The document finds the same record by its own lookup, not only the dialog.
    EXPECT_EQ(Doc->SeatMaterial()->GetActValveDescription()->ValveId(), 105);
    EXPECT_TRUE(Doc->SeatMaterial()->GetActValveDescription()->GetValveFound());
}

// The document is changed live while the dialog is open, so Cancel has to write the stored valve
// back. First the store comes from an earlier OK, then from an apply within the same dialog.
TEST_F(SelAVValve, CancelRestoresTheValveOfTheLastApply) {
    Set(Doc->Vdp(), 10);
    Choose("Alpha", "Ball", "DN 50", "PN 16", "PTFE");
    const QStringList chosen = DocValve();
    ASSERT_EQ(chosen, QStringList({"Alpha", "Ball", "DN 50", "PN 16", "PTFE", "", "1.4021"}));
    ASSERT_EQ(double(Doc->BTOnet()->GetValue()), 100);
    {
        TProbeDialog& d = Open();
        ASSERT_TRUE(Click(d.cxGridDN, "DN 80"));
        ASSERT_TRUE(d.ChooseEntry(d.cxComboBoxPN, "PN 40"));
        ASSERT_TRUE(Click(d.cxGridSeries, "Ball ANSI"));
        // Makes sure the document really moved away; otherwise the comparison after Cancel would
        // prove nothing.
        ASSERT_NE(DocValve(), chosen);
        d.reject();
        EXPECT_EQ(DocValve(), chosen);
        // The results are back as well as the texts, so the restored valve was calculated again.
        EXPECT_EQ(double(Doc->BTOnet()->GetValue()), 100);
        EXPECT_EQ(double(Doc->MAST()->GetValue()), 250);
        Dialog.reset();
    }
    // After "Uebernehmen" Cancel keeps the applied valve; the bold rows follow it.
    TProbeDialog& d = Open();
    // The valve taken with OK in the earlier dialog is marked from the start.
    EXPECT_EQ(BoldRows(d.cxGridDN), QStringList{"DN 50"});
    ASSERT_TRUE(Click(d.cxGridDN, "DN 80"));
    ASSERT_TRUE(d.ChooseEntry(d.cxComboBoxPN, "PN 40"));
    const QStringList applied = DocValve();
    d.ActionApply->trigger();
    // Applying does not end the dialog: the result is not Accepted, and the test goes on using it.
    EXPECT_EQ(d.result(), 0);
    // The store now holds the applied valve, which Cancel and the bold marks go by.
    EXPECT_EQ(d.Store().VSize, "DN 80");
    EXPECT_EQ(BoldRows(d.cxGridManufacturer), QStringList{"Alpha"});
    EXPECT_EQ(BoldRows(d.cxGridSeries), QStringList{"Ball"});
    EXPECT_EQ(BoldRows(d.cxGridDN), QStringList{"DN 80"});
    EXPECT_TRUE(d.cxComboBoxPN->font().bold());
    ASSERT_TRUE(Click(d.cxGridDN, "DN 50"));
    // The cursor is on DN 50, but the mark stays with the applied size.
    EXPECT_EQ(BoldRows(d.cxGridDN), QStringList{"DN 80"});
    EXPECT_TRUE(d.cxComboBoxPN->font().bold()) << "PN 40 is kept and applied";
    ASSERT_TRUE(d.ChooseEntry(d.cxComboBoxPN, "PN 16"));
    // A list is bold only while its current entry is the applied one.
    EXPECT_FALSE(d.cxComboBoxPN->font().bold());
    d.reject();
    EXPECT_EQ(DocValve(), applied);
    // The document keeps the full number; only the torque page shortens it to five digits.
    EXPECT_EQ(double(Doc->BTOnet()->GetValue()), 123.456789);
}

// Runs through several dialogs in a row, because what one of them stores decides how the next one
// opens.
TEST_F(SelAVValve, FavouritesNarrowTheMakersAndAreStored) {
    // Stored before the first dialog opens, one maker per line.
    SetStringInRegistry(rkActuatedValve, ofActValveFavorites, "Beta\nGamma");
    {
        TProbeDialog& d = Open();
        ASSERT_EQ(d.Favorites().Count(), 2);
        EXPECT_NE(d.Favorites().Objects(0), nullptr);
        EXPECT_FALSE(d.OnlyFavorites());
        d.ActionShowFavorites->trigger();
        EXPECT_TRUE(d.OnlyFavorites());
        EXPECT_TRUE(d.ActionShowFavorites->isChecked());
        EXPECT_EQ(Rows(d.cxGridManufacturer), QStringList({"Beta", "Gamma"}));
        // Alpha is hidden, so the cursor moves to Beta, and the series grid follows it.
        EXPECT_EQ(Rows(d.cxGridSeries), QStringList{"Flap"});
        d.reject();
        Dialog.reset();
    }
    // The switch is stored although the dialog was left with Cancel, which takes back the valve
    // but not this setting.
    EXPECT_EQ(GetIntFromStringRegistry(rkActuatedValve, ofActValveOnlyFavorites, 0, rrmOnlyUser),
              1);
    {
        // Only favourites again; the editor empties the list.
        TProbeDialog& d = Open();
        EXPECT_TRUE(d.OnlyFavorites());
        EXPECT_EQ(Rows(d.cxGridManufacturer), QStringList({"Beta", "Gamma"}));
        d.OnFavorites = [](TFormEditFQFavoritesDlg& Editor) {
            // Every button of the editor is used once. What counts is the end: IncludeAll takes in
            // all three makers, and excluding row 0, Alpha, leaves Beta and Gamma.
            Editor.Include();
            Editor.ExcludeAll();
            Editor.IncludeAll();
            Editor.ListBoxDest()->setCurrentRow(0);
            Editor.Exclude();
            Editor.ButtonOK()->click();
            // This result reaches the dialog as the return value of ExecuteFavoritesDialog.
            return Editor.result();
        };
        d.ActionEditFavorites->trigger();
        EXPECT_EQ(d.Favorites().Count(), 2);
        EXPECT_EQ(Rows(d.cxGridManufacturer), QStringList({"Beta", "Gamma"}));
        d.OnFavorites = [](TFormEditFQFavoritesDlg& Editor) {
            Editor.ExcludeAll();
            Editor.ButtonOK()->click();
            return Editor.result();
        };
        d.ActionEditFavorites->trigger();
        EXPECT_EQ(d.Favorites().Count(), 0);
        // With an empty list the restriction is lifted too, since it would hide every maker.
        EXPECT_FALSE(d.OnlyFavorites());
        EXPECT_EQ(Rows(d.cxGridManufacturer), QStringList({"Alpha", "Beta", "Gamma"}));
        // "Favoriten" without any opens the editor first.
        int opened = 0;
        d.OnFavorites = [&opened](TFormEditFQFavoritesDlg& Editor) {
            ++opened;
            // No maker is a favourite at this point, so row 0 of the source list is Alpha.
            Editor.ListBoxSource()->setCurrentRow(0);
            Editor.Include();
            Editor.ButtonOK()->click();
            return Editor.result();
        };
        d.ActionShowFavorites->trigger();
        EXPECT_EQ(opened, 1);
        // The command goes on after the editor closes, and one trigger is enough to restrict the
        // grid.
        EXPECT_TRUE(d.OnlyFavorites());
        EXPECT_EQ(Rows(d.cxGridManufacturer), QStringList{"Alpha"});
        d.reject();
        Dialog.reset();
    }
    // Trimmed, so that a line end after the last name does not matter.
    EXPECT_EQ(GetStringFromRegistry(rkActuatedValve, ofActValveFavorites, rrmOnlyUser).trimmed(),
              "Alpha");
    // The hosted configuration's list comes first and does not replace the
    // user's own.
    TProbeDialog::Hosted = {"Gamma"};
    {
        TProbeDialog& d = Open();
        ASSERT_EQ(d.Favorites().Count(), 1);
        // The restriction is still on from the dialog before, so the hosted maker is the only one
        // shown.
        EXPECT_EQ(Rows(d.cxGridManufacturer), QStringList{"Gamma"});
        Dialog.reset();
    }
    EXPECT_EQ(GetStringFromRegistry(rkActuatedValve, ofActValveFavorites, rrmOnlyUser).trimmed(),
              "Alpha");
}

// The stored valve is hidden in three ways, by favourites, by the series filter and by the valve
// filter. Each time the command has to lift what is in the way and reach the same valve.
TEST_F(SelAVValve, CurrentValveRelaxesFavouritesAndFiltersUntilFound) {
    Choose("Alpha", "Ball", "DN 80", "PN 16", "Metal");
    const QStringList chosen = DocValve();
    ASSERT_EQ(chosen, QStringList({"Alpha", "Ball", "DN 80", "PN 16", "Metal", "hard", ""}));
    SetStringInRegistry(rkActuatedValve, ofActValveFavorites, "Beta");
    SetIntAsStringInRegistry(rkActuatedValve, ofActValveOnlyFavorites, 1);
    TProbeDialog& d = Open();
    EXPECT_TRUE(d.ActionCurrentValve->isEnabled());
    // The stored maker is no favourite: the dialog stands on Beta's valve.
    EXPECT_TRUE(d.OnlyFavorites());
    // Opening has already overwritten the document's valve, so the command below can only find the
    // chosen one in the dialog's store.
    EXPECT_EQ(Doc->VManufacturer()->GetText(), "Beta");
    d.ActionCurrentValve->trigger();
    EXPECT_FALSE(d.OnlyFavorites());
    EXPECT_TRUE(d.ValveFound());
    EXPECT_EQ(DocValve(), chosen);
    // A filter hides the stored series: all filters go off.
    emit d.FilterComboBox(F::avfStandard)->activated(1);
    // A second filter, so that the check below covers more than the one hiding the series.
    d.SetFilterOn(F::avfTemperature, true);
    // Makes sure "Ball" is really out of reach before the command is tried.
    ASSERT_EQ(Rows(d.cxGridSeries), QStringList{"Ball ANSI"});
    d.ActionCurrentValve->trigger();
    for (int i = 0; i < F::cFilterCount; ++i)
        EXPECT_FALSE(d.FilterOn(F::TAVFilter(i))) << i;
    EXPECT_EQ(DocValve(), chosen);
    // A filter hides the stored valve only: all filters go off as well.
    Set(Doc->Vdp(), 50);
    // Delivers the posted change, so the filter works with the new limit of 49.5.
    QCoreApplication::sendPostedEvents(&d);
    d.SetFilterOn(F::avfdp, true);
    // The valves of "Ball" withstand 40 bar at most, so no size is left while the series itself
    // stays visible.
    ASSERT_TRUE(d.Sizes().isEmpty());
    d.ActionCurrentValve->trigger();
    EXPECT_FALSE(d.FilterOn(F::avfdp));
    EXPECT_TRUE(d.ValveFound());
    EXPECT_EQ(DocValve(), chosen);
}

// The lists are filled with new texts when the language changes, which could lose the chosen entry
// or switch a filter. Going back to German shows that translation starts from the original texts.
TEST_F(SelAVValve, AChangeOfLanguageTranslatesTheBarAndKeepsTheFilterChoices) {
    TProbeDialog& d = Open();
    // Index 3 is valve type 4, the ball valve.
    emit d.FilterComboBox(F::avfValveType)->activated(3);
    ASSERT_EQ(d.FilterComboBox(F::avfValveType)->currentText(), "Kugelhahn");
    const auto retranslate = [&d] {
        QEvent change(QEvent::LanguageChange);
        // Sent and not posted, so the dialog has handled it when the call returns.
        QCoreApplication::sendEvent(&d, &change);
    };
    // Set up before the translator is installed, so it is removed on each way out of the test.
    const auto reset = qScopeGuard([] { Rtl::SetTranslator(nullptr); });
    Rtl::SetTranslator([](const QString& Text) {
        static const QHash<QString, QString> english = {{"Kugelhahn", "Ball valve"},
                                                        {"Kein Filter", "No filter"},
                                                        {"Datei", "File"},
                                                        {"Ventiltyp...", "Valve type..."},
                                                        {"Favoriten", "Favourites"}};
        // A text that is not in the table comes back unchanged, so the rest stays German.
        return english.value(Text, Text);
    });
    retranslate();
    QComboBox* type = d.FilterComboBox(F::avfValveType);
    // The choice is kept by position, since its text has changed.
    EXPECT_EQ(type->currentIndex(), 3);
    EXPECT_EQ(type->currentText(), "Ball valve");
    EXPECT_EQ(type->placeholderText(), "Valve type...");
    // The entries were replaced and not added a second time.
    EXPECT_EQ(type->count(), 11);
    EXPECT_EQ(d.ActionNoFilter->text(), "No filter");
    EXPECT_EQ(d.ActionShowFavorites->text(), "Favourites");
    EXPECT_EQ(d.dxBarDatei->windowTitle(), "File");
    // Filling the list anew did not switch its filter off.
    EXPECT_TRUE(d.FilterOn(F::avfValveType));
    // Back to German: the untranslated texts were kept.
    Rtl::SetTranslator(nullptr);
    retranslate();
    EXPECT_EQ(type->currentText(), "Kugelhahn");
    EXPECT_EQ(d.ActionNoFilter->text(), "Kein Filter");
    EXPECT_EQ(d.dxBarDatei->windowTitle(), "Datei");
    // The bar keeps its German caption apart from the one displayed.
    EXPECT_EQ(d.dxBarManager->OriginalBarCaptions(), QStringList{"Datei"});
}

// Normally opening writes the first valve on offer to the document. With no maker to stand on,
// nothing may be written.
TEST_F(SelAVValve, WithoutAnyManufacturerTheDocumentKeepsItsValve) {
    Choose("Alpha", "Ball", "DN 50", "PN 16", "PTFE");
    const QStringList chosen = DocValve();
    // Only favourites, none of which is in the database.
    SetStringInRegistry(rkActuatedValve, ofActValveFavorites, "Nobody");
    SetIntAsStringInRegistry(rkActuatedValve, ofActValveOnlyFavorites, 1);
    // The hosted list names the same unknown maker, so neither source yields a row.
    TProbeDialog::Hosted = {"Nobody"};
    {
        TProbeDialog& d = Open();
        EXPECT_TRUE(d.OnlyFavorites());
        EXPECT_TRUE(Rows(d.cxGridManufacturer).isEmpty());
        EXPECT_TRUE(d.Sizes().isEmpty());
        // The grids are empty, but the document was not emptied with them.
        EXPECT_EQ(DocValve(), chosen);
        Dialog.reset();
    }
    // An empty database.
    for (TClientDataSet* t : Valves().ClientDataSets())
        t->EmptyDataSet();
    TProbeDialog& d = Open();
    EXPECT_TRUE(Rows(d.cxGridManufacturer).isEmpty());
    // The item texts stay although the records behind them are gone.
    EXPECT_EQ(DocValve(), chosen);
}

} // namespace

} // namespace fSelAVValveTest
