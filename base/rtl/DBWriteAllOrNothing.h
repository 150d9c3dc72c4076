// All or nothing over some tables of the table layer, for writers that put
// one record together from rows of several tables.
#pragma once

#include "base/rtl/DBClient.h"

#include <initializer_list>
#include <vector>

// All or nothing over some tables: what was written after the start is
// undone unless Commit is called. Tables that do not log their changes log
// them for the scope, so that they can be undone; when their log was empty,
// a commit takes the changes into their data as if never logged.
class TWriteAllOrNothing {
public:
    explicit TWriteAllOrNothing(std::initializer_list<TClientDataSet*> Tables) {
        for (TClientDataSet* t : Tables) {
            const bool logged = t->LogChanges();
            const bool emptyLog = t->ChangeCount() == 0;
            t->SetLogChanges(true);
            fTables.push_back({t, t->SavePoint(), logged, emptyLog});
        }
    }
    ~TWriteAllOrNothing() {
        for (const TEntry& e : fTables) {
            try {
                if (!fCommitted)
                    e.Table->SetSavePoint(e.SavePoint);
                else if (!e.Logged && e.EmptyLog)
                    e.Table->MergeChangeLog();
            } catch (...) {
                // Nothing may leave a destructor; an undo that fails leaves
                // the table as the failure left it, and the failure itself
                // reaches the caller.
            }
            e.Table->SetLogChanges(e.Logged);
        }
    }
    void Commit() { fCommitted = true; }
    TWriteAllOrNothing(const TWriteAllOrNothing&) = delete;
    TWriteAllOrNothing& operator=(const TWriteAllOrNothing&) = delete;

private:
    struct TEntry {
        TClientDataSet* Table;
        int SavePoint;
        bool Logged;
        bool EmptyLog;
    };
    std::vector<TEntry> fTables;
    bool fCommitted = false;
};
