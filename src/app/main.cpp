// The start routine: creates the main window and shows it; closing it ends the program.

#include <QApplication>

#include "app/main_window.h"
#include "app/program_font.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vizezuv"));
    vz::ApplyProgramFont();
    vz::MainWindow window;
    window.show();
    return QApplication::exec();
}
