/*
 * Gives the shared device explorer what is particular to rupture discs: the tables, keys, texts
 * and transfer callbacks go to the base constructor, and the overrides supply columns, calculated
 * fields and the entry forms. Choosing a series sets three unit strings, which the grid captions,
 * the calculated fields and the size list then read. Limits stay stored in bar and °C and are
 * converted for display alone. A disc typed in by hand touches two tables: DeviceValuesWritten
 * fills its sizes in the disc record, and DevicePosted, which needs the disc's id, writes its
 * material row in RDMatCross.
 */
#include "editors/RuptureDiscDbEditor/fRuptureDiscDbEditor.h"

#include "base/controls/DBGridModel.h"
#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/declarations/MathUtil.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/Translate.h"
#include "core/database/DMRuptureDiscsDB.h"
#include "core/windows/UMainOptions.h"
#include "editors/devices/DeviceExchange.h"
#include "modules/rupturediscs/DMRuptureDiscsXls.h"
#include "modules/rupturediscs/fEditRDSeries.h"
#include "modules/rupturediscs/fRDNewDN.h"
#include "modules/rupturediscs/fRDNewMat.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QTableView>

#include <cmath>

namespace {

QString T(const char16_t* Text) {
    return Rtl::Translate(QString::fromUtf16(Text));
}

// Used for two database instances: the opened one in the constructor, and whichever module
// TablesOf is handed. It gathers pointers and owns nothing, so the result must not outlive the
// module. The DN and material tables are in Undoable because the two list dialogs change them.
TDeviceDbTables RuptureDiscTables(TDataModuleRuptureDiscsDB* d) {
    TDeviceDbTables t;
    t.Module = d;
    t.Manufacturers = d->RDManufacturer;
    t.Series = d->RDSeries;
    t.Devices = d->RDRuptureDiscs;
    t.Undoable = {d->RDManufacturer, d->RDSeries,  d->RDRuptureDiscs, d->RDMatCross,
                  d->RDMaterial,     d->RDDNTable, d->RDDesignRange,  d->RDBurstTolerance};
    return t;
}

TDeviceDbMember RuptureDiscMember() {
    TDeviceDbMember m;
    m.Program = QStringLiteral("RuptureDiscDbEditor");
    m.Caption = QStringLiteral("Berstscheibendatenbankexplorer");
    m.DeviceCount = QStringLiteral("Berstscheiben: %d");
    m.EmptyQuestion = QStringLiteral("Alle Berstscheiben der Baureihe %s loeschen?");
    m.SaveQuestion = QStringLiteral("Aenderungen in der Berstscheibendatenbank sichern?");
    m.SaveAsText = QStringLiteral("Rupture discs");
    m.ImportCaption = QStringLiteral("Berstscheibendatenbank importieren");
    m.ManufacturerKey = QStringLiteral("ManufacturerID");
    m.SeriesKey = QStringLiteral("SeriesID");
    m.DeviceSeriesKey = QStringLiteral("SeriesID");
    m.DeviceKey = QStringLiteral("RDID");
    // DNValue holds the size in mm even for an inch series, so discs sort by true size whatever
    // unit is shown. Type orders discs of equal size, and RDID settles what is still a tie.
    m.DeviceIndex = QStringLiteral("DNValue;Type;RDID");
    m.HasSortCategory = false;
    m.SharedManufacturerForm = true;
    m.NewDeviceCaption = QStringLiteral("Neue Berstscheibe");
    m.EditDeviceCaption = QStringLiteral("Berstscheibe bearbeiten");

    // The transfers go through the rupture-disc library's exchange data.
    m.Exchange = []() -> std::unique_ptr<TDeviceExchange> {
        // The exchange module is made on first use and fetched again afterwards. If it still
        // cannot be had, the callback returns null instead of an adapter around a null pointer.
        if (!DMRuptureDiscsXls::DataModuleRuptureDiscsXls()) DMRuptureDiscsXls::Create();
        TDataModuleRuptureDiscsXls* x = DMRuptureDiscsXls::DataModuleRuptureDiscsXls();
        if (!x) return nullptr;
        return std::make_unique<
            TDeviceExchangeOf<TDataModuleRuptureDiscsXls, TDataModuleRuptureDiscsDB>>(
            x, &TDataModuleRuptureDiscsXls::DAFRDSeries);
    };
    // The static_cast is not checked at run time, so D must really be a TDataModuleRuptureDiscsDB.
    // The constructor keeps to this by passing that type both as the opened and as the transfer
    // database.
    m.TablesOf = [](TFQPlainDeviceDataModule& D) {
        return RuptureDiscTables(static_cast<TDataModuleRuptureDiscsDB*>(&D));
    };
    m.ExchangeFiles = {QStringLiteral("DAFRDRuptureDisc"), QStringLiteral("DAFRDSeries"),
                       QStringLiteral("DAFRDDesignRange"), QStringLiteral("DAFRDBurstTolerance")};
    m.ExchangeSeriesKey = QStringLiteral("SeriesID");
    // No extra indexes on the transfer instance: its tables keep their own
    // order. No message about discs not taken over either: the conversion
    // logs each disc it leaves out and asks there whether to go on.
    m.UserRecordSeriesKey = QStringLiteral("SeriesID");
    // The nominal sizes and materials the imported discs refer to.
    m.MergeSizeTables = [](TFQPlainDeviceDataModule& Opened, TFQPlainDeviceDataModule& Source) {
        // Both calls take the receiving database first and the source second; swapped arguments
        // would compile just as well and change the wrong database.
        auto* to = static_cast<TDataModuleRuptureDiscsDB*>(&Opened);
        auto* from = static_cast<TDataModuleRuptureDiscsDB*>(&Source);
        TDataModuleRuptureDiscsDB::ActualizeDNTable(to, from);
        TDataModuleRuptureDiscsDB::ActualizeMatTable(to, from);
    };
    return m;
}

bool IsNull(const QVariant& V) {
    return !V.isValid() || V.isNull();
}

} // namespace

