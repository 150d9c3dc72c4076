// Compiling the help from the help project editor, with the marking of
// changed pages and the copies of pages listed twice made only in a
// temporary folder, and the editor's checks, exports and import.
#include "base/forms/FLinkErrors.h"
#include "base/forms/YRKComCtrls.h"
#include "base/help/ChmArchive.h"
#include "base/help/HelpFunc.h"
#include "base/help/UHelpContextIDs.h"
#include "base/help/UHelpProject.h"
#include "base/help/UHelpTopic.h"
#include "base/rtl/ClassRegistry.h"
#include "base/rtl/Translate.h"
#include "base/settings/RegistryStore.h"
#include "base/settings/uRegisterOptions.h"
#include "base/text/StrFuncFiles.h"
#include "base/units/CalcTypes.h"
#include "core/helpauthoring/FFileCompare.h"
#include "core/helpauthoring/FHelpEditorDialogs.h"
#include "core/helpauthoring/FHelpProject.h"
#include "core/helpauthoring/FHelpTreeDialogs.h"
#include "tests/base/settings/SettingsTestFolders.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The editor with its modal dialogs answered by the test.
class TCompileEditor : public TFormHelpProject {
public:
    // Answers the dialogs when set. It stays in force until a test replaces it, also for later
    // dialogs of the same run.
    std::function<int(QDialog&)> OnDialog;
    QStringList Dialogs;
    QStringList Opened;
    QStringList Note;
    QString Folder;
    QString ExportFolder;
    // Counts the calls of RunLinkErrors, whether or not the real report is run.
    int LinkErrorRuns = 0;
    THelpContextIDs* LinkErrorIDs = nullptr;
    // When true, RunLinkErrors goes on to the inherited method after recording the call; otherwise
    // it ends with the recording.
    bool RealLinkErrors = false;

    // The program folder and the list folder are the same temporary folder, so exports land there
    // and not beside the real program.
    QString ProgramFolder() const override { return Folder; }
    QString ListFolder() const override { return Folder; }
    // Only records the file name, so that no viewer is started by a successful compile.
    void OpenCompiledHelp(const QString& AFileName) override { Opened << AFileName; }
    QString ChooseExportFolder() override { return ExportFolder; }
    void RunLinkErrors(const QString& AModuleName, THelpContextIDs* AIDs) override {
        ++LinkErrorRuns;
        LinkErrorIDs = AIDs;
        if (RealLinkErrors) TFormHelpProject::RunLinkErrors(AModuleName, AIDs);
    }

protected:
    // The class name and the note are recorded before OnDialog is asked, so they are kept whatever
    // a test answers. Without OnDialog the compile question gets Yes and every other dialog gets
    // OK.
    int ExecModal(QDialog& ADialog) override {
        Dialogs << ADialog.metaObject()->className();
        if (auto* note = qobject_cast<TFormInfoNote*>(&ADialog)) Note = note->Note();
        if (OnDialog) return OnDialog(ADialog);
        return qobject_cast<TFormConfirmCompile*>(&ADialog) ? int(mrYes) : int(mrOk);
    }
    // Save steps are ignored, so the editor's own handling of them does not run in these tests.
    void DoSaveStep(TESaveStep) override {}
};

