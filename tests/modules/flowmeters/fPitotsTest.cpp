// The window of one pitot-tube series: who may change a record, how the
// record's fields reach the document and come back, the curve key and the
// points of a record, the point editor with its unique diameters, the viewer
// and a screenshot.
#include "modules/flowmeters/fPitots.h"

#include "base/declarations/MathUtil.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/DateUtils.h"
#include "core/database/dmFMDB.h"
#include "core/framework/CompCalcLink.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/framework/PointSeries.h"
#include "modules/flowmeters/MCMaPitot.h"
#include "modules/flowmeters/SCMaPitot.h"
#include "modules/flowmeters/fEditZetaValuesPitot.h"
#include "modules/regression/SCMRegression.h"
#include "tests/modules/flowmeters/FlowMeterTableRows.h"
#include "tests/shared/ArtefactFile.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolBar>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace fPitotsTest {

using MathUtil::IsAvail;

namespace {

// Runs a test's hand on the point editor instead of showing it.
class TProbeWindow : public TFormPitots {
public:
    // Receives the prepared editor and returns the dialog result in place of a user. If it is left
    // empty, the editor counts as cancelled.
    std::function<int(TFormEditZetaValuesPitot&)> Editor;

protected:
    int ExecuteZetaEditor(TFormEditZetaValuesPitot& E) override {
        return Editor ? Editor(E) : int(QDialog::Rejected);
    }
};

// A date-time counts days, with the time of day as its fraction; rounding down leaves the bare
// date, which is what a saved record carries in Modified.
double Today() {
    return std::floor(Rtl::QDateTimeToDateTime(QDateTime::currentDateTime()));
}

// Works on one user's series, 7, and one maker's series, 8. The window reads the current record of
// the shared series table and writes back to it, so the position of that table matters in every
// test.
class PitotWindow : public ::testing::Test {
protected:
    void SetUp() override {
        db = dmFMDB::DataModuleFMDB();
        db->ClearValveDatabase();
        db->SetLanguageNo(1);
        // A filter another test left on the shared tables would hide these
        // records.
        for (auto* table : {db->FMManufacturer, db->FMSeries, db->FMPoints})
            table->SetFiltered(false);
        // The order of a loaded database.
        db->FMPoints->SetIndexFieldNames(QStringLiteral("CurveID;x"));
        // Both series below belong to this maker.
        Add(db->FMManufacturer, {{"ManufacturerID", 3}, {"ManufacturerName", "Sondenbau"}});
        // A user's own series with every field and its curve 7.
        Add(db->FMSeries, {{"SeriesId", 7},
                           {"CurveId", 7},
                           {"ManufacturerId", 3},
                           {"SeriesName", "SB-7"},
                           {"Flag", "U"},
                           {"Info", "Sonde"},
                           {"InfoE", "Probe"},
                           {"Pmin", 1},
                           {"Pmax", 40},
                           {"Dimin", 50},
                           {"Dimax", 2000},
                           {"Bs", 12},
                           {"DNOppSupp", 600},
                           {"MinReynold", 10000},
                           {"EZeta", 1.5},
                           {"A0dpMax", 2},
                           {"A1dpMax", 0.5},
                           {"Gas", true},
                           {"Liquid", true},
                           {"DpMaxMatDependent", true},
                           {"UsedCalculation", 1}});
        // A record of the maker, without flag, curve or numbers.
        Add(db->FMSeries, {{"SeriesId", 8},
                           {"ManufacturerId", 3},
                           {"SeriesName", "SB-8"},
                           {"Info", "Werkssonde"},
                           {"InfoE", "Maker's probe"}});
        // Curve, number, diameter and value. Curve 7 is stored against the order of its diameters,
        // number 1 at 200 and number 2 at 100, with a point of curve 9 in between; this shows
        // whether saving renumbers the points and leaves other curves alone.
        for (const auto& [curve, no, x, y] : {std::tuple{7, 1, 200.0, 0.6},
                                              std::tuple{9, 1, 100.0, 0.9},
                                              std::tuple{7, 2, 100.0, 0.8}})
            Add(db->FMPoints, {{"CurveId", curve}, {"MeasurePointId", no}, {"x", x}, {"y", y}});
    }
    // The window goes first because it works on the tables that are cleared afterwards.
    void TearDown() override {
        Form.reset();
        db->SetLanguageNo(1);
        db->ClearValveDatabase();
    }
    // Moves the table to the record, since InitSCM reads the current one, and sets ParKelvo before
    // InitSCM, where it helps to decide whether the record may be edited. The window of an earlier
    // call is destroyed, and references to it with it.
    TProbeWindow& Open(int SeriesId, bool ReadOnly, bool ParKelvo = false) {
        EXPECT_TRUE(db->FMSeries->Locate(QStringLiteral("SeriesId"), SeriesId, {}));
        Form = std::make_unique<TProbeWindow>();
        Form->SetParKelvo(ParKelvo);
        Form->InitSCM(db->FMSeries, ReadOnly);
        return *Form;
    }
    // Reads the record the table currently stands on; locate the series first if the position may
    // have changed.
    TField* F(const char* Name) const { return db->FMSeries->FieldByName(QLatin1String(Name)); }
    // Belongs to the window opened last, so it has to be fetched again after each Open.
    tMCMaPitot* M() const { return Form->SCMaPitot1()->GetMainCalcModuleaPitot(); }
    // The points of a curve in the point table, in table order.
    std::vector<std::pair<double, double>> Points(int Curve) const {
        // Goes through a second cursor on the same records, so the shared point table keeps its
        // position and its order by diameter.
        std::vector<std::pair<double, double>> points;
        TClientDataSet rows;
        rows.CloneCursor(db->FMPoints, true);
        // Sorted by point number and not by diameter, so the returned order reveals how the points
        // were numbered.
        rows.SetIndexFieldNames(QStringLiteral("CurveId;MeasurePointId"));
        for (rows.First(); !rows.Eof(); rows.Next())
            if (rows.FieldByName(QStringLiteral("CurveId"))->AsInteger() == Curve)
                points.emplace_back(rows.FieldByName(QStringLiteral("x"))->AsFloat(),
                                    rows.FieldByName(QStringLiteral("y"))->AsFloat());
        return points;
    }

