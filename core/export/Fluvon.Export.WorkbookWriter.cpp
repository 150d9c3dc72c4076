// Writing workbooks as .xlsx through libxlsxwriter, loaded at run time.
#include "core/export/Fluvon.Export.Workbook.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <xlsxwriter.h>

#include <dlfcn.h>
#include <elf.h>
#include <link.h>
#include <sys/mman.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <type_traits>

using namespace Fluvon::Export::Workbook;

namespace {

// Binds every call that Library makes to a function Provider defines to
// Provider's own, whatever the program's other libraries export under the
// same names: the entries of Library's global offset table are written anew
// (made writable for that, read-only again after). False with the reason
// when the tables cannot be read.
bool BindToProvider(void* Library, void* Provider, QString& Error) {
    // Two link maps are needed: the one of Library leads to the tables to be rewritten, the one of
    // Provider gives only the path its functions are recognised by.
    link_map* map = nullptr;
    link_map* provider = nullptr;
    if (dlinfo(Library, RTLD_DI_LINKMAP, &map) != 0 || !map || !map->l_ld ||
        dlinfo(Provider, RTLD_DI_LINKMAP, &provider) != 0 || !provider || !provider->l_name) {
        Error = QStringLiteral("libxlsxwriter: no link map");
        return false;
    }
    // The load address, which turns offsets within the library into memory addresses. With base
    // 0x7f0000000000, a table address 0x3e8 is below it and becomes 0x7f00000003e8; one that is
    // already above it is taken as it stands.
    const ElfW(Addr) base = map->l_addr;
    // The loader may have relocated the table's addresses in place or not.
    const auto at = [base](ElfW(Addr) A) { return A < base ? A + base : A; };
    const ElfW(Sym)* symbols = nullptr;
    const char* strings = nullptr;
    const ElfW(Rela)* plt = nullptr;
    size_t pltSize = 0;
    const ElfW(Rela)* rela = nullptr;
    size_t relaSize = 0;
    // The dynamic section has no fixed order and ends with DT_NULL, so pointers and sizes are only
    // gathered here and used after the loop.
    for (const ElfW(Dyn)* d = map->l_ld; d->d_tag != DT_NULL; ++d) {
        switch (d->d_tag) {
        case DT_SYMTAB:
            symbols = reinterpret_cast<const ElfW(Sym)*>(at(d->d_un.d_ptr));
            break;
        case DT_STRTAB:
            strings = reinterpret_cast<const char*>(at(d->d_un.d_ptr));
            break;
        case DT_JMPREL:
            plt = reinterpret_cast<const ElfW(Rela)*>(at(d->d_un.d_ptr));
            break;
        // Both table sizes are given in bytes. An Elf64_Rela takes 24 bytes, so 240 bytes make 10
        // entries.
        case DT_PLTRELSZ:
            pltSize = d->d_un.d_val / sizeof(ElfW(Rela));
            break;
        case DT_RELA:
            rela = reinterpret_cast<const ElfW(Rela)*>(at(d->d_un.d_ptr));
            break;
        case DT_RELASZ:
            relaSize = d->d_un.d_val / sizeof(ElfW(Rela));
            break;
        default:
            break;
        }
    }
    // Without symbols and names no entry can be matched to a function. A missing relocation table
    // is no error: its pointer stays null and rebind passes over it.
    if (!symbols || !strings) {
        Error = QStringLiteral("libxlsxwriter: no symbol table");
        return false;
    }
    // Whether Provider itself defines the function at that address.
    const auto definedByProvider = [provider](void* Address) {
        // dlsym with a handle also searches that library's dependencies, so an address found
        // through Provider may lie in another library. dladdr names the object that holds the
        // address, and only Provider's own path counts.
        Dl_info info;
        return dladdr(Address, &info) != 0 && info.dli_fname &&
               std::strcmp(info.dli_fname, provider->l_name) == 0;
    };
    // The page size is a power of two, so page - 1 serves below as the mask that rounds an address
    // down to its page.
    const long page = sysconf(_SC_PAGESIZE);
    // The read-only part after relocation: pages there are made read-only
    // again, others stay writable as the loader left them.
    struct TRelro {
        ElfW(Addr) Base;
        ElfW(Addr) From = 0;
        ElfW(Addr) To = 0;
    } relro{base};
    // The callback is a plain function pointer and cannot capture, so relro travels through the
    // Data argument. If the library has no such segment, From and To stay 0 and no page counts as
    // read-only.
    dl_iterate_phdr(
        [](dl_phdr_info* Info, size_t, void* Data) {
            auto* r = static_cast<TRelro*>(Data);
            // The load address tells which object is meant; 0 goes on to the next object, the 1
            // below ends the search.
            if (Info->dlpi_addr != r->Base) return 0;
            for (int i = 0; i < Info->dlpi_phnum; ++i)
                if (Info->dlpi_phdr[i].p_type == PT_GNU_RELRO) {
                    r->From = Info->dlpi_addr + Info->dlpi_phdr[i].p_vaddr;
                    r->To = r->From + Info->dlpi_phdr[i].p_memsz;
                }
            return 1;
        },
        &relro);
    // Goes through one relocation table and redirects the slots whose function Provider defines.
    // It returns false only when a page cannot be made writable; slots changed before that keep
    // their new target.
    const auto rebind = [&](const ElfW(Rela)* Table, size_t Count) {
        for (size_t i = 0; Table && i < Count; ++i) {
            const ElfW(Rela)& r = Table[i];
            const auto type = ELF64_R_TYPE(r.r_info);
            // These two kinds of entry hold the plain address of a symbol: jump slots for calls
            // through the procedure linkage table, GLOB_DAT for addresses read from the global
            // offset table. Other kinds hold values that must not be overwritten with a function
            // address.
            if (type != R_X86_64_JUMP_SLOT && type != R_X86_64_GLOB_DAT) continue;
            const ElfW(Sym)& symbol = symbols[ELF64_R_SYM(r.r_info)];
            const auto kind = ELF64_ST_TYPE(symbol.st_info);
            // Variables are passed over, since redirecting one would split its state between two
            // copies. STT_NOTYPE is let through because a reference to a function defined
            // elsewhere may carry no type.
            if (symbol.st_name == 0 || (kind != STT_FUNC && kind != STT_NOTYPE)) continue;
            void* target = dlsym(Provider, strings + symbol.st_name);
            if (!target || !definedByProvider(target)) continue;
            auto* slot = reinterpret_cast<void**>(base + r.r_offset);
            // A slot that already has the right target is left alone, which spares the two
            // protection changes.
            if (*slot == target) continue;
            // mprotect works on whole pages: with pages of 4096 bytes, a slot at 0x5018 gives
            // 0x5000. One page is enough, because an aligned pointer does not cross a page
            // boundary.
            void* first = reinterpret_cast<void*>(uintptr_t(slot) & ~uintptr_t(page - 1));
            if (mprotect(first, size_t(page), PROT_READ | PROT_WRITE) != 0) {
                Error = QStringLiteral("libxlsxwriter: %1")
                            .arg(QString::fromLocal8Bit(std::strerror(errno)));
                return false;
            }
            *slot = target;
            const auto address = ElfW(Addr)(first);
            // A page is read-only again only if it lies wholly within the segment, with the start
            // rounded down. With From 0x3d90 and To 0x4000, the page at 0x3000 is protected and
            // the one at 0x4000 stays writable; protecting that one would make later writes to
            // ordinary data crash.
            const bool readOnly = address >= (relro.From & ~ElfW(Addr)(page - 1)) &&
                                  address + ElfW(Addr)(page) <= relro.To;
            mprotect(first, size_t(page), readOnly ? PROT_READ : PROT_READ | PROT_WRITE);
        }
        return true;
    };
    // The second table is not touched if the first one failed; Error then already holds the
    // reason.
    return rebind(plt, pltSize) && rebind(rela, relaSize);
}

// The library, loaded among the program's libraries: it writes its archives
// with the system's minizip, whose function names the archive library of the
// workbook reader exports too, with other arguments. Bound the ordinary way,
// its calls would reach the reader's functions, so they are bound to
// minizip's own after loading, and so are minizip's calls among its own.
// (Loading it with RTLD_DEEPBIND, its own dependencies first, is refused by
// the sanitizers' run-time.)
struct TXlsxWriterLibrary {
// The list of functions below is expanded twice with different meanings of FQ_LXW: here each name
// becomes a null pointer member, in the constructor a lookup. "::Name" takes the type from the
// declaration in xlsxwriter.h, so every pointer has the exact signature. A further function needs
// only one entry in the list.
#define FQ_LXW(Name) decltype(&::Name) Name = nullptr;
#define FQ_LXW_FUNCTIONS                                                                           \
    FQ_LXW(workbook_new)                                                                           \
    FQ_LXW(workbook_add_worksheet) FQ_LXW(workbook_add_format) FQ_LXW(workbook_close) FQ_LXW(      \
        workbook_define_name) FQ_LXW(lxw_strerror) FQ_LXW(format_set_bold)                         \
        FQ_LXW(format_set_italic) FQ_LXW(format_set_underline) FQ_LXW(                             \
            format_set_font_strikeout) FQ_LXW(format_set_font_script) FQ_LXW(format_set_font_name) \
            FQ_LXW(format_set_font_size) FQ_LXW(format_set_font_color) FQ_LXW(                     \
                format_set_num_format) FQ_LXW(format_set_num_format_index)                         \
                FQ_LXW(format_set_pattern) FQ_LXW(format_set_bg_color) FQ_LXW(                     \
                    format_set_fg_color) FQ_LXW(format_set_left) FQ_LXW(format_set_right)          \
                    FQ_LXW(format_set_top) FQ_LXW(format_set_bottom) FQ_LXW(                       \
                        format_set_left_color) FQ_LXW(format_set_right_color)                      \
                        FQ_LXW(format_set_top_color) FQ_LXW(format_set_bottom_color) FQ_LXW(       \
                            format_set_align) FQ_LXW(format_set_text_wrap)                         \
                            FQ_LXW(format_set_rotation) FQ_LXW(format_set_indent) FQ_LXW(          \
                                format_set_shrink) FQ_LXW(format_set_unlocked)                     \
                                FQ_LXW(format_set_hidden) FQ_LXW(worksheet_write_number) FQ_LXW(   \
                                    worksheet_write_string) FQ_LXW(worksheet_write_rich_string)    \
                                    FQ_LXW(worksheet_write_formula_num) FQ_LXW(                    \
                                        worksheet_write_formula_str)                               \
                                        FQ_LXW(worksheet_write_boolean) FQ_LXW(                    \
                                            worksheet_write_blank) FQ_LXW(worksheet_set_row_opt)   \
                                            FQ_LXW(worksheet_set_column_opt) FQ_LXW(               \
                                                worksheet_merge_range) FQ_LXW(worksheet_set_paper) \
                                                FQ_LXW(worksheet_set_landscape)                    \
                                                    FQ_LXW(worksheet_set_margins)                  \
                                                        FQ_LXW(worksheet_activate)                 \
                                                            FQ_LXW(worksheet_hide)                 \
                                                                FQ_LXW(worksheet_set_default_row)
    FQ_LXW_FUNCTIONS
#undef FQ_LXW
    QString Error;

