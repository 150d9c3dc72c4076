// The user formulas for automation clients: the formulas object lists the
// formulas of the private and the public formula file and adds and deletes
// them; a formula object reads and changes one of them.
#pragma once

#include "automation/ComObj.h"
#include "core/document/UFQFormula.h"

#include <QPointer>

#include <cstdint>
#include <memory>
#include <vector>

class TFormula;

class TFormulas : public TAutoObject {
    Q_OBJECT

public:
    // With AWithFormulas the formula list loads both formula files; a
    // client's own object made by the class factory has none, and its
    // members fail.
    explicit TFormulas(TAutoObject* AApplication, bool AWithFormulas = true);
    ~TFormulas() override;

    TFQFormulaList* FormulaList() const { return FFormulaList.get(); }
    int32_t FormulaCount() const { return static_cast<int32_t>(FIFormulaList.size()); }
    // The formula object of a formula of the list; it rebuilds the objects
    // when the list holds formulas added since. None for a formula not listed.
    TFormula* FormulaIntf(const TFQFormula* AFormula);
    // New formula objects for every formula of the list, in list order. With
    // ADetach the earlier objects are cut off their formulas: a client still
    // holding one gets a failed call. Without, they go on with their formula
    // while it exists.
    void FillFormulaList(bool ADetach = true);
    // Writes the private formulas into the private file and the public ones
    // into the public file.
    void StoreFormulas();

private:
    TFQFormulaList& List() const;
    TFormula* FormulaAt(int32_t Index) const;

    std::unique_ptr<TFQFormulaList> FFormulaList;
    std::vector<QPointer<TFormula>> FIFormulaList;
};

class TFormula : public TAutoObject {
    Q_OBJECT

public:
    TFormula(TFormulas* AFormulas, TFQFormula* AFormula, TAutoObject* AApplication);

    // None once the formula left the list or the objects were rebuilt.
    TFQFormula* Formula() const { return FFormula; }
    void Detach() { FFormula = nullptr; }

private:
    // The formula, or a failed call when it is gone.
    TFQFormula& Checked() const;
    TFormulas& Owner() const;

    QPointer<TFQFormula> FFormula;
    QPointer<TFormulas> FFormulas;
};
