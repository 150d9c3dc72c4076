/*
 * Supplies the actuator-specific half of a device database window built on TFormDeviceDbExplorer.
 * The constructor passes on a description record and the tables of the actuator module; the
 * overrides then provide columns, calculated texts and input fields. Drive, acting and type are
 * stored as numbers counted from 1 and shown through fixed text lists, which appear both in the
 * display functions and in the input fields and have to keep the same order. Whether a series is
 * double-acting decides which torque columns and fields appear, and a typed actuator takes over
 * the style of its series.
 */
#include "editors/devices/fActuatorDbEditor.h"

#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/Translate.h"
#include "core/database/DMAVActuator.h"
#include "core/windows/UMainOptions.h"
#include "editors/devices/DeviceExchange.h"
#include "modules/actuatedvalves/DMAVActuatorXls.h"

namespace {

// Declared ahead for the TablesOf callback in ActuatorMember, which stands before the definition.
TDeviceDbTables ActuatorTables(TDataModuleAVActuator* d);

QString T(const char16_t* Text) {
    return Rtl::Translate(QString::fromUtf16(Text));
}

// An invalid, null or unreadable value gives Default, so a stored 0 and a failed conversion stay
// distinguishable when Default is another number.
int IntOf(const QVariant& V, int Default) {
    bool ok = false;
    const int i = V.toInt(&ok);
    return V.isValid() && !V.isNull() && ok ? i : Default;
}

// Picks a text by a number counted from 1: with two texts, 2 gives the second, while 0, 3 or null
// gives an empty string. The size is cast to int so that the comparison stays signed.
QString Entry(std::initializer_list<const char16_t*> Texts, const QVariant& Value) {
    const int v = IntOf(Value, 0);
    if (v < 1 || v > int(Texts.size())) return {};
    return T(*(Texts.begin() + (v - 1)));
}

// Sets only what applies to actuators. Members left unassigned, such as HasSizeTables and
// MergeSizeTables, keep the defaults of TDeviceDbMember, as actuators have no DN and PN tables
// here.
TDeviceDbMember ActuatorMember() {
    TDeviceDbMember m;
    m.Program = QStringLiteral("ActuatorDbEditor");
    m.Caption = QStringLiteral("AV Antriebsdatenbank");
    m.DeviceCount = QStringLiteral("Antriebe: %d");
    m.EmptyQuestion = QStringLiteral("Alle Antriebe der Baureihe %s loeschen?");
    m.SaveQuestion = QStringLiteral("Aenderungen in der Ventildatenbank sichern?");
    m.SaveAsText = QStringLiteral("Automatisierte Armaturen");
    m.ImportCaption = QStringLiteral("Antriebsdatenbank");
    m.ManufacturerKey = QStringLiteral("MID");
    // Series and actuators both call the series key SID, unlike the valves, where the two names
    // differ.
    m.SeriesKey = QStringLiteral("SID");
    m.DeviceSeriesKey = QStringLiteral("SID");
    m.DeviceKey = QStringLiteral("AID");
    m.DeviceIndex = QStringLiteral("MID;SID;Model");
    m.HasEmptyDatabase = true;
    m.NewDeviceCaption = QStringLiteral("Neuer Antrieb");
    m.EditDeviceCaption = QStringLiteral("Antrieb bearbeiten");
    m.DeviceNameField = QStringLiteral("Model");
    // Null when the exchange module does not exist; the caller has to test for it. The module
    // itself is not owned by the returned wrapper.
    m.Exchange = []() -> std::unique_ptr<TDeviceExchange> {
        TDataModuleAVActuatorXls* x = DMAVActuatorXls::DataModuleAVActuatorXls();
        if (!x) return nullptr;
        return std::make_unique<TDeviceExchangeOf<TDataModuleAVActuatorXls, TDataModuleAVActuator>>(
            x, &TDataModuleAVActuatorXls::DAFFAVActSeries);
    };
    // Unchecked cast: D has to be a TDataModuleAVActuator.
    m.TablesOf = [](TFQPlainDeviceDataModule& D) {
        return ActuatorTables(static_cast<TDataModuleAVActuator*>(&D));
    };
    // The flange assignments are read too, but not looked for first.
    m.ExchangeFiles = {QStringLiteral("DAFFAVActSeries"), QStringLiteral("DAFFAVActuator"),
                       QStringLiteral("DAFFAVActTorques")};
    m.ExchangeSeriesKey = QStringLiteral("SID");
    m.TransferIndexes = {{QStringLiteral("FAVActSeries"), QStringLiteral("MID;SeriesName")},
                         {QStringLiteral("FAVActuator"), QStringLiteral("MID;SID;Model")},
                         {QStringLiteral("FAVActTorques"), QStringLiteral("SID;AID;AirPressure")}};
    m.UserRecordSeriesKey = QStringLiteral("SID");
    m.NotAllTakenMessage = QStringLiteral(
        "Es konnten nicht alle Antriebe importiert werden. Bitte sehen Sie im Protokoll nach.");
    return m;
}

// Dereferences d at once, so the actuator module has to exist before the window is constructed,
// and it has to outlive the returned pointers.
TDeviceDbTables ActuatorTables(TDataModuleAVActuator* d) {
    TDeviceDbTables t;
    t.Module = d;
    t.Manufacturers = d->FAVActManufacturer;
    t.Series = d->FAVActSeries;
    t.Devices = d->FAVActuator;
    t.Undoable = {d->FAVActManufacturer, d->FAVActSeries, d->FAVActuator, d->FAVActTorques};
    t.EmptiedToo = {d->FAVActTorques, d->FAVAFlCross};
    return t;
}

} // namespace

