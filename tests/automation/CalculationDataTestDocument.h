// Calculation documents for the calculation data tests: a vessel whose items
// were created in another order than their names sort, with every kind of
// item and a remark that refuses one text; and a second document class.
#pragma once

#include "base/declarations/MathUtil.h"
#include "base/rtl/DB.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/OutsideChanges.h"
#include "core/framework/CompCalcLink.h"

// Refuses the text "kaputt", as an item whose input check fails.
class TRefusingString : public tCalcString {
    Q_OBJECT

public:
    using tCalcString::tCalcString;

    void SetValuesParallel(const QString& Value, tInputState Initiator) override {
        if (Value == QStringLiteral("kaputt"))
            throw Exception(QStringLiteral("Bemerkung nicht zulaessig"));
        tCalcString::SetValuesParallel(Value, Initiator);
    }
    using tCalcString::SetValuesParallel;
};

class TVesselMainModule : public TMainCalcModule {
    Q_OBJECT
    Q_PROPERTY(TInputParameter* p1 READ p1 WRITE Setp1)
    Q_PROPERTY(TInputParameter* Temperatur READ Temperatur WRITE SetTemperatur)
    Q_PROPERTY(tCalcString* Bemerkung READ Bemerkung WRITE SetBemerkung)
    Q_PROPERTY(TCalcSwitch* Drossel READ Drossel WRITE SetDrossel)
    Q_PROPERTY(TCalcListSwitch* Richtung READ Richtung WRITE SetRichtung)
    Q_PROPERTY(TOutputParameter* Austritt READ Austritt WRITE SetAustritt)

public:
    Q_INVOKABLE explicit TVesselMainModule(QObject* AOwner = nullptr)
        : TMainCalcModule(AOwner), fp1(new TInputParameter(this, qPressureBar)),
          fTemperatur(new TInputParameter(this, qTemperature)),
          fBemerkung(new TRefusingString(this)), fDrossel(new TCalcSwitch(this)),
          fRichtung(new TCalcListSwitch(this)),
          fAustritt(new TOutputParameter(this, qPressureBar)) {
        BuildParameterList();
        fRichtung->AssignValues(QStringLiteral("Normal\nUmgekehrt\nBeidseitig"));
    }

    // The outlet is the inlet, halved while throttled, times a factor from
    // outside the document: the field "Faktor" of OutsideTable's current
    // record when a test gives a table (a database the calculation reads),
    // else OutsideFactor (an option), 1 unless a test sets it.
    static inline Extended OutsideFactor = 1;
    static inline TDataSet* OutsideTable = nullptr;
    // As an option is changed: its change counted for whoever asks whether
    // anything outside the documents changed.
    static void SetOutsideFactor(Extended Value) {
        OutsideFactor = Value;
        Rtl::CountOutsideChange();
    }
    void Calculate() override {
        ++Calculations;
        IncCalcCounter();
        DoBeforeCalculate();
        const Extended inlet = fp1->GetCalcValue();
        const Extended factor = OutsideTable
                                    ? OutsideTable->FieldByName(QStringLiteral("Faktor"))->AsExtended()
                                    : OutsideFactor;
        const bool check = CompCalcLink::CheckOutputParameter;
        CompCalcLink::CheckOutputParameter = false;
        fAustritt->AssignValue(MathUtil::IsAvail(inlet)
                                   ? (fDrossel->GetChecked() ? inlet / 2 : inlet) * factor
                                   : MathUtil::NA(),
                               0, true);
        CompCalcLink::CheckOutputParameter = check;
        DoAfterCalculate();
    }
    int Calculations = 0;

