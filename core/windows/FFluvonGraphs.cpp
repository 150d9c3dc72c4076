// The module window's graph list: the templates read from and written to
// their files, the filters, the tool bar, print marks and hints of the grid,
// the graph options, and the curve window's side of the characteristics.
#include "core/windows/FFluvon.h"

#include "base/forms/DMGui.h"
#include "base/help/UHtmlHelp.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/Translate.h"
#include "core/document/UFQFile.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/graphs/FGraphOptions.h"
#include "core/graphs/FShowGraphics.h"
#include "core/graphs/StdGraphGrid.h"
#include "core/graphs/UCharacteristics.h"
#include "core/graphs/UStdGraphSettings.h"
#include "core/graphs/fCustomChart.h"
#include "core/windows/CalculationList.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QToolBar>
#include <QToolTip>

#include <algorithm>

namespace {

// The grid's delete key removes the current graph; the print link shows the
// hand cursor, a graph's row its hint, and the rows follow the grid's width.
class TStdGraphGridFilter : public QObject {
public:
    // The grid becomes the parent, so the filter goes with the grid and needs no delete of its
    // own. The viewport's address is taken once here, which lets eventFilter compare pointers
    // without calling into the grid.
    TStdGraphGridFilter(std::function<void()> Delete, std::function<QString(int Row)> Hint,
                        TStdGraphGridDelegate* Delegate, QTableWidget* Grid)
        : QObject(Grid), FDelete(std::move(Delete)), FHint(std::move(Hint)), FDelegate(Delegate),
          FGrid(Grid), FViewport(Grid->viewport()) {}

protected:
    // The grid is not asked for anything unless the event is one of ours:
    // while it is being destroyed its viewport still sends events here.
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        // The modifiers must be empty: Shift+Delete and Ctrl+Delete go on to the grid, and so does
        // the Del key of the number pad, which Qt reports with KeypadModifier.
        if (Event->type() == QEvent::KeyPress && Watched == FGrid &&
            static_cast<QKeyEvent*>(Event)->key() == Qt::Key_Delete &&
            static_cast<QKeyEvent*>(Event)->modifiers() == Qt::NoModifier) {
            FDelete();
            return true;
        }
        // The move is looked at but not consumed, so the grid still gets it. The cursor is set on
        // the viewport because that is the widget under the mouse.
        if (Event->type() == QEvent::MouseMove && Watched == FViewport) {
            const QPoint pos = static_cast<QMouseEvent*>(Event)->position().toPoint();
            FGrid->viewport()->setCursor(AnchorAt(pos).isEmpty() ? Qt::ArrowCursor
                                                                 : Qt::PointingHandCursor);
        }
        // The grid is the context object of the queued call, so a call still waiting when the grid
        // dies is dropped instead of running on a dead pointer.
        if (Event->type() == QEvent::Resize && Watched == FViewport)
            // After the columns took the new width.
            QMetaObject::invokeMethod(
                FGrid, [Grid = FGrid] { Grid->resizeRowsToContents(); }, Qt::QueuedConnection);
        // The event is consumed with or without a hint: an empty hint has to hide the text of the
        // row left before, and the view's own tool tip must not appear in its place.
        if (Event->type() == QEvent::ToolTip && Watched == FViewport) {
            auto* help = static_cast<QHelpEvent*>(Event);
            const QModelIndex index = FGrid->indexAt(help->pos());
            const QString hint = index.isValid() ? FHint(index.row()) : QString();
            if (hint.isEmpty())
                QToolTip::hideText();
            else
                QToolTip::showText(help->globalPos(), hint, FGrid->viewport(),
                                   FGrid->visualRect(index));
            return true;
        }
        return false;
    }

private:
    // The delegate is asked in coordinates of the cell, so the cell's top left corner is taken
    // off: position (130, 47) in a cell that starts at (100, 40) becomes (30, 7). An empty result
    // means no cell or no link there.
    QString AnchorAt(const QPoint& Pos) const {
        const QModelIndex index = FGrid->indexAt(Pos);
        if (!index.isValid()) return {};
        const QRect cell = FGrid->visualRect(index);
        return FDelegate->AnchorAt(index.data().toString(), cell.width(), Pos - cell.topLeft(),
                                   FGrid->font());
    }

