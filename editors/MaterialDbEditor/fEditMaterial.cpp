/*
 * Edits one material on private copies and writes it into the main form's clones when the dialog
 * is accepted. InitMat copies the current record, its value rows and its names into the widgets
 * and data sets; OpenTable and EditNames then change these copies through sub-dialogs. The two
 * group combos differ: they post to the material clone at once, and cancelling puts the old
 * numbers back. On OK, done runs the checks and Save replaces the material's rows in the clones.
 * fMatNo ties the clone filters to the record, and the enabled state of ButtonOk stands for the
 * right to change data.
 */
#include "editors/MaterialDbEditor/fEditMaterial.h"

#include "base/forms/YRKComCtrls.h"
#include "base/help/UHtmlHelp.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/DateUtils.h"
#include "base/rtl/FloatFormat.h"
#include "base/rtl/Translate.h"
#include "base/text/StrFuncBasic.h"
#include "core/database/DMMatDB.h"
#include "core/windows/dmLanguage.h"
#include "editors/shared/DialogParts.h"
#include "editors/shared/ValueTables.h"
#include "editors/MaterialDbEditor/fMatValueTable.h"
#include "editors/MaterialDbEditor/fMaterialDbEditor.h"

#include <QComboBox>
#include <QDateTime>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

QString T(const char16_t* Text) {
    return Rtl::Translate(QString::fromUtf16(Text));
}

// One line of the value grid. Key finds the edit in fEdits and also ends its object name, so "Rm"
// gives "cxDBSpinEditRm". The same keys appear as literals in InitMat, UpdateFromTables and Save,
// so a renamed key has to change there too.
struct TValueRow {
    const char* Key;
    const char16_t* Caption;
    const char16_t* Symbol;
};

// The order here is both the row order of the grid and the tab order. Rm and Rp02 are missing from
// the record fields below because they are stored as value rows of the types 11 and 12.
const TValueRow cValues[] = {
    {"sMax", u"Maximale Wanddicke [mm]", u"s,max"},
    {"rho20", u"Dichte bei 20°C [kg/m³]", u"ϱ"},
    {"Al", u"Bruchdehnung (Laengsrichtung) [%]", u"A,l"},
    {"At", u"Bruchdehnung (Querrichtung) [%]", u"A,t"},
    {"Rm", u"Zugfestigkeit bei 20°C [MPa]", u"Rm"},
    {"Rp02", u"0,2 Dehngrenze bei 20°C [MPa]", u"Rp02"},
    {"Cm", u"Schallgeschwindigkeit bei 20°C [m/s]", u"cm"},
    {"tMin", u"Minimale Temperatur [°C]", u"t,min"},
    {"tMax", u"Maximale Temperatur [°C]", u"t,max"},
};

// Fields of the record beside the value keys they are shown in.
const std::pair<const char*, const char*> cRecordValues[] = {
    {"sMax", "sMax"}, {"rho20", "rho20"}, {"Cm", "CMValue"}, {"tMin", "tMin"},
    {"tMax", "tMax"}, {"Al", "AlValue"},  {"At", "AtValue"}};

// Type 14 has no button of its own: the button of 13 stands for both directions. The last member
// is Left, which the tab order uses: first 11, 15, 13, 19, 20, then 12, 16, 17, 18.
const DialogParts::TTableButton cTables[] = {
    {11, u"Rm", 1, true},       {15, u"SRTt", 2, true},       {13, u"A", 3, true},
    {19, u"EM", 0, true},       {20, u"S,max", 0, true},      {12, u"Rp02", 4, false},
    {16, u"Rp10", 5, false},    {17, u"alpha", 0, false},     {18, u"lambda", 0, false},
};

// Builds an empty in-memory table of names. ActMatName and MatName2 both get this layout, which
// lets CopyNames copy field by field. The index keeps the rows in the order of MatNameNo, and
// WriteNames relies on that when it numbers them again.
void NameLayout(TClientDataSet* Names) {
    Names->Close();
    Names->FieldDefs().Clear();
    Names->FieldDefs().Add(QStringLiteral("MatNo"), ftInteger);
    Names->FieldDefs().Add(QStringLiteral("MatNameNo"), ftInteger);
    Names->FieldDefs().Add(QStringLiteral("MatStandardNo"), ftInteger);
    Names->FieldDefs().Add(QStringLiteral("LanguageNo"), ftSmallint);
    Names->FieldDefs().Add(QStringLiteral("MatName"), ftWideString, 50);
    Names->CreateDataSet();
    Names->SetLogChanges(false);
    Names->SetIndexFieldNames(QStringLiteral("MatNameNo"));
}

// Replaces the whole content of To with the rows of From. Fields are matched by position, so both
// tables need the same layout. Each copied row gets MatNo, whatever number it had before.
// SkipEmpty drops rows without a name, such as a line left blank in the names dialog.
void CopyNames(TClientDataSet* From, TClientDataSet* To, int MatNo, bool SkipEmpty) {
    To->EmptyDataSet();
    for (From->First(); !From->Eof(); From->Next()) {
        if (SkipEmpty && From->FieldByName(QStringLiteral("MatName"))->AsString().isEmpty())
            continue;
        To->Append();
        for (int i = 0; i < To->FieldCount(); ++i)
            To->Fields(i)->SetValue(From->Fields(i)->Value());
        To->FieldByName(QStringLiteral("MatNo"))->SetAsInteger(MatNo);
        To->Post();
    }
}

