#include "core/graphs/UStdGraphSettings.h"

#include "base/rtl/Exceptions.h"
#include "base/rtl/FloatFormat.h"
#include "base/rtl/Translate.h"
#include "base/text/StrFuncFiles.h"
#include "core/document/QorBinaryStreamData.h"
#include "core/document/UFQFile.h"
#include "core/windows/UMainOptions.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

const QString cTemplateRoot = QStringLiteral("StdGrTemplate");
const QString cTemplateExt = QStringLiteral("fqsgx");

QString BoolText(bool Value) {
    return Value ? QStringLiteral("-1") : QStringLiteral("0");
}

// "0" is false, any other integer true, and the words True and False in any
// case; any other text is false.
bool TextBool(const QString& Text) {
    bool ok = false;
    const qlonglong number = Text.trimmed().toLongLong(&ok);
    if (ok) return number != 0;
    return Text.trimmed().compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0;
}

// The text of the child element Name, when there is one.
bool ChildText(const QDomElement& Root, const QString& Name, QString& Text) {
    const QDomElement child = Root.firstChildElement(Name);
    if (child.isNull()) return false;
    Text = child.text();
    return true;
}

void ReadBool(const QDomElement& Root, const QString& Name, bool& Value) {
    QString text;
    if (ChildText(Root, Name, text)) Value = TextBool(text);
}

// An integer that does not convert keeps the current value.
void ReadInt(const QDomElement& Root, const QString& Name, int32_t& Value) {
    QString text;
    if (!ChildText(Root, Name, text)) return;
    bool ok = false;
    const int number = text.trimmed().toInt(&ok);
    if (ok) Value = number;
}

void ReadText(const QDomElement& Root, const QString& Name, QString& Value) {
    QString text;
    if (ChildText(Root, Name, text)) Value = text;
}

QString CutLines(const QString& Text) {
    QStringList lines = Text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    lines = lines.mid(0, 5);
    for (QString& line : lines)
        if (line.size() > 63) line = line.left(60) + QStringLiteral("...");
    return lines.join(QStringLiteral("<br>"));
}

} // namespace

// ---- TStdGraphSettings ----

QString TStdGraphSettings::CalcIdent() const {
    if (IsTemplate()) return {};
    TFQFileList* files = UFQFile::FQFileList();
    TFQFile* file = files ? files->FileOfGUID(FileGUID, false) : nullptr;
    return file ? file->Identifier() : QString();
}

QString TStdGraphSettings::GetAsHint() const {
    QString hint = QStringLiteral("<b>") + Title.toHtmlEscaped() + QStringLiteral("</b>");
    if (IsTemplate())
        hint += QStringLiteral(" (") + Rtl::Translate(QStringLiteral("Vorlage")) + u')';
    else
        hint += QStringLiteral("<br><b>") + Rtl::Translate(QStringLiteral("Berechnung")) +
                QStringLiteral(":</b> ") + CalcIdent().toHtmlEscaped();
    if (!Description.isEmpty())
        hint += QStringLiteral("<hr><font color=\"gray\">") +
                CutLines(Description.toHtmlEscaped()) + QStringLiteral("</font>");
    return hint;
}

bool TStdGraphSettings::LoadFromFile(const QString& FileName) {
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly)) return false;
    QDomDocument document;
    if (!document.setContent(&file)) return false;
    const QDomElement root = document.documentElement();
    // A file without document element leaves the settings as they are.
    if (root.isNull()) return true;
    ReadText(root, QStringLiteral("YParameterName"), YParameter);
    ReadText(root, QStringLiteral("XParameterName"), XParameterName);
    ReadBool(root, QStringLiteral("UseZAxis"), UseZAxis);
    if (UseZAxis) {
        ReadText(root, QStringLiteral("ZParameterName"), ZParameterName);
        ReadBool(root, QStringLiteral("ZVisible"), ZVisible);
    }
    ReadBool(root, QStringLiteral("XVisible"), XVisible);
    ReadBool(root, QStringLiteral("XLog"), XLog);
    ReadBool(root, QStringLiteral("YLog"), YLog);
    ReadBool(root, QStringLiteral("Xinv"), XInv);
    ReadBool(root, QStringLiteral("Yinv"), YInv);
    ReadInt(root, QStringLiteral("MaxNoOfPoints"), MaxNoOfPoints);
    ReadInt(root, QStringLiteral("MaxNoOfCurves"), MaxNoOfCurves);
    ReadText(root, QStringLiteral("Caption"), Title);
    QString description;
    if (ChildText(root, QStringLiteral("Description"), description))
        Description = description.replace(u'|', u'\n');
    ReadBool(root, QStringLiteral("WantPrint"), WantPrint);
    ReadInt(root, QStringLiteral("SubDiagram1"), SubDiagram1);
    ReadInt(root, QStringLiteral("SubDiagram2"), SubDiagram2);
    return true;
}

