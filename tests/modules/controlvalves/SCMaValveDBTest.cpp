// The valve record document and the valve database: a record loaded from its
// valve description, and the edited record written back with its curves and
// measured points.
#include "modules/controlvalves/SCMaValve.h"

#include "base/declarations/MathUtil.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/FormatSettings.h"
#include "core/framework/CompCalcLink.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/UFormatSettingsSwitcher.h"
#include "modulebase/UDBControlValveInterface.h"
#include "tests/modules/controlvalves/ValveRecordFixture.h"

#include <QDate>
#include <QLocale>

#include <cmath>

using MathUtil::IsAvail;
using MathUtil::IsNA;
using MathUtil::NA;

namespace {

// Adds readers for the written rows to the shared record fixture. They each open a clone of a
// database table with its own cursor, so counting, sorting or filtering in a test never moves the
// table that the code under test works on.
class ValveRecordDatabase : public TValveRecordTest {
protected:
    // A globe valve of series 10 as the editor leaves it: DN 50, Kvs 25,
    // linear, no curves; it has the key values of valve 102.
    std::unique_ptr<TSCMaValve> NewRecord() {
        // Key values equal to those of valve 102 mean that a record left exactly like this is
        // refused on insertion. A test that expects a new row has to change at least one key value
        // first, such as the Kvs, the characteristic type or the additional description.
        auto d = NewDocument();
        TMCMaValve* m = d->GetMainCalcModuleaValve();
        m->ValveType()->SetSwitchStatus(vtGlobe);
        m->DNV()->SetText(QStringLiteral("DN 50"));
        m->kvs()->SetValue(25);
        m->CharacteristicType()->SetSwitchStatus(ctLinear);
        return d;
    }

    // The clone is opened with its settings reset, so a filter set on the table does not lower the
    // count.
    int Count(TClientDataSet* Table) {
        TYRKClientDataSet all;
        all.CloneCursor(Table, true);
        return all.RecordCount();
    }

    // The row of the valve written last (the highest id).
    std::unique_ptr<TYRKClientDataSet> NewestValve() {
        // Relies on new rows getting an id above the existing ones: the fixture's valves end at
        // 102, so the first insertion is found as 103. The caller owns the clone, which stands on
        // the last row by id.
        auto row = std::make_unique<TYRKClientDataSet>();
        row->CloneCursor(db->FOVBase, true);
        row->SetIndexFieldNames(QStringLiteral("VALVEID"));
        row->Last();
        return row;
    }

    // Gives null when no curve has the id, so pass an id just read from a valve row before using
    // the result unchecked.
    std::unique_ptr<TYRKClientDataSet> CurveRow(int Id) {
        auto row = std::make_unique<TYRKClientDataSet>();
        row->CloneCursor(db->FOVCurve, true);
        if (!row->Locate(QStringLiteral("CurveId"), Id)) return nullptr;
        return row;
    }

    // Zero means a curve without measured points, but also an id that no curve has. Check the
    // curve itself with CurveRow where the difference matters.
    int PointsOf(int CurveId) {
        TYRKClientDataSet points;
        points.CloneCursor(db->FOVCPoints, true);
        points.SetFilter(QStringLiteral("CurveId = %1").arg(CurveId));
        points.SetFiltered(true);
        return points.RecordCount();
    }

    // An empty column comes back as a null variant, and toInt() turns that into 0. Where a stored
    // 0 must be told from an empty column, ask isNull() or compare the variants, as the VLowNoise
    // check does.
    static QVariant Field(TDataSet& Row, const char* Name) {
        return Row.FieldByName(QString::fromLatin1(Name))->Value();
    }
};

} // namespace

