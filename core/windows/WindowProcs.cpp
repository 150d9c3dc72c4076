/*
 * Fills a menu with entries for the program's top-level windows and finds, raises or minimises
 * those windows. Both builders empty the menu, then add the main form, the module windows sorted
 * by title and the other framed windows; where one of these belongs to a listed module window,
 * that module's plain entry is swapped for a sub-menu which takes it in. Entries carry their
 * window as a dynamic property, and FormOfEntry reads it back for the click handler. Module
 * entries must be added before the other windows, because SubMenuOfModule finds them by that tag.
 */
#include "core/windows/WindowProcs.h"

#include "base/controls/YRKExtCtrlsBarManager.h"
#include "base/rtl/Translate.h"
#include "base/text/StrFuncBasic.h"
#include "core/windows/FFluvon.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPointer>

#include <algorithm>

namespace WindowProcs {

namespace {

// The QPointer turns null by itself when the main form is destroyed, so callers of
// ApplicationMainForm have to expect null at program end as well as before the first
// SetApplicationMainForm.
QPointer<QWidget>& MainFormRef() {
    static QPointer<QWidget> mainForm;
    return mainForm;
}

const char* const cTagProperty = "fluvonWindowTag";

bool IsModuleWindow(QWidget* Form) {
    return qobject_cast<TFormFluvonMainAbstract*>(Form) != nullptr;
}

// Visible windows with a frame the user can pick; tool tips, pop-ups and
// splash screens are none.
bool IsListedOther(QWidget* Form) {
    if (!Form->isWindow() || !Form->isVisible()) return false;
    const Qt::WindowType type = Form->windowType();
    if (type != Qt::Window && type != Qt::Dialog) return false;
    return !Form->windowFlags().testFlag(Qt::FramelessWindowHint);
}

QString EntryCaption(QWidget* Form, bool TranslateOthers) {
    QString text;
    if (Form == ApplicationMainForm())
        text = Rtl::Translate(QStringLiteral("Hauptfenster"));
    else if (auto* module = qobject_cast<TFormFluvonMainAbstract*>(Form))
        text = module->GetModuleName() + QStringLiteral(" - ") + module->GetTitle();
    else
        text = Form->windowTitle();
    // The main form's caption has already been through Translate above, so it is left out here and
    // not translated twice.
    if (TranslateOthers && Form != ApplicationMainForm()) text = Rtl::Translate(text);
    return StrFunc::NameToMenuCaption(text);
}

void SetTag(QAction* Action, QWidget* Form) {
    // Stored as QObject* because TagOf asks the variant for exactly that type; a QWidget* put in
    // directly would be another meta type.
    Action->setProperty(cTagProperty, QVariant::fromValue(static_cast<QObject*>(Form)));
}

QWidget* TagOf(QAction* Action) {
    return qobject_cast<QWidget*>(Action->property(cTagProperty).value<QObject*>());
}

QAction* AddEntry(QMenu* Menu, QWidget* Form, const TWindowClickEvent& Click,
                  bool TranslateOthers) {
    QAction* action = Menu->addAction(EntryCaption(Form, TranslateOthers));
    SetTag(action, Form);
    action->setCheckable(true);
    action->setChecked(Form->isActiveWindow());
    // Calling an empty std::function throws, so without a handler no connection is made. Click is
    // captured by value, since the user clicks long after the caller's reference has ended, and
    // the action as context ends the connection with the entry.
    if (Click)
        QObject::connect(action, &QAction::triggered, action, [Click, action] { Click(action); });
    return action;
}

QList<TFormFluvonMainAbstract*> SortedModuleWindows() {
    QList<TFormFluvonMainAbstract*> modules;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<TFormFluvonMainAbstract*>(w); m && w != ApplicationMainForm())
            modules.append(m);
    // Window titles are compared, not the captions shown. Titles that differ in case alone, such
    // as "plan" and "Plan", count as equal and keep the order in which Qt lists them.
    std::stable_sort(modules.begin(), modules.end(), [](QWidget* a, QWidget* b) {
        return a->windowTitle().compare(b->windowTitle(), Qt::CaseInsensitive) < 0;
    });
    return modules;
}

QList<QWidget*> OtherWindows() {
    QList<QWidget*> others;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != ApplicationMainForm() && !IsModuleWindow(w) && IsListedOther(w)) others.append(w);
    return others;
}

// Turns the module window's entry into a sub-menu headed by "Berechnungsmaske";
// the entry stays where it was.
QMenu* SubMenuOfModule(QMenu* Menu, TFormFluvonMainAbstract* Module, const TWindowClickEvent& Click,
                       bool EnableMask) {
    for (QAction* action : Menu->actions()) {
        if (TagOf(action) != Module) continue;
        // From a module's second window on, the tagged action found is the sub-menu's own, so two
        // dialogs of one module share a sub-menu.
        if (QMenu* sub = action->menu()) return sub;
        // Menu must be the parent: ClearMenu finds the sub-menus to delete among its direct
        // children.
        auto* sub = new QMenu(action->text(), Menu);
        QAction* subAction = sub->menuAction();
        SetTag(subAction, Module);
        // The sub-menu goes in front of the old entry, which therefore has to stay in the menu
        // until this is done; its check mark is also read below before it is deleted.
        Menu->insertAction(action, subAction);
        QAction* mask = sub->addAction(Rtl::Translate(QStringLiteral("Berechnungsmaske")));
        SetTag(mask, Module);
        mask->setCheckable(true);
        mask->setChecked(action->isChecked());
        mask->setEnabled(Module->isVisible() && EnableMask);
        if (Click)
            QObject::connect(mask, &QAction::triggered, mask, [Click, mask] { Click(mask); });
        sub->addSeparator();
        Menu->removeAction(action);
        delete action;
        return sub;
    }
    return nullptr;
}

