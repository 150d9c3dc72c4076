/*
 * Collects the messages that calculation modules raise about their items and passes the ordered
 * result to the registered messagers. A new message takes its class and text from the catalogue or
 * from the caller, is tied to a main item, and is either merged into an equal message or inserted
 * by kind and importance. The container owns the messages and keeps counts per module and per link
 * root, so that removals and queries can stop early; the root counts hold only as long as the item
 * links stay unchanged. Placeholders in a message text are resolved when the text is first read,
 * not when the message is made. BeginUpdate and EndUpdate bracket a batch of changes, and closing
 * the outermost bracket sorts the list and can notify the messagers.
 */
#include "core/framework/CompCalcLinkMessages.h"

#include "base/declarations/MathUtil.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/Translate.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkModules.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/KeptClassAnswers.h"
#include "core/windows/dmMessages.h"

#include <QReadWriteLock>
#include <QVarLengthArray>
#include <algorithm>
#include <limits>
#include <unordered_map>
#include <vector>

using namespace CompCalcLink;

namespace {

constinit const TResourceFormat<int32_t> rsUnknownMessage{
    {u"rsUnknownMessage", u"<<< Die Meldung Nr. %d ist unbekannt >>>"}};

bool IsMainModule(const TCalcModule* Module) {
    return CastKept<TMainCalcModule>(Module) != nullptr;
}

bool InMainModule(const TCalcItem* Item) {
    return Item && IsMainModule(Item->CalcModule());
}

// Depth first through the targets, the item itself first.
TCalcItem* EarliestInMainModule(TCalcItem* Item) {
    if (InMainModule(Item)) return Item;
    // A target's whole branch is searched before the next target, so the result need not be the
    // nearest one. With targets B and C, where B leads on to D in the main module and C lies there
    // itself, D is returned.
    for (TCalcItem* target : Item->TargetCalcItems())
        if (TCalcItem* found = EarliestInMainModule(target)) return found;
    return nullptr;
}

// The first item of Items on show, nullptr when none is.
TCalcItem* FirstShown(std::span<TCalcItem* const> Items) {
    for (TCalcItem* item : Items)
        if (item && item->GetDisplayState() != dsInvisible) return item;
    return nullptr;
}

// The main item of a message led by Leading, nullptr when there is none.
TCalcItem* MainItemOf(TCalcItem* Leading) {
    if (!Leading) return nullptr;
    // Reused: a message is made at every check, and the walk below asks
    // nothing that makes another message.
    thread_local std::vector<TCalcItem*> accessible;
    accessible.clear();
    Leading->GetDirectAccessableCalcItems(accessible);
    // An item without accessible items stands for itself through Representative. Otherwise an
    // accessible item in the main module wins over earlier ones outside it, and only when there is
    // none does the first entry with a representative count. Representative falls back to the item
    // it is given, so that last loop fails only on null entries.
    if (accessible.empty()) return Representative(Leading);
    for (TCalcItem* item : accessible)
        if (InMainModule(item)) return item;
    for (TCalcItem* item : accessible)
        if (TCalcItem* representative = Representative(item)) return representative;
    return nullptr;
}

// A type number without a case gives the base class instead of failing, so a message with such a
// record is still created with its text.
TCalcMessageClass ClassOfTypeNo(int32_t TypeNo) {
    switch (TypeNo) {
    case cmCalculationError:
        return tceCalculationError::ClassType();
    case cmOutOfBounds:
        return tceOutOfBounds::ClassType();
    case cmFatalWarning:
        return tCalcFatalWarning::ClassType();
    case cmMissingParameter:
        return tceMissingParameter::ClassType();
    case cmWarning:
        return tCalcWarning::ClassType();
    case cmHint:
        return tCalcHint::ClassType();
    case cmCorrect:
        return tCalcCorrect::ClassType();
    default:
        return TCalcMessage::ClassType();
    }
}

// Text without constants and without a percent sign skips the formatter. If formatting raises an
// Exception, for instance because the constants do not fit the text, the unformatted text is
// returned, so that the message is still shown and the calculation is not interrupted.
QString FormatRaw(const QString& Text, std::initializer_list<Rtl::TFormatArg> Constants) {
    if (Constants.size() == 0 && !Text.contains(QLatin1Char('%'))) return Text;
    try {
        return Rtl::Format(Text, Constants);
    } catch (const Exception&) {
        return Text;
    }
}

bool IsPlaceholder(QChar C) {
    return C == u'§' || C == u'$' || C == u'&' || C == u'~';
}

// Only the ASCII digits count. QChar::isDigit would also accept decimal digits of other scripts,
// for which subtracting u'0' in GetMessageText gives a wrong number.
bool IsDigit(QChar C) {
    return C.unicode() >= u'0' && C.unicode() <= u'9';
}

// What a placeholder inserts for the item.
QString PlaceholderText(QChar Kind, const TCalcItem* Item) {
    // Item must not be null. The captions replace each other when one is empty: § prefers the
    // short one, & the long one. For $ a parameter's unit follows the value, so "12.5" with unit
    // "mm" gives "12.5 mm"; the unit "-" and an empty value add nothing.
    switch (Kind.unicode()) {
    case u'§': {
        const QString shortCaption = Item->GetShortCaption();
        return shortCaption.isEmpty() ? Item->GetCaption() : shortCaption;
    }
    case u'$': {
        const QString text = Item->GetDisplayText();
        if (const auto* parameter = ParameterCast(Item)) {
            const QString unit = parameter->GetCalcUnitName();
            if (unit != QLatin1String("-") && !text.isEmpty())
                return text + QLatin1Char(' ') + unit;
        }
        return text;
    }
    case u'&': {
        const QString caption = Item->GetCaption();
        return caption.isEmpty() ? Item->GetShortCaption() : caption;
    }
    default:
        return Item->GetHint(ahAuto);
    }
}

// Whether the item's captions are only its identifier (or empty), as those
// of the items of look-ups and property modules that no window labels.
bool NamedByIdentifierOnly(const TCalcItem* Item) {
    const QString caption = Item->GetCaption(), symbol = Item->GetShortCaption();
    return (caption.isEmpty() || caption == Item->Name()) &&
           (symbol.isEmpty() || symbol == Item->Name());
}


// The item whose captions a message's text shows: an item that only bears
// its identifier is named as the document's own item of that name, the one
// whose field the message leads to.
const TCalcItem* NamedItem(const TCalcItem* Item) {
    if (!NamedByIdentifierOnly(Item)) return Item;
    const TCalcItem* own = CompCalcLink::DocumentsOwnItem(Item);
    // The document's item is used only if it has a real caption; otherwise the swap would gain
    // nothing and Item itself is kept.
    return own && !NamedByIdentifierOnly(own) ? own : Item;
}

} // namespace

