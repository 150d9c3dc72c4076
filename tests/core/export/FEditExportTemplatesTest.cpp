// The template manager: unique names for copies, the three files of a
// template moving together, deleting, importing bare files, the module
// filter, the menu flag and the log.
#include "core/export/FEditExportTemplates.h"

#include "core/export/FEditExportTemplate.h"

#include "base/forms/YRKComCtrls.h"
#include "base/settings/uRegisterOptions.h"
#include "core/export/FSelectExportCopyDestination.h"
#include "core/export/Fluvon.Export.Template.h"
#include "core/export/UExportTemplates.h"
#include "tests/XvfbDisplay.h"
#include "tests/core/export/ExportTestFiles.h"
#include "tests/windows/WindowOnScreenChecks.h"

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QToolBar>
#include <QToolButton>
#include <QFile>
#include <QFileInfo>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace FEditExportTemplatesTest {

using namespace ExportTestFiles;

namespace {

// The settings section emptied before and after each test, so that menu flags stored by one test
// do not decide what another finds.
const QString cHotLists = QStringLiteral("HotLists");

// Answers the boxes by a function of their text and records them.
struct TBoxes {
    // The hook captures this, so the object must stay where it is while the hook is set, and the
    // destructor takes the hook out again.
    TBoxes() {
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& Content) {
            Texts << Content.Text;
            // Without an Answer function each box is answered Yes. Assigning an empty function
            // brings that default back, as the deletion test does after its No.
            return Answer ? Answer(Content.Text) : mrYes;
        });
    }
    ~TBoxes() { YRKComCtrls::SetMessageDlgHook(nullptr); }
    QStringList Texts;
    std::function<TModalResult(const QString&)> Answer;
};

// The manager with its sub-windows answered in place.
class TManager : public TFormEditExportTemplates {
public:
    using TFormEditExportTemplates::TFormEditExportTemplates;
    // Stands for the user in front of a modal window: it gets the finished dialog, may read or
    // change its controls, and returns the result code. Without a function the dialog counts as
    // cancelled.
    std::function<int(QDialog&)> OnDialog;
    QStringList ImportChoice;

protected:
    int ExecuteDialog(QDialog& Dialog) override {
        return OnDialog ? OnDialog(Dialog) : int(QDialog::Rejected);
    }
    // An empty choice returns false, like a file window that was cancelled.
    bool ChooseImportFiles(QStringList& Files) override {
        Files = ImportChoice;
        return !Files.isEmpty();
    }
};

// The template folders of one test; whatever the manager wrote into the
// user's private folder and the menu settings go afterwards.
class FEditExportTemplatesTest : public ::testing::Test {
protected:
    void SetUp() override {
        uRegisterOptions::RegDelAllValues(cHotLists);
        // The private folder belongs to the test user and may hold files already. Their names are
        // noted so that TearDown removes only what came later.
        FBefore = QDir(Folders.PrivateFolder).entryList(QDir::Files);
    }
    void TearDown() override {
        // Closing the manager is what puts its menu flags into effect, so it must be gone before
        // the settings section is emptied below; otherwise the flags would be written back.
        Manager.reset();
        for (const QString& name : QDir(Folders.PrivateFolder).entryList(QDir::Files))
            if (!FBefore.contains(name)) {
                // A file without write permission cannot be removed on some platforms, so the
                // permission is set first.
                QFile::setPermissions(Folders.PrivateFolder + name,
                                      QFile::ReadOwner | QFile::WriteOwner);
                QFile::remove(Folders.PrivateFolder + name);
            }
        uRegisterOptions::RegDelAllValues(cHotLists);
    }
    // Assigning builds the new manager before the old one is destroyed. A test that needs the old
    // one closed first, because its flags must be stored, resets Manager itself.
    TManager& Open(TECalcKind Kind = CalcTypes::cNoCalcKind) {
        Manager = std::make_unique<TManager>(nullptr, Kind);
        return *Manager;
    }
    // The texts come in the order of the list, so comparing them also checks the sorting and which
    // rows a filter leaves.
    QStringList Captions() const {
        QStringList rows;
        for (int i = 0; i < Manager->TemplateList()->topLevelItemCount(); ++i)
            rows << Manager->TemplateList()->topLevelItem(i)->text(0);
        return rows;
    }
    // A row is found by the full file name in its user data, since captions can repeat or change.
    // The result is null when the template is not listed; after an action that may rebuild the
    // list, ask again instead of keeping the pointer.
    QTreeWidgetItem* Row(const QString& FileName) const {
        for (int i = 0; i < Manager->TemplateList()->topLevelItemCount(); ++i) {
            QTreeWidgetItem* row = Manager->TemplateList()->topLevelItem(i);
            if (row->data(0, Qt::UserRole).toString() == FileName) return row;
        }
        return nullptr;
    }
    // Only the entries themselves; the lines for the single files are children of an entry and are
    // not included.
    QStringList Log() const {
        QStringList lines;
        for (int i = 0; i < Manager->LogList()->topLevelItemCount(); ++i)
            lines << Manager->LogList()->topLevelItem(i)->text(0);
        return lines;
    }

