// A calculation document for the file, undo and auto-save tests: a valve
// whose outlet pressure is the inlet pressure, halved while it throttles; and
// a recorder of the message boxes it would show.
#pragma once

#include "base/declarations/MathUtil.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/Exceptions.h"
#include "core/document/UFQFile.h"
#include "core/framework/CompCalcLink.h"

#include <QString>
#include <functional>
#include <vector>

class TValveMainModule : public TMainCalcModule {
    Q_OBJECT
    Q_PROPERTY(TInputParameter* Inlet READ Inlet WRITE SetInlet)
    Q_PROPERTY(TInputParameter* Stroke READ Stroke WRITE SetStroke)
    Q_PROPERTY(TOutputParameter* Outlet READ Outlet WRITE SetOutlet)
    Q_PROPERTY(TCalcSwitch* Throttled READ Throttled WRITE SetThrottled)
    Q_PROPERTY(TCalcListSwitch* Direction READ Direction WRITE SetDirection)

public:
    Q_INVOKABLE explicit TValveMainModule(QObject* AOwner = nullptr)
        : TMainCalcModule(AOwner), fInlet(new TInputParameter(this, qPressureBar)),
          fStroke(new TInputParameter(this, qLengthM)),
          fOutlet(new TOutputParameter(this, qPressureBar)), fThrottled(new TCalcSwitch(this)),
          fDirection(new TCalcListSwitch(this)) {
        BuildParameterList();
        // The values are the module's, not the file's: they exist before a read.
        fDirection->AssignValues(QStringLiteral("Normal\nUmgekehrt\nBeidseitig"));
    }

    void Calculate() override {
        IncCalcCounter();
        DoBeforeCalculate();
        const Extended inlet = fInlet->GetCalcValue();
        const bool check = CompCalcLink::CheckOutputParameter;
        CompCalcLink::CheckOutputParameter = false;
        if (!fOutlet->GetOverruled())
            fOutlet->AssignValue(MathUtil::IsAvail(inlet)
                                     ? (fThrottled->GetChecked() ? inlet / 2 : inlet)
                                     : MathUtil::NA(),
                                 0, true);
        CompCalcLink::CheckOutputParameter = check;
        DoAfterCalculate();
    }

    TInputParameter* Inlet() const { return fInlet; }
    void SetInlet(TInputParameter* Value) { fInlet = Value; }
    TInputParameter* Stroke() const { return fStroke; }
    void SetStroke(TInputParameter* Value) { fStroke = Value; }
    TOutputParameter* Outlet() const { return fOutlet; }
    void SetOutlet(TOutputParameter* Value) { fOutlet = Value; }
    TCalcSwitch* Throttled() const { return fThrottled; }
    void SetThrottled(TCalcSwitch* Value) { fThrottled = Value; }
    TCalcListSwitch* Direction() const { return fDirection; }
    void SetDirection(TCalcListSwitch* Value) { fDirection = Value; }

private:
    TInputParameter* fInlet;
    TInputParameter* fStroke;
    TOutputParameter* fOutlet;
    TCalcSwitch* fThrottled;
    TCalcListSwitch* fDirection;
};

// Publishes the main module's items, as document classes do.
class TValveDocument : public TSuperCalcModule {
    Q_OBJECT
    Q_PROPERTY(TInputParameter* Inlet READ Inlet WRITE SetInlet)
    Q_PROPERTY(TInputParameter* Stroke READ Stroke WRITE SetStroke)
    Q_PROPERTY(TOutputParameter* Outlet READ Outlet WRITE SetOutlet)
    Q_PROPERTY(TCalcSwitch* Throttled READ Throttled WRITE SetThrottled)
    Q_PROPERTY(TCalcListSwitch* Direction READ Direction WRITE SetDirection)

public:
    Q_INVOKABLE explicit TValveDocument(QObject* AOwner = nullptr) : TSuperCalcModule(AOwner) {
        auto* main = new TValveMainModule(this);
        main->setObjectName(QStringLiteral("MainModule"));
        SetMainCalcModule(main);
        Init();
        AfterCreate();
    }

