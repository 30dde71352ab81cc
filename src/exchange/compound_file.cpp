/*
 * Wraps libgsf for three compound-file tasks: writing one stream into a new file, reading the
 * first stream present from a list of names, and testing for a stream. Each begins with EnsureGsf,
 * which starts the library and silences its logging once per process. Each drops every GObject it
 * obtained before it returns.
 */
#include "exchange/compound_file.h"

#include <gsf/gsf.h>

#include <cerrno>
#include <cstdio>

#include "exchange/failure_reasons.h"

namespace vz::workbook {

namespace {

// Sets up libgsf once per process.
void EnsureGsf() {
    // A function-local static set by a lambda runs gsf_init only once, even when several threads
    // get here at the same time.
    static const bool initialised = [] {
        gsf_init();
        // Damaged compound files are reported to the user; libgsf's own complaints stay quiet.
        for (const char* domain : {"libgsf:msole", "libgsf"})
            g_log_set_handler(
                domain, static_cast<GLogLevelFlags>(G_LOG_LEVEL_MASK | G_LOG_FLAG_FATAL | G_LOG_FLAG_RECURSION),
                [](const gchar*, GLogLevelFlags, const gchar*, gpointer) {}, nullptr);
        return true;
    }();
    (void)initialised;
}

}  // namespace

std::string WriteCompoundFile(const std::string& path, const char* stream_name, const std::string& stream) {
    // The compound file is assembled in memory and then written out in one piece.
    EnsureGsf();
    // The file is built whole in a memory sink, so a failure while building it never opens or
    // creates the file at `path`.
    GsfOutput* sink = gsf_output_memory_new();
    GsfOutfile* ole = gsf_outfile_msole_new(sink);
    GsfOutput* child = gsf_outfile_new_child(ole, stream_name, FALSE);
    const bool built = gsf_output_write(child, stream.size(), reinterpret_cast<const guint8*>(stream.data())) &&
                       gsf_output_close(child);
    g_object_unref(child);
    const bool closed = gsf_output_close(GSF_OUTPUT(ole));
    g_object_unref(ole);
    std::string error;
    if (!built || !closed) {
        error = "无法生成工作簿";
    } else {
        const guint8* bytes = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(sink));
        const auto size = static_cast<std::size_t>(gsf_output_size(sink));
        FILE* file = std::fopen(path.c_str(), "wb");
        if (!file) {
            error = SystemErrorText(errno);
        } else {
            const bool written = std::fwrite(bytes, 1, size, file) == size;
            // errno is saved right after fwrite because fclose may change it. A short write
            // reports the write's error, otherwise the close's error.
            const int write_error = errno;
            const bool flushed = std::fclose(file) == 0;
            if (!written || !flushed) error = SystemErrorText(written ? errno : write_error);
        }
    }
    // The sink is released last because `bytes` points into its buffer.
    g_object_unref(sink);
    return error;
}

// Names are tried in order. The first one present ends the search even when it is empty or
// unreadable, leaving `name` empty.
CompoundStream ReadCompoundStream(const std::string& path, std::initializer_list<const char*> names) {
    EnsureGsf();
    CompoundStream stream;
    GsfInput* input = gsf_input_stdio_new(path.c_str(), nullptr);
    if (!input) return stream;
    GsfInfile* ole = gsf_infile_msole_new(input, nullptr);
    // Our reference to the input is dropped while `ole` still reads it, which relies on the infile
    // holding its own.
    g_object_unref(input);
    if (!ole) return stream;
    for (const char* name : names) {
        GsfInput* child = gsf_infile_child_by_name(ole, name);
        if (!child) continue;
        const gsf_off_t size = gsf_input_size(child);
        // A stream of size 0 is never read, so `name` stays empty.
        if (size > 0) {
            stream.bytes.resize(static_cast<std::size_t>(size));
            if (gsf_input_read(child, stream.bytes.size(), reinterpret_cast<guint8*>(stream.bytes.data())))
                stream.name = name;
            else
                stream.bytes.clear();
        }
        g_object_unref(child);
        break;
    }
    g_object_unref(ole);
    return stream;
}

// True for a stream of that name whatever its size, empty included.
bool CompoundFileHasStream(const std::string& path, const char* name) {
    EnsureGsf();
    GsfInput* input = gsf_input_stdio_new(path.c_str(), nullptr);
    if (!input) return false;
    bool found = false;
    if (GsfInfile* ole = gsf_infile_msole_new(input, nullptr)) {
        if (GsfInput* child = gsf_infile_child_by_name(ole, name)) {
            found = true;
            g_object_unref(child);
        }
        g_object_unref(ole);
    }
    g_object_unref(input);
    return found;
}

}  // namespace vz::workbook
