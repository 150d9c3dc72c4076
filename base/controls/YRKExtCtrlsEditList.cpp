#include "base/controls/YRKExtCtrlsEditList.h"

#include "base/declarations/FQExceptions.h"
#include "base/forms/FMinMax.h"
#include "base/rtl/Classes.h"

#include <QAbstractItemModel>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPointer>
#include <QRandomGenerator>
#include <QResizeEvent>
#include <QSet>

#include <algorithm>

namespace {

const char* const cFormKeyPreview = "FormKeyPreview";
constexpr int32_t cRandomCount = 10000;
constexpr int32_t cRandomLength = 10;
const QString cRandomChars =
    QStringLiteral(" abcdefghijklmnopqrstuvwxyz ABCDEFGHIJKLMNPOQRSTUVWXYZ .1234567890");

// Opening a menu or switching windows neither enters nor leaves.
bool IsPassingFocus(const QFocusEvent* Event) {
    return Event->reason() == Qt::PopupFocusReason ||
           Event->reason() == Qt::ActiveWindowFocusReason;
}

} // namespace

// ---- TEditForEditList ----

TEditForEditList::TEditForEditList(QWidget* Owner) : TYRKEdit(Owner) {}

void TEditForEditList::resizeEvent(QResizeEvent* Event) {
    TYRKEdit::resizeEvent(Event);
    if (OnSize) OnSize(this);
}

void TEditForEditList::focusInEvent(QFocusEvent* Event) {
    TYRKEdit::focusInEvent(Event);
    if (FFormKeyPreview || FPreviewSaved) return;
    if (auto* form = qobject_cast<TFormMinMax*>(window())) {
        SavedKeyPreview = form->KeyPreview();
        FPreviewSaved = true;
        form->SetKeyPreview(false);
    }
}

void TEditForEditList::focusOutEvent(QFocusEvent* Event) {
    TYRKEdit::focusOutEvent(Event);
    if (FFormKeyPreview || !FPreviewSaved) return;
    FPreviewSaved = false;
    if (auto* form = qobject_cast<TFormMinMax*>(window())) form->SetKeyPreview(SavedKeyPreview);
}

// ---- TListBoxForEditList ----

TListBoxForEditList::TListBoxForEditList(TYRKEditList* Owner)
    : TYRKFormatTextListBox(Owner), FOwner(Owner) {
    // The edit keeps the focus; the list only shows and takes clicks.
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
}

void TListBoxForEditList::mouseMoveEvent(QMouseEvent* Event) {
    TYRKFormatTextListBox::mouseMoveEvent(Event);
    if (FOwner && FOwner->WalkOnMove()) {
        const QModelIndex index = indexAt(Event->position().toPoint());
        setCurrentRow(index.isValid() ? index.row() : -1);
    }
}

// ---- TYRKEditList ----

TYRKEditList::TYRKEditList(QWidget* Owner)
    : QFrame(Owner), FEquiClasses(std::make_unique<TStringList>()),
      FItemCache(std::make_unique<TStringList>()) {
    setFrameShape(QFrame::NoFrame);
    FEdit = CreateEdit();
    BindEdit();
    FListBox = new TListBoxForEditList(this);
    FListBox->SetIsFormatedListBox(FIsFormated);
    connect(FListBox, &QListWidget::itemClicked, this, [this] { ListBoxClick(); });
    connect(FListBox, &QListWidget::itemDoubleClicked, this, [this] { ListBoxDblClick(); });
    QAbstractItemModel* model = FListBox->model();
    auto invalidate = [this] { FItemCacheValid = false; };
    connect(model, &QAbstractItemModel::rowsInserted, this, invalidate);
    connect(model, &QAbstractItemModel::rowsRemoved, this, invalidate);
    connect(model, &QAbstractItemModel::rowsMoved, this, invalidate);
    connect(model, &QAbstractItemModel::modelReset, this, invalidate);
    connect(model, &QAbstractItemModel::layoutChanged, this, invalidate);
    connect(model, &QAbstractItemModel::dataChanged, this, invalidate);
    DoResize();
}

