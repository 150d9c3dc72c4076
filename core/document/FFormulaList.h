// The formula list window "Formeln": the public and the private formula list
// on two tabs, where the engineer creates, copies, edits, moves and deletes
// formulas. Changes stay in the window's own lists until the caller saves them.
#pragma once

#include "base/forms/FMinMax.h"

#include <QPointer>
#include <QString>
#include <QUuid>

#include <cstdint>
#include <memory>

class QAction;
class QMenu;
class QPushButton;
class QTabBar;
class QTableWidget;
class QToolBar;
class QWidget;
class TFQFormula;
class TFQFormulaList;
class TSuperCalcModule;

class TFormFormulaList : public TFormMinMax {
    Q_OBJECT

public:
    static constexpr int32_t cHelpContext = 107001;
    // Tabs of TabControlMain.
    static constexpr int32_t cTabPublic = 0;
    static constexpr int32_t cTabPrivate = 1;
    // Columns of GridFormulas.
    static constexpr int32_t cColName = 0;
    static constexpr int32_t cColFormula = 1;
    static constexpr int32_t cColGUID = 2;

    // Loads the private and the public formula file into lists of its own.
    explicit TFormFormulaList(QWidget* AOwner = nullptr);
    // Frees both lists and their formulas; saves nothing.
    ~TFormFormulaList() override;

    // The list of the shown tab.
    TFQFormulaList* CurrentList() const;
    TFQFormulaList* ListPrivate() const { return FListPrivate.get(); }
    TFQFormulaList* ListPublic() const { return FListPublic.get(); }
    // The selected data row, -1 for none.
    int32_t CurrentFormulaIndex() const;
    // The formula of the selected row; none when no row is selected or the
    // list no longer holds its GUID.
    TFQFormula* CurrentFormula() const;
    // Shows the tab of the list that holds the formula and selects its row;
    // none does nothing.
    void SetCurrentFormula(TFQFormula* Value) { Select(Value); }
    void Select(TFQFormula* AFormula);
    void Select(const QUuid& AGUID);

    // Not owned.
    TSuperCalcModule* SCM() const { return FSCM.data(); }
    void SetSCM(TSuperCalcModule* Value);
    const QString& CalculationFileName() const { return FCalculationFileName; }
    void SetCalculationFileName(const QString& Value) { FCalculationFileName = Value; }
    // Shows only the formulas that apply to the document's kind.
    bool WantFilter() const { return FWantFilter; }
    void SetWantFilter(bool Value);

    // Writes the private and the public list to their files, every formula of each.
    void SaveList();

    // The actions, as the toolbar and the context menu call them.
    void NewFormula();
    // Whether the current formula was changed (the editor closed with OK).
    bool EditFormula();
    void CopyFormula();
    // Asks first.
    void DeleteFormula();
    void MoveFormula();
    void OpenDBPath();

    void RefreshGrid();
    void RefreshActions();

    QTabBar* TabControlMain() const { return FTabControlMain; }
    QTableWidget* GridFormulas() const { return FGridFormulas; }
    QWidget* PanelGrid() const { return FPanelGrid; }
    QToolBar* ToolBar() const { return FToolBar; }
    QMenu* PopupMenu() const { return FPopupMenu; }
    QPushButton* ButtonOK() const { return FButtonOK; }
    QPushButton* ButtonCancel() const { return FButtonCancel; }
    QPushButton* ButtonHelp() const { return FButtonHelp; }
    QAction* ActionNewFormula() const { return FActionNewFormula; }
    QAction* ActionEditFormula() const { return FActionEditFormula; }
    QAction* ActionCopyFormula() const { return FActionCopyFormula; }
    QAction* ActionDeleteFormula() const { return FActionDeleteFormula; }
    QAction* ActionMoveFormula() const { return FActionMoveFormula; }
    QAction* ActionFilter() const { return FActionFilter; }
    QAction* ActionOpenDBPath() const { return FActionOpenDBPath; }

protected:
    void changeEvent(QEvent* Event) override;

private:
    void ApplyTexts();
    QString DocumentClassName() const;
    int32_t RowOfGUID(const QString& AGUIDText) const;

    std::unique_ptr<TFQFormulaList> FListPrivate;
    std::unique_ptr<TFQFormulaList> FListPublic;
    QPointer<TSuperCalcModule> FSCM;
    QString FCalculationFileName;
    bool FWantFilter = true;
    // While the grid is filled, selection changes are no user's.
    bool FRefreshing = false;

    QTabBar* FTabControlMain;
    QWidget* FPanelGrid;
    QTableWidget* FGridFormulas;
    QToolBar* FToolBar;
    QMenu* FPopupMenu;
    QPushButton* FButtonHelp;
    QPushButton* FButtonOK;
    QPushButton* FButtonCancel;
    QAction* FActionNewFormula;
    QAction* FActionEditFormula;
    QAction* FActionCopyFormula;
    QAction* FActionDeleteFormula;
    QAction* FActionMoveFormula;
    QAction* FActionFilter;
    QAction* FActionOpenDBPath;
};
