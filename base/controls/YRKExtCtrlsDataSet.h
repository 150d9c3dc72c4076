// The in-house client data set of the extended controls. It lives in a
// header of its own so that database code can use it without the widgets.
#pragma once

#include "base/rtl/DBClient.h"

class TYRKClientDataSet : public TClientDataSet {
    Q_OBJECT
public:
    explicit TYRKClientDataSet(QObject* owner = nullptr);

    // From a client data set: an open source is copied with its layout,
    // indexes, rows and change-log setting; a closed source closes this one.
    // Any other object raises EConvertError.
    void Assign(const QObject* source);
    // Closes this data set and, when the source is open, takes its field
    // and index definitions and opens empty with the given change logging.
    void CopyFields(const TClientDataSet& source, bool logChanges);
    // The layout of CopyFields and every record of the source, appended in
    // the source's order with the values copied by field index. The source
    // keeps its position. A record that cannot be posted ends the copy: it
    // is discarded here and the error is passed on.
    void CopyFrom(TClientDataSet& source, bool logChanges);
    // Moves to the earliest record, in the current order, that satisfies a
    // filter expression (the syntax of Filter), compared ignoring case
    // unless caseSensitive; the data set's own filter stays. False, and no
    // move, when none does.
    bool LocateViaFilter(const QString& filter, bool caseSensitive);
};
