/*
 * Moves rows between one SQL table and a client data set. Fetch reads the whole table and rebuilds
 * the data set from it, with change logging off. ApplyUpdates turns the change log into INSERT,
 * UPDATE and DELETE statements whose conditions repeat the old values, so a row that someone else
 * has changed is normally not hit. Accepted records are merged out of the log, while refused ones
 * go to OnReconcileError and stay pending. No transaction is begun or ended here; that is left to
 * the user of the connection.
 */
#include "core/database/SQLProvider.h"

#include "base/rtl/DBClient.h"
#include "base/rtl/DateUtils.h"
#include "base/rtl/FloatFormat.h"
#include "core/database/SQLConnection.h"

#include <QDate>

#include <utility>

using SQLProvider::BoundValue;

namespace {

// Day zero of the date numbers that DateToStr takes: 1 January 1900 is day 2.
const QDate cDayZero(1899, 12, 30);

bool IsMemo(TFieldType Type) {
    return Type == ftMemo || Type == ftWideMemo;
}

// Whether a value read from the server equals the value the change log
// started from (both null counts as equal).
bool SameValue(TFieldType Type, const QVariant& A, const QVariant& B) {
    const bool nullA = !A.isValid() || A.isNull();
    const bool nullB = !B.isValid() || B.isNull();
    // Must come before the conversions, which turn null into 0 or an empty text and would make
    // null equal to a real 0.
    if (nullA || nullB) return nullA == nullB;
    switch (Type) {
    case ftSmallint:
    case ftInteger:
        return A.toLongLong() == B.toLongLong();
    case ftFloat:
        // An exact comparison. On PostgreSQL it relies on the float text setting made when the
        // connection opens, which brings doubles back unchanged.
        return A.toDouble() == B.toDouble();
    case ftBoolean:
        return A.toBool() == B.toBool();
    case ftDate:
        // A time of day that the driver delivers with the date is ignored.
        return A.toDate() == B.toDate();
    default:
        return A.toString() == B.toString();
    }
}

// Keeps a data set's filter and master link off while rows are written into it.
class TDetached {
public:
    explicit TDetached(TClientDataSet& CDS)
        : fCDS(CDS), fMaster(CDS.MasterSource()), fFiltered(CDS.Filtered()),
          fLog(CDS.LogChanges()) {
        if (fMaster) fCDS.SetMasterSource(nullptr);
        if (fFiltered) fCDS.SetFiltered(false);
    }
    // Also runs while an exception from the row loop is unwinding, so nothing may escape. Logging
    // is restored first, then the filter and the master link, each only if it was on before.
    ~TDetached() {
        try {
            fCDS.SetLogChanges(fLog);
            if (fFiltered) fCDS.SetFiltered(true);
            if (fMaster) fCDS.SetMasterSource(fMaster);
        } catch (...) {
        }
    }
    TDetached(const TDetached&) = delete;
    TDetached& operator=(const TDetached&) = delete;

private:
    TClientDataSet& fCDS;
    TClientDataSet* fMaster;
    bool fFiltered;
    bool fLog;
};

} // namespace

namespace SQLProvider {

// Null gives an empty text, so the result does not tell a null from an empty string.
QString ValueText(TFieldType DataType, const QVariant& Value) {
    if (!Value.isValid() || Value.isNull()) return QString();
    switch (DataType) {
    case ftFloat:
        return Rtl::FloatToStr(Value.toDouble());
    case ftDate:
        return Rtl::DateToStr(double(cDayZero.daysTo(Value.toDate())));
    case ftBoolean:
        return Value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return Value.toString();
    }
}

// A plain empty QVariant has no type to bind, so a null gets the type of its column: a missing
// ftDate becomes a null QDate. Real values pass through unchanged.
QVariant BoundValue(TFieldType Type, const QVariant& Value) {
    if (Value.isValid() && !Value.isNull()) return Value;
    switch (Type) {
    case ftSmallint:
    case ftInteger:
        return QVariant(QMetaType(QMetaType::Int));
    case ftFloat:
        return QVariant(QMetaType(QMetaType::Double));
    case ftBoolean:
        return QVariant(QMetaType(QMetaType::Bool));
    case ftDate:
        return QVariant(QMetaType(QMetaType::QDate));
    default:
        return QVariant(QMetaType(QMetaType::QString));
    }
}

} // namespace SQLProvider

