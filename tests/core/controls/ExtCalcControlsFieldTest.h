// A document for the numeric-field tests: parameters of three quantities
// (pressure, temperature, a count), an on/off switch and a list switch, bound
// to one source. A missing pressure is reported.
#pragma once

#include "core/framework/CompCalcLink.h"

// The Q_PROPERTY entries expose the five items by name, so a control can be bound to one of them
// by a string such as "Pressure".
class TFieldTestModule : public TMainCalcModule {
    Q_OBJECT
    Q_PROPERTY(TInputParameter* Pressure READ Pressure WRITE SetPressure)
    Q_PROPERTY(TInputParameter* Temperature READ Temperature WRITE SetTemperature)
    Q_PROPERTY(TInputParameter* Count READ Count WRITE SetCount)
    Q_PROPERTY(TCalcListSwitch* Mode READ Mode WRITE SetMode)
    Q_PROPERTY(TCalcSwitch* Heating READ Heating WRITE SetHeating)

public:
    // Each item gets the module as its owner. BuildParameterList comes last, when all five items
    // exist and have their captions and states.
    Q_INVOKABLE explicit TFieldTestModule(QObject* AOwner = nullptr)
        : TMainCalcModule(AOwner), fPressure(new TInputParameter(this, qPressureBar)),
          fTemperature(new TInputParameter(this, qTemperature)),
          fCount(new TInputParameter(this, qInteger)), fMode(new TCalcListSwitch(this)),
          fHeating(new TCalcSwitch(this)) {
        fPressure->SetCaption(QStringLiteral("Eintrittsdruck"));
        fPressure->SetShortCaption(QStringLiteral("p1"));
        fTemperature->SetCaption(QStringLiteral("Eintrittstemperatur des Mediums vor dem Ventil"));
        fTemperature->SetShortCaption(QStringLiteral("T1"));
        fCount->SetCaption(QStringLiteral("Anzahl"));
        fCount->SetShortCaption(QStringLiteral("n"));
        fMode->SetCaption(QStringLiteral("Betriebsart"));
        fMode->SetShortCaption(QStringLiteral("Art"));
        // A line break separates the states, so the switch gets two: A with index 0 and B with
        // index 1.
        fMode->AssignValues(QStringLiteral("A\nB"));
        fHeating->SetCaption(QStringLiteral("Beheizung"));
        fHeating->SetShortCaption(QStringLiteral("Heizung"));
        BuildParameterList();
    }

    void Calculate() override {
        IncCalcCounter();
        DoBeforeCalculate();
        fPressure->SetIsUsed(true);
        // Only the pressure is handed to the check. Temperature and count can stay empty without
        // this call looking at them.
        TCalcItem* const items[] = {fPressure};
        CheckParameters(items, false);
        DoAfterCalculate();
    }

    TInputParameter* Pressure() const { return fPressure; }
    // The setters just replace the pointer; they neither delete the former item nor build the
    // parameter list again.
    void SetPressure(TInputParameter* Value) { fPressure = Value; }
    TInputParameter* Temperature() const { return fTemperature; }
    void SetTemperature(TInputParameter* Value) { fTemperature = Value; }
    TInputParameter* Count() const { return fCount; }
    void SetCount(TInputParameter* Value) { fCount = Value; }
    TCalcListSwitch* Mode() const { return fMode; }
    void SetMode(TCalcListSwitch* Value) { fMode = Value; }
    TCalcSwitch* Heating() const { return fHeating; }
    void SetHeating(TCalcSwitch* Value) { fHeating = Value; }

private:
    TInputParameter* fPressure;
    TInputParameter* fTemperature;
    TInputParameter* fCount;
    TCalcListSwitch* fMode;
    TCalcSwitch* fHeating;
};

class TFieldTestDocument : public TSuperCalcModule {
    Q_OBJECT

public:
    // The main module has to be set before anything calls Main(), which reads the pointer stored
    // by the base class.
    Q_INVOKABLE explicit TFieldTestDocument(QObject* AOwner = nullptr) : TSuperCalcModule(AOwner) {
        auto* main = new TFieldTestModule(this);
        main->setObjectName(QStringLiteral("MainModule"));
        SetMainCalcModule(main);
        Init();
        AfterCreate();
    }

    QString FileExtension() const override { return QStringLiteral("FFT"); }
    QString GetModuleId() const override { return QStringLiteral("Feldtest"); }
    QString ModuleDescription() const override { return QStringLiteral("Feldtest"); }
    // The empty overrides keep a test document out of the history and turn the autosave check into
    // a no-op.
    void AddToHistory() override {}
    void CheckAutoSave() override {}

    // The cast holds because the constructor sets a TFieldTestModule as the main module.
    TFieldTestModule* Main() const { return static_cast<TFieldTestModule*>(fMainCalcModule); }
};

// Wires container, document and source together for one test. The source is linked last, so it
// meets a document that is already active and has its message container.
struct TFieldTestBinding {
    TFieldTestBinding() {
        source.setObjectName(QStringLiteral("FieldSource"));
        document.SetCalcMessages(&container);
        container.SetActive(true);
        document.Storno();
        document.SetActive(true);
        source.SetLinkedCalcModule(&document);
    }
    TFieldTestModule* Main() const { return document.Main(); }

    // The order of the members matters: they are destroyed in reverse, so the source goes before
    // the document it links to, and the document before its container.
    TCalcMessageContainer container;
    TFieldTestDocument document;
    TCalcSource source;
};
