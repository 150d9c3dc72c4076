// The standard calculation controls: a label for an item's caption, an edit
// for its text, a check box for an on/off switch, and a radio group, combo
// box, list box and radio button for the states of a multi-state switch.
// Each is bound to its item by name through a field link, shows and hides
// itself by display state and detail level, takes its colours from the
// item's state, builds its automatic hint and writes the user's changes back
// into the item, which recalculates its document.
#pragma once

#include "base/controls/NumEdit.h"
#include "base/controls/YRKStdCtrls.h"
#include "base/controls/YRKStdCtrlsPainted.h"
#include "base/declarations/BasicClasses.h"
#include "base/declarations/BasicDecl.h"
#include "base/forms/GraphicProc.h"
#include "core/controls/HiddenProperties.h"
#include "core/controls/ItemControls.h"
#include "core/framework/CompCalcLinkDecl.h"

#include <QCheckBox>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>

Q_MOC_INCLUDE("base/declarations/UsefulClasses.h")
Q_MOC_INCLUDE("core/framework/CompCalcLinkSources.h")

class QContextMenuEvent;
class QEnterEvent;
class QEvent;
class QFocusEvent;
class QKeyEvent;
class QMouseEvent;
class QPaintEvent;
class TCalcBindingNotifier;
class TCalcItem;
class TCalcRadioButton;
class TCalcSource;
class TCalcSwitch;
class TCustomCalcMultiSwitch;
class TEventList;
class TFieldCalcLink;
class TFrameProp;

namespace StdCalcControls {

// The text colour of an item's caption: missing user inputs and important
// values are marked as the program options say, everything else is black.
TColor CaptionColorOf(const TCalcItem* Item);

} // namespace StdCalcControls

// ---- Colours of edit-like controls ----

enum TECalcEditColors : uint8_t { ecNormFont, ecNormBg, ecDisFont, ecDisBg, ecCalcFont, ecCalcBg };
// Which of the colours changed: a text colour or a background colour.
using TFQCalcEditElement = TEditElementColor;
using TFQCalcEditColorChangeEvent = std::function<void(TFQCalcEditElement Element)>;

// The colours of an edit-like control: of an editable value, of a calculated
// (read-only) value and of a disabled or cut-off one.
class TFQCalcEditColors : public QObject {
    Q_OBJECT
    Q_PROPERTY(int CalcBgColor READ CalcBgColor WRITE SetCalcBgColor)
    Q_PROPERTY(int CalcFontColor READ CalcFontColor WRITE SetCalcFontColor)
    Q_PROPERTY(int DisBgColor READ DisBgColor WRITE SetDisBgColor)
    Q_PROPERTY(int DisFontColor READ DisFontColor WRITE SetDisFontColor)
    Q_PROPERTY(int NormBgColor READ NormBgColor WRITE SetNormBgColor)
    Q_PROPERTY(int NormFontColor READ NormFontColor WRITE SetNormFontColor)

public:
    Q_INVOKABLE explicit TFQCalcEditColors(QObject* AOwner = nullptr);

    TColor CalcBgColor() const { return FCalcBgColor; }
    TColor CalcFontColor() const { return FCalcFontColor; }
    TColor DisBgColor() const { return FDisBgColor; }
    TColor DisFontColor() const { return FDisFontColor; }
    TColor NormBgColor() const { return FNormBgColor; }
    TColor NormFontColor() const { return FNormFontColor; }
    // Each setter calls OnChange (elBg or elFont) when the value changes.
    void SetCalcBgColor(TColor Value);
    void SetCalcFontColor(TColor Value);
    void SetDisBgColor(TColor Value);
    void SetDisFontColor(TColor Value);
    void SetNormBgColor(TColor Value);
    void SetNormFontColor(TColor Value);
    TColor Color(TECalcEditColors Which) const;

    // Copies all six from another colour set, then OnChange(elFont); any
    // other source raises EConvertError.
    void Assign(const QObject* Source);
    bool EqualsTo(const TFQCalcEditColors& Other) const;
    // The pair a display state takes: calculated for dsReadOnly, disabled for
    // dsDisabled and dsCutOff, normal otherwise; a state beyond dsCutOff
    // raises EFQInternal "#SC001".
    void GetColorsOfState(tDisplayState State, TColor& Bg, TColor& Font) const;

    TFQCalcEditColorChangeEvent OnChange;

private:
    void Change(TColor& Field, TColor Value, TFQCalcEditElement Element);

    TColor FCalcBgColor = GraphicProc::clBtnFace;
    TColor FCalcFontColor = GraphicProc::clBtnText;
    TColor FDisBgColor = GraphicProc::clBtnFace;
    TColor FDisFontColor = GraphicProc::clGrayText;
    TColor FNormBgColor = GraphicProc::clWindow;
    TColor FNormFontColor = GraphicProc::clWindowText;
};

// A page may supply the colour set to use.
using TGetColorsEvent = std::function<void(TFQCalcEditColors*& Colors)>;

