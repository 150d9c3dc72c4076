// The restriction-orifice window and its stage table as a person uses them,
// on a real X display: the multi-stage page shows every field whole with
// its value and unit, typing reaches the document and Tab moves on in page
// order; the stage table shows its columns and takes a typed nominal size.
// Pictures of both are left in the build's test-artefacts folder.
#include "windows/orificeplates/fMainOrificePlates.h"

#include "base/controls/DBGridModel.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/DBClient.h"
#include "core/controls/ExtCalcControls.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/windows/UModuleWindowPages.h"
#include "modules/throttling/MCMOrificePlates.h"
#include "modules/throttling/SCMOrificePlates.h"
#include "modules/throttling/SCMOrificePlatesTables.h"
#include "modules/throttling/uResistor.h"
#include "tests/XvfbDisplay.h"
#include "tests/windows/WindowOnScreenChecks.h"
#include "windows/orificeplates/fResistorDetailsOP.h"

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

using WindowOnScreenChecks::ClippedBy;
using WindowOnScreenChecks::WaitFor;

TCalcNumContainer* FieldOf(QWidget& Page, const QString& ItemName) {
    for (TCalcNumContainer* field : Page.findChildren<TCalcNumContainer*>())
        if (field->CalcItemName().compare(ItemName, Qt::CaseInsensitive) == 0) return field;
    return nullptr;
}

// The window with the table kept open beside it, not modal.
class TDisplayWindow : public TFormFluvonMainOrificePlates {
public:
    using TFormFluvonMainOrificePlates::TFormFluvonMainOrificePlates;
    std::function<void(TFormResistorDetailsOP&)> OnTable;

protected:
    int ExecuteResistorDetails(TFormResistorDetailsOP& Form) override {
        if (OnTable) OnTable(Form);
        return 0;
    }
};

tAResistor Stage(Extended P1, Extended P2) {
    tAResistor r;
    r.fp1 = P1;
    r.fp2 = P2;
    r.ft1 = 20;
    r.fkv = 25.5L;
    r.fdRes = 6;
    r.fnBores = 42;
    r.fnDN = 80;
    r.fnDNcalc = 65;
    r.fnDNres = 80;
    r.fla = 84.2L;
    r.fFlowstate = fsNormal;
    return r;
}

