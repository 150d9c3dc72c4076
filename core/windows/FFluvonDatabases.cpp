// Loading the component databases at start and after their folders changed.
#include "core/windows/FFluvonDatabases.h"

#include "base/declarations/BasicDecl.h"
#include "base/forms/YRKComCtrls.h"
#include "base/forms/fStartFluvon.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/Translate.h"
#include "core/database/CDSPumpMotor.h"
#include "core/database/DMAVActuator.h"
#include "core/database/DMActValve.h"
#include "core/database/DMElAct.h"
#include "core/database/DMMatDB.h"
#include "core/database/DMRuptureDiscsDB.h"
#include "core/database/DMSiVDB.h"
#include "core/database/UFolderChanger.h"
#include "core/database/cdsZeta.h"
#include "core/database/dmFMDB.h"
#include "core/database/dmValveDB.h"
#include "core/database/uDBFuncs.h"
#include "core/substances/CDSSubstances.h"
#include "core/substances/dmRefProp.h"
#include "core/windows/FFluvon.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

// The returned closure holds the accessor's address and calls it anew whenever the name is asked
// for. Building the table therefore does not touch a data module, and the name always comes from
// the module the accessor returns at that moment.
template <typename M> std::function<QString()> NameOf(M* (*Module)()) {
    return [Module] { return Module()->GetDatabaseName(); };
}

// An entry is filled in the order name, load call, option property, folder identifier, server
// functions. The index is also the loading order. It matters for the entries with server
// functions, 1, 3, 4 and 5, because an unreachable server found by one of them is passed on to
// those after it.
FFluvonDatabases::TDatabaseLoadTable ProgramTable() {
    FFluvonDatabases::TDatabaseLoadTable t;
    // The parameters p and s are references through which the load reports the path it used and
    // whether it fell back to the default path; n is the caller's NoOpenDialog. The empty braces
    // at the end leave the server functions unset, so LoadDataBases gets a null pointer for this
    // entry and skips its server handling.
    t[0] = {NameOf(&DMMatDB::DataModuleMatDB),
            [](QString& p, bool& s, bool n) {
                return DMMatDB::DataModuleMatDB()->LoadDatabaseCheckDef(p, s, n);
            },
            "MaterialsDBPath",
            fMaterialsDB,
            {}};
    t[1] = {NameOf(&dmValveDB::DataModuleVDB),
            [](QString& p, bool& s, bool n) {
                return dmValveDB::DataModuleVDB()->LoadValveDatabaseCheckDef(p, s, n);
            },
            "ControlValvesDBPath", fControlValvesDB,
            [] { return dmValveDB::DataModuleVDB()->DBFuncs(); }};
    t[2] = {NameOf(&DMSiVDB::DataModuleSIVDB),
            [](QString& p, bool& s, bool n) {
                return DMSiVDB::DataModuleSIVDB()->LoadValveDatabaseCheckDef(p, s, n);
            },
            "SafetyValvesDBPath",
            fSafetyValvesDB,
            {}};
    t[3] = {NameOf(&dmFMDB::DataModuleFMDB),
            [](QString& p, bool& s, bool n) {
                return dmFMDB::DataModuleFMDB()->LoadValveDatabaseCheckDef(p, s, n);
            },
            "FlowMeterDBPath", fFlowMeterDB, [] { return dmFMDB::DataModuleFMDB()->DBFuncs(); }};
    t[4] = {NameOf(&cdsZeta::DataModuleZeta),
            [](QString& p, bool& s, bool n) {
                return cdsZeta::DataModuleZeta()->LoadResistanceDatabaseCheckDef(p, s, n);
            },
            "ZetaValuesDBPath", fZetaValuesDB, [] { return cdsZeta::DataModuleZeta()->DBFuncs(); }};
    // DBFuncs() is taken by address here, whereas the valve, flow meter and zeta modules' calls
    // are passed on as they are, since the table wants a pointer.
    t[5] = {NameOf(&CDSSubstances::CDSSubstance),
            [](QString& p, bool& s, bool n) {
                return CDSSubstances::CDSSubstance()->LoadDatabaseCheckDef(p, s, n);
            },
            "PropertiesDBPath", fPropertiesDB,
            [] { return &CDSSubstances::CDSSubstance()->DBFuncs(); }};
    // Name and load are called on the class itself, without a module instance, so NameOf does not
    // fit and the load function goes into the table directly.
    t[6] = {[] { return CDSPumpMotor::GetDatabaseName(); },
            &CDSPumpMotor::LoadPumpMotorDBCheckDef,
            "PumpMotorDBPath",
            fPumpMotorDB,
            {}};
    t[7] = {NameOf(&DMRuptureDiscsDB::DataModuleRuptureDiscsDB),
            [](QString& p, bool& s, bool n) {
                return DMRuptureDiscsDB::DataModuleRuptureDiscsDB()->LoadDatabaseCheckDef(p, s, n);
            },
            "RuptureDiscDBPath",
            fRuptureDiscDB,
            {}};
    t[8] = {NameOf(&DMActValve::DataModuleActValve),
            [](QString& p, bool& s, bool n) {
                return DMActValve::DataModuleActValve()->LoadDatabaseCheckDef(p, s, n);
            },
            "AVValvesDBPath",
            fAVValvesDB,
            {}};
    t[9] = {NameOf(&DMAVActuator::DataModuleAVActuator),
            [](QString& p, bool& s, bool n) {
                return DMAVActuator::DataModuleAVActuator()->LoadDatabaseCheckDef(p, s, n);
            },
            "AVActuatorsDBPath",
            fAVActuatorsDB,
            {}};
    t[10] = {NameOf(&DMElAct::DataModuleEActuator),
             [](QString& p, bool& s, bool n) {
                 return DMElAct::DataModuleEActuator()->LoadDatabaseCheckDef(p, s, n);
             },
             "AVEActuatorsDBPath",
             fAVEActuatorsDB,
             {}};
    return t;
}

