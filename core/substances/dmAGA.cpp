/*
 * Keeps a table of named gas compositions in memory, loads and saves it as a file in a public or a
 * private folder, and keeps a second file of states noted around GERG calculations. Each post to
 * the main table passes BeforePostAGA, which checks the sum and computes the model flags; the
 * filter on these flags then decides which records and names are visible. Both folders share the
 * one table, so changing the folder saves the old content where allowed and loads the other.
 * Percentages are stored, whereas tAGAConcentration carries fractions of 1. The table's cursor,
 * filter and open edit are shared state under fLock, and the journal has its own fIssuesLock. The
 * functions in dmAGA hand out the store in use and load it at start.
 */
#include "core/substances/dmAGA.h"

#include "base/declarations/MathUtil.h"
#include "base/forms/UCheckComServer.h"
#include "base/forms/YRKComCtrls.h"
#include "base/procs/BasicProc.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/DateUtils.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/FloatFormat.h"
#include "base/rtl/FormatSettings.h"
#include "base/rtl/ResourceString.h"
#include "base/rtl/Translate.h"
#include "core/database/DMFQ8Cds.h"
#include "core/database/ExcelFile.h"
#include "core/substances/CDSSubstances.h"
#include "core/substances/dmAGADialogs.h"
#include "core/substances/uCompositionStore.h"
#include "core/substances/uExtSubstances.h"
#include "core/windows/UMainOptions.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <cmath>

// clang-format off
const TEnumArray<tAGAItems, Extended> cAGA8MolMasses{{
    16.043, 28.013, 44.01, 30.069, 44.096, 58.122, 58.122, 72.149, 72.149, 86.177, 100.2, 114.23,
    128.26, 142.28, 2.0159, 31.999, 28.01, 18.015, 34.081, 4.0026, 39.948}};
// Like the table above and the one below, indexed by tAGAItems. A change in the order of that
// enumeration must be repeated in all three, or values move to the wrong component without any
// compiler message.
const TEnumArray<tAGAItems, Extended> cAGA8Z0C{{
    0.997613277L, 0.999543528L, 0.993260907L, 0.990054414L, 0.978755958L, 0.959109933L,
    0.964461643L, 0.918L, 0.937L, 0.892L, 0.83L, 0.742L, 0.613L, 0.434L, 1.000612714L,
    0.999031573L, 0.999335908L, 0.93L, 0.9898884L, 1.000514322L, 0.999055771L}};
const TEnumArray<tAGAItems, Extended> cAGA8Z60F{{
    0.998032084L, 0.99971488L, 0.994388319L, 0.99160705L, 0.982169248L, 0.966388755L,
    0.970536722L, 0.937703633L, 0.948407367L, 0.9137777L, 0.8673332L, 0.804222L, 0.713592233L,
    0.589555L, 1.000595531L, 0.999244243L, 0.999537822L, 0.9455555L, 0.991532233L,
    1.000483118L, 0.999260723L}};
// clang-format on

namespace {

constinit const TResourceString rsCannotRead{
    u"rsAGACannotRead", u"Die Liste der Stoffgemische kann nicht gelesen werden."};
constinit const TResourceString rsSaveError{
    u"rsAGASaveError",
    u"Beim Speichern der Aenderungen in der Datenbank ist ein Fehler aufgetreten."};
// A format string, hence the doubled percent signs; the question that follows is shown as it
// stands and needs just one.
constinit const TResourceFormat<Extended> rsSumNot100{
    {u"rsAGASumNot100", u"Die Summe der Stoffanteile muss 100%% sein, ist aber %n%%."}};
constinit const TResourceString rsNormalize{
    u"rsAGANormalize", u"Moechten Sie die Stoffzusammensetzung auf 100% normalisieren?"};
constinit const TResourceString rsImported{u"rsAGAImported",
                                           u"Die Stoffgemische wurden erfolgreich importiert."};
constinit const TResourceFormat<int32_t> rsAdded{
    {u"rsAGAAdded", u"Es wurden %d Stoffgemische hinzugefuegt."}};
constinit const TResourceString rsImportError{
    u"rsAGAImportError", u"Ein Fehler beim Import der Stoffgemische ist aufgetreten:"};
constinit const TResourceFormat<QString> rsNameExists{
    {u"rsAGANameExists", u"Ein Stoffgemisch mit dem Namen '%s' existiert bereits."}};

constinit const TResourceFormat<QString> rsMismatch{
    {u"rsAGAMismatch", u"Die Stoffzusammensetzung %s Ihrer Berechnung stimmt nicht mit der "
                       u"Zusammensetzung aus der Datenbank ueberein.."}};
constinit const TResourceString rsYouCan{u"rsAGAYouCan", u"Sie koennen entweder..."};
constinit const TResourceString rsChoiceNew{
    u"rsAGAChoiceNew",
    u"das Stoffgemisch der Berechnung als neues Gemisch in die Datenbank eintragen."};
constinit const TResourceString rsChoiceOverwriteStored{
    u"rsAGAChoiceOverwriteStored",
    u"das Stoffgemisch der Datenbank mit den Werten der Berechnung ueberschreiben."};
constinit const TResourceString rsChoiceTakeStored{
    u"rsAGAChoiceTakeStored",
    u"das Stoffgemisch der Berechnung mit den Werten der Datenbank ueberschreiben."};
constinit const TResourceFormat<QString> rsCopyOf{{u"rsAGACopyOf", u"Kopie von %s"}};

const QString cCR = QStringLiteral("\r");
// Untranslated: the dialogs translate them.
const QString cNewComposition = QStringLiteral("Neues Stoffgemisch");
const QString cXlsTitle = QStringLiteral("Excel-Tabelle auswaehlen");
const QString cXlsFilter =
    QStringLiteral("Excel-Dateien(*.xls*)|*.xls*|Excel 97-2003-Arbeitsmappe(*.xls)|*.xls|"
                   "Excel-Arbeitsmappe(*.xlsx)|*.xlsx|Excel-Binaerarbeitsmappe(*.xlsb)|*.xlsb|"
                   "Excel-Arbeitsmappe mit Makros(*.xlsm)|*.xlsm|Alle Dateien (*.*)|*.*");
const QString cStoreFilter = QStringLiteral("ClientDataSet|*.cds");
const QString cStoreFile = QStringLiteral("AGA.CDS");
const QString cIssuesFile = QStringLiteral("GERGErrors.CDS");
const QString cIssuesTmp = QStringLiteral("GERGErrors.Tmp");
// Width of the name field. Names are cut to it before they are looked up, since a longer one would
// never match its own shortened record.
constexpr int32_t cNameSize = 30;
constexpr int cComponents = int(BasicDecl::cEnumCount<tAGAItems>);

// Field name of a component by its position in tAGAItems, so 3 gives X3. The names are part of the
// stored files: reordering the enumeration would reassign existing data.
QString XName(int i) {
    return QStringLiteral("X%1").arg(i);
}

using CompositionStore::IsCOMServer;
using CompositionStore::NowDateTime;
using CompositionStore::PermissionsOf;
using CompositionStore::WithSeparator;

// A failed post the user was already told about.
class EAGAPostRefused : public EAbort {
public:
    using EAbort::EAbort;
};

// The whole store while it lives, whatever the filter shows; afterwards the
// filter is back and the cursor stays on its record when that is visible.
class TAllRecords {
public:
    // The bookmark is taken before the filter goes, because changing the filter may move the
    // cursor. With no filter set, constructor and destructor both do nothing, which also makes
    // nested use harmless: the inner object finds the filter already off.
    explicit TAllRecords(TClientDataSet& Table) : fTable(Table), fFiltered(Table.Filtered()) {
        if (!fFiltered) return;
        const TBookmark mark = fTable.GetBookmark();
        fTable.SetFiltered(false);
        if (fTable.BookmarkValid(mark)) fTable.GotoBookmark(mark);
    }
    ~TAllRecords() {
        if (!fFiltered) return;
        // Nothing may leave the destructor: it also runs while another exception is unwinding, and
        // a second one would end the program.
        try {
            // An edit left open by a failure is not posted on the way out.
            if (fTable.State() == dsEdit || fTable.State() == dsInsert) fTable.Cancel();
            const TBookmark mark = fTable.GetBookmark();
            fTable.SetFiltered(true);
            if (fTable.BookmarkValid(mark)) fTable.GotoBookmark(mark);
        } catch (const Exception&) {
        }
    }
    // A copy would restore the filter a second time, possibly while the other object still needs
    // it off.
    TAllRecords(const TAllRecords&) = delete;
    TAllRecords& operator=(const TAllRecords&) = delete;

private:
    TClientDataSet& fTable;
    const bool fFiltered;
};

// Clears a model flag when the fraction (percent) lies above that model's
// limit; a value that is no number counts as within its limits.
void ModelLimits(tAGAItems Index, double X, bool& IsAGA8, bool& IsGERG2004) {
    if (std::isnan(X)) return;
    // The limit itself still belongs to the model: with a limit of 10, a fraction of 10 keeps the
    // flag and 10.1 clears it. The flags are only ever cleared here, so the caller sets them to
    // true first.
    if (X > double(BasicDecl::cAGA8MaxValues[Index])) IsAGA8 = false;
    if (X > 100) IsGERG2004 = false;
}

} // namespace

