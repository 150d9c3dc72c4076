// The checks that end the main calculation of a safety valve: which
// messages its results, the valve data and the installation raise, on which
// items, and the few marks the checks set.
#include "modules/safetyvalves/MCMSafetyValves.h"

#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "core/framework/CompCalcLinkLookupSwitches.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/substances/UDBPropertyInterface.h"
#include "modulebase/UDBZetaInterface.h"
#include "modules/safetyvalves/UDBSafetyValvesInterface.h"
#include "modules/safetyvalves/uSiRDFunctions.h"

#include "tests/modules/safetyvalves/SafetyValveDocumentFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace MCMSafetyValvesChecksTest {

using MathUtil::NA;
using SafetyValveDocumentTest::TCalcFixture;

namespace {

// The carriers of the messages of one number, sorted.
QStringList Carriers(const TCalcFixture& F, int32_t No) {
    QStringList names;
    for (const TCalcMessage* m : F.Messages(No))
        names << m->GetCalcItem()->Name();
    names.sort();
    return names;
}

std::string Joined(const QStringList& Names) {
    return Names.join(u',').toStdString();
}

// A gas valve under API 520 with a lift restriction of the full lift of 10 mm.
struct TLiftFixture : TCalcFixture {
    TLiftFixture() {
        TMCMSafetyValves* m = M();
        m->Norm()->SetSwitchStatus(svAPI520);
        m->Phase()->SetSwitchStatus(phGas);
        m->UsehMax()->SetChecked(true);
        Set(m->hgmax(), 10);
        Set(m->hMaxValve(), 10);
        Set(m->hSugg(), 5);
    }
};

TEST(MCMSafetyValvesChecks, ALiftBelowThreeTenthsOfTheFullLiftIsPointedOut) {
    // The suggested lift is a result of a database valve only.
    const struct {
        int32_t Norm;
        bool Database;
        Extended smax, hSugg, hMaxValve;
        const char* m1822;
        const char* m1107;
        const char* m1814;
    } cases[] = {
        {svISO4126, true, 10, 3, 10, "", "", ""},
        {svISO4126, true, 10, 2.999L, 10, "hSugg", "", ""},
        {svISO4126, true, 4, 1.1L, 4, "hSugg", "", ""},
        // 1.5 mm lies above 0.3·4 mm and 1 mm, but below what API wants.
        {svAPI520, true, 4, 1.5L, 4, "", "hSugg", ""},
        {svISO4126, true, 4, 1.5L, 4, "", "", ""},
        {svISO4126, false, 10, 5, 10.01L, "", "", ""},
        {svISO4126, false, 10, 5, 10.0101L, "", "", "hMaxValve"},
        // The lift restriction above the full lift of a database valve is
        // the lift curve's question.
        {svISO4126, true, 10, 5, 10.0101L, "", "", ""},
        {svISO4126, false, 10, 5, 2.9L, "hMaxValve", "", ""},
        {svAPI520, false, 4, 5, 1.5L, "", "hMaxValve", ""},
    };
    for (const auto& c : cases) {
        TLiftFixture f;
        TMCMSafetyValves* m = f.M();
        m->Norm()->SetSwitchStatus(c.Norm);
        m->ValveFromDatabase()->SetChecked(c.Database);
        f.Set(m->hgmax(), c.smax);
        f.Set(m->hSugg(), c.hSugg);
        f.Set(m->hMaxValve(), c.hMaxValve);
        f.Run();
        SCOPED_TRACE(std::to_string(double(c.hSugg)) + " " + std::to_string(double(c.hMaxValve)));
        EXPECT_EQ(Joined(Carriers(f, 1822)), c.m1822);
        EXPECT_EQ(Joined(Carriers(f, 1107)), c.m1107);
        EXPECT_EQ(Joined(Carriers(f, 1814)), c.m1814);
    }
}

TEST(MCMSafetyValvesChecks, TheLiftChecksNeedTheLiftRestriction) {
    TLiftFixture f;
    f.M()->UsehMax()->SetChecked(false);
    f.Set(f.M()->hSugg(), 0.5L);
    f.Set(f.M()->hMaxValve(), 20);
    f.Run();
    EXPECT_TRUE(f.Messages(1822).empty());
    EXPECT_TRUE(f.Messages(1814).empty());
}

TEST(MCMSafetyValvesChecks, TheValveAreaAgainstTheRequiredOne) {
    const struct {
        bool UsehMax;
        Extended A0Calc, A0Valve, hSugg;
        int32_t No;
        const char* Carriers;
    } cases[] = {
        // Equal at the display digits: neither too small nor too large.
        {false, 1000.000000005L, 1000, 5, 1801, ""},
        {true, 1000.000000005L, 1000, 5, 1818, ""},
        {false, 1100, 1000, 5, 1801, "A0Calc,A0Valve,Res"},
        // A suitable lift: raise the lift restriction instead.
        {true, 1100, 1000, 5, 1818, "A0Valve,hMaxValve"},
        {true, 1100, 1000, 5, 1801, ""},
        {true, 1100, 1000, 2, 1801, "A0Calc,A0Valve,Res"},
        {true, 1000, 1600, 5, 1816, "A0Valve,d0Valve,hMaxValve"},
        {false, 1000, 1600, 5, 1807, "A0Valve,UsehMax,d0Valve"},
        {false, 1000, 1600, 2, 1806, "A0Valve,Res,d0Valve"},
        {false, 1000, 1500, 5, 1807, ""},
    };
    for (const auto& c : cases) {
        TLiftFixture f;
        TMCMSafetyValves* m = f.M();
        m->UsehMax()->SetChecked(c.UsehMax);
        f.Set(m->A0Calc(), c.A0Calc);
        f.Set(m->A0Valve(), c.A0Valve);
        f.Set(m->hSugg(), c.hSugg);
        f.Run();
        SCOPED_TRACE(std::to_string(double(c.A0Calc)) + " " + std::to_string(double(c.A0Valve)));
        EXPECT_EQ(Joined(Carriers(f, c.No)), c.Carriers) << f.Numbers().toStdString();
    }
}

TEST(MCMSafetyValvesChecks, AnOversizedValveOffersTheLiftRestrictionInTheReducedView) {
    TLiftFixture f;
    TMCMSafetyValves* m = f.M();
    m->UsehMax()->SetChecked(false);
    f.Set(m->A0Calc(), 1000);
    f.Set(m->A0Valve(), 1600);
    f.Run();
    EXPECT_EQ(m->UsehMax()->GetDetailLevel(), dlLow);
    EXPECT_EQ(m->hMaxValve()->GetDetailLevel(), dlLow);
    const auto posted = f.Messages(1807);
    ASSERT_EQ(posted.size(), 3u);
}

// An outlet line whose built-up back pressure of 2 bar exceeds the 1 bar
// of the valve outlet's loss.
struct TOutletFixture : TCalcFixture {
    void Prepare(bool ManualDN, Extended zetaZ) {
        TMCMSafetyValves* m = M();
        m->ManualDN()->SetChecked(ManualDN);
        m->UsePipe()->SetChecked(true);
        SafetyValveDocumentTest::Enter(m->DiP(), 154.1L);
        SafetyValveDocumentTest::Enter(m->DNValve2(), 100);
        Set(m->dp(), 2);
        Set(m->deltap(), 1);
        Set(m->zetaZ(), zetaZ);
        Set(m->Ma1i(), NA());
        Set(m->l(), NA());
    }
};

TEST(MCMSafetyValvesChecks, ABuiltUpBackPressureAboveTheOutletsLossNamesTheOutlet) {
    const struct {
        bool ManualDN;
        Extended zetaZ;
        const char* m1201;
        const char* m904;
    } cases[] = {
        {true, 0, "DNValve2", ""},
        // The valve's outlet size is hidden then and hands the second
        // message on to the next item it names.
        {false, 0, "DNV2,deltap", ""},
        // With losses in the line and no Mach number the line is the reason
        // by the first test, the outlet by the second.
        {true, 1, "DNValve2", "pae"},
    };
    for (const auto& c : cases) {
        TOutletFixture f;
        f.Prepare(c.ManualDN, c.zetaZ);
        f.Run();
        ASSERT_EQ(f.M()->pae()->GetValue(), 2);
        SCOPED_TRACE(c.ManualDN);
        EXPECT_EQ(Joined(Carriers(f, 1201)), c.m1201);
        EXPECT_EQ(Joined(Carriers(f, 904)), c.m904);
        // The text names what falls short and the pressures it compares.
        for (const TCalcMessage* m : f.Messages(1201))
            EXPECT_TRUE(m->GetMessageText().endsWith(
                QStringLiteral(u" reicht nicht aus: Δpmax,O liegt unter pae.")))
                << m->GetMessageText().toStdString();
    }
}

// A gas valve set at 10 bar whose valve data allow 9 to 20 bar.
struct TLimitFixture : TCalcFixture {
    TLimitFixture() {
        TMCMSafetyValves* m = M();
        m->Norm()->SetSwitchStatus(svISO4126);
        m->Phase()->SetSwitchStatus(phGas);
        SafetyValveDocumentTest::Enter(m->psp(), 10);
        Set(m->pmax(), 20);
        Set(m->pmin(), 9);
    }
    // A database valve whose pressure ratings are PN 16 and PN 40, the
    // first chosen; the record allows RecordPmax.
    void DatabaseValve(Extended RecordPmax, int32_t Index) {
        TMCMSafetyValves* m = M();
        m->ValveFromDatabase()->SetChecked(true);
        m->ListPN()->AssignValues(QStringLiteral("PN 16\nPN 40"));
        m->ListPN()->SetSwitchStatus(Index);
        m->A0ord0()->GetSIVDescription2()->Setpmax(RecordPmax);
    }
};

TEST(MCMSafetyValvesChecks, TheSetPressureAgainstTheDesignPressureAndTheValvesLimits) {
    const struct {
        Extended pDesign, psp, pmax, pmin;
        int32_t No;
        const char* Carriers;
    } cases[] = {
        // Within 1 % counts as equal.
        {10, 10.1L, 20, 9, 1809, ""},
        {10, 10.3L, 20, 9, 1809, "pDesign,psp"},
        // Without a design pressure the set pressure is the reference.
        {NA(), 10, 9.5L, 5, 1809, "pmax,psp"},
        {12, 10, 11, 5, 1809, "pDesign,pmax"},
        {12, 10, 12.1L, 5, 1809, ""},
        {NA(), 10, 20, 10.5L, 1803, "pmin,psp"},
        {NA(), 10, 20, 10.05L, 1803, ""},
    };
    for (const auto& c : cases) {
        TLimitFixture f;
        TMCMSafetyValves* m = f.M();
        f.Set(m->pDesign(), c.pDesign);
        SafetyValveDocumentTest::Enter(m->psp(), c.psp);
        f.Set(m->pmax(), c.pmax);
        f.Set(m->pmin(), c.pmin);
        f.Run();
        SCOPED_TRACE(std::to_string(double(c.psp)) + " " + std::to_string(double(c.pmax)));
        EXPECT_EQ(Joined(Carriers(f, c.No)), c.Carriers) << f.Numbers().toStdString();
    }
}

TEST(MCMSafetyValvesChecks, ADatabaseValveBelowTheDesignPressureNamesAHigherRating) {
    const struct {
        Extended RecordPmax;
        int32_t Index;
        const char* m1854;
        const char* m1809;
    } cases[] = {
        // A higher rating of the list would do.
        {25, 0, "ListPN", "pmax,psp"},
        // The last rating is chosen already, or the record allows no more.
        {25, 1, "", "OnlyFittingValves,pmax,psp"},
        {9.5L, 0, "", "OnlyFittingValves,pmax,psp"},
    };
    for (const auto& c : cases) {
        TLimitFixture f;
        f.DatabaseValve(c.RecordPmax, c.Index);
        f.Set(f.M()->pmax(), 9.5L);
        f.Run();
        SCOPED_TRACE(std::to_string(double(c.RecordPmax)) + " " + std::to_string(c.Index));
        EXPECT_EQ(Joined(Carriers(f, 1854)), c.m1854) << f.Numbers().toStdString();
        EXPECT_EQ(Joined(Carriers(f, 1809)), c.m1809);
    }
}

// The main module alone has the steam factors and the switch out of play:
// their messages pass on to the standard they name, and the state carries
// its own.
TEST(MCMSafetyValvesChecks, TheSteamEquationsHoldWithinTheirRange) {
    const struct {
        int32_t Norm;
        Extended T1, P1;
        bool Outside;
    } cases[] = {
        {svAPI520, 677, 10, false},   {svAPI520, 677.5L, 10, true},  {svISO4126, 300, 1.05L, false},
        {svISO4126, 300, 420, false}, {svISO4126, 300, 1.04L, true}, {svISO4126, 300, 421, true},
        {svISO4126, 751, 10, true},
    };
    for (const auto& c : cases) {
        TCalcFixture f;
        TMCMSafetyValves* m = f.M();
        m->Norm()->SetSwitchStatus(c.Norm);
        m->SubstanceType()->SetSwitchStatus(stWater);
        m->Phase()->SetSwitchStatus(phVapour);
        SafetyValveDocumentTest::Enter(m->T1(), c.T1);
        SafetyValveDocumentTest::Enter(m->P1(), c.P1);
        m->ShowUseSteamEq()->SetChecked(true);
        m->UseSteamEq()->SetChecked(true);
        f.Run();
        SCOPED_TRACE(std::to_string(double(c.T1)) + " " + std::to_string(double(c.P1)));
        EXPECT_EQ(Joined(Carriers(f, 1827)), c.Outside ? "Norm,P1,T1" : "")
            << f.Numbers().toStdString();
        if (!c.Outside) continue;
        m->UseSteamEq()->SetChecked(false);
        f.Run();
        EXPECT_TRUE(f.Messages(1827).empty()) << "without the steam equations";
    }
}

TEST(MCMSafetyValvesChecks, ABackPressureRatioAboveTheValvesLimit) {
    const struct {
        Extended Ratio;
        const char* Carriers;
    } cases[] = {{0.5L, ""}, {0.3L * (1 + 5e-10L), ""}, {0.31L, "Pa0p0,p0a"}};
    for (const auto& c : cases) {
        TCalcFixture f;
        TMCMSafetyValves* m = f.M();
        SafetyValveDocumentTest::Enter(m->P1(), 10);
        SafetyValveDocumentTest::Enter(m->p0a(), 10 * c.Ratio);
        f.Set(m->Pa0p0(), c.Ratio == 0.5L ? 0.6L : 0.3L);
        f.Run();
        SCOPED_TRACE(double(c.Ratio));
        EXPECT_EQ(Joined(Carriers(f, 1857)), c.Carriers) << f.Numbers().toStdString();
    }
}

TEST(MCMSafetyValvesChecks, TheStateOfALiquidWithAGas) {
    const struct {
        int32_t FluidState;
        const char* Caption;
    } cases[] = {{fsTwoPhaseOneFluid, "Dichte bei 90% des Siededrucks"},
                 {fsTwoPhaseTwoFluid, "Dichte bei 90% des Eingangsdrucks"}};
    for (const auto& c : cases) {
        TCalcFixture f;
        f.M()->FluidState()->SetSwitchStatus(c.FluidState);
        f.Run();
        EXPECT_EQ(f.M()->rho9()->GetCaption().toStdString(), c.Caption);
    }
    TCalcFixture gerg;
    gerg.M()->FluidState()->SetSwitchStatus(fsTwoPhaseTwoFluid);
    gerg.M()->SubstanceType2()->SetSwitchStatus(stGERG);
    gerg.Run();
    EXPECT_EQ(Joined(Carriers(gerg, 1835)), "FluidState") << gerg.Numbers().toStdString();

    // One substance as the liquid and as the gas, whatever its case.
    const struct {
        const char* Gas;
        bool Same;
    } gases[] = {{"stickstoff", true}, {"Sauerstoff", false}};
    for (const auto& g : gases) {
        TCalcFixture f;
        TMCMSafetyValves* m = f.M();
        m->FluidState()->SetSwitchStatus(fsTwoPhaseTwoFluid);
        m->Phase()->SetSwitchStatus(phMixPhaseG);
        m->FluidName()->SetTextOnly(QStringLiteral("Stickstoff"));
        m->Fluidname2()->SetTextOnly(QLatin1String(g.Gas));
        f.Run();
        EXPECT_EQ(f.On(1834, m->FluidState()), g.Same) << g.Gas << " " << f.Numbers().toStdString();
    }
}

TEST(MCMSafetyValvesChecks, ADatabaseValveNamesWhatTheUserTypedAndItsRatingData) {
    TLimitFixture f;
    TMCMSafetyValves* m = f.M();
    // As a file of a valve from the database with a typed maker reads back
    // (the texts alone: a typed text would look the database up).
    f.DatabaseValve(25, 0);
    m->VManufacturer()->SetTextOnly(QStringLiteral("Eigenbau"));
    m->VSeries()->SetTextOnly(QStringLiteral("S 1"));
    m->VMaterial()->SetTextOnly(QStringLiteral("1.4404"));
    m->ValveFromDatabase()->SetChecked(true);
    m->VManufacturer()->SetInputState(isUser);
    m->VSeries()->SetInputState(isUser);
    m->NoMatCurve()->SetChecked(true);
    m->ptAccToAPI526()->SetChecked(true);
    m->A0ord0()->GetSIVDescription2()->SetAPI526Type(1);
    f.Run();
    EXPECT_EQ(Joined(Carriers(f, 143)), "VManufacturer") << f.Numbers().toStdString();
    EXPECT_TRUE(f.Messages(142).empty());
    EXPECT_TRUE(f.Messages(141).empty());
    EXPECT_EQ(Joined(Carriers(f, 1839)), "VMaterial,pmax");
    const auto api526 = f.Messages(1844);
    ASSERT_EQ(api526.size(), 1u);
    EXPECT_EQ(api526[0]->GetCalcItem(), m->pmax());
    EXPECT_TRUE(api526[0]->GetRawMessage().contains(QStringLiteral("API 526")))
        << api526[0]->GetRawMessage().toStdString();

    m->ptAccToAPI526()->SetChecked(false);
    f.Run();
    const auto asme = f.Messages(1844);
    ASSERT_EQ(asme.size(), 1u);
    EXPECT_TRUE(asme[0]->GetRawMessage().contains(QStringLiteral("ASME B16.5")))
        << asme[0]->GetRawMessage().toStdString();
}

TEST(MCMSafetyValvesChecks, AFlowDiameterWiderThanTheValvesSizes) {
    const struct {
        bool ManualDN;
        Extended d0, DN1, DN2;
        const char* Carriers;
    } cases[] = {
        {true, 55, 50, 80, ""},
        {true, 56, 50, 80, "DNValve1"},
        {false, 56, 50, 80, "DNV1"},
        {true, 90, 50, 80, "DNValve1,DNValve2"},
    };
    for (const auto& c : cases) {
        TCalcFixture f;
        TMCMSafetyValves* m = f.M();
        m->ManualDN()->SetChecked(c.ManualDN);
        SafetyValveDocumentTest::Enter(m->DNValve1(), c.DN1);
        SafetyValveDocumentTest::Enter(m->DNValve2(), c.DN2);
        f.Set(m->d0Valve(), c.d0);
        f.Run();
        SCOPED_TRACE(std::to_string(double(c.d0)) + " " + std::to_string(c.ManualDN));
        EXPECT_EQ(Joined(Carriers(f, 1802)), c.Carriers) << f.Numbers().toStdString();
    }
}

TEST(MCMSafetyValvesChecks, AnExpansionNarrowerThanTheSectionBeforeIt) {
    TCalcFixture f;
    TMCMSafetyValves* m = f.M();
    m->UsePipe()->SetChecked(true);
    m->UsePipeP2()->SetChecked(true);
    m->UsePipeP3()->SetChecked(true);
    SafetyValveDocumentTest::Enter(m->DiP(), 150);
    SafetyValveDocumentTest::Enter(m->DiPP2(), 200);
    SafetyValveDocumentTest::Enter(m->DiPP3(), 180);
    f.Run();
    EXPECT_EQ(Joined(Carriers(f, 932)), "DNP3,DaPP3,DiPP3") << f.Numbers().toStdString();
}

} // namespace

} // namespace MCMSafetyValvesChecksTest