// Build has to wait for this body: during the base constructor the overrides of this class are not
// yet in effect.
TFormAVActuatorExplorer::TFormAVActuatorExplorer(QWidget* AOwner)
    : TFormDeviceDbExplorer(ActuatorMember(), ActuatorTables(DMAVActuator::DataModuleAVActuator()),
                            std::make_unique<TDataModuleAVActuator>(), AOwner) {
    setObjectName(QStringLiteral("FormAVActuatorExplorer"));
    Build();
}

// The order of the texts gives the stored numbers their meaning, here and in the next two
// functions. Inserting a text in the middle would rename existing series; a new one belongs at the
// end, and in SeriesRecordFields too.
QString TFormAVActuatorExplorer::DriveText(const QVariant& SerDrive) {
    return Entry({u"Pneumatisch", u"Hydraulisch", u"Elektrisch"}, SerDrive);
}

QString TFormAVActuatorExplorer::ActingText(const QVariant& SerActing) {
    return Entry({u"Federwirkend", u"Doppeltwirkend"}, SerActing);
}

QString TFormAVActuatorExplorer::TypeText(const QVariant& SerATypeID) {
    return Entry({u"Scotch Yoke", u"Zahnstange/Ritzel", u"Membran", u"Drehfluegel"}, SerATypeID);
}

// SeriesCalcFields writes to these names and SeriesColumns shows them, so the three have to agree.
void TFormAVActuatorExplorer::DeclareSeriesFields(TClientDataSet* DataSet) {
    for (const char* name : {"TranslatedDrive", "TranslatedActing", "TranslatedType"})
        DataSet->AddCalcField(QString::fromLatin1(name), ftWideString, 60);
}

// The texts are written for every row, so an unknown or missing number clears the field rather
// than leaving an earlier text in it.
void TFormAVActuatorExplorer::SeriesCalcFields(TDataSet& D) {
    const auto value = [&D](const char* Name) {
        return D.FieldByName(QString::fromLatin1(Name))->Value();
    };
    D.FieldByName(QStringLiteral("TranslatedDrive"))->SetValue(DriveText(value("SerDrive")));
    D.FieldByName(QStringLiteral("TranslatedActing"))->SetValue(ActingText(value("SerActing")));
    D.FieldByName(QStringLiteral("TranslatedType"))->SetValue(TypeText(value("SerATypeID")));
}

std::vector<TFormDeviceDbExplorer::TColumnSpec> TFormAVActuatorExplorer::DeviceColumns() const {
    return {{"Flag", nullptr, true}, {"Model", u"Modell"},   {"STS", u"STS [Nm]"},
            {"STR", u"STR [Nm]"},    {"STE", u"STE [Nm]"},   {"Modified", u"Geaendert"}};
}

std::vector<TFormDeviceDbExplorer::TColumnSpec> TFormAVActuatorExplorer::SeriesColumns() const {
    return {{"SeriesName", u"Baureihe"},
            {"TranslatedDrive", u"Antriebsmedium"},
            {"TranslatedActing", u"Wirkungsweise"},
            {"TranslatedType", u"Antriebsbauart"},
            {"SortCategory", nullptr, true}};
}

// Only the value 2 hides the three columns. A series without a recorded acting yields 0 and still
// shows them, so existing torques do not vanish from view.
void TFormAVActuatorExplorer::UpdateDeviceColumns() {
    // Double-acting actuators have no spring torques.
    const bool springs = SeriesInt(QStringLiteral("SerActing"), 0) != 2;
    for (const char* name : {"STS", "STR", "STE"})
        SetDeviceColumnShown(QString::fromLatin1(name), springs);
}

QString TFormAVActuatorExplorer::OptionsFolder() const {
    return UMainOptions::MainOptions()->AVActuatorsDBPath();
}

