// The module window's graph list: templates from and to their files, the
// graphs of all calculations, the grid's identifier column, print-mark
// anchors, delete key and hints, the graph options and help, the graph
// window's parameter, and the curve window's side of the characteristics.
#include "core/windows/FFluvon.h"

#include "tests/core/framework/CalcFileTestDocument.h"
#include "tests/core/graphs/CurveWindowFixture.h"

#include "base/forms/YRKComCtrls.h"
#include "base/help/UHtmlHelp.h"
#include "core/document/UFQFile.h"
#include "core/document/UFQFileList.h"
#include "base/forms/UPrintables.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/graphs/FGraphOptions.h"
#include "core/graphs/FShowGraphics.h"
#include "core/graphs/StdGraphGrid.h"
#include "core/graphs/UCharacteristics.h"
#include "core/graphs/UStdGraphSettings.h"
#include "core/graphs/fCustomChart.h"
#include "core/windows/CalculationList.h"
#include "core/windows/FNameDialog.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHelpEvent>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolTip>

#include <gtest/gtest.h>

namespace {

// A graph window that can show any parameter it is given and counts the
// times its options were asked for.
class TOptionsGraphForm : public TFormShowGraphics {
    Q_OBJECT

public:
    using TFormShowGraphics::TFormShowGraphics;
    // Answers as if the options had been confirmed, without opening a dialog. The properties test
    // reads Options to tell that the request went to this window and not to the module window's
    // own options dialog.
    bool ShowOptions() override {
        ++Options;
        return true;
    }
    int Options = 0;
};

// A module window of the test valve whose graph templates live in Folder.
class TGraphWindow : public TFormFluvonMain {
    Q_OBJECT

public:
    // Brings a window up as far as FormCreate with a valve document that is active and already
    // carries Ident. Folder is set in the initialiser list because the templates are read during
    // construction through StdGraphTemplateFolder, and this override is reached only from this
    // constructor's body, not from the base constructor.
    explicit TGraphWindow(const QString& AFolder = QString(),
                          const QString& Ident = QStringLiteral("V1"))
        : Folder(AFolder) {
        // The window becomes the document's Qt parent and deletes it on destruction. A test that
        // keeps the document longer must take it out with setParent(nullptr) first.
        Document = new TValveDocument(this);
        SetSuperCalcModule(Document);
        Document->Storno();
        Document->SetActive(true);
        Document->Identifier()->SetText(Ident);
        FormCreate();
    }
    QString StdGraphTemplateFolder() const override { return Folder; }
    // Replaces the modal run of the options dialog. It notes the title and the caption the dialog
    // came with before it writes anything, so OptionsShown holds the graph's old caption even when
    // NewCaption is then entered.
    int ExecuteGraphOptions(TFormGraphOptions& Dialog) override {
        OptionsTitle = Dialog.windowTitle();
        OptionsShown = Dialog.GetGrCaption();
        // Null and empty differ here: a NewCaption never assigned is null and cancels, while
        // QStringLiteral("") is empty but not null, so the dialog is accepted with an empty
        // caption.
        if (NewCaption.isNull()) return QDialog::Rejected;
        Dialog.SetGrCaption(NewCaption);
        Dialog.SetGrDescription(NewNote);
        return QDialog::Accepted;
    }
    // Accepts the name dialog with NextIdent, which has to be set before the call that opens the
    // dialog; AddCopy does both in that order.
    int ExecuteNameDialog(TFormNameDialog& Dialog) override {
        Dialog.SetIdent(NextIdent);
        return QDialog::Accepted;
    }
    // A copy of the current document under a new identifier, current now.
    void AddCopy(const QString& Ident) {
        NextIdent = Ident;
        // ASSERT_TRUE leaves only this helper, not the calling test. After a failed copy the test
        // is marked as failed but runs on with the old document still current.
        ASSERT_TRUE(CopySCM(Document, true));
    }
    // The form gets the window as parent, which is how the tests find it with findChild. With
    // RealGraphForms set, the base class decides on the form and no options are counted.
    TFormShowGraphics* NewGraphForm() override {
        if (RealGraphForms) return TFormFluvonMain::NewGraphForm();
        return new TOptionsGraphForm(this);
    }
    // Puts the test's curve window in the place GetFormCurves reads. Tests call this themselves
    // when they need one; until then GetFormCurves returns null.
    void CreateFormCurves() override { fFormCurves = new TTestCurves(this); }
    using TFormFluvonMain::FrameAction;
    using TFormFluvonMain::PageControlHelp;
    // A graph of the current calculation.
    TStdGraphSettings* AddGraph(const QString& Title,
                                const QString& Parameter = QStringLiteral("Outlet")) {
        // The list takes over the settings and hands back a plain pointer, valid only while the
        // list still holds the graph. The grid is rebuilt at once, so row numbers found before
        // this call may no longer fit.
        auto settings = std::make_unique<TStdGraphSettings>();
        settings->Title = Title;
        settings->YParameter = Parameter;
        // Ties the graph to the calculation that is current now. A graph added after AddCopy
        // therefore belongs to the copy, not to the calculation copied from.
        settings->FileGUID = GetCurrentGUID();
        TStdGraphSettings* added = CurrentStdGrList()->Add(std::move(settings));
        RefreshGraphList();
        return added;
    }
    TStdGraphSettings* AddTemplate(const QString& Title,
                                   const QString& Parameter = QStringLiteral("Outlet")) {
        // Unlike AddGraph this sets no FileGUID, as a template belongs to no calculation, and it
        // does not rebuild the grid. A test that wants to see the row calls RefreshGraphList or
        // SetStdGrShowTempl afterwards.
        auto settings = std::make_unique<TStdGraphSettings>();
        settings->Title = Title;
        settings->YParameter = Parameter;
        return StdGraphTemplates()->Add(std::move(settings));
    }
    // The captions of the grid's graphs in row order; a hint row by its key.
    QStringList Titles() {
        QStringList result;
        QTableWidget* grid = GridStdGraphList();
        for (int row = 0; row < grid->rowCount(); ++row) {
            const QString key = grid->item(row, cGraphGuidColumn)->text();
            // A hint row has a word such as TemplateHint in the identifier column. QUuid turns
            // that into a null identifier, no graph is found for it, and the word itself goes into
            // the result.
            const TStdGraphSettings* settings = StdGraphOfGUID(QUuid(key));
            result << (settings ? settings->Title : key);
        }
        return result;
    }
    // The calculation each graph's row names.
    QStringList Idents() {
        // The pattern takes the text between "Berechnung: " and the closing font tag, so
        // "Berechnung: Ventil 2</font>" gives "Ventil 2". Rows without a match are left out, which
        // means an index in the result need not be a row number.
        static const QRegularExpression cIdent(QStringLiteral("Berechnung: ([^<]*)</font>"));
        QStringList result;
        QTableWidget* grid = GridStdGraphList();
        for (int row = 0; row < grid->rowCount(); ++row)
            if (const auto match = cIdent.match(grid->item(row, 0)->text()); match.hasMatch())
                result << match.captured(1);
        return result;
    }
    // Returns the first row with this title, or -1 if there is none. Callers that go on to use the
    // item need the title to be listed, because the table has no item in row -1. It is worked out
    // anew on each call since sorting and templates move the rows.
    int RowOf(const QString& Title) { return int(Titles().indexOf(Title)); }

