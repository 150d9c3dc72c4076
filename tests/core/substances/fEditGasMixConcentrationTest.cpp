// The composition editor: sum bookkeeping and OK rule, mole and mass
// percent, adding with the remains, normalising, the duplicate-name check
// against the store and the questions on closing.
#include "core/substances/fEditGasMixConcentration.h"

#include "base/declarations/MathUtil.h"
#include "base/forms/YRKComCtrls.h"
#include "core/substances/CDSSubstances.h"
#include "core/substances/dmGasMix.h"
#include "core/substances/uGasMixture.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QTableView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>
#include <vector>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace fEditGasMixConcentrationTest {

namespace {

// Answers the questions in place of the boxes, in order; mrOk once used up.
class TAnswers {
public:
    explicit TAnswers(std::vector<TModalResult> Answers = {}) : fAnswers(std::move(Answers)) {
        // The hook captures this, so the object has to stay where it is for as long as the hook is
        // set; that is why copying is deleted and the destructor takes the hook out.
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& Content) {
            // The text is recorded before an answer is chosen, so the size of Shown counts the
            // questions put, including those answered by the fallback.
            Shown.push_back(Content.Text);
            if (fNext < fAnswers.size()) return fAnswers[fNext++];
            return TModalResult(mrOk);
        });
    }
    // Clears the hook rather than putting an earlier one back. Two live objects must therefore not
    // overlap: when one ends, the other would stop answering. The tests close a block before they
    // create the next one.
    ~TAnswers() { YRKComCtrls::SetMessageDlgHook({}); }
    TAnswers(const TAnswers&) = delete;
    TAnswers& operator=(const TAnswers&) = delete;
    std::vector<QString> Shown;

private:
    std::vector<TModalResult> fAnswers;
    std::size_t fNext = 0;
};

// Takes fractions of 1, not percent, and does not require them to add up to 1: 0.6 and 0.3 make a
// mixture that the editor shows with the sum 90. The components are entered while the mixture is
// inactive and it is activated once they are in.
void Fill(tCustomMixCalc& Mixture, std::initializer_list<std::pair<const char*, double>> Fractions) {
    Mixture.SetActive(false);
    for (const auto& [name, x] : Fractions) Mixture.SetMixtureComponent(QString::fromLatin1(name), x);
    Mixture.SetActive(true);
}

// A gas component with a set molar mass (kg/kmol) instead of one computed by
// its step module.
class TKnownMComponent : public tGasMixtureComponent {
public:
    TKnownMComponent(const QString& Name, Extended x, Extended M)
        : tGasMixtureComponent(Name, x), fM(M) {}

protected:
    // Replaces the molar mass alone; other kinds of value still come from the base class.
    Extended Value(teMixValue Kind) const override {
        return Kind == mvM ? fM : tGasMixtureComponent::Value(Kind);
    }

private:
    Extended fM;
};

// Molar masses of methane and nitrogen from the IUPAC standard atomic weights.
class TKnownMGasMix : public tGasMixCalc {
public:
    tMixtureComponent* CreateNewComponent(const QString& Name, Extended x) override {
        // Whatever is not "Methan" gets the molar mass of nitrogen, so a mixture with a third
        // substance would calculate with a wrong value.
        const Extended m = Name == QStringLiteral("Methan") ? 16.043L : 28.014L;
        return new TKnownMComponent(Name, x, m);
    }
};

