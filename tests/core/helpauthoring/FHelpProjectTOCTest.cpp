// The table of contents of the help project editor: the structure commands
// and moves, deleting, choosing an entry's page, the source editor, the jump
// from the dialog elements into the contents and which pages count as listed.
#include "base/forms/YRKComCtrls.h"
#include "base/help/HelpFunc.h"
#include "base/help/UHelpContextIDs.h"
#include "base/help/UHelpProject.h"
#include "base/help/UHelpTopic.h"
#include "base/rtl/Translate.h"
#include "base/settings/uRegisterOptions.h"
#include "core/helpauthoring/FHelpProject.h"
#include "core/helpauthoring/FHelpTreeDialogs.h"
#include "core/helpauthoring/FSelectHelpFile.h"
#include "tests/base/settings/SettingsTestFolders.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The editor with its modal dialogs answered by the test.
class TTOCEditor : public TFormHelpProject {
public:
    // Stands in for the user: it gets the dialog before it would show, may read and set its
    // controls, and returns the modal result. Left empty, it cancels each dialog.
    std::function<int(QDialog&)> OnDialog;
    // Counted before the answer is fetched, so a test can also prove that no dialog was asked for.
    int Dialogs = 0;

protected:
    int ExecModal(QDialog& ADialog) override {
        ++Dialogs;
        return OnDialog ? OnDialog(ADialog) : int(mrCancel);
    }
    // The project's save steps do nothing here. Saving a page's HTML source does not pass through
    // this hook, which is why the tests can read changed pages back from disk.
    void DoSaveStep(TESaveStep) override {}
};

