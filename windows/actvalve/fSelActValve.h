// The selection of a pneumatic or hydraulic actuator for the valve of an
// actuated-valve document: the actuators of the database narrowed to the
// suitable ones and rated, the margins and torques of the highlighted one,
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
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QToolBar;
class QWidget;
class TAutoAlignGroupBox;
class TCalcNumContAllign;
class TCalcNumContParam;
class TClientDataSet;
class TDataSet;
class TField;
class TFormEditActSelOptionsDlg;
class TFormEditODCOptions;
class TSCMActValve;

class TFormSelActValve : public TFormSelActBase {
    Q_OBJECT

public:
    // Values of the document given back on cancel.
    struct tStore {
        Extended SSF, pMinAir, pMaxAir, pMinAct, pMaxAct;
        int32_t DesDriveMediumSI = -1, DesActingSI = -1, FailsafeSI = -1;
    };

    explicit TFormSelActValve(QWidget* AOwner = nullptr);
    // Writes the stored settings.
    ~TFormSelActValve() override;

    void CalcSourceCloneAfterCalculate(QObject* Sender) override;
    bool InitCalcComponents(TCalcSource* Source, bool ConnectControls) override;
    void ApplyValues() override;

    // Settings of the lists; each setter acts only on a change.
    bool FilterActuators() const { return fFilterActuators; }
    void SetFilterActuators(bool Value);
    bool ConsiderFlange() const { return fConsiderFlange; }
    void SetConsiderFlange(bool Value);
    bool ConsiderAir() const { return fConsiderAir; }
    void SetConsiderAir(bool Value);
    bool FilterAType() const { return fFilterAType; }
    void SetFilterAType(bool Value);
    int32_t AType() const { return fAType; }
    void SetAType(int32_t Value);
    bool CanFilter() const { return fCanFilter; }
    const tStore& Store() const { return fStore; }
    // Shows the help button only for a non-empty name.
    void SetHelpFileName(const QString& Value);

    // Torques of the actuator record FAVActuator stands on, in the base unit:
    // (supply pressure - zero-torque pressure) x slope; undefined when a
    // value is missing. The second direction starts on the end line.
    Extended DBATS() const;
    Extended DBATR() const;
    Extended DBATE() const;
    Extended DBATSmax() const;
    Extended DBATRmax() const;
    Extended DBATEmax() const;
    Extended DBSTS() const;
    Extended DBSTR() const;
    Extended DBSTE() const;
    Extended DBSTSmax() const;
    Extended DBSTRmax() const;
    Extended DBSTEmax() const;

    // The list logic.
    void GetATValues();
    void SetGlobalFilter() override;
    void FilterPropertiesChange(bool CheckCurrentActuator) override;
    void ActuatorFilterRecord(TDataSet& DataSet, bool& Accept);
    void GetManufacturers() override;
    void SetSeriesFilter(bool WithManufacturer) override;
    // Required supply pressures of the record for the valve's torques;
    // both undefined when the minimum comes out above the maximum.
    void GetpReq(bool DoubleActing, Extended Apmin, Extended Apmax, Extended& pminReq,
                 Extended& pmaxReq) const;
    bool CheckCurrent() override;
    // Relaxes the filters step by step until the document's actuator shows.
    void SelectCurrentActuator();
    void ActualizeCharts();
    void SetFailSafeDependentCaptions();
    void SetLabels();
    // Moves the actuator list to the visible record of that model; false
    // when none shows.
    bool LocateModel(const QString& Model);
    // The notice shown when the suitability filter is impossible.
    QString NoFilterText() const;

    // Required valve torques and actuator torques of the current record.
    const TValveTorques& VT() const { return fVT; }
    const TActuatorTorques& AT() const { return fAT; }

    QAction* ActionApply = nullptr;
    QAction* ActionOk = nullptr;
    QAction* ActionHelp = nullptr;
    QAction* ActionSuggestedActuator = nullptr;
    QAction* ActionSelectedActuator = nullptr;
    QAction* ActionNoFilter = nullptr;
    QAction* ActionShowChar = nullptr;
    QAction* ActionConsiderFlange = nullptr;
    QAction* ActionConsiderAir = nullptr;
    QAction* ActionOptions = nullptr;
    QAction* ActionEditODCF = nullptr;
    QAction* ActionEditFavorites = nullptr;

    QWidget* cxTabSheetSortedByManufacturer = nullptr;
    QWidget* cxTabSheetCombinedView = nullptr;
    QLabel* cxFilteredListHeader = nullptr;
    TAutoAlignGroupBox* YRKcxGroupBoxActuator = nullptr;
    TAutoAlignGroupBox* GroupBoxOperation = nullptr;
    QCheckBox* CheckBoxFilterAType = nullptr;
    QComboBox* cxComboBoxActuatorMechanism = nullptr;
    QCheckBox* CheckBoxConsiderAir = nullptr;
    QCheckBox* CheckBoxConsiderFlange = nullptr;
    QPushButton* ButtonOK = nullptr;
    QPushButton* ButtonCancel = nullptr;
    QPushButton* ButtonApply = nullptr;
    QPushButton* ButtonHelp = nullptr;
    QToolBar* dxBarDatei = nullptr;

