// The resistor stage table "Widerstandsstrukturen": one row per stage of a
// multi-stage resistor structure, the columns of a resistor list view of the
// document, and the editing of the stage values that the owner's variant
// hands back to its document. Modal: the owner fills it, shows it and frees it.
#pragma once

#include "base/declarations/BasicDecl.h"
#include "base/rtl/Extended.h"
#include "core/windows/FFluvon.h"

#include <QPointer>

#include <vector>

class QAction;
class QComboBox;
class QFileDialog;
class QLabel;
class QPushButton;
class QSpinBox;
class QTableView;
class QToolBar;
class TCalcParameter;
class TClientDataSet;
class TDBGridModel;
class TSuperCalcModule;
class tDescriptionListViewResistor;
struct tAResistor;

class TFormResistorDetailsCustom : public TFormFluvon {
    Q_OBJECT

public:
    explicit TFormResistorDetailsCustom(QWidget* AOwner = nullptr);
    ~TFormResistorDetailsCustom() override;

    // Fills the table from the view's rows of operating point Op (from 0)
    // and remembers the document, its five stage lists (refilled in place
    // on write-back), the identifier and the view.
    void InitResistors(TSuperCalcModule* SCM, int32_t NoOfValidOps,
                       TEResistorCalcKind ResistorCalcKind, std::vector<Extended>* KvList,
                       std::vector<Extended>* DList, std::vector<Extended>* NList,
                       std::vector<Extended>* P1List, std::vector<Extended>* DNList,
                       const QString& Identifier, tDescriptionListViewResistor* ListView,
                       int32_t StageCount, int32_t Op, const QString& KvCaption);

    // Enables the editing by kind and operating point; with EnterEditMode an
    // enabled editing is switched on, a disabled one is always switched off.
    void CheckActions(bool EnterEditMode);
    // Switches the edit mode to the check of "Bearbeiten": asks first
    // whether pending changes are taken over.
    void ActionEditResistorsExecute();
    // "Wollen Sie die Aenderungen uebernehmen?" when the table holds changes:
    // Yes writes them back, No discards them.
    void TestOnChanges();
    // Leaves the edit mode (with the question about pending changes).
    void CancelEdit();
    // Writes the table back into the document for operating point Op; false
    // when a value had to be corrected or is refused (the table stays open).
    virtual bool ApplyChanges(int32_t Op) = 0;
    // Fills the table again for operating point Op.
    virtual void RefreshOp(int32_t Op) = 0;
    // The grid fields of the pressure column and of the column edited in
    // a recalculation.
    virtual QString GetPFieldName() const;
    virtual QString GetInputFieldName() const;
    // Stores the kind shown.
    virtual void SetResistorCalcKind(TEResistorCalcKind Value);

    // The handlers of the bars and the grid.
    void dxBarSpinEditOpChange();
    void dxBarComboMethodChange();
    void cxGrid1DBTableView1DblClick();
    // "Speichern als...": the whole grid in the format of the chosen extension.
    void ActionSaveExecute();
    // "Kopieren": every row of the grid as text on the clipboard.
    void ActionClipboardExecute();
    void ActionApplyExecute();
    // "OK": writes back and closes unless the write-back reports a correction.
    void ButtonOKClick();

    int32_t Index() const { return fIndex; }
    int32_t NoOfValidOps() const { return fNoOfValidOps; }
    TEResistorCalcKind ResistorCalcKind() const { return fResistorCalcKind; }
    const QString& Identifier() const { return fIdentifier; }
    TSuperCalcModule* SCM() const;
    tDescriptionListViewResistor* DescriptionListView() const;
    // The grid column of a field ("F6"); -1 when the grid has none.
    int ColumnOfField(const QString& FieldName) const;
    // Whether the table holds changes not yet written back.
    bool HasChanges() const;

    QToolBar* ToolBar = nullptr;
    QSpinBox* dxBarSpinEditOp = nullptr;
    QComboBox* dxBarComboMethod = nullptr;
    QAction* ActionSave = nullptr;
    QAction* ActionClipboard = nullptr;
    QAction* ActionEditResistors = nullptr;
    QAction* ActionApply = nullptr;
    QTableView* cxGrid1 = nullptr;
    TClientDataSet* ClientDataSet1 = nullptr;
    QPushButton* ButtonOK = nullptr;
    QPushButton* ButtonCancel = nullptr;
    QPushButton* ButtonApply = nullptr;
    QWidget* PanelBottom = nullptr;

protected:
    // Shows the save dialog modally; its result.
    virtual int ExecuteSaveDialog(QFileDialog& Dialog);
    // An entered nominal size below its lower limit divided by this is too
    // small; a raised stage pressure lies this factor above the vapour pressure.
    static constexpr Extended cDNTolerance = 1.07L;
    static constexpr Extended cAboveVapourPressure = 1.005L;
    // The method combo with the three kinds of calculation, translated.
    void SetMethodCaptions(const TCaptions<TEResistorCalcKind>& Captions);
    // The field of the current row converted from the unit the item shows
    // into the base unit; undefined for an empty field or without the item.
    Extended FieldValue(const QString& FieldName, const TCalcParameter* Item) const;
    // The nominal size of the current row (in the unit of DNV) for Stage:
    // below the lower limit of the resistor type divided by cDNTolerance it
    // becomes the type's replacement and Raised is set. False for a type
    // whose sizes are not taken.
    bool StageSize(teResistorType Type, const tAResistor& Stage, bool Liquid,
                   const TCalcParameter* DNV, Extended& Size, bool& Raised) const;
    TDBGridModel* GridModel() const;
    // The spin edit and its caption in the tool bar.
    QAction* fSpinEditAction = nullptr;

    int32_t fIndex = 0;
    QPointer<TSuperCalcModule> fSCM;
    std::vector<Extended>* fResistorKvList = nullptr;
    std::vector<Extended>* fResistorDList = nullptr;
    std::vector<Extended>* fResistorNList = nullptr;
    std::vector<Extended>* fResistorP1List = nullptr;
    std::vector<Extended>* fResistorDNList = nullptr;
    int32_t fNoOfValidOps = 0;
    TEResistorCalcKind fResistorCalcKind = rkDesignAuto;
    QString fIdentifier;
    QPointer<tDescriptionListViewResistor> fDescriptionListView;

private:
    // Editable, focusable, bold and painted in the input colours, or none of it.
    void SetColumnEditing(const QString& FieldName, bool Editing);
    // Filling the bars moves no handler.
    bool fFilling = false;
};
