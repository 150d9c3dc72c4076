// The print manager's printouts, PDF files, preview, mail and download: the
// order of the print events, the busy printer, the printer chosen for one
// printout, free names, temporary files, the document properties and the
// lock read back with qpdf, and the owner password of the program options.
#include "core/print/FQPrintManager.h"

#include "tests/base/procs/FakeProgramPath.h"
#include "tests/core/framework/CalcFileTestDocument.h"
#include "tests/core/print/PrintTestSupport.h"
#include "tests/XvfbDisplay.h"

#include "base/declarations/BasicDecl.h"
#include "base/forms/CommonDialogFolders.h"
#include "base/forms/FProgress.h"
#include "base/forms/fCustomProgress.h"
#include "base/hostedservice/FQVirtualUI_SDK.h"
#include "base/hostedservice/VirtualUISDK.h"
#include "base/rtl/Exceptions.h"
#include "base/settings/RegistryStore.h"
#include "core/framework/CalcMessager.h"
#include "core/framework/CompCalcLinkItems.h"
#include "core/print/FPreview.h"
#include "core/print/Fluvon.Print.Main.h"
#include "core/print/Fluvon.Print.Tools.h"
#include "core/print/NormPrintOptions.h"
#include "core/windows/UMainOptions.h"
#include "tests/TestWait.h"

#include <QDir>
#include <QPrinterInfo>
#include <QFile>
#include <QFileInfo>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QImage>
#include <QCoreApplication>
#include <QPointer>
#include <QScopeGuard>
#include <QSet>
#include <QTemporaryDir>
#include <QWidget>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <memory>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace FQPrintManagerTest {

