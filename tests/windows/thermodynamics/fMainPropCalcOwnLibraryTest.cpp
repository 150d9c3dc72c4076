// The thermodynamics window as the program makes it, over the property
// libraries of a fresh installation (water and air of the own libraries
// beside the program, no fake): what is typed in is calculated without
// anyone switching the document on, the input choice shows its texts as
// words, and a substance that no library serves says so in the window's
// messages.
#include "base/declarations/MathUtil.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/ClassRegistry.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/controls/ExtCalcControlsIconEdit.h"
#include "core/framework/CompCalcLinkMessages.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/substances/CDSSubstances.h"
#include "core/substances/UDBPropertyInterface.h"
#include "core/substances/uDLLList.h"
#include "modules/thermodynamics/SCMRUB.h"
#include "tests/XvfbDisplay.h"
#include "tests/windows/ModuleWindowChecks.h"
#include "tests/windows/WindowOnScreenChecks.h"
#include "windows/thermodynamics/fMainPropCalc.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using MathUtil::IsAvail;
using WindowOnScreenChecks::WaitFor;

namespace {

class OwnLibraryWindow : public ::testing::Test {
protected:
    void SetUp() override {
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& C) {
            Boxes << C.Text;
            return TModalResult(mrOk);
        });
        // What the automation server loads: the substance database and the
        // engines of the libraries in the program's folder.
        CDSSubstances::Finalize();
        uDLLList::DLLList()->SetLibraryFolder(QCoreApplication::applicationDirPath());
        CDSSubstances::Initialize();
        ASSERT_NE(CDSSubstances::CDSSubstance(), nullptr);
        CDSSubstances::CDSSubstance()->InitializeExtSubstancesList();
        // Made through the class record of the window kind, as the server's
        // NewDialog makes it; nobody switches its document on.
        Window.reset(qobject_cast<TFormFluvonMainPropCalc*>(
            TFormFluvonMainPropCalc::ClassInfo()->Create(nullptr)));
        ASSERT_NE(Window, nullptr);
        Doc = Window->GetMySCM();
        ASSERT_NE(Doc, nullptr);
    }
    void TearDown() override {
        Window.reset();
        CDSSubstances::Finalize();
        YRKComCtrls::SetMessageDlgHook({});
    }
    // The texts of the window's messages.
    QStringList Messages() const {
        QStringList texts;
        const TCalcMessageContainer* messages = Window->CalcMessageContainer;
        for (int32_t i = 0; messages && i < messages->GetMessageCount(); ++i)
            texts << messages->GetMessageItem(i)->GetMessageText();
        return texts;
    }

    QStringList Boxes;
    std::unique_ptr<TFormFluvonMainPropCalc> Window;
    TSCMRUB* Doc = nullptr;
};

} // namespace

TEST_F(OwnLibraryWindow, WaterFromTheOwnLibraryIsCalculatedAsTheWindowIsMade) {
    EXPECT_TRUE(Doc->GetActive());
    Doc->Fluidname()->SetText(QStringLiteral("Wasser"));
    Doc->P()->SetValue(10);
    Doc->T()->SetValue(20);
    // Water at 20 °C and 1 MPa after IAPWS-95 (NIST Chemistry WebBook, fluid
    // properties of water, IAPWS-95 reference state: 998.62 kg/m³, 84.85 kJ/kg).
    EXPECT_NEAR(double(Doc->Rho()->GetValue()), 998.62, 0.01);
    EXPECT_NEAR(double(Doc->H()->GetValue()), 84.85, 0.01);
    EXPECT_TRUE(IsAvail(Doc->cp()->GetValue()));
    EXPECT_TRUE(IsAvail(Doc->ts()->GetValue()));
    EXPECT_NEAR(double(Doc->tc()->GetValue()), 373.946, 1E-3);
    EXPECT_EQ(Messages(), QStringList());
    EXPECT_EQ(Doc->Input2()->GetText(), u"Druck");
    EXPECT_TRUE(Boxes.isEmpty()) << Boxes.join(u'\n').toStdString();
}

TEST_F(OwnLibraryWindow, ASubstanceNoLibraryServesSaysSoInTheMessages) {
    Doc->Fluidname()->SetText(QStringLiteral("Wasser"));
    Doc->P()->SetValue(10);
    Doc->T()->SetValue(20);
    ASSERT_TRUE(IsAvail(Doc->Rho()->GetValue()));
    // A substance of the database without an outside library.
    Doc->Fluidname()->SetText(QStringLiteral("Ethanol"));
    EXPECT_FALSE(IsAvail(Doc->Rho()->GetValue()));
    EXPECT_EQ(Messages(),
              QStringList{u"Fuer das Medium \"Ethanol\" steht keine Stoffdatenberechnung zur "
                          u"Verfuegung."_qs});
}

TEST_F(OwnLibraryWindow, TypedInAsAPersonDoesTheResultsAppear) {
    FLUVON_RUN_ON_X_DISPLAY();
    ASSERT_TRUE(ModuleWindowChecks::ShowOnDisplay(*Window, 1300, 1000));
    QWidget& page = *Window->cxTabSheet1;
    TCalcNumContainer* medium = ModuleWindowChecks::ShownField(page, QStringLiteral("Fluidname"));
    ASSERT_NE(medium, nullptr);
    QLineEdit* edit = medium->CalcTextEdit();
    ASSERT_NE(edit, nullptr);
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() / 2, edit->height() / 2));
    ASSERT_TRUE(WaitFor([edit] { return edit->hasFocus(); }));
    QTest::keyClicks(edit, QStringLiteral("Wasser"));
    QTest::keyClick(edit, Qt::Key_Return);
    ASSERT_TRUE(WaitFor([this] { return Doc->Fluidname()->GetText() == u"Wasser"; }))
        << Doc->Fluidname()->GetText().toStdString();
    ASSERT_TRUE(ModuleWindowChecks::TypeInto(ModuleWindowChecks::ShownField(page, "P"), "10"));
    ASSERT_TRUE(ModuleWindowChecks::TypeInto(ModuleWindowChecks::ShownField(page, "T"), "20"));
    ASSERT_TRUE(WaitFor([this] { return IsAvail(Doc->Rho()->GetValue()); }));
    EXPECT_NEAR(double(Doc->Rho()->GetValue()), 998.62, 0.01);
    // The fields show the results, and the input choice its words.
    for (const char* name : {"Rho", "H", "cp", "ts"}) {
        TCalcNumContainer* field = ModuleWindowChecks::ShownField(page, QLatin1String(name));
        ASSERT_NE(field, nullptr) << name;
        ASSERT_NE(field->CalcNumEdit(), nullptr) << name;
        EXPECT_FALSE(field->CalcNumEdit()->text().trimmed().isEmpty()) << name;
    }
    TCalcNumContainer* second = ModuleWindowChecks::ShownField(page, QStringLiteral("Input2"));
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second->CalcTextEdit(), nullptr);
    EXPECT_EQ(second->CalcTextEdit()->text().trimmed(), u"Druck");
    EXPECT_EQ(Messages(), QStringList());
    QApplication::processEvents();
    Window->grab().save(QDir(XvfbDisplay::ArtefactFolder())
                            .filePath(QStringLiteral("thermodynamics-own-library-water.png")));
}

TEST_F(OwnLibraryWindow, AirAboveItsCriticalTemperatureIsCalculatedWithoutAnError) {
    Doc->Fluidname()->SetText(QStringLiteral("Luft"));
    Doc->P()->SetValue(10);
    Doc->T()->SetValue(20);
    // Dry air at 20 °C and 1 MPa after Lemmon et al. (2000): 11.93 kg/m³,
    // cp 1.021 kJ/(kg K), speed of sound 344.3 m/s (NIST Chemistry WebBook).
    EXPECT_NEAR(double(Doc->Rho()->GetValue()), 11.925, 0.005);
    EXPECT_NEAR(double(Doc->cp()->GetValue()), 1.0212, 0.001);
    EXPECT_NEAR(double(Doc->w()->GetValue()), 344.34, 0.05);
    // Far above the critical temperature there is neither a saturated
    // liquid nor a saturated vapour: no values, and no fault either.
    EXPECT_FALSE(IsAvail(Doc->RhoL()->GetValue()));
    EXPECT_FALSE(IsAvail(Doc->RhoV()->GetValue()));
    // Nor a vapour or dew pressure (the library answers its critical
    // pressure, 37.86 bar, there).
    EXPECT_FALSE(IsAvail(Doc->ps()->GetValue()));
    EXPECT_FALSE(IsAvail(Doc->pl()->GetValue()));
    EXPECT_EQ(Messages(), QStringList());
}
