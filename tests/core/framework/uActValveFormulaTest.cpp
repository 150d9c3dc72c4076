#include "core/framework/uActValveFormula.h"
#include "base/declarations/MathUtil.h"
#include "base/forms/GraphicProc.h"
#include "base/settings/Fluvon.Options.Base.h"
#include "base/settings/uRegisterOptions.h"

#include <gtest/gtest.h>

#include <cmath>

using GraphicProc::RGBToColor;
using MathUtil::IsNA;
using MathUtil::NA;
using namespace uActValveFormula;

namespace {

template <class TArray> TArray Undefined() {
    TArray values;
    for (auto& v : values.Items)
        v = NA();
    return values;
}

// A single-acting pneumatic rating whose supply lies within the actuator's range.
void InitPneumatic(TActuatorRating& Rating, const TValveTorques& VT, const TActuatorTorques& AT,
                   Extended ThetaO = NA(), Extended ThetaC = NA(), Extended pMinAir = 4,
                   Extended pMaxAir = 5) {
    Rating.Initialize(drPneumatic, VT, AT, pMinAir, pMaxAir, 2, 6, ThetaO, ThetaC, fsFC,
                      atRackAndPinion, false);
}

struct TGrade {
    TColor Color;
    double Quality;
    double Penalty;
};

// The grade of one margin of Percent on its own.
TGrade GradeOf(TMarginsTorqueSet Margin, Extended Percent) {
    TValveTorques vt = Undefined<TValveTorques>();
    TActuatorTorques at = Undefined<TActuatorTorques>();
    switch (Margin) {
    case mtATS:
        vt[vtATS] = 100;
        at[atATS] = 100 + Percent;
        break;
    case mtSTR:
        vt[vtSTR] = 100;
        at[atSTR] = 100 + Percent;
        break;
    case mtMAST:
        // (1 - Tmax / MAST) * 100 = Percent.
        vt[vtMAST] = 100;
        at[atATSmax] = 100 - Percent;
        break;
    default:
        ADD_FAILURE() << "no case for margin " << Margin;
    }
    TActuatorRating rating;
    InitPneumatic(rating, vt, at);
    EXPECT_NEAR(static_cast<double>(rating.GetMargins(Margin)), static_cast<double>(Percent),
                1e-12);
    return {rating.GetColorCode(Margin), static_cast<double>(rating.GetQi(Margin)),
            static_cast<double>(rating.GetPenalty(Margin))};
}

class ActuatorRatingStore : public ::testing::Test {
protected:
    void SetUp() override { Clean(); }
    void TearDown() override { Clean(); }
    static void Clean() {
        uRegisterOptions::MainSettingsManager().DeleteKey(uODCF::RegistrySection(), rrmUserAndLM);
    }
};

} // namespace

// ---- margins and grading --------------------------------------------------

TEST(ActuatorRating, MarginsAreGradedIntoColoursQualitiesAndPenalties) {
    struct TCase {
        TMarginsTorqueSet Margin;
        Extended Percent;
        TGrade Expected;
    } cases[] = {
        // Green towards yellow at 40/390.
        {mtATS, 50, {RGBToColor(198, 229, 194), 40.0 / 390, 0}},
        {mtATS, 10, {cRatingGreen, 0, 0}},
        {mtATS, 400, {cRatingYellow, 1, 0}},
        // Yellow towards green at 0.4.
        {mtATS, 7, {RGBToColor(230, 232, 160), 0.6, 0}},
        {mtATS, 3, {cRatingYellow, 1, 10}},
        {mtATS, 0, {cRatingYellow, 1, 10}},
        {mtATS, -1, {cRatingRed, 2, 100}},
        // Oversized: a spring is penalised, air is not.
        {mtSTR, 450, {cRatingYellow, 1, 1}},
        {mtATS, 450, {cRatingYellow, 1, 0}},
        // The stem torque: red towards yellow at 0.6.
        {mtMAST, -2, {RGBToColor(255, 206, 145), 1.4, 10}},
        {mtMAST, -6, {cRatingRed, 2, 100}},
        {mtMAST, 4, {RGBToColor(230, 232, 160), 0.6, 0}},
        {mtMAST, 10, {cRatingGreen, 0, 0}},
    };
    for (const TCase& c : cases) {
        const TGrade g = GradeOf(c.Margin, c.Percent);
        EXPECT_EQ(g.Color, c.Expected.Color) << c.Margin << " " << double(c.Percent);
        EXPECT_NEAR(g.Quality, c.Expected.Quality, 1e-12) << c.Margin << " " << double(c.Percent);
        EXPECT_EQ(g.Penalty, c.Expected.Penalty) << c.Margin << " " << double(c.Percent);
    }
    EXPECT_NEAR(GradeOf(mtATS, 50).Quality, 0.102564, 1e-6);
}

