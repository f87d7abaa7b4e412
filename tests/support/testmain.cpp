#include <QApplication>
#include <gtest/gtest.h>

// One QApplication for every test binary, so that widget tests run offscreen
// and model tests still have an event loop for queued work.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
