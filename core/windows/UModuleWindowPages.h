// Building a module window: the registration of its class, the order of its
// creation steps, and its dialog pages from tables (a page with its main
// group box, group boxes in it, and one control per document item, each
// below the one before or beside it). Every module window is put together
// this way.
#pragma once

#include "base/declarations/BasicDecl.h"
#include "base/rtl/ClassRegistry.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <initializer_list>

class QAction;
class QScrollArea;
class QVBoxLayout;
class TAncestorCalcModule;
class TCalcControlGrid;
class QPushButton;
class QWidget;
class TAutoAlignGroupBox;
class TCalcSource;
class TCalcValueDialog;
class TCustomAutoAlignGroupBox;
class TFormFluvonMain;
class TSuperCalcModule;

namespace UModuleWindowPages {

// ---- Class and creation ----

// The registration of a window class by its unit: the first initialisation
// registers the class by name, so that the calculation-kind table can create
// the window; further runs only count. The last finalisation unregisters it,
// so that no entry outlives the library that holds the class.
class TWindowClassUnit {
public:
    explicit TWindowClassUnit(const TClassInfo* Info) : fInfo(Info) { Initialize(); }
    ~TWindowClassUnit() { Finalize(); }
    TWindowClassUnit(const TWindowClassUnit&) = delete;
    TWindowClassUnit& operator=(const TWindowClassUnit&) = delete;

