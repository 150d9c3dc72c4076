/*
 * Drives the measured-values editor through its grid, its actions and the clipboard, and checks
 * what ends up in the table and in the chart series behind it. The fixture links a calc source to
 * a small module, fills a series and hands both to Initialize; results are read from the dataset
 * while the editor is open and from the series after OK. Dialogs that would block are replaced by
 * preset answers, and the message box by a hook that a test removes again. The value table and the
 * screenshots build their own objects outside the fixture, so they link and unlink the source
 * themselves.
 */
#include "core/graphs/fEditMeasuredValues.h"

#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/DBClient.h"
#include "base/units/CalcUnit.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/framework/CompCalcLink.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/graphs/FValueTable.h"
#include "core/graphs/fMeasuredValuesUnits.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTableView>
#include <QtCharts/QScatterSeries>

#include <cmath>
#include <utility>
#include <vector>

// Two parameters of free quantity, as a regression document offers them.
class TMeasuredTestModule : public TMainCalcModule {
    Q_OBJECT
    Q_PROPERTY(tVarQuantityParameter* X READ X WRITE SetX)
    Q_PROPERTY(tVarQuantityParameter* Y READ Y WRITE SetY)

public:
    // Both parameters are created with the module as their owner, so no destructor is needed here.
    explicit TMeasuredTestModule(QObject* AOwner = nullptr)
        : TMainCalcModule(AOwner), fX(new tVarQuantityParameter(this)),
          fY(new tVarQuantityParameter(this)) {
        fX->SetCaption(QStringLiteral("Temperatur"));
        fX->SetShortCaption(QStringLiteral("t"));
        // X has to be a quantity whose units differ by an offset: 0 in unit 0 becomes 273.15 in
        // Kelvin, so a conversion left out or done twice shows up even for zero.
        fX->SetCalcQuantity(qTemperature);
        fY->SetCaption(QStringLiteral("Druck"));
        fY->SetShortCaption(QStringLiteral("p"));
        fY->SetCalcQuantity(qPressureBar);
        BuildParameterList();
    }
    // Nothing is computed; the editor only needs the parameters with their captions and units.
    void Calculate() override {}
    tVarQuantityParameter* X() const { return fX; }
    // The setters exchange the pointer and delete nothing.
    void SetX(tVarQuantityParameter* Value) { fX = Value; }
    tVarQuantityParameter* Y() const { return fY; }
    void SetY(tVarQuantityParameter* Value) { fY = Value; }

private:
    tVarQuantityParameter* fX;
    tVarQuantityParameter* fY;
};

namespace {

using TPoints = std::vector<std::pair<double, double>>;

// An editor whose dialogs answer as a test asks.
class TTestEditor : public TFormEditMeasuredValues {
public:
    int UnitsResult = QDialog::Accepted;
    // A negative number leaves the unit of x alone. Zero could not serve as the marker, because 0
    // is a valid unit number.
    int32_t UnitXChosen = -1;
    Extended CalculatorResult = 0;
    bool CalculatorOk = true;
    // Holds what the editor passed in last. It starts at -1, so the expected 10 can only come from
    // a real call.
    Extended CalculatorShown = -1;

protected:
    // The unit is set whatever UnitsResult says. A test can so imitate a user who picks a unit and
    // then cancels, with the parameter already changed when Rejected comes back.
    int ExecuteUnits(TFormMVUnits& /*Dialog*/) override {
        if (UnitXChosen >= 0) x()->SetCalcUnitNo(UnitXChosen);
        return UnitsResult;
    }
    // The incoming value is noted before it is overwritten, and on a cancel Value keeps what it
    // had.
    bool ExecuteCalculator(Extended& Value) override {
        CalculatorShown = Value;
        if (CalculatorOk) Value = CalculatorResult;
        return CalculatorOk;
    }
};

// Each test gets a fresh module, source, series and editor. A test calls Load first and then works
// on the grid, the actions or the dataset.
class MeasuredValuesEditor : public ::testing::Test {
protected:
    void SetUp() override { Source.SetLinkedCalcModule(&Module); }
    // Runs while all members still exist, so the source lets go of the module before either is
    // destroyed.
    void TearDown() override { Source.SetLinkedCalcModule(nullptr); }

