// The program entry: the settings object, then the forms in their order, then the message loop.

#include "app/Screenshot.h"
#include "app/globals.h"
#include "app/main.h"
#include "model/kategorija.h"
#include "platform/Application.h"
#include "platform/ErrorReport.h"

int main(int argc, char** argv) {
    TApplication application(argc, argv);
    Variables();
    Columns();

    const std::optional<QString> screenshot = ScreenshotOption(argc, argv);
    if (screenshot) SetErrorSink(StandardErrorSink());

    TMainForm mainForm;
    mainForm.show();
    if (screenshot) return WriteScreenshot(mainForm, *screenshot);
    return TApplication::exec();
}
