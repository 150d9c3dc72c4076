/*
 * Adapts the general device database window to electric actuators, mostly by handing it data:
 * texts, key names, index lists and tables. The constructor passes this description and a data
 * module to the base and then has the window built. The overridden methods answer the base's
 * questions about columns, calculated fields, options and entry fields. Stored class numbers
 * become readable text in static helpers, which fill the calculated columns. The factory for the
 * exchange data is shared by all windows of the class.
 */
#include "editors/devices/fElActuatorDbEditor.h"

#include "base/declarations/BasicDecl.h"
#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/Translate.h"
#include "core/database/DMElAct.h"
#include "core/windows/UMainOptions.h"
#include "editors/devices/DeviceExchange.h"

namespace {

// Declared ahead because the TablesOf function in ElActuatorMember calls it before its definition.
TDeviceDbTables ElActuatorTables(TDataModuleEActuator* d);

// Null is tested besides the conversion result, so an empty database field gives Default and not a
// 0 that looks like a stored number. Text that is no integer gives Default too.
int IntOf(const QVariant& V, int Default) {
    bool ok = false;
    const int i = V.toInt(&ok);
    return V.isValid() && !V.isNull() && ok ? i : Default;
}

// The short text of a stored class number: "???" above the table, empty for
// 0 and below.
template <class E>
QString ClassText(const TCaptions<E>& Captions, const QVariant& Value) {
    const int v = IntOf(Value, 0);
    if (v <= 0) return {};
    if (std::size_t(v) >= BasicDecl::cEnumCount<E>) return QStringLiteral("???");
    return QString::fromUtf16(Captions[static_cast<E>(v)]);
}

// The function-local static is created on the first call, so the factory can be set at any moment
// of the program start without depending on the order of global objects. The reference lets
// SetExchangeFactory replace the very object that the Exchange function of each window reads.
// While no factory is set, that function yields nullptr.
TFormAVEActuatorExplorer::TExchangeFactory& ExchangeFactory() {
    static TFormAVEActuatorExplorer::TExchangeFactory factory;
    return factory;
}

// The placeholders are part of the contract with the base: DeviceCount takes a number (%d),
// EmptyQuestion the name of a series (%s).
TDeviceDbMember ElActuatorMember() {
    TDeviceDbMember m;
    m.Program = QStringLiteral("ElActuatorDbEditor");
    m.Caption = QStringLiteral("AV E-Antriebsdatenbank");
    m.DeviceCount = QStringLiteral("Antriebe: %d");
    m.EmptyQuestion = QStringLiteral("Alle Antriebe der Baureihe %s loeschen?");
    m.SaveQuestion = QStringLiteral("Aenderungen in der Ventildatenbank sichern?");
    m.SaveAsText = QStringLiteral("Automatisierte Armaturen");
    m.ImportCaption = QStringLiteral("Antriebsdatenbank");
    m.ManufacturerKey = QStringLiteral("MID");
    m.SeriesKey = QStringLiteral("SID");
    m.DeviceSeriesKey = QStringLiteral("SID");
    m.DeviceKey = QStringLiteral("EID");
    m.NewDeviceCaption = QStringLiteral("Neuer Antrieb");
    m.EditDeviceCaption = QStringLiteral("Antrieb bearbeiten");
    // The same nine columns stand under FAEActuator in TransferIndexes below. Two actuators that
    // differ only in another column, such as MinVolt, have equal values in this index.
    m.DeviceIndex =
        QStringLiteral("MID;SID;Model;PowerSupply;MaxVolt;MinOpT50;MaxOpT50;MinOpT60;MaxOpT60");
    // The exchange data is the program's own (TFormAVEActuatorExplorer::SetExchangeFactory).
    m.Exchange = [] { return ExchangeFactory() ? ExchangeFactory()() : nullptr; };
    // The cast is unchecked, so the module handed in must be a TDataModuleEActuator, as both
    // modules given by the constructor are.
    m.TablesOf = [](TFQPlainDeviceDataModule& D) {
        return ElActuatorTables(static_cast<TDataModuleEActuator*>(&D));
    };
    m.ExchangeFiles = {QStringLiteral("DAFFAESeries"), QStringLiteral("DAFFAEActuator")};
    m.ExchangeSeriesKey = QStringLiteral("SID");
    m.TransferIndexes = {
        {QStringLiteral("FAESeries"), QStringLiteral("MID;SeriesName")},
        {QStringLiteral("FAEActuator"),
         QStringLiteral("MID;SID;Model;PowerSupply;MaxVolt;MinOpT50;MaxOpT50;MinOpT60;MaxOpT60")}};
    m.UserRecordSeriesKey = QStringLiteral("SID");
    m.NotAllTakenMessage = QStringLiteral(
        "Es konnten nicht alle Antriebe importiert werden. Bitte sehen Sie im Protokoll nach.");
    return m;
}

// Serves the program's shared module and, through TablesOf, other modules of the same class, so it
// must take the tables from d and not from the shared instance.
TDeviceDbTables ElActuatorTables(TDataModuleEActuator* d) {
    TDeviceDbTables t;
    t.Module = d;
    t.Manufacturers = d->FAEManufacturer;
    t.Series = d->FAESeries;
    t.Devices = d->FAEActuator;
    // All three tables are listed, the manufacturers included, although the window's own columns
    // show series and devices.
    t.Undoable = {d->FAEManufacturer, d->FAESeries, d->FAEActuator};
    return t;
}

} // namespace

