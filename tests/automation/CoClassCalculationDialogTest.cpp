/*
 * Calls a calculation dialog over the bus as a client does and compares the answers with the
 * window itself, the files on disk and the events the client got. Client and server share this
 * process, so the tests reach the same dialog from both sides: through Get and Do, and directly
 * through fDialog and Window(). Work the server puts off until a call has answered needs a running
 * event loop, hence the WaitFor after many calls. Hooks and server flags belong to the whole
 * process, so the tests that change them put them back through scope guards, even when an ASSERT
 * ends the test early.
 */
#include "automation/CoClassCalculationDialog.h"

#include "tests/automation/CalculationDialogTestFixture.h"
#include "core/export/Fluvon.Export.Flexcel.h"
#include "core/export/FExportResult.h"

#include "base/forms/UCheckComServer.h"
#include "core/controls/ExtCalcControlsSchemes.h"
#include "core/windows/CalculationList.h"
#include "core/windows/Fluvon.AppInterface.FileOpen.h"
#include "core/windows/UMainOptions.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>
#include <QScopeGuard>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace CoClassCalculationDialogTest {

using namespace AutomationBus;
using CoClassCalculation::TCalculation;

namespace {

// A file that cannot be opened reads as empty, so a missing PDF fails the check for "%PDF" like
// any other wrong content.
QByteArray Contents(const QString& File) {
    QFile file(File);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failed ASSERT_TRUE leaves just this helper, which is why it returns void; the calling test
// runs on. WriteOnly empties a file that is already there, and the destructor of QFile closes it,
// so the data is flushed before the caller's next bus call.
void Write(const QString& File, const QByteArray& Data) {
    QFile file(File);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(Data);
}

// Compares the objects as both sides see them: by pointer inside the process and by object path
// over the bus, where "/" is the path the checks take for no object.
TEST_F(DialogOverBus, TheDialogWrapsItsWindowsDocumentInACalculation) {
    ASSERT_NE(Window(), nullptr);
    EXPECT_TRUE(Get("Assigned").toBool());
    EXPECT_EQ(Get("CalculationKind").toInt(), 1);
    EXPECT_EQ(Get("CalculationCount").toInt(), 1);
    TCalculation* calculation = fDialog->Calculation();
    ASSERT_NE(calculation, nullptr);
    EXPECT_EQ(calculation->Document(), Window()->SuperCalcModule());
    EXPECT_EQ(calculation->Dialog(), fDialog.data());
    EXPECT_NE(PathOf("Calculation"), QStringLiteral("/"));
    EXPECT_EQ(PathOf("Calculation"), PathOf("ActiveCalculation"));
    EXPECT_NE(PathOf("Characteristics"), QStringLiteral("/"));
    // Parent and Application name the application object.
    EXPECT_EQ(PathOf("Parent"), PathOf("Application"));
}

// Numbers on the bus count from 1 and ItemIndex counts from 0, so number 2 must give index 1. The
// expected indexes alternate 0, 1, 0, 1: from the second call on, a call that changed nothing
// would fail.
TEST_F(DialogOverBus, SelectCalculationTakesATitleOrANumber) {
    // A new document takes the place of a fresh one nobody changed: the first
    // one is changed, so that both stay.
    Window()->SetDataChanged(true);
    ASSERT_EQ(Do("New").type(), QDBusMessage::ReplyMessage);
    ASSERT_EQ(Get("CalculationCount").toInt(), 2);
    const QString first = Get("Calculations", {1}).toString();
    const QString second = Get("Calculations", {2}).toString();
    // The titles must differ, or selecting by title could not tell the two documents apart.
    ASSERT_NE(first, second);
    tCalculationList* list = Window()->CalculationList();
    ASSERT_EQ(Do("SelectCalculation", {Var(first)}).type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(list->ItemIndex(), 0);
    ASSERT_EQ(Do("SelectCalculation", {Var(second)}).type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(list->ItemIndex(), 1);
    ASSERT_EQ(Do("SelectCalculation", {Var(1)}).type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(list->ItemIndex(), 0);
    ASSERT_EQ(Do("SelectCalculation", {Var(2)}).type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(list->ItemIndex(), 1);
}

// The window starts with one document, so 1 is the one valid number, and 0 and 2 are its nearest
// neighbours on either side.
TEST_F(DialogOverBus, AnIndexOutsideTheDocumentListGivesEmptyTextAndABoxOnlyUnmuted) {
    EXPECT_EQ(Get("Calculations", {0}).toString(), QString());
    EXPECT_EQ(Get("Calculations", {2}).toString(), QString());
    EXPECT_TRUE(Boxes.isEmpty());
    // The bus answer stays the same empty text in both states; unmuting adds the box and nothing
    // else.
    fMuteExceptions = false;
    EXPECT_EQ(Get("Calculations", {0}).toString(), QString());
    ASSERT_EQ(Boxes.size(), 1);
    EXPECT_TRUE(Boxes[0].contains(QStringLiteral("Index")));
}

TEST_F(DialogOverBus, CalculationExportRunsThePdfActionOrTheTemplateOfTheFormat) {
    QAction* excel = Window()->FrameAction(QStringLiteral("ActionExportExcel"));
    QAction* pdf = Window()->FrameAction(QStringLiteral("ActionExportPDF"));
    ASSERT_NE(excel, nullptr);
    ASSERT_NE(pdf, nullptr);
    // A disabled QAction does not emit triggered. Both are enabled so that the counters tell
    // whether an action was used, and a final excelRuns of 0 cannot come from an action that was
    // merely off.
    excel->setEnabled(true);
    pdf->setEnabled(true);
    int excelRuns = 0, pdfRuns = 0, workbooks = 0;
    QObject::connect(excel, &QAction::triggered, [&excelRuns] { ++excelRuns; });
    QObject::connect(pdf, &QAction::triggered, [&pdfRuns] { ++pdfRuns; });
    // The workbook's save dialog, declined.
    TFlexcelExpTemplate::SetSaveDialogHook([&workbooks](TFlexcelExpTemplate::TSaveDialogRequest&) {
        ++workbooks;
        return false;
    });
    // The hook is static and holds a reference to the local counter. The guard is declared after
    // the counter and so runs before the counter goes out of scope.
    const auto unhook = qScopeGuard([] { TFlexcelExpTemplate::SetSaveDialogHook({}); });
    // Every export asks where the file goes: it runs for the person at the
    // screen once the call has answered.
    ASSERT_EQ(Do("CalculationExport", {QStringLiteral("Pdf")}).type(), QDBusMessage::ReplyMessage);
    EXPECT_TRUE(WaitFor([&pdfRuns] { return pdfRuns == 1; }));
    // Without a spreadsheet printout among the program's resources, "xls"
    // takes the workbook template of the window's kind, as "xlsx" does.
    for (const char* format : {"XLS", "xlsx"})
        ASSERT_EQ(Do("CalculationExport", {QLatin1String(format)}).type(),
                  QDBusMessage::ReplyMessage)
            << format;
    // Two calls must give two save requests, so the format counts in capitals as well as in small
    // letters. The Excel action has no part in it, as its counter shows.
    EXPECT_TRUE(WaitFor([&workbooks] { return workbooks == 2; }));
    EXPECT_EQ(excelRuns, 0);
    ASSERT_EQ(Do("CalculationExport", {QStringLiteral("txt")}).type(), QDBusMessage::ReplyMessage);
    EXPECT_TRUE(WaitFor([] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<TFormExportResult*>(w)) return true;
        return false;
    }));
    // The result window would otherwise stay open for the tests that follow. topLevelWidgets
    // returns a list of its own, so closing a window inside the loop does not disturb the loop.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<TFormExportResult*>(w)) w->close();
    // No export kind, or none with a template of the window's kind: an error.
    for (const char* format : {"", "docx", "json"})
        EXPECT_EQ(Do("CalculationExport", {QLatin1String(format)}).type(),
                  QDBusMessage::ErrorMessage)
            << format;
    EXPECT_EQ(pdfRuns, 1);
}

TEST_F(DialogOverBus, TheGraphicsFunctionsRefreshTheCharacteristicsObject) {
    Window()->EnterLiquidCase();
    // The list is empty until a graphics function has run; entering the case alone does not fill
    // it. That makes the count below the work of ShowGraphics.
    EXPECT_EQ(CharsGet("ParamCount").toInt(), 0);
    // Passed in small letters here, while CalcGraphics below has its capitals: upper and lower
    // case do not matter in the name.
    ASSERT_EQ(Do("ModuleFunc", {QStringLiteral("showgraphics")}).type(),
              QDBusMessage::ReplyMessage);
    const int count = CharsGet("ParamCount").toInt();
    EXPECT_GT(count, 0);
    EXPECT_TRUE(CharsGet("ParamList").toString().contains(QStringLiteral("QQ100\r\n")));
    // Another name does nothing; CalcGraphics builds the list anew.
    ASSERT_EQ(Do("ModuleFunc", {QStringLiteral("Storno")}).type(), QDBusMessage::ReplyMessage);
    ASSERT_EQ(Do("ModuleFunc", {QStringLiteral("CalcGraphics")}).type(),
              QDBusMessage::ReplyMessage);
    // An unchanged count shows that the list is replaced. If CalcGraphics appended to it, the
    // count would be twice as large.
    EXPECT_EQ(CharsGet("ParamCount").toInt(), count);
}

TEST_F(DialogOverBus, CreatePdfReportsAFailureOfThePrintManagerAsFalse) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("Ventil.pdf"));
    EXPECT_TRUE(Get("CreatePDF", {file}).toBool());
    EXPECT_GT(QFileInfo(file).size(), 0);
    EXPECT_TRUE(Contents(file).startsWith("%PDF"));
    // The target folder does not exist. The client gets a normal reply holding false, not a bus
    // error, so it must look at the value to learn of the failure. The folder is not created along
    // the way either.
    const QDBusMessage failed = Do("CreatePDF", {dir.filePath(QStringLiteral("fehlt/Ventil.pdf"))});
    ASSERT_EQ(failed.type(), QDBusMessage::ReplyMessage) << failed.errorMessage().toStdString();
    EXPECT_FALSE(failed.arguments().value(0).toBool());
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("fehlt"))));
}

