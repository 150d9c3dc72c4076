#include "shared/dialogs/FPipeClassDataBase.h"

#include "DialogTestSupport.h"

#include "base/help/UHtmlHelp.h"
#include "core/controls/ExtCalcControlsEditList.h"
#include "core/controls/ExtCalcControlsField.h"
#include "shared/dialogs/FQDialogs.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

struct Widths {
    int PipeClass, DN, PN, PNClass;
};

Widths ColumnWidths(const TFormPipeClassDataBase& Form) {
    return {Form.ColumnPipeClass().Panel->width(), Form.ColumnDN().Panel->width(),
            Form.ColumnPN().Panel->width(),
            Form.ColumnPNClass().Panel->isVisible() ? Form.ColumnPNClass().Panel->width() : 0};
}

// The width the layout shares out.
int AreaWidth(const TFormPipeClassDataBase& Form) {
    const QMargins m = Form.ColumnArea()->contentsMargins();
    return Form.ColumnArea()->width() - m.left() - m.right();
}

template <class TDocument> struct PipeDialog : TDialogBinding<TDocument> {
    PipeDialog() {
        dialog.ItemNames()->SetDefaultSet(pcdfAll);
        dialog.SetCalcSource(&this->source);
    }
    TDPipeClass dialog;
};

// The help object with its requests recorded instead of shown.
class TRecordingHelp : public THtmlHelp {
public:
    int32_t HelpContext(uint32_t AContextId, bool, bool) override {
        Contexts.push_back(AContextId);
        return 1;
    }
    std::vector<uint32_t> Contexts;
};

} // namespace

TEST(PipeClassWindow, HelpGoesToTheHelpObjectWhenThereIsOne) {
    PipeDialog<TDialogTestDocument> pipe;
    ASSERT_EQ(UHtmlHelp::FQHtmlHelp, nullptr);
    WhenShown<TFormPipeClassDataBase>([&](TFormPipeClassDataBase& form) {
        // No help object: nothing happens.
        form.ButtonHelp()->click();
        EXPECT_TRUE(form.isVisible());
        TRecordingHelp help;
        UHtmlHelp::FQHtmlHelp = &help;
        form.SetHelpContext(4711);
        form.ButtonHelp()->click();
        EXPECT_EQ(help.Contexts, std::vector<uint32_t>{uint32_t(form.HelpContext())});
        form.ButtonCancel()->click();
    });
    pipe.dialog.Execute(nullptr);
    EXPECT_EQ(UHtmlHelp::FQHtmlHelp, nullptr);
}

TEST(PipeClassWindow, WithoutAPressureClassThreeColumnsShareTheWidthInThirds) {
    PipeDialog<TDialogTestDocument> pipe;
    bool shown = false;
    WhenShown<TFormPipeClassDataBase>([&](TFormPipeClassDataBase& form) {
        shown = true;
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Rohrleitung"));
        EXPECT_EQ(form.width(), 550);
        EXPECT_FALSE(form.ShowPNClass());
        const int w = AreaWidth(form);
        const int third = w / 3 - form.Scale(5);
        const Widths widths = ColumnWidths(form);
        EXPECT_EQ(widths.PipeClass, third);
        EXPECT_EQ(widths.DN, third);
        EXPECT_EQ(widths.PN, w - 2 * third);
        EXPECT_EQ(widths.PNClass, 0);
        EXPECT_TRUE(form.ResultPanel()->isVisible());
        EXPECT_EQ(form.ColumnDN().List->GetCalcItemName(), QStringLiteral("DN"));
        form.grab().save(ArtefactFile(QStringLiteral("FormPipeClassDataBase.png")));
        form.ButtonCancel()->click();
    });
    pipe.dialog.Execute(nullptr);
    EXPECT_TRUE(shown);
}

TEST(PipeClassWindow, APressureClassJoinsTheLayoutOnceARecalculationUtilizesIt) {
    PipeDialog<TDialogTestDocumentFull> pipe;
    WhenShown<TFormPipeClassDataBase>([&](TFormPipeClassDataBase& form) {
        EXPECT_TRUE(form.ShowPNClass());
        EXPECT_FALSE(form.PNClassInLayout());
        const int w = AreaWidth(form);
        EXPECT_EQ(ColumnWidths(form).PipeClass, w / 3 - form.Scale(5));
        EXPECT_EQ(ColumnWidths(form).PNClass, 0);
        // The switch makes the next calculation utilize the pressure class.
        pipe.document->Full()->UsePNClass()->SetChecked(true);
        EXPECT_TRUE(form.PNClassInLayout());
        const int quarter = w / 4 - form.Scale(5);
        const Widths widths = ColumnWidths(form);
        EXPECT_EQ(widths.PipeClass, quarter);
        EXPECT_EQ(widths.DN, quarter);
        EXPECT_EQ(widths.PN, quarter);
        EXPECT_EQ(widths.PNClass, w - 3 * quarter);
        form.grab().save(ArtefactFile(QStringLiteral("FormPipeClassDataBase-PNclass.png")));
        form.ButtonCancel()->click();
    });
    pipe.dialog.Execute(nullptr);
}

