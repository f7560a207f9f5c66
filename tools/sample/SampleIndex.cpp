#include "tools/sample/SampleIndex.h"

#include "tools/sample/IndexCategories.h"
#include "tools/sample/SamplePictures.h"

#include <algorithm>
#include <set>
#include <stdexcept>

namespace {

constexpr std::uint64_t kIndexSeed = 534;  // the series from disc 5 to disc 34
// Programs first brought by the earlier discs, besides those this disc brings again.
constexpr int kEarlierPrograms = 1000;
// The first disc of the index carries a backlog of some 60 programs; the others first came out
// spread over the later discs.
constexpr double kShareOnFirstDisc = 0.06;
// This disc's programs that an earlier disc already carried.
constexpr double kShareSeenBefore = 0.35;
// The discs come out monthly, the first in January 2002; an edition for the next year comes
// out in October.
constexpr int kFirstDiscYear = 2002;
constexpr int kNextEditionMonth = 9;

struct TProduct {
    int Category = 0;  // position in IndexCategories
    QString Name, Vendor, Description, Price, Licence;
    TVersioning Versioning = TVersioning::None;
    int FirstDisc = 0;
    int Appearances = 0;
    int Major = 1, Minor = 0;  // the part of a sequel, or the version of a release
};

const QString& Pick(TSampleRandom& random, const QStringList& list) {
    return list[random.Between(0, static_cast<int>(list.size()) - 1)];
}

template <typename T>
void Shuffle(TSampleRandom& random, std::vector<T>& items) {
    for (int i = static_cast<int>(items.size()) - 1; i > 0; --i) std::swap(items[i], items[random.Between(0, i)]);
}

QString Flag(bool on) { return on ? QStringLiteral("yes") : QStringLiteral("no"); }

// Letters of the licence flags that are "yes": d, s, f, o. Games come mostly as demos, tools
// mostly as shareware or freeware; a very few carry none, and a few two that go together: a
// demo of shareware, shareware with a free edition, freeware under terms of its own.
QString DrawLicence(TSampleRandom& random, bool games) {
    if (random.Chance(0.02)) return {};
    const QString letters = QStringLiteral("dsfo");
    const QString partners = QStringLiteral("sfof");
    const int first = DrawLicenceKind(random, games);
    QString licence(letters[first]);
    if (random.Chance(0.1)) licence += partners[first];
    return licence;
}

QString DrawPrice(TSampleRandom& random, const QString& licence) {
    static const QStringList shareware =
        QString::fromUtf8(
            "9 USD|10 USD|12 USD|14,95 USD|15 USD|19,95 USD|20 USD|24 USD|29 USD|25 EUR|35 EUR|"
            "20 kn|25 kn|49 kn|49,90 kn|59 kn|79 kn|99 kn|100 kn")
            .split('|');
    static const QStringList demo =
        QString::fromUtf8(
            "100 kn|129 kn|149 kn|199 kn|249 kn|299 kn|399 kn|29 USD|39 USD|39,95 USD|49 USD|"
            "99 USD|45 EUR")
            .split('|');
    static const QStringList other = QString::fromUtf8("besplatno|uz časopis|nije navedeno").split('|');
    if (licence.isEmpty()) return Pick(random, other);
    switch (licence[0].toLatin1()) {
        case 'd': return Pick(random, demo);
        case 's': return Pick(random, shareware);
        case 'f': return QStringLiteral("besplatno");
        default: return Pick(random, other);
    }
}

QStringList CategoryNames(const TIndexCategory& category) {
    QStringList names;
    for (const QString& head : category.Heads)
        for (const QString& tail : category.Tails) names << head + ' ' + tail;
    for (const QString& head : category.EnglishHeads)
        for (const QString& tail : category.EnglishTails) {
            if (head.endsWith('*'))
                names << head.chopped(1) + tail;
            else if (head != tail)
                names << head + ' ' + tail;
        }
    return names;
}

// The earlier discs' own programs, each category's share of them, with unique titles.
void AddEarlierProducts(const std::vector<TIndexCategory>& categories, int firstDisc, int lastDisc,
                        std::set<QString>& titles, TSampleRandom& random, std::vector<TProduct>& products) {
    int totalWeight = 0;
    for (const TIndexCategory& category : categories) totalWeight += category.Weight;
    for (int c = 0; c < static_cast<int>(categories.size()); ++c) {
        const TIndexCategory& category = categories[c];
        const QStringList listed = CategoryNames(category);
        std::vector<QString> names(listed.begin(), listed.end());
        Shuffle(random, names);
        int wanted = (kEarlierPrograms * category.Weight + totalWeight / 2) / totalWeight;
        for (const QString& name : names) {
            if (wanted == 0) break;
            if (!titles.insert(name).second) continue;
            --wanted;
            TProduct product;
            product.Category = c;
            product.Name = name;
            // Mostly a firm of the trade, now and then one that makes a bit of everything.
            product.Vendor = random.Chance(0.7) ? Pick(random, category.Vendors)
                             : category.Games   ? Pick(random, GameVendors())
                                                : Pick(random, ToolVendors());
            const TDescriptionKind& kind =
                category.Descriptions[random.Between(0, static_cast<int>(category.Descriptions.size()) - 1)];
            product.Description = kind.Subject + ' ' + Pick(random, kind.Details) + '.';
            product.Licence = DrawLicence(random, category.Games);
            product.Price = DrawPrice(random, product.Licence);
            product.Versioning = category.Versioning;
            product.FirstDisc = random.Chance(kShareOnFirstDisc) ? firstDisc : random.Between(firstDisc + 1, lastDisc);
            if (product.Versioning == TVersioning::Sequel && random.Chance(0.15))
                product.Major = 2;  // a series that started before the index did
            if (product.Versioning == TVersioning::Release) {
                product.Major = random.Between(1, 5);
                product.Minor = random.Chance(0.5) ? 0 : random.Between(1, 5);
            }
            products.push_back(product);
        }
    }
}

int CategoryPosition(const std::vector<TIndexCategory>& categories, const QString& name) {
    for (int c = 0; c < static_cast<int>(categories.size()); ++c)
        if (categories[c].Name == name) return c;
    throw std::runtime_error("a category the index does not know: " + name.toStdString());
}

// This disc's programs as they stand in its catalogue; some were on an earlier disc already.
std::vector<int> AddThisDiscProducts(const std::vector<TSampleGroup>& groups,
                                     const std::vector<TIndexCategory>& categories, int firstDisc, int thisDisc,
                                     std::set<QString>& titles, TSampleRandom& random,
                                     std::vector<TProduct>& products) {
    std::vector<int> positions;
    for (const TSampleGroup& group : groups)
        for (const TSampleCategory& category : group.Categories)
            for (const TSampleProgram& program : category.Programs) {
                TProduct product;
                product.Category = CategoryPosition(categories, category.Name);
                product.Name = program.Title;
                product.Vendor = program.Vendor;
                product.Description = program.Description;
                product.Price = program.Price;
                product.Licence = program.Licence;
                product.FirstDisc =
                    random.Chance(kShareSeenBefore) ? random.Between(firstDisc, thisDisc - 1) : thisDisc;
                titles.insert(program.Title);
                positions.push_back(static_cast<int>(products.size()));
                products.push_back(product);
            }
    return positions;
}

int EditionYear(int disc, int firstDisc) { return kFirstDiscYear + (disc - firstDisc + 12 - kNextEditionMonth) / 12; }

// The title under which the product appears on the disc; a later appearance may be a new part
// or a new version.
QString TitleOn(TProduct& product, int disc, int firstDisc, TSampleRandom& random) {
    const bool again = ++product.Appearances > 1;
    switch (product.Versioning) {
        case TVersioning::None: return product.Name;
        case TVersioning::Sequel:
            if (again && random.Chance(0.3)) ++product.Major;
            return product.Major > 1 ? product.Name + ' ' + QString::number(product.Major) : product.Name;
        case TVersioning::Release:
            if (again) {
                if (random.Chance(0.2) || product.Minor >= 8) {
                    ++product.Major;
                    product.Minor = 0;
                } else if (random.Chance(0.7)) {
                    product.Minor += random.Between(1, 2);
                }
            }
            return QStringLiteral("%1 %2.%3").arg(product.Name).arg(product.Major).arg(product.Minor);
        case TVersioning::Year: return product.Name + ' ' + QString::number(EditionYear(disc, firstDisc));
    }
    return product.Name;
}

QStringList Record(int disc, const QString& category, const QString& title, const TProduct& product) {
    const QString& l = product.Licence;
    return {QString::number(disc),
            category,
            title,
            product.Vendor,
            product.Description,
            product.Price,
            Flag(l.contains('d')),
            Flag(l.contains('s')),
            Flag(l.contains('f')),
            Flag(l.contains('o'))};
}

// The discs grew with the years: about 60 programs at first, over 90 at the end.
int DiscSize(int disc, int firstDisc, TSampleRandom& random) {
    return 60 + (disc - firstDisc) * 6 / 5 + random.Between(-6, 6);
}

// The programs of an earlier disc: those it brought first, and a draw of earlier ones in their
// new versions, listed category by category.
std::vector<int> EarlierDiscContents(const std::vector<TProduct>& products, int disc, int firstDisc,
                                     TSampleRandom& random) {
    std::vector<int> contents, earlier;
    for (int i = 0; i < static_cast<int>(products.size()); ++i) {
        if (products[i].FirstDisc == disc) contents.push_back(i);
        if (products[i].FirstDisc < disc) earlier.push_back(i);
    }
    const int size = std::max(static_cast<int>(contents.size()), DiscSize(disc, firstDisc, random));
    for (int k = 0; static_cast<int>(contents.size()) < size && k < static_cast<int>(earlier.size()); ++k) {
        std::swap(earlier[k], earlier[random.Between(k, static_cast<int>(earlier.size()) - 1)]);
        contents.push_back(earlier[k]);
    }
    std::stable_sort(contents.begin(), contents.end(),
                     [&](int a, int b) { return products[a].Category < products[b].Category; });
    return contents;
}

}  // namespace

QStringList SampleIndexColumns() {
    return {"cd", "category", "title", "vendor", "description", "price", "demo", "shareware", "freeware", "ostalo"};
}

std::vector<QStringList> SampleIndexRecords(const std::vector<TSampleGroup>& thisDiscGroups, int firstDisc,
                                            int thisDisc) {
    const std::vector<TIndexCategory> categories = IndexCategories();
    TSampleRandom random(kIndexSeed);
    std::set<QString> titles;
    std::vector<TProduct> products;
    const std::vector<int> thisDiscProducts =
        AddThisDiscProducts(thisDiscGroups, categories, firstDisc, thisDisc, titles, random, products);
    AddEarlierProducts(categories, firstDisc, thisDisc - 1, titles, random, products);

    std::vector<QStringList> records;
    for (int disc = firstDisc; disc < thisDisc; ++disc)
        for (const int i : EarlierDiscContents(products, disc, firstDisc, random)) {
            TProduct& product = products[i];
            records.push_back(
                Record(disc, categories[product.Category].Name, TitleOn(product, disc, firstDisc, random), product));
        }
    for (const int i : thisDiscProducts)
        records.push_back(Record(thisDisc, categories[products[i].Category].Name, products[i].Name, products[i]));
    return records;
}
