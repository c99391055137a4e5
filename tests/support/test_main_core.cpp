#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The main of the unit tests: no QApplication and Qt Core only, so that a library meant to be
// free of widgets fails to link here when it uses one.
int main(int argc, char **argv) {
    // No test reads or writes the user's own settings.
    QTemporaryDir settings;
    if (qEnvironmentVariableIsEmpty("ZEL_SETTINGS_DIR"))
        qputenv("ZEL_SETTINGS_DIR", settings.path().toLocal8Bit());
    QCoreApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