// A help source folder with the project "Proj" whose contents are
// "Top" (Proj\top.htm) with the children A, B, C (Proj\a.htm ... c.htm) and a
// second top-level entry "Other" (Other\a.htm).
class HelpProjectTOC : public ::testing::Test {
protected:
    // The order matters: translator, help path and source files are in place before the project
    // and the editor are made, and the message hook is set before the editor gets its project.
    HelpProjectTOC() {
        // Strips the mark "(n.t.)" from the two folder names and returns other texts as they are.
        // Source() spells out the same two folders, so both must agree.
        Rtl::SetTranslator([](const QString& s) {
            if (s == QStringLiteral("Hilfe\\(n.t.)")) return QStringLiteral("Hilfe\\");
            if (s == QStringLiteral("Source\\(n.t.)")) return QStringLiteral("Source\\");
            return s;
        });
        uRegisterOptions::SetStringInRegistry(rkMainOptions, ofCHMHelpPath, fBase.path(),
                                              rrmOnlyLM);
        UHelpContextIDs::SetHelpIDsFolder(fBase.path());
        Write(Source() + QStringLiteral("Proj.hhp"), "[OPTIONS]\nTitle=Proj\n");
        Write(Source() + QStringLiteral("Proj.hhc"), Contents());
        // The banners read "Seite top", "Seite a" and so on. Later tests compare them, for
        // instance as the title an entry takes over from its page.
        for (const char* page : {"top", "a", "b", "c"})
            Write(Source() + QStringLiteral("Proj/%1.htm").arg(QLatin1String(page)),
                  Page(QByteArray("Seite ") + page));
        // A second a.htm in another folder, so that tests can tell a match by file name from a
        // match by path.
        Write(Source() + QStringLiteral("Other/a.htm"), Page("Andere"));
        // Answers message boxes with the current value of fAnswer and keeps their texts in the
        // order they came. The hook captures this fixture, so the destructor has to remove it.
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& Content) {
            fAsked << Content.Text;
            return fAnswer;
        });
        fProject = std::make_unique<THelpProject>();
        fProject->SetFileName(Source() + QStringLiteral("Proj.hhp"));
        fForm = std::make_unique<TTOCEditor>();
        fForm->SetHelpProject(fProject.get());
    }
    ~HelpProjectTOC() override {
        // The editor goes before the project it was given. After that the process-wide settings
        // are taken back, so that the next test doesn't call a hook into a fixture that is gone.
        fForm.reset();
        fProject.reset();
        YRKComCtrls::SetMessageDlgHook(nullptr);
        UHelpContextIDs::SetHelpIDsFolder(QString());
        Rtl::SetTranslator(nullptr);
    }

    // The li element stays open, so a ul written right after an entry holds that entry's children.
    // Contents() uses this for "Top".
    static QByteArray Entry(const char* ATitle, const char* AFile) {
        return QByteArray("<li><object type=\"text/sitemap\"><param name=\"Name\" value=\"") +
               ATitle + "\"><param name=\"Local\" value=\"" + AFile + "\"></object>\n";
    }
    static QByteArray Contents() {
        return "<html><body>\n<ul>\n" + Entry("Top", "Proj\\top.htm") + "<ul>\n" +
               Entry("A", "Proj\\a.htm") + Entry("B", "Proj\\b.htm") + Entry("C", "Proj\\c.htm") +
               "</ul>\n" + Entry("Other", "Other\\a.htm") + "</ul>\n</body></html>\n";
    }
    // The two bytes c3 a4 are the UTF-8 form of one letter, U+00E4. They show whether the editor
    // decodes the page correctly.
    static QByteArray Page(const QByteArray& ABanner) {
        return "<html><body><p class=\"banner\">" + ABanner + "</p>\xc3\xa4</body></html>";
    }
    QString Source() const { return fBase.path() + QStringLiteral("/Hilfe/Source/"); }
    // Creates missing folders first. The ASSERT leaves just this function when the file can't be
    // opened; the calling constructor or test runs on.
    static void Write(const QString& AFile, const QByteArray& AText) {
        QDir().mkpath(QFileInfo(AFile).absolutePath());
        QFile file(AFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(AText);
    }
    // A file that can't be opened reads as empty, so a comparison with the expected text fails
    // instead of crashing.
    static QByteArray Read(const QString& AFile) {
        QFile file(AFile);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTreeWidget& Tree() { return *fForm->TreeViewTOC; }
    QTreeWidgetItem* Top() { return Tree().topLevelItem(0); }
    // Looks the item up anew on each call. After a move, a deletion or a reset the same index may
    // name another entry, so tests call it again instead of keeping pointers.
    QTreeWidgetItem* Child(int AIndex) { return Top()->child(AIndex); }
    // Changing the current item is what makes the editor load the entry's page, after it has dealt
    // with an unsaved source of the entry being left.
    void Select(QTreeWidgetItem* AItem) { Tree().setCurrentItem(AItem); }
    // The titles below an item (null: the top level), children in brackets.
    static QString Shape(const QTreeWidgetItem* AItem) {
        QStringList parts;
        for (int i = 0; i < AItem->childCount(); ++i) {
            const QTreeWidgetItem* child = AItem->child(i);
            // Recurses only for entries with children, so a leaf has no brackets: "Top" with A, B
            // and C gives "Top(A B C)", a childless "Other" just "Other".
            parts << child->text(0) + (child->childCount() ? u'(' + Shape(child) + u')' : QString());
        }
        return parts.join(u' ');
    }
    // The invisible root is the parent of the top-level items, so the same recursion covers the
    // whole tree.
    QString Shape() { return Shape(Tree().invisibleRootItem()); }

    // Declared first, so it is built before the constructor's body writes settings and destroyed
    // after the editor and the project.
    TSettingsTestFolders fSettings;
    QTemporaryDir fBase;
    QStringList fAsked;
    // Read at the moment a question comes, so a test may change it between two steps.
    TModalResult fAnswer = mrYes;
    std::unique_ptr<THelpProject> fProject;
    std::unique_ptr<TTOCEditor> fForm;
};

} // namespace

