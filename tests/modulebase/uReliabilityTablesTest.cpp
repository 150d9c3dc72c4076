/*
 * Checks how the index tables in CurrentTables travel between the settings store, an ini file and
 * a form, and how trigger rows, colours and hard classes are derived. The tests share one global
 * set of tables: a test puts lists into the store or changes CurrentTables, calls ReadFromRegistry
 * or WriteToRegistry, and then looks at the other side. A file name as the last argument switches
 * both calls from the store to an ini file, and a null form leaves out the dialog. Table values
 * are compared exactly, so expected fractions are written as long double literals.
 */
#include "RiSettingsFixture.h"

#include "base/declarations/MathUtil.h"
#include "base/forms/GraphicProc.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/FormatSettings.h"
#include "base/settings/Fluvon.Options.IniFiles.h"
#include "modulebase/uReliability.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using GraphicProc::clRed;
using GraphicProc::clWhite;
using GraphicProc::RGBToColor;
using uReliability::cDefaultTables;
using uReliability::CurrentTables;
using uReliability::ReadFromRegistry;
using uReliability::WriteToRegistry;

// A stand-in for the weight-factor dialog.
class TFakeForm : public IRiWeightFactorsForm {
public:
    tRiTables GetRiTables() const override { return Tables; }
    void SetRiTables(const tRiTables& Value) override {
        Tables = Value;
        ++Shown;
    }
    // Starts equal to the defaults, so a single altered item shows whether values moved from the
    // form to CurrentTables or the other way.
    tRiTables Tables = cDefaultTables;
    // Counts the calls of SetRiTables, which lets a test tell one display from none or several.
    int Shown = 0;
};

// Builds a list as the store holds it, with a bar behind each item and so behind the last one too:
// {"9", "8"} gives "9|8|".
QString Texts(std::initializer_list<const char*> items) {
    QString text;
    for (const char* item : items)
        text += QString::fromUtf8(item) + u'|';
    return text;
}

// The 56 items of the liquid triggers, every value v.
QString Triggers56(const QString& v) {
    return QString(v + u'|').repeated(56);
}

} // namespace

using RiTables = RiSettingsTest;

TEST_F(RiTables, DefaultsHoldTheBuiltInValues) {
    const tRiTables& d = cDefaultTables;
    EXPECT_EQ(d.RiWeight[riCDAM], 30);
    // 1.92 has no exact binary form. Without the L suffix the literal would be rounded to double
    // first and could miss an exact comparison with a wider value.
    EXPECT_EQ(d.RiWeight[riFLASHv], 1.92L);
    EXPECT_EQ(d.RiWeight[riPOWER], 0);
    EXPECT_EQ(d.RigWeight[rigPWRp], 0.75L);
    EXPECT_EQ(d.RiMitigate.Special, 0.95L);
    EXPECT_EQ(d.RiMitigate.Ceramic, 0.7L);
    EXPECT_FALSE(d.RiHDPPoly.Used);
    EXPECT_TRUE(d.RiLpAePolyHRD.Used);
    EXPECT_EQ(d.RiLpAePolyFTC.c[3], -0.00000951203973218906L);
    EXPECT_EQ(d.RiTriggers[6][0], 1.5L);
    EXPECT_EQ(d.RiTriggers[0][3], 0.7L);
    EXPECT_EQ(d.RigTriggers[rigDT], 10);
    EXPECT_EQ(d.RigTriggers[rigSPLH], 105);
    EXPECT_EQ(uReliability::cMaxU2[riU2Flash], 60);
    EXPECT_EQ(uReliability::cRiSubClasses[5][2].SubClass, u'g');
    EXPECT_EQ(uReliability::cRiSubClasses[3][4].ValveClass, vcSpecial);
}

