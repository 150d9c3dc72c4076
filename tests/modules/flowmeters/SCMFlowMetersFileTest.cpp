// The flow-element document over its file: a whole water orifice solved for
// each of the three quantities and read back from its file, and the
// migration of documents of older builds after loading.
#include "base/declarations/MathUtil.h"
#include "base/forms/YRKComCtrls.h"
#include "core/framework/CompCalcLink.h"
#include "modules/flowmeters/CMFlowMeters.h"
#include "modules/flowmeters/SCMFlowMeters.h"
#include "modules/flowmeters/uFlowMeters.h"
#include "tests/modules/flowmeters/FlowElementDocumentFixture.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace SCMFlowMetersFileTest {

namespace {

using FlowElementDocumentTest::TFlowElementDocumentFixture;

bool Near5(Extended A, Extended B) {
    return MathUtil::Equal(A, B, 5);
}

// Records the boxes shown; the answer is OK.
struct TBoxes {
    TBoxes() {
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& Content) {
            Texts << Content.Text;
            if (Throw) throw std::runtime_error("box");
            return TModalResult(mrOk);
        });
    }
    ~TBoxes() { YRKComCtrls::SetMessageDlgHook({}); }
    QStringList Texts;
    bool Throw = false;
};

struct TDoc : TFlowElementDocumentFixture {
    // As while a file is read: the document off and the step module deaf to
    // the values that come in, until Loaded.
    void Reading() const {
        Doc->SetActive(false);
        Doc->CMFlowMeters()->SetSCMLoading(true);
    }
    // Loaded as the framework calls it after a read, for a file of Build.
    void LoadedAs(const char* Build) const {
        Doc->SetFLUVONBuild(QLatin1String(Build));
        Doc->Loaded();
    }
};

TEST(SCMFlowMetersFile, WaterOrificeSolvesForEachQuantityAndReopens) {
    TDoc d;
    TMCMFlowMeters* m = d.M();
    d.WaterOrifice(wtcQm, 50, 100, 0);
    const Extended qm = m->Qm()->GetValue();
    ASSERT_TRUE(MathUtil::IsAvail(qm));
    EXPECT_GT(qm, 5000);
    EXPECT_LT(qm, 20000);

    d.WaterOrifice(wtcDp, 50, 0, qm);
    EXPECT_TRUE(Near5(m->Dp()->GetValue(), 100)) << double(m->Dp()->GetValue());
    d.WaterOrifice(wtcD, 0, 100, qm);
    EXPECT_TRUE(Near5(m->D()->GetValue(), 50)) << double(m->D()->GetValue());
    const Extended c = m->C()->GetValue();

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString file = folder.filePath(QStringLiteral("Blende.FFM"));
    ASSERT_TRUE(d.Doc->SaveToFile(file, true));

    TDoc reopened;
    ASSERT_TRUE(reopened.Doc->ReadFromFile(file, true));
    TMCMFlowMeters* r = reopened.M();
    EXPECT_EQ(r->FMWhatToCalc()->GetSwitchStatus(), wtcD);
    EXPECT_EQ(reopened.Doc->CalcConnectorCalcD()->GetEnabled(), true);
    EXPECT_TRUE(Near5(r->D()->GetValue(), 50)) << double(r->D()->GetValue());
    EXPECT_TRUE(Near5(r->C()->GetValue(), c));
    EXPECT_TRUE(Near5(r->Qm()->GetValue(), qm));
    EXPECT_TRUE(r->FQ10()->GetChecked());
}

TEST(SCMFlowMetersFile, OlderBuildsMapTheDeviceList) {
    // The Venturi tubes of the older lists become the one tube of the present
    // list with its state. A later build keeps its device through this step;
    // the classification of the first calculation then makes the steel-sheet
    // tube a tube of the present list too, but without its state.
    const struct {
        const char* Build;
        int32_t Device, WantDevice, WantVTube;
    } cases[] = {
        {"7.5.0.0", fmdVTubeSteelSteelClone, fmdVTubeRoughCast, vttSteel},
        {"7.9.9.9", fmdVTubeMachined, fmdVTubeRoughCast, vttMachined},
        {"8.0.0.0", fmdVTubeSteelSteelClone, fmdVTubeRoughCast, vttRoughCast},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Build) + " " + std::to_string(c.Device));
        TDoc d;
        TMCMFlowMeters* m = d.M();
        d.Reading();
        m->DeviceType()->SetSwitchStatus(dtISO);
        m->FMDevice()->SetSwitchStatus(c.Device);
        m->VTubeType()->SetSwitchStatus(vttRoughCast);
        d.LoadedAs(c.Build);
        EXPECT_EQ(m->FMDevice()->GetSwitchStatus(), c.WantDevice);
        EXPECT_EQ(m->VTubeType()->GetSwitchStatus(), c.WantVTube);
        EXPECT_EQ(m->Device()->GetSwitchStatus(), deVenturi);
        EXPECT_FALSE(d.Doc->CMFlowMeters()->GetSCMLoading());
        EXPECT_TRUE(m->FQ10()->GetChecked());
    }
}