// The opened database must already exist, as RuptureDiscTables reads its members straight away.
// Build() runs in this body and not earlier, because virtual calls made during the base
// constructor would not reach this class's overrides, and the unit strings would not be
// initialised yet.
TFormRuptureDiscDbEditor::TFormRuptureDiscDbEditor(QWidget* AOwner)
    : TFormDeviceDbExplorer(RuptureDiscMember(),
                            RuptureDiscTables(DMRuptureDiscsDB::DataModuleRuptureDiscsDB()),
                            std::make_unique<TDataModuleRuptureDiscsDB>(), AOwner) {
    setObjectName(QStringLiteral("FormRuptureDiscDbEditor"));
    // Has to exist before ClonesAttached runs, which calls CloneCursor through this pointer
    // without testing it. Until then it is a data set without data.
    RDMatCrossClone = new TClientDataSet(this);
    RDMatCrossClone->SetName(QStringLiteral("RDMatCrossClone"));
    Build();
    AdaptCommands();
    // The exchange data follows the window's maker mode from the start.
    Exchange();
}

TDataModuleRuptureDiscsDB* TFormRuptureDiscDbEditor::Database() const {
    return static_cast<TDataModuleRuptureDiscsDB*>(Tables().Module);
}

// The cast holds because the constructor hands exactly this type to the base as the transfer
// database; another type there would have to be changed here too.
TDataModuleRuptureDiscsDB* TFormRuptureDiscDbEditor::aDMRDDB() const {
    return static_cast<TDataModuleRuptureDiscsDB*>(TransferModule());
}

// Fetches the module without creating it, unlike the Exchange callback, so the result can be null
// and callers have to test it.
TDataModuleRuptureDiscsXls* TFormRuptureDiscDbEditor::ExchangeModule() {
    return DMRuptureDiscsXls::DataModuleRuptureDiscsXls();
}

