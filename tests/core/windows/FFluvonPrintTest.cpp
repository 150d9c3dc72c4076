// The module window's characteristics, the graph tab, the print captions and
// the enabled print commands, the PDF export and the mail commands.
#include "core/windows/FFluvon.h"

#include "tests/base/procs/FakeProgramPath.h"
#include "tests/core/framework/CalcFileTestDocument.h"

#include "base/forms/YRKComCtrls.h"
#include "base/hostedservice/Fluvon.SaaS.Decl.h"
#include "base/text/StrFuncFiles.h"
#include "core/document/UFQFile.h"
#include "base/settings/uRegisterOptions.h"
#include "core/controls/AAGroupBox.h"
#include "core/controls/ExtCalcControls.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/export/UExportTemplates.h"
#include "tests/core/export/ExportTestFiles.h"
#include "core/graphs/FSelectStdGrTemplate.h"
#include "core/graphs/FShowGraphics.h"
#include "core/print/NormPrintOptions.h"
#include "core/graphs/UCharacteristics.h"
#include "core/graphs/UStdGraphSettings.h"
#include "core/windows/CalculationList.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QMenu>
#include <QPrinter>
#include <QScrollArea>
#include <QTableWidget>
#include <QTabWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <set>

namespace {

class TUndoValve : public TValveDocument {
    Q_OBJECT

public:
    using TValveDocument::TValveDocument;
    // Calls the history of TSuperCalcModule directly and steps over that of TValveDocument. The
    // undo test depends on it: after one call GetCanUndo has to be true.
    void AddToHistory() override { TSuperCalcModule::AddToHistory(); }
};

// A graph window that can show any parameter it is given.
class TFakeGraphForm : public TFormShowGraphics {
    Q_OBJECT

public:
    using TFormShowGraphics::TFormShowGraphics;
    // Refuses nothing but a null parameter, so a graph window opens without real curves behind it.
    bool InitParameters(TCalcSource*, TCalcParameter* Parameter, bool) override {
        return Parameter != nullptr;
    }
};

// A module window of the test valve; web mode and its features are pretended.
class TPrintWindow : public TFormFluvonMain {
    Q_OBJECT

public:
    // The identifier is written after Storno and before FormCreate, so the window starts up with
    // it. Print captions, the PDF name and the mail subject are later checked against this text.
    explicit TPrintWindow(const QString& Ident = QStringLiteral("V1")) {
        Document = new TUndoValve(this);
        SetSuperCalcModule(Document);
        Document->Storno();
        Document->SetActive(true);
        Document->Identifier()->SetText(Ident);
        // Runs in the body of this constructor, where virtual calls already reach the overrides
        // below and the fields have their initial values. Called from a base constructor, it would
        // get the base versions.
        FormCreate();
    }
    bool IsWebMode() const override { return Web; }
    TECalcKind CalcKind() const override { return Kind; }
    // Notes the target instead of writing it; a PDF request is marked with ":pdf" behind the file
    // name.
    void DoFileExport(const QString& FileName, bool WantPDF) override {
        Exports << FileName + (WantPDF ? QStringLiteral(":pdf") : QString());
    }
    using TFormFluvonMain::SubMenu;
    bool WebUsePdfExportAsPrinter() const override { return PdfAsPrinter; }
    void DownloadPDF(const QString& LocalFile, const QString& RemoteName) override {
        QFile file(LocalFile);
        // Reads the first five bytes while the call is running, so the record proves that a PDF
        // existed at that moment: "Neu 3.pdf=%PDF-". A file that can't be opened leaves nothing
        // after the equals sign.
        Downloads << RemoteName + u'=' + (file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.read(5)) : QString());
    }
    void ExecutePreview(QPrinter& Printer) override { PreviewFiles << Printer.outputFileName(); }
    QString JSROTemplateFileName() const override { return Template; }
    // The result says whether the parameters are to be checked at all; the list is handed out in
    // both cases.
    bool JSROExportParamStates(QList<QPair<bool, QString>>& Params) const override {
        Params = ParamStates;
        return CheckParams;
    }
    QString Template;
    bool CheckParams = false;
    QList<QPair<bool, QString>> ParamStates;
    void ShowGraphics(bool Mute) override { Shown << Mute; }
    int ExecuteSelectStdGrTemplate(TFormSelectStdGrTemplate& Dialog) override {
        // The title is kept before the choice is looked at, so it is known after a cancelled
        // dialog too. A negative ChooseTemplate cancels, other values select that index and
        // accept.
        DialogTitle = Dialog.windowTitle();
        if (ChooseTemplate < 0) return QDialog::Rejected;
        Dialog.SetSelectedIndex(ChooseTemplate);
        return QDialog::Accepted;
    }
    int ChooseTemplate = -1;
    QString DialogTitle;
    QList<bool> Shown;
    bool PdfAsPrinter = false;
    QStringList Downloads;
    QStringList PreviewFiles;
    TECalcKind Kind = CalcTypes::cNoCalcKind;
    QStringList Exports;
    bool WebFeature(int32_t Feature) const override { return Features.count(Feature) > 0; }
    // The name has to be that of an existing command, as the action is used without a check.
    bool Enabled(const char* Name) const { return FrameAction(QString::fromLatin1(Name))->isEnabled(); }
    // Looks the tab up by its object name, because its caption changes with the number of graphs
    // and can be empty.
    QWidget* GraphTab() const { return PageControlHelp->findChild<QWidget*>(QStringLiteral("Graphen")); }
    QString GraphCaption() const { return PageControlHelp->tabText(PageControlHelp->indexOf(GraphTab())); }
    QString GraphHint() const { return HintOfTab(GraphTab()); }
    using TFormFluvonMain::FrameAction;
    TFormShowGraphics* NewGraphForm() override {
        ++GraphForms;
        // The window becomes the parent, which is why the tests can get the form back with
        // findChild.
        return new TFakeGraphForm(this);
    }
    int GraphForms = 0;

