/*
 * Runs all Google Test cases inside a QApplication, on the offscreen platform unless one is
 * already set, with settings kept in a temporary directory.
 */
#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // No test reads or writes the user's own settings.
    QTemporaryDir settings;
    if (qEnvironmentVariableIsEmpty("ZEL_SETTINGS_DIR"))
        qputenv("ZEL_SETTINGS_DIR", settings.path().toLocal8Bit());
    // The QApplication is built before InitGoogleTest so that Qt takes its own arguments out of
    // argv first.
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
