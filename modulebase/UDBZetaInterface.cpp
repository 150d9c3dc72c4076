/*
 * Keeps lists of counted resistance coefficients and offers their total as the value of a
 * calculation parameter. A tZetaModifyParameter owns one tZetaDescription, whose items come from a
 * dataset, a file tag or a stream and can be written back to each. Translation and changes of
 * nominal size go from the parameter through the list to functions in UDBZetaInterface, which look
 * names and values up in the shared zeta tables. These look-ups move cursors and switch filters,
 * so they run under one write lock and put the views back. A group name has to be translated
 * before the type names that belong to it.
 */
#include "modulebase/UDBZetaInterface.h"

#include "base/declarations/MathUtil.h"
#include "base/rtl/ClassRegistry.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/ResourceString.h"
#include "base/rtl/SyncObjs.h"
#include "base/rtl/Translate.h"
#include "core/database/cdsZeta.h"
#include "core/document/UFQFile.h"
#include "core/framework/CompCalcLinkDecl.h"
#include "modulebase/UDBControlValveInterface.h"

#include <QRegularExpression>
#include <QScopeGuard>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <cmath>
#include <utility>

using MathUtil::IsAvail;
using MathUtil::NA;

namespace {

// Handed to ReadEntries when the list is read from a stream.
constinit const TResourceString rsZetaListError{
    u"rsZetaListError", u"Falsches Dateiformat beim Lesen der Widerstaende."};

// Names both the file tag and the stream property, so changing it makes lists already saved under
// this name unreadable.
const QString cZetaList = QStringLiteral("ZetaList");

} // namespace

// ---------------------------------------------------------------------------
// tZetaListItem

tZetaListItem::tZetaListItem(const QString& ZGroup, const QString& ZType, int32_t ZCount,
                             Extended ZValue)
    : fZGroup(ZGroup), fZType(ZType), fZCount(ZCount), fZValue(ZValue) {}

// ---------------------------------------------------------------------------
// tZetaDescription

tZetaDescription::tZetaDescription(QObject* AOwner) : QObject(AOwner) {}

tZetaDescription::~tZetaDescription() = default;

