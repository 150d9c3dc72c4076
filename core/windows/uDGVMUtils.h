// Whether the program runs in a virtual machine, told by the firmware's
// identification strings (DMI, below /sys/class/dmi/id). A program of this
// system never runs under Wine, so that test is always false.
#pragma once

#include <QString>

#include <cstdint>

enum TVirtualMachineType : uint8_t { vmNative, vmVMWare, vmWine, vmVirtualPC, vmVirtualBox };

// The VMware product, ordered as the texts of VMWARE_VERSION_STRINGS.
enum TVMWareVersion : uint8_t {
    vvExpress,
    vvESX,
    vvGSX,
    vvWorkstation,
    vvUnknown,
    vvNative
};

namespace uDGVMUtils {

extern const char* const VIRTUALMACHINE_STRINGS[5];
extern const char* const VMWARE_VERSION_STRINGS[6];

// The folder of the DMI strings; tests point it at a fixture.
QString DMIFolder();
void SetDMIFolder(const QString& Folder);

// True inside VMware, Wine, Virtual PC or VirtualBox. Text: the platform's
// text, a blank and its version or product ("Unknown" when not told);
// outside a virtual machine "Native Unknown".
bool IsRunningVM(QString* Text = nullptr);
bool IsRunningWine(QString* WineVersion = nullptr);
bool IsRunningVMWare(TVMWareVersion* Version = nullptr);
bool IsRunningVirtualPC();
bool IsRunningVBox();

} // namespace uDGVMUtils