    TDataModuleFMDB* db = nullptr;
    std::unique_ptr<TProbeWindow> Form;
};

} // namespace

TEST_F(PitotWindow, AUsersRecordIsEditedAndRoundTripsWithItsFlagAndToday) {
    TProbeWindow& w = Open(7, false);
    EXPECT_FALSE(w.SCMaPitot1()->GetReadOnly());
    EXPECT_FALSE(w.Memo1()->isReadOnly());
    EXPECT_TRUE(w.ButtonOK()->isEnabled());
    EXPECT_FALSE(w.ButtonCancel()->isHidden());
    tMCMaPitot* m = M();
    EXPECT_EQ(m->pMax()->GetValue(), 40);
    EXPECT_EQ(m->DiMin()->GetValue(), 50);
    EXPECT_EQ(m->MinReynoldsNo()->GetValue(), 10000);
    EXPECT_TRUE(m->Gas()->GetChecked());
    EXPECT_FALSE(m->Vapour()->GetChecked());
    // The stored variants count from 1 and the entries of the switch from 0, so the stored 1
    // appears as entry 0.
    EXPECT_EQ(m->EpsilonCalculation()->GetSwitchStatus(), 0);
    // Support not given: the diameter without support applies and is read.
    EXPECT_EQ(m->OppSupport()->GetSwitchStatus(), 2);
    EXPECT_EQ(m->DNOppSupp()->GetValue(), 600);
    EXPECT_EQ(w.Memo1()->toPlainText(), "Sonde");
    EXPECT_EQ(w.Memo2()->toPlainText(), "Probe");
    EXPECT_EQ(w.CurveID(), 7);
    // Saving unchanged keeps every value; empty fields stay empty.
    db->FMSeries->Edit();
    // An old date is planted so that the save has to renew it to be noticed.
    F("Modified")->SetAsDateTime(1000);
    db->FMSeries->Post();
    w.SaveChangesToDM();
    // The fields are read from the current record, so the series is located again after saving.
    ASSERT_TRUE(db->FMSeries->Locate(QStringLiteral("SeriesId"), 7, {}));
    EXPECT_EQ(F("Flag")->AsString(), "U");
    EXPECT_EQ(F("Modified")->AsDateTime(), Today());
    for (const auto& [name, value] :
         {std::pair{"Pmin", 1.0}, std::pair{"Pmax", 40.0}, std::pair{"Dimin", 50.0},
          std::pair{"Dimax", 2000.0}, std::pair{"Bs", 12.0}, std::pair{"DNOppSupp", 600.0},
          std::pair{"MinReynold", 10000.0}, std::pair{"EZeta", 1.5}, std::pair{"A0dpMax", 2.0},
          std::pair{"A1dpMax", 0.5}})
        EXPECT_DOUBLE_EQ(F(name)->AsFloat(), value) << name;
    // A coefficient above the highest one given stays empty.
    EXPECT_TRUE(F("A2dpMax")->IsNull());
    // These were never given. They must come back as null and not as 0 or false; for OppSupport
    // null is a meaning of its own, namely switch entry 2.
    for (const char* name : {"ProbeWidth", "A3dpMax", "OppSupport"})
        EXPECT_TRUE(F(name)->IsNull()) << name;
    EXPECT_TRUE(F("Gas")->AsBoolean());
    EXPECT_FALSE(F("Vapour")->AsBoolean());
    EXPECT_TRUE(F("Liquid")->AsBoolean());
    EXPECT_TRUE(F("DpMaxMatDependent")->AsBoolean());
    EXPECT_EQ(F("UsedCalculation")->AsInteger(), 1);
    EXPECT_EQ(F("Info")->AsString(), "Sonde");
    EXPECT_EQ(F("CurveId")->AsInteger(), 7);
    // The points are read in the table's order and numbered in it.
    EXPECT_EQ(Points(7), (std::vector<std::pair<double, double>>{{100, 0.8}, {200, 0.6}}));
    // Saving replaces the points of the record's own curve only.
    EXPECT_EQ(Points(9), (std::vector<std::pair<double, double>>{{100, 0.9}}));
}