namespace {

// What qpdf reads of a written PDF file.
struct TPdfRead {
    // The defaults describe a file that was not read. R and P are filled by isEncrypted, V and
    // Length only for an encrypted file, so all four stay 0 without encryption.
    bool Opened = false;
    bool Encrypted = false;
    bool OwnerMatched = false;
    int R = 0;
    int P = 0;
    int V = 0;
    int Length = 0;
    int Pages = 0;
    double Width = 0;
    double Height = 0;
    QString Title, Subject, Keywords, Author, Creator;
};

QString InfoText(QPDFObjectHandle Info, const char* Key) {
    // A PDF without an Info dictionary gives an uninitialised handle here, which is no string, so
    // the result is empty just as for a missing key. A test therefore cannot tell a missing entry
    // from an empty one.
    QPDFObjectHandle value = Info.isDictionary() ? Info.getKey(Key) : QPDFObjectHandle();
    return value.isString() ? QString::fromStdString(value.getUTF8Value()) : QString();
}

// Opens the file with the given password and copies out what the tests compare. With no password
// the empty one is tried, which opens an unencrypted file or one whose user password is empty.
// Errors do not leave the function: they only clear Opened, so that field has to be checked before
// the others mean anything.
TPdfRead ReadPdf(const QString& FileName, const QString& Password = QString()) {
    TPdfRead read;
    try {
        QPDF pdf;
        pdf.setSuppressWarnings(true);
        const std::string password = Password.toStdString();
        pdf.processFile(FileName.toStdString().c_str(), password.c_str());
        read.Opened = true;
        read.Encrypted = pdf.isEncrypted(read.R, read.P);
        // Tells whether the given password was the owner password. A file opened through its user
        // password leaves this false, which is how the lock test tells the two apart.
        read.OwnerMatched = pdf.ownerPasswordMatched();
        QPDFObjectHandle trailer = pdf.getTrailer();
        if (read.Encrypted) {
            QPDFObjectHandle encrypt = trailer.getKey("/Encrypt");
            read.V = int(encrypt.getKey("/V").getIntValue());
            read.Length = int(encrypt.getKey("/Length").getIntValue());
        }
        const QPDFObjectHandle info = trailer.getKey("/Info");
        read.Title = InfoText(info, "/Title");
        read.Subject = InfoText(info, "/Subject");
        read.Keywords = InfoText(info, "/Keywords");
        read.Author = InfoText(info, "/Author");
        read.Creator = InfoText(info, "/Creator");
        std::vector<QPDFObjectHandle> pages = pdf.getAllPages();
        read.Pages = int(pages.size());
        if (!pages.empty()) {
            QPDFObjectHandle box = pages.front().getKey("/MediaBox");
            // A MediaBox lists left, bottom, right and top in points, so the size is a difference
            // of entries: [0 0 595 842] gives a width of 595 and a height of 842.
            read.Width = box.getArrayItem(2).getNumericValue() - box.getArrayItem(0).getNumericValue();
            read.Height = box.getArrayItem(3).getNumericValue() - box.getArrayItem(1).getNumericValue();
        }
    } catch (const std::exception&) {
        // The exception may come after processFile has already succeeded, for instance from a
        // malformed page tree, so Opened is taken back here. Fields read before that point keep
        // their values.
        read.Opened = false;
    }
    return read;
}

QByteArray Bytes(const QString& FileName) {
    QFile file(FileName);
    // An unreadable or missing file gives an empty array. Checks that the result starts with
    // "%PDF-" therefore also prove that the file exists.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void Write(const QString& FileName, const QByteArray& Data) {
    QFile file(FileName);
    // A failure here ends only this helper and marks the test as failed; the test itself goes on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(Data);
}

// The option PDFLock for the life of the object.
struct TPdfLock {
    // Old is initialised before the body runs, so it holds the value from before the change. The
    // options outlive a single test, and without putting the value back the lock would carry over
    // into the next one.
    explicit TPdfLock(bool Value) : Old(UMainOptions::MainOptions()->PDFLock()) {
        UMainOptions::MainOptions()->SetPDFLock(Value);
    }
    ~TPdfLock() { UMainOptions::MainOptions()->SetPDFLock(Old); }
    bool Old;
};

// Files that stand in the way and cannot be deleted, for the life of the object.
struct TKeptFiles {
    TKeptFiles() {
        // The hook replaces the deletion done by the manager. It answers false for a name in Kept
        // and otherwise really deletes the file, passing on the result. Only the bare file name is
        // compared, not the folder. Because it captures this, the object must stay where it was
        // built.
        TFQPrintManager::SetDeleteFileHook([this](const QString& FileName) {
            return !Kept.contains(QFileInfo(FileName).fileName()) && QFile::remove(FileName);
        });
    }
    ~TKeptFiles() { TFQPrintManager::SetDeleteFileHook({}); }
    // Read at each deletion, so a test can add or clear names after construction and the next call
    // already follows them.
    QSet<QString> Kept;
};

// The installed printers, the selected one and whether a printer is busy,
// answered by the test; the program's printer writes into a PDF file.
struct TPrinters {
    TPrinters() {
        // The hooks read the members at the time of the call, not copies taken now, so a test
        // changes the installed, selected or busy printers by assigning to them. They hold this,
        // which is why the destructor has to remove all three.
        TPrintTools::SetPrinterNamesHook([this] { return Names; });
        TPrintTools::SetPrinterSelectionHook(
            {[this] { return Selected; }, [this](const QString& Name) { Selected = Name; }});
        TCalcPrint::SetPrinterBusyHook([this](const QString& Name) { return Busy.contains(Name); });
    }
    ~TPrinters() {
        TPrintTools::SetPrinterNamesHook({});
        TPrintTools::SetPrinterSelectionHook({});
        TCalcPrint::SetPrinterBusyHook({});
    }
    QStringList Names{QStringLiteral("Laser"), QStringLiteral("Tinte")};
    // Deliberately not the printer the tests print on, so that a switch to "Laser" and the way
    // back to "Tinte" can both be seen.
    QString Selected = QStringLiteral("Tinte");
    QSet<QString> Busy;
};

// A composer that records the components it is handed.
class TRecordingPrint : public TCalcPrint {
public:
    explicit TRecordingPrint(QStringList& Added) : FAdded(Added) {}
    void AddCalcElement(QObject* Component) override {
        // Recorded first and then passed on to the real composer, so the printout still gets its
        // content and the test sees the order in which components arrive.
        FAdded << Component->objectName();
        TCalcPrint::AddCalcElement(Component);
    }

private:
    QStringList& FAdded;
};

// A manager whose steps leave their names in Calls.
struct TRecordedManager {
    TRecordedManager() {
        Manager.SetFormCaption(QStringLiteral("Pumpe"));
        // Each handler writes its name into Calls before doing anything else, so the list shows
        // the order even when a handler refuses or throws. The handlers capture this, so the
        // object must not be copied or moved.
        Manager.OnBeforePrint = [this] {
            Calls << QStringLiteral("before print");
            return Allow;
        };
        Manager.OnAfterPrint = [this] { Calls << QStringLiteral("after print"); };
        Manager.OnCanPrintEnabled = [this](bool Value) {
            Calls << (Value ? QStringLiteral("on") : QStringLiteral("off"));
        };
        Manager.OnRevisionData = [this] { Calls << QStringLiteral("revision"); };
        Manager.OnBeforePrintElements = [this](bool) {
            Calls << QStringLiteral("before elements");
            // Thrown after the name is recorded: a failed printout shows "before elements" but no
            // "after elements".
            if (Raise) throw Exception(QStringLiteral("Abbruch"));
            return true;
        };
        Manager.OnAfterPrintElements = [this](bool) { Calls << QStringLiteral("after elements"); };
    }
    TFQPrintManager Manager;
    QStringList Calls;
    // Allow is the answer of OnBeforePrint, where false is the veto. Raise makes
    // OnBeforePrintElements throw. Both are read when the event fires, so one object serves
    // several printouts.
    bool Allow = true;
    bool Raise = false;
};

// A valve document with its identifier and revisor.
struct TDocument {
    TDocument() {
        Document.Storno();
        Document.SetActive(true);
        Document.Identifier()->SetText(QStringLiteral("Pumpe 4"));
        // A document may come without a revisor, and then the text is skipped. The test that reads
        // the author back asserts first that there is one.
        if (Document.Revisor()) Document.Revisor()->SetText(QStringLiteral("E. Muster"));
    }
    TValveDocument Document;
};

TEST(PrintManagerPrint, ABusyPrinterOrAVetoPrintsNothingAndTheEventsFollowInOrder) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TPrinters printers;
    TBoxTexts boxes;
    TRecordedManager recorded;
    const QString out = dir.filePath(QStringLiteral("druck.pdf"));
    TPdfPrinter printer(out);

    // The busy check comes before every event: the printout is refused with one message box, Calls
    // stays empty and no file appears.
    printers.Busy << QStringLiteral("Laser");
    EXPECT_FALSE(recorded.Manager.PrintOnPrinter(QStringLiteral("Laser")));
    EXPECT_EQ(boxes.Texts, QStringList(QStringLiteral(
                               "Beim Drucken von Pumpe ist folgender Fehler aufgetreten:\n\n"
                               "Der Drucker ist nicht bereit.")));
    EXPECT_TRUE(recorded.Calls.isEmpty()) << "no event at all, no after-print event";
    EXPECT_FALSE(QFile::exists(out));