// ---- Print options ----

// Margins of a control when it is printed.
class TCalcControlPrintOptions : public QObject {
    Q_OBJECT
    Q_PROPERTY(TFrameProp* Margins READ Margins WRITE SetMargins)
    Q_CLASSINFO("stored:Margins", "IsMarginsStored")

public:
    Q_INVOKABLE explicit TCalcControlPrintOptions(QObject* AOwner = nullptr);
    ~TCalcControlPrintOptions() override;

    TFrameProp* Margins() const { return FMargins; }
    void SetMargins(TFrameProp* Value);
    // The margins are written only when one is not zero.
    Q_INVOKABLE bool IsMarginsStored() const;
    // From other print options: their margins; any other source raises EConvertError.
    virtual void Assign(const QObject* Source);

private:
    TFrameProp* FMargins;
};

class TFQCalcLabelPrintOptions : public TCalcControlPrintOptions {
    Q_OBJECT
    Q_PROPERTY(TEPrintLabelStyle PrintLabelStyle READ PrintLabelStyle WRITE SetPrintLabelStyle)

public:
    Q_INVOKABLE explicit TFQCalcLabelPrintOptions(QObject* AOwner = nullptr);

    TEPrintLabelStyle PrintLabelStyle() const { return FPrintLabelStyle; }
    void SetPrintLabelStyle(TEPrintLabelStyle Value) { FPrintLabelStyle = Value; }
    // Between label print options the label style too.
    void Assign(const QObject* Source) override;

private:
    TEPrintLabelStyle FPrintLabelStyle = plsInherited;
};

// ---- The binding every calculation control keeps ----

// The state and rules of a control bound to one calculation item: its field
// link, its detail level, the visibility rules, the reason it is hidden, the
// request to be shown, the hint and the font of the program options. The
// control class derives from its toolkit widget and from this, publishes the
// binding properties and supplies the refresh operations.
class TCalcBoundControl : public ICalcDataLink {
public:
    TCalcBoundControl(const TCalcBoundControl&) = delete;
    TCalcBoundControl& operator=(const TCalcBoundControl&) = delete;

    TFieldCalcLink* GetCalcLink() const override { return fCalcLink; }
    TCalcSource* GetCalcSource() const;
    // Hands the source to the link and watches it: when it goes, the control
    // is left without source.
    virtual void SetCalcSource(TCalcSource* Value);
    QString GetCalcItemName() const;
    // The link resolves the name at once while its source has a module.
    virtual void SetCalcItemName(const QString& Value);
    TCalcItem* GetCalcItem() const;

    TEDetailLevel GetDetailLevel() const { return FDetailLevel; }
    // Inside an auto-aligning group box the control takes the box's level,
    // whatever is given.
    virtual void SetDetailLevel(TEDetailLevel Value);
    bool GetInvisible() const { return fInvisible; }
    void SetInvisible(bool Value);
    bool GetHideOnItemHide() const { return FHideOnItemHide; }
    void SetHideOnItemHide(bool Value);
    TEAutoHint GetAutoHint() const { return FAutoHint; }
    void SetAutoHint(TEAutoHint Value) { FAutoHint = Value; }
    // Why the control is hidden: irInvisible, and with an item irDisplayState
    // (dsInvisible) and irDetailLevel (the item's level is below the control's).
    TInvisibleReason GetInvisibleReason() const;
    // Visible, or hidden only by the page's detail level.
    bool GetCanActivate() const;
    // True raises the level of the group box that is the control's parent so
    // far that the control shows.
    void SetActivate(bool Value);
    // Write-only; reads false.
    bool GetActivateDummy() const { return false; }
    // The toolkit visibility the rules gave.
    bool GetVisible() const;

    // Refresh operations, called by the link and by the setters.
    virtual void DataChange() = 0;
    virtual void EditingChange() = 0;
    virtual void UpdateData() {}
    virtual void RefreshVisible();
    virtual void MainOptionsChange();

protected:
    // Creates the control's own link unless the owner is a numeric field
    // container, whose link it then shares. WantUpdateData: the link
    // collects pending input through UpdateData.
    TCalcBoundControl(QWidget* Self, QWidget* Owner, bool WantUpdateData, bool SetWinControl);
    virtual ~TCalcBoundControl();

    // The end of construction: first visibility, enabling and colours as
    // without item, and the options' font.
    void InitBinding();
    // The item whose display state and level the visibility rules read.
    virtual TCalcItem* VisibilityItem() const;
    virtual tDisplayState VisibilityDisplayState() const;
    // The calculation source is being destroyed.
    virtual void CalcSourceFreed();
    // Every event of the control passes here first: hints, new parents.
    // True when the event was handled.
    bool BindingEvent(QEvent* Event);
    void RefreshHint();
    // The window's information about the control's item.
    void ShowItemInfos();
    // The keys of a bound button: Escape resets the item (true: handled),
    // Backspace and Space start editing it.
    bool BoundButtonKey(const QKeyEvent* Event);
    // Shift+Ctrl+left click shows the item's information instead of clicking
    // (true: handled).
    bool BoundInfoClick(const QMouseEvent* Event);
    // Runs Body; an exception is shown as the application shows errors.
    template <class F> void Guarded(F&& Body) {
        try {
            Body();
        } catch (...) {
            ItemControls::ApplicationHandleException();
        }
    }
    // Enabled for the item: it exists, its state is none of dsDisabled (and
    // dsReadOnly when asked) and it is utilized.
    bool ItemAllowsEnabled(bool RefuseReadOnly) const;

