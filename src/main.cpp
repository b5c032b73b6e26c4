#include "mainwindow/TForm1.h"
#include "shell/VelmoraForms.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QString programFolder = QCoreApplication::applicationDirPath();
    prepareApplication(programFolder);
    VelmoraForms forms(programFolder);
    if (!forms.started())
        return 0;
    forms.Form1->show();
    return QApplication::exec();
}
