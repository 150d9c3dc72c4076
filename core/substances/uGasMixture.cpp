#include "core/substances/uGasMixture.h"

#include "base/declarations/FQExceptions.h"

tCustomMixCalc::tCustomMixCalc(QObject* AOwner) : QObject(AOwner) {}

tCustomMixCalc::~tCustomMixCalc() = default;

void tCustomMixCalc::Assign(const tCustomMixCalc* Source) {
    if (!Source || Source == this) return;
    fSubstanceType = Source->fSubstanceType;
}

void tCustomMixCalc::Clear() {}

void tCustomMixCalc::SaveToTag(TFQFile* /*AFile*/, TQorBinaryTag* ATag) {
    if (!ATag) throw EFQInternal(QStringLiteral("Tag not Assigned!"));
}

void tCustomMixCalc::LoadFromTag(TFQFile* /*AFile*/, TQorBinaryTag* ATag) {
    if (!ATag) return;
    Clear();
}

tCustomMixture::tCustomMixture(QObject* AOwner, teSubstanceType aSubstanceType)
    : tExtSubstances(AOwner, aSubstanceType), fMixture(new tCustomMixCalc(this)) {}

tCustomMixture::~tCustomMixture() = default;

void tCustomMixture::SetMixture(const tCustomMixCalc* Components) {
    fMixture->Assign(Components);
}
