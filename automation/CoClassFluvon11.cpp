/*
 * Implements the application object of the automation server, from which clients reach
 * calculations, dialogs, files, exports and option objects. AddMembers binds member names and
 * argument signatures to the methods, and kind numbers and list indexes arrive counted from 1.
 * Calculations and dialogs stay in lists whose slots turn null when a component is freed, so the
 * other indexes do not move. Component events are passed on to the client's sink when one is
 * connected and events are wanted. A state shared by the whole process lists the living
 * application objects, counts creations and names the object that keeps the server alive.
 */
#include "automation/CoClassFluvon11.h"

#include "automation/CoClassCalculation.h"
#include "automation/CoClassCalculationDialog.h"
#include "automation/CoClassConcentrations.h"
#include "automation/CoClassFQExport.h"
#include "automation/CoClassFQFile.h"
#include "automation/CoClassFormulas.h"
#include "automation/CoClassLanguageOptions.h"
#include "automation/CoClassMainOptions.h"
#include "automation/CoClassSignis.h"
#include "automation/CoClassTemplates.h"
#include "automation/CoClassUnits.h"
#include "automation/ComFormatSettings.h"
#include "automation/ComHelpfulClasses.h"
#include "automation/ComServ.h"
#include "automation/ComServerState.h"
#include "automation/FormRelease.h"
#include "base/declarations/BasicClasses.h"
#include "base/declarations/BasicDecl.h"
#include "base/forms/YRKProcs.h"
#include "base/rtl/ClassRegistry.h"
#include "base/rtl/FloatFormat.h"
#include "base/rtl/FormatSettings.h"
#include "base/rtl/Translate.h"
#include "base/units/CalcTypes.h"
#include "core/document/UFQFile.h"
#include "core/document/UFQFileList.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/substances/CDSSubstances.h"
#include "core/windows/FFluvon.h"
#include "core/windows/WindowProcs.h"
#include "core/windows/dmLanguage.h"
#include "modules/controlvalves/fControlValve4.h"

#include <QCoreApplication>
#include <QDBusVariant>
#include <QMetaObject>
#include <QWidget>
#include <QtGlobal>

#include <algorithm>
#include <array>
#include <exception>
#include <optional>

namespace {

// The state every application object of the process shares.
struct TServerState {
    // Plain pointers in order of creation, the newest last. Initialize adds an object and its
    // destructor removes it; HandleException and FreeAll rely on that order.
    std::vector<TFluvon11*> Applications;
    // Goes up with each Initialize and does not come down when an object is destroyed.
    int32_t CreationCount = 0;
    // The creation count up to which the server is kept alive; beyond it, a new object switches
    // StayAlive off.
    int32_t RestartServerCalls = 0;
    // The object whose StayAlive is in force; the server holds it.
    QPointer<TFluvon11> Holder;
    // Asked when no application object is alive to report an exception.
    std::function<void(const QString&)> FallbackExceptionHandler;
};

TServerState& State() {
    // Built on first use, so code that runs during static initialisation finds it ready, whatever
    // the order of the source files.
    static TServerState state;
    return state;
}

// What a client asks of a kind's document class, read from one short-lived
// document and kept.
struct TKindInfo {
    QString FileExtension;
    QString ModuleId;
    QString ModuleName;
    QString ModuleDescription;
    QString HelpFileName;
    QString Fq4FileName;
};

// None while the kind's document class is not registered. Entry counts from 0.
const TKindInfo* KindInfo(int32_t Entry) {
    // An empty entry means not read yet. Failures are not stored, so a kind registered later is
    // found on the next call. The array lives as long as the process, which keeps the returned
    // pointers valid.
    static std::array<std::optional<TKindInfo>, cCalcKindCount> cache;
    if (Entry < 0 || Entry >= cCalcKindCount) return nullptr;
    std::optional<TKindInfo>& info = cache[size_t(Entry)];
    if (info) return &*info;
    const TClassInfo* scm = CalcTypes::CalcSCM(static_cast<TECalcKind>(Entry));
    if (!scm) return nullptr;
    // The document exists just for the reading and is freed on return; the texts are copied into
    // the cache before that.
    std::unique_ptr<QObject> instance(scm->Create(nullptr));
    auto* document = qobject_cast<TSuperCalcModule*>(instance.get());
    if (!document) return nullptr;
    info =
        TKindInfo{document->FileExtension(),     document->GetModuleId(),  document->ModuleName(),
                  document->ModuleDescription(), document->HelpFileName(), document->Fq4FileName()};
    return &*info;
}

// Kinds at the interface count from 1; none outside the offered kinds.
const TKindInfo* OfferedKind(int32_t CalcKind) {
    if (CalcKind < 1 || CalcKind > CoClassFluvon11::CalculationKindCount()) return nullptr;
    return KindInfo(CalcKind - 1);
}

// NewCalculation and NewDialog call this after checking the kind number and before they create
// their component.
void InitializeOutsideSubstances() {
    if (TDataModuleCDSSubstance* db = CDSSubstances::CDSSubstance())
        db->InitializeExtSubstancesList();
}

// Parses a run of digits from Pos on; 0 for none.
int32_t Digits(const QString& Text, qsizetype& Pos) {
    // Pos is left behind the last digit, so the caller can read on from there. A missing run and a
    // written zero both give 0. Growth stops once the value has nine digits, so 999999999 is the
    // largest result and the int32_t cannot overflow.
    int32_t value = 0;
    while (Pos < Text.size() && Text[Pos].isDigit()) {
        // A longer run than any size is read as far as it fits.
        if (value < 100000000) value = value * 10 + Text[Pos].digitValue();
        ++Pos;
    }
    return value;
}

QVariant Object(TAutoObject* Obj) {
    // Wrapped as the base type whatever the real class, because receivers such as
    // TFQExport::FileOfName read the value back as TAutoObject*.
    return QVariant::fromValue(Obj);
}

} // namespace

