#include "base/help/ChmArchive.h"

#include "base/rtl/Classes.h"
#include "base/text/StrFuncHtml.h"

#include <QDir>
#include <QFile>
#include <QStringConverter>
#include <QStringList>
#include <QtEndian>

#include <chm_lib.h>

namespace {

uint32_t ReadDWord(const QByteArray& Bytes, qsizetype At) {
    return qFromLittleEndian<uint32_t>(Bytes.constData() + At);
}

uint16_t ReadWord(const QByteArray& Bytes, qsizetype At) {
    return qFromLittleEndian<uint16_t>(Bytes.constData() + At);
}

// A zero-terminated text at At, at most up to End.
QString ZeroTerminated(const QByteArray& Bytes, qsizetype At, qsizetype End) {
    if (At < 0 || At >= End) return QString();
    qsizetype stop = Bytes.indexOf('\0', At);
    if (stop < 0 || stop > End) stop = End;
    return DecodeChmText(Bytes.mid(At, stop - At));
}

} // namespace

QString DecodeChmText(const QByteArray& Bytes) {
    if (auto encoding = QStringConverter::encodingForData(Bytes))
        return QStringDecoder(*encoding)(Bytes);
    if (auto encoding = QStringConverter::encodingForHtml(Bytes))
        if (*encoding != QStringConverter::Utf8 || QUtf8StringView(Bytes).isValidUtf8())
            return QStringDecoder(*encoding)(Bytes);
    if (QUtf8StringView(Bytes).isValidUtf8()) return QString::fromUtf8(Bytes);
    return Rtl::AnsiDecode(Bytes);
}

TChmArchive::TChmArchive() = default;

TChmArchive::~TChmArchive() {
    Close();
}

bool TChmArchive::Open(const QString& FileName) {
    Close();
    fFile = chm_open(QFile::encodeName(FileName).constData());
    if (!fFile) return false;
    fFileName = FileName;
    ReadSystem();
    return true;
}

void TChmArchive::Close() {
    if (fFile) chm_close(fFile);
    fFile = nullptr;
    fFileName.clear();
    fTitle.clear();
    fDefaultTopic.clear();
    fContentsFile.clear();
}

QString TChmArchive::ObjectPath(const QString& Path) {
    QString p = Path;
    p.replace(u'\\', u'/');
    return QDir::cleanPath(u'/' + p);
}

bool TChmArchive::HasObject(const QString& Path) const {
    if (!fFile || Path.isEmpty()) return false;
    chmUnitInfo info{};
    return chm_resolve_object(fFile, ObjectPath(Path).toUtf8().constData(), &info) ==
           CHM_RESOLVE_SUCCESS;
}

QByteArray TChmArchive::ObjectData(const QString& Path) const {
    if (!fFile || Path.isEmpty()) return QByteArray();
    chmUnitInfo info{};
    if (chm_resolve_object(fFile, ObjectPath(Path).toUtf8().constData(), &info) !=
        CHM_RESOLVE_SUCCESS)
        return QByteArray();
    // A damaged directory may claim any length.
    constexpr LONGUINT64 cMaxObjectSize = LONGUINT64(256) * 1024 * 1024;
    if (info.length == 0 || info.length > cMaxObjectSize) return QByteArray();
    QByteArray data(static_cast<qsizetype>(info.length), Qt::Uninitialized);
    const LONGINT64 read =
        chm_retrieve_object(fFile, &info, reinterpret_cast<unsigned char*>(data.data()), 0,
                            static_cast<LONGINT64>(info.length));
    data.truncate(read > 0 ? static_cast<qsizetype>(read) : 0);
    return data;
}

// The file's own description: records of a 16-bit code, a 16-bit length and
// the data, after a 32-bit version.
void TChmArchive::ReadSystem() {
    const QByteArray system = ObjectData(QStringLiteral("/#SYSTEM"));
    qsizetype pos = 4;
    while (pos + 4 <= system.size()) {
        const uint16_t code = ReadWord(system, pos);
        const uint16_t length = ReadWord(system, pos + 2);
        const qsizetype data = pos + 4;
        const qsizetype end = qMin<qsizetype>(data + length, system.size());
        switch (code) {
        case 0:
            fContentsFile = ObjectPath(ZeroTerminated(system, data, end));
            break;
        case 2:
            fDefaultTopic = ObjectPath(ZeroTerminated(system, data, end));
            break;
        case 3:
            fTitle = ZeroTerminated(system, data, end);
            break;
        default:
            break;
        }
        pos = data + length;
    }
    if (fContentsFile == u"/" || !HasObject(fContentsFile)) fContentsFile.clear();
    if (fDefaultTopic == u"/") fDefaultTopic.clear();
    if (fContentsFile.isEmpty()) {
        // A file that does not name its contents: the first sitemap stored.
        chm_enumerate(
            fFile, CHM_ENUMERATE_NORMAL | CHM_ENUMERATE_FILES,
            [](chmFile*, chmUnitInfo* info, void* context) -> int {
                const QString path = QString::fromUtf8(info->path);
                if (!path.endsWith(QStringLiteral(".hhc"), Qt::CaseInsensitive))
                    return CHM_ENUMERATOR_CONTINUE;
                *static_cast<QString*>(context) = path;
                return CHM_ENUMERATOR_SUCCESS;
            },
            &fContentsFile);
    }
}

