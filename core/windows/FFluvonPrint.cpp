// The module window's characteristics and dependency graphs, its printing,
// PDF export and the mail commands.
#include "core/windows/FFluvon.h"

#include "base/forms/DMGui.h"
#include "base/forms/YRKComCtrls.h"
#include "base/hostedservice/FQVirtualUI_SDK.h"
#include "base/hostedservice/Fluvon.SaaS.Configuration.h"
#include "base/hostedservice/Fluvon.SaaS.JSROParam.h"
#include "base/procs/BasicProc.h"
#include "base/hostedservice/Fluvon.SaaS.Decl.h"
#include "base/rtl/Translate.h"
#include "base/text/StrFuncFiles.h"
#include "core/document/UFQFile.h"
#include "core/export/UExportTemplates.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/graphs/FSelectStdGrTemplate.h"
#include "core/graphs/FShowGraphics.h"
#include "core/graphs/UCharacteristics.h"
#include "core/graphs/StdGraphGrid.h"
#include "core/graphs/UStdGraphSettings.h"
#include "core/graphs/fCustomChart.h"
#include "core/controls/AAGroupBox.h"
#include "core/controls/ExtCalcControls.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/print/FQPrintManager.h"
#include "core/print/NormPrintOptions.h"
#include "core/windows/CalculationList.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QHeaderView>
#include <QKeySequence>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QFileDialog>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <algorithm>

namespace {

// Image of the graph tab without graphs, and with some.
constexpr int cNoGraphsImage = 75;
constexpr int cGraphsImage = 213;

} // namespace

// ---- characteristics ----

tCharacteristics* TFormFluvonMain::GetCharacteristics() const {
    // The characteristics belong to the description of the list's current calculation, so the
    // result changes with the selection. Null means that there is no list, no current item or no
    // characteristics yet. The pointer is borrowed: the item keeps ownership, and
    // SetCharacteristics ends its life.
    tCalculationDescription* item = fCalculationList ? fCalculationList->Item() : nullptr;
    return item ? item->fCharacteristics.get() : nullptr;
}

// Takes ownership and replaces the current calculation's set, which destroys the old one; pointers
// obtained earlier from GetCharacteristics must not be used afterwards. Without a current item
// there is nowhere to store Value, and it is destroyed when the call returns.
void TFormFluvonMain::SetCharacteristics(std::unique_ptr<tCharacteristics> Value) {
    if (tCalculationDescription* item = fCalculationList ? fCalculationList->Item() : nullptr)
        item->fCharacteristics = std::move(Value);
}

bool TFormFluvonMain::GetCharIsCalculated() const {
    return fCalculationList && fCalculationList->CharIsCalculated();
}

void TFormFluvonMain::SetCharIsCalculated(bool Value) {
    // The previous flag is remembered instead of simply clearing it at the end, so a call made
    // inside KeepingCharIsCalculated leaves the outer flag raised. The guard runs on leaving the
    // function, so the flag is still set while the caption is brought up to date.
    const bool previous = fSettingCharIsCalculated;
    fSettingCharIsCalculated = true;
    auto restore = qScopeGuard([&] { fSettingCharIsCalculated = previous; });
    if (fCalculationList) fCalculationList->SetCharIsCalculated(Value);
    ActualizeCharCaption();
}

// Runs Work with the same flag raised that SetCharIsCalculated uses, but does not set the
// calculated state itself. The flag returns to its earlier value even if Work throws, and nested
// calls are fine. Work must hold a callable, since an empty std::function throws when it is
// called.
void TFormFluvonMain::KeepingCharIsCalculated(const std::function<void()>& Work) {
    const bool previous = fSettingCharIsCalculated;
    fSettingCharIsCalculated = true;
    auto restore = qScopeGuard([&] { fSettingCharIsCalculated = previous; });
    Work();
}

void TFormFluvonMain::ForceCharRecalculation() {
    // The list is told first; SetCharIsCalculated(false) then clears the state and passes it on to
    // the characteristics and the curves window.
    if (fCalculationList) fCalculationList->ForceCharRecalculation();
    SetCharIsCalculated(false);
}

// Copies the calculated state into the current characteristics and from there into the curves
// window. The window gets it just when it shows this same set; otherwise the curves of another
// calculation would be marked with the state of this one.
void TFormFluvonMain::ActualizeCharCaption() {
    tCharacteristics* chars = GetCharacteristics();
    if (!chars) return;
    chars->SetUpToDate(GetCharIsCalculated());
    if (fFormCurves && fFormCurves->GetSelectedCharacteristic() == chars)
        fFormCurves->SetUpToDate(chars->UpToDate());
}

// The answer is read from the state of the "Kennlinien" command and not from the characteristics
// themselves. InitPrintActions hides that command, so the result is false until something makes it
// visible again.
bool TFormFluvonMain::GetQueryPrintGraphics() const {
    QAction* chars = FrameAction(QStringLiteral("ActionCharacteristics"));
    return chars && chars->isVisible() && chars->isEnabled();
}

// Draws nothing, leaves the target untouched and reports that with false.
bool TFormFluvonMain::PrintGraphics(TFQPrintableMeta* /*Target*/) {
    return false;
}

