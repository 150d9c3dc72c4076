#include "windows/orificeplates/fResistorDetails.h"

#include "base/controls/DBGridModel.h"
#include "base/declarations/MathUtil.h"
#include "base/forms/GraphicProc.h"
#include "base/forms/YRKComCtrls.h"
#include "base/forms/YRKProcs.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/Translate.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/DescriptionListView.h"
#include "core/windows/UMainOptions.h"
#include "core/windows/UcxControlProcs.h"
#include "modules/throttling/CMResistorListViews.h"
#include "modules/throttling/uResistor.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr int cRowHeight = 22;
constexpr int cHeaderHeight = 30;
constexpr int cBottomPanelHeight = 39;

QString Tr(const char* Text) {
    return Rtl::Translate(QString::fromUtf8(Text));
}

// Enter moves on to the next cell, as Tab does.
class TStageGrid : public QTableView {
public:
    using QTableView::QTableView;

protected:
    void keyPressEvent(QKeyEvent* Event) override {
        if ((Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter) &&
            state() != QAbstractItemView::EditingState) {
            const QModelIndex next = moveCursor(MoveNext, Event->modifiers());
            if (next.isValid()) setCurrentIndex(next);
            return;
        }
        QTableView::keyPressEvent(Event);
    }
};

} // namespace

