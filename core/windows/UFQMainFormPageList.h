// The pages of a module window (tab sheets, each with one scroll box holding
// one main auto-aligning group box), rebuilt on demand from the page control
// or the navigation bar, and the navigation types of the base windows.
#pragma once

#include "base/declarations/BasicClasses.h"
#include "base/declarations/BasicDecl.h"

#include <QList>
#include <QPointer>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QScrollArea;
class TFormMinMax;
class QTabWidget;
class QWidget;
class TCustomAutoAlignGroupBox;

// How the focus moves on from the active control.
enum TEJumpAction : uint8_t {
    jaTab,
    jaReturn,
    jaMouseWheel,
    jaNextImportant,
    jaNextGroup,
    jaNextPage
};

// What a navigation looks for; cjInputParam is the lowest bit.
enum TEControlJump : uint8_t {
    cjInputParam,
    cjReadOnly,
    cjMissingParam,
    cjEmptyParam,
    cjOverwriteable,
    cjWantButtons,
    cjTroubleMaker,
    cjDropDown,
    cjCycle,
    cjNextGroup,
    cjNextPage,
    cjBackwards
};
using TControlJumps = TEnumSet<TEControlJump>;

enum TEReturnOptions : uint8_t { roTab, roDropDown, roIgnoreReadOnly, roCycle };
using TReturnOptions = TEnumSet<TEReturnOptions>;

enum TEScrollOption : uint8_t { soVertical, soHorizontal, soCalcOnly };
using TScrollOptions = TEnumSet<TEScrollOption>;

// A file dropped on a window, with its full name.
using TFileDropEvent = std::function<void(QObject* Sender, const QString& Filename)>;

// A control that opens a list of choices below itself (the text edit of a
// multi-state switch). Return opens the list of such a control when it is
// reached empty, instead of moving on.
class IFQDropDownControl {
public:
    virtual ~IFQDropDownControl() = default;
    virtual bool CanDropDown() const = 0;
    virtual bool DroppedDown() const = 0;
    virtual void DropDown() = 0;
    // Leaving now would write to the item.
    virtual bool ValueChanged() const = 0;
};

// The groups of a navigation bar, one per page; the group's tag names its
// tab sheet.
class IFQNavBarGroups {
public:
    virtual ~IFQNavBarGroups() = default;
    virtual int32_t GroupCount() const = 0;
    virtual bool GroupVisible(int32_t Index) const = 0;
    virtual QWidget* GroupTabSheet(int32_t Index) const = 0;
};

// One page of a module window.
class TFQMainFormPage {
public:
    QWidget* TabSheet() const;
    QScrollArea* ScrollBox() const;
    TCustomAutoAlignGroupBox* MainAAGB() const;
    // The group boxes nested in the main one, depth first in each box's
    // own order; the main box is not among them.
    int32_t GetCount() const { return static_cast<int32_t>(FAAGBs.size()); }
    TCustomAutoAlignGroupBox* GetAAGB(int32_t Index) const;
    // The main group box is shown; false without one.
    bool GetPageVisible() const;
    void SetPageVisible(bool Value);

private:
    friend class TFQMainFormPageList;
    void Fill(QWidget* ATabSheet);

    QPointer<QWidget> FTabSheet;
    QPointer<QScrollArea> FScrollBox;
    QPointer<TCustomAutoAlignGroupBox> FMainAAGB;
    QList<QPointer<TCustomAutoAlignGroupBox>> FAAGBs;
};

enum TEPageListRefreshOption : uint8_t { roVisibleOnly };
using TPageListRefreshOptions = TEnumSet<TEPageListRefreshOption>;

using TWantChangePageEvent =
    std::function<bool(TEJumpAction AJumpAction, int32_t SourcePage, int32_t DestPage)>;