void TFormFluvonMain::SynchronizeCharacteristics() {
    if (FClosing) return;
    // The cast gives null for a missing module or one of another class, and Undo is then disabled.
    auto* scm = qobject_cast<TSuperCalcModule*>(FSuperCalcModule.data());
    ActionUndo->setEnabled(scm && scm->GetCanUndo());
    // The curves window has to select the current set before the caption is updated, because
    // ActualizeCharCaption passes the state on to the window just when both hold the same set.
    if (fFormCurves) fFormCurves->SelectCharacteristic(GetCharacteristics(), false);
    ActualizeCharCaption();
}

// ---- dependency graphs ----

TStdGraphSettingsList* TFormFluvonMain::CurrentStdGrList() const {
    // The list is looked up by file through the shared connector, so it follows the current
    // calculation. Callers must expect null when no calculation is current.
    TFQFile* file = GetCurrentFQFile();
    return file ? UStdGraphSettings::SGSFileConnector()->ObjOfFile(file) : nullptr;
}

// The template list is created on first request and becomes a child of the window, which deletes
// it. RefreshStdGrActions reads the member directly and therefore does not create the list.
TStdGraphSettingsList* TFormFluvonMain::StdGraphTemplates() {
    if (!FStdGraphTemplates) {
        FStdGraphTemplates = new TStdGraphSettingsList;
        FStdGraphTemplates->setParent(this);
    }
    return FStdGraphTemplates;
}

QTableWidget* TFormFluvonMain::GridStdGraphList() {
    // The grid is built once, on first request. As long as the page control or its "Graphen" tab
    // is missing the result is null and nothing is remembered, so a later call tries again.
    if (FGridStdGraphList || !PageControlHelp) return FGridStdGraphList;
    QWidget* tab = PageControlHelp->findChild<QWidget*>(QStringLiteral("Graphen"));
    if (!tab) return nullptr;
    // One column of rich text per graph; the image column is not used here
    // and the key column is hidden.
    const TGraphGridSettings columns;
    // ColGUID is used as the last column index, so the column count is one more. The tab is the
    // parent and owns the grid.
    FGridStdGraphList = new QTableWidget(0, columns.ColGUID + 1, tab);
    FGridStdGraphList->setObjectName(QStringLiteral("GridStdGraphList"));
    FGridStdGraphList->setColumnHidden(columns.ColImage, true);
    FGridStdGraphList->setColumnHidden(columns.ColGUID, true);
    FGridStdGraphList->setSelectionBehavior(QAbstractItemView::SelectRows);
    FGridStdGraphList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FGridStdGraphList->setWordWrap(true);
    FGridStdGraphList->verticalHeader()->hide();
    FGridStdGraphList->horizontalHeader()->hide();
    FGridStdGraphList->horizontalHeader()->setSectionResizeMode(columns.ColCaption,
                                                                QHeaderView::Stretch);
    // An existing layout of the tab is reused, since a widget can have just one; a new QVBoxLayout
    // installs itself on the tab it is given.
    auto* layout = tab->layout() ? tab->layout() : new QVBoxLayout(tab);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FGridStdGraphList);
    InitStdGraphGrid(FGridStdGraphList);
    connect(FGridStdGraphList, &QTableWidget::cellDoubleClicked, this,
            [this](int Row, int Column) { GridStdGraphListDblClick(Row, Column); });
    // The graph commands depend on the current row, so their enabled state is worked out again
    // whenever the selection changes.
    connect(FGridStdGraphList, &QTableWidget::itemSelectionChanged, this,
            [this] { RefreshStdGrActions(); });
    return FGridStdGraphList;
}

void TFormFluvonMain::WriteStdGraphGrid() {
    QTableWidget* grid = GridStdGraphList();
    if (!grid) return;
    const TDataModuleGUI* gui = DMGui::DataModuleGUI();
    // The rows are built afresh from the graph settings, judged by the current module and
    // calculation. The image width comes from the toolbar image list, or is 16 when there is no
    // GUI data module.
    StdGraphGrid::WriteToGrid(
        grid, TStdGraphSettingsList::GridRowsOf(StdGraphGridRows(), DocumentModule(),
                                                GetCurrentGUID(),
                                                gui ? gui->ImageListTB16().Width() : 16));
}

TStdGraphSettings* TFormFluvonMain::GetCurrentStdGraphSettings() const {
    // Reads the member instead of calling GridStdGraphList, so a mere query does not build the
    // grid.
    if (!FGridStdGraphList) return nullptr;
    const int row = FGridStdGraphList->currentRow();
    // The row is traced back to its graph by the GUID text in the key column and not by its
    // position, so the order of the rows does not matter. With no current row (-1), no cell or a
    // text that is no GUID, the result is null, which callers read as nothing selected.
    QTableWidgetItem* cell = row < 0 ? nullptr : FGridStdGraphList->item(row, cGraphGuidColumn);
    if (!cell || !IsGraphGUIDText(cell->text())) return nullptr;
    return StdGraphOfGUID(QUuid(cell->text()));
}

void TFormFluvonMain::RefreshGraphList() {
    // A refresh requested while one is running is dropped, not queued. This stops the steps below
    // from starting the whole refresh again through signals they cause.
    if (FClosing || FRefreshingGraphList) return;
    FRefreshingGraphList = true;
    auto done = qScopeGuard([this] { FRefreshingGraphList = false; });
    // The current calculation's graphs are judged by the module's items.
    if (TStdGraphSettingsList* own = CurrentStdGrList()) own->SetSCM(DocumentModule());
    RefreshStdGraphForms();
    // The grid is written before the commands are refreshed, because their state depends on the
    // grid's current row. The tab caption needs just the graph count and comes last.
    WriteStdGraphGrid();
    RefreshStdGrActions();
    RefreshStdGraphTab();
}