// Fills the description with values that mostly differ from each other, so that two fields swapped
// in SetDataByValveDescription show up, then loads it twice. The second load changes only a few
// entries on the same description; everything else still holds the values of the first.
TEST_F(ValveRecordDatabase, ARecordIsLoadedFromItsValveDescription) {
    auto d = NewDocument();
    TMCMaValve* m = d->GetMainCalcModuleaValve();
    tValveDescription& v = *m->GetValveDescription();
    v.SetValveTypeIndex(1);
    v.SetValveTrim(14);
    v.SetValveFound(true);
    // Decides which size names are offered: with 3 the lists hold DN and inch names together, with
    // the 2 of the second load the DNV list holds inch names alone and the ANSI text becomes the
    // shown size.
    v.SetStandardId(3);
    v.SetDNText(QStringLiteral("DN 80"));
    v.SetDNInletText(QStringLiteral("DN 80"));
    v.SetDNBodyText(QStringLiteral("DN 100"));
    v.SetANSIText(QStringLiteral("3\""));
    v.SetPNText(QStringLiteral("PN 40"));
    v.SetPNClassText(QStringLiteral("Class 300"));
    v.SetMinPNText(QStringLiteral("PN 16"));
    v.SetModified(45000);
    v.SetCharacteristicType(ctLinear);
    v.Setkvs(63);
    v.SetCvs(72.8);
    v.Setkv100m(64);
    v.SetSeat(50);
    v.SetSndDN(QStringLiteral("mit Heizmantel"));
    v.SetStroke(30);
    v.SetAn(120);
    v.SetnSt(3);
    v.Setn0(0);
    v.Setdh(4);
    v.SetValveDpMax(25);
    v.Bellows = true;
    v.SetModelCode(QStringLiteral("AX-80"));
    v.SetSeatSealing(sdClassV);
    v.SetuMaxCav(2.5);
    v.SettMaxValve(300);
    v.SetInterceptLiq(-6.5);
    v.SetDlaGas(-2);
    v.SetLowNoiseDesignLiq(lnSilentPack);
    v.SetFlSquare75(0.8);
    v.SetKc75(0.6);
    v.GlobeClass = gcShaftGuided;
    v.ValveClass = vcMultiStageStd;
    v.InwardFlow = ifClosing;
    v.SetApplication(2);
    v.HardClass = haHardOutlet;
    v.SetActuatorType(atPneumatic);
    // The description counts these choices from 1 for no: the 2 must arrive as lnYes and the 1
    // below as acNo. The database columns use other codes for the same choices, 1 for yes and 0
    // for no.
    v.SetLowNoise(2);
    v.SetAntiCav(1);
    // Set by hand so that the check after the load proves the flag is cleared by loading and was
    // not merely unset from the start.
    v.ValveFunction(vmFl2).HasChanged = true;

    // The bracket has to be open before the call, because SetDataByValveDescription ends it
    // itself. The caller must not end it a second time.
    d->BeginSetValues();
    d->SetDataByValveDescription();
    EXPECT_TRUE(d->GetActive()) << "the method closes the caller's bracket";
    EXPECT_EQ(d->Identifier()->GetText(), v.BuildValveName(true, true));
    EXPECT_EQ(m->ValveType()->GetSwitchStatus(), vtGlobe);
    EXPECT_EQ(m->GlobeType()->GetSwitchStatus(), gdMultiholePlug);
    EXPECT_EQ(m->GlobeType()->GetInputState(), isUser);
    EXPECT_EQ(m->DNV()->GetText(), QStringLiteral("DN 80"));
    EXPECT_EQ(m->DNBody()->GetText(), QStringLiteral("DN 100"));
    // Follows from inlet and outlet both being DN 80; the body's DN 100 plays no part. In the
    // second load the inlet is 2" against an outlet of 3", and the box is cleared.
    EXPECT_TRUE(m->LineValveSize()->GetChecked());
    EXPECT_EQ(d->WhenModified()->GetValue(), 45000);
    EXPECT_EQ(m->PN()->GetText(), QStringLiteral("PN 40"));
    EXPECT_EQ(m->PNclass()->GetText(), QStringLiteral("Class 300"));
    EXPECT_EQ(m->MinPN()->GetText(), QStringLiteral("PN 16"));
    EXPECT_EQ(m->CharacteristicType()->GetSwitchStatus(), ctLinear);
    EXPECT_EQ(m->kvs()->GetValue(), 63);
    EXPECT_EQ(double(m->Cvs()->GetValue()), 72.8);
    EXPECT_EQ(m->kv100m()->GetValue(), 64);
    EXPECT_EQ(m->Seat()->GetValue(), 50);
    EXPECT_EQ(m->SndDn()->GetText(), QStringLiteral("mit Heizmantel"));
    EXPECT_EQ(m->Stroke()->GetValue(), 30);
    EXPECT_EQ(m->An()->GetValue(), 120);
    EXPECT_EQ(m->KvnorAn()->GetSwitchStatus(), msAn) << "only An is known";
    EXPECT_EQ(m->nSt()->GetValue(), 3);
    EXPECT_EQ(m->n0()->GetValue(), 0) << "no holes is a count";
    EXPECT_EQ(m->dh()->GetValue(), 4);
    EXPECT_EQ(m->ValveDpmax()->GetValue(), 25);
    EXPECT_TRUE(m->Bellows()->GetChecked());
    EXPECT_FALSE(m->BalancedTrim()->GetChecked());
    EXPECT_EQ(m->ModelCode()->GetText(), QStringLiteral("AX-80"));
    EXPECT_EQ(m->SeatSealing()->GetSwitchStatus(), sdClassV);
    EXPECT_EQ(double(m->uMaxCav()->GetValue()), 2.5);
    EXPECT_EQ(m->tMaxValve()->GetValue(), 300);
    EXPECT_EQ(double(m->f1()->GetValue()), -6.5);
    // The description was given an intercept but no slope for liquids, so f2 must stay not
    // available instead of turning into a zero that would count as a value.
    EXPECT_TRUE(IsNA(m->f2()->GetValue()));
    EXPECT_EQ(m->dLaCoGas()->GetValue(), -2);
    EXPECT_EQ(m->LowNoiseDesignLiq()->GetSwitchStatus(), lnSilentPack);
    EXPECT_EQ(double(m->fl2_75()->GetValue()), 0.8);
    EXPECT_EQ(double(m->kc_75()->GetValue()), 0.6);
    EXPECT_EQ(m->GlobeClass()->GetSwitchStatus(), gcShaftGuided);
    EXPECT_EQ(m->ValveClass()->GetSwitchStatus(), vcMultiStageStd);
    EXPECT_EQ(m->InwardFlow()->GetSwitchStatus(), ifClosing);
    EXPECT_EQ(m->Application()->GetSwitchStatus(), 2);
    EXPECT_EQ(m->HardClass()->GetSwitchStatus(), haHardOutlet);
    EXPECT_EQ(m->ActuatorType()->GetSwitchStatus(), atPneumatic);
    EXPECT_EQ(m->LowNoise()->GetSwitchStatus(), lnYes);
    EXPECT_EQ(m->AntiCav()->GetSwitchStatus(), acNo);
    EXPECT_FALSE(v.ValveFunction(vmFl2).HasChanged);
    // Both standards: the DN names by size, then the inch names; the
    // ratings by their standard.
    EXPECT_EQ(Values(m->DNV()), (QStringList{"DN 50", "DN 80", "DN 100", "2\"", "3\"", "4\""}));
    EXPECT_EQ(Values(m->DNBody()), Values(m->DNV()));
    EXPECT_EQ(Values(m->PN()), (QStringList{"PN 16", "PN 40"}));
    EXPECT_EQ(Values(m->MinPNclass()), QStringList{"Class 300"});

    // An unknown hole count, a stage count of none, the ANSI sizes.
    v.Setn0(-1);
    // Zero means different things for the two counts: n0 keeps 0 as a real number of holes and
    // takes -1 as unknown, while a stage count of 0 already means unknown and loads as NA.
    v.SetnSt(0);
    // An still holds 120 from the first load. The switch going from msAn to msKvn therefore shows
    // that Cn takes precedence once both are known.
    v.SetCn(10);
    v.SetStandardId(2);
    v.SetANSIInletText(QStringLiteral("2\""));
    d->BeginSetValues();
    d->SetDataByValveDescription();
    EXPECT_TRUE(IsNA(m->n0()->GetValue()));
    EXPECT_TRUE(IsNA(m->nSt()->GetValue()));
    EXPECT_EQ(m->KvnorAn()->GetSwitchStatus(), msKvn);
    EXPECT_EQ(m->DNV()->GetText(), QStringLiteral("3\""));
    EXPECT_FALSE(m->LineValveSize()->GetChecked());
    EXPECT_EQ(Values(m->DNV()), (QStringList{"2\"", "3\"", "4\""}));
    // The inlet list keeps the names it had.
    EXPECT_EQ(Values(m->DNInlet()).size(), 6);
}