// A help source folder whose path holds blanks and a quote, with the
// project "Proj": the pages A (Proj\a.htm, context 1200) and B (Proj\b.htm,
// 1300, below A), and A listed a second time at the end of the contents.
class HelpProjectCompile : public ::testing::Test {
protected:
    HelpProjectCompile() {
        // The two folder names are translated so that the source folder becomes "Hilfe\Source\",
        // which matches Source(). Every other text passes through unchanged.
        Rtl::SetTranslator([](const QString& s) {
            if (s == QStringLiteral("Hilfe\\(n.t.)")) return QStringLiteral("Hilfe\\");
            if (s == QStringLiteral("Source\\(n.t.)")) return QStringLiteral("Source\\");
            return s;
        });
        // The settings must be in place before the form is created at the end of this constructor.
        TRegistry reg(BasicDecl::cRootKey);
        reg.OpenKey(u'\\' + StrFunc::ConcatPath(BasicDecl::rsProgramKey.Text(),
                                                QStringLiteral("Help"), false, u'\\'),
                    true);
        reg.WriteInteger(QStringLiteral("CanEdit"), 1);
        reg.CloseKey();
        fRoot = fBase.path() + QStringLiteral("/Hilfe von \"Kelvo\" 2");
        // The help path is set to a folder with blanks and quotes in its name, so each test also
        // covers the quoting of paths.
        uRegisterOptions::SetStringInRegistry(rkMainOptions, ofCHMHelpPath, fRoot, rrmOnlyLM);
        UHelpContextIDs::SetHelpIDsFolder(fBase.path());
        // The map separates name and number by a tab. Tests rely on this: the project in the
        // source folder must keep the tab, while the copy given to the compiler has a blank there.
        Write(Source() + QStringLiteral("Proj.hhp"),
              "[OPTIONS]\nCompatibility=1.1 or later\nCompiled file=Proj.chm\n"
              "Contents file=Proj.hhc\nDefault topic=Proj\\a.htm\n"
              "Language=0x407 Deutsch (Deutschland)\nTitle=Kontext-Test\n\n"
              "[FILES]\nProj\\a.htm\nProj\\b.htm\n\n[ALIAS]\nIDH_A=Proj\\a.htm\n"
              "IDH_B=Proj\\b.htm\n\n[MAP]\n#define IDH_A\t1200\n#define IDH_B\t1300\n");
        // The inner list directly after "Seite A" makes "Seite B" its child. The last entry names
        // page A again, which forces a copy of that page when compiling.
        Write(Source() + QStringLiteral("Proj.hhc"),
              "<html><body>\n<ul>\n" + Entry("Seite A", "Proj\\a.htm") + "<ul>\n" +
                  Entry("Seite B", "Proj\\b.htm") + "</ul>\n" +
                  Entry("Noch einmal A", "Proj\\a.htm") + "</ul>\n</body></html>\n");
        // Page A refers to page B and to a picture; the text export must find both as files used
        // by the page.
        Write(A(), Page("Seite A", "Die Hilfe zu Kontext 1200. <a href=\"b.htm\">B</a> "
                                   "<img src=\"../images/bild.gif\">"));
        Write(B(), Page("Seite B", "Die Hilfe zu Kontext 1300."));
        Write(Source() + QStringLiteral("images/bild.gif"), "GIF89a");
        // The background picture that the marking of changed pages refers to.
        Write(Source() + QStringLiteral("images/modifiziert.gif"), "GIF89a");
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& Content) {
            fAsked << Content.Text;
            return mrOk;
        });
        // The form works on the project through a plain pointer, so the project is created first
        // and the destructor resets the form first.
        fProject = std::make_unique<THelpProject>();
        fProject->SetFileName(Source() + QStringLiteral("Proj.hhp"));
        fForm = std::make_unique<TCompileEditor>();
        fForm->Folder = fBase.path() + QStringLiteral("/program/");
        QDir().mkpath(fForm->Folder);
        fForm->SetHelpProject(fProject.get());
        fForm->SetHelpFileName(QStringLiteral("Proj.chm"));
    }
    ~HelpProjectCompile() override {
        // The form goes before the project it points to, and both go before the hook, the folder
        // of the IDs and the translator are reset, so they still find these while closing.
        fForm.reset();
        fProject.reset();
        // What the saves leave beside the program goes again.
        const THlpInfos& infos = HelpFunc::HlpInfoClass();
        QFile::remove(infos.BKMFNPath(QStringLiteral("Proj")));
        // Test processes started in the same second share the session folder:
        // only what this project left goes, and the folders once empty.
        QDir backups(infos.GetBackupDir());
        for (const QString& name : backups.entryList(QDir::Files))
            if (name.contains(QStringLiteral("Proj"))) backups.remove(name);
        // rmdir removes only an empty folder, so a folder still used by another process stays. The
        // inner folder goes first, because its parent cannot be empty before that.
        QDir().rmdir(backups.absolutePath());
        QDir().rmdir(QFileInfo(backups.absolutePath()).absolutePath());
        YRKComCtrls::SetMessageDlgHook(nullptr);
        UHelpContextIDs::SetHelpIDsFolder(QString());
        Rtl::SetTranslator(nullptr);
    }

    // The list item is left without a closing tag, so that a list written right after it is nested
    // below this entry.
    static QByteArray Entry(const char* ATitle, const char* AFile) {
        return QByteArray("<li><object type=\"text/sitemap\"><param name=\"Name\" value=\"") +
               ATitle + "\"><param name=\"Local\" value=\"" + AFile + "\"></object>\n";
    }
    // The body tag carries a blank before its closing bracket. The marking test looks for the
    // background attribute followed by a blank in this tag.
    static QByteArray Page(const char* ATitle, const char* AText) {
        return QByteArray("<html>\n<head><title>") + ATitle + "</title></head>\n<body >\n<h1>" +
               ATitle + "</h1>\n<p>" + AText + "</p>\n</body>\n</html>\n";
    }
    QString Source() const { return fRoot + QStringLiteral("/Hilfe/Source/"); }
    QString A() const { return Source() + QStringLiteral("Proj/a.htm"); }
    QString B() const { return Source() + QStringLiteral("Proj/b.htm"); }
    QString Chm() const { return Source() + QStringLiteral("Proj.chm"); }
    // Missing folders are created on the way. A failing ASSERT leaves only this function and not
    // the calling test, which runs on with the failure recorded.
    static void Write(const QString& AFile, const QByteArray& AText) {
        QDir().mkpath(QFileInfo(AFile).absolutePath());
        QFile file(AFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(AText);
    }
    // A file that cannot be opened reads as empty, so where absence matters the tests ask
    // QFileInfo::exists instead.
    static QByteArray Read(const QString& AFile) {
        QFile file(AFile);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QTreeWidget& Tree() { return *fForm->TreeViewTOC; }
    // The pages of every contents entry in display order.
    QStringList TreePages() {
        QStringList pages;
        // The function calls itself, so it is held in a std::function that the lambda captures by
        // reference. Each entry is added before its children, which gives a.htm, b.htm, a.htm for
        // the fixture.
        std::function<void(QTreeWidgetItem*)> walk = [&](QTreeWidgetItem* AItem) {
            for (int i = 0; i < AItem->childCount(); ++i) {
                const THelpTopic* topic = THelpProject::TopicOfItem(AItem->child(i));
                // An entry without a topic adds an empty string, so the list keeps one text per
                // entry.
                pages << (topic ? topic->GetRelFN() : QString());
                walk(AItem->child(i));
            }
        };
        walk(Tree().invisibleRootItem());
        return pages;
    }
    static bool HaveChmcmd() { return !QStandardPaths::findExecutable("chmcmd").isEmpty(); }
    // Compiles with the marking choice; the archive opened on the result.
    void Compile(bool AMark) {
        // Replaces OnDialog and leaves it set after the compile. The confirmation gets the marking
        // choice and Yes, and each other dialog, such as the note window, gets OK.
        fForm->OnDialog = [AMark](QDialog& ADialog) {
            if (auto* confirm = qobject_cast<TFormConfirmCompile*>(&ADialog)) {
                confirm->SetWantMarkModifications(AMark);
                return int(mrYes);
            }
            return int(mrOk);
        };
        fForm->ActionCompileExecute();
    }

    // Members are destroyed in reverse order, so the settings folders and the temporary folder
    // outlive the project and the form.
    TSettingsTestFolders fSettings;
    QTemporaryDir fBase;
    QString fRoot;
    QStringList fAsked;
    std::unique_ptr<THelpProject> fProject;
    std::unique_ptr<TCompileEditor> fForm;
};

} // namespace