// Runs the editor against two stores of its own. They are put in place of the ones dmGasMix holds
// before a test and swapped back after it. As the fixture is built anew for each test, records
// inserted by one test are not seen by the next.
class MixEditor : public ::testing::Test {
protected:
    void SetUp() override {
        CDSSubstances::Initialize();
        CDSSubstances::CDSSubstance()->FillNamesList();
        // The setter returns the store used so far; it is kept for TearDown to put back.
        fSaved = dmGasMix::SetCDSMixGas(&fStore);
        fSavedLiquid = dmGasMix::SetCDSMixLiq(&fLiquidStore);
        fStore.SetCanSave(false);
        fLiquidStore.SetCanSave(false);
    }
    // The old stores go back while fStore and fLiquidStore still exist. They are destroyed with
    // the fixture after this, and dmGasMix must not be left pointing at them.
    void TearDown() override {
        dmGasMix::SetCDSMixGas(fSaved);
        dmGasMix::SetCDSMixLiq(fSavedLiquid);
        CDSSubstances::Finalize();
    }
    // The share as the editor holds it, in percent. The row is not checked, so a -1 from RowOf
    // must not be passed on, and HasX has to be asked separately where a share may be empty.
    static double Share(const TFormEditMixConcentration& Form, int Row) {
        return double(Form.Rows()[std::size_t(Row)].x);
    }
    // Rows are found by name because the editor orders them differently from the mixture. The
    // comparison is case-sensitive, and -1 means the name is not listed.
    static int RowOf(const TFormEditMixConcentration& Form, const char* Name) {
        for (std::size_t i = 0; i < Form.Rows().size(); ++i)
            if (Form.Rows()[i].FluidName == QString::fromLatin1(Name)) return int(i);
        return -1;
    }
    // Adds up x() as the mixture stores it, as parts of 1: 0.6 + 0.395 gives 0.995 where the
    // editor shows 99.5.
    static double MoleSum(tCustomMixCalc& Mixture) {
        double sum = 0;
        for (int32_t i = 0; i < Mixture.GetCount(); ++i) sum += double(Mixture.GetMixtureComponent(i)->x());
        return sum;
    }

    // The flag tells the stores apart: false for gas mixtures, true for liquid ones.
    TCDSMixture fStore{false};
    TCDSMixture fLiquidStore{true};
    TCDSMixture* fSaved = nullptr;
    TCDSMixture* fSavedLiquid = nullptr;
};

TEST_F(MixEditor, SumEnablesRemainsAndOkOnlyNearHundred) {
    tGasMixCalc mixture;
    Fill(mixture, {{"Methan", 0.6}, {"Ethan", 0.3}});
    TFormEditMixConcentration form(nullptr, false);
    form.SetMixtureName(QStringLiteral("Testgas"));
    form.SetMixture(&mixture);
    ASSERT_EQ(form.Rows().size(), 2u);
    EXPECT_EQ(form.EditSum()->text(), QStringLiteral("90"));
    EXPECT_TRUE(form.ActionAssignRemains()->isEnabled());
    EXPECT_FALSE(form.ButtonOk()->isEnabled());
    EXPECT_FALSE(form.Modified());

    // Shown by name; the remains go to the current row.
    const int ethane = RowOf(form, "Ethan");
    // Ethan is listed first although it was filled in second; the mixture itself keeps its own
    // order, as the checks after OK show.
    EXPECT_EQ(ethane, 0);
    form.SetCurrentRow(ethane);
    form.ActionAssignRemains()->trigger();
    // The remains are added to the share already there: 30 + (100 - 90) = 40.
    EXPECT_NEAR(Share(form, ethane), 40, 1e-9);
    EXPECT_TRUE(form.ButtonOk()->isEnabled());
    EXPECT_FALSE(form.ActionAssignRemains()->isEnabled());

    // 99.5 % still passes; OK stores mole fractions with that sum.
    ASSERT_TRUE(form.EditShare(ethane, QStringLiteral("39,5")));
    // The comma was taken as a decimal mark, 60 + 39.5 = 99.5, while the sum is written with a
    // point.
    EXPECT_EQ(form.EditSum()->text(), QStringLiteral("99.5"));
    EXPECT_TRUE(form.ButtonOk()->isEnabled());
    // 60 + 38.9 = 98.9 is too far from 100 for OK.
    ASSERT_TRUE(form.EditShare(ethane, QStringLiteral("38.9")));
    EXPECT_FALSE(form.ButtonOk()->isEnabled());
    ASSERT_TRUE(form.EditShare(ethane, QStringLiteral("39.5")));
    // Refused input must leave the share as it was. The valid 39.5 is set just before, and the
    // 0.395 stored at the end shows that neither the text nor the 120 got through.
    EXPECT_FALSE(form.EditShare(ethane, QStringLiteral("abc")));
    EXPECT_FALSE(form.EditShare(ethane, QStringLiteral("120")));

    TAnswers none;
    form.show();
    form.ButtonOk()->click();
    EXPECT_TRUE(none.Shown.empty());
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), mrOk);
    // The sum is stored as typed; OK does not scale it up to 1.
    EXPECT_NEAR(MoleSum(mixture), 0.995, 1e-12);
    ASSERT_EQ(mixture.GetCount(), 2);
    EXPECT_EQ(mixture.GetMixtureComponent(0)->FluidName(), QStringLiteral("Methan"));
    EXPECT_NEAR(double(mixture.GetMixtureComponent(0)->x()), 0.6, 1e-12);
    EXPECT_NEAR(double(mixture.GetMixtureComponent(1)->x()), 0.395, 1e-12);
}

