// A step module that publishes its items in the ways module classes do, for
// the tests of the item registration.
#pragma once

#include "core/framework/CompCalcLink.h"

class TRegistrationModule : public TCalcModule {
    Q_OBJECT
    Q_PROPERTY(TInputParameter* Length READ Length WRITE SetLength)
    Q_PROPERTY(TOutputParameter* Area READ Area)
    Q_PROPERTY(TCalcParameter* Abstract READ Abstract WRITE SetAbstract)
    Q_PROPERTY(TInputParameter* Missing READ Missing WRITE SetMissing)
    Q_PROPERTY(TInputParameter* Width READ Width WRITE SetWidth)
    Q_PROPERTY(TInputParameter* Breadth READ Width WRITE SetWidth)

public:
    Q_INVOKABLE explicit TRegistrationModule(QObject* AOwner = nullptr)
        : TCalcModule(AOwner), fLength(new TInputParameter(this, qLengthM)),
          fArea(new TOutputParameter(this, qNoUnit)), fAbstract(new TCalcParameter(this)),
          fWidth(new TInputParameter(this, qLengthM)) {
        fLength->SetCaption(QStringLiteral("Laenge"));
        BuildParameterList();
    }

    TInputParameter* Length() const { return fLength; }
    void SetLength(TInputParameter* Value) { fLength = Value; }
    TOutputParameter* Area() const { return fArea; }
    TCalcParameter* Abstract() const { return fAbstract; }
    void SetAbstract(TCalcParameter* Value) { fAbstract = Value; }
    TInputParameter* Missing() const { return nullptr; }
    void SetMissing(TInputParameter*) {}
    TInputParameter* Width() const { return fWidth; }
    void SetWidth(TInputParameter* Value) { fWidth = Value; }

private:
    TInputParameter* fLength;
    TOutputParameter* fArea;
    TCalcParameter* fAbstract;
    TInputParameter* fWidth;
};
