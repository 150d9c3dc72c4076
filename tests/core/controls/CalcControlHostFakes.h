// Stand-ins for what holds calculation controls on a page: an auto-aligning
// group box and a control grid that record what the controls tell them, a
// numeric field with the properties the dialog routines read, and a window
// that records requests for item information.
#pragma once

#include "core/controls/CalcValueDialog.h"
#include "core/controls/ItemControls.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/windows/FFluvon.h"

#include <QPointer>
#include <QWidget>
#include <vector>

class TFakeAutoAlignGroupBox : public QWidget, public IAutoAlignGroupBox {
    Q_OBJECT

public:
    explicit TFakeAutoAlignGroupBox(QWidget* Parent = nullptr) : QWidget(Parent) {}

    TEDetailLevel GetDetailLevel() const override { return Level; }
    // Every child takes the box's level.
    void SetDetailLevel(TEDetailLevel Value) override {
        Level = Value;
        for (QObject* child : children())
            ItemControls::SetDetailLevelOfControl(child, Value);
    }
    void SetDetailValid(bool Value) override {
        if (!Value) ++Invalidations;
    }
    void RefreshDetailLevel() override { ++DetailRefreshes; }
    void RefreshVisible() override { ++VisibleRefreshes; }
    void MakeVisible() override { ++MadeVisible; }

    TEDetailLevel Level = dlLow;
    int MadeVisible = 0;
    int Invalidations = 0;
    int DetailRefreshes = 0;
    int VisibleRefreshes = 0;
};

class TFakeCalcControlGrid : public QWidget, public ICalcControlGrid {
    Q_OBJECT

public:
    explicit TFakeCalcControlGrid(QWidget* Parent = nullptr) : QWidget(Parent) {}

    void RefreshVisible() override { ++VisibleRefreshes; }
    void Hoover(QWidget* Control, TColor Color) override {
        HooverControl = Control;
        Colors.push_back(Color);
    }

    int VisibleRefreshes = 0;
    QWidget* HooverControl = nullptr;
    std::vector<TColor> Colors;
};

class TFakeNumField : public QWidget {
    Q_OBJECT
    Q_PROPERTY(TCalcSource* CalcSource READ CalcSource WRITE SetCalcSource)
    Q_PROPERTY(QString CalcParameterName READ CalcParameterName WRITE SetCalcParameterName)
    Q_PROPERTY(bool DialogAutoConnect READ DialogAutoConnect WRITE SetDialogAutoConnect)
    Q_PROPERTY(TCalcValueDialog* Dialog READ Dialog WRITE SetDialog)

public:
    explicit TFakeNumField(QWidget* Parent = nullptr) : QWidget(Parent) {}

    TCalcSource* CalcSource() const { return fSource; }
    void SetCalcSource(TCalcSource* Value) { fSource = Value; }
    QString CalcParameterName() const { return fName; }
    void SetCalcParameterName(const QString& Value) { fName = Value; }
    bool DialogAutoConnect() const { return fAutoConnect; }
    void SetDialogAutoConnect(bool Value) { fAutoConnect = Value; }
    TCalcValueDialog* Dialog() const { return fDialog; }
    void SetDialog(TCalcValueDialog* Value) { fDialog = Value; }

private:
    QPointer<TCalcSource> fSource;
    QString fName;
    bool fAutoConnect = true;
    QPointer<TCalcValueDialog> fDialog;
};

class TRecordingFormFluvon : public TFormFluvon {
    Q_OBJECT

public:
    using TFormFluvon::TFormFluvon;
    void ShowControlInfos(QWidget* AControl) override { Shown.push_back(AControl); }

    std::vector<QWidget*> Shown;
};
