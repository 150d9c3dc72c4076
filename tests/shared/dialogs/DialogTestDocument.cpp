// The main modules of the test documents are registered by class name, so
// that snapshots and undo states carry them.
#include "DialogTestDocument.h"

#include "base/rtl/ClassRegistry.h"

namespace {

const TClassInfo cDialogTestMainClass{
    QStringLiteral("TDialogTestMain"), nullptr,
    [](QObject* Owner) -> QObject* { return new TDialogTestMain(Owner); }};
const TClassRegistration cDialogTestMainRegistration(&cDialogTestMainClass);

const TClassInfo cDialogTestMainFullClass{
    QStringLiteral("TDialogTestMainFull"), &cDialogTestMainClass,
    [](QObject* Owner) -> QObject* { return new TDialogTestMainFull(Owner); }};
const TClassRegistration cDialogTestMainFullRegistration(&cDialogTestMainFullClass);

const TClassInfo cDialogTestMainMediumClass{
    QStringLiteral("TDialogTestMainMedium"), &cDialogTestMainClass,
    [](QObject* Owner) -> QObject* { return new TDialogTestMainMedium(Owner); }};
const TClassRegistration cDialogTestMainMediumRegistration(&cDialogTestMainMediumClass);

const TClassInfo cDialogTestMainNoiseClass{
    QStringLiteral("TDialogTestMainNoise"), &cDialogTestMainClass,
    [](QObject* Owner) -> QObject* { return new TDialogTestMainNoise(Owner); }};
const TClassRegistration cDialogTestMainNoiseRegistration(&cDialogTestMainNoiseClass);

const TClassInfo cDialogTestMainCompositionClass{
    QStringLiteral("TDialogTestMainComposition"), &cDialogTestMainClass,
    [](QObject* Owner) -> QObject* { return new TDialogTestMainComposition(Owner); }};
const TClassRegistration cDialogTestMainCompositionRegistration(&cDialogTestMainCompositionClass);

} // namespace
