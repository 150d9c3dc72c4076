// The one-line calculation edit with info icons for the items that are not
// numeric parameters (texts, switches and above all multi-state switches,
// typed with completion), and the text edit that steps through the states
// and drops their list down.
#pragma once

#include "base/controls/YRKExtCtrlsEditList.h"
#include "base/declarations/BasicClasses.h"
#include "core/controls/ExtCalcControls.h"
#include "core/controls/FDropDownList.h"
#include "core/controls/FormNote.h"
#include "core/controls/FormTroubleMaker.h"
#include "core/controls/StdCalcControls.h"
#include "core/windows/UFQMainFormPageList.h"

#include <QFont>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

class QPainter;
class TCustomCalcMultiSwitch;
class TStringList;

// The last step of the normalisation of a typed or pasted text.
using TNormalizeTextEvent = std::function<QString(QObject* Sender, const QString& Text)>;

// The icon edit: info icons at both ends of the text, the item's note while
// focused, a context menu built on every opening, and for multi-state
// switches three input styles (free typing with completion, typing with a
// separate completed tail, pick-only).
class TCalcIconEdit : public TFQCalcEdit {
    Q_OBJECT
    Q_PROPERTY(bool GraphicEnabled READ GraphicEnabled WRITE SetGraphicEnabled)
    Q_PROPERTY(bool WantNote READ WantNote WRITE SetWantNote)
    Q_PROPERTY(bool FlatInfoIcons READ FlatInfoIcons WRITE SetFlatInfoIcons)
    Q_PROPERTY(TCalcValueDialog* Dialog READ Dialog WRITE SetDialog)

public:
    explicit TCalcIconEdit(QWidget* AOwner = nullptr);
    ~TCalcIconEdit() override;

    static const TClassInfo* ClassInfo();

