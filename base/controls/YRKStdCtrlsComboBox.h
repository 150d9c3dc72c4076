// The combo box for a choice among many named entries: typing narrows the
// drop-down list to the entries that contain the typed text, recently chosen
// entries stand at the top of the list in their own colour and font and are
// remembered per combo box in the settings, and only entries of the list may
// be entered. Part of the in-house standard controls.
#pragma once

#include "base/controls/YRKStdCtrls.h"
#include "base/declarations/BasicClasses.h"
#include "base/forms/GraphicProc.h"
#include "base/rtl/Types.h"

#include <QComboBox>
#include <QFont>
#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class TStringList;
class TYRKcxComboBox;

// Draws one item of the drop-down list (after the combo box drew it).
using TComboDrawItemEvent = std::function<void(QWidget* Control, QPainter& Canvas, int32_t Index,
                                               const TRect& Rect, TOwnerDrawState State)>;

// How typing narrows the list and how the matching text is marked.
class TComboSearchOptions : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool ParentColor READ ParentColor WRITE SetParentColor)
    Q_PROPERTY(bool ParentFont READ ParentFont WRITE SetParentFont)
    Q_PROPERTY(bool WantFilter READ WantFilter WRITE SetWantFilter)
    Q_PROPERTY(bool WantListItemsOnly READ WantListItemsOnly WRITE SetWantListItemsOnly)

public:
    explicit TComboSearchOptions(TYRKcxComboBox* Owner);
    ~TComboSearchOptions() override;

    // Colour marking the matching text.
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    // Font of the matching text.
    const QFont& Font() const { return FFont; }
    void SetFont(const QFont& Value);
    bool ParentColor() const { return FParentColor; }
    void SetParentColor(bool Value);
    bool ParentFont() const { return FParentFont; }
    void SetParentFont(bool Value);
    // Typing narrows the list.
    bool WantFilter() const { return FWantFilter; }
    void SetWantFilter(bool Value);
    // Only entries of the list are accepted as text.
    bool WantListItemsOnly() const { return FWantListItemsOnly; }
    void SetWantListItemsOnly(bool Value);

    // Fired (sender: the options) after every change outside an update bracket.
    TEventList* OnChange() const { return FOnChange.get(); }
    void BeginUpdate();
    // Fires the change list when the outermost bracket closes.
    void EndUpdate();
    // One change event at the end.
    void Assign(const TComboSearchOptions& Source);
    TYRKcxComboBox* Owner() const { return FOwner; }

protected:
    void DoChange();

private:
    TColor FColor = GraphicProc::clWindow;
    QFont FFont;
    std::unique_ptr<TEventList> FOnChange;
    TYRKcxComboBox* FOwner;
    bool FParentColor = true;
    bool FParentFont = true;
    int32_t FUpdateCounter = 0;
    bool FWantFilter = false;
    bool FWantListItemsOnly = true;
};

// The recently chosen entries, the most recent at the top, and how they are
// shown and stored.
class TComboHotListOptions : public QObject {
    Q_OBJECT
    Q_PROPERTY(int MaxEntryCount READ MaxEntryCount WRITE SetMaxEntryCount)
    Q_PROPERTY(QString RegIdent READ RegIdent WRITE SetRegIdent)
    Q_PROPERTY(bool ParentColor READ ParentColor WRITE SetParentColor)
    Q_PROPERTY(bool ParentFont READ ParentFont WRITE SetParentFont)
    Q_PROPERTY(bool WantHotList READ WantHotList WRITE SetWantHotList)
    Q_PROPERTY(bool WantLine READ WantLine WRITE SetWantLine)
    Q_PROPERTY(bool WantListItemsOnly READ WantListItemsOnly WRITE SetWantListItemsOnly)

public:
    explicit TComboHotListOptions(TYRKcxComboBox* Owner);
    ~TComboHotListOptions() override;

    // Background of the hot entries.
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    const QFont& Font() const { return FFont; }
    void SetFont(const QFont& Value);
    // Applying an entry keeps at most this many hot entries.
    int32_t MaxEntryCount() const { return FMaxEntryCount; }
    void SetMaxEntryCount(int32_t Value);
    // Names the stored hot list; combo boxes with the same identifier share one.
    const QString& RegIdent() const { return FRegIdent; }
    void SetRegIdent(const QString& Value);
    TStringList& Items() const { return *FItems; }
    void SetItems(const TStringList& Value);
    bool ParentColor() const { return FParentColor; }
    void SetParentColor(bool Value);
    bool ParentFont() const { return FParentFont; }
    void SetParentFont(bool Value);
    bool WantHotList() const { return FWantHotList; }
    void SetWantHotList(bool Value);
    // A line below the last hot entry.
    bool WantLine() const { return FWantLine; }
    void SetWantLine(bool Value);
    // Only entries of the list become hot entries.
    bool WantListItemsOnly() const { return FWantListItemsOnly; }
    void SetWantListItemsOnly(bool Value);
    // The list is loaded after the form and saved when the combo box goes.
    bool AutoSave() const { return fAutoSave; }
    void SetAutoSave(bool Value) { fAutoSave = Value; }

    // The smaller of the number of hot entries and MaxEntryCount.
    int32_t EntryCount() const;
    // Hot entries at the top of the drop-down list.
    int32_t VisibleItemCount() const { return FVisibleItemCount; }
    void SetVisibleItemCount(int32_t Value) { FVisibleItemCount = Value; }