    // The order of these members matters: folders, the "XLS" registration and the box hook are in
    // place before a manager can be opened, and they are taken away only after it is destroyed.
    TExportTemplateFolders Folders;
    // With this registration an .xlsx template is handled by a text template class, so the plain
    // text that Folders.Add writes is enough for a workbook template.
    TWorkbookFormat Workbooks;
    TBoxes Boxes;
    std::unique_ptr<TManager> Manager;

private:
    QStringList FBefore;
};

} // namespace

// A name that is free stays as it is. A taken one gets the first free counter, and a counter
// already in the name is raised instead of a second one being added: "counted (1).txt" with (1)
// and (2) taken becomes "counted (3).txt". Without an extension the counter goes to the end.
TEST(ExportTemplateNames, AFileNameIsMadeUniqueByACounterBeforeTheExtension) {
    QTemporaryDir dir;
    // Only the existence of the file counts for the search; its content is never read.
    const auto touch = [&](const char* Name) { WriteText(dir.filePath(QString::fromUtf8(Name)), "x"); };
    touch("taken.txt");
    touch("counted (1).txt");
    touch("counted (2).txt");
    touch("report.xlsx");
    touch("report (1).xlsx");
    touch("noext");
    const struct {
        const char* Name;
        const char* Unique;
    } cases[] = {
        {"free.txt", "free.txt"},
        {"taken.txt", "taken (1).txt"},
        {"counted (1).txt", "counted (3).txt"},
        {"report.xlsx", "report (2).xlsx"},
        {"noext", "noext (1)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TFormEditExportTemplates::MakeUniqueTempFN(dir.filePath(QString::fromUtf8(c.Name))),
                  dir.filePath(QString::fromUtf8(c.Unique)))
            << c.Name;
}

TEST_F(FEditExportTemplatesTest, ACopyGetsTheNextFreeNameWithItsSettingsAndIsLogged) {
    const QString source = Folders.Add(false, QStringLiteral("report.xlsx"), QStringLiteral("report"));
    // Add writes only the template and its .fqe_u8 file; this makes the set of three complete. It
    // is not on the list of Folders, but it goes with the temporary public folder.
    WriteText(source + QStringLiteral(".fqe"), "[Informations]\r\nCaption=report\r\n");
    // These two occupy "report.xlsx" and "report (1).xlsx" in the target folder, so the copy has
    // to become "report (2).xlsx".
    Folders.Add(true, QStringLiteral("report.xlsx"), QStringLiteral("Andere"));
    Folders.Add(true, QStringLiteral("report (1).xlsx"), QStringLiteral("Dritte"));
    TManager& manager = Open();
    // One public and two private templates; the settings files beside them are not counted.
    EXPECT_EQ(manager.StatusText(), QStringLiteral("3 Vorlagen gefunden"));
    manager.SelectFileNames({source});

    // The destination window offers the private folder for a public template.
    QString offered;
    manager.OnDialog = [&](QDialog& Dialog) {
        // Any other window is cancelled and leaves offered empty, so the check below fails instead
        // of the test accepting the wrong dialog.
        auto* destination = qobject_cast<TFormSelectExportCopyDestination*>(&Dialog);
        if (!destination) return int(QDialog::Rejected);
        offered = destination->RadioButtonPrivate()->isChecked() ? QStringLiteral("private")
                                                                 : QStringLiteral("public");
        return int(QDialog::Accepted);
    };
    manager.Action(QStringLiteral("ActionTemplateCopy"))->trigger();
    EXPECT_EQ(offered, QStringLiteral("private"));

    const QString copy = Folders.PrivateFolder + QStringLiteral("report (2).xlsx");
    for (const QString& file : {copy, copy + ".fqe", copy + ".fqe_u8"})
        EXPECT_TRUE(QFileInfo::exists(file)) << file.toStdString();
    // The settings are copied byte for byte, so the copy keeps the caption "report" although its
    // file name has a counter.
    EXPECT_EQ(ReadBytes(copy + ".fqe_u8"), ReadBytes(source + ".fqe_u8"));
    ASSERT_NE(Row(copy), nullptr);
    EXPECT_EQ(Row(copy)->text(TFormEditExportTemplates::colCaption), QStringLiteral("report *"))
        << "a copy counts as changed";
    EXPECT_EQ(Row(copy)->text(TFormEditExportTemplates::colVisibility), QStringLiteral("Privat"));
    EXPECT_EQ(Row(copy)->checkState(TFormEditExportTemplates::colInMenu), Qt::Checked);
    EXPECT_EQ(manager.StatusText(), QStringLiteral("4 Vorlagen gefunden"));
    const QStringList log = Log();
    ASSERT_EQ(log.size(), 1);
    // The time at the start changes with each run, so the entry is matched by a pattern that fixes
    // its form and the text after it.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d   Vorlage \"report\" kopiert - OK$"))
                    .match(log[0])
                    .hasMatch())
        << log[0].toStdString();
    EXPECT_EQ(manager.LogList()->topLevelItem(0)->childCount(), 3) << "one line per file";
}