TEST_F(DialogOverBus, CreatePdfWritesTheFileNamedWithItsExtensionOrAnswersFalse) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A calculation file beside: its name with ".pdf" is the PDF's.
    const QString calculation = dir.filePath(QStringLiteral("Rechnung.fps"));
    Write(calculation, "Berechnung");
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Ordner.pdf")));
    struct TCase {
        QString Name;
        QString Written; // none: false
    };
    // The extension .fps is replaced, .PDF is kept as written and a name without one gets .pdf.
    // The last three must fail: no name at all, a name of 1048576 characters, and a name that
    // already belongs to a folder.
    const TCase cases[] = {
        {calculation, dir.filePath(QStringLiteral("Rechnung.pdf"))},
        {dir.filePath(QStringLiteral("Bericht.PDF")), dir.filePath(QStringLiteral("Bericht.PDF"))},
        {dir.filePath(QStringLiteral("Ohne")), dir.filePath(QStringLiteral("Ohne.pdf"))},
        {QString(), QString()},
        {QString(1 << 20, u'A'), QString()},
        {dir.filePath(QStringLiteral("Ordner.pdf")), QString()},
    };
    for (const TCase& c : cases) {
        // Cut to 60 characters, or the name of a million characters would fill the report of a
        // failure.
        SCOPED_TRACE(c.Name.left(60).toStdString());
        const QDBusMessage reply = Do("CreatePDF", {c.Name});
        ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
        EXPECT_EQ(reply.arguments().value(0).toBool(), !c.Written.isEmpty());
        if (!c.Written.isEmpty()) EXPECT_TRUE(Contents(c.Written).startsWith("%PDF"));
    }
    // The first case turned Rechnung.fps into Rechnung.pdf; the calculation file that lent its
    // name must still hold its own bytes.
    EXPECT_EQ(Contents(calculation), QByteArray("Berechnung"));
    // Nothing else: no numbered or nameless neighbour.
    QStringList expected{QStringLiteral("Bericht.PDF"), QStringLiteral("Ohne.pdf"),
                         QStringLiteral("Ordner.pdf"), QStringLiteral("Rechnung.fps"),
                         QStringLiteral("Rechnung.pdf")};
    // The lists are compared element by element, so expected has to stand in the order that
    // QDir::Name sorts. AllEntries includes folders, which is why Ordner.pdf is among the names.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name),
              expected);
}

