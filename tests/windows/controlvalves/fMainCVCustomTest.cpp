#include "windows/controlvalves/fMainCVCustom.h"

#include "tests/windows/controlvalves/CVWindowTestWindow.h"
#include "windows/controlvalves/UPQCharacteristics.h"
#include "windows/controlvalves/fCharAsTable.h"
#include "windows/controlvalves/fPressureCurves.h"

#include "base/forms/YRKComCtrls.h"
#include "core/windows/CalculationList.h"
#include "core/windows/FNameDialog.h"

#include <QDialog>
#include <QStringList>
#include <gtest/gtest.h>

#include <memory>

namespace {

// The window asked by the user: the document's verdict on the points stands
// in as possible, and the name dialog of a new calculation is answered.
class TAskingCVWindow : public TCVTestWindow {
public:
    bool CheckForCharacteristics(bool /*Silent*/) override { return true; }
    int ExecuteNameDialog(TFormNameDialog& Dialog) override {
        NameAsked = true;
        if (NewIdent.isEmpty()) return QDialog::Rejected;
        Dialog.SetIdent(NewIdent);
        return QDialog::Accepted;
    }
    QString NewIdent;
    bool NameAsked = false;
};

// The boxes shown, answered by the test.
class CVWindowQuestions : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<TAskingCVWindow>();
        if (window->CalculationList()->Count() == 0)
            window->InsertInWindowsList(QString(), cNoFileHandle, false, false, true);
        window->EnterLiquidCase();
        curves = window->FormPressureCurves();
        ASSERT_NE(curves, nullptr);
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& Content) {
            Texts << Content.Text;
            Offered = Content.ChoiceIndex;
            HadChoices = Content.HasChoices;
            Content.ChoiceIndex = Choice;
            return Answer;
        });
    }
    void TearDown() override { YRKComCtrls::SetMessageDlgHook(nullptr); }

    std::unique_ptr<TAskingCVWindow> window;
    TFormPressureCurves* curves = nullptr;
    QStringList Texts;
    TModalResult Answer = mrOk;
    int32_t Choice = 0;
    int32_t Offered = -2;
    bool HadChoices = false;
};

TEST_F(CVWindowQuestions, ATooSmallValveIsCalculatedOnlyWhenTheUserAgrees) {
    window->Document->BeginSetValues();
    qobject_cast<TCalcParameter*>(window->Item("kvs"))->SetValue(10);
    window->Document->EndSetValues();
    ASSERT_GT(window->Value("kv"), 10);
    ASSERT_TRUE(window->ActionChars()->isEnabled());

    Answer = mrNo;
    EXPECT_FALSE(window->HandleGraphics(false, false, false));
    ASSERT_EQ(Texts.size(), 1);
    EXPECT_TRUE(Texts[0].startsWith(QStringLiteral("Das Ventil ist zu klein gewaehlt: ")));
    EXPECT_TRUE(Texts[0].contains(QStringLiteral("Moechten Sie die Kennlinien dennoch berechnen?")));
    EXPECT_EQ(window->GetCharacteristics(), nullptr);
    EXPECT_TRUE(window->ActionChars()->isEnabled());

    // Silent asks nothing and computes.
    Texts.clear();
    EXPECT_TRUE(window->HandleGraphics(false, false, true));
    EXPECT_TRUE(Texts.isEmpty());
    EXPECT_NE(window->GetCharacteristics(), nullptr);
}

TEST_F(CVWindowQuestions, OutOfDateCharacteristicsAreOverwrittenOrGiveWayToANewCalculation) {
    ASSERT_TRUE(window->HandleGraphics(false, false, true));
    auto* first = dynamic_cast<tPQCharacteristics*>(window->GetCharacteristics());
    ASSERT_NE(first, nullptr);
    const int32_t calculations = window->CalculationList()->Count();

    // Current characteristics are only selected: nothing is asked.
    EXPECT_TRUE(window->HandleGraphics(false, false, false));
    EXPECT_TRUE(Texts.isEmpty());

    // Out of date: the user is offered the last choice; Cancel computes nothing.
    window->SetCharIsCalculated(false);
    Answer = mrCancel;
    Choice = 1;
    EXPECT_FALSE(window->HandleGraphics(false, false, false));
    ASSERT_EQ(Texts.size(), 1);
    EXPECT_TRUE(HadChoices);
    EXPECT_EQ(Offered, 0);
    EXPECT_TRUE(Texts[0].contains(QStringLiteral("sind nicht mehr aktuell.")));
    EXPECT_FALSE(window->GetCharIsCalculated());

    // Choice 0 recalculates the same characteristics in place.
    Answer = mrOk;
    Choice = 0;
    EXPECT_TRUE(window->HandleGraphics(false, false, false));
    EXPECT_EQ(window->GetCharacteristics(), first);
    EXPECT_TRUE(window->GetCharIsCalculated());
    EXPECT_EQ(curves->CharacteristicCount(), 1);
    EXPECT_EQ(window->ItemIndex(), 0);

    // Choice 1 with the name dialog refused cancels; accepted, the old
    // calculation keeps its graphic and the new one gets its own.
    window->SetCharIsCalculated(false);
    Choice = 1;
    EXPECT_FALSE(window->HandleGraphics(false, false, false));
    EXPECT_TRUE(window->NameAsked);
    EXPECT_EQ(window->ItemIndex(), 1);
    EXPECT_EQ(window->CalculationList()->Count(), calculations);

    // The refused copy put the old calculation back with its current graphic.
    EXPECT_TRUE(window->GetCharIsCalculated());
    EXPECT_EQ(window->GetCharacteristics(), first);

    window->SetCharIsCalculated(false);
    window->NewIdent = QStringLiteral("Zweite");
    Offered = -2;
    EXPECT_TRUE(window->HandleGraphics(false, false, false));
    EXPECT_EQ(Offered, 1);
    EXPECT_EQ(window->CalculationList()->Count(), calculations + 1);
    EXPECT_NE(window->GetCharacteristics(), nullptr);
    EXPECT_NE(window->GetCharacteristics(), first);
    EXPECT_EQ(curves->CharacteristicCount(), 2);
    EXPECT_TRUE(window->GetCharIsCalculated());
}

TEST_F(CVWindowQuestions, ShowingTheCharacteristicsBringsAMinimisedCurveWindowBack) {
    ASSERT_TRUE(window->HandleGraphics(false, false, true));
    EXPECT_FALSE(curves->isVisible());
    curves->showMinimized();
    ASSERT_TRUE(curves->isMinimized());
    window->ShowGraphics(true);
    EXPECT_FALSE(curves->isMinimized());
    EXPECT_TRUE(curves->isVisible());
    EXPECT_TRUE(Texts.isEmpty());
}

TEST_F(CVWindowQuestions, TheRulerAndTheTableComeBackAfterARecalculation) {
    ASSERT_TRUE(window->HandleGraphics(false, false, true));
    curves->SetShowRuler(true);
    curves->SetShowTable(true);
    window->SetCharIsCalculated(false);
    ASSERT_TRUE(window->HandleGraphics(false, false, true));
    EXPECT_TRUE(curves->ShowRuler());
    EXPECT_TRUE(curves->ShowTable());
    EXPECT_TRUE(curves->fFormCharAsTable->isVisible());
    EXPECT_TRUE(window->GetCharIsCalculated());
}

} // namespace
