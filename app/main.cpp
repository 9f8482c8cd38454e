// Ordano: create the main window, then the print window, and run until the
// main window is closed.
#include "ordano_settings.h"
#include "tform1.h"
#include "tprintform.h"
#include "translate.h"

#include <QApplication>
#include <QByteArray>
#include <QByteArrayView>
#include <QIcon>
#include <QRegularExpression>
#include <QSettings>
#include <QString>
#include <QStringList>

#include <algorithm>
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

const char* const noDisplayText = "ordano: no display: the program needs a graphical desktop\n";

// The platforms asked for by name: QT_QPA_PLATFORM ("wayland;xcb", each
// maybe with ":options") or -platform NAME; empty when Qt chooses.
QStringList platformsAsked(const QStringList& args) {
    QString asked = qEnvironmentVariable("QT_QPA_PLATFORM");
    for (qsizetype i = 1; i + 1 < args.size(); ++i)
        if (args[i] == "-platform" || args[i] == "--platform") asked = args[i + 1];
    QStringList names;
    for (const QString& entry : asked.split(';', Qt::SkipEmptyParts))
        names << entry.section(':', 0, 0).trimmed();
    return names;
}

// The program's arguments as started: Qt has taken its own out of argv by
// the time it fails, and the handler below has nowhere else to keep them.
QStringList commandLine() {
    QStringList args;
    std::FILE* file = std::fopen("/proc/self/cmdline", "rb");
    if (file == nullptr) return args;
    QByteArray arg;
    for (int ch = std::fgetc(file); ch != EOF; ch = std::fgetc(file)) {
        if (ch != '\0') {
            arg += static_cast<char>(ch);
            continue;
        }
        args << QString::fromLocal8Bit(arg);
        arg.clear();
    }
    std::fclose(file);
    return args;
}

// The platforms Qt has, as its fatal message at a failed start lists them.
QStringList platformsKnown(const QString& fatal) {
    static const QRegularExpression listed("Available platform plugins are: ([^\\n]*)\\.");
    return listed.match(fatal).captured(1).split(", ", Qt::SkipEmptyParts);
}

// Qt's messages while the window system starts. A display that is not set,
// does not answer or refuses ends in Qt's abort with several lines about
// plugins; this says the one thing that matters, in one line, with status 1.
void startMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtFatalMsg) {
        const QStringList asked = platformsAsked(commandLine());
        const QStringList known = platformsKnown(message);
        const bool anyKnown = std::any_of(
            asked.begin(), asked.end(), [&](const QString& name) { return known.contains(name); });
        // A platform asked for by a name Qt does not have: no display would help.
        if (!asked.isEmpty() && !known.isEmpty() && !anyKnown)
            std::fprintf(stderr, "ordano: unknown platform '%s' (Qt has %s)\n",
                         qPrintable(asked.join(';')), qPrintable(known.join(", ")));
        else
            std::fputs(noDisplayText, stderr);
        std::_Exit(1);
    }
    // The platform's words on the way to that end, or about a fallback that
    // worked, say nothing to a player.
    if (QByteArrayView(context.category).startsWith("qt.qpa")) return;
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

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
        std::printf("ordano %s\n", ordano::settings::version);
        return 0;
    }
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(helpText, stdout);
        return 0;
    }
    // Without a display Qt aborts with a long message about platform plugins.
    if (!hasDisplay(argc, argv)) {
        std::fputs(noDisplayText, stderr);
        return 1;
    }
    qInstallMessageHandler(startMessages);
    QApplication app(argc, argv);
    qInstallMessageHandler(nullptr);
    QApplication::setApplicationName("ordano");
    ordano::installTranslations(app);
    QApplication::setWindowIcon(QIcon(":/resources/ordano-128.png"));
    ordano::TForm1 form(QApplication::arguments().mid(1));
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, "ordano", "ordano");
    form.useSettings(&settings);
    ordano::Tprintform printform(&form);
    printform.useSettings(&settings);
    form.onShowPrintWindow = [&] {
        printform.setLooks(form.palette());
        printform.showPrintWindow(form.flow.puzzle());
    };
    form.show();
    return app.exec();
}
