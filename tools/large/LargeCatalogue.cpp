#include "tools/large/LargeCatalogue.h"

#include <stdexcept>

#include "platform/Codepage.h"
#include "tools/common/Slug.h"
#include "tools/large/LargeFiles.h"

namespace {

// Categories share out a group's programs; the first category of the games holds 1,000, the
// size a benchmark of the category view needs.
TLargeGroup Group(const char* name, const char* folder, int programs,
                  std::vector<std::pair<const char*, const char*>> categories) {
    TLargeGroup group{QString::fromUtf8(name), 0, QString::fromUtf8(folder), {}};
    const int count = static_cast<int>(categories.size());
    for (int i = 0; i < count; ++i)
        group.Categories.push_back({QString::fromUtf8(categories[i].first),
                                    QString::fromUtf8(categories[i].second),
                                    programs / count + (i < programs % count ? 1 : 0)});
    return group;
}

const char* Flag(bool on) {
    return on ? "yes" : "no";
}

}  // namespace

std::vector<TLargeGroup> LargeGroups() {
    std::vector<TLargeGroup> groups;
    TLargeGroup games = Group("Igre", "igre", 200,
                              {{"Logičke igre", "Logičke igre"},
                               {"Strategije", "Strategije"},
                               {"Sportske igre", "Sportske igre"},
                               {"Avanture", "Avanture"}});
    games.Categories.insert(games.Categories.begin(), {QStringLiteral("Akcijske igre"),
                                                       QStringLiteral("Akcijske igre"), 1000});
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
    groups.push_back(Group("Multimedija", "multimedija", 300,
                           {{"Glazba", "Glazba"},
                            {"Video", "Video"},
                            {"Snimanje CD-a", "Video"},
                            {"Radio i TV", "Glazba"}}));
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
    groups.push_back({QStringLiteral("Indeks CD-a"), 1, QString(), {}});
    return groups;
}

QByteArray CategoryTable(const TLargeVocabulary& vocabulary, const TLargeGroup& group,
                         int firstProgram, int year) {
    TTableBytes table;
    table.Block({"group", "category", "title", "vendor", "url", "description", "price", "win9x",
                 "winMe", "winNt", "win2k", "winXp", "demo", "shareware", "freeware", "ostalo",
                 "install", "uninstall", "path"});
    const std::string groupName = CatalogueBytes(group.Name);
    int number = firstProgram;
    for (const TLargeCategoryPlan& plan : group.Categories) {
        const TLargeCategory* words = nullptr;
        for (const TLargeCategory& category : vocabulary.Categories())
            if (category.Name == CatalogueBytes(plan.Words)) words = &category;
        if (!words) throw std::runtime_error("no index category " + plan.Words.toStdString());
        const std::string categoryName = CatalogueBytes(plan.Name);

        for (int i = 0; i < plan.Programs; ++i, ++number) {
            TSampleRandom random(0x1a26e000ULL + static_cast<std::uint64_t>(number));
            // Descriptions of one or two sentences that fit the details box.
            const TLargeProgram program =
                vocabulary.DrawProgram(random, *words, year, 60, 149, TKeyword::None);
            // The program's number keeps the installer folders of like titles apart.
            const QString slug = Slug(FromCatalogue(program.Title)) + QString::number(number);
            const QString site = Slug(FromCatalogue(program.Vendor));
            const bool game = words->Games;
            table.Value(groupName);
            table.Value(categoryName);
            table.Value(program.Title);
            table.Value(program.Vendor);
            table.Text(random.Chance(0.1) ? QString() : "http://www." + site + ".hr/" + slug);
            table.Value(program.Description);
            table.Value(program.Price);
            table.Value(Flag(random.Chance(0.9)));
            table.Value(Flag(random.Chance(0.8)));
            table.Value(Flag(random.Chance(game ? 0.3 : 0.6)));
            table.Value(Flag(random.Chance(0.85)));
            table.Value(Flag(true));  // every program runs on the newest system
            table.Value(Flag(program.Demo));
            table.Value(Flag(program.Shareware));
            table.Value(Flag(program.Freeware));
            table.Value(Flag(program.Ostalo));
            table.Value(Flag(false));
            table.Value(Flag(random.Chance(0.7)));
            table.Text("install\\" + group.Folder + "\\" + slug + "\\setup.exe");
            table.EndBlock();
        }
    }
    return table.Bytes();
}
