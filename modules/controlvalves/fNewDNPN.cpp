#include "modules/controlvalves/fNewDNPN.h"

#include "base/controls/DBGridModel.h"
#include "base/controls/NumEdit.h"
#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/DBCommon.h"
#include "base/rtl/Dialogs.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/FloatFormat.h"
#include "base/rtl/FormatSettings.h"
#include "base/rtl/Translate.h"
#include "core/database/DBScopes.h"
#include "core/database/DMActValve.h"
#include "core/database/dmValveDB.h"
#include "core/framework/UFormatSettingsSwitcher.h"
#include "core/windows/UcxControlProcs.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include <utility>

namespace {

QString T(const char16_t* Text) {
    return Rtl::Translate(QString::fromUtf16(Text));
}

TFormNewDN::THook& DNHook() {
    static TFormNewDN::THook hook;
    return hook;
}

TFormNewPN::THook& PNHook() {
    static TFormNewPN::THook hook;
    return hook;
}

// A number as the filter syntax reads it, whatever the language's format.
QString FilterNumber(Extended Value) {
    return Rtl::FloatToStr(Value, TFormatSettings::Invariant());
}

// The rows of Table (all, unfiltered) that satisfy Filter ignoring case.
int CountRows(TClientDataSet& Table, const QString& Filter) {
    TYRKClientDataSet cursor;
    cursor.CloneCursor(&Table, true);
    cursor.SetFilterOptions({foCaseInsensitive});
    cursor.SetFilter(Filter);
    cursor.SetFiltered(true);
    return cursor.RecordCount();
}

QString Between(const char* Field, Extended Value) {
    const QString f = QString::fromLatin1(Field);
    return QStringLiteral("(%1 > %2) and (%1 < %3)")
        .arg(f, FilterNumber(Value - 0.0001L), FilterNumber(Value + 0.0001L));
}

// The number typed so far; the edit's value while the text is none.
Extended Typed(const TFQNumEdit* Edit) {
    QString t = Edit->text().trimmed();
    t.remove(u' ');
    bool ok = false;
    double v = t.toDouble(&ok);
    if (!ok) {
        t.replace(u',', u'.');
        v = t.toDouble(&ok);
    }
    return ok ? Extended(v) : Edit->Value();
}

TFQNumEdit* NumberEdit(QWidget* Parent, const char* Name, const QString& Hint) {
    auto* e = new TFQNumEdit(Parent);
    e->setObjectName(QLatin1String(Name));
    e->setToolTip(Hint);
    // Values as typed, to 8 significant digits and without trailing zeros.
    e->DisplayFormat()->SetSignificantDigits(8);
    e->DisplayFormat()->SetMinDigits(0);
    e->EditFormat()->SetSignificantDigits(8);
    e->EditFormat()->SetMinDigits(0);
    e->SetValue(0);
    e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("0000.0000000")) + 16);
    return e;
}

QLineEdit* TextEdit(QWidget* Parent, const char* Name, const QString& Hint) {
    auto* e = new QLineEdit(Parent);
    e->setObjectName(QLatin1String(Name));
    e->setToolTip(Hint);
    e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("Class 2500 ")) + 16);
    return e;
}

QString Text(TClientDataSet& Table, const char* Field) {
    return Table.FieldByName(QString::fromLatin1(Field))->AsString();
}

Extended Number(TClientDataSet& Table, const char* Field) {
    TField* f = Table.FieldByName(QString::fromLatin1(Field));
    return f->IsNull() ? 0 : Extended(f->AsFloat());
}

} // namespace

// ---- common part -----------------------------------------------------------------------

TFormNewEntryBase::TFormNewEntryBase(QWidget* AOwner, const char* IdField, const char* ValueField)
    : TFormMinMax(AOwner), fIdField(IdField), fValueField(ValueField) {
    new QVBoxLayout(this);
}

TFormNewEntryBase::~TFormNewEntryBase() {
    // The derived dialog is gone: nothing may ask it any more.
    fEditing = false;
    if (fModel) disconnect(fModel, nullptr, this, nullptr);
    if (fGrid && fGrid->selectionModel())
        disconnect(fGrid->selectionModel(), nullptr, this, nullptr);
    if (fModel) fModel->SetDataSet(nullptr);
    BindTable(nullptr);
}

int32_t TFormNewEntryBase::Execute() {
    if (auto* dn = qobject_cast<TFormNewDN*>(this); dn && DNHook()) return DNHook()(*dn);
    if (auto* pn = qobject_cast<TFormNewPN*>(this); pn && PNHook()) return PNHook()(*pn);
    if (!YRKComCtrls::CanShowBox()) return mrCancel;
    return exec() == QDialog::Accepted ? mrOk : mrCancel;
}

void TFormNewEntryBase::BuildTop(const QString& Text) {
    fTopText = new QLabel(Text, this);
    fTopText->setObjectName(QStringLiteral("LabelTop"));
    fTopText->setWordWrap(true);
    layout()->addWidget(fTopText);
}