TEST(SCMFlowMetersFile, OlderBuildsTakeTheDiameterUncertaintiesAsTheUsers) {
    const struct {
        const char* Build;
        bool Modified;
    } cases[] = {{"9.5.0.0", true},   {"10.6.4.0", true}, {"10.6.5.0", false},
                 {"11.2.0.0", false}, {"", false},        {"kein Build", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Build);
        TDoc d;
        TMCMFlowMeters* m = d.M();
        d.Reading();
        for (TCalcItem* i : {m->E_D(), m->E_Di()})
            i->SetModified(false);
        d.LoadedAs(c.Build);
        EXPECT_EQ(m->E_D()->GetModified(), c.Modified);
        EXPECT_EQ(m->E_Di()->GetModified(), c.Modified);
    }
}

TEST(SCMFlowMetersFile, DrainHolesStayOnlyWhereTheStandardsAllowThem) {
    const struct {
        const char* Build;
        int32_t Device, Kind, Taps;
        bool Kept;
    } cases[] = {{"11.2.0.0", deOrifice, orCentric, tapVC, false},
                 {"11.2.0.0", deOrifice, orCentric, tapFlange, true},
                 {"11.2.0.0", deOrifice, orEccentric, tapCorner, false},
                 {"11.2.0.0", deNozzle, nozISA1932, tapCorner, true},
                 {"11.2.0.0", deNozzle, nozLongRadius, tapCorner, false},
                 {"11.3.0.0", deOrifice, orCentric, tapVC, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Build) + " " + std::to_string(c.Device) + " " +
                     std::to_string(c.Kind) + " " + std::to_string(c.Taps));
        TDoc d;
        TMCMFlowMeters* m = d.M();
        d.Reading();
        m->Device()->SetSwitchStatus(c.Device);
        (c.Device == deOrifice ? m->Orifice() : m->Nozzle())->SetSwitchStatus(c.Kind);
        m->Taps()->SetSwitchStatus(c.Taps);
        m->Drainhole()->SetChecked(true);
        d.LoadedAs(c.Build);
        EXPECT_EQ(m->Drainhole()->GetChecked(), c.Kept);
    }
}

TEST(SCMFlowMetersFile, DeviceOfANewerVersionIsReportedAndCleared) {
    TBoxes boxes;
    TDoc d;
    TMCMFlowMeters* m = d.M();
    d.Reading();
    m->FMDevice()->SetSwitchStatus(25);
    ASSERT_EQ(m->FMDevice()->GetSwitchStatus(), 25);
    d.LoadedAs("12.0.0.0");
    ASSERT_EQ(boxes.Texts.size(), 1);
    const QStringList lines = boxes.Texts.first().split(u'\r');
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].contains(QStringLiteral("stammt von einer neueren Fluvon-Version")));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("Die Drosselgeraeteart ")));
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral(" ist nicht in Ihrer Fluvon-Version enthalten.")));
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("Die Berechnungsergebnisse")));
    EXPECT_NE(m->FMDevice()->GetSwitchStatus(), 25);

    // With the messages suppressed no box shows.
    TDoc quiet;
    quiet.Doc->SetSuppressMessages(true);
    quiet.Reading();
    quiet.M()->FMDevice()->SetSwitchStatus(25);
    quiet.LoadedAs("12.0.0.0");
    EXPECT_EQ(boxes.Texts.size(), 1);
}

TEST(SCMFlowMetersFile, AFailingMigrationStillEndsTheLoadingState) {
    TBoxes boxes;
    boxes.Throw = true;
    TDoc d;
    TMCMFlowMeters* m = d.M();
    d.Reading();
    m->FMDevice()->SetSwitchStatus(25);
    m->FQ10()->SetChecked(false);
    EXPECT_THROW(d.LoadedAs("12.0.0.0"), std::runtime_error);
    EXPECT_FALSE(d.Doc->CMFlowMeters()->GetSCMLoading());
    EXPECT_TRUE(m->FQ10()->GetChecked());
}

} // namespace

} // namespace SCMFlowMetersFileTest
