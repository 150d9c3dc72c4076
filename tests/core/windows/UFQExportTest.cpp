// The batch processor over module windows: its file list and ".ffl" files,
// the iteration over current, open and listed calculations, conversion with
// backups, mail, PDF and template batches.
#include "core/export/UFQExport.h"

#include "core/export/FExportWizard.h"

#include "tests/core/framework/CalcFileTestDocument.h"

#include "base/forms/YRKComCtrls.h"
#include "base/forms/fCustomProgress.h"
#include "base/rtl/ClassRegistry.h"
#include "base/rtl/Exceptions.h"
#include "base/units/CalcTypes.h"
#include "base/settings/uRegisterOptions.h"
#include "core/controls/AAGroupBox.h"
#include "core/controls/ExtCalcControls.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/document/UFQFile.h"
#include "core/document/UFQFileList.h"
#include "core/export/Fluvon.Export.Ascii.h"
#include "core/windows/CalculationList.h"
#include "core/windows/FFluvon.h"
#include "tests/base/procs/FakeProgramPath.h"
#include "tests/core/export/ExportTestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QCheckBox>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// Answers each message box with mrOk for as long as it lives and keeps the texts in order, so a
// test can check which boxes came up or that none did. The hook captures this, so the object must
// stay in scope around the call under test. The destructor sets the hook to null rather than back
// to an earlier one, so two of these must not overlap.
struct TBatchBoxes {
    TBatchBoxes() {
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& Content) {
            Texts << Content.Text;
            return mrOk;
        });
    }
    ~TBatchBoxes() { YRKComCtrls::SetMessageDlgHook(nullptr); }
    QStringList Texts;
};

// A file that can't be opened gives the same empty array as an empty file, so a comparison with
// expected content simply fails when the file is missing.
QByteArray Bytes(const QString& FileName) {
    QFile f(FileName);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ASSERT_TRUE leaves only this helper when the file can't be opened; the test is marked as failed
// but its next statement still runs. The file is flushed and closed when f goes out of scope, so
// the data is on disk on return.
void Write(const QString& FileName, const QByteArray& Data) {
    QFile f(FileName);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(Data);
}

// The valve document under another file extension.
class TExtDocument : public TValveDocument {
public:
    // FExt is set after the base constructor has run, and a virtual call made from that
    // constructor would not reach the override below. The chosen extension therefore counts only
    // once the object is complete.
    TExtDocument(QObject* AOwner, const QString& AExt) : TValveDocument(AOwner), FExt(AExt) {}
    QString FileExtension() const override { return FExt; }
    QString FExt;
};

// A module window with one page to print; files beginning with "OLD" stand
// for calculation files of the old format, which it reads as its defaults.
class TBatchWindow : public TFormFluvonMain {
    Q_OBJECT

public:
    // Ident and Ext don't touch Kind, which stays ckControlValves until the caller sets it, as the
    // factory for orifice plates does. Document exists before any other step, since the module,
    // the identifier and FormCreate all build on it.
    explicit TBatchWindow(const QString& Ident = QStringLiteral("B1"),
                          const QString& Ext = QStringLiteral("FCV")) {
        Document = new TExtDocument(this, Ext);
        auto* sheet = new QWidget;
        PageControlDialog->addTab(sheet, QStringLiteral("Eingabe"));
        auto* scroll = new QScrollArea(sheet);
        auto* content = new QWidget;
        // A QScrollArea leaves the size of its widget alone unless it is told to resize it, so the
        // content gets its own 400 by 200, which the group box then fills.
        content->resize(400, 200);
        scroll->setWidget(content);
        auto* box = new TAutoAlignGroupBox(content);
        box->setObjectName(QStringLiteral("Eingabe"));
        box->SetCaption(QStringLiteral("Eingabe Kopf"));
        box->setGeometry(0, 0, 400, 200);
        auto* edit = new QLineEdit(QStringLiteral("Inhalt"), box);
        edit->setGeometry(10, 30, 200, 20);
        SetSuperCalcModule(Document);
        Document->Storno();
        Document->SetActive(true);
        // The identifier is written after Storno, so nothing that call does to the document's
        // values can replace it, and before FormCreate, so the form is set up with the identifier
        // in place.
        Document->Identifier()->SetText(Ident);
        FormCreate();
        box->resize(400, 200);
    }
    TECalcKind CalcKind() const override { return Kind; }
    // Decides by the first three bytes. For "OLD" it reports success without reading anything, so
    // the document keeps the values it has, and a later save writes those in the current format.
    // Every other content, including the empty array of an unreadable file, goes to the real
    // loader with its own error handling.
    bool GetFromFile(const QString& FileName, bool SuppressMessages) override {
        if (Bytes(FileName).startsWith("OLD")) return true;
        return TFormFluvonMain::GetFromFile(FileName, SuppressMessages);
    }
    TExtDocument* Document;
    TECalcKind Kind = ckControlValves;
};

// Windows of the batch for two calculation kinds, as the module libraries
// register theirs.
struct TBatchWindowClasses {
    // The factories ignore the owner they are handed and return windows without a parent, so no
    // parent deletes them and their release is up to the batch. The tests check that release
    // through Created.
    TBatchWindowClasses()
        : FValves{CalcTypes::CalcFormClassName(ckControlValves), nullptr,
                  [](QObject*) -> QObject* { return new TBatchWindow(); }},
          FOrifices{CalcTypes::CalcFormClassName(ckOrificePlates), nullptr,
                    [](QObject*) -> QObject* {
                        auto* w = new TBatchWindow(QStringLiteral("B1"), QStringLiteral("FOP"));
                        w->Kind = ckOrificePlates;
                        return w;
                    }},
          FValveRegistration(&FValves), FOrificeRegistration(&FOrifices) {
        // Created holds QPointers, which turn null when their window is deleted. A test can thus
        // count the windows made and see that they are gone without touching freed memory.
        TFQExport::SetWindowCreatedHook([this](TFormFluvonMain* W) { Created << W; });
    }
    ~TBatchWindowClasses() { TFQExport::SetWindowCreatedHook(nullptr); }
    // The registrations below point to these two infos. Members are built in the order of
    // declaration and destroyed in reverse, so the infos must stand first to outlive their
    // registrations.
    TClassInfo FValves;
    TClassInfo FOrifices;
    TClassRegistration FValveRegistration;
    TClassRegistration FOrificeRegistration;
    QList<QPointer<TFormFluvonMain>> Created;
};

// Collects the progress windows a batch shows. The size of Shown tells how many there were, and a
// null QPointer tells that the window has since been deleted, so both can still be checked after
// the batch has ended.
struct TProgressSeen {
    TProgressSeen() {
        TFQExport::SetProgressShownHook([this](TFormCustomProgress* P) { Shown << P; });
    }
    ~TProgressSeen() { TFQExport::SetProgressShownHook(nullptr); }
    QList<QPointer<TFormCustomProgress>> Shown;
};

} // namespace

// ---- the file list ----

TEST(BatchFileList, FflFilesAreUtf8WithBomOneQuotedPathAndActionPerLine) {
    QTemporaryDir dir;
    TFileListForMassProc list;
    list.Add(QStringLiteral("/daten/Pumpe ä.FCV"), fsExplorer, faPrint);
    list.Add(QStringLiteral("/daten/b.FOP"), fsUnknown, faUndefined);
    const QString ffl = dir.filePath(QStringLiteral("liste.ffl"));
    list.SaveToFile(ffl);
    // The bytes EF BB BF are the UTF-8 mark and C3 A4 is the "ä". Each line ends in CR LF, the
    // last one included. The number after the bar is the action, 2 for faPrint and 0 for
    // faUndefined; the source given to Add, such as fsExplorer, is not written.
    EXPECT_EQ(Bytes(ffl), QByteArray("\xEF\xBB\xBF\"/daten/Pumpe \xC3\xA4.FCV\"|2\r\n"
                                     "\"/daten/b.FOP\"|0\r\n"));
    TFileListForMassProc read;
    // This entry would show up as a third one if loading appended to the list instead of replacing
    // it.
    read.Add(QStringLiteral("/weg.FCV"), fsUnknown, faUndefined);
    read.LoadFromFile(ffl);
    ASSERT_EQ(read.Count(), 2) << "loading replaces the list";
    EXPECT_EQ(read.Items(0)->FilePath(), QStringLiteral("/daten/Pumpe ä.FCV"));
    EXPECT_EQ(read.Items(0)->Action(), faPrint);
    // The file stores no kind, so it has to come from the path: "/daten/b.FOP" gives orifice
    // plates.
    EXPECT_EQ(read.Items(1)->CalcKind(), ckOrificePlates);

    // A line without "|" stops reading with a conversion error; what was
    // read before it stays.
    Write(ffl, "\xEF\xBB\xBF\"/a.FCV\"|1\r\n/kaputt.FCV\r\n\"/c.FCV\"|0\r\n");
    // The third line is well formed, yet the count stays at 1, which shows that reading ends at
    // the faulty line and doesn't skip over it.
    TFileListForMassProc broken;
    EXPECT_THROW(broken.LoadFromFile(ffl), EConvertError);
    ASSERT_EQ(broken.Count(), 1);
    EXPECT_EQ(broken.Items(0)->FilePath(), QStringLiteral("/a.FCV"));
    EXPECT_EQ(broken.Items(0)->Action(), faOpen);
}

