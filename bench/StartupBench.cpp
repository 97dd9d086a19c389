// velin-bench-startup [--runs N] [--no-xvfb] [--no-callgrind] [--before OLD_GAME] [GAME]
//
// How long a person waits for the opening window: the real game (GAME, by
// default the one built beside this benchmark) is started again and again
// with a settings file and the default puzzles and sounds of its own, and
// the time from starting the process to the opening window's first paint is
// measured from outside (a small library loaded into the game, see
// StartupProbe.cpp, reports that paint and ends the process):
//  - offscreen (QT_QPA_PLATFORM=offscreen), and under an Xvfb of its own when
//    Xvfb is installed: median, fastest and slowest of N runs (20);
//  - the instructions the game runs up to that paint, counted by callgrind
//    (offscreen) when valgrind is installed;
//  - with --before, an older build of the game beside it, the runs taken in
//    turn so that both meet the same load, and its share of the older
//    build's instructions (scripts/bench-startup builds the commit before a
//    change and passes it here).
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

constexpr int kProbeFd = 3;

double Now()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

double LoadAverage()
{
    double load[1] = {0};
    return getloadavg(load, 1) == 1 ? load[0] : -1;
}

// The environment of one start of the game: the bench's own, with the
// display, the data folders and the probe set.
std::vector<QByteArray> GameEnvironment(const QString& scratch, const QString& display, const QString& probe)
{
    std::vector<QByteArray> env;
    const QList<QByteArray> replaced = {
        "QT_QPA_PLATFORM",        "DISPLAY",    "WAYLAND_DISPLAY", "XDG_CONFIG_HOME", "XDG_DATA_HOME",           "HOME",
        "VELIN_STARTUP_PROBE_FD", "LD_PRELOAD", "XDG_CACHE_HOME",  "XDG_RUNTIME_DIR", "VELIN_STARTUP_PROBE_PATH"};
    for (char** e = environ; *e; ++e) {
        const QByteArray entry(*e);
        if (!replaced.contains(entry.left(entry.indexOf('='))))
            env.push_back(entry);
    }
    if (display.isEmpty())
        env.push_back("QT_QPA_PLATFORM=offscreen");
    else
        env.push_back("DISPLAY=" + display.toLocal8Bit());
    env.push_back("XDG_CONFIG_HOME=" + QFile::encodeName(scratch + QStringLiteral("/config")));
    env.push_back("XDG_DATA_HOME=" + QFile::encodeName(scratch + QStringLiteral("/data")));
    env.push_back("XDG_CACHE_HOME=" + QFile::encodeName(scratch + QStringLiteral("/cache")));
    env.push_back("XDG_RUNTIME_DIR=" + QFile::encodeName(scratch + QStringLiteral("/runtime")));
    env.push_back("HOME=" + QFile::encodeName(scratch + QStringLiteral("/home")));
    env.push_back("LD_PRELOAD=" + QFile::encodeName(probe));
    env.push_back("VELIN_STARTUP_PROBE_PATH=" + QFile::encodeName(probe));
    env.push_back("VELIN_STARTUP_PROBE_FD=" + QByteArray::number(kProbeFd));
    return env;
}

// Starts `program` with `arguments` and waits for the probe's line; the
// milliseconds from the start to that line, or nothing when the game ended
// without it or took longer than `timeoutMs`.
std::optional<double> TimeToFirstPaint(const QStringList& command, const std::vector<QByteArray>& env, int timeoutMs)
{
    int fds[2];
    if (pipe(fds) != 0)
        return std::nullopt;
    std::vector<QByteArray> args;
    for (const QString& a : command)
        args.push_back(QFile::encodeName(a));
    std::vector<char*> argv;
    for (QByteArray& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<QByteArray> envCopy = env;
    std::vector<char*> envp;
    for (QByteArray& e : envCopy)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    const double start = Now();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], kProbeFd);
        if (fds[0] != kProbeFd)
            close(fds[0]);
        if (fds[1] != kProbeFd)
            close(fds[1]);
        const int null = open("/dev/null", O_RDWR);
        dup2(null, 0);
        dup2(null, 1);
        dup2(null, 2);
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        return std::nullopt;
    }
    QByteArray line;
    std::optional<double> result;
    for (;;) {
        const int left = timeoutMs - static_cast<int>(Now() - start);
        if (left <= 0)
            break;
        pollfd p{fds[0], POLLIN, 0};
        if (poll(&p, 1, left) <= 0)
            break;
        char buffer[256];
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n <= 0)
            break;
        line.append(buffer, n);
        if (line.contains('\n')) {
            if (line.startsWith("painted "))
                result = Now() - start;
            break;
        }
    }
    close(fds[0]);
    // The probe ends the game right after its line; callgrind writes its
    // counts as the game ends, so it is given time to.
    int status = 0;
    const double graceEnd = Now() + (result ? 60000 : 0);
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (Now() >= graceEnd) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            break;
        }
        usleep(2000);
    }
    return result;
}

