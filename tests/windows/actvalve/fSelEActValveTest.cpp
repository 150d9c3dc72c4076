// The electric-actuator selection on a small database: the notice without a
// possible suitability filter, the suitability rule, the completed torques,
// the calculated columns, margins, header, apply and cancel, and the value
// dialog that opens it.
#include "fSelEActValveFixture.h"

#include "base/settings/uRegisterOptions.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "modules/actuatedvalves/UDBActValveEActuatorInterface.h"
#include "modules/actuatedvalves/fAVChart.h"
#include "tests/TestWait.h"
#include "windows/actvalve/DSelActValve.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <stdexcept>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace fSelEActValveTest {

using namespace SelEActValveTest;
using MathUtil::IsNA;
using MathUtil::NA;

namespace {

class SelEActValve : public TSelEActValveFixture {};

// Cuts the colour out of the style sheet: 12 is the length of "background: " and 7 that of
// "#rrggbb", so "background: #ffffff" gives "#ffffff". Without a background the result is empty.
QString Background(const QLineEdit* Edit) {
    const QString sheet = Edit->styleSheet();
    const int at = sheet.indexOf(QStringLiteral("background: "));
    return at < 0 ? QString() : sheet.mid(at + 12, 7);
}

// QColor::name gives lower-case "#rrggbb", the form in which Background returns its colour.
QString Hex(TColor Color) {
    return GraphicProc::ToQColor(Color).name();
}

// Shows the options as the selection opened them and hands back the page shown.
QWidget* ShownPage(TFormEditActSelOptionsDlg& Dialog) {
    // show() returns at once, unlike exec(), so the test's callback can go on to examine the page
    // and choose the result itself.
    Dialog.show();
    EXPECT_TRUE(TestWait::Exposed(&Dialog));
    return Dialog.PageControlMain()->currentWidget();
}

} // namespace

// The first pass takes away the duty class and the second a single one of the six torques. Either
// gap alone has to switch the filter off, and Suitable at the start of a pass fills the gap left
// by the one before.
TEST_F(SelEActValve, WithoutDutyClassOrATorqueTheListStaysUnfilteredAfterOneNotice) {
    const QString cr(QChar(13));
    for (bool noDuty : {true, false}) {
        Suitable();
        if (noDuty)
            SetStatus(Doc->DesDutyClass(), dcNA);
        else
            Doc->ATRReq()->SetValue(NA());
        // Emptied just before opening, so that the count of one belongs to this dialog alone.
        Boxes.clear();
        TProbeDialog& d = Open();
        ASSERT_EQ(Boxes.size(), 1) << noDuty;
        // The captions are taken from the document, so this comparison would still hold if a
        // caption changed; the next check pins the three captions literally.
        EXPECT_EQ(Boxes[0],
                  QStringLiteral("Um nach geeigneten Antrieben filtern zu koennen, muessen") + cr +
                      cr + QStringLiteral(" - die Parameter ") +
                      Doc->DesCurrentType()->GetCaption() + QStringLiteral(", ") +
                      Doc->DesDutyClass()->GetCaption() + QStringLiteral(" und ") +
                      Doc->DesOperatingTime()->GetCaption() +
                      QStringLiteral(" eingegeben werden") + cr +
                      QStringLiteral(" - die Ventildrehmomente verfuegbar sein"));
        EXPECT_TRUE(Boxes[0].contains(QStringLiteral("Netzart, Geforderte Betriebsart und "
                                                     "Geforderte Stellzeit")));
        EXPECT_FALSE(d.CanFilter());
        EXPECT_FALSE(d.ActionSuggestedActuator->isEnabled());
        EXPECT_FALSE(d.FilterActuators());
        // Triggering the action directly must not turn the filter on either.
        d.ActionSuggestedActuator->trigger();
        EXPECT_FALSE(d.FilterActuators());
        // The separate view shows the bare sentence; in the combined view the record count is
        // added in brackets.
        d.SetCombinedView(false);
        EXPECT_EQ(d.cxFilteredListHeader->text(),
                  QStringLiteral("Die Auswahl enthaelt alle Antriebe der Datenbank und ist "
                                 "nicht gefiltert"));
        // The combined view is needed to see models of both makers at once, since the separate
        // view limits the cursor to one series and B-1 belongs to another than the Q models.
        d.SetCombinedView(true);
        // What the suitability rule would hide is listed.
        for (const char* model : {"Q-Stall1100", "Q-Min61s", "Q-Weak50", "Q-MinVolt265",
                                  "Q-MaxVolt199", "B-1"})
            EXPECT_TRUE(Models().contains(QLatin1String(model))) << model << noDuty;
        // Without a duty class the modulating series shows too.
        EXPECT_EQ(Models().contains(QStringLiteral("M-1")), noDuty);
        // Closed before the next pass changes the document, so that no open dialog sees the
        // requirements half altered.
        Dialog.reset();
    }
    // With everything given there is no notice and the filter is on.
    Suitable();
    Boxes.clear();
    TProbeDialog& d = Open();
    EXPECT_TRUE(Boxes.isEmpty());
    EXPECT_TRUE(d.CanFilter());
    EXPECT_TRUE(d.FilterActuators());
    EXPECT_TRUE(d.ActionSuggestedActuator->isEnabled());
}

