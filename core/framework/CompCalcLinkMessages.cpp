#include "core/framework/CompCalcLinkMessages.h"

TCalcMessageContainer::TCalcMessageContainer(QObject* AOwner) : QObject(AOwner) {}

TCalcMessageContainer::~TCalcMessageContainer() = default;
