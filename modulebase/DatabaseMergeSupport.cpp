#include "modulebase/DatabaseMergeSupport.h"

#include "base/forms/YRKProcs.h"
#include "base/forms/fCustomProgress.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/ResourceString.h"
#include "base/rtl/Translate.h"
#include "core/database/DBSaveLog.h"

#include <QFile>
#include <QFileInfo>

namespace DatabaseMerge {

bool SameFolder(const QString& Loaded, const QString& Asked) {
    const QString a = QFileInfo(Loaded).canonicalFilePath();
    return !a.isEmpty() && a == QFileInfo(Asked).canonicalFilePath();
}

bool LoadQuietly(const std::function<bool()>& Load) {
    try {
        return Load();
    } catch (const std::exception&) {
        return false;
    }
}

bool IsUserFlag(const QVariant& Flag) {
    return !Flag.isNull() && Flag.toString().trimmed().toUpper() == QStringLiteral("U");
}

bool UserRecordReplaces(const QVariant& ReleaseFlag, const QVariant& ReleaseModified,
                        const QVariant& UserModified) {
    if (!IsUserFlag(ReleaseFlag)) return false;
    if (ReleaseModified.isNull() || UserModified.isNull() || !ReleaseModified.isValid() ||
        !UserModified.isValid())
        return true;
    bool a = false, b = false;
    const double release = ReleaseModified.toDouble(&a);
    const double user = UserModified.toDouble(&b);
    if (a && b) return release < user;
    const QDateTime r = ReleaseModified.toDateTime();
    const QDateTime u = UserModified.toDateTime();
    if (!r.isValid() || !u.isValid()) return true;
    return r < u;
}

QString MessageOf(const std::exception& E) {
    if (const auto* own = dynamic_cast<const Exception*>(&E)) return own->Message();
    return QString::fromUtf8(E.what());
}

QStringList CopySaveLogs(const QString& Source, const QString& Destination,
                         const QStringList& Names) {
    QStringList failed;
    for (const QString& name : Names) {
        const QString from = Source + name;
        YRKProcs::SetFileReadOnly(from, false);
        // A read-only copy of an earlier release must not keep the old log.
        if (!DBSaveLog::CopySaveLog(Source, Destination, name))
            failed << Rtl::Format(
                Rtl::Translate(QStringLiteral("Die Datei %s wurde nicht kopiert.")), {from});
    }
    return failed;
}

void AddLines(QString& Message, const QStringList& Lines) {
    for (const QString& line : Lines) {
        if (!Message.isEmpty()) Message += u'\n';
        Message += line;
    }
}

TTableState::TTableState(TClientDataSet* Table)
    : fTable(Table), fFilter(Table->Filter()), fFiltered(Table->Filtered()),
      fOptions(Table->FilterOptions()), fIndex(Table->IndexFieldNames()),
      fMaster(Table->MasterSource()) {}

TTableState::~TTableState() {
    try {
        if (fTable->Active() && fTable->State() != dsBrowse) fTable->Cancel();
        fTable->SetMasterSource(fMaster);
        fTable->SetFiltered(false);
        fTable->SetFilterOptions(fOptions);
        fTable->SetFilter(fFilter);
        fTable->SetFiltered(fFiltered);
        if (fTable->IndexFieldNames() != fIndex) fTable->SetIndexFieldNames(fIndex);
    } catch (const std::exception&) {
        // every setting was valid before
    }
}

void Filter(TClientDataSet* Table, const QString& Text) {
    Table->SetFiltered(false);
    Table->SetFilter(Text);
    Table->SetFiltered(!Text.isEmpty());
}

TMergeProgress::TMergeProgress(const QString& Description) : fForm(fCustomProgress::FormProgress) {
    if (!fForm) return;
    fForm->Reset();
    fForm->SetCaption(Description);
    fForm->SetShowCancelButton(false);
    fForm->show();
}

TMergeProgress::~TMergeProgress() {
    if (fForm) fForm->close();
}

bool TMergeProgress::Step(int Index, int Count) {
    if (!fForm) return true;
    if (Count > 0) fForm->SetProgress(double(Index) / double(Count));
    return !fForm->Canceled();
}

} // namespace DatabaseMerge
