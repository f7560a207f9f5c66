/*
 * Holds the word stock for a sample index of programs and turns it into Qt types on request. The
 * texts sit in a constant table of packed literals, one row per category, with the five game
 * categories first. IndexCategories walks the table and unpacks each row through Words and
 * Descriptions, while the two vendor functions unpack lists of their own through Words.
 * DrawLicenceKind stands apart from the table: it turns one random number into a licence kind,
 * with different odds for games and for other programs. Nothing here is cached or changed, so
 * apart from the random source passed in, calls do not affect each other.
 */
#include "tools/sample/IndexCategories.h"

namespace {

// Unpacks a list packed into one literal. The bytes are read as UTF-8, since the Croatian letters
// take more than one byte each. Split keeps empty parts, so a stray bar at the end or a doubled
// bar in the middle would add an empty word to the list, and an empty literal gives a list with
// one empty word rather than an empty list. Spaces around a bar are kept as well. The bar itself
// cannot be part of a word.
QStringList Words(const char* list) { return QString::fromUtf8(list).split('|'); }

// Unpacks in three levels: bars separate the kinds, the equals sign separates a subject from its
// details, and slashes separate the details. "Pustolovina=s više od 40 lokacija/kroz sedam
// poglavlja/s desecima zagonetki" becomes the subject "Pustolovina" with three details. The three
// signs are therefore reserved and cannot be used inside the texts, while commas, spaces and
// hyphens are free. The order of the kinds and of their details is kept as written.
std::vector<TDescriptionKind> Descriptions(const char* list) {
    std::vector<TDescriptionKind> kinds;
    // Words returns a temporary list, which the loop keeps alive until it ends, so the reference
    // to each kind stays valid throughout.
    for (const QString& kind : Words(list)) {
        // Exactly one equals sign is expected in each kind. With none, front and back would be the
        // same part and the subject would serve as its own detail; with two, the text between them
        // would be dropped without notice.
        const QStringList parts = kind.split('=');
        // Splitting the details gives at least one entry, even for an empty text, so a kind that
        // ends right after its equals sign would carry one empty detail.
        kinds.push_back({parts.front(), parts.back().split('/')});
    }
    return kinds;
}

// One row of the table, with its lists still packed. The pointers refer to string literals, which
// live as long as the program, so nothing has to be freed or copied. Rows are filled by position,
// and six of the fields in a run are of the same type, so swapping two lists in a row compiles
// without complaint and mixes up the words. A new field needs a value in the matching place of
// every row.
struct TCategoryText {
    // The name as a reader sees it, in Croatian; it is a single text and is not split.
    const char* Name;
    // True in the first five rows alone. The category for the youngest is marked false although
    // several of its descriptions are of games.
    bool Games;
    // This is chosen per category and does not follow from the games flag: sports games and office
    // tools both use Year, and the category for the youngest uses Sequel although it is not marked
    // as games. Languages and mathematics use None.
    TVersioning Versioning;
    // The values run from 3 to 9 and are relative, not percentages: they add up to 105, of which
    // the game rows hold 32. Adding a row or raising one weight therefore shrinks the share of all
    // the others.
    int Weight;
    // The first words of the Croatian names. Since heads and tails are kept as separate lists, a
    // new head has to read well with each tail of its row, not just with one. The row for action
    // games has 8 heads and 8 tails, so 64 pairs.
    const char* Heads;
    // Tails are not always single words: the row for languages also has phrases such as "za put",
    // which follow a head like "Engleski" as they are.
    const char* Tails;
    // The first words of the English names, which have no agreement to keep. Four entries in the
    // table end in a star, such as "Win*" and "Zip*". Words does not treat the star specially, so
    // it stays in the text and reaches whoever reads the list.
    const char* EnglishHeads;
    // Some words occur among both the heads and the tails of one row, such as "Guard" under
    // security, so a pair can repeat the same word.
    const char* EnglishTails;
    // Kinds of program, each a subject, "=" and its details split by "/".
    const char* Descriptions;
    // Split at bars only, so names with spaces and dots stay whole. The same vendor may stand in
    // several rows, and in a game row as well as a tool row, as one of the graphics vendors does.
    const char* Vendors;
};

// Croatian heads agree with every tail of their line: masculine adjectives before masculine
// nouns, or a noun before a genitive.
const TCategoryText kCategories[] = {
    {"Akcijske igre", true, TVersioning::Sequel, 9, "Zvjezdani|Noćni|Čelični|Ledeni|Vatreni|Olujni|Posljednji|Crni",
     "lovac|ratnik|jurišnik|pilot|odred|orao|osvetnik|komandos", "Star|Night|Steel|Thunder|Cyber|Iron|Neon|Turbo",
     "Raider|Strike|Hunter|Blaster|Runner|Commando|Patrol|Fury",
     "Svemirska pucačina=s 20 misija i tri razine težine/s nadogradnjama broda i oružja/"
     "s golemim matičnim brodovima na kraju razina|"
     "Arkadna pucačina=za jednog ili dva igrača/s tablicom rekorda na internetu/"
     "s bonusima i tajnim razinama|"
     "Pucačina iz prvog lica=s igrom u lokalnoj mreži/u punoj 3D grafici/s uređivačem razina|"
     "Zračna borba=s mlaznjacima i helikopterima/nad otocima i morem/s 30 misija u tri kampanje|"
     "Tenkovska akcija=na razorivom terenu/za do četiri igrača u mreži/s nadogradnjama oklopa|"
     "Akcijska igra iz trećeg lica=s prikradanjem i borbom/u punoj 3D grafici/s uređivačem razina",
     "Nebula Games|Shadowline Ltd.|Vrtlog Games|Orbit Works|Redline Entertainment|"
     "Tornado Studio"},
    {"Logičke igre", true, TVersioning::Sequel, 8, "Šahovski|Zlatni|Čarobni|Mali|Veliki|Kraljevski|Tajni|Drveni",
     "majstor|kvadrat|labirint|toranj|kristal|ključ|mozaik|slagač", "Puzzle|Brain|Magic|Crystal|Logic|Block|Color|Word",
     "Master|Quest|Box|Tower|Lines|Matrix|Garden|Mania",
     "Logička igra=s više od 300 zadataka/s deset razina težine/s uređivačem vlastitih zadataka|"
     "Igra slaganja=za opuštanje nakon posla/s pločicama u 40 rasporeda/"
     "s tablicom najboljih rezultata|"
     "Igra riječi=na hrvatskom jeziku/s rječnikom od 50 000 riječi/"
     "za dva igrača ili protiv računala|"
     "Igra na ploči=protiv računala ili prijatelja/s pet razina težine/"
     "s poništavanjem poteza i savjetima|"
     "Igra spajanja boja=s tri načina igre/za opuštanje nakon posla/s tablicom najboljih rezultata|"
     "Kartaška igra=s pravilima iz cijele Hrvatske/za do četiri igrača/"
     "s poništavanjem poteza i savjetima",
     "Kvarc Soft d.o.o.|Karta Soft|Kamen i drvo|Lumen Games|Pixelmill"},
    {"Strategije", true, TVersioning::Sequel, 6, "Carski|Kraljevski|Gvozdeni|Zlatni|Sjeverni|Morski|Drevni|Veliki",
     "grad|savez|pohod|put|grb|prijestol|rat|trgovac", "Empire|Kingdom|Colony|Battle|Star|Medieval|Harbor|Tribal",
     "Builder|Conquest|Tycoon|Lords|Realms|Command|Frontier|Legacy",
     "Potezna strategija=s diplomacijom i istraživanjem/kroz pet povijesnih razdoblja/"
     "s generatorom slučajnih karata|"
     "Strategija u stvarnom vremenu=s kampanjom od 30 misija/za do osam igrača u mreži/"
     "s tri zaraćena naroda|"
     "Gospodarska simulacija=s trgovinom, porezima i burzom/kroz stotinu godina razvoja/"
     "s generatorom slučajnih karata|"
     "Ratna strategija=na povijesnim bojištima Europe/s kampanjom od 30 misija/"
     "za do osam igrača u mreži|"
     "Simulacija grada=s prometom, strujom i porezima/od sela do metropole/s prirodnim nepogodama|"
     "Trgovačka strategija=na Sredozemlju/s gusarima i lukama/kroz pet povijesnih razdoblja",
     "Jadran Interactive|Brzina Studio d.o.o.|Sjever Games|Arcadia Soft"},
    {"Sportske igre", true, TVersioning::Year, 5,
     "Nogometni|Košarkaški|Teniski|Rukometni|Skijaški|Vaterpolski|Biciklistički|"
     "Automobilistički",
     "menadžer|prvak|kup|izazov|turnir", "Super|Pro|World|Extreme|Ultimate|Real",
     "Soccer|Tennis|Golf|Racing|Snowboard|Hockey|Bowling|Billiards",
     "Sportska simulacija=s licenciranim momčadima i igračima/s prijenosom i komentarom/"
     "s vjernom fizikom|"
     "Menadžerska igra=s karijerom kroz deset sezona/s transferima i financijama kluba/"
     "s hrvatskim ligama|"
     "Arkadna sportska igra=za do četiri igrača na jednom računalu/s podrškom za igraću palicu/"
     "s prvenstvom i kupom|"
     "Natjecateljska igra=s ljestvicom najboljih na internetu/sa 16 terena/"
     "za jednog ili dva igrača",
     "Gamepoint|Brzina Studio d.o.o.|Blue Comet"},
    {"Avanture", true, TVersioning::Sequel, 4, "Izgubljeni|Tajanstveni|Zaboravljeni|Prokleti|Posljednji|Skriveni",
     "otok|dvorac|grad|hram|svjetionik|rudnik|brod", "Lost|Dark|Secret|Ancient|Broken|Silent",
     "Island|Temple|Legacy|Mirror|Crown|Chronicles|Kingdom",
     "Pustolovina=s više od 40 lokacija/kroz sedam poglavlja/s desecima zagonetki|"
     "Grafička avantura=s ručno crtanim pozadinama/s hrvatskim prijevodom/"
     "s glazbom snimljenom u studiju|"
     "Detektivska pustolovina=u Zagrebu tridesetih godina/s desecima tragova i svjedoka/"
     "kroz sedam poglavlja|"
     "Fantastična pustolovina=sa zmajevima i čarobnjacima/s više od 40 lokacija/"
     "s hrvatskim prijevodom|"
     "Horor pustolovina=u napuštenom dvorcu/za hrabre igrače/s glazbom snimljenom u studiju|"
     "Avantura u stilu pokaži i klikni=s desecima zagonetki/s hrvatskim prijevodom/"
     "za cijelu obitelj",
     "Jadran Interactive|Arcadia Soft|Sjever Games|Blue Comet"},
    {"Sustav", false, TVersioning::Release, 8, "Čistač|Upravitelj|Čuvar|Pregled|Ubrzivač|Nadzor|Podešavač",
     "diska|registra|memorije|sustava|procesa|pokretanja|upravljačkih programa",
     "Win*|Turbo|Smart|Easy|Power|Quick|System|Tune*", "Cleaner|Tweak|Doctor|Monitor|Booster|Optimizer|Info|Manager",
     "Alat za održavanje sustava=s automatskim rasporedom rada/s izvješćem o stanju računala/"
     "za Windows 98, 2000 i XP|"
     "Čistač registra=sa sigurnosnom kopijom prije svake promjene/koji pronalazi neispravne unose/"
     "za Windows 98, 2000 i XP|"
     "Nadzorni program=koji prati procesor, memoriju i disk/koji radi neprimjetno u pozadini/"
     "s upozorenjem na pregrijavanje|"
     "Alat za ubrzavanje Windowsa=s jednostavnim čarobnjakom/koji skraćuje podizanje sustava/"
     "sa sigurnosnom kopijom prije svake promjene|"
     "Program za dijagnostiku=s izvješćem o stanju računala/"
     "s popisom sklopovlja i upravljačkih programa/s testom memorije i diska|"
     "Defragmenter diska=koji radi neprimjetno u pozadini/s rasporedom po danima u tjednu/"
     "s prikazom rasporeda datoteka",
     "Bitlab|Tihi kod|Diskon d.o.o."},
    {"Datoteke i arhive", false, TVersioning::Release, 6, "Upravitelj|Pretraživač|Usporedba|Spas|Čuvar|Razdjelnik",
     "datoteka|mapa|arhiva|diskova|kopija", "Zip*|File|Disk|Easy|Swift|Power|Folder|Smart",
     "Master|Commander|Sync|Finder|Splitter|Rescue|Backup|Pack",
     "Upravitelj datoteka=s dva prozora i FTP klijentom/s usporedbom mapa/"
     "s pregledom sadržaja arhiva|"
     "Program za arhiviranje=s podrškom za ZIP, RAR i CAB/sa zaštitom lozinkom/"
     "sa samoraspakiravajućim arhivama|"
     "Alat za sigurnosne kopije=s rasporedom po danima u tjednu/za diskove, diskete i CD-ove/"
     "s čuvanjem starijih inačica|"
     "Program za pretraživanje diska=po imenu, sadržaju i datumu/s pronalaženjem duplikata/"
     "za diskove i mrežne mape|"
     "Alat za oporavak podataka=za slučajno obrisane datoteke/"
     "za diskove, diskete i memorijske kartice/s pregledom prije vraćanja|"
     "Program za usklađivanje mapa=za dva diska ili računala/uz pregled prije svake promjene/"
     "s čuvanjem kopija izmijenjenih datoteka",
     "Diskon d.o.o.|Tihi kod|Bitlab"},
    {"Sigurnost", false, TVersioning::Release, 6, "Štit|Čuvar|Brana|Straža|Oklop|Bedem",
     "sustava|lozinki|privatnosti|pošte|mreže|računala", "Secure|Safe|Total|Guard|Net|Cyber|Privacy|Spy",
     "Shield|Guard|Wall|Lock|Vault|Scanner|Defender|Keeper",
     "Antivirusni program=s tjednim osvježavanjem baze/s provjerom e-pošte pri primanju/"
     "koji provjerava datoteke pri otvaranju|"
     "Osobni vatrozid=koji nadzire promet prema internetu/s pravilima za svaki program/"
     "s upozorenjem na napade|"
     "Program za šifriranje=datoteka i mapa/za slanje povjerljive e-pošte/"
     "sa zaštitom glavnom lozinkom|"
     "Čuvar lozinki=sa šifriranom bazom/s ispunjavanjem obrazaca na webu/"
     "sa zaštitom glavnom lozinkom|"
     "Alat za zaštitu privatnosti=koji briše tragove pregledavanja/"
     "s brisanjem kolačića i povijesti/s trajnim brisanjem datoteka|"
     "Program protiv špijunskih programa=s tjednim osvježavanjem baze/"
     "koji nadzire pokretanje programa/s karantenom za sumnjive datoteke",
     "Štit d.o.o.|Bitlab"},
    {"Preglednici i e-pošta", false, TVersioning::Release, 6, "Brzi|Laki|Mali|Pametni|Sigurni|Vjerni",
     "preglednik|poštar|sandučić|glasnik|čitač|adresar", "Net*|Web|Mail|Fast|Open|Star|Blue|Sky",
     "Browser|Surfer|Explorer|Reader|Post|Navigator|Express|Runner",
     "Preglednik weba=s karticama i brzim biranjem/s blokiranjem skočnih prozora/"
     "za spore modemske veze|"
     "Klijent e-pošte=s više računa i adresarom/s filtrima protiv neželjene pošte/"
     "s provjerom pravopisa|"
     "Dodatak pregledniku=s blokiranjem skočnih prozora/za brže pretraživanje weba/"
     "s prevoditeljem stranica|"
     "Program za preuzimanje=s nastavkom prekinutih preuzimanja/s rasporedom preuzimanja noću/"
     "za spore modemske veze|"
     "Čitač vijesti=za novinske grupe i RSS/s pregledom naslova hrvatskih portala/"
     "s filtrima po temama|"
     "Provjernik pošte=s obavijesti pored sata/za više poštanskih sandučića/"
     "s brisanjem neželjene pošte na poslužitelju",
     "Val Software|Mreža d.o.o."},
    {"Komunikacija", false, TVersioning::Release, 4, "Mrežni|Internetski|Brzi|Mali|Kućni",
     "telefon|razgovor|kanal|glasnik|faks", "Chat|Talk|Net|Voice|Instant|Cyber",
     "Messenger|Phone|Pager|Fax|Link|Box|Line",
     "Program za razgovor=s emotikonima i slanjem datoteka/s popisom prijatelja/"
     "za više mreža odjednom|"
     "Internetski telefon=za razgovore preko mikrofona i slušalica/s imenikom kontakata/"
     "s pozivima na obične telefone|"
     "Klijent za IRC=s više poslužitelja i zapisivanjem/sa skriptama i bojama/"
     "s popisom hrvatskih kanala|"
     "Program za video sastanke=za do osam sudionika/s dijeljenjem ekrana/"
     "za kućne i uredske kamere|"
     "Faks program=za slanje i primanje faksova modemom/s naslovnicama i arhivom/"
     "s ispisom izravno u faks|"
     "Program za SMS poruke=za slanje s računala na mobitel/s imenikom kontakata/"
     "za sve hrvatske mreže",
     "Kanal Soft|Mreža d.o.o.|Val Software"},
    {"Izrada weba", false, TVersioning::Release, 5, "Web|HTML|Mrežni", "urednik|čarobnjak|kist|graditelj|majstor",
     "Web|HTML|Page|Site|Net|CSS|Fresh|Quick", "Builder|Edit|Studio|Writer|Designer|Pad|Forge|Publisher",
     "Urednik HTML-a=s bojanjem koda i predlošcima/s pregledom u tri preglednika/"
     "s provjerom ispravnosti koda|"
     "Program za izradu stranica=bez poznavanja HTML-a/s gotovim predlošcima/u pet koraka|"
     "Alat za web dizajnere=s gotovim gumbima i natpisima/s izradom animiranih GIF-ova/"
     "s paletom sigurnih boja|"
     "FTP klijent=s prijenosom samo izmijenjenih datoteka/s nastavkom prekinutog prijenosa/"
     "s više poslužitelja|"
     "Urednik stilova=s vizualnim uređivanjem/s pregledom u tri preglednika/s bojanjem koda|"
     "Provjernik poveznica=koji pronalazi neispravne poveznice/"
     "s mjerenjem brzine učitavanja stranica/s izvješćem za cijelo web-mjesto",
     "Typeline|Ured plus d.o.o."},
    {"Glazba", false, TVersioning::Release, 6, "Zvučni|Glazbeni|Digitalni|Mali|Kućni|Ritmički",
     "studio|svirač|mikser|bubnjar|snimač|orkestar", "Audio|Music|Sound|MP3|Beat|Wave|Tune|Jukebox",
     "Studio|Player|Mixer|Lab|Box|Editor|Recorder|Station",
     "Reproduktor glazbe=s ekvilizatorom i maskama/s popisima pjesama/za MP3, WAV i OGG datoteke|"
     "Program za snimanje zvuka=s mikrofona ili linijskog ulaza/s izravnim spremanjem u MP3/"
     "s uklanjanjem šuma|"
     "Glazbeni urednik=s efektima jeke i eha/s rezanjem i spajanjem pjesama/"
     "za MP3, WAV i OGG datoteke|"
     "Program za miješanje zvuka=s osam kanala/s efektima jeke i kompresije/za kućni studio|"
     "Pretvarač audio formata=za MP3, WAV i OGG datoteke/s dohvatom naziva pjesama s interneta/"
     "sa skupnom obradom|"
     "Program za skladanje=s notnim zapisom i MIDI podrškom/s bubnjevima i pratnjom/s ispisom nota",
     "Audioline|Zvuk i slika d.o.o.|Melodija obrt"},
    {"Video", false, TVersioning::Release, 4, "Kućni|Filmski|Digitalni|Video|Mali",
     "studio|montažer|snimač|reproduktor|album", "Video|Movie|Film|DVD|Clip|Cine",
     "Works|Cut|Player|Edit|Converter|Director|Lab|Box",
     "Program za montažu videa=s prijelazima i naslovima/sa snimanjem na CD/s glazbenom podlogom|"
     "Reproduktor videa=za DVD, VCD i AVI/s podnaslovima i hrvatskim slovima/"
     "s prikazom preko cijelog ekrana|"
     "Pretvarač video formata=za AVI, MPEG i WMV/za mobitele i džepna računala/sa skupnom obradom|"
     "Program za snimanje ekrana=za upute i prezentacije/sa zvukom s mikrofona/s izvozom u AVI|"
     "Alat za podnaslove=s usklađivanjem s filmom/s provjerom pravopisa/s hrvatskim slovima|"
     "Program za video albume=s fotografijama i glazbom/s prijelazima za TV/sa snimanjem na CD",
     "Framecut|Zvuk i slika d.o.o."},
    {"Grafika", false, TVersioning::Release, 6, "Čarobni|Digitalni|Brzi|Mali|Pametni|Šareni",
     "kist|preglednik|album|crtač|skener|fotograf", "Photo|Paint|Pixel|Image|Vector|Pic|Art|Color",
     "Studio|Viewer|Lab|Draw|Craft|Works|Editor|Desk",
     "Program za obradu fotografija=sa slojevima i filtrima/s uklanjanjem crvenih očiju/"
     "s izradom panorama|"
     "Preglednik slika=s dijaprojekcijom i skupnom obradom/s pregledom sličica cijele mape/"
     "za sve poznate formate|"
     "Program za vektorsko crtanje=s izvozom u EPS i SVG/za logotipe i ilustracije/"
     "s gotovim predlošcima za tisak|"
     "Program za 3D modeliranje=sa sjenama i teksturama/s animacijom scena/s gotovim modelima|"
     "Alat za snimke ekrana=sa strelicama i natpisima/za prozor ili dio ekrana/s izravnim ispisom|"
     "Program za crtanje=s 40 kistova i paletom boja/sa slojevima i filtrima/za djecu i odrasle",
     "Pixelmill|Vertex Lab|Typeline"},
    {"Uredski alati", false, TVersioning::Year, 7, "Kućni|Osobni|Porezni|Poslovni|Uredski|Obiteljski",
     "knjigovođa|savjetnik|planer|adresar|blagajnik|rokovnik", "Office|Easy|Smart|Money|Text|Quick|Business|Home",
     "Planner|Writer|Calc|Organizer|Budget|Invoice|Notes|Desk",
     "Program za kućni budžet=s grafovima potrošnje/s izvozom u Excel/s podsjetnicima za račune|"
     "Uređivač teksta=s hrvatskim pravopisom/s izvozom u Word i PDF/s predlošcima dopisa|"
     "Program za izdavanje računa=prema hrvatskim poreznim propisima/za male tvrtke i obrte/"
     "s ispisom na pisač i u PDF|"
     "Osobni rokovnik=s podsjetnicima i alarmima/s kalendarom blagdana/s usklađivanjem s mobitelom|"
     "Tablični kalkulator=s grafovima i funkcijama/s izvozom u Excel/za kućne i uredske izračune|"
     "Program za vođenje imenika=s ispisom naljepnica/s rođendanima i podsjetnicima/"
     "s izvozom u Word i Excel",
     "Ured plus d.o.o.|Brojka d.o.o."},
    {"Jezici", false, TVersioning::None, 4, "Engleski|Njemački|Talijanski|Francuski|Španjolski|Ruski",
     "rječnik|tečaj|govornik|učitelj|za put|za svakoga", "Lingo|Word|Speak|Vocab|Language|Talk",
     "Master|Trainer|Coach|Tutor|Pro|Builder",
     "Tečaj stranog jezika=s izgovorom izvornog govornika/u 30 lekcija s testovima/"
     "s vježbama slušanja|"
     "Dvojezični rječnik=s više od 80 000 riječi/s primjerima uporabe/"
     "s izgovorom izvornog govornika|"
     "Program za učenje riječi=s ponavljanjem u pravim razmacima/s tisuću slikovnih kartica/"
     "za osnovnu i srednju školu|"
     "Vježbe izgovora=s ocjenom izgovora preko mikrofona/s izvornim govornicima/"
     "za poslovne ljude i putnike|"
     "Jezični priručnik=s gramatikom i vježbama/za poslovne ljude i putnike/"
     "za osnovnu i srednju školu|"
     "Slikovni rječnik=za djecu i početnike/s izgovorom izvornog govornika/s tisuću slika",
     "Učilica d.o.o.|Slovo obrt"},
    {"Matematika i fizika", false, TVersioning::None, 3, "Mali|Veliki|Školski|Zvjezdani|Brzi|Pametni",
     "računar|geometar|fizičar|kalkulator|planetarij|laboratorij", "Math|Geo|Physics|Algebra|Graph|Star",
     "Lab|Tutor|Plot|Wizard|Explorer|Calc",
     "Program za vježbanje matematike=za osnovnu i srednju školu/s rješenjima korak po korak/"
     "s bodovima i diplomama|"
     "Simulacija fizikalnih pokusa=s njihalima, polugama i strujnim krugovima/"
     "za osnovnu i srednju školu/s grafovima mjerenja|"
     "Crtač grafova funkcija=u 2D i 3D prikazu/s derivacijama i nultočkama/s ispisom na pisač|"
     "Planetarij na računalu=za bilo koji datum i mjesto/sa zviježđima i planetima/"
     "s pomrčinama Sunca i Mjeseca|"
     "Znanstveni kalkulator=s mjernim jedinicama i konstantama/s poviješću računa/"
     "s razlomcima i matricama|"
     "Program za geometrijske konstrukcije=sa šestarom i ravnalom na ekranu/"
     "s dokazima korak po korak/za osnovnu i srednju školu",
     "Učilica d.o.o.|Vertex Lab|Brojka d.o.o."},
    {"Za najmlađe", false, TVersioning::Sequel, 4, "Veseli|Mali|Šareni|Pametni|Razigrani|Čarobni",
     "vrt|vrtić|medo|zec|brojač|crtač|pjevač", "Kiddy|Happy|Tiny|Funny|Bunny|Teddy",
     "Zoo|Paint|Letters|Numbers|Farm|World",
     "Obrazovna igra za predškolce=uz slike, zvuk i pjesmice/s pohvalama i nagradama/"
     "za djecu od četiri do osam godina|"
     "Bojanka na računalu=sa stotinu slika/s ispisom na pisač/s čarobnim kistovima|"
     "Igra učenja slova=uz slike, zvuk i pjesmice/s glasom pripovjedača/"
     "za djecu od četiri do osam godina|"
     "Igra učenja brojeva=sa životinjama s farme/s pohvalama i nagradama/za brojanje do sto|"
     "Glazbena igra za djecu=s instrumentima iz cijelog svijeta/s dječjim pjesmicama/"
     "za djecu od četiri do osam godina|"
     "Zbirka slagalica=sa životinjama iz šume i mora/od 6 do 48 dijelova/s pohvalama i nagradama",
     "Pčelica d.o.o.|Učilica d.o.o.|Melodija obrt"},
    {"Programiranje", false, TVersioning::Release, 4, "Programerski|Mali|Brzi|Vizualni",
     "urednik|prevoditelj|pomoćnik|alat|studio", "Code|Dev|Script|Pascal|Basic|Debug|Byte|Syntax",
     "Edit|Forge|Pad|Builder|Lab|Kit|Tools|Works",
     "Urednik izvornog koda=s bojanjem sintakse i makronaredbama/za C, C++ i Pascal/"
     "s usporedbom datoteka|"
     "Razvojna okolina=za C i C++/s ugrađenim programom za praćenje pogrešaka/"
     "s izradom sučelja mišem|"
     "Prevoditelj za Pascal=s primjerima za početnike/s bibliotekom za grafiku/za DOS i Windows|"
     "Alat za praćenje pogrešaka=za C, C++ i Pascal/s pregledom memorije/"
     "s praćenjem korak po korak|"
     "Program za izradu instalacija=s čarobnjakom/s deinstalacijom/na hrvatskom i engleskom|"
     "Okolina za skriptne jezike=za Perl, Python i PHP/s bojanjem sintakse/"
     "s primjerima za početnike",
     "Codeforge|Softwise|Tihi kod"},
};

}  // namespace

