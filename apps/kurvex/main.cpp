#include <QApplication>

#include <exception>

#include "platform/Messages.h"
#include "viewer/qt/TForm1.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    SetApplicationTitle("kurvex");
    try {
        TForm1 window;
        window.show();
        return app.exec();
    } catch (const std::exception& error) {
        AppMessageBox(error.what(), MB_ICONERROR);
        return 1;
    }
}
