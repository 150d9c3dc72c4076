// The steam converter document: a control valve for steam at the points 1,
// 2, 3 and X with water injected behind it, the cooling water worked out by
// the water-injection step of each point. It keeps the whole control-valve
// document and changes its identity, the defaults of a new calculation, the
// fixed water-injection links and the repairs of older files.
#pragma once

#include "modules/controlvalves/SCMControlValves.h"

class TSCMSteamConverter : public TSCM3ControlValves {
    Q_OBJECT
    Q_PROPERTY(TInputParameter* t2wiAp2 READ Gett2wiAp2 WRITE Sett2wiAp2)
    Q_PROPERTY(TInputParameter* t2wiAp3 READ Gett2wiAp3 WRITE Sett2wiAp3)

public:
    Q_INVOKABLE explicit TSCMSteamConverter(QObject* AOwner = nullptr);

    static const TClassInfo* ClassInfo();
    // The medium database's name of water and steam, translated.
    static QString WaterMedium();

    QString GetModuleId() const override;
    QString FileExtension() const override;
    QString Fq4FileName() const override;
    QString ModuleDescription() const override;
    // No: its water injection was not compared with a whole calculation.
    bool ReachedValuesCalculateAsAWhole() const override { return false; }

    // The control-valve initialisation, then the medium name fed to the
    // fixed water-injection links, the phase change hidden, the perforated
    // plug fixed and the vapour enthalpies of all points in use.
    void DoInit() override;
    // The control-valve reset, then steam with the medium water and steam
    // and the water injection switched on for good.
    void Storno() override;
    // A file is about to be read: its outlet temperatures may need the
    // repair of builds before 11.3.0 once.
    void DoBeforeRead() override;
    // The repairs of steam-converter files of older builds around the
    // control-valve document's own.
    void Loaded() override;

    TInputParameter* Gett2wiAp2() const;
    void Sett2wiAp2(TInputParameter* Value);
    TInputParameter* Gett2wiAp3() const;
    void Sett2wiAp3(TInputParameter* Value);

private:
    bool fT2RepairPending = false;
};