TEST_F(FEditExportTemplatesTest, TemplateOptionsOpenTheEditorAndSaveOnOkOnly) {
    const QString file = Folders.Add(true, QStringLiteral("report.txt"), QStringLiteral("report"));
    TManager& manager = Open();
    manager.SelectFileNames({file});
    manager.TemplateList()->setCurrentItem(Row(file));
    QString title;
    // The handler captures this by reference, so the same function serves the cancelled round and,
    // once the value is changed, the accepted one.
    int answer = QDialog::Rejected;
    manager.OnDialog = [&](QDialog& Dialog) {
        auto* editor = qobject_cast<TFormEditExportTemplate*>(&Dialog);
        if (!editor) return int(QDialog::Rejected);
        title = editor->windowTitle();
        // The caption is edited in both rounds. Only the result code differs, so a changed
        // settings file after the first round would mean that Cancel saved.
        editor->findChild<QLineEdit*>(QStringLiteral("EditCaption"))->setText(QStringLiteral("Neu"));
        return answer;
    };
    const QByteArray before = ReadBytes(file + ".fqe_u8");
    manager.Action(QStringLiteral("ActionTemplateEditSettings"))->trigger();
    EXPECT_EQ(title, QStringLiteral("Vorlage bearbeiten - report.txt"));
    EXPECT_EQ(ReadBytes(file + ".fqe_u8"), before) << "Cancel changes nothing";
    EXPECT_TRUE(Log().isEmpty());

    // A double click opens it too; OK saves the edited values.
    answer = QDialog::Accepted;
    title.clear();
    // The signal is emitted directly in place of two mouse clicks, which would need the row to be
    // visible at a known position.
    emit manager.TemplateList()->itemDoubleClicked(Row(file), TFormEditExportTemplates::colCaption);
    EXPECT_FALSE(title.isEmpty());
    EXPECT_TRUE(ReadBytes(file + ".fqe_u8").contains("Caption=Neu"));
    ASSERT_EQ(Log().size(), 1);
    // The entry names the template by its new caption, so it is written after the edited values
    // were taken over.
    EXPECT_TRUE(Log()[0].endsWith(QStringLiteral("Vorlage-Einstellungen \"Neu\" bearbeitet - OK")))
        << Log()[0].toStdString();
    ASSERT_NE(Row(file), nullptr);
    EXPECT_EQ(Row(file)->text(TFormEditExportTemplates::colCaption), QStringLiteral("Neu *"));
}

