/*
 * Extends the base dialog to materials, which have an English and a German name, a typical maximum
 * temperature and a temperature dependence. The base class's name and value boxes serve as English
 * name and temperature, and the constructor adds the other two controls. New entries pass
 * CheckNewEntry before InsertNewEntry, edited rows pass CheckChangedRow, and both tests share
 * DoCheckValidity, which looks at the names alone. A missing temperature or dependence is held as
 * not available or -1 in the controls and as a null field in the table.
 */
#include "modules/rupturediscs/fRDNewMat.h"

#include "base/controls/DBGridModel.h"
#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/Translate.h"
#include "core/database/DMRuptureDiscsDB.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>

#include <algorithm>

using namespace BasicDecl;

namespace {

// Matched by position, like every aggregate of this kind, so the entries must keep their order.
// Columns 0 and 1 have to remain the English and the German name, because DoCheckValidity fetches
// its captions by these indexes.
const TFormRefTableDialog::TConfig cConfig{
    "FormRDNewMat",
    "MaterialID",
    "EnglishName",
    "TypicalMaxTemperature",
    "MaterialID",
    "MaterialID",
    u"Material nicht gefunden",
    u"Der Wert fuer das Material ist nicht in der Datenbank vorhanden. Sie  koennen entweder "
    u"das Material der Datenbank hinzufuegen, den Eintrag korrigieren, indem Sie einen Eintrag "
    u"aus der Datenbank waehlen, oder die Konvertierung abbrechen.",
    u"Neues Material eintragen",
    u"Typische maximale Temperatur [C]:",
    u"Englischer Name",
    nullptr,
    u"Material aus der Datenbank benutzen",
    nullptr,
    u"TMax[C]",
    u"",
    u"",
    u"Materialien",
    u"Materialien in der Datenbank",
    u"Material loeschen",
    u"Das ausgewaehlte Material aus der Datenbank loeschen",
    u"Material bearbeiten",
    u"Das ausgewaehlte Material bearbeiten",
    u"Das Material kann nicht geloescht werden, da es mindestens einer Berstscheibe in der "
    u"Datenbank zugeordnet ist.",
    u"Soll das ausgewaehlte Material geloescht werden?",
    u"Das Material kann nicht bearbeitet werden, da es mindestens einer Berstscheibe in der "
    u"Datenbank zugeordnet ist.",
    false,
    false,
    false,
    false,
    u"Name (englisch):",
    {{{"EnglishName", u"Name (englisch)", false},
      {"GermanName", u"Name (deutsch)", false},
      {"TypicalMaxTemperature", u"TMax[C]", true},
      {"TemperatureDependenceID", u"TDep", false}}},
    false,
    false,
    false,
    2,
};

} // namespace

TFormRDNewMat::TFormRDNewMat(QWidget* AOwner)
    : TFormRefTableDialog(cConfig, DMRuptureDiscsDB::DataModuleRuptureDiscsDB()->RDMaterial,
                          AOwner) {
    QGridLayout* grid = EntryGrid();
    auto* labelGerman = new QLabel(Rtl::Translate(QStringLiteral("Name (deutsch):")), this);
    labelGerman->setObjectName(QStringLiteral("LabelGermanName"));
    fEditGerman = new QLineEdit(this);
    fEditGerman->setObjectName(QStringLiteral("EditGermanName"));
    fEditGerman->setToolTip(Rtl::Translate(QStringLiteral("Deutscher Name")));
    labelGerman->setBuddy(fEditGerman);
    auto* labelTDep = new QLabel(Rtl::Translate(QStringLiteral("Temperaturabhaengigkeit:")), this);
    labelTDep->setObjectName(QStringLiteral("LabelTDep"));
    fComboTDep = new QComboBox(this);
    fComboTDep->setObjectName(QStringLiteral("ComboTDep"));
    // The index in this list is what TDep() returns and what is stored as TemperatureDependenceID.
    // Reordering the items would change the meaning of rows already saved.
    fComboTDep->addItems(FRDNewMat::TemperatureDependenceItems());
    // Qt selects the first item when an empty combo box is filled. Without this reset, an
    // untouched box would be saved as dependence 0 instead of being left null.
    fComboTDep->setCurrentIndex(-1);
    labelTDep->setBuddy(fComboTDep);
    grid->addWidget(labelGerman, 1, 0);
    grid->addWidget(fEditGerman, 1, 1);
    grid->addWidget(labelTDep, 3, 0);
    grid->addWidget(fComboTDep, 3, 1);
    // "Hinzufuegen" below the last box.
    grid->removeWidget(ButtonNew());
    grid->addWidget(ButtonNew(), 3, 3);
    // The combo box needs no such connection, since CanAdd does not ask for a dependence.
    connect(fEditGerman, &QLineEdit::textChanged, this, [this] { UpdateNewButton(); });
    // The tab order follows the rows on screen, with the German name between the two boxes of the
    // base class.
    setTabOrder(EditName(), fEditGerman);
    setTabOrder(fEditGerman, EditValue());
    setTabOrder(EditValue(), fComboTDep);
    setTabOrder(fComboTDep, ButtonNew());
}

