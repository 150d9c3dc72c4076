// Schemes of additional data: their files, reading, writing and merging.
#include "core/framework/FQAdditionalData.h"

#include "base/forms/UCheckComServer.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/Classes.h"
#include "base/rtl/ComponentStream.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/ResourceString.h"
#include "base/rtl/Streams.h"
#include "base/text/StrFuncBasic.h"
#include "base/text/StrFuncFiles.h"
#include "base/units/CalcTypes.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/print/UTemplates.h"
#include "core/windows/UMainOptions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using CompCalcLink::TryFinally;

namespace {

constinit const TResourceString rsSchemeExists{u"rsSchemeExists", u"Das Schema existiert bereits."};
constinit const TResourceString rsOverwriteScheme{
    u"rsOverwriteScheme", u"Moechten Sie das bestehende Schema ueberschreiben?"};

const QString cSchemeExt = QString::fromUtf16(BasicDecl::C_FQTemplateExt[fqtAddData]);

bool IsAutomationServer() {
    return UCheckComServer::CheckComServer().IsCOMServer();
}

// A scheme name of an automation client names a file of a template folder, never a path.
bool IsPlainSchemeName(const QString& AName) {
    return !AName.contains(u'/') && !AName.contains(u'\\') && !AName.contains(QLatin1String(".."));
}

bool FileExists(const QString& AFileName) {
    return !StrFunc::ExistingFileName(AFileName).isEmpty();
}

// Yes to overwriting an existing scheme file; never asked under the automation server.
bool MayOverwrite() {
    if (IsAutomationServer()) return false;
    return YRKComCtrls::YRKMessageDlg(rsSchemeExists() + u'\r' + rsOverwriteScheme(),
                                      mtConfirmation, mbYesNo, 0) == mrYes;
}

// The whole file into a free-standing list with the values reset.
std::unique_ptr<TFQAdditionalDatas> ReadScheme(const QString& AFileName) {
    auto scheme = std::make_unique<TFQAdditionalDatas>();
    scheme->LoadFromFile(AFileName, true);
    return scheme;
}

const TFQAddDataLongCaption* LongCaptionOf(const TFQAdditionalData* AField) {
    return qobject_cast<const TFQAddDataLongCaption*>(AField);
}

const TFQAddDataCaptions* CaptionsOf(const TFQAdditionalData* AField) {
    return qobject_cast<const TFQAddDataCaptions*>(AField);
}

// Long caption between long-caption kinds, short caption between captions kinds.
void CopyCaptions(const TFQAdditionalData* AFrom, TFQAdditionalData* ATo) {
    const TFQAddDataLongCaption* from = LongCaptionOf(AFrom);
    auto* to = qobject_cast<TFQAddDataLongCaption*>(ATo);
    if (from && to) to->SetCaption(from->Caption());
    const TFQAddDataCaptions* fromCaptions = CaptionsOf(AFrom);
    auto* toCaptions = qobject_cast<TFQAddDataCaptions*>(ATo);
    if (fromCaptions && toCaptions) toCaptions->SetShortCaption(fromCaptions->ShortCaption());
}

} // namespace

// ---- scheme files -------------------------------------------------------------------

void TFQAdditionalDatas::TakeFields(TFQAdditionalDatas& AOther) {
    InDefChange([&] {
        Clear();
        for (TFQAdditionalData* field : AOther.FList) {
            field->setParent(this);
            FList.push_back(field);
        }
        AOther.FList.clear();
    });
}

bool TFQAdditionalDatas::LoadFromFile(const QString& AFileName, bool ADelValues) {
    // Read whole before anything changes: a file that fails half-way leaves the fields.
    TMemoryStream stream;
    stream.LoadFromFile(AFileName);
    TFQAdditionalDatas read;
    ComponentStream::ReadComponent(stream, &read);
    InDefChange([&] {
        TakeFields(read);
        if (ADelValues) Storno(false);
    });
    return true;
}

void TFQAdditionalDatas::WriteSchemeFile(const QString& AFileName) {
    TMemoryStream stream;
    ComponentStream::WriteComponent(stream, this);
    const QString folder = QFileInfo(AFileName).absolutePath();
    if (!QDir().mkpath(folder))
        throw EFCreateError(QStringLiteral("Cannot create file \"%1\". Cannot create folder \"%2\"")
                                .arg(AFileName, folder));
    stream.SaveToFile(StrFunc::ResolvedFileName(AFileName));
}

bool TFQAdditionalDatas::SaveToFile(const QString& AFileName) {
    if (FileExists(AFileName) && !MayOverwrite()) return false;
    WriteSchemeFile(AFileName);
    return true;
}

