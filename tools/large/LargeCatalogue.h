#pragma once
// The groups of the large disc and the programs of its category groups.

#include <QByteArray>
#include <QString>
#include <vector>

#include "tools/large/LargeVocabulary.h"

struct TLargeCategoryPlan {
    QString Name;
    QString Words;  // the index category whose words name and describe its programs
    int Programs = 0;
};

struct TLargeGroup {
    QString Name;
    int GroupType = 0;  // 0 a category group, 1 the index
    QString Folder;     // installer folder under "install"
    std::vector<TLargeCategoryPlan> Categories;
};

// The groups in the order of the group bar, the index last.
std::vector<TLargeGroup> LargeGroups();

// n.tbl of a category group: the header and one record per program, category by category.
// firstProgram numbers the group's programs across the disc, so that each is drawn apart.
QByteArray CategoryTable(const TLargeVocabulary& vocabulary, const TLargeGroup& group, int firstProgram, int year);
