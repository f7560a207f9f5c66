#pragma once
// The categories of the series index, with the words its programs are named and described
// with, as the magazine used them across its discs.

#include "tools/sample/SamplePictures.h"

#include <QStringList>
#include <vector>

// How a program's title changes from one disc to the next.
enum class TVersioning {
    None,     // the title stays as it is
    Sequel,   // a game's next part: "Noćni ratnik", "Noćni ratnik 2", ...
    Release,  // a version number after the name: "Arhivar 2.1", "Arhivar 2.5", ...
    Year      // the edition year after the name: "Kućni knjigovođa 2003"
};

// A kind of program and the details that fit it: "Svemirska pucačina" "s 20 misija".
struct TDescriptionKind {
    QString Subject;
    QStringList Details;
};

struct TIndexCategory {
    QString Name;
    bool Games = false;  // licences, prices and vendors lean towards those of games
    TVersioning Versioning = TVersioning::None;
    int Weight = 1;  // the category's share of the programs of the series
    // Titles are a head and a tail, in Croatian and in English; an English head ending in "*"
    // is written together with its tail ("Win*" and "Cleaner" give "WinCleaner").
    QStringList Heads, Tails, EnglishHeads, EnglishTails;
    // A description is a subject and one of its details.
    std::vector<TDescriptionKind> Descriptions;
    QStringList Vendors;  // the firms that make this kind of program
};

// Every category of the index, in the order a disc lists them.
std::vector<TIndexCategory> IndexCategories();

// Firms that make programs of any kind, games or tools.
QStringList GameVendors();
QStringList ToolVendors();

// The licence a program mostly comes with: 0 demo, 1 shareware, 2 freeware, 3 other. Games come
// mostly as demos, tools mostly as shareware or freeware.
int DrawLicenceKind(TSampleRandom& random, bool games);
