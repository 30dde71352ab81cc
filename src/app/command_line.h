#pragma once
// The program's command line: `vizezuv [--print-state] [WORKBOOK]`. A workbook named there is
// imported once the main window is shown, as 导入 imports a chosen one. --print-state is for
// scripts and for finding faults: the notices go to standard output instead of message boxes, and
// after the start (and the import) the window's state is printed and the program ends.

#include <QString>
#include <QStringList>

namespace vz {

class MainWindow;

struct StartOptions {
    QString workbook;          // imported after the start; empty: none
    bool print_state = false;  // print WindowStateText after the start, then end
};

// Reads the arguments (the program's name first). --help and --version, and arguments that cannot
// be read, print their text and end the program, as usual for a command.
StartOptions ReadStartArguments(const QStringList& arguments);

// Carries the options out on the shown window, from the event loop's first pass.
void StartWithOptions(MainWindow& window, const StartOptions& options);

// The window's state, one item a line, fields separated by tabs:
//   title <window title>; method <the caption of Label1>;
//   group<k> <the rows of group k of the shown grid, without the empty rows at the end>;
//   caption <objectName> <text>, for each box and caption of the shown result panel with a text.
// Tabs and line breaks inside a text are written as \t and \n.
QString WindowStateText(MainWindow& window);

}  // namespace vz
