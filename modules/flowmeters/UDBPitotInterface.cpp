/*
 * Fills, copies, stores and evaluates the record of one pitot tube: plain fields and a list of
 * zeta points over Di. A record is filled from the database tables by LocateFM, from a file tag,
 * or from another record by Assign; the stream property carries the zeta points alone. One
 * attribute table drives the copying, saving and loading of the plain fields, while each path
 * handles the points separately. The parameter class owns a record but works on that of its source
 * item when it is linked to one of its own kind, so several parameters can share one record.
 */
#include "modules/flowmeters/UDBPitotInterface.h"

#include "base/forms/YRKComCtrls.h"
#include "base/rtl/ClassRegistry.h"
#include "base/rtl/DB.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/Streams.h"
#include "base/rtl/SyncObjs.h"
#include "core/database/UDBInterface.h"
#include "core/database/dmFMDB.h"
#include "core/document/UFQFile.h"
#include "core/framework/CompCalcLinkDecl.h"

#include <cmath>
#include <span>
#include <type_traits>
#include <variant>

using MathUtil::IsNA;
using MathUtil::NA;

namespace UDBPitotInterface {

// Initialized at compile time, so the text does not depend on the order in which static objects
// are constructed. ReadZetaList shows it together with the general format error.
constinit const TResourceString rsPitotZetaListError{
    u"rsPitotZetaListError", u"Falsches Dateiformat beim Lesen der Widerstaende."};

} // namespace UDBPitotInterface

using D = tPitotDescription;

// The stored attributes of the record in the order of the file.
struct TPitotDescriptionFileForm {
    using TMember = std::variant<Extended D::*, bool D::*, int32_t D::*, QString D::*>;
    // Name is the key in the file, and the alternative held by Field decides which typed read or
    // write call is used. A field of a new type needs another alternative in TMember and a branch
    // in both SaveToTag and LoadFromTag, because their last branch takes everything left over as a
    // string.
    struct TAttribute {
        const char* Name;
        TMember Field;
    };
    static std::span<const TAttribute> Attributes();
};

// A row added here is at once copied by Assign and handled by SaveToTag and LoadFromTag. LocateFM
// does not use the table, so a field that comes from the database must be set there as well.
// Renaming a key cuts off the value in files already written: loading then finds no such attribute
// and keeps what the record held.
std::span<const TPitotDescriptionFileForm::TAttribute> TPitotDescriptionFileForm::Attributes() {
    static const TAttribute cAttributes[] = {
        {"pMax", &D::fpMax},
        {"pMin", &D::fpMin},
        {"DiMax", &D::fDiMax},
        {"DiOS", &D::fDiOS},
        {"DiMin", &D::fDiMin},
        {"BsAn", &D::fBsAn},
        {"UnCAn", &D::fUnCAn},
        {"Liquid", &D::fLiquid},
        {"Gas", &D::fGas},
        {"Vapour", &D::fVapour},
        {"OffSupport", &D::fOffSupport},
        {"EpsilonCalculationAn", &D::fEpsilonCalculationAn},
        {"ProbeSizeAn", &D::fProbeSizeAn},
        {"MinReynoldsNoAn", &D::fMinReynoldsNoAn},
        {"A0dpMax", &D::fA0dpMax},
        {"A1dpMax", &D::fA1dpMax},
        {"A2dpMax", &D::fA2dpMax},
        {"A3dpMax", &D::fA3dpMax},
        {"DpMaxMatDependent", &D::fDpMaxMatDependent},
        {"Info", &D::fInfo},
        {"InfoE", &D::fInfoE},
        {"Manufacturer", &D::fManufacturer},
        {"Series", &D::fSeries},
        {"FMFound", &D::fFMFound},
        {"SeriesID", &D::fSeriesID},
        {"ManufacturerID", &D::fManufacturerID},
    };
    return cAttributes;
}

