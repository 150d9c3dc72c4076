/*
 * Runs whole exports of text templates and checks results, messages and the state left behind. A
 * test writes a template and calculation files into a temporary folder, obtains the template from
 * the global list or builds a counting writer, sets the mode and the calculations and then calls
 * Process. Errors of a run do not leave Process; they are seen in LastError and in the recorded
 * message boxes. The global template list, the registry of result windows, the hook for the
 * current calculation and the progress window are shared by the whole program. Tests that point
 * one of these at local objects therefore have to detach it before those objects go.
 */
#include "base/forms/YRKComCtrls.h"
#include "base/forms/fCustomProgress.h"
#include "base/rtl/FloatFormat.h"
#include "base/units/CalcUnit.h"
#include "core/document/UFQFile.h"
#include "core/document/UFQFileList.h"
#include "core/export/Fluvon.Export.Ascii.h"
#include "core/export/Fluvon.Export.Register.h"
#include "core/export/Fluvon.Export.TempGlobalList.h"
#include "tests/core/export/ExportTestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace FluvonExportTemplateTest {

using Fluvon::Export::Register::ExportFormats;
using Fluvon::Export::TempGlobalList::ExpTempGlobalList;
using ExportTestFiles::ReadBytes;
using ExportTestFiles::SaveCalculation;
using ExportTestFiles::WriteText;

namespace {

QString ReadText(const QString& name) {
    return QString::fromUtf8(ReadBytes(name));
}

// A line of a calculation: its full file name, a tab and its identifier.
const QByteArray cLine = "{FullFileName}\t{Param(Identifier, DisplayText)}\r\n";
// The same line for every calculation of the run.
const QByteArray cCalcLoop = "{Loop(c, Calculations)}" + cLine + "{End}";

// A text template with its UTF-8 settings file beside it.
QString MakeTemplate(const QTemporaryDir& dir, const QString& name, const QByteArray& count,
                     const QByteArray& body = cLine) {
    // The caption holds a comma and the description the stored form of a line break, so that tests
    // can see both read correctly. The count decides how the calculations are spread over result
    // files.
    const QString full = dir.filePath(name);
    WriteText(full, body);
    WriteText(
        full + QStringLiteral(".fqe_u8"),
        "[Informations]\r\nCaption=Liste, kurz\r\nDescription=a||b\r\n[Calculations]\r\nCount=" +
            count + "\r\n");
    // The name of the template, not of its settings file; tests append the settings extension
    // themselves.
    return full;
}

// Answers every box and records its text.
class ExportTemplateTest : public ExportTestFiles::TExportTest {
protected:
    // The global list starts empty, whatever templates earlier tests left in it.
    void SetUp() override {
        TExportTest::SetUp();
        // Needed because the tests compare absolute counts of the list.
        ExpTempGlobalList().Clear();
    }
};

} // namespace

TEST_F(ExportTemplateTest, GlobalListKeepsOneTemplatePerFileAndFindsItBySettingsName) {
    const QString name = MakeTemplate(Dir, QStringLiteral("report.txt"), "Continous");
    // With false the list is only searched, and an unknown file gives null. With true a missing
    // template is created and kept.
    EXPECT_EQ(ExpTempGlobalList().TemplateOfFileName(name, false), nullptr);
    TExportTemplate* t = ExpTempGlobalList().TemplateOfFileName(name, true);
    ASSERT_NE(t, nullptr);
    // The class follows from the extension, here txt.
    EXPECT_NE(dynamic_cast<TTxtExpTemplate*>(t), nullptr);
    EXPECT_EQ(t->FileName(), QFileInfo(name).absoluteFilePath());
    EXPECT_EQ(t->Caption(), QStringLiteral("Liste, kurz"));
    EXPECT_EQ(t->Description(), QStringLiteral("a\r\nb"));
    // The name of either settings file leads to the template it belongs to, whatever the case of
    // the extension. The same pointer comes back, so no second template is made for the file.
    EXPECT_EQ(ExpTempGlobalList().TemplateOfFileName(name + QStringLiteral(".fqe_u8"), true), t);
    EXPECT_EQ(ExpTempGlobalList().TemplateOfFileName(name + QStringLiteral(".FQE"), false), t);
    EXPECT_EQ(ExpTempGlobalList().Count(), 1);

    // A deleted template takes itself off the list, so a later search cannot return a dead
    // pointer.
    delete t;
    EXPECT_EQ(ExpTempGlobalList().Count(), 0);
    EXPECT_EQ(ExpTempGlobalList().TemplateOfFileName(name, false), nullptr);

    // An extension without a registered writer is refused.
    EXPECT_THROW(
        ExpTempGlobalList().TemplateOfFileName(Dir.filePath(QStringLiteral("x.doc")), true),
        EFQExport);
    // The refusal is the exception alone, without a message box.
    EXPECT_TRUE(Boxes.isEmpty());
}