    // Not an owning pointer: the document lives and dies with the window through the Qt parent set
    // in the constructor.
    TValveDocument* Document;
    QString Folder;
    QString NextIdent;
    QString NewCaption;
    QString NewNote;
    QString OptionsTitle;
    QString OptionsShown;
    bool RealGraphForms = false;
};

// Answers message boxes with one fixed result and keeps their texts, so that no test waits for a
// user. The hook holds this object's address, so the object must stay in place while it is
// installed.
struct TGraphBoxes {
    explicit TGraphBoxes(TModalResult AAnswer = mrOk) : Answer(AAnswer) {
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& Content) {
            Texts << Content.Text;
            return Answer;
        });
    }
    // Sets the hook to null instead of putting an earlier one back. Two of these objects must
    // therefore not overlap, which is why some tests put one in a block of its own.
    ~TGraphBoxes() { YRKComCtrls::SetMessageDlgHook(nullptr); }
    TModalResult Answer;
    QStringList Texts;
};

// Sorting by name gives the tests a fixed order to compare with, whatever order the file system
// lists the files in.
QStringList TemplateFiles(const QString& Folder) {
    return QDir(Folder).entryList({QStringLiteral("*.fqsgx")}, QDir::Files, QDir::Name);
}

} // namespace

TEST(ModuleWindowGraphTemplates, AreReadWhenTheWindowIsMadeAndWrittenBackWhenItCloses) {
    QTemporaryDir dir;
    TStdGraphSettings stored;
    stored.Title = QStringLiteral("Austritt");
    stored.YParameter = QStringLiteral("Outlet");
    ASSERT_TRUE(stored.SaveToFile(dir.filePath(QStringLiteral("FCV_Austritt.fqsgx"))));
    // Templates of another calculation class are not the window's.
    stored.Title = QStringLiteral("Fremd");
    // The same settings object is written a second time, so the two files differ in title and name
    // prefix only. The window below must pick up FCV_ and leave FSV_ alone.
    ASSERT_TRUE(stored.SaveToFile(dir.filePath(QStringLiteral("FSV_Fremd.fqsgx"))));

    TGraphBoxes boxes;
    // Created on the heap because closing the window also deletes it; the guarded pointer below
    // turns null when that has happened.
    auto* window = new TGraphWindow(dir.path());
    QPointer<TGraphWindow> alive(window);
    ASSERT_EQ(window->StdGraphTemplates()->Count(), 1);
    EXPECT_EQ(window->StdGraphTemplates()->Item(0)->Title, QStringLiteral("Austritt"));
    EXPECT_EQ(window->Titles(), (QStringList{"TemplateHint", "Austritt"}))
        << "a calculation without graphs shows the templates under their hint";
    EXPECT_TRUE(window->FrameAction(QStringLiteral("ActionStdGrNew"))->isEnabled());

    // The parameter differs from the default Outlet so that the last check can tell that it went
    // through the template file and back.
    window->AddGraph(QStringLiteral("Hub"), QStringLiteral("Stroke"));
    QTableWidget* grid = window->GridStdGraphList();
    // StdGrSaveAsTemplate works on the grid's current row, so the graph has to be selected first.
    grid->setCurrentCell(window->RowOf(QStringLiteral("Hub")), 0);
    window->StdGrSaveAsTemplate();
    ASSERT_EQ(window->StdGraphTemplates()->Count(), 2);

    window->CreateFormCurves();
    QPointer<TFormCustomCurves> curves = window->GetFormCurves();
    curves->show();
    // Adding the graph has marked the document as changed; the mark is cleared before the window
    // is closed.
    window->SetDataChanged(false);
    EXPECT_TRUE(window->close());
    // Either outcome counts as closed: the guarded pointer is null if the curve window has been
    // deleted, otherwise it must be hidden.
    EXPECT_TRUE(!curves || !curves->isVisible()) << "the curve window closes with the window";
    EXPECT_EQ(TemplateFiles(dir.path()),
              (QStringList{QStringLiteral("FCV_Austritt.fqsgx"), QStringLiteral("FCV_Hub.fqsgx"),
                           QStringLiteral("FSV_Fremd.fqsgx")}));
    // No event loop runs in the test, so a pending deletion would stay in the queue. Sending the
    // DeferredDelete events by hand carries it out before alive is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(alive);

    // A second window on the same folder shows that the files written at closing can be read
    // again. Item 1 is the new Hub template, after Austritt.
    TGraphWindow next(dir.path());
    ASSERT_EQ(next.StdGraphTemplates()->Count(), 2);
    EXPECT_EQ(next.StdGraphTemplates()->Item(1)->YParameter, QStringLiteral("Stroke"));
}

