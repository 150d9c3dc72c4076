// The value dialogs of the actuated-valve window that select a valve, a
// pneumatic or hydraulic actuator, or an electric actuator from the
// databases. Each runs its selection once per Execute, bound to the
// window's document. The two actuator dialogs hold the window's chart
// refill off during the run (the selection feeds the torque chart itself)
// and let the window refill it when the run ends, also after a failure.
//
// Each run creates its form, owned by the component for the run and freed
// afterwards. Every run records itself (Runs); the OnRun hook stands in for
// the form, and OnShowModal for the modal run of the bound form, so that
// the window's commands can be followed end to end.
#pragma once

#include "core/controls/CalcValueDialog.h"

#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>

class TFormFluvonMain;
class TFormSelActValve;
class TFormSelAVValve;
class TFormSelEActValve;
class TSuperCalcModule;

// What the three dialogs share: the window that owns them and one run.
class TCustomDSelActValve : public TCalcValueDialog {
    Q_OBJECT

public:
    // The owner is remembered when it is a module window.
    explicit TCustomDSelActValve(QObject* AOwner = nullptr);
    ~TCustomDSelActValve() override;

    // The module linked to the calculation source when it is a document;
    // none otherwise.
    TSuperCalcModule* SuperCalcModule() const;
    // The base's check of the calculation source (raises without one), then
    // one run of the selection.
    void Execute(QObject* Sender) override;

    // How many runs have started.
    int32_t Runs() const { return fRuns; }
    // Stands in for the selection form during a run; may raise.
    std::function<void(QObject* Sender)> OnRun;

protected:
    // One run of the selection: OnRun when set.
    virtual void Run(QObject* Sender);
    // Whether the run holds the window's chart refill off.
    virtual bool HoldsActualize() const { return false; }
    TFormFluvonMain* Window() const { return fFormFluvonMainActValve; }

private:
    QPointer<TFormFluvonMain> fFormFluvonMainActValve;
    int32_t fRuns = 0;
};

// The valve selection ("Ventilauswahl"): TFormSelAVValve on the document,
// shown modally and freed afterwards.
class TDSelAVValve : public TCustomDSelActValve {
    Q_OBJECT

public:
    using TCustomDSelActValve::TCustomDSelActValve;
    QString GetCaption() override;
    // Shows the bound form in place of its modal run when set (tests); its
    // result is the dialog's.
    std::function<int(TFormSelAVValve& Form)> OnShowModal;
    // The form of the run; none outside a run.
    TFormSelAVValve* FormSelAVValve() const { return fFormSelAVValve; }

protected:
    void Run(QObject* Sender) override;

private:
    TFormSelAVValve* fFormSelAVValve = nullptr;
};

// What the two actuator selections share: the window's ActualizeDisabled.
class TCustomDSelActuator : public TCustomDSelActValve {
    Q_OBJECT
    Q_PROPERTY(bool ActualizeDisabled READ ActualizeDisabled WRITE SetActualizeDisabled)

public:
    using TCustomDSelActValve::TCustomDSelActValve;

    // The owning actuated-valve window's flag; false, and writing does
    // nothing, under any other owner.
    bool ActualizeDisabled() const;
    void SetActualizeDisabled(bool Value);
    QString GetCaption() override;

protected:
    bool HoldsActualize() const override { return true; }
};

// The selection of pneumatic and hydraulic actuators: TFormSelActValve on
// the document, shown modally and freed afterwards.
class TDSelActValve : public TCustomDSelActuator {
    Q_OBJECT

public:
    using TCustomDSelActuator::TCustomDSelActuator;
    // Shows the bound form in place of its modal run when set (tests); its
    // result is the dialog's.
    std::function<int(TFormSelActValve& Form)> OnShowModal;
    // The form of the run; none outside a run.
    TFormSelActValve* FormSelActValve() const { return fFormSelActValve; }
    // Kept for the stored forms; nothing reads it.
    bool ShowGraphicAtStart() const { return fShowGraphicAtStart; }
    void SetShowGraphicAtStart(bool Value) { fShowGraphicAtStart = Value; }

protected:
    void Run(QObject* Sender) override;

private:
    TFormSelActValve* fFormSelActValve = nullptr;
    bool fShowGraphicAtStart = false;
};

// The selection of electric actuators: TFormSelEActValve on the document,
// shown modally and freed afterwards.
class TDSelEActValve : public TCustomDSelActuator {
    Q_OBJECT

public:
    using TCustomDSelActuator::TCustomDSelActuator;
    // Shows the bound form in place of its modal run when set (tests); its
    // result is the dialog's.
    std::function<int(TFormSelEActValve& Form)> OnShowModal;
    // The form of the run; none outside a run.
    TFormSelEActValve* FormSelEActValve() const { return fFormSelEActValve; }
    // Kept for the stored forms; nothing reads it.
    bool ShowGraphicAtStart() const { return fShowGraphicAtStart; }
    void SetShowGraphicAtStart(bool Value) { fShowGraphicAtStart = Value; }

protected:
    void Run(QObject* Sender) override;

private:
    TFormSelEActValve* fFormSelEActValve = nullptr;
    bool fShowGraphicAtStart = false;
};
