// The floor of the start-up measurements: a bare Qt Widgets window of the phone's size.

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(375, 667);
    window.show();
    return app.exec();
}
