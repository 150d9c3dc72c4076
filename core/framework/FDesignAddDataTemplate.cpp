#include "core/framework/FDesignAddDataTemplate.h"

#include "base/rtl/Translate.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/FQAddDataTypes.h"
#include "core/framework/FQAdditionalData.h"

#include "base/forms/YRKComCtrls.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/framework/FNewAddData.h"

#include <QDropEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

QString Tr(const char16_t* Text) {
    return Rtl::Translate(QString::fromUtf16(Text));
}

QString VisibilityText(TCheckBoxState State) {
    switch (State) {
    case cbUnchecked:
        return Tr(u"Ausblenden");
    case cbChecked:
        return Tr(u"Sichtbar");
    default:
        return Tr(u"Default");
    }
}

} // namespace

// The table moves the field dropped on a row, not only the row.
class TAddDataFieldsView : public QTreeWidget {
public:
    explicit TAddDataFieldsView(QWidget* AParent) : QTreeWidget(AParent) {}
    std::function<void(int32_t Source, int32_t Dest)> OnDropRow;

protected:
    void dropEvent(QDropEvent* Event) override {
        QTreeWidgetItem* source = currentItem();
        QTreeWidgetItem* target = itemAt(Event->position().toPoint());
        Event->setDropAction(Qt::IgnoreAction);
        Event->accept();
        if (source && OnDropRow)
            OnDropRow(indexOfTopLevelItem(source), target ? indexOfTopLevelItem(target) : -1);
    }
};

TFormDesignAddDataTemplate::TFormDesignAddDataTemplate(QWidget* AOwner)
    : TFormTempDlg(AOwner), FFQAdditionalDatas(new TFQAdditionalDatas(nullptr)),
      FListViewFields(new TAddDataFieldsView(this)) {
    SetTitle(Tr(u"Benutzerdefinierte Daten verwalten"));
    SetFileExt(QStringLiteral("adt"));
    SetImageIndex(4);
    // Opening a scheme adds its fields to those present.
    SetAddMode(true);
    SetWantApplyButton(false);
    FListViewFields->setObjectName(QStringLiteral("ListViewFields"));
    FListViewFields->setRootIsDecorated(false);
    FListViewFields->setSelectionBehavior(QAbstractItemView::SelectRows);
    FListViewFields->setSelectionMode(QAbstractItemView::SingleSelection);
    FListViewFields->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FListViewFields->setDragDropMode(QAbstractItemView::InternalMove);
    FListViewFields->setDragEnabled(true);
    FListViewFields->setContextMenuPolicy(Qt::CustomContextMenu);
    FListViewFields->installEventFilter(this);
    static_cast<TAddDataFieldsView*>(FListViewFields)->OnDropRow = [this](int32_t Source, int32_t Dest) {
        DropField(Source, Dest);
    };
    SetHeaderTexts();
    int column = 0;
    for (const int width : {138, 80, 173, 58, 104, 92, 138})
        FListViewFields->header()->resizeSection(column++, width);
    Body()->addWidget(FListViewFields);
    // Every column in sight at the start.
    const int columns = FListViewFields->header()->length() + 2 * FListViewFields->frameWidth() +
                        FListViewFields->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 24;
    resize(std::max(width(), columns), std::max(height(), 360));

    const auto action = [this](const char* Name, const char16_t* Caption, const char16_t* Hint,
                               const QKeySequence& Keys = QKeySequence()) {
        auto* a = new QAction(Tr(Caption), this);
        a->setObjectName(QLatin1String(Name));
        a->setToolTip(Tr(Hint));
        if (!Keys.isEmpty()) {
            a->setShortcut(Keys);
            a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
            FListViewFields->addAction(a);
        }
        return a;
    };
    FActionNewField = action("ActionNewField", u"Neues Feld", u"Neues Feld");
    FActionEditField = action("ActionEditField", u"Bearbeiten", u"Feld bearbeiten");
    FActionDelField = action("ActionDelField", u"Loeschen", u"Feld loeschen");
    FActionUp = action("ActionUp", u"Nach oben", u"Feld um eine Position nach oben verschieben",
                       QKeySequence(Qt::CTRL | Qt::Key_Up));
    FActionDown = action("ActionDown", u"Nach unten",
                         u"Feld um eine Position nach unten verschieben",
                         QKeySequence(Qt::CTRL | Qt::Key_Down));
    // The new scheme of the template window empties the fields.
    ActionNew()->setText(Tr(u"Alle Felder loeschen"));
    ActionNew()->setToolTip(Tr(u"Alle Felder loeschen"));
    disconnect(ActionNew(), &QAction::triggered, this, nullptr);
    connect(ActionNew(), &QAction::triggered, this, &TFormDesignAddDataTemplate::DeleteAllFields);
    ActionSave()->setVisible(false);
    if (auto* schema = ActionNew()->associatedObjects().isEmpty()
                           ? nullptr
                           : qobject_cast<QToolBar*>(ActionNew()->associatedObjects().constFirst()))
        schema->removeAction(ActionNew());

    auto* edit = new QToolBar(Tr(u"Bearbeiten"), this);
    edit->setObjectName(QStringLiteral("BarBearbeiten"));
    edit->addActions({FActionNewField, FActionEditField, FActionDelField, ActionNew(), FActionUp,
                      FActionDown});
    Body()->insertWidget(0, edit);

    FPopupMenu = new QMenu(this);
    FPopupMenu->setObjectName(QStringLiteral("PopupMenu"));
    FPopupMenu->addActions({FActionNewField, FActionEditField, FActionDelField});
    FPopupMenu->addSeparator();
    FPopupMenu->addActions({FActionUp, FActionDown});
    FPopupMenu->addSeparator();
    FPopupMenu->addActions({ActionNew(), ActionOpen(), ActionSaveAs()});

    connect(FActionNewField, &QAction::triggered, this, &TFormDesignAddDataTemplate::NewField);
    connect(FActionEditField, &QAction::triggered, this, &TFormDesignAddDataTemplate::EditField);
    connect(FActionDelField, &QAction::triggered, this, &TFormDesignAddDataTemplate::DeleteField);
    connect(FActionUp, &QAction::triggered, this, [this] { MoveField(true); });
    connect(FActionDown, &QAction::triggered, this, [this] { MoveField(false); });
    connect(FListViewFields, &QTreeWidget::itemSelectionChanged, this,
            &TFormDesignAddDataTemplate::RefreshActions);
    connect(FListViewFields, &QTreeWidget::itemDoubleClicked, this,
            &TFormDesignAddDataTemplate::EditField);
    connect(FListViewFields, &QWidget::customContextMenuRequested, this, [this](const QPoint& At) {
        FPopupMenu->exec(FListViewFields->viewport()->mapToGlobal(At));
    });
    RefreshActions();
}

