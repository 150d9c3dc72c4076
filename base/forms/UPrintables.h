// What the print engine needs of everything on screen that can be printed
// (charts, tables, description lists, module windows): the printable
// interface, and the list of one calculation's printables whose ticks are
// stored as text with the print options.
#pragma once

#include "base/forms/GraphicProc.h"
#include "base/rtl/Types.h"

#include <QFont>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class QPainter;
class QUuid;
class TEventList;
class TStream;

enum TEFQPrinableKind : uint8_t { pkGraphic, pkTable, pkNone };

// Where and on what a printable prints.
struct TFQPrintableMeta {
    TRect Rect;
    QPainter* Canvas = nullptr;
    int32_t PageWidth = 0;       // pixels
    int32_t RealPageWidthMm = 0; // millimetres
    void Clear() { *this = TFQPrintableMeta(); }
};

// An extra text a printable adds to its printed output.
class TFQPrintLabel {
public:
    const QFont& Font() const { return FFont; }
    void SetFont(const QFont& Value) { FFont = Value; }
    QString Text;
    TPoint Pos;
    int32_t Angle = 0;

private:
    QFont FFont;
};

// Offered by every object that can be printed; the object is reached as a
// QObject that also derives from this class.
class IFQPrintable {
public:
    virtual ~IFQPrintable();

    // Fired with the object when it is freed.
    virtual TEventList* Get_OnFree() = 0;
    virtual bool Get_CanPrint() = 0;
    virtual bool Get_WantPrintDefault() = 0;
    virtual bool Get_IsChecked() = 0;
    virtual void Set_IsChecked(bool Value) = 0;
    // The object keeps the tick itself.
    virtual bool Get_CheckedByObject() = 0;
    virtual TEFQPrinableKind Get_PrintableKind() = 0;
    // Unique per class within one calculation.
    virtual QString Get_PrintIdent() = 0;
    virtual QString Get_ListTitle() = 0;
    virtual QString Get_PrintTitle() = 0;
    virtual QString Get_Note() = 0;
    virtual TColor Get_ColorInList() = 0;
    virtual QUuid Get_CalculationID() = 0;
    virtual int32_t Get_FQPrintLabelCount() = 0;
    virtual TFQPrintLabel* Get_FQPrintLabel(int32_t Index) = 0;
    virtual void PrintRect(TFQPrintableMeta& Meta) = 0;
    virtual void RefreshForPrint() = 0;
};

namespace UPrintables {
// The interface of an object; nullptr when it offers none.
IFQPrintable* PrintableOf(QObject* AObject);
} // namespace UPrintables

// One entry of the print selection. It frees itself when its object is freed.
class TPrintable : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool Checked READ Checked WRITE SetChecked)
    Q_PROPERTY(QString Ident READ Ident WRITE SetIdent)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(QString PrintCaption READ PrintCaption WRITE SetPrintCaption)
    Q_PROPERTY(QString Description READ Description WRITE SetDescription)
    Q_PROPERTY(QString PtClassName READ PtClassName WRITE SetPtClassName)
    Q_PROPERTY(bool WantPrintDefault READ WantPrintDefault WRITE SetWantPrintDefault)
    Q_PROPERTY(int ColorInList READ ColorInList WRITE SetColorInList)

public:
    TPrintable();
    ~TPrintable() override;

    bool Checked() const;
    void SetChecked(bool Value);
    const QString& Ident() const { return FIdent; }
    void SetIdent(const QString& Value) { FIdent = Value; }
    const QString& Caption() const { return FCaption; }
    void SetCaption(const QString& Value) { FCaption = Value; }
    const QString& PrintCaption() const { return FPrintCaption; }
    void SetPrintCaption(const QString& Value) { FPrintCaption = Value; }
    const QString& Description() const { return FDescription; }
    void SetDescription(const QString& Value) { FDescription = Value; }
    TEFQPrinableKind Kind() const { return FKind; }
    void SetKind(TEFQPrinableKind Value) { FKind = Value; }
    const QString& PtClassName() const { return FClassName; }
    void SetPtClassName(const QString& Value) { FClassName = Value; }
    bool WantPrintDefault() const { return FWantPrintDefault; }
    void SetWantPrintDefault(bool Value) { FWantPrintDefault = Value; }
    TColor ColorInList() const { return FColorInList; }
    void SetColorInList(TColor Value) { FColorInList = Value; }
    QObject* AObject() const { return FAObject; }
    void SetAObject(QObject* Value) { FAObject = Value; }
    // nullptr once the object is gone.
    IFQPrintable* PrintableIntf() const;
    // Registers in the interface's free event (nullptr detaches).
    void SetPrintableIntf(IFQPrintable* Value);
    QObject* CalcModule() const { return FCalcModule; }
    void SetCalcModule(QObject* Value) { FCalcModule = Value; }

    // "Ident=...#|#Caption=...#|#PrintCaption=...#|#Description=...#|#
    // PtClassName=...#|#Kind=n#|#WantPrintDefault=0|1#|#Checked=0|1#|#ColorInList=n",
    // line breaks of the description as "##". Reading takes the values by
    // name; a missing or malformed number raises EConvertError and leaves
    // the item unchanged.
    QString AsString() const;
    void SetAsString(const QString& Value);
    // As AsString, without the print caption and the description.
    QString SaveString() const;
    // Fired with the item when it is freed.
    TEventList* OnFree() const { return FOnFree.get(); }

    // The source's interface and text form.
    void Assign(const TPrintable& Source);
    void RefreshForPrint();