TEST_F(MixEditor, MassPercentKeepTheTotalAndSwitchBack) {
    TKnownMGasMix mixture;
    Fill(mixture, {{"Methan", 0.5}, {"Stickstoff", 0.3}});
    TFormEditMixConcentration form(nullptr, false);
    form.SetMixture(&mixture);
    ASSERT_EQ(form.Rows().size(), 2u);

    form.ComboBoxParts()->setCurrentIndex(ftMass);
    // Setting the index from code does not make a QComboBox emit activated, which is meant for a
    // user's choice, so the signal is sent by hand after the index is set.
    emit form.ComboBoxParts()->activated(ftMass);
    EXPECT_EQ(form.FractionType(), ftMass);
    // The switch changes the mixture being edited as well, not just the display, which is why
    // cancelling has to undo it further down.
    EXPECT_EQ(mixture.FractionType(), ftMass);
    ASSERT_EQ(form.Rows().size(), 2u);
    EXPECT_NEAR(Share(form, 0) + Share(form, 1), 80, 1e-6);
    // Nitrogen is heavier than methane: its mass share is the larger one.
    const int methane = form.Rows()[0].FluidName == QStringLiteral("Methan") ? 0 : 1;
    EXPECT_LT(Share(form, methane), Share(form, 1 - methane));
    const double m1 = double(mixture.GetMixtureComponent(mixture.IndexOf(QStringLiteral("Methan")))->GetM());
    const double m2 = double(mixture.GetMixtureComponent(mixture.IndexOf(QStringLiteral("Stickstoff")))->GetM());
    // Mass shares are x times M, scaled to the old total of 80 instead of 100. Methane has 0.5 *
    // 16.043 = 8.0215 and nitrogen 0.3 * 28.014 = 8.4042, so methane gets 80 * 8.0215 / 16.4257,
    // about 39.07, and nitrogen about 40.93.
    EXPECT_NEAR(Share(form, methane), 80 * 0.5 * m1 / (0.5 * m1 + 0.3 * m2), 1e-6);

    form.ComboBoxParts()->setCurrentIndex(ftMolar);
    emit form.ComboBoxParts()->activated(ftMolar);
    EXPECT_EQ(mixture.FractionType(), ftMolar);
    // The row is looked up again, so the check does not depend on the order surviving the two
    // switches.
    const int m = form.Rows()[0].FluidName == QStringLiteral("Methan") ? 0 : 1;
    EXPECT_NEAR(Share(form, m), 50, 1e-9);
    EXPECT_NEAR(Share(form, 1 - m), 30, 1e-9);

    // Switching writes into the mixture; cancelling gives it back as it came.
    ASSERT_TRUE(form.EditShare(m, QStringLiteral("70")));
    // Carries the typed 70 into the mixture, so that Cancel has both a changed share and a changed
    // fraction type to take back.
    form.ComboBoxParts()->setCurrentIndex(ftMass);
    emit form.ComboBoxParts()->activated(ftMass);
    EXPECT_EQ(mixture.FractionType(), ftMass);
    // One answer for the one question expected, whether to discard the changes.
    TAnswers boxes({mrYes});
    form.show();
    form.ButtonCancel()->click();
    EXPECT_EQ(boxes.Shown.size(), 1u);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(mixture.FractionType(), ftMolar);
    ASSERT_EQ(mixture.GetCount(), 2);
    // Back at the 0.5 from before the edit, and with the sum of 0.8 that the mixture came with.
    EXPECT_NEAR(double(mixture.GetMixtureComponent(mixture.IndexOf(QStringLiteral("Methan")))->x()),
                0.5, 1e-12);
    EXPECT_NEAR(MoleSum(mixture), 0.8, 1e-12);
}