TEST_F(DialogOverBus, RelativeFileNamesAreTakenFromTheHomeFolder) {
    const THomeFolder home;
    ASSERT_TRUE(QDir().mkpath(home.FilePath(QStringLiteral("Projekt"))));
    // The name has neither an absolute path nor an extension: "Projekt/Ventil" must become
    // Projekt/Ventil.FCV below the home folder, and GetFileName then gives the full path.
    ASSERT_EQ(Do("SaveAs", {QStringLiteral("Projekt/Ventil"), true}).type(),
              QDBusMessage::ReplyMessage);
    const QString saved = home.FilePath(QStringLiteral("Projekt/Ventil.FCV"));
    EXPECT_TRUE(QFileInfo::exists(saved));
    EXPECT_EQ(Window()->GetFileName(), saved);
    EXPECT_TRUE(Get("CreatePDF", {QStringLiteral("Projekt/Ventil.pdf")}).toBool());
    EXPECT_TRUE(Contents(home.FilePath(QStringLiteral("Projekt/Ventil.pdf"))).startsWith("%PDF"));
    // The name without the extension names the file the save wrote: kept.
    const QByteArray written = Contents(saved);
    // Changes the document so that another save would write different bytes. Without this step,
    // equal contents below would not show that the file was left alone.
    Window()->Document->Identifier()->SetText(QStringLiteral("Geaendert"));
    ASSERT_EQ(Do("SaveAs", {QStringLiteral("Projekt/Ventil"), false}).type(),
              QDBusMessage::ReplyMessage);
    EXPECT_EQ(Contents(saved), written);
    // Saved elsewhere, the document lets go of the file, which then opens by
    // its relative name.
    ASSERT_EQ(Do("SaveAs", {home.FilePath(QStringLiteral("Zweite.FCV")), true}).type(),
              QDBusMessage::ReplyMessage);
    ASSERT_EQ(Do("Open", {QStringLiteral("Projekt/Ventil.FCV"), false}).type(),
              QDBusMessage::ReplyMessage);
    EXPECT_EQ(Window()->GetFileName(), saved);
    // A name no file system takes is an error naming why.
    const QDBusMessage tooLong = Do("SaveAs", {QString(300, u'A'), true});
    // 300 characters are more than the 255 bytes that the usual Linux file systems allow for one
    // name. Unlike CreatePDF, which answers false, SaveAs reports this as a bus error with a text.
    ASSERT_EQ(tooLong.type(), QDBusMessage::ErrorMessage);
    EXPECT_TRUE(tooLong.errorMessage().contains(QStringLiteral("zu lang")))
        << tooLong.errorMessage().toStdString();
}

