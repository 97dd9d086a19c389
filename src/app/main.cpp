// The game's entry: the real platform services, then the entry procedure.
#include "app/SubMain.h"
#include "media/SoundModule.h"
#include "platform/Application.h"
#include "platform/Clock.h"
#include "platform/CommandLine.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "platform/Platform.h"
#include "platform/Screen.h"
#include "session/PlaySession.h"
#include "settings/FirstRun.h"
#include "settings/Settings.h"

#include <QApplication>
#include <QStandardPaths>
#include <cstdio>

namespace {

// The game is configured by its settings file alone; these two options only
// answer, without a window, and change nothing. Every other argument is left
// to the toolkit, which has options of its own (-style, -platform, ...).
const char kGameHelp[] = "べりん, the illustration puzzle (nonogram) game. Started without options,\n"
                         "it opens its window; on a person's first start it copies the default\n"
                         "puzzles and sounds into the data folder ($XDG_DATA_HOME/velin) and writes\n"
                         "the settings file ($XDG_CONFIG_HOME/velin/velin.ini). Everything else is\n"
                         "set in the game's menus.\n"
                         "\n"
                         "  --help       print this text and exit\n"
                         "  --version    print the version and exit\n"
                         "\n"
                         "See velin(6).\n";
const velin::CommandLine::Program kGame{.name = "velin",
                                        .version = VELIN_VERSION,
                                        .usage = "[--help | --version]",
                                        .description = kGameHelp,
                                        .refuseUnknown = false};

} // namespace

int main(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (const std::optional<int> answered = velin::CommandLine::Answer(arguments, kGame))
        return *answered;

    // Without a display the window system cannot start; say so plainly
    // instead of letting the toolkit abort.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        std::fprintf(stderr,
                     "べりん: no display is available (DISPLAY is not set); start it in a desktop session, "
                     "or without one: xvfb-run %s\n",
                     argv[0]);
        return 2;
    }
    // The run's settings, play session and layout values: made here, before
    // the application object and every window, and passed down from here.
    velin::Settings settings;
    velin::PlaySession session;
    velin::LayoutValues sizes;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("velin"));
    velin::SetUpApplication();

    velin::QtDialogs dialogs;
    velin::SoundModuleMci mci(velin::SoundModuleMci::Folders(QCoreApplication::applicationDirPath()));
    velin::QtScreen screen;
    velin::SystemClock clock;
    velin::Platform::Install(&dialogs, &mci, &screen, &clock);

    // An installed game sets up a person's first run itself, from the data
    // installed beside it; run from the build folder, scripts/run does.
    const QString installed = velin::FirstRun::InstalledData(QCoreApplication::applicationDirPath());
    if (!installed.isEmpty()) {
        QString error;
        const QString dataHome =
            QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/velin");
        if (!velin::FirstRun::InstallUserData(installed, dataHome, velin::Paths::ConfigFolder(), error))
            std::fprintf(stderr, "べりん: %s\n", qPrintable(error));
    }

    velin::SubMain(settings, session, sizes);
    return QApplication::exec();
}
