// The actuator selection dialog on a small actuator database: filter texts,
// record filter, list columns, margins, chart feed, apply and cancel and the
// stored favourites.
#include "windows/actvalve/fSelActValve.h"

#include "base/declarations/MathUtil.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/DBClient.h"
#include "base/settings/uRegisterOptions.h"
#include "core/controls/AAGroupBox.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/database/DMAVActuator.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkSources.h"
#include "modules/actuatedvalves/SCMActValve.h"
#include "modules/actuatedvalves/UDBActValveActuatorInterface.h"
#include "modules/actuatedvalves/fAVChart.h"
#include "shared/dialogs/fEditFQFavoritiesDlg.h"
#include "tests/TestWait.h"
#include "tests/XvfbDisplay.h"
#include "tests/base/settings/SettingsTestFolders.h"
#include "tests/windows/WindowOnScreenChecks.h"
#include "windows/actvalve/DSelActValve.h"
#include "windows/actvalve/fEditSelActOptionsDlg.h"
#include "windows/actvalve/fMainActValve.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace fSelActValveTest {

using MathUtil::IsNA;
using MathUtil::NA;

namespace {

// Rows are written as positional lists, so the member order is also the column order in
// FillDatabase. An empty QVariant stands for a field without a value. FailDirection may be left
// off a row and then has none.
struct TActuator {
    int AID, SID, MID;
    const char* Model;
    double STS, STR, STE;
    int ATypeID, Acting, ATDetails;
    QVariant VolClose, VolOpen;
    QVariant FailDirection = QVariant();
};

// The dataset must already be appending or editing; the value belongs to the table once the caller
// posts the record.
void Put(TClientDataSet* T, const char* Field, const QVariant& V) {
    T->FieldByName(QLatin1String(Field))->SetValue(V);
}

// Two makers, three series, a handful of actuators whose air torques are
// 100 per bar above 1 bar (ATS = ATR = ATE = 100 (p - 1)).
void FillDatabase() {
    // The datasets belong to a data module shared by all tests, so they are emptied first.
    // Otherwise each SetUp would append the same IDs again.
    TDataModuleAVActuator* db = DMAVActuator::DataModuleAVActuator();
    for (TClientDataSet* t : {db->FAVActuator, db->FAVActSeries, db->FAVActManufacturer}) {
        t->SetLogChanges(false);
        t->SetFiltered(false);
        t->EmptyDataSet();
    }
    for (auto [id, name] : {std::pair{1, "Alpha"}, std::pair{2, "Beta"}}) {
        db->FAVActManufacturer->Append();
        Put(db->FAVActManufacturer, "ManufacturerID", id);
        Put(db->FAVActManufacturer, "ManufacturerName", QString::fromLatin1(name));
        db->FAVActManufacturer->Post();
    }
    // MID ties a series to its maker and SID ties the actuators below to their series. The dialog
    // filters series on SerActing, which one test changes to push a maker out of the offer.
    for (auto [sid, mid, name] :
         {std::tuple{7, 1, "A7"}, std::tuple{8, 1, "A8"}, std::tuple{9, 2, "B9"}}) {
        db->FAVActSeries->Append();
        Put(db->FAVActSeries, "SID", sid);
        Put(db->FAVActSeries, "MID", mid);
        Put(db->FAVActSeries, "SeriesName", QString::fromLatin1(name));
        Put(db->FAVActSeries, "SerDrive", 1);
        Put(db->FAVActSeries, "SerActing", 1);
        db->FAVActSeries->Post();
    }
    // The rows are chosen for their differences: SR-2 has spring torques below the 60 that
    // Suitable asks for and no volumes, DA-1 is double acting with 5000 in its spring columns, and
    // SR-4 is the sole actuator of Beta.
    const TActuator rows[] = {
        {1, 7, 1, "SR-1", 300, 200, 250, 1, 1, 2, 2.0, 0.0},
        {2, 7, 1, "SR-2", 50, 40, 45, 2, 1, 0, QVariant(), QVariant()},
        {3, 7, 1, "DA-1", 5000, 5000, 5000, 1, 2, 1, 1.0, 3.0},
        {4, 8, 1, "SR-3", 400, 300, 350, 3, 1, 0, 1.5, 1.5},
        {5, 9, 2, "SR-4", 300, 200, 250, 4, 1, 0, 1.0, 1.0},
    };
    for (const TActuator& a : rows) {
        TClientDataSet* t = db->FAVActuator;
        t->Append();
        Put(t, "AID", a.AID);
        Put(t, "SID", a.SID);
        Put(t, "MID", a.MID);
        Put(t, "Model", QString::fromLatin1(a.Model));
        Put(t, "STS", a.STS);
        Put(t, "STR", a.STR);
        Put(t, "STE", a.STE);
        Put(t, "ATypeID", a.ATypeID);
        Put(t, "Acting", a.Acting);
        Put(t, "ATDetails", a.ATDetails);
        Put(t, "Drive", 1);
        Put(t, "Apmin", 2.0);
        Put(t, "Apmax", 8.0);
        Put(t, "VolClose", a.VolClose);
        Put(t, "VolOpen", a.VolOpen);
        Put(t, "FailDirection", a.FailDirection);
        // Slope 100 and zero point 1 give easy figures: 100 x (4 - 1) = 300 at 4 bar and 100 x (6
        // - 1) = 500 at 6 bar, the values the chart test expects.
        for (const char* m : {"mATS", "mATR", "mATE", "mATS2", "mATR2", "mATE2"})
            Put(t, m, 100.0);
        for (const char* p : {"p0ATS", "p0ATR", "p0ATE", "p0ATS2", "p0ATR2", "p0ATE2"})
            Put(t, p, 1.0);
        t->Post();
    }
}

// The dialog with the hosted-service configuration answered by the test.
class TProbeDialog : public TFormSelActValve {
public:
    // Hook runs while the argument of the base constructor is evaluated, so the favourites
    // callback is in place before TFormSelActValve is constructed. Setting it in this
    // constructor's body would be too late for a list read during construction.
    explicit TProbeDialog(QWidget* AOwner = nullptr) : TFormSelActValve(Hook(AOwner)) {}
    // Static because the callback is installed before this object exists and captures nothing. The
    // value outlives a dialog, so TearDown clears it.
    static inline QStringList Hosted;
    // Stands in for the person at the options dialog; its answer is the result.
    std::function<int(TFormEditActSelOptionsDlg&)> OnOptions;
    int OptionsShown = 0;
    // How often the dialog heard that the document calculated.
    int AfterCalculates = 0;
    // Counts and then forwards, so the dialog still refreshes its list. Tests that call this
    // directly with a null sender raise the count too.
    void CalcSourceCloneAfterCalculate(QObject* Sender) override {
        ++AfterCalculates;
        TFormSelActValve::CalcSourceCloneAfterCalculate(Sender);
    }

protected:
    // Takes the place of running the options dialog modally. With no OnOptions set it answers
    // Rejected at once, so a test that does not expect the dialog is not held up waiting for
    // input.
    int ExecuteOptions(TFormEditActSelOptionsDlg& Dialog) override {
        ++OptionsShown;
        return OnOptions ? OnOptions(Dialog) : int(QDialog::Rejected);
    }

private:
    static QWidget* Hook(QWidget* AOwner) {
        OnHostedFavorites = [](TStringList& List) {
            // An empty list answers false, after which the dialog keeps to the favourites stored
            // in the settings; a filled one takes precedence over them.
            if (Hosted.isEmpty()) return false;
            List.SetText(Hosted.join(u'\n'));
            return true;
        };
        return AOwner;
    }
};

// Holds the chain the tests work on: a document, a calculation source linked to it, and the dialog
// opened on that source. Tests put requirements into the document, open the dialog and read its
// actuator list through the helpers below.
class SelActValve : public ::testing::Test {
protected:
    void SetUp() override {
        // Message boxes are answered with mrOk and their text is kept, so no test stops at a modal
        // box and the notices can be compared. The hook captures this fixture and must therefore
        // be removed in TearDown.
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& Content) {
            Messages << Content.Text;
            return mrOk;
        });
        FillDatabase();
        Doc = std::make_unique<TSCMActValve>();
        Doc->Init();
        Doc->Storno();
        // Setting values on the inactive document does not start a calculation. Tests therefore
        // notify the dialog themselves through CalcSourceCloneAfterCalculate, and the one that
        // counts calculations activates the document again.
        Doc->SetActive(false);
        Source = std::make_unique<TCalcSource>();
        Source->SetLinkedCalcModule(Doc.get());
    }
    // Taken down against the order of creation: the dialog uses the source, and the source is
    // linked to the document. The static callbacks follow, so nothing of this test reaches the
    // next one.
    void TearDown() override {
        Dialog.reset();
        Source.reset();
        Doc.reset();
        TProbeDialog::Hosted.clear();
        TFormSelActValve::OnHostedFavorites = nullptr;
        YRKComCtrls::SetMessageDlgHook({});
    }
    // The value is entered as a user would enter it: the input state is switched to isUser before
    // the number is stored.
    static void Set(TCalcParameter* P, Extended Value) {
        P->SetInputState(isUser);
        P->SetValue(Value);
    }
    // A valve whose requirements every spring actuator but SR-2 meets.
    void Suitable(Extended pMin = 4, Extended pMax = 6) {
        SetStatus(Doc->FailSafe(), fsFC);
        SetStatus(Doc->DesActing(), actSpring);
        SetStatus(Doc->DesDriveMedium(), drPneumatic);
        // NA leaves the supply as it is and does not clear it. A test that wants a supply missing
        // after an earlier call has to reset that parameter itself.
        if (!IsNA(pMin)) Set(Doc->pMinAirSupply(), pMin);
        if (!IsNA(pMax)) Set(Doc->pMaxAirSupply(), pMax);
        // SR-2 offers 50, 40 and 45 against these 60 and drops out; the next weakest spring torque
        // in the table is 200. The air torques of 100 asked for below are reached at 1 + 100/100 =
        // 2 bar.
        for (TCalcParameter* p : {Doc->STSReq(), Doc->STRReq(), Doc->STEReq()})
            Set(p, 60);
        for (TCalcParameter* p : {Doc->ATSReq(), Doc->ATRReq(), Doc->ATEReq()})
            Set(p, 100);
        Set(Doc->MAST(), 1000);
    }
    // Item has to be a TCustomCalcMultiSwitch; the header of the document hands these switches out
    // as the more general TCalcItem.
    static void SetStatus(TCalcItem* Item, int Value) {
        qobject_cast<TCustomCalcMultiSwitch*>(Item)->SetSwitchStatus(Value);
    }
    // The reference is valid until the next Open or Dialog.reset(). A dialog still held is
    // destroyed after the new one has been constructed, so a test that must not have two at once
    // resets first.
    TProbeDialog& Open() {
        Dialog = std::make_unique<TProbeDialog>();
        EXPECT_TRUE(Dialog->InitCalcComponents(Source.get(), true));
        return *Dialog;
    }
    // Walks the list as filtered at the moment and leaves the cursor behind the last record. Call
    // Go before reading a Cell afterwards.
    QStringList Models() {
        QStringList models;
        TClientDataSet* t = Dialog->FAVActuator;
        for (t->First(); !t->Eof(); t->Next())
            models << t->FieldByName(QStringLiteral("Model"))->AsString();
        return models;
    }
    // Moves the cursor of the list; the result tells whether the model was found. Cell reads from
    // the record selected this way.
    bool Go(const char* Model) {
        return Dialog->FAVActuator->Locate(QStringLiteral("Model"), QString::fromLatin1(Model));
    }
    // Reads the text as the list displays it, so calculated columns and number formatting are
    // covered as well.
    QString Cell(const char* Field) {
        return Dialog->FAVActuator->FieldByName(QLatin1String(Field))->DisplayText();
    }

    // Declared first, so the settings folders are set up before the other members and outlive
    // them, including a dialog that stores settings.
    TSettingsTestFolders Folders;
    std::unique_ptr<TSCMActValve> Doc;
    std::unique_ptr<TCalcSource> Source;
    std::unique_ptr<TProbeDialog> Dialog;
    QStringList Messages;
};

} // namespace

