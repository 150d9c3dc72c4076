// The parameter kind of additional data: a field that holds a calculation
// parameter of a quantity the user chooses, in a small module of its own.
#pragma once

#include "core/framework/CompCalcLinkModules.h"
#include "core/framework/FQAdditionalData.h"

#include <QObject>
#include <QPointer>

class TCalcSource;
class TFQAddDataParameter;
class tVarQuantityParameter;

// The module that holds the parameter "A" of a parameter field.
class TDummyCalcModule : public TCalcModule {
    Q_OBJECT
    Q_PROPERTY(tVarQuantityParameter* A READ A WRITE SetA)
    Q_PROPERTY(TFQAddDataParameter* AddData READ AddData WRITE SetAddData)

public:
    Q_INVOKABLE explicit TDummyCalcModule(QObject* AOwner = nullptr);
    ~TDummyCalcModule() override;

    tVarQuantityParameter* A() const { return FA; }
    void SetA(tVarQuantityParameter* Value) { FA = Value; }
    TFQAddDataParameter* AddData() const { return FAddData; }
    void SetAddData(TFQAddDataParameter* Value) { FAddData = Value; }

    // The after-calculate notification also when the calculation fails.
    void Calculate() override;

private:
    tVarQuantityParameter* FA = nullptr;
    QPointer<TFQAddDataParameter> FAddData;
};

// A field whose value is the parameter "A" of its own module.
class TFQAddDataParameter : public TFQAddDataCaptions {
    Q_OBJECT
    Q_PROPERTY(tVarQuantityParameter* Data READ Data WRITE SetData)
    // The parameter sits in the field's module, but it is the field's value.
    Q_CLASSINFO("owned:Data", "")

public:
    Q_INVOKABLE explicit TFQAddDataParameter(QObject* AOwner = nullptr);
    ~TFQAddDataParameter() override;
    static TFQAdditionalDataClass ClassInfo();
    TFQAdditionalDataClass ClassType() const override { return ClassInfo(); }

    // "A" of the module; nullptr without module.
    tVarQuantityParameter* CalcItem() const;
    tVarQuantityParameter* Data() const { return CalcItem(); }
    // Assigns the parameter to "A".
    void SetData(const tVarQuantityParameter* Value);
    TDummyCalcModule* CalcModule() const { return FCalcModule; }
    TCalcSource* CalcSource() const { return FCalcSource; }

    // The notes of "A".
    QString GetNote() const override;
    void SetNote(const QString& Value) override;
    QString GetDataStr() const override;
    void SetDataStr(const QString& Value) override;
    void Storno() override;
    // The number from the SI unit into the basic unit of "A".
    void SetValRec(const TValRec& Value) override;
    // Formulas answer in SI units.
    void InitFormulaParser(TExpressionParser* AParser) override;
    // The captions go on into "A".
    void EditingChange() override;
    void InternalWriteToControl(QObject* AControl) override;
    void ReadFromControl(QObject* AControl) override;
    // A numeric field control shows "A" through the field's source.
    void InitControl(QWidget* AControl) override;
    void SaveToTag(TFQFile* AFile, TQorBinaryTag* ATag) override;
    void LoadFromTag(TFQFile* AFile, TQorBinaryTag* ATag) override;

protected:
    void DoAssign(const TFQAdditionalData* Source) override;

    TDummyCalcModule* FCalcModule = nullptr;
    TCalcSource* FCalcSource = nullptr;
};