    TUndoValve* Document;
    // False while the constructor runs, so the window is set up for the desktop and switched
    // later. Web and Features are plain fields that notify nobody; after changing them a test
    // calls SetCanPrintEnabled to have the print commands worked out again.
    bool Web = false;
    std::set<int32_t> Features;
};

// A window whose one page has the main group box "Eingabe".
class TMarkWindow : public TFormFluvonMain {
    Q_OBJECT

public:
    // The page and its box are in place before the document is set and FormCreate runs. By the end
    // of the constructor the box must already carry its stored print mark, which the section test
    // reads at once.
    TMarkWindow() {
        Document = new TValveDocument(this);
        auto* sheet = new QWidget;
        sheet->setObjectName(QStringLiteral("SheetEingabe"));
        PageControlDialog->addTab(sheet, QStringLiteral("Eingabe"));
        auto* scroll = new QScrollArea(sheet);
        auto* content = new QWidget;
        content->resize(400, 300);
        scroll->setWidget(content);
        Box = new TAutoAlignGroupBox(content);
        Box->setObjectName(QStringLiteral("Eingabe"));
        Box->setGeometry(0, 0, 400, 300);
        SetSuperCalcModule(Document);
        FormCreate();
    }
    TValveDocument* Document;
    TAutoAlignGroupBox* Box;
};

// While an instance lives, message boxes are answered with Answer and their texts collected, so no
// test waits for a user. The destructor sets no hook instead of an earlier one, so instances may
// follow one another but must not overlap.
struct TPrintBoxes {
    explicit TPrintBoxes(TModalResult AAnswer = mrOk) : Answer(AAnswer) {
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& Content) {
            Texts << Content.Text;
            return Answer;
        });
    }
    TModalResult Answer;
    ~TPrintBoxes() { YRKComCtrls::SetMessageDlgHook(nullptr); }
    QStringList Texts;
};

} // namespace

TEST(ModuleWindowCharacteristics, TheFlagFollowsTheCurrentDocumentAndUndoFollowsTheHistory) {
    TPrintWindow window;
    window.SetCharacteristics(std::make_unique<tCharacteristics>());
    window.SetCharIsCalculated(true);
    EXPECT_TRUE(window.GetCharIsCalculated());
    // The flag of the window is kept in the current entry of the calculation list, and setting it
    // also brings the characteristics object up to date.
    EXPECT_TRUE(window.CalculationList()->Item()->fCharIsCalculated);
    EXPECT_TRUE(window.GetCharacteristics()->UpToDate());

    window.ForceCharRecalculation();
    EXPECT_FALSE(window.GetCharIsCalculated());
    EXPECT_FALSE(window.GetCharacteristics()->UpToDate());

    window.Document->SetUseHistory(true);
    window.Document->InitHistory();
    // The Undo command is brought in line here and not by the history itself, so the call is
    // repeated after the entry is added. A history that was just initialised offers nothing to
    // undo.
    window.SynchronizeCharacteristics();
    EXPECT_FALSE(window.ActionUndo->isEnabled());
    window.Document->AddToHistory();
    ASSERT_TRUE(window.Document->GetCanUndo());
    window.SynchronizeCharacteristics();
    EXPECT_TRUE(window.ActionUndo->isEnabled());
}

TEST(ModuleWindowCharacteristics, KennlinienIsHiddenUntilAModuleShowsItAndShowsTheCurves) {
    TPrintWindow window;
    QAction* chars = window.FrameAction(QStringLiteral("ActionCharacteristics"));
    EXPECT_FALSE(chars->isVisible());
    EXPECT_FALSE(window.GetQueryPrintGraphics());
    EXPECT_EQ(chars->shortcut(), QKeySequence(Qt::Key_F11));
    // The visibility of the command is itself the switch: GetQueryPrintGraphics changes with it,
    // with no further call in between.
    chars->setVisible(true);
    EXPECT_TRUE(window.GetQueryPrintGraphics());
    chars->trigger();
    EXPECT_EQ(window.Shown, QList<bool>{false});
}

TEST(ModuleWindowCharacteristics, ForcingMarksEveryDocumentOutOfDate) {
    TPrintWindow window;
    auto* list = window.CalculationList();
    window.SetDataChanged(true);
    window.InsertInWindowsList(QString(), cNoFileHandle, false, false, true);
    ASSERT_EQ(list->Count(), 2);
    // Sets the flag on both entries by hand, so the loop below shows that forcing reaches the
    // document that is not current as well.
    for (int32_t i = 0; i < list->Count(); ++i) list->Desc(i)->fCharIsCalculated = true;
    window.ForceCharRecalculation();
    for (int32_t i = 0; i < list->Count(); ++i) EXPECT_FALSE(list->Desc(i)->fCharIsCalculated) << i;
}

TEST(ModuleWindowGraphs, TheTabCountsTheGraphsOfTheCurrentCalculationFile) {
    TPrintWindow window;
    // The graph list belongs to the calculation file, so the document is written to one before the
    // list is asked for. The tests that add graphs do the same first.
    window.WriteSCMToFQFile();
    TStdGraphSettingsList* list = window.CurrentStdGrList();
    ASSERT_TRUE(list);
    QAction* captions = window.FrameAction(QStringLiteral("ActionViewTabCaptions"));
    captions->setChecked(true);
    struct TCase {
        int Graphs;
        const char* Caption;
        const char* Hint;
        int Image;
    };
    // Counts across the cases, since the list is not emptied in between: the loop adds none, then
    // one, then two more, which gives 0, 1 and 3 graphs.
    int added = 0;
    for (const TCase& c : {TCase{0, "Graphen", "Diese Berechnung hat keine Graphen", 75},
                           TCase{1, "1 Graph", "Diese Berechnung hat einen Graphen", 213},
                           TCase{3, "3 Graphen", "Diese Berechnung hat 3 Graphen", 213}}) {
        for (; added < c.Graphs; ++added) list->Add(std::make_unique<TStdGraphSettings>());
        window.RefreshGraphList();
        EXPECT_EQ(window.GraphCaption(), QString::fromLatin1(c.Caption)) << c.Graphs;
        EXPECT_EQ(window.GraphHint(), QString::fromLatin1(c.Hint)) << c.Graphs;
        EXPECT_EQ(window.GraphTab()->property("ImageIndex").toInt(), c.Image) << c.Graphs;
    }
    // With captions off the tab text is empty while the hint still gives the number.
    captions->setChecked(false);
    window.RefreshGraphList();
    EXPECT_EQ(window.GraphCaption(), QString());
    EXPECT_EQ(window.GraphHint(), QStringLiteral("Diese Berechnung hat 3 Graphen"));
}

