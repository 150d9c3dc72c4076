#include "core/print/FOptionsDlg.h"

#include "base/rtl/Translate.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// The page's own mark of whether it is offered.
const char* const cVisibleTag = "Tag";
} // namespace

TOptionsDlgPageList::TOptionsDlgPageList(QTabWidget* APageControl) : FPageControl(APageControl) {
    RefreshList();
}

void TOptionsDlgPageList::RefreshList() {
    FPages.clear();
    for (int32_t i = 0; i < FPageControl->count(); ++i)
        FPages.append(FPageControl->widget(i));
}

bool TOptionsDlgPageList::Visible(int32_t Index) const {
    const QWidget* page = Page(Index);
    return page && page->property(cVisibleTag).toInt() == 1;
}

void TOptionsDlgPageList::SetVisibleSilent(int32_t Index, bool Visible) {
    if (QWidget* page = Page(Index)) page->setProperty(cVisibleTag, Visible ? 1 : 0);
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
        const bool listed = Pages.contains(FPages[i]);
        if (listed)
            SetVisibleSilent(i, Visible);
        else if (ResetAll)
            SetVisibleSilent(i, !Visible);
    }
    Changed();
}

void TOptionsDlgPageList::MakeVisibleBut(const QList<QWidget*>& Pages, bool Visible) {
    for (int32_t i = 0; i < Count(); ++i)
        if (!Pages.contains(FPages[i])) SetVisibleSilent(i, Visible);
    Changed();
}

TFormOptionsDlg::TFormOptionsDlg(QWidget* AOwner)
    : TFormMinMax(AOwner), FPageControlMain(new QTabWidget(this)), FPageList(FPageControlMain),
      FPanelTree(new QWidget(this)),
      FTreeViewMain(new QTreeWidget(FPanelTree)),
      FButtonHelp(new QPushButton(Rtl::Translate(QStringLiteral("Hilfe")), this)),
      FButtonOK(new QPushButton(Rtl::Translate(QStringLiteral("OK")), this)),
      FButtonCancel(new QPushButton(Rtl::Translate(QStringLiteral("Abbrechen")), this)) {
    setObjectName(QStringLiteral("FormOptionsDlg"));
    SetSavePos(spNever);
    SetSaveSize(ssNever);
    FPageControlMain->setObjectName(QStringLiteral("PageControlMain"));
    FPanelTree->setObjectName(QStringLiteral("PanelTree"));
    FTreeViewMain->setObjectName(QStringLiteral("TreeViewMain"));
    FTreeViewMain->setHeaderHidden(true);
    FTreeViewMain->setRootIsDecorated(false);
    FTreeViewMain->setColumnCount(1);
    FTreeViewMain->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* treeLayout = new QVBoxLayout(FPanelTree);
    treeLayout->setContentsMargins(0, 0, 0, 0);
    treeLayout->addWidget(FTreeViewMain);
    FPanelTree->setFixedWidth(Scale(150));

    auto* layout = new QVBoxLayout(this);
    auto* body = new QHBoxLayout;
    body->addWidget(FPanelTree);
    body->addWidget(FPageControlMain, 1);
    layout->addLayout(body, 1);
    auto* buttons = new QHBoxLayout;
    FButtonBar = buttons;
    FButtonHelp->setObjectName(QStringLiteral("ButtonHelp"));
    FButtonHelp->setVisible(false);
    FButtonOK->setObjectName(QStringLiteral("ButtonOK"));
    FButtonOK->setDefault(true);
    FButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    buttons->addWidget(FButtonHelp);
    buttons->addStretch();
    buttons->addWidget(FButtonOK);
    buttons->addWidget(FButtonCancel);
    layout->addLayout(buttons);

    connect(FButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
    connect(FButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(FTreeViewMain, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* Item) {
        if (Item) FPageControlMain->setCurrentIndex(Item->data(0, Qt::UserRole).toInt());
    });
    FPageList.OnVisibleChange = [this](QObject*) { RefreshTree(); };
    RefreshTree();
}

void TFormOptionsDlg::SetWantTree(bool Value) {
    FWantTree = Value;
    RefreshTree();
}

void TFormOptionsDlg::AddPage(QWidget* Page, const QString& Caption) {
    FPageControlMain->addTab(Page, Caption);
    Page->setProperty(cVisibleTag, 1);
    FPageList.RefreshList();
    RefreshTree();
}

void TFormOptionsDlg::RefreshTree() {
    FPanelTree->setVisible(FWantTree);
    FPageControlMain->tabBar()->setVisible(!FWantTree);
    FTreeViewMain->clear();
    for (int32_t i = 0; i < FPageControlMain->count(); ++i) {
        const bool visible = FPageList.Visible(FPageList.IndexOf(FPageControlMain->widget(i)));
        FPageControlMain->setTabVisible(i, visible);
        if (!FWantTree || !visible) continue;
        auto* node = new QTreeWidgetItem(FTreeViewMain, {FPageControlMain->tabText(i)});
        node->setData(0, Qt::UserRole, i);
    }
    if (QTreeWidgetItem* first = FTreeViewMain->topLevelItem(0))
        FTreeViewMain->setCurrentItem(first);
    else if (!FWantTree)
        for (int32_t i = 0; i < FPageControlMain->count(); ++i)
            if (FPageControlMain->isTabVisible(i)) {
                if (!FPageControlMain->isTabVisible(FPageControlMain->currentIndex()))
                    FPageControlMain->setCurrentIndex(i);
                break;
            }
}

void TFormOptionsDlg::showEvent(QShowEvent* Event) {
    TFormMinMax::showEvent(Event);
    if (FWantTree && !FTreeViewMain->currentItem())
        if (QTreeWidgetItem* first = FTreeViewMain->topLevelItem(0))
            FTreeViewMain->setCurrentItem(first);
}

void TFormOptionsDlg::ButtonOKClick() {
    OkProcess();
    if (OnOk) OnOk(this);
    accept();
}
