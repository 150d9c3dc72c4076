#include "core/database/CDSPumpMotor.h"

#include "base/forms/YRKComCtrls.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/ResourceString.h"
#include "base/rtl/Translate.h"
#include "base/text/StrFuncFiles.h"
#include "core/database/CDS.h"
#include "core/database/FQDMInterface.h"
#include "core/framework/CompCalcLinkDecl.h"

#include <QFileInfo>

#include <memory>

namespace CDSPumpMotor {

namespace {

const QString cPowerField = QStringLiteral("Pumpenmotorleistung");
const QString cFileName = QStringLiteral("PumpMotor.CDS");

} // namespace

TClientDataSet* CDSMotors() {
    static std::unique_ptr<TClientDataSet> table = [] {
        auto t = std::make_unique<TClientDataSet>();
        t->SetName(QStringLiteral("CDSMotors"));
        return t;
    }();
    return table.get();
}

QString GetDatabaseName() {
    return Rtl::Translate(QStringLiteral("Normmotorentabelle"));
}

bool LoadPumpMotorDB(QString& APath, bool NoDialog, bool NoOpenDialog) {
    bool switched = false;
    return DoLoadPumpMotorDB(APath, NoDialog, switched, NoOpenDialog);
}

bool LoadPumpMotorDBCheckDef(QString& APath, bool& SwitchedToDefault, bool NoOpenDialog) {
    bool noDialog = true;
    return DoLoadPumpMotorDB(APath, noDialog, SwitchedToDefault, NoOpenDialog);
}

bool DoLoadPumpMotorDB(QString& APath, bool& NoDialog, bool& SwitchedToDefault, bool NoOpenDialog) {
    try {
        TDBFileDialog dialog;
        dialog.Title = Rtl::Translate(QStringLiteral("Normmotorentabelle oeffnen"));
        dialog.FileName = cFileName;
        dialog.InitialDir = APath;

        StrFunc::TFileDialogData search{cFileName, APath};
        QString found = APath;
        const bool exists =
            CDS::GetDBPathFromReg(search, found, NoDialog, SwitchedToDefault, ofPumpMotorDB);
        if (NoOpenDialog && !exists) return false;
        QString folder;
        if (exists && NoDialog) {
            folder = found;
        } else {
            if (exists) dialog.InitialDir = found;
            if (!dialog.Execute() || dialog.FileName.isEmpty()) return false;
            folder = QFileInfo(dialog.FileName).path();
        }
        APath = StrFunc::MakeFilePath(folder);
        const QString file = DBClient::TableFileName(APath, cFileName);
        // A file without the power field is refused before it replaces the rows.
        bool ok = QFileInfo::exists(file);
        if (ok) {
            try {
                ok = TClientDataSet::ReadFieldDefs(file).IndexOf(cPowerField) >= 0;
                if (ok) {
                    TClientDataSet* table = CDSMotors();
                    table->DisableControls();
                    CompCalcLink::TryFinally(
                        [&] {
                            table->LoadFromFile(file);
                            table->SetIndexFieldNames(cPowerField);
                        },
                        [&] { table->EnableControls(); });
                }
            } catch (...) {
                ok = false;
            }
        }
        if (!ok) {
            YRKComCtrls::YRKMessageDlg(
                Rtl::Translate(
                    QStringLiteral("Die Pumpenmotor-Datenbank kann nicht gefunden werden!")) +
                    QStringLiteral(":\n") +
                    Rtl::Format(Rtl::Translate(QStringLiteral("[%s] kann nicht geoeffnet werden.")),
                                {file}),
                mtError, {mbOK}, 0);
            return false;
        }
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace CDSPumpMotor