TEST(BatchFileList, AddReusesTheEntryOfThePathAndMoveListReversesTheOtherList) {
    TFileListForMassProc list;
    TFileInfoForMassProc* a = list.Add(QStringLiteral("/a.FCV"), fsUnknown, faUndefined);
    // A known path gives back the same object with its action overwritten, here from faUndefined
    // to faExport. Pointers got from an earlier Add thus stay usable when the path is added again.
    EXPECT_EQ(list.Add(QStringLiteral("/a.FCV"), fsOpen, faExport), a);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(a->Action(), faExport);
    EXPECT_EQ(list.IndexOf(QStringLiteral("/A.FCV")), -1) << "paths compare exactly";

    TFileListForMassProc other;
    for (const char* name : {"/A.FCV", "/B.FCV", "/C.FCV"})
        other.Add(QString::fromLatin1(name), fsUnknown, faUndefined);
    // The entries of the other list go behind those already here, last one first: A, B, C arrive
    // as C, B, A after "/a.FCV". "/a.FCV" and "/A.FCV" end up side by side because they differ in
    // case. The other list is left empty.
    list.MoveList(other);
    EXPECT_EQ(other.Count(), 0);
    QStringList order;
    for (int i = 0; i < list.Count(); ++i)
        order << list.Items(i)->FilePath();
    EXPECT_EQ(order, QStringList({"/a.FCV", "/C.FCV", "/B.FCV", "/A.FCV"}));

    list.MoveItemUp(list.Items(0));
    EXPECT_EQ(list.Items(0)->FilePath(), QStringLiteral("/a.FCV")) << "the first stays";
    // One step down swaps "/a.FCV" with "/C.FCV", so it now stands at index 1.
    list.MoveItemDown(list.Items(0));
    EXPECT_EQ(list.Items(1)->FilePath(), QStringLiteral("/a.FCV"));
    // An entry that isn't in the list must leave it as it is, so the four entries are still
    // counted afterwards.
    TFileInfoForMassProc stranger;
    list.MoveItemDown(&stranger);
    EXPECT_EQ(list.Count(), 4);
}

TEST(BatchFileList, SortingByTheTimeOfAddingPutsTheNewestFirstOrLast) {
    TFileListForMassProc list;
    const QDateTime t0 = QDateTime::currentDateTime();
    const char* names[] = {"/mittel.FCV", "/neu.FCV", "/alt.FCV"};
    const int ages[] = {10, 0, 20};
    // The times are set by hand because three calls of Add in a row could fall into the same
    // instant. The ages are 10, 0 and 20 seconds, so neither the order of adding nor that of the
    // names is the order by time.
    for (int i = 0; i < 3; ++i)
        list.Add(QString::fromLatin1(names[i]), fsUnknown, faUndefined)
            ->SetAddTime(t0.addSecs(-ages[i]));
    // In ascending order the newest comes first: neu (0 s), mittel (10 s), alt (20 s). That is the
    // reverse of sorting by the time value itself, so a change to the comparison must keep this
    // direction.
    list.Sort(flsmAddTime);
    EXPECT_EQ(list.Items(0)->FilePath(), QStringLiteral("/neu.FCV"));
    EXPECT_EQ(list.Items(2)->FilePath(), QStringLiteral("/alt.FCV"));
    list.SetSortAsc(false);
    list.Sort(flsmAddTime);
    EXPECT_EQ(list.Items(2)->FilePath(), QStringLiteral("/neu.FCV"));
    EXPECT_EQ(list.Items(0)->FilePath(), QStringLiteral("/alt.FCV"));
    list.SetSortAsc(true);
    list.Sort(flsmFileName);
    EXPECT_EQ(list.Items(0)->FilePath(), QStringLiteral("/alt.FCV"));
}

// ---- the iteration ----

TEST(BatchIteration, OneCurrentCalculationRunsWithoutProgressWindow) {
    TBatchWindow window;
    TProgressSeen progress;
    // No CalcSelection is set, so the default applies, the current calculation of FQForm. It makes
    // a single step, for which no progress window is shown, unlike the two steps of the next test.
    TFQExport batch;
    batch.FQForm = &window;
    QList<TFormFluvonMain*> steps;
    batch.ProcessCalcIteration([&](TFormFluvonMain* F) { steps << F; });
    EXPECT_EQ(steps, QList<TFormFluvonMain*>{&window});
    EXPECT_TRUE(progress.Shown.isEmpty());
}

