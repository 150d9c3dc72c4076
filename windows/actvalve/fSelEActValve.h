// The selection of an electric actuator for the valve of an actuated-valve
// document: the actuators of the electric-actuator database narrowed to
// those that suit the valve (torques, stem limit, operating time, duty,
// supply, voltage, self-locking and the protection classes), rated with the
// shared actuator rating, the margins and torques of the highlighted one,
// the torque chart fed with it, and manufacturer, series and model written
// into the document.
#pragma once

#include "base/declarations/BasicDecl.h"
#include "base/rtl/Classes.h"
#include "base/rtl/Extended.h"
#include "core/framework/uActValveFormula.h"
#include "core/substances/FValueDialog.h"
#include "shared/forms/UDeviceGrid.h"
#include "windows/actvalve/fSelActBase.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMainWindow;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QToolBar;
class QToolButton;
class QWidget;
class TAutoAlignGroupBox;
class TCalcNumContAllign;
class TCalcNumContParam;
class TClientDataSet;
class TDataSet;
class TFormEditActSelOptionsDlg;
class TFormEditODCOptions;
class TSCMActValve;
class TYRKdxBarManager;

class TFormSelEActValve : public TFormSelActBase {
    Q_OBJECT

public:
    // Document values at opening or at the last apply.
    struct tStore {
        Extended SSF, Voltage, pMaxAir, pMinAct, pMaxAct;
        int32_t DesDriveMediumSI = -1, DutyClassSI = -1;
        bool ConsiderStallTorque = true;
    };
    // Grid columns of the actuator lists (the combined list has the
    // manufacturer and the series before them).
    enum TActuatorColumn : uint8_t {
        acModel, acQuality, acTorque, acSpeed, acVoltage, acExGroup, acProtection, acCorrosion,
        acSIL, acSelfLocking, acWeight, acCount
    };

    explicit TFormSelEActValve(QWidget* AOwner = nullptr);
    // Writes the stored settings.
    ~TFormSelEActValve() override;

    void CalcSourceCloneAfterCalculate(QObject* Sender) override;
    bool InitCalcComponents(TCalcSource* Source, bool ConnectControls) override;
    void ApplyValues() override;

    TSCMActValve* GetSCM() const;
    bool GetConsiderStall() const;

    // Settings of the lists; each setter acts only on a change.
    bool FilterActuators() const { return fFilterActuators; }
    void SetFilterActuators(bool Value);
    bool ConsiderFlange() const { return fConsiderFlange; }
    void SetConsiderFlange(bool Value);
    // Writes the document's ConsiderStallTorque.
    void SetConsiderStall(bool Value);
    bool OnlySelfLocking() const { return fOnlySelfLocking; }
    void SetOnlySelfLocking(bool Value);
    bool CanFilter() const { return fCanFilter; }
    const tStore& Store() const { return fStore; }
    // Shows the help button only for a non-empty name.
    void SetHelpFileName(const QString& Value);

    // The list logic.
    void SetGlobalFilter() override;
    void SetSeriesFilter(bool WithManufacturer) override;
    void FilterPropertiesChange(bool CheckCurrentActuator) override;
    void SeriesFilterRecord(TDataSet& DataSet, bool& Accept);
    void ActuatorFilterRecord(TDataSet& DataSet, bool& Accept);
    void GetManufacturers() override;
    // Torques of the record into EAT (completed as the rating expects) and
    // its operating times at the required frequency into MinOpT and MaxOpT.
    void ReadRecord(TDataSet& DataSet);
    bool CheckCurrent() override;
    // Relaxes the filters step by step until the document's actuator shows.
    void SelectCurrentActuator();
    void ActualizeCharts();
    // The notice shown when the suitability filter is impossible.
    QString NoFilterText() const;

    // Required valve torques and the torques and times of the current record.
    const TValveTorques& VT() const { return fVT; }
    const TEActuatorTorques& EAT() const { return fEAT; }
    Extended MinOpT() const { return fMinOpT; }
    Extended MaxOpT() const { return fMaxOpT; }
    // The actuator of the document: its EID, -1 without one.
    int32_t DocumentEID() const;

    QAction* ActionApply = nullptr;
    QAction* ActionOk = nullptr;
    QAction* ActionHelp = nullptr;
    QAction* ActionEditFavorites = nullptr;
    QAction* ActionSuggestedActuator = nullptr;
    QAction* ActionSelectedActuator = nullptr;
    QAction* ActionNoFilter = nullptr;
    QAction* ActionShowChar = nullptr;
    QAction* ActionEditODCF = nullptr;
    QAction* ActionOptions = nullptr;
    QAction* ActionConsiderFlange = nullptr;
    QAction* ActionOnlySelfLocking = nullptr;
    QAction* ActionConsiderStall = nullptr;

