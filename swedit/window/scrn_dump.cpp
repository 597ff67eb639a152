// The diagnostic listing of a window record on standard output.
#include "pc/dos/dos_stream.h"
#include "swedit/window/kvw_scrn.h"

namespace {

// Pointers as "0x" and hexadecimal digits, 0 for none.
void put_pointer(pc::DosStream* out, const char* label, const void* p) {
    if (p)
        pc::dos_fprintf(out, "%s-:0x%llx\n", label,
                        static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(p)));
    else
        pc::dos_fprintf(out, "%s-:0\n", label);
}

} // namespace

// Prints the heading, or a bare line end when there is none, and then the fields with their
// labels. The signature is printed and not tested, so a damaged record can be listed too;
// scrn_report_invalid relies on that.
void scrn_dump(const KVW_SCRN* w, const char* heading) {
    pc::DosStream* out = pc::dos_stdout();
    if (heading)
        pc::dos_fprintf(out, "\n%s\n", heading);
    else
        pc::dos_fputs("\n", out);
    // A null record still gets its heading, so this test comes after it.
    if (!w) return;
    // Taken as unsigned 16 bits, so that a high byte above 127 does not turn negative in the
    // shift: 0x0A05 prints as 10 and 5.
    const int rowcol = static_cast<uint16_t>(w->rowcol);
    pc::dos_fprintf(out, "sig         -:%lx\n", static_cast<unsigned long>(w->sig));
    pc::dos_fprintf(out, "top         -:%d\n", w->top);
    pc::dos_fprintf(out, "left        -:%d\n", w->left);
    pc::dos_fprintf(out, "bottom      -:%d\n", w->bottom);
    pc::dos_fprintf(out, "right       -:%d\n", w->right);
    pc::dos_fprintf(out, "attribute   -:%d\n", w->attribute);
    pc::dos_fprintf(out, "b_attribute -:%d\n", w->b_attribute);
    pc::dos_fprintf(out, "raw         -:%d\n", w->raw);
    pc::dos_fprintf(out, "row         -:%d\n", w->row);
    pc::dos_fprintf(out, "col         -:%d\n", w->col);
    pc::dos_fprintf(out, "page        -:%d\n", w->page);
    pc::dos_fprintf(out, "border      -:%d\n", w->border);
    pc::dos_fprintf(out, "save        -:%d\n", w->save);
    pc::dos_fprintf(out, "rowcol      -:%d  -:%d\n", rowcol >> 8, rowcol & 0xFF);
    pc::dos_fprintf(out, "old_mode    -:%d\n", w->old_mode);
    put_pointer(out, "buff        ", w->buff);
    put_pointer(out, "pc_info     ", w->pc_info);
}
