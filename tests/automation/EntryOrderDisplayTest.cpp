// Liquid propane typed into the control-valve window as a person types it,
// on a real X display: through an outlet pressure at which it flashes and
// back, and in another order, the window shows what a fresh window of the
// same entries shows (partial cavitation at 11 bar(a), the outlet at the
// inlet temperature), item by item and message by message. Pictures are left
// in the build's test-artefacts folder.
#include "automation/UServerStart.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/windows/dmLanguage.h"
#include "tests/automation/MediumStateCases.h"
#include "tests/automation/WindowInUse.h"

#include <QMap>

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace EntryOrderDisplayTest {

namespace {

using WindowInUse::ClickAndType;
using WindowInUse::TAnsweredBoxes;
using TEntries = std::vector<std::pair<const char*, const char*>>;

// Types the entries into a fresh window, each once the value before it has
// reached its item; what its document shows then, or nothing when an entry
// did not arrive. Flashed tells whether the outlet flashed on the way.
QMap<QString, QString> TypedInWindow(const TEntries& Entries, const QString& PictureName,
                                     bool& Flashed) {
    Flashed = false;
    std::unique_ptr<TFormFluvonMain> window = WindowInUse::OpenActiveWindow(ckControlValves);
    EXPECT_NE(window, nullptr);
    if (!window) return {};
    QWidget& page = *window->PageControlDialog->currentWidget();
    auto* document = qobject_cast<TSuperCalcModule*>(window->SuperCalcModule());
    EXPECT_NE(document, nullptr);
    if (!document) return {};
    for (const auto& [item, typed] : Entries) {
        ClickAndType(page, item, QString::fromLatin1(typed));
        if (::testing::Test::HasFatalFailure()) return {};
        TCalcItem* target = document->CalcItemByName(QLatin1String(item));
        const auto* number = qobject_cast<TCalcParameter*>(target);
        const bool arrived = WindowInUse::WaitFor([&] {
            return number
                       ? double(number->GetDisplayValue()) == QString::fromLatin1(typed).toDouble()
                       : target->GetText() == QLatin1String(typed);
        });
        EXPECT_TRUE(arrived) << item << " holds " << target->GetText().toStdString();
        if (!arrived) return {};
        Flashed = Flashed || MediumStateCases::StatusOf(*document, "FlowState") == fsFlashing;
    }
    WindowInUse::Picture(*window, PictureName);
    return MediumStateCases::Shown(*document);
}

TEST(EntryOrderOnDisplay, PropaneTypedThroughAFlashingOutletShowsWhatAFreshWindowShows) {
    FLUVON_RUN_ON_X_DISPLAY();
    if (const QString why = PersonInput::Unavailable(); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    TAnsweredBoxes boxes(mrOk);
    TDataModuleLanguages languages;
    ASSERT_TRUE(UServerStart::LoadDatabases().isEmpty());
    const TEntries entries{
        {"Fluidname", "Propan"}, {"t1", "20"}, {"p1", "15"}, {"qm", "5000"}, {"p2", "11"}};
    bool flashed = false;
    const QMap<QString, QString> fresh =
        TypedInWindow(entries, QStringLiteral("entry-order-fresh"), flashed);
    ASSERT_FALSE(fresh.isEmpty());
    EXPECT_FALSE(flashed);
    EXPECT_EQ(fresh.value(QStringLiteral("FlowState")), QStringLiteral("2 Partielle Kavitation"));
    EXPECT_NEAR(fresh.value(QStringLiteral("t2")).toDouble(), 20, 0.01);

    TEntries detour = entries;
    detour.insert(detour.end() - 1, {"p2", "5"});
    const QMap<QString, QString> afterDetour =
        TypedInWindow(detour, QStringLiteral("entry-order-detour"), flashed);
    ASSERT_FALSE(afterDetour.isEmpty());
    EXPECT_TRUE(flashed) << "5 bar(a) behind the valve flash the propane";
    EXPECT_EQ(MediumStateCases::Differences(fresh, afterDetour).join(u'\n').toStdString(), "");

    const TEntries reordered{
        {"p2", "11"}, {"qm", "5000"}, {"p1", "15"}, {"t1", "20"}, {"Fluidname", "Propan"}};
    const QMap<QString, QString> inAnotherOrder =
        TypedInWindow(reordered, QStringLiteral("entry-order-reordered"), flashed);
    ASSERT_FALSE(inAnotherOrder.isEmpty());
    EXPECT_EQ(MediumStateCases::Differences(fresh, inAnotherOrder).join(u'\n').toStdString(), "");
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
}

} // namespace

} // namespace EntryOrderDisplayTest
