// The message container of a calculation document: the messages that the
// modules post, ordered by kind and importance. Items ask it for the worst
// kind and the texts of their own messages.
#pragma once

#include "base/declarations/BasicDecl.h"

#include <QObject>
#include <QString>
#include <cstdint>

class TCalcItem;
class TCalcModule;

// So far only what the items ask of the container.
class TCalcMessageContainer : public QObject {
    Q_OBJECT

public:
    explicit TCalcMessageContainer(QObject* AOwner = nullptr);
    ~TCalcMessageContainer() override;

    // The item's effective message kind; cmNoError without message.
    virtual tCalcMessageType GetMessageTypeOf(const TCalcItem* Item) const = 0;
    // The resolved texts of the item's messages, each distinct text once.
    virtual QString GetMessageOf(const TCalcItem* Item) const = 0;
    // With Item: its messages and those of items sharing its root item, from
    // any module; without Item: the messages Module created. MessageNo -1: all.
    virtual void RemoveMessagesOf(TCalcModule* Module, TCalcItem* Item, int32_t MessageNo) = 0;
};