TEST_F(HelpProjectTOC, LoadsTheContentsWithTheirListsAndDisablesThePagesUntilAChoice) {
    EXPECT_EQ(Shape(), QStringLiteral("Top(A B C) Other"));
    EXPECT_FALSE(fForm->PageControlMain->isEnabled());
    ASSERT_NE(fForm->TopicListRelFN(), nullptr);
    EXPECT_EQ(fForm->TopicListRelFN()->Count(), 5);
    EXPECT_EQ((*fForm->TopicListRelFN())[1], QStringLiteral("Proj\\a.htm"));
    EXPECT_EQ((*fForm->TopicListFN())[4], QStringLiteral("a.htm"));
    EXPECT_EQ(TFormHelpProject::TOCItemOfLine(*fForm->TopicListFN(), 4), Tree().topLevelItem(1));
    Select(Child(1));
    EXPECT_TRUE(fForm->PageControlMain->isEnabled());
    EXPECT_EQ(fForm->EditTPCaption->text(), QStringLiteral("B"));
    EXPECT_EQ(fForm->EditTPFileName->text(), QStringLiteral("Proj\\b.htm"));
    // Decoded byte by byte the letter would come out as two characters, and this text would not be
    // found.
    EXPECT_TRUE(fForm->HTMLSource->toPlainText().contains(QStringLiteral("Seite b</p>\u00e4")))
        << "read as UTF-8";
    EXPECT_FALSE(fForm->HTMLSource->isReadOnly());
}

TEST_F(HelpProjectTOC, NewEntriesGoBesideOrBelowTheSelection) {
    Select(Top());
    EXPECT_FALSE(fForm->ActionTOCNew->isEnabled()) << "no second top-level entry beside it";
    // Called directly, past the disabled action: the method itself must refuse as well.
    fForm->TOCNew();
    EXPECT_EQ(Shape(), QStringLiteral("Top(A B C) Other"));
    EXPECT_TRUE(fForm->ActionTOCNewChild->isEnabled());
    // The new child goes behind C, becomes the current entry and shows its default title in the
    // edit.
    fForm->TOCNewChild();
    EXPECT_EQ(Shape(), QStringLiteral("Top(A B C Neuer Eintrag) Other"));
    EXPECT_EQ(Tree().currentItem(), Child(3));
    EXPECT_EQ(fForm->EditTPCaption->text(), QStringLiteral("Neuer Eintrag"));
    // Five entries and the new one. An entry without a page has its line in the list too.
    EXPECT_EQ(fForm->TopicListFN()->Count(), 6);
    // Below the top level "Neu" adds a sibling at the end.
    Select(Child(0));
    EXPECT_TRUE(fForm->ActionTOCNew->isEnabled());
    // The selection is A, yet the new entry lands behind the last child, at index 4, not next to
    // A.
    fForm->TOCNew();
    EXPECT_EQ(Shape(), QStringLiteral("Top(A B C Neuer Eintrag Neuer Eintrag) Other"));
    // The title edit renames the entry.
    fForm->EditTPCaption->setText(QStringLiteral("D"));
    // The edit works on the current entry, so this also proves that the second new entry was
    // selected. The tree item and the topic behind it must both follow.
    EXPECT_EQ(Child(4)->text(0), QStringLiteral("D"));
    EXPECT_EQ(THelpProject::TopicOfItem(Child(4))->Title(), QStringLiteral("D"));
}