TEST_F(ExportTemplateTest, SelectionWritesOneLinePerCalculationAndSavesUnique) {
    const QString a = SaveCalculation(Dir, QStringLiteral("a.FCV"), QStringLiteral("Ventil A"));
    const QString b = SaveCalculation(Dir, QStringLiteral("b.FCV"), QStringLiteral("Ventil B"));
    // One of them open: its open file is used, unchanged on disk.
    TFQFile open;
    open.Load(b);
    TExportTemplate* t = ExpTempGlobalList().TemplateOfFileName(
        MakeTemplate(Dir, QStringLiteral("report.txt"), "Continous", cCalcLoop), true);
    ASSERT_NE(t, nullptr);
    // The result files are reached through the text writer class, not through the general template
    // type.
    auto* ascii = dynamic_cast<TAsciiExpTemplate*>(t);
    ASSERT_NE(ascii, nullptr);
    t->SetCalculationMode(etcmSelection);
    t->AddCalculation(a);
    t->AddCalculation(b);
    // Counts the file opened above as well. The run may open files of its own but has to end with
    // the same number.
    const int32_t filesBefore = UFQFile::FQFileList()->Count();
    t->Process(emExport, -1);
    EXPECT_EQ(t->LastError(), QString());
    EXPECT_TRUE(Boxes.isEmpty()) << Boxes.join(u'|').toStdString();
    // The work file of the run is gone again.
    EXPECT_EQ(UFQFile::FQFileList()->Count(), filesBefore);
    // Two calculations but one result, since the template itself loops over them in a continuous
    // layout.
    ASSERT_EQ(t->ExpFileCount(), 1);
    // The line break behind the loop's end ends the text.
    EXPECT_EQ(ascii->GetExpFiles(0)->Lines(),
              QStringList({a + QStringLiteral("\tVentil A"), b + QStringLiteral("\tVentil B"),
                           QString()}));
    // An index behind the last result gives null and does not throw.
    EXPECT_EQ(ascii->GetExpFiles(1), nullptr);

    QTemporaryDir out;
    // Saved twice into the same folder on purpose: the second call must not overwrite the first
    // file but adds a number to the name.
    t->SaveResult(out.path(), false, QString());
    t->SaveResult(out.path(), false, QString());
    // One continuous result, named by the first calculation.
    EXPECT_TRUE(ReadText(out.filePath(QStringLiteral("Ventil A.txt"))).contains(u"Ventil B"));
    EXPECT_TRUE(QFileInfo::exists(out.filePath(QStringLiteral("Ventil A (1).txt"))));

    // The results stay in the template after saving, which is why it could be saved twice; the
    // cleanup drops them.
    t->CleanupTemplate();
    EXPECT_EQ(t->ExpFileCount(), 0);
}