bool TStdGraphSettings::SaveToFile(const QString& FileName) const {
    QByteArray text;
    {
        QXmlStreamWriter writer(&text);
        writer.setAutoFormatting(true);
        writer.setAutoFormattingIndent(2);
        writer.writeStartDocument(QStringLiteral("1.0"));
        writer.writeStartElement(cTemplateRoot);
        QString description = Description;
        description.replace(QStringLiteral("\r\n"), QStringLiteral("|")).replace(u'\n', u'|');
        const QList<QPair<QString, QString>> elements = {
            {QStringLiteral("YParameterName"), YParameter},
            {QStringLiteral("XParameterName"), XParameterName},
            {QStringLiteral("UseZAxis"), BoolText(UseZAxis)},
            {QStringLiteral("ZParameterName"), ZParameterName},
            {QStringLiteral("ZVisible"), BoolText(ZVisible)},
            {QStringLiteral("XVisible"), BoolText(XVisible)},
            {QStringLiteral("XLog"), BoolText(XLog)},
            {QStringLiteral("YLog"), BoolText(YLog)},
            {QStringLiteral("Xinv"), BoolText(XInv)},
            {QStringLiteral("Yinv"), BoolText(YInv)},
            {QStringLiteral("MaxNoOfPoints"), QString::number(MaxNoOfPoints)},
            {QStringLiteral("MaxNoOfCurves"), QString::number(MaxNoOfCurves)},
            {QStringLiteral("Caption"), Title},
            {QStringLiteral("Description"), description},
            {QStringLiteral("WantPrint"), BoolText(WantPrint)},
            {QStringLiteral("SubDiagram1"), QString::number(SubDiagram1)},
            {QStringLiteral("SubDiagram2"), QString::number(SubDiagram2)},
        };
        for (const auto& [name, value] : elements)
            writer.writeTextElement(name, value);
        writer.writeEndElement();
        writer.writeEndDocument();
    }
    // The declaration names the encoding; lines end with CR LF.
    text.replace("<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
                 "<?xml version=\"1.0\" encoding=\"utf-8\"?>");
    text.replace("\r\n", "\n").replace("\n", "\r\n");
    QSaveFile file(FileName);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write("\xEF\xBB\xBF");
    file.write(text);
    return file.commit();
}

QString TStdGraphSettings::IsoLinesToText(const QList<double>& Values) {
    QStringList fields;
    for (double value : Values)
        fields << Rtl::FloatToStr(Extended(value));
    return fields.join(u'|');
}

QList<double> TStdGraphSettings::IsoLinesFromText(const QString& Text) {
    QList<double> values;
    if (Text.isEmpty()) return values;
    for (const QString& field : Text.split(u'|')) {
        if (field == QStringLiteral("INF")) {
            values << std::numeric_limits<double>::infinity();
        } else if (field.isEmpty()) {
            values << 0.0;
        } else {
            Extended value = 0;
            if (!Rtl::TryStrToFloat(field, value))
                throw EConvertError(
                    QStringLiteral("'%1' is not a valid floating point value").arg(field));
            values << double(value);
        }
    }
    return values;
}