namespace CompCalcLink {

// The search starts at the root of Item's link chain, not at Item, so it also reaches branches
// that Item itself does not lead to. Without a hit Item is returned, so a non-null argument never
// gives null.
TCalcItem* Representative(TCalcItem* Item) {
    if (!Item || InMainModule(Item)) return Item;
    TCalcItem* found = EarliestInMainModule(Item->GetRootCalcItem());
    return found ? found : Item;
}

// Finds the item of the same name in the main module of the document that encloses Item. Null
// comes back for an item outside a document, for one already in the main module, and when the
// lookup ends at Item itself.
TCalcItem* DocumentsOwnItem(const TCalcItem* Item) {
    if (!Item) return nullptr;
    TSuperCalcModule* nearest = nullptr;
    TSuperCalcModule* outermost = nullptr;
    for (QObject* o = Item->parent(); o; o = o->parent())
        if (auto* document = qobject_cast<TSuperCalcModule*>(o)) {
            if (!nearest) nearest = document;
            outermost = document;
        }
    // The two differ when the item sits in a document nested in another one. There the outer
    // document's item of the same name is not taken as a match, and the answer is null.
    if (!nearest || nearest != outermost) return nullptr;
    TMainCalcModule* main = outermost->GetMainCalcModule();
    if (!main || Item->CalcModule() == main) return nullptr;
    TCalcItem* own = main->CalcItemByName(Item->Name());
    return own != Item ? own : nullptr;
}

namespace {

// Searches the targets for one outside the main module that is both utilized and enabled. Targets
// inside the main module are only passed through, and a target outside that fails the test is not
// followed further. With Depth starting at 0, the levels 0 to 32 are examined; what lies deeper
// counts as not found.
bool CalculatedWithBelow(const TCalcItem* Item, int Depth) {
    // A link chain is short; the bound keeps a faulty circle from running on.
    if (Depth > 32) return false;
    for (TCalcItem* target : Item->TargetCalcItems()) {
        if (InMainModule(target)) {
            if (CalculatedWithBelow(target, Depth + 1)) return true;
        } else if (target->GetUtilized() && target->GetEnabled()) {
            return true;
        }
    }
    return false;
}

} // namespace

// A parameter holds a value when its number is available, and with Known set the number must not
// be approximated either. Other items are judged by their text, where blanks alone count as empty.
bool HoldsValue(const TCalcItem* Item, bool Known) {
    if (!Item) return false;
    if (const TCalcParameter* p = ParameterCast(Item))
        return MathUtil::IsAvail(p->GetCalcValue()) && !(Known && p->GetIsApproximated());
    return !Item->GetText().trimmed().isEmpty();
}

bool CalculatedWith(const TCalcItem* Item) {
    return Item && CalculatedWithBelow(Item, 0);
}

} // namespace CompCalcLink

// ---- message classes ------------------------------------------------------------------

bool TCalcMessageClassInfo::InheritsFrom(const TCalcMessageClassInfo* Ancestor) const {
    // Classes are compared by address. This works because ClassType hands out the address of one
    // static object per class. A class counts as inheriting from itself, and a null Ancestor gives
    // false.
    for (const TCalcMessageClassInfo* c = this; c; c = c->Parent)
        if (c == Ancestor) return true;
    return false;
}

TCalcMessage::TCalcMessage() = default;

TCalcMessage::~TCalcMessage() = default;

TCalcMessageClass TCalcMessage::ClassType() {
    // The null parent marks the top of the hierarchy and ends the walk in InheritsFrom. The lambda
    // is the factory that CreateMessageLedBy reaches through Create.
    static const TCalcMessageClassInfo info{"TCalcMessage", nullptr,
                                            []() -> TCalcMessage* { return new TCalcMessage; }};
    return &info;
}

void TCalcMessage::AddTroublemakers(std::span<TCalcItem* const> Items) {
    fTroublemakers.insert(fTroublemakers.end(), Items.begin(), Items.end());
}

QString TCalcMessage::GetTypeText() const {
    return QStringLiteral("Fehler");
}

// An unchanged text keeps the composed message; a new one discards it, so that GetMessageText
// resolves the placeholders again.
void TCalcMessage::SetRawMessage(const QString& Text) {
    if (Text == fRawMessage) return;
    fRawMessage = Text;
    fMessageText.clear();
    fMessageTextValid = false;
}