TSQLProvider::TSQLProvider(TSQLConnection& Connection, QString TableName, QString KeyFields)
    : fConnection(Connection), fTableName(std::move(TableName)), fKeyFields(std::move(KeyFields)) {}

// Unbind may call into the data set, so the data set has to outlive this provider or be unbound
// first.
TSQLProvider::~TSQLProvider() {
    if (fDataSet) Unbind(*fDataSet);
}

void TSQLProvider::Bind(TClientDataSet& CDS) {
    // Binding the same data set again keeps its count of disabled calls; a different one first
    // gets the old one released.
    if (fDataSet && fDataSet != &CDS) Unbind(*fDataSet);
    fDataSet = &CDS;
}

void TSQLProvider::Unbind(TClientDataSet& CDS) {
    if (fDataSet != &CDS) return;
    // Pays back the calls made through this provider: after two DisableControls without an enable,
    // the data set gets two EnableControls.
    for (; fDisabled > 0; --fDisabled)
        CDS.EnableControls();
    fDataSet = nullptr;
}

void TSQLProvider::DisableControls() {
    if (!fDataSet) return;
    fDataSet->DisableControls();
    ++fDisabled;
}

void TSQLProvider::EnableControls() {
    // A surplus call is ignored, so the provider does not undo a DisableControls that someone else
    // made on the data set.
    if (!fDataSet || fDisabled == 0) return;
    --fDisabled;
    fDataSet->EnableControls();
}

void TSQLProvider::Fetch(TClientDataSet& CDS) {
    if (CDS.FieldDefs().Count() == 0)
        throw EDatabaseError(QStringLiteral("%1: the data set has no layout for table %2")
                                 .arg(CDS.Name(), fTableName));
    // The columns are named from the layout and not taken with "*", so position f in a row is
    // field f, and server columns outside the layout are not read.
    QStringList columns;
    for (const TFieldDef& def : CDS.FieldDefs())
        columns << fConnection.QuoteName(def.Name);
    const QString table = fConnection.QuoteName(fTableName);
    QString select = QStringLiteral("SELECT %1 FROM %2").arg(columns.join(u','), table);
    QStringList order;
    for (const QString& key : DB::SplitFieldNames(fKeyFields))
        order << fConnection.QuoteName(key);
    // Without key fields the server is free to return the rows in any order.
    if (!order.isEmpty()) select += QStringLiteral(" ORDER BY ") + order.join(u',');

    // All rows are collected before the data set is closed, so a query that fails leaves the old
    // contents in place.
    std::vector<QVariantList> rows;
    fConnection.Select(select, {}, [&](const QVariantList& row) { rows.push_back(row); });
    CDS.Close();
    CDS.CreateDataSet();
    TDetached detached(CDS);
    // With logging on, each fetched row would count as an insert and the next ApplyUpdates would
    // send it back. It follows TDetached, which has already saved the old setting.
    CDS.SetLogChanges(false);
    CDS.DisableControls();
    try {
        const int n = CDS.FieldCount();
        for (const QVariantList& row : rows) {
            CDS.Append();
            for (int f = 0; f < n && f < row.size(); ++f)
                CDS.Fields(f)->SetValue(row[f]);
            CDS.Post();
        }
    } catch (...) {
        CDS.EnableControls();
        // A half-filled table is closed, so that it cannot pass for a complete one.
        CDS.Close();
        throw;
    }
    CDS.EnableControls();
    CDS.First();
}

void TSQLProvider::Refresh(TClientDataSet& CDS) {
    // Fetch rebuilds the data set, which would discard pending changes without notice.
    if (CDS.Active() && CDS.ChangeCount() > 0)
        throw EDatabaseError(
            QStringLiteral("%1: the changes must be applied or cancelled first").arg(CDS.Name()));
    // The place is kept by number, not by key, so another row may be current if rows were added or
    // removed. From record 5, a table that now has 4 rows ends on the first.
    const int recNo = CDS.Active() ? CDS.RecNo() : 0;
    Fetch(CDS);
    if (recNo > 0 && recNo <= CDS.RecordCount()) CDS.SetRecNo(recNo);
}

