// The depressurisation step module's messages: the constant-pressure source
// and the atmosphere exclude each other, vessel 2 must lie below vessel 1, a
// liquid cannot be depressurised, and the volume of a vessel that is no
// constant reservoir is needed.
#include "DepressureFixture.h"

#include <gtest/gtest.h>

using MathUtil::NA;

TEST(CMDepressure, ConstantPressureSourceAndAtmosphereExcludeEachOther) {
    TDepressureFixture f;
    TCMDepressure* s = f.S();
    f.M()->pump()->SetChecked(true);
    EXPECT_EQ(f.Count(1901), 0);
    f.M()->atmosphere()->SetChecked(true);
    EXPECT_EQ(f.Count(1901), 2) << f.Numbers().toStdString();
    EXPECT_TRUE(f.Lists(1901, {s->pump(), s->pump(), s->atmosphere()}));
    EXPECT_TRUE(f.Lists(1901, {s->atmosphere(), s->pump(), s->atmosphere()}));
    f.M()->pump()->SetChecked(false);
    EXPECT_EQ(f.Count(1901), 0);
}

TEST(CMDepressure, Vessel2NotBelowVessel1IsReportedOnBothPressures) {
    const struct {
        Extended P2;
        int Messages;
    } cases[] = {{1, 0}, {9.999L, 0}, {10, 2}, {12, 2}, {NA(), 0}};
    TDepressureFixture f;
    TCMDepressure* s = f.S();
    f.M()->p1V1()->SetValue(10);
    for (const auto& c : cases) {
        SCOPED_TRACE(double(c.P2));
        f.M()->p2V2()->SetValue(c.P2);
        EXPECT_EQ(f.Count(1903), c.Messages);
        if (c.Messages == 0) continue;
        EXPECT_TRUE(f.Lists(1903, {s->p1V1(), s->p1V1(), s->p2V2()}));
        EXPECT_TRUE(f.Lists(1903, {s->p2V2(), s->p1V1(), s->p2V2()}));
    }
}

TEST(CMDepressure, LiquidIsReportedOnTheTime) {
    TDepressureFixture f;
    TCMDepressure* s = f.S();
    s->Calculate();
    EXPECT_EQ(f.Count(1904), 0);
    // The main module offers no liquid; the step module still rejects one.
    s->Phase()->SetSwitchStatus(phLiquid);
    s->Calculate();
    EXPECT_EQ(f.Count(1904), 1);
    EXPECT_TRUE(f.Lists(1904, {s->Phase(), s->te()}));
}

TEST(CMDepressure, VolumeIsNeededUnlessTheVesselIsAConstantReservoir) {
    const struct {
        bool Pump, Atmosphere;
        int Vol1, Vol2;
    } cases[] = {{false, false, 1, 1}, {true, false, 0, 1}, {false, true, 1, 0}};
    TDepressureFixture f;
    // The step module's messages stand on the main module's items it mirrors.
    TCustomMCMDepressure* m = f.M();
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.Pump).arg(c.Atmosphere).toStdString());
        m->pump()->SetChecked(c.Pump);
        m->atmosphere()->SetChecked(c.Atmosphere);
        EXPECT_EQ(f.Count(101, m->Vol1()), c.Vol1) << f.Numbers().toStdString();
        EXPECT_EQ(f.Count(101, m->Vol2()), c.Vol2);
    }
    m->atmosphere()->SetChecked(false);
    m->Vol1()->SetValue(2);
    m->Vol2()->SetValue(3);
    EXPECT_EQ(f.Count(101, m->Vol1()), 0);
    EXPECT_EQ(f.Count(101, m->Vol2()), 0);
}
