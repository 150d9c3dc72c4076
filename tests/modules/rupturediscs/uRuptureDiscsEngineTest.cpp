// The rupture-disc sizing engine's data model: what a setter stores and
// whom it tells, the read rules of the pressures and of the disc's area and
// diameter, the dependency rules of the mass flux, the disc types and the
// tables of rupture discs.
#include "modules/rupturediscs/uRuptureDiscs.h"

#include "base/declarations/MathUtil.h"
#include "core/database/UDBInterface.h"
#include "modules/rupturediscs/UDBRuptureDiscInterface.h"

#include <gtest/gtest.h>

#include <cmath>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace uRuptureDiscsEngineTest {

using MathUtil::IsAvail;
using MathUtil::IsNA;
using MathUtil::NA;

TEST(uRuptureDiscsEngine, ANewEngineStartsAtZeroWithTheBackPressureUndefined) {
    tRuptureDiscs rd;
    EXPECT_TRUE(rd.GetActive());
    EXPECT_TRUE(IsNA(rd.Getp0a()));
    EXPECT_EQ(rd.GetQmE(), 0);
    EXPECT_EQ(rd.GetP(), 0);
    EXPECT_EQ(rd.GetNorm(), svAd2000A2);
    EXPECT_EQ(rd.GetEnterAPI520(), eaDHV);
    EXPECT_FALSE(rd.GetpGasToHigh() || rd.GetpLiqToHigh());
}

TEST(uRuptureDiscsEngine, OnlyAChangeBeyondTheDigitsStoresNotifiesAndInvalidates) {
    tRuptureDiscs rd;
    int events = 0;
    rd.OnResultsChange = [&](QObject* sender) {
        ++events;
        EXPECT_EQ(sender, &rd);
        EXPECT_FALSE(rd.GetActive());
        rd.SetQmE(rd.GetQmE() * 2); // the handler's own change notifies no one
    };
    rd.SetQmE(1000);
    EXPECT_EQ(events, 1);
    EXPECT_TRUE(rd.GetActive());
    EXPECT_EQ(rd.GetQmE(), 2000);

    rd.SetP(10);
    rd.Setp0a(2);
    ASSERT_NEAR(double(rd.GetetaB()), 0.2, 1e-15);
    const int before = events;
    // Equal to the digits: nothing stored, nothing invalid, no event.
    rd.SetP(10 * (1 + 1e-13L));
    rd.Setp0a(2 * (1 - 1e-13L));
    EXPECT_EQ(rd.GetP(), 10);
    EXPECT_TRUE(rd.CalcSet().GetValid(tRuptureDiscs::ixetaB));
    rd.SetT(20);
    rd.SetT(20 + 1e-12L); // temperatures compare in kelvin
    rd.SettBurst(-250);
    rd.SettBurst(-250 + 1e-12L);
    rd.SetNorm(svAPI520);
    rd.SetNorm(svAPI520);
    EXPECT_EQ(events, before + 3);
    // A real change invalidates its dependants.
    rd.SetP(12);
    EXPECT_FALSE(rd.CalcSet().GetValid(tRuptureDiscs::ixetaB));
    EXPECT_NEAR(double(rd.GetetaB()), 2.0 / 12, 1e-15);

    // These compare exactly: one bit is a change.
    struct TExact {
        const char* Name;
        void (tRuptureDiscs::*Set)(Extended);
        Extended (tRuptureDiscs::*Get)() const;
    };
    const TExact exact[] = {
        {"x", &tRuptureDiscs::Setx, &tRuptureDiscs::Getx},
        {"APIMarkedBP", &tRuptureDiscs::SetAPIMarkedBP, &tRuptureDiscs::GetAPIMarkedBP},
        {"APIPosMDR", &tRuptureDiscs::SetAPIPosMDR, &tRuptureDiscs::GetAPIPosMDR},
        {"APINegMDR", &tRuptureDiscs::SetAPINegMDR, &tRuptureDiscs::GetAPINegMDR},
    };
    for (const TExact& e : exact) {
        (rd.*e.Set)(50);
        const int n = events;
        const Extended next = std::nextafter(Extended(50), Extended(100));
        (rd.*e.Set)(next);
        EXPECT_EQ(events, n + 1) << e.Name;
        EXPECT_EQ((rd.*e.Get)(), next) << e.Name;
    }
    // A switched-off engine stores without telling.
    rd.SetActive(false);
    rd.SetQmE(5);
    EXPECT_EQ(rd.GetQmE(), 5);
    rd.SetActive(true);
    // Three inputs, P, and two stores of each of the four exact values.
    EXPECT_EQ(events, before + 3 + 1 + 8);
}