// Looks the row up by key alone, since its other fields may be what has changed. KeyValues follow
// the order of fKeyFields, and the result follows the field definitions. Without key fields
// nothing is asked and Found stays false.
std::vector<QVariant> TSQLProvider::CurrentRow(TClientDataSet& CDS, const QVariantList& KeyValues,
                                               bool& Found) {
    Found = false;
    std::vector<QVariant> result;
    const QStringList keys = DB::SplitFieldNames(fKeyFields);
    if (keys.isEmpty()) return result;
    QStringList columns;
    for (const TFieldDef& def : CDS.FieldDefs())
        columns << fConnection.QuoteName(def.Name);
    QStringList where;
    QVariantList values;
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const QVariant v = KeyValues.value(i);
        // In SQL "= NULL" matches no row, so a null key needs its own test.
        if (!v.isValid() || v.isNull()) {
            where << fConnection.QuoteName(keys[i]) + QStringLiteral(" IS NULL");
        } else {
            where << fConnection.QuoteName(keys[i]) + QStringLiteral(" = ?");
            values << v;
        }
    }
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                            .arg(columns.join(u','), fConnection.QuoteName(fTableName),
                                 where.join(QStringLiteral(" AND ")));
    fConnection.Select(sql, values, [&](const QVariantList& row) {
        // Select cannot be stopped early, so rows after the first are passed over.
        if (Found) return;
        Found = true;
        result.assign(row.begin(), row.end());
    });
    return result;
}

