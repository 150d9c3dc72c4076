// The numeric field, the row control of module pages (long and short label,
// an edit, an optional separate unit button), its window-wide parameter set
// and the column alignment object.
#pragma once

#include "base/controls/NumEdit.h"
#include "base/controls/YRKExtCtrlsEditList.h"
#include "base/declarations/BasicClasses.h"
#include "base/declarations/UsefulClasses.h"
#include "base/forms/GraphicProc.h"
#include "base/units/CalcUnit.h"
#include "core/controls/ExtCalcControls.h"
#include "core/controls/ExtCalcControlsIconEdit.h"
#include "core/controls/StdCalcControls.h"

#include <QFont>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// Declares the row control that shows one calculation item, and the two objects that steer many
// such rows at once. The parameter set keeps raw pointers to its attached fields: a setting is
// stored first and then passed to them through ParamChange. A field holds its own copy of those
// settings, so it also works with no set attached; its Store helper writes a changed value,
// refreshes the edit, then lays out or repaints. The alignment object is passive by comparison:
// its setters only store column widths, which a layout has to read. Both objects list fields by
// raw pointer, so a field must be removed from them before it is destroyed. The check box class at
// the end points back to its field, whose caption it shows.
class TCalcNumContainer;
class TCNCCalcCheckBox;
class QPainter;
class TGlobalQuantityParams;
class TUnitProp;

// The field's published styles are written by member name, so they live in
// a namespace with a meta-object.
namespace ExtCalcControls {
// Q_ENUM_NS works only in a namespace that carries this macro: it creates the meta-object in which
// the enumerator names are looked up. Without it the style properties of the field could not be
// converted to and from text.
Q_NAMESPACE

enum TLabelStyle : uint8_t { lsLong, lsShort, lsNone, lsBoth };
// Registers the spellings, which makes them part of the stored form. The numbers (lsLong 0 up to
// lsBoth 3) may move, but a renamed member would no longer be found under its old name.
Q_ENUM_NS(TLabelStyle)
enum TUnitButtonStyle : uint8_t { ubsNone, ubsEdit, ubsSingle };
Q_ENUM_NS(TUnitButtonStyle)

} // namespace ExtCalcControls

using ExtCalcControls::TLabelStyle;
using ExtCalcControls::TUnitButtonStyle;
using enum ExtCalcControls::TLabelStyle;
using enum ExtCalcControls::TUnitButtonStyle;

// The appearance every attached numeric field of a window follows; changes
// pass at once to the fields and, as message 1025, to registered group boxes.
class TCalcNumContParam : public QObject {
    Q_OBJECT

public:
    // Message 1025 to registered controls arrives as an event of this type.
    static constexpr int cParamChangeMessage = 1025;
    // Shifts message numbers into Qt's range for user events, which begins at 1000: message 1024
    // would become 1000, so 1025 becomes 1001. A receiver compares the event type with this
    // constant, not with 1025.
    static constexpr int cParamChangeEventType = 1000 + cParamChangeMessage - 1024;

    explicit TCalcNumContParam(QObject* AOwner = nullptr);
    // Attached fields refer to the set by a raw pointer, which does not clear itself. By the time
    // the set is gone that pointer must be null, or IsParamFree would go on reporting an attached
    // set and the next access would reach freed memory.
    ~TCalcNumContParam() override;

    // The link has two halves, the entry in FFields and the field's own FCalcNumContParam. They
    // must change together; otherwise a field follows a set it does not report, or reports one
    // whose changes do not reach it.
    void InsertCalcNumContainer(TCalcNumContainer* Field);
    // Must be done before the field is destroyed. FFields holds plain pointers, so a leftover
    // entry would be handed to the callback of the next ParamChange as if the field still existed.
    void RemoveCalcNumContainer(TCalcNumContainer* Field);
    // A control that receives message 1025 (its NumContParamChanged) on every change.
    void InsertControl(QObject* Control);
    // A control destroyed without this call does not dangle, because FControls holds QPointers,
    // but its entry stays in the list as null. Code that walks FControls therefore has to test
    // each entry.
    void RemoveControl(QObject* Control);
    // A reference to the live list, not a copy. Attaching or detaching a field while walking it
    // invalidates the iterators, so a loop that may do so has to run over its own copy.
    const std::vector<TCalcNumContainer*>& Fields() const { return FFields; }

    // Null until SetGlobalQuantityParams has been given an object, so callers have to test it.
    TGlobalQuantityParams* GlobalQuantityParams() const { return FGlobalQuantityParams; }
    // Registers with the new object, which resets units and digits at once.
    void SetGlobalQuantityParams(TGlobalQuantityParams* Value);