private:
    void PrintableFreed(QObject* Sender);

    QString FIdent;
    QString FCaption;
    QString FPrintCaption;
    QString FDescription;
    bool FFreeing = false;
    TEFQPrinableKind FKind = pkGraphic;
    QString FClassName;
    bool FWantPrintDefault = false;
    TColor FColorInList = GraphicProc::clBlack;
    QPointer<QObject> FAObject;
    IFQPrintable* FPrintableIntf = nullptr;
    QPointer<QObject> FIntfObject; // the object behind FPrintableIntf
    QPointer<QObject> FCalcModule;
    mutable bool FChecked = false;
    std::unique_ptr<TEventList> FOnFree;
};

// The printables of one calculation, owned, each with its text form as it
// was recorded when added, assigned or loaded.
class TPrintableList {
public:
    TPrintableList();
    ~TPrintableList();
    TPrintableList(const TPrintableList&) = delete;
    TPrintableList& operator=(const TPrintableList&) = delete;

    int32_t Count() const { return int32_t(FList.size()); }
    int32_t CountChecked() const;
    // The item, nullptr for an index out of range.
    TPrintable* Items(int32_t Index) const;
    // Recorded text form of an entry.
    QString Strings(int32_t Index) const;
    bool Checked(int32_t Index) const;
    void SetChecked(int32_t Index, bool Value);
    QString Captions(int32_t Index) const;
    QString PrintCaptions(int32_t Index) const;
    QString ClassNames(int32_t Index) const;
    QString Descriptions(int32_t Index) const;
    bool WantPrintDefaults(int32_t Index) const;
    bool HasComponent(int32_t Index) const;

    // Appends an item filled from the object's interface unless one with its
    // identifier and class name exists; an object without the interface is
    // ignored. The index of the item, -1 when nothing was added.
    int32_t Add(QObject* Component);
    // Refills the entry from the object; nullptr detaches the entry.
    void AssignComponent(int32_t Index, QObject* Component);
    // Out-of-range indices and unknown interfaces are ignored.
    void Delete(int32_t Index);
    void Delete(IFQPrintable* Intf);
    void Clear();
    // Detaches every item from its object, keeping the entries.
    void ClearObjects();
    int32_t IndexOf(const IFQPrintable* Intf) const;
    int32_t IndexOf(const QObject* Component) const;
    // Both texts compared case-sensitively.
    int32_t IndexOf(const QString& Ident, const QString& ClassName) const;
    void Assign(const TPrintableList& Source);

    // The recorded text forms, one a line.
    QString AsString() const;
    // Replaces the list by the lines of Value (a later line with the identifier
    // and class name of an earlier one is dropped); the items are unbound until
    // RefreshObjects or AssignComponent. A malformed line raises EConvertError
    // and leaves the list as it was.
    void SetAsString(const QString& Value);
    // The items' current SaveString, each followed by a line break.
    QString SaveString() const;
    void SaveToStream(TStream& Stream) const;
    void LoadFromStream(TStream& Stream);

    // The tick of the earliest item printed by default of kind pkGraphic.
    bool WantModuleGraphic() const;
    bool IsDefaultChecked() const;
    // Every tick back to the item's default; the argument is not used.
    void ResetChecked(bool Dummy = false);
    // Rebuilds the list from the printable objects of the calculation: the
    // top-level windows, then PrintableComponents, each object before its
    // children.
    void RefreshObjects(const QUuid& CalculationID);
    void Sort() {}

private:
    struct TEntry {
        QString Text;
        TPrintable* Item = nullptr;
    };
    void Fill(TPrintable& Item, QObject* Component, IFQPrintable& Intf);
    void Attach(TPrintable* Item);
    void Detach(TPrintable* Item);
    void ItemFreed(QObject* Sender);
    void CollectFrom(QObject* Object, const QUuid& CalculationID);

    std::vector<TEntry> FList;
};

// Objects outside the windows that RefreshObjects searches as well; one
// instance, freed when the library is unloaded.
class TPrintableComponentList {
public:
    static TPrintableComponentList* GetInstance();
    ~TPrintableComponentList();

    void Add(QObject* Component);
    void Remove(QObject* Component);
    int32_t Count() const { return int32_t(FItems.size()); }
    // nullptr for a freed object or an index out of range.
    QObject* Items(int32_t Index) const;

private:
    TPrintableComponentList() = default;
    QList<QPointer<QObject>> FItems;
};

namespace UPrintables {
TPrintableComponentList* PrintableComponents();
} // namespace UPrintables
