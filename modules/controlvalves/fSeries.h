// The series editor "Baureihe": one record of the valve series table with its
// material assignments and its sound-level corrections, edited in place in
// the tables of the valve database; the caller undoes through the save
// points taken at Init (UndoChanges). The valve selection windows show a
// series read only (JustRead).
#pragma once

#include "base/declarations/BasicDecl.h"
#include "core/windows/FFluvon.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QToolBar;
class QWidget;
class TCalcSource;
class TClientDataSet;
class TDataModuleVDB;
class TDBFieldMapper;
class TDBGridModel;
class TDMaterial;
class TField;
class TSCMMaterial;

class TFormEditSeries : public TFormFluvon {
    Q_OBJECT

public:
    explicit TFormEditSeries(QWidget* AOwner = nullptr);
    ~TFormEditSeries() override;

    // Shows and edits the current record of Table, a data set with the
    // fields of the series table; takes the save points of Table, of the
    // sound-level corrections and of the material assignments, and filters
    // the two to the series (the filters stay set afterwards).
    void Init(TClientDataSet* Table);
    // Nothing can be changed; OK is disabled.
    void SetOnlyRead(bool Value);
    bool OnlyRead() const { return fOnlyRead; }
    // Shows the series for information: read only, only OK, which closes
    // without changing anything.
    void JustRead();
    bool IsJustRead() const { return fJustRead; }
    // Returns the series, its corrections and its materials to the save
    // points of Init (each only when one was taken).
    void UndoChanges();
    void SetNewSeries(bool Value) { FNewSeries = Value; }
    bool NewSeries() const { return FNewSeries; }
    // Data maintenance by the maker: the sort order and "Baureihe verstecken".
    void SetParKelvo(bool Value);
    bool ParKelvo() const { return FParKelvo; }
    void ShowInfoPage();

    TClientDataSet* Table() const { return fTable; }
    // "ValveTypeId" - 1 (-1 without a type).
    int32_t ValveType() const;
    // "ValveTypeDetails" mod 10.
    int32_t GlobeType() const;
    int32_t ButterflyType() const;
    int32_t GlobeClass() const;
    int32_t ValveClass() const;
    // Writes the field; the combo box follows (the empty class outside 1..5).
    void SetValveClass(int32_t Value);
    int32_t HardClass() const;
    // Writes the field; the combo box follows (index 0 outside 1..8).
    void SetHardClass(int32_t Value);
    TEnumSet<teCvValveClass> VisibleValveClasses() const { return fVisibleValveClasses; }
    TEnumSet<teCvHardClass> VisibleHardClasses() const { return fVisibleHardClasses; }

    // Assigns a material to the series: refused with an error message when
    // the series has that material number already (letter case aside).
    // False when nothing was inserted.
    bool AddMaterial(const QString& MatNo, const QString& MatName);
    // "Neu" of the material page: the material selection, then AddMaterial.
    void NewMaterial();
    void DeleteMaterial();
    // A sound-table button: opens the corrections of state 1 (liquid) or 2
    // (gas and vapour).
    void OpenSoundTable(int32_t StateID);
    // "Gehe zu" of the English (0) or German (1) link: only web addresses open.
    void GoToLink(int32_t Link);

    QPushButton* ButtonOK() const { return FButtonOK; }
    QPushButton* ButtonCancel() const { return FButtonCancel; }
    QPushButton* SoundTableButton(int32_t StateID) const;
    QTabWidget* PageControl() const { return FPages; }
    QTableView* MaterialGrid() const { return FGridMaterials; }
    TDBGridModel* MaterialModel() const { return FModelMaterials; }

protected:
    // Hooks of derived windows: undo of their own data, and the values they
    // keep out of sight, set before the record is posted.
    virtual void CustomUndoChanges();
    virtual void CustomSetHiddenCVValues();
    // Runs the closing checks; a check that fails keeps the window open.
    void done(int Result) override;
    void showEvent(QShowEvent* Event) override;

private:
    void CreateControls();
    QComboBox* NewCombo(const char* Name);
    QCheckBox* NewCheck(const char* Name, const QString& Caption, const char* Field);
    void FillCombos();
    void SelectFromRecord();
    void DataChange();
    void ApplyValveType();
    void CheckValveStyle();
    void SetReferenceLabels(int32_t Unit);
    void ReferenceUnitChanged(int32_t Index);
    void ComboChanged(QComboBox* Combo, int32_t Index);
    void CheckChanged(QCheckBox* Check, const char* Field);
    void HideSeriesChanged(bool Checked);
    void ButtonOKClick();
    // The accept check of a class: false when the class was corrected.
    bool CheckValveClassOnOK();
    bool CheckHardClassOnOK();
    // The closing with OK: false keeps the window open.
    bool CloseWithOK();
    bool NameExistsForManufacturer();
    void UpdateSoundButtons();
    void UpdateLinkActions();
    void UpdateMaterialActions();
    void ApplyReadOnly();
    void ShowCombo(QComboBox* Combo, int32_t Index);
    void HideComboRows(QComboBox* Combo, const std::function<bool(int32_t)>& Visible);
    TField* Field(const char* Name) const;
    QVariant Value(const char* Name) const;
    void WriteField(const char* Name, const QVariant& Value);
    bool Editable() const { return !fOnlyRead && !fJustRead; }

