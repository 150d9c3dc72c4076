#include "core/substances/dmGasMix.h"

#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "base/forms/UCheckComServer.h"
#include "base/forms/YRKComCtrls.h"
#include "base/procs/BasicProc.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/DateUtils.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/FormatSettings.h"
#include "base/rtl/ResourceString.h"
#include "base/rtl/Streams.h"
#include "base/rtl/Translate.h"
#include "core/document/QorBinaryStreamData.h"
#include "core/document/UFQFile.h"
#include "core/substances/dmAGA.h"
#include "core/substances/dmAGADialogs.h"
#include "core/substances/uCompositionStore.h"
#include "core/substances/uExtSubstances.h"
#include "core/substances/uGasMixture.h"
#include "core/windows/UMainOptions.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <atomic>

namespace {

constinit const TResourceString rsCannotRead{
    u"rsGasMixCannotRead", u"Die Liste der Stoffgemische kann nicht gelesen werden."};
constinit const TResourceString rsSaveError{
    u"rsGasMixSaveError",
    u"Beim Speichern der Aenderungen in der Datenbank ist ein Fehler aufgetreten."};
constinit const TResourceFormat<Extended> rsSumNot100{
    {u"rsGasMixSumNot100", u"Die Summe der Stoffanteile muss 100%% sein, ist aber %n%%."}};
constinit const TResourceString rsNormalize{
    u"rsGasMixNormalize", u"Moechten Sie die Stoffzusammensetzung auf 100% normalisieren?"};
constinit const TResourceString rsImported{u"rsGasMixImported",
                                           u"Die Stoffgemische wurden erfolgreich importiert."};
constinit const TResourceFormat<int32_t> rsAdded{
    {u"rsGasMixAdded", u"Es wurden %d Stoffgemische hinzugefuegt."}};
constinit const TResourceString rsImportError{
    u"rsGasMixImportError", u"Ein Fehler beim Import der Stoffgemische ist aufgetreten:"};
constinit const TResourceFormat<QString> rsNameExists{
    {u"rsGasMixNameExists", u"Ein Stoffgemisch mit dem Namen '%s' existiert bereits."}};
constinit const TResourceFormat<QString> rsMismatch{
    {u"rsGasMixMismatch", u"Die Stoffzusammensetzung %s Ihrer Berechnung stimmt nicht mit der "
                          u"Zusammensetzung aus der Datenbank ueberein.."}};
constinit const TResourceString rsYouCan{u"rsGasMixYouCan", u"Sie koennen entweder..."};
constinit const TResourceString rsChoiceNew{
    u"rsGasMixChoiceNew",
    u"das Stoffgemisch der Berechnung als neues Gemisch in die Datenbank eintragen."};
constinit const TResourceString rsChoiceOverwriteStored{
    u"rsGasMixChoiceOverwriteStored",
    u"das Stoffgemisch der Datenbank mit den Werten der Berechnung ueberschreiben."};
constinit const TResourceString rsChoiceTakeStored{
    u"rsGasMixChoiceTakeStored",
    u"das Stoffgemisch der Berechnung mit den Werten der Datenbank ueberschreiben."};
constinit const TResourceFormat<QString> rsCopyOf{{u"rsGasMixCopyOf", u"Kopie von %s"}};

const QString cCR = QStringLiteral("\r");
// Untranslated: the name dialog translates them.
const QString cNewGasMixture = QStringLiteral("Neues Gasgemisch");
const QString cNewLiqMixture = QStringLiteral("Neues Fluessigkeitsgemisch");
const QString cStoreFilter = QStringLiteral("ClientDataSet|*.cds");
constexpr int32_t cNameSize = 30;
constexpr int32_t cComponentNameSize = 50;
constexpr int32_t cSummaryColumns = 5;

QString NameColumn(int k) {
    return QStringLiteral("Conc%1").arg(k);
}

QString FractionColumn(int k) {
    return QStringLiteral("Conc%1x").arg(k);
}

using CompositionStore::IsCOMServer;
using CompositionStore::NowDateTime;
using CompositionStore::PermissionsOf;
using CompositionStore::WithSeparator;

// A refused post the user was already told about.
class EGasMixPostRefused : public EAbort {
public:
    using EAbort::EAbort;
};

TMultiReadExclusiveWriteSynchronizer& Lock() {
    return dmGasMix::ThreadSyncGasMix();
}

} // namespace

