#include "windows/controlvalves/fPressureCurves.h"

#include "tests/windows/controlvalves/CVWindowTestWindow.h"
#include "windows/controlvalves/UPQCharacteristics.h"
#include "windows/controlvalves/fCharAsTable.h"

#include "base/declarations/MathUtil.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkItems.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace {

class PressureCurves : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<TCVTestWindow>();
        window->EnterLiquidCase();
        curves = window->FormPressureCurves();
        ASSERT_NE(curves, nullptr);
    }
    void Compute() {
        window->CalcGraphics(false, true);
        ASSERT_NE(curves->PQCharacteristics(), nullptr);
        ASSERT_TRUE(curves->PQCharacteristics()->Valid());
    }

    std::unique_ptr<TCVTestWindow> window;
    TFormPressureCurves* curves = nullptr;
};

TEST_F(PressureCurves, TheCharacteristicsOfTheWaterCaseSpanTheWholeStroke) {
    ASSERT_TRUE(window->ActionChars()->isEnabled());
    Compute();
    tPQCharacteristics* chars = curves->PQCharacteristics();
    EXPECT_EQ(double(chars->Maxh()), 100);
    EXPECT_TRUE(window->GetCharIsCalculated());
    ASSERT_NE(curves->GetCharSCMClone(), nullptr);
    EXPECT_NE(curves->GetCharSCMClone(), window->GetMySCM());
    // The flow rises with the stroke at the fixed pressures.
    const auto& pos = chars->Positions();
    EXPECT_LT(double(pos[50].qm), double(pos[100].qm));
    EXPECT_NEAR(double(pos[100].qq100), 100, 1e-9);
}

TEST_F(PressureCurves, TheRulerStopsAtTheLargestStroke) {
    Compute();
    curves->SetRulerH(150);
    EXPECT_EQ(double(curves->Ruler().h()), 100);
    curves->SetRulerH(40);
    EXPECT_EQ(double(curves->Ruler().h()), 40);
    // The clone calculates the valve at the ruler: its stroke is the ruler's.
    const QVariant h = curves->fFormCharAsTable->GetVal(QStringLiteral("h"), 60);
    EXPECT_NEAR(h.toDouble(), 60, 0.5);
    EXPECT_EQ(double(curves->Ruler().h()), 60);
    const QVariant q = curves->fFormCharAsTable->GetValOfQ(QStringLiteral("QQ100"), 0.5);
    EXPECT_NEAR(q.toDouble(), 50, 0.01);
    EXPECT_EQ(curves->fFormCharAsTable->GetVal(QStringLiteral("GibtEsNicht"), 50).toString(),
              QString());
}

TEST_F(PressureCurves, RenamingTheCharacteristicGivesItsCopyTheIdentifier) {
    Compute();
    curves->RenameCharacteristic(QStringLiteral("Anfahren"), QStringLiteral("CV-101"));
    EXPECT_EQ(curves->PQCharacteristics()->Title(), QStringLiteral("Anfahren"));
    EXPECT_EQ(curves->PQCharacteristics()->SCMCopy()->Identifier()->GetText(),
              QStringLiteral("CV-101"));
    EXPECT_NE(window->GetMySCM()->Identifier()->GetText(), QStringLiteral("CV-101"));
}

} // namespace