void TFormAVActuatorExplorer::SetOptionsFolder(const QString& Folder) {
    UMainOptions::MainOptions()->SetAVActuatorsDBPath(Folder);
}

bool TFormAVActuatorExplorer::ModuleDeleteDevicesOfSeries(int SeriesId, bool Abort) {
    return static_cast<TDataModuleAVActuator*>(Tables().Module)->DeleteValveOfSeries(SeriesId, Abort);
}

int TFormAVActuatorExplorer::NextManufacturerId() {
    return static_cast<TDataModuleAVActuator*>(Tables().Module)->GetMaxManufacturerID();
}

// ---- Typing in by hand ----

std::vector<TDeviceRecordField> TFormAVActuatorExplorer::SeriesRecordFields() const {
    using F = TDeviceRecordField;
    // The texts repeat those of DriveText, ActingText and TypeText in the same order, so that a
    // choice made here reads the same in the series list.
    return {F::Of("SeriesName", u"Baureihe", F::Text, true),
            F::ChoiceOf("SerDrive", u"Antriebsmedium",
                        F::Numbered({u"Pneumatisch", u"Hydraulisch", u"Elektrisch"}), true),
            F::ChoiceOf("SerActing", u"Wirkungsweise",
                        F::Numbered({u"Federwirkend", u"Doppeltwirkend"}), true),
            F::ChoiceOf("SerATypeID", u"Antriebsbauart",
                        F::Numbered({u"Scotch Yoke", u"Zahnstange/Ritzel", u"Membran", u"Drehfluegel"})),
            F::Of("Description", u"Beschreibung"),
            F::Of("Link", u"Link")};
}

// Starts a new series as "Pneumatisch" and "Federwirkend"; with SerActing 1 its actuators get the
// spring torque fields.
void TFormAVActuatorExplorer::NewSeriesValues(QVariantMap& Values) {
    Values.insert(QStringLiteral("SerDrive"), 1);
    Values.insert(QStringLiteral("SerActing"), 1);
}

// The set of fields depends on the selected series: with SerActing 2 the torques STS, STR and STE
// are left out, by the same test that hides their columns in UpdateDeviceColumns.
std::vector<TDeviceRecordField> TFormAVActuatorExplorer::DeviceRecordFields() const {
    using F = TDeviceRecordField;
    std::vector<TDeviceRecordField> fields{F::Of("Model", u"Modell", F::Text, true),
                                           F::Of("Springs", u"Federn")};
    // Double-acting actuators have no spring torques.
    if (SeriesInt(QStringLiteral("SerActing"), 0) != 2)
        for (const auto& [name, caption] :
             {std::pair{"STS", u"STS [Nm]"}, {"STR", u"STR [Nm]"}, {"STE", u"STE [Nm]"}})
            fields.push_back(F::Of(name, caption, F::Number));
    // These fields get no caption here; the loop at the end fills it in.
    for (const char* name : {"mATS", "mATR", "mATE", "p0ATS", "p0ATR", "p0ATE", "Apmin", "Apmax"})
        fields.push_back(F::Of(name, nullptr, F::Number));
    fields.push_back(F::Of("MinTemp", u"tmin", F::Number));
    fields.push_back(F::Of("MaxTemp", u"tmax", F::Number));
    fields.push_back(F::Of("Weight", u"Gewicht", F::Number));
    // Has to run after the last field is added. It goes by reference, since a copy would lose the
    // change: "mATS" without a caption gets the caption "mATS", while "Weight" keeps "Gewicht".
    for (TDeviceRecordField& f : fields)
        if (f.Caption.isEmpty()) f.Caption = f.Field;
    return fields;
}

// Works from the actuator's row and the series row alone; the typed values are not needed.
// SeriesClone has to stand on the actuator's own series at this moment, or the style of another
// one would be copied.
void TFormAVActuatorExplorer::DeviceValuesWritten(TDataSet& Device, const QVariantMap& /*Values*/) {
    // The actuator's style replaces its series' one where the program reads
    // it: a typed actuator has the style of its series.
    for (const auto& [own, series] :
         {std::pair{"ATypeID", "SerATypeID"}, {"Acting", "SerActing"}, {"ATDetails", "SerATDetails"},
          {"FailDirection", "SerFailDirection"}, {"Drive", "SerDrive"}}) {
        TField* f = Device.FieldByName(QString::fromLatin1(own));
        // A style the actuator already has is kept. With SerActing 2, an actuator whose Acting is
        // null gets 2, while one with Acting 1 stays at 1.
        if (!f->IsNull()) continue;
        const QVariant v = SeriesClone->FieldByName(QString::fromLatin1(series))->Value();
        // A null in the series is not copied, so the actuator's field stays null as well.
        if (v.isValid() && !v.isNull()) f->SetValue(v);
    }
}