// Creates the five tables with their fields, hooks the checks into the main one and sets the model
// filter. No file is read yet.
TCDSAGA::TCDSAGA()
    : fAGA(std::make_unique<TClientDataSet>()), fStandard(std::make_unique<TClientDataSet>()),
      fNotUnicode(std::make_unique<TClientDataSet>()), fMerge(std::make_unique<TClientDataSet>()),
      fGERGIssues(std::make_unique<TClientDataSet>()) {
    fAGA->SetName(QStringLiteral("ClientDataSetAGA"));
    fStandard->SetName(QStringLiteral("ClientDataSetStandard"));
    fNotUnicode->SetName(QStringLiteral("ClientDataSetNotUnicode"));
    fGERGIssues->SetName(QStringLiteral("cdsGERGIssues"));
    fMerge->SetName(QStringLiteral("MergeCDSAGA"));
    DeclareLayout(*fAGA, true, false);
    DeclareLayout(*fStandard, true, false);
    DeclareLayout(*fNotUnicode, false, false);
    DeclareLayout(*fMerge, true, false);
    DeclareLayout(*fGERGIssues, true, true);
    // Only the main table gets these hooks. Rows posted to the import and helper tables are not
    // checked for their sum there.
    fAGA->BeforePost = [this](TDataSet& Table) {
        BeforePostAGA(static_cast<TClientDataSet&>(Table));
    };
    fAGA->AfterPost = [this](TDataSet& Table) {
        // Keeps the next free number above every posted one: with 5 as the next number, posting a
        // record numbered 12 raises it to 13.
        fNextNo = std::max(fNextNo, Table.FieldByName(QStringLiteral("ConcNo"))->AsInteger() + 1);
        FDataChanged = true;
    };
    fAGA->AfterDelete = [this](TDataSet&) { FDataChanged = true; };
    InitFloatFields();
    // GERG-2004 mode.
    fAGA8 = true;
    // SetAGA8 returns at once when the mode does not change. The flag is therefore set to the
    // opposite first, so that this call really installs the filter.
    SetAGA8(false);
}

TCDSAGA::~TCDSAGA() = default;

// One layout for all five tables, so records can be moved between them by field name. They differ
// in the type of the name field, 8-bit for older files, and in the two extra fields of the
// journal.
void TCDSAGA::DeclareLayout(TClientDataSet& Table, bool WideNames, bool Problems) {
    TFieldDefs& defs = Table.FieldDefs();
    defs.Clear();
    defs.Add(QStringLiteral("ConcNo"), ftInteger);
    defs.Add(QStringLiteral("ConcName"), WideNames ? ftWideString : ftString, cNameSize);
    defs.Add(QStringLiteral("ConcType"), ftInteger);
    defs.Add(QStringLiteral("LastUsed"), ftDate);
    for (int i = 0; i < cComponents; ++i)
        defs.Add(XName(i), ftFloat);
    // Stored, computed before every post.
    defs.Add(QStringLiteral("XSum"), ftFloat);
    defs.Add(QStringLiteral("IsAGA8"), ftBoolean);
    defs.Add(QStringLiteral("IsGERG2004"), ftBoolean);
    if (Problems) {
        defs.Add(QStringLiteral("p"), ftFloat);
        defs.Add(QStringLiteral("t"), ftFloat);
    }
    Table.CreateDataSet();
}

// ---- calculated fields and posting ---------------------------------------------------

void TCDSAGA::CalcFields(TClientDataSet& Table) {
    // Recomputes the sum and both model flags from the component fields of the current record. The
    // table must be in an edit or insert state, as the results are written into the same record.
    double sum = 0;
    bool isAGA8 = true, isGERG = true;
    try {
        for (int i = 0; i < cComponents; ++i) {
            TField* field = Table.FieldByName(XName(i));
            if (field->IsNull()) continue;
            const double x = field->AsFloat();
            sum += x;
            ModelLimits(tAGAItems(i), x, isAGA8, isGERG);
        }
        // A composition without content gets a null sum instead of 0. BeforePostAGA and Normalize
        // take null as the sign that there is nothing to check or to divide by.
        if (sum > 0)
            Table.FieldByName(QStringLiteral("XSum"))->SetAsFloat(sum);
        else
            Table.FieldByName(QStringLiteral("XSum"))->Clear();
    } catch (const Exception&) {
        Table.FieldByName(QStringLiteral("XSum"))->Clear();
    }
    Table.FieldByName(QStringLiteral("IsAGA8"))->SetAsBoolean(isAGA8);
    Table.FieldByName(QStringLiteral("IsGERG2004"))->SetAsBoolean(isGERG);
}

