// The options dialog of the graph window edits the window in place: counts
// pulled to their limits, iso lines kept or given up, the z choice made
// when there is only one, and the window taking the dialog's state over.
#include "core/graphs/fAxisOptions.h"

#include "base/controls/YRKStdCtrlsComboBox.h"
#include "base/rtl/DBClient.h"
#include "base/units/CalcUnit.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/graphs/UStdGraphSettings.h"
#include "core/graphs/fIsoLines2.h"
#include "tests/TestWait.h"
#include "tests/core/graphs/GraphWindowFixture.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>

#include <functional>
#include <limits>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace fAxisOptionsTest {

namespace {

// An options dialog whose iso-line dialog is filled by the test.
class TScriptedAxisOptions : public TFormAxisOptions {
public:
    using TFormAxisOptions::TFormAxisOptions;
    std::function<int(TFormIsoLines&)> IsoLines;

protected:
    int ExecuteIsoLines(TFormIsoLines& Dialog) override {
        return IsoLines ? IsoLines(Dialog) : QDialog::Rejected;
    }
};

// A graph window whose options dialog is answered by the test.
class TScriptedGraphWindow : public TFormShowGraphics {
public:
    std::function<int(TFormAxisOptions&)> Answer;
    int Before = 0;

protected:
    int ExecuteOptions(TFormAxisOptions& Dialog) override { return Answer(Dialog); }
    void DoBeforeAxisOptions(TFormAxisOptions&) override { ++Before; }
};

// Types Text into a number field as the user does and leaves it.
void Type(QSpinBox* Field, const QString& Text) {
    QLineEdit* edit = Field->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    edit->selectAll();
    QTest::keyClicks(edit, Text);
    ASSERT_EQ(edit->text(), Text) << "the field takes what is typed";
}

// Types a value into the new-item row of the iso-line table.
void TypeIsoLine(TFormIsoLines& Dialog, double Value) {
    QAbstractItemModel* model = Dialog.Grid()->model();
    model->setData(model->index(model->rowCount() - 1, 0), QString::number(Value));
}

class AxisOptions : public GraphWindow {
protected:
    TScriptedAxisOptions& Bind() {
        Dialog = std::make_unique<TScriptedAxisOptions>();
        Dialog->InitCalcSources(Window.get(), Window->CalcSourceClone(),
                                Window->CalcSourceInputY());
        return *Dialog;
    }
    void TearDown() override {
        Dialog.reset();
        GraphWindow::TearDown();
    }
    std::unique_ptr<TScriptedAxisOptions> Dialog;
};

} // namespace

TEST_F(AxisOptions, CountsArePulledToTheirLimitsWhenTheFieldIsLeft) {
    Open();
    Choose("P", "A");
    TScriptedAxisOptions& dialog = Bind();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Grafik Einstellungen"));
    EXPECT_EQ(dialog.NumEditPoints()->value(), Window->MaxNoOfPoints());
    EXPECT_EQ(dialog.NumEditCurves()->value(), Window->MaxNoOfCurves());
    const struct {
        const char* Typed;
        int32_t Points, Curves;
    } cases[] = {
        {"5", 11, 5}, {"1", 11, 2}, {"5000", 1000, 100}, {"300", 300, 100}, {"77", 77, 77}};
    for (const auto& c : cases) {
        Type(dialog.NumEditPoints(), QString::fromLatin1(c.Typed));
        Type(dialog.NumEditCurves(), QString::fromLatin1(c.Typed));
        dialog.PointsExit();
        dialog.CurvesExit();
        EXPECT_EQ(Window->MaxNoOfPoints(), c.Points) << c.Typed;
        EXPECT_EQ(Window->MaxNoOfCurves(), c.Curves) << c.Typed;
        EXPECT_EQ(dialog.NumEditPoints()->value(), c.Points) << c.Typed;
    }
    // "OK" takes a field over that was not left.
    Type(dialog.NumEditPoints(), QStringLiteral("2000"));
    dialog.OkClick();
    EXPECT_EQ(Window->MaxNoOfPoints(), 1000);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The arrows step the points by 10.
    dialog.NumEditPoints()->setValue(500);
    dialog.NumEditPoints()->stepUp();
    EXPECT_EQ(dialog.NumEditPoints()->value(), 510);
}