// Each case turns on one property at its limit while the rest of the record fits, so a failure
// points to the part of the rule that broke.
TEST_F(SelEActValve, SuitabilityRule) {
    Suitable();
    TProbeDialog& d = Open();
    // Without the combined view, models outside the current series would be missing for a reason
    // that has nothing to do with suitability.
    d.SetCombinedView(true);
    ASSERT_TRUE(d.FilterActuators());
    const QStringList shown = Models();
    struct TCase {
        const char* Model;
        bool Shown;
    };
    // Q-100 fits throughout: 100 Nm for 80 Nm needed, and a stall torque of 150 Nm below the limit
    // of 1050 Nm. Q-OnlyMin fits because its minimum of 100 Nm counts as its maximum too.
    for (const TCase c : {TCase{"Q-100", true},
                          // Stall 1100 above 1000 x (100 + 5) / 100.
                          {"Q-Stall1100", false},
                          // 61 s is more than twice the desired 30 s, 60 s is not.
                          {"Q-Min61s", false},
                          {"Q-Min60s", true},
                          // 50 Nm usable for 80 Nm needed.
                          {"Q-Weak50", false},
                          {"Q-OnlyMin", true},
                          // 230 V x 1.15 = 264.5 V and 230 V / 1.15 = 200 V.
                          {"Q-MinVolt264.5", true},
                          {"Q-MinVolt265", false},
                          {"Q-MaxVolt200", true},
                          {"Q-MaxVolt199", false},
                          // Modulating duty: not for an on/off valve.
                          {"M-1", false},
                          {"B-1", true}})
        EXPECT_EQ(shown.contains(QLatin1String(c.Model)), c.Shown) << c.Model;
    // Without the stall torque the usable torque counts against the limit.
    d.SetConsiderStall(false);
    // The switch is written through to the document. Q-Stall1100 is then measured by its 100 Nm
    // instead of 1100 Nm and comes below the 1050 Nm.
    EXPECT_FALSE(Doc->ConsiderStallTorque()->GetChecked());
    EXPECT_TRUE(Models().contains(QStringLiteral("Q-Stall1100")));
    d.SetConsiderStall(true);
    EXPECT_FALSE(Models().contains(QStringLiteral("Q-Stall1100")));
    // The record rule itself.
    bool accept = false;
    // The dialog's cursor hides Q-Stall1100 at this point, so the record is located on a clone,
    // which has its own position and leaves the dialog's current actuator alone.
    TClientDataSet record;
    record.CloneCursor(EActuators().FAEActuator, true);
    ASSERT_TRUE(record.Locate(QStringLiteral("Model"), QStringLiteral("Q-Stall1100")));
    // Set on the document directly and without telling the dialog: the rule has to read the switch
    // at the time of the call. As accept starts false, the first result of true must come from the
    // rule.
    Doc->ConsiderStallTorque()->SetChecked(false);
    d.ActuatorFilterRecord(record, accept);
    EXPECT_TRUE(accept);
    Doc->ConsiderStallTorque()->SetChecked(true);
    d.ActuatorFilterRecord(record, accept);
    EXPECT_FALSE(accept);
    // Only self-locking actuators.
    d.SetOnlySelfLocking(true);
    // Q-100 is the one row filled with SelfLocking 2.
    EXPECT_EQ(Models(), QStringList{"Q-100"});
    // The text check is case-sensitive, and the filter spells the field differently from the table
    // rows above.
    EXPECT_TRUE(d.FAVActuator->Filter().contains(QStringLiteral("Selflocking=2")));
}

