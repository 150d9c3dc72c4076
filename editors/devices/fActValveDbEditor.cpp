/*
 * Supplies the valve-specific half of a device database window whose general half is
 * TFormDeviceDbExplorer. A record of names, keys and callbacks and a set of table pointers go to
 * the base class at construction, and the overrides below answer for columns, calculated texts and
 * input fields. For display, ids stored in a series or valve row are turned into texts by fixed
 * lists or by lookups in the DN and PN tables. For hand entry the way is reversed: the user picks
 * a text, its id is stored, and DeviceValuesWritten adds the matching size and pressure values.
 * Field names are plain strings shared between these steps, so a renamed field has to be changed
 * in all of them.
 */
#include "editors/devices/fActValveDbEditor.h"

#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/Translate.h"
#include "core/database/DMActValve.h"
#include "core/windows/UMainOptions.h"
#include "editors/devices/DeviceExchange.h"
#include "modules/actuatedvalves/DMAVValveXls.h"

namespace {

// Declared ahead because the TablesOf callback in ActValveMember calls it before its definition.
TDeviceDbTables ActValveTables(TDataModuleActValve* d);

QString T(const char16_t* Text) {
    return Rtl::Translate(QString::fromUtf16(Text));
}

// Default stands in for an invalid, null or non-numeric value. The ok flag is needed because toInt
// answers 0 on failure, which could not be told from a stored 0; the null test is needed because a
// typed null can convert to 0 as well.
int IntOf(const QVariant& V, int Default) {
    bool ok = false;
    const int i = V.toInt(&ok);
    return V.isValid() && !V.isNull() && ok ? i : Default;
}

// Builds the description by which the general window handles valves. The callbacks capture
// nothing, so they stay valid after this function has returned and the record has been copied.
TDeviceDbMember ActValveMember() {
    TDeviceDbMember m;
    m.Program = QStringLiteral("ActValveDbEditor");
    m.Caption = QStringLiteral("AV Ventildatenbank");
    m.DeviceCount = QStringLiteral("Ventile: %d");
    m.EmptyQuestion = QStringLiteral("Alle Ventile der Baureihe %s loeschen?");
    m.SaveQuestion = QStringLiteral("Aenderungen in der Ventildatenbank sichern?");
    m.SaveAsText = QStringLiteral("Automatisierte Armaturen");
    m.ImportCaption = QStringLiteral("Ventildatenbank importieren");
    m.ManufacturerKey = QStringLiteral("ManufacturerID");
    m.SeriesKey = QStringLiteral("SeriesID");
    m.DeviceSeriesKey = QStringLiteral("VSID");
    m.DeviceKey = QStringLiteral("VID");
    // Maker and series come first so that the valves of one series lie together, then size and
    // pressure class; VID at the end gives valves of equal size and class a fixed order. The
    // FAVValve entry of TransferIndexes lists the same fields.
    m.DeviceIndex = QStringLiteral("VMID;VSID;DNValue;PNValue;VID");
    m.HasEmptyDatabase = true;
    m.HasActualizeCDS = true;
    m.HasSizeTables = true;
    m.NewDeviceCaption = QStringLiteral("Neues Ventil");
    m.EditDeviceCaption = QStringLiteral("Ventil bearbeiten");
    // Answers null when the exchange module does not exist, so the result has to be tested before
    // use. Destroying the returned object ends only the wrapper, as TDeviceExchangeOf does not own
    // the module.
    m.Exchange = []() -> std::unique_ptr<TDeviceExchange> {
        TDataModuleAVValveXls* x = DMAVValveXls::DataModuleAVValveXls();
        if (!x) return nullptr;
        return std::make_unique<TDeviceExchangeOf<TDataModuleAVValveXls, TDataModuleActValve>>(
            x, &TDataModuleAVValveXls::DAFFAVVSeries);
    };
    // The cast is unchecked: D has to be a TDataModuleActValve.
    m.TablesOf = [](TFQPlainDeviceDataModule& D) {
        return ActValveTables(static_cast<TDataModuleActValve*>(&D));
    };
    m.ExchangeFiles = {QStringLiteral("DAFFAVVSeries"),  QStringLiteral("DAFFAVValve"),
                       QStringLiteral("DAFFAVVTorques"), QStringLiteral("DAFFAVVStemMat"),
                       QStringLiteral("DAFFAVVFlCross"), QStringLiteral("DAFFAVODCF")};
    m.ExchangeSeriesKey = QStringLiteral("SeriesID");
    m.TransferIndexes = {{QStringLiteral("FAVVSeries"), QStringLiteral("ManufacturerID;SeriesName")},
                         {QStringLiteral("FAVValve"), QStringLiteral("VMID;VSID;DNValue;PNValue;VID")},
                         {QStringLiteral("FAVVTorques"), QStringLiteral("VID;dp")},
                         {QStringLiteral("FAVVStemMat"), QStringLiteral("VID;ID")},
                         {QStringLiteral("FAVVFlCross"), QStringLiteral("VID;VFID")}};
    m.UserRecordSeriesKey = QStringLiteral("VSID");
    m.NotAllTakenMessage = QStringLiteral(
        "Es konnten nicht alle Ventile importiert werden. Bitte sehen Sie im Protokoll nach.");
    // The sizes and pressure classes the imported valves refer to.
    m.MergeSizeTables = [](TFQPlainDeviceDataModule& Opened, TFQPlainDeviceDataModule& Source) {
        // Both calls take the target first and the source second; swapping them would bring the
        // opened database's sizes into the source. The casts are unchecked, so both modules have
        // to be valve databases.
        auto* to = static_cast<TDataModuleActValve*>(&Opened);
        auto* from = static_cast<TDataModuleActValve*>(&Source);
        TDataModuleActValve::ActualizeDNTable(to, from);
        TDataModuleActValve::ActualizePNTable(to, from);
    };
    return m;
}

// Reads the table pointers straight from d, so the module has to exist before a window is
// constructed on it. The result holds pointers into the module and must not outlive it.
TDeviceDbTables ActValveTables(TDataModuleActValve* d) {
    TDeviceDbTables t;
    t.Module = d;
    t.Manufacturers = d->FAVVManufacturer;
    t.Series = d->FAVVSeries;
    t.Devices = d->FAVValve;
    t.Undoable = {d->FAVVManufacturer, d->FAVVSeries, d->FAVValve, d->FAVVTorques,
                  d->FAVVStemMat,      d->FAVODCF,    static_cast<TClientDataSet*>(d->FAVDNTable),
                  static_cast<TClientDataSet*>(d->FAVPNTable)};
    // The DN and PN tables are left out here: valves of different series refer to the same rows
    // through DNID and PNID, so emptying them would take away the sizes of valves elsewhere.
    t.EmptiedToo = {d->FAVVTorques, d->FAVVStemMat, d->FAVODCF, d->FAVVFlCross};
    return t;
}

} // namespace