QGroupBox* TFormNewEntryBase::BuildNewGroup(const QString& Caption) {
    fGroupNew = new QGroupBox(Caption, this);
    fGroupNew->setObjectName(QStringLiteral("GroupBoxNew"));
    new QGridLayout(fGroupNew);
    fButtonAdd = new QPushButton(T(u"Hinzufuegen"), fGroupNew);
    fButtonAdd->setObjectName(QStringLiteral("ButtonAdd"));
    fButtonAdd->setEnabled(false);
    connect(fButtonAdd, &QPushButton::clicked, this, [this] { AddEntry(); });
    layout()->addWidget(fGroupNew);
    return fGroupNew;
}

void TFormNewEntryBase::BuildGridGroup(const QString& Caption, const QString& TakeHint) {
    fGroupGrid = new QGroupBox(Caption, this);
    fGroupGrid->setObjectName(QStringLiteral("GroupBoxDatabase"));
    auto* box = new QVBoxLayout(fGroupGrid);
    fToolBar = new QToolBar(fGroupGrid);
    fToolBar->setObjectName(QStringLiteral("ToolBar"));
    fToolBar->setVisible(false);
    box->addWidget(fToolBar);
    fGrid = new QTableView(fGroupGrid);
    fGrid->setObjectName(QStringLiteral("Grid"));
    fModel = new TDBGridModel(this);
    fModel->SetReadOnly(true);
    fGrid->setModel(fModel);
    fGrid->setSortingEnabled(false);
    fGrid->horizontalHeader()->setSectionsMovable(false);
    // Every header readable whole; the last column takes the rest.
    fGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    fGrid->horizontalHeader()->setStretchLastSection(true);
    fGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    fGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    fGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    fGrid->verticalHeader()->setVisible(false);
    box->addWidget(fGrid, 1);
    fButtonTake = new QPushButton(T(u"OK"), fGroupGrid);
    fButtonTake->setObjectName(QStringLiteral("ButtonTake"));
    fButtonTake->setToolTip(TakeHint);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(fButtonTake);
    box->addLayout(row);
    layout()->addWidget(fGroupGrid);
    static_cast<QVBoxLayout*>(layout())->setStretchFactor(fGroupGrid, 1);
    connect(fButtonTake, &QPushButton::clicked, this, [this] { TakeCurrent(); });
    connect(fGrid, &QTableView::doubleClicked, this, [this] {
        if (fEditorMode) {
            if (!fEditing) TakeRowIntoEdits();
        } else {
            TakeCurrent();
        }
    });
}

void TFormNewEntryBase::BuildCancelGroup() {
    fGroupCancel = new QGroupBox(T(u"Konvertierung abbrechen"), this);
    fGroupCancel->setObjectName(QStringLiteral("GroupBoxCancel"));
    auto* row = new QHBoxLayout(fGroupCancel);
    fCancelLabel = new QLabel(T(u"Die Konvertierung wird abgebrochen"), fGroupCancel);
    row->addWidget(fCancelLabel, 1);
    fButtonCancel = new QPushButton(T(u"Abbrechen"), fGroupCancel);
    fButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    fButtonOK = new QPushButton(T(u"OK"), fGroupCancel);
    fButtonOK->setObjectName(QStringLiteral("ButtonOK"));
    fButtonOK->setVisible(false);
    row->addWidget(fButtonCancel);
    row->addWidget(fButtonOK);
    layout()->addWidget(fGroupCancel);
    connect(fButtonCancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(fButtonOK, &QPushButton::clicked, this, [this] {
        if (fEditing) CheckValidity();
        accept();
    });
}

void TFormNewEntryBase::BuildActions(const QString& Delete, const QString& DeleteHint,
                                     const QString& Edit, const QString& EditHint) {
    const auto action = [this](const char* Name, const QString& Caption, const QString& Hint) {
        auto* a = new QAction(Caption, this);
        a->setObjectName(QLatin1String(Name));
        a->setToolTip(Hint);
        a->setStatusTip(Hint);
        a->setVisible(false);
        fToolBar->addAction(a);
        fGrid->addAction(a);
        return a;
    };
    fActionDelete = action("ActionDelete", Delete, DeleteHint);
    fActionEdit = action("ActionEdit", Edit, EditHint);
    fActionUndo = action("ActionUndo", T(u"Aenderung verwerfen"), T(u"Aenderung verwerfen"));
    fActionUndo->setEnabled(false);
    fGrid->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(fActionDelete, &QAction::triggered, this, [this] { DeleteCurrent(); });
    connect(fActionEdit, &QAction::triggered, this, [this] { EditCurrent(); });
    connect(fActionUndo, &QAction::triggered, this, [this] { DiscardEdit(); });
    // The Delete key on the grid deletes while no row is edited.
    auto* del = new QAction(this);
    del->setShortcut(QKeySequence::Delete);
    del->setShortcutContext(Qt::WidgetShortcut);
    fGrid->addAction(del);
    del->setVisible(false);
    connect(del, &QAction::triggered, this, [this] {
        if (fEditorMode && !fEditing) DeleteCurrent();
    });
}

void TFormNewEntryBase::Finish() {
    for (QPushButton* b : {fButtonAdd, fButtonTake, fButtonCancel, fButtonOK})
        b->setAutoDefault(false);
    connect(fModel, &QAbstractItemModel::dataChanged, this, [this] {
        // An edited cell was posted: the row is checked.
        if (fEditing && !fChecking) CheckValidity();
    });
    connect(fModel, &QAbstractItemModel::modelReset, this, [this] {
        // The table changed under the grid: a posted edit or another row.
        if (fEditing && !fChecking) CheckValidity();
        UpdateTake();
    });
    connect(fGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& Current, const QModelIndex& Previous) {
                if (fTable && Current.isValid() && Current.row() < fTable->RecordCount())
                    fTable->SetRecNo(Current.row() + 1);
                if (fEditing && !fChecking && Current.row() != Previous.row()) CheckValidity();
                UpdateTake();
            });
    UpdateTake();
    UpdateAdd();
    resize(Scale(640), Scale(580));
}

