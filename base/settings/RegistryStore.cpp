#include "base/settings/RegistryStore.h"

#include "base/forms/YRKProcs.h"
#include "base/rtl/FileStamp.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>
#include <QtGlobal>

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

#include <sys/stat.h>

using BasicDecl::TRootKey;

namespace RegistryStore {
namespace {

const char cHeader[] = "FluvonRegistryStore 1";
const char cHeaderName[] = "FluvonRegistryStore";

// Names compare in their case-folded form.
QString Fold(const QString& name) {
    return name.toCaseFolded();
}

struct TValue {
    QString Name;
    // Name case-folded, for look-ups.
    QString Folded;
    TRegDataType Type = rdUnknown;
    QString Text;
    int32_t Int = 0;
    QByteArray Bytes;

    bool SameData(const TValue& other) const {
        if (Type != other.Type) return false;
        switch (Type) {
        case rdString:
            return Text == other.Text;
        case rdInteger:
            return Int == other.Int;
        case rdBinary:
            return Bytes == other.Bytes;
        default:
            return true;
        }
    }
    void SetName(const QString& name) {
        Name = name;
        Folded = Fold(name);
    }
};

// A key name has no backslash and no control character.
bool ValidKeyName(const QString& name) {
    if (name.isEmpty()) return false;
    for (QChar c : name)
        if (c == u'\\' || c.unicode() < 0x20 || c.unicode() == 0x7F) return false;
    return true;
}

// The components of a key path; empty components (doubled, leading or
// trailing backslashes) are skipped. No value for an invalid name or a path
// deeper than cMaxKeyDepth.
std::optional<QStringList> SplitPath(const QString& path) {
    // Counted before anything is made of it: a damaged path may be huge.
    qsizetype depth = 0;
    for (qsizetype i = 0; i < path.size(); ++i)
        if (path.at(i) != u'\\' && (i == 0 || path.at(i - 1) == u'\\') && ++depth > cMaxKeyDepth)
            return std::nullopt;
    QStringList parts;
    for (const QString& part : path.split(u'\\', Qt::SkipEmptyParts)) {
        if (!ValidKeyName(part) || parts.size() >= cMaxKeyDepth) return std::nullopt;
        parts << part;
    }
    return parts;
}

bool NeedsEscape(char16_t u) {
    return u == u'\\' || u == u'"' || u < 0x20 || u == 0x7F || (u >= 0xD800 && u <= 0xDFFF);
}

// Appends the text in quotes, escaped.
void AppendEscaped(QString& out, const QString& s) {
    out += u'"';
    if (std::none_of(s.begin(), s.end(), [](QChar c) { return NeedsEscape(c.unicode()); })) {
        out += s;
        out += u'"';
        return;
    }
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        const char16_t u = c.unicode();
        if (u == u'\\')
            out += QStringLiteral("\\\\");
        else if (u == u'"')
            out += QStringLiteral("\\\"");
        else if (u == u'\r')
            out += QStringLiteral("\\r");
        else if (u == u'\n')
            out += QStringLiteral("\\n");
        else if (u == u'\t')
            out += QStringLiteral("\\t");
        else if (c.isHighSurrogate() && i + 1 < s.size() && s.at(i + 1).isLowSurrogate()) {
            out += c;
            out += s.at(++i);
        } else if (u < 0x20 || u == 0x7F || c.isSurrogate())
            // Also lone surrogates, which UTF-8 cannot carry.
            out += QStringLiteral("\\u%1").arg(unsigned(u), 4, 16, QChar(u'0'));
        else
            out += c;
    }
    out += u'"';
}

// Reads a quoted text starting at pos (the opening quote); pos ends behind
// the closing quote.
std::optional<QString> UnescapeText(const QString& line, qsizetype& pos) {
    if (pos >= line.size() || line.at(pos) != u'"') return std::nullopt;
    // Mostly nothing is escaped.
    qsizetype end = pos + 1;
    while (end < line.size() && line.at(end) != u'"' && line.at(end) != u'\\')
        ++end;
    if (end < line.size() && line.at(end) == u'"') {
        QString out = line.mid(pos + 1, end - pos - 1);
        pos = end + 1;
        return out;
    }
    QString out;
    for (++pos; pos < line.size(); ++pos) {
        const QChar c = line.at(pos);
        if (c == u'"') {
            ++pos;
            return out;
        }
        if (c != u'\\') {
            out += c;
            continue;
        }
        if (++pos >= line.size()) return std::nullopt;
        switch (line.at(pos).unicode()) {
        case u'\\':
            out += u'\\';
            break;
        case u'"':
            out += u'"';
            break;
        case u'r':
            out += u'\r';
            break;
        case u'n':
            out += u'\n';
            break;
        case u't':
            out += u'\t';
            break;
        case u'u': {
            bool ok = false;
            const unsigned code = line.mid(pos + 1, 4).toUInt(&ok, 16);
            if (!ok || pos + 4 >= line.size()) return std::nullopt;
            out += QChar(char16_t(code));
            pos += 4;
            break;
        }
        default:
            return std::nullopt;
        }
    }
    return std::nullopt;
}

bool IsHexDigits(QStringView s) {
    for (QChar c : s)
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F')))
            return false;
    return !s.isEmpty();
}

// One value line: name, "=", data. No value when the line does not parse.
std::optional<TValue> ParseValue(const QString& line) {
    TValue v;
    qsizetype pos = 0;
    if (line.startsWith(u'@')) {
        pos = 1;
    } else {
        const std::optional<QString> name = UnescapeText(line, pos);
        if (!name) return std::nullopt;
        v.SetName(*name);
    }
    if (pos >= line.size() || line.at(pos) != u'=') return std::nullopt;
    ++pos;
    const QStringView data = QStringView(line).mid(pos);
    if (data.startsWith(u'"')) {
        std::optional<QString> text = UnescapeText(line, pos);
        if (!text || pos != line.size()) return std::nullopt;
        v.Type = rdString;
        v.Text = *text;
    } else if (data.startsWith(u"dword:")) {
        const QStringView digits = data.mid(6);
        if (digits.size() > 8 || !IsHexDigits(digits)) return std::nullopt;
        v.Type = rdInteger;
        v.Int = static_cast<int32_t>(digits.toUInt(nullptr, 16));
    } else if (data.startsWith(u"hex:")) {
        v.Type = rdBinary;
        const QStringView bytes = data.mid(4);
        if (!bytes.isEmpty())
            for (QStringView b : bytes.split(u',')) {
                if (b.size() != 2 || !IsHexDigits(b)) return std::nullopt;
                v.Bytes.append(static_cast<char>(b.toUInt(nullptr, 16)));
            }
    } else {
        return std::nullopt;
    }
    return v;
}

// Appends the value's line without its line end.
void AppendValue(QString& out, const TValue& v) {
    if (v.Name.isEmpty())
        out += u'@';
    else
        AppendEscaped(out, v.Name);
    out += u'=';
    switch (v.Type) {
    case rdString:
        AppendEscaped(out, v.Text);
        break;
    case rdInteger:
        out += QStringLiteral("dword:%1").arg(static_cast<uint32_t>(v.Int), 8, 16, QChar(u'0'));
        break;
    default: {
        out += QStringLiteral("hex:");
        out += QString::fromLatin1(v.Bytes.toHex(','));
    }
    }
}

using Rtl::StampOf;
using Rtl::TFileStamp;

// The folder can be made (or exists) and takes new files.
bool FolderWritable(const QString& folder) {
    QFileInfo info(folder);
    while (!info.exists()) {
        const QString parent = info.absolutePath();
        if (parent == info.absoluteFilePath()) return false;
        info = QFileInfo(parent);
    }
    return info.isDir() && info.isWritable();
}

QString FromEnvironment(const char* name) {
    const QString value = qEnvironmentVariable(name);
    return QDir::isAbsolutePath(value) ? QDir::cleanPath(value) : QString();
}

} // namespace