TEST_F(PitotWindow, AMakersRecordIsProtectedOutsideTheMakersMaintenance) {
    {
        // Editing is asked for, but the record has no user's flag, so the window protects it all
        // the same and disables OK.
        TProbeWindow& w = Open(8, false);
        EXPECT_TRUE(w.SCMaPitot1()->GetReadOnly());
        EXPECT_TRUE(w.Memo1()->isReadOnly());
        EXPECT_TRUE(w.Memo2()->isReadOnly());
        EXPECT_FALSE(w.ButtonOK()->isEnabled());
    }
    // In the maker's maintenance the record is edited and stays the maker's.
    TProbeWindow& w = Open(8, false, true);
    EXPECT_FALSE(w.SCMaPitot1()->GetReadOnly());
    EXPECT_FALSE(w.Memo2()->isReadOnly());
    EXPECT_TRUE(w.ButtonOK()->isEnabled());
    // An emptied description has to be stored as null, not as an empty text, while the untouched
    // one keeps its content.
    w.Memo2()->setPlainText(QString());
    w.SaveChangesToDM();
    ASSERT_TRUE(db->FMSeries->Locate(QStringLiteral("SeriesId"), 8, {}));
    // The flag U would turn the maker's record into a user's one; it must not be set by saving in
    // this mode.
    EXPECT_TRUE(F("Flag")->IsNull());
    EXPECT_TRUE(F("InfoE")->IsNull());
    EXPECT_EQ(F("Info")->AsString(), "Werkssonde");
}

TEST_F(PitotWindow, ARecordWithoutCurveGetsAKeyAndStartsWithoutPoints) {
    TProbeWindow& w = Open(8, false, true);
    // Series 8 uses no curve and no series uses curve 8.
    EXPECT_EQ(w.CurveID(), 8);
    // The points of the other curves must not slip in while the new curve has none.
    EXPECT_EQ(w.MySCMRegression()->MeasuredValues()->Count(), 0);
    // The new key reaches the record on saving, even though there is no point to store under it.
    w.SaveChangesToDM();
    ASSERT_TRUE(db->FMSeries->Locate(QStringLiteral("SeriesId"), 8, {}));
    EXPECT_EQ(F("CurveId")->AsInteger(), 8);
    EXPECT_TRUE(Points(8).empty());
    EXPECT_EQ(Points(7).size(), 2U);
}