namespace CoClassFluvon11 {

int32_t CalculationKindCount() {
    // The kinds run from 0 to MaxCalcKind, hence the one more.
    return int32_t(BasicDecl::MaxCalcKind) + 1;
}

// Turns a size text into a number, multiplied by 25.4 when Inches is set. Plain numbers are read
// first, then forms with whole part and fraction. With Inches, "3/4" is 0.75 and gives 19.05, "1
// 1/2" is 1.5 and gives 38.1. Text that yields no size returns 0 and sets Filter to false.
double ReadValveSize(const QString& Text, bool Inches, bool& Filter) {
    double value = 0;
    // A number as the server writes numbers for its clients.
    Extended number = 0;
    if (Rtl::TryStrToFloat(Text, number, ComFormat::Settings())) {
        value = double(number);
    } else {
        // Prefix and inch mark are both optional; the second trim removes the blanks they leave,
        // so `NPS 2"` becomes "2".
        QString s = Text.trimmed();
        if (s.startsWith(QStringLiteral("NPS"), Qt::CaseInsensitive)) s = s.mid(3);
        if (s.endsWith(u'"')) s.chop(1);
        s = s.trimmed();
        qsizetype pos = 0;
        const int32_t whole = Digits(s, pos);
        // Blanks between the numbers are skipped while other signs are collected. The separator
        // then tells "3/4", where the first number is the numerator, from "1 1/2", where it is the
        // whole part.
        if (whole != 0) {
            QString separator;
            while (pos < s.size() && !s[pos].isDigit()) {
                if (s[pos] != u' ') separator += s[pos];
                ++pos;
            }
            const int32_t numerator = Digits(s, pos);
            // No second number: the first one is the size, as in `NPS 2"` or "2 mm".
            if (numerator == 0) {
                value = whole;
            } else if (separator == QStringLiteral("/")) {
                value = double(whole) / numerator;
            } else if (separator.isEmpty()) {
                // For "1 1/2" this steps over the slash between numerator and denominator.
                while (pos < s.size() && !s[pos].isDigit())
                    ++pos;
                const int32_t denominator = Digits(s, pos);
                // A missing denominator, as in "1 3", reads as 0 and gives no size instead of a
                // division by zero.
                value = denominator == 0 ? 0 : whole + double(numerator) / denominator;
            }
        }
    }
    // Zero stands for no size given, so the caller leaves that criterion out of the search.
    Filter = value != 0;
    if (Inches && value != 0) value *= 25.4;
    return value;
}

// Copies the client's wishes into the selection dialog. An empty text or a zero switches its
// criterion off, and a value is normally set only together with its switch. Once a reference is
// given, manufacturer, series, seat, stroke and characteristic are not touched; the references,
// the size and the flow coefficient then decide.
void SetUpValveSelection(TFormControlValveDataBaseAdv& Dialog, const TValveQuery& Query) {
    Dialog.SetPreferCv(Query.WantANSI);
    Dialog.SetPreferANSI(Query.WantANSI);
    // The lists are built once, by the caller's InitDialog.
    Dialog.SetFiltering(true);
    Dialog.SetFRef1(!Query.Ref1.isEmpty());
    if (!Query.Ref1.isEmpty()) Dialog.SetVRef1(Query.Ref1);
    Dialog.SetFRef2(!Query.Ref2.isEmpty());
    if (!Query.Ref2.isEmpty()) Dialog.SetVRef2(Query.Ref2);
    const bool byReference = !Query.Ref1.isEmpty() || !Query.Ref2.isEmpty();
    if (!byReference) {
        Dialog.SetFManufacturer(!Query.Manufacturer.isEmpty());
        if (!Query.Manufacturer.isEmpty()) Dialog.SetVManufacturer(Query.Manufacturer);
        Dialog.SetVSeriesAccuracy(2);
        Dialog.SetFSeries(!Query.Series.isEmpty());
        if (!Query.Series.isEmpty()) Dialog.SetVSeries(Query.Series);
    }
    bool filter = false;
    // The one filter variable is overwritten by each reading, so its switch has to be set before
    // the next size is read.
    const double size = ReadValveSize(Query.Size, Query.WantANSI, filter);
    Dialog.SetVSize(size);
    Dialog.SetVSizeAccuracy(0);
    Dialog.SetFSize(filter);
    if (!byReference) {
        const double seat = ReadValveSize(Query.Seat, Query.WantANSI, filter);
        Dialog.SetVSeat(seat);
        Dialog.SetFSeat(filter);
        const double stroke = ReadValveSize(Query.Stroke, Query.WantANSI, filter);
        Dialog.SetVStroke(stroke);
        Dialog.SetFStroke(filter);
    }
    Dialog.SetVKvsAccuracy(0);
    Dialog.SetFKvs(Query.Cv != 0);
    // The client gives a Cv, the dialog compares a Kvs: a Cv of 11.56 becomes about 10.
    if (Query.Cv != 0) Dialog.SetVKvs(Query.Cv / 1.15609922074612);
    if (!byReference) {
        Dialog.SetFChar(Query.Char != 0);
        // Clients count the characteristics from 1 and use 0 for no wish; the dialog counts from
        // 0, so 1 becomes 0.
        if (Query.Char != 0) Dialog.SetVChar(Query.Char - 1);
    }
    Dialog.SetFiltering(false);
}

QString ProgramVersion(const QString& FileName) {
    QString product, file, shortBuild, comments;
    YRKProcs::GetVersionInfo(FileName, product, file, shortBuild, comments);
    return product;
}

// Reads the same four texts as ProgramVersion but returns the file version instead of the product
// version.
QString ProgramBuild(const QString& FileName) {
    QString product, file, shortBuild, comments;
    YRKProcs::GetVersionInfo(FileName, product, file, shortBuild, comments);
    return file;
}

} // namespace CoClassFluvon11

using namespace CoClassFluvon11;

// ---- server-wide -------------------------------------------------------------------------

const std::vector<TFluvon11*>& TFluvon11::ApplicationList() {
    return State().Applications;
}

int32_t TFluvon11::CreationCount() {
    return State().CreationCount;
}

// Exactly one receiver gets the message: the newest application object, else the fallback handler,
// else the log. An object without a listening client still counts as the receiver.
void TFluvon11::HandleException(const QString& Message) {
    // The newest live object: a destroyed one has left the list.
    if (!State().Applications.empty()) {
        State().Applications.back()->FireException(Message);
        return;
    }
    if (State().FallbackExceptionHandler) {
        State().FallbackExceptionHandler(Message);
        return;
    }
    qWarning("%s", qUtf8Printable(Message));
}

void TFluvon11::SetFallbackExceptionHandler(std::function<void(const QString&)> Handler) {
    State().FallbackExceptionHandler = std::move(Handler);
}

void TFluvon11::CloseAllDialogs() {
    // A copy is walked because closing a window can change the shared list, which would invalidate
    // the iterators of this loop.
    const std::vector<TFluvon11*> applications = State().Applications;
    for (TFluvon11* app : applications)
        app->CloseDialogs();
}

