/*
 * Runs a calculation document: it switches, calculates, translates, resets and copies the modules
 * it owns and keeps their messages, screen display and history in step. Work is wrapped in nested
 * BeginUpdate and EndUpdate brackets, which are passed on to owned documents and to the message
 * container. The first bracket starts a cycle and holds the screen sources; the last one shows the
 * results, runs the closing work, records the history and releases the screen. The constructor
 * leaves one bracket open, so a derived document must set its main module, call Init and end with
 * AfterCreate. Header items live in the main module and the original names in the authors module;
 * the document only forwards to them.
 */
#include "core/framework/CompCalcLinkDocument.h"

#include "base/declarations/BasicClasses.h"
#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "base/forms/YRKComCtrls.h"
#include "base/forms/YRKProcs.h"
#include "base/hostedservice/Fluvon.SaaS.Configuration.h"
#include "base/hostedservice/Fluvon.SaaS.JSROParam.h"
#include "base/procs/BasicProc.h"
#include "base/rtl/FormatSettings.h"
#include "base/rtl/Translate.h"
#include "core/framework/CompCalcLinkConnectors.h"
#include "core/framework/CompCalcLinkHistory.h"
#include "core/framework/CompCalcLinkItems.h"
#include "core/framework/CompCalcLinkMessages.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/framework/FQAdditionalData.h"
#include "core/framework/KeptClassAnswers.h"
#include "core/windows/UMainOptions.h"

#include <QChildEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QPointer>
#include <QScopeGuard>
#include <algorithm>
#include <array>
#include <exception>

using namespace CompCalcLink;

namespace {

constinit const TResourceFormat<QString> rsAbstractMethod{
    {u"rsAbstractMethod", u"Abstrakter Fehler in Methode %s"}};
constinit const TResourceFormat<QString> rsModuleStillActive{
    {u"rsModuleStillActive", u"CalcModule %s ist aktiv, sollte aber ausgeschaltet sein!"}};
constinit const TResourceFormat<QString> rsInvalidModuleAssignment{
    {u"rsInvalidModuleAssignment", u"Ungueltige Zuweisung des CalcModuls %s"}};

// One replacement clock for the whole process. Setting an empty function brings the system clock
// back.
std::function<TDateTime()> gNow;

int32_t DictionaryLanguage() {
    return YRKComCtrls::YRKDictionary()->Language();
}

template <class ModuleCall, class CompoundCall>
void ForOwned(QObject* Owner, ModuleCall OnModule, CompoundCall OnCompound) {
    // A copy of the list, so modules that a call adds are not visited in this round. Only direct
    // children are looked at; an owned document is itself a module and goes to OnModule, and other
    // children are skipped.
    const QObjectList owned = Owner->children();
    for (QObject* child : owned) {
        if (auto* module = CastKept<TAncestorCalcModule>(child))
            OnModule(module);
        else if (auto* compound = CastKept<TCompoundCalcModule>(child))
            OnCompound(compound);
    }
}

} // namespace

namespace CompCalcLink {

TDateTime Now() {
    return gNow ? gNow() : Rtl::QDateTimeToDateTime(QDateTime::currentDateTime());
}

void SetNowFunction(std::function<TDateTime()> Now) {
    gNow = std::move(Now);
}

} // namespace CompCalcLink

// The list is built on demand and kept until fOwnedDocumentsValid is cleared by a child event or
// by the constructor or destructor of an owned document. The returned reference shows the next
// rebuild, so code that calls into documents must iterate over a copy, as ForOwnedDocuments does.
const std::vector<TSuperCalcModule*>& TSuperCalcModule::OwnedDocuments() const {
    if (!fOwnedDocumentsValid) {
        fOwnedDocuments.clear();
        for (QObject* child : children())
            if (auto* document = CastKept<TSuperCalcModule>(child))
                fOwnedDocuments.push_back(document);
        fOwnedDocumentsValid = true;
    }
    return fOwnedDocuments;
}

template <class Call> void TSuperCalcModule::ForOwnedDocuments(Call OnDocument) const {
    // A copy: a document told may make or free others. Every bracket of
    // every module passes here, and a document holds a few documents at
    // most: those are copied onto the stack, not into a new list.
    // Most documents hold none; a list known to be empty is not asked for.
    if (fOwnedDocumentsValid && fOwnedDocuments.empty()) return;
    const std::vector<TSuperCalcModule*>& list = OwnedDocuments();
    if (list.empty()) return;
    constexpr std::size_t cOnStack = 8;
    // Three documents are copied into the array; nine would take the vector below and cost an
    // allocation per call.
    if (list.size() <= cOnStack) {
        std::array<TSuperCalcModule*, cOnStack> owned{};
        const std::size_t count = list.size();
        std::copy(list.begin(), list.end(), owned.begin());
        for (std::size_t i = 0; i < count; ++i)
            OnDocument(owned[i]);
        return;
    }
    const std::vector<TSuperCalcModule*> owned = list;
    for (TSuperCalcModule* document : owned)
        OnDocument(document);
}

bool TSuperCalcModule::HoldsDocuments() const {
    // A document on its way out is a document no longer once its own
    // destructor is done, before it leaves the children.
    const std::vector<TSuperCalcModule*>& owned = OwnedDocuments();
    return std::any_of(owned.begin(), owned.end(), [](const TSuperCalcModule* Document) {
        return CastKept<TSuperCalcModule>(Document) != nullptr;
    });
}

void TSuperCalcModule::childEvent(QChildEvent* Event) {
    // When Qt reports an added child, that child is still being constructed and not yet
    // recognizable as a document. The mark set here is therefore repeated by the document's own
    // constructor.
    if (Event->added() || Event->removed()) fOwnedDocumentsValid = false;
    TAncestorCalcModule::childEvent(Event);
}

// ---- construction ---------------------------------------------------------------------