// Null becomes 0, the same number the blank first entry of the combos carries. "Not set" can
// therefore be looked up and compared like any other number.
int IntOf(TField* Field) {
    return Field->IsNull() ? 0 : Field->AsInteger();
}

// Completes a row still being edited or inserted, so that its last input is in the table before
// the rows are walked or copied. In any other state nothing happens.
void PostPending(TClientDataSet* Table) {
    if (Table->State() == dsEdit || Table->State() == dsInsert) Table->Post();
}

} // namespace

TFormEditMaterial::TFormEditMaterial(TFormMaterialDbEditor* Main, QWidget* AOwner)
    : TFormMinMax(AOwner), fMain(Main) {
    setObjectName(QStringLiteral("FormEditMaterial"));
    setWindowTitle(T(u"Materialdaten bearbeiten"));
    SetSavePos(spNever);
    SetSaveSize(ssNever);
    if (UHtmlHelp::FQHtmlHelp)
        UHtmlHelp::FQHtmlHelp->RegisterForm(this, {QStringLiteral("Werkstoffdatenbank.chm")}, {});
    ActMatValueTab = new TClientDataSet(this);
    ValueTables::CreateValueRows(ActMatValueTab);
    CDS1 = new TClientDataSet(this);
    CDS2 = new TClientDataSet(this);
    ValueTables::CreateGridTables(CDS1, CDS2);
    ActMatName = new TClientDataSet(this);
    NameLayout(ActMatName);
    MatName2 = new TClientDataSet(this);
    NameLayout(MatName2);
    // The standards of the database and, unless it has one, "no standard".
    bool independent = false;
    if (fMain->MatStandardClone->Active()) {
        // A clone has its own cursor and filter, so all standards can be read without moving the
        // main form's clone.
        TClientDataSet standards;
        standards.CloneCursor(fMain->MatStandardClone, true);
        standards.SetFiltered(false);
        for (standards.First(); !standards.Eof(); standards.Next()) {
            const int no = standards.FieldByName(QStringLiteral("MatStandardNo"))->AsInteger();
            independent = independent || no == -1;
            fStandards.emplace_back(no, standards.FieldByName(QStringLiteral("Name"))->AsString());
        }
    }
    if (!independent) fStandards.insert(fStandards.begin(), {-1, T(u"Normunabhaengig")});
    CreateLayout();
}

TFormEditMaterial::~TFormEditMaterial() = default;

// The language choices for the names dialog, as number and text. The first one is -1 for "every
// language", the value CheckNames treats as clashing with all others. Entries without an item or
// with a negative DBLNo are left out; without the language module only -1 remains.
TFormMatName::TChoices TFormEditMaterial::LanguageChoices() const {
    TFormMatName::TChoices languages{{-1, T(u"Sprachunabhaengig")}};
    if (TDataModuleLanguages* dm = dmLanguage::DataModuleLanguages())
        for (const auto& [name, item] : dm->GetDatabaseLanguages())
            if (item && item->DBLNo >= 0) languages.emplace_back(item->DBLNo, Rtl::Translate(name));
    return languages;
}