void TFluvon11::FreeAll() {
    TServerState& state = State();
    // The server's hold is given up while the holder still exists, before the loop deletes it.
    if (TComServer* server = TComServer::Instance(); server && state.Holder)
        server->Unhold(state.Holder);
    state.Holder = nullptr;
    // The last entry is read anew in each turn, since a destructor takes its own object off the
    // list. The check at the end of the turn makes sure the list gets shorter, so the loop ends.
    while (!state.Applications.empty()) {
        TFluvon11* app = state.Applications.back();
        try {
            delete app;
        } catch (...) {
        }
        // A destructor that failed early leaves the object listed.
        if (!state.Applications.empty() && state.Applications.back() == app)
            state.Applications.pop_back();
    }
}

// ---- life --------------------------------------------------------------------------------

TFluvon11::TFluvon11() : TAutoObject(QStringLiteral("Fluvon11")) {
    Initialize();
}

void TFluvon11::Initialize() {
    // Sets just the code that Linebreak reports. The separator itself is shared by the server and
    // stays as an earlier object left it.
    FLinebreak = QStringLiteral("10");
    TServerState& state = State();
    // A second call for the same object does not list it twice.
    if (std::find(state.Applications.begin(), state.Applications.end(), this) ==
        state.Applications.end())
        state.Applications.push_back(this);
    ++state.CreationCount;
    // With a limit of 3, creations 1 to 3 leave StayAlive as it is and the fourth switches it off.
    // With the initial limit of 0 this happens from the first object on, where SetStayAlive
    // returns at once if nothing was held.
    if (state.CreationCount > state.RestartServerCalls) SetStayAlive(false);
    AddMembers();
    // Owned here; a client's hold keeps one alive past this object.
    const auto own = [this](auto* Service) {
        Service->setParent(this);
        return Service;
    };
    try {
        FConcentrations = own(new TConcentrations(this));
        FUnits = own(new TUnits(this));
        FSignis = own(new TSignis(this));
        FMainOptions = own(new CoClassMainOptions::TMainOptions(this));
        FPrintOptions = own(new TPrintOptions(this));
        FLanguageOptions = own(new TLanguageOptions(this));
        FFormulas = own(new TFormulas(this));
        FTemplates = own(new TTemplates(this));
    } catch (...) {
        // No destructor runs for a failed construction: the object leaves
        // the server-wide state here, its services go with its base.
        state.Applications.erase(
            std::remove(state.Applications.begin(), state.Applications.end(), this),
            state.Applications.end());
        throw;
    }
    // Connected after the services exist: if one of them throws, the object is gone and the
    // open-file list must not keep a handler that points to it.
    if (TFQFileList* list = UFQFile::FQFileList())
        list->OnAddFile()->Add(this, &TFluvon11::FileAdded);
    FWantEvents = true;
}

std::vector<QObject*> TFluvon11::Services() const {
    // Services that are already gone are left out, so the destructor gets living objects.
    std::vector<QObject*> services;
    for (QObject* service : std::initializer_list<QObject*>{
             FConcentrations.data(), FUnits.data(), FSignis.data(), FMainOptions.data(),
             FPrintOptions.data(), FLanguageOptions.data(), FFormulas.data(), FTemplates.data()})
        if (service) services.push_back(service);
    return services;
}

TFluvon11::~TFluvon11() {
    if (FDestroyed) return;
    // Taken off first, so a file opened during the teardown does not add an entry to an object
    // that is going.
    if (TFQFileList* list = UFQFile::FQFileList())
        list->OnAddFile()->Delete(this, &TFluvon11::FileAdded);
    // The windows close while their components still exist; the components are deleted after that.
    CloseDialogs();
    for (QPointer<TDialogComp>& comp : FDlgList) {
        try {
            // Without this the component, while being freed, would call back into the list that is
            // being walked.
            if (comp) comp->OnFree()->Delete(this, &TFluvon11::DlgCompFree);
            delete comp.data();
        } catch (...) {
            break;
        }
    }
    FDlgList.clear();
    for (QPointer<TCalculationComp>& comp : FCalcList) {
        try {
            if (comp) comp->OnFree()->Delete(this, &TFluvon11::CalcCompFree);
            delete comp.data();
        } catch (...) {
            break;
        }
    }
    FCalcList.clear();
    // What a client still holds lives on without this object; the rest goes.
    TComServer* server = TComServer::Instance();
    const auto letGo = [server](QObject* Obj) {
        // Empty slots come out of the cast as null and are skipped. An exported object must lose
        // its parent, because the QObject base would otherwise delete it together with this
        // object.
        auto* automation = qobject_cast<TAutoObject*>(Obj);
        if (!automation) return;
        if (server && server->IsExported(automation))
            automation->setParent(nullptr);
        else
            delete automation;
    };
    for (const TFileEntry& entry : FFQFileList)
        letGo(entry.Obj);
    FFQFileList.clear();
    for (const QPointer<CoClassFQExport::TFQExport>& e : FFQExportList)
        letGo(e);
    FFQExportList.clear();
    // Services returns a vector of its own, so the member pointers turning null during the
    // deletions do not disturb the loop.
    for (QObject* service : Services())
        letGo(service);
    TServerState& state = State();
    state.Applications.erase(
        std::remove(state.Applications.begin(), state.Applications.end(), this),
        state.Applications.end());
    // A QPointer is cleared by the QObject base destructor, which runs later; until then StayAlive
    // of another object would still read this one.
    if (state.Holder == this) state.Holder = nullptr;
    FDestroyed = true;
}

// ---- calculations and dialogs ----------------------------------------------------------

TAutoObject* TFluvon11::NewCalculation(int32_t CalcKind) {
    // As for a window: a kind outside the table is an error the client can
    // read, not a calculation of nothing that looks like success.
    if (CalcKind < 1 || CalcKind > CalculationKindCount())
        throw Exception(
            Rtl::Translate(QStringLiteral("Die Berechnungsart %1 ist nicht verfügbar."))
                .arg(CalcKind));
    // The client's kind 1 is entry 0. A kind inside the table can still lack a registered class,
    // and the second message then names that class.
    const TClassInfo* scm = CalcTypes::CalcSCM(static_cast<TECalcKind>(CalcKind - 1));
    if (!scm)
        throw Exception(
            Rtl::Translate(QStringLiteral("Die Berechnungsart %1 ist nicht verfügbar (%2)."))
                .arg(CalcKind)
                .arg(CalcTypes::CalcSCMName(static_cast<TECalcKind>(CalcKind - 1))));
    InitializeOutsideSubstances();
    // Held by the unique_ptr until its events are connected, so an exception before the release
    // frees it. It has no parent; the list and the destructor look after it from then on.
    auto comp = std::make_unique<TCalculationComp>(nullptr, this, this);
    comp->SetSCMClass(scm);
    ConnectCalculationEvents(comp.get());
    TCalculationComp* added = comp.release();
    FCalcList.emplace_back(added);
    // When the component is freed, its slot becomes null and the list keeps its length.
    added->OnFree()->Add(this, &TFluvon11::CalcCompFree);
    return added->Calculation();
}

