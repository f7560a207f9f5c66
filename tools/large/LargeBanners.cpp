/*
 * Turns a fixed list of texts into banners with a link, a duration and a painted picture. An
 * entry's place in the list decides its duration and the last number given to LargeBannerPicture,
 * so the result is the same for the same list, but moving an entry changes both.
 */
#include "tools/large/LargeBanners.h"

#include "tools/large/LargePictures.h"

namespace {

struct TBannerText {
    const char* Hint;
    const char* Site;
    const char* Button;
};

const TBannerText kBanners[] = {
    {"Pretplatite se na Lumoru i uštedite 30%", "lumora.hr/pretplata", "Pretplata"},
    {"Antivirusni štit: isprobajte ga 30 dana besplatno", "stit.hr/proba", "Proba"},
    {"Brzi internet: ADSL od 99 kn mjesečno", "mreza.hr/adsl", "Saznajte"},
    {"Nova strategija Carstvo na moru u trgovinama", "jadran-interactive.hr/carstvo", "Naruči"},
    {"Računala po mjeri uz dostavu na kućnu adresu", "bitlab.hr/racunala", "Ponuda"},
    {"Tečajevi programiranja za početnike i napredne", "codeforge.hr/tecajevi", "Upisi"},
    {"Monitori od 17 inča po sniženoj cijeni", "infobit.hr/monitori", "Kupi"},
    {"Igre za cijelu obitelj na jednom disku", "lumengames.hr/obitelj", "Pogledaj"},
    {"Uredski paket na hrvatskom jeziku", "softwise.hr/ured", "Proba"},
    {"Web hosting s domenom već od 49 kn", "datalink.hr/hosting", "Naruči"},
    {"Natječaj za najbolju domaću igru godine", "lumora.hr/natjecaj", "Prijava"},
    {"Digitalni fotoaparati uz popust čitateljima", "foto-centar.hr/akcija", "Akcija"},
    {"Sigurnosne kopije bez brige, svaki dan", "diskon.hr/kopije", "Saznajte"},
    {"Učite engleski uz računalo, sat dnevno", "lingo.hr/engleski", "Počnite"},
    {"Mrežne igre u klubu: turnir svake subote", "gamepoint.hr/turnir", "Prijava"},
    {"Pisači i tinte po najpovoljnijim cijenama", "tinta.hr/ponuda", "Ponuda"},
    {"Zvučnici i slušalice za pravi doživljaj igre", "zvuk.hr/igre", "Kupi"},
    {"Stari brojevi Lumore s diskovima u arhivi", "lumora.hr/arhiva", "Arhiva"},
    {"Mobilni internet za putovanja po Hrvatskoj", "mreza.hr/mobilni", "Saznajte"},
    {"Knjige o računalima uz 20% popusta", "knjizara-bit.hr/popust", "Katalog"},
};

}  // namespace

std::vector<TLargeBanner> LargeBanners() {
    std::vector<TLargeBanner> banners;
    // The position drives the duration: 0 gives 3000, 4 gives 3000 + 5000 = 8000, and 5 gives 3000
    // + 6250 % 5250 = 4000. Both factors are multiples of 250, so the remainder never exceeds
    // 5000, and it repeats only after 21 positions, so the twenty durations all differ.
    int position = 0;
    for (const TBannerText& text : kBanners) {
        const QString hint = QString::fromUtf8(text.Hint);
        // Durations step through 3 to 8 seconds so the rotation's timing varies.
        banners.push_back({hint, "http://www." + QString::fromUtf8(text.Site), 3000 + (position * 1250) % 5250,
                           LargeBannerPicture(hint, QString::fromUtf8(text.Button), position * 47)});
        ++position;
    }
    return banners;
}
