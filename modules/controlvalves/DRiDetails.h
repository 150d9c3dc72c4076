// The value dialog of a reliability index: opens the analysis of the index
// of one operating point of a control-valve document modally.
#pragma once

#include "core/controls/CalcValueDialog.h"

#include <cstdint>

class TCustomSCM3ControlValves;
class TFormRiDetails;

class TDRiDetails : public TCalcValueDialog {
    Q_OBJECT
    Q_PROPERTY(int OP READ OP WRITE SetOP)

public:
    // Operating point 1, icon 2 and the drop-down button forced.
    explicit TDRiDetails(QObject* AOwner = nullptr);
    ~TDRiDetails() override;

    // The operating point: 2, 3, otherwise the first.
    int32_t OP() const { return FOP; }
    void SetOP(int32_t Value) { FOP = Value; }
    // The linked control-valve document, or none.
    TCustomSCM3ControlValves* SCM() const;
    // The window while it is open.
    TFormRiDetails* FormRiDetails() const { return fFormRiDetails; }

    // Raises without a calculation source, like every value dialog. Opens
    // nothing on a module that is no control-valve document or while the
    // index of the point is undefined; otherwise the analysis of the point.
    void Execute(QObject* Sender) override;
    QString GetCaption() override;

protected:
    // The open window set up for the point of the document.
    virtual void InitForm(TFormRiDetails& Form);
    // Shows the window modally; its result.
    virtual int ExecuteForm(TFormRiDetails& Form);

private:
    TFormRiDetails* fFormRiDetails = nullptr;
    int32_t FOP = 1;
};