// The body has no loop, so it is filled once for each calculation. The names must suit a file
// system: the umlaut of the first identifier becomes "Ae".
TEST_F(ExportTemplateTest, MultiFileLayoutNamesEachResultByItsCalculation) {
    const QString a = SaveCalculation(Dir, QStringLiteral("a.FCV"), QStringLiteral("Ventil Ä"));
    const QString b = SaveCalculation(Dir, QStringLiteral("b.FCV"), QString());
    TExportTemplate* t = ExpTempGlobalList().TemplateOfFileName(
        MakeTemplate(Dir, QStringLiteral("each.txt"), "MultiFile"), true);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->CalcCount(), etccMultiFile);
    // Two selected calculations must give two results, in the order in which they were added.
    t->SetCalculationMode(etcmSelection);
    t->AddCalculation(a);
    t->AddCalculation(b);
    t->Process(emExport);
    auto* ascii = dynamic_cast<TAsciiExpTemplate*>(t);
    ASSERT_EQ(t->ExpFileCount(), 2);
    EXPECT_EQ(ascii->GetExpFiles(0)->Name(), QStringLiteral("Ventil Ae"));
    // Without identifier: the caption and the position.
    EXPECT_EQ(ascii->GetExpFiles(1)->Name(), QStringLiteral("Liste, kurz 1"));
    // The identifier is empty, so the line ends with the tab. The position in the name above
    // counts from zero, which makes the second calculation number 1.
    EXPECT_EQ(ascii->GetExpFiles(1)->Lines(), QStringList({b + u'\t'}));
}

// Calculations read by name one after the other into the same work file:
// every command, repeated or not, shows the calculation the scan stands on.
TEST_F(ExportTemplateTest, ValuesOfCalculationsReadByNameStayWithTheirCalculation) {
    // Writes a calculation with the single item p. Its shown text "x" differs from its value, so
    // the output tells which of the two was used.
    const auto save = [&](const QString& AName, Extended AValue, const QString& AClass) {
        TFQFile file;
        TQorBinaryTag* tag = file.ItemsTag()->AddTag(QStringLiteral("p"), nullptr, true, false);
        file.AddStrAttr(tag, QStringLiteral("ClassName"), AClass);
        file.AddStrAttr(tag, QStringLiteral("Caption"), AName);
        file.AddStrAttr(tag, QStringLiteral("DisplayText"), QStringLiteral("x"));
        file.AddExtendedAttr(tag, QStringLiteral("Value"), AValue);
        // Quantity and unit number travel with the value; the unit name and the converted number
        // in the output depend on them.
        file.AddLongIntAttr(tag, QStringLiteral("CalcQuantity"), qPressureDropBar);
        file.AddLongIntAttr(tag, QStringLiteral("CalcUnitNo"), 1);
        file.AddBooleanAttr(tag, QStringLiteral("Utilized"), true);
        file.StructureTag();
        const QString full = Dir.filePath(AName + QStringLiteral(".FCV"));
        file.Save(full, false);
        return full;
    };
    const QString parameter = QStringLiteral("TInputParameter");
    const QString a = save(QStringLiteral("a"), 1.25L, parameter);
    const QString b = save(QStringLiteral("b"), 7.5L, parameter);
    // A class this program does not know: its shown text stands for the value.
    const QString c = save(QStringLiteral("c"), 3.0L, QStringLiteral("TNoSuchItem"));
    // The value is asked for twice in a line, with the unit between, so a repeated command that
    // kept the value of an earlier calculation would show up.
    TExportTemplate* t = ExpTempGlobalList().TemplateOfFileName(
        MakeTemplate(Dir, QStringLiteral("values.txt"), "Continous",
                     "{Loop(c, Calculations)}{Param(p, Caption)} "
                     "{Param(p, Value, alLeft, 0, 0.00)} {Param(p, Unit)} "
                     "{Param(p, Value, alLeft, 0, 0.00)}\r\n{End}"),
        true);
    ASSERT_NE(t, nullptr);
    t->SetCalculationMode(etcmSelection);
    // The first calculation comes again at the end: a name may be selected twice, and its values
    // must return after two others have been read.
    for (const QString& name : {a, b, c, a})
        t->AddCalculation(name);
    // The second run on the same template must replace the result of the first one, not add to it,
    // and must not reuse values left over from it.
    for (int run = 0; run < 2; ++run) {
        t->Process(emExport);
        EXPECT_EQ(t->LastError(), QString());
        ASSERT_EQ(t->ExpFileCount(), 1);
        const QString bar = TQuantityArray::GetUnitName(qPressureDropBar, 1);
        // Without a unit name the comparison below would prove little.
        ASSERT_FALSE(bar.isEmpty());
        // The expected number goes through the program's own unit conversion and formatting, so
        // the test holds whatever factor the unit has. For "a" the line is the name, the number,
        // the unit and the number again.
        const auto line = [&](const QString& AName, Extended AValue) {
            const QString v = Rtl::FormatFloat(
                QStringLiteral("0.00"), CalcUnit::GetUnitValue(AValue, 1, qPressureDropBar));
            return AName + u' ' + v + u' ' + bar + u' ' + v;
        };
        // For the unknown class the text "x" replaces both numbers, while the unit is still
        // printed. The last empty string comes from the line break that each pass of the loop
        // writes.
        EXPECT_EQ(dynamic_cast<TAsciiExpTemplate*>(t)->GetExpFiles(0)->Lines(),
                  QStringList({line(QStringLiteral("a"), 1.25L), line(QStringLiteral("b"), 7.5L),
                               QStringLiteral("c x ") + bar + QStringLiteral(" x"), line(QStringLiteral("a"), 1.25L),
                               QString()}));
    }
}

