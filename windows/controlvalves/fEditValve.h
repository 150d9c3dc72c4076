// The valve edit window "Ventildaten": one control-valve record, shown and
// edited in a valve record document of its own. Opened on a record of the
// valve table, OK writes the record into the valve database and Cancel
// returns the table to where it was; opened on the valve of a control-valve
// document, OK keeps the edits in the record document's valve description,
// which the caller then hands to the document. Each curve of the record is
// entered or re-fitted in the curve regression window and taken back from
// it. Copying the values of a valve record document or of a control-valve
// document back into a valve description is what keeps the user's edits.
#pragma once

#include "core/windows/FFluvon.h"

#include "base/declarations/BasicDecl.h"

#include <QList>
#include <QPointer>

#include <array>
#include <cstdint>
#include <vector>

class QAction;
class QComboBox;
class QLineEdit;
class QPushButton;
class QShowEvent;
class QToolBar;
class TAutoAlignGroupBox;
class TCalcParameter;
class TClientDataSet;
class TFormMainRegression;
class TFormShowAllControlValveFunctions;
class TFormShowFunction;
class QScrollArea;
class TCalcMessager;
class TCalcSource;
class TCustomSCM3ControlValves;
class TSCMRegression;
class TSCMaValve;
class TSuperCalcModule;
class tValveDescription;
enum teVMs : uint8_t;

class TFormEditValve : public TFormFluvon {
    Q_OBJECT

public:
    explicit TFormEditValve(QWidget* AOwner = nullptr);
    ~TFormEditValve() override;

    // Maker mode, passed on to the record document; the record's maker
    // flag. Both decide whether the record may be changed.
    void SetParKelvo(bool Value);
    void SetValveByKelvo(bool Value);
    bool ParKelvo() const { return FParKelvo; }
    bool ValveByKelvo() const { return FValveByKelvo; }

    // Loads the valve of aControlValve: its valve-type switch with the
    // valve description, maker and series. KVorCV: 0 shows Kv only, 1 Cv
    // only, any other value both.
    void InitSCM(TCustomSCM3ControlValves* aControlValve, int32_t KVorCV);
    // Database mode: loads the valve VId of series SId of maker MId from the
    // valve database; ADataSet is the valve table, whose state now Cancel
    // returns to. With copymode OK stores the record as a new one.
    void InitSCM(int32_t MId, int32_t SId, int32_t VId, const QString& VManufacturer,
                 const QString& VSeries, int32_t TrimType, TClientDataSet* ADataSet,
                 bool copymode, int32_t KVorCV);
    // Database mode: the valve table back at the state of the initialisation.
    void UndoChanges();
    // "Alle Kurven anzeigen".
    void ShowCurves();
    bool DatabaseMode() const { return fFlagInsertDBNecessary; }
    // OK stores the record as a new one.
    bool CopyMode() const { return fCopyMode; }

    // Copies the items of Source into Description: items are looked up by
    // name without regard to case; a value is taken in base units, a
    // switch by its index, a text as it is shown. Source is a valve record
    // document (TSCMaValve) or a control-valve document; the two differ in
    // the sizes, ratings, flow coefficients and sound values they carry.
    static void RefreshValveDescription(tValveDescription& Description,
                                        const TSuperCalcModule& Source);

    // "Ok": database mode writes the record into the valve database (a
    // refused record keeps the window open), document mode puts the edits
    // into the record document's valve description.
    void ButtonOKClick();
    void ButtonCancelClick();

    // ---- The curves. A curve is named by the hint text of its switch.
    // The operations of the curve tool bars.
    enum TECurveTool : uint8_t { ctNew, ctDelete, ctShow, ctEdit, ctShowAll };
    // What the buttons of a kind's tool bar do: Delete asks first, and
    // deleting the measured characteristic leaves the plain type it stands for.
    void CurveToolClick(teVMs Kind, TECurveTool Tool);
    // Enters a new curve in the regression window; when that ends without
    // a fit everything is as it was before.
    void InsertCurveByName(const QString& Text);
    void DeleteCurveByName(const QString& Text, bool Ask);
    void ShowCurveByName(const QString& Text);
    void EditCurveByName(const QString& Text);
    // The selected curve into the regression window and, unless that window
    // is left without a fit, its fit back into the record.
    void EditCurveExecute();
    // The captions and quantities of x and y of a curve kind, as parameters
    // owned by Owner.
    static void CreateXParameter(TCalcParameter*& x, TCalcParameter*& y, teVMs Kind,
                                 QObject* Owner, const QString& CurveText = QString());
    // The measured points of every curve from the valve database.
    void FillMeasuredValues();
    // The fit of R as the curve of kind VM, with the record's value of it.
    void ReturnFromRegression(TSCMRegression* R, teVMs VM);
    // The regression window closes: its fit taken over, dropped or asked for.
    void BeforeCloseEvent(TFormMainRegression* Sender, bool& CanClose);
    void SetToolbuttonsEnabled();
    void SetToolbarsVisible();
    teVMs SelectedVM() const;
    void SetDataChanged(bool Value) { FDataChanged = Value; }
    bool DataChanged() const { return FDataChanged; }
    // The hint text that names a curve kind.
    QString CurveText(teVMs Kind) const;