TEST_F(FEditExportTemplatesTest, DeletingTakesTheFilesThereAreAndAMissingAnsiFileIsNoFault) {
    // Add writes no .fqe file, so this template lacks one of the files a template can have. The
    // deletion must still end with OK in the log.
    const QString gone = Folders.Add(true, QStringLiteral("weg.txt"), QStringLiteral("Weg"));
    const QString stays = Folders.Add(true, QStringLiteral("bleibt.txt"), QStringLiteral("Bleibt"));
    TManager& manager = Open();
    manager.SelectFileNames({gone});

    Boxes.Answer = [](const QString&) { return mrNo; };
    manager.Action(QStringLiteral("ActionTemplateDelete"))->trigger();
    EXPECT_TRUE(QFileInfo::exists(gone)) << "No keeps the template";

    // Back to the default answer Yes, which lets the same action go through this time.
    Boxes.Answer = {};
    manager.Action(QStringLiteral("ActionTemplateDelete"))->trigger();
    EXPECT_EQ(Boxes.Texts.last(), QStringLiteral("Moechten Sie die Vorlagen loeschen"));
    EXPECT_FALSE(QFileInfo::exists(gone));
    EXPECT_FALSE(QFileInfo::exists(gone + ".fqe_u8"));
    EXPECT_TRUE(QFileInfo::exists(stays));
    EXPECT_EQ(Captions(), QStringList({"Bleibt"}));
    ASSERT_FALSE(Log().isEmpty());
    EXPECT_TRUE(Log().last().endsWith(QStringLiteral("Vorlage \"Weg\" geloescht - OK")))
        << Log().last().toStdString();
}

TEST_F(FEditExportTemplatesTest, TheModuleFilterKeepsTemplatesOfTheModuleAndForAllModules) {
    // The number itself does not matter here; the test needs two different kinds, one for the
    // manager and one for the foreign template.
    const TECalcKind kind = TECalcKind(2);
    Folders.Add(true, QStringLiteral("eigen.txt"), QStringLiteral("Eigen"),
                {CalcTypes::CalcSCMName(kind)});
    Folders.Add(true, QStringLiteral("fremd.txt"), QStringLiteral("Fremd"),
                {CalcTypes::CalcSCMName(TECalcKind(3))});
    // Without modules Add writes "Modules=*", which makes this template one for all modules, so
    // the filter has to keep it.
    Folders.Add(true, QStringLiteral("alle.txt"), QStringLiteral("Alle"));
    TManager& manager = Open(kind);
    QAction* filter = manager.Action(QStringLiteral("ActionTemplateModuleFilter"));
    EXPECT_TRUE(filter->isVisible());
    EXPECT_TRUE(manager.UseCurrentModule()) << "a module switches the filter on";
    EXPECT_EQ(Captions(), QStringList({"Alle", "Eigen"}));
    // The action works as a switch: it was on after opening with a module, so this turns it off
    // and the foreign template appears.
    filter->trigger();
    EXPECT_EQ(Captions(), QStringList({"Alle", "Eigen", "Fremd"}));

    Manager.reset();
    TManager& without = Open();
    // Without a module there is nothing to filter by, so the action is hidden and the full list is
    // shown.
    EXPECT_FALSE(without.Action(QStringLiteral("ActionTemplateModuleFilter"))->isVisible());
    EXPECT_EQ(Captions(), QStringList({"Alle", "Eigen", "Fremd"}));
}