void TStdGraphSettings::LoadFromTag(TFQFile* File, TQorBinaryTag* Tag) {
    if (!File || !Tag) return;
    auto text = [&](const char* Name, QString& Value) {
        Value = File->AttributeAsString(Tag, QString::fromLatin1(Name), Value);
    };
    auto number = [&](const char* Name, Extended& Value) {
        Value = File->AttributeAsFloat(Tag, QString::fromLatin1(Name), Value);
    };
    auto flag = [&](const char* Name, bool& Value) {
        Value = File->AttributeAsBoolean(Tag, QString::fromLatin1(Name), Value);
    };
    auto integer = [&](const char* Name, int32_t& Value) {
        Value = int32_t(File->AttributeAsInteger(Tag, QString::fromLatin1(Name), Value));
    };
    text("YParameterName", YParameter);
    text("XParameterName", XParameterName);
    number("XMin", XMin);
    text("XMinStr", XMinStr);
    number("XMax", XMax);
    text("XMaxStr", XMaxStr);
    number("YMin", YMin);
    number("YMax", YMax);
    flag("UseZAxis", UseZAxis);
    text("ZParameterName", ZParameterName);
    number("ZMin", ZMin);
    text("ZMinStr", ZMinStr);
    number("ZMax", ZMax);
    text("ZMaxStr", ZMaxStr);
    flag("ZVisible", ZVisible);
    flag("XVisible", XVisible);
    flag("XLog", XLog);
    flag("YLog", YLog);
    flag("Xinv", XInv);
    flag("Yinv", YInv);
    flag("UseYBounds", UseYBounds);
    flag("ShowLegend", ShowLegend);
    text("FormClassName", FormClassName);
    integer("ActiveCurveIndex", ActiveCurveIndex);
    integer("MaxNoOfPoints", MaxNoOfPoints);
    integer("MaxNoOfCurves", MaxNoOfCurves);
    QString caption = Title;
    text("Caption", caption);
    if (!caption.isEmpty()) Title = caption;
    text("Description", Description);
    flag("WantPrint", WantPrint);
    integer("SubDiagram1", SubDiagram1);
    integer("SubDiagram2", SubDiagram2);
    flag("UseIsoLines", UseIsoLines);
    IsoLines = IsoLinesFromText(
        File->AttributeAsString(Tag, QStringLiteral("IsoLines"), IsoLinesToText(IsoLines)));
}

void TStdGraphSettings::SaveToTag(TFQFile* File, TQorBinaryTag* Tag) const {
    if (!File || !Tag) throw Exception(QStringLiteral("Tag not Assigned!"));
    File->AddWideStrAttr(Tag, QStringLiteral("FormClassName"), FormClassName);
    File->AddBooleanAttr(Tag, QStringLiteral("ShowLegend"), ShowLegend);
    File->AddBooleanAttr(Tag, QStringLiteral("UseZAxis"), UseZAxis);
    File->AddLongIntAttr(Tag, QStringLiteral("ActiveCurveIndex"), ActiveCurveIndex);
    File->AddLongIntAttr(Tag, QStringLiteral("MaxNoOfPoints"), MaxNoOfPoints);
    File->AddLongIntAttr(Tag, QStringLiteral("MaxNoOfCurves"), MaxNoOfCurves);
    File->AddBooleanAttr(Tag, QStringLiteral("XLog"), XLog);
    File->AddBooleanAttr(Tag, QStringLiteral("YLog"), YLog);
    File->AddBooleanAttr(Tag, QStringLiteral("Xinv"), XInv);
    File->AddBooleanAttr(Tag, QStringLiteral("Yinv"), YInv);
    File->AddExtendedAttr(Tag, QStringLiteral("XMin"), XMin);
    File->AddExtendedAttr(Tag, QStringLiteral("XMax"), XMax);
    File->AddExtendedAttr(Tag, QStringLiteral("YMin"), YMin);
    File->AddExtendedAttr(Tag, QStringLiteral("YMax"), YMax);
    File->AddStrAttr(Tag, QStringLiteral("XMinStr"), XMinStr);
    File->AddStrAttr(Tag, QStringLiteral("XMaxStr"), XMaxStr);
    File->AddBooleanAttr(Tag, QStringLiteral("UseYBounds"), UseYBounds);
    File->AddBooleanAttr(Tag, QStringLiteral("XVisible"), XVisible);
    File->AddStrAttr(Tag, QStringLiteral("Caption"), Title);
    File->AddStrAttr(Tag, QStringLiteral("Description"), Description);
    File->AddStrAttr(Tag, QStringLiteral("XParameterName"), XParameterName);
    File->AddStrAttr(Tag, QStringLiteral("YParameterName"), YParameter);
    File->AddExtendedAttr(Tag, QStringLiteral("ZMin"), ZMin);
    File->AddExtendedAttr(Tag, QStringLiteral("ZMax"), ZMax);
    File->AddStrAttr(Tag, QStringLiteral("ZMinStr"), ZMinStr);
    File->AddStrAttr(Tag, QStringLiteral("ZMaxStr"), ZMaxStr);
    File->AddBooleanAttr(Tag, QStringLiteral("ZVisible"), ZVisible);
    File->AddStrAttr(Tag, QStringLiteral("ZParameterName"), ZParameterName);
    File->AddBooleanAttr(Tag, QStringLiteral("WantPrint"), WantPrint);
    File->AddLongIntAttr(Tag, QStringLiteral("SubDiagram1"), SubDiagram1);
    File->AddLongIntAttr(Tag, QStringLiteral("SubDiagram2"), SubDiagram2);
    File->AddBooleanAttr(Tag, QStringLiteral("UseIsoLines"), UseIsoLines);
    File->AddStrAttr(Tag, QStringLiteral("IsoLines"), IsoLinesToText(IsoLines));
}