    QComboBox* ComboBoxEnteredCurves() const { return fComboBoxEnteredCurves; }
    QComboBox* ComboBoxNewCurve() const { return fComboBoxNewCurve; }
    QAction* ActionShowAllCurves() const { return fActionShowAllCurves; }
    QAction* CurveAction(teVMs Kind, TECurveTool Tool) const;
    // The row of a kind's tool bar (for F1, F2, G1, G2 hidden unless their
    // sound group shows every detail).
    QWidget* CurveToolRow(teVMs Kind) const;
    TAutoAlignGroupBox* GroupBoxLiquid() const { return fGroupLiquid; }
    TAutoAlignGroupBox* GroupBoxGas() const { return fGroupGas; }

    TSCMaValve* SCMaValve1() const { return fSCMaValve1; }
    TCalcSource* CalcSource1() const { return fCalcSource1; }
    QPushButton* ButtonOK() const { return fButtonOK; }
    QPushButton* ButtonCancel() const { return fButtonCancel; }
    // FL: typing it enters FL² as its square.
    QLineEdit* EditFL() const { return fEditFL; }

    static constexpr int32_t cHelpContext = 10001;

protected:
    // The modal steps, each the window's modal result; tests answer them.
    virtual int ExecuteRegression(TFormMainRegression& Window);
    virtual int ExecuteShowFunction(TFormShowFunction& Window);
    virtual int ExecuteShowAllCurves(TFormShowAllControlValveFunctions& Window);
    // Closing asks whether to keep the changes.
    void done(int Result) override;
    // The window takes the width of its fields and resizes in height only.
    void showEvent(QShowEvent* Event) override;

private:
    void CreateControls();
    QWidget* NewCurveTools(teVMs Kind, const QString& Caption);
    // The row that takes FL and shows FL² as FL.
    QWidget* NewFLRow();
    void TakeFL();
    void ShowFL();
    void CheckReadOnly();
    void SetSCMaValveByValveDescription();
    void CalcSource1AfterCalculate();
    // The rows of every group in the order they were made, with their spaces.
    void RecordRows();
    void AlignGroups();
    void AutoAlignGroupBoxGasDetailLevelChange();
    // Opens the record document's set-values bracket (closed by loading the
    // record) and sets the units and fields of Kv and Cv.
    void InitCalcNumContainers(int32_t KVorCV);

    int32_t fSavePoint = -1;
    bool FDataChanged = false;
    bool fCopyMode = false;
    bool fUpdateMeasuredValues = false;
    bool fCurveIsEmpty = false;
    int32_t fSeriesTrimType = 0;
    bool fFlagInsertDBNecessary = false;
    TClientDataSet* fDataSet = nullptr;
    QComboBox* fComboBoxEnteredCurves = nullptr;
    QComboBox* fComboBoxNewCurve = nullptr;
    QAction* fActionShowAllCurves = nullptr;
    QAction* fActionHelp = nullptr;
    struct TCurveTools {
        QWidget* Row = nullptr;
        std::array<QAction*, 5> Actions{};
    };
    std::array<TCurveTools, 14> fCurveTools{};
    struct TGroupRows {
        QPointer<QWidget> Group;
        QList<QPointer<QWidget>> Rows;
        QList<int> SpaceBefore;
        int SpaceBelow = 0;
    };
    std::vector<TGroupRows> fGroupRows;
    TAutoAlignGroupBox* fGroupLiquid = nullptr;
    TAutoAlignGroupBox* fGroupGas = nullptr;
    bool FParKelvo = false;
    bool FValveByKelvo = false;
    TSCMaValve* fSCMaValve1 = nullptr;
    TCalcSource* fCalcSource1 = nullptr;
    QScrollArea* fScrollBox = nullptr;
    TCalcMessager* fCalcMessager = nullptr;
    QPushButton* fButtonOK = nullptr;
    QPushButton* fButtonCancel = nullptr;
    QLineEdit* fEditFL = nullptr;
};
