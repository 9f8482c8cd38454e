// Ordano: create the main window, then the print window, and run until the
// main window is closed.
#include "tform1.h"
#include "tprintform.h"
#include "translate.h"

#include <QApplication>
#include <QIcon>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const char* const helpText =
    "usage: ordano [FILE]\n"
    "Helps you solve Futoshiki puzzles, and solves them itself.\n"
    "FILE: a .futo puzzle to open in mode play.\n"
    "  --help     this text\n"
    "  --version  the program's version\n"
    "The manual is opened by the help button; ordano-cli solves and converts\n"
    "puzzles on the command line.\n";

// True when Qt has a platform to show windows on: a forced one (the
// environment or -platform), an X display or a Wayland display.
bool hasDisplay(int argc, char** argv) {
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value && *value) return true;
    }
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            return true;
    return false;
}

} // namespace

int main(int argc, char** argv) {
    // Answered before any window: works without a display.
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("ordano %s\n", ORDANO_VERSION);
        return 0;
    }
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(helpText, stdout);
        return 0;
    }
    // Without a display Qt aborts with a long message about platform plugins.
    if (!hasDisplay(argc, argv)) {
        std::fprintf(stderr, "ordano: no display: the program needs a graphical desktop\n");
        return 1;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName("ordano");
    ordano::installTranslations(app);
    QApplication::setWindowIcon(QIcon(":/resources/ordano-128.png"));
    ordano::TForm1 form(QApplication::arguments().mid(1));
    ordano::Tprintform printform(&form);
    form.onShowPrintWindow = [&] { printform.showPrintWindow(form.flow.puzzle()); };
    form.show();
    return app.exec();
}