// A template because calculation and dialog components offer the same event members without being
// passed here as a common type. The handlers test FireWanted when the event comes, so a client may
// connect or switch events off at any time.
template <class TComp> void TFluvon11::ConnectDocumentEvents(TComp* Comp) {
    Comp->OnBeforeParamChange = [this](TAutoObject* P) {
        if (FireWanted()) FireEvent(QStringLiteral("BeforeParamChange"), {PathForSink(P)});
    };
    Comp->OnAfterParamChange = [this](TAutoObject* P) {
        if (FireWanted()) FireEvent(QStringLiteral("AfterParamChange"), {PathForSink(P)});
    };
    const auto before = [this](const QString& Event, TAutoObject* Sender, QString& Name,
                               bool& CanDo) {
        if (!FireWanted()) return;
        QVariantList args{QVariant::fromValue(QDBusVariant(PathForSink(Sender))), Name, CanDo};
        // The arguments are sender, name and permission, and the client may change the last two.
        // If no answer comes back, name and permission keep the values the component set.
        if (FireEventByRef(Event, args, -1, 1)) {
            Name = args[1].toString();
            CanDo = args[2].toBool();
        }
    };
    const auto after = [this](const QString& Event, TAutoObject* Sender, const QString& Name) {
        if (FireWanted())
            FireEvent(Event, {QVariant::fromValue(QDBusVariant(PathForSink(Sender))), Name});
    };
    // The helper is captured by value: it is local to this method and would be gone when the event
    // fires.
    Comp->OnBeforeOpen = [before](TAutoObject* D, QString& Name, bool& CanDo) {
        before(QStringLiteral("BeforeOpen"), D, Name, CanDo);
    };
    Comp->OnBeforeSave = [before](TAutoObject* D, QString& Name, bool& CanDo) {
        before(QStringLiteral("BeforeSave"), D, Name, CanDo);
    };
    Comp->OnAfterOpen = [after](TAutoObject* D, const QString& Name) {
        after(QStringLiteral("AfterOpen"), D, Name);
    };
    Comp->OnAfterSave = [after](TAutoObject* D, const QString& Name) {
        after(QStringLiteral("AfterSave"), D, Name);
    };
}

void TFluvon11::ConnectCalculationEvents(TCalculationComp* Comp) {
    using CoClassCalculation::TCalculation;
    Comp->OnBeforeClose = [this](TCalculation* C) {
        if (FireWanted()) FireEvent(QStringLiteral("BeforeCloseCalculation"), {PathForSink(C)});
    };
    ConnectDocumentEvents(Comp);
}

TAutoObject* TFluvon11::Calculations(int32_t Index) const {
    // A freed calculation is treated like a wrong index, as its slot is still counted. Null is
    // returned when the report comes back instead of raising.
    if (Index < 1 || Index > CalculationCount() || !FCalcList[size_t(Index - 1)]) {
        ComHelpfulClasses::ShowIndexOutOfRange(ComServerState::MuteExceptions());
        return nullptr;
    }
    return FCalcList[size_t(Index - 1)]->Calculation();
}

// Searches the valve database with the client's criteria and shows the dialog if forced, or if
// wanted and the search did not find exactly one valve. Manufacturer and series are both criterion
// and result. The incoming text of Valve is not used for the search.
bool TFluvon11::FindValveEx(QString& VManufacturer, QString& VSeries, const QString& VSize,
                            const QString& VSeat, const QString& VStroke, double VCv, int32_t VChar,
                            QString& Valve, QString& VRef1, QString& VRef2, bool WantDialog,
                            bool WantANSI, bool ForceDialog) {
    auto dialog = std::make_unique<TFormControlValveDataBaseAdv>();
    dialog->SetIsCOMServer(true);
    SetUpValveSelection(*dialog, TValveQuery{VManufacturer, VSeries, VSize, VSeat, VStroke, VCv,
                                             VChar, VRef1, VRef2, WantANSI});
    int32_t found = dialog->InitDialog();
    // After the user accepts, InitDialog counts again with the choices made in the window; a
    // cancelled dialog counts as nothing found.
    if (ForceDialog || (found != 1 && WantDialog))
        found = dialog->exec() == QDialog::Accepted ? dialog->InitDialog() : 0;
    else
        found = dialog->InitDialog();
    // Several matches are a success as well: with 5 found and no dialog wanted, the dialog's
    // present selection is returned. With none, series and valve are emptied and the manufacturer
    // stays as passed.
    if (found == 0) {
        VSeries.clear();
        Valve.clear();
        return false;
    }
    VManufacturer = dialog->SelManufacturer();
    VSeries = dialog->SelSeries();
    Valve = dialog->SelValve();
    return true;
}

void TFluvon11::CalcCompFree(QObject* Sender) {
    // The slot is emptied, not erased, so the numbers a client holds for later calculations stay
    // right. DlgCompFree does the same for dialogs.
    for (QPointer<TCalculationComp>& comp : FCalcList)
        if (comp == Sender) comp = nullptr;
}

int32_t TFluvon11::DialogCount() const {
    // Counts the slots of freed and closed dialogs too, so a number up to this count may still
    // have no dialog.
    return static_cast<int32_t>(FDlgList.size());
}

TAutoObject* TFluvon11::NewDialog(int32_t CalcKind) {
    // A kind outside the table has no window either: the client learns it
    // as for a kind whose window is missing, instead of getting nothing.
    if (CalcKind < 1 || CalcKind > CalculationKindCount())
        throw Exception(
            Rtl::Translate(QStringLiteral("Das Fenster der Berechnungsart %1 ist nicht verfügbar."))
                .arg(CalcKind));
    InitializeOutsideSubstances();
    // Takes the client's number counted from 1 as it stands, while CalcFormClassName below needs
    // the kind counted from 0.
    const TClassInfo* formClass = CoClassCalculationDialog::FormClassOfKind(CalcKind);
    if (!formClass)
        throw Exception(
            Rtl::Translate(
                QStringLiteral("Das Fenster der Berechnungsart %1 ist nicht verfügbar (%2)."))
                .arg(CalcKind)
                .arg(CalcTypes::CalcFormClassName(static_cast<TECalcKind>(CalcKind - 1))));
    auto comp = std::make_unique<TDialogComp>(this);
    comp->SetFormClass(formClass);
    TDialogComp* added = comp.release();
    FDlgList.emplace_back(added);
    added->OnFree()->Add(this, &TFluvon11::DlgCompFree);
    ConnectDialogEvents(added);
    return added->Dialog();
}

