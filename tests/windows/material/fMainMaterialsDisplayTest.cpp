// The material window as a person sees it on a real X display with a
// material chosen: every field in view whole with its captions and unit,
// the dates beside the author and the reviser inside their group, and an
// operating temperature typed in reaching the document. Pictures are left
// in the build's test-artefacts folder.
#include "tests/windows/material/MaterialWindowFixture.h"

#include "base/declarations/BasicDecl.h"
#include "core/controls/StdCalcControls.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "modulebase/CustomMCMMaterial.h"
#include "modulebase/UDBMaterialInterface.h"
#include "tests/XvfbDisplay.h"
#include "tests/windows/WindowOnScreenChecks.h"

using WindowOnScreenChecks::WaitFor;

TEST_F(MaterialsWindow, ThePageOnScreenWithAMaterialChosen) {
    FLUVON_RUN_ON_X_DISPLAY();
    TCustomMCMMaterial* m = Doc->MCMMaterial1();
    m->NormInput()->SetReadOnly(false);
    m->NormInput()->SetSwitchStatus(mnEN13480);
    m->EN13480No()->SetText(QStringLiteral("1.0038"));
    ASSERT_EQ(Doc->EN13480Name()->GetText(), "S235JR");
    ASSERT_TRUE(ModuleWindowChecks::ShowOnDisplay(*Window, 1300, 1000));
    EXPECT_GE(ModuleWindowChecks::CheckPagesOnScreen(*Window, QStringLiteral("material")), 30);

    // The dates stand right of the author and the reviser, whole and inside
    // the header group.
    TAutoAlignGroupBox* header = Window->AutoAlignGroupBoxHeader;
    ExtCalcControls::MakeControlVisible(header, true, true);
    QApplication::processEvents();
    int dates = 0;
    for (TFQCalcEdit* edit : header->findChildren<TFQCalcEdit*>(Qt::FindDirectChildrenOnly)) {
        const QString item = edit->GetCalcItemName();
        if (item != "WhenCreated" && item != "WhenModified") continue;
        ++dates;
        EXPECT_TRUE(edit->isVisible()) << item.toStdString();
        EXPECT_TRUE(header->rect().contains(edit->geometry())) << item.toStdString();
        EXPECT_EQ(WindowOnScreenChecks::ClippedBy(edit, Window->cxTabSheet1), QString())
            << item.toStdString();
        TCalcNumContainer* person = ModuleWindowChecks::ShownField(
            *Window->cxTabSheet1, item == "WhenCreated" ? QStringLiteral("Author")
                                                        : QStringLiteral("Revisor"));
        ASSERT_NE(person, nullptr) << item.toStdString();
        EXPECT_GE(edit->geometry().left(), person->geometry().right()) << item.toStdString();
        EXPECT_LT(std::abs(edit->geometry().center().y() - person->geometry().center().y()),
                  person->height())
            << item.toStdString();
    }
    EXPECT_EQ(dates, 2);

    TCalcNumContainer* t1 = ModuleWindowChecks::ShownField(*Window->cxTabSheet1, QStringLiteral("T1"));
    ASSERT_TRUE(ModuleWindowChecks::TypeInto(t1, QStringLiteral("120")));
    EXPECT_TRUE(WaitFor([this] { return Doc->T1()->GetDisplayValue() == 120; }))
        << double(Doc->T1()->GetDisplayValue());
}