TCDSMixture::TCDSMixture(bool IsLiquid)
    : fLiquid(IsLiquid),
      fMixture(IsLiquid ? std::unique_ptr<tCustomMixCalc>(std::make_unique<tLiqMixCalc>())
                        : std::unique_ptr<tCustomMixCalc>(std::make_unique<tGasMixCalc>())),
      fTable(std::make_unique<TClientDataSet>()), fStandard(std::make_unique<TClientDataSet>()),
      fMerge(std::make_unique<TClientDataSet>()) {
    fTable->SetName(QStringLiteral("ClientDataSetMixture"));
    fStandard->SetName(IsLiquid ? QStringLiteral("ClientDataSetStandardLiqMix")
                                : QStringLiteral("ClientDataSetStandardGasMix"));
    fMerge->SetName(QStringLiteral("MergeCDS"));
    DeclareLayout(*fTable);
    DeclareLayout(*fStandard);
    DeclareLayout(*fMerge);
    for (TClientDataSet* table : {fTable.get(), fStandard.get()}) {
        table->BeforePost = [this](TDataSet& Table) { BeforePost(Table); };
        table->AfterPost = [this](TDataSet& Table) {
            fNextNo =
                std::max(fNextNo, Table.FieldByName(QStringLiteral("ConcNo"))->AsInteger() + 1);
            FDataChanged = true;
        };
        table->AfterDelete = [this](TDataSet&) { FDataChanged = true; };
    }
    InitFloatFields();
}

TCDSMixture::~TCDSMixture() = default;

void TCDSMixture::DeclareLayout(TClientDataSet& Table) {
    TFieldDefs& defs = Table.FieldDefs();
    defs.Clear();
    defs.Add(QStringLiteral("ConcNo"), ftInteger);
    defs.Add(QStringLiteral("ConcName"), ftWideString, cNameSize);
    defs.Add(QStringLiteral("ConcCount"), ftInteger);
    defs.Add(QStringLiteral("LastUsed"), ftDate);
    defs.Add(QStringLiteral("XSum"), ftFloat);
    for (int k = 1; k <= cSummaryColumns; ++k)
        defs.Add(NameColumn(k), ftWideString, cComponentNameSize);
    for (int k = 1; k <= cSummaryColumns; ++k)
        defs.Add(FractionColumn(k), ftFloat);
    defs.Add(QStringLiteral("Mixture"), ftBlob);
    Table.CreateDataSet();
}

QString TCDSMixture::DisplayLabel(const QString& FieldName) {
    static const std::pair<const char*, const char*> cLabels[] = {{"ConcNo", "Nr."},
                                                                  {"ConcName", "Name"},
                                                                  {"ConcCount", "n"},
                                                                  {"LastUsed", "Datum"},
                                                                  {"XSum", "Rest"}};
    for (const auto& [field, label] : cLabels)
        if (FieldName.compare(QLatin1String(field), Qt::CaseInsensitive) == 0)
            return Rtl::Translate(QLatin1String(label));
    for (int k = 1; k <= cSummaryColumns; ++k) {
        if (FieldName.compare(NameColumn(k), Qt::CaseInsensitive) == 0)
            return Rtl::Translate(QStringLiteral("Stoff %1").arg(k));
        if (FieldName.compare(FractionColumn(k), Qt::CaseInsensitive) == 0)
            return QStringLiteral("%") + QString::number(k);
    }
    return FieldName;
}

void TCDSMixture::InitFloatFields() {
    fValidChars = QStringLiteral("+-0123456789Ee") + Rtl::FormatSettings().DecimalSeparator;
}

bool TCDSMixture::IsValidChar(const QString& FieldName, QChar Char) const {
    if (const TField* field = fTable->FindField(FieldName))
        return field->DataType() != ftFloat || fValidChars.contains(Char);
    return true;
}

// ---- the current record --------------------------------------------------------------

