// The topic files of the help editor's trees: the names of a node's page in
// both languages, choosing, creating, editing and removing pages with the
// help ids that follow them, deleting untouched generated pages, the edit
// states and notes, the language copies and the comparison.
#include "base/forms/YRKComCtrls.h"
#include "base/help/HelpFunc.h"
#include "base/help/UHelpContextIDs.h"
#include "base/help/UHelpFileList.h"
#include "base/help/UHelpProject.h"
#include "base/help/UHelpTopic.h"
#include "base/rtl/Classes.h"
#include "base/rtl/Translate.h"
#include "base/settings/uRegisterOptions.h"
#include "core/helpauthoring/FFileCompare.h"
#include "core/helpauthoring/FHelpEditorDialogs.h"
#include "core/helpauthoring/FHelpFileInfos.h"
#include "core/helpauthoring/FHelpProject.h"
#include "core/helpauthoring/FSelectHelpFile.h"
#include "tests/base/settings/SettingsTestFolders.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QListWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeView>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Names are titles; every named widget has help of its own.
class TFileInfos : public THlpInfos {
public:
    // A null control yields an empty title instead of being dereferenced.
    QString GetCtrlTitle(QObject* AControl, int32_t, bool) const override {
        return AControl ? AControl->objectName() : QString();
    }
    bool IsRlvCtrl(QObject* AControl) const override { return !AControl->objectName().isEmpty(); }
};

// The editor with its dialogs and its HTML editor answered by the test.
class TFilesEditor : public TFormHelpProject {
public:
    // Called for each modal dialog the editor opens. A test casts the dialog to the type it
    // expects, reads or fills it, and returns the modal result. As long as no function is set, the
    // answer is Cancel.
    std::function<int(QDialog&)> OnDialog;
    // The files handed to the HTML editor, in the order of the calls, so a test can check both
    // which pages were opened and how many.
    QStringList Edited;
    // The answer to the folder dialog. An empty value counts as cancelled.
    QString Folder;

protected:
    int ExecModal(QDialog& ADialog) override {
        return OnDialog ? OnDialog(ADialog) : int(mrCancel);
    }
    void DoSaveStep(TESaveStep) override {}
    // Reports success without starting an editor, so the page on disk keeps the content the test
    // or the template gave it.
    bool DoEditHTML(const QString& AFileName) override {
        Edited << AFileName;
        return true;
    }
    bool ExecuteFolderDialog(QString& AFolder) override {
        AFolder = Folder;
        return !Folder.isEmpty();
    }
};

// The two placeholders are replaced when a page is generated. The tests recognise such a page by
// the control's title in its title element, for example "<title>C</title>".
const QByteArray cTemplate =
    "<html><head><title><!-- Kelvo.HelpSystem(Title) --></title></head><body>"
    "<p class=\"banner\"><!-- Kelvo.HelpSystem(Banner) --></p></body></html>";