TEST(ActuatorRating, FlangeIsOnlyMarkedBelowTheLowerStemThreshold) {
    for (const Extended percent : {-6, -4}) {
        TValveTorques vt = Undefined<TValveTorques>();
        TActuatorTorques at = Undefined<TActuatorTorques>();
        vt[vtFlange] = 100;
        at[atATEmax] = 100 - percent;
        TActuatorRating rating;
        InitPneumatic(rating, vt, at);
        EXPECT_NEAR(static_cast<double>(rating.GetMargins(mtFlange)), double(percent), 1e-12);
        EXPECT_EQ(rating.GetColorCode(mtFlange), percent < -5 ? cRatingYellow : cRatingNone);
        EXPECT_EQ(rating.GetQi(mtFlange), 0);
        EXPECT_EQ(rating.GetPenalty(mtFlange), 0);
    }
}

TEST(ActuatorRating, WithoutDataOrInitialisationNothingIsRated) {
    TValveTorques vt = Undefined<TValveTorques>();
    TActuatorTorques at = Undefined<TActuatorTorques>();
    vt[vtATS] = 100;
    at[atATS] = 150;
    TActuatorRating rating;
    EXPECT_TRUE(IsNA(rating.GetMargins(mtATS)));
    EXPECT_EQ(rating.GetColorCode(mtATS), cRatingNone);
    EXPECT_TRUE(IsNA(rating.GetQualityIndex()));
    InitPneumatic(rating, vt, at);
    EXPECT_EQ(rating.GetMargins(mtATS), 50);
    // A missing torque leaves its margin undefined and white.
    EXPECT_TRUE(IsNA(rating.GetMargins(mtATR)));
    EXPECT_EQ(rating.GetColorCode(mtATR), cRatingNone);
    rating.Storno();
    EXPECT_TRUE(IsNA(rating.GetMargins(mtATS)));
    EXPECT_EQ(rating.GetColorCode(mtATS), cRatingNone);
    // No valid fail-safe mode, or no drive: no margins.
    rating.Initialize(drHydraulic, vt, at, 4, 5, 2, 6, NA(), NA(), fsUndef, atVane, false);
    EXPECT_TRUE(IsNA(rating.GetMargins(mtATS)));
    rating.Initialize(drNA, vt, at, 4, 5, 2, 6, NA(), NA(), fsFO, atVane, false);
    EXPECT_TRUE(IsNA(rating.GetMargins(mtATS)));
    EXPECT_TRUE(IsNA(rating.GetQualityIndex()));
    // Without any supply pressure the stem torque is not rated.
    vt[vtMAST] = 200;
    rating.Initialize(drPneumatic, vt, at, NA(), NA(), 2, 6, NA(), NA(), fsFO, atVane, false);
    EXPECT_EQ(rating.GetMargins(mtATS), 50);
    EXPECT_TRUE(IsNA(rating.GetMargins(mtMAST)));
}

TEST(ActuatorRating, StemTorqueUsesTheLargestTorqueOfTheStrokeKind) {
    TValveTorques vt = Undefined<TValveTorques>();
    TActuatorTorques at = Undefined<TActuatorTorques>();
    vt[vtMAST] = 400;
    at[atSTS] = 300;
    at[atSTSmax] = 360;
    at[atATRmax] = 200;
    TActuatorRating rating;
    rating.Initialize(drPneumatic, vt, at, 4, NA(), 2, 6, NA(), NA(), fsFC, atScotchYoke, false);
    EXPECT_NEAR(static_cast<double>(rating.GetMargins(mtMAST)), 25, 1e-12);
    rating.Initialize(drPneumatic, vt, at, 4, NA(), 2, 6, NA(), NA(), fsFC, atScotchYoke, true);
    EXPECT_NEAR(static_cast<double>(rating.GetMargins(mtMAST)), 10, 1e-12);
    EXPECT_EQ(rating.GetMastTolerance(), 5);
}

