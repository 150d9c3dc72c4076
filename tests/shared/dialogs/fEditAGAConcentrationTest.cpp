/*
 * Checks the calculations on gas compositions first, on plain arrays of shares, and then the
 * editor that uses them. The calculations cover conversion between units, scaling to 100 and
 * validation, where an empty message means valid. The editor tests each build a TStore, which
 * holds one stored composition in a temporary folder and catches message boxes: their texts gather
 * in Boxes, and Answer is returned as the button pressed. Answer must therefore be set before the
 * click that raises the question.
 */
#include "shared/dialogs/fEditAGAConcentration.h"

#include "tests/shared/ArtefactFile.h"

#include "base/forms/YRKComCtrls.h"
#include "base/rtl/DBClient.h"
#include "core/substances/dmAGA.h"
#include "core/substances/uExtSubstances.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace AGAConcentrationEdit;

namespace {

// The braces set the other shares to zero, which matters because sums and conversions take in the
// whole array.
TShares MethaneEthane() {
    TShares x{};
    x[AGAMethan] = 90;
    x[AGAEthan] = 10;
    return x;
}

QStringList Components() {
    QStringList names;
    // The index is the number of the component, so there must be a name for each of the 21.
    // Propane gets a real name because a message checked below quotes it.
    for (int i = 0; i < 21; ++i) names << QStringLiteral("C%1").arg(i);
    names[AGAPropan] = QStringLiteral("Propan");
    return names;
}

} // namespace

TEST(AGAConcentrationEdit, TheUnitListReadsInStoredOrder) {
    EXPECT_EQ(UnitNames(), (QStringList{QStringLiteral("Mol %"), QStringLiteral("Massen %"),
                                        QString::fromUtf8("Vol % (0°C, 1013.25 mbar)"),
                                        QString::fromUtf8("Vol % (60°F, 14.696 psi)")}));
}

TEST(AGAConcentrationEdit, MoleAndMassPercentConvertBothWaysKeepingTheTotal) {
    TShares x = MethaneEthane();
    // Each share is weighted with its molar mass, about 16.04 for methane and 30.07 for ethane: 90
    // * 16.04 = 1443.6 and 10 * 30.07 = 300.7, so methane makes up 1443.6 / 1744.3, about 82.76
    // percent.
    Convert(x, MolPercent, MassPercent);
    EXPECT_NEAR(double(x[AGAMethan]), 82.7641353694, 1e-10);
    EXPECT_NEAR(double(x[AGAEthan]), 17.2358646306, 1e-10);
    EXPECT_NEAR(double(Sum(x)), 100.0, 1e-10);
    Convert(x, MassPercent, MolPercent);
    EXPECT_NEAR(double(x[AGAMethan]), 90.0, 1e-10);
    EXPECT_NEAR(double(x[AGAEthan]), 10.0, 1e-10);

    // Every way round through the volume units comes back to the start.
    for (const eAGAConcentration unit : {MassPercent, Vol0CPercent, Vol60FPercent}) {
        TShares y = MethaneEthane();
        Convert(y, MolPercent, unit);
        // Without this check a conversion that did nothing would pass the way there and back.
        EXPECT_NE(y[AGAMethan], 90) << int(unit);
        Convert(y, unit, Vol60FPercent);
        Convert(y, Vol60FPercent, MolPercent);
        EXPECT_NEAR(double(y[AGAMethan]), 90.0, 1e-9) << int(unit);
    }
    // An empty composition stays empty; an equal unit changes nothing.
    TShares empty{};
    // The total of an empty composition is 0, so there is nothing to divide by; the result has to
    // stay 0 and not become an invalid number.
    Convert(empty, MolPercent, MassPercent);
    EXPECT_EQ(Sum(empty), 0);
    TShares same = MethaneEthane();
    Convert(same, MassPercent, MassPercent);
    // Compared exactly: with equal units the values must not pass through a calculation that could
    // round them.
    EXPECT_EQ(same, MethaneEthane());
}

TEST(AGAConcentrationEdit, NormalizeScalesToAHundred) {
    TShares x{};
    x[AGAMethan] = 45;
    x[AGAEthan] = 5;
    // The sum is 50, so each share is doubled.
    Normalize(x);
    EXPECT_EQ(x[AGAMethan], 90);
    EXPECT_EQ(x[AGAEthan], 10);
    TShares empty{};
    Normalize(empty);
    EXPECT_EQ(Sum(empty), 0);
}