TEST(BatchIteration, OpenSelectionProcessesOnlyTheChosenCalculations) {
    // Puts three calculations into one window. Each is marked as changed before the next blank one
    // is started, and the count below makes sure that they became separate entries, with Eins,
    // Zwei and Drei at the indexes 0, 1 and 2.
    TBatchWindow window(QStringLiteral("Eins"));
    window.SetDataChanged(true);
    window.NewBlankCalculation();
    window.Document->Identifier()->SetText(QStringLiteral("Zwei"));
    window.SetDataChanged(true);
    window.NewBlankCalculation();
    window.Document->Identifier()->SetText(QStringLiteral("Drei"));
    tCalculationList* list = window.CalculationList();
    ASSERT_EQ(list->Count(), 3);
    TFQExport batch;
    batch.FQForm = &window;
    batch.CalcSelection = csOpen;
    // Leaves out the middle calculation, so a batch that ran through the whole list would make
    // three steps instead of two. The GUID in the list entry leads to the TFQFile that the batch
    // expects.
    for (int i : {0, 2}) {
        TFQFile* file = UFQFile::FQFileList()->FileOfGUID(list->Desc(i)->GUID(), false);
        ASSERT_TRUE(file) << i;
        batch.OpenFileList() << file;
    }
    TProgressSeen progress;
    QStringList seen;
    // The batch makes a calculation current before it calls the step, so ItemIndex names the one
    // being processed. The step has to take its data from the window it is given.
    batch.ProcessCalcIteration([&](TFormFluvonMain* F) {
        seen << F->CalculationList()->Items(F->CalculationList()->ItemIndex());
        EXPECT_EQ(progress.Shown.size(), 1);
        // The EXPECT before this doesn't stop the step, so the element is tested before it is
        // used.
        if (!progress.Shown.isEmpty() && progress.Shown[0])
            EXPECT_TRUE(progress.Shown[0]->isVisible());
    });
    ASSERT_EQ(seen.size(), 2);
    EXPECT_EQ(seen[0], list->Items(0));
    EXPECT_EQ(seen[1], list->Items(2));
    EXPECT_EQ(list->ItemIndex(), 2) << "the last processed one is current";
    ASSERT_EQ(progress.Shown.size(), 1);
    EXPECT_TRUE(progress.Shown[0].isNull()) << "the progress window is released";
}

TEST(BatchIteration, ListOfKindsABACreatesTwoWindowsAndFollowsNewNames) {
    TBatchWindowClasses classes;
    QTemporaryDir dir;
    QStringList files;
    {
        for (const char* name : {"a.FCV", "b.FOP", "c.FCV"}) {
            files << dir.filePath(QString::fromLatin1(name));
            // Each maker window is gone at the end of its pass, before the batch runs, so the
            // windows counted later are those the batch made itself.
            TBatchWindow maker(QStringLiteral("B1"), QFileInfo(files.last()).suffix());
            ASSERT_TRUE(maker.SaveToFile(files.last(), true));
        }
    }
    // FQForm stays unset, so the batch has to get its windows from the registered factories,
    // picked by the kind of each file. The kinds A, B, A need two windows for three files.
    TFQExport batch;
    batch.CalcSelection = csList;
    for (const QString& f : files)
        batch.FileList().Add(f, fsUnknown, faUndefined);
    QList<TFormFluvonMain*> used;
    batch.ProcessCalcIteration([&](TFormFluvonMain* F) {
        // These plain pointers serve to tell the windows apart. The batch deletes the windows
        // before it returns, so they must not be dereferenced after that.
        used << F;
        // The step saves the calculation under a new name.
        const QString renamed = QFileInfo(F->GetFileName()).absolutePath() + QStringLiteral("/neu ") +
                                QFileInfo(F->GetFileName()).fileName();
        // The new name puts "neu " before the file name, so "b.FOP" becomes "neu b.FOP" in the
        // same folder. The batch must carry the name over into its list entry, or later actions
        // would work on the old file.
        EXPECT_TRUE(F->SaveFile(dtYes, false, renamed, false));
    });
    ASSERT_EQ(classes.Created.size(), 2);
    ASSERT_EQ(used.size(), 3);
    EXPECT_EQ(used[0], used[2]) << "the window of the first kind is reused";
    EXPECT_NE(used[0], used[1]);
    for (const QPointer<TFormFluvonMain>& w : classes.Created)
        EXPECT_TRUE(w.isNull()) << "the windows are released";
    EXPECT_EQ(batch.FileList().Items(1)->FilePath(), dir.filePath(QStringLiteral("neu b.FOP")));
    EXPECT_TRUE(batch.Failures().isEmpty()) << batch.Failures().join(u'|').toStdString();
}

