#pragma once
// The settings the game has beyond velin.ini, in a file of its own beside it,
// "velin-extra.ini", so that velin.ini keeps its 29 lines exactly as they
// have always been. One "Key=Value" line per setting in code page 932 with
// CR LF ends; switches are "On" or "Off". Lines this game did not change
// are written back byte for byte as they were read, so a newer game's
// settings survive an older one. A save writes the keys this game changed
// over what the file holds at that moment, so that a second game running at
// once keeps what it saved. A damaged file (a line that is not "Key=Value",
// too many or too long lines) is ignored: every setting takes its default,
// and the next save rewrites the file whole.
#include <QString>
#include <QStringList>
#include <vector>

namespace velin {

class ExtraSettings {
public:
    inline static const QString kFileName = QStringLiteral("velin-extra.ini");
    // Clue numbers turn grey as their runs are placed (default Off).
    inline static const QString kClueGreying = QStringLiteral("ClueGreying");
    // The keyboard's cell cursor is shown when a play starts (default Off).
    inline static const QString kKeyboardCursor = QStringLiteral("KeyboardCursor");

    static constexpr int kMaxLines = 500;
    static constexpr qsizetype kMaxLineBytes = 4096;

    // The file beside the settings file, in the config folder (ending with
    // the separator).
    static QString PathIn(const QString& configFolder) { return configFolder + kFileName; }

    enum class LoadResult { Loaded, Missing, Damaged };
    LoadResult Load(const QString& path);
    // Rewrites the whole file through the one atomic writer: under its lock
    // (platform/FileLock) the file is read again, and the keys set since the
    // last load or save replace their lines in it (a file that is missing or
    // damaged now is replaced by these settings whole). The settings in
    // memory keep their own values. False leaves the old file as it was.
    bool Save(const QString& path);

    // A switch: true for "On", false for "Off", `fallback` when the key is
    // missing or holds anything else.
    bool IsOn(const QString& key, bool fallback = false) const;
    void SetOn(const QString& key, bool on) { SetValue(key, on ? QStringLiteral("On") : QStringLiteral("Off")); }
    // Any value; empty when the key is missing. A key must be a name without
    // "=" and a value a single line that code page 932 holds: false (nothing
    // set) otherwise.
    QString Value(const QString& key) const;
    bool SetValue(const QString& key, const QString& value);

    bool ClueGreying() const { return IsOn(kClueGreying); }
    bool KeyboardCursor() const { return IsOn(kKeyboardCursor); }

private:
    struct Item {
        QString key;
        QString value;
        // The line as it was read; empty once the value was set.
        QByteArray line;
    };
    // In the file's order.
    std::vector<Item> items_;
    // The keys set since the last load or save.
    QStringList changed_;
};

} // namespace velin