// One template goes through several failing runs in a row, so each step also shows that the
// failure before it has not spoiled the template.
TEST_F(ExportTemplateTest, FailuresStayInsideTheRunAndAreReportedOnce) {
    const QString name = MakeTemplate(Dir, QStringLiteral("report.txt"), "Continous");
    TExportTemplate* t = ExpTempGlobalList().TemplateOfFileName(name, true);
    ASSERT_NE(t, nullptr);

    // A selected calculation that cannot be read.
    t->SetCalculationMode(etcmSelection);
    t->AddCalculation(Dir.filePath(QStringLiteral("missing.FCV")));
    // The unreadable file must not reach the caller as an exception; the run turns it into
    // LastError and one box with the same text.
    EXPECT_NO_THROW(t->Process(emExport));
    EXPECT_FALSE(t->LastError().isEmpty());
    ASSERT_EQ(Boxes.size(), 1);
    EXPECT_TRUE(Boxes[0].contains(t->LastError()));

    // A caller that passes the error on shows no box.
    t->SetWantErrorBox(false);
    // The error is still recorded, but the number of boxes stays at one.
    t->Process(emExport);
    EXPECT_FALSE(t->LastError().isEmpty());
    EXPECT_EQ(Boxes.size(), 1);
    t->SetWantErrorBox(true);

    // A mode without meaning.
    t->ClearCalculations();
    // The run fails on the mode itself, with the selection emptied, and must leave the mode as the
    // caller set it.
    t->SetCalculationMode(etcmSomeOpen);
    t->Process(emExport);
    EXPECT_EQ(t->LastError(), QStringLiteral("Fehlerhafte Berechnungsauswahl! [0]"));
    EXPECT_EQ(t->CalculationMode(), etcmSomeOpen);

    // The template file itself is gone.
    QFile::remove(name);
    // Back to a valid mode, so the complaint about the mode cannot come up again.
    t->SetCalculationMode(etcmSelection);
    t->Process(emExport);
    EXPECT_FALSE(t->LastError().isEmpty());
    // One box each for the missing calculation, the bad mode and the missing template; the run
    // with boxes switched off added none.
    EXPECT_EQ(Boxes.size(), 3);

    // A check pass runs over the current calculation only and keeps the mode.
    QFile::copy(Dir.filePath(QStringLiteral("report.txt.fqe_u8")), name);
    // The copy could be made because the template file was removed before; QFile::copy does not
    // overwrite. The settings text serves as template text here, and with no calculation selected
    // the check still ends without an error.
    t->Process(emCheck);
    EXPECT_EQ(t->LastError(), QString());
    EXPECT_EQ(t->CalculationMode(), etcmSelection);
}