void TCalcMessage::AddCalcItems(std::span<TCalcItem* const> Items) {
    fCalcItems.insert(fCalcItems.end(), Items.begin(), Items.end());
}

// A placeholder is one of the four characters followed by an item number. With two items, "§1 >
// $0" becomes "d > 5 mm" if item 1 has the short caption "d" and the main item shows 5 with unit
// mm. The result is kept, so later calls return the captions and values found at the first one.
const QString& TCalcMessage::GetMessageText() const {
    if (fMessageTextValid) return fMessageText;
    QString text = fRawMessage;
    // One pass from the front: an inserted text is never searched again, so
    // a caption holding a placeholder character is shown as it is.
    qsizetype pos = 0;
    while (pos < text.size()) {
        const QChar kind = text.at(pos);
        if (!IsPlaceholder(kind)) {
            ++pos;
            continue;
        }
        qsizetype end = pos + 1;
        // A placeholder character without a number names no item and is shown as a question mark.
        if (end >= text.size() || !IsDigit(text.at(end))) {
            text[pos] = QLatin1Char('?');
            ++pos;
            continue;
        }
        int64_t n = 0;
        while (end < text.size() && IsDigit(text.at(end))) {
            // Growth stops once n exceeds INT32_MAX, so n reaches at most 21474836479 and cannot
            // overflow int64_t. The remaining digits are still consumed, so that they do not stay
            // behind in the text.
            if (n <= INT32_MAX) n = n * 10 + (text.at(end).unicode() - u'0');
            ++end;
        }
        text.remove(pos, end - pos);
        QString inserted;
        // A number past the end of the list inserts nothing, and the placeholder is already gone
        // from the text: with two items "§5" simply disappears. The same holds for number 0 when
        // the message has no items.
        if (n < static_cast<int64_t>(fCalcItems.size())) {
            TCalcItem* item = nullptr;
            // Number 0 means the main item, which was chosen when the message was made and may
            // differ from the first entry of fCalcItems.
            if (n == 0) {
                item = fCalcItem;
            } else {
                item = fCalcItems[static_cast<std::size_t>(n)];
                // The entry is null once its item has been destroyed; the placeholder then inserts
                // nothing.
                if (item) {
                    std::vector<TCalcItem*> accessible;
                    item->GetDirectAccessableCalcItems(accessible);
                    if (!accessible.empty()) item = accessible.front();
                }
            }
            item = Representative(item);
            // Only the naming may move to the document's own item. A value is read from the item
            // itself, because another item of the same name can show a different one.
            if (item) inserted = PlaceholderText(kind, kind == u'$' ? item : NamedItem(item));
        }
        text.insert(pos, inserted);
        pos += inserted.size();
    }
    fMessageText = text;
    fMessageTextValid = true;
    return fMessageText;
}

// Each constructor body runs after that of its base, so the most derived kind remains:
// tceOutOfBounds is first given cmCalculationError by tCalcError and then cmOutOfBounds. Asking
// for a class's info first builds that of its base, so the parent pointer is valid on first use in
// whatever order the classes are asked for.
#define CALC_MESSAGE_CLASS_IMPL(Name, Base, Kind, TypeText)                                        \
    Name::Name() {                                                                                 \
        fMessageType = Kind;                                                                       \
    }                                                                                              \
    TCalcMessageClass Name::ClassType() {                                                          \
        static const TCalcMessageClassInfo info{#Name, Base::ClassType(),                          \
                                                []() -> TCalcMessage* { return new Name; }};       \
        return &info;                                                                              \
    }                                                                                              \
    QString Name::GetTypeText() const {                                                            \
        return QStringLiteral(TypeText);                                                           \
    }

// The base decides what a message counts as. GetErrorCount covers the descendants of tCalcError,
// whereas tCalcFatalWarning and tceMissingParameter count as warnings. A new class needs its base
// chosen with this in mind.
CALC_MESSAGE_CLASS_IMPL(tCalcError, TCalcMessage, cmCalculationError, "Fehler")
CALC_MESSAGE_CLASS_IMPL(tceCalculationError, tCalcError, cmCalculationError, "Fehler")
CALC_MESSAGE_CLASS_IMPL(tceOutOfBounds, tCalcError, cmOutOfBounds, "Fehler")
CALC_MESSAGE_CLASS_IMPL(tCalcWarning, TCalcMessage, cmWarning, "Warnung")
CALC_MESSAGE_CLASS_IMPL(tCalcFatalWarning, tCalcWarning, cmFatalWarning, "Alarm")
CALC_MESSAGE_CLASS_IMPL(tceMissingParameter, tCalcWarning, cmMissingParameter, "Fehlende Eingabe")
CALC_MESSAGE_CLASS_IMPL(tCalcHint, TCalcMessage, cmHint, "Hinweis")
CALC_MESSAGE_CLASS_IMPL(tCalcCorrect, TCalcMessage, cmCorrect, "Korrekt")

#undef CALC_MESSAGE_CLASS_IMPL

ICalcMessager::~ICalcMessager() = default;

// ---- container ------------------------------------------------------------------------

TCalcMessageContainer::TCalcMessageContainer(QObject* AOwner) : QObject(AOwner) {}