    TLabelStyle LabelStyle() const { return FLabelStyle; }
    void SetLabelStyle(TLabelStyle Value);
    int32_t LongLabelWidth() const { return FLongLabelWidth; }
    void SetLongLabelWidth(int32_t Value);
    int32_t ShortLabelWidth() const { return FShortLabelWidth; }
    void SetShortLabelWidth(int32_t Value);
    // Returns the stored design width. GetGroupLongLabelWidth, despite the similar name, returns a
    // computed one, so the two are not interchangeable.
    int32_t GroupLongLabelWidth() const { return FGroupLongLabelWidth; }
    void SetGroupLongLabelWidth(int32_t Value);
    int32_t GroupShortLabelWidth() const { return FGroupShortLabelWidth; }
    void SetGroupShortLabelWidth(int32_t Value);
    TAlignment LongLabelAlignment() const { return FLongLabelAlignment; }
    void SetLongLabelAlignment(TAlignment Value);
    TAlignment ShortLabelAlignment() const { return FShortLabelAlignment; }
    void SetShortLabelAlignment(TAlignment Value);
    int32_t SpaceWidth1() const { return FSpaceWidth1; }
    void SetSpaceWidth1(int32_t Value);
    int32_t SpaceWidth2() const { return FSpaceWidth2; }
    void SetSpaceWidth2(int32_t Value);
    int32_t SpaceWidth3() const { return FSpaceWidth3; }
    void SetSpaceWidth3(int32_t Value);
    TUnitButtonStyle UnitButtonStyle() const { return FUnitButtonStyle; }
    void SetUnitButtonStyle(TUnitButtonStyle Value);
    int32_t UnitButtonWidth() const { return FUnitButtonWidth; }
    void SetUnitButtonWidth(int32_t Value);
    TColor UnitButtonColor() const { return FUnitButtonColor; }
    void SetUnitButtonColor(TColor Value);
    bool UnitButtonParentFont() const { return FUnitButtonParentFont; }
    void SetUnitButtonParentFont(bool Value);
    const QFont& UnitButtonChangedFont() const { return FUnitButtonChangedFont; }
    void SetUnitButtonChangedFont(const QFont& Value);
    const QFont& UnitButtonDefaultFont() const { return FUnitButtonDefaultFont; }
    void SetUnitButtonDefaultFont(const QFont& Value);
    bool AutoSelect() const { return FAutoSelect; }
    void SetAutoSelect(bool Value);
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle Value);
    TCalcInfoIcons CalcInfoIcons() const { return FCalcInfoIcons; }
    void SetCalcInfoIcons(TCalcInfoIcons Value);
    bool CalcEditVisible() const { return FCalcEditVisible; }
    void SetCalcEditVisible(bool Value);
    bool CheckBoxUseShortCaption() const { return FCheckBoxUseShortCaption; }
    void SetCheckBoxUseShortCaption(bool Value);
    bool EditAlign() const { return FEditAlign; }
    void SetEditAlign(bool Value);
    bool EditTabStop() const { return FEditTabStop; }
    void SetEditTabStop(bool Value);
    bool Flat() const { return FFlat; }
    void SetFlat(bool Value);
    bool FlatButtons() const { return FFlatButtons; }
    void SetFlatButtons(bool Value);
    bool FlatInfoIcons() const { return FFlatInfoIcons; }
    void SetFlatInfoIcons(bool Value);
    bool ForceMinWidth() const { return FForceMinWidth; }
    void SetForceMinWidth(bool Value);
    bool UseMinWidth() const { return FUseMinWidth; }
    void SetUseMinWidth(bool Value);
    bool GraphicEnabled() const { return FGraphicEnabled; }
    void SetGraphicEnabled(bool Value);
    bool HideSelection() const { return FHideSelection; }
    void SetHideSelection(bool Value);
    int32_t NumberOfTopUnits() const { return FNumberOfTopUnits; }
    void SetNumberOfTopUnits(int32_t Value);
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool Value);
    // Accepted and ignored: the digits of a field come from the window's scheme.
    int32_t SignificantDigits() const { return FSignificantDigits; }
    void SetSignificantDigits(int32_t Value) { FSignificantDigits = Value; }
    bool SimpleBorder() const { return FSimpleBorder; }
    void SetSimpleBorder(bool Value);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool Value);
    int32_t FontSize() const { return FFontSize; }
    void SetFontSize(int32_t Value);
    const QString& FontName() const { return FFontName; }
    void SetFontName(const QString& Value);
    // LongLabelWidth + ShortLabelWidth + SpaceWidth1 + SpaceWidth2.
    int32_t EditPos() const;

    // The group long width when IsGroup, else LongLabelWidth.
    int32_t CalcLongLabelWidth(bool IsGroup) const;
    // This getter and the five after it return the same stored numbers as the accessors without
    // "Get", with no scaling. The exception in the family is GetGroupLongLabelWidth further down.
    int32_t GetLongLabelWidth() const { return FLongLabelWidth; }
    int32_t GetShortLabelWidth() const { return FShortLabelWidth; }
    int32_t GetGroupShortLabelWidth() const { return FGroupShortLabelWidth; }
    int32_t GetUnitButtonWidth() const { return FUnitButtonWidth; }
    bool GetUseMinWidth() const { return FUseMinWidth; }
    bool GetForceMinWidth() const { return FForceMinWidth; }
    // With a field attached LongLabelWidth less the radio width, else the
    // scaled GroupLongLabelWidth.
    int32_t GetGroupLongLabelWidth() const;
    // The long and short width the set gives this field.
    int32_t LongWidthFor(const TCalcNumContainer* Field) const;
    int32_t ShortWidthFor(const TCalcNumContainer* Field) const;
    // The changed unit-button font with the bold rule of the options.
    QFont EffectiveChangedFont() const;

    void BasicUnitChange(const TUnitProp& Prop);
    void ResetAllUnits(const TUnitProp& Prop);
    void ResetAllSigni(const TUnitProp& Prop);
    // Addresses a single quantity, where ResetAllUnits takes a whole TUnitProp. A field's
    // Quantity() tells what it is concerned with; for a field without a unit object that is
    // qNoUnit, which matches no real quantity.
    void ResetUnit(TQuantity Q, int32_t Unit);
    void ResetSigni(TQuantity Q, int32_t Digits);

    // Change calls this after the new value is in place, so Apply may read it back from the set as
    // well as use a captured copy. An override that does not call the base version cuts the
    // attached fields off from changes of the set.
    virtual void ParamChange(const std::function<void(TCalcNumContainer*)>& Apply);
    virtual void MainOptionsChange(QObject* Sender = nullptr);
    // Takes font size and name from the options.
    void Loaded();

    TEventList* OnFree() const { return FOnFree; }

private:
    // T is deduced from both Field and Value, so the two must have exactly the same type; passing
    // an int literal for a TColor or an enum member may fail to compile.
    template <class T>
    void Change(T& Field, const T& Value, const std::function<void(TCalcNumContainer*)>& Apply) {
        // The value is stored before anyone is told, because a field that lays itself out in
        // response reads widths and styles from the set. There is no test for equality: setting
        // 200 over 200 still runs ParamChange, so a caller that wants to avoid the work has to
        // compare first.
        Field = Value;
        ParamChange(Apply);
    }
    void FQFreeNotify(QObject* Sender);

    // A plain pointer to an object the set does not own. It has to be reset when that object goes
    // away, since nothing clears it by itself.
    TGlobalQuantityParams* FGlobalQuantityParams = nullptr;
    std::vector<TCalcNumContainer*> FFields;
    std::vector<QPointer<QObject>> FControls;
    // Has no default value, so the constructor must assign it before OnFree() can be called.
    TEventList* FOnFree;
    // These defaults repeat the ones in TCalcNumContainer, so attaching a fresh set leaves a fresh
    // field looking the same. Change them in both places. The exception among the shared members
    // is FSignificantDigits, 0 here and 5 in the field, which has no effect because the set's
    // digits are ignored.
    bool FAutoSelect = true;
    TBorderStyle FBorderStyle = bsNone;
    TCalcInfoIcons FCalcInfoIcons = TCalcInfoIcons::Range(iiNote, iiValue);
    bool FCalcEditVisible = true;
    bool FCheckBoxUseShortCaption = false;
    bool FEditAlign = false;
    bool FEditTabStop = true;
    bool FFlat = false;
    bool FFlatButtons = true;
    bool FFlatInfoIcons = true;
    bool FForceMinWidth = true;
    bool FGraphicEnabled = true;
    // Replaces FLongLabelWidth for fields in a group: with the defaults CalcLongLabelWidth(true)
    // gives 184 and CalcLongLabelWidth(false) gives 200.
    int32_t FGroupLongLabelWidth = 184;
    int32_t FGroupShortLabelWidth = 60;
    bool FHideSelection = true;
    TLabelStyle FLabelStyle = lsBoth;
    TAlignment FLongLabelAlignment = taLeftJustify;
    int32_t FLongLabelWidth = 200;
    int32_t FNumberOfTopUnits = 7;
    TAlignment FShortLabelAlignment = taRightJustify;
    int32_t FShortLabelWidth = 60;
    bool FShowHint = false;
    int32_t FSignificantDigits = 0;
    bool FSimpleBorder = true;
    int32_t FSpaceWidth1 = 0;
    // With the defaults EditPos comes to 200 + 60 + 0 + 3 = 263. FSpaceWidth3 and the unit
    // button's width are not part of that sum, so changing them does not move the start of the
    // edit.
    int32_t FSpaceWidth2 = 3;
    int32_t FSpaceWidth3 = 0;
    bool FTransparent = false;
    // Default-constructed, so like FUnitButtonDefaultFont it starts as the application's default
    // font. EffectiveChangedFont applies the bold rule on top, so code that draws with this member
    // directly would miss it.
    QFont FUnitButtonChangedFont;
    TColor FUnitButtonColor = GraphicProc::clBtnFace;
    QFont FUnitButtonDefaultFont;
    bool FUnitButtonParentFont = true;
    TUnitButtonStyle FUnitButtonStyle = ubsEdit;
    int32_t FUnitButtonWidth = 90;
    bool FUseMinWidth = true;
    // Stands only until Loaded runs. Loaded takes size and name from the options, so a size set
    // before that call is replaced by it.
    int32_t FFontSize = 9;
    QString FFontName;
};