TEST_F(RiTables, AFreshInstallationUsesEveryDefaultWhateverIsStored) {
    // With no Release value left, the lists stored below must be ignored although they are well
    // formed.
    Settings().DeleteValue(QStringLiteral("General"), QStringLiteral("Release"), rrmUserAndLM);
    Store(QStringLiteral("Ri Weight Factors"), Texts({"9", "9", "9"}));
    Store(QStringLiteral("Ri Triggers Gas"), Texts({"1", "2", "3"}));
    // Puts a foreign value into the current tables, so the final comparison proves that reading
    // resets them and does not merely skip the stored lists.
    CurrentTables().RiWeight[riCAV] = 5;
    ReadFromRegistry(nullptr, QString());
    EXPECT_EQ(CurrentTables(), cDefaultTables);
}

TEST_F(RiTables, StoredTablesCountFromTheReleaseAfter901) {
    struct TCase {
        const char* Release;
        bool Read;
    };
    const TCase cases[] = {{"9.0.0.0", false},
                           {"9.0.1.0", false},
                           {"9.0.1.1", true},
                           {"11.0.0.0", true},
                           {"not a version", true}};
    for (const TCase& c : cases) {
        SetRelease(QString::fromUtf8(c.Release));
        Store(QStringLiteral("Ri Weight Factors"), Texts({"9"}));
        ReadFromRegistry(nullptr, QString());
        // 9 can only come from the stored list, and 0.5 is the built-in value of this item.
        EXPECT_EQ(CurrentTables().RiWeight[riCAV], c.Read ? 9 : 0.5L) << c.Release;
    }
}

TEST_F(RiTables, ShortOrUnreadableListsKeepTheDefaultsOfTheirMissingItems) {
    Store(QStringLiteral("Ri Weight Factors"), Texts({"9", "8", "7"}));
    // The unreadable middle item costs only its own value: HeavyDuty keeps 0.8, while 0.3 still
    // lands in MultiStage because items are matched by position.
    Store(QStringLiteral("Ri Mitigation Factors"), Texts({"0.1", "x", "0.3"}));
    Store(QStringLiteral("Ri Triggers Gas"), Texts({"150"}));
    ReadFromRegistry(nullptr, QString());
    const tRiTables& t = CurrentTables();
    EXPECT_EQ(t.RiWeight[riCAV], 9);
    EXPECT_EQ(t.RiWeight[riCDAM], 8);
    EXPECT_EQ(t.RiWeight[riSPL], 7);
    // The stored list ends after three items, so the remaining weights, from riCDP on, must come
    // from the defaults.
    for (int i = riCDP; i <= riFLASHcav; ++i)
        EXPECT_EQ(t.RiWeight[teRiIndexes(i)], cDefaultTables.RiWeight[teRiIndexes(i)]) << i;
    EXPECT_EQ(t.RiMitigate.HardCav, 0.1L);
    EXPECT_EQ(t.RiMitigate.HeavyDuty, 0.8L);
    EXPECT_EQ(t.RiMitigate.MultiStage, 0.3L);
    EXPECT_EQ(t.RiMitigate.Ceramic, 0.7L);
    EXPECT_EQ(t.RigTriggers[rigWvA], 150);
    EXPECT_EQ(t.RigTriggers[rigWvS], 200);
}

TEST_F(RiTables, APolynomialIsReadWholeOrNotAtAll) {
    struct TCase {
        QString Text;
        bool Read;
    };
    // A polynomial is a flag followed by the five coefficients c[0] to c[4], six items in all.
    // Five items, seven items, or one unreadable item, flag included, reject the whole list, since
    // a mix of stored and default coefficients would describe a different curve.
    const TCase cases[] = {
        {Texts({"1", "1", "2", "3", "4", "5"}), true},
        {Texts({"1", "1", "2", "3", "4"}), false},
        {Texts({"1", "1", "2", "3", "4", "5", "6"}), false},
        {Texts({"1", "1", "two", "3", "4", "5"}), false},
        {Texts({"yes", "1", "2", "3", "4", "5"}), false},
    };
    for (const TCase& c : cases) {
        Store(QStringLiteral("Ri HDP Poly"), c.Text);
        ReadFromRegistry(nullptr, QString());
        const tRiPoly& p = CurrentTables().RiHDPPoly;
        if (c.Read) {
            EXPECT_TRUE(p.Used) << c.Text.toStdString();
            EXPECT_EQ(p.c[0], 1);
            EXPECT_EQ(p.c[4], 5);
        } else {
            // The first case has already loaded 1 to 5 into this polynomial, so equality with the
            // default also shows that a rejected list does not leave the values of the previous
            // read behind.
            EXPECT_EQ(p, cDefaultTables.RiHDPPoly) << c.Text.toStdString();
        }
    }
}

