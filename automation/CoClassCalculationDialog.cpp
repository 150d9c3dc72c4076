/*
 * Puts a calculation window at the service of automation clients. SetFormClass on the component
 * builds a dialog object, whose constructor makes the window from its class, hands it to the
 * component, hooks the window's callbacks and creates the calculation and characteristics objects.
 * Client calls arrive through the members registered by name in AddMembers; work that needs a
 * person at the screen is queued to the event loop instead of run inside the call. Window
 * notifications travel the other way: to the client's event sink, then to the dialog's handlers,
 * which the component passes on. When the window is destroyed, the component tells the dialog,
 * which drops its pointers and ends its hold.
 */
#include "automation/CoClassCalculationDialog.h"

#include "automation/CoClassCVCharacteristics.h"
#include "automation/CoClassCalculation.h"
#include "automation/CoClassUnits.h"
#include "automation/ComHelpfulClasses.h"
#include "automation/ComServ.h"
#include "automation/FormRelease.h"
#include "base/declarations/BasicClasses.h"
#include "base/declarations/BasicDecl.h"
#include "base/forms/UCheckComServer.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/ClassRegistry.h"
#include "base/rtl/Translate.h"
#include "base/text/StrFuncFiles.h"
#include "base/units/CalcTypes.h"
#include "core/controls/ExtCalcControlsSchemes.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/print/FQPrintManager.h"
#include "core/windows/CalculationList.h"
#include "core/windows/FFluvon.h"
#include "core/windows/UMainOptions.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include <algorithm>

using CoClassCalculation::TCalculation;

namespace {

[[noreturn]] void FailNoWindow() {
    throw Exception(Rtl::Translate(QStringLiteral("Das Berechnungsfenster ist geschlossen.")));
}

// Turns a client's flag into a ready answer for the window's open, save and close calls; only yes
// or no is ever handed over.
TEDlgTriState Answer(bool Value) {
    return Value ? dtYes : dtNo;
}

// An automation object the server no longer needs goes unless a client holds it.
void ReleaseObject(TAutoObject* Obj) {
    // An object that has a parent is left to that parent, so callers that want it gone must detach
    // it first. With no server instance no export can be looked up, and the object is deleted.
    if (!Obj || Obj->parent()) return;
    TComServer* server = TComServer::Instance();
    if (!server || !server->IsExported(Obj)) delete Obj;
}

// One of the dialog's own objects that the dialog lets go of: it stays for
// the clients that hold it.
void ReleaseOwnObject(TAutoObject* Obj) {
    if (!Obj) return;
    // Detaching comes first for two reasons: ReleaseObject returns at once for an object with a
    // parent, and an object that stays for a client must not be deleted as a child when the dialog
    // goes.
    Obj->setParent(nullptr);
    ReleaseObject(Obj);
}

// The template file FileName of the private or common template folder;
// a name that leads out of the folder fails.
QString TemplateFile(const QString& FileName, bool IsPrivate) {
    // The name is checked before it is joined to the folder. The join adds no separator, so the
    // folder text has to bring its own.
    CoClassUnits::CheckSchemeName(FileName);
    return UMainOptions::MainOptions()->TempPath(IsPrivate) + FileName;
}

// A window rectangle a client asked for, moved and shrunk into the usable
// area of the screen it would stand on: the window system is never asked
// for a window far larger than any screen.
// (Kept apart from QRect, whose corners overflow for such values.)
QRect OnScreen(const QWidget* Window, int Left, int Top, int Width, int Height) {
    // The screen under the wanted corner counts first, then the window's present screen, then the
    // primary one. Without any screen the window keeps the geometry it has.
    QScreen* screen = QGuiApplication::screenAt(QPoint(Left, Top));
    if (!screen) screen = Window->screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return Window->geometry();
    const QRect area = screen->availableGeometry();
    // A least size below 1 counts as 1, so a zero or negative wish still gives a real side. With
    // Least 200, Most 4000 and Usable 1920, a wish for 5000 gives 1920 and a wish for 50 gives
    // 200.
    const auto side = [](int Wanted, int Least, int Most, int Usable) {
        const int least = std::max(1, Least);
        return std::clamp(Wanted, least, std::max(least, std::min(Most, Usable)));
    };
    const int width =
        side(Width, Window->minimumWidth(), Window->maximumWidth(), area.width());
    const int height =
        side(Height, Window->minimumHeight(), Window->maximumHeight(), area.height());
    // The position depends on the size settled above, so the size has to be worked out first. On
    // an area starting at 0 and 1920 wide, a window 800 wide may start at 1120 at the latest: a
    // wished left of 1500 becomes 1120, one of -300 becomes 0.
    const int left = std::clamp(Left, area.left(), area.left() + area.width() - width);
    const int top = std::clamp(Top, area.top(), area.top() + area.height() - height);
    return QRect(left, top, width, height);
}

} // namespace

// ---- the dialog -------------------------------------------------------------------------

TCalculationDialog::TCalculationDialog()
    : TAutoObject(QStringLiteral("CalculationDialog")), FOnFree(std::make_unique<TEventList>()) {
    // No window is made here. The members are still registered, and those that go through
    // RequireWindow raise when called.
    AddMembers();
}

