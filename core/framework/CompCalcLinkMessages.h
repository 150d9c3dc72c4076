// Calculation messages and the message container of a calculation document:
// the errors, warnings and hints that the modules post about their items,
// kept ordered by kind and importance, merged when equal, with texts whose
// placeholders name the items concerned. Items ask the container for their
// worst kind and the texts of their own messages.
#pragma once

#include "base/declarations/BasicClasses.h"
#include "base/declarations/BasicDecl.h"
#include "base/rtl/ResourceString.h"

#include <QObject>
#include <QString>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

class QWidget;
class TCalcItem;
class TCalcMessage;
class TCalcMessageContainer;
class TCalcModule;

// Sets of message kinds, bit n for kind n.
using tsCalcMessageTypes = TEnumSet<tCalcMessageType>;

// Set on a message by the message list controls.
enum tFocusType : uint8_t { ftNoFocus, ftActivateFocus, ftNoLink, ftDirectFocus };

// A class reference of the message classes: the catalogue names a message's
// class by its kind, and counts are asked by class with its subclasses.
struct TCalcMessageClassInfo {
    const char* Name;
    const TCalcMessageClassInfo* Parent;
    TCalcMessage* (*Create)();

    // True for the class itself and every class derived from Ancestor.
    bool InheritsFrom(const TCalcMessageClassInfo* Ancestor) const;
};
using TCalcMessageClass = const TCalcMessageClassInfo*;

// One message. The container fills it when it creates it; the message list
// controls set its focus kind and control.
class TCalcMessage {
public:
    TCalcMessage();
    virtual ~TCalcMessage();
    TCalcMessage(const TCalcMessage&) = delete;
    TCalcMessage& operator=(const TCalcMessage&) = delete;

    static TCalcMessageClass ClassType();
    virtual TCalcMessageClass GetClass() const { return ClassType(); }
    bool InheritsFrom(TCalcMessageClass Class) const { return GetClass()->InheritsFrom(Class); }

    // Appends to the trouble-maker list.
    virtual void AddTroublemakers(std::span<TCalcItem* const> Items);
    // The name of the kind, untranslated ("Fehler", "Warnung" ...).
    virtual QString GetTypeText() const;

    // The raw text with its placeholders resolved against the items; cached.
    const QString& GetMessageText() const;
    const QString& GetRawMessage() const { return fRawMessage; }
    // A different text drops the cached resolved one.
    void SetRawMessage(const QString& Text);
    void AddCalcItems(std::span<TCalcItem* const> Items);

    int32_t GetNo() const { return fNo; }
    TCalcModule* GetCalcModule() const { return fCalcModule; }
    // The item the message's controls and colours refer to; may be nullptr.
    TCalcItem* GetCalcItem() const { return fCalcItem; }
    const std::vector<TCalcItem*>& GetCalcItems() const { return fCalcItems; }
    const std::vector<TCalcItem*>& GetTroublemakers() const { return fTroublemakers; }
    tCalcMessageType GetMessageType() const { return fMessageType; }
    tFocusType GetFocusType() const { return fFocusType; }
    void SetFocusType(tFocusType Value) { fFocusType = Value; }
    int32_t GetHelpContext() const { return fHelpContext; }
    int32_t GetModuleNo() const { return fModuleNo; }
    QWidget* GetWinControl() const { return fWinControl; }
    void SetWinControl(QWidget* Value) { fWinControl = Value; }
    int8_t GetImportance() const { return fImportance; }
    // Whether the main item held a value when the message was made.
    bool GetItemHeldValue() const { return fItemHeldValue; }

protected:
    friend class TCalcMessageContainer;

    int32_t fNo = -1;
    QString fRawMessage;
    mutable QString fMessageText;
    mutable bool fMessageTextValid = false;
    TCalcModule* fCalcModule = nullptr;
    TCalcItem* fCalcItem = nullptr;
    std::vector<TCalcItem*> fCalcItems;
    std::vector<TCalcItem*> fTroublemakers;
    tCalcMessageType fMessageType = cmCalculationError;
    tFocusType fFocusType = ftNoFocus;
    int32_t fHelpContext = -1;
    int32_t fModuleNo = -1;
    QWidget* fWinControl = nullptr;
    // The root item of fCalcItem, kept by the container while the links
    // stay as they were.
    const TCalcItem* fRoot = nullptr;
    int8_t fImportance = 0;
    bool fItemHeldValue = false;
};

// The message classes; each constructor sets the kind.
#define CALC_MESSAGE_CLASS(Name, Base)                                                             \
    class Name : public Base {                                                                     \
    public:                                                                                        \
        Name();                                                                                    \
        static TCalcMessageClass ClassType();                                                      \
        TCalcMessageClass GetClass() const override { return ClassType(); }                        \
        QString GetTypeText() const override;                                                      \
    };