// Compares the filter texts whole, brackets included, so a harmless regrouping of the conditions
// fails here as well.
TEST_F(SelEActValve, FilterTextsTakeDutySupplyAndVoltage) {
    Suitable();
    TProbeDialog& d = Open();
    ASSERT_TRUE(d.FAVActSeries->Locate(QStringLiteral("SID"), 10));
    // Going to the combined view and back makes the separate view apply the series just located;
    // the expected text begins with SID = 10.
    d.SetCombinedView(true);
    d.SetCombinedView(false);
    // The limits are 230 x 1.15 = 264.5 and 230 / 1.15 = 200. Actuators name their supply in
    // PowerSupply, while a series has a flag and a voltage range for each supply, here Power2,
    // MinVolt2 and MaxVolt2.
    EXPECT_EQ(d.FAVActuator->Filter(),
              QStringLiteral("(((SID = 10) and ((Duty=1) or (Duty=2))) and (PowerSupply=2)) and "
                             "((MinVolt<=264.5) and (MaxVolt>=200))"));
    EXPECT_EQ(d.FAVActSeries->Filter(),
              QStringLiteral("(((MID = 1) and ((Duty=1) or (Duty=2))) and (Power2)) and "
                             "((MinVolt2<=264.5) and (MaxVolt2>=200))"));
    // Turning the filter off drops the voltage condition but keeps duty and supply. This is why
    // the unfiltered list still leaves out M-1 when an on/off duty class is given.
    d.SetFilterActuators(false);
    EXPECT_EQ(d.FAVActuator->Filter(),
              QStringLiteral("((SID = 10) and ((Duty=1) or (Duty=2))) and (PowerSupply=2)"));
    // Modulating duty asks for duty 3 or 4.
    SetStatus(Doc->DesDutyClass(), dcContinuousModulating);
    // Called by hand in place of the notification after a calculation, so that the dialog takes up
    // the changed duty class. The other tests that edit the document under an open dialog do the
    // same.
    d.CalcSourceCloneAfterCalculate(nullptr);
    EXPECT_TRUE(d.FAVActuator->Filter().contains(QStringLiteral("(Duty=3) or (Duty=4)")));
}

TEST_F(SelEActValve, ARecordWithOnlyAMinimumTorqueRatesWithItAsMaximum) {
    Suitable();
    TProbeDialog& d = Open();
    ASSERT_TRUE(Go("Q-OnlyMin"));
    // A reference to the dialog's own torques, valid for the record just located; moving the
    // cursor may change what it shows.
    const TEActuatorTorques& t = d.EAT();
    EXPECT_EQ(double(t[etMin]), 100.0);
    EXPECT_EQ(double(t[etMax]), 100.0);
    // The missing torques follow from the 100 Nm: 0.3 x 100 = 30 Nm running and 2 x 100 = 200 Nm
    // stall.
    EXPECT_DOUBLE_EQ(double(t[etRun]), 30.0);
    EXPECT_EQ(double(t[etStall]), 200.0);
    // The list's rating uses the same torques.
    TActuatorRating rating;
    // A second rating is built from the dialog's values and the document's 30 s and 50 Hz,
    // independently of the list. The Quality cell must agree with it to two decimals, which fails
    // if the list rates with the torques as stored.
    rating.Initialize(drElectric, d.VT(), t, NA(), NA(), true, dcOnOff, d.MinOpT(), d.MaxOpT(),
                      30, cf50Hz);
    const Extended q = rating.GetQualityIndex();
    // Checked first, because a missing index would make the comparison of texts below meaningless.
    ASSERT_FALSE(IsNA(q));
    EXPECT_EQ(Cell("Quality"), QString::number(double(q), 'f', 2));
    // 15 s at 50 Hz; the 60 Hz times are not given.
    EXPECT_EQ(double(d.MinOpT()), 15.0);
    EXPECT_EQ(double(d.MaxOpT()), 30.0);
}