TEST_F(HelpProjectCompile, CompilesThroughChmcmdWithTheContextsOfATabbedMapAndAPageListedTwice) {
    // A missing compiler fails the test instead of skipping it.
    ASSERT_TRUE(HaveChmcmd()) << "scripts/setup installs fp-utils";
    // The design table's entries become the active ones.
    QWidget control;
    // The control is entered in the design table only. Finding it in the active table at the end
    // shows that compiling carried the entries over.
    control.setObjectName(QStringLiteral("Druck"));
    UHelpContextIDs::DsgHelpContextIDs(QStringLiteral("Proj"))
        .ControlToList(&control, 1200, -1, QString(), -1);
    // The page and the tree are remembered before compiling, to show later that the copy for the
    // second listing left no trace in either.
    const QByteArray pageA = Read(A());
    const QStringList before = TreePages();
    ASSERT_EQ(before, QStringList({QStringLiteral("Proj\\a.htm"), QStringLiteral("Proj\\b.htm"),
                                   QStringLiteral("Proj\\a.htm")}));
    Compile(false);
    EXPECT_TRUE(fAsked.isEmpty()) << fAsked.join(u'|').toStdString();

    TChmArchive archive;
    ASSERT_TRUE(archive.Open(Chm())) << fForm->MemoMessages->toPlainText().toStdString();
    // The number leads through the map to IDH_A and from there through the alias to the page, so
    // this fails if the tab in the map was not understood.
    EXPECT_EQ(archive.TopicOfContext(1200), QStringLiteral("/Proj/a.htm"));
    EXPECT_EQ(archive.TopicOfContext(1300), QStringLiteral("/Proj/b.htm"));
    EXPECT_TRUE(archive.HasObject(QStringLiteral("/Proj/_Copied_for_TOC_1_a.htm")));
    const std::vector<TChmContentsEntry> contents = archive.Contents();
    // Only the top level is counted: "Seite A" and "Noch einmal A". "Seite B" is below the first.
    ASSERT_EQ(contents.size(), 2u);
    EXPECT_TRUE(contents[1].Local.contains(QStringLiteral("_Copied_for_TOC_1_a.htm")))
        << contents[1].Local.toStdString();
    // The first listing keeps the page itself; only the repeated one is led to the copy.
    EXPECT_TRUE(contents[0].Local.endsWith(QStringLiteral("a.htm")));
    EXPECT_FALSE(contents[0].Local.contains(QStringLiteral("_Copied")));

    // Afterwards nothing of the copy is left, and the entries point to
    // their common page again.
    EXPECT_EQ(TreePages(), before);
    // The copy must be missing in the source folder, in the project's file list and in the
    // contents file, since a trace in any of them would point to a page that no longer exists.
    EXPECT_FALSE(QFileInfo::exists(Source() + QStringLiteral("Proj/_Copied_for_TOC_1_a.htm")));
    EXPECT_FALSE(fProject->Files().Text().contains(QStringLiteral("_Copied")));
    EXPECT_FALSE(Read(Source() + QStringLiteral("Proj.hhc")).contains("_Copied"));
    EXPECT_EQ(Read(A()), pageA);

    // The project's own file keeps its tabs and names the editor's help.
    const QByteArray hhp = Read(Source() + QStringLiteral("Proj.hhp"));
    EXPECT_TRUE(hhp.contains("#define IDH_A\t1200")) << hhp.toStdString();
    // The fixture wrote "Compiled file" with a small f. The capital shows that the editor has
    // saved the project.
    EXPECT_TRUE(hhp.contains("Compiled File=Proj.chm")) << hhp.toStdString();

    // The log shows in the memo and the note window.
    const QByteArray log = Read(Source() + QStringLiteral("compile.log"));
    EXPECT_FALSE(log.isEmpty());
    EXPECT_EQ(fForm->MemoMessages->toPlainText(), QString::fromUtf8(log));
    EXPECT_TRUE(fForm->Dialogs.contains(QStringLiteral("TFormInfoNote")));
    // The note window and the memo must show the same text, joined by line feeds.
    EXPECT_EQ(fForm->Note.join(u'\n'), fForm->MemoMessages->toPlainText());
    EXPECT_EQ(fForm->Opened, QStringList{Chm()});
    EXPECT_GE(UHelpContextIDs::ActHelpContextIDs(QStringLiteral("Proj"))
                  .IndexOf(&control, -1, QString(), -1),
              0);
}

