#pragma once
// The palette of the program's artwork and its desktop icon: night blue to indigo, with a cyan
// and an amber accent.

#include <QColor>

inline const QColor kNight(0x0d, 0x1a, 0x33);
inline const QColor kIndigo(0x2a, 0x1f, 0x5c);
inline const QColor kStripTop(0x07, 0x0d, 0x1a);
inline const QColor kStripBottom(0x16, 0x22, 0x3b);
inline const QColor kEdge(0x3b, 0x5a, 0x8c);
inline const QColor kCyan(0x2c, 0xc8, 0xe0);
inline const QColor kAmber(0xf5, 0xaa, 0x2a);
