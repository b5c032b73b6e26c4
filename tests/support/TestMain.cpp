#include "program/ProgramFolder.h"

#include <QLocale>
#include <gtest/gtest.h>

// The core's tests run without widgets: the core links no Qt Widgets.
#ifdef VELMORA_TEST_WIDGETS
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#endif

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TestApplication app(argc, argv);
    QLocale::setDefault(QLocale(QStringLiteral("cs_CZ")));
    testing::InitGoogleTest(&argc, argv);
    // A test that reaches the end of the program without expecting it must fail, not quit.
    endProgram() = [](int code) { ADD_FAILURE() << "the program was ended with code " << code; };
    return RUN_ALL_TESTS();
}