void TCDSMixture::CheckDataSetState(TDataSet* DataSet) {
    if (DataSet && DataSet->State() != dsEdit && DataSet->State() != dsInsert) DataSet->Edit();
}

void TCDSMixture::CheckDataSetState() {
    CheckDataSetState(fTable.get());
}

void TCDSMixture::Touch() {
    TSyncWriteLocker lock(Lock());
    CheckDataSetState();
    fTable->FieldByName(QStringLiteral("LastUsed"))->SetAsDateTime(NowDateTime());
}

void TCDSMixture::WriteMixtureToCds(tCustomMixCalc* Mixture) {
    TSyncWriteLocker lock(Lock());
    if (Mixture && Mixture != fMixture.get()) fMixture->Assign(Mixture);
    CheckDataSetState();
    TField* blob = fTable->FieldByName(QStringLiteral("Mixture"));
    try {
        TQorBinaryStreamData document;
        TFQFile file;
        fMixture->SaveToTag(&file, &document);
        TMemoryStream stream;
        document.SaveToStream(stream);
        blob->SetAsBytes(stream.Bytes());
        const int32_t count = fMixture->GetCount();
        const Extended rest = fMixture->GetCSum();
        TField* sum = fTable->FieldByName(QStringLiteral("XSum"));
        if (MathUtil::IsAvail(rest))
            sum->SetAsExtended(MathUtil::RoundSignificant(rest, BasicDecl::cDigits()));
        else
            sum->Clear();
        fTable->FieldByName(QStringLiteral("ConcCount"))->SetAsInteger(count);
        for (int k = 1; k <= cSummaryColumns; ++k) {
            TField* name = fTable->FieldByName(NameColumn(k));
            TField* x = fTable->FieldByName(FractionColumn(k));
            if (k <= count) {
                const tMixtureComponent* component = fMixture->GetMixtureComponent(k - 1);
                name->SetAsString(component->FluidName());
                x->SetAsExtended(component->x() * 100);
            } else {
                name->Clear();
                x->Clear();
            }
        }
    } catch (const std::exception&) {
        blob->Clear();
    }
}

void TCDSMixture::ReadMixtureFromCds(tCustomMixCalc* Mixture) {
    TSyncWriteLocker lock(Lock());
    try {
        const QByteArray bytes = fTable->FieldByName(QStringLiteral("Mixture"))->AsBytes();
        TQorBinaryStreamData document;
        TMemoryStream stream;
        stream.SetBytes(bytes);
        if (bytes.isEmpty() || document.LoadFromStream(stream) != blrOK) {
            fMixture->Clear();
        } else {
            TFQFile file;
            fMixture->LoadFromTag(&file, &document);
        }
    } catch (const std::exception&) {
        fMixture->Clear();
    }
    if (Mixture && Mixture != fMixture.get()) Mixture->Assign(fMixture.get());
}

void TCDSMixture::ReadCurrent() {
    ReadMixtureFromCds(nullptr);
    const int32_t count = fTable->FieldByName(QStringLiteral("ConcCount"))->AsInteger();
    if (fMixture->GetCount() >= count) return;
    // The summary columns stand in for a blob that lost components.
    fMixture->SetActive(false);
    fMixture->Clear();
    fMixture->SetActive(false);
    for (int k = 1; k <= std::min(count, cSummaryColumns); ++k) {
        const QString name = fTable->FieldByName(NameColumn(k))->AsString();
        const Extended x = fTable->FieldByName(FractionColumn(k))->AsFloat() / 100;
        if (!name.isEmpty() && x != 0) fMixture->SetMixtureComponent(name, x);
    }
    fMixture->SetActive(true);
}

tMixtureComponent* TCDSMixture::GetX(int32_t Index) const {
    TSyncReadLocker lock(Lock());
    try {
        return fMixture->GetMixtureComponent(Index);
    } catch (const std::exception&) {
        return nullptr;
    }
}

void TCDSMixture::Normalize() {
    TSyncReadLocker lock(Lock());
    CheckDataSetState();
    // The record's own mixture: the working one may stem from another record.
    if (!fTable->FieldByName(QStringLiteral("Mixture"))->IsNull()) ReadCurrent();
    fMixture->Normalize();
    WriteMixtureToCds(nullptr);
}