TEST_F(DialogOverBus, PreviewGoesToTheWindowsPreviewOfItsPrintManager) {
    ASSERT_EQ(Do("Preview", {false}).type(), QDBusMessage::ReplyMessage);
    // The preview is the person's: it opens once the call has answered.
    EXPECT_TRUE(WaitFor([this] { return Window()->Previews == 1; }));
}

TEST_F(DialogOverBus, SaveAsWithoutOverwriteKeepsAnExistingFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("Ventil.FCV"));
    Write(file, "alt");
    ASSERT_EQ(Do("SaveAs", {file, false}).type(), QDBusMessage::ReplyMessage);
    // Declining to overwrite is answered like a success, with a normal reply, so the check has to
    // look at the file itself.
    EXPECT_EQ(Contents(file), QByteArray("alt"));
    ASSERT_EQ(Do("SaveAs", {file, true}).type(), QDBusMessage::ReplyMessage);
    EXPECT_NE(Contents(file), QByteArray("alt"));
    EXPECT_EQ(Window()->GetFileName(), file);
    // A new name is written either way.
    const QString other = dir.filePath(QStringLiteral("Neu.FCV"));
    ASSERT_EQ(Do("SaveAs", {other, false}).type(), QDBusMessage::ReplyMessage);
    EXPECT_TRUE(QFileInfo::exists(other));
}

TEST_F(DialogOverBus, TemplateNamesThatLeaveTheTemplateFolderFail) {
    const int count = Get("CalculationCount").toInt();
    // The slash and the backslash both count as path separators. "a/b" would stay below the
    // template folder and is refused all the same: a template name may not hold a path of any
    // kind.
    for (const char* name : {"../x", "/tmp/x", "a/b", "..\\x"}) {
        const QDBusMessage reply = Do("NewFromTemplate", {QLatin1String(name), true});
        ASSERT_EQ(reply.type(), QDBusMessage::ErrorMessage) << name;
        EXPECT_TRUE(reply.errorMessage().contains(QStringLiteral("Pfadangaben"))) << name;
        const QDBusMessage saved = Do("SaveAsTemplate", {QLatin1String(name), false});
        EXPECT_EQ(saved.type(), QDBusMessage::ErrorMessage) << name;
    }
    // The refused calls must not leave a document behind, so the count is the one taken before the
    // loop.
    EXPECT_EQ(Get("CalculationCount").toInt(), count);
}

TEST_F(DialogOverBus, AfterCloseTheDialogHasNoWindowAndItsCalculationIsGone) {
    // QPointer turns null when its object is destroyed. All three are taken before the Close,
    // since afterwards the dialog no longer leads to these objects.
    QPointer<TCalculation> calculation = fDialog->Calculation();
    QPointer<TCVCharacteristics> characteristics = fDialog->Characteristics();
    QPointer<QWidget> window = Window();
    // Gives the window a known size first, so that the 0 read after the Close differs from the 640
    // read before it.
    Window()->setGeometry(20, 30, 640, 480);
    EXPECT_EQ(Get("Width").toInt(), 640);
    ASSERT_EQ(Do("Close").type(), QDBusMessage::ReplyMessage);
    ASSERT_TRUE(WaitFor([&] { return window.isNull(); }));
    EXPECT_FALSE(Get("Assigned").toBool());
    // After the Close the members fall into two groups. Place, size, AlwaysInFront and HasChanged
    // answer 0 or false, and Show is accepted; those in the list further down, which work on a
    // window or document, answer with an error.
    for (const char* member : {"Left", "Top", "Width", "Height"})
        EXPECT_EQ(Get(member).toInt(), 0) << member;
    EXPECT_FALSE(Get("AlwaysInFront").toBool());
    EXPECT_FALSE(Get("HasChanged").toBool());
    ASSERT_EQ(Do("Show").type(), QDBusMessage::ReplyMessage);
    for (const char* member : {"CalculationCount", "Save", "TreeVisible", "Visible", "New"})
        EXPECT_EQ(Do(member).type(), QDBusMessage::ErrorMessage) << member;
    EXPECT_EQ(Do("SaveAs", {QStringLiteral("/tmp/x.FCV"), true}).type(),
              QDBusMessage::ErrorMessage);
    // The component heard of it with no sender and let the objects go.
    EXPECT_EQ(AfterCloseNotices, 1);
    EXPECT_EQ(AfterCloseSender, nullptr);
    EXPECT_TRUE(calculation.isNull());
    EXPECT_TRUE(characteristics.isNull());
}

