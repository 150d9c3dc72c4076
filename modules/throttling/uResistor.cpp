/*
 * Keeps one record of values per throttling stage, fills it from liquid or gas results, and stores
 * lists of such records in tags and streams. A tAResistor writes and reads itself through shared
 * visitor templates, so both directions use the same names; the list functions wrap the records in
 * one list tag, and the stream form is that tag document on its own. TResistorOutputParameter
 * holds the list, but a parameter linked to another of its kind reads and edits the records at the
 * end of the chain found by ListOwner. A flag in each record remembers that its construction has
 * changed until SetConstructionChanged resets it.
 */
#include "modules/throttling/uResistor.h"

#include "base/declarations/MathUtil.h"
#include "base/rtl/ClassRegistry.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/Streams.h"
#include "core/document/QorBinaryStreamData.h"
#include "core/document/UFQFile.h"
#include "core/document/UFQFileList.h"
#include "core/framework/CompCalcLinkDecl.h"

#include <cmath>

// ---- one stage ----------------------------------------------------------------------------

void tAResistor::SetConstruction(Extended nB, Extended dRes, Extended nA, Extended nDN,
                                 Extended nDNRes, Extended nDNcalc, Extended eMinRes) {
    // Exact comparison; an unordered pair (an undefined value) counts as a change.
    const auto differs = [](Extended Old, Extended New) { return !(Old == New); };
    // The comparison has to come before the assignments below, which overwrite the old values. The
    // flag is only raised here, never lowered: going from a dRes of 10 to 12 and back to 10 leaves
    // it set. nDNcalc and eMinRes are stored without taking part in the comparison.
    if (differs(fnBores, nB) || differs(fdRes, dRes) || differs(fnARes, nA) ||
        differs(fnDNres, nDNRes) || differs(fnDN, nDN))
        fConstructionChanged = true;
    fnBores = nB;
    fdRes = dRes;
    fnARes = nA;
    fnDN = nDN;
    fnDNres = nDNRes;
    fnDNcalc = nDNcalc;
    feMinRes = eMinRes;
}

// Fills the record for a liquid stage. The construction goes through SetConstruction, so that a
// changed size raises the flag; the other values are simply overwritten.
void tAResistor::SetValuesLiquid(const tLiquidValues& V) {
    SetConstruction(V.nB, V.dRes, V.nA, V.nDN, V.nDNRes, V.nDNcalc, V.eMinRes);
    ft1 = V.t1;
    fp1 = V.p1;
    fp2 = V.p2;
    fpv1 = V.pv1;
    fpv2 = V.pv2;
    fkv = V.kv;
    frho1 = V.rho1;
    // The liquid's density is taken as the same on both sides of the stage, so the inlet value
    // serves for the outlet too.
    frho2 = V.rho1;
    feta1 = V.eta1;
    fla = V.la;
    flpi = V.lpi;
    fxFz = V.xFz;
    fFL2 = V.FL2;
    fFd = V.Fd;
    fFlowstate = V.Flowstate;
    const Extended na = MathUtil::NA();
    // These fields are filled by SetValuesGas. Marking them undefined keeps results of an earlier
    // gas calculation from lingering in a record that is now used for a liquid.
    fxT = fma = fdnx = fdn03 = fdn07 = fdn10 = na;
    fRegime = reUndef;
}

void tAResistor::SetValuesGas(const tGasValues& V) {
    SetConstruction(V.nB, V.dRes, V.nA, V.nDN, V.nDNRes, V.nDNcalc, V.eMinRes);
    ft1 = V.t1;
    fp1 = V.p1;
    fp2 = V.p2;
    fkv = V.kv;
    frho1 = V.rho1;
    feta1 = V.eta1;
    fkappa1 = V.kappa1;
    fZ1 = V.Z1;
    frho2 = V.rho2;
    fxT = V.xT;
    fFL2 = V.FL2;
    fFd = V.Fd;
    fma = V.ma;
    fdnx = V.dnx;
    fdn03 = V.dn03;
    fdn07 = V.dn07;
    fdn10 = V.dn10;
    fla = V.la;
    flpi = V.lpi;
    fRegime = V.Regime;
    fFlowstate = V.Flowstate;
    // The counterpart of the reset in SetValuesLiquid: xFz is supplied for liquids only, so a gas
    // stage must not keep an old one.
    fxFz = MathUtil::NA();
}