void TFormRuptureDiscDbEditor::AdaptCommands() {
    // Both names point to the same QAction. Enabling, hiding or renaming one therefore changes the
    // other, and after the next line a search by the former object name no longer finds it.
    ActionDeleteRDofSeries = ActionDeleteValveOfSeries;
    ActionDeleteRDofSeries->setObjectName(QStringLiteral("ActionDeleteRDofSeries"));
    // In the import menu the short text; the full caption as the hint.
    ActionImportDB->setToolTip(T(u"Berstscheibendatenbank importieren"));
    ActionImportDB->setText(T(u"Berstscheibendatenbank"));

    // The size lists of this database: nominal sizes and materials.
    QObject::disconnect(ActionEditDN, &QAction::triggered, this, nullptr);
    // The disconnect with a null slot has removed every connection of triggered whose receiver is
    // this window. Had one been left, a click would run that handler as well as this one.
    connect(ActionEditDN, &QAction::triggered, this, [this] { ActionEditDNExecute(); });
    ActionEditDN->setVisible(true);
    ActionEditPN->setVisible(false);
    ActionEditMat = new QAction(T(u"Materialliste bearbeiten"), this);
    ActionEditMat->setObjectName(QStringLiteral("ActionEditMat"));
    ActionEditMat->setToolTip(T(u"Materialliste bearbeiten"));
    connect(ActionEditMat, &QAction::triggered, this, [this] { ActionEditMatExecute(); });
    // The new action goes in front of ActionEditPN, which is hidden but still keeps its place in
    // the menu. Qt would append the action at the end if ActionEditPN were not in that menu.
    for (QAction* a : BarWindow->menuBar()->actions())
        if (a->menu() && a->menu()->objectName() == u"MenuExtras")
            a->menu()->insertAction(ActionEditPN, ActionEditMat);

    // Nothing of this database can be protected or emptied at once.
    for (QAction* a :
         {ActionProtectManufacturer, ActionUnprotectManufacturer, ActionChangeSeriesProtection,
          ActionDeleteProtectedSeries, ActionEmptyDB, ActionActualizeCDS})
        a->setVisible(false);

}

// ---- Units ----

QString TFormRuptureDiscDbEditor::SizeUnitOf(int StandardID, int SizeUnit) {
    // Standard 1 ignores SizeUnit, 3 and 4 follow it, and any other number gives inches. So (1, 2)
    // is "mm", (3, 1) is "mm", (4, 2) is "in" and (2, 1) is "in".
    if (StandardID == 1) return QStringLiteral("mm");
    if (StandardID == 3 || StandardID == 4)
        return SizeUnit == 1 ? QStringLiteral("mm") : QStringLiteral("in");
    return QStringLiteral("in");
}

QString TFormRuptureDiscDbEditor::PressureUnitOf(int PressureUnit) {
    // Only 1 means bar; any other number, 0 included, reads as psi. TemperatureUnitOf treats °C
    // and °F in the same way.
    return PressureUnit == 1 ? QStringLiteral("bar") : QStringLiteral("psi");
}

QString TFormRuptureDiscDbEditor::TemperatureUnitOf(int TemperatureUnit) {
    return TemperatureUnit == 1 ? QStringLiteral("C") : QStringLiteral("F");
}

// Bar is returned as stored, while psi is rounded to six significant digits after the conversion:
// 145.03774 would become 145.038. A unit text other than exactly "psi" leaves the value in bar.
QVariant TFormRuptureDiscDbEditor::PressureShown(const QVariant& Bar, const QString& Unit) {
    if (IsNull(Bar)) return {};
    const Extended bar = Bar.toDouble();
    if (Unit != u"psi") return double(bar);
    return double(MathUtil::RoundSignificant(MathUtil::APIPressure(bar), 6));
}

// Compares with the bare letter "F", as TemperatureUnitOf returns it; "°F" would leave the value
// in Celsius. 100 °C is shown as 212 in °F, and no rounding is done here.
QVariant TFormRuptureDiscDbEditor::TemperatureShown(const QVariant& Celsius, const QString& Unit) {
    if (IsNull(Celsius)) return {};
    const Extended t = Celsius.toDouble();
    return double(Unit == u"F" ? MathUtil::Fahrenheit(t) : t);
}

