/*
 * Offers a calculation document to outside clients as an automation object, and to code inside the
 * program through a component that passes its events on. A calculation either makes its own
 * document from a registered class or wraps one that a dialog shows, and only the one it made is
 * deleted with it. Bind is the hub: it links the document, hooks its events and builds the two
 * data objects, and called with null it takes all of that down again. Methods that need a document
 * go through RequireDocument, which throws while none is bound. AddMembers turns client calls into
 * calls of these methods, and FireEvent and the On... handlers carry news the other way.
 */
#include "automation/CoClassCalculation.h"

#include "automation/CoClassCalculationData.h"
#include "automation/CoClassCalculationDialog.h"
#include "automation/CoClassFQFile.h"
#include "automation/CoClassOptionalData.h"
#include "automation/CoClassParameter.h"
#include "automation/ComFormatSettings.h"
#include "automation/ComHelpfulClasses.h"
#include "automation/ComServ.h"
#include "automation/UCOMCalcMessage.h"
#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/declarations/BasicClasses.h"
#include "base/declarations/MathUtil.h"
#include "base/rtl/ClassRegistry.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/FloatFormat.h"
#include "base/rtl/Translate.h"
#include "base/units/CalcTypes.h"
#include "base/units/CalcUnit.h"
#include "core/controls/ExtCalcControlsSchemes.h"
#include "core/document/UFQFile.h"
#include "core/document/UFQFileList.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkItems.h"
#include "core/framework/CompCalcLinkLookupSwitches.h"
#include "core/framework/CompCalcLinkMessages.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/framework/FQAdditionalData.h"
#include "core/print/UTemplates.h"
#include "core/windows/FFluvon.h"
#include "core/windows/UMainOptions.h"
#include "modules/controlvalves/SCMControlValves.h"
#include "modules/controlvalves/fControlValve4.h"
#include "modules/throttling/uResistor.h"

#include <QDBusVariant>
#include <QFileInfo>

#include <utility>
#include <vector>

namespace {

// The normal pressure of the physical constants, in bar.
constexpr double cNormalPressureBar = 1.01325;

// The one failure RequireDocument raises. Save and SaveAs catch it and answer false, while other
// callers let it through to the client.
[[noreturn]] void FailNotOpen() {
    throw Exception(Rtl::Translate(QStringLiteral("Die Berechnung ist nicht geöffnet.")));
}

// Run takes the base class so that one list can hold functions of several classes. An entry for a
// derived class casts down inside its lambda and may therefore stand only in the list of a
// document that passed the matching check.
struct TModuleFunction {
    const char* Name;
    std::function<void(TSuperCalcModule*)> Run;
};

// The functions without arguments a client may run by name, per document
// class; a derived class offers those of its bases too.
std::vector<TModuleFunction> ModuleFunctions(TSuperCalcModule* Document) {
    std::vector<TModuleFunction> list{
        {"Calculate", [](TSuperCalcModule* D) { D->Calculate(); }},
        {"CheckForComments", [](TSuperCalcModule* D) { D->CheckForComments(); }},
        {"CheckForNotes", [](TSuperCalcModule* D) { D->CheckForNotes(); }},
    };
    // This check is what makes the two static casts below valid. An entry added outside the block
    // would be run on documents of other classes.
    if (qobject_cast<TCustomSCM3ControlValves*>(Document)) {
        list.push_back({"CalculateCharTable", [](TSuperCalcModule* D) {
                            static_cast<TCustomSCM3ControlValves*>(D)->CalculateCharTable();
                        }});
        list.push_back({"RefreshResistors", [](TSuperCalcModule* D) {
                            static_cast<TCustomSCM3ControlValves*>(D)->RefreshResistors();
                        }});
    }
    return list;
}

} // namespace

