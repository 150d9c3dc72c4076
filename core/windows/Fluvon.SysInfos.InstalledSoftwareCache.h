// The installed software, as the package manager lists it (dpkg-query),
// kept for one minute: the system summary asks for several products in a
// row and must not start the query for each.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

// Names and versions of the installed packages. A package installed for two
// architectures is listed once, with the 32-bit (or architecture-free) entry.
class TInstalledSoftwareCache {
public:
    TInstalledSoftwareCache() = default;
    virtual ~TInstalledSoftwareCache() = default;

    // Each calls CheckTime first, except GetIs64Bit.
    int32_t GetCount();
    QString GetName(int32_t Index);
    QString GetVersion(int32_t Index);
    bool GetIs64Bit(int32_t Index) const;

    // Reads the package list anew.
    void Refresh();
    // Refreshes when the list is empty or older than one minute (either way).
    void CheckTime();

    // The package database folder handed to dpkg-query (--admindir); empty
    // for the system's own. Tests point it at a fixture.
    QString AdminDir;
    // The clock of CheckTime; the current time when not set.
    std::function<QDateTime()> Now;
    // Refreshes done so far.
    int32_t RefreshCount() const { return fRefreshCount; }

private:
    QDateTime CurrentTime() const;

    QStringList FNames;
    QStringList FVersions;
    std::vector<bool> F64Bit;
    QDateTime FTimeStamp;
    int32_t fRefreshCount = 0;
};

namespace Fluvon::SysInfos::InstalledSoftwareCache {

// The process's cache, made on first use.
TInstalledSoftwareCache* InstalledSoftwareCache();
// Whether packages of that Debian architecture are 64-bit programs.
bool Is64BitArchitecture(const QString& Architecture);

} // namespace Fluvon::SysInfos::InstalledSoftwareCache