void TFormDesignAddDataTemplate::SetHeaderTexts() {
    FListViewFields->setHeaderLabels({Tr(u"Name"), Tr(u"Sichtbarkeit"), Tr(u"Lange Beschriftung"),
                                      Tr(u"Kuerzel"), Tr(u"Typ"), Tr(u"Groesse"), Tr(u"Wert")});
}

void TFormDesignAddDataTemplate::changeEvent(QEvent* Event) {
    if (Event->type() == QEvent::LanguageChange) SetHeaderTexts();
    TFormTempDlg::changeEvent(Event);
}

bool TFormDesignAddDataTemplate::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == FListViewFields && Event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(Event);
        if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier) {
            DeleteField();
            return true;
        }
    }
    return TFormTempDlg::eventFilter(Watched, Event);
}

TFormDesignAddDataTemplate::~TFormDesignAddDataTemplate() {
    delete FFQAdditionalDatas;
}

void TFormDesignAddDataTemplate::SetFQAdditionalDatas(const TFQAdditionalDatas* Value) {
    FFQAdditionalDatas->Assign(Value);
    RefreshData();
}

int32_t TFormDesignAddDataTemplate::Row() const {
    QTreeWidgetItem* item = FListViewFields->currentItem();
    return item ? FListViewFields->indexOfTopLevelItem(item) : -1;
}

void TFormDesignAddDataTemplate::SetRow(int32_t Value) {
    QTreeWidgetItem* item = FListViewFields->topLevelItem(Value);
    FListViewFields->setCurrentItem(item);
    if (item) FListViewFields->setFocus();
}