    QString FileExtension() const override { return QStringLiteral("FCV"); }
    QString GetModuleId() const override { return QStringLiteral("Stellventil"); }
    QString ModuleDescription() const override { return QStringLiteral("Stellventil"); }

    TValveMainModule* Main() const { return static_cast<TValveMainModule*>(fMainCalcModule); }
    TInputParameter* Inlet() const { return Main()->Inlet(); }
    TInputParameter* Stroke() const { return Main()->Stroke(); }
    TOutputParameter* Outlet() const { return Main()->Outlet(); }
    TCalcSwitch* Throttled() const { return Main()->Throttled(); }
    void SetInlet(TInputParameter* Value) { Main()->SetInlet(Value); }
    void SetStroke(TInputParameter* Value) { Main()->SetStroke(Value); }
    void SetOutlet(TOutputParameter* Value) { Main()->SetOutlet(Value); }
    void SetThrottled(TCalcSwitch* Value) { Main()->SetThrottled(Value); }
    TCalcListSwitch* Direction() const { return Main()->Direction(); }
    void SetDirection(TCalcListSwitch* Value) { Main()->SetDirection(Value); }

    // A tag of its own: the valve characteristic, which must be a known one.
    // With FailInSaveToTag a save stops halfway, after the tag was written.
    void SaveToTag(TFQFile* AFile, TQorBinaryTag* ATag) override {
        TSuperCalcModule::SaveToTag(AFile, ATag);
        AFile->AddStrAttr(ATag->FindFirstTag(QStringLiteral("Valve"), nullptr, true, true),
                          QStringLiteral("Characteristic"), QStringLiteral("linear"));
        if (FailInSaveToTag) throw Exception(QStringLiteral("Datentraeger voll"));
    }
    void LoadFromTag(TFQFile* AFile, TQorBinaryTag* ATag) override {
        TSuperCalcModule::LoadFromTag(AFile, ATag);
        if (AbortInLoadFromTag) throw EUserAbort(QStringLiteral("Abgebrochen"));
        const QString characteristic =
            AFile->AttributeAsString(ATag->FindFirstTag(QStringLiteral("Valve")),
                                     QStringLiteral("Characteristic"), QStringLiteral("linear"));
        if (characteristic != QStringLiteral("linear"))
            throw EConvertError(QStringLiteral("Unbekannte Kennlinie ") + characteristic);
    }
    bool FailInSaveToTag = false;
    // The user declines to go on while the file is read.
    bool AbortInLoadFromTag = false;

    // With FailNextLoaded the next re-animation after a read fails, once.
    void Loaded() override {
        TSuperCalcModule::Loaded();
        if (!FailNextLoaded) return;
        FailNextLoaded = false;
        throw Exception(QStringLiteral("Kennlinie fehlt"));
    }
    bool FailNextLoaded = false;
    // With FailInVersionCheck the version comparison of a read fails.
    void DoIfVersionDiffers(int32_t FileVersion, int32_t ProgramVersion,
                            const QString& FileName) override {
        if (FailInVersionCheck) throw Exception(QStringLiteral("Versionspruefung"));
        TSuperCalcModule::DoIfVersionDiffers(FileVersion, ProgramVersion, FileName);
    }
    bool FailInVersionCheck = false;

    // Damages one recorded undo state, as a failing memory copy would.
    void TruncateHistoryState(int32_t Index) { fHistory[size_t(Index)].truncate(40); }
};

// Answers every message box in place of the user and keeps what it showed;
// the hook is removed again at the end of the scope.
class TMessageRecorder {
public:
    explicit TMessageRecorder(
        std::function<TModalResult(YRKComCtrls::TMessageDlgContent&)> Answer = {})
        : fAnswer(std::move(Answer)) {
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& Content) {
            Shown.push_back(Content);
            return fAnswer ? fAnswer(Content) : TModalResult(mrOk);
        });
    }
    ~TMessageRecorder() { YRKComCtrls::SetMessageDlgHook({}); }
    TMessageRecorder(const TMessageRecorder&) = delete;
    TMessageRecorder& operator=(const TMessageRecorder&) = delete;

    std::vector<YRKComCtrls::TMessageDlgContent> Shown;

private:
    std::function<TModalResult(YRKComCtrls::TMessageDlgContent&)> fAnswer;
};