// Writes one record with nearly every kind of field set and reads the row back column by column.
// The values are picked to show the conversions on the way: rounding, trimming, names turned into
// ids, enum values turned into stored codes, and entries that are left empty on purpose.
TEST_F(ValveRecordDatabase, TheNewRowHoldsTheRecordInTheStoredCodes) {
    // A fixed clock with a fraction of a day. Only the whole days reach the Modified column, so
    // 45123.75 must be stored as the date 45123 days after the base day.
    CompCalcLink::SetNowFunction([] { return 45123.75; });
    auto d = NewRecord();
    TMCMaValve* m = d->GetMainCalcModuleaValve();
    // Carries more digits than the KVS column keeps: 12.3456789012345 must be stored as
    // 12.3456789. The Cvs below is just as long but has to arrive unrounded; 14.27123457 is what
    // the same rounding would have made of it.
    m->kvs()->SetValue(12.3456789012345L);
    m->DNInlet()->SetText(QStringLiteral("DN 50"));
    m->DNBody()->SetText(QStringLiteral("DN 80"));
    m->PN()->SetText(QStringLiteral("pn 40"));
    m->PNclass()->SetText(QStringLiteral("Class 300"));
    m->SndDn()->SetText(QStringLiteral("  Sonderausfuehrung "));
    m->n0()->SetValue(0);
    m->nSt()->SetValue(4);
    m->LowNoise()->SetSwitchStatus(lnYes);
    m->AntiCav()->SetSwitchStatus(acNo);
    m->SeatSealing()->SetSwitchStatus(sdClassVI);
    m->ValveClass()->SetSwitchStatus(vcHeavyDuty);
    m->Cvs()->SetValue(14.271234567891234L);
    m->ModelCode()->SetText(QStringLiteral("M-1"));
    m->Ref1()->SetText(QStringLiteral("R1"));
    // The first argument is the id of the row being edited, and 0 stands for none. The time stamp
    // is taken during this call, so the fixed clock may be released only afterwards.
    EXPECT_TRUE(d->InsertInDB(0, true, 0));
    CompCalcLink::SetNowFunction({});
    auto row = NewestValve();
    EXPECT_EQ(Field(*row, "VALVEID").toInt(), 103);
    EXPECT_EQ(Field(*row, "SeriesID").toInt(), 10);
    EXPECT_EQ(Field(*row, "KVS").toDouble(), 12.34567890);
    EXPECT_EQ(Field(*row, "Cvs").toDouble(), double(m->Cvs()->GetValue())) << "not rounded";
    EXPECT_NE(Field(*row, "Cvs").toDouble(), 14.27123457);
    EXPECT_EQ(Field(*row, "NominalDiameterId").toInt(), 1);
    EXPECT_EQ(Field(*row, "DNValue").toDouble(), 50);
    EXPECT_TRUE(Field(*row, "DNInlet").isNull()) << "an inlet equal to the outlet";
    EXPECT_EQ(Field(*row, "DNBody").toInt(), 2);
    EXPECT_EQ(Field(*row, "PressureClassId").toInt(), 2) << "ratings ignore case";
    EXPECT_EQ(Field(*row, "ANSIclassID").toInt(), 3);
    EXPECT_TRUE(Field(*row, "MinPressureClassID").isNull());
    // Without a curve this column holds a negative code, -2 for linear, where a record with a
    // measured characteristic holds a curve id such as 1003. Code that follows the column to the
    // curve table has to tell the two apart.
    EXPECT_EQ(Field(*row, "Characteristic").toInt(), -2);
    EXPECT_EQ(Field(*row, "CharTypeID").toInt(), 2);
    EXPECT_EQ(Field(*row, "SND_DN").toString(), QStringLiteral("Sonderausfuehrung"));
    EXPECT_EQ(Field(*row, "Flag").toString(), QStringLiteral("U"));
    EXPECT_EQ(Field(*row, "Modified").toDate(), QDate(1899, 12, 30).addDays(45123));
    EXPECT_TRUE(Field(*row, "n_holes").isNull()) << "a count of no holes is not stored";
    EXPECT_EQ(Field(*row, "nSt").toInt(), 4);
    EXPECT_EQ(Field(*row, "VLowNoise").toInt(), 1);
    EXPECT_EQ(Field(*row, "vAntiCav").toInt(), 0);
    EXPECT_EQ(Field(*row, "SeatSealing").toInt(), 3);
    EXPECT_EQ(Field(*row, "VValveClass").toInt(), 2);
    EXPECT_TRUE(Field(*row, "VGlobeClass").isNull());
    EXPECT_EQ(Field(*row, "ModelCode").toString(), QStringLiteral("M-1"));
    EXPECT_EQ(Field(*row, "Ref1").toString(), QStringLiteral("R1"));
    EXPECT_TRUE(Field(*row, "GUID").isNull());
    // The shown sound exponents; the correction level only without them.
    EXPECT_EQ(Field(*row, "f1Value").toDouble(), -7);
    EXPECT_EQ(Field(*row, "g1Value").toDouble(), -3.2);
    EXPECT_TRUE(Field(*row, "dlaLiqValue").isNull());
    EXPECT_TRUE(Field(*row, "Valid").isNull());
    EXPECT_TRUE(Field(*row, "FL2Curve").isNull());
    // The series' values fill what the record leaves empty.
    EXPECT_EQ(Field(*row, "kv100m").toDouble(), double(Field(*row, "KVS").toDouble()));
    EXPECT_EQ(Field(*row, "Cv100m").toInt(), 1) << "the manufacturer";
    // The globe detail was never chosen, so no trim code is written by the record and the 11 of
    // the series is filled in when the row is posted.
    EXPECT_EQ(Field(*row, "ValveTrimType").toInt(), 11) << "no trim of its own";

    // Maker mode, and the codes of the other choices.
    for (const auto& [lowNoise, stored] :
         {std::pair{lnUndef, QVariant()}, std::pair{lnNo, QVariant(0)}}) {
        // Each pass needs a fresh record whose key values are still free. The seat of 20 plus the
        // enum value keeps it apart from valve 102 and from the record of the other pass.
        auto maker = NewRecord();
        maker->SetParKelvo(true);
        maker->GetMainCalcModuleaValve()->LowNoise()->SetSwitchStatus(lowNoise);
        maker->GetMainCalcModuleaValve()->Seat()->SetValue(20 + lowNoise);
        EXPECT_TRUE(maker->InsertInDB(0, true, 0));
        auto made = NewestValve();
        EXPECT_EQ(Field(*made, "Flag").toString(), QStringLiteral("F"));
        // An undefined choice must leave the column empty while a plain no is stored as 0, which
        // is why variants are compared here and not integers.
        EXPECT_EQ(Field(*made, "VLowNoise"), stored) << int(lowNoise);
    }
    EXPECT_TRUE(Boxes.isEmpty()) << Boxes.join(u'|').toStdString();
}

