#pragma once
// The media commands of the running game, played by the sound module
// (velin-sound.so, QtMci on Qt Multimedia). Qt Multimedia and the sound
// system's libraries it pulls in were a third of the libraries the game
// loaded before its opening window could be drawn; the module is loaded on
// the first command instead, which in a normal start is the opening sound
// right after that window's first paint.
#include "platform/Mci.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace velin {

class SoundModuleMci final : public Mci {
public:
    // The module's file name, and where the game looks for it: beside the
    // program (a build folder), then where it is installed, one folder up
    // from the program's own (bin or games).
    static const char* const kFileName;
    static QStringList Folders(const QString& applicationDir);

    explicit SoundModuleMci(QStringList folders);
    ~SoundModuleMci() override;

    // Without the module every command fails (QtMci::kDeviceFailed) with an
    // empty reply, and the game goes on silently; why is said once, on the
    // error output.
    long SendString(const QString& command, QString& reply) override;

    bool Loaded() const { return mci_ != nullptr; }
    // Why the module could not be loaded; empty before the first command.
    const QString& LoadError() const { return error_; }

private:
    void Load();

    QStringList folders_;
    bool tried_ = false;
    std::unique_ptr<Mci> mci_;
    QString error_;
};

} // namespace velin
