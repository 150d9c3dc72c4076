// The provider of the SQL-server mode: it fills a client data set from its SQL
// table and resolves the data set's change log back into the table as
// parameterised INSERT, UPDATE and DELETE statements, one record at a time;
// a record the server refuses goes to the reconcile handler and stays in the
// change log.
#pragma once

#include "base/rtl/DB.h"
#include "core/database/uCDSFuncs.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class TClientDataSet;
class TSQLConnection;

// The error code of a record refused for a duplicate key; 1 marks a record
// the server no longer holds as it was read (changed or deleted meanwhile).
inline constexpr int32_t cReconcileDuplicateKey = 3631;
inline constexpr int32_t cReconcileChanged = 1;

// Why one record of the change log was refused.
class EReconcileError : public Exception {
public:
    EReconcileError(const QString& message, int32_t errorCode)
        : Exception(message), fErrorCode(errorCode) {}
    int32_t ErrorCode() const { return fErrorCode; }

private:
    int32_t fErrorCode;
};

// One field of a refused record: its value after the change (none for a
// field a modification left alone and for a delete), before it (none for an
// insert) and on the server now (only where it differs from the value before).
struct TReconcileField {
    QString FieldName;
    TFieldType DataType = ftUnknown;
    std::optional<QVariant> NewValue;
    std::optional<QVariant> OldValue;
    std::optional<QVariant> CurValue;
};

// What becomes of a refused record: skipped (its change stays in the log),
// or the rest of the log is not applied either.
enum TReconcileAction : uint8_t { raSkip, raAbort };

using TReconcileErrorEvent =
    std::function<void(TClientDataSet& DataSet, const std::vector<TReconcileField>& Fields,
                       const EReconcileError& E, TUpdateKind UpdateKind, TReconcileAction& Action)>;

// The text of a value of a field type as the data set shows it ("" for null).
namespace SQLProvider {
QString ValueText(TFieldType DataType, const QVariant& Value);
// The value bound to a statement for a field: a null of the field's type, or the value.
QVariant BoundValue(TFieldType DataType, const QVariant& Value);
} // namespace SQLProvider

class TSQLProvider : public TFQProvider {
public:
    // TableName is the SQL table; KeyFields ("A;B") identify a row.
    TSQLProvider(TSQLConnection& Connection, QString TableName, QString KeyFields);
    ~TSQLProvider() override;

    QString Name() const override { return fName; }
    void SetName(const QString& Value) override { fName = Value; }
    void Bind(TClientDataSet& CDS) override;
    void Unbind(TClientDataSet& CDS) override;
    // Opens CDS with every row of the table ordered by the key fields, read
    // into the data set's fields by name; raises EDatabaseError for a data
    // set without fields.
    void Fetch(TClientDataSet& CDS) override;
    void EnableControls() override;
    void DisableControls() override;

    const QString& TableName() const { return fTableName; }
    const QString& KeyFields() const { return fKeyFields; }
    TClientDataSet* DataSet() const { return fDataSet; }

    // Applies the change log of CDS in the order of its changes; records
    // applied leave the log. With MaxErrors >= 0 the work stops after more
    // refused records than that. The number of refused records.
    int32_t ApplyUpdates(TClientDataSet& CDS, int32_t MaxErrors);
    // Reads the rows anew; raises EDatabaseError while CDS has changes.
    void Refresh(TClientDataSet& CDS);

    TReconcileErrorEvent OnReconcileError;

private:
    std::vector<QVariant> CurrentRow(TClientDataSet& CDS, const QVariantList& KeyValues,
                                     bool& Found);

    TSQLConnection& fConnection;
    QString fTableName;
    QString fKeyFields;
    QString fName;
    TClientDataSet* fDataSet = nullptr;
    int32_t fDisabled = 0;
};
