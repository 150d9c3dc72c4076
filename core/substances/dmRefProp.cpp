#include "core/substances/dmRefProp.h"

#include "base/forms/YRKComCtrls.h"
#include "base/rtl/Translate.h"
#include "base/text/StrFuncFiles.h"
#include "core/substances/refprop_unit.h"
#include "core/substances/uDLLList.h"
#include "core/windows/UMainOptions.h"

#include <QDir>

TRefprop::TRefprop(QObject* AOwner) : QObject(AOwner) {}

TRefprop::~TRefprop() = default;

void TRefprop::InitRefProp(bool WithOptionsDialog, bool NoOpenDialog) {
    Q_UNUSED(WithOptionsDialog);
    const QString name = QString::fromUtf16(dmRefProp::cRefPropDLLName);
    tDLLList* list = uDLLList::DLLList();
    fDLLInitialized = list->CreateHandle(name, true, true);
    if (fDLLInitialized) refprop_unit::GetRefpropFunctions(list->GetDLLEntry(name));
    const QString folder = GetRefPropPathFluids();
    fFluidFiles = folder.isEmpty() ? QStringList()
                                   : QDir(folder).entryList({QStringLiteral("*.fld")},
                                                            QDir::Files | QDir::Readable,
                                                            QDir::Name | QDir::IgnoreCase);
    if (fFluidFiles.isEmpty() && !NoOpenDialog)
        YRKComCtrls::YRKMessageDlg(
            Rtl::Translate(
                QStringLiteral(
                    "Das Stoffdatenbank \"NIST-REFPROP\" befindet sich nicht im Pfad %s."))
                    .replace(QStringLiteral("%s"), folder) +
                QStringLiteral("\n\n") +
                Rtl::Translate(QStringLiteral(
                    "Bitte aendern Sie die entsprechenden Einstellungen in den Programmoptionen")),
            mtWarning, {mbOK}, 0);
}

QString TRefprop::GetRefPropPathFluids() const {
    return StrFunc::MakeFilePath(UMainOptions::MainOptions()->RefPropPath());
}

namespace dmRefProp {

TRefprop* Refprop() {
    static TRefprop refprop;
    return &refprop;
}

} // namespace dmRefProp
