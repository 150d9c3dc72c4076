#include "modulebase/CMIEC.h"

#include "ModuleTestSupport.h"
#include "base/declarations/MathUtil.h"
#include "modulebase/uIEC2003.h"
#include "modulebase/uISA89.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <utility>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace CMIECTest {

using MathUtil::IsAvail;
using MathUtil::IsNA;
using MathUtil::NA;

namespace {

// A noise module driven by hand as the document drives it: inactive, so
// each Run is one calculation; the sound level can be linked like the
// document links it.
template <class TModule> struct Driven {
    TCalcMessageContainer container;
    TModule m;
    tSoundOutputParameter target{nullptr, qWeightSoundPress};

    Driven() {
        container.SetActive(true);
        m.SetCalcMessages(&container);
        for (TCalcItem* item : std::initializer_list<TCalcItem*>{m.u(), m.u2(), m.PVer()})
            item->SetIsUsed(true);
    }
    ~Driven() { target.SetSourceCalcItem(nullptr); }
    void Link() { target.SetSourceCalcItem(m.LpAa()); }
    void Run() { m.Calculate(); }
};

// Air-like gas through a DN 100 valve: κ 1.4, p1 10 bar, p2 7 bar, FL² 0.81.
struct Gas : Driven<TCMIsa89> {
    Gas() {
        m.Phase()->SetSwitchStatus(phGas);
        m.NoiseNormGas()->SetSwitchStatus(nngIEC2000);
        m.kappa1()->SetValue(1.4L);
        m.p1()->SetValue(10);
        m.p2()->SetValue(7);
        m.t1()->SetValue(20);
        m.rho1()->SetValue(11.9L);
        m.qm()->SetValue(10000);
        m.kv()->SetValue(100);
        m.kvs()->SetValue(120);
        m.fl2()->SetValue(0.81L);
        m.fd()->SetValue(0.5L);
        m.rw()->SetValue(0.25L);
        m.Stp()->SetValue(0.2L);
        m.Aeta()->SetValue(-3.8L);
        m.cPipe()->SetValue(5000);
        m.rhoP()->SetValue(7800);
        m.tP()->SetValue(5);
        m.ValveDN()->SetValue(100);
        m.DiP()->SetValue(100);
        m.Cf2()->SetValue(330);
        m.x()->SetValue(0.3L);
        m.zy()->SetValue(0.5L);
        m.xT()->SetValue(0.7L);
    }
    std::array<TOutputParameter*, 20> Bands() const {
        return {m.Lwi0500(),  m.Lwi1000(),  m.Lwi2000(),  m.Lwi4000(),  m.Lwi8000(),
                m.Rr0500(),   m.Rr1000(),   m.Rr2000(),   m.Rr4000(),   m.Rr8000(),
                m.LwAa0500(), m.LwAa1000(), m.LwAa2000(), m.LwAa4000(), m.LwAa8000(),
                m.LpAa0500(), m.LpAa1000(), m.LpAa2000(), m.LpAa4000(), m.LpAa8000()};
    }
};

TEST(CMIsa89, ConstructionPublishesTheGasItems) {
    TCMIsa89 m;
    EXPECT_EQ(m.GetCalcItemsUnsorted().back()->Name(), "Regime");
    EXPECT_EQ(m.KvnorAn()->GetValueCount(), 2);
    EXPECT_EQ(m.Regime()->GetValueCount(), 6);
    // The regime is the engine's, never the user's.
    EXPECT_EQ(m.Regime()->GetInputState(), isDataBase);
    EXPECT_FALSE(m.Regime()->GetCanModify());
    EXPECT_EQ(m.Lwi0500()->GetShortCaption(), "Lpi");
    EXPECT_EQ(m.LpAa0500()->GetShortCaption(), "LpAe");
    EXPECT_EQ(m.tvc()->GetDetailLevel(), dlHigh);
    EXPECT_TRUE(m.LpAa8000()->GetIsUsed());
    EXPECT_EQ(m.Engine()->parent(), &m);
}

TEST(CMIsa89, OctaveBandsOnlyByThe2010Method) {
    Gas g;
    g.Link();
    g.m.NoiseNormGas()->SetSwitchStatus(nngIEC2010);
    g.Run();
    ASSERT_TRUE(IsAvail(g.m.LpAa()->GetValue()));
    EXPECT_EQ(g.m.Engine()->NoiseStandard(), nngIEC2010);
    EXPECT_EQ(g.m.Regime()->GetSwitchStatus(), int(re1));
    const auto bands = g.Bands();
    std::array<Extended, 20> written{};
    for (std::size_t i = 0; i < bands.size(); ++i) {
        written[i] = bands[i]->GetValue();
        // The gas engine gives no sound power per band.
        const bool power = bands[i]->Name().startsWith("LwAa");
        EXPECT_EQ(IsAvail(written[i]), !power) << bands[i]->Name().toStdString();
    }
    EXPECT_FALSE(g.m.LpAe0m()->GetUtilized());
    EXPECT_FALSE(g.m.Rr()->GetUtilized());
    // The level carries the engine's third-octave spectra.
    const tTerzBand lpe = g.m.LpAa()->GetLpe_fi();
    EXPECT_TRUE(std::any_of(lpe.begin(), lpe.end(), [](Extended v) { return IsAvail(v); }));

    // The 2000 method gives no bands: the values of the 2010 calculation
    // stayed on show for another flow.
    g.m.NoiseNormGas()->SetSwitchStatus(nngIEC2000);
    g.m.qm()->SetValue(8000);
    g.Run();
    EXPECT_EQ(g.m.Engine()->NoiseStandard(), nngIEC2000);
    ASSERT_TRUE(IsAvail(g.m.LpAa()->GetValue()));
    for (std::size_t i = 0; i < bands.size(); ++i)
        EXPECT_TRUE(IsNA(bands[i]->GetValue())) << bands[i]->Name().toStdString();
    EXPECT_TRUE(g.m.LpAe0m()->GetUtilized());
    EXPECT_TRUE(g.m.Rr()->GetUtilized());
}

TEST(CMIsa89, LastStageOfAMultiStageValve) {
    Gas g;
    g.m.ValveClass()->SetSwitchStatus(vcMultiStageStd);
    g.m.nSt()->SetValue(3);
    g.m.KvnorAn()->SetSwitchStatus(0); // "Cn"
    g.m.Cn()->SetValue(40);
    g.Run();
    const tISA89& e = *g.m.Engine();
    EXPECT_DOUBLE_EQ(double(e.nSt()), 3);
    EXPECT_DOUBLE_EQ(double(e.Cn()), 40);
    EXPECT_TRUE(IsNA(e.An()));
    EXPECT_DOUBLE_EQ(double(g.m.Engine()->Fl2n()), 0.81);
    EXPECT_EQ(CountMessages(g.container, 9980), 0);
    EXPECT_EQ(g.m.Cn()->GetDetailLevel(), dlLow);
    EXPECT_EQ(g.m.An()->GetDetailLevel(), dlHigh);

    // By area, with the last stage's own FL².
    g.m.KvnorAn()->SetSwitchStatus(1);
    g.m.An()->SetValue(500);
    g.m.FL2n()->SetValue(0.9L);
    g.Run();
    EXPECT_DOUBLE_EQ(double(e.An()), 500);
    EXPECT_DOUBLE_EQ(double(g.m.Engine()->Fl2n()), 0.9);
    EXPECT_EQ(g.m.An()->GetDetailLevel(), dlLow);
}

TEST(CMIsa89, MultiStageValveWithoutLastStageIsComputedAsSingleStage) {
    Gas g;
    g.m.ValveClass()->SetSwitchStatus(vcMultiStageStd);
    g.m.nSt()->SetValue(3);
    g.Run();
    EXPECT_TRUE(HasMessage(g.container, g.m.LpAa(), 9980));
    EXPECT_DOUBLE_EQ(double(g.m.Engine()->nSt()), 1);
    EXPECT_TRUE(IsNA(g.m.Engine()->An()));
    EXPECT_TRUE(IsAvail(g.m.LpAa()->GetValue()));
    // A standard valve with stages given is no case for the message.
    g.m.ValveClass()->SetSwitchStatus(vcStandard);
    g.Run();
    EXPECT_EQ(CountMessages(g.container, 9980), 0);
}

TEST(CMIsa89, ColdVenaContractaWarnsForMoistGasAndAGA) {
    Gas g;
    g.Link();
    // tvc = (pvc/p1)^((κ−1)/κ)·T1 for the subsonic regime without medium data.
    const Extended pvc = 10 - 3 / 0.81L;
    const Extended ratio = std::pow(pvc / 10, 0.4L / 1.4L);
    const auto inletFor = [&](Extended tvc) { return (tvc + 273.15L) / ratio - 273.15L; };
    struct Case {
        Extended tvc;
        TEGasMedium Medium;
        teSubstanceType Substance;
        bool Warn122, Warn123;
    };
    const Case cases[] = {
        {2, gmGasMoist, stOthers, true, false}, {2, gmGasMoistOp, stOthers, true, false},
        {2, gmGas, stOthers, false, false},     {3.000001L, gmGasMoist, stOthers, false, false},
        {2, gmGas, stAGA, false, true},         {2, gmGasMoist, stAGA, true, true},
    };
    for (const Case& c : cases) {
        g.m.t1()->SetValue(inletFor(c.tvc));
        g.m.GasMedium()->SetSwitchStatus(c.Medium);
        g.m.SubstanceType()->SetSwitchStatus(c.Substance);
        g.Run();
        EXPECT_NEAR(double(g.m.tvc()->GetValue()), double(c.tvc), 1e-3);
        EXPECT_EQ(HasMessage(g.container, g.m.tvc(), 122), c.Warn122) << double(c.tvc);
        EXPECT_EQ(HasMessage(g.container, g.m.tvc(), 123), c.Warn123) << double(c.tvc);
    }
    // Without a link nothing is checked.
    g.target.SetSourceCalcItem(nullptr);
    g.m.t1()->SetValue(inletFor(2));
    g.m.GasMedium()->SetSwitchStatus(gmGasMoist);
    g.Run();
    EXPECT_EQ(CountMessages(g.container, 122), 0);
}

TEST(CMIsa89, GasDiameterSuggestionsFollowTheOutletMachNumber) {
    Gas g;
    g.Run();
    const Extended ma = g.m.MaDN()->GetValue();
    ASSERT_TRUE(IsAvail(ma));
    g.m.qm()->SetValue(10000 * 0.7L / ma);
    g.Run();
    const Extended ma07 = g.m.MaDN()->GetValue();
    ASSERT_GT(ma07, 0.65L);
    ASSERT_LT(ma07, 0.95L);
    EXPECT_TRUE(g.m.DNSug07()->GetUtilized());
    EXPECT_TRUE(g.m.DNSug03()->GetUtilized());
    EXPECT_FALSE(g.m.DNSug10()->GetUtilized());
    EXPECT_FALSE(g.m.La1()->GetUtilized());
    EXPECT_TRUE(g.m.kappa1()->GetUtilized());
}

TEST(CMIsa89, MissingResultsThenBasicInputsWhileLinked) {
    Gas g;
    g.m.fd()->SetIsUsed(true);
    g.m.fd()->SetValue(NA());
    g.m.kv()->SetValue(NA());
    g.m.qm()->SetValue(NA());
    g.Run();
    EXPECT_EQ(g.container.GetMessageCount(), 0);
    g.Link();
    g.Run();
    EXPECT_TRUE(HasMessage(g.container, g.m.LpAa(), 103));
    EXPECT_TRUE(HasMessage(g.container, g.m.fd(), 101));
}

// Cold water through a DN 100 valve, IEC 60534-8-4 (2005).
struct Liquid : Driven<tCMIEC2003> {
    Liquid() {
        m.Phase()->SetSwitchStatus(phLiquid);
        m.CalculatedPhase()->SetSwitchStatus(cpLiquid);
        m.FlowState()->SetSwitchStatus(fsNormal);
        m.NoiseNormLiquid()->SetSwitchStatus(nnlIEC2005);
        m.qm()->SetValue(36000);
        m.p1()->SetValue(10);
        m.p2()->SetValue(6);
        m.t1()->SetValue(20);
        m.rho1()->SetValue(998);
        m.rho2v()->SetValue(998);
        m.pv1()->SetValue(0.0234L);
        m.kv()->SetValue(50);
        m.kvs()->SetValue(100);
        m.zy()->SetValue(0.5L);
        m.fl2()->SetValue(0.8L);
        m.fd()->SetValue(0.5L);
        m.rw()->SetValue(0.25L);
        m.AEta()->SetValue(-4.6L);
        m.ValveDN()->SetValue(100);
        m.DiP()->SetValue(100);
        m.cPipe()->SetValue(5000);
        m.rhoP()->SetValue(7800);
        m.tP()->SetValue(5);
        m.x()->SetValue(0.4L);
    }
};

TEST(CMIEC2003, TwoPhaseCalculatedPhaseTakesTheLowerLiquidPressure) {
    Liquid l;
    l.m.CalculatedPhase()->SetSwitchStatus(cpZweiPhasig);
    l.m.pv1()->SetValue(5);
    l.m.pl1()->SetValue(3);
    l.Run();
    EXPECT_DOUBLE_EQ(double(l.m.Engine()->pv1()), 3);
    l.m.pl1()->SetValue(6);
    l.Run();
    EXPECT_DOUBLE_EQ(double(l.m.Engine()->pv1()), 5);
}

TEST(CMIEC2003, UserStrouhalNumberIsUsedAndTheComputedOneReturns) {
    Liquid l;
    l.Run();
    const Extended computed = l.m.Stp()->GetValue();
    ASSERT_TRUE(IsAvail(computed));
    EXPECT_EQ(l.m.Stp()->GetInputState(), isCalculated);
    ASSERT_GT(std::fabs(double(computed) - 0.35), 1e-3);

    l.m.Stp()->SetValuesParallel(0.35L, isUser, l.m.Stp()->GetCalcUnitNo(), false);
    l.Run();
    EXPECT_EQ(l.m.Stp()->GetInputState(), isUser);
    EXPECT_DOUBLE_EQ(double(l.m.Stp()->GetValue()), 0.35);
    EXPECT_DOUBLE_EQ(double(l.m.Engine()->Stp()), 0.35);

    l.m.Stp()->SetOverruled(false);
    l.Run();
    EXPECT_EQ(l.m.Stp()->GetInputState(), isCalculated);
    EXPECT_NEAR(double(l.m.Stp()->GetValue()), double(computed), 1e-9 * double(computed));
}

// A field left empty in the user's state (a typed-in valve without its
// Strouhal number) overrules nothing: the engine computes Stp and the level.
TEST(CMIEC2003, AnEmptyStrouhalNumberOfTheUserIsTheEnginesToCompute) {
    Liquid reference;
    reference.Run();
    const Extended computed = reference.m.Engine()->Stp();
    ASSERT_TRUE(IsAvail(computed));
    Liquid l;
    l.m.Stp()->SetInputState(isUser);
    ASSERT_FALSE(IsAvail(l.m.Stp()->GetValue()));
    l.Run();
    EXPECT_NEAR(double(l.m.Engine()->Stp()), double(computed), 1e-9 * double(computed));
    EXPECT_TRUE(IsAvail(l.m.LpAa()->GetValue()));
    EXPECT_DOUBLE_EQ(double(l.m.LpAa()->GetValue()), double(reference.m.LpAa()->GetValue()));
}

TEST(CMIEC2003, OutletMachNumberOnlyForFlashingLiquids) {
    Liquid l;
    l.m.Cf2()->SetValue(100);
    l.Run();
    EXPECT_TRUE(IsAvail(l.m.LpAa()->GetValue()));
    EXPECT_FALSE(l.m.MaDN()->GetEnabled());
    EXPECT_TRUE(IsNA(l.m.MaDN()->GetValue()));
    l.m.FlowState()->SetSwitchStatus(fsFlashing);
    l.Run();
    EXPECT_TRUE(l.m.MaDN()->GetEnabled());
    EXPECT_TRUE(IsAvail(l.m.MaDN()->GetValue()));
    EXPECT_EQ(l.m.Engine()->NoiseStandard(), nnlIEC2005);
}

TEST(CMIEC2003, LowNoiseSwitchMattersForThePerforatedPlugAlone) {
    Liquid l;
    l.m.UseLNCorrection()->SetChecked(false);
    struct Case {
        teLowNoiseDesign Design;
        bool Utilized, EngineCorrection;
    };
    const Case cases[] = {{lnNone, false, true},
                          {lnSilentPack, false, true},
                          {lnPerforatedPlug, true, false},
                          {lnUserDefined, false, true}};
    for (const Case& c : cases) {
        l.m.LowNoiseDesign()->SetSwitchStatus(c.Design);
        l.Run();
        EXPECT_EQ(l.m.UseLNCorrection()->GetUtilized(), c.Utilized) << int(c.Design);
        EXPECT_EQ(l.m.Engine()->UseLNCorrection(), c.EngineCorrection) << int(c.Design);
    }
    l.m.UseLNCorrection()->SetChecked(true);
    l.Run();
    EXPECT_TRUE(l.m.Engine()->UseLNCorrection());
}

TEST(CMIEC2003, ActiveModuleTakesTheComputedStrouhalNumberAndSettles) {
    TActiveModule<tCMIEC2003> a;
    tCMIEC2003& m = a.module;
    m.Phase()->SetSwitchStatus(phLiquid);
    m.NoiseNormLiquid()->SetSwitchStatus(nnlIEC2005);
    for (auto [p, v] :
         std::initializer_list<std::pair<TCalcParameter*, Extended>>{{m.qm(), 36000},
                                                                     {m.p1(), 10},
                                                                     {m.p2(), 6},
                                                                     {m.t1(), 20},
                                                                     {m.rho1(), 998},
                                                                     {m.rho2v(), 998},
                                                                     {m.pv1(), 0.0234L},
                                                                     {m.kv(), 50},
                                                                     {m.kvs(), 100},
                                                                     {m.zy(), 0.5L},
                                                                     {m.fl2(), 0.8L},
                                                                     {m.fd(), 0.5L},
                                                                     {m.rw(), 0.25L},
                                                                     {m.AEta(), -4.6L},
                                                                     {m.ValveDN(), 100},
                                                                     {m.DiP(), 100},
                                                                     {m.cPipe(), 5000},
                                                                     {m.rhoP(), 7800},
                                                                     {m.tP(), 5}})
        p->SetValue(v);
    EXPECT_TRUE(IsAvail(m.LpAa()->GetValue()));
    EXPECT_TRUE(IsAvail(m.Stp()->GetValue()));
    EXPECT_EQ(m.Stp()->GetInputState(), isCalculated);
    // Withdrawing the user's value recalculates by itself.
    const Extended computed = m.Stp()->GetValue();
    m.Stp()->SetValuesParallel(0.35L, isUser, m.Stp()->GetCalcUnitNo(), false);
    EXPECT_DOUBLE_EQ(double(m.Engine()->Stp()), 0.35);
    m.Stp()->SetOverruled(false);
    EXPECT_NEAR(double(m.Stp()->GetValue()), double(computed), 1e-9 * double(computed));
}

TEST(CMIEC2003, WritesTheLiquidResultsAndHidesTheVDMAItems) {
    Liquid l;
    EXPECT_FALSE(l.m.Wm()->GetIsUsed()); // the document's link marks it
    l.m.Wm()->SetIsUsed(true);
    l.Run();
    for (TCalcParameter* p :
         std::initializer_list<TCalcParameter*>{l.m.LpAa(), l.m.fr(), l.m.Lpi(), l.m.etaL(),
                                                l.m.Wm(), l.m.u(), l.m.LpAa0500(), l.m.Lpi8000()})
        EXPECT_TRUE(IsAvail(p->GetValue())) << p->Name().toStdString();
    EXPECT_TRUE(l.m.fp()->GetIsUsed());
    EXPECT_FALSE(l.m.Lwi()->GetUtilized());
    EXPECT_FALSE(l.m.DNSug10()->GetUtilized());
    EXPECT_EQ(l.m.g1()->GetDetailLevel(), dlInvisible);
    EXPECT_EQ(l.m.dLLiq4000()->GetDetailLevel(), dlInvisible);
    EXPECT_EQ(l.m.Stp()->GetDetailLevel(), dlHigh);
}

} // namespace

} // namespace CMIECTest