struct TKey {
    QString Name;
    std::vector<TValue> Values;
    std::map<QString, std::unique_ptr<TKey>> SubKeys;

    TValue* FindValue(const QString& name) {
        const QString folded = Fold(name);
        for (TValue& v : Values)
            if (v.Folded == folded) return &v;
        return nullptr;
    }
};

namespace {

// One change of this process, kept until it is written: applied again to
// what another program wrote meanwhile.
struct TChange {
    enum TKind : uint8_t { ckCreateKey, ckDeleteKey, ckSetValue, ckDeleteValue };
    TKind Kind;
    QStringList Path;
    TValue Value; // the value set, or the name of the value deleted
};

} // namespace

// The in-memory contents of one store file, shared by all accessors of the
// process: the file as last read or written, with this process's changes that
// are not written yet. Another program may write the file meanwhile: it is
// read again when it changed, and a write happens under the file's lock,
// re-reads the file and applies only this process's changes to it.
class TStore {
public:
    explicit TStore(QString fileName, bool Private)
        : fFileName(std::move(fileName)), fPrivate(Private) {
        Load();
    }
    ~TStore() {
        if (!fChanges.empty()) Save();
    }

    // Reads the file again when another program replaced it.
    void Refresh() {
        if (StampOf(fFileName) != fStamp) Reload();
    }

