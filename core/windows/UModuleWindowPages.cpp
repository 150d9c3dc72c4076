#include "core/windows/UModuleWindowPages.h"

#include "base/controls/YRKExtCtrls.h"
#include "base/declarations/FQExceptions.h"
#include "base/declarations/UsefulClasses.h"
#include "base/forms/GraphicProc.h"
#include "base/forms/YRKProcs.h"
#include "base/rtl/Translate.h"
#include "core/controls/AAGroupBox.h"
#include "core/controls/AAGroupBoxMultiSwitch.h"
#include "core/controls/CalcControlGrid.h"
#include "core/controls/CalcValueDialog.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/controls/ItemControls.h"
#include "core/controls/StdCalcControls.h"
#include "core/framework/AddDatasPanel.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/windows/FFluvon.h"

#include <QAction>
#include <QEvent>
#include <QFontMetrics>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace UModuleWindowPages {

namespace {

constexpr int cTopMargin = 24;
// Room on either side of a control in its group, and of a group in the page.
constexpr int cControlMargin = 5;
constexpr int cGroupMargin = 3;

// The height of a control as the group's layout measures it: a nested box
// counts with the height it had when it first aligned. Once it has aligned
// its states (or hidden them all) it may stand higher or lower; a control
// placed below it by its present height, or a group's bottom set by it,
// would keep the difference as space, overlapping the controls above or
// leaving a gap.
int MeasuredHeight(const QWidget* Control) {
    if (const auto* box = qobject_cast<const TCustomAutoAlignGroupBox*>(Control))
        if (box->OrigHeight() != 0) return box->OrigHeight();
    return Control->height();
}

// Keeps the content of a page's scroll box as high as the box it holds, so
// that the scroll range ends with the box's last row.
class TFollowBoxHeight : public QObject {
public:
    TFollowBoxHeight(QWidget* Content, QWidget* Box) : QObject(Content), FContent(Content) {
        Box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        if (Event->type() == QEvent::Resize || Event->type() == QEvent::Move) {
            const auto* box = static_cast<QWidget*>(Watched);
            const int height = box->y() + box->height();
            if (height != FContent->height()) FContent->resize(FContent->width(), height);
        }
        return QObject::eventFilter(Watched, Event);
    }

private:
    QWidget* FContent;
};

// Below the children of Parent but the one being placed: a control made
// with Parent as its parent would otherwise go below its own first size.
int NextTop(const QWidget* Parent, const QWidget* Placed) {
    int top = cTopMargin;
    for (const QObject* child : Parent->children())
        if (auto* widget = qobject_cast<const QWidget*>(child);
            widget && widget != Placed && !widget->isWindow())
            top = std::max(top, widget->y() + MeasuredHeight(widget) + 2);
    return top;
}

// Wide enough for a field of the window's column grid with its margins.
int GroupWidth(const TFormFluvonMain& Window) {
    return Window.CalcNumContAllign->ScaledWidth() + 2 * YRKProcs::Scale(cControlMargin);
}

void ShareFieldLook(TCustomAutoAlignGroupBox* Box, TCalcNumContParam* Params,
                    TCalcNumContAllign* Allign) {
    Box->SetCalcNumContParam(Params);
    Box->SetCalcNumContAllign(Allign);
}

void SetIfPresent(QObject* Object, const char* Name, const QVariant& Value) {
    if (Object->metaObject()->indexOfProperty(Name) >= 0) Object->setProperty(Name, Value);
}

// Width of the read-only edits beside the author fields of the header group
// (unscaled), at least; wider where the font needs it for a date with time.
constexpr int cReadOnlyEditWidth = 113;
// Room between two controls of one row.
constexpr int cRowGap = 4;

int Unscaled(int Pixels) {
    const int hundred = YRKProcs::Scale(100);
    return hundred == 100 ? Pixels : (Pixels * 100 + hundred / 2) / hundred;
}

int ReadOnlyEditWidth(const QWidget* Edit) {
    const QFontMetrics metrics(Edit->font());
    int text = 0;
    for (const char* sample : {"28.12.2000 23:58:58", "12/28/2000 23:58:58"})
        text = std::max(text, metrics.horizontalAdvance(QLatin1String(sample)));
    // The edit's frame and text margins.
    return std::max(YRKProcs::Scale(cReadOnlyEditWidth), text + YRKProcs::Scale(12));
}

// The column grid of the fields that share their row with a control Room
// (unscaled) wide: as Allign, that much narrower, the label column kept and
// the room taken from the edit. Made once per window and room.
TCalcNumContAllign* NarrowerAllign(TCalcNumContAllign* Allign, int Room) {
    QObject* owner = Allign->parent() ? Allign->parent() : Allign;
    const QString name = Allign->objectName() + QStringLiteral("Beside%1").arg(Room);
    if (auto* found = owner->findChild<TCalcNumContAllign*>(name, Qt::FindDirectChildrenOnly))
        return found;
    auto* narrow = new TCalcNumContAllign(owner);
    narrow->setObjectName(name);
    const int fromEdit = std::min(Room, Allign->EditWidth());
    narrow->SetWidth(std::max(0, Allign->Width() - Room));
    narrow->SetEditWidth(Allign->EditWidth() - fromEdit);
    narrow->SetButtonWidth(std::max(0, Allign->ButtonWidth() - (Room - fromEdit)));
    narrow->SetRadioWidth(Allign->RadioWidth());
    return narrow;
}

} // namespace