    QWidget* fSelf;
    TFieldCalcLink* fCalcLink;
    bool fOwnsLink;
    TEDetailLevel FDetailLevel = dlHigh;
    bool fInvisible = false;
    bool FHideOnItemHide = true;
    TEAutoHint FAutoHint = ahAuto;
    TInvisibleReason FOldInvisibleReason;

private:
    friend class TCalcBindingNotifier;
    void WatchSource(TCalcSource* Source);

    std::unique_ptr<TCalcBindingNotifier> fNotifier;
    QPointer<TCalcSource> fWatchedSource;
};

// ---- The controls ----

// Shows the item's caption (or short caption, or a caption of its own).
class TFQCalcLabel : public TYRKCustomLabel, public TCalcBoundControl {
    Q_OBJECT
    Q_PROPERTY(TCalcSource* CalcSource READ GetCalcSource WRITE SetCalcSource)
    Q_PROPERTY(QString CalcItemName READ GetCalcItemName WRITE SetCalcItemName)
    Q_PROPERTY(TEDetailLevel DetailLevel READ GetDetailLevel WRITE SetDetailLevel)
    Q_PROPERTY(bool Invisible READ GetInvisible WRITE SetInvisible)
    Q_PROPERTY(bool HideOnItemHide READ GetHideOnItemHide WRITE SetHideOnItemHide)
    Q_PROPERTY(TEAutoHint AutoHint READ GetAutoHint WRITE SetAutoHint)
    Q_PROPERTY(TInvisibleReason InvisibleReason READ GetInvisibleReason STORED false)
    Q_PROPERTY(bool CanActivate READ GetCanActivate STORED false)
    Q_PROPERTY(bool Activate READ GetActivateDummy WRITE SetActivate STORED false)
    Q_PROPERTY(bool Visible READ GetVisible STORED false)
    Q_PROPERTY(QString Caption READ GetCaption WRITE SetCaption STORED false)
    Q_PROPERTY(bool UseShortCaption READ UseShortCaption WRITE SetUseShortCaption)
    Q_PROPERTY(QString UserCaption READ UserCaption WRITE SetUserCaption)
    Q_PROPERTY(bool ForceEnabled READ ForceEnabled WRITE SetForceEnabled)
    Q_PROPERTY(TFQCalcLabelPrintOptions* PrintOptions READ PrintOptions WRITE SetPrintOptions)
    Q_PROPERTY(bool Transparent READ Transparent WRITE SetTransparent)
    Q_PROPERTY(bool WordWrap READ wordWrap WRITE setWordWrap)
    Q_PROPERTY(QWidget* FocusControl READ buddy WRITE setBuddy)
    Q_PROPERTY(int Color READ Color WRITE SetColor)

public:
    explicit TFQCalcLabel(QWidget* AOwner = nullptr);
    ~TFQCalcLabel() override;

    static const TClassInfo* ClassInfo();

    TCalcItem* CalcItem() const { return GetCalcItem(); }
    // The text shown; writing it changes nothing.
    QString GetCaption() const { return GetLabelText(); }
    void SetCaption(const QString&) {}
    // The toolkit's own text.
    QString InheritedCaption() const { return text(); }
    bool UseShortCaption() const { return FUseShortCaption; }
    void SetUseShortCaption(bool Value);
    const QString& UserCaption() const { return FUserCaption; }
    void SetUserCaption(const QString& Value);
    bool ForceEnabled() const { return FForceEnabled; }
    void SetForceEnabled(bool Value);
    TFQCalcLabelPrintOptions* PrintOptions() const { return FPrintOptions; }
    // Assigns the given options to the label's own.
    void SetPrintOptions(TFQCalcLabelPrintOptions* Value);
    // The text to print, by the print options' label style.
    QString GetPrintCaption() const;
    QString PrintCaption() const { return GetPrintCaption(); }
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool Value);
    // The background colour, shown while not transparent.
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    TCalcRadioButton* RadioButton() const;
    // Attaches a radio button; the label forgets it when it goes.
    void SetRadioButton(TCalcRadioButton* Value);

    // UserCaption, else the item's short or long caption; empty without item.
    virtual QString GetLabelText() const;
    void DataChange() override;
    void EditingChange() override;
    void RefreshVisible() override;
    void MainOptionsChange() override;