TSuperCalcModule::TSuperCalcModule(QObject* AOwner)
    : TAncestorCalcModule(AOwner), fSnapShot(std::make_unique<TSnapShot>(this)),
      FOnSaveToTag(std::make_unique<TEventList>()), FOnLoadFromTag(std::make_unique<TEventList>()) {
    // From here on this child counts as a document of its owner.
    if (auto* owner = qobject_cast<TSuperCalcModule*>(parent())) owner->fOwnedDocumentsValid = false;
    CreateNewGUID();
    fMaxHistoryCount = UMainOptions::MainOptions()->UndoCount();
    fVersionNo = cProgramVersionNo;
    fLanguageNo = DictionaryLanguage();
    // Only the outermost document handles the cursor. A nested one would find the wait cursor
    // already set, store it as the normal one and put it back at the end.
    fChangeScreenCursor = !qobject_cast<TSuperCalcModule*>(AOwner);
    FAdditionalDatas = new TFQAdditionalDatas(this);
    // Brings changes of the additional data to AdditionalDatasChange, which refreshes the main
    // module.
    FAdditionalDatas->OnAfterDataChange()->Add(this, &TSuperCalcModule::AdditionalDatasChange);
    // The construction bracket stays open until AfterCreate.
    BeginUpdate();
    SetEnabled(true);
    SetActive(false);
    fCMAuthors = new TCMAuthors(this);
    BasicProc::NickName(QStringLiteral("FCMAuthors"), fCMAuthors);
    // The sources and the connector are made here without modules; Init links them once the main
    // module exists.
    fCalcSourceAuthors = new TCalcSource(this);
    BasicProc::NickName(QStringLiteral("FCalcSourceAuthors"), fCalcSourceAuthors);
    fCalcSourceCustomMCM1 = new TCalcSource(this);
    BasicProc::NickName(QStringLiteral("FCalcSourceCustomMCM1"), fCalcSourceCustomMCM1);
    fCalcConnectorAuthors = new TCalcConnector(this);
    BasicProc::NickName(QStringLiteral("FCalcConnectorAuthors"), fCalcConnectorAuthors);
    // The bracket above set the wait cursor. It goes back now, although that bracket stays open.
    if (fChangeScreenCursor) RestoreScreenCursor(fCursorStore);
    BasicClasses::SCMList()->Add(this);
}

TSuperCalcModule::~TSuperCalcModule() {
    // A document closed inside an open cycle gives the screen its cursor back.
    if (fHoldsWaitCursor) RestoreScreenCursor(fCursorStore);
    // What the screen still holds is not shown again: the items are going.
    fScreenSources.clear();
    // The held sources still need the EndUpdate that matches their BeginUpdate, here without a
    // refresh.
    ReleaseScreenSources(false);
    if (fInDocumentList) BasicClasses::SCMList()->Delete(this);
    SetActive(false);
    // Takes the container away from the modules while brackets still work; with null no
    // calculation follows.
    SetCalcMessages(nullptr);
    // From here on BeginUpdate, EndUpdate and DoAfterLastCalculate return at once, so nothing the
    // deletions below set off can start or close a cycle.
    fDestroying = true;
    // Connector and sources first, while both modules still stand.
    delete fCalcConnectorAuthors;
    delete fCalcSourceAuthors;
    delete fCalcSourceCustomMCM1;
    // Only the link back is cut, so that the main module no longer refers to a document half taken
    // down.
    if (fMainCalcModule) fMainCalcModule->SetSuperCalcModule(nullptr);
    BasicClasses::FQFreeAndNil(FAdditionalDatas);
    ReleaseOwnFiles(false);
    // From here on this child no longer counts as a document of its owner.
    if (auto* owner = qobject_cast<TSuperCalcModule*>(parent())) owner->fOwnedDocumentsValid = false;
}

void TSuperCalcModule::LeaveDocumentList() {
    if (!fInDocumentList) return;
    // Cleared so that the destructor does not take the document out of the list a second time.
    fInDocumentList = false;
    BasicClasses::SCMList()->Delete(this);
}

// Like GetModuleId and ModuleDescription, this has to be overridden: a document class without its
// own version raises at the first use, not when it is compiled. ModuleName and HelpFileName depend
// on GetModuleId and raise with it.
QString TSuperCalcModule::FileExtension() const {
    throw Exception(rsAbstractMethod(QStringLiteral("TSuperCalcModule.FileExtension")));
}

QString TSuperCalcModule::GetModuleId() const {
    throw Exception(rsAbstractMethod(QStringLiteral("TSuperCalcModule.GetModuleId")));
}

QString TSuperCalcModule::ModuleDescription() const {
    throw Exception(rsAbstractMethod(QStringLiteral("TSuperCalcModule.ModuleDescription")));
}

QString TSuperCalcModule::ModuleName() const {
    return Rtl::Translate(GetModuleId());
}

QString TSuperCalcModule::HelpFileName() const {
    return GetModuleId() + QStringLiteral(".CHM");
}

// Needs the main module to be set already, since the first source is linked to it.
void TSuperCalcModule::Init() {
    BuildParameterList();
    fCalcSourceCustomMCM1->SetLinkedCalcModule(fMainCalcModule);
    fCalcSourceAuthors->SetLinkedCalcModule(fCMAuthors);
    // The values flow from the authors module to the main module: the source of the main module is
    // the connector's target.
    fCalcConnectorAuthors->SetCalcTarget(fCalcSourceCustomMCM1);
    fCalcConnectorAuthors->SetCalcSource(fCalcSourceAuthors);
    TConnections* connections = fCalcConnectorAuthors->OutConnections();
    connections->AddConnection(QStringLiteral("Author|Author"));
    connections->AddConnection(QStringLiteral("Revisor|Revisor"));
    connections->AddConnection(QStringLiteral("PEnv|PEnv"));
    // Enabled last, when both ends and the three connections are in place.
    fCalcConnectorAuthors->SetEnabled(true);
}