TEST_F(PitotWindow, VariantsOfSupportAndProbeCoefficientReadAndWriteBack) {
    // Used is the value found in the table, Entry the position of the switch it leads to and
    // Written the value after saving.
    struct TCase {
        QVariant Used;
        int Entry;
        int Written;
    };
    // For 1 to 3 the entry is one less than the stored value, and saving adds it again. 4 and an
    // empty field both open as entry 0 and are therefore saved as 1.
    for (const TCase& c : {TCase{1, 0, 1}, TCase{2, 1, 2}, TCase{3, 2, 3}, TCase{4, 0, 1},
                           TCase{QVariant(), 0, 1}}) {
        // The preceding round has used the same table, so the record is located again before it is
        // edited directly.
        ASSERT_TRUE(db->FMSeries->Locate(QStringLiteral("SeriesId"), 7, {}));
        db->FMSeries->Edit();
        F("UsedCalculation")->SetValue(c.Used);
        db->FMSeries->Post();
        TProbeWindow& w = Open(7, false);
        EXPECT_EQ(M()->EpsilonCalculation()->GetSwitchStatus(), c.Entry) << c.Used.toInt();
        w.SaveChangesToDM();
        EXPECT_EQ(F("UsedCalculation")->AsInteger(), c.Written) << c.Used.toInt();
    }
    struct TSupport {
        int Entry;
        QVariant Stored;
    };
    // Entry 2 has to come first: it is the only one that keeps the diameter of 600, and after the
    // other two the record has none left to keep.
    for (const TSupport& s : {TSupport{2, QVariant()}, TSupport{0, false}, TSupport{1, true}}) {
        TProbeWindow& w = Open(7, false);
        M()->OppSupport()->SetSwitchStatus(s.Entry);
        w.SaveChangesToDM();
        EXPECT_EQ(F("OppSupport")->Value(), s.Stored) << s.Entry;
        // The diameter without support is kept only while the support depends
        // on the pressure (the record had one).
        EXPECT_EQ(F("DNOppSupp")->IsNull(), s.Entry != 2) << s.Entry;
        // Opens the saved record once more to see that the stored value leads back to the same
        // entry.
        Open(7, false);
        EXPECT_EQ(M()->OppSupport()->GetSwitchStatus(), s.Entry);
    }
}

TEST_F(PitotWindow, TheViewerShowsOneDescriptionAndEscapeClosesLikeOk) {
    // Language 2 shows the German text in Memo1, any other language the English one in Memo2; both
    // are tried.
    for (const int language : {2, 1}) {
        db->SetLanguageNo(language);
        // Series 8 is a maker's record, yet OK is enabled here, because in the viewer it only
        // closes the window.
        TProbeWindow& w = Open(8, true);
        w.show();
        EXPECT_FALSE(w.ButtonCancel()->isVisible());
        EXPECT_TRUE(w.ButtonOK()->isEnabled());
        EXPECT_EQ(w.Memo1()->isVisible(), language == 2);
        EXPECT_EQ(w.Memo2()->isVisible(), language != 2);
        // Sent straight to the window, so the result does not depend on which control has the
        // focus.
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&w, &escape);
        EXPECT_FALSE(w.isVisible());
        // A plain QDialog would be rejected by Escape; the viewer has nothing to discard and ends
        // as accepted.
        EXPECT_EQ(w.result(), int(QDialog::Accepted));
    }
}