TEST_F(SelActValve, FilterTextsCarryNumbersJoinedTermByTerm) {
    // The supplies are given in both orders and must yield the same text, since the dialog sorts
    // them into a lower and an upper pressure.
    for (auto [lo, hi] : {std::pair{4.0, 6.0}, std::pair{6.0, 4.0}}) {
        Suitable(lo, hi);
        TProbeDialog& d = Open();
        ASSERT_TRUE(d.CanFilter());
        ASSERT_TRUE(d.FAVActSeries->Locate(QStringLiteral("SID"), 7));
        // Going to the combined view and back builds the filter anew for a single series, which is
        // the one located above.
        d.SetCombinedView(true);
        d.SetCombinedView(false);
        const QString f = d.FAVActuator->Filter();
        EXPECT_TRUE(f.contains(QStringLiteral("SID = 7"))) << f.toStdString();
        // Rows without a fail direction stay in the list, and none of the test rows has one; 1 is
        // what the fail-safe position fsFC asks for.
        EXPECT_TRUE(f.contains(QStringLiteral("(FailDirection = Null) or (FailDirection = 1)")));
        // The pressure limits carry a margin of one per cent: 4 x 1.01 = 4.04 for the lower supply
        // and 6 / 1.01 = 5.9406 for the upper.
        EXPECT_TRUE(f.contains(QStringLiteral("(Apmin <= 4.04) and (Apmax >= 5.94059405940594)")))
            << f.toStdString();
        // MAST 1000 with the default tolerance of 5 per cent.
        EXPECT_TRUE(f.contains(
            QStringLiteral("(Acting = 2) or ((STS < 1050) and (STR < 1050) and (STE < 1050))")))
            << f.toStdString();
        EXPECT_TRUE(f.contains(QStringLiteral("(STS > 60)")));
        // Each further term wraps what came before.
        EXPECT_EQ(f, QStringLiteral(
                         "((((((((SID = 7) and (Drive = 1)) and (Acting = 1)) and ((FailDirection "
                         "= Null) or (FailDirection = 1))) and ((Apmin <= 4.04) and (Apmax >= "
                         "5.94059405940594))) and ((Acting = 2) or ((STS < 1050) and (STR < "
                         "1050) and (STE < 1050)))) and (STS > 60)) and (STR > 60)) and (STE > "
                         "60)"));
        // The combined view spans all series, so the series term goes while the requirements stay.
        d.SetCombinedView(true);
        EXPECT_FALSE(d.FAVActuator->Filter().contains(QStringLiteral("SID =")));
        EXPECT_TRUE(d.FAVActuator->Filter().contains(QStringLiteral("Drive = 1")));
        // Closed before the next turn changes the document, so the second dialog opens on the
        // swapped supplies from the start.
        Dialog.reset();
    }
}

