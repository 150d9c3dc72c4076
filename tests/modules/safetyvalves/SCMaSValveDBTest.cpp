// The safety-valve entry document and the safety-valve database: the valve
// row written with its curves and measured points, the duplicate search,
// the replacement of the valve the document was opened from, and a failed
// write that leaves the database as it was.
#include "modules/safetyvalves/SCMaSValve.h"

#include "base/declarations/MathUtil.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/FormatSettings.h"
#include "core/framework/CompCalcLink.h"
#include "core/framework/CompCalcLinkItems.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/framework/UFormatSettingsSwitcher.h"
#include "tests/modules/safetyvalves/SafetyValveEntryFixture.h"

#include <QDate>
#include <QScopeGuard>

#include <cmath>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace SCMaSValveDBTest {

using MathUtil::NA;

namespace {

// Writes valves from entry documents into three linked tables (valves, curves, curve points) and
// compares the tables before and after. InsertInDB refuses a valve whose key values exist already,
// gets a curve id from InsertInCurve for each curve in use, stores these ids in a new valve row
// and, when an existing valve is saved in place, removes the old row and the curves nobody else
// uses. InsertInCurve returns the id of an equal stored curve or adds a new one with its points.
// The tests start with valves 50 and 51 and curves 70 and 71, so the next ids are 52 and 72.
class SafetyValveEntryDatabase : public TSafetyValveEntryTest {
protected:
    // The row of the valve written last (the highest id).
    std::unique_ptr<TYRKClientDataSet> NewestValve() {
        auto row = std::make_unique<TYRKClientDataSet>();
        // A clone has its own position, index and filter over the same data, so sorting and moving
        // it leaves the table's current valve alone.
        row->CloneCursor(db->SIVValve, true);
        // Sorted by id, because Last would otherwise follow the table's present order and not the
        // highest id.
        row->SetIndexFieldNames(QStringLiteral("ValveId"));
        row->Last();
        return row;
    }

    // Every field of every row of the curve and point tables, for a
    // comparison before and after.
    QStringList Snapshot() {
        QStringList rows;
        // The casts give the list one element type; without them the braces hold different pointer
        // types and the loop does not compile.
        for (TClientDataSet* t : {static_cast<TClientDataSet*>(db->SIVCurve), db->SIVCPoints,
                                  static_cast<TClientDataSet*>(db->SIVValve)}) {
            TYRKClientDataSet all;
            // Passing true resets the clone's settings, so rows hidden by a filter on the table
            // are part of the snapshot.
            all.CloneCursor(t, true);
            for (all.First(); !all.Eof(); all.Next()) {
                QStringList fields;
                for (int i = 0; i < all.FieldCount(); ++i)
                    fields << all.Fields(i)->AsString();
                rows << fields.join(u'|');
            }
        }
        return rows;
    }

    // The full text of the warning, including the carriage return between its two sentences; the
    // tests compare it exactly.
    static const QString cDuplicate;
};

const QString SafetyValveEntryDatabase::cDuplicate =
    QStringLiteral("Ein Ventil mit diesen Kennwerten existiert bereits.\r"
                   "Gegebenenfalls \"Zusaetzliche Bezeichnung\" aendern.");

} // namespace