// Sets up a project with a German and an English source folder, a page template in each, a table
// of contents with one entry, and four controls A to D under Root. Message boxes are answered with
// fAnswer, other dialogs through OnDialog.
class HelpTopicFiles : public ::testing::Test {
protected:
    HelpTopicFiles() {
        // Only the German folder names are mapped, giving the path that De() spells out. The
        // remaining texts come back unchanged, so the tests can compare messages with the German
        // wording.
        Rtl::SetTranslator([](const QString& s) {
            if (s == QStringLiteral("Hilfe\\(n.t.)")) return QStringLiteral("Hilfe\\");
            if (s == QStringLiteral("Source\\(n.t.)")) return QStringLiteral("Source\\");
            return s;
        });
        uRegisterOptions::SetStringInRegistry(rkMainOptions, ofCHMHelpPath, fBase.path(),
                                              rrmOnlyLM);
        UHelpContextIDs::SetHelpIDsFolder(fBase.path());
        // The old provider has to be fetched before the new one is registered; afterwards this
        // call would return fInfos itself and nothing could be restored.
        fPrevious = &HelpFunc::HlpInfoClass();
        HelpFunc::RegisterHlpInfo(&fInfos);
        // The id tables live as long as the process: each test has a
        // project of its own.
        static int count = 0;
        fName = QStringLiteral("Files%1").arg(++count);
        Write(De() + QStringLiteral("TopicTemplate.htm"), cTemplate);
        // The English folder needs its own template, since a test also generates a page there.
        Write(En() + QStringLiteral("TopicTemplate.htm"), cTemplate);
        Write(De() + fName + QStringLiteral(".hhp"),
              "[OPTIONS]\nTitle=Files\n");
        // The contents name Listed.htm, but the page itself is not written here. The deletion test
        // creates it and relies on this entry to keep it from being removed.
        Write(De() + fName + QStringLiteral(".hhc"),
              "<html><body>\n<ul>\n<li><object type=\"text/sitemap\"><param name=\"Name\" "
              "value=\"Listed\"><param name=\"Local\" value=\"" +
                  fName.toLatin1() + "\\Listed.htm\"></object>\n</ul>\n</body></html>\n");
        // fAnswer is read when a box appears, so a test changes the answer between two steps by
        // assigning the member, without a new hook.
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& Content) {
            fAsked << Content.Text;
            return fAnswer;
        });
        // The project file, the contents and the templates are on disk before the project is told
        // its file name.
        fProject.SetFileName(De() + fName + QStringLiteral(".hhp"));
        fRoot.setObjectName(QStringLiteral("Root"));
        for (const char* name : {"A", "B", "C", "D"}) {
            auto* w = new QWidget(&fRoot);
            w->setObjectName(QLatin1String(name));
            fFields << w;
        }
        // Created on the heap because it should come after translator, help path and provider, and
        // because the destructor has to get rid of it before those are taken back.
        fForm = std::make_unique<TFilesEditor>();
        fForm->SetHelpProject(&fProject);
        fForm->SetRootControl(&fRoot);
    }
    ~HelpTopicFiles() override {
        // The editor goes first, while hook, provider and translator are still those it has worked
        // with.
        fForm.reset();
        YRKComCtrls::SetMessageDlgHook(nullptr);
        HelpFunc::RegisterHlpInfo(fPrevious);
        UHelpContextIDs::SetHelpIDsFolder(QString());
        Rtl::SetTranslator(nullptr);
    }

    QString De() const { return fBase.path() + QStringLiteral("/Hilfe/Source/"); }
    QString En() const { return fBase.path() + QStringLiteral("/Help/Source/"); }
    // Returns void because ASSERT_TRUE may be used only in such functions. A failure leaves this
    // helper but not the caller, which carries on. Missing folders are created first, as QFile
    // does not make them.
    static void Write(const QString& AFile, const QByteArray& AText) {
        QDir().mkpath(QFileInfo(AFile).absolutePath());
        QFile file(AFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(AText);
    }
    // A file that cannot be opened reads as empty, so a missing page and an empty one look alike
    // here; tests that need the difference ask QFileInfo::exists.
    static QByteArray Read(const QString& AFile) {
        QFile file(AFile);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The generated page of a control, as the template makes it.
    QString Generated(const char* AControl) {
        // Writes the page for the control under its automatic name, as the editor would. Left
        // unchanged it counts as an untouched generated page, and removing its last assignment may
        // delete it.
        const QString path = De() + fName + u'/' + QLatin1String(AControl) + QStringLiteral(".htm");
        QDir().mkpath(QFileInfo(path).path());
        QObject* control = Control(AControl);
        return HelpFunc::CreateTopicFile(control, fName, -1, QString(), -1, path, -1);
    }
    QWidget* Control(const char* AName) {
        for (QWidget* w : fFields)
            if (w->objectName() == QLatin1String(AName)) return w;
        // A name other than A to D gives the root and not null, so callers need no check.
        return &fRoot;
    }

    QTreeView* Tree() { return fForm->VSTreeCtrls; }
    THelpTreeModel& Model() { return *fForm->ModelOf(Tree()); }
    QModelIndex Node(const char* AName) {
        QObject* control = Control(AName);
        for (const QModelIndex& node : Model().AllNodes())
            if (Model().Data(node)->WinControl.data() == control) return node;
        return {};
    }
    // Looks the node up anew on each call, which keeps it usable after FillControlTree has rebuilt
    // the tree. The control must have a node, since the pointer is dereferenced unchecked.
    TCtrlData& Data(const char* AName) { return *Model().Data(Node(AName)); }
    void Select(std::initializer_list<const char*> ANames) {
        // Clearing first and then adding row by row makes exactly the named nodes selected; an
        // empty list leaves none. The focused node is not touched.
        Tree()->selectionModel()->clearSelection();
        for (const char* name : ANames)
            Tree()->selectionModel()->select(Node(name), QItemSelectionModel::Select |
                                                             QItemSelectionModel::Rows);
    }
    void Focus(const char* AName) {
        // NoUpdate moves the focus without selecting the node, so a test can tell actions on the
        // selection from those on the focused node.
        Tree()->selectionModel()->setCurrentIndex(Node(AName), QItemSelectionModel::NoUpdate);
    }
    // Gives the node the page as "Dateizuordnung einfuegen" would.
    void Assign(const char* AName, const QString& APath) {
        TCtrlData& d = Data(AName);
        // Fills the node's file fields only. DoAfterEdit then brings the rest in line: help id,
        // design table, and the page itself if it does not exist yet.
        fForm->FNPathToData(APath, d);
        fForm->DoAfterEdit(Tree(), Node(AName), -1);
    }
    THelpContextIDs& Table() { return UHelpContextIDs::DsgHelpContextIDs(fName); }
    // The name is relative to the source folder, as Rel builds it. The file has to be in the
    // project's list already, because the result is dereferenced.
    THelpFile& FileEntry(const QString& ARel) {
        return *fProject.GetHelpFileList().HelpFileByName(ARel);
    }
    // Relative names use a backslash, "Files1\A.htm" for instance, whereas the full paths from
    // De() and En() use slashes.
    QString Rel(const char* AFile) const { return fName + u'\\' + QLatin1String(AFile); }

    TSettingsTestFolders fSettings;
    QTemporaryDir fBase;
    QString fName;
    TFileInfos fInfos;
    const THlpInfos* fPrevious = nullptr;
    QStringList fAsked;
    // Read by the message hook for each box. It starts with Yes, so a test that wants a refusal
    // has to set it.
    TModalResult fAnswer = mrYes;
    THelpProject fProject;
    QWidget fRoot;
    QList<QWidget*> fFields;
    std::unique_ptr<TFilesEditor> fForm;
};

} // namespace

