/*
 * Runs a modal dialog in which the user moves named child objects of a window between an offered
 * list on the left and a chosen list on the right. The setters store the input and rebuild both
 * lists; they stay empty until an owner form is set. From then on the list widgets hold the
 * working state, and the string list is rewritten from the right one only when Execute ends with
 * acceptance. In separator mode the right list may also hold group breaks, stored as empty
 * strings, so its order carries meaning. The TDontPrint methods at the end wrap this for two of
 * its lists and copy the result back on acceptance.
 */
#include "core/print/FComponentSelection.h"

#include "base/forms/YRKComCtrls.h"
#include "base/rtl/Translate.h"
#include "core/print/UDontPrint.h"
#include "core/windows/UcxControlProcs.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The entry's component name; empty for a group break.
constexpr int cNameRole = Qt::UserRole + 1;

// Function-local static shared by all dialogs and returned by reference, so that SetExecHook can
// replace it. An empty hook means the dialog is really shown.
TComponentSelectionHook& ExecHook() {
    static TComponentSelectionHook hook;
    return hook;
}

// Missing role data also reads as an empty string, so an entry built without cNameRole counts as a
// break. A null item does not.
bool IsSeparator(const QListWidgetItem* Item) {
    return Item && Item->data(cNameRole).toString().isEmpty();
}

QListWidget* NewList(QWidget* Parent) {
    auto* list = new QListWidget(Parent);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    return list;
}

} // namespace

TFormComponentSelection::TFormComponentSelection(QWidget* AOwner) : TFormMinMax(AOwner) {
    setObjectName(QStringLiteral("FormComponentSelection"));
    setWindowTitle(Rtl::Translate(QStringLiteral("Komponenten waehlen")));
    SetSavePos(spClose);
    SetSaveSize(ssClose);
    resize(640, 420);

    cxListBoxFrom = NewList(this);
    cxListBoxFrom->setObjectName(QStringLiteral("cxListBoxFrom"));
    cxListBoxTo = NewList(this);
    cxListBoxTo->setObjectName(QStringLiteral("cxListBoxTo"));

    // Each action belongs to the dialog. An empty hint falls back to the caption, as for the two
    // move actions.
    const auto action = [this](const QString& Name, const QString& Caption, const QString& Hint,
                               QStyle::StandardPixmap Icon) {
        auto* a = new QAction(style()->standardIcon(Icon), Rtl::Translate(Caption), this);
        a->setObjectName(Name);
        a->setToolTip(Rtl::Translate(Hint.isEmpty() ? Caption : Hint));
        return a;
    };
    ActionAdd = action(QStringLiteral("ActionAdd"), QStringLiteral("Komponente hinzufuegen"),
                       QStringLiteral("Fuegt die Komponente der rechten Liste hinzu"),
                       QStyle::SP_ArrowRight);
    ActionDel = action(QStringLiteral("ActionDel"), QStringLiteral("Komponente entfernen"),
                       QStringLiteral("Entfernt die Komponente aus der rechten Liste"),
                       QStyle::SP_ArrowLeft);
    ActionUp = action(QStringLiteral("ActionUp"), QStringLiteral("Nach oben"), QString(),
                      QStyle::SP_ArrowUp);
    ActionDown = action(QStringLiteral("ActionDown"), QStringLiteral("Nach unten"), QString(),
                        QStyle::SP_ArrowDown);
    connect(ActionAdd, &QAction::triggered, this, [this] { AddClick(); });
    connect(ActionDel, &QAction::triggered, this, [this] { DelClick(); });
    connect(ActionUp, &QAction::triggered, this, [this] { Move(-1); });
    connect(ActionDown, &QAction::triggered, this, [this] { Move(1); });
    // A double click or Enter on an entry moves it to the other list.
    connect(cxListBoxFrom, &QListWidget::itemActivated, this, [this] { AddClick(); });
    connect(cxListBoxTo, &QListWidget::itemActivated, this, [this] { DelClick(); });

    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("ToolBarMove"));
    bar->setOrientation(Qt::Vertical);
    bar->addAction(ActionAdd);
    bar->addAction(ActionDel);
    bar->addSeparator();
    bar->addAction(ActionUp);
    bar->addAction(ActionDown);

    const auto column = [this](const QString& Caption, QListWidget* List) {
        auto* box = new QVBoxLayout;
        auto* label = new QLabel(Rtl::Translate(Caption), this);
        label->setBuddy(List);
        box->addWidget(label);
        box->addWidget(List);
        return box;
    };
    auto* lists = new QHBoxLayout;
    // Both lists share the width beside the tool bar.
    lists->addLayout(column(QStringLiteral("Verfuegbare Komponenten:"), cxListBoxFrom), 1);
    lists->addWidget(bar, 0, Qt::AlignVCenter);
    lists->addLayout(column(QStringLiteral("Ausgewaehlte Komponenten:"), cxListBoxTo), 1);

    ButtonOK = new QPushButton(Rtl::Translate(QStringLiteral("OK")), this);
    ButtonOK->setObjectName(QStringLiteral("ButtonOK"));
    ButtonOK->setDefault(true);
    ButtonCancel = new QPushButton(Rtl::Translate(QStringLiteral("Abbrechen")), this);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    connect(ButtonOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ButtonOK);
    buttons->addWidget(ButtonCancel);

    auto* main = new QVBoxLayout(this);
    main->addLayout(lists, 1);
    main->addLayout(buttons);
    setTabOrder(cxListBoxFrom, cxListBoxTo);
    setTabOrder(cxListBoxTo, ButtonOK);
    setTabOrder(ButtonOK, ButtonCancel);
    // Needs ActionUp and ActionDown to exist, so it comes after their creation.
    RefreshActions();
}

