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
    for (const TEntry& e : cEntries)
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