// GetTrimTypeNo fills the code only if the record has a detail and that detail is not the series'
// own. A cage trim is 13: against a series with 11 the 13 is stored, against a series with 13 the
// code stays empty, and so it does without a detail.
TEST_F(ValveRecordDatabase, TheTrimCodeIsStoredWhereItDiffersFromTheSeries) {
    for (const auto& [detail, series, stored] :
         {std::tuple{gdCageTrim, 11, QVariant(13)}, std::tuple{gdCageTrim, 13, QVariant()},
          std::tuple{gdNA, 11, QVariant()}}) {
        auto d = NewRecord();
        d->GetMainCalcModuleaValve()->GlobeType()->SetSwitchStatus(detail);
        QVariant code;
        d->GetTrimTypeNo(series, code);
        EXPECT_EQ(code, stored) << int(detail) << " " << series;
    }
}

// Follows two curves from the description through Calculate and InsertInDB into the curve and
// point tables, then writes a second valve of the same series to see that an equal characteristic
// is reused and not stored again.
TEST_F(ValveRecordDatabase, CurvesAreWrittenWithTheirPointsAndSharedWithinASeries) {
    auto d = NewRecord();
    TMCMaValve* m = d->GetMainCalcModuleaValve();
    tValveDescription* v = m->GetValveDescription();
    // A measured characteristic from 5 % with two points, and a constant xFz.
    v->SetCharacteristicType(ctMVLin);
    // The coefficients are k0 and k1, valid from 0.05 to 1. At the lower limit the line gives 0.01
    // + 0.99 × 0.05 = 0.0595, close to the measured 0.06, and at full opening it gives 1.
    v->LoadByHand(vmCharacteristic, {0.01L, 0.99L}, false, 1, 0.05L, 1);
    v->LoadByHand(vmZy, {0.45L}, false, 0.9L, 0.1L, 1);
    TPointSeries points;
    points.Add(0.05L, 0.06L);
    points.Add(1, 1);
    d->SetPointSeries(vmCharacteristic, points);
    // The constant curve is given the same points on purpose: a curve of level 0 is stored without
    // them, so none may turn up under its id later.
    d->SetPointSeries(vmZy, points);
    // A value that must not survive the insertion. Writing a new characteristic replaces it with
    // the curve's lower limit, 0.05.
    m->DeadAngle()->SetValue(3);
    d->Calculate();
    ASSERT_TRUE(m->CharFunc()->GetChecked());
    // Taken before the insertion, so that the later checks can demand exactly two new curves, and
    // still only two after the second valve.
    const int curves = Count(db->FOVCurve);
    ASSERT_TRUE(d->InsertInDB(0, true, 0));
    auto row = NewestValve();
    const int charId = Field(*row, "Characteristic").toInt();
    const int zyId = Field(*row, "ZYCurve").toInt();
    // The next free id: 1001 and 1002 are the curves of valve 101.
    EXPECT_EQ(charId, 1003);
    EXPECT_EQ(Field(*row, "CharTypeID").toInt(), ctMVLin + 1);
    // The new characteristic's lower limit is the dead angle.
    EXPECT_EQ(double(m->DeadAngle()->GetValue()), 0.05);
    EXPECT_EQ(Field(*row, "DeadAngle").toDouble(), 0.05);
    EXPECT_EQ(Count(db->FOVCurve), curves + 2);
    auto characteristic = CurveRow(charId);
    EXPECT_EQ(Field(*characteristic, "PolyLevel").toInt(), 1);
    EXPECT_EQ(Field(*characteristic, "CurveTypeID").toInt(), ctValve);
    EXPECT_EQ(Field(*characteristic, "SeriesID").toInt(), 10);
    EXPECT_EQ(Field(*characteristic, "tmin").toDouble(), 0.05);
    EXPECT_EQ(Field(*characteristic, "k1").toDouble(), 0.99);
    EXPECT_EQ(PointsOf(charId), 2);
    // Only k0: stored over the whole opening and without points.
    auto zy = CurveRow(zyId);
    EXPECT_EQ(Field(*zy, "PolyLevel").toInt(), 0);
    EXPECT_EQ(Field(*zy, "tmin").toDouble(), 0);
    EXPECT_EQ(Field(*zy, "tmax").toDouble(), 1);
    EXPECT_EQ(Field(*zy, "CurveTypeID").toInt(), ctZy);
    EXPECT_EQ(PointsOf(zyId), 0);

    // A second record of the series with the same characteristic shares it.
    auto other = NewRecord();
    // A different Kvs makes this a valve of its own, while type, coefficients and limits of the
    // characteristic match the stored curve. No points are given here, and the two of the shared
    // curve must remain as they are.
    TMCMaValve* o = other->GetMainCalcModuleaValve();
    o->kvs()->SetValue(40);
    o->GetValveDescription()->SetCharacteristicType(ctMVLin);
    o->GetValveDescription()->LoadByHand(vmCharacteristic, {0.01L, 0.99L}, false, 1, 0.05L, 1);
    // Unlike the 3 of the first record this value stays, because the dead angle is only taken over
    // when a characteristic is newly written.
    o->DeadAngle()->SetValue(2);
    other->Calculate();
    ASSERT_TRUE(other->InsertInDB(0, true, 0));
    EXPECT_EQ(Field(*NewestValve(), "Characteristic").toInt(), charId);
    EXPECT_EQ(Count(db->FOVCurve), curves + 2);
    EXPECT_EQ(PointsOf(charId), 2);
    EXPECT_EQ(double(o->DeadAngle()->GetValue()), 2) << "an existing curve sets nothing";
}