// The list owns the item through a unique_ptr, so the returned pointer stays good while the list
// grows and ends with ClearAndFree. Null comes back when the list has no memory to grow.
tZetaListItem* tZetaDescription::AddZetaListItem(const QString& ZGroup, const QString& ZType,
                                                 int32_t ZCount, Extended ZValue) {
    auto item = std::make_unique<tZetaListItem>(ZGroup, ZType, ZCount, ZValue);
    try {
        fZetaList.push_back(std::move(item));
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    return fZetaList.back().get();
}

void tZetaDescription::ClearAndFree() {
    fZetaList.clear();
}

// Adds count times value over the items: 2 of 0.5 and 1 of 1.2 give 2.2. An empty list gives NA
// rather than 0, so "nothing chosen" differs from "no resistance".
Extended tZetaDescription::GetZetaSum() const {
    if (fZetaList.empty()) return NA();
    Extended sum = 0;
    for (const auto& item : fZetaList) {
        // This test comes before the one for availability, so an unused item with an unknown value
        // does not spoil the sum. A list holding just zero counts therefore gives 0.
        if (item->ZCount() == 0) continue;
        // One unknown value in use makes the whole sum unknown; a partial sum would look like a
        // valid total.
        if (!IsAvail(item->ZValue())) return NA();
        sum += item->ZCount() * item->ZValue();
    }
    return sum;
}

QString tZetaDescription::GetAsString() const {
    QStringList lines;
    for (const auto& item : fZetaList) {
        // An unknown value shows as nothing, like every undefined value, not
        // as the stand-in number behind it.
        const Extended zeta = item->ZCount() * item->ZValue();
        const QString value = IsAvail(zeta) ? Rtl::Format(QStringLiteral("%g"), {zeta}) : QString();
        lines << Rtl::Format(
            QStringLiteral("%d %s, %s (%s)"),
            {item->ZCount(), Rtl::Translate(item->ZGroup()), Rtl::Translate(item->ZType()), value});
    }
    return lines.join(QChar(10));
}

// The group goes first because TranslateZGroup leaves the group table on the translated group, and
// TranslateZType searches the types of that group before all others.
void tZetaDescription::DoTranslate() {
    for (const auto& item : fZetaList) {
        item->SetZGroup(UDBZetaInterface::TranslateZGroup(item->ZGroup()));
        item->SetZType(UDBZetaInterface::TranslateZType(item->ZType()));
    }
}

// Moves the items to the table values for DN and tells whether any item changed. Counts stay as
// they are. Items whose group names no size, or that have no entry at DN, keep their names and
// value, so the list may hold several sizes afterwards.
bool tZetaDescription::FollowNominalSize(int32_t DN) {
    if (DN <= 0) return false;
    bool changed = false;
    for (const auto& item : fZetaList) {
        const int32_t size = UDBZetaInterface::GroupNominalSize(item->ZGroup());
        if (size <= 0 || size == DN) continue;
        // SizedResistance gets copies, so the item takes over group, type and value together or
        // not at all.
        QString group = item->ZGroup(), type = item->ZType();
        Extended value = NA();
        if (!UDBZetaInterface::SizedResistance(DN, group, type, value)) continue;
        item->SetZGroup(group);
        item->SetZType(type);
        item->SetZValue(value);
        changed = true;
    }
    return changed;
}

// Replaces the list with the rows of CDS. A closed or empty dataset leaves the list empty. The
// dataset's record is restored at the end, as the loop runs the cursor through to Eof.
void tZetaDescription::ReadCDS(TClientDataSet& CDS) {
    ClearAndFree();
    if (!CDS.Active() || CDS.IsEmpty()) return;
    const TBookmark position = CDS.GetBookmark();
    CDS.DisableControls();
    // Runs on every way out, so DisableControls is always paired with EnableControls. The inner
    // catch is needed because an exception leaving the guard's destructor would end the program.
    const auto restore = qScopeGuard([&] {
        try {
            if (CDS.BookmarkValid(position)) CDS.GotoBookmark(position);
        } catch (const Exception&) {
        }
        CDS.EnableControls();
    });
    try {
        for (CDS.First(); !CDS.Eof(); CDS.Next()) {
            try {
                const QString group = CDS.FieldByName(QStringLiteral("Group"))->AsString();
                const QString type = CDS.FieldByName(QStringLiteral("Name"))->AsString();
                const int32_t count = CDS.FieldByName(QStringLiteral("Count"))->AsInteger();
                // A null field, or one that cannot be read as a number, becomes NA and the row is
                // still kept. WriteCDS clears the field for NA, so an unknown value survives the
                // round trip.
                Extended value = NA();
                const TField* v = CDS.FieldByName(QStringLiteral("Value"));
                try {
                    if (!v->IsNull()) value = v->AsFloat();
                } catch (const Exception&) {
                    value = NA();
                }
                AddZetaListItem(group, type, count, value);
            } catch (const Exception&) {
                // A row that cannot be read is left out.
            }
        }
    } catch (const Exception&) {
    }
}

// Replaces the rows of CDS with the list. If the dataset cannot be emptied nothing is written,
// since appending would mix old rows with new ones.
void tZetaDescription::WriteCDS(TClientDataSet& CDS) const {
    try {
        CDS.EmptyDataSet();
    } catch (const Exception&) {
        return;
    }
    int32_t index = 0;
    for (const auto& item : fZetaList) {
        try {
            CDS.Append();
            CDS.FieldByName(QStringLiteral("ZINumber"))->SetAsInteger(index);
            CDS.FieldByName(QStringLiteral("Group"))->SetAsString(item->ZGroup());
            CDS.FieldByName(QStringLiteral("Name"))->SetAsString(item->ZType());
            CDS.FieldByName(QStringLiteral("Count"))->SetAsInteger(item->ZCount());
            TField* value = CDS.FieldByName(QStringLiteral("Value"));
            if (IsAvail(item->ZValue()))
                value->SetAsFloat(double(item->ZValue()));
            else
                value->Clear();
            CDS.Post();
        } catch (const Exception&) {
            try {
                // Drops the half-filled record so that the next Append starts from a settled
                // dataset.
                CDS.Cancel();
            } catch (const Exception&) {
            }
        }
        // Counts failed rows too, so ZINumber stays the item's position in the list: if the second
        // of three fails, the rows carry 0 and 2.
        ++index;
    }
}

// Writes the items as numbered tags, Zeta_0 up to Count - 1, under the list tag. ZetaSum is stored
// beside them, but LoadFromTag does not read it; the total is worked out again from the items.
void tZetaDescription::SaveToTag(TFQFile* AFile, TQorBinaryTag* ATag) {
    CompCalcLink::RequireTag(ATag);
    if (!AFile) return;
    AFile->AddExtendedAttr(ATag, QStringLiteral("ZetaSum"), GetZetaSum());
    TQorBinaryTag* list = AFile->AddTag(ATag, cZetaList, nullptr, true, true);
    AFile->AddLongIntAttr(list, QStringLiteral("Count"), int32_t(fZetaList.size()));
    for (size_t i = 0; i < fZetaList.size(); ++i) {
        const tZetaListItem& item = *fZetaList[i];
        TQorBinaryTag* tag =
            AFile->AddTag(list, QStringLiteral("Zeta_%1").arg(i), nullptr, true, true);
        AFile->AddStrAttr(tag, QStringLiteral("ZGroup"), item.ZGroup());
        AFile->AddStrAttr(tag, QStringLiteral("ZType"), item.ZType());
        AFile->AddLongIntAttr(tag, QStringLiteral("ZCount"), item.ZCount());
        AFile->AddExtendedAttr(tag, QStringLiteral("ZValue"), item.ZValue());
    }
}

// The list is cleared before the arguments are checked, so a null file, a null tag or a missing
// list tag leaves it empty.
void tZetaDescription::LoadFromTag(TFQFile* AFile, TQorBinaryTag* ATag) {
    ClearAndFree();
    if (!AFile || !ATag) return;
    TQorBinaryTag* list = AFile->FindFirstTag(ATag, cZetaList, nullptr, false, true);
    if (!list) return;
    const int64_t count = AFile->AttributeAsInteger(list, QStringLiteral("Count"), 0);
    for (int64_t i = 0; i < count; ++i) {
        TQorBinaryTag* tag =
            AFile->FindFirstTag(list, QStringLiteral("Zeta_%1").arg(i), nullptr, false, true);
        // A gap in the numbering is skipped: with Count 3 and no Zeta_1, the items of Zeta_0 and
        // Zeta_2 are loaded.
        if (!tag) continue;
        AddZetaListItem(AFile->AttributeAsString(tag, QStringLiteral("ZGroup"), QString()),
                        AFile->AttributeAsString(tag, QStringLiteral("ZType"), QString()),
                        int32_t(AFile->AttributeAsInteger(tag, QStringLiteral("ZCount"), 0)),
                        AFile->AttributeAsFloat(tag, QStringLiteral("ZValue"), NA()));
    }
}

// Ties the stream property to the read and write methods below, which must agree on the layout.
void tZetaDescription::DefineProperties(TFiler& Filer) {
    Filer.DefineProperty(
        cZetaList, [this](TReader& r) { ReadZetaList(r); },
        [this](TWriter& w) { WriteZetaList(w); }, true);
}

void tZetaDescription::ReadZetaList(TReader& Reader) {
    ClearAndFree();
    Reader.ReadListBegin();
    const int32_t count = Reader.ReadInteger();
    UDBControlValveInterface::ReadEntries(
        Reader, count, rsZetaListError,
        [&](int64_t) {
            // The stream carries no field names, so these reads must keep the order and kinds used
            // by WriteZetaList: group, type, count, value.
            const QString group = Reader.ReadString();
            const QString type = Reader.ReadString();
            const int32_t n = Reader.ReadInteger();
            const Extended value = Reader.ReadFloat();
            AddZetaListItem(group, type, n, value);
        },
        [](int64_t) {});
}

void tZetaDescription::WriteZetaList(TWriter& Writer) const {
    Writer.WriteListBegin();
    // The count precedes the entries because ReadZetaList needs it before it reads the first one.
    Writer.WriteInteger(int64_t(fZetaList.size()));
    for (const auto& item : fZetaList) {
        Writer.WriteString(item->ZGroup());
        Writer.WriteString(item->ZType());
        Writer.WriteInteger(item->ZCount());
        Writer.WriteFloat(item->ZValue());
    }
    Writer.WriteListEnd();
}

// ---------------------------------------------------------------------------
// Translations

namespace UDBZetaInterface {

namespace {

// Name in the current language of the name table Table (field NameField),
// found first in the filtered view (the current language, and for the types
// the current group), then among all rows; KeyFields name the record's
// identity apart from its language.
QString Translate(TDataModuleZeta& Zeta, TClientDataSet& Table, const QString& NameField,
                  const QStringList& KeyFields, const QString& Name) {
    if (!Table.Active()) return Name;
    QString result = Name;
    const QString masterFields = Table.MasterFields();
    TClientDataSet* master = Table.MasterSource();
    // Brings back the filter and the master link however the search ends, since later look-ups
    // expect the filtered view. The fields are set before the source, so the link is complete when
    // it becomes active.
    const auto restore = qScopeGuard([&] {
        try {
            Table.SetFiltered(true);
            if (master) {
                Table.SetMasterFields(masterFields);
                Table.SetMasterSource(master);
            }
        } catch (const Exception&) {
        }
    });
    try {
        Table.SetFiltered(true);
        // A name found in the filtered view is already in the current language and is returned as
        // it was passed in.
        if (Table.Locate(NameField, Name, {loCaseInsensitive})) return result;
        Table.SetFiltered(false);
        // The master link limits the rows just as the filter does, so it has to go as well before
        // names of other groups can be found.
        if (master) Table.SetMasterSource(nullptr);
        if (!Table.Locate(NameField, Name, {loCaseInsensitive})) return result;
        // The row found may be in any language. Its key fields, joined with the current language
        // number, lead to the same record in that language; for a type the search runs over
        // LanguageId;ZGroupId;ZvalueID. Without such a row the name stays unchanged.
        QVariantList key{Zeta.LanguageNo()};
        for (const QString& field : KeyFields)
            key << Table.FieldByName(field)->Value();
        if (Table.Locate(QStringLiteral("LanguageId;") + KeyFields.join(u';'), key))
            result = Table.FieldByName(NameField)->AsString();
    } catch (const Exception&) {
    }
    return result;
}

} // namespace

// Takes the size from the end of a group name: "Bend, DN 50" gives 50. A name without that ending
// gives 0, which callers take as "not tied to a size".
int32_t GroupNominalSize(const QString& GroupName) {
    static const QRegularExpression size(QStringLiteral(", DN (\\d{1,4})$"));
    const QRegularExpressionMatch m = size.match(GroupName.trimmed());
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

// Turns a pipe size name into a DN, or 0 if it is not understood. "DN 50" gives 50; a name ending
// in an inch sign is added up from its parts and converted.
int32_t PipeNominalSize(const QString& SizeName) {
    const QString name = SizeName.trimmed();
    if (name.startsWith(QStringLiteral("DN"), Qt::CaseInsensitive)) {
        bool ok = false;
        const int32_t dn = name.mid(2).trimmed().toInt(&ok);
        return ok && dn > 0 ? dn : 0;
    }
    if (!name.endsWith(u'"')) return 0;
    // Whole inches and a fraction: "1 1/2\"".
    double inches = 0;
    // For 1 1/2" the parts are 1 and 1/2, which add up to 1.5 and give DN 40 from the table.
    for (const QString& part : name.chopped(1).split(u' ', Qt::SkipEmptyParts)) {
        const QStringList f = part.split(u'/');
        bool ok = false, okBelow = true;
        const double top = f[0].toDouble(&ok);
        const double below = f.size() == 2 ? f[1].toDouble(&okBelow) : 1;
        // Written as a negated comparison so that NaN is refused along with zero and negative
        // divisors.
        if (!ok || !okBelow || f.size() > 2 || !(below > 0)) return 0;
        inches += top / below;
    }
    // The DN of the sizes below 4 in (ASME B36.10M, ISO 6708); from 4 in on
    // 25 mm an inch.
    static constexpr std::pair<double, int32_t> small[] = {
        {0.125, 6}, {0.25, 8},  {0.375, 10}, {0.5, 15}, {0.75, 20}, {1, 25},
        {1.25, 32}, {1.5, 40}, {2, 50},     {2.5, 65}, {3, 80},    {3.5, 90}};
    for (const auto& [nps, dn] : small)
        if (std::abs(inches - nps) < 1e-9) return dn;
    // Only whole inches are converted here: 6" gives 150, while 4 1/2" falls through to 0.
    if (inches >= 4 && std::abs(inches - std::round(inches)) < 1e-9)
        return int32_t(std::lround(25 * inches));
    return 0;
}

namespace {

// Every row of Table for a look-up: its filter, master link and record
// are back afterwards.
class TAllRowsOf {
public:
    // Notes the state of the table before changing it. An empty table has no record to mark, so
    // the position stays null and the destructor leaves the cursor alone.
    explicit TAllRowsOf(TClientDataSet& Table)
        : fTable(Table), fFiltered(Table.Filtered()), fMaster(Table.MasterSource()),
          fMasterFields(Table.MasterFields()) {
        try {
            if (!fTable.IsEmpty()) fPosition = fTable.GetBookmark();
            fTable.SetFiltered(false);
            if (fMaster) fTable.SetMasterSource(nullptr);
        } catch (const Exception&) {
        }
    }
    ~TAllRowsOf() {
        try {
            // The position comes last: setting the link and the filter changes which rows are
            // visible, and the bookmark is useful only in the final view.
            if (fMaster) {
                fTable.SetMasterFields(fMasterFields);
                fTable.SetMasterSource(fMaster);
            }
            fTable.SetFiltered(fFiltered);
            if (!fPosition.IsNull() && fTable.BookmarkValid(fPosition))
                fTable.GotoBookmark(fPosition);
        } catch (const Exception&) {
        }
    }
    // A copy would restore the same table a second time, perhaps while another look-up is using
    // it.
    TAllRowsOf(const TAllRowsOf&) = delete;
    TAllRowsOf& operator=(const TAllRowsOf&) = delete;

private:
    TClientDataSet& fTable;
    bool fFiltered;
    TClientDataSet* fMaster;
    QString fMasterFields;
    TBookmark fPosition;
};

} // namespace

// Finds the same resistance in the group of size DN. It goes from the group name to its id, from
// the type name within that group to the value id, and from both ids to the value. False means
// there is no such entry.
bool SizedResistance(int32_t DN, QString& Group, QString& Type, Extended& Value) {
    const int32_t size = GroupNominalSize(Group);
    if (size <= 0 || DN <= 0) return false;
    const QString suffix = QStringLiteral("DN %1").arg(size);
    // Swaps the size at the end of the name: "Bend, DN 50" with DN 80 becomes "Bend, DN 80".
    const QString sized =
        Group.trimmed().chopped(suffix.size()) + QStringLiteral("DN %1").arg(DN);
    TDataModuleZeta& zeta = *cdsZeta::DataModuleZeta();
    // A write lock even for reading, because each Locate moves the cursor of a table that others
    // share.
    TSyncWriteLocker lock(cdsZeta::ThreadSyncZeta());
    if (!zeta.ZgName->Active() || !zeta.ZvName->Active() || !zeta.ZetaValue->Active())
        return false;
    try {
        // Declared after the lock, so the tables are put back before the lock is released.
        TAllRowsOf groups(*zeta.ZgName), types(*zeta.ZvName), values(*zeta.ZetaValue);
        if (!zeta.ZgName->Locate(QStringLiteral("ZetaGroupName"), sized, {loCaseInsensitive}))
            return false;
        const QVariant id = zeta.ZgName->FieldByName(QStringLiteral("ZGroupId"))->Value();
        const QVariant language = zeta.ZgName->FieldByName(QStringLiteral("LanguageId"))->Value();
        // The resistance's name in the group's language.
        bool found = false;
        for (zeta.ZvName->First(); !zeta.ZvName->Eof(); zeta.ZvName->Next()) {
            // The name alone is not enough: the group id and the language must match too, as the
            // same type name may occur in several groups.
            found = zeta.ZvName->FieldByName(QStringLiteral("ZGroupId"))->Value() == id &&
                    zeta.ZvName->FieldByName(QStringLiteral("LanguageId"))->Value() == language &&
                    zeta.ZvName->FieldByName(QStringLiteral("ZetaValueName"))
                            ->AsString()
                            .compare(Type.trimmed(), Qt::CaseInsensitive) == 0;
            if (found) break;
        }
        if (!found) return false;
        const QVariant valueId = zeta.ZvName->FieldByName(QStringLiteral("ZvalueID"))->Value();
        if (!zeta.ZetaValue->Locate(QStringLiteral("ZGroupId;ZvalueID"), QVariantList{id, valueId}))
            return false;
        const TField* v = zeta.ZetaValue->FieldByName(QStringLiteral("ZetaValue"));
        // An entry without a value counts as not found, so the caller keeps the old size with its
        // known value.
        if (v->IsNull()) return false;
        Group = zeta.ZgName->FieldByName(QStringLiteral("ZetaGroupName"))->AsString();
        Type = zeta.ZvName->FieldByName(QStringLiteral("ZetaValueName"))->AsString();
        Value = v->AsFloat();
        return true;
    } catch (const Exception&) {
        return false;
    }
}

QString TranslateZGroup(const QString& Name) {
    TDataModuleZeta& zeta = *cdsZeta::DataModuleZeta();
    TSyncWriteLocker lock(cdsZeta::ThreadSyncZeta());
    const QString result = Translate(zeta, *zeta.ZgName, QStringLiteral("ZetaGroupName"),
                                     {QStringLiteral("ZGroupId")}, Name);
    // The type names that follow look among the types of this group first.
    try {
        // Done after Translate has restored the view, because its search may have left the cursor
        // on another row.
        if (zeta.ZgName->Active() && zeta.ZgName->Filtered())
            zeta.ZgName->Locate(QStringLiteral("ZetaGroupName"), result, {loCaseInsensitive});
    } catch (const Exception&) {
    }
    return result;
}

QString TranslateZType(const QString& Name) {
    TDataModuleZeta& zeta = *cdsZeta::DataModuleZeta();
    TSyncWriteLocker lock(cdsZeta::ThreadSyncZeta());
    return Translate(zeta, *zeta.ZvName, QStringLiteral("ZetaValueName"),
                     {QStringLiteral("ZGroupId"), QStringLiteral("ZvalueID")}, Name);
}

} // namespace UDBZetaInterface

// ---------------------------------------------------------------------------
// tZetaModifyParameter

tZetaModifyParameter::tZetaModifyParameter(QObject* AOwner)
    : tZetaModifyParameter(AOwner, qNoUnit) {}

tZetaModifyParameter::tZetaModifyParameter(QObject* AOwner, TQuantity Quantity)
    : TModifyParameter(AOwner, Quantity), fZetaDescription(std::make_unique<tZetaDescription>()) {}

tZetaModifyParameter::~tZetaModifyParameter() = default;

const TClassInfo* tZetaModifyParameter::ClassInfo() {
    // Built on the first call, so it is ready even when cUnit asks for it during static
    // initialisation. It is complete before cUnit is, and is therefore destroyed after cUnit has
    // unregistered it.
    static const TClassInfo info =
        CompCalcLink::ItemClassInfo<tZetaModifyParameter>(TModifyParameter::ClassInfo());
    return &info;
}

bool tZetaModifyParameter::GetHasZetaList() const {
    return fZetaDescription && fZetaDescription->GetHasZetaList();
}

// A linked source decides the state. Otherwise the value counts as database input while it comes
// from the list, and as user input once it is modified or the list is empty.
tInputState tZetaModifyParameter::GetInputState() const {
    if (TCalcItem* source = GetSourceCalcItem()) return source->GetInputState();
    return GetHasZetaList() && !GetModified() ? CompCalcLink::isDataBase : CompCalcLink::isUser;
}

// Taking the modified mark away returns the value to the sum of the list, or to NA if the list is
// empty. A target parameter keeps its value.
void tZetaModifyParameter::SetModified(bool Value) {
    TModifyParameter::SetModified(Value);
    if (!Value && !GetIsTarget()) AssignValue(fZetaDescription->GetZetaSum(), 0, false);
}

void tZetaModifyParameter::Storno() {
    TModifyParameter::Storno();
    fZetaDescription->ClearAndFree();
}

void tZetaModifyParameter::DoAfterTranslate() {
    TModifyParameter::DoAfterTranslate();
    // Comes before DoTranslate, whose look-ups depend on the data module's current language.
    cdsZeta::DataModuleZeta()->CheckLanguage();
    fZetaDescription->DoTranslate();
    AssignComments(fZetaDescription->GetAsString());
}

// A value modified by the user, or that of a target, stays, but the comment is rebuilt either way
// because it lists the new sizes.
bool tZetaModifyParameter::FollowNominalSize(int32_t DN) {
    if (!fZetaDescription->FollowNominalSize(DN)) return false;
    if (!GetModified() && !GetIsTarget()) AssignValue(fZetaDescription->GetZetaSum(), 0, false);
    AssignComments(fZetaDescription->GetAsString());
    return true;
}

void tZetaModifyParameter::SaveToTag(TFQFile* AFile, TQorBinaryTag* ATag) {
    CompCalcLink::RequireTag(ATag);
    TModifyParameter::SaveToTag(AFile, ATag);
    if (!AFile) return;
    TQorBinaryTag* sub =
        AFile->AddTag(ATag, QStringLiteral("ZetaDescription"), nullptr, true, false);
    fZetaDescription->SaveToTag(AFile, sub);
}

void tZetaModifyParameter::LoadFromTag(TFQFile* AFile, TQorBinaryTag* ATag) {
    if (!AFile || !ATag) return;
    TModifyParameter::LoadFromTag(AFile, ATag);
    TQorBinaryTag* sub =
        AFile->FindFirstTag(ATag, QStringLiteral("ZetaDescription"), nullptr, false, true);
    if (sub)
        fZetaDescription->LoadFromTag(AFile, sub);
    else
        fZetaDescription->ClearAndFree();
}

namespace {

// Files and streams create the parameter again by its class name.
class TZetaInterfaceUnit {
public:
    TZetaInterfaceUnit() { ClassRegistry::RegisterClass(tZetaModifyParameter::ClassInfo()); }
    ~TZetaInterfaceUnit() { ClassRegistry::UnRegisterClass(tZetaModifyParameter::ClassInfo()); }
};

// Exists for its constructor and destructor, which keep the class registered from program start to
// exit.
const TZetaInterfaceUnit cUnit;

} // namespace