// ---- Fields and columns ----

void TFormRuptureDiscDbEditor::DeclareDeviceFields(TClientDataSet* DataSet) {
    // These names are used again in DeviceCalcFields, DeviceColumns and the captions of
    // SeriesRowChanged, so a renamed field has to be changed in all of these places.
    for (const char* name : {"tMaxE", "pMinE", "pMaxE"})
        DataSet->AddCalcField(QString::fromLatin1(name), ftFloat);
}

// Converts with the units of the chosen series, not with units looked up for the disc's own
// record. The results are therefore right only while the data set shows discs of that series and
// SeriesRowChanged has already set the strings.
void TFormRuptureDiscDbEditor::DeviceCalcFields(TDataSet& D) {
    const auto set = [&D](const char* Name, const QVariant& Value) {
        TField* f = D.FieldByName(QString::fromLatin1(Name));
        // Clearing keeps the shown field null like the stored one, so a missing limit appears as
        // an empty cell and not as 0.
        if (IsNull(Value))
            f->Clear();
        else
            f->SetAsFloat(Value.toDouble());
    };
    set("tMaxE",
        TemperatureShown(D.FieldByName(QStringLiteral("tMax"))->Value(), fSeriesTemperatureUnit));
    set("pMinE",
        PressureShown(D.FieldByName(QStringLiteral("pMin"))->Value(), fSeriesPressureUnit));
    set("pMaxE",
        PressureShown(D.FieldByName(QStringLiteral("pMax"))->Value(), fSeriesPressureUnit));
}

std::vector<TFormDeviceDbExplorer::TColumnSpec> TFormRuptureDiscDbEditor::DeviceColumns() const {
    // The units in these captions are starting texts. SeriesRowChanged finds the four columns
    // concerned by field name and replaces their captions for each series.
    return {{"Flag", nullptr, true},  {"DNOrigValue", u"d[mm]"}, {"tMaxE", u"tmax[°C]"},
            {"pMinE", u"pMin[bar]"},  {"pMaxE", u"pMax[bar]"},   {"Type", u"Typ"},
            {"Modified", u"Geaendert"}};
}

std::vector<TFormDeviceDbExplorer::TColumnSpec> TFormRuptureDiscDbEditor::SeriesColumns() const {
    return {{"SeriesName", u"Baureihe"},
            {"Gas", u"Gase"},
            {"Liquid", u"Fluessigkeiten"},
            {"VacuumResistant", u"Vakuumresistent"},
            {"Pulsating", u"Pulsierend"},
            {"NonFragmenting", u"Fragmentfrei"},
            {"Sanitary", u"Sanitaer"},
            {"OperatingRatio", u"Arbeitsverhaeltnis"},
            {"KrG", u"KrG"},
            {"KrL", u"KrL"}};
}

void TFormRuptureDiscDbEditor::ClonesAttached() {
    TDataModuleRuptureDiscsDB* d = Database();
    // The clone shares its records with RDMatCross but has its own position, so moving in one does
    // not move the other.
    RDMatCrossClone->CloneCursor(d->RDMatCross, true);
    // This sets the order of the database's own table, not of a clone, so other readers of
    // RDDNTable meet the sizes sorted by mm too. A closed table is left alone.
    if (d->RDDNTable->Active()) d->RDDNTable->SetIndexFieldNames(QStringLiteral("DNValue"));
}