// "Title:" CR LF CR LF, then each name indented by six blanks and ended by CR LF.
QString NameList(const QString& Title, const QStringList& Names) {
    QString text = Title + QStringLiteral("\r\n\r\n");
    // With the title "X:" and the names A and B the text is "X:", an empty line, then A and B on
    // indented lines of their own. An empty list would give the title and the empty line alone, so
    // the callers test for that first.
    for (const QString& name : Names)
        text += QStringLiteral("      ") + name + QStringLiteral("\r\n");
    return text;
}

// Gives the start window its text back and hides it again unless it was shown before.
class TStartWindowGuard {
public:
    // The window is optional: without one the guard does nothing, here or in the destructor.
    TStartWindowGuard() : fForm(fStartFluvon::FormInitFQModul) {
        if (!fForm) return;
        // Visibility and text have to be read before the next lines change them, as the destructor
        // restores from these two values.
        fWasVisible = fForm->isVisible();
        fText = fForm->Text();
        fForm->SetText(Rtl::Translate(QStringLiteral("Lade Datenbanken...")));
        fForm->show();
        // Loading then runs in this same thread without returning to the event loop, so the window
        // is given its chance to paint now. Other pending events are delivered here as well.
        QCoreApplication::processEvents();
    }
    ~TStartWindowGuard() {
        // Tested again because the window may have been destroyed while the databases loaded; the
        // QPointer is null in that case.
        if (!fForm) return;
        fForm->SetText(fText);
        if (!fWasVisible) fForm->close();
    }
    // A copy would restore the text and close the window a second time, and earlier than intended.
    TStartWindowGuard(const TStartWindowGuard&) = delete;
    TStartWindowGuard& operator=(const TStartWindowGuard&) = delete;

private:
    QPointer<TFormInitFQModul> fForm;
    bool fWasVisible = false;
    QString fText;
};

} // namespace