TEST_F(FEditExportTemplatesTest, ImportingBareFilesMakesTemplatesForAllModules) {
    QTemporaryDir source;
    const QString text = source.filePath(QStringLiteral("bericht.txt"));
    const QString html = source.filePath(QStringLiteral("seite.html"));
    WriteText(text, "{FileName}\r\n");
    // The body uses {* and *} as its marks. The import has to find them in the text, because there
    // is no settings file that could name them.
    WriteText(html, "<p>{* FileName *}</p>\r\n");
    TManager& manager = Open();
    manager.ImportChoice = {text, html};
    // No public template: the question answered No makes private ones.
    Boxes.Answer = [](const QString&) { return mrNo; };
    manager.Action(QStringLiteral("ActionTemplateImport"))->trigger();

    // A null pointer for the marks means they are not checked for that file.
    const struct {
        QString Name;
        const char* Caption;
        const char* Begin;
        const char* End;
    } cases[] = {{QStringLiteral("bericht.txt"), "bericht", nullptr, nullptr},
                 {QStringLiteral("seite.html"), "seite", "{*", "*}"}};
    auto& global = Fluvon::Export::TempGlobalList::ExpTempGlobalList();
    for (const auto& c : cases) {
        const QString target = Folders.PrivateFolder + c.Name;
        ASSERT_TRUE(QFileInfo::exists(target + ".fqe_u8")) << c.Caption;
        // Empties the list of loaded templates, so the next call reads the template from its files
        // and the checks see what the import really saved.
        global.Clear();
        TExportTemplate* t = global.TemplateOfFileName(target, true);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->Caption(), QString::fromUtf8(c.Caption));
        EXPECT_TRUE(t->WantAllModules()) << c.Caption;
        if (c.Begin) {
            EXPECT_EQ(t->BeginMeta(), QString::fromUtf8(c.Begin));
            EXPECT_EQ(t->EndMeta(), QString::fromUtf8(c.End));
        }
        // The imported template must also be known to the list behind the export menus, not only
        // to the manager's window.
        EXPECT_GE(UExportTemplates::DefaultExportTemplateFiles().IndexOfFullFileName(target), 0);
    }
    EXPECT_EQ(Boxes.Texts.first(), QStringLiteral("Moechten Sie eine oeffentliche Vorlage erstellen?"));
    EXPECT_EQ(Log().size(), 2);
    for (const QString& line : Log())
        EXPECT_TRUE(line.endsWith(QStringLiteral(" - OK"))) << line.toStdString();

    // A second import of the same file asks before it overwrites.
    WriteText(text, "neu\r\n");
    Boxes.Texts.clear();
    manager.ImportChoice = {text};
    manager.Action(QStringLiteral("ActionTemplateImport"))->trigger();
    // Other questions, such as the one about a public template, may be asked in the same import,
    // so only the presence of this one is checked.
    EXPECT_TRUE(Boxes.Texts.contains(
        QStringLiteral("Die Vorlage existiert bereits!\nMoechten Sie sie ueberschreiben?")));
    EXPECT_EQ(ReadBytes(Folders.PrivateFolder + "bericht.txt"), QByteArray("{FileName}\r\n"));
}

TEST_F(FEditExportTemplatesTest, TheMenuFlagDecidesWhatTheExportMenusOfferAfterClosing) {
    const TECalcKind kind = TECalcKind(2);
    const QString file = Folders.Add(true, QStringLiteral("menu.txt"), QStringLiteral("Menue"));
    // The offers are fetched anew on each call, so the same function shows the state before and
    // after the manager was closed.
    const auto offered = [&] {
        QStringList files;
        for (const TExportTemplateOffer& o : UExportTemplates::DefaultExportTemplateFiles().Offers(kind))
            files << o.FileName;
        return files.contains(file);
    };
    // A template is offered without any flag stored; without this starting point the later check
    // for its absence would prove nothing.
    ASSERT_TRUE(offered());
    TManager& manager = Open(kind);
    QTreeWidgetItem* row = Row(file);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->checkState(TFormEditExportTemplates::colInMenu), Qt::Checked);
    row->setCheckState(TFormEditExportTemplates::colInMenu, Qt::Unchecked);
    // The flag is checked after the manager is gone, as the menus follow it from then on.
    Manager.reset();
    EXPECT_FALSE(offered());

    TManager& again = Open(kind);
    row = Row(file);
    ASSERT_NE(row, nullptr);
    // The new manager was built from the stored settings, so this shows that the flag outlived the
    // window in which it was changed.
    EXPECT_EQ(row->checkState(TFormEditExportTemplates::colInMenu), Qt::Unchecked);
    row->setCheckState(TFormEditExportTemplates::colInMenu, Qt::Checked);
    (void)again;
    Manager.reset();
    EXPECT_TRUE(offered());
}

