// The characteristics object of a control-valve calculation dialog: results
// of the control-valve document at a stroke or a relative flow, the stroke
// of a mass flow, the items of the ruler panel as parameter objects and
// pictures of the charts, all through the pressure-curves window of the
// dialog's module window. A window without one answers empty.
#pragma once

#include "automation/ComObj.h"

#include <QPointer>
#include <QString>
#include <QVariant>

#include <memory>
#include <utility>
#include <vector>

class TCustomSCM3ControlValves;
class TFormCharAsTable;
class TFormFluvonMain;
class TFormPressureCurves;
class TParameter;
class TParameterComp;

class TCVCharacteristics : public TAutoObject {
    Q_OBJECT

public:
    // AParent is the dialog that made it for its window.
    TCVCharacteristics(TAutoObject* AApplication, TAutoObject* AParent,
                       TFormFluvonMain* AModuleForm);
    // Made by a client through the class factory: no window, nothing to find.
    TCVCharacteristics();
    ~TCVCharacteristics() override;
    QWidget* BoxOwner() const override;

    // Looked up on every use; none when the window has no such window.
    TFormPressureCurves* CurvesForm() const;
    TFormCharAsTable* Table() const;
    // The copy of the dialog's document the table calculates on.
    TCustomSCM3ControlValves* CharDocument() const;

    int32_t ParamCount() const { return int32_t(FParameterList.size()); }
    // From 1; none outside.
    TParameter* Params(int32_t Index) const;
    TParameter* ParamByName(const QString& Name) const;
    // From 1; -1 (with the index error unless muted) for an unknown name.
    int32_t IndexOfParam(const QString& ParamName) const;
    QString ParamList() const;
    // Strokes and Q in percent; values in the document's units; empty text
    // where there is nothing to read.
    QVariant ParamOfStroke(double Stroke, const QString& ParamName);
    QVariant ParamOfQ(double Q, const QString& ParamName);
    void SetStroke(double Stroke);
    // The stroke (5 to 100) whose flow comes nearest to Qm.
    double StrokeOfQm(double Qm);
    void Refresh();
    // GraphIndex 1 to 4 one chart, any other all four.
    void SaveGraphic(const QString& FileName, int32_t GraphIndex, int32_t Width, int32_t Height);

private:
    void AddMembers();
    void BuildParameterList();
    int32_t IndexOfParamQuiet(const QString& Name) const;
    bool MuteExceptions() const;

    QPointer<TFormFluvonMain> FModuleForm;
    std::vector<std::pair<QString, std::unique_ptr<TParameterComp>>> FParameterList;
    std::unique_ptr<TParameterComp> ParamDummy;
};