TEST(ModuleWindowGraphs, TheGuidOfARowCountsOnlyWithThirtyEightCharacters) {
    // The text form of a GUID has 32 hex digits, 4 hyphens and 2 braces, 38 characters in all. One
    // character less makes 37 and is refused.
    const QString guid = QUuid::createUuid().toString();
    EXPECT_TRUE(TFormFluvonMain::IsGraphGUIDText(guid));
    EXPECT_FALSE(TFormFluvonMain::IsGraphGUIDText(guid.chopped(1)));
    EXPECT_FALSE(TFormFluvonMain::IsGraphGUIDText(QString()));
    TPrintBoxes boxes;
    TPrintWindow window;
    window.StdGrCannotBeCreated();
    EXPECT_EQ(boxes.Texts, QStringList(QStringLiteral(
                               "Der Abhaengigkeitsgraph kann fuer diese Berechnung nicht erstellt "
                               "werden. Pruefen Sie bitte, ob alle Parameter verfuegbar sind.")));
}

namespace {

// Fills the title and the y parameter and leaves the rest at its defaults. The x parameter is set
// by the test that needs one.
std::unique_ptr<TStdGraphSettings> Graph(const QString& Title, const QString& Parameter) {
    auto result = std::make_unique<TStdGraphSettings>();
    result->Title = Title;
    result->YParameter = Parameter;
    return result;
}

// The row of the graph of that caption, found by the row's GUID.
int RowOf(QTableWidget* Grid, const QString& Title) {
    // The grid reaches its module window through window(), as titles are not compared in the cells
    // but in the settings behind the GUID. A row whose GUID text leads to no graph, such as a hint
    // row, is passed over.
    auto* window = qobject_cast<TFormFluvonMain*>(Grid->window());
    for (int row = 0; row < Grid->rowCount(); ++row) {
        const QString key = Grid->item(row, TFormFluvonMain::cGraphGuidColumn)->text();
        const TStdGraphSettings* settings = window ? window->StdGraphOfGUID(QUuid(key)) : nullptr;
        // The first match counts, so a template and a graph with the same title can't be told
        // apart here. No match gives -1, which is not a usable row.
        if (settings && settings->Title == Title) return row;
    }
    return -1;
}

} // namespace

TEST(ModuleWindowGraphs, CommandsNeedAGraphGuidAndNewFromTemplateATemplateAndAFile) {
    TPrintWindow window;
    auto enabled = [&](const char* Name) { return window.Enabled(Name); };
    window.RefreshGraphList();
    EXPECT_FALSE(enabled("ActionStdGrNew")) << "no template";
    // The template alone changes nothing visible yet: the command is looked at again only after
    // the file is written and the graph list refreshed.
    window.StdGraphTemplates()->Add(Graph(QStringLiteral("T"), QStringLiteral("Outlet")));
    window.WriteSCMToFQFile();
    ASSERT_TRUE(window.GetCurrentFQFile());
    window.RefreshGraphList();
    EXPECT_TRUE(enabled("ActionStdGrNew"));

    QTableWidget* grid = window.GridStdGraphList();
    ASSERT_EQ(grid->rowCount(), 2)
        << "templates show under their hint while the calculation has no graphs";
    grid->setCurrentCell(0, 0);
    EXPECT_FALSE(enabled("ActionStdGrDel")) << "the hint row is no graph";
    grid->setCurrentCell(1, 0);
    EXPECT_TRUE(enabled("ActionStdGrDel"));
    EXPECT_TRUE(enabled("ActionStdGrCopy"));
    EXPECT_TRUE(enabled("ActionStdGrProperties"));
    EXPECT_FALSE(enabled("ActionStdGrSaveAsTempl")) << "a template is no calculation's graph";
    // Cuts the GUID in the cell to 37 characters. The current cell stays the same, so the commands
    // are refreshed by hand afterwards.
    grid->item(1, TFormFluvonMain::cGraphGuidColumn)->setText(
        grid->item(1, TFormFluvonMain::cGraphGuidColumn)->text().chopped(1));
    window.RefreshStdGrActions();
    EXPECT_FALSE(enabled("ActionStdGrDel")) << "a GUID counts only with 38 characters";
    EXPECT_EQ(window.GetCurrentStdGraphSettings(), nullptr);
}