protected:
    bool event(QEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void enterEvent(QEnterEvent* Event) override;
    void leaveEvent(QEvent* Event) override;

private:
    void RefreshCaption();
    void RefreshTextColor();
    void RefreshEnabled();
    void Hover(TColor Value);

    bool FUseShortCaption = false;
    QString FUserCaption;
    bool FForceEnabled = false;
    TFQCalcLabelPrintOptions* FPrintOptions;
    bool FTransparent = true;
    TColor FColor = GraphicProc::clBtnFace;
    TColor FDefaultColor = GraphicProc::clBtnFace;
    QPointer<TCalcRadioButton> FRadioButton;
};

// Shows the item's text and takes the user's text; base of the numeric and
// icon edits. A parameter's typed number goes into its value.
class TFQCalcEdit : public TYRKCustomEdit, public TCalcBoundControl {
    Q_OBJECT
    Q_PROPERTY(TCalcSource* CalcSource READ GetCalcSource WRITE SetCalcSource)
    Q_PROPERTY(QString CalcItemName READ GetCalcItemName WRITE SetCalcItemName)
    Q_PROPERTY(TEDetailLevel DetailLevel READ GetDetailLevel WRITE SetDetailLevel)
    Q_PROPERTY(bool Invisible READ GetInvisible WRITE SetInvisible)
    Q_PROPERTY(bool HideOnItemHide READ GetHideOnItemHide WRITE SetHideOnItemHide)
    Q_PROPERTY(TEAutoHint AutoHint READ GetAutoHint WRITE SetAutoHint)
    Q_PROPERTY(TInvisibleReason InvisibleReason READ GetInvisibleReason STORED false)
    Q_PROPERTY(bool CanActivate READ GetCanActivate STORED false)
    Q_PROPERTY(bool Activate READ GetActivateDummy WRITE SetActivate STORED false)
    Q_PROPERTY(bool Visible READ GetVisible STORED false)
    Q_PROPERTY(bool ReadOnly READ isReadOnly WRITE SetReadOnly)
    Q_PROPERTY(bool CanModify READ GetCanModify STORED false)
    Q_PROPERTY(CompCalcLink::tDisplayState DisplayState READ GetDisplayState STORED false)
    Q_PROPERTY(TFQCalcEditColors* NormColors READ NormColors WRITE SetNormColors)
    Q_PROPERTY(TFQCalcEditColors* FocusColors READ FocusColors WRITE SetFocusColors)
    Q_PROPERTY(bool AutoSelect READ AutoSelect WRITE SetAutoSelect)
    Q_PROPERTY(int MaxLength READ MaxLength WRITE SetMaxLength)
    Q_PROPERTY(bool Enabled READ isEnabled WRITE SetEnabled)

public:
    explicit TFQCalcEdit(QWidget* AOwner = nullptr);
    ~TFQCalcEdit() override;

    static const TClassInfo* ClassInfo();

    TCalcItem* CalcItem() const { return GetCalcItem(); }
    // dsDisabled without link, dsReadOnly while ReadOnly, else the link's state.
    tDisplayState GetDisplayState() const;
    // Not ReadOnly, and the link's item can be modified.
    bool GetCanModify() const;
    void SetReadOnly(bool Value);
    TFQCalcEditColors* NormColors() const { return FNormColors; }
    TFQCalcEditColors* FocusColors() const { return FFocusColors; }
    void SetNormColors(TFQCalcEditColors* Value);
    void SetFocusColors(TFQCalcEditColors* Value);
    bool AutoSelect() const { return FAutoSelect; }
    void SetAutoSelect(bool Value) { FAutoSelect = Value; }
    // 0: no limit.
    int32_t MaxLength() const { return FMaxLength; }
    void SetMaxLength(int32_t Value);
    // A change runs ColorChange.
    void SetEnabled(bool Value);
    // The colours set last.
    TColor Color() const { return FColor; }
    TColor FontColor() const { return FFontColor; }
    bool Focused() const { return fFocused; }

    void DataChange() override;
    void EditingChange() override;
    virtual void ColorChange();
    void MainOptionsChange() override;
    void UpdateData() override;

