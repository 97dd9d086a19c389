/*
 * Splits question file paths into their parts and rebuilds them: PickBatch takes a picked batch
 * file apart into prefix, number and digit count, and BatchNumberText and BatchFileName make the
 * names in between from those parts. Free numbers are found by probing PREFIX + three digits +
 * ".dat" from a start number up to kLastQuestionNumber, either one existence test at a time or
 * against a single folder listing. The backup, clear record and history paths all sit in the
 * parent of the home folder.
 */
#include "puzzle/FileNames.h"

#include "platform/Paths.h"

#include <QFileInfo>
#include <algorithm>

namespace velin::FileNames {

namespace {

bool IsAsciiDigit(QChar ch)
{
    return ch >= u'0' && ch <= u'9';
}

// The value of the digits a text starts with; 0 when there are none.
int LeadingDigitsValue(const QString& text)
{
    int value = 0;
    // Stops taking digits once the value reaches 100000, so a long run of digits cannot overflow
    // an int: "0123abc" gives 123, "" gives 0.
    for (qsizetype i = 0; i < text.size() && IsAsciiDigit(text.at(i)) && value < 100000; ++i)
        value = value * 10 + (text.at(i).unicode() - u'0');
    return value;
}

} // namespace

bool HasQuestionExtension(const QString& path)
{
    return path.endsWith(QLatin1String(".dat")) || path.endsWith(QLatin1String(".DAT"));
}

BatchPick PickBatch(const QString& questionPath)
{
    BatchPick pick;
    if (questionPath.size() < 7)
        return pick;
    QString tail = questionPath.right(7);
    // Only a character above "9" switches to two digits: "nono12.dat" has the tail "o12.dat", so
    // the number is "12" and the prefix "nono". A tail such as "/12.dat" keeps three digits, and
    // its number "/12" leaves Valid false.
    if (tail.at(0) > u'9') {
        tail = questionPath.right(6);
        pick.NumberWidth = 2;
    }
    const QString number = tail.left(tail.size() - 4);
    // The prefix is the full path minus the digits and ".dat": "nono012.dat" (11 characters) keeps
    // its first 4, "nono".
    pick.PathPrefix = questionPath.left(questionPath.size() - (pick.NumberWidth + 4));
    pick.Valid = true;
    for (const QChar ch : number)
        pick.Valid = pick.Valid && IsAsciiDigit(ch);
    pick.Number = pick.Valid ? LeadingDigitsValue(number) : 0;
    return pick;
}

QString BatchNumberText(int n, int numberWidth)
{
    // The field width pads with zeros but never cuts: 5 in a two-digit set gives "05", and 105
    // gives "105" in either width.
    const int digits = n < 100 && numberWidth == 2 ? 2 : 3;
    return QStringLiteral("%1").arg(n, digits, 10, QChar(u'0'));
}

QString BatchFileName(const QString& pathPrefix, int n, int numberWidth)
{
    return pathPrefix + BatchNumberText(n, numberWidth) + QStringLiteral(".dat");
}

QString FamilyPrefixOf(const QString& fileName)
{
    const QString first = fileName.left(1).toLower();
    if (first == u'v')
        return QStringLiteral("velin");
    if (first == u'k')
        return QStringLiteral("kabQue");
    return QStringLiteral("nono");
}

QString BatchDisplayName(const QString& questionPath, int checkFileNo)
{
    return FamilyPrefixOf(Paths::FileNameOf(questionPath)) + BatchNumberText(checkFileNo, 3);
}

int NumberBeforeExtension(const QString& questionPath)
{
    if (questionPath.size() < 7)
        return 0;
    return LeadingDigitsValue(questionPath.mid(questionPath.size() - 7, 3));
}

QString QuestionFileName(const QString& prefix, int number)
{
    return prefix + QStringLiteral("%1.dat").arg(number, 3, 10, QLatin1Char('0'));
}

QString NextFreeQuestionPath(const QString& folder, const QString& prefix, int& next)
{
    // `next` is raised before the test, so calling again continues after the path just returned; a
    // negative `next` returns empty at once.
    while (next >= 0 && next <= kLastQuestionNumber) {
        const QString path = folder + QuestionFileName(prefix, next);
        ++next;
        if (!QFileInfo::exists(Paths::Resolve(path)))
            return path;
    }
    return QString();
}

int FreeQuestionNumbers(const QString& folder, const QString& prefix, int first)
{
    const QHash<QString, QString> names = Paths::NamesIn(Paths::AddDirSep(Paths::Resolve(Paths::AddDirSep(folder))));
    int free = 0;
    for (int n = std::max(first, 0); n <= kLastQuestionNumber; ++n)
        free += names.contains(QuestionFileName(prefix, n).toLower()) ? 0 : 1;
    return free;
}

QString QuestionNumberRange(const QString& prefix)
{
    return QuestionFileName(prefix, 0) + u'～' + QuestionFileName(prefix, kLastQuestionNumber);
}

QString NoFreeNumberText(const QString& prefix)
{
    return QStringLiteral("問題ファイル名 %1 に空き番号がありません。").arg(QuestionNumberRange(prefix));
}

QString NoFreeNumberReason(const QString& prefix, const QString& folder, int first)
{
    return QStringLiteral("no free number left for %1 in %2 (the hint list shows %3 to %4)")
        .arg(prefix, folder, QuestionFileName(prefix, first), QuestionFileName(prefix, kLastQuestionNumber));
}

QString HaltDataPath(const QString& homeFolder)
{
    return Paths::ParentFolderOf(homeFolder) + kHaltDataName;
}

QString ClearRecordPath(const QString& homeFolder)
{
    return Paths::ParentFolderOf(homeFolder) + kClearRecordName;
}

QString PlayHistoryPath(const QString& homeFolder)
{
    return Paths::ParentFolderOf(homeFolder) + kPlayHistoryName;
}

} // namespace velin::FileNames