TEST_F(AxisOptions, ChangingTheCurvesGivesHandMadeIsoLinesUpOpeningDoesNot) {
    Open();
    Choose("P", "A");
    tIsoLines lines;
    lines.fill(std::numeric_limits<double>::infinity());
    lines[0] = 1;
    lines[1] = 4;
    lines[2] = 9;
    Window->SetMaxNoOfCurves(3);
    Window->SetIsoLines(lines);
    Window->SetUseIsoLines(true);
    TScriptedAxisOptions& dialog = Bind();
    dialog.InitCalcSources(Window.get(), Window->CalcSourceClone(), Window->CalcSourceInputY());
    dialog.OkClick();
    EXPECT_TRUE(Window->UseIsoLines()) << "opening and confirming unchanged";
    EXPECT_EQ(Window->MaxNoOfCurves(), 3);
    EXPECT_EQ(Window->IsoLines(), lines);

    dialog.NumEditCurves()->stepUp();
    EXPECT_EQ(Window->MaxNoOfCurves(), 4) << "the arrows give the window the count at once";
    EXPECT_FALSE(Window->UseIsoLines());
    Window->SetUseIsoLines(true);
    Type(dialog.NumEditCurves(), QStringLiteral("4"));
    dialog.CurvesExit();
    EXPECT_TRUE(Window->UseIsoLines()) << "the same count typed again";
    Type(dialog.NumEditCurves(), QStringLiteral("6"));
    dialog.CurvesExit();
    EXPECT_EQ(Window->MaxNoOfCurves(), 6);
    EXPECT_FALSE(Window->UseIsoLines());
}

TEST_F(AxisOptions, TheOnlyZEntryIsChosenAtOnceAndItsBoxDisabled) {
    Open();
    for (const char* name : {"T", "A", "Kind", "Mode", "Q"})
        Copy(name)->SetUseInGraphics(false);
    Window->RefreshParameterList();
    Choose("P");
    ASSERT_EQ(Window->ZEntries(), QStringList{"Anzahl - n"});
    ASSERT_EQ(Window->ZCalcParameter(), nullptr);
    TScriptedAxisOptions& dialog = Bind();
    EXPECT_TRUE(dialog.UseZAxis()) << "a new dialog uses z";
    EXPECT_EQ(Window->ZCalcParameter(), Copy("N")) << "chosen on opening";
    // Without z nothing is offered; with it again the choice stands.
    Window->SetZCalcParameter(nullptr);
    dialog.InitCalcSources(Window.get(), Window->CalcSourceClone(), Window->CalcSourceInputY());
    ASSERT_EQ(Window->ZCalcParameter(), Copy("N"));
    Window->SetZCalcParameter(nullptr);
    dialog.SetUseZAxis(false);
    dialog.InitCalcSources(Window.get(), Window->CalcSourceClone(), Window->CalcSourceInputY());
    EXPECT_EQ(Window->ZCalcParameter(), nullptr) << "without z nothing is chosen";
    EXPECT_FALSE(dialog.ComboBoxZ()->isEnabled());
    EXPECT_FALSE(dialog.ButtonIsoLines()->isEnabled());
    EXPECT_FALSE(dialog.NumEditCurves()->isEnabled());
    dialog.CheckBoxUseZ()->click();
    EXPECT_TRUE(dialog.UseZAxis());
    EXPECT_EQ(Window->ZCalcParameter(), Copy("N"));
    EXPECT_EQ(dialog.ComboBoxZ()->currentText(), QStringLiteral("Anzahl - n"));
    EXPECT_FALSE(dialog.ComboBoxZ()->isEnabled());
    EXPECT_TRUE(dialog.ButtonIsoLines()->isEnabled()) << "a parameter z has iso lines";
    EXPECT_TRUE(dialog.NumEditCurves()->isEnabled());
    EXPECT_TRUE(dialog.ComboBoxX()->isEnabled());
}