    printers.Busy.clear();
    recorded.Allow = false;
    EXPECT_FALSE(recorded.Manager.PrintOnPrinter(QStringLiteral("Laser")));
    EXPECT_EQ(recorded.Calls, QStringList(QStringLiteral("before print")))
        << "the veto comes before printing is disabled";
    EXPECT_FALSE(QFile::exists(out));

    // The sections of the window in their order, the message list last;
    // an unmarked section is left out.
    QStringList added;
    // The factory hands out composers that write into the local list. It is registered for the
    // whole program, so the guard takes it out again before the list is destroyed.
    TCalcPrint::RegisterCalcOutputClass([&] { return std::make_unique<TRecordingPrint>(added); });
    const auto unregister = qScopeGuard([] { TCalcPrint::RegisterCalcOutputClass({}); });
    QWidget first, second, third;
    first.setObjectName(QStringLiteral("Eingabe"));
    second.setObjectName(QStringLiteral("Zwischen"));
    third.setObjectName(QStringLiteral("Ergebnis"));
    // The last value of each section is its mark. "Zwischen" carries false and must be missing
    // from the recorded components, while the other two keep their order.
    recorded.Manager.OnGetSections = [&] {
        return QList<TPrintSection>{{first.objectName(), QString(), &first, true},
                                    {second.objectName(), QString(), &second, false},
                                    {third.objectName(), QString(), &third, true}};
    };
    TCalcMessager messager;
    messager.setObjectName(QStringLiteral("Meldungen"));
    recorded.Manager.SetCalcMessager(&messager);
    recorded.Calls.clear();
    recorded.Allow = true;
    EXPECT_TRUE(recorded.Manager.PrintOnPrinter(QStringLiteral("Laser")));
    EXPECT_EQ(added, QStringList({"Eingabe", "Ergebnis", "Meldungen"}));
    // The full order of a successful printout. Printing is disabled only after the permission was
    // given, and it is enabled again before the after-print event, so a handler of that event
    // finds printing available.
    EXPECT_EQ(recorded.Calls, QStringList({"before print", "off", "revision", "before elements",
                                           "after elements", "on", "after print"}));
    EXPECT_TRUE(Bytes(out).startsWith("%PDF-")) << "printed on the program's printer";
    // Still the one box from the busy printer at the start; neither the veto nor the successful
    // printout adds another.
    EXPECT_EQ(boxes.Texts.size(), 1);

    // An exception passes on, and printing comes back with the after-print event.
    recorded.Calls.clear();
    recorded.Raise = true;
    EXPECT_THROW(recorded.Manager.PrintOnPrinter(QStringLiteral("Laser")), Exception);
    // Compared with the list above only "after elements" is missing. The two closing steps run
    // although the exception leaves PrintOnPrinter, so a window that disables its print commands
    // on "off" gets them back.
    EXPECT_EQ(recorded.Calls, QStringList({"before print", "off", "revision", "before elements",
                                           "on", "after print"}));
}

TEST(PrintManagerPrint, AnUnattendedPrintoutTakesThePrinterOfTheOptionsAndRaisesInPlaceOfBoxes) {
    TPrinters printers;
    TBoxTexts boxes;
    TRecordedManager recorded;
    TMainOptions* options = UMainOptions::MainOptions();
    const QString before = options->PrintPrinter();
    const auto restore = qScopeGuard([&] { options->SetPrintPrinter(before); });
    // Runs one unattended printout and turns its outcome into text: the message of the exception,
    // or an empty string when nothing was raised. Each case below sets the option or the busy list
    // first and then calls this.
    const auto message = [&] {
        try {
            recorded.Manager.PrintUnattended();
        } catch (const Exception& E) {
            return E.Message();
        }
        return QString();
    };
    // Named in the options but not installed.
    options->SetPrintPrinter(QStringLiteral("Fehlt"));
    EXPECT_EQ(message(), QStringLiteral("Der Drucker \"Fehlt\" konnte nicht gefunden werden."));
    // The unknown printer is noticed before the first event, so no handler has to undo anything.
    EXPECT_TRUE(recorded.Calls.isEmpty());
    // Still printing a printout of the program.
    options->SetPrintPrinter(QStringLiteral("Laser"));
    printers.Busy << QStringLiteral("Laser");
    EXPECT_EQ(message(), QStringLiteral("Beim Drucken von Pumpe ist folgender Fehler "
                                        "aufgetreten:\n\nDer Drucker ist nicht bereit."));
    EXPECT_TRUE(recorded.Calls.isEmpty());
    // Free, it is the printer selected; a printer that cannot start the job
    // fails the printout, which raises, and printing comes back.
    printers.Busy.clear();
    EXPECT_TRUE(message().startsWith(
        QStringLiteral("Beim Drucken von Pumpe ist folgender Fehler aufgetreten:\n\n")));
    // The selection was "Tinte" at the start and stays on the printer of the options after this
    // call, whereas PrintOnPrinter puts the earlier one back.
    EXPECT_EQ(printers.Selected, QStringLiteral("Laser"));
    // The job fails only after the elements were composed, so all events appear, and the closing
    // pair still follows the failure.
    EXPECT_EQ(recorded.Calls, QStringList({"before print", "off", "revision", "before elements",
                                           "after elements", "on", "after print"}));
    EXPECT_TRUE(boxes.Texts.isEmpty()) << boxes.Texts.join(u'\n').toStdString();
    // The failed job leaves the program's printer free for the next one.
    EXPECT_NE(MiscFunc::Printer().printerState(), QPrinter::Active);
    // Neither the options nor the desktop name a printer.
    if (QPrinterInfo::defaultPrinterName().isEmpty()) {
        options->SetPrintPrinter(QString());
        EXPECT_TRUE(message().startsWith(QStringLiteral("Es ist kein Drucker eingerichtet")));
    }
    EXPECT_TRUE(boxes.Texts.isEmpty());
}

