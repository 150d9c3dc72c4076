// Value dialogs: the components a form places beside its numeric fields to
// help find a value (a material, a substance, a pipe class ...). The fields
// call Execute; the dialog window then hangs next to the field.
#pragma once

#include "base/rtl/Types.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

Q_MOC_INCLUDE("core/framework/CompCalcLinkSources.h")

class QRect;
class QSize;
class QWidget;
class TCalcItem;
class TCalcSource;
class TCalcUnits;
class TEventList;
class TFieldCalcLink;

// Which corner of the dialog window sits at the anchor point.
enum TFormAlign : uint8_t { faCenter, faLeftTop, faLeftBottom, faRightTop, faRightBottom };

class TValueDialog : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool ForceDropDownButton READ ForceDropDownButton WRITE SetForceDropDownButton)

public:
    explicit TValueDialog(QObject* AOwner = nullptr);
    // Fires OnFree first, so that the fields referring to it forget it.
    ~TValueDialog() override;

    TEventList* OnFree() const { return FOnFree.get(); }
    // Fired with the dialog when ForceDropDownButton changes.
    TEventList* OnForceDropDownButtonChange() const { return FOnForceDropDownButtonChange.get(); }

    // The anchor point in screen coordinates and the corner that sits there.
    int32_t X() const { return FX; }
    int32_t Y() const { return FY; }
    void SetX(int32_t Value) { FX = Value; }
    void SetY(int32_t Value) { FY = Value; }
    TFormAlign Align() const { return FAlign; }
    void SetAlign(TFormAlign Value) { FAlign = Value; }

    // The link and the unit object of the field that called Execute last;
    // not owned.
    TFieldCalcLink* CalcLink() const { return FCalcLink; }
    TCalcUnits* CalcUnits() const { return FCalcUnits; }

    // Asks the fields that use this dialog to show a drop-down button.
    bool ForceDropDownButton() const { return FForceDropDownButton; }
    void SetForceDropDownButton(bool Value);

    // A numeric calculation edit as Sender hands over its link and units;
    // derived dialogs call this first and then show their window.
    virtual void Execute(QObject* Sender);
    virtual void LookUp() {}
    // The title of the dialog window; raises the abstract-method error here.
    virtual QString GetCaption();

    // The top-left corner of a window of that size at the anchor, by Align.
    TPoint GetDlgPos(int32_t Width, int32_t Height) const;
    // Hangs the window below the field (screen rectangle), right-aligned with
    // it, or above it when it does not fit below; within Usable, the usable
    // part of the screen. Sets anchor and Align on the way.
    TPoint PlaceBeside(const QRect& Field, const QSize& Size, const QRect& Usable);
    // Gives Dialog the caption GetCaption, translated, and places it beside Control on
    // Control's screen. Nothing without a control or without its parent.
    void AutoPos(QWidget* Control, QWidget* Dialog);

private:
    std::unique_ptr<TEventList> FOnFree;
    std::unique_ptr<TEventList> FOnForceDropDownButtonChange;
    int32_t FX = 0;
    int32_t FY = 0;
    TFormAlign FAlign = faCenter;
    TFieldCalcLink* FCalcLink = nullptr;
    TCalcUnits* FCalcUnits = nullptr;
    bool FForceDropDownButton = false;
};

// A value dialog for the items of one calculation source.
class TCalcValueDialog : public TValueDialog {
    Q_OBJECT
    Q_PROPERTY(QStringList CalcItems READ CalcItems WRITE SetCalcItems)
    Q_PROPERTY(TCalcSource* CalcSource READ CalcSource WRITE SetCalcSource)

public:
    explicit TCalcValueDialog(QObject* AOwner = nullptr);
    ~TCalcValueDialog() override;

    // The names of the items whose fields use this dialog.
    const QStringList& CalcItems() const { return FCalcItems; }
    // Copies the names; no entry then carries an item.
    void SetCalcItems(const QStringList& Value);
    // The item an entry carries, or nullptr.
    TCalcItem* CalcItemOfEntry(int32_t Index) const;
    // Adds the item's name with the item unless the name is there (ignoring case).
    void AddCalcItem(TCalcItem* Item);

    TCalcSource* CalcSource() const { return FCalcSource; }
    void SetCalcSource(TCalcSource* Value) { FCalcSource = Value; }
    // The info icon the fields show for the dialog button.
    int32_t IconIndex() const { return FIconIndex; }
    void SetIconIndex(int32_t Value) { FIconIndex = Value; }

    // Raises ECompCalcLink without a calculation source.
    void Execute(QObject* Sender) override;

    // The dialogs below Owner, in the order of Owner->findChildren, found
    // among the few live ones instead of by a walk of a window's controls.
    static QList<TCalcValueDialog*> DialogsBelow(const QObject* Owner);

private:
    QStringList FCalcItems;
    std::vector<QPointer<TCalcItem>> FCalcItemObjects;
    QPointer<TCalcSource> FCalcSource;
    int32_t FIconIndex = 1;
};

// A value dialog of class T owned by Owner, named, for those items of Source.
template <class T>
T* NewCalcValueDialog(QObject* Owner, const char* Name, TCalcSource* Source,
                      const QStringList& Items) {
    auto* dialog = new T(Owner);
    dialog->setObjectName(QLatin1String(Name));
    dialog->SetCalcSource(Source);
    dialog->SetCalcItems(Items);
    return dialog;
}