// Builds the widgets in an order that later steps depend on: the edits and table buttons come
// before SetFilled, and the OK button and the combo entries before the combo signals are
// connected.
void TFormEditMaterial::CreateLayout() {
    auto* outer = new QVBoxLayout(this);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget(scroll);
    fBody = body;
    auto* layout = new QVBoxLayout(body);

    auto* general = new QGroupBox(T(u"Allgemein"), body);
    auto* generalForm = new QFormLayout(general);
    EditDINNo = new QLineEdit(general);
    EditDINNo->setObjectName(QStringLiteral("cxDBTextEditDINNo"));
    LabelDINNo = new QLabel(T(u"Werkstoffnummer"), general);
    LabelDINNo->setBuddy(EditDINNo);
    generalForm->addRow(LabelDINNo, EditDINNo);
    ButtonShortName = new QPushButton(general);
    ButtonShortName->setObjectName(QStringLiteral("cxButtonEditKurzname"));
    ButtonShortName->setStyleSheet(QStringLiteral("text-align: left; padding: 2px 6px;"));
    generalForm->addRow(T(u"Kurzname"), ButtonShortName);
    ComboGroup = new QComboBox(general);
    ComboGroup->setObjectName(QStringLiteral("cxDBLookupComboBoxGroup"));
    // The blank entry carries 0 and stays at index 0. InitMat falls back to it for a number it
    // cannot find, and WriteGroup turns it into a null field.
    ComboGroup->addItem(QString(), 0);
    if (fMain->MatGroupClone->Active()) {
        // Numbered names in the order of their numbers: "8.1 ..." before "10.1 ...".
        std::vector<std::pair<QString, int>> named;
        TClientDataSet groups;
        groups.CloneCursor(fMain->MatGroupClone, true);
        groups.SetIndexFieldNames(QStringLiteral("GroupName"));
        for (groups.First(); !groups.Eof(); groups.Next())
            named.emplace_back(groups.FieldByName(QStringLiteral("GroupName"))->AsString(),
                               groups.FieldByName(QStringLiteral("GroupNo"))->AsInteger());
        // The index has already sorted the names as text. The stable sort keeps that order
        // wherever CompareLogical finds two names equal.
        std::stable_sort(named.begin(), named.end(), [](const auto& A, const auto& B) {
            return StrFunc::CompareLogical(A.first, B.first) < 0;
        });
        for (const auto& [name, no] : named) ComboGroup->addItem(name, no);
    }
    generalForm->addRow(T(u"Gruppe"), ComboGroup);
    ComboASME = new QComboBox(general);
    ComboASME->setObjectName(QStringLiteral("cxDBLookupComboBoxASME"));
    ComboASME->addItem(QString(), 0);
    for (const auto& [id, name] : TFormMaterialDbEditor::ASMEB165Names())
        ComboASME->addItem(name, id);
    generalForm->addRow(T(u"Gruppe nach ASME B16.5 / ASME B16.34"), ComboASME);
    layout->addWidget(general);

    auto* values = new QGroupBox(T(u"Werte"), body);
    auto* valueGrid = new QGridLayout(values);
    int row = 0;
    const int valueWidth = fontMetrics().horizontalAdvance(QStringLiteral("888888,888")) + 16;
    for (const TValueRow& v : cValues) {
        auto* label = new QLabel(T(v.Caption), values);
        auto* symbol = new QLabel(QString::fromUtf16(v.Symbol), values);
        auto* edit = new QLineEdit(values);
        edit->setObjectName(QStringLiteral("cxDBSpinEdit") + QLatin1String(v.Key));
        edit->setMinimumWidth(valueWidth);
        edit->setAlignment(Qt::AlignRight);
        label->setBuddy(edit);
        valueGrid->addWidget(label, row, 0);
        valueGrid->addWidget(symbol, row, 1);
        valueGrid->addWidget(edit, row, 2);
        fEdits[QLatin1String(v.Key)] = edit;
        ++row;
    }
    valueGrid->setColumnStretch(3, 1);
    layout->addWidget(values);

    layout->addWidget(DialogParts::AddTableButtons(
        *this, body, T(u"Tabellen"), cTables, [this](int Type) { OpenTable(Type); },
        fTableButtons));
    // Gives every button an entry in fFilled and a defined look before the first InitMat. ButtonOk
    // is still null at this point, which SetTypeable has to allow for.
    for (const DialogParts::TTableButton& t : cTables)
        SetFilled(t.PropType, false);

    auto* modules = new QGroupBox(T(u"Module"), body);
    auto* moduleForm = new QFormLayout(modules);
    ComboTWClass = new QComboBox(modules);
    ComboTWClass->setObjectName(QStringLiteral("cxLookupComboBoxTWMatClass"));
    ComboTWClass->addItem(QString(), 0);
    ComboTWClass->addItem(QStringLiteral("A"), 1);
    ComboTWClass->addItem(QStringLiteral("B"), 2);
    moduleForm->addRow(T(u"Materialklasse fuer Thermometerschutzrohre"), ComboTWClass);
    layout->addWidget(modules);
    layout->addStretch(1);
    scroll->setWidget(body);
    outer->addWidget(scroll, 1);

    const DialogParts::TOkCancel buttons =
        DialogParts::AddOkCancelRow(*this, *outer, T(u"OK"), T(u"Abbrechen"));
    ButtonOk = buttons.Ok;
    ButtonCancel = buttons.Cancel;
    connect(ButtonShortName, &QPushButton::clicked, this, [this] {
        if (!EditNames()) return;
    });
    auto* names = new QShortcut(QKeySequence(Qt::Key_F2), this);
    connect(names, &QShortcut::activated, ButtonShortName, &QPushButton::click);
    auto* ok = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return), this);
    connect(ok, &QShortcut::activated, this, [this] {
        if (ButtonOk->isEnabled()) accept();
    });
    // Connected only now because adding the first entry to an empty combo already changes its
    // index from -1 to 0. WriteGroup would then run too early, with ButtonOk possibly still null.
    connect(ComboGroup, &QComboBox::currentIndexChanged, this,
            [this] { WriteGroup(QStringLiteral("GroupNo"), ComboGroup); });
    connect(ComboASME, &QComboBox::currentIndexChanged, this,
            [this] { WriteGroup(QStringLiteral("ASMEB165ID"), ComboASME); });

    // Chains the tab order by hand: general fields, values, left table buttons, right table
    // buttons, then class, OK and Cancel. A new widget needs a place in this chain.
    QWidget* previous = EditDINNo;
    for (QWidget* next : std::initializer_list<QWidget*>{ButtonShortName, ComboGroup, ComboASME}) {
        setTabOrder(previous, next);
        previous = next;
    }
    for (const TValueRow& v : cValues) {
        setTabOrder(previous, fEdits[QLatin1String(v.Key)]);
        previous = fEdits[QLatin1String(v.Key)];
    }
    for (const DialogParts::TTableButton& t : cTables)
        if (t.Left) {
            setTabOrder(previous, fTableButtons[t.PropType]);
            previous = fTableButtons[t.PropType];
        }
    for (const DialogParts::TTableButton& t : cTables)
        if (!t.Left) {
            setTabOrder(previous, fTableButtons[t.PropType]);
            previous = fTableButtons[t.PropType];
        }
    for (QWidget* next : std::initializer_list<QWidget*>{ComboTWClass, ButtonOk, ButtonCancel}) {
        setTabOrder(previous, next);
        previous = next;
    }
    resize(620, 760);
}

