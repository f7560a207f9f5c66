/*
 * Lays out the disc's groups and writes the program table of one group. LargeGroups gives the
 * plan: each category's name, its program count and the vocabulary category that supplies its
 * words. CategoryTable follows that plan, drawing each program from a generator seeded with the
 * program's number, and sends every record through the checked table. A text or value that cannot
 * be stored therefore ends the table with an exception.
 */
#include "tools/large/LargeCatalogue.h"

#include <stdexcept>

#include "model/Program.h"
#include "platform/Codepage.h"
#include "tools/common/CheckedTable.h"
#include "tools/common/Slug.h"

namespace {

// Categories share out a group's programs; the first category of the games holds 1,000, the
// size a benchmark of the category view needs.
TLargeGroup Group(const char* name, const char* folder, int programs,
                  std::vector<std::pair<const char*, const char*>> categories) {
    // The first categories take one program more when the share does not come out even: 10
    // programs over 4 categories give 3, 3, 2 and 2. An empty list gives a group without
    // categories, and the division is never reached.
    TLargeGroup group{QString::fromUtf8(name), 0, QString::fromUtf8(folder), {}};
    const int count = static_cast<int>(categories.size());
    for (int i = 0; i < count; ++i)
        group.Categories.push_back({QString::fromUtf8(categories[i].first), QString::fromUtf8(categories[i].second),
                                    programs / count + (i < programs % count ? 1 : 0)});
    return group;
}

}  // namespace

std::vector<TLargeGroup> LargeGroups() {
    std::vector<TLargeGroup> groups;
    TLargeGroup games = Group("Igre", "igre", 200,
                              {{"Logičke igre", "Logičke igre"},
                               {"Strategije", "Strategije"},
                               {"Sportske igre", "Sportske igre"},
                               {"Avanture", "Avanture"}});
    // Inserted after Group has shared out the 200, so the 1,000 come on top: with 50 in each of
    // the other four, the group holds 1,200.
    games.Categories.insert(games.Categories.begin(),
                            {QStringLiteral("Akcijske igre"), QStringLiteral("Akcijske igre"), 1000});
    groups.push_back(games);
    groups.push_back(Group("Alati", "alati", 300,
                           {{"Sustav", "Sustav"},
                            {"Datoteke i arhive", "Datoteke i arhive"},
                            {"Sigurnost", "Sigurnost"},
                            {"Diskovi i particije", "Sustav"},
                            {"Upravljački programi", "Sustav"}}));
    groups.push_back(Group("Internet", "internet", 300,
                           {{"Preglednici i e-pošta", "Preglednici i e-pošta"},
                            {"Komunikacija", "Komunikacija"},
                            {"Izrada weba", "Izrada weba"},
                            {"Preuzimanje datoteka", "Preglednici i e-pošta"}}));
    groups.push_back(
        Group("Multimedija", "multimedija", 300,
              {{"Glazba", "Glazba"}, {"Video", "Video"}, {"Snimanje CD-a", "Video"}, {"Radio i TV", "Glazba"}}));
    groups.push_back(Group("Obrazovanje", "obrazovanje", 300,
                           {{"Jezici", "Jezici"},
                            {"Matematika i fizika", "Matematika i fizika"},
                            {"Za najmlađe", "Za najmlađe"},
                            {"Zemljopis i povijest", "Matematika i fizika"},
                            {"Kvizovi", "Logičke igre"}}));
    groups.push_back(Group("Grafika", "grafika", 300,
                           {{"Crtanje i slikanje", "Grafika"},
                            {"Fotografija", "Grafika"},
                            {"3D modeliranje", "Grafika"},
                            {"Ikone i fontovi", "Grafika"},
                            {"Čuvari zaslona", "Grafika"},
                            {"Pozadine", "Grafika"}}));
    groups.push_back(Group("Posao", "posao", 300,
                           {{"Uredski alati", "Uredski alati"},
                            {"Programiranje", "Programiranje"},
                            {"Financije", "Uredski alati"},
                            {"Baze podataka", "Programiranje"}}));
    // With no folder and no categories, the index adds no programs to the 3,000 of the groups
    // before it.
    groups.push_back({QStringLiteral("Indeks CD-a"), 1, QString(), {}});
    return groups;
}

// The caller must move firstProgram on by the sum of the group's Programs before the next group:
// after 1,200 games from 0, the next starts at 1200. Overlapping ranges would repeat both the
// seeds and the numbers in the folder names.
QByteArray CategoryTable(const TLargeVocabulary& vocabulary, const TLargeGroup& group, int firstProgram, int year) {
    TCheckedTable table;
    table.Block(Columns());
    const std::string groupName = CatalogueBytes(group.Name);
    int number = firstProgram;
    for (const TLargeCategoryPlan& plan : group.Categories) {
        const TLargeCategory* words = nullptr;
        for (const TLargeCategory& category : vocabulary.Categories())
            if (category.Name == CatalogueBytes(plan.Words)) words = &category;
        // The vocabulary's names are catalogue bytes, so the plan's text is converted before it is
        // compared. A misspelt Words stops here, before a record of that category is written.
        if (!words) throw std::runtime_error("no index category " + plan.Words.toStdString());
        const std::string categoryName = CatalogueBytes(plan.Name);

        // i restarts with each category while number runs on through the group.
        for (int i = 0; i < plan.Programs; ++i, ++number) {
            // A generator for each program keeps its draws apart from its neighbours': a change in
            // how many values one program draws does not shift the next.
            TSampleRandom random(0x1a26e000ULL + static_cast<std::uint64_t>(number));
            // Descriptions of one or two sentences that fit the details box.
            const TLargeProgram program = vocabulary.DrawProgram(random, *words, year, 60, 149, TKeyword::None);
            // The program's number keeps the installer folders of like titles apart.
            const QString slug = Slug(FromCatalogue(program.Title)) + QString::number(number);
            const QString site = Slug(FromCatalogue(program.Vendor));
            // This follows the category that lends the words, not the group: "Kvizovi" in
            // "Obrazovanje" takes it from "Logičke igre".
            const bool game = words->Games;
            // The values are drawn in column order: drawing them in another order makes another disc.
            TProgram record;
            record.Group(groupName);
            record.Category(categoryName);
            record.Title(program.Title);
            record.Vendor(program.Vendor);
            // Of the lines that fill the record, only this one, Win9x, WinMe, WinNt, Win2k and
            // Uninstall draw from random. Their order among themselves matters; the values from
            // program were already drawn by DrawProgram.
            record.Url(CatalogueBytes(random.Chance(0.1) ? QString() : "http://www." + site + ".hr/" + slug));
            record.Description(program.Description);
            record.Price(program.Price);
            record.Win9x(random.Chance(0.9));
            record.WinMe(random.Chance(0.8));
            record.WinNt(random.Chance(game ? 0.3 : 0.6));
            record.Win2k(random.Chance(0.85));
            record.WinXp(true);  // every program runs on the newest system
            record.Demo(program.Demo);
            record.Shareware(program.Shareware);
            record.Freeware(program.Freeware);
            record.Ostalo(program.Ostalo);
            record.Install(false);
            record.Uninstall(random.Chance(0.7));
            // The folder matches the last part of the address, as in
            // install\igre\cuvar312\setup.exe.
            record.Path(CatalogueBytes("install\\" + group.Folder + "\\" + slug + "\\setup.exe"));
            table.Block(record.Values.ToVector());
        }
    }
    // Returned by value, so the bytes outlast the local table.
    return table.Bytes();
}