TEST_F(ExportTemplateTest, ShowResultGoesToTheWindowRegisteredForTheClass) {
    TExportTemplate* t = ExpTempGlobalList().TemplateOfFileName(
        MakeTemplate(Dir, QStringLiteral("report.txt"), "Continous"), true);
    ASSERT_NE(t, nullptr);
    // Nothing registered yet for text results: nothing happens.
    if (!ExportFormats().HasResultForm(QStringLiteral("TXT"))) {
        // The registry outlives a single test, so this is tried only while no window is registered
        // for the identifier.
        EXPECT_NO_THROW(t->ShowResult());
    }
    TExportTemplate* shown = nullptr;
    ExportFormats().RegisterResultForm(QStringLiteral("TXT"),
                                       [&shown](TExportTemplate* T) { shown = T; });
    // Taken after the first registration, so the second one must replace the entry and leave the
    // count alone.
    const int32_t count = ExportFormats().Count();
    // The same identifier keeps one entry; identifiers compare with case.
    ExportFormats().RegisterResultForm(QStringLiteral("TXT"),
                                       [&shown](TExportTemplate* T) { shown = T; });
    EXPECT_EQ(ExportFormats().Count(), count);
    EXPECT_EQ(ExportFormats().IndexOfIdent(QStringLiteral("txt")), -1);
    t->ShowResult();
    EXPECT_EQ(shown, t);
    // The registered function refers to a local variable of this test and has to be taken out
    // before the test ends.
    ExportFormats().RegisterResultForm(QStringLiteral("TXT"), nullptr);

    // Extensions are matched without regard to case and with or without the dot, unlike the
    // identifiers above. An unknown one gives etkNone, not an error.
    EXPECT_EQ(TExportFormats::TempKindOfExt(QStringLiteral(".HTML")), etkHtml);
    EXPECT_EQ(TExportFormats::TempKindOfExt(QStringLiteral("doc")), etkNone);
    EXPECT_EQ(t->KindExtension(), QStringLiteral("txt"));
}

TEST_F(ExportTemplateTest, CurrentModeExportsTheWindowsCalculation) {
    const QString a = SaveCalculation(Dir, QStringLiteral("a.FCV"), QStringLiteral("Ventil A"));
    TFQFile file;
    file.Load(a);
    QObject form;
    // The hook tells the template which calculation a window shows. It answers for this one form
    // and gives null for another.
    TExportTemplate::SetCurrentCalculationHook(
        [&](QObject* Form) { return Form == &form ? &file : nullptr; });
    TExportTemplate* t = ExpTempGlobalList().TemplateOfFileName(
        MakeTemplate(Dir, QStringLiteral("report.txt"), "Continous"), true);
    ASSERT_NE(t, nullptr);
    t->SetCalculationMode(etcmCurrent);
    // The calculation of the window is not part of the selection, so the count stays at zero
    // although the run has something to export.
    EXPECT_EQ(t->CalculationCount(), 0);
    t->SetFQForm(&form);
    t->Process(emExport);
    // Removed before the ASSERT that follows, which can leave the test early; the function refers
    // to the local form and file.
    TExportTemplate::SetCurrentCalculationHook(nullptr);
    ASSERT_EQ(t->ExpFileCount(), 1);
    // The text ends without a line break although the template line has one.
    EXPECT_EQ(dynamic_cast<TAsciiExpTemplate*>(t)->ResultAsString(0),
              a + QStringLiteral("\tVentil A"));
}