void TCDSMixture::BeforePost(TDataSet& Table) {
    Table.FieldByName(QStringLiteral("LastUsed"))->SetAsDateTime(NowDateTime());
    TField* no = Table.FieldByName(QStringLiteral("ConcNo"));
    if (no->AsInteger() == 0) no->SetAsInteger(fNextNo);
    TField* rest = Table.FieldByName(QStringLiteral("XSum"));
    if (rest->IsNull()) return;
    const Extended sum = 1 - rest->AsExtended();
    if (MathUtil::Equal(sum, 1, 8)) return;
    if (MathUtil::Equal(sum, 1, 1.5)) {
        if (YRKComCtrls::YRKMessageDlg(rsSumNot100(sum * 100) + cCR + rsNormalize(), mtWarning,
                                       mbOKCancel, 0) != mrOk)
            throw EGasMixPostRefused();
        if (&Table == fTable.get()) Normalize();
        return;
    }
    if (!IsCOMServer()) YRKComCtrls::YRKMessageDlg(rsSumNot100(sum * 100), mtError, {mbOK}, 0);
    throw EGasMixPostRefused();
}

// ---- names ---------------------------------------------------------------------------

void TCDSMixture::FillConcentrationList() {
    TSyncWriteLocker lock(Lock());
    fConcentrationList.clear();
    const TBookmark mark = fTable->GetBookmark();
    for (fTable->First(); !fTable->Eof(); fTable->Next())
        fConcentrationList.append(fTable->FieldByName(QStringLiteral("ConcName"))->AsString());
    if (fTable->BookmarkValid(mark)) fTable->GotoBookmark(mark);
}

const QStringList& TCDSMixture::ConcentrationList() {
    TSyncReadLocker lock(Lock());
    if (fConcentrationList.isEmpty()) FillConcentrationList();
    return fConcentrationList;
}

bool TCDSMixture::LocateName(const QString& Name) {
    return fTable->Locate(QStringLiteral("ConcName"), Name, {loCaseInsensitive});
}

bool TCDSMixture::NameExists(const QString& Name) {
    const TBookmark mark = fTable->GetBookmark();
    const bool found = LocateName(Name);
    if (fTable->BookmarkValid(mark)) fTable->GotoBookmark(mark);
    return found;
}

QString TCDSMixture::FreeName(const QString& Name) {
    return CompositionStore::FreeName(Name, cNameSize,
                                      [this](const QString& Other) { return NameExists(Other); });
}

QString TCDSMixture::ProposeName(const QString& Name) {
    return CompositionStore::ProposeName(
        Name, fLiquid ? cNewLiqMixture : cNewGasMixture, cNameSize,
        [this](const QString& Other) { return NameExists(Other); });
}

// ---- compositions --------------------------------------------------------------------

bool TCDSMixture::GetConcentration(const QString& Name, tCustomMixCalc* Mixture) {
    TSyncWriteLocker lock(Lock());
    fTable->CheckBrowseMode();
    if (!LocateName(Name)) return false;
    ReadCurrent();
    // The caller gets what the store could read, summary columns included.
    if (Mixture && Mixture != fMixture.get()) Mixture->Assign(fMixture.get());
    return true;
}

bool TCDSMixture::InsertConcentration(const QString& Name, tCustomMixCalc* Mixture, bool Replace,
                                      bool UseSuffix) {
    QString name = Name;
    return StoreConcentration(name, Mixture, Replace, UseSuffix);
}

bool TCDSMixture::StoreConcentration(QString& Name, tCustomMixCalc* Mixture, bool Replace,
                                     bool UseSuffix) {
    TSyncWriteLocker lock(Lock());
    if (!Mixture) return false;
    QString name = Name.left(cNameSize);
    try {
        fTable->CheckBrowseMode();
        // The record of the name itself, wherever the cursor was moved to.
        if (Replace && LocateName(name)) {
            // Overwritten in place: number and spelling of the name stay.
            name = fTable->FieldByName(QStringLiteral("ConcName"))->AsString();
            fTable->Edit();
        } else {
            if (NameExists(name)) {
                if (!UseSuffix) {
                    YRKComCtrls::YRKMessageDlg(rsNameExists(name), mtError, {mbOK}, 0);
                    return false;
                }
                name = ProposeName(name);
            }
            fTable->Append();
        }
        fTable->FieldByName(QStringLiteral("ConcName"))->SetAsString(name);
        WriteMixtureToCds(Mixture);
        fTable->Post();
    } catch (const EGasMixPostRefused&) {
        fTable->Cancel();
        return false;
    } catch (const Exception& e) {
        fTable->Cancel();
        YRKComCtrls::YRKMessageDlg(rsSaveError() + cCR + e.Message(), mtError, {mbOK}, 0);
        return false;
    }
    ++fStoredCount;
    Name = name;
    FillConcentrationList();
    return true;
}