void TFormRuptureDiscDbEditor::SeriesRowChanged() {
    // The units of the chosen series, then the captions and the values in them.
    fSeriesPressureUnit = PressureUnitOf(SeriesInt(QStringLiteral("PressureUnit"), 1));
    // The three strings must be set before the captions below and before the grid refresh, since
    // both show what these hold at that moment.
    fSeriesTemperatureUnit = TemperatureUnitOf(SeriesInt(QStringLiteral("TemperatureUnit"), 1));
    fSeriesSizeUnit = SizeUnitOf(SeriesInt(QStringLiteral("StandardID"), 1),
                                 SeriesInt(QStringLiteral("SizeUnit"), 1));
    const auto caption = [this](const char* Field, const QString& Text) {
        const int c = DeviceColumn(QString::fromLatin1(Field));
        // A negative index means the grid has no such column; its caption is then skipped.
        if (c >= 0) DeviceGridModel->SetColumnCaption(c, Text);
    };
    // A series with StandardID 3 and SizeUnit 2 has the size unit "in", so this heading becomes
    // "d[in]".
    caption("DNOrigValue", Rtl::Format(QStringLiteral("d[%s]"), {fSeriesSizeUnit}));
    // The degree sign is added here because the unit string is the bare letter: "F" gives
    // "tmax[°F]".
    caption("tMaxE", Rtl::Format(QStringLiteral("tmax[%s%s]"),
                                 {QStringLiteral("°"), fSeriesTemperatureUnit}));
    caption("pMinE", Rtl::Format(QStringLiteral("pMin[%s]"), {fSeriesPressureUnit}));
    caption("pMaxE", Rtl::Format(QStringLiteral("pMax[%s]"), {fSeriesPressureUnit}));
    if (DeviceClone->Active()) {
        // The captions alone do not change the cells; the refresh makes the grid show the
        // calculated values in the new units.
        DeviceGridModel->Refresh();
        if (!DeviceClone->IsEmpty()) {
            // RecNo counts from 1 and model rows from 0, so record 5 is row 4. An empty clone has
            // no row to select and is skipped.
            const int row = DeviceClone->RecNo() - 1;
            // The selection only follows the record the clone already stands on. With the signals
            // blocked, handlers of the selection model do not take this for a choice by the user.
            const QSignalBlocker block(cxGrid1DBTableView1->selectionModel());
            cxGrid1DBTableView1->setCurrentIndex(DeviceGridModel->index(row, 1));
            cxGrid1DBTableView1->selectRow(row);
        }
    }
    // The series commands stay offered whatever the count; on a maker
    // without series they find nothing to do.
    for (QAction* a : {ActionDeleteSeries, ActionDeleteValveOfSeries, ActionExportSeriesToExcel,
                       ActionExportManufacturerToExcel})
        a->setEnabled(true);
}

// ---- Maker mode ----

void TFormRuptureDiscDbEditor::SetParKelvo(bool Value) {
    // No rebuild of the tree or the series filter: nothing is hidden
    // outside maker mode.
    TFormDbEditor::SetParKelvo(Value);
    // Reads the mode back from the base class instead of trusting Value, so the check mark,
    // commands and exchange data follow the state that really holds.
    const bool on = ParKelvo();
    if (ActionKelvoMode->isChecked() != on) {
        // setChecked emits toggled when the state changes; blocked, it cannot set off another mode
        // switch in the middle of this one.
        const QSignalBlocker block(ActionKelvoMode);
        ActionKelvoMode->setChecked(on);
    }
    ShowMakerCommands(on);
    if (TDataModuleRuptureDiscsXls* x = ExchangeModule()) x->SetParKelvo(on);
    UpdateCaptionAndStatus();
}

// ---- Lists ----

void TFormRuptureDiscDbEditor::ActionEditDNExecute() {
    // The undo point has to be noted before the form exists, so that it holds the state ahead of
    // any edit. Accepting turns it into an undo step; every other result, closing the window
    // included, lets the form take its own changes back.
    RememberDialogUndoPoint();
    TFormRDNewDN form(this);
    form.SetParKelvo(ParKelvo());
    form.SetEditFromValveDbEditor(true);
    if (ExecuteDialog(form) == QDialog::Accepted)
        TakeDialogUndoPoint(false);
    else
        form.UndoChanges();
}

void TFormRuptureDiscDbEditor::ActionEditMatExecute() {
    // Follows the same order as ActionEditDNExecute: note the undo point, set up the form, run it,
    // then either keep the undo point or have the form undo its changes.
    RememberDialogUndoPoint();
    TFormRDNewMat form(this);
    form.SetParKelvo(ParKelvo());
    form.SetEditFromValveDbEditor(true);
    if (ExecuteDialog(form) == QDialog::Accepted)
        TakeDialogUndoPoint(false);
    else
        form.UndoChanges();
}