void TFormFluvonMain::RefreshStdGrActions() {
    // Deleting, copying and properties need a selected graph, and saving as template also needs it
    // not to be a template already. A new graph needs a current calculation and at least one
    // template. Names without an action are skipped.
    TStdGraphSettings* settings = GetCurrentStdGraphSettings();
    auto set = [this](const char* Name, bool Enabled) {
        if (QAction* action = FrameAction(QString::fromLatin1(Name))) action->setEnabled(Enabled);
    };
    for (const char* name : {"ActionStdGrDel", "ActionStdGrCopy", "ActionStdGrProperties"})
        set(name, settings != nullptr);
    set("ActionStdGrSaveAsTempl", settings && !settings->IsTemplate());
    set("ActionStdGrNew",
        FStdGraphTemplates && FStdGraphTemplates->Count() > 0 && GetCurrentFQFile() != nullptr);
}

void TFormFluvonMain::GridStdGraphListAnchorClick(int Row, const QString& Anchor) {
    // The time is noted before the anchor is examined, so a click on another anchor counts as
    // well. GridStdGraphListDblClick compares against it.
    FLastPrinterClick = QDateTime::currentMSecsSinceEpoch();
    if (!Anchor.startsWith(QStringLiteral("print")) || !FGridStdGraphList) return;
    QTableWidgetItem* cell = FGridStdGraphList->item(Row, cGraphGuidColumn);
    if (!cell || !IsGraphGUIDText(cell->text())) return;
    TStdGraphSettings* settings = StdGraphOfGUID(QUuid(cell->text()));
    if (!settings) return;
    // The click toggles the print mark, and the refresh then rewrites the row so that the grid
    // shows the new state.
    settings->SetWantPrint(!settings->WantPrint);
    RefreshGraphList();
}

bool TFormFluvonMain::StdGraphIsValid(const TStdGraphSettings& Settings) const {
    // The y name must be set and must belong to a calculation parameter of the current module;
    // another kind of item with that name fails the cast and makes the graph invalid.
    TSuperCalcModule* scm = DocumentModule();
    if (!scm || Settings.YParameter.isEmpty() ||
        !dynamic_cast<TCalcParameter*>(scm->CalcItemByName(Settings.YParameter)))
        return false;
    // A graph without x gets its axes in its window; one with axes must be
    // valid for the calculation.
    return Settings.XParameterName.isEmpty() || Settings.IsValid(scm);
}

// Copies a template or a graph of another calculation into the current one and returns the copy. A
// missing file or list gives null silently, while settings that do not suit the module also bring
// up the warning.
TStdGraphSettings* TFormFluvonMain::StdGrCopyForCurrent(const TStdGraphSettings& Source) {
    TFQFile* file = GetCurrentFQFile();
    TStdGraphSettingsList* own = CurrentStdGrList();
    if (!file || !own) return nullptr;
    if (!StdGraphIsValid(Source)) {
        StdGrCannotBeCreated();
        return nullptr;
    }
    auto copy = std::make_unique<TStdGraphSettings>();
    copy->AssignAll(Source);
    // The file is set after AssignAll, so the copy is bound to the current calculation whatever
    // the assignment brought along from the source.
    copy->SetFQFile(file);
    // The list owns the copy from here on. The local unique_ptr is empty after the move, so
    // further work goes through the returned pointer.
    TStdGraphSettings* added = own->Add(std::move(copy));
    // Kept with the calculation only when the user says so on closing it.
    added->IsNew = true;
    RefreshGraphList();
    return added;
}

void TFormFluvonMain::GridStdGraphListDblClick(int Row, int Column) {
    if (Row < 0 || Column < 0 || !FGridStdGraphList) return;
    // The second click of a print mark is no double click on the graph.
    if (QDateTime::currentMSecsSinceEpoch() - FLastPrinterClick < QApplication::doubleClickInterval())
        return;
    // GetCurrentStdGraphSettings works from the current row, so the clicked cell has to become
    // current first.
    FGridStdGraphList->setCurrentCell(Row, Column);
    TStdGraphSettings* settings = GetCurrentStdGraphSettings();
    if (!settings) return;
    // A template is not opened itself: a copy is made for the current calculation, and the window
    // then shows that copy. If the copy cannot be made, the user has seen the reason where there
    // is a message for it, and nothing opens.
    if (settings->IsTemplate()) {
        settings = StdGrCopyForCurrent(*settings);
        if (!settings) return;
    } else if (settings->FileGUID != GetCurrentGUID()) {
        // The graph belongs to another calculation, which has to become current first, because
        // CreateGraphForm checks the settings against the current file and module.
        SelectInWindowsList(settings->FileGUID);
    }
    // The window may be one that already exists for this graph, so it is both shown and raised.
    // The settings learn of it afterwards, and the open graph windows are then refreshed.
    if (TFormShowGraphics* form = CreateGraphForm(settings)) {
        form->show();
        form->raise();
        settings->SetGraphForm(form);
        RefreshStdGraphForms();
    }
}

TFormShowGraphics* TFormFluvonMain::NewGraphForm() {
    return new TFormShowGraphics(this);
}

