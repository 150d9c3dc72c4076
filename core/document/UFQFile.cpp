#include "core/document/UFQFile.h"

#include "core/document/QorBinaryPictures.h"
#include "core/document/UFQFileList.h"

#include "base/declarations/BasicClasses.h"
#include "base/declarations/TypUtils.h"
#include "base/forms/GraphicProc.h"
#include "base/forms/YRKProcs.h"
#include "base/rtl/Classes.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/Streams.h"
#include "base/rtl/Translate.h"
#include "base/rtl/ZLib.h"
#include "base/text/StrFuncConvert.h"
#include "base/units/CalcTypes.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QSaveFile>
#include <QtEndian>

#include <cstring>
#include <new>
#include <utility>

namespace UFQFile {

const std::array<const char*, 26> aFluvonFileTypes{"ControlValves",
                                                   "OrificePlates",
                                                   "FlowMeters",
                                                   "PipeComp",
                                                   "PressureLoss",
                                                   "PressureSurge",
                                                   "Sizing",
                                                   "SpanCalc",
                                                   "WallThickness",
                                                   "SafetyValves",
                                                   "Depressure",
                                                   "HeatExchanger",
                                                   "Substances",
                                                   "Regression",
                                                   "Condenser",
                                                   "PumpMotor",
                                                   "Antriebskraefte",
                                                   "SteamConverter",
                                                   "ControlsValvesTwoPhase",
                                                   "Materials",
                                                   "PropertyCalculation",
                                                   "WaterAndSteam",
                                                   "CustomValveSizer",
                                                   "RuptureDiscs",
                                                   "Thermowells",
                                                   "ProConst"};

const std::array<const char*, 26> aFluvonFileExt{
    ".FCV", ".FOP", ".FFM", ".FPC", ".FPR", ".FPS", ".FSZ", ".FSC", ".FWT",
    ".FSR", ".FDP", ".FHE", ".FSP", ".FRE", ".FCO", ".PMO", ".FAC", ".FVS",
    ".FVM", ".FMC", ".FRB", ".FWW", ".FCV", ".FRU", ".FTW", ""};

bool IsFQ7File(const QString& FileName) {
    QFile f(FileName);
    if (!f.open(QIODevice::ReadOnly)) return false;
    return f.read(13) == QByteArray(cSignature, 13);
}

bool IsFluvonExtension(const QString& Ext) {
    if (Ext.size() < 4) return false;
    const QChar second = Ext.at(1).toUpper();
    if (second != u'F' && second != u'P') return false;
    for (const char* ext : aFluvonFileExt)
        if (Ext.compare(QLatin1StringView(ext), Qt::CaseInsensitive) == 0) return true;
    return false;
}

QString FailureText(const std::exception_ptr& Failure) {
    QString cls = QStringLiteral("Exception");
    QString msg;
    try {
        std::rethrow_exception(Failure);
    } catch (const EFQFileReadError& e) {
        cls = QStringLiteral("EFQFileReadError");
        msg = e.Message();
    } catch (const EFQFileWriteError& e) {
        cls = QStringLiteral("EFQFileWriteError");
        msg = e.Message();
    } catch (const EZDecompressionError& e) {
        cls = QStringLiteral("EZDecompressionError");
        msg = e.Message();
    } catch (const EReadError& e) {
        cls = QStringLiteral("EReadError");
        msg = e.Message();
    } catch (const EWriteError& e) {
        cls = QStringLiteral("EWriteError");
        msg = e.Message();
    } catch (const EConvertError& e) {
        cls = QStringLiteral("EConvertError");
        msg = e.Message();
    } catch (const EMathError& e) {
        cls = QStringLiteral("EMathError");
        msg = e.Message();
    } catch (const Exception& e) {
        msg = e.Message();
    } catch (const std::bad_alloc&) {
        cls = QStringLiteral("EOutOfMemory");
        msg = QStringLiteral("Out of memory");
    } catch (const std::exception& e) {
        msg = QString::fromUtf8(e.what());
    } catch (...) {
    }
    return QStringLiteral("File Error! (%1: %2)").arg(cls, msg);
}

namespace {

TFQFileList* gFQFileList = nullptr;
bool gFQFileListFinalised = false;

// Frees the open-file list when the library unloads; files destroyed later
// find no list.
struct TFQFileListFinaliser {
    ~TFQFileListFinaliser() {
        gFQFileListFinalised = true;
        delete std::exchange(gFQFileList, nullptr);
    }
} gFQFileListFinaliser;

} // namespace

TFQFileList* FQFileList() {
    if (!gFQFileList && !gFQFileListFinalised) gFQFileList = new TFQFileList();
    return gFQFileList;
}

} // namespace UFQFile

using namespace UFQFile;

namespace {

[[noreturn]] void RaiseRead(const QString& Inner) {
    throw EFQFileReadError(QStringLiteral("File Error! (%1)").arg(Inner));
}

TDateTime NowDateTime() {
    return Rtl::QDateTimeToDateTime(QDateTime::currentDateTime());
}

// Deletes every pair of blanks from the start, then the leading blanks.
QString Tidy(QString S) {
    qsizetype i = 0;
    while ((i = S.indexOf(QStringLiteral("  "), i)) >= 0)
        S.remove(i, 2);
    qsizetype lead = 0;
    while (lead < S.size() && S.at(lead) == u' ')
        ++lead;
    return S.mid(lead);
}

} // namespace

// ---------------------------------------------------------------------------

TFQFile::TFQFile()
    : FStreamData(std::make_unique<TQorBinaryStreamData>()),
      FRuntimeData(std::make_unique<TQorBinaryStreamData>()),
      FOnAfterLoad(std::make_unique<TEventList>()), FOnBeforeSave(std::make_unique<TEventList>()),
      FOnFileNameChange(std::make_unique<TEventList>()), FOnFree(std::make_unique<TEventList>()),
      FOnGUIDChange(std::make_unique<TEventList>()) {
    CreateNewGUID();
    FStreamData->SetTagName(QStringLiteral("FQFile"));
    FLastSave = NowDateTime();
    RefreshFileInfos();
    // Listed last, so a constructor that fails leaves no entry behind.
    if (TFQFileList* list = FQFileList()) list->RegisterFile(this);
}