// ---- Database ----

QString TFormRuptureDiscDbEditor::OptionsFolder() const {
    return UMainOptions::MainOptions()->RuptureDiscDBPath();
}

void TFormRuptureDiscDbEditor::SetOptionsFolder(const QString& Folder) {
    UMainOptions::MainOptions()->SetRuptureDiscDBPath(Folder);
}

bool TFormRuptureDiscDbEditor::ModuleDeleteDevicesOfSeries(int SeriesId, bool Abort) {
    return Database()->DeleteRDOfSeries(SeriesId, Abort);
}

int TFormRuptureDiscDbEditor::NextManufacturerId() {
    return Database()->GetMaxManufacturerID();
}

// ---- Typing in by hand ----

namespace {

using TKind = TDeviceRecordField::TKind;
using F = TDeviceRecordField;

} // namespace

// The choices are read from the tables on each call, so a form opened later sees what has changed
// in between.
std::vector<TDeviceRecordField> TFormRuptureDiscDbEditor::SeriesRecordFields() const {
    TDataModuleRuptureDiscsDB* d = Database();
    std::vector<std::pair<QVariant, QString>> standards;
    // With a missing or closed standards table the list stays empty, and the field gets a hint
    // that says so.
    if (d->FluvonStandard && d->FluvonStandard->Active()) {
        TClientDataSet rows;
        rows.CloneCursor(d->FluvonStandard, true);
        // Switching the filter off on the clone offers every standard without disturbing a filter
        // set on the database's own table.
        rows.SetFiltered(false);
        const TField* key = rows.FieldByName(QStringLiteral("StandardId"));
        const TField* text = rows.FieldByName(QStringLiteral("StandardName"));
        for (rows.First(); !rows.Eof(); rows.Next())
            if (!key->IsNull()) standards.emplace_back(key->AsInteger(), text->AsString());
    }
    std::vector<std::pair<QVariant, QString>> types;
    // The stored TypeID follows from the position in the text list: the third API text is 3, the
    // third ISO text 13. Reordering the texts would change what stored series mean, and more than
    // ten API texts would run into the ISO numbers from 11 on.
    int number = 1;
    for (const QString& text : FEditRDSeries::DiscTypeTexts(false))
        types.emplace_back(number++, QStringLiteral("API: ") + text);
    number = 11;
    for (const QString& text : FEditRDSeries::DiscTypeTexts(true))
        types.emplace_back(number++, QStringLiteral("ISO: ") + text);
    TDeviceRecordField standard = F::ChoiceOf("StandardID", u"Norm", standards, true);
    if (standards.empty())
        standard.Hint = T(u"Die Normtabelle der Datenbank ist leer.");
    // The numbers 1 and 2 of the unit choices must agree with SizeUnitOf, PressureUnitOf and
    // TemperatureUnitOf. SizeUnit takes effect for standards 3 and 4 alone; for the others the
    // standard decides.
    return {F::Of("SeriesName", u"Baureihe", TKind::Text, true),
            standard,
            F::ChoiceOf("TypeID", u"Berstscheibentyp", types, false),
            F::ChoiceOf("SizeUnit", u"Einheit der Groesse", {{1, QStringLiteral("mm")}, {2, QStringLiteral("in")}}, true),
            F::ChoiceOf("PressureUnit", u"Einheit des Drucks", {{1, QStringLiteral("bar")}, {2, QStringLiteral("psi")}}, true),
            F::ChoiceOf("TemperatureUnit", u"Einheit der Temperatur",
                   {{1, QStringLiteral("°C")}, {2, QStringLiteral("°F")}}, true),
            F::Of("Gas", u"Gase", TKind::Check),
            F::Of("Liquid", u"Fluessigkeiten", TKind::Check),
            F::Of("VacuumResistant", u"Vakuumresistent", TKind::Check),
            F::Of("Pulsating", u"Pulsierend", TKind::Check),
            F::Of("NonFragmenting", u"Fragmentfrei", TKind::Check),
            F::Of("Sanitary", u"Sanitaer", TKind::Check),
            F::Of("OperatingRatio", u"Arbeitsverhaeltnis", TKind::Number),
            F::Of("KrG", u"KrG", TKind::Number),
            F::Of("KrL", u"KrL", TKind::Number),
            F::Of("KdG", u"KdG", TKind::Number),
            F::Of("KdL", u"KdL", TKind::Number),
            F::Of("GermanDescription", u"Beschreibung (Deutsch)", TKind::Text),
            F::Of("EnglishDescription", u"Beschreibung (Englisch)", TKind::Text)};
}

