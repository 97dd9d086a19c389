#pragma once
// What a person last chose in the form "問題の自動作成" (the size, the
// difficulty, the kind of picture and how many), kept in velin-extra.ini so
// that the form opens with them the next time, in this run or the next. A
// value missing, damaged or out of range takes the form's default.
#include "generator/Generator.h"
#include "settings/ExtraSettings.h"

namespace velin::generator {

struct GenerateChoices {
    inline static const QString kRows = QStringLiteral("GenerateRows");
    inline static const QString kColumns = QStringLiteral("GenerateColumns");
    inline static const QString kDifficulty = QStringLiteral("GenerateDifficulty");
    // "Shapes", "Symmetric" or "Image".
    inline static const QString kKind = QStringLiteral("GenerateKind");
    inline static const QString kCount = QStringLiteral("GenerateCount");

    int rows = 20;
    int columns = 20;
    int difficulty = 3;
    Kind kind = Kind::Shapes;
    int count = 1;

    bool operator==(const GenerateChoices&) const = default;

    static GenerateChoices From(const ExtraSettings& settings);
    // Sets the keys; true when any changed (the file is then worth saving).
    bool Into(ExtraSettings& settings) const;
};

} // namespace velin::generator