TEST(AGAConcentrationEdit, ValidationChecksNameThenSumThenLimits) {
    const QStringList stored{QStringLiteral("Nordsee"), QStringLiteral("Russland H")};
    TShares propane{};
    // The shares add up to 100 and the name is free, so validation gets past its first two checks
    // and reaches the limits.
    propane[AGAMethan] = 87;
    propane[AGAPropan] = 13;
    const QString limit =
        Validate(propane, MolPercent, true, QStringLiteral("Neu"), stored, -1, Components());
    EXPECT_TRUE(limit.startsWith(QStringLiteral("Der molare Anteil von Propan darf hoechstens 12")))
        << limit.toStdString();
    EXPECT_TRUE(limit.contains(QStringLiteral("13"))) << limit.toStdString();
    // With the third argument false the limits are not applied, and the same 13 percent of propane
    // are accepted.
    EXPECT_EQ(Validate(propane, MolPercent, false, QStringLiteral("Neu"), stored, -1, Components()),
              QString());
    // The same composition in mass percent is checked in mole percent.
    TShares mass = propane;
    Convert(mass, MolPercent, MassPercent);
    EXPECT_FALSE(
        Validate(mass, MassPercent, true, QStringLiteral("Neu"), stored, -1, Components()).isEmpty());

    // Ethane adds 10 to each value, so the sums are 99.9999, 100.0000005, 99.9999995 and
    // 100.00001. A deviation of 5e-7 passes, one of 1e-5 does not.
    const struct {
        Extended Methane;
        bool Valid;
    } sums[] = {{89.9999L, false}, {90.0L + 5e-7L, true}, {90.0L - 5e-7L, true}, {90.00001L, false}};
    for (const auto& c : sums) {
        TShares x = MethaneEthane();
        x[AGAMethan] = c.Methane;
        const QString message =
            Validate(x, MolPercent, true, QStringLiteral("Neu"), stored, -1, Components());
        EXPECT_EQ(message.isEmpty(), c.Valid) << double(c.Methane) << message.toStdString();
        // "%n" shows two decimals: 99.9999 reads 100.00 as it did before.
        if (!c.Valid)
            EXPECT_EQ(message, QStringLiteral("Die Summe der Stoffanteile muss 100% sein, ist aber "
                                              "100.00%."));
    }

    // A name taken but for letter case; the row of the composition itself
    // does not count.
    EXPECT_EQ(Validate(MethaneEthane(), MolPercent, true, QStringLiteral("NORDSEE"), stored, -1,
                       Components()),
              QStringLiteral("Ein Stoffgemisch mit dem Namen 'NORDSEE' existiert bereits."));
    // Index 0 is the place of "Nordsee" in the stored names, so the composition may keep its own
    // name; the -1 before exempts no row.
    EXPECT_EQ(Validate(MethaneEthane(), MolPercent, true, QStringLiteral("NORDSEE"), stored, 0,
                       Components()),
              QString());
}

namespace {

// A store in a temporary folder with one composition, methane 90 and
// ethane 10 mole percent, entered in mass percent.
struct TStore {
    TStore() {
        EXPECT_TRUE(store.LoadFromFile(dir.path()));
        tAGAConcentration gas;
        // The gas takes fractions of 1, while the editor and the arrays of shares work in percent.
        gas.SetC(AGAMethan, 0.9L);
        gas.SetC(AGAEthan, 0.1L);
        EXPECT_TRUE(store.InsertConcentration(QStringLiteral("Nordsee"), &gas, false));
        TClientDataSet* table = store.ClientDataSetAGA();
        // The unit is a column of its own beside the shares: it is changed here after the
        // insertion, and the stored shares stay as they are. The table is left standing on this
        // row, which the editor tests rely on.
        table->Locate(QStringLiteral("ConcName"), QStringLiteral("Nordsee"));
        table->Edit();
        table->FieldByName(QStringLiteral("ConcType"))->SetAsInteger(int(MassPercent));
        table->Post();
        // The hook holds a pointer to this object, so the store must stay in its place while the
        // hook is set, and the destructor has to remove it.
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& Content) {
            Boxes << Content.Text;
            return Answer;
        });
    }
    ~TStore() { YRKComCtrls::SetMessageDlgHook({}); }
    // Declared before the store, so the folder is deleted after the store is gone.
    QTemporaryDir dir;
    TCDSAGA store;
    QStringList Boxes;
    TModalResult Answer = mrYes;
};