    // A failure is left in Error instead of being thrown, and some or all of the pointers are then
    // null. No function may be called through this object before Error has been found empty.
    TXlsxWriterLibrary() {
        void* handle = nullptr;
        // The versioned name is tried first. RTLD_NOW resolves every symbol at once, so an
        // unusable library fails here and not in the middle of a save; RTLD_LOCAL keeps its names
        // from serving libraries loaded later. If both names fail, dlerror describes the second
        // attempt.
        for (const char* name : {"libxlsxwriter.so.4", "libxlsxwriter.so"})
            if ((handle = dlopen(name, RTLD_NOW | RTLD_LOCAL))) break;
        if (!handle) {
            Error = QString::fromLocal8Bit(dlerror());
            return;
        }
        // Its own dependency, already loaded with it.
        void* minizip = dlopen("libminizip.so.1", RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
        // RTLD_NOLOAD gives a handle only for a library that is already in the process, so null
        // means that the writer library did not bring in minizip under this name.
        if (!minizip) {
            Error = QString::fromLocal8Bit(dlerror());
            return;
        }
        // Both the library's calls into minizip and minizip's calls among its
        // own functions go to minizip.
        if (!BindToProvider(handle, minizip, Error) || !BindToProvider(minizip, minizip, Error))
            return;
        // Kept loaded for the life of the program.
        bool complete = true;
        // The lambda is generic because each pointer has a type of its own. A missing function
        // clears the flag but does not stop the remaining lookups.
        auto bind = [handle, &complete](auto& Function, const char* Name) {
            Function =
                reinterpret_cast<std::remove_reference_t<decltype(Function)>>(dlsym(handle, Name));
            if (!Function) complete = false;
        };
// Here FQ_LXW(workbook_new) becomes bind(workbook_new, "workbook_new"), so member and symbol name
// cannot drift apart.
#define FQ_LXW(Name) bind(Name, #Name);
        FQ_LXW_FUNCTIONS
#undef FQ_LXW
        if (!complete) Error = QStringLiteral("libxlsxwriter lacks a function");
    }
};

// The first call loads and binds the library, and C++ guarantees that this happens once even with
// several threads. A failed load is kept as well: later calls return the same object with the same
// Error and do not try again.
const TXlsxWriterLibrary& Library() {
    static const TXlsxWriterLibrary library;
    return library;
}

lxw_color_t LxwColor(uint32_t AColor) {
    // The library takes 0 for "no colour"; black has a code of its own.
    if (AColor == cNoColor) return LXW_COLOR_UNSET;
    return AColor == 0 ? lxw_color_t(LXW_COLOR_BLACK) : lxw_color_t(AColor);
}

// The result is a temporary at the call sites: the pointer from Utf8(x).constData() is valid only
// until the end of the statement that makes it and must not be stored.
QByteArray Utf8(const QString& S) {
    return S.toUtf8();
}

// Formats of one written workbook, made once per format index or run font.
class TLxwFormats {
public:
    // Library and source workbook are held by reference and must outlive this object. The formats
    // made here belong to the lxw_workbook and are freed when it is closed, so no pointer from
    // here may be used after that.
    TLxwFormats(const TXlsxWriterLibrary& ALib, lxw_workbook* ABook, const TWorkbook& ASource)
        : lxw(ALib), book(ABook), source(ASource) {}