namespace {

// A text writer that counts its scans and, at one calculation, has the
// progress window report cancel.
class TCountingTemplate : public TTxtExpTemplate {
public:
    using TTxtExpTemplate::TTxtExpTemplate;
    // Counts the passes over the template text. It is not reset between runs.
    int32_t Scans = 0;
    // Index of the calculation at which the cancel is reported, counted from zero; -1 stands for
    // no cancel.
    int32_t CancelAt = -1;

protected:
    // The base class finishes its step before the cancel is set, so the calculation at that index
    // is still written in full. The window is tested for null because most tests run without one.
    void DoParseStep() override {
        ++Scans;
        TTxtExpTemplate::DoParseStep();
        if (CurrentCalculationIndex() == CancelAt && fCustomProgress::FormProgress)
            fCustomProgress::FormProgress->SetCanceled(true);
    }
};

// A calculation file with one page in its structure.
QString SaveStructuredCalculation(const QTemporaryDir& dir, const QString& name) {
    // Unlike the files from SaveCalculation, which count as lacking structure information in the
    // page loop test, this one has a page to loop over. The file name serves as identifier.
    TFQFile file;
    TQorBinaryTag* tag =
        file.ItemsTag()->AddTag(QStringLiteral("Identifier"), nullptr, true, false);
    file.AddStrAttr(tag, QStringLiteral("DisplayText"), name);
    TQorBinaryTag* page = file.StructureTag()->AddTag(QStringLiteral("Page1"), nullptr, false, false);
    file.AddStrAttr(page, QStringLiteral("Caption"), QStringLiteral("Seite"));
    const QString full = dir.filePath(name);
    file.Save(full, false);
    return full;
}

class ExportRunTest : public ExportTemplateTest {
protected:
    // File names count from 0 and identifiers from 1: c0.FCV holds V1. Calling it again in the
    // same test writes the same files anew and returns the same names.
    QStringList Calcs(int32_t ACount) {
        QStringList files;
        for (int32_t i = 0; i < ACount; ++i)
            files << SaveCalculation(Dir, QStringLiteral("c%1.FCV").arg(i),
                                     QStringLiteral("V%1").arg(i + 1));
        return files;
    }
    TCountingTemplate* Make(const QByteArray& ABody, const QByteArray& ACount,
                            const QStringList& AFiles) {
        // Built directly, because the global list would create the normal text writer and not the
        // counting one. The running number gives each template of a test its own file.
        auto* t = new TCountingTemplate(
            MakeTemplate(Dir, QStringLiteral("run%1.txt").arg(++fMade), ACount, ABody));
        t->SetCalculationMode(etcmSelection);
        for (const QString& file : AFiles)
            t->AddCalculation(file);
        return t;
    }

private:
    // Googletest makes a new fixture object for each test, so the numbering starts afresh with
    // run1.txt.
    int32_t fMade = 0;
};

// Compared with the recorded boxes word for word, so a change to the program's message has to be
// made here too.
const QString cNoIteration = QStringLiteral(
    "Die Berechnungen koennen nicht fortlaufend in eine Datei geschrieben werden, da die "
    "Vorlage keine entsprechende Iteration enthaelt.");

} // namespace

TEST_F(ExportRunTest, ContinuousTemplateWithoutCalculationLoopGetsAPagePerCalculation) {
    TCountingTemplate* t = Make("{Param(Identifier, DisplayText)}\r\n", "Continous", Calcs(3));
    t->Process(emExport);
    EXPECT_EQ(t->LastError(), QString());
    EXPECT_EQ(Boxes, QStringList(cNoIteration));
    // The fallback changes the layout of the template itself, not just that of the run. One file
    // is still written, but the template is scanned once per calculation.
    EXPECT_EQ(t->CalcCount(), etccMultiPage);
    EXPECT_EQ(t->Scans, 3);
    ASSERT_EQ(t->ExpFileCount(), 1);
    // Each identifier stands on a page of its own, and three empty lines separate it from the
    // next.
    EXPECT_EQ(t->GetExpFiles(0)->Lines(),
              QStringList({"V1", "", "", "", "V2", "", "", "", "V3"}));

    // With a loop over the calculations one scan writes everything, silently.
    Boxes.clear();
    TCountingTemplate* loop = Make(cCalcLoop, "Continous", Calcs(3));
    loop->Process(emExport);
    EXPECT_TRUE(Boxes.isEmpty()) << Boxes.join(u'|').toStdString();
    EXPECT_EQ(loop->Scans, 1);
    EXPECT_EQ(loop->CalcCount(), etccContinous);
    ASSERT_EQ(loop->ExpFileCount(), 1);
    // Three lines from the loop and the empty one behind the last line break.
    EXPECT_EQ(loop->GetExpFiles(0)->Lines().size(), 4);
    EXPECT_TRUE(loop->ResultAsString(0).contains(QStringLiteral("\tV3")));
}