bool TFQAdditionalDatas::MergeFile(const QString& AFileName, TADMergeOptions AOptions,
                                   bool ADelValues) {
    TFQAdditionalDatas scheme;
    scheme.LoadFromFile(AFileName, ADelValues);
    return Merge(&scheme, AOptions);
}

// ---- schemes by name ----------------------------------------------------------------

bool TFQAdditionalDatas::LoadScheme(const QString& AName, bool APrivate) {
    const QString fileName = FQAdditionalData::SchemeFileName(AName, APrivate, false);
    if (fileName.isEmpty()) return false;
    return LoadFromFile(fileName, false);
}

bool TFQAdditionalDatas::MergeScheme(const QString& AName, bool APrivate, TADMergeOptions AOptions,
                                     bool ADelValues) {
    const QString fileName = FQAdditionalData::SchemeFileName(AName, APrivate, false);
    if (fileName.isEmpty()) return false;
    return MergeFile(fileName, AOptions, ADelValues);
}

bool TFQAdditionalDatas::SaveScheme(const QString& AName, bool APrivate, TEDlgTriState AOverwrite) {
    const bool exists = FQAdditionalData::AddDataSchemeExists(AName, APrivate);
    if (exists) {
        if (AOverwrite == dtNo) return false;
        if (AOverwrite == dtDlg && !MayOverwrite()) return false;
    }
    const QString fileName = FQAdditionalData::SchemeFileName(AName, APrivate, true);
    if (fileName.isEmpty()) return false;
    TFQAdditionalDatas copy;
    copy.Assign(this);
    copy.Storno(false);
    // The automation server has its answer already; on the screen the file is
    // asked for once more.
    if (IsAutomationServer()) {
        copy.WriteSchemeFile(fileName);
        return true;
    }
    return copy.SaveToFile(fileName);
}

bool TFQAdditionalDatas::DeleteScheme(const QString& AName, bool APrivate) {
    if (!FQAdditionalData::AddDataSchemeExists(AName, APrivate)) return false;
    const QString fileName = FQAdditionalData::SchemeFileName(AName, APrivate, true);
    return !fileName.isEmpty() && QFile::remove(StrFunc::ResolvedFileName(fileName));
}

// ---- merging ------------------------------------------------------------------------

bool TFQAdditionalDatas::Merge(const TFQAdditionalDatas* AOther, TADMergeOptions AOptions) {
    if (!AOther) return false;
    InDefChange([&] {
        const int32_t count = AOther->Count();
        for (int32_t i = 0; i < count; ++i) {
            const TFQAdditionalData* source = AOther->Items(i);
            const int32_t byName = FindName(source->Name());
            const int32_t identical = Find(source);
            if ((AOptions.Contains(admoDubs) || identical < 0) &&
                (AOptions.Contains(admoDubNames) || byName < 0)) {
                Insert(source->ClassType(), i)->Assign(source);
                continue;
            }
            // An unnamed field whose identical twin is here already: nothing to merge into.
            if (byName < 0) continue;
            TFQAdditionalData* target = FList[byName];
            if (target->ClassType() != source->ClassType()) {
                TFQAdditionalData* old = target;
                FList.erase(FList.begin() + byName);
                const std::unique_ptr<TFQAdditionalData> freed(old);
                target = Insert(source->ClassType(), byName);
                target->SetName(old->Name());
                try {
                    target->SetDataStr(old->DataStr());
                    const TFQAddDataCaptions* oldCaptions = CaptionsOf(old);
                    auto* captions = qobject_cast<TFQAddDataCaptions*>(target);
                    if (oldCaptions && captions) captions->SetFormula(oldCaptions->Formula());
                } catch (const Exception&) {
                    // A value the new kind cannot hold is dropped with the formula.
                }
                CopyCaptions(old, target);
            }
            if (!AOptions.Contains(admoLeaveCaptions)) CopyCaptions(source, target);
            Move(byName, i);
        }
    });
    return true;
}

// ---- the default scheme -------------------------------------------------------------

void TFQAdditionalDatas::ResetToDefaultScheme() {
    if (FStreamLoading) return;
    Clear();
    const TSuperCalcModule* document = SuperCalcModule();
    if (!document) return;
    TTempData& templates = UTemplates::TempData();
    templates.Clear().SetKind(fqtAddData);
    const TECalcKind kind =
        CalcTypes::CalcKindOfSCMName(QLatin1String(document->metaObject()->className()));
    if (CalcTypes::IsValidCalcKind(kind))
        if (const TClassInfo* documentClass = CalcTypes::CalcSCM(kind))
            templates.SetSCMClass(documentClass);
    templates.Default(false);
    LoadScheme(templates.Ident(), templates.IsPrivate());
}