TFormShowGraphics* TFormFluvonMain::CreateGraphForm(TStdGraphSettings* Settings) {
    // The check comes before the search for an existing window, so a graph that no longer suits
    // the module gives null even if its window exists. It also guarantees the module and the y
    // parameter that are used below.
    if (!Settings || !GetCurrentFQFile() || !StdGraphIsValid(*Settings)) return nullptr;
    // There is one window per graph GUID. A window closed with its graph kept stays in this map
    // and is used again here.
    if (TFormShowGraphics* open = FGraphForms.value(Settings->GUID)) return open;
    TFormShowGraphics* form = NewGraphForm();
    auto* parameter = dynamic_cast<TCalcParameter*>(DocumentModule()->CalcItemByName(Settings->YParameter));
    if (!form->InitParameters(CalcSource, parameter, true)) {
        // The window is not yet in the map and has no connection, so it can be deleted at once.
        delete form;
        return nullptr;
    }
    form->SetSettings(Settings);
    FGraphForms.insert(Settings->GUID, form);
    // Closing a new graph asks whether it stays with the calculation.
    connect(form, &QDialog::finished, this, [this, guid = Settings->GUID] {
        TStdGraphSettings* settings = StdGraphOfGUID(guid);
        if (!settings) return;
        // Closing a graph the calculation keeps already changes nothing of it.
        std::vector<QSignalBlocker> quiet;
        if (!settings->IsNew) quiet = settings->BlockListSignals();
        // The question is handed over as a callback, so SetGraphForm decides whether the user is
        // asked at all. Its result tells whether the graph stays with the calculation.
        const bool kept = settings->SetGraphForm(nullptr, [] {
            return YRKComCtrls::YRKMessageDlg(
                       Rtl::Translate(
                           QStringLiteral("Moechten Sie die Grafik mit der Berechnung speichern?")),
                       mtConfirmation, {mbYes, mbNo}, 0) == mrYes;
        });
        // The signal blockers are released before the refresh below, so that listeners hear of
        // later changes again.
        quiet.clear();
        if (!kept)
            if (TFormShowGraphics* closed = FGraphForms.take(guid)) {
                // The window is separated from the settings before it goes. Its deletion is
                // deferred because this code runs inside the window's own finished signal.
                closed->SetSettings(nullptr);
                closed->deleteLater();
            }
        RefreshGraphList();
    });
    return form;
}

void TFormFluvonMain::SetStdGrShowTempl(bool Value) {
    FStdGrShowTempl = Value;
    // setChecked does not emit triggered, the signal InitPrintActions connects to this method, so
    // updating the check mark does not call it again.
    if (QAction* action = FrameAction(QStringLiteral("ActionStdGrShowTempl"))) action->setChecked(Value);
    RefreshGraphList();
}

int TFormFluvonMain::ExecuteSelectStdGrTemplate(TFormSelectStdGrTemplate& Dialog) {
    return Dialog.exec();
}

void TFormFluvonMain::StdGrNewFromTemplate() {
    if (!GetCurrentFQFile()) return;
    TFormSelectStdGrTemplate dialog(StdGraphTemplates(), this);
    // The refresh below also runs after a cancelled dialog. After a successful copy it is the
    // second one, since StdGrCopyForCurrent already refreshes.
    if (ExecuteSelectStdGrTemplate(dialog) == QDialog::Accepted)
        if (TStdGraphSettings* chosen = dialog.Selected()) StdGrCopyForCurrent(*chosen);
    RefreshGraphList();
}

void TFormFluvonMain::StdGrDelete() {
    TStdGraphSettings* settings = GetCurrentStdGraphSettings();
    if (!settings) return;
    // Just templates need a confirmation; a graph of a calculation is removed at once.
    if (settings->IsTemplate() &&
        YRKComCtrls::YRKMessageDlg(Rtl::Translate(QStringLiteral("Moechten Sie die Vorlage loeschen?")),
                                   mtConfirmation, {mbYes, mbNo}, 0) != mrYes) {
        RefreshGraphList();
        return;
    }
    // The window has to let go of the settings before the list removes them. Because deleteLater
    // keeps the window alive for a while, it would otherwise still point to the removed graph.
    if (TFormShowGraphics* form = FGraphForms.take(settings->GUID)) {
        form->SetSettings(nullptr);
        form->deleteLater();
    }
    // The owning list is looked up from the graph, so the same path serves templates and the
    // graphs of calculations.
    if (TStdGraphSettingsList* list = StdGraphListOf(settings)) list->Remove(settings);
    RefreshGraphList();
}

void TFormFluvonMain::StdGrSaveAsTemplate() {
    TStdGraphSettings* settings = GetCurrentStdGraphSettings();
    if (!settings || settings->IsTemplate()) return;
    auto copy = std::make_unique<TStdGraphSettings>();
    copy->AssignAll(*settings);
    TStdGraphSettings* added = StdGraphTemplates()->Add(std::move(copy));
    // The copy is added first and judged against the other templates afterwards. True is taken as
    // a new template that stays, false as one that already existed, so the added pointer is not
    // touched after this call.
    if (StdGraphTemplates()->DelIfNotIsUnique(added)) {
        RefreshGraphList();
        YRKComCtrls::YRKMessageDlg(Rtl::Translate(QStringLiteral("Eine neue Vorlage wurde erzeugt.")),
                                   mtInformation, {mbOK}, 0);
    } else {
        YRKComCtrls::YRKMessageDlg(
            Rtl::Translate(QStringLiteral("Die Vorlage wird nicht angelegt, da sie bereits existiert.")),
            mtError, {mbOK}, 0);
    }
}

