// Ordano: create the main window, then the print window, and run until the
// main window is closed.
#include "tform1.h"
#include "tprintform.h"

#include <QApplication>
#include <QIcon>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    // Answered before any window: works without a display.
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("ordano %s\n", ORDANO_VERSION);
        return 0;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName("ordano");
    QApplication::setWindowIcon(QIcon(":/resources/ordano-128.png"));
    ordano::TForm1 form(QApplication::arguments().mid(1));
    ordano::Tprintform printform(&form);
    form.onShowPrintWindow = [&] { printform.showPrintWindow(form.flow.puzzle); };
    form.show();
    return app.exec();
}
