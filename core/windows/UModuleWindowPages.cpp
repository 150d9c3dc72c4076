#include "core/windows/UModuleWindowPages.h"

#include "core/controls/AAGroupBox.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/controls/ItemControls.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/windows/FFluvon.h"

#include <QScrollArea>
#include <QTabWidget>

namespace UModuleWindowPages {

namespace {

constexpr int cTopMargin = 24;
constexpr int cWidth = 492;

int NextTop(const QWidget* Parent) {
    int top = cTopMargin;
    for (const QObject* child : Parent->children())
        if (auto* widget = qobject_cast<const QWidget*>(child); widget && !widget->isWindow())
            top = std::max(top, widget->geometry().bottom() + 3);
    return top;
}

} // namespace

TAutoAlignGroupBox* AddPage(TFormFluvonMain& Window, const QString& Caption,
                            const QString& GroupCaption) {
    auto* sheet = new QWidget;
    sheet->setObjectName(QStringLiteral("TabSheet%1").arg(Window.PageControlDialog->count() + 1));
    Window.PageControlDialog->addTab(sheet, Caption);
    auto* scroll = new QScrollArea(sheet);
    scroll->setObjectName(sheet->objectName() + QStringLiteral("ScrollBox"));
    scroll->setWidgetResizable(false);
    auto* content = new QWidget;
    content->resize(cWidth + 20, 2000);
    scroll->setWidget(content);
    auto* box = new TAutoAlignGroupBox(content);
    box->setObjectName(sheet->objectName() + QStringLiteral("Group"));
    box->SetCaption(GroupCaption);
    box->setGeometry(0, 0, cWidth + 10, 2000);
    return box;
}

TAutoAlignGroupBox* AddGroup(TCustomAutoAlignGroupBox* Parent, const QString& Caption) {
    auto* box = new TAutoAlignGroupBox(Parent);
    box->setObjectName(
        ItemControls::FindUniqueName(Parent->window(), QStringLiteral("AutoAlignGroupBox")));
    box->SetCaption(Caption);
    box->setGeometry(3, NextTop(Parent), cWidth, cTopMargin);
    return box;
}

void AddControl(TCustomAutoAlignGroupBox* Group, QWidget* Control) {
    Control->setParent(Group);
    Control->move(5, NextTop(Group));
    Control->show();
    Group->resize(Group->width(), std::max(Group->height(), Control->geometry().bottom() + 5));
}

QList<QWidget*> AddItems(TFormFluvonMain& Window, TCustomAutoAlignGroupBox* Group,
                         const QStringList& Names) {
    QList<QWidget*> result;
    TAncestorCalcModule* document = Window.SuperCalcModule();
    if (!document) return result;
    for (const QString& name : Names) {
        TCalcItem* item = document->CalcItemByName(name);
        if (!item) continue;
        QWidget* control = ItemControls::NewDefaultControlOfItem(
            item, Window.CalcSource, QString(), Group, &Window, nullptr, nullptr, false);
        if (!control) continue;
        AddControl(Group, control);
        result << control;
    }
    return result;
}

void DeletePages(TFormFluvonMain& Window) {
    if (!Window.PageControlDialog) return;
    while (Window.PageControlDialog->count() > 0)
        delete Window.PageControlDialog->widget(0);
}

} // namespace UModuleWindowPages