TFormResistorDetailsCustom::TFormResistorDetailsCustom(QWidget* AOwner) : TFormFluvon(AOwner) {
    setObjectName(QStringLiteral("FormResistorDetails"));
    setWindowTitle(Tr("Widerstandsstrukturen"));
    setWindowFlag(Qt::Tool, true);
    SetSavePos(spClose);
    SetSaveSize(ssNever);
    setMinimumSize(YRKProcs::Scale(369), YRKProcs::Scale(231));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    ToolBar = new QToolBar(Tr("Werkzeugleiste"), this);
    ToolBar->setObjectName(QStringLiteral("dxBarManager1Bar1"));
    ToolBar->setMovable(false);
    ToolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    auto* opBox = new QWidget(ToolBar);
    auto* opLayout = new QHBoxLayout(opBox);
    opLayout->setContentsMargins(4, 0, 4, 0);
    auto* opLabel = new QLabel(Tr("Betriebspunkt"), opBox);
    dxBarSpinEditOp = new QSpinBox(opBox);
    dxBarSpinEditOp->setObjectName(QStringLiteral("dxBarSpinEditOp"));
    dxBarSpinEditOp->setRange(1, 3);
    dxBarSpinEditOp->setValue(1);
    // The typed value is taken over by the buttons or on leaving.
    dxBarSpinEditOp->setKeyboardTracking(false);
    dxBarSpinEditOp->setMinimumWidth(YRKProcs::Scale(58));
    opLabel->setBuddy(dxBarSpinEditOp);
    opLayout->addWidget(opLabel);
    opLayout->addWidget(dxBarSpinEditOp);
    fSpinEditAction = ToolBar->addWidget(opBox);
    auto* kindBox = new QWidget(ToolBar);
    auto* kindLayout = new QHBoxLayout(kindBox);
    kindLayout->setContentsMargins(4, 0, 4, 0);
    auto* kindLabel = new QLabel(Tr("Art"), kindBox);
    dxBarComboMethod = new QComboBox(kindBox);
    dxBarComboMethod->setObjectName(QStringLiteral("dxBarComboMethod"));
    dxBarComboMethod->setMinimumWidth(YRKProcs::Scale(323));
    dxBarComboMethod->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    kindLabel->setBuddy(dxBarComboMethod);
    kindLayout->addWidget(kindLabel);
    kindLayout->addWidget(dxBarComboMethod);
    ToolBar->addWidget(kindBox);

    ActionEditResistors = new QAction(Tr("Bearbeiten"), this);
    ActionEditResistors->setObjectName(QStringLiteral("ActionEditResistors"));
    ActionEditResistors->setToolTip(Tr("Widerstaende bearbeiten"));
    ActionEditResistors->setCheckable(true);
    ActionSave = new QAction(Tr("Speichern als..."), this);
    ActionSave->setObjectName(QStringLiteral("ActionSave"));
    ActionSave->setToolTip(Tr("Werte der Tabelle speichern"));
    ActionSave->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    ActionClipboard = new QAction(Tr("Kopieren"), this);
    ActionClipboard->setObjectName(QStringLiteral("ActionClipboard"));
    ActionClipboard->setToolTip(Tr("Alle Werte in die Zwischenablage kopieren"));
    ActionClipboard->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_C));
    ActionApply = new QAction(Tr("Uebernehmen"), this);
    ActionApply->setObjectName(QStringLiteral("ActionApply"));
    for (QAction* action : {ActionSave, ActionClipboard, ActionApply})
        action->setShortcutContext(Qt::WindowShortcut);
    addAction(ActionSave);
    addAction(ActionClipboard);
    ToolBar->addSeparator();
    ToolBar->addAction(ActionEditResistors);
    ToolBar->addSeparator();
    ToolBar->addAction(ActionSave);
    ToolBar->addSeparator();
    ToolBar->addAction(ActionClipboard);
    layout->addWidget(ToolBar);

    ClientDataSet1 = new TClientDataSet(this);
    ClientDataSet1->setObjectName(QStringLiteral("ClientDataSet1"));
    cxGrid1 = new TStageGrid(this);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1->setModel(new TDBGridModel(cxGrid1));
    cxGrid1->setSortingEnabled(false);
    cxGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    cxGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
    cxGrid1->setTabKeyNavigation(true);
    cxGrid1->setEditTriggers(QAbstractItemView::SelectedClicked |
                             QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    cxGrid1->verticalHeader()->hide();
    cxGrid1->verticalHeader()->setDefaultSectionSize(YRKProcs::Scale(cRowHeight));
    cxGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    cxGrid1->horizontalHeader()->setFixedHeight(YRKProcs::Scale(cHeaderHeight));
    // The columns take their designed widths (at least their captions');
    // the last one fills what is left.
    cxGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    cxGrid1->horizontalHeader()->setStretchLastSection(true);
    cxGrid1->horizontalHeader()->setSectionsMovable(false);
    cxGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* popup = new QMenu(cxGrid1);
    popup->addAction(ActionSave);
    popup->addAction(ActionClipboard);
    popup->addSeparator();
    popup->addAction(ActionEditResistors);
    connect(cxGrid1, &QWidget::customContextMenuRequested, this, [this, popup](const QPoint& At) {
        popup->popup(cxGrid1->viewport()->mapToGlobal(At));
    });
    connect(cxGrid1, &QAbstractItemView::doubleClicked, this,
            [this] { cxGrid1DBTableView1DblClick(); });
    layout->addWidget(cxGrid1, 1);

    PanelBottom = new QWidget(this);
    PanelBottom->setObjectName(QStringLiteral("PanelBottom"));
    PanelBottom->setFixedHeight(YRKProcs::Scale(cBottomPanelHeight));
    auto* buttons = new QHBoxLayout(PanelBottom);
    buttons->setContentsMargins(8, 4, 8, 4);
    buttons->addStretch(1);
    ButtonOK = new QPushButton(Tr("OK"), PanelBottom);
    ButtonOK->setObjectName(QStringLiteral("ButtonOK"));
    ButtonOK->setDefault(true);
    ButtonCancel = new QPushButton(Tr("Abbrechen"), PanelBottom);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    ButtonApply = new QPushButton(ActionApply->text(), PanelBottom);
    ButtonApply->setObjectName(QStringLiteral("ButtonApply"));
    for (QPushButton* button : {ButtonOK, ButtonCancel, ButtonApply}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    ButtonOK->setDefault(true);
    layout->addWidget(PanelBottom);

    connect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ButtonApply, &QPushButton::clicked, ActionApply, &QAction::trigger);
    connect(ActionApply, &QAction::changed, ButtonApply, [this] {
        ButtonApply->setVisible(ActionApply->isVisible());
        ButtonApply->setEnabled(ActionApply->isEnabled());
    });
    connect(ActionEditResistors, &QAction::triggered, this,
            [this] { ActionEditResistorsExecute(); });
    connect(ActionSave, &QAction::triggered, this, [this] { ActionSaveExecute(); });
    connect(ActionClipboard, &QAction::triggered, this, [this] { ActionClipboardExecute(); });
    connect(ActionApply, &QAction::triggered, this, [this] { ActionApplyExecute(); });
    connect(dxBarSpinEditOp, &QSpinBox::valueChanged, this, [this] {
        if (!fFilling) dxBarSpinEditOpChange();
    });
    connect(dxBarComboMethod, &QComboBox::currentIndexChanged, this, [this] {
        if (!fFilling) dxBarComboMethodChange();
    });

    resize(YRKProcs::Scale(784), YRKProcs::Scale(213));
    // The stored place now: the size the table's rows ask for comes later
    // and is not overridden when the table shows.
    LoadPosAndSize();
    resize(YRKProcs::Scale(784), YRKProcs::Scale(213));
    setTabOrder(dxBarSpinEditOp, dxBarComboMethod);
    setTabOrder(dxBarComboMethod, cxGrid1);
    setTabOrder(cxGrid1, ButtonOK);
    setTabOrder(ButtonOK, ButtonCancel);
    setTabOrder(ButtonCancel, ButtonApply);
}

