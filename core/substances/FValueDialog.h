// The base window of the value dialogs: a small modal window opened from a
// field that edits the caller's document directly. It binds its controls to
// the document through a second calculation source, keeps a snapshot so that
// a cancelled dialog leaves no trace, keeps the undo history off while open
// and records one undo step when the values are applied.
#pragma once

#include "core/framework/CompCalcLinkSources.h"
#include "core/windows/FFluvon.h"

#include <QPointer>

#include <memory>

class QKeyEvent;
class TAncestorCalcModule;
class TCalcItem;
class TCalcMessageContainer;
class TCalcSource;
class TSuperCalcModule;
namespace FQDMInterface {
class TDatabaseReadHold;
}

class TFormValueDialog : public TFormFluvon {
    Q_OBJECT
    Q_PROPERTY(bool CloseOnEsc READ CloseOnEsc WRITE SetCloseOnEsc)
    Q_PROPERTY(bool CloseOnDeactivate READ CloseOnDeactivate WRITE SetCloseOnDeactivate)

public:
    // A sizeable tool window, closing on Escape. The databases an editor
    // changed are read again before the window lists them, and held as
    // they are while it is open.
    explicit TFormValueDialog(QWidget* AOwner = nullptr);
    // Ends the update bracket on the caller's source (refreshing its
    // controls) and gives the document its undo-history switch back.
    ~TFormValueDialog() override;

    // Binds the dialog to the module of Source: a second source
    // "CalcSourceClone" on the same module, every control of the window
    // without a source bound to it (with ConnectControls), an update bracket
    // on Source; a document gets a snapshot and its history switched off.
    // False when this fails; the opener then shows nothing.
    virtual bool InitCalcComponents(TCalcSource* Source, bool ConnectControls);
    // Remembers the document's class and takes its snapshot.
    virtual void StoreSCM(TSuperCalcModule* SCM);
    // After every calculation cycle of the document seen through the dialog's
    // source (once a cycle, when its results are final); empty here.
    virtual void CalcSourceCloneAfterCalculate(QObject* Sender);
    // After a value of the module changed; empty here.
    virtual void CalcSourceCloneAfterDataChange(QObject* Sender, TCalcItem* Field);
    // Records the dialog's changes as one undo step.
    virtual void ApplyValues();
    // Returns the document to its snapshot, with no undo step.
    virtual void Restore();

    // Shows or hides a side panel of alias names below a list: shown, it is
    // at most half as high as ParentPanel; Splitter (may be null) is shown
    // with it, one pixel above it, and hidden before it.
    static void ShowAliasBox(QWidget* Panel, QWidget* ParentPanel, bool Show, QWidget* Splitter);

    TCalcSource* CalcSourceClone() const { return FCalcSourceClone; }
    TAncestorCalcModule* CalcModuleOriginal() const { return FCalcModuleOriginal.data(); }
    TAncestorCalcModule* CalcModuleClone() const { return FCalcModuleClone.data(); }
    // The document module of the caller's source; nullptr for a step module.
    TSuperCalcModule* SuperCalcModule() const;
    // The caller's calculation source.
    TCalcSource* CallerCalcSource() const { return fCalcSource.data(); }

    bool CloseOnEsc() const { return FCloseOnEsc; }
    void SetCloseOnEsc(bool Value) { FCloseOnEsc = Value; }
    bool CloseOnDeactivate() const { return FCloseOnDeactivate; }
    void SetCloseOnDeactivate(bool Value) { FCloseOnDeactivate = Value; }

protected:
    void keyPressEvent(QKeyEvent* Event) override;
    void changeEvent(QEvent* Event) override;

private:
    void ConnectControlsTo(QObject* Parent, TCalcSource* Source);

    TCalcSource* FCalcSourceClone = nullptr;
    QPointer<TAncestorCalcModule> FCalcModuleOriginal;
    QPointer<TAncestorCalcModule> FCalcModuleClone;
    QPointer<TCalcMessageContainer> FCalcMessageContainerClone;
    bool FCloseOnEsc = true;
    bool FCloseOnDeactivate = false;
    std::unique_ptr<FQDMInterface::TDatabaseReadHold> FDatabaseHold;
    const QMetaObject* fTypeOfCalcModule = nullptr;
    QPointer<TCalcSource> fCalcSource;
    bool fStoreUseHistory = true;
    // The bracket on the caller's source is open.
    bool fUpdating = false;
};