// Completes and checks a record before it is stored; throwing here keeps the post from happening.
// It may change the record, as it assigns the number, clears zeros and scales the fractions if the
// user agrees.
void TCDSAGA::BeforePostAGA(TClientDataSet& Table) {
    Table.FieldByName(QStringLiteral("LastUsed"))->SetAsDateTime(NowDateTime());
    TField* no = Table.FieldByName(QStringLiteral("ConcNo"));
    // A null number also reads as 0, so a freshly appended record is numbered here.
    if (no->AsInteger() == 0) no->SetAsInteger(fNextNo);
    for (int i = 0; i < cComponents; ++i) {
        TField* field = Table.FieldByName(XName(i));
        // Zero and null mean the same for a component; storing null keeps one form for both.
        if (!field->IsNull() && field->AsFloat() == 0) field->Clear();
    }
    CalcFields(Table);
    TField* sumField = Table.FieldByName(QStringLiteral("XSum"));
    if (sumField->IsNull()) return;
    const Extended sum = sumField->AsFloat();
    if (MathUtil::Equal(sum, 100, 8)) return;
    // With questions switched off, the caller gets the text as an exception and no dialog appears.
    if (!fAskOnPost) throw EDatabaseError(rsSumNot100(sum));
    // Sums that failed the check above but pass this one may be normalised; those further off are
    // refused.
    if (MathUtil::Equal(sum, 100, 1.5)) {
        if (YRKComCtrls::YRKMessageDlg(rsSumNot100(sum) + cCR + rsNormalize(), mtWarning,
                                       mbOKCancel, 0) != mrOk)
            throw EAGAPostRefused();
        for (int i = 0; i < cComponents; ++i) {
            TField* field = Table.FieldByName(XName(i));
            // With a sum of 98, a component of 49 becomes 49 * 100 / 98 = 50. The sum was read
            // before the loop and stays fixed while the fields change.
            if (!field->IsNull()) field->SetAsFloat(field->AsFloat() * 100 / double(sum));
        }
        // Scaling can lift a component over a model limit, so the flags have to be computed again
        // along with the sum.
        CalcFields(Table);
        return;
    }
    YRKComCtrls::YRKMessageDlg(rsSumNot100(sum), mtError, {mbOK}, 0);
    // The user has seen the reason by now. This exception type lets callers cancel the record
    // without a second message.
    throw EAGAPostRefused();
}

void TCDSAGA::CheckDataSetState() {
    // Fields can be written only in an edit or insert state. One that is already open is
    // continued, so earlier unposted changes stay part of it.
    if (fAGA->State() != dsEdit && fAGA->State() != dsInsert) fAGA->Edit();
}

// Leaves the edit open; the change reaches the store with a later post, which stamps the time
// anew.
void TCDSAGA::Touch() {
    TSyncWriteLocker lock(fLock);
    CheckDataSetState();
    fAGA->FieldByName(QStringLiteral("LastUsed"))->SetAsDateTime(NowDateTime());
}

void TCDSAGA::Normalize() {
    TSyncReadLocker lock(fLock);
    CheckDataSetState();
    // The stored sum dates from the last post and may not match fields edited since, so it is
    // computed afresh.
    CalcFields(*fAGA);
    TField* sumField = fAGA->FieldByName(QStringLiteral("XSum"));
    // A null sum means no positive total, which leaves nothing to scale and avoids a division by
    // zero.
    if (sumField->IsNull()) return;
    const double sum = sumField->AsFloat();
    for (int i = 0; i < cComponents; ++i) {
        TField* field = fAGA->FieldByName(XName(i));
        // Only the fractions change here; sum and flags follow in the next post. A component of 40
        // in a sum of 80 becomes 50.
        if (!field->IsNull()) field->SetAsFloat(field->AsFloat() * 100 / sum);
    }
}

// Percentage of the current record. A null field gives 0, and so does a field that cannot be read.
Extended TCDSAGA::GetX(tAGAItems Index) {
    TSyncReadLocker lock(fLock);
    try {
        return fAGA->FieldByName(XName(Index))->AsFloat();
    } catch (const Exception&) {
        return 0;
    }
}

// Values that are not available pass, since the callers that write fields store them as null.
void TCDSAGA::CheckMaxValue(tAGAItems Index, Extended Value) const {
    const Extended maxValue = MaxValue(Index);
    // The same refusal the table gives for an integer out of range.
    if (MathUtil::IsAvail(Value) && Value > maxValue)
        throw EDatabaseError(
            QStringLiteral("%1 is not a valid value for field '%2'. The allowed range is %3 to %4")
                .arg(Rtl::FloatToStr(Value), XName(Index), Rtl::FloatToStr(0),
                     Rtl::FloatToStr(maxValue)));
}

void TCDSAGA::SetX(tAGAItems Index, Extended Value) {
    TSyncWriteLocker lock(fLock);
    // Checked before the edit is opened, so a refused value leaves the record and its state
    // untouched.
    CheckMaxValue(Index, Value);
    CheckDataSetState();
    TField* field = fAGA->FieldByName(XName(Index));
    if (!MathUtil::IsAvail(Value) || Value == 0)
        field->Clear();
    else
        field->SetAsExtended(Value);
}

// The limit follows the active model: the component's own one in AGA8 mode, otherwise 100 percent.
Extended TCDSAGA::MaxValue(tAGAItems Index) const {
    return fAGA8 ? BasicDecl::cAGA8MaxValues[Index] : Extended(100);
}

void TCDSAGA::InitFloatFields() {
    // Holds the decimal separator valid at the time of the call; after a change of the format
    // settings it has to be called again.
    fValidChars = QStringLiteral("+-0123456789Ee") + Rtl::FormatSettings().DecimalSeparator;
}

bool TCDSAGA::IsValidChar(const QString& FieldName, QChar Char) const {
    for (const TClientDataSet* table :
         {fAGA.get(), fStandard.get(), fNotUnicode.get(), fMerge.get(), fGERGIssues.get()}) {
        // The first table that knows the field decides. The journal is in the list because p and t
        // exist only there. Fields that are not floating point, and unknown names, accept any
        // character.
        if (const TField* field = table->FindField(FieldName))
            return field->DataType() != ftFloat || fValidChars.contains(Char);
    }
    return true;
}