// The calls nest: WaitFor runs the loop that fires the outer timer, exec runs a second loop inside
// it, and the Close arrives there. The dialog is a child of the window but lives on the stack, so
// a window deleted before exec returns would delete a stack object. Close must therefore reject
// the dialog first and free the window later.
TEST_F(DialogOverBus, CloseWhileADialogOfTheWindowWaitsCancelsItAndFreesTheWindowAfterIt) {
    QPointer<QWidget> window = Window();
    bool rejected = false;
    bool windowAfterTheDialog = false;
    QTimer::singleShot(0, window, [&] {
        // A dialog of the window, on the stack of the code that opened it;
        // the client's Close comes while it waits.
        QDialog dialog(window);
        // The dialog is the timer's context object and the timer needs a running loop, so the
        // Close comes while exec is waiting.
        QTimer::singleShot(0, &dialog, [&] { Do("Close"); });
        rejected = dialog.exec() == QDialog::Rejected;
        // Read after exec has returned and before the dialog's destructor runs: the window must
        // still be there at this point.
        windowAfterTheDialog = !window.isNull();
    });
    ASSERT_TRUE(WaitFor([&] { return window.isNull(); }));
    EXPECT_TRUE(rejected);
    EXPECT_TRUE(windowAfterTheDialog);
    EXPECT_FALSE(Get("Assigned").toBool());
    EXPECT_EQ(AfterCloseNotices, 1);
}

TEST_F(DialogOverBus, ACalculationHeldByTheClientOutlivesTheWindowWithoutDocument) {
    // Asking for the path over the bus makes the client a holder of the calculation. In the test
    // of Close above no client asks for it, and there the object goes together with the window.
    const QString path = PathOf("Calculation");
    QPointer<TCalculation> calculation = fDialog->Calculation();
    QPointer<QWidget> window = Window();
    ASSERT_EQ(Do("Close").type(), QDBusMessage::ReplyMessage);
    ASSERT_TRUE(WaitFor([&] { return window.isNull(); }));
    ASSERT_FALSE(calculation.isNull());
    EXPECT_FALSE(Call(*fClient, path, QStringLiteral("org.fluvon.COMFluvon11.ICalculation"),
                      QStringLiteral("Assigned"))
                     .arguments()
                     .value(0)
                     .toBool());
    // Release gives up the last hold, and the object is destroyed before the call answers, which
    // is why the next check does not wait.
    Call(*fClient, path, QString::fromLatin1(ComServ::cObjectInterface), QStringLiteral("Release"));
    EXPECT_TRUE(calculation.isNull());
}

// Closes the window itself instead of calling the Close member. The sink's answer to BeforeClose
// decides: with false, QWidget::close returns false and the window stays assigned to the dialog.
TEST_F(DialogOverBus, ASinkThatRefusesTheCloseKeepsTheWindow) {
    Advise();
    fSink.CanClose = false;
    QPointer<QWidget> window = Window();
    Window()->show();
    EXPECT_FALSE(Window()->close());
    QCoreApplication::processEvents();
    EXPECT_FALSE(window.isNull());
    EXPECT_TRUE(Get("Assigned").toBool());
    EXPECT_TRUE(fSink.Received.contains(QStringLiteral("BeforeClose")));
    // Answered yes, the window goes; neither close event of the dialog fires.
    fSink.CanClose = true;
    EXPECT_TRUE(Window()->close());
    ASSERT_TRUE(WaitFor([&] { return window.isNull(); }));
    EXPECT_FALSE(Get("Assigned").toBool());
    EXPECT_FALSE(fSignals.Received.contains(QStringLiteral("AfterClose")));
    EXPECT_FALSE(fSignals.Received.contains(QStringLiteral("BeforeCloseCalculation")));
    EXPECT_FALSE(fSink.Received.contains(QStringLiteral("AfterClose")));
    // This notice inside the server is separate from the events for clients: it comes once here
    // too, although no AfterClose went out.
    EXPECT_EQ(AfterCloseNotices, 1);
}

TEST_F(DialogOverBus, OpenAndSaveCarryTheFileNameAndTakeTheClientsAnswer) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Advise();
    const QString asked = dir.filePath(QStringLiteral("Gefragt.FCV"));
    const QString answered = dir.filePath(QStringLiteral("Geantwortet.FCV"));
    // The sink's answer replaces the name the client passed: the file is written as
    // Geantwortet.FCV, and Gefragt.FCV does not come into being.
    fSink.AnswerFileName = answered;
    ASSERT_EQ(Do("SaveAs", {asked, true}).type(), QDBusMessage::ReplyMessage);
    ASSERT_EQ(fSink.FileNames.size(), 1);
    EXPECT_EQ(fSink.FileNames[0], asked);
    EXPECT_FALSE(QFileInfo::exists(asked));
    EXPECT_TRUE(QFileInfo::exists(answered));
    // The server needs the sink's answer before it can save, so the sink's records are complete
    // when the call returns. The signal has no answer to wait for and may come in later.
    ASSERT_TRUE(WaitFor([&] { return fSignals.Received.contains(QStringLiteral("AfterSave")); }));
    // Open asks with the name given and reads the one answered.
    fSink.AnswerFileName = answered;
    // Gefragt.FCV does not exist, so this Open can succeed only by reading the name that the sink
    // answered.
    ASSERT_EQ(Do("Open", {asked, false}).type(), QDBusMessage::ReplyMessage);
    ASSERT_EQ(fSink.FileNames.size(), 2);
    EXPECT_EQ(fSink.FileNames[1], asked);
    EXPECT_EQ(Window()->GetFileName(), answered);
}

