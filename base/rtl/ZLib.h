// Raw deflate streams (RFC 1951, without zlib or gzip framing) over zlib, in
// place of the run-time library's compression streams: calculation files and
// the help file pack store their payloads this way.
#pragma once

#include "base/rtl/Exceptions.h"

#include <QByteArray>
#include <limits>

// A damaged or oversized raw-deflate payload.
class EZDecompressionError : public Exception {
public:
    using Exception::Exception;
};

namespace ZLib {

// Raises Exception when zlib refuses (out of memory).
QByteArray RawDeflate(const QByteArray& Data);
// Raises EZDecompressionError for a damaged or truncated stream or one that
// inflates beyond Limit bytes.
QByteArray RawInflate(const QByteArray& Data,
                      qsizetype Limit = std::numeric_limits<qsizetype>::max());

} // namespace ZLib