TEST_F(SelActValve, SuitabilityAndRecordFilter) {
    Suitable();
    // Any acting: the double-acting DA-1 may show.
    SetStatus(Doc->DesActing(), actUndef);
    TProbeDialog& d = Open();
    d.SetCombinedView(true);
    // The double-acting DA-1 passes whatever its spring torques (5000 over
    // the MAST limit) and meets the air needs in both directions.
    // Without a desired acting the spring torques are not asked for.
    EXPECT_EQ(Models().join(u','), QStringLiteral("SR-1,SR-2,DA-1,SR-3,SR-4"));
    // Its maximum air torques against the stem limit: at 12 bar they pass 1050.
    Set(Doc->pMaxAirSupply(), 12);
    // The document is inactive, so it is calculated by hand and the dialog is then told by hand.
    // Without the second call the list would still show the old filter result.
    Doc->Calculate();
    d.CalcSourceCloneAfterCalculate(nullptr);
    EXPECT_FALSE(Models().contains(QStringLiteral("DA-1")));
    // A fail-safe position outside 1 to 4 leaves nothing while the filter is on.
    Set(Doc->pMaxAirSupply(), 6);
    d.SetFilterActuators(true);
    SetStatus(Doc->FailSafe(), 0);
    d.CalcSourceCloneAfterCalculate(nullptr);
    // Asked for again after the notification, so the filter is certainly on when the record is
    // judged.
    d.SetFilterActuators(true);
    bool accept = true;
    Go("SR-1");
    // The record filter is called directly with accept starting as true, so a false result must
    // come from the filter itself. SR-1 met the requirements until the fail-safe position became
    // 0.
    d.ActuatorFilterRecord(*d.FAVActuator, accept);
    EXPECT_FALSE(accept);
}

