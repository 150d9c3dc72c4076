/*
 * Lets a dialog edit the caller's calculation module in place, with a snapshot as the way back.
 * InitCalcComponents opens an update bracket on the caller's source, takes the snapshot, switches
 * the history off and links a second source to the same module for the dialog's controls; the
 * module itself is not copied. After that, ApplyValues records the edits as a history entry, or
 * Restore returns to the snapshot. The destructor closes the bracket and gives the module back its
 * own history setting, so both stay in force as long as the dialog lives.
 */
#include "core/substances/FValueDialog.h"

#include "core/controls/ItemControls.h"
#include "core/database/FQDMInterface.h"
#include "core/framework/CompCalcLinkDecl.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkMessages.h"
#include "core/framework/CompCalcLinkSources.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>

TFormValueDialog::TFormValueDialog(QWidget* AOwner)
    : TFormFluvon(AOwner), FDatabaseHold(std::make_unique<FQDMInterface::TDatabaseReadHold>()) {
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
}

TFormValueDialog::~TFormValueDialog() {
    // The controls go before their source: a control that loses its item
    // clears its text, which must not reach the document.
    // A focused control leaves its focus while it is whole.
    if (QWidget* focused = QApplication::focusWidget(); focused && isAncestorOf(focused))
        focused->clearFocus();
    // findChildren returns a list of its own, so deleting children does not disturb the loop.
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        delete child;
    if (FCalcSourceClone) {
        // Both handlers capture this, so they are cleared before the teardown goes on.
        FCalcSourceClone->OnAfterCalculate = nullptr;
        FCalcSourceClone->OnAfterDataChange = nullptr;
        if (auto* scm = qobject_cast<TSuperCalcModule*>(FCalcModuleClone.data()))
            scm->RemoveScreenSource(FCalcSourceClone);
    }
    delete FCalcSourceClone;
    FCalcSourceClone = nullptr;
    // Balances the BeginUpdate of InitCalcComponents, also when that method failed after opening
    // the bracket.
    if (fUpdating && fCalcSource) fCalcSource->EndUpdate(true);
    if (TSuperCalcModule* scm = qobject_cast<TSuperCalcModule*>(FCalcModuleOriginal.data()))
        scm->SetUseHistory(fStoreUseHistory);
}

TSuperCalcModule* TFormValueDialog::SuperCalcModule() const {
    return qobject_cast<TSuperCalcModule*>(FCalcModuleOriginal.data());
}

// Walks the object tree depth first. A control that already has a source keeps it, so a form can
// bind single controls elsewhere beforehand.
void TFormValueDialog::ConnectControlsTo(QObject* Parent, TCalcSource* Source) {
    for (QObject* child : Parent->children()) {
        if (child == FCalcSourceClone) continue;
        // A bound control looks after its inner parts itself.
        if (child->metaObject()->indexOfProperty("CalcSource") >= 0) {
            if (!ItemControls::CalcSourceOfControl(child))
                ItemControls::SetCalcSourceOfControl(child, Source);
            continue;
        }
        ConnectControlsTo(child, Source);
    }
}

