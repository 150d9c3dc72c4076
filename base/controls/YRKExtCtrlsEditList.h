// The edit list of the extended in-house controls: an edit with a list
// always shown below it. Typing searches the list incrementally, the arrow
// and page keys walk the list while the focus stays in the edit, and Return,
// a click or walking takes the selected entry into the edit; input may be
// free or restricted to the entries.
#pragma once

#include "base/controls/YRKStdCtrls.h"
#include "base/declarations/BasicClasses.h"
#include "base/text/StrFuncLists.h"

#include <QFrame>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

class TStringList;
class TYRKEditList;

enum TEEditListStyle : uint8_t { esDropDown, esDropDownListEdit, esDropDownList };

// The edit of an edit list. While it has the focus its form's key preview
// is off (unless FormKeyPreview), so the form's key handling does not take
// the keys typed into it.
class TEditForEditList : public TYRKEdit {
    Q_OBJECT
    Q_PROPERTY(bool FormKeyPreview READ FormKeyPreview WRITE SetFormKeyPreview)

public:
    explicit TEditForEditList(QWidget* Owner = nullptr);

    bool FormKeyPreview() const { return FFormKeyPreview; }
    void SetFormKeyPreview(bool Value) { FFormKeyPreview = Value; }

    TNotifyEvent OnSize;

protected:
    void resizeEvent(QResizeEvent* Event) override;
    void focusInEvent(QFocusEvent* Event) override;
    void focusOutEvent(QFocusEvent* Event) override;

private:
    bool SavedKeyPreview = false;
    bool FPreviewSaved = false;
    bool FFormKeyPreview = false;
};

// The list of an edit list; it never keeps the focus.
class TListBoxForEditList : public TYRKFormatTextListBox {
    Q_OBJECT
public:
    explicit TListBoxForEditList(TYRKEditList* Owner);

protected:
    void mouseMoveEvent(QMouseEvent* Event) override;

private:
    TYRKEditList* FOwner;
};

class TYRKEditList : public QFrame {
    Q_OBJECT
    Q_PROPERTY(bool CaseSensitive READ CaseSensitive WRITE SetCaseSensitive)
    Q_PROPERTY(bool FreeInput READ FreeInput WRITE SetFreeInput)
    Q_PROPERTY(bool IsFormated READ IsFormated WRITE SetIsFormated)
    Q_PROPERTY(bool SelectOnReturn READ SelectOnReturn WRITE SetSelectOnReturn)
    Q_PROPERTY(bool SelectOnClick READ SelectOnClick WRITE SetSelectOnClick)
    Q_PROPERTY(bool SelectOnWalk READ SelectOnWalk WRITE SetSelectOnWalk)
    Q_PROPERTY(int Space READ Space WRITE SetSpace)
    Q_PROPERTY(bool TabOnReturn READ TabOnReturn WRITE SetTabOnReturn)
    Q_PROPERTY(bool WalkOnMove READ WalkOnMove WRITE SetWalkOnMove)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)
    Q_PROPERTY(bool Sorted READ Sorted WRITE SetSorted)
    Q_PROPERTY(QString Text READ Text WRITE SetText)