// ---- Class and creation ----

void TWindowClassUnit::Initialize() {
    if (fCount++ == 0) ClassRegistry::RegisterClass(fInfo);
}

void TWindowClassUnit::Finalize() {
    if (fCount == 0) return;
    if (--fCount == 0) ClassRegistry::UnRegisterClass(fInfo);
}

void SwitchDocumentOn(TFormFluvonMain& Window) {
    TAncestorCalcModule* document = Window.SuperCalcModule();
    if (!document) return;
    document->SetActive(true);
    // What the window calculated while it was made is where the person
    // starts: a fresh window has nothing to undo.
    if (auto* scm = qobject_cast<TSuperCalcModule*>(document); scm && scm->GetUseHistory()) {
        scm->InitHistory();
        if (QAction* undo = Window.FrameAction(QStringLiteral("ActionUndo")))
            undo->setEnabled(scm->GetCanUndo());
    }
}

void LinkDocument(TFormFluvonMain& Window, TAncestorCalcModule* Document, const QString& Name) {
    Document->setObjectName(Name);
    Document->SetEnabled(true);
    Document->SetReadOnly(false);
    Window.CalcSource->SetLinkedCalcModule(Document);
}

// ---- Pages, headed groups and controls ----

TAutoAlignGroupBox* AddModulePage(TFormFluvonMain& Window, const QString& SheetName,
                                  const QString& Caption, int32_t HelpContext,
                                  TEDetailLevel Level) {
    auto* sheet = new QWidget;
    sheet->setObjectName(SheetName);
    Window.PageControlDialog->addTab(sheet, Caption);
    auto* layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new TYRKScrollBox(sheet);
    scroll->setObjectName(SheetName + QStringLiteral("ScrollBox"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(false);
    layout->addWidget(scroll);
    // The box is the scroll box's content: it takes the height of what it
    // stacks, and the scroll range follows.
    auto* box = new TAutoAlignGroupBox;
    box->setObjectName(SheetName + QStringLiteral("Group"));
    box->SetShowFrame({});
    box->AlignProps()->SetFixedWidth(fwDesigned);
    box->Frame()->SetLeft(5);
    box->Frame()->SetTop(0);
    box->HeadProps()->DetailButton()->SetVisible(false);
    box->HeadProps()->HeadLine()->SetVisible(false);
    box->SetDetailLevel(Level);
    box->setProperty("HelpContext", HelpContext);
    ShareFieldLook(box, Window.CalcNumContParam, Window.CalcNumContAllign);
    box->resize(GroupWidth(Window) + 2 * YRKProcs::Scale(cGroupMargin) + YRKProcs::Scale(5),
                cTopMargin);
    scroll->setWidget(box);
    return box;
}

TRecordPane AddRecordPane(QWidget* Window, int32_t Width, int32_t EditWidth, const QString& TopName,
                          TEDetailLevel Level) {
    TRecordPane pane;
    pane.Layout = new QVBoxLayout(Window);
    pane.Layout->setContentsMargins(4, 4, 4, 4);
    pane.Layout->setSpacing(4);

    QScrollArea* box = pane.ScrollBox = new QScrollArea(Window);
    box->setObjectName(QStringLiteral("ScrollBox1"));
    box->setWidgetResizable(false);
    box->setFrameShape(QFrame::NoFrame);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Window,
                     GraphicProc::ToQColor(GraphicProc::GetFQColor(cciColoredBg, 0)));
    box->setPalette(palette);
    box->setAutoFillBackground(true);
    pane.Layout->addWidget(box, 1);

    auto* params = new TCalcNumContParam(Window);
    params->setObjectName(QStringLiteral("CalcNumContParam1"));
    auto* allign = new TCalcNumContAllign(Window);
    allign->setObjectName(QStringLiteral("CalcNumContAllign1"));
    allign->SetWidth(Width - 50);
    allign->SetEditWidth(EditWidth);
    allign->SetButtonWidth(50);
    TAutoAlignGroupBox* top = pane.Top = new TAutoAlignGroupBox;
    top->setObjectName(TopName);
    top->SetShowFrame({});
    top->AlignProps()->SetFixedWidth(fwDesigned);
    top->Frame()->SetLeft(5);
    top->Frame()->SetTop(0);
    top->HeadProps()->DetailButton()->SetVisible(false);
    top->HeadProps()->HeadLine()->SetVisible(false);
    top->SetDetailLevel(Level);
    top->SetCalcNumContParam(params);
    top->SetCalcNumContAllign(allign);
    top->resize(Width - 30, 20);
    box->setWidget(top);
    return pane;
}

TAutoAlignGroupBox* AddHeadedGroup(TCustomAutoAlignGroupBox* Parent, const QString& Caption,
                                   int32_t HelpContext, TEDetailLevel Level,
                                   bool ResizeCalcControls) {
    auto* box = new TAutoAlignGroupBox(Parent);
    box->setObjectName(
        ItemControls::FindUniqueName(Parent->window(), QStringLiteral("AutoAlignGroupBox")));
    box->SetCaption(Caption);
    if (HelpContext != 0) box->setProperty("HelpContext", HelpContext);
    box->SetDetailLevel(Level);
    box->SetFixedHighDetail(false);
    box->Frame()->SetLeft(0);
    box->Frame()->SetTop(20);
    box->HeadProps()->HeadLine()->SetVisible(true);
    box->HeadProps()->DetailButton()->SetVisible(true);
    box->HeadProps()->DetailButton()->SetAlignment(taRightJustify);
    box->SetShowFrame({sfHeadLine, sfTop});
    TAlignProps* align = box->AlignProps();
    align->SetFixedWidth(fwParent);
    align->SetResizeCalcControls(ResizeCalcControls);
    align->Spaces()->SetAfterCalcGroupBox(0);
    align->Spaces()->SetAfterCalcRadioGroup(5);
    align->Spaces()->SetBeforeAutoAlignGroupBox(5);
    align->SetSpaceHorz(1);
    align->SetSpaceVert(1);
    align->SetShortLabelWidth(60);
    align->SetResizeLabel(rlUserSize);
    ShareFieldLook(box, Parent->CalcNumContParam(), Parent->CalcNumContAllign());
    const int left = Parent->Frame()->ScaledLeft();
    box->setGeometry(left, NextTop(Parent, box), Parent->width() - 2 * left, cTopMargin);
    return box;
}

QList<QWidget*> AddControls(TFormFluvonMain& Window, TCustomAutoAlignGroupBox* Group,
                            std::initializer_list<TControlRow> Rows, TEDetailLevel Level) {
    return AddControls(&Window, Window.CalcSource, Group, Rows, Level);
}

TAutoAlignGroupBox* AddCalculationHeader(TFormFluvonMain& Window, TCustomAutoAlignGroupBox* Page,
                                         int32_t HelpContext, TEDetailLevel Level) {
    using O = TEControlOption;
    TAutoAlignGroupBox* header =
        AddHeadedGroup(Page, Rtl::Translate(QStringLiteral("Berechnungskopf")), HelpContext, Level);
    AddControls(Window, header,
                {{"Identifier"},
                 {"Author"},
                 {"WhenCreated", {O::coReadOnlyEdit, O::coSameRow}},
                 {"Revisor"},
                 {"WhenModified", {O::coReadOnlyEdit, O::coSameRow}}},
                Level);
    auto* addDatas = new TAddDatasPanel(header);
    addDatas->setObjectName(QStringLiteral("AddDatasPanel1"));
    addDatas->SetCalcSource(Window.CalcSource);
    addDatas->SetDetailLevel(Level);
    AddControl(header, addDatas);
    return header;
}

QList<QWidget*> AddControls(QWidget* Owner, TCalcSource* Source, TCustomAutoAlignGroupBox* Group,
                            std::initializer_list<TControlRow> Rows, TEDetailLevel Level) {
    QList<QWidget*> result;
    // The form's calculation source is linked to the document before the
    // window binds it.
    TAncestorCalcModule* document = Source->GetLinkedCalcModule();
    if (!document)
        throw EFQInternal(QStringLiteral("UModuleWindowPages::AddControls: no document linked"));
    QWidget* previous = nullptr;
    for (const TControlRow& row : Rows) {
        const QString name = QString::fromLatin1(row.Item);
        TCalcItem* item = document->CalcItemByName(name);
        if (!item)
            throw EFQInternal(
                QStringLiteral("UModuleWindowPages::AddControls: no item %1").arg(name));
        const TControlOptions o = row.Options;
        const QString className =
            o.Contains(coCheckBox)       ? QStringLiteral("TCalcCheckBox")
            : o.Contains(coSwitchGroup)  ? QStringLiteral("TMultiSwitchGroupBox")
            : o.Contains(coReadOnlyEdit) ? QStringLiteral("TFQCalcEdit")
                                         : QStringLiteral("TCalcNumContainer");
        QWidget* control = ItemControls::NewControlOfItem(item, Source, className, QString(), Group,
                                                          Owner, Group->CalcNumContParam(),
                                                          Group->CalcNumContAllign(), false);
        if (!control)
            control = ItemControls::NewDefaultControlOfItem(item, Source, QString(), Group, Owner,
                                                            Group->CalcNumContParam(),
                                                            Group->CalcNumContAllign(), false);
        if (!control)
            throw EFQInternal(
                QStringLiteral("UModuleWindowPages::AddControls: no control for %1").arg(name));
        SetIfPresent(control, "DetailLevel", QVariant::fromValue(Level));
        if (auto* field = qobject_cast<TCalcNumContainer*>(control)) {
            field->SetMaxSignificiantDigits(o.Contains(coDigits11) ? 11 : 14);
            if (o.Contains(coList)) field->SetComboStyle(esDropDownList);
            if (o.Contains(coInteger)) field->SetNumberFormat(nfInteger);
            if (row.Switch) field->SetCalcSwitchName(QString::fromLatin1(row.Switch));
            if (row.Dialog) field->SetDialog(row.Dialog);
            if (o.Contains(coNoValueIcon))
                field->SetShowInfoIcons(TCalcInfoIcons::Range(iiNote, iiValue) -
                                        TCalcInfoIcons{iiValue});
        }
        if (auto* choice = qobject_cast<TMultiSwitchGroupBox*>(control))
            choice->SetCaption(row.Caption ? QString::fromUtf16(row.Caption)
                                           : QStringLiteral("Eingabe"));
        if (o.Contains(coReadOnlyEdit)) {
            SetIfPresent(control, "ReadOnly", true);
            control->resize(ReadOnlyEditWidth(control), control->height());
        }
        if (o.Contains(coSameRow) && previous) {
            // Beside the control before. Read-only edits keep their width;
            // other neighbours share the row.
            const int gap = YRKProcs::Scale(cRowGap);
            const int right = Group->width() - YRKProcs::Scale(cControlMargin);
            if (o.Contains(coReadOnlyEdit))
                control->resize(ReadOnlyEditWidth(control), control->height());
            else
                control->resize((right - previous->x() - gap) / 2, control->height());
            // A field of the window's column grid keeps the grid's width; it
            // takes a narrower grid that leaves the room.
            auto* field = qobject_cast<TCalcNumContainer*>(previous);
            if (TCalcNumContAllign* allign = field ? field->CalcNumContAllign() : nullptr)
                field->SetCalcNumContAllign(
                    NarrowerAllign(allign, Unscaled(control->width() + gap)));
            previous->resize(std::max(0, right - previous->x() - control->width() - gap),
                             previous->height());
            control->setParent(Group);
            control->move(previous->geometry().right() + 1 + gap, previous->y());
            // Shown as its item's detail level says (the header's dates only
            // in the full view, beside author and revisor), not by force:
            // shown here, it vanished with the next refresh of the page.
            if (auto* bound = dynamic_cast<TCalcBoundControl*>(control)) {
                control->setVisible(true);
                bound->RefreshVisible();
                bound->DataChange();
            } else {
                control->show();
            }
        } else {
            AddControl(Group, control);
        }
        // A choice of states whose switch holds its place stands from the
        // start, shown empty until its states are used.
        const auto* choice = qobject_cast<TMultiSwitchGroupBox*>(control);
        const bool holds =
            choice && choice->CalcMultiSwitch() && choice->CalcMultiSwitch()->GetHoldsPlace();
        if (o.Contains(coHidden) && !holds) {
            if (Group->metaObject()->indexOfProperty("Invisible") >= 0 &&
                control->metaObject()->indexOfProperty("Invisible") >= 0)
                control->setProperty("Invisible", true);
            else
                control->hide();
        }
        result << control;
        previous = control;
    }
    return result;
}

QList<QPushButton*> AddActionButtons(TCustomAutoAlignGroupBox* Group,
                                     std::initializer_list<QAction*> Actions, int32_t Width) {
    QList<QPushButton*> result;
    QPushButton* previous = nullptr;
    for (QAction* action : Actions) {
        auto* button = new QPushButton(Group);
        button->setObjectName(QStringLiteral("Button") + action->objectName().mid(6));
        button->resize(YRKProcs::Scale(Width), button->sizeHint().height());
        // The button follows its action: caption, hint, image and enabled state.
        const auto follow = [button, action] {
            button->setText(action->text());
            button->setToolTip(action->toolTip());
            button->setIcon(action->icon());
            button->setEnabled(action->isEnabled());
            button->setVisible(action->isVisible());
        };
        follow();
        QObject::connect(action, &QAction::changed, button, follow);
        QObject::connect(button, &QPushButton::clicked, action, &QAction::trigger);
        if (previous) {
            button->move(previous->geometry().right() + YRKProcs::Scale(cRowGap), previous->y());
            button->show();
        } else {
            AddControl(Group, button);
        }
        result << button;
        previous = button;
    }
    return result;
}

// ---- Pages from item tables ----

TAutoAlignGroupBox* AddPage(TFormFluvonMain& Window, const QString& Caption,
                            const QString& GroupCaption) {
    auto* sheet = new QWidget;
    sheet->setObjectName(QStringLiteral("TabSheet%1").arg(Window.PageControlDialog->count() + 1));
    Window.PageControlDialog->addTab(sheet, Caption);
    auto* scroll = new QScrollArea(sheet);
    scroll->setObjectName(sheet->objectName() + QStringLiteral("ScrollBox"));
    scroll->setWidgetResizable(false);
    const int width = GroupWidth(Window) + 2 * YRKProcs::Scale(cGroupMargin);
    auto* content = new QWidget;
    content->resize(width + 10, 2000);
    scroll->setWidget(content);
    auto* box = new TAutoAlignGroupBox(content);
    box->setObjectName(sheet->objectName() + QStringLiteral("Group"));
    box->SetCaption(GroupCaption);
    new TFollowBoxHeight(content, box);
    box->setGeometry(0, 0, width, 2000);
    ShareFieldLook(box, Window.CalcNumContParam, Window.CalcNumContAllign);
    return box;
}

TAutoAlignGroupBox* AddGroup(TCustomAutoAlignGroupBox* Parent, const QString& Caption) {
    auto* box = new TAutoAlignGroupBox(Parent);
    box->setObjectName(
        ItemControls::FindUniqueName(Parent->window(), QStringLiteral("AutoAlignGroupBox")));
    box->SetCaption(Caption);
    const int margin = YRKProcs::Scale(cGroupMargin);
    box->setGeometry(margin, NextTop(Parent, box), Parent->width() - 2 * margin, cTopMargin);
    ShareFieldLook(box, Parent->CalcNumContParam(), Parent->CalcNumContAllign());
    return box;
}

void RecreateGridControls(TCalcControlGrid* Grid) {
    const auto previous =
        CalcControlGrid::SetRecreateControlsDialog([](TFormCcgRecreateControls&) { return true; });
    const auto restore =
        qScopeGuard([&previous] { CalcControlGrid::SetRecreateControlsDialog(previous); });
    Grid->RecreateControls();
}

void AddControl(TCustomAutoAlignGroupBox* Group, QWidget* Control) {
    Control->setParent(Group);
    const int margin = YRKProcs::Scale(cControlMargin);
    // A nested box (the choice of a switch's states) spans the field column.
    if (qobject_cast<TCustomAutoAlignGroupBox*>(Control))
        Control->resize(Group->width() - 2 * margin, Control->height());
    Control->move(margin, NextTop(Group, Control));
    Control->show();
    Group->resize(Group->width(),
                  std::max(Group->height(), Control->y() + MeasuredHeight(Control) + 4));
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
            item, Window.CalcSource, QString(), Group, &Window, Group->CalcNumContParam(),
            Group->CalcNumContAllign(), false);
        if (!control) continue;
        AddControl(Group, control);
        result << control;
    }
    // The window's value dialogs name the items they serve: their fields
    // open them (the medium's field the substance selection).
    ItemControls::ConnectFQDialogs(&Window, Group);
    return result;
}