    // Null stands for the library's default format and is the answer for a negative index and for
    // a format equal to a default TCellFormat. That null is cached too, so the comparison runs
    // once per index.
    lxw_format* Of(int32_t AIndex) {
        if (AIndex < 0) return nullptr;
        const auto it = cells.find(AIndex);
        if (it != cells.end()) return it->second;
        const TCellFormat& f = source.Format(AIndex);
        lxw_format* format = f == TCellFormat() ? nullptr : Make(f);
        cells.emplace(AIndex, format);
        return format;
    }
    // The format of a rich-text run: the run's font over the cell's format.
    lxw_format* OfRun(const TRichRun& ARun) {
        // A run without a font of its own is written with no format. The others are looked up one
        // by one by comparing fonts, so runs with equal fonts share one format throughout the
        // workbook.
        if (!ARun.HasFont) return nullptr;
        for (const auto& [font, format] : runs)
            if (font == ARun.Font) return format;
        TCellFormat f;
        f.Font = ARun.Font;
        lxw_format* format = Make(f);
        runs.emplace_back(ARun.Font, format);
        return format;
    }

private:
    // Sets only what departs from the library's defaults, apart from font name and size, which are
    // always set. Nothing is looked up here; Of and OfRun see to it that equal requests do not
    // create a new format each time.
    lxw_format* Make(const TCellFormat& f) {
        lxw_format* x = lxw.workbook_add_format(book);
        const TWbFont& font = f.Font;
        if (font.Bold) lxw.format_set_bold(x);
        if (font.Italic) lxw.format_set_italic(x);
        if (font.Underline) lxw.format_set_underline(x, font.Underline);
        if (font.Strike) lxw.format_set_font_strikeout(x);
        if (font.Script) lxw.format_set_font_script(x, font.Script);
        lxw.format_set_font_name(x, Utf8(font.Name).constData());
        lxw.format_set_font_size(x, font.Size);
        if (font.Color != cNoColor) lxw.format_set_font_color(x, LxwColor(font.Color));
        // In the file format, custom number formats start at id 164 and need their text, while
        // lower ids are built in and passed by number: 14 goes as index 14, 165 as its format
        // string. Id 0 is the general format and needs no call.
        if (f.NumFormatId >= 164)
            lxw.format_set_num_format(x, Utf8(f.NumFormat).constData());
        else if (f.NumFormatId > 0)
            lxw.format_set_num_format_index(x, uint8_t(f.NumFormatId));
        if (f.Pattern == LXW_PATTERN_SOLID) {
            // The library swaps the two colours of a solid fill.
            lxw.format_set_pattern(x, LXW_PATTERN_SOLID);
            if (f.FgColor != cNoColor) lxw.format_set_bg_color(x, LxwColor(f.FgColor));
            if (f.BgColor != cNoColor) lxw.format_set_fg_color(x, LxwColor(f.BgColor));
        } else if (f.Pattern > 0) {
            lxw.format_set_pattern(x, f.Pattern);
            if (f.FgColor != cNoColor) lxw.format_set_fg_color(x, LxwColor(f.FgColor));
            if (f.BgColor != cNoColor) lxw.format_set_bg_color(x, LxwColor(f.BgColor));
        }
        // The setters arrive as pointers to members of TXlsxWriterLibrary; lxw.*SetStyle fetches
        // the loaded function, which is then called. A side with style 0 has no line, so its
        // colour is skipped as well.
        const auto side = [&](const TWbBorder& B, auto SetStyle, auto SetColor) {
            if (B.Style == 0) return;
            (lxw.*SetStyle)(x, B.Style);
            if (B.Color != cNoColor) (lxw.*SetColor)(x, LxwColor(B.Color));
        };
        side(f.Left, &TXlsxWriterLibrary::format_set_left,
             &TXlsxWriterLibrary::format_set_left_color);
        side(f.Right, &TXlsxWriterLibrary::format_set_right,
             &TXlsxWriterLibrary::format_set_right_color);
        side(f.Top, &TXlsxWriterLibrary::format_set_top, &TXlsxWriterLibrary::format_set_top_color);
        side(f.Bottom, &TXlsxWriterLibrary::format_set_bottom,
             &TXlsxWriterLibrary::format_set_bottom_color);
        if (f.HAlign) lxw.format_set_align(x, f.HAlign);
        // Translates VAlign by position: 1 is top, 2 centre, 3 justify, 4 distributed. The 0 in
        // front only fills the first place, and values outside 1 to 4 set nothing. The setter is
        // the same as for the horizontal alignment, but the codes are distinct, so the second call
        // does not undo the first.
        static const uint8_t cVertical[] = {0, LXW_ALIGN_VERTICAL_TOP, LXW_ALIGN_VERTICAL_CENTER,
                                            LXW_ALIGN_VERTICAL_JUSTIFY,
                                            LXW_ALIGN_VERTICAL_DISTRIBUTED};
        if (f.VAlign > 0 && f.VAlign < 5) lxw.format_set_align(x, cVertical[f.VAlign]);
        if (f.Wrap) lxw.format_set_text_wrap(x);
        if (f.Rotation) lxw.format_set_rotation(x, f.Rotation);
        if (f.Indent) lxw.format_set_indent(x, f.Indent);
        if (f.Shrink) lxw.format_set_shrink(x);
        // Cells are locked by default in the file format, so only the opposite is set.
        if (!f.Locked) lxw.format_set_unlocked(x);
        if (f.Hidden) lxw.format_set_hidden(x);
        return x;
    }