public:
    explicit TYRKEditList(QWidget* Owner = nullptr);
    ~TYRKEditList() override;

    bool CaseSensitive() const { return FCaseSensitive; }
    void SetCaseSensitive(bool Value) { FCaseSensitive = Value; }
    // Classes of characters the search treats as equal, one class a line.
    const TStringList& EquiClasses() const { return *FEquiClasses; }
    // Refused without notice when a character occurs more than once in all
    // lines together; the previous classes stay.
    void SetEquiClasses(const QStringList& Value);
    // Any text may be typed; otherwise only beginnings of entries.
    bool FreeInput() const { return FFreeInput; }
    void SetFreeInput(bool Value) { FFreeInput = Value; }
    // The entries are texts with Greek-letter tags.
    bool IsFormated() const { return FIsFormated; }
    void SetIsFormated(bool Value);
    TESearchOptions SearchOptions() const { return FSearchOptions; }
    // Searches again with the edit's text.
    void SetSearchOptions(TESearchOptions Value);
    bool SelectOnReturn() const { return FSelectOnReturn; }
    void SetSelectOnReturn(bool Value) { FSelectOnReturn = Value; }
    bool SelectOnClick() const { return FSelectOnClick; }
    void SetSelectOnClick(bool Value) { FSelectOnClick = Value; }
    bool SelectOnWalk() const { return FSelectOnWalk; }
    void SetSelectOnWalk(bool Value) { FSelectOnWalk = Value; }
    // Pixels between edit and list.
    int32_t Space() const { return FSpace; }
    void SetSpace(int32_t Value);
    TEEditListStyle Style() const { return FStyle; }
    void SetStyle(TEEditListStyle Value);
    // Return moves the focus to the next control instead of taking the entry.
    bool TabOnReturn() const { return FTabOnReturn; }
    void SetTabOnReturn(bool Value) { FTabOnReturn = Value; }
    // The list's selection follows the mouse.
    bool WalkOnMove() const { return FWalkOnMove; }
    void SetWalkOnMove(bool Value) { FWalkOnMove = Value; }
    // A read-only edit list is disabled.
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool Value);

    QStringList Items() const;
    void SetItems(const QStringList& Value);
    // Sorted lists keep their entries in the order of the search (case ignored).
    bool Sorted() const { return FSorted; }
    void SetSorted(bool Value);
    QString Text() const;
    void SetText(const QString& Value);
    bool TabStop() const;
    void SetTabStop(bool Value);
    // The edit's property of that name; raise EFQInternal ("#EC001" reading,
    // "#002" writing) when the edit has none.
    bool FormKeyPreview() const;
    void SetFormKeyPreview(bool Value);
    // The selected entry, -1 for none.
    int32_t ItemIndex() const;
    void SetItemIndex(int32_t Value);
    const QString& LastInput() const { return FLastInput; }

    TYRKCustomEdit* Edit() const { return FEdit; }
    TListBoxForEditList* ListBox() const { return FListBox; }

    // The entry the typed text selects, or -1.
    int32_t SearchMatch(const QString& Text) const;
    // Replaces the entries by 10000 random texts of 10 characters.
    void RandomFill();
    // Takes the selected entry into the edit (nothing while read-only).
    virtual void SelectItem();

    // The edit and a few entries below it.
    QSize sizeHint() const override;

    // Fired after every change of the edit's text, after the search.
    TNotifyEvent OnChange;

protected:
    // The inner edit. The base constructor can only call this class's
    // version: a descendant with an edit of its own calls RecreateEdit.
    virtual TYRKCustomEdit* CreateEdit();
    void RecreateEdit();
    virtual void EditTextChange();
    // Key 0 consumes the key.
    virtual void EditTextKeyDown(int32_t& Key, Qt::KeyboardModifiers Shift);
    // A null character consumes the key.
    virtual void EditTextKeyPress(QChar& Key);
    virtual void DoResize();
    virtual void StyleChanged();

    void resizeEvent(QResizeEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    friend class TListBoxForEditList;
    void BindEdit();
    void ListBoxClick();
    void ListBoxDblClick();
    // The entries as searched; rebuilt after the list changed.
    const TStringList& ItemList() const;
    void SetEditTextLocked(const QString& Value);
    void SelectEntryOfText();
    int32_t VisibleCount() const;

    bool FCaseSensitive = false;
    std::unique_ptr<TStringList> FEquiClasses;
    bool FFreeInput = true;
    bool FIsFormated = false;
    QString FLastInput;
    int32_t FLastCurPos = 0;
    TListBoxForEditList* FListBox = nullptr;
    bool FReadOnly = false;
    bool FSearchLock = false;
    TESearchOptions FSearchOptions = soNext;
    bool FSelectOnReturn = true;
    bool FSelectOnClick = false;
    bool FSelectOnWalk = false;
    int32_t FSpace = 1;
    TEEditListStyle FStyle = esDropDown;
    bool FTabOnReturn = false;
    bool FWalkOnMove = false;
    TYRKCustomEdit* FEdit = nullptr;
    bool FSorted = false;
    bool FResizing = false;
    mutable std::unique_ptr<TStringList> FItemCache;
    mutable bool FItemCacheValid = false;
};