QString TFormNewEntryBase::ColumnCaption(const char* Field) const {
    for (int c = 0; c < fModel->ColumnCount(); ++c)
        if (fModel->ColumnFieldName(c) == QLatin1String(Field)) return fModel->ColumnCaption(c);
    return QString::fromLatin1(Field);
}

void TFormNewEntryBase::BindTable(TClientDataSet* Value) {
    if (fTable && fTable->Active()) {
        try {
            fTable->SetIndexFieldNames(fIndexFieldNamesStore);
        } catch (const Exception&) {
            // An order that no longer exists leaves the table in the dialog's.
        }
        fTable->SetFilter(fFilterStore);
        fTable->SetFiltered(fFilteredStore);
        if (!fLogChangesStore) {
            // Changes the dialog kept undoable become plain data again.
            fTable->MergeChangeLog();
            fTable->SetLogChanges(false);
        }
    }
    fTable = Value;
    if (fModel) fModel->SetDataSet(fTable);
    if (!fTable || !fTable->Active()) return;
    fIndexFieldNamesStore = fTable->IndexFieldNames();
    fFilterStore = fTable->Filter();
    fFilteredStore = fTable->Filtered();
    fTable->SetIndexFieldNames(QString::fromLatin1(fValueField));
    // Save points need a change log.
    fLogChangesStore = fTable->LogChanges() || fTable->ChangeCount() > 0;
    fTable->SetLogChanges(true);
    fSavePoint = fTable->SavePoint();
    if (fModel) fModel->Refresh();
}

void TFormNewEntryBase::UndoChanges() {
    if (!fTable || !fTable->Active()) return;
    if (fTable->State() == dsEdit || fTable->State() == dsInsert) fTable->Cancel();
    fTable->SetSavePoint(fSavePoint);
    if (fModel) fModel->Refresh();
}

int32_t TFormNewEntryBase::CurrentId() const {
    if (!fTable || !fTable->Active() || fTable->IsEmpty()) return -1;
    TField* f = fTable->FieldByName(QString::fromLatin1(fIdField));
    return f->IsNull() ? -1 : f->AsInteger();
}

void TFormNewEntryBase::UpdateTake() {
    const bool has = fTable && fTable->Active() && !fTable->IsEmpty() &&
                     !fTable->FieldByName(QString::fromLatin1(fValueField))->IsNull();
    fButtonTake->setEnabled(has);
}

void TFormNewEntryBase::Error(const QString& Text) const {
    YRKComCtrls::YRKMessageDlg(Text, mtError, {mbOK}, 0);
}

void TFormNewEntryBase::SetEditFromValveDbEditor(bool Value) {
    if (!Value) return;
    fEditorMode = true;
    setWindowTitle(EditorCaption());
    fGroupGrid->setTitle(EditorGridCaption());
    fGroupCancel->setTitle(QString());
    fCancelLabel->setVisible(false);
    fTopText->setVisible(false);
    fButtonTake->setVisible(false);
    fToolBar->setVisible(true);
    fButtonOK->setVisible(true);
    for (QAction* a : {fActionDelete, fActionEdit, fActionUndo})
        a->setVisible(true);
    EditorModeChanged();
}

void TFormNewEntryBase::TakeCurrent() {
    const int32_t id = CurrentId();
    if (id <= 0) return;
    fId = id;
    TakeRowAsResult();
    accept();
}

void TFormNewEntryBase::AddEntry() {
    if (!fTable) return;
    QString message;
    if (!DoCheckValidity(*fTable, 0, message)) {
        Error(message);
        return;
    }
    const int32_t id = NextId(*fTable);
    InsertEntry(*fTable, id);
    TClientDataSet* own = DefaultTable();
    // The valve database gets the entry as well, unless the table is its own.
    if (!fIgnoreVDB && own && own != fTable && own->Active() && DoCheckValidity(*own, 0, message))
        InsertEntry(*own, NextId(*own));
    fId = id;
    fModel->Refresh();
    if (!fEditorMode) accept();
}