TCalculationDialog::TCalculationDialog(const TClassInfo* AFormClass, TDialogComp* ADialogComp,
                                       TAutoObject* AApplication)
    : TAutoObject(QStringLiteral("CalculationDialog"), AApplication, AApplication),
      FFormClass(AFormClass), FOnFree(std::make_unique<TEventList>()) {
    // Members are registered before the window exists; this works because their functions read the
    // dialog's fields when called, not when registered.
    AddMembers();
    if (!AFormClass)
        throw Exception(Rtl::Translate(QStringLiteral("Keine Fensterklasse angegeben.")));
    QObject* made = AFormClass->Create(ADialogComp);
    // The class information may create any QObject. One that is not a calculation window is
    // deleted before the raise, since nothing else owns it yet.
    auto* window = qobject_cast<TFormFluvonMain*>(made);
    if (!window) {
        delete made;
        throw Exception(Rtl::Translate(QStringLiteral("Die Klasse %1 ist kein Berechnungsfenster."))
                            .arg(AFormClass->Name));
    }
    FModuleForm = window;
    // The component takes the window before the remaining steps. If one of them raises, the
    // dialog's destructor does not run, but the component still knows the window and frees it in
    // its own destructor.
    if (ADialogComp) ADialogComp->AdoptWindow(window);
    // Works on FModuleForm, so that field has to be set by now.
    ConnectWindow();
    auto* document = qobject_cast<TSuperCalcModule*>(window->SuperCalcModule());
    TGlobalQuantityParams* units = window->GlobalQuantityParams();
    auto* calculation = new TCalculation(document, AApplication, this, this, units);
    // The dialog keeps its calculation and characteristics while it lives: a
    // client that fetched them and left does not take them from the window,
    // and a later client reaches the same objects.
    calculation->setParent(this);
    FCalculation = calculation;
    calculation->OnBeforeClose = [this](TCalculation* C) {
        if (OnBeforeCloseCalculation) OnBeforeCloseCalculation(C);
    };
    // Null parameter objects stop here, so handlers further up need not test for them.
    calculation->OnBeforeParamChange = [this](TAutoObject* P) {
        if (P && OnBeforeParamChange) OnBeforeParamChange(P);
    };
    calculation->OnAfterParamChange = [this](TAutoObject* P) {
        if (P && OnAfterParamChange) OnAfterParamChange(P);
    };
    // The window's unit settings reach the calculation at every change.
    if (units) {
        // The callback is stored in the window's unit settings, which may still fire when the
        // calculation is gone; the guarded pointer then makes it do nothing.
        const auto copy = [calculation = QPointer<TCalculation>(calculation)](QObject* Sender) {
            auto* params = qobject_cast<TGlobalQuantityParams*>(Sender);
            if (calculation && params && params->GetUnitProp())
                calculation->UnitProp()->Assign(params->GetUnitProp());
        };
        units->COMUnitSigniChange = copy;
        // One call by hand gives the calculation the present units; without it they would arrive
        // only at the next change.
        copy(units);
    }
    // The kind is worked out once from the document's class name and kept, so CalculationKind
    // still answers after the window has closed. A module that is no TSuperCalcModule gives 0.
    FCalcKind = document ? CoClassCalculation::ClientCalcKindOf(
                               QString::fromLatin1(document->metaObject()->className()))
                         : 0;
    FCVCharacteristics = new TCVCharacteristics(AApplication, this, window);
    FCVCharacteristics->setParent(this);
}

TCalculationDialog::~TCalculationDialog() {
    // Listeners are told first, while the window, calculation and characteristics can still be
    // reached.
    FOnFree->Fire(this);
    if (FShownHold) {
        // The dialog's own hold went with its path; its application's ends
        // after this, when that object still exists.
        TComServer* server = TComServer::Instance();
        // The application owns this dialog, and ending its hold here could free it in the middle
        // of its own child's destruction; hence the queued call. The holder name is built now
        // because the dialog no longer exists when the call runs, and the application is tested
        // again then.
        if (server && FShownHoldApplication)
            QMetaObject::invokeMethod(
                server,
                [server, app = FShownHoldApplication, holder = ShownHolder()] {
                    if (app) server->EndHoldAs(app, holder);
                },
                Qt::QueuedConnection);
    }
    FormRelease::Release(FModuleForm);
    // Both objects were children of the dialog, and QObject's destructor deletes children. Letting
    // go of them here is what keeps them alive for a client that still holds one.
    ReleaseOwnObject(FCalculation);
    ReleaseOwnObject(FCVCharacteristics);
}

TFormFluvonMain* TCalculationDialog::ModuleForm() const {
    return FModuleForm;
}

TCalculation* TCalculationDialog::Calculation() const {
    return FCalculation;
}

TCVCharacteristics* TCalculationDialog::Characteristics() const {
    return FCVCharacteristics;
}

QWidget* TCalculationDialog::BoxOwner() const {
    return FModuleForm;
}

// The gate for members that cannot work without a window: they raise a translated message. Show,
// Hide, HasChanged, AlwaysInFront and Bounds test the pointer themselves and stay quiet or give a
// neutral answer.
TFormFluvonMain* TCalculationDialog::RequireWindow() const {
    if (!FModuleForm) FailNoWindow();
    return FModuleForm;
}

