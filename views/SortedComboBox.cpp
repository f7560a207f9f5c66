#include "views/SortedComboBox.h"

#include "platform/Codepage.h"
#include "platform/Collation.h"

#include <QComboBox>

namespace {

constexpr int kBytesRole = Qt::UserRole;

std::string Bytes(const QComboBox* box, int index) {
    return box->itemData(index, kBytesRole).toByteArray().toStdString();
}

}  // namespace

void AddSorted(QComboBox* box, const std::string& value) {
    int low = 0;
    int high = box->count();
    while (low < high) {
        const int middle = (low + high) / 2;
        if (CompareText(Bytes(box, middle), value) <= 0) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    box->insertItem(low, FromCatalogue(value), QByteArray::fromStdString(value));
}

std::string SelectedValue(const QComboBox* box) {
    const int index = box->currentIndex();
    if (index < 0) return {};
    const QVariant bytes = box->itemData(index, kBytesRole);
    // Designed entries carry no bytes of their own: their text is plain ASCII.
    if (!bytes.isValid()) return ToCatalogue(box->itemText(index));
    return bytes.toByteArray().toStdString();
}
