// A small document for the tests of the sizing step: an empty main module
// and the sizing step of one operating point, with a message container,
// switched on.
#pragma once

#include "core/framework/CompCalcLink.h"
#include "modules/controlvalves/CMControlValves.h"

#include <QString>

#include <algorithm>
#include <memory>
#include <vector>

class TCVTestMainModule : public TMainCalcModule {
    Q_OBJECT

public:
    Q_INVOKABLE explicit TCVTestMainModule(QObject* AOwner = nullptr) : TMainCalcModule(AOwner) {
        BuildParameterList();
    }
};

class TCVTestDocument : public TSuperCalcModule {
    Q_OBJECT

public:
    Q_INVOKABLE explicit TCVTestDocument(QObject* AOwner = nullptr) : TSuperCalcModule(AOwner) {
        auto* main = new TCVTestMainModule(this);
        main->setObjectName(QStringLiteral("MainModule"));
        SetMainCalcModule(main);
        fStep = new TCMControlValves(this);
        fStep->setObjectName(QStringLiteral("CMControlValves1"));
        fStep->SetAPNo(1);
        Init();
        AfterCreate();
    }

    QString FileExtension() const override { return QStringLiteral("FCV"); }
    QString GetModuleId() const override { return QStringLiteral("ControlValveTest"); }
    QString ModuleDescription() const override { return QStringLiteral("Stellventil"); }
    void AddToHistory() override {}
    void CheckAutoSave() override {}

    TCMControlValves* Step() const { return fStep; }

private:
    TCMControlValves* fStep;
};

// The document with its container, ready to calculate; AllUsed counts every
// item as used, otherwise only the items the step marks used count (and
// results go only there).
struct TCVFixture {
    explicit TCVFixture(bool AllUsed = true) : Document(std::make_unique<TCVTestDocument>()) {
        if (AllUsed) Document->SetNoOptimization(true);
        Document->SetCalcMessages(&Container);
        Document->SetActive(true);
    }
    ~TCVFixture() {
        Document->SetActive(false);
        Document->SetCalcMessages(nullptr);
    }

    TCMControlValves* S() const { return Document->Step(); }

    // The messages of that number, in container order.
    std::vector<const TCalcMessage*> Messages(int32_t No) const {
        std::vector<const TCalcMessage*> found;
        for (int32_t i = 0; i < Container.GetMessageCount(); ++i)
            if (const TCalcMessage* m = Container.GetMessageItem(i); m->GetNo() == No)
                found.push_back(m);
        return found;
    }
    // The item lists of the messages of that number, in the order they were
    // posted: the container puts the newest of a kind first, and messages of
    // one number are of one kind.
    std::vector<std::vector<TCalcItem*>> Lists(int32_t No) const {
        std::vector<std::vector<TCalcItem*>> lists;
        for (const TCalcMessage* m : Messages(No))
            lists.insert(lists.begin(), m->GetCalcItems());
        return lists;
    }
    size_t Count(int32_t No) const { return Messages(No).size(); }
    // A message of that number is about exactly these items, in this order.
    bool Has(int32_t No, std::vector<TCalcItem*> Items) const {
        const auto lists = Lists(No);
        return std::find(lists.begin(), lists.end(), Items) != lists.end();
    }

    TCalcMessageContainer Container;
    std::unique_ptr<TCVTestDocument> Document;
};

// Water at 363 K through a globe valve DN 150 with FL 0.9 and Fd 0.46 in a
// DN 150 line: IEC 60534-2-1:2011 Annex E, example 1.
inline void SetIECWater(TCVTestDocument& Document, teCVCanCalcRest Target) {
    TCMControlValves* s = Document.Step();
    Document.BeginSetValues();
    s->WhatToCalculate()->SetSwitchStatus(Target);
    s->Phase()->SetSwitchStatus(phLiquid);
    s->CalculatedPhase()->SetSwitchStatus(cpLiquid);
    s->ValveType()->SetSwitchStatus(vtGlobe);
    s->ViscosityNorm()->SetSwitchStatus(vnEN60534_2011);
    s->T1()->SetValue(89.85L);
    s->P1()->SetValue(6.8L);
    s->p2()->SetValue(2.2L);
    s->qm()->SetValue(347544);
    s->rho1()->SetValue(965.4L);
    s->pv1()->SetValue(0.701L);
    s->pc()->SetValue(221.2L);
    s->eta1()->SetValue(3.1472E-4L);
    s->fl2()->OverruleValue(0.81L, false);
    s->fd()->OverruleValue(0.46L, false);
    s->DNV()->SetValue(150);
    s->DN1()->SetValue(150);
    s->DN2()->SetValue(150);
    Document.EndSetValues();
}

// Carbon dioxide through a rotary valve DN 50 with xT 0.60 and FL 0.85 at
// 75 %, Fd 0.42, between reducers DN 80 and DN 100: Annex E, example 3.
inline void SetIECGas(TCVTestDocument& Document, teCVCanCalcRest Target) {
    TCMControlValves* s = Document.Step();
    Document.BeginSetValues();
    s->WhatToCalculate()->SetSwitchStatus(Target);
    s->Phase()->SetSwitchStatus(phGas);
    s->CalculatedPhase()->SetSwitchStatus(cpGas);
    s->ValveType()->SetSwitchStatus(vtRotary);
    s->T1()->SetValue(160);
    s->P1()->SetValue(6.8L);
    s->p2()->SetValue(3.1L);
    s->qm()->SetValue(7461.3L);
    s->rho1()->SetValue(8.4136L);
    s->kappa1()->SetValue(1.4L);
    s->eta1()->SetValue(1.8E-5L);
    s->xt_75()->SetValue(0.60L);
    s->fl2_75()->SetValue(0.85L * 0.85L);
    s->fd()->OverruleValue(0.42L, false);
    s->DNV()->SetValue(50);
    s->DN1()->SetValue(80);
    s->DN2()->SetValue(100);
    Document.EndSetValues();
}
