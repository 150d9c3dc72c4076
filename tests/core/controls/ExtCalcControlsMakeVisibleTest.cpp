#include "core/controls/ExtCalcControls.h"

#include "ExtCalcControlsFieldTest.h"

#include "core/controls/AAGroupBox.h"
#include "core/controls/CalcControlGrid.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/framework/AddDatasPanel.h"
#include "core/framework/FQAdditionalData.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QScrollArea>
#include <QTabWidget>

using ExtCalcControls::MakeControlVisible;

namespace {

class MakeVisiblePage : public ::testing::Test {
protected:
    void SetUp() override { form.resize(600, 500); }

    TCalcNumContainer* Field(const QString& Item, QWidget* Parent, const QRect& Geometry) {
        auto* f = new TCalcNumContainer(Parent);
        f->setObjectName(QStringLiteral("CalcNumContainer") + Item);
        f->SetCalcItemName(Item);
        f->SetCalcSource(&binding.source);
        f->setGeometry(Geometry);
        return f;
    }
    TAutoAlignGroupBox* Box(QWidget* Parent, const QString& Name, const QRect& Geometry) {
        auto* box = new TAutoAlignGroupBox(Parent);
        box->setObjectName(Name);
        box->setGeometry(Geometry);
        return box;
    }

    TFieldTestBinding binding;
    QWidget form;
};

TEST_F(MakeVisiblePage, TestOnAnInactiveTabChangesNothingApplyingOpensIt) {
    auto* tabs = new QTabWidget(&form);
    tabs->resize(600, 400);
    auto* first = new QWidget;
    auto* second = new QWidget;
    tabs->addTab(first, QStringLiteral("Eins"));
    tabs->addTab(second, QStringLiteral("Zwei"));
    TCalcNumContainer* field = Field(QStringLiteral("Temperature"), second, QRect(5, 5, 400, 22));
    form.show();
    ASSERT_EQ(tabs->currentIndex(), 0);
    EXPECT_TRUE(MakeControlVisible(field, false, false));
    EXPECT_TRUE(MakeControlVisible(field, true, false));
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_TRUE(MakeControlVisible(field, true, true));
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_TRUE(field->isVisible());
}

TEST_F(MakeVisiblePage, FieldHiddenOnlyByTheDetailLevelRaisesTheNearestBoxWithAHeadLine) {
    binding.Main()->Pressure()->SetDetailLevel(dlHigh);
    TAutoAlignGroupBox* outer = Box(&form, QStringLiteral("Outer"), QRect(0, 0, 500, 300));
    TAutoAlignGroupBox* inner = Box(outer, QStringLiteral("Inner"), QRect(0, 25, 500, 100));
    Field(QStringLiteral("Temperature"), inner, QRect(5, 25, 400, 22));
    TCalcNumContainer* high = Field(QStringLiteral("Pressure"), inner, QRect(5, 50, 400, 22));
    inner->Loaded();
    outer->Loaded();
    form.show();
    ASSERT_TRUE(high->isHidden());
    ASSERT_TRUE(inner->WantHeadline());
    EXPECT_TRUE(MakeControlVisible(high, false, false));
    EXPECT_EQ(inner->GetDetailLevel(), dlLow);
    EXPECT_TRUE(high->isHidden());
    EXPECT_TRUE(MakeControlVisible(high, false, true));
    EXPECT_EQ(inner->GetDetailLevel(), dlHigh);
    EXPECT_FALSE(high->isHidden());
}

TEST_F(MakeVisiblePage, DisabledItemIsNotReachable) {
    TCalcNumContainer* field = Field(QStringLiteral("Pressure"), &form, QRect(5, 5, 400, 22));
    form.show();
    EXPECT_TRUE(MakeControlVisible(field, false, false));
    binding.Main()->Pressure()->SetEnabled(false);
    field->GetCalcLink()->UpdateField();
    ASSERT_EQ(field->GetCalcLink()->GetDisplayState(), dsDisabled);
    EXPECT_FALSE(MakeControlVisible(field, false, false));
    EXPECT_FALSE(MakeControlVisible(field, true, true));
}

TEST_F(MakeVisiblePage, MinimisedWindowIsRestoredBeforeItsPagesOpen) {
    TCalcNumContainer* field = Field(QStringLiteral("Temperature"), &form, QRect(5, 5, 400, 22));
    form.showMinimized();
    ASSERT_TRUE(form.isMinimized());
    EXPECT_TRUE(MakeControlVisible(field, false, true));
    EXPECT_FALSE(form.isMinimized());
    EXPECT_TRUE(form.isVisible());
}

TEST_F(MakeVisiblePage, WalkStopsAtTheWindowAndIgnoresItsHiddenOwner) {
    // A module window owned by a main form that is not shown.
    auto* window = new QWidget(&form, Qt::Window);
    window->resize(500, 300);
    TCalcNumContainer* field = Field(QStringLiteral("Temperature"), window, QRect(5, 5, 400, 22));
    ASSERT_FALSE(form.isVisible());
    EXPECT_TRUE(MakeControlVisible(field, true, true));
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(MakeControlVisible(field, false, false));
}

TEST_F(MakeVisiblePage, MarkedInvisibleTopBoxIsNotReachable) {
    TAutoAlignGroupBox* box = Box(&form, QStringLiteral("Box"), QRect(0, 0, 500, 300));
    TCalcNumContainer* field = Field(QStringLiteral("Temperature"), box, QRect(5, 25, 400, 22));
    box->Loaded();
    form.show();
    EXPECT_TRUE(MakeControlVisible(field, false, false));
    box->SetInvisible(true);
    EXPECT_FALSE(MakeControlVisible(field, false, false));
}

TEST_F(MakeVisiblePage, HiddenFieldOfTheAdditionalDataPanelRaisesItsBox) {
    TAutoAlignGroupBox* box = Box(&form, QStringLiteral("Box"), QRect(0, 0, 500, 300));
    TCalcNumContParam params;
    box->SetCalcNumContParam(&params);
    Field(QStringLiteral("Temperature"), box, QRect(5, 25, 400, 22));
    // A field the reduced view never shows.
    TFQAdditionalDatas fields;
    fields.Add(TFQAddDataStr::ClassInfo())->SetPermanentlyVisible(cbUnchecked);
    auto* panel = new TAddDatasPanel(box);
    panel->move(5, 50);
    panel->SetAdditionalDatas(&fields);
    panel->RefreshControls();
    ASSERT_EQ(fields.Items(0)->Controls()->Count(), 1);
    auto* userField = qobject_cast<QWidget*>(fields.Items(0)->Controls()->Control(0));
    ASSERT_NE(userField, nullptr);
    box->Loaded();
    form.show();
    box->SetDetailLevel(dlLow);
    ASSERT_TRUE(userField->isHidden());
    ASSERT_TRUE(box->WantHeadline());
    EXPECT_TRUE(MakeControlVisible(userField, true, true));
    EXPECT_EQ(box->GetDetailLevel(), dlHigh);
    EXPECT_FALSE(userField->isHidden());

    // Elsewhere a hidden control raises nothing and is not reachable.
    auto* plain = new QWidget(box);
    plain->setGeometry(5, 160, 400, 40);
    auto* other = new QLineEdit(plain);
    other->hide();
    box->SetDetailLevel(dlLow);
    EXPECT_FALSE(MakeControlVisible(other, true, true));
    EXPECT_EQ(box->GetDetailLevel(), dlLow);
}

TEST_F(MakeVisiblePage, FieldInAGridIsReachableWhileTheGridIsShown) {
    auto* grid = new TCalcControlGrid(&form);
    grid->setGeometry(0, 0, 500, 100);
    QScrollArea* area = grid->ScrollBox();
    area->setGeometry(80, 0, 360, 60);
    area->widget()->resize(360, 60);
    TCalcNumContainer* field =
        Field(QStringLiteral("Temperature"), grid->CellParent(), QRect(0, 0, 119, 22));
    form.show();
    EXPECT_TRUE(MakeControlVisible(field, true, true));
    grid->hide();
    EXPECT_FALSE(MakeControlVisible(field, false, false));
}

} // namespace
