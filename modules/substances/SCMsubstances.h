// The substance-property calculation document: the medium at one operating
// point, with the properties the substance main module computes there.
#pragma once

#include "core/substances/CustomSCMSubstances.h"

struct TClassInfo;
class TMCMSubstances;

class TSCMsubstances : public TCustomSCMSubstances {
    Q_OBJECT

public:
    // The main module "fMCMSubstances1", Init and AfterCreate.
    Q_INVOKABLE explicit TSCMsubstances(QObject* AOwner = nullptr);

    QString FileExtension() const override { return QStringLiteral("FSP"); }
    QString GetModuleId() const override { return QStringLiteral("PropertyCalc"); }
    QString ModuleDescription() const override {
        return QStringLiteral("Berechnung der druck- und temperaturabhaengigen Stoffwerte");
    }
    QString HelpFileName() const override { return QStringLiteral("PropertyCalc.CHM"); }

    TMCMSubstances* MCMSubstances1() const;

    // Registered by the library under its class name.
    static const TClassInfo* ClassInfo();
};
