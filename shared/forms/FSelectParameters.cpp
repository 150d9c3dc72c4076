/*
 * Shows the parameters of a document's value list as an available and a selected list and moves
 * entries between them by button, double click or drag. A selection lives in three places: the
 * document's value list, FSelParams as the starting names, and the right-hand list as the user
 * arranges it. RefreshParamLists builds both lists from FSelParams, and OK carries the right-hand
 * list back through ApplyValues. Selections can also be saved and loaded as scheme files, after
 * which the window offers the scheme as the default.
 */
#include "shared/forms/FSelectParameters.h"

#include "base/forms/YRKComCtrls.h"
#include "base/rtl/Streams.h"
#include "base/rtl/Translate.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkItems.h"
#include "core/print/UTemplates.h"
#include "core/print/UValueList.h"
#include "core/windows/UMainOptions.h"

#include <QAction>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QScopedValueRollback>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace {

// Holds a QObject pointer of one of two kinds: a TIntObj that this window creates for a parameter
// known by its index, or a TCalcItem that belongs to the document. Code reading the role tells
// them apart with qobject_cast.
constexpr int cObjectRole = Qt::UserRole;

QString Tr(const char* Text) {
    return Rtl::Translate(QString::fromUtf8(Text));
}

QObject* ObjectOf(const QListWidgetItem* Entry) {
    return Entry ? Entry->data(cObjectRole).value<QObject*>() : nullptr;
}

// Returns the first row whose object satisfies Match, or -1. Match receives null for an entry
// without an object and has to cope with it.
template <class TMatch> int32_t IndexOfEntry(const QListWidget* List, TMatch Match) {
    for (int32_t row = 0; row < List->count(); ++row)
        if (Match(ObjectOf(List->item(row)))) return row;
    return -1;
}

// Calc items fail the cast and never match, so an index is compared just with entries that stand
// for an index.
int32_t IndexOfInt(const QListWidget* List, int32_t Value) {
    return IndexOfEntry(List, [Value](QObject* Object) {
        const auto* number = qobject_cast<TIntObj*>(Object);
        return number && number->Value() == Value;
    });
}

int32_t IndexOfObject(const QListWidget* List, const QObject* Object) {
    return IndexOfEntry(List, [Object](QObject* Held) { return Held == Object; });
}

// Fixed entries in bold, disabled ones in grey (silver while selected).
class TParamItemDelegate : public QStyledItemDelegate {
public:
    TParamItemDelegate(TFormSelectParameters* Form, QListWidget* List)
        : QStyledItemDelegate(List), fForm(Form), fList(List) {}

protected:
    void initStyleOption(QStyleOptionViewItem* Option, const QModelIndex& Index) const override {
        QStyledItemDelegate::initStyleOption(Option, Index);
        const QListWidgetItem* entry = fList->item(Index.row());
        if (fForm->IsFixed(entry)) Option->font.setBold(true);
        if (fForm->IsDisabled(entry)) {
            const bool selected = Option->state.testFlag(QStyle::State_Selected);
            const QColor colour = selected ? QColor(0xC0, 0xC0, 0xC0) : QColor(0x80, 0x80, 0x80);
            // The style paints with Text or HighlightedText depending on the selection, so both
            // get the colour.
            Option->palette.setColor(QPalette::Text, colour);
            Option->palette.setColor(QPalette::HighlightedText, colour);
        }
    }

private:
    TFormSelectParameters* fForm;
    QListWidget* fList;
};

