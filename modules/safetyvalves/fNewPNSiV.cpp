#include "modules/safetyvalves/fNewPNSiV.h"

#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/Exceptions.h"
#include "core/database/DMSiVDB.h"

#include <QComboBox>

namespace {

const TFormRefTableDialog::TConfig cConfig{
    "FormNewPNSiV",
    "PressureClassId",
    "PNName",
    "PNValue",
    "PN1",
    "PN2",
    u"Nenndruckstufe nicht gefunden",
    u"Der Wert fuer die Nenndruckstufe DN ist nicht in der Datenbank vorhanden. Sie  koennen "
    u"entweder den Wert der Datenbank hinzufuegen, den Eintrag korrigieren, indem Sie einen "
    u"Eintrag aus der Datenbank waehlen, oder die Konvertierung abbrechen.",
    u"Neue Nenndruckstufe eintragen",
    u"Wert:",
    nullptr,
    nullptr,
    u"Nenndruckstufe aus der Datenbank benutzen",
    nullptr,
    u"Wert",
    u"PN",
    u"Class",
    u"Nenndruckstufen",
    u"Nenndruckstufen in der Datenbank",
    u"Nenndruckstufe loeschen",
    u"Die ausgewaehlte Nenndruckstufe aus der Datenbank loeschen",
    u"Nenndruckstufe bearbeiten",
    u"Die ausgewaehlte Nenndruckstufe bearbeiten",
    u"Die Nenndruckstufe kann nicht geloescht werden, da sie mindestens einem Ventil in der "
    u"Datenbank zugeordnet ist.",
    u"Soll die ausgewaehlte Nenndruckstufe geloescht werden?",
    u"Die Nenndruckstufe kann nicht bearbeitet werden, da sie mindestens einem Ventil in der "
    u"Datenbank zugeordnet ist.",
    false,
    false,
    false,
    true,
};

} // namespace

TFormNewPNSiV::TFormNewPNSiV(QWidget* AOwner)
    : TFormRefTableDialog(cConfig, DMSiVDB::DataModuleSIVDB()->SIVPNTable, AOwner) {}

void TFormNewPNSiV::SetPNStandardID(int32_t Value) {
    StoreStandardID(Value);
    TClientDataSet* table = ClientDataSet();
    try {
        if (!table->Filtered()) table->SetFiltered(true);
        const QString filter = QStringLiteral("StandardID=%1").arg(Value);
        if (table->Filter() != filter) table->SetFilter(filter);
        if ((Value == 1 || Value == 2) && StandardSelector()->currentIndex() != Value - 1)
            ShowStandard(Value - 1);
    } catch (const Exception&) {
        ShowStandard(0);
    }
}

int32_t TFormNewPNSiV::NextID() {
    return DMSiVDB::DataModuleSIVDB()->GetMaxPNID(ClientDataSet());
}

TClientDataSet* TFormNewPNSiV::ValveTable() {
    return DMSiVDB::DataModuleSIVDB()->SIVValve;
}