void TSuperCalcModule::AddCalcSource(TCalcSource* S) {
    // The test keeps a source from being entered twice. Owned documents get it only when
    // fRecursiveSCM is set, and RemoveCalcSource follows the same rule.
    if (fMainCalcModule && !fMainCalcModule->HasCalcSource(S)) fMainCalcModule->AddCalcSource(S);
    if (fRecursiveSCM) ForOwnedDocuments([S](TSuperCalcModule* d) { d->AddCalcSource(S); });
}

void TSuperCalcModule::RemoveCalcSource(TCalcSource* S) {
    if (fMainCalcModule && fMainCalcModule->HasCalcSource(S))
        fMainCalcModule->RemoveCalcSource(S);
    if (fRecursiveSCM) ForOwnedDocuments([S](TSuperCalcModule* d) { d->RemoveCalcSource(S); });
}

void TSuperCalcModule::SetFireEvents(bool Value) {
    fFireEvents = Value;
    // Reaches the sources attached at this moment; one added later is not told by this call.
    if (fMainCalcModule)
        for (TCalcSource* source : fMainCalcModule->CalcSources()) source->SetFireEvents(Value);
}

void TSuperCalcModule::AfterCreate() {
    // Takes the container the main module brought along and hands it to the document's other
    // modules. This comes before EndUpdate, so the calculation it starts still belongs to the
    // construction bracket.
    SetCalcMessages(GetCalcMessages());
    EndUpdate(true, false);
    Refresh(true);
}

void TSuperCalcModule::SetMainCalcModule(TMainCalcModule* Value) {
    // The old module loses its link before the new one gets it; it is not deleted here.
    if (fMainCalcModule) fMainCalcModule->SetSuperCalcModule(nullptr);
    fMainCalcModule = Value;
    if (Value) Value->SetSuperCalcModule(this);
}

// ---- switching the modules ------------------------------------------------------------

bool TSuperCalcModule::GetActive() const {
    // Answers from the main module and not from fActive, which only keeps the last value asked
    // for. Without a main module the document is not active.
    return fMainCalcModule && fMainCalcModule->GetActive() && GetEnabled();
}

void TSuperCalcModule::SetActive(bool Value) {
    fActive = Value;
    // Held until the calculation that the switching on starts has ended: a
    // derived document may switch on inside a bracket of its own.
    if (Value) BeginSwitchingOn();
    const auto done = qScopeGuard([this] {
        // With a bracket still open the mark stays, and the EndUpdate that closes the cycle clears
        // it.
        if (fUpdateCounter == 0) fSwitchingOn = false;
    });
    if (Value) BeginUpdate();
    CompCalcLink::TryFinally(
        [&] {
            ForOwned(
                this,
                [&](TAncestorCalcModule* m) {
                    // The exception holds for switching on only; switching off reaches all owned
                    // modules.
                    if (!Value || !StaysOffWhenSwitchedOn(m)) m->SetActive(Value);
                },
                [&](TCompoundCalcModule* c) { c->SetActive(Value); });
        },
        [&] {
            // Part of the closing step, so a module that fails while being switched on does not
            // leave the bracket open.
            if (Value) EndUpdate(true, false);
        });
}

void TSuperCalcModule::SetReadOnly(bool Value) {
    if (Value == fReadOnly) return;
    fReadOnly = Value;
    // Gathers what the modules report into one cycle.
    TModuleUpdateScope bracket(this, true);
    ForOwned(
        this, [&](TAncestorCalcModule* m) { m->SetReadOnly(Value); },
        [&](TCompoundCalcModule* c) { c->SetReadOnly(Value); });
}

void TSuperCalcModule::SetNoOptimization(bool Value) {
    fNoOptimization = Value;
    // Compound modules are left out on purpose of the empty second call: the setting reaches owned
    // modules only.
    ForOwned(
        this, [&](TAncestorCalcModule* m) { m->SetNoOptimization(Value); },
        [](TCompoundCalcModule*) {});
}

// The main module's container counts, not fCalcMessageContainer, which remembers what
// SetCalcMessages last handed out. Callers must expect null.
TCalcMessageContainer* TSuperCalcModule::GetCalcMessages() const {
    return fMainCalcModule ? fMainCalcModule->GetCalcMessages() : nullptr;
}

void TSuperCalcModule::SetCalcMessages(TCalcMessageContainer* Value) {
    // Returning on an unchanged container also spares the calculation that finish would start.
    if (GetIsLoading() || Value == fCalcMessageContainer) return;
    TCalcMessageContainer* old = fCalcMessageContainer;
    // The container may go away while the modules leave it.
    QPointer<TCalcMessageContainer> oldGuard(old);
    QPointer<TCalcMessageContainer> valueGuard(Value);
    if (old) old->BeginUpdate();
    if (Value) Value->BeginUpdate();
    auto finish = [&] {
        // Calculates while both containers are still in their brackets, so their lists refresh
        // after the new messages have arrived. It also runs when a module failed to take the
        // container.
        if (Value && GetEnabled()) Calculate();
        if (valueGuard) valueGuard->EndUpdate(true);
        if (oldGuard && oldGuard != valueGuard) oldGuard->EndUpdate(true);
    };
    CompCalcLink::TryFinally(
        [&] {
            fCalcMessageContainer = Value;
            ForOwned(
                this, [&](TAncestorCalcModule* m) { m->SetCalcMessages(Value); },
                [&](TCompoundCalcModule* c) { c->SetCalcMessageContainer(Value); });
        },
        finish);
}

TEDetailLevel TSuperCalcModule::GetDetailLevel() const {
    return fMainCalcModule ? fMainCalcModule->GetDetailLevel() : dlLow;
}

void TSuperCalcModule::SetDetailLevel(TEDetailLevel Value) {
    if (fMainCalcModule) fMainCalcModule->SetDetailLevel(Value);
}

// ---- the calculation cycle ------------------------------------------------------------