// The column grid of aligned fields: total width, check-box column, edit
// column and unit-button column, in design pixels.
class TCalcNumContAllign : public QObject {
    Q_OBJECT

public:
    explicit TCalcNumContAllign(QObject* AOwner = nullptr);
    ~TCalcNumContAllign() override;

    int32_t Width() const { return FWidth; }
    // Stores the number and tells nobody, as the other three width setters do. After a change the
    // attached fields keep their old columns until they are laid out again.
    void SetWidth(int32_t Value) { FWidth = Value; }
    int32_t RadioWidth() const { return FRadioWidth; }
    // The check-box column does not enter LongLabelWidth(): widening it from 18 to 30 leaves the
    // label column at 250 and takes nothing from the edit or the button.
    void SetRadioWidth(int32_t Value) { FRadioWidth = Value; }
    int32_t ButtonWidth() const { return FButtonWidth; }
    void SetButtonWidth(int32_t Value) { FButtonWidth = Value; }
    int32_t EditWidth() const { return FEditWidth; }
    void SetEditWidth(int32_t Value) { FEditWidth = Value; }
    // What the edit and button columns leave of the total: 510 - 170 - 90 = 250 with the defaults.
    // Nothing clamps it, so the result turns negative once those two columns together are wider
    // than FWidth.
    int32_t LongLabelWidth() const { return FWidth - FEditWidth - FButtonWidth; }
    // Parts that are each rounded on their own need not add up to the rounded total. At 125
    // percent, rounding halves up, 170, 90 and 250 become 213, 113 and 313, together 639, while
    // 510 becomes 638. A layout that needs a flush right edge should derive one column from the
    // others.
    int32_t ScaledWidth() const;
    int32_t ScaledRadioWidth() const;
    int32_t ScaledButtonWidth() const;
    int32_t ScaledEditWidth() const;
    int32_t ScaledLongLabelWidth() const;

    void InsertCalcNumContainer(TCalcNumContainer* Field);
    // As with the parameter set, the list holds raw pointers, so a field has to be taken out
    // before it is destroyed.
    void RemoveCalcNumContainer(TCalcNumContainer* Field);
    void InsertControl(QObject* Control);
    void RemoveControl(QObject* Control);

    TEventList* OnFree() const { return FOnFree; }

private:
    int32_t FWidth = 510;
    int32_t FRadioWidth = 18;
    int32_t FButtonWidth = 90;
    int32_t FEditWidth = 170;
    std::vector<TCalcNumContainer*> FFields;
    std::vector<QPointer<QObject>> FControls;
    TEventList* FOnFree;
};

// A painted, windowed control; the base of the numeric field.
class TCalcContainerControl : public QWidget {
    Q_OBJECT

public:
    // Only passes the parent on. With a null parent Qt treats the widget as a top-level window and
    // nobody deletes it automatically.
    explicit TCalcContainerControl(QWidget* AOwner = nullptr) : QWidget(AOwner) {}
    // isVisible() is true only while the ancestors are shown too, and isEnabled() also turns false
    // when a parent is disabled. A control on a hidden page therefore reports false although it
    // was not hidden itself.
    virtual bool CanFocus() const { return isVisible() && isEnabled(); }
};

