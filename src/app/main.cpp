// The start routine: creates the main window and shows it; closing it ends the program.

#include <malloc.h>

#include <QApplication>

#include "app/main_window.h"
#include "app/program_font.h"
#include "stats/vector_registers.h"

int main(int argc, char* argv[]) {
    // Blocks of a megabyte and more (the rows of a list of a million, a workbook's cells being
    // read) are mapped from the system apart and given back the moment they are freed, whichever
    // thread made them; otherwise a worker thread's heap keeps what an import replaced.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
    QApplication app(argc, argv);
    // Starting Qt leaves the upper halves of the vector registers in use, and every thread started
    // from here would inherit that (plain SSE code then runs several times slower).
    vz::ClearUpperVectorRegisters();
    QApplication::setApplicationName(QStringLiteral("Vizezuv"));
    vz::ApplyProgramFont();
    vz::MainWindow window;
    window.show();
    return QApplication::exec();
}