TEST_F(SelEActValve, CalculatedColumnsAndTheOrderByRating) {
    TDataModuleEActuator& db = EActuators();
    // X-Turn and X-IP differ in which class columns they fill, so that each display can be seen
    // both with its own value and with the one it falls back to.
    struct TRecord {
        int EID;
        const char* Model;
        QVariant Type, ExIEC, ExNEC, Temp, NEMA, IEC, Corrosion;
    };
    const QVariant n;
    for (const TRecord& r : {TRecord{40, "X-Turn", 1, ";IIB;IIC;", n, 11, 6, 10, 4},
                             TRecord{41, "X-IP", 0, "IIB", "D", 0, n, 10, 99}}) {
        // Added before the dialog opens. The longest time of 0 is deliberate: it must read like a
        // missing one and give a single time instead of a range.
        AddRow(db.FAEActuator, {{"EID", r.EID},
                                {"SID", 10},
                                {"MID", 1},
                                {"Model", r.Model},
                                {"MaxTorque", 100.0},
                                {"MinOpT50", 20.0},
                                {"MaxOpT50", 0.0},
                                {"MinVolt", 230.0},
                                {"MaxVolt", 230.0},
                                {"PowerSupply", 2},
                                {"Duty", 1},
                                {"Type", r.Type},
                                {"ExGroupIEC", r.ExIEC},
                                {"ExGroupNEC", r.ExNEC},
                                {"ExTempClass", r.Temp},
                                {"NEMAProtection", r.NEMA},
                                {"IECProtection", r.IEC},
                                {"Corrosion", r.Corrosion}});
    }
    Suitable();
    TProbeDialog& d = Open();
    // The class columns wait for their requirement.
    for (int c : {TFormSelEActValve::acExGroup, TFormSelEActValve::acProtection,
                  TFormSelEActValve::acCorrosion, TFormSelEActValve::acSIL})
        EXPECT_TRUE(d.cxGridActuator->isColumnHidden(c)) << c;
    // With the filter off, finding a record does not depend on whether it suits the valve.
    d.SetFilterActuators(false);
    ASSERT_TRUE(Go("Q-100"));
    EXPECT_EQ(Cell("CalcSpeed"), QStringLiteral("15-30 s"));
    EXPECT_EQ(Cell("CalcVoltage"), QStringLiteral("200-240 V"));
    EXPECT_EQ(Cell("CalcTorque"), QStringLiteral("100"));
    EXPECT_EQ(Cell("WeightDisplay"), QStringLiteral("12.5"));
    EXPECT_TRUE(Cell("CalcExGroup").isEmpty());
    ASSERT_TRUE(Go("Q-230V"));
    // Equal limits of 230 and 230 shrink to one number, and a missing longest time leaves the
    // shortest alone.
    EXPECT_EQ(Cell("CalcVoltage"), QStringLiteral("230 V"));
    EXPECT_EQ(Cell("CalcSpeed"), QStringLiteral("15 s"));
    ASSERT_TRUE(Go("X-Turn"));
    // Type 1 changes the unit from "s" to "r"; the longest time of 0 is left out.
    EXPECT_EQ(Cell("CalcSpeed"), QStringLiteral("20 r"));

    // These four requirements are what the hidden class columns wait for; the columns appear once
    // the dialog has been notified.
    SetStatus(Doc->ExClassType(), ectNEC505IEC);
    SetStatus(Doc->ProtectionClassType(), pctNEMA);
    SetStatus(Doc->DesCorrosionClass(), ccC2);
    SetStatus(Doc->DesSIL(), slSIL1);
    d.CalcSourceCloneAfterCalculate(nullptr);
    for (int c : {TFormSelEActValve::acExGroup, TFormSelEActValve::acProtection,
                  TFormSelEActValve::acCorrosion, TFormSelEActValve::acSIL})
        EXPECT_FALSE(d.cxGridActuator->isColumnHidden(c)) << c;
    // The heading follows the class type chosen in the document.
    EXPECT_EQ(d.cxGridActuator->model()
                  ->headerData(TFormSelEActValve::acProtection, Qt::Horizontal)
                  .toString(),
              QStringLiteral("NEMA"));
    ASSERT_TRUE(Go("X-Turn"));
    // The stored ";IIB;IIC;" loses its outer semicolons, and the temperature class follows after a
    // comma. X-IP, with a temperature value of 0, shows its group alone.
    EXPECT_EQ(Cell("CalcExGroup"), QStringLiteral("IIB;IIC,T4"));
    // X-Turn has both protections and shows the NEMA one asked for. X-IP has no NEMA value and
    // falls back to its IP class.
    EXPECT_EQ(Cell("CalcProtection"), QStringLiteral("NEMA 4X"));
    // The blank at the end belongs to the displayed text.
    EXPECT_EQ(Cell("CalcCorrosion"), QStringLiteral("C4 "));
    ASSERT_TRUE(Go("X-IP"));
    EXPECT_EQ(Cell("CalcExGroup"), QStringLiteral("IIB"));
    EXPECT_EQ(Cell("CalcProtection"), QStringLiteral("IP 67"));
    // The stored value 99 has no class to show and becomes a question mark.
    EXPECT_EQ(Cell("CalcCorrosion"), QStringLiteral("?"));
    // X-IP has a group in both systems and changes from "IIB" to "D". X-Turn has no NEC group and
    // keeps showing the IEC one.
    SetStatus(Doc->ExClassType(), ectNEC500);
    d.CalcSourceCloneAfterCalculate(nullptr);
    ASSERT_TRUE(Go("X-IP"));
    EXPECT_EQ(Cell("CalcExGroup"), QStringLiteral("D"));
    ASSERT_TRUE(Go("X-Turn"));
    EXPECT_EQ(Cell("CalcExGroup"), QStringLiteral("IIB;IIC,T4"));

    // The grid lists the best rated first.
    QList<double> ratings;
    // Rows without a rating are skipped, as an empty text would convert to 0 and spoil the order.
    // A lower index is the better one, so the list must ascend.
    for (const QString& q : Column(d.cxGridActuator, TFormSelEActValve::acQuality))
        if (!q.isEmpty()) ratings << q.toDouble();
    // With fewer ratings the order check would pass while proving little.
    ASSERT_GE(ratings.size(), 3);
    EXPECT_TRUE(std::is_sorted(ratings.begin(), ratings.end()));
}