void TSuperCalcModule::BeginUpdate() {
    if (fDestroying) return;
    // Counts also the brackets that start no cycle; EndUpdate does not lower it.
    ++fBracketsOpened;
    // Brackets opened by the closing work of a cycle (items that the
    // messages mark, say) belong to that cycle: no second start.
    if (fUpdateCounter == 0 && !fCleaningUpAfterLastCalculate) {
        // Held before the first event of the cycle, so the controls do not follow intermediate
        // values.
        HoldScreenSources();
        if (fChangeScreenCursor) {
            fCursorStore = ScreenCursor();
            SetScreenCursor(Qt::WaitCursor);
            fHoldsWaitCursor = true;
        }
        DoBeforeFirstCalculate();
    }
    ++fUpdateCounter;
    // Each bracket is passed on, not just the first, because EndUpdate passes each closing on as
    // well and the counters must match.
    ForOwnedDocuments([](TSuperCalcModule* d) { d->BeginUpdate(); });
    if (TCalcMessageContainer* container = GetCalcMessages()) container->BeginUpdate();
}

uint64_t TSuperCalcModule::BracketsOpened() const {
    uint64_t count = fBracketsOpened;
    ForOwnedDocuments([&count](const TSuperCalcModule* d) { count += d->BracketsOpened(); });
    return count;
}

// Tells whether a bracket with nothing in it could be left out without a trace. That needs a
// bracket already open here, in the message container and in all owned documents, since otherwise
// the empty one would start and end a cycle.
bool TSuperCalcModule::KeepsEmptyBracketUnseen() const {
    if (fDestroying || fControlsDisabled || fUpdateCounter <= 0) return false;
    if (const TCalcMessageContainer* container = GetCalcMessages();
        container && container->GetUpdateCounter() <= 0)
        return false;
    bool unseen = true;
    ForOwnedDocuments(
        [&unseen](const TSuperCalcModule* d) { unseen = unseen && d->KeepsEmptyBracketUnseen(); });
    return unseen;
}

// Stands in for a bracket that was left out: it raises the same counts as BeginUpdate, down
// through the owned documents, so BracketsOpened gives the same number as with a real one.
void TSuperCalcModule::CountEmptyBracket() {
    ++fBracketsOpened;
    ForOwnedDocuments([](TSuperCalcModule* d) { d->CountEmptyBracket(); });
}

void TSuperCalcModule::EndUpdate(bool WithRefresh, bool Initializing) {
    if (fDestroying) return;
    // While a stream loads, the last bracket stays open and the counter keeps its 1. With the
    // controls disabled nothing is counted down at all.
    if ((fUpdateCounter == 1 && fIsStreamLoading) || fControlsDisabled) return;
    // Copied now, because a cycle started by the work below would overwrite fCursorStore.
    const Qt::CursorShape cursor = fCursorStore;
    // Stops at 0: Refresh sets the counter to 0 even while brackets are open, and their later
    // EndUpdate calls must not make it negative.
    if (fUpdateCounter > 0) --fUpdateCounter;
    // At the end of a cycle the screen's controls show the results before
    // the messages and the closing work, which may read them; the window's
    // refresh follows at the very end.
    std::exception_ptr replayFailure;
    if (fUpdateCounter == 0 && !fCleaningUpAfterLastCalculate && !fHeldScreenSources.empty()) {
        try {
            for (const QPointer<TCalcSource>& s :
                 std::vector<QPointer<TCalcSource>>(fHeldScreenSources))
                if (s) s->ReplayKept();
        } catch (...) {
            // Kept until the owned documents and the container are closed; raised here, it would
            // leave their brackets open.
            replayFailure = std::current_exception();
        }
    }
    // Owned documents close without refresh and so record no history of their own for this
    // bracket.
    ForOwnedDocuments([](TSuperCalcModule* d) { d->EndUpdate(false, false); });
    if (TCalcMessageContainer* container = GetCalcMessages()) {
        // Only a refresh is held back while loading: without one the
        // question need not be asked (the documents held inside close
        // without), nor when the container stays in a bracket (it does not
        // refresh) and this bracket is not the last (nothing below reads it).
        if (WithRefresh &&
            (container->GetUpdateCounter() <= 1 ||
             (fUpdateCounter == 0 && !fCleaningUpAfterLastCalculate)) &&
            GetIsLoading())
            WithRefresh = false;
        container->EndUpdate(WithRefresh);
    }
    // Inner brackets end here, and so do those opened by the closing work itself.
    if (fUpdateCounter != 0 || fCleaningUpAfterLastCalculate) return;
    auto afterwards = [&] {
        if (fChangeScreenCursor) RestoreScreenCursor(cursor);
        CheckAutoSave();
        ReleaseScreenSources(true);
    };
    CompCalcLink::TryFinally(
        [&] {
            if (replayFailure) std::rethrow_exception(replayFailure);
            DoAfterLastCalculate(Initializing);
            // Recorded after the closing work, so the state in the history includes the formula
            // results and the final messages.
            if (WithRefresh) AddToHistory();
        },
        afterwards);
    // Reached when the closing work has succeeded; the calculation begun by switching on is over
    // then.
    fSwitchingOn = false;
}

void TSuperCalcModule::RestoreScreenCursor(Qt::CursorShape Value) {
    // Without this the destructor would set the cursor once more.
    fHoldsWaitCursor = false;
    SetScreenCursor(Value);
}

void TSuperCalcModule::Refresh(bool NoHistory) {
    if (fControlsDisabled) return;
    const bool useHistory = fUseHistory;
    if (NoHistory) fUseHistory = false;
    // Drops all open brackets at once instead of closing them one by one.
    fUpdateCounter = 0;
    try {
        if (TCalcMessageContainer* container = GetCalcMessages()) container->Refresh(false);
    } catch (...) {
        // A failing list control must not stop the document.
    }
    if (fChangeScreenCursor) RestoreScreenCursor(fCursorStore);
    // Put back even after a failed refresh, since the exception ends in the handler above.
    fUseHistory = useHistory;
    ReleaseScreenSources(true);
}