TCalcMessageContainer::~TCalcMessageContainer() {
    // Set first, so that nothing that runs during the teardown can create a message or trigger
    // OnChange. The messagers leave before the modules because removing a module ends in a
    // refresh, which must not reach them any more. Messages that belong to no registered module
    // are left for the last call.
    fDestroying = true;
    while (!fCalcMessagerList.empty())
        RemoveCalcMessager(fCalcMessagerList.back());
    while (!fCalcModuleList.empty())
        RemoveCalcModule(fCalcModuleList.back());
    RemoveAllMessages();
}

void TCalcMessageContainer::SetActive(bool Value) {
    if (Value == fActive) return;
    fActive = Value;
    // Messages gathered while the container was inactive reach the messagers now. Switching off
    // notifies nobody.
    if (Value) Refresh(false);
}

// Hiding is left to the messagers: the messages stay in the list and continue to count.
void TCalcMessageContainer::SetHiddenMessages(tsCalcMessageTypes Value) {
    if (Value == fHiddenMessageTypes) return;
    fHiddenMessageTypes = Value;
    for (ICalcMessager* messager : fCalcMessagerList)
        messager->SetHiddenMessages(Value);
}

void TCalcMessageContainer::CreateMessage(int32_t MessageNo, std::span<TCalcItem* const> Items,
                                          std::initializer_list<Rtl::TFormatArg> Constants,
                                          int8_t Importance) {
    // The module is taken from the first entry alone. If that entry is null the message gets no
    // module, even when later entries have one.
    TCalcModule* module = !Items.empty() && Items.front() ? Items.front()->CalcModule() : nullptr;
    CreateCatalogueMessage(module, MessageNo, Items, Constants, Importance);
}

void TCalcMessageContainer::CreateCatalogueMessage(TCalcModule* Module, int32_t MessageNo,
                                                   std::span<TCalcItem* const> Items,
                                                   std::initializer_list<Rtl::TFormatArg> Constants,
                                                   int8_t Importance) {
    // A message about items none of which is on show is not created.
    TCalcItem* const leading = Items.empty() ? nullptr : FirstShown(Items);
    // Without items there is nothing that could be hidden, and the message is created without a
    // main item.
    if (!Items.empty() && !leading) return;
    TCalcMessageClass messageClass = TCalcMessage::ClassType();
    QString text;
    int32_t helpContext = -1;
    int32_t moduleNo = -1;
    {
        // The lock guards the lookup only; creating the message reads no table.
        QWriteLocker lock(&dmMessages::ThreadSyncMessages());
        const int32_t kind = Module ? Module->MessageCalcKind() : -1;
        // The record is read only under the lock. What the message needs is copied to the local
        // variables, so the pointer is not used after the lock is released.
        if (const TMessageRecord* record =
                dmMessages::DataModuleMessages()->Locate(MessageNo, kind)) {
            messageClass = ClassOfTypeNo(record->TypeNo);
            text = Rtl::Translate(record->Text);
            helpContext = record->HelpNo;
            moduleNo = record->ModulNo;
        } else {
            text = rsUnknownMessage(MessageNo);
        }
    }
    CreateMessageLedBy(leading, messageClass, MessageNo, Importance, Constants, Items, Module,
                       text, moduleNo, helpContext);
}

void TCalcMessageContainer::CreateMessage(TCalcMessageClass MessageClass, int32_t No,
                                          int8_t Importance,
                                          std::initializer_list<Rtl::TFormatArg> Constants,
                                          std::span<TCalcItem* const> Items, TCalcModule* Module,
                                          const QString& Text, int32_t ModuleNo,
                                          int32_t HelpContext) {
    if (fDestroying) return;
    // The first item on show leads: a hidden leading item would take the
    // message out of sight with it.
    TCalcItem* leading = nullptr;
    if (!Items.empty()) {
        leading = FirstShown(Items);
        // Unlike CreateCatalogueMessage, this overload still creates a message when none of its
        // items is on show; the first item then leads.
        if (!leading) leading = Items.front();
    }
    CreateMessageLedBy(leading, MessageClass, No, Importance, Constants, Items, Module, Text,
                       ModuleNo, HelpContext);
}

void TCalcMessageContainer::CreateMessageLedBy(TCalcItem* Leading, TCalcMessageClass MessageClass,
                                               int32_t No, int8_t Importance,
                                               std::initializer_list<Rtl::TFormatArg> Constants,
                                               std::span<TCalcItem* const> Items,
                                               TCalcModule* Module, const QString& Text,
                                               int32_t ModuleNo, int32_t HelpContext) {
    if (fDestroying) return;
    TCalcItem* mainItem = nullptr;
    if (!Items.empty()) {
        mainItem = MainItemOf(Leading);
        // Items were given but lead to no main item, so the message is dropped without notice. A
        // message without items passes with a null main item.
        if (!mainItem) return;
    }
    // Owned here until it is complete, so an exception while it is being filled does not leak it.
    std::unique_ptr<TCalcMessage> message(
        (MessageClass ? MessageClass : TCalcMessage::ClassType())->Create());
    message->fNo = No;
    message->fImportance = Importance;
    message->fCalcModule = Module;
    // The constants are filled in now and the placeholders only on reading: "§0 > %d" with the
    // constant 5 is stored as "§0 > 5".
    message->SetRawMessage(FormatRaw(Text, Constants));
    message->fCalcItem = mainItem;
    // Records the state at creation, because the item's value may change while the message exists.
    message->fItemHeldValue = HoldsValue(mainItem);
    if (mainItem) {
        message->AddCalcItems(Items);
        mainItem->GetTroubleMakers(message->fTroublemakers);
    }
    message->fHelpContext = HelpContext;
    message->fModuleNo = ModuleNo;
    // From here AddCalcMessage owns the message. It sets the pointer to null if the message was
    // merged into an existing one and deleted.
    TCalcMessage* raw = message.release();
    AddCalcMessage(raw);
}

