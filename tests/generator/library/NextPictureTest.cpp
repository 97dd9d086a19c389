// 次の絵 without a window: the choices remembered from the generator's form
// make the set asked for, one puzzle is written under the number the form
// would propose, a used-up set asks to start again, and what cannot be
// given is said in the form's words.
#include "generator/library/NextPicture.h"
#include "LibraryFixture.h"
#include "authoring/ExistingQuestion.h"
#include "generator/GenerationRun.h"
#include "generator/library/GivenPictures.h"
#include "generator/library/LibraryRun.h"
#include "platform/AnsiText.h"
#include "puzzle/FileNames.h"
#include "puzzle/QuestionWriter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace velin;
using namespace velin::library;
using generator::GenerateChoices;

GenerateChoices Choosing(int side, Range range, const QString& category)
{
    GenerateChoices choices;
    choices.pictureSide = side;
    choices.pictureLowest = range.lo;
    choices.pictureHighest = range.hi;
    choices.pictureCategory = category;
    return choices;
}

TEST(NextPicture, TheRememberedChoicesAskForTheSetTheFormOpensWith)
{
    QTemporaryDir dir;
    PictureLibrary library;
    QString error;
    ASSERT_TRUE(library.Load(test::WriteLibrary(dir.path(), test::LibrarySamples()), error));
    const QString animals = QStringLiteral("動物");
    struct Case {
        GenerateChoices choices;
        PickRequest asked;
    } const cases[] = {
        {GenerateChoices{}, {20, kEasy, QString()}},
        {Choosing(30, kHard, animals), {30, kHard, animals}},
        {Choosing(50, kAnyRange, QString()), {50, kAnyRange, QString()}},
        // What the form cannot show is what it shows instead.
        {Choosing(17, kNormal, animals), {20, kNormal, animals}},
        {Choosing(20, Range{2, 5}, animals), {20, kEasy, animals}},
        {Choosing(20, kEasy, QStringLiteral("宇宙")), {20, kEasy, QString()}},
    };
    for (const Case& c : cases) {
        const PickRequest got = RememberedSet(c.choices, library);
        EXPECT_EQ(got.side, c.asked.side) << SetText(c.asked).toStdString();
        EXPECT_EQ(got.range.lo, c.asked.range.lo) << SetText(c.asked).toStdString();
        EXPECT_EQ(got.range.hi, c.asked.range.hi) << SetText(c.asked).toStdString();
        EXPECT_EQ(got.category, c.asked.category) << SetText(c.asked).toStdString();
    }
}

struct Scratch {
    QTemporaryDir dir;
    QString folder = dir.filePath(QStringLiteral("Question")) + u'/';
    // Beside the question folder, as in the game.
    QString record = GivenPictures::PathFor(folder);
    QString history = FileNames::PlayHistoryPath(folder);
    NextPicture next{test::WriteLibrary(dir.path(), test::LibrarySamples())};
    QStringList asked; // the start-again questions
    bool answer = false;

    NextPicture::Outcome Make(const GenerateChoices& choices, const QString& in = QString())
    {
        return next.Make(choices, in.isEmpty() ? folder : in, record, history, 11, [this](const QString& question) {
            asked << question;
            return answer;
        });
    }
};

