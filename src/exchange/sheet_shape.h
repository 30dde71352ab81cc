#pragma once
// The sheet the workbook files hold: columns of cell texts (group g in column g, values from row 1
// down), and the most rows each format holds.

#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace vz {

inline constexpr std::size_t kXlsMaxRows = 65'536;
inline constexpr std::size_t kXlsxMaxRows = 1'048'576;

// Empty rows an import adds below the sheet's rows, for the entry boxes below the data.
inline constexpr std::size_t kImportFillerRows = 14;

using WorkbookColumn = std::vector<std::string>;

// A column the writers read where its texts lie, without a copy: its row count and the text of
// each row. It is made over a WorkbookColumn, or over any rows that tell their size() and give
// row r's text by Text(r) as a string they hold or a view of their storage (the rows of a data
// group taken from its list, say). The column refers to the rows, which must outlive it and stay
// unchanged while it is written: the writers keep views of the texts until they have finished.
class SheetColumn {
public:
    static SheetColumn Over(const WorkbookColumn& texts) {
        return SheetColumn(texts.size(), &texts, [](const void* rows, std::size_t r) -> std::string_view {
            return (*static_cast<const WorkbookColumn*>(rows))[r];
        });
    }
    template <typename Rows>
    static SheetColumn Over(const Rows& rows) {
        using Text = decltype(rows.Text(std::size_t{0}));
        static_assert(std::is_reference_v<Text> || std::is_same_v<Text, std::string_view>,
                      "a text given by value would be gone before the writer has used it");
        return SheetColumn(rows.size(), &rows, [](const void* source, std::size_t r) -> std::string_view {
            return static_cast<const Rows*>(source)->Text(r);
        });
    }
    // Rows given as a temporary would be gone before the column is written.
    template <typename Rows>
    static SheetColumn Over(const Rows&& rows) = delete;

    std::size_t size() const { return size_; }
    // The text of row r (r < size()).
    std::string_view Text(std::size_t r) const { return text_of_(rows_, r); }

private:
    using TextOf = std::string_view (*)(const void* rows, std::size_t r);
    SheetColumn(std::size_t size, const void* rows, TextOf text_of) : size_(size), rows_(rows), text_of_(text_of) {}

    std::size_t size_;
    const void* rows_;
    TextOf text_of_;
};

}  // namespace vz