    // May be called several times in one test: the points are replaced and the same editor is
    // initialised again. LastX and LastY are unit numbers, -1 for none. They take effect together
    // with SetBack: with Kelvin given and SetBack false, x stays in unit 0.
    void Load(const TPoints& Points, bool SetBack = false, int32_t LastX = -1,
              int32_t LastY = -1) {
        QList<QPointF> list;
        for (const auto& [x, y] : Points)
            list.append(QPointF(x, y));
        Series.replace(list);
        Editor.Initialize(&Series, Module.X(), Module.Y(), &Source, SetBack, LastX, LastY);
    }
    // The records in entry order: x, y and number (NaN for an empty field).
    struct TRecord {
        double X;
        double Y;
        int No;
    };
    // Walks the dataset itself and leaves its cursor behind the last record, so a test that edits
    // the current record has to position the cursor again afterwards.
    std::vector<TRecord> Records() {
        std::vector<TRecord> result;
        TClientDataSet* data = Editor.DataSet();
        // NaN is unequal even to itself, so a table with an empty field can never be compared by
        // EXPECT_EQ on Values; such a field is checked with std::isnan.
        const auto value = [](const TField* F) { return F->IsNull() ? NAN : F->AsFloat(); };
        for (data->First(); !data->Eof(); data->Next())
            result.push_back({value(data->FieldByName(QStringLiteral("x"))),
                              value(data->FieldByName(QStringLiteral("y"))),
                              data->FieldByName(QStringLiteral("No"))->AsInteger()});
        return result;
    }
    TPoints Values() {
        TPoints result;
        for (const TRecord& r : Records())
            result.emplace_back(r.X, r.Y);
        return result;
    }
    // Writes through the model in the edit role, as a cell editor does. False means that the model
    // refused the text. The row after the last record is the new-item row: with one record loaded
    // that is row 1.
    bool Type(int Row, int Column, const QString& Text) {
        QAbstractItemModel* model = Editor.Grid()->model();
        return model->setData(model->index(Row, Column), Text, Qt::EditRole);
    }
    // Reads the display role, so the result is the formatted text, such as 1,234.5, and not the
    // stored number.
    QString Shown(int Row, int Column) const {
        QAbstractItemModel* model = Editor.Grid()->model();
        return model->data(model->index(Row, Column)).toString();
    }
    QAction* Action(const char* Name) const {
        return Editor.FindAction(QString::fromLatin1(Name));
    }