    // Settings section of the stored list: "HotLists\<RegIdent>" with an
    // identifier, else "Windows\<form>\<combo box>\HotList"; empty when the
    // combo box or its form has no name.
    QString GetRegPath() const;
    // Through OnLoadFromReg or OnSaveToReg when assigned, else the value
    // "HotList" of the section, one entry a line (CR LF). Nothing is read or
    // written without a section.
    void LoadFromReg();
    void SaveToReg();

    THotListRegEvent OnLoadFromReg;
    THotListRegEvent OnSaveToReg;

    TEventList* OnChange() const { return FOnChange.get(); }
    void BeginUpdate();
    void EndUpdate();
    void Assign(const TComboHotListOptions& Source);
    TYRKcxComboBox* Owner() const { return FOwner; }

protected:
    void DoChange();

private:
    TColor FColor = GraphicProc::clWindow;
    int32_t FMaxEntryCount = 4;
    QFont FFont;
    QString FRegIdent;
    std::unique_ptr<TStringList> FItems;
    std::unique_ptr<TEventList> FOnChange;
    TYRKcxComboBox* FOwner;
    bool FParentColor = true;
    bool FParentFont = true;
    int32_t FUpdateCounter = 0;
    bool FWantHotList = false;
    bool FWantLine = true;
    bool FWantListItemsOnly = true;
    bool fAutoSave = true;
    int32_t FVisibleItemCount = 0;
};

// Settings of the combo box's editor.
class TYRKComboBoxProperties : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Nullstring READ Nullstring WRITE SetNullstring)

public:
    explicit TYRKComboBoxProperties(TYRKcxComboBox* Owner);

    // Shown in place of an empty value.
    const QString& Nullstring() const { return FNullstring; }
    void SetNullstring(const QString& Value);
    // The text shown for an edit value: Nullstring for an empty one.
    QString DisplayValue(const QString& EditValue) const;

private:
    TYRKcxComboBox* FOwner;
    QString FNullstring;
};

class TYRKcxComboBox : public QComboBox {
    Q_OBJECT
    Q_PROPERTY(bool Sorted READ Sorted WRITE SetSorted)

public:
    explicit TYRKcxComboBox(QWidget* Owner = nullptr);
    // Applies the text and stores the hot list (when it was loaded and auto-saved).
    ~TYRKcxComboBox() override;

    // Takes over item drawing and loads the hot list; runs by itself before
    // the combo box is first shown.
    virtual void Loaded();
    bool IsLoaded() const { return FLoaded; }

    // All entries with their objects; the drop-down list is built from them.
    TStringList& Items() const { return *FItems; }
    void SetItems(const TStringList& Value);
    void SetItems(const QStringList& Value);
    // Sorts the entries (not the hot entries).
    bool Sorted() const { return FSorted; }
    void SetSorted(bool Value);
    TComboSearchOptions* SearchOptions() const { return FSearchOptions.get(); }
    void SetSearchOptions(const TComboSearchOptions& Value);
    TComboHotListOptions* HotListOptions() const { return FHotListOptions.get(); }
    void SetHotListOptions(const TComboHotListOptions& Value);
    TYRKComboBoxProperties* Properties() const { return FProperties; }
    bool HotListAutoSave() const;
    void SetHotListAutoSave(bool Value);
    // Background of the box and its list (the palette's base colour).
    TColor Color() const;
    void SetColor(TColor Value);

    // The text of the edit part.
    QString Text() const;
    // Shows the value, Nullstring for an empty one.
    void SetText(const QString& Value);
    // The text when the control was entered.
    const QString& OldText() const { return FOldText; }

    const QString& Filter() const { return FFilter; }
    // Rebuilds the list when WantFilter is set; fires OnFilterChange.
    void SetFilter(const QString& Value);
    // Rebuilds the drop-down list: the entries that match the filter
    // (sorted when Sorted), below them the hot entries (with WantHotList).
    void RefreshItemList();
    // Takes the text as chosen: a non-entry reverts (WantListItemsOnly) to
    // the selected entry or the text at entering; the text becomes the top
    // hot entry, the list keeps MaxEntryCount entries.
    void ApplyText();
    // Hot entries that are entries take the entries' objects.
    void FindHotListObjects();
    // The object of an item of the drop-down list.
    TObject* ListObject(int32_t Index) const;
    // Draws one item of the drop-down list.
    void DoOnDrawItem(QPainter& Canvas, int32_t Index, const TRect& Rect, TOwnerDrawState State);

    TNotifyEvent OnFilterChange;
    TComboDrawItemEvent OnDrawItem;

protected:
    virtual void DoBeforeExit();
    virtual void DoAfterEnter();
    // Removes every Nullstring from the edit text.
    void EleminateNullstring();

    bool event(QEvent* Event) override;
    void changeEvent(QEvent* Event) override;
    void focusInEvent(QFocusEvent* Event) override;
    void focusOutEvent(QFocusEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    void keyReleaseEvent(QKeyEvent* Event) override;

private:
    void SearchOptionsChange(QObject* Sender);
    void HotListOptionsChange(QObject* Sender);
    void AddListItem(const QString& Text, TObject* Object);

    QString FFilter;
    std::unique_ptr<TComboHotListOptions> FHotListOptions;
    std::unique_ptr<TStringList> FItems;
    QString FOldText;
    std::unique_ptr<TComboSearchOptions> FSearchOptions;
    bool FSorted = false;
    TYRKComboBoxProperties* FProperties;
    bool FLoaded = false;
    bool FRefreshing = false;
};

namespace YRKStdCtrls {
// Keys whose release leaves the filter of a TYRKcxComboBox alone: navigation,
// modifiers, function and lock keys (Backspace and Delete update it).
bool IsFilterNeutralKey(int32_t Key);
} // namespace YRKStdCtrls