void TSuperCalcModule::AddScreenSource(TCalcSource* Source) {
    if (!Source || fDestroying) return;
    for (const QPointer<TCalcSource>& s : fScreenSources)
        if (s == Source) return;
    // A source entered during a running cycle is not held at once; the next start of a cycle takes
    // it in.
    fScreenSources.emplace_back(Source);
}

void TSuperCalcModule::RemoveScreenSource(TCalcSource* Source) {
    if (!Source) return;
    // Entries whose source is already gone are swept out on the way.
    std::erase_if(fScreenSources,
                  [Source](const QPointer<TCalcSource>& s) { return !s || s == Source; });
    const auto held = std::find(fHeldScreenSources.begin(), fHeldScreenSources.end(), Source);
    if (held == fHeldScreenSources.end()) return;
    fHeldScreenSources.erase(held);
    // A held source is owed this EndUpdate. Once off the list, ReleaseScreenSources no longer
    // finds it, and its bracket would stay open.
    Source->EndUpdate(true);
}

void TSuperCalcModule::HoldScreenSources() {
    for (const QPointer<TCalcSource>& s : fScreenSources) {
        // One hold per source: a second BeginUpdate would have no matching EndUpdate, as the
        // release closes each entry once.
        if (!s || std::find(fHeldScreenSources.begin(), fHeldScreenSources.end(), s) !=
                      fHeldScreenSources.end())
            continue;
        s->BeginUpdate();
        fHeldScreenSources.push_back(s);
    }
}

void TSuperCalcModule::ReleaseScreenSources(bool WithRefresh) {
    if (fHeldScreenSources.empty()) return;
    // Taken first: a refresh may start the next cycle, which holds anew.
    std::vector<QPointer<TCalcSource>> held;
    held.swap(fHeldScreenSources);
    std::exception_ptr failure;
    for (const QPointer<TCalcSource>& s : held) {
        if (!s) continue;
        try {
            s->EndUpdate(WithRefresh);
        } catch (...) {
            // The first failure is kept and the loop goes on, so one failing control does not
            // leave the others held.
            if (!failure) failure = std::current_exception();
        }
    }
    if (failure) std::rethrow_exception(failure);
}

void TSuperCalcModule::Calculate() {
    // One bracket around all modules, so the closing work runs once and not after each module.
    TModuleUpdateScope bracket(this, true);
    ForOwned(
        this, [](TAncestorCalcModule* m) { m->Calculate(); },
        [](TCompoundCalcModule* c) { c->Calculate(); });
}

void TSuperCalcModule::BeginSetValues() {
    BeginUpdate();
    if (fSetValuesCounter == 0) {
        // Only the outermost call stores the state and switches off; an inner one would store the
        // false set here.
        fActiveStore = GetActive();
        SetActive(false);
    } else if (GetActive()) {
        // The bracket just opened would otherwise stay open for good.
        EndUpdate(false, false);
        // Someone switched the document on between the calls. fSetValuesCounter has not been
        // raised yet, so a caller that gets this exception must not call EndSetValues.
        throw ECompCalcLink(rsFatalError() + rsModuleStillActive(objectName()));
    }
    ++fSetValuesCounter;
}

void TSuperCalcModule::EndSetValues() {
    --fSetValuesCounter;
    CompCalcLink::TryFinally(
        [&] {
            // Switching on happens before the bracket of BeginSetValues closes, so the calculation
            // it starts falls into the same cycle.
            if (fSetValuesCounter <= 0) ReAnimate();
        },
        [&] { EndUpdate(true, false); });
}

// Brings back the state in fActiveStore and forgets open BeginSetValues calls. Loaded uses it too,
// after setting the state to true.
void TSuperCalcModule::ReAnimate() {
    fSetValuesCounter = 0;
    SetActive(fActiveStore);
}

void TSuperCalcModule::DoBeforeFirstCalculate() {
    fCalcCounter = 0;
    if (BeforeFirstCalculate) BeforeFirstCalculate(this);
}

void TSuperCalcModule::DoAfterLastCalculate(bool Initializing) {
    if (fCleaningUpAfterLastCalculate || fIsCloning || fDestroying) return;
    // While this is set, brackets opened by the work below neither start nor end a cycle, and a
    // nested call returns above.
    fCleaningUpAfterLastCalculate = true;
    const auto reset = qScopeGuard([&] { fCleaningUpAfterLastCalculate = false; });
    const bool useHistory = fUseHistory;
    fUseHistory = false;
    CompCalcLink::TryFinally(
        [&] {
            if (fMainCalcModule) fMainCalcModule->DoAfterLastCalculate(Initializing);
            // Each formula result refreshes the document in a bracket of its own;
            // the cycle's state is recorded once, when the closing bracket ends.
            if (FAdditionalDatas) FAdditionalDatas->CalcFormulas();
            // Comes last, because the main module and the formulas may still fill a value that a
            // message misses.
            DropUntrueMessages();
        },
        [&] { fUseHistory = useHistory; });
    // Raised with the history setting restored but still inside the closing work. A failure above
    // skips it.
    if (AfterLastCalculate) AfterLastCalculate(this);
}

