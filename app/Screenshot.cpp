#include "app/Screenshot.h"

#include "app/MainForm.h"

#include <QCoreApplication>
#include <QPixmap>
#include <cstdio>
#include <cstring>

std::optional<QString> ScreenshotOption(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--screenshot") == 0) return QString::fromLocal8Bit(argv[i + 1]);
    }
    return std::nullopt;
}

int WriteScreenshot(TMainForm& form, const QString& fileName) {
    QCoreApplication::processEvents();
    // Platforms without a window system never report the activation.
    form.ActivateOnce();
    QCoreApplication::processEvents();
    if (!form.grab().save(fileName, "PNG")) {
        std::fprintf(stderr, "Cannot write the screenshot %s\n", fileName.toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