CALC_MESSAGE_CLASS(tCalcError, TCalcMessage)
CALC_MESSAGE_CLASS(tceCalculationError, tCalcError)
CALC_MESSAGE_CLASS(tceOutOfBounds, tCalcError)
CALC_MESSAGE_CLASS(tCalcWarning, TCalcMessage)
CALC_MESSAGE_CLASS(tCalcFatalWarning, tCalcWarning)
CALC_MESSAGE_CLASS(tceMissingParameter, tCalcWarning)
CALC_MESSAGE_CLASS(tCalcHint, TCalcMessage)
CALC_MESSAGE_CLASS(tCalcCorrect, TCalcMessage)

#undef CALC_MESSAGE_CLASS

// A line of the link list of a message list control.
class tErrorLink {
public:
    tErrorLink(TCalcItem* CalcItem, tFocusType FocusType, QWidget* WinControl)
        : fCalcItem(CalcItem), fWinControl(WinControl), fFocusType(FocusType) {}

    TCalcItem* fCalcItem;
    QWidget* fWinControl;
    tFocusType fFocusType;
};

// What the container asks of a message list control; the control itself is
// a widget of the windows and implements this.
class ICalcMessager {
public:
    virtual ~ICalcMessager();
    // Set and cleared by the container when it attaches and detaches the control.
    virtual void SetMessageContainer(TCalcMessageContainer* Value) = 0;
    virtual void SetHiddenMessages(tsCalcMessageTypes Value) = 0;
    // Rebuild the lines now.
    virtual void RefreshMessages() = 0;
    // Restart the refresh delay.
    virtual void AfterCalculate() = 0;
    virtual void SetSmartHideHints(bool Value) = 0;
};

// The messages of one document. A new message goes before older ones of
// equal kind and importance; an equal one (same module, main item and
// number) merges into the one there.
class TCalcMessageContainer : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool Active READ GetActive WRITE SetActive)

public:
    explicit TCalcMessageContainer(QObject* AOwner = nullptr);
    // Detaches the controls, then the modules (removing their messages),
    // then frees the remaining messages.
    ~TCalcMessageContainer() override;

    // Published OnChange: fired with the container after the messages changed.
    TNotifyEvent OnChange;

    bool GetActive() const { return fActive; }
    // Switching on refreshes.
    void SetActive(bool Value);
    tsCalcMessageTypes GetHiddenMessages() const { return fHiddenMessageTypes; }
    // Passed on to every control.
    virtual void SetHiddenMessages(tsCalcMessageTypes Value);

    // A message of the catalogue with the leading item's module as creator.
    void CreateMessage(int32_t MessageNo, std::span<TCalcItem* const> Items,
                       std::initializer_list<Rtl::TFormatArg> Constants, int8_t Importance);
    // The same with a given creator (the modules' variants).
    void CreateCatalogueMessage(TCalcModule* Module, int32_t MessageNo,
                                std::span<TCalcItem* const> Items,
                                std::initializer_list<Rtl::TFormatArg> Constants,
                                int8_t Importance);
    // A message of a given class and text. Nothing is created when the
    // items resolve to no main item. A text whose format specifiers do not
    // fit the constants stays unformatted.
    void CreateMessage(TCalcMessageClass MessageClass, int32_t No, int8_t Importance,
                       std::initializer_list<Rtl::TFormatArg> Constants,
                       std::span<TCalcItem* const> Items, TCalcModule* Module, const QString& Text,
                       int32_t ModuleNo, int32_t HelpContext);

    // Takes Message over in every case: inserts it, or merges it into an
    // equal message and frees it (Message then nullptr).
    virtual void AddCalcMessage(TCalcMessage*& Message);
    // An equal message takes over the higher importance, the more severe
    // kind and the new trouble makers.
    virtual bool MessageExists(const TCalcMessage* Message);
    virtual void RemoveCalcMessage(TCalcMessage* Message);
    virtual void RemoveAllMessages();
    // With Item: the messages whose main item is Item or shares its root
    // item, from any module; without Item: the messages Module created.
    // MessageNo -1: all numbers.
    virtual void RemoveMessagesOf(TCalcModule* Module, TCalcItem* Item, int32_t MessageNo);
    virtual void RemoveMessagesOfItemsOf(TCalcModule* Module);
    // An item is being destroyed: its messages go, and other messages stop naming it.
    virtual void ItemDestroyed(TCalcItem* Item);

    virtual int32_t GetMessageCount() const;
    // nullptr for an index out of range.
    virtual TCalcMessage* GetMessageItem(int32_t Index) const;
    // tCalcError messages with subclasses.
    virtual int32_t GetErrorCount() const;
    virtual int32_t GetTypedMessageCount(TCalcMessageClass Class) const;
    virtual int32_t GetTypedMessageCountOf(const TCalcModule* Module,
                                           TCalcMessageClass Class) const;
    // The item's effective kind: the most severe of its messages, but a
    // fatal warning whenever it has one; cmNoError without message.
    virtual tCalcMessageType GetMessageTypeOf(const TCalcItem* Item) const;
    // Appends the main item of every message Module created, in list order
    // (messages without a main item left out).
    void AppendItemsOf(const TCalcModule* Module, std::vector<TCalcItem*>& List) const;
    // The resolved texts of the item's messages, each distinct raw text
    // once, joined by a carriage return.
    virtual QString GetMessageOf(const TCalcItem* Item) const;

    // Per-kind counts that the message list controls fill while listing.
    int32_t CalcMessagesCount(tCalcMessageType Kind) const { return fCalcMessagesCount[Kind]; }
    void SetCalcMessagesCount(tCalcMessageType Kind, int32_t Value) {
        fCalcMessagesCount[Kind] = Value;
    }
    void ClearCalcMessageCounts();

    // Sets the module's container.
    virtual void AddCalcModule(TCalcModule* Module);
    // Removes the module's messages and clears its container.
    virtual void RemoveCalcModule(TCalcModule* Module);
    virtual void AddCalcMessager(ICalcMessager* Messager);
    virtual void RemoveCalcMessager(ICalcMessager* Messager);

    // Raise, lower the item's trouble-maker count; nothing for nullptr.
    virtual void PutInPillory(TCalcItem* Item);
    virtual void GetOutOfPillory(TCalcItem* Item);

    // The controls are told when the outermost bracket closes with refresh.
    virtual void BeginUpdate();
    virtual void EndUpdate(bool WithRefresh = true);
    virtual void Refresh(bool Immediately);
    virtual void DoAfterCalculate(bool Immediately);
    // The controls hide hints smartly again.
    virtual void Invalidate();
    // Orders the messages of one kind and importance by the place of their
    // module among the document's objects (their own order kept within one
    // module); run when the outermost bracket closes.
    virtual void Sort();

    int32_t GetUpdateCounter() const { return fUpdateCounter; }
    const std::vector<TCalcModule*>& CalcModules() const { return fCalcModuleList; }