TEST_F(HelpProjectTOC, MovesKeepTheOrderTheCommandsName) {
    struct TCase {
        const char* Name;
        int Selected;  // child of Top
        // A pointer to the command, so that one loop body can run each case.
        void (TFormHelpProject::*Move)();
        const char* After;
    };
    // Selected counts from 0 in "A B C". Index 1 is B, so moving it down gives "A C B"; index 2 is
    // C, which moving left lifts out of Top to the place before it. B can't move right because C
    // behind it has no children.
    const TCase cases[] = {
        {"down from the second-to-last is last", 1, &TFormHelpProject::TOCMoveDown,
         "Top(A C B) Other"},
        {"down from the first", 0, &TFormHelpProject::TOCMoveDown, "Top(B A C) Other"},
        {"up", 1, &TFormHelpProject::TOCMoveUp, "Top(B A C) Other"},
        {"up from the first does nothing", 0, &TFormHelpProject::TOCMoveUp, "Top(A B C) Other"},
        {"left goes before the parent", 2, &TFormHelpProject::TOCMoveLeft, "C Top(A B) Other"},
        {"right without deeper node does nothing", 1, &TFormHelpProject::TOCMoveRight,
         "Top(A B C) Other"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Brings back the starting order, as each case leaves the tree changed. The ASSERT on the
        // next line stops the test if that fails, before a wrong start spoils the later cases.
        fForm->ActionResetProjectExecute();
        ASSERT_EQ(Shape(), QStringLiteral("Top(A B C) Other"));
        Select(Child(c.Selected));
        // Remembered by title, because the index no longer fits after the move.
        const QString moved = Tree().currentItem()->text(0);
        (fForm.get()->*c.Move)();
        EXPECT_EQ(Shape(), QLatin1String(c.After));
        EXPECT_EQ(Tree().currentItem()->text(0), moved) << "the moved entry stays selected";
    }
    // On the last child "Nach unten" is disabled.
    fForm->ActionResetProjectExecute();
    Select(Child(2));
    EXPECT_FALSE(fForm->ActionTOCDown->isEnabled());
    EXPECT_TRUE(fForm->ActionTOCUp->isEnabled());
    // "Nach rechts" moves an entry before the deeper node that follows.
    auto* first = new QTreeWidgetItem;
    // Put into the tree by hand, not by a command, to get a top-level entry in front of one with
    // children.
    first->setText(0, QStringLiteral("X"));
    Tree().insertTopLevelItem(0, first);
    Select(first);
    EXPECT_TRUE(fForm->ActionTOCRight->isEnabled()) << "the next top-level entry has children";
    // X stands at top-level place 0 and the next entry, Top, has children. X therefore becomes
    // Top's first child, before A.
    fForm->TOCMoveRight();
    EXPECT_EQ(Shape(), QStringLiteral("Top(X A B C) Other"));
}

TEST_F(HelpProjectTOC, NothingMovesIntoItsOwnSubtree) {
    // "Top" is followed by its own child: "Nach rechts" would move it into
    // itself.
    Select(Top());
    // The command is enabled, so the refusal has to come from the move itself.
    EXPECT_TRUE(fForm->ActionTOCRight->isEnabled());
    fForm->TOCMoveRight();
    EXPECT_EQ(Shape(), QStringLiteral("Top(A B C) Other"));
    // A drop onto a descendant asks nothing and moves nothing; one onto
    // another entry asks where it goes.
    fForm->OnDialog = [](QDialog& ADialog) {
        // The cast to a reference throws if another kind of dialog arrives, which fails the test.
        auto& where = dynamic_cast<TFormTreeDD&>(ADialog);
        EXPECT_EQ(where.windowTitle(), QStringLiteral("Eintrag verschieben"));
        // The drop position only presets the choice; the index left in the dialog decides. Index
        // 2, set next, puts the entry below its target, so Other ends up as B's child.
        EXPECT_EQ(where.ItemIndex(), 1) << "dropped in the upper half";
        where.SetItemIndex(2);
        return int(mrOk);
    };
    // The current entry, Top, is what gets dropped. The dialog count stays 0, so the check for its
    // own descendant comes before the question.
    fForm->DropTOCNode(Child(1), true);
    EXPECT_EQ(fForm->Dialogs, 0);
    EXPECT_EQ(Shape(), QStringLiteral("Top(A B C) Other"));
    Select(Tree().topLevelItem(1));
    fForm->DropTOCNode(Child(1), true);
    EXPECT_EQ(fForm->Dialogs, 1);
    EXPECT_EQ(Shape(), QStringLiteral("Top(A B(Other) C)"));
    // Behind a target: before the node after it; cancelled: nothing.
    const struct {
        int Mode;
        const char* After;
    } modes[] = {{0, "Top(A B C) Other"}, {1, "Other Top(A B C)"}};
    for (const auto& m : modes) {
        fForm->ActionResetProjectExecute();
        Select(Tree().topLevelItem(1));
        // Both modes aim at C. Mode 0 puts Other behind it as Top's fourth child, mode 1 before it
        // as the third.
        fForm->MoveTOCNode(Tree().topLevelItem(1), Child(2), m.Mode);
        EXPECT_EQ(Shape(), m.Mode == 0 ? QStringLiteral("Top(A B C Other)")
                                       : QStringLiteral("Top(A B Other C)"));
    }
    fForm->ActionResetProjectExecute();
    fForm->OnDialog = [](QDialog&) { return int(mrCancel); };
    Select(Tree().topLevelItem(1));
    fForm->DropTOCNode(Child(0), false);
    EXPECT_EQ(Shape(), QStringLiteral("Top(A B C) Other"));
}

TEST_F(HelpProjectTOC, DeletingAsksAndResetsTheImageOfAParentLeftWithoutChildren) {
    // With children the question says they go too; No keeps everything.
    fAnswer = mrNo;
    Select(Top());
    fForm->TOCDelete();
    // An ASSERT, because the next line reads the first question and must not run on an empty list.
    ASSERT_EQ(fAsked.size(), 1);
    EXPECT_EQ(fAsked[0], QStringLiteral("Moechten Sie den Eintrag wirklich loeschen?\r\r"
                                        "Dieser Eintrag enthaelt Untereintraege. Diese werden "
                                        "auch geloescht!"));
    EXPECT_EQ(Shape(), QStringLiteral("Top(A B C) Other"));
    fAnswer = mrYes;
    // The children go one by one: the parent's image becomes 0 with the last.
    for (int i = 0; i < 2; ++i) {
        // Each deletion moves the others up, so the index 0 means A in the first round and B in
        // the second. C is left for the step after the loop.
        Select(Child(0));
        fForm->TOCDelete();
        EXPECT_EQ(fAsked.last(), QStringLiteral("Moechten Sie den Eintrag wirklich loeschen?"));
        // The image number lies in the item's data under Qt::UserRole + 1. It must not be 0 while
        // a child is left.
        EXPECT_NE(Top()->data(0, Qt::UserRole + 1), QVariant(0)) << i;
    }
    Select(Child(0));
    fForm->TOCDelete();
    EXPECT_EQ(Shape(), QStringLiteral("Top Other"));
    EXPECT_EQ(Top()->data(0, Qt::UserRole + 1), QVariant(0));
    // Five lines less A, B and C leaves Top and Other.
    EXPECT_EQ(fForm->TopicListFN()->Count(), 2);
    // A top-level entry goes without touching any other entry's image.
    const QVariant topImage = Top()->data(0, Qt::UserRole + 1);
    Select(Tree().topLevelItem(1));
    fForm->TOCDelete();
    EXPECT_EQ(Shape(), QStringLiteral("Top"));
    EXPECT_EQ(Top()->data(0, Qt::UserRole + 1), topImage);
    // The string of listed pages must be renewed by the deletion too, or the deleted page would
    // still count as listed.
    EXPECT_FALSE(fForm->TOCStr().contains(QStringLiteral("Other")));
}

TEST_F(HelpProjectTOC, ChoosingAPageTakesItsBannerOnlyForANewEntry) {
    struct TCase {
        const char* Title;
        const char* TitleAfter;
    };
    // The default title and an empty one count as not yet chosen and give way to the banner of
    // c.htm. A title typed by the user stays.
    const TCase cases[] = {{"Neuer Eintrag", "Seite c"}, {"", "Seite c"}, {"Mein Titel", "Mein Titel"}};
    fForm->OnDialog = [this](QDialog& ADialog) {
        auto& chooser = dynamic_cast<TFormSelectHelpFile&>(ADialog);
        EXPECT_EQ(chooser.ItemName(), QStringLiteral("TOC"));
        EXPECT_EQ(chooser.ProjectName(), QStringLiteral("Proj"));
        // The chooser is given a full path with slashes; the editor has to turn it into the
        // relative form "Proj\c.htm".
        chooser.SetFileName(Source() + QStringLiteral("Proj/c.htm"));
        return int(mrOk);
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Title);
        Select(Child(0));
        fForm->EditTPCaption->setText(QLatin1String(c.Title));
        fForm->ButtonSearchFileClick();
        EXPECT_EQ(fForm->EditTPFileName->text(), QStringLiteral("Proj\\c.htm"));
        EXPECT_EQ(fForm->EditTPCaption->text(), QLatin1String(c.TitleAfter));
        EXPECT_EQ(Child(0)->text(0), QLatin1String(c.TitleAfter));
        EXPECT_EQ((*fForm->TopicListRelFN())[1], QStringLiteral("Proj\\c.htm"));
    }
    // "Keine Datei" in the chooser clears page and title.
    fForm->OnDialog = [](QDialog&) { return int(mrNo); };
    // The title is cleared even though "Mein Titel" was typed by hand. Edits, topic and tree item
    // must agree.
    fForm->ButtonSearchFileClick();
    EXPECT_EQ(fForm->EditTPFileName->text(), QString());
    EXPECT_EQ(fForm->EditTPCaption->text(), QString());
    EXPECT_EQ(THelpProject::TopicOfItem(Child(0))->GetRelFN(), QString());
    EXPECT_EQ(Child(0)->text(0), QString());
}

