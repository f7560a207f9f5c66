/*
 * Turns pipe-separated tables, held as raw strings in the code, into the groups, categories and
 * programs of the sample disc. One function per category group hands each category's table to a
 * common parser and wraps the resulting programs in nested aggregates; the public function at the
 * end joins the groups and adds the index entry. Nothing is cached or shared, so each call parses
 * the tables afresh and returns data the caller owns. SampleIndexRecords walks these groups in
 * order to write this disc's records, so names, titles and row order here also shape the index.
 */
#include "tools/sample/SampleCatalogue.h"

#include <QStringList>
#include <stdexcept>

namespace {

// One program a line: title|vendor|site|description|price|licence letters ("-" for none).
std::vector<TSampleProgram> Programs(const char* lines) {
    // Programs keep the order of their rows, and rows with the same title stay separate entries.
    // Text with no rows gives an empty list, not an error.
    std::vector<TSampleProgram> programs;
    // The tables start with a line break right after the opening of the raw string and end with
    // one before its close, so splitting yields an empty part at either end. Skipping these
    // matters: an empty part would count as one field and fail the check below. A line holding
    // only spaces isn't skipped and does fail it. The bytes are read as UTF-8, so the source must
    // stay in that encoding for letters such as č and š to survive.
    for (const QString& line : QString::fromUtf8(lines).split('\n', Qt::SkipEmptyParts)) {
        // Trimming drops blanks at the ends of the row, so a stray one can't cling to the licence
        // letters and defeat the comparison with "-". Empty fields are kept here, unlike empty
        // lines above: "Tenkovi 2003|Kovač Software||..." has no site, yet still splits into six
        // fields with f[2] empty. There is no escape for the bar, so a description containing one
        // would make seven fields.
        const QStringList f = line.trimmed().split('|');
        // This must come before the indexing below, which relies on f[0] to f[5] being there.
        // Nothing in this file catches the exception, so a single malformed row means SampleGroups
        // returns no catalogue at all. The message carries the whole row, which is enough to find
        // it in the tables. Only the number of fields is checked, not what they hold.
        if (f.size() != 6) throw std::runtime_error("bad sample line: " + line.toStdString());
        // The values fill TSampleProgram by position. As every field is a QString, swapping two
        // columns would still compile and silently mix up the data. A licence of "-" becomes an
        // empty string, meaning no flags, and Record then writes "no" in all four licence columns.
        // Two letters set two flags: "sf" for Domino klub gives demo no, shareware yes, freeware
        // yes, ostalo no. Unknown letters pass through unnoticed, and none of the index columns
        // shows them.
        programs.push_back({f[0], f[1], f[2], f[3], f[4], f[5] == "-" ? QString() : f[5]});
    }
    return programs;
}

// Builds the games group; the other category groups follow the same pattern. The category names
// are keys as well as labels: CategoryPosition looks for an exact match among the index categories
// and throws if there is none, so a name changed here has to change there too. Titles matter in
// the same way, since AddEarlierProducts passes over a generated name that equals one of them. A
// table ends at the first closing parenthesis followed by a double quote, so no description may
// contain that pair.
TSampleGroup Games() {
    // The braces fill TSampleGroup by position: name, group type, folder, icon, categories. Each
    // category in turn gives its name, folder, kind of picture and programs. Group type 0 marks a
    // group with categories. The folders nest, so the action games belong under install, then
    // igre, then akcija. Folder names are kept to plain lower-case ASCII and need not resemble the
    // displayed name.
    return {"Igre",
            0,
            "igre",
            TIconKind::Joystick,
            {
                {"Akcijske igre", "akcija", TShotKind::Arcade, Programs(R"(
Zvjezdani lovac|Nebula Games|nebulagames.com|Svemirska pucačina s 24 misije, nadogradnjama broda i završnim obračunom s matičnim brodom.|19,95 USD|d
Tunelski trkač|Brzina Studio d.o.o.|brzina.hr|Vožnja kroz neonske tunele pri sve većoj brzini. Skupljajte energiju i izbjegavajte zapreke.|49 kn|s
Gusarska obala|Jadran Interactive|jadran-interactive.hr|Pomorska akcija na Jadranu: branite luke od gusara i opremite svoju galiju topovima.|149 kn|d
Robo arena|Kovač Software|kovacsoft.hr|Borbe robota u areni za jednog ili dva igrača za istom tipkovnicom.|besplatno|f
Noćna patrola|Shadowline Ltd.|shadowline.com|Prikradanje kroz skladište puno stražara. Šest razina i uređivač vlastitih mapa.|15 USD|s
Helikopterski spas|Vrtlog Games|vrtlog.hr|Spašavajte planinare iz snježnih oluja u 18 sve zahtjevnijih akcija.|79 kn|d
Buba skok|Pixelmill|pixelmill.com|Platformska igra s bubom koja skače preko lišća, kapljica i paukovih mreža.|besplatno|f
Asteroidna oluja|Orbit Works|orbitworks.com|Klasično razbijanje asteroida u novom ruhu, s tablicom najboljih rezultata na internetu.|10 USD|s
Tenkovi 2003|Kovač Software||Tenkovske bitke na razorivom terenu za do četiri igrača u mreži.|99 kn|o
)")},
                {"Logičke igre", "logika", TShotKind::Board, Programs(R"(
Šahovski majstor|Kvarc Soft d.o.o.|kvarcsoft.hr|Šah protiv računala s deset razina težine, analizom partija i bazom od 2000 otvaranja.|99 kn|s
Križaljkaš|Slovo obrt|slovo.hr|Hrvatske križaljke, osmosmjerke i sudoku s više od 500 zadataka.|59 kn|s
Mozaik|Pixelmill|pixelmill.com|Slažite slike od stotina kamenčića u igri za opuštanje nakon posla.|besplatno|f
Kocke i boje|Lumen Games|lumengames.com|Spajajte tri ili više kocaka iste boje prije nego što stupac dosegne vrh.|12 USD|s
Pasijans zbirka|Karta Soft|kartasoft.hr|Šezdeset pasijansa, od Klondikea do Pauka, s poništavanjem poteza i savjetima.|39 kn|s
Labirint|Vrtlog Games|vrtlog.hr|Vodite kuglicu kroz 80 labirinata s vratima, ključevima i pokretnim zidovima.|besplatno|f
Sokoban deluxe|Orbit Works|orbitworks.com|Gurajte sanduke na mjesta u 300 zagonetki, od jednostavnih do vrlo teških.|9 USD|d
Bridž učitelj|Karta Soft|kartasoft.hr|Naučite licitaciju i igru bridža uz tri računalna suigrača.|129 kn|d
Go za početnike|Kamen i drvo|kamenidrvo.org|Igra go na pločama 9x9, 13x13 i 19x19 s objašnjenjem svakog poteza.|besplatno|f
Mahjong vrt|Lumen Games|lumengames.com|Uklanjajte parove pločica u 40 rasporeda uz kinesku glazbu u pozadini.|14,95 USD|s
Domino klub|Kvarc Soft d.o.o.|kvarcsoft.hr|Domino za dva do četiri igrača, s pravilima iz Dalmacije i Slavonije.|29 kn|sf
Memorija|Pčelica d.o.o.|pcelica.hr|Okrećite kartice i pronađite parove sličica. Tri veličine ploče.|besplatno|f
Tangram|Kamen i drvo|kamenidrvo.org|Sedam likova i 400 silueta koje treba složiti. Crtajte i vlastite zadatke.|besplatno|f
Reversi|Nebula Games|nebulagames.com|Preokrenite protivnikove pločice na ploči 8x8; računalo igra u pet razina.|5 USD|s
Zagonetni sat|Slovo obrt||Svakog dana nova logička zagonetka, s rješenjima i bodovanjem.|45 kn|-
Kvadrati|Pixelmill|pixelmill.com|Zatvorite što više kvadrata povlačeći crte. Igra za dvoje ili protiv računala.|besplatno|f
)")},
                {"Strategije", "strategije", TShotKind::Map, Programs(R"(
Carstvo na moru|Jadran Interactive|jadran-interactive.hr|Gradite luke, trgujte solju i vinom i branite kolonije duž jadranske obale.|199 kn|d
Tvrđava|Shadowline Ltd.|shadowline.com|Obrana srednjovjekovne utvrde: zidovi, strijelci i zalihe za dugu opsadu.|25 USD|d
Grad na rijeci|Brzina Studio d.o.o.|brzina.hr|Planirajte grad od sela do metropole, s prometom, strujom i porezima.|129 kn|s
Galaktička federacija|Nebula Games|nebulagames.com|Potezna strategija osvajanja 60 planeta, s diplomacijom i istraživanjem.|29 USD|d
Farma|Pčelica d.o.o.|pcelica.hr|Vodite obiteljsko gospodarstvo kroz godišnja doba, od sjetve do sajma.|69 kn|s
Bojni brodovi|Kovač Software|kovacsoft.hr|Potapanje brodova protiv računala ili prijatelja u lokalnoj mreži.|besplatno|f
Željeznica|Orbit Works|orbitworks.com|Gradite pruge između gradova i prevozite putnike i teret s dobitkom.|19 USD|s
)")},
            }};
}

// The kind of picture is chosen per category, not per program, and all three categories here use
// the tool window. Prices are free text and reach the index unchanged, which is why kn, USD and
// EUR amounts can stand beside "besplatno" in one table. Code that wants to compare or add them
// would have to parse them first.
TSampleGroup Tools() {
    return {"Alati",
            0,
            "alati",
            TIconKind::Wrench,
            {
                {"Sustav", "sustav", TShotKind::ToolWindow, Programs(R"(
Čistač diska|Kvarc Soft d.o.o.|kvarcsoft.hr|Pronalazi privremene datoteke, duplikate i prazne mape te oslobađa prostor na disku.|79 kn|s
Registar plus|Bitlab|bitlab.com|Pregled i čišćenje registra sustava sa sigurnosnom kopijom prije svake promjene.|20 USD|s
Procesi|Tihi kod|tihikod.hr|Prikazuje sve pokrenute procese, njihovu memoriju i opterećenje procesora.|besplatno|f
Kontrola pokretanja|Bitlab|bitlab.com|Odaberite koji se programi pokreću s Windowsima i ubrzajte podizanje sustava.|besplatno|f
Defrag pro|Diskon d.o.o.|diskon.hr|Brza defragmentacija diskova u pozadini, s rasporedom po danima u tjednu.|149 kn|d
Info o sustavu|Tihi kod|tihikod.hr|Detaljan popis sklopovlja, upravljačkih programa i instaliranih programa.|besplatno|f
Satni alarm|Mala radionica|malaradionica.hr|Podsjetnici, alarmi i odbrojavanje u kutu ekrana.|25 kn|s
Upravitelj fontova|Typeline|typeline.com|Pregled, usporedba i instalacija fontova bez ulaska u upravljačku ploču.|15 USD|d
)")},
                {"Datoteke i arhive", "datoteke", TShotKind::ToolWindow, Programs(R"(
Arhivar|Diskon d.o.o.|diskon.hr|Pakira i raspakirava ZIP, CAB i TAR arhive, s podrškom za lozinke.|99 kn|s
Dvostruki zapovjednik|Tihi kod|tihikod.hr|Upravitelj datoteka s dva prozora, FTP klijentom i usporedbom mapa.|35 EUR|s
Preimenovatelj|Mala radionica|malaradionica.hr|Preimenuje stotine datoteka odjednom prema uzorku, datumu ili brojaču.|besplatno|f
Sinkronizator|Bitlab|bitlab.com|Usklađuje mape na dva diska ili računala i čuva kopije izmijenjenih datoteka.|24 USD|d
Oporavak|Diskon d.o.o.|diskon.hr|Vraća slučajno obrisane datoteke s diskova i disketa ako nisu prepisane.|199 kn|d
Pretraživač datoteka|Kvarc Soft d.o.o.|kvarcsoft.hr|Traži datoteke po imenu, sadržaju, veličini i datumu izmjene.|besplatno|f
Snimač CD-a|Diskon d.o.o.|diskon.hr|Snima podatkovne i glazbene CD-ove te izrađuje kopije diskova.|249 kn|d
)")},
                {"Sigurnost", "sigurnost", TShotKind::ToolWindow, Programs(R"(
Antivirusni štit|Štit d.o.o.|stit.hr|Provjerava datoteke pri otvaranju i e-poštu pri primanju; baze se osvježavaju tjedno.|299 kn|d
Osobni vatrozid|Bitlab|bitlab.com|Nadzire promet prema internetu i pita vas prije nego što se program spoji.|besplatno|f
Lozinkar|Tihi kod|tihikod.hr|Čuva sve lozinke u jednoj šifriranoj datoteci zaštićenoj glavnom lozinkom.|49 kn|s
Šifrator|Štit d.o.o.|stit.hr|Šifrira datoteke i mape prije slanja e-poštom ili spremanja na disketu.|89 kn|s
Brisač tragova|Mala radionica|malaradionica.hr|Briše povijest pregledavanja, kolačiće i popis nedavno otvorenih dokumenata.|besplatno|f
Roditeljski nadzor|Pčelica d.o.o.|pcelica.hr|Ograničava vrijeme za računalom i blokira neprikladne stranice.|119 kn|d
Špijun stop|Bitlab|bitlab.com|Pronalazi i uklanja programe koji bez znanja korisnika šalju podatke.|besplatno|f
)")},
            }};
}

// The order of licence letters makes no difference to the index, because Record only asks whether
// a letter is present: "ds" for CSS radionica sets demo and shareware just as "sd" would. Brojilo
// veze shows two special cases in one row, an empty site and the letter "o", which sets only the
// ostalo column.
TSampleGroup Internet() {
    return {"Internet",
            0,
            "internet",
            TIconKind::Globe,
            {
                {"Preglednici i e-pošta", "preglednici", TShotKind::WebPage, Programs(R"(
Brzi preglednik|Val Software|valsoft.com|Lagani preglednik weba s karticama, blokiranjem skočnih prozora i brzim biranjem.|besplatno|f
Poštar|Tihi kod|tihikod.hr|Klijent e-pošte s više računa, filtrima protiv neželjene pošte i adresarom.|59 kn|s
Pošta na dlanu|Val Software|valsoft.com|Provjerava poštanske sandučiće i javlja novu poštu ikonom pored sata.|besplatno|f
Čitač vijesti|Mreža d.o.o.|mreza.hr|Prati novinske grupe i RSS vijesti hrvatskih i svjetskih portala.|25 kn|s
Oznake|Mala radionica|malaradionica.hr|Uređuje i usklađuje oznake omiljenih stranica između preglednika.|besplatno|f
Preuzimač|Bitlab|bitlab.com|Nastavlja prekinuta preuzimanja i dijeli datoteke na dijelove za bržu vezu.|19 USD|s
Web bez veze|Val Software|valsoft.com|Sprema cijela web-mjesta na disk za čitanje bez spajanja na internet.|29 USD|d
)")},
                {"Komunikacija", "komunikacija", TShotKind::ToolWindow, Programs(R"(
Brbljaonica|Mreža d.o.o.|mreza.hr|Razgovor s prijateljima u stvarnom vremenu, s emotikonima i slanjem datoteka.|besplatno|f
IRC klijent|Kanal Soft|kanalsoft.com|Klijent za IRC s više poslužitelja, skriptama i zapisivanjem razgovora.|20 USD|s
Internet telefon|Val Software|valsoft.com|Pozivi preko interneta uz mikrofon i slušalice, s imenikom kontakata.|besplatno|f
Faks centar|Ured plus d.o.o.|uredplus.hr|Slanje i primanje faksova modemom, s naslovnicama i arhivom.|179 kn|d
Konferencija|Kanal Soft|kanalsoft.com|Video sastanci za do osam sudionika, s dijeljenjem ekrana.|49 USD|d
Brojilo veze|Mreža d.o.o.||Mjeri trajanje i cijenu modemske veze prema tarifama hrvatskih pružatelja.|besplatno|o
)")},
                {"Izrada weba", "web", TShotKind::WebPage, Programs(R"(
HTML urednik|Typeline|typeline.com|Urednik HTML-a s bojanjem koda, pregledom stranice i predlošcima.|39 USD|s
Web čarobnjak|Ured plus d.o.o.|uredplus.hr|Izradite osobnu stranicu u pet koraka, bez poznavanja HTML-a.|149 kn|d
FTP prijenos|Bitlab|bitlab.com|Prenosi stranice na poslužitelj i šalje samo izmijenjene datoteke.|besplatno|f
Optimizator slika|Pixelmill|pixelmill.com|Smanjuje slike za web uz pregled kvalitete prije i poslije.|12 USD|s
Gumbi i natpisi|Mala radionica|malaradionica.hr|Izrađuje gumbe, natpise i animirane GIF-ove za vaše stranice.|35 kn|s
Provjera poveznica|Tihi kod|tihikod.hr|Pronalazi neispravne poveznice i stranice koje se predugo učitavaju.|besplatno|f
CSS radionica|Typeline|typeline.com|Vizualno uređivanje stilova s pregledom u tri preglednika.|29 USD|ds
)")},
            }};
}

// Each category here has a picture kind of its own: player, video frame and paint canvas. Price
// and licence are independent, and nothing derives one from the other: Čarobna paleta is priced
// "besplatno" but has "-" as its licence, so its freeware column reads "no".
TSampleGroup Multimedia() {
    return {"Multimedija",
            0,
            "multimedija",
            TIconKind::Music,
            {
                {"Glazba", "glazba", TShotKind::Player, Programs(R"(
Svirač|Zvuk i slika d.o.o.|zvukislika.hr|Reproduktor MP3 i WAV datoteka s popisima pjesama, ekvilizatorom i maskama.|besplatno|f
Snimač zvuka|Audioline|audioline.com|Snima s mikrofona ili linijskog ulaza i sprema izravno u MP3.|25 USD|s
Tonski studio|Zvuk i slika d.o.o.|zvukislika.hr|Višekanalno snimanje i miješanje s efektima jeke, kompresije i eha.|399 kn|d
CD u MP3|Audioline|audioline.com|Prebacuje pjesme s glazbenog CD-a u MP3 i dohvaća nazive s interneta.|15 USD|s
Karaoke|Melodija obrt|melodija.hr|Pjevajte uz 50 domaćih i stranih pjesama s tekstom na ekranu.|89 kn|o
Metronom i štimer|Melodija obrt|melodija.hr|Metronom i ugađanje gitare, violine i tambure preko mikrofona.|besplatno|f
Bubnjar|Audioline|audioline.com|Slažite ritmove od uzoraka bubnjeva i izvezite ih u WAV.|19 USD|d
Radio na webu|Val Software|valsoft.com|Slušajte stotine internetskih radijskih postaja razvrstanih po žanru.|besplatno|f
)")},
                {"Video", "video", TShotKind::VideoFrame, Programs(R"(
Kino kuća|Zvuk i slika d.o.o.|zvukislika.hr|Reproduktor za DVD, VCD i AVI s podnaslovima i podrškom za hrvatska slova.|199 kn|d
Montaža|Framecut|framecut.com|Rezanje i spajanje videa, prijelazi, naslovi i snimanje na CD.|49 USD|d
Snimač ekrana|Framecut|framecut.com|Snima zbivanja na ekranu u video za upute i prezentacije.|29 USD|s
Pretvarač videa|Bitlab|bitlab.com|Pretvara video između formata AVI, MPEG i WMV te za mobitele.|besplatno|f
Podnaslovi|Slovo obrt|slovo.hr|Izrada i usklađivanje podnaslova s filmom, s provjerom pravopisa.|besplatno|f
Foto album|Zvuk i slika d.o.o.|zvukislika.hr|Slaganje fotografija u video s glazbom i prijelazima za TV.|129 kn|s
)")},
                {"Grafika", "grafika", TShotKind::Paint, Programs(R"(
Kist|Pixelmill|pixelmill.com|Program za crtanje i obradu fotografija sa slojevima, filtrima i 40 kistova.|35 USD|s
Preglednik slika|Tihi kod|tihikod.hr|Brzo pregledavanje slika, dijaprojekcija i skupno mijenjanje veličine.|besplatno|f
Ikonar|Mala radionica|malaradionica.hr|Crtanje ikona i pokazivača miša u svim veličinama i bojama.|29 kn|s
3D modelar|Vertex Lab|vertexlab.com|Modeliranje i renderiranje trodimenzionalnih scena sa sjenama i teksturama.|99 USD|d
Snimke ekrana|Bitlab|bitlab.com|Snima ekran, prozor ili područje i dodaje strelice i natpise.|besplatno|f
Skener plus|Ured plus d.o.o.|uredplus.hr|Skeniranje i prepoznavanje teksta, s hrvatskim rječnikom.|249 kn|d
Vektor|Typeline|typeline.com|Vektorsko crtanje logotipa i ilustracija, izvoz u EPS i SVG.|59 USD|d
Čarobna paleta|Pixelmill|pixelmill.com|Izbor i usklađivanje boja za web i tisak, s gotovim paletama.|besplatno|-
)")},
            }};
}

// All three categories show the product box, which is also the default of TSampleCategory, but it
// has to be written out because the programs come after it in the positional list. Here too a
// folder can differ from its label: "Za najmlađe" is kept in djeca.
TSampleGroup Education() {
    return {"Obrazovanje",
            0,
            "obrazovanje",
            TIconKind::Book,
            {
                {"Jezici", "jezici", TShotKind::Box, Programs(R"(
Engleski za svakoga|Učilica d.o.o.|ucilica.hr|Tečaj engleskog u 30 lekcija s izgovorom, vježbama i testovima.|249 kn|d
Njemački rječnik|Slovo obrt|slovo.hr|Hrvatsko-njemački rječnik s 80 000 riječi i primjerima uporabe.|149 kn|s
Pravopis|Slovo obrt|slovo.hr|Provjerava hrvatski pravopis u tekstovima i predlaže ispravke.|99 kn|s
Talijanski za put|Učilica d.o.o.|ucilica.hr|Izrazi za put, hotel i restoran, s izgovorom izvornog govornika.|79 kn|d
Daktilograf|Mala radionica|malaradionica.hr|Naučite tipkati svim prstima kroz 25 vježbi i igru brzine.|besplatno|f
Kartice riječi|Kamen i drvo|kamenidrvo.org|Učenje riječi bilo kojeg jezika ponavljanjem u pravim razmacima.|besplatno|fo
)")},
                {"Matematika i fizika", "matematika", TShotKind::Box, Programs(R"(
Tablica množenja|Pčelica d.o.o.|pcelica.hr|Vježbanje množenja i dijeljenja kroz igru s bodovima i diplomama.|49 kn|s
Geometar|Učilica d.o.o.|ucilica.hr|Crtanje geometrijskih konstrukcija šestarom i ravnalom na ekranu.|119 kn|d
Grafovi funkcija|Vertex Lab|vertexlab.com|Crta grafove funkcija u 2D i 3D, s derivacijama i nultočkama.|20 USD|s
Znanstveni kalkulator|Tihi kod|tihikod.hr|Kalkulator s poviješću računa, mjernim jedinicama i fizikalnim konstantama.|besplatno|f
Fizikalni laboratorij|Učilica d.o.o.|ucilica.hr|Simulacije njihala, kosog hica i strujnih krugova za osnovnu i srednju školu.|159 kn|d
Zvjezdano nebo|Orbit Works|orbitworks.com|Planetarij na računalu: zvijezde, planeti i zviježđa za bilo koji datum.|besplatno|f
)")},
                {"Za najmlađe", "djeca", TShotKind::Box, Programs(R"(
Slovarica|Pčelica d.o.o.|pcelica.hr|Prva slova i riječi uz slike, zvuk i pjesmice za predškolce.|99 kn|d
Bojanka|Pčelica d.o.o.|pcelica.hr|Sto slika za bojanje mišem, s ispisom na pisač.|besplatno|f
Brojalica|Učilica d.o.o.|ucilica.hr|Brojanje do sto kroz igru sa životinjama s farme.|69 kn|s
Glazbeni vrtić|Melodija obrt|melodija.hr|Upoznajte instrumente i složite svoju prvu melodiju.|79 kn|s
Životinjske slagalice|Lumen Games|lumengames.com|Slagalice sa životinjama iz šume, mora i džungle, od 6 do 48 dijelova.|9 USD|d
Priče za laku noć|Slovo obrt||Dvadeset slikovnica koje čita glumac, s animacijama na svakoj stranici.|129 kn|o
)")},
            }};
}

}  // namespace

// The order of this list is the order of the group bar, and this disc's index records follow it as
// well, group by group, category by category and row by row. The index draws from one generator
// with a fixed seed while it walks the programs, so adding, removing or moving a row can also
// change what is drawn for the earlier discs.
std::vector<TSampleGroup> SampleGroups() {
    // The last entry is the index itself: group type 1, no installer folder and no categories.
    // Loops over categories therefore pass it by, and it adds no programs to the records. The
    // braces are evaluated from left to right, so if several tables hold a bad row, the error
    // names the first one in this order.
    return {Games(), Tools(), Internet(), Multimedia(), Education(), {"Indeks CD-a", 1, {}, TIconKind::Magnifier, {}}};
}
