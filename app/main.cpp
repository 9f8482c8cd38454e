// Ordano: create the main window and run until it is closed.
#include "tform1.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("ordano");
    QApplication::setWindowIcon(QIcon(":/resources/ordano-128.png"));
    ordano::TForm1 form(QApplication::arguments().mid(1));
    form.show();
    return app.exec();
}
