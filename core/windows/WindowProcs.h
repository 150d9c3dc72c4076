// The program's "Fenster" menu: the list of open windows, bringing one to the
// front, minimising the module windows and the child windows of one module
// window. Nothing is kept: every call reads the top-level windows of the moment.
#pragma once

#include <QList>
#include <QPair>
#include <QString>

#include <functional>

class QAction;
class QMenu;
class QObject;
class QWidget;
class TFormFluvonMainAbstract;
class TYRKdxBarManager;

namespace WindowProcs {

// Receives the clicked entry; FormOfEntry gives its window.
using TWindowClickEvent = std::function<void(QObject* Entry)>;
using TSubWindowList = QList<QPair<QString, QWidget*>>;

// The application's main form (none until the program sets it).
QWidget* ApplicationMainForm();
void SetApplicationMainForm(QWidget* Form);

// The form itself when it is a module window, else the first module window
// up its owner chain; none when the chain ends first.
TFormFluvonMainAbstract* OwningModuleWindow(QWidget* Form);
// The window an entry stands for; none when it is no longer open.
QWidget* FormOfEntry(QObject* Entry);

// Nothing happens while a modal dialog is open.
void JumpToForm(QWidget* Target, QWidget* Current);
void MinimizeAllFluvonForms();
// Caption and window of every visible bordered window that belongs to the
// module window, except the module window itself and Excluded.
void BuildSubWindowList(TSubWindowList& List, TFormFluvonMainAbstract* ModuleWindow,
                        QWidget* Excluded);

// Rebuilds the menu's entries.
void MIBuildWindowList(QMenu* Menu, const TWindowClickEvent& Click);
// The bar form: module windows become sub-menus holding their windows.
// Stays empty while the bar manager is being customised.
void dxBuildWindowList(QMenu* SubItem, const TWindowClickEvent& Click,
                       const TYRKdxBarManager* BarManager);
// Menu is built as a bar sub-item when BarManager is given, else as a menu.
void BuildWindowList(QMenu* Menu, const TWindowClickEvent& Click,
                     const TYRKdxBarManager* BarManager = nullptr);

} // namespace WindowProcs
