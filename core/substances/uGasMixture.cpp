#include "core/substances/uGasMixture.h"

tCustomMixCalc::tCustomMixCalc(QObject* AOwner) : QObject(AOwner) {}

tCustomMixCalc::~tCustomMixCalc() = default;

void tCustomMixCalc::Assign(const tCustomMixCalc* Source) {
    if (!Source || Source == this) return;
    fSubstanceType = Source->fSubstanceType;
}

tCustomMixture::tCustomMixture(QObject* AOwner, teSubstanceType aSubstanceType)
    : tExtSubstances(AOwner, aSubstanceType), fMixture(new tCustomMixCalc(this)) {}

tCustomMixture::~tCustomMixture() = default;

void tCustomMixture::SetMixture(const tCustomMixCalc* Components) {
    fMixture->Assign(Components);
}