TEST(ModuleWindowGraphs, AllCalculationsShowTheirGraphsUnderTheirIdentifiers) {
    TGraphBoxes boxes;
    TGraphWindow window(QString(), QStringLiteral("Ventil 1"));
    window.AddGraph(QStringLiteral("A"));
    // An untouched new document would give way to the copy.
    window.SetDataChanged(true);
    window.AddCopy(QStringLiteral("Ventil 2"));
    ASSERT_EQ(window.CurrentStdGrList()->Count(), 1)
        << "the copy takes the graphs of the calculation";
    // Renaming the copied graph tells it apart from the original A. As B is added after C, the
    // expected order B, C can only come from sorting by caption, not from the order of adding.
    window.CurrentStdGrList()->Item(0)->Title = QStringLiteral("C");
    window.AddGraph(QStringLiteral("B"));
    window.AddTemplate(QStringLiteral("T"));
    window.RefreshGraphList();
    EXPECT_EQ(window.Titles(), (QStringList{QStringLiteral("B"), QStringLiteral("C")}))
        << "the current calculation's graphs by caption; templates only while no document has "
           "graphs";
    EXPECT_EQ(window.Idents(),
              (QStringList{QStringLiteral("Ventil 2"), QStringLiteral("Ventil 2")}))
        << "the row names the identifier, not the window title " << window.GetTitle().toStdString();

    window.FrameAction(QStringLiteral("ActionStdGrShowAll"))->trigger();
    EXPECT_TRUE(window.StdGrShowAll());
    EXPECT_TRUE(window.FrameAction(QStringLiteral("ActionStdGrShowAll"))->isChecked());
    // A comes last although its caption sorts first: the rows are grouped by calculation, the
    // current one in front, and only within a group does the caption decide.
    EXPECT_EQ(window.Titles(),
              (QStringList{QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("A")}));
    EXPECT_EQ(window.Idents(), (QStringList{QStringLiteral("Ventil 2"), QStringLiteral("Ventil 2"),
                                            QStringLiteral("Ventil 1")}));
    window.SetStdGrShowTempl(true);
    EXPECT_EQ(window.Titles(),
              (QStringList{"TemplateHint", QStringLiteral("T"), QStringLiteral("B"),
                           QStringLiteral("C"), QStringLiteral("A")}))
        << "templates, the current calculation, other calculations";

    // A double click on another calculation's graph makes that calculation current.
    const QUuid second = window.GetCurrentGUID();
    window.ResetLastPrinterClick();
    // Calls the handler directly with a row and a column instead of sending mouse events. The row
    // is looked up at this moment because the templates shown above have moved it.
    window.GridStdGraphListDblClick(window.RowOf(QStringLiteral("A")), 1);
    EXPECT_NE(window.GetCurrentGUID(), second);
    EXPECT_EQ(window.Document->Identifier()->GetText(), QStringLiteral("Ventil 1"));
    // After the switch Ventil 1 is the current calculation, so A moves ahead of B and C while the
    // templates stay on top.
    EXPECT_EQ(window.Titles(),
              (QStringList{"TemplateHint", QStringLiteral("T"), QStringLiteral("A"),
                           QStringLiteral("B"), QStringLiteral("C")}));
    auto* form = window.findChild<TOptionsGraphForm*>();
    ASSERT_TRUE(form) << "and opens its graph window";
    EXPECT_TRUE(form->isVisible());

    // The graph window shows only while its calculation is current.
    window.SelectInWindowsList(second);
    window.RefreshGraphList();
    EXPECT_FALSE(form->isVisible());
    // Desc(0) is the calculation the window started with, Ventil 1, which the open graph window
    // belongs to.
    window.SelectInWindowsList(window.CalculationList()->Desc(0)->GUID());
    window.RefreshGraphList();
    EXPECT_TRUE(form->isVisible());

    // The identifier column follows a changed identifier.
    window.Document->Identifier()->SetText(QStringLiteral("Ventil 1a"));
    window.IdentifierChanged(true);
    EXPECT_TRUE(window.GridStdGraphList()
                    ->item(window.RowOf(QStringLiteral("A")), 0)
                    ->text()
                    .contains(QStringLiteral("Berechnung: Ventil 1a</font>")));
}