void TFormNewEntryBase::DeleteCurrent() {
    const int32_t id = CurrentId();
    if (id == -1 && (!fTable || fTable->IsEmpty())) return;
    if (FoundInDB(id)) {
        if (id > 0) YRKComCtrls::YRKMessageDlg(InUseDeleteText(), mtInformation, {mbOK}, 0);
        return;
    }
    if (YRKComCtrls::YRKMessageDlg(DeleteQuestion(), mtConfirmation, {mbYes, mbNo}, 0) != mrYes)
        return;
    DBScopes::TFilterKeep keep(fTable);
    if (fTable->Locate(QString::fromLatin1(fIdField), id)) fTable->Delete();
    fModel->Refresh();
}

void TFormNewEntryBase::EditCurrent() {
    const int32_t id = CurrentId();
    if (FoundInDB(id)) {
        if (id > 0) YRKComCtrls::YRKMessageDlg(InUseEditText(), mtInformation, {mbOK}, 0);
        return;
    }
    SetEditing(true);
}

void TFormNewEntryBase::DiscardEdit() {
    if (!fTable) return;
    if (fTable->State() == dsEdit || fTable->State() == dsInsert) fTable->Cancel();
    if (fEditing) fTable->SetSavePoint(fEditSavePoint);
    SetEditing(false);
    fModel->Refresh();
}

void TFormNewEntryBase::SetEditing(bool Value) {
    // The columns' new settings are no edit of the row.
    const QScopedValueRollback<bool> guard(fChecking, true);
    fEditing = Value;
    fActionUndo->setEnabled(Value);
    fActionDelete->setEnabled(!Value);
    if (Value) {
        fEditId = CurrentId();
        fEditSavePoint = fTable->SavePoint();
    }
    fModel->SetReadOnly(!Value);
    for (int c = 0; c < fModel->ColumnCount(); ++c)
        fModel->SetColumnEditable(c, Value);
    fGrid->setSelectionBehavior(Value ? QAbstractItemView::SelectItems
                                      : QAbstractItemView::SelectRows);
    fGrid->setEditTriggers(Value ? QAbstractItemView::AllEditTriggers
                                 : QAbstractItemView::NoEditTriggers);
}

void TFormNewEntryBase::CheckValidity() {
    if (fChecking || !fTable) return;
    const QScopedValueRollback<bool> guard(fChecking, true);
    const int32_t current = CurrentId();
    SetEditing(false);
    if (fTable->State() == dsEdit || fTable->State() == dsInsert) fTable->Post();
    const QString idField = QString::fromLatin1(fIdField);
    QString message;
    bool valid = true;
    if (fTable->Locate(idField, fEditId)) valid = CheckRow(*fTable, message);
    if (!valid) {
        Error(message);
        fTable->SetSavePoint(fEditSavePoint);
    }
    fModel->Refresh();
    if (current > 0) fTable->Locate(idField, current);
}

// ---- nominal sizes ---------------------------------------------------------------------

