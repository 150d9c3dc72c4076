// The scheme designer "Benutzerdefinierte Daten verwalten": shows a list of
// user-defined fields in a table, opens and saves field schemes, deletes and
// reorders fields, and hands the edited list to its caller.
#pragma once

#include "core/print/FTempDlg.h"

#include <QPointer>

#include <functional>

class QAction;
class QMenu;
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
    // Moves the field of row ASource to row ADest (the end for -1) and selects it.
    void DropField(int32_t ASource, int32_t ADest);
    // "Neues Feld" and "Bearbeiten": the field settings dialog, modally.
    void NewField();
    void EditField();
    // "Alle Felder loeschen": asks, then starts a new scheme.
    void DeleteAllFields();
    void RefreshActions();

    QAction* ActionNewField() const { return FActionNewField; }
    QAction* ActionEditField() const { return FActionEditField; }
    QAction* ActionDelField() const { return FActionDelField; }
    QAction* ActionUp() const { return FActionUp; }
    QAction* ActionDown() const { return FActionDown; }
    QMenu* PopupMenu() const { return FPopupMenu; }

protected:
    void changeEvent(QEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;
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
    QAction* FActionNewField;
    QAction* FActionEditField;
    QAction* FActionDelField;
    QAction* FActionUp;
    QAction* FActionDown;
    QMenu* FPopupMenu;

    void SetHeaderTexts();
    // Refills one row from its field.
    void RefreshRow(int32_t ARow);
};