bool TCDSMixture::DeleteConcentration(const QString& Name) {
    TSyncWriteLocker lock(Lock());
    fTable->CheckBrowseMode();
    if (!LocateName(Name)) return false;
    fTable->Delete();
    FillConcentrationList();
    SaveToFile();
    return true;
}

bool TCDSMixture::CheckConcentration(const QString& Name, tCustomMixCalc* Mixture, bool& Found) {
    TSyncWriteLocker lock(Lock());
    Found = GetConcentration(Name, nullptr);
    if (!Mixture || Mixture->GetCount() == 0) return true;
    if (!Found || Mixture->GetCount() != fMixture->GetCount()) return false;
    for (int32_t i = 0; i < Mixture->GetCount(); ++i) {
        const tMixtureComponent* given = Mixture->GetMixtureComponent(i);
        const tMixtureComponent* stored = fMixture->GetMixtureComponent(i);
        if (given->FluidName() != stored->FluidName()) return false;
        if (!MathUtil::Equal(given->x(), stored->x(), 8)) return false;
    }
    return true;
}

bool TCDSMixture::MergeConcentrations(QString& Name, tCustomMixCalc* Mixture, bool& Cancel) {
    TSyncWriteLocker lock(Lock());
    Cancel = false;
    if (!Mixture) return false;
    bool found = false;
    if (!CheckConcentration(Name, Mixture, found) && found) {
        int32_t choice = 0;
        if (!IsCOMServer()) {
            const QString choices =
                rsChoiceNew() + u'\n' + rsChoiceOverwriteStored() + u'\n' + rsChoiceTakeStored();
            if (YRKComCtrls::YRKMessageDlg(rsMismatch(Name) + cCR + cCR + rsYouCan(),
                                           mtConfirmation, mbOKCancel, 0, choice, QString(),
                                           choices) != mrOk) {
                Cancel = true;
                return NameExists(Name);
            }
        }
        switch (choice) {
        case 1:
            // In place: the record keeps its number.
            Cancel = !StoreConcentration(Name, Mixture, true, true);
            break;
        case 2:
            GetConcentration(Name, Mixture);
            break;
        default:
            Cancel = !StoreConcentration(Name, Mixture, false, true);
            break;
        }
        if (LocateName(Name)) Name = fTable->FieldByName(QStringLiteral("ConcName"))->AsString();
    }
    return NameExists(Name);
}

void TCDSMixture::CompareConcentrations(QString& Name, tCustomMixCalc* Mixture, bool& Cancel) {
    Cancel = false;
    if (Name.isEmpty() || !Mixture) return;
    TSyncWriteLocker lock(Lock());
    bool found = false;
    if (PermissionsOf(false).CanRead) {
        SetPrivateStored(false);
        found = MergeConcentrations(Name, Mixture, Cancel);
    }
    if (!found && !Cancel) {
        SetPrivateStored(true);
        found = MergeConcentrations(Name, Mixture, Cancel);
    }
    if (!found && !Cancel && FolderWritable(false)) SetPrivateStored(false);
    if (!found && !Cancel) StoreConcentration(Name, Mixture, false, true);
}

bool TCDSMixture::CopyConcentration() {
    TSyncWriteLocker lock(Lock());
    if (fTable->IsEmpty()) return false;
    fTable->CheckBrowseMode();
    ReadCurrent();
    std::unique_ptr<tCustomMixCalc> copy(fLiquid ? static_cast<tCustomMixCalc*>(new tLiqMixCalc)
                                                 : new tGasMixCalc);
    copy->Assign(fMixture.get());
    QString name = rsCopyOf(fTable->FieldByName(QStringLiteral("ConcName"))->AsString());
    return StoreConcentration(name, copy.get(), false, true);
}

