// The calculation object of the automation server: one calculation document
// for a client, its parameters through the calculation data and optional
// data objects, its messages, its file, its pressure values in any unit, the
// functions without arguments it offers by name and its events. A
// window-less calculation makes and owns its document and message container.
#pragma once

#include "automation/ComObj.h"

#include <QPointer>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <memory>

class TCalcItem;
class TCalcMessageContainer;
class TCalcSource;
class TCalcUnits;
class TCalculationData;
class TCOMMessageList;
class TEventList;
class TFQAdditionalDatas;
class TFormFluvonMain;
class TGlobalQuantityParams;
class TOptionalData;
class TSuperCalcModule;
class TUnitProp;
struct TClassInfo;

namespace CoClassCalculation {

// Named with its unit: the substance calculation has a class of the same name.
class TCalculation : public TAutoObject {
    Q_OBJECT

public:
    // The window-less calculation: a new document of SCMClass with its own
    // message container, reset and given the default schemes.
    TCalculation(const TClassInfo* SCMClass, TAutoObject* AParent, TAutoObject* AApplication);
    // Made by a client through the class factory: no document.
    TCalculation();
    // A dialog's calculation: the document of the dialog's module window,
    // which the window owns, with the window's unit settings.
    TCalculation(TSuperCalcModule* ADocument, TAutoObject* AApplication, TAutoObject* AParent,
                 TAutoObject* ADialog, TGlobalQuantityParams* AGlobalQuantityParams);
    ~TCalculation() override;
    QWidget* BoxOwner() const override;

    // None once closed.
    TSuperCalcModule* Document() const;
    bool Assigned() const { return Document() != nullptr; }
    TCalculationData* CalculationData() const { return FCalculationData; }
    TOptionalData* OptionalData() const { return FOptionalData; }
    int32_t CalcKind() const { return FCalcKind; }
    // The module window's file name for a dialog's calculation.
    QString FileName() const;
    // The dialog of a dialog's calculation; none for a window-less one.
    TAutoObject* Dialog() const { return FDialog; }
    // The unit properties of the calculation; the dialog's window settings copy theirs in.
    TUnitProp* UnitProp() const { return FUnitProp.get(); }
    TEventList* OnFree() const { return FOnFree.get(); }

    bool Open(const QString& AFileName);
    bool Save();
    bool SaveAs(const QString& AFileName);
    void Clear();
    void New();
    void Close();
    QVariant Data() const;
    void SetData(const QVariant& Value);

    int32_t MessageCount();
    QString Messages(int32_t Index);
    int32_t MessageClasses(int32_t Index);
    int32_t MessageID(int32_t Index);
    bool HasMessage(int32_t ID);

    bool LoadUnitScheme(const QString& Name, bool IsPrivate);
    bool LoadSigniScheme(const QString& Name, bool IsPrivate);

    // A unit is its name (a string) or its number counted from 1.
    double GetRefPressure(const QVariant& ACalcUnit);
    void SetRefPressure(double Value, const QVariant& ACalcUnit);
    double GetPressureValue(const QString& ParamName, const QVariant& ACalcUnit, bool IsGage);
    void SetPressureValue(const QString& ParamName, double Value, const QVariant& ACalcUnit,
                          bool IsGage);

    // One line per resistor stage of point 1 of a control-valve document.
    QString GetResistors() const;
    void SuggestedValves(QString& SeriesList, QString& ValveList) const;
    // The file object of the document's open calculation file; none without one.
    TAutoObject* FQFile();
    // Runs a function of ModuleFuncList; any other name does nothing.
    void ModuleFunc(const QString& FuncName);
    QString ModuleFuncList() const;