TFQFile::~TFQFile() {
    // Not made here when it does not exist (any more).
    if (gFQFileList) gFQFileList->Leave(this);
    FOnGUIDChange.reset();
    FOnBeforeSave.reset();
    FOnAfterLoad.reset();
    FOnFree->Fire(this);
}

void TFQFile::SetFileName(const QString& Value) {
    if (Value == FFileName) return;
    FFileName = Value;
    FOnFileNameChange->Fire(this);
}

void TFQFile::SetGUID(const QUuid& Value) {
    FGUID = Value;
    if (FOnGUIDChange) FOnGUIDChange->Fire(this);
}

void TFQFile::CreateNewGUID() {
    SetGUID(QUuid::createUuid());
}

// ---------------------------------------------------------------------------
// Fixed places

TQorBinaryTag* TFQFile::AttrTag() {
    return FStreamData->FindFirstTag(QStringLiteral("Attributes"), nullptr, true, true);
}

TQorBinaryTag* TFQFile::InfoTag() {
    return FStreamData->FindFirstTag(QStringLiteral("Infos"), nullptr, true, true);
}

TQorBinaryTag* TFQFile::CalculationListTag() {
    return FStreamData->FindFirstTag(QStringLiteral("Calculations"), nullptr, true, true);
}

TQorBinaryTag* TFQFile::CalculationTag() {
    return CalculationListTag()->FindFirstTag(QStringLiteral("Calculation"), nullptr, true, true);
}

TQorBinaryTag* TFQFile::CalculationInfoTag() {
    return CalculationTag()->FindFirstTag(QStringLiteral("Infos"), nullptr, true, true);
}

TQorBinaryTag* TFQFile::ItemsTag() {
    return CalculationTag()->FindFirstTag(QStringLiteral("Items"), nullptr, true, true);
}

TQorBinaryTag* TFQFile::GraphicsTag() {
    return CalculationTag()->FindFirstTag(QStringLiteral("Graphics"), nullptr, true, true);
}

TQorBinaryTag* TFQFile::MessagesTag() {
    return CalculationTag()->FindFirstTag(QStringLiteral("Messages"), nullptr, true, true);
}

TQorBinaryTag* TFQFile::StructureTag() {
    return CalculationTag()->FindFirstTag(QStringLiteral("Structure"), nullptr, true, true);
}

TQorBinaryTag* TFQFile::PrintOptionsTag() {
    return CalculationTag()->FindFirstTag(QStringLiteral("PrintOptions"), nullptr, true, true);
}

TQorBinaryTag* TFQFile::AddParameterListTag() {
    return CalculationTag()->TagByPath(QStringLiteral("AdditionalDatas.Items"), QStringLiteral("."),
                                       true, true);
}

TQorBinaryTag* TFQFile::ExistingCalcTag(const QString& Name) {
    TQorBinaryTag* list = FStreamData->FindFirstTag(QStringLiteral("Calculations"));
    TQorBinaryTag* calc = list ? list->FindFirstTag(QStringLiteral("Calculation")) : nullptr;
    return calc && !Name.isEmpty() ? calc->FindFirstTag(Name) : calc;
}

// Readers never add tags: a loaded file serialises to the bytes it was read from.
TQorBinaryTag* TFQFile::ParameterTag(const QString& Name) {
    TQorBinaryTag* items = ExistingCalcTag(QStringLiteral("Items"));
    return items ? items->FindFirstTag(Name, nullptr, false, false) : nullptr;
}

TQorBinaryTag* TFQFile::AddParameterTag(const QString& Name) {
    TQorBinaryTag* datas = ExistingCalcTag(QStringLiteral("AdditionalDatas"));
    TQorBinaryTag* items = datas ? datas->FindFirstTag(QStringLiteral("Items")) : nullptr;
    return items ? items->FindFirstTag(Name, nullptr, false, false) : nullptr;
}

QString TFQFile::CalcTagText(const QString& AName) {
    TQorBinaryTag* calc = ExistingCalcTag(QString());
    return calc ? calc->AttributeAsString(AName, QString(), true) : QString();
}

void TFQFile::SetCalcTagText(const QString& AName, const QString& Value) {
    // Only an existing attribute takes the text.
    if (TQorBinaryAttribute* attr = CalculationTag()->AttributeByName(AName, true))
        if (auto* wide = dynamic_cast<TQorBinaryWideString*>(attr)) wide->SetValue(Value);
}

QString TFQFile::CalcMapping() {
    return CalcTagText(QStringLiteral("CalcMapping"));
}
void TFQFile::SetCalcMapping(const QString& Value) {
    SetCalcTagText(QStringLiteral("CalcMapping"), Value);
}
QString TFQFile::LastMapping() {
    return CalcTagText(QStringLiteral("LastMapping"));
}
void TFQFile::SetLastMapping(const QString& Value) {
    SetCalcTagText(QStringLiteral("LastMapping"), Value);
}
QString TFQFile::SourceFileName() {
    return CalcTagText(QStringLiteral("SourceCalculation"));
}
void TFQFile::SetSourceFileName(const QString& Value) {
    SetCalcTagText(QStringLiteral("SourceCalculation"), Value);
}

TECalcKind TFQFile::CalcKind() {
    TQorBinaryTag* infos = ExistingCalcTag(QStringLiteral("Infos"));
    if (!infos || !infos->AttributeByName(QStringLiteral("ClassName")))
        return CalcTypes::cNoCalcKind;
    return CalcTypes::CalcKindOfSCMName(
        AttributeAsString(infos, QStringLiteral("ClassName"), QString()));
}

QString TFQFile::Identifier() {
    TQorBinaryTag* tag = ParameterTag(QStringLiteral("Identifier"));
    return tag ? AttributeAsString(tag, QStringLiteral("DisplayText"), QString()) : QString();
}

