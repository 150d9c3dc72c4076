/*
 * Two modal dialogs edit the ODCF settings: the main one holds factors, thresholds, units and
 * calculation methods, and the nested one holds which torques each factor affects. Both work on a
 * settings object of their own, which SetODCFSettings fills and SetControls then spreads over the
 * widgets; OK runs ApplyChangesToSettings in the other direction before accepting. Thresholds are
 * kept in unit number 0 and are converted on the way to the fields and back. The usages take a
 * detour through an in-memory dataset, which a table model shows and edits cell by cell. The main
 * dialog takes over the nested dialog's settings only when that one was accepted.
 */
#include "core/framework/FEditODCOptions.h"

#include "base/controls/NumEdit.h"
#include "base/declarations/BasicDecl.h"
#include "base/forms/YRKComCtrls.h"
#include "base/help/UHtmlHelp.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/Dialogs.h"
#include "base/rtl/FloatFormat.h"
#include "base/rtl/Translate.h"
#include "base/units/CalcUnit.h"
#include "core/controls/ExtCalcControls.h"
#include "core/framework/uODCF.h"

#include <QAbstractTableModel>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include <array>

namespace {

QString Tr(const char16_t* Text) {
    return Rtl::Translate(QString::fromUtf16(Text));
}

// The position in this array is cast to TTorqueSet when usages are loaded and stored, so the order
// has to follow that enumeration. The same strings are the dataset's field names and the grid's
// column headings, and with "Text" appended they name the lookup fields.
constexpr std::array<const char*, 6> cTorqueFields = {"BTO", "RTO", "ETO", "BTC", "RTC", "ETC"};
// The grid's columns after the name: the torque's usage text.
constexpr int cFirstTorqueColumn = 1;

TFQNumEdit* NewNumEdit(QWidget* Owner, const char* Name) {
    auto* edit = new TFQNumEdit(Owner);
    edit->setObjectName(QLatin1String(Name));
    // Thousands separated, one to three decimals.
    TDisplayNumFormat* format = edit->DisplayFormat();
    format->SetNumberFormat(nfFloat);
    format->SetThousandSeparator(true);
    format->SetMinDigits(1);
    format->SetMaxDigits(3);
    // Room for a negative number with five digits before the point and three after it, plus 16
    // pixels of margin. This is a minimum, so the layout may still widen the field.
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("-00,000.000")) +
                          16);
    return edit;
}

TCalcUnitButton* NewUnitButton(QWidget* Owner, const char* Name, TQuantity Quantity) {
    auto* button = new TCalcUnitButton(Owner);
    button->setObjectName(QLatin1String(Name));
    button->SetQuantity(Quantity);
    // Unit 0 is the one thresholds are stored in. It is only a starting value: SetControls sets
    // the unit held in the settings.
    button->SetCalcUnit(0);
    button->setMinimumWidth(button->fontMetrics().horizontalAdvance(QStringLiteral("Monate")) + 16);
    return button;
}

QComboBox* NewMethodBox(QWidget* Owner, const char* Name) {
    auto* box = new QComboBox(Owner);
    box->setObjectName(QLatin1String(Name));
    // The item index is the method's ordinal.
    for (const char16_t* caption : BasicDecl::cActValveCalcMethod) box->addItem(Tr(caption));
    return box;
}

// The item behind a row of the usage table, in the table's row order.
TODCFCustomItem* UsageItem(const TODCFSettings& Settings, int Row) {
    // Row 0 is the totShort standstill item, rows 1 and 2 are the temperature items and the fluids
    // follow from row 3: row 2 gives TODCFTemp(1), row 3 gives TODCFFluid(0). The totLong item has
    // no row here. Beyond the last fluid the result is null, which callers don't test because they
    // stay between 0 and cUsageRows - 1.
    if (Row == 0) return Settings.TimeItem(totShort);
    if (Row <= 2) return Settings.TempItem(TODCFTemp(Row - 1));
    if (Row - 3 < int(BasicDecl::cEnumCount<TODCFFluid>)) return Settings.FluidItem(TODCFFluid(Row - 3));
    return nullptr;
}
// One standstill row and two temperature rows come before the fluids. This sum must change
// together with the branches of UsageItem, or callers would skip an item or dereference its null
// result.
constexpr int cUsageRows = 3 + int(BasicDecl::cEnumCount<TODCFFluid>);

} // namespace

// The usage table as a grid: a caption line per group ("ODCFType") and a line
// per item, whose six torque cells edit their usage through a drop-down.
class TODCFUsageModel : public QAbstractTableModel {
public:
    TODCFUsageModel(TClientDataSet* Table, TClientDataSet* Applies, QObject* Owner)
        : QAbstractTableModel(Owner), fTable(Table), fApplies(Applies) {}

    // One line of the grid. A caption line carries its text and record number 0, while an item
    // line carries only the record number and reads its texts from the dataset when they are asked
    // for.
    struct TLine {
        bool Caption;
        QString Text;
        int RecNo;
    };

    // Derives the grid's lines from the dataset in its current order, putting a caption before
    // each change of type. Records of types A, A, B become five lines: caption A, two items,
    // caption B, one item. A type whose records were not adjacent would get several captions. The
    // model reset tells attached views to drop their old indexes, so this has to run after every
    // refill of the dataset.
    void Reload() {
        beginResetModel();
        fLines.clear();
        QString group;
        bool first = true;
        fTable->First();
        while (!fTable->Eof()) {
            const QString type = fTable->FieldByName(QStringLiteral("ODCFType"))->AsString();
            // The flag gives the first record a caption even if its type text is empty and so
            // equals the initial group.
            if (first || type != group) fLines.push_back({true, type, 0});
            first = false;
            group = type;
            // The record number is the link from a grid line back to its record. It holds as long
            // as records are neither added, removed nor reordered; cell edits keep to that because
            // they write torque fields and not the sort field.
            fLines.push_back({false, QString(), fTable->RecNo()});
            fTable->Next();
        }
        fTable->First();
        endResetModel();
    }
    const std::vector<TLine>& Lines() const { return fLines; }
    // Editability comes out of flags(), so the whole grid is reported as changed to make views ask
    // again. With no lines there is no last row to build an index from, hence the check.
    void SetReadOnly(bool Value) {
        fReadOnly = Value;
        if (!fLines.empty())
            emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    }
    bool ReadOnly() const { return fReadOnly; }