namespace {

using TAttribute = TPitotDescriptionFileForm::TAttribute;
// Refers to the static array inside Attributes, which lives until the program ends; nothing is
// copied.
const std::span<const TAttribute> cAttributes = TPitotDescriptionFileForm::Attributes();

Extended Float(const TDataSet* DataSet, const char* Name) {
    Extended value;
    UDBInterface::GetFromDataBase(value, UDBInterface::FieldOf(DataSet, QLatin1String(Name)));
    return value;
}

// A missing column and a null value both read as false, so a caller that must tell "unknown" from
// "no" has to look at the field itself, as LocateFM does for OppSupport.
bool Flag(const TDataSet* DataSet, const char* Name) {
    const ::TField* field = UDBInterface::FieldOf(DataSet, QLatin1String(Name));
    return field && !field->IsNull() && field->AsBoolean();
}

// A missing column gives an empty text.
QString Text(const TDataSet* DataSet, const char* Name) {
    const ::TField* field = UDBInterface::FieldOf(DataSet, QLatin1String(Name));
    return field ? field->AsString() : QString();
}

} // namespace

tPitotDescription::tPitotDescription(QObject* AOwner) : QObject(AOwner) {}

tPitotDescription::~tPitotDescription() = default;

// The static local gives the same address on every call, so registering and unregistering name the
// same entry. The null parent means that no base class is given for the record.
const TClassInfo* tPitotDescription::ClassInfo() {
    static const TClassInfo info{QStringLiteral("tPitotDescription"), nullptr,
                                 [](QObject* owner) -> QObject* {
                                     return new tPitotDescription(owner);
                                 }};
    return &info;
}

// Appends without sorting or checking for duplicates. ZetaValue needs the points in ascending Di,
// so callers must add them in that order.
void tPitotDescription::AddZeta(Extended Di, Extended Zeta) {
    fZetaList.push_back(std::make_unique<tPitotZetaListItem>(Di, Zeta));
}

// A source of another class, or null, leaves the record untouched. Assigning a record to itself
// must return early too, since clearing the list below would destroy the very points about to be
// copied. The points are created anew, so the two records share none afterwards.
void tPitotDescription::Assign(const QObject* Source) {
    const auto* s = qobject_cast<const tPitotDescription*>(Source);
    if (!s || s == this) return;
    for (const TAttribute& a : cAttributes)
        std::visit([&](auto Field) { this->*Field = s->*Field; }, a.Field);
    ClearAndFree();
    for (const auto& item : s->fZetaList)
        AddZeta(item->GetDi(), item->GetZeta());
}

// Interpolates linearly between the two points around Di. With points (100, 2) and (200, 4), Di
// 150 gives 2 + 2 * 50 / 100 = 3. At or below the first point its zeta holds unchanged, as it does
// for any Di when there is only one point. Above the last point the last segment is extended: Di
// 250 gives 2 + 2 * 150 / 100 = 5. NA comes back for an unknown Di or an empty list.
Extended tPitotDescription::ZetaValue(Extended Di) const {
    if (IsNA(Di) || fZetaList.empty()) return NA();
    const std::size_t count = fZetaList.size();
    std::size_t i = 0;
    // Stops at the first point whose Di is not below the one sought, or at the last point, so i
    // never leaves the list.
    while (i + 1 < count && Di > fZetaList[i]->GetDi())
        ++i;
    if (i == 0) return fZetaList[0]->GetZeta();
    const tPitotZetaListItem& a = *fZetaList[i - 1];
    const tPitotZetaListItem& b = *fZetaList[i];
    const Extended span = b.GetDi() - a.GetDi();
    // Two last points with the same Di have no slope to extend, and dividing by the span would
    // fail.
    if (span == 0) return NA();
    const Extended zeta = a.GetZeta() + (b.GetZeta() - a.GetZeta()) * (Di - a.GetDi()) / span;
    return std::isfinite(zeta) ? zeta : NA();
}

