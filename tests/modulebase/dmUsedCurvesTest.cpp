#include "modulebase/dmUsedCurves.h"

#include "base/rtl/DBClient.h"

#include <gtest/gtest.h>

namespace {

TCurveSamples Samples() {
    TCurveSamples y{};
    for (size_t i = 0; i < y.size(); ++i)
        y[i] = 0.1L * Extended(i) * Extended(i) + 1 / 3.0L;
    return y;
}

TEST(dmUsedCurves, AConversionReusesACurveStoredBefore) {
    TDataModuleUsedCurves& used = *dmUsedCurves::DataModuleUsedCurves();
    used.EmptyCurves();
    const TCurveSamples y = Samples();
    EXPECT_EQ(used.FindCurve(4, 2, y, 0, 1), -1);
    used.AddCurve(4, 2, y, 17, 0, 1);
    used.AddCurve(4, 3, y, 18, 0, 1);
    EXPECT_EQ(used.ClientDataSetCurves->RecordCount(), 2);
    EXPECT_EQ(used.FindCurve(4, 2, y, 0, 1), 17);
    EXPECT_EQ(used.FindCurve(4, 3, y, 0, 1), 18);

    // The same curve computed again, different only beyond 12 digits.
    TCurveSamples again = y;
    again[10] *= 1 + 1E-15L;
    EXPECT_EQ(used.FindCurve(4, 2, again, 0, 1), 17);

    struct Miss {
        const char* What;
        int32_t Series, Type;
        TCurveSamples y;
        Extended tMin, tMax;
    };
    TCurveSamples otherSample = y;
    otherSample[5] += 1E-6L;
    const Miss misses[] = {
        {"series", 5, 2, y, 0, 1},           {"curve type", 4, 1, y, 0, 1},
        {"sample", 4, 2, otherSample, 0, 1}, {"tMin", 4, 2, y, 0.1L, 1},
        {"tMax", 4, 2, y, 0, 1.5L},
    };
    for (const Miss& m : misses)
        EXPECT_EQ(used.FindCurve(m.Series, m.Type, m.y, m.tMin, m.tMax), -1) << m.What;

    // A second conversion of the same run starts empty.
    used.EmptyCurves();
    EXPECT_EQ(used.ClientDataSetCurves->RecordCount(), 0);
    EXPECT_EQ(used.FindCurve(4, 2, y, 0, 1), -1);
}

TEST(dmUsedCurves, RowsTakenBackOrAddedToTheTableAreSeen) {
    TDataModuleUsedCurves used;
    TClientDataSet& t = *used.ClientDataSetCurves;
    const TCurveSamples y = Samples();
    used.AddCurve(4, 2, y, 17, 0, 1);
    t.SetLogChanges(true);
    const int point = t.SavePoint();
    used.AddCurve(4, 3, y, 18, 0, 1);
    EXPECT_EQ(used.FindCurve(4, 3, y, 0, 1), 18);
    // A series that failed takes its rows back.
    t.SetSavePoint(point);
    EXPECT_EQ(used.FindCurve(4, 3, y, 0, 1), -1);
    EXPECT_EQ(used.FindCurve(4, 2, y, 0, 1), 17);
    // A row written into the table itself.
    t.Append();
    t.FieldByName(QStringLiteral("SeriesId"))->SetAsInteger(5);
    t.FieldByName(QStringLiteral("CurveTypeId"))->SetAsInteger(2);
    for (int i = 0; i <= 10; ++i)
        t.FieldByName(QStringLiteral("y%1").arg(i))
            ->SetAsFloat(QString::number(double(y[size_t(i)]), 'g', 12).toDouble());
    t.FieldByName(QStringLiteral("CurveId"))->SetAsInteger(19);
    t.FieldByName(QStringLiteral("tMin"))->SetAsFloat(0);
    t.FieldByName(QStringLiteral("tMax"))->SetAsFloat(1);
    t.Post();
    EXPECT_EQ(used.FindCurve(5, 2, y, 0, 1), 19);
}

TEST(dmUsedCurves, TheTableHasItsSixteenFieldsInOrder) {
    TDataModuleUsedCurves used;
    const TClientDataSet& t = *used.ClientDataSetCurves;
    QStringList names;
    for (int i = 0; i < t.FieldCount(); ++i)
        names << t.Fields(i)->FieldName();
    EXPECT_EQ(names.join(u','), QStringLiteral("SeriesId,CurveTypeId,y0,y1,y2,y3,y4,y5,y6,y7,y8,"
                                               "y9,y10,CurveId,tMin,tMax"));
}

} // namespace