TEST_F(SelActValve, ListColumns) {
    Suitable();
    TProbeDialog& d = Open();
    // With the suitability filter on, SR-2 would be missing from the list and could not be
    // selected below.
    d.SetFilterActuators(false);
    d.SetCombinedView(true);
    ASSERT_TRUE(Go("SR-1"));
    // SR-1 has a closing volume of 2.0 and an opening volume of 0.0. Zero counts as not given and
    // is shown as the other volume, so both columns read 2.0 in the document's unit.
    EXPECT_EQ(Cell("VolCloseDisplay"), Cell("VolOpenDisplay"));
    EXPECT_EQ(Cell("VolOpenDisplay").toDouble(), Doc->AirVolumeOpen()->ConvertToUnit(2.0));
    // The text depends on the type and on its details: type 1 with detail 2 here, type 2 with
    // detail 0 for SR-2 below.
    EXPECT_EQ(Cell("Type"), QStringLiteral("SY geneigt"));
    ASSERT_TRUE(Go("SR-2"));
    EXPECT_TRUE(Cell("VolCloseDisplay").isEmpty());
    EXPECT_TRUE(Cell("VolOpenDisplay").isEmpty());
    EXPECT_EQ(Cell("Type"), QStringLiteral("Z/R"));
    // Required supply: 1 + 100/100 = 2 bar at least (Apmin), at most 1 + 1000/100 = 11
    // capped by Apmax 8.
    ASSERT_TRUE(Go("SR-1"));
    EXPECT_EQ(Cell("pminReq"), Cell("pmin"));
    EXPECT_EQ(Cell("pmaxReq"), Cell("pmax"));
    // A MAST below the air needs: minimum above maximum empties both.
    Set(Doc->MAST(), 50);
    d.CalcSourceCloneAfterCalculate(nullptr);
    ASSERT_TRUE(Go("SR-1"));
    EXPECT_TRUE(Cell("pminReq").isEmpty());
    EXPECT_TRUE(Cell("pmaxReq").isEmpty());
    // With the application left out of account the torque needs no longer restrict the range, so
    // the columns fill again. Moving to SR-2 and back has the row read afresh after the switch.
    d.SetConsiderApp(false);
    ASSERT_TRUE(Go("SR-2"));
    ASSERT_TRUE(Go("SR-1"));
    EXPECT_EQ(Cell("pminReq"), Cell("pmin"));
    EXPECT_FALSE(Cell("pmaxReq").isEmpty());
}

// MarginText is static, so this test needs neither the fixture nor a dialog.
TEST(SelActValveMargins, ShownAsWholeNumbersTiesToEven) {
    // The expected texts fit rounding in steps of two: 12.7 / 2 = 6.35 goes to 6 and gives 12, and
    // the tie 13 / 2 = 6.5 goes to the even 6, again 12. No-break spaces are removed before the
    // comparison.
    for (auto [m, text] : {std::pair{12.7L, "12 %"}, std::pair{12.3L, "12 %"},
                           std::pair{13.0L, "12 %"}, std::pair{14.0L, "14 %"}})
        EXPECT_EQ(TFormSelActValve::MarginText(m).remove(QChar(0x00A0)), QString::fromLatin1(text))
            << double(m);
    EXPECT_TRUE(TFormSelActValve::MarginText(NA()).isEmpty());
}

TEST_F(SelActValve, HeaderNoticeCaptionsAndLayout) {
    // No supplies: the notice, and no suitability filter.
    SetStatus(Doc->FailSafe(), fsDALeft);
    TProbeDialog& d = Open();
    ASSERT_EQ(Messages.size(), 1);
    // The notice separates its lines with a bare carriage return, character 13, and not with a
    // line feed.
    const QString cr(QChar(13));
    EXPECT_TRUE(Messages[0].startsWith(
        QStringLiteral("Um nach geeigneten Antrieben filtern zu koennen, muessen") + cr + cr +
        QStringLiteral(" - die Parameter ")));
    EXPECT_TRUE(
        Messages[0].endsWith(cr + QStringLiteral(" - die Ventildrehmomente verfuegbar sein")));
    // The dialog switches the filter off by itself when the values it would need are missing.
    EXPECT_FALSE(d.FilterActuators());
    EXPECT_EQ(d.LabelFeder->text(), QStringLiteral("Luft schliesst"));
    EXPECT_EQ(d.LabelLuft->text(), QStringLiteral("Luft oeffnet"));
    Dialog.reset();
    // Cleared so that the check for no messages below speaks for the second dialog alone.
    Messages.clear();

    Suitable();
    // A closing angle out of its range counts as not given.
    Set(Doc->Theta(), 10);
    // The end angle of 5 lies below the opening angle of 10, so the column for it is left out and
    // the remaining columns get the wide layout.
    Set(Doc->ThetaEnd(), 5);
    TProbeDialog& e = Open();
    EXPECT_TRUE(Messages.isEmpty());
    EXPECT_EQ(e.ColumnWidth(), 70);
    EXPECT_EQ(e.ColumnGap(), 15);
    EXPECT_FALSE(e.LabelBAC->isVisibleTo(&e));
    EXPECT_TRUE(e.LabelBAO->isVisibleTo(&e));
    EXPECT_EQ(e.LabelFeder->text(), QStringLiteral("Federmomente"));
    // No flange torque: both flange edits and labels hidden.
    EXPECT_FALSE(e.cxCurrencyEditFlange->isVisibleTo(&e));
    EXPECT_FALSE(e.LabelFlange2->isVisibleTo(&e));
    // Without the air side the header must say that only the spring torques were used for
    // filtering.
    e.SetConsiderAir(false);
    EXPECT_EQ(
        e.cxFilteredListHeader->text(),
        QStringLiteral("Die Auswahl ist auf geeignete Antriebe gefiltert - nur Federmomente"));
    // In the combined view the header also ends with the number of actuators listed.
    e.SetCombinedView(true);
    EXPECT_TRUE(e.cxFilteredListHeader->text().endsWith(
        QStringLiteral(" (%1)").arg(e.FAVActuator->RecordCount())));
}