// The window works on the process's module, while the module created here is handed over to the
// base class as a second, separate one. Build is called in this body because virtual calls made
// during the base constructor would not yet reach the overrides of this class.
TFormAVValveExplorer::TFormAVValveExplorer(QWidget* AOwner)
    : TFormDeviceDbExplorer(ActValveMember(), ActValveTables(DMActValve::DataModuleActValve()),
                            std::make_unique<TDataModuleActValve>(), AOwner) {
    setObjectName(QStringLiteral("FormAVValveExplorer"));
    Build();
}

// The unchecked cast relies on the constructor having passed a TDataModuleActValve to the base
// class.
TDataModuleActValve* TFormAVValveExplorer::Transfer() const {
    return static_cast<TDataModuleActValve*>(TransferModule());
}

// Ids count from 1, so 4 reads names[3], "Kugelhahn". Null, 0 or an id above 11 gives "Sonstige
// Ventile", the same text as id 5. A new type needs its entry at the end of the list, the bound 11
// raised here and the loop in SeriesRecordFields extended.
QString TFormAVValveExplorer::ValveTypeText(const QVariant& ValveTypeId) {
    static const char16_t* const names[] = {
        u"Hubventil - Durchgang", u"Drehstellventil", u"Stellklappe", u"Kugelhahn",
        u"Sonstige Ventile",      u"Gleitschieber",   u"Axialventil", u"Hubventil - Schraegsitz",
        u"Hubventil - Eckventil", u"Membranventil",   u"Kuekenhahn"};
    const int id = IntOf(ValveTypeId, 0);
    return T(id >= 1 && id <= 11 ? names[id - 1] : u"Sonstige Ventile");
}

