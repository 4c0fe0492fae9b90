// The yardstick of the start-up benchmark: a bare Qt program that shows one empty window and
// says "ready" once the events of its first showing are handled, as quotiva --exit-when-ready
// does.
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(713, 487);  // the main window's size
    window.show();
    QTimer::singleShot(0, &app, [] {
        std::printf("ready\n");
        std::fflush(stdout);
        QCoreApplication::exit(0);
    });
    return app.exec();
}