TEST_F(MixEditor, MassSharesWithoutMolarMassKeepTheMixture) {
    // The plain gas mixture's components know no molar mass here.
    tGasMixCalc mixture;
    Fill(mixture, {{"Methan", 0.6}, {"Ethan", 0.4}});
    // The fractions are declared as mass shares before the editor sees them, so showing and
    // storing them both need molar masses.
    mixture.SetFractionType(ftMass);
    TFormEditMixConcentration form(nullptr, false);
    form.SetMuteMode(true);
    form.SetMixture(&mixture);
    form.SetMixtureName(QStringLiteral("Ohne M"));
    // The failure has to come before anything is written: afterwards the mixture still has both
    // components, its fraction type and the sum 1.
    EXPECT_THROW(form.ApplyForCOM(), Exception);
    ASSERT_EQ(mixture.GetCount(), 2);
    EXPECT_EQ(mixture.FractionType(), ftMass);
    EXPECT_NEAR(MoleSum(mixture), 1.0, 1e-12);

    // Without molar masses no mass shares can be shown; typed ones cannot
    // be stored: OK reports it and keeps the dialog open.
    EXPECT_FALSE(form.Rows()[0].HasX);
    // 60 and 40 add up to 100, so it is not the sum rule that stops OK but the conversion behind
    // it.
    ASSERT_TRUE(form.EditShare(0, QStringLiteral("60")));
    ASSERT_TRUE(form.EditShare(1, QStringLiteral("40")));
    form.show();
    form.ButtonOk()->click();
    EXPECT_TRUE(form.isVisible());
    // In mute mode the text goes to LastMessage instead of a box.
    EXPECT_EQ(form.LastMessage(), QStringLiteral("Die Molmasse von Ethan ist nicht bekannt."));
    EXPECT_EQ(mixture.GetCount(), 2);
}

TEST_F(MixEditor, AddingPrefillsTheRemainsAndStaysQuietWhenMute) {
    tGasMixCalc mixture;
    Fill(mixture, {{"Methan", 0.8}});
    TFormEditMixConcentration form(nullptr, false);
    QString next = QStringLiteral("Stickstoff");
    int asked = 0;
    // The chooser holds next and asked by reference, so assigning next steers the following
    // choice. An empty name returns false, which stands for a cancelled dialog.
    form.SetComponentChooser([&](QString& Name) {
        ++asked;
        Name = next;
        return !Name.isEmpty();
    });
    form.SetMixture(&mixture);
    form.ActionAdd()->trigger();
    ASSERT_EQ(form.Rows().size(), 2u);
    EXPECT_EQ(form.Rows()[1].FluidName, QStringLiteral("Stickstoff"));
    // The new row is prefilled with what is missing: 100 - 80 = 20.
    EXPECT_NEAR(Share(form, 1), 20, 1e-9);
    EXPECT_TRUE(form.Modified());
    EXPECT_TRUE(form.ButtonOk()->isEnabled());

    // The grid: its last row adds a component, a typed share is taken.
    QAbstractItemModel* model = form.Grid()->model();
    // Two components and the extra row for adding, which does not count in Rows().
    ASSERT_EQ(model->rowCount(), 3);
    EXPECT_EQ(model->index(2, 0).data().toString(), QStringLiteral("Click here to add a new component"));
    EXPECT_EQ(model->index(1, 1).data().toString(), QStringLiteral("20.0"));
    EXPECT_FALSE(model->flags(model->index(1, 0)) & Qt::ItemIsEditable);
    EXPECT_TRUE(model->setData(model->index(1, 1), QStringLiteral("15,25")));
    // 80 + 15.25 = 95.25, too far from 100 for OK.
    EXPECT_EQ(form.EditSum()->text(), QStringLiteral("95.25"));
    EXPECT_FALSE(form.ButtonOk()->isEnabled());
    // Brings the sum back to 100, so that nothing remains for the component added next.
    EXPECT_TRUE(model->setData(model->index(1, 1), QStringLiteral("20")));
    // Typing shares into the grid did not call the chooser.
    EXPECT_EQ(asked, 1);

    // Nothing remains: the share stays empty.
    next = QStringLiteral("Ethan");
    // A click on the adding row has to take the same way through the chooser as the action does.
    emit form.Grid()->clicked(model->index(2, 0));
    ASSERT_EQ(form.Rows().size(), 3u);
    EXPECT_EQ(form.CurrentRow(), RowOf(form, "Ethan"));
    // The missing share is marked by HasX and not entered as a 0.
    EXPECT_FALSE(form.Rows()[std::size_t(RowOf(form, "Ethan"))].HasX);
    // A cancelled choice adds nothing.
    next.clear();
    form.ActionAdd()->trigger();
    EXPECT_EQ(form.Rows().size(), 3u);
    // Stickstoff, Ethan and the cancelled choice make three calls.
    EXPECT_EQ(asked, 3);

    // Mute: no dialog opens.
    TAnswers boxes;
    TFormEditMixConcentration mute(nullptr, false);
    // Would count and accept if it were called, so an unchanged counter proves that mute mode
    // stops before the chooser.
    mute.SetComponentChooser([&](QString&) {
        ++asked;
        return true;
    });
    mute.SetMuteMode(true);
    mute.SetMixture(&mixture);
    mute.ActionAdd()->trigger();
    EXPECT_EQ(asked, 3);
    // Just Methan: the rows added in the first form were not confirmed with OK and so did not
    // reach the mixture.
    EXPECT_EQ(mute.Rows().size(), 1u);
    EXPECT_TRUE(boxes.Shown.empty());
}

