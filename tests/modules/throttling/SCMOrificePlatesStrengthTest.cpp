// The restriction orifice's plate takes the strength of its material at the
// fluid temperature: between the table's temperatures interpolated; above
// them none, and then no plate thickness (the assumed strength is for a
// plate of unknown material) and a message naming the strength.
#include "modules/throttling/SCMOrificePlates.h"

#include "base/declarations/MathUtil.h"
#include "core/framework/CompCalcLinkMessages.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "modules/throttling/CMOrificePlates.h"
#include "modules/throttling/MCMOrificePlates.h"
#include "modules/throttling/uOrificePlates.h"
#include "tests/modules/throttling/OrificeDocumentMedia.h"
#include "tests/modulebase/StrengthMaterialsFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace SCMOrificePlatesStrengthTest {
namespace {

using MathUtil::IsAvail;

class OrificeStrengths : public StrengthMaterials {
protected:
    // The document is made on the fixture's material tables.
    void SetUp() override {
        StrengthMaterials::SetUp();
        document = std::make_unique<OrificeDocumentTest::TOrificeDocumentFixture<>>();
    }
    void TearDown() override {
        document.reset();
        StrengthMaterials::TearDown();
    }
    QStringList Texts(int32_t No) const { return MessageTexts(document->Container, No); }
    std::unique_ptr<OrificeDocumentTest::TOrificeDocumentFixture<>> document;
};

TEST_F(OrificeStrengths, ThePlateTakesItsStrengthAtTheFluidTemperature) {
    TMCMOrificePlates* m = document->Doc->MCMOrificePlates1();
    // The material first: choosing one resets the values typed for the last.
    m->EN13480NoRes()->SetText(QString::fromLatin1(StrengthMaterials::cA));
    OrificeDocumentTest::SetWater(*document->Doc);
    tOrificePlate* e = document->Doc->CMOrificePlates1()->OrificePlate();
    const struct {
        double T, Rp02;
    } cases[] = {{20, 265}, {150, 209}, {300, 161}, {350, std::nan("")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.T);
        OrificeDocumentTest::Enter(m->T1(), c.T);
        const Extended s = m->sMinAct()->GetValue();
        if (std::isnan(c.Rp02)) {
            EXPECT_FALSE(IsAvail(m->Rp02()->GetValue()));
            EXPECT_FALSE(IsAvail(s)) << double(s);
            EXPECT_TRUE(Texts(105).contains(
                QStringLiteral("Rp0.2 bei 350 °C ist fuer den Werkstoff nicht bekannt.")))
                << Texts(105).join(u'\n').toStdString();
            continue;
        }
        EXPECT_NEAR(double(m->Rp02()->GetValue()), c.Rp02, 1e-9);
        // The plate of the engine's rule with that Rp0.2 (K = 4/3 · Rp0.2).
        Extended expected;
        tOrificePlate::CalculatesMin(expected, e->GetDa(), 100, e->GetD(), e->GetDpTheoretical(),
                                     c.Rp02, MathUtil::NA(), MathUtil::NA(), e->GetEMRes(),
                                     e->GetC(), e->GetnBores(), e->GetARes(), e->GetDNcalc(),
                                     true, true);
        ASSERT_TRUE(IsAvail(s));
        EXPECT_NEAR(double(s), double(expected), 1e-12 * double(s));
        EXPECT_FALSE(m->sMinAct()->GetIsApproximated());
    }
}

} // namespace
} // namespace SCMOrificePlatesStrengthTest