    TGetColorsEvent OnGetColors;
    TNotifyEvent OnChange;

protected:
    bool event(QEvent* Event) override;
    void changeEvent(QEvent* Event) override;
    void focusInEvent(QFocusEvent* Event) override;
    void focusOutEvent(QFocusEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    void contextMenuEvent(QContextMenuEvent* Event) override;
    void paintEvent(QPaintEvent* Event) override;
    // The focus state: resets the link and changes the colour set.
    void SetFocused(bool Value);
    void ApplyColors(TColor Bg, TColor Font);
    void SetEditText(const QString& Value);

private:
    TFQCalcEditColors* FNormColors;
    TFQCalcEditColors* FFocusColors;
    bool fFocused = false;
    bool FSavedReadOnly = false;
    bool FAutoSelect = true;
    int32_t FMaxLength = 0;
    TColor FColor = GraphicProc::clNone;
    TColor FFontColor = GraphicProc::clNone;
};

// Shows and switches an on/off switch.
class TCalcCheckBox : public QCheckBox, public TCalcBoundControl {
    Q_OBJECT
    Q_PROPERTY(TCalcSource* CalcSource READ GetCalcSource WRITE SetCalcSource)
    Q_PROPERTY(QString CalcSwitchName READ GetCalcItemName WRITE SetCalcItemName)
    Q_PROPERTY(TEDetailLevel DetailLevel READ GetDetailLevel WRITE SetDetailLevel)
    Q_PROPERTY(bool Invisible READ GetInvisible WRITE SetInvisible)
    Q_PROPERTY(bool HideOnItemHide READ GetHideOnItemHide WRITE SetHideOnItemHide)
    Q_PROPERTY(TEAutoHint AutoHint READ GetAutoHint WRITE SetAutoHint)
    Q_PROPERTY(TInvisibleReason InvisibleReason READ GetInvisibleReason STORED false)
    Q_PROPERTY(bool CanActivate READ GetCanActivate STORED false)
    Q_PROPERTY(bool Activate READ GetActivateDummy WRITE SetActivate STORED false)
    Q_PROPERTY(bool Visible READ GetVisible STORED false)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)
    Q_PROPERTY(bool UseShortCaption READ UseShortCaption WRITE SetUseShortCaption)
    Q_PROPERTY(bool AllowGrayed READ AllowGrayed WRITE SetAllowGrayed)
    Q_PROPERTY(bool Enabled READ isEnabled WRITE SetEnabled)

public:
    explicit TCalcCheckBox(QWidget* AOwner = nullptr);
    ~TCalcCheckBox() override;

    static const TClassInfo* ClassInfo();

    // The bound item when it is an on/off switch.
    TCalcSwitch* CalcSwitch() const;
    TFieldCalcLink* CalcLink() const { return fCalcLink; }
    QString Caption() const { return text(); }
    TCheckBoxState State() const;
    void SetState(TCheckBoxState Value);
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool Value) { FReadOnly = Value; }
    bool UseShortCaption() const { return FUseShortCaption; }
    void SetUseShortCaption(bool Value);
    bool AllowGrayed() const { return FAllowGrayed; }
    void SetAllowGrayed(bool Value) { FAllowGrayed = Value; }
    // Remembers the request; the box is enabled only while the switch allows
    // it too (neither disabled nor read-only, and utilized).
    void SetEnabled(bool Value);

    // Switches as the user does: unchecked, checked (grayed with AllowGrayed).
    // Only while the link is active, the switch is shown normally and the box
    // is not ReadOnly; the change is committed at once.
    virtual void Toggle();
    virtual void CalcSwitchStateChange();
    void DataChange() override;
    void EditingChange() override;
    void UpdateData() override;

    TNotifyEvent OnSwitchChanged;

protected:
    bool event(QEvent* Event) override;
    void nextCheckState() override { Toggle(); }
    void keyPressEvent(QKeyEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void CalcSourceFreed() override;

private:
    void Click();

    bool FReadOnly = false;
    bool FUseShortCaption = false;
    bool FAllowGrayed = false;
    bool FUserEnabled = true;
};

// One radio button per value of a multi-state switch (or of a list of values).
class TCalcRadioGroup : public TYRKRadioGroup, public TCalcBoundControl {
    Q_OBJECT
    Q_PROPERTY(TCalcSource* CalcSource READ GetCalcSource WRITE SetCalcSource)
    Q_PROPERTY(QString CalcMultiSwitchName READ GetCalcItemName WRITE SetCalcItemName)
    Q_PROPERTY(TEDetailLevel DetailLevel READ GetDetailLevel WRITE SetDetailLevel)
    Q_PROPERTY(bool Invisible READ GetInvisible WRITE SetInvisible)
    Q_PROPERTY(bool HideOnItemHide READ GetHideOnItemHide WRITE SetHideOnItemHide)
    Q_PROPERTY(TEAutoHint AutoHint READ GetAutoHint WRITE SetAutoHint)
    Q_PROPERTY(TInvisibleReason InvisibleReason READ GetInvisibleReason STORED false)
    Q_PROPERTY(bool CanActivate READ GetCanActivate STORED false)
    Q_PROPERTY(bool Activate READ GetActivateDummy WRITE SetActivate STORED false)
    Q_PROPERTY(bool Visible READ GetVisible STORED false)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)
    Q_PROPERTY(bool UseShortCaption READ UseShortCaption WRITE SetUseShortCaption)
    Q_PROPERTY(QStringList Items READ Items WRITE SetItems)
    Q_PROPERTY(QStringList Values READ Values WRITE SetValues)

