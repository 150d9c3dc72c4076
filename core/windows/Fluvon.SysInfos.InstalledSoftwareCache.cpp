#include "core/windows/Fluvon.SysInfos.InstalledSoftwareCache.h"

#include <QProcess>
#include <QStandardPaths>

#include <cstdlib>
#include <memory>

namespace Fluvon::SysInfos::InstalledSoftwareCache {

TInstalledSoftwareCache* InstalledSoftwareCache() {
    static const std::unique_ptr<TInstalledSoftwareCache> cache =
        std::make_unique<TInstalledSoftwareCache>();
    return cache.get();
}

bool Is64BitArchitecture(const QString& Architecture) {
    static const QStringList c64{
        QStringLiteral("amd64"),   QStringLiteral("arm64"),    QStringLiteral("ppc64el"),
        QStringLiteral("ppc64"),   QStringLiteral("s390x"),    QStringLiteral("riscv64"),
        QStringLiteral("mips64el"), QStringLiteral("ia64"),    QStringLiteral("alpha"),
        QStringLiteral("sparc64"), QStringLiteral("loong64")};
    return c64.contains(Architecture);
}

} // namespace Fluvon::SysInfos::InstalledSoftwareCache

using Fluvon::SysInfos::InstalledSoftwareCache::Is64BitArchitecture;

namespace {

struct TPackage {
    QString Name;
    QString Version;
    bool Is64Bit;
};

// The installed packages in the package manager's order; empty when the
// query cannot run.
std::vector<TPackage> QueryPackages(const QString& AdminDir) {
    const QString program = QStandardPaths::findExecutable(QStringLiteral("dpkg-query"));
    if (program.isEmpty()) return {};
    QStringList arguments;
    if (!AdminDir.isEmpty()) arguments << QStringLiteral("--admindir=") + AdminDir;
    arguments << QStringLiteral("-W")
              << QStringLiteral("-f=${db:Status-Abbrev}\\t${Package}\\t${Version}\\t"
                                "${Architecture}\\n");
    QProcess process;
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(program, arguments);
    if (!process.waitForStarted() || !process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    std::vector<TPackage> result;
    for (const QByteArray& line : process.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> parts = line.split('\t');
        // Only packages that are installed ("ii", "hi"), not those merely known.
        if (parts.size() < 4 || parts[0].size() < 2 || parts[0][1] != 'i') continue;
        result.push_back({QString::fromUtf8(parts[1]).trimmed(),
                          QString::fromUtf8(parts[2]).trimmed(),
                          Is64BitArchitecture(QString::fromUtf8(parts[3]).trimmed())});
    }
    return result;
}

} // namespace

QDateTime TInstalledSoftwareCache::CurrentTime() const {
    return Now ? Now() : QDateTime::currentDateTimeUtc();
}

void TInstalledSoftwareCache::Refresh() {
    FNames.clear();
    FVersions.clear();
    F64Bit.clear();
    const std::vector<TPackage> packages = QueryPackages(AdminDir);
    // The 32-bit and architecture-free packages first, as the first of two
    // entries of one name is the one kept.
    for (const bool want64 : {false, true})
        for (const TPackage& p : packages) {
            if (p.Is64Bit != want64 || p.Name.isEmpty()) continue;
            if (FNames.contains(p.Name, Qt::CaseInsensitive)) continue;
            FNames << p.Name;
            FVersions << p.Version;
            F64Bit.push_back(p.Is64Bit);
        }
    FTimeStamp = CurrentTime();
    ++fRefreshCount;
}

void TInstalledSoftwareCache::CheckTime() {
    if (FNames.isEmpty() || !FTimeStamp.isValid() ||
        std::abs(FTimeStamp.msecsTo(CurrentTime())) > 60 * 1000)
        Refresh();
}

int32_t TInstalledSoftwareCache::GetCount() {
    CheckTime();
    return int32_t(FNames.size());
}

QString TInstalledSoftwareCache::GetName(int32_t Index) {
    CheckTime();
    return FNames.value(Index);
}

QString TInstalledSoftwareCache::GetVersion(int32_t Index) {
    CheckTime();
    return FVersions.value(Index);
}

bool TInstalledSoftwareCache::GetIs64Bit(int32_t Index) const {
    return Index >= 0 && std::size_t(Index) < F64Bit.size() && F64Bit[std::size_t(Index)];
}