TEST_F(FEditExportTemplatesTest, ExportingAsksBeforeItReplacesATemplateOfTheFolder) {
    const QString source = Folders.Add(true, QStringLiteral("aus.txt"), QStringLiteral("Aus"),
                                       {}, true, "neu\r\n");
    QTemporaryDir target;
    const QString present = target.filePath(QStringLiteral("aus.txt"));
    // Only the template file is there, without settings; that alone must be enough for the
    // question to come.
    WriteText(present, "alt\r\n");
    TManager& manager = Open();
    manager.SelectFileNames({source});

    // The order of the rows matters: No must leave "alt" in place before Yes replaces it. With Yes
    // first the file would already hold "neu" and No could not be told from it.
    const struct {
        TModalResult Answer;
        const char* Content;
    } cases[] = {{mrNo, "alt\r\n"}, {mrYes, "neu\r\n"}};
    for (const auto& c : cases) {
        Boxes.Texts.clear();
        Boxes.Answer = [&](const QString&) { return c.Answer; };
        manager.ExportTemplatesTo(target.path());
        // The comparison with the whole list also shows that one export asks once, not once for
        // each file of the template.
        EXPECT_EQ(Boxes.Texts,
                  QStringList({"Die Vorlage existiert bereits!\nMoechten Sie sie ueberschreiben?"}));
        EXPECT_EQ(ReadBytes(present), QByteArray(c.Content));
    }
    EXPECT_TRUE(QFileInfo::exists(present + ".fqe_u8"));
}

TEST_F(FEditExportTemplatesTest, AMoveWhoseSettingsCannotBeCopiedLeavesTheSourceWhole) {
    const QString source = Folders.Add(true, QStringLiteral("wandert.txt"), QStringLiteral("Wandert"));
    WriteText(source + QStringLiteral(".fqe"), "[Informations]\r\nCaption=Wandert\r\n");
    // A folder where the settings copy would go makes that copy fail.
    const QString blocked = Folders.PublicFolder + QStringLiteral("wandert.txt.fqe_u8");
    // The subfolder keeps the obstacle from being an empty folder, which could be removed by a
    // plain rmdir.
    ASSERT_TRUE(QDir().mkpath(blocked + "/inhalt"));
    TManager& manager = Open();
    // The value false asks for a public template, so the files are to move from the private folder
    // to the public one.
    manager.SetVisibility(Row(source), false);
    for (const QString& file : {source, source + ".fqe", source + ".fqe_u8"})
        EXPECT_TRUE(QFileInfo::exists(file)) << file.toStdString();
    // Files that were copied before the failure must be gone from the target again, and the source
    // may be removed only after the whole copy worked. Otherwise the template would exist in
    // halves or be lost.
    EXPECT_FALSE(QFileInfo::exists(Folders.PublicFolder + "wandert.txt")) << "no half template";
    EXPECT_FALSE(QFileInfo::exists(Folders.PublicFolder + "wandert.txt.fqe"));
    ASSERT_FALSE(Log().isEmpty());
    EXPECT_TRUE(Log().last().endsWith(QStringLiteral("Vorlage \"Wandert\" verschoben - Fehlgeschlagen!")))
        << Log().last().toStdString();

    // Without the obstacle the whole template moves.
    QDir(blocked).removeRecursively();
    // The row is looked up again, since the failed attempt may have rebuilt the list.
    manager.SetVisibility(Row(source), false);
    for (const QString& file : {source, source + ".fqe", source + ".fqe_u8"})
        EXPECT_FALSE(QFileInfo::exists(file)) << file.toStdString();
    const QString moved = Folders.PublicFolder + "wandert.txt";
    for (const QString& file : {moved, moved + ".fqe", moved + ".fqe_u8"})
        EXPECT_TRUE(QFileInfo::exists(file)) << file.toStdString();
    ASSERT_NE(Row(moved), nullptr);
    EXPECT_EQ(Row(moved)->text(TFormEditExportTemplates::colVisibility), QStringLiteral("Oeffentlich"));
    for (const QString& file : {moved, moved + ".fqe", moved + ".fqe_u8"})
        QFile::remove(file);
}