TEST(ModuleWindowGraphs, DoubleClickOnATemplateMakesTheGraphOfTheCalculationAndOpensIt) {
    TPrintBoxes boxes;
    TPrintWindow window;
    window.WriteSCMToFQFile();
    window.StdGraphTemplates()->Add(Graph(QStringLiteral("Austritt"), QStringLiteral("Outlet")));
    window.StdGraphTemplates()->Add(Graph(QStringLiteral("Fehlt"), QStringLiteral("Nothing")));
    window.SetStdGrShowTempl(true);
    QTableWidget* grid = window.GridStdGraphList();
    ASSERT_EQ(grid->rowCount(), 3) << "the template hint and two templates";

    // A click on the print mark and a quick second one open nothing.
    window.GridStdGraphListAnchorClick(RowOf(grid, QStringLiteral("Austritt")),
                                       QStringLiteral("print"));
    EXPECT_FALSE(window.StdGraphTemplates()->Item(0)->WantPrint);
    // The signal is emitted directly, right after the click on the print mark. The window has to
    // take it as part of that click and create neither graph nor form.
    grid->cellDoubleClicked(RowOf(grid, QStringLiteral("Austritt")), 0);
    EXPECT_EQ(window.CurrentStdGrList()->Count(), 0);
    EXPECT_EQ(window.GraphForms, 0);

    // Forgets the print click, so the next double click counts in its own right.
    window.ResetLastPrinterClick();
    grid->cellDoubleClicked(RowOf(grid, QStringLiteral("Austritt")), 1);
    ASSERT_EQ(window.CurrentStdGrList()->Count(), 1);
    TStdGraphSettings* made = window.CurrentStdGrList()->Item(0);
    // The new graph is tied to the current calculation by its GUID and takes its title from the
    // template.
    EXPECT_EQ(made->FileGUID, window.GetCurrentGUID());
    EXPECT_EQ(made->Title, QStringLiteral("Austritt"));
    EXPECT_EQ(window.GraphForms, 1);
    auto* form = window.findChild<TFakeGraphForm*>();
    ASSERT_TRUE(form);
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(boxes.Texts.isEmpty());
    EXPECT_EQ(window.CreateGraphForm(made), form) << "the open window is reused";

    // Fehlt names a parameter the valve doesn't have. The row is looked up again, since the list
    // has changed since the last lookup.
    grid->cellDoubleClicked(RowOf(grid, QStringLiteral("Fehlt")), 1);
    EXPECT_EQ(window.CurrentStdGrList()->Count(), 1) << "a graph without its parameter is not added";
    EXPECT_EQ(boxes.Texts, QStringList(QStringLiteral(
                               "Der Abhaengigkeitsgraph kann fuer diese Berechnung nicht erstellt "
                               "werden. Pruefen Sie bitte, ob alle Parameter verfuegbar sind.")));
}

TEST(ModuleWindowGraphs, ClosingANewGraphAsksWhetherItStaysWithTheCalculation) {
    struct TCase {
        const char* X;
        TModalResult Answer;
        bool Asked, Kept;
    };
    // With no x axis the graph is dropped without a question. With "Inlet" the question comes, and
    // No removes the graph while Yes keeps it. The answer mrYes in the first case shows that it
    // isn't used.
    for (const TCase& c : {TCase{"", mrYes, false, false}, TCase{"Inlet", mrNo, true, false},
                           TCase{"Inlet", mrYes, true, true}}) {
        TPrintBoxes boxes(c.Answer);
        TPrintWindow window;
        window.WriteSCMToFQFile();
        window.StdGraphTemplates()->Add(Graph(QStringLiteral("Austritt"), QStringLiteral("Outlet")));
        window.SetStdGrShowTempl(true);
        QTableWidget* grid = window.GridStdGraphList();
        window.ResetLastPrinterClick();
        grid->cellDoubleClicked(RowOf(grid, QStringLiteral("Austritt")), 1);
        ASSERT_EQ(window.CurrentStdGrList()->Count(), 1) << c.X;
        auto* form = window.findChild<TFakeGraphForm*>();
        ASSERT_TRUE(form);
        // The x axis as the user chose it in the graph window.
        window.CurrentStdGrList()->Item(0)->XParameterName = QString::fromLatin1(c.X);
        // Closing hides the form but doesn't delete it: the same pointer is used again when the
        // kept graph is reopened.
        form->close();
        const QStringList asked{"Moechten Sie die Grafik mit der Berechnung speichern?"};
        EXPECT_EQ(boxes.Texts, c.Asked ? asked : QStringList()) << c.X;
        EXPECT_EQ(window.CurrentStdGrList()->Count(), c.Kept ? 1 : 0) << c.X;
        if (!c.Kept) continue;
        // Opening and closing a kept graph again asks nothing and changes nothing.
        window.HookCurrentStdGrList();
        // An x this calculation does not offer would keep the window shut.
        window.CurrentStdGrList()->Item(0)->XParameterName.clear();
        // Clears the change mark left by creating the graph, so the check at the end sees just
        // what reopening and closing do.
        window.SetDataChanged(false);
        boxes.Texts.clear();
        window.ResetLastPrinterClick();
        // Looks for the row by GUID, because the template and the kept graph are both called
        // Austritt and a search by title could stop at the template.
        const QString kept = window.CurrentStdGrList()->Item(0)->GUID.toString();
        int row = 0;
        while (row < grid->rowCount() &&
               grid->item(row, TFormFluvonMain::cGraphGuidColumn)->text() != kept)
            ++row;
        // The loop ends at the row count when the GUID is not listed; this stops the test before
        // such a row is used.
        ASSERT_LT(row, grid->rowCount());
        grid->cellDoubleClicked(row, 1);
        ASSERT_TRUE(form->isVisible());
        EXPECT_TRUE(window.CurrentStdGrList()->Item(0)->IsOpen());
        form->close();
        EXPECT_TRUE(boxes.Texts.isEmpty());
        EXPECT_FALSE(window.CurrentStdGrList()->Item(0)->IsOpen());
        EXPECT_EQ(window.CurrentStdGrList()->Count(), 1);
        EXPECT_FALSE(window.GetDataChanged());
    }
}