TEST_F(HelpProjectCompile, TheSecondCopyTakesTheSmallestFreeNumber) {
    ASSERT_TRUE(HaveChmcmd());
    // Takes number 1 before compiling. The file belongs to the author, so the copy must move on to
    // number 2, and the cleaning up may remove only number 2.
    Write(Source() + QStringLiteral("Proj/_Copied_for_TOC_1_a.htm"), Page("Alt", "alt"));
    Compile(false);
    TChmArchive archive;
    ASSERT_TRUE(archive.Open(Chm()));
    const std::vector<TChmContentsEntry> contents = archive.Contents();
    ASSERT_EQ(contents.size(), 2u);
    EXPECT_TRUE(contents[1].Local.contains(QStringLiteral("_Copied_for_TOC_2_a.htm")))
        << contents[1].Local.toStdString();
    EXPECT_TRUE(QFileInfo::exists(Source() + QStringLiteral("Proj/_Copied_for_TOC_1_a.htm")))
        << "the author's file stays";
    EXPECT_FALSE(QFileInfo::exists(Source() + QStringLiteral("Proj/_Copied_for_TOC_2_a.htm")));
}

TEST_F(HelpProjectCompile, ChecksumsMarkOnlyChangedPagesAndOnlyInTheCompiledCopy) {
    ASSERT_TRUE(HaveChmcmd());
    // Without stored checksums no page is marked.
    Compile(true);
    {
        // The inner block closes the archive before the second compile writes the same file again.
        TChmArchive archive;
        ASSERT_TRUE(archive.Open(Chm()));
        EXPECT_FALSE(archive.ObjectData(QStringLiteral("/Proj/a.htm")).contains("modifiziert"));
        EXPECT_FALSE(archive.ObjectData(QStringLiteral("/Proj/b.htm")).contains("modifiziert"));
    }

    // Stores one checksum per page under its project path with a backslash, such as "Proj\b.htm".
    // These values are what the next compile compares with.
    fForm->CreateCheckSums();
    for (const QString& key : {QStringLiteral("Proj\\a.htm"), QStringLiteral("Proj\\b.htm")})
        EXPECT_TRUE(uRegisterOptions::KeyExists(QStringLiteral("HelpSource"), key))
            << key.toStdString();
    EXPECT_EQ(uRegisterOptions::RegReadInt(QStringLiteral("HelpSource"),
                                           QStringLiteral("Proj\\b.htm"), 0),
              HelpFunc::CheckSumOfFile(B()));
    EXPECT_FALSE(TFormHelpProject::PageChangedSinceCheckSums(B()));

    // Only page B is changed after the checksums were stored, so page A serves as the
    // counter-check in the second compile.
    Write(B(), Page("Seite B", "Geaendert."));
    const QByteArray changed = Read(B());
    EXPECT_TRUE(TFormHelpProject::PageChangedSinceCheckSums(B()));
    Compile(true);
    TChmArchive archive;
    ASSERT_TRUE(archive.Open(Chm()));
    EXPECT_TRUE(archive.ObjectData(QStringLiteral("/Proj/b.htm"))
                    .contains("<body background=\"../images/modifiziert.gif\" "))
        << archive.ObjectData(QStringLiteral("/Proj/b.htm")).toStdString();
    EXPECT_FALSE(archive.ObjectData(QStringLiteral("/Proj/a.htm")).contains("modifiziert"));
    // The mark goes into the compiled copy. Were it written into the page itself, the page would
    // differ from its checksum because of the mark alone.
    EXPECT_EQ(Read(B()), changed) << "the author's page is never rewritten";
}

