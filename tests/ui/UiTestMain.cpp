// Widget tests need one QApplication for the whole test program; without a display they run
// on the offscreen platform.
#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // Settings the windows remember, and what they keep between runs, go to a directory of
    // the tests' own, not the user's.
    char settings[] = "/tmp/curvista-settings-XXXXXX";
    if (mkdtemp(settings)) {
        setenv("XDG_CONFIG_HOME", settings, 1);
        setenv("XDG_DATA_HOME", (std::string(settings) + "/data").c_str(), 1);
    }
    if (!std::getenv("DISPLAY") && !std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    const int status = RUN_ALL_TESTS();
    std::filesystem::remove_all(settings);
    return status;
}
