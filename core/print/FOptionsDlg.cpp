#include "core/print/FOptionsDlg.h"

#include "base/forms/fCustomProgress.h"
#include "base/help/UHtmlHelp.h"
#include "base/rtl/Translate.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// The page's own mark of whether it is offered.
const char* const cVisibleTag = "Tag";
// The form's help context, where the context help looks for it.
const char* const cHelpContext = "HelpContext";
} // namespace

void TOptionsDlgPage::Assign(const TOptionsDlgPage& Source) {
    FPage = Source.FPage;
    FVisible = Source.FVisible;
}

TOptionsDlgPageList::TOptionsDlgPageList(QTabWidget* APageControl) : FPageControl(APageControl) {
    RefreshList();
}

TOptionsDlgPageList::~TOptionsDlgPageList() = default;

void TOptionsDlgPageList::RefreshList() {
    Clear();
    for (int32_t i = 0; i < FPageControl->count(); ++i)
        Add(FPageControl->widget(i));
}

int32_t TOptionsDlgPageList::Add(QWidget* Page) {
    auto item = std::make_unique<TOptionsDlgPage>(this);
    item->SetPage(Page);
    item->SetVisible(Page && Page->property(cVisibleTag).toInt() == 1);
    FItems.push_back(std::move(item));
    return Count() - 1;
}

void TOptionsDlgPageList::Delete(int32_t Index) {
    if (Index < 0 || Index >= Count()) return;
    FItems.erase(FItems.begin() + Index);
}

void TOptionsDlgPageList::Clear() {
    FItems.clear();
}

TOptionsDlgPage* TOptionsDlgPageList::Items(int32_t Index) const {
    return Index >= 0 && Index < Count() ? FItems[size_t(Index)].get() : nullptr;
}

QWidget* TOptionsDlgPageList::Page(int32_t Index) const {
    const TOptionsDlgPage* item = Items(Index);
    return item ? item->Page() : nullptr;
}

bool TOptionsDlgPageList::Visible(int32_t Index) const {
    const TOptionsDlgPage* item = Items(Index);
    return item && item->Visible();
}

int32_t TOptionsDlgPageList::IndexOf(const QWidget* Page) const {
    for (int32_t i = 0; i < Count(); ++i)
        if (FItems[size_t(i)]->Page() == Page) return i;
    return -1;
}

int32_t TOptionsDlgPageList::IndexOf(const TOptionsDlgPage* Item) const {
    for (int32_t i = 0; i < Count(); ++i)
        if (FItems[size_t(i)].get() == Item) return i;
    return -1;
}

void TOptionsDlgPageList::SetVisibleSilent(int32_t Index, bool Visible) {
    TOptionsDlgPage* item = Items(Index);
    if (!item) return;
    item->SetVisible(Visible);
    if (item->Page()) item->Page()->setProperty(cVisibleTag, Visible ? 1 : 0);
}

void TOptionsDlgPageList::Changed() {
    if (OnVisibleChange) OnVisibleChange(nullptr);
}

void TOptionsDlgPageList::MakeVisible(int32_t Index, bool Visible) {
    SetVisibleSilent(Index, Visible);
    Changed();
}

void TOptionsDlgPageList::MakeVisible(QWidget* Page, bool Visible) {
    MakeVisible(IndexOf(Page), Visible);
}

void TOptionsDlgPageList::MakeVisible(const QList<QWidget*>& Pages, bool ResetAll, bool Visible) {
    for (int32_t i = 0; i < Count(); ++i) {
        const bool listed = Pages.contains(Page(i));
        if (listed)
            SetVisibleSilent(i, Visible);
        else if (ResetAll)
            SetVisibleSilent(i, !Visible);
    }
    Changed();
}

void TOptionsDlgPageList::MakeVisibleBut(const QList<QWidget*>& Pages, bool Visible) {
    for (int32_t i = 0; i < Count(); ++i)
        if (!Pages.contains(Page(i))) SetVisibleSilent(i, Visible);
    Changed();
}

void TOptionsDlgPageList::RefreshPageControl() {
    for (const auto& item : FItems)
        if (item->Page()) item->Page()->setProperty(cVisibleTag, item->Visible() ? 1 : 0);
}

void TOptionsDlgPageList::ActivateFirstPage() {
    for (const auto& item : FItems)
        if (item->Visible() && FPageControl->indexOf(item->Page()) >= 0) {
            FPageControl->setCurrentWidget(item->Page());
            return;
        }
}

