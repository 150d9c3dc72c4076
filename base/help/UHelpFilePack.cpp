#include "base/help/UHelpFilePack.h"

#include "base/declarations/StreamFunc.h"
#include "base/rtl/Classes.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/Streams.h"
#include "base/rtl/ZLib.h"
#include "base/text/StrFuncFiles.h"
#include "base/text/StrFuncHtml.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>

namespace {

constexpr TERTHelpFile cKinds[] = {hfCcx, hfHhp, hfHhc};
const QString cCrLf = QStringLiteral("\r\n");

QString ProgramFolder() {
    return QCoreApplication::instance()
               ? StrFunc::MakeFilePath(QCoreApplication::applicationDirPath())
               : QString();
}

// Part is a whole part of Name: after its start, "/" or "_", and before its
// end or ".", so that "ControlValve" is no part of "fluvon_ControlValves.ccx".
bool IsNamePart(const QString& Name, const QString& Part) {
    if (Part.isEmpty()) return false;
    for (qsizetype i = Name.indexOf(Part); i >= 0; i = Name.indexOf(Part, i + 1)) {
        const qsizetype after = i + Part.size();
        const bool starts = i == 0 || Name.at(i - 1) == u'/' || Name.at(i - 1) == u'_';
        const bool ends = after == Name.size() || Name.at(after) == u'.';
        if (starts && ends) return true;
    }
    return false;
}

// The path lines of a sitemap (table of contents): one line per entry, the
// anchor elements of the entry's ancestors and of itself joined by " | ".
class TTOCPathParser {
public:
    explicit TTOCPathParser(const QString& Text) : fText(Text) {}

    QString Level(const QString& Prefix) {
        QString result;
        QString name;
        QString local;
        QString link;
        while (fPos >= 0 && fPos < fText.size()) {
            const TTag tag = Next();
            if (tag.Name == u"ul") {
                if (tag.Closing) return result;
                result += Level(Joined(Prefix, link));
            } else if (tag.Name == u"li" && !tag.Closing) {
                const TTag object = Next();
                if (!IsSitemapObject(object)) continue;
                // The contents writer puts Name and Local first in every entry.
                for (int k = 0; k < 2; ++k) {
                    const TTag param = Next();
                    if (param.Name != u"param") continue;
                    const QString kind = param.Value(QStringLiteral("name"));
                    if (kind.compare(u"name", Qt::CaseInsensitive) == 0)
                        name = param.Value(QStringLiteral("value"));
                    else if (kind.compare(u"local", Qt::CaseInsensitive) == 0)
                        local = param.Value(QStringLiteral("value"));
                }
                link = QStringLiteral("<a href=\"") + local + QStringLiteral("\">") + name +
                       QStringLiteral("</a>");
                result += Joined(Prefix, link) + cCrLf;
            }
        }
        return result;
    }

private:
    struct TTag {
        QString Name;
        QStringList Names;
        QStringList Values;
        bool Closing = false;

        // Raises the list's index error when the attribute is missing.
        QString Value(const QString& Attribute) const {
            const qsizetype i = Names.indexOf(Attribute);
            if (i < 0 || i >= Values.size())
                throw EListError(QStringLiteral("List index out of bounds (%1)").arg(i));
            return Values.at(i);
        }
    };

    static QString Joined(const QString& Prefix, const QString& Link) {
        return Prefix.isEmpty() ? Link : Prefix + QStringLiteral(" | ") + Link;
    }

    static bool IsSitemapObject(const TTag& Tag) {
        return Tag.Name == u"object" && !Tag.Names.isEmpty() && Tag.Names.at(0) == u"type" &&
               Tag.Values.value(0).compare(u"text/sitemap", Qt::CaseInsensitive) == 0;
    }

    // The tag from the next "<" to the following ">"; the position moves to that ">".
    TTag Next() {
        const qsizetype n = fText.size();
        qsizetype start = fText.indexOf(u'<', fPos);
        if (start < 0) start = n;
        qsizetype end = start < n ? fText.indexOf(u'>', start) : n;
        if (end < 0) end = n;
        fPos = end;
        TTag tag;
        if (start < n)
            StrFunc::DecryptHTMLToken(fText.mid(start, end - start + 1), tag.Name, tag.Names,
                                      tag.Values, nullptr, tag.Closing);
        return tag;
    }

    const QString& fText;
    qsizetype fPos = 0;
};

} // namespace

TRTHelpFiles::TRTHelpFiles()
    : FCcxFileNames(std::make_unique<TStringList>()),
      FHhcFileNames(std::make_unique<TStringList>()),
      FHhpFileNames(std::make_unique<TStringList>()) {}

TRTHelpFiles::~TRTHelpFiles() = default;

TRTHelpFileContents& TRTHelpFiles::Contents(TERTHelpFile AKind) {
    return AKind == hfCcx ? FCcx : AKind == hfHhp ? FHhp : FHhc;
}

const TRTHelpFileContents& TRTHelpFiles::Contents(TERTHelpFile AKind) const {
    return AKind == hfCcx ? FCcx : AKind == hfHhp ? FHhp : FHhc;
}

