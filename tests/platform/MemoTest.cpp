// The multi-line text box pasting from a clipboard that holds nothing: nothing changes and
// nothing crashes, while text that was copied still comes in.

#include "platform/Memo.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

// What the clipboard holds: missing data (as on a platform without a clipboard owner), or
// data that offers no format (as the window system hands over when nothing was copied).
enum class Clipboard { Missing, Empty };

void Fill(Clipboard state) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (state == Clipboard::Missing) {
        clipboard->clear();
        ASSERT_EQ(clipboard->mimeData(), nullptr);
    } else {
        clipboard->setMimeData(new QMimeData);
        ASSERT_NE(clipboard->mimeData(), nullptr);
        ASSERT_TRUE(clipboard->mimeData()->formats().isEmpty());
    }
}

class Memo : public ::testing::Test {
protected:
    Memo() {
        memo.resize(200, 100);
        memo.setPlainText("Opis programa");
        memo.moveCursor(QTextCursor::End);
        memo.show();
    }
    ~Memo() override { QGuiApplication::clipboard()->clear(); }

    TMemo memo;
};

const std::pair<const char*, std::function<void(TMemo&)>> kPastes[] = {
    {"Ctrl+V", [](TMemo& m) { QTest::keyClick(&m, Qt::Key_V, Qt::ControlModifier); }},
    {"Shift+Insert", [](TMemo& m) { QTest::keyClick(&m, Qt::Key_Insert, Qt::ShiftModifier); }},
    {"paste()", [](TMemo& m) { m.paste(); }},
};

// Pastes the window system's selection where the platform keeps one.
void MiddleClick(TMemo& m) { QTest::mouseClick(m.viewport(), Qt::MiddleButton, {}, {5, 5}); }

}  // namespace

TEST_F(Memo, PastingFromAClipboardThatHoldsNothingChangesNothing) {
    for (const Clipboard state : {Clipboard::Missing, Clipboard::Empty}) {
        for (const auto& [name, paste] : kPastes) {
            SCOPED_TRACE(std::string(name) + (state == Clipboard::Missing ? ", missing" : ", empty"));
            Fill(state);
            paste(memo);
            EXPECT_EQ(memo.toPlainText(), "Opis programa");
        }
        MiddleClick(memo);
        EXPECT_EQ(memo.toPlainText(), "Opis programa");
    }
}

// The offscreen platform keeps no selection, so its middle click pastes nothing; where there is
// one, the selection's data reaches the box the way every paste does, through these two.
TEST_F(Memo, SelectionDataThatHoldsNothingIsRefusedWhereEveryPasteEnters) {
    const QMimeData empty;
    EXPECT_FALSE(memo.canInsertFromMimeData(nullptr));
    EXPECT_FALSE(memo.canInsertFromMimeData(&empty));
    memo.insertFromMimeData(nullptr);
    memo.insertFromMimeData(&empty);
    EXPECT_EQ(memo.toPlainText(), "Opis programa");
}

TEST_F(Memo, CopiedTextIsStillPasted) {
    for (const auto& [name, paste] : kPastes) {
        SCOPED_TRACE(name);
        memo.setPlainText("Opis");
        memo.moveCursor(QTextCursor::End);
        QGuiApplication::clipboard()->setText(" programa");
        paste(memo);
        EXPECT_EQ(memo.toPlainText(), "Opis programa");
    }
    auto text = std::make_unique<QMimeData>();
    text->setText("!");
    EXPECT_TRUE(memo.canInsertFromMimeData(text.get()));
    memo.insertFromMimeData(text.get());
    EXPECT_EQ(memo.toPlainText(), "Opis programa!");
}