QString TFormRDNewMat::GermanName() const {
    return fEditGerman->text().trimmed();
}

void TFormRDNewMat::SetGermanName(const QString& Value) {
    fEditGerman->setText(Value);
}

Extended TFormRDNewMat::TMax() const {
    return BoxValue(EditValue());
}

void TFormRDNewMat::SetTMax(Extended Value) {
    SetBoxValue(EditValue(), Value);
}

// The list index, or -1 while nothing is selected.
int32_t TFormRDNewMat::TDep() const {
    return fComboTDep->currentIndex();
}

// An index outside the list clears the selection: with three items, 0 to 2 are accepted, while 3
// or -5 end up as -1.
void TFormRDNewMat::SetTDep(int32_t Value) {
    fComboTDep->setCurrentIndex(Value >= 0 && Value < fComboTDep->count() ? Value : -1);
}

// Asks for a temperature, though InsertNewEntry can do without one. Zero and negative temperatures
// are accepted, as only availability is tested.
bool TFormRDNewMat::CanAdd() const {
    return !EnglishName().isEmpty() && !GermanName().isEmpty() && MathUtil::IsAvail(TMax());
}

// AllowedCount is the number of rows that may already bear the name: 0 for a material not yet
// stored, 1 for a stored row, which finds itself. Temperature and dependence are not tested, so
// several materials may share them.
bool TFormRDNewMat::DoCheckValidity(const QString& English, const QString& German, int AllowedCount,
                                    QString& Msg) {
    // The result is read from Msg at the end, so it must start out empty.
    Msg.clear();
    const QString english = Model()->ColumnCaption(0), german = Model()->ColumnCaption(1);
    if (English.isEmpty())
        Msg = rsDarfNichtLeerBleiben(english);
    else if (German.isEmpty())
        Msg = rsDarfNichtLeerBleiben(german);
    // An empty name is refused before the table's filter or controls are touched.
    if (!Msg.isEmpty()) return false;
    TClientDataSet* table = ClientDataSet();
    const TFilterOptions options = table->FilterOptions();
    table->DisableControls();
    // Also runs when counting throws, so the controls are enabled again in any case. Afterwards
    // the table is unfiltered, whatever its state before, with its former filter options.
    const auto off = qScopeGuard([&] {
        table->SetFiltered(false);
        table->SetFilterOptions(options);
        table->EnableControls();
    });
    // Each name is counted in its own column only. A material called "Nickel" in both languages
    // therefore does not collide with itself, whereas a second row with the English name "Nickel"
    // is refused.
    if (CountEqual(table, QStringLiteral("EnglishName"), English) > AllowedCount)
        Msg = rsMussEindeutigSein(english);
    else if (CountEqual(table, QStringLiteral("GermanName"), German) > AllowedCount)
        Msg = rsMussEindeutigSein(german);
    return Msg.isEmpty();
}

bool TFormRDNewMat::CheckNewEntry(QString& Msg) {
    return DoCheckValidity(EnglishName(), GermanName(), 0, Msg);
}

