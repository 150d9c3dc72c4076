#include "modules/controlvalves/IControlValveOwner.h"
#include "modules/controlvalves/SCMControlValves.h"

#include "base/declarations/MathUtil.h"
#include "core/framework/KeptClassAnswers.h"

#include <QObject>

using MathUtil::NA;

Extended IControlValveOwner::Gett1x() const {
    return NA();
}
Extended IControlValveOwner::Gett2x() const {
    return NA();
}
Extended IControlValveOwner::GetP1x() const {
    return NA();
}
Extended IControlValveOwner::GetP2x() const {
    return NA();
}
Extended IControlValveOwner::GetPrx() const {
    return NA();
}
Extended IControlValveOwner::GetxFGx() const {
    return NA();
}
Extended IControlValveOwner::GetPv1x() const {
    return NA();
}
Extended IControlValveOwner::Getpv2x() const {
    return NA();
}
Extended IControlValveOwner::GetphiRelx() const {
    return NA();
}

IControlValveOwner* IControlValveOwner::Of(QObject* Document) {
    // The control-valve document, the owner asked for on every calculation,
    // is told by its meta-object; the cross-cast walks the type tree. It has
    // the interface once, so both give the same; any other object (a test's
    // document) by the cross-cast.
    if (auto* document = CompCalcLink::CastKept<TCustomSCM3ControlValves>(Document)) return document;
    return dynamic_cast<IControlValveOwner*>(Document);
}