void TFormFluvonMain::RefreshStdGraphTab() {
    if (!PageControlHelp) return;
    QWidget* tab = PageControlHelp->findChild<QWidget*>(QStringLiteral("Graphen"));
    // The index is -1 when the tab is missing or is not a page of the control, and there is
    // nothing to label then.
    const int index = tab ? PageControlHelp->indexOf(tab) : -1;
    if (index < 0) return;
    TStdGraphSettingsList* list = CurrentStdGrList();
    const int32_t count = list ? list->Count() : 0;
    QString caption;
    QString hint;
    if (count == 0) {
        caption = Rtl::Translate(QStringLiteral("Graphen"));
        hint = Rtl::Translate(QStringLiteral("Diese Berechnung hat keine Graphen"));
    } else if (count == 1) {
        caption = Rtl::Translate(QStringLiteral("1 Graph"));
        hint = Rtl::Translate(QStringLiteral("Diese Berechnung hat einen Graphen"));
    } else {
        // The text is translated with its %d still in place, since that form is the key of the
        // translation, and the number is filled in afterwards. Three graphs give "3 Graphen" in
        // the German text.
        caption = Rtl::Translate(QStringLiteral("%d Graphen")).replace(QStringLiteral("%d"), QString::number(count));
        hint = Rtl::Translate(QStringLiteral("Diese Berechnung hat %d Graphen"))
                   .replace(QStringLiteral("%d"), QString::number(count));
    }
    QAction* captionsAction = FrameAction(QStringLiteral("ActionViewTabCaptions"));
    const bool captions = captionsAction && captionsAction->isChecked();
    // With tab captions switched off the text is emptied, and the hint alone tells the number of
    // graphs.
    PageControlHelp->setTabText(index, captions ? caption : QString());
    SetTabHint(tab, hint);
    tab->setProperty("ImageIndex", count == 0 ? cNoGraphsImage : cGraphsImage);
}

void TFormFluvonMain::StdGrCannotBeCreated() {
    YRKComCtrls::YRKMessageDlg(
        QStringLiteral("Der Abhaengigkeitsgraph kann fuer diese Berechnung nicht erstellt werden. "
                       "Pruefen Sie bitte, ob alle Parameter verfuegbar sind."),
        mtWarning, {mbOK}, 0);
}

// ---- printing ----

QString TFormFluvonMain::FileSafeIdentifier() const {
    TSuperCalcModule* scm = DocumentModule();
    tCalcString* identifier = scm ? scm->Identifier() : nullptr;
    // Without a module or identifier an empty text goes through the same conversion, so callers
    // need no case of their own.
    return StrFunc::ValidFileName(identifier ? identifier->GetText() : QString());
}

QString TFormFluvonMain::GetPrintCaption(int32_t Index) const {
    TSuperCalcModule* scm = DocumentModule();
    tCalcString* identifier = scm ? scm->Identifier() : nullptr;
    const QString ident = identifier ? identifier->GetText() : QString();
    // For a module named "Welle" with the identifier "A1", index 0 gives "Welle - A1", 1 gives
    // "Welle" and 2 gives "A1". Other indexes give an empty text.
    switch (Index) {
    case 0: return GetModuleName() + QStringLiteral(" - ") + ident;
    case 1: return GetModuleName();
    case 2: return ident;
    default: return {};
    }
}

QString TFormFluvonMain::PdfFileName() const {
    const QString file = GetFileName();
    // Just the last extension is replaced: "welle.v2.dat" becomes "welle.v2.pdf". A calculation
    // without a file name is named after its identifier instead.
    if (!file.isEmpty()) return QFileInfo(file).completeBaseName() + QStringLiteral(".pdf");
    return FileSafeIdentifier() + QStringLiteral(".pdf");
}

void TFormFluvonMain::SetCanPrint(bool Value) {
    // fCanPrint keeps the wanted state apart from the state of the commands. SendPDFFile can
    // therefore disable the commands for a while and restore them from here.
    fCanPrint = Value;
    if (GetCanPrintEnabled() != Value) SetCanPrintEnabled(Value);
}

bool TFormFluvonMain::GetCanPrintEnabled() const {
    // ActionPrint stands for the whole group: the print, preview and PDF export methods test this
    // before they start.
    QAction* print = FrameAction(QStringLiteral("ActionPrint"));
    return print && print->isEnabled();
}

bool TFormFluvonMain::IsWebMode() const {
    return FQVirtualUI_SDK::FQVirtualUI().Ready();
}

bool TFormFluvonMain::WebFeature(int32_t Feature) const {
    return Fluvon::SaaS::Configuration::SaaSConfiguration().SaaSFeature(TESaasFeatures(Feature));
}

void TFormFluvonMain::SetCanPrintEnabled(bool Value) {
    auto set = [this](const char* Name, bool Enabled) {
        if (QAction* action = FrameAction(QString::fromLatin1(Name))) action->setEnabled(Enabled);
    };
    const bool web = IsWebMode();
    // In web mode the print commands, previews included, depend on the permission for PDF export.
    // Mailing a PDF has a permission of its own: with Value true, export forbidden and mail
    // allowed, ActionPrint is disabled while ActionSendPDF is enabled. fCanPrint is not changed
    // here.
    const bool print = web ? Value && WebFeature(sfAllowPDFExport) : Value;
    for (const char* name : {"ActionPrint", "ActionPrintDlg", "ActionPrintPreview", "ActionPreviewDlg",
                             "ActionExportPDF"})
        set(name, print);
    set("ActionSendPDF", web ? Value && WebFeature(sfAllowJSROPDFMail) : print);
    set("ActionExportXPS", web ? false : print);
}

