// The loss coefficients of the pressure-loss window as a person sets them,
// on a real X display, over the shipped zeta database: F2 in the field ζ
// opens the window "Stroemungswiderstaende", "Neu" offers the shipped
// resistances, a flanged standard 90° elbow taken from them goes into the
// sum, and OK writes the sum into the document. Pictures are left in the
// build's test-artefacts folder.
#include "automation/UServerStart.h"
#include "base/forms/YRKComCtrls.h"
#include "base/units/CalcTypes.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/database/cdsZeta.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/substances/CDSSubstances.h"
#include "core/windows/FFluvon.h"
#include "shared/dialogs/FNewZetaValue.h"
#include "shared/dialogs/FZetaDialog.h"
#include "tests/PersonInput.h"
#include "tests/XvfbDisplay.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace ZetaDialogOnDisplayTest {

namespace {

const QString cGroup = QStringLiteral("Formstuecke, 2-K Hooper, DN 100");
const QString cElbow = QStringLiteral("Bogen 90°, Standard R/D 1, geflanscht/geschweisst");
// K∞ (1 + 1/4) of Hooper's flanged standard elbow, 0.25, at 4 in.
constexpr double cElbowZeta = 0.3125;

void Save(QWidget* Window, const QString& Name) {
    EXPECT_TRUE(Window->grab().save(QDir(XvfbDisplay::ArtefactFolder()).filePath(Name)));
}

// The shown field of the item on any page, made current.
TCalcNumContainer* ShowField(TFormFluvonMain& Window, const QString& ItemName) {
    for (int p = 0; p < Window.PageControlDialog->count(); ++p)
        for (TCalcNumContainer* field :
             Window.PageControlDialog->widget(p)->findChildren<TCalcNumContainer*>())
            if (field->CalcItemName().compare(ItemName, Qt::CaseInsensitive) == 0) {
                Window.PageControlDialog->setCurrentIndex(p);
                PersonInput::Settle();
                if (field->isVisibleTo(&Window)) return field;
            }
    return nullptr;
}

} // namespace

TEST(ZetaDialogOnDisplay, ThePressureLossZetaTakesAnElbowOfTheShippedDatabaseIntoTheSum) {
    FLUVON_RUN_ON_X_DISPLAY();
    if (const QString why = PersonInput::Unavailable(); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    // The databases the program loads at its start, the shipped ones.
    for (const QString& report : UServerStart::LoadDatabases())
        ADD_FAILURE() << report.toStdString();
    if (TDataModuleCDSSubstance* db = CDSSubstances::CDSSubstance())
        db->InitializeExtSubstancesList();
    const TClassInfo* info = CalcTypes::CalcFormClass(ckPressureLoss);
    ASSERT_NE(info, nullptr) << "the pressure-loss window";
    std::unique_ptr<TFormFluvonMain> window(qobject_cast<TFormFluvonMain*>(info->Create(nullptr)));
    ASSERT_NE(window, nullptr);
    window->resize(1300, 900);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(WindowOnScreenChecks::WaitFor([&window] { return window->isActiveWindow(); }));
    TCalcNumContainer* field = ShowField(*window, QStringLiteral("Zeta"));
    ASSERT_NE(field, nullptr);
    auto* zeta = qobject_cast<TCalcParameter*>(field->CalcItem());
    ASSERT_NE(zeta, nullptr);
    QWidget* edit = field->CalcNumEdit();
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(PersonInput::Click(edit, QPoint(edit->width() / 2, edit->height() / 2)));
    ASSERT_TRUE(WindowOnScreenChecks::WaitFor([edit] { return edit->hasFocus(); }));

    // A box would wait for a person: it is noted and answered.
    QStringList boxes;
    YRKComCtrls::SetMessageDlgHook([&boxes](YRKComCtrls::TMessageDlgContent& C) {
        boxes << C.Text;
        return mrOk;
    });
    const auto noHook = qScopeGuard([] { YRKComCtrls::SetMessageDlgHook({}); });
    QString chosen;
    bool opened = false;
    bool offered = false;
    double sum = -1;
    // The zeta window runs its own loop: the test acts in it once it is up.
    QTimer poll;
    poll.setInterval(50);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<TFormZetaDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) return;
        poll.stop();
        opened = true;
        QTimer::singleShot(0, [&] {
            auto* resistance = qobject_cast<TFormNewZetaValue*>(QApplication::activeModalWidget());
            if (!resistance) {
                ADD_FAILURE() << "the new-resistance window did not open";
                return;
            }
            resistance->SetZetaGroup(cGroup);
            resistance->SetZetaType(cElbow);
            resistance->SetZetaCount(1);
            chosen = resistance->ZetaGroup() + QStringLiteral(" / ") + resistance->ZetaType() +
                     QStringLiteral(" / ") + QString::number(double(resistance->ZetaValue()));
            offered = resistance->ZetaType() == cElbow &&
                      std::abs(double(resistance->ZetaValue()) - cElbowZeta) < 1E-9;
            PersonInput::Settle();
            Save(resistance, QStringLiteral("ZetaNewResistance.png"));
            resistance->accept();
        });
        dialog->NewExecute();
        sum = double(dialog->ZetaSum());
        PersonInput::Settle();
        Save(dialog, QStringLiteral("ZetaDialogWithElbow.png"));
        dialog->ButtonOk()->click();
    });
    poll.start();
    // The value dialog of the field, as the key F2 opens it.
    ASSERT_TRUE(PersonInput::Key(QStringLiteral("F2")));
    ASSERT_TRUE(WindowOnScreenChecks::WaitFor(
        [&] { return opened && !QApplication::activeModalWidget(); }));
    EXPECT_TRUE(offered) << "the shipped elbow with its coefficient: " << chosen.toStdString();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
    EXPECT_NEAR(sum, cElbowZeta, 1E-9);
    EXPECT_NEAR(double(zeta->GetValue()), cElbowZeta, 1E-9) << "OK writes the sum";
    PersonInput::Settle();
    Save(window.get(), QStringLiteral("PressureLossWithZeta.png"));
}

} // namespace ZetaDialogOnDisplayTest