TEST(OrificeWindowOnDisplay, MultiStagePageAndStageTableCanBeUsed) {
    FLUVON_RUN_ON_X_DISPLAY();
    QStringList boxes;
    YRKComCtrls::SetMessageDlgHook([&boxes](YRKComCtrls::TMessageDlgContent& Content) {
        boxes << Content.Text;
        return TModalResult(mrOk);
    });
    auto unhook = qScopeGuard([] { YRKComCtrls::SetMessageDlgHook({}); });

    static const TClassInfo info =
        UModuleWindowPages::WindowClassInfo<TDisplayWindow>(QStringLiteral("TDisplayWindow"));
    std::unique_ptr<TDisplayWindow> window(static_cast<TDisplayWindow*>(info.Create(nullptr)));
    TSCMOrificePlates* doc = window->GetMySCM();
    ASSERT_NE(doc, nullptr);
    TMCMOrificePlates* m = doc->MCMOrificePlates1();
    m->OPPackage()->SetSwitchStatus(opMultiStage);
    m->OPType()->SetSwitchStatus(otSilencer);
    m->Phase()->SetSwitchStatus(phGas);
    window->resize(1200, 1000);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(WaitFor([&] { return window->isActiveWindow(); }));
    // Every field in view whole, with its captions and unit, on the first
    // page and on the multi-stage page.
    for (QWidget* page : {window->cxTabSheetMedium, window->cxTabSheetMultiStage}) {
        window->PageControlDialog->setCurrentWidget(page);
        QApplication::processEvents();
        EXPECT_TRUE(window->grab().save(QDir(XvfbDisplay::ArtefactFolder())
                                            .filePath(QStringLiteral("orifice-%1.png")
                                                          .arg(page->objectName()))));
        const std::string name = page->objectName().toStdString();
        EXPECT_GE(WindowOnScreenChecks::CheckFieldsInView(window.get(), page, name), 15) << name;
    }
    QWidget* page = window->cxTabSheetMultiStage;
    int buttons = 0;
    for (QPushButton* button : page->findChildren<QPushButton*>()) {
        if (!button->isVisibleTo(window.get())) continue;
        ++buttons;
        EXPECT_EQ(ClippedBy(button, page), QString()) << button->text().toStdString();
        EXPECT_GE(button->width(), button->sizeHint().width()) << button->text().toStdString();
    }
    EXPECT_EQ(buttons, 3);

    // Typing into the bore reaches the document; Tab moves on to the next
    // field below (the length of the bore is no input of a silencer).
    TCalcNumContainer* bore = FieldOf(*page, QStringLiteral("D"));
    TCalcNumContainer* cylinder = FieldOf(*page, QStringLiteral("EPlate"));
    ASSERT_TRUE(bore && cylinder && bore->CalcNumEdit());
    TCalcNumEdit* edit = bore->CalcNumEdit();
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->MaxLeftMargin() + 4, edit->height() / 2));
    ASSERT_TRUE(WaitFor([edit] { return edit->hasFocus(); }));
    QTest::keyClicks(edit, QStringLiteral("7.5"));
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_TRUE(WaitFor([m] { return m->D()->GetDisplayValue() == 7.5L; }))
        << double(m->D()->GetDisplayValue());
    EXPECT_TRUE(WaitFor([cylinder] {
        return cylinder->isAncestorOf(QApplication::focusWidget());
    })) << "Tab leaves the bore for the next field below";

    // The stage table over three stages.
    m->La()->SetResistorList({Stage(40, 20), Stage(20, 8), Stage(8, 1)});
    bool opened = false;
    window->OnTable = [&](TFormResistorDetailsOP& table) {
        opened = true;
        table.show();
        table.activateWindow();
        ASSERT_TRUE(WaitFor([&table] { return table.isActiveWindow(); }));
        QApplication::processEvents();
        EXPECT_TRUE(table.grab().save(
            QDir(XvfbDisplay::ArtefactFolder()).filePath("orifice-stage-table.png")));
        QHeaderView* header = table.cxGrid1->horizontalHeader();
        const auto* model = qobject_cast<TDBGridModel*>(table.cxGrid1->model());
        for (int c = 0; c < model->ColumnCount(); ++c) {
            if (table.cxGrid1->isColumnHidden(c)) continue;
            const QString caption = model->ColumnCaption(c);
            EXPECT_GE(header->sectionSize(c), header->fontMetrics().horizontalAdvance(caption) + 4)
                << caption.toStdString() << " is cut";
        }
        // Typed into the nominal size of stage 2, the value reaches the table.
        const int column = table.ColumnOfField(QStringLiteral("F6"));
        ASSERT_GE(column, 0);
        const QModelIndex cell = model->index(1, column);
        table.cxGrid1->setCurrentIndex(cell);
        table.cxGrid1->setFocus();
        ASSERT_TRUE(WaitFor([&table] { return table.cxGrid1->hasFocus(); }));
        // The first key opens the cell's editor, which takes the rest.
        QTest::keyClick(table.cxGrid1, Qt::Key_1);
        ASSERT_TRUE(WaitFor([&table] {
            return table.cxGrid1->isAncestorOf(QApplication::focusWidget());
        }));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("00"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_TRUE(WaitFor([&] { return model->data(cell).toString() == "100.0"; }))
            << model->data(cell).toString().toStdString();
        EXPECT_TRUE(table.HasChanges());
        table.hide();
    };
    window->ActionShowResistorsExecute();
    EXPECT_TRUE(opened);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
}

} // namespace