    TInfoIcon* GetInfoIcon(TCalcInfoIcon Kind) const { return FInfoIcons[Kind]; }
    // An existing icon by its name, case ignored.
    TInfoIcon* FindInfoIcon(const QString& Name) const;
    TCalcValueDialog* Dialog() const;
    void SetDialog(TCalcValueDialog* Value);
    TYRKPopupMenu* PopupMenu() const;
    void SetPopupMenu(TYRKPopupMenu* Value);
    // The context menu built last.
    TYRKPopupMenu* GeneratedPopupMenu() const;
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle Value);
    TCalcInfoIcons CalcInfoIcons() const { return FCalcInfoIcons; }
    void SetCalcInfoIcons(TCalcInfoIcons Value);
    TCalcInfoIcons ShowInfoIcons() const { return FShowInfoIcons; }
    void SetShowInfoIcons(TCalcInfoIcons Value);
    // The kinds that apply now (also those not allowed as icons).
    TCalcInfoIcons VisibleInfoIcons() const { return FVisibleInfoIcons; }
    TCalcInfoIcons ShownInfoIcons() const { return FVisibleInfoIcons; }
    bool FlatInfoIcons() const { return FFlatInfoIcons; }
    void SetFlatInfoIcons(bool Value);
    bool WantNote() const { return FWantNote; }
    void SetWantNote(bool Value);
    bool GraphicEnabled() const { return FGraphicEnabled; }
    void SetGraphicEnabled(bool Value) { FGraphicEnabled = Value; }
    bool FreeInput() const { return FFreeInput; }
    void SetFreeInput(bool Value) { FFreeInput = Value; }
    bool HideSelection() const { return FHideSelection; }
    void SetHideSelection(bool Value);
    TEForceDialogButtonVisible ForceDialogButtonVisible() const {
        return FForceDialogButtonVisible;
    }
    void SetForceDialogButtonVisible(TEForceDialogButtonVisible Value);
    TEEditListStyle Style() const { return FStyle; }
    // With a link, esDropDown becomes esDropDownList for list switches.
    void SetStyle(TEEditListStyle Value);
    // Formatted state texts: pick-only style on a multi-state switch that
    // does not come from a database.
    bool UseFormattedText() const;
    // The width at which each of the item's state texts (in the current
    // language) shows whole beside every info icon the edit can show for the
    // item; 0 without state texts, or outside the pick-only style, whose
    // typed text scrolls in its edit. It changes with the language, the font
    // and the icons allowed, not with the state picked or calculated.
    int32_t WidestTextWidth() const;
    // The margins that the info icons the edit can show for its item take
    // together, whichever of them its value shows now.
    int32_t WidestIconRoom() const;
    // The index of the state shown in the translated value list, -1 for none.
    int32_t SwitchIndex() const { return FSwitchStatus; }
    // Taken only while the item can be modified and the edit is not read-only.
    void SetSwitchIndex(int32_t Value);
    // The text typed so far, without the completed tail.
    const QString& EditText() const { return FEditText; }
    TTroubleIcon TroubleIcon() const;
    const QStringList& Note() const { return FNote; }
    TFormNote* FormNote() const { return FFormNote; }
    TFormTrouble* FormTrouble() const { return FFormTrouble; }
    // The item of the edit's link, nullptr without one.
    TCustomCalcMultiSwitch* MultiSwitch() const;

    virtual bool GetValueButtonInPopup() const;
    // The item's text differs from the edit's.
    virtual bool ValueChanged() const;
    // The value command; the derived edits supply it.
    virtual void ValueButtonClick(QObject* Sender);
    void RestoreValue(QObject* Sender);
    virtual void NotesChange(QObject* Sender = nullptr);
    // One line: line breaks and tabs become one blank each, other control
    // characters go; then OnNormalizeText.
    virtual QString NormalizeText(const QString& Text) const;

    void DataChange() override;
    void EditingChange() override;
    void RefreshInfoIcons();
    void RefreshIconAlign();
    void UpdatePopup();

    // Completion of a multi-state switch: the first state beginning with
    // Text (case ignored), with Cycling the next one of the same first letter.
    void SetNewText(const QString& Text, bool Cycling);
    virtual void AddCaretChar();
    virtual void DeleteCaretChar();
    // The edit's paste and cut commands.
    void PasteText();
    void CutText();

    // The icon and menu actions.
    void NoteClick();
    void ClearNote();
    void LookOverwrittenClick();
    void CalcOverwrittenClick();
    void CalculatedClick();
    void ShowTroubleMaker();
    void NextTroubleMaker();

    // Focus entry and exit after the base's handling.
    virtual void DoEnter();
    virtual void DoExit();

    TNormalizeTextEvent OnNormalizeText;
    TNotifyEvent OnEditingChanged;
    TNotifyEvent OnStyleChanged;
    TNotifyEvent OnWidthChange;