// Triggers within the client's call, unlike TriggerForThePerson. A window that has no action of
// this name does nothing.
void TCalculationDialog::TriggerAction(const char* Name) const {
    if (QAction* action = RequireWindow()->FrameAction(QLatin1String(Name))) action->trigger();
}

// The two checks run inside the client's call, so their errors reach the client. The action itself
// runs at the next turn of the event loop, so the call returns before a dialog opens and does not
// wait for the person. Errors inside the action can no longer reach the caller.
void TCalculationDialog::ForThePerson(std::function<void(TFormFluvonMain&)> Action) const {
    TFormFluvonMain* window = RequireWindow();
    UCheckComServer::RequireSomeoneAtTheScreen();
    const QPointer<TFormFluvonMain> target(window);
    QTimer::singleShot(0, window, [target, Action = std::move(Action)] {
        // A window the client closed meanwhile opens nothing more.
        if (!target || FormRelease::IsReleased(target)) return;
        // What it asks is the window's, whichever window is active.
        const YRKComCtrls::TBoxOwner boxOwner(target);
        Action(*target);
    });
}

void TCalculationDialog::TriggerForThePerson(const char* Name) const {
    // The action is looked up during the call, and a missing one ends it quietly before the check
    // for a person. The guarded pointer is tested again in the queued part, because the action may
    // vanish in between.
    QPointer<QAction> action = RequireWindow()->FrameAction(QLatin1String(Name));
    if (!action) return;
    ForThePerson([action](TFormFluvonMain&) {
        if (action) action->trigger();
    });
}

// Needs both a connected sink and the application's consent. It is asked anew at each
// notification, so a change of either counts from the next event on.
bool TCalculationDialog::WantsEvents() const {
    return HasSink() && ComHelpfulClasses::ApplicationWantsEvents(Application());
}

bool TCalculationDialog::MuteExceptions() const {
    return ComHelpfulClasses::ApplicationMutesExceptions(Application());
}

QString TCalculationDialog::ShownHolder() const {
    // HoldAs and EndHoldAs must be given the same text. It is built from the dialog's handle, so
    // handle 7 gives "shown-window-7" and two dialogs holding the same application do not end each
    // other's hold.
    return QStringLiteral("shown-window-%1").arg(Handle());
}

// Brings the hold in line with the window's visibility: a visible window keeps the dialog and its
// application alive even when no client holds them. Taking the hold happens at once, ending it is
// queued. FShownHold makes repeated calls harmless, as a second show takes no second hold.
void TCalculationDialog::KeepWhileShown() {
    TComServer* server = TComServer::Instance();
    if (!server) return;
    const bool shown = FModuleForm && FModuleForm->isVisible();
    if (shown && !FShownHold) {
        FShownHold = true;
        // The application is remembered so that the hold is later ended on the very object it was
        // taken on.
        FShownHoldApplication = Application();
        server->HoldAs(this, ShownHolder());
        if (FShownHoldApplication) server->HoldAs(FShownHoldApplication, ShownHolder());
    } else if (!shown && FShownHold) {
        // A hide for a change of the window's flags is followed by a show
        // within the same call; a release now could also free what the
        // current call still works on.
        QMetaObject::invokeMethod(
            server,
            [dialog = QPointer<TCalculationDialog>(this)] {
                if (dialog) dialog->EndShownHold();
            },
            Qt::QueuedConnection);
    }
}

void TCalculationDialog::EndShownHold() {
    TComServer* server = TComServer::Instance();
    // Visibility is tested again because time has passed since the call was queued. When
    // SetAlwaysInFront changes a shown window, the hide queues this call, the show finds
    // FShownHold still set and takes nothing, and this call then sees a visible window and leaves
    // the hold alone. Several queued calls do no harm either: the first clears the flag and the
    // rest return.
    if (!FShownHold || !server || (FModuleForm && FModuleForm->isVisible())) return;
    FShownHold = false;
    const QString holder = ShownHolder();
    const QPointer<TAutoObject> app = std::exchange(FShownHoldApplication, nullptr);
    // Either release may free this dialog (the application owns it): nothing
    // of it is touched after them.
    server->EndHoldAs(this, holder);
    if (app) server->EndHoldAs(app, holder);
}

void TCalculationDialog::WindowRemoved() {
    // The pointer is cleared first, since the window is already being destroyed and must not be
    // used. KeepWhileShown then sees no window and queues the end of the hold.
    FModuleForm = nullptr;
    KeepWhileShown();
    // Close has to come before the release, which may delete the calculation.
    if (FCalculation) FCalculation->Close();
    // The field is emptied before the object is released, so nothing that runs during the release
    // finds a dying object there. From now on the Calculation member answers null.
    ReleaseOwnObject(std::exchange(FCalculation, nullptr));
    ReleaseOwnObject(std::exchange(FCVCharacteristics, nullptr));
}

// ---- the window's notifications ------------------------------------------------------------