TEST_F(PitotWindow, ThePointEditorKeepsTheDiametersUniqueAndInOrder) {
    TProbeWindow& w = Open(7, false);
    // Runs inside ActionEditZetaValuesExecute, after the window has handed its points to the
    // editor and before it looks at the result.
    w.Editor = [](TFormEditZetaValuesPitot& E) {
        EXPECT_EQ(E.windowTitle(), "Messwerte");
        TClientDataSet* points = E.DataSet();
        // This index both refuses a second point of the same diameter and keeps the points sorted
        // by it.
        EXPECT_EQ(points->IndexName(), "Unique_x");
        EXPECT_EQ(points->RecordCount(), 2);
        const auto add = [points, &E](double X, double Y) {
            points->Append();
            points->FieldByName(QStringLiteral("x"))->SetAsFloat(X);
            points->FieldByName(QStringLiteral("y"))->SetAsFloat(Y);
            // Numbers well away from 1 to 3, so that the final 1, 2, 3 can only come from a
            // renumbering on saving.
            points->FieldByName(QStringLiteral("No"))->SetAsInteger(points->RecordCount() + 10);
            E.PostRecords();
        };
        add(150, 0.7);
        // A second point at 100 mm is refused.
        add(100, 0.5);
        // Two points from the record and the one at 150; the one at 100 did not get in.
        EXPECT_EQ(points->RecordCount(), 3);
        // Hands the edited points back to the window; it has to happen before the editor ends as
        // accepted.
        E.ReturnMeasuredValues();
        return int(QDialog::Accepted);
    };
    w.ActionEditZetaValuesExecute();
    // So far the points live in the window's regression only; the table gets them with
    // SaveChangesToDM.
    const TPointSeries* values = w.MySCMRegression()->MeasuredValues();
    ASSERT_EQ(values->Count(), 3);
    for (int i = 0; i < 3; ++i) {
        const std::pair<double, double> expected[] = {{100, 0.8}, {150, 0.7}, {200, 0.6}};
        EXPECT_EQ(double(values->XValue(i)), expected[i].first);
        // The diameters are compared exactly, the values with a tolerance for rounding.
        EXPECT_NEAR(double(values->YValue(i)), expected[i].second, 1E-15);
    }
    w.SaveChangesToDM();
    EXPECT_EQ(Points(7),
              (std::vector<std::pair<double, double>>{{100, 0.8}, {150, 0.7}, {200, 0.6}}));
    // Points returns no numbers, so they are read here through a cursor of their own: new and old
    // points are numbered without a gap in the order of the diameters.
    TClientDataSet numbers;
    numbers.CloneCursor(db->FMPoints, true);
    numbers.SetIndexFieldNames(QStringLiteral("CurveId;MeasurePointId"));
    QList<int> ids;
    for (numbers.First(); !numbers.Eof(); numbers.Next())
        if (numbers.FieldByName(QStringLiteral("CurveId"))->AsInteger() == 7)
            ids << numbers.FieldByName(QStringLiteral("MeasurePointId"))->AsInteger();
    EXPECT_EQ(ids, (QList<int>{1, 2, 3}));
    // A cancelled editor changes nothing.
    YRKComCtrls::SetMessageDlgHook([](YRKComCtrls::TMessageDlgContent&) { return mrYes; });
    w.Editor = [](TFormEditZetaValuesPitot& E) {
        // Deleting asks for confirmation, which the hook set above answers with yes, so no message
        // box waits for a user.
        E.ActionDeleteAllExecute();
        EXPECT_EQ(E.DataSet()->RecordCount(), 0);
        return int(QDialog::Rejected);
    };
    w.ActionEditZetaValuesExecute();
    // The hook applies to every message dialog of the process and must not stay behind for other
    // tests.
    YRKComCtrls::SetMessageDlgHook(nullptr);
    // The deletion emptied only the editor's own dataset, which is dropped when the editor is
    // cancelled.
    EXPECT_EQ(w.MySCMRegression()->MeasuredValues()->Count(), 3);
}

TEST_F(PitotWindow, TheEditorsBarAndTheWindowOnScreen) {
    // Created on its own, the editor bears its general title; opened from the series window it is
    // called Messwerte, as the test above shows.
    TFormEditZetaValuesPitot editor;
    EXPECT_EQ(editor.windowTitle(), "Zeta-Werte");
    QStringList bar;
    for (const char* name : {"dxBarManager1Bar1", "dxBarManager1Bar2"}) {
        // Marks the boundary between the two bars with the same sign as a separator inside a bar,
        // so the expected list reads as one row of groups.
        if (!bar.isEmpty()) bar << QStringLiteral("|");
        for (QAction* a : editor.findChild<QToolBar*>(QLatin1String(name))->actions())
            bar << (a->isSeparator() ? QStringLiteral("|") : a->objectName());
    }
    EXPECT_EQ(bar, (QStringList{"ActionNew", "ActionCut", "ActionDeleteAll", "|",
                                "ActionFlipValues", "ActionUnits", "|", "ActionCopyToClipboard",
                                "ActionPasteFromClipboard", "ActionCalculator"}));
    // Every button shows.
    editor.show();
    // A bar narrower than its size hint would move its last buttons into an overflow menu, where
    // they are no longer seen at a glance.
    for (QToolBar* b : editor.findChildren<QToolBar*>())
        EXPECT_LE(b->sizeHint().width(), b->width()) << b->objectName().toStdString();
    TProbeWindow& w = Open(7, false);
    w.setWindowTitle(QStringLiteral("SB-7"));
    // Opens at its smallest width and may be widened up to 600.
    EXPECT_EQ(w.width(), 535);
    EXPECT_EQ(w.minimumWidth(), 535);
    EXPECT_EQ(w.maximumWidth(), 600);
    EXPECT_GE(w.minimumHeight(), 300);
    EXPECT_EQ(w.HelpContext(), 10001);
    w.show();
    // As with the editor's picture below, only the writing of the file is checked.
    EXPECT_TRUE(w.grab().save(ArtefactFile(QStringLiteral("Pitots.png"))));
    EXPECT_TRUE(editor.grab().save(ArtefactFile(QStringLiteral("EditZetaValuesPitot.png"))));
}

} // namespace fPitotsTest