TEST(ModuleWindowGraphs, NewFromTemplateAddsTheChosenTemplateForTheCalculation) {
    TPrintWindow window;
    window.WriteSCMToFQFile();
    window.StdGraphTemplates()->Add(Graph(QStringLiteral("Erster"), QStringLiteral("Outlet")));
    window.StdGraphTemplates()->Add(Graph(QStringLiteral("Zweiter"), QStringLiteral("Stroke")));
    window.RefreshGraphList();
    QAction* command = window.FrameAction(QStringLiteral("ActionStdGrNew"));
    // ChooseTemplate is still -1, so the dialog is rejected: its title is recorded but no graph is
    // added.
    command->trigger();
    EXPECT_EQ(window.DialogTitle, QStringLiteral("Neue Abhaengigkeitsgrafik"));
    EXPECT_EQ(window.CurrentStdGrList()->Count(), 0) << "cancelled";
    // Index 1 is the second template, which shows that the selection decides and not simply the
    // first entry.
    window.ChooseTemplate = 1;
    command->trigger();
    ASSERT_EQ(window.CurrentStdGrList()->Count(), 1);
    EXPECT_EQ(window.CurrentStdGrList()->Item(0)->Title, QStringLiteral("Zweiter"));
    EXPECT_EQ(window.CurrentStdGrList()->Item(0)->FileGUID, window.GetCurrentGUID());
    EXPECT_EQ(window.GridStdGraphList()->rowCount(), 1) << "the calculation's graph; templates on request";
}

TEST(ModuleWindowGraphs, SavingAnExistingTemplateAgainIsRefused) {
    TPrintBoxes boxes;
    TPrintWindow window;
    window.WriteSCMToFQFile();
    TStdGraphSettings* own = window.CurrentStdGrList()->Add(Graph(QStringLiteral("A"), QStringLiteral("Outlet")));
    // A double click on a template fills this field itself; a graph put straight into the list
    // gets the GUID of its calculation here.
    own->FileGUID = window.GetCurrentGUID();
    window.RefreshGraphList();
    QTableWidget* grid = window.GridStdGraphList();
    grid->setCurrentCell(RowOf(grid, QStringLiteral("A")), 0);
    window.StdGrSaveAsTemplate();
    EXPECT_EQ(window.StdGraphTemplates()->Count(), 1);
    // Selects the row again, because saving works on the current row and the first save may have
    // rebuilt the grid.
    grid->setCurrentCell(RowOf(grid, QStringLiteral("A")), 0);
    window.StdGrSaveAsTemplate();
    EXPECT_EQ(window.StdGraphTemplates()->Count(), 1);
    EXPECT_EQ(boxes.Texts, (QStringList{QStringLiteral("Eine neue Vorlage wurde erzeugt."),
                                        QStringLiteral("Die Vorlage wird nicht angelegt, da sie "
                                                       "bereits existiert.")}));
}

TEST(ModuleWindowGraphs, RemovingATemplateNeedsYesAndAGraphGoesAtOnce) {
    TPrintWindow window;
    window.WriteSCMToFQFile();
    TStdGraphSettings* own = window.CurrentStdGrList()->Add(Graph(QStringLiteral("A"), QStringLiteral("Outlet")));
    own->FileGUID = window.GetCurrentGUID();
    window.StdGraphTemplates()->Add(Graph(QStringLiteral("T"), QStringLiteral("Outlet")));
    window.SetStdGrShowTempl(true);
    QTableWidget* grid = window.GridStdGraphList();
    {
        // The blocks keep the two instances apart in time: the first hook is gone before the
        // second one is set.
        TPrintBoxes no(mrNo);
        grid->setCurrentCell(RowOf(grid, QStringLiteral("T")), 0);
        window.FrameAction(QStringLiteral("ActionStdGrDel"))->trigger();
        EXPECT_EQ(no.Texts, QStringList(QStringLiteral("Moechten Sie die Vorlage loeschen?")));
        EXPECT_EQ(window.StdGraphTemplates()->Count(), 1);
    }
    {
        TPrintBoxes yes(mrYes);
        grid->setCurrentCell(RowOf(grid, QStringLiteral("T")), 0);
        // Two deletions run under this instance, but the single text collected at the end belongs
        // to the template.
        window.FrameAction(QStringLiteral("ActionStdGrDel"))->trigger();
        EXPECT_EQ(window.StdGraphTemplates()->Count(), 0);
        grid->setCurrentCell(RowOf(grid, QStringLiteral("A")), 0);
        window.FrameAction(QStringLiteral("ActionStdGrDel"))->trigger();
        EXPECT_EQ(window.CurrentStdGrList()->Count(), 0);
        EXPECT_EQ(yes.Texts.size(), 1) << "a calculation's graph goes without asking";
    }
}

TEST(ModuleWindowGraphs, Screenshot) {
    TPrintWindow window(QStringLiteral("Ventil 1"));
    window.WriteSCMToFQFile();
    for (const char* title : {"Austritt ueber Eintritt", "Hub ueber Eintritt"}) {
        TStdGraphSettings* own = window.CurrentStdGrList()->Add(Graph(QString::fromLatin1(title), QStringLiteral("Outlet")));
        own->FileGUID = window.GetCurrentGUID();
    }
    window.StdGraphTemplates()
        ->Add(Graph(QStringLiteral("Vorlage Austritt"), QStringLiteral("Outlet")))
        ->Description = QStringLiteral("Austrittsdruck ueber dem Eintrittsdruck");
    window.SetStdGrShowTempl(true);
    window.FrameAction(QStringLiteral("ActionViewTabCaptions"))->setChecked(true);
    window.RefreshGraphList();
    window.resize(1000, 640);
    window.show();
    auto* tabs = window.findChild<QTabWidget*>(QStringLiteral("PageControlHelp"));
    ASSERT_TRUE(tabs);
    tabs->setCurrentWidget(window.GraphTab());
    tabs->resize(420, 300);
    // Lets the pending show, resize and layout events run. Before that the grid doesn't have its
    // final width, and both the row height and the image would be those of an earlier state.
    QCoreApplication::processEvents();
    // The rows follow the grid's final width.
    QTableWidget* grid = window.GridStdGraphList();
    // A wrapped hint would need at least two text heights, so a row below that limit holds one
    // line.
    EXPECT_LT(grid->rowHeight(0), 2 * grid->fontMetrics().height())
        << "the hint fits one line of the grid";
    QDir temp(QCoreApplication::applicationDirPath() + QStringLiteral("/../temp"));
    // Creates the folder beside the program's own; mkpath also returns true when it exists
    // already.
    ASSERT_TRUE(temp.mkpath(QStringLiteral(".")));
    // Checks that the image can be written, not what it shows. The file stays in the folder for a
    // look by eye.
    EXPECT_TRUE(tabs->grab().toImage().save(temp.absoluteFilePath(QStringLiteral("ModuleWindowGraphs.png"))));
}

