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
    }
}

} // namespace
