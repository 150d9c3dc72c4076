// Start-up of the actuated-valve library: the classes known by name, the
// exchange data made once, one start per unit whatever the number of
// starts, and the shut-down.
#include "modules/actuatedvalves/ActValveLibrary.h"

#include "base/rtl/ClassRegistry.h"
#include "base/units/CalcTypes.h"
#include "modules/actuatedvalves/DMAVActuatorXls.h"
#include "modules/actuatedvalves/DMAVValveXls.h"
#include "modules/actuatedvalves/SCMActValve.h"
#include "modules/actuatedvalves/fAVChart.h"

#include <QPointer>

#include <gtest/gtest.h>

#include <memory>

namespace {

const char* const cClasses[] = {"TActValveListSwitch", "TActValveActuatorListSwitch",
                                "TActValveEActuatorListSwitch", "TSCMActValve"};

TEST(ActValveLibrary, LoadingMakesTheClassesKnownAndTheKindTableCreatesTheDocument) {
    EXPECT_EQ(ActValveLibrary::StartCount(), 1);
    for (const char* name : cClasses)
        EXPECT_NE(ClassRegistry::GetClass(QString::fromLatin1(name)), nullptr) << name;
    const TClassInfo* info =
        CalcTypes::CalcSCM(CalcTypes::CalcKindOfFileExt(QStringLiteral("FAV")));
    ASSERT_NE(info, nullptr);
    std::unique_ptr<QObject> document(info->Create(nullptr));
    auto* scm = qobject_cast<TSCMActValve*>(document.get());
    ASSERT_NE(scm, nullptr);
    EXPECT_EQ(scm->FileExtension(), QStringLiteral("FAV"));
}

TEST(ActValveLibrary, ASecondStartStartsNothingAndTheLastShutDownFreesTheChart) {
    TFormAVChart* chart = fAVChart::FormAVChart();
    QPointer<TFormAVChart> watch(chart);
    QPointer<TDataModuleAVActuatorXls> exchange(DMAVActuatorXls::DataModuleAVActuatorXls());
    ASSERT_FALSE(exchange.isNull());
    QPointer<TDataModuleAVValveXls> valves(DMAVValveXls::DataModuleAVValveXls());
    ASSERT_FALSE(valves.isNull());

    // A second module of the process starts the library again.
    ActValveLibrary::Initialize();
    EXPECT_EQ(ActValveLibrary::StartCount(), 2);
    EXPECT_EQ(fAVChart::fFormAVChart, chart);
    EXPECT_EQ(DMAVActuatorXls::DataModuleAVActuatorXls(), exchange.data());
    EXPECT_EQ(DMAVValveXls::DataModuleAVValveXls(), valves.data());
    ActValveLibrary::Finalize();
    EXPECT_EQ(fAVChart::fFormAVChart, chart);
    EXPECT_EQ(DMAVActuatorXls::DataModuleAVActuatorXls(), exchange.data());
    for (const char* name : cClasses)
        EXPECT_NE(ClassRegistry::GetClass(QString::fromLatin1(name)), nullptr) << name;

    ActValveLibrary::Finalize();
    EXPECT_EQ(ActValveLibrary::StartCount(), 0);
    EXPECT_TRUE(watch.isNull());
    EXPECT_EQ(fAVChart::fFormAVChart, nullptr);
    EXPECT_TRUE(exchange.isNull());
    EXPECT_EQ(DMAVActuatorXls::DataModuleAVActuatorXls(), nullptr);
    EXPECT_TRUE(valves.isNull());
    EXPECT_EQ(DMAVValveXls::DataModuleAVValveXls(), nullptr);
    // The class records live in the library: they leave the registry with it.
    EXPECT_EQ(ClassRegistry::GetClass(QStringLiteral("TSCMActValve")), nullptr);
    // A shut-down library is not shut down twice.
    ActValveLibrary::Finalize();
    EXPECT_EQ(ActValveLibrary::StartCount(), 0);

    ActValveLibrary::Initialize();
    EXPECT_EQ(ActValveLibrary::StartCount(), 1);
    EXPECT_NE(DMAVActuatorXls::DataModuleAVActuatorXls(), nullptr);
    EXPECT_NE(DMAVValveXls::DataModuleAVValveXls(), nullptr);
    for (const char* name : cClasses)
        EXPECT_NE(ClassRegistry::GetClass(QString::fromLatin1(name)), nullptr) << name;
}

} // namespace