TEST(ModuleWindowPrint, CaptionsAndThePdfNameOfANeverSavedDocument) {
    TPrintWindow window(QStringLiteral("Ventil 7"));
    window.SetModuleName(QStringLiteral("Stellventil"));
    EXPECT_EQ(window.GetPrintCaption(0), QStringLiteral("Stellventil - Ventil 7"));
    EXPECT_EQ(window.GetPrintCaption(1), QStringLiteral("Stellventil"));
    EXPECT_EQ(window.GetPrintCaption(2), QStringLiteral("Ventil 7"));
    // Index 3 has no caption assigned and gives an empty text instead of an error.
    EXPECT_EQ(window.GetPrintCaption(3), QString());
    EXPECT_EQ(window.PdfFileName(), QStringLiteral("Ventil 7.pdf"));
    // With a file name set, the identifier no longer counts: the folder and the extension are
    // dropped and ".pdf" is added, which gives "Anlage.pdf".
    window.SetFileName(QStringLiteral("/tmp/x/Anlage.FCV"));
    EXPECT_EQ(window.PdfFileName(), QStringLiteral("Anlage.pdf"));
}

TEST(ModuleWindowPrint, ThePreviewProposesThePdfNameAndWebPrintingDownloadsAPdf) {
    TPrintWindow window(QStringLiteral("Neu 3"));
    window.FrameAction(QStringLiteral("ActionPrintPreview"))->trigger();
    // The preview override records the output file name of the printer, so the proposed name is
    // checked without a dialog.
    EXPECT_EQ(window.PreviewFiles, QStringList(QStringLiteral("Neu 3.pdf")));

    window.Web = true;
    window.Features = {sfAllowPDFExport};
    window.PdfAsPrinter = true;
    // Has the commands worked out anew for web mode; without it they would keep the state of the
    // desktop.
    window.SetCanPrintEnabled(true);
    window.FrameAction(QStringLiteral("ActionPrint"))->trigger();
    EXPECT_EQ(window.Downloads, QStringList(QStringLiteral("Neu 3.pdf=%PDF-")));
    EXPECT_TRUE(window.GetCanPrintEnabled()) << "printing is allowed again afterwards";
    window.FrameAction(QStringLiteral("ActionPrintPreview"))->trigger();
    EXPECT_EQ(window.Downloads.size(), 2) << "the web preview prints as well";
    // Still the one entry from the desktop: in web mode the preview goes to the download and opens
    // no preview.
    EXPECT_EQ(window.PreviewFiles.size(), 1);
}

TEST(ModuleWindowPrint, TheExportedPdfCarriesThePrintCaption) {
    QTemporaryDir dir;
    TPrintWindow window(QStringLiteral("P1"));
    const QString file = dir.filePath(QStringLiteral("out.pdf"));
    ASSERT_TRUE(window.ExportPDF(file));
    QFile pdf(file);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF-"));
    // Looks for the key alone; the text of the caption is not compared.
    EXPECT_TRUE(bytes.contains("/Title")) << "the document names its caption";
    // The missing folders are not created: the export reports false.
    EXPECT_FALSE(window.ExportPDF(dir.filePath(QStringLiteral("missing/sub/out.pdf"))));
}

TEST(ModuleWindowPrint, TheCommandsFollowDruckenAndWebModeNeedsItsFeatures) {
    TPrintWindow window;
    window.SetCanPrintEnabled(false);
    for (const char* name : {"ActionPrint", "ActionPrintDlg", "ActionPrintPreview", "ActionPreviewDlg",
                             "ActionExportPDF", "ActionSendPDF", "ActionExportXPS"})
        EXPECT_FALSE(window.Enabled(name)) << name;
    window.SetCanPrintEnabled(true);
    // The XPS command is left out of this list, since it is hidden here even when printing is
    // allowed.
    for (const char* name : {"ActionPrint", "ActionPrintDlg", "ActionPrintPreview", "ActionPreviewDlg",
                             "ActionExportPDF", "ActionSendPDF"})
        EXPECT_TRUE(window.Enabled(name)) << name;
    EXPECT_FALSE(window.FrameAction(QStringLiteral("ActionExportXPS"))->isVisible())
        << "no XPS output on this platform";

    window.Web = true;
    window.SetCanPrintEnabled(true);
    EXPECT_FALSE(window.Enabled("ActionPrint")) << "without sfAllowPDFExport";
    EXPECT_FALSE(window.Enabled("ActionSendPDF"));
    window.Features = {sfAllowPDFExport};
    // Repeats the call after each change of the features, as they take effect only when the state
    // is worked out again.
    window.SetCanPrintEnabled(true);
    EXPECT_TRUE(window.Enabled("ActionPrint"));
    EXPECT_TRUE(window.Enabled("ActionPreviewDlg"));
    EXPECT_FALSE(window.Enabled("ActionSendPDF")) << "without sfAllowJSROPDFMail";
    EXPECT_FALSE(window.Enabled("ActionExportXPS"));
    // Withdrawing the permission wins over the state set before: GetCanPrintEnabled turns false
    // though it was last set to true.
    window.SetCanPrint(false);
    EXPECT_FALSE(window.GetCanPrint());
    EXPECT_FALSE(window.GetCanPrintEnabled());
}

