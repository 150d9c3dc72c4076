// The window with the information about a calculation control and the item
// bound to it: for now the item's name, caption and short caption and the
// control's name, read-only.
#pragma once

#include "base/forms/FMinMax.h"

#include <QPointer>
#include <QString>

class QLineEdit;
class TCalcItem;

class TFormItemInfo : public TFormMinMax {
    Q_OBJECT

public:
    explicit TFormItemInfo(QWidget* AOwner = nullptr);

    TCalcItem* CalcItem() const { return FCalcItem.data(); }
    void SetCalcItem(TCalcItem* Value);
    QWidget* CalcControl() const { return FCalcControl.data(); }
    void SetCalcControl(QWidget* Value);
    // The name shown; a user-defined field shows its own name instead of
    // its placeholder item's.
    const QString& ItemName() const { return FItemName; }
    void SetItemName(const QString& Value);
    // The help topic file of the control's context, when there is one.
    const QString& HelpFileName() const { return FHelpFileName; }
    void SetHelpFileName(const QString& Value);
    // Fills the fields from the item and the control ("-" without them).
    void RefreshInfos();
    // The fields "Name:", "Caption:", "ShortCaption:" and "Control:".
    QLineEdit* EditName = nullptr;
    QLineEdit* EditCaption = nullptr;
    QLineEdit* EditShortCaption = nullptr;
    QLineEdit* EditControl = nullptr;

protected:
    void showEvent(QShowEvent* Event) override;

private:
    QPointer<TCalcItem> FCalcItem;
    QPointer<QWidget> FCalcControl;
    QString FItemName;
    QString FHelpFileName;
};
