#include "base/rtl/ZLib.h"

#include <zlib.h>

namespace ZLib {

QByteArray RawDeflate(const QByteArray& Data) {
    z_stream z{};
    if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw Exception(QStringLiteral("deflate init failed"));
    QByteArray out(static_cast<qsizetype>(deflateBound(&z, static_cast<uLong>(Data.size()))),
                   Qt::Uninitialized);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(Data.constData()));
    z.avail_in = static_cast<uInt>(Data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    const int rc = deflate(&z, Z_FINISH);
    const auto written = static_cast<qsizetype>(z.total_out);
    deflateEnd(&z);
    if (rc != Z_STREAM_END) throw Exception(QStringLiteral("deflate failed"));
    out.truncate(written);
    return out;
}

QByteArray RawInflate(const QByteArray& Data, qsizetype Limit) {
    z_stream z{};
    if (inflateInit2(&z, -15) != Z_OK)
        throw EZDecompressionError(QStringLiteral("inflate init failed"));
    struct Guard {
        z_stream* z;
        ~Guard() { inflateEnd(z); }
    } guard{&z};
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(Data.constData()));
    z.avail_in = static_cast<uInt>(Data.size());
    QByteArray out;
    constexpr qsizetype cBlock = 64 * 1024;
    char block[cBlock];
    for (;;) {
        z.next_out = reinterpret_cast<Bytef*>(block);
        z.avail_out = static_cast<uInt>(cBlock);
        const int rc = inflate(&z, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) {
            const QString msg = z.msg
                                    ? QString::fromLatin1(z.msg)
                                    : (rc == Z_BUF_ERROR ? QStringLiteral("unexpected end of data")
                                                         : QStringLiteral("data error"));
            throw EZDecompressionError(msg);
        }
        const qsizetype produced = cBlock - static_cast<qsizetype>(z.avail_out);
        if (produced > Limit - out.size())
            throw EZDecompressionError(QStringLiteral("inflated data exceeds %1 bytes").arg(Limit));
        out.append(block, produced);
        if (rc == Z_STREAM_END) return out;
        if (z.avail_in == 0 && produced == 0)
            throw EZDecompressionError(QStringLiteral("unexpected end of data"));
    }
}

} // namespace ZLib