bool TFormFluvonMain::WebUsePdfExportAsPrinter() const {
    return Fluvon::SaaS::Configuration::SaaSConfiguration().UsePdfExportAsPrinter();
}

bool TFormFluvonMain::PaintPrintout(QPagedPaintDevice& Device) {
    return PreparedPrintManager()->Paint(Device);
}

bool TFormFluvonMain::ExportPDF(const QString& FileName) {
    return PreparedPrintManager()->ExportAsPDF(FileName);
}

void TFormFluvonMain::DownloadPDF(const QString& LocalFile, const QString& RemoteName) {
    FQVirtualUI_SDK::FQVirtualUI().DownloadFile(LocalFile, RemoteName,
                                               FQVirtualUI_SDK::MimeTypeFromFilename(RemoteName));
}

bool TFormFluvonMain::AllowPrintDialog() const {
    return Fluvon::SaaS::Configuration::SaaSConfiguration().AllowEnable(cgsActionPrintOptions);
}

void TFormFluvonMain::PrintVirtualUI(bool WantDialog) {
    TFQPrintManager* manager = PreparedPrintManager();
    // If the configuration uses PDF export as the printer, the printout is offered as a download
    // and WantDialog has no effect. Otherwise the dialog appears just when it is both wanted and
    // allowed.
    if (WebUsePdfExportAsPrinter())
        manager->DownloadPDF(PdfFileName());
    else
        manager->Print(WantDialog && AllowPrintDialog());
}

void TFormFluvonMain::PrintDocument(bool WantDialog) {
    if (!GetCanPrintEnabled()) return;
    if (IsWebMode()) {
        PrintVirtualUI(WantDialog);
        return;
    }
    PreparedPrintManager()->Print(WantDialog && AllowPrintDialog());
}

void TFormFluvonMain::PrintUnattended() {
    if (!GetCanPrintEnabled()) return;
    // In web mode this takes the same path as PrintDocument(false); the manager's unattended
    // printing is used outside web mode.
    if (IsWebMode()) {
        PrintVirtualUI(false);
        return;
    }
    PreparedPrintManager()->PrintUnattended();
}

void TFormFluvonMain::ExecutePreview(QPrinter& Printer) {
    PrintManager()->ShowPreview(Printer);
}

void TFormFluvonMain::PreviewDocument(bool WantDialog) {
    if (!GetCanPrintEnabled()) return;
    // Web mode has no preview of its own here, so the command ends in printing or in a PDF
    // download.
    if (IsWebMode()) {
        PrintVirtualUI(WantDialog);
        return;
    }
    PreparedPrintManager()->Preview(WantDialog, PdfFileName());
}

QString TFormFluvonMain::AskPDFFileName(const QString& Proposal) {
    // The result is empty when the user cancels the dialog.
    return QFileDialog::getSaveFileName(this, Rtl::Translate(QStringLiteral("Adobe Acrobat Format...")),
                                        Proposal, QStringLiteral("PDF (*.pdf)"));
}

void TFormFluvonMain::ExportPDFWithDialog() {
    if (!GetCanPrintEnabled()) return;
    // In web mode no file name is asked for; the export takes the same path as printing without a
    // dialog.
    if (IsWebMode()) {
        PrintVirtualUI(false);
        return;
    }
    PreparedPrintManager()->ExportPdf();
}

// ---- mail ----

void TFormFluvonMain::SendFQFile() {
    // In web mode the first call handles the command completely and returns true, so
    // BeforeExportCalculation is asked just outside web mode.
    if (EMailHandledByVirtualUI() || !BeforeExportCalculation()) return;
    TSuperCalcModule* scm = DocumentModule();
    if (!scm) return;
    const QString file = GetFileName();
    // A saved calculation keeps its file name for the attachment. An unsaved one gets its
    // identifier, made fit for a file name, and the module's extension.
    const QString name = !file.isEmpty() ? QFileInfo(file).fileName()
                                         : FileSafeIdentifier() + u'.' + GetModuleFileExt();
    const QString temp = BasicProc::MailAttachmentFile(name);
    if (temp.isEmpty()) return;
    // SaveToFile writes just the copy for the mail, so the ability to save is remembered and put
    // back afterwards. This happens before the result is examined, which covers a failed save too.
    const bool couldSave = GetCanSave();
    SetCanSave(false);
    const bool saved = SaveToFile(temp, true);
    SetCanSave(couldSave);
    if (!saved) {
        // Whatever a failed save has left in the temporary place is removed. After a successful
        // one the file stays, because SendMail gets its path as the attachment.
        QFile::remove(temp);
        return;
    }
    tCalcString* identifier = scm->Identifier();
    BasicProc::SendMail(Rtl::Translate(QStringLiteral("Berechnung")) + QStringLiteral(": ") +
                            (identifier ? identifier->GetText() : QString()),
                        QString(), QString(), QString(), QString(), temp, name);
}

void TFormFluvonMain::SendPDFFile() {
    if (EMailHandledByVirtualUI() || !BeforeExportCalculation()) return;
    SetCanPrintEnabled(false);
    // The commands are disabled while the PDF is made and mailed. The guard reads fCanPrint when
    // it runs, not now, so a change made through SetCanPrint in the meantime is respected.
    auto enable = qScopeGuard([this] { SetCanPrintEnabled(fCanPrint); });
    TFQPrintManager* manager = PreparedPrintManager();
    manager->SetCanPrint(false);
    manager->SendPdfFile(PdfFileName());
}