void TFormDesignAddDataTemplate::DeleteField() {
    const int32_t row = Row();
    if (row < 0 || row >= FFQAdditionalDatas->Count()) return;
    FFQAdditionalDatas->Delete(row);
    delete FListViewFields->takeTopLevelItem(row);
    SetFileChanged(true);
    SetRow(std::min(row, FFQAdditionalDatas->Count() - 1));
    RefreshActions();
}

void TFormDesignAddDataTemplate::MoveField(bool Up) {
    const int32_t row = Row();
    const int32_t target = Up ? row - 1 : row + 1;
    if (row < 0 || !FFQAdditionalDatas->Move(row, target)) return;
    SetFileChanged(true);
    RefreshRow(row);
    RefreshRow(target);
    SetRow(target);
}

void TFormDesignAddDataTemplate::DropField(int32_t ASource, int32_t ADest) {
    const int32_t count = FFQAdditionalDatas->Count();
    if (ASource < 0 || ASource >= count) return;
    const int32_t dest = ADest < 0 || ADest >= count ? count - 1 : ADest;
    if (dest != ASource) {
        FFQAdditionalDatas->Move(ASource, dest);
        SetFileChanged(true);
    }
    RefreshData();
    SetRow(dest);
}

void TFormDesignAddDataTemplate::RefreshActions() {
    const int32_t row = Row();
    const int32_t count = FListViewFields->topLevelItemCount();
    FActionUp->setEnabled(row > 0);
    FActionDown->setEnabled(row >= 0 && row < count - 1);
    FActionDelField->setEnabled(row >= 0);
    FActionEditField->setEnabled(row >= 0);
    ActionSaveAs()->setEnabled(count > 0);
}

namespace {

// What the dialog holds besides the kind's inputs, into the field.
void ApplyDialog(TFQAdditionalData* Field, const TFormAddData& Dialog) {
    Field->SetPermanentlyVisible(Dialog.View());
    Field->SetWantSaveValue(Dialog.WantSaveValue());
    if (Dialog.WantSaveValue() && Dialog.ValueControl()) {
        auto* parameter = qobject_cast<TFQAddDataParameter*>(Field);
        auto* number = qobject_cast<TCalcNumContainer*>(Dialog.ValueControl());
        if (parameter && number && number->CalcSource()) {
            // The dialog's numeric field edits a parameter of its own.
            if (auto* module =
                    qobject_cast<TDummyCalcModule*>(number->CalcSource()->GetLinkedCalcModule())) {
                parameter->SetData(module->A());
                parameter->EditingChange();
            }
        } else {
            Field->ReadFromControl(Dialog.ValueControl());
        }
    }
    if (auto* captions = qobject_cast<TFQAddDataCaptions*>(Field); captions && Field->HasFormula())
        captions->SetFormula(Dialog.SelectedFormula());
}

} // namespace

void TFormDesignAddDataTemplate::NewField() {
    TFormAddData dialog(this);
    dialog.SetWantFilterFormulas(true);
    dialog.SetSCM(FSCM.data());
    dialog.SetCalculationFileName(FCalculationFileName);
    if (dialog.exec() != QDialog::Accepted || !dialog.FieldType()) return;
    TFQAdditionalData* field =
        FFQAdditionalDatas->AddNewItem(dialog.FieldType(), dialog.FieldName(), QString(), QString(),
                                       dialog.PanelSpecial(), dialog.EditWidth());
    field->ReadFromPanel(dialog.PanelSpecial());
    ApplyDialog(field, dialog);
    SetFileChanged(true);
    RefreshData();
    SetRow(FFQAdditionalDatas->Count() - 1);
}

