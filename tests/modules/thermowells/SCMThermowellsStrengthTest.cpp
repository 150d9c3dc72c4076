// The thermowell document takes the material's allowable stress (ASME PTC
// 19.3) and its design strength (DIN 43772) at the fluid temperature:
// interpolated between the tables' temperatures, none above them, and then
// no pressure rating and a message naming the strength and the temperature.
#include "modules/thermowells/SCMThermowells.h"

#include "base/declarations/MathUtil.h"
#include "core/framework/CompCalcLinkMessages.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "modulebase/UDBMaterialInterface.h"
#include "modules/thermowells/MCMThermowells.h"
#include "modules/thermowells/uThermowellFormula.h"
#include "tests/modulebase/StrengthMaterialsFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace SCMThermowellsStrengthTest {
namespace {

using MathUtil::IsAvail;

class ThermowellStrengths : public StrengthMaterials {
protected:
    void SetUp() override {
        StrengthMaterials::SetUp();
        container.SetActive(true);
        d = std::make_unique<TSCMThermowells>();
        d->SetNoOptimization(true);
        d->SetCalcMessages(&container);
        d->SetActive(true);
        m = d->MCMThermowells();
    }
    void TearDown() override {
        d->SetActive(false);
        d->SetCalcMessages(nullptr);
        d.reset();
        StrengthMaterials::TearDown();
    }
    // A tapered well of the material at the fluid temperature T.
    void Well(int32_t Norm, const char* Material, Extended T) {
        m->Norm()->SetSwitchStatus(Norm);
        m->EN13480No()->SetText(QString::fromLatin1(Material));
        m->A()->SetValue(25);
        m->B()->SetValue(19);
        m->d()->SetValue(6.6L);
        m->L()->SetValue(150);
        m->t()->SetValue(6);
        m->T1()->SetValue(T);
    }
    QStringList Texts(int32_t No) const { return MessageTexts(container, No); }

    TCalcMessageContainer container;
    std::unique_ptr<TSCMThermowells> d;
    TMCMThermowells* m = nullptr;
};

// ASME PTC 19.3-2016: the pressure rating of the allowable stress S at T.
TEST_F(ThermowellStrengths, TheAllowableStressHoldsWithinItsTableOnly) {
    const struct {
        double T, S;
    } cases[] = {{100, 138}, {250, 126}, {300, 122}, {310, std::nan("")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.T);
        Well(twASME193_2016, StrengthMaterials::cC, c.T);
        if (std::isnan(c.S)) {
            EXPECT_FALSE(IsAvail(m->S()->GetValue()));
            EXPECT_FALSE(IsAvail(m->pRat()->GetValue()));
            EXPECT_TRUE(Texts(105).contains(
                QStringLiteral("S bei 310 °C ist fuer den Werkstoff nicht bekannt.")))
                << Texts(105).join(u'\n').toStdString();
        } else {
            EXPECT_NEAR(double(m->S()->GetValue()), c.S, 1e-9);
            const Extended pc = uThermowellFormula::CalculatePc(c.S, 19, 6.6L);
            const Extended pt = uThermowellFormula::CalculatePt(c.S, 6, 6.6L);
            EXPECT_NEAR(double(m->pRat()->GetValue()), double(std::min(pc, pt)), 1e-9);
            EXPECT_TRUE(Texts(105).isEmpty()) << Texts(105).join(u'\n').toStdString();
        }
    }
}

// DIN 43772: the design strength is Rp0.2 at T below the creep range, the
// smaller of it and the creep strength for 100 000 h within it, and nothing
// above the tables.
TEST_F(ThermowellStrengths, TheDesignStrengthHoldsWithinTheTablesOnly) {
    const struct {
        double T, R;
    } cases[] = {{20, 265}, {150, 209}, {275, 168.75}, {300, 150}, {350, std::nan("")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.T);
        Well(twDIN43772_2000, StrengthMaterials::cA, c.T);
        if (std::isnan(c.R)) {
            EXPECT_FALSE(IsAvail(m->RpSrtt()->GetValue()));
            EXPECT_TRUE(Texts(105).contains(
                QStringLiteral("σS bei 350 °C ist fuer den Werkstoff nicht bekannt.")))
                << Texts(105).join(u'\n').toStdString();
            EXPECT_FALSE(IsAvail(m->pRat()->GetValue()));
        } else {
            EXPECT_NEAR(double(m->RpSrtt()->GetValue()), c.R, 1e-9);
            EXPECT_NEAR(double(m->Rp02()->GetValue()),
                        c.T == 275 ? 168.75 : c.T == 300 ? 161 : c.R, 1e-9);
        }
    }
}

} // namespace
} // namespace SCMThermowellsStrengthTest