// The curves are written before the valve row: a row that cannot be posted
// takes them with it, so that no curve of no valve stays behind.
TEST_F(ValveRecordDatabase, AValveRowThatCannotBePostedLeavesNoCurves) {
    // Uses the same two curves as the test before, so that curve rows and a point series are
    // already written when the valve row fails. All three tables are counted first, since each
    // could keep something behind.
    auto d = NewRecord();
    TMCMaValve* m = d->GetMainCalcModuleaValve();
    tValveDescription* v = m->GetValveDescription();
    v->SetCharacteristicType(ctMVLin);
    v->LoadByHand(vmCharacteristic, {0.01L, 0.99L}, false, 1, 0.05L, 1);
    v->LoadByHand(vmZy, {0.45L}, false, 0.9L, 0.1L, 1);
    TPointSeries points;
    points.Add(0.05L, 0.06L);
    points.Add(1, 1);
    d->SetPointSeries(vmCharacteristic, points);
    d->SetPointSeries(vmZy, points);
    d->Calculate();
    const int curves = Count(db->FOVCurve), measured = Count(db->FOVCPoints),
              valves = Count(db->FOVBase);
    // The table's own handler is given back: it fills the row from its series.
    const auto handler = db->FOVBase->BeforePost;
    // Fails at the last step, when the valve row is posted. The exception must also pass through
    // InsertInDB to the caller and not be turned into a result of false.
    db->FOVBase->BeforePost = [](TDataSet&) {
        throw Exception(QStringLiteral("Datentraeger voll"));
    };
    EXPECT_THROW(d->InsertInDB(0, true, 0), Exception);
    db->FOVBase->BeforePost = handler;
    EXPECT_EQ(Count(db->FOVCurve), curves);
    EXPECT_EQ(Count(db->FOVCPoints), measured);
    EXPECT_EQ(Count(db->FOVBase), valves);
    // Written again once the table takes it: the curves come with it.
    ASSERT_TRUE(d->InsertInDB(0, true, 0));
    // The same record object is written again, which shows that the failed attempt leaves it
    // usable and that it does not refer to curve ids that were taken back.
    EXPECT_EQ(Count(db->FOVCurve), curves + 2);
    EXPECT_EQ(Count(db->FOVBase), valves + 1);
}

