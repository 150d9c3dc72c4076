// The result curves of the depressurisation document: recorded curves in
// base units, display copies in the units chosen for time, pressure and
// flow, the temperatures drawn on the pressure axis, which copies a unit
// change rebuilds, and the reset before a simulation.
#include "DepressureFixture.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// The document with its recorded curves filled by the test: a blow-down
// from 10 to 4 bar in 100 s at 293.15 K falling to 250 K in vessel 1.
class TRecordedDepressure : public TSCMDepressure {
public:
    void Record() {
        for (int i = 0; i <= 4; ++i) {
            const Extended t = 25.0L * i;
            fSeriesp1.Add(t, 10 - 1.5L * i);
            fSeriesp2.Add(t, 1 + 0.5L * i);
            fSeriest1.Add(t, 293.15L - 10 * i);
            fSeriest2.Add(t, 293.15L + 5 * i);
            fSeriesp1v.Add(t, 9.9L - 1.5L * i);
            fSeriesp2v.Add(t, 1.1L + 0.5L * i);
            fSeriesqm.Add(t, 10 - 2 * i);
            fSeriesqmRight.Add(t, 3600 - 600 * i);
            fSerieskv.Add(t, 10);
            fSeriesDpc.Add(t, 5 - i);
            fSeriesLpAa.Add(t, 90 - i);
            fSeriesMa.Add(t, 5);
        }
    }
    std::array<TPointSeries*, 24> All() {
        return {&fSeriesp1,         &fSeriesp2,         &fSeriest1,          &fSeriest2,
                &fSeriesp1v,        &fSeriesp2v,        &fSeriesqm,          &fSeriesqmRight,
                &fSerieskv,         &fSeriesDpc,        &fSeriesLpAa,        &fSeriesMa,
                &fSeriesp1Display,  &fSeriesp2Display,  &fSeriest1Display,   &fSeriest2Display,
                &fSeriesp1vDisplay, &fSeriesp2vDisplay, &fSeriesqmDisplay,   &fSeriesqmRightDisplay,
                &fSerieskvDisplay,  &fSeriesDpcDisplay, &fSeriesLpAaDisplay, &fSeriesMaDisplay};
    }
    TPointSeries& P1Copy() { return fSeriesp1Display; }
    TPointSeries& T1Copy() { return fSeriest1Display; }
    TPointSeries& QmRightCopy() { return fSeriesqmRightDisplay; }
    TPointSeries& LpAaCopy() { return fSeriesLpAaDisplay; }
    TPointSeries& QmRight() { return fSeriesqmRight; }
    TPointSeries& LpAa() { return fSeriesLpAa; }
    TPointSeries& T1() { return fSeriest1; }
    // As a finished simulation leaves them.
    void Finish() { SeriesFinished(); }
};

struct TCurvesFixture {
    TCurvesFixture() {
        CDSSubstances::Initialize();
        Doc = std::make_unique<TRecordedDepressure>();
        Doc->SetActive(true);
    }
    ~TCurvesFixture() {
        Doc->SetActive(false);
        Doc.reset();
        CDSSubstances::Finalize();
    }
    TCurvesFixture(const TCurvesFixture&) = delete;
    TCurvesFixture& operator=(const TCurvesFixture&) = delete;
    TCustomMCMDepressure* M() const { return Doc->MCMDepressure1(); }
    // The number of the parameter's unit of that name.
    static int32_t UnitNamed(TCalcParameter* P, const QString& Name) {
        const int32_t old = P->GetCalcUnitNo();
        for (int32_t no = 0; no < 40; ++no) {
            P->ChangeUnit(no, false);
            if (P->GetCalcUnitName().startsWith(Name)) {
                P->ChangeUnit(old, false);
                return no;
            }
        }
        P->ChangeUnit(old, false);
        return -1;
    }
    std::unique_ptr<TRecordedDepressure> Doc;
};

} // namespace

TEST(SCMDepressureCurves, BaseUnitsHandOutTheRecordedCurves) {
    TCurvesFixture f;
    TRecordedDepressure& d = *f.Doc;
    d.Record();
    d.Finish();
    const std::array<TPointSeries*, 9> recorded{
        d.GetSeriesp1Display(),  d.GetSeriesp2Display(),  d.GetSeriesp1vDisplay(),
        d.GetSeriesp2vDisplay(), d.GetSeriesDpcDisplay(), d.GetSeriesQmDisplay(),
        d.GetSerieskvDisplay(),  d.GetSeriesMaDisplay(),  d.GetSeriesQmRightDisplay()};
    const std::array<int, 9> expected{0, 1, 4, 5, 9, 6, 8, 11, 7};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(recorded[i], d.All()[expected[i]]) << i;
    EXPECT_EQ(d.GetSeriesLpAaDisplay(), &d.LpAa());
    // Temperatures always come as copies on the pressure axis: y/Tmax·Pmax.
    TPointSeries* t1 = d.GetSeriest1Display();
    TPointSeries* t2 = d.GetSeriest2Display();
    EXPECT_NE(t1, &d.T1());
    ASSERT_EQ(t1->Count(), 5);
    const Extended tMax = 293.15L + 20, pMax = 10;
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(t1->XValue(i), 25.0L * i);
        EXPECT_NEAR(double(t1->YValue(i)), double((293.15L - 10 * i) / tMax * pMax), 1E-12);
        EXPECT_NEAR(double(t2->YValue(i)), double((293.15L + 5 * i) / tMax * pMax), 1E-12);
    }
    EXPECT_NEAR(double(t2->MaxYValue()), 10, 1E-12);
}

