/*
 * Checks the panel from which the user opens, saves and exports calculations, run against files in
 * a temporary folder. Two static functions are tested on their own: one finds the example folders
 * that count, the other picks the help page of an example. The remaining tests build a panel, give
 * it a document, call RefreshItems to fill its lists and then click entries by emitting the list
 * signals. A click leaves an action with its parameters on the panel, and that action is processed
 * when the panel is deleted. Because this deletion is deferred, tests that choose a command create
 * the panel on the heap and call ProcessReleases before they go on.
 */
#include "core/windows/FFileWindow.h"
#include "core/windows/SysSummary.h"

#include "tests/core/framework/CalcFileTestDocument.h"

#include "base/settings/Fluvon.Options.Base.h"
#include "base/settings/uRegisterOptions.h"
#include "core/document/UFQFile.h"
#include "core/document/UFileWindowOptions.h"
#include "core/export/UExportTemplates.h"
#include "tests/core/export/ExportTestFiles.h"
#include "core/windows/UMainOptions.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QListWidget>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTextBrowser>

#include <gtest/gtest.h>

namespace {

// Makes the parent folders first, because opening a file for writing does not create them. A
// failed assertion leaves just this helper, so the calling test would carry on without the file.
void Touch(const QString& Name) {
    QDir().mkpath(QFileInfo(Name).path());
    QFile file(Name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
}

// Objects given to deleteLater normally wait for the event loop, and no loop runs inside a test.
// Delivering the DeferredDelete events by hand makes the deletion happen at a known point.
void ProcessReleases() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Takes the first line of each entry, as an entry may carry further text below its caption:
// "K1\nmore" yields "K1".
QStringList Names(QListWidget* List) {
    QStringList result;
    for (int i = 0; i < List->count(); ++i)
        result << List->item(i)->text().section(QLatin1Char('\n'), 0, 0);
    return result;
}

// The example folder of the options points into a temporary folder; the
// stored panel settings are removed before and after.
class FileWindowTest : public ::testing::Test {
protected:
    // The options object is shared by the whole process, so the old path has to be read before it
    // is replaced. Clean then makes sure the test starts without a remembered folder or page.
    void SetUp() override {
        fOldExamples = UMainOptions::MainOptions()->ExamplePath();
        UMainOptions::MainOptions()->SetExamplePath(fDir.path());
        Clean();
    }
    void TearDown() override {
        Clean();
        UMainOptions::MainOptions()->SetExamplePath(fOldExamples);
    }
    // Deletes the panel settings of both calculation kinds used here. The options object is built
    // merely to learn the section name that belongs to each prefix.
    static void Clean() {
        for (const char* key : {"FCV_", "FCT_"}) {
            TFileWindowOptions options(nullptr, QStringLiteral("FileMenu"),
                                       QString::fromLatin1(key));
            uRegisterOptions::MainSettingsManager().DeleteKey(options.Section(), rrmUserAndLM);
        }
    }
    // Builds the name without creating the folder; a test that calls Touch below it brings it into
    // being. The closing slash lets callers append relative names directly.
    QString Root() const { return fDir.path() + QStringLiteral("/FCV/"); }

    // A new fixture object is built for each test, so each one gets its own empty folder, removed
    // again when the fixture is destroyed after TearDown.
    QTemporaryDir fDir;
    QString fOldExamples;
    TValveDocument fDocument;
};

// Six folders are laid out and two may come back. Empty has no calculation, Other holds one of
// another kind, and the two names ending in "-Dateien" and "_files" are those of saved web pages.
TEST_F(FileWindowTest, ExampleSubfoldersNeedACalculationFileAndNoSavedPageName) {
    const QString root = Root();
    // The calculation lies two levels below Deep, so looking at the direct content of a subfolder
    // would not be enough.
    Touch(root + QStringLiteral("Deep/One/Two/x.FCV"));
    Touch(root + QStringLiteral("Direct/a.FCV"));
    Touch(root + QStringLiteral("Empty/readme.txt"));
    Touch(root + QStringLiteral("Seite-Dateien/x.FCV"));
    Touch(root + QStringLiteral("page_files/x.FCV"));
    // Only a saved page below holds a calculation: nothing counts.
    Touch(root + QStringLiteral("Hidden/web_files/x.FCV"));
    Touch(root + QStringLiteral("Other/x.FCT"));
    // The result holds bare folder names in alphabetical order, not paths.
    EXPECT_EQ(TFormFileWindow::ExampleSubfolders(root, QStringLiteral("FCV")),
              (QStringList{"Deep", "Direct"}));
    // A root that does not exist gives an empty list and no error.
    EXPECT_TRUE(
        TFormFileWindow::ExampleSubfolders(root + QStringLiteral("Missing"), QStringLiteral("FCV"))
            .isEmpty());
}

// An example file is matched with its own name as .html, then .htm, then with the first seven
// characters of its name; "about:blank" stands for no page. Klappe5 has exactly seven characters,
// so shortening yields no other name to try.
TEST_F(FileWindowTest, HelpPageOfAnExampleFollowsTheFallbacks) {
    const QString f = fDir.path() + QLatin1Char('/');
    struct TCase {
        const char* Example;
        QStringList Pages;
        const char* Expected;
    };
    const TCase cases[] = {
        {"Ventil1.FCV", {"Ventil1.html", "Ventil1.htm"}, "Ventil1.html"},
        {"Ventil2.FCV", {"Ventil2.htm"}, "Ventil2.htm"},
        // Longer than seven characters without its own page: the first seven.
        {"Kugelhahn3.FCV", {"Kugelha.html"}, "Kugelha.html"},
        {"Kugelhahn4.FCV", {"Kugelha.htm"}, "Kugelha.htm"},
        {"Klappe5.FCV", {}, "about:blank"},
    };
    for (const TCase& c : cases) {
        // Each case needs a folder of its own: Kugelha.html left over from the third case could
        // otherwise be found in the fourth, which expects Kugelha.htm.
        QTemporaryDir dir;
        const QString folder = dir.path() + QLatin1Char('/');
        for (const QString& page : c.Pages)
            Touch(folder + page);
        // A page that was found comes back with its full path, while "about:blank" has no folder
        // in front.
        const QString expected = QString::fromLatin1(c.Expected);
        EXPECT_EQ(TFormFileWindow::ExampleHelpPage(folder + QString::fromLatin1(c.Example), false),
                  expected == QLatin1String("about:blank") ? expected : folder + expected)
            << c.Example;
    }
    // With true as second argument the name is taken as a folder, and its page is the index file
    // inside it.
    Touch(f + QStringLiteral("Sub/index.htm"));
    EXPECT_EQ(TFormFileWindow::ExampleHelpPage(f + QStringLiteral("Sub"), true),
              f + QStringLiteral("Sub/index.htm"));
    EXPECT_EQ(TFormFileWindow::ExampleHelpPage(f + QStringLiteral("None"), true),
              QStringLiteral("about:blank"));
}

TEST_F(FileWindowTest, OnlyTheFirstOfTwoCommandsRunsAndOnlyOnce) {
    QList<TEFileWindowAction> processed;
    bool panelGone = false;
    // The panel deletes itself after a choice, so it must not live on the stack. The QPointer
    // turns null at that moment, which makes the deletion visible to the test.
    QPointer<TFormFileWindow> panel = new TFormFileWindow;
    panel->FileWindowAction()->FOnProcess = [&](TFileWindowAction* Sender) {
        processed << Sender->FAction;
        EXPECT_EQ(Sender->FStrParam, QStringLiteral("/x/a.FCV"));
    };
    panel->OnDestroy = [&](QObject*) { panelGone = true; };
    // Choose notes the command and asks for the deletion. The second call comes while that
    // deletion is pending and must neither replace nor extend the first.
    panel->Choose(fwaExampleOpen, QStringLiteral("/x/a.FCV"));
    panel->Choose(fwaFileOpen);
    // Nothing runs before the panel has gone.
    EXPECT_TRUE(processed.isEmpty());
    ProcessReleases();
    EXPECT_TRUE(panel.isNull());
    EXPECT_TRUE(panelGone);
    // One entry proves both points: fwaFileOpen was dropped, and the first command did not run
    // twice.
    EXPECT_EQ(processed, QList<TEFileWindowAction>{fwaExampleOpen});
}

// The key goes straight to the panel through sendEvent, so the panel needs neither focus nor a
// visible window. Closing takes the same deferred deletion as a command does, but FOnProcess must
// stay silent.
TEST_F(FileWindowTest, EscapeClosesThePanelWithoutACommand) {
    int processed = 0;
    QPointer<TFormFileWindow> panel = new TFormFileWindow;
    panel->FileWindowAction()->FOnProcess = [&](TFileWindowAction*) { ++processed; };
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(panel.data(), &escape);
    ProcessReleases();
    EXPECT_TRUE(panel.isNull());
    EXPECT_EQ(processed, 0);
}

TEST_F(FileWindowTest, ReopeningShowsTheLastExampleFolderWithTheExampleSelected) {
    const QString root = Root();
    Touch(root + QStringLiteral("Kugelhahn/K1.FCV"));
    Touch(root + QStringLiteral("Kugelhahn/K2.FCV"));
    Touch(root + QStringLiteral("Kugelhahn/K2.html"));
    Touch(root + QStringLiteral("R1.FCV"));
    {
        auto* panel = new TFormFileWindow;
        panel->SetSCM(&fDocument);
        panel->RefreshItems();
        EXPECT_EQ(QDir(panel->ExampleFolder()), QDir(root));
        // Row 0 is the heading entry, folders follow and files come last, so here row 1 is the
        // folder Kugelhahn. Inside that folder row 1 is K1 and row 2 is K2.
        EXPECT_EQ(Names(panel->ListExamples), (QStringList{"Beispiele", "Kugelhahn", "R1"}));
        panel->ShowPage(TFormFileWindow::pgExamples);
        // The folder entry opens the folder, the file entry is the command.
        emit panel->ListExamples->itemClicked(panel->ListExamples->item(1));
        EXPECT_EQ(Names(panel->ListExamples), (QStringList{"Beispiele", "K1", "K2"}));
        // Selecting an example is enough to change its help page; no click is needed. K2 has a
        // page of its own, K1 has none and falls back to the blank one.
        panel->ListExamples->setCurrentRow(2);
        EXPECT_EQ(panel->BrowserExamples->property("HelpPage").toString(),
                  root + QStringLiteral("Kugelhahn/K2.html"));
        panel->ListExamples->setCurrentRow(1);
        EXPECT_EQ(panel->BrowserExamples->property("HelpPage").toString(),
                  QStringLiteral("about:blank"));
        emit panel->ListExamples->itemClicked(panel->ListExamples->item(2));
        EXPECT_EQ(panel->FileWindowAction()->FAction, fwaExampleOpen);
        EXPECT_EQ(panel->FileWindowAction()->FStrParam, root + QStringLiteral("Kugelhahn/K2.FCV"));
    }
    // The first panel has to be gone before the next one is built, as it would be when a user
    // reopens it.
    ProcessReleases();
    // No command is chosen in this panel, so it does not delete itself and may live on the stack.
    TFormFileWindow again;
    again.SetSCM(&fDocument);
    again.RefreshItems();
    EXPECT_EQ(again.Pages->currentIndex(), TFormFileWindow::pgExamples);
    EXPECT_EQ(QDir(again.ExampleFolder()), QDir(root + QStringLiteral("Kugelhahn")));
    ASSERT_NE(again.ListExamples->currentItem(), nullptr);
    EXPECT_EQ(again.ListExamples->currentItem()->text().section(QLatin1Char('\n'), 0, 0),
              QStringLiteral("K2"));

    // Stored per calculation kind: the extension and "_".
    TFileWindowOptions stored(nullptr, QStringLiteral("FileMenu"), QStringLiteral("FCV_"));
    stored.LoadFromReg();
    EXPECT_EQ(stored.LastExamplesPath(), root + QStringLiteral("Kugelhahn/K2.FCV"));
    // The examples were opened for FCV, so the settings of the other kind must still be empty.
    TFileWindowOptions otherKind(nullptr, QStringLiteral("FileMenu"), QStringLiteral("FCT_"));
    otherKind.LoadFromReg();
    EXPECT_TRUE(otherKind.LastExamplesPath().isEmpty());
}

// A valve document under the name of the control-valve document class, so
// that the panel knows the calculation kind whose templates it offers.
class TSCM3ControlValves : public TValveDocument {
    Q_OBJECT

public:
    using TValveDocument::TValveDocument;
};

TEST_F(FileWindowTest, AnExportTemplateEntryNamesItsTemplateAndThePdfFlag) {
    ExportTestFiles::TExportTemplateFolders folders;
    ExportTestFiles::TWorkbookFormat workbooks;
    const QString file = folders.Add(true, QStringLiteral("Datenblatt.xlsx"),
                                     QStringLiteral("Datenblatt"), {QStringLiteral("TSCM3ControlValves")});
    TSCM3ControlValves document;
    auto* panel = new TFormFileWindow;
    panel->SetSCM(&document);
    panel->RefreshItems();
    QListWidgetItem* entry = nullptr;
    // The entry is looked up by its caption, so the test does not depend on how many other entries
    // the export list has.
    for (int i = 0; i < panel->ListExport->count(); ++i)
        if (panel->ListExport->item(i)->text().startsWith(QLatin1String("Datenblatt (pdf)")))
            entry = panel->ListExport->item(i);
    ASSERT_NE(entry, nullptr);
    emit panel->ListExport->itemClicked(entry);
    EXPECT_EQ(panel->FileWindowAction()->FAction, fwaFileExport);
    EXPECT_EQ(panel->FileWindowAction()->FStrParam, file);
    // The template path travels in the string parameter and the choice of pdf in the integer one.
    EXPECT_EQ(panel->FileWindowAction()->FIntParam, 1);
    // Deletes the panel while the document and the template folders it was set up with still
    // exist.
    ProcessReleases();
}

// No file is touched, so the folder from Root() does not exist. The entry stays in the list and is
// hidden, which is why ItemByName can still return it.
TEST_F(FileWindowTest, AMissingExampleFolderHidesTheExamplesEntry) {
    TFormFileWindow panel;
    panel.SetSCM(&fDocument);
    panel.RefreshItems();
    EXPECT_TRUE(
        TFormFileWindow::ItemByName(panel.ListCommands, QStringLiteral("Beispiele"))->isHidden());
}

TEST_F(FileWindowTest, NoticesFollowTheFileVersionAndTheReadOnlyFlag) {
    struct TCase {
        int Version; // -1: no attribute
        bool ReadOnly;
        bool Conflict;
        const char* Text;
    };
    const TCase cases[] = {
        {2, false, true, "Die Datei [Ventil.FCV] stammt von einer neueren Fluvon-Version."},
        {1, false, true, "Die Datei [Ventil.FCV] stammt von einer aelteren Fluvon-Version."},
        {-1, true, false, nullptr},
        {0, false, false, nullptr},
    };
    for (const TCase& c : cases) {
        // The panel keeps a plain pointer to this file. Both branches at the end of the loop
        // delete the panel before the file goes out of scope.
        TFQFile file;
        // A case with -1 leaves the attribute out altogether, which must raise no conflict, just
        // as the stored value 0 raises none.
        if (c.Version >= 0)
            file.AddLongIntAttr(file.RuntimeTag(), QStringLiteral("Version"), c.Version);
        auto* panelp = new TFormFileWindow;
        TFormFileWindow& panel = *panelp;
        panel.SetSCM(&fDocument);
        panel.SetCalcReadOnly(c.ReadOnly);
        panel.SetCalcFileName(QStringLiteral("/calc/Ventil.FCV"));
        // Has to be set before RefreshItems, which decides there which notices are shown.
        panel.FFQFile = &file;
        panel.RefreshItems();
        EXPECT_EQ(panel.Pages->currentIndex(), TFormFileWindow::pgCalc);
        QListWidgetItem* conflict =
            TFormFileWindow::ItemByName(panel.ListCalc, QStringLiteral("Versionskonflikt"));
        QListWidgetItem* readOnly = TFormFileWindow::ItemByName(
            panel.ListCalc, QStringLiteral("Schreibgeschuetzte Berechnung"));
        // Both notices exist in all four cases; what changes is whether they are hidden.
        ASSERT_TRUE(conflict && readOnly);
        EXPECT_EQ(!conflict->isHidden(), c.Conflict) << c.Version;
        EXPECT_EQ(!readOnly->isHidden(), c.ReadOnly) << c.Version;
        if (c.Text) {
            EXPECT_TRUE(conflict->text().contains(QString::fromLatin1(c.Text)))
                << conflict->text().toStdString();
        }
        // Its button saves under another name.
        if (c.ReadOnly) {
            emit panel.ListCalc->itemClicked(readOnly);
            EXPECT_EQ(panel.FileWindowAction()->FAction, fwaFileSaveAs);
            ProcessReleases();
        } else {
            // Nothing was clicked here, so no deletion is pending and the test has to delete the
            // panel itself.
            delete panelp;
        }
    }
}

TEST_F(FileWindowTest, SystemLinesShowTheOneLineSummariesAndFolderItemsNeedTheirFolder) {
    TFormFileWindow panel;
    panel.SetSCM(&fDocument);
    panel.RefreshItems();
    for (const auto& [line, kind] : {std::pair{"Operating System", sskOS},
                                     {"Software", sskSoftware},
                                     {"Hardware", sskHardware}}) {
        QListWidgetItem* item =
            TFormFileWindow::ItemByName(panel.ListInfo, QString::fromLatin1(line));
        ASSERT_NE(item, nullptr) << line;
        // The caption, and below it the summary when there is one.
        const QString summary = SysSummary::SysSummary(kind, false, false, 0);
        EXPECT_EQ(item->text(), QString::fromLatin1(line) +
                                    (summary.isEmpty() ? QString() : u'\n' + summary));
        // These lines are for reading, so they must not react to a click.
        EXPECT_FALSE(item->flags() & Qt::ItemIsEnabled) << line;
    }
    QListWidgetItem* examples =
        TFormFileWindow::ItemByName(panel.ListInfo, QStringLiteral("Ordner fuer Beispiele"));
    ASSERT_NE(examples, nullptr);
    // The options point to the temporary folder, which exists, so its entry can be chosen even
    // though no example has been created yet.
    EXPECT_TRUE(examples->flags() & Qt::ItemIsEnabled);
    // The shown page holds a screenshot when asked for one.
    if (const QByteArray shot = qgetenv("FLUVON_FILEPANEL_SHOT"); !shot.isEmpty()) {
        // These examples are added after the checks above, and the second RefreshItems brings them
        // into the lists.
        Touch(Root() + QStringLiteral("Kugelhahn/K1.FCV"));
        Touch(Root() + QStringLiteral("R1.FCV"));
        panel.RefreshItems();
        panel.resize(1000, 600);
        panel.ShowPage(TFormFileWindow::pgHelp);
        panel.grab().save(QString::fromLocal8Bit(shot));
    }
}

} // namespace

#include "FFileWindowTest.moc"