std::vector<TChmContentsEntry> TChmArchive::Contents() const {
    if (fContentsFile.isEmpty()) return {};
    return ReadChmSitemap(DecodeChmText(ObjectData(fContentsFile)));
}

QString TChmArchive::ExistingObject(const QString& Target) const {
    QString path = Target;
    QString fragment;
    if (const qsizetype hash = path.indexOf(u'#'); hash >= 0) {
        fragment = path.mid(hash);
        path.truncate(hash);
    }
    // "other.chm::/page.htm" names a page of this file by its object path.
    if (const qsizetype sep = path.indexOf(QStringLiteral("::")); sep >= 0)
        path = path.mid(sep + 2);
    path.replace(u'\\', u'/');
    const QStringList parts = path.split(u'/', Qt::SkipEmptyParts);
    for (qsizetype first = 0; first < parts.size(); ++first) {
        const QString candidate = ObjectPath(parts.mid(first).join(u'/'));
        if (HasObject(candidate)) return candidate + fragment;
    }
    return QString();
}

// Context ids map through "/#IVB" (a 32-bit byte count, then pairs of the id
// and an offset) to page names in "/#STRINGS".
QString TChmArchive::TopicOfContext(uint32_t ContextId) const {
    const QByteArray ivb = ObjectData(QStringLiteral("/#IVB"));
    if (ivb.size() < 4) return QString();
    const qsizetype end = qMin<qsizetype>(4 + qsizetype(ReadDWord(ivb, 0)), ivb.size());
    QByteArray strings;
    for (qsizetype pos = 4; pos + 8 <= end; pos += 8) {
        if (ReadDWord(ivb, pos) != ContextId) continue;
        if (strings.isEmpty()) strings = ObjectData(QStringLiteral("/#STRINGS"));
        const QString target = ZeroTerminated(strings, ReadDWord(ivb, pos + 4), strings.size());
        const QString topic = ExistingObject(target);
        if (!topic.isEmpty()) return topic;
    }
    return QString();
}

namespace {

// Builds the tree while the tags of a sitemap go by.
class TSitemapReader {
public:
    std::vector<TChmContentsEntry> Read(const QString& Text) {
        qsizetype pos = 0;
        while (pos < Text.size()) {
            const qsizetype start = Text.indexOf(u'<', pos);
            if (start < 0) break;
            if (Text.mid(start, 4) == u"<!--") {
                const qsizetype close = Text.indexOf(QStringLiteral("-->"), start + 4);
                pos = close < 0 ? Text.size() : close + 3;
                continue;
            }
            qsizetype end = Text.indexOf(u'>', start);
            if (end < 0) end = Text.size() - 1;
            Tag(Text.mid(start, end - start + 1));
            pos = end + 1;
        }
        return std::move(fRoot);
    }

private:
    void Tag(const QString& Text) {
        QString name;
        QStringList names;
        QStringList values;
        bool closing = false;
        StrFunc::DecryptHTMLToken(Text, name, names, values, nullptr, closing);
        if (name == u"ul") {
            if (closing) {
                if (fLevels.size() > 1) fLevels.pop_back();
            } else {
                // A list right after an entry holds that entry's children.
                std::vector<TChmContentsEntry>& level = *fLevels.back();
                fLevels.push_back(level.empty() || !fAfterEntry ? &level : &level.back().Children);
            }
            fAfterEntry = false;
        } else if (name == u"object") {
            if (closing) {
                if (fInEntry) {
                    fLevels.back()->push_back(std::move(fEntry));
                    fAfterEntry = true;
                }
                fInEntry = false;
            } else {
                fInEntry = values.value(names.indexOf(QStringLiteral("type")))
                               .compare(u"text/sitemap", Qt::CaseInsensitive) == 0;
                fEntry = TChmContentsEntry();
                fNameSet = fLocalSet = false;
            }
        } else if (name == u"param" && fInEntry) {
            const QString kind = values.value(names.indexOf(QStringLiteral("name")));
            const QString value = values.value(names.indexOf(QStringLiteral("value")));
            // Merged entries repeat Name and Local: the first pair counts.
            if (kind.compare(u"name", Qt::CaseInsensitive) == 0 && !fNameSet) {
                fEntry.Name = value;
                fNameSet = true;
            } else if (kind.compare(u"local", Qt::CaseInsensitive) == 0 && !fLocalSet) {
                fEntry.Local = value;
                fLocalSet = true;
            }
        }
    }

    std::vector<TChmContentsEntry> fRoot;
    std::vector<std::vector<TChmContentsEntry>*> fLevels{&fRoot};
    TChmContentsEntry fEntry;
    bool fInEntry = false;
    bool fAfterEntry = false;
    bool fNameSet = false;
    bool fLocalSet = false;
};

} // namespace

std::vector<TChmContentsEntry> ReadChmSitemap(const QString& Text) {
    return TSitemapReader().Read(Text);
}