void TFluvon11::ConnectDialogEvents(TDialogComp* Comp) {
    using CoClassCalculation::TCalculation;
    const auto byRef = [this](const QString& Event, TAutoObject* Sender, bool& Can) {
        if (!FireWanted()) return;
        // The sender goes out as a plain path here, not wrapped in a QDBusVariant as for the
        // opening and saving events. Without an answer the permission stays as the component set
        // it.
        QVariantList args{PathForSink(Sender), Can};
        if (FireEventByRef(Event, args, -1, 1)) Can = args[1].toBool();
    };
    Comp->OnBeforeClose = [byRef](TCalculationDialog* D, bool& CanClose) {
        byRef(QStringLiteral("BeforeCloseDialog"), D, CanClose);
    };
    Comp->OnBeforeCloseCalculation = [this](TCalculation* C) {
        if (FireWanted()) FireEvent(QStringLiteral("BeforeCloseCalculation"), {PathForSink(C)});
    };
    Comp->OnBeforePrint = [byRef](TCalculationDialog* D, bool& CanPrint) {
        byRef(QStringLiteral("BeforePrint"), D, CanPrint);
    };
    Comp->OnAfterPrint = [this](TCalculationDialog* D) {
        if (FireWanted()) FireEvent(QStringLiteral("AfterPrint"), {PathForSink(D)});
    };
    ConnectDocumentEvents(Comp);
}

// Gives null without a report for a number outside the list, a freed slot and a dialog no longer
// assigned. CloseDialogs needs this quiet form; Dialogs adds the error for the client.
TCalculationDialog* TFluvon11::OpenDialog(int32_t Index) const {
    if (Index < 1 || Index > DialogCount()) return nullptr;
    const TDialogComp* comp = FDlgList[size_t(Index - 1)];
    TCalculationDialog* dialog = comp ? comp->Dialog() : nullptr;
    return dialog && dialog->Assigned() ? dialog : nullptr;
}

TAutoObject* TFluvon11::Dialogs(int32_t Index) const {
    TCalculationDialog* dialog = OpenDialog(Index);
    // A closed dialog counts as an empty slot.
    if (!dialog) ComHelpfulClasses::ShowIndexOutOfRange(ComServerState::MuteExceptions());
    return dialog;
}

void TFluvon11::DlgCompFree(QObject* Sender) {
    for (QPointer<TDialogComp>& comp : FDlgList)
        if (comp == Sender) comp = nullptr;
}

void TFluvon11::CloseDialogs() {
    // Freed components leave empty slots, so the numbering does not shift while the windows close.
    // Each window has its own try block.
    for (int32_t index = 1; index <= DialogCount(); ++index) {
        try {
            if (TCalculationDialog* dialog = OpenDialog(index))
                FormRelease::Free(dialog->ModuleForm());
        } catch (...) {
            // The other windows still close.
        }
    }
}

// ---- events ------------------------------------------------------------------------------

bool TFluvon11::FireWanted() const {
    // Handlers ask this before they build their arguments, so no paths are made for a sink that is
    // not there.
    return HasSink() && FWantEvents;
}

void TFluvon11::FireException(const QString& Message) {
    if (FireWanted()) FireEvent(QStringLiteral("Exception"), {Message});
}

// ---- staying alive -------------------------------------------------------------------------

bool TFluvon11::StayAlive() const {
    // One answer for the whole process: while another object is the holder, its value counts and
    // not this object's own.
    const TFluvon11* holder = State().Holder;
    return holder && holder != this ? holder->FStayAlive : FStayAlive;
}

void TFluvon11::SetStayAlive(bool Value) {
    // Stops a repeated true from adding a second hold, and a false when nothing is held.
    if (Value == StayAlive()) return;
    TServerState& state = State();
    TComServer* server = TComServer::Instance();
    if (state.Holder && state.Holder != this) {
        // Only false gets here: true would equal the holder's value.
        QPointer<TFluvon11> holder = state.Holder;
        // The queued call below keeps a QPointer to the holder; if that object is deleted in the
        // meantime, the call sees null instead of a stale address.
        holder->FStayAlive = Value;
        state.Holder = nullptr;
        // The server's hold may have been the holder's last one. Let go once
        // the current call is answered: a new object is on the bus by then,
        // so the server does not see its last object go.
        if (server)
            QMetaObject::invokeMethod(
                server, [server, holder] { server->Unhold(holder); }, Qt::QueuedConnection);
        return;
    }
    FStayAlive = Value;
    if (Value) {
        // From here on the other application objects report this object's value through StayAlive.
        state.Holder = this;
        if (server) server->Hold(this);
    } else {
        state.Holder = nullptr;
        // A client's call holds this object, so it outlives the release.
        if (server) server->Unhold(this);
    }
}

int32_t TFluvon11::RestartServerCalls() const {
    return State().RestartServerCalls;
}

void TFluvon11::SetRestartServerCalls(int32_t Value) {
    // Stored for the whole process. Zero or less changes nothing else at once; it takes effect
    // when the next object is created.
    State().RestartServerCalls = Value;
    if (Value <= 0) return;
    // With 3 objects created so far, a limit of 5 keeps the server alive and a limit of 2 lets it
    // go. Initialize makes the matching test for each new object.
    SetStayAlive(Value >= State().CreationCount);
}

int32_t TFluvon11::Instances() const {
    TComServer* server = TComServer::Instance();
    // Counts the holds on this one object, not the application objects of the process.
    return server ? server->HolderCount(this) : 0;
}

// ---- line break ----------------------------------------------------------------------------