bool TCDSMixture::MoveConcentration() {
    TSyncWriteLocker lock(Lock());
    if (fTable->IsEmpty()) return false;
    std::unique_ptr<tCustomMixCalc> moved(fLiquid ? static_cast<tCustomMixCalc*>(new tLiqMixCalc)
                                                  : new tGasMixCalc);
    int32_t sourceNo = 0;
    QString name;
    try {
        fTable->CheckBrowseMode();
        ReadCurrent();
        moved->Assign(fMixture.get());
        sourceNo = fTable->FieldByName(QStringLiteral("ConcNo"))->AsInteger();
        name = fTable->FieldByName(QStringLiteral("ConcName"))->AsString();
        SaveToFile();
    } catch (const Exception&) {
        return false;
    }
    const bool fromPrivate = FPrivateStored;
    const int64_t storedBefore = fStoredCount;
    bool cancel = false;
    bool there = false;
    try {
        SetPrivateStored(!fromPrivate);
        there = MergeConcentrations(name, moved.get(), cancel);
        if (!there && !cancel) there = StoreConcentration(name, moved.get(), false, true);
        SaveToFile();
    } catch (const Exception&) {
        there = false;
    }
    const bool stored = fStoredCount != storedBefore;
    SetPrivateStored(fromPrivate);
    // Removed from the source only once the other store holds it.
    if (!cancel && there) {
        try {
            if (fTable->Locate(QStringLiteral("ConcNo"), sourceNo)) {
                fTable->Delete();
                SaveToFile();
            }
        } catch (const Exception&) {
        }
        FillConcentrationList();
    }
    return stored;
}

// ---- files ---------------------------------------------------------------------------

QString TCDSMixture::FileName() const {
    return QString::fromUtf16(dmGasMix::cGasMixCDS[fLiquid ? 1 : 0]);
}

bool TCDSMixture::FolderWritable(bool Private) const {
    return CompositionStore::FolderWritable(Private);
}

bool TCDSMixture::CanSave() const {
    return FolderWritable(FPrivateStored) && fCanSave[FPrivateStored ? 1 : 0];
}

bool TCDSMixture::CanMove() const {
    return FolderWritable(!FPrivateStored) && fCanSave[FPrivateStored ? 0 : 1];
}

void TCDSMixture::SetCanSave(bool Value) {
    fCanSave[FPrivateStored ? 1 : 0] = Value;
}

bool TCDSMixture::LoadFromFile(const QString& Folder) {
    TSyncWriteLocker lock(Lock());
    if (!Folder.isEmpty()) fDBPath = WithSeparator(Folder);
    const QString fileName = DBClient::TableFileName(fDBPath, FileName());
    bool result = true;
    try {
        fTable->Cancel();
        bool writeBack = false;
        if (!QFileInfo::exists(fileName)) {
            // No store yet: the empty standard table.
            fStandard->EmptyDataSet();
            fTable->EmptyDataSet();
            fTable->MoveDataFrom(*fStandard);
            writeBack = true;
        } else {
            fTable->LoadFromFile(fileName);
        }
        fTable->MergeChangeLog();
        if (writeBack && CanSave()) {
            try {
                fTable->SaveToFile(fileName);
            } catch (const Exception&) {
                SetCanSave(false);
            }
        }
        fTable->SetIndexFieldNames(QStringLiteral("ConcNo"));
        fNextNo = CompositionStore::NextNumber(*fTable);
        FillConcentrationList();
    } catch (const Exception& e) {
        // The unreadable file stays as it is: an empty store that is not saved.
        CompositionStore::EmptyStore(*fTable);
        fNextNo = 1;
        fConcentrationList.clear();
        SetCanSave(false);
        YRKComCtrls::YRKMessageDlg(rsCannotRead() + cCR + e.Message(), mtError, {mbOK}, 0);
        result = false;
    }
    FDataChanged = false;
    return result;
}