// The row control of a module page for one calculation item.
class TCalcNumContainer : public TCalcContainerControl, public ICalcDataLink {
    Q_OBJECT
    Q_PROPERTY(TCalcSource* CalcSource READ CalcSource WRITE SetCalcSource)
    Q_PROPERTY(QString CalcItemName READ CalcItemName WRITE SetCalcItemName)
    Q_PROPERTY(QString CalcSwitchName READ CalcSwitchName WRITE SetCalcSwitchName)
    Q_PROPERTY(TCalcNumContParam* CalcNumContParam READ CalcNumContParam WRITE SetCalcNumContParam)
    Q_PROPERTY(
        TCalcNumContAllign* CalcNumContAllign READ CalcNumContAllign WRITE SetCalcNumContAllign)
    Q_PROPERTY(TCalcValueDialog* Dialog READ Dialog WRITE SetDialog)
    Q_PROPERTY(bool DialogAutoConnect READ DialogAutoConnect WRITE SetDialogAutoConnect)
    Q_PROPERTY(TEDetailLevel DetailLevel READ DetailLevel WRITE SetDetailLevel)
    Q_PROPERTY(bool Invisible READ Invisible WRITE SetInvisible)
    Q_PROPERTY(bool HideOnItemHide READ HideOnItemHide WRITE SetHideOnItemHide)
    Q_PROPERTY(bool CalcEditVisible READ CalcEditVisible WRITE SetCalcEditVisible)
    Q_PROPERTY(bool EditTabStop READ EditTabStop WRITE SetEditTabStop)
    Q_PROPERTY(ExtCalcControls::TLabelStyle LabelStyle READ LabelStyle WRITE SetLabelStyle)
    Q_PROPERTY(int LongLabelWidth READ LongLabelWidth WRITE SetLongLabelWidth)
    Q_PROPERTY(int ShortLabelWidth READ ShortLabelWidth WRITE SetShortLabelWidth)
    Q_PROPERTY(TAlignment LongLabelAlignment READ LongLabelAlignment WRITE SetLongLabelAlignment)
    Q_PROPERTY(TAlignment ShortLabelAlignment READ ShortLabelAlignment WRITE SetShortLabelAlignment)
    Q_PROPERTY(int SpaceWidth1 READ SpaceWidth1 WRITE SetSpaceWidth1)
    Q_PROPERTY(int SpaceWidth2 READ SpaceWidth2 WRITE SetSpaceWidth2)
    Q_PROPERTY(int SpaceWidth3 READ SpaceWidth3 WRITE SetSpaceWidth3)
    Q_PROPERTY(ExtCalcControls::TUnitButtonStyle UnitButtonStyle READ UnitButtonStyle WRITE
                   SetUnitButtonStyle)
    Q_PROPERTY(int UnitButtonWidth READ UnitButtonWidth WRITE SetUnitButtonWidth)
    Q_PROPERTY(int UnitButtonColor READ UnitButtonColor WRITE SetUnitButtonColor)
    Q_PROPERTY(bool UnitButtonReadOnly READ UnitButtonReadOnly WRITE SetUnitButtonReadOnly)
    Q_PROPERTY(bool UnitButtonParentFont READ UnitButtonParentFont WRITE SetUnitButtonParentFont)
    Q_PROPERTY(
        QFont UnitButtonDefaultFont READ UnitButtonDefaultFont WRITE SetUnitButtonDefaultFont)
    Q_PROPERTY(
        QFont UnitButtonChangedFont READ UnitButtonChangedFont WRITE SetUnitButtonChangedFont)
    Q_PROPERTY(TSortMode UnitSort READ UnitSort WRITE SetUnitSort)
    Q_PROPERTY(bool AutoSelect READ AutoSelect WRITE SetAutoSelect)
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE SetAutoSize)
    Q_PROPERTY(TEAutoHint AutoHint READ AutoHint WRITE SetAutoHint)
    Q_PROPERTY(TBorderStyle BorderStyle READ BorderStyle WRITE SetBorderStyle)
    Q_PROPERTY(
        bool CheckBoxUseShortCaption READ CheckBoxUseShortCaption WRITE SetCheckBoxUseShortCaption)
    Q_PROPERTY(TEEditListStyle ComboStyle READ ComboStyle WRITE SetComboStyle)
    Q_PROPERTY(bool EditAlign READ EditAlign WRITE SetEditAlign)
    Q_PROPERTY(bool Flat READ Flat WRITE SetFlat)
    Q_PROPERTY(bool FlatButtons READ FlatButtons WRITE SetFlatButtons)
    Q_PROPERTY(bool FlatInfoIcons READ FlatInfoIcons WRITE SetFlatInfoIcons)
    Q_PROPERTY(bool HideSelection READ HideSelection WRITE SetHideSelection)
    Q_PROPERTY(bool GraphicEnabled READ GraphicEnabled WRITE SetGraphicEnabled)
    Q_PROPERTY(bool SimpleBorder READ SimpleBorder WRITE SetSimpleBorder)
    Q_PROPERTY(bool Transparent READ Transparent WRITE SetTransparent)
    Q_PROPERTY(bool FreeInput READ FreeInput WRITE SetFreeInput)
    Q_PROPERTY(bool WantDropDown READ WantDropDown WRITE SetWantDropDown)
    Q_PROPERTY(bool WantNote READ WantNote WRITE SetWantNote)
    Q_PROPERTY(bool ForceMinWidth READ ForceMinWidth WRITE SetForceMinWidth)
    Q_PROPERTY(bool UseMinWidth READ UseMinWidth WRITE SetUseMinWidth)
    Q_PROPERTY(TFQCalcEditColors* FocusColors READ FocusColors WRITE SetFocusColors)
    Q_PROPERTY(TFQCalcEditColors* NormColors READ NormColors WRITE SetNormColors)
    Q_PROPERTY(int MaxSignificiantDigits READ MaxSignificiantDigits WRITE SetMaxSignificiantDigits)
    Q_PROPERTY(int SignificantDigits READ SignificantDigits WRITE SetSignificantDigits)
    Q_PROPERTY(int NumberOfTopUnits READ NumberOfTopUnits WRITE SetNumberOfTopUnits)
    Q_PROPERTY(TNumberFormat NumberFormat READ NumberFormat WRITE SetNumberFormat)
    Q_PROPERTY(TYRKPopupMenu* PopupMenu READ PopupMenu WRITE SetPopupMenu)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)
    Q_PROPERTY(TEForceDialogButtonVisible ForceDialogButtonVisible READ ForceDialogButtonVisible
                   WRITE SetForceDialogButtonVisible)
    Q_PROPERTY(bool Enabled READ UserEnabled WRITE SetUserEnabled)
    Q_PROPERTY(bool Visible READ Visible STORED false)
    Q_PROPERTY(TInvisibleReason InvisibleReason READ InvisibleReason STORED false)
    Q_PROPERTY(bool CanActivate READ CanActivate STORED false)
    Q_PROPERTY(bool Activate READ ActivateDummy WRITE SetActivate STORED false)
    Q_PROPERTY(int Height READ height WRITE SetHeight)
    Q_PROPERTY(int Width READ width WRITE SetWidth)
    Q_PROPERTY(TCalcRadioButton* RadioButton READ RadioButton WRITE SetRadioButton STORED false)
    Q_PROPERTY(bool UseIndent READ UseIndent WRITE SetUseIndent STORED false)
    // What a parameter set decides is written only while none is attached.
    Q_CLASSINFO("stored:CalcEditVisible", "IsParamFree")
    Q_CLASSINFO("stored:EditTabStop", "IsParamFree")
    Q_CLASSINFO("stored:LabelStyle", "IsParamFree")
    Q_CLASSINFO("stored:LongLabelWidth", "IsParamFree")
    Q_CLASSINFO("stored:ShortLabelWidth", "IsParamFree")
    Q_CLASSINFO("stored:LongLabelAlignment", "IsParamFree")
    Q_CLASSINFO("stored:ShortLabelAlignment", "IsParamFree")
    Q_CLASSINFO("stored:SpaceWidth1", "IsParamFree")
    Q_CLASSINFO("stored:SpaceWidth2", "IsParamFree")
    Q_CLASSINFO("stored:SpaceWidth3", "IsParamFree")
    Q_CLASSINFO("stored:UnitButtonStyle", "IsParamFree")
    Q_CLASSINFO("stored:UnitButtonWidth", "IsParamFree")
    Q_CLASSINFO("stored:UnitButtonColor", "IsParamFree")
    Q_CLASSINFO("stored:UnitButtonParentFont", "IsParamFree")
    Q_CLASSINFO("nodefault:UnitButtonParentFont", "")
    Q_CLASSINFO("stored:UnitButtonDefaultFont", "IsUnitButtonFontStored")
    Q_CLASSINFO("stored:UnitButtonChangedFont", "IsUnitButtonFontStored")
    Q_CLASSINFO("stored:AutoSelect", "IsParamFree")
    Q_CLASSINFO("stored:BorderStyle", "IsParamFree")
    Q_CLASSINFO("stored:CheckBoxUseShortCaption", "IsParamFree")
    Q_CLASSINFO("stored:EditAlign", "IsParamFree")
    Q_CLASSINFO("stored:Flat", "IsParamFree")
    Q_CLASSINFO("stored:FlatButtons", "IsParamFree")
    Q_CLASSINFO("stored:FlatInfoIcons", "IsParamFree")
    Q_CLASSINFO("stored:HideSelection", "IsParamFree")
    Q_CLASSINFO("stored:GraphicEnabled", "IsParamFree")
    Q_CLASSINFO("stored:SimpleBorder", "IsParamFree")
    Q_CLASSINFO("stored:Transparent", "IsParamFree")
    Q_CLASSINFO("stored:SignificantDigits", "IsParamFree")
    Q_CLASSINFO("stored:NumberOfTopUnits", "IsParamFree")
    Q_CLASSINFO("stored:ForceMinWidth", "IsForceMinWidthStored")
    Q_CLASSINFO("nodefault:ForceMinWidth", "")
    Q_CLASSINFO("stored:UseMinWidth", "IsUseMinWidthStored")
    Q_CLASSINFO("nodefault:UseMinWidth", "")
    Q_CLASSINFO("stored:FocusColors", "IsFocusColorsStored")
    Q_CLASSINFO("stored:NormColors", "IsNormColorsStored")
    Q_CLASSINFO("nodefault:DetailLevel", "")
    Q_CLASSINFO("nodefault:MaxSignificiantDigits", "")
    Q_CLASSINFO("nodefault:Width", "")