TEST(ActuatorRating, BreakAwayTorquesFollowTheStrokeCurve) {
    TValveTorques vt = Undefined<TValveTorques>();
    TActuatorTorques at = Undefined<TActuatorTorques>();
    // Air stroke 200 / 150 / 100, spring stroke 120 / 90 / 60 (start, run, end).
    at[atATS] = 200;
    at[atATR] = 150;
    at[atATE] = 100;
    at[atSTS] = 120;
    at[atSTR] = 90;
    at[atSTE] = 60;
    vt[vtATRbaO] = 100;
    vt[vtSTRBaC] = 100;
    TActuatorRating rating;
    InitPneumatic(rating, vt, at, 0, 90);
    rating.GetMargins(mtATRbaO);
    // Fail-close: the curve runs from its third torque at 0 degrees to its first at 90.
    EXPECT_EQ(rating.GetActuatorTorque(atATRBaO), 200);
    EXPECT_EQ(rating.GetMargins(mtATRbaO), 100);
    EXPECT_EQ(rating.GetActuatorTorque(atSTRBaC), 120);
    EXPECT_NEAR(static_cast<double>(rating.GetMargins(mtSTRBaC)), 20, 1e-12);
    InitPneumatic(rating, vt, at);
    EXPECT_TRUE(IsNA(rating.GetMargins(mtATRbaO)));
    EXPECT_TRUE(IsNA(rating.GetActuatorTorque(atATRBaO)));
}

// ---- quality index --------------------------------------------------------

TEST(ActuatorRating, PneumaticQualityIndexCountsTheUsedMarginsAndTheSupplyRange) {
    TValveTorques vt = Undefined<TValveTorques>();
    TActuatorTorques at = Undefined<TActuatorTorques>();
    vt[vtATS] = 100;
    at[atATS] = 103; // quality 1, penalty 10
    TActuatorRating rating;
    InitPneumatic(rating, vt, at);
    EXPECT_NEAR(static_cast<double>(rating.GetQualityIndex()), std::sqrt(1.0 / 7) + 1, 1e-15);
    InitPneumatic(rating, vt, at, 30, 60);
    EXPECT_NEAR(static_cast<double>(rating.GetQualityIndex()), std::sqrt(1.0 / 11) + 1, 1e-15);
    vt[vtSTS] = 100;
    at[atSTS] = 99; // quality 2, penalty 100
    InitPneumatic(rating, vt, at);
    EXPECT_NEAR(static_cast<double>(rating.GetQualityIndex()), std::sqrt(5.0 / 7) + 2, 1e-15);

    // Supply pressures within pMinAct / 1.01 and pMaxAct * 1.01 (2 and 6 bar).
    const TValveTorques none = Undefined<TValveTorques>();
    struct TCase {
        Extended pMinAir, pMaxAir;
        double Index;
    } cases[] = {{2, 6.05L, 0}, {2, 2, 0}, {6.05L, 6.05L, 0}, {2, 6.1L, 2}, {1.97L, 6, 2}};
    for (const TCase& c : cases) {
        InitPneumatic(rating, none, at, NA(), NA(), c.pMinAir, c.pMaxAir);
        EXPECT_EQ(static_cast<double>(rating.GetQualityIndex()), c.Index)
            << double(c.pMinAir) << " " << double(c.pMaxAir);
    }
    InitPneumatic(rating, none, at, NA(), NA(), NA(), 5);
    EXPECT_TRUE(IsNA(rating.GetQualityIndex()));
}

TEST(ActuatorRating, ElectricActuatorIsRatedWithItsDutyTorque) {
    TValveTorques vt = Undefined<TValveTorques>();
    for (const TValveTorqueSet t : {vtSTS, vtSTR, vtSTE, vtATS, vtATR, vtATE})
        vt[t] = 100;
    vt[vtMAST] = 400;
    TEActuatorTorques eat{{100, 200, 120, 500}};
    TActuatorRating rating;
    const auto init = [&](teAvDutyClass duty, bool stall) {
        rating.Initialize(drElectric, vt, eat, NA(), NA(), stall, duty, 30, 60, 40, cf50Hz);
    };
    init(dcModulating, true);
    EXPECT_NEAR(static_cast<double>(rating.GetMargins(mtATS)), 20, 1e-12);
    EXPECT_NEAR(static_cast<double>(rating.GetMargins(mtSTE)), 20, 1e-12);
    EXPECT_EQ(rating.GetMargins(mtMAST), -25);
    init(dcContinuousModulating, true);
    EXPECT_NEAR(static_cast<double>(rating.GetMargins(mtATR)), 20, 1e-12);
    init(dcOnOff, true);
    EXPECT_EQ(rating.GetMargins(mtATS), 100);
    init(dcPositioning, true);
    EXPECT_EQ(rating.GetMargins(mtATS), 100);
    // Without the stall torque the stem check takes the largest of min and max.
    rating.SetConsiderStall(false);
    EXPECT_EQ(rating.GetMargins(mtMAST), 50);
    rating.SetConsiderStall(true);
    EXPECT_EQ(rating.GetMargins(mtMAST), -25);

    // Each side is graded with its weakest margin.
    vt[vtSTR] = 200;
    init(dcOnOff, true);
    EXPECT_EQ(rating.GetMargins(mtSTS), 100);
    EXPECT_EQ(rating.GetMargins(mtSTR), 0);
    for (const TMarginsTorqueSet m : {mtSTS, mtSTR, mtSTE})
        EXPECT_EQ(rating.GetColorCode(m), cRatingYellow) << m;
    EXPECT_EQ(rating.GetPenalty(mtSTS), 10);
    EXPECT_EQ(rating.GetColorCode(mtATS), RGBToColor(207, 230, 185)); // 100 %: 90/390
}

