// The real message boxes: the button Return presses, and a box that stands
// beside what it asks about.
#include "platform/Dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace velin;

namespace {

struct Seen {
    QString defaultButton;
    QRect frame;
};

// Shows the box, notes what it shows, and presses Return in it.
Dialogs::Answer ReturnIn(const Dialogs::BoxOptions& options, Seen& seen)
{
    QTimer::singleShot(0, [&seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        for (QAbstractButton* button : box->buttons())
            if (auto* push = qobject_cast<QPushButton*>(button); push && push->isDefault())
                seen.defaultButton = push->text();
        seen.frame = box->frameGeometry();
        QTest::keyClick(box, Qt::Key_Return);
    });
    QtDialogs dialogs;
    return dialogs.MsgBox(QStringLiteral("この問題には答えが複数あります。このまま登録しますか？"),
                          Dialogs::Buttons::YesNo, Dialogs::Icon::Question, QStringLiteral("問題の確認"), options);
}

} // namespace

TEST(QtDialogs, ReturnPressesTheNamedDefaultButton)
{
    Seen seen;
    EXPECT_EQ(ReturnIn({}, seen), Dialogs::Answer::Yes);
    EXPECT_EQ(seen.defaultButton, QStringLiteral("はい(&Y)"));
    Dialogs::BoxOptions no;
    no.defaultButton = Dialogs::Answer::No;
    EXPECT_EQ(ReturnIn(no, seen), Dialogs::Answer::No);
    EXPECT_EQ(seen.defaultButton, QStringLiteral("いいえ(&N)"));
}

TEST(QtDialogs, ABoxStandsBesideWhatItAsksAbout)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // A picture in the middle of the screen, and one over its left third
    // from top to bottom.
    for (const QRect& picture : {QRect(screen.center() - QPoint(100, 100), QSize(200, 200)),
                                 QRect(screen.topLeft(), QSize(screen.width() / 3, screen.height()))}) {
        Seen seen;
        Dialogs::BoxOptions beside;
        beside.keepClear = picture;
        ReturnIn(beside, seen);
        ASSERT_FALSE(seen.frame.isEmpty());
        EXPECT_FALSE(seen.frame.intersects(picture));
        EXPECT_TRUE(screen.contains(seen.frame));
    }
}
