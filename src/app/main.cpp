// The start routine: creates the main window and shows it, then imports a workbook named on the
// command line; closing the window ends the program.

#include <malloc.h>

#include <QApplication>

#include "app/command_line.h"
#include "app/interface_language.h"
#include "app/main_window.h"
#include "app/program_font.h"
#include "app/program_version.h"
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
    QApplication::setApplicationVersion(vz::ProgramVersion());
    // The desktop entry of the installed program, so the desktop shows its name and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.vizezuv.Vizezuv"));
    // The language first: --help and the command line's messages are in it too.
    vz::InstallLanguage(vz::StartLanguage());
    const vz::StartOptions options = vz::ReadStartArguments(QApplication::arguments());
    vz::ApplyProgramFont();
    vz::MainWindow window;
    window.show();
    // Offers the data of a run that ended without closing its window, then keeps them safe (not in
    // a scripted --print-state run, which must neither ask nor take over another run's data).
    if (!options.print_state) window.StartCrashRecovery();
    vz::StartWithOptions(window, options);
    return QApplication::exec();
}