namespace {

// "Bitte geben Sie einen Wert fuer §0 ein."
constexpr int32_t cMissingInput = 101;
// "§0 kann nicht berechnet werden."
constexpr int32_t cCannotBeCalculated = 103;
// "Fuer diesen Werkstoff ist kein Elastizitaetsmodul §0 bekannt; der Wert ist
// nur geschaetzt."
constexpr int32_t cModulusEstimated = 107;
// "Fuer dieses Medium liegt kein Wert fuer §0 vor."
constexpr int32_t cNoValueForTheMedium = 150;

// Whether the message says that its item has no value, or none known: a
// request for it, the failure to calculate it, an unknown modulus, a value
// the medium does not have.
bool SaysTheValueIsMissing(const TCalcMessage& Message) {
    const int32_t no = Message.GetNo();
    return no == cMissingInput || no == cCannotBeCalculated || no == cModulusEstimated ||
           no == cNoValueForTheMedium;
}

// Whether the value such a message misses is there when the cycle ends: on
// the document's own item of the name of an item of a look-up or property
// module, which the message names and leads to, or on its item, which had
// none when the message was made. A step that asked before another filled
// the value, or a module that does not run again, leaves the message behind.
// A module may ask on purpose for another value than the one an item holds
// (a definite flow direction in place of "Beliebig"): such a request stays.
bool TheValueIsThere(const TCalcMessage& Message) {
    const bool known = Message.GetNo() == cModulusEstimated;
    const TCalcItem* item = Message.GetCalcItem();
    // A value on the document's own item settles the question, even for a request that would
    // otherwise stay.
    if (HoldsValue(DocumentsOwnItem(item), known)) return true;
    const bool request = Message.GetNo() == cMissingInput;
    // Message 101 made while its item held a value gives false here and stays; message 103 in the
    // same situation is judged by the item's present value alone.
    return !(request && Message.GetItemHeldValue()) && HoldsValue(item, known);
}

} // namespace

void TSuperCalcModule::DropUntrueMessages() {
    TCalcMessageContainer* container = GetCalcMessages();
    if (!container) return;
    // Two groups are collected: messages whose value is there by now, and failures to calculate an
    // item that still has none. The second group goes only if an input is missing, because that
    // request already explains the failure.
    std::vector<TCalcMessage*> untrue, waiting;
    bool inputsMissing = false;
    for (int32_t i = 0; i < container->GetMessageCount(); ++i) {
        TCalcMessage* message = container->GetMessageItem(i);
        if (message->GetCalcItem() && SaysTheValueIsMissing(*message) &&
            TheValueIsThere(*message)) {
            untrue.push_back(message);
            // A message about to be dropped must not count as a missing input. If the only request
            // is itself untrue, the failures in waiting stay.
            continue;
        }
        if (message->GetMessageType() == cmMissingParameter) inputsMissing = true;
        if (message->GetNo() == cCannotBeCalculated && message->GetCalcItem() &&
            !HoldsValue(message->GetCalcItem()))
            waiting.push_back(message);
    }
    if (inputsMissing) untrue.insert(untrue.end(), waiting.begin(), waiting.end());
    if (untrue.empty()) return;
    // Removed after the loop, since removing inside it would shift the indexes, and in one
    // bracket, so the list refreshes once.
    container->BeginUpdate();
    for (TCalcMessage* message : untrue)
        container->RemoveCalcMessage(message);
    container->EndUpdate(true);
}

void TSuperCalcModule::AdditionalDatasChange(QObject* /*Sender*/) {
    if (!fMainCalcModule) return;
    // No module calculates: the event only refreshes.
    TModuleUpdateScope bracket(fMainCalcModule, true);
    fMainCalcModule->CalcEvent(ceParametersChange, nullptr);
}

void TSuperCalcModule::SetAdditionalDatas(const TFQAdditionalDatas* Value) {
    // Copies the contents; the document keeps its own object, to which the constructor attached
    // the change event.
    if (FAdditionalDatas && Value) FAdditionalDatas->Assign(Value);
}

// ---- translation and reset ------------------------------------------------------------

void TSuperCalcModule::DoBeforeTranslate() {
    ++fTranslating;
    ForOwned(
        this, [](TAncestorCalcModule* m) { m->DoBeforeTranslate(); },
        [](TCompoundCalcModule* c) { c->BeforeTranslate(); });
}

void TSuperCalcModule::DoAfterTranslate() {
    // Keeps the counter above zero during the work, with or without a preceding DoBeforeTranslate.
    // With one it goes 0, 1, 2 and back to 0; without one 0, 2 and back to 0.
    fTranslating += fTranslating == 0 ? 2 : 1;
    BeginUpdate();
    // The steps below catch what they raise, so the bracket is closed in any case; the first
    // failure is raised at the end.
    std::exception_ptr failure;
    try {
        ForOwned(
            this, [](TAncestorCalcModule* m) { m->DoAfterTranslate(); },
            [](TCompoundCalcModule* c) { c->AfterTranslate(); });
    } catch (...) {
        failure = std::current_exception();
    }
    try {
        // Loops over a copy, so a change of the name list by an item does not disturb it.
        for (const TCalcItemEntry& e : std::vector<TCalcItemEntry>(NameList()))
            e.Item->DoAfterTranslate();
        fLanguageNo = DictionaryLanguage();
    } catch (...) {
        if (!failure) failure = std::current_exception();
    }
    // Lowered before the closing work, which then no longer counts as part of this translation.
    fTranslating = std::max(fTranslating - 2, 0);
    try {
        DoAfterLastCalculate(false);
    } catch (...) {
        if (!failure) failure = std::current_exception();
    }
    EndUpdate(true, false);
    if (failure) std::rethrow_exception(failure);
}

void TSuperCalcModule::Storno() {
    fLastAutoSaved = CompCalcLink::Now();
    fCalcCounter = 0;
    FStornoMode = true;
    // Clears the mode on a failure as well.
    const auto reset = qScopeGuard([&] { FStornoMode = false; });
    if (fMainCalcModule) fMainCalcModule->Storno();
    ForOwned(
        this, [](TAncestorCalcModule* m) { m->AfterStorno(); },
        [](TCompoundCalcModule* c) { c->AfterStorno(); });
    SetMaxHistoryCount(UMainOptions::MainOptions()->UndoCount());
    if (FAdditionalDatas) FAdditionalDatas->Storno(true);
    if (tCalcString* identifier = Identifier()) identifier->SetText(BasicDecl::rsNewCalculation());
    const auto& configuration = Fluvon::SaaS::Configuration::SaaSConfiguration();
    // Read once, so creation and modification carry the same time.
    const TDateTime now = configuration.LocaleNow();
    if (WhenCreated()) WhenCreated()->SetValue(now);
    if (WhenModified()) WhenModified()->SetValue(now);
    SetOriginalAuthor(configuration.GetLoggedInUserName());
    SetOriginalRevisor(OriginalAuthor());
    fVersionNo = cProgramVersionNo;
    fLanguageNo = DictionaryLanguage();
    // With a known user the names come from the log-in and not from typing. Marked as isDataBase,
    // the revisor can later be replaced by SetRevisionData.
    if (!OriginalAuthor().isEmpty()) {
        if (Author()) Author()->SetInputState(isDataBase);
        if (Revisor()) Revisor()->SetInputState(isDataBase);
    }
    // Last, when the new names and their states are set.
    if (fCMAuthors) fCMAuthors->Calculate();
}