TEST_F(SelActValve, CurrentActuatorHiddenAndShownAgain) {
    Suitable();
    Doc->AManufacturer()->SetText(QStringLiteral("Alpha"));
    Doc->ASeries()->SetText(QStringLiteral("A7"));
    // SR-2 is the document's current actuator, but its spring torques of 50, 40 and 45 miss the
    // required 60, so the filter hides it and the notice label appears.
    Doc->AModel()->SetText(QStringLiteral("SR-2"));
    TProbeDialog& d = Open();
    EXPECT_TRUE(d.cxLabelCurrentNotShown->isVisibleTo(&d));
    EXPECT_TRUE(d.ActionSelectedActuator->isEnabled());
    // The action gives up the filter to make the current actuator visible and puts the cursor on
    // it.
    d.ActionSelectedActuator->trigger();
    EXPECT_FALSE(d.FilterActuators());
    EXPECT_FALSE(d.cxLabelCurrentNotShown->isVisibleTo(&d));
    EXPECT_EQ(Cell("Model"), QStringLiteral("SR-2"));
}

TEST_F(SelActValve, NoActuatorEmptiesTheInformationAndDisablesApply) {
    Suitable();
    TProbeDialog& d = Open();
    ASSERT_TRUE(Go("SR-1"));
    EXPECT_TRUE(d.ActionOk->isEnabled());
    EXPECT_FALSE(d.cxCurrencyEditSTS->text().isEmpty());
    EXPECT_EQ(double(Doc->pMinActuatorSupply()->GetValue()), 2.0);
    // A series without suitable actuators.
    Set(Doc->MAST(), 1);
    d.CalcSourceCloneAfterCalculate(nullptr);
    ASSERT_EQ(d.FAVActuator->RecordCount(), 0);
    EXPECT_FALSE(d.ActionOk->isEnabled());
    EXPECT_FALSE(d.ActionApply->isEnabled());
    EXPECT_TRUE(d.cxCurrencyEditSTS->text().isEmpty());
    EXPECT_TRUE(d.cxEditETC->text().isEmpty());
    // Values of the actuator selected before must not linger in the document or in the chart form,
    // which is reached through a global function and not through the dialog.
    EXPECT_TRUE(IsNA(Doc->pMinActuatorSupply()->GetValue()));
    EXPECT_TRUE(IsNA(fAVChart::FormAVChart()->ATS()));
}

TEST_F(SelActValve, ChartTakesTheLowerPressureAsItsStart) {
    Suitable(6, 4);
    TProbeDialog& d = Open();
    ASSERT_TRUE(Go("SR-1"));
    d.ActualizeCharts();
    TFormAVChart* chart = fAVChart::FormAVChart();
    // With both supplies given the chart gets the torque at the higher one, whichever of the two
    // parameters holds it.
    EXPECT_EQ(double(chart->ATS()), double(d.DBATSmax()));
    EXPECT_EQ(double(chart->ATS()), 500.0); // (6 - 1) x 100 after the swap: max is 6
    Dialog.reset();
    Suitable(4, NA());
    // Suitable skipped the NA, so the maximum still holds the 4 of the first call and is cleared
    // here.
    Doc->pMaxAirSupply()->SetValue(NA());
    TProbeDialog& e = Open();
    ASSERT_TRUE(Go("SR-1"));
    e.ActualizeCharts();
    // With one supply left its torque is used, 100 x (4 - 1) = 300, and the maximum torque stays
    // NA.
    EXPECT_EQ(double(chart->ATS()), 300.0);
    EXPECT_TRUE(IsNA(chart->ATSmax()));
}

TEST_F(SelActValve, ApplyThenCancelKeepsTheModelAndRestoresTheRest) {
    Suitable();
    TProbeDialog& d = Open();
    ASSERT_TRUE(Go("SR-1"));
    Set(Doc->SSF(), 1.5);
    // Apply writes maker, series and model into the document and makes the present values the new
    // point of return for cancel. It also stores the maker in the user's settings.
    d.ActionApply->trigger();
    EXPECT_EQ(Doc->AManufacturer()->GetText(), QStringLiteral("Alpha"));
    EXPECT_EQ(Doc->ASeries()->GetText(), QStringLiteral("A7"));
    EXPECT_EQ(Doc->AModel()->GetText(), QStringLiteral("SR-1"));
    EXPECT_EQ(uRegisterOptions::GetStringFromRegistry(rkFileDialog, ofAVAManufacturer, rrmOnlyUser),
              QStringLiteral("Alpha"));
    // Edits made after the apply; reject must undo these three but keep the SSF of 1.5 and the
    // model, which were in place when it was applied.
    Set(Doc->SSF(), 2.5);
    Set(Doc->pMinAirSupply(), 3);
    SetStatus(Doc->FailSafe(), fsFO);
    d.reject();
    EXPECT_EQ(double(Doc->SSF()->GetValue()), 1.5);
    EXPECT_EQ(double(Doc->pMinAirSupply()->GetValue()), 4.0);
    EXPECT_EQ(qobject_cast<TCustomCalcMultiSwitch*>(Doc->FailSafe())->GetSwitchStatus(), fsFC);
    EXPECT_EQ(Doc->AModel()->GetText(), QStringLiteral("SR-1"));
}