TEST(SCMDepressureCurves, DisplayCopiesFollowTheChosenUnits) {
    TCurvesFixture f;
    TRecordedDepressure& d = *f.Doc;
    d.Record();
    TCustomMCMDepressure* m = f.M();
    const int32_t minutes = TCurvesFixture::UnitNamed(m->te(), QStringLiteral("min"));
    const int32_t megapascal = TCurvesFixture::UnitNamed(m->p1V1(), QStringLiteral("MPa"));
    const int32_t tonnes = TCurvesFixture::UnitNamed(m->qmMax(), QStringLiteral("t/h"));
    ASSERT_GT(minutes, 0);
    ASSERT_GT(megapascal, 0);
    ASSERT_GT(tonnes, 0);

    m->p1V1()->ChangeUnit(megapascal, false);
    TPointSeries* p1 = d.GetSeriesp1Display();
    ASSERT_EQ(p1, &d.P1Copy());
    ASSERT_EQ(p1->Count(), 5);
    EXPECT_NEAR(double(p1->YValue(4)), 0.4, 1E-12);
    EXPECT_EQ(p1->XValue(4), 100);
    // The temperatures meet the new pressure scale.
    EXPECT_NEAR(double(d.GetSeriest1Display()->YValue(0)), 293.15 / 313.15, 1E-12);
    // The flow on its own axis stays recorded while only the pressure unit changed.
    EXPECT_EQ(d.GetSeriesQmRightDisplay(), &d.QmRight());

    m->te()->ChangeUnit(minutes, false);
    m->qmMax()->ChangeUnit(tonnes, false);
    m->Qm()->ChangeUnit(1, false);
    TPointSeries* qm = d.GetSeriesQmRightDisplay();
    ASSERT_EQ(qm, &d.QmRightCopy());
    EXPECT_NEAR(double(qm->XValue(4)), 100.0 / 60, 1E-12);
    EXPECT_NEAR(double(qm->YValue(0)), 3.6, 1E-12);
    TPointSeries* lp = d.GetSeriesLpAaDisplay();
    ASSERT_EQ(lp, &d.LpAaCopy());
    EXPECT_NEAR(double(lp->XValue(2)), 50.0 / 60, 1E-12);
    EXPECT_EQ(lp->YValue(2), 88);
}

TEST(SCMDepressureCurves, APressureUnitRebuildsPressureAndTemperatureCopiesOnly) {
    TCurvesFixture f;
    TRecordedDepressure& d = *f.Doc;
    d.Record();
    TCustomMCMDepressure* m = f.M();
    const int32_t minutes = TCurvesFixture::UnitNamed(m->te(), QStringLiteral("min"));
    const int32_t megapascal = TCurvesFixture::UnitNamed(m->p1V1(), QStringLiteral("MPa"));
    m->te()->ChangeUnit(minutes, false);
    d.GetSeriesp1Display();
    ASSERT_EQ(d.QmRightCopy().Count(), 5);
    ASSERT_EQ(d.LpAaCopy().Count(), 5);
    // Further recorded points show in a copy only once it is rebuilt.
    d.All()[0]->Add(125, 2);
    d.T1().Add(125, 240);
    d.QmRight().Add(125, 100);
    d.LpAa().Add(125, 80);
    d.SetSeriesPCalcUnitNo(megapascal);
    EXPECT_EQ(d.P1Copy().Count(), 6);
    EXPECT_EQ(d.T1Copy().Count(), 6);
    EXPECT_EQ(d.QmRightCopy().Count(), 5);
    EXPECT_EQ(d.LpAaCopy().Count(), 5);
    // The same unit again rebuilds nothing; a time unit rebuilds everything.
    d.All()[0]->Add(150, 1.5L);
    d.SetSeriesPCalcUnitNo(megapascal);
    EXPECT_EQ(d.P1Copy().Count(), 6);
    d.SetSeriesTCalcUnitNo(0);
    EXPECT_EQ(d.P1Copy().Count(), 7);
    EXPECT_EQ(d.QmRightCopy().Count(), 6);
    EXPECT_EQ(d.LpAaCopy().Count(), 6);
}

TEST(SCMDepressureCurves, ClearingEmptiesAllCurvesAndEmptyCurvesGiveEmptyCopies) {
    TCurvesFixture f;
    TRecordedDepressure& d = *f.Doc;
    d.Record();
    d.Finish();
    d.SetSeriesTCalcUnitNo(2);
    EXPECT_TRUE(d.GetSeriesValid());
    d.ClearSeries();
    EXPECT_FALSE(d.GetSeriesValid());
    for (TPointSeries* series : d.All())
        EXPECT_TRUE(series->IsEmpty());
    d.SetSeriesTCalcUnitNo(3);
    EXPECT_TRUE(d.GetSeriest1Display()->IsEmpty());
    EXPECT_TRUE(d.GetSeriesp1Display()->IsEmpty());
    EXPECT_TRUE(d.GetSeriesQmRightDisplay()->IsEmpty());
}