    const TXlsxWriterLibrary& lxw;
    lxw_workbook* book;
    const TWorkbook& source;
    std::map<int32_t, lxw_format*> cells;
    std::vector<std::pair<TWbFont, lxw_format*>> runs;
};

QString ErrorText(const TXlsxWriterLibrary& lxw, lxw_error AError) {
    return QString::fromUtf8(lxw.lxw_strerror(AError));
}

// Row and column count from 0 here, as the library does. A refused cell ends in an EExcelFile, so
// a workbook is never finished with a cell silently dropped after an error.
void WriteCell(const TXlsxWriterLibrary& lxw, TLxwFormats& formats, lxw_worksheet* ws, lxw_row_t r,
               lxw_col_t c, const TWbCell& cell) {
    lxw_format* format = formats.Of(cell.Format);
    const TCellValue& v = cell.Value;
    lxw_error error = LXW_NO_ERROR;
    // The model keeps formulas without the equals sign the library expects: SUM(A1:A3) goes out as
    // =SUM(A1:A3). The known result is stored with it, as a number or else as text, for programs
    // that show a file without recalculating. A formula without text falls through and is written
    // as its plain value.
    if (v.Formula && !v.FormulaText.isEmpty()) {
        const QByteArray formula = Utf8(u'=' + v.FormulaText);
        if (v.Kind == TCellValue::ckNumber)
            error =
                lxw.worksheet_write_formula_num(ws, r, c, formula.constData(), format, v.Number);
        else
            error = lxw.worksheet_write_formula_str(ws, r, c, formula.constData(), format,
                                                    Utf8(v.AsString()).constData());
    } else {
        switch (v.Kind) {
        case TCellValue::ckEmpty:
            // An empty cell matters only for its look; without a format there is nothing to write.
            if (format) error = lxw.worksheet_write_blank(ws, r, c, format);
            break;
        case TCellValue::ckNumber:
            error = lxw.worksheet_write_number(ws, r, c, v.Number, format);
            break;
        case TCellValue::ckBoolean:
            error = lxw.worksheet_write_boolean(ws, r, c, v.Number != 0, format);
            break;
        case TCellValue::ckError:
        case TCellValue::ckText: {
            // A rich text of one run or with empty fragments is written plainly.
            std::vector<QByteArray> fragments;
            std::vector<lxw_rich_string_tuple> tuples;
            // A run reaches up to the start of the next one, the last to the end of the text:
            // "Hello World" with runs at 0 and 6 gives "Hello " and "World". Empty pieces are
            // dropped from both vectors alike, since fragments[i] must remain the text of
            // tuples[i].
            for (size_t i = 0; i < v.Runs.size(); ++i) {
                const int32_t start = v.Runs[i].Start;
                const int32_t end =
                    i + 1 < v.Runs.size() ? v.Runs[i + 1].Start : int32_t(v.Text.size());
                if (end <= start) continue;
                fragments.push_back(Utf8(v.Text.mid(start, end - start)));
                tuples.push_back({formats.OfRun(v.Runs[i]), nullptr});
            }
            // The text before the first run has the cell's font.
            if (!v.Runs.empty() && v.Runs.front().Start > 0) {
                // With a single run at 6 in "Hello World", "Hello " is put in front, which makes
                // two pieces and so a rich text after all.
                fragments.insert(fragments.begin(), Utf8(v.Text.left(v.Runs.front().Start)));
                tuples.insert(tuples.begin(), {nullptr, nullptr});
            }
            if (tuples.size() >= 2) {
                std::vector<lxw_rich_string_tuple*> list;
                // The pointers are taken only now that both vectors have their final size; growing
                // or inserting earlier would have moved the tuples the list points to.
                for (size_t i = 0; i < tuples.size(); ++i) {
                    tuples[i].string = const_cast<char*>(fragments[i].constData());
                    list.push_back(&tuples[i]);
                }
                // The library takes no count and reads the list up to this null pointer.
                list.push_back(nullptr);
                error = lxw.worksheet_write_rich_string(ws, r, c, list.data(), format);
            } else if (!v.Text.isEmpty()) {
                error = lxw.worksheet_write_string(ws, r, c, Utf8(v.Text).constData(), format);
            } else if (format) {
                error = lxw.worksheet_write_blank(ws, r, c, format);
            }
            break;
        }
        }
    }
    // The message counts from 1 as a user does: r = 4 and c = 1 are reported as row 5 and the name
    // of column 2.
    if (error != LXW_NO_ERROR)
        throw EExcelFile(QStringLiteral("Die Zelle %1%2 kann nicht geschrieben werden: %3")
                             .arg(ColumnName(int32_t(c) + 1))
                             .arg(r + 1)
                             .arg(ErrorText(lxw, error)));
}

// Builds the whole workbook in the library's memory and lets workbook_close write it to FileName.
// Sheets and names count from 1 in the model and from 0 in the library, hence the "- 1" in the
// calls below.
void WriteBook(const TXlsxWriterLibrary& lxw, const TWorkbook& Book, const QString& FileName) {
    const QByteArray name = QFile::encodeName(FileName);
    lxw_workbook* wb = lxw.workbook_new(name.constData());
    if (!wb) throw EExcelFile(QStringLiteral("Die Arbeitsmappe kann nicht angelegt werden."));
    // The library frees the workbook on close only.
    bool closed = false;
    // The flag is set before the call, so that the handler below cannot close, and thereby free,
    // the same workbook twice.
    auto close = [&] {
        closed = true;
        return lxw.workbook_close(wb);
    };
    try {
        TLxwFormats formats(lxw, wb, Book);
        for (int32_t s = 1; s <= Book.SheetCount(); ++s) {
            const TWorksheet& sheet = Book.Sheet(s);
            lxw_worksheet* ws = lxw.workbook_add_worksheet(wb, Utf8(sheet.Name).constData());
            if (!ws)
                throw EExcelFile(
                    QStringLiteral("Das Arbeitsblatt \"%1\" kann nicht angelegt werden.")
                        .arg(sheet.Name));
            // 15 is the library's own default height, so only other heights need the call.
            if (sheet.DefaultRowHeight != 15)
                lxw.worksheet_set_default_row(ws, sheet.DefaultRowHeight, 0);
            // Each column is set as a range of its own, first and last being equal. A negative
            // width means that none was given and becomes the library's default; the same holds
            // for row heights below.
            for (const auto& [c, column] : sheet.Columns) {
                lxw_row_col_options options{};
                options.hidden = column.Hidden;
                lxw.worksheet_set_column_opt(ws, lxw_col_t(c - 1), lxw_col_t(c - 1),
                                             column.Width >= 0 ? column.Width : LXW_DEF_COL_WIDTH,
                                             formats.Of(column.Format), &options);
            }
            for (const auto& [r, row] : sheet.Rows) {
                // Only the row's own settings are skipped here; its cells are still written in the
                // later loop.
                if (!row.HasProperties()) continue;
                lxw_row_col_options options{};
                options.hidden = row.Hidden;
                lxw.worksheet_set_row_opt(ws, lxw_row_t(r - 1),
                                          row.Height >= 0 ? row.Height : LXW_DEF_ROW_HEIGHT,
                                          formats.Of(row.Format), &options);
            }
            for (const TCellRange& m : sheet.Merged) {
                // The merge writes an empty text with the format of the top left cell over the
                // range; the actual value follows with the cells. A range the library refuses ends
                // the save.
                const lxw_error error = lxw.worksheet_merge_range(
                    ws, lxw_row_t(m.Top - 1), lxw_col_t(m.Left - 1), lxw_row_t(m.Bottom - 1),
                    lxw_col_t(m.Right - 1), "", formats.Of(sheet.GetCellFormat(m.Top, m.Left)));
                if (error != LXW_NO_ERROR)
                    throw EExcelFile(
                        QStringLiteral("Der Bereich %1%2:%3%4 kann nicht verbunden werden: %5")
                            .arg(ColumnName(m.Left))
                            .arg(m.Top)
                            .arg(ColumnName(m.Right))
                            .arg(m.Bottom)
                            .arg(ErrorText(lxw, error)));
            }
            // Cells after the merges, so that each keeps its own value and format.
            for (const auto& [r, row] : sheet.Rows)
                for (const auto& [c, cell] : row.Cells)
                    WriteCell(lxw, formats, ws, lxw_row_t(r - 1), lxw_col_t(c - 1), cell);
            const TPageSetup& page = sheet.PageSetup;
            if (page.PaperSize > 0) lxw.worksheet_set_paper(ws, uint8_t(page.PaperSize));
            if (page.Landscape) lxw.worksheet_set_landscape(ws);
            if (page.HasMargins)
                lxw.worksheet_set_margins(ws, page.Left, page.Right, page.Top, page.Bottom);
            if (s == Book.ActiveSheet()) lxw.worksheet_activate(ws);
            // The active sheet stays visible even if it is marked as hidden, because the workbook
            // opens on it.
            if (sheet.SheetHidden && s != Book.ActiveSheet()) lxw.worksheet_hide(ws);
        }
        // Names follow once all sheets exist, since a name local to a sheet is looked up by that
        // sheet's name.
        for (const TDefinedName& n : Book.Names()) {
            // Names of the file format itself ("_xlnm.") and names that refer
            // to no sheet of the workbook are left out.
            if (n.Name.startsWith(QStringLiteral("_xlnm."))) continue;
            QString target;
            TCellRange range;
            // Only a formula that reads as an area on an unknown sheet is dropped, IndexOfSheet
            // giving 0 for it. Constants and other expressions do not parse as an area and are
            // kept.
            if (ParseAreaRef(n.Formula, target, range) && Book.IndexOfSheet(target) == 0) continue;
            // Keeps the Book.Sheet call below within the existing sheets.
            if (n.LocalSheet > Book.SheetCount()) continue;
            // A local name gets its sheet in front: "Total" on a sheet called Data is passed as
            // the quoted sheet name, "!" and "Total". A name for the whole workbook goes alone.
            const QString full =
                n.LocalSheet > 0 ? QuotedSheetName(Book.Sheet(n.LocalSheet).Name) + u'!' + n.Name
                                 : n.Name;
            const lxw_error error = lxw.workbook_define_name(wb, Utf8(full).constData(),
                                                             Utf8(u'=' + n.Formula).constData());
            if (error != LXW_NO_ERROR)
                throw EExcelFile(QStringLiteral("Der Name \"%1\" kann nicht geschrieben werden: %2")
                                     .arg(n.Name, ErrorText(lxw, error)));
        }
    } catch (...) {
        // Closing is the way to free the workbook, so it is done here for that alone; its result
        // is ignored in favour of the error that is already under way.
        if (!closed) close();
        throw;
    }
    // Only this call creates the file, so a full disk or an unwritable path shows up here. It
    // stands outside the try block, as the workbook must not be closed again after it fails.
    const lxw_error error = close();
    if (error != LXW_NO_ERROR) throw EExcelFile(ErrorText(lxw, error));
}

} // namespace

namespace Fluvon::Export::Workbook {

// Empty if workbooks can be written. The first call may load the library, with the cost that has.
QString WriterLibraryError() {
    return Library().Error;
}

// Returns quietly if nothing speaks against writing and throws with the reason otherwise. The
// checks run from the name to the folder to the file, so the message names the first obstacle. A
// path ending in a slash has no file name and is refused first.
void CheckTargetWritable(const QString& AFileName) {
    const QFileInfo info(AFileName);
    const QString cannot =
        QStringLiteral("Die Datei %1 kann nicht geschrieben werden: ").arg(AFileName);
    if (info.fileName().isEmpty()) throw EExcelFile(cannot + QStringLiteral("kein Dateiname."));
    if (info.isDir()) throw EExcelFile(cannot + QStringLiteral("es ist ein Ordner."));
    const QFileInfo folder(info.absolutePath());
    if (!folder.isDir()) throw EExcelFile(cannot + QStringLiteral("der Ordner existiert nicht."));
    // A file that does not exist yet has neither write protection nor locks to look at.
    if (!info.exists()) return;
    if (!info.isWritable()) throw EExcelFile(cannot + QStringLiteral("sie ist schreibgeschuetzt."));
    // Another program that holds a lock on the file is using it.
    const int fd = ::open(QFile::encodeName(AFileName).constData(), O_RDONLY | O_CLOEXEC);
    // Without read access the locks cannot be queried, and the file then counts as not in use.
    if (fd < 0) return;
    // The braces zero the structure: start and length 0 mean the whole file, and the kernel
    // demands a zero process id for this kind of query.
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    // The call only asks whether a write lock could be placed and places none, which is why read
    // access suffices. A write lock conflicts with read and write locks alike, so either kind is
    // found; l_type comes back as F_UNLCK if there is none. A failed query counts as not locked.
    const bool locked = ::fcntl(fd, F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
    ::close(fd);
    if (locked)
        throw EExcelFile(cannot + QStringLiteral("sie wird von einem anderen Programm benutzt."));
}

// AWrite gets the path of a temporary file, which takes the target's place only after it has
// returned. It must throw on failure: whatever it leaves behind on a normal return replaces the
// target. If it throws, the old file is untouched.
void WriteReplacing(const QString& AFileName, const std::function<void(const QString&)>& AWrite) {
    CheckTargetWritable(AFileName);
    const QFileInfo info(AFileName);
    // The file lies in the target's folder because a rename cannot cross file systems. For
    // report.xlsx the name is .report.xlsx. followed by six random characters.
    QTemporaryFile temp(info.absolutePath() + QStringLiteral("/.") + info.fileName() +
                        QStringLiteral(".XXXXXX"));
    if (!temp.open())
        throw EExcelFile(QStringLiteral("Die Datei %1 kann nicht geschrieben werden: %2")
                             .arg(AFileName, temp.errorString()));
    // Closing keeps the file on disk under its name, so AWrite can open it by path; it is removed
    // when temp is destroyed.
    const QString tempName = temp.fileName();
    temp.close();
    // The temporary file goes whatever happens; after the rename it is gone.
    AWrite(tempName);
    // A temporary file is open to its owner alone. The replacement therefore takes over the
    // permissions of the old file, and a new one can be written by the owner and read by everyone.
    const QFile::Permissions permissions =
        info.exists() ? QFile::permissions(AFileName)
                      : QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
    QFile::setPermissions(tempName, permissions);
    // std::rename replaces an existing target in one step, whereas QFile::rename refuses to
    // overwrite.
    if (std::rename(QFile::encodeName(tempName).constData(),
                    QFile::encodeName(info.absoluteFilePath()).constData()) != 0)
        throw EExcelFile(QStringLiteral("Die Datei %1 kann nicht geschrieben werden: %2")
                             .arg(AFileName, QString::fromLocal8Bit(std::strerror(errno))));
    // The temporary name no longer exists at this point, so the destructor must not try to delete
    // it. On every earlier exit by exception the automatic removal is still on.
    temp.setAutoRemove(false);
}

} // namespace Fluvon::Export::Workbook

// The library is checked before the file system is touched. Errors from WriteBook know only cells,
// sheets or names, so they are wrapped with the user's file name; those thrown by WriteReplacing
// itself already contain it and pass outside this handler, so it does not appear twice.
void TWorkbook::SaveToFile(const QString& AFileName) const {
    const TXlsxWriterLibrary& lxw = Library();
    if (!lxw.Error.isEmpty())
        throw EExcelFile(QStringLiteral("Die Datei %1 kann nicht geschrieben werden: %2")
                             .arg(AFileName, lxw.Error));
    WriteReplacing(AFileName, [&](const QString& ATemp) {
        try {
            WriteBook(lxw, *this, ATemp);
        } catch (const EExcelFile& e) {
            throw EExcelFile(QStringLiteral("Die Datei %1 kann nicht geschrieben werden: %2")
                                 .arg(AFileName, e.Message()));
        }
    });
}
