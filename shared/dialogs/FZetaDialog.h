// The zeta window: the flow resistances a zeta parameter sums up (two
// elbows, a gate valve ...) in a grid over the zeta database's item table,
// each with its count and single coefficient. New rows come from the
// database through "Neuer Stroemungswiderstand"; OK writes list, text and
// sum into the parameter as one undo step, Cancel leaves it untouched.
#pragma once

#include "base/rtl/Extended.h"
#include "core/substances/FValueDialog.h"

#include <cstdint>

class QAction;
class QFileDialog;
class QLabel;
class QMainWindow;
class QPushButton;
class QTableView;
class QToolBar;
class TDataModuleZeta;
class TDBGridModel;
class TFQNumEdit;
class TFormEditZetaValue;
class TFormNewZetaValue;
class TYRKdxBarManager;
class tZetaModifyParameter;

class TFormZetaDialog : public TFormValueDialog {
    Q_OBJECT

public:
    explicit TFormZetaDialog(QWidget* AOwner = nullptr);
    ~TFormZetaDialog() override;

    // Loads the list of the named parameter into the grid; raises
    // ECompCalcLink when the module has no zeta parameter of that name.
    const QString& ZetaName() const { return fZetaName; }
    void SetZetaName(const QString& Value);
    // The sum shown (the total of count × single value over the rows).
    Extended ZetaSum() const;

    // The base binding; the zeta name and the sum field are cleared.
    bool InitCalcComponents(TCalcSource* Source, bool ConnectControls) override;
    // The list, its text and its sum into the parameter, then one undo step.
    void ApplyValues() override;

    // The actions of the bars and the popup menu.
    void NewExecute();
    void CopyRowExecute();
    void EditExecute();
    void UndoExecute();
    void DeleteExecute();
    void DeleteAllExecute();
    void SaveExecute();
    void CopyTableExecute();
    void PasteExecute();
    // Enables the actions after a change of the table.
    void UpdateActions();

    int32_t NextNumber() const { return fNextNumber; }
    QTableView* Grid() const { return FGrid; }
    TDBGridModel* GridModel() const { return FModel; }
    TFQNumEdit* EditSum() const { return FEditSum; }
    QLabel* LabelCaption() const { return FLabelCaption; }
    QLabel* LabelShortCaption() const { return FLabelShortCaption; }
    QPushButton* ButtonOk() const { return FButtonOk; }
    QPushButton* ButtonCancel() const { return FButtonCancel; }
    QAction* ActionNew() const { return FActionNew; }
    QAction* ActionCopyRow() const { return FActionCopyRow; }
    QAction* ActionEdit() const { return FActionEdit; }
    QAction* ActionUndo() const { return FActionUndo; }
    QAction* ActionDelete() const { return FActionDelete; }
    QAction* ActionDeleteAll() const { return FActionDeleteAll; }
    QAction* ActionSave() const { return FActionSave; }
    QAction* ActionCopyTable() const { return FActionCopyTable; }
    QAction* ActionPaste() const { return FActionPaste; }

    void done(int Result) override;

protected:
    // The small windows and the file dialog run here; tests answer them.
    virtual int ExecuteNewForm(TFormNewZetaValue& Form);
    virtual int ExecuteEditForm(TFormEditZetaValue& Form);
    virtual int ExecuteSaveDialog(QFileDialog& Dialog);
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void CreateControls();
    QAction* NewAction(const char* Name, const char16_t* Caption, const char16_t* Hint);
    tZetaModifyParameter* ZetaParameter() const;
    void ShowSum();
    // Posts a row left in insert or edit state; a failing post cancels it.
    void PostPending();
    void Renumber();
    void CurrentRowToTable();

    TDataModuleZeta* fDatabase;
    QString fZetaName;
    int32_t fNextNumber = 0;

    QMainWindow* FBarWindow = nullptr;
    TYRKdxBarManager* FBarManager = nullptr;
    QToolBar* FBarEdit = nullptr;
    QToolBar* FBarFile = nullptr;
    QLabel* FLabelCaption = nullptr;
    QLabel* FLabelShortCaption = nullptr;
    TFQNumEdit* FEditSum = nullptr;
    QTableView* FGrid = nullptr;
    TDBGridModel* FModel = nullptr;
    QPushButton* FButtonOk = nullptr;
    QPushButton* FButtonCancel = nullptr;
    QAction* FActionNew = nullptr;
    QAction* FActionCopyRow = nullptr;
    QAction* FActionEdit = nullptr;
    QAction* FActionUndo = nullptr;
    QAction* FActionDelete = nullptr;
    QAction* FActionDeleteAll = nullptr;
    QAction* FActionSave = nullptr;
    QAction* FActionCopyTable = nullptr;
    QAction* FActionPaste = nullptr;
};
