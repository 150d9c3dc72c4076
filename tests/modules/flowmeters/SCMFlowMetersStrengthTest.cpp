// The flow element's plate takes the strength of its material at the fluid
// temperature: between the table's temperatures interpolated; above them
// none, and then no plate thickness (the standard's assumed strength is for
// a plate of unknown material) and a message naming the strength.
#include "modules/flowmeters/SCMFlowMeters.h"

#include "FlowElementDocumentFixture.h"
#include "base/declarations/MathUtil.h"
#include "core/framework/CompCalcLinkMessages.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "modulebase/UDBMaterialInterface.h"
#include "modules/flowmeters/CMFlowMeters.h"
#include "modules/flowmeters/uFlowMeters.h"
#include "tests/modulebase/StrengthMaterialsFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace SCMFlowMetersStrengthTest {
namespace {

using MathUtil::IsAvail;

class FlowElementStrengths : public StrengthMaterials {
protected:
    // The document is made on the fixture's material tables.
    void SetUp() override {
        StrengthMaterials::SetUp();
        document = std::make_unique<FlowElementDocumentTest::TFlowElementDocumentFixture>();
    }
    void TearDown() override {
        document.reset();
        StrengthMaterials::TearDown();
    }
    QStringList Texts(int32_t No) const { return MessageTexts(document->Container, No); }
    std::unique_ptr<FlowElementDocumentTest::TFlowElementDocumentFixture> document;
};

// 100 t/h of water through a 50 mm bore: the plate's thickness is that of
// the engine's rule with σ = Rp0.2 at T; above the table no plate.
TEST_F(FlowElementStrengths, ThePlateTakesItsStrengthAtTheFluidTemperature) {
    TMCMFlowMeters* m = document->M();
    // The material first: choosing one resets the values typed for the last.
    m->EN13480NoRes()->SetText(QString::fromLatin1(StrengthMaterials::cA));
    document->WaterOrifice(wtcDp, 50, 0, 100000);
    TFlowMeters* e = document->Doc->CMFlowMeters()->FlowMeters();
    const struct {
        double T, Rp02;
    } cases[] = {{20, 265}, {150, 209}, {300, 161}, {350, std::nan("")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.T);
        m->T1()->SetValue(c.T);
        const Extended s = m->sMinAct()->GetValue();
        if (std::isnan(c.Rp02)) {
            EXPECT_FALSE(IsAvail(m->Rp02An()->GetValue()));
            EXPECT_FALSE(IsAvail(s)) << double(s);
            EXPECT_TRUE(Texts(105).contains(
                QStringLiteral("Rp0.2 bei 350 °C ist fuer den Werkstoff nicht bekannt.")))
                << Texts(105).join(u'\n').toStdString();
            continue;
        }
        EXPECT_NEAR(double(m->Rp02An()->GetValue()), c.Rp02, 1e-9);
        Extended s1, s2;
        TFlowMeters::CalculatePlateThickness(s1, s2, e->GetDp(), e->GetBetaT(), 100, c.Rp02,
                                             MathUtil::NA(), MathUtil::NA(), e->GetEmAn(),
                                             e->GetNormIndex());
        ASSERT_TRUE(IsAvail(s1) && IsAvail(s2));
        EXPECT_NEAR(double(s), double(std::max(s1, s2)), 1e-12 * double(s));
    }
}

} // namespace
} // namespace SCMFlowMetersStrengthTest
