// Shared declarations of the export: the modes of a run, the layouts of
// several calculations, which calculations a run covers, and the
// exceptions of the export.
#pragma once

#include "base/declarations/BasicDecl.h"
#include "base/rtl/Exceptions.h"

#include <cstdint>

// A real export, or a check pass that only collects messages.
enum TEExportMode : uint8_t { emExport, emCheck };

// Options of a run, carried by the template for its callers.
enum TEExportProcessOption : uint8_t { epoSaveAsPdf };
namespace BasicDecl {
template <> inline constexpr std::size_t cEnumCount<TEExportProcessOption> = epoSaveAsPdf + 1;
} // namespace BasicDecl
using TExportProcessOptions = TEnumSet<TEExportProcessOption>;

// How several calculations are laid out: one continuous result, one page
// per calculation in one file, one file per calculation.
enum TEExpTempCalcCount : uint8_t { etccContinous, etccMultiPage, etccMultiFile };

// Which calculations a run covers.
enum TEExpTempCalculationMode : uint8_t { etcmCurrent, etcmAllOpen, etcmSelection, etcmSomeOpen };

class EFQExport : public Exception {
public:
    using Exception::Exception;
};

// A template's calculation mode has no valid meaning.
class EFQExportInvalidSelection : public EFQExport {
public:
    using EFQExport::EFQExport;
};