TEST_F(HelpProjectCompile, WithoutACompilerTheMessageShowsAndNothingChanges) {
    // Points to a file that does not exist, so the search for the compiler must fail even where
    // chmcmd is installed.
    uRegisterOptions::RegWriteStr(QStringLiteral("Help"), QStringLiteral("HelpCompiler"),
                                  fBase.path() + QStringLiteral("/kein/chmcmd"));
    const QByteArray pageA = Read(A());
    const QByteArray pageB = Read(B());
    const QStringList before = TreePages();
    // Marking is asked for and page A is listed twice, so both kinds of change would be due. The
    // missing compiler must be noticed without leaving either behind.
    Compile(true);
    EXPECT_EQ(fAsked, QStringList{QStringLiteral(
                          "hhc.exe nicht gefunden!\r\rDie Hilfe kann nicht kompiliert werden!")});
    EXPECT_EQ(Read(A()), pageA);
    EXPECT_EQ(Read(B()), pageB);
    EXPECT_EQ(TreePages(), before);
    EXPECT_FALSE(QFileInfo::exists(Source() + QStringLiteral("Proj/_Copied_for_TOC_1_a.htm")));
    EXPECT_FALSE(QFileInfo::exists(Chm()));
    // Without a run there is no log, so the note window must not open.
    EXPECT_FALSE(fForm->Dialogs.contains(QStringLiteral("TFormInfoNote")));

    // A compile the author answers No does nothing at all.
    fAsked.clear();
    // Replaces the answer set by Compile with No for the confirmation. The compiler is still
    // missing, so the absent message shows that the command ended before looking for it.
    fForm->OnDialog = [](QDialog&) { return int(mrNo); };
    fForm->ActionCompileExecute();
    EXPECT_TRUE(fAsked.isEmpty());
}

TEST_F(HelpProjectCompile, TheProgramHelpCompilerMissingIsReported) {
    // The program folder of the fixture is empty, so the message must name the full path tried
    // there.
    fForm->ActionCallHelpCompilerExecute();
    EXPECT_EQ(fAsked, QStringList{QStringLiteral("Datei \"") + fForm->Folder +
                                  QStringLiteral("HelpCompiler\" nicht gefunden!")});
}

TEST_F(HelpProjectCompile, ExportsTheContentsAndTheTreeNodesAsText) {
    // The current tab decides what is exported: with index 3 the contents, one entry per line and
    // four blanks for each level.
    fForm->cxPageControlCat->setCurrentIndex(3);
    const QString toc = fForm->ActionExportExecute();
    EXPECT_EQ(toc, QStringLiteral("Seite A\n    Seite B\nNoch einmal A\n"));
    EXPECT_EQ(QString::fromUtf8(Read(fForm->Folder + QStringLiteral("TOC.txt"))), toc);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), toc);

    fForm->cxPageControlCat->setCurrentIndex(2);
    THelpTreeModel& model = *fForm->ModelOf(fForm->VSTreeOther);
    // Cleared first, so that the export holds exactly the three nodes added here.
    model.Clear();
    TCtrlData withFile;
    withFile.Caption = QStringLiteral("Übersicht");
    withFile.SubDir = QStringLiteral("Proj");
    withFile.FileName = QStringLiteral("a.htm");
    // The index returned for the new node is the parent of the next one. The node data is moved in
    // and must not be used afterwards.
    const QModelIndex parent = model.AddNode({}, std::move(withFile));
    TCtrlData bare;
    bare.Caption = QStringLiteral("Ohne Seite");
    model.AddNode(parent, std::move(bare));
    TCtrlData missing;
    missing.Caption = QStringLiteral("Fehlt");
    missing.SubDir = QStringLiteral("Proj");
    missing.FileName = QStringLiteral("fehlt.htm");
    model.AddNode({}, std::move(missing));
    const QString text = fForm->ActionExportExecute();
    // The export ends with a line feed, and skipping empty parts keeps it from counting as a
    // fourth line.
    const QStringList lines = text.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3) << text.toStdString();
    const QStringList first = lines[0].split(u'\t');
    ASSERT_EQ(first.size(), 4) << lines[0].toStdString();
    EXPECT_EQ(first[0], QStringLiteral("Übersicht"));
    EXPECT_EQ(first[1], QStringLiteral("Proj\\a.htm"));
    EXPECT_EQ(first[2], QStringLiteral("0"));
    // The last column lists the files page A refers to, separated by a comma and a blank. Only
    // their presence is checked, not their order.
    EXPECT_TRUE(first[3].contains(QStringLiteral("b.htm"))) << first[3].toStdString();
    EXPECT_TRUE(first[3].contains(QStringLiteral("bild.gif"))) << first[3].toStdString();
    EXPECT_TRUE(first[3].contains(QStringLiteral(", "))) << first[3].toStdString();
    // A node without a page is written as its caption alone, without tabs. It is a child, but
    // unlike in the contents export it is not indented.
    EXPECT_EQ(lines[1], QStringLiteral("Ohne Seite"));
    // A page that does not exist keeps its columns; only the list of used files behind the last
    // tab is empty.
    EXPECT_EQ(lines[2], QStringLiteral("Fehlt\tProj\\fehlt.htm\t0\t"));
    EXPECT_EQ(Read(fForm->Folder + QStringLiteral("Controls.txt")), text.toUtf8());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), text);
}

