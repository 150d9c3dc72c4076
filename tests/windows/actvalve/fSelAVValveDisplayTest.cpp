// The valve selection as a person sees it on a real X server, opened by the
// valve command of the actuated-valve window on a small valve database: the
// three grids, the four lists and the torque page show their headers, texts
// and values whole, the filter page its lists, typing in a list reaches it
// and Tab walks down the lists. Pictures go to the build's test artefacts.
#include "fSelAVValveFixture.h"

#include "base/forms/YRKComCtrls.h"
#include "tests/XvfbDisplay.h"
#include "tests/windows/WindowOnScreenChecks.h"
#include "windows/actvalve/DSelActValve.h"
#include "windows/actvalve/fMainActValve.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace fSelAVValveDisplayTest {

using namespace SelAVValveTest;
using WindowOnScreenChecks::ClippedBy;
using WindowOnScreenChecks::WaitFor;

namespace {

class SelAVValveOnScreen : public TSelAVValveFixture {};

// A text shown in a widget of that width, with Margin for frame and arrow.
void ExpectFits(const QWidget* Widget, const QString& Text, int Margin) {
    EXPECT_GE(Widget->width(), QFontMetrics(Widget->font()).horizontalAdvance(Text) + Margin)
        << Widget->objectName().toStdString() << " cuts \"" << Text.toStdString() << "\"";
}

void ExpectGridWhole(QTableView* Grid, const QWidget* Top) {
    EXPECT_EQ(ClippedBy(Grid, Top), QString());
    const QString header = Grid->model()->headerData(0, Qt::Horizontal).toString();
    EXPECT_GE(Grid->horizontalHeader()->sectionSize(0),
              QFontMetrics(Grid->horizontalHeader()->font()).horizontalAdvance(header) + 8)
        << Grid->objectName().toStdString() << " cuts its header";
    QFont bold = Grid->font();
    bold.setBold(true);
    for (int r = 0; r < Grid->model()->rowCount(); ++r) {
        const QString text = Grid->model()->index(r, 0).data().toString();
        EXPECT_GE(Grid->columnWidth(0), QFontMetrics(bold).horizontalAdvance(text) + 8)
            << Grid->objectName().toStdString() << " cuts " << text.toStdString();
    }
}

TEST_F(SelAVValveOnScreen, TheWindowsValveCommandOpensAUsableSelection) {
    FLUVON_RUN_ON_X_DISPLAY();
    QFont font(QStringLiteral("DejaVu Sans"), 9);
    QApplication::setFont(font);
    QStringList boxes;
    YRKComCtrls::SetMessageDlgHook([&boxes](YRKComCtrls::TMessageDlgContent& Content) {
        boxes << Content.Text;
        return TModalResult(mrOk);
    });
    auto unhook = qScopeGuard([] { YRKComCtrls::SetMessageDlgHook({}); });
    const TClassInfo* info = TFormFluvonMainActValve::ClassInfo();
    std::unique_ptr<TFormFluvonMainActValve> window(
        static_cast<TFormFluvonMainActValve*>(info->Create(nullptr)));
    TSCMActValve* doc = window->GetSCM();
    ASSERT_NE(doc, nullptr);
    doc->SetNoOptimization(true);
    doc->SetActive(true);
    Set(doc->Vdp(), 10);
    window->show();

    int shown = 0;
    window->DSelAVValve1->OnShowModal = [&](TFormSelAVValve& d) {
        ++shown;
        EXPECT_EQ(d.SuperCalcModule(), doc);
        d.resize(820, 620);
        d.show();
        d.activateWindow();
        EXPECT_TRUE(WaitFor([&d] { return d.isActiveWindow(); }));
        // DN 80 of "Ball": two descriptions, so the four lists share the panel.
        EXPECT_TRUE(Click(d.cxGridDN, "DN 80"));
        d.cxPageControl->setCurrentWidget(d.cxTabSheetTorques);
        QApplication::processEvents();
        EXPECT_EQ(d.AddDescriptionControl(), TFormSelAVValve::adList);
        EXPECT_TRUE(d.grab().save(QDir(XvfbDisplay::ArtefactFolder())
                                      .filePath(QStringLiteral("actvalve-valve-selection.png"))));
        for (QTableView* grid : {d.cxGridManufacturer, d.cxGridSeries, d.cxGridDN})
            ExpectGridWhole(grid, &d);
        for (auto [label, list] : {std::pair{d.LabelPN, d.cxComboBoxPN},
                                   {d.LabelSeatMat, d.cxComboBoxSeatMat},
                                   {d.LabelAddDesc, d.cxComboBoxAddDesc},
                                   {d.LabelStemMat, d.cxComboBoxStemMat}}) {
            EXPECT_TRUE(list->isVisible()) << list->objectName().toStdString();
            EXPECT_EQ(ClippedBy(list, &d), QString());
            EXPECT_EQ(ClippedBy(label, &d), QString());
            ExpectFits(label, label->text(), 2);
            for (const QString& entry : TFormSelAVValve::Entries(list))
                ExpectFits(list, entry, 30);
        }
        // The torque page: captions and values whole, the pressure drop field in view.
        for (QLabel* label : d.cxTabSheetTorques->findChildren<QLabel*>()) {
            if (!label->isVisibleTo(&d) || label->text().isEmpty()) continue;
            EXPECT_EQ(ClippedBy(label, d.cxTabSheetTorques), QString());
            ExpectFits(label, label->text(), 0);
        }
        for (QLineEdit* edit : {d.cxEditBTO, d.cxEditRTO, d.cxEditETO, d.cxEditBTC, d.cxEditRTC,
                                d.cxEditETC, d.cxEditMAST}) {
            EXPECT_EQ(ClippedBy(edit, d.cxTabSheetTorques), QString());
            ExpectFits(edit, QStringLiteral("-12345.6"), 8);
        }
        EXPECT_GE(WindowOnScreenChecks::CheckFieldsInView(&d, d.cxTabSheetTorques, "torques"), 1);
        // A valve with torques: the values read whole.
        EXPECT_TRUE(d.ChooseEntry(d.cxComboBoxPN, "PN 40"));
        QApplication::processEvents();
        EXPECT_EQ(d.cxEditBTO->text(), "123.46");
        EXPECT_TRUE(d.grab().save(QDir(XvfbDisplay::ArtefactFolder())
                                      .filePath(QStringLiteral("actvalve-valve-torques.png"))));
        for (QLineEdit* edit : {d.cxEditBTO, d.cxEditETC, d.cxEditMAST})
            ExpectFits(edit, edit->text(), 8);

        // Tab walks from grid to grid.
        d.cxGridManufacturer->setFocus(Qt::TabFocusReason);
        EXPECT_TRUE(WaitFor([&d] { return d.cxGridManufacturer->hasFocus(); }));
        for (QWidget* next :
             {static_cast<QWidget*>(d.cxGridSeries), static_cast<QWidget*>(d.cxGridDN),
              static_cast<QWidget*>(d.cxComboBoxPN)}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_TRUE(WaitFor([next] { return next->hasFocus(); }))
                << next->objectName().toStdString();
        }
        // Typing in a list reaches it and the document; Tab moves down the lists.
        d.ChooseEntry(d.cxComboBoxPN, "PN 16");
        QApplication::processEvents();
        d.cxComboBoxPN->setFocus(Qt::TabFocusReason);
        EXPECT_TRUE(WaitFor([&d] { return d.cxComboBoxPN->hasFocus(); }));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_TRUE(WaitFor([&d] { return d.cxComboBoxSeatMat->hasFocus(); }))
            << "Tab leaves the rating for the seat material";
        QTest::keyClicks(d.cxComboBoxSeatMat, QStringLiteral("M"));
        EXPECT_TRUE(WaitFor([&d] { return d.cxComboBoxSeatMat->currentText() == "Metal"; }));
        EXPECT_TRUE(WaitFor([doc] { return doc->SeatMaterial()->GetText() == "Metal"; }))
            << doc->SeatMaterial()->GetText().toStdString();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_TRUE(WaitFor([&d] { return d.cxComboBoxAddDesc->hasFocus(); }));

        // The filter page: the lists show their longest entries whole.
        d.cxPageControl->setCurrentWidget(d.cxTabSheetFilter);
        QApplication::processEvents();
        EXPECT_TRUE(d.grab().save(QDir(XvfbDisplay::ArtefactFolder())
                                      .filePath(QStringLiteral("actvalve-valve-filter.png"))));
        for (int i = 0; i < TFormSelAVValve::cListFilterCount; ++i) {
            QComboBox* combo = d.FilterComboBox(TFormSelAVValve::TAVFilter(i));
            EXPECT_EQ(ClippedBy(combo, &d), QString());
            for (const QString& entry : TFormSelAVValve::Entries(combo))
                ExpectFits(combo, entry, 30);
            ExpectFits(combo, combo->placeholderText(), 30);
        }
        for (auto f : {TFormSelAVValve::avfdp, TFormSelAVValve::avfTemperature}) {
            QCheckBox* box = d.FilterCheckBox(f);
            EXPECT_EQ(ClippedBy(box, &d), QString());
            ExpectFits(box, box->text(), 20);
        }
        return int(QDialog::Rejected);
    };
    window->ActionSelectValve->trigger();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(window->DSelAVValve1->Runs(), 1);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
    doc->SetActive(false);
}

} // namespace

} // namespace fSelAVValveDisplayTest