TEST(ModuleWindowGraphs, PropertiesEditTheSettingsOrRunTheOpenWindowsOptions) {
    TGraphWindow window;
    TStdGraphSettings* graph = window.AddGraph(QStringLiteral("Austritt"));
    QTableWidget* grid = window.GridStdGraphList();
    QAction* properties = window.FrameAction(QStringLiteral("ActionStdGrProperties"));
    grid->setCurrentCell(0, 0);
    ASSERT_TRUE(properties->isEnabled());

    // NewCaption is still null in this first run, so the dialog is cancelled. The dialog title and
    // the caption it was opened with have been recorded all the same.
    properties->trigger();
    EXPECT_EQ(window.OptionsTitle, QStringLiteral("Grafik Einstellungen"));
    EXPECT_EQ(window.OptionsShown, QStringLiteral("Austritt"));
    EXPECT_EQ(graph->Title, QStringLiteral("Austritt")) << "cancelled";

    window.NewCaption = QStringLiteral("Austrittsdruck");
    window.NewNote = QStringLiteral("Zeile 1\nZeile 2");
    properties->trigger();
    EXPECT_EQ(graph->Title, QStringLiteral("Austrittsdruck"));
    EXPECT_EQ(graph->Description, QStringLiteral("Zeile 1\nZeile 2"));
    EXPECT_EQ(window.Titles(), QStringList{QStringLiteral("Austrittsdruck")});

    window.NewCaption = QStringLiteral("");
    properties->trigger();
    EXPECT_EQ(graph->Title, QStringLiteral("Austrittsdruck")) << "an empty title keeps the caption";

    // With its graph window open, the window's own options run.
    window.ResetLastPrinterClick();
    window.GridStdGraphListDblClick(0, 1);
    auto* form = window.findChild<TOptionsGraphForm*>();
    ASSERT_TRUE(form);
    // Cleared because the earlier runs have filled it. If it is still empty after the trigger, the
    // module window's own dialog was not used.
    window.OptionsTitle.clear();
    grid->setCurrentCell(0, 0);
    properties->trigger();
    EXPECT_EQ(form->Options, 1);
    EXPECT_TRUE(window.OptionsTitle.isEmpty());
}