// Cancel takes back every edit the dialog made, the operating-duty options
// as well as the requirements the list reads, to the opening or the last apply.
TEST_F(SelActValve, CancelRestoresEveryEditToTheOpeningOrTheLastApply) {
    Suitable();
    // The starting state is read and not assumed, so the test works from either default.
    const bool odc = Doc->UseODCCorrection()->GetChecked();
    {
        TProbeDialog& d = Open();
        Doc->UseODCCorrection()->SetChecked(!odc);
        Doc->ODC_NonCleanService()->SetChecked(true);
        Set(Doc->SSF(), 2.5);
        d.reject();
        EXPECT_EQ(Doc->UseODCCorrection()->GetChecked(), odc);
        EXPECT_FALSE(Doc->ODC_NonCleanService()->GetChecked());
        // Nothing was applied, so cancel must leave no model in the document.
        EXPECT_TRUE(Doc->AModel()->GetText().isEmpty());
    }
    TProbeDialog& d = Open();
    ASSERT_TRUE(Go("SR-1"));
    Doc->UseODCCorrection()->SetChecked(!odc);
    d.ActionApply->trigger();
    // Flipped back after the apply. Cancel has to return to the applied state, which is the
    // opposite of the one at the opening.
    Doc->UseODCCorrection()->SetChecked(odc);
    d.reject();
    EXPECT_EQ(Doc->UseODCCorrection()->GetChecked(), !odc);
    EXPECT_EQ(Doc->AModel()->GetText(), QStringLiteral("SR-1"));
}

TEST_F(SelActValve, SettingsDefaultsAndHostedFavouritesAreNotStored) {
    {
        // No source is attached: the defaults come from construction alone, and the dialog is gone
        // at the end of the block. The settings are read afterwards, so what it leaves stored is
        // checked.
        TProbeDialog d;
        EXPECT_TRUE(d.ConsiderApp());
        EXPECT_TRUE(d.ViewMargins());
        EXPECT_FALSE(d.CombinedView());
    }
    using uRegisterOptions::GetStringFromRegistry;
    EXPECT_EQ(GetStringFromRegistry(rkActuatedValve, ofActConsiderApp, rrmOnlyUser), "1");
    EXPECT_EQ(GetStringFromRegistry(rkActuatedValve, ofActViewMargins, rrmOnlyUser), "1");
    uRegisterOptions::SetStringInRegistry(rkActuatedValve, ofActFavorites, QStringLiteral("Beta"));
    TProbeDialog::Hosted = {QStringLiteral("Alpha")};
    {
        TProbeDialog d;
        ASSERT_EQ(d.Favorites().Count(), 1);
        EXPECT_EQ(d.Favorites().Strings(0), QStringLiteral("Alpha"));
    }
    // The user's own list stays.
    EXPECT_EQ(GetStringFromRegistry(rkActuatedValve, ofActFavorites, rrmOnlyUser).trimmed(),
              QStringLiteral("Beta"));
    TProbeDialog::Hosted.clear();
    {
        TProbeDialog d;
        ASSERT_EQ(d.Favorites().Count(), 1);
        EXPECT_EQ(d.Favorites().Strings(0), QStringLiteral("Beta"));
    }
}

TEST_F(SelActValve, ManufacturersOfferedHaveASeriesThatPassesAndAreFavouritesWhenAsked) {
    // Beta's only series is double acting: with spring acting desired Beta drops out.
    TDataModuleAVActuator* db = DMAVActuator::DataModuleAVActuator();
    // The change is made to the shared database itself; the next SetUp fills it again.
    ASSERT_TRUE(db->FAVActSeries->Locate(QStringLiteral("SID"), 9));
    db->FAVActSeries->Edit();
    Put(db->FAVActSeries, "SerActing", 2);
    db->FAVActSeries->Post();
    // Looks the dialog up through the fixture at every call, so it stays usable after the dialog
    // has been replaced.
    const auto makers = [this] {
        QStringList names;
        for (Dialog->AMan->First(); !Dialog->AMan->Eof(); Dialog->AMan->Next())
            names << Dialog->AMan->FieldByName(QStringLiteral("AMName"))->AsString();
        return names.join(u',');
    };
    Suitable();
    Open();
    EXPECT_EQ(makers(), QStringLiteral("Alpha"));
    Dialog.reset();
    SetStatus(Doc->DesActing(), actUndef);
    Open();
    EXPECT_EQ(makers(), QStringLiteral("Alpha,Beta"));
    Dialog.reset();
    // Only favourites: the stored list names Beta.
    uRegisterOptions::SetStringInRegistry(rkActuatedValve, ofActFavorites, QStringLiteral("Beta"));
    TProbeDialog& d = Open();
    d.SetOnlyFavorites(true);
    EXPECT_EQ(makers(), QStringLiteral("Beta"));
    d.SetCombinedView(true);
    EXPECT_EQ(Models().join(u','), QStringLiteral("SR-4"));
}

