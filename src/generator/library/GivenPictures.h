#pragma once
// Which library pictures a person has been given, at which side, so that no
// picture comes twice at a side before every picture of the set asked for
// (side, difficulty range, category) has come. A small text file of the
// game's own, "PictureHistory.dat" beside the personal bests (the README
// has its layout): code page 932, CR LF, the first line kMagic, then one
// line per picture given, the side and the picture's id separated by a tab:
//
//   20	1F408
//
// A damaged file (another first line, a line that does not parse, a line
// over kMaxLineBytes, more than kMaxEntries lines) is taken as empty: the
// pictures start again, and the next one given rewrites the file whole.
#include <QSet>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace velin::library {

class GivenPictures {
public:
    inline static const QString kMagic = QStringLiteral("*** velin pictures given 1 ***");
    // Every picture of the library at every side, with room to spare.
    static constexpr int kMaxEntries = 100000;
    static constexpr qsizetype kMaxLineBytes = 256;

    enum class LoadResult { Loaded, Missing, Damaged };
    LoadResult Load(const QString& path);
    // Writes the whole record through the one atomic writer.
    bool Save(const QString& path) const;

    bool Given(int side, const QString& id) const;
    void Add(int side, const QString& id);
    // Forgets the pictures at the side (a set started again).
    void Forget(int side, const QStringList& ids);
    int Count() const { return int(order_.size()); }

    // The record's file, beside the personal bests of the question folder
    // `homeFolder` (ending with the separator).
    static QString PathFor(const QString& homeFolder);

private:
    static QString Key(int side, const QString& id);
    std::vector<std::pair<int, QString>> order_; // as given, for the file
    QSet<QString> keys_;
};

} // namespace velin::library