// Withdraws the calculated state but leaves the construction in place, including the FL2, Fd, xT
// and xFz that AssignConstruction also copies. The change flag is not touched either.
void tAResistor::Storno() {
    const Extended na = MathUtil::NA();
    ft1 = fp1 = fp2 = fpv1 = fpv2 = fkv = frho1 = feta1 = frho2 = na;
    fma = fdnx = fdn03 = fdn07 = fdn10 = fla = flpi = na;
    fFlowstate = fsUndefined;
    fRegime = reUndef;
}

// Copies the construction and its coefficients, without the operating point or results. It
// bypasses SetConstruction, so the target's change flag stays as it was even when the sizes
// differ.
void tAResistor::AssignConstruction(const tAResistor& Source) {
    fdRes = Source.fdRes;
    fnBores = Source.fnBores;
    feMinRes = Source.feMinRes;
    fnARes = Source.fnARes;
    fnDN = Source.fnDN;
    fnDNres = Source.fnDNres;
    fnDNcalc = Source.fnDNcalc;
    fFL2 = Source.fFL2;
    fFd = Source.fFd;
    fxT = Source.fxT;
    fxFz = Source.fxFz;
}

void tAResistor::Assign(const tAResistor& Source) {
    // The whole-record copy below would also bring over the source's flag. The flag tells about
    // changes to this record, so it is saved first and put back afterwards.
    const bool changed = fConstructionChanged;
    *this = Source;
    fConstructionChanged = changed;
}

// ---- the stored form ---------------------------------------------------------------------

namespace {

// Guards the writing side, where a missing tag would mean lost data; the loading functions return
// quietly instead.
void RequireTag(const TQorBinaryTag* ATag) {
    if (!ATag) throw Exception(QStringLiteral("Tag not Assigned!"));
}

// The scalars of a record in their stored order, under their stored names.
template <typename TRecord, typename TVisit> void ForEachScalar(TRecord& R, TVisit&& Visit) {
    // TRecord is deduced as const when saving and as non-const when loading, so this one list
    // serves both directions. The names are the stored format: a renamed entry is no longer found
    // in existing files, and a new field needs just one line here.
    Visit("t1", R.ft1);
    Visit("p1", R.fp1);
    Visit("p2", R.fp2);
    Visit("pv1", R.fpv1);
    Visit("pv2", R.fpv2);
    Visit("kv", R.fkv);
    Visit("rho1", R.frho1);
    Visit("kappa1", R.fkappa1);
    Visit("Z1", R.fZ1);
    Visit("eta1", R.feta1);
    Visit("rho2", R.frho2);
    Visit("ma", R.fma);
    Visit("dnx", R.fdnx);
    Visit("dn03", R.fdn03);
    Visit("dn07", R.fdn07);
    Visit("dn10", R.fdn10);
    Visit("la", R.fla);
    Visit("lpi", R.flpi);
    Visit("xFz", R.fxFz);
    Visit("FL2", R.fFL2);
    Visit("Fd", R.fFd);
    Visit("xT", R.fxT);
    Visit("dRes", R.fdRes);
    Visit("nBores", R.fnBores);
    // The stored name differs from the field's name; it is the stored name that must stay.
    Visit("sMin", R.feMinRes);
    Visit("nARes", R.fnARes);
    Visit("nDN", R.fnDN);
    Visit("nDNres", R.fnDNres);
    Visit("nDNcalc", R.fnDNcalc);
}

// The third-octave spectra of a record, each in a child tag of its own name.
template <typename TRecord, typename TVisit> void ForEachSpectrum(TRecord& R, TVisit&& Visit) {
    Visit(QStringLiteral("lpif"), R.flpi_fi);
    Visit(QStringLiteral("tlf"), R.ftl_fi);
    Visit(QStringLiteral("lpef"), R.flpe_fi);
}

// The octave centre frequencies, in the index order of flpif, ftlf and flpef. They become part of
// the attribute names: index 0 gives "lpif500", index 4 "lpif8000".
constexpr int cOctaves[5] = {500, 1000, 2000, 4000, 8000};

// A third-octave attribute: the tag's name and the centre frequency to the
// nearest whole number, ties to the even neighbour ("lpif12", "lpif32").
QString BandName(const QString& TagName, std::size_t Band) {
    // nearbyint follows the current rounding mode, whose default sends ties to the even neighbour:
    // 12.5 becomes 12 and 31.5 becomes 32. Rounding halves upwards would give "lpif13", a name
    // that existing files do not hold.
    return TagName + QString::number(qlonglong(std::nearbyint(double(BasicDecl::cfi[Band]))));
}

const QString cListTag = QStringLiteral("ResistorData");

// Whether anybody hears of a calculation file freed: a file joins the open-file
// list without an event when it is made (and makes the list when there is none),
// but its removal fires the list's events.
bool FileRemovalWatched() {
    // No list at all means that nobody can be listening, hence false.
    const TFQFileList* list = UFQFile::FQFileList();
    return list && (list->OnBeforeDelFile()->Count() > 0 || list->OnDelFile()->Count() > 0);
}

} // namespace