TEST(BatchIteration, ARaisingStepReleasesWindowsAndProgressAndReachesTheCaller) {
    TBatchWindowClasses classes;
    TProgressSeen progress;
    QTemporaryDir dir;
    TFQExport batch;
    batch.CalcSelection = csList;
    {
        TBatchWindow maker;
        for (const char* name : {"a.FCV", "b.FCV"}) {
            const QString file = dir.filePath(QString::fromLatin1(name));
            ASSERT_TRUE(maker.SaveToFile(file, true));
            batch.FileList().Add(file, fsUnknown, faUndefined);
        }
    }
    // Two files are listed but the step runs once: the exception ends the iteration at the first
    // file and isn't collected as a failure. Windows and progress must be released on this way out
    // too, which the null pointers show.
    int steps = 0;
    EXPECT_THROW(batch.ProcessCalcIteration([&](TFormFluvonMain*) {
        ++steps;
        throw Exception(QStringLiteral("Schritt kaputt"));
    }),
                 Exception);
    EXPECT_EQ(steps, 1);
    ASSERT_EQ(classes.Created.size(), 1);
    EXPECT_TRUE(classes.Created[0].isNull());
    ASSERT_EQ(progress.Shown.size(), 1);
    EXPECT_TRUE(progress.Shown[0].isNull());
}

TEST(BatchIteration, AFileThatCannotBeOpenedIsReportedAndNotProcessed) {
    TBatchWindowClasses classes;
    QTemporaryDir dir;
    TFQExport batch;
    batch.CalcSelection = csList;
    batch.ExportAction = eaConvert;
    const QString good = dir.filePath(QStringLiteral("gut.FCV"));
    {
        TBatchWindow maker;
        ASSERT_TRUE(maker.SaveToFile(good, true));
    }
    const QString missing = dir.filePath(QStringLiteral("fehlt.FCV"));
    // The missing file comes first, so the batch has to get past the failure to reach the good
    // one.
    batch.FileList().Add(missing, fsUnknown, faUndefined);
    batch.FileList().Add(good, fsUnknown, faUndefined);
    TBatchBoxes boxes;
    batch.Process();
    // A single failure means that the good file was opened and converted without one. The failure
    // text begins with the path, and Process shows what it collected in one box at the end.
    ASSERT_EQ(batch.Failures().size(), 1);
    EXPECT_TRUE(batch.Failures()[0].startsWith(missing)) << batch.Failures()[0].toStdString();
    ASSERT_EQ(boxes.Texts.size(), 1);
    EXPECT_TRUE(boxes.Texts[0].contains(missing));
    EXPECT_FALSE(boxes.Texts[0].contains(good));
}

// ---- the actions ----

TEST(BatchActions, ConvertingTwiceWithBackupsKeepsBothBackups) {
    QTemporaryDir dir;
    const QString pump = dir.filePath(QStringLiteral("pump.FCV"));
    TBatchWindow window;
    ASSERT_TRUE(window.SaveFile(dtYes, false, pump, false));
    // Read before the first run, because converting writes pump.FCV again and the backup has to be
    // compared with the state before that.
    const QByteArray original = Bytes(pump);
    TFQExport batch;
    batch.FQForm = &window;
    batch.ExportAction = eaConvert;
    batch.WantConvertBackup = true;
    TBatchBoxes boxes;
    batch.Process();
    batch.Process();
    EXPECT_TRUE(boxes.Texts.isEmpty()) << boxes.Texts.join(u'|').toStdString();
    // The first run names its backup "pump.bak.FCV". The second finds that name taken and moves on
    // to "pump.bak [1].FCV" instead of overwriting it, so the oldest state survives.
    EXPECT_EQ(Bytes(dir.filePath(QStringLiteral("pump.bak.FCV"))), original);
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("pump.bak [1].FCV"))));
    // The three files are pump.FCV and its two backups; a temporary file left behind would make it
    // four.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 3);
}