    // The order of these members matters. They are destroyed from the last to the first, so the
    // editor goes before the series, the source and the parameters it was given pointers to.
    TMeasuredTestModule Module;
    TCalcSource Source;
    QScatterSeries Series;
    TTestEditor Editor;
};

// The divisor is the value of largest magnitude with its sign. In the second case x is divided by
// -8, so -8 becomes 1 and 4 becomes -0.5; y is divided by -6, so 3 becomes -0.5. In the third case
// x has no usable divisor, and y stays 10 and 5 as well, although it could be divided by 10.
TEST_F(MeasuredValuesEditor, NormalisesEachColumnByItsLargestMagnitudeAndLeavesAZeroColumn) {
    const struct {
        TPoints In;
        TPoints Out;
    } cases[] = {
        {{{2, 10}, {4, 5}}, {{0.5, 1}, {1, 0.5}}},
        {{{-8, 3}, {4, -6}}, {{1, -0.5}, {-0.5, 1}}},
        // A column of zeros cannot be divided: every record stays.
        {{{0, 10}, {0, 5}}, {{0, 10}, {0, 5}}},
    };
    for (const auto& c : cases) {
        Load(c.In);
        Action("ActionNormalize")->trigger();
        // Exact comparison works because the expected quotients, 0.5, 1 and -0.5, have exact
        // binary forms.
        EXPECT_EQ(Values(), c.Out);
    }
}

TEST_F(MeasuredValuesEditor, SwappingExchangesTheColumnsAndTwiceRestoresTheTable) {
    Load({{1, 10}, {2, 20}, {3, 30}});
    Action("ActionFlipValues")->trigger();
    EXPECT_EQ(Values(), (TPoints{{10, 1}, {20, 2}, {30, 3}}));
    Action("ActionFlipValues")->trigger();
    EXPECT_EQ(Values(), (TPoints{{1, 10}, {2, 20}, {3, 30}}));
    // Swapping rewrites the records, and the row for new points must still be offered afterwards.
    EXPECT_TRUE(Editor.NewItemRowVisible());
}

TEST_F(MeasuredValuesEditor, OnlyTheUsersEditsCountAsChanges) {
    const int32_t kelvin = TCalcUnits(qTemperature).UnitNoByName(QStringLiteral("K"));
    // Kelvin must not be unit 0, or loading would convert nothing and the check below would prove
    // little.
    ASSERT_GT(kelvin, 0);
    // Loading, with the columns converted into the last units, is no change.
    Load({{20, 1}, {40, 2}}, true, kelvin, -1);
    EXPECT_FALSE(Editor.ValuesChanged());
    // Here the edit goes to y, while it was x that the loading converted.
    ASSERT_TRUE(Type(0, 1, QStringLiteral("3")));
    EXPECT_TRUE(Editor.ValuesChanged());
}

TEST_F(MeasuredValuesEditor, CopyPutsPlainNumbersOnTheClipboard) {
    Load({{1234.5, 2}});
    // Makes sure that the grid really shows a thousands separator; without it the check for plain
    // numbers on the clipboard could not fail.
    EXPECT_EQ(Shown(0, 0), QStringLiteral("1,234.5"));
    Action("ActionCopyToClipboard")->trigger();
    const QString text = QApplication::clipboard()->text();
    EXPECT_TRUE(text.contains(QStringLiteral("1234.5"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("1,234.5"))) << text.toStdString();
    // The grid shows its formats again and the new-item row is back.
    EXPECT_EQ(Shown(0, 0), QStringLiteral("1,234.5"));
    EXPECT_TRUE(Editor.NewItemRowVisible());
}

TEST_F(MeasuredValuesEditor, PastedLinesAreAppendedNumberedAfterTheLast) {
    Load({{1, 10}, {2, 20}});
    // A tab parts x from y and a line feed ends a point. The feed after the last point must not
    // add an empty sixth record.
    QApplication::clipboard()->setText(QStringLiteral("3\t30\n4\t40\n5\t50\n"));
    Action("ActionPasteFromClipboard")->trigger();
    const std::vector<TRecord> records = Records();
    ASSERT_EQ(records.size(), 5U);
    // Record i holds x = i + 1, y = 10 * (i + 1) and the number i + 1. The first pasted point is i
    // = 2: 3, 30 and number 3, following on from the two loaded points.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(records[i].X, i + 1);
        EXPECT_EQ(records[i].Y, 10 * (i + 1));
        EXPECT_EQ(records[i].No, i + 1);
    }
    // Pasting counts as an edit by the user, unlike loading.
    EXPECT_TRUE(Editor.ValuesChanged());
}

TEST_F(MeasuredValuesEditor, WithUnitsSetBackTheEditorShowsTheLastUnitAndTheSeriesKeepsUnitZero) {
    const int32_t kelvin = TCalcUnits(qTemperature).UnitNoByName(QStringLiteral("K"));
    ASSERT_GT(kelvin, 0);
    ASSERT_EQ(Module.X()->GetCalcUnitNo(), 0);
    // Takes 0 K to the basic unit and from there to unit 0, so the offset the test relies on is
    // itself checked before the editor is involved.
    const double zero = CalcUnit::GetUnitValue(CalcUnit::GetBasicUnitValue(0, kelvin, qTemperature),
                                               0, qTemperature);
    // Unit 0 of the temperature is degrees Celsius.
    ASSERT_NEAR(zero, -273.15, 1E-9);
    // The series is in Celsius and the editor shows Kelvin: 100 becomes 373.15 and -273.15 becomes
    // 0. The y unit is given as -1 and so stays as it is.
    Load({{100, 1}, {-273.15, 2}}, true, kelvin, -1);
    // The parameter itself is switched to Kelvin for as long as the editor is open.
    EXPECT_EQ(Module.X()->GetCalcUnitNo(), kelvin);
    const TPoints shown = Values();
    ASSERT_EQ(shown.size(), 2U);
    EXPECT_NEAR(shown[0].first, 373.15, 1E-9);
    EXPECT_NEAR(shown[1].first, 0, 1E-9);
    EXPECT_EQ(shown[0].second, 1);
    // Typed in the unit shown: 273.15 K must reach the series as 0 in unit 0. The second point is
    // not touched and must survive the way to Kelvin and back as -273.15.
    ASSERT_TRUE(Type(0, 0, QStringLiteral("273.15")));
    Editor.ButtonOk()->click();
    ASSERT_EQ(Series.count(), 2);
    EXPECT_NEAR(Series.at(0).x(), 0, 1E-9);
    EXPECT_NEAR(Series.at(1).x(), -273.15, 1E-9);
    EXPECT_EQ(Series.at(1).y(), 2);
    // The unit last shown is kept for the caller, who can pass it to the next Initialize, while
    // the parameter returns to unit 0.
    EXPECT_EQ(Editor.LastUnitx(), kelvin);
    EXPECT_EQ(Editor.LastUnity(), 0);
    EXPECT_EQ(Module.X()->GetCalcUnitNo(), 0);
    // Without set-back the series is written in the units shown.
    TTestEditor plain;
    // Kelvin is offered here too, but without set-back it is not applied.
    plain.Initialize(&Series, Module.X(), Module.Y(), &Source, false, kelvin, -1);
    EXPECT_EQ(Module.X()->GetCalcUnitNo(), 0);
}

TEST_F(MeasuredValuesEditor, AnEmptySeriesOpensOnTheNewRowAndOkWithoutRowsClearsIt) {
    Load({});
    // With no records the new-item row is row 0.
    EXPECT_EQ(Editor.Grid()->currentIndex().row(), 0);
    EXPECT_EQ(Editor.DataSet()->RecordCount(), 0);
    // Cutting and swapping need at least one record.
    EXPECT_FALSE(Action("ActionCut")->isEnabled());
    EXPECT_FALSE(Action("ActionFlipValues")->isEnabled());
    Load({{1, 2}});
    EXPECT_TRUE(Action("ActionDeleteAll")->isEnabled());
    TModalResult answer = mrNo;
    QString asked;
    // The hook answers in place of the message box. It captures answer by reference, so changing
    // the variable later is enough to turn the No into a Yes without a new hook.
    YRKComCtrls::SetMessageDlgHook([&](YRKComCtrls::TMessageDlgContent& Content) {
        asked = Content.Text;
        return answer;
    });
    Action("ActionDeleteAll")->trigger();
    EXPECT_EQ(asked, QStringLiteral("Wollen Sie alle Messwerte loeschen?"));
    // After No the record is still there and the deletion is not noted.
    EXPECT_EQ(Editor.DataSet()->RecordCount(), 1);
    EXPECT_FALSE(Editor.ValuesDeleted());
    answer = mrYes;
    Action("ActionDeleteAll")->trigger();
    // The hook refers to local variables of this test, so it has to be removed before they go out
    // of scope.
    YRKComCtrls::SetMessageDlgHook(nullptr);
    EXPECT_EQ(Editor.DataSet()->RecordCount(), 0);
    EXPECT_TRUE(Editor.ValuesDeleted());
    // OK writes the empty table back, which takes away the one point the series still had.
    Editor.ButtonOk()->click();
    EXPECT_EQ(Series.count(), 0);
}

TEST_F(MeasuredValuesEditor, APointWithoutYOrANewOneWithoutXIsDropped) {
    Load({{1, 10}});
    const int newRow = 1;
    // Typed into the new-item row: a point only with both values.
    ASSERT_TRUE(Type(newRow, 0, QStringLiteral("2")));
    // A lone x is not a record yet: it waits in PendingX until y is given, and the record count
    // stays at 1.
    EXPECT_EQ(Editor.DataSet()->RecordCount(), 1);
    // Posting closes the entry. The waiting x is discarded, since there is no y to go with it.
    Editor.PostRecords();
    EXPECT_TRUE(Editor.PendingX().isNull());
    EXPECT_EQ(Values(), (TPoints{{1, 10}}));
    // The same the other way round: y alone is dropped as well.
    ASSERT_TRUE(Type(newRow, 1, QStringLiteral("20")));
    Editor.PostRecords();
    EXPECT_EQ(Values(), (TPoints{{1, 10}}));
    // Both values make a record with the next number.
    ASSERT_TRUE(Type(newRow, 1, QStringLiteral("30")));
    // Here y came first and x completes the point. The record is made as soon as both values are
    // there, without PostRecords.
    ASSERT_TRUE(Type(newRow, 0, QStringLiteral("3")));
    ASSERT_EQ(Records().size(), 2U);
    // The two dropped entries have used up no number.
    EXPECT_EQ(Records()[1].No, 2);
    // An existing point keeps its y; without x it stays a point.
    EXPECT_FALSE(Type(0, 1, QString()));
    // Clearing x is accepted where clearing y was refused, because y alone still makes an existing
    // point.
    EXPECT_TRUE(Type(0, 0, QString()));
    EXPECT_TRUE(std::isnan(Records()[0].X));
    EXPECT_EQ(Records()[0].Y, 10);
    // A point left with neither value is removed.
    QList<QPointF> gap{QPointF(7, qQNaN())};
    // A NaN in the series loads as an empty field, which gives a record with x only. Clearing that
    // x leaves nothing, and the record goes.
    Series.replace(gap);
    Editor.Initialize(&Series, Module.X(), Module.Y(), &Source, false, -1, -1);
    ASSERT_EQ(Records().size(), 1U);
    EXPECT_TRUE(Type(0, 0, QString()));
    EXPECT_EQ(Records().size(), 0U);
    Load({{1, 10}});
    // A record left in edit without y is cancelled.
    TClientDataSet* data = Editor.DataSet();
    // Edit works on the current record, so the cursor is put on the only one first.
    data->First();
    data->Edit();
    // Clears the field in the dataset directly, past the grid, which would refuse an empty y.
    // PostRecords then cancels the edit and the stored 10 returns.
    data->FieldByName(QStringLiteral("y"))->Clear();
    Editor.PostRecords();
    EXPECT_EQ(Records()[0].Y, 10);
}

TEST_F(MeasuredValuesEditor, TheCalculatorWritesIntoTheFocusedColumn) {
    Load({{1, 10}});
    // Column 1 is y. The calculator takes its start value from the current cell and writes its
    // result there, so x must remain 1.
    Editor.Grid()->setCurrentIndex(Editor.Grid()->model()->index(0, 1));
    Editor.CalculatorResult = 42;
    Action("ActionCalculator")->trigger();
    // The calculator was opened with the y value of the record, not with 0.
    EXPECT_EQ(Editor.CalculatorShown, 10);
    EXPECT_EQ(Values(), (TPoints{{1, 42}}));
    Editor.CalculatorOk = false;
    Action("ActionCalculator")->trigger();
    EXPECT_EQ(Values(), (TPoints{{1, 42}}));
}

TEST_F(MeasuredValuesEditor, ChosenUnitsConvertTheColumnAndItsCaption) {
    const int32_t kelvin = TCalcUnits(qTemperature).UnitNoByName(QStringLiteral("K"));
    Load({{0, 1}});
    // The heading is the short caption followed by the unit name in brackets.
    EXPECT_EQ(Editor.Grid()->model()->headerData(0, Qt::Horizontal).toString(),
              Module.X()->GetHint(ahShort) + QStringLiteral(" [") +
                  Module.X()->GetCalcUnitName() + QStringLiteral("]"));
    Editor.UnitXChosen = kelvin;
    Editor.UnitsResult = QDialog::Rejected;
    Action("ActionUnits")->trigger();
    Module.X()->SetCalcUnitNo(0);
    EXPECT_EQ(Values(), (TPoints{{0, 1}}));
    Editor.UnitsResult = QDialog::Accepted;
    Action("ActionUnits")->trigger();
    ASSERT_EQ(Values().size(), 1U);
    // Accepted this time: 0 in Celsius becomes 273.15 in Kelvin, and the heading follows.
    EXPECT_NEAR(Values()[0].first, 273.15, 1E-9);
    EXPECT_TRUE(Editor.Grid()->model()->headerData(0, Qt::Horizontal).toString().endsWith(
        QStringLiteral("[K]")));
    Module.X()->SetCalcUnitNo(0);
}

TEST_F(MeasuredValuesEditor, TheUnitsDialogShowsBoundParametersAndHidesAMissingOne) {
    Load({{0, 1}});
    TFormMVUnits dialog;
    dialog.InitCalcSources(&Editor, &Source);
    // The dialog is never shown here, so isVisible would be false for both containers. isHidden
    // tells only whether a container was hidden on purpose.
    EXPECT_FALSE(dialog.ContainerX()->isHidden());
    EXPECT_EQ(dialog.LabelX()->text(), Module.X()->GetHint(ahAuto));
    TTestEditor withoutY;
    // A null pointer stands for a missing y parameter. The same dialog is then initialised again
    // and has to hide the y part it offered before.
    withoutY.Initialize(&Series, Module.X(), nullptr, &Source, false, -1, -1);
    dialog.InitCalcSources(&withoutY, &Source);
    EXPECT_FALSE(dialog.ContainerX()->isHidden());
    EXPECT_TRUE(dialog.ContainerY()->isHidden());
}

TEST(ValueTable, ShowsTheFieldsInTheDefaultOrderAndCopiesAllRows) {
    TFormValueTable table;
    TYRKClientDataSet* data = table.ClientDataSet();
    data->FieldDefs().Add(QStringLiteral("x"), ftFloat);
    data->FieldDefs().Add(QStringLiteral("c0"), ftFloat);
    // The fields and the index are defined before CreateDataSet, which builds the dataset from
    // these definitions.
    data->IndexDefs().Add(QStringLiteral("DEFAULT_ORDER"), QStringLiteral("x"));
    data->CreateDataSet();
    // Appended out of order on purpose: 3, 1, 2 must be shown as 1, 2, 3.
    for (double x : {3.0, 1.0, 2.0}) {
        data->Append();
        data->FieldByName(QStringLiteral("x"))->SetAsFloat(x);
        data->FieldByName(QStringLiteral("c0"))->SetAsFloat(10 * x);
        data->Post();
    }
    table.InitValueTable(QStringLiteral("a/b"));
    QAbstractItemModel* model = table.Grid()->model();
    ASSERT_EQ(model->columnCount(), 2);
    ASSERT_EQ(model->rowCount(), 3);
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("c0"));
    EXPECT_EQ(model->data(model->index(0, 0)).toString(), QStringLiteral("1"));
    // The last row is x = 3, so c0 is 30.
    EXPECT_EQ(model->data(model->index(2, 1)).toString(), QStringLiteral("30"));
    // The table is for viewing only; its cells do not offer editing.
    EXPECT_FALSE(model->flags(model->index(0, 1)) & Qt::ItemIsEditable);
    table.ActionClipboard()->trigger();
    const QStringList lines =
        QApplication::clipboard()->text().split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[1], QStringLiteral("1\t10"));
}