void TFormFluvonMain::RefreshExportMenu() {
    QMenu* menu = SubMenu(QStringLiteral("Exportieren"));
    if (!menu) return;
    const QList<QAction*> entries = menu->actions();
    // A negative count means not counted yet. The first call takes the entries present at that
    // moment as the fixed ones, so these must be in the menu before it. With 4 fixed entries,
    // those from index 4 on are template entries and are rebuilt on later calls.
    if (FExportSubmenuCount < 0) FExportSubmenuCount = int(entries.size());
    for (qsizetype i = FExportSubmenuCount; i < entries.size(); ++i) {
        // The loop runs over a copy of the action list, so removing actions from the menu does not
        // shift the indexes.
        menu->removeAction(entries[i]);
        delete entries[i];
    }
    UExportTemplates::DefaultExportTemplateFiles().BuildMenu(
        CalcKind(), menu, false,
        [this](const QString& FileName, bool WantPDF) { DoFileExport(FileName, WantPDF); });
}

void TFormFluvonMain::InitGroupPrint(TCustomAutoAlignGroupBox* Box) {
    // The object name is the key under which the print choice is stored, so a box without a name
    // cannot take part.
    if (!Box || Box->objectName().isEmpty()) return;
    const QString windowClass = QString::fromLatin1(metaObject()->className());
    const QHash<QString, bool> sections = TNormPrintOptions::CalcSections(windowClass);
    // The handler is taken off while the stored choice is applied, so that loading it is not
    // reported as a change and written back. A box without a stored choice keeps its present
    // state.
    Box->OnWantPrintChange = nullptr;
    if (auto it = sections.constFind(Box->objectName()); it != sections.cend()) Box->SetWantPrint(*it);
    // The handler holds just a copy of the class name and gets the box from its sender, so it does
    // not depend on this window or on the local variables here.
    Box->OnWantPrintChange = [windowClass](QObject* Sender) {
        if (auto* box = qobject_cast<TCustomAutoAlignGroupBox*>(Sender))
            TNormPrintOptions::SetCalcSection(windowClass, box->objectName(), box->WantPrint());
    };
}

bool TFormFluvonMain::EMailHandledByVirtualUI() {
    // False tells the caller to send the mail itself. True means that web mode has dealt with the
    // command, even if that was just the message that mail is not configured.
    if (!IsWebMode()) return false;
    const bool pdf = WebFeature(sfAllowJSROPDFMail);
    const bool calculation = WebFeature(sfAllowJSROCalcMail);
    if (!pdf && !calculation)
        YRKComCtrls::YRKMessageDlg(
            Rtl::Translate(QStringLiteral("Der Versand per E-Mail ist nicht konfiguriert.")), mtError,
            {mbOK}, 0);
    else
        ActionSendFiles(pdf, calculation);
    return true;
}

int32_t TFormFluvonMain::IsEMailExportReady(QString& Hint) {
    // The result is 2 outside web mode or without a module, and Hint is then left alone. 0 means
    // that mailing is blocked and Hint gives the reason; 1 means ready.
    if (!IsWebMode() || !DocumentModule()) return 2;
    if (!WebFeature(sfAllowJSROCalcMail) && !WebFeature(sfAllowJSROPDFMail)) {
        Hint = Rtl::Translate(QStringLiteral("Der Versand per E-Mail ist nicht erlaubt."));
        return 0;
    }
    QList<QPair<bool, QString>> params;
    // One parameter marked as not available is enough to block. If EMailParamStates returns false
    // the list is not examined, and the mail counts as ready.
    if (EMailParamStates(params) &&
        std::any_of(params.cbegin(), params.cend(), [](const auto& Param) { return !Param.first; })) {
        Hint = JSROExportMissingParamsSummary(
            params, QStringLiteral("Versand per E-Mail nicht moeglich. Folgende Berechnungsparameter "
                                   "fehlen oder sind fehlerhaft:"));
        return 0;
    }
    Hint = Rtl::Translate(QStringLiteral("Berechnung als E-Mail versenden"));
    return 1;
}

QString TFormFluvonMain::JSROTemplateFileName() const {
    return Fluvon::SaaS::Configuration::SaaSConfiguration().GetJSROTemplateFilename(CalcKind(), QString());
}

int32_t TFormFluvonMain::IsJSROExportReady(QString& Hint) {
    using namespace Fluvon::SaaS::Decl;
    // The conditions are tested one after another, and the first that fails supplies the hint: web
    // mode, module, permission, template file, then parameters. A missing module returns 0 without
    // changing Hint.
    if (!IsWebMode()) {
        Hint = rs_JSROExport_NoVUIAvailable();
        return 0;
    }
    if (!DocumentModule()) return 0;
    if (!WebFeature(sfAllowJSROExport)) {
        Hint = rs_JSROExport_NotAllowed();
        return 0;
    }
    const QString file = JSROTemplateFileName();
    if (file.isEmpty() || !QFileInfo::exists(file)) {
        Hint = rs_JSROExport_MissingTemplate();
        return 0;
    }
    QList<QPair<bool, QString>> params;
    // The parameters are judged just when JSROExportParamStates returns true; otherwise the export
    // counts as ready at this point.
    if (JSROExportParamStates(params)) {
        bool all = true;
        for (const auto& param : params) all = all && param.first;
        if (!all) {
            Hint = JSROExportMissingParamsSummary(params, rs_JSROExport_HintNotOK());
            return 0;
        }
    }
    Hint = rs_JSROExport_HintOK();
    return 1;
}