// These values resolve to mm, bar and C, the same units the window's strings start with.
void TFormRuptureDiscDbEditor::NewSeriesValues(QVariantMap& Values) {
    Values.insert(QStringLiteral("StandardID"), 1);
    Values.insert(QStringLiteral("SizeUnit"), 1);
    Values.insert(QStringLiteral("PressureUnit"), 1);
    Values.insert(QStringLiteral("TemperatureUnit"), 1);
}

std::vector<TDeviceRecordField> TFormRuptureDiscDbEditor::DeviceRecordFields() const {
    TDataModuleRuptureDiscsDB* d = Database();
    // Decides which name leads in the size list. It reflects the series chosen when this is
    // called, so the fields must be fetched anew after another series is chosen.
    const bool metric = fSeriesSizeUnit == u"mm";
    std::vector<std::pair<QVariant, QString>> sizes;
    {
        TClientDataSet rows;
        rows.CloneCursor(d->RDDNTable, true);
        rows.SetFiltered(false);
        // Sorts by the size in mm, since sorting by the names would put a text such as "100" ahead
        // of "25". The index belongs to the clone.
        rows.SetIndexFieldNames(QStringLiteral("DNValue"));
        const TField* key = rows.FieldByName(QStringLiteral("NominalDiameterID"));
        const TField* dn = rows.FieldByName(QStringLiteral("DNName"));
        const TField* ansi = rows.FieldByName(QStringLiteral("ANSIDNName"));
        for (rows.First(); !rows.Eof(); rows.Next()) {
            if (key->IsNull()) continue;
            const QString first = (metric ? dn : ansi)->AsString();
            const QString second = (metric ? ansi : dn)->AsString();
            // With the names "50" and "2" a metric series offers "50 (2)" and an inch series "2
            // (50)". If one name is empty the other stands alone, without brackets.
            sizes.emplace_back(key->AsInteger(), second.isEmpty() || first.isEmpty()
                                                     ? first + second
                                                     : first + QStringLiteral(" (") + second + u')');
        }
    }
    std::vector<std::pair<QVariant, QString>> materials;
    {
        TClientDataSet rows;
        rows.CloneCursor(d->RDMaterial, true);
        rows.SetFiltered(false);
        const TField* key = rows.FieldByName(QStringLiteral("MaterialID"));
        const TField* german = rows.FieldByName(QStringLiteral("GermanName"));
        const TField* english = rows.FieldByName(QStringLiteral("EnglishName"));
        // The German name is offered, or the English one where that is empty. Rows without an id
        // are passed over, as there would be nothing to store for them.
        for (rows.First(); !rows.Eof(); rows.Next())
            if (!key->IsNull())
                materials.emplace_back(key->AsInteger(), german->AsString().isEmpty()
                                                             ? english->AsString()
                                                             : german->AsString());
    }
    TDeviceRecordField size = F::ChoiceOf("DNID", u"Nennweite", sizes, true);
    if (sizes.empty())
        size.Hint = T(u"Die DN-Liste ist leer; \"DN-Liste bearbeiten\" (Extras) fuellt sie.");
    TDeviceRecordField material = F::ChoiceOf("MaterialID", u"Material", materials, true);
    if (materials.empty())
        material.Hint =
            T(u"Die Materialliste ist leer; \"Materialliste bearbeiten\" (Extras) fuellt sie.");
    // The limits are entered in °C and bar even when the grid shows the series in °F and psi,
    // because they go into the stored fields without conversion. A 10 typed for pMax means 10 bar
    // in a psi series too.
    return {size,
            F::Of("Type", u"Typ", TKind::Text),
            material,
            F::Of("tMax", u"tmax [°C]", TKind::Number, true),
            F::Of("pMin", u"pMin [bar]", TKind::Number, true),
            F::Of("pMax", u"pMax [bar]", TKind::Number, true)};
}

