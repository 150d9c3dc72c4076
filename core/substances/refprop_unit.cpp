#include "core/substances/refprop_unit.h"

#include "base/text/StrFuncFiles.h"
#include "core/substances/dmRefProp.h"
#include "core/substances/uDLLList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>

#include <algorithm>
#include <cstring>

namespace refprop_unit {

tGERG04dll GERG04dll = nullptr;
tSETUPdll SETUPdll = nullptr;
tTPFLSHdll TPFLSHdll = nullptr;
tTDFLSHdll TDFLSHdll = nullptr;
tPSFLSHdll PSFLSHdll = nullptr;
tPSFL1dll PSFL1dll = nullptr;
tTHFLSHdll THFLSHdll = nullptr;
tPHFLSHdll PHFLSHdll = nullptr;
tPHFL1dll PHFL1dll = nullptr;
tTHERMdll THERMdll = nullptr;
tSATTdll SATTdll = nullptr;
tSATPdll SATPdll = nullptr;
tTRNPRPdll TRNPRPdll = nullptr;
tCSTARdll CSTARdll = nullptr;
tWMOLdll WMOLdll = nullptr;
tCRITPdll CRITPdll = nullptr;
tENTROdll ENTROdll = nullptr;
tENTHALdll ENTHALdll = nullptr;
tQMASSdll QMASSdll = nullptr;
tHEATdll HEATdll = nullptr;
tTPRHOdll TPRHOdll = nullptr;
tSURTENdll SURTENdll = nullptr;
tLIMITXdll LIMITXdll = nullptr;

int32_t UseGerg = 1;
int32_t UseBubblePoint = 1;
int32_t UseDewPoint = 2;
QString NistDLL;
QString SingleNistDLL;
int32_t SingleNistDLLNo = 1;
int32_t NistMixSetupError = 0;

namespace {

// Every variable from Lookup of its own name, in the library's order.
template <class TLookup> void Bind(TLookup Lookup) {
    auto bind = [&Lookup](auto& Variable, const char* Name) {
        Variable = reinterpret_cast<std::remove_reference_t<decltype(Variable)>>(Lookup(Name));
    };
    bind(GERG04dll, "GERG04dll");
    bind(SETUPdll, "SETUPdll");
    bind(TPFLSHdll, "TPFLSHdll");
    bind(TDFLSHdll, "TDFLSHdll");
    bind(PSFLSHdll, "PSFLSHdll");
    bind(PSFL1dll, "PSFL1dll");
    bind(THFLSHdll, "THFLSHdll");
    bind(PHFLSHdll, "PHFLSHdll");
    bind(PHFL1dll, "PHFL1dll");
    bind(THERMdll, "THERMdll");
    bind(SATTdll, "SATTdll");
    bind(SATPdll, "SATPdll");
    bind(TRNPRPdll, "TRNPRPdll");
    bind(CSTARdll, "CSTARdll");
    bind(WMOLdll, "WMOLdll");
    bind(CRITPdll, "CRITPdll");
    bind(ENTROdll, "ENTROdll");
    bind(ENTHALdll, "ENTHALdll");
    bind(QMASSdll, "QMASSdll");
    bind(HEATdll, "HEATdll");
    bind(TPRHOdll, "TPRHOdll");
    bind(SURTENdll, "SURTENdll");
    bind(LIMITXdll, "LIMITXdll");
}

// Text into a zero-filled buffer of Size bytes, cut to leave the terminator.
void Fill(char* Buffer, std::size_t Size, const QByteArray& Text) {
    std::memset(Buffer, 0, Size);
    std::memcpy(Buffer, Text.constData(), std::min<std::size_t>(Size - 1, Text.size()));
}

// A file name the loader may take: no folder part, no folder of its own.
bool IsPlainFileName(const QString& FileName) {
    return !FileName.isEmpty() && !FileName.contains(u'/') && !FileName.contains(u'\\') &&
           FileName != QLatin1String(".") && FileName != QLatin1String("..");
}

} // namespace

void GetRefpropFunctions(tDLLEntry* Entry) {
    if (!Entry || !Entry->GetDLLInitialized()) return;
    Bind([Entry](const char* Name) { return Entry->GetDLLProcAddress(Name); });
}

void GetRefpropFunctions(TModuleHandle Module) {
    if (!Module.Handle) return;
    Bind([Module](const char* Name) { return dlsym(Module.Handle, Name); });
}

void GetRefpropFunctions(const QString& FileName) {
    // A folder part or a bare search would let the loader take a library
    // from a place another user can write to.
    if (!IsPlainFileName(FileName)) return;
    const QString folder = uDLLList::DLLList()->LibraryFolder();
    if (folder.isEmpty()) return;
    const QString file = StrFunc::ExistingFileName(QDir(folder).absoluteFilePath(FileName));
    if (file.isEmpty() || !QFileInfo(file).isFile()) return;
    // Never closed: the bound entry points must stay valid.
    void* handle = dlopen(QFile::encodeName(file).constData(), RTLD_NOW | RTLD_LOCAL);
    if (handle) GetRefpropFunctions(TModuleHandle{handle});
}

bool InitRefProp() {
    TRefprop* refprop = dmRefProp::Refprop();
    refprop->InitRefProp(true, false);
    return refprop->GetDLLInitialized();
}

void SetupFluids(int32_t nc, const QString& FluidFiles, int32_t& ierr, QString& herr) {
    ierr = -1;
    herr.clear();
    if (!SETUPdll) return;
    tHFLd hfld;
    tHfmix hfmix;
    tHrf hrf;
    tHerr herrBuffer;
    Fill(hfld, sizeof hfld, QFile::encodeName(FluidFiles));
    Fill(hfmix, sizeof hfmix,
         QFile::encodeName(dmRefProp::Refprop()->GetRefPropPathFluids() +
                           QStringLiteral("hmx.bnc")));
    Fill(hrf, sizeof hrf, QByteArrayLiteral("DEF"));
    Fill(herrBuffer, sizeof herrBuffer, QByteArray());
    int32_t n = nc;
    int32_t error = 0;
    SETUPdll(&n, hfld, hfmix, hrf, &error, herrBuffer, cLenHFLd, cLenHfmix, cLenHrf, cLenHerr);
    ierr = error;
    herrBuffer[cLenHerr] = 0;
    herr = QString::fromLocal8Bit(herrBuffer).trimmed();
}

} // namespace refprop_unit