TEST(SelEActValveMargins, ShownAsTheWholeNumberNearestMarginLessAHalf) {
    // Half a per cent is taken off, then ties go to the even number: 13 gives 12.5 and so 12, 14
    // gives 13.5 and so 14, and -3 gives -3.5 and so -4. The no-break space is removed before
    // comparing.
    for (auto [m, text] : {std::pair{13.0L, "12 %"}, std::pair{14.0L, "14 %"},
                           std::pair{12.7L, "12 %"}, std::pair{12.4L, "12 %"},
                           std::pair{-3.0L, "-4 %"}})
        EXPECT_EQ(TFormSelEActValve::MarginText(m).remove(QChar(0x00A0)), QString::fromLatin1(text))
            << double(m);
    EXPECT_TRUE(TFormSelEActValve::MarginText(NA()).isEmpty());
}

TEST_F(SelEActValve, MarginsOnTheRatingsColoursAndEmptyWithoutAnActuator) {
    Suitable();
    // The flange margin needs a flange limit. The supply values 3 and 6 are there to be
    // overwritten by the dialog and given back on cancel.
    Set(Doc->MaxFlangeTorque(), 900);
    Set(Doc->pMinActuatorSupply(), 3);
    Set(Doc->pMaxActuatorSupply(), 6);
    TProbeDialog& d = Open();
    ASSERT_TRUE(Go("Q-100"));
    // This rating is shared and not owned here. It holds the dialog's current actuator, so Go has
    // to come before it is read.
    TActuatorRating* rating = uActValveFormula::ActuatorRating();
    for (auto [edit, set] : {std::pair{d.cxCurrencyEditSTS, mtSTS}, {d.cxCurrencyEditATE, mtATE},
                             {d.cxCurrencyEditMAST, mtMAST}, {d.cxCurrencyEditFlange, mtFlange}}) {
        // Text and colour are expected from the rating itself, which tests that each edit shows
        // its own margin. The fixed 24 % below then checks one number by itself: 20 Nm spare on 80
        // Nm is 25, less a half 24.5, rounded to the even 24.
        const Extended m = rating->GetMargins(set);
        ASSERT_FALSE(IsNA(m)) << int(set);
        EXPECT_EQ(edit->text(), TFormSelEActValve::MarginText(m)) << int(set);
        EXPECT_EQ(Background(edit), Hex(rating->GetColorCode(set))) << int(set);
    }
    // 100 Nm for 80 Nm: 25 per cent, shown as 24.
    EXPECT_EQ(d.cxCurrencyEditSTS->text().remove(QChar(0x00A0)), QStringLiteral("24 %"));
    EXPECT_TRUE(d.ActionOk->isEnabled());
    EXPECT_TRUE(d.ActionApply->isEnabled());
    EXPECT_EQ(d.cxEditOpenClosed->text(), QStringLiteral("100"));
    EXPECT_EQ(d.cxEditStall->text(), QStringLiteral("150"));
    EXPECT_EQ(d.cxEditSTSReq->text(), QStringLiteral("80"));
    TFormAVChart* chart = fAVChart::FormAVChart();
    // The chart is a shared form, and the dialog must have passed the document's stem limit on to
    // it.
    EXPECT_EQ(double(chart->MAST()), 1000.0);

    // A stem limit no actuator meets.
    Set(Doc->MAST(), 1);
    // With a limit of 1 Nm even the smallest stall torque, 75 Nm, is far too high, so the list
    // runs empty.
    d.CalcSourceCloneAfterCalculate(nullptr);
    ASSERT_EQ(d.FAVActuator->RecordCount(), 0);
    EXPECT_FALSE(d.ActionOk->isEnabled());
    EXPECT_FALSE(d.ActionApply->isEnabled());
    // Goes through whatever edits the margins page holds, so an edit added there later is covered
    // as well.
    for (QLineEdit* e : d.cxTabSheetMargins->findChildren<QLineEdit*>()) {
        EXPECT_TRUE(e->text().isEmpty()) << e->objectName().toStdString();
        EXPECT_EQ(Background(e), QStringLiteral("#ffffff")) << e->objectName().toStdString();
    }
    EXPECT_TRUE(d.cxEditOpenClosed->text().isEmpty());
    // Without an actuator the dialog clears the supply values in the document itself, not just on
    // screen.
    EXPECT_TRUE(IsNA(Doc->pMinActuatorSupply()->GetValue()));
    EXPECT_TRUE(IsNA(Doc->pMaxActuatorSupply()->GetValue()));
    // Cancel gives them back.
    d.reject();
    // Cancel returns to the state at opening, so the stem limit comes back as 1000 although the
    // test changed it behind the dialog's back.
    EXPECT_EQ(double(Doc->pMinActuatorSupply()->GetValue()), 3.0);
    EXPECT_EQ(double(Doc->MAST()->GetValue()), 1000.0);
}

