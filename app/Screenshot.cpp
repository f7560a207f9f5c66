#include "app/Screenshot.h"

#include "app/MainForm.h"

#include <QCoreApplication>
#include <QPixmap>
#include <cstdio>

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