bool TCDSMixture::SaveToFile() {
    TSyncWriteLocker lock(Lock());
    // A store file that could not be read is kept as it is.
    if (!fCanSave[FPrivateStored ? 1 : 0]) return false;
    CompositionStore::PostPending(*fTable);
    if (fTable->ChangeCount() == 0 && !FDataChanged) return true;
    return SaveToFile(fDBPath);
}

bool TCDSMixture::SaveToFile(const QString& Folder) {
    TSyncWriteLocker lock(Lock());
    // A store without a folder has nowhere to go: never the current folder.
    if (Folder.trimmed().isEmpty()) return false;
    const QString fileName = DBClient::TableFileName(WithSeparator(Folder), FileName());
    CompositionStore::SaveTable(*fTable, fileName, rsSaveError());
    FDataChanged = false;
    return true;
}

void TCDSMixture::SetDBPath(const QString& Folder) {
    const QString folder = WithSeparator(Folder);
    if (folder == fDBPath) return;
    // Loading the other folder would drop what was stored here since the
    // last save.
    if (!fDBPath.isEmpty() && CanSave()) {
        try {
            SaveToFile();
        } catch (const Exception&) {
        }
    }
    LoadFromFile(folder);
}

void TCDSMixture::SetPrivateStored(bool Value) {
    if (Value == FPrivateStored && !fDBPath.isEmpty()) return;
    FPrivateStored = Value;
    SetDBPath(CompositionStore::TemplatePath(Value));
}

// ---- imports ------------------------------------------------------------------------

bool TCDSMixture::GasMixMerge() {
    TAGAFileDialog dialog;
    dialog.FileName = QStringLiteral("GasMix.CDS");
    dialog.DefaultExt = QStringLiteral("CDS");
    dialog.Filter = cStoreFilter;
    if (!dialog.Execute()) return false;
    return MergeCDSFromFile(dialog.FileName) && Merge();
}

bool TCDSMixture::MergeCDSFromFile(const QString& FileName) {
    fMerge->Cancel();
    fMerge->EmptyDataSet();
    try {
        fMerge->LoadFromFile(FileName);
    } catch (const Exception& e) {
        fMerge->EmptyDataSet();
        YRKComCtrls::YRKMessageDlg(rsImportError() + cCR + e.Message(), mtError, {mbOK}, 0);
        FillConcentrationList();
        return false;
    }
    return true;
}

bool TCDSMixture::Merge() {
    TSyncWriteLocker lock(Lock());
    int32_t added = 0;
    bool result = true;
    try {
        fTable->CheckBrowseMode();
        fTable->SetIndexFieldNames(QStringLiteral("ConcNo"));
        const int32_t next = CompositionStore::NextNumber(*fTable);
        added = CompositionStore::AppendUntaken(
            *fMerge, *fTable, next, [this](const QString& Name) { return NameExists(Name); });
        YRKComCtrls::YRKMessageDlg(rsImported() + cCR + rsAdded(added), mtInformation, {mbOK}, 0);
    } catch (const Exception& e) {
        if (fTable->State() == dsEdit || fTable->State() == dsInsert) fTable->Cancel();
        YRKComCtrls::YRKMessageDlg(rsImportError() + cCR + e.Message(), mtError, {mbOK}, 0);
        result = false;
    }
    FillConcentrationList();
    return result;
}

void TCDSMixture::GasMixImport() {
    TCDSMixture* other = fLiquid ? dmGasMix::CDSMixGas() : dmGasMix::CDSMixLiq();
    if (!other || other == this || other->ClientDataSetMixture()->IsEmpty()) return;
    const QString name =
        other->ClientDataSetMixture()->FieldByName(QStringLiteral("ConcName"))->AsString();
    std::unique_ptr<tCustomMixCalc> mixture(fLiquid ? static_cast<tCustomMixCalc*>(new tLiqMixCalc)
                                                    : new tGasMixCalc);
    if (!other->GetConcentration(name, mixture.get())) return;
    InsertConcentration(name, mixture.get(), false, true);
}

