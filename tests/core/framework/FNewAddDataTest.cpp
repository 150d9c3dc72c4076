#include "core/framework/FNewAddData.h"

#include "core/controls/ExtCalcControlsField.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/framework/FQAddDataTypes.h"
#include "tests/core/document/FormulaWindowsFixture.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>

namespace {

class FieldSettings : public FormulaWindows {
protected:
    template <class T> static T* Input(const TFormAddData& Dialog, const char* Name) {
        return Dialog.PanelSpecial()->findChild<T*>(QLatin1String(Name),
                                                    Qt::FindDirectChildrenOnly);
    }
    static bool Shown(const QWidget* W) { return W && !W->isHidden(); }
};

TEST_F(FieldSettings, OpensWithTheStringKindAndEveryKindInTheRadioGroup) {
    TFormAddData dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Feldeinstellungen"));
    const std::vector<TFQAdditionalDataClass>& kinds = FQAdditionalData::AddDataTypes();
    ASSERT_GE(kinds.size(), 5u);
    EXPECT_EQ(dialog.FieldType(), TFQAddDataStr::ClassInfo());
    EXPECT_EQ(dialog.FieldType(), kinds.at(4));
    const int radios = int(dialog.RadioGroupDataType()->findChildren<QRadioButton*>().size());
    EXPECT_EQ(radios, int(kinds.size()));
    EXPECT_GE(dialog.RadioGroupDataType()->minimumHeight(), (int(kinds.size()) - 1) * 24 + 26);
    EXPECT_TRUE(Shown(Input<QLineEdit>(dialog, "EditLongCaption")));
    EXPECT_TRUE(Shown(Input<QLineEdit>(dialog, "EditShortCaption")));
    EXPECT_EQ(Input<QComboBox>(dialog, "ComboBoxQuantity"), nullptr);
    EXPECT_EQ(Input<QLabel>(dialog, "LabelLongCaption")->text(), QStringLiteral("&Lange Beschriftung:"));
    // The string kind edits its value in a line edit, and may take a formula.
    EXPECT_NE(dialog.ValueControl(), nullptr);
    EXPECT_FALSE(dialog.PanelFormula()->isHidden());

    // Visibility entries stand for the three states.
    EXPECT_EQ(dialog.ComboBoxView()->itemText(0), QStringLiteral("Default"));
    EXPECT_EQ(dialog.ComboBoxView()->itemText(1), QStringLiteral("Immer sichtbar"));
    EXPECT_EQ(dialog.ComboBoxView()->itemText(2), QStringLiteral("In Minus-Ansicht ausblenden"));
    const TCheckBoxState states[] = {cbGrayed, cbChecked, cbUnchecked};
    for (int i = 0; i < 3; ++i) {
        dialog.ComboBoxView()->setCurrentIndex(i);
        EXPECT_EQ(dialog.View(), states[i]);
        dialog.SetView(states[i]);
        EXPECT_EQ(dialog.ComboBoxView()->currentIndex(), i);
    }

    // A line has no inputs, no value and no formula; the heading a long caption only.
    dialog.SetFieldType(TFQAddDataLine::ClassInfo());
    EXPECT_FALSE(Shown(Input<QLineEdit>(dialog, "EditLongCaption")));
    EXPECT_EQ(dialog.ValueControl(), nullptr);
    EXPECT_TRUE(dialog.PanelValue()->isHidden());
    EXPECT_TRUE(dialog.PanelFormula()->isHidden());
    dialog.SetFieldType(TFQAddDataHeader::ClassInfo());
    EXPECT_TRUE(Shown(Input<QLineEdit>(dialog, "EditLongCaption")));
    EXPECT_FALSE(Shown(Input<QLineEdit>(dialog, "EditShortCaption")));
    // Inputs are made once and shown again.
    QLineEdit* shortCaption = Input<QLineEdit>(dialog, "EditShortCaption");
    dialog.SetFieldType(TFQAddDataInt::ClassInfo());
    EXPECT_EQ(Input<QLineEdit>(dialog, "EditShortCaption"), shortCaption);
    EXPECT_TRUE(Shown(shortCaption));
}

TEST_F(FieldSettings, TheLongCaptionFollowsTheNameUntilEditedAndValueExcludesFormula) {
    TFormAddData dialog;
    QLineEdit* caption = Input<QLineEdit>(dialog, "EditLongCaption");
    ASSERT_NE(caption, nullptr);
    dialog.EditName()->setText(QStringLiteral("Projekt"));
    EXPECT_EQ(caption->text(), QStringLiteral("Projekt"));
    dialog.EditName()->setText(QStringLiteral("Projektnummer"));
    EXPECT_EQ(caption->text(), QStringLiteral("Projektnummer"));
    caption->setText(QStringLiteral("Nummer des Projekts"));
    dialog.EditName()->setText(QStringLiteral("Nr"));
    EXPECT_EQ(caption->text(), QStringLiteral("Nummer des Projekts"));

    EXPECT_FALSE(dialog.WantSaveValue());
    EXPECT_FALSE(dialog.ValueControl()->isEnabled());
    EXPECT_TRUE(dialog.ComboBoxFormula()->isEnabled());
    dialog.CheckBoxWantValue()->click();
    EXPECT_TRUE(dialog.WantSaveValue());
    EXPECT_TRUE(dialog.ValueControl()->isEnabled());
    EXPECT_FALSE(dialog.ComboBoxFormula()->isEnabled());
    dialog.CheckBoxWantValue()->click();
    EXPECT_TRUE(dialog.ComboBoxFormula()->isEnabled());

    // No name: the dialog says so and stays.
    dialog.EditName()->clear();
    dialog.ConfirmOK();
    EXPECT_EQ(fQuestions, QStringList{QStringLiteral("Die Daten sind nicht vollstaendig.")});
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    dialog.EditName()->setText(QStringLiteral("Nr"));
    dialog.ConfirmOK();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(FieldSettings, TheParameterValueIsANumericFieldOfAModuleFreedWithItsControl) {
    QPointer<TAncestorCalcModule> module;
    QPointer<TCalcSource> source;
    {
        TFormAddData dialog;
        dialog.SetFieldType(TFQAddDataParameter::ClassInfo());
        auto* field = qobject_cast<TCalcNumContainer*>(dialog.ValueControl());
        ASSERT_NE(field, nullptr);
        ASSERT_NE(field->CalcSource(), nullptr);
        source = field->CalcSource();
        module = source->GetLinkedCalcModule();
        auto* dummy = qobject_cast<TDummyCalcModule*>(module.data());
        ASSERT_NE(dummy, nullptr);
        // Room for value and unit.
        EXPECT_GE(field->width(), dialog.EditWidth());
        QComboBox* quantities = Input<QComboBox>(dialog, "ComboBoxQuantity");
        ASSERT_NE(quantities, nullptr);
        EXPECT_EQ(quantities->count(), TQuantityArray::GetQuantityCount());
        EXPECT_EQ(quantities->currentData().toInt(), int(qNoUnit));
        quantities->setCurrentIndex(quantities->findData(int(qLengthMM)));
        EXPECT_EQ(dummy->A()->GetCalcQuantity(), qLengthMM);

        // Another kind replaces the control: its module and source go with it.
        dialog.SetFieldType(TFQAddDataStr::ClassInfo());
        EXPECT_TRUE(module.isNull());
        EXPECT_TRUE(source.isNull());
        // The quantity list no longer feeds a freed module.
        quantities->setCurrentIndex(quantities->findData(int(qLengthM)));
        dialog.SetFieldType(TFQAddDataParameter::ClassInfo());
        field = qobject_cast<TCalcNumContainer*>(dialog.ValueControl());
        ASSERT_NE(field, nullptr);
        source = field->CalcSource();
        module = source->GetLinkedCalcModule();
        // The list's choice reaches the new module at once.
        EXPECT_EQ(qobject_cast<TDummyCalcModule*>(module.data())->A()->GetCalcQuantity(), qLengthM);
    }
    EXPECT_TRUE(module.isNull());
    EXPECT_TRUE(source.isNull());
}

TEST_F(FieldSettings, TheFormulaBoxListsTheFormulasForTheDocumentWhenFiltering) {
    {
        TFQFormulaList list(tsPublicOnly);
        list.Add(QStringLiteral("Alle"))->SetFormula(QStringLiteral("1"));
        TFQFormula* valve = list.Add(QStringLiteral("Ventil"));
        valve->SetFormula(QStringLiteral("2"));
        valve->SetModulesString(QStringLiteral("TSCM3ControlValves"));
        valve->SetWantAllModules(false);
        list.SaveToFile(PublicFile(), tsAll);
        list.Clear();
    }
    TFormulaPump pump;
    TFormAddData dialog;
    QComboBox* box = dialog.ComboBoxFormula();
    ASSERT_EQ(box->count(), 3);
    EXPECT_EQ(box->itemText(0), QString());
    EXPECT_EQ(dialog.SelectedFormula(), nullptr);
    dialog.SetSCM(&pump.document);
    EXPECT_EQ(box->count(), 3);
    box->setCurrentIndex(1);
    const QString chosen = box->currentText();
    dialog.SetWantFilterFormulas(true);
    // The valve formula does not want the pump; the choice stays by its text.
    ASSERT_EQ(box->count(), 2);
    EXPECT_TRUE(box->itemText(1).startsWith(QStringLiteral("Alle")));
    ASSERT_NE(dialog.SelectedFormula(), nullptr);
    EXPECT_EQ(dialog.SelectedFormula()->Name(), QStringLiteral("Alle"));
    EXPECT_EQ(box->currentText(), chosen);
    dialog.SetSelectedFormula(nullptr);
    EXPECT_EQ(dialog.SelectedFormula(), nullptr);
}

} // namespace