public:
    // Q_INVOKABLE lets the meta-object create a field from its class at run time.
    // QMetaObject::newInstance matches parameter types, so the parent has to be passed as a
    // QWidget* and not as a pointer to a derived class.
    Q_INVOKABLE explicit TCalcNumContainer(QWidget* AOwner = nullptr);
    // The unique_ptr members, among them the unit object, are destroyed right after the destructor
    // body, but child widgets are deleted later, in the QWidget base. A child that calls back
    // while it is being destroyed would therefore find a field whose own members are gone.
    ~TCalcNumContainer() override;

    static const TClassInfo* ClassInfo();

    TFieldCalcLink* GetCalcLink() const override { return FCalcLink; }
    TCalcSource* CalcSource() const;
    void SetCalcSource(TCalcSource* Value);
    QString CalcItemName() const;
    void SetCalcItemName(const QString& Value);
    // Can be null: UseCalcTextEdit has to ask whether an item exists at all before it asks about
    // its type.
    TCalcItem* CalcItem() const;
    // Null until CreateNumEdit has run, and the same holds for CalcTextEdit and CreateTextEdit. A
    // caller must not assume that a given field has the edit it wants; UseCalcTextEdit tells which
    // kind suits the item.
    TCalcNumEdit* CalcNumEdit() const { return FCalcNumEdit; }
    TCalcTextEdit* CalcTextEdit() const { return FCalcTextEdit; }
    // The width at which every state text of the shown edit fits whole; 0
    // without such texts, or for an aligned field, whose edit keeps its width.
    int32_t WidestTextWidth() const;
    TCalcUnitButton* CalcUnitButton() const { return FCalcUnitButton; }
    QString LongCaption() const;
    QString ShortCaption() const;
    // True when the item exists and is not a numeric parameter.
    virtual bool UseCalcTextEdit() const;

    // The switch whose check box stands in the row; empty: no check box.
    QString CalcSwitchName() const;
    // An empty name is the way to do without the check box, so it is a valid value and not an
    // error.
    void SetCalcSwitchName(const QString& Value);
    // Null before a check box has been created. That a pointer is there does not mean the box is
    // on screen, which is what CheckBoxVisible answers.
    TCNCCalcCheckBox* CalcCheckBox() const { return FCalcCheckBox; }
    // The check box exists and is shown.
    bool CheckBoxVisible() const;

    TCalcNumContParam* CalcNumContParam() const { return FCalcNumContParam; }
    void SetCalcNumContParam(TCalcNumContParam* Value);
    TCalcNumContAllign* CalcNumContAllign() const { return FCalcNumContAllign; }
    void SetCalcNumContAllign(TCalcNumContAllign* Value);
    // The multi-switch group box the field lies in shows radio buttons.
    bool IndentedByGroupBox() const;

    // The unit object of the item's quantity; qNoUnit and -1 without one.
    TCalcUnits* CalcUnits() const { return FCalcUnits.get(); }
    TQuantity Quantity() const;
    // The number of the displayed unit, which may differ from BasicUnit, the one the scheme
    // prescribes. The -1 of a field without a unit object is not a usable index, so test for it
    // before looking a unit up.
    int32_t CalcUnit() const;
    // The displayed unit; a number the quantity has no unit for gives unit 0.
    void SetCalcUnit(int32_t Value);
    // The scheme's unit of the quantity; out of range it is 0.
    int32_t BasicUnit() const { return FBasicUnit; }
    // Handles a number out of range as SetCalcUnit does, by going to unit 0. Code that passes on a
    // number from another quantity thus gets a valid but possibly unintended unit, and no error.
    void SetBasicUnit(int32_t Value);
    int32_t SignificantDigits() const { return FSignificantDigits; }
    void SetSignificantDigits(int32_t Value);
    int32_t MaxSignificiantDigits() const { return FMaxSignificiantDigits; }
    void SetMaxSignificiantDigits(int32_t Value);
    TNumberFormat NumberFormat() const { return FNumberFormat; }
    void SetNumberFormat(TNumberFormat Value);

    // Properties a parameter set decides while attached.
    TLabelStyle LabelStyle() const { return FLabelStyle; }
    // This setter and its neighbours work with a set attached too, but the value then lasts only
    // until the set next passes on the same property. It is also not written to the form, because
    // IsParamFree is false.
    void SetLabelStyle(TLabelStyle Value);
    int32_t LongLabelWidth() const { return FLongLabelWidth; }
    void SetLongLabelWidth(int32_t Value);
    int32_t ShortLabelWidth() const { return FShortLabelWidth; }
    void SetShortLabelWidth(int32_t Value);
    TAlignment LongLabelAlignment() const { return FLongLabelAlignment; }
    void SetLongLabelAlignment(TAlignment Value);
    TAlignment ShortLabelAlignment() const { return FShortLabelAlignment; }
    void SetShortLabelAlignment(TAlignment Value);
    int32_t SpaceWidth1() const { return FSpaceWidth1; }
    void SetSpaceWidth1(int32_t Value);
    int32_t SpaceWidth2() const { return FSpaceWidth2; }
    void SetSpaceWidth2(int32_t Value);
    int32_t SpaceWidth3() const { return FSpaceWidth3; }
    void SetSpaceWidth3(int32_t Value);
    TUnitButtonStyle UnitButtonStyle() const { return FUnitButtonStyle; }
    void SetUnitButtonStyle(TUnitButtonStyle Value);
    int32_t UnitButtonWidth() const { return FUnitButtonWidth; }
    void SetUnitButtonWidth(int32_t Value);
    TColor UnitButtonColor() const { return FUnitButtonColor; }
    void SetUnitButtonColor(TColor Value);
    bool UnitButtonReadOnly() const { return FUnitButtonReadOnly; }
    void SetUnitButtonReadOnly(bool Value);
    bool UnitButtonParentFont() const { return FUnitButtonParentFont; }
    void SetUnitButtonParentFont(bool Value);
    const QFont& UnitButtonChangedFont() const { return FUnitButtonChangedFont; }
    void SetUnitButtonChangedFont(const QFont& Value);
    const QFont& UnitButtonDefaultFont() const { return FUnitButtonDefaultFont; }
    void SetUnitButtonDefaultFont(const QFont& Value);
    TSortMode UnitSort() const { return FUnitSort; }
    void SetUnitSort(TSortMode Value);
    bool AutoSelect() const { return FAutoSelect; }
    void SetAutoSelect(bool Value);
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool Value);
    TEAutoHint AutoHint() const { return FAutoHint; }
    void SetAutoHint(TEAutoHint Value);
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle Value);
    TCalcInfoIcons CalcInfoIcons() const { return FCalcInfoIcons; }
    void SetCalcInfoIcons(TCalcInfoIcons Value);
    TCalcInfoIcons ShowInfoIcons() const { return FShowInfoIcons; }
    // The parameter set has no counterpart for this one, whereas CalcInfoIcons exists in both
    // classes. Neither of the two is a published property, so values set here are not written with
    // the form.
    void SetShowInfoIcons(TCalcInfoIcons Value);
    bool CalcEditVisible() const { return FCalcEditVisible; }
    void SetCalcEditVisible(bool Value);
    bool EditTabStop() const { return FEditTabStop; }
    void SetEditTabStop(bool Value);
    bool CheckBoxUseShortCaption() const { return FCheckBoxUseShortCaption; }
    void SetCheckBoxUseShortCaption(bool Value);
    // A list switch takes esDropDownList for esDropDown.
    TEEditListStyle ComboStyle() const { return FComboStyle; }
    void SetComboStyle(TEEditListStyle Value);
    bool EditAlign() const { return FEditAlign; }
    void SetEditAlign(bool Value);
    bool Flat() const { return FFlat; }
    void SetFlat(bool Value);
    bool FlatButtons() const { return FFlatButtons; }
    void SetFlatButtons(bool Value);
    bool FlatInfoIcons() const { return FFlatInfoIcons; }
    void SetFlatInfoIcons(bool Value);
    bool HideSelection() const { return FHideSelection; }
    void SetHideSelection(bool Value);
    bool GraphicEnabled() const { return FGraphicEnabled; }
    void SetGraphicEnabled(bool Value);
    bool SimpleBorder() const { return FSimpleBorder; }
    void SetSimpleBorder(bool Value);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool Value);
    bool FreeInput() const { return FFreeInput; }
    void SetFreeInput(bool Value);
    bool WantDropDown() const { return FWantDropDown; }
    void SetWantDropDown(bool Value);
    int32_t NumberOfTopUnits() const { return FNumberOfTopUnits; }
    void SetNumberOfTopUnits(int32_t Value);
    // The stored flags; they take effect only with Tag 111 (see the effective ones).
    bool ForceMinWidth() const { return FForceMinWidth; }
    void SetForceMinWidth(bool Value);
    bool UseMinWidth() const { return FUseMinWidth; }
    void SetUseMinWidth(bool Value);
    // FForceMinWidth starts as true but Tag starts as 0, so a field left at its defaults gets
    // false here. Layout code has to ask this method and EffectiveUseMinWidth, not the stored
    // flags.
    bool EffectiveForceMinWidth() const;
    bool EffectiveUseMinWidth() const;
    int32_t Tag() const { return FTag; }
    // Only stores the number. Going to or from 111 switches both effective minimum-width flags,
    // yet nothing is refreshed here, so the visible width changes only at the next refresh.
    void SetTag(int32_t Value) { FTag = Value; }
    TFQCalcEditColors* FocusColors() const { return FFocusColors; }
    void SetFocusColors(TFQCalcEditColors* Value);
    TFQCalcEditColors* NormColors() const { return FNormColors; }
    void SetNormColors(TFQCalcEditColors* Value);
    TCalcValueDialog* Dialog() const;
    void SetDialog(TCalcValueDialog* Value);
    bool DialogAutoConnect() const { return FDialogAutoConnect; }
    // Stores the flag and does nothing else; a dialog that is already set stays as it is.
    void SetDialogAutoConnect(bool Value) { FDialogAutoConnect = Value; }
    TYRKPopupMenu* PopupMenu() const;
    void SetPopupMenu(TYRKPopupMenu* Value);
    TEForceDialogButtonVisible ForceDialogButtonVisible() const {
        return FForceDialogButtonVisible;
    }
    void SetForceDialogButtonVisible(TEForceDialogButtonVisible Value);
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool Value);
    bool WantNote() const { return FWantNote; }
    void SetWantNote(bool Value);
    bool Invisible() const { return FInvisible; }
    void SetInvisible(bool Value);
    bool HideOnItemHide() const { return FHideOnItemHide; }
    void SetHideOnItemHide(bool Value);
    TEDetailLevel DetailLevel() const { return FDetailLevel; }
    void SetDetailLevel(TEDetailLevel Value);
    TInvisibleReason InvisibleReason() const;
    // Shown, or hidden by the page's detail level alone.
    bool CanActivate() const;
    // True raises the level of the group box that holds the field so far that it shows.
    void SetActivate(bool Value);
    // Exists because the published Activate property needs a READ function. It is false even right
    // after SetActivate(true), so it cannot be used to find out whether the field shows; Visible
    // and InvisibleReason answer that.
    bool ActivateDummy() const { return false; }
    // Reports whether the field itself is hidden, whatever its ancestors do. On a page that is not
    // showing, this can be true while isVisible(), and with it the base class's CanFocus, is
    // false.
    bool Visible() const { return !isHidden(); }
    // The published Enabled property reads and writes this flag and not QWidget::isEnabled(),
    // which also depends on the parents. Saving a form while a parent is disabled therefore does
    // not record the field as disabled.
    bool UserEnabled() const { return FUserEnabled; }
    void SetUserEnabled(bool Value);
    // The background colour while the mouse is not over the field.
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    // The hint, brought up to date first.
    QString Hint();
    // The colour the field paints its background with now.
    TColor BackgroundColor() const { return FBgColor; }
    // QFont returns -1 as point size when the font was set in pixels, so the result is not a
    // usable size for such a font.
    int32_t FontSize() const { return font().pointSize(); }
    void SetFontSize(int32_t Value);
    QString FontName() const { return font().family(); }
    void SetFontName(const QString& Value);
    bool UseIndent() const { return FUseIndent; }
    // Not stored with the form, like RadioButton: both describe the surroundings the field
    // currently sits in and have to be established again after loading.
    void SetUseIndent(bool Value);
    bool MultipleHelpContextIds() const { return FMultipleHelpContextIds; }
    void SetMultipleHelpContextIds(bool Value) { FMultipleHelpContextIds = Value; }
    // Keeps the width and goes through resize(), so the widget's minimum and maximum sizes still
    // apply and the result may differ from Value. SetWidth does the same for the other direction.
    void SetHeight(int32_t Value) { resize(width(), Value); }
    void SetWidth(int32_t Value) { resize(Value, height()); }

    // The radio button of a multi-switch group box that stands for the field's state.
    TCalcRadioButton* RadioButton() const;
    void SetRadioButton(TCalcRadioButton* Value);
    // The radio button's data changed: repaint.
    void RadioDataChange(QObject* Sender);

    // Where the labels start (design pixels).
    int32_t LongLabelLeft() const { return FLongLabelLeft; }
    // In design pixels, while PaintedShortLeft is in device pixels. Pass one through Scale or
    // Unscale before comparing the two.
    int32_t ShortLabelLeft() const { return FShortLabelLeft; }
    // The captions as painted last (after shortening); empty when not drawn.
    const QString& PaintedLongCaption() const { return FPaintedLong; }
    // May differ from ShortCaption(): text that was cut ends in "...", and a caption left out by
    // the label style is empty. It describes the last paint, so after a change of the item it is
    // out of date until the field has painted again.
    const QString& PaintedShortCaption() const { return FPaintedShort; }
    // Where the long and the short caption were drawn last (pixels).
    int32_t PaintedLongLeft() const { return FPaintedLongX; }
    int32_t PaintedShortLeft() const { return FPaintedShortX; }
    // The text colour of the labels as painted last.
    TColor PaintedTextColor() const { return FPaintedColor; }
    bool PaintedDisabled() const { return FPaintedDisabled; }
    // Paints the labels on Canvas as a paint event does.
    void PaintTo(QPainter& Canvas);
    // Pixels for the long caption: in the columns of an alignment object, what
    // the label column leaves beside the short caption; else the long label.
    int32_t LongCaptionRoom() const;
    // The caption cut to Room pixels in the painter's font, ending in "...".
    static QString ShortenCaption(const QString& Caption, int32_t Room, const QPainter& Canvas);
    // The colour equals either reference.
    static bool CheckColor(TColor Color, TColor Ref1, TColor Ref2);

    // Stored rules of the form file.
    Q_INVOKABLE bool IsParamFree() const { return !FCalcNumContParam; }
    // The Q_CLASSINFO entries above name this method and its neighbours as strings, and
    // Q_INVOKABLE is what makes them callable by name. Renaming one without its string still
    // compiles, but the rule is no longer found.
    Q_INVOKABLE bool IsUnitButtonFontStored() const;
    Q_INVOKABLE bool IsForceMinWidthStored() const;
    Q_INVOKABLE bool IsUseMinWidthStored() const;
    Q_INVOKABLE bool IsFocusColorsStored() const;
    Q_INVOKABLE bool IsNormColorsStored() const;

    // The info icons of whichever edit exists.
    TCalcInfoIcons ShownInfoIcons() const;
    TTroubleIcon TroubleIcon() const;
    TInfoIcon* GetInfoIcon(TCalcInfoIcon Icon) const;
    TCalcInfoIcons VisibleInfoIcons() const;

    void ReposAll();
    // Takes no argument because it works from the field's members, so a member has to hold its new
    // value before the call.
    void RefreshEditProperties();
    void RefreshWidth();
    int32_t CalcLongLabelWidth() const;
    void ScaleUnitButton();
    // Does nothing in this class; it is a hook for derived fields whose height follows their
    // content.
    virtual void AdjustHeight() {}
    virtual void RefreshVisible();
    virtual void RefreshEnabled();
    virtual void MainOptionsChange(QObject* Sender = nullptr);
    virtual void DoUnitChange(QObject* Sender);
    // Opens the unit list below the field; nothing when not Accepted.
    virtual void ChooseUnit(bool Accepted);
    // The item font of the options, then the layout.
    void Loaded();
    bool ValueChanged() const;
    bool CanFocus() const override;
    int32_t Scale(int32_t N) const;
    // The reverse of Scale only up to rounding, since both return whole numbers: a width sent back
    // and forth repeatedly can drift by a pixel. Keep the design value and scale from it.
    int32_t Unscale(int32_t N) const;
    // Focus entry and exit of the edit, for the module window.
    void DoEnterChild();
    void DoExitChild();

    // The null default lets the field call this and the similar handlers directly, so they must
    // not rely on Sender being an object.
    void DataChange(QObject* Sender = nullptr);
    void EditingChange(QObject* Sender = nullptr);
    void NotesChange(QObject* Sender = nullptr);
    void UpdateData(QObject* Sender = nullptr);
    void FQFreeNotify(QObject* Sender);

    // Tick count (ms) when the unit list closed last.
    qint64 FormUnitListCloseTime() const { return FFormUnitListCloseTime; }
    // Can be null, since the list exists only for a while: FFormUnitList is a QPointer and empties
    // itself when the list is destroyed.
    TFormUnitList* FormUnitList() const;
    TEventList* UnitChangeEvent() const { return FUnitChangeEvent; }
    // Holds one handler, so assigning it replaces the previous one. Code that only wants to listen
    // along should register with UnitChangeEvent(), which is a list.
    TNotifyEvent OnUnitChange;
    TNotifyEvent OnResize;
    // Handed to the numeric edit.
    TNotifyEvent OnChange;
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TKeyPressEvent OnKeyPress;
    TNumValidateEvent OnValidate;