TEST_F(RiTables, TheLiquidTriggersNeedExactly56Items) {
    // 56 is 8 rows of 7 triggers, so [0][0] and [7][6] below are the first and the last item of
    // the list.
    Store(QStringLiteral("Ri Triggers"), Triggers56(QStringLiteral("7")));
    ReadFromRegistry(nullptr, QString());
    EXPECT_EQ(CurrentTables().RiTriggers[7][6], 7);
    EXPECT_EQ(CurrentTables().RiTriggers[0][0], 7);

    // One item short. Unlike the weight factors, where a short list fills what it can, this table
    // falls back as a whole, and the 7s of the read before must be gone.
    Store(QStringLiteral("Ri Triggers"), QString(QStringLiteral("7|")).repeated(55));
    ReadFromRegistry(nullptr, QString());
    EXPECT_EQ(CurrentTables().RiTriggers, cDefaultTables.RiTriggers);

    // The count is right here, but the last item is unreadable, which again rejects all 56.
    Store(QStringLiteral("Ri Triggers"), QString(QStringLiteral("7|")).repeated(55) + "x|");
    ReadFromRegistry(nullptr, QString());
    EXPECT_EQ(CurrentTables().RiTriggers, cDefaultTables.RiTriggers);
}

TEST_F(RiTables, ItemsReadWithEitherDecimalSeparator) {
    // Both separators appear in one list, so the choice has to be made for each item and not once
    // for the list.
    Store(QStringLiteral("Ri Weight Factors"), QStringLiteral("0,5|0.25|"));
    ReadFromRegistry(nullptr, QString());
    EXPECT_EQ(CurrentTables().RiWeight[riCAV], 0.5L);
    EXPECT_EQ(CurrentTables().RiWeight[riCDAM], 0.25L);
}

TEST_F(RiTables, LoadingShowsTheTablesInTheForm) {
    TFakeForm form;
    // 42 must vanish: reading fills the form from the tables and does not take over what the form
    // held.
    form.Tables.RiWeight[riCAV] = 42;
    Store(QStringLiteral("Ri Weight Factors Gas"), Texts({"3"}));
    ReadFromRegistry(&form, QString());
    EXPECT_EQ(form.Shown, 1);
    EXPECT_EQ(form.Tables, CurrentTables());
    EXPECT_EQ(form.Tables.RigWeight[rigEVAP], 3);
}

TEST_F(RiTables, StoringATableAtItsDefaultsDeletesTheUsersValue) {
    Store(QStringLiteral("Ri Weight Factors"), Texts({"9"}));
    bool changed = false;
    // The stored 9 was never loaded, so the current weights are still the defaults. Writing a
    // table in that state removes its value instead of storing the default list.
    WriteToRegistry(changed, nullptr, QString());
    EXPECT_TRUE(changed);
    EXPECT_EQ(Stored(QStringLiteral("Ri Weight Factors")), QStringLiteral("<none>"));
    // Nothing stored now differs from the current lists, so this counts as a change too.
    WriteToRegistry(changed, nullptr, QString());
    EXPECT_TRUE(changed);
    EXPECT_EQ(Stored(QStringLiteral("Ri Weight Factors")), QStringLiteral("<none>"));
}

