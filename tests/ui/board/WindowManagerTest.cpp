// The board under a real X server and window manager: a solver run that ends
// while a person has minimised the board brings it back, normal, raised
// above other windows and active, before the end message shows. Offscreen
// windows have no window manager, so this suite starts its own: run it as
// "board_window_manager_tests --wm=openbox" (or --wm=none for a bare X
// server). It starts Xvfb and the window manager itself and skips, with
// exit status 77, when either or the X tools it reads the state with
// (xprop, xwininfo, xdotool) are not installed.
#include "BoardFixture.h"
#include "platform/Application.h"
#include "platform/Platform.h"

#include <QApplication>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace velin;
using namespace velin::test;

namespace {

QString g_windowManager; // "none" or the program's name

QString RunTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(10000))
        return {};
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

QString Hex(WId id)
{
    return QStringLiteral("0x%1").arg(static_cast<qulonglong>(id), 0, 16);
}

// What the X server and the window manager say about a window.
struct XState {
    bool viewable = false;   // mapped, on the screen
    bool iconic = false;     // WM_STATE says Iconic
    bool hidden = false;     // _NET_WM_STATE_HIDDEN
    bool focused = false;    // it has the keyboard
    bool aboveOther = false; // stacked above `other` (window managers only)
};

XState StateOf(WId window, WId other)
{
    XState state;
    const QString id = Hex(window);
    state.viewable = RunTool(QStringLiteral("xwininfo"), {"-id", id}).contains(QLatin1String("IsViewable"));
    const QString props = RunTool(QStringLiteral("xprop"), {"-id", id, "WM_STATE", "_NET_WM_STATE"});
    state.iconic = props.contains(QLatin1String("window state: Iconic"));
    state.hidden = props.contains(QLatin1String("_NET_WM_STATE_HIDDEN"));
    state.focused = RunTool(QStringLiteral("xdotool"), {"getwindowfocus"}).trimmed().toULongLong() == window;
    static const QRegularExpression idPattern(QStringLiteral("0x[0-9a-f]+"));
    QList<qulonglong> stacking;
    for (const auto& m :
         idPattern.globalMatch(RunTool(QStringLiteral("xprop"), {"-root", "_NET_CLIENT_LIST_STACKING"})))
        stacking << m.captured(0).toULongLong(nullptr, 16);
    state.aboveOther = stacking.indexOf(other) >= 0 && stacking.indexOf(window) > stacking.indexOf(other);
    return state;
}

// Takes the state of the board the moment the end message is asked for,
// before anything of the message is on the screen; the message is then
// closed at once. Message boxes go to the scripted dialogs.
class EndMessageWatch final : public Dialogs {
public:
    explicit EndMessageWatch(ScriptedDialogs& boxes) : boxes_(boxes) {}
    std::function<void()> atMessage;

    using Dialogs::MsgBox;
    Answer MsgBox(const QString& text, Buttons buttons, Icon icon, const QString& title,
                  const BoxOptions& options) override
    {
        return boxes_.MsgBox(text, buttons, icon, title, options);
    }
    std::optional<QString> InputBox(const QString& prompt, const QString& title, const QString& initial) override
    {
        return boxes_.InputBox(prompt, title, initial);
    }
    void ShowModal(QWidget* form) override
    {
        if (atMessage)
            atMessage();
        if (form)
            form->hide();
    }

private:
    ScriptedDialogs& boxes_;
};

class WindowManager : public BoardTest {
protected:
    EndMessageWatch dialogs{platform.dialogs};
    void SetUp() override
    {
        BoardTest::SetUp();
        Platform::Install(&dialogs, nullptr, nullptr, nullptr);
    }
    void TearDown() override
    {
        Platform::Install(&platform.dialogs, nullptr, nullptr, nullptr);
        BoardTest::TearDown();
    }
};

