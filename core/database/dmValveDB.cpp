#include "core/database/dmValveDB.h"

#include "base/declarations/MathUtil.h"

#include <cmath>
#include <memory>

using MathUtil::IsAvail;
using MathUtil::NA;

TDataModuleVDB::TDataModuleVDB(QObject* AOwner) : QObject(AOwner) {}

TDataModuleVDB::~TDataModuleVDB() = default;

void TDataModuleVDB::AppendDN(Extended DNValue, Extended ANSIDNValue) {
    fDNTable.push_back({DNValue, ANSIDNValue});
}

void TDataModuleVDB::ClearDN() {
    fDNTable.clear();
}

Extended TDataModuleVDB::SuggestDN(Extended x, int32_t aStandardID) {
    if (!IsAvail(x)) return NA();
    QWriteLocker lock(&dmValveDB::ThreadSyncVDB());
    // Standard 2 (ANSI) is asked for with 1.
    const bool ansi = aStandardID + 1 == 2;
    Extended best = NA();
    for (const TDNTableRow& row : fDNTable) {
        const Extended v = ansi ? row.ANSIDNValue : row.DNValue;
        if (IsAvail(v) && v >= x && (!IsAvail(best) || v < best)) best = v;
    }
    // nearbyint rounds halves to even in the default rounding mode.
    return IsAvail(best) ? best : std::nearbyint(x);
}

namespace dmValveDB {

TDataModuleVDB* DataModuleVDB() {
    static const std::unique_ptr<TDataModuleVDB> module = std::make_unique<TDataModuleVDB>();
    return module.get();
}

QReadWriteLock& ThreadSyncVDB() {
    static QReadWriteLock lock(QReadWriteLock::Recursive);
    return lock;
}

} // namespace dmValveDB