TEST_F(RiTables, AChangedTableIsWrittenInTheCurrentNumberFormat) {
    // One changed item is enough to have the complete list of 14 gas triggers written, the
    // unchanged ones included.
    CurrentTables().RigTriggers[rigMaxT] = 350.5L;
    bool changed = false;
    WriteToRegistry(changed, nullptr, QString());
    EXPECT_TRUE(changed);
    EXPECT_EQ(Stored(QStringLiteral("Ri Triggers Gas")),
              QStringLiteral("100|200|2000|10|100|1000|0.1|0.4|0.7|95|105|350.5|300|10|"));

    // The format settings are global. They are copied here and put back right after the write, so
    // that later code, including the read below, works with the original separator.
    const TFormatSettings saved = Rtl::FormatSettings();
    Rtl::FormatSettings().DecimalSeparator = u',';
    CurrentTables().RigTriggers[rigMaxT] = 360.5L;
    WriteToRegistry(changed, nullptr, QString());
    Rtl::FormatSettings() = saved;
    EXPECT_EQ(Stored(QStringLiteral("Ri Triggers Gas")),
              QStringLiteral("100|200|2000|10|100|1000|0,1|0,4|0,7|95|105|360,5|300|10|"));
    // Read back under the other separator.
    CurrentTables() = cDefaultTables;
    ReadFromRegistry(nullptr, QString());
    EXPECT_EQ(CurrentTables().RigTriggers[rigMaxT], 360.5L);
    EXPECT_EQ(CurrentTables().RigTriggers[rigMaA], 0.1L);
}

TEST_F(RiTables, AnUnchangedTableIsWrittenOnlyAfterAnEarlierChange) {
    // Moves the gas triggers off their defaults; otherwise their value would be deleted rather
    // than written, and there would be no text to compare.
    CurrentTables().RigTriggers[rigMaxT] = 350;
    // Every table before the gas triggers stored as it stands (taken from an
    // ini file), so that none of them sets the changed flag.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("lists.ini"));
    bool changed = false;
    // Writing to an ini file puts out the lists that stand at their defaults too, which yields the
    // exact text of each table for the store.
    WriteToRegistry(changed, nullptr, file);
    const TMemIniFile ini(file);
    for (const char* name :
         {"Ri Weight Factors", "Ri Weight Factors Gas", "Ri Mitigation Factors",
          "Ri Mitigation Factors Gas", "Ri LpAe Poly Hard", "Ri LpAe Poly Std FTO",
          "Ri LpAe Poly Std FTC", "Ri HDP Poly", "Ri LpAe Poly Standard Gas",
          "Ri LpAe Poly Heavy Duty Gas", "Ri Triggers"})
        Store(QString::fromUtf8(name),
              ini.ReadString(Dialogs(), QString::fromUtf8(name), QString()));
    // The gas list without its closing bar reads alike.
    const QString gasList =
        QStringLiteral("100|200|2000|10|100|1000|0.1|0.4|0.7|95|105|350|300|10");
    Store(QStringLiteral("Ri Triggers Gas"), gasList);
    WriteToRegistry(changed, nullptr, QString());
    EXPECT_FALSE(changed);
    // The text still lacks its closing bar. Writing would have added it, so this proves that the
    // list was left untouched.
    EXPECT_EQ(Stored(QStringLiteral("Ri Triggers Gas")), gasList);

    // An earlier table changes: the gas triggers are written as well.
    CurrentTables().RiWeight[riCAV] = 0.7L;
    WriteToRegistry(changed, nullptr, QString());
    EXPECT_TRUE(changed);
    EXPECT_EQ(Stored(QStringLiteral("Ri Triggers Gas")), gasList + u'|');
}