TEST(uRuptureDiscsEngine, BackPressureVapourPressureAndTheirRatios) {
    tRuptureDiscs rd;
    rd.SetP(5);
    rd.Setp0a(6);
    // Above 0.999·P it reads 0.999·P; the stored value stays.
    EXPECT_NEAR(double(rd.Getp0a()), 4.995, 1e-15);
    EXPECT_NEAR(double(rd.Getdp()), 0.005, 1e-14);
    rd.SetP(10);
    EXPECT_EQ(rd.Getp0a(), 6);
    EXPECT_NEAR(double(rd.GetetaB()), 0.6, 1e-15);
    EXPECT_NEAR(double(rd.Getdp()), 4, 1e-15);
    rd.Setp0a(0);
    EXPECT_TRUE(IsNA(rd.GetetaB()));
    rd.Setp0a(NA());
    EXPECT_TRUE(IsNA(rd.Getdp()));

    // A change of a back-pressure part reaches the ratio, also after p0a was read.
    rd.Setp0a(2);
    ASSERT_NEAR(double(rd.GetetaB()), 0.2, 1e-15);
    rd.Setpu(1);
    EXPECT_FALSE(rd.CalcSet().GetValid(tRuptureDiscs::ixetaB));
    rd.GetetaB();
    rd.Setpae(1);
    EXPECT_FALSE(rd.CalcSet().GetValid(tRuptureDiscs::ixetaB));

    // A liquid below its vapour pressure reads the second vapour pressure,
    // unless the two are equal to 3 digits.
    struct TCase {
        teCalculatedPhase Phase;
        Extended P, Pv, Pl, Read;
    };
    const TCase cases[] = {
        {cpLiquid, 5, 6, 4, 4}, {cpLiquid, 5, 5.004L, 4, 5.004L}, {cpLiquid, 7, 6, 4, 6},
        {cpGas, 5, 6, 4, 6},    {cpLiquid, 5, 6, NA(), 6},
    };
    for (const TCase& c : cases) {
        tRuptureDiscs e;
        e.SetCalculatedPhase(c.Phase);
        e.SetP(c.P);
        e.SetPv(c.Pv);
        e.SetPl(c.Pl);
        EXPECT_EQ(e.GetPv(), c.Read) << double(c.P) << ' ' << double(c.Pv);
    }
}

TEST(uRuptureDiscsEngine, FlashingAndTheCriticalPoint) {
    struct TFlash {
        teCalculatedPhase Calculated;
        TEPhase Phase;
        Extended p0a, Pv;
        bool Flashing;
    };
    const TFlash flash[] = {
        {cpLiquid, phLiquid, 1.19L, 1, true}, {cpLiquid, phLiquid, 1.2L, 1, false},
        {cpLiquid, phLiquid, NA(), 1, false}, {cpZweiPhasig, phLiquid, 5, 1, true},
        {cpLiquid, phMixPhaseV, 5, 1, true},  {cpLiquid, phMixPhaseG, NA(), NA(), true},
    };
    for (const TFlash& c : flash) {
        tRuptureDiscs rd;
        rd.SetCalculatedPhase(c.Calculated);
        rd.SetPhase(c.Phase);
        rd.SetP(10);
        rd.Setp0a(c.p0a);
        rd.SetPv(c.Pv);
        EXPECT_EQ(rd.GetFlashing(), c.Flashing) << double(c.p0a);
    }

    // Tr > 0.9 and pr > 0.5 (water: 373.946 °C, 220.64 bar).
    struct TCrit {
        Extended T, P, Tc, Pc;
        bool Near;
    };
    const TCrit crit[] = {
        {320, 120, 373.946L, 220.64L, true},
        {280, 120, 373.946L, 220.64L, false}, // Tr 0.8548
        {320, 100, 373.946L, 220.64L, false}, // pr 0.4532
        {320, 120, NA(), 220.64L, false},
    };
    for (const TCrit& c : crit) {
        tRuptureDiscs rd;
        rd.SetTc(c.Tc);
        rd.SetPc(c.Pc);
        rd.SetT(c.T);
        rd.SetP(c.P);
        EXPECT_EQ(rd.GetNearCritPoint(), c.Near) << double(c.T) << ' ' << double(c.P);
    }
    tRuptureDiscs rd;
    rd.SetTc(373.946L);
    rd.SetPc(220.64L);
    rd.SetT(320);
    rd.SetP(100);
    EXPECT_FALSE(rd.GetNearCritPoint());
    rd.SetP(120); // a change of P is seen
    EXPECT_TRUE(rd.GetNearCritPoint());
}