void tAResistor::SaveToTag(TFQFile* AFile, TQorBinaryTag* ATag) const {
    RequireTag(ATag);
    ForEachScalar(*this, [&](const char* Name, const Extended& Value) {
        AFile->AddExtendedAttr(ATag, QLatin1String(Name), Value);
    });
    for (std::size_t i = 0; i < 5; ++i) {
        const QString f = QString::number(cOctaves[i]);
        AFile->AddExtendedAttr(ATag, QStringLiteral("lpif") + f, flpif[i]);
        AFile->AddExtendedAttr(ATag, QStringLiteral("tlf") + f, ftlf[i]);
        AFile->AddExtendedAttr(ATag, QStringLiteral("lpef") + f, flpef[i]);
    }
    ForEachSpectrum(*this, [&](const QString& Name, const std::array<Extended, 33>& Values) {
        // The bands sit in a child tag because a band name such as "lpif500" would otherwise
        // coincide with the octave attribute of that name on the record's own tag.
        TQorBinaryTag* child = AFile->FindFirstTag(ATag, Name, nullptr, true, true);
        for (std::size_t i = 0; i < Values.size(); ++i)
            AFile->AddExtendedAttr(child, BandName(Name, i), Values[i]);
    });
    // The two enumerations are not among the visited scalars, since they are stored as one-byte
    // integers.
    AFile->AddShortIntAttr(ATag, QStringLiteral("Flowstate"), int8_t(fFlowstate));
    AFile->AddShortIntAttr(ATag, QStringLiteral("Regime"), int8_t(fRegime));
}

void tAResistor::LoadFromTag(TFQFile* AFile, TQorBinaryTag* ATag) {
    if (!ATag || !AFile) return;
    ForEachScalar(*this, [&](const char* Name, Extended& Value) {
        // The field's present value is handed in as the fallback, unlike the spectra below, which
        // fall back to undefined.
        Value = AFile->AttributeAsFloat(ATag, QLatin1String(Name), Value, true);
    });
    const Extended na = MathUtil::NA();
    for (std::size_t i = 0; i < 5; ++i) {
        const QString f = QString::number(cOctaves[i]);
        flpif[i] = AFile->AttributeAsFloat(ATag, QStringLiteral("lpif") + f, na, true);
        ftlf[i] = AFile->AttributeAsFloat(ATag, QStringLiteral("tlf") + f, na, true);
        flpef[i] = AFile->AttributeAsFloat(ATag, QStringLiteral("lpef") + f, na, true);
    }
    ForEachSpectrum(*this, [&](const QString& Name, std::array<Extended, 33>& Values) {
        TQorBinaryTag* child = AFile->FindFirstTag(ATag, Name, nullptr, true, true);
        for (std::size_t i = 0; i < Values.size(); ++i)
            Values[i] = AFile->AttributeAsFloat(child, BandName(Name, i), na, true);
    });
    // The cast to uint8_t undoes the signed byte used for saving: an ordinal of 200 is stored as
    // -56 and comes back as 200. A direct cast would yield a negative state.
    fFlowstate = TECVFlowState(uint8_t(
        AFile->AttributeAsInteger(ATag, QStringLiteral("Flowstate"), int64_t(fFlowstate), true)));
    fRegime = teRegime(
        uint8_t(AFile->AttributeAsInteger(ATag, QStringLiteral("Regime"), int64_t(fRegime), true)));
}

void tAResistor::SaveResistorListToTag(const tResistorList& List, TFQFile* AFile,
                                       TQorBinaryTag* ATag) {
    RequireTag(ATag);
    // An empty list writes no list tag; the loader then arrives at a count of 0 and so at an empty
    // list again.
    if (List.empty()) return;
    TQorBinaryTag* data = AFile->FindFirstTag(ATag, cListTag, nullptr, true, true);
    AFile->AddLongIntAttr(data, QStringLiteral("Count"), int32_t(List.size()));
    for (std::size_t i = 0; i < List.size(); ++i) {
        // Records are named by index, "Value_0", "Value_1" and so on, but they are read back by
        // position. They must therefore be added in list order, and nothing else may be put under
        // the list tag ahead of them.
        TQorBinaryTag* tag =
            AFile->AddTag(data, QStringLiteral("Value_%1").arg(i), nullptr, true, true);
        List[i].SaveToTag(AFile, tag);
    }
}

