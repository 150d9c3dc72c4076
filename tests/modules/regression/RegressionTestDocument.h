// A regression document switched on with a message container, as the modules
// and windows that keep one as a private curve service use it.
#pragma once

#include "core/framework/CompCalcLink.h"
#include "core/framework/PointSeries.h"
#include "modules/regression/SCMRegression.h"

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

struct TRegressionFixture {
    TRegressionFixture() : Document(std::make_unique<TSCMRegression>()) {
        Document->SetSuppressAutosave(true);
        Document->SetCalcMessages(&Container);
        Document->SetActive(true);
    }
    ~TRegressionFixture() {
        Document->SetActive(false);
        Document->SetCalcMessages(nullptr);
    }

    TSCMRegression& D() const { return *Document; }
    TCMRegression* S() const { return Document->CMRegression(); }

    void AddPoints(std::initializer_list<std::pair<Extended, Extended>> Points) {
        for (const auto& [x, y] : Points)
            Document->AddMeasuredValue(x, y);
    }
    // Entered coefficients k0, k1, ... of a curve type, the others undefined.
    void EnterCurve(tRegressionType Type, std::initializer_list<Extended> Coefficients,
                    Extended Level = 9) {
        Document->BeginSetValues();
        Document->InputOf()->SetSwitchStatus(ioCoefficiants);
        Document->Automatic()->SetChecked(false);
        Document->RegressionType()->SetSwitchStatus(Type);
        Document->Level()->SetValue(Level);
        int32_t i = 0;
        for (Extended k : Coefficients)
            Document->k(i++)->SetValue(k);
        Document->EndSetValues();
    }

    // The item lists of the messages of that number, in the order they were
    // posted (the container puts the newest of a kind first).
    std::vector<std::vector<TCalcItem*>> Lists(int32_t No) const {
        std::vector<std::vector<TCalcItem*>> lists;
        for (int32_t i = 0; i < Container.GetMessageCount(); ++i)
            if (const TCalcMessage* m = Container.GetMessageItem(i); m->GetNo() == No)
                lists.insert(lists.begin(), m->GetCalcItems());
        return lists;
    }
    size_t Count(int32_t No) const { return Lists(No).size(); }
    // A message of that number is about Item (as its leading item or in its list).
    bool About(int32_t No, const TCalcItem* Item) const {
        for (const auto& list : Lists(No))
            if (std::find(list.begin(), list.end(), Item) != list.end()) return true;
        return false;
    }

    TCalcMessageContainer Container;
    std::unique_ptr<TSCMRegression> Document;
};
