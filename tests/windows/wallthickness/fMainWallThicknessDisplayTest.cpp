// The wall-thickness window as a person sees it on a real X display, with
// the inputs of each standard group in turn: every field in view whole with
// its captions and unit, and a pressure typed in reaching the document; a
// design temperature typed in giving the wall of the strength at it.
// Pictures are left in the build's test-artefacts folder.
#include "tests/windows/wallthickness/WallThicknessWindowFixture.h"

#include "base/declarations/MathUtil.h"
#include "core/framework/CalcMessager.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "modulebase/UDBMaterialInterface.h"
#include "modules/wallthickness/MCMWallThickness.h"
#include "tests/XvfbDisplay.h"
#include "tests/modulebase/StrengthMaterialsFixture.h"

#include <QDir>
#include <QListWidget>

#include <cmath>

using WindowOnScreenChecks::WaitFor;

TEST_F(WallThicknessWindow, EachStandardsInputsOnScreen) {
    FLUVON_RUN_ON_X_DISPLAY();
    ASSERT_TRUE(ModuleWindowChecks::ShowOnDisplay(*Window, 1300, 1000));
    for (const auto& [norm, name] : {std::pair{wtnDIN93, "din"}, std::pair{wtnEN13480, "en"},
                                     std::pair{wtnASMEB31, "asme"}}) {
        Doc->Norm()->SetSwitchStatus(norm);
        EXPECT_GE(ModuleWindowChecks::CheckPagesOnScreen(
                      *Window, QStringLiteral("wallthickness-%1").arg(QLatin1String(name))),
                  10)
            << name;
    }
    TCalcNumContainer* p = ModuleWindowChecks::ShownField(*Window->cxTabSheet1, QStringLiteral("P"));
    ASSERT_TRUE(ModuleWindowChecks::TypeInto(p, QStringLiteral("16")));
    EXPECT_TRUE(WaitFor([this] { return Doc->P()->GetDisplayValue() == 16; }))
        << double(Doc->P()->GetDisplayValue());
}

namespace fMainWallThicknessDisplayTest {
namespace {

// The window on a document of materials whose strengths are given at some
// temperatures only.
class WallThicknessStrengthWindow : public WallThicknessWindow {
protected:
    void SetUp() override {
        StrengthMaterialRows::Add();
        WallThicknessWindow::SetUp();
    }
    void TearDown() override {
        WallThicknessWindow::TearDown();
        StrengthMaterialRows::Remove();
    }
    // The texts the window's message list shows.
    QStringList Listed() const {
        QStringList texts;
        if (QListWidget* list = Window->CalcMessager1
                                    ? Window->CalcMessager1->findChild<QListWidget*>(
                                          QStringLiteral("ListBoxError"))
                                    : nullptr)
            for (int i = 0; i < list->count(); ++i)
                texts << list->item(i)->text();
        return texts;
    }
    bool ListShows(const QString& Text) const {
        for (const QString& line : Listed())
            if (line.contains(Text)) return true;
        return false;
    }
};

// A person types the design temperature: at 200 °C the wall rests on the
// strength of 200 °C (2.589 mm, not the 1.948 mm of 20 °C), at 20 °C no creep
// strength is asked for, and a material whose strengths end at 20 °C shows
// no wall at 200 °C and says which strength at which temperature it lacks.
TEST_F(WallThicknessStrengthWindow, TheWallFollowsTheStrengthAtTheTypedTemperature) {
    FLUVON_RUN_ON_X_DISPLAY();
    TMCMWallThickness* m = Doc->GetMCMWallthickness();
    Doc->Norm()->SetSwitchStatus(wtnEN13480);
    Doc->Load()->SetSwitchStatus(wtlStatic);
    Doc->EnterDi()->SetSwitchStatus(1);
    Doc->DaP()->SetValue(168.3L);
    Doc->C1()->SetValue(0);
    Doc->C2()->SetValue(0);
    Doc->VN()->SetValue(1);
    Doc->P()->SetDisplayValue(40);
    m->EN13480No()->SetText(QString::fromLatin1(StrengthMaterialRows::cA));
    ASSERT_TRUE(ModuleWindowChecks::ShowOnDisplay(*Window, 1300, 1000));
    const auto type = [&](const char* T) {
        TCalcNumContainer* t1 =
            ModuleWindowChecks::ShownField(*Window->cxTabSheet1, QStringLiteral("T1"));
        ASSERT_TRUE(ModuleWindowChecks::TypeInto(t1, QString::fromLatin1(T))) << T;
    };
    const auto wall = [&] { return double(m->tp()->GetValue()); };

    type("200");
    EXPECT_TRUE(WaitFor([&] { return std::abs(wall() - 2.589) < 5e-4; })) << wall();
    type("20");
    EXPECT_TRUE(WaitFor([&] { return std::abs(wall() - 1.948) < 5e-4; })) << wall();
    // Nothing asks for a creep strength at 20 °C.
    const TCalcMessageContainer* container = Window->CalcMessageContainer;
    ASSERT_NE(container, nullptr);
    for (int32_t i = 0; i < container->GetMessageCount(); ++i)
        EXPECT_FALSE(container->GetMessageItem(i)->GetMessageText().startsWith(u"SRTt"))
            << container->GetMessageItem(i)->GetMessageText().toStdString();
    EXPECT_FALSE(ListShows(QStringLiteral("SRTt"))) << Listed().join(u'\n').toStdString();
    EXPECT_FALSE(m->SrTt()->GetUtilized());

    m->EN13480No()->SetText(QString::fromLatin1(StrengthMaterialRows::cB));
    type("200");
    const QString missing = QStringLiteral("Rp0.2 bei 200 °C ist fuer den Werkstoff nicht bekannt.");
    EXPECT_TRUE(WaitFor([&] { return ListShows(missing); }))
        << Listed().join(u'\n').toStdString();
    EXPECT_FALSE(MathUtil::IsAvail(m->tp()->GetValue())) << wall();
    EXPECT_TRUE(Window->grab().save(QDir(XvfbDisplay::ArtefactFolder())
                                        .filePath(QStringLiteral("wallthickness-strength.png"))));
}

} // namespace
} // namespace fMainWallThicknessDisplayTest