int32_t TSQLProvider::ApplyUpdates(TClientDataSet& CDS, int32_t MaxErrors) {
    if (!CDS.Active()) return 0;
    CDS.CheckBrowseMode();
    const TDelta delta = CDS.Delta();
    const TFieldDefs& defs = CDS.FieldDefs();
    const int n = defs.Count();
    const QString table = fConnection.QuoteName(fTableName);
    const QStringList keyNames = DB::SplitFieldNames(fKeyFields);
    std::vector<int> keyIndex;
    for (const QString& key : keyNames) {
        const int i = defs.IndexOf(key);
        // Thrown before the first statement is sent, so the server is still unchanged.
        if (i < 0)
            throw EDatabaseError(
                QStringLiteral("%1: key field '%2' not found").arg(CDS.Name(), key));
        keyIndex.push_back(i);
    }

    // The row as it was read: every stored field but memos must still hold
    // the value the change started from.
    auto whereOf = [&](const QVariantList& old, QVariantList& values) {
        QStringList where;
        for (int f = 0; f < n; ++f) {
            // A memo that someone else has changed in the meantime therefore does not make the
            // update fail.
            if (IsMemo(defs[f].DataType)) continue;
            const QVariant v = old.value(f);
            // Old values 7 and null for Id and Note give "Id" = ? AND "Note" IS NULL, with only 7
            // bound.
            if (!v.isValid() || v.isNull()) {
                where << fConnection.QuoteName(defs[f].Name) + QStringLiteral(" IS NULL");
            } else {
                where << fConnection.QuoteName(defs[f].Name) + QStringLiteral(" = ?");
                values << v;
            }
        }
        return where.join(QStringLiteral(" AND "));
    };

    int32_t errors = 0;
    std::vector<uint64_t> applied;
    for (const TDeltaRecord& r : delta.Records) {
        QString sql;
        QVariantList values;
        if (r.UpdateKind == ukInsert) {
            QStringList columns, marks;
            for (int f = 0; f < n; ++f) {
                columns << fConnection.QuoteName(defs[f].Name);
                marks << QStringLiteral("?");
                // Every column is listed, nulls included, so column defaults on the server do not
                // come into play.
                values << BoundValue(defs[f].DataType, r.NewValues.value(f));
            }
            sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(table, columns.join(u','), marks.join(u','));
        } else if (r.UpdateKind == ukModify) {
            QStringList sets;
            for (int f = 0; f < n; ++f)
                if (r.NewValueAssigned[size_t(f)]) {
                    sets << fConnection.QuoteName(defs[f].Name) + QStringLiteral(" = ?");
                    values << BoundValue(defs[f].DataType, r.NewValues.value(f));
                }
            if (sets.isEmpty()) {
                // Nothing was assigned, so there is nothing to send; the record counts as applied
                // and leaves the log.
                applied.push_back(r.RecordId);
                continue;
            }
            sql = QStringLiteral("UPDATE %1 SET %2").arg(table, sets.join(u','));
            // Placeholders are bound in order, so the condition's values have to be added after
            // those of the SET list.
            const QString where = whereOf(r.OldValues, values);
            if (!where.isEmpty()) sql += QStringLiteral(" WHERE ") + where;
        } else {
            sql = QStringLiteral("DELETE FROM %1").arg(table);
            const QString where = whereOf(r.OldValues, values);
            if (!where.isEmpty()) sql += QStringLiteral(" WHERE ") + where;
        }

        std::optional<EReconcileError> refused;
        try {
            const int32_t rows = fConnection.Execute(sql, values);
            // 0 means that the row is gone or no longer holds the old values. Any other count but
            // 1 is refused as well.
            if (rows == 1)
                applied.push_back(r.RecordId);
            else
                refused.emplace(QStringLiteral("Record not found or changed by another user"),
                                cReconcileChanged);
        } catch (const ESQLError& e) {
            bool numeric = false;
            // The code is passed on only if it is a number: "23503" gives 23503, while "42P01"
            // gives 0.
            const int32_t code = e.NativeCode().toInt(&numeric);
            refused.emplace(e.Message(),
                            e.IsUniqueViolation() ? cReconcileDuplicateKey : (numeric ? code : 0));
        }
        if (!refused) continue;

        ++errors;
        std::vector<TReconcileField> fields(static_cast<size_t>(n));
        QVariantList keyValues;
        // An inserted record has no old values; its new key finds the row that may already occupy
        // it. The others use the key the row was read with.
        for (int i : keyIndex)
            keyValues << (r.UpdateKind == ukInsert ? r.NewValues.value(i) : r.OldValues.value(i));
        bool found = false;
        std::vector<QVariant> current;
        // The current row is only extra information. After an error PostgreSQL refuses further
        // statements until the transaction is rolled back, and the fields then go out without
        // current values.
        try {
            current = CurrentRow(CDS, keyValues, found);
        } catch (const ESQLError&) {
            found = false;
        }
        for (int f = 0; f < n; ++f) {
            TReconcileField& field = fields[size_t(f)];
            field.FieldName = defs[f].Name;
            field.DataType = defs[f].DataType;
            if (r.UpdateKind != ukDelete && r.NewValueAssigned[size_t(f)])
                field.NewValue = r.NewValues.value(f);
            if (r.UpdateKind != ukInsert) field.OldValue = r.OldValues.value(f);
            if (found) {
                const QVariant cur = current[size_t(f)];
                const QVariant before = field.OldValue.value_or(QVariant());
                // CurValue is set only where the server differs from the old value. An insert has
                // no old value, so each field of a row that was found gets one.
                if (!field.OldValue || !SameValue(defs[f].DataType, cur, before))
                    field.CurValue = cur;
            }
        }
        // Without a handler the refused record is skipped and stays in the log for a later
        // attempt.
        TReconcileAction action = raSkip;
        if (OnReconcileError) OnReconcileError(CDS, fields, *refused, r.UpdateKind, action);
        if (action == raAbort) break;
        // A negative MaxErrors sets no limit, 0 stops at the first error and 2 at the third.
        if (MaxErrors >= 0 && errors > MaxErrors) break;
    }
    // Runs after an abort too, because these statements have already been carried out and would be
    // sent twice if they stayed in the log.
    for (uint64_t id : applied)
        CDS.MergeDeltaRecord(id);
    return errors;
}