// The selected list takes entries dragged from the available list and its
// own entries where the window allows them; both lists are changed by the
// window, never by the drag itself (the drop is answered as a copy).
class TSelectedListBox : public QListWidget {
public:
    TSelectedListBox(TFormSelectParameters* Form, QWidget* Parent)
        : QListWidget(Parent), fForm(Form) {
        setDragEnabled(true);
        setAcceptDrops(true);
        setDragDropMode(QAbstractItemView::DragDrop);
        // After a move the view where the drag began would remove the dragged row by itself,
        // although the window has already taken the entry out.
        setDefaultDropAction(Qt::CopyAction);
    }

protected:
    void dragEnterEvent(QDragEnterEvent* Event) override { Answer(Event); }
    void dragMoveEvent(QDragMoveEvent* Event) override { Answer(Event); }
    void dropEvent(QDropEvent* Event) override {
        // Null when the drag does not come from a list widget. CanDropOnSelected refuses that, as
        // it refuses lists other than the window's two.
        const QListWidget* from = qobject_cast<const QListWidget*>(Event->source());
        const int32_t target = Target(Event, from);
        if (!fForm->CanDropOnSelected(from, target)) {
            Event->ignore();
            return;
        }
        Event->setDropAction(Qt::CopyAction);
        Event->accept();
        // The base class is not called: it would insert a copy of the row beside the entry that
        // the window moves.
        fForm->DropOnSelected(from, target);
    }

private:
    // With 3 entries, a drop on the free space below gives row -1, which becomes 2 for an own
    // entry and 3 for an available one. An own entry cannot go to 3, since taking it out leaves 2
    // others.
    int32_t Target(const QDropEvent* Event, const QListWidget* From) const {
        const int32_t row = indexAt(Event->position().toPoint()).row();
        // Below the last entry: an available entry is appended, an own one
        // goes to the last place.
        if (From == this) return row < 0 ? count() - 1 : std::min(row, count() - 1);
        return row < 0 ? count() : std::min(row, count());
    }
    void Answer(QDragMoveEvent* Event) {
        const QListWidget* from = qobject_cast<const QListWidget*>(Event->source());
        if (fForm->CanDropOnSelected(from, Target(Event, from))) {
            Event->setDropAction(Qt::CopyAction);
            Event->accept();
        } else
            Event->ignore();
    }

    TFormSelectParameters* fForm;
};

QListWidget* Decorate(TFormSelectParameters* Form, QListWidget* List, const char* Name) {
    List->setObjectName(QLatin1String(Name));
    List->setSelectionMode(QAbstractItemView::SingleSelection);
    // setItemDelegate does not take ownership; the delegate is freed with the list because the
    // list is its parent.
    List->setItemDelegate(new TParamItemDelegate(Form, List));
    return List;
}

QWidget* ListPanel(QWidget* Parent, const char* Caption, QListWidget* List) {
    auto* panel = new QWidget(Parent);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(QStringLiteral("   ") + Tr(Caption), panel);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    label->setBuddy(List);
    layout->addWidget(label);
    List->setParent(panel);
    layout->addWidget(List, 1);
    return panel;
}

} // namespace