TEST(MeasuredValuesEditorScreenshot, ShowsTheGridWithItsUnits) {
    TMeasuredTestModule module;
    module.SetActive(true);
    TCalcSource source;
    source.SetLinkedCalcModule(&module);
    QScatterSeries series;
    series.append(1234.5, 2.25);
    series.append(20, 7);
    {
        // The inner block ends the life of both windows before the source is unlinked and the
        // module deactivated, since they work with both.
        TFormEditMeasuredValues editor;
        editor.Initialize(&series, module.X(), module.Y(), &source, false, -1, -1);
        editor.show();
        // Lets pending layout and paint events run before the window is grabbed.
        QApplication::processEvents();
        // The pictures go to the folder named by the environment variable, or to a folder below
        // the temporary directory when it is unset or empty.
        const QString folder = qEnvironmentVariableIsEmpty("FLUVON_ARTEFACT_DIR")
                                   ? QDir::temp().filePath(QStringLiteral("fluvon-artefacts"))
                                   : qEnvironmentVariable("FLUVON_ARTEFACT_DIR");
        ASSERT_TRUE(QDir().mkpath(folder));
        EXPECT_TRUE(editor.grab().save(QDir(folder).filePath(QStringLiteral("MeasuredValues.png"))));
        // Has the editor as its parent although it lives on the stack. Being declared later it is
        // destroyed first and leaves the parent, which then does not delete it.
        TFormMVUnits units(&editor);
        units.InitCalcSources(&editor, &source);
        units.show();
        QApplication::processEvents();
        EXPECT_TRUE(units.grab().save(QDir(folder).filePath(QStringLiteral("MeasuredValuesUnits.png"))));
    }
    source.SetLinkedCalcModule(nullptr);
    module.SetActive(false);
}

} // namespace

