// The value tables of one material and the group polynomials: the lookups
// over thickness, temperature and time with their approximation flags, the
// derived flange rating and strengths, and their forms in calculation files
// and component streams.
#include "modulebase/UDBMaterialInterface.h"

#include "MaterialTablesFixture.h"
#include "base/declarations/MathUtil.h"
#include "base/rtl/ComponentStream.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/Streams.h"
#include "core/document/UFQFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

using MathUtil::IsAvail;
using MathUtil::NA;

namespace {

using Pairs = std::vector<std::pair<double, double>>;

// An undefined value (NA, infinite as a double) as an empty field.
QVariant Field(double x) {
    return std::isfinite(x) ? QVariant(x) : QVariant();
}

class MatValues : public MaterialTables {
protected:
    // A material record of its own, away from the fixture's numbers.
    static constexpr int32_t cMat = 10;

    void SetUp() override {
        MaterialTables::SetUp();
        Material(cMat, 80);
    }

    // MatNo, DINNo, GroupNo, sMax, … ASMEB165ID
    void Material(int32_t MatNo, QVariant sMax, int32_t Asme = 0) {
        const QVariant none;
        Fill(DMMatDB::DataModuleMatDB()->Material,
             {{MatNo, QStringLiteral("9.%1").arg(MatNo), none, sMax, none, none, none, "U", none,
               none, none, none, none, Asme}});
    }

    // One database row of the table of PropType: key s and its pairs.
    void Row(int32_t MatNo, int32_t PropType, double s, const Pairs& p) {
        MaterialTables::Row r{MatNo, PropType, ++fRowNo, Field(s)};
        for (const auto& [t, y] : p) {
            r.push_back(Field(t));
            r.push_back(Field(y));
        }
        Fill(DMMatDB::DataModuleMatDB()->MatValueTab, {r});
    }
    void Row(int32_t PropType, double s, const Pairs& p) { Row(cMat, PropType, s, p); }