QString TCDSAGA::DisplayLabel(const QString& FieldName) const {
    for (int i = 0; i < cComponents; ++i)
        if (FieldName.compare(XName(i), Qt::CaseInsensitive) == 0)
            return GetComponentName(tAGAItems(i));
    if (FieldName.compare(QStringLiteral("XSum"), Qt::CaseInsensitive) == 0)
        return Rtl::Translate(QStringLiteral("Summe"));
    if (FieldName.compare(QStringLiteral("IsAGA8"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("AGA8");
    if (FieldName.compare(QStringLiteral("IsGERG2004"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("GERG");
    return FieldName;
}

// The translated built-in name is the starting point and the fallback; the substance database may
// replace it by its own name, looked up with the CAS number as well.
QString TCDSAGA::GetComponentName(tAGAItems Index) const {
    const QString name = Rtl::Translate(QString::fromUtf16(BasicDecl::cAGAItems[Index]));
    if (TDataModuleCDSSubstance* db = CDSSubstances::CDSSubstance()) {
        const QString named =
            db->TranslatedSubstanceName(name, QString::fromUtf16(BasicDecl::cAGACasNos[Index]));
        // A database that does not know the component yet.
        if (!named.isEmpty()) return named;
    }
    return name;
}

// ---- names and filter ----------------------------------------------------------------

void TCDSAGA::FillConcentrationList() {
    // Takes the names from the records the filter lets through, so the list fits the active model.
    // It walks the shared cursor, hence the write lock and the bookmark that brings the cursor
    // back.
    TSyncWriteLocker lock(fLock);
    fConcentrationList.clear();
    const TBookmark mark = fAGA->GetBookmark();
    for (fAGA->First(); !fAGA->Eof(); fAGA->Next())
        fConcentrationList.append(fAGA->FieldByName(QStringLiteral("ConcName"))->AsString());
    if (fAGA->BookmarkValid(mark)) fAGA->GotoBookmark(mark);
}

// Returns a reference to the member, whose content changes with the next refill. Callers that
// store or delete compositions while reading it need a copy.
const QStringList& TCDSAGA::ConcentrationList() {
    if (fConcentrationList.isEmpty()) FillConcentrationList();
    return fConcentrationList;
}

void TCDSAGA::SetAGA8(bool Value) {
    if (Value == fAGA8) return;
    TSyncWriteLocker lock(fLock);
    fAGA8 = Value;
    // An open edit has to be settled before the filter changes, as its record may vanish from
    // view.
    fAGA->CheckBrowseMode();
    fAGA->SetFilter(Value ? QStringLiteral("IsAGA8 = 'true'")
                          : QStringLiteral("IsGERG2004 = 'true'"));
    fAGA->SetFiltered(true);
    // The names depend on the filter, so the old list is wrong from here on.
    FillConcentrationList();
}

bool TCDSAGA::NameExists(const QString& Name) {
    // Over the whole store, whatever the filter shows.
    const TAllRecords all(*fAGA);
    return LocateName(Name);
}

// Ignores case and moves the cursor to the match. It searches what the filter shows; callers that
// mean the whole store hold a TAllRecords around it.
bool TCDSAGA::LocateName(const QString& Name) {
    return fAGA->Locate(QStringLiteral("ConcName"), Name, {loCaseInsensitive});
}

// Tests candidates against the whole store, so that a name hidden by the filter is not given out
// twice.
QString TCDSAGA::FreeName(const QString& Name) {
    return CompositionStore::FreeName(Name, cNameSize,
                                      [this](const QString& Other) { return NameExists(Other); });
}

QString TCDSAGA::ProposeName(const QString& Name) {
    return CompositionStore::ProposeName(
        Name, cNewComposition, cNameSize,
        [this](const QString& Other) { return NameExists(Other); });
}

// ---- compositions --------------------------------------------------------------------

void TCDSAGA::ReadCurrent(tAGAConcentration* Concentration) {
    // Expects the cursor on the wanted record and reads it without moving.
    Concentration->SetCType(fAGA->FieldByName(QStringLiteral("ConcType"))->AsInteger());
    for (int i = 0; i < cComponents; ++i) {
        try {
            // Percent to fraction: a stored 95 becomes 0.95, and a null field becomes 0.
            Concentration->SetC(tAGAItems(i), fAGA->FieldByName(XName(i))->AsFloat() / 100);
        } catch (const Exception&) {
            // An unreadable value is marked as not available, so it cannot pass for a real zero.
            Concentration->SetC(tAGAItems(i), MathUtil::NA());
        }
    }
}

// Fills the caller's object and returns false, leaving it unchanged, if the name is unknown. The
// cursor moves to the record found, which is why a read needs the write lock.
bool TCDSAGA::GetConcentration(const QString& Name, tAGAConcentration* Concentration) {
    TSyncWriteLocker lock(fLock);
    if (!Concentration) return false;
    const TAllRecords all(*fAGA);
    if (!LocateName(Name)) return false;
    ReadCurrent(Concentration);
    return true;
}

bool TCDSAGA::InsertConcentration(const QString& Name, tAGAConcentration* Concentration,
                                  bool UseSuffix) {
    // Works on a copy of the name, so the caller does not learn of a suffix; StoreConcentration
    // reports it.
    QString name = Name;
    return StoreConcentration(name, Concentration, UseSuffix, true);
}

// Appends the composition as a new record in the table without saving the file. With CheckName
// off, a second record of the same name is allowed, which MergeConcentrations needs while it
// replaces one. Name takes the stored name only on success.
bool TCDSAGA::StoreConcentration(QString& Name, tAGAConcentration* Concentration, bool UseSuffix,
                                 bool CheckName) {
    TSyncWriteLocker lock(fLock);
    if (!Concentration) return false;
    QString name = Name.left(cNameSize);
    if (CheckName && NameExists(name)) {
        if (!UseSuffix) {
            YRKComCtrls::YRKMessageDlg(rsNameExists(name), mtError, {mbOK}, 0);
            return false;
        }
        // With UseSuffix a taken name is replaced by a free one instead of refusing the
        // composition.
        name = ProposeName(name);
    }
    try {
        fAGA->CheckBrowseMode();
        fAGA->Append();
        fAGA->FieldByName(QStringLiteral("ConcName"))->SetAsString(name);
        fAGA->FieldByName(QStringLiteral("ConcType"))->SetAsInteger(Concentration->CType());
        for (int i = 0; i < cComponents; ++i) {
            const Extended c = Concentration->GetC(tAGAItems(i));
            TField* field = fAGA->FieldByName(XName(i));
            // The fraction 0.25 is stored as 25; zero and not available both become null.
            if (MathUtil::IsAvail(c) && c != 0)
                field->SetAsExtended(c * 100);
            else
                field->Clear();
        }
        fAGA->Post();
    } catch (const EAGAPostRefused&) {
        // The user has been told already, so the open insert is discarded in silence. Other
        // failures below are shown first hand.
        fAGA->Cancel();
        return false;
    } catch (const Exception& e) {
        fAGA->Cancel();
        YRKComCtrls::YRKMessageDlg(rsSaveError() + cCR + e.Message(), mtError, {mbOK}, 0);
        return false;
    }
    // Counts successful stores. MoveConcentration compares it to learn whether a record was really
    // added.
    ++fStoredCount;
    Name = name;
    FillConcentrationList();
    return true;
}

// Reads the record in percent, unlike GetConcentration, and finds only what the current filter
// shows. Null components come back as 0.
bool TCDSAGA::ReadComposition(const QString& Name, TStoredComposition& Result) {
    TSyncWriteLocker lock(fLock);
    fAGA->CheckBrowseMode();
    if (!LocateName(Name)) return false;
    Result.Name = fAGA->FieldByName(QStringLiteral("ConcName"))->AsString();
    for (int i = 0; i < cComponents; ++i) {
        const TField* field = fAGA->FieldByName(XName(i));
        Result.X[std::size_t(i)] = field->IsNull() ? Extended(0) : field->AsExtended();
    }
    Result.ConcType = fAGA->FieldByName(QStringLiteral("ConcType"))->AsInteger();
    Result.LastUsed = fAGA->FieldByName(QStringLiteral("LastUsed"))->AsDateTime();
    Result.IsAGA8 = fAGA->FieldByName(QStringLiteral("IsAGA8"))->AsBoolean();
    Result.IsGERG2004 = fAGA->FieldByName(QStringLiteral("IsGERG2004"))->AsBoolean();
    return true;
}

void TCDSAGA::WriteComposition(const QString& Name, const TPercents& X, int32_t ConcType,
                               bool Ask) {
    TSyncWriteLocker lock(fLock);
    const QString name = Name.left(cNameSize);
    // The sum the post checks: the fractions that are stored.
    Extended sum = 0;
    // Computed up front for the error text: after a refused post the record is gone and its sum
    // with it. Values that are not available would spoil the total and are left out, as they are
    // in the table.
    for (const Extended x : X)
        if (MathUtil::IsAvail(x) && x != 0) sum += x;
    const bool askBefore = fAskOnPost;
    // Decides whether BeforePostAGA may show dialogs during this one write. Each way out below
    // puts the former setting back.
    fAskOnPost = Ask;
    // A refused or failed post leaves neither the record nor the mode behind.
    const auto rollBack = [&] {
        fAskOnPost = askBefore;
        if (fAGA->State() == dsEdit || fAGA->State() == dsInsert) fAGA->Cancel();
    };
    try {
        // Lives inside the try block, so the filter is restored before a handler or the final
        // refill of the names runs.
        const TAllRecords all(*fAGA);
        fAGA->CheckBrowseMode();
        // An existing name is overwritten, otherwise a record is added. The search covers hidden
        // records too, or a composition outside the active model would be stored twice.
        if (LocateName(name)) {
            fAGA->Edit();
        } else {
            fAGA->Append();
            fAGA->FieldByName(QStringLiteral("ConcName"))->SetAsString(name);
        }
        fAGA->FieldByName(QStringLiteral("ConcType"))->SetAsInteger(ConcType);
        for (int i = 0; i < cComponents; ++i) {
            const Extended x = X[std::size_t(i)];
            // Throws in the middle of the open edit; the rollback then discards the components
            // written so far.
            CheckMaxValue(tAGAItems(i), x);
            TField* field = fAGA->FieldByName(XName(i));
            if (!MathUtil::IsAvail(x) || x == 0)
                field->Clear();
            else
                field->SetAsExtended(x);
        }
        fAGA->Post();
    } catch (const EAGAPostRefused&) {
        rollBack();
        // Turns the silent refusal into an error with the sum in its text, so callers see a
        // failure in both modes.
        throw EDatabaseError(rsSumNot100(sum));
    } catch (...) {
        rollBack();
        throw;
    }
    fAskOnPost = askBefore;
    ++fStoredCount;
    FillConcentrationList();
    // Comes after the post and the refill: if the save fails, the record is in memory already and
    // still waits for a later save.
    SaveToFile();
}

bool TCDSAGA::DeleteComposition(const QString& Name) {
    TSyncWriteLocker lock(fLock);
    fAGA->CheckBrowseMode();
    // Searches within the filter, so a composition hidden by the active model is reported as not
    // found and stays.
    if (!LocateName(Name)) return false;
    fAGA->Delete();
    FillConcentrationList();
    SaveToFile();
    return true;
}

QString TCDSAGA::SumNot100(Extended Sum) {
    return rsSumNot100(Sum);
}

// Tells which models a composition would fit without touching the table. It throws if a component
// exceeds the limit of the active mode.
void TCDSAGA::ModelFlags(const TPercents& X, bool& IsAGA8, bool& IsGERG2004) const {
    IsAGA8 = true;
    IsGERG2004 = true;
    for (int i = 0; i < cComponents; ++i) {
        const Extended x = X[std::size_t(i)];
        CheckMaxValue(tAGAItems(i), x);
        if (MathUtil::IsAvail(x)) ModelLimits(tAGAItems(i), double(x), IsAGA8, IsGERG2004);
    }
}

// Three outcomes: Found false for an unknown name, Found true with false for a record that
// differs, and true for an equal one. Callers have to look at Found before they take false for a
// mismatch.
bool TCDSAGA::CheckConcentration(const QString& Name, tAGAConcentration* Concentration,
                                 bool& Found) {
    TSyncWriteLocker lock(fLock);
    const TAllRecords all(*fAGA);
    Found = LocateName(Name);
    if (!Found || !Concentration) return false;
    if (fAGA->FieldByName(QStringLiteral("ConcType"))->AsInteger() != Concentration->CType())
        return false;
    for (int i = 0; i < cComponents; ++i) {
        // A null field reads as 0.
        const Extended stored = fAGA->FieldByName(XName(i))->AsFloat();
        // The table holds percent, so the fraction is scaled before comparing: a stored 25 matches
        // 0.25.
        if (!MathUtil::Equal(stored, Concentration->GetC(tAGAItems(i)) * 100, 8)) return false;
    }
    return true;
}

// Brings a calculation's composition in line with the record of the same name in the current
// store. Equal or unknown compositions need no question. The result tells whether the name,
// possibly changed on the way, exists here afterwards, and Cancel that the user stopped or storing
// failed.
bool TCDSAGA::MergeConcentrations(QString& Name, tAGAConcentration* Concentration, bool& Cancel) {
    TSyncWriteLocker lock(fLock);
    Cancel = false;
    if (!Concentration) return false;
    bool found = false;
    if (!CheckConcentration(Name, Concentration, found) && found) {
        // Stays 0 for a COM server, where no dialog may appear: the composition is then added
        // under a new name and nothing stored is overwritten.
        int32_t choice = 0;
        if (!IsCOMServer()) {
            // The order of these lines fixes the numbers in the switch below: 0 adds, 1 overwrites
            // the stored one, 2 takes the stored one.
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
        case 1: {
            // The new record first: a refused post must not cost the stored one.
            int32_t oldNo = 0;
            {
                const TAllRecords all(*fAGA);
                if (LocateName(Name))
                    oldNo = fAGA->FieldByName(QStringLiteral("ConcNo"))->AsInteger();
            }
            // The name check is off because the old record still holds this name; for a moment
            // both exist.
            Cancel = !StoreConcentration(Name, Concentration, false, false);
            if (!Cancel) {
                const TBookmark stored = fAGA->GetBookmark();
                try {
                    const TAllRecords all(*fAGA);
                    // Deleted by number, as the name now matches two records and could hit the new
                    // one.
                    if (fAGA->Locate(QStringLiteral("ConcNo"), oldNo)) fAGA->Delete();
                    if (fAGA->BookmarkValid(stored)) fAGA->GotoBookmark(stored);
                } catch (const Exception& e) {
                    // The new record is stored by now, so a failure to remove the old one is
                    // reported without setting Cancel.
                    YRKComCtrls::YRKMessageDlg(rsSaveError() + cCR + e.Message(), mtError, {mbOK},
                                               0);
                }
                FillConcentrationList();
            }
            break;
        }
        case 2:
            // Here the calculation changes, not the store: the stored values are written into the
            // caller's object.
            GetConcentration(Name, Concentration);
            break;
        default:
            Cancel = !StoreConcentration(Name, Concentration, true, true);
            break;
        }
    }
    return NameExists(Name);
}

// Looks in the public store first, then in the private one, and adds the composition if neither
// has it. Cancel in any step ends the search. Afterwards the store remains on the folder used
// last, so callers must not expect the previous one.
void TCDSAGA::CompareConcentrations(QString& Name, tAGAConcentration* Concentration, bool& Cancel) {
    Cancel = false;
    if (Name.isEmpty() || !Concentration) return;
    TSyncWriteLocker lock(fLock);
    bool found = false;
    if (PermissionsOf(false).CanRead) {
        SetPrivateStored(false);
        found = MergeConcentrations(Name, Concentration, Cancel);
    }
    if (!found && !Cancel) {
        SetPrivateStored(true);
        found = MergeConcentrations(Name, Concentration, Cancel);
    }
    // A new composition goes to the public store if that can be written, otherwise to the private
    // one, which is current at this point.
    if (!found && !Cancel && FolderWritable(false)) SetPrivateStored(false);
    if (!found && !Cancel) StoreConcentration(Name, Concentration, true, true);
}

bool TCDSAGA::CopyConcentration() {
    TSyncWriteLocker lock(fLock);
    if (fAGA->IsEmpty()) return false;
    fAGA->CheckBrowseMode();
    tAGAConcentration copy;
    ReadCurrent(&copy);
    // Only a proposal: it is cut to the field width, and a suffix is found if a copy of that name
    // exists.
    QString name = rsCopyOf(fAGA->FieldByName(QStringLiteral("ConcName"))->AsString());
    return StoreConcentration(name, &copy, true, true);
}

// Moves the current record to the other folder. As both share one table, it is read into a local
// object, the folder is switched, the record stored, and the folder switched back before the
// original is deleted. A failure on the way leaves the original in place.
bool TCDSAGA::MoveConcentration() {
    TSyncWriteLocker lock(fLock);
    if (fAGA->IsEmpty()) return false;
    tAGAConcentration moved;
    int32_t sourceNo = 0;
    QString name;
    try {
        fAGA->CheckBrowseMode();
        ReadCurrent(&moved);
        sourceNo = fAGA->FieldByName(QStringLiteral("ConcNo"))->AsInteger();
        name = fAGA->FieldByName(QStringLiteral("ConcName"))->AsString();
        // Must come before the switch: loading the other folder replaces the table, and changes
        // not yet saved would be lost.
        SaveToFile();
    } catch (const Exception&) {
        // Reported by the save.
        return false;
    }
    const bool fromPrivate = FPrivateStored;
    const int64_t storedBefore = fStoredCount;
    bool cancel = false;
    bool there = false;
    try {
        // From here the table holds the target folder, and cursor and bookmarks of the source are
        // void.
        SetPrivateStored(!fromPrivate);
        there = MergeConcentrations(name, &moved, cancel);
        if (!there && !cancel) there = StoreConcentration(name, &moved, true, true);
        SaveToFile();
    } catch (const Exception&) {
        // Reported by the save; the source keeps its record.
        there = false;
    }
    // Tells whether a new record was added. If the target already held an equal composition,
    // nothing is added and the result is false, though the source record is still removed.
    const bool stored = fStoredCount != storedBefore;
    SetPrivateStored(fromPrivate);
    // Removed from the source only once the other store holds it; by its
    // number, as the name may have changed on the way.
    if (!cancel && there) {
        try {
            const TAllRecords all(*fAGA);
            // The number read before the switch still fits, since the source was saved then and
            // has just been loaded again.
            if (fAGA->Locate(QStringLiteral("ConcNo"), sourceNo)) {
                fAGA->Delete();
                SaveToFile();
            }
        } catch (const Exception&) {
        }
        FillConcentrationList();
    }
    return stored;
}

// ---- files ---------------------------------------------------------------------------

bool TCDSAGA::FolderWritable(bool Private) const {
    return CompositionStore::FolderWritable(Private);
}

bool TCDSAGA::CanSave() const {
    // Two conditions: the folder permits writing, and no failed load or save has barred this
    // store. Index 1 is the private store and 0 the public one.
    return FolderWritable(FPrivateStored) && fCanSave[FPrivateStored ? 1 : 0];
}

bool TCDSAGA::CanMove() const {
    // Asks about the other store, the target of a move, hence the reversed index.
    return FolderWritable(!FPrivateStored) && fCanSave[FPrivateStored ? 0 : 1];
}

void TCDSAGA::SetCanSave(bool Value) {
    fCanSave[FPrivateStored ? 1 : 0] = Value;
}

bool TCDSAGA::LoadFromFile(const QString& Folder) {
    TSyncWriteLocker lock(fLock);
    // An empty folder means loading again from the current one.
    if (!Folder.isEmpty()) fDBPath = WithSeparator(Folder);
    const QString fileName = DBClient::TableFileName(fDBPath, cStoreFile);
    bool result = true;
    try {
        // An open edit is discarded, as its record is about to be replaced.
        fAGA->Cancel();
        bool writeBack = false;
        if (!QFileInfo::exists(fileName)) {
            // No store yet: an empty one.
            fAGA->EmptyDataSet();
            writeBack = true;
        } else {
            try {
                fAGA->LoadFromFile(fileName);
            } catch (const Exception&) {
                // An older store with 8-bit names is converted; any other
                // unreadable file is kept as it is.
                fNotUnicode->EmptyDataSet();
                fNotUnicode->LoadFromFile(fileName);
                fStandard->EmptyDataSet();
                if (!TDataModuleFQ8CDS::TransferData(fNotUnicode.get(), fStandard.get()))
                    throw EDatabaseError(rsCannotRead());
                fAGA->EmptyDataSet();
                // The old names pass through fStandard, which has the wide layout, so a failed
                // conversion does not leave the main table half filled.
                fAGA->MoveDataFrom(*fStandard);
                writeBack = true;
            }
        }
        // Makes the loaded records the base state; otherwise they would count as changes and the
        // next save would write an unchanged store.
        fAGA->MergeChangeLog();
        if (writeBack && CanSave()) {
            try {
                fAGA->SaveToFile(fileName);
            } catch (const Exception&) {
                // The data are loaded and usable, so the load still succeeds; only saving is
                // barred for this store.
                SetCanSave(false);
            }
        }
        const bool filtered = fAGA->Filtered();
        // The highest number may belong to a record the filter hides. Counting only visible ones
        // could give out a number twice, and records are deleted by number.
        fAGA->SetFiltered(false);
        fAGA->SetIndexFieldNames(QStringLiteral("ConcNo"));
        fNextNo = CompositionStore::NextNumber(*fAGA);
        fAGA->SetFiltered(filtered);
        fConcentrationList.clear();
        FillConcentrationList();
    } catch (const Exception& e) {
        // The unreadable file stays untouched: an empty store that is not saved.
        CompositionStore::EmptyStore(*fAGA);
        fNextNo = 1;
        fConcentrationList.clear();
        SetCanSave(false);
        YRKComCtrls::YRKMessageDlg(rsCannotRead() + cCR + e.Message(), mtError, {mbOK}, 0);
        result = false;
    }
    // Filling the table may have run the hooks that set this flag, so it is reset last.
    FDataChanged = false;
    return result;
}

bool TCDSAGA::SaveToFile() {
    TSyncWriteLocker lock(fLock);
    // Comes before the test for changes, so an open edit is not overlooked.
    CompositionStore::PostPending(*fAGA);
    // With nothing changed this is a success without writing the file.
    if (fAGA->ChangeCount() == 0 && !FDataChanged) return true;
    return SaveToFile(fDBPath);
}

bool TCDSAGA::SaveToFile(const QString& Folder) {
    TSyncWriteLocker lock(fLock);
    // A store without a folder has nowhere to go: never the current folder.
    if (Folder.trimmed().isEmpty()) return false;
    const QString fileName = DBClient::TableFileName(WithSeparator(Folder), cStoreFile);
    CompositionStore::SaveTable(*fAGA, fileName, rsSaveError());
    // Reached only when the table was written; if the save throws, the changes still count as
    // unsaved.
    FDataChanged = false;
    return true;
}

void TCDSAGA::SetDBPath(const QString& Folder) {
    const QString folder = WithSeparator(Folder);
    // The folder in use is not loaded again, which would discard its unsaved changes.
    if (folder == fDBPath) return;
    // Loading the other folder would drop what was stored here since the
    // last save.
    if (!fDBPath.isEmpty() && CanSave()) {
        try {
            SaveToFile();
        } catch (const Exception&) {
            // Reported by the save.
        }
    }
    LoadFromFile(folder);
    // Each folder has its own journal, which has to change together with the store.
    LoadGERGIssues(folder);
}

void TCDSAGA::SetPrivateStored(bool Value) {
    // Without a path nothing has been loaded yet, so the first call goes through even if the flag
    // already has the wanted value.
    if (Value == FPrivateStored && !fDBPath.isEmpty()) return;
    FPrivateStored = Value;
    SetDBPath(CompositionStore::TemplatePath(Value));
}

// ---- imports ------------------------------------------------------------------------

void TCDSAGA::MergeFromSheet(const TSheetCells& Sheet) {
    fMerge->Cancel();
    fMerge->EmptyDataSet();
    if (!Sheet.Text || !Sheet.Number) return;
    const auto hasText = [&](int32_t Row, int32_t Column) {
        return !Sheet.Text(Row, Column).trimmed().isEmpty();
    };
    // Needs a name in row 2, column 1. A sheet with headings in both columns 3 and 4 is not taken,
    // and the import table stays empty.
    if (!hasText(2, 1) || (hasText(1, 3) && hasText(1, 4))) return;
    // The components start in column 4 if it has a heading, otherwise in column 5. In the second
    // case component 2 is read from column 7.
    const int32_t first = hasText(1, 4) ? 4 : 5;
    // Row 1 holds the headings, and the first row without a name ends the list; rows after a gap
    // are not read.
    for (int32_t row = 2; hasText(row, 1); ++row) {
        try {
            fMerge->Append();
            fMerge->FieldByName(QStringLiteral("ConcNo"))->SetAsInteger(row - 1);
            fMerge->FieldByName(QStringLiteral("ConcName"))->SetAsString(Sheet.Text(row, 1));
            fMerge->FieldByName(QStringLiteral("ConcType"))->SetAsInteger(0);
            for (int i = 0; i < cComponents; ++i) {
                // Empty cells stay null, just as absent components do in the store.
                if (!hasText(row, first + i)) continue;
                const Extended x = Sheet.Number(row, first + i);
                if (MathUtil::IsAvail(x)) fMerge->FieldByName(XName(i))->SetAsExtended(x);
            }
            fMerge->Post();
        } catch (const Exception&) {
            // A row that cannot be taken is left out.
            if (fMerge->State() == dsInsert) fMerge->Cancel();
        }
    }
}

bool TCDSAGA::MergeCDSFromXls(const QString& FileName) {
    fMerge->Cancel();
    fMerge->EmptyDataSet();
    try {
        const TExcelFile workbook(FileName);
        TSheetCells sheet;
        sheet.Text = [&workbook](int32_t Row, int32_t Column) {
            return workbook.GetStringFromCell(Row, Column);
        };
        sheet.Number = [&workbook](int32_t Row, int32_t Column) -> Extended {
            TCellValue value = workbook.GetCellValue(Row, Column);
            // A formula counts with its result, so computed fractions can be imported.
            if (value.IsFormula()) value = value.AsFormula();
            if (value.IsNumber()) return value.AsNumber();
            // A number typed as text.
            bool ok = false;
            // Reads the decimal point whatever the language: "12.5" gives 12.5, while "12,5" is no
            // number here and leaves the component null.
            const double x = value.Text.trimmed().toDouble(&ok);
            return ok ? Extended(x) : MathUtil::NA();
        };
        MergeFromSheet(sheet);
    } catch (const Exception& e) {
        YRKComCtrls::YRKMessageDlg(rsImportError() + cCR + e.Message(), mtError, {mbOK}, 0);
        return false;
    }
    return true;
}

bool TCDSAGA::MergeCDSFromFile(const QString& FileName) {
    fMerge->Cancel();
    fMerge->EmptyDataSet();
    try {
        try {
            fMerge->LoadFromFile(FileName);
        } catch (const Exception&) {
            // A store with 8-bit names.
            fNotUnicode->EmptyDataSet();
            fNotUnicode->LoadFromFile(FileName);
            fMerge->EmptyDataSet();
            // A failure of this second attempt goes to the outer handler, which shows it. The
            // first one stays silent, as it may just mean an older format.
            if (!TDataModuleFQ8CDS::TransferData(fNotUnicode.get(), fMerge.get()))
                throw EDatabaseError(rsCannotRead());
        }
    } catch (const Exception& e) {
        fMerge->EmptyDataSet();
        YRKComCtrls::YRKMessageDlg(rsImportError() + cCR + e.Message(), mtError, {mbOK}, 0);
        return false;
    }
    return true;
}

bool TCDSAGA::ImportFlexcel() {
    TAGAFileDialog dialog;
    dialog.Title = cXlsTitle;
    dialog.Filter = cXlsFilter;
    dialog.DefaultExt = QStringLiteral("CDS");
    if (!dialog.Execute()) return false;
    // The import table is merged only if reading worked; otherwise old or partial rows could reach
    // the store.
    return MergeCDSFromXls(dialog.FileName) && Merge();
}

bool TCDSAGA::AGAMerge() {
    TAGAFileDialog dialog;
    dialog.FileName = cStoreFile;
    dialog.DefaultExt = QStringLiteral("CDS");
    dialog.Filter = cStoreFilter;
    if (!dialog.Execute()) return false;
    return MergeCDSFromFile(dialog.FileName) && Merge();
}

// Takes the rows of the import table into the store, leaving out those whose name exists already.
// The file is not written here; the changes wait for the next save.
bool TCDSAGA::Merge() {
    TSyncWriteLocker lock(fLock);
    const bool wasAGA8 = fAGA8;
    // The rows are taken in with the limits of GERG mode; the former mode returns at the end,
    // after a failure too.
    SetAGA8(false);
    int32_t added = 0;
    bool result = true;
    try {
        fAGA->CheckBrowseMode();
        fAGA->SetIndexFieldNames(QStringLiteral("ConcNo"));
        const bool filtered = fAGA->Filtered();
        fAGA->SetFiltered(false);
        // Counted with the filter off, for the same reason as in LoadFromFile: hidden records have
        // numbers as well.
        const int32_t next = CompositionStore::NextNumber(*fAGA);
        fAGA->SetFiltered(filtered);
        added = CompositionStore::AppendUntaken(
            *fMerge, *fAGA, next, [this](const QString& Name) { return NameExists(Name); });
        YRKComCtrls::YRKMessageDlg(rsImported() + cCR + rsAdded(added), mtInformation, {mbOK}, 0);
    } catch (const Exception& e) {
        if (fAGA->State() == dsEdit || fAGA->State() == dsInsert) fAGA->Cancel();
        YRKComCtrls::YRKMessageDlg(rsImportError() + cCR + e.Message(), mtError, {mbOK}, 0);
        result = false;
    }
    if (wasAGA8) SetAGA8(true);
    FillConcentrationList();
    return result;
}

// ---- GERG-2004 problem journal -------------------------------------------------------

void TCDSAGA::LoadGERGIssues(const QString& Folder) {
    TSyncWriteLocker lock(fIssuesLock);
    fIssuesPath = WithSeparator(Folder);
    const QString fileName = DBClient::TableFileName(fIssuesPath, cIssuesFile);
    // The numbers noted for running checks refer to the journal being replaced, where they could
    // match unrelated records of the new one.
    fPendingIssues.clear();
    fGERGIssues->EmptyDataSet();
    if (QFileInfo::exists(fileName)) {
        try {
            fGERGIssues->LoadFromFile(fileName);
        } catch (const Exception&) {
            // A damaged journal is replaced by an empty one.
            fGERGIssues->EmptyDataSet();
            try {
                fGERGIssues->SaveToFile(fileName);
            } catch (const Exception&) {
            }
        }
    }
    fGERGIssues->MergeChangeLog();
    // Journal changes apply at once. Without this, each noted and removed state would add to a
    // change log that nobody needs.
    fGERGIssues->SetLogChanges(false);
}

// Returns true if a similar state is in the journal already. Otherwise it notes the state and
// returns false; NoGERGIssues takes the note back once the calculation has gone well. What remains
// in the file are states whose calculation never reported success.
bool TCDSAGA::CheckGERGIssues(tAGAConcentration* Concentration, Extended P, Extended T) {
    if (!BasicDecl::DoAutoSave || !Concentration) return false;
    TSyncWriteLocker lock(fIssuesLock);
    TClientDataSet& table = *fGERGIssues;
    table.SetIndexFieldNames(QStringLiteral("LastUsed;ConcNo"));
    for (table.First(); !table.Eof(); table.Next()) {
        const bool near =
            MathUtil::Equal(table.FieldByName(QStringLiteral("t"))->AsFloat(), T, 1) ||
            MathUtil::Equal(table.FieldByName(QStringLiteral("p"))->AsFloat(), P, 1);
        if (!near) continue;
        bool same = true;
        for (int i = 0; i < cComponents && same; ++i)
            same = MathUtil::Equal(table.FieldByName(XName(i))->AsFloat(),
                                   Concentration->GetC(tAGAItems(i)), 4);
        if (same) return true;
    }
    int32_t next = 1;
    // Searched afresh over the whole journal, since removed notes make the record count useless as
    // a number.
    for (table.First(); !table.Eof(); table.Next())
        next = std::max(next, table.FieldByName(QStringLiteral("ConcNo"))->AsInteger() + 1);
    try {
        table.Append();
        table.FieldByName(QStringLiteral("ConcNo"))->SetAsInteger(next);
        table.FieldByName(QStringLiteral("p"))->SetAsExtended(P);
        table.FieldByName(QStringLiteral("t"))->SetAsExtended(T);
        for (int i = 0; i < cComponents; ++i)
            table.FieldByName(XName(i))->SetAsExtended(Concentration->GetC(tAGAItems(i)));
        table.FieldByName(QStringLiteral("LastUsed"))->SetAsDateTime(NowDateTime());
        table.Post();
        // Noted only after the post, so a failed one leaves no number behind. The list is kept per
        // thread because several calculations may be under way at once.
        fPendingIssues[std::this_thread::get_id()].push_back(next);
        // Written before the calculation starts, so the note survives even if the program ends
        // during it.
        if (!fIssuesPath.isEmpty())
            table.SaveToFile(DBClient::TableFileName(fIssuesPath, cIssuesFile));
    } catch (const Exception&) {
        if (table.State() == dsInsert) table.Cancel();
    }
    return false;
}

bool TCDSAGA::NoGERGIssues(tAGAConcentration*) {
    if (!BasicDecl::DoAutoSave) return false;
    TSyncWriteLocker lock(fIssuesLock);
    // The record of this thread's latest check, not the newest of all: other
    // threads may have checked since.
    const auto pending = fPendingIssues.find(std::this_thread::get_id());
    // Nothing was noted by this thread, for instance because its check found a known state, so
    // there is nothing to take back.
    if (pending == fPendingIssues.end() || pending->second.empty()) return false;
    // The last number first: with nested checks the inner calculation finishes before the outer
    // one.
    const int32_t no = pending->second.back();
    pending->second.pop_back();
    // Removes the empty entry, or the map would keep one for each thread that ever calculated.
    if (pending->second.empty()) fPendingIssues.erase(pending);
    try {
        if (!fGERGIssues->Locate(QStringLiteral("ConcNo"), no)) return false;
        fGERGIssues->Delete();
        if (!fIssuesPath.isEmpty())
            fGERGIssues->SaveToFile(DBClient::TableFileName(fIssuesPath, cIssuesFile));
    } catch (const Exception&) {
    }
    return true;
}

namespace dmAGA {

namespace {
TCDSAGA& Own() {
    // Created on first use, so a program that sets its own store beforehand never builds this one.
    static TCDSAGA store;
    return store;
}
std::atomic<TCDSAGA*>& Current() {
    static std::atomic<TCDSAGA*> current{nullptr};
    return current;
}
} // namespace

TCDSAGA* CDSAGA() {
    TCDSAGA* store = Current().load();
    // Never null: without a store set from outside, the built-in one serves.
    return store ? store : &Own();
}

// Replaces the store in use and returns the one before, so a caller can put it back later. Null
// selects the built-in store again. The pointer is not owned, so the caller keeps the object alive
// while it is set.
TCDSAGA* SetCDSAGA(TCDSAGA* Value) {
    TCDSAGA* before = Current().exchange(Value);
    return before ? before : &Own();
}

// Prefers the public folder and falls back to the private one if the public one may not be read or
// its file cannot be loaded.
void Initialize() {
    TCDSAGA* store = CDSAGA();
    TMainOptions* options = UMainOptions::MainOptions();
    if (options->PermissionsPublic().CanRead &&
        store->LoadFromFile(options->PublicTemplatePath())) {
        // The public folder is current already: nothing is loaded again.
        store->SetPrivateStored(false);
        // Needed separately, because LoadFromFile reads the compositions alone and SetDBPath,
        // which loads both, skips a folder that is already current.
        store->LoadGERGIssues(store->DBPath());
    } else {
        store->SetPrivateStored(true);
        // Already marked private: the folder still has to be loaded.
        store->SetDBPath(options->GetPrivateTemplatePath());
    }
}

} // namespace dmAGA