// ---------------------------------------------------------------------------
// Paths

TQorBinaryTag* TFQFile::ItemTagFromPath(const QString& APath) {
    TQorBinaryTag* tag = ExistingCalcTag(QStringLiteral("Items"));
    if (!tag) return nullptr;
    for (const QString& part : APath.split(u'.')) {
        tag = tag->FindFirstTag(part, nullptr, false, false);
        if (!tag) return nullptr;
    }
    return tag;
}

TQorBinaryAttribute* TFQFile::FindAttribute(const QString& APath) {
    const qsizetype at = APath.lastIndexOf(u'.');
    TQorBinaryTag* tag = FStreamData.get();
    if (at >= 0)
        for (const QString& part : APath.left(at).split(u'.')) {
            tag = tag->FindFirstTag(part, nullptr, false, true);
            if (!tag) return nullptr;
        }
    return tag->AttributeByName(APath.mid(at + 1), true);
}

QString TFQFile::PathOfTag(TQorBinaryTag* ATag) {
    if (!ATag) return QString();
    if (ATag == FStreamData.get()) return FStreamData->TagName();
    QString path;
    for (TQorBinaryTag* tag = ATag; tag; tag = dynamic_cast<TQorBinaryTag*>(tag->Collection())) {
        if (tag == FStreamData.get()) return path;
        path.prepend(tag->TagName() + u'\\');
    }
    return QString();
}

TQorBinaryTag* TFQFile::AddTag(TQorBinaryTag* ATag, const QString& TagName, void* AObject,
                               bool IsUnique, bool WantClear) {
    return ATag ? ATag->AddTag(TagName, AObject, IsUnique, WantClear) : nullptr;
}

TQorBinaryTag* TFQFile::FindFirstTag(TQorBinaryTag* ATag, const QString& TagName, void* AObject,
                                     bool ForcePath, bool CaseSensitive) {
    return ATag ? ATag->FindFirstTag(TagName, AObject, ForcePath, CaseSensitive) : nullptr;
}

// ---------------------------------------------------------------------------
// Attribute family

QString TFQFile::StoredName(const QString& AName, bool Append) {
    if (!FWantAttrRefs) return AName;
    qsizetype idx = -1;
    for (qsizetype i = 0; i < FAttributes.size() && idx < 0; ++i)
        if (FAttributes.at(i).compare(AName, Qt::CaseInsensitive) == 0) idx = i;
    if (idx < 0) {
        if (!Append) return AName;
        FAttributes.append(AName);
        idx = FAttributes.size() - 1;
    }
    return QString::number(idx);
}

bool TFQFile::OmitDefault(TQorBinaryTag* ATag, const QString& AName, bool IsZero) {
    if (!FWantAttrDefaults || !IsZero) return false;
    delete ATag->AttributeByName(AName, true);
    return true;
}

#define FQ_FILE_WRITER(Method, TValue, TKind, ZeroTest)                                            \
    void TFQFile::Method(TQorBinaryTag* ATag, const QString& AName, TValue AValue) {               \
        if (!ATag || OmitDefault(ATag, AName, ZeroTest)) return;                                   \
        TKind::AddToTag(ATag->Attributes(), StoredName(AName, true), AValue, false);               \
    }

FQ_FILE_WRITER(AddBooleanAttr, bool, TQorBinaryBoolean, !AValue)
FQ_FILE_WRITER(AddByteAttr, uint8_t, TQorBinaryByte, AValue == 0)
FQ_FILE_WRITER(AddAnsiCharAttr, char, TQorBinaryAnsiChar, AValue == 0)
FQ_FILE_WRITER(AddShortIntAttr, int8_t, TQorBinaryShortint, AValue == 0)
FQ_FILE_WRITER(AddSmallIntAttr, int16_t, TQorBinarySmallint, AValue == 0)
FQ_FILE_WRITER(AddWordAttr, uint16_t, TQorBinaryWord, AValue == 0)
FQ_FILE_WRITER(AddLongIntAttr, int32_t, TQorBinaryLongint, AValue == 0)
FQ_FILE_WRITER(AddLongWordAttr, uint32_t, TQorBinaryLongword, AValue == 0)
FQ_FILE_WRITER(AddInt64Attr, int64_t, TQorBinaryInt64, AValue == 0)
FQ_FILE_WRITER(AddSingleAttr, float, TQorBinarySingle, AValue == 0)
FQ_FILE_WRITER(AddDoubleAttr, double, TQorBinaryDouble, AValue == 0)
FQ_FILE_WRITER(AddExtendedAttr, Extended, TQorBinaryExtended, AValue == 0)
FQ_FILE_WRITER(AddReal48Attr, Extended, TQorBinaryReal48, AValue == 0)
FQ_FILE_WRITER(AddCompAttr, int64_t, TQorBinaryComp, AValue == 0)
FQ_FILE_WRITER(AddCurrencyAttr, Extended, TQorBinaryCurrency, AValue == 0)
FQ_FILE_WRITER(AddDateTimeAttr, TDateTime, TQorBinaryDateTime, AValue == 0)
FQ_FILE_WRITER(AddWideStrAttr, const QString&, TQorBinaryWideString, AValue.isEmpty())

#undef FQ_FILE_WRITER

void TFQFile::AddAnsiStrAttr(TQorBinaryTag* ATag, const QString& AName, const QString& AValue) {
    if (!ATag || OmitDefault(ATag, AName, AValue.isEmpty())) return;
    TQorBinaryAnsiString::AddToTag(ATag->Attributes(), StoredName(AName, true),
                                   Rtl::AnsiEncode(AValue), false);
}

void TFQFile::AddStrAttr(TQorBinaryTag* ATag, const QString& AName, const QString& AValue) {
    if (!ATag || OmitDefault(ATag, AName, AValue.isEmpty())) return;
    const QString stored = StoredName(AName, true);
    TQorBinaryAnsiString::AddToTag(ATag->Attributes(), stored, Rtl::AnsiEncode(AValue), false);
    TQorBinaryWideString::AddToTag(ATag->Attributes(), stored + QStringLiteral("_UC"), AValue,
                                   false);
}