    QMainWindow* BarWindow = nullptr;
    QToolBar* dxBarDatei = nullptr;
    QToolButton* ButtonFavorites = nullptr;
    TYRKdxBarManager* dxBarManager = nullptr;
    QLabel* cxFilteredListHeader = nullptr;
    QWidget* cxTabSheetSortedByManufacturer = nullptr;
    QWidget* cxTabSheetCombinedView = nullptr;
    QWidget* PanelDescription = nullptr;
    QPlainTextEdit* cxMemoDescription = nullptr;
    TAutoAlignGroupBox* YRKcxGroupBoxActuator = nullptr;
    TAutoAlignGroupBox* GroupBoxFilter = nullptr;
    QCheckBox* CheckBoxConsiderFlange = nullptr;
    QCheckBox* CheckBoxOnlySelfLocking = nullptr;
    QCheckBox* CheckBoxConsiderStall = nullptr;
    QPushButton* ButtonOK = nullptr;
    QPushButton* ButtonCancel = nullptr;
    QPushButton* ButtonApply = nullptr;
    QPushButton* ButtonHelp = nullptr;
    // The bound explosion and enclosure class fields: one of each pair shows.
    QWidget* ExClassNEC505IECControl = nullptr;
    QWidget* ExClassNEC500Control = nullptr;
    QWidget* ProtectionNemaControl = nullptr;
    QWidget* ProtectionIECControl = nullptr;

    // Margins page.
    QLabel *LabelValveOpens = nullptr, *LabelValveCloses = nullptr, *LabelMaxMomente = nullptr,
           *LabelMAST = nullptr, *LabelFlange = nullptr;
    QLineEdit *cxCurrencyEditSTS = nullptr, *cxCurrencyEditSTR = nullptr,
              *cxCurrencyEditSTE = nullptr, *cxCurrencyEditATS = nullptr,
              *cxCurrencyEditATR = nullptr, *cxCurrencyEditATE = nullptr,
              *cxCurrencyEditMAST = nullptr, *cxCurrencyEditFlange = nullptr;
    // Data page: the actuator's torques against the valve's.
    QLabel *LabelStall = nullptr, *LabelMastFlange = nullptr;
    QLineEdit *cxEditOpenClosed = nullptr, *cxEditOpenRun = nullptr, *cxEditOpenOpen = nullptr,
              *cxEditStall = nullptr, *cxEditSTSReq = nullptr, *cxEditSTRReq = nullptr,
              *cxEditSTEReq = nullptr, *cxEditCloseClosed = nullptr, *cxEditCloseRun = nullptr,
              *cxEditCloseOpen = nullptr, *cxEditMast = nullptr, *cxEditATEReq = nullptr,
              *cxEditATRReq = nullptr, *cxEditATSReq = nullptr, *cxEditFlange = nullptr;

    // Answers in place of the hosted-service configuration when set (tests).
    static inline std::function<bool(TStringList& List)> OnHostedFavorites;

protected:
    bool HostedFavorites(TStringList& List) override;
    // Closing: on cancel the document returns to its state at opening or
    // at the last apply.
    void done(int Result) override;
    void changeEvent(QEvent* Event) override;

private:

    void CreateDataSets();
    void CreateActions();
    void CreateControls();
    QWidget* CreateInfoArea();
    void BuildBoundControls();
    void ReadSettings();
    void GetPrivateVar();
    void StoreValues();
    void SetDesDriveMediumSI(int32_t Value);
    void UpdateHeader() override;
    void UpdateActionVisibility();
    void UpdateColumns();
    void UpdateClassFields();
    void SeriesDataChange() override;
    void ActuatorDataChange() override;
    void FAVActuatorCalcFields(TDataSet& DataSet);
    void RefreshGrids() override;
    void OptionsExecute(bool FavoritesPage) override;
    void ODCExecute();
    void CheckCalcUnits();
    void Retranslate();
    bool IsFavorite(int32_t MID) const;
    // Protection, SIL, corrosion and explosion requirements against a record.
    bool ClassesPass(TDataSet& DataSet) const;
    bool Modulating() const;
    // The rating for the current record (ReadRecord first).
    void InitializeRating();

    TValveTorques fVT;
    TEActuatorTorques fEAT;
    Extended fMaxTorque, fMinOpT, fMaxOpT, fDesOperatingTime, fVoltage, fThetaO, fThetaC;
    teExClassType fExClassType = ectOhne;
    teExClassNEC505IEC fExClassNEC505IEC = eciNA;
    teExClassNEC500 fExClassNEC500 = ecnNA;
    teExClassTemp fExClassTemp = ectNA;
    teCorrosionClass fCorrosionClass = ccNA;
    teProtectionClassType fProtectionClassType = pctOhne;
    teProtectionClassNEMA FProtectionClassNEMA = pcnNA;
    teProtectionClassIEC FProtectionClassIEC = pciNA;
    teSILLevel fSilLevel = slNA;
    teAvDutyClass fDutyClass = dcNA;
    int32_t fCurrentType = -1;
    teCurrentFrequency fCurrentFrequency = cf50Hz;
    int32_t fDesEActuatorType = -1;
    int32_t fDesDriveMediumSI = -1;
    bool fFilterActuators = false, fConsiderFlange = false, fOnlySelfLocking = false;
    bool fCanFilter = false;
    tStore fStore;
    bool fUnitsReady = false;
    TCalcNumContParam* fCalcNumContParam = nullptr;
    TCalcNumContAllign* fCalcNumContAllign = nullptr;
};
