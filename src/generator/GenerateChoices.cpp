/*
 * Reads the generator form's choices from the extra settings and writes them back. From starts
 * from the struct's defaults and replaces each one only when its stored text parses and is in
 * range. Into builds all eight keys but sets only those whose text differs.
 */
#include "generator/GenerateChoices.h"

#include "generator/GenerationRun.h"

namespace velin::generator {

namespace {

// Each word's index is its Kind value, since From casts the matched index to Kind and Into indexes
// by it, so this order must follow the enum's.
const QString kKindWords[] = {QStringLiteral("Shapes"), QStringLiteral("Symmetric"), QStringLiteral("Image"),
                              QStringLiteral("Library")};

int NumberOr(const ExtraSettings& settings, const QString& key, int low, int high, int fallback)
{
    bool ok = false;
    // The text is trimmed first, so " 25 " reads as 25, while a non-number or a value outside
    // low..high keeps the fallback.
    const int value = settings.Value(key).trimmed().toInt(&ok);
    return ok && value >= low && value <= high ? value : fallback;
}

} // namespace

GenerateChoices GenerateChoices::From(const ExtraSettings& settings)
{
    GenerateChoices chosen;
    chosen.rows = NumberOr(settings, kRows, kSmallestSide, kLargestSide, chosen.rows);
    chosen.columns = NumberOr(settings, kColumns, kSmallestSide, kLargestSide, chosen.columns);
    chosen.difficulty = NumberOr(settings, kDifficulty, kEasiest, kHardest, chosen.difficulty);
    chosen.count = NumberOr(settings, kCount, 1, kMostPuzzlesARun, chosen.count);
    const QString kind = settings.Value(kKind).trimmed();
    for (size_t i = 0; i < std::size(kKindWords); ++i)
        if (kind == kKindWords[i])
            chosen.kind = static_cast<Kind>(i);
    chosen.pictureSide = NumberOr(settings, kPictureSide, kSmallestSide, kLargestSide, chosen.pictureSide);
    const QStringList range = settings.Value(kPictureRange).trimmed().split(u'-');
    bool lowOk = false;
    bool highOk = false;
    const int lowest = range.value(0).toInt(&lowOk);
    const int highest = range.value(1).toInt(&highOk);
    // Both ends must parse and sit in order inside the difficulty range, so "3-1" or a lone "2"
    // keeps the defaults 1 and 2.
    if (range.size() == 2 && lowOk && highOk && kEasiest <= lowest && lowest <= highest && highest <= kHardest) {
        chosen.pictureLowest = lowest;
        chosen.pictureHighest = highest;
    }
    // The category is taken as stored, with no check against the library here.
    chosen.pictureCategory = settings.Value(kPictureCategory).trimmed();
    return chosen;
}

bool GenerateChoices::Into(ExtraSettings& settings) const
{
    const std::pair<QString, QString> values[] = {
        {kRows, QString::number(rows)},
        {kColumns, QString::number(columns)},
        {kDifficulty, QString::number(difficulty)},
        {kKind, kKindWords[static_cast<size_t>(kind)]},
        {kCount, QString::number(count)},
        {kPictureSide, QString::number(pictureSide)},
        {kPictureRange, QStringLiteral("%1-%2").arg(pictureLowest).arg(pictureHighest)},
        {kPictureCategory, pictureCategory},
    };
    bool changed = false;
    for (const auto& [key, value] : values) {
        if (settings.Value(key) == value)
            continue;
        settings.SetValue(key, value);
        changed = true;
    }
    return changed;
}

} // namespace velin::generator
