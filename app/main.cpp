// Ordano: create the main window and run until it is closed.
#include "tform1.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ordano::TForm1 form;
    form.show();
    return app.exec();
}