TEST_F(ValveRecordDatabase, AnEditedRecordReplacesItsRowAndACopyMustDiffer) {
    // Valve 101 with its characteristic and FL² curves as the editor holds it.
    auto d = NewRecord();
    TMCMaValve* m = d->GetMainCalcModuleaValve();
    // Size, Kvs and characteristic type repeat the key values of valve 101, and the coefficients
    // and limits below repeat its stored curves. Any deviation would make the copy acceptable or
    // create new curves, and the checks on 1001 and 1002 would fail.
    m->DNV()->SetText(QStringLiteral("DN 80"));
    m->kvs()->SetValue(63);
    tValveDescription* v = m->GetValveDescription();
    v->SetCharacteristicType(ctEqualPercentage);
    v->LoadByHand(vmCharacteristic, {0, 1}, false, 1, 0.02L, 1);
    v->LoadByHand(vmFl2, {0.81L}, false, 1, 0, 1);
    d->Calculate();

    // A copy with the same key values is refused.
    const int valves = Count(db->FOVBase);
    // With true the record is meant as a copy that stands beside valve 101, so 101 itself counts
    // as a duplicate.
    EXPECT_FALSE(d->InsertInDB(101, true, 0));
    ASSERT_EQ(Boxes.size(), 1);
    EXPECT_EQ(Boxes[0], QStringLiteral("Ein Ventil mit diesen Kennwerten existiert bereits.\r"
                                       "Gegebenenfalls \"Zusaetzliche Beschreibung\" aendern."));
    EXPECT_EQ(Count(db->FOVBase), valves);

    // The edit itself: a new row, the old one gone, its curves kept for the new one.
    const int curves = Count(db->FOVCurve);
    ASSERT_TRUE(d->InsertInDB(101, false, 0));
    // With false the row with the given id is the one being replaced and does not count as a
    // duplicate. The edited valve does not keep its id: 101 disappears and 103 takes its place, so
    // the number of rows stays the same.
    EXPECT_FALSE(ValveRow(101));
    auto row = NewestValve();
    EXPECT_EQ(Field(*row, "VALVEID").toInt(), 103);
    EXPECT_EQ(Field(*row, "Characteristic").toInt(), 1001);
    EXPECT_EQ(Field(*row, "FL2Curve").toInt(), 1002);
    EXPECT_EQ(Count(db->FOVCurve), curves);
    // This record brought no points. The three measured ones are still there because the curve was
    // kept and not deleted along with the old row.
    EXPECT_EQ(PointsOf(1001), 3);
    EXPECT_EQ(Count(db->FOVBase), valves);

    // A record that another row of the series already has is refused too.
    auto twin = NewRecord();
    EXPECT_FALSE(twin->InsertInDB(0, false, 0)) << "valve 102";
    EXPECT_TRUE(ValveRow(102));
    // Another additional description makes it a valve of its own.
    twin->GetMainCalcModuleaValve()->SndDn()->SetText(QStringLiteral("O'Brien \"Spezial\""));
    EXPECT_TRUE(twin->InsertInDB(0, false, 0));
    // One message for the refused copy and one for the refused twin. The last insertion adds none,
    // although its description contains both kinds of quotation mark.
    EXPECT_EQ(Boxes.size(), 2);
}

