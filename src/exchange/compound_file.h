#pragma once
// OLE2 compound files (the container of .xls workbooks, and of password-protected .xlsx
// packages), read and written through libgsf.

#include <initializer_list>
#include <string>

namespace vz::workbook {

// Writes a compound file holding one stream; an empty result is success, otherwise the reason.
std::string WriteCompoundFile(const std::string& path, const char* stream_name, const std::string& stream);

// The first of the named streams that the compound file at `path` holds, read whole. `name` is
// empty when the file is not a readable compound file, holds none of them, or that stream is
// empty or cannot be read.
struct CompoundStream {
    std::string name;
    std::string bytes;
};
CompoundStream ReadCompoundStream(const std::string& path, std::initializer_list<const char*> names);

// Whether the file at `path` is a compound file holding a stream of that name.
bool CompoundFileHasStream(const std::string& path, const char* name);

}  // namespace vz::workbook