public:
    explicit TCalcRadioGroup(QWidget* AOwner = nullptr);
    ~TCalcRadioGroup() override;

    static const TClassInfo* ClassInfo();

    TCalcItem* CalcItem() const { return GetCalcItem(); }
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool Value) { FReadOnly = Value; }
    bool UseShortCaption() const { return FUseShortCaption; }
    void SetUseShortCaption(bool Value);
    // Refused with a message while a multi-state switch is bound.
    void SetItems(const QStringList& Value);
    const QStringList& Values() const { return FValues; }
    void SetValues(const QStringList& Value);
    // The chosen value.
    const QString& Value() const { return FValue; }
    // Chooses the first button of that value (none when no button has it),
    // commits it and fires OnChange; nothing when it is the current value.
    void SetValue(const QString& Value);
    // Values[Index] when there is a non-empty one, else Items[Index], else empty.
    QString GetButtonValue(int32_t Index) const;
    // Not ReadOnly, and the link shows its item normally.
    virtual bool CanModify() const;

    void DataChange() override;
    void EditingChange() override;
    void UpdateData() override;

    TNotifyEvent OnChange;
    // The user chose a button; the base class's OnClick serves the group itself.
    TNotifyEvent OnClick;

protected:
    bool event(QEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void Click();
    void Leave();
    // Takes the items and marks the button of the current value again.
    void TakeItems(const QStringList& Value);
    // Checks the first button whose value is the current value (none when
    // no button has it); new items or values keep the value shown.
    void MarkValue();
    void RefreshCaption();
    // The translated values of a bound multi-state switch, else nullptr.
    TCustomCalcMultiSwitch* MultiSwitch() const;

    bool FReadOnly = false;
    bool FUseShortCaption = false;
    QStringList FValues;
    QString FValue;
    bool FSettingValue = false;
};

// A drop-down list (or an edit with a list) of the values of a multi-state
// switch or of a list of values.
class TCalcComboBox : public TYRKFormatTextComboBox, public TCalcBoundControl {
    Q_OBJECT
    Q_PROPERTY(TCalcSource* CalcSource READ GetCalcSource WRITE SetCalcSource)
    Q_PROPERTY(QString CalcItemName READ GetCalcItemName WRITE SetCalcItemName)
    Q_PROPERTY(TEDetailLevel DetailLevel READ GetDetailLevel WRITE SetDetailLevel)
    Q_PROPERTY(bool Invisible READ GetInvisible WRITE SetInvisible)
    Q_PROPERTY(bool HideOnItemHide READ GetHideOnItemHide WRITE SetHideOnItemHide)
    Q_PROPERTY(TEAutoHint AutoHint READ GetAutoHint WRITE SetAutoHint)
    Q_PROPERTY(TInvisibleReason InvisibleReason READ GetInvisibleReason STORED false)
    Q_PROPERTY(bool CanActivate READ GetCanActivate STORED false)
    Q_PROPERTY(bool Activate READ GetActivateDummy WRITE SetActivate STORED false)
    Q_PROPERTY(bool Visible READ GetVisible STORED false)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)
    Q_PROPERTY(TComboBoxStyle Style READ Style WRITE SetStyle)
    Q_PROPERTY(int DropDownCount READ maxVisibleItems WRITE setMaxVisibleItems)
    Q_PROPERTY(TFQCalcEditColors* NormColors READ NormColors WRITE SetNormColors)
    Q_PROPERTY(TFQCalcEditColors* FocusColors READ FocusColors WRITE SetFocusColors)
    Q_PROPERTY(CompCalcLink::tDisplayState DisplayState READ GetDisplayState STORED false)
    Q_PROPERTY(QStringList Items READ Items WRITE SetItems STORED false)
    Q_PROPERTY(QString Text READ GetComboText WRITE SetComboText STORED false)
    Q_PROPERTY(bool Enabled READ isEnabled WRITE SetEnabled)

public:
    explicit TCalcComboBox(QWidget* AOwner = nullptr);
    ~TCalcComboBox() override;

    static const TClassInfo* ClassInfo();

    TCalcItem* CalcItem() const { return GetCalcItem(); }
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool Value) { FReadOnly = Value; }
    TComboBoxStyle Style() const { return FStyle; }
    // A drop-down bound to a list switch becomes a drop-down list.
    void SetStyle(TComboBoxStyle Value);
    TFQCalcEditColors* NormColors() const { return FNormColors; }
    TFQCalcEditColors* FocusColors() const { return FFocusColors; }
    void SetNormColors(TFQCalcEditColors* Value);
    void SetFocusColors(TFQCalcEditColors* Value);
    tDisplayState GetDisplayState() const;
    QStringList Items() const;
    // Refused with a message while a multi-state switch is bound.
    void SetItems(const QStringList& Value);
    // The edit text of an editable box, else the chosen entry.
    QString GetComboText() const;
    void SetComboText(const QString& Value);
    // Not ReadOnly, and the link shows its item normally.
    bool CanModify() const;
    // Remembers the request; the box is enabled only while the item allows it too.
    void SetEnabled(bool Value);
    TColor Color() const { return FColor; }
    TColor FontColor() const { return FFontColor; }

    void DataChange() override;
    void EditingChange() override;
    virtual void ColorChange();
    void UpdateData() override;

    void showPopup() override;

    TNotifyEvent OnChange;

