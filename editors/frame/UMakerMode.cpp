/*
 * Decides by Unix group membership whether this process may use the maker mode. MakerModeAllowed
 * gets the name from MakerGroup, looks up its id and compares that with the process's groups; an
 * empty name, an unknown group or a failed lookup gives false.
 */
#include "editors/frame/UMakerMode.h"

#include "base/declarations/BasicDecl.h"
#include "base/settings/RegistryStore.h"

#include <cerrno>
#include <vector>

#include <grp.h>
#include <unistd.h>

namespace UMakerMode {

QString MakerGroup() {
    TRegistry registry(BasicDecl::cRootKeyMachine);
    registry.SetAccess(raRead);
    const QString key = u'\\' + BasicDecl::rsProgramKey.Text() + QStringLiteral("General");
    if (!registry.OpenKeyReadOnly(key)) return QString::fromLatin1(cDefaultMakerGroup);
    const QString name = QStringLiteral("MakerGroup");
    if (!registry.ValueExists(name)) return QString::fromLatin1(cDefaultMakerGroup);
    // A value of another type names no group.
    if (registry.GetDataType(name) != rdString) return QString();
    return registry.ReadString(name).trimmed();
}

bool MakerModeAllowed() {
    const QString name = MakerGroup();
    if (name.isEmpty()) return false;
    const QByteArray encoded = name.toLocal8Bit();
    std::vector<char> buffer(16384);
    group entry{};
    group* found = nullptr;
    int error = 0;
    // getgrnam_r returns its error directly, and ERANGE means the buffer is too small: 16384 bytes
    // become 32768, and so on.
    while ((error = ::getgrnam_r(encoded.constData(), &entry, buffer.data(), buffer.size(),
                                 &found)) == ERANGE)
        buffer.resize(buffer.size() * 2);
    if (error != 0 || !found) return false;
    const gid_t gid = found->gr_gid;
    // Asked separately, because POSIX leaves open whether getgroups lists the effective group.
    if (::getegid() == gid) return true;
    const int count = ::getgroups(0, nullptr);
    if (count <= 0) return false;
    std::vector<gid_t> groups(static_cast<size_t>(count));
    const int got = ::getgroups(count, groups.data());
    // A failed call gives -1, so the loop is skipped and the answer is false.
    for (int i = 0; i < got; ++i)
        if (groups[static_cast<size_t>(i)] == gid) return true;
    return false;
}

} // namespace UMakerMode