class TFQMainFormPageList {
public:
    // Rebuilds the list from the page control at or around AControl, in the
    // order of the navigation bar's groups when one is given. True when a
    // page control was found.
    bool Refresh(QWidget* AControl, const IFQNavBarGroups* ANavBar,
                 TPageListRefreshOptions Options = {});
    int32_t GetCount() const { return static_cast<int32_t>(FPages.size()); }
    TFQMainFormPage* GetPage(int32_t Index) const;
    QTabWidget* PageControl() const;
    // The page holding the control (its sheet, scroll box, main box or
    // anything inside the main box); -1 when none.
    int32_t IndexOf(const QWidget* AControl) const;
    TFQMainFormPage* PageOfControl(const QWidget* AControl) const;
    // The visibility of the control's page; false on no page.
    bool GetPageVisible(const QWidget* AControl) const;
    void DefaultAlignAAGBs();
    void BeginUpdateAAGBs();
    void EndUpdateAAGBs();
    // The order of the pages (the names of their main group boxes) as the
    // setting "PageOrder" of the window holding the page control; an order
    // equal to the page control's own deletes the value.
    void SavePageOrderToReg() const;
    // Moves the pages named by the stored order to the front, in that
    // order; names of no page are skipped, the other pages keep their
    // order behind. The tab order of the sheets is left as it is.
    void LoadPageOrderFromReg();
    // True without a handler.
    bool WantChangePage(TEJumpAction AJumpAction, int32_t SourcePage, int32_t DestPage) const;

    // ---- Visible pages, groups and the order of the pages ----

    // The Index-th visible page counting from 0; none when fewer are visible.
    TFQMainFormPage* GetVisiblePage(int32_t Index) const;
    int32_t GetVisiblePageCount() const;
    // The entry of the page control's active page; none without a page
    // control or when that page is not listed.
    TFQMainFormPage* GetCurrentPage() const;
    TFQMainFormPage* FirstVisiblePage() const;
    TFQMainFormPage* LastVisiblePage() const;
    // The first page whose main group box has exactly this name; -1.
    int32_t IndexOfGroup(const QString& AGroupName) const;
    int32_t IndexOfGroup(const TCustomAutoAlignGroupBox* AGroupBox) const;
    void MovePage(int32_t SrcIndex, int32_t DestIndex);
    // Shows or hides the page of the control; nothing for a control on no page.
    void SetPageVisible(const QWidget* AControl, bool WantVisible);
    void SetVisible(const QWidget* AControl, bool WantVisible) {
        SetPageVisible(AControl, WantVisible);
    }
    void ShowPage(const QWidget* AControl) { SetVisible(AControl, true); }
    void HidePage(const QWidget* AControl) { SetVisible(AControl, false); }
    // The pages of the listed controls get not WantVisible, all others WantVisible.
    void SetAllVisibleBut(const QList<const QWidget*>& AControls, bool WantVisible);
    // Hides the listed controls' pages and shows all others.
    void ShowAllBut(const QList<const QWidget*>& AControls) { SetAllVisibleBut(AControls, true); }
    // Shows only the listed controls' pages.
    void HideAllBut(const QList<const QWidget*>& AControls) { SetAllVisibleBut(AControls, false); }
    // The tab sheets take the focus order of the list.
    void ReorderTabs();
    bool WantReorderTabs() const { return FWantReorderTabs; }
    // A new value reorders the tabs.
    void SetWantReorderTabs(bool Value);
    // The tab sheets of the entries in list order, refilled on every call.
    const QList<QWidget*>& AsList() const;

    // Fired per navigation-bar group, or once for the page control.
    TNotifyEvent OnChange;
    TWantChangePageEvent OnWantChangePage;

private:
    // The window whose settings hold the page order: the form around the page control.
    const TFormMinMax* SettingsForm() const;

    std::vector<std::unique_ptr<TFQMainFormPage>> FPages;
    QPointer<QTabWidget> FPageControl;
    mutable QList<QWidget*> FAsList;
    bool FWantReorderTabs = true;
};