void TFQFile::AddAttr(TQorBinaryTag* ATag, const QString& AName, const QVariant& AValue) {
    switch (AValue.typeId()) {
    case QMetaType::Short:
        return AddSmallIntAttr(ATag, AName, static_cast<int16_t>(AValue.toInt()));
    case QMetaType::Int:
    case QMetaType::UInt:
        return AddLongIntAttr(ATag, AName, static_cast<int32_t>(AValue.toLongLong()));
    case QMetaType::Float:
        return AddSingleAttr(ATag, AName, AValue.toFloat());
    case QMetaType::Double:
        return AddDoubleAttr(ATag, AName, AValue.toDouble());
    case QMetaType::QDateTime:
        return AddDateTimeAttr(ATag, AName, Rtl::QDateTimeToDateTime(AValue.toDateTime()));
    case QMetaType::QString:
    case QMetaType::QByteArray:
        return AddStrAttr(ATag, AName, AValue.toString());
    case QMetaType::Bool:
        return AddBooleanAttr(ATag, AName, AValue.toBool());
    case QMetaType::SChar:
        return AddShortIntAttr(ATag, AName, static_cast<int8_t>(AValue.toInt()));
    case QMetaType::UChar:
        return AddByteAttr(ATag, AName, static_cast<uint8_t>(AValue.toUInt()));
    case QMetaType::UShort:
        return AddWordAttr(ATag, AName, static_cast<uint16_t>(AValue.toUInt()));
    case QMetaType::LongLong:
        return AddInt64Attr(ATag, AName, AValue.toLongLong());
    default:
        return;
    }
}

bool TFQFile::AttributeAsBoolean(TQorBinaryTag* ATag, const QString& AName, bool DefaultValue,
                                 bool CaseSensitive) {
    return ATag ? ATag->AttributeAsBoolean(StoredName(AName, false), DefaultValue, CaseSensitive)
                : DefaultValue;
}

char TFQFile::AttributeAsAnsiChar(TQorBinaryTag* ATag, const QString& AName, char DefaultValue,
                                  bool CaseSensitive) {
    return ATag ? ATag->AttributeAsAnsiChar(StoredName(AName, false), DefaultValue, CaseSensitive)
                : DefaultValue;
}

TDateTime TFQFile::AttributeAsDateTime(TQorBinaryTag* ATag, const QString& AName,
                                       TDateTime DefaultValue, bool CaseSensitive) {
    return ATag ? ATag->AttributeAsDateTime(StoredName(AName, false), DefaultValue, CaseSensitive)
                : DefaultValue;
}

Extended TFQFile::AttributeAsFloat(TQorBinaryTag* ATag, const QString& AName, Extended DefaultValue,
                                   bool CaseSensitive) {
    return ATag ? ATag->AttributeAsFloat(StoredName(AName, false), DefaultValue, CaseSensitive)
                : DefaultValue;
}

int64_t TFQFile::AttributeAsInteger(TQorBinaryTag* ATag, const QString& AName, int64_t DefaultValue,
                                    bool CaseSensitive) {
    return ATag ? ATag->AttributeAsInteger(StoredName(AName, false), DefaultValue, CaseSensitive)
                : DefaultValue;
}

QString TFQFile::AttributeAsString(TQorBinaryTag* ATag, const QString& AName,
                                   const QString& DefaultValue, bool CaseSensitive) {
    if (!ATag) return DefaultValue;
    const QString stored = StoredName(AName, false);
    const QString wide = stored + QStringLiteral("_UC");
    return ATag->AttributeAsString(ATag->AttributeByName(wide, true) ? wide : stored, DefaultValue,
                                   CaseSensitive);
}

QVariant TFQFile::AttributeAsVariant(TQorBinaryTag* ATag, const QString& AName,
                                     const QVariant& DefaultValue, bool CaseSensitive) {
    if (!ATag) return DefaultValue;
    const QString stored = StoredName(AName, false);
    const QString wide = stored + QStringLiteral("_UC");
    return ATag->AttributeAsVariant(ATag->AttributeByName(wide, true) ? wide : stored, DefaultValue,
                                    CaseSensitive);
}

TQorBinaryAttribute* TFQFile::AttributeByName(TQorBinaryTag* ATag, const QString& AName,
                                              bool CaseSensitive) {
    return ATag ? ATag->AttributeByName(StoredName(AName, false), CaseSensitive) : nullptr;
}

bool TFQFile::AttributeExists(TQorBinaryTag* ATag, const QString& AName, bool CaseSensitive) {
    return ATag && ATag->AttributeExists(AName, CaseSensitive);
}

void TFQFile::AddSetAttr(TQorBinaryTag* ATag, const QString& AName, const QObject* AInstance,
                         const QString& APropName) {
    if (!ATag) return;
    AddStrAttr(ATag, AName, TypUtils::GetSetProperty(AInstance, APropName));
}

void TFQFile::AttributeAsSet(TQorBinaryTag* ATag, const QString& AName, QObject* AInstance,
                             const QString& APropName, bool CaseSensitive) {
    const QString current = TypUtils::GetSetProperty(AInstance, APropName);
    TypUtils::SetSetProperty(AInstance, APropName,
                             AttributeAsString(ATag, AName, current, CaseSensitive));
}

void TFQFile::AddCDSAttr(TQorBinaryTag* ATag, const QString& AName, TClientDataSet* ADataSet) {
    if (!ATag || !ADataSet || !ADataSet->Active()) return;
    TMemoryStream stream;
    ADataSet->SaveToStream(stream);
    const QByteArray& bytes = stream.Bytes();
    auto* attr = dynamic_cast<TQorBinaryBlob*>(ATag->Attributes()->AddAttributeOfKind(
        TQorBinarytClientDataSet::Class(), StoredName(AName, true), false));
    if (attr) attr->SetAsBinary(bytes.constData(), static_cast<int32_t>(bytes.size()));
}

