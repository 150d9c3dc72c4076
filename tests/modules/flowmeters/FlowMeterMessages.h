// The messages of a flow-element test document: whether a number shows on an
// item, and all of them as "number@item" for a failing test's output.
#pragma once

#include "core/framework/CompCalcLinkMessages.h"

#include <QLatin1Char>
#include <QString>
#include <QStringList>

#include <cstdint>

inline bool HasMessage(const TCalcMessageContainer& Container, int32_t No, const TCalcItem* Item) {
    for (int32_t i = 0; i < Container.GetMessageCount(); ++i)
        if (const TCalcMessage* m = Container.GetMessageItem(i);
            m->GetNo() == No && m->GetCalcItem() == Item)
            return true;
    return false;
}

inline QString MessageNumbers(const TCalcMessageContainer& Container) {
    QStringList n;
    for (int32_t i = 0; i < Container.GetMessageCount(); ++i) {
        const TCalcMessage* m = Container.GetMessageItem(i);
        n << QStringLiteral("%1@%2")
                 .arg(m->GetNo())
                 .arg(m->GetCalcItem() ? m->GetCalcItem()->Name() : QString());
    }
    return n.join(QLatin1Char(' '));
}