protected:
    bool event(QEvent* Event) override;
    void paintEvent(QPaintEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    void showEvent(QShowEvent* Event) override;
    void changeEvent(QEvent* Event) override;
    void enterEvent(QEnterEvent* Event) override;
    void leaveEvent(QEvent* Event) override;
    void focusInEvent(QFocusEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;

private:
    // The parameter set and the alignment object may reach the private members below. When
    // changing one of these members, check the methods of both classes as well.
    friend class TCalcNumContParam;
    friend class TCalcNumContAllign;
    void ChooseEdit();
    int32_t LongCaptionRoomBeside(int32_t ShortWidth) const;
    void CreateNumEdit();
    void CreateTextEdit();
    void ApplyUnitButtonStyle(bool Force);
    void UnitButtonMouseDown(Qt::MouseButton Button);
    void UnitListClosed(TFormUnitList* List);
    void RebuildUnits();
    void CheckBoxSwitchChanged(QObject* Sender);
    void Hover(TColor Value);
    void RefreshHint();
    void DialogForceChanged(QObject* Sender);
    bool ColorsStored(const TFQCalcEditColors* Colors, TColor NormBg1, TColor NormBg2,
                      TColor NormFont2) const;
    // Either edit may not exist yet, and an existing one may be hidden, so the result has to be
    // tested for null before it is used.
    QWidget* VisibleEdit() const;
    template <class T> void Store(T& Field, const T& Value, bool Layout) {
        // The early return keeps repeated assignments cheap and stops a setter that is called
        // again with the same value during a refresh. Setting 3 over 3 does nothing; setting 5
        // over 3 goes on. The parameter set's Change has no such test.
        if (Field == Value) return;
        // Must come before the refresh, which reads the member and not Value; in the other order
        // the edit would be set up with the old setting.
        Field = Value;
        RefreshEditProperties();
        // Layout is for settings that can move or resize something, such as widths and gaps. With
        // false the parts stay where they are and update() only schedules a repaint, so passing
        // false for a width would leave the old positions on screen.
        if (Layout)
            ReposAll();
        else
            update();
    }

    // Has no default value, and the same goes for FUnitChangeEvent, FFocusColors and FNormColors.
    // The constructor must assign them before it calls a method that reads them, since a null test
    // would not catch an unset pointer.
    TFieldCalcLink* FCalcLink;
    // The four child controls start as null and are plain pointers. If one is deleted on its own,
    // its pointer has to be reset at the same point, as nothing does so automatically.
    TCalcNumEdit* FCalcNumEdit = nullptr;
    TCalcTextEdit* FCalcTextEdit = nullptr;
    TCalcUnitButton* FCalcUnitButton = nullptr;
    TCNCCalcCheckBox* FCalcCheckBox = nullptr;
    // Owned by the field and handed out by CalcUnits() as a plain pointer. Replacing it deletes
    // the old object, so callers should fetch it anew and not keep it across a change of item or
    // quantity.
    std::unique_ptr<TCalcUnits> FCalcUnits;
    // These QPointer members refer to objects the field does not keep alive. They turn null when
    // the object is destroyed, so each use needs a test, even shortly after a successful one if
    // events ran in between.
    QPointer<TCalcSource> FCalcSource;
    QPointer<TFormUnitList> FFormUnitList;
    QPointer<TCalcRadioButton> FRadioButton;
    QPointer<TCalcValueDialog> FDialog;
    QPointer<TYRKPopupMenu> FPopupMenu;
    // Null means the field decides its own appearance, which is exactly what IsParamFree tests.
    // Unlike the QPointers above, it does not notice the destruction of the set.
    TCalcNumContParam* FCalcNumContParam = nullptr;
    TCalcNumContAllign* FCalcNumContAllign = nullptr;
    TEventList* FUnitChangeEvent;
    TFQCalcEditColors* FFocusColors;
    TFQCalcEditColors* FNormColors;
    // Deleted together with the field. Qt drops the connections of a QObject when it is destroyed,
    // so signals connected to this object stop arriving from then on.
    std::unique_ptr<QObject> FOptionsListener;
    TColor FColor = GraphicProc::clBtnFace;
    // The colour painted at the moment, which can differ from FColor while the mouse is over the
    // field. FColor keeps the resting colour, so leaving the field has something to go back to.
    TColor FBgColor = GraphicProc::clBtnFace;
    int32_t FBasicUnit = 0;
    int32_t FSignificantDigits = 5;
    // The spelling is also the name of the published property, so correcting it here means
    // changing that name too, and forms that store the property would no longer find it.
    int32_t FMaxSignificiantDigits = 11;
    TNumberFormat FNumberFormat = nfScientific;
    TLabelStyle FLabelStyle = lsBoth;
    int32_t FLongLabelWidth = 200;
    int32_t FShortLabelWidth = 60;
    TAlignment FLongLabelAlignment = taLeftJustify;
    TAlignment FShortLabelAlignment = taRightJustify;
    int32_t FSpaceWidth1 = 0;
    int32_t FSpaceWidth2 = 3;
    int32_t FSpaceWidth3 = 0;
    TUnitButtonStyle FUnitButtonStyle = ubsEdit;
    int32_t FUnitButtonWidth = 90;
    TColor FUnitButtonColor = GraphicProc::clBtnFace;
    bool FUnitButtonReadOnly = false;
    bool FUnitButtonParentFont = true;
    QFont FUnitButtonChangedFont;
    QFont FUnitButtonDefaultFont;
    TSortMode FUnitSort = smAlphabet;
    bool FAutoSelect = true;
    bool FAutoSize = true;
    TEAutoHint FAutoHint = ahAuto;
    TBorderStyle FBorderStyle = bsNone;
    TCalcInfoIcons FCalcInfoIcons = TCalcInfoIcons::Range(iiNote, iiValue);
    TCalcInfoIcons FShowInfoIcons = TCalcInfoIcons::Range(iiNote, iiValue);
    bool FCalcEditVisible = true;
    bool FEditTabStop = true;
    bool FCheckBoxUseShortCaption = false;
    TEEditListStyle FComboStyle = esDropDown;
    bool FEditAlign = false;
    bool FFlat = false;
    bool FFlatButtons = true;
    bool FFlatInfoIcons = true;
    bool FHideSelection = true;
    bool FGraphicEnabled = true;
    bool FSimpleBorder = true;
    bool FTransparent = false;
    bool FFreeInput = true;
    bool FWantDropDown = true;
    int32_t FNumberOfTopUnits = 7;
    bool FForceMinWidth = true;
    bool FUseMinWidth = true;
    int32_t FTag = 0;
    bool FReadOnly = false;
    bool FWantNote = true;
    bool FDialogAutoConnect = true;
    TEForceDialogButtonVisible FForceDialogButtonVisible = fdbvDialog;
    bool FInvisible = false;
    bool FHideOnItemHide = true;
    TEDetailLevel FDetailLevel = dlHigh;
    // Starts at dlLow while FDetailLevel starts at dlHigh, so comparing the two before the first
    // update shows a difference and not a false match.
    TEDetailLevel FOldDetailLevel = dlLow;
    TInvisibleReason FOldInvisibleReason;
    bool FUserEnabled = true;
    bool FUseIndent = false;
    bool FMultipleHelpContextIds = false;
    bool FLoaded = false;
    int32_t FLongLabelLeft = 0;
    int32_t FShortLabelLeft = 0;
    bool FBusy = false;
    bool FLocked = false;
    bool FUnitClickOK = true;
    bool FDestroying = false;
    bool FSwitchChanging = false;
    // Starts as true because no hint has been built yet; a reader must not take the initial empty
    // text for a current one.
    bool FHintStale = true;
    bool FMouseOver = false;
    // Lies far in the past, so that a list that was never open does not look as if it had just
    // closed. Even at tick count 0 the time since closing comes to 0 - (-1000000) = 1000000 ms, or
    // 1000 seconds; with 0 as the start, a check soon after the count began would give a wrong
    // answer.
    qint64 FFormUnitListCloseTime = -1000000;
    // Records of the last paint, from here to FPaintedDisabled. They are results and not settings:
    // writing to them changes nothing on screen, and the next paint replaces them.
    QString FPaintedLong;
    QString FPaintedShort;
    int32_t FPaintedLongX = 0;
    int32_t FPaintedShortX = 0;
    TColor FPaintedColor = GraphicProc::clBlack;
    bool FPaintedDisabled = false;
};

// The check box of a field whose item carries an on/off switch; it shows
// the field's caption.
class TCNCCalcCheckBox : public TCalcCheckBox {
    Q_OBJECT
    Q_PROPERTY(TCalcNumContainer* CalcNumContainer READ CalcNumContainer WRITE SetCalcNumContainer)

public:
    // AOwner is a plain widget that serves as parent. The field is named separately through
    // SetCalcNumContainer, so until that is done there may be no caption to show.
    explicit TCNCCalcCheckBox(QWidget* AOwner = nullptr);

    // Returns null when no field has been set or when the field has been destroyed, so the state
    // change handler has to cope with a missing field.
    TCalcNumContainer* CalcNumContainer() const { return FCalcNumContainer; }
    // Another field refreshes the caption.
    void SetCalcNumContainer(TCalcNumContainer* Value);
    // The text is the field's long caption, then OnSwitchChanged.
    void CalcSwitchStateChange() override;

private:
    // The counterpart of FCalcCheckBox in the field. As a QPointer it empties itself if the field
    // goes first, while the field's pointer to the box is plain and needs resetting by hand.
    QPointer<TCalcNumContainer> FCalcNumContainer;
};