QString TFormFluvonMain::JSROExportMissingParamsSummary(const QList<QPair<bool, QString>>& Params,
                                                        const QString& Text) {
    constexpr int cMaxListed = 10;
    // The introduction is translated here, so a caller can pass the source text, as
    // IsEMailExportReady does.
    QString result = Rtl::Translate(Text);
    int missing = 0;
    for (const auto& [available, warning] : Params) {
        if (available) continue;
        // Counting goes on after the tenth warning, so that the rest can be given as a number.
        // With 13 missing parameters ten warnings are listed, followed by "+ 3 weitere Fehler.";
        // with exactly 10 the closing line is left out.
        if (++missing <= cMaxListed) result += QStringLiteral("\r\n") + warning;
    }
    if (missing > cMaxListed)
        result += QStringLiteral("\r\n") + Rtl::Translate(QStringLiteral("+ %d weitere Fehler."))
                                               .replace(QStringLiteral("%d"),
                                                        QString::number(missing - cMaxListed));
    return result;
}

void TFormFluvonMain::InitPrintActions() {
    // The captions of the commands without dialog; the window's texts are
    // translated again from the icon texts.
    for (const auto& [name, caption] : {std::pair{"ActionPrint", "Drucken"},
                                        std::pair{"ActionPrintPreview", "Druckansicht"}}) {
        // The result is used without a test, so the frame's own actions must exist before this
        // method runs. The same holds for the other actions fetched and used directly below.
        QAction* action = FrameAction(QString::fromLatin1(name));
        action->setText(Rtl::Translate(QString::fromLatin1(caption)));
        action->setIconText(QString::fromLatin1(caption));
    }
    NewFrameAction("ActionPrintDlg", QStringLiteral("Drucken..."));
    NewFrameAction("ActionPreviewDlg", QStringLiteral("Druckansicht..."));
    connect(NewFrameAction("ActionStdGrNew", QStringLiteral("Neu von Vorlage")), &QAction::triggered,
            this, [this] { StdGrNewFromTemplate(); });
    connect(NewFrameAction("ActionStdGrDel", QStringLiteral("Entfernen")), &QAction::triggered, this,
            [this] { StdGrDelete(); });
    QAction* showTempl = NewFrameAction("ActionStdGrShowTempl", QStringLiteral("Vorlagen anzeigen"));
    showTempl->setCheckable(true);
    // The connection is to triggered and not to toggled, so it reacts to the user and not to the
    // setChecked call in SetStdGrShowTempl.
    connect(showTempl, &QAction::triggered, this, [this](bool Checked) { SetStdGrShowTempl(Checked); });
    NewFrameAction("ActionStdGrCopy", QStringLiteral("Fuer aktuelle Berechnung kopieren"));
    NewFrameAction("ActionStdGrProperties", QStringLiteral("Eigenschaften"));
    connect(NewFrameAction("ActionStdGrSaveAsTempl", QStringLiteral("Als Vorlage speichern")),
            &QAction::triggered, this, [this] { StdGrSaveAsTemplate(); });
    connect(FrameAction(QStringLiteral("ActionStdGrCopy")), &QAction::triggered, this, [this] {
        if (TStdGraphSettings* settings = GetCurrentStdGraphSettings()) StdGrCopyForCurrent(*settings);
    });
    // Only modules with characteristic curves show "Kennlinien".
    QAction* chars = FrameAction(QStringLiteral("ActionCharacteristics"));
    chars->setShortcut(QKeySequence(Qt::Key_F11));
    chars->setVisible(false);
    connect(chars, &QAction::triggered, this, [this] {
        // PostChanges has to come before ShowGraphics, so that the curves are opened after the
        // changes have been posted.
        PostChanges();
        ShowGraphics(false);
    });
    // XPS output does not exist on this platform: the command, hidden, only
    // says so.
    FrameAction(QStringLiteral("ActionExportXPS"))->setVisible(false);
    connect(FrameAction(QStringLiteral("ActionExportXPS")), &QAction::triggered, this,
            [this] { PreparedPrintManager()->ExportXPS(); });
    // The Excel printout needs its template among the program's resources.
    FrameAction(QStringLiteral("ActionExportExcel"))->setVisible(QFile::exists(SpecialPrintResource(0)));
    // The commands with and without dialog share one method and differ just in the flag. Whether
    // printing is possible and whether web mode applies is decided at the click, so these
    // connections need no change when either of them changes.
    connect(FrameAction(QStringLiteral("ActionPrint")), &QAction::triggered, this,
            [this] { PrintDocument(false); });
    connect(FrameAction(QStringLiteral("ActionPrintDlg")), &QAction::triggered, this,
            [this] { PrintDocument(true); });
    connect(FrameAction(QStringLiteral("ActionPrintPreview")), &QAction::triggered, this,
            [this] { PreviewDocument(false); });
    connect(FrameAction(QStringLiteral("ActionPreviewDlg")), &QAction::triggered, this,
            [this] { PreviewDocument(true); });
    connect(FrameAction(QStringLiteral("ActionExportPDF")), &QAction::triggered, this,
            [this] { ExportPDFWithDialog(); });
    connect(FrameAction(QStringLiteral("ActionSendFile")), &QAction::triggered, this,
            [this] { SendFQFile(); });
    connect(FrameAction(QStringLiteral("ActionSendPDF")), &QAction::triggered, this,
            [this] { SendPDFFile(); });
    InitExportActions();
}