void Type(QLineEdit* Edit, const QString& Text) {
    // Selecting the old text first makes the typed keys replace it instead of adding to it.
    Edit->setFocus();
    Edit->selectAll();
    QTest::keyClicks(Edit, Text);
    QTest::keyClick(Edit, Qt::Key_Tab);
    // Offscreen windows get no focus change: end the entry as leaving would.
    emit Edit->editingFinished();
}

} // namespace

TEST(AGAConcentrationEditor, AStoredCompositionOpensInItsOwnUnit) {
    TStore s;
    TFormEditAGAConcentration editor(s.store);
    // Loads the row on which the table stands. Without this call the editor starts a new
    // composition, as the next test shows.
    editor.InitialConvert(false);
    EXPECT_EQ(editor.EditName->text(), QStringLiteral("Nordsee"));
    EXPECT_EQ(editor.Unit(), MassPercent);
    EXPECT_EQ(editor.ComboUnit->currentText(), QStringLiteral("Massen %"));
    EXPECT_NEAR(double(editor.Shares()[AGAMethan]), 82.7641353694, 1e-8);
    // A share of zero is shown as an empty field, not as "0".
    EXPECT_EQ(editor.EditX[AGAPropan]->text(), QString());
    // Filling the fields from the store does not count as a change by the user.
    EXPECT_FALSE(editor.Changed());
    editor.SetUnit(MolPercent);
    EXPECT_EQ(editor.EditX[AGAMethan]->text(), QStringLiteral("90"));
}

TEST(AGAConcentrationEditor, EntriesSumUpAndSteerRestAndNormalize) {
    TStore s;
    TFormEditAGAConcentration editor(s.store);
    editor.show();
    EXPECT_EQ(editor.EditName->text(), QStringLiteral("Neues Stoffgemisch"));
    // Sum 0: the rest may be assigned, nothing normalised.
    EXPECT_TRUE(editor.ActionRest->isEnabled());
    EXPECT_FALSE(editor.ActionNormalize->isEnabled());

    // Text that is no number is cleared and counts as 0, without a message.
    Type(editor.EditX[AGAMethan], QStringLiteral("abc"));
    EXPECT_EQ(editor.EditX[AGAMethan]->text(), QString());
    EXPECT_EQ(editor.Shares()[AGAMethan], 0);
    EXPECT_TRUE(s.Boxes.isEmpty());

    Type(editor.EditX[AGAEthan], QStringLiteral("10"));
    Type(editor.EditX[AGAMethan], QStringLiteral("80"));
    EXPECT_TRUE(editor.Changed());
    // 100 - 10 - 80 leaves 10, which AssignRest adds to methane, here the field typed in last. At
    // a sum of 100 there is no rest left to assign, but scaling is allowed.
    EXPECT_EQ(editor.Remainder(), 10);
    editor.AssignRest();
    EXPECT_EQ(editor.EditX[AGAMethan]->text(), QStringLiteral("90"));
    EXPECT_FALSE(editor.ActionRest->isEnabled());
    EXPECT_TRUE(editor.ActionNormalize->isEnabled());

    // The sum is now 90 + 30 = 120, so methane becomes 90 / 120 = 75 percent and ethane 30 / 120 =
    // 25.
    Type(editor.EditX[AGAEthan], QStringLiteral("30"));
    editor.NormalizeShares();
    EXPECT_EQ(editor.EditX[AGAMethan]->text(), QStringLiteral("75"));
    EXPECT_EQ(editor.EditX[AGAEthan]->text(), QStringLiteral("25"));

    // The name reaches its edit.
    Type(editor.EditName, QStringLiteral("Mischung A"));
    EXPECT_EQ(editor.EditName->text(), QStringLiteral("Mischung A"));
    editor.SetUnit(MassPercent);
    // Every share fits its field.
    for (QLineEdit* edit : editor.EditX)
        EXPECT_GE(edit->width(), edit->fontMetrics().horizontalAdvance(QStringLiteral("82.7641353694")));
    // The picture is kept for looking at; no check depends on it.
    editor.grab().save(ArtefactFile(QStringLiteral("FormEditAGAConcentration.png")));
}