TEST_F(SelEActValve, HeaderTellsTheFilterState) {
    Suitable();
    // A flange limit of 500 Nm lies below the stem limit of 1000 Nm, which is the condition for
    // offering the flange switch.
    Set(Doc->MaxFlangeTorque(), 500);
    TProbeDialog& d = Open();
    const QString filtered = QStringLiteral("Die Auswahl ist auf geeignete Antriebe gefiltert");
    EXPECT_EQ(d.cxFilteredListHeader->text(), filtered);
    // The flange limit below MAST offers its switch.
    EXPECT_TRUE(d.ActionConsiderFlange->isVisible());
    d.SetConsiderFlange(true);
    EXPECT_EQ(d.cxFilteredListHeader->text(), filtered + QStringLiteral(" - Flansch beruecksichtigt"));
    d.SetConsiderStall(false);
    // The flange is still considered here, but the note on the unchecked stall torque takes the
    // place of the flange note; the two are not joined.
    EXPECT_EQ(d.cxFilteredListHeader->text(),
              filtered + QStringLiteral(" - Kippmoment nicht geprueft"));
    d.SetCombinedView(true);
    EXPECT_EQ(d.cxFilteredListHeader->text(),
              filtered + QStringLiteral(" - Kippmoment nicht geprueft (%1)")
                             .arg(d.FAVActuator->RecordCount()));
    // The view stays combined, so the unfiltered sentence carries the record count too.
    d.ActionNoFilter->trigger();
    EXPECT_EQ(d.cxFilteredListHeader->text(),
              QStringLiteral("Die Auswahl enthaelt alle Antriebe der Datenbank und ist nicht "
                             "gefiltert (%1)")
                  .arg(d.FAVActuator->RecordCount()));
    EXPECT_FALSE(d.ActionConsiderFlange->isVisible());
    // "Empfehlung": filter on, flange off, stall on.
    d.ActionSuggestedActuator->trigger();
    EXPECT_TRUE(d.FilterActuators());
    EXPECT_FALSE(d.ConsiderFlange());
    EXPECT_TRUE(Doc->ConsiderStallTorque()->GetChecked());
    // With flange and stall back at their defaults no note is left, and the count stays because
    // the view is still combined.
    EXPECT_EQ(d.cxFilteredListHeader->text(),
              filtered + QStringLiteral(" (%1)").arg(d.FAVActuator->RecordCount()));
}