void TFluvon11::SetLinebreak(const QString& Value) {
    // The codes are the decimal character numbers in order: "1310" is carriage return and line
    // feed, "1013" the reverse. An unknown code returns early and leaves both the separator and
    // the reported code unchanged.
    QString separator;
    if (Value == QStringLiteral("10"))
        separator = QStringLiteral("\n");
    else if (Value == QStringLiteral("13"))
        separator = QStringLiteral("\r");
    else if (Value == QStringLiteral("1013"))
        separator = QStringLiteral("\n\r");
    else if (Value == QStringLiteral("1310"))
        separator = QStringLiteral("\r\n");
    else if (Value.compare(QStringLiteral("Excel"), Qt::CaseInsensitive) == 0)
        separator = QStringLiteral("\n");
    else
        return;
    // The separator applies to the whole server, while the code below is kept per object; another
    // object's Linebreak can therefore report a different code.
    ComServerState::SetLineSeparator(separator);
    FLinebreak = Value;
}

// ---- files and exports -----------------------------------------------------------------------

void TFluvon11::AddFileEntry(const QString& FileName, CoClassFQFile::TFQFile* Obj) {
    // The parent makes the object go with this one unless a client still holds it, which the
    // destructor checks.
    Obj->setParent(this);
    FFQFileList.push_back(TFileEntry{FileName, Obj, Obj->FQFile()});
}

CoClassFQFile::TFQFile* TFluvon11::LoadFQFile(const QString& FileName) {
    auto obj = std::make_unique<CoClassFQFile::TFQFile>(this);
    obj->Initialize();
    // A false result is not an error here: the object is listed without a core file, and the same
    // name finds it again later. If the reading raises, the unique_ptr frees the object and
    // nothing is listed.
    obj->Load(FileName);
    CoClassFQFile::TFQFile* added = obj.release();
    AddFileEntry(FileName, added);
    return added;
}

CoClassFQFile::TFQFile* TFluvon11::FileOfName(const QString& FileName, bool ForceLoad) {
    // Compares the name under which the entry was listed, which a later renaming does not change.
    // Entries whose object is gone are passed over.
    for (const TFileEntry& entry : FFQFileList)
        if (entry.Obj && entry.FileName.compare(FileName, Qt::CaseInsensitive) == 0)
            return entry.Obj;
    return ForceLoad ? LoadFQFile(FileName) : nullptr;
}

CoClassFQFile::TFQFile* TFluvon11::ComFQFileOfFQFile(const ::TFQFile* AFile) const {
    // Asks the object for its present core file and not the entry for the stored one, since the
    // object can switch to another file when a client calls Load.
    for (const TFileEntry& entry : FFQFileList)
        if (entry.Obj && entry.Obj->FQFile() == AFile) return entry.Obj;
    return nullptr;
}

void TFluvon11::FileAdded(QObject* Sender) {
    auto* file = dynamic_cast<::TFQFile*>(Sender);
    // A core file that a listed object already holds gets no second entry.
    if (!file || ComFQFileOfFQFile(file)) return;
    auto obj = std::make_unique<CoClassFQFile::TFQFile>(this);
    obj->Initialize();
    // The file belongs to the open-file list, so LoadFile watches it without owning it.
    obj->LoadFile(file);
    AddFileEntry(file->FileName(), obj.release());
}

CoClassFQExport::TFQExport* TFluvon11::NewFQExport() {
    auto* e = new CoClassFQExport::TFQExport(this);
    e->setParent(this);
    FFQExportList.emplace_back(e);
    return e;
}

// ---- services ------------------------------------------------------------------------------

TFQFormulaList* TFluvon11::FormulaList() const {
    return FFormulas ? FFormulas->FormulaList() : nullptr;
}

TAutoObject* TFluvon11::FormulaIntf() const {
    return FFormulas;
}

TAutoObject* TFluvon11::Service(const QPointer<TAutoObject>& Obj, const char* Name) const {
    // A service pointer that has become null turns into an error the client can read, instead of
    // an empty object.
    if (!Obj)
        throw Exception(Rtl::Translate(QStringLiteral("Das Objekt %1 ist nicht verfügbar."))
                            .arg(QLatin1String(Name)));
    return Obj;
}

// ---- members -------------------------------------------------------------------------------