TEST(ActuatorRating, ElectricQualityIndexGradesTheOperatingTime) {
    const TValveTorques vt = Undefined<TValveTorques>();
    const TEActuatorTorques eat{{100, 200, 120, 500}};
    struct TCase {
        Extended Desired, Min, Max;
        double Index;
    } cases[] = {
        // Below 30 / 1.5 = 20 s: quality 1 + (20 - 10) / 20, penalty 100.
        {10, 30, 60, std::sqrt(1.5 / 12) + 2},
        // Between 20 and 30 s: halfway from yellow to green, penalty 10.
        {25, 30, 60, std::sqrt(0.5 / 12) + 1},
        {45, 30, 60, 0},
        // No maximum: the minimum; a quarter from green to yellow.
        {40, 30, NA(), std::sqrt(0.25 / 12)},
        // More than three times the maximum.
        {100, 30, 30, std::sqrt(0.7 / 12) + 1},
        {NA(), 30, 60, 0},
    };
    TActuatorRating rating;
    for (const TCase& c : cases) {
        rating.Initialize(drElectric, vt, eat, NA(), NA(), true, dcOnOff, c.Min, c.Max, c.Desired,
                          cf60Hz);
        EXPECT_NEAR(static_cast<double>(rating.GetQualityIndex()), c.Index, 1e-15)
            << double(c.Desired);
    }
}

// ---- stroke curve and fail-safe codes -------------------------------------

TEST(ActuatorRating, TorqueOverTheStroke) {
    EXPECT_EQ(CalculateActuatorTorque(fsFO, atRackAndPinion, 100, 80, 50, 45), 80);
    EXPECT_EQ(CalculateActuatorTorque(fsFO, atRackAndPinion, 100, 80, 50, 0), 100);
    EXPECT_EQ(CalculateActuatorTorque(fsFC, atRackAndPinion, 100, 80, 50, 0), 50);
    EXPECT_EQ(CalculateActuatorTorque(fsFO, atVane, 100, 80, 50, 22.5L), 90);
    EXPECT_EQ(CalculateActuatorTorque(fsFO, atVane, 100, 80, 50, 67.5L), 65);
    EXPECT_EQ(CalculateActuatorTorque(fsFO, atScotchYoke, 100, 60, 100, 45), 60);
    EXPECT_EQ(CalculateActuatorTorque(fsDARight, atDiaphragm, 100, 60, 100, 90), 100);
    // A middle torque between both ends: the parabola through the three points.
    EXPECT_NEAR(static_cast<double>(CalculateActuatorTorque(fsFO, atScotchYoke, 100, 75, 50, 45)),
                75, 1e-15);
    EXPECT_TRUE(IsNA(CalculateActuatorTorque(fsUndef, atScotchYoke, 100, 60, 100, 45)));
    EXPECT_TRUE(IsNA(CalculateActuatorTorque(fsFC, atScotchYoke, 100, NA(), 100, 45)));
    EXPECT_TRUE(IsNA(CalculateActuatorTorque(fsFC, atScotchYoke, 100, 60, 100, NA())));
}

TEST(ActuatorRating, FailSafeCodes) {
    for (int code = -1; code <= 5; ++code) {
        EXPECT_EQ(FSIsFC(code), code == 1 || code == 3) << code;
        EXPECT_EQ(FSIsFO(code), code == 2 || code == 4) << code;
        EXPECT_EQ(FSIsValid(code), code >= 1 && code <= 4) << code;
    }
    EXPECT_TRUE(FSIsFC(fsDALeft));
    EXPECT_TRUE(FSIsFO(fsDARight));
    EXPECT_FALSE(FSIsValid(fsUndef));
}

