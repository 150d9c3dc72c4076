// A small document around the pressure-loss step module, with a message
// container and a small substance database.
#pragma once

#include "core/framework/CompCalcLink.h"
#include "core/framework/CompCalcLinkMessages.h"
#include "core/substances/CDSSubstances.h"
#include "core/substances/CMSubstances.h"
#include "core/substances/UDBPropertyInterface.h"
#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/rtl/DBClient.h"
#include "modules/pressureloss/CMPressureLoss.h"

#include <QString>

#include <QVariant>

#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

inline void Add(TClientDataSet* Table,
                std::initializer_list<std::pair<const char*, QVariant>> Values) {
    Table->Append();
    for (const auto& [name, value] : Values)
        Table->FieldByName(QString::fromLatin1(name))->SetValue(value);
    Table->Post();
}

// Property curves of a substance that hold one value from −50 °C to 200 °C,
// numbered from Curve on; returns the next free number.
inline int AddConstantCurves(TDataModuleCDSSubstance* Db, int SubstanceId, int Curve,
                             std::initializer_list<std::pair<tePis, double>> Values) {
    for (const auto& [property, value] : Values) {
        Add(Db->PROCross,
            {{"PropertyId", property}, {"SubstancesId", SubstanceId}, {"CurveId", Curve}});
        Add(Db->PROCurve, {{"CurveId", Curve},
                           {"FunctionTypeId", 1},
                           {"tmin", -50.0},
                           {"tmax", 200.0},
                           {"k0", value}});
        ++Curve;
    }
    return Curve;
}

// No meta-object of its own, so that the benchmarks can use it too.
class TPressureLossTestDocument : public TSuperCalcModule {
public:
    explicit TPressureLossTestDocument(QObject* AOwner = nullptr)
        : TSuperCalcModule(AOwner) {
        auto* main = new TMainCalcModule(this);
        main->setObjectName(QStringLiteral("MainModule"));
        SetMainCalcModule(main);
        fModule = new TCMPressureLoss(this);
        fModule->setObjectName(QStringLiteral("FCMPressureLoss"));
        Init();
        AfterCreate();
    }

    QString FileExtension() const override { return QStringLiteral("FPR"); }
    QString GetModuleId() const override { return QStringLiteral("PressureLoss"); }
    QString ModuleDescription() const override { return QStringLiteral("Druckverlust"); }
    void AddToHistory() override {}
    void CheckAutoSave() override {}

    TCMPressureLoss* Module() const { return fModule; }

private:
    TCMPressureLoss* fModule;
};

// The process's substance database with one liquid, "Testwasser", of water's
// values at 20 °C taken as constant (density 998.2 kg/m³, viscosity
// 1.002 mPa·s, vapour pressure 0.02339 bar) and "Testoel" without a
// viscosity, the document with its container and every item counted as used.
struct TPressureLossFixture {
    static constexpr int cLiquid = 1;

    TPressureLossFixture() {
        CDSSubstances::Initialize();
        TDataModuleCDSSubstance* db = CDSSubstances::CDSSubstance();
        Add(db->PROName, {{"SubstanceNameId", 1},
                          {"SubstancesId", cLiquid},
                          {"LanguageId", 2},
                          {"SubstanceName", "Testwasser"}});
        Add(db->PROBase, {{"SUBSTANCESID", cLiquid},
                          {"FORMULA", "H2O"},
                          {"M", 18.015},
                          {"TC", 373.95},
                          {"PC", 220.64}});
        int curve = AddConstantCurves(
            db, cLiquid, 10, {{piRhoL, 998.2}, {piEtaL, 1.002E-3}, {piPv, 0.02339}});
        // A second liquid without a viscosity.
        Add(db->PROName, {{"SubstanceNameId", 2},
                          {"SubstancesId", cLiquid + 1},
                          {"LanguageId", 2},
                          {"SubstanceName", "Testoel"}});
        Add(db->PROBase, {{"SUBSTANCESID", cLiquid + 1}, {"FORMULA", "C16H34"}, {"M", 226.4}});
        AddConstantCurves(db, cLiquid + 1, curve, {{piRhoL, 770.0}, {piPv, 0.001}});
        db->FillNamesList();
        Document = std::make_unique<TPressureLossTestDocument>();
        Document->SetNoOptimization(true);
        Document->SetCalcMessages(&Container);
    }
    ~TPressureLossFixture() {
        Document->SetActive(false);
        Document->SetCalcMessages(nullptr);
        Document.reset();
        CDSSubstances::Finalize();
    }