TEST(NextPicture, GivesEachPictureOfTheSetOnceThenAsksToStartAgain)
{
    Scratch s;
    ASSERT_TRUE(QDir().mkpath(s.folder));
    ASSERT_TRUE(s.next.Available());
    // A puzzle of the family already there: the next number, as the form
    // proposes.
    ASSERT_TRUE(AnsiText::WriteLines(s.folder + QStringLiteral("nono003.dat"), {QStringLiteral("x")}));
    const GenerateChoices animalsEasy = Choosing(20, kEasy, QStringLiteral("動物"));
    QStringList names;
    for (const char* file : {"nono004.dat", "nono005.dat"}) {
        const NextPicture::Outcome made = s.Make(animalsEasy);
        ASSERT_EQ(made.status, NextPicture::Outcome::Status::Written) << made.message.toStdString();
        EXPECT_EQ(made.path, s.folder + QString::fromUtf8(file));
        EXPECT_TRUE(made.message.isEmpty());
        const std::optional<ExistingQuestion::Loaded> read = ExistingQuestion::Read(made.path);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->entry.title, QStringLiteral("動物"));
        names << read->entry.answer;
    }
    names.sort();
    EXPECT_EQ(names, (QStringList{QStringLiteral("イヌ"), QStringLiteral("ネコ")}));
    EXPECT_TRUE(s.asked.isEmpty());

    // Used up: the form's question; kept as it is, nothing is written.
    const NextPicture::Outcome declined = s.Make(animalsEasy);
    EXPECT_EQ(declined.status, NextPicture::Outcome::Status::Declined);
    EXPECT_EQ(s.asked, QStringList{StartAgainText(PickRequest{20, kEasy, QStringLiteral("動物")}, 2)});
    EXPECT_EQ(QDir(s.folder).entryList(QDir::Files).size(), 3);

    // Started again: the set gives again, and the record says so.
    s.answer = true;
    const NextPicture::Outcome again = s.Make(animalsEasy);
    ASSERT_EQ(again.status, NextPicture::Outcome::Status::Written) << again.message.toStdString();
    EXPECT_EQ(again.path, s.folder + QStringLiteral("nono006.dat"));
    GivenPictures given;
    ASSERT_EQ(given.Load(s.record), GivenPictures::LoadResult::Loaded);
    PictureLibrary library;
    QString error;
    ASSERT_TRUE(library.Load(test::WriteLibrary(s.dir.path(), test::LibrarySamples()), error));
    EXPECT_EQ(Remaining(library, given, PickRequest{20, kEasy, QStringLiteral("動物")}), 1);
}

TEST(NextPicture, WhatCannotBeGivenIsSaidInTheFormsWords)
{
    Scratch s;
    ASSERT_TRUE(QDir().mkpath(s.folder));

    // No picture of the set at all.
    const NextPicture::Outcome empty = s.Make(Choosing(40, kEasy, QString()));
    EXPECT_EQ(empty.status, NextPicture::Outcome::Status::Refused);
    EXPECT_EQ(empty.message, EmptySetText(PickRequest{40, kEasy, QString()}));

    // Every number of the family the hint list shows is taken, 0 too.
    for (int n = 0; n <= FileNames::kLastQuestionNumber; ++n)
        ASSERT_TRUE(
            QFile(s.folder + FileNames::QuestionFileName(QStringLiteral("nono"), n)).open(QIODevice::WriteOnly));
    const NextPicture::Outcome full = s.Make(GenerateChoices{});
    EXPECT_EQ(full.status, NextPicture::Outcome::Status::Refused);
    EXPECT_EQ(full.message, generator::TooFewNumbersText(QStringLiteral("nono"), 0, 0));

    // The folder cannot take the file: the writer's words and title.
    const QString notAFolder = s.dir.filePath(QStringLiteral("plain"));
    ASSERT_TRUE(AnsiText::WriteLines(notAFolder, {QStringLiteral("x")}));
    const NextPicture::Outcome failed = s.Make(GenerateChoices{}, notAFolder + u'/');
    EXPECT_EQ(failed.status, NextPicture::Outcome::Status::Refused);
    EXPECT_TRUE(failed.writeFailed);
    EXPECT_EQ(failed.message, QuestionWriter::WriteFailedText(notAFolder + QStringLiteral("/nono001.dat")));
    EXPECT_TRUE(s.asked.isEmpty());

    // A library that cannot be read: the form's sentence, not offered.
    NextPicture missing(s.dir.filePath(QStringLiteral("none.dat")));
    EXPECT_FALSE(missing.Available());
    const NextPicture::Outcome unread =
        missing.Make(GenerateChoices{}, s.folder, s.record, s.history, 1, [](const QString&) { return true; });
    EXPECT_EQ(unread.status, NextPicture::Outcome::Status::Refused);
    EXPECT_TRUE(unread.message.endsWith(QStringLiteral("「絵」の問題は作れません。"))) << unread.message.toStdString();
}

} // namespace