TEST(ActuatorRating, MissingElectricTorquesAreFilledFromTheMaximum) {
    Extended tMin = 100, tMax = NA(), run = 0, stall = NA();
    CheckEActuatorTorques(tMin, tMax, run, stall);
    EXPECT_EQ(tMax, 100);
    EXPECT_NEAR(static_cast<double>(run), 30, 1e-15);
    EXPECT_EQ(stall, 200);
    tMin = NA();
    tMax = 0;
    run = NA();
    CheckEActuatorTorques(tMin, tMax, run, stall);
    EXPECT_TRUE(IsNA(tMax));
    EXPECT_TRUE(IsNA(run));
    tMin = 10;
    tMax = 50;
    run = 20;
    stall = 0;
    CheckEActuatorTorques(tMin, tMax, run, stall);
    EXPECT_EQ(run, 20);
    EXPECT_EQ(stall, 100);
}

// ---- suitability checks ---------------------------------------------------

TEST(ActuatorSuitability, ProtectionClassNames) {
    EXPECT_EQ(NEMAProtectionOfString(QStringLiteral("4X")), pcn4X);
    EXPECT_EQ(NEMAProtectionOfString(QStringLiteral("12k")), pcn12K);
    EXPECT_EQ(NEMAProtectionOfString(QString()), pcnNA);
    EXPECT_EQ(NEMAProtectionOfString(QStringLiteral("2")), pcnNA);
    EXPECT_EQ(IECProtectionOfString(QStringLiteral("65")), pci65);
    EXPECT_EQ(IECProtectionOfString(QStringLiteral("IP65")), pci65);
    EXPECT_EQ(IECProtectionOfString(QStringLiteral("ip54")), pci54);
    EXPECT_EQ(IECProtectionOfString(QStringLiteral("77")), pciNA);
}