TEST(PrintManagerPrint, PrintOnPrinterSelectsThePrinterForOnePrintoutOnly) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TPrinters printers;
    TBoxTexts boxes;
    TFQPrintManager manager;
    QString selectedMeanwhile;
    manager.OnBeforePrintElements = [&](bool Print) {
        EXPECT_TRUE(Print);
        // The selection has to be read inside the event: before and after the printout it is
        // "Tinte", and only in between is it "Laser".
        selectedMeanwhile = TPrintTools::SelectedPrinterName();
        return true;
    };
    TPdfPrinter printer(dir.filePath(QStringLiteral("laser.pdf")));
    EXPECT_TRUE(manager.PrintOnPrinter(QStringLiteral("Laser")));
    EXPECT_EQ(selectedMeanwhile, QStringLiteral("Laser"));
    EXPECT_EQ(printers.Selected, QStringLiteral("Tinte"));

    selectedMeanwhile.clear();
    // Three names that must not match: one not installed, an empty one, which does not fall back
    // to a default printer, and "laser", which differs from the installed "Laser" only in its
    // first letter, so upper and lower case count.
    for (const QString& missing : {QStringLiteral("Fehlt"), QString(), QStringLiteral("laser")}) {
        boxes.Texts.clear();
        EXPECT_FALSE(manager.PrintOnPrinter(missing));
        EXPECT_EQ(boxes.Texts,
                  QStringList(QStringLiteral("Der Drucker konnte nicht gefunden werden.")))
            << missing.toStdString();
        EXPECT_EQ(printers.Selected, QStringLiteral("Tinte"));
        // The variable was cleared before the loop and is set only by the elements event, so an
        // empty value shows that the printout never got that far.
        EXPECT_TRUE(selectedMeanwhile.isEmpty()) << "nothing printed";
    }
}

TEST(PrintManagerPrint, TheProgressWindowNamesTheCalculationWhileItPrints) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TFormProgress progress;
    const QPointer<TFormCustomProgress> old = fCustomProgress::FormProgress;
    // The progress window is reached through a global pointer. The guard is declared after the
    // local window and so runs before it is destroyed, which keeps the global from pointing to a
    // dead window. Holding the old one in a QPointer means a window deleted meanwhile comes back
    // as null.
    fCustomProgress::FormProgress = &progress;
    const auto restore = qScopeGuard([&] { fCustomProgress::FormProgress = old; });
    TDocument document;
    TFQPrintManager manager;
    manager.SetSCM(&document.Document);
    bool visible = false;
    QString caption;
    manager.OnBeforePrintElements = [&](bool) {
        // Visibility and caption are taken in the middle of the printout, because the window is
        // closed again by the time ExportAsPDF returns.
        visible = progress.isVisible();
        caption = progress.Caption();
        return true;
    };
    ASSERT_TRUE(manager.ExportAsPDF(dir.filePath(QStringLiteral("p.pdf"))));
    EXPECT_TRUE(visible);
    EXPECT_EQ(caption, QStringLiteral("Die Berechnung \"Pumpe 4\" wird gedruckt."));
    EXPECT_FALSE(progress.isVisible()) << "closed at the end";
}

TEST(PrintManagerPdf, AFileThatCannotBeDeletedGivesTheNextNumberOfItsBase) {
    // Existing lists the files created beforehand, Kept those among them that refuse to be
    // deleted, and Expected the name that has to come out for Name.
    struct TCase {
        const char* Name;
        QStringList Existing;
        QStringList Kept;
        const char* Expected;
    };
    // Counting starts at 1 on the base name. With "Report.pdf" and "Report (1).pdf" both kept the
    // result is "Report (2).pdf"; if only the first is kept, "Report (1).pdf" is deleted and
    // reused. A number already in the name is dropped first, so a kept "Report (3).pdf" leads to
    // "Report (1).pdf" and not to 4, and empty brackets are dropped in the same way.
    const TCase cases[] = {
        {"Report.pdf", {"Report.pdf"}, {"Report.pdf"}, "Report (1).pdf"},
        {"Report.pdf", {"Report.pdf", "Report (1).pdf"}, {"Report.pdf", "Report (1).pdf"},
         "Report (2).pdf"},
        {"Report.pdf", {"Report.pdf", "Report (1).pdf"}, {"Report.pdf"}, "Report (1).pdf"},
        {"Report (3).pdf", {"Report (3).pdf"}, {"Report (3).pdf"}, "Report (1).pdf"},
        {"Report (3).pdf", {"Report (3).pdf"}, {}, "Report (3).pdf"},
        {"Pumpe ().pdf", {"Pumpe ().pdf"}, {"Pumpe ().pdf"}, "Pumpe (1).pdf"},
    };
    for (const TCase& c : cases) {
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        // Made anew for each row, so names kept in one row cannot influence the next.
        TKeptFiles kept;
        for (const QString& name : c.Existing) Write(dir.filePath(name), "alt");
        for (const QString& name : c.Kept) kept.Kept << name;
        const QString result = TFQPrintManager::FreePdfFileName(dir.filePath(QString::fromLatin1(c.Name)));
        EXPECT_EQ(result, dir.filePath(QString::fromLatin1(c.Expected))) << c.Name;
        if (!kept.Kept.contains(QString::fromLatin1(c.Expected)))
            EXPECT_FALSE(QFileInfo::exists(result)) << "a file that could go went: " << c.Name;
    }
}