#include "fEditMeasuredValuesTest.moc"

// Points typed as a person types them: each key into the cell in focus,
// Tab from x to y, Return to close the point. Every character reaches the
// cell it was typed into, also after a point became a record.
TEST_F(MeasuredValuesEditor, TypedPointsKeepEveryCharacterAndTabMovesFromXToY) {
    Load({{1, 10}});
    Editor.show();
    // Keys follow the keyboard focus, and a widget has that only in the active window.
    Editor.activateWindow();
    QTableView* grid = Editor.Grid();
    grid->setFocus();
    QApplication::processEvents();
    // Looked up anew for each key: the first character opens a cell editor, which takes the focus
    // from the grid. Without any focus the grid itself gets the key.
    const auto focused = [grid] {
        return QApplication::focusWidget() ? QApplication::focusWidget() : grid;
    };
    const auto type = [&](const QString& Text) {
        for (const QChar c : Text)
            QTest::keyClick(focused(), c.toLatin1());
    };
    // Events are processed after each such key, so that the cell is closed and the current cell
    // has moved before the test looks at it.
    const auto key = [&](Qt::Key Key, Qt::KeyboardModifiers Modifiers = Qt::NoModifier) {
        QTest::keyClick(focused(), Key, Modifiers);
        QApplication::processEvents();
    };
    const auto at = [grid] { return std::pair(grid->currentIndex().row(), grid->currentIndex().column()); };
    // One record is loaded, so row 1 is the new-item row.
    grid->setCurrentIndex(grid->model()->index(1, 0));
    type(QStringLiteral("3.1"));
    key(Qt::Key_Tab);
    EXPECT_EQ(at(), std::pair(1, 1));
    type(QStringLiteral("2.5"));
    key(Qt::Key_Return);
    // The point is a record; the next one starts on the new-item row.
    EXPECT_EQ(Values(), (TPoints{{1, 10}, {3.1, 2.5}}));
    EXPECT_EQ(at(), std::pair(2, 0));
    type(QStringLiteral("7"));
    key(Qt::Key_Tab);
    type(QStringLiteral("70"));
    // Tab from y closes the point as Return does and goes on to x of the next new row, here row 3.
    key(Qt::Key_Tab);
    EXPECT_EQ(Values(), (TPoints{{1, 10}, {3.1, 2.5}, {7, 70}}));
    EXPECT_EQ(at(), std::pair(3, 0));
    // Typing over an existing value replaces it whole; Tab goes on to y,
    // Shift+Tab back to x.
    grid->setCurrentIndex(grid->model()->index(0, 0));
    type(QStringLiteral("4.25"));
    key(Qt::Key_Tab);
    EXPECT_EQ(at(), std::pair(0, 1));
    type(QStringLiteral("11"));
    // Going back also stores the value just typed: 11 must not be lost.
    key(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(at(), std::pair(0, 0));
    Editor.PostRecords();
    // The points stay in the order of entry, although x = 4.25 now stands before 3.1.
    EXPECT_EQ(Values(), (TPoints{{4.25, 11}, {3.1, 2.5}, {7, 70}}));
}