TEST_F(MixEditor, NormaliseNeedsASum) {
    tGasMixCalc empty;
    TFormEditMixConcentration form(nullptr, false);
    form.SetMixture(&empty);
    // With no components the sum is shown as empty text, not as 0.
    EXPECT_EQ(form.EditSum()->text(), QString());
    EXPECT_FALSE(form.ActionNormalize()->isEnabled());
    // The whole 100 percent is still unassigned, so the action is enabled even without a row.
    EXPECT_TRUE(form.ActionAssignRemains()->isEnabled());

    tGasMixCalc mixture;
    Fill(mixture, {{"Methan", 0.4}, {"Ethan", 0.4}});
    // The same form takes another mixture; its rows, sum and buttons must follow the new one.
    form.SetMixture(&mixture);
    EXPECT_TRUE(form.ActionNormalize()->isEnabled());
    EXPECT_FALSE(form.ButtonOk()->isEnabled());
    form.ActionNormalize()->trigger();
    // 40 / 80 * 100 = 50. The two shares are equal, so the row order does not matter here.
    EXPECT_NEAR(Share(form, 0), 50, 1e-9);
    EXPECT_NEAR(Share(form, 1), 50, 1e-9);
    EXPECT_EQ(form.EditSum()->text(), QStringLiteral("100"));
    EXPECT_TRUE(form.ButtonOk()->isEnabled());
}