void TCalculationDialog::ConnectWindow() {
    TFormFluvonMain* window = FModuleForm;
    // The client's event comes first and the program's own handler second, so the handler sees the
    // client's answer and has the last word. If the window offers true and the client sets the
    // argument to false, OnBeforeClose receives false and may still change it. When FireEventByRef
    // reports false, the window's value stays.
    window->COMOnBeforeClose = [this](QObject*, bool& CanClose) {
        if (WantsEvents()) {
            QVariantList args{CanClose};
            if (FireEventByRef(QStringLiteral("BeforeClose"), args)) CanClose = args[0].toBool();
        }
        if (OnBeforeClose) OnBeforeClose(this, CanClose);
    };
    window->COMOnBeforeVisibleChange = [this](QObject*) {
        if (WantsEvents()) FireEvent(QStringLiteral("BeforeVisibleChange"), {});
    };
    window->COMOnAfterVisibleChange = [this](QObject*) {
        // Runs whether or not the client wants events, and before the event, so the hold already
        // matches the new visibility when the client reacts.
        KeepWhileShown();
        if (WantsEvents()) FireEvent(QStringLiteral("AfterVisibleChange"), {});
    };
    window->FCOMOnBeforePrint = [this](QObject*, bool& CanPrint) {
        if (WantsEvents()) {
            QVariantList args{CanPrint};
            if (FireEventByRef(QStringLiteral("BeforePrint"), args)) CanPrint = args[0].toBool();
        }
        if (OnBeforePrint) OnBeforePrint(this, CanPrint);
    };
    window->FCOMOnAfterPrint = [this](QObject*) {
        if (WantsEvents()) FireEvent(QStringLiteral("AfterPrint"), {});
        if (OnAfterPrint) OnAfterPrint(this);
    };
    // The client's file name and answer go back to the window.
    const auto before = [this](const QString& Event, bool& CanDo, QString& Name) {
        if (!WantsEvents()) return;
        QVariantList args{Name, CanDo};
        if (FireEventByRef(Event, args)) {
            Name = args[0].toString();
            CanDo = args[1].toBool();
        }
    };
    // The helper is captured by value because the local one ends with ConnectWindow, while the
    // window keeps this callback. A name changed by the client is what the handler sees, and
    // through the reference it reaches the window.
    window->FCOMOnBeforeOpen = [this, before](QObject*, bool& CanOpen, QString& Name) {
        before(QStringLiteral("BeforeOpen"), CanOpen, Name);
        if (OnBeforeOpen) OnBeforeOpen(this, Name, CanOpen);
    };
    window->FCOMOnAfterOpen = [this](QObject*, const QString& Name) {
        if (WantsEvents()) FireEvent(QStringLiteral("AfterOpen"), {Name});
        if (OnAfterOpen) OnAfterOpen(this, Name);
    };
    window->FCOMOnBeforeSave = [this, before](QObject*, bool& CanSave, QString& Name) {
        before(QStringLiteral("BeforeSave"), CanSave, Name);
        if (OnBeforeSave) OnBeforeSave(this, Name, CanSave);
    };
    window->FCOMOnAfterSave = [this](QObject*, const QString& Name) {
        if (WantsEvents()) FireEvent(QStringLiteral("AfterSave"), {Name});
        if (OnAfterSave) OnAfterSave(this, Name);
    };
}

// ---- members ------------------------------------------------------------------------------

void TCalculationDialog::Show() {
    TFormFluvonMain* window = FModuleForm;
    // A missing window is ignored here instead of raising.
    if (!window) return;
    // show() alone leaves a minimized window minimized, so it is restored first.
    if (window->isMinimized()) window->showNormal();
    window->show();
    // Best effort: a compositor may refuse to hand over the focus.
    window->raise();
    window->activateWindow();
}

void TCalculationDialog::Hide() {
    if (FModuleForm) FModuleForm->hide();
}

void TCalculationDialog::PrintCalc(bool WantDialog) {
    if (WantDialog)
        TriggerForThePerson("ActionPrintDlg");
    else
        RequireWindow()->PrintUnattended();
}

void TCalculationDialog::Save() {
    RequireWindow()->MuteSave(false);
}

void TCalculationDialog::SaveAs(const QString& FileName, bool WantOverwrite) {
    TFormFluvonMain* window = RequireWindow();
    const QString file = ComHelpfulClasses::ClientFile(FileName);
    // The window's save does not ask about an existing file: it is kept
    // here, under the name the save writes (with the kind's extension).
    if (!WantOverwrite && !file.isEmpty() &&
        QFileInfo::exists(StrFunc::AddFileExt(file, window->GetModuleFileExt())))
        return;
    window->SaveFile(Answer(WantOverwrite), false, file, false);
}

void TCalculationDialog::Open(const QString& FileName, bool WantRecover) {
    TFormFluvonMain* window = RequireWindow();
    window->OpenFile(Answer(WantRecover), false, false, ComHelpfulClasses::ClientFile(FileName),
                     true, QString(), QStringLiteral("FileOpen.Default"));
}

int32_t TCalculationDialog::CalculationCount() {
    tCalculationList* list = RequireWindow()->CalculationList();
    return list ? list->Count() : 0;
}

