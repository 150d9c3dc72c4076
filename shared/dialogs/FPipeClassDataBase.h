// The pipe-class window: the pipe standard, nominal diameter, nominal
// pressure and pressure class side by side as lists of the live document,
// with the resulting inner and outer diameter and wall thickness below.
#pragma once

#include "core/substances/FValueDialog.h"

class QPushButton;
class QWidget;
class TCalcNumContainer;
class TFQCalcEditList;
class TFQCalcLabel;

class TFormPipeClassDataBase : public TFormValueDialog {
    Q_OBJECT

public:
    explicit TFormPipeClassDataBase(QWidget* AOwner = nullptr);

    // One column: the item's caption over the list of its values.
    struct TColumn {
        QWidget* Panel = nullptr;
        TFQCalcLabel* Label = nullptr;
        TFQCalcEditList* List = nullptr;
    };
    const TColumn& ColumnPipeClass() const { return FColumns[0]; }
    const TColumn& ColumnDN() const { return FColumns[1]; }
    const TColumn& ColumnPN() const { return FColumns[2]; }
    const TColumn& ColumnPNClass() const { return FColumns[3]; }
    // Binds label and list of a column (0 pipe class, 1 DN, 2 PN, 3 PN class).
    void SetColumnItem(int32_t Column, const QString& Name);
    QWidget* ColumnArea() const { return FColumnArea; }

    TCalcNumContainer* CalcNumContainerDiP() const { return FDiP; }
    TCalcNumContainer* CalcNumContainerDaP() const { return FDaP; }
    TCalcNumContainer* CalcNumContainerTP() const { return FTP; }
    QWidget* ResultPanel() const { return FResultPanel; }
    QPushButton* ButtonHelp() const { return FButtonHelp; }
    QPushButton* ButtonOk() const { return FButtonOk; }
    QPushButton* ButtonCancel() const { return FButtonCancel; }

    // Whether the window offers a PN-class column at all.
    bool ShowPNClass() const { return FShowPNClass; }
    void SetShowPNClass(bool Value) { FShowPNClass = Value; }
    // Whether the PN-class column takes part in the layout now.
    bool PNClassInLayout() const { return FPNClassInLayout; }

    // Splits the column area: quarters with the PN-class column, thirds without.
    void LayoutColumns();
    // The PN-class column stays in the layout while its item exists and is
    // utilized; a change lays the columns out again.
    void CheckPNClass();
    void CalcSourceCloneAfterCalculate(QObject* Sender) override;

protected:
    void showEvent(QShowEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void OkClick();
    void HelpClick();

    TColumn FColumns[4];
    QWidget* FColumnArea = nullptr;
    QWidget* FResultPanel = nullptr;
    TCalcNumContainer* FDiP = nullptr;
    TCalcNumContainer* FDaP = nullptr;
    TCalcNumContainer* FTP = nullptr;
    QPushButton* FButtonHelp = nullptr;
    QPushButton* FButtonOk = nullptr;
    QPushButton* FButtonCancel = nullptr;
    bool FShowPNClass = true;
    bool FPNClassInLayout = true;
};
