#include "core/windows/uDGVMUtils.h"

#include <QDir>
#include <QFile>

namespace uDGVMUtils {

const char* const VIRTUALMACHINE_STRINGS[5] = {"Native", "VMWare", "Wine", "Virtual PC",
                                               "Virtual Box"};
const char* const VMWARE_VERSION_STRINGS[6] = {"Express", "ESX",     "GSX",
                                               "Workstation", "Unknown", "Native"};

namespace {

QString& Folder() {
    static QString folder = QStringLiteral("/sys/class/dmi/id");
    return folder;
}

// One DMI string, trimmed; empty when the file is missing or unreadable
// (some of them are readable by root alone).
QString Dmi(const char* Name) {
    QFile file(QDir(Folder()).filePath(QString::fromLatin1(Name)));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.read(4096)).trimmed();
}

bool AnyContains(std::initializer_list<const char*> Names, QStringView Word) {
    for (const char* name : Names)
        if (Dmi(name).contains(Word, Qt::CaseInsensitive)) return true;
    return false;
}

} // namespace

QString DMIFolder() {
    return Folder();
}

void SetDMIFolder(const QString& Folder_) {
    Folder() = Folder_;
}

bool IsRunningWine(QString* WineVersion) {
    if (WineVersion) *WineVersion = QStringLiteral("Unknown");
    return false;
}

bool IsRunningVMWare(TVMWareVersion* Version) {
    if (Version) *Version = vvNative;
    if (!AnyContains({"sys_vendor", "product_name", "board_vendor", "bios_vendor"}, u"VMware"))
        return false;
    if (Version) {
        // The firmware rarely names the product; when it does, take it.
        const QString product = Dmi("product_name") + u' ' + Dmi("product_version");
        *Version = vvUnknown;
        for (const TVMWareVersion v : {vvExpress, vvESX, vvGSX, vvWorkstation})
            if (product.contains(QLatin1String(VMWARE_VERSION_STRINGS[v]), Qt::CaseInsensitive))
                *Version = v;
    }
    return true;
}

bool IsRunningVirtualPC() {
    return Dmi("sys_vendor").contains(u"Microsoft Corporation", Qt::CaseInsensitive) &&
           Dmi("product_name").contains(u"Virtual Machine", Qt::CaseInsensitive);
}

bool IsRunningVBox() {
    return Dmi("sys_vendor").contains(u"innotek", Qt::CaseInsensitive) ||
           AnyContains({"product_name", "board_name"}, u"VirtualBox");
}

bool IsRunningVM(QString* Text) {
    QString version = QStringLiteral("Unknown");
    TVirtualMachineType type = vmNative;
    TVMWareVersion product = vvNative;
    if (IsRunningWine(&version))
        type = vmWine;
    else if (IsRunningVMWare(&product)) {
        type = vmVMWare;
        version = QLatin1String(VMWARE_VERSION_STRINGS[product]);
    } else if (IsRunningVirtualPC())
        type = vmVirtualPC;
    else if (IsRunningVBox())
        type = vmVirtualBox;
    if (Text) {
        *Text = QLatin1String(VIRTUALMACHINE_STRINGS[type]);
        if (!version.isEmpty()) *Text += u' ' + version;
    }
    return type != vmNative;
}

} // namespace uDGVMUtils