TFormResistorDetailsCustom::~TFormResistorDetailsCustom() = default;

TSuperCalcModule* TFormResistorDetailsCustom::SCM() const {
    return fSCM.data();
}

tDescriptionListViewResistor* TFormResistorDetailsCustom::DescriptionListView() const {
    return fDescriptionListView.data();
}

TDBGridModel* TFormResistorDetailsCustom::GridModel() const {
    return qobject_cast<TDBGridModel*>(cxGrid1->model());
}

int TFormResistorDetailsCustom::ColumnOfField(const QString& FieldName) const {
    const TDBGridModel* model = GridModel();
    for (int c = 0; model && c < model->ColumnCount(); ++c)
        if (model->ColumnFieldName(c).compare(FieldName, Qt::CaseInsensitive) == 0) return c;
    return -1;
}

bool TFormResistorDetailsCustom::HasChanges() const {
    return ClientDataSet1->Active() && ClientDataSet1->ChangeCount() > 0;
}

QString TFormResistorDetailsCustom::GetPFieldName() const {
    return QStringLiteral("F2");
}

QString TFormResistorDetailsCustom::GetInputFieldName() const {
    return QStringLiteral("F4");
}

void TFormResistorDetailsCustom::SetResistorCalcKind(TEResistorCalcKind Value) {
    fResistorCalcKind = Value;
}

void TFormResistorDetailsCustom::InitResistors(
    TSuperCalcModule* SCM, int32_t NoOfValidOps, TEResistorCalcKind ResistorCalcKind,
    std::vector<Extended>* KvList, std::vector<Extended>* DList, std::vector<Extended>* NList,
    std::vector<Extended>* P1List, std::vector<Extended>* DNList, const QString& Identifier,
    tDescriptionListViewResistor* ListView, int32_t StageCount, int32_t Op,
    const QString& KvCaption) {
    const QScopedValueRollback<bool> filling(fFilling, true);
    fSCM = SCM;
    fNoOfValidOps = NoOfValidOps;
    fResistorCalcKind = ResistorCalcKind;
    fIdentifier = Identifier;
    fResistorKvList = KvList;
    fResistorDList = DList;
    fResistorNList = NList;
    fResistorP1List = P1List;
    fResistorDNList = DNList;
    fDescriptionListView = ListView;
    fIndex = Op;
    if (!ListView) return;
    ListView->SetIndex(Op);

    ButtonCancel->show();
    ActionApply->setVisible(true);
    ActionEditResistors->setVisible(true);
    fSpinEditAction->setVisible(NoOfValidOps >= 2);

    ListView->SetKvCaption(KvCaption);
    ListView->DoBeforePrint();

    TDBGridModel* model = GridModel();
    ListView->FillCDS(ClientDataSet1, cxGrid1);
    model->SetReadOnly(true);
    ClientDataSet1->SetIndexFieldNames(QStringLiteral("F0"));
    const int columns = ListView->ColumnCount();
    ClientDataSet1->DisableControls();
    {
        const auto enable = qScopeGuard([this] { ClientDataSet1->EnableControls(); });
        for (int32_t row = 0; row < StageCount; ++row) {
            ClientDataSet1->Append();
            try {
                for (int32_t c = 0; c < columns && c < ClientDataSet1->FieldCount(); ++c) {
                    if (!ListView->ColumnVisible(c)) continue;
                    TField* field = ClientDataSet1->Fields(c);
                    const TFieldType type = ListView->GetColumnType(c);
                    if (type == ftUnknown || type == ftFloat) {
                        const Extended value = ListView->GetValueEntry(c, row);
                        if (MathUtil::IsNA(value))
                            field->Clear();
                        else
                            field->SetAsFloat(double(MathUtil::RoundSignificant(value, 4)));
                    } else if (type == ftInteger || type == ftSmallint) {
                        const Extended value = ListView->GetValueEntry(c, row);
                        if (MathUtil::IsNA(value) || !std::isfinite(double(value)) ||
                            std::fabs(double(value)) > 2147483647.0)
                            field->Clear();
                        else
                            field->SetAsInteger(int32_t(std::lround(double(value))));
                    } else {
                        field->SetAsString(ListView->GetEntry(c, row));
                    }
                }
                ClientDataSet1->Post();
            } catch (const std::exception&) {
                ClientDataSet1->Cancel();
            }
        }
    }
    // The table starts without changes.
    ClientDataSet1->MergeChangeLog();
    ClientDataSet1->First();
    model->Refresh();

    QHeaderView* header = cxGrid1->horizontalHeader();
    int columnsWidth = 0;
    for (int c = 0; c < model->ColumnCount() && c < columns; ++c) {
        if (cxGrid1->isColumnHidden(c)) continue;
        const int caption =
            header->fontMetrics().horizontalAdvance(model->ColumnCaption(c)) + YRKProcs::Scale(12);
        const int width = std::max(YRKProcs::Scale(ListView->GetColumnWidth(c)), caption);
        cxGrid1->setColumnWidth(c, width);
        columnsWidth += width;
    }
    // Wide enough for every column, within the screen.
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const int widest = screen ? screen->availableGeometry().width() * 9 / 10 : columnsWidth;
    const int wanted =
        columnsWidth + cxGrid1->frameWidth() * 2 + cxGrid1->verticalScrollBar()->sizeHint().width();
    if (wanted > width()) resize(std::min(wanted, widest), height());

    if (StageCount > 0) {
        const int rows = YRKProcs::Scale(cRowHeight) * (ClientDataSet1->RecordCount() + 1) +
                         PanelBottom->height() + ToolBar->sizeHint().height() + YRKProcs::Scale(20);
        const int limit = screen ? screen->geometry().height() / 3 * 2 : rows;
        resize(width(), std::min(rows, limit));
    }

    dxBarSpinEditOp->setMaximum(std::max(1, NoOfValidOps));
    dxBarSpinEditOp->setValue(fIndex);
    dxBarComboMethod->setCurrentIndex(int(ResistorCalcKind));
    CheckActions(true);
}

