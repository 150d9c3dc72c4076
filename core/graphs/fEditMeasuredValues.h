// "Messwerte": a modal grid editor for measured points (x, y) of two
// calculation parameters whose units the user may change. The caller hands
// over a chart point series and the two parameters; the editor shows the
// points in the parameters' current units and writes them back into the
// series when the user confirms. It neither owns nor frees the series or the
// parameters; units are changed on the parameters themselves.
#pragma once

#include "core/windows/FFluvon.h"

#include <QPointer>
#include <QVariant>

#include <cstdint>

class QAction;
class QPushButton;
class QTableView;
class QXYSeries;
class TCalcSource;
class TClientDataSet;
class TField;
class TFormMVUnits;
class TMeasuredValuesModel;
class tVarQuantityParameter;

class TFormEditMeasuredValues : public TFormFluvon {
    Q_OBJECT

public:
    explicit TFormEditMeasuredValues(QWidget* AOwner = nullptr);
    ~TFormEditMeasuredValues() override;

    // Loads the series into the editor; the caller then shows it modally.
    // With SetBackUnits the series holds unit-0 values and the editor opens
    // in the units last chosen (-1: the parameter's current unit).
    virtual void Initialize(QXYSeries* MeasuredValues, tVarQuantityParameter* x,
                            tVarQuantityParameter* y, TCalcSource* CalcSource, bool SetBackUnits,
                            int32_t LastUnitx, int32_t LastUnity);
    // "Ok": writes the records back into the series.
    virtual void ReturnMeasuredValues();
    // Finishes a pending edit: a new record without x, or any record without
    // y, is dropped; otherwise it is posted, and a failing post cancels it.
    virtual void PostRecords();
    // The data set refused to post a record.
    virtual void DoPostError() {}

    QXYSeries* MeasuredValues() const;
    tVarQuantityParameter* x() const;
    tVarQuantityParameter* y() const;
    TCalcSource* CalcSourceMV() const;
    // Changes the user made since Initialize.
    bool ValuesChanged() const;
    bool ValuesDeleted() const { return fValuesDeleted; }
    void SetValuesDeleted(bool Value) { fValuesDeleted = Value; }
    int32_t LastUnitx() const { return fLastUnitx; }
    int32_t LastUnity() const { return fLastUnity; }

    // The actions.
    void ActionNewExecute();
    void ActionCutExecute();
    void ActionDeleteAllExecute();
    void ActionCopyToClipboardExecute();
    void ActionPasteFromClipboardExecute();
    void ActionFlipValuesExecute();
    void ActionNormalizeExecute();
    void ActionCalculatorExecute();
    void ActionUnitsExecute();
    // Converts the column's values from one unit of its parameter to another.
    void ConvertX(int32_t FromUnit, int32_t ToUnit);
    void ConvertY(int32_t FromUnit, int32_t ToUnit);

    TClientDataSet* DataSet() const { return fDataSet; }
    QTableView* Grid() const { return fGrid; }
    QAction* FindAction(const QString& Name) const;
    QPushButton* ButtonOk() const { return fButtonOk; }
    // The row the user types a new point into (after the records).
    bool NewItemRowVisible() const;
    // What the new-item row holds so far (null: nothing typed).
    QVariant PendingX() const;
    QVariant PendingY() const;

protected:
    // Shows the units dialog modally; its result.
    virtual int ExecuteUnits(TFormMVUnits& Dialog);
    // Shows the calculator modally with Value; true and the new value on OK.
    virtual bool ExecuteCalculator(Extended& Value);
    void closeEvent(QCloseEvent* Event) override;
    // A point typed into the new-item row, before it becomes a record:
    // subclasses may complete it or refuse it (false).
    virtual bool CompletePoint(QVariant& X, QVariant& Y);
    // Empties the data set and resets the running number.
    void EmptyDataSet();
    // Appends and posts one record with the next running number.
    bool AppendRecord(const QVariant& X, const QVariant& Y);
    // After a point typed into the grid became a record: the grid goes on
    // at the new-item row, with the focus.
    void ContinueOnNewRow();
    // The caption of the column x (0) or y (1).
    void SetColumnTitle(int Column, const QString& Title);
    QString ColumnTitle(int Column) const;

private:
    void CreateActions();
    void UpdateActions();
    void SetColumnCaption(int Column, const tVarQuantityParameter* Parameter);
    void Convert(TField* Field, const tVarQuantityParameter* Parameter, int32_t FromUnit,
                 int32_t ToUnit);
    // The field of the focused grid column; none for the number column.
    TField* FocusedField() const;
    // A cell editor of the grid is open.
    bool GridEditing() const;
    void OkClick();

    QPointer<QXYSeries> fMeasuredValues;
    QPointer<tVarQuantityParameter> fx;
    QPointer<tVarQuantityParameter> fy;
    QPointer<TCalcSource> fCalcSource;
    bool fSetBackUnits = false;
    bool fValuesDeleted = false;
    int32_t fLastUnitx = -1;
    int32_t fLastUnity = -1;
    // The running record number: No of the last record entered.
    int32_t fRecordNo = 0;

    TClientDataSet* fDataSet = nullptr;
    TField* fFieldX = nullptr;
    TField* fFieldY = nullptr;
    TField* fFieldNo = nullptr;
    TMeasuredValuesModel* fModel = nullptr;
    QTableView* fGrid = nullptr;
    QPushButton* fButtonOk = nullptr;
    QPushButton* fButtonCancel = nullptr;

    friend class TMeasuredValuesModel;
};
