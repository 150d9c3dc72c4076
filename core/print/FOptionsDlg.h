// The base of the option dialogs: the pages of one page control, shown as
// tabs or, with the page tree, chosen from the list of page names on the
// left; pages can be hidden and shown at run time; OK runs OkProcess and
// then OnOk.
#pragma once

#include "base/declarations/BasicClasses.h"
#include "base/forms/FMinMax.h"

#include <QList>

class QHBoxLayout;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QWidget;

// The pages of one page control in its order with whether each is offered.
// A page's visibility is kept on the page itself, so that a list built anew
// over the same page control keeps it.
class TOptionsDlgPageList {
public:
    explicit TOptionsDlgPageList(QTabWidget* APageControl);

    // One entry per page of the page control, in order.
    void RefreshList();
    int32_t Count() const { return int32_t(FPages.size()); }
    QWidget* Page(int32_t Index) const { return FPages.value(Index); }
    bool Visible(int32_t Index) const;
    // -1 when the page is not listed.
    int32_t IndexOf(const QWidget* Page) const { return int32_t(FPages.indexOf(Page)); }
    void MakeVisible(int32_t Index, bool Visible);
    void MakeVisible(QWidget* Page, bool Visible);
    // With ResetAll every listed page gets Visible and every other page the
    // opposite; without it only the listed pages change.
    void MakeVisible(const QList<QWidget*>& Pages, bool ResetAll, bool Visible);
    // Every page that is not listed gets Visible.
    void MakeVisibleBut(const QList<QWidget*>& Pages, bool Visible);
    // Raised after visibility changed.
    TNotifyEvent OnVisibleChange;

private:
    void SetVisibleSilent(int32_t Index, bool Visible);
    void Changed();

    QTabWidget* FPageControl;
    QList<QWidget*> FPages;
};

class TFormOptionsDlg : public TFormMinMax {
    Q_OBJECT

public:
    explicit TFormOptionsDlg(QWidget* AOwner = nullptr);

    bool WantTree() const { return FWantTree; }
    void SetWantTree(bool Value);
    // Appends a visible page and lists it in the tree.
    void AddPage(QWidget* Page, const QString& Caption);
    TOptionsDlgPageList& PageList() { return FPageList; }

    QTabWidget* PageControlMain() const { return FPageControlMain; }
    QWidget* PanelTree() const { return FPanelTree; }
    QTreeWidget* TreeViewMain() const { return FTreeViewMain; }
    // Hidden unless a descendant shows it.
    QPushButton* ButtonHelp() const { return FButtonHelp; }
    QPushButton* ButtonOK() const { return FButtonOK; }
    QPushButton* ButtonCancel() const { return FButtonCancel; }

    TNotifyEvent OnOk;

protected:
    // Runs when OK is pressed, before OnOk; the dialog then closes with OK.
    virtual void OkProcess() {}
    void RefreshTree();
    // The row of the bottom buttons: help, a stretch, OK and cancel.
    QHBoxLayout* ButtonBar() const { return FButtonBar; }
    void showEvent(QShowEvent* Event) override;

private:
    void ButtonOKClick();

    bool FWantTree = false;
    QTabWidget* FPageControlMain;
    TOptionsDlgPageList FPageList;
    QWidget* FPanelTree;
    QTreeWidget* FTreeViewMain;
    QPushButton* FButtonHelp;
    QPushButton* FButtonOK;
    QPushButton* FButtonCancel;
    QHBoxLayout* FButtonBar = nullptr;
};