    void Initialize();
    void Finalize();
    int32_t Count() const { return fCount; }

private:
    const TClassInfo* fInfo;
    int32_t fCount = 0;
};

// The window's document switched on once the window is made, as a document
// read together with its window is: from then on it calculates what is typed.
void SwitchDocumentOn(TFormFluvonMain& Window);

// A new module window of class T: its form is built by the constructor (the
// document component, pages, dialogs and actions), then FormCreate runs on
// the finished object, so that FormCreate binds the document with
// SetSuperCalcModule before the base FormCreate, as every window's own
// FormCreate does; then its document is switched on.
template <class T> QObject* NewModuleWindow(QObject* Owner) {
    auto* window = new T(qobject_cast<QWidget*>(Owner));
    try {
        window->FormCreate();
        SwitchDocumentOn(*window);
        // What building the window and switching its document on set is
        // the fresh document, no change of it.
        window->SetDataChanged(false);
    } catch (...) {
        delete window;
        throw;
    }
    return window;
}

// The class record of window class T under Name, created through NewModuleWindow.
template <class T> TClassInfo WindowClassInfo(const QString& Name) {
    return TClassInfo{Name, nullptr, &NewModuleWindow<T>};
}

// The window's one document component, named Name, enabled and writable,
// with the window's calculation source linked to it: the first part of
// every module window's form, made before the controls that bind to it.
void LinkDocument(TFormFluvonMain& Window, TAncestorCalcModule* Document, const QString& Name);
template <class T> T* AddDocument(TFormFluvonMain& Window, const char* Name) {
    auto* document = new T(&Window);
    LinkDocument(Window, document, QLatin1String(Name));
    return document;
}

// The field columns of the window's pages Width (unscaled) wide, and the
// check box of a field with a switch spanning the long-label column.
void SetFieldWidthWithSwitches(TFormFluvonMain& Window, int32_t Width);

// The window's own commands on its "Standard" tool bar, behind a separator.
void AddToStandardBar(TFormFluvonMain& Window, std::initializer_list<QAction*> Actions);
// The window's own commands in its "Berechnen" menu, in their order after
// the menu's first entry (at its end when it has only one).
void InsertIntoCalculateMenu(TFormFluvonMain& Window, std::initializer_list<QAction*> Actions);

// ---- Pages, headed groups and controls ----

// A page of a module window: a tab sheet of the window's pages named
// SheetName with the caption Caption, one scroll box filling it and in that
// one top-level group box without head line (no frame, designed width,
// frame 5 left and 0 at the top, detail button and head line hidden) that
// stacks the headed groups. The top-level box is returned.
TAutoAlignGroupBox* AddModulePage(TFormFluvonMain& Window, const QString& SheetName,
                                  const QString& Caption, int32_t HelpContext, TEDetailLevel Level);
// A headed group below the groups already in Parent: head line and
// right-aligned detail button shown, frame at the head line and the top,
// The scrolling pane of a record window: a coloured scroll box filling a
// vertical layout of the window and, in it, the frameless top group box of
// the window's fields (labels over Width less 50, edits EditWidth wide).
// The layout takes the rows below the pane.
struct TRecordPane {
    QVBoxLayout* Layout = nullptr;
    QScrollArea* ScrollBox = nullptr;
    TAutoAlignGroupBox* Top = nullptr;
};
TRecordPane AddRecordPane(QWidget* Window, int32_t Width, int32_t EditWidth, const QString& TopName,
                          TEDetailLevel Level);

// 20 pixels of head band, the width of its parent, the window's field look
// and the standard spaces. HelpContext 0 gives it none; without
// ResizeCalcControls its fields keep their own size.
TAutoAlignGroupBox* AddHeadedGroup(TCustomAutoAlignGroupBox* Parent, const QString& Caption,
                                   int32_t HelpContext, TEDetailLevel Level,
                                   bool ResizeCalcControls = true);

// Group, given the object name Name (the window's member for it is found by
// that name).
TAutoAlignGroupBox* NamedGroup(TAutoAlignGroupBox* Group, const char* Name);

// The "Berechnungskopf" group of a page: identifier, author and reviser
// with their dates, and the panel of the user's additional data fields.
TAutoAlignGroupBox* AddCalculationHeader(TFormFluvonMain& Window, TCustomAutoAlignGroupBox* Page,
                                         int32_t HelpContext, TEDetailLevel Level);

// How a control of a group is made.
enum TEControlOption : uint8_t {
    coList,         // a list switch shown as a drop-down list
    coInteger,      // whole numbers
    coDigits11,     // 11 significant digits instead of 14
    coHidden,       // kept hidden; its item still works in the document
    coSameRow,      // right of the control before, on its row
    coCheckBox,     // an on/off switch as a check box
    coSwitchGroup,  // a multi-state switch shown as a choice of its states
    coReadOnlyEdit, // a narrow read-only edit (the dates of the header group)
    coNoValueIcon,  // every info icon but the value icon
};
using TControlOptions = TEnumSet<TEControlOption>;

// One control of a group: the document item it shows, how it is made, the
// on/off switch in front of its value (the user ticks it to enter the value
// instead of having it calculated), its value dialog and, for a switch
// group, its caption ("Eingabe" when empty).
struct TControlRow {
    const char* Item;
    TControlOptions Options = {};
    const char* Switch = nullptr;
    TCalcValueDialog* Dialog = nullptr;
    const char16_t* Caption = nullptr;
};

// The controls of the rows in Group, stacked from the top in their order,
// bound through the window's calculation source to the document it is
// linked to. An item the document does not have raises EFQInternal: a
// window names only items of its document.
QList<QWidget*> AddControls(TFormFluvonMain& Window, TCustomAutoAlignGroupBox* Group,
                            std::initializer_list<TControlRow> Rows, TEDetailLevel Level);
// The same for a window of another kind: the controls are bound through
// Source and owned by Owner.
QList<QWidget*> AddControls(QWidget* Owner, TCalcSource* Source, TCustomAutoAlignGroupBox* Group,
                            std::initializer_list<TControlRow> Rows, TEDetailLevel Level);
// One row of buttons bound to the actions, each Width (unscaled) wide.
QList<QPushButton*> AddActionButtons(TCustomAutoAlignGroupBox* Group,
                                     std::initializer_list<QAction*> Actions, int32_t Width);

// ---- Pages from item tables ----

// A new page of the window's pages named Caption, holding one main group
// box of GroupCaption inside a scroll box.
TAutoAlignGroupBox* AddPage(TFormFluvonMain& Window, const QString& Caption,
                            const QString& GroupCaption);
// A group box below the controls already in Parent.
TAutoAlignGroupBox* AddGroup(TCustomAutoAlignGroupBox* Parent, const QString& Caption);
// The default control of each named item of the window's document, bound
// through the window's calculation source; names the document does not
// have are skipped. The controls made, in order.
QList<QWidget*> AddItems(TFormFluvonMain& Window, TCustomAutoAlignGroupBox* Group,
                         const QStringList& Names);
// Places a control made elsewhere below the controls in Group.
void AddControl(TCustomAutoAlignGroupBox* Group, QWidget* Control);
// Makes the grid's controls from its item table, every planned step
// carried out (no dialog asks).
void RecreateGridControls(TCalcControlGrid* Grid);

// Frees the pages with their controls while the window's calculation source
// still exists: a control that outlives the source would follow its
// unbinding into a window that is half gone.
void DeletePages(TFormFluvonMain& Window);
// The close of a window whose document calls back into it after each
// calculation: the handler is dropped first (none runs into a window being
// destroyed), then the pages are freed as DeletePages does. Document may be
// none.
void ReleaseDocument(TFormFluvonMain& Window, TSuperCalcModule* Document);

} // namespace UModuleWindowPages