// ---- comparison with a scheme -------------------------------------------------------

QString TFQAdditionalDatas::SchemeFields(const QString& AFileName,
                                         TSchemeFieldSelection ASelection) {
    const std::unique_ptr<TFQAdditionalDatas> scheme = ReadScheme(AFileName);
    QStringList parts;
    for (const TFQAdditionalData* field : FList) {
        const bool inScheme = scheme->IndexOfName(field->Name(), false) >= 0;
        const bool wanted = ASelection == sfsOverlapped ? inScheme
                            : ASelection == sfsUnique   ? !inScheme
                                                        : !inScheme && field->ContainsData();
        if (!wanted) continue;
        if (const TFQAddDataCaptions* captions = CaptionsOf(field))
            parts.append(captions->Caption());
        else
            parts.append(u'<' + field->Name() + u'>');
    }
    return parts.join(QStringLiteral(", "));
}

QString TFQAdditionalDatas::OverlappedFields(const QString& AFileName) {
    return SchemeFields(AFileName, sfsOverlapped);
}

QString TFQAdditionalDatas::OverlappedFields(const QString& AName, bool APrivate) {
    const QString fileName = FQAdditionalData::SchemeFileName(AName, APrivate, false);
    return fileName.isEmpty() ? QString() : OverlappedFields(fileName);
}

QString TFQAdditionalDatas::UniqueFields(const QString& AFileName) {
    return SchemeFields(AFileName, sfsUnique);
}

QString TFQAdditionalDatas::UniqueFields(const QString& AName, bool APrivate) {
    const QString fileName = FQAdditionalData::SchemeFileName(AName, APrivate, false);
    return fileName.isEmpty() ? QString() : UniqueFields(fileName);
}

QString TFQAdditionalDatas::UniqueFieldsWithData(const QString& AFileName) {
    return SchemeFields(AFileName, sfsUniqueWithData);
}

QString TFQAdditionalDatas::UniqueFieldsWithData(const QString& AName, bool APrivate) {
    const QString fileName = FQAdditionalData::SchemeFileName(AName, APrivate, false);
    return fileName.isEmpty() ? QString() : UniqueFieldsWithData(fileName);
}

void TFQAdditionalDatas::DeleteUniqueFields(const QString& AFileName) {
    const std::unique_ptr<TFQAdditionalDatas> scheme = ReadScheme(AFileName);
    InDefChange([&] {
        for (int32_t i = Count() - 1; i >= 0; --i)
            if (scheme->IndexOfName(FList[i]->Name(), false) < 0) Delete(i);
    });
}

void TFQAdditionalDatas::DeleteUniqueFields(const QString& AName, bool APrivate) {
    const QString fileName = FQAdditionalData::SchemeFileName(AName, APrivate, false);
    if (!fileName.isEmpty()) DeleteUniqueFields(fileName);
}

// ---- unit routines ------------------------------------------------------------------

namespace FQAdditionalData {

QString SchemeFileName(const QString& AName, bool APrivate, bool AllowMissing) {
    if (AName.isEmpty()) return QString();
    if (IsAutomationServer() && !IsPlainSchemeName(AName)) return QString();
    QString fileName;
    if (AName.contains(u'/')) {
        fileName = AName;
        if (!fileName.endsWith(u'.' + cSchemeExt, Qt::CaseInsensitive))
            fileName += u'.' + cSchemeExt;
    } else {
        const QString folder = UMainOptions::MainOptions()->TempPath(APrivate);
        fileName =
            YRKComCtrls::YRKDictionary()->LocalizedFileName(folder + AName + u'.' + cSchemeExt);
    }
    const QString existing = StrFunc::ExistingFileName(fileName);
    if (!existing.isEmpty()) return existing;
    return AllowMissing ? fileName : QString();
}

bool AddDataSchemeExists(const QString& AName, bool APrivate) {
    return !SchemeFileName(AName, APrivate, false).isEmpty();
}

void GetAddDataSchemeList(TStringList& AStrings, TEPrivateMarker AMarkerKind, TETempScope AScope,
                          const QString& /*AUnused*/) {
    UTemplates::TempData()
        .Clear()
        .SetKind(fqtAddData)
        .List(AStrings, tlkIdentMarker, AMarkerKind, AScope);
}

} // namespace FQAdditionalData