    int rowCount(const QModelIndex& Parent = {}) const override {
        return Parent.isValid() ? 0 : int(fLines.size());
    }
    int columnCount(const QModelIndex& Parent = {}) const override {
        return Parent.isValid() ? 0 : cFirstTorqueColumn + int(cTorqueFields.size());
    }
    // Sections 1 to 6 stand for array positions 0 to 5, since column 0 is taken by the name.
    QVariant headerData(int Section, Qt::Orientation Orientation, int Role) const override {
        if (Orientation != Qt::Horizontal) return {};
        if (Role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
        if (Role != Qt::DisplayRole) return {};
        if (Section == 0) return Tr(u"Characteristic");
        return QString::fromLatin1(cTorqueFields[size_t(Section - cFirstTorqueColumn)]);
    }
    // Reading a cell moves the dataset's current record, so a repaint can change the cursor at any
    // time the event loop runs. Code that walks the dataset must therefore position it first and
    // not rely on where it was left. The role is checked before the move, so queries for fonts,
    // icons and the like leave the cursor alone.
    QVariant data(const QModelIndex& Index, int Role) const override {
        if (!Index.isValid()) return {};
        const TLine& line = fLines[size_t(Index.row())];
        if (line.Caption) {
            if (Role == Qt::DisplayRole && Index.column() == 0) return line.Text;
            if (Role == Qt::FontRole) {
                QFont font;
                font.setBold(true);
                return font;
            }
            return {};
        }
        if (Role == Qt::TextAlignmentRole && Index.column() >= cFirstTorqueColumn)
            return int(Qt::AlignCenter);
        if (Role != Qt::DisplayRole && Role != Qt::EditRole) return {};
        fTable->SetRecNo(line.RecNo);
        if (Index.column() == 0) return fTable->FieldByName(QStringLiteral("ODCFName"))->AsString();
        const QString field = QString::fromLatin1(cTorqueFields[size_t(Index.column() - 1)]);
        // The delegate needs the usage's number to preselect an entry, whereas display takes the
        // matching text. For column 1 these are the fields "BTO" and "BTOText".
        if (Role == Qt::EditRole) return fTable->FieldByName(field)->AsInteger();
        return fTable->FieldByName(field + QStringLiteral("Text"))->AsString();
    }
    Qt::ItemFlags flags(const QModelIndex& Index) const override {
        if (!Index.isValid()) return Qt::NoItemFlags;
        const TLine& line = fLines[size_t(Index.row())];
        if (line.Caption) return Qt::ItemIsEnabled;
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (!fReadOnly && Index.column() >= cFirstTorqueColumn) f |= Qt::ItemIsEditable;
        return f;
    }
    // Writes one usage number into the dataset; the settings stay as they are until OK. Captions,
    // the name column and a read-only grid are refused through flags(). The range check also
    // refuses -1, which a drop-down without a selection delivers.
    bool setData(const QModelIndex& Index, const QVariant& Value, int Role) override {
        if (Role != Qt::EditRole || !(flags(Index) & Qt::ItemIsEditable)) return false;
        bool ok = false;
        const int applies = Value.toInt(&ok);
        if (!ok || applies < 0 || applies >= int(BasicDecl::cEnumCount<TODCFApply>)) return false;
        const TLine& line = fLines[size_t(Index.row())];
        fTable->SetRecNo(line.RecNo);
        // The record has to be in edit state before a field can be set, and Post completes the
        // change so that later reads through other cursor positions find it.
        fTable->Edit();
        fTable->FieldByName(QString::fromLatin1(cTorqueFields[size_t(Index.column() - 1)]))
            ->SetAsInteger(applies);
        fTable->Post();
        emit dataChanged(Index, Index);
        return true;
    }
    // The usage texts, in the order of their numbers.
    QStringList AppliesTexts() const {
        // The drop-down treats an entry's position as its usage number. That works because the
        // dataset is sorted by "AppliesNo" and its numbers run from 0 without gaps. The walk
        // leaves the cursor of this small table at its end, so each call starts with First.
        QStringList texts;
        fApplies->First();
        while (!fApplies->Eof()) {
            texts << fApplies->FieldByName(QStringLiteral("AppliesText"))->AsString();
            fApplies->Next();
        }
        return texts;
    }

private:
    // Both datasets belong to the dialog that creates the model; the model only moves through
    // them.
    TClientDataSet* fTable;
    TClientDataSet* fApplies;
    std::vector<TLine> fLines;
    bool fReadOnly = false;
};

namespace {

// The drop-down of the four usages in a torque cell.
class TAppliesDelegate : public QStyledItemDelegate {
public:
    TAppliesDelegate(TODCFUsageModel* Model, QObject* Owner)
        : QStyledItemDelegate(Owner), fModel(Model) {}
    QWidget* createEditor(QWidget* Parent, const QStyleOptionViewItem&,
                          const QModelIndex& Index) const override {
        if (Index.column() < cFirstTorqueColumn) return nullptr;
        auto* box = new QComboBox(Parent);
        box->addItems(fModel->AppliesTexts());
        return box;
    }
    void setEditorData(QWidget* Editor, const QModelIndex& Index) const override {
        static_cast<QComboBox*>(Editor)->setCurrentIndex(Index.data(Qt::EditRole).toInt());
    }
    void setModelData(QWidget* Editor, QAbstractItemModel* Model,
                      const QModelIndex& Index) const override {
        // Goes through the model's setData, so its range and read-only checks also cover choices
        // made in the drop-down.
        Model->setData(Index, static_cast<QComboBox*>(Editor)->currentIndex(), Qt::EditRole);
    }

private:
    TODCFUsageModel* fModel;
};

QPushButton* NewButton(QWidget* Owner, const char* Name, const char16_t* Caption) {
    auto* button = new QPushButton(Tr(Caption), Owner);
    button->setObjectName(QLatin1String(Name));
    // Push buttons in a dialog are auto-default by default, and Enter would then press whichever
    // has the focus. With this off, Enter goes to the button that was made the default explicitly,
    // which is OK in both dialogs.
    button->setAutoDefault(false);
    return button;
}

} // namespace

// ---------------------------------------------------------------------------
// Settings both dialogs share

TFormODCFSettingsBase::TFormODCFSettingsBase(QWidget* AOwner)
    : TFormMinMax(AOwner), fODCFSettings(std::make_unique<TODCFSettings>()),
      fDefaultODCFSettings(std::make_unique<TODCFSettings>()) {}

TFormODCFSettingsBase::~TFormODCFSettingsBase() = default;

// Assigns into the dialog's own object instead of keeping the pointer, then redraws. The widgets
// must exist by then, which is why both dialog constructors build them before they return.
void TFormODCFSettingsBase::SetODCFSettings(const TODCFSettings* Value) {
    fODCFSettings->Assign(Value);
    SetControls();
}

// Nothing is redrawn, because the defaults are not displayed; the reset buttons are what read
// them.
void TFormODCFSettingsBase::SetDefaultODCFSettings(const TODCFSettings* Value) {
    fDefaultODCFSettings->Assign(Value);
}

// Needs the button from NewHelpButton, which both constructors call. Without a file name there is
// nothing to open, so an empty name hides the button again.
void TFormODCFSettingsBase::SetHelpFileName(const QString& Value) {
    fHelpFileName = Value;
    fHelpButton->setVisible(!Value.isEmpty());
    if (UHtmlHelp::FQHtmlHelp) UHtmlHelp::FQHtmlHelp->RegisterForm(this, {Value}, {});
}

QPushButton* TFormODCFSettingsBase::NewHelpButton() {
    fHelpButton = NewButton(this, "ButtonHelp", u"Hilfe");
    // Stays hidden until SetHelpFileName supplies a file.
    fHelpButton->setVisible(false);
    connect(fHelpButton, &QPushButton::clicked, this, [] {
        if (UHtmlHelp::FQHtmlHelp)
            UHtmlHelp::FQHtmlHelp->HelpContext(uint32_t(cHelpContext), false, true);
    });
    return fHelpButton;
}

// ---------------------------------------------------------------------------
// Usage dialog

TFormEditODCAdvancedOptions::TFormEditODCAdvancedOptions(QWidget* AOwner)
    : TFormODCFSettingsBase(AOwner), fCDSODCFUseage(new TClientDataSet(this)), fCDSODCFApplies(new TClientDataSet(this)) {
    setObjectName(QStringLiteral("FormEditODCAdvancedOptions"));
    setWindowTitle(Tr(u"ODCF - Zuordnung zu Drehmomenten"));

    // The usage captions come first, because the lookup fields of the usage table below refer to
    // this dataset.
    fCDSODCFApplies->SetName(QStringLiteral("CDSODCFApplies"));
    fCDSODCFApplies->FieldDefs().Add(QStringLiteral("AppliesNo"), ftInteger);
    fCDSODCFApplies->FieldDefs().Add(QStringLiteral("AppliesText"), ftWideString, 20);
    fCDSODCFApplies->CreateDataSet();
    // Sorting by number is what lets AppliesTexts return the captions at positions equal to their
    // usage numbers.
    fCDSODCFApplies->SetIndexFieldNames(QStringLiteral("AppliesNo"));
    for (int a = 0; a < int(BasicDecl::cEnumCount<TODCFApply>); ++a) {
        fCDSODCFApplies->Append();
        fCDSODCFApplies->FieldByName(QStringLiteral("AppliesNo"))->SetAsInteger(a);
        fCDSODCFApplies->FieldByName(QStringLiteral("AppliesText"))
            ->SetAsString(uODCF::ODCFApplyCaption(TODCFApply(a)));
        fCDSODCFApplies->Post();
    }

    fCDSODCFUseage->SetName(QStringLiteral("CDSODCFUseage"));
    auto& defs = fCDSODCFUseage->FieldDefs();
    defs.Add(QStringLiteral("ODCFIndex"), ftInteger);
    defs.Add(QStringLiteral("ODCFType"), ftWideString, 100);
    defs.Add(QStringLiteral("ODCFName"), ftWideString, 100);
    for (const char* torque : cTorqueFields) defs.Add(QLatin1String(torque), ftInteger);
    // Lookup fields hold no data of their own: a record with 2 in "BTO" shows in "BTOText" the
    // text whose "AppliesNo" is 2. A change of the number therefore changes the displayed text
    // without a second write. The number fields are defined first since the lookups use them as
    // keys.
    for (const char* torque : cTorqueFields)
        fCDSODCFUseage->AddLookupField(QLatin1String(torque) + QStringLiteral("Text"),
                                       ftWideString, 20, QLatin1String(torque), fCDSODCFApplies,
                                       QStringLiteral("AppliesNo"),
                                       QStringLiteral("AppliesText"));
    fCDSODCFUseage->CreateDataSet();
    fCDSODCFUseage->SetIndexFieldNames(QStringLiteral("ODCFIndex"));

    fLabel = new QLabel(this);
    fLabel->setObjectName(QStringLiteral("cxLabelODCFAssignment"));
    fLabel->setWordWrap(true);
    {
        // The three places are filled in order with the usage captions.
        QString text =
            Tr(u"Hier koennen Sie waehlen, welche Drehmomente von den einzelnen Faktoren "
               u"beeinflusst werden. Dabei wird zwischen nur bei Feder schliesst (%s), nur bei "
               u"Feder oeffnet (%s) oder unabhaengig von der Betriebsart (%s) unterschieden.");
        // The search resumes behind the inserted caption, so a "%s" inside a caption would not be
        // filled by the next one. In "a (%s) b" the place is found at 3; a caption of two
        // characters leaves the next search starting at 5. A translation must keep the three
        // places in this order, and one with fewer places simply ends the loop early.
        qsizetype from = 0;
        for (const TODCFApply a : {oaFC, oaFO, oaYes}) {
            const qsizetype at = text.indexOf(QStringLiteral("%s"), from);
            if (at < 0) break;
            const QString caption = uODCF::ODCFApplyCaption(a);
            text.replace(at, 2, caption);
            from = at + caption.size();
        }
        fLabel->setText(text);
    }

    fModel = new TODCFUsageModel(fCDSODCFUseage, fCDSODCFApplies, this);
    fGrid = new QTableView(this);
    fGrid->setObjectName(QStringLiteral("cxGridODC"));
    fGrid->setModel(fModel);
    // A view does not take ownership of its delegate, so the grid is also passed as the parent
    // that deletes it.
    fGrid->setItemDelegate(new TAppliesDelegate(fModel, fGrid));
    // The order of the lines carries meaning: each caption belongs to the items below it, and
    // sorting would tear them apart.
    fGrid->setSortingEnabled(false);
    fGrid->verticalHeader()->hide();
    fGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    fGrid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                           QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    fGrid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);