// Relies on CheckNewEntry having been called, as it tests neither empty nor duplicate names
// itself. Returns the new MaterialID.
int32_t TFormRDNewMat::InsertNewEntry() {
    TClientDataSet* table = ClientDataSet();
    const int32_t id = NextID();
    table->Append();
    try {
        table->FieldByName(QStringLiteral("MaterialID"))->SetAsInteger(id);
        table->FieldByName(QStringLiteral("EnglishName"))->SetAsString(EnglishName());
        table->FieldByName(QStringLiteral("GermanName"))->SetAsString(GermanName());
        // Without a number in the box the field is not set at all, so the not-available value
        // never gets into the table as if it were a temperature.
        if (MathUtil::IsAvail(TMax()))
            table->FieldByName(QStringLiteral("TypicalMaxTemperature"))->SetAsExtended(TMax());
        // Index 0 is a real choice and is stored; only -1, no selection, is left out.
        if (TDep() >= 0)
            table->FieldByName(QStringLiteral("TemperatureDependenceID"))->SetAsInteger(TDep());
        table->Post();
    } catch (...) {
        // Drops the half-filled row before the error goes on to the caller, so the table is not
        // left in insert mode.
        table->Cancel();
        throw;
    }
    return id;
}

bool TFormRDNewMat::CheckChangedRow(QString& Msg) {
    TClientDataSet* table = ClientDataSet();
    TField* english = table->FieldByName(QStringLiteral("EnglishName"));
    TField* german = table->FieldByName(QStringLiteral("GermanName"));
    const QString en = english->AsString().trimmed(), de = german->AsString().trimmed();
    // Posts the trimmed names first, so that the stored row matches the names being counted and
    // takes up the one allowed hit itself.
    table->Edit();
    english->SetAsString(en);
    german->SetAsString(de);
    table->Post();
    return DoCheckValidity(en, de, 1, Msg);
}

// Fetches everything from the row before the first control changes, so that signals sent by the
// boxes cannot affect the values still to be copied.
void TFormRDNewMat::CopyRowToBoxes() {
    TClientDataSet* table = ClientDataSet();
    const QString en = table->FieldByName(QStringLiteral("EnglishName"))->AsString();
    const QString de = table->FieldByName(QStringLiteral("GermanName"))->AsString();
    const TField* tmax = table->FieldByName(QStringLiteral("TypicalMaxTemperature"));
    const TField* tdep = table->FieldByName(QStringLiteral("TemperatureDependenceID"));
    // Null becomes not available rather than 0, which would look like a real temperature of 0 C;
    // likewise a null dependence becomes -1, because 0 is the first list item.
    const Extended t = tmax->IsNull() ? MathUtil::NA() : tmax->AsExtended();
    const int32_t dep = tdep->IsNull() ? -1 : tdep->AsInteger();
    SetEnglishName(en);
    SetGermanName(de);
    SetTMax(t);
    SetTDep(dep);
}

// Judges the current row by its English name, not by its ID; a row with a blank name does not
// count as chosen.
bool TFormRDNewMat::RowChosen() {
    return !ClientDataSet()->FieldByName(QStringLiteral("EnglishName"))->AsString().isEmpty();
}

// Highest MaterialID plus one, so 3 and 9 give 10 and an empty table gives 1. The number of a
// deleted last material is handed out again.
int32_t TFormRDNewMat::NextID() {
    TClientDataSet all;
    // Walking a clone keeps the selected material current in the dialog's own table.
    all.CloneCursor(ClientDataSet(), true);
    TField* f = all.FieldByName(QStringLiteral("MaterialID"));
    int32_t max = 0;
    for (all.First(); !all.Eof(); all.Next())
        if (!f->IsNull()) max = std::max(max, f->AsInteger());
    return max + 1;
}

// For materials this is the cross table RDMatCross, not the disc table that the nominal-size
// dialog returns.
TClientDataSet* TFormRDNewMat::ValveTable() {
    return DMRuptureDiscsDB::DataModuleRuptureDiscsDB()->RDMatCross;
}