TEST(PipeClassWindow, AnUnnamedResultHidesTheResultPanel) {
    for (int missing = 0; missing < 3; ++missing) {
        PipeDialog<TDialogTestDocument> pipe;
        TPipeClassItemNames& names = *pipe.dialog.ItemNames();
        if (missing == 0) names.SetDiP(QString());
        if (missing == 1) names.SetDaP(QString());
        if (missing == 2) names.SetTP(QString());
        WhenShown<TFormPipeClassDataBase>([&](TFormPipeClassDataBase& form) {
            EXPECT_FALSE(form.ResultPanel()->isVisible()) << missing;
            form.ButtonCancel()->click();
        });
        pipe.dialog.Execute(nullptr);
    }
}

TEST(PipeClassWindow, CancelBringsTheChoiceBackWithoutAnUndoStep) {
    PipeDialog<TDialogTestDocumentFull> pipe;
    TDialogTestMainFull* main = pipe.document->Full();
    main->UsePNClass()->SetChecked(true);
    main->PN()->SetText(QStringLiteral("PN 40"));
    main->PNclass()->SetText(QStringLiteral("Class 300"));
    const QStringList before = pipe.Texts();
    const int32_t steps = pipe.document->HistoryCount();
    WhenShown<TFormPipeClassDataBase>([&](TFormPipeClassDataBase& form) {
        EXPECT_FALSE(pipe.document->GetUseHistory());
        main->DN()->SetText(QStringLiteral("DN 100"));
        main->PipeClass()->SetText(QStringLiteral("ASME B36.10"));
        main->PN()->SetText(QStringLiteral("PN 16"));
        main->PNclass()->SetText(QStringLiteral("Class 150"));
        EXPECT_EQ(main->DiP()->GetValue(), 114.3L - 2 * 2.9L);
        form.ButtonCancel()->click();
    });
    pipe.dialog.Execute(nullptr);
    EXPECT_EQ(main->DN()->GetText(), QStringLiteral("DN 50"));
    EXPECT_EQ(main->PN()->GetText(), QStringLiteral("PN 40"));
    EXPECT_EQ(main->PipeClass()->GetText(), QStringLiteral("EN 10220"));
    EXPECT_EQ(main->PNclass()->GetText(), QStringLiteral("Class 300"));
    EXPECT_EQ(pipe.Texts(), before);
    EXPECT_EQ(pipe.document->HistoryCount(), steps);
    EXPECT_TRUE(pipe.document->GetUseHistory());
    // Closing with Escape cancels as well.
    WhenShown<TFormPipeClassDataBase>([&](TFormPipeClassDataBase& form) {
        main->DN()->SetText(QStringLiteral("DN 80"));
        form.reject();
    });
    pipe.dialog.Execute(nullptr);
    EXPECT_EQ(pipe.Texts(), before);
    EXPECT_EQ(pipe.document->HistoryCount(), steps);
}

TEST(PipeClassWindow, OkLeavesTheChoiceAsExactlyOneUndoStep) {
    PipeDialog<TDialogTestDocument> pipe;
    TDialogTestMain* main = pipe.document->Main();
    const int32_t steps = pipe.document->HistoryCount();
    WhenShown<TFormPipeClassDataBase>([&](TFormPipeClassDataBase& form) {
        main->DN()->SetText(QStringLiteral("DN 80"));
        main->PN()->SetText(QStringLiteral("PN 40"));
        form.ButtonOk()->click();
    });
    pipe.dialog.Execute(nullptr);
    EXPECT_EQ(main->DN()->GetText(), QStringLiteral("DN 80"));
    EXPECT_EQ(pipe.document->HistoryCount(), steps + 1);
    EXPECT_TRUE(pipe.document->GetUseHistory());
    // The step undoes both choices at once.
    ASSERT_TRUE(pipe.document->UnDo());
    EXPECT_EQ(pipe.document->Main()->DN()->GetText(), QStringLiteral("DN 50"));
    EXPECT_EQ(pipe.document->Main()->PN()->GetText(), QStringLiteral("PN 16"));
}

// A single click on an entry takes it, and so does walking to it with the
// keys: a click and OK leave that choice, not the one before.
TEST(PipeClassWindow, AClickOnAnEntryTakesItAndOkKeepsIt) {
    PipeDialog<TDialogTestDocument> pipe;
    TDialogTestMain* main = pipe.document->Main();
    ASSERT_EQ(main->DN()->GetText(), QStringLiteral("DN 50"));
    QString afterClick, afterWalk;
    WhenShown<TFormPipeClassDataBase>([&](TFormPipeClassDataBase& form) {
        QListWidget* list = form.ColumnDN().List->ListBox();
        const QList<QListWidgetItem*> found = list->findItems(QStringLiteral("DN 80"), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        list->scrollToItem(found.first());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(found.first()).center());
        afterClick = main->DN()->GetText();
        // Down from DN 80 walks to the next size, which is taken as well.
        form.ColumnDN().List->Edit()->setFocus();
        QTest::keyClick(form.ColumnDN().List->Edit(), Qt::Key_Down);
        afterWalk = main->DN()->GetText();
        QTest::mouseClick(form.ButtonOk(), Qt::LeftButton);
    });
    pipe.dialog.Execute(nullptr);
    EXPECT_EQ(afterClick, QStringLiteral("DN 80"));
    EXPECT_NE(afterWalk, QStringLiteral("DN 80"));
    EXPECT_FALSE(afterWalk.isEmpty());
    EXPECT_EQ(main->DN()->GetText(), afterWalk);
}