TEST(ModuleWindowGraphs, TheDeleteKeyRemovesTheCurrentGraph) {
    TGraphWindow window;
    window.AddGraph(QStringLiteral("A"));
    window.AddTemplate(QStringLiteral("T"));
    window.SetStdGrShowTempl(true);
    QTableWidget* grid = window.GridStdGraphList();
    {
        // The block ends the life of this hook before the one that answers mrYes is installed.
        // Answering mrNo must leave the template in the list.
        TGraphBoxes no(mrNo);
        grid->setCurrentCell(window.RowOf(QStringLiteral("T")), 0);
        QTest::keyClick(grid, Qt::Key_Delete);
        EXPECT_EQ(no.Texts, QStringList(QStringLiteral("Moechten Sie die Vorlage loeschen?")));
        EXPECT_EQ(window.StdGraphTemplates()->Count(), 1);
    }
    // This hook would confirm a question, but its main use here is to record one: an empty Texts
    // shows that no message box appeared.
    TGraphBoxes boxes(mrYes);
    grid->setCurrentCell(window.RowOf(QStringLiteral("A")), 0);
    QTest::keyClick(grid, Qt::Key_Delete);
    EXPECT_EQ(window.CurrentStdGrList()->Count(), 0);
    EXPECT_TRUE(boxes.Texts.isEmpty()) << "a calculation's graph goes without asking";
    EXPECT_EQ(window.Titles(), (QStringList{"TemplateHint", "T"}));
}