void TFQFile::AttributeAsCDS(TQorBinaryTag* ATag, const QString& AName, TClientDataSet* ADataSet,
                             bool CaseSensitive) {
    auto* blob = dynamic_cast<TQorBinaryBlob*>(AttributeByName(ATag, AName, CaseSensitive));
    if (!blob || blob->IsNull() || !ADataSet) return;
    const int32_t size = blob->GetBinarySize();
    QByteArray bytes(size, Qt::Uninitialized);
    blob->GetAsBinary(bytes.data(), size);
    TMemoryStream stream(std::move(bytes));
    ADataSet->LoadFromStream(stream);
}

void TFQFile::SaveFont(TQorBinaryTag* ATag, const QString& AName, const QFont& AFont,
                       int32_t AColor) {
    if (!ATag) return;
    AddStrAttr(ATag, AName, StrFunc::FontToStr(AFont, GraphicProc::ToQColor(AColor)));
}

void TFQFile::LoadFont(TQorBinaryTag* ATag, const QString& AName, QFont& AFont, int32_t& AColor,
                       bool CaseSensitive) {
    if (!ATag) return;
    const QString current = StrFunc::FontToStr(AFont, GraphicProc::ToQColor(AColor));
    const QString text = AttributeAsString(ATag, AName, current, CaseSensitive);
    // The current form read back would only lose a system colour or a
    // fractional size.
    if (text == current) return;
    QColor color;
    StrFunc::StrToFont(&AFont, text, &color);
    if (color.isValid()) AColor = GraphicProc::FromQColor(color);
}

// ---------------------------------------------------------------------------
// Item readers

namespace {

// The item tag when it is in use; none otherwise.
TQorBinaryTag* UtilizedTag(TFQFile& File, const QString& AParamName) {
    TQorBinaryTag* tag = File.ParameterTag(AParamName);
    return tag && File.AttributeAsBoolean(tag, QStringLiteral("Utilized"), false) ? tag : nullptr;
}

template <class T, class F> T Guarded(T Fallback, F Body) {
    try {
        return Body();
    } catch (...) {
        return Fallback;
    }
}

} // namespace

QString TFQFile::GetParamDisplayText(const QString& AParamName) {
    return Guarded(QString(), [&] {
        TQorBinaryTag* tag = UtilizedTag(*this, AParamName);
        return tag ? AttributeAsString(tag, QStringLiteral("DisplayText"), QString()) : QString();
    });
}

QString TFQFile::GetParamCaption(const QString& AParamName, bool WantShort) {
    return Guarded(QString(), [&] {
        TQorBinaryTag* tag = UtilizedTag(*this, AParamName);
        return tag ? AttributeAsString(tag,
                                       WantShort ? QStringLiteral("ShortCaption")
                                                 : QStringLiteral("Caption"),
                                       QString())
                   : QString();
    });
}

QString TFQFile::GetParamText(const QString& AParamName) {
    return Guarded(QString(), [&] {
        TQorBinaryTag* tag = UtilizedTag(*this, AParamName);
        return tag ? AttributeAsString(tag, QStringLiteral("Text"), QString()) : QString();
    });
}

Extended TFQFile::GetParamValue(const QString& AParamName) {
    return Guarded(Extended(0), [&] {
        TQorBinaryTag* tag = UtilizedTag(*this, AParamName);
        return tag ? AttributeAsFloat(tag, QStringLiteral("Value"), 0) : Extended(0);
    });
}

int32_t TFQFile::GetParamSwitchIndex(const QString& AParamName) {
    return Guarded(int32_t(-1), [&] {
        TQorBinaryTag* tag = UtilizedTag(*this, AParamName);
        return tag ? static_cast<int32_t>(
                         AttributeAsInteger(tag, QStringLiteral("SwitchIndex"), -1))
                   : -1;
    });
}

int32_t TFQFile::GetParamSwitchStatus(const QString& AParamName) {
    return Guarded(int32_t(-1), [&] {
        TQorBinaryTag* tag = UtilizedTag(*this, AParamName);
        return tag ? static_cast<int32_t>(
                         AttributeAsInteger(tag, QStringLiteral("SwitchStatus"), 2))
                   : -1;
    });
}

int32_t TFQFile::GetParamCalcUnit(const QString& AParamName) {
    return Guarded(int32_t(0), [&] {
        TQorBinaryTag* tag = UtilizedTag(*this, AParamName);
        return tag ? static_cast<int32_t>(AttributeAsInteger(tag, QStringLiteral("CalcUnitNo"), 0))
                   : 0;
    });
}

QString TFQFile::GetParamItemType(const QString& AParamName) {
    return Guarded(QString(), [&] {
        TQorBinaryTag* tag = ParameterTag(AParamName);
        return tag ? AttributeAsString(tag, QStringLiteral("Type"), QString()) : QString();
    });
}

// ---------------------------------------------------------------------------
// Calculations and items

void TFQFile::SCMToFile(const QUuid& AGUID, const TFileStreamProc& ASaveToTag,
                        const QString& AFileName) {
    if (AGUID == FGUID) {
        ResetItems();
    } else {
        CalculationTag()->Clear();
        SetGUID(AGUID);
    }
    if (ASaveToTag) ASaveToTag(this, CalculationTag());
    if (FFileName.isEmpty()) SetFileName(AFileName);
}

void TFQFile::FileToSCM(const QUuid& AGUID, const TFileStreamProc& ALoadFromTag) {
    if (ALoadFromTag) ALoadFromTag(this, CalculationTag());
    SetGUID(AGUID);
}

void TFQFile::ResetItems() {
    TQorBinaryTag* items = ExistingCalcTag(QStringLiteral("Items"));
    if (!items) return;
    for (int32_t i = 0; i < items->TagCount(); ++i)
        AddBooleanAttr(items->Tags(i), QStringLiteral("_ItemIsValid"), false);
}

// ---------------------------------------------------------------------------
// File information