TEST(AGAConcentrationEditor, OkStoresAValidCompositionInMolePercentOnly) {
    TStore s;
    s.store.SetAGA8(true);
    // Counted beforehand, so the test does not depend on how many rows the store holds from the
    // start.
    const int rows = s.store.ClientDataSetAGA()->RecordCount();
    TFormEditAGAConcentration editor(s.store);
    editor.show();
    // The input breaks two rules at once, a name already taken and too much propane. One click
    // gives one message, and the name comes first.
    editor.EditName->setText(QStringLiteral("NORDSEE"));
    TShares x{};
    x[AGAMethan] = 87;
    x[AGAPropan] = 13;
    editor.SetShares(x);
    editor.ButtonOK->click();
    ASSERT_EQ(s.Boxes.size(), 1);
    EXPECT_EQ(s.Boxes[0], QStringLiteral("Ein Stoffgemisch mit dem Namen 'NORDSEE' existiert bereits."));
    editor.EditName->setText(QStringLiteral("Propanreich"));
    // With the name mended, the same shares now fail at the limit. Nothing is stored and the
    // editor stays open for another try.
    editor.ButtonOK->click();
    ASSERT_EQ(s.Boxes.size(), 2);
    EXPECT_TRUE(s.Boxes[1].startsWith(QStringLiteral("Der molare Anteil von "))) << s.Boxes[1].toStdString();
    EXPECT_EQ(s.store.ClientDataSetAGA()->RecordCount(), rows);
    EXPECT_TRUE(editor.isVisible());

    x[AGAMethan] = 90;
    x[AGAPropan] = 10;
    // The order matters: the shares are set as mole percent and then converted for display. Set
    // after the change of unit, 90 and 10 would be taken as mass percent.
    editor.SetShares(x);
    editor.SetUnit(MassPercent);
    editor.ButtonOK->click();
    EXPECT_EQ(s.Boxes.size(), 2);
    EXPECT_EQ(editor.result(), QDialog::Accepted);
    TClientDataSet* table = s.store.ClientDataSetAGA();
    EXPECT_EQ(table->RecordCount(), rows + 1);
    EXPECT_EQ(table->FieldByName(QStringLiteral("ConcName"))->AsString(), QStringLiteral("Propanreich"));
    EXPECT_EQ(table->FieldByName(QStringLiteral("ConcType"))->AsInteger(), int(MassPercent));
    // The store holds mole percent, although the editor showed mass percent when OK was pressed;
    // the unit is remembered in ConcType only.
    EXPECT_NEAR(double(s.store.GetX(AGAPropan)), 10.0, 1e-9);
}

TEST(AGAConcentrationEditor, CancelWithChangesAsksFirst) {
    TStore s;
    TFormEditAGAConcentration editor(s.store);
    editor.InitialConvert(false);
    editor.show();
    Type(editor.EditX[AGAEthan], QStringLiteral("11"));
    // With "no" the question keeps the editor open and the entry in place, so the next click on
    // Cancel asks again.
    s.Answer = mrNo;
    editor.ButtonCancel->click();
    ASSERT_EQ(s.Boxes.size(), 1);
    EXPECT_EQ(s.Boxes[0], QStringLiteral("Moechten Sie alle Aenderungen an Nordsee verwerfen?"));
    EXPECT_TRUE(editor.isVisible());
    s.Answer = mrYes;
    editor.ButtonCancel->click();
    EXPECT_FALSE(editor.isVisible());
    EXPECT_EQ(editor.result(), QDialog::Rejected);
    // Without changes it closes at once.
    TFormEditAGAConcentration other(s.store);
    other.show();
    other.ButtonCancel->click();
    EXPECT_FALSE(other.isVisible());
    // Both messages come from the first editor; the unchanged one added none.
    EXPECT_EQ(s.Boxes.size(), 2);
}