protected:
    bool event(QEvent* Event) override;
    void changeEvent(QEvent* Event) override;
    void focusInEvent(QFocusEvent* Event) override;
    void focusOutEvent(QFocusEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;

private:
    void Activated();
    void SetFocused(bool Value);
    void TakeItems(const QStringList& Value);
    void ApplyEditReadOnly();

    bool FReadOnly = false;
    TComboBoxStyle FStyle = csDropDownList;
    TFQCalcEditColors* FNormColors;
    TFQCalcEditColors* FFocusColors;
    bool fFocused = false;
    bool FUserEnabled = true;
    TColor FColor = GraphicProc::clNone;
    TColor FFontColor = GraphicProc::clNone;
};

// An always open list of the values of a multi-state switch or of a list of values.
class TCalcListBox : public TYRKCustomListBox, public TCalcBoundControl {
    Q_OBJECT
    Q_PROPERTY(TCalcSource* CalcSource READ GetCalcSource WRITE SetCalcSource)
    Q_PROPERTY(QString CalcItemName READ GetCalcItemName WRITE SetCalcItemName)
    Q_PROPERTY(TEDetailLevel DetailLevel READ GetDetailLevel WRITE SetDetailLevel)
    Q_PROPERTY(bool Invisible READ GetInvisible WRITE SetInvisible)
    Q_PROPERTY(bool HideOnItemHide READ GetHideOnItemHide WRITE SetHideOnItemHide)
    Q_PROPERTY(TEAutoHint AutoHint READ GetAutoHint WRITE SetAutoHint)
    Q_PROPERTY(TInvisibleReason InvisibleReason READ GetInvisibleReason STORED false)
    Q_PROPERTY(bool CanActivate READ GetCanActivate STORED false)
    Q_PROPERTY(bool Activate READ GetActivateDummy WRITE SetActivate STORED false)
    Q_PROPERTY(bool Visible READ GetVisible STORED false)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)
    Q_PROPERTY(TFQCalcEditColors* NormColors READ NormColors WRITE SetNormColors)
    Q_PROPERTY(TFQCalcEditColors* FocusColors READ FocusColors WRITE SetFocusColors)
    Q_PROPERTY(CompCalcLink::tDisplayState DisplayState READ GetDisplayState STORED false)
    Q_PROPERTY(QStringList Items READ Items WRITE SetItems STORED false)
    Q_PROPERTY(bool Enabled READ isEnabled WRITE SetEnabled)

public:
    explicit TCalcListBox(QWidget* AOwner = nullptr);
    ~TCalcListBox() override;

    static const TClassInfo* ClassInfo();

    TCalcItem* CalcItem() const { return GetCalcItem(); }
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool Value) { FReadOnly = Value; }
    TFQCalcEditColors* NormColors() const { return FNormColors; }
    TFQCalcEditColors* FocusColors() const { return FFocusColors; }
    void SetNormColors(TFQCalcEditColors* Value);
    void SetFocusColors(TFQCalcEditColors* Value);
    tDisplayState GetDisplayState() const;
    QStringList Items() const;
    // Refused with a message while a multi-state switch is bound.
    void SetItems(const QStringList& Value);
    int32_t ItemIndex() const { return currentRow(); }
    void SetItemIndex(int32_t Value);
    bool CanModify() const;
    void SetEnabled(bool Value);
    TColor Color() const { return FColor; }

    void DataChange() override;
    void EditingChange() override;
    virtual void ColorChange();
    void UpdateData() override;

protected:
    bool event(QEvent* Event) override;
    void changeEvent(QEvent* Event) override;
    void focusInEvent(QFocusEvent* Event) override;
    void focusOutEvent(QFocusEvent* Event) override;

private:
    void Click();
    void SetFocused(bool Value);
    void TakeItems(const QStringList& Value);

    bool FReadOnly = false;
    TFQCalcEditColors* FNormColors;
    TFQCalcEditColors* FFocusColors;
    bool fFocused = false;
    bool FUserEnabled = true;
    bool FSettingIndex = false;
    TColor FColor = GraphicProc::clNone;
    TColor FFontColor = GraphicProc::clNone;
};