TEST_F(DialogOverBus, OpenWithoutANameShowsNoDialog) {
    int dialogs = 0;
    const auto before = Fluvon::AppInterface::FileOpen::SetDialogHook(
        [&dialogs](QFileDialog&, QStringList&) {
            ++dialogs;
            return int(QDialog::Rejected);
        });
    // The hook refers to the local counter and stays set for the whole process, so the earlier one
    // has to be back before the test ends.
    const auto restore = qScopeGuard(
        [&before] { Fluvon::AppInterface::FileOpen::SetDialogHook(before); });
    for (const char* member : {"Open", "OpenCalculation"})
        for (const bool recover : {false, true}) {
            const QDBusMessage reply = Do(member, {QString(), recover});
            EXPECT_EQ(reply.type(), QDBusMessage::ErrorMessage) << member;
            EXPECT_TRUE(reply.errorMessage().contains(QStringLiteral("Dateiname")))
                << reply.errorMessage().toStdString();
        }
    EXPECT_EQ(dialogs, 0);
    EXPECT_TRUE(Boxes.isEmpty());
    // A name the client's sink gives is still read.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("Ventil.FCV"));
    // Saved before Advise, so that the sink has no say in this name and the file lies where the
    // sink's answer will point.
    ASSERT_EQ(Do("SaveAs", {file, true}).type(), QDBusMessage::ReplyMessage);
    Advise();
    fSink.AnswerFileName = file;
    // The same empty name was refused above. It works now, so the sink is asked before an empty
    // name counts as an error.
    ASSERT_EQ(Do("Open", {QString(), false}).type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(Window()->GetFileName(), file);
    EXPECT_EQ(dialogs, 0);
}

TEST_F(DialogOverBus, AServerStartedByTheBusWithoutAWindowRefusesDialogsAtOnce) {
    TCheckComServer& flags = UCheckComServer::CheckComServer();
    const bool wasServer = flags.IsCOMServer();
    flags.SetIsCOMServer(true);
    flags.SetIsStartedByBus(true);
    const auto restore = qScopeGuard([&flags, wasServer] {
        flags.SetIsStartedByBus(false);
        flags.SetIsCOMServer(wasServer);
    });
    WithCharacteristics();
    Window()->hide();
    // Three things come together here: both flags are set and the module window is hidden. The end
    // of the test takes away one of them at a time, and each time NobodyToAsk must turn false.
    ASSERT_TRUE(UCheckComServer::NobodyToAsk());
    const QString chars = PathOf("Characteristics");
    struct TCase {
        QString Path;
        QString Interface;
        const char* Member;
        QVariantList Args;
    } cases[] = {
        {fPath, fDialog->InterfaceName(), "Open", {QString(), false}},
        {fPath, fDialog->InterfaceName(), "OpenDialog", {}},
        {chars, QStringLiteral("org.fluvon.COMFluvon11.ICVCharacteristics"), "SaveGraphic",
         {QString(), 0, 400, 300}},
    };
    for (const TCase& c : cases) {
        QDBusMessage call = QDBusMessage::createMethodCall(
            QString::fromLatin1(ComServ::cBusName), c.Path, c.Interface, QLatin1String(c.Member));
        call.setArguments(c.Args);
        // Answered within a second, where a dialog would wait for good.
        const QDBusMessage reply = ComServ::CallWithEventLoop(*fClient, call, 1000);
        // Both checks are needed. A call that runs out of time also comes back as an error
        // message, named NoReply, so the type alone would accept a server stuck in a dialog.
        EXPECT_EQ(reply.type(), QDBusMessage::ErrorMessage) << c.Member;
        EXPECT_NE(reply.errorName(), QStringLiteral("org.freedesktop.DBus.Error.NoReply"))
            << c.Member;
    }
    // An error answer could still leave a dialog open behind it; no modal window may remain.
    EXPECT_TRUE(QApplication::activeModalWidget() == nullptr);
    // A visible window has someone in front of it; a user's start, too.
    Window()->show();
    EXPECT_FALSE(UCheckComServer::NobodyToAsk());
    Window()->hide();
    flags.SetIsStartedByBus(false);
    EXPECT_FALSE(UCheckComServer::NobodyToAsk());
}

TEST_F(DialogOverBus, TheServersOwnWindowShownInPlaceOfATrayIsNobodyToAsk) {
    TCheckComServer& flags = UCheckComServer::CheckComServer();
    const bool wasServer = flags.IsCOMServer();
    flags.SetIsCOMServer(true);
    flags.SetIsStartedByBus(true);
    // The server's information window, shown as on a desktop without a tray.
    QWidget serverWindow;
    UCheckComServer::SetServerWindow(&serverWindow);
    // Declared after serverWindow, so the guard runs first and clears the registered pointer while
    // the window still exists.
    const auto restore = qScopeGuard([&flags, wasServer] {
        UCheckComServer::SetServerWindow(nullptr);
        flags.SetIsStartedByBus(false);
        flags.SetIsCOMServer(wasServer);
    });
    WithCharacteristics();
    Window()->hide();
    serverWindow.show();
    // A window of the program is visible and yet nobody counts as present, because it is the one
    // registered as the server's own. The module window shown at the end turns the answer round.
    ASSERT_TRUE(UCheckComServer::NobodyToAsk());
    QDBusMessage call = QDBusMessage::createMethodCall(
        QString::fromLatin1(ComServ::cBusName), PathOf("Characteristics"),
        QStringLiteral("org.fluvon.COMFluvon11.ICVCharacteristics"), QStringLiteral("SaveGraphic"));
    call.setArguments({QString(), 0, 400, 300});
    const QDBusMessage reply = ComServ::CallWithEventLoop(*fClient, call, 1000);
    EXPECT_EQ(reply.type(), QDBusMessage::ErrorMessage);
    EXPECT_NE(reply.errorName(), QStringLiteral("org.freedesktop.DBus.Error.NoReply"));
    EXPECT_TRUE(QApplication::activeModalWidget() == nullptr);
    // A module window shown to a person is someone to ask.
    Window()->show();
    EXPECT_FALSE(UCheckComServer::NobodyToAsk());
    Window()->hide();
}

TEST_F(DialogOverBus, NothingGoesOutWhileTheApplicationWantsNoEvents) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Advise();
    fWantEvents = false;
    ASSERT_EQ(Do("SaveAs", {dir.filePath(QStringLiteral("Ventil.FCV")), true}).type(),
              QDBusMessage::ReplyMessage);
    Window()->show();
    Window()->hide();
    // A round trip over the bus after the last change: an event sent earlier would be ahead of
    // this answer, so the empty lists below do not come from looking too soon.
    Get("Assigned");
    EXPECT_TRUE(fSink.Received.isEmpty());
    EXPECT_TRUE(fSignals.Received.isEmpty());
    // With events the visibility changes reach the client.
    fWantEvents = true;
    Window()->show();
    // Waits for the later of the two events; once it is in, BeforeVisibleChange must have come
    // already and needs no wait of its own.
    ASSERT_TRUE(
        WaitFor([&] { return fSignals.Received.contains(QStringLiteral("AfterVisibleChange")); }));
    EXPECT_TRUE(fSignals.Received.contains(QStringLiteral("BeforeVisibleChange")));
}