    TKey* Find(const QStringList& parts) {
        TKey* key = &fRoot;
        for (const QString& part : parts) {
            const auto it = key->SubKeys.find(Fold(part));
            if (it == key->SubKeys.end()) return nullptr;
            key = it->second.get();
        }
        return key;
    }

    // The changes are applied at once and kept for the next write; each
    // tells whether it changed anything.
    bool CreateKey(const QStringList& parts) {
        bool created = false;
        Create(parts, &created);
        if (created) Record({TChange::ckCreateKey, parts, TValue()});
        return created;
    }

    bool DeleteKey(const QStringList& parts) {
        if (!Delete(parts)) return false;
        Record({TChange::ckDeleteKey, parts, TValue()});
        return true;
    }

    bool SetValue(const QStringList& parts, const TValue& value) {
        if (!Store(Create(parts, nullptr), value)) return false;
        Record({TChange::ckSetValue, parts, value});
        return true;
    }

    bool DeleteValue(const QStringList& parts, const QString& name) {
        if (!Erase(Find(parts), name)) return false;
        TValue v;
        v.SetName(name);
        Record({TChange::ckDeleteValue, parts, std::move(v)});
        return true;
    }

    bool CanWrite() const {
        const QFileInfo info(fFileName);
        if (info.exists() && !info.isWritable()) return false;
        return FolderWritable(info.absolutePath());
    }

    bool Save() {
        if (fChanges.empty()) return true;
        const QString folder = QFileInfo(fFileName).absolutePath();
        if (!QDir().mkpath(folder)) {
            qWarning("Settings store %s cannot be written: its folder cannot be made",
                     qUtf8Printable(fFileName));
            return false;
        }
        const YRKProcs::TFileLock lock(LockFileName(fFileName), cLockTimeoutMs);
        if (!lock.Held()) {
            qWarning("Settings store %s cannot be written: another program keeps it locked",
                     qUtf8Printable(fFileName));
            return false;
        }
        // What another program wrote since it was read stays; ours goes on top.
        if (StampOf(fFileName) != fStamp) Reload();
        if (fDamaged && QFile::exists(fFileName)) {
            if (!KeepDamagedFile(fFileName)) return false;
        }
        fDamaged = false;
        QSaveFile file(fFileName);
        if (!file.open(QIODevice::WriteOnly)) {
            qWarning("Settings store %s cannot be written: %s", qUtf8Printable(fFileName),
                     qUtf8Printable(file.errorString()));
            return false;
        }
        QString text;
        // About the size it had, which it mostly keeps.
        text.reserve(qsizetype(fStamp.Size) + 1024);
        text += QLatin1StringView(cHeader);
        text += u'\n';
        WriteKey(text, fRoot, QString());
        file.write(text.toUtf8());
        // The user's settings hold secrets (the PDF owner password): only
        // the user may read them, whatever the umask says.
        if (fPrivate && ::fchmod(file.handle(), S_IRUSR | S_IWUSR) != 0) {
            qWarning("Settings store %s cannot be written: its rights cannot be set",
                     qUtf8Printable(fFileName));
            file.cancelWriting();
            return false;
        }
        if (!file.commit()) {
            qWarning("Settings store %s cannot be written: %s", qUtf8Printable(fFileName),
                     qUtf8Printable(file.errorString()));
            return false;
        }
        fChanges.clear();
        fStamp = StampOf(fFileName);
        return true;
    }

private:
    void Record(TChange change) { fChanges.push_back(std::move(change)); }