TEST_F(SelEActValve, ApplyWritesTheActuatorAndCancelRestoresTheDialogsEdits) {
    Suitable();
    TProbeDialog& d = Open();
    ASSERT_TRUE(Go("Q-100"));
    d.ActionApply->trigger();
    EXPECT_EQ(Doc->EAManufacturer()->GetText(), QStringLiteral("Alpha"));
    EXPECT_EQ(Doc->EASeries()->GetText(), QStringLiteral("AQ"));
    EXPECT_EQ(Doc->EAModel()->GetText(), QStringLiteral("Q-100"));
    // The expected name is built from the dialog's cursor, which must therefore still stand on
    // Q-100 after the apply. The next check pins the beginning of the text literally.
    EXPECT_EQ(Doc->EAModelName()->GetText(),
              TDataModuleEActuator::GetModelName(d.FAVActuator));
    EXPECT_TRUE(Doc->EAModelName()->GetText().startsWith(QStringLiteral("Q-100, AC, 200-240V")))
        << Doc->EAModelName()->GetText().toStdString();
    // The apply also stores the manufacturer in the user's settings.
    EXPECT_EQ(uRegisterOptions::GetStringFromRegistry(rkFileDialog, ofAVEAManufacturer,
                                                      rrmOnlyUser),
              QStringLiteral("Alpha"));
    EXPECT_TRUE(d.ActionSelectedActuator->isEnabled());
    // Requirements edited in the dialog after the apply.
    SetStatus(Doc->DesDutyClass(), dcModulating);
    // Edited after the apply on purpose: applying must not make the current requirements the new
    // state that cancel returns to.
    Set(Doc->Voltage(), 400);
    Set(Doc->DesOperatingTime(), 90);
    SetStatus(Doc->DesProtectionClassIEC(), pci67);
    d.reject();
    EXPECT_EQ(StatusOf(Doc->DesDutyClass()), dcOnOff);
    EXPECT_EQ(double(Doc->Voltage()->GetValue()), 230.0);
    EXPECT_EQ(double(Doc->DesOperatingTime()->GetValue()), 30.0);
    // Suitable does not set this class, so the value to return to is the empty one.
    EXPECT_EQ(StatusOf(Doc->DesProtectionClassIEC()), pciNA);
    // The applied actuator stays.
    EXPECT_EQ(Doc->EAModel()->GetText(), QStringLiteral("Q-100"));
    EXPECT_EQ(Doc->EAManufacturer()->GetText(), QStringLiteral("Alpha"));
}

TEST_F(SelEActValve, ApplyOnAnActiveDocumentFindsTheRecord) {
    Suitable();
    // Set before the activation, so that it already holds when the document becomes active.
    Doc->SetNoOptimization(true);
    Doc->SetActive(true);
    TProbeDialog& d = Open();
    ASSERT_TRUE(Go("Q-Min60s"));
    d.ActionApply->trigger();
    // 4 is the EID of Q-Min60s, whose 60 s are just within twice the desired 30 s, so the filter
    // keeps it.
    EXPECT_EQ(d.DocumentEID(), 4);
    EXPECT_EQ(Doc->EAModel()->GetText(), QStringLiteral("Q-Min60s"));
    // The document's actuator is the current one; the filter does not hide it.
    EXPECT_TRUE(d.CheckCurrent());
    // isVisibleTo tells whether the label would show along with its dialog. isVisible would be
    // false for a dialog that is not shown, whatever the label's state.
    EXPECT_FALSE(d.cxLabelCurrentNotShown->isVisibleTo(&d));
    // The dialog goes first, so that it does not have to follow the document being switched off.
    Dialog.reset();
    Doc->SetActive(false);
}

TEST_F(SelEActValve, OptionsOpenForElectricActuatorsAndTakeTheApplicationSwitch) {
    Suitable();
    TProbeDialog& d = Open();
    // The parameter Dialog hides the fixture's member of that name; inside the callback it is the
    // options dialog.
    d.OnOptions = [&](TFormEditActSelOptionsDlg& Dialog) {
        EXPECT_EQ(Dialog.DriveMedium(), drElectric);
        EXPECT_EQ(ShownPage(Dialog), Dialog.cxTabSheetThresholds);
        EXPECT_EQ(Dialog.SrcList->count(), 2) << "the makers of the electric-actuator database";
        EXPECT_TRUE(Dialog.cxCheckBoxConsiderApp->isChecked());
        // The box is cleared and the dialog accepted, so the selection must take the switch over.
        Dialog.cxCheckBoxConsiderApp->setChecked(false);
        return int(QDialog::Accepted);
    };
    d.ActionOptions->trigger();
    // The count proves that the callback ran; otherwise the checks inside it would be skipped
    // unnoticed.
    EXPECT_EQ(d.OptionsShown, 1);
    EXPECT_FALSE(d.ConsiderApp());
    d.OnOptions = [&](TFormEditActSelOptionsDlg& Dialog) {
        EXPECT_EQ(ShownPage(Dialog), Dialog.cxTabSheetFavorites);
        return int(QDialog::Rejected);
    };
    // The favourites action opens the same dialog on another page, and the count goes on from the
    // first run.
    d.ActionEditFavorites->trigger();
    EXPECT_EQ(d.OptionsShown, 2);
}