// Build is called here and not left to the base constructor: while the base is being constructed,
// virtual calls do not reach the overrides of this class, so its columns and calculated fields
// would be missed.
TFormAVEActuatorExplorer::TFormAVEActuatorExplorer(QWidget* AOwner)
    : TFormDeviceDbExplorer(ElActuatorMember(), ElActuatorTables(DMElAct::DataModuleEActuator()),
                            std::make_unique<TDataModuleEActuator>(), AOwner) {
    setObjectName(QStringLiteral("FormAVEActuatorExplorer"));
    Build();
}

// The texts follow the stored numbers 1 to 3, so 2 gives "AC 1". DeviceRecordFields builds its
// choice list from the same function; a further number needs a case here and a higher loop end
// there.
QString TFormAVEActuatorExplorer::PowerSupplyText(const QVariant& PowerSupply) {
    switch (IntOf(PowerSupply, 0)) {
    case 1:
        return QStringLiteral("AC 3");
    case 2:
        return QStringLiteral("AC 1");
    case 3:
        return QStringLiteral("DC");
    default:
        return {};
    }
}

QString TFormAVEActuatorExplorer::CorrosionText(const QVariant& Value) {
    return ClassText(BasicDecl::cCorrosionClass, Value);
}

QString TFormAVEActuatorExplorer::NEMAProtectionText(const QVariant& Value) {
    return ClassText(BasicDecl::cProtectionClassNEMA, Value);
}

QString TFormAVEActuatorExplorer::ExTempClassText(const QVariant& Value) {
    return ClassText(BasicDecl::cExClassTemp, Value);
}

// Semicolons between groups stay: ";IIB;IIC;" becomes "IIB;IIC". A text of semicolons alone ends
// up empty, which also ends both loops, as an empty text neither starts nor ends with one.
QString TFormAVEActuatorExplorer::ExGroupText(const QString& Value) {
    QString s = Value;
    while (s.startsWith(u';'))
        s.remove(0, 1);
    while (s.endsWith(u';'))
        s.chop(1);
    return s;
}

// Each name declared here is filled by SeriesCalcFields and shown by SeriesColumns, so the three
// places must change together.
void TFormAVEActuatorExplorer::DeclareSeriesFields(TClientDataSet* DataSet) {
    for (const char* name : {"DCorrosion", "DNEMAProtection", "DExGroupIEC", "DExTempClass"})
        DataSet->AddCalcField(QString::fromLatin1(name), ftWideString, 40);
}

void TFormAVEActuatorExplorer::DeclareDeviceFields(TClientDataSet* DataSet) {
    DataSet->AddCalcField(QStringLiteral("PSShort"), ftWideString, 10);
}

// Runs on the record D stands on and writes calculated fields only; the stored class numbers
// remain as they are.
void TFormAVEActuatorExplorer::SeriesCalcFields(TDataSet& D) {
    const auto value = [&D](const char* Name) {
        return D.FieldByName(QString::fromLatin1(Name))->Value();
    };
    D.FieldByName(QStringLiteral("DCorrosion"))->SetValue(CorrosionText(value("Corrosion")));
    D.FieldByName(QStringLiteral("DNEMAProtection"))
        ->SetValue(NEMAProtectionText(value("NEMAProtection")));
    D.FieldByName(QStringLiteral("DExTempClass"))->SetValue(ExTempClassText(value("ExTempClass")));
    D.FieldByName(QStringLiteral("DExGroupIEC"))
        ->SetValue(ExGroupText(D.FieldByName(QStringLiteral("ExGroupIEC"))->AsString()));
}

void TFormAVEActuatorExplorer::DeviceCalcFields(TDataSet& D) {
    D.FieldByName(QStringLiteral("PSShort"))
        ->SetValue(PowerSupplyText(D.FieldByName(QStringLiteral("PowerSupply"))->Value()));
}

// The power supply appears through the calculated PSShort, so the grid shows "DC" where the table
// holds 3.
std::vector<TFormDeviceDbExplorer::TColumnSpec> TFormAVEActuatorExplorer::DeviceColumns() const {
    return {{"Flag", nullptr, true},
            {"Model", u"Modell"},
            {"PSShort", u"AC/DC"},
            {"MaxVolt", u"Max U [V]"},
            {"MinTorque", u"Min. einstellbares Moment [Nm]"},
            {"MaxTorque", u"Max. einstellbares Moment [Nm]"},
            {"MinOpT50", u"Min. Stellzeit 50 Hz [s]"},
            {"MaxOpT50", u"Max. Stellzeit 50 Hz [s]"},
            {"MinOpT60", u"Min. Stellzeit 60 Hz [s]"},
            {"MaxOpT60", u"Max. Stellzeit 60 Hz [s]"},
            {"Modified", u"Geaendert"}};
}