    // The key of the path, made with its missing parents.
    TKey* Create(const QStringList& parts, bool* created) {
        TKey* key = &fRoot;
        for (const QString& part : parts) {
            std::unique_ptr<TKey>& sub = key->SubKeys[Fold(part)];
            if (!sub) {
                sub = std::make_unique<TKey>();
                sub->Name = part;
                if (created) *created = true;
            }
            key = sub.get();
        }
        return key;
    }

    bool Delete(const QStringList& parts) {
        if (parts.isEmpty()) return false;
        TKey* parent = Find(parts.mid(0, parts.size() - 1));
        return parent && parent->SubKeys.erase(Fold(parts.last())) > 0;
    }

    static bool Store(TKey* key, TValue value) {
        if (TValue* old = key->FindValue(value.Name)) {
            if (old->SameData(value)) return false;
            value.Name = old->Name;
            value.Folded = old->Folded;
            *old = std::move(value);
        } else {
            key->Values.push_back(std::move(value));
        }
        return true;
    }

    static bool Erase(TKey* key, const QString& name) {
        if (!key) return false;
        const QString folded = Fold(name);
        for (auto it = key->Values.begin(); it != key->Values.end(); ++it)
            if (it->Folded == folded) {
                key->Values.erase(it);
                return true;
            }
        return false;
    }

    // The file as it is now, with the changes not yet written applied again.
    void Reload() {
        Load();
        for (const TChange& c : fChanges)
            switch (c.Kind) {
            case TChange::ckCreateKey:
                Create(c.Path, nullptr);
                break;
            case TChange::ckDeleteKey:
                Delete(c.Path);
                break;
            case TChange::ckSetValue:
                Store(Create(c.Path, nullptr), c.Value);
                break;
            case TChange::ckDeleteValue:
                Erase(Find(c.Path), c.Value.Name);
                break;
            }
    }

    // Key paths are never deeper than cMaxKeyDepth, so neither is this recursion.
    static void WriteKey(QString& text, const TKey& key, const QString& path) {
        if (!path.isEmpty() || !key.Values.empty()) {
            text += u'[';
            text += path;
            text += QLatin1StringView("]\n");
        }
        for (const TValue& v : key.Values) {
            AppendValue(text, v);
            text += u'\n';
        }
        for (const auto& [folded, sub] : key.SubKeys)
            WriteKey(text, *sub, path.isEmpty() ? sub->Name : path + u'\\' + sub->Name);
    }

    void Load() {
        fRoot = TKey();
        fDamaged = false;
        fStamp = TFileStamp();
        QFile file(fFileName);
        if (!file.exists()) return;
        if (!file.open(QIODevice::ReadOnly)) {
            qWarning("Settings store %s cannot be read: %s; its settings are not available",
                     qUtf8Printable(fFileName), qUtf8Printable(file.errorString()));
            fStamp = StampOf(fFileName);
            fDamaged = true;
            return;
        }
        // The stamp of the file that is read, even when it is replaced meanwhile.
        struct stat st {};
        if (::fstat(file.handle(), &st) == 0) fStamp = StampOf(st);
        Parse(QString::fromUtf8(file.readAll()));
    }