namespace CoClassCalculation {

// Clients get the kind counted from 1, because 0 is kept for a class name without a kind. The
// internal kind 0 thus becomes 1, and 4 becomes 5.
int32_t ClientCalcKindOf(const QString& SCMClassName) {
    const TECalcKind kind = CalcTypes::CalcKindOfSCMName(SCMClassName);
    return kind == CalcTypes::cNoCalcKind ? 0 : int32_t(kind) + 1;
}

// ---- construction -------------------------------------------------------------------

TCalculation::TCalculation()
    : TAutoObject(QStringLiteral("Calculation")), FRefPressure(cNormalPressureBar) {
    // No document is bound here, so a member that requires one fails with the "not open" error.
    // The factory at the end of the file makes calculations this way.
    Setup();
}

// Makes a document of the given class and owns it. A failure at any step throws, and no half-made
// document stays behind.
TCalculation::TCalculation(const TClassInfo* SCMClass, TAutoObject* AParent,
                           TAutoObject* AApplication)
    : TAutoObject(QStringLiteral("Calculation"), AParent, AApplication),
      FRefPressure(cNormalPressureBar) {
    Setup();
    if (!SCMClass)
        throw Exception(Rtl::Translate(QStringLiteral("Keine Berechnungsart angegeben.")));
    // The registry can make objects of other classes too, so the result is kept as a plain QObject
    // until the cast has proved it a calculation. A wrong one is deleted here, since nothing else
    // holds it yet.
    QObject* made = SCMClass->Create(nullptr);
    auto* document = qobject_cast<TSuperCalcModule*>(made);
    if (!document) {
        delete made;
        throw Exception(Rtl::Translate(QStringLiteral("Die Klasse %1 ist keine Berechnung."))
                            .arg(SCMClass->Name));
    }
    // Marks the document as owned: Close and the destructor delete it because of this flag.
    FWantDestroySCM = true;
    FCalcMessageContainer = std::make_unique<TCalcMessageContainer>();
    // The destructor does not run for an object whose constructor throws. The handler below
    // therefore unbinds and deletes the document itself, in the same order as the destructor.
    try {
        Bind(document);
        // No window marks the items in use: every result counts.
        document->SetNoOptimization(true);
        document->SetActive(true);
        document->SetCalcMessages(FCalcMessageContainer.get());
        FCalcSource->Edit();
        // Has to follow Bind, since ResetDocument reaches the document through RequireDocument.
        // Passing false leaves the additional data scheme as the new document has it.
        ResetDocument(false);
    } catch (...) {
        Bind(nullptr);
        delete document;
        throw;
    }
    FCalcKind = ClientCalcKindOf(SCMClass->Name);
}

// Wraps a document that lives elsewhere, such as in a dialog's window. It is neither reset nor
// activated here, so what the user has entered stays; a null document gives an unbound
// calculation.
TCalculation::TCalculation(TSuperCalcModule* ADocument, TAutoObject* AApplication,
                           TAutoObject* AParent, TAutoObject* ADialog,
                           TGlobalQuantityParams* AGlobalQuantityParams)
    : TAutoObject(QStringLiteral("Calculation"), AParent, AApplication),
      FRefPressure(cNormalPressureBar), FDialog(ADialog),
      FGlobalQuantityParams(AGlobalQuantityParams) {
    Setup();
    // The document belongs to someone else: Close does nothing and the destructor merely unhooks
    // it.
    FWantDestroySCM = false;
    if (ADocument) {
        Bind(ADocument);
        FCalcKind = ClientCalcKindOf(QString::fromLatin1(ADocument->metaObject()->className()));
    }
}

QString TCalculation::FileName() const {
    // The window's name goes before FFileName, so for a calculation shown in a window a name set
    // by the client does not come back from here.
    if (TFormFluvonMain* window = ModuleWindow()) return window->GetFileName();
    return FFileName;
}

// Common start of all constructors. It must come before Bind, which uses FCalcSource at once, even
// when called with null.
void TCalculation::Setup() {
    FOnFree = std::make_unique<TEventList>();
    FUnitProp = std::make_unique<TUnitProp>();
    FUnitProp->Init();
    FCalcSource = std::make_unique<TCalcSource>();
    FInternalCalcUnits = std::make_unique<TCalcUnits>(qPressureBar);
    FMessages = std::make_unique<TCOMMessageList>();
    AddMembers();
}

TCalculation::~TCalculation() {
    // Listeners are told first, while the document and both data objects can still be reached
    // through this object.
    FOnFree->Fire(this);
    // Bind(nullptr) clears FDocument, so the pointer is kept for the delete. Unbinding comes first
    // because it still writes the old handlers back into the living document.
    TSuperCalcModule* document = FDocument;
    Bind(nullptr);
    if (FWantDestroySCM) delete document;
}

TSuperCalcModule* TCalculation::Document() const {
    return FDocument;
}

// Turns a missing document into an exception. Some callers use just this effect and ignore the
// result.
TSuperCalcModule* TCalculation::RequireDocument() const {
    if (!FDocument) FailNotOpen();
    return FDocument;
}

// Swaps the document in a fixed order: silence the source, give the old document its handlers
// back, drop the objects built on it, then hook up the new one. It serves for the first binding,
// for a change and, with null, for letting go.
void TCalculation::Bind(TSuperCalcModule* ADocument) {
    // The handlers go before the linked module changes, so the switch itself reaches no client
    // through them.
    FCalcSource->OnBeforeCalculate = nullptr;
    FCalcSource->OnAfterCalculate = nullptr;
    FCalcSource->OnNotesChange = nullptr;
    FCalcSource->OnBeforeDataChange = nullptr;
    FCalcSource->OnAfterDataChange = nullptr;
    FCalcSource->OnBeforeSave = nullptr;
    FCalcSource->OnAfterSave = nullptr;
    FCalcSource->OnBeforeOpen = nullptr;
    FCalcSource->OnAfterOpen = nullptr;
    FCalcSource->OnBeforeClose = nullptr;
    if (FDocument) {
        // Puts back the handlers found at binding and empties the saved copies in one step.
        // Handlers set on the document in the meantime are overwritten here.
        FDocument->BeforeFirstCalculate = std::exchange(FDocumentBeforeFirst, nullptr);
        FDocument->AfterLastCalculate = std::exchange(FDocumentAfterLast, nullptr);
    }
    UnwatchFields();
    FCalcSource->SetLinkedCalcModule(ADocument);
    // Both objects were built on the old document and go before FDocument changes. The exchange
    // clears each member before its object is destroyed, so ParameterOf and ParameterOfField find
    // null rather than a dying object.
    delete std::exchange(FCalculationData, nullptr);
    delete std::exchange(FOptionalData, nullptr);
    FDocument = ADocument;
    if (!ADocument) return;
    // Reads FDocument, so it must come after the assignment above.
    ConnectSourceEvents();
    WatchFields(ADocument);
    // Owned here: a client that lets go of one must not free it under the calculation.
    FCalculationData = new TCalculationData(ADocument, nullptr, Application(), this, this);
    FCalculationData->setParent(this);
    FOptionalData = new TOptionalData(ADocument, Application(), this, this);
    FOptionalData->setParent(this);
}

// ---- events ---------------------------------------------------------------------------

bool TCalculation::WantsEvents() const {
    // Both must agree: a client has to be listening here, and the application has to want events.
    // The On... handlers inside the program are called without this test.
    return HasSink() && ComHelpfulClasses::ApplicationWantsEvents(Application());
}

// Finds the client's parameter object for a document item by its name. A null result is allowed,
// as FireParamEvent then reports nothing.
TAutoObject* TCalculation::ParameterOf(const TCalcItem* Item) const {
    if (!Item || !FCalculationData) return nullptr;
    return FCalculationData->ParamByName(Item->Name());
}

// Tells both kinds of listener about one parameter. The outside client gets the object's path, as
// a pointer means nothing in another process; the handler inside the program gets the object
// itself, even when no client listens.
void TCalculation::FireParamEvent(const QString& Name, TAutoObject* Param,
                                  const std::function<void(TAutoObject*)>& Relay) {
    if (!Param) return;
    if (WantsEvents()) FireEvent(Name, {PathForSink(Param)});
    if (Relay) Relay(Param);
}

// Additional fields report changes through their own list and not through FCalcSource, so they are
// hooked separately. A document without such a list is left unwatched.
void TCalculation::WatchFields(TSuperCalcModule* ADocument) {
    TFQAdditionalDatas* fields = ADocument->AdditionalDatas();
    if (!fields) return;
    fields->OnBeforeDataChange()->Add(this, &TCalculation::FieldBeforeChange);
    fields->OnAfterDataChange()->Add(this, &TCalculation::FieldAfterChange);
    // Kept so that UnwatchFields takes the handlers off the very list they were added to.
    FWatchedFields = fields;
}

void TCalculation::UnwatchFields() {
    // A dialog's document outlives this object: no handler may stay behind.
    if (TFQAdditionalDatas* fields = FWatchedFields.data()) {
        fields->OnBeforeDataChange()->Delete(this, &TCalculation::FieldBeforeChange);
        fields->OnAfterDataChange()->Delete(this, &TCalculation::FieldAfterChange);
    }
    FWatchedFields = nullptr;
}

// Matches by position: field i of the document belongs to parameter i of FOptionalData. Both lists
// must keep the same order, or clients would hear of the wrong parameter. A sender that is not in
// the list gives null and hence no event.
TAutoObject* TCalculation::ParameterOfField(QObject* Sender) const {
    TFQAdditionalDatas* fields = FWatchedFields.data();
    if (!Sender || !fields || !FOptionalData) return nullptr;
    for (int32_t i = 0; i < fields->Count(); ++i)
        if (fields->Items(i) == Sender) return FOptionalData->ParamAt(i);
    return nullptr;
}

void TCalculation::FieldBeforeChange(QObject* Sender) {
    FireParamEvent(QStringLiteral("BeforeParamChange"), ParameterOfField(Sender),
                   OnBeforeParamChange);
}

void TCalculation::FieldAfterChange(QObject* Sender) {
    FireParamEvent(QStringLiteral("AfterParamChange"), ParameterOfField(Sender),
                   OnAfterParamChange);
}

void TCalculation::ConnectSourceEvents() {
    // One pair per calculation cycle of the document: its modules calculate
    // many times inside one cycle, and a client wants to hear of the cycle.
    // A window shows its document's cycle too (pages, actions): its own
    // handlers keep running, before the client hears of the cycle.
    FDocumentBeforeFirst = FDocument->BeforeFirstCalculate;
    // The saved handlers are called from the new ones and put back by Bind. Connecting twice
    // without Bind between would save our own handler as the document's, and it would then call
    // itself without end.
    FDocumentAfterLast = FDocument->AfterLastCalculate;
    FDocument->BeforeFirstCalculate = [this](QObject* Sender) {
        if (FDocumentBeforeFirst) FDocumentBeforeFirst(Sender);
        if (WantsEvents()) FireEvent(QStringLiteral("BeforeCalculate"), {});
        if (OnBeforeCalculate) OnBeforeCalculate(this);
    };
    FDocument->AfterLastCalculate = [this](QObject* Sender) {
        if (FDocumentAfterLast) FDocumentAfterLast(Sender);
        // The list is rebuilt before anyone is told, so a listener that reacts at once sees the
        // messages of the cycle just ended.
        RefreshMessages();
        if (WantsEvents()) FireEvent(QStringLiteral("AfterCalculate"), {});
        if (OnAfterCalculate) OnAfterCalculate(this);
    };
    FCalcSource->OnNotesChange = [this](QObject*, TCalcItem* Item) {
        FireParamEvent(QStringLiteral("NoteChange"), ParameterOf(Item), OnNoteChange);
    };
    FCalcSource->OnBeforeDataChange = [this](QObject*, TCalcItem* Item) {
        FireParamEvent(QStringLiteral("BeforeParamChange"), ParameterOf(Item), OnBeforeParamChange);
    };
    FCalcSource->OnAfterDataChange = [this](QObject*, TCalcItem* Item) {
        FireParamEvent(QStringLiteral("AfterParamChange"), ParameterOf(Item), OnAfterParamChange);
    };
    // The client's answer (file name, may-do) goes back to the document.
    const auto before = [this](const QString& Event, bool& CanDo, QString& Name) {
        if (WantsEvents()) {
            // The order is fixed: the name is argument 0 and the permission argument 1, as they
            // are read back below. If FireEventByRef answers false, the values the document passed
            // in stand.
            QVariantList args{Name, CanDo};
            if (FireEventByRef(Event, args)) {
                Name = args[0].toString();
                CanDo = args[1].toBool();
            }
        }
    };
    FCalcSource->OnBeforeSave = [this, before](QObject*, bool& CanDo, QString& Name) {
        before(QStringLiteral("BeforeSave"), CanDo, Name);
        // The handler inside the program runs after the outside client and sees its answer through
        // the references. It can change both values again and so has the last word.
        if (OnBeforeSave) OnBeforeSave(this, Name, CanDo);
    };
    FCalcSource->OnBeforeOpen = [this, before](QObject*, bool& CanDo, QString& Name) {
        before(QStringLiteral("BeforeOpen"), CanDo, Name);
        if (OnBeforeOpen) OnBeforeOpen(this, Name, CanDo);
    };
    FCalcSource->OnAfterSave = [this](QObject*, const QString& Name) {
        if (WantsEvents()) FireEvent(QStringLiteral("AfterSave"), {Name});
        if (OnAfterSave) OnAfterSave(this, Name);
    };
    FCalcSource->OnAfterOpen = [this](QObject*, const QString& Name) {
        if (WantsEvents()) FireEvent(QStringLiteral("AfterOpen"), {Name});
        if (OnAfterOpen) OnAfterOpen(this, Name);
    };
    // Closing is announced without a permission flag, so unlike saving and opening it cannot be
    // refused here.
    FCalcSource->OnBeforeClose = [this](QObject*) {
        if (WantsEvents()) FireEvent(QStringLiteral("BeforeClose"), {});
        if (OnBeforeClose) OnBeforeClose(this);
    };
}

// ---- file and document -------------------------------------------------------------------

bool TCalculation::Open(const QString& AFileName) {
    // A missing file or a folder is turned down before anything else, so the present document
    // stays untouched and even an unbound calculation answers false instead of throwing.
    if (!QFileInfo(AFileName).isFile()) return false;
    // A dialog's document is opened by its window.
    if (auto* dialog = qobject_cast<TCalculationDialog*>(FDialog.data())) {
        dialog->Open(AFileName, true);
        return true;
    }
    TSuperCalcModule* document = RequireDocument();
    bool result = false;
    try {
        result = document->ReadFromFile(AFileName, true);
        if (result) {
            // The name is taken over only after a successful read. A failed Open leaves the
            // earlier name in place for the next Save.
            FFileName = AFileName;
            FOptionalData->SetSuperCalcModule(document);
        }
    } catch (const Exception&) {
        // The document is back as it was; the client learns it from the answer.
    }
    return result;
}

// Saves under the known name and turns failures into false. Without a document the exception of
// RequireDocument is raised inside the try block, so that case is answered with false too.
bool TCalculation::Save() {
    const QString name = FileName();
    if (name.isEmpty()) return false;
    try {
        return RequireDocument()->SaveToFile(name, true);
    } catch (const Exception&) {
        return false;
    }
}

bool TCalculation::SaveAs(const QString& AFileName) {
    try {
        if (!RequireDocument()->SaveToFile(AFileName, true)) return false;
    } catch (const Exception&) {
        return false;
    }
    // Reached only when the file was written, so a failed SaveAs does not redirect later calls of
    // Save.
    FFileName = AFileName;
    return true;
}

// Brings the document back to its starting state. Clear and New differ only in the flag, which
// also resets the additional data to its default scheme.
void TCalculation::ResetDocument(bool WithAdditionalData) {
    TSuperCalcModule* document = RequireDocument();
    // The whole reset counts as one setting of values. Each way out must call EndSetValues once,
    // which is why the error path repeats it before passing the exception on.
    document->BeginSetValues();
    try {
        document->Storno();
        if (WithAdditionalData) document->AdditionalDatas()->ResetToDefaultScheme();
        document->LoadDetailsFromFile();
        // The schemes come last, so the steps before cannot replace the units and formats they
        // set. EndSetValues is still to come at this point.
        ApplyDefaultSchemes();
    } catch (...) {
        document->EndSetValues();
        throw;
    }
    document->EndSetValues();
}

void TCalculation::Clear() {
    ResetDocument(false);
}

void TCalculation::New() {
    ResetDocument(true);
}

// Applies the unit and significance schemes chosen in the main options. A scheme that cannot be
// loaded is passed over silently, since the answers of the two load methods are not used.
void TCalculation::ApplyDefaultSchemes() {
    TSuperCalcModule* document = RequireDocument();
    TMainOptions* options = UMainOptions::MainOptions();
    document->BeginUpdate();
    CompCalcLink::TryFinally(
        [&] {
            // The option is a single integer. TTempData turns it into the scheme's name and the
            // flag for a private one; an empty name means there is nothing to load.
            TTempData unitScheme;
            unitScheme.SetIdentMarkerInt(options->UnitScheme());
            if (!unitScheme.Ident().isEmpty())
                LoadUnitScheme(unitScheme.Ident(), unitScheme.IsPrivate());
            TTempData signiScheme;
            signiScheme.SetIdentMarkerInt(options->SigniScheme());
            if (!signiScheme.Ident().isEmpty())
                LoadSigniScheme(signiScheme.Ident(), signiScheme.IsPrivate());
            // Comes after the scheme, so units particular to this kind of document win over the
            // general ones.
            document->SetSpecificDefaultUnits();
        },
        [&] { document->EndUpdate(); });
}

// Does nothing for a document owned elsewhere or already closed. Afterwards the object lives on
// without a document, and the destructor's delete meets a null pointer, which has no effect.
void TCalculation::Close() {
    if (!FWantDestroySCM || !FDocument) return;
    // Kept because Bind(nullptr) clears the member before the delete.
    TSuperCalcModule* document = FDocument;
    Bind(nullptr);
    // The document lets go of the calculation files it made.
    delete document;
}

QVariant TCalculation::Data() const {
    return CoClassCalculationData::DocumentToBytes(RequireDocument());
}

// Reads the bytes into the document as one setting of values. TryFinally ends that setting even
// when the bytes cannot be read; the exception still reaches the caller.
void TCalculation::SetData(const QVariant& Value) {
    TSuperCalcModule* document = RequireDocument();
    document->BeginSetValues();
    CompCalcLink::TryFinally([&] { CoClassCalculationData::BytesToDocument(Value, document); },
                             [&] { document->EndSetValues(); });
}

// ---- messages -------------------------------------------------------------------------

void TCalculation::RefreshMessages() {
    // Each message query below starts here, so it answers for the document's present state. An
    // index from an earlier call may therefore point to another message after a recalculation.
    // Without a document the list is empty, and nothing is thrown.
    if (FDocument)
        FMessages->Refresh(FDocument);
    else
        FMessages->ClearList();
}

int32_t TCalculation::MessageCount() {
    RefreshMessages();
    return FMessages->Count();
}

// Clients count from 1, the list from 0. With three messages, Index 3 reads Items(2), while 0 and
// 4 give an empty string.
QString TCalculation::Messages(int32_t Index) {
    RefreshMessages();
    if (Index < 1 || Index > FMessages->Count()) return QString();
    return FMessages->Items(Index - 1).Caption();
}

int32_t TCalculation::MessageClasses(int32_t Index) {
    RefreshMessages();
    // Uses the same bounds as Messages, but answers 0 for an index outside them.
    if (Index < 1 || Index > FMessages->Count()) return 0;
    return int32_t(FMessages->Items(Index - 1).MsgType());
}

int32_t TCalculation::MessageID(int32_t Index) {
    RefreshMessages();
    if (Index < 1 || Index > FMessages->Count()) return 0;
    return FMessages->Items(Index - 1).ID();
}

bool TCalculation::HasMessage(int32_t ID) {
    RefreshMessages();
    return FMessages->HasMessageID(ID);
}

// ---- schemes --------------------------------------------------------------------------

QWidget* TCalculation::BoxOwner() const {
    if (QWidget* window = ModuleWindow()) return window;
    return TAutoObject::BoxOwner();
}

// The result decides who does the work in the methods around it: with a window they hand the task
// over, with null they act on the document themselves. A dialog that has no module form yet counts
// as no window.
TFormFluvonMain* TCalculation::ModuleWindow() const {
    auto* dialog = qobject_cast<TCalculationDialog*>(FDialog.data());
    return dialog ? dialog->ModuleForm() : nullptr;
}

// Answers false for a name that is not allowed or a scheme that cannot be loaded. A missing
// document throws instead.
bool TCalculation::LoadUnitScheme(const QString& Name, bool IsPrivate) {
    TSuperCalcModule* document = RequireDocument();
    // A dialog's window takes the scheme for all its fields; a client's name
    // never leads out of the template folders there either.
    if (TFormFluvonMain* window = ModuleWindow()) {
        if (!ExtCalcControls::IsPlainSchemeName(Name)) return false;
        try {
            return window->SetUnitScheme(Name, IsPrivate);
        } catch (const Exception&) {
            return false;
        }
    }
    // Only a scheme of the template folders: a client's name never leads elsewhere.
    if (!ExtCalcControls::LoadUnitScheme(Name, IsPrivate, *FUnitProp, true)) return false;
    // Loading filled FUnitProp only. This loop carries the scheme into the document, giving each
    // parameter the unit the scheme names for its quantity; items that are not parameters have no
    // unit and are skipped.
    for (TCalcItem* item : document->GetCalcItemsUnsorted())
        if (auto* param = qobject_cast<TCalcParameter*>(item))
            param->SetCalcUnitNo(FUnitProp->BasicUnit(param->GetCalcQuantity()));
    return true;
}

bool TCalculation::LoadSigniScheme(const QString& Name, bool IsPrivate) {
    // Called for its exception alone: a closed calculation must fail before either branch runs.
    RequireDocument();
    if (TFormFluvonMain* window = ModuleWindow()) {
        if (!ExtCalcControls::IsPlainSchemeName(Name)) return false;
        try {
            return window->SetSigniScheme(Name, IsPrivate);
        } catch (const Exception&) {
            return false;
        }
    }
    return ExtCalcControls::LoadSigniScheme(Name, IsPrivate, *FUnitProp, true);
}

// ---- pressures ------------------------------------------------------------------------

void TCalculation::SelectUnit(const QVariant& ACalcUnit) {
    // Text is taken as a name and other values as a number. A string "2" is therefore looked up as
    // a unit called 2 and does not select the second unit.
    if (ACalcUnit.metaType() == QMetaType::fromType<QString>()) {
        const QString name = ACalcUnit.toString().trimmed();
        int32_t unit = FInternalCalcUnits->UnitNoByName(name);
        // A pressure unit named without its mark is the absolute one ("bar": "bar(a)").
        if (unit < 0 && !name.endsWith(u')'))
            unit = FInternalCalcUnits->UnitNoByName(name + QStringLiteral("(a)"));
        if (unit < 0)
            throw Exception(Rtl::Translate(QStringLiteral("Die Druckeinheit %1 gibt es nicht."))
                                .arg(ACalcUnit.toString()));
        // The choice stays in FInternalCalcUnits, which all pressure methods share. Each of them
        // must select its unit before it converts, or it would use the one from the call before.
        FInternalCalcUnits->SetCalcUnit(unit);
        return;
    }
    bool ok = false;
    const int32_t number = ACalcUnit.toInt(&ok);
    // Numbers run from 1 to Count. With five units, 1 selects index 0 and 5 selects index 4, while
    // 0 and 6 are refused.
    if (!ok || number < 1 || number > FInternalCalcUnits->Count())
        throw Exception(Rtl::Translate(QStringLiteral("Die Druckeinheit %1 gibt es nicht."))
                            .arg(ACalcUnit.toString()));
    FInternalCalcUnits->SetCalcUnit(number - 1);
}

// FRefPressure is held in bar. In the pressure methods ConvertToBasic leads from bar to the
// selected unit and ConvertToUnit leads back to bar, which is easy to swap by mistake.
double TCalculation::GetRefPressure(const QVariant& ACalcUnit) {
    SelectUnit(ACalcUnit);
    return double(FInternalCalcUnits->ConvertToBasic(FRefPressure));
}

void TCalculation::SetRefPressure(double Value, const QVariant& ACalcUnit) {
    SelectUnit(ACalcUnit);
    // Changes the base for later gauge values only. Pressures already in the document are absolute
    // and stay as they are.
    FRefPressure = double(FInternalCalcUnits->ConvertToUnit(Value));
}

// An unknown name gives 0 before the unit is looked at, so a wrong unit goes unnoticed there. For
// a known item a wrong unit throws, even if the item turns out not to be a parameter.
double TCalculation::GetPressureValue(const QString& ParamName, const QVariant& ACalcUnit,
                                      bool IsGage) {
    TCalcItem* item = RequireDocument()->CalcItemByName(ParamName);
    if (!item) return 0;
    SelectUnit(ACalcUnit);
    auto* param = qobject_cast<TCalcParameter*>(item);
    if (!param) return 0;
    Extended basic = param->GetCalcValue();
    // A parameter without a value throws, because 0 would look like a real pressure.
    if (!MathUtil::IsAvail(basic))
        throw Exception(
            Rtl::Translate(QStringLiteral("Der Parameter %1 hat keinen Wert.")).arg(ParamName));
    // Subtracted while both numbers are still in bar, before the conversion. An absolute 5 bar
    // with the reference 1.01325 bar gives 3.98675 bar gauge.
    if (IsGage) basic -= FRefPressure;
    return double(FInternalCalcUnits->ConvertToBasic(basic));
}

// The counterpart of GetPressureValue. An unknown name is ignored without an error, and again
// before the unit is checked.
void TCalculation::SetPressureValue(const QString& ParamName, double Value,
                                    const QVariant& ACalcUnit, bool IsGage) {
    TCalcItem* item = RequireDocument()->CalcItemByName(ParamName);
    if (!item) return;
    SelectUnit(ACalcUnit);
    Extended basic = FInternalCalcUnits->ConvertToUnit(Value);
    // The reference is added after the conversion to bar: 4 bar gauge becomes 4 + 1.01325 =
    // 5.01325 bar absolute.
    if (IsGage) basic += FRefPressure;
    // The item would ignore the value: say so instead of answering success.
    CoClassParameter::CheckWritable(*item);
    // The parameter's own unit number is passed along, so the client's unit serves this call alone
    // and does not become the parameter's. An item of another kind takes the bar value as text.
    if (auto* param = qobject_cast<TCalcParameter*>(item))
        param->SetValuesParallel(basic, isUser, param->GetCalcUnitNo(), false);
    else
        item->SetValuesParallel(Rtl::FloatToStr(basic), isUser);
}

// ---- control-valve services -------------------------------------------------------------

QString TCalculation::GetResistors() const {
    // The cast separates two cases: no document throws, while a document that is not a control
    // valve gives an empty text.
    auto* document = qobject_cast<TCustomSCM3ControlValves*>(RequireDocument());
    if (!document) return QString();
    const std::vector<tResistorStage>* stages = document->GetResistorList(1);
    if (!stages) return QString();
    const TFormatSettings format = ComFormat::Settings();
    const auto number = [&format](Extended V) {
        // An unavailable value becomes an empty field. The tab before it is still written, so the
        // columns after it keep their places.
        return MathUtil::IsAvail(V) ? Rtl::FloatToStr(V, format) : QString();
    };
    QString text;
    int32_t no = 0;
    for (const tAResistor& stage : *stages) {
        // A stage whose resistor has no nominal diameter of its own sits in
        // the pipe behind it.
        const Extended dn = MathUtil::IsAvail(stage.fnDNres) && stage.fnDNres > 0
                                ? stage.fnDNres
                                : stage.fnDN;
        // The order is the format clients read. With the number in front, a line has 14 fields
        // parted by tabs, and a new field in the middle would shift those behind it.
        const QStringList values{number(stage.ft1),    number(stage.fp1),    number(stage.fp2),
                                 number(stage.fkv),    number(stage.fdRes),  number(stage.frho1),
                                 number(stage.frho2),  number(stage.fla),    number(stage.fma),
                                 number(stage.fdnx),   number(stage.fnARes), number(stage.fnBores),
                                 number(dn)};
        // Stages are numbered from 1 in the order of the list.
        text += QString::number(++no);
        for (const QString& value : values)
            text += u'\t' + value;
        text += u'\n';
    }
    return text;
}

void TCalculation::SuggestedValves(QString& SeriesList, QString& ValveList) const {
    // Emptied first, so a document that is not a control valve returns two empty lists and not the
    // caller's old text.
    SeriesList.clear();
    ValveList.clear();
    auto* document = qobject_cast<TCustomSCM3ControlValves*>(RequireDocument());
    if (!document) return;
    // The valve database form is used here without being shown: it is given the document, does the
    // search, and its data sets are read out.
    TFormControlValveDataBaseAdv dialog(nullptr);
    dialog.SetHideManufacturer(false);
    dialog.SetSCM(document);
    TCalcParameter* kvs = document->CalcParameterByName(QStringLiteral("kvs"));
    // Preferring Cv puts the document's Kvs into Cv; a query leaves the
    // client's unit as it was.
    const int32_t kvsUnit = kvs ? kvs->GetCalcUnitNo() : 0;
    // The destructor puts the unit back on each way out, exceptions included. It is declared after
    // the dialog and thus runs before the dialog is destroyed.
    struct TRestoreUnit {
        TCalcParameter* Param;
        int32_t Unit;
        ~TRestoreUnit() {
            if (Param && Param->GetCalcUnitNo() != Unit) Param->SetCalcUnitNo(Unit);
        }
    } restore{kvs, kvsUnit};
    // Unit number 0 is taken as Kvs; any other unit of the parameter makes the search prefer Cv.
    dialog.SetPreferCv(kvs && kvsUnit != 0);
    dialog.SetPreferANSI(document->PipeClass() && document->PipeClass()->GetStandardId() == pcANSI);
    // A document without such an item yields an empty text, which is then passed to the dialog.
    const auto text = [document](const char* Name) {
        const TCalcItem* item = document->CalcItemByName(QLatin1String(Name));
        return item ? item->GetText() : QString();
    };
    dialog.SetVManufacturer(text("VManufacturer"));
    dialog.SetVSeries(text("VSeries"));
    dialog.InitDialog();
    const TCalcParameter* kv = document->CalcParameterByName(QStringLiteral("kv"));
    // A suggestion needs a calculated kv to start from. Without one the filter is reset and the
    // lists come from that state.
    if (kv && MathUtil::IsAvail(kv->GetValue()))
        dialog.SuggestValve();
    else
        dialog.ResetFilter();
    // One value a line, each ended by CR LF.
    const auto lines = [](TClientDataSet* List, const QString& Field) {
        QString all;
        // Reading moves the data set's current row. The bookmark brings it back afterwards,
        // provided it is still valid.
        const TBookmark kept = List->GetBookmark();
        for (List->First(); !List->Eof(); List->Next())
            all += List->FieldByName(Field)->AsString() + QStringLiteral("\r\n");
        if (List->BookmarkValid(kept)) List->GotoBookmark(kept);
        return all;
    };
    ValveList = lines(dialog.CDSBase(), QStringLiteral("Caption"));
    SeriesList = lines(dialog.CDSSeries(), QStringLiteral("SeriesName"));
    // Takes the document out of the dialog before the dialog is destroyed at the end of this
    // method.
    dialog.SetSCM(nullptr);
}

// Gives the client the project file that holds this document, or null if it is in none of the
// listed files. Each call makes a new object.
TAutoObject* TCalculation::FQFile() {
    TSuperCalcModule* document = RequireDocument();
    TFQFileList* list = UFQFile::FQFileList();
    if (!list || list->IndexOf(document->GetGUID()) < 0) return nullptr;
    ::TFQFile* file = list->FileOfGUID(document->GetGUID(), false);
    if (!file) return nullptr;
    // The document's present state is written into the file's tag first. Otherwise the object
    // below would load what was stored earlier and miss changes made since.
    file->SCMToFile(
        document->GetGUID(),
        [document](::TFQFile* AFile, TQorBinaryTag* ATag) { document->SaveToTag(AFile, ATag); },
        file->FileName());
    auto* obj = new CoClassFQFile::TFQFile(Application());
    // The calculation becomes the parent, so the object is freed with it at the latest.
    obj->setParent(this);
    obj->LoadFile(file);
    return obj;
}

// Runs the first function whose name matches, ignoring case, so "calculate" works as well. A name
// that is not in the list is passed over without an error.
void TCalculation::ModuleFunc(const QString& FuncName) {
    TSuperCalcModule* document = RequireDocument();
    for (const TModuleFunction& function : ModuleFunctions(document))
        if (FuncName.compare(QLatin1String(function.Name), Qt::CaseInsensitive) == 0) {
            function.Run(document);
            return;
        }
}

// Uses the same list as ModuleFunc, so a client sees just the names that work for this document.
// Each name ends with CR LF, the last one too.
QString TCalculation::ModuleFuncList() const {
    QString text;
    for (const TModuleFunction& function : ModuleFunctions(RequireDocument()))
        text += QLatin1String(function.Name) + QStringLiteral("\r\n");
    return text;
}

// ---- members for clients ----------------------------------------------------------------

namespace {

// A unit travels as a variant: its name or its number from 1.
QVariant UnitArg(const QVariant& V) {
    // Takes off the wrapping a variant gets when it travels over D-Bus. SelectUnit depends on
    // this, since it looks at the type of the value inside.
    return ComServ::Unwrapped(V);
}

} // namespace

// Fills the table of calls a client can make. The signature gives one letter for each argument: s
// text, b truth value, i integer, d floating point, v variant; the lambdas index A in that order.
// Results go back as a list, which is empty when there is nothing to answer.
void TCalculation::AddMembers() {
    const auto add = [this](const char* Name, const char* Signature, TMember Member) {
        AddMember(QLatin1String(Name), QLatin1String(Signature), std::move(Member));
    };
    // A client's relative file name is taken from the home folder; one too
    // long for a file opens and saves nothing.
    const auto file = [](const QVariant& Name) {
        try {
            return ComHelpfulClasses::ClientFile(Name.toString());
        } catch (const Exception&) {
            return QString();
        }
    };
    // An unusable name arrives here as an empty string, which Open turns down because it is no
    // file.
    add("Open", "s",
        [this, file](const QVariantList& A) { return QVariantList{Open(file(A[0]))}; });
    add("Clear", "", [this](const QVariantList&) {
        Clear();
        return QVariantList{};
    });
    add("Save", "", [this](const QVariantList&) { return QVariantList{Save()}; });
    add("SaveAs", "s", [this, file](const QVariantList& A) {
        const QString name = file(A[0]);
        // The empty name is caught here, as SaveAs would hand it on to the document.
        return QVariantList{!name.isEmpty() && SaveAs(name)};
    });
    add("Data", "", [this](const QVariantList&) {
        // Wrapped so that the reply is declared as a variant, matching the "v" that SetData
        // accepts.
        return QVariantList{QVariant::fromValue(QDBusVariant(Data()))};
    });
    add("SetData", "v", [this](const QVariantList& A) {
        SetData(UnitArg(A[0]));
        return QVariantList{};
    });
    add("CalculationData", "", [this](const QVariantList&) {
        // After Close the member is null. This check gives the client an error in place of an
        // empty object.
        RequireDocument();
        return QVariantList{QVariant::fromValue<TAutoObject*>(FCalculationData)};
    });
    add("OptionalData", "", [this](const QVariantList&) {
        RequireDocument();
        return QVariantList{QVariant::fromValue<TAutoObject*>(FOptionalData)};
    });
    add("BeginUpdate", "", [this](const QVariantList&) {
        // Opens the same bracket that SetData uses, but here the client must close it with a
        // matching EndUpdate.
        RequireDocument()->BeginSetValues();
        return QVariantList{};
    });
    add("EndUpdate", "", [this](const QVariantList&) {
        RequireDocument()->EndSetValues();
        return QVariantList{};
    });
    add("MessageCount", "", [this](const QVariantList&) { return QVariantList{MessageCount()}; });
    add("Messages", "i",
        [this](const QVariantList& A) { return QVariantList{Messages(A[0].toInt())}; });
    add("FileExtension", "",
        [this](const QVariantList&) { return QVariantList{RequireDocument()->FileExtension()}; });
    add("ModuleName", "",
        [this](const QVariantList&) { return QVariantList{RequireDocument()->ModuleName()}; });
    add("FQ4FileName", "",
        [this](const QVariantList&) { return QVariantList{RequireDocument()->Fq4FileName()}; });
    add("Calculate", "", [this](const QVariantList&) {
        RequireDocument()->Calculate();
        return QVariantList{};
    });
    add("Active", "",
        [this](const QVariantList&) { return QVariantList{RequireDocument()->GetActive()}; });
    add("SetActive", "b", [this](const QVariantList& A) {
        RequireDocument()->SetActive(A[0].toBool());
        return QVariantList{};
    });
    add("IsCalculated", "", [](const QVariantList&) { return QVariantList{true}; });
    add("FileName", "", [this](const QVariantList&) { return QVariantList{FileName()}; });
    add("SetFileName", "s", [this](const QVariantList& A) {
        // Unlike Open and SaveAs, an unusable name is not turned into an empty one here: the
        // exception goes to the client and the old name stays.
        FFileName = ComHelpfulClasses::ClientFile(A[0].toString());
        return QVariantList{};
    });
    add("LoadUnitScheme", "sb", [this](const QVariantList& A) {
        return QVariantList{LoadUnitScheme(A[0].toString(), A[1].toBool())};
    });
    add("LoadSigniScheme", "sb", [this](const QVariantList& A) {
        return QVariantList{LoadSigniScheme(A[0].toString(), A[1].toBool())};
    });
    add("Assigned", "", [this](const QVariantList&) { return QVariantList{Assigned()}; });
    add("Close", "", [this](const QVariantList&) {
        Close();
        return QVariantList{};
    });
    add("New", "", [this](const QVariantList&) {
        New();
        return QVariantList{};
    });
    add("CalculationKind", "", [this](const QVariantList&) { return QVariantList{FCalcKind}; });
    add("GetRefPressure", "v",
        [this](const QVariantList& A) { return QVariantList{GetRefPressure(UnitArg(A[0]))}; });
    add("SetRefPressure", "dv", [this](const QVariantList& A) {
        SetRefPressure(A[0].toDouble(), UnitArg(A[1]));
        return QVariantList{};
    });
    add("GetPressureValue", "svb", [this](const QVariantList& A) {
        return QVariantList{GetPressureValue(A[0].toString(), UnitArg(A[1]), A[2].toBool())};
    });
    add("SetPressureValue", "sdvb", [this](const QVariantList& A) {
        SetPressureValue(A[0].toString(), A[1].toDouble(), UnitArg(A[2]), A[3].toBool());
        return QVariantList{};
    });
    add("MessageClasses", "i",
        [this](const QVariantList& A) { return QVariantList{MessageClasses(A[0].toInt())}; });
    add("MessageID", "i",
        [this](const QVariantList& A) { return QVariantList{MessageID(A[0].toInt())}; });
    add("HasMessage", "i",
        [this](const QVariantList& A) { return QVariantList{HasMessage(A[0].toInt())}; });
    add("GetResistors", "", [this](const QVariantList&) { return QVariantList{GetResistors()}; });
    add("SuggestedValves", "", [this](const QVariantList&) {
        QString series, valves;
        SuggestedValves(series, valves);
        // Two results in one reply, the series first and the valves second.
        return QVariantList{series, valves};
    });
    add("FQFile", "",
        [this](const QVariantList&) { return QVariantList{QVariant::fromValue(FQFile())}; });
    add("ModuleFunc", "s", [this](const QVariantList& A) {
        ModuleFunc(A[0].toString());
        return QVariantList{};
    });
    add("ModuleFuncList", "",
        [this](const QVariantList&) { return QVariantList{ModuleFuncList()}; });
}

} // namespace CoClassCalculation

