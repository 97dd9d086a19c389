#pragma once
// What a person last chose in the form "問題の自動作成" (the size, the
// difficulty, the kind of picture and how many, and for the library's
// pictures their side, difficulty range and category), kept in
// velin-extra.ini so that the form opens with them the next time, in this
// run or the next. A value missing, damaged or out of range takes the form's
// default; a person who never chose gets the library's pictures.
#include "generator/Generator.h"
#include "settings/ExtraSettings.h"

namespace velin::generator {

struct GenerateChoices {
    inline static const QString kRows = QStringLiteral("GenerateRows");
    inline static const QString kColumns = QStringLiteral("GenerateColumns");
    inline static const QString kDifficulty = QStringLiteral("GenerateDifficulty");
    // "Shapes", "Symmetric", "Image" or "Library".
    inline static const QString kKind = QStringLiteral("GenerateKind");
    inline static const QString kCount = QStringLiteral("GenerateCount");
    inline static const QString kPictureSide = QStringLiteral("GeneratePictureSide");
    // "1-2": the lowest and highest difficulty.
    inline static const QString kPictureRange = QStringLiteral("GeneratePictureRange");
    // A category of the library; empty for every one.
    inline static const QString kPictureCategory = QStringLiteral("GeneratePictureCategory");

    int rows = 20;
    int columns = 20;
    int difficulty = 3;
    Kind kind = Kind::Library;
    int count = 1;
    // The library's puzzles are square; which sides and categories it has
    // is the library's to say, so the form checks these against it.
    int pictureSide = 20;
    int pictureLowest = 1;
    int pictureHighest = 2;
    QString pictureCategory;

    bool operator==(const GenerateChoices&) const = default;

    static GenerateChoices From(const ExtraSettings& settings);
    // Sets the keys; true when any changed (the file is then worth saving).
    bool Into(ExtraSettings& settings) const;
};

} // namespace velin::generator
