// FluvonReadXls <file>: reads a legacy ".xls" workbook with libfreexl and
// writes its sheets and cell values to standard output, for the workbook
// reader of the core library. An imported file is outside input and the
// library reads some damaged compound files beyond its buffers: in a process
// of its own, such a file ends this program, never the one that imports.
//
// Output, little-endian: the signature "FLUVONXLS1", the number of sheets,
// then per sheet its name (a 32-bit byte count and the UTF-8 bytes), the
// number of cells and per cell its row and column (from 0, 32 bits each), a
// kind byte (0 number, 1 text) and a double or a text. Exit code 0 when read,
// 3 when the file is no workbook the library opens, 4 when it has no sheet,
// 5 when a sheet cannot be read, 2 on a wrong command line.
#include <freexl.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

void U32(std::string& Out, uint32_t V) {
    for (int i = 0; i < 4; ++i)
        Out.push_back(char((V >> (8 * i)) & 0xFF));
}

void Text(std::string& Out, const char* S) {
    const size_t n = S ? std::strlen(S) : 0;
    U32(Out, uint32_t(n));
    if (n) Out.append(S, n);
}

void Number(std::string& Out, double V) {
    uint64_t bits = 0;
    std::memcpy(&bits, &V, sizeof bits);
    U32(Out, uint32_t(bits));
    U32(Out, uint32_t(bits >> 32));
}

struct TWorkbookHandle {
    const void* Handle = nullptr;
    ~TWorkbookHandle() {
        if (Handle) freexl_close(Handle);
    }
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: FluvonReadXls <file>\n", stderr);
        return 2;
    }
    TWorkbookHandle book;
    if (freexl_open(argv[1], &book.Handle) != FREEXL_OK || !book.Handle) return 3;
    unsigned int count = 0;
    if (freexl_get_info(book.Handle, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK || count == 0)
        return 4;
    std::string out = "FLUVONXLS1";
    U32(out, count);
    for (unsigned short s = 0; s < count; ++s) {
        const char* name = nullptr;
        if (freexl_get_worksheet_name(book.Handle, s, &name) != FREEXL_OK) name = nullptr;
        Text(out, name);
        if (freexl_select_active_worksheet(book.Handle, s) != FREEXL_OK) return 5;
        unsigned int rows = 0;
        unsigned short columns = 0;
        if (freexl_worksheet_dimensions(book.Handle, &rows, &columns) != FREEXL_OK) return 5;
        std::string cells;
        uint32_t cellCount = 0;
        for (unsigned int r = 0; r < rows; ++r)
            for (unsigned short c = 0; c < columns; ++c) {
                FreeXL_CellValue value;
                if (freexl_get_cell_value(book.Handle, r, c, &value) != FREEXL_OK) continue;
                switch (value.type) {
                case FREEXL_CELL_INT:
                case FREEXL_CELL_DOUBLE:
                    U32(cells, r);
                    U32(cells, c);
                    cells.push_back(char(0));
                    Number(cells, value.type == FREEXL_CELL_INT ? double(value.value.int_value)
                                                                : value.value.double_value);
                    break;
                case FREEXL_CELL_TEXT:
                case FREEXL_CELL_SST_TEXT:
                case FREEXL_CELL_DATE:
                case FREEXL_CELL_DATETIME:
                case FREEXL_CELL_TIME:
                    U32(cells, r);
                    U32(cells, c);
                    cells.push_back(char(1));
                    Text(cells, value.value.text_value);
                    break;
                default:
                    continue;
                }
                ++cellCount;
            }
        U32(out, cellCount);
        out += cells;
    }
    return std::fwrite(out.data(), 1, out.size(), stdout) == out.size() && std::fflush(stdout) == 0
               ? 0
               : 5;
}