protected:
    // The message about Items that Leading leads (the first of them on show,
    // else the first); nullptr only without items.
    void CreateMessageLedBy(TCalcItem* Leading, TCalcMessageClass MessageClass, int32_t No,
                            int8_t Importance, std::initializer_list<Rtl::TFormatArg> Constants,
                            std::span<TCalcItem* const> Items, TCalcModule* Module,
                            const QString& Text, int32_t ModuleNo, int32_t HelpContext);
    // Where a message of that kind and importance goes.
    std::size_t InsertPosition(tCalcMessageType Kind, int8_t Importance) const;
    // Frees the message at Index and lets its main item out of the pillory.
    void DeleteMessage(std::size_t Index);
    // Whether the kept roots and their counts answer for the links as they are.
    bool RootsCurrent() const;
    // Finds every message's root again and counts the messages of each.
    void FindRoots();

    bool fActive = false;
    bool fDestroying = false;
    std::vector<std::unique_ptr<TCalcMessage>> fCalcMessageList;
    // How many messages of the list each creator has; a creator without
    // any is not in it. A module removes its messages at every start of
    // its calculation, and most have none then: it is answered without a
    // walk through the list.
    std::unordered_map<const TCalcModule*, int32_t> fMessagesOfModule;
    // How many messages have their main item below each root item, and the
    // links stamp they were counted at: while no item's source changed, a
    // removal for an item whose root has none is answered without a walk
    // through the list. Once the links moved, the counts are found afresh at
    // the next removal for an item.
    std::unordered_map<const TCalcItem*, int32_t> fMessagesOfRoot;
    uint64_t fRootsStamp = 0;
    std::vector<TCalcModule*> fCalcModuleList;
    std::vector<ICalcMessager*> fCalcMessagerList;
    int32_t fUpdateCounter = 0;
    tsCalcMessageTypes fHiddenMessageTypes{cmNoLink};
    std::array<int32_t, cmNoError + 1> fCalcMessagesCount{};
};

namespace CompCalcLink {

// The item through which a value is shown in the main module: the item
// itself when it is nullptr or belongs to a main module, else the earliest
// such item below its root item (depth first through the targets), else the
// item itself.
TCalcItem* Representative(TCalcItem* Item);

// The main module's item of the same name, for an item of a compound module
// (a look-up of standard dimensions, a property module) of the outermost
// document; none for nullptr, for an item of the main module itself or of a
// document embedded in another, whose names may stand for other things there.
TCalcItem* DocumentsOwnItem(const TCalcItem* Item);

// Whether the item holds a value: a parameter an available one (with Known
// one that is not only estimated), another item a text other than blanks.
bool HoldsValue(const TCalcItem* Item, bool Known = false);

// Whether a module calculates with the item's value: a target of it in use
// (utilized and enabled) in a module other than a main module, found through
// the targets and through the main modules' items they feed. A value that
// only a main module shows is calculated with by none.
bool CalculatedWith(const TCalcItem* Item);

} // namespace CompCalcLink