void DeletePages(TFormFluvonMain& Window) {
    if (!Window.PageControlDialog) return;
    while (Window.PageControlDialog->count() > 0)
        delete Window.PageControlDialog->widget(0);
}

void SetFieldWidthWithSwitches(TFormFluvonMain& Window, int32_t Width) {
    Window.CalcNumContAllign->SetWidth(Width);
    Window.CalcNumContParam->SetLongLabelWidth(Window.CalcNumContAllign->LongLabelWidth() -
                                               Window.CalcNumContParam->ShortLabelWidth() - 10);
}

void AddToStandardBar(TFormFluvonMain& Window, std::initializer_list<QAction*> Actions) {
    QToolBar* standard = Window.Bar(QStringLiteral("Standard"));
    if (!standard) return;
    standard->addSeparator();
    for (QAction* action : Actions)
        standard->addAction(action);
}

void InsertIntoCalculateMenu(TFormFluvonMain& Window, std::initializer_list<QAction*> Actions) {
    QMenu* calculate = Window.SubMenu(QStringLiteral("Berechnen"));
    if (!calculate) return;
    const QList<QAction*> entries = calculate->actions();
    QAction* before = entries.size() > 1 ? entries.at(1) : nullptr;
    for (QAction* action : Actions)
        calculate->insertAction(before, action);
}

TAutoAlignGroupBox* NamedGroup(TAutoAlignGroupBox* Group, const char* Name) {
    Group->setObjectName(QLatin1String(Name));
    return Group;
}

void ReleaseDocument(TFormFluvonMain& Window, TSuperCalcModule* Document) {
    if (Document) Document->AfterLastCalculate = nullptr;
    DeletePages(Window);
}

} // namespace UModuleWindowPages
