// Legacy .xls workbooks for the import tests, written byte by byte: one
// worksheet of texts and numbers.
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QtEndian>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <utility>
#include <variant>

namespace XlsWriter {

// A BIFF8 workbook (one worksheet of shared strings and numbers) in a compound
// file of 512-byte sectors: the allocation table in sector 0, the directory
// in sector 1 and the "Workbook" stream from sector 2 on. The stream is kept
// above the 4096-byte cutoff, so no mini stream is needed.

using TXlsCell = std::variant<QString, double>;
using TXlsCells = std::map<std::pair<int, int>, TXlsCell>;

class TLittleEndian {
public:
    TLittleEndian& U8(uint8_t V) {
        Bytes.append(char(V));
        return *this;
    }
    TLittleEndian& U16(uint16_t V) { return U8(uint8_t(V)).U8(uint8_t(V >> 8)); }
    TLittleEndian& U32(uint32_t V) { return U16(uint16_t(V)).U16(uint16_t(V >> 16)); }
    TLittleEndian& U64(uint64_t V) { return U32(uint32_t(V)).U32(uint32_t(V >> 32)); }
    TLittleEndian& F64(double V) {
        uint64_t bits = 0;
        std::memcpy(&bits, &V, sizeof bits);
        return U64(bits);
    }
    TLittleEndian& Raw(const QByteArray& V) {
        Bytes.append(V);
        return *this;
    }
    TLittleEndian& Zeros(qsizetype N) {
        Bytes.append(QByteArray(N, '\0'));
        return *this;
    }
    QByteArray Bytes;
};

inline QByteArray Record(uint16_t Type, const QByteArray& Data = QByteArray()) {
    TLittleEndian r;
    r.U16(Type).U16(uint16_t(Data.size())).Raw(Data);
    return r.Bytes;
}

inline QByteArray Bof(uint16_t Kind) {
    TLittleEndian d;
    d.U16(0x0600).U16(Kind).U16(0x0DBB).U16(0x07CC).U32(0).U32(6);
    return Record(0x0809, d.Bytes);
}

inline QByteArray WorkbookStream(const TXlsCells& Cells) {
    QStringList strings;
    int rows = 0, columns = 0;
    for (const auto& [at, value] : Cells) {
        rows = std::max(rows, at.first);
        columns = std::max(columns, at.second);
        if (const QString* text = std::get_if<QString>(&value))
            if (!strings.contains(*text)) strings.append(*text);
    }
    // Shared strings, 8-bit.
    TLittleEndian sst;
    sst.U32(uint32_t(strings.size())).U32(uint32_t(strings.size()));
    for (const QString& text : strings)
        sst.U16(uint16_t(text.size())).U8(0).Raw(text.toLatin1());
    TLittleEndian font;
    font.U16(200).U16(0).U16(0x7FFF).U16(400).U16(0).U8(0).U8(0).U8(0).U8(0).U8(5).U8(0).Raw(
        "Arial");
    TLittleEndian xf;
    xf.U16(0).U16(0).U16(0xFFF5).U8(0x20).U8(0).U8(0).U8(0).U32(0).U32(0).U16(0x20C0);
    TLittleEndian codePage;
    codePage.U16(1200);
    const auto globals = [&](uint32_t SheetAt) {
        TLittleEndian sheet;
        sheet.U32(SheetAt).U8(0).U8(0).U8(4).U8(0).Raw("Gase");
        return Bof(0x0005) + Record(0x0042, codePage.Bytes) + Record(0x0031, font.Bytes) +
               Record(0x00E0, xf.Bytes) + Record(0x00EB, QByteArray(4200, '\0')) +
               Record(0x0085, sheet.Bytes) + Record(0x00FC, sst.Bytes) + Record(0x000A);
    };
    const QByteArray head = globals(uint32_t(globals(0).size()));
    TLittleEndian dimensions;
    dimensions.U32(0).U32(uint32_t(rows)).U16(0).U16(uint16_t(columns)).U16(0);
    QByteArray sheet = Bof(0x0010) + Record(0x0200, dimensions.Bytes);
    for (const auto& [at, value] : Cells) {
        TLittleEndian cell;
        cell.U16(uint16_t(at.first - 1)).U16(uint16_t(at.second - 1)).U16(0);
        if (const QString* text = std::get_if<QString>(&value)) {
            cell.U32(uint32_t(strings.indexOf(*text)));
            sheet += Record(0x00FD, cell.Bytes);
        } else {
            cell.F64(std::get<double>(value));
            sheet += Record(0x0203, cell.Bytes);
        }
    }
    return head + sheet + Record(0x000A);
}

inline void WriteXls(const QString& FileName, const TXlsCells& Cells) {
    constexpr uint32_t cFree = 0xFFFFFFFF, cEnd = 0xFFFFFFFE, cFatSector = 0xFFFFFFFD;
    QByteArray stream = WorkbookStream(Cells);
    const uint32_t size = uint32_t(stream.size());
    const uint32_t sectors = (size + 511) / 512;
    stream.append(QByteArray(qsizetype(sectors) * 512 - stream.size(), '\0'));
    ASSERT_LE(sectors + 2, 128u);

    TLittleEndian file;
    file.Raw(QByteArray::fromHex("D0CF11E0A1B11AE1")).Zeros(16);
    file.U16(0x003E).U16(3).U16(0xFFFE).U16(9).U16(6).Zeros(6);
    // Directory sectors (0 in version 3), allocation sectors, first directory
    // sector, transaction, mini cutoff, mini table (none), extra tables (none).
    file.U32(0).U32(1).U32(1).U32(0).U32(0x1000).U32(cEnd).U32(0).U32(cEnd).U32(0);
    file.U32(0);
    for (int i = 1; i < 109; ++i)
        file.U32(cFree);
    // The allocation table.
    file.U32(cFatSector).U32(cEnd);
    for (uint32_t i = 0; i + 1 < sectors; ++i)
        file.U32(3 + i);
    file.U32(cEnd);
    for (uint32_t i = sectors + 2; i < 128; ++i)
        file.U32(cFree);
    // The directory: the root, the stream, two unused entries.
    const auto entry = [&file](const QString& Name, uint8_t Type, uint32_t Child, uint32_t Start,
                               uint64_t Size) {
        QByteArray name(64, '\0');
        for (qsizetype i = 0; i < Name.size(); ++i)
            qToLittleEndian<uint16_t>(Name[i].unicode(), name.data() + 2 * i);
        file.Raw(name).U16(uint16_t(Name.isEmpty() ? 0 : 2 * Name.size() + 2));
        file.U8(Type).U8(Type ? 1 : 0).U32(cFree).U32(cFree).U32(Child).Zeros(16 + 4 + 16);
        file.U32(Start).U64(Size);
    };
    entry(QStringLiteral("Root Entry"), 5, 1, cEnd, 0);
    entry(QStringLiteral("Workbook"), 2, cFree, 2, size);
    entry(QString(), 0, cFree, 0, 0);
    entry(QString(), 0, cFree, 0, 0);
    file.Raw(stream);

    QFile out(FileName);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(file.Bytes);
}

} // namespace XlsWriter
