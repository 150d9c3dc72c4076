// A small restriction-orifice document for the tests of the orifice step
// module: an empty main module and the orifice model, with a message
// container, switched on.
#pragma once

#include "core/framework/CompCalcLink.h"
#include "core/windows/dmMessages.h"
#include "modules/throttling/CMOrificePlates.h"

#include <QString>

#include <algorithm>
#include <memory>
#include <vector>

class TOrificeTestMainModule : public TMainCalcModule {
    Q_OBJECT

public:
    Q_INVOKABLE explicit TOrificeTestMainModule(QObject* AOwner = nullptr)
        : TMainCalcModule(AOwner) {
        BuildParameterList();
    }
};

class TOrificeTestDocument : public TSuperCalcModule {
    Q_OBJECT

public:
    Q_INVOKABLE explicit TOrificeTestDocument(QObject* AOwner = nullptr)
        : TSuperCalcModule(AOwner) {
        auto* main = new TOrificeTestMainModule(this);
        main->setObjectName(QStringLiteral("MainModule"));
        SetMainCalcModule(main);
        fOrifice = new TCMOrificePlates(this);
        fOrifice->setObjectName(QStringLiteral("CMOrificePlates"));
        Init();
        AfterCreate();
    }

    QString FileExtension() const override { return QStringLiteral("FRO"); }
    QString GetModuleId() const override { return QStringLiteral("Blende"); }
    QString ModuleDescription() const override { return QStringLiteral("Drosselblende"); }
    void AddToHistory() override {}
    void CheckAutoSave() override {}

    TCMOrificePlates* Orifice() const { return fOrifice; }

private:
    TCMOrificePlates* fOrifice;
};

// The document with its container, ready to calculate; AllUsed counts every
// item as used, otherwise only the items the modules mark used count.
struct TOrificeFixture {
    explicit TOrificeFixture(bool AllUsed = true)
        : Document(std::make_unique<TOrificeTestDocument>()) {
        if (AllUsed) Document->SetNoOptimization(true);
        Document->SetCalcMessages(&Container);
        Document->SetActive(true);
    }
    ~TOrificeFixture() {
        Document->SetActive(false);
        Document->SetCalcMessages(nullptr);
    }

    TCMOrificePlates* O() const { return Document->Orifice(); }

    // The messages of that number, in container order.
    std::vector<const TCalcMessage*> Messages(int32_t No) const {
        std::vector<const TCalcMessage*> found;
        for (int32_t i = 0; i < Container.GetMessageCount(); ++i)
            if (const TCalcMessage* m = Container.GetMessageItem(i); m->GetNo() == No)
                found.push_back(m);
        return found;
    }
    bool Has(int32_t No) const { return !Messages(No).empty(); }
    // A message of that number is about exactly these items, in this order.
    bool Has(int32_t No, std::vector<TCalcItem*> Items) const {
        const auto found = Messages(No);
        return std::any_of(found.begin(), found.end(),
                           [&](const TCalcMessage* m) { return m->GetCalcItems() == Items; });
    }

    TCalcMessageContainer Container;
    std::unique_ptr<TOrificeTestDocument> Document;
};