TYRKEditList::~TYRKEditList() {
    if (FListBox) disconnect(FListBox->model(), nullptr, this, nullptr);
}

TYRKCustomEdit* TYRKEditList::CreateEdit() {
    return new TEditForEditList(this);
}

void TYRKEditList::RecreateEdit() {
    const QString text = FEdit ? FEdit->text() : QString();
    delete FEdit;
    FEdit = CreateEdit();
    BindEdit();
    FEdit->setText(text);
    DoResize();
}

void TYRKEditList::BindEdit() {
    FEdit->move(0, 0);
    FEdit->clear();
    FEdit->installEventFilter(this);
    setFocusProxy(FEdit);
    connect(FEdit, &QLineEdit::textChanged, this, [this] {
        EditTextChange();
        if (OnChange) OnChange(this);
    });
    if (auto* edit = qobject_cast<TEditForEditList*>(FEdit))
        edit->OnSize = [this](QObject*) { DoResize(); };
}

void TYRKEditList::SetEquiClasses(const QStringList& Value) {
    QSet<QChar> seen;
    for (const QString& line : Value)
        for (QChar c : line) {
            if (seen.contains(c)) return;
            seen.insert(c);
        }
    FEquiClasses->Clear();
    FEquiClasses->AddStrings(Value);
}

void TYRKEditList::SetIsFormated(bool Value) {
    if (Value == FIsFormated) return;
    FIsFormated = Value;
    FListBox->SetIsFormatedListBox(Value);
}

void TYRKEditList::SetSearchOptions(TESearchOptions Value) {
    if (Value == FSearchOptions) return;
    FSearchOptions = Value;
    SetItemIndex(SearchMatch(FEdit->text()));
}

void TYRKEditList::SetSpace(int32_t Value) {
    FSpace = Value;
    DoResize();
}

void TYRKEditList::SetStyle(TEEditListStyle Value) {
    if (Value == FStyle) return;
    FStyle = Value;
    StyleChanged();
}

void TYRKEditList::StyleChanged() {
    switch (FStyle) {
    case esDropDown:
        FEdit->unsetCursor();
        FListBox->unsetCursor();
        break;
    case esDropDownList:
        FEdit->setCursor(Qt::ArrowCursor);
        FListBox->setCursor(Qt::ArrowCursor);
        break;
    case esDropDownListEdit:
        break;
    }
}

void TYRKEditList::SetReadOnly(bool Value) {
    FEdit->setReadOnly(Value);
    setEnabled(!Value);
    FReadOnly = Value;
}

QStringList TYRKEditList::Items() const {
    return ItemList().ToQStringList();
}

void TYRKEditList::SetItems(const QStringList& Value) {
    QStringList items = Value;
    if (FSorted) {
        TStringList sorted(Value);
        sorted.Sort();
        items = sorted.ToQStringList();
    }
    FListBox->clear();
    FListBox->addItems(items);
}

void TYRKEditList::SetSorted(bool Value) {
    if (Value == FSorted) return;
    FSorted = Value;
    if (FSorted) SetItems(Items());
}

QString TYRKEditList::Text() const {
    return FEdit->text();
}

void TYRKEditList::SetText(const QString& Value) {
    FEdit->setText(Value);
}

bool TYRKEditList::TabStop() const {
    return (FEdit->focusPolicy() & Qt::TabFocus) != 0;
}

void TYRKEditList::SetTabStop(bool Value) {
    FEdit->setFocusPolicy(Value ? Qt::StrongFocus : Qt::ClickFocus);
}

bool TYRKEditList::FormKeyPreview() const {
    const QMetaObject* meta = FEdit->metaObject();
    if (meta->indexOfProperty(cFormKeyPreview) < 0) throw EFQInternal(QStringLiteral("#EC001"));
    return FEdit->property(cFormKeyPreview).toBool();
}