TEST_F(WindowManager, RunEndingWhileMinimisedShowsTheBoardInFrontFirst)
{
    const bool managed = g_windowManager != QLatin1String("none");
    // A triangle: solved by line logic, line after line.
    QStringList picture;
    for (int r = 0; r < 30; ++r)
        picture << QString(r + 1, u'#') + QString(29 - r, u'.');
    const QString question = WriteQuestion(QStringLiteral("nono001.dat"), picture);
    frmNono& b = Board();
    // Another program's window over the board.
    QWidget other;
    other.setWindowTitle(QStringLiteral("other"));

    struct Case {
        const char* name;
        // Early: the person minimises the board at the start of the run and
        // the window manager has done it long before the end. Late: in the
        // run's last moments, so the window manager does it while the run
        // ends.
        bool late;
    };
    for (const Case& c : {Case{"minimised early", false}, Case{"minimised in the last moments", true}}) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Load(question));
        b.showNormal();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&b));
        other.setGeometry(b.geometry());
        other.show();
        other.raise();
        other.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
        QTest::qWait(200);

        bool minimised = false;
        auto* timer = new QTimer(&b);
        timer->setInterval(0);
        QObject::connect(timer, &QTimer::timeout, timer, [&, timer] {
            bool decided = true;
            for (int r = 1; r <= 30; ++r)
                for (int col = 1; col <= 30; ++col)
                    decided = decided && b.Puzzle().Board[r][col] != kUndecided;
            if (c.late && !decided)
                return;
            timer->stop();
            minimised = true;
            if (!managed)
                b.showMinimized();
            else if (c.late)
                RunTool(QStringLiteral("xdotool"), {"windowminimize", Hex(b.winId())});
            else
                RunTool(QStringLiteral("xdotool"), {"windowminimize", "--sync", Hex(b.winId())});
        });
        timer->start();

        bool shown = false;
        XState seen;
        bool qtMinimised = true;
        dialogs.atMessage = [&] {
            shown = true;
            seen = StateOf(b.winId(), other.winId());
            qtMinimised = b.isMinimized();
        };
        b.StartButton()->setEnabled(true);
        b.cmdStart_Click();
        delete timer;

        ASSERT_TRUE(minimised) << "the run ended before the board was minimised";
        ASSERT_TRUE(shown);
        EXPECT_FALSE(qtMinimised);
        EXPECT_TRUE(seen.viewable);
        EXPECT_FALSE(seen.iconic);
        EXPECT_FALSE(seen.hidden);
        EXPECT_TRUE(seen.focused);
        if (managed) {
            EXPECT_TRUE(seen.aboveOther);
        }
    }
}

// The X server and the window manager this run works under, ended with it.
class XSession {
public:
    ~XSession()
    {
        for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
            kill(*it, SIGTERM);
            waitpid(*it, nullptr, 0);
        }
    }

    // Starts Xvfb on a free display and points DISPLAY at it.
    bool StartServer(const std::string& xvfb)
    {
        int fds[2];
        if (pipe(fds) != 0)
            return false;
        const std::string fd = std::to_string(fds[1]);
        const pid_t pid = Spawn({xvfb, "-displayfd", fd, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"}, fds[0]);
        close(fds[1]);
        if (pid <= 0) {
            close(fds[0]);
            return false;
        }
        // Xvfb writes the display number once it accepts clients.
        std::string number;
        char c;
        while (read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(fds[0]);
        if (number.empty())
            return false;
        setenv("DISPLAY", (":" + number).c_str(), 1);
        return true;
    }

    // Starts the window manager and waits until it has taken the screen.
    bool StartWindowManager(const std::string& program)
    {
        if (Spawn({program}, -1) <= 0)
            return false;
        // Asked before the application exists, so without QProcess.
        for (int i = 0; i < 100; ++i) {
            std::string answer;
            if (FILE* out = popen("xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null", "r")) {
                char buffer[256];
                while (fgets(buffer, sizeof buffer, out))
                    answer += buffer;
                pclose(out);
            }
            if (answer.find("0x") != std::string::npos)
                return true;
            usleep(100000);
        }
        return false;
    }

private:
    std::vector<pid_t> children_;

    pid_t Spawn(const std::vector<std::string>& argv, int closeInChild)
    {
        const pid_t pid = fork();
        if (pid == 0) {
            if (closeInChild >= 0)
                close(closeInChild);
            std::vector<char*> args;
            for (const std::string& a : argv)
                args.push_back(const_cast<char*>(a.c_str()));
            args.push_back(nullptr);
            execvp(args[0], args.data());
            _exit(127);
        }
        if (pid > 0)
            children_.push_back(pid);
        return pid;
    }
};

} // namespace

// This suite has its own entry: it needs a real X server, which has to be
// running before the application connects to it.
int main(int argc, char** argv)
{
    constexpr int kSkipped = 77;
    std::vector<char*> args;
    g_windowManager = QStringLiteral("openbox");
    for (int i = 0; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--wm=", 0) == 0)
            g_windowManager = QString::fromStdString(arg.substr(5));
        else
            args.push_back(argv[i]);
    }
    int count = static_cast<int>(args.size());
    ::testing::InitGoogleTest(&count, args.data());

    const auto missing = [](const QString& program) { return QStandardPaths::findExecutable(program).isEmpty(); };
    QStringList needed{"Xvfb", "xprop", "xwininfo", "xdotool"};
    if (g_windowManager != QLatin1String("none"))
        needed << g_windowManager;
    for (const QString& program : needed) {
        if (missing(program)) {
            std::printf("skipped: %s is not installed\n", qPrintable(program));
            return kSkipped;
        }
    }
    XSession display;
    if (!display.StartServer("Xvfb")) {
        std::printf("skipped: Xvfb did not start\n");
        return kSkipped;
    }
    if (g_windowManager != QLatin1String("none") && !display.StartWindowManager(g_windowManager.toStdString())) {
        std::printf("%s did not take the screen\n", qPrintable(g_windowManager));
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        qputenv("XDG_RUNTIME_DIR", "/tmp");
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    SetUpApplication();
    return RUN_ALL_TESTS();
}