TFormOptionsDlg::TFormOptionsDlg(QWidget* AOwner)
    : TFormMinMax(AOwner), FPageControlMain(new QTabWidget(this)), FPageList(FPageControlMain),
      FPanelTree(new QWidget(this)), FTreeViewMain(new QTreeWidget(FPanelTree)),
      FButtonHelp(new QPushButton(Rtl::Translate(QStringLiteral("Hilfe")), this)),
      FButtonOK(new QPushButton(Rtl::Translate(QStringLiteral("OK")), this)),
      FButtonCancel(new QPushButton(Rtl::Translate(QStringLiteral("Abbrechen")), this)) {
    setObjectName(QStringLiteral("FormOptionsDlg"));
    SetSavePos(spNever);
    SetSaveSize(ssNever);
    SetHelpContext(1);
    // System menu only: no minimising or maximising.
    setWindowFlags((windowFlags() | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) &
                   ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                     Qt::WindowContextHelpButtonHint));
    FPageControlMain->setObjectName(QStringLiteral("PageControlMain"));
    // Every tab stays readable, none behind scroll buttons: the tabs make
    // the page control as wide as they need.
    FPageControlMain->setUsesScrollButtons(false);
    FPageControlMain->setElideMode(Qt::ElideNone);
    FPageControlMain->installEventFilter(this);
    FPanelTree->setObjectName(QStringLiteral("PanelTree"));
    FTreeViewMain->setObjectName(QStringLiteral("TreeViewMain"));
    FTreeViewMain->setHeaderHidden(true);
    FTreeViewMain->setRootIsDecorated(false);
    FTreeViewMain->setColumnCount(1);
    FTreeViewMain->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FTreeViewMain->setSelectionMode(QAbstractItemView::SingleSelection);
    auto* treeLayout = new QVBoxLayout(FPanelTree);
    treeLayout->setContentsMargins(0, 0, 0, 0);
    treeLayout->addWidget(FTreeViewMain);
    FPanelTree->setFixedWidth(Scale(150));
    // Not part of the form until the tree is wanted.
    FPanelTree->setVisible(false);

    auto* layout = new QVBoxLayout(this);
    auto* body = new QHBoxLayout;
    body->addWidget(FPanelTree);
    body->addWidget(FPageControlMain, 1);
    layout->addLayout(body, 1);
    auto* buttons = new QHBoxLayout;
    FButtonBar = buttons;
    FButtonHelp->setObjectName(QStringLiteral("ButtonHelp"));
    FButtonHelp->setVisible(false);
    FButtonHelp->setAutoDefault(false);
    FButtonOK->setObjectName(QStringLiteral("ButtonOK"));
    FButtonOK->setDefault(true);
    FButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    FButtonCancel->setAutoDefault(false);
    buttons->addWidget(FButtonHelp);
    buttons->addStretch();
    buttons->addWidget(FButtonOK);
    buttons->addWidget(FButtonCancel);
    layout->addLayout(buttons);
    // The list of pages comes before the page it shows.
    setTabOrder(FTreeViewMain, FPageControlMain);

    connect(FButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
    connect(FButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(FButtonHelp, &QPushButton::clicked, this, [this] { ButtonHelpClick(); });
    connect(FTreeViewMain, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* Item) {
        if (Item) FPageControlMain->setCurrentIndex(Item->data(0, Qt::UserRole).toInt());
    });
    connect(FPageControlMain, &QTabWidget::currentChanged, this,
            [this](int Index) { PageControlChanged(Index); });
    FPageList.OnVisibleChange = [this](QObject*) { PageVisibleChange(); };
    FPageList.MakeVisibleBut({}, true);
    RefreshTree();
}

void TFormOptionsDlg::SetWantTree(bool Value) {
    FWantTree = Value;
    RefreshTree();
}

QWidget* TFormOptionsDlg::StartPage() const {
    if (FStartPageIndex < 0 || FStartPageIndex >= FPageControlMain->count()) return nullptr;
    return FPageControlMain->widget(FStartPageIndex);
}

void TFormOptionsDlg::SetStartPage(QWidget* Value) {
    FStartPageIndex = Value ? FPageControlMain->indexOf(Value) : -1;
}

void TFormOptionsDlg::AddPage(QWidget* Page, const QString& Caption) {
    FPageControlMain->addTab(Page, Caption);
    Page->setProperty(cVisibleTag, 1);
    FPageList.RefreshList();
    KeepButtonsLast();
    RefreshTree();
}

void TFormOptionsDlg::KeepButtonsLast() {
    // A page comes into the focus chain behind what the form had, the
    // buttons among it; Tab goes from the tree or tabs through the page to
    // the buttons, in the order of the button row.
    QList<QWidget*> buttons;
    for (int32_t i = 0; i < FButtonBar->count(); ++i)
        if (QWidget* w = FButtonBar->itemAt(i)->widget(); w && w->focusPolicy() != Qt::NoFocus)
            buttons << w;
    QWidget* last = previousInFocusChain();
    while (last != this && (buttons.contains(last) || last->focusPolicy() == Qt::NoFocus))
        last = last->previousInFocusChain();
    if (last == this) return;
    for (QWidget* button : buttons) {
        setTabOrder(last, button);
        last = button;
    }
}

int32_t TFormOptionsDlg::HelpContext() const {
    return property(cHelpContext).toInt();
}