void TCDSMixture::AGAGERGImport() {
    TCDSAGA* aga = dmAGA::CDSAGA();
    if (!aga || aga->ClientDataSetAGA()->IsEmpty()) return;
    const QString name =
        aga->ClientDataSetAGA()->FieldByName(QStringLiteral("ConcName"))->AsString();
    tAGAConcentration concentration;
    if (!aga->GetConcentration(name, &concentration)) return;
    const int32_t kind = concentration.CType();
    // The mixture computes with mole fractions: mass fractions weigh by the
    // molar masses, volume fractions by the compressibility factors.
    std::array<Extended, BasicDecl::cEnumCount<tAGAItems>> x{};
    Extended sum = 0, given = 0;
    for (int i = 0; i < int(x.size()); ++i) {
        const tAGAItems item = tAGAItems(i);
        const Extended c = concentration.GetC(item);
        if (!MathUtil::IsAvail(c) || c == 0) continue;
        given += c;
        switch (kind) {
        case 1:
            x[std::size_t(i)] = c / cAGA8MolMasses[item];
            break;
        case 2:
            x[std::size_t(i)] = c / cAGA8Z0C[item];
            break;
        case 3:
            x[std::size_t(i)] = c / cAGA8Z60F[item];
            break;
        default:
            x[std::size_t(i)] = c;
            break;
        }
        sum += x[std::size_t(i)];
    }
    // Converted fractions keep the sum the composition had.
    const Extended scale = kind == 0 || sum == 0 ? Extended(1) : given / sum;
    std::unique_ptr<tCustomMixCalc> mixture(fLiquid ? static_cast<tCustomMixCalc*>(new tLiqMixCalc)
                                                    : new tGasMixCalc);
    mixture->SetActive(false);
    for (int i = 0; i < int(x.size()); ++i)
        if (x[std::size_t(i)] != 0)
            mixture->SetMixtureComponent(aga->GetComponentName(tAGAItems(i)),
                                         x[std::size_t(i)] * scale);
    mixture->SetFractionType(kind == 1 ? ftMass : ftMolar);
    mixture->SortComponents();
    mixture->SetActive(true);
    InsertConcentration(name, mixture.get(), false, true);
}

// ---- the stores of the process -------------------------------------------------------

namespace dmGasMix {

namespace {
TCDSMixture& OwnGas() {
    static TCDSMixture store(false);
    return store;
}
TCDSMixture& OwnLiq() {
    static TCDSMixture store(true);
    return store;
}
std::atomic<TCDSMixture*> gGas{nullptr};
std::atomic<TCDSMixture*> gLiq{nullptr};
} // namespace

TMultiReadExclusiveWriteSynchronizer& ThreadSyncGasMix() {
    static TMultiReadExclusiveWriteSynchronizer lock;
    return lock;
}

TCDSMixture* CDSMixGas() {
    TCDSMixture* store = gGas.load();
    return store ? store : &OwnGas();
}

TCDSMixture* CDSMixLiq() {
    TCDSMixture* store = gLiq.load();
    return store ? store : &OwnLiq();
}

TCDSMixture* SetCDSMixGas(TCDSMixture* Value) {
    TCDSMixture* before = gGas.exchange(Value);
    return before ? before : &OwnGas();
}

TCDSMixture* SetCDSMixLiq(TCDSMixture* Value) {
    TCDSMixture* before = gLiq.exchange(Value);
    return before ? before : &OwnLiq();
}

void Initialize() {
    TMainOptions* options = UMainOptions::MainOptions();
    TCDSMixture* gas = CDSMixGas();
    TCDSMixture* liq = CDSMixLiq();
    bool publicOk = options->PermissionsPublic().CanRead;
    if (publicOk) {
        const QString folder = options->PublicTemplatePath();
        const bool gasOk = gas->LoadFromFile(folder);
        const bool liqOk = liq->LoadFromFile(folder);
        publicOk = gasOk && liqOk;
    }
    if (publicOk) {
        // The public folder is current already: nothing is loaded again.
        gas->SetPrivateStored(false);
        liq->SetPrivateStored(false);
    } else {
        for (TCDSMixture* store : {gas, liq}) {
            store->SetPrivateStored(true);
            store->SetDBPath(options->GetPrivateTemplatePath());
        }
    }
}

} // namespace dmGasMix