// Fits the size once, on the first showing, since only then do the layouts have usable measures.
// fFitted keeps a size the user has chosen when the dialog is shown again.
void TFormEditMaterial::showEvent(QShowEvent* Event) {
    TFormMinMax::showEvent(Event);
    if (fFitted) return;
    fFitted = true;
    // Large enough to show every group without scrolling, as far as the screen allows.
    const QSize content = fBody->sizeHint();
    // setWidget has put the body into the viewport, so its grandparent is the scroll area. Dialog
    // size minus viewport size is the space taken by margins and buttons. With a dialog of 620 x
    // 760 and a viewport of 600 x 700 this gives 20 x 60, which is added to the body's wanted
    // size.
    const QSize frame = size() - static_cast<QScrollArea*>(fBody->parentWidget()->parentWidget())
                                     ->viewport()
                                     ->size();
    QSize wanted(std::max(width(), content.width() + frame.width() + 4),
                 std::max(height(), content.height() + frame.height() + 4));
    if (const QScreen* screen = this->screen())
        wanted = wanted.boundedTo(screen->availableGeometry().size() - QSize(40, 60));
    resize(wanted);
}

// Returns nothing for an empty edit and also for text that is not a number; Save then clears the
// field or writes no row. An unknown key makes at() throw.
std::optional<double> TFormEditMaterial::Value(const QString& Key) const {
    const QString text = fEdits.at(Key)->text().trimmed();
    Extended value = 0;
    if (text.isEmpty() || !Rtl::TryStrToFloatAnySeparator(text, value)) return std::nullopt;
    return double(value);
}

void TFormEditMaterial::SetValue(const QString& Key, std::optional<double> Value) {
    fEdits.at(Key)->setText(Value ? Rtl::FloatToStr(*Value) : QString());
}

QString TFormEditMaterial::ShortName() const {
    return ButtonShortName->text();
}

// Records whether a property type has a table and gives its button the matching look. For 11 and
// 12 it also locks or frees the edit of Rm or Rp02, because a value comes either from the table or
// from typing. Type 13 is not handled here: its two directions are locked separately, in InitMat
// and UpdateFromTables.
void TFormEditMaterial::SetFilled(int PropType, bool Filled) {
    fFilled[PropType] = Filled;
    QPushButton* button = fTableButtons.at(PropType);
    button->setProperty("filled", Filled);
    // Filled: window colours; empty: the face of a button with shadowed text.
    button->setStyleSheet(Filled ? QStringLiteral("QPushButton { background: palette(base); "
                                                  "color: palette(text); text-align: left; "
                                                  "padding: 3px 6px; }")
                                 : QStringLiteral("QPushButton { background: palette(button); "
                                                  "color: palette(mid); text-align: left; "
                                                  "padding: 3px 6px; }"));
    if (PropType == 11) SetTypeable(QStringLiteral("Rm"), !Filled);
    if (PropType == 12) SetTypeable(QStringLiteral("Rp02"), !Filled);
}

// Typeable is kept apart from the enabled state: in a read-only dialog an edit is disabled
// although its value counts as typed. Save looks at fTypeable, not at the widget.
void TFormEditMaterial::SetTypeable(const QString& Key, bool Typeable) {
    fTypeable[Key] = Typeable;
    fEdits.at(Key)->setEnabled(Typeable && (!ButtonOk || ButtonOk->isEnabled()));
}

// Limits the value and name clones to the rows of fMatNo. It has to run after each change of
// fMatNo and before rows are deleted, since the delete loops remove every row the filter lets
// through.
void TFormEditMaterial::RefilterClones() {
    const QString filter = QStringLiteral("MatNo=%1").arg(fMatNo);
    for (TClientDataSet* clone : {fMain->MatValueTabClone, fMain->MatNameClone}) {
        if (!clone->Active()) continue;
        clone->SetFilter(filter);
        clone->SetFiltered(true);
    }
}

