#pragma once
// A private folder for the files a test writes, removed with everything in it afterwards, and
// small readers of the files written there.

#include <zip.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace vz::testing_support {

class ScratchDir {
public:
    ScratchDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vizezuv-test-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        path_ = pattern;
    }
    ~ScratchDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    std::string operator/(const std::string& name) const { return (path_ / name).string(); }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

inline std::string ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteFileBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string TestData(const std::string& name) { return std::string(VIZEZUV_TEST_DATA) + "/" + name; }

// One part of a zip package (an .xlsx), empty when it is missing.
inline std::string PartOf(const std::string& package, const std::string& name) {
    int error = 0;
    zip_t* zip = zip_open(package.c_str(), ZIP_RDONLY, &error);
    if (!zip) return {};
    zip_stat_t st;
    std::string content;
    if (zip_stat(zip, name.c_str(), 0, &st) == 0) {
        content.resize(st.size);
        zip_file_t* f = zip_fopen(zip, name.c_str(), 0);
        if (f) {
            zip_fread(f, content.data(), content.size());
            zip_fclose(f);
        }
    }
    zip_discard(zip);
    return content;
}

}  // namespace vz::testing_support