TFormNewDN::TFormNewDN(QWidget* AOwner)
    : TFormNewEntryBase(AOwner, "NominalDiameterId", "DNValue") {
    setObjectName(QStringLiteral("FormNewDN"));
    setWindowTitle(T(u"Ventilnennweite nicht gefunden"));
    BuildTop(T(u"Der Wert fuer die Ventilnennweite DN ist nicht in der Datenbank vorhanden. Sie  "
               u"koennen entweder den Wert der Datenbank hinzufuegen, den Eintrag korrigieren, "
               u"indem Sie einen Eintrag aus der Datenbank waehlen, oder die Konvertierung "
               u"abbrechen."));
    QGroupBox* g = BuildNewGroup(T(u"Neue Ventilnennweite eintragen"));
    auto* grid = static_cast<QGridLayout*>(g->layout());
    fEditDNName = TextEdit(g, "EditDNName", T(u"DN Name"));
    fEditDNValue = NumberEdit(g, "EditDNValue", T(u"DN Wert"));
    fEditANSIName = TextEdit(g, "EditANSIName", T(u"DN Name"));
    fEditANSIValue = NumberEdit(g, "EditANSIValue", T(u"DN Wert"));
    const auto row = [&](int Row, const QString& Caption, QWidget* Edit) {
        auto* l = new QLabel(Caption, g);
        l->setBuddy(Edit);
        grid->addWidget(l, Row, 0);
        grid->addWidget(Edit, Row, 1);
    };
    row(0, T(u"Name (DIN):"), fEditDNName);
    row(1, T(u"Wert (DIN) [mm]:"), fEditDNValue);
    row(2, T(u"Name (ANSI):"), fEditANSIName);
    row(3, T(u"Wert (ANSI) [") + u'"' + QStringLiteral("]:"), fEditANSIValue);
    grid->addWidget(fButtonAdd, 3, 2);
    grid->setColumnStretch(1, 1);
    BuildGridGroup(T(u"Ventilnennweite aus der Datenbank benutzen"),
                   T(u"Vorhandenen Wert uebernehmen"));
    for (const auto& [field, caption] :
         {std::pair{"DNName", u"Name (DIN)"}, std::pair{"DNValue", u"Wert (DIN) [mm]"},
          std::pair{"ANSIDNName", u"Name (ANSI)"}, std::pair{"ANSIDNValue", u"Wert (ANSI) [mm]"}})
        fModel->SetColumnCaption(fModel->AddColumn(QString::fromLatin1(field)), T(caption));
    BuildCancelGroup();
    BuildActions(T(u"Ventilnennweite loeschen"),
                 T(u"Die ausgewaehlte Ventilnennweite aus der Datenbank loeschen"),
                 T(u"Ventilnennweite bearbeiten"),
                 T(u"Die ausgewaehlte Ventilnennweite bearbeiten"));
    BindTable(DefaultTable());
    UcxControlProcs::ConvertToSpinEditColumn(*fGrid, 1);
    UcxControlProcs::ConvertToSpinEditColumn(*fGrid, 3);
    for (QLineEdit* e :
         {static_cast<QLineEdit*>(fEditDNName), static_cast<QLineEdit*>(fEditDNValue),
          static_cast<QLineEdit*>(fEditANSIName), static_cast<QLineEdit*>(fEditANSIValue)})
        connect(e, &QLineEdit::textChanged, this, [this] { UpdateAdd(); });
    setTabOrder(fEditDNName, fEditDNValue);
    setTabOrder(fEditDNValue, fEditANSIName);
    setTabOrder(fEditANSIName, fEditANSIValue);
    setTabOrder(fEditANSIValue, fButtonAdd);
    setTabOrder(fButtonAdd, fGrid);
    setTabOrder(fGrid, fButtonTake);
    setTabOrder(fButtonTake, fButtonCancel);
    Finish();
}

TFormNewDN::~TFormNewDN() = default;

TFormNewDN::THook TFormNewDN::SetHook(THook Hook) {
    return std::exchange(DNHook(), std::move(Hook));
}

QString TFormNewDN::DNText() const {
    return fEditDNName->text().trimmed();
}
void TFormNewDN::SetDNText(const QString& Value) {
    fEditDNName->setText(Value);
}
Extended TFormNewDN::DNValue() const {
    return Typed(fEditDNValue);
}
void TFormNewDN::SetDNValue(Extended Value) {
    fEditDNValue->SetValue(Value);
}
QString TFormNewDN::ANSIDNText() const {
    return fEditANSIName->text().trimmed();
}
void TFormNewDN::SetANSIDNText(const QString& Value) {
    fEditANSIName->setText(Value);
}
Extended TFormNewDN::ANSIDNValue() const {
    return MathUtil::RoundSignificant(Typed(fEditANSIValue) * 25.4L, 8);
}
void TFormNewDN::SetANSIDNValue(Extended Value) {
    fEditANSIValue->SetValue(MathUtil::RoundSignificant(Value, 8));
}

bool TFormNewDN::Choose(int32_t Id) {
    if (!fTable) return false;
    DBScopes::TFilterOff off(fTable);
    if (Id <= 0 || !fTable->Locate(QString::fromLatin1(fIdField), Id)) return false;
    fId = Id;
    TakeRowAsResult();
    return true;
}

TClientDataSet* TFormNewDN::DefaultTable() const {
    return dmValveDB::DataModuleVDB()->FOVDNTable;
}
QString TFormNewDN::EditorCaption() const {
    return T(u"Ventilnennweiten");
}
QString TFormNewDN::EditorGridCaption() const {
    return T(u"Ventilnennweiten in der Datenbank");
}
QString TFormNewDN::InUseDeleteText() const {
    return T(u"Die Nennweite kann nicht geloescht werden, da sie mindestens einem Ventil in der "
             u"Datenbank zugeordnet ist.");
}
QString TFormNewDN::InUseEditText() const {
    return T(u"Die Nennweite kann nicht bearbeitet werden, da sie mindestens einem Ventil in der "
             u"Datenbank zugeordnet ist.");
}
QString TFormNewDN::DeleteQuestion() const {
    return BasicDecl::rsShallDeleteSelDN();
}

void TFormNewDN::UpdateAdd() {
    fButtonAdd->setEnabled(Typed(fEditDNValue) > 0 && Typed(fEditANSIValue) > 0 &&
                           !DNText().isEmpty() && !ANSIDNText().isEmpty());
}