using CoClassCalculation::TCalculation;

// ---- the component ----------------------------------------------------------------------

TCalculationComp::TCalculationComp(QObject* AOwner, TAutoObject* AApplication, TAutoObject* AParent)
    : QObject(AOwner), FApplication(AApplication), FParent(AParent),
      FOnFree(std::make_unique<TEventList>()) {}

TCalculationComp::~TCalculationComp() {
    // Listeners hear of the end while the component still has its calculation.
    FOnFree->Fire(this);
    // A calculation no client holds goes with its component.
    if (FCalculation && !FCalculation->parent()) {
        // A calculation with a parent is left to that parent, and one a client still holds by its
        // export is left alive. Without a server no client can hold it, so it is deleted.
        TComServer* server = TComServer::Instance();
        if (!server || !server->IsExported(FCalculation)) delete FCalculation.data();
    }
}

void TCalculationComp::SetSCMClass(const TClassInfo* Value) {
    // The constructor may throw. As it runs before the members change, a failed call leaves the
    // earlier class and calculation in place.
    auto* calculation = new TCalculation(Value, FParent, FApplication);
    FSCMClass = Value;
    FCalculation = calculation;
    // The relays look up the component's handler when the event happens, so one assigned or
    // replaced later is still called. Events during construction are not relayed, as these are set
    // afterwards.
    calculation->OnBeforeCalculate = [this](TCalculation* C) {
        if (OnBeforeCalculate) OnBeforeCalculate(C);
    };
    calculation->OnAfterCalculate = [this](TCalculation* C) {
        if (OnAfterCalculate) OnAfterCalculate(C);
    };
    calculation->OnBeforeClose = [this](TCalculation* C) {
        if (OnBeforeClose) OnBeforeClose(C);
    };
    calculation->OnNoteChange = [this](TAutoObject* P) {
        if (P && OnNoteChange) OnNoteChange(P);
    };
    calculation->OnBeforeParamChange = [this](TAutoObject* P) {
        if (P && OnBeforeParamChange) OnBeforeParamChange(P);
    };
    calculation->OnAfterParamChange = [this](TAutoObject* P) {
        if (P && OnAfterParamChange) OnAfterParamChange(P);
    };
    // Name and CanDo are passed on by reference, so an answer given by the component's handler
    // travels back to the document.
    calculation->OnBeforeSave = [this](TCalculation* C, QString& Name, bool& CanDo) {
        if (OnBeforeSave) OnBeforeSave(C, Name, CanDo);
    };
    calculation->OnBeforeOpen = [this](TCalculation* C, QString& Name, bool& CanDo) {
        if (OnBeforeOpen) OnBeforeOpen(C, Name, CanDo);
    };
    calculation->OnAfterSave = [this](TCalculation* C, const QString& Name) {
        if (OnAfterSave) OnAfterSave(C, Name);
    };
    calculation->OnAfterOpen = [this](TCalculation* C, const QString& Name) {
        if (OnAfterOpen) OnAfterOpen(C, Name);
    };
}

namespace {

// The variable exists for its initialiser, which registers the factory when the program starts.
// From then on a calculation can be made by the name "Calculation", at first without a document.
const bool cFactoryRegistered = [] {
    ComServ::RegisterFactory(QStringLiteral("Calculation"),
                             [] { return static_cast<TAutoObject*>(new TCalculation()); });
    return true;
}();

} // namespace