TEST_F(AxisOptions, TheYBoxShowsYAndCannotBeOpened) {
    Open();
    Choose("P");
    TScriptedAxisOptions& dialog = Bind();
    EXPECT_FALSE(dialog.ComboBoxY()->isEnabled());
    EXPECT_EQ(dialog.ComboBoxY()->count(), 0);
    EXPECT_EQ(dialog.ComboBoxY()->Properties()->Nullstring(),
              Window->YCalcParameter()->GetHint(ahAuto));
    EXPECT_EQ(dialog.CalcNumContainerY()->CalcItemName(), QStringLiteral("Y"));
    EXPECT_EQ(dialog.CalcNumContainerLower()->CalcItemName(), QStringLiteral("LowerBound"));
    EXPECT_EQ(dialog.CalcNumContainerUpper()->CalcItemName(), QStringLiteral("UpperBound"));
    // The limits can be typed into only while the range is restricted.
    EXPECT_TRUE(dialog.Automatic());
    EXPECT_FALSE(dialog.CheckBoxRange()->isChecked());
    EXPECT_TRUE(dialog.CalcNumContainerLower()->ReadOnly());
    dialog.CheckBoxRange()->click();
    EXPECT_FALSE(dialog.Automatic());
    EXPECT_FALSE(dialog.CalcNumContainerUpper()->ReadOnly());
    dialog.SetAutomatic(true);
    EXPECT_FALSE(dialog.CheckBoxRange()->isChecked());
}

TEST_F(AxisOptions, AFixedPointDiagramKeepsItsPointsAndX) {
    Open();
    Choose("P");
    TScriptedAxisOptions& dialog = Bind();
    EXPECT_TRUE(dialog.NumEditPoints()->isEnabled());
    EXPECT_TRUE(dialog.ComboBoxX()->isEnabled());
    EXPECT_TRUE(dialog.CalcNumContainerX()->isVisibleTo(&dialog)) << "a parameter x has a unit";
    dialog.SetGERGGraph(true);
    EXPECT_FALSE(dialog.NumEditPoints()->isEnabled());
    EXPECT_FALSE(dialog.ComboBoxX()->isEnabled());
    dialog.SetGERGGraph(false);
    EXPECT_TRUE(dialog.NumEditPoints()->isEnabled());

    // A switch x has no points of its own and no unit.
    dialog.ComboBoxX()->setCurrentIndex(dialog.ComboBoxX()->findText(QStringLiteral("Art")));
    dialog.ComboBoxXExit();
    EXPECT_EQ(Window->XCalcParameter(), Copy("Kind"));
    EXPECT_FALSE(dialog.NumEditPoints()->isEnabled());
    EXPECT_FALSE(dialog.CalcNumContainerX()->isVisibleTo(&dialog));
}

TEST_F(AxisOptions, ConfirmedIsoLinesBecomeTheCurvesAndTheZRange) {
    Open();
    Choose("P", "T");
    const TCalcParameter* z = qobject_cast<TCalcParameter*>(Copy("T"));
    const int32_t unit = Window->CalcModuleInputZ()->LowerBound()->GetCalcUnitNo();
    TScriptedAxisOptions& dialog = Bind();
    ASSERT_TRUE(dialog.ButtonIsoLines()->isEnabled());
    QString title;
    dialog.IsoLines = [&](TFormIsoLines& Lines) {
        title = Lines.GetTitle();
        EXPECT_EQ(Lines.windowTitle(), QStringLiteral("Iso-Linien"));
        EXPECT_EQ(Lines.DataSet()->RecordCount(), Window->MaxNoOfCurves())
            << "the window's lines, generated when it had none";
        Lines.DataSet()->EmptyDataSet();
        for (double value : {50.0, 10.0, 30.0})
            TypeIsoLine(Lines, value);
        Lines.ButtonOk()->click();
        return QDialog::Accepted;
    };
    dialog.ButtonIsoLines()->click();
    EXPECT_EQ(title, z->GetHint(ahAuto) + QStringLiteral(" [") +
                         TQuantityArray::GetUnitName(qTemperature, unit) + u']');
    EXPECT_EQ(Window->MaxNoOfCurves(), 3);
    EXPECT_EQ(dialog.NumEditCurves()->value(), 3);
    EXPECT_TRUE(Window->UseIsoLines());
    const auto internal = [&](double Value) {
        return double(CalcUnit::GetBasicUnitValue(Value, unit, qTemperature));
    };
    EXPECT_DOUBLE_EQ(Window->IsoLines()[0], internal(10));
    EXPECT_DOUBLE_EQ(Window->IsoLines()[1], internal(30));
    EXPECT_DOUBLE_EQ(Window->IsoLines()[2], internal(50));
    EXPECT_EQ(Window->IsoLines()[3], std::numeric_limits<double>::infinity());
    EXPECT_DOUBLE_EQ(double(Window->GetZmin()), internal(10));
    EXPECT_DOUBLE_EQ(double(Window->GetZmax()), internal(50));

    // Cancelled: nothing changes; confirmed with one line: the curves go
    // back to an even spread.
    dialog.IsoLines = nullptr;
    dialog.ButtonIsoLines()->click();
    EXPECT_TRUE(Window->UseIsoLines());
    EXPECT_EQ(Window->MaxNoOfCurves(), 3);
    dialog.IsoLines = [&](TFormIsoLines& Lines) {
        Lines.DataSet()->EmptyDataSet();
        TypeIsoLine(Lines, 20);
        Lines.ButtonOk()->click();
        return QDialog::Accepted;
    };
    dialog.ButtonIsoLines()->click();
    EXPECT_FALSE(Window->UseIsoLines());
    EXPECT_EQ(Window->MaxNoOfCurves(), 3);
    EXPECT_DOUBLE_EQ(double(Window->GetZmax()), internal(50));
}