void TFQFile::RefreshAttrTable() {
    if (!FWantAttrRefs) return;
    TQorBinaryTag* table = AttrTag();
    table->Clear();
    for (qsizetype i = 0; i < FAttributes.size(); ++i)
        TQorBinaryLongint::AddToTag(table->Attributes(), FAttributes.at(i), static_cast<int32_t>(i),
                                    false);
}

void TFQFile::RefreshFileInfos() {
    QString product, file, shortBuild, comments;
    if (YRKProcs::GetVersionInfo(QCoreApplication::applicationFilePath(), product, file, shortBuild,
                                 comments) ||
        FFLUVONVersion.isEmpty())
        FFLUVONVersion = QStringLiteral("%1 [%2]").arg(product, file);
    FStreamData->SetApplicationName(Rtl::Translate(QStringLiteral("FLUVON(ApplicationKind)")));
    FStreamData->SetApplicationVersion(FFLUVONVersion);
    TQorBinaryTag* infos = InfoTag();
    AddStrAttr(infos, QStringLiteral("FQVersion"), FFLUVONVersion);
    AddLongIntAttr(infos, QStringLiteral("SaveCounter"), FSaveCounter);
    AddStrAttr(infos, QStringLiteral("FileName"), FFileName);
    AddDateTimeAttr(infos, QStringLiteral("SaveDate"), NowDateTime());
}

void TFQFile::ReadVersionFromInfos() {
    FFLUVONVersion = AttributeAsString(InfoTag(), QStringLiteral("FQVersion"), FFLUVONVersion);
}

void TFQFile::ReadFileInfos() {
    if (!FFileInfos) FFileInfos = std::make_unique<TFQFileInfos>(this);
    TFQFileInfos& fi = *FFileInfos;
    fi.Application = QStringLiteral("FLUVON");
    fi.Author = GetParamDisplayText(QStringLiteral("Author"));
    fi.Revisor = GetParamDisplayText(QStringLiteral("Revisor"));
    fi.WhenCreated = static_cast<TDateTime>(GetParamValue(QStringLiteral("WhenCreated")));
    fi.WhenModified = static_cast<TDateTime>(GetParamValue(QStringLiteral("WhenModified")));
    TQorBinaryTag* calcInfos = ExistingCalcTag(QStringLiteral("Infos"));
    fi.FLUVONBuild = AttributeAsString(calcInfos, QStringLiteral("FLUVONBuild"), QString());
    fi.FLUVONVersion = AttributeAsString(calcInfos, QStringLiteral("FLUVONVersion"), QString());
    if (fi.OldFLUVONBuild.isEmpty()) {
        fi.OldFLUVONBuild = fi.FLUVONBuild;
        fi.OldFLUVONVersion = fi.FLUVONVersion;
    }
    fi.CSize = CompressedFileSize();
    fi.Size = FileSize();
    fi.FQFile = this;
    fi.LanguageNo =
        static_cast<int32_t>(AttributeAsInteger(calcInfos, QStringLiteral("LanguageNo"), 0));
    fi.Revision = FSaveCounter;
    fi.Identifier = AttributeAsString(calcInfos, QStringLiteral("Identifier"), QString());

    const auto text = [this](const char* Name) {
        return GetParamDisplayText(QLatin1StringView(Name));
    };
    const QString three = QStringLiteral("%1 %2 %3");
    if (ParameterTag(QStringLiteral("OnlyFittingValves"))) {
        const QString d = text("OnlyFittingValves");
        if (!d.isEmpty())
            fi.SelectedDevice = Tidy(three.arg(text("VManufacturer"), text("VSeries"), d));
    } else {
        QString k = text("kvs");
        if (!k.isEmpty())
            k = QStringLiteral("%1: %2").arg(GetParamCaption(QStringLiteral("kvs"), true), k);
        QString n = text("ListDN");
        if (n.isEmpty() || n == QStringLiteral(" ")) {
            n = text("DNV");
            if (!n.isEmpty())
                n = QStringLiteral("%1: %2").arg(GetParamCaption(QStringLiteral("DNV"), true), n);
        }
        fi.SelectedDevice = Tidy(three.arg(k, n, text("CharacteristicType")));
    }
    if (fi.SelectedDevice.isEmpty()) {
        switch (GetParamSwitchIndex(QStringLiteral("DeviceType"))) {
        case 0:
            fi.SelectedDevice = text("FMDevice");
            break;
        case 1:
            fi.SelectedDevice = text("DeviceType");
            break;
        case 2:
            fi.SelectedDevice =
                Tidy(three.arg(text("DeviceType"), text("VManufacturer"), text("VSeries")));
            break;
        default:
            break;
        }
    }
    fi.SelectedMedium = text("Fluidname");
    const QString v = text("FluidnameV");
    if (!v.isEmpty()) {
        fi.SelectedMedium += QStringLiteral(" / ") + v;
    } else {
        QString p = text("CalculatedPhase");
        if (p.isEmpty() || p == QStringLiteral(" ")) p = text("Phase");
        fi.SelectedMedium =
            fi.SelectedMedium.isEmpty() ? p : QStringLiteral("%1 (%2)").arg(fi.SelectedMedium, p);
    }
}

QByteArray TFQFile::PayloadBytes() {
    TMemoryStream buffer;
    FStreamData->SaveToStream(buffer);
    return buffer.Bytes();
}

int32_t TFQFile::FileSize() {
    return static_cast<int32_t>(PayloadBytes().size());
}

int32_t TFQFile::CompressedFileSize() {
    if (FCompressionMethod == cmNone) return 0;
    return static_cast<int32_t>(ZLib::RawDeflate(PayloadBytes()).size());
}

// ---------------------------------------------------------------------------
// Streams and files