// Stands for one state of a multi-state switch; all radio buttons of the
// same switch form one group. It may take its caption from a caption item
// or from an attached numeric field or label.
class TCalcRadioButton : public TYRKRadioButton, public TCalcBoundControl {
    Q_OBJECT
    Q_PROPERTY(TCalcSource* CalcSource READ GetCalcSource WRITE SetCalcSource)
    Q_PROPERTY(QString CalcMultiSwitchName READ GetCalcItemName WRITE SetCalcItemName)
    Q_PROPERTY(QString CalcMultiSwitchState READ CalcMultiSwitchState WRITE SetCalcMultiSwitchState)
    Q_PROPERTY(int CalcMultiSwitchStateI READ CalcMultiSwitchStateI WRITE SetCalcMultiSwitchStateI)
    Q_PROPERTY(
        QString CalcItemNameForCaption READ CalcItemNameForCaption WRITE SetCalcItemNameForCaption)
    Q_PROPERTY(QWidget* Control READ Control WRITE SetControl)
    Q_PROPERTY(TEDetailLevel DetailLevel READ GetDetailLevel WRITE SetDetailLevel)
    Q_PROPERTY(bool Invisible READ GetInvisible WRITE SetInvisible)
    Q_PROPERTY(bool HideOnItemHide READ GetHideOnItemHide WRITE SetHideOnItemHide)
    Q_PROPERTY(TEAutoHint AutoHint READ GetAutoHint WRITE SetAutoHint)
    Q_PROPERTY(TInvisibleReason InvisibleReason READ GetInvisibleReason STORED false)
    Q_PROPERTY(bool CanActivate READ GetCanActivate STORED false)
    Q_PROPERTY(bool Activate READ GetActivateDummy WRITE SetActivate STORED false)
    Q_PROPERTY(bool Visible READ GetVisible STORED false)
    Q_PROPERTY(QString UserCaption READ UserCaption WRITE SetUserCaption)
    Q_PROPERTY(bool UseShortCaption READ UseShortCaption WRITE SetUseShortCaption)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)
    Q_PROPERTY(bool AutoConnect READ AutoConnect WRITE SetAutoConnect)
    Q_PROPERTY(QString Caption READ Caption STORED false)
    Q_PROPERTY(bool Checked READ CheckedDummy STORED false)

public:
    explicit TCalcRadioButton(QWidget* AOwner = nullptr);
    // Fires OnFree first.
    ~TCalcRadioButton() override;

    static const TClassInfo* ClassInfo();

    void SetCalcSource(TCalcSource* Value) override;
    TCustomCalcMultiSwitch* CalcMultiSwitch() const;
    TFieldCalcLink* CalcLink() const { return fCalcLink; }
    TFieldCalcLink* CalcLinkForCaption() const { return FCaptionLink; }
    TCalcItem* CalcItemForCaption() const;
    QString CalcItemNameForCaption() const;
    void SetCalcItemNameForCaption(const QString& Value);

    // The switch's value text of the state index (empty without switch).
    QString CalcMultiSwitchState() const;
    void SetCalcMultiSwitchState(const QString& Value);
    // The state in the switch's translated values; -1 none, -2 still to be
    // found from the state text once the switch is known.
    int32_t CalcMultiSwitchStateI() const { return FStateIndex; }
    // Values below -1 are ignored.
    void SetCalcMultiSwitchStateI(int32_t Value);
    // The state the button stands for is the switch's.
    bool GetSwitchState() const;

    QWidget* Control() const { return FControl; }
    void SetControl(QWidget* Value);
    const QString& UserCaption() const { return FUserCaption; }
    void SetUserCaption(const QString& Value);
    bool UseShortCaption() const { return FUseShortCaption; }
    void SetUseShortCaption(bool Value);
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool Value) { FReadOnly = Value; }
    bool AutoConnect() const { return FAutoConnect; }
    void SetAutoConnect(bool Value) { FAutoConnect = Value; }
    bool CheckedDummy() const { return false; }
    // Not ReadOnly, and the link's switch can be modified.
    bool CanModify() const;

    // Checking from code commits the state (while the button may modify).
    void SetChecked(bool Value) override;
    bool IsSameGroup(const QWidget* Control) const override;
    // The user chose the button: it writes its state into the switch, or,
    // when it may not modify, puts the group back; then OnClick.
    void Click() override;
    virtual void CalcMultiSwitchStateChange();
    // The attached control takes the button; caption and state follow.
    virtual void ControlChange();
    void DataChange() override;
    void EditingChange() override;
    void UpdateData() override;

    TNotifyEvent OnSwitchChanged;
    // Fired at the end of every data change, resp. at destruction; sender the button.
    TEventList* OnDataChange() const { return FOnDataChange.get(); }
    TEventList* OnFree() const { return FOnFree.get(); }

protected:
    bool event(QEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    TCalcItem* VisibilityItem() const override;
    tDisplayState VisibilityDisplayState() const override;
    void CalcSourceFreed() override;

private:
    void RefreshCaption();
    void CheckFromSwitch();

    TFieldCalcLink* FCaptionLink;
    std::unique_ptr<TEventList> FOnDataChange;
    std::unique_ptr<TEventList> FOnFree;
    int32_t FStateIndex = -2;
    QString FStateText;
    QPointer<QWidget> FControl;
    QString FUserCaption;
    bool FUseShortCaption = false;
    bool FReadOnly = false;
    bool FAutoConnect = true;
    bool FSettingFromSwitch = false;
};