TEST_F(SafetyValveEntryDatabase, AValveWithoutCurvesIsWrittenWithNullCurveAndLiftFields) {
    auto d = NewDocument();
    TMCMaSValve* m = d->GetMainCalcModuleaSValve();
    m->DN1()->SetText(QStringLiteral("DN 40"));
    // A nominal size the standard does not have: the row gets -1 as its DN2 and no DN2Value.
    m->DN2()->SetText(QStringLiteral("DN 99"));
    m->PN1()->SetText(QStringLiteral("PN 16"));
    m->A0()->SetValue(0);
    // More digits than are stored. The row holds 0.123456789 here and 12345.6789 for pMax.
    m->AlphaWL()->SetValue(0.123456789012345L);
    m->pMax()->SetValue(12345.678901234L);
    // A lift without a lift curve: H_D0Liq must stay null although hL has a value.
    m->hL()->SetValue(0.25L);
    // The blanks around the type are cut off before it is stored, and a GUID made of blanks alone
    // becomes null, not an empty text.
    m->TypeNo()->SetText(QStringLiteral("  B2  "));
    m->GUID()->SetText(QStringLiteral("   "));
    m->Ref1()->SetValue(0.03L);
    d->Calculate();
    const int curves = Count(db->SIVCurve);
    ASSERT_TRUE(d->InsertInDB(-1, true));
    EXPECT_TRUE(Boxes.isEmpty());
    EXPECT_EQ(Count(db->SIVCurve), curves);
    auto row = NewestValve();
    // One more than the highest id so far, 51.
    EXPECT_EQ(Field(*row, "ValveId").toInt(), 52);
    EXPECT_EQ(Field(*row, "SeriesID").toInt(), 3);
    for (const char* f :
         {"HLiqPoly", "HGasPoly", "ALiqPoly", "AGasPoly", "H_D0Liq", "H_D0Gas", "pMin", "PA0_P0",
          "AlphaWGas", "GUID", "Ref2", "API526Orifice", "DN2Value", "PN2Value"})
        EXPECT_TRUE(IsNull(*row, f)) << f;
    EXPECT_FALSE(IsNull(*row, "A0")) << "0 is a value";
    EXPECT_EQ(Field(*row, "A0").toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(Field(*row, "AlphaWLiquid").toDouble(), 0.123456789);
    EXPECT_DOUBLE_EQ(Field(*row, "pMax").toDouble(), 12345.67890);
    EXPECT_EQ(Field(*row, "TypNo").toString(), QStringLiteral("B2"));
    // Size and pressure stage are each stored twice, as a key of the standard's list (6 for DN 40,
    // 1 for PN 16) and as the plain number (40 and 16).
    EXPECT_EQ(Field(*row, "DN1").toInt(), 6);
    EXPECT_DOUBLE_EQ(Field(*row, "DN1Value").toDouble(), 40.0);
    EXPECT_EQ(Field(*row, "DN2").toInt(), -1) << "a size the standard lacks";
    EXPECT_EQ(Field(*row, "PN1").toInt(), 1);
    EXPECT_DOUBLE_EQ(Field(*row, "PN1Value").toDouble(), 16.0);
    // A stage that was not entered gets the same -1 as a size the standard lacks; here, too, the
    // value field is null.
    EXPECT_EQ(Field(*row, "PN2").toInt(), -1);
    EXPECT_EQ(Field(*row, "Flag").toString(), QStringLiteral("U"));
    EXPECT_EQ(Field(*row, "Ref1").toString(), QStringLiteral("0.03"));
    // Dates count in days from 30 December 1899. The expected value is a whole number, so the
    // field holds the day without a time.
    const double today = QDate(1899, 12, 30).daysTo(QDate::currentDate());
    EXPECT_EQ(row->FieldByName(QStringLiteral("Modified"))->AsDateTime(), today);
    // The copy's original stays.
    EXPECT_TRUE(Row(db->SIVValve, "ValveId", 50));
}

TEST_F(SafetyValveEntryDatabase, AnUndefinedAreaIsNullAndAMakerRecordHasNoFlag) {
    auto d = NewDocument();
    // Unavailable is stored as null, unlike the area of 0 in the test before, which is kept as a
    // value.
    d->GetMainCalcModuleaSValve()->A0()->SetValue(NA());
    // With this set the row gets no flag; an ordinary entry is marked "U".
    d->SetParKelvo(true);
    ASSERT_TRUE(d->InsertInDB(-1, false));
    auto row = NewestValve();
    EXPECT_TRUE(IsNull(*row, "A0"));
    EXPECT_TRUE(row->FieldByName(QStringLiteral("Flag"))->AsString().isEmpty());
    // The two valves of the start and the new one.
    EXPECT_EQ(Count(db->SIVValve), 3);
}

TEST_F(SafetyValveEntryDatabase, AnUnchangedValveIsSavedUnderANewIdAndReplacesTheOldOne) {
    auto d = NewDocument();
    EnterValve50(*d);
    // The liquid lift curve has to be in use, or nothing would be looked up and the reuse of curve
    // 70 below could not be seen.
    ASSERT_TRUE(d->GetMainCalcModuleaSValve()->funchL()->GetChecked());
    // Valve 50 is the one being saved, so its own row must not count as a duplicate even though
    // all key values are equal.
    ASSERT_TRUE(d->InsertInDB(50, false));
    EXPECT_TRUE(Boxes.isEmpty());
    EXPECT_FALSE(Row(db->SIVValve, "ValveId", 50)) << "the old valve is gone";
    auto row = Row(db->SIVValve, "ValveId", 52);
    ASSERT_TRUE(row);
    EXPECT_EQ(Field(*row, "HLiqPoly").toInt(), 70) << "the equal curve is reused";
    // Taken from the upper bound of the lift curve.
    EXPECT_DOUBLE_EQ(Field(*row, "H_D0Liq").toDouble(), 0.3);
    EXPECT_TRUE(IsNull(*row, "ALiqPoly"));
    // Curve 70 is still used; curve 71 was only the old valve's.
    EXPECT_TRUE(Row(db->SIVCurve, "CurveID", 70));
    EXPECT_FALSE(Row(db->SIVCurve, "CurveID", 71));
    // Still two points: reusing a curve does not append the document's points to it.
    EXPECT_EQ(Count(db->SIVCPoints, QStringLiteral("CurveId = 70")), 2);
}

TEST_F(SafetyValveEntryDatabase, ADuplicateIsRefusedWithAWarningAndNothingWritten) {
    struct TCase {
        const char* Name;
        int ValveId;
        bool CopyMode;
    };
    // Three ways to meet valve 50: in copy mode its own row counts as a duplicate, as 51 only row
    // 51 is left out of the search, and with -1 no row is left out.
    for (const TCase& c :
         {TCase{"the same valve as a copy", 50, true},
          TCase{"another valve's key values", 51, false}, TCase{"a new valve", -1, false}}) {
        // The fixture collects boxes across calls, so they are emptied for each case to expect
        // exactly one.
        Boxes.clear();
        Kinds.clear();
        auto d = NewDocument();
        EnterValve50(*d);
        // The new curves would be new rows and would rename curve 70.
        LoadCurve(*d, aw2pGas, {0.9L, 0.01L}, 1, 10);
        d->GetPointSeries(aw2pGas)->Add(1, 0.91L);
        d->Calculate();
        // Taken just before the call, so a curve or point written ahead of the refusal would show.
        const QStringList before = Snapshot();
        EXPECT_FALSE(d->InsertInDB(c.ValveId, c.CopyMode)) << c.Name;
        EXPECT_EQ(Boxes, QStringList{cDuplicate}) << c.Name;
        EXPECT_EQ(Kinds, QList<TMsgDlgType>{mtWarning}) << c.Name;
        EXPECT_EQ(Snapshot(), before) << c.Name;
    }
}

TEST_F(SafetyValveEntryDatabase, TheDuplicateFilterNamesEachKeyValue) {
    // The arguments are series, area, DN1, DN2 and type. An undefined number has to be asked for
    // with IS NULL, as a comparison with = does not find null. An empty type matches both null and
    // an empty text.
    EXPECT_EQ(TSCMaSValve::ValveFilter(3, QVariant(), 5, 6, QStringLiteral("")),
              QStringLiteral("((((SeriesID=3) and (A0 IS NULL)) and (DN1=5)) and (DN2=6)) and "
                             "(TypNo IS NULL or TypNo='')"));
    // The apostrophe in the type is doubled, or it would end the quoted text early. The -1 for DN2
    // is an ordinary value here and is compared with =.
    const QString named =
        TSCMaSValve::ValveFilter(3, 12.5, QVariant(), -1, QStringLiteral("O'Neil"));
    EXPECT_TRUE(named.contains(QStringLiteral("(TypNo='O''Neil')"))) << named.toStdString();
    EXPECT_TRUE(named.contains(QStringLiteral("(A0=12.5)"))) << named.toStdString();
    EXPECT_TRUE(named.contains(QStringLiteral("(DN1 IS NULL)"))) << named.toStdString();
    EXPECT_TRUE(named.contains(QStringLiteral("(DN2=-1)"))) << named.toStdString();
}

TEST_F(SafetyValveEntryDatabase, TheDuplicateFilterKeepsTheDecimalPointUnderAnyNumberFormat) {
    // A program started with a decimal comma.
    const TFormatSettings saved = Rtl::FormatSettings();
    TFormatSettings german = saved;
    german.DecimalSeparator = u',';
    Rtl::FormatSettings() = german;
    // The switcher has to take over the changed settings, both here and after they are put back.
    FormatSettingsSwitcher().Init();
    // The settings are global to the program, so they are restored on every way out of the test,
    // an exception included.
    const auto restore = qScopeGuard([&] {
        Rtl::FormatSettings() = saved;
        FormatSettingsSwitcher().Init();
    });
    // Written with the decimal comma, the area would read A0=0,25 and the filter expression would
    // no longer be a valid comparison.
    const QString filter = TSCMaSValve::ValveFilter(3, 0.25, 5, 6, QVariant());
    EXPECT_TRUE(filter.contains(QStringLiteral("(A0=0.25)"))) << filter.toStdString();
    // A row with a fractional area, so that the search itself runs with the filter and not just
    // its text is checked.
    Add(db->SIVValve, {{"ValveId", 60}, {"SeriesID", 4}, {"DN1", 5}, {"DN2", 6}, {"A0", 0.25}});
    TSCMaSValve d;
    EXPECT_TRUE(d.ValveAlreadyExists(4, 0.25, 5, 6, QVariant()));
    EXPECT_EQ(d.ValveAlreadyExistsValveID(), 60);
    // A curve with fractional bounds is found again.
    LoadCurve(d, aw2hLiq, {0.1L, 2}, 0, 0.3L);
    EXPECT_EQ(d.InsertInCurve(
                  *d.GetMainCalcModuleaSValve()->GetSIVDescription()->GetAlphaWFunction(aw2hLiq),
                  SCMaSValve::ctLiqAlphaH, QString(), aw2hLiq),
              70);
}

TEST_F(SafetyValveEntryDatabase, TheDuplicateSearchReturnsToTheCurrentValve) {
    TSCMaSValve d;
    // The current row is 51 while the search finds 50, so a search that moved the table's own
    // cursor would be noticed.
    db->SIVValve->Locate(QStringLiteral("ValveId"), 51);
    EXPECT_TRUE(d.ValveAlreadyExists(3, 100.0, 5, 6, QVariant()));
    EXPECT_EQ(d.ValveAlreadyExistsValveID(), 50);
    EXPECT_EQ(db->SIVValve->FieldByName(QStringLiteral("ValveId"))->AsInteger(), 51);
    // One key value differs in each of these two searches, first the type and then the series. A
    // search without a hit must leave the current row alone as well.
    EXPECT_FALSE(d.ValveAlreadyExists(3, 100.0, 5, 6, QStringLiteral("X")));
    EXPECT_FALSE(d.ValveAlreadyExists(4, 100.0, 5, 6, QVariant()));
    EXPECT_EQ(db->SIVValve->FieldByName(QStringLiteral("ValveId"))->AsInteger(), 51);
}

TEST_F(SafetyValveEntryDatabase, ThePolynomialLevelIsTheHighestCoefficientThatIsNotZero) {
    struct TCase {
        int Highest; // 0: K1 to K9 all zero
        int Level;
    };
    for (const TCase& c : {TCase{0, 0}, TCase{1, 1}, TCase{7, 7}, TCase{9, 9}}) {
        TSCMaSValve d;
        Extended k[10] = {0.5L};
        if (c.Highest > 0) {
            // A low coefficient is set besides the highest one. For 7 this gives K1 = 0.25, K2 to
            // K6 = 0 and K7 = 0.125: the level is 7, neither the number of nonzero coefficients
            // nor the place of the first gap.
            k[1] = 0.25L;
            k[c.Highest] = 0.125L;
        }
        LoadCurve(d, aw2hGas, {k[0], k[1], k[2], k[3], k[4], k[5], k[6], k[7], k[8], k[9]}, 0, 1);
        const int id = d.InsertInCurve(
            *d.GetMainCalcModuleaSValve()->GetSIVDescription()->GetAlphaWFunction(aw2hGas),
            SCMaSValve::ctGasAlphaH, QString(), aw2hGas);
        auto row = Row(db->SIVCurve, "CurveID", id);
        ASSERT_TRUE(row);
        EXPECT_EQ(Field(*row, "PolyLevel").toInt(), c.Level) << c.Highest;
    }
}

TEST_F(SafetyValveEntryDatabase, AnEqualCurveOfEitherPolynomialTypeIsReusedWithoutPoints) {
    TSCMaSValve d;
    // The last argument gives the curve the other polynomial type; coefficients and bounds alone
    // decide that it equals curve 70.
    LoadCurve(d, aw2hLiq, {0.1L, 2}, 0, 0.3L, 2);
    // This point is not stored, because the curve found already has its own two.
    d.GetPointSeries(aw2hLiq)->Add(0.5L, 0.5L);
    const int curves = Count(db->SIVCurve);
    const int id = d.InsertInCurve(
        *d.GetMainCalcModuleaSValve()->GetSIVDescription()->GetAlphaWFunction(aw2hLiq),
        SCMaSValve::ctLiqAlphaH, QStringLiteral("neu"), aw2hLiq);
    EXPECT_EQ(id, 70);
    EXPECT_EQ(Count(db->SIVCurve), curves);
    EXPECT_EQ(Count(db->SIVCPoints, QStringLiteral("CurveId = 70")), 2);
    // Another curve type or series is another curve.
    EXPECT_EQ(d.InsertInCurve(
                  *d.GetMainCalcModuleaSValve()->GetSIVDescription()->GetAlphaWFunction(aw2hLiq),
                  SCMaSValve::ctGasAlphaH, QString(), aw2hLiq),
              72);
}

TEST_F(SafetyValveEntryDatabase, AnEqualCurveIsReusedAsItIsForEveryValveThatSharesIt) {
    // Curve 70, shared by valves 50 and 51, keeps its name and fit errors
    // when a third valve with the same curve is written.
    const QStringList before = Snapshot();
    auto d = NewDocument();
    TMCMaSValve* m = d->GetMainCalcModuleaSValve();
    // An area that no stored valve has, so the valve is new although its curve is not.
    m->A0()->SetValue(300);
    LoadCurve(*d, aw2hLiq, {0.1L, 2}, 0, 0.3L);
    d->GetPointSeries(aw2hLiq)->Add(0.5L, 0.5L);
    d->Calculate();
    ASSERT_TRUE(d->InsertInDB(-1, true));
    EXPECT_EQ(Field(*NewestValve(), "HLiqPoly").toInt(), 70);
    auto curve = Row(db->SIVCurve, "CurveID", 70);
    ASSERT_TRUE(curve);
    EXPECT_EQ(Field(*curve, "Curvename").toString(), QStringLiteral("gemessen"));
    EXPECT_DOUBLE_EQ(Field(*curve, "MeanError").toDouble(), 0.01);
    EXPECT_DOUBLE_EQ(Field(*curve, "MaxError").toDouble(), 0.02);
    // Only the new valve row was added: no curve or point changed.
    QStringList after = Snapshot();
    EXPECT_EQ(after.size(), before.size() + 1);
    for (const QString& row : before)
        EXPECT_TRUE(after.removeOne(row)) << row.toStdString();
}

TEST_F(SafetyValveEntryDatabase, TheDuplicateSearchesIgnoreTheFiltersOfTheTables) {
    // The editor leaves filters on the tables (the series' curves, the one
    // valve it looked up): an equal curve and an equal valve are found all
    // the same, and the filters stay.
    const QString curveFilter = QStringLiteral("CurveID = 71");
    const QString valveFilter = QStringLiteral("ValveId = 51");
    // Hides curve 70, which the search has to find; the valve filter likewise hides valve 50.
    db->SIVCurve->SetFilter(curveFilter);
    db->SIVCurve->SetFiltered(true);
    db->SIVValve->SetFilter(valveFilter);
    db->SIVValve->SetFiltered(true);
    const int curves = Count(db->SIVCurve);
    TSCMaSValve d;
    LoadCurve(d, aw2hLiq, {0.1L, 2}, 0, 0.3L);
    EXPECT_EQ(d.InsertInCurve(
                  *d.GetMainCalcModuleaSValve()->GetSIVDescription()->GetAlphaWFunction(aw2hLiq),
                  SCMaSValve::ctLiqAlphaH, QString(), aw2hLiq),
              70);
    EXPECT_EQ(Count(db->SIVCurve), curves);
    EXPECT_TRUE(d.ValveAlreadyExists(3, 100.0, 5, 6, QVariant()));
    EXPECT_EQ(d.ValveAlreadyExistsValveID(), 50);
    EXPECT_EQ(db->SIVValve->FieldByName(QStringLiteral("ValveId"))->AsInteger(), 51);
    EXPECT_EQ(db->SIVCurve->Filter(), curveFilter);
    EXPECT_TRUE(db->SIVCurve->Filtered());
    EXPECT_EQ(db->SIVValve->Filter(), valveFilter);
    EXPECT_TRUE(db->SIVValve->Filtered());
    // A copy of valve 50 is refused although the table shows only valve 51.
    auto copy = NewDocument();
    EnterValve50(*copy);
    const QStringList before = Snapshot();
    // Saved as valve 51 with the key values of valve 50, which the table's filter does not show.
    EXPECT_FALSE(copy->InsertInDB(51, false));
    EXPECT_EQ(Boxes, QStringList{cDuplicate});
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(SafetyValveEntryDatabase, ACurveOfRegressionCoefficientsIsFoundAgainWhenSavedUnchanged) {
    // Coefficients with all the digits of a regression and bounds with more
    // digits than are stored: saved unchanged, the valve keeps its curve and
    // the curve its points.
    auto d = NewDocument();
    TMCMaSValve* m = d->GetMainCalcModuleaSValve();
    m->A0()->SetValue(400);
    // The stored numbers are shorter than these, so the search has to compare them as they are
    // stored. Compared with the full values, the valve's own curve would look like a different
    // one.
    LoadCurve(*d, aw2pGas, {0.61234567890123456789L, 1.0L / 3, -2.0L / 7}, 1.00000000004L,
              12.3456789012345L);
    d->GetPointSeries(aw2pGas)->Add(2, 0.7L);
    d->Calculate();
    ASSERT_TRUE(d->InsertInDB(-1, true));
    const int valve = Field(*NewestValve(), "ValveId").toInt();
    const int curve = Field(*NewestValve(), "AGasPoly").toInt();
    // Without points in the document the second save could not write the point again. The one
    // point counted at the end therefore shows that the curve was kept and not replaced.
    d->GetPointSeries(aw2pGas)->Clear();
    ASSERT_TRUE(d->InsertInDB(valve, false));
    EXPECT_EQ(Field(*NewestValve(), "AGasPoly").toInt(), curve);
    EXPECT_EQ(Count(db->SIVCPoints, QStringLiteral("CurveId = %1").arg(curve)), 1);
}

TEST_F(SafetyValveEntryDatabase, ANewCurveGetsItsPointsNumberedFromOne) {
    TSCMaSValve d;
    LoadCurve(d, aw2pLiq, {0.6L, 0.001L}, 1, 40);
    TPointSeries points;
    points.Add(1, 0.6L);
    points.Add(20, 0.62L);
    points.Add(40, 0.64L);
    d.SetPointSeries(aw2pLiq, points);
    // Called directly, without a valve, so the curve and its points are looked at alone.
    const int id = d.InsertInCurve(
        *d.GetMainCalcModuleaSValve()->GetSIVDescription()->GetAlphaWFunction(aw2pLiq),
        SCMaSValve::ctLiqAlphaP, QString(), aw2pLiq);
    EXPECT_EQ(id, 72);
    TYRKClientDataSet written;
    written.CloneCursor(db->SIVCPoints, true);
    written.SetFilter(QStringLiteral("CurveId = 72"));
    written.SetFiltered(true);
    written.SetIndexFieldNames(QStringLiteral("MeasurePointId"));
    ASSERT_EQ(written.RecordCount(), 3);
    int n = 0;
    for (written.First(); !written.Eof(); written.Next()) {
        ++n;
        EXPECT_EQ(Field(written, "MeasurePointId").toInt(), n);
        // Points are numbered from 1 in the table but from 0 in the series, hence n - 1.
        EXPECT_DOUBLE_EQ(Field(written, "x").toDouble(), double(points.XValue(n - 1)));
        EXPECT_DOUBLE_EQ(Field(written, "y").toDouble(), double(points.YValue(n - 1)));
    }
    auto row = Row(db->SIVCurve, "CurveID", 72);
    EXPECT_EQ(Field(*row, "SeriesID").toInt(), 3);
    EXPECT_EQ(Field(*row, "CurveTypeID").toInt(), 12);
    EXPECT_TRUE(IsNull(*row, "MeanError"));
}

TEST_F(SafetyValveEntryDatabase, TwoValvesWithEqualCurvesShareThemAndDeletingOneKeepsThem) {
    int ids[2] = {};
    for (int i = 0; i < 2; ++i) {
        auto d = NewDocument();
        TMCMaSValve* m = d->GetMainCalcModuleaSValve();
        // Areas of 300 and 301 keep the second valve from being refused as a duplicate of the
        // first; their curves are equal.
        m->A0()->SetValue(300 + i);
        LoadCurve(*d, aw2hGas, {0.2L, 1.5L}, 0.05L, 0.28L);
        d->GetPointSeries(aw2hGas)->Add(0.1L, 0.35L);
        d->Calculate();
        ASSERT_TRUE(d->InsertInDB(-1, true)) << i;
        auto row = NewestValve();
        ids[i] = Field(*row, "ValveId").toInt();
        EXPECT_DOUBLE_EQ(Field(*row, "H_D0Gas").toDouble(), 0.28) << i;
    }
    auto first = Row(db->SIVValve, "ValveId", ids[0]);
    auto second = Row(db->SIVValve, "ValveId", ids[1]);
    const int curve = Field(*first, "HGasPoly").toInt();
    EXPECT_EQ(Field(*second, "HGasPoly").toInt(), curve);
    auto row = Row(db->SIVCurve, "CurveID", curve);
    ASSERT_TRUE(row);
    EXPECT_EQ(Field(*row, "CurveTypeID").toInt(), int(SCMaSValve::ctGasAlphaH));
    // Both documents brought the same point, but it was written once, with the first valve.
    EXPECT_EQ(Count(db->SIVCPoints, QStringLiteral("CurveId = %1").arg(curve)), 1);
    // Deletes just those curves of the valve that no other valve refers to; the second valve still
    // uses this one.
    ASSERT_TRUE(db->DeleteValveAndCurves(ids[0]));
    EXPECT_TRUE(Row(db->SIVCurve, "CurveID", curve));
}

TEST_F(SafetyValveEntryDatabase, AFailedWriteLeavesTheDatabaseAsItWas) {
    struct TCase {
        const char* Name;
        TClientDataSet* Table;
        int FailAt; // the post that fails, from 1
    };
    // The failures hit different stages of one save: the post of the valve row, a point after its
    // curve and first point, and a curve after another was written.
    for (const TCase& c :
         {TCase{"the valve row", db->SIVValve, 1}, TCase{"the second point", db->SIVCPoints, 2},
          TCase{"the second curve", db->SIVCurve, 2}}) {
        auto d = NewDocument();
        EnterValve50(*d);
        // Two new curves with two points each, so that a second curve post and a second point post
        // take place at all; the liquid curve is reused and posts nothing.
        LoadCurve(*d, aw2hGas, {0.3L, 1}, 0, 0.25L);
        LoadCurve(*d, aw2pGas, {0.8L}, 1, 10);
        for (teAWs2 kind : {aw2hGas, aw2pGas}) {
            d->GetPointSeries(kind)->Add(0.1L, 0.4L);
            d->GetPointSeries(kind)->Add(0.2L, 0.5L);
        }
        d->Calculate();
        const QStringList before = Snapshot();
        // Equal rows are not enough: undoing the work by further edits could leave entries in the
        // change log, so its length is compared too.
        const int changes = db->SIVCurve->ChangeCount();
        int posts = 0;
        // Runs before a row is stored. The handler refers to posts and c of this pass, so it has
        // to be removed before they go out of scope.
        c.Table->BeforePost = [&](TDataSet&) {
            if (++posts == c.FailAt) throw Exception(QStringLiteral("Datenträger voll"));
        };
        // The error must reach the caller; a save that cleaned up but kept quiet would look like a
        // success.
        EXPECT_THROW(d->InsertInDB(50, false), Exception) << c.Name;
        c.Table->BeforePost = nullptr;
        EXPECT_EQ(Snapshot(), before) << c.Name;
        EXPECT_EQ(db->SIVCurve->ChangeCount(), changes) << c.Name;
        // The old valve may go only once its replacement is complete.
        EXPECT_TRUE(Row(db->SIVValve, "ValveId", 50)) << c.Name;
    }
}

TEST_F(SafetyValveEntryDatabase, AWriteWhileChangesAreNotLoggedStaysUnlogged) {
    // Logging is off for all three tables, and merging empties their logs, so the counts checked
    // below start from 0.
    db->SetLogChanges(false);
    db->SIVValve->MergeChangeLog();
    db->SIVCurve->MergeChangeLog();
    db->SIVCPoints->MergeChangeLog();
    auto d = NewDocument();
    LoadCurve(*d, aw2pGas, {0.8L}, 1, 10);
    d->GetPointSeries(aw2pGas)->Add(1, 0.8L);
    d->Calculate();
    ASSERT_TRUE(d->InsertInDB(-1, true));
    for (TClientDataSet* t : {static_cast<TClientDataSet*>(db->SIVValve),
                              static_cast<TClientDataSet*>(db->SIVCurve), db->SIVCPoints}) {
        // A save that needs the log to undo a failure must switch it off again and leave no
        // entries behind.
        EXPECT_FALSE(t->LogChanges());
        EXPECT_EQ(t->ChangeCount(), 0);
    }
    EXPECT_EQ(Count(db->SIVValve), 3);
    // Puts the database back into its logging state at the end.
    db->SetLogChanges(true);
}

} // namespace SCMaSValveDBTest
