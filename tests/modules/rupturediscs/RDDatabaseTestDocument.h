// A small document around the rupture-disc database lookup module, with the
// stored-data flag a rupture-disc document publishes, a message container,
// the standards and nozzle lists the module's links would bring, and a
// count of the transfers of a disc.
#pragma once

#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLink.h"
#include "core/framework/CompCalcLinkMessages.h"
#include "modules/rupturediscs/CMRDDatabase.h"

#include "tests/CalcMessageProbe.h"

#include <memory>

class TRDDatabaseTestDocument : public TSuperCalcModule {
    Q_OBJECT
    Q_PROPERTY(bool UseStoredValveData READ GetUseStoredValveData WRITE SetUseStoredValveData)

public:
    explicit TRDDatabaseTestDocument(QObject* AOwner = nullptr) : TSuperCalcModule(AOwner) {
        auto* main = new TMainCalcModule(this);
        main->setObjectName(QStringLiteral("MainModule"));
        SetMainCalcModule(main);
        fModule = new TCMRDDatabase(this);
        fModule->setObjectName(QStringLiteral("FCMRDDatabase"));
        // As many entries as the standards and nozzle arrangements have.
        fModule->Norm()->AssignValues(QStringLiteral("AD\nISO\nAPI\nASME VIII\nASME XIII"));
        fModule->NozzleType()->AssignValues(QStringLiteral("Durchgesteckt\nEingesetzt\nGerundet"));
        Init();
        AfterCreate();
    }

    QString FileExtension() const override { return QStringLiteral("FRU"); }
    QString GetModuleId() const override { return QStringLiteral("RDDatabase"); }
    QString ModuleDescription() const override { return QStringLiteral("Berstscheiben"); }
    void AddToHistory() override {}
    void CheckAutoSave() override {}

    bool GetUseStoredValveData() const { return fUseStoredValveData; }
    void SetUseStoredValveData(bool Value) { fUseStoredValveData = Value; }

    TCMRDDatabase* Module() const { return fModule; }

private:
    TCMRDDatabase* fModule;
    bool fUseStoredValveData = false;
};

struct TRDDatabaseFixture : TCalcMessageProbe {
    TRDDatabaseFixture() {
        Document = std::make_unique<TRDDatabaseTestDocument>();
        Document->SetNoOptimization(true);
        Document->SetCalcMessages(&Container);
        M()->SetResetProc([this] { ++Transfers; });
        M()->StartEdit();
        Document->SetActive(true);
    }
    ~TRDDatabaseFixture() {
        Document->SetActive(false);
        Document->SetCalcMessages(nullptr);
        Document.reset();
    }

    TCMRDDatabase* M() const { return Document->Module(); }
    void Run() const { M()->Calculate(); }

    std::unique_ptr<TRDDatabaseTestDocument> Document;
    int Transfers = 0;
};