TEST(uRuptureDiscsEngine, AreaAndDiameterOfTheDisc) {
    tRuptureDiscs rd;
    rd.SetA0ord0(svA0);
    rd.SetA0Valve(314.159L);
    EXPECT_NEAR(double(rd.Getd0Valve()), 20.0, 1e-12); // 19.99999… to 3 significant digits
    rd.SetA0Valve(1000);
    EXPECT_NEAR(double(rd.Getd0Valve()), 35.7, 1e-12);
    rd.SetA0ord0(svd0);
    rd.Setd0Valve(50);
    EXPECT_NEAR(double(rd.GetA0Valve()), 625 * std::acos(-1.0L), 1e-12);
    EXPECT_EQ(rd.GetDiameterInUse(), 50);
    rd.SetDiP(80);
    rd.SetUseFlowResistanceMethod(true);
    EXPECT_EQ(rd.GetDiameterInUse(), 80);
    // Coefficients and resistances: undefined unless given.
    rd.SetKdG(0.62L);
    rd.SetZetaRD(NA());
    EXPECT_EQ(rd.GetKdG(), 0.62L);
    EXPECT_TRUE(IsNA(rd.GetZetaRD()));
}

TEST(uRuptureDiscsEngine, TheBasicDiscTypeFollowsTheStandardGroup) {
    tRuptureDiscs rd;
    rd.SetNorm(svAPI520);
    rd.SetAPIRDType(APIrdtFACF);
    EXPECT_EQ(rd.GetRDBasicType(), rdbtF);
    rd.SetAPIRDType(APIrdtRA);
    EXPECT_EQ(rd.GetRDBasicType(), rdbtR);
    rd.SetAPIRDType(APIrdtG);
    EXPECT_EQ(rd.GetRDBasicType(), rdbtG);
    // The ISO group reads the ISO type.
    const tRDBasicType iso[] = {rdbtF, rdbtF, rdbtF, rdbtF, rdbtR, rdbtR,
                                rdbtR, rdbtR, rdbtR, rdbtG, rdbtF};
    for (const TeSIVNorm norm : {svAd2000A2, svISO4126}) {
        rd.SetNorm(norm);
        for (int t = ISOrdtF; t <= ISOrdtCF; ++t) {
            rd.SetISORDType(tISORDType(t));
            EXPECT_EQ(rd.GetRDBasicType(), iso[t]) << norm << ' ' << t;
        }
    }
}

TEST(uRuptureDiscsEngine, TheMassFluxRuleFollowsTheInputMethod) {
    using R = tRuptureDiscs;
    struct TCase {
        const char* Input;
        std::function<void(tRuptureDiscs&)> Change;
        bool Dhv, Integration; // whether it invalidates gAPI under each method
    };
    const TCase cases[] = {
        {"T", [](R& r) { r.SetT(r.GetT() + 1); }, false, true},
        {"sV", [](R& r) { r.SetsV(r.GetsV() + 1); }, false, true},
        {"s", [](R& r) { r.Sets(r.Gets() + 1); }, false, true},
        {"Pv", [](R& r) { r.SetPv(r.GetPv() + 1); }, true, true},
        {"Rho", [](R& r) { r.SetRho(r.GetRho() + 1); }, true, true},
        {"P", [](R& r) { r.SetP(r.GetP() + 1); }, true, true},
        {"KdL", [](R& r) { r.SetKdL(0.3L); }, true, false},
        {"Norm", [](R& r) { r.SetNorm(svISO4126); }, true, true},
    };
    for (const teSIVEnterAPI520 method : {eaDHV, eaIntegration}) {
        for (const TCase& c : cases) {
            tRuptureDiscs rd;
            rd.SetP(10);
            rd.SetRho(800);
            rd.SetPv(2);
            rd.SetEnterAPI520(method);
            // An overruled value is a valid one: the rule is what invalidates it.
            rd.SetgAPI(5000, true);
            ASSERT_TRUE(rd.CalcSet().GetValid(R::ixgAPI));
            c.Change(rd);
            const bool expected = method == eaDHV ? c.Dhv : c.Integration;
            EXPECT_EQ(!rd.CalcSet().GetValid(R::ixgAPI), expected) << c.Input << ' ' << method;
        }
    }
    // Leaving the integration chooses the other rule again.
    tRuptureDiscs rd;
    rd.SetEnterAPI520(eaIntegration);
    rd.SetEnterAPI520(eaRho9);
    rd.SetgAPI(5000, true);
    rd.SetT(30);
    EXPECT_TRUE(rd.CalcSet().GetValid(R::ixgAPI));
}

