#pragma once
// The contents of the sample disc: its groups, their categories and the programs in them, as
// the editors of the magazine would have catalogued them.

#include <QString>
#include <vector>

enum class TIconKind { Joystick, Wrench, Globe, Music, Book, Magnifier };

// How a program's picture is composed: a scene of an arcade game, a board, a strategy map, the
// window of a tool, a web page, a music player, a video frame, a paint program's canvas, or the
// product box.
enum class TShotKind { Arcade, Board, Map, ToolWindow, WebPage, Player, VideoFrame, Paint, Box };

struct TSampleProgram {
    QString Title;
    QString Vendor;
    QString Site;  // the vendor's web site without "http://www."; empty for no address
    QString Description;
    QString Price;
    QString Licence;  // letters of the licence flags that are "yes": d, s, f, o
};

struct TSampleCategory {
    QString Name;
    QString Folder;  // installer folder under the group's folder
    TShotKind Shot = TShotKind::Box;
    std::vector<TSampleProgram> Programs;
};

struct TSampleGroup {
    QString Name;
    int GroupType = 0;  // 0 a category group, 1 the index
    QString Folder;     // installer folder under "install"
    TIconKind Icon = TIconKind::Joystick;
    std::vector<TSampleCategory> Categories;
};

// The groups in the order of the group bar.
std::vector<TSampleGroup> SampleGroups();
