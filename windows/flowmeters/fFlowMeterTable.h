// The flow table "Wirkdruckgebertabelle": the flow-element document's value
// table (flow against differential pressure) in a grid, with the messages of
// the selected point below it. While it is open the document calculates the
// flow at the differential pressure of the selected row; on closing the
// document comes back as it was. Modal: the module window creates, shows and
// frees it.
#pragma once

#include "core/windows/FFluvon.h"

#include <QPointer>

#include <cstdint>

class QAction;
class QFileDialog;
class QLabel;
class QPushButton;
class QSplitter;
class QTableView;
class QToolBar;
class TCalcMessager;
class TDBGridModel;
class TFormSelectParameters;
class TSCMFlowMeters;
class TValList;

class TFormFlowMeterTable : public TFormFluvon {
    Q_OBJECT

public:
    explicit TFormFlowMeterTable(QWidget* AOwner = nullptr);
    // With a document: its switches and then its state as before Init.
    ~TFormFlowMeterTable() override;

    // Takes the document, stores the four switches the table fixes and a
    // snapshot, fixes the switches, binds the grid to the value list's rows
    // and builds the columns; then the height the rows ask for.
    void Init(TSCMFlowMeters* SCM, TValList* ValueList);
    TSCMFlowMeters* SCM() const;
    // The document's value list; none without document.
    TValList* GetValList() const;

    // One column per selected parameter that is a field of the rows.
    void RefreshColumns();
    // The selection dialog's apply: the columns, then its scheme back into the list.
    void ApplyParams(TFormSelectParameters& Form);
    // "Parameter auswaehlen".
    void ActionSelParamsExecute();
    // The document at the differential pressure of the current row, and its messages.
    void ActionInfoExecute();
    // "Meldungen anzeigen": the message panel collapsed, or 4 rows high.
    void ActionShowMessagesExecute();
    // The height of the message panel in the splitter.
    int MessagePanelHeight() const;
    // "Speichern als...": the grid in the format of the chosen extension.
    void ActionSaveExecute();
    // "Kopieren": every row as text on the clipboard.
    void ActionClipBoardExecute();
    void ActionHelpExecute();
    // The hidden "Debug" button: the value list's lists.
    void Button3Click();

    int32_t Index() const { return fIndex; }
    TDBGridModel* GridModel() const;
    // The text a cell shows: floats with 5 significant digits and exponents
    // in steps of 3, other values as the field writes them.
    QString CellText(const QModelIndex& Index) const;

    QToolBar* ToolBar = nullptr;
    QAction* ActionSelParams = nullptr;
    QAction* ActionInfo = nullptr;
    QAction* ActionSave = nullptr;
    QAction* ActionShowMessages = nullptr;
    QAction* ActionClipBoard = nullptr;
    QAction* ActionHelp = nullptr;
    QWidget* PanelHeader = nullptr;
    QLabel* LabelHeader = nullptr;
    QWidget* PanelMain = nullptr;
    QSplitter* Splitter1 = nullptr;
    QTableView* cxGrid1 = nullptr;
    QWidget* PanelMessager = nullptr;
    TCalcMessager* CalcMessager1 = nullptr;
    QWidget* PanelBottom = nullptr;
    QPushButton* ButtonHelp = nullptr;
    QPushButton* ButtonDebug = nullptr;
    QPushButton* ButtonClose = nullptr;

protected:
    // Shows the save dialog modally; its result.
    virtual int ExecuteSaveDialog(QFileDialog& Dialog);
    // Shows the parameter selection modally; its result.
    virtual int ExecuteSelectParameters(TFormSelectParameters& Form);

private:
    QPointer<TSCMFlowMeters> fSCM;
    int32_t fIndex = -1;
    int32_t fFMWhatToCalcStore = 0;
    int32_t fFMCalcCAndEWithStore = 0;
    int32_t fFMUdpRelAbsStore = 0;
    bool fShowSensitivityStore = false;
    // Set while Init binds the grid: moving to the first row is no selection.
    bool fBinding = false;
};
