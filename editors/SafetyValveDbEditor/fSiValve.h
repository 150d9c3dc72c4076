// "Ventildaten": one valve of the open safety-valve database in an entry
// document of its own, its nominal data in bound fields and its four
// discharge-coefficient curves entered or re-fitted in the regression
// window. "Ok" hands the document to the database, which stores the valve
// in place of the one opened (or beside it, for a copy).
#pragma once

#include "core/windows/FFluvon.h"
#include "modules/safetyvalves/UDBSafetyValvesInterface.h"

#include <array>
#include <cstdint>

class QAction;
class QLabel;
class QPushButton;
class QScrollArea;
class TAutoAlignGroupBox;
class TCalcModule;
class TCalcParameter;
class TCalcSource;
class TClientDataSet;
class TFormMainRegression;
class TFormShowAllFunctions;
class TFormShowFunction;
class TSCMRegression;
class TSCMaSValve;

class TFormEditSIValve : public TFormFluvon {
    Q_OBJECT

public:
    explicit TFormEditSIValve(QWidget* AOwner = nullptr);
    ~TFormEditSIValve() override;

    // Maker mode (passed to the document, which flags the stored valve by
    // it) and whether the valve is the maker's; set before Init. Outside
    // maker mode a maker valve is shown and nothing can be changed.
    void SetParKelvo(bool Value);
    void SetValveByKelvo(bool Value);
    bool ParKelvo() const { return FParKelvo; }
    bool ValveByKelvo() const { return FValveByKelvo; }

    // Loads valve VId of series SId of manufacturer MId; ADataSet is the
    // valve table the caller takes back with UndoChanges. With copymode
    // "Ok" stores a new valve beside the source.
    void Init(int32_t MId, int32_t SId, int32_t VId, TClientDataSet* ADataSet, bool copymode);
    void UndoChanges();
    // "Alle anzeigen".
    void ShowCurves();
    bool DataChanged() const { return FDataChanged; }
    void SetDataChanged(bool Value) { FDataChanged = Value; }

    // ---- Curves ----
    enum TECurveTool : uint8_t { ctNew, ctDelete, ctShow, ctEdit };
    QAction* CurveAction(teAWs2 Kind, TECurveTool Tool) const;
    QAction* ActionShowAllCurve() const { return fActionShowAllCurve; }
    // Whether a curve of the kind is entered.
    bool CurveEntered(teAWs2 Kind) const;
    void InsertCurve(teAWs2 Kind);
    void DeleteCurve(teAWs2 Kind, bool Ask);
    void ShowCurve(teAWs2 Kind);
    void EditCurve(teAWs2 Kind);
    // The fit of R as the curve of Kind, with R's measured values.
    void ReturnFromRegression(TSCMRegression* R, teAWs2 Kind);
    // The close check of the regression window.
    void BeforeCloseEvent(TFormMainRegression* Sender, bool& CanClose);
    void SetToolbuttonsEnabled();
    // The measured points of every curve from the database.
    void LoadMeasuredValues();

    // The stored function types 0 to 5 and the regression types, both ways.
    static int32_t FunctionTypeOf(int32_t RegressionType);
    static int32_t RegressionTypeOf(int32_t FunctionType);

    // "Ok": stores the valve; a refused valve keeps the window open.
    void ButtonOKClick();

    TSCMaSValve* SCMaSValve1() const { return fSCMaSValve1; }
    TCalcSource* CalcSource1() const { return fCalcSource1; }
    QPushButton* ButtonOK() const { return fButtonOK; }
    QPushButton* ButtonCancel() const { return fButtonCancel; }
    // Says which of the standard's DN and PN lists are empty; hidden when none is.
    QLabel* LabelEmptyLists() const { return fLabelEmptyLists; }
    QScrollArea* ScrollBox() const { return fScrollBox; }

protected:
    // The modal steps; tests answer them.
    virtual int ExecuteRegression(TFormMainRegression& Window);
    virtual int ExecuteShowFunction(TFormShowFunction& Window);
    virtual int ExecuteShowAllCurves(TFormShowAllFunctions& Window);

private:
    void CreateControls();
    QWidget* NewCurveTools(teAWs2 Kind, const QString& Caption);
    void CheckReadOnly();
    // The DN and PN lists of the valve's standard, and the note of an empty one.
    void FillSizeLists();
    tAlphaWFunctionDescription2* Curve(teAWs2 Kind) const;

    int32_t fSavePoint = -1;
    bool fCopyMode = false;
    bool fUpdateMeasuredValues = false;
    bool FDataChanged = false;
    bool FParKelvo = false;
    bool FValveByKelvo = false;
    bool fCurveIsEmpty = false;
    int32_t fValveId = -1;
    // The kind whose regression window is open.
    teAWs2 fEditedKind = aw2Undef;
    TClientDataSet* fDataSet = nullptr;
    TSCMaSValve* fSCMaSValve1 = nullptr;
    TCalcSource* fCalcSource1 = nullptr;
    QScrollArea* fScrollBox = nullptr;
    TAutoAlignGroupBox* fTop = nullptr;
    QAction* fActionShowAllCurve = nullptr;
    std::array<std::array<QAction*, 4>, 5> fCurveActions{};
    QLabel* fLabelEmptyLists = nullptr;
    QPushButton* fButtonOK = nullptr;
    QPushButton* fButtonCancel = nullptr;
};