    std::function<void()> FDelete;
    std::function<QString(int Row)> FHint;
    TStdGraphGridDelegate* FDelegate;
    QTableWidget* FGrid;
    QObject* FViewport;
};

// Walks from the identifier to the file and from the file to its graph list. A null identifier, a
// missing file list or an unknown file gives null, so callers have one pointer to test.
TStdGraphSettingsList* ListOfFile(const QUuid& FileGUID) {
    TFQFileList* files = UFQFile::FQFileList();
    TFQFile* file = files && !FileGUID.isNull() ? files->FileOfGUID(FileGUID, false) : nullptr;
    return file ? UStdGraphSettings::SGSFileConnector()->ObjOfFile(file) : nullptr;
}

} // namespace

// ---- characteristics and the curve window ----

TFormCustomCurves* TFormFluvonMain::GetFormCurves() const {
    return fFormCurves.data();
}

void TFormFluvonMain::RemoveCharacteristic(tCharacteristics* aCharacteristic) {
    if (aCharacteristic && fFormCurves) fFormCurves->DeleteCharacteristic(aCharacteristic);
}

void TFormFluvonMain::ReturnFromChar(const QUuid& AGUID) {
    // The flag stays down while the window list selects. The scope guard raises it on every way
    // out, an exception included, and brings the caption up to date only after the selection is
    // done.
    fSynchronizeChar = false;
    auto restore = qScopeGuard([this] {
        fSynchronizeChar = true;
        ActualizeCharCaption();
    });
    SelectInWindowsList(AGUID);
}

// ---- the graph list ----

void TFormFluvonMain::InitStdGraphSettingsList() {
    // May run more than once for a window: the unique connection keeps Changed from being
    // delivered twice.
    TStdGraphSettingsList* list = StdGraphTemplates();
    connect(list, &TStdGraphSettingsList::Changed, this,
            &TFormFluvonMain::StdGraphSettingsListChange, Qt::UniqueConnection);
    if (DocumentModule()) {
        QString extension;
        // An exception from GetModuleFileExt leaves the extension empty, and the setup goes on
        // with it.
        try {
            extension = GetModuleFileExt();
        } catch (const Exception&) {
        }
        list->SetSCMFileExtension(extension);
        if (const QString folder = StdGraphTemplateFolder(); !folder.isEmpty())
            list->SetTempPath(folder);
        // A change reported while loading would refresh the grid in the middle of it. The blocker
        // ends with this block, so the list can signal again before the grid is written once
        // below.
        const QSignalBlocker block(list);
        list->LoadTemplatesFromFiles();
    }
    WriteStdGraphGrid();
    RefreshStdGrActions();
}

void TFormFluvonMain::StdGraphSettingsListChange() {
    RefreshGraphList();
}

void TFormFluvonMain::RefreshStdGraphForms() {
    TStdGraphSettingsList* own = CurrentStdGrList();
    for (auto it = FGraphForms.begin(); it != FGraphForms.end();) {
        TFormShowGraphics* form = it.value();
        TStdGraphSettings* settings = StdGraphOfGUID(it.key());
        // An entry goes when its window has been closed and destroyed or when no list knows its
        // settings any more.
        if (!form || !settings) {
            if (form) {
                // deleteLater leaves the window alive until control returns to the event loop, so
                // its link to the vanished settings is cut first.
                form->SetSettings(nullptr);
                form->deleteLater();
            }
            // erase hands back the following entry, hence the continue past the increment at the
            // end of the loop.
            it = FGraphForms.erase(it);
            continue;
        }
        // The settings show and hide their open window; that is no change
        // of the calculation's graphs.
        const bool current = own && StdGraphListOf(settings) == own;
        // The pin state is read from the window before SetIsCurrentCalc, which may show or hide
        // that window.
        settings->WantPin = form->WantPin();
        {
            const auto quiet = settings->BlockListSignals();
            settings->SetIsCurrentCalc(current);
        }
        ++it;
    }
}

bool TFormFluvonMain::SaveStdGraphTemplates() {
    // Having no template list counts as success, since nothing is left unsaved.
    return !FStdGraphTemplates || FStdGraphTemplates->SaveTemplatesToFiles();
}