TEST(PrintManagerPdf, AFolderThatTakesNoNewFileRaisesTheFolderErrorWithTheHint) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A missing folder, and a file where the folder should be.
    Write(dir.filePath(QStringLiteral("Datei")), "kein Ordner");
    for (const QString& folder : {dir.filePath(QStringLiteral("fehlt")), dir.filePath(QStringLiteral("Datei"))}) {
        try {
            TFQPrintManager::FreePdfFileName(QDir(folder).filePath(QStringLiteral("Report.pdf")));
            // ADD_FAILURE does not return, unlike FAIL, so the second folder is still tried when
            // the first raises nothing.
            ADD_FAILURE() << "no error for " << folder.toStdString();
        } catch (const Exception& E) {
            // The whole text is compared, including the hint about rights. The placeholder takes
            // the folder alone, without the file name.
            EXPECT_EQ(E.Message(),
                      QStringLiteral("Die PDF-Datei konnte nicht in %1 erstellt werden.\n"
                                     "Pruefen Sie bitte, ob der Ordner existiert und ob Sie ueber "
                                     "ausreichende Rechte verfuegen.")
                          .arg(folder));
        }
    }
}

TEST(PrintManagerPdf, TemporaryPdfsTakeTheNextFreeNumberInThePreviewFolder) {
    const QString folder = UMainOptions::MainOptions()->GetPreviewFolder();
    // Number 0 is left out of the name and an empty name falls back to "fqpreview". Any other
    // number goes directly before the extension, without a blank or brackets: "Bericht.pdf" with 2
    // becomes "Bericht2.pdf".
    EXPECT_EQ(TFQPrintManager::TempPDFName(folder, QString(), 0),
              QDir(folder).filePath(QStringLiteral("fqpreview.pdf")));
    EXPECT_EQ(TFQPrintManager::TempPDFName(folder, QStringLiteral("Bericht.pdf"), 2),
              QDir(folder).filePath(QStringLiteral("Bericht2.pdf")));
    TKeptFiles kept;
    TFQPrintManager manager;
    const QString first = manager.PrepareTempPdfFile();
    // Deletes directly through QFile and not through the hook, so it works even while the name is
    // listed in Kept. It also covers the last file of the test, which has the same path.
    const auto cleanup = qScopeGuard([&] { QFile::remove(first); });
    EXPECT_EQ(first, QDir(folder).filePath(QStringLiteral("fqpreview.pdf")));
    EXPECT_TRUE(Bytes(first).startsWith("%PDF-"));
    // From here the first file behaves like one still open in a viewer: it cannot be deleted, so
    // the next call has to move on to number 1.
    kept.Kept << QStringLiteral("fqpreview.pdf");
    const QString second = manager.PrepareTempPdfFile();
    EXPECT_EQ(second, QDir(folder).filePath(QStringLiteral("fqpreview1.pdf")));
    EXPECT_TRUE(Bytes(second).startsWith("%PDF-"));
    EXPECT_TRUE(QFileInfo::exists(first)) << "the first one is still open";
    QFile::remove(second);
    // Once the first may go, its name is free again.
    kept.Kept.clear();
    EXPECT_EQ(manager.PrepareTempPdfFile(), first);
}

TEST(PrintManagerPdf, AWrittenPdfCarriesTheDocumentPropertiesAndTheOptionsPaper) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TPdfLock unlocked(false);
    TDocument document;
    ASSERT_NE(document.Document.Revisor(), nullptr);
    TNormPrintOptions options(nullptr, QStringLiteral("MaskPrintOptions"));
    // Loaded before the change so that saving writes the other settings back as they were. The
    // manager is not given this object; the format reaches it through the stored settings.
    options.LoadFromReg();
    options.SetPageFormat(pfHorizontal);
    options.SaveToReg();
    const auto restore = qScopeGuard([&] {
        // The upright format has to be back in the store, because the preview test further down
        // expects portrait pages.
        options.SetPageFormat(pfUpright);
        options.SaveToReg();
    });
    TFQPrintManager manager;
    manager.SetSCM(&document.Document);
    const QString file = dir.filePath(QStringLiteral("Pumpe.pdf"));
    ASSERT_TRUE(manager.ExportAsPDF(file));
    const TPdfRead read = ReadPdf(file);
    ASSERT_TRUE(read.Opened) << "opens without a password";
    EXPECT_FALSE(read.Encrypted);
    EXPECT_EQ(read.Title, QStringLiteral("Pumpe 4"));
    EXPECT_EQ(read.Subject, document.Document.ModuleName());
    // The keywords are built from the document and not from its identifier, which already serves
    // as the title.
    EXPECT_EQ(read.Keywords, QStringLiteral("Stellventil - Stellventil"));
    EXPECT_EQ(read.Author, QStringLiteral("E. Muster"));
    EXPECT_EQ(read.Creator, QStringLiteral("FLUVON 11 (unprotected)"));
    EXPECT_GE(read.Pages, 1);
    // A4 across, in points.
    EXPECT_NEAR(read.Width, 841.9, 1.0);
    EXPECT_NEAR(read.Height, 595.3, 1.0);

    // Without a document: the window caption and the user.
    TFQPrintManager plain;
    plain.SetFormCaption(QStringLiteral("Kennlinien"));
    const QString other = dir.filePath(QStringLiteral("Kennlinien.pdf"));
    ASSERT_TRUE(plain.ExportAsPDF(other));
    const TPdfRead plainRead = ReadPdf(other);
    // The caption takes the place of the identifier as the title, while subject and keywords stay
    // empty. The author is not compared, since it depends on who runs the test.
    EXPECT_EQ(plainRead.Title, QStringLiteral("Kennlinien"));
    EXPECT_EQ(plainRead.Subject, QString());
    EXPECT_EQ(plainRead.Keywords, QString());
}