TEST_F(SelEActValve, FavouritesNarrowTheManufacturers) {
    // Written before the dialog opens, which takes its favourites from this setting as the hosted
    // callback answers false.
    uRegisterOptions::SetStringInRegistry(rkActuatedValve, ofEActFavorites, QStringLiteral("Beta"));
    Suitable();
    TProbeDialog& d = Open();
    ASSERT_EQ(d.Favorites().Count(), 1);
    d.ActionShowFavorites->trigger();
    EXPECT_TRUE(d.OnlyFavorites());
    EXPECT_EQ(Column(d.cxGridManufacturer, 0), QStringList{"Beta"});
    d.SetCombinedView(true);
    // Narrowing the makers also narrows the combined list. B-1 is Beta's one actuator and suits
    // the valve, so exactly it remains.
    EXPECT_EQ(Models(), QStringList{"B-1"});
}

// ---- the value dialogs ---------------------------------------------------------------------

namespace {

class SelectionComponents : public TSelEActValveFixture {};

} // namespace

TEST_F(SelectionComponents, WithoutASourceTheRunRaisesAndMakesNoForm) {
    for (auto* component : {static_cast<TCustomDSelActValve*>(new TDSelEActValve),
                            static_cast<TCustomDSelActValve*>(new TDSelActValve),
                            static_cast<TCustomDSelActValve*>(new TDSelAVValve)}) {
        // Takes ownership at once, so each component is freed even when a check ends the test
        // early.
        std::unique_ptr<TCustomDSelActValve> owned(component);
        // The object name appears in the error text and so has to be set before the run.
        component->setObjectName(QStringLiteral("DSelTest"));
        EXPECT_TRUE(component->ForceDropDownButton());
        // Caught by hand because the message is compared too. ADD_FAILURE does not throw, so a run
        // without an error is reported and does not end up in the handler.
        try {
            component->Execute(nullptr);
            ADD_FAILURE() << "no error";
        } catch (const std::exception& e) {
            EXPECT_EQ(QString::fromUtf8(e.what()),
                      QStringLiteral("Schwerwiegender Fehler: ValueDialog DSelTest is not "
                                     "connected to a CalcSource"));
        }
        // A run refused for want of a source is not counted.
        EXPECT_EQ(component->Runs(), 0);
    }
    TDSelEActValve electric;
    EXPECT_EQ(electric.GetCaption(), QStringLiteral("Antriebauswahl"));
    EXPECT_EQ(TDSelAVValve().GetCaption(), QStringLiteral("Ventilauswahl"));
    EXPECT_EQ(electric.FormSelEActValve(), nullptr);
}

TEST_F(SelectionComponents, UnderAnotherOwnerTheRunOpensAndActualizeReadsFalse) {
    Suitable();
    QObject owner;
    // The component belongs to the owner, a plain QObject on the stack, and is deleted with it
    // when the test ends.
    auto* component = new TDSelEActValve(&owner);
    component->SetCalcSource(Source.get());
    EXPECT_FALSE(component->ActualizeDisabled());
    // Under this owner the setting has no effect: it reads false before, after and during the run.
    component->SetActualizeDisabled(true);
    EXPECT_FALSE(component->ActualizeDisabled());
    int shown = 0;
    TFormSelEActValve* first = nullptr;
    // Stands in for showing the form, which exists during the run alone. The component's pointer
    // leads to it inside the callback and is null again after Execute.
    component->OnShowModal = [&](TFormSelEActValve& Form) {
        ++shown;
        first = &Form;
        EXPECT_EQ(component->FormSelEActValve(), &Form);
        EXPECT_TRUE(Form.Initialized());
        EXPECT_EQ(Form.GetSCM(), Doc.get());
        EXPECT_FALSE(component->ActualizeDisabled());
        return int(QDialog::Rejected);
    };
    component->Execute(nullptr);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(component->FormSelEActValve(), nullptr);
    // A failure inside the run frees the form all the same.
    component->OnShowModal = [&](TFormSelEActValve& Form) -> int {
        ++shown;
        EXPECT_EQ(component->FormSelEActValve(), &Form);
        throw std::runtime_error("shown badly");
    };
    // The exception must reach the caller of Execute unchanged, with the form already released.
    EXPECT_THROW(component->Execute(nullptr), std::runtime_error);
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(component->FormSelEActValve(), nullptr);
    // The run that failed inside the callback counts as well, unlike one refused for want of a
    // source.
    EXPECT_EQ(component->Runs(), 2);
}

} // namespace fSelEActValveTest