TStringList& TRTHelpFiles::FileNames(TERTHelpFile AKind) const {
    return AKind == hfCcx ? *FCcxFileNames : AKind == hfHhp ? *FHhpFileNames : *FHhcFileNames;
}

void TRTHelpFiles::LoadFromFile(const QString& AFileName) {
    const QString fileName = StrFunc::ResolvedFileName(AFileName);
    if (!QFileInfo(fileName).isFile()) {
        FNoFileLoaded = true;
        return;
    }
    TMemoryStream packed;
    packed.LoadFromFile(fileName);
    TMemoryStream payload(ZLib::RawInflate(packed.Bytes()));
    for (const TERTHelpFile kind : cKinds) {
        // A kind is taken over only when it was read whole, so that names and
        // contents stay parallel when a damaged pack raises.
        TStringList names;
        names.SetText(StreamFunc::ReadStrFromStream(payload));
        TRTHelpFileContents contents;
        for (int i = 0; i < names.Count(); ++i) {
            auto content = std::make_unique<TStringList>();
            content->SetText(StreamFunc::ReadStrFromStream(payload));
            contents.push_back(std::move(content));
        }
        FileNames(kind).Assign(names);
        Contents(kind) = std::move(contents);
    }
    RefreshTOCPathList();
    FNoFileLoaded = false;
}

void TRTHelpFiles::SaveToFile(const QString& AFileName) const {
    TMemoryStream payload;
    for (const TERTHelpFile kind : cKinds) {
        const TStringList& names = FileNames(kind);
        const TRTHelpFileContents& contents = Contents(kind);
        StreamFunc::WriteStrToStream(names.Text(), payload);
        // Exactly one content per name line, as the reader counts them.
        for (int i = 0; i < names.Count(); ++i)
            StreamFunc::WriteStrToStream(
                i < int(contents.size()) ? contents[size_t(i)]->Text() : QString(), payload);
    }
    TMemoryStream packed(ZLib::RawDeflate(payload.Bytes()));
    packed.SaveToFile(AFileName);
}

void TRTHelpFiles::AddFile(const QString& AFileName, TERTHelpFile AKind) {
    const QString fileName = StrFunc::ResolvedFileName(AFileName);
    if (!QFileInfo(fileName).isFile()) return;
    auto content = std::make_unique<TStringList>();
    content->LoadFromFile(fileName);
    Contents(AKind).push_back(std::move(content));
    FileNames(AKind).Add(
        StrFunc::RelPath(QFileInfo(AFileName).absoluteFilePath(), ProgramFolder(), false));
}

TStringList* TRTHelpFiles::FileOfKind(TERTHelpFile AKind, const QString& AFileName) const {
    const TStringList& names = FileNames(AKind);
    const TRTHelpFileContents& contents = Contents(AKind);
    for (int i = 0; i < names.Count() && i < int(contents.size()); ++i)
        if (IsNamePart(names[i], AFileName)) return contents[size_t(i)].get();
    return nullptr;
}

TStringList* TRTHelpFiles::CcxOfFile(const QString& AFileName) const {
    return FileOfKind(hfCcx, AFileName);
}

TStringList* TRTHelpFiles::HhpOfFile(const QString& AFileName) const {
    return FileOfKind(hfHhp, AFileName);
}

TStringList* TRTHelpFiles::HhcOfFile(const QString& AFileName) const {
    return FileOfKind(hfHhc, AFileName);
}

void TRTHelpFiles::Clear() {
    for (const TERTHelpFile kind : cKinds) {
        FileNames(kind).Clear();
        Contents(kind).clear();
    }
}

void TRTHelpFiles::RefreshFiles() {
    for (const TERTHelpFile kind : cKinds) {
        const TStringList& names = FileNames(kind);
        TRTHelpFileContents& contents = Contents(kind);
        for (int i = 0; i < names.Count() && i < int(contents.size()); ++i) {
            TStringList& content = *contents[size_t(i)];
            const QString fileName = StrFunc::ResolvedFileName(names[i]);
            if (QFileInfo(fileName).isFile())
                content.LoadFromFile(fileName);
            else
                content.Clear();
        }
    }
}

void TRTHelpFiles::RefreshTOCPathList() {
    for (size_t i = 0; i < FHhc.size(); ++i) {
        while (FTOCPathList.size() <= i)
            FTOCPathList.push_back(std::make_unique<TStringList>());
        const QString text = FHhc[i]->Text();
        TTOCPathParser parser(text);
        FTOCPathList[i]->SetText(parser.Level(QString()));
    }
}

namespace UHelpFilePack {

TRTHelpFiles& RTHelpFiles() {
    static std::unique_ptr<TRTHelpFiles> pack;
    if (!pack) {
        // Made before loading: a damaged pack raises once and keeps what was read.
        pack = std::make_unique<TRTHelpFiles>();
        pack->LoadFromFile(ProgramFolder() + QStringLiteral("fq.hp"));
    }
    return *pack;
}

} // namespace UHelpFilePack