void TFQFile::SaveToStream(TStream& AStream, bool ResetFileVersion) {
    try {
        FOnBeforeSave->Fire(this);
        RefreshAttrTable();
        ++FSaveCounter;
        RefreshFileInfos();
        const int32_t flags = (FCompressionMethod == cmPKZip ? 1 : 0) |
                              (FWantAttrDefaults ? 8 : 0) | (FWantAttrRefs ? 4 : 0);
        const QByteArray payload = PayloadBytes();
        // The whole file is built before the stream sees a byte of it.
        QByteArray bytes(cSignature, 13);
        bytes.reserve(21 + payload.size());
        char word[4];
        qToLittleEndian<int32_t>(1, word);
        bytes.append(word, 4);
        qToLittleEndian<int32_t>(flags, word);
        bytes.append(word, 4);
        bytes.append(FCompressionMethod == cmPKZip ? ZLib::RawDeflate(payload) : payload);
        AStream.WriteBytes(bytes);
        if (FCompressionMethod == cmPKZip && ResetFileVersion) {
            ReadFileInfos();
            FFileInfos->OldFLUVONBuild = FFileInfos->FLUVONBuild;
            FFileInfos->OldFLUVONVersion = FFileInfos->FLUVONVersion;
        }
    } catch (...) {
        throw EFQFileWriteError(FailureText(std::current_exception()));
    }
}

void TFQFile::LoadFromStream(TStream& AStream) {
    const TECompressionMethod method = FCompressionMethod;
    const bool refs = FWantAttrRefs;
    const bool defaults = FWantAttrDefaults;
    const auto restore = [&] {
        FCompressionMethod = method;
        FWantAttrRefs = refs;
        FWantAttrDefaults = defaults;
    };
    try {
        char ident[13];
        AStream.ReadBuffer(ident, 13);
        if (std::memcmp(ident, cSignature, 13) != 0) RaiseRead(QStringLiteral("File ident"));
        if (qFromLittleEndian(AStream.ReadValue<int32_t>()) != 1)
            RaiseRead(QStringLiteral("File version"));
        const int32_t flags = qFromLittleEndian(AStream.ReadValue<int32_t>());
        FCompressionMethod = (flags & 1) ? cmPKZip : cmNone;
        FWantAttrRefs = (flags & 4) != 0;
        FWantAttrDefaults = (flags & 8) != 0;

        TQorBinaryLoadResult result = blrOK;
        if (FCompressionMethod == cmNone) {
            result = FStreamData->LoadFromStream(AStream);
        } else {
            const QByteArray packed = AStream.ReadBytes(AStream.Size() - AStream.Position());
            TMemoryStream payload(ZLib::RawInflate(packed, UFQFile::cMaxInflatedSize));
            FStreamData->Clear();
            result = FStreamData->LoadFromStream(payload);
        }
        // A payload the reader rejects is no file, never a partial tree.
        switch (result) {
        case blrOK:
            break;
        case blrErrVersion:
            RaiseRead(QStringLiteral("Payload version"));
        case blrErrFormat:
            RaiseRead(QStringLiteral("Payload format"));
        case blrErrCorrupt:
            RaiseRead(QStringLiteral("Payload corrupt"));
        }
        if (FCompressionMethod == cmPKZip) {
            TQorBinaryTag* infos = InfoTag();
            FSaveCounter = static_cast<int32_t>(
                AttributeAsInteger(infos, QStringLiteral("SaveCounter"), FSaveCounter));
            FLastSave = AttributeAsDateTime(infos, QStringLiteral("SaveDate"), FLastSave);
            ReadFileInfos();
        }
        FAttributes.clear();
        TQorBinaryAttributes* table = AttrTag()->Attributes();
        for (int32_t i = 0; i < table->Count(); ++i)
            FAttributes.append(table->Items(i)->GetItemName());
    } catch (...) {
        const QString text = FailureText(std::current_exception());
        FStreamData->Clear();
        restore();
        throw EFQFileReadError(text);
    }
    restore();
    FOnAfterLoad->Fire(this);
}

void TFQFile::Load(const QString& AFileName) {
    if (!AFileName.isEmpty()) SetFileName(AFileName);
    TMemoryStream buffer;
    {
        TFileStream file(FFileName, fmOpenRead);
        buffer.SetBytes(file.ReadBytes(file.Size()));
    }
    LoadFromStream(buffer);
}

void TFQFile::WriteFile(const QString& AFileName, bool ResetFileVersion) {
    const QString dir = QFileInfo(AFileName).absolutePath();
    if (!QDir().mkpath(dir))
        throw EFCreateError(QStringLiteral("Cannot create file \"%1\". Cannot create folder \"%2\"")
                                .arg(AFileName, dir));
    TMemoryStream buffer;
    SaveToStream(buffer, ResetFileVersion);
    buffer.SaveToFile(AFileName);
}

void TFQFile::Save(const QString& AFileName, bool SetInfos) {
    if (!AFileName.isEmpty()) SetFileName(AFileName);
    if (SetInfos) {
        RefreshAttrTable();
        ++FSaveCounter;
        RefreshFileInfos();
    } else {
        ReadVersionFromInfos();
    }
    WriteFile(FFileName, true);
}

void TFQFile::SaveAs(const QString& AFileName) {
    ReadVersionFromInfos();
    WriteFile(AFileName, true);
}

// ---------------------------------------------------------------------------
// Summary information for file browsers