TEST_F(DialogOverBus, ShowBringsTheWindowUpAndHideTakesItAway) {
    ASSERT_EQ(Do("Show").type(), QDBusMessage::ReplyMessage);
    EXPECT_TRUE(Get("Visible").toBool());
    Window()->EnterLiquidCase();
    // The picture of the window as a client sees it, when asked for.
    const QString shots = qEnvironmentVariable("FLUVON_SCREENSHOT_DIR");
    if (!shots.isEmpty()) {
        Window()->resize(1100, 750);
        // Lets the resize take effect on the window's contents before the picture is taken.
        QCoreApplication::processEvents();
        Window()->grab().save(QDir(shots).filePath(QStringLiteral("cv-dialog-window.png")));
    }
    ASSERT_EQ(Do("SetAlwaysInFront", {true}).type(), QDBusMessage::ReplyMessage);
    EXPECT_TRUE(Get("AlwaysInFront").toBool());
    // Qt hides a window whose flags are changed, so a switch made that way has to show it again.
    // The client must not lose a visible window through SetAlwaysInFront.
    EXPECT_TRUE(Get("Visible").toBool());
    ASSERT_EQ(Do("Hide").type(), QDBusMessage::ReplyMessage);
    EXPECT_FALSE(Get("Visible").toBool());
    // A place on the screen is taken as it stands.
    const QRect area = Window()->screen()->availableGeometry();
    // Chosen to fit, so that nothing is limited: on an area 1000 wide the window runs from 10 to
    // 980 and leaves 20 free at the right, and its height likewise leaves 20 below.
    ASSERT_EQ(Do("SetWindowPos", {area.left() + 10, area.top() + 20, area.width() - 30,
                                  area.height() - 40})
                  .type(),
              QDBusMessage::ReplyMessage);
    EXPECT_EQ(Get("Left").toInt(), area.left() + 10);
    EXPECT_EQ(Get("Height").toInt(), area.height() - 40);
}