bool TFormNewDN::Check(TClientDataSet& Table, int Allowed, const QString& DINName,
                       Extended DINValue, const QString& ANSIName, Extended ANSIValue,
                       const QString& DINNameCaption, const QString& DINValueCaption,
                       const QString& ANSINameCaption, const QString& ANSIValueCaption,
                       QString& Message) {
    using namespace BasicDecl;
    if (DINName.isEmpty()) return Message = rsDarfNichtLeerBleiben(DINNameCaption), false;
    if (ANSIName.isEmpty()) return Message = rsDarfNichtLeerBleiben(ANSINameCaption), false;
    if (!(DINValue > 0)) return Message = rsMussGroesserAls0Sein(DINValueCaption), false;
    if (!(ANSIValue > 0)) return Message = rsMussGroesserAls0Sein(ANSIValueCaption), false;
    TStartFormatSettingsScope format;
    const auto same = [&](const char* Field, const QString& Name) {
        return CountRows(Table, QStringLiteral("%1 = %2").arg(QString::fromLatin1(Field),
                                                              DBCommon::FilterLiteral(Name))) >
               Allowed;
    };
    if (same("DNName", DINName)) return Message = rsMussEindeutigSein(DINNameCaption), false;
    if (same("ANSIDNName", ANSIName)) return Message = rsMussEindeutigSein(ANSINameCaption), false;
    if (CountRows(Table, Between("DNValue", DINValue)) > Allowed)
        return Message = rsMussEindeutigSein(DINValueCaption), false;
    if (CountRows(Table, Between("ANSIDNValue", ANSIValue)) > Allowed)
        return Message = rsMussEindeutigSein(ANSIValueCaption), false;
    return true;
}

bool TFormNewDN::DoCheckValidity(TClientDataSet& Table, int Allowed, QString& Message) const {
    return Check(Table, Allowed, DNText(), DNValue(), ANSIDNText(), ANSIDNValue(),
                 ColumnCaption("DNName"), ColumnCaption("DNValue"), ColumnCaption("ANSIDNName"),
                 ColumnCaption("ANSIDNValue"), Message);
}

bool TFormNewDN::CheckRow(TClientDataSet& Table, QString& Message) const {
    Table.Edit();
    for (const char* f : {"DNName", "ANSIDNName"})
        Table.FieldByName(QString::fromLatin1(f))->SetAsString(Text(Table, f).trimmed());
    Table.Post();
    return Check(Table, 1, Text(Table, "DNName"), Number(Table, "DNValue"),
                 Text(Table, "ANSIDNName"), Number(Table, "ANSIDNValue"), ColumnCaption("DNName"),
                 ColumnCaption("DNValue"), ColumnCaption("ANSIDNName"),
                 ColumnCaption("ANSIDNValue"), Message);
}

void TFormNewDN::InsertEntry(TClientDataSet& Table, int32_t Id) const {
    Table.Append();
    DBCommon::PostFields(Table, {{"NominalDiameterId", Id},
                                 {"StandardId", 3},
                                 {"DNName", DNText()},
                                 {"DNValue", double(MathUtil::RoundSignificant(DNValue(), 8))},
                                 {"ANSIDNName", ANSIDNText()},
                                 {"ANSIDNValue", double(ANSIDNValue())}});
}

int32_t TFormNewDN::NextId(TClientDataSet& Table) const {
    return dmValveDB::DataModuleVDB()->GetMaxDNID(&Table);
}

void TFormNewDN::TakeRowIntoEdits() {
    const QString oldDN = fEditDNName->text(), oldANSI = fEditANSIName->text();
    const Extended oldDNValue = fEditDNValue->Value(), oldANSIValue = fEditANSIValue->Value();
    try {
        SetDNText(Text(*fTable, "DNName"));
        SetDNValue(Number(*fTable, "DNValue"));
        SetANSIDNText(Text(*fTable, "ANSIDNName"));
        SetANSIDNValue(Number(*fTable, "ANSIDNValue") / 25.4L);
    } catch (const std::exception&) {
        SetDNText(oldDN);
        SetDNValue(oldDNValue);
        SetANSIDNText(oldANSI);
        fEditANSIValue->SetValue(oldANSIValue);
    }
}

void TFormNewDN::TakeRowAsResult() {
    SetDNText(Text(*fTable, "DNName"));
    SetDNValue(Number(*fTable, "DNValue"));
}

bool TFormNewDN::FoundInDB(int32_t Id) const {
    if (fParKelvo) return false;
    if (Id < 1) return true;
    TYRKClientDataSet valves;
    if (fIgnoreVDB) {
        valves.CloneCursor(DMActValve::DataModuleActValve()->FAVValve, true);
        return valves.Locate(QStringLiteral("DNID"), Id);
    }
    valves.CloneCursor(dmValveDB::DataModuleVDB()->FOVBase, true);
    return valves.Locate(QStringLiteral("NominalDiameterID"), Id);
}

// ---- pressure ratings ------------------------------------------------------------------