    // The holder on material MatNo, as the description positions it.
    std::unique_ptr<tMatValues> Values(int32_t MatNo = cMat) {
        TDataModuleMatDB* db = DMMatDB::DataModuleMatDB();
        auto v = std::make_unique<tMatValues>(db->MatValueTab, db->Material);
        EXPECT_TRUE(db->Material->Locate(QStringLiteral("MatNo"), MatNo));
        v->SetMatNo(MatNo);
        return v;
    }

private:
    int32_t fRowNo = 0;
};

TEST_F(MatValues, AThicknessUsesTheRangeItFallsInAndIsFlaggedBeyondSMax) {
    Row(12, 0, {{20, 300}, {400, 200}});
    Row(12, 16, {{20, 280}, {400, 190}});
    Row(12, 40, {{20, 260}, {400, 180}});
    Material(11, 150);
    Row(11, 12, 0, {{20, 300}});
    Row(11, 12, 40, {{20, 260}});
    const struct {
        int32_t MatNo;
        Extended s;
        Extended Value;
        bool Approximated;
    } cases[] = {{cMat, 0, 300, false},  {cMat, 10, 300, false}, {cMat, 16, 300, false},
                 {cMat, 20, 280, false}, {cMat, 40, 280, false}, {cMat, 41, 260, false},
                 {cMat, 100, 260, true}, {11, 100, 260, false},  {11, 151, 260, true}};
    for (const auto& c : cases) {
        auto v = Values(c.MatNo);
        bool approximated = !c.Approximated;
        EXPECT_EQ(v->GetRp02(c.s, 20, approximated), c.Value) << c.MatNo << " " << double(c.s);
        EXPECT_EQ(approximated, c.Approximated) << c.MatNo << " " << double(c.s);
    }
    // Between two temperatures of a row: linear.
    bool approximated = true;
    EXPECT_NEAR(double(Values()->GetRp02(20, 210, approximated)), 235, 1E-12);
    EXPECT_FALSE(approximated);
    EXPECT_FALSE(IsAvail(Values()->GetRp02(NA(), 20, approximated)));
    EXPECT_FALSE(IsAvail(Values()->GetRp02(10, NA(), approximated)));
}

// A strength holds from its first temperature down and up to its last one,
// never beyond; a physical property keeps its end value there, flagged.
TEST_F(MatValues, StrengthTablesEndAtTheirLastTemperaturePropertiesHoldTheirEndValues) {
    Row(16, 0, {{20, 250}, {400, 150}});
    Row(18, 0, {{20, 250}, {400, 150}});
    const struct {
        Extended t;
        Extended Value;
        bool Approximated;
        Extended Property;
        bool PropertyApproximated;
    } cases[] = {
        {10, 250, false, 250, false},
        {0, 250, false, 250, false},
        {-10, 250, true, 250, true},
        {20, 250, false, 250, false},
        {210, 200, false, 200, false},
        {400, 150, false, 150, false},
        // The table's end in its last digits, as a typed °F or K gives it.
        {400.0001L, 150, false, 150, false},
        // Within 1 % of the absolute temperature: the end value of a
        // property, no strength.
        {404, NA(), false, 150, false},
        {410, NA(), false, 150, true},
        {450, NA(), false, 150, true},
    };
    auto v = Values();
    for (const auto& c : cases) {
        bool approximated = !c.Approximated;
        const Extended rp10 = v->GetRp10(c.t, approximated);
        if (IsAvail(c.Value))
            EXPECT_NEAR(double(rp10), double(c.Value), 1E-12) << double(c.t);
        else
            EXPECT_FALSE(IsAvail(rp10)) << double(c.t);
        EXPECT_EQ(approximated, c.Approximated) << double(c.t);
        approximated = !c.PropertyApproximated;
        EXPECT_NEAR(double(v->GetLambda(c.t, approximated)), double(c.Property), 1E-12)
            << double(c.t);
        EXPECT_EQ(approximated, c.PropertyApproximated) << double(c.t);
    }
    bool approximated = false;
    EXPECT_FALSE(IsAvail(v->GetRp10(NA(), approximated)));
    // A kind without rows.
    EXPECT_FALSE(IsAvail(v->GetBeta20(100, approximated)));
    EXPECT_FALSE(v->GetMatValueOk(17));
    EXPECT_TRUE(v->GetMatValueOk(16));
}

// Every strength kind, the two-dimensional ones too: a table of the
// room-temperature value alone gives that value up to 50 °C (the codes'
// room-temperature allowance), and nothing above.
TEST_F(MatValues, ARoomTemperatureStrengthHoldsUpTo50DegreesAndNowhereAbove) {
    Row(11, 0, {{20, 410}});
    Row(12, 0, {{20, 265}});
    Row(16, NA(), {{20, 250}});
    Row(20, NA(), {{20, 170}});
    auto v = Values();
    for (int32_t type : {11, 12, 16, 20}) {
        for (Extended t : {Extended(-10), Extended(20), Extended(21), Extended(50)}) {
            bool approximated = false;
            const Extended x = type <= 12 ? v->GetValue(type, 0, t, approximated)
                                          : v->GetValue(type, t, approximated);
            EXPECT_TRUE(IsAvail(x)) << type << " " << double(t);
        }
        for (Extended t : {Extended(50.01L), Extended(51), Extended(200)}) {
            bool approximated = false;
            const Extended x = type <= 12 ? v->GetValue(type, 0, t, approximated)
                                          : v->GetValue(type, t, approximated);
            EXPECT_FALSE(IsAvail(x)) << type << " " << double(t);
            EXPECT_FALSE(approximated) << type << " " << double(t);
        }
    }
}

TEST_F(MatValues, AnElongationHoldsUpToTheNextThickness) {
    Row(13, NA(), {{0, 22}, {16, 21}});
    const struct {
        Extended s;
        Extended Value;
        bool Approximated;
    } cases[] = {{0, 22, false},  {10, 22, false}, {16, 22, false},
                 {17, 21, false}, {80, 21, false}, {81, 21, true}};
    auto v = Values();
    for (const auto& c : cases) {
        bool approximated = !c.Approximated;
        EXPECT_EQ(v->GetAl(c.s, approximated), c.Value) << double(c.s);
        EXPECT_EQ(approximated, c.Approximated) << double(c.s);
    }
}

// The creep rows are the creep range: a creep strength between their
// temperatures and times, at their ends, and nowhere outside; a time shorter
// than the first holds the first time's value.
TEST_F(MatValues, CreepRowsGiveACreepStrengthOnlyWithinThem) {
    Row(15, 450, {{10000, 200}, {100000, 140}, {200000, 120}});
    Row(15, 500, {{10000, 150}, {100000, 100}});
    Row(15, 550, {{10000, 100}, {100000, 60}});
    const struct {
        Extended t, h, Value;
    } cases[] = {
        {475, 100000, 120},
        {450, 55000, 170},
        {450, 100000, 140},
        {550, 100000, 60},
        {550.0001L, 100000, 60},
        {450, 200000, 120},
        {450, 5000, 200},
        // Outside the creep range.
        {600, 100000, NA()},
        {551, 100000, NA()},
        {449, 100000, NA()},
        {20, 100000, NA()},
        // A time beyond the rows' last; between two rows of which one lacks it.
        {500, 200000, NA()},
        {475, 200000, NA()},
        {450, 300000, NA()},
    };
    auto v = Values();
    for (const auto& c : cases) {
        bool approximated = true;
        const Extended srt = v->GetSRt(c.t, c.h, approximated);
        if (IsAvail(c.Value))
            EXPECT_NEAR(double(srt), double(c.Value), 1E-12) << double(c.t) << " " << double(c.h);
        else
            EXPECT_FALSE(IsAvail(srt)) << double(c.t) << " " << double(c.h);
        EXPECT_FALSE(approximated) << double(c.t) << " " << double(c.h);
    }
    EXPECT_EQ(v->GetMaxTWithH(100000), 550);
    EXPECT_EQ(v->GetMinTWithH(100000), 450);
    EXPECT_EQ(v->GetMaxTWithH(200000), 450);
    EXPECT_EQ(v->GetCreepRangeStart(), 450);
    EXPECT_FALSE(v->InCreepRange(449));
    EXPECT_TRUE(v->InCreepRange(449.9999L));
    EXPECT_TRUE(v->InCreepRange(600));
    // Without creep rows there is no creep range.
    Material(11, 80);
    auto none = Values(11);
    EXPECT_FALSE(IsAvail(none->GetCreepRangeStart()));
    EXPECT_FALSE(none->InCreepRange(600));
}

TEST_F(MatValues, EndTemperaturesNeedMoreThanTheRoomTemperature) {
    Row(12, 0, {{20, 300}});
    Row(16, NA(), {{20, 250}, {300, 180}});
    // The first creep row lacks the time of 100 000 h.
    Row(15, 450, {{10000, 200}});
    Row(15, 500, {{10000, 150}, {100000, 100}});
    auto v = Values();
    EXPECT_FALSE(IsAvail(v->GetMaxTWithS(12, 0, false)));
    EXPECT_EQ(v->GetMaxTWithS(16, 0, false), 300);
    EXPECT_FALSE(IsAvail(v->GetMaxTWithS(16, 0, true)));
    EXPECT_FALSE(IsAvail(v->GetMaxTWithS(20, 0, false)));
    EXPECT_FALSE(IsAvail(v->GetMaxTWithH(100000)));
    EXPECT_FALSE(IsAvail(v->GetMinTWithH(100000)));
}

TEST_F(MatValues, ProofStrengthIsNotContinuedAboveItsTable) {
    Row(12, 0, {{20, 235}, {400, 155}});
    Row(16, NA(), {{20, 233}, {400, 116.5}});
    auto v = Values();
    EXPECT_FALSE(IsAvail(v->GetRp(450, true)));
    EXPECT_NEAR(double(v->GetRp(210, true)), 195, 1E-9);
    EXPECT_NEAR(double(v->GetRp(400, true)), 155, 1E-9);
    EXPECT_NEAR(double(v->GetRp(20, false)), 200, 1E-9);
    EXPECT_NEAR(double(v->GetRp(400, false)), 100, 1E-9);
    EXPECT_FALSE(IsAvail(v->GetRp(500, false)));
}

TEST_F(MatValues, MetricFlangeRating) {
    Row(12, 0, {{20, 200}, {400, 105}});
    Row(11, 0, {{20, 400}, {400, 400}});
    auto v = Values();
    bool approximated = true;
    EXPECT_FALSE(IsAvail(v->GetMetricpMax(0, 400, NA(), approximated)));
    EXPECT_TRUE(approximated);
    approximated = false;
    EXPECT_FALSE(IsAvail(v->GetMetricpMax(0, 400, NA(), approximated)));
    EXPECT_FALSE(approximated);
    // PN 16 (17.01325 bar absolute) with the proof strength 105 governing.
    approximated = true;
    EXPECT_NEAR(double(v->GetMetricpMax(0, 400, 17.01325L, approximated)), 9.01325, 1E-12);
    EXPECT_FALSE(approximated);
    // Near room temperature the proof strength 200 governs.
    EXPECT_NEAR(double(v->GetMetricpMax(0, 20, 17.01325L, approximated)),
                16 * 200 / 210.0 + 1.01325, 1E-12);
    // Above the proof table no rating, the flag as it was.
    approximated = true;
    EXPECT_FALSE(IsAvail(v->GetMetricpMax(0, 401, 17.01325L, approximated)));
    EXPECT_TRUE(approximated);
}

// The creep rows enter the rating within the creep range only; above the
// proof table and below the creep range no strength is known, so no rating.
TEST_F(MatValues, MetricFlangeRatingTakesTheCreepRowsInTheCreepRangeOnly) {
    Row(12, 0, {{20, 300}, {500, 250}});
    Row(11, 0, {{20, 500}, {500, 500}});
    Row(15, 400, {{100000, 100}});
    Row(15, 450, {{100000, 90}});
    Material(11, 80);
    Row(11, 12, 0, {{20, 300}, {300, 250}});
    Row(11, 11, 0, {{20, 500}});
    Row(11, 15, 400, {{100000, 100}});
    Row(11, 15, 450, {{100000, 90}});
    const struct {
        int32_t MatNo;
        Extended t, K;
        bool Approximated;
    } cases[] = {
        // Below the creep range the proof strength (above 210: the PN itself).
        {cMat, 380, 210, false},
        {cMat, 300, 210, false},
        {cMat, 400, 100, false},
        {cMat, 420, 96, false},
        {cMat, 451, NA(), false},
        // The proof table ends at 300 °C: nothing between it and the creep range.
        {11, 300, 210, false},
        {11, 350, NA(), false},
        // In the creep range the creep rows alone; the room-temperature Rm
        // (500 · 5/8) stands in for the tensile strength there.
        {11, 420, 96, false},
    };
    for (const auto& c : cases) {
        auto v = Values(c.MatNo);
        bool approximated = !c.Approximated;
        const Extended p = v->GetMetricpMax(0, c.t, 17.01325L, approximated);
        if (IsAvail(c.K)) {
            EXPECT_NEAR(double(p), 16 * double(c.K) / 210.0 + 1.01325, 1E-12)
                << c.MatNo << " " << double(c.t);
            EXPECT_EQ(approximated, c.Approximated) << c.MatNo << " " << double(c.t);
        } else {
            EXPECT_FALSE(IsAvail(p)) << c.MatNo << " " << double(c.t);
        }
    }
}

// A tensile strength given at room temperature only stands for the codes'
// specified minimum: it governs a weak material's rating, flagged, above
// 20 °C as at 20 °C.
TEST_F(MatValues, MetricFlangeRatingTakesTheRoomTemperatureTensileStrengthOfAWeakMaterial) {
    Row(12, 0, {{20, 300}, {400, 250}});
    Row(11, 0, {{20, 320}});
    auto v = Values();
    bool approximated = true;
    EXPECT_NEAR(double(v->GetMetricpMax(0, 20, 17.01325L, approximated)),
                16 * 200 / 210.0 + 1.01325, 1E-12);
    EXPECT_FALSE(approximated);
    EXPECT_NEAR(double(v->GetMetricpMax(0, 100, 17.01325L, approximated)),
                16 * 200 / 210.0 + 1.01325, 1E-12);
    EXPECT_TRUE(approximated);
}

TEST_F(MatValues, MetricFlangeRatingOfAMaterialWithOnlyAStressTable) {
    Row(20, NA(), {{20, 100}, {300, 80}});
    auto v = Values();
    bool approximated = false;
    // St · 1.707517 is below 210 here and always an estimate.
    EXPECT_NEAR(double(v->GetMetricpMax(0, 300, 22.01325L, approximated)),
                21 * 80 * 1.707517 / 210 + 1.01325, 1E-9);
    EXPECT_TRUE(approximated);
}

TEST_F(MatValues, EstimatedAllowableStressIsAlwaysFlagged) {
    Row(12, 0, {{20, 400}, {500, 400}});
    Row(15, 400, {{100000, 200}});
    Row(15, 500, {{100000, 200}});
    Material(11, 80);
    Row(11, 12, 0, {{20, 400}, {500, 400}});
    Row(11, 15, 400, {{100000, 300}});
    Row(11, 15, 500, {{100000, 300}});
    bool approximated = false;
    // P = min(Rp0.2 / 2, 200) = 200 equal to S: P / 1.2.
    EXPECT_NEAR(double(Values()->CalculateStMaxWithSrt(450, approximated)), 200 / 1.2, 1E-9);
    EXPECT_TRUE(approximated);
    // Below the first creep row the creep value of that row is taken.
    EXPECT_NEAR(double(Values()->CalculateStMaxWithSrt(300, approximated)), 200 / 1.2, 1E-9);
    // A ratio of 1.5: the smaller value unchanged.
    EXPECT_NEAR(double(Values(11)->CalculateStMaxWithSrt(450, approximated)), 200, 1E-9);
    EXPECT_TRUE(approximated);
    // Above the creep table: nothing, and nothing flagged.
    EXPECT_FALSE(IsAvail(Values()->CalculateStMaxWithSrt(501, approximated)));
    EXPECT_FALSE(approximated);
}

TEST_F(MatValues, DesignStrength) {
    // Only a room-temperature Rp1.0: that value / 1.165, unflagged, up to
    // 50 °C, not above.
    Row(16, NA(), {{20, 233}});
    bool approximated = true;
    EXPECT_NEAR(double(Values()->GetRpSrtt(20, approximated)), 200, 1E-9);
    EXPECT_FALSE(approximated);
    EXPECT_NEAR(double(Values()->GetRpSrtt(5, approximated)), 200, 1E-9);
    EXPECT_NEAR(double(Values()->GetRpSrtt(50, approximated)), 200, 1E-9);
    EXPECT_FALSE(IsAvail(Values()->GetRpSrtt(51, approximated)));
    EXPECT_FALSE(IsAvail(Values()->GetRpSrtt(100, approximated)));

    // Proof table and creep rows: the smaller governs.
    Material(11, 80);
    Row(11, 12, 0, {{20, 300}, {500, 200}});
    Row(11, 15, 400, {{100000, 250}});
    Row(11, 15, 450, {{100000, 180}});
    Row(11, 15, 500, {{100000, 120}});
    const struct {
        Extended t;
        Extended Value;
        bool Approximated;
    } cases[] = {
        {20, 300, false},
        {350, 300 - 100 * 330 / 480.0, false},
        {400, 300 - 100 * 380 / 480.0, false},
        {450, 180, false},
        {500, 120, false},
        // Above the creep table there is nothing to rest on.
        {501, NA(), false},
    };
    auto v = Values(11);
    for (const auto& c : cases) {
        approximated = !c.Approximated;
        const Extended r = v->GetRpSrtt(c.t, approximated);
        if (IsAvail(c.Value))
            EXPECT_NEAR(double(r), double(c.Value), 1E-9) << double(c.t);
        else
            EXPECT_FALSE(IsAvail(r)) << double(c.t);
        EXPECT_EQ(approximated, c.Approximated) << double(c.t);
    }

    // Below the creep range the proof strength alone; in it the smaller.
    Material(13, 80);
    Row(13, 12, 0, {{20, 300}, {500, 200}});
    Row(13, 15, 400, {{100000, 100}});
    Row(13, 15, 450, {{100000, 90}});
    auto creep = Values(13);
    approximated = true;
    EXPECT_NEAR(double(creep->GetRpSrtt(380, approximated)), 300 - 100 * 360 / 480.0, 1E-9);
    EXPECT_FALSE(approximated);
    EXPECT_NEAR(double(creep->GetRpSrtt(300, approximated)), 300 - 100 * 280 / 480.0, 1E-9);
    EXPECT_FALSE(approximated);
    EXPECT_NEAR(double(creep->GetRpSrtt(420, approximated)), 96, 1E-9);
    // Above the proof table within the creep range: the creep strength.
    Material(14, 80);
    Row(14, 12, 0, {{20, 300}, {400, 200}});
    Row(14, 15, 400, {{100000, 100}});
    Row(14, 15, 450, {{100000, 90}});
    EXPECT_NEAR(double(Values(14)->GetRpSrtt(440, approximated)), 92, 1E-9);

    // Only a stress table: 1.5 times its value, flagged.
    Material(12, 80);
    Row(12, 20, 0, {{20, 100}, {300, 80}});
    approximated = false;
    EXPECT_NEAR(double(Values(12)->GetRpSrtt(100, approximated)), 1.5 * (100 - 80 * 20 / 280.0),
                1E-9);
    EXPECT_TRUE(approximated);
}

TEST_F(MatValues, HelpVariablesAreTheEndsOfConductivityAndModulus) {
    Row(18, NA(), {{20, 50}, {300, 40}});
    Row(19, NA(), {{-10, 212}, {20, 211}, {30, NA()}});
    auto v = Values();
    v->Fill(18);
    v->Fill(19);
    Extended h[8];
    v->GetHelpVariables(h[0], h[1], h[2], h[3], h[4], h[5], h[6], h[7]);
    const Extended expected[8] = {300, 40, 50, 211, 20, 50, -10, 212};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(h[i], expected[i]) << i;
}

TEST_F(MatValues, DatabaseRowsAreReadOncePerMaterial) {
    Row(16, NA(), {{20, 250}});
    auto v = Values();
    bool approximated = false;
    EXPECT_EQ(v->GetRp10(20, approximated), 250);
    // A later change of the database is not seen until the material changes.
    Row(17, NA(), {{20, 11}});
    DMMatDB::DataModuleMatDB()->MatValueTab->Locate(QStringLiteral("MatNo;PropType"),
                                                    QVariantList{cMat, 16});
    DMMatDB::DataModuleMatDB()->MatValueTab->Edit();
    DMMatDB::DataModuleMatDB()->MatValueTab->FieldByName(QStringLiteral("y1"))->SetAsFloat(999);
    DMMatDB::DataModuleMatDB()->MatValueTab->Post();
    EXPECT_EQ(v->GetRp10(20, approximated), 250);
    EXPECT_EQ(v->GetBeta20(20, approximated), 11);
    v->SetMatNo(-1);
    DMMatDB::DataModuleMatDB()->Material->Locate(QStringLiteral("MatNo"), cMat);
    v->ReadFromDB(cMat);
    EXPECT_EQ(v->GetRp10(20, approximated), 999);
}

TEST_F(MatValues, TheMaterialRecordGivesSMaxAndTheRatingIdentifier) {
    Material(12, QVariant(), 7);
    auto v = Values(12);
    EXPECT_EQ(v->ASMEB165ID(), 7);
    EXPECT_FALSE(IsAvail(v->sMax()));
    // A cursor on another material hands over nothing of it.
    TDataModuleMatDB* db = DMMatDB::DataModuleMatDB();
    tMatValues w(db->MatValueTab, db->Material);
    db->Material->Locate(QStringLiteral("MatNo"), 12);
    w.SetMatNo(cMat);
    EXPECT_EQ(w.ASMEB165ID(), 0);
    EXPECT_FALSE(IsAvail(w.sMax()));
}

// ---- files and streams ----------------------------------------------------------------------

TEST_F(MatValues, TheTablesRoundTripThroughACalculationFile) {
    Row(12, 0, {{20, 300}, {400, 200}});
    Row(12, 16, {{20, 280}, {400, 190}});
    Row(15, 450, {{100000, 140}});
    Row(15, 500, {{100000, 100}});
    auto v = Values();
    v->ReadFromDB(cMat);
    TFQFile file;
    TQorBinaryTag* tag = file.CalculationTag();
    v->SaveToTag(&file, tag);
    TQorBinaryTag* item = tag->FindFirstTag(QStringLiteral("Item_12"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(file.AttributeAsFloat(item, QStringLiteral("MatValueTab_1"), 0), 16);
    EXPECT_EQ(file.AttributeAsFloat(item, QStringLiteral("MatValueTab_1_2_t"), 0), 400);
    EXPECT_EQ(file.AttributeAsFloat(item, QStringLiteral("MatValueTab_1_2_Y"), 0), 190);
    EXPECT_FALSE(IsAvail(file.AttributeAsFloat(item, QStringLiteral("MatValueTab_1_3_t"), 0)));
    EXPECT_FALSE(file.AttributeExists(item, QStringLiteral("MatValueTab_2")));
    for (int32_t type = 11; type <= 20; ++type)
        EXPECT_NE(tag->FindFirstTag(QStringLiteral("Item_%1").arg(type)), nullptr) << type;
    EXPECT_EQ(file.AttributeAsInteger(tag, QStringLiteral("MatNo"), 0), cMat);
    EXPECT_EQ(file.AttributeAsFloat(tag, QStringLiteral("sMax"), 0), 80);

    // Loaded without the database, and the creep kind's tag removed.
    delete tag->FindFirstTag(QStringLiteral("Item_15"));
    Clear();
    TDataModuleMatDB* db = DMMatDB::DataModuleMatDB();
    tMatValues w(db->MatValueTab, db->Material);
    w.LoadFromTag(&file, tag);
    EXPECT_EQ(w.GetMatNo(), cMat);
    EXPECT_EQ(w.sMax(), 80);
    bool approximated = true;
    EXPECT_NEAR(double(w.GetRp02(20, 210, approximated)), 235, 1E-12);
    EXPECT_FALSE(approximated);
    EXPECT_TRUE(w.GetMatValueOk(12));
    EXPECT_FALSE(w.GetMatValueOk(15));
    // The creep kind comes from the database on first use.
    Material(cMat, 80);
    Row(15, 450, {{100000, 140}});
    EXPECT_EQ(w.GetSRt(450, 100000, approximated), 140);
    EXPECT_TRUE(w.GetMatValueOk(15));
    // Without a tag: cleared.
    w.LoadFromTag(&file, nullptr);
    EXPECT_EQ(w.GetMatNo(), -1);
    EXPECT_THROW(w.SaveToTag(&file, nullptr), Exception);
}

TEST_F(MatValues, TheTablesRoundTripThroughAComponentStream) {
    Row(12, 0, {{20, 300}, {400, 200}});
    Row(13, NA(), {{0, 22}, {16, 21}});
    Row(17, NA(), {{20, 11.5}, {300, 12.5}});
    auto v = Values();
    v->ReadFromDB(cMat);
    TMemoryStream stream;
    {
        TWriter w(stream);
        v->WriteStream(w);
    }
    TDataModuleMatDB* db = DMMatDB::DataModuleMatDB();
    tMatValues w(db->MatValueTab, db->Material);
    stream.SetPosition(0);
    {
        TReader r(stream);
        w.ReadStream(r);
    }
    EXPECT_TRUE(Boxes.isEmpty());
    EXPECT_EQ(stream.Position(), stream.Size());
    EXPECT_EQ(w.GetMatNo(), cMat);
    EXPECT_EQ(w.sMax(), 80);
    for (int32_t type = 11; type <= 20; ++type)
        EXPECT_EQ(w.GetMatValueOk(type), v->GetMatValueOk(type)) << type;
    bool approximated = false;
    EXPECT_EQ(w.GetBeta20(300, approximated), 12.5);
    EXPECT_EQ(w.GetAl(17, approximated), 21);
    EXPECT_EQ(w.GetRp02(0, 400, approximated), 200);
}

TEST_F(MatValues, AStreamCutInsideAKindKeepsTheKindsBeforeItAndShowsOneBox) {
    // The list up to the second row of kind 13, then, unless CutOff, a
    // text where its first number belongs and the list's end.
    const auto write = [](TMemoryStream& Stream, bool CutOff) {
        TWriter w(Stream);
        w.WriteListBegin();
        w.WriteInteger(cMat);
        w.WriteFloat(80);
        for (int kind = 0; kind < 2; ++kind) {
            w.WriteBoolean(true);
            w.WriteBoolean(true);
            for (int row = 0; row < 100; ++row) {
                w.WriteFloat(row == 0 ? 0 : NA());
                if (row > 0) continue;
                for (int k = 0; k < 20; ++k) {
                    w.WriteFloat(k == 0 ? 20 : NA());
                    w.WriteFloat(k == 0 ? 300 + kind : NA());
                }
            }
        }
        w.WriteBoolean(true);
        w.WriteBoolean(true);
        w.WriteFloat(0);
        if (CutOff) return;
        w.WriteString(QStringLiteral("damaged"));
        w.WriteListEnd();
    };
    TMemoryStream head;
    write(head, false);
    TDataModuleMatDB* db = DMMatDB::DataModuleMatDB();
    tMatValues w(db->MatValueTab, db->Material);
    // Tables of an earlier material do not stay behind the damaged kind.
    Row(18, 0, {{20, 50}});
    db->Material->Locate(QStringLiteral("MatNo"), cMat);
    w.ReadFromDB(cMat);
    ASSERT_TRUE(w.GetMatValueOk(18));
    head.SetPosition(0);
    {
        TReader r(head);
        w.ReadStream(r);
    }
    EXPECT_EQ(head.Position(), head.Size());
    ASSERT_EQ(Boxes.size(), 1);
    EXPECT_EQ(Boxes[0], QStringLiteral("Falsches Dateiformat beim Lesen der Materialdaten.\n"
                                       "(Datei beschaedigt? Falsche Version? Falscher "
                                       "Dateityp?)"));
    bool approximated = false;
    EXPECT_EQ(w.GetRm(0, 20, approximated), 300);
    EXPECT_EQ(w.GetRp02(0, 20, approximated), 301);
    for (int32_t type = 13; type <= 20; ++type)
        EXPECT_FALSE(w.GetMatValueOk(type)) << type;

    // Truly cut off: the same kinds kept and one box; the list's end is
    // missing, which the reader of the whole stream reports.
    Boxes.clear();
    TMemoryStream cutOff;
    write(cutOff, true);
    cutOff.SetPosition(0);
    tMatValues x(db->MatValueTab, db->Material);
    {
        TReader r(cutOff);
        EXPECT_THROW(x.ReadStream(r), Exception);
    }
    EXPECT_EQ(Boxes.size(), 1);
    EXPECT_EQ(x.GetRp02(0, 20, approximated), 301);
    EXPECT_FALSE(x.GetMatValueOk(13));
}

// ---- polynomials ----------------------------------------------------------------------------

TEST(MatPoly, ThePolynomialIsClampedIntoItsRange) {
    tMatPoly p;
    p.c0 = 10;
    p.c1 = 0.5L;
    p.c2 = 0.001L;
    p.Polytmin = NA();
    p.Polytmax = 300;
    const struct {
        Extended t, tMin, tMax, Value;
        bool Approximated;
    } cases[] = {
        {100, 0, 500, 70, false},    {400, 0, 500, 250, true},
        {-10, 0, 500, 10, true},     {-10, NA(), 500, 10 - 5 + 0.1, false},
        {NA(), 0, 500, NA(), false},
    };
    for (const auto& c : cases) {
        bool approximated = false;
        const Extended v = p.GetPolyValue(c.t, approximated, c.tMin, c.tMax);
        if (IsAvail(c.Value))
            EXPECT_NEAR(double(v), double(c.Value), 1E-12) << double(c.t);
        else
            EXPECT_FALSE(IsAvail(v));
        EXPECT_EQ(approximated, c.Approximated) << double(c.t);
    }
    p.c4 = NA();
    bool approximated = false;
    EXPECT_FALSE(IsAvail(p.GetPolyValue(100, approximated, 0, 500)));
}

TEST_F(MatValues, GroupPolynomialsAreReadAndStored) {
    const QVariant none;
    // MatGroupPoly, PropType, c0 … c4, tMin, tMax
    Fill(DMMatDB::DataModuleMatDB()->MatGroupPoly,
         {{1, 18, 50, -0.02, none, none, none, 20, 500}, {2, 17, 11, 0.004, 0, 0, 0, none, none}});
    tMatPoly p;
    p.ReadFromDB(1);
    EXPECT_TRUE(p.ok);
    EXPECT_EQ(p.c0, 50);
    EXPECT_EQ(p.c2, 0);
    EXPECT_EQ(p.Polytmin, 20);
    tMatPoly q;
    q.ReadFromDB(2);
    EXPECT_TRUE(q.ok);
    EXPECT_FALSE(IsAvail(q.Polytmax));
    q.ReadFromDB(3);
    EXPECT_FALSE(q.ok);
    EXPECT_EQ(q.c0, 11);
    q.ok = true;
    q.ReadFromDB(0);
    EXPECT_FALSE(q.ok);

    TFQFile file;
    TQorBinaryTag* tag = file.CalculationTag();
    p.SaveToTag(&file, tag);
    EXPECT_EQ(file.AttributeAsFloat(tag, QStringLiteral("PolytMax"), 0), 500);
    tMatPoly r;
    r.LoadFromTag(&file, tag);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.c1, p.c1);
    EXPECT_EQ(r.Polytmin, 20);
    tMatPoly s;
    s.Assign(&r);
    EXPECT_TRUE(s.ok);
    EXPECT_EQ(s.Polytmax, 500);
    EXPECT_THROW(s.SaveToTag(&file, nullptr), Exception);
}

} // namespace