TEST(PrintManagerPdf, TheLockEncryptsWithTheOwnerPasswordOfTheOptions) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TPdfLock locked(true);
    TMainOptions* options = UMainOptions::MainOptions();
    ASSERT_EQ(options->PDFOwnerPassword(), QStringLiteral("#9q#57")) << "the default";
    TDocument document;
    TFQPrintManager manager;
    manager.SetSCM(&document.Document);
    const QString file = dir.filePath(QStringLiteral("Gesperrt.pdf"));
    ASSERT_TRUE(manager.ExportAsPDF(file));
    // Read without a password, which opens the file as a plain reader would. The owner password is
    // tried separately below.
    const TPdfRead read = ReadPdf(file);
    ASSERT_TRUE(read.Opened) << "the empty user password opens it";
    EXPECT_TRUE(read.Encrypted);
    EXPECT_FALSE(read.OwnerMatched);
    // In the PDF standard V 4 stands for encryption with crypt filters; the length is given in
    // bits.
    EXPECT_EQ(read.V, 4);
    EXPECT_EQ(read.Length, 128);
    // The value is a signed set of permission bits. Minus 12 has every bit set except those worth
    // 1, 2 and 8: -1 - 1 - 2 - 8 = -12. The first two are reserved and have to be 0, and the bit
    // worth 8 is the right to change the document.
    EXPECT_EQ(read.P, -12) << "everything but changing the document";
    EXPECT_EQ(read.Creator, QStringLiteral("FLUVON 11 (protected)"));
    EXPECT_EQ(read.Title, QStringLiteral("Pumpe 4"));
    EXPECT_TRUE(ReadPdf(file, QStringLiteral("#9q#57")).OwnerMatched);

    // A password of the user's own replaces the default.
    ASSERT_TRUE(options->SetPDFOwnerPassword(QStringLiteral("Eigen-7")));
    const auto reset = qScopeGuard([&] { options->SetPDFOwnerPassword(QString()); });
    // The same manager writes the same file again. The new password matches and the default no
    // longer does, so the password is taken from the options at each export and not remembered
    // from the first.
    ASSERT_TRUE(manager.ExportAsPDF(file));
    EXPECT_TRUE(ReadPdf(file, QStringLiteral("Eigen-7")).OwnerMatched);
    EXPECT_FALSE(ReadPdf(file, QStringLiteral("#9q#57")).OwnerMatched);
}

TEST(PrintManagerPdf, AFailedLockWarnsWithoutThePasswordAndKeepsThePdf) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TPdfLock locked(true);
    TMainOptions* options = UMainOptions::MainOptions();
    ASSERT_TRUE(options->SetPDFOwnerPassword(QStringLiteral("Geheim-99")));
    const auto reset = qScopeGuard([&] { options->SetPDFOwnerPassword(QString()); });
    TBoxTexts boxes;
    TFQPrintManager manager;
    // A window that draws itself and leaves a file qpdf cannot read.
    const QByteArray broken = "%PDF-1.4\nkein PDF\n";
    // The handler takes over the drawing and writes its own bytes to the file the printer was set
    // up for. Returning true reports success, so the export goes on to the lock, which then fails
    // on the content.
    manager.OnPrintAsPDF = [&](QPrinter& Printer) {
        QFile out(Printer.outputFileName());
        if (!out.open(QIODevice::WriteOnly)) return false;
        out.write(broken);
        return true;
    };
    const QString file = dir.filePath(QStringLiteral("Kaputt.pdf"));
    // The result tells whether the PDF was written, not whether it was locked. The failed lock
    // shows only in the message box.
    EXPECT_TRUE(manager.ExportAsPDF(file)) << "the PDF was written";
    ASSERT_EQ(boxes.Texts.size(), 1);
    EXPECT_EQ(boxes.Texts[0],
              QStringLiteral("Beim Erstellen des PDF-Dokuments ist ein Fehler aufgetreten.\n\n"
                             "Document settings failed: Auf die Datei %1 kann nicht zugegriffen "
                             "werden.")
                  .arg(file));
    EXPECT_EQ(Bytes(file), broken) << "kept as it was written";
    for (const QString& text : boxes.Texts) {
        // Neither the user's password nor the default one may appear in what is shown on screen.
        EXPECT_FALSE(text.contains(QStringLiteral("Geheim-99")));
        EXPECT_FALSE(text.contains(QStringLiteral("#9q#57")));
    }
}

TEST(PrintManagerPdf, TheOwnerPasswordLivesInTheUsersStoreReadableByTheUserAlone) {
    TMainOptions* options = UMainOptions::MainOptions();
    ASSERT_TRUE(options->SetPDFOwnerPassword(QStringLiteral("Nur-Ich1")));
    const auto reset = qScopeGuard([&] { options->SetPDFOwnerPassword(QString()); });
    EXPECT_EQ(options->PDFOwnerPassword(), QStringLiteral("Nur-Ich1"));
    const QString store = RegistryStore::StoreFileName(BasicDecl::cRootKey);
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(store).constData(), &info), 0);
    // The mask drops the file type bits and leaves the permissions. 0600 lets the owner read and
    // write and gives group and others nothing.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // Proves that the password really is in this file, so that the check of the permissions above
    // is about the right store.
    EXPECT_TRUE(Bytes(store).contains("Nur-Ich1"));
    // The machine's store, readable by all, never holds it.
    EXPECT_FALSE(Bytes(RegistryStore::StoreFileName(BasicDecl::cRootKeyMachine)).contains("Nur-Ich1"));
    // Not among the published options, so no options dialog or client lists it.
    EXPECT_LT(options->metaObject()->indexOfProperty("PDFOwnerPassword"), 0);
    // Empty restores the default.
    ASSERT_TRUE(options->SetPDFOwnerPassword(QString()));
    EXPECT_EQ(options->PDFOwnerPassword(), QStringLiteral("#9q#57"));
}