protected:
    virtual void DoPopup();
    virtual void StyleChanged();
    virtual void FQFreeNotify(QObject* Sender);
    // The key handling of the icon edit; true when the key was consumed.
    virtual bool KeyDown(QKeyEvent* Event);

    bool event(QEvent* Event) override;
    void changeEvent(QEvent* Event) override;
    void focusInEvent(QFocusEvent* Event) override;
    void focusOutEvent(QFocusEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void contextMenuEvent(QContextMenuEvent* Event) override;
    void paintEvent(QPaintEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    void CalcSourceFreed() override;

    bool FAllowDataChange = true;
    QString FEditText;
    int32_t FSwitchStatus = 0;

private:
    TInfoIcon* CreateInfoIcon(TCalcInfoIcon Kind);
    void IconClick(TCalcInfoIcon Kind);
    void AttachMenu(TInfoIcon* Icon);
    void CalcMargins();
    void ReposAll();
    void NormalizeWholeText();
    bool IsMultiSwitch() const;
    bool DialogButtonWanted() const;
    // The completion around the platform's handling of a key or character.
    void CompleteAround(int32_t Code, bool IsChar, const std::function<void()>& Platform);
    void CharTyped(QKeyEvent* Event, QChar Char);
    bool WholeTextSelected() const;
    void CopyStatesToClipboard();
    void SetNoteLines(const QStringList& Lines);

    TInfoIcons FInfoIcons{};
    QStringList FNote;
    bool FHasNote = false;
    QPointer<TYRKPopupMenu> FGeneratedPopup;
    QPointer<TCalcValueDialog> FDialog;
    QPointer<TYRKPopupMenu> FPopupMenu;
    QPointer<TFormNote> FFormNote;
    QPointer<TFormTrouble> FFormTrouble;
    TBorderStyle FBorderStyle = bsSingle;
    TCalcInfoIcons FCalcInfoIcons{iiNote,       iiLookOverwritten, iiLookedUp, iiCalcOverwritten,
                                  iiCalculated, iiTroubleMaker};
    TCalcInfoIcons FShowInfoIcons = TCalcInfoIcons::Range(iiNote, iiValue);
    TCalcInfoIcons FVisibleInfoIcons;
    bool FFlatInfoIcons = true;
    bool FWantNote = true;
    bool FGraphicEnabled = false;
    bool FFreeInput = false;
    bool FHideSelection = true;
    TEEditListStyle FStyle = esDropDown;
    bool FRefreshingIcons = false;
    bool FDestroying = false;
    TEForceDialogButtonVisible FForceDialogButtonVisible = fdbvDialog;
    // The widest of the state texts as last measured, with the texts and the
    // font it was measured in: a grid asks after every calculation, and the
    // texts change only with the language.
    mutable QStringList FMeasuredTexts;
    mutable QFont FMeasuredFont;
    mutable int32_t FMeasuredWidest = 0;
};

// The text edit of items that are not numeric parameters; for a
// multi-state switch it steps through the states with the arrow and page
// keys and drops the list of states down over itself.
class TCalcTextEdit : public TCalcIconEdit, public IFQDropDownControl {
    Q_OBJECT
    Q_PROPERTY(int DropDownCount READ DropDownCount WRITE SetDropDownCount)
    Q_PROPERTY(bool WantDropDown READ WantDropDown WRITE SetWantDropDown)

public:
    explicit TCalcTextEdit(QWidget* AOwner = nullptr);
    ~TCalcTextEdit() override;

    static const TClassInfo* ClassInfo();

    bool WantDropDown() const { return FWantDropDown; }
    void SetWantDropDown(bool Value) { FWantDropDown = Value; }
    // Rows of the drop-down list and the step of Page Up and Page Down; at least 1.
    int32_t DropDownCount() const { return FDropDownCount; }
    void SetDropDownCount(int32_t Value) { FDropDownCount = std::max(Value, 1); }
    bool DroppedDown() const override { return FDroppedDown; }
    // The open drop-down window, nullptr while closed.
    TFormDropDownList* DropDownForm() const { return FDropDownForm; }

    // The list can open: a source, a multi-state switch with states that
    // can be modified, the edit not read-only, WantDropDown and a link.
    bool CanDropDown() const override;
    void DropDown() override { DoDropDown(); }

    virtual void NextSwitchState(int32_t Step);
    virtual void FormDropDownListClose(TFormDropDownList* Form);
    virtual void DoDropDown();

    bool GetValueButtonInPopup() const override;
    bool ValueChanged() const override;
    void ValueButtonClick(QObject* Sender) override;
    void DataChange() override;
    void DoEnter() override;
    void DoExit() override;

protected:
    bool KeyDown(QKeyEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void FQFreeNotify(QObject* Sender) override;

private:
    QString FEnterText;
    bool FNavigating = false;
    bool FDroppedDown = false;
    int32_t FDropDownCount = 20;
    bool FWantDropDown = true;
    QPointer<TFormDropDownList> FDropDownForm;
};