void tAResistor::LoadResistorListFromTag(tResistorList& List, TFQFile* AFile, TQorBinaryTag* ATag) {
    if (!ATag || !AFile) return;
    // Without a tag or file the list keeps its contents; from here on it is replaced. If a record
    // fails to load, the exception leaves the caller with those read so far.
    List.clear();
    TQorBinaryTag* data = AFile->FindFirstTag(ATag, cListTag, nullptr, true, true);
    const int64_t count = AFile->AttributeAsInteger(data, QStringLiteral("Count"), 0, true);
    for (int64_t i = 0; i < count; ++i) {
        // By position; a count beyond the stored records raises the index error.
        TQorBinaryTag* tag = data->Tags(int32_t(i));
        tAResistor record;
        record.LoadFromTag(AFile, tag);
        List.push_back(record);
    }
}

// Writes the list as a self-contained tag document, which LoadResistorListFromStream reads back.
void tAResistor::SaveResistorListToStream(const tResistorList& List, TStream& Stream) {
    // The tag document alone, with its own header: a calculation file's
    // header would stamp the save date, and undo states of an unchanged
    // document must come out byte for byte the same.
    TQorBinaryStreamData document;
    // No records leave the document empty, and the file that takes the
    // records goes unused: it is made only where its coming and going could
    // be seen. Undo states write every point's (mostly empty) list, and a
    // file costs more to make than the rest of the parameter to write.
    if (List.empty() && !FileRemovalWatched()) {
        document.SaveToStream(Stream);
        return;
    }
    // The file only provides the functions that add attributes; the records land in the document,
    // and the file itself is not written.
    TFQFile file;
    SaveResistorListToTag(List, &file, &document);
    document.SaveToStream(Stream);
}

void tAResistor::LoadResistorListFromStream(tResistorList& List, TStream& Stream) {
    List.clear();
    try {
        TQorBinaryStreamData document;
        if (document.LoadFromStream(Stream) != blrOK) return;
        TFQFile file;
        // Records are collected in a local list and moved over only after the last one has loaded,
        // so a failure halfway cannot hand over part of a list.
        tResistorList read;
        LoadResistorListFromTag(read, &file, &document);
        List = std::move(read);
    } catch (const std::exception&) {
        // A damaged list leaves no stages; the document reads on.
        List.clear();
    }
}

// ---- the parameter ------------------------------------------------------------------------

TResistorOutputParameter::TResistorOutputParameter(QObject* AOwner)
    : tSoundOutputParameter(AOwner) {}

TResistorOutputParameter::TResistorOutputParameter(QObject* AOwner, TQuantity Quantity)
    : tSoundOutputParameter(AOwner, Quantity) {}

TResistorOutputParameter::~TResistorOutputParameter() = default;

// Built on the first call and shared from then on. The registration at the end of the unit makes
// that call while cUnit is being constructed, so the static outlives cUnit and is still valid when
// its destructor unregisters the class.
const TClassInfo* TResistorOutputParameter::ClassInfo() {
    static const TClassInfo info =
        CompCalcLink::ItemClassInfo<TResistorOutputParameter>(tSoundOutputParameter::ClassInfo());
    return &info;
}

// Follows the links recursively to the parameter whose own list counts. The calculation source
// takes precedence over the data source, and a link to an item of another type is ignored. The
// links must not form a ring, as nothing else ends the recursion.
const TResistorOutputParameter* TResistorOutputParameter::ListOwner() const {
    if (const auto* source = qobject_cast<const TResistorOutputParameter*>(GetSourceCalcItem()))
        return source->ListOwner();
    if (const auto* source = qobject_cast<const TResistorOutputParameter*>(GetDataSourceCalcItem()))
        return source->ListOwner();
    return this;
}

const tResistorList& TResistorOutputParameter::GetResistorList() const {
    return ListOwner()->fResistorList;
}

// Gives write access to the owner's list, so a change made through a linked parameter shows in
// every parameter that resolves to the same owner.
tResistorList& TResistorOutputParameter::ResistorList() {
    // The owner is one of the parameters of the chain; none of them is const.
    return const_cast<TResistorOutputParameter*>(ListOwner())->fResistorList;
}