void TFluvon11::AddMembers() {
    // The letters of a signature are D-Bus type codes: s text, i 32-bit integer, b boolean, d
    // double, y byte. They must match the order in which a handler reads its arguments.
    const auto add = [this](const char* Name, const char* Signature, TMember Member) {
        AddMember(QLatin1String(Name), QLatin1String(Signature), std::move(Member));
    };
    // Reports the wrong index, then answers with an empty value of the member's own type, so the
    // reply keeps its form when the report does not raise.
    const auto indexError = [](auto Empty) {
        ComHelpfulClasses::ShowIndexOutOfRange(ComServerState::MuteExceptions());
        return QVariantList{Empty};
    };

    add("NewDialog", "i",
        [this](const QVariantList& A) { return QVariantList{Object(NewDialog(A[0].toInt()))}; });
    add("DialogCount", "", [this](const QVariantList&) { return QVariantList{DialogCount()}; });
    add("Dialogs", "i",
        [this](const QVariantList& A) { return QVariantList{Object(Dialogs(A[0].toInt()))}; });
    add("NewCalculation", "i", [this](const QVariantList& A) {
        return QVariantList{Object(NewCalculation(A[0].toInt()))};
    });
    add("CalculationCount", "",
        [this](const QVariantList&) { return QVariantList{CalculationCount()}; });
    add("Calculations", "i",
        [this](const QVariantList& A) { return QVariantList{Object(Calculations(A[0].toInt()))}; });
    add("CalculationKindCount", "",
        [](const QVariantList&) { return QVariantList{CalculationKindCount()}; });
    add("CalculationKinds", "i", [indexError](const QVariantList& A) {
        const int32_t kind = A[0].toInt();
        // A number outside the range is an index error; a valid number whose kind is not
        // registered gives an empty name without one.
        if (kind < 1 || kind > CalculationKindCount()) return indexError(QString());
        const TKindInfo* info = KindInfo(kind - 1);
        return QVariantList{info ? info->ModuleName : QString()};
    });
    add("IndexOfCalculationKind", "s", [indexError](const QVariantList& A) {
        const QString name = A[0].toString();
        // The client may pass the name in the source language or in the current one; both sides
        // are compared translated and untranslated. The first kind that matches wins and is
        // returned counted from 1.
        const QString translatedName = Rtl::Translate(name);
        const auto same = [](const QString& X, const QString& Y) {
            return X.compare(Y, Qt::CaseInsensitive) == 0;
        };
        for (int32_t entry = 0; entry < cCalcKindCount; ++entry) {
            try {
                const TKindInfo* info = KindInfo(entry);
                if (!info) continue;
                const QString translated = Rtl::Translate(info->ModuleName);
                if (same(translated, translatedName) || same(info->ModuleName, translatedName) ||
                    same(translated, name))
                    return QVariantList{entry + 1};
            } catch (const std::exception&) {
                // A kind that cannot answer is not the one asked for.
            }
        }
        // No match is reported like a wrong index, with -1 as the value.
        return indexError(int32_t(-1));
    });
    add("MuteExceptions", "",
        [](const QVariantList&) { return QVariantList{ComServerState::MuteExceptions()}; });
    add("SetMuteExceptions", "b", [](const QVariantList& A) {
        ComServerState::SetMuteExceptions(A[0].toBool());
        return QVariantList{};
    });
    add("Units", "", [this](const QVariantList&) {
        return QVariantList{Object(Service(FUnits.data(), "Units"))};
    });
    add("Signis", "", [this](const QVariantList&) {
        return QVariantList{Object(Service(FSignis.data(), "Signis"))};
    });
    add("Visible", "", [](const QVariantList&) {
        const QWidget* main = WindowProcs::ApplicationMainForm();
        return QVariantList{main && main->isVisible()};
    });
    add("SetVisible", "b", [](const QVariantList& A) {
        if (QWidget* main = WindowProcs::ApplicationMainForm()) main->setVisible(A[0].toBool());
        return QVariantList{};
    });
    add("Show", "", [](const QVariantList&) {
        if (QWidget* main = WindowProcs::ApplicationMainForm()) main->show();
        return QVariantList{};
    });
    add("Hide", "", [](const QVariantList&) {
        if (QWidget* main = WindowProcs::ApplicationMainForm()) main->hide();
        return QVariantList{};
    });
    add("AlwaysInFront", "", [](const QVariantList&) {
        const QWidget* main = WindowProcs::ApplicationMainForm();
        return QVariantList{main && main->windowFlags().testFlag(Qt::WindowStaysOnTopHint)};
    });
    add("SetAlwaysInFront", "b", [](const QVariantList& A) {
        QWidget* main = WindowProcs::ApplicationMainForm();
        if (!main) return QVariantList{};
        const bool visible = main->isVisible();
        main->setWindowFlag(Qt::WindowStaysOnTopHint, A[0].toBool());
        // Changing a flag hides a shown window.
        if (visible) main->show();
        return QVariantList{};
    });
    add("ActiveLanguage", "", [](const QVariantList&) {
        TDataModuleLanguages* languages = dmLanguage::DataModuleLanguages();
        // Language 0 of the module is 1 for the client, which leaves 0 to say that there is no
        // language module.
        return QVariantList{languages ? languages->GetActiveLanguageNo() + 1 : int32_t(0)};
    });
    add("SetActiveLanguage", "i", [](const QVariantList& A) {
        if (TDataModuleLanguages* languages = dmLanguage::DataModuleLanguages())
            languages->SetLanguageNo(ComHelpfulClasses::ZeroBased(A[0].toInt()));
        return QVariantList{};
    });
    add("LanguageCount", "", [](const QVariantList&) {
        TDataModuleLanguages* languages = dmLanguage::DataModuleLanguages();
        return QVariantList{languages ? languages->GetLanguageCount() : int32_t(0)};
    });
    add("LanguageNames", "i", [](const QVariantList& A) {
        TDataModuleLanguages* languages = dmLanguage::DataModuleLanguages();
        const int32_t index = A[0].toInt();
        // Unlike the list members, a wrong number gives an empty name here and no index error.
        if (!languages || index < 1 || index > languages->GetLanguageCount())
            return QVariantList{QString()};
        return QVariantList{languages->GetLanguageNames(index - 1)};
    });
    // The separators of the numbers the clients read and write.
    add("DecimalSeparator", "", [](const QVariantList&) {
        // A separator travels as one Latin-1 byte; QChar gives 0 for a character outside that
        // range.
        return QVariantList{
            QVariant::fromValue<uchar>(uchar(ComFormat::DecimalSeparator().toLatin1()))};
    });
    add("SetDecimalSeparator", "y", [](const QVariantList& A) {
        ComFormat::SetDecimalSeparator(QChar::fromLatin1(char(A[0].value<uchar>())));
        return QVariantList{};
    });
    add("ThousandSeparator", "", [](const QVariantList&) {
        return QVariantList{
            QVariant::fromValue<uchar>(uchar(ComFormat::ThousandSeparator().toLatin1()))};
    });
    add("SetThousandSeparator", "y", [](const QVariantList& A) {
        ComFormat::SetThousandSeparator(QChar::fromLatin1(char(A[0].value<uchar>())));
        return QVariantList{};
    });
    add("ShortDateFormat", "",
        [](const QVariantList&) { return QVariantList{Rtl::FormatSettings().ShortDateFormat}; });
    add("SetShortDateFormat", "s", [](const QVariantList& A) {
        // Changes the global format settings, unlike the two separators above, which belong to the
        // clients' own number format.
        Rtl::FormatSettings().ShortDateFormat = A[0].toString();
        return QVariantList{};
    });
    add("LongDateFormat", "",
        [](const QVariantList&) { return QVariantList{Rtl::FormatSettings().LongDateFormat}; });
    add("SetLongDateFormat", "s", [](const QVariantList& A) {
        Rtl::FormatSettings().LongDateFormat = A[0].toString();
        return QVariantList{};
    });
    // Answers without doing anything; ending the program is left to Exit.
    add("Close", "", [](const QVariantList&) { return QVariantList{}; });
    add("Version", "", [](const QVariantList&) {
        return QVariantList{ProgramVersion(QCoreApplication::applicationFilePath())};
    });
    add("Build", "", [](const QVariantList&) {
        return QVariantList{ProgramBuild(QCoreApplication::applicationFilePath())};
    });
    add("Instances", "", [this](const QVariantList&) { return QVariantList{Instances()}; });
    add("Exit", "", [this](const QVariantList&) {
        // Dialog windows go first. If there is a main window it is closed and may refuse, as Qt
        // lets a window do; the quit call is used only without one.
        CloseDialogs();
        if (QWidget* main = WindowProcs::ApplicationMainForm())
            main->close();
        else if (QCoreApplication* app = QCoreApplication::instance())
            // After the reply has gone out.
            QMetaObject::invokeMethod(app, &QCoreApplication::quit, Qt::QueuedConnection);
        return QVariantList{};
    });
    add("MainOptions", "", [this](const QVariantList&) {
        return QVariantList{Object(Service(FMainOptions, "MainOptions"))};
    });
    add("PrintOptions", "", [this](const QVariantList&) {
        return QVariantList{Object(Service(FPrintOptions, "PrintOptions"))};
    });
    add("Templates", "", [this](const QVariantList&) {
        return QVariantList{Object(Service(FTemplates, "Templates"))};
    });
    add("Concentrations", "", [this](const QVariantList&) {
        return QVariantList{Object(Service(FConcentrations, "Concentrations"))};
    });
    add("LanguageOptions", "", [this](const QVariantList&) {
        return QVariantList{Object(Service(FLanguageOptions, "LanguageOptions"))};
    });
    add("Formulas", "", [this](const QVariantList&) {
        return QVariantList{Object(Service(FFormulas.data(), "Formulas"))};
    });
    // Defines five members that differ just in the field they read; the pointer to that field is
    // captured by value. A number outside the kinds, or a kind not registered, gives an empty text
    // and no index error.
    const auto kindText = [add](const char* Name, QString TKindInfo::*Field) {
        add(Name, "i", [Field](const QVariantList& A) {
            const TKindInfo* info = OfferedKind(A[0].toInt());
            return QVariantList{info ? info->*Field : QString()};
        });
    };
    kindText("FileExtension", &TKindInfo::FileExtension);
    kindText("ModuleName", &TKindInfo::ModuleName);
    kindText("ModuleDescription", &TKindInfo::ModuleDescription);
    kindText("HelpFileName", &TKindInfo::HelpFileName);
    kindText("FQ4FileName", &TKindInfo::Fq4FileName);
    add("FQFiles", "i", [this, indexError](const QVariantList& A) {
        const int32_t index = A[0].toInt();
        if (index < 1 || index > FQFileCount()) return indexError(Object(nullptr));
        return QVariantList{Object(FFQFileList[size_t(index - 1)].Obj)};
    });
    add("FQFileCount", "", [this](const QVariantList&) { return QVariantList{FQFileCount()}; });
    // A client's relative file name is taken from the home folder.
    add("LoadFQFile", "s", [this](const QVariantList& A) {
        return QVariantList{Object(LoadFQFile(ComHelpfulClasses::ClientFile(A[0].toString())))};
    });
    add("IsFQ7File", "s", [](const QVariantList& A) {
        const QString name = ComHelpfulClasses::ClientFile(A[0].toString());
        // An empty name is answered with true without looking at a file.
        return QVariantList{name.isEmpty() || UFQFile::IsFQ7File(name)};
    });
    // TFQExport::FileOfName calls this member by name with the signature "sb"; a change here has
    // to be made there too.
    add("FileOfName", "sb", [this](const QVariantList& A) {
        return QVariantList{
            Object(FileOfName(ComHelpfulClasses::ClientFile(A[0].toString()), A[1].toBool()))};
    });
    add("NewFQExport", "",
        [this](const QVariantList&) { return QVariantList{Object(NewFQExport())}; });
    add("FQExportCount", "", [this](const QVariantList&) {
        return QVariantList{static_cast<int32_t>(FFQExportList.size())};
    });
    add("FQExports", "i", [this, indexError](const QVariantList& A) {
        const int32_t index = A[0].toInt();
        if (index < 1 || index > int32_t(FFQExportList.size())) return indexError(Object(nullptr));
        return QVariantList{Object(FFQExportList[size_t(index - 1)])};
    });
    add("Linebreak", "", [this](const QVariantList&) { return QVariantList{FLinebreak}; });
    add("SetLinebreak", "s", [this](const QVariantList& A) {
        SetLinebreak(A[0].toString());
        return QVariantList{};
    });
    add("StayAlive", "", [this](const QVariantList&) { return QVariantList{StayAlive()}; });
    add("SetStayAlive", "b", [this](const QVariantList& A) {
        SetStayAlive(A[0].toBool());
        return QVariantList{};
    });
    add("RestartServerCalls", "",
        [this](const QVariantList&) { return QVariantList{RestartServerCalls()}; });
    add("SetRestartServerCalls", "i", [this](const QVariantList& A) {
        SetRestartServerCalls(A[0].toInt());
        return QVariantList{};
    });
    add("WantEvents", "", [this](const QVariantList&) { return QVariantList{FWantEvents}; });
    add("SetWantEvents", "b", [this](const QVariantList& A) {
        FWantEvents = A[0].toBool();
        return QVariantList{};
    });
    // The references pass by reference too, so a client reads them back.
    add("FindValve", "sssssdisbb", [this](const QVariantList& A) {
        QString manufacturer = A[0].toString(), series = A[1].toString(), valve = A[7].toString();
        // This form takes no references from the client. They stay empty, so manufacturer, series,
        // seat and stroke take part in the search, and the last argument never forces the dialog.
        QString ref1, ref2;
        const bool found = FindValveEx(manufacturer, series, A[2].toString(), A[3].toString(),
                                       A[4].toString(), A[5].toDouble(), A[6].toInt(), valve, ref1,
                                       ref2, A[8].toBool(), A[9].toBool(), false);
        // The texts the search may change come first in the reply and the result last; FindValveEx
        // adds the two references before the result.
        return QVariantList{manufacturer, series, valve, found};
    });
    add("FindValveEx", "sssssdisssbbb", [this](const QVariantList& A) {
        QString manufacturer = A[0].toString(), series = A[1].toString(), valve = A[7].toString();
        // The two references sit before the switches, which moves those from places 8 and 9 in
        // FindValve to 10 and 11, with the forced dialog at 12.
        QString ref1 = A[8].toString(), ref2 = A[9].toString();
        const bool found = FindValveEx(manufacturer, series, A[2].toString(), A[3].toString(),
                                       A[4].toString(), A[5].toDouble(), A[6].toInt(), valve, ref1,
                                       ref2, A[10].toBool(), A[11].toBool(), A[12].toBool());
        return QVariantList{manufacturer, series, valve, ref1, ref2, found};
    });
    // Accepts the call and ignores its text.
    add("EnableLogging", "s", [](const QVariantList&) { return QVariantList{}; });
}

namespace {

// Registers the maker and creates no application object yet; the shared state and its creation
// count change when the factory is called.
[[maybe_unused]] const bool cRegistered = [] {
    ComServ::RegisterFactory(QStringLiteral("Fluvon11"),
                             [] { return static_cast<TAutoObject*>(new TFluvon11()); });
    return true;
}();

} // namespace
