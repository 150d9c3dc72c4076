/*
 * Feeds scripted answers to the message boxes that CheckForCharacteristics raises and checks what
 * each answer does to the document. The fixture's hook stands in for the user: it records the text
 * and type of a box and returns the next entry of Answers. A test builds its operating points
 * through the document's items, then clears Texts, loads Answers, calls the check and reads back
 * texts, switches and flows. Where the outcome depends on whether characteristics can be had, the
 * document's own GetExtendedCharIsPossible is the yardstick.
 */
#include "windows/controlvalves/fMainCVCustom.h"

#include "tests/windows/controlvalves/CVWindowTestWindow.h"

#include "base/forms/YRKComCtrls.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <memory>

namespace {

// The questions before characteristics are computed, answered by the test.
class CVWindowCharQuestions : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<TCVTestWindow>();
        window->EnterLiquidCase();
        // Set after the case is entered, so Texts starts without boxes from the setup. Answers are
        // used up from the front; once the list is empty, further boxes get mrCancel, which keeps
        // takeFirst off an empty list, where it must not be called.
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& Content) {
            Texts << Content.Text;
            Types << Content.DlgType;
            return Answers.isEmpty() ? mrCancel : Answers.takeFirst();
        });
    }
    // The hook captures this fixture, so it has to go before the fixture does; the window is
    // destroyed later, with the members.
    void TearDown() override { YRKComCtrls::SetMessageDlgHook(nullptr); }

    void Set(const char* Name, Extended Value) {
        window->Document->BeginSetValues();
        auto* param = qobject_cast<TCalcParameter*>(window->Item(Name));
        ASSERT_NE(param, nullptr) << Name;
        param->SetValue(Value);
        window->Document->EndSetValues();
    }
    void Switch(const char* Name, bool On) {
        window->Document->BeginSetValues();
        qobject_cast<TCalcSwitch*>(window->Item(Name))->SetChecked(On);
        window->Document->EndSetValues();
    }
    bool On(const char* Name) const {
        return qobject_cast<TCalcSwitch*>(window->Item(Name))->GetChecked();
    }
    // A second and a third point whose flows are in the order Q,max > Q,norm > Q,min.
    void ThreePoints() {
        Switch("Use2ndOp", true);
        Switch("Use3rdOp", true);
        // Builds item names such as "P1" + "Ap2" = "P1Ap2". The temporary QByteArray lives until
        // the call to Set returns, so the pointer from constData stays valid.
        for (const char* suffix : {"Ap2", "Ap3"}) {
            for (const auto& [name, value] :
                 {std::pair{"P1", 10.0L}, std::pair{"p2", 6.0L}, std::pair{"t1", 20.0L}})
                Set((QByteArray(name) + suffix).constData(), value);
        }
        // With the 36000 of the entered case at point 1 this gives 36000 > 24000 > 12000.
        Set("qmAp2", 24000);
        Set("qmAp3", 12000);
        window->Document->BeginSetValues();
        for (const char* name : {"Rho1Ap2", "Rho1Ap3"})
            qobject_cast<TCalcParameter*>(window->Item(name))->OverruleValue(998.2L, false);
        for (const char* name : {"Pv1Ap2", "Pv1Ap3"})
            qobject_cast<TCalcParameter*>(window->Item(name))->OverruleValue(0.02339L, false);
        window->Document->EndSetValues();
    }
    static constexpr const char* cOnePoint =
        "Mit nur einem Arbeitspunkt ist eine Kennlinienberechnung nicht moeglich.";
    static constexpr const char* cFlowOrder =
        "Fuer eine Kennlinienberechnung muss Q,max > Q,norm > Q,min gelten.";

    std::unique_ptr<TCVTestWindow> window;
    QStringList Texts;
    QList<TMsgDlgType> Types;
    QList<TModalResult> Answers;
};