TEST_F(MixEditor, NameOfAnotherStoredMixtureIsRefused) {
    {
        // Boxes raised while the records are inserted would be answered with mrOk; they are not
        // checked.
        TAnswers boxes;
        Fill(*fStore.Mixture(), {{"Methan", 1.0}});
        ASSERT_TRUE(fStore.InsertConcentration(QStringLiteral("O'Brien"), fStore.Mixture(), false, false));
        ASSERT_TRUE(fStore.InsertConcentration(QStringLiteral("Erdgas A"), fStore.Mixture(), false, false));
    }
    tGasMixCalc mixture;
    // Editing "Erdgas A", the store's current record.
    ASSERT_TRUE(fStore.GetConcentration(QStringLiteral("Erdgas A"), &mixture));
    TFormEditMixConcentration form(nullptr, false);
    // Called while "Erdgas A" is the store's current record; the cases below expect that record's
    // own name not to count as taken.
    form.FormFluvonActivate();
    form.SetMixture(&mixture);
    QString message;
    // Covers the record's own name, also in other case, a foreign name with an apostrophe in two
    // spellings, an unused name, and the beginning of a stored name, which must not match.
    const struct {
        const char* Name;
        bool Taken;
    } cases[] = {{"Erdgas A", false}, {"erdgas a", false}, {"O'Brien", true},
                 {"o'brien", true},   {"Neu", false},      {"O'Brie", false}};
    for (const auto& c : cases) {
        form.SetMixtureName(QString::fromLatin1(c.Name));
        EXPECT_EQ(form.NameDouble(message), c.Taken) << c.Name;
        if (c.Taken) {
            // The message repeats the name as typed, so "o'brien" appears in lower case although
            // the store has "O'Brien".
            EXPECT_EQ(message, QStringLiteral("Ein Stoffgemisch mit dem Namen '%1' existiert bereits.")
                                   .arg(QString::fromLatin1(c.Name)));
        }
    }

    // OK with a taken name shows the message and stays open.
    form.SetMixtureName(QStringLiteral("O'Brien"));
    form.show();
    {
        TAnswers boxes;
        form.ButtonOk()->click();
        ASSERT_EQ(boxes.Shown.size(), 1u);
        EXPECT_EQ(boxes.Shown[0],
                  QStringLiteral("Ein Stoffgemisch mit dem Namen 'O'Brien' existiert bereits."));
        EXPECT_TRUE(form.isVisible());
    }
    // In mute mode the text is kept instead.
    form.SetMuteMode(true);
    {
        TAnswers boxes;
        form.ButtonOk()->click();
        EXPECT_TRUE(boxes.Shown.empty());
        EXPECT_EQ(form.LastMessage(),
                  QStringLiteral("Ein Stoffgemisch mit dem Namen 'O'Brien' existiert bereits."));
    }
    // Boxes are switched on again, so that the empty list below means that no question came up.
    form.SetMuteMode(false);
    form.SetMixtureName(QStringLiteral("Erdgas A"));
    TAnswers boxes;
    form.ButtonOk()->click();
    EXPECT_TRUE(boxes.Shown.empty());
    EXPECT_FALSE(form.isVisible());
}

TEST_F(MixEditor, LiquidEditorChecksTheLiquidStore) {
    {
        TAnswers boxes;
        tLiqMixCalc water;
        Fill(water, {{"Wasser", 1.0}});
        ASSERT_TRUE(fLiquidStore.InsertConcentration(QStringLiteral("Kuehlmittel"), &water, false, false));
        // The record being edited is the other one.
        ASSERT_TRUE(fLiquidStore.InsertConcentration(QStringLiteral("Alkohol"), &water, false, false));
    }
    QString message;
    TFormEditMixConcentration liquid(nullptr, true);
    // The second constructor argument selects the store, and the editor must pick up the one the
    // fixture has put in place.
    EXPECT_EQ(liquid.GetCDSMix(), &fLiquidStore);
    liquid.FormFluvonActivate();
    liquid.SetMixtureName(QStringLiteral("Kuehlmittel"));
    EXPECT_TRUE(liquid.NameDouble(message));
    TFormEditMixConcentration gas(nullptr, false);
    EXPECT_EQ(gas.GetCDSMix(), &fStore);
    gas.FormFluvonActivate();
    gas.SetMixtureName(QStringLiteral("Kuehlmittel"));
    // The name exists among the liquid mixtures alone, so it is free for a gas mixture.
    EXPECT_FALSE(gas.NameDouble(message));
}