TFormSelectParameters::TFormSelectParameters(QWidget* AOwner, TSuperCalcModule* Document)
    : TFormTempDlg(AOwner), FSplitter(new QSplitter(Qt::Horizontal, this)) {
    setObjectName(QStringLiteral("FormSelectParameters"));
    SetImageIndex(6);
    SetFileExt(QStringLiteral("vtf"));
    SetTitle(Tr("Auswahl der Parameter"));
    setMinimumSize(320, 240);
    resize(560, 420);

    FSource = Decorate(this, new QListWidget(this), "ListBoxSource");
    FSource->setDragEnabled(true);
    FSource->setDragDropMode(QAbstractItemView::DragOnly);
    FSource->setDefaultDropAction(Qt::CopyAction);
    FDest = Decorate(this, new TSelectedListBox(this, this), "ListBoxDest");

    auto* bar = new QToolBar(Tr("Parameter"), this);
    bar->setObjectName(QStringLiteral("BarParameters"));
    auto action = [&](const char* Name, const char* Caption, const char* Hint, auto Slot) {
        QAction* a = bar->addAction(Tr(Caption));
        a->setObjectName(QLatin1String(Name));
        a->setToolTip(Tr(Hint));
        connect(a, &QAction::triggered, this, Slot);
        return a;
    };
    // -1 stands for no position, so the entry is appended.
    FActionAdd = action("ActionAdd", "Hinzufuegen", "Hinzufuegen", [this] { AddField(-1); });
    FActionRemove = action("ActionRemove", "Entfernen", "Entfernen", [this] { DelField(); });
    FActionUp = action("ActionUp", "Nach oben", "Nach oben verschieben", [this] { MoveFieldUp(); });
    FActionDown =
        action("ActionDown", "Nach unten", "Nach unten verschieben", [this] { MoveFieldDown(); });
    bar->addSeparator();
    FActionSetDefault = action("ActionSetDefault", "Als Voreinstellung",
                               "Als Voreinstellung setzen", [this] { SetDefaultScheme(false); });
    Body()->addWidget(bar);

    FSplitter->setObjectName(QStringLiteral("Splitter"));
    FSplitter->setChildrenCollapsible(false);
    FSplitter->addWidget(ListPanel(FSplitter, "Verfuegbare Parameter:", FSource));
    FSplitter->addWidget(ListPanel(FSplitter, "Ausgewaehlte Parameter:", FDest));
    FSplitter->installEventFilter(this);
    Body()->addWidget(FSplitter, 1);

    setTabOrder(FSource, FDest);
    FSource->setFocus();
    connect(FSource, &QListWidget::itemDoubleClicked, this, [this] { AddField(-1); });
    connect(FDest, &QListWidget::itemDoubleClicked, this, [this] { DelField(); });
    connect(FSource, &QListWidget::currentRowChanged, this, [this] { RefreshButtons(); });
    connect(FDest, &QListWidget::currentRowChanged, this, [this] { RefreshButtons(); });
    // Has to come last: it fills both lists and ends in RefreshButtons, which uses the actions
    // created above.
    SetSuperCalcModule(Document);
}

TSuperCalcModule* TFormSelectParameters::SuperCalcModule() const {
    return FSuperCalcModule.data();
}

// Looks the value list up through the document's property each time instead of keeping a pointer.
// Null means there is no document, no such property or an object of another type, and callers have
// to test for it.
TValList* TFormSelectParameters::GetValList() const {
    if (!FSuperCalcModule) return nullptr;
    const QVariant value = FSuperCalcModule->property("ValueTableList");
    return value.isValid() ? qobject_cast<TValList*>(value.value<QObject*>()) : nullptr;
}

void TFormSelectParameters::SetSuperCalcModule(TSuperCalcModule* Value) {
    FSuperCalcModule = Value;
    // Cleared even if the new document has no value list, so names of the former document do not
    // linger.
    FSelParams.Clear();
    if (TValList* list = GetValList()) FSelParams.AddStrings(list->SelParams());
    RefreshParamLists();
}

// Turns an entry back into the parameter's name, whichever kind of object it holds. The displayed
// text cannot serve for this, as it is a caption. An entry without an object, or an index without
// a value list, gives an empty name.
QString TFormSelectParameters::GetParamName(const QListWidgetItem* Entry) const {
    QObject* object = ObjectOf(Entry);
    if (auto* number = qobject_cast<TIntObj*>(object)) {
        const TValList* list = GetValList();
        return list ? list->GetParamName(number->Value()) : QString();
    }
    if (auto* item = qobject_cast<TCalcItem*>(object)) return item->Name();
    return QString();
}

bool TFormSelectParameters::IsFixed(const QListWidgetItem* Entry) const {
    const TValList* list = GetValList();
    return Entry && list && list->GetIsFixByName(GetParamName(Entry));
}

bool TFormSelectParameters::IsDisabled(const QListWidgetItem* Entry) const {
    const TValList* list = GetValList();
    return Entry && list && list->GetIsDisabledByName(GetParamName(Entry));
}

// Relies on List being sorted already and keeps it so, ignoring case. The <= puts a new entry
// behind equal ones: "b" added to "a", "B", "c" lands in row 2, after "B".
void TFormSelectParameters::InsertSorted(QListWidget* List, QListWidgetItem* Entry) {
    int32_t row = 0;
    while (row < List->count() &&
           List->item(row)->text().compare(Entry->text(), Qt::CaseInsensitive) <= 0)
        ++row;
    List->insertItem(row, Entry);
}