// Only types 3 and 4 have design texts. Three outcomes have to be told apart: a text, an empty
// text that clears the field (other types), and Keep, which tells the caller not to write at all
// (type 3 or 4 with an unknown design).
QString TFormAVValveExplorer::ValveDesignText(int ValveTypeId, const QVariant& Vdesign,
                                              bool& Keep) {
    Keep = false;
    // Only the last decimal digit selects the design: 12 and 2 both give 2, for type 4 "Beidseitig
    // gelagert". A null value, 0 or 10 gives 0, which matches no design and leads to Keep for
    // types 3 and 4.
    const int d = IntOf(Vdesign, 0) % 10;
    if (ValveTypeId == 3) {
        static const char16_t* const designs[] = {
            u"Zentrisch durchschlagend 70°", u"Gerippte Scheibe 70°",
            u"Exzentrisch",                  u"Zentrisch durchschlagend 60°",
            u"Double eccentric",             u"Triple eccentric",
            u"Zentrisch durchschlagend 90°", u"Zentrisch verstärkt"};
        if (d >= 1 && d <= 8) return T(designs[d - 1]);
        Keep = true;
        return {};
    }
    if (ValveTypeId == 4) {
        if (d == 1) return T(u"Schwimmend gelagert");
        if (d == 2) return T(u"Beidseitig gelagert");
        Keep = true;
        return {};
    }
    // Keep is still false here, so SeriesCalcFields writes the empty text for a type without
    // designs.
    return {};
}

// Null and numbers other than 1 and 2 give an empty text, so the column stays blank instead of
// naming a seat that is not recorded.
QString TFormAVValveExplorer::SeatTypeText(const QVariant& SeatType) {
    switch (IntOf(SeatType, 0)) {
    case 1:
        return T(u"Metallisch dichtend");
    case 2:
        return T(u"Weichdichtend");
    default:
        return {};
    }
}

// These names have to match those that SeriesCalcFields writes and SeriesColumns shows.
void TFormAVValveExplorer::DeclareSeriesFields(TClientDataSet* DataSet) {
    for (const char* name : {"TranslatedValveType", "TranslatedValveDesign", "TranslatedSeatType"})
        DataSet->AddCalcField(QString::fromLatin1(name), ftWideString, 80);
}

// Filled by DeviceCalcFields from the DN and PN tables; the valve row itself holds only the ids.
void TFormAVValveExplorer::DeclareDeviceFields(TClientDataSet* DataSet) {
    for (const char* name : {"DNDIN", "DNANSI", "PN"})
        DataSet->AddCalcField(QString::fromLatin1(name), ftWideString, 50);
}

// A null type becomes 0 for the design, which gives an empty design text, while ValveTypeText
// shows "Sonstige Ventile" for the same row.
void TFormAVValveExplorer::SeriesCalcFields(TDataSet& D) {
    const QVariant type = D.FieldByName(QStringLiteral("ValveTypeID"))->Value();
    D.FieldByName(QStringLiteral("TranslatedValveType"))->SetValue(ValveTypeText(type));
    bool keep = false;
    const QString design =
        ValveDesignText(IntOf(type, 0), D.FieldByName(QStringLiteral("Vdesign"))->Value(), keep);
    if (!keep) D.FieldByName(QStringLiteral("TranslatedValveDesign"))->SetValue(design);
    D.FieldByName(QStringLiteral("TranslatedSeatType"))
        ->SetValue(SeatTypeText(D.FieldByName(QStringLiteral("SeatType"))->Value()));
}

// Runs per valve row, so it must cope with rows without a size and with size tables that are not
// open; in both cases the calculated fields are simply not set.
void TFormAVValveExplorer::DeviceCalcFields(TDataSet& D) {
    auto* db = static_cast<TDataModuleActValve*>(Tables().Module);
    const QVariant dn = D.FieldByName(QStringLiteral("DNID"))->Value();
    if (dn.isValid() && !dn.isNull() && db->FAVDNTable->Active()) {
        const QVariantList names = db->FAVDNTable
                                       ->Lookup(QStringLiteral("NominalDiameterId"), dn,
                                                QStringLiteral("DNName;ANSIDNName"))
                                       .toList();
        // The lookup asks for two fields, so a hit yields a list of two. The test keeps names[0]
        // and names[1] in range when no such pair comes back.
        if (names.size() == 2) {
            D.FieldByName(QStringLiteral("DNDIN"))->SetValue(names[0]);
            D.FieldByName(QStringLiteral("DNANSI"))->SetValue(names[1]);
        }
    }
    const QVariant pn = D.FieldByName(QStringLiteral("PNID"))->Value();
    if (pn.isValid() && !pn.isNull() && db->FAVPNTable->Active())
        D.FieldByName(QStringLiteral("PN"))
            ->SetValue(db->FAVPNTable->Lookup(QStringLiteral("PressureClassID"), pn,
                                              QStringLiteral("PNName")));
}