void TFormResistorDetailsCustom::CheckActions(bool EnterEditMode) {
    const bool enabled = fResistorCalcKind == rkRecalc || fIndex < 2;
    ActionEditResistors->setEnabled(enabled);
    if (enabled && EnterEditMode) {
        ActionEditResistors->setChecked(true);
        ActionEditResistorsExecute();
    } else if (!enabled) {
        ActionEditResistors->setChecked(false);
        ActionEditResistorsExecute();
    }
}

void TFormResistorDetailsCustom::TestOnChanges() {
    if (!HasChanges()) return;
    if (YRKComCtrls::YRKMessageDlg(Tr("Wollen Sie die Aenderungen uebernehmen?"), mtConfirmation,
                                   {mbYes, mbNo}, 0) == mrYes)
        ApplyChanges(fIndex);
    else if (HasChanges())
        ClientDataSet1->CancelUpdates();
}

void TFormResistorDetailsCustom::CancelEdit() {
    if (!ActionEditResistors->isChecked()) {
        TestOnChanges();
        return;
    }
    ActionEditResistors->setChecked(false);
    ActionEditResistorsExecute();
}

void TFormResistorDetailsCustom::SetColumnEditing(const QString& FieldName, bool Editing) {
    TDBGridModel* model = GridModel();
    const int column = ColumnOfField(FieldName);
    if (column < 0) return;
    model->SetColumnEditable(column, Editing);
    model->SetColumnFocusing(column, Editing);
    model->SetColumnBold(column, Editing);
    if (Editing) {
        const TMainOptions* options = UMainOptions::MainOptions();
        model->SetColumnColors(column, GraphicProc::ToQColor(options->EditBgColorNormal()),
                               GraphicProc::ToQColor(options->EditTxColorNormal()));
        cxGrid1->setCurrentIndex(model->index(0, column));
    } else {
        model->SetColumnColors(column, QColor(), QColor());
        cxGrid1->setItemDelegateForColumn(column, nullptr);
    }
}