TEST_F(RiTables, StoringTakesTheFormsTablesFirst) {
    TFakeForm form;
    form.Tables.RiMitigate.Ceramic = 0.5L;
    bool changed = false;
    // The form's tables replace CurrentTables before anything is compared or stored. Ceramic is
    // the last item of its list, hence the check on the end of the text.
    WriteToRegistry(changed, &form, QString());
    EXPECT_EQ(CurrentTables().RiMitigate.Ceramic, 0.5L);
    EXPECT_TRUE(Stored(QStringLiteral("Ri Mitigation Factors")).endsWith(QStringLiteral("|0.5|")));
}

TEST_F(RiTables, AnIniFileReceivesAndReturnsTheCurrentLists) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Ri Options.ini"));
    CurrentTables().RiWeight[riSPL] = 2.5L;
    CurrentTables().RiHDPPoly.Used = true;
    // Starts as true to show that writing to a file clears the flag instead of leaving it alone.
    bool changed = true;
    WriteToRegistry(changed, nullptr, file);
    EXPECT_FALSE(changed);
    // The settings store is left alone.
    EXPECT_EQ(Stored(QStringLiteral("Ri Weight Factors"), rrmUserAndLM), QStringLiteral("<none>"));

    TMemIniFile ini(file);
    EXPECT_EQ(ini.ReadString(Dialogs(), QStringLiteral("Ri Weight Factors"), QString()),
              QStringLiteral("0.5|30|2.5|1|1.5|1.5|0|2|1.92|0.46|3|2|1|1|1.3|1|1|"));
    // The leading 1 is the Used flag set above, followed by the coefficients from c[0] to c[4].
    // Small values may appear with an exponent, so the reader has to accept that form.
    EXPECT_EQ(ini.ReadString(Dialogs(), QStringLiteral("Ri HDP Poly"), QString()),
              QStringLiteral("1|0|-0.125|0.0123|-0.00025|3.65E-6|"));
    for (const char* name :
         {"Ri Weight Factors Gas", "Ri Mitigation Factors", "Ri Mitigation Factors Gas",
          "Ri LpAe Poly Std FTC", "Ri LpAe Poly Hard", "Ri LpAe Poly Std FTO",
          "Ri LpAe Poly Standard Gas", "Ri LpAe Poly Heavy Duty Gas", "Ri Triggers",
          "Ri Triggers Gas"})
        EXPECT_TRUE(ini.ValueExists(Dialogs(), QString::fromUtf8(name))) << name;

    const tRiTables written = CurrentTables();
    // Resetting the tables first makes sure that the equality below can only come from the file.
    CurrentTables() = cDefaultTables;
    ReadFromRegistry(nullptr, file);
    EXPECT_EQ(CurrentTables(), written);
}

TEST_F(RiTables, AnIniFileThatCannotBeUsedRaises) {
    QTemporaryDir dir;
    bool changed = false;
    EXPECT_THROW(ReadFromRegistry(nullptr, dir.filePath(QStringLiteral("missing.ini"))),
                 EFOpenError);
    // The folder does not exist, so the file cannot be created. Only the base class Exception is
    // expected here, while a missing file on reading must raise EFOpenError.
    EXPECT_THROW(WriteToRegistry(changed, nullptr, dir.filePath(QStringLiteral("no/such/x.ini"))),
                 Exception);
}

