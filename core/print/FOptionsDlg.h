// The base of the option dialogs: the pages of one page control, shown as
// tabs or, with the page tree, chosen from the list of page names on the
// left; pages can be hidden and shown at run time; OK runs OkProcess and
// then OnOk.
#pragma once

#include "base/declarations/BasicClasses.h"
#include "base/forms/FMinMax.h"

#include <QList>

#include <memory>
#include <vector>

class QHBoxLayout;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QWidget;
class TOptionsDlgPageList;

// One page of the dialog and whether it is offered.
class TOptionsDlgPage {
public:
    explicit TOptionsDlgPage(TOptionsDlgPageList* AList = nullptr) : FList(AList) {}

    QWidget* Page() const { return FPage; }
    void SetPage(QWidget* Value) { FPage = Value; }
    // The entry's own state; the page's mark follows with MakeVisible or
    // RefreshPageControl.
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value) { FVisible = Value; }
    TOptionsDlgPageList* List() const { return FList; }
    // Copies Page and Visible; the entry stays in its own list.
    void Assign(const TOptionsDlgPage& Source);

private:
    QWidget* FPage = nullptr;
    bool FVisible = false;
    TOptionsDlgPageList* FList;
};

// The pages of one page control in its order with whether each is offered.
// A page's visibility is mirrored in its "Tag" property (1 visible, 0
// hidden), so that a list built anew over the same page control keeps it.
class TOptionsDlgPageList {
public:
    explicit TOptionsDlgPageList(QTabWidget* APageControl);
    ~TOptionsDlgPageList();
    TOptionsDlgPageList(const TOptionsDlgPageList&) = delete;
    TOptionsDlgPageList& operator=(const TOptionsDlgPageList&) = delete;

    QTabWidget* PageControl() const { return FPageControl; }
    // One entry per page of the page control, in order.
    void RefreshList();
    // Appends an entry whose visibility is the page's mark; its index.
    int32_t Add(QWidget* Page);
    void Delete(int32_t Index);
    void Clear();
    int32_t Count() const { return int32_t(FItems.size()); }
    // nullptr for an index outside the list.
    TOptionsDlgPage* Items(int32_t Index) const;
    QWidget* Page(int32_t Index) const;
    bool Visible(int32_t Index) const;
    // The first entry of the page, or the entry itself; -1 when not listed.
    int32_t IndexOf(const QWidget* Page) const;
    int32_t IndexOf(const TOptionsDlgPage* Item) const;
    // An index or page that is not listed changes nothing but still notifies.
    void MakeVisible(int32_t Index, bool Visible);
    void MakeVisible(QWidget* Page, bool Visible);
    // With ResetAll every listed page gets Visible and every other page the
    // opposite; without it only the listed pages change. One notification.
    void MakeVisible(const QList<QWidget*>& Pages, bool ResetAll, bool Visible);
    // Every page that is not listed gets Visible; one notification.
    void MakeVisibleBut(const QList<QWidget*>& Pages, bool Visible);
    // Writes every entry's visibility into its page's mark.
    void RefreshPageControl();
    // Makes the first offered page the page control's current page.
    void ActivateFirstPage();
    // Raised after visibility changed.
    TNotifyEvent OnVisibleChange;

private:
    void SetVisibleSilent(int32_t Index, bool Visible);
    void Changed();

    QTabWidget* FPageControl;
    std::vector<std::unique_ptr<TOptionsDlgPage>> FItems;
};

class TFormOptionsDlg : public TFormMinMax {
    Q_OBJECT

public:
    explicit TFormOptionsDlg(QWidget* AOwner = nullptr);

    bool WantTree() const { return FWantTree; }
    void SetWantTree(bool Value);
    // The page whose node the tree focuses when the window is shown; nullptr
    // when none. Without the tree it has no effect.
    QWidget* StartPage() const;
    void SetStartPage(QWidget* Value);
    // Appends a visible page and lists it in the tree.
    void AddPage(QWidget* Page, const QString& Caption);
    TOptionsDlgPageList& PageList() { return FPageList; }

    // The help context the help button opens (the form's "HelpContext").
    int32_t HelpContext() const;
    void SetHelpContext(int32_t Value);

    QTabWidget* PageControlMain() const { return FPageControlMain; }
    QWidget* PanelTree() const { return FPanelTree; }
    QTreeWidget* TreeViewMain() const { return FTreeViewMain; }
    // Hidden unless a descendant shows it.
    QPushButton* ButtonHelp() const { return FButtonHelp; }
    QPushButton* ButtonOK() const { return FButtonOK; }
    QPushButton* ButtonCancel() const { return FButtonCancel; }

    // Centred on the screen when first shown, unless a stored position
    // places the window.
    void setVisible(bool Visible) override;

    TNotifyEvent OnOk;

protected:
    // Runs when OK is pressed, before OnOk; the dialog then closes with OK.
    virtual void OkProcess() {}
    void RefreshTree();
    // The row of the bottom buttons: help, a stretch, OK and cancel.
    QHBoxLayout* ButtonBar() const { return FButtonBar; }
    // Focuses the start page's node, else the first node (with the tree).
    void showEvent(QShowEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void ButtonOKClick();
    void ButtonHelpClick();
    void PageVisibleChange();
    void KeepButtonsLast();
    // Keeps the page control on the page of the tree's focused node.
    void PageControlChanged(int Index);

    bool FWantTree = false;
    int32_t FStartPageIndex = -1;
    // The form lost the tree's width once already.
    bool FWidthReduced = false;
    bool FRefreshingTree = false;
    bool FCentred = false;
    QTabWidget* FPageControlMain;
    TOptionsDlgPageList FPageList;
    QWidget* FPanelTree;
    QTreeWidget* FTreeViewMain;
    QPushButton* FButtonHelp;
    QPushButton* FButtonOK;
    QPushButton* FButtonCancel;
    QHBoxLayout* FButtonBar = nullptr;
};