TEST_F(ExportRunTest, CheckRunsOverTheWindowsCurrentCalculationAndKeepsTheMode) {
    const QStringList files = Calcs(3);
    TFQFile current;
    // The window shows the second file while all three are selected, so the single scan proves
    // that the check ignores the selection.
    current.Load(files[1]);
    QObject form;
    TExportTemplate::SetCurrentCalculationHook(
        [&](QObject* Form) { return Form == &form ? &current : nullptr; });
    // Declared after the file and the form and so run before they are destroyed, also when the
    // test ends early.
    auto unhook = qScopeGuard([] { TExportTemplate::SetCurrentCalculationHook(nullptr); });
    TCountingTemplate* t = Make("{Param(Identifier, DisplayText)}", "Continous", files);
    t->SetFQForm(&form);
    // The template is continuous and has no loop, which an export reports in a box; the check says
    // nothing and leaves the layout question to the export.
    t->Process(emCheck);
    EXPECT_EQ(t->CalculationMode(), etcmSelection);
    EXPECT_EQ(t->Scans, 1);
    EXPECT_EQ(t->ExportMode(), emCheck);
    // A check leaves no results behind.
    EXPECT_EQ(t->ExpFileCount(), 0);
    EXPECT_TRUE(Boxes.isEmpty()) << Boxes.join(u'|').toStdString();
}

TEST_F(ExportRunTest, CancelStopsAfterTheCurrentCalculation) {
    TFormCustomProgress progress;
    fCustomProgress::FormProgress = &progress;
    // Declared after the window, so the global pointer is cleared before the window is destroyed.
    auto detach = qScopeGuard([] { fCustomProgress::FormProgress = nullptr; });
    TCountingTemplate* t = Make("{Param(Identifier, DisplayText)}\r\n", "MultiFile", Calcs(5));
    // Calculations 0 and 1 are scanned and the remaining three are not. Both results are kept,
    // including the one during which the cancel came.
    t->CancelAt = 1;
    t->Process(emExport);
    EXPECT_TRUE(t->ExportAborted());
    EXPECT_EQ(t->Scans, 2);
    EXPECT_EQ(t->ExpFileCount(), 2);
    EXPECT_FALSE(progress.isVisible()) << "the progress window is closed after the run";

    // The next run starts afresh.
    t->CancelAt = -1;
    // The new run has to clear the cancel of the first one and drop its two results; otherwise it
    // would stop at once or end with more than five files.
    t->Process(emExport);
    EXPECT_FALSE(t->ExportAborted());
    EXPECT_EQ(t->ExpFileCount(), 5);
}

