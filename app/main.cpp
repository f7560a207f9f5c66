// The program entry: the settings object, then the forms in their order, then the message loop.

#include "app/MainForm.h"
#include "app/Screenshot.h"
#include "authoring/BannerDialog.h"
#include "authoring/CategoryDialog.h"
#include "authoring/CategoryListDialog.h"
#include "authoring/GroupsDialog.h"
#include "authoring/IndexDialog.h"
#include "model/Program.h"
#include "platform/Application.h"
#include "platform/ErrorReport.h"
#include "platform/Variables.h"
#include "views/ViewRepository.h"

int main(int argc, char** argv) {
    TApplication application(argc, argv);
    Variables();
    Columns();

    const std::optional<QString> screenshot = ScreenshotOption(argc, argv);
    if (screenshot) SetErrorSink(StandardErrorSink());

    int result = 0;
    {
        // The forms in their order; the first is the main form.
        TMainForm mainForm;
        TbannerDialog bannerEditor;
        TcategoryDialog categoryEditor;
        TfrmRepository repository;
        TindexDialog indexEditor;
        TgroupsDialog groupsEditor;
        TForm1 categoryList;
        mainForm.show();
        mainForm.activateWindow();
        result = screenshot ? WriteScreenshot(mainForm, *screenshot) : TApplication::exec();
    }
    return result;
}
