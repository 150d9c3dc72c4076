// The material window: the engineer names the material; OK writes the name
// into the document's material-name item, from which the module derives the
// rest, and records one undo step. Nothing changes before OK.
#pragma once

#include "base/declarations/BasicDecl.h"
#include "core/database/UDBInterface.h"
#include "core/substances/FValueDialog.h"

#include <QPointer>
#include <vector>

class QLineEdit;
class QPushButton;
class TCalcItem;
class TCalcParameter;

class TFormMaterial : public TFormValueDialog {
    Q_OBJECT

public:
    TFormMaterial(QWidget* AOwner, teMaterialDialogCaller ACaller);

    teMaterialDialogCaller Caller() const { return fCaller; }
    // The items handed over by the opener; each may be nullptr, the window
    // needs the material-name item to change anything.
    void SetMatNameItem(TCalcItem* Value);
    TCalcItem* MatNameItem() const { return FMatNameItem.data(); }
    void SetMatDINNoItem(TCalcItem* Value) { FMatDINNoItem = Value; }
    TCalcItem* MatDINNoItem() const { return FMatDINNoItem.data(); }
    void SetConditionItem(TCalcItem* Value) { FConditionItem = Value; }
    void SetTMinParameter(TCalcParameter* Value) { FTMin = Value; }
    void SetTMaxParameter(TCalcParameter* Value) { FTMax = Value; }
    void SetAvailableMaterials(const std::vector<tMaterialListItem>& Value) { FAvailable = Value; }
    const std::vector<tMaterialListItem>& AvailableMaterials() const { return FAvailable; }

    // The material name OK writes.
    QLineEdit* EditName() const { return FEditName; }
    QPushButton* ButtonOk() const { return FButtonOk; }
    QPushButton* ButtonCancel() const { return FButtonCancel; }

private:
    void OkClick();

    teMaterialDialogCaller fCaller;
    QPointer<TCalcItem> FMatNameItem;
    QPointer<TCalcItem> FMatDINNoItem;
    QPointer<TCalcItem> FConditionItem;
    QPointer<TCalcParameter> FTMin;
    QPointer<TCalcParameter> FTMax;
    std::vector<tMaterialListItem> FAvailable;
    QLineEdit* FEditName = nullptr;
    QPushButton* FButtonOk = nullptr;
    QPushButton* FButtonCancel = nullptr;
};