TEST_F(ValveRecordDatabase, TheFilterOfKeyValues) {
    // A Cv value matches within a relative band; texts match literally.
    const QString filter =
        TSCMaValve::ValveFilter(10, QVariant(), 28.9, 1, QVariant(), QVariant(), 7777, 2,
                                QStringLiteral("a' or 'x"), QVariant(), 9999);
    // The seventh and the eleventh argument are accepted but do not take part in the comparison,
    // so two valves that differ only there are duplicates.
    EXPECT_FALSE(filter.contains(QStringLiteral("7777")));
    EXPECT_FALSE(filter.contains(QStringLiteral("9999")));
    {
        // The rows are added under the database's write lock, and the block ends it before the
        // searches below begin.
        TSyncWriteLocker lock(dmValveDB::ThreadSyncVDB());
        const auto valve = [&](int Id, double Cvs, const char* Text) {
            Add(db->FOVBase, {{"VALVEID", Id},
                              {"SeriesID", 10},
                              {"NominalDiameterId", 1},
                              {"Cvs", Cvs},
                              {"CharTypeID", 2},
                              {"SND_DN", Text}});
        };
        // Deviates from 28.9 by 0.00002, less than a millionth of the value, and has to match. The
        // 28.9001 of the next valves is off by 0.0001, more than three millionths, and must not.
        valve(201, 28.90002, "a' or 'x");
        valve(202, 28.9, "a");
        valve(203, 28.9001, "a' or 'x");
        // Repeats the key values of 203 under another id, so that a search has two hits.
        valve(204, 28.9001, "a' or 'x");
    }
    auto d = NewDocument();
    // The result is the id of a single match, -1 for none and 0 when several rows fit. A caller
    // must therefore not read 0 as not found.
    const auto find = [&](double Cvs, const QVariant& Text) {
        return d->GetOldValveId(10, QVariant(), Cvs, 1, QVariant(), QVariant(), QVariant(), 2, Text,
                                QVariant(), QVariant());
    };
    EXPECT_EQ(find(28.9, QStringLiteral("a' or 'x")), 201) << "203 lies outside the band";
    EXPECT_EQ(find(28.9, QStringLiteral("a")), 202);
    EXPECT_EQ(find(28.9, QStringLiteral("b")), -1);
    // A null text is no wildcard: valves 201 and 202 have a matching Cvs, but both carry a
    // description and are passed over.
    EXPECT_EQ(find(28.9, QVariant()), -1);
    EXPECT_EQ(find(28.9001, QStringLiteral("a' or 'x")), 0) << "203 and 204";
    // The valve table keeps its filter and position.
    db->FOVBase->SetFilter(QStringLiteral("VALVEID = 202"));
    // The filter hides valve 201 from the table, yet the search must still find it. Afterwards the
    // table has to show its single filtered row with the cursor on it.
    db->FOVBase->SetFiltered(true);
    EXPECT_EQ(find(28.9, QStringLiteral("a' or 'x")), 201);
    EXPECT_EQ(db->FOVBase->RecordCount(), 1);
    EXPECT_EQ(Field(*db->FOVBase, "VALVEID").toInt(), 202);
}