    TInputParameter* p1() const { return fp1; }
    void Setp1(TInputParameter* Value) { fp1 = Value; }
    TInputParameter* Temperatur() const { return fTemperatur; }
    void SetTemperatur(TInputParameter* Value) { fTemperatur = Value; }
    tCalcString* Bemerkung() const { return fBemerkung; }
    void SetBemerkung(tCalcString* Value) { fBemerkung = Value; }
    TCalcSwitch* Drossel() const { return fDrossel; }
    void SetDrossel(TCalcSwitch* Value) { fDrossel = Value; }
    TCalcListSwitch* Richtung() const { return fRichtung; }
    void SetRichtung(TCalcListSwitch* Value) { fRichtung = Value; }
    TOutputParameter* Austritt() const { return fAustritt; }
    void SetAustritt(TOutputParameter* Value) { fAustritt = Value; }

private:
    TInputParameter* fp1;
    TInputParameter* fTemperatur;
    tCalcString* fBemerkung;
    TCalcSwitch* fDrossel;
    TCalcListSwitch* fRichtung;
    TOutputParameter* fAustritt;
};

// Publishes the main module's items, the newest first, as document classes do.
class TVesselDocument : public TSuperCalcModule {
    Q_OBJECT
    Q_PROPERTY(TOutputParameter* Austritt READ Austritt WRITE SetAustritt)
    Q_PROPERTY(TCalcListSwitch* Richtung READ Richtung WRITE SetRichtung)
    Q_PROPERTY(TCalcSwitch* Drossel READ Drossel WRITE SetDrossel)
    Q_PROPERTY(tCalcString* Bemerkung READ Bemerkung WRITE SetBemerkung)
    Q_PROPERTY(TInputParameter* Temperatur READ Temperatur WRITE SetTemperatur)
    Q_PROPERTY(TInputParameter* p1 READ p1 WRITE Setp1)

public:
    Q_INVOKABLE explicit TVesselDocument(QObject* AOwner = nullptr) : TSuperCalcModule(AOwner) {
        auto* main = new TVesselMainModule(this);
        main->setObjectName(QStringLiteral("MainModule"));
        SetMainCalcModule(main);
        Init();
        AfterCreate();
    }

    QString FileExtension() const override { return QStringLiteral("FVE"); }
    QString GetModuleId() const override { return QStringLiteral("Behaelter"); }
    QString ModuleDescription() const override { return QStringLiteral("Behaelter"); }

    TVesselMainModule* Main() const { return static_cast<TVesselMainModule*>(fMainCalcModule); }
    TInputParameter* p1() const { return Main()->p1(); }
    void Setp1(TInputParameter* Value) { Main()->Setp1(Value); }
    TInputParameter* Temperatur() const { return Main()->Temperatur(); }
    void SetTemperatur(TInputParameter* Value) { Main()->SetTemperatur(Value); }
    tCalcString* Bemerkung() const { return Main()->Bemerkung(); }
    void SetBemerkung(tCalcString* Value) { Main()->SetBemerkung(Value); }
    TCalcSwitch* Drossel() const { return Main()->Drossel(); }
    void SetDrossel(TCalcSwitch* Value) { Main()->SetDrossel(Value); }
    TCalcListSwitch* Richtung() const { return Main()->Richtung(); }
    void SetRichtung(TCalcListSwitch* Value) { Main()->SetRichtung(Value); }
    TOutputParameter* Austritt() const { return Main()->Austritt(); }
    void SetAustritt(TOutputParameter* Value) { Main()->SetAustritt(Value); }
};

// The same items under another document class.
class TTankDocument : public TVesselDocument {
    Q_OBJECT

public:
    Q_INVOKABLE explicit TTankDocument(QObject* AOwner = nullptr) : TVesselDocument(AOwner) {}
    QString GetModuleId() const override { return QStringLiteral("Tank"); }
};

// A component the class table knows only while a test says so.
class TVesselProbe : public QObject {
    Q_OBJECT
    Q_PROPERTY(int Depth READ Depth WRITE SetDepth)

public:
    Q_INVOKABLE explicit TVesselProbe(QObject* AOwner = nullptr) : QObject(AOwner) {}
    int Depth() const { return fDepth; }
    void SetDepth(int Value) { fDepth = Value; }

private:
    int fDepth = 0;
};
