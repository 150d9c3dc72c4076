// What the three merges of user records into a new database release share:
// the folder check of the loads, the table settings put back afterwards,
// the progress window, the replacement rule and the copy of the save logs.
#pragma once

#include "base/rtl/DB.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <exception>
#include <functional>

class QObject;
class TClientDataSet;
class TFormCustomProgress;

namespace DatabaseMerge {

// A loader that does not find the database in the folder asked for tries the
// folders of the options; merging with that one would be merging another.
bool SameFolder(const QString& Loaded, const QString& Asked);

// Runs a load; a load that raises failed like one that says so.
bool LoadQuietly(const std::function<bool()>& Load);

// Whether a flag marks a user record ("U", in any case).
bool IsUserFlag(const QVariant& Flag);

// A matching release record gives way to the user's record only when it is a
// user record itself and older (or one of the dates is missing).
bool UserRecordReplaces(const QVariant& ReleaseFlag, const QVariant& ReleaseModified,
                        const QVariant& UserModified);

// The message of an exception, the system's own or any other.
QString MessageOf(const std::exception& E);

// Copies each save log that Source holds to Destination, replacing a
// read-only target; the line of each one that could not be copied.
QStringList CopySaveLogs(const QString& Source, const QString& Destination,
                         const QStringList& Names);

// Appends Lines to Message, one a line.
void AddLines(QString& Message, const QStringList& Lines);

// The filter, filter options, order and master of a table, put back when
// the scope ends (also after an exception).
class TTableState {
public:
    explicit TTableState(TClientDataSet* Table);
    ~TTableState();
    TTableState(const TTableState&) = delete;
    TTableState& operator=(const TTableState&) = delete;

private:
    TClientDataSet* fTable;
    QString fFilter;
    bool fFiltered;
    TFilterOptions fOptions;
    QString fIndex;
    TClientDataSet* fMaster;
};

// Sets a table's filter (an empty text shows every row).
void Filter(TClientDataSet* Table, const QString& Text);

// The tree of manufacturers and series a merge reads the release's series
// into (SeriesID, SeriesName, Parent, Import, IsSeries), owned by Owner.
TClientDataSet* NewSeriesTree(QObject* Owner);
// Fills the tree: each series under its manufacturer's name ("Manufacturer"
// for one not found), then one node per manufacturer with the next free id,
// its series moved below that id.
void FillSeriesTree(TClientDataSet& Tree, TClientDataSet* Series, TClientDataSet* Makers);
// Leaves only the user records of Records in view ("Flag='U'") and hides
// every series of Series by a negative manufacturer id but those holding
// such a record. False, with nothing hidden, when there is no user record:
// reading every series would bring back series the release left out.
bool HideSeriesWithoutUserRecords(TClientDataSet* Records, TClientDataSet* Series);

// The program's progress window for one merge, without its cancel button.
class TMergeProgress {
public:
    explicit TMergeProgress(const QString& Description);
    ~TMergeProgress();
    TMergeProgress(const TMergeProgress&) = delete;
    TMergeProgress& operator=(const TMergeProgress&) = delete;
    // Before record Index (counting from 1) of Count; false when cancelled.
    bool Step(int Index, int Count);

private:
    QPointer<TFormCustomProgress> fForm;
};

} // namespace DatabaseMerge
