// A small safety-valve document around the main module: the main module
// and the sizing step module under the names the document gives them, the
// main module's items published by the document so that a calculation file
// keeps them, and a message container.
#pragma once

#include "core/framework/CompCalcLinkMessages.h"
#include "modules/safetyvalves/CMSafetyValves.h"
#include "modules/safetyvalves/MCMSafetyValves.h"
#include "modules/safetyvalves/SCMSiRd.h"

#include <functional>
#include <memory>

// The main module a test builds the document around.
using TMainFactory = std::function<TMCMSafetyValves*(QObject* Owner)>;

class TSafetyValvesMainTestDocument : public TSCMSiRd {
public:
    explicit TSafetyValvesMainTestDocument(
        QObject* AOwner = nullptr,
        const TMainFactory& Main = [](QObject* Owner) { return new TMCMSafetyValves(Owner); })
        : TSCMSiRd(AOwner) {
        fMain = Main(this);
        fMain->setObjectName(QStringLiteral("FMCMSafetyValves1"));
        SetMainCalcModule(fMain);
        fSizing = new TCMSafetyValves(this);
        fSizing->setObjectName(QStringLiteral("FCMSafetyValves1"));
        Init();
        AfterCreate();
        for (const TCalcItemEntry& e : fMain->GetCalcItems())
            AddCalcItem(e.Item);
    }

    QString FileExtension() const override { return QStringLiteral("FSR"); }
    QString GetModuleId() const override { return QStringLiteral("SafetyValves"); }
    QString ModuleDescription() const override { return QStringLiteral("Sicherheitsventile"); }
    void AddToHistory() override {}
    void CheckAutoSave() override {}

    TMCMSafetyValves* Main() const { return fMain; }
    TCMSafetyValves* Sizing() const { return fSizing; }

private:
    TMCMSafetyValves* fMain;
    TCMSafetyValves* fSizing;
};

struct TSafetyValvesMainFixture {
    explicit TSafetyValvesMainFixture(const TMainFactory& Main = {}) {
        Document = Main ? std::make_unique<TSafetyValvesMainTestDocument>(nullptr, Main)
                        : std::make_unique<TSafetyValvesMainTestDocument>();
        Document->SetCalcMessages(&Container);
    }
    ~TSafetyValvesMainFixture() {
        Document->SetActive(false);
        Document->SetCalcMessages(nullptr);
    }

    TMCMSafetyValves* M() const { return Document->Main(); }

    TCalcMessageContainer Container;
    std::unique_ptr<TSafetyValvesMainTestDocument> Document;
};