// ---- TStdGraphSettingsList ----

TStdGraphSettings* TStdGraphSettingsList::Add(std::unique_ptr<TStdGraphSettings> Settings) {
    FItems.push_back(std::move(Settings));
    emit Changed();
    return FItems.back().get();
}

void TStdGraphSettingsList::Remove(const TStdGraphSettings* Settings) {
    for (auto it = FItems.begin(); it != FItems.end(); ++it)
        if (it->get() == Settings) {
            FItems.erase(it);
            emit Changed();
            return;
        }
}

int32_t TStdGraphSettingsList::IndexOf(const TStdGraphSettings* Settings) const {
    for (size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i].get() == Settings) return int32_t(i);
    return -1;
}

int32_t TStdGraphSettingsList::TemplateCount() const {
    return int32_t(std::count_if(FItems.begin(), FItems.end(),
                                 [](const auto& Item) { return Item->IsTemplate(); }));
}

TStdGraphSettings* TStdGraphSettingsList::ByGUID(const QUuid& GUID) const {
    for (const auto& item : FItems)
        if (item->GUID == GUID) return item.get();
    return nullptr;
}

bool TStdGraphSettingsList::DelIfNotIsUnique(const TStdGraphSettings* Settings) {
    for (const auto& item : FItems)
        if (item.get() != Settings && item->SameAs(*Settings)) {
            Remove(Settings);
            return false;
        }
    return true;
}

void TStdGraphSettingsList::ClearTemplates() {
    const auto first = std::remove_if(FItems.begin(), FItems.end(),
                                      [](const auto& Item) { return Item->IsTemplate(); });
    if (first == FItems.end()) return;
    FItems.erase(first, FItems.end());
    emit Changed();
}

void TStdGraphSettingsList::Clear() {
    if (FItems.empty()) return;
    FItems.clear();
    emit Changed();
}

void TStdGraphSettingsList::AfterLoad(QObject* /*Sender*/) {
    LoadFromTag(FQFile(), nullptr);
}

void TStdGraphSettingsList::BeforeSave(QObject* /*Sender*/) {
    SaveToTag(FQFile(), nullptr);
}

void TStdGraphSettingsList::GUIDChange(QObject* /*Sender*/) {
    if (!FQFile()) return;
    for (const auto& item : FItems)
        item->FileGUID = FQFile()->GUID();
}