// Reads from the record the material clone currently stands on. ButtonOk must already have its
// final enabled state, because the edits and combos take theirs from it here. With NewMatNo > 0
// the rows are read under the old number but stored in the copies under the new one. For example,
// with record 12 and NewMatNo 40 the filter is first MatNo=12, while the copied rows carry 40.
void TFormEditMaterial::InitMat(int NewMatNo) {
    fLoading = true;
    TClientDataSet* material = fMain->MaterialClone;
    fMatNo = material->FieldByName(QStringLiteral("MatNo"))->AsInteger();
    EditDINNo->setText(material->FieldByName(QStringLiteral("DINNo"))->AsString());
    const bool ok = ButtonOk->isEnabled();
    EditDINNo->setEnabled(ok);
    ComboGroup->setEnabled(ok);
    ComboASME->setEnabled(ok);
    ComboTWClass->setEnabled(ok);
    for (auto& [key, edit] : fEdits)
        edit->setEnabled(ok);
    // Starts with all four edits free, so that no lock is left over from a material loaded before;
    // the tables found below lock them again.
    for (const char* key : {"Al", "At", "Rm", "Rp02"})
        SetTypeable(QLatin1String(key), true);
    // Kept for done, which writes these numbers back on cancel. fLoading stops WriteGroup from
    // posting while the combos are being set. A number without an entry gives findData -1, and max
    // turns that into the blank entry 0.
    fOldGroupNo = IntOf(material->FieldByName(QStringLiteral("GroupNo")));
    fOldASME = IntOf(material->FieldByName(QStringLiteral("ASMEB165ID")));
    ComboGroup->setCurrentIndex(std::max(0, ComboGroup->findData(fOldGroupNo)));
    ComboASME->setCurrentIndex(std::max(0, ComboASME->findData(fOldASME)));

    RefilterClones();
    ActMatValueTab->EmptyDataSet();
    TClientDataSet* values = fMain->MatValueTabClone;
    if (values->Active())
        for (values->First(); !values->Eof(); values->Next()) {
            ActMatValueTab->Append();
            for (int i = 0; i < values->FieldCount() && i < ActMatValueTab->FieldCount(); ++i)
                ActMatValueTab->Fields(i)->SetValue(values->Fields(i)->Value());
            if (NewMatNo > 0)
                ActMatValueTab->FieldByName(QStringLiteral("MatNo"))->SetAsInteger(NewMatNo);
            ActMatValueTab->Post();
        }
    // The button of 13 counts as filled when either direction has rows, but the edits are locked
    // one by one. With rows for 14 only, the button looks filled, At is locked and Al stays open
    // for typing.
    for (auto& [type, button] : fTableButtons)
        SetFilled(type, ValueTables::HasRows(ActMatValueTab, type) ||
                            (type == 13 && ValueTables::HasRows(ActMatValueTab, 14)));
    SetTypeable(QStringLiteral("Al"), !ValueTables::HasRows(ActMatValueTab, 13));
    SetTypeable(QStringLiteral("At"), !ValueTables::HasRows(ActMatValueTab, 14));

    // The record's values go in first, and the tables then replace those they provide. With 20 in
    // AlValue and a table of type 13 that yields 22, the edit ends up showing 22.
    for (const auto& [key, field] : cRecordValues) {
        TField* f = material->FieldByName(QLatin1String(field));
        SetValue(QLatin1String(key), f->IsNull() ? std::nullopt : std::optional(f->AsFloat()));
    }
    UpdateFromTables(11);
    UpdateFromTables(12);
    UpdateFromTables(13);
    ComboTWClass->setCurrentIndex(std::max(
        0, ComboTWClass->findData(IntOf(material->FieldByName(QStringLiteral("TWMatClassID"))))));

    ActMatName->EmptyDataSet();
    TClientDataSet* names = fMain->MatNameClone;
    // The clone calls the text field Name and the private table calls it MatName, so the fields
    // are copied by name and not by position as for the values.
    if (names->Active())
        for (names->First(); !names->Eof(); names->Next()) {
            ActMatName->Append();
            for (const char* field : {"MatNo", "MatNameNo", "MatStandardNo", "LanguageNo"})
                ActMatName->FieldByName(QLatin1String(field))
                    ->SetValue(names->FieldByName(QLatin1String(field))->Value());
            ActMatName->FieldByName(QStringLiteral("MatName"))
                ->SetAsString(names->FieldByName(QStringLiteral("Name"))->AsString());
            if (NewMatNo > 0)
                ActMatName->FieldByName(QStringLiteral("MatNo"))->SetAsInteger(NewMatNo);
            ActMatName->Post();
        }
    // The name numbered 1 is the short name shown on the button; without such a row the button
    // stays blank.
    ButtonShortName->setText(
        ActMatName->Locate(QStringLiteral("MatNameNo"), 1)
            ? ActMatName->FieldByName(QStringLiteral("MatName"))->AsString()
            : QString());
    // The switch to the new number comes last, because everything above had to be read under the
    // old one. From here on the filters and Save work on the copy.
    if (NewMatNo > 0) {
        fMatNo = NewMatNo;
        RefilterClones();
    }
    fLoading = false;
}