TEST(PrintManagerCommands, ExportPdfAsksForTheFileAndOffersToOpenIt) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TDocument document;
    TFQPrintManager manager;
    manager.SetSCM(&document.Document);
    manager.SetFileName(QStringLiteral("/anlage/Pumpe.FCV"));
    // Folder and extension of the document are dropped: "/anlage/Pumpe.FCV" gives "Pumpe.pdf".
    EXPECT_EQ(manager.DefaultPdfName(), QStringLiteral("Pumpe.pdf"));
    QString proposal;
    manager.OnAskPDFFileName = [&](const QString& Proposal) {
        proposal = Proposal;
        return dir.filePath(QStringLiteral("Ziel"));
    };
    QStringList opened;
    manager.OnOpenFile = [&](const QString& FileName) { opened << FileName; };
    bool allowed = false;
    // Refers to the local flag, so the same handler refuses the first export and allows the later
    // ones. The answer of the message box below is switched in the same way.
    manager.OnBeforeExportCalculation = [&] { return allowed; };
    QStringList asked;
    int answer = mrNo;
    YRKComCtrls::SetMessageDlgHook([&](YRKComCtrls::TMessageDlgContent& Content) {
        asked << Content.Text;
        return answer;
    });
    const auto unhook = qScopeGuard([] { YRKComCtrls::SetMessageDlgHook({}); });

    // The permission is asked for before the file dialog. The proposal is still empty afterwards,
    // which shows that the dialog handler was not called.
    EXPECT_FALSE(manager.ExportPdf());
    EXPECT_TRUE(proposal.isEmpty()) << "refused before the dialog";

    allowed = true;
    // The handler answers "Ziel" without an extension, and the export adds ".pdf" to it.
    const QString target = dir.filePath(QStringLiteral("Ziel.pdf"));
    EXPECT_TRUE(manager.ExportPdf());
    // Proposed where file dialogs start.
    EXPECT_EQ(proposal, QDir(CommonDialogFolders::StartFolder()).filePath(QStringLiteral("Pumpe.pdf")));
    EXPECT_TRUE(Bytes(target).startsWith("%PDF-"));
    // One question in all: the refused export asked nothing, and the finished one asks only after
    // writing. With the answer No the file stays but is not opened.
    EXPECT_EQ(asked, QStringList(QStringLiteral("Moechten Sie das erzeugte PDF-Dokument jetzt oeffnen?")));
    EXPECT_TRUE(opened.isEmpty());
    answer = mrYes;
    EXPECT_TRUE(manager.ExportPdf());
    EXPECT_EQ(opened, QStringList(target));
}

TEST(PrintManagerCommands, ExportXpsSaysItIsNotAvailableAndWritesNothing) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TBoxTexts boxes;
    TFQPrintManager manager;
    // The document lies in the temporary folder, so a file written next to it would turn up in the
    // listing at the end.
    manager.SetFileName(dir.filePath(QStringLiteral("Pumpe.FCV")));
    manager.ExportXPS();
    EXPECT_EQ(boxes.Texts,
              QStringList(QStringLiteral("Das XPS-Format ist auf diesem System nicht verfuegbar.")));
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

TEST(PrintManagerCommands, ThePreviewShowsTheComposedPagesAndWritesNoFile) {
    const QString folder = UMainOptions::MainOptions()->GetPreviewFolder();
    // Listed beforehand because other files may already be in the preview folder; the test
    // compares both listings instead of expecting an empty one.
    const QStringList before = QDir(folder).entryList(QDir::Files);
    TDocument document;
    TFQPrintManager manager;
    manager.SetSCM(&document.Document);
    QStringList calls;
    manager.OnCanPrintEnabled = [&](bool Value) { calls << (Value ? "on" : "off"); };
    // Starts at -1 so that a dialog handler that never ran cannot be mistaken for a preview with
    // no pages.
    int pages = -1;
    QString shown;
    // Takes the place of running the dialog modally, so the test does not wait for a user. The
    // form has to be examined in here, since the reference is only good for the duration of the
    // call.
    manager.OnExecDialog = [&](QDialog& Dialog) {
        auto* form = qobject_cast<TFormPreview*>(&Dialog);
        if (!form) return int(QDialog::Rejected);
        shown = form->objectName();
        pages = form->PageCount();
        EXPECT_EQ(form->Printer().pageLayout().orientation(), QPageLayout::Portrait);
        return int(QDialog::Accepted);
    };
    manager.Preview(false, QStringLiteral("Pumpe.pdf"));
    EXPECT_EQ(shown, QStringLiteral("FormPreview"));
    EXPECT_GE(pages, 1);
    // Printing is disabled while the preview is composed and shown, and enabled once at the end.
    EXPECT_EQ(calls, QStringList({"off", "on"}));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), before) << "no temporary PDF";
}

TEST(PrintManagerCommands, ThePreviewWindowShowsThePagesOnAScreen) {
    FLUVON_RUN_ON_X_DISPLAY();
    TDocument document;
    TCalcMessager messager;
    TFQPrintManager manager;
    manager.SetSCM(&document.Document);
    manager.SetCalcMessager(&messager);
    manager.SetPrintCaption(QStringLiteral("Stellventil - Pumpe 4"));
    int pages = 0;
    QImage picture;
    manager.OnExecDialog = [&](QDialog& Dialog) {
        auto* form = qobject_cast<TFormPreview*>(&Dialog);
        if (!form) return int(QDialog::Rejected);
        form->resize(800, 900);
        form->show();
        // The widget lays its pages out when it is shown.
        TestWait::Until([form] { return form->PreviewWidget->pageCount() > 0; });
        pages = form->PreviewWidget->pageCount();
        picture = form->grab().toImage();
        return int(QDialog::Accepted);
    };
    manager.Preview(false, QStringLiteral("Pumpe.pdf"));
    EXPECT_GE(pages, 1);
    ASSERT_FALSE(picture.isNull());
    // Saved for a person to look at. The test itself checks only that the picture is not empty and
    // can be written.
    EXPECT_TRUE(picture.save(QDir(XvfbDisplay::ArtefactFolder())
                                 .absoluteFilePath(QStringLiteral("PrintManagerPreview.png"))));
}

