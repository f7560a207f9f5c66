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
    // The quickest compression that still packs the picture (Qt's PNG quality 80 is zlib's
    // level 1): the file is a tenth larger and written in two thirds of the time.
    if (!form.grab().save(fileName, "PNG", 80)) {
        std::fprintf(stderr, "Cannot write the screenshot %s\n", fileName.toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