    void Parse(const QString& text) {
        const QStringList lines = text.split(u'\n');
        qsizetype first = 0;
        while (first < lines.size() && lines[first].trimmed().isEmpty())
            ++first;
        if (first >= lines.size()) return;
        const QString header = lines[first].trimmed();
        if (header != QLatin1StringView(cHeader)) {
            qWarning("Settings store %s is not a store of this version (\"%s\"); it is ignored",
                     qUtf8Printable(fFileName), qUtf8Printable(header.left(60)));
            fDamaged = true;
            return;
        }
        TKey* key = nullptr;
        int bad = 0;
        for (qsizetype i = first + 1; i < lines.size(); ++i) {
            QString line = lines[i];
            if (line.endsWith(u'\r')) line.chop(1);
            if (QStringView(line).trimmed().isEmpty() || line.startsWith(u';')) continue;
            bool ok = false;
            bool tooDeep = false;
            if (line.startsWith(u'[') && line.endsWith(u']')) {
                const QString path = line.mid(1, line.size() - 2);
                const std::optional<QStringList> parts = SplitPath(path);
                // The values of a key that is refused must not land in the key before it.
                key = parts ? Create(*parts, nullptr) : nullptr;
                ok = parts.has_value();
                tooDeep = !ok && path.count(u'\\') >= cMaxKeyDepth;
            } else if (key) {
                if (std::optional<TValue> v = ParseValue(line)) {
                    if (TValue* old = key->FindValue(v->Name))
                        *old = std::move(*v);
                    else
                        key->Values.push_back(std::move(*v));
                    ok = true;
                }
            }
            if (ok || bad++ >= 5) continue;
            if (tooDeep)
                qWarning("Settings store %s, line %lld: the key is nested deeper than %d levels; "
                         "it is skipped with its values",
                         qUtf8Printable(fFileName), static_cast<long long>(i + 1), cMaxKeyDepth);
            else
                qWarning("Settings store %s, line %lld does not parse; it is skipped",
                         qUtf8Printable(fFileName), static_cast<long long>(i + 1));
        }
        if (bad > 0) fDamaged = true;
    }

    QString fFileName;
    TKey fRoot;
    std::vector<TChange> fChanges;
    bool fDamaged = false;
    TFileStamp fStamp;
    bool fPrivate = false;
};

namespace {

std::shared_ptr<TStore> StoreFor(TRootKey root) {
    // Never destroyed: accessors held by other static objects flush their
    // stores while the process ends.
    static auto* stores = new std::map<QString, std::shared_ptr<TStore>>;
    const QString fileName = StoreFileName(root);
    std::shared_ptr<TStore>& store = (*stores)[fileName];
    if (!store) store = std::make_shared<TStore>(fileName, root == TRootKey::CurrentUser);
    return store;
}

} // namespace

QString ConfigHome() {
    const QString home = FromEnvironment("XDG_CONFIG_HOME");
    return home.isEmpty() ? QDir::homePath() + QStringLiteral("/.config") : home;
}

QString ConfigDir() {
    for (const QString& dir :
         qEnvironmentVariable("XDG_CONFIG_DIRS").split(u':', Qt::SkipEmptyParts))
        if (QDir::isAbsolutePath(dir)) return QDir::cleanPath(dir);
    return QStringLiteral("/etc/xdg");
}

QString StoreFileName(TRootKey Root) {
    return Root == TRootKey::LocalMachine
               ? ConfigDir() + QStringLiteral("/fluvon/HKEY_LOCAL_MACHINE.fqreg")
               : ConfigHome() + QStringLiteral("/fluvon/HKEY_CURRENT_USER.fqreg");
}

QString LockFileName(const QString& FileName) {
    return FileName + QStringLiteral(".lock");
}