    // Margins page.
    QLabel *LabelFeder = nullptr, *LabelLuft = nullptr, *LabelMaxMomente = nullptr;
    QLabel *LabelValveClose = nullptr, *LabelBetrieb = nullptr, *LabelValveOpen = nullptr,
           *LabelBAO = nullptr, *LabelBAC = nullptr, *LabelMAST = nullptr, *LabelFlange = nullptr;
    QLineEdit *cxCurrencyEditSTS = nullptr, *cxCurrencyEditSTR = nullptr,
              *cxCurrencyEditSTE = nullptr, *cxCurrencyEditATS = nullptr,
              *cxCurrencyEditATR = nullptr, *cxCurrencyEditATE = nullptr,
              *cxCurrencyEditSTRbaO = nullptr, *cxCurrencyEditATRbaO = nullptr,
              *cxCurrencyEditSTRbaC = nullptr, *cxCurrencyEditATRbaC = nullptr,
              *cxCurrencyEditMAST = nullptr, *cxCurrencyEditFlange = nullptr;
    // Data page.
    QLabel *LabelSpring = nullptr, *LabelAir = nullptr, *LabelValveCloses = nullptr,
           *LabelValveOpens = nullptr, *LabelMast2 = nullptr, *LabelFlange2 = nullptr;
    QLabel *LabelTorquesValveClose = nullptr, *LabelTorquesValveRun = nullptr,
           *LabelTorquesValveOpen = nullptr, *LabelTorquesBAO = nullptr, *LabelTorquesBAC = nullptr;
    QLineEdit *cxEditSTS = nullptr, *cxEditSTR = nullptr, *cxEditSTE = nullptr,
              *cxEditSTRBAO = nullptr, *cxEditSTRBAC = nullptr, *cxEditATS = nullptr,
              *cxEditATR = nullptr, *cxEditATE = nullptr, *cxEditATRBAO = nullptr,
              *cxEditATRBAC = nullptr, *cxEditBTC = nullptr, *cxEditRTC = nullptr,
              *cxEditETC = nullptr, *cxEditETCBAO = nullptr, *cxEditETCBAC = nullptr,
              *cxEditBTO = nullptr, *cxEditRTO = nullptr, *cxEditETO = nullptr,
              *cxEditBTOBAO = nullptr, *cxEditBTOBAC = nullptr, *cxEditMast = nullptr,
              *cxEditFlange = nullptr;

    // Column layout of the information area: width and gap (before
    // scaling with the form), and which columns are shown.
    int32_t ColumnWidth() const { return fColumnWidth; }
    int32_t ColumnGap() const { return fColumnGap; }

    // Answers in place of the hosted-service configuration when set (tests).
    static inline std::function<bool(TStringList& List)> OnHostedFavorites;

protected:
    bool HostedFavorites(TStringList& List) override;
    // Closing: on cancel the values of the last apply come back.
    void done(int Result) override;

private:

    TSCMActValve* Document() const;
    void CreateDataSets();
    void CreateActions();
    void CreateControls();
    QWidget* CreateInfoArea();
    void BuildBoundControls();
    void ReadSettings();
    void GetPrivateVar();
    void SetMaxFL(Extended Value);
    void StoreValues();
    void SetDesDriveMediumSI(int32_t Value);
    void SetDesActingSI(int32_t Value);
    void SetFailSafeSI(int32_t Value);
    void UpdateHeader() override;
    void UpdateActionVisibility();
    void SeriesDataChange() override;
    void ActuatorDataChange() override;
    void FAVActSeriesCalcFields(TDataSet& DataSet);
    void FAVActuatorCalcFields(TDataSet& DataSet);
    void RefreshGrids() override;
    // After OK the manufacturers and the rated lists are rebuilt.
    void OptionsExecute(bool FavoritesPage) override;
    void ODCExecute();
    void CheckCalcUnits();
    Extended Rec(const char* Field) const;

    TValveTorques fVT;
    TActuatorTorques fAT;
    Extended fMaxTorque;
    Extended fpMin, fpMax;
    bool fpMinAvail = false, fpMaxAvail = false, fSwitchp = false;
    Extended fThetaO, fThetaC;
    bool fShowThetaO = false, fShowThetaC = false;
    int32_t fDesDriveMediumSI = -1, fDesActingSI = -1, fFailSafeSI = -1;
    bool fFilterActuators = false, fConsiderAir = true, fConsiderFlange = false;
    bool fFilterAType = false;
    int32_t fAType = -1;
    bool fCanFilter = false;
    tStore fStore;
    bool fStoreValid = false;
    bool fUnitsReady = false;
    int32_t fColumnLeft = 100, fCloseTop = 50, fOpenTop = 80;
    int32_t fColumnWidth = 70, fColumnGap = 15;
    TCalcNumContParam* fCalcNumContParam = nullptr;
    TCalcNumContAllign* fCalcNumContAllign = nullptr;
    // Stored fields of the actuator table, read by the torque functions.
    std::vector<TField*> fRecFields;
};
