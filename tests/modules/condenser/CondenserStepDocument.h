// A small document for the tests of the two condenser step modules: an
// empty main module, the condensing and the coolant step module, and a
// message container; the modules are not connected.
#pragma once

#include "CalcMessageQueries.h"
#include "core/framework/CompCalcLink.h"
#include "core/windows/dmMessages.h"
#include "modules/condenser/CMCondenser2.h"
#include "modules/condenser/CMCoolant.h"

#include <QString>

#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

class TCondenserStepDocument : public TSuperCalcModule {
    Q_OBJECT

public:
    Q_INVOKABLE explicit TCondenserStepDocument(QObject* AOwner = nullptr)
        : TSuperCalcModule(AOwner) {
        auto* main = new TMainCalcModule(this);
        main->setObjectName(QStringLiteral("MainModule"));
        SetMainCalcModule(main);
        fCondenser = new TCMCondenser2(this);
        fCondenser->setObjectName(QStringLiteral("CMCondenser"));
        fCoolant = new tCMCoolant(this);
        fCoolant->setObjectName(QStringLiteral("CMCoolant"));
        Init();
        AfterCreate();
    }

    QString FileExtension() const override { return QStringLiteral("FCO"); }
    QString GetModuleId() const override { return QStringLiteral("Condenser"); }
    QString ModuleDescription() const override { return QStringLiteral("Kondensator"); }
    void AddToHistory() override {}
    void CheckAutoSave() override {}

    TCMCondenser2* Condenser() const { return fCondenser; }
    tCMCoolant* Coolant() const { return fCoolant; }

private:
    TCMCondenser2* fCondenser;
    tCMCoolant* fCoolant;
};

// The document with its container, not active: the tests set items and
// then calculate a module or run its checks on exactly those values.
struct TCondenserStepFixture {
    TCondenserStepFixture() : Document(std::make_unique<TCondenserStepDocument>()) {
        Document->SetNoOptimization(true);
        Document->SetCalcMessages(&Container);
    }
    ~TCondenserStepFixture() {
        Document->SetActive(false);
        Document->SetCalcMessages(nullptr);
    }

    TCMCondenser2* D() const { return Document->Condenser(); }
    tCMCoolant* K() const { return Document->Coolant(); }

    // An output as a calculated result, any other parameter as entered.
    static void Set(TCalcParameter* Item, Extended Value) {
        if (qobject_cast<TOutputParameter*>(Item))
            Item->AssignValue(Value, 0, false);
        else
            Item->SetValue(Value);
    }
    void Values(std::initializer_list<std::pair<TCalcParameter*, Extended>> Items) {
        for (const auto& [item, value] : Items)
            Set(item, value);
    }
    // A calculation, or the numbered checks alone, with only its messages.
    template <class TModule> void Calculate(TModule* Module) {
        Container.RemoveAllMessages();
        Module->Calculate();
    }
    template <class TModule> void Run(TModule* Module) {
        Container.RemoveAllMessages();
        Module->CheckPlausibility();
    }
    int Count(int32_t No) const { return CalcMessageQueries::Count(Container, No); }
    int Total() const { return Container.GetMessageCount(); }
    bool Has(int32_t No, std::vector<TCalcItem*> Items) const {
        return CalcMessageQueries::Has(Container, No, Items);
    }

    TCalcMessageContainer Container;
    std::unique_ptr<TCondenserStepDocument> Document;
};
