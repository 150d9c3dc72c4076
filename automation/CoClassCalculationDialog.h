// The calculation dialog object: one module window of a calculation kind
// for a client, the window's current document as a calculation object, its
// characteristics object and the window's notifications as events.
// TDialogComp, kept by the application object, owns the window and keeps
// the dialog object alive.
#pragma once

#include "automation/ComObj.h"

#include <QPointer>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <memory>

class TCVCharacteristics;
class TDialogComp;
class TEventList;
class TFormFluvonMain;
struct TClassInfo;

namespace CoClassCalculation {
class TCalculation;
}

class TCalculationDialog;

// The events of a dialog, which the dialog calls after the client's event
// and its component relays; by-reference arguments may be changed.
struct TDialogEvents {
    std::function<void(TCalculationDialog*, bool& CanClose)> OnBeforeClose;
    // The component's comes with no sender.
    std::function<void(TCalculationDialog*)> OnAfterClose;
    std::function<void(CoClassCalculation::TCalculation*)> OnBeforeCloseCalculation;
    std::function<void(TCalculationDialog*, bool& CanPrint)> OnBeforePrint;
    std::function<void(TCalculationDialog*)> OnAfterPrint;
    std::function<void(TAutoObject*Param)> OnBeforeParamChange, OnAfterParamChange;
    std::function<void(TCalculationDialog*, QString&FileName, bool&CanDo)> OnBeforeOpen,
        OnBeforeSave;
    std::function<void(TCalculationDialog*, const QString&FileName)> OnAfterOpen, OnAfterSave;
};

class TCalculationDialog : public TAutoObject, public TDialogEvents {
    Q_OBJECT

public:
    // Creates the window of AFormClass (a module window class) for the component.
    TCalculationDialog(const TClassInfo* AFormClass, TDialogComp* ADialogComp,
                       TAutoObject* AApplication);
    // Made by a client through the class factory: no window.
    TCalculationDialog();
    ~TCalculationDialog() override;
    QWidget* BoxOwner() const override;

    // None once the window is gone.
    TFormFluvonMain* ModuleForm() const;
    const TClassInfo* FormClass() const { return FFormClass; }
    TEventList* OnFree() const { return FOnFree.get(); }
    CoClassCalculation::TCalculation* Calculation() const;
    TCVCharacteristics* Characteristics() const;
    int32_t CalcKind() const { return FCalcKind; }
    bool Assigned() const { return ModuleForm() != nullptr; }

    void Show();
    void Hide();
    void PrintCalc(bool WantDialog);
    void Save();
    void SaveAs(const QString& FileName, bool WantOverwrite);
    void Open(const QString& FileName, bool WantRecover);
    // The title of document Index (from 1); empty outside the list.
    QString Calculations(int32_t Index);
    int32_t CalculationCount();
    // A title (string) or a number from 1.
    void SelectCalculation(const QVariant& Ident);
    void CloseCalculation(bool WantOverwrite, bool WantSave);
    void CloseAll(bool WantOverwrite, bool WantSave);
    // FileName names a template of the private or common template folder;
    // a name with a path fails.
    void NewFromTemplate(const QString& FileName, bool IsPrivate);
    void SaveAsTemplate(const QString& FileName, bool IsPrivate);
    void SendMail(bool WantCalculation);
    void Preview(bool WantDialog);
    // "xls" and "pdf", in any case; other formats do nothing.
    void CalculationExport(const QString& Format);
    // "ShowGraphics" and "CalcGraphics", in any case; other names do nothing.
    void ModuleFunc(const QString& FuncName);
    // Writes the file named (a relative name from the home folder), with
    // ".pdf" for another extension; false, without failing, for no name and
    // when the file cannot be written.
    bool CreatePDF(const QString& FileName);
    // The file CreatePDF writes for a client's name; raises for an empty one.
    static QString PdfFileOf(const QString& FileName);
    // Releases the window: the dialogs it shows are cancelled, and it is
    // freed when control is back in the event loop with every handler,
    // those dialogs' included, returned.
    void Close();
    bool HasChanged() const;
    bool AlwaysInFront() const;
    void SetAlwaysInFront(bool Value);
    QRect Bounds() const;

    // The component's notice that the window is gone: the calculation is
    // closed and released, and so is the characteristics object.
    void WindowRemoved();
    // Whether the server holds this dialog and its application object
    // because the window is shown.
    bool HeldWhileShown() const { return FShownHold; }

private:
    void AddMembers();
    void ConnectWindow();
    // A shown window belongs to the person in front of it: while it is
    // shown the server holds the dialog and its application object, so that
    // neither goes when the clients let go (or leave the bus). The hold is
    // taken at once and ended after the current call, if the window is then
    // still hidden or gone.
    void KeepWhileShown();
    void EndShownHold();
    QString ShownHolder() const;
    TFormFluvonMain* RequireWindow() const;
    void TriggerAction(const char* Name) const;
    // A member that opens one of the window's dialogs for the person at the
    // screen: the call answers first, and the dialog then waits for that
    // person, not the client. Refused when nobody is there.
    void ForThePerson(std::function<void(TFormFluvonMain&)> Action) const;
    void TriggerForThePerson(const char* Name) const;
    bool WantsEvents() const;
    bool MuteExceptions() const;

    const TClassInfo* FFormClass = nullptr;
    QPointer<TFormFluvonMain> FModuleForm;
    QPointer<CoClassCalculation::TCalculation> FCalculation;
    QPointer<TCVCharacteristics> FCVCharacteristics;
    int32_t FCalcKind = 0;
    std::unique_ptr<TEventList> FOnFree;
    bool FShownHold = false;
    QPointer<TAutoObject> FShownHoldApplication;
};

// The plain component the application object keeps per dialog: it owns the
// dialog's window, keeps the dialog alive and relays its events.
class TDialogComp : public QObject, public TDialogEvents {
    Q_OBJECT

public:
    explicit TDialogComp(TAutoObject* AApplication);
    // The window goes with the component; the dialog then reports Assigned false.
    ~TDialogComp() override;

    // The class of the dialog's window; none before one was set.
    const TClassInfo* FormClass() const;
    // Makes the dialog with a window of that class.
    void SetFormClass(const TClassInfo* Value);
    // None once the dialog is gone.
    TCalculationDialog* Dialog() const { return FDialog; }
    TEventList* OnFree() const { return FOnFree.get(); }
    TAutoObject* Application() const { return FApplication; }
    // The window the component owns; none once it is gone.
    TFormFluvonMain* Window() const;
    // Takes a window made for the component.
    void AdoptWindow(TFormFluvonMain* Window);

private:
    void WindowDestroyed();

    QPointer<TAutoObject> FApplication;
    QPointer<TCalculationDialog> FDialog;
    QPointer<TFormFluvonMain> FWindow;
    std::unique_ptr<TEventList> FOnFree;
};

namespace CoClassCalculationDialog {

// The module window class of a calculation kind numbered from 1, found by
// its class name; none for an unknown kind or one without a window.
const TClassInfo* FormClassOfKind(int32_t CalcKind);

} // namespace CoClassCalculationDialog
