/* Makes shared_strings.xlsx with libxlsxwriter in its ordinary mode, which stores texts in the
 * shared string table (gnumeric writes inline strings only): a repeated text, a rich text of two
 * runs and numbers. Built and run by make-fixtures.sh. */
#include <xlsxwriter.h>

int main(void) {
    lxw_workbook* book = workbook_new("shared_strings.xlsx");
    lxw_worksheet* sheet = workbook_add_worksheet(book, "组");
    lxw_format* bold = workbook_add_format(book);
    format_set_bold(bold);
    worksheet_write_string(sheet, 0, 0, "组1", NULL);
    worksheet_write_number(sheet, 1, 0, 2.5, NULL);
    worksheet_write_string(sheet, 2, 0, "组1", NULL);
    lxw_rich_string_tuple first = {.format = bold, .string = "ab"};
    lxw_rich_string_tuple second = {.format = NULL, .string = "cd"};
    lxw_rich_string_tuple* runs[] = {&first, &second, NULL};
    worksheet_write_rich_string(sheet, 0, 1, runs, NULL);
    worksheet_write_number(sheet, 3, 1, -4.75, NULL);
    return workbook_close(book) == LXW_NO_ERROR ? 0 : 1;
}
