/*
 * Runs the two VDMA noise modules with a gas and a cold water setup and checks which inputs reach
 * the calculation engine, which results come back, and which items are enabled, utilized or shown
 * for the phase. Driven holds an inactive module, a message container and a target for the sound
 * level: a test fills the inputs, calls Run for each calculation, then reads the items and the
 * engine. Linking the target matters for the messages about missing inputs. The last tests use an
 * active module, which calculates on every change, and create modules by their registered names.
 */
#include "modulebase/CMVDMA.h"

#include "ModuleTestSupport.h"
#include "base/declarations/MathUtil.h"
#include "base/rtl/ClassRegistry.h"
#include "modulebase/CMIEC.h"
#include "modulebase/uVDMA79.h"
#include "modulebase/uVDMA89.h"

#include <gtest/gtest.h>

#include <utility>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace CMVDMATest {

using MathUtil::IsAvail;
using MathUtil::IsNA;
using MathUtil::NA;

namespace {

// A noise module driven by hand as the document drives it: inactive, so
// each Run is one calculation; the sound level can be linked like the
// document links it.
template <class TModule> struct Driven {
    // Members are destroyed in reverse order, so the container outlives the module that was given
    // its address.
    TCalcMessageContainer container;
    TModule m;
    tSoundOutputParameter target{nullptr, qWeightSoundPress};

    Driven() {
        container.SetActive(true);
        m.SetCalcMessages(&container);
        for (TCalcItem* item : std::initializer_list<TCalcItem*>{m.u(), m.u2(), m.PVer()})
            item->SetIsUsed(true);
    }
    // Runs before any member is destroyed, so the link is cut while the target and the module's
    // sound level both still exist.
    ~Driven() { target.SetSourceCalcItem(nullptr); }
    void Link() { target.SetSourceCalcItem(m.LpAa()); }
    void Run() { m.Calculate(); }

    // Air through a DN 100 valve.
    void Gas() {
        // The numbers fit together: x is (10 - 5) / 10 = 0.5. CalculatedPhase and FlowState are
        // not set here, unlike in Liquid.
        m.Phase()->SetSwitchStatus(phGas);
        m.qm()->SetValue(5000);
        m.p1()->SetValue(10);
        m.p2()->SetValue(5);
        m.t1()->SetValue(20);
        m.rho1()->SetValue(11.9L);
        m.kappa1()->SetValue(1.4L);
        m.kv()->SetValue(50);
        m.kvs()->SetValue(100);
        m.Cf2()->SetValue(340);
        m.ValveDN()->SetValue(100);
        m.DiP()->SetValue(100);
        m.zy()->SetValue(0.5L);
        m.fl2()->SetValue(0.8L);
        m.x()->SetValue(0.5L);
    }
    // Cold water, below cavitation.
    void Liquid() {
        m.Phase()->SetSwitchStatus(phLiquid);
        m.CalculatedPhase()->SetSwitchStatus(cpLiquid);
        m.FlowState()->SetSwitchStatus(fsNormal);
        m.qm()->SetValue(36000);
        m.p1()->SetValue(10);
        m.p2()->SetValue(8);
        m.t1()->SetValue(20);
        m.rho1()->SetValue(998);
        m.rho2v()->SetValue(998);
        m.pv1()->SetValue(0.0234L);
        m.kv()->SetValue(50);
        m.kvs()->SetValue(100);
        m.zy()->SetValue(0.5L);
        m.fl2()->SetValue(0.8L);
        m.ValveDN()->SetValue(100);
        m.DiP()->SetValue(100);
        m.x()->SetValue(0.2L);
    }
};

// Adds xCr and the pipe data, which Gas and Liquid leave out, for the tests of TCMVDMA89.
template <class TModule> void SetVDMA89Pipe(TModule& m) {
    m.xCr()->SetValue(0.47L);
    m.cPipe()->SetValue(5000);
    m.rhoP()->SetValue(7850);
    m.tP()->SetValue(5);
}

TEST(CMVDMA79, PublishesTheSharedItemsInTheirOrder) {
    TCMVDMA79 m;
    const auto& items = m.GetCalcItemsUnsorted();
    // The size is asserted before the list is indexed. The count and three fixed places reveal an
    // item that was added, dropped or moved across them.
    ASSERT_EQ(items.size(), 78u);
    EXPECT_EQ(items.front()->Name(), "Phase");
    EXPECT_EQ(items[18]->Name(), "x");
    EXPECT_EQ(items.back()->Name(), "u2Max");
    // As a QObject child of the module, the engine is deleted together with it.
    EXPECT_EQ(m.Engine()->parent(), &m);
}

TEST(CMVDMA79, GasWritesTheEngineAndTheResults) {
    Driven<TCMVDMA79> d;
    d.Gas();
    d.m.SugMa()->SetValue(0.5L);
    d.Run();
    const tVDMA79& e = *d.m.Engine();
    EXPECT_EQ(e.NoiseStandard(), 0);
    // The engine has the correction switched on although the module's item is not utilized for a
    // gas, as the last check shows. Utilization of an item and the value in the engine are
    // separate things.
    EXPECT_TRUE(e.UseLNCorrection());
    EXPECT_DOUBLE_EQ(double(e.kappa1()), 1.4);
    EXPECT_DOUBLE_EQ(double(e.SugMA()), 0.5);
    EXPECT_DOUBLE_EQ(double(e.DNV()), 100);
    EXPECT_TRUE(IsAvail(d.m.LpAa()->GetValue()));
    EXPECT_TRUE(IsAvail(d.m.La1()->GetValue()));
    EXPECT_TRUE(IsAvail(d.m.MaDN()->GetValue()));
    EXPECT_TRUE(d.m.MaDN()->GetEnabled());
    for (TCalcItem* item :
         std::initializer_list<TCalcItem*>{d.m.UseMaCorrection(), d.m.MaDN(), d.m.DLaMa(),
                                           d.m.DNSug100(), d.m.rhoN(), d.m.kappa1()})
        EXPECT_TRUE(item->GetUtilized()) << item->Name().toStdString();
    EXPECT_FALSE(d.m.UseLNCorrection()->GetUtilized());
}

TEST(CMVDMA79, LiquidShowsTheOutletMachNumberOnlyWhenFlashing) {
    Driven<TCMVDMA79> d;
    d.Liquid();
    d.Run();
    EXPECT_TRUE(IsAvail(d.m.LpAa()->GetValue()));
    EXPECT_TRUE(IsNA(d.m.MaDN()->GetValue()));
    EXPECT_FALSE(d.m.MaDN()->GetEnabled());
    for (TCalcItem* item : std::initializer_list<TCalcItem*>{
             d.m.UseMaCorrection(), d.m.DLaMa(), d.m.DNSug10(), d.m.DNSug07(), d.m.DNSug03(),
             d.m.DNSug100(), d.m.rhoN(), d.m.kappa1()})
        EXPECT_FALSE(item->GetUtilized()) << item->Name().toStdString();
    d.m.FlowState()->SetSwitchStatus(fsFlashing);
    // Flashing needs a sound speed for the outlet Mach number, and Liquid sets none.
    d.m.Cf2()->SetValue(100);
    d.Run();
    EXPECT_TRUE(d.m.MaDN()->GetEnabled());
    EXPECT_TRUE(IsAvail(d.m.MaDN()->GetValue()));
}

TEST(CMVDMA79, TwoPhaseCalculatedPhaseTakesTheLowerLiquidPressure) {
    Driven<TCMVDMA79> d;
    d.Liquid();
    d.m.CalculatedPhase()->SetSwitchStatus(cpZweiPhasig);
    // For a two-phase calculated phase the engine gets the smaller of pv1 and pl1: 3 out of 5 and
    // 3, then 5 out of 5 and 6. For a liquid pl1 is ignored, so 5 remains although pl1 is 3 again.
    d.m.pv1()->SetValue(5);
    d.m.pl1()->SetValue(3);
    d.Run();
    EXPECT_DOUBLE_EQ(double(d.m.Engine()->pv1()), 3);
    d.m.pl1()->SetValue(6);
    d.Run();
    EXPECT_DOUBLE_EQ(double(d.m.Engine()->pv1()), 5);
    d.m.CalculatedPhase()->SetSwitchStatus(cpLiquid);
    d.m.pl1()->SetValue(3);
    d.Run();
    EXPECT_DOUBLE_EQ(double(d.m.Engine()->pv1()), 5);
}

TEST(CMVDMA79, MissingInputsAreReportedOnlyWhileTheLevelFeedsALink) {
    Driven<TCMVDMA79> d;
    d.Liquid();
    d.m.DiP()->SetIsUsed(true);
    d.m.DiP()->SetValue(NA()); // the engine falls back on the valve's size
    // The missing kv is what prevents the calculation; DiP alone would not, because of the
    // fallback. Nothing is linked yet, so the empty level stays without a message.
    d.m.kv()->SetValue(NA());
    d.Run();
    EXPECT_TRUE(IsNA(d.m.LpAa()->GetValue()));
    EXPECT_EQ(d.container.GetMessageCount(), 0);

    d.Link();
    // The inputs are as incomplete as before, so the new messages come from the link alone.
    d.Run();
    EXPECT_TRUE(HasMessage(d.container, d.m.LpAa(), 103));
    EXPECT_FALSE(HasMessage(d.container, d.m.u(), 103)); // no kv: results not checked
    EXPECT_TRUE(HasMessage(d.container, d.m.DiP(), 101));

    // A complete calculation leaves the basic inputs alone.
    d.m.kv()->SetValue(50);
    d.Run();
    EXPECT_TRUE(IsAvail(d.m.LpAa()->GetValue()));
    EXPECT_EQ(d.m.GetErrorCount(), 0);
    // DiP is still NA and the link still stands. Its message is gone because the level could be
    // calculated.
    EXPECT_FALSE(HasMessage(d.container, d.m.DiP(), 101));
}

TEST(CMVDMA89, EmptyGasBandDifferencesTakeTheTypicalValueForTheNextCalculation) {
    Driven<TCMVDMA89> d;
    d.Gas();
    SetVDMA89Pipe(d.m);
    d.m.LowNoiseDesign()->SetSwitchStatus(lnSilentPack);
    d.m.LpAa0500()->SetIsUsed(true);
    const std::initializer_list<TInputParameter*> bands{d.m.dLGas0500(), d.m.dLGas1000(),
                                                        d.m.dLGas2000(), d.m.dLGas4000()};
    // This calculation still works with the empty bands and yields no level, but it writes the
    // typical 3 into all four. The second Run picks these values up.
    d.Run();
    EXPECT_TRUE(IsNA(d.m.LpAa()->GetValue()));
    EXPECT_TRUE(IsNA(d.m.LpAa0500()->GetValue()));
    for (TInputParameter* band : bands)
        EXPECT_DOUBLE_EQ(double(band->GetValue()), 3) << band->Name().toStdString();
    d.Run();
    EXPECT_TRUE(IsAvail(d.m.LpAa()->GetValue()));
    EXPECT_TRUE(IsAvail(d.m.LwAa()->GetValue()));
    EXPECT_TRUE(IsAvail(d.m.LpAa0500()->GetValue()));
    // The bands hold the typical value itself, so hint 104 stays away. The 5 set below differs and
    // brings it.
    EXPECT_EQ(CountMessages(d.container, 104), 0);
    for (TInputParameter* band : bands)
        EXPECT_FALSE(band->GetShowAlways());

    // A value other than the typical one is hinted at, and one band shown
    // always shows the four.
    d.m.dLGas1000()->SetValue(5);
    d.m.dLGas2000()->SetShowAlways(true);
    d.Run();
    EXPECT_TRUE(HasMessage(d.container, d.m.dLGas1000(), 104));
    for (TInputParameter* band : bands)
        EXPECT_TRUE(band->GetShowAlways());
}

TEST(CMVDMA89, RelativeFlowCoefficientFromKvAndKvs) {
    Driven<TCMVDMA89> d;
    d.Gas();
    // 20 / 40 = 0.5. When kvs is NA or 0 there is no usable quotient, and the engine gets 0.75
    // instead.
    d.m.kv()->SetValue(20);
    d.m.kvs()->SetValue(40);
    d.Run();
    EXPECT_DOUBLE_EQ(double(d.m.Engine()->KvKvs()), 0.5);
    d.m.kvs()->SetValue(NA());
    d.Run();
    EXPECT_DOUBLE_EQ(double(d.m.Engine()->KvKvs()), 0.75);
    d.m.kvs()->SetValue(0);
    d.Run();
    EXPECT_DOUBLE_EQ(double(d.m.Engine()->KvKvs()), 0.75);
}

TEST(CMVDMA89, LowNoiseDesignDisablesTheLiquidCoefficients) {
    Driven<TCMVDMA89> d;
    d.Liquid();
    SetVDMA89Pipe(d.m);
    d.m.LowNoiseDesign()->SetSwitchStatus(lnSilentPack);
    d.Run();
    EXPECT_FALSE(d.m.f1()->GetEnabled());
    EXPECT_FALSE(d.m.f2()->GetEnabled());
    // Although f1 is disabled for the user, the engine still gets a value for it, -7 with this
    // design.
    EXPECT_DOUBLE_EQ(double(d.m.Engine()->f1()), -7);
    EXPECT_EQ(d.m.g1()->GetDetailLevel(), dlInvisible);
    EXPECT_EQ(d.m.f1()->GetDetailLevel(), dlHigh);
    EXPECT_EQ(d.m.Engine()->NoiseStandard(), 1);
    // Going back to no low-noise design has to enable both coefficients again; the disabled state
    // must not stick.
    d.m.LowNoiseDesign()->SetSwitchStatus(lnNone);
    d.Run();
    EXPECT_TRUE(d.m.f1()->GetEnabled());
    EXPECT_TRUE(d.m.f2()->GetEnabled());
    // The liquid band differences took their typical value.
    EXPECT_DOUBLE_EQ(double(d.m.dLLiq0500()->GetValue()), -3);
    // The typical values go to the bands of the current phase, so the gas band stays empty for a
    // liquid.
    EXPECT_TRUE(IsNA(d.m.dLGas0500()->GetValue()));
    EXPECT_TRUE(d.m.La1()->GetUtilized());
    EXPECT_FALSE(d.m.MaVC()->GetUtilized());
    EXPECT_FALSE(d.m.Lpi()->GetUtilized());
    EXPECT_FALSE(d.m.RR()->GetUtilized());
}

TEST(CMVDMA89, TwoPhaseTakesTheGasInputsAndTheLiquidView) {
    Driven<TCMVDMA89> d;
    d.Gas();
    SetVDMA89Pipe(d.m);
    // The phase is changed after Gas has filled the inputs. The engine and the band differences
    // follow the gas, with 1.4 and 3, while g1, f1, La1 and MaVC appear as they do for a liquid.
    // MaDN and rhoN stay available as for a gas.
    d.m.Phase()->SetSwitchStatus(phMixPhaseG);
    d.Run();
    EXPECT_DOUBLE_EQ(double(d.m.Engine()->kappa1()), 1.4);
    EXPECT_DOUBLE_EQ(double(d.m.dLGas0500()->GetValue()), 3);
    EXPECT_TRUE(d.m.La1()->GetUtilized());
    EXPECT_TRUE(d.m.dLaCF()->GetUtilized());
    EXPECT_FALSE(d.m.UseMaCorrection()->GetUtilized());
    EXPECT_FALSE(d.m.MaVC()->GetUtilized());
    EXPECT_TRUE(d.m.MaDN()->GetEnabled());
    EXPECT_TRUE(d.m.rhoN()->GetUtilized());
    EXPECT_EQ(d.m.g1()->GetDetailLevel(), dlInvisible);
    EXPECT_EQ(d.m.f1()->GetDetailLevel(), dlHigh);
    EXPECT_TRUE(HasMessage(d.container, d.m.NoiseNormGas(), 9963));
}

TEST(CMVDMA89, ConstructionCaptionsAndDetailLevels) {
    TCMVDMA89 m;
    EXPECT_EQ(m.dLGas0500()->GetShortCaption(), QStringLiteral("ΔL"));
    EXPECT_EQ(m.LpAa0500()->GetShortCaption(), "LpAe");
    EXPECT_EQ(m.LpAa8000()->GetDetailLevel(), dlHigh);
    EXPECT_EQ(m.dLaCF()->GetDetailLevel(), dlHigh);
    EXPECT_TRUE(m.Lwi()->GetIsUsed());
    EXPECT_NE(m.CalcItemByName("ValveFromDatabase"), nullptr);
    EXPECT_NE(m.CalcItemByName("RR"), nullptr);
}

TEST(CMVDMA89, GasDiameterSuggestionsFollowTheOutletMachNumber) {
    Driven<TCMVDMA89> d;
    d.Gas();
    SetVDMA89Pipe(d.m);
    d.Run();
    const Extended ma = d.m.MaDN()->GetValue();
    // Asserted because the next step divides by this value.
    ASSERT_TRUE(IsAvail(ma));
    // The outlet Mach number grows with the flow: aim at 0.7.
    d.m.qm()->SetValue(5000 * 0.7L / ma);
    // A first Mach number of 0.35, for example, would double the flow to 10000. The result need
    // not land exactly on 0.7, so a range is asserted before the suggestions are read: those for
    // 0.7 and 0.3 are utilized, the one for 1.0 is not.
    d.Run();
    const Extended ma07 = d.m.MaDN()->GetValue();
    ASSERT_GT(ma07, 0.65L);
    ASSERT_LT(ma07, 0.95L);
    EXPECT_TRUE(d.m.DNSug07()->GetUtilized());
    EXPECT_TRUE(d.m.DNSug03()->GetUtilized());
    EXPECT_FALSE(d.m.DNSug10()->GetUtilized());
}

TEST(CMVDMA89, ActiveModuleSettlesOnEveryChange) {
    // Every change calculates at once; the typical band differences and the
    // damage switch the calculation sets calculate once more and settle.
    TActiveModule<TCMVDMA89> a;
    TCMVDMA89& m = a.module;
    // The inputs arrive one at a time, so the first calculations run on incomplete data and have
    // to cope with it.
    m.Phase()->SetSwitchStatus(phGas);
    for (auto [p, v] :
         std::initializer_list<std::pair<TCalcParameter*, Extended>>{{m.qm(), 5000},
                                                                     {m.p1(), 10},
                                                                     {m.p2(), 5},
                                                                     {m.t1(), 20},
                                                                     {m.rho1(), 11.9L},
                                                                     {m.kappa1(), 1.4L},
                                                                     {m.kv(), 50},
                                                                     {m.kvs(), 100},
                                                                     {m.Cf2(), 340},
                                                                     {m.ValveDN(), 100},
                                                                     {m.DiP(), 100},
                                                                     {m.xCr(), 0.47L},
                                                                     {m.cPipe(), 5000},
                                                                     {m.rhoP(), 7850},
                                                                     {m.tP(), 5}})
        p->SetValue(v);
    // The design is switched last. The bands then hold their 3 and the level is there without an
    // explicit Calculate.
    m.LowNoiseDesign()->SetSwitchStatus(lnSilentPack);
    EXPECT_DOUBLE_EQ(double(m.dLGas4000()->GetValue()), 3);
    EXPECT_TRUE(IsAvail(m.LpAa()->GetValue()));
    const Extended level = m.LpAa()->GetValue();
    // One more calculation has to reproduce exactly the same level; a difference would mean that
    // the values had not settled.
    m.Calculate();
    EXPECT_EQ(m.LpAa()->GetValue(), level);
}

TEST(CMVDMA, RegisterMakesTheModulesKnownByName) {
    // Has to come before the lookups, which find a class by its registered name.
    CMVDMA::Register();
    for (const char* name : {"TCMVDMA79", "TCMVDMA89", "TCMIsa89"}) {
        const TClassInfo* info = ClassRegistry::GetClass(QString::fromLatin1(name));
        ASSERT_NE(info, nullptr) << name;
        // Created without a parent, so the unique_ptr is the sole owner.
        std::unique_ptr<QObject> module(info->Create(nullptr));
        EXPECT_NE(qobject_cast<TCMCustomNoisePrediction*>(module.get()), nullptr) << name;
    }
}

} // namespace

} // namespace CMVDMATest