// The material is not part of the disc record, so it is read from the disc's row in RDMatCross.
// Locate stops at the first match, so of several materials one is shown; without a match Values
// stays as it was.
void TFormRuptureDiscDbEditor::ReadDeviceExtras(QVariantMap& Values) {
    TClientDataSet rows;
    rows.CloneCursor(Database()->RDMatCross, true);
    rows.SetFiltered(false);
    if (rows.Locate(QStringLiteral("RDID"), Values.value(QStringLiteral("RDID"))))
        Values.insert(QStringLiteral("MaterialID"),
                      rows.FieldByName(QStringLiteral("MaterialID"))->Value());
}

void TFormRuptureDiscDbEditor::DeviceValuesWritten(TDataSet& Device, const QVariantMap& Values) {
    // The size in mm for the selection, and as the series gives it.
    TClientDataSet rows;
    rows.CloneCursor(Database()->RDDNTable, true);
    rows.SetFiltered(false);
    // If the chosen size is not in the DN table, both size fields keep their present values.
    if (!rows.Locate(QStringLiteral("NominalDiameterID"), Values.value(QStringLiteral("DNID"))))
        return;
    const QVariant mm = rows.FieldByName(QStringLiteral("DNValue"))->Value();
    const QVariant inches = rows.FieldByName(QStringLiteral("ANSIOrigDNValue"))->Value();
    // DNValue takes mm for every series, DNOrigValue the series' own unit. For a row with 50 mm
    // and 2 inches, a metric series stores 50 and 50, an inch series 50 and 2. Posting is left to
    // the caller.
    Device.FieldByName(QStringLiteral("DNValue"))->SetValue(mm);
    Device.FieldByName(QStringLiteral("DNOrigValue"))
        ->SetValue(fSeriesSizeUnit == u"mm" ? mm : inches);
}

void TFormRuptureDiscDbEditor::DevicePosted(int DeviceId, const QVariantMap& Values) {
    // The disc's material with its limits: the row the selection filters on.
    TClientDataSet* cross = Database()->RDMatCross;
    TClientDataSet rows;
    rows.CloneCursor(cross, true);
    rows.SetFiltered(false);
    // The search runs on the unfiltered clone, so a row that a filter on RDMatCross hides is still
    // found and updated, not added a second time. Only the first row of the disc is changed.
    if (rows.Locate(QStringLiteral("RDID"), DeviceId)) {
        rows.Edit();
    } else {
        const int id = NextKey(cross, QStringLiteral("MatCrossID"));
        rows.Append();
        rows.FieldByName(QStringLiteral("MatCrossID"))->SetAsInteger(id);
        rows.FieldByName(QStringLiteral("RDID"))->SetAsInteger(DeviceId);
    }
    // Written for new and existing rows alike, from the series chosen in the window, which must
    // therefore still be the disc's series at this point.
    rows.FieldByName(QStringLiteral("SeriesID"))->SetAsInteger(SeriesId());
    // The limits stand both in the disc record and here, and this keeps the two alike. A name
    // missing from Values yields an invalid variant, so the old content is not deliberately kept.
    for (const char* name : {"MaterialID", "tMax", "pMin", "pMax"})
        rows.FieldByName(QString::fromLatin1(name))->SetValue(Values.value(QString::fromLatin1(name)));
    // The clone shares its data with RDMatCross, so the posted row is there at once and needs no
    // copying back.
    rows.Post();
}
