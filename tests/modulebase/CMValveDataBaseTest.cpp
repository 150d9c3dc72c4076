#include "modulebase/CMValveDataBase.h"

#include "base/declarations/MathUtil.h"
#include "modulebase/UDBControlValveInterface.h"

#include <gtest/gtest.h>

#include <cmath>

using MathUtil::IsAvail;
using MathUtil::NA;

namespace {

class CurveValve : public tValveDescription {
public:
    bool hasFd = false;
    bool GetCurveValid(teVMs Kind) const override { return hasFd && Kind == vmFd; }
    Extended GetCurveValue(teVMs, Extended X, bool& OutOfRange) const override {
        OutOfRange = false;
        lastX = X;
        return 0.3L + 0.2L * X;
    }
    mutable Extended lastX = NA();
};

TEST(CMValveDataBase, ZyStaysJustBelowFL2) {
    EXPECT_NEAR(double(CMValveDataBase::CheckZyFL2(0.85L, 0.81L)), 0.805383, 1E-9);
    EXPECT_EQ(CMValveDataBase::CheckZyFL2(0.5L, 0.81L), 0.5L);
    EXPECT_EQ(CMValveDataBase::CheckZyFL2(0.85L, NA()), 0.85L);
    EXPECT_FALSE(IsAvail(CMValveDataBase::CheckZyFL2(NA(), 0.81L)));
}

TEST(CMValveDataBase, KcLiesBetweenItsLowerBoundAndFL2) {
    EXPECT_NEAR(double(CMValveDataBase::CheckKcFl2(0.9L, 0.81L, 0.5L, false)), 0.805383, 1E-9);
    EXPECT_NEAR(double(CMValveDataBase::CheckKcFl2(0.6L, 0.81L, 0.5L, false)), 0.655, 1E-15);
    EXPECT_EQ(CMValveDataBase::CheckKcFl2(0.6L, 0.81L, 0.5L, true), 0.6L);
    EXPECT_NEAR(double(CMValveDataBase::CheckKcFl2(0.4L, 0.81L, 0.5L, true)), 0.5075, 1E-15);
    EXPECT_EQ(CMValveDataBase::CheckKcFl2(0.6L, 0.81L, NA(), false), 0.6L);
}

TEST(CMValveDataBase, XFzCorrelationLimitsKvByValveType) {
    const auto xfz = [](Extended kv, teCVValveTypes type) {
        return TCMValveDatabase::CalculateXfZ(kv, 0.46L, 0.81L, type);
    };
    // 0.9/√(1 + 3·0.46·√(100/0.9)).
    EXPECT_NEAR(double(xfz(100, vtGlobe)), 0.22826, 5E-6);
    EXPECT_EQ(xfz(0.5L, vtGlobe), xfz(1, vtGlobe));
    EXPECT_EQ(xfz(400, vtAngle), xfz(160, vtAngle));
    EXPECT_EQ(xfz(10, vtRotary), xfz(35, vtRotary));
    EXPECT_EQ(xfz(300, vtRotary), xfz(247, vtRotary));
    EXPECT_NE(xfz(400, vtButterfly), xfz(160, vtButterfly));
    EXPECT_FALSE(IsAvail(TCMValveDatabase::CalculateXfZ(100, NA(), 0.81L, vtGlobe)));
}

TEST(CMValveDataBase, PerforatedPlugXFzFromTheHoleSize) {
    const auto expected = [](Extended d) {
        return 1 / std::sqrt(4.5L + 1650 * (d / 1000) * (d / 1000) / (0.9L * 0.1L * 0.1L));
    };
    EXPECT_EQ(TCMValveDatabase::CalculateXfZPerforatedPlug(NA(), 0.1L, 0.1L, 0.81L, NA(), NA()),
              expected(5));
    EXPECT_EQ(TCMValveDatabase::CalculateXfZPerforatedPlug(3, 0.1L, 0.1L, 0.81L, 50, 30),
              expected(3));
    const Extended d = TCMValveDatabase::Calculatedh(100, 50, NA());
    EXPECT_EQ(TCMValveDatabase::CalculateXfZPerforatedPlug(NA(), 0.1L, 0.1L, 0.81L, 50, 30),
              expected(d));
    EXPECT_FALSE(IsAvail(TCMValveDatabase::CalculateXfZPerforatedPlug(3, 0.1L, 0.1L, 0, 50, 30)));
    EXPECT_FALSE(IsAvail(TCMValveDatabase::CalculateXfZPerforatedPlug(3, 0.1L, 0, 0.81L, 50, 30)));
}

TEST(CMValveDataBase, HoleDiameterToThreeDigits) {
    // Without a flow coefficient 1.3·kv stands in.
    EXPECT_EQ(TCMValveDatabase::Calculatedh(10, NA(), 10),
              TCMValveDatabase::Calculatedh(10, 13, NA()));
    const Extended d = TCMValveDatabase::Calculatedh(10, 13, NA());
    EXPECT_NEAR(double(d), double(5.5145664975878L * std::pow(1.3L, 0.49654562000682L)), 5E-3);
    EXPECT_FALSE(IsAvail(TCMValveDatabase::Calculatedh(0, 13, NA())));
}

TEST(CMValveDataBase, FdFromTheCurveOrTheValueAt75Percent) {
    CurveValve valve;
    Extended fd;
    TCMValveDatabase::Calculatefd(fd, 0.46L, 60, NA(), 1, 11, ifOpening, true, valve);
    EXPECT_EQ(fd, 0.46L) << "no curve, no Kvs";
    TCMValveDatabase::Calculatefd(fd, 0.46L, 60, 100, 1, 11, ifOpening, true, valve);
    EXPECT_FALSE(IsAvail(fd)) << "no typical data to carry it to the opening";
    valve.hasFd = true;
    TCMValveDatabase::Calculatefd(fd, 0.46L, 60, 0, 1, 11, ifOpening, true, valve);
    EXPECT_EQ(valve.lastX, 0.75L);
    EXPECT_EQ(fd, 0.3L + 0.2L * 0.75L);
    TCMValveDatabase::Calculatefd(fd, 0.46L, 150, 100, 1, 11, ifOpening, true, valve);
    EXPECT_EQ(valve.lastX, 1);
    TCMValveDatabase::Calculatefd(fd, 0.46L, 60, NA(), 1, 11, ifOpening, false, valve);
    EXPECT_EQ(fd, 0.46L) << "curve switched off";
}

} // namespace
