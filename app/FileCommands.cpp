// The File commands of the main window: Save writes the whole catalogue back to the release
// folder, Title... changes the caption.

#include "app/main.h"
#include "authoring/EditorSupport.h"
#include "model/groups.h"
#include "platform/Codepage.h"
#include "platform/Dialogs.h"
#include "platform/Exceptions.h"
#include "platform/globals.h"
#include "storage/CatalogueSave.h"
#include "storage/CatalogueWriter.h"
#include "views/BannerPresenter.h"
#include "views/GroupsPresenter.h"

#include <QLabel>

namespace {

const TBanners& BannerList(const TBannerPresenter* presenter) {
    static const TBanners none;
    return presenter ? presenter->Banners : none;
}

}  // namespace

void TMainForm::mnuFileSaveClick() {
    // Refused before anything is written: a catalogue that did not load whole would be saved
    // over the files that were never read, and a value the files cannot hold would shift every
    // value after it.
    if (!catalogueLoadedWhole_)
        throw Exception(QStringLiteral("The catalogue was not saved: it did not load whole, and saving "
                                       "would lose what these files hold: %1.")
                            .arg(filesNotLoaded_.join(QStringLiteral(", "))));
    try {
        ExpectStorable({lblCaption->text()});
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("The catalogue was not saved. The caption: ") + e.Message());
    }
    const std::string caption = ToCatalogue(lblCaption->text());
    if (auto problem = FindUnstorableValue(caption, BannerList(BannerPresenter), TGroupsPresenter::Instance().Groups))
        throw Exception(QStringLiteral("The catalogue was not saved. ") + *problem);
    TCatalogueSave save(Variables().ReleaseFolder);
    SaveCaption(save);
    SaveBanners(save);
    SaveGroups(save);
    save.Commit();
}

void TMainForm::SaveCaption(TCatalogueSave& save) { WriteCaption(save, ToCatalogue(lblCaption->text())); }

void TMainForm::SaveBanners(TCatalogueSave& save) { WriteBanners(save, BannerList(BannerPresenter)); }

void TMainForm::SaveGroups(TCatalogueSave& save) {
    TGroups& groups = TGroupsPresenter::Instance().Groups;
    WriteGroupList(save, groups);
    for (int i = 0; i < groups.Count(); ++i) SaveGroupCategories(save, i);
}

void TMainForm::SaveGroupCategories(TCatalogueSave& save, int groupIndex) {
    TGroup* group = TGroupsPresenter::Instance().Groups.Items(groupIndex);
    if (group) WriteGroupCategories(save, *group, groupIndex);
}

void TMainForm::Title1Click() {
    const QString current = lblCaption->text();
    const std::optional<QString> edited = Dialogs().InputBox(this, QStringLiteral("Naslov"), QString(), current);
    // Refused where it is typed: a character the files cannot hold would be saved as "?".
    if (edited) ExpectStorable({*edited});
    lblCaption->setText(edited.value_or(current));
    lblCaption->adjustSize();
}