struct Figures {
    std::vector<double> times;
    int failed = 0;
};

double Median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// An Xvfb of our own, on a display it picks itself.
struct Xvfb {
    pid_t pid = -1;
    QString display;

    bool Start()
    {
        const QString program = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (program.isEmpty())
            return false;
        int fds[2];
        if (pipe(fds) != 0)
            return false;
        pid = fork();
        if (pid == 0) {
            close(fds[0]);
            const int null = open("/dev/null", O_RDWR);
            dup2(null, 0);
            dup2(null, 1);
            dup2(null, 2);
            const QByteArray path = QFile::encodeName(program);
            const QByteArray fd = QByteArray::number(fds[1]);
            execl(path.constData(), path.constData(), "-displayfd", fd.constData(), "-screen", "0", "1280x1024x24",
                  "-nolisten", "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        QByteArray number;
        char c = 0;
        pollfd p{fds[0], POLLIN, 0};
        while (poll(&p, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n')
            number.append(c);
        close(fds[0]);
        if (number.isEmpty()) {
            Stop();
            return false;
        }
        display = QStringLiteral(":") + QString::fromLatin1(number);
        return true;
    }
    void Stop()
    {
        if (pid > 0) {
            kill(pid, SIGTERM);
            int status = 0;
            waitpid(pid, &status, 0);
            pid = -1;
        }
    }
    ~Xvfb() { Stop(); }
};

// The instructions the game runs until the probe ends it, by callgrind.
std::optional<double> Instructions(const QString& game, const std::vector<QByteArray>& env, const QString& scratch)
{
    const QString valgrind = QStandardPaths::findExecutable(QStringLiteral("valgrind"));
    if (valgrind.isEmpty())
        return std::nullopt;
    const QString out = scratch + QStringLiteral("/callgrind.out");
    QFile::remove(out);
    const std::optional<double> ms = TimeToFirstPaint(
        {valgrind, QStringLiteral("--tool=callgrind"), QStringLiteral("--callgrind-out-file=") + out, game}, env,
        600000);
    if (!ms)
        return std::nullopt;
    QFile file(out);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        if (line.startsWith("summary:") || line.startsWith("totals:"))
            return line.mid(line.indexOf(':') + 1).trimmed().split(' ').first().toDouble();
    }
    return std::nullopt;
}

// The game's data as scripts/run installs it on a first start.
bool PrepareData(const QString& scratch)
{
    const QString data = scratch + QStringLiteral("/data/velin");
    const QString config = scratch + QStringLiteral("/config/velin");
    for (const QString& folder : {data, config, scratch + QStringLiteral("/home"), scratch + QStringLiteral("/cache"),
                                  scratch + QStringLiteral("/runtime")})
        QDir().mkpath(folder);
    QFile::setPermissions(scratch + QStringLiteral("/runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString source = QStringLiteral(VELIN_DATA_DIR);
    for (const QString& sub : {QStringLiteral("Question"), QStringLiteral("Sound")}) {
        QDir from(source + QLatin1Char('/') + sub);
        QDir().mkpath(data + QLatin1Char('/') + sub);
        for (const QString& name : from.entryList(QDir::Files))
            QFile::copy(from.filePath(name), data + QLatin1Char('/') + sub + QLatin1Char('/') + name);
    }
    return QProcess::execute(QStringLiteral(VELIN_SETUP_PATH),
                             {source + QStringLiteral("/velin.ini.in"), data + QLatin1Char('/'),
                              config + QStringLiteral("/velin.ini")}) == 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    int runs = 20;
    bool xvfb = true;
    bool callgrind = true;
    QString game = QStringLiteral(VELIN_GAME_PATH);
    QString before;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("--runs") && i + 1 < args.size()) {
            runs = std::max(1, args[++i].toInt());
        } else if (a == QLatin1String("--no-xvfb")) {
            xvfb = false;
        } else if (a == QLatin1String("--no-callgrind")) {
            callgrind = false;
        } else if (a == QLatin1String("--before") && i + 1 < args.size()) {
            before = args[++i];
        } else if (!a.startsWith(QLatin1String("--"))) {
            game = a;
        } else {
            std::fprintf(stderr, "usage: velin-bench-startup [--runs N] [--no-xvfb] [--no-callgrind] "
                                 "[--before OLD_GAME] [GAME]\n");
            return 2;
        }
    }
    QStringList games{QFileInfo(game).absoluteFilePath()};
    if (!before.isEmpty())
        games << QFileInfo(before).absoluteFilePath();
    for (const QString& g : games) {
        if (!QFileInfo(g).isExecutable()) {
            std::fprintf(stderr, "velin-bench-startup: %s is not a program\n", qPrintable(g));
            return 2;
        }
    }
    const QString probe = QStringLiteral(VELIN_PROBE_PATH);
    QTemporaryDir scratch;
    if (!scratch.isValid() || !PrepareData(scratch.path())) {
        std::fprintf(stderr, "velin-bench-startup: cannot set up the game's data in a scratch folder\n");
        return 1;
    }

    Xvfb server;
    QStringList displays{QString()}; // offscreen
    if (xvfb && server.Start())
        displays << server.display;
    std::printf("Start of the game to the first paint of its opening window, %d runs each, load average %.2f on %ld "
                "processors at the start\n",
                runs, LoadAverage(), sysconf(_SC_NPROCESSORS_ONLN));
    // figures[game][display]
    std::vector<std::vector<Figures>> figures(games.size(), std::vector<Figures>(displays.size()));
    for (int run = -1; run < runs; ++run) { // run -1 warms the file cache and is not counted
        for (int d = 0; d < displays.size(); ++d) {
            for (int g = 0; g < games.size(); ++g) {
                const std::optional<double> ms =
                    TimeToFirstPaint({games[g]}, GameEnvironment(scratch.path(), displays[d], probe), 20000);
                if (run < 0)
                    continue;
                if (ms)
                    figures[g][d].times.push_back(*ms);
                else
                    ++figures[g][d].failed;
            }
        }
    }
    bool goalMet = true;
    for (int d = 0; d < displays.size(); ++d) {
        std::printf("  %s\n",
                    displays[d].isEmpty() ? "offscreen" : qPrintable(QStringLiteral("Xvfb %1").arg(displays[d])));
        for (int g = 0; g < games.size(); ++g) {
            const Figures& f = figures[g][d];
            const double median = Median(f.times);
            const auto [low, high] = std::minmax_element(f.times.begin(), f.times.end());
            std::printf("    %-8s median %7.1f ms, fastest %7.1f, slowest %7.1f, no paint %d   %s\n",
                        g == 0 ? "this" : "before", median, f.times.empty() ? 0 : *low, f.times.empty() ? 0 : *high,
                        f.failed, qPrintable(games[g]));
            if (g == 0)
                goalMet = goalMet && f.failed == 0 && median < 120;
        }
    }
    std::optional<double> instructions[2];
    if (callgrind) {
        for (int g = 0; g < games.size(); ++g) {
            instructions[g] = Instructions(games[g], GameEnvironment(scratch.path(), QString(), probe), scratch.path());
            if (instructions[g])
                std::printf("  instructions before the first paint (callgrind, offscreen), %-6s %8.1f M\n",
                            g == 0 ? "this" : "before", *instructions[g] / 1e6);
            else
                std::printf("  instructions before the first paint: not counted for %s (no valgrind, or no paint)\n",
                            qPrintable(games[g]));
        }
    }
    std::printf("Goals: median under 120 ms on every display                 %s\n", goalMet ? "met" : "NOT");
    if (instructions[0] && instructions[1] && *instructions[1] > 0) {
        const double share = *instructions[0] / *instructions[1];
        std::printf("       instructions at most 40 %% of the build before (%.1f %%) %s\n", share * 100,
                    share <= 0.4 ? "met" : "NOT");
    }
    std::printf("load average %.2f at the end\n", LoadAverage());
    return 0;
}