void TSuperCalcModule::SetRevisionData() {
    const auto& configuration = Fluvon::SaaS::Configuration::SaaSConfiguration();
    SetOriginalRevisor(configuration.GetLoggedInUserName());
    // A revisor typed by the user stays; the original revisor above is replaced all the same.
    if (Revisor() && Revisor()->GetInputState() != isUser) Revisor()->SetText(OriginalRevisor());
    if (WhenModified()) WhenModified()->SetValue(configuration.LocaleNow());
}

void TSuperCalcModule::SetVersionInfo() {
    YRKProcs::GetVersionInfo(QCoreApplication::applicationFilePath(), fFLUVONVersion, fFLUVONBuild,
                             fFLUVONRelease, fFLUVONServicePack);
}

QString TSuperCalcModule::GetFLUVONVersion() const {
    // A version text already present wins; the steps below only derive one from the version
    // number.
    if (!fFLUVONVersion.isEmpty()) return fFLUVONVersion;
    struct TStep {
        int32_t UpTo;
        const char* Version;
    };
    static constexpr TStep cSteps[] = {{7, "5.0"},   {9, "6.0"},   {13, "7.0"},
                                       {800, "8.0"}, {900, "9.0"}, {1000, "10.0"}};
    // The first step that reaches the number wins, so the steps must ascend. 7 gives "5.0", 8 and
    // 9 give "6.0", 801 gives "9.0", and 1001 lies beyond the last step and gives "?".
    for (const TStep& step : cSteps)
        if (fVersionNo <= step.UpTo) return QLatin1String(step.Version);
    return QStringLiteral("?");
}

void TSuperCalcModule::AddTimeStamp() {
    tCalcString* identifier = Identifier();
    if (!identifier) return;
    QString text = identifier->GetText();
    const qsizetype stamp = text.indexOf(QLatin1String(" {"));
    // Cuts an earlier stamp, so repeated calls replace it instead of adding another: "Pump
    // {10:15:00}" becomes "Pump" before the new time follows.
    if (stamp >= 0) text.truncate(stamp);
    text += QLatin1String(" {") +
            Rtl::FormatDateTime(Rtl::FormatSettings().LongTimeFormat, CompCalcLink::Now()) +
            QLatin1Char('}');
    identifier->SetText(text);
}

QString TSuperCalcModule::DefaultFileName() const {
    const tCalcString* identifier = Identifier();
    return identifier ? identifier->GetText() : QString();
}

void TSuperCalcModule::CheckForNotes() {
    TModuleUpdateScope bracket(this, true);
    // Announces the notes again for items that have some, without changing them; the list is
    // copied because the items' handlers run inside the loop.
    for (const TCalcItemEntry& e : std::vector<TCalcItemEntry>(NameList()))
        if (e.Item->GetHasNotes()) e.Item->DoAfterSetNotes();
}

void TSuperCalcModule::CheckForComments() {
    TModuleUpdateScope bracket(this, true);
    for (const TCalcItemEntry& e : std::vector<TCalcItemEntry>(NameList()))
        if (e.Item->GetHasComments()) e.Item->DoAfterSetComments();
}

// ---- availability ---------------------------------------------------------------------

bool TSuperCalcModule::AllAvailable(std::span<TCalcItem* const> Items,
                                    tCalcMessageType AllowedMessage) const {
    return std::all_of(Items.begin(), Items.end(), [&](const TCalcItem* item) {
        // A null entry makes the answer false, while the overload with names skips a name it does
        // not find. An empty list gives true in both.
        return item && item->IsAvailable(AllowedMessage);
    });
}

bool TSuperCalcModule::AllAvailable(const QStringList& Names,
                                    tCalcMessageType AllowedMessage) const {
    for (const QString& name : Names) {
        const TCalcItem* item = CalcItemByName(name);
        if (item && !item->IsAvailable(AllowedMessage)) return false;
    }
    return true;
}

bool TSuperCalcModule::AllAvailable(std::span<TJSROParam* const> Params,
                                    tCalcMessageType DefaultAllowedMessage) const {
    bool result = true;
    for (TJSROParam* param : Params) {
        if (!param) continue;
        // A parameter may bring its own limit; otherwise the caller's default applies.
        const tCalcMessageType allowed =
            param->UseDefaultMaxTroubleType() ? DefaultAllowedMessage : param->MaxTroubleType();
        param->SetIsOK(true);
        const TStringList& names = param->ParamNames();
        for (int i = 0; i < names.Count(); ++i) {
            const TCalcItem* item = CalcItemByName(names[i]);
            // Unknown and unused items do not count. A parameter with no other items keeps the
            // true set above.
            if (!item || !item->GetIsUsed()) continue;
            // The fields are overwritten for each used item, so they describe the last one. The
            // loop does not stop at a failure, because the caller reads these fields from all
            // parameters.
            param->SetCurrentTroubleType(item->GetTroubleType());
            param->SetCalcItemCaption(item->GetCaption());
            param->SetCalcItemShortCaption(item->GetShortCaption());
            param->SetMissing(item->GetText().isEmpty());
            // An optional parameter is OK whatever state its item is in.
            param->SetIsOK(!param->Required() || item->IsAvailable(allowed));
            result = result && param->IsOK();
        }
    }
    return result;
}

// ---- streams and copies ---------------------------------------------------------------