QString TCalculationDialog::Calculations(int32_t Index) {
    tCalculationList* list = RequireWindow()->CalculationList();
    // Clients count from 1, the list from 0: with three entries, index 3 reads entry 2, while 0
    // and 4 give an empty string, and a box unless exceptions are muted.
    if (!list || Index < 1 || Index > list->Count()) {
        ComHelpfulClasses::ShowIndexOutOfRange(MuteExceptions());
        return QString();
    }
    return list->Items(Index - 1);
}

void TCalculationDialog::SelectCalculation(const QVariant& Ident) {
    TFormFluvonMain* window = RequireWindow();
    const QVariant ident = ComServ::Unwrapped(Ident);
    // The type decides, not the content: the text "2" is looked up as a title, the number 2
    // selects the entry at position 1. The value is unwrapped before, so that the inner type is
    // the one tested.
    if (ident.metaType() == QMetaType::fromType<QString>()) {
        window->SelectInWindowsList(window->GetIndexOfTitle(ident.toString()));
        return;
    }
    bool ok = false;
    const int32_t number = ident.toInt(&ok);
    if (!ok)
        throw Exception(Rtl::Translate(QStringLiteral("Die Berechnung %1 gibt es nicht."))
                            .arg(ident.toString()));
    // A number below 1 names none (and the least one has no number before it).
    window->SelectInWindowsList(number >= 1 ? number - 1 : -1);
}

void TCalculationDialog::CloseCalculation(bool WantOverwrite, bool WantSave) {
    RequireWindow()->CloseCalculation(Answer(WantOverwrite), Answer(WantSave));
}

void TCalculationDialog::CloseAll(bool WantOverwrite, bool WantSave) {
    RequireWindow()->CloseAll(Answer(WantOverwrite), Answer(WantSave));
}

void TCalculationDialog::NewFromTemplate(const QString& FileName, bool IsPrivate) {
    // Asked for first, so a closed window is reported before a bad template name.
    TFormFluvonMain* window = RequireWindow();
    window->NewCalculation(TemplateFile(FileName, IsPrivate));
}

void TCalculationDialog::SaveAsTemplate(const QString& FileName, bool IsPrivate) {
    // Called only for its raise: a closed window is reported before the template name is checked.
    // SaveAs fetches the window again and, with true, replaces an existing template without
    // asking.
    RequireWindow();
    SaveAs(TemplateFile(FileName, IsPrivate), true);
}

void TCalculationDialog::SendMail(bool WantCalculation) {
    // The mail is written and sent by the person at the screen.
    TriggerForThePerson(WantCalculation ? "ActionSendFile" : "ActionSendPDF");
}

void TCalculationDialog::Preview(bool WantDialog) {
    // The preview is a window that waits for the person looking at it.
    ForThePerson([WantDialog](TFormFluvonMain& Window) {
        Window.PreparedPrintManager()->Preview(WantDialog, QString());
    });
}

void TCalculationDialog::CalculationExport(const QString& Format) {
    TFormFluvonMain* window = RequireWindow();
    // Every export asks where the file goes: the call answers, and the
    // person at the screen answers the dialog.
    if (Format.compare(QStringLiteral("pdf"), Qt::CaseInsensitive) == 0) {
        TriggerForThePerson("ActionExportPDF");
        return;
    }
    // "xls" is the spreadsheet printout where the program carries one,
    // else the workbook template of the window's kind, as any other
    // format's template; a format without one answers an error at once.
    if (Format.compare(QStringLiteral("xls"), Qt::CaseInsensitive) == 0 &&
        QFile::exists(TFormFluvonMain::SpecialPrintResource(0))) {
        TriggerForThePerson("ActionExportExcel");
        return;
    }
    // Also reached by "xls" when the spreadsheet resource does not exist. The lookup stays inside
    // the client's call so that its error reaches the client; only the export itself is queued.
    const QString file = window->ExportFileOfFormat(Format);
    ForThePerson([file](TFormFluvonMain& Window) { Window.DoFileExport(file, false); });
}

// Names are compared ignoring case. An unknown one returns without an error and without the
// refresh; after either known one the characteristics are read anew, so clients see the result of
// the call.
void TCalculationDialog::ModuleFunc(const QString& FuncName) {
    TFormFluvonMain* window = RequireWindow();
    if (FuncName.compare(QStringLiteral("ShowGraphics"), Qt::CaseInsensitive) == 0)
        window->ShowGraphics(true);
    else if (FuncName.compare(QStringLiteral("CalcGraphics"), Qt::CaseInsensitive) == 0)
        window->CalcGraphics(false, true);
    else
        return;
    if (FCVCharacteristics) FCVCharacteristics->Refresh();
}

QString TCalculationDialog::PdfFileOf(const QString& FileName) {
    const QString file = ComHelpfulClasses::ClientFile(FileName);
    if (file.isEmpty())
        throw Exception(Rtl::Translate(QStringLiteral("Kein Dateiname angegeben.")));
    // A name that already ends in .pdf in any case, such as "report.PDF", is returned unchanged;
    // CreatePDF later compares the written name with exactly this text.
    if (file.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) return file;
    return StrFunc::ChgFileExt(file, QStringLiteral("pdf"));
}