namespace FFluvonDatabases {

// The table is built at the first call and handed out by reference, so a caller can exchange
// entries and the next LoadDataBases works with them until ResetDatabaseLoadTable puts the
// program's own back.
TDatabaseLoadTable& DatabaseLoadTable() {
    static TDatabaseLoadTable table = ProgramTable();
    return table;
}

void ResetDatabaseLoadTable() {
    // Assigns into the existing table, so references obtained earlier stay valid and see the
    // restored entries.
    DatabaseLoadTable() = ProgramTable();
}

// Replaceable like the load table. An empty function leaves the step out, since LoadDataBases
// tests it before calling. The return value of InitRefProp is dropped here, so LoadDataBases
// learns of trouble through an exception.
std::function<void(bool, bool)>& InitRefPropCall() {
    static std::function<void(bool, bool)> call = [](bool WithOptionsDialog, bool NoOpenDialog) {
        dmRefProp::Refprop()->InitRefProp(WithOptionsDialog, NoOpenDialog);
    };
    return call;
}

// This and the following functions share one signature so that they can be registered by folder
// and as reload calls. They work on the path their caller passes in, while the load table starts
// from an empty path and gets one back.
bool LoadPropertiesDataBase(QString& APath) {
    return CDSSubstances::CDSSubstance()->LoadDatabase(APath, true, true, true);
}
bool LoadAVActuatorsDataBase(QString& APath) {
    return DMAVActuator::DataModuleAVActuator()->LoadDatabase(APath, true, true);
}
bool LoadAVEActuatorsDataBase(QString& APath) {
    return DMElAct::DataModuleEActuator()->LoadDatabase(APath, true, true);
}
bool LoadAVValvesDataBase(QString& APath) {
    return DMActValve::DataModuleActValve()->LoadDatabase(APath, true, true);
}
bool LoadControlValvesDataBase(QString& APath) {
    return dmValveDB::DataModuleVDB()->LoadValveDatabase(APath, true, true, {}, true);
}
bool LoadMaterialsDataBase(QString& APath) {
    return DMMatDB::DataModuleMatDB()->LoadDatabase(APath, true, true);
}
bool LoadFlowMeterDataBase(QString& APath) {
    return dmFMDB::DataModuleFMDB()->LoadValveDatabase(APath, true, true);
}
bool LoadSafetyValvesDataBase(QString& APath) {
    return DMSiVDB::DataModuleSIVDB()->LoadValveDatabase(APath, true, true, true);
}
bool LoadZetaValuesDataBase(QString& APath) {
    return cdsZeta::DataModuleZeta()->LoadResistanceDatabase(APath, true, true);
}
bool LoadRuptureDiscDataBase(QString& APath) {
    return DMRuptureDiscsDB::DataModuleRuptureDiscsDB()->LoadDatabase(APath, true, true);
}
bool LoadPumpMotorDataBase(QString& APath) {
    return CDSPumpMotor::LoadPumpMotorDB(APath, true, true);
}
// There is nothing to load for this folder, so a change of it counts as a success.
bool LoadOverflowDataBase(QString&) {
    return true;
}
// Ignores the path and asks for neither the options dialog nor the open dialog. It goes straight
// to the module, not through InitRefPropCall, and does return the outcome.
bool LoadRefPropDataBase(QString&) {
    return dmRefProp::Refprop()->InitRefProp(false, true);
}

// Runs at the start of every LoadDataBases. Repeating it is harmless, as it registers the same
// functions again.
void InstallLoadDatabaseCalls() {
    // Pump motors, overflow and RefProp appear in this list but not among the reloads below, which
    // need a data module to attach the call to.
    const std::pair<TEDataFolder, bool (*)(QString&)> calls[] = {
        {fPropertiesDB, &LoadPropertiesDataBase},
        {fAVActuatorsDB, &LoadAVActuatorsDataBase},
        {fAVEActuatorsDB, &LoadAVEActuatorsDataBase},
        {fAVValvesDB, &LoadAVValvesDataBase},
        {fControlValvesDB, &LoadControlValvesDataBase},
        {fMaterialsDB, &LoadMaterialsDataBase},
        {fFlowMeterDB, &LoadFlowMeterDataBase},
        {fSafetyValvesDB, &LoadSafetyValvesDataBase},
        {fZetaValuesDB, &LoadZetaValuesDataBase},
        {fRuptureDiscDB, &LoadRuptureDiscDataBase},
        {fPumpMotorDB, &LoadPumpMotorDataBase},
        {fOverflowDB, &LoadOverflowDataBase},
        {fRefProp, &LoadRefPropDataBase},
    };
    for (const auto& [folder, load] : calls)
        UMainOptions::SetLoadDatabaseCall(folder, load);
    // A database whose files an editor, the merger or another user changed
    // is read again through the same calls before it is next listed.
    const std::pair<TFQDataModule*, bool (*)(QString&)> reloads[] = {
        {CDSSubstances::CDSSubstance(), &LoadPropertiesDataBase},
        {DMAVActuator::DataModuleAVActuator(), &LoadAVActuatorsDataBase},
        {DMElAct::DataModuleEActuator(), &LoadAVEActuatorsDataBase},
        {DMActValve::DataModuleActValve(), &LoadAVValvesDataBase},
        {dmValveDB::DataModuleVDB(), &LoadControlValvesDataBase},
        {DMMatDB::DataModuleMatDB(), &LoadMaterialsDataBase},
        {dmFMDB::DataModuleFMDB(), &LoadFlowMeterDataBase},
        {DMSiVDB::DataModuleSIVDB(), &LoadSafetyValvesDataBase},
        {cdsZeta::DataModuleZeta(), &LoadZetaValuesDataBase},
        {DMRuptureDiscsDB::DataModuleRuptureDiscsDB(), &LoadRuptureDiscDataBase},
    };
    // The accessors above have run by now and their results are used without a null test, so the
    // modules must exist before this function is called.
    for (const auto& [module, load] : reloads)
        module->SetReloadCall(load);
    // The database folder dialog reloads them all after a change of folders.
    UFolderChanger::SetLoadAllDatabasesCall([] { return TFormFluvonMain::LoadDataBases(true, false); });
}

} // namespace FFluvonDatabases