// DNDIN and DNANSI share the caption "DN" because UpdateDeviceColumns shows exactly one of them at
// a time.
std::vector<TFormDeviceDbExplorer::TColumnSpec> TFormAVValveExplorer::DeviceColumns() const {
    return {{"Flag", nullptr, true},
            {"DNDIN", u"DN"},
            {"DNANSI", u"DN"},
            {"PN", u"Nenndruckstufe"},
            {"SeatMaterial", u"Sitzmaterial"},
            {"AddDescription", u"Zus. Bezeichnung"},
            {"DpMax", u"DpMax [bar]"},
            {"Modified", u"Geaendert"}};
}

std::vector<TFormDeviceDbExplorer::TColumnSpec> TFormAVValveExplorer::SeriesColumns() const {
    return {{"SeriesName", u"Baureihe"},
            {"TranslatedValveType", u"Ventiltyp"},
            {"TranslatedValveDesign", u"Ventildesign"},
            {"TranslatedSeatType", u"Sitzdichtungstyp"},
            {"SortCategory", nullptr, true}};
}

// Depends on the selected series and its valves, so it has to run again when either changes.
// Standard 1 shows the DIN names; another number, including the default 0, shows the ANSI names.
void TFormAVValveExplorer::UpdateDeviceColumns() {
    const bool din = SeriesInt(QStringLiteral("StandardID"), 0) == 1;
    SetDeviceColumnShown(QStringLiteral("DNDIN"), din);
    SetDeviceColumnShown(QStringLiteral("DNANSI"), !din);
    bool current = false;
    // An empty table has no row to read, so current stays false there.
    if (DeviceClone->Active() && !DeviceClone->IsEmpty())
        current = !DeviceClone->FieldByName(QStringLiteral("AddDescription"))->AsString().isEmpty();
    // The additional description takes up a column only when there is something to show; null and
    // the empty string both count as nothing.
    SetDeviceColumnShown(
        QStringLiteral("AddDescription"),
        AnyDeviceHas(QStringLiteral("AddDescription"),
                     QStringLiteral("not(AddDescription is Null) and not(AddDescription='')"),
                     current));
}

QString TFormAVValveExplorer::OptionsFolder() const {
    return UMainOptions::MainOptions()->AVValvesDBPath();
}

void TFormAVValveExplorer::SetOptionsFolder(const QString& Folder) {
    UMainOptions::MainOptions()->SetAVValvesDBPath(Folder);
}

bool TFormAVValveExplorer::ModuleDeleteDevicesOfSeries(int SeriesId, bool Abort) {
    return static_cast<TDataModuleActValve*>(Tables().Module)->DeleteValveOfSeries(SeriesId, Abort);
}

int TFormAVValveExplorer::NextManufacturerId() {
    return static_cast<TDataModuleActValve*>(Tables().Module)->GetMaxManufacturerID();
}

// ---- Typing in by hand ----

std::vector<TDeviceRecordField> TFormAVValveExplorer::SeriesRecordFields() const {
    using F = TDeviceRecordField;
    // Built through ValveTypeText so that the choices read exactly like the calculated column of
    // the series list.
    std::vector<std::pair<QVariant, QString>> types;
    for (int i = 1; i <= 11; ++i)
        types.emplace_back(i, ValveTypeText(i));
    // The numbers given here are what gets stored: StandardID 1 is compared in UpdateDeviceColumns
    // and DeviceRecordFields, and the seat texts stand in the order in which SeatTypeText reads
    // them. Vdesign is not offered, so without a value from elsewhere a series of type 3 or 4 ends
    // in the Keep case of ValveDesignText.
    return {F::Of("SeriesName", u"Baureihe", F::Text, true),
            F::ChoiceOf("StandardID", u"Norm",
                        {{1, QStringLiteral("DIN")}, {2, QStringLiteral("ANSI")}}, true),
            F::ChoiceOf("ValveTypeID", u"Ventiltyp", types, true),
            F::ChoiceOf("SeatType", u"Sitzdichtungstyp",
                        F::Numbered({u"Metallisch dichtend", u"Weichdichtend"})),
            F::Of("Description", u"Beschreibung"),
            F::Of("Link", u"Link")};
}

// A new series starts as DIN with type 1, "Hubventil - Durchgang".
void TFormAVValveExplorer::NewSeriesValues(QVariantMap& Values) {
    Values.insert(QStringLiteral("StandardID"), 1);
    Values.insert(QStringLiteral("ValveTypeID"), 1);
}

// VMID leads the valve index, so a valve without it would not be sorted among those of its maker.
void TFormAVValveExplorer::NewDeviceValues(QVariantMap& Values) {
    // The valve names its maker in a field of its own.
    Values.insert(QStringLiteral("VMID"), ManufacturerId());
}

