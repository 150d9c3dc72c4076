// The value list of a calculation document: the columns of a table of value
// sets, named after the document's parameters, with the columns that are
// always shown (fixed), currently not usable (disabled) and chosen by the
// user for display (selected, in display order); the rows live in an
// in-memory table the owner provides, the selection in a small scheme file.
// Besides, the invisible control that places such a list in a printout.
#pragma once

#include "base/forms/UPrintables.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>

Q_MOC_INCLUDE("core/framework/CompCalcLinkSources.h")

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TAncestorCalcModule;
class TCalcItem;
class TCalcSource;
class TClientDataSet;
class TEventList;
class TStream;
class TValList;
struct TClassInfo;

enum TEParamType : uint8_t { ptUnknown, ptInteger, ptFloat, ptString, ptBoolean, ptChar };

// May replace the caption of column Index.
using TGetCaption = std::function<void(TValList* Sender, int32_t Index, QString& Caption)>;

// Names compare ignoring case; every list ignores duplicates.
class TValList : public QObject {
    Q_OBJECT

public:
    explicit TValList(QObject* AOwner = nullptr);
    ~TValList() override;

    // The module whose items the columns name; not owned.
    TAncestorCalcModule* CalcModule() const;
    void SetCalcModule(TAncestorCalcModule* Value);
    // The table of value sets; not owned. Another table gives its columns
    // from its field definitions.
    TClientDataSet* CDS() const;
    void SetCDS(TClientDataSet* Value);

    const QStringList& Params() const { return FParams; }
    // Copies names and types and rebuilds the table's field definitions.
    void SetParams(const QStringList& Names, const std::vector<TEParamType>& Types);
    const QStringList& SelParams() const { return FSelParams; }
    const QStringList& FixedParams() const { return FFixedParams; }
    const QStringList& DisabledParams() const { return FDisabledParams; }

    int32_t GetParamCount() const { return int32_t(FParams.size()); }
    int32_t GetSelParamCount() const { return int32_t(FSelParams.size()); }
    // The module's item of a column; nullptr when the module has none.
    TCalcItem* GetParam(int32_t Index) const;
    TCalcItem* GetParamByName(const QString& AParamName) const;
    TCalcItem* GetSelParam(int32_t Index) const;
    TCalcItem* GetSelParamByName(const QString& AParamName) const;
    // Stores the item's name at that place of the selection.
    void SetSelParam(int32_t Index, const TCalcItem* Item);
    // Empty for an index out of range.
    QString GetParamName(int32_t Index) const;
    // Renames the column and the display label of its table field.
    void SetParamName(int32_t Index, const QString& Value);
    QString GetSelParamName(int32_t Index) const;
    TEParamType GetParamType(int32_t Index) const;
    // -1 when no column has that name.
    int32_t IndexOfParam(const QString& AParamName) const;
    // The column names an item of the module.
    bool IsCalcItem(int32_t Index) const;

    virtual void AddParam(const QString& AParamName, TEParamType AParamType = ptFloat);
    virtual void DelParam(const QString& AParamName);
    void AddParams(const QStringList& AParamNames);
    void DelParams(const QStringList& AParamNames);
    void ClearParams();

    bool GetIsFix(int32_t Index) const;
    bool GetIsFixByName(const QString& AParamName) const;
    void SetIsFixByName(const QString& AParamName, bool Value);
    void SetIsFix(int32_t Index, bool Value) { SetIsFixByName(GetParamName(Index), Value); }
    virtual void AddFixParam(const QString& AParamName) { SetIsFixByName(AParamName, true); }
    virtual void DelFixParam(const QString& AParamName) { SetIsFixByName(AParamName, false); }
    void AddFixParams(const QStringList& AParamNames);
    void DelFixParams(const QStringList& AParamNames);
    bool GetIsDisabled(int32_t Index) const { return GetIsDisabledByName(GetParamName(Index)); }
    bool GetIsDisabledByName(const QString& AParamName) const;
    void SetIsDisabledByName(const QString& AParamName, bool Value);
    void SetIsDisabled(int32_t Index, bool Value) {
        SetIsDisabledByName(GetParamName(Index), Value);
    }
    // Selected, or fixed.
    bool GetIsSelected(int32_t Index) const;
    // Adds to or removes from the selection.
    void SetIsSelected(int32_t Index, bool Value);

    virtual void AddSelParam(const QString& AParamName);
    void InsertSelParam(int32_t Index, const QString& AParamName);
    void DelSelParam(const QString& AParamName);
    void AddSelParams(const QStringList& AParamNames);
    void DelSelParams(const QStringList& AParamNames);
    void ClearSelParams() { FSelParams.clear(); }

