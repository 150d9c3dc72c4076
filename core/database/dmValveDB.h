// The control-valve database. So far it holds only its nominal-size table
// and the nominal-size suggestion that the orifice engine asks for; the
// database layer fills the table from the valve database files.
#pragma once

#include "base/rtl/Extended.h"

#include <QObject>
#include <QReadWriteLock>

#include <cstdint>
#include <vector>

// One row of the nominal-size table: the DN value (mm) and the ANSI value;
// either may be undefined (a null field).
struct TDNTableRow {
    Extended DNValue;
    Extended ANSIDNValue;
};

class TDataModuleVDB : public QObject {
    Q_OBJECT

public:
    explicit TDataModuleVDB(QObject* AOwner = nullptr);
    ~TDataModuleVDB() override;

    // Callers hold ThreadSyncVDB for writing around these.
    void AppendDN(Extended DNValue, Extended ANSIDNValue);
    void ClearDN();
    const std::vector<TDNTableRow>& DNTable() const { return fDNTable; }

    // The smallest stored size not below x: the ANSI column for aStandardID 1,
    // the DN column for any other (the current pipe class, which would decide
    // a negative one, is not held here: DN). Without a fitting row x rounded
    // to a whole number, halves to even; undefined for an undefined x. Takes
    // the write lock.
    Extended SuggestDN(Extended x, int32_t aStandardID);

private:
    std::vector<TDNTableRow> fDNTable;
};

namespace dmValveDB {

// The process's valve database, created on first use.
TDataModuleVDB* DataModuleVDB();
// Readers and writers of the valve database take it; a thread may take it
// again inside its own write.
QReadWriteLock& ThreadSyncVDB();

} // namespace dmValveDB