// Offers sizes and pressure classes by name but stores their keys. Both lists follow the standard
// of the selected series, so they have to be built anew for each series.
std::vector<TDeviceRecordField> TFormAVValveExplorer::DeviceRecordFields() const {
    using F = TDeviceRecordField;
    auto* db = static_cast<TDataModuleActValve*>(Tables().Module);
    const bool din = SeriesInt(QStringLiteral("StandardID"), 1) == 1;
    std::vector<std::pair<QVariant, QString>> sizes, classes;
    {
        // A cursor of its own lets the loop move, sort and drop the filter without disturbing the
        // position or filter of the module's table.
        TClientDataSet rows;
        rows.CloneCursor(db->FAVDNTable, true);
        rows.SetFiltered(false);
        // Sorted by the size value, since by name "100" would come before "80".
        rows.SetIndexFieldNames(QStringLiteral("DNValue"));
        const TField* key = rows.FieldByName(QStringLiteral("NominalDiameterId"));
        const TField* name = rows.FieldByName(din ? QStringLiteral("DNName")
                                                  : QStringLiteral("ANSIDNName"));
        // A size without a name in the series' standard is left out, as it could not be shown as a
        // choice.
        for (rows.First(); !rows.Eof(); rows.Next())
            if (!key->IsNull() && !name->AsString().isEmpty())
                sizes.emplace_back(key->AsInteger(), name->AsString());
    }
    {
        // The pressure classes of the series' standard, as "PN-Liste bearbeiten" shows them.
        TClientDataSet rows;
        rows.CloneCursor(db->FAVPNTable, true);
        rows.SetFiltered(false);
        rows.SetIndexFieldNames(QStringLiteral("PNValue"));
        const TField* key = rows.FieldByName(QStringLiteral("PressureClassID"));
        const TField* name = rows.FieldByName(QStringLiteral("PNName"));
        const TField* standard = rows.FieldByName(QStringLiteral("StandardId"));
        // A class without a standard is offered to both. Otherwise both sides must agree on being
        // DIN: standard 1 with a DIN series gives true == true and is kept, 2 with DIN gives false
        // == true and is dropped, 2 with ANSI gives false == false and is kept.
        for (rows.First(); !rows.Eof(); rows.Next())
            if (!key->IsNull() && (standard->IsNull() || (standard->AsInteger() == 1) == din))
                classes.emplace_back(key->AsInteger(), name->AsString());
    }
    TDeviceRecordField size = F::ChoiceOf("DNID", u"DN", sizes, true);
    if (sizes.empty())
        size.Hint = T(u"Die DN-Liste ist leer; \"DN-Liste bearbeiten\" (Extras) fuellt sie.");
    TDeviceRecordField rating = F::ChoiceOf("PNID", u"Nenndruckstufe", classes, true);
    if (classes.empty())
        rating.Hint = T(u"Die PN-Liste ist leer; \"PN-Liste bearbeiten\" (Extras) fuellt sie.");
    return {size,
            rating,
            F::Of("SeatMaterial", u"Sitzmaterial"),
            F::Of("AddDescription", u"Zus. Bezeichnung"),
            F::Of("DpMax", u"DpMax [bar]", F::Number),
            F::Of("kvs", u"Kvs", F::Number),
            F::Of("kv100", u"Kv100", F::Number)};
}

void TFormAVValveExplorer::DeviceValuesWritten(TDataSet& Device, const QVariantMap& Values) {
    // The size and pressure values the program compares, from the lists.
    auto* db = static_cast<TDataModuleActValve*>(Tables().Module);
    // Finds the chosen id in a list and copies one value from that row into the valve's field of
    // the same name. The search runs on a clone, so the list's own position does not move.
    const auto copy = [&Device, &Values](TClientDataSet* Table, const char* Key, const char* Id,
                                         const char* Value) {
        TClientDataSet rows;
        rows.CloneCursor(Table, true);
        rows.SetFiltered(false);
        // Without a match, for instance when no id was chosen, the valve keeps the value it has.
        if (rows.Locate(QString::fromLatin1(Key), Values.value(QString::fromLatin1(Id))))
            Device.FieldByName(QString::fromLatin1(Value))
                ->SetValue(rows.FieldByName(QString::fromLatin1(Value))->Value());
    };
    // DNValue and PNValue are part of the valve index, so skipping this step would leave a typed
    // valve sorted by missing or outdated values although its DNID and PNID are right.
    copy(db->FAVDNTable, "NominalDiameterId", "DNID", "DNValue");
    copy(db->FAVPNTable, "PressureClassID", "PNID", "PNValue");
}