void TFormOptionsDlg::SetHelpContext(int32_t Value) {
    setProperty(cHelpContext, Value);
}

void TFormOptionsDlg::PageVisibleChange() {
    // RefreshTree sets each tab's visibility from its entry.
    RefreshTree();
}

void TFormOptionsDlg::RefreshTree() {
    {
        QScopedValueRollback<bool> guard(FRefreshingTree, true);
        const bool treeWasShown = !FPanelTree->isHidden();
        FPanelTree->setVisible(FWantTree);
        // The page control takes the tree's place; the form gives up the
        // tree's width once, not again each time the tree goes.
        if (!FWantTree && treeWasShown && !FWidthReduced) {
            FWidthReduced = true;
            resize(width() - FPanelTree->width(), height());
        }
        FPageControlMain->tabBar()->setVisible(!FWantTree);
        // Hidden tabs ask for no width of their own.
        FPageControlMain->setUsesScrollButtons(FWantTree);
        // Its focus would go to the hidden tabs and stay on the control before.
        FPageControlMain->setFocusPolicy(FWantTree ? Qt::NoFocus : Qt::TabFocus);
        FTreeViewMain->clear();
        QWidget* const shown = FPageControlMain->currentWidget();
        for (int32_t i = 0; i < FPageControlMain->count(); ++i) {
            const bool visible = FPageList.Visible(FPageList.IndexOf(FPageControlMain->widget(i)));
            // With the tree the whole tab bar is hidden; a tab taken away
            // would hide its page too, also the one the tree shows.
            FPageControlMain->setTabVisible(i, visible);
            if (!FWantTree || !visible) continue;
            auto* node = new QTreeWidgetItem(FTreeViewMain, {FPageControlMain->tabText(i)});
            node->setData(0, Qt::UserRole, i);
        }
        // A page taken away gives way to the first page offered, as the tree
        // goes back to its first node.
        if (!FPageList.Visible(FPageList.IndexOf(shown))) FPageList.ActivateFirstPage();
    }
    if (QTreeWidgetItem* first = FTreeViewMain->topLevelItem(0)) {
        // Focusing the node that is focused already would show no page.
        FTreeViewMain->setCurrentItem(nullptr);
        FTreeViewMain->setCurrentItem(first);
    }
}

void TFormOptionsDlg::PageControlChanged(int Index) {
    if (!FWantTree || FRefreshingTree) return;
    // A page shown some other way takes the tree along when the tree lists
    // it; a page the tree does not offer is not shown.
    QTreeWidgetItem* current = FTreeViewMain->currentItem();
    if (current && current->data(0, Qt::UserRole).toInt() == Index) return;
    for (int32_t i = 0; i < FTreeViewMain->topLevelItemCount(); ++i)
        if (QTreeWidgetItem* node = FTreeViewMain->topLevelItem(i);
            node->data(0, Qt::UserRole).toInt() == Index) {
            FTreeViewMain->setCurrentItem(node);
            return;
        }
    if (current) FPageControlMain->setCurrentIndex(current->data(0, Qt::UserRole).toInt());
}

bool TFormOptionsDlg::eventFilter(QObject* Watched, QEvent* Event) {
    // With the tree the tabs are gone, and so are their keys: the pages
    // change only through the tree.
    if (Watched == FPageControlMain && FWantTree && Event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(Event);
        if ((key->modifiers() & Qt::ControlModifier) &&
            (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab ||
             key->key() == Qt::Key_PageUp || key->key() == Qt::Key_PageDown)) {
            Event->accept();
            return true;
        }
    }
    return TFormMinMax::eventFilter(Watched, Event);
}

void TFormOptionsDlg::setVisible(bool Visible) {
    if (Visible && !isVisible() && !FCentred) {
        FCentred = true;
        if (!testAttribute(Qt::WA_Resized)) adjustSize();
        fCustomProgress::CenterOnScreen(this);
    }
    TFormMinMax::setVisible(Visible);
}

void TFormOptionsDlg::showEvent(QShowEvent* Event) {
    TFormMinMax::showEvent(Event);
    if (!FWantTree || Event->spontaneous()) return;
    QTreeWidgetItem* focus = nullptr;
    if (StartPage())
        for (int32_t i = 0; i < FTreeViewMain->topLevelItemCount() && !focus; ++i)
            if (FTreeViewMain->topLevelItem(i)->data(0, Qt::UserRole).toInt() == FStartPageIndex)
                focus = FTreeViewMain->topLevelItem(i);
    if (!focus) focus = FTreeViewMain->topLevelItem(0);
    if (focus) FTreeViewMain->setCurrentItem(focus);
}

void TFormOptionsDlg::ButtonOKClick() {
    OkProcess();
    if (OnOk) OnOk(this);
    accept();
}

void TFormOptionsDlg::ButtonHelpClick() {
    if (UHtmlHelp::FQHtmlHelp)
        UHtmlHelp::FQHtmlHelp->HelpContext(uint32_t(HelpContext()), false, true);
}