void TYRKEditList::SetFormKeyPreview(bool Value) {
    const QMetaObject* meta = FEdit->metaObject();
    if (meta->indexOfProperty(cFormKeyPreview) < 0) throw EFQInternal(QStringLiteral("#002"));
    FEdit->setProperty(cFormKeyPreview, Value);
}

int32_t TYRKEditList::ItemIndex() const {
    return FListBox->currentRow();
}

void TYRKEditList::SetItemIndex(int32_t Value) {
    if (Value < 0 || Value >= FListBox->count()) {
        FListBox->setCurrentRow(-1);
        FListBox->clearSelection();
        return;
    }
    FListBox->setCurrentRow(Value);
    FListBox->scrollToItem(FListBox->item(Value));
}

const TStringList& TYRKEditList::ItemList() const {
    if (!FItemCacheValid) {
        FItemCache->Clear();
        for (int32_t i = 0; i < FListBox->count(); ++i)
            FItemCache->Add(FListBox->item(i)->text());
        FItemCacheValid = true;
    }
    return *FItemCache;
}

int32_t TYRKEditList::SearchMatch(const QString& Text) const {
    const TStringList* classes = FEquiClasses->Count() > 0 ? FEquiClasses.get() : nullptr;
    return StrFunc::SearchMatch(Text, ItemList(), FSorted, -1, FSearchOptions, classes,
                                FCaseSensitive);
}

void TYRKEditList::RandomFill() {
    QRandomGenerator* random = QRandomGenerator::global();
    QStringList items;
    items.reserve(cRandomCount);
    for (int32_t i = 0; i < cRandomCount; ++i) {
        QString s(cRandomLength, u' ');
        for (int32_t k = 0; k < cRandomLength; ++k)
            s[k] = cRandomChars.at(int32_t(random->bounded(int(cRandomChars.size()))));
        items << s;
    }
    SetItems(items);
}

void TYRKEditList::SetEditTextLocked(const QString& Value) {
    const bool locked = FSearchLock;
    FSearchLock = true;
    FEdit->setText(Value);
    FSearchLock = locked;
}

void TYRKEditList::SelectItem() {
    const int32_t index = ItemIndex();
    if (index < 0 || FEdit->isReadOnly()) return;
    SetEditTextLocked(FListBox->item(index)->text());
    FEdit->selectAll();
}

void TYRKEditList::ListBoxClick() {
    if (FSelectOnClick) SelectItem();
}

void TYRKEditList::ListBoxDblClick() {
    SelectItem();
    FEdit->setFocus(Qt::OtherFocusReason);
}

void TYRKEditList::SelectEntryOfText() {
    SetItemIndex(ItemList().IndexOf(FEdit->text()));
}

void TYRKEditList::EditTextChange() {
    if (FSearchLock) return;
    const QString text = FEdit->text();
    const int32_t index = SearchMatch(text);
    if (FFreeInput) {
        FLastInput = text;
        SetItemIndex(index);
        return;
    }
    if (index < 0) {
        if (!text.isEmpty()) {
            // The keystroke is undone.
            SetEditTextLocked(FLastInput);
            FEdit->setCursorPosition(FLastCurPos);
        } else {
            FLastInput.clear();
            SetItemIndex(-1);
        }
        return;
    }
    // The typed text takes the entry's spelling.
    const int32_t caret = FEdit->cursorPosition();
    SetEditTextLocked(ItemList()[index].left(text.size()));
    FEdit->setCursorPosition(caret);
    FLastInput = FEdit->text();
    SetItemIndex(index);
}

int32_t TYRKEditList::VisibleCount() const {
    const int32_t itemHeight = FListBox->count() > 0 ? FListBox->sizeHintForRow(0) : 0;
    return itemHeight > 0 ? std::max(1, FListBox->viewport()->height() / itemHeight) : 1;
}

