// Small concrete documents on the medium document bases, built the way a
// domain document builds itself: main module, Init, AfterCreate.
#pragma once

#include "core/substances/CustomMCMSubstances.h"
#include "core/substances/CustomSCMSubstances.h"

#include <QString>

// A substance document with one operating point.
class TSubstanceTestDocument : public TCustomSCMSubstances {
public:
    explicit TSubstanceTestDocument(QObject* AOwner = nullptr) : TCustomSCMSubstances(AOwner) {
        auto* main = new TMCMSubstances(this);
        main->setObjectName(QStringLiteral("fMCMSubstances1"));
        SetMainCalcModule(main);
        Init();
        AfterCreate();
    }

    QString FileExtension() const override { return QStringLiteral("FST"); }
    QString GetModuleId() const override { return QStringLiteral("Substances"); }
    QString ModuleDescription() const override { return QStringLiteral("Substances"); }

    TMCMSubstances* Main() const { return static_cast<TMCMSubstances*>(GetMainCalcModule()); }

    // The build a save records (the program's own when empty).
    void SetVersionInfo() override {
        TCustomSCMSubstances::SetVersionInfo();
        if (!SavedBuild.isEmpty()) SetFLUVONBuild(SavedBuild);
    }
    QString SavedBuild;
};

// A document with the medium at three operating points and the internal
// point; it counts the update brackets it opens.
class TThreePointTestDocument : public CustomSCMSubstances::TCustomSCM3Substances {
public:
    explicit TThreePointTestDocument(QObject* AOwner = nullptr) : TCustomSCM3Substances(AOwner) {
        auto* main = new TMCM3Substances(this);
        main->setObjectName(QStringLiteral("fMCMSubstances1"));
        SetMainCalcModule(main);
        Init();
        AfterCreate();
    }

    QString FileExtension() const override { return QStringLiteral("FS3"); }
    QString GetModuleId() const override { return QStringLiteral("Substances3"); }
    QString ModuleDescription() const override { return QStringLiteral("Substances3"); }

    void BeginUpdate() override {
        ++Brackets;
        TCustomSCM3Substances::BeginUpdate();
    }

    TMCM3Substances* Main() const { return static_cast<TMCM3Substances*>(GetMainCalcModule()); }

    int Brackets = 0;
};
