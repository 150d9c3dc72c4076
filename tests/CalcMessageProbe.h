// A message container for module tests, with the questions they ask of it:
// the messages of a number, whether one stands on an item, and all of them
// as "number@item" for a failure's text.
#pragma once

#include "core/framework/CompCalcLinkItems.h"
#include "core/framework/CompCalcLinkMessages.h"

#include <QChar>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

struct TCalcMessageProbe {
    std::vector<const TCalcMessage*> Messages(int32_t No) const {
        std::vector<const TCalcMessage*> found;
        for (int32_t i = 0; i < Container.GetMessageCount(); ++i)
            if (const TCalcMessage* m = Container.GetMessageItem(i); m->GetNo() == No)
                found.push_back(m);
        return found;
    }
    bool On(int32_t No, const TCalcItem* Item) const {
        for (const TCalcMessage* m : Messages(No))
            if (m->GetCalcItem() == Item) return true;
        return false;
    }
    QString Numbers() const {
        QStringList n;
        for (int32_t i = 0; i < Container.GetMessageCount(); ++i) {
            const TCalcMessage* m = Container.GetMessageItem(i);
            n << QStringLiteral("%1@%2").arg(m->GetNo()).arg(
                     m->GetCalcItem() ? m->GetCalcItem()->Name() : QString());
        }
        return n.join(QLatin1Char(' '));
    }

    TCalcMessageContainer Container;
};
