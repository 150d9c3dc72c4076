#include "windows/controlvalves/fCharAsTable.h"

#include "tests/windows/controlvalves/CVWindowTestWindow.h"
#include "windows/controlvalves/UPQCharacteristics.h"
#include "windows/controlvalves/fPressureCurves.h"

#include <QTableWidget>
#include <gtest/gtest.h>

#include <memory>

namespace {

class CharAsTable : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<TCVTestWindow>();
        window->EnterLiquidCase();
        window->CalcGraphics(false, true);
        curves = window->FormPressureCurves();
        ASSERT_NE(curves->PQCharacteristics(), nullptr);
        table = curves->fFormCharAsTable;
    }
    QStringList Headers() const {
        QStringList headers;
        for (int c = 0; c < table->Grid()->columnCount(); ++c)
            if (!table->Grid()->isColumnHidden(c))
                headers << table->Grid()->horizontalHeaderItem(c)->text();
        return headers;
    }

    std::unique_ptr<TCVTestWindow> window;
    TFormPressureCurves* curves = nullptr;
    TFormCharAsTable* table = nullptr;
};

TEST_F(CharAsTable, TheTableRunsOnTheCharacteristicsCloneAndPutsTheRulerBack) {
    EXPECT_EQ(table->GetSCM(), curves->GetCharSCMClone());
    curves->SetRulerH(30);
    table->FillTable(curves->GetCharSCMClone(), true);
    EXPECT_TRUE(table->UpToDate());
    EXPECT_EQ(table->StepIndex(), 4);
    EXPECT_EQ(Headers(), (QStringList{QStringLiteral("Bezeichnung"), QStringLiteral("Einheit"),
                                      QStringLiteral("5%"), QStringLiteral("25%"),
                                      QStringLiteral("50%"), QStringLiteral("75%"),
                                      QStringLiteral("100%")}));
    EXPECT_EQ(double(curves->Ruler().h()), 30);
    // Complete lists every item of the ruler panel the document has.
    const int few = table->GetCalcItemCount();
    table->SetComplete(true);
    EXPECT_GE(table->GetCalcItemCount(), few);
    EXPECT_GT(table->GetCalcItemCount(), 20);
    for (int i = 0; i < table->GetCalcItemCount(); ++i)
        ASSERT_NE(table->GetCalcItems(i), nullptr) << i;
    EXPECT_EQ(table->GetCalcItems(-1), nullptr);
    EXPECT_EQ(table->GetCalcItems(table->GetCalcItemCount()), nullptr);
    table->SetStepIndex(3);
    EXPECT_EQ(Headers().size(), 2 + 6);
}

TEST_F(CharAsTable, SingleValuesMoveTheRulerAndStayThere) {
    const QVariant kv = table->GetVal(QStringLiteral("kv"), 100);
    EXPECT_NEAR(kv.toDouble(), 25, 0.05);
    EXPECT_EQ(double(curves->Ruler().h()), 100);
    const QVariant kvHalf = table->GetValOfQ(QStringLiteral("kv"), 0.5);
    EXPECT_NEAR(kvHalf.toDouble(), 12.5, 0.05);
    // A switch reads as its text, an unknown item as empty text.
    EXPECT_EQ(table->GetVal(QStringLiteral("FlowState"), 50).metaType(),
              QMetaType::fromType<QString>());
    EXPECT_EQ(table->GetVal(QStringLiteral("Unbekannt"), 50).toString(), QString());
}

TEST_F(CharAsTable, TheDocumentsWishForAllDetailsListsEveryItem) {
    TCustomSCM3ControlValves* clone = curves->GetCharSCMClone();
    auto* wish = qobject_cast<TCustomCalcMultiSwitch*>(
        clone->CalcItemByName(QStringLiteral("PrintTable")));
    ASSERT_NE(wish, nullptr);
    wish->SetSwitchStatus(ptLow);
    table->FillTable(clone, true);
    const int few = table->GetCalcItemCount();
    wish->SetSwitchStatus(ptHigh);
    table->FillTable(clone, true);
    EXPECT_GT(table->GetCalcItemCount(), few);
    // The item columns stay hidden, the table shows caption and unit.
    for (int c = 0; c < 3; ++c) EXPECT_TRUE(table->Grid()->isColumnHidden(c)) << c;
    ASSERT_GT(table->Grid()->rowCount(), 0);
    EXPECT_EQ(table->Grid()->item(0, 1)->text(), table->ItemNames().first());
}

} // namespace
