/*
 * Starts the application, builds the forms with a callback that shows and paints a window, and
 * runs the event loop unless the forms report that they did not start.
 */
#include "VelmoraForms.h"
#include "mainwindow/TForm1.h"
#include "program/ProgramFolder.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QWindow>

namespace {

// Shows the window and lets it paint its first picture.
void showAndPaint(QWidget& window)
{
    window.show();
    QElapsedTimer waited;
    waited.start();
    // The loop ends on exposure or once 500 ms have passed, so a window that is never exposed
    // cannot block the start.
    while (window.windowHandle() && !window.windowHandle()->isExposed() && waited.elapsed() < 500)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    QCoreApplication::processEvents();
}

} // namespace

int main(int argc, char* argv[])
{
    readTimeZoneOnce();
    QApplication app(argc, argv);
    const QString programFolder = QCoreApplication::applicationDirPath();
    prepareApplication(programFolder);
    VelmoraForms forms(programFolder, [](TForm1& window) { showAndPaint(window); });
    if (!forms.started())
        return 0;
    forms.Form1->show();
    return QApplication::exec();
}
