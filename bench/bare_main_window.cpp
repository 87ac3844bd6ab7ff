// The reference for the maker's start-up benchmark: a Qt Widgets program that shows one empty
// QMainWindow titled "Bare", and nothing else.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle("Bare");
    window.resize(1000, 700);
    window.show();
    return app.exec();
}
