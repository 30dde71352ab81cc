/* Makes encrypted.xls from mixed.xls: a FILEPASS record (RC4 CryptoAPI header) placed after the
 * globals' BOF, as a workbook saved with an opening password begins, and the sheet offsets moved
 * on to match. Readers must stop at that record; the records after it are left as they were.
 * Built and run by make-fixtures.sh. */
#include <gsf/gsf.h>
#include <string.h>

int main(void) {
    GError* err = NULL;
    GsfInput* in = gsf_input_stdio_new("mixed.xls", &err);
    GsfInfile* ole = in ? gsf_infile_msole_new(in, &err) : NULL;
    GsfInput* book = ole ? gsf_infile_child_by_name(ole, "Workbook") : NULL;
    if (!book) return 1;
    gsf_off_t size = gsf_input_size(book);
    guint8* stream = g_malloc(size);
    gsf_input_read(book, size, stream);

    /* FILEPASS: type 1 (RC4), version 2.2 CryptoAPI, then a header of zeros. */
    guint8 filepass[4 + 54] = {0x2F, 0x00, 54, 0x00, 0x01, 0x00, 0x02, 0x00, 0x02, 0x00};
    const gsize bof = 4 + (stream[2] | stream[3] << 8);
    const gsize extra = sizeof filepass;
    guint8* out = g_malloc(size + extra);
    memcpy(out, stream, bof);
    memcpy(out + bof, filepass, extra);
    memcpy(out + bof + extra, stream + bof, size - bof);
    for (gsize at = 0; at + 4 <= (gsize)size + extra;) {
        const unsigned type = out[at] | out[at + 1] << 8, len = out[at + 2] | out[at + 3] << 8;
        if (type == 0x0085) {
            guint32 offset = out[at + 4] | out[at + 5] << 8 | out[at + 6] << 16 | (guint32)out[at + 7] << 24;
            offset += extra;
            for (int i = 0; i < 4; ++i) out[at + 4 + i] = (guint8)(offset >> (8 * i));
        }
        if (type == 0x000A) break;
        at += 4 + len;
    }
    GsfOutput* sink = gsf_output_stdio_new("encrypted.xls", &err);
    GsfOutfile* outole = gsf_outfile_msole_new(sink);
    GsfOutput* child = gsf_outfile_new_child(outole, "Workbook", FALSE);
    gsf_output_write(child, size + extra, out);
    gsf_output_close(child);
    gsf_output_close(GSF_OUTPUT(outole));
    return 0;
}