void TFormSelectParameters::ClearLists() {
    for (QListWidget* list : {FSource, FDest}) {
        // Must precede clear, which drops the entries and with them the pointers. For a calc item
        // the cast yields null and delete does nothing, so the document keeps its item.
        for (int32_t row = 0; row < list->count(); ++row)
            delete qobject_cast<TIntObj*>(ObjectOf(list->item(row)));
        list->clear();
    }
}

// Adds Name to one of the two lists and returns true, or false if the value list does not know it
// or an entry for it is already there. A name the document has as a calc item is held by that
// item, any other by its index in the value list.
bool TFormSelectParameters::PlaceName(const QString& Name, TValList& List) {
    TSuperCalcModule* document = FSuperCalcModule.data();
    QObject* object = nullptr;
    QString text;
    if (document && document->CalcItemIndexByName(Name) >= 0) {
        TCalcItem* item = document->CalcItemByName(Name);
        if (!item || List.IndexOfParam(Name) == -1) return false;
        // Looks in both lists, because a name may arrive twice, once from the selection and once
        // from the full parameter list.
        if (IndexOfObject(FSource, item) >= 0 || IndexOfObject(FDest, item) >= 0) return false;
        object = item;
        text = item->GetCaption() + QStringLiteral(" - ") + item->GetShortCaption();
    } else {
        const int32_t index = List.IndexOfParam(Name);
        if (index < 0 || IndexOfInt(FSource, index) >= 0 || IndexOfInt(FDest, index) >= 0)
            return false;
        object = new TIntObj(this, index);
        text = List.GetCaption(index);
        // A column without caption is still told apart by its name.
        if (text.isEmpty()) text = List.GetParamName(index);
    }
    auto* entry = new QListWidgetItem(text);
    entry->setData(cObjectRole, QVariant::fromValue(object));
    // Fixed parameters go to the selected list even when the selection does not name them. That
    // list keeps the order of arrival, while the available one is sorted.
    if (List.GetIsFixByName(Name) || FSelParams.Contains(Name))
        FDest->addItem(entry);
    else
        InsertSorted(FSource, entry);
    return true;
}

void TFormSelectParameters::RefreshParamLists() {
    ClearLists();
    if (TValList* list = GetValList()) {
        // Selected names come first so that their order survives. With the selection qm, dp and
        // the parameters dp, Nr, qm, the right-hand list gets qm and dp; the later dp and qm are
        // skipped as present, and Nr, unless fixed, becomes available.
        QStringList names = FSelParams.ToQStringList();
        names += list->Params();
        for (const QString& name : names) {
            try {
                PlaceName(name, *list);
            } catch (const std::exception&) {
                // A name that cannot be placed is left out; the others still are.
            }
        }
    }
    RefreshButtons();
}

// Moves the current available entry into the selected list, at Position if that row exists and is
// not fixed, else at the end. In a list of 3, Position 1 inserts before row 1, while -1 and 3
// append as row 3.
void TFormSelectParameters::AddField(int32_t Position) {
    const int32_t chosen = FSource->currentRow();
    if (chosen >= 0) {
        QListWidgetItem* entry = FSource->takeItem(chosen);
        // Taken before the insertion, so that it is also the row of an appended entry.
        const int32_t count = FDest->count();
        if (Position != -1 && Position != count && Position >= 0 && Position < count &&
            !IsFixed(FDest->item(Position))) {
            FDest->insertItem(Position, entry);
            FDest->setCurrentRow(Position);
        } else {
            FDest->addItem(entry);
            FDest->setCurrentRow(count);
        }
        // Keeps the selection at the same place for adding several in a row; after the last entry
        // it steps back, and an empty list gives -1, no selection.
        FSource->setCurrentRow(std::min(chosen, FSource->count() - 1));
    }
    SetFileChanged(true);
    RefreshButtons();
}

