// The substance editor on a real X display: no label, column header or
// status text is cut, every constant's field holds its value and unit, and
// a value typed into the critical temperature reaches the constants
// module.
#include "tests/XvfbDisplay.h"
#include "tests/editors/propertydb/PropertyDbEditorFixture.h"
#include "tests/windows/WindowOnScreenChecks.h"

#include "core/controls/AAGroupBox.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/controls/ItemControls.h"
#include "core/framework/CompCalcLinkParameters.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QTest>

#include <cmath>

using WindowOnScreenChecks::WaitFor;

TEST_F(PropertyDbEditorTest, OnDisplayNothingIsCutAndTypingReachesTheConstants) {
    FLUVON_RUN_ON_X_DISPLAY();
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    TProbe& f = Open();
    f.SetLanguageFilter(false);
    Show(QStringLiteral("Xylene"));
    f.resize(1100, 760);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    QApplication::processEvents();

    for (QLabel* label : f.findChildren<QLabel*>()) {
        if (!label->isVisibleTo(&f) || label->text().isEmpty()) continue;
        EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()))
            << label->text().toStdString();
    }
    QHeaderView* head = f.cxGridAlias->horizontalHeader();
    for (int c = 0; c < f.cxGridAlias->model()->columnCount(); ++c) {
        const QString caption = f.cxGridAlias->model()->headerData(c, Qt::Horizontal).toString();
        EXPECT_GE(head->sectionSize(c), head->fontMetrics().horizontalAdvance(caption))
            << caption.toStdString();
        for (int r = 0; r < f.cxGridAlias->model()->rowCount(); ++r) {
            const QString text = f.cxGridAlias->model()->index(r, c).data().toString();
            EXPECT_GE(f.cxGridAlias->columnWidth(c), f.cxGridAlias->fontMetrics().horizontalAdvance(text))
                << text.toStdString();
        }
    }
    TYRKdxStatusBar* bar = f.StatusBar1;
    for (int p = 0; p < bar->PanelCount(); ++p) {
        const QString text = bar->Panels(p)->Text();
        if (text.isEmpty()) continue;
        EXPECT_GE(bar->PanelRect(p).width(), bar->fontMetrics().horizontalAdvance(text))
            << text.toStdString();
        EXPECT_LE(bar->PanelRect(p).right(), bar->width()) << text.toStdString();
    }
    EXPECT_GE(WindowOnScreenChecks::CheckFieldsInView(&f, f.GroupConstants, "Stoffkonstanten"), 10);
    WindowOnScreenChecks::CheckFieldsInView(&f, f.GroupAuthors, "Erfasserdaten");

    TMCMSubstanceConstants* m = f.SCMSubstanceConstants1->GetMainCalcModuleProConst();
    TCalcNumContainer* tc = nullptr;
    for (TCalcNumContainer* field : f.GroupConstants->findChildren<TCalcNumContainer*>())
        if (ItemControls::ItemOfControl(field) == m->Tc()) tc = field;
    ASSERT_NE(tc, nullptr);
    TCalcNumEdit* edit = tc->CalcNumEdit();
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    ASSERT_TRUE(WaitFor([edit] { return edit->hasFocus(); }));
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("343.6"));
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_TRUE(WaitFor([m] { return std::abs(double(m->Tc()->GetValue()) - 343.6) < 1E-9; }))
        << double(m->Tc()->GetValue());
    EXPECT_TRUE(f.DataChanged());
    EXPECT_EQ(bar->Panels(3)->Text(), u"Geaendert");
    f.grab().save(
        QDir(XvfbDisplay::ArtefactFolder()).filePath(QStringLiteral("property-db-editor.png")));
}