void TResistorOutputParameter::SetResistorList(const tResistorList& List) {
    if (auto* source = qobject_cast<TResistorOutputParameter*>(GetSourceCalcItem())) {
        source->SetResistorList(List);
        return;
    }
    // Takes the records over whole, change flags included, whereas AssignResistorList leaves the
    // source's flags behind.
    fResistorList = List;
}

void TResistorOutputParameter::AssignResistorList(const tResistorList& List) {
    // Copy first: List may be this parameter's own records.
    tResistorList copy(List.size());
    // Assign keeps the target's flag, so each copy carries the flag of a newly made record rather
    // than that of its source.
    for (std::size_t i = 0; i < List.size(); ++i)
        copy[i].Assign(List[i]);
    ResistorList() = std::move(copy);
}

void TResistorOutputParameter::AssignConstruction(const tResistorList& List) {
    // A copy is needed because List may be the very list that is resized below, which would
    // invalidate the reference.
    const tResistorList given = List;
    tResistorList& records = ResistorList();
    // The list grows but never shrinks. Given 3 stages and 1 record, it ends with 3; given 2
    // stages and 3 records, the third record keeps its construction.
    if (records.size() < given.size()) records.resize(given.size());
    for (std::size_t i = 0; i < given.size(); ++i)
        records[i].AssignConstruction(given[i]);
}

// True as soon as one stage has changed; an empty list counts as unchanged.
bool TResistorOutputParameter::GetConstructionChanged() const {
    for (const tAResistor& record : GetResistorList())
        if (record.fConstructionChanged) return true;
    return false;
}

void TResistorOutputParameter::SetConstructionChanged(bool Value) {
    for (tAResistor& record : ResistorList())
        record.fConstructionChanged = Value;
}

void TResistorOutputParameter::Assign(const QObject* Source) {
    // A null source or one that is no calculation item changes nothing. A calculation item of
    // another kind passes on only what the base class takes, and the records stay.
    if (!qobject_cast<const TCalcItem*>(Source)) return;
    tSoundOutputParameter::Assign(Source);
    if (const auto* source = qobject_cast<const TResistorOutputParameter*>(Source))
        AssignResistorList(source->GetResistorList());
}

void TResistorOutputParameter::Storno() {
    tSoundOutputParameter::Storno();
    // Clears this parameter's own list directly, not through ResistorList(), so records belonging
    // to a linked source survive.
    fResistorList.clear();
}

void TResistorOutputParameter::SaveToTag(TFQFile* AFile, TQorBinaryTag* ATag) {
    tSoundOutputParameter::SaveToTag(AFile, ATag);
    // The list shares the tag with the base class's data, which is why it has a child tag of its
    // own.
    if (AFile) tAResistor::SaveResistorListToTag(GetResistorList(), AFile, ATag);
}

void TResistorOutputParameter::LoadFromTag(TFQFile* AFile, TQorBinaryTag* ATag) {
    tSoundOutputParameter::LoadFromTag(AFile, ATag);
    // The records go into the owner's list, so loading a linked parameter replaces the list of the
    // parameter it points to.
    if (AFile && ATag) tAResistor::LoadResistorListFromTag(ResistorList(), AFile, ATag);
}

void TResistorOutputParameter::DefineProperties(TFiler& Filer) {
    tSoundOutputParameter::DefineProperties(Filer);
    // The list is streamed as one binary block under this name, which existing streams rely on.
    // The closing true declares that there is data to write, so the property is written for an
    // empty list too.
    Filer.DefineBinaryProperty(
        QStringLiteral("StoredResistorList"),
        [this](TStream& Stream) { tAResistor::LoadResistorListFromStream(ResistorList(), Stream); },
        [this](TStream& Stream) {
            tAResistor::SaveResistorListToStream(GetResistorList(), Stream);
        },
        true);
}

namespace {

// Files and streams create the parameter again by its class name.
class TResistorUnit {
public:
    TResistorUnit() { ClassRegistry::RegisterClass(TResistorOutputParameter::ClassInfo()); }
    ~TResistorUnit() { ClassRegistry::UnRegisterClass(TResistorOutputParameter::ClassInfo()); }
};

// Its constructor registers the class during static initialisation and its destructor removes it
// at shutdown, so the object exists only for these side effects.
const TResistorUnit cUnit;

} // namespace
