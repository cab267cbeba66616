#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("ZEMRIKA");
    QMainWindow window;
    window.setWindowTitle("ZEMRIKA");
    window.resize(766, 514);
    window.show();
    return app.exec();
}
