// A small calculation document for the tests of the calculation controls: a
// parameter, an on/off switch, a list switch, a multi-state switch and a
// text item (and a date for the date-time rules); the multi-state switch is a
// list switch, since a published item must be of a class documents may hold. It counts its
// calculations and reports a missing pressure; TControlsTestBinding binds it to a calculation
// source as a window does.
#pragma once

#include "core/framework/CompCalcLink.h"

#include <QString>
#include <memory>

class TControlsMainModule : public TMainCalcModule {
    Q_OBJECT
    Q_PROPERTY(TInputParameter* Pressure READ Pressure WRITE SetPressure)
    Q_PROPERTY(TCalcSwitch* Heating READ Heating WRITE SetHeating)
    Q_PROPERTY(TCalcListSwitch* Medium READ Medium WRITE SetMedium)
    Q_PROPERTY(TCalcListSwitch* Mode READ Mode WRITE SetMode)
    Q_PROPERTY(TCalcRelevantString* Remark READ Remark WRITE SetRemark)
    Q_PROPERTY(TInputParameter* Date READ Date WRITE SetDate)

public:
    Q_INVOKABLE explicit TControlsMainModule(QObject* AOwner = nullptr)
        : TMainCalcModule(AOwner), fPressure(new TInputParameter(this, qPressureBar)),
          fHeating(new TCalcSwitch(this)), fMedium(new TCalcListSwitch(this)),
          fMode(new TCalcListSwitch(this)), fRemark(new TCalcRelevantString(this)),
          fDate(new TInputParameter(this, qDateTime)) {
        fPressure->SetCaption(QStringLiteral("Eintrittsdruck"));
        fPressure->SetShortCaption(QStringLiteral("p1"));
        fHeating->SetCaption(QStringLiteral("Beheizung"));
        fHeating->SetShortCaption(QStringLiteral("Heizung"));
        fMedium->SetCaption(QStringLiteral("Medium"));
        fMedium->AssignValues(QStringLiteral("Wasser\nLuft\nDampf"));
        fMode->SetCaption(QStringLiteral("Betriebsart"));
        fMode->SetShortCaption(QStringLiteral("Art"));
        fMode->AssignValues(QStringLiteral("A\nB"));
        fRemark->SetCaption(QStringLiteral("Bemerkung"));
        fDate->SetCaption(QStringLiteral("Datum"));
        BuildParameterList();
    }

    void Calculate() override {
        IncCalcCounter();
        DoBeforeCalculate();
        ++Calculations;
        // The pressure takes part in every calculation; missing, it is reported.
        fPressure->SetIsUsed(true);
        TCalcItem* const items[] = {fPressure};
        CheckParameters(items, false);
        DoAfterCalculate();
    }

    TInputParameter* Pressure() const { return fPressure; }
    void SetPressure(TInputParameter* Value) { fPressure = Value; }
    TCalcSwitch* Heating() const { return fHeating; }
    void SetHeating(TCalcSwitch* Value) { fHeating = Value; }
    TCalcListSwitch* Medium() const { return fMedium; }
    void SetMedium(TCalcListSwitch* Value) { fMedium = Value; }
    TCalcListSwitch* Mode() const { return fMode; }
    void SetMode(TCalcListSwitch* Value) { fMode = Value; }
    TCalcRelevantString* Remark() const { return fRemark; }
    void SetRemark(TCalcRelevantString* Value) { fRemark = Value; }
    TInputParameter* Date() const { return fDate; }
    void SetDate(TInputParameter* Value) { fDate = Value; }

    int Calculations = 0;

private:
    TInputParameter* fPressure;
    TCalcSwitch* fHeating;
    TCalcListSwitch* fMedium;
    TCalcListSwitch* fMode;
    TCalcRelevantString* fRemark;
    TInputParameter* fDate;
};

// The document; undo records and auto-save stay out of the way.
class TControlsDocument : public TSuperCalcModule {
    Q_OBJECT

public:
    Q_INVOKABLE explicit TControlsDocument(QObject* AOwner = nullptr) : TSuperCalcModule(AOwner) {
        auto* main = new TControlsMainModule(this);
        main->setObjectName(QStringLiteral("MainModule"));
        SetMainCalcModule(main);
        Init();
        AfterCreate();
    }

    QString FileExtension() const override { return QStringLiteral("FCT"); }
    QString GetModuleId() const override { return QStringLiteral("Steuerelemente"); }
    QString ModuleDescription() const override { return QStringLiteral("Steuerelemente"); }
    void AddToHistory() override {}
    void CheckAutoSave() override {}

    TControlsMainModule* Main() const { return static_cast<TControlsMainModule*>(fMainCalcModule); }
};

// The document set up as a window sets it up: reset, active, reporting to a
// message container of its own, and shown through one calculation source.
struct TControlsTestBinding {
    TControlsTestBinding() {
        source.setObjectName(QStringLiteral("CalcSource1"));
        document.SetCalcMessages(&container);
        container.SetActive(true);
        document.Storno();
        document.SetActive(true);
        source.SetLinkedCalcModule(&document);
        document.Main()->Calculations = 0;
    }

    TControlsMainModule* Main() const { return document.Main(); }
    int Calculations() const { return document.Main()->Calculations; }

    TCalcMessageContainer container;
    TControlsDocument document;
    TCalcSource source;
};
