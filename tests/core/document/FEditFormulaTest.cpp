/*
 * Drives the formula window, its memo and the memo's styler from the outside and compares what a
 * user would see: labels, check marks, titles, colours and saved bytes. A typical test fills the
 * window with SetFormula or by typing in the memo, lets it react, then reads HasChanged, the
 * result label or the formula that AcceptFormula leaves behind. The fixture supplies the module
 * kinds and collects the messages in fQuestions. Tests that depend on keyboard focus must first
 * show the window and wait until it is active. Within one test the steps build on each other, so
 * their order matters.
 */
#include "core/document/FEditFormula.h"

#include "base/forms/GraphicProc.h"
#include "core/document/UAdvFQFormulaMemoStyler.h"
#include "core/document/UFQFormula.h"
#include "tests/TestWait.h"
#include "tests/core/document/FormulaWindowsFixture.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace FEditFormulaTest {

namespace {

// Adds nothing to the fixture; it gives the window tests a suite name of their own. The styler
// test needs no window and therefore uses plain TEST.
class EditFormula : public FormulaWindows {};

// A cell without an item reads as an empty string, so a missing item and an empty text compare
// equal. The check for the empty grid row relies on this.
QString Cell(const QTableWidget* Grid, int Row, int Column) {
    const QTableWidgetItem* item = Grid->item(Row, Column);
    return item ? item->text() : QString();
}

TEST_F(EditFormula, ModuleBoxKeepsAllModulesCheckedWhenNoModuleIs) {
    TFormEditFormula editor;
    TFQCheckComboBox* box = editor.CheckComboBoxModules();
    // Other classes may be registered by the program as well.
    ASSERT_GE(box->count(), 3);
    EXPECT_EQ(box->itemText(0), QStringLiteral("Alle Module"));
    // Sorted by module name; without a factory a class answers its own name.
    QStringList names{CalcTypes::CalcSCMName(FirstKind()), CalcTypes::CalcSCMName(SecondKind())};
    // The expected order must use the same locale-aware comparison as the box, otherwise names
    // with umlauts or mixed case could sort differently here.
    std::sort(names.begin(), names.end(),
              [](const QString& A, const QString& B) { return A.localeAwareCompare(B) < 0; });
    // Searches from index 1 because entry 0 is "Alle Module". Returns -1 when the name is missing,
    // which the assertion on first then catches.
    auto entry = [&](const QString& Name) {
        for (int i = 1; i < box->count(); ++i)
            if (box->EntryData(i) == Name) return i;
        return -1;
    };
    const int first = entry(names.at(0));
    const int second = entry(names.at(1));
    // Stops the test here if an entry is missing, since both indices are used below to read and
    // click entries.
    ASSERT_GT(first, 0);
    ASSERT_GT(second, first);
    EXPECT_EQ(box->itemText(first), names.at(0));
    EXPECT_TRUE(box->Checked(0));

    // Packs the check marks into one string: "Alle Module", first, second. "011" means both
    // modules are checked and "Alle Module" is not. Other registered classes show up as the suffix
    // " and others", so a stray check mark fails the comparison too.
    auto checks = [&] {
        int others = 0;
        for (int i = 1; i < box->count(); ++i)
            if (i != first && i != second && box->Checked(i)) ++others;
        return QString::fromLatin1("%1%2%3%4")
            .arg(int(box->Checked(0)))
            .arg(int(box->Checked(first)))
            .arg(int(box->Checked(second)))
            .arg(others ? QStringLiteral(" and others") : QString());
    };
    // Clicking the checked "Alle Module" changes nothing.
    editor.ClickModuleEntry(0);
    EXPECT_EQ(checks(), QStringLiteral("100"));
    // Checking a single module takes the mark away from "Alle Module", so 100 becomes 010.
    editor.ClickModuleEntry(first);
    EXPECT_EQ(checks(), QStringLiteral("010"));
    EXPECT_EQ(box->CheckedText(), names.at(0));
    editor.ClickModuleEntry(second);
    EXPECT_EQ(checks(), QStringLiteral("011"));
    // Checking it unchecks every module.
    editor.ClickModuleEntry(0);
    EXPECT_EQ(checks(), QStringLiteral("100"));
    // Unchecking the last checked module checks it again.
    editor.ClickModuleEntry(second);
    // The first click leads from 100 to 001; this one removes the last module, and the state falls
    // back to 100 rather than 000.
    editor.ClickModuleEntry(second);
    EXPECT_EQ(checks(), QStringLiteral("100"));

    // OK: a module checked gives that module only; an empty name a new one.
    editor.ClickModuleEntry(second);
    editor.EditName()->clear();
    // Called directly, without running the dialog; the result code and the formula can be read
    // right afterwards.
    editor.AcceptFormula();
    EXPECT_EQ(editor.result(), QDialog::Accepted);
    EXPECT_EQ(editor.Formula()->Name(), QStringLiteral("Neue Formel"));
    EXPECT_FALSE(editor.Formula()->WantAllModules());
    EXPECT_EQ(editor.Formula()->ModulesString(), names.at(1));

    // Filled from a formula: its modules checked, "Alle Module" as it wants.
    TFQFormula formula;
    formula.SetName(QStringLiteral("Kv"));
    formula.SetModulesString(names.at(0));
    formula.SetWantAllModules(false);
    TFormEditFormula again;
    again.SetFormula(&formula);
    EXPECT_EQ(QString::fromLatin1("%1%2%3")
                  .arg(int(again.CheckComboBoxModules()->Checked(0)))
                  .arg(int(again.CheckComboBoxModules()->Checked(first)))
                  .arg(int(again.CheckComboBoxModules()->Checked(second))),
              QStringLiteral("010"));
    // Filling the window from a formula must not count as an edit, although it changes the check
    // marks.
    EXPECT_FALSE(again.HasChanged());
    // No module checked: OK makes the formula one for all kinds.
    again.ClickModuleEntry(first);
    EXPECT_TRUE(again.CheckComboBoxModules()->Checked(0));
    EXPECT_TRUE(again.HasChanged());
    again.AcceptFormula();
    EXPECT_TRUE(again.Formula()->WantAllModules());
    // The name was not touched, so it has to survive the change of modules.
    EXPECT_EQ(again.Formula()->Name(), QStringLiteral("Kv"));
}

TEST_F(EditFormula, ResultShowsCurrentAndSIValuesTextsAndErrors) {
    TFormulaPump pump;
    TFormEditFormula editor;
    // The document of the pump supplies the parameter values; Diameter is 40.0 mm there, as the
    // grid shows below.
    editor.SetSCM(&pump.document);
    QLabel* label = editor.LabelCalcResult();
    QTableWidget* grid = editor.ParamList();

    // A parameter shown in mm gives two results.
    editor.MemoFormula()->setPlainText(QStringLiteral("param('Diameter') * 2.5"));
    // The formula is calculated once per unit system: 40.0 * 2.5 = 100.0 with the shown unit and
    // 0.04 * 2.5 = 0.1 with SI. The label is read right after setPlainText without turning the
    // event loop, so the calculation has to happen immediately.
    EXPECT_EQ(label->text(), QStringLiteral("Ergebnis: 100.0 - mit SI-Einheiten: 0.1"));
    EXPECT_EQ(label->toolTip(),
              QStringLiteral("Ergebnis mit aktuellen Einheiten: 100.0\rErgebnis mit "
                             "SI-Einheiten als Basis fuer Parameter mit Einheit: 0.1"));
    EXPECT_EQ(editor.ResultImageIndex(), TFormEditFormula::cImageResult);
    // The row count and the used parameters are asserted first because the cells below are read by
    // fixed position.
    ASSERT_EQ(editor.UsedParams()->Count(), 1);
    ASSERT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(Cell(grid, 0, 0), QStringLiteral("Diameter"));
    EXPECT_EQ(Cell(grid, 0, 1), QStringLiteral("40.0 mm"));
    EXPECT_EQ(Cell(grid, 0, 2), QStringLiteral("0.04 m"));
    EXPECT_EQ(grid->horizontalHeaderItem(1)->text(), QStringLiteral("Wert in aktueller Einheit"));

    struct Case {
        const char* Text;
        const char* Label;
        int32_t Image;
    };
    const Case cases[] = {
        // Equal in both: one result, no hint.
        {"1234567", "Ergebnis: 1.23457 E6", TFormEditFormula::cImageResult},
        {"'Pumpe A'", "Ergebnis: Pumpe A", TFormEditFormula::cImageResult},
        {"param('X')", "Fehler: Unbekannter Parameter \"X\".", TFormEditFormula::cImageError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        editor.MemoFormula()->setPlainText(QString::fromUtf8(c.Text));
        EXPECT_EQ(label->text(), QString::fromUtf8(c.Label));
        // An empty hint also proves that the one from the two-result formula above was cleared.
        EXPECT_EQ(label->toolTip(), QString());
        EXPECT_EQ(editor.ResultImageIndex(), c.Image);
    }
    // Without used parameters the grid keeps one empty row.
    EXPECT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(Cell(grid, 0, 0), QString());

    // A text that is no formula is an error too, shown in the window.
    editor.MemoFormula()->setPlainText(QStringLiteral("1 2"));
    // Positions count from 1: in "1 2" the second number has index 2 and is reported as character
    // 3.
    EXPECT_EQ(label->text(),
              QStringLiteral("Fehler: Syntaxfehler bei Zeichen 3: Unerwartetes Symbol \"2\"."));
    EXPECT_EQ(editor.ResultImageIndex(), TFormEditFormula::cImageError);
}

TEST_F(EditFormula, TrailingBlanksLeaveTheFormulaUnchangedLetterCaseDoesNot) {
    TFQFormula formula;
    formula.SetName(QStringLiteral("Kv"));
    // The stored text has a Windows line end while the memo returns a plain "\n". The comparison
    // must treat both as equal, or the window would report a change right after loading.
    formula.SetFormula(QStringLiteral("1 +\r\n2"));
    TFormEditFormula editor;
    editor.SetFormula(&formula);
    EXPECT_FALSE(editor.HasChanged());
    EXPECT_EQ(editor.windowTitle(), QStringLiteral("Formel bearbeiten"));

    // Puts the cursor at the end of the first line, so the blanks land inside the text and not at
    // its very end. Blanks before a line break must be ignored as well.
    QTextCursor cursor(editor.MemoFormula()->document()->findBlockByNumber(0));
    cursor.movePosition(QTextCursor::EndOfBlock);
    editor.MemoFormula()->setTextCursor(cursor);
    QTest::keyClicks(editor.MemoFormula(), QStringLiteral("   "));
    // Shows that the blanks really are in the memo; only the comparison leaves them out.
    EXPECT_EQ(editor.MemoFormula()->toPlainText(), QStringLiteral("1 +   \n2"));
    EXPECT_FALSE(editor.HasChanged());
    // Line breaks at the end do not count either.
    editor.MemoFormula()->moveCursor(QTextCursor::End);
    QTest::keyClick(editor.MemoFormula(), Qt::Key_Return);
    EXPECT_FALSE(editor.HasChanged());

    editor.MemoFormula()->setPlainText(QStringLiteral("param('a')"));
    formula.SetFormula(QStringLiteral("param('a')"));
    editor.SetFormula(&formula);
    EXPECT_FALSE(editor.HasChanged());
    editor.MemoFormula()->setPlainText(QStringLiteral("Param('a')"));
    EXPECT_TRUE(editor.HasChanged());
    EXPECT_EQ(editor.windowTitle(), QStringLiteral("Formel bearbeiten - geaendert"));
    // Going back to the stored text clears the changed state, so it follows from a comparison and
    // is not a flag that stays set after the first edit.
    editor.MemoFormula()->setPlainText(QStringLiteral("param('a')"));
    EXPECT_FALSE(editor.HasChanged());
    // The name compares exactly.
    editor.EditName()->setText(QStringLiteral("KV"));
    // The formula text equals the stored one at this point, so only the name, "KV" against "Kv",
    // can cause the change.
    EXPECT_TRUE(editor.HasChanged());
}

TEST_F(EditFormula, KeypadPlusAndMinusKeepTheFontBetween8And36Points) {
    TFormEditFormula editor;
    TFQFormulaMemo* memo = editor.MemoFormula();
    // The starting size depends on the system's font, so the first step is checked relative to it.
    const int start = memo->font().pointSize();
    QTest::keyClick(memo, Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier);
    EXPECT_EQ(memo->font().pointSize(), start + 1);
    // The key is consumed: nothing is typed.
    EXPECT_EQ(memo->toPlainText(), QString());
    // From 8 to 36 points there are 28 steps, so 40 key presses reach the limit from any size in
    // the range and show that further presses have no effect.
    for (int i = 0; i < 40; ++i)
        QTest::keyClick(memo, Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier);
    EXPECT_EQ(memo->font().pointSize(), 36);
    for (int i = 0; i < 40; ++i)
        QTest::keyClick(memo, Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier);
    EXPECT_EQ(memo->font().pointSize(), 8);
    // The plus key of the main keyboard is typed.
    QTest::keyClick(memo, Qt::Key_Plus, Qt::NoModifier);
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("+"));
}

TEST_F(EditFormula, OKIsTheDefaultButtonOnlyWhileTheEditorLacksTheFocus) {
    TFormEditFormula editor;
    editor.show();
    editor.activateWindow();
    // Without an active window setFocus would not deliver the focus, and the default button would
    // not switch.
    ASSERT_TRUE(TestWait::Active(&editor));
    editor.EditName()->setFocus();
    EXPECT_TRUE(editor.ButtonOK()->isDefault());
    editor.MemoFormula()->setFocus();
    EXPECT_FALSE(editor.ButtonOK()->isDefault());
    // Enter in the editor starts a new line, the window stays.
    QTest::keyClick(editor.MemoFormula(), Qt::Key_Return);
    EXPECT_TRUE(editor.isVisible());
    // Exactly one line break: the key reached the memo once and did not trigger OK.
    EXPECT_EQ(editor.MemoFormula()->toPlainText(), QStringLiteral("\n"));
    editor.EditName()->setFocus();
    EXPECT_TRUE(editor.ButtonOK()->isDefault());
    // The focused field takes the focus colours of the options.
    const QColor focus = editor.EditName()->palette().color(QPalette::Base);
    const QColor normal = editor.MemoFormula()->palette().color(QPalette::Base);
    EXPECT_EQ(focus, GraphicProc::ToQColor(GraphicProc::ColorToRGB(
                         UMainOptions::MainOptions()->EditBgColorFocus())));
    EXPECT_EQ(normal, GraphicProc::ToQColor(GraphicProc::ColorToRGB(
                          UMainOptions::MainOptions()->EditBgColorNormal())));
}

TEST_F(EditFormula, FormulaTextFilesRoundTripAndOldFilesOpenWithTheirUmlauts) {
    QTemporaryDir dir;
    TFormEditFormula editor;
    const QString text = QStringLiteral("// Länge in m\nparam('Länge', 'value') * 2");
    editor.MemoFormula()->setPlainText(text);
    const QString saved = dir.filePath(QStringLiteral("Formel.fqform"));
    ASSERT_TRUE(editor.SaveFile(saved));
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    file.close();
    // Files are saved as UTF-8 with a byte-order mark, which lets OpenFile tell them from old
    // files without one.
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    // Skips the three bytes of the mark. The file was opened without text translation, so this
    // also checks that line ends are written as plain "\n".
    EXPECT_EQ(QString::fromUtf8(bytes.mid(3)), text);

    TFormEditFormula other;
    ASSERT_TRUE(other.OpenFile(saved));
    EXPECT_EQ(other.MemoFormula()->toPlainText(), text);
    // This window was never given a formula, so the text loaded from the file counts as a change.
    EXPECT_TRUE(other.HasChanged());

    struct Case {
        const char* Name;
        QByteArray Bytes;
    };
    const Case cases[] = {
        // No byte-order mark: Windows-1252, line ends of Windows.
        {"ansi.txt", QByteArray("'L\xE4nge' // \x80\r\n'\xFC'")},
        {"utf16.txt", QByteArray("\xFF\xFE", 2) +
                          QByteArray(reinterpret_cast<const char*>(u"'Länge' // €\r\n'ü'"),
                                     int(sizeof(u"'Länge' // €\r\n'ü'") - 2))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString name = dir.filePath(QLatin1String(c.Name));
        QFile out(name);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(c.Bytes);
        // Closing writes the buffered bytes to disk before the window reads the file.
        out.close();
        ASSERT_TRUE(other.OpenFile(name));
        EXPECT_EQ(other.MemoFormula()->toPlainText(), QStringLiteral("'Länge' // €\n'ü'"));
    }
    // A file that is not there is reported and changes nothing.
    EXPECT_FALSE(other.OpenFile(dir.filePath(QStringLiteral("missing.txt"))));
    // Exactly one message also means that the saves and opens before it reported nothing.
    ASSERT_EQ(fQuestions.size(), 1);
    EXPECT_TRUE(fQuestions.at(0).contains(QStringLiteral("missing.txt")));
    EXPECT_EQ(other.MemoFormula()->toPlainText(), QStringLiteral("'Länge' // €\n'ü'"));
}

TEST(FormulaStyler, ColoursWordGroupsCommentsNumbersQuotesAndDelimiters) {
    // Declared before the styler so that it is destroyed after it.
    QTextDocument document;
    TAdvFQFormulaMemoStyler styler(&document);
    document.setPlainText(QStringLiteral(
        "ParamU sqrt and DisplayText // x\n{x} 12 'a' ( sqrtx Paramx x12\n{a\nb} round $1F"));
    // A styler given a document colours it on the next turn of the event loop.
    styler.rehighlight();
    // Expected format of one word; Block is the line number counted from 0, and the first
    // occurrence of Word in that line is meant.
    struct Case {
        int Block;
        const char* Word;
        QColor Color; // invalid: not coloured
        bool Bold;
        bool Italic;
    };
    const QColor green(0, 128, 0), blue(0, 0, 255), navy(0, 0, 128), fuchsia(255, 0, 255),
        red(255, 0, 0);
    // Longer words such as sqrtx or x12 must stay plain, so names and numbers only match as whole
    // words. "{a" and "b}" belong to one comment across two lines, which requires the styler to
    // carry its state from one line to the next.
    const Case cases[] = {
        {0, "ParamU", green, true, false},       {0, "sqrt", blue, true, false},
        {0, "and", green, true, false},          {0, "DisplayText", blue, false, false},
        {0, "// x", navy, false, true},          {1, "{x}", navy, false, true},
        {1, "12", fuchsia, true, false},         {1, "'a'", blue, false, false},
        {1, "(", red, false, false},             {1, " ", red, false, false},
        {1, "sqrtx", QColor(), false, false},    {1, "Paramx", QColor(), false, false},
        {1, "x12", QColor(), false, false},      {2, "{a", navy, false, true},
        {3, "b}", navy, false, true},            {3, "round", blue, true, false},
        {3, "$1F", fuchsia, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Word);
        const QString line = document.findBlockByNumber(c.Block).text();
        const int at = int(line.indexOf(QString::fromUtf8(c.Word)));
        ASSERT_GE(at, 0);
        // Checks each character, so a word that is coloured only in part fails. The byte length
        // serves as the character count because the words are plain ASCII.
        for (int i = at; i < at + int(qstrlen(c.Word)); ++i) {
            const QTextCharFormat format = styler.FormatAt(c.Block, i);
            if (!c.Color.isValid()) {
                // Asks for the property itself, since an unset foreground would still return a
                // default colour. Weight and slant are not compared for such words.
                EXPECT_FALSE(format.hasProperty(QTextFormat::ForegroundBrush)) << i;
                continue;
            }
            EXPECT_EQ(format.foreground().color(), c.Color) << i;
            EXPECT_EQ(format.fontWeight() == QFont::Bold, c.Bold) << i;
            EXPECT_EQ(format.fontItalic(), c.Italic) << i;
        }
    }
    EXPECT_EQ(TAdvFQFormulaMemoStyler::Hints().size(), 6);
    // The name is passed in lower case while the hint starts with a capital letter, so the lookup
    // must not depend on that difference.
    EXPECT_EQ(TAdvFQFormulaMemoStyler::HintOf(QStringLiteral("round")),
              QStringLiteral("Round(Number, # of Digits)"));
}

TEST_F(EditFormula, OpenParenthesisOffersTheParameterHints) {
    TFormEditFormula editor;
    editor.show();
    editor.activateWindow();
    ASSERT_TRUE(TestWait::Active(&editor));
    TFQFormulaMemo* memo = editor.MemoFormula();
    memo->setFocus();
    QTest::keyClicks(memo, QStringLiteral("root("));
    EXPECT_TRUE(memo->Completer()->popup()->isVisible());
    // The hint is chosen by the word in front of the parenthesis, here "root".
    EXPECT_EQ(memo->CurrentHint(), QStringLiteral("Root(Radicant, Degree)"));
    // The list offers all six hints, as many as Hints() returns, and is not narrowed to the typed
    // function.
    EXPECT_EQ(memo->Completer()->completionCount(), 6);
    // Going on typing closes the list and reaches the text.
    QTest::keyClicks(memo, QStringLiteral("8"));
    EXPECT_FALSE(memo->Completer()->popup()->isVisible());
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("root(8"));
    // A decimal point offers nothing.
    QTest::keyClicks(memo, QStringLiteral(".5"));
    EXPECT_FALSE(memo->Completer()->popup()->isVisible());
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("root(8.5"));
}

} // namespace

} // namespace FEditFormulaTest