void TStdGraphSettingsList::LoadFromTag(TFQFile* File, TQorBinaryTag* Tag) {
    Clear();
    if (!File) return;
    if (!Tag) Tag = File->CalculationTag()->FindFirstTag(QStringLiteral("Graphics"));
    if (!Tag) return;
    for (int32_t i = 0; i < Tag->TagCount(); ++i) {
        auto settings = std::make_unique<TStdGraphSettings>();
        settings->FileGUID = File->GUID();
        TStdGraphSettings* added = Add(std::move(settings));
        try {
            added->LoadFromTag(File, Tag->Tags(i));
        } catch (const std::exception&) {
            // What was read stays; the rest of the list is not read.
            return;
        }
    }
}

void TStdGraphSettingsList::SaveToTag(TFQFile* File, TQorBinaryTag* Tag) const {
    if (!File) return;
    if (!Tag) Tag = File->GraphicsTag();
    Tag->Clear();
    for (size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i]->IsPersistent)
            FItems[i]->SaveToTag(
                File, Tag->AddTag(QString::asprintf("%03d", int(i)), nullptr, false, false));
}

void TStdGraphSettingsList::ItemChanged(const TStdGraphSettings* Settings) {
    if (IndexOf(Settings) >= 0) emit Changed();
}

QString TStdGraphSettingsList::GetTempPath() const {
    if (!FTempPath.isEmpty()) return StrFunc::MakeFilePath(FTempPath);
    const QString root = UMainOptions::MainOptions()->GetPrivateTemplatePath();
    if (root.isEmpty()) return {};
    return StrFunc::MakeFilePath(root) + QStringLiteral("StdGraphs/");
}

QString TStdGraphSettingsList::GetFileName(const TStdGraphSettings& Settings) const {
    if (FSCMFileExtension.isEmpty()) return {};
    const QString folder = GetTempPath();
    if (folder.isEmpty()) return {};
    const QString stem =
        folder + FSCMFileExtension + u'_' + StrFunc::ValidFileName(Settings.Title).left(12);
    QString name = stem + u'.' + cTemplateExt;
    for (int counter = 0; QFileInfo::exists(name); ++counter)
        name = stem + QString::number(counter) + u'.' + cTemplateExt;
    return name;
}

namespace {

QStringList TemplateFiles(const QString& Folder, const QString& Extension) {
    QDir dir(Folder);
    const QStringList names = dir.entryList({Extension + QStringLiteral("_*.") + cTemplateExt},
                                            QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    QStringList result;
    for (const QString& name : names)
        result << dir.absoluteFilePath(name);
    return result;
}

} // namespace

void TStdGraphSettingsList::LoadTemplatesFromFiles() {
    if (FSCMFileExtension.isEmpty()) return;
    ClearTemplates();
    const QString folder = GetTempPath();
    if (folder.isEmpty()) return;
    for (const QString& file : TemplateFiles(folder, FSCMFileExtension)) {
        auto settings = std::make_unique<TStdGraphSettings>();
        if (!settings->LoadFromFile(file)) continue;
        DelIfNotIsUnique(Add(std::move(settings)));
    }
}

bool TStdGraphSettingsList::SaveTemplatesToFiles() const {
    if (FSCMFileExtension.isEmpty()) return true;
    const QString folder = GetTempPath();
    if (folder.isEmpty()) return true;
    for (const QString& file : TemplateFiles(folder, FSCMFileExtension))
        QFile::remove(file);
    if (!QDir().mkpath(folder)) return false;
    bool written = true;
    for (const auto& item : FItems)
        if (item->IsTemplate()) written = item->SaveToFile(GetFileName(*item)) && written;
    return written;
}

namespace UStdGraphSettings {

TFQFileConnector<TStdGraphSettingsList>* SGSFileConnector() {
    // Made at run time, so it is destroyed before the open-file list, which
    // is freed at unload.
    static TFQFileConnector<TStdGraphSettingsList> connector;
    static const bool attached = [] {
        connector.SetFQFileList(UFQFile::FQFileList());
        return true;
    }();
    (void)attached;
    return &connector;
}

} // namespace UStdGraphSettings
