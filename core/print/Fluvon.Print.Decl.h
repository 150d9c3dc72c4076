// Declarations the print units share: extra-information kinds, how table
// items align and what kind of value they hold, the errors of a print run
// and the exception of PDF output, and the placement of a picture in a box.
#pragma once

#include "base/declarations/BasicDecl.h"
#include "base/rtl/Exceptions.h"

#include <cstdint>
#include <functional>

// An error while making a PDF.
class EPDFException : public Exception {
public:
    using Exception::Exception;
};

// The two kinds of extra information printed beside parameters.
enum TEExtraInfoKind : uint8_t { eikNote, eikComment };

enum TEPrintTableItemAlign : uint8_t { ptiaDefault, ptiaLeft, ptiaCenter, ptiaRight, ptiaDecimal };

enum TETableItemValueKind : uint8_t {
    ptvkNull,
    ptvkBoolean,
    ptvkSting,
    ptvkInteger,
    ptvkFloat,
    ptvkDateTime
};

// Runs a print; UsePrinter false for PDF output and the preview. False when
// it did not print.
using TPrintCalculationEvent = std::function<bool(bool UsePrinter)>;

enum TEPrintError : uint8_t {
    peMainObjectNotAssigned,
    pePrintEventNotAssigned,
    peNoPrinterIndex,
    peResetPrinterIndex,
    peNoPdfPrinter,
    pePdfError,
    peCreatePdf,
    pePrinterIsBusy
};
using TPrintErrors = TEnumSet<TEPrintError>;

// Where a picture sits in the box of its element (as a control aligns in
// its parent): alTop and alLeft keep its aspect at the top left, alBottom
// at the bottom, alRight at the right edge; the others stretch it.
enum TAlign : uint8_t { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };
