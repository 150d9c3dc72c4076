// What the tests of the formula windows share: both formula files in folders
// of their own, questions answered by the test, two calculation kinds with a
// registered document class, and a pump document with a length in mm.
#pragma once

#include "base/forms/YRKComCtrls.h"
#include "base/rtl/ClassRegistry.h"
#include "base/rtl/FormatSettings.h"
#include "base/units/CalcTypes.h"
#include "core/document/UFQFormula.h"
#include "core/framework/CompCalcLink.h"
#include "core/windows/UMainOptions.h"
#include "tests/core/framework/CalcActiveDocument.h"
#include "tests/core/framework/CalcTestDocument.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

// The pump document of the framework tests with a diameter in mm beside its
// flow and power.
struct TFormulaPump : TActiveDocument<TPumpDocument> {
    TFormulaPump() {
        diameter = new TInputParameter(document.Main(), qLengthMM);
        diameter->SetName(QStringLiteral("Diameter"));
        diameter->SetShortCaption(QStringLiteral("D"));
        diameter->SetIsUsed(true);
        document.Main()->AddCalcItem(diameter);
        document.AddCalcItem(diameter);
        diameter->SetText(QStringLiteral("40"));
    }
    TCalcParameter* diameter = nullptr;
};

class FormulaWindows : public ::testing::Test {
protected:
    // Two kinds whose document classes no other test of the program registers.
    static TECalcKind FirstKind() { return ckSpanCalc; }
    static TECalcKind SecondKind() { return ckSteamCooler; }

    void SetUp() override {
        ASSERT_TRUE(fPublic.isValid());
        fSavedSettings = Rtl::FormatSettings();
        Rtl::FormatSettings() = TFormatSettings::Invariant();
        fSavedPublic = UMainOptions::MainOptions()->PublicTemplatePath();
        UMainOptions::MainOptions()->SetPublicTemplatePath(fPublic.path());
        ASSERT_FALSE(PrivateFile().isEmpty());
        ASSERT_TRUE(PrivateFile().startsWith(QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME"))));
        QFile::remove(PrivateFile());
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& Content) {
            fQuestions << Content.Text;
            return fAnswer;
        });
        UFQFormula::SetLockTimeout(0);
        fFirst = {CalcTypes::CalcSCMName(FirstKind()), nullptr, nullptr};
        fSecond = {CalcTypes::CalcSCMName(SecondKind()), nullptr, nullptr};
        ClassRegistry::RegisterClass(&fFirst);
        ClassRegistry::RegisterClass(&fSecond);
    }
    void TearDown() override {
        // Other tests of the program count on these kinds having no class.
        ClassRegistry::UnRegisterClass(&fSecond);
        ClassRegistry::UnRegisterClass(&fFirst);
        UFQFormula::SetLockTimeout(5000);
        YRKComCtrls::SetMessageDlgHook({});
        QFile::remove(PrivateFile());
        UMainOptions::MainOptions()->SetPublicTemplatePath(fSavedPublic);
        Rtl::FormatSettings() = fSavedSettings;
    }

    static QString PrivateFile() { return UFQFormula::FormulaFileName(true); }
    static QString PublicFile() { return UFQFormula::FormulaFileName(false); }

    QTemporaryDir fPublic;
    QString fSavedPublic;
    TFormatSettings fSavedSettings;
    QStringList fQuestions;
    TModalResult fAnswer = mrNo;
    TClassInfo fFirst;
    TClassInfo fSecond;
};