// Display text only; breaks are recognised by their empty name role, never by these dashes.
QString TFormComponentSelection::SeparatorText() {
    return QString(20, u'-');
}

void TFormComponentSelection::SetOwnerForm(QWidget* Value) {
    FOwnerForm = Value;
    RefreshListBoxes();
}

void TFormComponentSelection::SetComponentList(const QStringList& Value) {
    FComponentList = Value;
    RefreshListBoxes();
}

void TFormComponentSelection::SetClassList(const QStringList& Value) {
    FClassList = Value;
    RefreshListBoxes();
}

void TFormComponentSelection::SetWantSeparator(bool Value) {
    FWantSeparator = Value;
    RefreshListBoxes();
    RefreshActions();
}

// Searches the whole child tree, not just direct children, and includes non-widgets such as named
// actions. The list is built anew on each call.
QList<QObject*> TFormComponentSelection::Components() const {
    QList<QObject*> result;
    if (!FOwnerForm) return result;
    for (QObject* o : FOwnerForm->findChildren<QObject*>()) {
        const QString name = o->objectName();
        // Parts that Qt adds to its widgets are no components of the window.
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_"))) continue;
        result << o;
    }
    return result;
}

// With duplicate names the first object found wins, the same one RefreshListBoxes offers.
QObject* TFormComponentSelection::ComponentOf(const QString& Name) const {
    if (Name.isEmpty()) return nullptr;
    for (QObject* o : Components())
        if (o->objectName() == Name) return o;
    return nullptr;
}

QListWidgetItem* TFormComponentSelection::NewEntry(QObject* Component) const {
    auto* item = new QListWidgetItem;
    if (!Component) {
        item->setText(SeparatorText());
        return item;
    }
    // The text reads like "Edit1 [QLineEdit]" and serves display and sorting; the bare name goes
    // into the role, from which the result is read back.
    item->setText(Component->objectName() + QStringLiteral(" [") +
                  QString::fromLatin1(Component->metaObject()->className()) + u']');
    item->setData(cNameRole, Component->objectName());
    return item;
}

// Rebuilds both lists from the stored settings, so moves made in the widgets but not yet taken
// over by RefreshComponentList are lost.
void TFormComponentSelection::RefreshListBoxes() {
    cxListBoxFrom->clear();
    cxListBoxTo->clear();
    if (!FOwnerForm) return;
    QStringList offered;
    for (QObject* o : Components()) {
        const QString name = o->objectName();
        // Names already chosen are not offered again, and a repeated object name appears once.
        if (offered.contains(name) || FComponentList.contains(name)) continue;
        // An empty class list lets everything through. Otherwise the class name must match
        // exactly; derived classes do not count. The right list is not filtered this way.
        if (!FClassList.isEmpty() &&
            !FClassList.contains(QString::fromLatin1(o->metaObject()->className())))
            continue;
        offered << name;
        cxListBoxFrom->addItem(NewEntry(o));
    }
    if (FWantSeparator) cxListBoxFrom->addItem(NewEntry(nullptr));
    SortFrom();
    // With separators, "A", "", "B" shows as A, dashes, B and is read back unchanged. Without
    // them, names that find no component are left out, and so are missing from the result after
    // OK.
    for (const QString& line : FComponentList) {
        if (QObject* o = ComponentOf(line))
            cxListBoxTo->addItem(NewEntry(o));
        else if (FWantSeparator) // a break, or a component that is gone
            cxListBoxTo->addItem(NewEntry(nullptr));
    }
}

void TFormComponentSelection::SortFrom() {
    QList<QListWidgetItem*> items;
    // takeItem hands ownership over without deleting, so the entries survive until addItem gives
    // them back to the list.
    while (cxListBoxFrom->count() > 0)
        items << cxListBoxFrom->takeItem(0);
    // Breaks sort to the front, which CheckSeparator relies on; the rest follow by text, ignoring
    // case.
    std::stable_sort(items.begin(), items.end(), [](QListWidgetItem* A, QListWidgetItem* B) {
        if (IsSeparator(A) != IsSeparator(B)) return IsSeparator(A);
        return A->text().compare(B->text(), Qt::CaseInsensitive) < 0;
    });
    for (QListWidgetItem* item : items)
        cxListBoxFrom->addItem(item);
}

