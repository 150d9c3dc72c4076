// A small document for the tests of the actuated-valve modules: the main
// module and the database step module side by side (not connected), with a
// message container, active and without use optimisation, so that every
// item takes what is assigned to it.
#pragma once

#include "core/framework/CompCalcLink.h"
#include "core/windows/dmMessages.h"
#include "modules/actuatedvalves/CMActValveDB.h"
#include "modules/actuatedvalves/MCMActValve.h"

#include "core/framework/CompCalcLinkMultiSwitches.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <utility>

class TActValveTestDocument : public TSuperCalcModule {
    Q_OBJECT

public:
    // MakeDB creates the step module (a test's own descendant of it).
    explicit TActValveTestDocument(std::function<TCMActValveDB*(QObject*)> MakeDB = {})
        : TSuperCalcModule(nullptr) {
        fMain = new TMCMActValve(this);
        fMain->setObjectName(QStringLiteral("MainModule"));
        SetMainCalcModule(fMain);
        fDB = MakeDB ? MakeDB(this) : new TCMActValveDB(this);
        fDB->setObjectName(QStringLiteral("FCMActValveDB"));
        Init();
        AfterCreate();
    }

    QString FileExtension() const override { return QStringLiteral("FAV"); }
    QString GetModuleId() const override { return QStringLiteral("ActuatedValve"); }
    QString ModuleDescription() const override { return QStringLiteral("Antriebsauslegung"); }
    void AddToHistory() override {}
    void CheckAutoSave() override {}

    TMCMActValve* Main() const { return fMain; }
    TCMActValveDB* DB() const { return fDB; }

private:
    TMCMActValve* fMain;
    TCMActValveDB* fDB;
};

namespace ActValveTest {

// The entries of a switch in their order.
inline QStringList Values(const TCustomCalcMultiSwitch* Switch) {
    QStringList values;
    for (int32_t i = 0; i < Switch->GetValueCount(); ++i)
        values << Switch->GetValueOfIndex(i);
    return values;
}

} // namespace ActValveTest

struct TActValveFixture {
    explicit TActValveFixture(std::function<TCMActValveDB*(QObject*)> MakeDB = {})
        : Document(std::make_unique<TActValveTestDocument>(std::move(MakeDB))) {
        Document->SetNoOptimization(true);
        Document->SetCalcMessages(&Container);
        Document->SetActive(true);
    }
    ~TActValveFixture() {
        Document->SetActive(false);
        Document->SetCalcMessages(nullptr);
    }

    TCalcMessageContainer Container;
    std::unique_ptr<TActValveTestDocument> Document;
};