    // Fields in the order of the series editor of the valve database.
    int32_t fValveTypeId = -1;
    TEnumSet<teCvValveClass> fVisibleValveClasses;
    TEnumSet<teCvHardClass> fVisibleHardClasses;
    int32_t fSavePoint = -1;
    int32_t fSLCSavePoint = -1;
    int32_t fSLCStartSavePoint = -1;
    int32_t fMatStartSavePoint = -1;
    bool fOnlyRead = false;
    bool FNewSeries = false;
    bool FParKelvo = false;
    bool fActualizeVT = true;
    bool fInitialized = false;
    bool fJustRead = false;
    int32_t fSeriesID = 0;

    TClientDataSet* fTable = nullptr;
    TDataModuleVDB* fDM = nullptr;
    // While the window sets its own controls: their change handlers stay still.
    bool fUpdating = false;
    // What the valve style last said of the flow direction.
    bool fFlowDirectionMatters = true;

    TDBFieldMapper* FMapper;
    QTabWidget* FPages = nullptr;
    QWidget* FPageGeneral = nullptr;
    QWidget* FPageInfo = nullptr;
    QWidget* FPageSound = nullptr;
    QWidget* FPageMaterials = nullptr;

    QComboBox* cxDBLookupComboBoxStandard = nullptr;
    QComboBox* cxDBLookupComboBoxManufacturer = nullptr;
    QLineEdit* cxDBEditSeriesName = nullptr;
    QComboBox* cxComboBoxValveType = nullptr;
    QComboBox* cxComboBoxDrosseltyp = nullptr;
    QComboBox* cxComboBoxDirection = nullptr;
    QComboBox* cxComboBoxKvCv = nullptr;
    QComboBox* cxComboBoxVFStandard = nullptr;
    QComboBox* cxComboBoxValveClass = nullptr;
    QComboBox* cxComboBoxGlobeClass = nullptr;
    QLabel* LabelGlobeClass = nullptr;
    QComboBox* cxComboBoxActuator = nullptr;
    QComboBox* cxComboBoxHardClass = nullptr;
    QComboBox* cxComboBoxSeatSealing = nullptr;
    QComboBox* cxComboBoxApplication = nullptr;
    QCheckBox* cxCheckBoxBalancedTrim = nullptr;
    QCheckBox* cxCheckBoxBellows = nullptr;
    QCheckBox* cxCheckBoxSteamConditioning = nullptr;
    QCheckBox* cxCheckBoxLowNoise = nullptr;
    QCheckBox* cxCheckBoxAntiCav = nullptr;
    QLabel* LabelSortOrder = nullptr;
    QLineEdit* cxDBSortOrder = nullptr;
    QCheckBox* cxCheckBoxHideSeries = nullptr;

    QLabel* LabelGermanDescription = nullptr;
    QLabel* LabelEnglishDescription = nullptr;
    QPlainTextEdit* cxDBMemoGermanDescription = nullptr;
    QPlainTextEdit* cxDBMemoEnglishDescription = nullptr;
    QLabel* LabelGermanLink = nullptr;
    QLabel* LabelEnglishLink = nullptr;
    QLineEdit* cxDBEditGermanLink = nullptr;
    QLineEdit* cxDBEditEnglishLink = nullptr;
    QAction* ActionGoToGerman = nullptr;
    QAction* ActionGoToEnglish = nullptr;

    QComboBox* cxComboBoxReferenceUnits = nullptr;
    QLabel* LabelCvr = nullptr;
    QLabel* LabelDr = nullptr;
    QLabel* LabelPr = nullptr;
    QLineEdit* cxDBEditCvr = nullptr;
    QLineEdit* cxDBEditDr = nullptr;
    QLineEdit* cxDBEditPr = nullptr;
    QLineEdit* cxDBEditA = nullptr;
    QLineEdit* cxDBEditB = nullptr;
    QLineEdit* cxDBEditRw = nullptr;
    QLineEdit* cxDBEditStP = nullptr;
    QLineEdit* cxDBEditAEta = nullptr;
    QLineEdit* cxDBEditAEtaLiq = nullptr;
    QPushButton* cxButtonEditLiqSoundTables = nullptr;
    QPushButton* cxButtonEditGasSoundTables = nullptr;

    QToolBar* FMaterialToolBar = nullptr;
    QAction* ActionNewMaterial = nullptr;
    QAction* ActionDeleteMaterial = nullptr;
    QTableView* FGridMaterials = nullptr;
    TDBGridModel* FModelMaterials = nullptr;

    QPushButton* FButtonOK = nullptr;
    QPushButton* FButtonCancel = nullptr;

    // The material selection over a material document of its own, made at
    // the first "Neu".
    std::unique_ptr<TSCMMaterial> fMaterialDocument;
    std::unique_ptr<TCalcSource> fMaterialSource;
    TDMaterial* DMaterial = nullptr;
};