void ClearMenu(QMenu* Menu) {
    // clear() frees the menu's own actions; the sub-menus built here go too.
    const QList<QMenu*> subMenus = Menu->findChildren<QMenu*>(Qt::FindDirectChildrenOnly);
    Menu->clear();
    qDeleteAll(subMenus);
}

} // namespace

QWidget* ApplicationMainForm() {
    return MainFormRef().data();
}

void SetApplicationMainForm(QWidget* Form) {
    MainFormRef() = Form;
}

TFormFluvonMainAbstract* OwningModuleWindow(QWidget* Form) {
    // This follows QObject parents, which lead on from a dialog to the window that owns it
    // although both are top-level windows.
    for (QObject* o = Form; o; o = o->parent())
        if (auto* module = qobject_cast<TFormFluvonMainAbstract*>(o)) return module;
    return nullptr;
}

QWidget* FormOfEntry(QObject* Entry) {
    auto* action = qobject_cast<QAction*>(Entry);
    QWidget* form = action ? TagOf(action) : nullptr;
    // The tag may outlive its window.
    return form && QApplication::topLevelWidgets().contains(form) ? form : nullptr;
}

void JumpToForm(QWidget* Target, QWidget* Current) {
    if (!Target || QApplication::activeModalWidget()) return;
    if (Target == ApplicationMainForm()) {
        if (Target->isMinimized()) Target->showNormal();
        Target->show();
    } else if (auto* form = qobject_cast<TFormFluvon*>(Target)) {
        form->Restore();
    }
    // Serves windows that neither branch above handles, such as plain dialogs, and a form that is
    // still minimised after Restore.
    if (Target->isMinimized()) Target->showNormal();
    if (Current && Current != Target) Current->lower();
    Target->raise();
    Target->activateWindow();
}

void MinimizeAllFluvonForms() {
    // The main form may itself be a module window; it stays open then.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (IsModuleWindow(w) && w != ApplicationMainForm()) w->showMinimized();
}

void BuildSubWindowList(TSubWindowList& List, TFormFluvonMainAbstract* ModuleWindow,
                        QWidget* Excluded) {
    // Emptied before the test, so that a null module window yields an empty list and not the
    // entries of an earlier call.
    List.clear();
    if (!ModuleWindow) return;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != ModuleWindow && w != Excluded && IsListedOther(w) &&
            OwningModuleWindow(w) == ModuleWindow)
            List.append({w->windowTitle(), w});
}

void MIBuildWindowList(QMenu* Menu, const TWindowClickEvent& Click) {
    if (!Menu) return;
    ClearMenu(Menu);
    QWidget* mainForm = ApplicationMainForm();
    if (!mainForm) return;
    AddEntry(Menu, mainForm, Click, false);
    Menu->addSeparator();
    for (TFormFluvonMainAbstract* module : SortedModuleWindows())
        AddEntry(Menu, module, Click, false);
    for (QWidget* other : OtherWindows()) {
        TFormFluvonMainAbstract* module = OwningModuleWindow(other);
        QMenu* sub = module ? SubMenuOfModule(Menu, module, Click, true) : nullptr;
        if (sub) {
            AddEntry(sub, other, Click, false);
            continue;
        }
        const QList<QAction*> actions = Menu->actions();
        // A plain entry gets a separator in front unless the menu already ends in one. With no
        // module windows and two plain dialogs the menu reads main form, separator, first dialog,
        // separator, second dialog.
        if (actions.isEmpty() || !actions.last()->isSeparator()) Menu->addSeparator();
        AddEntry(Menu, other, Click, false);
    }
}

void dxBuildWindowList(QMenu* SubItem, const TWindowClickEvent& Click,
                       const TYRKdxBarManager* BarManager) {
    if (!SubItem) return;
    ClearMenu(SubItem);
    QWidget* mainForm = ApplicationMainForm();
    if (!mainForm || (BarManager && BarManager->IsCustomizing())) return;
    AddEntry(SubItem, mainForm, Click, true);
    bool first = true;
    for (TFormFluvonMainAbstract* module : SortedModuleWindows()) {
        if (first) SubItem->addSeparator();
        first = false;
        AddEntry(SubItem, module, Click, true);
    }
    const bool mainIsModule = IsModuleWindow(mainForm);
    bool firstPlain = true;
    for (QWidget* other : OtherWindows()) {
        // When the main form is itself a module window, the other windows are all listed plainly.
        // Otherwise a window owned by the main form would turn the main form's entry into a
        // sub-menu.
        TFormFluvonMainAbstract* module = mainIsModule ? nullptr : OwningModuleWindow(other);
        // The mask entry of a basic window stays disabled in the bar form.
        QMenu* sub = module ? SubMenuOfModule(SubItem, module, Click,
                                              qobject_cast<TFormFluvonBasic*>(module) == nullptr)
                            : nullptr;
        if (sub) {
            AddEntry(sub, other, Click, true);
            continue;
        }
        if (firstPlain) SubItem->addSeparator();
        firstPlain = false;
        AddEntry(SubItem, other, Click, true);
    }
}

void BuildWindowList(QMenu* Menu, const TWindowClickEvent& Click,
                     const TYRKdxBarManager* BarManager) {
    if (BarManager)
        dxBuildWindowList(Menu, Click, BarManager);
    else
        MIBuildWindowList(Menu, Click);
}

} // namespace WindowProcs