namespace {

// The value between the markers "<Name>.Text" and "<Name>.Overruled" of an
// older file's text: from two characters after the first marker to the
// second character before the other.
QString MarkedValue(const QString& Text, const QString& Name) {
    const QString open = Name + QStringLiteral(".Text");
    const qsizetype a = Text.indexOf(open);
    const qsizetype b = Text.indexOf(Name + QStringLiteral(".Overruled"));
    if (a < 0 || b < 0) return QString();
    const qsizetype start = a + open.size() + 2;
    const qsizetype length = b - 1 - start;
    return length > 0 ? Text.mid(start, length) : QString();
}

bool SummaryOfOlderFile(const QString& AFileName, tSummaryInformation& Info) {
    Info.fIdentifier.clear();
    Info.fFLUVOnBuild.clear();
    Info.fFLUVONVersion.clear();
    Info.fAuthor.clear();
    Info.fRevisor.clear();
    Info.fWhenCreated.clear();
    Info.fWhenModified.clear();
    Info.fLanguageNo.clear();
    Info.fSelectedDevice.clear();
    Info.fSelectedMedium.clear();
    Info.fRevision.clear();
    Info.fSize = 0;
    Info.fApplication = QStringLiteral("FLUVON");
    QFile file(AFileName);
    if (!file.exists()) {
        Info.fCSize = 0;
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = file.readAll();
    // Two bytes a character, the low byte first.
    QString text(bytes.size() / 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        text[i] = QChar(uint16_t(uint8_t(bytes[2 * i])) | uint16_t(uint8_t(bytes[2 * i + 1])) << 8);
    Info.fCSize = static_cast<int32_t>(std::min<qint64>(bytes.size(), INT32_MAX));

    const auto inBuild = [](QChar c) { return c.isDigit() || c == u'.'; };
    qsizetype at = text.indexOf(QStringLiteral("FLUVONBuild"));
    if (at >= 0) {
        while (at < text.size() && !inBuild(text.at(at)))
            ++at;
        qsizetype end = at;
        while (end < text.size() && inBuild(text.at(end)))
            ++end;
        Info.fFLUVOnBuild = text.mid(at, end - at);
    }
    QString version = Info.fFLUVOnBuild;
    for (int cut = 0; cut < 2; ++cut) {
        const qsizetype dot = version.lastIndexOf(u'.');
        if (dot >= 0) version.truncate(dot);
    }
    Info.fFLUVONVersion = version;

    Info.fIdentifier = MarkedValue(text, QStringLiteral("Identifier"));
    Info.fSelectedMedium = MarkedValue(text, QStringLiteral("Fluidname"));
    const QString v = MarkedValue(text, QStringLiteral("FluidnameV"));
    if (!v.isEmpty()) Info.fSelectedMedium += QStringLiteral(" / ") + v;
    const QString p = MarkedValue(text, QStringLiteral("CalculatedPhase"));
    Info.fSelectedMedium = Info.fSelectedMedium.isEmpty()
                               ? p
                               : QStringLiteral("%1 (%2)").arg(Info.fSelectedMedium, p);
    Info.fAuthor = MarkedValue(text, QStringLiteral("Author"));
    Info.fRevisor = MarkedValue(text, QStringLiteral("Revisor"));
    return Info.fCSize > 0;
}

bool SummaryOfCalculationFile(const QString& AFileName, tSummaryInformation& Info) {
    TFQFile file;
    file.Load(AFileName);
    TQorBinaryTag* infos = file.ExistingCalcTag(QStringLiteral("Infos"));
    if (!infos) return false;
    const auto stored = [infos](const char* Name) {
        const QString name = QLatin1StringView(Name);
        return infos->AttributeExists(name) ? infos->AttributeByName(name)->AsWideString()
                                            : QString();
    };
    Info.fIdentifier = stored("Identifier");
    Info.fFLUVONVersion = stored("FLUVONVersion");
    Info.fFLUVOnBuild = stored("FLUVONBuild");
    Info.fLanguageNo = stored("LanguageNo");
    Info.fSize = file.FileSize();
    Info.fCSize = file.CompressedFileSize();
    Info.fRevision = QString::number(file.SaveCounter());
    Info.fApplication = file.StreamData()->ApplicationName();

    const auto text = [&file](const char* Name) {
        return file.GetParamDisplayText(QLatin1StringView(Name));
    };
    const QString three = QStringLiteral("%1 %2 %3");
    const QString d = text("OnlyFittingValves");
    if (!d.isEmpty()) {
        Info.fSelectedDevice = Tidy(three.arg(text("VManufacturer"), text("VSeries"), d));
    } else {
        QString k = text("kvs");
        if (!k.isEmpty())
            k = QStringLiteral("%1: %2").arg(file.GetParamCaption(QStringLiteral("kvs"), true), k);
        QString n = text("ListDN");
        if (n.isEmpty() || n == QStringLiteral(" ")) {
            n = text("DNV");
            if (!n.isEmpty())
                n = QStringLiteral("%1: %2").arg(file.GetParamCaption(QStringLiteral("DNV"), true),
                                                 n);
        }
        Info.fSelectedDevice = Tidy(three.arg(k, n, text("CharacteristicType")));
    }
    if (Info.fSelectedDevice.isEmpty()) {
        switch (file.GetParamSwitchIndex(QStringLiteral("DeviceType"))) {
        case 0:
            Info.fSelectedDevice = text("FMDevice");
            break;
        case 1:
            Info.fSelectedDevice = text("DeviceType");
            break;
        case 2:
            Info.fSelectedDevice =
                Tidy(three.arg(text("DeviceType"), text("VManufacturer"), text("VSeries")));
            break;
        default:
            break;
        }
    }
    Info.fIdentifier = text("Identifier");
    Info.fSelectedMedium = text("Fluidname");
    const QString v = text("FluidnameV");
    if (!v.isEmpty()) {
        Info.fSelectedMedium += QStringLiteral(" / ") + v;
    } else {
        QString p = text("CalculatedPhase");
        if (p.isEmpty() || p == QStringLiteral(" ")) p = text("Phase");
        Info.fSelectedMedium = Info.fSelectedMedium.isEmpty()
                                   ? p
                                   : QStringLiteral("%1 (%2)").arg(Info.fSelectedMedium, p);
    }
    Info.fAuthor = text("Author");
    Info.fRevisor = text("Revisor");
    Info.fWhenCreated = text("WhenCreated");
    Info.fWhenModified = text("WhenModified");
    return Info.fCSize > 0;
}

} // namespace

bool UFQFile::LoadSummaryInfoFromFile(const QString& AFileName, tSummaryInformation& Info) {
    Info.fOk = false;
    try {
        Info.fOk = IsFQ7File(AFileName) ? SummaryOfCalculationFile(AFileName, Info)
                                        : SummaryOfOlderFile(AFileName, Info);
    } catch (...) {
        Info.fOk = false;
    }
    return Info.fOk;
}