namespace {

// Column titles and toolbar captions whole; the window inside the screen.
void CheckManagerInView(TFormEditExportTemplates& Manager) {
    QTreeWidget* list = Manager.TemplateList();
    const QFontMetrics metrics(list->header()->font());
    for (int c = 0; c < list->columnCount(); ++c) {
        if (list->isColumnHidden(c)) continue;
        // The title needs its text width in the header's font plus 8 pixels for the space around
        // it.
        EXPECT_GE(list->header()->sectionSize(c),
                  metrics.horizontalAdvance(list->headerItem()->text(c)) + 8)
            << list->headerItem()->text(c).toStdString();
    }
    auto* toolbar = Manager.findChild<QToolBar*>(QStringLiteral("Modules"));
    // The fatal check leaves only this function; the calling test goes on with its remaining
    // steps.
    ASSERT_NE(toolbar, nullptr);
    for (QAction* a : toolbar->actions())
        if (a->isVisible()) {
            // A toolbar that is too narrow moves actions into its extension menu and hides their
            // buttons, so a visible action with a hidden button means the window is too small.
            QWidget* button = toolbar->widgetForAction(a);
            EXPECT_TRUE(button && button->isVisible()) << a->text().toStdString() << " is hidden";
        }
    for (QToolButton* b : Manager.findChildren<QToolButton*>()) {
        // Buttons without text show an icon only and have no caption that could be cut off.
        if (!b->isVisibleTo(&Manager) || b->text().isEmpty()) continue;
        EXPECT_EQ(WindowOnScreenChecks::ClippedBy(b, &Manager), QString()) << b->text().toStdString();
        EXPECT_GE(b->width(), b->sizeHint().width()) << b->text().toStdString();
    }
}

} // namespace

TEST_F(FEditExportTemplatesTest, TheManagerAsPicture) {
    Folders.Add(true, QStringLiteral("liste.txt"), QStringLiteral("Liste der Berechnungen"));
    Folders.Add(false, QStringLiteral("blatt.xlsx"), QStringLiteral("Tabelle fuer alle"));
    // Both templates are for all modules, so the filter that this kind switches on hides neither
    // of them in the picture.
    TManager& manager = Open(TECalcKind(2));
    manager.SelectFileNames({Folders.PrivateFolder + "liste.txt"});
    manager.ExportTemplatesTo(QDir::tempPath() + QStringLiteral("/fluvon-not-there/"));
    manager.show();
    // Lets the pending layout and show events run before sizes are measured and the picture is
    // taken.
    QApplication::processEvents();
    CheckManagerInView(manager);
    EXPECT_TRUE(manager.grab().save(QDir(XvfbDisplay::ArtefactFolder())
                                        .filePath(QStringLiteral("export-template-manager.png"))));
}

TEST_F(FEditExportTemplatesTest, TheManagerOnAnXDisplay) {
    FLUVON_RUN_ON_X_DISPLAY();
    Folders.Add(true, QStringLiteral("liste.txt"), QStringLiteral("Liste der Berechnungen"));
    Folders.Add(false, QStringLiteral("blatt.xlsx"), QStringLiteral("Tabelle fuer alle"));
    TManager& manager = Open();
    manager.show();
    manager.activateWindow();
    // The list can take the keyboard focus only in an active window, so the test stops here when
    // the window does not become active.
    ASSERT_TRUE(WindowOnScreenChecks::WaitFor([&] { return manager.isActiveWindow(); }));
    CheckManagerInView(manager);
    // Ctrl+A reaches the list and selects every template.
    manager.TemplateList()->setFocus();
    ASSERT_TRUE(WindowOnScreenChecks::WaitFor([&] { return manager.TemplateList()->hasFocus(); }));
    QTest::keyClick(manager.TemplateList(), Qt::Key_A, Qt::ControlModifier);
    // Two templates were added, one private and one public, so the selection crosses both folders.
    EXPECT_EQ(manager.SelectedFileNames().size(), 2);
    EXPECT_FALSE(manager.Action(QStringLiteral("ActionTemplateCopy"))->isEnabled())
        << "copy acts on one template";
    EXPECT_TRUE(manager.grab().save(QDir(XvfbDisplay::ArtefactFolder())
                                        .filePath(QStringLiteral("export-template-manager-x.png"))));
}

} // namespace FEditExportTemplatesTest