// Writes the plain fields as attributes of the tag and the points as a nested list. Two points
// give a ZetaList tag with Count 2 and the children Value_0 and Value_1, each with Di and Zeta.
// LoadFromTag looks for exactly these names, so both methods must change together.
void tPitotDescription::SaveToTag(TFQFile* AFile, TQorBinaryTag* ATag) {
    CompCalcLink::RequireTag(ATag);
    if (!AFile) return;
    TFQFile& f = *AFile;
    for (const TAttribute& a : cAttributes) {
        const QString name = QLatin1String(a.Name);
        std::visit(
            [&](auto Field) {
                using T = std::decay_t<decltype(this->*Field)>;
                if constexpr (std::is_same_v<T, Extended>)
                    f.AddExtendedAttr(ATag, name, this->*Field);
                else if constexpr (std::is_same_v<T, bool>)
                    f.AddBooleanAttr(ATag, name, this->*Field);
                else if constexpr (std::is_same_v<T, int32_t>)
                    f.AddLongIntAttr(ATag, name, this->*Field);
                else
                    f.AddStrAttr(ATag, name, this->*Field);
            },
            a.Field);
    }
    // Written for an empty list as well, with Count 0.
    TQorBinaryTag* list = f.AddTag(ATag, QStringLiteral("ZetaList"), nullptr, true, true);
    f.AddLongIntAttr(list, QStringLiteral("Count"), int32_t(fZetaList.size()));
    for (std::size_t i = 0; i < fZetaList.size(); ++i) {
        TQorBinaryTag* item =
            f.AddTag(list, QStringLiteral("Value_%1").arg(i), nullptr, true, false);
        f.AddExtendedAttr(item, QStringLiteral("Di"), fZetaList[i]->GetDi());
        f.AddExtendedAttr(item, QStringLiteral("Zeta"), fZetaList[i]->GetZeta());
    }
}

// Each read passes the present value as the fallback, so an attribute missing from the file leaves
// its field as it was. The points are treated differently: they are cleared first, and a file
// without a ZetaList tag leaves the list empty.
void tPitotDescription::LoadFromTag(TFQFile* AFile, TQorBinaryTag* ATag) {
    if (!AFile || !ATag) return;
    TFQFile& f = *AFile;
    for (const TAttribute& a : cAttributes) {
        const QString name = QLatin1String(a.Name);
        std::visit(
            [&](auto Field) {
                using T = std::decay_t<decltype(this->*Field)>;
                if constexpr (std::is_same_v<T, Extended>)
                    this->*Field = f.AttributeAsFloat(ATag, name, this->*Field);
                else if constexpr (std::is_same_v<T, bool>)
                    this->*Field = f.AttributeAsBoolean(ATag, name, this->*Field);
                else if constexpr (std::is_same_v<T, int32_t>) {
                    // Read in 64 bits and range-checked, since a plain cast would turn a number
                    // too large for the field into an unrelated one; such a number leaves the
                    // field unchanged.
                    const int64_t v = f.AttributeAsInteger(ATag, name, this->*Field);
                    if (v >= INT32_MIN && v <= INT32_MAX) this->*Field = int32_t(v);
                } else
                    this->*Field = f.AttributeAsString(ATag, name, this->*Field);
            },
            a.Field);
    }
    ClearAndFree();
    TQorBinaryTag* list = f.FindFirstTag(ATag, QStringLiteral("ZetaList"), nullptr, false, true);
    if (!list) return;
    const int64_t count = f.AttributeAsInteger(list, QStringLiteral("Count"), 0);
    for (int64_t i = 0; i < count; ++i) {
        TQorBinaryTag* item =
            f.FindFirstTag(list, QStringLiteral("Value_%1").arg(i), nullptr, false, true);
        // A count larger than the stored entries stops at the last of them.
        if (!item) continue;
        // An entry lacking one of its attributes still becomes a point, with NA in place of the
        // missing number.
        AddZeta(f.AttributeAsFloat(item, QStringLiteral("Di"), NA()),
                f.AttributeAsFloat(item, QStringLiteral("Zeta"), NA()));
    }
}

// The last argument tells the filer whether there is anything to write, so a record without points
// leaves the property out of the stream.
void tPitotDescription::DefineProperties(TFiler& Filer) {
    Filer.DefineProperty(
        QStringLiteral("ZetaList"), [this](TReader& r) { ReadZetaList(r); },
        [this](TWriter& w) { WriteZetaList(w); }, HasZetaList());
}

// Expects what WriteZetaList produces: the count, then Di and Zeta for each point. The old points
// are gone before the count is read, and an exception from reading the count itself is passed on
// to the caller.
void tPitotDescription::ReadZetaList(TReader& Reader) {
    ClearAndFree();
    const int32_t count = Reader.ReadInteger();
    for (int32_t i = 0; i < count; ++i) {
        const int64_t start = Reader.Stream().Position();
        try {
            const Extended di = Reader.ReadFloat();
            const Extended zeta = Reader.ReadFloat();
            AddZeta(di, zeta);
        } catch (const Exception&) {
            // Goes back to the start of the pair that failed, so the stream does not stay in the
            // middle of a value. Points read before it are kept, and the rest are given up after
            // the message.
            Reader.Stream().SetPosition(start);
            YRKComCtrls::YRKMessageDlg(UDBPitotInterface::rsPitotZetaListError.Text() + u'\r' +
                                           UDBInterface::rsFormatError.Text(),
                                       mtError, {mbOK}, 0);
            break;
        }
    }
}

