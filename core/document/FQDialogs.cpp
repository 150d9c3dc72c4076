#include "core/document/FQDialogs.h"

#include "base/rtl/Translate.h"
#include "base/units/CalcTypes.h"
#include "core/windows/UModuleList.h"

#include <QFileDialog>
#include <QFileInfo>

namespace {

TFQOpenDialogHook& Hook() {
    static TFQOpenDialogHook hook;
    return hook;
}

// The kinds of the set that have a document class, in kind order.
std::vector<TECalcKind> KindsWithDocument(TCalcKinds AKinds) {
    std::vector<TECalcKind> kinds;
    for (int k = 0; k < cCalcKindCount; ++k)
        if (AKinds.Contains(TECalcKind(k)) && CalcTypes::CalcSCM(TECalcKind(k)))
            kinds.push_back(TECalcKind(k));
    return kinds;
}

} // namespace

void TFQOpenDialog::AddFilter(TCalcKinds ACalcKinds) {
    if (!ACalcKinds.IsEmpty()) FFilters.push_back(ACalcKinds);
}

QStringList TFQOpenDialog::FilterTexts() const {
    QStringList texts;
    for (TCalcKinds set : FFilters) {
        const std::vector<TECalcKind> kinds = KindsWithDocument(set);
        QString alias;
        if (kinds.size() == 1)
            alias = UModuleList::ModuleNameOfClass(CalcTypes::CalcSCM(kinds.front()));
        else if (kinds.size() > 1)
            alias = Rtl::Translate(QStringLiteral("FLUVON Dateien"));
        QStringList patterns;
        for (TECalcKind k : kinds)
            patterns << QStringLiteral("*.") + CalcTypes::CalcFileExt(k);
        texts << alias + QStringLiteral(" (") + patterns.join(u';') + u')';
    }
    return texts;
}

bool TFQOpenDialog::Execute() {
    if (Hook()) return Hook()(*this);
    QStringList filters;
    // The platform dialog separates the patterns by blanks.
    for (QString text : FilterTexts())
        filters << text.replace(u';', u' ');
    const QString start = FFileName.isEmpty() ? QString() : QFileInfo(FFileName).absoluteFilePath();
    const QString chosen =
        QFileDialog::getOpenFileName(FOwner, FTitle, start, filters.join(QStringLiteral(";;")));
    if (chosen.isEmpty()) return false;
    FFileName = chosen;
    return true;
}

void TFQOpenDialog::SetHook(TFQOpenDialogHook AHook) {
    Hook() = std::move(AHook);
}