TEST(ModuleWindowGraphs, TheGridShowsTheGraphsHintAndDrawsThePrintMarkAsAnAnchor) {
    TGraphWindow window;
    TStdGraphSettings* printed = window.AddGraph(QStringLiteral("Gedruckt"));
    printed->Description = QStringLiteral("Eine Notiz");
    TStdGraphSettings* notPrinted = window.AddGraph(QStringLiteral("Ohne"));
    // Only this graph has its mark changed. The other one keeps the value new settings start with,
    // which the print image expected further down shows to be true.
    notPrinted->WantPrint = false;
    window.RefreshGraphList();
    QTableWidget* grid = window.GridStdGraphList();
    window.resize(900, 600);
    window.show();
    // The window is shown with the grid's page in front and pending events are handled, so that
    // the rows are laid out before visualItemRect and the mouse positions are used.
    window.PageControlHelp->setCurrentWidget(grid->parentWidget());
    QCoreApplication::processEvents();

    // The hint of a row is its graph's.
    const QRect cell =
        grid->visualItemRect(grid->item(window.RowOf(QStringLiteral("Gedruckt")), 0));
    // The event takes the position twice: in viewport coordinates, by which the row is found, and
    // in screen coordinates. It is sent straight to the viewport, so no hover delay is involved.
    QHelpEvent help(QEvent::ToolTip, cell.center(), grid->viewport()->mapToGlobal(cell.center()));
    QApplication::sendEvent(grid->viewport(), &help);
    EXPECT_EQ(
        QToolTip::text(),
        QStringLiteral(
            "<b>Gedruckt</b><br><b>Berechnung:</b> V1<br><b>Grafik:</b> Outlet = f()<hr><font "
            "color=\"gray\">Eine Notiz</font>"));
    QToolTip::hideText();
    window.AddTemplate(QStringLiteral("Muster"));
    window.SetStdGrShowTempl(true);
    // Measured only after the templates have been switched on, since their rows did not exist
    // before and push the graphs down.
    const QRect templ = grid->visualItemRect(grid->item(window.RowOf(QStringLiteral("Muster")), 0));
    QHelpEvent templHelp(QEvent::ToolTip, templ.center(),
                         grid->viewport()->mapToGlobal(templ.center()));
    QApplication::sendEvent(grid->viewport(), &templHelp);
    EXPECT_EQ(QToolTip::text(), QStringLiteral("<b>Muster</b> (Vorlage)"));
    QToolTip::hideText();
    window.SetStdGrShowTempl(false);

    // The print mark is the row's link: the print image while the graph is
    // printed, the crossed one while not; a click on it toggles the mark.
    const auto text = [&](const QString& Title) {
        // Reads the cell again on each call. A click on the mark rewrites the text, so a stored
        // copy would still show the old image.
        return grid->item(window.RowOf(Title), 0)->text();
    };
    EXPECT_TRUE(text(QStringLiteral("Gedruckt"))
                    .contains(QStringLiteral("<a href=\"print\"><img src=\"idx:15\"")));
    EXPECT_TRUE(text(QStringLiteral("Ohne"))
                    .contains(QStringLiteral("<a href=\"print\"><img src=\"idx:769\"")));
    auto* delegate = dynamic_cast<TStdGraphGridDelegate*>(grid->itemDelegate());
    ASSERT_TRUE(delegate);
    const QRect ohne = grid->visualItemRect(grid->item(window.RowOf(QStringLiteral("Ohne")), 0));
    // A null point means that no link has been found yet. A hit adds at least 2 to x and 8 to y of
    // the cell's corner: with the corner at (0, 30) and x = 10 the result is (12, 38), which ends
    // the loop.
    QPoint link;
    for (int x = 0; x < ohne.width() && link.isNull(); ++x)
        if (delegate->AnchorAt(text(QStringLiteral("Ohne")), ohne.width(), QPoint(x + 2, 8),
                               grid->font()) == QStringLiteral("print"))
            link = ohne.topLeft() + QPoint(x + 2, 8);
    ASSERT_FALSE(link.isNull());
    // AnchorAt was asked with positions inside the cell, whereas the click needs viewport
    // coordinates; that is why the cell's corner was added to link.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, link);
    EXPECT_TRUE(notPrinted->WantPrint);
    EXPECT_TRUE(text(QStringLiteral("Ohne")).contains(QStringLiteral("idx:15")));
    // Same height as the hit, but 4 pixels from the right edge and so outside the link. A second
    // toggle would have set WantPrint back to false.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      ohne.topLeft() + QPoint(ohne.width() - 4, 8));
    EXPECT_TRUE(notPrinted->WantPrint) << "beside the link nothing changes";

    // The graph tab's tool bar carries the graph commands.
    auto* bar = grid->parentWidget()->findChild<QToolBar*>(QStringLiteral("BarStdGraphs"));
    ASSERT_TRUE(bar);
    QStringList names;
    for (QAction* action : bar->actions())
        if (!action->isSeparator()) names << action->objectName();
    EXPECT_EQ(names, (QStringList{"ActionStdGrNew", "ActionStdGrSaveAsTempl", "ActionStdGrDel",
                                  "ActionStdGrCopy", "ActionStdGrProperties", "ActionStdGrShowAll",
                                  "ActionStdGrShowTempl", "ActionStdGrHelp"}));
}

namespace {

// Records the context help asked for.
class TRecordingHelp : public THtmlHelp {
public:
    // Only notes the context number and reports 1 without opening any help. The number is kept as
    // a signed value to match the list the test compares with.
    int32_t HelpContext(uint32_t AContextId, bool, bool) override {
        Contexts << int32_t(AContextId);
        return 1;
    }
    QList<int32_t> Contexts;
};

} // namespace

TEST(ModuleWindowGraphs, HilfeOpensTheHelpOfTheGraphs) {
    TRecordingHelp help;
    THtmlHelp* previous = UHtmlHelp::FQHtmlHelp;
    // The help object is global while help lives on the stack. The guard is declared after help
    // and thus runs before help is destroyed, so the global pointer never refers to a dead object.
    // The window, declared last, goes first.
    UHtmlHelp::FQHtmlHelp = &help;
    auto restore = qScopeGuard([&] { UHtmlHelp::FQHtmlHelp = previous; });
    TGraphWindow window;
    window.FrameAction(QStringLiteral("ActionStdGrHelp"))->trigger();
    EXPECT_EQ(help.Contexts, QList<int32_t>{101001});
}

