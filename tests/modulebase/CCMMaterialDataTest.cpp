/*
 * Checks the material module and its counterpart for the resistor, first alone and then inside a
 * document. Choices made in the document's items pass through the links to the embedded
 * calculations, which look them up in the tables of the fixture and send density, expansion
 * coefficient and roughness back. The resistor has its own material, class and condition, so the
 * tests also make sure that its values and those of the pipe stay apart.
 */
#include "modulebase/CCMMaterialData.h"

#include "MaterialTablesFixture.h"
#include "MaterialTestDocument.h"
#include "base/declarations/MathUtil.h"
#include "modulebase/CCMAlphaLin.h"
#include "modulebase/CCMAlphaLinRes.h"
#include "modulebase/CMMaterialData.h"

#include <gtest/gtest.h>

namespace {

using MathUtil::IsAvail;

// The document as a window sets it up: active, with a container of its own.
struct ActiveMaterialDocument {
    explicit ActiveMaterialDocument(bool Expansion) : document(Expansion) {
        // As the container is known before the activation, messages raised while the document
        // becomes active are collected too.
        document.SetCalcMessages(&container);
        container.SetActive(true);
        document.SetActive(true);
    }
    static void Choose(TCalcItem* Item, const char* Text) {
        // Sets the text with the user state, as if it had been picked in the window, so that it
        // counts as input and not as a calculated value.
        Item->SetValuesParallel(QString::fromUtf8(Text), isUser);
    }
    // Declared before the document and so destroyed after it, since the document keeps a pointer
    // to the container.
    TCalcMessageContainer container;
    TMaterialTestDocument document;
    TMaterialTestMain& main = *document.Main();
};

using CCMMaterialData = MaterialTables;

TEST_F(CCMMaterialData, CreatesItsPartsUnderTheirNamesAndStartsWithoutARoute) {
    // No document is involved: the module stands alone, so the route is undefined and nothing has
    // been chosen for it.
    TCCMMaterialData material;
    EXPECT_EQ(material.CMMaterialData1()->objectName(), QStringLiteral("fCMMaterialData1"));
    EXPECT_EQ(material.CalcConnectorMaterialData1()->objectName(),
              QStringLiteral("fCalcConnectorMaterialData1"));
    EXPECT_EQ(material.NormInput()->GetSwitchStatus(), mnUndef);
    // The module hands out the embedded item itself, not a copy, so a link to the one is a link to
    // the other.
    EXPECT_EQ(material.p1(), material.CMMaterialData1()->P1());
    EXPECT_TRUE(material.CalcConnectorMaterialData1()->GetEnabled());

    TCCMALphaLinRes resistor;
    EXPECT_EQ(resistor.ExpansionClass()->GetText(), QStringLiteral("Stahl V"));
    EXPECT_EQ(resistor.DefaultExpansionClass(), QStringLiteral("Stahl V"));
    EXPECT_EQ(resistor.AlphaRes(), resistor.CMAlphaLin1()->Alpha());
    EXPECT_TRUE(Boxes.isEmpty());
}

TEST_F(CCMMaterialData, TheDocumentsItemsFeedTheModuleAndReceiveItsValues) {
    ActiveMaterialDocument d(false);
    TCCMMaterialData& material = *d.document.Material();
    EXPECT_EQ(material.GetCalcSource(), d.document.CalcSourceCustomMCM1());
    // Names match without regard to case; the wall thickness comes as Tp.
    EXPECT_EQ(material.e()->GetSourceCalcItem(), d.main.Tp());
    EXPECT_EQ(material.TDesign()->GetSourceCalcItem(), d.main.T1max());
    d.main.RhoM()->SetIsUsed(true);
    d.main.T1()->SetValue(220);
    d.main.NormInput()->SetSwitchStatus(mnOthers);
    // One choice sets several values: S235 brings the expansion class "Stahl I", the density 7850
    // and, with T1 at 220, a coefficient of 12e-6.
    d.Choose(d.main.Material(), "S235");
    EXPECT_EQ(d.main.ExpansionClass()->GetText(), QStringLiteral("Stahl I"));
    EXPECT_EQ(d.main.RhoM()->GetValue(), 7850);
    // The values are near 1e-5, so the tolerance has to be tiny; a usual one such as 1e-9 would
    // accept a clearly wrong coefficient.
    EXPECT_NEAR(double(d.main.Alpha()->GetValue()), 12e-6, 1e-18);
    d.Choose(d.main.Condition(), "neu");
    EXPECT_EQ(d.main.K()->GetValue(), 0.05L);
}

TEST_F(CCMMaterialData, TheResistorGetsItsOwnCoefficientAndRoughness) {
    ActiveMaterialDocument d(true);
    TCCMALphaLinRes& resistor = *d.document.Resistor();
    // No document value: the resistor's default class.
    EXPECT_EQ(resistor.ExpansionClass()->GetText(), QStringLiteral("Stahl V"));
    d.main.T1()->SetValue(220);
    d.main.NormInput()->SetSwitchStatus(mnOthers);
    d.Choose(d.main.ExpansionClass(), "Stahl I");
    d.Choose(d.main.Condition(), "angerostet");
    d.main.NormInputRes()->SetSwitchStatus(mnOthers);
    // Set on the embedded item directly, so that the resistor is "neu" while the document says
    // "angerostet". The two roughness values, 0.05 and 0.15, then show which condition was used.
    resistor.CMAlphaLin1()->Condition()->SetText(QStringLiteral("neu"));

    // At T1 = 220 this is (0.8 + 12) * 1e-6 = 12.8e-6. The pipe gets 12e-6 for the same class and
    // temperature, so a mixed-up link would be noticed.
    EXPECT_NEAR(double(d.main.AlphaRes()->GetValue()), (200 * 0.004 + 12) * 1e-6, 1e-18);
    EXPECT_EQ(d.main.KRes()->GetValue(), 0.05L);
    // The document's own values are the pipe material's.
    EXPECT_NEAR(double(d.main.Alpha()->GetValue()), 12e-6, 1e-18);
    EXPECT_EQ(d.main.K()->GetValue(), 0.15L);
    EXPECT_EQ(d.document.AlphaLin()->Alin()->GetValue(), 11);

    // Another resistor material changes only the resistor's values.
    d.Choose(d.main.MaterialRes(), "Austenit");
    // The new material moves the constant part from 12 to 16, giving 16.8e-6; the part that
    // depends on temperature stays at 0.8.
    EXPECT_NEAR(double(d.main.AlphaRes()->GetValue()), (200 * 0.004 + 16) * 1e-6, 1e-18);
    EXPECT_EQ(d.main.KRes()->GetValue(), 0.015L);
    EXPECT_NEAR(double(d.main.Alpha()->GetValue()), 12e-6, 1e-18);
    EXPECT_EQ(d.main.K()->GetValue(), 0.15L);
}

} // namespace
