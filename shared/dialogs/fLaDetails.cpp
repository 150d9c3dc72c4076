/*
 * Shows the sound spectra of one calculation item as a read-only grid, one column per frequency
 * band, in a tool window. SetLinkedCalcModule ties the calculation source to a module; after each
 * calculation the source calls Refresh, which looks up the item named by FLaName, rewrites the
 * in-memory table and updates the grid model. Copying and saving then work from the grid, not from
 * the item. The columns are found by the names BandFieldName builds, so table, model and Refresh
 * must all use it.
 */
#include "shared/dialogs/fLaDetails.h"

#include "base/controls/DBGridModel.h"
#include "base/declarations/MathUtil.h"
#include "base/forms/YRKProcs.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/Translate.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/windows/UcxControlProcs.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include <cmath>

namespace {

QString Tr(const char* Text) {
    return Rtl::Translate(QString::fromUtf8(Text));
}

const char* const cNameField = "Name";

} // namespace

// The table comes before the grid model, which is attached to it and takes its columns by field
// name. Widgets, source and table are children of the form and need no deletion.
TFormLaDetails::TFormLaDetails(QWidget* AOwner) : TFormFluvon(AOwner) {
    setObjectName(QStringLiteral("FormLaDetails"));
    setWindowTitle(Tr("Schalldetails"));
    setWindowFlag(Qt::Tool, true);
    SetHelpContext(5038);
    setSizeGripEnabled(true);

    FCalcSource = new TCalcSource(this);
    FCalcSource->setObjectName(QStringLiteral("CalcSource1"));
    // Refresh returns at once without a linked module, which lets the hook be set before Table and
    // Grid exist.
    FCalcSource->OnAfterCalculate = [this](QObject*) { Refresh(); };

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    ToolBar = new QToolBar(Tr("Hauptmenue"), this);
    ToolBar->setObjectName(QStringLiteral("dxBarManager1Bar1"));
    ToolBar->setMovable(false);
    ToolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    ActionSave = new QAction(Tr("Speichern als..."), this);
    ActionSave->setObjectName(QStringLiteral("ActionSave"));
    ActionSave->setToolTip(Tr("Werte der Tabelle speichern"));
    ActionCopy = new QAction(Tr("Kopieren"), this);
    ActionCopy->setObjectName(QStringLiteral("ActionCopy"));
    ActionCopy->setToolTip(Tr("Alle Werte in die Zwischenablage kopieren"));
    ActionAutoSize = new QAction(Tr("Spaltenbreite anpassen"), this);
    ActionAutoSize->setObjectName(QStringLiteral("ActionAutoSize"));
    ActionHelp = new QAction(Tr("Hilfe"), this);
    ActionHelp->setObjectName(QStringLiteral("ActionHelp"));
    for (QAction* action : {ActionSave, ActionCopy, ActionAutoSize, ActionHelp}) {
        // A tool button would drop the trailing dots of "Speichern als...".
        action->setIconText(action->text());
        ToolBar->addAction(action);
    }
    layout->addWidget(ToolBar);

    Table = new TClientDataSet(this);
    Table->setObjectName(QStringLiteral("ClientDataSet1"));
    Table->FieldDefs().Add(QString::fromLatin1(cNameField), ftString, 40);
    // One float field per entry of cfi, after the name field; the definitions must be complete
    // before CreateDataSet builds the table from them.
    for (int band = 0; band < int(BasicDecl::cfi.size()); ++band)
        Table->FieldDefs().Add(BandFieldName(band), ftFloat);
    Table->CreateDataSet();

    Grid = new QTableView(this);
    Grid->setObjectName(QStringLiteral("cxGrid1"));
    auto* model = new TDBGridModel(Grid);
    model->SetReadOnly(true);
    model->SetDataSet(Table);
    model->SetColumnCaption(model->AddColumn(QString::fromLatin1(cNameField)), QString());
    for (int band = 0; band < int(BasicDecl::cfi.size()); ++band) {
        const int column = model->AddColumn(BandFieldName(band));
        model->SetColumnCaption(column, BandCaption(band));
        model->SetHeaderAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
        if (TField* field = Table->FindField(BandFieldName(band)))
            field->SetDisplayLabel(BandCaption(band));
    }
    Grid->setModel(model);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->verticalHeader()->hide();
    Grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    Grid->horizontalHeader()->setSectionsMovable(false);
    // The caption of the spectrum columns, above them.
    BandsLabel = new QLabel(this);
    BandsLabel->setObjectName(QStringLiteral("BandsLabel"));
    BandsLabel->setContentsMargins(YRKProcs::Scale(6), YRKProcs::Scale(2), 0, YRKProcs::Scale(2));
    // Stays hidden until Refresh finds a caption that is not empty.
    BandsLabel->hide();
    layout->addWidget(BandsLabel);
    layout->addWidget(Grid, 1);

    auto* bottom = new QWidget(this);
    bottom->setObjectName(QStringLiteral("PanelBottom"));
    auto* buttons = new QHBoxLayout(bottom);
    buttons->setContentsMargins(8, 4, 8, 4);
    buttons->addStretch(1);
    ButtonOK = new QPushButton(Tr("OK"), bottom);
    ButtonOK->setObjectName(QStringLiteral("ButtonOK"));
    ButtonOK->setDefault(true);
    ButtonHelp = new QPushButton(Tr("Hilfe"), bottom);
    ButtonHelp->setObjectName(QStringLiteral("ButtonHelp"));
    // Keeps Enter on OK even while the help button has the focus.
    ButtonHelp->setAutoDefault(false);
    buttons->addWidget(ButtonOK);
    buttons->addWidget(ButtonHelp);
    layout->addWidget(bottom);

    connect(ButtonOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(ButtonHelp, &QPushButton::clicked, ActionHelp, &QAction::trigger);
    // Help is requested by sending the form an F1 key press, so button, tool bar and keyboard
    // share one path. sendEvent delivers before it returns, so the event may live on the stack.
    connect(ActionHelp, &QAction::triggered, this, [this] {
        QKeyEvent help(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        QApplication::sendEvent(this, &help);
    });
    connect(ActionSave, &QAction::triggered, this, [this] { ActionSaveExecute(); });
    connect(ActionCopy, &QAction::triggered, this, [this] { ActionCopyExecute(); });
    connect(ActionAutoSize, &QAction::triggered, this, [this] { ActionAutoSizeExecute(); });

    setTabOrder(Grid, ButtonOK);
    setTabOrder(ButtonOK, ButtonHelp);
    // Room for the three rows below the caption of the bands.
    resize(YRKProcs::Scale(1008), YRKProcs::Scale(215));
}

// The source is a child and is deleted only by the base class destructors, after this body. Its
// handler captures this form, so it has to be detached here first.
TFormLaDetails::~TFormLaDetails() {
    // No refresh from a calculation while the window is taken down.
    FCalcSource->OnAfterCalculate = nullptr;
    FCalcSource->SetLinkedCalcModule(nullptr);
}

// The centre frequency rounded to a whole number: 31.5 would become "f32", as halves go to even.
// No two bands may round to the same number, since the fields are looked up by this name. Band
// must be a valid index of cfi.
QString TFormLaDetails::BandFieldName(int Band) {
    return QStringLiteral("f%1").arg(qint64(std::nearbyint(double(BasicDecl::cfi[std::size_t(Band)]))));
}

QString TFormLaDetails::BandCaption(int Band) {
    return QString::number(double(BasicDecl::cfi[std::size_t(Band)]), 'g', 6) + QStringLiteral(" Hz");
}

// One decimal place: 45.26 becomes 452.6, then 453, then 45.3. A half such as 0.25 becomes 2.5,
// then 2, and ends as 0.2.
double TFormLaDetails::RoundBand(Extended Value) {
    // nearbyint rounds halves to even in the default rounding mode.
    return std::nearbyint(double(Value) * 10.0) / 10.0;
}

TDBGridModel* TFormLaDetails::GridModel() const {
    return qobject_cast<TDBGridModel*>(Grid->model());
}

// Null when nothing is linked or the linked module is of another class; callers have to check.
TSuperCalcModule* TFormLaDetails::LinkedCalcModule() const {
    return qobject_cast<TSuperCalcModule*>(FCalcSource->GetLinkedCalcModule());
}

TFormFluvonMain* TFormLaDetails::OwnerForm() const {
    return FOwnerForm.data();
}

// Walks up the module's parents and stops at the nearest main form. A null Value unlinks and
// leaves no owner form; the help file set before then stays.
void TFormLaDetails::SetLinkedCalcModule(TSuperCalcModule* Value) {
    FCalcSource->SetLinkedCalcModule(Value);
    FOwnerForm = nullptr;
    for (QObject* owner = Value ? Value->parent() : nullptr; owner; owner = owner->parent())
        if (auto* form = qobject_cast<TFormFluvonMain*>(owner)) {
            FOwnerForm = form;
            break;
        }
    // The help of the window is found in the module window's help file.
    if (FOwnerForm) SetHelpFile(FOwnerForm->HelpFileName());
}

// Leaves the window as it is when there is no module, no item name, or the named item is not a
// sound output. The caption is set before the value is checked, so it follows the item even when
// no result is available.
void TFormLaDetails::Refresh() {
    TSuperCalcModule* module = LinkedCalcModule();
    if (!module || FLaName.isEmpty()) return;
    auto* item = qobject_cast<tSoundOutputParameter*>(module->CalcItemByName(FLaName));
    if (!item) return;
    FBandsCaption = item->GetHint(ahAuto);
    BandsLabel->setText(FBandsCaption);
    BandsLabel->setVisible(!FBandsCaption.isEmpty());
    // Without an available result the rows already in the table stay.
    if (!MathUtil::IsAvail(item->GetValue())) return;
    // The three spectra are fetched before the table is emptied; each entry becomes one row.
    const struct {
        const char* Name;
        tTerzBand Values;
    } rows[] = {{"Lpi [dB]", item->GetLpi_fi()},
                {"TL [dB]", item->GetTL_fi()},
                {"Lpe [dB]", item->GetLpe_fi()}};
    // Holds back updates of attached controls while the rows are rebuilt. Every way out from here
    // has to call EnableControls once, which is why the exception path does so before rethrowing.
    Table->DisableControls();
    try {
        Table->EmptyDataSet();
        for (const auto& row : rows) {
            Table->Append();
            Table->FieldByName(QString::fromLatin1(cNameField))
                ->SetAsString(QString::fromLatin1(row.Name));
            for (int band = 0; band < int(BasicDecl::cfi.size()); ++band) {
                const Extended value = row.Values[std::size_t(band)];
                TField* field = Table->FieldByName(BandFieldName(band));
                // A band that is unavailable, infinite or NaN becomes an empty field, so it can't
                // be taken for a level of 0 dB.
                if (MathUtil::IsAvail(value) && std::isfinite(double(value)))
                    field->SetAsFloat(RoundBand(value));
                else
                    field->Clear();
            }
            Table->Post();
        }
        // Appending leaves the cursor on the last row; this puts it back on the first.
        Table->First();
    } catch (...) {
        Table->EnableControls();
        throw;
    }
    Table->EnableControls();
    GridModel()->Refresh();
    // Comes after the model refresh so that the new values are measured. It also replaces column
    // widths the user has dragged, after every refresh.
    ActionAutoSizeExecute();
}

void TFormLaDetails::ActionAutoSizeExecute() {
    Grid->resizeColumnsToContents();
}

void TFormLaDetails::ActionCopyExecute() {
    QApplication::clipboard()->setText(UcxControlProcs::GridText(*Grid));
}

// Blocks until the dialog is closed and returns its result code, which ActionSaveExecute compares
// with Accepted.
int TFormLaDetails::ExecuteSaveDialog(QFileDialog& Dialog) {
    return Dialog.exec();
}

void TFormLaDetails::ActionSaveExecute() {
    TSuperCalcModule* module = LinkedCalcModule();
    QFileDialog dialog(this);
    // The identifier's text is passed to the dialog's preparation; without a module or identifier
    // an empty string goes there instead.
    UcxControlProcs::PrepareGridExportDialog(dialog, module && module->Identifier() ? module->Identifier()->GetText() : QString());
    // Cancelling, or accepting without a file, ends here and exports nothing.
    if (ExecuteSaveDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    UcxControlProcs::ExportGrid(dialog.selectedFiles().constFirst(), *Grid);
}
