#include "core/controls/FormParentTree.h"

#include "base/forms/YRKComCtrlsWidgets.h"
#include "base/help/HelpFunc.h"
#include "base/rtl/Translate.h"
#include "core/controls/AAGroupBox.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/controls/ItemControls.h"
#include "core/framework/CompCalcLinkItems.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QHeaderView>
#include <QSplitter>
#include <QToolBar>
#include <QTreeWidget>

namespace {

QString Tr(const char* Text) {
    return Rtl::Translate(QString::fromUtf8(Text));
}

// The control of a node, forgotten when the control is freed meanwhile.
constexpr int cControlRole = Qt::UserRole + 1;

QWidget* ControlOfNode(const QTreeWidgetItem* Node) {
    return Node ? Node->data(0, cControlRole).value<QPointer<QWidget>>().data() : nullptr;
}

QString NameOf(const QWidget* Control) {
    return Control->objectName().isEmpty() ? Tr("<Kein Name>") : Control->objectName();
}

QString ClassNameOf(const QObject* Object) {
    return QString::fromLatin1(Object->metaObject()->className());
}

int32_t HelpContextOf(QWidget* Control) {
    return HelpFunc::HlpInfoClass().GetCtrlHelpContext(Control, -1, QString(), -1);
}

QList<QWidget*> ChildWidgets(const QWidget* Control) {
    QList<QWidget*> children;
    for (QObject* child : Control->children())
        if (auto* w = qobject_cast<QWidget*>(child); w && !w->isWindow()) children.append(w);
    return children;
}

QString CaptionOf(const QWidget* Control) {
    for (const char* name : {"Caption", "text", "title"}) {
        const QVariant v = Control->property(name);
        if (v.isValid() && v.canConvert<QString>()) return v.toString();
    }
    return Control->windowTitle();
}

QPointer<TFormParentTree> gInstance;

} // namespace

TFormParentTree::TFormParentTree(QWidget* AOwner) : QMainWindow(AOwner) {
    setObjectName(QStringLiteral("FormParentTree"));
    setWindowTitle(Tr("FormParentTree"));
    auto* bar = new QToolBar(this);
    CheckBoxClip = new QCheckBox(Tr("Automatische Zwischenablage"), bar);
    CheckBoxClip->setObjectName(QStringLiteral("CheckBoxClip"));
    CheckBoxFQ = new QCheckBox(Tr("Fluvon-spezifische Anzeige"), bar);
    CheckBoxFQ->setObjectName(QStringLiteral("CheckBoxFQ"));
    CheckBoxFQ->setChecked(true);
    bar->addWidget(CheckBoxClip);
    bar->addWidget(CheckBoxFQ);
    addToolBar(bar);
    auto* splitter = new QSplitter(this);
    TreeViewParent = new TYRKTreeView(splitter);
    TreeViewParent->setObjectName(QStringLiteral("TreeViewParent"));
    TreeViewParent->setHeaderHidden(true);
    ListViewDetails = new QTreeWidget(splitter);
    ListViewDetails->setObjectName(QStringLiteral("ListViewDetails"));
    ListViewDetails->setRootIsDecorated(false);
    ListViewDetails->setHeaderLabels({Tr("Eigenschaft"), Tr("Wert")});
    ListViewDetails->header()->resizeSection(0, 100);
    ListViewDetails->header()->resizeSection(1, 300);
    setCentralWidget(splitter);
    StatusBar = new TYRKStatusBar(this);
    setStatusBar(StatusBar);
    connect(TreeViewParent, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* Current) { ShowDetails(Current); });
    connect(CheckBoxFQ, &QCheckBox::clicked, this, [this] { Import(FBox); });
}

void TFormParentTree::Import(QWidget* Box) {
    FBox = Box;
    TreeViewParent->clear();
    ListViewDetails->clear();
    if (Box) AddNode(Box, nullptr);
    TreeViewParent->expandAll();
}

void TFormParentTree::AddNode(QWidget* Control, QTreeWidgetItem* Parent) {
    auto* node = Parent ? new QTreeWidgetItem(Parent) : new QTreeWidgetItem(TreeViewParent);
    node->setData(0, cControlRole, QVariant::fromValue(QPointer<QWidget>(Control)));
    if (!CheckBoxFQ->isChecked()) {
        node->setText(0, NameOf(Control) + QLatin1Char('.') + ClassNameOf(Control));
        for (QWidget* child : ChildWidgets(Control))
            AddNode(child, node);
        return;
    }
    auto* box = qobject_cast<TCustomAutoAlignGroupBox*>(Control);
    if (const TCalcItem* item = ItemControls::ItemOfControl(Control))
        node->setText(0, item->GetCaption() + QStringLiteral(" - ") + item->GetShortCaption() +
                             QStringLiteral(": ") + ClassNameOf(Control));
    else if (box)
        node->setText(0, box->Caption() + QStringLiteral(" [") +
                             QString::number(HelpContextOf(Control)) + QLatin1Char(']'));
    else
        node->setText(0, NameOf(Control) + QStringLiteral(": ") + ClassNameOf(Control));
    if (box) {
        const int32_t count = box->GetSortedControlCount();
        for (int32_t i = 0; i < count; ++i)
            if (QWidget* child = box->GetSortControl(i)) AddNode(child, node);
    } else if (!qobject_cast<TCalcNumContainer*>(Control)) {
        for (QWidget* child : ChildWidgets(Control))
            AddNode(child, node);
    }
}

void TFormParentTree::ShowDetails(QTreeWidgetItem* Node) {
    ListViewDetails->clear();
    QWidget* control = ControlOfNode(Node);
    if (!control) return;
    auto add = [this](const QString& Name, const QString& Value) {
        new QTreeWidgetItem(ListViewDetails, {Name, Value});
    };
    add(QStringLiteral("Name"), control->objectName());
    add(QStringLiteral("Caption"), CaptionOf(control));
    add(QStringLiteral("ContextID"), QString::number(HelpContextOf(control)));
    const TCalcItem* item = ItemControls::ItemOfControl(control);
    if (!item) return;
    add(QStringLiteral("Item.Class"), ClassNameOf(item));
    add(QStringLiteral("Item.Name"), item->Name());
    add(QStringLiteral("Item.LongCaption"), item->GetCaption());
    add(QStringLiteral("Item.ShortCaption"), item->GetShortCaption());
    add(QStringLiteral("Item.Text"), item->GetText());
    add(QStringLiteral("Item.DisplayText"), item->GetDisplayText());
    if (CheckBoxClip->isChecked())
        if (QClipboard* clipboard = QGuiApplication::clipboard())
            clipboard->setText(item->GetCaption());
}

QString TFormParentTree::Detail(const QString& Name) const {
    for (int i = 0; i < ListViewDetails->topLevelItemCount(); ++i)
        if (ListViewDetails->topLevelItem(i)->text(0) == Name)
            return ListViewDetails->topLevelItem(i)->text(1);
    return QString();
}

namespace FormParentTree {

TFormParentTree* ShowParentTree(TCustomAutoAlignGroupBox* Box) {
    if (!gInstance) {
        gInstance = new TFormParentTree;
        // Lives as long as the program runs.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] { delete gInstance.data(); });
    }
    gInstance->show();
    gInstance->Import(Box);
    return gInstance;
}

TFormParentTree* Instance() {
    return gInstance;
}

} // namespace FormParentTree