// Shows in the edits the single value that a table yields. Rm and Rp02 are taken at wall thickness
// 0 and 20 degrees, the same point Save uses for a typed value. SetFilled must have run before for
// 11 and 12, as the edit is only overwritten while it is not typeable.
void TFormEditMaterial::UpdateFromTables(int PropType) {
    switch (PropType) {
    case 11:
        if (!fTypeable[QStringLiteral("Rm")])
            SetValue(QStringLiteral("Rm"), ValueTables::PointOf(ActMatValueTab, 11, 0.0, 20));
        break;
    case 12:
        if (!fTypeable[QStringLiteral("Rp02")])
            SetValue(QStringLiteral("Rp02"),
                     ValueTables::PointOf(ActMatValueTab, 12, 0.0, 20));
        break;
    case 13:
        // A direction with a table shows its value at wall thickness 0; one
        // without keeps what was typed.
        for (const auto& [key, type] : {std::pair{QStringLiteral("Al"), 13},
                                        std::pair{QStringLiteral("At"), 14}}) {
            const bool rows = ValueTables::HasRows(ActMatValueTab, type);
            SetTypeable(key, !rows);
            if (rows)
                SetValue(key, ValueTables::PointOf(ActMatValueTab, type, std::nullopt, 0));
        }
        break;
    default:
        break;
    }
}

// Fills CDS1 and CDS2 from the private value rows, replacing no stored data yet. Rm and Rp02 are
// passed as the edits show them now, or as empty if they hold no number. OpenTable compares the
// returned count with the number of columns the grid can show.
int TFormEditMaterial::SetActPropTypeNo(int PropType) {
    const ValueTables::TTableLayout* table = ValueTables::Layout(PropType);
    ValueTables::TFillTexts texts;
    texts.ZCaption = table ? T(table->ZCaption) : QString();
    texts.Longitudinal = T(u"Laengsrichtung");
    texts.Transverse = T(u"Querrichtung");
    return ValueTables::FillValueTable(ActMatValueTab, PropType, CDS1, CDS2, texts,
                                          Value(QStringLiteral("Rm")),
                                          Value(QStringLiteral("Rp02")));
}

// Works on ActMatValueTab only; the clones change first in Save. Without the right to save, only
// filled tables open, for viewing. The result tells whether the dialog was opened, so it is true
// after a cancel as well.
bool TFormEditMaterial::OpenTable(int PropType) {
    const ValueTables::TTableLayout* table = ValueTables::Layout(PropType);
    if (!table || !(ButtonOk->isEnabled() || fFilled[PropType])) return false;
    const int distinct = SetActPropTypeNo(PropType);
    bool saveOK = ButtonOk->isEnabled();
    if (distinct > ValueTables::cMaxColumns) {
        // Storing such a table again would drop the values it cannot show.
        YRKComCtrls::YRKMessageDlg(
            Rtl::Format(T(u"Die Tabelle enthaelt %d verschiedene x-Werte, angezeigt werden "
                          u"nur %d. Sie wird schreibgeschuetzt geoeffnet, damit keine Werte "
                          u"verloren gehen."),
                        {distinct, ValueTables::cMaxColumns}),
            mtWarning, {mbOK}, 0);
        // Blocks the way back as well as the editing: saveOK is tested again after the dialog, so
        // StoreValueTable cannot run on the shortened grid.
        saveOK = false;
    }
    TFormMatValueTable dialog(fMain->TableState, CDS1, CDS2, this);
    dialog.setWindowTitle(EditDINNo->text().trimmed() + QStringLiteral(" - ") + ShortName() +
                          QStringLiteral("; ") + T(table->PropTypeName));
    dialog.SetSaveOK(saveOK);
    dialog.Labelx->setText(T(table->XCaption));
    dialog.Labely->setText(T(table->TableCaption));
    dialog.SetPT(PropType);
    dialog.InitMatValueTable();
    if (dialog.exec() != QDialog::Accepted || !saveOK) return true;
    // StoreValueTable tells whether the type still has rows. SetFilled has to come before
    // UpdateFromTables, which reads the lock it sets. When a table of Rm has been emptied, the
    // edit is freed and keeps the value it showed last.
    SetFilled(PropType,
              ValueTables::StoreValueTable(ActMatValueTab, PropType, fMatNo, CDS1, CDS2));
    UpdateFromTables(PropType);
    return true;
}

// Lets the dialog work on MatName2, so a cancel leaves ActMatName as it was. On OK the rows come
// back without the empty ones, and the button shows the name numbered 1.
bool TFormEditMaterial::EditNames() {
    PostPending(ActMatName);
    CopyNames(ActMatName, MatName2, fMatNo, false);
    // A material without names gets one blank row to type into, with no standard and no language.
    // If it stays blank, the copy back drops it.
    if (MatName2->RecordCount() == 0) {
        MatName2->Append();
        MatName2->FieldByName(QStringLiteral("MatNameNo"))->SetAsInteger(1);
        MatName2->FieldByName(QStringLiteral("MatStandardNo"))->SetAsInteger(-1);
        MatName2->FieldByName(QStringLiteral("MatNo"))->SetAsInteger(fMatNo);
        MatName2->FieldByName(QStringLiteral("LanguageNo"))->SetAsInteger(-1);
        MatName2->Post();
    }
    TFormMatName dialog(MatName2, LanguageChoices(), fStandards, this);
    dialog.SetSaveOK(ButtonOk->isEnabled());
    if (dialog.exec() != QDialog::Accepted) return false;
    PostPending(MatName2);
    CopyNames(MatName2, ActMatName, fMatNo, true);
    ButtonShortName->setText(
        ActMatName->Locate(QStringLiteral("MatNameNo"), 1)
            ? ActMatName->FieldByName(QStringLiteral("MatName"))->AsString()
            : QString());
    // On a visible form the names wait for its own OK, where done checks them and Save writes
    // them. On a hidden form nothing of that follows, so they are checked and written here.
    if (isVisible()) return true;
    // Without the record editor shown, the names go to the database at once.
    if (!CheckNames()) return false;
    WriteNames();
    return true;
}

