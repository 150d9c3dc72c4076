#include "modules/controlvalves/IControlValveOwner.h"

#include "base/declarations/MathUtil.h"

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
    return dynamic_cast<IControlValveOwner*>(Document);
}
