#include "core/windows/dmMessages.h"

#include "base/declarations/BasicDecl.h"

#include <memory>

TDataModuleMessages::TDataModuleMessages(QObject* AOwner) : QObject(AOwner) {}

TDataModuleMessages::~TDataModuleMessages() = default;

void TDataModuleMessages::Append(const TMessageRecord& Record) {
    fIndex.try_emplace(Record.No, fRecords.size());
    fRecords.push_back(Record);
}

void TDataModuleMessages::Clear() {
    fRecords.clear();
    fIndex.clear();
}

const TMessageRecord* TDataModuleMessages::Locate(int32_t No) const {
    if (!fActive) return nullptr;
    const auto it = fIndex.find(No);
    return it == fIndex.end() ? nullptr : &fRecords[it->second];
}

void TDataModuleMessages::AppendFrameworkMessages() {
    // §0 is the message's main item (its short caption), $0 its value.
    struct TEntry {
        int32_t No;
        tCalcMessageType Type;
        const char16_t* Text;
    };
    static const TEntry cEntries[] = {
        {101, cmMissingParameter, u"Bitte geben Sie einen Wert fuer §0 ein."},
        {102, cmHint, u"§0 ist ein Naeherungswert."},
        {103, cmCalculationError, u"§0 kann nicht berechnet werden."},
        {104, cmHint, u"§0 weicht vom typischen Wert ab."},
        {118, cmCalculationError, u"Der Eintrag \"$0\" fuer §0 ist nicht in der Auswahlliste."},
        {119, cmWarning, u"§0 liegt ausserhalb des empfohlenen Bereichs von %s bis %s."},
        {120, cmOutOfBounds, u"§0 liegt ausserhalb des gueltigen Bereichs von %s bis %s."},
        {139, cmHint, u"§0 weicht von der Voreinstellung ab."},
        {925, cmHint, u"§0 ist nicht mehr aktuell."},
    };
    // The medium step module's numbers; §1, §2 ... are the further items it lists.
    static const TEntry cMediumEntries[] = {
        {99, cmCalculationError,
         u"Medien der Art \"%s\" sind in dieser Berechnung nicht zulaessig."},
        {100, cmCalculationError, u"Pulpe ist in dieser Berechnung nicht zulaessig."},
        {110, cmCalculationError,
         u"Fluessigkeit erwartet, aber der Druck §1 liegt nicht ueber dem Dampfdruck §2."},
        {111, cmCalculationError, u"Fluessigkeit erwartet, aber die Temperatur §1 liegt ueber §2."},
        {112, cmCalculationError, u"Die Phase ist nicht bestimmt."},
        {113, cmCalculationError, u"Feuchtes Gas unter 0 °C kann nicht berechnet werden."},
        {114, cmCalculationError,
         u"Feststoff: die Temperatur §1 liegt unter der Tripelpunkttemperatur §2."},
        {115, cmCalculationError, u"Die Feuchte liegt ueber der Saettigung (§1 bei §2)."},
        {116, cmCalculationError,
         u"Gas oder Dampf erwartet, aber der Druck §1 liegt ueber dem Dampfdruck §2."},
        {117, cmCalculationError,
         u"Gas oder Dampf erwartet, aber die Temperatur §1 liegt nicht ueber der "
         u"Siedetemperatur §2."},
        {122, cmWarning, u"Gas unter 3 °C: Kondensation oder Vereisung ist moeglich."},
        {124, cmWarning, u"Zweiphasiger Zustand: §2 liegt zwischen §1 und §3."},
        {125, cmWarning, u"Zweiphasiger Zustand."},
        {126, cmCalculationError,
         u"Zweiphasiger Zustand nicht erwartet: §2 liegt zwischen §1 und §3."},
        {127, cmCalculationError, u"Zweiphasiger Zustand nicht erwartet."},
        {128, cmHint,
         u"Die externe Stoffdatenbibliothek ist vorhanden, wird aber nicht verwendet."},
        {129, cmCalculationError, u"Die externe Stoffdatenbibliothek meldet einen Fehler."},
        {131, cmWarning, u"GERG-2004: der Wasseranteil des Erdgases liegt ueber 0,1."},
        {136, cmCalculationError, u"Die externe Gemischberechnung meldet den Fehler 117."},
        {137, cmHint, u"Die Stoffwerte werden mit der NIST-Bibliothek berechnet."},
        {140, cmHint, u"Die Stoffwerte werden mit der externen Stoffdatenbibliothek berechnet."},
        {146, cmHint, u"Geloestes Gas: der Dampfdruck stammt aus den Stoffdaten."},
        {147, cmHint, u"Geloestes Gas: der Dampfdruck ist eingegeben."},
        {148, cmCalculationError, u"§1 liegt ueber dem Bereich der Loesungsdaten."},
        {149, cmCalculationError, u"§1 liegt unter dem Bereich der Loesungsdaten."},
        {-10703, cmCalculationError, u"§1 liegt unter der Anwendungsgrenze §2 der Stoffdaten."},
        {-10704, cmCalculationError, u"§1 liegt ueber der Anwendungsgrenze §2 der Stoffdaten."},
        {-10803, cmWarning, u"§1 liegt unter der Anwendungsgrenze §2 der Stoffdaten."},
        {-10804, cmWarning, u"§1 liegt ueber der Anwendungsgrenze §2 der Stoffdaten."},
        {-10903, cmCalculationError,
         u"§1 liegt unter der Anwendungsgrenze §2 der externen Stoffdatenbibliothek."},
        {-10904, cmCalculationError,
         u"§1 liegt ueber der Anwendungsgrenze §2 der externen Stoffdatenbibliothek."},
    };
    for (const TEntry& e : cEntries)
        Append({e.No, 0, 0, QString::fromUtf16(e.Text), int32_t(e.Type), 0});
    for (const TEntry& e : cMediumEntries)
        Append({e.No, 0, 0, QString::fromUtf16(e.Text), int32_t(e.Type), 0});
    // The noise modules': 967 carries the limit that applies and the default limit.
    static const TEntry cNoiseEntries[] = {
        {123, cmWarning,
         u"Die Temperatur in der Vena contracta liegt unter 3 °C: AGA8-92 ist dort nicht "
         u"gesichert."},
        {967, cmWarning,
         u"§0 liegt unter der eingegebenen Grenze von %s, aber ueber der Voreinstellung von "
         u"%s: Schaeden durch hohe Geschwindigkeit sind moeglich."},
        {9963, cmWarning,
         u"Zweiphasige Stroemung am Austritt: §0 gilt dafuer nicht, der Schallpegel ist nur "
         u"eine Abschaetzung."},
        {9980, cmWarning,
         u"Mehrstufenventil ohne Daten der letzten Stufe: §0 wird fuer eine einstufige "
         u"Drosselung berechnet."},
    };
    for (const TEntry& e : cNoiseEntries)
        Append({e.No, 0, 0, QString::fromUtf16(e.Text), int32_t(e.Type), 0});
    // The material data module's: 107 when the material has no modulus of
    // elasticity of its own at the temperature (undefined or estimated).
    static const TEntry cMaterialEntries[] = {
        {107, cmHint,
         u"Fuer diesen Werkstoff ist kein Elastizitaetsmodul §0 bekannt; der Wert ist nur "
         u"geschaetzt."},
    };
    for (const TEntry& e : cMaterialEntries)
        Append({e.No, 0, 0, QString::fromUtf16(e.Text), int32_t(e.Type), 0});
}

namespace dmMessages {

TDataModuleMessages* DataModuleMessages() {
    static const std::unique_ptr<TDataModuleMessages> catalogue = [] {
        auto result = std::make_unique<TDataModuleMessages>();
        result->AppendFrameworkMessages();
        return result;
    }();
    return catalogue.get();
}

QReadWriteLock& ThreadSyncMessages() {
    static QReadWriteLock lock;
    return lock;
}

} // namespace dmMessages