void TSuperCalcModule::Loaded() {
    TAncestorCalcModule::Loaded();
    // While a file is being read, the modules are not told and nothing is switched on here.
    if (fIsFileLoading) return;
    TCalcMessageContainer* container = GetCalcMessages();
    if (container) container->BeginUpdate();
    CompCalcLink::TryFinally(
        [&] {
            ForOwned(
                this, [](TAncestorCalcModule* m) { m->Loaded(); },
                [](TCompoundCalcModule* c) { c->Loaded(); });
        },
        [&] {
            if (container) container->EndUpdate(false);
        });
    // A loaded document is switched on whatever state it had before.
    fActiveStore = true;
    ReAnimate();
    // An owned document leaves the refresh to its owner.
    if (!qobject_cast<TSuperCalcModule*>(parent())) Refresh(false);
}

void TSuperCalcModule::Assign(const QObject* Source) {
    const auto* source = qobject_cast<const TSuperCalcModule*>(Source);
    if (!source) throw ECompCalcLink(rsFatalError() + rsInvalidModuleAssignment(objectName()));
    // Clone clears both handlers on its result, and here the result is this document; they are
    // saved and put back afterwards.
    const TNotifyEvent afterCalculate = AfterCalculate;
    const TNotifyEvent beforeCalculate = BeforeCalculate;
    TCalcMessageContainer* container = GetCalcMessages();
    TAncestorCalcModule* target = this;
    // Cloning only reads the source; it marks it as undoing meanwhile.
    const_cast<TSuperCalcModule*>(source)->Clone(parent(), target, container);
    AfterCalculate = afterCalculate;
    BeforeCalculate = beforeCalculate;
}

void TSuperCalcModule::Clone(QObject* AOwner, TAncestorCalcModule*& AClone,
                             TCalcMessageContainer* ACalcMessageContainer) {
    // The old value is put back rather than false, so a copy made during an undo does not end that
    // state.
    const bool undoing = fUndoing;
    fUndoing = true;
    CompCalcLink::TryFinally(
        [&] { TAncestorCalcModule::Clone(AOwner, AClone, ACalcMessageContainer); },
        [&] { fUndoing = undoing; });
    if (auto* clone = qobject_cast<TSuperCalcModule*>(AClone)) {
        clone->FSuppressMessages = FSuppressMessages;
        // The handlers belong to the original's listeners, which must not hear of the copy's
        // calculations.
        clone->AfterCalculate = nullptr;
        clone->BeforeCalculate = nullptr;
    }
}

// ---- identity and header --------------------------------------------------------------

QString TSuperCalcModule::GetGUIDAsStr() const {
    return FGUID.toString(QUuid::WithBraces).toUpper();
}

void TSuperCalcModule::SetGUIDAsStr(const QString& Value) {
    const QUuid guid = QUuid::fromString(Value);
    // A null result is how QUuid reports unreadable text. The check comes first, so the old GUID
    // stays when this raises.
    if (guid.isNull())
        throw EConvertError(QStringLiteral("'%1' ist keine gueltige GUID").arg(Value));
    FGUID = guid;
}

void TSuperCalcModule::CreateNewGUID() {
    FGUID = QUuid::createUuid();
}

// This and the header accessors down to SetPEnv only forward to the main module. Without one the
// getters give null, which callers have to test as Storno does, and the setters do nothing.
tCalcString* TSuperCalcModule::Identifier() const {
    return fMainCalcModule ? fMainCalcModule->Identifier() : nullptr;
}

void TSuperCalcModule::SetIdentifier(tCalcString* Value) {
    if (fMainCalcModule) fMainCalcModule->SetIdentifier(Value);
}

tHeaderParameter* TSuperCalcModule::WhenModified() const {
    return fMainCalcModule ? fMainCalcModule->WhenModified() : nullptr;
}

void TSuperCalcModule::SetWhenModified(tHeaderParameter* Value) {
    if (fMainCalcModule) fMainCalcModule->SetWhenModified(Value);
}

tHeaderParameter* TSuperCalcModule::WhenCreated() const {
    return fMainCalcModule ? fMainCalcModule->WhenCreated() : nullptr;
}

void TSuperCalcModule::SetWhenCreated(tHeaderParameter* Value) {
    if (fMainCalcModule) fMainCalcModule->SetWhenCreated(Value);
}

tCalcString* TSuperCalcModule::Author() const {
    return fMainCalcModule ? fMainCalcModule->Author() : nullptr;
}

void TSuperCalcModule::SetAuthor(tCalcString* Value) {
    if (fMainCalcModule) fMainCalcModule->SetAuthor(Value);
}

tCalcString* TSuperCalcModule::Revisor() const {
    return fMainCalcModule ? fMainCalcModule->Revisor() : nullptr;
}

void TSuperCalcModule::SetRevisor(tCalcString* Value) {
    if (fMainCalcModule) fMainCalcModule->SetRevisor(Value);
}

TModifyParameter* TSuperCalcModule::PEnv() const {
    return fMainCalcModule ? fMainCalcModule->PEnv() : nullptr;
}

void TSuperCalcModule::SetPEnv(TModifyParameter* Value) {
    if (fMainCalcModule) fMainCalcModule->SetPEnv(Value);
}

// The original names are kept by the authors module, apart from the Author and Revisor items that
// the user can edit.
QString TSuperCalcModule::OriginalAuthor() const {
    return fCMAuthors ? fCMAuthors->OriginalAuthor() : QString();
}

void TSuperCalcModule::SetOriginalAuthor(const QString& Value) {
    if (fCMAuthors) fCMAuthors->SetOriginalAuthor(Value);
}

QString TSuperCalcModule::OriginalRevisor() const {
    return fCMAuthors ? fCMAuthors->OriginalRevisor() : QString();
}

void TSuperCalcModule::SetOriginalRevisor(const QString& Value) {
    if (fCMAuthors) fCMAuthors->SetOriginalRevisor(Value);
}