TEST_F(SelActValve, FiveColumnsAreNarrowerWithASmallerGap) {
    Suitable();
    Set(Doc->Theta(), 5);
    Set(Doc->ThetaEnd(), 60);
    TProbeDialog& d = Open();
    // Five columns of 63 + 5 take 340, as much as four of 70 + 15 in the wide layout, so the extra
    // column fits the same space.
    EXPECT_EQ(d.ColumnWidth(), 63);
    EXPECT_EQ(d.ColumnGap(), 5);
    EXPECT_TRUE(d.LabelBAO->isVisibleTo(&d));
    EXPECT_TRUE(d.LabelBAC->isVisibleTo(&d));
    EXPECT_EQ(d.LabelBAC->text(), QStringLiteral("60.0°"));
    // Each column starts one width and gap after the one before it.
    EXPECT_EQ(d.cxCurrencyEditSTR->x() - d.cxCurrencyEditSTRbaO->x(),
              d.cxCurrencyEditSTRbaC->x() - d.cxCurrencyEditSTR->x());
}

namespace {

// Shows the options as the selection opened them and hands back the page shown.
QWidget* ShownPage(TFormEditActSelOptionsDlg& Dialog) {
    // The replaced ExecuteOptions does not show the dialog, so it is shown here before its current
    // page is read.
    Dialog.show();
    EXPECT_TRUE(TestWait::Exposed(&Dialog));
    return Dialog.PageControlMain()->currentWidget();
}

QStringList Names(const TStringList& List) {
    QStringList names;
    for (int i = 0; i < List.Count(); ++i)
        names << List[i];
    return names;
}

} // namespace

TEST_F(SelActValve, OptionsOpenOnTheThresholdsAndTakeTheApplicationSwitch) {
    Suitable();
    TProbeDialog& d = Open();
    ASSERT_TRUE(d.ActionOptions->isEnabled());
    ASSERT_TRUE(d.ConsiderApp());
    // The lambda runs inside trigger() while the selection waits for the answer. It presses the
    // real buttons and returns the dialog's own result, as a modal run would.
    d.OnOptions = [&](TFormEditActSelOptionsDlg& Dialog) {
        EXPECT_EQ(ShownPage(Dialog), Dialog.cxTabSheetThresholds);
        EXPECT_EQ(Dialog.DriveMedium(), drPneumatic);
        EXPECT_TRUE(Dialog.cxCheckBoxConsiderApp->isChecked());
        EXPECT_EQ(Dialog.SrcList->count(), 2) << "the makers of the actuator database";
        Dialog.cxCheckBoxConsiderApp->setChecked(false);
        Dialog.ButtonOK()->click();
        return Dialog.result();
    };
    d.ActionOptions->trigger();
    EXPECT_EQ(d.OptionsShown, 1);
    EXPECT_FALSE(d.ConsiderApp());
    // Cancel leaves it.
    d.OnOptions = [&](TFormEditActSelOptionsDlg& Dialog) {
        // The change is made before cancelling, so an unchanged switch afterwards proves that the
        // result is respected.
        Dialog.cxCheckBoxConsiderApp->setChecked(true);
        Dialog.ButtonCancel()->click();
        return Dialog.result();
    };
    d.ActionOptions->trigger();
    EXPECT_FALSE(d.ConsiderApp());
}

TEST_F(SelActValve, ManagingFavouritesOpensTheirPageAndLeavesTheApplicationSwitch) {
    Suitable();
    TProbeDialog& d = Open();
    ASSERT_TRUE(d.ActionEditFavorites->isEnabled());
    d.OnOptions = [&](TFormEditActSelOptionsDlg& Dialog) {
        EXPECT_EQ(ShownPage(Dialog), Dialog.cxTabSheetFavorites);
        // Altered on purpose: opened for the favourites, the dialog's answer must not touch the
        // application switch, even when confirmed with OK.
        Dialog.cxCheckBoxConsiderApp->setChecked(false);
        // Cleared first so that the include button moves Beta alone.
        Dialog.SrcList->clearSelection();
        Dialog.SrcList->item(1)->setSelected(true); // Beta
        Dialog.IncludeBtn->click();
        Dialog.ButtonOK()->click();
        return Dialog.result();
    };
    d.ActionEditFavorites->trigger();
    EXPECT_TRUE(d.ConsiderApp());
    EXPECT_EQ(Names(d.Favorites()), QStringList({"Beta"}));
    // A favourite carries its maker's number beside the name; Beta has ManufacturerID 2.
    const auto* beta = dynamic_cast<const TManufacturerNo*>(d.Favorites().Objects(0));
    ASSERT_NE(beta, nullptr);
    EXPECT_EQ(beta->Value, 2);
}