TEST_F(AxisOptions, TheWindowTakesTheDialogOverAfterItCloses) {
    auto* window = new TScriptedGraphWindow;
    Window.reset(window);
    ASSERT_TRUE(Window->InitParameters(
        &Source, qobject_cast<TCalcParameter*>(Document.CalcItemByName(QStringLiteral("Y"))),
        true));
    Choose("P", "A");
    Window->NewSettings();
    window->Answer = [&](TFormAxisOptions& Dialog) {
        EXPECT_EQ(Dialog.SenderForm(), Window.get());
        EXPECT_TRUE(Dialog.UseZAxis());
        EXPECT_TRUE(Dialog.Automatic());
        Dialog.SetUseZAxis(false);
        Dialog.SetAutomatic(false);
        Dialog.SetPrintTitle(QStringLiteral("Druckverlauf"));
        Dialog.SetNote(QStringLiteral("Zeile 1\nZeile 2"));
        return int(QDialog::Accepted);
    };
    Window->SetCalculationChanged(false);
    Window->GenerateIsoLines();
    Window->FindAction(QStringLiteral("ActionOptions"))->trigger();
    EXPECT_EQ(window->Before, 1);
    EXPECT_TRUE(Window->UseIsoLines()) << "opening the dialog keeps the iso lines";
    EXPECT_TRUE(Window->CalculationChanged()) << "the graph is out of date";
    EXPECT_FALSE(Window->UseZAxis());
    EXPECT_TRUE(Window->UseYBounds());
    EXPECT_EQ(Window->PrintTitle(), QStringLiteral("Druckverlauf"));
    EXPECT_EQ(Window->Note(), QStringLiteral("Zeile 1\nZeile 2"));
    EXPECT_EQ(Window->Settings()->Title, QStringLiteral("Druckverlauf"));
    EXPECT_EQ(Window->Settings()->Description, QStringLiteral("Zeile 1\nZeile 2"));
    EXPECT_TRUE(Window->Settings()->UseYBounds);

    // Cancelled, the window still takes the state over, but the graph is not
    // marked.
    window->Answer = [&](TFormAxisOptions& Dialog) {
        Dialog.SetAutomatic(true);
        return int(QDialog::Rejected);
    };
    Window->SetCalculationChanged(false);
    EXPECT_FALSE(Window->ShowOptions());
    EXPECT_FALSE(Window->CalculationChanged());
    EXPECT_FALSE(Window->UseYBounds());
}

TEST(AxisOptionsComboBox, APressSelectsAValueOrOpensTheListOfAnEmptyBox) {
    TYRKcxComboBox combo;
    combo.SetItems(QStringList{"Druck - p", "Temperatur - t"});
    combo.Properties()->SetNullstring(QStringLiteral("Parameter waehlen"));
    combo.resize(240, 26);
    combo.show();
    ASSERT_TRUE(TestWait::Exposed(&combo));
    combo.SetText(QString());
    fAxisOptions::ComboBoxMouseDown(combo, 230);
    EXPECT_FALSE(combo.view()->isVisible()) << "the button opens the list by itself";
    fAxisOptions::ComboBoxMouseDown(combo, 10);
    EXPECT_TRUE(combo.view()->isVisible()) << "an empty box opens its list";
    combo.hidePopup();
    combo.setCurrentIndex(0);
    combo.SetText(QStringLiteral("Druck - p"));
    fAxisOptions::ComboBoxMouseDown(combo, 10);
    EXPECT_FALSE(combo.view()->isVisible());
    EXPECT_EQ(combo.lineEdit()->selectedText(), QStringLiteral("Druck - p"));
}

} // namespace fAxisOptionsTest