TEST_F(ValveRecordDatabase, ARefusedRecordWritesNoCurvesAndTheFL2WarningKeepsTheRecord) {
    auto d = NewRecord();
    TMCMaValve* m = d->GetMainCalcModuleaValve();
    m->kvs()->SetValue(40);
    m->GetValveDescription()->LoadByHand(vmF1, {-6, 0.5}, false, 1, 0, 1);
    // Gives the record a characteristic and a measured point that could be written. If the check
    // on the low-noise design came after the curves, they would be left in the tables and the
    // counts below would differ.
    m->GetValveDescription()->LoadByHand(vmCharacteristic, {0, 1}, false, 1, 0.02L, 1);
    d->SetPointSeries(vmCharacteristic, [] {
        TPointSeries p;
        p.Add(0.5, 0.5);
        return p;
    }());
    m->LowNoiseDesignLiq()->SetSwitchStatus(lnSilentPack);
    d->Calculate();
    // Confirms that the F1 curve is in force, without which the refusal would have no cause.
    ASSERT_TRUE(m->f1func()->GetChecked());
    const int curves = Count(db->FOVCurve), points = Count(db->FOVCPoints),
              valves = Count(db->FOVBase);
    EXPECT_FALSE(d->InsertInDB(0, true, 0));
    EXPECT_EQ(Boxes, QStringList{
                         "Schallarme Ausfuehrungen nicht zusammen mit F1- und F2-Kurven erlaubt."});
    EXPECT_EQ(Count(db->FOVCurve), curves);
    EXPECT_EQ(Count(db->FOVCPoints), points);
    EXPECT_EQ(Count(db->FOVBase), valves);

    // xFz above FL² over the loads: the warning, and the record stands.
    Boxes.clear();
    auto crossing = NewRecord();
    TMCMaValve* c = crossing->GetMainCalcModuleaValve();
    c->kvs()->SetValue(50);
    // Constant 0.6 for FL² against a constant 0.7 for xFz, so the condition fails at every load.
    // This message is only a warning, and InsertInDB still returns true.
    c->GetValveDescription()->LoadByHand(vmFl2, {0.6L}, false, 1, 0, 1);
    c->GetValveDescription()->LoadByHand(vmZy, {0.7L}, false, 1, 0, 1);
    crossing->Calculate();
    EXPECT_TRUE(crossing->InsertInDB(0, true, 0));
    EXPECT_EQ(Boxes, QStringList{QStringLiteral("Es gilt nicht fuer alle Auslastungen FL² > xFz.")});
    // Compared with the count from before the refused record, so exactly one of the two records
    // was written.
    EXPECT_EQ(Count(db->FOVBase), valves + 1);
}

TEST_F(ValveRecordDatabase, KeyValuesAndCurvesAreFoundWhateverTheNumberFormat) {
    // The start-up format of a German desktop writes decimal commas.
    const TFormatSettings saved = Rtl::FormatSettings();
    Rtl::ResetFormatSettings(QLocale(QLocale::German, QLocale::Germany));
    // The switcher is set up again after each change of the global format, here and when the saved
    // one is put back, so that it works from the format now in force.
    FormatSettingsSwitcher().Init();
    // Kvs, seat and the xFz coefficient all have decimals. With a decimal comma 12.5 would read
    // 12,5, which breaks a filter text or misses the stored row if a number is written in the
    // desktop's format.
    const auto record = [this](Extended Kvs) {
        auto d = NewRecord();
        TMCMaValve* m = d->GetMainCalcModuleaValve();
        m->kvs()->SetValue(Kvs);
        m->Seat()->SetValue(40.5L);
        m->GetValveDescription()->LoadByHand(vmZy, {0.45L}, false, 1, 0, 1);
        d->Calculate();
        return d;
    };
    // The starting values are the opposite of what is expected, so an insertion that never ran
    // cannot pass for a good one.
    bool first = false, copy = true, third = false;
    int curves = 0;
    // Catching a throw here lets the test go on to restore the global format, which other tests in
    // the process depend on. The results are only checked after that.
    EXPECT_NO_THROW({
        first = record(12.5L)->InsertInDB(0, true, 0);
        curves = Count(db->FOVCurve);
        copy = record(12.5L)->InsertInDB(0, true, 0);
        third = record(16.5L)->InsertInDB(0, true, 0);
    });
    Rtl::FormatSettings() = saved;
    FormatSettingsSwitcher().Init();
    EXPECT_TRUE(first);
    EXPECT_FALSE(copy) << "the same key values";
    EXPECT_TRUE(third);
    // The count was taken after the first insertion. The third valve is written with an equal xFz
    // curve, which must be recognised under the comma format too.
    EXPECT_EQ(Count(db->FOVCurve), curves) << "the xFz curve is shared";
}