TEST_F(HelpProjectCompile, CopiesTheUsedFilesOfBothLanguagesWithoutOverwriting) {
    // The English source folder has page A only.
    const QString english = fRoot + QStringLiteral("/Help/Source/");
    // The content differs from the German page, so a mix-up of the two languages would show in the
    // target.
    Write(english + QStringLiteral("Proj/a.htm"), "englisch");
    const QString target = fBase.path() + QStringLiteral("/Ziel mit Blank");
    // Stands in the target before the export and must survive it, although the source has a page
    // of the same name.
    Write(target + QStringLiteral("/Hilfe/Proj/b.htm"), "schon da");
    fForm->ExportFolder = target;
    fForm->ActionExportUsedFilesExecute();
    EXPECT_EQ(Read(target + QStringLiteral("/Hilfe/Proj/a.htm")), Read(A()));
    EXPECT_EQ(Read(target + QStringLiteral("/Hilfe/Proj/b.htm")), "schon da");
    EXPECT_EQ(Read(target + QStringLiteral("/Help/Proj/a.htm")), "englisch");
    // A page missing in one language is passed over and leaves no empty file.
    EXPECT_FALSE(QFileInfo::exists(target + QStringLiteral("/Help/Proj/b.htm")));

    // Cancelling the folder choice copies nothing.
    QDir(target).removeRecursively();
    fForm->ExportFolder.clear();
    fForm->ActionExportUsedFilesExecute();
    EXPECT_FALSE(QFileInfo::exists(target));
}

TEST_F(HelpProjectCompile, ImportsTranslatedTitlesAndEndsAtACancelledChoice) {
    Tree().topLevelItem(0)->setText(0, QStringLiteral("Druck"));
    Tree().topLevelItem(0)->child(0)->setText(0, QStringLiteral("Temperatur"));
    // An empty title is given on purpose, to be matched later by the clipboard line that has no
    // tab.
    Tree().topLevelItem(1)->setText(0, QString());
    // The lines cover different letter case, both kinds of line end, a text with two translations,
    // a repeated pair and a line without a tab. "Temperatur" thus has three lines but only two
    // different translations.
    const QString clip =
        QStringLiteral("druck\tPressure\r\nTemperatur\tTemperature\nTemperatur\tHeat\n"
                       "Temperatur\tHeat\nohne Tabulator\n");

    // Cancelling the choice keeps the renames before it and ends the import.
    fForm->OnDialog = [](QDialog&) { return int(mrCancel); };
    // The tree is walked in display order. "Druck" has one translation and is renamed,
    // "Temperatur" needs the choice, and the cancelled choice stops the walk before the last
    // entry.
    EXPECT_FALSE(fForm->ImportTranslations(clip));
    EXPECT_EQ(Tree().topLevelItem(0)->text(0), QStringLiteral("Pressure"));
    // The rename must reach the topic behind the tree item as well as the text shown.
    EXPECT_EQ(THelpProject::TopicOfItem(Tree().topLevelItem(0))->Title(),
              QStringLiteral("Pressure"));
    EXPECT_EQ(Tree().topLevelItem(0)->child(0)->text(0), QStringLiteral("Temperatur"));
    EXPECT_EQ(Tree().topLevelItem(1)->text(0), QString()) << "behind the cancelled choice";

    // The choice offers the German text with its translations once each.
    QString german;
    int offered = 0;
    // Collects what the choice offers and then picks "Heat". Any other dialog is cancelled, so it
    // cannot pass for the choice.
    fForm->OnDialog = [&](QDialog& ADialog) {
        auto* choice = qobject_cast<TFormMultiSelectTOCTranslation*>(&ADialog);
        if (!choice) return int(mrCancel);
        german = choice->GermanText();
        offered = choice->ComboBoxEnglish->count();
        choice->SetEnglishText(QStringLiteral("Heat"));
        return int(mrOk);
    };
    // This time the import runs through the command, which takes its text from the clipboard, with
    // the contents tab current.
    fForm->cxPageControlCat->setCurrentIndex(3);
    QGuiApplication::clipboard()->setText(clip);
    fForm->ActionImportExecute();
    EXPECT_EQ(german, QStringLiteral("Temperatur"));
    // The three lines for "Temperatur" give Temperature, Heat and Heat; the repeated one is
    // dropped and two remain.
    EXPECT_EQ(offered, 2);
    EXPECT_EQ(Tree().topLevelItem(0)->child(0)->text(0), QStringLiteral("Heat"));
    // A line without tab has an empty German text.
    EXPECT_EQ(Tree().topLevelItem(1)->text(0), QStringLiteral("ohne Tabulator"));
}

