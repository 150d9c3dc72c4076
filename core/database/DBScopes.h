// Scope guards the database modules share: the hourglass while a long table
// operation runs, filters switched off, set or kept and master links taken
// off for a scope, an action run when a scope ends, and the save points of
// several tables to go back to.
#pragma once

#include "base/rtl/DB.h"

#include <QString>
#include <Qt>

#include <utility>
#include <vector>

class TClientDataSet;

namespace DBScopes {

// The hourglass for the life of the object.
class THourglass {
public:
    THourglass();
    ~THourglass();
    THourglass(const THourglass&) = delete;
    THourglass& operator=(const THourglass&) = delete;

private:
    Qt::CursorShape fOld;
};

// Switches a table's filter off for a scope and back.
class TFilterOff {
public:
    explicit TFilterOff(TClientDataSet* Table);
    ~TFilterOff();
    TFilterOff(const TFilterOff&) = delete;
    TFilterOff& operator=(const TFilterOff&) = delete;

private:
    TClientDataSet* fTable;
    bool fFiltered;
};

// Keeps a table's filter text and state for a scope, whatever the scope sets.
class TFilterKeep {
public:
    explicit TFilterKeep(TClientDataSet* Table);
    ~TFilterKeep();
    TFilterKeep(const TFilterKeep&) = delete;
    TFilterKeep& operator=(const TFilterKeep&) = delete;

private:
    TClientDataSet* fTable;
    QString fFilter;
    bool fFiltered;
};

// Sets a filter for a scope, restoring the previous one with its options.
class TFilterScope {
public:
    TFilterScope(TClientDataSet* Table, const QString& Filter, TFilterOptions Options = {});
    ~TFilterScope();
    TFilterScope(const TFilterScope&) = delete;
    TFilterScope& operator=(const TFilterScope&) = delete;

private:
    TClientDataSet* fTable;
    QString fFilter;
    bool fFiltered;
    TFilterOptions fOptions;
};

// Runs an action when the scope ends, however it ends.
template <class F> class TOnExit {
public:
    explicit TOnExit(F Action) : fAction(std::move(Action)) {}
    ~TOnExit() { fAction(); }
    TOnExit(const TOnExit&) = delete;
    TOnExit& operator=(const TOnExit&) = delete;

private:
    F fAction;
};

// Takes a detail table out of its master link for a scope, so that lookups
// and new numbers see every row: the table layer keys a link on the leading
// fields of the order, which these lookups change.
class TMasterOff {
public:
    explicit TMasterOff(TClientDataSet* Table);
    ~TMasterOff();
    TMasterOff(const TMasterOff&) = delete;
    TMasterOff& operator=(const TMasterOff&) = delete;

private:
    TClientDataSet* fTable;
    TClientDataSet* fMaster;
};

// The change-log positions of several tables, taken at construction; Undo
// goes back to them, so that a unit of work that fails takes back what it
// wrote. Tables that log no changes log them meanwhile, and what they kept
// becomes their data again at the end, as it would have without the log.
// Tables that are not open are left out.
class TSavePoints {
public:
    explicit TSavePoints(const std::vector<TClientDataSet*>& Tables);
    ~TSavePoints();
    TSavePoints(const TSavePoints&) = delete;
    TSavePoints& operator=(const TSavePoints&) = delete;
    void Undo();

private:
    struct TPoint {
        TClientDataSet* Table;
        bool Logged;
        int Count;
        int Position;
    };
    std::vector<TPoint> fPoints;
};

} // namespace DBScopes
