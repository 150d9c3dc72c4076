// A small rupture-disc document around the main module: the main module,
// the sizing step module and the second-substance compound module under the
// names the document gives them, the main module's items published by the
// document, and a message container.
#pragma once

#include "core/framework/CompCalcLinkMessages.h"
#include "modulebase/CCMSubstances2nd.h"
#include "modules/rupturediscs/CMRuptureDiscs.h"
#include "modules/rupturediscs/MCMRuptureDiscs.h"
#include "modules/safetyvalves/SCMSiRd.h"

#include "tests/CalcMessageProbe.h"

#include <memory>

class TRuptureDiscsMainTestDocument : public TSCMSiRd {
public:
    explicit TRuptureDiscsMainTestDocument(QObject* AOwner = nullptr) : TSCMSiRd(AOwner) {
        fGas = new TCCMSubstances2nd(this);
        fGas->setObjectName(QStringLiteral("FCCMSubstances2nd"));
        fMain = new TMCMRuptureDiscs(this);
        fMain->setObjectName(QStringLiteral("FMCMRuptureDiscs1"));
        SetMainCalcModule(fMain);
        fSizing = new TCMRuptureDiscs(this);
        fSizing->setObjectName(QStringLiteral("FCMRuptureDiscs1"));
        Init();
        AfterCreate();
        for (const TCalcItemEntry& e : fMain->GetCalcItems())
            AddCalcItem(e.Item);
    }

    QString FileExtension() const override { return QStringLiteral("FRU"); }
    QString GetModuleId() const override { return QStringLiteral("RuptureDiscs"); }
    QString ModuleDescription() const override { return QStringLiteral("Berstscheiben"); }
    void AddToHistory() override {}
    void CheckAutoSave() override {}

    TMCMRuptureDiscs* Main() const { return fMain; }
    TCMRuptureDiscs* Sizing() const { return fSizing; }
    TCCMSubstances2nd* Gas() const { return fGas; }

private:
    TCCMSubstances2nd* fGas;
    TMCMRuptureDiscs* fMain;
    TCMRuptureDiscs* fSizing;
};

struct TRuptureDiscsMainFixture : TCalcMessageProbe {
    TRuptureDiscsMainFixture() {
        Document = std::make_unique<TRuptureDiscsMainTestDocument>();
        Document->SetNoOptimization(true);
        Document->SetCalcMessages(&Container);
    }
    ~TRuptureDiscsMainFixture() {
        Document->SetActive(false);
        Document->SetCalcMessages(nullptr);
        Document.reset();
    }

    TMCMRuptureDiscs* M() const { return Document->Main(); }

    // Switching the document on resets the medium's database states:
    // values a test sets come after it.
    void Activate() { Document->SetActive(true); }
    // One main calculation step of an active document.
    void Run() {
        if (!Document->GetActive()) Activate();
        M()->Calculate();
    }

    std::unique_ptr<TRuptureDiscsMainTestDocument> Document;
};
