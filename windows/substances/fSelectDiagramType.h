// The dialog that chooses what a property diagram shows: one parameter of
// the calculation, which the graph window then draws.
#pragma once

#include "base/forms/FMinMax.h"

#include <QPointer>

class QComboBox;
class TCalcSource;
class TFormShowGraphics;

class TfSelectDiagramType : public TFormMinMax {
    Q_OBJECT

public:
    explicit TfSelectDiagramType(QWidget* AOwner = nullptr);

    // Lists the parameters of the source's document in name order; OK hands
    // the chosen one to the graph window with Flag.
    void InitCalcSources(TCalcSource* Source, TFormShowGraphics* Graph, bool Flag);
    QComboBox* ComboParameter() const { return fComboParameter; }
    // OK with a parameter the graph window can show.
    void accept() override;

private:
    QPointer<TCalcSource> fSource;
    QPointer<TFormShowGraphics> fGraph;
    bool fFlag = false;
    QComboBox* fComboParameter;
};