TEST_F(HelpProjectTOC, AMissingPageShowsInRedAndReadOnly) {
    // Removed after the contents were loaded, so the editor has to notice the loss when the entry
    // is selected.
    QFile::remove(Source() + QStringLiteral("Proj/a.htm"));
    Select(Child(0));
    EXPECT_EQ(fForm->HTMLSource->toPlainText(), QStringLiteral("Datei \"Proj\\a.htm\" nicht gefunden!"));
    EXPECT_TRUE(fForm->HTMLSource->isReadOnly());
    EXPECT_EQ(fForm->HTMLSource->palette().color(QPalette::Text), QColor(Qt::red));
    EXPECT_EQ(fForm->EditTPFileName->palette().color(QPalette::Base), QColor(Qt::red));
    // The message in the source edit must not count as a change, or leaving the entry would offer
    // to save it as the page's text.
    EXPECT_FALSE(fForm->HTMLChanged());
    // Searching for a missing page finds it from the top.
    Select(Child(2));
    // The search starts behind the current entry and doesn't wrap around. After C comes just
    // Other, whose page exists, so the selection stays; from Top the next entry, A, is found.
    fForm->TOCFindMissing();
    EXPECT_EQ(Tree().currentItem(), Child(2)) << "none after C";
    Select(Top());
    fForm->TOCFindMissing();
    EXPECT_EQ(Tree().currentItem(), Child(0));
}