TEST(ModuleWindowGraphs, AReadFileBringsItsGraphsAndTheirChangesMarkTheDocumentChanged) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Gelesen.FCV"));
    {
        // The writer ends with this block, before the file is opened. The graph found later
        // therefore comes from the file and not from a calculation still in memory.
        TGraphWindow writer(QString(), QStringLiteral("Gelesen"));
        writer.AddGraph(QStringLiteral("Austritt"))->Description = QStringLiteral("gespeichert");
        TGraphBoxes boxes;
        ASSERT_TRUE(writer.SaveFile(dtYes, false, path, true));
    }
    TGraphBoxes boxes;
    TGraphWindow window;
    ASSERT_TRUE(window.OpenFile(dtDlg, true, true, path, false, QString(),
                                QStringLiteral("FileOpen.Default")));
    // Opening must leave the document unchanged; without this starting point the two checks at the
    // end would say nothing about the template and the graph.
    ASSERT_FALSE(window.GetDataChanged());
    // The graphs come with the file, as graphs of the read calculation.
    EXPECT_EQ(window.Titles(), QStringList{QStringLiteral("Austritt")});
    EXPECT_EQ(window.Idents(), QStringList{QStringLiteral("Gelesen")});
    ASSERT_EQ(window.CurrentStdGrList()->Count(), 1);
    EXPECT_EQ(window.CurrentStdGrList()->Item(0)->Description, QStringLiteral("gespeichert"));
    EXPECT_EQ(window.CurrentStdGrList()->Item(0)->FileGUID, window.GetCurrentGUID());
    window.AddTemplate(QStringLiteral("T"));
    EXPECT_FALSE(window.GetDataChanged()) << "a template is no change of the document";
    window.AddGraph(QStringLiteral("A"));
    EXPECT_TRUE(window.GetDataChanged());
}

TEST(ModuleWindowGraphs, TheGraphWindowTakesTheParameterAndTheGraphsSettings) {
    TGraphWindow window;
    // With this set, CreateGraphForm below builds the module window's normal graph window in place
    // of the counting one.
    window.RealGraphForms = true;
    TFormShowGraphics form;
    // Both a parameter and a source are required; leaving out either one makes InitParameters
    // return false.
    EXPECT_FALSE(form.InitParameters(window.CalcSource, nullptr, true));
    EXPECT_FALSE(form.InitParameters(nullptr, window.Document->Main()->Outlet(), true));
    // The new settings name no parameter yet. The check on YParameter shows that InitParameters
    // enters the parameter's name into them.
    form.NewSettings();
    ASSERT_TRUE(form.InitParameters(window.CalcSource, window.Document->Main()->Outlet(), true));
    EXPECT_EQ(form.Parameter(), window.Document->Main()->Outlet());
    ASSERT_TRUE(form.Settings());
    EXPECT_EQ(form.Settings()->YParameter, QStringLiteral("Outlet"));

    TStdGraphSettings* graph = window.AddGraph(QStringLiteral("Austritt"));
    TFormShowGraphics* opened = window.CreateGraphForm(graph);
    ASSERT_TRUE(opened) << "the window's own graph window accepts the parameter";
    // Compares addresses: the graph window works on the settings object in the calculation's list,
    // not on a copy of it.
    EXPECT_EQ(opened->Settings(), graph);
    // The graph's caption, then the calculation it belongs to.
    EXPECT_EQ(opened->windowTitle(), QStringLiteral("Austritt - V1"));
    EXPECT_EQ(opened->Parameter(), window.Document->Main()->Outlet());
}