void TFormSelectParameters::DelField() {
    const int32_t chosen = FDest->currentRow();
    if (chosen >= 0 && !IsFixed(FDest->item(chosen))) {
        // takeItem hands the entry over without deleting it, so its object moves along and
        // InsertSorted has to put it into a list again.
        QListWidgetItem* entry = FDest->takeItem(chosen);
        InsertSorted(FSource, entry);
        FDest->setCurrentRow(std::min(chosen, FDest->count() - 1));
    }
    SetFileChanged(true);
    RefreshButtons();
}

// Both rows must exist and neither may be fixed, because putting an entry on a fixed one's row
// would push that one aside.
bool TFormSelectParameters::CanMoveParam(int32_t From, int32_t To) const {
    const int32_t count = FDest->count();
    if (From < 0 || From >= count || To < 0 || To >= count) return false;
    return !IsFixed(FDest->item(From)) && !IsFixed(FDest->item(To));
}

void TFormSelectParameters::MoveFieldUp() {
    const int32_t chosen = FDest->currentRow();
    if (chosen >= 1 && CanMoveParam(chosen, chosen - 1)) {
        // The entry is taken out before insertItem runs: from A, B, C with row 2 chosen, A, B
        // remain and C goes in at 1, giving A, C, B.
        FDest->insertItem(chosen - 1, FDest->takeItem(chosen));
        FDest->setCurrentRow(chosen - 1);
    }
    SetFileChanged(true);
    RefreshButtons();
}

void TFormSelectParameters::MoveFieldDown() {
    const int32_t chosen = FDest->currentRow();
    if (chosen >= 0 && chosen < FDest->count() - 1 && CanMoveParam(chosen, chosen + 1)) {
        // Once the entry is out, the one below has moved up, so chosen + 1 is the place behind it:
        // A, B, C with row 0 chosen becomes B, A, C.
        FDest->insertItem(chosen + 1, FDest->takeItem(chosen));
        FDest->setCurrentRow(chosen + 1);
    }
    SetFileChanged(true);
    RefreshButtons();
}

// Mirrors the conditions of the moving methods, so the two have to change together. It runs on
// each change of the current row in either list and after each move.
void TFormSelectParameters::RefreshButtons() {
    const int32_t chosen = FDest->currentRow();
    FActionAdd->setEnabled(FSource->currentRow() >= 0);
    FActionRemove->setEnabled(chosen >= 0 && !IsFixed(FDest->item(chosen)));
    FActionUp->setEnabled(chosen >= 1 && CanMoveParam(chosen, chosen - 1));
    FActionDown->setEnabled(chosen >= 0 && chosen < FDest->count() - 1 &&
                            CanMoveParam(chosen, chosen + 1));
}

// Target does not matter for an available entry, since AddField appends when it cannot insert
// there.
bool TFormSelectParameters::CanDropOnSelected(const QListWidget* From, int32_t Target) const {
    if (From == FSource) return FSource->currentRow() >= 0;
    if (From == FDest) return CanMoveParam(FDest->currentRow(), Target);
    return false;
}

void TFormSelectParameters::DropOnSelected(const QListWidget* From, int32_t Target) {
    if (!CanDropOnSelected(From, Target)) return;
    if (From == FSource) {
        AddField(Target);
        return;
    }
    const int32_t chosen = FDest->currentRow();
    if (chosen != Target) {
        // Target is the final row in both directions: in A, B, C, moving row 0 to 2 gives B, C, A,
        // and row 2 to 0 gives C, A, B.
        FDest->insertItem(Target, FDest->takeItem(chosen));
        FDest->setCurrentRow(Target);
        SetFileChanged(true);
    }
    RefreshButtons();
}

QStringList TFormSelectParameters::SelectedNames() const {
    QStringList names;
    for (int32_t row = 0; row < FDest->count(); ++row)
        names << GetParamName(FDest->item(row));
    return names;
}

// Replaces the document's selection with the right-hand list in its shown order, then notifies
// OnApply if one is set, even when there is no value list.
void TFormSelectParameters::ApplyValues() {
    if (TValList* list = GetValList()) {
        list->ClearSelParams();
        list->AddSelParams(SelectedNames());
    }
    if (OnApply) OnApply(this);
}