std::vector<TFormDeviceDbExplorer::TColumnSpec> TFormAVEActuatorExplorer::SeriesColumns() const {
    return {{"SeriesName", u"Baureihe"},
            {"DCorrosion", u"Korrosionsschutz"},
            {"IECProtection", u"IEC-Schutzart"},
            {"DNEMAProtection", u"NEMA-Schutzart"},
            {"DExGroupIEC", u"Ex-Gruppe IEC"},
            {"ExGroupNEC", u"Ex-Gruppe NEC"},
            {"DExTempClass", u"Temperaturklasse"},
            {"SortCategory", nullptr, true}};
}

// Shows the optional torque and time columns only when there is something to show in them.
// MaxTorque is not in the list, so its column is left alone here.
void TFormAVEActuatorExplorer::UpdateDeviceColumns() {
    // Without an active, filled table there is no current record to read, so the fields are not
    // touched and all five columns are hidden.
    const bool any = DeviceClone->Active() && !DeviceClone->IsEmpty();
    for (const char* name : {"MinTorque", "MinOpT50", "MaxOpT50", "MinOpT60", "MaxOpT60"}) {
        const QString field = QString::fromLatin1(name);
        bool current = false;
        if (any) {
            TField* f = DeviceClone->FieldByName(field);
            // Tells whether the current record has a value, with 0 counting as none. The filter
            // passed beside it tests for Null alone; for MinOpT50 it reads "not(MinOpT50 is
            // Null)".
            current = !f->IsNull() && f->AsFloat() != 0;
        }
        SetDeviceColumnShown(
            field, any && AnyDeviceHas(field, QStringLiteral("not(%1 is Null)").arg(field), current));
    }
}

// Reads the same option that SetOptionsFolder writes, so a folder set there is the one returned
// next.
QString TFormAVEActuatorExplorer::OptionsFolder() const {
    return UMainOptions::MainOptions()->AVEActuatorsDBPath();
}

void TFormAVEActuatorExplorer::SetOptionsFolder(const QString& Folder) {
    UMainOptions::MainOptions()->SetAVEActuatorsDBPath(Folder);
}

// The cast relies on this window's module being a TDataModuleEActuator, which the constructor
// ensures.
bool TFormAVEActuatorExplorer::ModuleDeleteDevicesOfSeries(int SeriesId, bool Abort) {
    return static_cast<TDataModuleEActuator*>(Tables().Module)->DeleteValveOfSeries(SeriesId, Abort);
}

int TFormAVEActuatorExplorer::NextManufacturerId() {
    return static_cast<TDataModuleEActuator*>(Tables().Module)->GetMaxManufacturerID();
}

void TFormAVEActuatorExplorer::SetExchangeFactory(TExchangeFactory Factory) {
    ExchangeFactory() = std::move(Factory);
}

// ---- Typing in by hand ----

std::vector<TDeviceRecordField> TFormAVEActuatorExplorer::SeriesRecordFields() const {
    using F = TDeviceRecordField;
    // Only the name is required; description and link may stay empty.
    return {F::Of("SeriesName", u"Baureihe", F::Text, true), F::Of("Description", u"Beschreibung"),
            F::Of("Link", u"Link")};
}

std::vector<TDeviceRecordField> TFormAVEActuatorExplorer::DeviceRecordFields() const {
    using F = TDeviceRecordField;
    // The number is what gets stored and the text what the person sees, so choosing "AC 3" stores
    // 1.
    std::vector<std::pair<QVariant, QString>> supplies;
    for (int i = 1; i <= 3; ++i)
        supplies.emplace_back(i, PowerSupplyText(i));
    std::vector<TDeviceRecordField> fields{F::Of("Model", u"Modell", F::Text, true),
                                           F::ChoiceOf("PowerSupply", u"AC/DC", supplies, true)};
    // The first entry spells out std::pair because the element type of the list is taken from it;
    // the bare braces after it cannot supply one. The numbers are optional, as F::Of leaves
    // Required false.
    for (const auto& [name, caption] :
         {std::pair{"MinVolt", u"Min U [V]"}, {"MaxVolt", u"Max U [V]"},
          {"MinTorque", u"Min. einstellbares Moment [Nm]"}, {"MaxTorque", u"Max. einstellbares Moment [Nm]"},
          {"RunTorque", u"Laufmoment [Nm]"}, {"StallTorque", u"Kippmoment [Nm]"},
          {"MinOpT50", u"Min. Stellzeit 50 Hz [s]"}, {"MaxOpT50", u"Max. Stellzeit 50 Hz [s]"},
          {"MinOpT60", u"Min. Stellzeit 60 Hz [s]"}, {"MaxOpT60", u"Max. Stellzeit 60 Hz [s]"}, {"MinTemp", u"tmin"},
          {"MaxTemp", u"tmax"}, {"Weight", u"Gewicht"}})
        fields.push_back(F::Of(name, caption, F::Number));
    fields.push_back(F::Of("MotorModel", u"Motormodell"));
    return fields;
}