// Builds a fresh list on every call, one entry per row and in the order of the table, so the
// position in the result equals the position of the row. All the splitting is done again each
// time, so a caller that needs the categories repeatedly does better to keep the result. The
// entries own their strings and do not point back into the table.
std::vector<TIndexCategory> IndexCategories() {
    std::vector<TIndexCategory> categories;
    // The values are given by position and must follow the order of the members of TIndexCategory.
    // Several neighbours are string lists of the same type, so a changed order there would go
    // unnoticed by the compiler.
    for (const TCategoryText& c : kCategories)
        categories.push_back({QString::fromUtf8(c.Name), c.Games, c.Versioning, c.Weight, Words(c.Heads),
                              Words(c.Tails), Words(c.EnglishHeads), Words(c.EnglishTails),
                              Descriptions(c.Descriptions), Words(c.Vendors)});
    return categories;
}

// Covers each vendor named in the game rows of the table, plus one that appears in no row. The
// list is written out by hand and not gathered from the table, so a vendor added to a game row has
// to be added here too if the two are to stay in step. No name appears twice, and none is shared
// with ToolVendors.
QStringList GameVendors() {
    return Words(
        "Nebula Games|Brzina Studio d.o.o.|Jadran Interactive|Kovač Software|Shadowline Ltd.|"
        "Vrtlog Games|Pixelmill|Orbit Works|Lumen Games|Kvarc Soft d.o.o.|Karta Soft|"
        "Kamen i drvo|Redline Entertainment|Blue Comet|Gamepoint|Sjever Games|Arcadia Soft|"
        "Tornado Studio");
}

