// The start routine: creates the main window and shows it; closing it ends the program.

#include <QApplication>

#include "app/main_window.h"
#include "app/program_font.h"
#include "stats/vector_registers.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // Starting Qt leaves the upper halves of the vector registers in use, and every thread started
    // from here would inherit that (plain SSE code then runs several times slower).
    vz::ClearUpperVectorRegisters();
    QApplication::setApplicationName(QStringLiteral("Vizezuv"));
    vz::ApplyProgramFont();
    vz::MainWindow window;
    window.show();
    // Offers the data of a run that ended without closing its window, then keeps them safe.
    window.StartCrashRecovery();
    return QApplication::exec();
}
