// The scheme designer "Benutzerdefinierte Daten verwalten": shows a list of
// user-defined fields in a table, opens and saves field schemes, deletes and
// reorders fields, and hands the edited list to its caller.
#pragma once

#include "core/print/FTempDlg.h"

#include <QPointer>

#include <functional>

class QTreeWidget;
class TFQAdditionalDatas;
class TSuperCalcModule;

// Receives the edited field list (OK and Apply).
using TApplyAddDataChangeProc = std::function<void(TFQAdditionalDatas* Value)>;

class TFormDesignAddDataTemplate : public TFormTempDlg {
    Q_OBJECT

public:
    explicit TFormDesignAddDataTemplate(QWidget* AOwner = nullptr);
    ~TFormDesignAddDataTemplate() override;

    // The designer's own copy of the fields.
    TFQAdditionalDatas* FQAdditionalDatas() const { return FFQAdditionalDatas; }
    // Copies Value into the own list and refills the table.
    void SetFQAdditionalDatas(const TFQAdditionalDatas* Value);
    TSuperCalcModule* SCM() const { return FSCM.data(); }
    void SetSCM(TSuperCalcModule* Value) { FSCM = Value; }
    const QString& CalculationFileName() const { return FCalculationFileName; }
    void SetCalculationFileName(const QString& Value) { FCalculationFileName = Value; }
    const TApplyAddDataChangeProc& OnApply() const { return FOnApply; }
    void SetOnApply(TApplyAddDataChangeProc Value) { FOnApply = std::move(Value); }
    // A newly saved scheme may become the default scheme.

    // The selected row, -1 for none; setting it selects and focuses the row.
    int32_t Row() const;
    void SetRow(int32_t Value);
    QTreeWidget* ListViewFields() const { return FListViewFields; }

    // "Loeschen", "Nach oben", "Nach unten" on the selected field.
    void DeleteField();
    void MoveField(bool Up);

protected:
    void InitData() override;
    void ApplyValues() override;
    void RefreshData() override;
    bool SaveToFile(const QString& FileName, TEDlgTriState Overwrite) override;
    bool LoadFromFile(const QString& FileName) override;

private:
    TFQAdditionalDatas* FFQAdditionalDatas;
    TApplyAddDataChangeProc FOnApply;
    QPointer<TSuperCalcModule> FSCM;
    QString FCalculationFileName;
    QTreeWidget* FListViewFields;
};