    TCMPressureLoss* M() const { return Document->Module(); }

    std::vector<const TCalcMessage*> Messages(int32_t No) const {
        std::vector<const TCalcMessage*> found;
        for (int32_t i = 0; i < Container.GetMessageCount(); ++i)
            if (const TCalcMessage* m = Container.GetMessageItem(i); m->GetNo() == No)
                found.push_back(m);
        return found;
    }
    // A message of that number attached to Item.
    bool On(int32_t No, const TCalcItem* Item) const {
        for (const TCalcMessage* m : Messages(No))
            if (m->GetCalcItem() == Item) return true;
        return false;
    }
    // Attached to Item and listing exactly these items after it.
    bool Lists(int32_t No, TCalcItem* Item, std::vector<TCalcItem*> Named) const {
        Named.insert(Named.begin(), Item);
        for (const TCalcMessage* m : Messages(No))
            if (m->GetCalcItems() == Named) return true;
        return false;
    }
    // The numbers of all messages, for failure output.
    QString Numbers() const {
        QStringList n;
        for (int32_t i = 0; i < Container.GetMessageCount(); ++i) {
            const TCalcMessage* m = Container.GetMessageItem(i);
            n << QStringLiteral("%1@%2").arg(m->GetNo()).arg(
                     m->GetCalcItem() ? m->GetCalcItem()->Name() : QString());
        }
        return n.join(u' ');
    }

    // Water of the database at 20 °C, 10 bar through 100 m of a 100 mm pipe, 36 t/h.
    void SetWaterLine() const {
        TCMPressureLoss* m = M();
        m->FluidName()->SetText(QStringLiteral("Testwasser"));
        m->Phase()->SetSwitchStatus(phLiquid);
        m->FluidState()->SetSwitchStatus(fsSinglePhase);
        m->FastCalc()->SetChecked(false);
        m->UseResolution()->SetChecked(false);
        m->T1()->SetValue(20);
        m->T2()->SetValue(20);
        m->p1()->SetValue(10);
        m->DiP()->SetValue(100);
        m->K()->SetValue(0.05L);
        m->L()->SetValue(100);
        m->Zeta()->SetValue(0);
        m->H()->SetValue(0);
        m->Qm()->SetValue(36000);
        // The inlet values of the medium, as the main module hands them over.
        m->rho1()->AssignValue(998.2L, 0, false);
        m->eta1()->AssignValue(1.002E-3L, 0, false);
    }
    // The user's ideal gas of air's data (M 28.96, Tc −140.5 °C, Pc 37.9 bar)
    // at operating conditions, 20 °C and 10 bar, through a 100 mm pipe.
    void SetGasLine(Extended L, Extended Qm) const {
        TCMPressureLoss* m = M();
        m->FluidName()->SetText(QStringLiteral("Luftgemisch"));
        m->Phase()->SetSwitchStatus(phGas);
        m->GasMedium()->SetSwitchStatus(gmGasOp);
        m->RhoNRiM()->SetSwitchStatus(rrmM);
        m->Tc()->SetValue(-140.5L);
        m->Pc()->SetValue(37.9L);
        m->M()->SetValue(28.96L);
        m->FluidState()->SetSwitchStatus(fsSinglePhase);
        m->T1()->SetValue(20);
        m->T2()->SetValue(20);
        m->p1()->SetValue(10);
        m->DiP()->SetValue(100);
        m->K()->SetValue(0.05L);
        m->L()->SetValue(L);
        m->Zeta()->SetValue(0);
        m->H()->SetValue(0);
        m->Qm()->SetValue(Qm);
        m->rho1()->AssignValue(10E5L * 28.96L / (8314.4621L * 293.15L), 0, false);
        m->eta1()->AssignValue(1.8E-5L, 0, false);
    }

    TCalcMessageContainer Container;
    std::unique_ptr<TPressureLossTestDocument> Document;
};