TEST_F(HelpProjectTOC, AnUnsavedSourceIsOfferedForSavingAndCtrlSWritesUtf8) {
    Select(Child(0));
    fForm->HTMLSource->setPlainText(QStringLiteral("<p>Größe</p>"));
    EXPECT_TRUE(fForm->HTMLChanged());
    EXPECT_TRUE(fForm->ActionHTMLSave->isEnabled());
    fAnswer = mrNo;
    // Leaving the entry brings the question. No drops the text, and the page of B is then loaded
    // as unchanged.
    Select(Child(1));
    ASSERT_EQ(fAsked.size(), 1);
    EXPECT_EQ(fAsked[0], QStringLiteral("Sie haben die Datei veraendert aber nicht gespeichert!\r"
                                        "Moechten Sie die Aenderungen jetzt speichern?"));
    EXPECT_EQ(Read(Source() + QStringLiteral("Proj/a.htm")), Page("Seite a")) << "No keeps the page";
    EXPECT_FALSE(fForm->HTMLChanged());
    // Yes saves before the selection moves on.
    fAnswer = mrYes;
    fForm->HTMLSource->setPlainText(QStringLiteral("<p>Größe</p>"));
    // The text was typed while B was current. It must go to b.htm, the page being left, not to
    // that of C.
    Select(Child(2));
    EXPECT_EQ(Read(Source() + QStringLiteral("Proj/b.htm")), QStringLiteral("<p>Größe</p>").toUtf8());
    // Ctrl+S in the editor.
    fForm->HTMLSource->setPlainText(QStringLiteral("<p>Maß</p>"));
    // The key goes to the source edit itself, so the shortcut must work while the user is typing
    // there.
    QTest::keyClick(fForm->HTMLSource, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(Read(Source() + QStringLiteral("Proj/c.htm")), QStringLiteral("<p>Maß</p>").toUtf8());
    EXPECT_FALSE(fForm->HTMLChanged());
    EXPECT_FALSE(fForm->ActionHTMLSave->isEnabled());
    fAsked.clear();
    Select(Child(0));
    EXPECT_TRUE(fAsked.isEmpty()) << "nothing left to save";
}

TEST_F(HelpProjectTOC, TheJumpIntoTheContentsListsEveryEntryOfTheFileName) {
    THelpTreeModel& model = *fForm->ModelOf(fForm->VSTreeCtrls);
    // Adds a node at the top level of the dialog elements; the empty parent index stands for the
    // root.
    auto node = [&](const char* AFile, const char* ADir) {
        TCtrlData d;
        d.Caption = QLatin1String(AFile);
        d.FileName = QLatin1String(AFile);
        d.SubDir = QLatin1String(ADir);
        return model.AddNode({}, std::move(d));
    };
    const QModelIndex a = node("a.htm", "Proj");
    // Selected but without a file name: it must add neither an entry nor a group.
    const QModelIndex none = node("", "Proj");
    const QModelIndex b = node("b.htm", "Proj");
    // The entries come from the tree on the current page, so the page is set first.
    fForm->cxPageControlCat->setCurrentIndex(0);
    auto* selection = fForm->VSTreeCtrls->selectionModel();
    selection->select(a, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    selection->select(none, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    selection->select(b, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // a.htm is found twice, under A and under Other; b.htm once, under B. The entry whose folder
    // fits too shows its path from the top, the other one stands in brackets.
    const auto entries = fForm->CtrlInTOCEntries();
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries[0].Text, QStringLiteral("Top -> A"));
    // Marks the first hit of each selected node, here entries 0 and 2.
    EXPECT_TRUE(entries[0].NewGroup);
    EXPECT_EQ(entries[1].Text, QStringLiteral("(Other)")) << "the same name in another folder";
    EXPECT_FALSE(entries[1].NewGroup);
    EXPECT_EQ(entries[2].Text, QStringLiteral("Top -> B"));
    EXPECT_TRUE(entries[2].NewGroup);
    // Two groups need one separator: the first group gets none before it, which makes 3 + 1
    // actions.
    fForm->RefreshCtrlInTOCMenu();
    EXPECT_EQ(fForm->MenuCtrlInTOC->actions().size(), 4) << "three entries and one separator";
    // The jump switches to page 3, the contents, and selects the entry there, which also fills the
    // edits.
    fForm->CtrlInTOCClick(entries[2].Item);
    EXPECT_EQ(fForm->cxPageControlCat->currentIndex(), 3);
    EXPECT_EQ(Tree().currentItem(), Child(1));
    EXPECT_EQ(fForm->EditTPCaption->text(), QStringLiteral("B"));
    // On the contents page there is no tree to jump from.
    EXPECT_TRUE(fForm->CtrlInTOCEntries().isEmpty());
}

TEST_F(HelpProjectTOC, APageIsListedOnlyUnderItsWholePath) {
    Select(Child(0));
    // Gives A a path that ends in "a.htm", so that the bare name is a mere part of a listed path.
    fForm->EditTPFileName->setText(QStringLiteral("Proj\\xa.htm"));
    // Case and the kind of slash don't matter, the whole path does. "Proj\a.htm" is gone since A
    // was changed, "a.htm" and "roj\b.htm" are just tails of listed paths, and an empty name is
    // not listed.
    const struct {
        QString File;
        bool Listed;
    } cases[] = {
        {QStringLiteral("Proj\\xa.htm"), true},
        {QStringLiteral("proj\\XA.HTM"), true},
        {QStringLiteral("Proj\\a.htm"), false},
        {QStringLiteral("Proj/b.htm"), true},
        {QStringLiteral("a.htm"), false},
        {QStringLiteral("roj\\b.htm"), false},
        {QString(), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fForm->FileIsInTOC(c.File), c.Listed) << c.File.toStdString();
    EXPECT_TRUE(fForm->FileIsInTOC(Source() + QStringLiteral("Other/a.htm"))) << "a full path";
    // The blank in front and the one behind the path mark its ends for the first entry, so that a
    // whole path can be told from a part.
    EXPECT_TRUE(fForm->TOCStr().startsWith(u' ' + Source() + QStringLiteral("Proj/top.htm ")))
        << fForm->TOCStr().toStdString();
}
