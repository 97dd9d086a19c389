/*
 * Forwards the game's media commands to the player made by the sound module, loading the module on
 * the first command from the first folder holding it. The search runs only once; if it fails,
 * every command fails and the cause is printed once.
 */
#include "media/SoundModule.h"

#include "media/QtMci.h"
#include "media/SoundModuleEntry.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <cstdio>

namespace velin {

const char* const SoundModuleMci::kFileName = "velin-sound.so";

QStringList SoundModuleMci::Folders(const QString& applicationDir)
{
    return {QDir::cleanPath(applicationDir),
            QDir::cleanPath(applicationDir + QStringLiteral("/../") + QStringLiteral(VELIN_SOUND_MODULE_DIR))};
}

SoundModuleMci::SoundModuleMci(QStringList folders) : folders_(std::move(folders)) {}

// The module stays loaded to the end of the process: its player may still be
// winding down as the program ends.
SoundModuleMci::~SoundModuleMci() = default;

long SoundModuleMci::SendString(const QString& command, QString& reply)
{
    Load();
    if (!mci_) {
        reply.clear();
        return QtMci::kDeviceFailed;
    }
    return mci_->SendString(command, reply);
}

void SoundModuleMci::Load()
{
    // Set before searching, so a failed load is not repeated on every command.
    if (tried_)
        return;
    tried_ = true;
    QStringList tried;
    for (const QString& folder : folders_) {
        const QString path = folder + u'/' + QString::fromLatin1(kFileName);
        if (!QFileInfo::exists(path)) {
            tried << folder;
            continue;
        }
        QLibrary library(path);
        // A file that lacks the entry ends the search, and later folders are not tried.
        auto create = reinterpret_cast<CreateMciFunction>(library.resolve(kCreateMciSymbol));
        if (!create) {
            error_ = library.errorString();
            break;
        }
        mci_.reset(create());
        if (mci_)
            return;
        error_ = QStringLiteral("%1 made no player").arg(path);
        break;
    }
    // Empty here only when no folder had the file, so the message lists every folder searched.
    if (error_.isEmpty())
        error_ = QStringLiteral("no %1 in %2").arg(QString::fromLatin1(kFileName), tried.join(QStringLiteral(", ")));
    std::fprintf(stderr, "べりん: the sounds cannot be played: %s\n", qPrintable(error_));
}

} // namespace velin