TEST(PrintManagerCommands, TheMailGetsThePdfUnderItsNameAndTheIdentifierInTheSubject) {
    TFakeProgramPath path;
    // A recorder under the name of the mail command catches its arguments, so no mail program is
    // started.
    path.AddRecorder(QStringLiteral("xdg-email"));
    TBoxTexts boxes;
    TDocument document;
    TFQPrintManager manager;
    manager.SetSCM(&document.Document);
    ASSERT_TRUE(manager.SendPdfFile(QStringLiteral("Bericht Pumpe.pdf")));
    const QStringList args = path.RecordedArgs(QStringLiteral("xdg-email"));
    const qsizetype subject = args.indexOf(QStringLiteral("--subject"));
    // indexOf gives -1 when the option is missing, and the value would then be read from position
    // 0. The assertion stops the test before that.
    ASSERT_GE(subject, 0) << args.join(u' ').toStdString();
    EXPECT_EQ(args.value(subject + 1), QStringLiteral("FLUVON Berechnung (pdf): Pumpe 4"));
    // The value follows its option in the list. Without the option this reads the first argument,
    // which the comparison of the file name below then rejects.
    const QString attached = args.value(args.indexOf(QStringLiteral("--attach")) + 1);
    EXPECT_EQ(QFileInfo(attached).fileName(), QStringLiteral("Bericht Pumpe.pdf"));
    EXPECT_TRUE(Bytes(attached).startsWith("%PDF-")) << "kept for the mail program";
    EXPECT_TRUE(boxes.Texts.isEmpty()) << boxes.Texts.join(u'|').toStdString();
}

// A host that records the downloads asked of it.
class TDownloadHost : public IVirtualUIHost {
public:
    bool Active() const override { return true; }
    QString Username() const override { return {}; }
    QString CustomData() const override { return {}; }
    int32_t AllowExecute(const QString&) override { return VirtualUISDK::cResultOk; }
    int32_t DownloadFile(const QString& LocalFile, const QString& RemoteName,
                         const QString& MimeType) override {
        // The three parts are joined with a bar, and the test splits the entry again at the same
        // character.
        Log << LocalFile + u'|' + RemoteName + u'|' + MimeType;
        // Whether the file exists is noted during the call, because DownloadEnd deletes it later
        // and the test could not find out afterwards.
        Present = QFile::exists(LocalFile);
        return VirtualUISDK::cResultOk;
    }
    int32_t ApplyModel(TJSObject&) override { return VirtualUISDK::cResultOk; }
    int32_t ApplyChanges(TJSObject&) override { return VirtualUISDK::cResultOk; }
    int32_t FireEvent(TJSObject&, const QString&, const QVariantList&) override {
        return VirtualUISDK::cResultOk;
    }
    void ReleaseObject(TJSObject&) override {}
    QStringList Log;
    bool Present = false;
};

TEST(PrintManagerCommands, TheDownloadSendsThePdfAndDeletesItAtTheEnd) {
    TDownloadHost* host = nullptr;
    // The loader gives the host away in a unique_ptr and keeps only a plain pointer for looking at
    // it. That pointer is good as long as the new owner keeps the host, so the test reads it only
    // while web is alive.
    VirtualUISDK::SetHostLoader([&]() -> std::unique_ptr<IVirtualUIHost> {
        auto made = std::make_unique<TDownloadHost>();
        host = made.get();
        return made;
    });
    const auto unload = qScopeGuard([] { VirtualUISDK::SetHostLoader(nullptr); });
    TFQVirtualUI web(true);
    ASSERT_TRUE(web.Ready());
    ASSERT_NE(host, nullptr);
    TFQPrintManager manager;
    // The manager is declared after web and so is destroyed before it, which keeps the pointer
    // handed over here valid for the manager's whole life.
    manager.SetVirtualUI(&web);
    ASSERT_TRUE(manager.DownloadPDF(QStringLiteral("/anlage/Bericht")));
    ASSERT_EQ(host->Log.size(), 1);
    const QStringList parts = host->Log[0].split(u'|');
    ASSERT_EQ(parts.size(), 3);
    // The browser gets the last part of the path as the name: "/anlage/Bericht" becomes "Bericht",
    // with no extension added. The local file is a temporary one in the preview folder.
    EXPECT_EQ(parts[1], QStringLiteral("Bericht"));
    EXPECT_EQ(parts[2], QStringLiteral("application/pdf"));
    EXPECT_TRUE(host->Present);
    EXPECT_TRUE(QFileInfo(parts[0]).absolutePath() ==
                QFileInfo(UMainOptions::MainOptions()->GetPreviewFolder()).absoluteFilePath());
    // Reports the end of the download for exactly the path that was handed to the host. Until this
    // call the file has to stay, since the transfer may still be reading it.
    web.DownloadEnd(parts[0]);
    EXPECT_FALSE(QFileInfo::exists(parts[0])) << "gone once the browser has it";
}

} // namespace

} // namespace FQPrintManagerTest