// Kinds ascend and importances descend within a kind. The strict comparison puts a new message
// ahead of its equals: in a list with kind and importance (1,5), (1,3), (2,4), a new (1,3) goes to
// index 1, before the old (1,3).
std::size_t TCalcMessageContainer::InsertPosition(tCalcMessageType Kind, int8_t Importance) const {
    std::size_t i = 0;
    const std::size_t count = fCalcMessageList.size();
    while (i < count && fCalcMessageList[i]->fMessageType < Kind)
        ++i;
    while (i < count && fCalcMessageList[i]->fMessageType == Kind &&
           fCalcMessageList[i]->fImportance > Importance)
        ++i;
    return i;
}

void TCalcMessageContainer::AddCalcMessage(TCalcMessage*& Message) {
    if (!Message) return;
    // Takes ownership before the check, so that a merged message is freed on return.
    std::unique_ptr<TCalcMessage> owned(Message);
    if (MessageExists(Message)) {
        Message = nullptr;
        return;
    }
    const std::size_t pos = InsertPosition(Message->fMessageType, Message->fImportance);
    fCalcMessageList.insert(fCalcMessageList.begin() + static_cast<std::ptrdiff_t>(pos),
                            std::move(owned));
    ++fMessagesOfModule[Message->fCalcModule];
    // With outdated roots the message is not counted here, since FindRoots will recount the whole
    // list before the counts are used again.
    if (Message->fCalcItem && RootsCurrent()) {
        Message->fRoot = Message->fCalcItem->TCalcItem::GetRootCalcItem();
        ++fMessagesOfRoot[Message->fRoot];
    }
    // One count per listed message, taken back in DeleteMessage. A merged message returned earlier
    // and does not count twice.
    PutInPillory(Message->fCalcItem);
}

// More than a query: if a message with the same module, main item and number is listed, the new
// one is merged into it. The old message keeps its text and items, takes the higher importance and
// the lower kind, and gains the troublemakers it lacks. Old kind 3 with importance 2 and new kind
// 2 with importance 1 give kind 2 with importance 2.
bool TCalcMessageContainer::MessageExists(const TCalcMessage* Message) {
    for (std::size_t i = 0; i < fCalcMessageList.size(); ++i) {
        TCalcMessage* old = fCalcMessageList[i].get();
        if (old->fCalcModule != Message->fCalcModule || old->fCalcItem != Message->fCalcItem ||
            old->fNo != Message->fNo)
            continue;
        const bool moves =
            Message->fImportance > old->fImportance || Message->fMessageType < old->fMessageType;
        old->fImportance = std::max(old->fImportance, Message->fImportance);
        old->fMessageType = std::min(old->fMessageType, Message->fMessageType);
        for (TCalcItem* maker : Message->fTroublemakers)
            if (std::find(old->fTroublemakers.begin(), old->fTroublemakers.end(), maker) ==
                old->fTroublemakers.end())
                old->fTroublemakers.push_back(maker);
        if (moves) {
            // Keeps the list ordered by kind and importance.
            std::unique_ptr<TCalcMessage> held = std::move(fCalcMessageList[i]);
            // The entry must be out of the list before the new position is sought. Its keys have
            // already changed, so at its old place it would break the order that InsertPosition
            // relies on.
            fCalcMessageList.erase(fCalcMessageList.begin() + static_cast<std::ptrdiff_t>(i));
            const std::size_t pos = InsertPosition(held->fMessageType, held->fImportance);
            fCalcMessageList.insert(fCalcMessageList.begin() + static_cast<std::ptrdiff_t>(pos),
                                    std::move(held));
        }
        return true;
    }
    return false;
}

// Index must be valid. The message leaves the list and the counts before its item is told, so
// whatever SetXTroublemaker sets off finds a consistent container. The local pointer keeps the
// message alive until the end.
void TCalcMessageContainer::DeleteMessage(std::size_t Index) {
    std::unique_ptr<TCalcMessage> message = std::move(fCalcMessageList[Index]);
    fCalcMessageList.erase(fCalcMessageList.begin() + static_cast<std::ptrdiff_t>(Index));
    if (const auto it = fMessagesOfModule.find(message->fCalcModule);
        it != fMessagesOfModule.end() && --it->second <= 0)
        fMessagesOfModule.erase(it);
    // Outdated root counts are left alone, because fRoot may no longer match them; FindRoots
    // rebuilds them.
    if (message->fCalcItem && RootsCurrent())
        if (const auto it = fMessagesOfRoot.find(message->fRoot);
            it != fMessagesOfRoot.end() && --it->second <= 0)
            fMessagesOfRoot.erase(it);
    TCalcItem* item = message->fCalcItem;
    // An item about to be destroyed is not touched any more.
    if (item && !item->GetWillSoonBeDestroyed()) GetOutOfPillory(item);
}

void TCalcMessageContainer::RemoveCalcMessage(TCalcMessage* Message) {
    const auto it = std::find_if(fCalcMessageList.begin(), fCalcMessageList.end(),
                                 [&](const auto& m) { return m.get() == Message; });
    if (it != fCalcMessageList.end())
        DeleteMessage(static_cast<std::size_t>(it - fCalcMessageList.begin()));
}

void TCalcMessageContainer::RemoveAllMessages() {
    while (!fCalcMessageList.empty())
        DeleteMessage(fCalcMessageList.size() - 1);
}