TEST(BatchActions, SendingTwoOpenCalculationsOfOneFileNameAttachesTheSecondUnderItsIdentifier) {
    TFakeProgramPath path;
    // The batch hands its mail over by starting xdg-email. The recorder takes that call, and
    // RecordedArgs gives back its arguments, so no real mail program is involved.
    path.AddRecorder(QStringLiteral("xdg-email"));
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("eins")));
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("zwei")));
    TBatchWindow first(QStringLiteral("P1"));
    ASSERT_TRUE(first.SaveFile(dtYes, false, dir.filePath(QStringLiteral("eins/pump.FCV")), false));
    TBatchWindow second(QStringLiteral("P2"));
    ASSERT_TRUE(
        second.SaveFile(dtYes, false, dir.filePath(QStringLiteral("zwei/pump.FCV")), false));
    TFQExport batch;
    batch.FQForm = &first;
    batch.CalcSelection = csOpen;
    batch.ExportAction = eaSend;
    for (TBatchWindow* w : {&first, &second}) {
        // The state of the window is first written to its TFQFile, since that object and not the
        // window is what goes into the batch's list.
        w->WriteSCMToFQFile();
        ASSERT_TRUE(w->GetCurrentFQFile());
        batch.OpenFileList() << w->GetCurrentFQFile();
    }
    TBatchBoxes boxes;
    batch.Process();
    EXPECT_TRUE(boxes.Texts.isEmpty()) << boxes.Texts.join(u'|').toStdString();
    const QStringList args = path.RecordedArgs(QStringLiteral("xdg-email"));
    // Without "--subject", indexOf gives -1 and the first argument is compared, which doesn't
    // match; value returns an empty string when the index lies past the end. The check fails in
    // both cases without reading out of range.
    EXPECT_EQ(args.value(args.indexOf(QStringLiteral("--subject")) + 1),
              QStringLiteral("Fluvon Berechnungen"));
    QStringList attached;
    for (qsizetype i = 0; i < args.size(); ++i)
        if (args[i] == QStringLiteral("--attach")) attached << QFileInfo(args.value(i + 1)).fileName();
    // Both calculations are stored as pump.FCV in different folders. The first keeps the name, and
    // the second, which would collide with it, is named after its identifier P2.
    EXPECT_EQ(attached, QStringList({"pump.FCV", "P2.FCV"})) << args.join(u' ').toStdString();
    // The copies lie in a folder of the user alone.
    struct stat info {};
    // The folder must still exist after Process, since the mail program may read the attachments
    // later. The mask 0777 drops the file type bits, which leaves rwx for the owner and nothing
    // for others.
    ASSERT_EQ(::stat(QFile::encodeName(batch.TempFolder()).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST(BatchActions, OldFormatFilesAreConvertedBeforeTheyAreSent) {
    TBatchWindowClasses classes;
    TFakeProgramPath path;
    path.AddRecorder(QStringLiteral("xdg-email"));
    QTemporaryDir dir;
    const QString old = dir.filePath(QStringLiteral("alt.FCV"));
    Write(old, "OLD calculation");
    // Makes sure of the starting point: if this file already counted as the new format, the check
    // after the batch would prove nothing.
    ASSERT_FALSE(UFQFile::IsFQ7File(old));
    QTreeWidget tree;
    tree.setColumnCount(2);
    // The path stands in column 1, the same number that FileListFromTree is given below.
    auto* node = new QTreeWidgetItem(&tree, {QStringLiteral("alt.FCV"), old});
    node->setData(0, Qt::UserRole + 1, 0);
    TFQExport batch;
    batch.CalcSelection = csList;
    batch.ExportAction = eaSend;
    batch.WantConvert = true;
    batch.cxTLCalculations = &tree;
    batch.FileListFromTree(&tree, 1);
    TBatchBoxes boxes;
    batch.Process();
    EXPECT_TRUE(boxes.Texts.isEmpty()) << boxes.Texts.join(u'|').toStdString();
    // The conversion writes to the same path, so the file sent is the original one in its new
    // format. TBatchWindow accepts the "OLD" content as its defaults, and saving those gives a
    // file that IsFQ7File recognises.
    EXPECT_TRUE(UFQFile::IsFQ7File(old)) << "converted";
    const QStringList args = path.RecordedArgs(QStringLiteral("xdg-email"));
    EXPECT_TRUE(args.contains(old)) << args.join(u' ').toStdString();
}

TEST(BatchActions, ABarePdfBatchWritesTemporaryPdfsAndSaysSo) {
    TBatchWindow window;
    TFQExport batch;
    batch.FQForm = &window;
    // None of the save, send and open wishes is set, so the PDF files have no place of their own.
    // The whole list of texts is compared, so an error or a question besides the closing message
    // would fail the test.
    batch.ExportAction = eaPdf;
    TBatchBoxes boxes;
    batch.Process();
    EXPECT_EQ(boxes.Texts, QStringList(QStringLiteral("Die Berechnungen wurden exportiert.")));
}

TEST(BatchActions, APdfBatchIntoTheSaveFolderKeepsTheUsersFile) {
    QTemporaryDir dir;
    TBatchWindow window;
    ASSERT_TRUE(window.SaveFile(dtYes, false, dir.filePath(QStringLiteral("pump.FCV")), false));
    const QString out = dir.filePath(QStringLiteral("neu/pdf"));
    ASSERT_TRUE(QDir().mkpath(out));
    // Takes the very name the batch would choose, since pump.FCV is exported as pump.pdf.
    Write(out + QStringLiteral("/pump.pdf"), "mine");
    TFQExport batch;
    batch.FQForm = &window;
    batch.ExportAction = eaPdf;
    batch.WantSaveFiles = true;
    batch.SaveFolder = out;
    TBatchBoxes boxes;
    batch.Process();
    // The existing file keeps its content and the new one moves to "pump (1).pdf". Exports count
    // in round brackets, backups in square ones. A PDF file starts with "%PDF-", so a missing or
    // empty file fails the second check.
    EXPECT_EQ(Bytes(out + QStringLiteral("/pump.pdf")), QByteArray("mine"));
    EXPECT_TRUE(Bytes(out + QStringLiteral("/pump (1).pdf")).startsWith("%PDF-"));
}

namespace {

// A template whose run the user cancels in its first calculation.
class TCancelledTemplate : public TTxtExpTemplate {
public:
    using TTxtExpTemplate::TTxtExpTemplate;
    // Lets the real step run first and then cancels through the shared progress window, as its
    // Cancel button would. Without such a window nothing is cancelled and the export runs to its
    // end, so the test needs a TSharedProgress.
    void DoParseStep() override {
        TTxtExpTemplate::DoParseStep();
        if (TFormCustomProgress* progress = fCustomProgress::FormProgress) {
            progress->SetShowCancelButton(true);
            progress->SetCanceled(true);
        }
    }
    // The three overrides count their calls and don't call the base class, so the test sees which
    // of them the batch reached while no result is written or shown.
    void SaveResult(const QString&, bool, const QString&) override { ++Saved; }
    void ShowResult() override { ++Shown; }
    void CleanupTemplate() override { ++Cleaned; }
    int Saved = 0;
    int Shown = 0;
    int Cleaned = 0;
};

// The program's shared progress window while a test needs one.
struct TSharedProgress {
    // Makes a window only if the program has none yet, so an existing one is used and left alone.
    TSharedProgress() {
        if (!fCustomProgress::FormProgress) {
            FOwn = std::make_unique<TFormCustomProgress>();
            fCustomProgress::FormProgress = FOwn.get();
        }
    }
    // The global pointer is cleared only if the window is this object's own. The body runs before
    // FOwn is destroyed, so the pointer doesn't outlast the window.
    ~TSharedProgress() {
        if (FOwn) fCustomProgress::FormProgress = nullptr;
    }
    std::unique_ptr<TFormCustomProgress> FOwn;
};

} // namespace

TEST(BatchActions, ATemplateExportThatAbortsSavesSendsAndShowsNothingAndIsCleanedUp) {
    TFakeProgramPath path;
    path.AddRecorder(QStringLiteral("xdg-email"));
    TSharedProgress shared;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("abbruch.txt"));
    Write(file, "{FileName}\r\n");
    TFQExport batch;
    {
        TBatchWindow maker;
        for (const char* name : {"a.FCV", "b.FCV"}) {
            const QString calc = dir.filePath(QString::fromLatin1(name));
            ASSERT_TRUE(maker.SaveToFile(calc, true));
            batch.FileList().Add(calc, fsUnknown, faUndefined);
        }
    }
    // The counters of the template are read after Process, so it must still be alive then.
    auto* t = new TCancelledTemplate(file);
    batch.ExportAction = eaExport;
    batch.CalcSelection = csList;
    batch.CurrentTemplate = t;
    // All three wishes are set, so that nothing saved, sent or shown can only be due to the
    // cancelling.
    batch.WantSaveFiles = true;
    batch.WantSendFiles = true;
    batch.WantOpenFiles = true;
    batch.SaveFolder = dir.filePath(QStringLiteral("out"));
    TBatchBoxes boxes;
    batch.Process();
    EXPECT_TRUE(t->ExportAborted());
    EXPECT_EQ(t->Saved, 0);
    EXPECT_EQ(t->Shown, 0);
    // The cleanup must run exactly once even though the export broke off before any result was
    // saved.
    EXPECT_EQ(t->Cleaned, 1);
    EXPECT_TRUE(path.RecordedArgs(QStringLiteral("xdg-email")).isEmpty()) << "nothing sent";
}

// The wizard over a module window: saving without opening asks about the folder.
TEST(BatchWizard, SavedWithoutOpeningAsksToOpenTheFolder) {
    // The wizards write their settings when they go; these go after them.
    struct TCleanSettings {
        ~TCleanSettings() {
            for (const char* section : {"ExportWizzard\\FileSelection.FormBatchWizardWindow",
                                        "ExportWizzard\\FileSelection", "ExportWizzard"})
                uRegisterOptions::RegDelAllValues(QString::fromLatin1(section));
        }
    } clean;
    ExportTestFiles::TExportTemplateFolders folders;
    QTemporaryDir dir;
    // The template writes one line for each calculation with its identifier, so finding "Pumpe 7"
    // in the result shows that the window's calculation went through it.
    folders.Add(true, QStringLiteral("liste.txt"), QStringLiteral("Liste"), {}, true,
                "{Loop(c, Calculations)}{Param(Identifier, DisplayText)}\r\n{End}");
    TBatchWindow window(QStringLiteral("Pumpe 7"));
    // The object name becomes part of the settings keys, as in
    // "FileSelection.FormBatchWizardWindow". It must match the section that TCleanSettings deletes
    // and the keys read further down.
    window.setObjectName(QStringLiteral("FormBatchWizardWindow"));
    window.WriteSCMToFQFile();
    TFormExportWizard wizard;
    wizard.SetFQForm(&window);
    // click() emits clicked as a user's click does, while setChecked would emit only toggled, so
    // handlers bound to either signal run.
    wizard.RadioButtonCurrentCalc->click();
    wizard.RadioButtonExport->click();
    ASSERT_EQ(wizard.cxTLExpTemp->topLevelItemCount(), 1);
    wizard.cxTLExpTemp->setCurrentItem(wizard.cxTLExpTemp->topLevelItem(0));
    wizard.CheckBoxSaveFiles->setChecked(true);
    wizard.CheckBoxOpenFiles->setChecked(false);
    wizard.CheckBoxSendFiles->setChecked(false);
    // This folder doesn't exist yet; the run has to create it before it can save there.
    const QString out = dir.filePath(QStringLiteral("ergebnis"));
    wizard.EditSaveFolder->setText(out);
    TBatchBoxes boxes;
    wizard.Process();
    EXPECT_EQ(boxes.Texts, QStringList(QStringLiteral(
                               "Moechten Sie den Ordner mit den gespeicherten Dateien oeffnen?")));
    const QStringList results = QDir(out).entryList(QDir::Files);
    ASSERT_EQ(results.size(), 1);
    EXPECT_TRUE(Bytes(QDir(out).filePath(results[0])).contains("Pumpe 7"));
    // The template last chosen and the file list are kept for this window.
    wizard.RadioButtonCalcSelection->click();
    const QString calc = dir.filePath(QStringLiteral("liste.FCV"));
    ASSERT_TRUE(window.SaveToFile(calc, true));
    wizard.AddFiles({calc});
    wizard.SaveToReg();
    // The list is stored with one value per file, named by its number from 1, in a section for
    // this window.
    EXPECT_EQ(uRegisterOptions::RegReadStr(
                  QStringLiteral("ExportWizzard\\FileSelection.FormBatchWizardWindow"),
                  QStringLiteral("1"), QString()),
              calc);
    {
        // A new wizard has no window yet and so finds no list. SetFQForm gives it the name to look
        // under, and only then do the file and the template appear.
        TFormExportWizard again;
        EXPECT_EQ(again.cxTLCalculations->topLevelItemCount(), 0) << "another window's list";
        again.SetFQForm(&window);
        ASSERT_EQ(again.cxTLCalculations->topLevelItemCount(), 1);
        EXPECT_EQ(again.cxTLCalculations->topLevelItem(0)->text(1), calc);
        EXPECT_EQ(again.CurrentTemplate(), wizard.CurrentTemplate());
    }
    EXPECT_FALSE(uRegisterOptions::RegReadStr(
                     QStringLiteral("ExportWizzard"),
                     QStringLiteral("ExportTemplateLastSelection.FormBatchWizardWindow"), QString())
                     .isEmpty());
}

#include "UFQExportTest.moc"