bool TCalculationDialog::CreatePDF(const QString& FileName) {
    // Stands outside the try block on purpose of the result: a closed window raises, while a
    // std::exception from naming or writing the file becomes false.
    TFormFluvonMain* window = RequireWindow();
    try {
        // Exactly the file named, or none: no numbered neighbour for a file
        // that cannot be replaced.
        const QString file = PdfFileOf(FileName);
        if (QFileInfo(file).isDir()) return false;
        const QString written =
            window->PreparedPrintManager()->SaveAsPDF(file, pdfcExport, QString(), false);
        // Success means the file written carries exactly the wanted name. Asked for "a.pdf" and
        // told that "a1.pdf" was written, the code removes "a1.pdf" and answers false; an empty
        // answer leaves nothing to remove.
        if (written == file) return true;
        if (!written.isEmpty()) QFile::remove(written);
        return false;
    } catch (const std::exception&) {
        return false;
    }
}

void TCalculationDialog::Close() {
    // A dialog of the window may run below this call, or the call may come
    // while such a dialog waits: the window goes once they have returned.
    FormRelease::Release(FModuleForm);
}

bool TCalculationDialog::HasChanged() const {
    return FModuleForm && FModuleForm->GetDataChanged();
}

bool TCalculationDialog::AlwaysInFront() const {
    return FModuleForm && FModuleForm->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

void TCalculationDialog::SetAlwaysInFront(bool Value) {
    TFormFluvonMain* window = RequireWindow();
    // Has to be read before the flag changes, because that change hides the window. A window that
    // was hidden stays hidden.
    const bool visible = window->isVisible();
    window->setWindowFlag(Qt::WindowStaysOnTopHint, Value);
    // Changing the flags hides a shown window.
    if (visible) window->show();
}

QRect TCalculationDialog::Bounds() const {
    // After the window has gone, Left, Top, Width and Height all answer 0, whereas setting any of
    // them raises in RequireWindow.
    return FModuleForm ? FModuleForm->geometry() : QRect(0, 0, 0, 0);
}

// Registers each member with a signature of one letter per argument: b is read as a truth value, s
// as text, i as a whole number, v as the variant itself. The functions index their argument list
// without testing its length, so a signature must cover every index its function reads.
void TCalculationDialog::AddMembers() {
    const auto add = [this](const char* Name, const char* Signature, TMember Member) {
        AddMember(QLatin1String(Name), QLatin1String(Signature), std::move(Member));
    };
    // Wraps a function without a result so that it returns an empty list. The function is copied
    // into the wrapper, which lives on after AddMembers has returned.
    const auto none = [](auto&& F) {
        return [F](const QVariantList& A) {
            F(A);
            return QVariantList{};
        };
    };
    add("Show", "", none([this](const QVariantList&) { Show(); }));
    add("Hide", "", none([this](const QVariantList&) { Hide(); }));
    const auto calculation = [this](const QVariantList&) {
        // The pointer goes out as the base type TAutoObject*, so both names and Characteristics
        // answer with the same variant type. It is null once the window has gone.
        return QVariantList{QVariant::fromValue<TAutoObject*>(FCalculation.data())};
    };
    add("Calculation", "", calculation);
    add("ActiveCalculation", "", calculation);
    for (const char* name : {"PrintCalc", "Print", "PrintOut"})
        add(name, "b", none([this](const QVariantList& A) { PrintCalc(A[0].toBool()); }));
    add("Save", "", none([this](const QVariantList&) { Save(); }));
    add("SaveAs", "sb",
        none([this](const QVariantList& A) { SaveAs(A[0].toString(), A[1].toBool()); }));
    for (const char* name : {"Open", "OpenCalculation"})
        add(name, "sb",
            none([this](const QVariantList& A) { Open(A[0].toString(), A[1].toBool()); }));
    add("ImportFQ4", "", [](const QVariantList&) { return QVariantList{}; });
    add("TreeVisible", "",
        [this](const QVariantList&) { return QVariantList{RequireWindow()->ShowTree()}; });
    add("SetTreeVisible", "b",
        none([this](const QVariantList& A) { RequireWindow()->SetShowTree(A[0].toBool()); }));
    add("MessagesVisible", "",
        [this](const QVariantList&) { return QVariantList{RequireWindow()->ShowMessages()}; });
    add("SetMessagesVisible", "b",
        none([this](const QVariantList& A) { RequireWindow()->SetShowMessages(A[0].toBool()); }));
    add("ToolbarVisible", "",
        [this](const QVariantList&) { return QVariantList{RequireWindow()->ShowTools()}; });
    add("SetToolbarVisible", "b",
        none([this](const QVariantList& A) { RequireWindow()->SetShowTools(A[0].toBool()); }));
    add("HelpVisible", "",
        [this](const QVariantList&) { return QVariantList{RequireWindow()->ShowHelp()}; });
    add("SetHelpVisible", "b",
        none([this](const QVariantList& A) { RequireWindow()->SetShowHelp(A[0].toBool()); }));
    add("Assigned", "", [this](const QVariantList&) { return QVariantList{Assigned()}; });
    add("Close", "", none([this](const QVariantList&) { Close(); }));
    add("Visible", "",
        [this](const QVariantList&) { return QVariantList{RequireWindow()->isVisible()}; });
    add("SetVisible", "b", none([this](const QVariantList& A) {
            // setVisible is virtual, so the window's own override still runs when called through
            // QWidget.
            static_cast<QWidget*>(RequireWindow())->setVisible(A[0].toBool());
        }));
    add("Calculations", "i",
        [this](const QVariantList& A) { return QVariantList{Calculations(A[0].toInt())}; });
    add("CalculationCount", "",
        [this](const QVariantList&) { return QVariantList{CalculationCount()}; });
    for (const char* name : {"New", "NewCalculation"})
        add(name, "", none([this](const QVariantList&) {
                // Runs at once, unlike OpenDialog below, which queues its action because a person
                // has to answer it.
                if (QAction* action = RequireWindow()->ActionNew) action->trigger();
            }));
    add("PrintDialog", "",
        none([this](const QVariantList&) { TriggerForThePerson("ActionPrintDlg"); }));
    add("SelectCalculation", "v", none([this](const QVariantList& A) { SelectCalculation(A[0]); }));
    add("OpenDialog", "", none([this](const QVariantList&) {
            ForThePerson([](TFormFluvonMain& Window) {
                if (QAction* action = Window.ActionOpen) action->trigger();
            });
        }));
    add("CloseCalculation", "bb",
        none([this](const QVariantList& A) { CloseCalculation(A[0].toBool(), A[1].toBool()); }));
    add("CloseAll", "bb",
        none([this](const QVariantList& A) { CloseAll(A[0].toBool(), A[1].toBool()); }));
    add("NewFromTemplate", "sb",
        none([this](const QVariantList& A) { NewFromTemplate(A[0].toString(), A[1].toBool()); }));
    add("SaveAsTemplate", "sb",
        none([this](const QVariantList& A) { SaveAsTemplate(A[0].toString(), A[1].toBool()); }));
    add("SendMail", "b", none([this](const QVariantList& A) { SendMail(A[0].toBool()); }));
    add("Preview", "b", none([this](const QVariantList& A) { Preview(A[0].toBool()); }));
    add("CalculationExport", "s",
        none([this](const QVariantList& A) { CalculationExport(A[0].toString()); }));
    add("ModuleFunc", "s", none([this](const QVariantList& A) { ModuleFunc(A[0].toString()); }));
    add("CalculationKind", "", [this](const QVariantList&) { return QVariantList{FCalcKind}; });
    add("Undo", "", none([this](const QVariantList&) {
            if (QAction* action = RequireWindow()->ActionUndo) action->trigger();
        }));
    add("CreatePDF", "s",
        [this](const QVariantList& A) { return QVariantList{CreatePDF(A[0].toString())}; });
    add("AlwaysInFront", "", [this](const QVariantList&) { return QVariantList{AlwaysInFront()}; });
    add("SetAlwaysInFront", "b",
        none([this](const QVariantList& A) { SetAlwaysInFront(A[0].toBool()); }));
    add("WindowMaximize", "",
        none([this](const QVariantList&) { RequireWindow()->showMaximized(); }));
    add("WindowRestore", "", none([this](const QVariantList&) { RequireWindow()->showNormal(); }));
    add("WindowMinimize", "",
        none([this](const QVariantList&) { RequireWindow()->showMinimized(); }));
    // The one way to move or size the window for SetWindowPos and the four single setters, so
    // OnScreen's limits hold for all of them.
    const auto place = [this](int Left, int Top, int Width, int Height) {
        TFormFluvonMain* window = RequireWindow();
        window->setGeometry(OnScreen(window, Left, Top, Width, Height));
    };
    add("SetWindowPos", "iiii", none([place](const QVariantList& A) {
            place(A[0].toInt(), A[1].toInt(), A[2].toInt(), A[3].toInt());
        }));
    add("Left", "", [this](const QVariantList&) { return QVariantList{Bounds().left()}; });
    add("Top", "", [this](const QVariantList&) { return QVariantList{Bounds().top()}; });
    add("Width", "", [this](const QVariantList&) { return QVariantList{Bounds().width()}; });
    add("Height", "", [this](const QVariantList&) { return QVariantList{Bounds().height()}; });
    add("SetLeft", "i", none([this, place](const QVariantList& A) {
            const QRect b = Bounds();
            place(A[0].toInt(), b.top(), b.width(), b.height());
        }));
    add("SetTop", "i", none([this, place](const QVariantList& A) {
            const QRect b = Bounds();
            place(b.left(), A[0].toInt(), b.width(), b.height());
        }));
    // The other three values come from the present geometry but pass through OnScreen too, so they
    // can change. With a window at left 100 on a screen area from 0 to 1920 wide and no smaller
    // maximum, a width of 5000 becomes 1920 and left moves to 0.
    add("SetWidth", "i", none([this, place](const QVariantList& A) {
            const QRect b = Bounds();
            place(b.left(), b.top(), A[0].toInt(), b.height());
        }));
    add("SetHeight", "i", none([this, place](const QVariantList& A) {
            const QRect b = Bounds();
            place(b.left(), b.top(), b.width(), A[0].toInt());
        }));
    add("Characteristics", "", [this](const QVariantList&) {
        return QVariantList{QVariant::fromValue<TAutoObject*>(FCVCharacteristics.data())};
    });
    add("ExpandAll", "",
        none([this](const QVariantList&) { RequireWindow()->SetDetailLevel(dlHigh); }));
    add("CollapsAll", "",
        none([this](const QVariantList&) { RequireWindow()->SetDetailLevel(dlLow); }));
    add("HasChanged", "", [this](const QVariantList&) { return QVariantList{HasChanged()}; });
}

// ---- the component ---------------------------------------------------------------------

TDialogComp::TDialogComp(TAutoObject* AApplication)
    : QObject(nullptr), FApplication(AApplication), FOnFree(std::make_unique<TEventList>()) {}

TDialogComp::~TDialogComp() {
    // Listeners hear of the end while dialog and window are still in place.
    FOnFree->Fire(this);
    // The dialog lives on while a client holds it, without its window.
    TCalculationDialog* dialog = std::exchange(FDialog, nullptr);
    ReleaseObject(dialog);
    FormRelease::Free(FWindow);
}

TFormFluvonMain* TDialogComp::Window() const {
    return FWindow;
}

const TClassInfo* TDialogComp::FormClass() const {
    return FDialog ? FDialog->FormClass() : nullptr;
}

void TDialogComp::AdoptWindow(TFormFluvonMain* Window) {
    FWindow = Window;
    // QObject sends destroyed from its own destructor, when the window's derived parts are gone;
    // the slot therefore takes no window. With this component as context the connection ends when
    // the component does.
    connect(Window, &QObject::destroyed, this, [this] { WindowDestroyed(); });
}

void TDialogComp::WindowDestroyed() {
    FWindow = nullptr;
    if (FDialog) FDialog->WindowRemoved();
    // Null is passed because the window is gone, so a handler of OnAfterClose must accept null as
    // well as a dialog.
    if (OnAfterClose) OnAfterClose(nullptr);
}

void TDialogComp::SetFormClass(const TClassInfo* Value) {
    // The constructor calls AdoptWindow on this component, so FWindow is set before FDialog is. If
    // it raises, FDialog keeps its former value. Notifications during construction reach no
    // handler of the component, as they are wired only below.
    auto* dialog = new TCalculationDialog(Value, this, FApplication);
    FDialog = dialog;
    // Each of these functions looks up the component's handler when it fires, so handlers may be
    // set or replaced after SetFormClass.
    dialog->OnBeforeClose = [this](TCalculationDialog* D, bool& CanClose) {
        if (OnBeforeClose) OnBeforeClose(D, CanClose);
    };
    dialog->OnAfterClose = [this](TCalculationDialog* D) {
        if (OnAfterClose) OnAfterClose(D);
    };
    dialog->OnBeforeCloseCalculation = [this](TCalculation* C) {
        if (OnBeforeCloseCalculation) OnBeforeCloseCalculation(C);
    };
    dialog->OnBeforePrint = [this](TCalculationDialog* D, bool& CanPrint) {
        if (OnBeforePrint) OnBeforePrint(D, CanPrint);
    };
    dialog->OnAfterPrint = [this](TCalculationDialog* D) {
        if (OnAfterPrint) OnAfterPrint(D);
    };
    dialog->OnBeforeParamChange = [this](TAutoObject* P) {
        if (P && OnBeforeParamChange) OnBeforeParamChange(P);
    };
    dialog->OnAfterParamChange = [this](TAutoObject* P) {
        if (P && OnAfterParamChange) OnAfterParamChange(P);
    };
    // Name and CanDo are references all the way, so what a handler changes here travels back
    // through the dialog to the window.
    dialog->OnBeforeOpen = [this](TCalculationDialog* D, QString& Name, bool& CanDo) {
        if (OnBeforeOpen) OnBeforeOpen(D, Name, CanDo);
    };
    dialog->OnAfterOpen = [this](TCalculationDialog* D, const QString& Name) {
        if (OnAfterOpen) OnAfterOpen(D, Name);
    };
    dialog->OnBeforeSave = [this](TCalculationDialog* D, QString& Name, bool& CanDo) {
        if (OnBeforeSave) OnBeforeSave(D, Name, CanDo);
    };
    dialog->OnAfterSave = [this](TCalculationDialog* D, const QString& Name) {
        if (OnAfterSave) OnAfterSave(D, Name);
    };
}

namespace CoClassCalculationDialog {

const TClassInfo* FormClassOfKind(int32_t CalcKind) {
    // Client kinds count from 1, the enumeration from 0, so kind 1 becomes value 0. The highest
    // kind accepted equals ckProConst as a number and becomes the value just before it; ckProConst
    // itself is never looked up. Kinds outside this range give null, for which the dialog's
    // constructor raises.
    if (CalcKind < 1 || CalcKind > int32_t(ckProConst)) return nullptr;
    return CalcTypes::CalcFormClass(static_cast<TECalcKind>(CalcKind - 1));
}

} // namespace CoClassCalculationDialog

namespace {

// The constant exists only so that its initializer runs while the program loads, which registers
// the factory without any call from elsewhere. Objects made through it use the constructor without
// a window.
const bool cFactoryRegistered = [] {
    ComServ::RegisterFactory(QStringLiteral("CalculationDialog"),
                             [] { return static_cast<TAutoObject*>(new TCalculationDialog()); });
    return true;
}();

} // namespace
