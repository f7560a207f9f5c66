/*
 * Splits accents off by decomposition, then keeps only ASCII letters and digits: "Čuvari 3D" gives
 * "cuvari3d".
 */
#include "tools/common/Slug.h"

QString Slug(const QString& text) {
    QString slug;
    for (const QChar c : text.normalized(QString::NormalizationForm_KD).toLower()) {
        if (c == QChar(0x0111))
            slug += 'd';  // đ has no decomposition
        else if (c.unicode() < 128 && c.isLetterOrNumber())
            slug += c;
    }
    return slug.left(16);
}
