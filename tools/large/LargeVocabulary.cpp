/*
 * Composes program records from pools of words that the constructor converts once. A caller draws
 * a category position, looks it up in Categories() and hands that category to DrawProgram, which
 * builds title, vendor, description, licence and price in turn. Drawing leaves the vocabulary
 * unchanged; what moves on is the caller's random generator, so the number and order of draws here
 * shape the records that come later.
 */
#include "tools/large/LargeVocabulary.h"

#include <algorithm>

#include "tools/common/CheckedTable.h"

namespace {

TWordPool Pool(const QStringList& words) {
    TWordPool pool;
    for (const QString& word : words) pool.Words.push_back(CatalogueBytes(word));
    return pool;
}

// The bar separates the words, so a word cannot contain one, and a bar at the end of a list would
// add an empty word.
TWordPool Pool(const char* list) { return Pool(QString::fromUtf8(list).split('|')); }

// Sentences that follow the opening of a description; none of them holds the keyword, so the
// keyword's share of the index is exactly the share drawn for it.
const char* const kGameSentences =
    "Igra podržava Direct3D i OpenGL te radi i na starijim grafičkim karticama.|"
    "Na disku je probna inačica s prve dvije razine, a punu igru možete naručiti.|"
    "Za igru je potrebno najmanje 64 MB radne memorije i 3D grafička kartica.|"
    "Uz igru dolazi uređivač kojim možete izraditi vlastite misije.|"
    "Glazbu je skladao domaći autor, a zvučni efekti snimljeni su u studiju.|"
    "Igra se tipkovnicom, mišem ili igraćom palicom.|"
    "Napredak se sprema sam na kraju svake razine.|"
    "Recenziju igre pročitajte u ovom broju časopisa.|"
    "Mrežna igra podržava do osam igrača preko lokalne mreže ili interneta.|"
    "Tri razine težine prilagođavaju igru početnicima i iskusnim igračima.|"
    "Na tablici rekorda usporedite se s igračima iz cijelog svijeta.|"
    "Kampanja traje dvadesetak sati, a nakon nje otključava se tajna razina.";
// The adjacent literals join into one string, so the bar closing a line is what keeps its sentence
// apart from the next.
const char* const kToolSentences =
    "Program je preveden na hrvatski jezik, a uz njega dolazi i priručnik.|"
    "Probna inačica radi 30 dana bez ograničenja, a zatim traži registraciju.|"
    "Nova inačica donosi brže učitavanje, manje pogrešaka i osvježeno sučelje.|"
    "Sučelje je jednostavno i pregledno, pa se u njemu snalaze i početnici.|"
    "Sve postavke možete spremiti i prenijeti na drugo računalo.|"
    "Program zauzima malo mjesta na disku i ne usporava rad računala.|"
    "Podržava rad s više dokumenata istodobno i povlačenje mišem.|"
    "Registrirani korisnici godinu dana dobivaju besplatne nadogradnje.|"
    "Uz program je priložen niz primjera za brzi početak rada.|"
    "Radi na sustavima Windows 95, 98, Me, NT, 2000 i XP.|"
    "Pomoć je dostupna iz programa pritiskom na tipku F1.|"
    "Instalaciju vodi čarobnjak u nekoliko jednostavnih koraka.";
// Mixed into games and tools alike, about one draw in five, so the wording has to suit both.
const char* const kCommonSentences =
    "Više o programu pročitajte u rubrici Na disku.|"
    "Proizvođač na svojim stranicama nudi besplatnu podršku.|"
    "Program je na disk uvršten na zahtjev čitatelja.|"
    "Prethodne inačice korisnici su vrlo dobro prihvatili.|"
    "Uz ovaj broj časopisa dobivate i popust pri kupnji pune inačice.";
// Each holds the keyword once, in the forms a search must find whatever the letter case.
const char* const kKeywordSentences =
    "Dodatak Galaksija donosi nove razine i teme za radnu površinu.|"
    "Uz program stiže zbirka pozadina s prizorima galaksija i maglica.|"
    "Cijela galaksija stane u nekoliko klikova mišem.|"
    "Posebno izdanje GALAKSIJA uključuje dodatne sadržaje i priručnik.";

std::string Number(int n) { return std::to_string(n); }

}  // namespace

// The pool must hold at least one word: an empty one would ask for a number between 0 and -1. The
// result refers into the pool and lasts as long as the pool's words are left alone.
const std::string& TWordPool::Pick(TSampleRandom& random) const {
    return Words[static_cast<size_t>(random.Between(0, static_cast<int>(Words.size()) - 1))];
}

TLargeVocabulary::TLargeVocabulary()
    : gameSentences_(Pool(kGameSentences)),
      toolSentences_(Pool(kToolSentences)),
      commonSentences_(Pool(kCommonSentences)),
      keywordSentences_(Pool(kKeywordSentences)),
      gameVendors_(Pool(GameVendors())),
      toolVendors_(Pool(ToolVendors())),
      demoPrices_(Pool("100 kn|129 kn|149 kn|199 kn|249 kn|299 kn|29 USD|39,95 USD|49 USD|45 EUR")),
      sharewarePrices_(Pool("9 USD|14,95 USD|19,95 USD|24 USD|25 EUR|20 kn|49 kn|49,90 kn|99 kn")),
      otherPrices_(Pool("besplatno|uz časopis|nije navedeno")) {
    // Running total of the weights: weights 3, 1 and 2 are stored as 3, 4 and 6, which lets
    // DrawCategory search instead of adding up.
    int sum = 0;
    for (const TIndexCategory& source : IndexCategories()) {
        TLargeCategory category;
        category.Name = CatalogueBytes(source.Name);
        category.Games = source.Games;
        category.Versioning = source.Versioning;
        category.Weight = source.Weight;
        category.Heads = Pool(source.Heads);
        category.Tails = Pool(source.Tails);
        category.EnglishHeads = Pool(source.EnglishHeads);
        category.EnglishTails = Pool(source.EnglishTails);
        category.Vendors = Pool(source.Vendors);
        // One opening for each pair of subject and detail, so two subjects with three details
        // apiece give six sentences. A subject with more details is therefore drawn more often.
        for (const TDescriptionKind& kind : source.Descriptions)
            for (const QString& detail : kind.Details)
                category.Openings.Words.push_back(CatalogueBytes(kind.Subject + ' ' + detail + '.'));
        // Both vectors grow together, since DrawCategory finds a position in weightSums_ that
        // callers use in categories_.
        categories_.push_back(std::move(category));
        weightSums_.push_back(sum += source.Weight);
    }
}