TEST(ActuatorSuitability, NEMARequirements) {
    struct TCase {
        teProtectionClassNEMA Required;
        const char* Actual;
        bool Met;
    } cases[] = {
        {pcnNA, "", true},   {pcnNA, "7", true},   {pcn1, "1", true},     {pcn1, "13", true},
        {pcn1, "", false},   {pcn4X, "4X", true},  {pcn4X, "4", true},    {pcn4, "4X", false},
        {pcn3, "4X", false}, {pcn3, "4", true},    {pcn3R, "6P", true},   {pcn5, "9", true},
        {pcn5, "8", false},  {pcn6, "6P", true},   {pcn6P, "6", false},   {pcn7, "7", true},
        {pcn7, "8", false},  {pcn12, "12K", true}, {pcn12K, "13", false},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(
            ValidProtection(pctNEMA, c.Required, pciNA, QString::fromLatin1(c.Actual), QString()),
            c.Met)
            << c.Required << " " << c.Actual;
    EXPECT_TRUE(ValidProtection(pctOhne, pcn13, pci69, QStringLiteral("1"), QStringLiteral("52")));
}

TEST(ActuatorSuitability, IPRequirements) {
    struct TCase {
        teProtectionClassIEC Required;
        const char* NEMA;
        const char* IP;
        bool Met;
    } cases[] = {
        {pci54, "", "IP65", true},
        {pci54, "", "IP64", true},
        {pci54, "", "54", true},
        {pci54, "", "IP53", false},
        {pci54, "", "IP44", false},
        {pci54, "", "", true},
        {pciNA, "", "IP20", true},
        {pci54, "4", "IP53", false},
        // Only a NEMA class: met through a NEMA class of the same IP class.
        {pci66, "4", "", true},
        {pci66, "4X", "", true},
        {pci66, "12", "", false},
        {pci54, "12", "", true},
        {pci55, "6", "", true},
        {pci69, "4", "", false},
        // No IP requirement is met by any actuator.
        {pciNA, "4", "", true},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(ValidProtection(pctIECIP, pcnNA, c.Required, QString::fromLatin1(c.NEMA),
                                  QString::fromLatin1(c.IP)),
                  c.Met)
            << c.Required << " " << c.NEMA << " " << c.IP;
    EXPECT_TRUE(ValidProtection(pctIECIP, pcnNA, pci54, pcnNA, pci65));
    EXPECT_FALSE(ValidProtection(pctIECIP, pcnNA, pci54, pcnNA, pci53));
    EXPECT_TRUE(ValidProtection(pctIECIP, pcnNA, pci66, pcn4, pciNA));
    EXPECT_TRUE(ValidProtection(pctNEMA, pcn4X, pciNA, pcn4X, pciNA));
    EXPECT_FALSE(ValidProtection(pctNEMA, pcn3, pciNA, pcn4X, pci65));
}

TEST(ActuatorSuitability, SilCorrosionAndExplosionClasses) {
    EXPECT_TRUE(ValidSilLevel(slSIL2, slSIL3));
    EXPECT_TRUE(ValidSilLevel(slSIL2, slSIL2));
    EXPECT_FALSE(ValidSilLevel(slSIL3, slSIL2));
    EXPECT_TRUE(ValidCorrosion(ccNA, ccC1));
    EXPECT_FALSE(ValidCorrosion(ccC4, ccC3));

    const QString iec = QStringLiteral("II 2G Ex d IIB T4");
    const QString nec = QStringLiteral("Class I Div 1 Groups C, D");
    EXPECT_TRUE(ValidExClass(ectOhne, eciIIC, ecnIA, ectT6, QString(), QString(), 1));
    EXPECT_TRUE(ValidExClass(ectNEC505IEC, eciIIB, ecnNA, ectT4, iec, QString(), ectT4));
    EXPECT_FALSE(ValidExClass(ectNEC505IEC, eciIIC, ecnNA, ectNA, iec, QString(), 0));
    // A lower temperature class than required fails; none given is not checked.
    EXPECT_FALSE(ValidExClass(ectNEC505IEC, eciIIB, ecnNA, ectT4, iec, QString(), ectT3));
    EXPECT_TRUE(ValidExClass(ectNEC505IEC, eciIIB, ecnNA, ectT6, iec, QString(), 0));
    EXPECT_TRUE(ValidExClass(ectNEC500, eciNA, ecnID, ectNA, QString(), nec, 0));
    EXPECT_FALSE(ValidExClass(ectNEC500, eciNA, ecnIIE, ectNA, QString(), nec, 0));
    EXPECT_TRUE(ValidExClass(ectNEC500, eciIIC, ecnNA, ectNA, QString(), QString(), 0));
}

// ---- stored factors -------------------------------------------------------

TEST_F(ActuatorRatingStore, OnlyFactorsThatDifferFromTheirDefaultsAreStored) {
    const char* names[] = {"MLower", "MWarn", "MGood", "QLower", "QWarn", "QGood", "QUpper"};
    TActuatorRating rating;
    EXPECT_EQ(rating.AQCF(), cDefaulfAQCF);
    TAQCF factors = cDefaulfAQCF;
    factors.MLower = -8;
    factors.QUpper = 300;
    rating.SetAQCF(factors);
    rating.SaveToReg();
    const QString section = uODCF::RegistrySection();
    for (const char* name : names) {
        const QString key = QStringLiteral("RatingFactor") + QString::fromLatin1(name);
        const bool differs = QString::fromLatin1(name) == QStringLiteral("MLower") ||
                             QString::fromLatin1(name) == QStringLiteral("QUpper");
        EXPECT_EQ(uRegisterOptions::KeyExists(section, key), differs) << name;
    }
    EXPECT_EQ(uRegisterOptions::RegReadInt(section, QStringLiteral("RatingFactorQUpper"), 0), 300);

    uRegisterOptions::MainSettingsManager().WriteInt(section, QStringLiteral("RatingFactorQGood"),
                                                     12, rrmOnlyLM);
    TActuatorRating read;
    EXPECT_EQ(read.AQCF().MLower, -8);
    EXPECT_EQ(read.AQCF().QUpper, 300);
    EXPECT_EQ(read.AQCF().QGood, 12);
    EXPECT_EQ(read.AQCF().MWarn, 0);
    EXPECT_EQ(read.GetMastTolerance(), 8);

    rating.SetAQCF(cDefaulfAQCF);
    rating.SaveToReg();
    for (const char* name : names)
        EXPECT_FALSE(uRegisterOptions::KeyExists(section, QStringLiteral("RatingFactor") +
                                                              QString::fromLatin1(name)))
            << name;
}

TEST(ActuatorRating, OneSharedRatingObject) {
    TActuatorRating* rating = ActuatorRating();
    ASSERT_NE(rating, nullptr);
    EXPECT_EQ(ActuatorRating(), rating);
    EXPECT_TRUE(rating->ConsiderStall());
}