    // Empty for a negative index; else the short caption of the module's item
    // of that name, for a parameter followed by " [unit]"; then OnGetCaption.
    QString GetCaption(int32_t Index);

    // Appends a row from pairs of a name (a text or a character) and a value
    // (an integer, a Boolean, a text, or a float stored only when it is
    // available); another kind of pair is refused with an error box. Then
    // every column of a parameter takes the parameter's display value.
    // Nothing without a table.
    void AddValueSet(const QVariantList& Values);
    // Deletes every row; errors are swallowed.
    void ClearValues();
    void RefreshList();
    // A column of an item is disabled while the item is not utilised,
    // enabled or in use.
    void RefreshDisabled();
    virtual void DoInit();

    // The selection, one name a line.
    void SaveToStream(TStream& Stream) const;
    void LoadFromStream(TStream& Stream);
    // False on any error, and for a missing file; never raise.
    bool SaveToFile(const QString& AFileName) const;
    bool LoadFromFile(const QString& AFileName);
    // Both record the scheme and its scope, also when they fail.
    bool SaveToScheme(const QString& Ident, bool IsPrivate);
    bool LoadFromScheme(const QString& Ident, bool IsPrivate);
    // A name with "/" is a path (the extension added); else the file of the
    // scope's template folder. For reading, a missing file gives "".
    QString SchemeFileName(const QString& Ident, bool ForSave, bool IsPrivate) const;

    QString Description;
    QString SchemeExt = QStringLiteral("vt");
    QString SchemeName;
    bool IsPrivate = false;

    TNotifyEvent OnInit;
    // The document recomputes the rows.
    TNotifyEvent OnCalculate;
    TGetCaption OnGetCaption;

    // The columns and the captions of the table's fields from its field
    // definitions (also run when the table is set).
    void ParamsFromCDS();

private:
    void RefreshCDSFieldDefs();

    QPointer<TAncestorCalcModule> FCalcModule;
    QPointer<TClientDataSet> FCDS;
    QStringList FParams;
    std::vector<TEParamType> FParamTypes;
    QStringList FSelParams;
    QStringList FFixedParams;
    QStringList FDisabledParams;
};

// An invisible control where a module window prints the value list that its
// document publishes under ValueListName.
class TValueListPrintHere : public QWidget, public IFQPrintable {
    Q_OBJECT
    Q_PROPERTY(TCalcSource* CalcSource READ CalcSource WRITE SetCalcSource)
    Q_PROPERTY(QString ValueListName READ ValueListName WRITE SetValueListName)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)

public:
    Q_INVOKABLE explicit TValueListPrintHere(QWidget* AOwner = nullptr);
    // Fires OnFree first.
    ~TValueListPrintHere() override;

    static const TClassInfo* ClassInfo();

    TCalcSource* CalcSource() const;
    void SetCalcSource(TCalcSource* Value);
    const QString& ValueListName() const { return FValueListName; }
    void SetValueListName(const QString& Value);
    const QString& Caption() const { return FCaption; }
    void SetCaption(const QString& Value) { FCaption = Value; }
    // Read anew from the linked document; nullptr when its property of that
    // name holds no value list.
    TValList* ValueList();

    TEventList* Get_OnFree() override { return FOnFree.get(); }
    bool Get_CanPrint() override { return true; }
    bool Get_WantPrintDefault() override { return true; }
    bool Get_IsChecked() override { return true; }
    void Set_IsChecked(bool) override {}
    bool Get_CheckedByObject() override { return false; }
    TEFQPrinableKind Get_PrintableKind() override { return pkTable; }
    QString Get_PrintIdent() override { return FCaption; }
    QString Get_ListTitle() override { return FCaption; }
    QString Get_PrintTitle() override { return FCaption; }
    QString Get_Note() override { return QString(); }
    TColor Get_ColorInList() override;
    // The linked document's GUID; raises Exception "Couldn't find GUID!"
    // without a linked document.
    QUuid Get_CalculationID() override;
    int32_t Get_FQPrintLabelCount() override { return 0; }
    TFQPrintLabel* Get_FQPrintLabel(int32_t) override { return nullptr; }
    void PrintRect(TFQPrintableMeta&) override {}
    void RefreshForPrint() override {}

private:
    void RefreshValList();

    // The window's link to its document; cleared when that goes.
    QPointer<QObject> FCalcSource;
    QString FValueListName;
    QString FCaption;
    QPointer<TValList> FValueList;
    std::unique_ptr<TEventList> FOnFree;
};