// Returns false if a database failed, or if RefProp threw while WithOptionsDialog is set. A
// database read from its default path is reported but still counts as loaded.
bool TFormFluvonMain::LoadDataBases(bool WithOptionsDialog, bool NoOpenDialog) {
    using namespace FFluvonDatabases;
    // Declared first so that it is destroyed last: the window gets its text back on every way out,
    // after the message boxes below.
    TStartWindowGuard startWindow;
    // A folder changed later reloads its database through these.
    InstallLoadDatabaseCalls();
    TMainOptions* options = UMainOptions::MainOptions();
    bool result = true;
    // The results of an earlier run must go, because the loop below merely adds to these sets. In
    // the two main path sets just the entry for the databases is cleared; their other members
    // stay.
    options->FaultyDBPaths() = TDataFolders();
    options->DefaultDBPaths() = TDataFolders();
    options->FaultyMainPaths().Exclude(fDefaultDBs);
    options->DefaultMainPaths().Exclude(fDefaultDBs);
    QStringList failed;
    QStringList fromDefault;
    bool materialsFailed = false;
    // Lives outside the loop's try block so that the handler can still name the database that
    // threw.
    QString current;

    try {
        if (InitRefPropCall()) InitRefPropCall()(WithOptionsDialog, NoOpenDialog);
    } catch (const Exception& E) {
        // The databases still load; only the options dialog hears of it.
        if (WithOptionsDialog) {
            result = false;
            YRKComCtrls::YRKMessageDlg(BasicDecl::rsInternerFehler1.Text() + u'\r' + E.Message(),
                                       mtWarning, {mbOK}, 0);
        }
    }

    // Once one database in server mode finds its server unreachable, the
    // later ones are told so and do not try again.
    bool serverUnreachable = false;
    for (const TDatabaseLoadEntry& entry : DatabaseLoadTable()) {
        // An entry without a load call is passed over and counts neither as loaded nor as failed.
        if (!entry.Load) continue;
        bool loaded = false;
        try {
            current = entry.Name ? entry.Name() : QString();
            TDBFuncs* dbFuncs = entry.DBFuncs ? entry.DBFuncs() : nullptr;
            bool serverMode = false;
            // Example: if the control valves, entry 1, run in server mode and find no server, then
            // flow meters, zeta values and properties are each marked out of reach before their
            // own load starts.
            if (dbFuncs) {
                if (serverUnreachable)
                    dbFuncs->SetDBInReach(false);
                else
                    serverMode = dbFuncs->DBMode();
            }
            QString path;
            bool switchedToDefault = false;
            loaded = entry.Load(path, switchedToDefault, NoOpenDialog);
            // Read after the load, because the attempt decides whether the server was reached.
            // Once true, the flag stays true for the rest of the loop.
            if (dbFuncs)
                serverUnreachable = serverUnreachable || (serverMode && !dbFuncs->DBInReach());
            if (loaded) {
                // A folder, or a path ending in a slash, is kept as it is; a file path is cut to
                // its folder, so "/data/valves.db" becomes "/data/".
                const QString folder = QFileInfo(path).isDir() || path.endsWith(u'/')
                                           ? path
                                           : QFileInfo(path).path() + u'/';
                // The property is found by its name at run time. A misspelt name in the table
                // would not fail to compile; Qt would store the value as a new dynamic property
                // instead.
                options->setProperty(entry.FolderOption, folder);
                if (switchedToDefault) {
                    fromDefault.append(current);
                    options->DefaultDBPaths().Include(entry.Identifier);
                }
            }
        } catch (const Exception& E) {
            // An error in one database is its failure; the others still load.
            loaded = false;
            // Without the options dialog the error text is not shown, but the database still
            // appears in the closing list of failures.
            if (WithOptionsDialog)
                YRKComCtrls::YRKMessageDlg(BasicDecl::rsInternerFehler1.Text() + u'\r' + current +
                                               QStringLiteral(" - ") + E.Message(),
                                           mtWarning, {mbOK}, 0);
        }
        // Placed after the try block so that a load returning false and one that threw are
        // recorded alike.
        if (!loaded) {
            failed.append(current);
            options->FaultyDBPaths().Include(entry.Identifier);
            if (entry.Identifier == fMaterialsDB) materialsFailed = true;
        }
    }

    if (WithOptionsDialog && materialsFailed) result = false;
    if (!failed.isEmpty()) {
        // One failure is put into a sentence, two or more are listed below a title. The message
        // appears whatever the two parameters say.
        const QString msg =
            failed.size() == 1
                ? Rtl::Translate(QStringLiteral("Die %s konnte nicht geladen werden"))
                      .replace(QStringLiteral("%s"), failed.first())
                : NameList(Rtl::Translate(QStringLiteral(
                               "Folgende Datenbanken konnten nicht geladen werden:")),
                           failed);
        YRKComCtrls::YRKMessageDlg(msg, mtCustom, {mbOK}, 0);
        options->FaultyMainPaths().Include(fDefaultDBs);
        result = false;
    }
    // Independent of the failures: both messages can appear in one run, and this one leaves the
    // result unchanged.
    if (!fromDefault.isEmpty()) {
        YRKComCtrls::YRKMessageDlg(
            NameList(Rtl::Translate(QStringLiteral(
                         "Folgende Datenbanken wurden aus ihrem Standardpfad gelesen:")),
                     fromDefault),
            mtCustom, {mbOK}, 0);
        options->DefaultMainPaths().Include(fDefaultDBs);
    }
    return result;
}