bool KeepDamagedFile(const QString& FileName) {
    QString target = FileName + QStringLiteral(".damaged");
    for (int n = 1; QFile::exists(target); ++n)
        target = FileName + QStringLiteral(".damaged.") + QString::number(n);
    if (!QFile::rename(FileName, target)) {
        qWarning("Damaged file %s cannot be kept aside; it is left unchanged",
                 qUtf8Printable(FileName));
        return false;
    }
    qWarning("Damaged file %s was kept as %s", qUtf8Printable(FileName), qUtf8Printable(target));
    return true;
}

} // namespace RegistryStore

using RegistryStore::TKey;
using RegistryStore::TValue;

namespace {

QString SetDataFailed(const QString& name) {
    return QStringLiteral("Failed to set data for '%1'").arg(name);
}

} // namespace

TRegistry::TRegistry(TRootKey Root) : fRootKey(Root) {}

TRegistry::~TRegistry() {
    if (fLazyWrite) Flush();
    CloseKey();
}

void TRegistry::SetRootKey(TRootKey Value) {
    CloseKey();
    fRootKey = Value;
}

std::shared_ptr<RegistryStore::TStore> TRegistry::Store() const {
    return fStore ? fStore : RegistryStore::StoreFor(fRootKey);
}

QString TRegistry::FullPath(const QString& Key) const {
    if (Key.startsWith(u'\\') || fCurrentPath.isEmpty()) return Key;
    return fCurrentPath + u'\\' + Key;
}

namespace {

// The open key of the accessor; without one, the root.
TKey* NodeOf(RegistryStore::TStore& store, const QString& path) {
    const std::optional<QStringList> parts = RegistryStore::SplitPath(path);
    return parts ? store.Find(*parts) : nullptr;
}

} // namespace

bool TRegistry::OpenKey(const QString& Key, bool CanCreate) {
    const std::optional<QStringList> parts = RegistryStore::SplitPath(FullPath(Key));
    if (!parts) return false;
    std::shared_ptr<RegistryStore::TStore> store = RegistryStore::StoreFor(fRootKey);
    store->Refresh();
    const bool write = fAccess != raRead;
    if (write && !store->CanWrite()) return false;
    bool created = false;
    if (!store->Find(*parts)) {
        if (!CanCreate || !write) return false;
        created = store->CreateKey(*parts);
    }
    CloseKey();
    fStore = std::move(store);
    fKeyOpen = true;
    fWritable = write;
    fCurrentPath = parts->join(u'\\');
    if (created) Changed();
    return true;
}

bool TRegistry::OpenKeyReadOnly(const QString& Key) {
    const TRegAccess saved = fAccess;
    fAccess = raRead;
    const bool result = OpenKey(Key, false);
    fAccess = saved;
    return result;
}

void TRegistry::CloseKey() {
    fKeyOpen = false;
    fWritable = false;
    fCurrentPath.clear();
    fStore.reset();
}

void TRegistry::Changed() {
    if (!fLazyWrite) Store()->Save();
}

std::optional<QStringList> TRegistry::WritableKey() const {
    if (!fKeyOpen || !fWritable) return std::nullopt;
    std::optional<QStringList> parts = RegistryStore::SplitPath(fCurrentPath);
    if (!parts || !fStore->Find(*parts)) return std::nullopt;
    return parts;
}

bool TRegistry::Flush() {
    return Store()->Save();
}

bool TRegistry::KeyExists(const QString& Key) {
    std::shared_ptr<RegistryStore::TStore> store = Store();
    if (!fKeyOpen) store->Refresh();
    return NodeOf(*store, FullPath(Key)) != nullptr;
}

bool TRegistry::ValueExists(const QString& Name) {
    TKey* key = NodeOf(*Store(), fCurrentPath);
    return key && key->FindValue(Name);
}

TRegDataType TRegistry::GetDataType(const QString& Name) {
    TKey* key = NodeOf(*Store(), fCurrentPath);
    const TValue* v = key ? key->FindValue(Name) : nullptr;
    return v ? v->Type : rdUnknown;
}