TEST_F(RiTables, TriggerRowsFollowTheValveTypeAndTheSeat) {
    struct TCase {
        teCVValveTypes Type;
        Extended Seat;
        int32_t Row;
    };
    // The seat matters only for butterfly valves, with steps at 12.5, 22.5 and 32.5 that belong to
    // the upper row: 12.4 gives row 3 and 12.5 gives row 4. Comparisons with NAN are false, and a
    // missing seat ends in the smallest row, 3. A type outside the enumeration gives -1.
    const TCase cases[] = {
        {vtGlobe, 50, 0},
        {vtAngleSeat, 50, 0},
        {vtAngle, 50, 0},
        {vtRotary, 50, 1},
        {vtBall, 50, 2},
        {vtSleevedPlugValves, 50, 2},
        {vtButterfly, 12.4L, 3},
        {vtButterfly, 12.5L, 4},
        {vtButterfly, 22.5L, 5},
        {vtButterfly, 32.4L, 5},
        {vtButterfly, 32.5L, 6},
        {vtButterfly, NAN, 3},
        {vtOther, 50, 7},
        {vtSlideValve, 50, 7},
        {vtAxial, 50, 7},
        {vtDiaphragmValve, 50, 7},
        {static_cast<teCVValveTypes>(200), 50, -1},
    };
    for (const TCase& c : cases) {
        // -5 is neither a row nor the -1 for an unknown type, so a call that fails to set the
        // result is noticed.
        int32_t row = -5;
        tReliability::CalculateTriggers(row, c.Seat, c.Type);
        EXPECT_EQ(row, c.Row) << int(c.Type) << " " << double(c.Seat);
    }
    // Zeroed first, because an unknown valve type has no row to copy and the array must still be
    // all zero afterwards.
    tRiTriggers triggers{};
    uReliability::GetTriggers(triggers, 50, static_cast<teCVValveTypes>(200));
    EXPECT_EQ(triggers, tRiTriggers{});
    // A seat of 15 lies between 12.5 and 22.5 and selects row 4. The altered 3.5 shows that the
    // row comes from the current tables and not from the defaults.
    CurrentTables().RiTriggers[4][0] = 3.5L;
    uReliability::GetTriggers(triggers, 15, vtButterfly);
    EXPECT_EQ(triggers[0], 3.5L);
    tRigTriggersArray gas{};
    uReliability::GetTriggersGas(gas);
    EXPECT_EQ(gas, cDefaultTables.RigTriggers);
}

TEST_F(RiTables, IndexColoursBlendBetweenGreenYellowAndRed) {
    // Yellow sits at 0.5, green at 0.1 and red at 1.0. Beyond both ends the colour stays fixed,
    // and an index that is not available shows red like a high one.
    EXPECT_EQ(uReliability::RiColor(0.5L), RGBToColor(255, 235, 132));
    EXPECT_EQ(uReliability::RiColor(0.1L), RGBToColor(192, 228, 201));
    EXPECT_EQ(uReliability::RiColor(0.05L), RGBToColor(192, 228, 201));
    EXPECT_EQ(uReliability::RiColor(1.0L), RGBToColor(254, 163, 165));
    EXPECT_EQ(uReliability::RiColor(3), RGBToColor(254, 163, 165));
    EXPECT_EQ(uReliability::RiColor(MathUtil::NA()), RGBToColor(254, 163, 165));
    // Between yellow and red, and between green and yellow.
    EXPECT_EQ(uReliability::RiColor(0.9L), RGBToColor(254, 177, 158));
    EXPECT_EQ(uReliability::RiColor(0.2L), RGBToColor(208, 230, 184));

    EXPECT_EQ(uReliability::RiSeriesColor(0.05L), clWhite);
    EXPECT_EQ(uReliability::RiSeriesColor(1.5L), clRed);
    EXPECT_EQ(uReliability::RiSeriesColor(MathUtil::NA()), clRed);
    EXPECT_EQ(uReliability::RiSeriesColor(1.0L), clRed);
    EXPECT_EQ(uReliability::RiSeriesColor(0.1L), clWhite);
}

TEST_F(RiTables, OnlyAHardenedAngleValveChangesItsHardClass) {
    using uReliability::RealHardClass;
    // Both conditions are needed: the other valve type and the other hard classes below pass
    // through unchanged.
    EXPECT_EQ(RealHardClass(haHardened, vtAngle), haHardAngle);
    EXPECT_EQ(RealHardClass(haHardened, vtGlobe), haHardened);
    EXPECT_EQ(RealHardClass(haHardOutlet, vtAngle), haHardOutlet);
    EXPECT_EQ(RealHardClass(haNotHardened, vtAngle), haNotHardened);
}
