// The material calculation shows each strength at the temperature: between
// the temperatures of the material's tables interpolated, above them none
// with a message naming it, the creep strength in the creep range only; the
// permitted pressure of a PN stage rests on those strengths.
#include "modulebase/CustomSCMMaterial.h"

#include "base/declarations/MathUtil.h"
#include "core/framework/CompCalcLinkMessages.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "modulebase/CustomMCMMaterial.h"
#include "modulebase/UDBMaterialInterface.h"
#include "tests/modulebase/StrengthMaterialsFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace MaterialDocumentStrengthTest {
namespace {

using MathUtil::IsAvail;

class MaterialDocumentStrengths : public StrengthMaterials {
protected:
    void SetUp() override {
        StrengthMaterials::SetUp();
        container.SetActive(true);
        d = std::make_unique<TSCMMaterial>();
        d->SetNoOptimization(true);
        d->SetCalcMessages(&container);
        d->Storno();
        d->SetActive(true);
        m = d->MCMMaterial1();
    }
    void TearDown() override {
        d->SetActive(false);
        d->SetCalcMessages(nullptr);
        d.reset();
        StrengthMaterials::TearDown();
    }
    void At(const char* Material, Extended T) {
        m->EN13480No()->SetText(QString::fromLatin1(Material));
        m->T1()->SetValue(T);
    }
    QStringList Texts(int32_t No) const { return MessageTexts(container, No); }
    bool AnyAbout(const QString& ShortCaption) const {
        for (int32_t i = 0; i < container.GetMessageCount(); ++i)
            if (container.GetMessageItem(i)->GetMessageText().startsWith(ShortCaption + u' '))
                return true;
        return false;
    }

    TCalcMessageContainer container;
    std::unique_ptr<TSCMMaterial> d;
    TCustomMCMMaterial* m = nullptr;
};

TEST_F(MaterialDocumentStrengths, EachStrengthHoldsWithinItsTable) {
    const struct {
        double T, Rp02, Rp10, SrTt;
    } cases[] = {
        {20, 265, 285, std::nan("")},
        {150, 209, 229, std::nan("")},
        // The creep range from 250 °C, for the time of 200 000 h.
        {275, 168.75, 188.75, 150},
        {300, 161, 181, 120},
        {350, std::nan(""), std::nan(""), std::nan("")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.T);
        At(StrengthMaterials::cA, c.T);
        const auto expect = [&](TCalcParameter* Item, double Value, const char* Caption) {
            const QString text =
                QStringLiteral("%1 bei %2 °C ist fuer den Werkstoff nicht bekannt.")
                    .arg(QLatin1String(Caption))
                    .arg(c.T);
            if (std::isnan(Value)) {
                EXPECT_FALSE(IsAvail(Item->GetValue())) << Caption;
                EXPECT_TRUE(Texts(105).contains(text)) << Caption << "\n"
                                                       << Texts(105).join(u'\n').toStdString();
            } else {
                EXPECT_NEAR(double(Item->GetValue()), Value, 1e-9) << Caption;
                EXPECT_FALSE(Texts(105).contains(text)) << Caption;
            }
        };
        expect(m->Rp02(), c.Rp02, "Rp0.2");
        expect(m->Rp10(), c.Rp10, "Rp1.0");
        // The tensile strength is given at 20 °C only.
        expect(m->RM(), c.T == 20 ? 410 : std::nan(""), "Rm");
        // The creep strength and its time show in the creep range only,
        // where a missing one is named with its time.
        const bool creep = c.T >= 250;
        EXPECT_EQ(m->SrTt()->GetUtilized(), creep);
        EXPECT_EQ(m->hz()->GetUtilized(), creep);
        EXPECT_FALSE(m->SrTt_20()->GetUtilized());
        if (!creep) EXPECT_FALSE(AnyAbout(QStringLiteral("SRTt"))) << AnyAbout("SRTt");
        if (creep && !std::isnan(c.SrTt))
            EXPECT_NEAR(double(m->SrTt()->GetValue()), c.SrTt, 1e-9);
    }
    EXPECT_TRUE(Texts(106).contains(
        QStringLiteral("SRTt fuer 200000 h bei 350 °C ist fuer den Werkstoff nicht bekannt.")));
}

// EN 1092-1 PN 16 (17.01325 bar absolute): p = 16 · K / 210 + 1.01325 with
// K = min(210, Rp1.0,t (the rating takes it where the material has one), the
// creep strength for 100 000 h in the creep range, Rm · 5/8); none above
// the tables.
TEST_F(MaterialDocumentStrengths, ThePermittedPressureRestsOnTheStrengthsAtTheTemperature) {
    m->NormInput()->SetReadOnly(false);
    m->PipeClass()->SetStandardId(pcEN1092);
    m->PNValue()->SetValue(17.01325L);
    const struct {
        double T, K;
    } cases[] = {{20, 210}, {250, 196.5}, {300, 150}, {350, std::nan("")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.T);
        At(StrengthMaterials::cA, c.T);
        const Extended p = m->pMaxPN()->GetValue();
        if (std::isnan(c.K)) {
            EXPECT_FALSE(IsAvail(p));
            EXPECT_TRUE(Texts(105).contains(
                QStringLiteral("p,max bei 350 °C ist fuer den Werkstoff nicht bekannt.")))
                << Texts(105).join(u'\n').toStdString();
        } else {
            EXPECT_NEAR(double(p), 16 * c.K / 210 + 1.01325, 1e-9);
        }
    }
}

} // namespace
} // namespace MaterialDocumentStrengthTest