// For two points the stream holds 2, Di, Zeta, Di, Zeta. The values carry no names, so their order
// is the format.
void tPitotDescription::WriteZetaList(TWriter& Writer) const {
    Writer.WriteInteger(int64_t(fZetaList.size()));
    for (const auto& item : fZetaList) {
        Writer.WriteFloat(item->GetDi());
        Writer.WriteFloat(item->GetZeta());
    }
}

// Searches the manufacturer, then the series among that manufacturer's rows, then takes the curve
// points of the series. The names passed in are stored even when nothing is found. On a miss the
// ids not found become -1 and the method returns early, leaving the limits, texts and zeta points
// as they were; fFMFound tells the caller whether they belong to the ids asked for.
void tPitotDescription::LocateFM(int32_t AManufacturerID, int32_t ASeriesID,
                                 const QString& AManufacturer, const QString& ASeries,
                                 bool /*Confirm*/) {
    // Filters and current rows of the shared tables change below, so the write lock is held until
    // the method returns; another thread moving a cursor in between would mix the values of
    // different rows.
    TSyncWriteLocker lock(dmFMDB::ThreadSyncFMDB());
    try {
        fManufacturer = AManufacturer;
        fSeries = ASeries;
        TDataModuleFMDB* db = dmFMDB::DataModuleFMDB();
        TClientDataSet* makers = db->FMManufacturer;
        fFMFound = makers->Locate(QStringLiteral("ManufacturerId"), AManufacturerID);
        if (!fFMFound) {
            fManufacturerID = -1;
            fSeriesID = -1;
            return;
        }
        fManufacturerID = AManufacturerID;
        TClientDataSet* series = db->FMSeries;
        // The filter must be set before Locate, so that a series id is accepted only under its own
        // manufacturer.
        UDBInterface::SetTableFilter(series,
                                     QStringLiteral("ManufacturerID=%1").arg(AManufacturerID));
        fFMFound = series->Locate(QStringLiteral("SeriesId"), ASeriesID);
        if (!fFMFound) {
            fSeriesID = -1;
            return;
        }
        fSeriesID = ASeriesID;
        TClientDataSet* points = db->FMPoints;
        UDBInterface::SetTableFilter(points, QStringLiteral("CurveID=%1").arg(ASeriesID));
        fpMax = Float(series, "Pmax");
        fpMin = Float(series, "Pmin");
        fDiMax = Float(series, "Dimax");
        fDiOS = Float(series, "DNOppSupp");
        fDiMin = Float(series, "Dimin");
        fBsAn = Float(series, "Bs");
        fUnCAn = Float(series, "EZeta");
        fLiquid = Flag(series, "Liquid");
        fGas = Flag(series, "Gas");
        fVapour = Flag(series, "Vapour");
        const ::TField* support = UDBInterface::FieldOf(series, QStringLiteral("OppSupport"));
        // Three states: 2 when the column is missing or null, 1 for true, 0 for false.
        fOffSupport = !support || support->IsNull() ? 2 : support->AsBoolean() ? 1 : 0;
        const Extended used = Float(series, "UsedCalculation");
        // The table counts from 1 and the field from 0, so a stored 3 becomes 2. Any value other
        // than 1, 2 or 3 falls back to 0.
        fEpsilonCalculationAn = used == 1 || used == 2 || used == 3 ? int32_t(used) - 1 : 0;
        fProbeSizeAn = Float(series, "ProbeWidth");
        fMinReynoldsNoAn = Float(series, "MinReynold");
        fA0dpMax = Float(series, "A0dpMax");
        fA1dpMax = Float(series, "A1dpMax");
        fA2dpMax = Float(series, "A2dpMax");
        fA3dpMax = Float(series, "A3dpMax");
        fDpMaxMatDependent = Flag(series, "DpMaxMatDependent");
        fInfo = Text(series, "Info");
        fInfoE = Text(series, "InfoE");
        // The old points go only now that the series is found. The new ones come in the order of
        // the table, which ZetaValue relies on.
        ClearAndFree();
        for (points->First(); !points->Eof(); points->Next())
            AddZeta(Float(points, "x"), Float(points, "y"));
    } catch (...) {
        // Fields set before the exception keep their new values, so the flag marks the half-filled
        // record as not found.
        fFMFound = false;
        throw;
    }
}