TEST_F(CVWindowCharQuestions, OnePointOffersATheoreticalCharacteristic) {
    ASSERT_EQ(window->Value("NoOfEnteredOps"), 1);
    struct TCase {
        TModalResult Answer;
        bool Optimization;  // afterwards
        bool Asked;         // the checks go on
    } cases[] = {{mrNo, false, false}, {mrCancel, true, false}, {mrYes, true, true}};
    for (const TCase& c : cases) {
        // Switched on again in every round, because the answer No turns it off.
        Switch("Optimization", true);
        Texts.clear();
        // The mrOk is there for the error box that may follow Yes; No and Cancel leave it unused,
        // and the next round replaces the list.
        Answers = {c.Answer, mrOk};
        window->CheckForCharacteristics(false);
        ASSERT_FALSE(Texts.isEmpty()) << c.Answer;
        EXPECT_TRUE(Texts[0].startsWith(QLatin1String(cOnePoint))) << c.Answer;
        EXPECT_TRUE(Texts[0].contains(QStringLiteral(
            "\n\nSoll eine theoretische Kennlinie mit konstantem Vor- und Nachdruck")));
        EXPECT_EQ(On("Optimization"), c.Optimization) << c.Answer;
        // Yes goes on to the document's verdict, an error box when the
        // characteristics cannot be had.
        if (c.Asked)
            EXPECT_EQ(Texts.size() > 1, !window->Document->GetExtendedCharIsPossible());
        else
            EXPECT_EQ(Texts.size(), 1) << c.Answer;
    }
    // Silent asks nothing.
    Texts.clear();
    window->CheckForCharacteristics(true);
    EXPECT_TRUE(Texts.isEmpty());
}

TEST_F(CVWindowCharQuestions, FlowsOutOfOrderAreSortedWhenTheUserAgrees) {
    ThreePoints();
    Switch("Optimization", true);
    // A valve factor of the user's own: the points cannot make a
    // characteristic as they stand, so their order is looked at.
    window->Document->BeginSetValues();
    qobject_cast<TCalcParameter*>(window->Item("fl2"))->OverruleValue(0.8L, false);
    window->Document->EndSetValues();
    ASSERT_FALSE(window->Document->GetExtendedCharIsPossible());
    // In order: no flow question.
    Texts.clear();
    Answers = {mrOk};
    window->CheckForCharacteristics(false);
    // All texts are searched, not just the first, since a box with the document's verdict may be
    // among them.
    EXPECT_FALSE(Texts.join(u'|').contains(QLatin1String(cFlowOrder)))
        << Texts.join(u'|').toStdString();

    // Point 2 above point 1: No leaves the points, Yes sorts them first.
    Set("qmAp2", 48000);
    Texts.clear();
    Answers = {mrNo, mrOk};
    window->CheckForCharacteristics(false);
    ASSERT_FALSE(Texts.isEmpty());
    EXPECT_TRUE(Texts[0].startsWith(QLatin1String(cFlowOrder)));
    // 48000 at point 2 exceeds the 36000 at point 1, which raises the question; after No point 1
    // still has its flow.
    EXPECT_EQ(window->Value("qm"), 36000);
    Texts.clear();
    Answers = {mrYes, mrOk};
    window->CheckForCharacteristics(false);
    ASSERT_FALSE(Texts.isEmpty());
    EXPECT_TRUE(Texts[0].startsWith(QLatin1String(cFlowOrder)));
    EXPECT_EQ(window->Value("qm"), 48000);
    // 36000, 48000, 12000 has become 48000, 36000, 12000: the first two swap and point 3 keeps its
    // place.
    EXPECT_EQ(window->Value("qmAp2"), 36000);
    EXPECT_EQ(window->Value("qmAp3"), 12000);
}

TEST_F(CVWindowCharQuestions, WithoutTheSwitchAndNoCorrectionNothingIsComputed) {
    ThreePoints();
    Switch("Optimization", false);
    // More than one point keeps the one-point question out of this test.
    ASSERT_GT(window->Value("NoOfEnteredOps"), 1);
    Texts.clear();
    Answers = {mrNo};
    EXPECT_FALSE(window->CheckForCharacteristics(false));
    ASSERT_EQ(Texts.size(), 1);
    EXPECT_TRUE(Texts[0].contains(QStringLiteral("\n\n")));
    EXPECT_FALSE(On("Optimization"));
    // Yes switches it on; the document's verdict follows, shown as an
    // error when the characteristics cannot be had.
    Texts.clear();
    // Cleared along with Texts, so that the type of the first question cannot count as the error
    // looked for below.
    Types.clear();
    Answers = {mrYes, mrOk};
    const bool result = window->CheckForCharacteristics(false);
    EXPECT_TRUE(On("Optimization"));
    EXPECT_EQ(result, window->Document->GetExtendedCharIsPossible());
    EXPECT_EQ(Types.contains(mtError), !result);
}

} // namespace