TFormNewPN::TFormNewPN(QWidget* AOwner) : TFormNewEntryBase(AOwner, "PressureClassID", "PNValue") {
    setObjectName(QStringLiteral("FormNewPN"));
    setWindowTitle(T(u"Nenndruckstufe nicht gefunden"));
    BuildTop(T(u"Der Wert fuer die Nenndruckstufe DN ist nicht in der Datenbank vorhanden. Sie  "
               u"koennen entweder den Wert der Datenbank hinzufuegen, den Eintrag korrigieren, "
               u"indem Sie einen Eintrag aus der Datenbank waehlen, oder die Konvertierung "
               u"abbrechen."));
    QGroupBox* g = BuildNewGroup(T(u"Neue Nenndruckstufe eintragen"));
    auto* grid = static_cast<QGridLayout*>(g->layout());
    fEditPNName = TextEdit(g, "EditPNName", QString());
    fEditPNValue = NumberEdit(g, "EditPNValue", QString());
    const auto row = [&](int Row, const QString& Caption, QWidget* Edit) {
        auto* l = new QLabel(Caption, g);
        l->setBuddy(Edit);
        grid->addWidget(l, Row, 0);
        grid->addWidget(Edit, Row, 1);
    };
    row(0, T(u"Name:"), fEditPNName);
    row(1, T(u"Wert:"), fEditPNValue);
    auto* standardBox = new QGroupBox(T(u"Standard"), g);
    standardBox->setObjectName(QStringLiteral("RadioGroupStandard"));
    fStandardBox = standardBox;
    auto* radios = new QHBoxLayout(standardBox);
    fStandard = new QButtonGroup(this);
    for (const auto& [id, text] : {std::pair{0, u"PN"}, std::pair{1, u"Class"}}) {
        auto* b = new QRadioButton(T(text), standardBox);
        fStandard->addButton(b, id);
        radios->addWidget(b);
    }
    standardBox->setEnabled(false);
    grid->addWidget(standardBox, 0, 2, 2, 1);
    grid->addWidget(fButtonAdd, 2, 2);
    grid->setColumnStretch(1, 1);
    BuildGridGroup(T(u"Nenndruckstufe aus der Datenbank benutzen"), QString());
    fModel->SetColumnCaption(fModel->AddColumn(QStringLiteral("PNName")), T(u"Name"));
    fModel->SetColumnCaption(fModel->AddColumn(QStringLiteral("PNValue")), T(u"Wert"));
    BuildCancelGroup();
    BuildActions(T(u"Nenndruckstufe loeschen"),
                 T(u"Die ausgewaehlte Nenndruckstufe aus der Datenbank loeschen"),
                 T(u"Nenndruckstufe bearbeiten"), T(u"Die ausgewaehlte Nenndruckstufe bearbeiten"));
    BindTable(DefaultTable());
    UcxControlProcs::ConvertToSpinEditColumn(*fGrid, 1);
    connect(fStandard, &QButtonGroup::idClicked, this, [this](int Id) { SetPNStandardID(Id + 1); });
    for (QLineEdit* e :
         {static_cast<QLineEdit*>(fEditPNName), static_cast<QLineEdit*>(fEditPNValue)})
        connect(e, &QLineEdit::textChanged, this, [this] { UpdateAdd(); });
    setTabOrder(fEditPNName, fEditPNValue);
    setTabOrder(fEditPNValue, fButtonAdd);
    setTabOrder(fButtonAdd, fGrid);
    setTabOrder(fGrid, fButtonTake);
    setTabOrder(fButtonTake, fButtonCancel);
    SetPNStandardID(1);
    Finish();
}

TFormNewPN::~TFormNewPN() = default;

TFormNewPN::THook TFormNewPN::SetHook(THook Hook) {
    return std::exchange(PNHook(), std::move(Hook));
}

QString TFormNewPN::PNText() const {
    return fEditPNName->text().trimmed();
}
void TFormNewPN::SetPNText(const QString& Value) {
    fEditPNName->setText(Value);
}
Extended TFormNewPN::PNValue() const {
    return Typed(fEditPNValue);
}
void TFormNewPN::SetPNValue(Extended Value) {
    fEditPNValue->SetValue(Value);
}

void TFormNewPN::SetPNClientDataSet(TClientDataSet* Value) {
    BindTable(Value);
    const int32_t s = fPNStandardID;
    fPNStandardID = 0;
    SetPNStandardID(s);
}

void TFormNewPN::SetPNStandardID(int32_t Value) {
    if (fTable && fTable->Active() && Value != fPNStandardID) {
        fTable->SetFilter(QStringLiteral("StandardID=%1").arg(Value));
        fTable->SetFiltered(true);
        if (fModel) fModel->Refresh();
    }
    fPNStandardID = Value;
    ShowStandard();
}

void TFormNewPN::ShowStandard() {
    const int item = (fPNStandardID == 1 || fPNStandardID == 2) ? fPNStandardID - 1 : 0;
    if (QAbstractButton* b = fStandard->button(item)) b->setChecked(true);
}