TEST_F(SelActValve, FavouritesWithoutAnyOpenTheEditorAndStayOffWhenNoneArePicked) {
    Suitable();
    TProbeDialog& d = Open();
    ASSERT_EQ(d.Favorites().Count(), 0);
    d.OnOptions = [&](TFormEditActSelOptionsDlg& Dialog) {
        EXPECT_EQ(ShownPage(Dialog), Dialog.cxTabSheetFavorites);
        Dialog.ButtonOK()->click();
        return Dialog.result();
    };
    // With an empty list the action opens the editor first. Confirming without a pick must also
    // uncheck the action, or the button would claim a view that is not on.
    d.ActionShowFavorites->trigger();
    EXPECT_EQ(d.OptionsShown, 1);
    EXPECT_FALSE(d.OnlyFavorites());
    EXPECT_FALSE(d.ActionShowFavorites->isChecked());
    // Picking one switches the view on.
    d.OnOptions = [&](TFormEditActSelOptionsDlg& Dialog) {
        Dialog.SrcList->clearSelection();
        Dialog.SrcList->item(0)->setSelected(true); // Alpha
        Dialog.IncludeBtn->click();
        Dialog.ButtonOK()->click();
        return Dialog.result();
    };
    d.ActionShowFavorites->trigger();
    EXPECT_EQ(d.OptionsShown, 2);
    EXPECT_TRUE(d.OnlyFavorites());
    EXPECT_TRUE(d.ActionShowFavorites->isChecked());
    EXPECT_EQ(Names(d.Favorites()), QStringList({"Alpha"}));
    // With favourites the button only toggles.
    d.ActionShowFavorites->trigger();
    EXPECT_EQ(d.OptionsShown, 2);
    EXPECT_FALSE(d.OnlyFavorites());
    // Taking every favourite away switches the view off.
    d.SetOnlyFavorites(true);
    d.OnOptions = [&](TFormEditActSelOptionsDlg& Dialog) {
        Dialog.ExAllBtn->click();
        Dialog.ButtonOK()->click();
        return Dialog.result();
    };
    d.ActionEditFavorites->trigger();
    EXPECT_EQ(d.Favorites().Count(), 0);
    EXPECT_FALSE(d.OnlyFavorites());
}

// On a real X server, opened by the actuator command of the actuated-valve
// window: each list of the wanted operation names what it sets, in full,
// beside the list. The picture goes to the build's test artefacts.
TEST_F(SelActValve, TheWindowsActuatorCommandShowsTheOperationListsWithTheirCaptions) {
    FLUVON_RUN_ON_X_DISPLAY();
    // A fixed font and size keep the caption widths measured below independent of the desktop's
    // default.
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    const TClassInfo* info = TFormFluvonMainActValve::ClassInfo();
    std::unique_ptr<TFormFluvonMainActValve> window(
        static_cast<TFormFluvonMainActValve*>(info->Create(nullptr)));
    // The window brings its own document, so the requirements are set on that one and not on the
    // fixture's.
    TSCMActValve* doc = window->GetSCM();
    ASSERT_NE(doc, nullptr);
    doc->SetActive(false);
    SetStatus(doc->FailSafe(), fsFC);
    SetStatus(doc->DesActing(), actSpring);
    SetStatus(doc->DesDriveMedium(), drPneumatic);
    Set(doc->pMinAirSupply(), 4);
    Set(doc->pMaxAirSupply(), 6);
    window->show();

    int shown = 0;
    // Takes the place of the modal run, so the checks work on the dialog while the command is
    // still waiting for it. Rejected ends the selection without applying anything.
    window->DSelActValve1->OnShowModal = [&](TFormSelActValve& d) {
        ++shown;
        d.show();
        d.activateWindow();
        EXPECT_TRUE(WindowOnScreenChecks::WaitFor([&d] { return d.isActiveWindow(); }));
        QApplication::processEvents();
        EXPECT_TRUE(d.grab().save(QDir(XvfbDisplay::ArtefactFolder())
                                      .filePath(QStringLiteral("actvalve-pneumatic-selection.png"))));
        int fields = 0;
        for (TCalcNumContainer* field : d.GroupBoxOperation->findChildren<TCalcNumContainer*>()) {
            if (!field->isVisibleTo(&d)) continue;
            ++fields;
            const std::string name = field->CalcItemName().toStdString();
            EXPECT_FALSE(field->LongCaption().isEmpty()) << name;
            EXPECT_EQ(field->PaintedLongCaption(), field->LongCaption()) << name;
            // Checks the room in pixels as well as the painted text, so a caption that is cut off
            // is caught with its field name.
            EXPECT_LE(QFontMetrics(field->font()).horizontalAdvance(field->LongCaption()),
                      field->LongCaptionRoom())
                << name << " cuts its caption";
            EXPECT_EQ(WindowOnScreenChecks::ClippedBy(field, &d), QString()) << name;
        }
        // Fail-safe position and acting.
        EXPECT_GE(fields, 2);
        return int(QDialog::Rejected);
    };
    window->ActionSelectActuator->trigger();
    // The checks sit inside the callback, so this proves that the command reached it and that they
    // ran.
    EXPECT_EQ(shown, 1);
}

// One bracket of set values is one calculation of the document: the dialog
// refilters its list once, not once for every pass of the modules inside.
TEST_F(SelActValve, OneBracketOfSetValuesIsHeardOnce) {
    Suitable();
    // A document that calculates, as in the program.
    Doc->SetActive(true);
    TProbeDialog& d = Open();
    // Opening may itself have been counted, so counting starts from here.
    d.AfterCalculates = 0;
    Doc->BeginSetValues();
    Set(Doc->pMinAirSupply(), 3);
    Set(Doc->pMaxAirSupply(), 7);
    SetStatus(Doc->FailSafe(), fsFO);
    Doc->EndSetValues();
    // Lets notifications still waiting in the event queue arrive before the count is read; without
    // it late extra ones could go unnoticed.
    QApplication::processEvents();
    EXPECT_EQ(d.AfterCalculates, 1);
    // One value outside a bracket: once as well.
    d.AfterCalculates = 0;
    // The supply stood at 7, so this is a real change and must be heard.
    Set(Doc->pMaxAirSupply(), 6);
    QApplication::processEvents();
    EXPECT_EQ(d.AfterCalculates, 1);
}

} // namespace fSelActValveTest
