/*
 * Inserts values into a combo box by binary search and reads the chosen one back from data stored
 * beside the shown text. An entry holds either its bytes or a number that valueOf turns into
 * bytes. Both functions look for the number first, so adding and reading need a valueOf that gives
 * the same answers.
 */
#include "views/SortedComboBox.h"

#include "platform/Codepage.h"
#include "platform/Collation.h"

#include <QComboBox>

namespace {

// QComboBox::insertItem stores its user data under Qt::UserRole, which is how AddSorted writes the
// bytes; the number needs a role of its own.
constexpr int kBytesRole = Qt::UserRole;
constexpr int kNumberRole = Qt::UserRole + 1;

// The bytes an entry stands for; `held` keeps them while they are used.
std::string_view EntryBytes(const QComboBox* box, int index, const TNumberedValues& valueOf, QByteArray& held) {
    const QVariant number = box->itemData(index, kNumberRole);
    if (number.isValid()) return valueOf ? valueOf(number.toInt()) : std::string_view();
    held = box->itemData(index, kBytesRole).toByteArray();
    return {held.constData(), static_cast<size_t>(held.size())};
}

}  // namespace

void AddSorted(QComboBox* box, std::string_view value, int number, const TNumberedValues& valueOf) {
    int low = 0;
    int high = box->count();
    QByteArray held;
    while (low < high) {
        const int middle = (low + high) / 2;
        // Equality moves right, so a duplicate lands after its equals: adding C to A, C, C, E
        // inserts at 3.
        if (CompareText(EntryBytes(box, middle, valueOf, held), value) <= 0) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    const QString shown = ShownText(value, 256);
    if (value.size() > kCopiedEntryLength && number >= 0 && valueOf) {
        box->insertItem(low, shown);
        box->setItemData(low, number, kNumberRole);
        return;
    }
    box->insertItem(low, shown, QByteArray(value.data(), static_cast<qsizetype>(value.size())));
}

std::string SelectedValue(const QComboBox* box, const TNumberedValues& valueOf) {
    const int index = box->currentIndex();
    if (index < 0) return {};
    const QVariant number = box->itemData(index, kNumberRole);
    if (number.isValid()) return valueOf ? std::string(valueOf(number.toInt())) : std::string();
    const QVariant bytes = box->itemData(index, kBytesRole);
    // Designed entries carry no bytes of their own: their text is plain ASCII.
    if (!bytes.isValid()) return ToCatalogue(box->itemText(index));
    return bytes.toByteArray().toStdString();
}