TEST(ModuleWindowMail, TheCalculationGoesAsAPlainNamedCopyToTheMailProgram) {
    // Slash and colon don't belong in a file name, so the attachment needs a cleaned name while
    // the subject keeps the identifier as it is.
    TPrintWindow window(QStringLiteral("a/b:c"));
    TFakeProgramPath path;
    // Puts a recorder in place of the real program, so no mail window opens and the arguments can
    // be read back.
    path.AddRecorder(QStringLiteral("xdg-email"));
    TPrintBoxes boxes;
    window.SendFQFile();
    // On failure the collected message texts are printed, as they may tell why nothing was sent.
    ASSERT_TRUE(path.WasRun(QStringLiteral("xdg-email"))) << boxes.Texts.join(u'|').toStdString();
    const QStringList args = path.RecordedArgs(QStringLiteral("xdg-email"));
    const qsizetype subject = args.indexOf(QStringLiteral("--subject"));
    ASSERT_GE(subject, 0) << args.join(u' ').toStdString();
    EXPECT_EQ(args.value(subject + 1), QStringLiteral("Berechnung: a/b:c"));
    const qsizetype attach = args.indexOf(QStringLiteral("--attach"));
    ASSERT_GE(attach, 0) << args.join(u' ').toStdString();
    const QFileInfo copy(args.value(attach + 1));
    EXPECT_EQ(copy.fileName(), StrFunc::ValidFileName(QStringLiteral("a/b:c")) + QStringLiteral(".FCV"));
    EXPECT_FALSE(copy.fileName().contains(u'/'));
    EXPECT_FALSE(copy.fileName().contains(u':'));
    EXPECT_TRUE(copy.exists()) << "the mail program reads the file after the hand-off";
    EXPECT_GT(copy.size(), 0);
    EXPECT_TRUE(window.GetCanSave()) << "saving is allowed again";
    EXPECT_TRUE(boxes.Texts.isEmpty());

    // Only the name part is taken over: the attachment is a copy called Anlage.FCV.
    window.SetFileName(QStringLiteral("/somewhere/Anlage.FCV"));
    window.SendFQFile();
    // The first --attach found must already name the second file, so the recorder has to return
    // the arguments of the latest run.
    const QStringList again = path.RecordedArgs(QStringLiteral("xdg-email"));
    EXPECT_EQ(QFileInfo(again.value(again.indexOf(QStringLiteral("--attach")) + 1)).fileName(),
              QStringLiteral("Anlage.FCV"));
}

TEST(ModuleWindowMail, ThePdfGoesUnderThePdfName) {
    TPrintWindow window(QStringLiteral("M1"));
    TFakeProgramPath path;
    path.AddRecorder(QStringLiteral("xdg-email"));
    window.SendPDFFile();
    const QStringList args = path.RecordedArgs(QStringLiteral("xdg-email"));
    // If the option were missing, indexOf would give -1 and value(0) the first argument, which
    // then fails the name check below.
    const QString attached = args.value(args.indexOf(QStringLiteral("--attach")) + 1);
    EXPECT_EQ(QFileInfo(attached).fileName(), QStringLiteral("M1.pdf"));
    // Opened after SendPDFFile has returned, so the file must outlive the call.
    QFile pdf(attached);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.readAll().startsWith("%PDF-"));
}

TEST(ModuleWindowMail, WebMailNeedsItsConfigurationAndTheHintsFollowIt) {
    TPrintWindow window;
    QString hint;
    // The three results are 2 where web mail doesn't apply, 0 where it isn't allowed and 1 where
    // it is ready. The test goes through them in this order by switching web mode and then the
    // feature.
    EXPECT_EQ(window.IsEMailExportReady(hint), 2) << "not applicable on the desktop";
    EXPECT_FALSE(window.EMailHandledByVirtualUI());

    window.Web = true;
    TFakeProgramPath path;
    // The recorder is there to prove that the local mail program is not started: in web mode a
    // message takes its place.
    path.AddRecorder(QStringLiteral("xdg-email"));
    TPrintBoxes boxes;
    window.SendFQFile();
    EXPECT_EQ(boxes.Texts, QStringList(QStringLiteral("Der Versand per E-Mail ist nicht konfiguriert.")));
    EXPECT_FALSE(path.WasRun(QStringLiteral("xdg-email")));
    EXPECT_EQ(window.IsEMailExportReady(hint), 0);
    EXPECT_EQ(hint, QStringLiteral("Der Versand per E-Mail ist nicht erlaubt."));
    window.Features = {sfAllowJSROCalcMail};
    EXPECT_EQ(window.IsEMailExportReady(hint), 1);
    EXPECT_EQ(hint, QStringLiteral("Berechnung als E-Mail versenden"));
}

TEST(ModuleWindowPrint, AnUncheckedSectionStaysUncheckedInTheNextWindowOfTheClass) {
    const QString windowClass = QString::fromLatin1(TMarkWindow::staticMetaObject.className());
    {
        TMarkWindow window;
        EXPECT_TRUE(window.Box->WantPrint());
        // The change is stored at once, under the class name of the window and the section name
        // "Eingabe". The window itself ends with the block, so the next one can learn the state
        // just from the stored options.
        window.Box->SetWantPrint(false);
        // The default given to value is true, so a missing entry would fail the test; only a
        // stored false passes.
        EXPECT_EQ(TNormPrintOptions::CalcSections(windowClass).value(QStringLiteral("Eingabe"), true), false);
    }
    {
        TMarkWindow window;
        EXPECT_FALSE(window.Box->WantPrint());
        window.Box->SetWantPrint(true);
    }
    TMarkWindow window;
    EXPECT_TRUE(window.Box->WantPrint());
    // Removes the stored entry, so the next run finds the section at its default again. The test
    // uses EXPECT throughout and therefore gets here even after a failed check.
    uRegisterOptions::RegDeleteValue(QStringLiteral("PrintOptions\\CalcSections"), windowClass);
}

