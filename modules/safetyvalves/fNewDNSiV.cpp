#include "modules/safetyvalves/fNewDNSiV.h"

#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/Exceptions.h"
#include "core/database/DMSiVDB.h"

#include <QComboBox>

namespace {

const TFormRefTableDialog::TConfig cConfig{
    "FormNewDNSiV",
    "NominalDiameterId",
    "DNName",
    "DNValue",
    "DN1",
    "DN2",
    u"Ventilnennweite nicht gefunden",
    u"Der Wert fuer die Ventilnennweite DN ist nicht in der Datenbank vorhanden. Sie  koennen "
    u"entweder den Wert der Datenbank hinzufuegen, den Eintrag korrigieren, indem Sie einen "
    u"Eintrag aus der Datenbank waehlen, oder die Konvertierung abbrechen.",
    u"Neue Ventilnennweite eintragen",
    u"Wert [mm]:",
    u"DN Name",
    u"DN Wert",
    u"Ventilnennweite aus der Datenbank benutzen",
    u"Vorhandenen Wert uebernehmen",
    u"Wert [mm]",
    u"DIN",
    u"ANSI",
    u"Ventilnennweiten",
    u"Ventilnennweiten in der Datenbank",
    u"Ventilnennweite loeschen",
    u"Die ausgewaehlte Ventilnennweite aus der Datenbank loeschen",
    u"Ventilnennweite bearbeiten",
    u"Die ausgewaehlte Ventilnennweite bearbeiten",
    u"Die Nennweite kann nicht geloescht werden, da sie mindestens einem Ventil in der "
    u"Datenbank zugeordnet ist.",
    u"Soll die ausgewaehlte Nennweite geloescht werden?",
    u"Die Nennweite kann nicht bearbeitet werden, da sie mindestens einem Ventil in der "
    u"Datenbank zugeordnet ist.",
    true,
    true,
    true,
    false,
};

} // namespace

TFormNewDNSiV::TFormNewDNSiV(QWidget* AOwner)
    : TFormRefTableDialog(cConfig, DMSiVDB::DataModuleSIVDB()->SIVDNTable, AOwner) {}

void TFormNewDNSiV::SetStandardID(int32_t Value) {
    if (Value == StandardID()) return;
    StoreStandardID(Value);
    TClientDataSet* table = ClientDataSet();
    try {
        ShowStandard(Value == 1 ? 0 : 1);
        table->SetFiltered(true);
        table->SetFilter(QStringLiteral("StandardID=%1").arg(Value));
        table->SetFiltered(true);
    } catch (const Exception&) {
        ShowStandard(0);
    }
}

int32_t TFormNewDNSiV::NextID() {
    return DMSiVDB::DataModuleSIVDB()->GetMaxDNID(ClientDataSet());
}

TClientDataSet* TFormNewDNSiV::ValveTable() {
    return DMSiVDB::DataModuleSIVDB()->SIVValve;
}