namespace {

// The root without the virtual call, for the walk over every message (no item
// class answers its root itself).
const TCalcItem* RootOf(const TCalcItem* Item) {
    return Item->TCalcItem::GetRootCalcItem();
}

} // namespace

// The cached roots and their counts hold only for the link state they were found in. Once the
// stamp differs, they must not be read or adjusted before FindRoots has run.
bool TCalcMessageContainer::RootsCurrent() const {
    return fRootsStamp == TCalcItem::LinksStamp();
}

void TCalcMessageContainer::FindRoots() {
    fMessagesOfRoot.clear();
    for (const auto& m : fCalcMessageList) {
        m->fRoot = m->fCalcItem ? RootOf(m->fCalcItem) : nullptr;
        if (m->fRoot) ++fMessagesOfRoot[m->fRoot];
    }
    fRootsStamp = TCalcItem::LinksStamp();
}

// With an Item, Module plays no part: messages go whose main item is Item or shares its link root.
// Without one, the messages of Module go. MessageNo -1 stands for every number.
void TCalcMessageContainer::RemoveMessagesOf(TCalcModule* Module, TCalcItem* Item,
                                             int32_t MessageNo) {
    // The counts allow leaving without a walk through the list, here for the module and below for
    // the root.
    if (!Item && !fMessagesOfModule.contains(Module)) return;
    const TCalcItem* root = Item ? RootOf(Item) : nullptr;
    if (Item) {
        // A message of Item itself has Item's root too.
        if (!RootsCurrent()) FindRoots();
        if (!fMessagesOfRoot.contains(root)) return;
    }
    for (std::size_t i = fCalcMessageList.size(); i-- > 0;) {
        // Going backwards, a deletion shifts only entries already visited. The index is checked
        // again because DeleteMessage calls into the item, and the list may have become shorter by
        // more than one entry.
        if (i >= fCalcMessageList.size()) continue;
        const TCalcMessage* m = fCalcMessageList[i].get();
        if (MessageNo != -1 && m->fNo != MessageNo) continue;
        const bool hit = Item ? m->fCalcItem && (m->fCalcItem == Item || RootOf(m->fCalcItem) == root)
                              : m->fCalcModule == Module;
        if (hit) DeleteMessage(i);
    }
}

void TCalcMessageContainer::RemoveMessagesOfItemsOf(TCalcModule* Module) {
    RemoveMessagesOf(Module, nullptr, -1);
}

// Has to run while Item can still be called, since DeleteMessage asks it whether it will soon be
// destroyed. Messages led by Item go; the others stay and only lose their references to it.
void TCalcMessageContainer::ItemDestroyed(TCalcItem* Item) {
    if (!Item) return;
    for (std::size_t i = fCalcMessageList.size(); i-- > 0;) {
        if (i >= fCalcMessageList.size()) continue;
        TCalcMessage* m = fCalcMessageList[i].get();
        if (m->fCalcItem == Item) {
            DeleteMessage(i);
            continue;
        }
        // Kept in place as nullptr: placeholder numbers index the item list.
        std::replace(m->fCalcItems.begin(), m->fCalcItems.end(), Item,
                     static_cast<TCalcItem*>(nullptr));
        // Troublemakers are not addressed by number, so here the entry can really be removed.
        std::erase(m->fTroublemakers, Item);
    }
}

int32_t TCalcMessageContainer::GetMessageCount() const {
    return static_cast<int32_t>(fCalcMessageList.size());
}

// An index out of range gives null. The container keeps ownership, and the pointer is valid only
// until the message is removed.
TCalcMessage* TCalcMessageContainer::GetMessageItem(int32_t Index) const {
    if (Index < 0 || Index >= GetMessageCount()) return nullptr;
    return fCalcMessageList[static_cast<std::size_t>(Index)].get();
}

int32_t TCalcMessageContainer::GetErrorCount() const {
    return GetTypedMessageCount(tCalcError::ClassType());
}

int32_t TCalcMessageContainer::GetTypedMessageCount(TCalcMessageClass Class) const {
    return static_cast<int32_t>(
        std::count_if(fCalcMessageList.begin(), fCalcMessageList.end(),
                      [&](const auto& m) { return m->InheritsFrom(Class); }));
}

int32_t TCalcMessageContainer::GetTypedMessageCountOf(const TCalcModule* Module,
                                                      TCalcMessageClass Class) const {
    const auto found = fMessagesOfModule.find(Module);
    if (found == fMessagesOfModule.end()) return 0;
    // Every message class derives from TCalcMessage: the count kept is the answer.
    if (Class == TCalcMessage::ClassType()) return found->second;
    return static_cast<int32_t>(
        std::count_if(fCalcMessageList.begin(), fCalcMessageList.end(), [&](const auto& m) {
            return m->fCalcModule == Module && m->InheritsFrom(Class);
        }));
}

// Gives the lowest kind among the item's messages, except that a fatal warning overrides lower
// kinds. This relies on the list ascending by kind: lower kinds come before the fatal warning and
// are replaced by it, and nothing after it is lower. Without a message the answer is cmNoError.
tCalcMessageType TCalcMessageContainer::GetMessageTypeOf(const TCalcItem* Item) const {
    tCalcMessageType result = cmNoError;
    for (const auto& m : fCalcMessageList) {
        if (m->fCalcItem != Item) continue;
        if (m->fMessageType < result) result = m->fMessageType;
        if (m->fMessageType == cmFatalWarning) result = cmFatalWarning;
    }
    return result;
}

