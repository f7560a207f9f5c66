// Every window of these tests starts in a release folder of its own that holds an empty banner
// strip: a disc without banners, which the window opens without an error. Tests that need other
// files change to a folder of their own.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class EmptyDiscEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        QFile strip(folder_.filePath("banners.img"));
        ASSERT_TRUE(strip.open(QIODevice::WriteOnly));
        previous_ = QDir::currentPath();
        QDir::setCurrent(folder_.path());
    }
    void TearDown() override { QDir::setCurrent(previous_); }

private:
    QTemporaryDir folder_;
    QString previous_;
};

const auto* const environment = ::testing::AddGlobalTestEnvironment(new EmptyDiscEnvironment);

}  // namespace