bool TRegistry::HasSubKeys() {
    TKey* key = NodeOf(*Store(), fCurrentPath);
    return key && !key->SubKeys.empty();
}

void TRegistry::GetValueNames(TStringList& Strings) {
    Strings.Clear();
    if (TKey* key = NodeOf(*Store(), fCurrentPath))
        for (const TValue& v : key->Values)
            Strings.Add(v.Name);
}

void TRegistry::GetKeyNames(TStringList& Strings) {
    Strings.Clear();
    if (TKey* key = NodeOf(*Store(), fCurrentPath))
        for (const auto& [folded, sub] : key->SubKeys)
            Strings.Add(sub->Name);
}

namespace {

const TValue* TypedValue(TKey* key, const QString& name, TRegDataType type, bool mustExist) {
    const TValue* v = key ? key->FindValue(name) : nullptr;
    if (!v && !mustExist) return nullptr;
    if (!v || v->Type != type)
        throw ERegistryException(QStringLiteral("Invalid data type for '%1'").arg(name));
    return v;
}

} // namespace

QString TRegistry::ReadString(const QString& Name) {
    const TValue* v = TypedValue(NodeOf(*Store(), fCurrentPath), Name, rdString, false);
    return v ? v->Text : QString();
}

int32_t TRegistry::ReadInteger(const QString& Name) {
    return TypedValue(NodeOf(*Store(), fCurrentPath), Name, rdInteger, true)->Int;
}

bool TRegistry::ReadBool(const QString& Name) {
    return ReadInteger(Name) != 0;
}

QByteArray TRegistry::ReadBinaryData(const QString& Name) {
    const TValue* v = TypedValue(NodeOf(*Store(), fCurrentPath), Name, rdBinary, false);
    return v ? v->Bytes : QByteArray();
}

QString TRegistry::ReadAsText(const QString& Name) {
    TKey* key = NodeOf(*Store(), fCurrentPath);
    const TValue* v = key ? key->FindValue(Name) : nullptr;
    if (!v) return QString();
    switch (v->Type) {
    case rdString:
        return v->Text;
    case rdInteger:
        return QString::number(v->Int);
    case rdBinary:
        return QString::fromLatin1(v->Bytes.toHex().toUpper());
    default:
        return QString();
    }
}

void TRegistry::WriteValue(const QString& Name, TRegDataType Type, const QString& Text, int32_t Int,
                           const QByteArray& Bytes) {
    const std::optional<QStringList> parts = WritableKey();
    if (!parts) throw ERegistryException(SetDataFailed(Name));
    TValue v;
    v.SetName(Name);
    v.Type = Type;
    v.Text = Text;
    v.Int = Int;
    v.Bytes = Bytes;
    if (fStore->SetValue(*parts, v)) Changed();
}

void TRegistry::WriteString(const QString& Name, const QString& Value) {
    WriteValue(Name, rdString, Value, 0, QByteArray());
}

void TRegistry::WriteInteger(const QString& Name, int32_t Value) {
    WriteValue(Name, rdInteger, QString(), Value, QByteArray());
}

void TRegistry::WriteBool(const QString& Name, bool Value) {
    WriteInteger(Name, Value ? 1 : 0);
}

void TRegistry::WriteBinaryData(const QString& Name, const QByteArray& Value) {
    WriteValue(Name, rdBinary, QString(), 0, Value);
}

bool TRegistry::DeleteValue(const QString& Name) {
    const std::optional<QStringList> parts = WritableKey();
    if (!parts || !fStore->DeleteValue(*parts, Name)) return false;
    Changed();
    return true;
}

bool TRegistry::DeleteKey(const QString& Key) {
    const std::optional<QStringList> parts = RegistryStore::SplitPath(FullPath(Key));
    if (!parts || parts->isEmpty()) return false;
    std::shared_ptr<RegistryStore::TStore> store = Store();
    if (!fKeyOpen) store->Refresh();
    if (!store->CanWrite() || !store->DeleteKey(*parts)) return false;
    Changed();
    return true;
}