// Keeps exactly one break at the top of the left list in separator mode, so there is always
// another to add, and removes leading breaks otherwise. It looks only at the top, so after entries
// come back SortFrom must run first. Example: two breaks moved back make three in front, and the
// loop deletes two.
void TFormComponentSelection::CheckSeparator() {
    if (FWantSeparator) {
        if (cxListBoxFrom->count() == 0 || !IsSeparator(cxListBoxFrom->item(0)))
            cxListBoxFrom->insertItem(0, NewEntry(nullptr));
        while (cxListBoxFrom->count() > 1 && IsSeparator(cxListBoxFrom->item(1)))
            delete cxListBoxFrom->takeItem(1);
    } else {
        while (cxListBoxFrom->count() > 0 && IsSeparator(cxListBoxFrom->item(0)))
            delete cxListBoxFrom->takeItem(0);
    }
}

void TFormComponentSelection::AddClick() {
    UcxControlProcs::ListBoxMoveSelected(*cxListBoxFrom, *cxListBoxTo);
    CheckSeparator();
}

void TFormComponentSelection::DelClick() {
    UcxControlProcs::ListBoxMoveSelected(*cxListBoxTo, *cxListBoxFrom);
    SortFrom();
    CheckSeparator();
}

// Moves the current entry, not the whole selection. Without a current row, or at either end,
// nothing happens.
void TFormComponentSelection::Move(int Step) {
    const int row = cxListBoxTo->currentRow();
    const int target = row + Step;
    if (row < 0 || target < 0 || target >= cxListBoxTo->count()) return;
    QListWidgetItem* item = cxListBoxTo->takeItem(row);
    // The target index holds after the removal too: in A, B, C with row 0 and Step 1, taking A
    // leaves B, C, and inserting at 1 gives B, A, C.
    cxListBoxTo->insertItem(target, item);
    cxListBoxTo->clearSelection();
    cxListBoxTo->setCurrentItem(item);
    item->setSelected(true);
}

// Reordering is available only in separator mode, where position decides which group an entry
// belongs to.
void TFormComponentSelection::RefreshActions() {
    ActionUp->setEnabled(FWantSeparator);
    ActionDown->setEnabled(FWantSeparator);
}

// Breaks have no name role and therefore come out as empty strings, the form RefreshListBoxes
// reads.
void TFormComponentSelection::RefreshComponentList() {
    FComponentList.clear();
    for (int row = 0; row < cxListBoxTo->count(); ++row)
        FComponentList << cxListBoxTo->item(row)->data(cNameRole).toString();
}

// A set hook replaces the modal loop and its return value is treated like that of exec. On any
// result but Accepted the component list keeps its previous content.
int TFormComponentSelection::Execute() {
    const int result = ExecHook() ? ExecHook()(*this) : exec();
    if (result == QDialog::Accepted) RefreshComponentList();
    return result;
}

// Returns the previous hook so that the caller can put it back later.
TComponentSelectionHook TFormComponentSelection::SetExecHook(TComponentSelectionHook Hook) {
    TComponentSelectionHook old = std::move(ExecHook());
    ExecHook() = std::move(Hook);
    return old;
}

// ---------------------------------------------------------------------------
// The edits of the window's lists

namespace {

// Returns true when the dialog was accepted, even if nothing changed; on cancel List is untouched.
bool EditList(TDontPrint& Owner, QStringList& List, const QStringList& Classes, bool Separators) {
    TFormComponentSelection form(YRKComCtrls::DialogOwner());
    form.SetWantSeparator(Separators);
    form.SetClassList(Classes);
    form.SetComponentList(List);
    // Set last: the earlier setters find no owner form and leave the lists empty, so they are
    // filled just once, with all settings in place.
    form.SetOwnerForm(qobject_cast<QWidget*>(Owner.parent()));
    if (form.Execute() != QDialog::Accepted) return false;
    List = form.ComponentList();
    return true;
}

} // namespace

// Offers components of every class, without group breaks.
bool TDontPrint::EditComponentList() {
    QStringList list = FComponentList;
    if (!EditList(*this, list, {}, false)) return false;
    FComponentList = list;
    return true;
}

// Offers only three table classes and allows breaks, so the stored list can hold empty strings
// between groups of names.
bool TDontPrint::EditTableClasses() {
    QStringList list = FTableEquiList;
    if (!EditList(*this, list,
                  {QStringLiteral("TDescriptionListView"), QStringLiteral("TValList"),
                   QStringLiteral("TCalcControlGrid")},
                  true))
        return false;
    FTableEquiList = list;
    return true;
}