TStdGraphSettings* TFormFluvonMain::StdGraphOfGUID(const QUuid& GUID) const {
    if (GUID.isNull()) return nullptr;
    // The current calculation is asked first, then those of the calculation list in their order,
    // then the templates. The first hit wins, so an identifier held by both a calculation and the
    // templates yields the calculation's graph.
    if (TStdGraphSettingsList* own = CurrentStdGrList())
        if (TStdGraphSettings* settings = own->ByGUID(GUID)) return settings;
    if (fCalculationList)
        for (int32_t i = 0; i < fCalculationList->Count(); ++i)
            if (TStdGraphSettingsList* list = ListOfFile(fCalculationList->Desc(i)->GUID()))
                if (TStdGraphSettings* settings = list->ByGUID(GUID)) return settings;
    return FStdGraphTemplates ? FStdGraphTemplates->ByGUID(GUID) : nullptr;
}

TStdGraphSettingsList* TFormFluvonMain::StdGraphListOf(const TStdGraphSettings* Settings) const {
    // Looks for the object itself in the lists, not for its identifier. FileGUID only tells which
    // further calculation to try; settings found in no list give null.
    if (!Settings) return nullptr;
    for (TStdGraphSettingsList* list : {CurrentStdGrList(), ListOfFile(Settings->FileGUID)})
        if (list && list->IndexOf(Settings) >= 0) return list;
    return FStdGraphTemplates && FStdGraphTemplates->IndexOf(Settings) >= 0 ? FStdGraphTemplates
                                                                            : nullptr;
}

QList<TStdGraphSettings*> TFormFluvonMain::StdGraphGridRows() const {
    QList<TStdGraphSettings*> rows;
    TStdGraphSettingsList* own = CurrentStdGrList();
    const QUuid current = GetCurrentGUID();
    // The size of the lists decides, not the rows the filter lets through. If another calculation
    // has three graphs and the filter hides them, anyGraph is still true and the templates do not
    // appear by themselves.
    bool anyGraph = own && own->Count() > 0;
    // Templates by caption, the current calculation's graphs by caption, the
    // other calculations' by identifier and caption.
    if (own) own->GetSortedList(rows, FStdGrShowAll, false, false, current);
    if (fCalculationList)
        for (int32_t i = 0; i < fCalculationList->Count(); ++i)
            if (TStdGraphSettingsList* list = ListOfFile(fCalculationList->Desc(i)->GUID());
                list && list != own) {
                anyGraph = anyGraph || list->Count() > 0;
                list->GetSortedList(rows, FStdGrShowAll, false, false, current);
            }
    // Templates show when asked for, and by themselves while no document has graphs.
    if (FStdGraphTemplates && (FStdGrShowTempl || !anyGraph))
        FStdGraphTemplates->GetSortedList(rows, false, true, true, current);
    return rows;
}

void TFormFluvonMain::HookCurrentStdGrList() {
    // Lists hooked earlier stay connected when the current calculation changes;
    // CurrentStdGrListChange sorts their signals out.
    if (TStdGraphSettingsList* list = CurrentStdGrList())
        connect(list, &TStdGraphSettingsList::Changed, this,
                &TFormFluvonMain::CurrentStdGrListChange, Qt::UniqueConnection);
}

void TFormFluvonMain::CurrentStdGrListChange() {
    TStdGraphSettingsList* list = CurrentStdGrList();
    // Only a signal sent by the current list marks the data as changed. A late signal from a
    // calculation that is no longer current is ignored, and so is a plain call, where sender() is
    // null.
    if (list && sender() == list) SetDataChanged(true);
}

// ---- commands ----

void TFormFluvonMain::SetStdGrShowAll(bool Value) {
    FStdGrShowAll = Value;
    // setChecked does not emit triggered, so the action's handler, which calls this method, is not
    // entered again.
    if (QAction* action = FrameAction(QStringLiteral("ActionStdGrShowAll")))
        action->setChecked(Value);
    RefreshGraphList();
}

int TFormFluvonMain::ExecuteGraphOptions(TFormGraphOptions& Dialog) {
    return Dialog.exec();
}