void TFormResistorDetailsCustom::ActionEditResistorsExecute() {
    TestOnChanges();
    TDBGridModel* model = GridModel();
    const bool editing = ActionEditResistors->isChecked();
    model->SetReadOnly(!editing);
    const QString pressure = GetPFieldName();
    const QString input = GetInputFieldName();
    const QString nominalSize = QStringLiteral("F6");
    SetColumnEditing(pressure, false);
    SetColumnEditing(input, false);
    const QString kindField = fResistorCalcKind == rkDesignAuto ? nominalSize
                              : fResistorCalcKind == rkDesignP1 ? pressure
                                                                : input;
    if (!editing) {
        SetColumnEditing(kindField, false);
        SetColumnEditing(nominalSize, false);
        return;
    }
    SetColumnEditing(nominalSize, fIndex <= 1);
    SetColumnEditing(kindField, true);
    if (const int column = ColumnOfField(kindField); column >= 0)
        UcxControlProcs::ConvertToSpinEditColumn(*cxGrid1, column);
    if (fIndex <= 1 && kindField != nominalSize)
        if (const int column = ColumnOfField(nominalSize); column >= 0)
            UcxControlProcs::ConvertToSpinEditColumn(*cxGrid1, column);
    cxGrid1->setFocus();
}

void TFormResistorDetailsCustom::dxBarSpinEditOpChange() {
    CancelEdit();
    fIndex = std::min(dxBarSpinEditOp->value(), std::max(1, fNoOfValidOps));
    RefreshOp(fIndex);
}

void TFormResistorDetailsCustom::dxBarComboMethodChange() {
    CancelEdit();
    const int index = dxBarComboMethod->currentIndex();
    if (index < 0 || index > int(rkRecalc)) return;
    SetResistorCalcKind(TEResistorCalcKind(index));
    CheckActions(true);
}

void TFormResistorDetailsCustom::cxGrid1DBTableView1DblClick() {
    if (!ActionEditResistors->isEnabled()) return;
    ActionEditResistors->setChecked(!ActionEditResistors->isChecked());
    ActionEditResistorsExecute();
}

int TFormResistorDetailsCustom::ExecuteSaveDialog(QFileDialog& Dialog) {
    return Dialog.exec();
}

void TFormResistorDetailsCustom::SetMethodCaptions(const TCaptions<TEResistorCalcKind>& Captions) {
    const QSignalBlocker block(dxBarComboMethod);
    dxBarComboMethod->clear();
    for (const TEResistorCalcKind kind : {rkDesignAuto, rkDesignP1, rkRecalc})
        dxBarComboMethod->addItem(Rtl::Translate(QString::fromUtf16(Captions[kind])));
}

Extended TFormResistorDetailsCustom::FieldValue(const QString& FieldName,
                                                const TCalcParameter* Item) const {
    TField* field = ClientDataSet1->FindField(FieldName);
    if (!field || field->IsNull() || !Item) return MathUtil::NA();
    return Item->ConvertToBasic(Extended(field->AsFloat()));
}

bool TFormResistorDetailsCustom::StageSize(teResistorType Type, const tAResistor& Stage,
                                           bool Liquid, const TCalcParameter* DNV, Extended& Size,
                                           bool& Raised) const {
    Extended limit = MathUtil::NA();
    Extended replacement = MathUtil::NA();
    switch (Type) {
    case rtValve:
        limit = replacement = DNV ? DNV->GetValue() : MathUtil::NA();
        break;
    case rtSingleHole:
        // A gas stage is held to its size at Mach 1 where there is one.
        limit = replacement = MathUtil::IsAvail(Stage.fdn10) && !Liquid ? Stage.fdn10 : Stage.fdRes;
        break;
    case rtSilencerDirect:
    case rtSilencerIndirect:
    case rtPerforatedPlug:
        limit = Stage.fnDNcalc;
        replacement = Stage.fnDNres;
        break;
    default:
        return false;
    }
    Size = FieldValue(QStringLiteral("F6"), DNV);
    if (MathUtil::IsAvail(Size) && MathUtil::IsAvail(limit) && Size < limit / cDNTolerance) {
        Size = replacement;
        Raised = true;
    }
    return true;
}

void TFormResistorDetailsCustom::ActionSaveExecute() {
    QFileDialog dialog(this);
    UcxControlProcs::PrepareGridExportDialog(dialog, fIdentifier);
    if (ExecuteSaveDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    UcxControlProcs::ExportGrid(dialog.selectedFiles().constFirst(), *cxGrid1);
}

void TFormResistorDetailsCustom::ActionClipboardExecute() {
    QApplication::clipboard()->setText(UcxControlProcs::GridText(*cxGrid1));
}

void TFormResistorDetailsCustom::ActionApplyExecute() {
    ApplyChanges(fIndex);
}

void TFormResistorDetailsCustom::ButtonOKClick() {
    if (ApplyChanges(fIndex)) accept();
}
