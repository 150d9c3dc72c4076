// The step wizard: its buttons follow the visible steps, a refused step stays
// unticked and shows its fault message, steps switched off while it runs
// change Next, and the page changes only through Next and Back.
#include "core/windows/FExtWizard.h"

#include "base/forms/YRKComCtrls.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace FExtWizardTest {

namespace {

// Three steps; the second can be refused.
class TThreeSteps : public TFormExtWizard {
public:
    TThreeSteps() {
        SetTitle(QStringLiteral("Export"));
        Steps = {AddStep(QStringLiteral("Vorlage waehlen")),
                 AddStep(QStringLiteral("Parameter auswaehlen")),
                 AddStep(QStringLiteral("Datei speichern"))};
        SetWantStepHeader(true);
    }
    bool CheckStep(int32_t Index) override { return Index != 1 || AllowSecond; }
    QString StepFaultMessage(int32_t Index) override {
        return Index == 1 ? FaultMessage : QString();
    }
    QString StepDescription(int32_t Index) override {
        return QStringLiteral("Schritt %1").arg(Index + 1);
    }
    void ApplyPage() override { ++Applied; }
    void DoBeforeClose() override { ++Closed; }

    QList<QWidget*> Steps;
    bool AllowSecond = true;
    QString FaultMessage = QStringLiteral("Bitte waehlen Sie mindestens einen Parameter.");
    int Applied = 0;
    int Closed = 0;
};

class ExtWizard : public ::testing::Test {
protected:
    void SetUp() override {
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& Content) {
            Boxes << Content.Text;
            Kinds << Content.DlgType;
            return mrOk;
        });
    }
    void TearDown() override { YRKComCtrls::SetMessageDlgHook(nullptr); }

    QStringList Boxes;
    QList<TMsgDlgType> Kinds;
};

TEST_F(ExtWizard, OnlyOneVisibleStepHasNoWayBackAndFinishes) {
    TThreeSteps wizard;
    wizard.PageList()->MakeVisible({wizard.Steps[0]}, true, true);
    EXPECT_FALSE(wizard.ButtonBack->isEnabled());
    EXPECT_EQ(wizard.ButtonNext->text(), QStringLiteral("&Fertigstellen"));
    EXPECT_FALSE(wizard.CheckBoxes(1)->isVisibleTo(&wizard));
    EXPECT_TRUE(wizard.CheckBoxes(0)->isVisibleTo(&wizard));
    wizard.ButtonNext->click();
    EXPECT_EQ(wizard.Closed, 1);
    EXPECT_EQ(wizard.result(), int(QDialog::Accepted));
}

TEST_F(ExtWizard, StepsAreWalkedAndTicked) {
    TThreeSteps wizard;
    EXPECT_EQ(wizard.windowTitle(), QGuiApplication::applicationDisplayName() + " - Export");
    EXPECT_EQ(wizard.CurrentPageIndex(), 0);
    EXPECT_FALSE(wizard.ButtonBack->isEnabled());
    EXPECT_EQ(wizard.ButtonNext->text(), QStringLiteral("&Weiter >"));
    EXPECT_TRUE(wizard.CheckBoxes(0)->font().bold());
    EXPECT_EQ(wizard.LabelStepHeader->text(), QStringLiteral("Vorlage waehlen"));
    EXPECT_EQ(wizard.LabelStepDescription->text(), QStringLiteral("Schritt 1"));

    wizard.ButtonNext->click();
    EXPECT_EQ(wizard.CurrentPageIndex(), 1);
    EXPECT_TRUE(wizard.CheckBoxes(0)->isChecked());
    EXPECT_FALSE(wizard.CheckBoxes(0)->font().bold());
    EXPECT_TRUE(wizard.CheckBoxes(1)->font().bold());
    EXPECT_TRUE(wizard.ButtonBack->isEnabled());
    EXPECT_EQ(wizard.LabelStepDescription->text(), QStringLiteral("Schritt 2"));
    // The boxes stand one below the other.
    EXPECT_GE(wizard.CheckBoxes(1)->y(),
              wizard.CheckBoxes(0)->y() + wizard.CheckBoxes(0)->height());

    wizard.ButtonNext->click();
    EXPECT_EQ(wizard.CurrentPageIndex(), 2);
    EXPECT_EQ(wizard.ButtonNext->text(), QStringLiteral("&Fertigstellen"));
    wizard.ButtonBack->click();
    EXPECT_EQ(wizard.Applied, 1);
    EXPECT_EQ(wizard.CurrentPageIndex(), 1);
    EXPECT_EQ(wizard.Closed, 0);
    EXPECT_TRUE(Boxes.isEmpty());
}