    // Called with the calculation after the client's event; by-reference
    // arguments may be changed.
    std::function<void(TCalculation*)> OnBeforeCalculate, OnAfterCalculate, OnBeforeClose;
    std::function<void(TAutoObject*Param)> OnNoteChange, OnBeforeParamChange, OnAfterParamChange;
    std::function<void(TCalculation*, QString&FileName, bool&CanDo)> OnBeforeSave, OnBeforeOpen;
    std::function<void(TCalculation*, const QString&FileName)> OnAfterSave, OnAfterOpen;

private:
    // The module window of a dialog's calculation; none otherwise.
    TFormFluvonMain* ModuleWindow() const;
    void Setup();
    void AddMembers();
    // Links the source to ADocument (none unlinks) and makes new data objects.
    void Bind(TSuperCalcModule* ADocument);
    void ConnectSourceEvents();
    TSuperCalcModule* RequireDocument() const;
    void ApplyDefaultSchemes();
    void ResetDocument(bool WithAdditionalData);
    // The client's unit selected in FInternalCalcUnits.
    void SelectUnit(const QVariant& ACalcUnit);
    void RefreshMessages();
    // Events go to the client only while it is advised and the application
    // object wants events.
    bool WantsEvents() const;
    // A parameter's event, to the client and to the component's relay; none
    // without a parameter.
    void FireParamEvent(const QString& Name, TAutoObject* Param,
                        const std::function<void(TAutoObject*)>& Relay);
    TAutoObject* ParameterOf(const TCalcItem* Item) const;
    // The document's additional data tell of a value change with the changed
    // field as sender (or the list, or nothing, for changes of many fields).
    void WatchFields(TSuperCalcModule* ADocument);
    void UnwatchFields();
    void FieldBeforeChange(QObject* Sender);
    void FieldAfterChange(QObject* Sender);
    // The optional data's parameter object of that field; none for a sender
    // that is no field of the document.
    TAutoObject* ParameterOfField(QObject* Sender) const;

    int32_t FCalcKind = 0;
    double FRefPressure;
    std::unique_ptr<TCalcUnits> FInternalCalcUnits;
    std::unique_ptr<TCalcSource> FCalcSource;
    std::unique_ptr<TCalcMessageContainer> FCalcMessageContainer;
    QPointer<TSuperCalcModule> FDocument;
    // What the document's window hooked to its first and last calculation before
    // this calculation: called first, and given back when it lets go.
    std::function<void(QObject*)> FDocumentBeforeFirst, FDocumentAfterLast;
    // The additional data whose changes are watched; gone with the document.
    QPointer<TFQAdditionalDatas> FWatchedFields;
    bool FWantDestroySCM = false;
    QString FFileName;
    TCalculationData* FCalculationData = nullptr;
    TOptionalData* FOptionalData = nullptr;
    std::unique_ptr<TUnitProp> FUnitProp;
    std::unique_ptr<TEventList> FOnFree;
    std::unique_ptr<TCOMMessageList> FMessages;
    QPointer<TAutoObject> FDialog;
    QPointer<TGlobalQuantityParams> FGlobalQuantityParams;
};

// The kind of a document class as clients count it: from 1; 0 for a class
// of no kind.
int32_t ClientCalcKindOf(const QString& SCMClassName);

} // namespace CoClassCalculation

// The plain component the application object keeps per calculation: it
// makes the calculation of a document class and relays its events.
class TCalculationComp : public QObject {
    Q_OBJECT

public:
    TCalculationComp(QObject* AOwner, TAutoObject* AApplication, TAutoObject* AParent);
    ~TCalculationComp() override;

    const TClassInfo* SCMClass() const { return FSCMClass; }
    // Makes the window-less calculation of that class.
    void SetSCMClass(const TClassInfo* Value);
    // None once the calculation is gone.
    CoClassCalculation::TCalculation* Calculation() const { return FCalculation; }
    TEventList* OnFree() const { return FOnFree.get(); }

    std::function<void(CoClassCalculation::TCalculation*)> OnBeforeCalculate, OnAfterCalculate,
        OnBeforeClose;
    std::function<void(TAutoObject*Param)> OnNoteChange, OnBeforeParamChange, OnAfterParamChange;
    std::function<void(CoClassCalculation::TCalculation*, QString&FileName, bool&CanDo)>
        OnBeforeSave, OnBeforeOpen;
    std::function<void(CoClassCalculation::TCalculation*, const QString&FileName)> OnAfterSave,
        OnAfterOpen;

private:
    QPointer<CoClassCalculation::TCalculation> FCalculation;
    QPointer<TAutoObject> FApplication;
    QPointer<TAutoObject> FParent;
    const TClassInfo* FSCMClass = nullptr;
    std::unique_ptr<TEventList> FOnFree;
};