// Puts a preset selection into the document's value list. The window's own lists are built from
// FSelParams, which SetSuperCalcModule reads from there.
void TFormSelectParameters::InitData() {
    TValList* list = GetValList();
    if (!list) return;
    list->ClearSelParams();
    list->AddSelParams({QStringLiteral("Nr"), QStringLiteral("Portion"), QStringLiteral("dp"),
                        QStringLiteral("qm"), QStringLiteral("qv"), QStringLiteral("qn"),
                        QStringLiteral("UP"), QStringLiteral("NormOk")});
}

void TFormSelectParameters::SaveToStream(TStream& Stream) const {
    FSelParams.SaveToStream(Stream, teUTF8);
}

void TFormSelectParameters::LoadFromStream(TStream& Stream) {
    FSelParams.LoadFromStream(Stream, teUTF8);
}

bool TFormSelectParameters::SaveToFile(const QString& FileName, TEDlgTriState Overwrite) {
    if (!MayOverwrite(FileName, Overwrite)) return false;
    TStringList names(SelectedNames());
    try {
        names.SaveToFile(FileName, teUTF8);
    } catch (const std::exception&) {
        return false;
    }
    // Reached only after a successful write, so FSelParams keeps the earlier names if saving
    // fails.
    FSelParams.Clear();
    FSelParams.AddStrings(names);
    return true;
}

bool TFormSelectParameters::LoadFromFile(const QString& FileName) {
    // Reading into a local list first leaves FSelParams and both lists untouched when the file
    // cannot be read.
    TStringList names;
    try {
        names.LoadFromFile(FileName, teUTF8);
    } catch (const std::exception&) {
        return false;
    }
    FSelParams.Clear();
    FSelParams.AddStrings(names);
    RefreshParamLists();
    return true;
}

// Makes the current scheme the default for flow elements. With Ask the user has to confirm; the
// toolbar action passes false because the click is already the decision.
void TFormSelectParameters::SetDefaultScheme(bool Ask) {
    // A save offered by the check below must not ask a second time.
    if (fSettingDefault) return;
    QScopedValueRollback<bool> guard(fSettingDefault, true);
    // May save the scheme, which calls DoAfterSave and so this method again; fSettingDefault makes
    // that inner call return at once.
    if (!CheckFileChanged()) return;
    // Built after the check, which may have saved the scheme under a name.
    TTempData scheme;
    const QString name = scheme.SetIdent(SchemeName()).SetIsPrivate(IsPrivate()).IdentMarkerInt();
    TMainOptions* options = UMainOptions::MainOptions();
    // Nothing to do, and no question to ask, for a scheme without a name or one that is the
    // default already.
    if (name.isEmpty() || options->FlowElementDefScheme() == name) return;
    if (Ask && YRKComCtrls::YRKMessageDlg(
                   Tr("Moechten Sie das aktuelle Schema als Voreinstellung speichern?"),
                   mtConfirmation, mbYesNo, 0) != mrYes)
        return;
    options->SetFlowElementDefScheme(name);
}

void TFormSelectParameters::DoAfterOpen() {
    TFormTempDlg::DoAfterOpen();
    SetDefaultScheme(true);
}

void TFormSelectParameters::DoAfterSave() {
    TFormTempDlg::DoAfterSave();
    SetDefaultScheme(true);
}

void TFormSelectParameters::ButtonOKClick() {
    // If the check fails, the window stays open and the document's selection is unchanged.
    if (!CheckFileChanged()) return;
    ApplyValues();
    accept();
}

bool TFormSelectParameters::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == FSplitter && Event->type() == QEvent::Resize) {
        const int32_t width = FSplitter->width();
        // The handle's width comes off the second half: 560 with a handle of 5 gives 280 and 275.
        // Each resize restores equal halves, whatever the user dragged before.
        FSplitter->setSizes({width / 2, width - width / 2 - FSplitter->handleWidth()});
    }
    // The event is passed on, so the splitter still handles its own resize.
    return TFormTempDlg::eventFilter(Watched, Event);
}