TEST(ModuleWindowCharacteristics, TheCurveWindowFollowsTheDocumentsAndLosesAClosedOne) {
    TGraphBoxes boxes;
    TGraphWindow window(QString(), QStringLiteral("K1"));
    EXPECT_EQ(window.GetFormCurves(), nullptr) << "the base window has no curve window";
    window.CreateFormCurves();
    auto* curves = static_cast<TTestCurves*>(window.GetFormCurves());
    ASSERT_TRUE(curves);
    // Makes characteristics for the current calculation and lists them in the curve window. The
    // plain pointer is taken before the move, because afterwards chars is empty and the window
    // owns the object; the curve window is only given the pointer.
    auto make = [&](const QString& Title) {
        auto chars = ValidCharacteristics(window.Document, Title);
        EXPECT_EQ(chars->GUID(), window.GetCurrentGUID());
        tCharacteristics* result = chars.get();
        window.SetCharacteristics(std::move(chars));
        curves->AddCharacteristic(result);
        return result;
    };
    tCharacteristics* first = make(QStringLiteral("K1"));
    const QUuid firstGUID = window.GetCurrentGUID();
    window.SetDataChanged(true);
    window.AddCopy(QStringLiteral("K2"));
    tCharacteristics* second = make(QStringLiteral("K2"));
    ASSERT_EQ(curves->CharacteristicCount(), 2);
    EXPECT_EQ(curves->GetSelectedCharacteristic(), second);

    window.SetCharIsCalculated(true);
    EXPECT_TRUE(curves->UpToDate()) << "the shown characteristics follow their document";
    // Marks K1 as not calculated while K2 is. After the switch UpToDate has to turn false, which
    // shows that the state goes with the selected calculation.
    window.CalculationList()->Desc(0)->fCharIsCalculated = false;
    window.SelectInWindowsList(firstGUID);
    EXPECT_EQ(curves->GetSelectedCharacteristic(), first) << "the curve window follows the switch";
    EXPECT_FALSE(curves->UpToDate());

    // Returning from the curve window makes the document current.
    window.ReturnFromChar(window.CalculationList()->Desc(1)->GUID());
    EXPECT_TRUE(window.SynchronizeChar());
    EXPECT_EQ(window.Document->Identifier()->GetText(), QStringLiteral("K2"));
    EXPECT_EQ(curves->GetSelectedCharacteristic(), second);

    // The new title comes first, the old one second; the old title picks the entry to rename.
    curves->RenameCharacteristic(QStringLiteral("K2 neu"), QStringLiteral("K2"));
    EXPECT_EQ(second->Title(), QStringLiteral("K2 neu"));

    // Closing a document takes its characteristics out of the curve window.
    window.SetDataChanged(false);
    // Closes K2, the current calculation. The pointer second is not used from here on, as its
    // object belonged to the window's side of that calculation.
    ASSERT_TRUE(window.CloseCalculation(dtNo, dtNo));
    EXPECT_EQ(curves->CharacteristicCount(), 1);
    EXPECT_EQ(curves->Characteristic(), first);

    // A local object will do because the curve window refuses it and so keeps no pointer to it
    // beyond the test.
    tCharacteristics invalid;
    invalid.SetValid(false);
    curves->AddCharacteristic(&invalid);
    EXPECT_EQ(curves->CharacteristicCount(), 1) << "only valid characteristics are listed";
}

// A closed window frees the calculation files of its calculations with
// their graphs; a document that outlives the window keeps its file.
TEST(ModuleWindowGraphs, AClosedWindowFreesTheFilesOfTheCalculationsThatGoWithIt) {
    // Counts in the program-wide list of printable components, which can still be asked after the
    // window is gone. Each graph whose FileGUID matches adds one, other kinds of component are
    // skipped by the cast.
    const auto graphsOf = [](const QUuid& File) {
        int32_t count = 0;
        TPrintableComponentList* components = UPrintables::PrintableComponents();
        for (int32_t i = 0; i < components->Count(); ++i)
            if (auto* settings = qobject_cast<TStdGraphSettings*>(components->Items(i)))
                count += settings->FileGUID == File;
        return count;
    };
    const auto hasFile = [](const QUuid& File) {
        return UFQFile::FQFileList()->FileOfGUID(File, false) != nullptr;
    };
    QUuid first, second;
    {
        TGraphBoxes boxes;
        TGraphWindow window(QString(), QStringLiteral("Ventil 1"));
        window.AddGraph(QStringLiteral("A"));
        first = window.GetCurrentGUID();
        window.SetDataChanged(true);
        window.AddCopy(QStringLiteral("Ventil 2"));
        window.AddGraph(QStringLiteral("B"));
        second = window.GetCurrentGUID();
        ASSERT_NE(first, second);
        ASSERT_TRUE(hasFile(first) && hasFile(second));
        // The copy has taken a graph over from the first calculation, yet the count stays at 1, so
        // the copied graph carries the copy's identifier.
        EXPECT_EQ(graphsOf(first), 1);
    }
    EXPECT_FALSE(hasFile(first));
    EXPECT_FALSE(hasFile(second));
    // Neither count can be negative, so a sum of 0 means that both calculations have lost their
    // graphs.
    EXPECT_EQ(graphsOf(first) + graphsOf(second), 0);

    std::unique_ptr<TValveDocument> document;
    QUuid kept;
    {
        TGraphWindow window;
        window.AddGraph(QStringLiteral("C"));
        kept = window.GetCurrentGUID();
        // Ownership moves from the window to the pointer outside the block. Without clearing the
        // parent the window would delete the document at the end of the block, and the later reset
        // would delete it a second time.
        document.reset(window.Document);
        document->setParent(nullptr);
    }
    EXPECT_TRUE(hasFile(kept)) << "the document still stands";
    EXPECT_EQ(graphsOf(kept), 1);
    // Deleting the document leaves its file in the program-wide list, so the test removes the file
    // itself and later tests find no leftover entry.
    document.reset();
    UFQFile::FQFileList()->Delete(UFQFile::FQFileList()->FileOfGUID(kept, false), true);
}

#include "FFluvonGraphsTest.moc"