TEST_F(DialogOverBus, APlaceBeyondTheScreenKeepsTheWindowInsideIt) {
    const QRect area = Window()->screen()->availableGeometry();
    // The extreme values also test the arithmetic: INT_MAX as place plus INT_MAX as size does not
    // fit in an int, so limits applied after such a sum would come too late.
    struct TCase {
        const char* Member;
        QVariantList Args;
    } cases[] = {
        {"SetWindowPos", {1, 1, 1000000, 200}},
        {"SetWindowPos", {-1000000, 1000000, 1000000, 1000000}},
        {"SetWindowPos", {INT_MAX, INT_MAX, INT_MAX, INT_MAX}},
        {"SetWindowPos", {INT_MIN, INT_MIN, INT_MIN, INT_MIN}},
        {"SetWindowPos", {10, 10, 0, -5}},
        {"SetLeft", {INT_MAX}},
        {"SetTop", {INT_MIN}},
        {"SetWidth", {1000000}},
        {"SetHeight", {INT_MAX}},
    };
    // The cases share one window and build on each other: SetLeft, SetTop, SetWidth and SetHeight
    // pass a single value and start from the place that the case before them left.
    for (const TCase& c : cases) {
        ASSERT_EQ(Do(c.Member, c.Args).type(), QDBusMessage::ReplyMessage) << c.Member;
        // The server goes on answering, and the window stands on the screen.
        const QRect placed(Get("Left").toInt(), Get("Top").toInt(), Get("Width").toInt(),
                           Get("Height").toInt());
        EXPECT_TRUE(area.contains(placed))
            << c.Member << ": " << placed.x() << ',' << placed.y() << ' ' << placed.width()
            << 'x' << placed.height();
        // The width is checked by itself because QRect::contains can also accept a rectangle
        // turned inside out by a negative size. One case asks for a width of 0.
        EXPECT_GT(placed.width(), 0) << c.Member;
    }
    // The window as a whole fills the screen after a size too large.
    ASSERT_EQ(Do("SetWindowPos", {1, 1, 1000000, 200}).type(), QDBusMessage::ReplyMessage);
    // At full width a single left edge still fits, so the 1 that was asked for gives way to the
    // left edge of the area.
    EXPECT_EQ(Get("Width").toInt(), area.width());
    EXPECT_EQ(Get("Left").toInt(), area.left());
    // The height asked for stands, unless the window cannot be that small.
    EXPECT_EQ(Get("Height").toInt(), std::max(200, Window()->minimumHeight()));
}

// Needs no bus. Kinds without a window class give null, and a component has no class until
// SetFormClass, which also creates the dialog with its window.
TEST(CalculationDialogClass, AKindsWindowClassIsFoundByItsName) {
    ClassRegistry::RegisterClass(&cCVDialogTestWindowClass);
    EXPECT_EQ(CoClassCalculationDialog::FormClassOfKind(0), nullptr);
    EXPECT_EQ(CoClassCalculationDialog::FormClassOfKind(999), nullptr);
    TDialogComp comp(nullptr);
    EXPECT_EQ(comp.FormClass(), nullptr);
    // FormClass gives back this very pointer, so a class record has to outlive the components that
    // use it.
    comp.SetFormClass(&cCVDialogTestWindowClass);
    EXPECT_EQ(comp.FormClass(), &cCVDialogTestWindowClass);
    ASSERT_NE(comp.Dialog(), nullptr);
    EXPECT_TRUE(comp.Dialog()->Assigned());
    // A class that makes no module window is refused.
    static const TClassInfo cNoWindow{QStringLiteral("TNoModuleWindow"), nullptr,
                                      [](QObject* Owner) { return new QObject(Owner); }};
    TDialogComp other(nullptr);
    // The record is well formed, but its factory makes a plain QObject. The refusal is an
    // exception, tried on a second component so that the first keeps its dialog.
    EXPECT_THROW(other.SetFormClass(&cNoWindow), Exception);
}

} // namespace

namespace {

// Goes through the calculation's own bus object, not the dialog's, and finds the effect in the
// window's quantity parameters.
TEST_F(DialogOverBus, TheCalculationsSchemesGoToItsWindow) {
    TUnitProp prop;
    prop.Init();
    ASSERT_TRUE(ExtCalcControls::SaveUnitScheme(QStringLiteral("Dialogschema"), true, prop, dtYes,
                                                true));
    const QString path = PathOf("Calculation");
    const auto load = [&](const char* Member, const char* Name) {
        return Call(*fClient, path, QStringLiteral("org.fluvon.COMFluvon11.ICalculation"),
                    QLatin1String(Member), {QLatin1String(Name), true})
            .arguments()
            .value(0)
            .toBool();
    };
    EXPECT_TRUE(load("LoadUnitScheme", "Dialogschema"));
    EXPECT_EQ(Window()->GlobalQuantityParams()->UnitScheme, QStringLiteral("Dialogschema"));
    EXPECT_TRUE(Window()->GlobalQuantityParams()->IsPrivateUnitScheme);
    // The first name does not exist, and the others put a path in front of the name of the saved
    // scheme. All must answer false, for both kinds of scheme.
    for (const char* name : {"Fehlt", "../Dialogschema", "/tmp/Dialogschema"}) {
        EXPECT_FALSE(load("LoadUnitScheme", name)) << name;
        EXPECT_FALSE(load("LoadSigniScheme", name)) << name;
    }
    // A failed load must leave the scheme in use untouched, not reset it.
    EXPECT_EQ(Window()->GlobalQuantityParams()->UnitScheme, QStringLiteral("Dialogschema"));
    // Takes the saved scheme away again for later tests. The checks since the save are EXPECTs,
    // which let the test run on, so this line is reached even when one of them fails.
    ExtCalcControls::DeleteUnitScheme(QStringLiteral("Dialogschema"), true, true);
}

} // namespace

} // namespace CoClassCalculationDialogTest