QString TCalcMessageContainer::GetMessageOf(const TCalcItem* Item) const {
    QString result;
    std::vector<const QString*> raws;
    for (const auto& m : fCalcMessageList) {
        if (m->fCalcItem != Item) continue;
        // Repeats are recognised by the raw text, before placeholders are filled in. Distinct
        // texts are joined by a carriage return.
        if (std::any_of(raws.begin(), raws.end(),
                        [&](const QString* raw) { return *raw == m->fRawMessage; }))
            continue;
        raws.push_back(&m->fRawMessage);
        if (!result.isEmpty()) result += QLatin1Char('\r');
        result += m->GetMessageText();
    }
    return result;
}

// Appends without clearing List, one entry per message, so an item with two messages appears
// twice.
void TCalcMessageContainer::AppendItemsOf(const TCalcModule* Module,
                                          std::vector<TCalcItem*>& List) const {
    if (!fMessagesOfModule.contains(Module)) return;
    for (const auto& m : fCalcMessageList)
        if (m->fCalcModule == Module && m->fCalcItem) List.push_back(m->fCalcItem);
}

void TCalcMessageContainer::ClearCalcMessageCounts() {
    fCalcMessagesCount.fill(0);
}

void TCalcMessageContainer::AddCalcModule(TCalcModule* Module) {
    if (!Module) return;
    if (std::find(fCalcModuleList.begin(), fCalcModuleList.end(), Module) == fCalcModuleList.end())
        fCalcModuleList.push_back(Module);
    Module->fCalcMessageContainer = this;
}

void TCalcMessageContainer::RemoveCalcModule(TCalcModule* Module) {
    const auto it = std::find(fCalcModuleList.begin(), fCalcModuleList.end(), Module);
    if (it == fCalcModuleList.end()) return;
    // The module leaves before its messages go: the refresh at the end of the
    // bracket may let it check its messages again, and what it posts then
    // must not stay behind, linked to items that die with the module.
    fCalcModuleList.erase(it);
    // The link is cleared only if it still points here; a module meanwhile added to another
    // container keeps its new one.
    if (Module->fCalcMessageContainer == this) Module->fCalcMessageContainer = nullptr;
    BeginUpdate();
    CompCalcLink::TryFinally([&] { RemoveMessagesOfItemsOf(Module); }, [&] { EndUpdate(true); });
}

// The container stores a bare pointer and does not own the messager, so a messager has to be
// removed before it is destroyed. Null and repeated registrations are ignored.
void TCalcMessageContainer::AddCalcMessager(ICalcMessager* Messager) {
    if (!Messager || std::find(fCalcMessagerList.begin(), fCalcMessagerList.end(), Messager) !=
                         fCalcMessagerList.end())
        return;
    fCalcMessagerList.push_back(Messager);
    Messager->SetMessageContainer(this);
}

void TCalcMessageContainer::RemoveCalcMessager(ICalcMessager* Messager) {
    const auto it = std::find(fCalcMessagerList.begin(), fCalcMessagerList.end(), Messager);
    if (it == fCalcMessagerList.end()) return;
    // Off the list before it is told, so a call back into this method finds nothing and returns.
    fCalcMessagerList.erase(it);
    Messager->SetMessageContainer(nullptr);
}

// The item carries a counter rather than a flag, so it stays marked until its last message is
// gone.
void TCalcMessageContainer::PutInPillory(TCalcItem* Item) {
    if (Item) Item->SetXTroublemaker(Item->GetXTroubleMaker() + 1);
}

void TCalcMessageContainer::GetOutOfPillory(TCalcItem* Item) {
    if (Item) Item->SetXTroublemaker(Item->GetXTroubleMaker() - 1);
}

void TCalcMessageContainer::BeginUpdate() {
    ++fUpdateCounter;
}

// Only the call that brings the counter to zero sorts and refreshes: after two BeginUpdate calls
// the first EndUpdate does nothing further. A surplus call leaves the counter at zero instead of
// making it negative.
void TCalcMessageContainer::EndUpdate(bool WithRefresh) {
    if (fUpdateCounter > 0) --fUpdateCounter;
    if (fUpdateCounter == 0) Sort();
    if (WithRefresh && fUpdateCounter == 0) Refresh(false);
}

namespace {

// Where a module stands among the objects of its documents: its index among
// its owner's children, after its owner's own place, from the outermost owner
// on. Mostly fixed from the modules' creation on.
std::vector<qsizetype> FindPlace(const QObject* Module) {
    std::vector<qsizetype> place;
    for (const QObject* o = Module; o && o->parent(); o = o->parent())
        place.push_back(o->parent()->children().indexOf(const_cast<QObject*>(o)));
    // Collected from the inside out, then reversed, so that comparing two places starts at the
    // outermost owner. The third child of a document's first child is collected as {2, 0} and
    // becomes {0, 2}, which sorts before {1, 0}.
    std::reverse(place.begin(), place.end());
    return place;
}

// Whether place is still where the module stands: at each step the owner's
// child at the index is the object (an object is its owner's child once).
bool StandsAt(const QObject* Module, const std::vector<qsizetype>& place) {
    std::size_t depth = place.size();
    const QObject* o = Module;
    for (; o && o->parent(); o = o->parent()) {
        if (depth == 0) return false;
        // The walk goes outwards while place begins at the outermost owner, so the indexes are
        // used from the back. If some are left at the end, the object now stands less deep than
        // when its place was found.
        const qsizetype index = place[--depth];
        const QObjectList& siblings = o->parent()->children();
        if (index < 0 || index >= siblings.size() || siblings.at(index) != o) return false;
    }
    return depth == 0;
}

// The same, found once and then only checked: the messages are sorted after
// every cycle, and the search through the children of a document took most
// of the sort. Kept by address for the
// thread; an entry is never taken without the check, which also holds for
// an object made where a freed one was.
std::vector<qsizetype> PlaceOf(const QObject* Module) {
    thread_local std::unordered_map<const QObject*, std::vector<qsizetype>> known;
    const auto found = known.find(Module);
    if (found != known.end() && StandsAt(Module, found->second)) return found->second;
    // The result is returned by value, because a later call may clear the map.
    std::vector<qsizetype> place = FindPlace(Module);
    // Entries of modules long gone are dropped now and then.
    if (known.size() >= 4096) known.clear();
    known[Module] = place;
    return place;
}

} // namespace