// Returns false for a null source, a source without a linked module, or a standard exception on
// the way. A failure does not undo the steps already taken; the bracket stays open until the
// destructor.
bool TFormValueDialog::InitCalcComponents(TCalcSource* Source, bool ConnectControls) {
    try {
        if (!Source) return false;
        if (!FCalcSourceClone) {
            FCalcSourceClone = new TCalcSource(this);
            FCalcSourceClone->setObjectName(QStringLiteral("CalcSourceClone"));
        }
        fCalcSource = Source;
        // A repeated call must not open a second bracket, since the destructor closes just one.
        if (!fUpdating) {
            Source->BeginUpdate();
            fUpdating = true;
        }
        if (ConnectControls) ConnectControlsTo(this, FCalcSourceClone);
        TAncestorCalcModule* module = Source->GetLinkedCalcModule();
        if (!module) return false;
        if (TSuperCalcModule* scm = qobject_cast<TSuperCalcModule*>(module)) {
            StoreSCM(scm);
            FCalcModuleOriginal = scm;
            FCalcModuleClone = scm;
            fStoreUseHistory = scm->GetUseHistory();
            scm->SetUseHistory(false);
        } else {
            // A module of another kind gets no snapshot, so Restore can only have it recalculated.
            FCalcModuleOriginal = module;
            FCalcModuleClone = module;
        }
        FCalcMessageContainerClone = module->GetCalcMessages();
        // The handlers are in place before the source is linked, so the Calculate below already
        // reaches the overrides of a derived form.
        FCalcSourceClone->OnAfterCalculate = [this](QObject* Sender) {
            CalcSourceCloneAfterCalculate(Sender);
        };
        FCalcSourceClone->OnAfterDataChange = [this](QObject* Sender, TCalcItem* Field) {
            CalcSourceCloneAfterDataChange(Sender, Field);
        };
        FCalcSourceClone->SetLinkedCalcModule(module);
        // Held with the window's sources while the document calculates: the
        // dialog hears of a cycle once, when its results are final, not of
        // every pass of the modules inside it.
        if (auto* scm = qobject_cast<TSuperCalcModule*>(module))
            scm->AddScreenSource(FCalcSourceClone);
        module->Calculate();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void TFormValueDialog::StoreSCM(TSuperCalcModule* SCM) {
    fTypeOfCalcModule = SCM->metaObject();
    SCM->TakeSnapShot();
}

void TFormValueDialog::CalcSourceCloneAfterCalculate(QObject* /*Sender*/) {}

void TFormValueDialog::CalcSourceCloneAfterDataChange(QObject* /*Sender*/, TCalcItem* /*Field*/) {}

// Lends the module its stored history setting for the one AddToHistory call, then switches it off
// again, even if that call throws.
void TFormValueDialog::ApplyValues() {
    TSuperCalcModule* scm = SuperCalcModule();
    if (!scm) return;
    scm->SetUseHistory(fStoreUseHistory);
    CompCalcLink::TryFinally([&] { scm->AddToHistory(); }, [&] { scm->SetUseHistory(false); });
}

void TFormValueDialog::Restore() {
    TAncestorCalcModule* module = FCalcModuleClone.data();
    if (!module) return;
    TSuperCalcModule* scm = qobject_cast<TSuperCalcModule*>(module);
    // Fetched before the snapshot is loaded and set again afterwards, so the module ends up with
    // the same message container.
    TCalcMessageContainer* messages = module->GetCalcMessages();
    if (!scm) {
        module->BeginUpdate();
        module->EndUpdate(true);
        return;
    }
    // The after-last-calculation step of the closing bracket runs with the
    // history off, so the restored state records no undo step.
    CompCalcLink::TryFinally(
        [&] {
            scm->BeginUpdate();
            scm->SetUseHistory(false);
            CompCalcLink::TryFinally(
                [&] {
                    scm->RestoreFromSnapShot();
                    scm->SetCalcMessages(messages);
                },
                [&] {
                    // Set once more because the history must be off when EndUpdate runs, whatever
                    // the restore did to the setting.
                    scm->SetUseHistory(false);
                    scm->EndUpdate(true);
                });
        },
        [&] { scm->SetUseHistory(fStoreUseHistory); });
}

void TFormValueDialog::ShowAliasBox(QWidget* Panel, QWidget* ParentPanel, bool Show,
                                    QWidget* Splitter) {
    if (!Panel) return;
    if (Show) {
        // The panel takes at most half of its parent: with a parent 400 high, a panel of 300
        // shrinks to 200, while one of 150 stays.
        if (ParentPanel && Panel->height() > ParentPanel->height() / 2)
            Panel->resize(Panel->width(), ParentPanel->height() / 2);
        Panel->setVisible(true);
        if (Splitter) {
            Splitter->setVisible(true);
            Splitter->move(Splitter->x(), Panel->y() - 1);
        }
        return;
    }
    if (Splitter) Splitter->setVisible(false);
    Panel->setVisible(false);
}

// A plain Escape is consumed even when FCloseOnEsc is off, so the base class cannot close the
// dialog on it.
void TFormValueDialog::keyPressEvent(QKeyEvent* Event) {
    if (Event->key() == Qt::Key_Escape && Event->modifiers() == Qt::NoModifier) {
        if (FCloseOnEsc) reject();
        Event->accept();
        return;
    }
    TFormFluvon::keyPressEvent(Event);
}

void TFormValueDialog::changeEvent(QEvent* Event) {
    TFormFluvon::changeEvent(Event);
    // The visibility test keeps a dialog that is already hidden from being rejected when it loses
    // activation.
    if (Event->type() == QEvent::ActivationChange && FCloseOnDeactivate && isVisible() &&
        !isActiveWindow())
        reject();
}