TEST_F(ExportRunTest, RunProblemsAreReportedAfterTheRun) {
    // Page loops over files without structure make the export incomplete.
    const QStringList files = {Calcs(2)[0], SaveStructuredCalculation(Dir, QStringLiteral("s.FCV")),
                               Calcs(2)[1]};
    // The two plain files have no pages and the one between them has, which gives the "2 von 3" in
    // the message. The run goes on to the end and reports them together.
    TCountingTemplate* pages = Make("{Loop(p, Pages)}x{End}", "MultiFile", files);
    pages->Process(emExport);
    // Missing structure is a notice about the result, so LastError stays empty.
    EXPECT_EQ(pages->LastError(), QString());
    EXPECT_EQ(Boxes, QStringList(QStringLiteral(
                         "In 2 von 3 Dateien fehlten Struktur-Informationen. Daher ist der "
                         "Export unvollstaendig.")));

    // A mode without meaning is an error of the run, in one box.
    Boxes.clear();
    // The same template is used again, and the notice about the structure must not come back with
    // the new error.
    pages->SetCalculationMode(etcmSomeOpen);
    pages->Process(emExport);
    ASSERT_EQ(Boxes.size(), 1);
    EXPECT_TRUE(Boxes[0].startsWith(
        QStringLiteral("Beim Export nach Excel sind folgende Fehler aufgetreten:\r\r")));
    EXPECT_TRUE(Boxes[0].contains(QStringLiteral("Fehlerhafte Berechnungsauswahl!")));

    // Blocks left open are a warning of the template, not an error.
    Boxes.clear();
    // The loop has no end mark. The run still finishes, and the problem is found in the parse
    // messages and not in a box.
    TCountingTemplate* open = Make("{Loop(c, Calculations)}x", "Continous", Calcs(1));
    open->Process(emExport);
    EXPECT_TRUE(Boxes.isEmpty());
    // Other messages may stand in the list, so one entry with both the right kind and the right
    // scope is enough.
    bool warned = false;
    for (int32_t i = 0; i < open->ParseMsgs().Count(); ++i)
        warned |= open->ParseMsgs().Items(i)->Kind() == pmkEndMissing &&
                  open->ParseMsgs().Items(i)->Scope() ==
                      QStringLiteral("Open loops: 1, open conditions: 0");
    EXPECT_TRUE(warned);
}

TEST_F(ExportTemplateTest, CopiesGetCaptionsOfTheirOwnWithinClassAndScope) {
    // Caption is what the template is given, Unique what it must have after the call.
    struct TCase {
        const char* File;
        const char* Caption;
        const char* Unique;
    };
    // Made one after the other in one folder.
    const TCase cases[] = {
        {"a.txt", "Liste", "Liste"},
        {"b.txt", "Liste", "Liste - Kopie"},
        {"c.txt", "Liste", "Liste - Kopie (1)"},
        {"d.txt", "Liste - Kopie (1)", "Liste - Kopie (2)"},
        // Another class may have the caption.
        {"e.xml", "Liste", "Liste"},
    };
    // Outlives the loop because the checks at the end use the template of the last row, e.xml.
    TExportTemplate* last = nullptr;
    for (const TCase& c : cases) {
        last = ExpTempGlobalList().TemplateOfFileName(
            MakeTemplate(Dir, QString::fromLatin1(c.File), "Continous"), true);
        ASSERT_NE(last, nullptr);
        last->SetCaption(QString::fromUtf8(c.Caption));
        // A free caption stays as it is; a taken one gets the suffix, then a number. In row four
        // the caption already ends in "(1)" and is taken by c.txt, so the number is raised to 2
        // and no second suffix is added.
        last->MakeUniqueCaption();
        EXPECT_EQ(last->Caption(), QString::fromUtf8(c.Unique)) << c.File;
    }
    // Nothing here saves the template, so the call itself must have written the new caption to the
    // settings file.
    EXPECT_TRUE(ReadText(Dir.filePath(QStringLiteral("d.txt.fqe_u8")))
                    .contains(QStringLiteral("Caption=Liste - Kopie (2)")));
    EXPECT_EQ(last->Hint(), QStringLiteral("Liste (e.xml)"));

    // In the public folder a template has a scope of its own.
    EXPECT_FALSE(last->IsPublic());
    TMainOptions* options = UMainOptions::MainOptions();
    const QString before = options->PublicTemplatePath();
    // The options are shared by the whole program; the guard below puts the old path back even if
    // the test ends early.
    options->SetPublicTemplatePath(Dir.path() + u'/');
    auto restore = qScopeGuard([&] { options->SetPublicTemplatePath(before); });
    // The same object answered no a moment ago, so the answer follows the current option and is
    // not fixed when the template is made.
    EXPECT_TRUE(last->IsPublic());
}

} // namespace FluvonExportTemplateTest
