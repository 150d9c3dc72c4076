// A control-valve module window as a module library builds one: its own
// control-valve document bound before the creation steps, and the water
// case of the automation tests typed in.
#pragma once

#include "base/units/CalcTypes.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkItems.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "modules/controlvalves/CMControlValves.h"
#include "modules/controlvalves/ControlValvesLibrary.h"
#include "modules/controlvalves/MCMControlValves.h"
#include "modules/controlvalves/SCMControlValves.h"
#include "windows/controlvalves/fMainCVCustom.h"

#include <QString>

#include <set>
#include <utility>

// No meta-object of its own: other test programs derive from it.
class TCVTestWindow : public TFormFluvonMainCVCustom {
public:
    // Restricted: the rights the user role lacks.
    explicit TCVTestWindow(QWidget* AOwner = nullptr,
                           std::set<TECustomRestrictions> Restricted = {})
        : TFormFluvonMainCVCustom(AOwner), fRestricted(std::move(Restricted)) {
        ControlValvesLibrary::Initialize();
        Document = qobject_cast<TCustomSCM3ControlValves*>(
            CalcTypes::CalcSCM(ckControlValves)->Create(this));
        SetSuperCalcModule(Document);
        FormCreate();
        Document->SetActive(true);
    }

    // Water at 20 °C through a globe valve of DN 50, the characteristics
    // wanted: the point the main module counts as valid.
    void EnterLiquidCase() {
        TCustomMCM3ControlValves* m = Document->MCMControlValves1();
        const auto param = [m](const char* Name) {
            return qobject_cast<TCalcParameter*>(m->CalcItemByName(QLatin1String(Name)));
        };
        const auto multi = [m](const char* Name) {
            return qobject_cast<TCustomCalcMultiSwitch*>(m->CalcItemByName(QLatin1String(Name)));
        };
        Document->SetNoOptimization(true);
        Document->BeginSetValues();
        multi("WhatToCalculate")->SetSwitchStatus(0);
        multi("Phase")->SetSwitchStatus(phLiquid);
        multi("ValveType")->SetSwitchStatus(vtGlobe);
        param("t1")->SetValue(20);
        param("P1")->SetValue(10);
        param("p2")->SetValue(6);
        param("qm")->SetValue(36000);
        param("Rho1")->OverruleValue(998.2L, false);
        param("Pv1")->OverruleValue(0.02339L, false);
        TCMControlValves* step = Document->CMControlValves(1);
        (m->CalcItemByName(QStringLiteral("Pc")) ? param("Pc") : step->pc())->SetValue(220.64L);
        (m->CalcItemByName(QStringLiteral("Eta1")) ? param("Eta1") : step->eta1())
            ->SetValue(1.002E-3L);
        step->fl2()->OverruleValue(0.81L, false);
        step->fd()->OverruleValue(0.46L, false);
        param("DNV")->SetValue(50);
        param("kvs")->SetValue(25);
        param("fl2_75")->SetValue(0.81L);
        param("fd_75")->SetValue(0.46L);
        Document->EndSetValues();
        qobject_cast<TCalcSwitch*>(Item("Optimization"))->SetChecked(true);
    }

    // The valve factors of the valve's own curves instead of overruled ones:
    // the document then counts its characteristics as possible.
    void UseValveFactors() {
        Document->BeginSetValues();
        TCMControlValves* step = Document->CMControlValves(1);
        for (TCalcParameter* factor : {static_cast<TCalcParameter*>(step->fl2()),
                                       static_cast<TCalcParameter*>(step->fd())})
            factor->SetOverruled(false);
        Document->EndSetValues();
    }

    // The document's own verdict needs the valve factors of the database,
    // which overruled factors stand in for here.
    bool CheckForCharacteristics(bool Silent) override {
        return CharPossible && (Silent || TFormFluvonMainCVCustom::CheckForCharacteristics(Silent));
    }
    bool CharPossible = true;

    bool RightGranted(TECustomRestrictions Restriction) const override {
        return !fRestricted.count(Restriction);
    }

    TCalcItem* Item(const char* Name) const {
        return Document->CalcItemByName(QLatin1String(Name));
    }
    Extended Value(const char* Name) const {
        auto* p = qobject_cast<TCalcParameter*>(Item(Name));
        return p ? p->GetValue() : 0;
    }

    TCustomSCM3ControlValves* Document = nullptr;

private:
    std::set<TECustomRestrictions> fRestricted;
};