TEST(uRuptureDiscsEngine, OverruledValuesStandUntilTheOverruleIsCleared) {
    using R = tRuptureDiscs;
    tRuptureDiscs rd;
    int events = 0;
    rd.OnResultsChange = [&](QObject*) { ++events; };
    rd.SetgISO(3000, true);
    EXPECT_TRUE(rd.CalcSet().GetIsOverruled(R::ixgISO));
    EXPECT_FALSE(rd.CalcSet().GetShouldBecalculated(R::ixgISO));
    EXPECT_EQ(events, 1);
    // The same value again changes nothing; a value without the overrule is not stored.
    rd.SetgISO(3000, true);
    EXPECT_EQ(events, 1);
    rd.SetgISO(4000, false);
    EXPECT_FALSE(rd.CalcSet().GetIsOverruled(R::ixgISO));
    EXPECT_TRUE(rd.CalcSet().GetShouldBecalculated(R::ixgISO));
    EXPECT_EQ(events, 1);
    // gAPI and gISO invalidate each other.
    rd.SetgISO(3500, true);
    ASSERT_TRUE(rd.CalcSet().GetValid(R::ixgISO));
    rd.SetgAPI(4000, true);
    EXPECT_FALSE(rd.CalcSet().GetValid(R::ixgISO));
    tRuptureDiscs other;
    other.SetgAPI(4000, true);
    ASSERT_TRUE(other.CalcSet().GetValid(R::ixgAPI));
    other.SetgISO(3600, true);
    EXPECT_FALSE(other.CalcSet().GetValid(R::ixgAPI));

    // rho9 is stored also without the overrule when it cannot be computed.
    rd.SetRho9(500, false, true);
    EXPECT_TRUE(rd.CalcSet().GetShouldBecalculated(R::ixrho9));
    const int n = events;
    rd.SetRho9(500, false, false);
    EXPECT_TRUE(rd.CalcSet().GetValid(R::ixrho9));
    EXPECT_EQ(events, n + 1);
    rd.SetOmegaS(3, true);
    EXPECT_TRUE(rd.CalcSet().GetIsOverruled(R::ixOmegaS));
    rd.SetDesignPressure(12, true);
    EXPECT_TRUE(rd.CalcSet().GetIsOverruled(R::ixDesignPressure));
}

TEST(uRuptureDiscsEngine, TheDiscRecordMustBeSetBeforeItIsRead) {
    tRuptureDiscs rd;
    try {
        rd.GetValveDescription();
        ADD_FAILURE() << "no exception";
    } catch (const EDBInterface& e) {
        EXPECT_EQ(e.Message(),
                  QStringLiteral("Internal Error: No Safety Valve Description Module"));
    }
    tRDDescription record;
    rd.SetInternalValveDescription(&record);
    EXPECT_EQ(rd.GetValveDescription(), &record);
    EXPECT_EQ(rd.GetSCMS(), nullptr);
}

TEST(uRuptureDiscsEngine, TheTablesOfRuptureDiscs) {
    using namespace uRuptureDiscs;
    const Extended api[] = {70, 90, 80, 50, 90, 80};
    for (int t = APIrdtFAM; t <= APIrdtG; ++t)
        EXPECT_EQ(cAPIRDMaxOperatingRatio[tAPIRDType(t)], api[t]) << t;
    const Extended iso[] = {70, 80, 80, 70, 90, 90, 90, 90, 90, 80, 50};
    for (int t = ISOrdtF; t <= ISOrdtCF; ++t)
        EXPECT_EQ(cISORDMaxOperatingRatio[tISORDType(t)], iso[t]) << t;
    const Extended zeta[] = {2.4L, 2.4L, 1.5L, 2.4L, 2.4L};
    const char* const norms[] = {"AD Merkblatt A1", "ISO 4126-2:2018", "API 520:2020",
                                 "ASME BPVC-VIII:2011", "ASME BPVC-XIII:2021"};
    for (int n = svAd2000A2; n <= svASME_XIII; ++n) {
        EXPECT_EQ(cStdValueZetaRD[TeSIVNorm(n)], zeta[n]) << n;
        EXPECT_EQ(QString::fromUtf16(CRDNorm[TeSIVNorm(n)]), QString::fromUtf8(norms[n])) << n;
    }
    EXPECT_TRUE(cSIVFlashType[ftUnknown]->Text().isEmpty());
    EXPECT_EQ(cSIVFlashType[ftFlashHigh]->Text(),
              QStringLiteral("Flashing im engsten Stroemungsquerschnitt"));
    EXPECT_EQ(cSIVFlashType[ftFlashLow]->Text(), QStringLiteral("Flashing im Eintritt"));
    EXPECT_EQ(cAPIRDType[APIrdtG]->Text(), QStringLiteral("Graphitberstscheibe"));
    EXPECT_EQ(cISORDType[ISOrdtG], cAPIRDType[APIrdtG]);
    EXPECT_EQ(cISORDType[ISOrdtF], cRDBasicType[rdbtF]);
    EXPECT_EQ(cISORDType[ISOrdtCF]->Text(), QStringLiteral("Eben, zusammengesetzt"));
    EXPECT_EQ(cRDMatTDep[rdmtHastelloyC]->Text(), QStringLiteral("Hastelloy C"));
    EXPECT_EQ(cNozzleType[ntRounded]->Text(), QStringLiteral("Eingesetzt, abgerundet"));
}

} // namespace uRuptureDiscsEngineTest
