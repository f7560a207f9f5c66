#include "app/Screenshot.h"

#include "app/MainForm.h"
#include "platform/SystemPath.h"

#include <QCoreApplication>
#include <QFile>
#include <QPixmap>
#include <cstdio>
#include <fcntl.h>

int WriteScreenshot(TMainForm& form, const QString& fileName) {
    QCoreApplication::processEvents();
    // Platforms without a window system never report the activation.
    form.ActivateOnce();
    QCoreApplication::processEvents();
    // The quickest compression that still packs the picture (Qt's PNG quality 80 is zlib's
    // level 1): the file is a tenth larger and written in two thirds of the time.
    // Opened by the name's bytes, which need not be UTF-8.
    const QByteArray name = SystemBytes(fileName);
    QFile file;
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd < 0 || !file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle) ||
        !form.grab().save(&file, "PNG", 80) || !file.flush()) {
        std::fprintf(stderr, "Cannot write the screenshot %s\n", name.constData());
        return 1;
    }
    return 0;
}