TEST_F(HelpTopicFiles, ANodeNamesItsExplicitOrItsAutomaticPageInEveryLanguage) {
    using F = TFormHelpProject;
    TCtrlData& a = Data("A");
    ASSERT_TRUE(a.FileName.isEmpty());
    // Automatic is expected while the node has no file of its own: the control's name plus ".htm"
    // in the project's folder. Explicit is expected once Common/Page.htm is assigned. The full
    // folder path ends in a slash, the relative one has no separator at its end.
    const struct {
        F::TEFileNameKind Kind;
        QString Automatic, Explicit;
    } cases[] = {
        {F::fnkFileName, QStringLiteral("A.htm"), QStringLiteral("Page.htm")},
        {F::fnkFullPath, De() + fName + u'/', De() + QStringLiteral("Common/")},
        {F::fnkRelPath, fName, QStringLiteral("Common")},
        {F::fnkFNFullPath, De() + fName + QStringLiteral("/A.htm"),
         De() + QStringLiteral("Common/Page.htm")},
        {F::fnkFNRelPath, fName + QStringLiteral("\\A.htm"), QStringLiteral("Common\\Page.htm")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fForm->GetTopicFNOfData(a, c.Kind), c.Automatic) << int(c.Kind);
    // Unlike GetTopicFNOfData, this call does not fall back to the automatic name.
    EXPECT_EQ(fForm->FNPathFromData(a, 1), QString()) << "no explicit file";

    // The banner supplies the page title, with its markup removed: "Die <b>Seite</b>" becomes "Die
    // Seite".
    Write(De() + QStringLiteral("Common/Page.htm"),
          "<html><body><p class=\"banner\">Die <b>Seite</b></p></body></html>");
    // The path is split below the source folder, here into the subfolder "Common" and the name
    // "Page.htm".
    fForm->FNPathToData(De() + QStringLiteral("Common/Page.htm"), a);
    EXPECT_EQ(a.FileName, QStringLiteral("Page.htm"));
    EXPECT_EQ(a.SubDir, QStringLiteral("Common"));
    EXPECT_EQ(a.FileTitle, QStringLiteral("Die Seite"));
    EXPECT_TRUE(a.FileChanged.isValid());
    for (const auto& c : cases)
        EXPECT_EQ(fForm->GetTopicFNOfData(a, c.Kind), c.Explicit) << int(c.Kind);
    EXPECT_EQ(fForm->FNRelPathOfData(a), QStringLiteral("Common\\Page.htm"));
    EXPECT_EQ(fForm->GetFileNameDE(a), De() + QStringLiteral("Common/Page.htm"));
    // The English path is derived from the same two fields by exchanging the source folder. No
    // English page was written, so the name does not depend on the file being there.
    EXPECT_EQ(fForm->GetFileNameEN(a), En() + QStringLiteral("Common/Page.htm"));
    EXPECT_EQ(fForm->FNPathFromData(a, 1), En() + QStringLiteral("Common/Page.htm"));
    // A heading has no page; an empty path clears the file.
    TCtrlData heading;
    heading.DataKind = htdkNoHelp;
    heading.Ident = QStringLiteral("head");
    // Even with an identifier to build a name from, a node of the kind without help gets no path.
    EXPECT_EQ(fForm->GetTopicFNOfData(heading, F::fnkFNFullPath), QString());
    fForm->FNPathToData(QString(), a);
    EXPECT_TRUE(a.FileName.isEmpty() && a.SubDir.isEmpty() && a.FileTitle.isEmpty());
    // Clearing has to reset the date along with the names, or the node would keep the time of a
    // page it no longer has.
    EXPECT_FALSE(a.FileChanged.isValid());
}

TEST_F(HelpTopicFiles, GermanToEnglishCopiesASharedPageOnceAndAsksAtMostOnce) {
    const QString shared = De() + fName + QStringLiteral("/Shared.htm");
    Write(shared, "deutsch");
    Write(En() + fName + QStringLiteral("/Shared.htm"), "english");
    Assign("A", shared);
    Assign("B", shared);
    // C's page is missing in German: skipped without a word.
    Assign("C", De() + fName + QStringLiteral("/Gone.htm"));
    // Assigning a missing page generates it from the template, so it has to be deleted again to
    // get a node whose German page is gone.
    QFile::remove(De() + fName + QStringLiteral("/Gone.htm"));
    Select({"A", "B", "C"});
    fAsked.clear();
    fAnswer = mrNo;
    // True copies from German to English, false further down goes the other way.
    fForm->CopySelectedCrossLang(true);
    // A and B share the page, yet a single question is expected, and none for C, whose source does
    // not exist.
    EXPECT_EQ(fAsked, QStringList{QStringLiteral("Die Datei \"") + En() + fName +
                                  QStringLiteral("/Shared.htm\" existiert bereits! Moechten Sie "
                                                 "sie ueberschreiben?")});
    EXPECT_EQ(Read(En() + fName + QStringLiteral("/Shared.htm")), "english") << "No keeps it";
    EXPECT_FALSE(QFileInfo::exists(En() + fName + QStringLiteral("/Gone.htm")));

    fAsked.clear();
    fAnswer = mrYes;
    fForm->CopySelectedCrossLang(true);
    // Again one question for two nodes: the shared page is treated once, not overwritten a second
    // time for B.
    EXPECT_EQ(fAsked.size(), 1);
    EXPECT_EQ(Read(En() + fName + QStringLiteral("/Shared.htm")), "deutsch");

    // Back: a missing target is made without a question, its folder too.
    Write(En() + QStringLiteral("Common/Only.htm"), "nur englisch");
    Assign("D", De() + QStringLiteral("Common/Only.htm"));
    // Assigning D has just generated the German page. File and folder are both removed, so the
    // copy has to create the folder before the file.
    QFile::remove(De() + QStringLiteral("Common/Only.htm"));
    QDir(De() + QStringLiteral("Common")).removeRecursively();
    Select({"D"});
    fAsked.clear();
    fForm->CopySelectedCrossLang(false);
    EXPECT_TRUE(fAsked.isEmpty());
    // The text shows that the English page was copied and not a fresh one generated from the
    // template.
    EXPECT_EQ(Read(De() + QStringLiteral("Common/Only.htm")), "nur englisch");
}

TEST_F(HelpTopicFiles, EditingMoreThanThreeNodesAsksFirst) {
    fForm->OnDialog = [](QDialog& ADialog) {
        // The new-file dialog keeps the proposed name.
        return qobject_cast<TFormFileName*>(&ADialog) ? int(mrOk) : int(mrCancel);
    };
    // Four nodes are one more than the limit. The answer No has to end the action before the first
    // page is made or opened.
    Select({"A", "B", "C", "D"});
    fAnswer = mrNo;
    fForm->ActionCtrlEditExecute();
    EXPECT_EQ(fAsked, QStringList{QStringLiteral(
                          "Sie haben 4 Dateien ausgewaehlt. Moechten Sie alle bearbeiten?")});
    EXPECT_TRUE(fForm->Edited.isEmpty());

    fAsked.clear();
    // Three nodes still pass without a question. None of them has a page yet, so each goes through
    // the new-file dialog, which is confirmed here.
    Select({"A", "B", "C"});
    fForm->ActionCtrlEditExecute();
    EXPECT_TRUE(fAsked.isEmpty()) << fAsked.join(u'|').toStdString();
    ASSERT_EQ(fForm->Edited.size(), 3);
    // The full path goes to the editor, under the name the dialog proposed.
    EXPECT_EQ(fForm->Edited.first(), De() + fName + QStringLiteral("/A.htm"));
    // Each page was made from the template, assigned and given an id.
    for (const char* name : {"A", "B", "C"}) {
        SCOPED_TRACE(name);
        const TCtrlData& d = Data(name);
        EXPECT_EQ(d.FileName, QLatin1String(name) + QStringLiteral(".htm"));
        EXPECT_TRUE(d.Changed);
        EXPECT_GT(d.HelpContext, 0);
        EXPECT_TRUE(Read(De() + fName + u'/' + d.FileName).contains(QByteArray("<title>") + name));
        // The project's map and the node must agree on the id; they are kept in two places and
        // could drift apart.
        EXPECT_EQ(fProject.IdOfFN(De() + fName + u'/' + d.FileName), d.HelpContext);
    }
    // Different pages must not share an id, otherwise the help would open the wrong one.
    EXPECT_NE(Data("A").HelpContext, Data("B").HelpContext);
    // "Bearbeiten..." takes the selected nodes only, the focused one not.
    fForm->Edited.clear();
    Tree()->selectionModel()->clearSelection();
    Focus("D");
    fForm->ActionCtrlEditExecute();
    EXPECT_TRUE(fForm->Edited.isEmpty());
    // The argument 0 makes the action work on the focused node. D gets its page on the way,
    // although nothing is selected.
    fForm->ActionCtrlEditExecute(0);
    EXPECT_EQ(fForm->Edited, QStringList{De() + fName + QStringLiteral("/D.htm")});
}

TEST_F(HelpTopicFiles, TheHelpIdFollowsTheAssignment) {
    const QString page = De() + fName + QStringLiteral("/Page.htm");
    Write(page, "page");
    Assign("A", page);
    const int32_t id = Data("A").HelpContext;
    // The page was new to the project, so an id had to be handed out. The ASSERT matters because
    // the comparisons below would also hold for two zeros.
    ASSERT_GT(id, 0) << "a new entry";
    EXPECT_EQ(fProject.IdOfFN(page), id);
    // The design table is asked for the control itself, without a switch and without a state.
    EXPECT_EQ(Table().HlpIndexOf(Control("A"), -1, QString(), -1), id);
    // A page that has an id gives it to the next node, in the design table too.
    Assign("B", page);
    EXPECT_EQ(Data("B").HelpContext, id);
    EXPECT_EQ(Table().HlpIndexOf(Control("B"), -1, QString(), -1), id);
    // The id is also stored in the widget's dynamic property "HelpContext", a third place besides
    // node and table that has to be kept in step.
    EXPECT_EQ(Control("B")->property("HelpContext").toInt(), id);
    // No file: no id, no design entry.
    fForm->DelFile(Node("B"));
    // DelFile clears the file on the node. It is this second call that takes back the id and the
    // entry in the design table.
    fForm->DoAfterEdit(Tree(), Node("B"), -1);
    EXPECT_EQ(Data("B").HelpContext, 0);
    EXPECT_EQ(Table().HlpIndexOf(Control("B"), -1, QString(), -1), 0);
    EXPECT_EQ(Data("B").BgColorFile, QColor(Qt::white));
    // A refill keeps the removal.
    fForm->FillControlTree();
    // The refill must not bring back B's page, while A keeps its own. An entry left in the table
    // for B would show up here.
    EXPECT_TRUE(Data("B").FileName.isEmpty());
    EXPECT_EQ(Data("A").FileName, QStringLiteral("Page.htm"));
    EXPECT_EQ(Data("A").BgColorFile, QColor(0xFF, 0xFF, 0xDF));
    // A page named but not there is made from the template.
    Assign("C", De() + fName + QStringLiteral("/Fresh.htm"));
    // DoAfterEdit, called through Assign, has generated the page, titled with the control's name.
    EXPECT_TRUE(Read(De() + fName + QStringLiteral("/Fresh.htm")).contains("<title>C</title>"));
    // A page that went is drawn as missing.
    QFile::remove(De() + fName + QStringLiteral("/Fresh.htm"));
    // The colour is not updated by itself when a file disappears; RefreshColor looks at the disk
    // again and sets colour and FileExists together.
    fForm->RefreshColor(Data("C"));
    EXPECT_EQ(Data("C").BgColorFile, QColor(0xF1, 0xA3, 0xA3));
    EXPECT_FALSE(Data("C").FileExists);
}

TEST_F(HelpTopicFiles, AnUntouchedGeneratedPageGoesWithItsLastUse) {
    fAnswer = mrYes;
    // Only A uses its generated page: removing the assignment deletes it.
    const QString pageA = Generated("A");
    Assign("A", pageA);
    Select({"A"});
    fAsked.clear();
    fForm->ActionCtrlDelFileExecute();
    // The confirmation is the only box. The page is then deleted without another question, since
    // it is unchanged and nothing else uses it.
    EXPECT_EQ(fAsked, QStringList{QStringLiteral("Moechten Sie die Dateizuordnung(en) loeschen?")});
    EXPECT_FALSE(QFileInfo::exists(pageA));
    EXPECT_TRUE(Data("A").FileName.isEmpty());

    // An edited page stays.
    const QString pageB = Generated("B");
    // One added paragraph is enough to make the page differ from what the template yields, so it
    // counts as edited.
    Write(pageB, Read(pageB) + "<p>Mehr</p>");
    Assign("B", pageB);
    Select({"B"});
    fAsked.clear();
    fForm->ActionCtrlDelFileExecute();
    // An edited page is kept without the warning; a single box, the confirmation, is expected.
    EXPECT_EQ(fAsked.size(), 1);
    EXPECT_TRUE(QFileInfo::exists(pageB));

    // A page another element still uses, or one in the contents, stays
    // with a warning; the assignment goes all the same.
    const QString warning = QStringLiteral(
        "Die Datei konnte nicht geloescht werden!\rEntweder ist sie von einer anderen Anwendung "
        "geoeffnet oder sie ist bereits im TOC.");
    const QString pageC = Generated("C");
    Assign("C", pageC);
    // C and D now use the same generated page, so removing C's assignment must not take the file
    // away from D.
    Assign("D", pageC);
    fAsked.clear();
    // B is still selected at this point, but a node passed as argument takes precedence over the
    // selection.
    fForm->ActionCtrlDelFileExecute(Node("C"));
    EXPECT_EQ(fAsked, (QStringList{QStringLiteral("Moechten Sie die Dateizuordnung(en) loeschen?"),
                                   warning}));
    EXPECT_TRUE(QFileInfo::exists(pageC));
    EXPECT_TRUE(Data("C").FileName.isEmpty());
    EXPECT_EQ(Data("D").FileName, QStringLiteral("C.htm"));

    const QString listed = De() + fName + QStringLiteral("/Listed.htm");
    QDir().mkpath(QFileInfo(listed).path());
    // The page is untouched and A will be its only user, so nothing but the entry in the contents
    // can save it from deletion.
    HelpFunc::CreateTopicFile(Control("A"), fName, -1, QString(), -1, listed, -1);
    // Checks the precondition: if the contents were not read, the rest would fail for a different
    // reason than the one under test.
    ASSERT_TRUE(fForm->FileIsInTOC(listed));
    Assign("A", listed);
    Select({"A"});
    fAsked.clear();
    fForm->ActionCtrlDelFileExecute();
    EXPECT_EQ(fAsked.size(), 2);
    EXPECT_EQ(fAsked.value(1), warning);
    EXPECT_TRUE(QFileInfo::exists(listed));

    // Without the confirmation nothing changes.
    fAnswer = mrNo;
    // D still points to the untouched page of C. With No the assignment has to survive.
    fForm->ActionCtrlDelFileExecute(Node("D"));
    EXPECT_EQ(Data("D").FileName, QStringLiteral("C.htm"));
}

TEST_F(HelpTopicFiles, TheChooserAssignsRemovesOrLeavesEveryNode) {
    const QString page = De() + fName + QStringLiteral("/Page.htm");
    Write(page, "page");
    Assign("A", page);
    Assign("B", page);
    Select({"A", "B"});
    QString preset;
    int result = mrCancel;
    // The lambda reads result by reference, so the second call of the action gets another answer
    // from the same function.
    fForm->OnDialog = [&](QDialog& ADialog) {
        auto* chooser = qobject_cast<TFormSelectHelpFile*>(&ADialog);
        EXPECT_NE(chooser, nullptr);
        // With two nodes selected the chooser carries the name of the first one.
        if (chooser) EXPECT_EQ(chooser->ItemName(), QStringLiteral("A"));
        return result;
    };
    fForm->ActionCtrlBrowseExecute();
    EXPECT_EQ(Data("A").FileName, QStringLiteral("Page.htm")) << "Cancel changes nothing";
    // The former page of the node is remembered even though the dialog was cancelled.
    EXPECT_EQ(fForm->OldFileName(), page);

    // As a result of the chooser, No means removing the assignment, and it applies to both
    // selected nodes. The message hook is separate and still answers Yes.
    result = mrNo;
    fForm->ActionCtrlBrowseExecute();
    for (const char* name : {"A", "B"}) {
        EXPECT_TRUE(Data(name).FileName.isEmpty()) << name;
        EXPECT_EQ(Data(name).HelpContext, 0) << name;
        EXPECT_TRUE(Data(name).Changed) << name;
    }
    // Its content "page" is not what the template would produce, so it is not taken for a
    // generated page.
    EXPECT_TRUE(QFileInfo::exists(page)) << "an edited page stays";
}

TEST_F(HelpTopicFiles, ANewFileForTheOtherLanguageGoesToItsFolderUnassigned) {
    fForm->OnDialog = [](QDialog& ADialog) {
        auto* dialog = qobject_cast<TFormFileName*>(&ADialog);
        if (!dialog) return int(mrCancel);
        // The proposal is the automatic name of the control, and the common folder is not preset.
        EXPECT_EQ(dialog->GetFileName(), QStringLiteral("A.htm"));
        EXPECT_FALSE(dialog->WantCommon());
        return int(mrOk);
    };
    // NewFile assigns the page only if it belongs to the running language. The expectations below
    // hold for German, index 0, where language 1 is the other one.
    ASSERT_EQ(HelpFunc::HlpInfoClass().ActLangId(), 0) << "the program runs in German";
    // Language 1 puts the page into the English folder. The call reports success, yet the node
    // must stay unchanged, for its assignment describes the German page.
    EXPECT_TRUE(fForm->NewFile(Node("A"), 1));
    EXPECT_TRUE(QFileInfo::exists(En() + fName + QStringLiteral("/A.htm")));
    EXPECT_FALSE(QFileInfo::exists(De() + fName + QStringLiteral("/A.htm")));
    EXPECT_TRUE(Data("A").FileName.isEmpty());
    EXPECT_FALSE(Data("A").Changed);
    // In the program's language the node takes it.
    EXPECT_TRUE(fForm->NewFile(Node("A"), -1));
    EXPECT_EQ(Data("A").FileName, QStringLiteral("A.htm"));
    EXPECT_EQ(Data("A").SubDir, fName);
    EXPECT_TRUE(Data("A").Changed);
    // The common folder when the dialog asks for it; Cancel makes nothing.
    fForm->OnDialog = [](QDialog& ADialog) {
        auto* dialog = qobject_cast<TFormFileName*>(&ADialog);
        if (!dialog) return int(mrCancel);
        dialog->SetWantCommon(true);
        // The name is given without an extension; the file expected below is "Gemeinsam.htm".
        dialog->SetFileName(QStringLiteral("Gemeinsam"));
        return int(mrOk);
    };
    EXPECT_TRUE(fForm->NewFile(Node("B"), -1));
    EXPECT_EQ(Data("B").SubDir, QStringLiteral("Common"));
    EXPECT_TRUE(QFileInfo::exists(De() + QStringLiteral("Common/Gemeinsam.htm")));
    // Without a function TFilesEditor answers with Cancel, so NewFile has to return false and
    // leave the node alone.
    fForm->OnDialog = nullptr;
    EXPECT_FALSE(fForm->NewFile(Node("C"), -1));
    EXPECT_TRUE(Data("C").FileName.isEmpty());
}

TEST_F(HelpTopicFiles, TheComparisonKeepsOrResetsStatesAndStoresTheResults) {
    const char* names[] = {"A", "B", "C", "D"};
    // The states belong to A, B, C and D in this order. State 3 fills the first list of the
    // comparison, 4 the second, and D with 1 is expected in neither.
    const int states[] = {5, 3, 4, 1};
    for (int i = 0; i < 4; ++i) {
        const QString file = QLatin1String(names[i]) + QStringLiteral(".htm");
        Write(De() + fName + u'/' + file, "x");
        Assign(names[i], De() + fName + u'/' + file);
        // Has to follow Assign, which brings the page into the project's file list; before that
        // there might be no entry to set.
        FileEntry(fName + u'\\' + file).SetState(states[i]);
    }
    QStringList listed3, listed4;
    fForm->OnDialog = [&](QDialog& ADialog) {
        auto* compare = qobject_cast<TFormFileCompare*>(&ADialog);
        if (!compare) return int(mrCancel);
        // Emptied on each call, so the lists show the last run and stay empty if the dialog never
        // opens.
        listed3.clear();
        listed4.clear();
        for (int i = 0; i < compare->Files3().Count(); ++i)
            listed3 << QFileInfo(compare->Files3().Items(i)->FileName).fileName();
        for (int i = 0; i < compare->Files4().Count(); ++i)
            listed4 << QFileInfo(compare->Files4().Items(i)->FileName).fileName();
        // The author marks the first untranslated file translated.
        compare->PageControlLists->setCurrentIndex(0);
        compare->ListBox3->setCurrentRow(0);
        compare->SetStateOfSelected(5);
        return int(mrOk);
    };
    // Cancel stops before anything.
    fAnswer = mrCancel;
    // The question comes before the dialog. Cancel there has to leave the states alone and must
    // not open the comparison.
    fForm->ActionFileCompareExecute();
    EXPECT_TRUE(listed3.isEmpty());
    EXPECT_EQ(FileEntry(Rel("A.htm")).State(), 5);
    // No: every 5 becomes 3 first.
    fAnswer = mrNo;
    fAsked.clear();
    fForm->ActionFileCompareExecute();
    ASSERT_EQ(fAsked.size(), 1);
    EXPECT_TRUE(fAsked.first().startsWith(QStringLiteral("Moechten Sie alle Status beibehalten?")));
    // A has been set back from 5 to 3 and therefore joins B in the first list. The dialog function
    // then marks the first row, A, with 5 again, which explains the states checked below: A 5, B
    // 3.
    EXPECT_EQ(listed3, (QStringList{QStringLiteral("A.htm"), QStringLiteral("B.htm")}));
    EXPECT_EQ(listed4, QStringList{QStringLiteral("C.htm")});
    EXPECT_EQ(FileEntry(Rel("A.htm")).State(), 5) << "the result is stored";
    EXPECT_EQ(FileEntry(Rel("B.htm")).State(), 3);
    EXPECT_EQ(FileEntry(Rel("C.htm")).State(), 4);
    EXPECT_EQ(FileEntry(Rel("D.htm")).State(), 1);
    // Yes keeps the 5.
    fAnswer = mrYes;
    // A keeps its 5 this time, so B is alone in the list. It is now the first row and is the one
    // marked with 5.
    fForm->ActionFileCompareExecute();
    EXPECT_EQ(listed3, QStringList{QStringLiteral("B.htm")});
    EXPECT_EQ(FileEntry(Rel("A.htm")).State(), 5);
    EXPECT_EQ(FileEntry(Rel("B.htm")).State(), 5);
}

TEST_F(HelpTopicFiles, StatesAndNotesGoThroughTheFileInfoWindow) {
    for (const char* name : {"A", "B", "C"}) {
        const QString path = De() + fName + u'/' + QLatin1String(name) + QStringLiteral(".htm");
        Write(path, "x");
        Assign(name, path);
    }
    // A and B agree in their state and differ in their note, C has another state. This lets the
    // window show a common value next to a differing one.
    FileEntry(Rel("A.htm")).SetState(2);
    FileEntry(Rel("B.htm")).SetState(2);
    FileEntry(Rel("C.htm")).SetState(4);
    TStringList note;
    note.Add(QStringLiteral("Bild fehlt"));
    FileEntry(Rel("A.htm")).SetNote(&note);
    // A reference to the editor's own window, so the test reads and changes the very values that
    // RefreshFileInfos and ApplyFileInfos use.
    TFormHelpFileInfos& infos = *fForm->GetFormHelpFileInfos();

    Select({"A", "B"});
    fForm->RefreshFileInfos();
    EXPECT_EQ(infos.FileName(), TFormHelpFileInfos::cMultipleFiles);
    // A value shared by the selected nodes is shown as it is. Differing notes set the ignore flag
    // instead, which keeps them from being overwritten.
    EXPECT_EQ(infos.FileState(), 2);
    EXPECT_TRUE(infos.FileNoteIgnore()) << "the notes differ";
    EXPECT_EQ(infos.NewFileName(), QString());
    EXPECT_FALSE(infos.HasChanged());
    // A state and a control note for both; the differing file notes stay.
    infos.SetFileState(3);
    infos.SetControlNote({QStringLiteral("Pruefen")});
    // The control note counts only once its ignore flag is off. The flag for the file notes stays
    // on, so ApplyFileInfos passes them over.
    infos.SetControlNoteIgnore(false);
    fForm->ApplyFileInfos();
    EXPECT_EQ(FileEntry(Rel("A.htm")).State(), 3);
    EXPECT_EQ(FileEntry(Rel("B.htm")).State(), 3);
    // Text() ends with a line break, which is cut off before the comparison. The note being still
    // there shows that the flag was respected.
    EXPECT_EQ(FileEntry(Rel("A.htm")).Note()->Text().trimmed(), QStringLiteral("Bild fehlt"));
    EXPECT_TRUE(fForm->HasFileNote(Data("A")));
    EXPECT_FALSE(fForm->HasFileNote(Data("B")));
    EXPECT_TRUE(fForm->HasControlNote(Data("A")));
    EXPECT_TRUE(fForm->HasControlNote(Data("B")));
    // C was not selected and must not have received the control note.
    EXPECT_FALSE(fForm->HasControlNote(Data("C")));

    // One node: its file, control and automatic name.
    Select({"C"});
    fForm->RefreshFileInfos();
    EXPECT_EQ(infos.FileName(), De() + fName + QStringLiteral("/C.htm"));
    EXPECT_EQ(infos.FileState(), 4);
    EXPECT_EQ(infos.ControlName(), QStringLiteral("C"));
    // The automatic name is offered for a single node; with A and B selected it was empty.
    EXPECT_EQ(infos.NewFileName(), fName + QStringLiteral("\\C.htm"));
    // A node without a file shows none.
    Select({"C", "D"});
    // C has a page and D has none. One node without a file is enough for the whole selection to be
    // shown as having none.
    fForm->RefreshFileInfos();
    EXPECT_EQ(infos.FileName(), TFormHelpFileInfos::cNoFile);
    // A blank note is none.
    TStringList blank;
    blank.Add(QStringLiteral(" \t"));
    FileEntry(Rel("C.htm")).SetNote(&blank);
    EXPECT_FALSE(fForm->HasFileNote(Data("C")));

    // The digit keys set the state of the selection; Ctrl+A adds the nodes
    // of the focused node's state.
    Select({"C"});
    // C moves from 4 to 3, the state A and B got through the window, so all three now agree for
    // the next step.
    fForm->SetSelectedFileState(3);
    EXPECT_EQ(FileEntry(Rel("C.htm")).State(), 3);
    Select({});
    Focus("A");
    // Nothing is selected and A has the focus. Its state 3 picks the nodes to mark; D has no file
    // and therefore no state to compare.
    fForm->MarkSameFileState();
    QStringList marked;
    for (const QModelIndex& row : Tree()->selectionModel()->selectedRows())
        marked << Model().Data(row)->Caption;
    // The order in which selectedRows returns the nodes is not fixed, so the captions are sorted
    // before the comparison.
    marked.sort();
    EXPECT_EQ(marked, (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
    // ResetStates moves one state to another in the whole tree.
    fForm->ResetStates(3, 1);
    EXPECT_EQ(FileEntry(Rel("B.htm")).State(), 1);
    // A node without a file reports -1, which cannot be mistaken for one of the states set here.
    EXPECT_EQ(fForm->FileStateOfData(Data("D")), -1) << "no file";

    // "Weitere Daten" shows the window exactly while it is on; closing the
    // window switches it off.
    fForm->ActionCtrlAddInfos->setChecked(true);
    // Checking the action in code has to show the window just as a click would.
    EXPECT_FALSE(infos.isHidden());
    infos.close();
    EXPECT_FALSE(fForm->ActionCtrlAddInfos->isChecked());
    EXPECT_TRUE(infos.isHidden());
}

TEST_F(HelpTopicFiles, CopiesGoToAFolderByRelativePathAndFileNamesCanBePasted) {
    Write(De() + fName + QStringLiteral("/A.htm"), "deutsch");
    Write(En() + fName + QStringLiteral("/A.htm"), "english");
    Assign("A", De() + fName + QStringLiteral("/A.htm"));
    QTemporaryDir target;
    // A file of the same relative name is already in the target folder, so the copy has to replace
    // it.
    Write(target.path() + u'/' + fName + QStringLiteral("/A.htm"), "alt");
    // B has no page. It must be skipped without stopping the copy of A.
    Select({"A", "B"});
    fForm->Folder = target.path();
    fForm->OnDialog = [](QDialog& ADialog) {
        auto* language = qobject_cast<TFormSelectLanguage*>(&ADialog);
        if (!language) return int(mrCancel);
        EXPECT_EQ(language->windowTitle(), QStringLiteral("Quelle waehlen"));
        EXPECT_EQ(language->Lang(), 0);
        // The dialog comes up with German, 0, and is switched to English. The copied text then
        // tells from which folder the file was taken.
        language->SetLang(1);
        return int(mrOk);
    };
    fForm->ActionCopyFilesExecute();
    EXPECT_EQ(Read(target.path() + u'/' + fName + QStringLiteral("/A.htm")), "english")
        << "the English source overwrites";
    EXPECT_FALSE(QFileInfo::exists(target.path() + u'/' + fName + QStringLiteral("/B.htm")));

    // Copy and paste of an assignment.
    Focus("A");
    fForm->ActionCtrlCopyFileNameExecute();
    // The relative name is kept, with folder and backslash, so it can be assigned to any other
    // node.
    EXPECT_EQ(fForm->CopiedFileName(), Rel("A.htm"));
    Select({"C", "D"});
    fForm->ActionCtrlPasteFileNameExecute();
    for (const char* name : {"C", "D"}) {
        EXPECT_EQ(Data(name).FileName, QStringLiteral("A.htm")) << name;
        // Pasting has to end like any other assignment: the page already has an id, and C and D
        // take it over from A.
        EXPECT_EQ(Data(name).HelpContext, Data("A").HelpContext) << name;
    }

    // A listed file that is not there is offered for removal; OK drops it.
    const QString gone = fName + QStringLiteral("\\Gone.htm");
    // The name goes into the project's list although no such file exists on disk.
    fProject.Files().Add(gone);
    QStringList offered;
    fForm->OnDialog = [&](QDialog& ADialog) {
        auto* confirm = qobject_cast<TFormConfirmFileListChange*>(&ADialog);
        if (!confirm) return int(mrCancel);
        // The names are copied while the dialog is open, so the check afterwards does not need it
        // any more.
        for (int i = 0; i < confirm->ListBoxRemoved->count(); ++i)
            offered << confirm->ListBoxRemoved->item(i)->text();
        return int(mrOk);
    };
    fForm->CleanFileList();
    EXPECT_TRUE(offered.contains(gone)) << offered.join(u'|').toStdString();
    // A negative index means the name is no longer in the list.
    EXPECT_LT(fProject.Files().IndexOf(gone), 0);
}

TEST_F(HelpTopicFiles, EntriesWithoutAControlGetTheirPageAndIdByIdentifier) {
    fForm->FillFreeHelpTree();
    // Brings the page with index 2 to the front, as the test goes on to work with entries of the
    // free help tree.
    fForm->cxPageControlCat->setCurrentIndex(2);
    QTreeView* tree = fForm->VSTreeOther;
    THelpTreeModel& model = *fForm->ModelOf(tree);
    const QModelIndex entry =
        fForm->AddFreeHelpNode(fForm->TreeOtherRoot(), nullptr, QStringLiteral("Hinweis"), 0, -1);
    // The reference is used to the end of the test, also after a second node has been added. The
    // data of a node must therefore keep its address when the tree grows.
    TCtrlData& d = *model.Data(entry);
    // The kind has to be one with help; a node of kind htdkNoHelp has no page name at all.
    d.DataKind = htdkFree;
    fForm->OnDialog = [](QDialog& ADialog) {
        return qobject_cast<TFormFileName*>(&ADialog) ? int(mrOk) : int(mrCancel);
    };
    ASSERT_TRUE(fForm->NewFile(entry, -1));
    fForm->DoAfterEdit(tree, entry, -1);
    // Without a control the identifier of the entry takes over and gives the page its name.
    const QString page = De() + fName + u'/' + d.Ident + QStringLiteral(".htm");
    EXPECT_EQ(fForm->GetTopicFNOfData(d, TFormHelpProject::fnkFNFullPath), page);
    EXPECT_TRUE(Read(page).contains("<title>Hinweis</title>")) << "titled by the entry";
    EXPECT_GT(d.HelpContext, 0);
    // The table is searched by identifier here, because there is no control whose entry could be
    // looked up.
    EXPECT_EQ(Table().HlpIndexOfIdent(d.Ident), d.HelpContext);
    // A component entry takes the page's id under its component key.
    QWidget window;
    window.setObjectName(QStringLiteral("FormY"));
    // Declared after the window, so it is destroyed first and leaves its parent before the parent
    // deletes its children.
    QObject component(&window);
    component.setObjectName(QStringLiteral("actGo"));
    const QModelIndex second =
        fForm->AddFreeHelpNode(fForm->TreeOtherRoot(), &component, QString(), 0, -1);
    TCtrlData& s = *model.Data(second);
    // The page already has an id from the first entry. The second entry has to take over that id
    // and must not be given a new one.
    fForm->FNPathToData(page, s);
    fForm->DoAfterEdit(tree, second, -1);
    EXPECT_EQ(s.HelpContext, d.HelpContext);
    // Both identifiers now lead to the same id, each through an entry of its own.
    EXPECT_EQ(Table().HlpIndexOfIdent(s.Ident), d.HelpContext);
    // Without a file the identifier's entry goes.
    fForm->DelFile(entry);
    fForm->DoAfterEdit(tree, entry, -1);
    EXPECT_EQ(d.HelpContext, 0);
    // An identifier without an entry is answered with 0, the same value the node has once its page
    // is gone.
    EXPECT_EQ(Table().HlpIndexOfIdent(d.Ident), 0);
}