    QPushButton* help = NewHelpButton();
    fButtonReset = NewButton(this, "ButtonReset", u"Standard");
    fButtonOK = NewButton(this, "ButtonOK", u"OK");
    fButtonOK->setDefault(true);
    fButtonCancel = NewButton(this, "ButtonCancel", u"Abbrechen");
    connect(fButtonOK, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    connect(fButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(fButtonReset, &QPushButton::clicked, this, [this] { ButtonResetClick(); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(help);
    buttons->addStretch();
    buttons->addWidget(fButtonOK);
    buttons->addWidget(fButtonCancel);
    buttons->addWidget(fButtonReset);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fLabel);
    layout->addWidget(fGrid, 1);
    layout->addLayout(buttons);
    resize(720, 540);
    // Comes last because it fills the dataset, the model and the grid created above. It shows the
    // settings as the base constructor made them, until SetODCFSettings brings others.
    SetControls();
}

TFormEditODCAdvancedOptions::~TFormEditODCAdvancedOptions() = default;

// Settings that come from the database can be viewed but not changed: cells lose their drop-downs,
// and with OK and Standard hidden the dialog is left through Abbrechen, so nothing is taken over.
void TFormEditODCAdvancedOptions::SetODCFFromDatabase(bool Value) {
    if (Value == FODCFFromDatabase) return;
    FODCFFromDatabase = Value;
    fModel->SetReadOnly(Value);
    fButtonOK->setVisible(!Value);
    fButtonReset->setVisible(!Value);
}

// Rebuilds the usage table from the settings, which discards cell edits that were not yet applied.
// Reload has to follow the refill, because the model's lines still hold record numbers of the
// emptied table.
void TFormEditODCAdvancedOptions::SetControls() {
    fCDSODCFUseage->EmptyDataSet();
    for (int row = 0; row < cUsageRows; ++row) {
        const TODCFCustomItem* item = UsageItem(*fODCFSettings, row);
        fCDSODCFUseage->Append();
        // This is the sort field, so the values decide the order of the records.
        // ApplyChangesToSettings pairs records with rows by position, which requires the sorted
        // order to be the order of UsageItem.
        fCDSODCFUseage->FieldByName(QStringLiteral("ODCFIndex"))->SetAsInteger(item->ODCFType());
        fCDSODCFUseage->FieldByName(QStringLiteral("ODCFType"))
            ->SetAsString(uODCF::ODCFTypeCaption(item->ODCFType()));
        fCDSODCFUseage->FieldByName(QStringLiteral("ODCFName"))->SetAsString(item->ODCFCaption());
        for (int t = 0; t < int(cTorqueFields.size()); ++t)
            fCDSODCFUseage->FieldByName(QLatin1String(cTorqueFields[size_t(t)]))
                ->SetAsInteger(item->ODCFUsed()[TTorqueSet(t)]);
        fCDSODCFUseage->Post();
    }
    fCDSODCFUseage->First();
    fModel->Reload();
    // Spans belong to the view and are set by line number. Old ones are removed first so that none
    // stays on a line that is now an item; each caption then covers all seven columns.
    fGrid->clearSpans();
    for (int line = 0; line < fModel->rowCount(); ++line)
        if (fModel->Lines()[size_t(line)].Caption)
            fGrid->setSpan(line, 0, 1, fModel->columnCount());
    fGrid->resizeColumnsToContents();
    fGrid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
}

// Reads the records in the same order in which SetControls wrote them and hands each to the item
// of that row. The loop stops at the shorter of the two, so a missing record leaves its item
// unchanged.
void TFormEditODCAdvancedOptions::ApplyChangesToSettings() {
    fCDSODCFUseage->First();
    for (int row = 0; row < cUsageRows && !fCDSODCFUseage->Eof(); ++row) {
        TODCFCustomItem* item = UsageItem(*fODCFSettings, row);
        // Starting from the present usages means that a number outside the enumeration keeps the
        // old value for that torque instead of storing an invalid one.
        TODCFUsed used = item->ODCFUsed();
        for (int t = 0; t < int(cTorqueFields.size()); ++t) {
            const int32_t value =
                fCDSODCFUseage->FieldByName(QLatin1String(cTorqueFields[size_t(t)]))->AsInteger();
            if (value >= 0 && value < int(BasicDecl::cEnumCount<TODCFApply>))
                used[TTorqueSet(t)] = TODCFApply(value);
        }
        item->SetODCFUsed(used);
        fCDSODCFUseage->Next();
    }
}

void TFormEditODCAdvancedOptions::ButtonOkClick() {
    // A cell being edited is committed first.
    fButtonOK->setFocus();
    if (QWidget* editor = fGrid->indexWidget(fGrid->currentIndex())) editor->clearFocus();
    // Takes its values from the dataset and not from the grid, so an open drop-down counts only
    // once its choice has been posted there.
    ApplyChangesToSettings();
    accept();
}

// Restores the usages alone; factors and thresholds are left as they are. The change is made in
// this dialog's own settings and is dropped if the user then cancels.
void TFormEditODCAdvancedOptions::ButtonResetClick() {
    fODCFSettings->RestoreODCFUsed(fDefaultODCFSettings.get());
    SetControls();
}

// ---------------------------------------------------------------------------
// Main dialog

TFormEditODCOptions::TFormEditODCOptions(QWidget* AOwner)
    : TFormODCFSettingsBase(AOwner) {
    setObjectName(QStringLiteral("FormEditODCOptions"));
    setWindowTitle(Tr(u"Korrekturfaktoren fuer besondere Anwendungen (ODCF)"));
    // The widgets have to exist before the two calls below write into them.
    BuildControls();
    SetDescription();
    SetControls();
}

TFormEditODCOptions::~TFormEditODCOptions() = default;

void TFormEditODCOptions::BuildControls() {
    cxLabelDescription = new QLabel(this);
    cxLabelDescription->setObjectName(QStringLiteral("cxLabelDescription"));
    cxLabelDescription->setWordWrap(true);

    // Appends one line to a grid: label, field and, if given, unit button. The row number is read
    // once up front because adding the label already raises the row count; reading it again would
    // put the field one line lower. The order of the calls is the order on screen.
    auto row = [this](QGridLayout* Grid, const char16_t* Caption, QWidget* Edit,
                      QWidget* Unit = nullptr) {
        const int r = Grid->rowCount();
        auto* label = new QLabel(Tr(Caption), this);
        label->setBuddy(Edit);
        Grid->addWidget(label, r, 0);
        Grid->addWidget(Edit, r, 1);
        if (Unit) Grid->addWidget(Unit, r, 2);
    };

    auto* standstill = new QGroupBox(Tr(u"Langzeitstillstand"), this);
    auto* standstillGrid = new QGridLayout(standstill);
    cxCalcEditLSSThreshold = NewNumEdit(this, "cxCalcEditLSSThreshold");
    CalcUnitButtonLSSThreshold = NewUnitButton(this, "CalcUnitButtonLSSThreshold", qTimeMon);
    cxCalcEditLSSThreshold2 = NewNumEdit(this, "cxCalcEditLSSThreshold2");
    CalcUnitButtonLSSThreshold2 = NewUnitButton(this, "CalcUnitButtonLSSThreshold2", qTimeMon);
    cxCalcEditLSSODCF = NewNumEdit(this, "cxCalcEditLSSODCF");
    cxCalcEditLSSODCF2 = NewNumEdit(this, "cxCalcEditLSSODCF2");
    row(standstillGrid, u"1. Schwellenwert", cxCalcEditLSSThreshold, CalcUnitButtonLSSThreshold);
    row(standstillGrid, u"2. Schwellenwert", cxCalcEditLSSThreshold2, CalcUnitButtonLSSThreshold2);
    row(standstillGrid, u"1. Faktor Langzeitstillstand", cxCalcEditLSSODCF);
    row(standstillGrid, u"2. Faktor Langzeitstillstand", cxCalcEditLSSODCF2);
    standstillGrid->setColumnStretch(0, 1);

    auto* medium = new QGroupBox(Tr(u"Medium"), this);
    auto* mediumGrid = new QGridLayout(medium);
    cxCalcEditNonClean = NewNumEdit(this, "cxCalcEditNonClean");
    cxCalcEditLubricating = NewNumEdit(this, "cxCalcEditLubricating");
    cxCalcEditSlurries = NewNumEdit(this, "cxCalcEditSlurries");
    cxCalcEditSticking = NewNumEdit(this, "cxCalcEditSticking");
    cxCalcEditChrystallizing = NewNumEdit(this, "cxCalcEditChrystallizing");
    cxCalcEditNonLubricating = NewNumEdit(this, "cxCalcEditNonLubricating");
    cxComboBoxODCFluidMethod = NewMethodBox(this, "cxComboBoxODCFluidMethod");
    cxCalcEditMinTempThreshold = NewNumEdit(this, "cxCalcEditMinTempThreshold");
    CalcUnitButtonMinTemp = NewUnitButton(this, "CalcUnitButtonMinTemp", qTemperature);
    cxCalcEditMaxTempThreshold = NewNumEdit(this, "cxCalcEditMaxTempThreshold");
    CalcUnitButtonMaxTemp = NewUnitButton(this, "CalcUnitButtonMaxTemp", qTemperature);
    cxCalcEditMinTempODCF = NewNumEdit(this, "cxCalcEditMinTempODCF");
    cxCalcEditMaxTempODCF = NewNumEdit(this, "cxCalcEditMaxTempODCF");
    row(mediumGrid, u"Verschmutztes Medium", cxCalcEditNonClean);
    row(mediumGrid, u"Schmierende Fluessigkeit", cxCalcEditLubricating);
    row(mediumGrid, u"Suspensionen", cxCalcEditSlurries);
    row(mediumGrid, u"Klebrige, nicht schmierende Fluessigkeit", cxCalcEditSticking);
    row(mediumGrid, u"Kristallisierende oder polymerisierende Medien", cxCalcEditChrystallizing);
    row(mediumGrid, u"Trockenes, nicht schmierendes Gas", cxCalcEditNonLubricating);
    row(mediumGrid, u"Berechnungsmethode (Medium)", cxComboBoxODCFluidMethod);
    row(mediumGrid, u"Min. Temperatur", cxCalcEditMinTempThreshold, CalcUnitButtonMinTemp);
    row(mediumGrid, u"Max. Temperatur", cxCalcEditMaxTempThreshold, CalcUnitButtonMaxTemp);
    row(mediumGrid, u"Faktor Min. Temperatur", cxCalcEditMinTempODCF);
    row(mediumGrid, u"Faktor Max. Temperatur", cxCalcEditMaxTempODCF);
    mediumGrid->setColumnStretch(0, 1);

    auto* combined = new QGridLayout;
    cxComboBoxODCCombinedMethod = NewMethodBox(this, "cxComboBoxODCCombinedMethod");
    row(combined, u"Berechnungsmethode (kombiniert)", cxComboBoxODCCombinedMethod);
    ButtonErweitert = NewButton(this, "ButtonDetails", u"Erweiterte Einstellungen...");
    combined->addWidget(ButtonErweitert, combined->rowCount(), 1, 1, 2);
    combined->setColumnStretch(0, 1);

    QPushButton* help = NewHelpButton();
    ButtonOk = NewButton(this, "ButtonOK", u"OK");
    ButtonOk->setDefault(true);
    ButtonCancel = NewButton(this, "ButtonCancel", u"Abbrechen");
    ButtonStandard = NewButton(this, "ButtonReset", u"Standard");

    // The standstill buttons remember their unit; the temperature buttons
    // keep one unit for both thresholds.
    CalcUnitButtonLSSThreshold->OnChanged = [this](QObject*) {
        ThresholdUnitChanged(cxCalcEditLSSThreshold, CalcUnitButtonLSSThreshold, fLSS1UnitNo);
    };
    CalcUnitButtonLSSThreshold2->OnChanged = [this](QObject*) {
        ThresholdUnitChanged(cxCalcEditLSSThreshold2, CalcUnitButtonLSSThreshold2, fLSS2UnitNo);
    };
    CalcUnitButtonMinTemp->OnChanged = [this](QObject*) {
        TempUnitChanged(cxCalcEditMinTempThreshold, CalcUnitButtonMinTemp, CalcUnitButtonMaxTemp);
    };
    CalcUnitButtonMaxTemp->OnChanged = [this](QObject*) {
        TempUnitChanged(cxCalcEditMaxTempThreshold, CalcUnitButtonMaxTemp, CalcUnitButtonMinTemp);
    };
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ButtonStandard, &QPushButton::clicked, this, [this] { ButtonResetClick(); });
    connect(ButtonErweitert, &QPushButton::clicked, this, [this] { ButtonDetailsClick(); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(help);
    buttons->addStretch();
    buttons->addWidget(ButtonOk);
    buttons->addWidget(ButtonCancel);
    buttons->addWidget(ButtonStandard);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(cxLabelDescription);
    layout->addWidget(standstill);
    layout->addWidget(medium);
    layout->addLayout(combined);
    layout->addStretch();
    layout->addLayout(buttons);
}

// Editing the defaults takes precedence over the database text. Both flags choose the text, so
// each of their setters calls this again.
void TFormEditODCOptions::SetDescription() {
    if (FEditDefaults)
        cxLabelDescription->setText(
            Tr(u"Hier koennen Sie die Vorgabewerte der Korrekturfaktoren fuer besondere "
               u"Anwendungen (ODCF) anpassen."));
    else if (FODCFFromDatabase)
        cxLabelDescription->setText(
            Tr(u"Die Korrekturfaktoren fuer besondere Anwendungen (ODCF) des gewaehlten Ventils "
               u"sind vom Hersteller vorgegeben und koennen nicht geaendert werden."));
    else
        cxLabelDescription->setText(
            Tr(u"Hier koennen Sie die Korrekturfaktoren fuer besondere Anwendungen (ODCF) des "
               u"gewaehlten Ventils anpassen."));
}

// Loads every field from the settings and overwrites whatever was typed. The units go first:
// setting a button can run the unit handlers, which convert the numbers still in the fields, and
// the thresholds written further down replace those results.
void TFormEditODCOptions::SetControls() {
    if (!fODCFSettings) return;
    const TODCFSettings& s = *fODCFSettings;
    CalcUnitButtonMinTemp->SetCalcUnit(s.TempUnitNo());
    CalcUnitButtonMaxTemp->SetCalcUnit(s.TempUnitNo());
    CalcUnitButtonLSSThreshold->SetCalcUnit(s.LSS1UnitNo());
    CalcUnitButtonLSSThreshold2->SetCalcUnit(s.LSS2UnitNo());
    // The remembered units are read back from the buttons, so they match what is really displayed.
    // The next unit change converts from these numbers.
    fTempUnitNo = CalcUnitButtonMinTemp->CalcUnit();
    fLSS1UnitNo = CalcUnitButtonLSSThreshold->CalcUnit();
    fLSS2UnitNo = CalcUnitButtonLSSThreshold2->CalcUnit();
    cxComboBoxODCFluidMethod->setCurrentIndex(s.FluidMethod());
    cxComboBoxODCCombinedMethod->setCurrentIndex(s.CombinedMethod());

    cxCalcEditNonClean->SetValue(s.FluidItem(tomNonCleanService)->Factor());
    cxCalcEditLubricating->SetValue(s.FluidItem(tomLubricating)->Factor());
    cxCalcEditSlurries->SetValue(s.FluidItem(tomSlurries)->Factor());
    cxCalcEditSticking->SetValue(s.FluidItem(tomStickingService)->Factor());
    cxCalcEditChrystallizing->SetValue(s.FluidItem(tomChrystallizing)->Factor());
    cxCalcEditNonLubricating->SetValue(s.FluidItem(tomNonLubricating)->Factor());
    cxCalcEditLSSODCF->SetValue(s.TimeItem(totShort)->Factor());
    cxCalcEditLSSODCF2->SetValue(s.TimeItem(totLong)->Factor());
    cxCalcEditMinTempODCF->SetValue(s.TempItem(totMin)->Factor());
    cxCalcEditMaxTempODCF->SetValue(s.TempItem(totMax)->Factor());

    // Converts a stored threshold from unit 0 into the unit its button now shows. Factors have no
    // unit and are passed on as they are.
    const auto shown = [](TQuantity Quantity, Extended Value, const TCalcUnitButton* Button) {
        return TQuantityArray::ConvertFromTo(Quantity, Value, 0, Button->CalcUnit());
    };
    cxCalcEditLSSThreshold->SetValue(
        shown(qTimeMon, s.TimeItem(totShort)->Threshold(), CalcUnitButtonLSSThreshold));
    cxCalcEditLSSThreshold2->SetValue(
        shown(qTimeMon, s.TimeItem(totLong)->Threshold(), CalcUnitButtonLSSThreshold2));
    cxCalcEditMinTempThreshold->SetValue(
        shown(qTemperature, s.TempItem(totMin)->Threshold(), CalcUnitButtonMinTemp));
    cxCalcEditMaxTempThreshold->SetValue(
        shown(qTemperature, s.TempItem(totMax)->Threshold(), CalcUnitButtonMaxTemp));
}

Extended TFormEditODCOptions::CurrentNumber(const TFQNumEdit* Edit) {
    // A number typed but not yet confirmed counts.
    Extended value = 0;
    // Text that is no number, such as an empty field or a lone minus sign, falls back to the
    // field's last value.
    if (Rtl::TryStrToFloat(Edit->text(), value)) return value;
    return Edit->Value();
}

// Converts the number in the field from the unit it was shown in to the newly chosen one. The
// remembered unit moves along each time: going from unit 0 to 2 and then to 1, the second step
// converts from 2. Without the update it would convert from 0 again and give a wrong number. A
// negative unit means no usable choice and is ignored, as is a repeated one.
void TFormEditODCOptions::ThresholdUnitChanged(TFQNumEdit* Edit, TCalcUnitButton* Button,
                                               int32_t& ShownUnit) {
    const int32_t unit = Button->CalcUnit();
    if (unit < 0 || unit == ShownUnit) return;
    Edit->SetValue(
        TQuantityArray::ConvertFromTo(Button->Quantity(), CurrentNumber(Edit), ShownUnit, unit));
    ShownUnit = unit;
}

// Keeps both temperature fields in one unit. With both in unit 0 and the first button set to 1,
// the first field is converted from 0 to 1, then the other button is set to 1 and its handler
// converts the other field, also from 0. That nested call finds both buttons equal and goes no
// further, which ends the recursion.
void TFormEditODCOptions::TempUnitChanged(TFQNumEdit* Edit, TCalcUnitButton* Button,
                                          TCalcUnitButton* Other) {
    const int32_t unit = Button->CalcUnit();
    if (unit < 0 || unit == fTempUnitNo) return;
    Edit->SetValue(
        TQuantityArray::ConvertFromTo(qTemperature, CurrentNumber(Edit), fTempUnitNo, unit));
    // The other field follows through its own button's change, still from
    // the unit both were shown in.
    if (Other->CalcUnit() != unit) Other->SetCalcUnit(unit);
    // Must stay behind the call for the other button. Set earlier, the nested handler would see an
    // unchanged unit and leave its number unconverted under the new unit.
    fTempUnitNo = unit;
}

// Switches the dialog between viewing and editing. Passing false also resets the comparison
// defaults, so a caller with defaults of its own has to call SetDefaultODCFSettings afterwards.
// The button for the extended settings stays available in both states, because the usage dialog
// receives the same flag and locks itself.
void TFormEditODCOptions::SetODCFFromDatabase(bool Value) {
    FODCFFromDatabase = Value;
    if (!Value) fDefaultODCFSettings->RestoreDefaultValues();
    // The search covers nested children, so it also reaches fields that the layouts have moved
    // into the group boxes.
    for (TFQNumEdit* edit : findChildren<TFQNumEdit*>()) edit->SetReadOnly(Value);
    for (TCalcUnitButton* button : findChildren<TCalcUnitButton*>()) button->SetReadOnly(Value);
    for (QComboBox* box : {cxComboBoxODCFluidMethod, cxComboBoxODCCombinedMethod})
        box->setEnabled(!Value);
    ButtonOk->setVisible(!Value);
    ButtonStandard->setVisible(!Value);
    SetDescription();
}

// Switching on replaces the edited settings with the default values, so settings assigned earlier
// are lost from view. Switching off changes only the flag and the description.
void TFormEditODCOptions::SetEditDefaults(bool Value) {
    if (Value == FEditDefaults) return;
    FEditDefaults = Value;
    if (Value) {
        SetODCFFromDatabase(false);
        // Has to follow SetODCFFromDatabase(false), which fills the same object with default
        // values and would undo the clearing.
        fDefaultODCFSettings->Clear();
        RestoreDefaultValues();
    }
    SetDescription();
}

void TFormEditODCOptions::RestoreDefaultValues() {
    fODCFSettings->RestoreDefaultValues();
    SetControls();
}

// The counterpart of SetControls; a new field has to be added to both. One button is enough for
// the temperature unit since the two are kept equal. Numbers are read with Value() and not with
// CurrentNumber, so a number still being typed must be committed before this runs.
void TFormEditODCOptions::ApplyChangesToSettings() {
    TODCFSettings& s = *fODCFSettings;
    s.SetTempUnitNo(CalcUnitButtonMinTemp->CalcUnit());
    s.SetLSS1UnitNo(CalcUnitButtonLSSThreshold->CalcUnit());
    s.SetLSS2UnitNo(CalcUnitButtonLSSThreshold2->CalcUnit());
    s.SetFluidMethod(tActValveCalcMethod(cxComboBoxODCFluidMethod->currentIndex()));
    s.SetCombinedMethod(tActValveCalcMethod(cxComboBoxODCCombinedMethod->currentIndex()));
    s.FluidItem(tomNonCleanService)->SetFactor(cxCalcEditNonClean->Value());
    s.FluidItem(tomLubricating)->SetFactor(cxCalcEditLubricating->Value());
    s.FluidItem(tomSlurries)->SetFactor(cxCalcEditSlurries->Value());
    s.FluidItem(tomStickingService)->SetFactor(cxCalcEditSticking->Value());
    s.FluidItem(tomChrystallizing)->SetFactor(cxCalcEditChrystallizing->Value());
    s.FluidItem(tomNonLubricating)->SetFactor(cxCalcEditNonLubricating->Value());
    s.TimeItem(totShort)->SetFactor(cxCalcEditLSSODCF->Value());
    s.TimeItem(totLong)->SetFactor(cxCalcEditLSSODCF2->Value());
    s.TempItem(totMin)->SetFactor(cxCalcEditMinTempODCF->Value());
    s.TempItem(totMax)->SetFactor(cxCalcEditMaxTempODCF->Value());
    // The reverse of the conversion in SetControls: from the unit on the button back to unit 0.
    // Each field must be paired with its own button, or its number would be read in the wrong
    // unit.
    const auto stored = [](TQuantity Quantity, const TFQNumEdit* Edit,
                           const TCalcUnitButton* Button) {
        return TQuantityArray::ConvertFromTo(Quantity, Edit->Value(), Button->CalcUnit(), 0);
    };
    s.TimeItem(totShort)->SetThreshold(
        stored(qTimeMon, cxCalcEditLSSThreshold, CalcUnitButtonLSSThreshold));
    s.TimeItem(totLong)->SetThreshold(
        stored(qTimeMon, cxCalcEditLSSThreshold2, CalcUnitButtonLSSThreshold2));
    s.TempItem(totMin)->SetThreshold(
        stored(qTemperature, cxCalcEditMinTempThreshold, CalcUnitButtonMinTemp));
    s.TempItem(totMax)->SetThreshold(
        stored(qTemperature, cxCalcEditMaxTempThreshold, CalcUnitButtonMaxTemp));
}

void TFormEditODCOptions::ButtonOkClick() {
    // Leaving the field commits a number being typed.
    ButtonOk->setFocus();
    ApplyChangesToSettings();
    // Saving comes after the fields were applied, so the stored defaults contain the values just
    // entered.
    if (FEditDefaults) fODCFSettings->SaveAsDefault();
    accept();
}

// Yes resets usages and values, No resets the values and keeps the usages, and any other answer,
// such as closing the question, changes nothing. After a reset all fields are reloaded from the
// settings, which also drops entries not yet applied with OK.
void TFormEditODCOptions::ButtonResetClick() {
    const TModalResult answer = YRKComCtrls::YRKMessageDlg(
        Tr(u"Moechten Sie auch die Zuordnungen der Faktoren zu den Drehmomenten auf die "
           u"Standardwerte zuruecksetzen?"),
        mtConfirmation, mbYesNo, 0);
    if (answer == mrYes) {
        fODCFSettings->RestoreODCFUsed(fDefaultODCFSettings.get());
        fODCFSettings->RestoreODCFValues(fDefaultODCFSettings.get());
    } else if (answer == mrNo) {
        fODCFSettings->RestoreODCFValues(fDefaultODCFSettings.get());
    } else {
        return;
    }
    SetControls();
}

// Runs the usage dialog on its own settings object and takes the result over only after OK.
// Numbers typed in this dialog but not yet applied are not passed along; they survive in their
// fields because SetControls is not called afterwards, and the OK button here writes them on top
// of the new usages.
void TFormEditODCOptions::ButtonDetailsClick() {
    TFormEditODCAdvancedOptions dialog(this);
    dialog.SetHelpFileName(HelpFileName());
    dialog.SetODCFSettings(fODCFSettings.get());
    dialog.SetDefaultODCFSettings(fDefaultODCFSettings.get());
    dialog.SetODCFFromDatabase(FODCFFromDatabase);
    // The optional hook gets the fully prepared dialog just before it is shown, so whatever it
    // sets is not overwritten by the calls above.
    if (OnAdvancedDialog) OnAdvancedDialog(dialog);
    if (dialog.exec() == QDialog::Accepted) fODCFSettings->Assign(dialog.ODCFSettings());
}