bool TFormNewPN::Choose(int32_t Id) {
    if (!fTable) return false;
    DBScopes::TFilterKeep keep(fTable);
    fTable->SetFiltered(false);
    if (Id <= 0 || !fTable->Locate(QString::fromLatin1(fIdField), Id)) return false;
    fId = Id;
    TakeRowAsResult();
    return true;
}

TClientDataSet* TFormNewPN::DefaultTable() const {
    return dmValveDB::DataModuleVDB()->FOVPNTable;
}
QString TFormNewPN::EditorCaption() const {
    return T(u"Nenndruckstufen");
}
QString TFormNewPN::EditorGridCaption() const {
    return T(u"Nenndruckstufen in der Datenbank");
}
QString TFormNewPN::InUseDeleteText() const {
    return T(u"Die Nenndruckstufe kann nicht geloescht werden, da sie mindestens einem Ventil in "
             u"der Datenbank zugeordnet ist.");
}
QString TFormNewPN::InUseEditText() const {
    return T(u"Die Nenndruckstufe kann nicht bearbeitet werden, da sie mindestens einem Ventil in "
             u"der Datenbank zugeordnet ist.");
}
QString TFormNewPN::DeleteQuestion() const {
    return T(u"Soll die ausgewaehlte Nenndruckstufe geloescht werden?");
}
void TFormNewPN::EditorModeChanged() {
    fStandardBox->setEnabled(true);
}

void TFormNewPN::UpdateAdd() {
    fButtonAdd->setEnabled(Typed(fEditPNValue) > 0);
}

bool TFormNewPN::Check(TClientDataSet& Table, int Allowed, const QString& Name, Extended Value,
                       int32_t Standard, const QString& NameCaption, const QString& ValueCaption,
                       QString& Message) {
    using namespace BasicDecl;
    if (Name.isEmpty()) return Message = rsDarfNichtLeerBleiben(NameCaption), false;
    if (!(Value > 0)) return Message = rsMussGroesserAls0Sein(ValueCaption), false;
    TStartFormatSettingsScope format;
    const QString standard = QStringLiteral(" and (StandardId = %1)").arg(Standard);
    if (CountRows(Table, QStringLiteral("(PNName = %1)").arg(DBCommon::FilterLiteral(Name)) +
                             standard) > Allowed)
        return Message = rsMussEindeutigSein(NameCaption), false;
    if (CountRows(Table, Between("PNValue", Value) + standard) > Allowed)
        return Message = rsMussEindeutigSein(ValueCaption), false;
    return true;
}

bool TFormNewPN::DoCheckValidity(TClientDataSet& Table, int Allowed, QString& Message) const {
    return Check(Table, Allowed, PNText(), PNValue(), fPNStandardID, ColumnCaption("PNName"),
                 ColumnCaption("PNValue"), Message);
}

bool TFormNewPN::CheckRow(TClientDataSet& Table, QString& Message) const {
    Table.Edit();
    Table.FieldByName(QStringLiteral("PNName"))->SetAsString(Text(Table, "PNName").trimmed());
    Table.Post();
    TField* standard = Table.FieldByName(QStringLiteral("StandardId"));
    return Check(Table, 1, Text(Table, "PNName"), Number(Table, "PNValue"),
                 standard->IsNull() ? fPNStandardID : standard->AsInteger(),
                 ColumnCaption("PNName"), ColumnCaption("PNValue"), Message);
}

void TFormNewPN::InsertEntry(TClientDataSet& Table, int32_t Id) const {
    Table.Append();
    DBCommon::PostFields(Table, {{"PressureClassID", Id},
                                 {"PNName", PNText()},
                                 {"StandardId", fPNStandardID},
                                 {"PNValue", double(MathUtil::RoundSignificant(PNValue(), 8))}});
}

int32_t TFormNewPN::NextId(TClientDataSet& Table) const {
    return dmValveDB::DataModuleVDB()->GetMaxPNID(&Table);
}

void TFormNewPN::TakeRowIntoEdits() {
    const QString oldName = fEditPNName->text();
    const Extended oldValue = fEditPNValue->Value();
    try {
        SetPNText(Text(*fTable, "PNName"));
        SetPNValue(Number(*fTable, "PNValue"));
    } catch (const std::exception&) {
        SetPNText(oldName);
        SetPNValue(oldValue);
    }
}

void TFormNewPN::TakeRowAsResult() {
    SetPNText(Text(*fTable, "PNName"));
    SetPNValue(Number(*fTable, "PNValue"));
}

bool TFormNewPN::FoundInDB(int32_t Id) const {
    if (fParKelvo) return false;
    if (Id < 1) return true;
    TYRKClientDataSet valves;
    if (fIgnoreVDB) {
        valves.CloneCursor(DMActValve::DataModuleActValve()->FAVValve, true);
        return valves.Locate(QStringLiteral("PNID"), Id);
    }
    valves.CloneCursor(dmValveDB::DataModuleVDB()->FOVBase, true);
    return valves.Locate(
        fPNStandardID == 2 ? QStringLiteral("ANSIclassID") : QStringLiteral("PressureClassID"), Id);
}