// The first running total not below the roll marks the category. With totals 3, 4 and 6, rolls 1
// to 3 give position 0, roll 4 gives 1, and 5 or 6 give 2, in proportion to the weights 3, 1 and
// 2. A category of weight 0 repeats the total before it and is not reached. There must be at least
// one category, as back() is read unchecked.
int TLargeVocabulary::DrawCategory(TSampleRandom& random) const {
    const int roll = random.Between(1, weightSums_.back());
    return static_cast<int>(std::lower_bound(weightSums_.begin(), weightSums_.end(), roll) - weightSums_.begin());
}

TLargeProgram TLargeVocabulary::DrawProgram(TSampleRandom& random, const TLargeCategory& category, int year,
                                            int shortest, int longest, TKeyword keyword) const {
    TLargeProgram program;

    // Half the titles are Croatian, half English; an English head ending in "*" is written
    // together with its tail.
    if (keyword == TKeyword::Title) {
        // Written with a capital, unlike kLargeKeyword, so a search has to ignore letter case to
        // find it.
        program.Title = "Galaksija " + category.EnglishTails.Pick(random);
    } else if (random.Chance(0.5)) {
        program.Title = category.Heads.Pick(random) + ' ' + category.Tails.Pick(random);
    } else {
        std::string head = category.EnglishHeads.Pick(random);
        // With the tail "Base", a head "Data*" gives "DataBase" and a head "Data" gives "Data
        // Base". back() needs a head that is not empty.
        const bool joined = head.back() == '*';
        if (joined) head.pop_back();
        program.Title = head + (joined ? "" : " ") + category.EnglishTails.Pick(random);
    }
    // The suffix comes after whichever title was chosen, the keyword's included: "3" for a sequel,
    // "4.7" for a release, "2014" for a year. Sequel numbers begin at 2, and about six in ten such
    // titles go without one.
    switch (category.Versioning) {
        case TVersioning::None: break;
        case TVersioning::Sequel:
            if (random.Chance(0.4)) program.Title += ' ' + Number(random.Between(2, 5));
            break;
        case TVersioning::Release:
            program.Title += ' ' + Number(random.Between(1, 9)) + '.' + Number(random.Between(0, 9));
            break;
        case TVersioning::Year: program.Title += ' ' + Number(year); break;
    }

    const TWordPool& vendors = category.Games ? gameVendors_ : toolVendors_;
    // Seven times in ten the vendor is one of the category's own, otherwise one from the wider
    // list for games or tools.
    program.Vendor = random.Chance(0.7) ? category.Vendors.Pick(random) : vendors.Pick(random);

    // An opening sentence, the keyword's sentence when it goes here, then sentences of the
    // kind until a length drawn from the lower third of the range is passed.
    std::string& text = program.Description;
    text = category.Openings.Pick(random);
    if (keyword == TKeyword::Description) text += ' ' + keywordSentences_.Pick(random);
    // For the range 150 to 250 the target lies between 150 and 183, because 100 / 3 is cut to 33.
    // The last sentence added usually carries the text past it, towards the longest.
    const int target = random.Between(shortest, shortest + (longest - shortest) / 3);
    const TWordPool& kindSentences = category.Games ? gameSentences_ : toolSentences_;
    // A pass either lengthens the text or counts a miss, so the loop ends even when no sentence
    // fits. Misses add up over the whole description, not in a row; after eight the text stays as
    // it is, perhaps short of the target. With 160 bytes written and a limit of 250, a sentence of
    // 95 is a miss: 160 + 1 for the space + 95 makes 256.
    for (int misses = 0; static_cast<int>(text.size()) < target && misses < 8;) {
        const std::string& next = random.Chance(0.8) ? kindSentences.Pick(random) : commonSentences_.Pick(random);
        // Each sentence once, and nothing past the longest.
        if (text.find(next) != std::string::npos || static_cast<int>(text.size() + 1 + next.size()) > longest) {
            ++misses;
            continue;
        }
        text += ' ' + next;
    }

    // Games come mostly as demos, tools mostly as shareware or freeware.
    const int kind = DrawLicenceKind(random, category.Games);
    program.Demo = kind == 0;
    // One demo in ten is marked as shareware too, yet keeps a demo's price. The extra draw is made
    // for demos alone, as || and && stop early.
    program.Shareware = kind == 1 || (kind == 0 && random.Chance(0.1));
    program.Freeware = kind == 2;
    program.Ostalo = kind == 3;
    program.Price = kind == 0   ? demoPrices_.Pick(random)
                    : kind == 1 ? sharewarePrices_.Pick(random)
                    : kind == 2 ? std::string("besplatno")
                                : otherPrices_.Pick(random);
    return program;
}