// Posts a changed group directly into the material clone, ahead of OK; done undoes it on cancel.
// Changes made by InitMat are ignored through fLoading. The shared clone may stand on another
// record by now, so the material is located first, and nothing is written if it is not found.
void TFormEditMaterial::WriteGroup(const QString& Field, QComboBox* Combo) {
    if (fLoading || !ButtonOk->isEnabled()) return;
    TClientDataSet* material = fMain->MaterialClone;
    if (!material->Active()) return;
    if (material->FieldByName(QStringLiteral("MatNo"))->AsInteger() != fMatNo &&
        !material->Locate(QStringLiteral("MatNo"), fMatNo))
        return;
    material->Edit();
    // Only numbers above 0 are stored. The blank entry carries 0 and leaves the field null, so no
    // reference to a group 0 arises.
    const int value = Combo->currentData().toInt();
    if (value > 0)
        material->FieldByName(Field)->SetAsInteger(value);
    else
        material->FieldByName(Field)->Clear();
    material->Post();
}

// The number must be present and unique among all materials. Both sides are compared trimmed and
// in upper case, so "abc 1 " and "ABC 1" count as the same. The material's own record is skipped
// by fMatNo, otherwise saving it unchanged would fail.
bool TFormEditMaterial::CheckNumber() {
    const QString number = EditDINNo->text().trimmed();
    if (number.isEmpty()) {
        YRKComCtrls::YRKMessageDlg(
            Rtl::Format(T(u"Das Feld \"%s\" darf nicht leer bleiben."), {LabelDINNo->text()}),
            mtError, {mbOK}, 0);
        return false;
    }
    TClientDataSet others;
    others.CloneCursor(fMain->MaterialClone, true);
    others.SetFiltered(false);
    for (others.First(); !others.Eof(); others.Next())
        if (others.FieldByName(QStringLiteral("MatNo"))->AsInteger() != fMatNo &&
            others.FieldByName(QStringLiteral("DINNo"))->AsString().trimmed().toUpper() ==
                number.toUpper()) {
            YRKComCtrls::YRKMessageDlg(
                Rtl::Format(T(u"Ein Material mit der Werkstoffnummer %s existiert bereits."),
                            {number}),
                mtError, {mbOK}, 0);
            return false;
        }
    return true;
}

// Requires at least one name and refuses a name that another material already uses. Each name is
// compared with all names of the database, ignoring case; rows of this material do not count as
// duplicates.
bool TFormEditMaterial::CheckNames() {
    PostPending(ActMatName);
    if (ActMatName->RecordCount() == 0) {
        YRKComCtrls::YRKMessageDlg(
            T(u"Bitte ordnen Sie dem Material mindestens einen Kurznamen zu."), mtError, {mbOK},
            0);
        return false;
    }
    TClientDataSet others;
    others.CloneCursor(fMain->DM()->MatName, true);
    others.SetFiltered(false);
    for (ActMatName->First(); !ActMatName->Eof(); ActMatName->Next()) {
        const QString name = ActMatName->FieldByName(QStringLiteral("MatName"))->AsString();
        const int language = ActMatName->FieldByName(QStringLiteral("LanguageNo"))->AsInteger();
        for (others.First(); !others.Eof(); others.Next()) {
            if (others.FieldByName(QStringLiteral("MatNo"))->AsInteger() == fMatNo) continue;
            const int otherLanguage =
                others.FieldByName(QStringLiteral("LanguageNo"))->AsInteger();
            // Equal names only clash when their languages can meet: both the same, or one of them
            // -1. The same text in languages 1 and 2 is allowed, but in -1 and 2 it is refused.
            if (language != otherLanguage && language != -1 && otherLanguage != -1) continue;
            if (others.FieldByName(QStringLiteral("Name"))->AsString().toUpper() != name.toUpper())
                continue;
            YRKComCtrls::YRKMessageDlg(
                Rtl::Format(T(u"Ein Material mit dem Namen %s existiert bereits."), {name}),
                mtError, {mbOK}, 0);
            return false;
        }
    }
    return true;
}

