// The pressure-loss document with its message container and a small
// substance database holding one liquid of constant properties.
#pragma once

#include "PressureLossTestDocument.h"
#include "core/framework/CompCalcLinkMessages.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/substances/UDBPropertyInterface.h"
#include "modulebase/UDBZetaInterface.h"
#include "modules/pressureloss/SCMPressureLoss.h"

#include <memory>

// "Testfluessigkeit": 1000 kg/m³ and 0.001 Pa·s at every temperature from
// −50 °C to 200 °C, vapour pressure 0.02339 bar.
inline void AddTestLiquid() {
    TDataModuleCDSSubstance* db = CDSSubstances::CDSSubstance();
    constexpr int id = 7;
    Add(db->PROName, {{"SubstanceNameId", id},
                      {"SubstancesId", id},
                      {"LanguageId", 2},
                      {"SubstanceName", "Testfluessigkeit"}});
    Add(db->PROBase,
        {{"SUBSTANCESID", id}, {"FORMULA", "H2O"}, {"M", 18.015}, {"TC", 373.95}, {"PC", 220.64}});
    AddConstantCurves(db, id, 70, {{piRhoL, 1000.0}, {piEtaL, 1E-3}, {piPv, 0.02339}});
    db->FillNamesList();
}

template <class TDocument> struct TPressureLossDocumentFixture {
    TPressureLossDocumentFixture() {
        CDSSubstances::Initialize();
        AddTestLiquid();
        Doc = std::make_unique<TDocument>();
        // Every item counts as read, as with the document's window open.
        Doc->SetNoOptimization(true);
        Doc->SetCalcMessages(&Container);
        Doc->SetActive(true);
    }
    ~TPressureLossDocumentFixture() {
        Doc->SetActive(false);
        Doc->SetCalcMessages(nullptr);
        Doc.reset();
        CDSSubstances::Finalize();
    }
    TMCMPressureLoss* M() const { return Doc->MCMPressureLoss(); }

    int Count(int32_t No) const {
        int n = 0;
        for (int32_t i = 0; i < Container.GetMessageCount(); ++i)
            if (Container.GetMessageItem(i)->GetNo() == No) ++n;
        return n;
    }

    // The liquid at 20 °C and 10 bar through 100 m of a 100 mm pipe with a
    // roughness of 0.05 mm, 36 t/h, no height and no fittings.
    void SetLine() const {
        TMCMPressureLoss* m = M();
        TModuleUpdateScope update(Doc.get(), true);
        m->FluidName()->SetText(QStringLiteral("Testfluessigkeit"));
        m->Phase()->SetSwitchStatus(phLiquid);
        m->T1()->SetValue(20);
        m->T2()->SetValue(20);
        m->P1()->SetValue(10);
        m->EnterDi()->SetSwitchStatus(2);
        m->DiP()->SetValue(100);
        m->K()->SetValue(0.05L);
        m->L()->SetValue(100);
        m->H()->SetValue(0);
        m->Zeta()->SetValue(0);
        m->Qm()->SetValue(36000);
    }

    TCalcMessageContainer Container;
    std::unique_ptr<TDocument> Doc;
};
