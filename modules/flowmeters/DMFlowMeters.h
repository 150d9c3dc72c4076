// The in-memory value table of a flow-element document: one row per share of
// the flow with the values the engine gives for it.
#pragma once

#include <QObject>
#include <QString>

class TClientDataSet;
class TField;

class TDataModuleFlowMeters : public QObject {
    Q_OBJECT

public:
    // The table open and empty, indexed on "Nr".
    explicit TDataModuleFlowMeters(QObject* AOwner = nullptr);
    ~TDataModuleFlowMeters() override;

    TClientDataSet* CDSValueTable = nullptr;

    // The column heading of a field: its own label, else its name.
    static QString DisplayLabel(const TField* Field);
};