// ---------------------------------------------------------------------------

tPitotZetaModifyParameter::tPitotZetaModifyParameter(QObject* AOwner)
    : tPitotZetaModifyParameter(AOwner, qNoUnitPositive) {}

// The record is created without a QObject owner because the unique pointer already deletes it.
tPitotZetaModifyParameter::tPitotZetaModifyParameter(QObject* AOwner, TQuantity Quantity)
    : TModifyParameter(AOwner, Quantity), fZetaDescription(std::make_unique<tPitotDescription>()) {}

tPitotZetaModifyParameter::~tPitotZetaModifyParameter() = default;

const TClassInfo* tPitotZetaModifyParameter::ClassInfo() {
    static const TClassInfo info =
        CompCalcLink::ItemClassInfo<tPitotZetaModifyParameter>(TModifyParameter::ClassInfo());
    return &info;
}

// Follows the source item first and the data source item second, from parameter to parameter,
// until one has no source of this class, and returns the record owned by that one. A change made
// through a linked parameter therefore reaches everyone sharing the record. The links must not
// form a ring, or the calls would never end.
tPitotDescription* tPitotZetaModifyParameter::GetZetaDescription() const {
    if (auto* s = qobject_cast<tPitotZetaModifyParameter*>(GetSourceCalcItem()))
        return s->GetZetaDescription();
    if (auto* s = qobject_cast<tPitotZetaModifyParameter*>(GetDataSourceCalcItem()))
        return s->GetZetaDescription();
    return fZetaDescription.get();
}

bool tPitotZetaModifyParameter::HasZetaList() const {
    const tPitotDescription* d = GetZetaDescription();
    return d && d->HasZetaList();
}

// Clears the points of the record in use, which for a linked parameter is the one of its source.
// The plain fields of the record stay.
void tPitotZetaModifyParameter::Storno() {
    TModifyParameter::Storno();
    if (tPitotDescription* d = GetZetaDescription()) d->ClearAndFree();
}

// A linked parameter writes the record of its source in full, so its tag holds the points even
// though its own record may be empty.
void tPitotZetaModifyParameter::SaveToTag(TFQFile* AFile, TQorBinaryTag* ATag) {
    CompCalcLink::RequireTag(ATag);
    TModifyParameter::SaveToTag(AFile, ATag);
    if (!AFile) return;
    tPitotDescription* d = GetZetaDescription();
    d->SaveToTag(AFile, AFile->AddTag(ATag, QStringLiteral("ZetaDescription"), d, true, false));
}

// Without a ZetaDescription tag the record in use stays as it is.
void tPitotZetaModifyParameter::LoadFromTag(TFQFile* AFile, TQorBinaryTag* ATag) {
    if (!AFile || !ATag) return;
    TModifyParameter::LoadFromTag(AFile, ATag);
    tPitotDescription* d = GetZetaDescription();
    if (TQorBinaryTag* sub =
            AFile->FindFirstTag(ATag, QStringLiteral("ZetaDescription"), d, false, true))
        d->LoadFromTag(AFile, sub);
}

namespace {

// Files and streams create the record and the item again by class name.
class TPitotInterfaceUnit {
public:
    TPitotInterfaceUnit() {
        ClassRegistry::RegisterClass(tPitotDescription::ClassInfo());
        ClassRegistry::RegisterClass(tPitotZetaModifyParameter::ClassInfo());
    }
    // Unregisters in reverse order. The class infos are static locals first completed no later
    // than this object's constructor, so they are destroyed after it and their addresses still
    // hold here.
    ~TPitotInterfaceUnit() {
        ClassRegistry::UnRegisterClass(tPitotZetaModifyParameter::ClassInfo());
        ClassRegistry::UnRegisterClass(tPitotDescription::ClassInfo());
    }
};

// Exists only for its constructor and destructor, which run as static initialization and program
// end do.
const TPitotInterfaceUnit cUnit;

} // namespace