void TFormFluvonMain::StdGrProperties() {
    TStdGraphSettings* settings = GetCurrentStdGraphSettings();
    if (!settings) return;
    // An open graph window shows its own options. Without one a modal dialog works on the settings
    // and writes them back only when it is accepted.
    if (TFormShowGraphics* form = FGraphForms.value(settings->GUID)) {
        form->ShowOptions();
    } else {
        TFormGraphOptions dialog(this);
        dialog.SetStdSettings(settings);
        if (ExecuteGraphOptions(dialog) == QDialog::Accepted) dialog.UpdateSettings();
    }
    if (TStdGraphSettingsList* list = StdGraphListOf(settings)) list->ItemChanged(settings);
    RefreshGraphList();
}

void TFormFluvonMain::StdGrHelp() {
    if (UHtmlHelp::FQHtmlHelp) UHtmlHelp::FQHtmlHelp->HelpContext(cStdGrHelpContext, true, false);
}

void TFormFluvonMain::InitGraphActions() {
    QAction* showAll =
        NewFrameAction("ActionStdGrShowAll", QStringLiteral("Graphen aller Berechnungen anzeigen"));
    showAll->setCheckable(true);
    connect(showAll, &QAction::triggered, this, [this](bool Checked) { SetStdGrShowAll(Checked); });
    connect(NewFrameAction("ActionStdGrHelp", QStringLiteral("Hilfe")), &QAction::triggered, this,
            [this] { StdGrHelp(); });
    // This action is fetched, not created, so it must have been registered before this method
    // runs.
    connect(FrameAction(QStringLiteral("ActionStdGrProperties")), &QAction::triggered, this,
            [this] { StdGrProperties(); });
}

// ---- the grid ----

void TFormFluvonMain::InitStdGraphGrid(QTableWidget* Grid) {
    const TDataModuleGUI* gui = DMGui::DataModuleGUI();
    // Without the GUI data module the delegate gets no image list and has to manage with null.
    auto* delegate = new TStdGraphGridDelegate(gui ? &gui->ImageListTB16() : nullptr, Grid);
    delegate->OnAnchorClick = [this](int Row, const QString& Href) {
        GridStdGraphListAnchorClick(Row, Href);
    };
    Grid->setItemDelegate(delegate);
    // Without tracking, moves would arrive only while a button is held, and the hand cursor over a
    // print link would not show.
    Grid->setMouseTracking(true);
    // The row is resolved through its identifier each time a hint is wanted, so no pointer to
    // settings is kept. A row without a graph identifier, or whose graph has been deleted
    // meanwhile, gives no hint.
    const auto hint = [this, Grid](int Row) {
        QTableWidgetItem* cell = Grid->item(Row, cGraphGuidColumn);
        const TStdGraphSettings* settings =
            cell && IsGraphGUIDText(cell->text()) ? StdGraphOfGUID(QUuid(cell->text())) : nullptr;
        return settings ? settings->GetAsHint() : QString();
    };
    // One filter serves two widgets: the grid receives the keys, its viewport the mouse, tool tip
    // and resize events.
    auto* filter = new TStdGraphGridFilter([this] { StdGrDelete(); }, hint, delegate, Grid);
    Grid->installEventFilter(filter);
    Grid->viewport()->installEventFilter(filter);

    auto* bar = new QToolBar(Rtl::Translate(QStringLiteral("Abhaengigkeitsgrafiken")));
    bar->setObjectName(QStringLiteral("BarStdGraphs"));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // A name without a registered action is skipped silently, so the actions have to be created
    // before the grid is set up.
    for (const char* name : {"ActionStdGrNew", "ActionStdGrSaveAsTempl", "ActionStdGrDel",
                             "ActionStdGrCopy", "ActionStdGrProperties", "|", "ActionStdGrShowAll",
                             "ActionStdGrShowTempl", "|", "ActionStdGrHelp"}) {
        if (name[0] == '|')
            bar->addSeparator();
        else if (QAction* action = FrameAction(QString::fromLatin1(name)))
            bar->addAction(action);
    }
    // The grid must already sit in a parent with a box layout; the bar then goes above it as that
    // layout's first entry.
    if (auto* box = qobject_cast<QBoxLayout*>(Grid->parentWidget() ? Grid->parentWidget()->layout()
                                                                   : nullptr))
        box->insertWidget(0, bar);
}