void TFormDesignAddDataTemplate::EditField() {
    const int32_t row = Row();
    if (row < 0 || row >= FFQAdditionalDatas->Count()) return;
    const TFQAdditionalData* field = FFQAdditionalDatas->Items(row);
    TFormAddData dialog(this);
    dialog.SetWantFilterFormulas(false);
    dialog.SetSCM(FSCM.data());
    dialog.SetCalculationFileName(FCalculationFileName);
    dialog.SetFieldName(field->Name());
    dialog.SetFieldType(field->ClassType());
    dialog.SetView(field->PermanentlyVisible());
    field->WriteToPanel(dialog.PanelSpecial());
    dialog.SetWantSaveValue(field->WantSaveValue());
    if (field->WantSaveValue() && dialog.ValueControl())
        const_cast<TFQAdditionalData*>(field)->InternalWriteToControl(dialog.ValueControl());
    if (const auto* captions = qobject_cast<const TFQAddDataCaptions*>(field);
        captions && field->HasFormula())
        dialog.SetSelectedFormula(captions->Formula());
    if (dialog.exec() != QDialog::Accepted || !dialog.FieldType()) return;
    // The field is made again of the chosen kind, also when the kind stays.
    FFQAdditionalDatas->ChangeType(row, dialog.FieldType());
    TFQAdditionalData* changed = FFQAdditionalDatas->Items(row);
    changed->SetName(dialog.FieldName());
    changed->ReadFromPanel(dialog.PanelSpecial());
    ApplyDialog(changed, dialog);
    SetFileChanged(true);
    RefreshRow(row);
    SetRow(row);
}

void TFormDesignAddDataTemplate::DeleteAllFields() {
    if (YRKComCtrls::YRKMessageDlg(Tr(u"Moechten Sie wirklich ein neues Schema erstellen?") +
                                       QStringLiteral("\r\r") +
                                       Tr(u"Die aktuellen Felder werden dann geloescht."),
                                   mtConfirmation, mbYesNo, 0) != mrYes)
        return;
    NewScheme();
    RefreshActions();
}

void TFormDesignAddDataTemplate::InitData() {
    FFQAdditionalDatas->Clear();
}

void TFormDesignAddDataTemplate::ApplyValues() {
    if (FOnApply) FOnApply(FFQAdditionalDatas);
}

namespace {

QStringList RowTexts(const TFQAdditionalData* Field) {
    const auto* captions = qobject_cast<const TFQAddDataLongCaption*>(Field);
    const auto* shortCaptions = qobject_cast<const TFQAddDataCaptions*>(Field);
    const auto* parameter = qobject_cast<const TFQAddDataParameter*>(Field);
    return {Field->Name(), VisibilityText(Field->PermanentlyVisible()),
            captions ? captions->Caption() : QString(),
            shortCaptions ? shortCaptions->ShortCaption() : QString(), Field->TypeName(),
            parameter && parameter->CalcItem() ? parameter->CalcItem()->GetQuantityName()
                                               : QStringLiteral("-"),
            Field->WantSaveValue() ? Field->DataStr() : QString()};
}

} // namespace

void TFormDesignAddDataTemplate::RefreshData() {
    const QSignalBlocker blocker(FListViewFields);
    FListViewFields->clear();
    for (int32_t i = 0; i < FFQAdditionalDatas->Count(); ++i) {
        auto* item = new QTreeWidgetItem(FListViewFields, RowTexts(FFQAdditionalDatas->Items(i)));
        // Rows are dragged between rows, never into one another.
        item->setFlags(item->flags() & ~Qt::ItemIsDropEnabled);
    }
    RefreshActions();
}

void TFormDesignAddDataTemplate::RefreshRow(int32_t ARow) {
    QTreeWidgetItem* item = FListViewFields->topLevelItem(ARow);
    if (!item || ARow >= FFQAdditionalDatas->Count()) return;
    const QStringList texts = RowTexts(FFQAdditionalDatas->Items(ARow));
    for (int c = 0; c < texts.size(); ++c)
        item->setText(c, texts.at(c));
}

bool TFormDesignAddDataTemplate::SaveToFile(const QString& FileName, TEDlgTriState /*Overwrite*/) {
    // The field list asks itself before it overwrites a file.
    return SaveOfferingDefault(FileName, fqtAddData, [&] {
        // A scheme keeps only the values the fields want saved.
        TFQAdditionalDatas copy(nullptr);
        copy.Assign(FFQAdditionalDatas);
        for (int32_t i = 0; i < copy.Count(); ++i)
            if (!copy.Items(i)->WantSaveValue()) copy.Items(i)->Storno();
        return copy.SaveToFile(FileName);
    });
}

bool TFormDesignAddDataTemplate::LoadFromFile(const QString& FileName) {
    // A list that came from the document has no file to read again.
    if (FileName.isEmpty()) return false;
    // The scheme's fields join those present, without their values.
    return FFQAdditionalDatas->MergeFile(FileName, TADMergeOptions{}, true);
}