TEST(ModuleWindowExport, OpeningExportierenTwiceListsTheKindsTemplatesOnce) {
    ExportTestFiles::TExportTemplateFolders folders;
    ExportTestFiles::TWorkbookFormat workbooks;
    TPrintWindow window;
    const TECalcKind kind = TECalcKind(1);
    const TECalcKind other = TECalcKind(2);
    // The menu offers templates by calculation kind, so the window is given the kind that two of
    // the three templates name. Fremd belongs to the other kind and must not appear.
    window.Kind = kind;
    folders.Add(true, QStringLiteral("blatt.txt"), QStringLiteral("Datenblatt"),
                {CalcTypes::CalcSCMName(kind)});
    const QString report = folders.Add(true, QStringLiteral("bericht.xlsx"),
                                       QStringLiteral("Bericht"), {CalcTypes::CalcSCMName(kind)});
    folders.Add(true, QStringLiteral("fremd.txt"), QStringLiteral("Fremd"),
                {CalcTypes::CalcSCMName(other)});
    QMenu* menu = window.SubMenu(QStringLiteral("Exportieren"));
    ASSERT_TRUE(menu);
    // Counts the permanent entries before the first opening; the templates are expected behind
    // them.
    const qsizetype fixed = menu->actions().size();
    for (int open = 0; open < 2; ++open) {
        // Emitting the signal fills the menu without showing it. The second round would find six
        // extra entries instead of three if the earlier ones were not removed.
        emit menu->aboutToShow();
        const QList<QAction*> entries = menu->actions();
        // The text template gives one entry and the workbook two, one for the workbook itself and
        // one for its PDF.
        ASSERT_EQ(entries.size(), fixed + 3) << "opened " << open + 1;
        EXPECT_EQ(entries[fixed]->text(), QStringLiteral("Datenblatt"));
        EXPECT_EQ(entries[fixed + 1]->text(), QStringLiteral("Bericht"));
        EXPECT_EQ(entries[fixed + 2]->text(), QStringLiteral("Bericht"));
        EXPECT_EQ(entries[fixed + 2]->property("Tag").toInt(), 1) << "the PDF entry";
    }
    menu->actions().last()->trigger();
    EXPECT_EQ(window.Exports, QStringList(report + QStringLiteral(":pdf")));
}

TEST(ModuleWindowExport, TheReadinessHintsOfTheWebDataExport) {
    QTemporaryDir dir;
    TPrintWindow window;
    QString hint;
    // The conditions are tested in a fixed order: web mode, feature, template file, parameters.
    // Each step below meets just the next one, so each hint names the first condition that still
    // fails.
    EXPECT_EQ(window.IsJSROExportReady(hint), 0);
    EXPECT_EQ(hint, QStringLiteral("Datenexport nicht moeglich: FLUVON laeuft aktuell nicht in einer Webumgebung."));
    window.Web = true;
    EXPECT_EQ(window.IsJSROExportReady(hint), 0);
    EXPECT_EQ(hint, QStringLiteral("Datenexport nicht moeglich: Der Datenexport ins Web ist in der "
                                   "aktuellen FLUVON-Konfiguration deaktiviert."));
    window.Features = {sfAllowJSROExport};
    window.Template = dir.filePath(QStringLiteral("Valve.json"));
    EXPECT_EQ(window.IsJSROExportReady(hint), 0);
    EXPECT_EQ(hint, QStringLiteral("Datenexport nicht moeglich: Die fuer den Datenexport notwendige "
                                   "Template-Datei konnte nicht gefunden werden."));
    // Creates an empty file, which is enough for the template to count as found. The temporary
    // closes it at the end of the statement.
    QFile(window.Template).open(QIODevice::WriteOnly);
    EXPECT_EQ(window.IsJSROExportReady(hint), 1);
    EXPECT_EQ(hint, QStringLiteral("Aktuelle Berechungsdaten an Webseite senden."));
    window.CheckParams = true;
    // Thirteen missing parameters go past the limit of ten: head line, ten names and the line
    // counting the other 3 make 12 lines.
    for (int i = 1; i <= 13; ++i) window.ParamStates.append({false, QStringLiteral("Fehlt %1").arg(i)});
    EXPECT_EQ(window.IsJSROExportReady(hint), 0);
    const QStringList lines = hint.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 12);
    EXPECT_EQ(lines.first(), QStringLiteral("Datenexport nicht moeglich. Folgende Berechnungsparameter "
                                            "fehlen oder sind fehlerhaft:"));
    EXPECT_EQ(lines[10], QStringLiteral("Fehlt 10"));
    EXPECT_EQ(lines.last(), QStringLiteral("+ 3 weitere Fehler."));
}

TEST(ModuleWindowExport, TheSummaryListsTenMissingParametersAndCountsTheRest) {
    QList<QPair<bool, QString>> params;
    for (int i = 1; i <= 15; ++i) params.append({i == 4 || i == 9, QStringLiteral("W%1").arg(i)});
    const QString text = TFormFluvonMain::JSROExportMissingParamsSummary(params, QStringLiteral("Kopf:"));
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 12);
    EXPECT_EQ(lines.first(), QStringLiteral("Kopf:"));
    EXPECT_EQ(lines[1], QStringLiteral("W1"));
    EXPECT_EQ(lines[4], QStringLiteral("W5")) << "available parameters are not listed";
    EXPECT_EQ(lines[10], QStringLiteral("W12"));
    EXPECT_EQ(lines.last(), QStringLiteral("+ 3 weitere Fehler."));
    // Leaves W1 to W3, all missing. Below the limit no counting line is added, and the text
    // doesn't end with a line break.
    params.resize(3);
    EXPECT_EQ(TFormFluvonMain::JSROExportMissingParamsSummary(params, QStringLiteral("K")),
              QStringLiteral("K\r\nW1\r\nW2\r\nW3"));
}

#include "FFluvonPrintTest.moc"