// Unlike the list for games, this is not a superset of the table: four of its nine names also
// appear in rows for tools, the other five stand only here, and many vendors from those rows are
// absent. It cannot be used to check whether a vendor in the table is known.
QStringList ToolVendors() {
    return Words(
        "Bitlab|Tihi kod|Diskon d.o.o.|Mala radionica|Softwise|Datalink|Infobit d.o.o.|"
        "Sunrise Software|Greenleaf Soft");
}

// Draws a licence kind from 0 to 3. The limits are cumulative, so each must be larger than the one
// before it, and the width of a band is the difference between two neighbours. Moving one limit
// changes the odds of the kinds on both sides of it.
int DrawLicenceKind(TSampleRandom& random, bool games) {
    // Drawn once and before the games flag is looked at, so both cases take the same number of
    // draws and the flag does not shift what the random source gives later callers.
    const int roll = random.Between(0, 99);
    // For games the bands are 0 to 44, 45 to 74, 75 to 93 and 94 to 99, which is 45, 30, 19 and 6
    // of the hundred values. A roll of 20 gives 0 here.
    if (games) return roll < 45 ? 0 : roll < 75 ? 1 : roll < 94 ? 2 : 3;
    // For other programs the widths are 17, 43, 34 and 6, so kind 1 leads instead of kind 0, and
    // the same roll of 20 gives 1. Kind 3 keeps the same band in both cases.
    return roll < 17 ? 0 : roll < 60 ? 1 : roll < 94 ? 2 : 3;
}
