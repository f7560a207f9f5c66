#include "views/BannerPresenter.h"

#include "platform/Codepage.h"
#include "platform/DiscPath.h"
#include "platform/Exceptions.h"
#include "platform/ImageControl.h"
#include "platform/Shell.h"
#include "platform/Timer.h"
#include "platform/Variables.h"
#include "views/ShellFailure.h"

TBannerPresenter::TBannerPresenter(QWidget* form, TImageControl* image, TTimer* timer, TBanners& banners)
    : TMyComponent(form, image), Timer(timer), Banners(banners) {}

TBannerPresenter::~TBannerPresenter() { Stop(); }

void TBannerPresenter::SetTop(int) { throw Exception(QStringLiteral("Can't move titlebar")); }
void TBannerPresenter::SetLeft(int) { throw Exception(QStringLiteral("Can't move titlebar")); }
void TBannerPresenter::SetHeight(int) { throw Exception(QStringLiteral("Can't resize titlebar")); }
void TBannerPresenter::SetWidth(int) { throw Exception(QStringLiteral("Can't resize titlebar")); }

void TBannerPresenter::MouseUp(QObject*, TMouseButton Button, TShiftState, int, int) {
    if (Button == TMouseButton::mbLeft) RunAction();
}

void TBannerPresenter::MouseMove(QObject*, TShiftState, int, int) {
    Image->SetHint(FromCatalogue(CurrentHint));
    Image->SetShowHint(true);
}

void TBannerPresenter::Start() {
    TBanner* banner = Banners.First();
    if (!banner) return;
    ShowBanner(banner);
    if (banner->Duration > 0) Timer->SetEnabled(true);
}

void TBannerPresenter::Stop() {
    if (!Timer) return;
    Timer->SetEnabled(false);
    Timer->SetOnTimer(nullptr);
}

void TBannerPresenter::ShowBanner(TBanner* banner) {
    CurrentHint = banner->Hint;
    Image->setAccessibleName(FromCatalogue(CurrentHint));
    // Drawn into the image's own picture at its own size: the artwork underneath is gone.
    if (TBitmap* picture = banner->Picture()) {
        Image->Picture().Canvas().Draw(Left(), Top(), *picture);
        // The banner now lives in the image: its own pixels are decoded again when next shown,
        // so a rotation of thousands of banners holds the pixels of none.
        picture->DropDecoded();
    }
    CurrentAction = banner->Action;
    Timer->SetInterval(banner->Duration);
    Timer->SetOnTimer([this](QObject*) { TimerTick(); });
}

void TBannerPresenter::TimerTick() {
    if (BeforeTurn) BeforeTurn();
    TBanner* banner = Banners.Next();
    if (!banner) banner = Banners.First();
    if (!banner) {
        // The list has become empty: no tick stays pending.
        Timer->SetOnTimer(nullptr);
        return;
    }
    ShowBanner(banner);
    if (banner->Duration > 0) Timer->SetEnabled(true);
}

void TBannerPresenter::RunAction() {
    if (CurrentAction.empty()) return;
    ShellRequest request;
    request.Owner = nullptr;
    request.Verb = QStringLiteral("Open");
    request.Target = FromCatalogue(CurrentAction);
    // An action that is no address names a file on the disc, relative to the release folder.
    if (!IsAddress(request.Target)) {
        const TDiscPath file = ResolveDiscPath(Variables().ReleaseFolder, request.Target);
        if (!file.Inside)
            throw Exception(QStringLiteral("The banner's action \"%1\" was not opened: its path leads "
                                           "outside the disc's folder %2.")
                                .arg(request.Target, Variables().ReleaseFolder));
        request.Target = file.Path;
    }
    request.ShowMode = SW_SHOWNORMAL;
    ReportShellFailure(ShellExecute(request), request.Target,
                       QStringLiteral("The banner's action \"%1\" was not opened").arg(request.Target));
}

void TBannerPresenter::SetCurrent(int index) {
    if (BeforeTurn) BeforeTurn();
    Banners.SetCurrentIndex(index);
    if (TBanner* banner = Banners.Current()) ShowBanner(banner);
}
