// Module1: the start routine. Creates the main window and shows it; closing it ends the program.

#include <QApplication>

#include "app/form1.h"
#include "app/module1.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vizezuv"));
    vz::ApplyProgramFont();
    vz::Form1 form1;
    form1.show();
    return QApplication::exec();
}
