// velin-image-reader IMAGE WIDTH HEIGHT
//
// The game's and velin-generate's image reader, in a process of its own
// (ImageReading starts it, bounds its processor time and ends it when asked):
// reads IMAGE through Qt's image readers at about WIDTH x HEIGHT pixels at
// most and writes its greys, or why it could not, on standard output in the
// form ImageReading::Encode gives. Not a program for people: it has no man
// page and lives in the game's private folder.
#include "generator/ImageFile.h"
#include "generator/ImageReading.h"

#include <QGuiApplication>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

using namespace velin::generator;

namespace {

// The answer when the processor time runs out, made before it does: only
// write() and _exit() may be called from the signal.
QByteArray tooLong;

void OutOfTime(int)
{
    ssize_t written = write(STDOUT_FILENO, tooLong.constData(), size_t(tooLong.size()));
    (void)written;
    _exit(0);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: velin-image-reader IMAGE WIDTH HEIGHT\n");
        return 2;
    }
    ImageRead late;
    late.problem = ImageProblem::TooLong;
    late.reason = QStringLiteral("more than its processor time");
    tooLong = ImageReading::Encode(late);
    std::signal(SIGXCPU, OutOfTime);

    // Qt draws a drawing (SVG) with its fonts, which need the GUI
    // application; the offscreen platform serves without a display, and no
    // window is ever opened. The toolkit's notes go nowhere: the caller
    // says what went wrong in its own words.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    QGuiApplication application(argc, argv);
    const QSize wanted(std::atoi(argv[2]), std::atoi(argv[3]));
    const QByteArray answer = ImageReading::Encode(ImageFile::ReadGrey(QString::fromLocal8Bit(argv[1]), wanted));
    std::signal(SIGXCPU, SIG_IGN);
    const bool whole = std::fwrite(answer.constData(), 1, size_t(answer.size()), stdout) == size_t(answer.size()) &&
                       std::fflush(stdout) == 0;
    // Nothing of Qt's is needed any more: no tidying up.
    std::_Exit(whole ? 0 : 1);
}