TEST_F(HelpProjectCompile, TheChecksRunWithoutLeavingWindowsBehind) {
    fForm->CheckIDs();
    EXPECT_TRUE(fForm->Dialogs.isEmpty());
    // Looks through the windows that still exist, hidden ones included, since a check window left
    // behind need not be visible.
    for (QWidget* widget : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<TFormCheckHelpIDs*>(widget), nullptr);
    // No window or dialog remains as a sign of the check, so the log is what proves that it ran.
    EXPECT_TRUE(
        fForm->LogLines().join(u'\n').contains(QStringLiteral("TFormHelpProject.CheckIDs")));
    // Without a document class of the window's kind there is nothing to check.
    fForm->ActionCheckForErrorsExecute();
    EXPECT_EQ(fForm->LinkErrorRuns, 0);
}

TEST_F(HelpProjectCompile, TheLanguageProjectKeepsItsWindowsAndOptionsAndIsBackedUp) {
    const QString english = fRoot + QStringLiteral("/Help/Source/Proj.hhp");
    // The file differs from the German project in title, language, compiled name and page list, so
    // each value found afterwards shows which of the two projects it came from.
    const QByteArray old = "[OPTIONS]\r\nTitle=Context test\r\nCompiled file=alt.chm\r\n"
                           "Language=0x409 English\r\n[WINDOWS]\r\n"
                           "default=\"Help\",\"Proj.hhc\",,,,,,,,0x2520,,0x3006,,,,,,,,0\r\n"
                           "[FILES]\r\nProj\\alt.htm\r\n";
    Write(english, old);
    TFormHelpProject::PrepareLanguageProject(Source() + QStringLiteral("Proj.hhp"), english,
                                             QStringLiteral("Proj_en.chm"));
    const QString text = QString::fromLatin1(Read(english));
    // Title, language and window definition stay from the old file. The compiled name comes from
    // the argument, and the page list and the map come from the German project.
    EXPECT_TRUE(text.contains(QStringLiteral("Title=Context test"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Language=0x409 English")));
    EXPECT_TRUE(text.contains(QStringLiteral("Compiled File=Proj_en.chm")));
    EXPECT_FALSE(text.contains(QStringLiteral("alt.chm")));
    EXPECT_FALSE(text.contains(QStringLiteral("Kontext-Test")));
    EXPECT_TRUE(text.contains(QStringLiteral("default=\"Help\"")));
    EXPECT_TRUE(text.contains(QStringLiteral("Proj\\b.htm")));
    // The old page list is replaced and not merged, so its page must be gone.
    EXPECT_FALSE(text.contains(QStringLiteral("alt.htm")));
    EXPECT_TRUE(text.contains(QStringLiteral("#define IDH_A\t1200"))) << "the tabs stay";
    // The old file went to the session backup first.
    const QDir backups(HelpFunc::HlpInfoClass().GetBackupDir());
    bool backedUp = false;
    // Other backups may match the name as well, so one file with exactly the old bytes is enough.
    // The blank in the pattern separates the project name from what follows it.
    for (const QString& name : backups.entryList({QStringLiteral("Proj *.hhp")}, QDir::Files))
        backedUp = backedUp || Read(backups.filePath(name)) == old;
    EXPECT_TRUE(backedUp);
}

// A stand-in compiler that records how it was called: the project file it
// got, its folder, and (asked by the test) the log removed.
TEST_F(HelpProjectCompile, TheCompilerRunsWithoutShellOnACopyWithBlanksInItsMap) {
    // The script leaves its findings here, outside the folder it is run in, because that folder is
    // removed before the test can look.
    const QString calls = fBase.path() + QStringLiteral("/calls");
    QDir().mkpath(calls);
    const QString script = fBase.path() + QStringLiteral("/compiler mit Blank");
    // The script copies its first argument, notes its working folder and the number of arguments,
    // and deletes the log. The source path contains double quotes, so the script puts the paths in
    // single quotes.
    Write(script, QByteArray("#!/bin/sh\n"
                             "cp \"$1\" '") +
                      calls.toUtf8() +
                      "/handed.hhp'\n"
                      "pwd > '" +
                      calls.toUtf8() +
                      "/folder.txt'\n"
                      "echo \"$#\" > '" +
                      calls.toUtf8() +
                      "/count.txt'\n"
                      "rm -f '" +
                      Source().toUtf8() + "compile.log'\n");
    // A newly written file is not executable, and without this flag the script could not be
    // started.
    QFile::setPermissions(script, QFile::permissions(script) | QFileDevice::ExeOwner);
    uRegisterOptions::RegWriteStr(QStringLiteral("Help"), QStringLiteral("HelpCompiler"), script);
    // The text already in the memo must still be there afterwards, with the message about the log
    // added below it.
    fForm->MemoMessages->setPlainText(QStringLiteral("alt"));
    Compile(false);
    EXPECT_TRUE(fAsked.isEmpty()) << fAsked.join(u'|').toStdString();
    const QByteArray handed = Read(calls + QStringLiteral("/handed.hhp"));
    // In the copy for the compiler the tabs are replaced by blanks and the backslashes in paths by
    // slashes. The author's project, checked below, keeps its tab.
    EXPECT_TRUE(handed.contains("#define IDH_A 1200")) << handed.toStdString();
    EXPECT_FALSE(handed.contains('\t'));
    EXPECT_TRUE(handed.contains("IDH_A=Proj/a.htm"));
    EXPECT_TRUE(handed.contains("Proj/_Copied_for_TOC_1_a.htm")) << handed.toStdString();
    // One argument only: the path of the project is handed over whole, even if it holds blanks. A
    // shell could have split it.
    EXPECT_EQ(Read(calls + QStringLiteral("/count.txt")).trimmed(), "1");
    // The folder must be recorded as non-empty first, or the two checks after it would pass
    // without the script having run.
    const QString folder = QString::fromUtf8(Read(calls + QStringLiteral("/folder.txt")).trimmed());
    EXPECT_FALSE(folder.isEmpty());
    EXPECT_FALSE(folder.startsWith(fRoot)) << "never the author's folder";
    EXPECT_FALSE(QFileInfo::exists(folder)) << "the copy is removed";
    EXPECT_TRUE(Read(Source() + QStringLiteral("Proj.hhp")).contains("#define IDH_A\t1200"));
    EXPECT_EQ(fForm->MemoMessages->toPlainText(),
              QStringLiteral("alt\nLogdatei konnte nicht gefunden werden!"));
    // The script writes no archive, so there is no result to open.
    EXPECT_TRUE(fForm->Opened.isEmpty()) << "nothing was compiled";
}

TEST_F(HelpProjectCompile, TheLinkErrorReportIsAlwaysShownAndTheTreesRefilled) {
    // A document class of the first kind, registered for the test when the
    // program has none.
    const TECalcKind kind = static_cast<TECalcKind>(0);
    // The registry is given the address of this local object, so it must be unregistered before
    // the object goes out of scope.
    TClassInfo document{CalcTypes::CalcSCMName(kind), nullptr, {}};
    const bool own = ClassRegistry::GetClass(document.Name) == nullptr;
    if (own) ClassRegistry::RegisterClass(&document);
    // Unregisters in its destructor and so also when an ASSERT leaves the test early. It is
    // declared after the document and is therefore destroyed before it.
    struct TUnregister {
        const TClassInfo* Info;
        ~TUnregister() {
            // With a class already registered by the program the pointer is null and that class is
            // left alone.
            if (Info) ClassRegistry::UnRegisterClass(Info);
        }
    } unregister{own ? &document : nullptr};
    ASSERT_NE(CalcTypes::CalcSCM(kind), nullptr);
    fForm->SetCalcKind(kind);
    // The inherited method must run here, because the report window itself is to be seen.
    fForm->RealLinkErrors = true;
    // The report shows even without any finding; it is closed as soon as it is up.
    bool shown = false;
    QTimer closer;
    // With an interval of zero the timer fires whenever the event loop is idle, so it also runs
    // inside the modal loop of the report.
    closer.setInterval(0);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        // Other windows are passed over and the timer tries again. Once the report is the active
        // modal window, the timer stops itself and closes it.
        if (auto* report = qobject_cast<TFormLinkErrors*>(QApplication::activeModalWidget())) {
            shown = true;
            closer.stop();
            report->reject();
        }
    });
    // Started before the command, since the command does not return until the report is closed.
    closer.start();
    // The number of log lines so far is kept, so that entries from setting up the form cannot pass
    // for the refill after the report.
    const int before = static_cast<int>(fForm->LogLines().size());
    fForm->ActionCheckForErrorsExecute();
    EXPECT_EQ(fForm->LinkErrorRuns, 1);
    EXPECT_TRUE(shown);
    // Addresses are compared: the report must work on the design table itself and not on a copy or
    // on the active table.
    EXPECT_EQ(fForm->LinkErrorIDs, &UHelpContextIDs::DsgHelpContextIDs(QStringLiteral("Proj")));
    const QString log = fForm->LogLines().mid(before).join(u'\n');
    EXPECT_TRUE(log.contains(QStringLiteral("FillControlTree"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("FillMessageTree"))) << log.toStdString();
}