// accept, reject and the keys all end here, so the checks cannot be bypassed by another way of
// closing. Returning without the inherited call keeps the dialog open after a failed check. On
// cancel only the two group fields need undoing, since the other input never left the private
// copies.
void TFormEditMaterial::done(int Result) {
    if (Result == QDialog::Accepted) {
        if (!ButtonOk->isEnabled() || !CheckNumber() || !CheckNames()) return;
        Save();
    } else {
        TClientDataSet* material = fMain->MaterialClone;
        if (material->Active() &&
            (material->FieldByName(QStringLiteral("MatNo"))->AsInteger() == fMatNo ||
             material->Locate(QStringLiteral("MatNo"), fMatNo))) {
            const std::pair<const char*, int> old[] = {{"GroupNo", fOldGroupNo},
                                                       {"ASMEB165ID", fOldASME}};
            // Restores only what differs, so an untouched record is not posted again. With an old
            // group 3 and a chosen 5, the 3 is written back; an old value of 0 clears the field.
            for (const auto& [field, value] : old) {
                TField* f = material->FieldByName(QLatin1String(field));
                if (IntOf(f) == value) continue;
                material->Edit();
                if (value > 0)
                    f->SetAsInteger(value);
                else
                    f->Clear();
                material->Post();
            }
        }
    }
    TFormMinMax::done(Result);
}

// Runs only after the checks in done. It updates the record first, then deletes the material's
// value rows and writes them anew from the typed values and the private table, and finally does
// the same for the names.
void TFormEditMaterial::Save() {
    TClientDataSet* material = fMain->MaterialClone;
    if (material->FieldByName(QStringLiteral("MatNo"))->AsInteger() != fMatNo)
        material->Locate(QStringLiteral("MatNo"), fMatNo);
    material->Edit();
    // An edit without a number clears its field. Al and At are written even while a table locks
    // them, so the record then holds the value shown from the table.
    for (const auto& [key, field] : cRecordValues) {
        const std::optional<double> v = Value(QLatin1String(key));
        if (v)
            material->FieldByName(QLatin1String(field))->SetAsFloat(*v);
        else
            material->FieldByName(QLatin1String(field))->Clear();
    }
    material->FieldByName(QStringLiteral("DINNo"))->SetAsString(EditDINNo->text().trimmed());
    material->FieldByName(QStringLiteral("Modified"))->SetAsDateTime(Rtl::QDateTimeToDateTime(QDateTime::currentDateTime()));
    const int tw = ComboTWClass->currentData().toInt();
    if (tw > 0)
        material->FieldByName(QStringLiteral("TWMatClassID"))->SetAsInteger(tw);
    else
        material->FieldByName(QStringLiteral("TWMatClassID"))->Clear();
    material->FieldByName(QStringLiteral("Flag"))
        ->SetAsString(fMain->ParKelvo() ? QStringLiteral("F") : QStringLiteral("U"));
    material->Post();

    // Must come directly before the deletion: without the filter on fMatNo the loop would remove
    // the rows of other materials too. Delete moves on to the following row, so the loop needs no
    // Next.
    RefilterClones();
    TClientDataSet* values = fMain->MatValueTabClone;
    values->First();
    while (!values->Eof())
        values->Delete();
    // A typed value becomes a table of one point. Rm typed as 360 gives a row of type 11 with s 0,
    // t1 20 and y1 360. If the edit is locked, the value already comes from the rows in
    // ActMatValueTab, and a second point would duplicate it.
    const std::pair<const char*, int> points[] = {{"Rm", 11}, {"Rp02", 12}};
    for (const auto& [key, type] : points) {
        const std::optional<double> v = Value(QLatin1String(key));
        if (!fTypeable[QLatin1String(key)] || !v) continue;
        values->Append();
        values->FieldByName(QStringLiteral("MatNo"))->SetAsInteger(fMatNo);
        values->FieldByName(QStringLiteral("PropType"))->SetAsInteger(type);
        values->FieldByName(QStringLiteral("MatValueTab"))->SetAsInteger(1);
        values->FieldByName(QStringLiteral("s"))->SetAsFloat(0);
        values->FieldByName(QStringLiteral("t1"))->SetAsFloat(20);
        values->FieldByName(QStringLiteral("y1"))->SetAsFloat(*v);
        values->Post();
    }
    ValueTables::AppendRenumbered(ActMatValueTab, values);
    WriteNames();
}

// Replaces the material's names in the clone by those of ActMatName. EditNames calls it directly
// on a hidden form, so it sets the filter itself before deleting.
void TFormEditMaterial::WriteNames() {
    RefilterClones();
    TClientDataSet* names = fMain->MatNameClone;
    names->First();
    while (!names->Eof())
        names->Delete();
    // Numbers the names from 1 without gaps, in their present order. If the rows 2 and 5 are left,
    // they become 1 and 2, so there is again a name 1 for the short-name button.
    int no = 0;
    for (ActMatName->First(); !ActMatName->Eof(); ActMatName->Next()) {
        names->Append();
        names->FieldByName(QStringLiteral("MatNo"))->SetAsInteger(fMatNo);
        names->FieldByName(QStringLiteral("MatNameNo"))->SetAsInteger(++no);
        names->FieldByName(QStringLiteral("MatStandardNo"))
            ->SetValue(ActMatName->FieldByName(QStringLiteral("MatStandardNo"))->Value());
        names->FieldByName(QStringLiteral("LanguageNo"))
            ->SetValue(ActMatName->FieldByName(QStringLiteral("LanguageNo"))->Value());
        names->FieldByName(QStringLiteral("Name"))
            ->SetAsString(ActMatName->FieldByName(QStringLiteral("MatName"))->AsString());
        names->Post();
    }
}