void TCalcMessageContainer::Sort() {
    // Insertion keeps the kinds and the importances in order; the messages
    // of one kind and importance go by the place of the module that created
    // them and then in their order, so that the list follows from what the
    // modules found, not from the order in which they calculated last.
    const std::size_t count = fCalcMessageList.size();
    if (count < 2) return;
    // The list is sorted after every cycle and is mostly short and in order
    // already: everything is kept on the stack, and a module's place (a walk
    // through its owners' children) is found only when two messages of one
    // kind and importance from different modules are compared, once per
    // module. Only the modules of this container are asked where they stand:
    // a message another container's module posted here may outlive it, and
    // such messages follow all others in their order.
    struct TModulePlace {
        const QObject* Module;
        bool Known;
        std::vector<qsizetype> Place;
    };
    // Keys refer to a module by its index here, not by pointer, since appending may move the
    // entries.
    QVarLengthArray<TModulePlace, 8> modules;
    struct TKey {
        tCalcMessageType Type;
        int8_t Importance;
        qsizetype Module;
        std::size_t Index;
    };
    QVarLengthArray<TKey, 32> keys(qsizetype(count), TKey{});
    for (std::size_t i = 0; i < count; ++i) {
        const TCalcMessage& m = *fCalcMessageList[i];
        const QObject* module = m.GetCalcModule();
        qsizetype at = 0;
        while (at < modules.size() && modules[at].Module != module)
            ++at;
        if (at == modules.size()) modules.append({module, false, {}});
        keys[qsizetype(i)] = {m.fMessageType, m.fImportance, at, i};
    }
    // Returns a reference into modules. It stays valid during the comparisons because the array no
    // longer grows once the keys are made.
    const auto placeOf = [this, &modules](qsizetype At) -> const std::vector<qsizetype>& {
        TModulePlace& entry = modules[At];
        if (!entry.Known) {
            const bool own = std::find(fCalcModuleList.begin(), fCalcModuleList.end(),
                                       entry.Module) != fCalcModuleList.end();
            // An unregistered module, or none, is compared by address only and not dereferenced.
            // Its single maximum value sorts after real child indexes, and such modules compare
            // equal among themselves.
            entry.Place = own ? PlaceOf(entry.Module)
                              : std::vector<qsizetype>{std::numeric_limits<qsizetype>::max()};
            entry.Known = true;
        }
        return entry.Place;
    };
    const auto before = [&placeOf](const TKey& A, const TKey& B) {
        if (A.Type != B.Type) return A.Type < B.Type;
        if (A.Importance != B.Importance) return A.Importance > B.Importance;
        // One module has one place.
        if (A.Module == B.Module) return false;
        return placeOf(A.Module) < placeOf(B.Module);
    };
    if (std::is_sorted(keys.begin(), keys.end(), before)) return;
    // Must be stable: messages of one module with the same kind and importance compare equal and
    // have to keep their list order.
    std::stable_sort(keys.begin(), keys.end(), before);
    // Moved through a second vector, since assigning within the list would delete messages not yet
    // moved.
    std::vector<std::unique_ptr<TCalcMessage>> sorted(count);
    for (std::size_t i = 0; i < count; ++i)
        sorted[i] = std::move(fCalcMessageList[keys[qsizetype(i)].Index]);
    for (std::size_t i = 0; i < count; ++i)
        fCalcMessageList[i] = std::move(sorted[i]);
}

void TCalcMessageContainer::Refresh(bool Immediately) {
    // Closes whatever brackets are open, as DoAfterCalculate would otherwise return at once. Their
    // later EndUpdate calls find the counter at zero and leave it there.
    fUpdateCounter = 0;
    if (fActive) DoAfterCalculate(Immediately);
}

void TCalcMessageContainer::DoAfterCalculate(bool Immediately) {
    if (fUpdateCounter > 0) return;
    Sort();
    // Indexed, with the size read anew each round, because a messager may register or remove
    // messagers while it is being called, which would invalidate iterators.
    for (std::size_t i = 0; i < fCalcMessagerList.size(); ++i) {
        if (Immediately)
            fCalcMessagerList[i]->RefreshMessages();
        else
            fCalcMessagerList[i]->AfterCalculate();
    }
    // Called after the messagers, so a handler finds them already notified.
    if (!fDestroying && OnChange) OnChange(this);
}

// Removes no message and recomputes nothing; it only switches on the smart hiding of hints in the
// messagers.
void TCalcMessageContainer::Invalidate() {
    for (ICalcMessager* messager : fCalcMessagerList)
        messager->SetSmartHideHints(true);
}
