// The window that lists the calculation messages of one item beside its
// field, with context help; it closes as soon as the user clicks elsewhere.
#pragma once

#include "base/forms/FMinMax.h"

#include <QPointer>
#include <QString>

class QPushButton;
class TFilteredCalcMessager;

class TFormTrouble : public TFormMinMax {
    Q_OBJECT

public:
    explicit TFormTrouble(QWidget* AOwner = nullptr);
    ~TFormTrouble() override;

    TFilteredCalcMessager* FilteredCalcMessager() const { return FFilteredCalcMessager; }
    // Caption, help and place; shown without modality beside a control,
    // modally without one.
    void Execute(QWidget* AControl);
    // The help file chosen by Execute.
    const QString& HelpFile() const { return FHelpFile; }
    QWidget* ParentForm() const { return FParentForm; }
    // The help context of the window (F1) and of a listed message.
    int32_t FormHelpContext() const;
    int32_t MessageHelpContext(int32_t MessageNumber) const;

protected:
    bool event(QEvent* Event) override;

private:
    TFilteredCalcMessager* FFilteredCalcMessager;
    QPushButton* FButtonClose;
    QPointer<QWidget> FParentForm;
    QString FHelpFile;
};