void TYRKEditList::EditTextKeyDown(int32_t& Key, Qt::KeyboardModifiers) {
    const int32_t count = FListBox->count();
    const int32_t selected = ItemIndex();
    bool walked = false;
    switch (Key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (selected >= 0 && FListBox->item(selected)->text() != FEdit->text() && FSelectOnReturn) {
            SelectItem();
        } else if (!FTabOnReturn) {
            SelectItem();
        } else {
            // Posted, as the dialog's next-control message was: the key is finished first.
            QPointer<TYRKEditList> self(this);
            QMetaObject::invokeMethod(
                this,
                [self] {
                    if (self) self->focusNextChild();
                },
                Qt::QueuedConnection);
        }
        Key = 0;
        break;
    case Qt::Key_PageUp:
        if (selected < 0)
            SetItemIndex(count - 1);
        else
            SetItemIndex(std::max(0, selected - VisibleCount()));
        walked = true;
        break;
    case Qt::Key_PageDown:
        if (selected < 0) {
            if (count > 0) SetItemIndex(0);
        } else {
            SetItemIndex(std::min(count - 1, selected + VisibleCount()));
        }
        walked = true;
        break;
    case Qt::Key_Up:
        if (selected > 0) {
            SetItemIndex(selected - 1);
        } else if (selected < 0) {
            EditTextChange();
            if (ItemIndex() < 0) SetItemIndex(count - 1);
        }
        walked = true;
        break;
    case Qt::Key_Down:
        if (selected < 0 && count > 0) {
            EditTextChange();
            if (ItemIndex() < 0) SetItemIndex(0);
        } else if (selected >= 0 && selected < count - 1) {
            SetItemIndex(selected + 1);
        }
        walked = true;
        break;
    default:
        break;
    }
    if (walked) {
        Key = 0;
        if (FSelectOnWalk) SelectItem();
    }
    FLastCurPos = FEdit->cursorPosition();
}

void TYRKEditList::EditTextKeyPress(QChar& Key) {
    // Return is handled on key down; the edit would only beep.
    if (Key == u'\r' || Key == u'\n') Key = QChar();
}

void TYRKEditList::DoResize() {
    if (FResizing || !FEdit || !FListBox) return;
    FResizing = true;
    const int32_t editHeight = FEdit->sizeHint().height();
    FEdit->setGeometry(0, 0, width(), editHeight);
    const int32_t top = editHeight + FSpace;
    FListBox->setGeometry(0, top, width(), std::max(0, height() - top));
    FResizing = false;
}

QSize TYRKEditList::sizeHint() const {
    constexpr int32_t cShownEntries = 5;
    const int32_t row = FListBox->fontMetrics().height() + 2;
    return {150, FEdit->sizeHint().height() + FSpace + cShownEntries * row + 4};
}

void TYRKEditList::resizeEvent(QResizeEvent* Event) {
    QFrame::resizeEvent(Event);
    DoResize();
}

bool TYRKEditList::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == FEdit) {
        switch (Event->type()) {
        case QEvent::KeyPress: {
            auto* keyEvent = static_cast<QKeyEvent*>(Event);
            int32_t key = keyEvent->key();
            EditTextKeyDown(key, keyEvent->modifiers());
            if (key == 0) return true;
            if (!keyEvent->text().isEmpty()) {
                QChar c = keyEvent->text().at(0);
                EditTextKeyPress(c);
                if (c.isNull()) return true;
            }
            break;
        }
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            if (!IsPassingFocus(static_cast<QFocusEvent*>(Event))) SelectEntryOfText();
            break;
        case QEvent::Resize:
            if (!qobject_cast<TEditForEditList*>(FEdit)) DoResize();
            break;
        default:
            break;
        }
    }
    return QFrame::eventFilter(Watched, Event);
}