TEST_F(MixEditor, ClosingAndDeletingAsk) {
    tGasMixCalc mixture;
    Fill(mixture, {{"Methan", 0.7}, {"Ethan", 0.3}});
    TFormEditMixConcentration form(nullptr, false);
    form.SetMixtureName(QStringLiteral("Testgas"));
    form.SetMixture(&mixture);
    form.show();

    // Unchanged: closing asks nothing.
    {
        TAnswers boxes;
        form.close();
        EXPECT_TRUE(boxes.Shown.empty());
        EXPECT_FALSE(form.isVisible());
    }
    form.show();
    // 70 + 29.5 = 99.5 still passes the sum rule, so the changes can be accepted when closing.
    ASSERT_TRUE(form.EditShare(RowOf(form, "Ethan"), QStringLiteral("29.5")));
    {
        // One answer per closing: mrCancel keeps the dialog open with the edit intact, then mrYes
        // stores it and ends with mrOk.
        TAnswers boxes({mrCancel, mrYes});
        form.close();
        ASSERT_EQ(boxes.Shown.size(), 1u);
        EXPECT_EQ(boxes.Shown[0], QStringLiteral("Wollen Sie die Aenderungen uebernehmen?"));
        EXPECT_TRUE(form.isVisible());
        form.close();
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(form.result(), mrOk);
        EXPECT_NEAR(MoleSum(mixture), 0.995, 1e-12);
    }

    form.show();
    ASSERT_TRUE(form.EditShare(RowOf(form, "Ethan"), QStringLiteral("30")));
    {
        // Here the question is about discarding, so mrNo keeps the dialog open and mrYes drops the
        // edit.
        TAnswers boxes({mrNo, mrYes});
        form.ButtonCancel()->click();
        ASSERT_EQ(boxes.Shown.size(), 1u);
        EXPECT_EQ(boxes.Shown[0], QStringLiteral("Moechten Sie alle Aenderungen an Testgas verwerfen?"));
        EXPECT_TRUE(form.isVisible());
        form.ButtonCancel()->click();
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(form.result(), mrCancel);
        // Still 0.7 + 0.295 from the earlier closing; the typed 30 was not stored.
        EXPECT_NEAR(MoleSum(mixture), 0.995, 1e-12);
    }

    // Deleting copies the selected rows to the clipboard.
    form.SetMixture(&mixture);
    form.SetCurrentRow(RowOf(form, "Methan"));
    form.ActionDelete()->trigger();
    EXPECT_EQ(form.Rows().size(), 1u);
    // Name and share are separated by a tab. The comparison covers the beginning only and leaves
    // open what follows the 70.
    EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("Methan\t70")));

    {
        TAnswers boxes({mrNo, mrYes});
        // The first answer is mrNo, so the remaining Ethan row must survive; the second call
        // empties the list.
        form.ActionDeleteAll()->trigger();
        ASSERT_EQ(boxes.Shown.size(), 1u);
        EXPECT_EQ(boxes.Shown[0], QStringLiteral("Moechten Sie alle Komponenten loeschen?"));
        EXPECT_EQ(form.Rows().size(), 1u);
        form.ActionDeleteAll()->trigger();
        EXPECT_TRUE(form.Rows().empty());
        EXPECT_EQ(form.EditSum()->text(), QString());
    }
}

TEST_F(MixEditor, AutomationBuildsAMixtureHidden) {
    {
        TAnswers boxes;
        tGasMixCalc stored;
        Fill(stored, {{"Methan", 1.0}});
        ASSERT_TRUE(fStore.InsertConcentration(QStringLiteral("Vorhanden"), &stored, false, false));
        // Inserted last so that "Vorhanden" belongs to a record other than the one being edited,
        // and its name counts as taken.
        ASSERT_TRUE(fStore.InsertConcentration(QStringLiteral("Anderes"), &stored, false, false));
    }
    TAnswers boxes;
    tGasMixCalc mixture;
    TFormEditMixConcentration form(nullptr, false);
    form.SetMuteMode(true);
    form.FormFluvonActivate();
    form.SetMixtureName(QStringLiteral("Neu"));
    form.SetMixture(&mixture);
    QString message;
    EXPECT_FALSE(form.NameDouble(message));
    form.SetMixtureName(QStringLiteral("VORHANDEN"));
    EXPECT_TRUE(form.NameDouble(message));
    // Must return without throwing although the mixture is empty and the taken name is still set;
    // the mixture stays empty and no box appears.
    form.ApplyForCOM();
    EXPECT_EQ(mixture.GetCount(), 0);
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(boxes.Shown.empty());
}

TEST_F(MixEditor, Screenshot) {
    tGasMixCalc mixture;
    Fill(mixture, {{"Methan", 0.85}, {"Ethan", 0.1}, {"Stickstoff", 0.05}});
    TFormEditMixConcentration form(nullptr, false);
    form.SetMixtureName(QStringLiteral("Erdgas H"));
    form.SetMixture(&mixture);
    form.show();
    // Lets pending layout and paint events run before the picture is taken.
    QApplication::processEvents();
    const QString file = QDir::temp().filePath(QStringLiteral("EditMixConcentration.png"));
    // Checks that the picture can be written to the temporary directory, not what it shows.
    EXPECT_TRUE(form.grab().save(file));
}

} // namespace

} // namespace fEditGasMixConcentrationTest