TEST_F(ExtWizard, ARefusedStepStaysUntickedAndShowsItsFault) {
    TThreeSteps wizard;
    wizard.ButtonNext->click();
    wizard.AllowSecond = false;
    wizard.ButtonNext->click();
    EXPECT_EQ(wizard.CurrentPageIndex(), 1);
    EXPECT_FALSE(wizard.PageList()->Items(1)->Checked());
    EXPECT_FALSE(wizard.CheckBoxes(1)->isChecked());
    EXPECT_EQ(Boxes, QStringList{wizard.FaultMessage});
    EXPECT_EQ(Kinds, QList<TMsgDlgType>{mtWarning});
    // An empty message still shows the warning.
    wizard.FaultMessage.clear();
    wizard.ButtonNext->click();
    EXPECT_EQ(Boxes.size(), 2);
    EXPECT_EQ(Boxes[1], QString());
}

TEST_F(ExtWizard, HidingTheNextStepTurnsNextIntoFinish) {
    TThreeSteps wizard;
    wizard.ButtonNext->click();
    ASSERT_EQ(wizard.ButtonNext->text(), QStringLiteral("&Weiter >"));
    wizard.PageList()->MakeVisible(wizard.Steps[2], false);
    EXPECT_EQ(wizard.ButtonNext->text(), QStringLiteral("&Fertigstellen"));
    EXPECT_EQ(wizard.Steps[2]->property("Tag").toInt(), 0);
    wizard.PageList()->MakeVisible(wizard.Steps[2], true);
    EXPECT_EQ(wizard.ButtonNext->text(), QStringLiteral("&Weiter >"));
    // Hiding every step but the listed ones, and the other way round.
    wizard.PageList()->MakeVisible({wizard.Steps[0]}, true, false);
    EXPECT_FALSE(wizard.PageList()->Items(0)->Visible());
    EXPECT_TRUE(wizard.PageList()->Items(1)->Visible());
    EXPECT_TRUE(wizard.PageList()->Items(2)->Visible());
    wizard.PageList()->MakeVisibleBut({wizard.Steps[1]}, false);
    EXPECT_TRUE(wizard.PageList()->Items(1)->Visible());
    EXPECT_FALSE(wizard.PageList()->Items(2)->Visible());
    EXPECT_EQ(wizard.PageList()->NextVisible(0), wizard.PageList()->Items(1));
    EXPECT_EQ(wizard.PageList()->PrevVisible(1), nullptr);
}

TEST_F(ExtWizard, ThePageChangesOnlyThroughTheButtons) {
    TThreeSteps wizard;
    wizard.show();
    wizard.PageControlSteps->setCurrentIndex(2);
    EXPECT_EQ(wizard.CurrentPageIndex(), 0);
    QKeyEvent ctrlTab(QEvent::KeyPress, Qt::Key_Tab, Qt::ControlModifier);
    QCoreApplication::sendEvent(wizard.PageControlSteps, &ctrlTab);
    QTest::keyClick(wizard.PageControlSteps, Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(wizard.CurrentPageIndex(), 0);
    EXPECT_EQ(wizard.ButtonNext->text(), QStringLiteral("&Weiter >"));
    wizard.ButtonNext->click();
    EXPECT_EQ(wizard.CurrentPageIndex(), 1);
    EXPECT_FALSE(wizard.DeliberateChanging());
}

TEST_F(ExtWizard, ThePageListFollowsTheSheetsTags) {
    QTabWidget pages;
    QWidget* a = new QWidget;
    QWidget* b = new QWidget;
    QWidget* c = new QWidget;
    a->setProperty("Tag", 1);
    b->setProperty("Tag", 0x100);
    c->setProperty("Tag", 3);
    pages.addTab(a, QStringLiteral("A"));
    pages.addTab(b, QStringLiteral("B"));
    pages.addTab(c, QStringLiteral("C"));
    TWizardPageList list(&pages);
    ASSERT_EQ(list.Count(), 3);
    EXPECT_TRUE(list.Items(0)->Visible());
    EXPECT_FALSE(list.Items(1)->Visible()) << "only the lowest byte counts";
    EXPECT_TRUE(list.Find(c)->Visible());
    EXPECT_EQ(list.IndexOf(b), 1);
    EXPECT_EQ(list.IndexOf(static_cast<QWidget*>(nullptr)), -1);
    EXPECT_TRUE(list.IsFirstVisible(a));
    EXPECT_TRUE(list.IsLastVisible(c));
    EXPECT_FALSE(list.IsLastVisible(a));
    list.CheckTo(b);
    EXPECT_TRUE(list.Items(0)->Checked());
    EXPECT_TRUE(list.Items(1)->Checked());
    EXPECT_FALSE(list.Items(2)->Checked());
    list.UncheckFrom(a);
    EXPECT_FALSE(list.Items(0)->Checked());
    list.Items(2)->SetVisible(false);
    list.RefreshPageControl();
    EXPECT_EQ(c->property("Tag").toInt(), 0);
    int told = 0;
    list.OnCheckedChange = [&](TWizardPage*) { ++told; };
    list.Items(0)->SetChecked(false);
    EXPECT_EQ(told, 1) << "told also when nothing changed";
}

} // namespace

} // namespace FExtWizardTest
