// Loaded into the game by velin-bench-startup (LD_PRELOAD), so that any build
// of the game, an older one too, can be timed without a hook of its own:
// when the first paint of the opening window has been drawn, it writes
// "painted CLASS" to the file descriptor named by VELIN_STARTUP_PROBE_FD and
// ends the process at once. The game itself never loads it.
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QObject>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {

class FirstPaintWatcher : public QObject {
public:
    explicit FirstPaintWatcher(int fd) : fd_(fd) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (seen_ || event->type() != QEvent::Paint || !watched->isWidgetType())
            return false;
        const QWidget* window = static_cast<QWidget*>(watched)->window();
        if (std::strcmp(window->metaObject()->className(), "velin::frmOpening") != 0)
            return false;
        seen_ = true;
        // The paint event is delivered before the window draws itself; a
        // queued call runs once this round of painting (and its flush to
        // the screen) is over, before anything the game posts after it.
        QMetaObject::invokeMethod(
            qApp,
            [fd = fd_, name = QByteArray(window->metaObject()->className())] {
                const QByteArray line = "painted " + name + "\n";
                if (write(fd, line.constData(), static_cast<size_t>(line.size())) < 0)
                    _exit(3);
                _exit(0);
            },
            Qt::QueuedConnection);
        return false;
    }

private:
    int fd_;
    bool seen_ = false;
};

// The programs the game starts (dbus-launch, say, where no session bus runs)
// are not the game: they are started without the probe, which would load
// the whole toolkit into each of them and count that as the game's start.
// Only the probe leaves LD_PRELOAD; what else is there (valgrind's own
// libraries) stays.
void LeaveChildrenAlone()
{
    const char* preload = std::getenv("LD_PRELOAD");
    const char* probe = std::getenv("VELIN_STARTUP_PROBE_PATH");
    if (!preload || !probe || !*probe)
        return;
    QByteArrayList kept;
    for (const QByteArray& entry : QByteArray(preload).split(':'))
        if (!entry.isEmpty() && entry != probe)
            kept << entry;
    if (kept.isEmpty())
        unsetenv("LD_PRELOAD");
    else
        setenv("LD_PRELOAD", kept.join(':').constData(), 1);
}

void InstallWatcher()
{
    const char* fd = std::getenv("VELIN_STARTUP_PROBE_FD");
    if (!fd || !qApp)
        return;
    qApp->installEventFilter(new FirstPaintWatcher(std::atoi(fd)));
    LeaveChildrenAlone();
}

// Runs as the application object is made, before the game's own code.
struct Register {
    Register() { qAddPreRoutine(InstallWatcher); }
} registerWatcher;

} // namespace
