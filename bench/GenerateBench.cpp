// velin-bench-generate [--quick] [--pattern PATH]
//
// Figures for the puzzle generator of velin-generate, headless, in
// wall-clock time (what a person waits) and processor time (what the
// machine's other work does not inflate):
//  - seeded puzzles per size and difficulty: 30 x 30 at difficulty 1 to 7
//    (and mirror images at 3), 60 x 60 at 1 to 4: how many were made, the
//    median and the slowest time, and the pictures' changed cells;
//  - a photograph of 1000 x 1000 pixels (drawn here: a soft-lit subject on
//    a graded background with grain, as a camera gives) made into a puzzle
//    of 50 x 50 with exactly one picture, read from a PNG file;
//  - Simon Tatham's Pattern generator (Debian's sgt-puzzles,
//    /usr/games/sgt-pattern, or --pattern PATH) where it is installed,
//    making line-solvable puzzles of the same sizes in one run: its mean
//    time per puzzle and the ratio of ours to it (it has no difficulty
//    levels, so every difficulty of a size is set beside the same figure);
//  - each goal, met or not: 30 x 30 at 1 to 3 median under 10 ms and none
//    over 200 ms; 60 x 60 at 1 to 4 median under 200 ms and none over 2 s;
//    30 x 30 at 6 and 7 median under 500 ms; the photograph under 2 s.
//  - library puzzles at 30 x 30 (velin-generate --library), in the same
//    table: a picture drawn at random, proven to have one picture and
//    measured again by the analysis, and written as a question file; the
//    library's reading apart. Goal: median under 50 ms, none over 1 s.
//  - the game's form "問題の自動作成" with the kind "絵" at 30 x 30, driven
//    from the board's menu as a person does, offscreen: from "作　成" to the
//    first puzzle loaded and drawn on the board (goal: under 0.3 s), and the
//    form's opening, which reads the library, apart.
// --quick makes fewer puzzles of each, for a quick look.
//
// velin-bench-generate --reach [SEEDS] instead measures what the form says
// as a size and difficulty are chosen (ReachOf): for each kind and
// difficulty with bounds, sizes of every shape from square to 1 : 3 whose
// rows + columns are up to three below the least that ever reaches it, and
// near squares beside the least that always does, SEEDS puzzles each
// (default 6), made or not beside what ReachOf says. A size said never to
// reach its difficulty that did is a fault (exit status 1).
#include "BenchPlatform.h"
#include "generator/Generator.h"
#include "generator/ImageCells.h"
#include "generator/ImageFile.h"
#include "generator/ImageReading.h"
#include "generator/library/LibraryPick.h"
#include "platform/Dialogs.h"
#include "platform/Platform.h"
#include "solver/search/Difficulty.h"
#include "ui/authoring/frmGenerate.h"
#include "ui/board/frmNono.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QProcess>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <vector>

using namespace velin::generator;

namespace {

double CpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

struct Figures {
    int asked = 0;
    int made = 0;
    std::vector<double> wallMs;
    std::vector<double> cpuMs;
    long changed = 0;

    static double Median(std::vector<double> values)
    {
        if (values.empty())
            return 0;
        std::sort(values.begin(), values.end());
        return values[values.size() / 2];
    }
    double Slowest() const { return wallMs.empty() ? 0 : *std::max_element(wallMs.begin(), wallMs.end()); }
    double Mean() const
    {
        double sum = 0;
        for (double ms : wallMs)
            sum += ms;
        return wallMs.empty() ? 0 : sum / double(wallMs.size());
    }
};

Figures Measure(int rows, int columns, int difficulty, Kind kind, int count)
{
    Figures figures;
    for (int i = 0; i < count; ++i) {
        Request request;
        request.rows = rows;
        request.columns = columns;
        request.difficulty = difficulty;
        request.kind = kind;
        request.seed = uint64_t(1000 + i);
        const double cpu = CpuMs();
        QElapsedTimer timer;
        timer.start();
        const Outcome outcome = Generate(request);
        figures.wallMs.push_back(double(timer.nsecsElapsed()) / 1e6);
        figures.cpuMs.push_back(CpuMs() - cpu);
        ++figures.asked;
        figures.made += outcome.made;
        figures.changed += outcome.changedCells;
    }
    return figures;
}

// Library puzzles of side x side: each picked, analysed again (one picture,
// the difficulty recorded) and written into a scratch folder.
Figures MeasureLibrary(const velin::library::PictureLibrary& library, int side, int count)
{
    using namespace velin::library;
    Figures figures;
    QTemporaryDir folder;
    PuzzleWriter writer(folder.path(), QStringLiteral("nono"), 0);
    GivenPictures given;
    SeededRandom random(2024);
    for (int i = 0; i < count; ++i) {
        const double cpu = CpuMs();
        QElapsedTimer timer;
        timer.start();
        const Given made = GiveNext(library, given, QString(), PickRequest{side, kAnyRange, QString()}, writer, random);
        bool ready = made.status == Given::Status::Written;
        if (ready) {
            const velin::search::Analysis analysis = velin::search::Analyse(CluesOf(made.offer->picture));
            ready = analysis.verdict == velin::search::Verdict::Unique &&
                    velin::search::DifficultyOf(analysis) == made.offer->difficulty;
            figures.changed += made.offer->changed;
        }
        figures.wallMs.push_back(double(timer.nsecsElapsed()) / 1e6);
        figures.cpuMs.push_back(CpuMs() - cpu);
        ++figures.asked;
        figures.made += ready;
    }
    return figures;
}

// Pattern's mean time per puzzle of columns x rows, over `count` made in
// one run; 0 when it is not installed, fails or takes longer than the limit.
double PatternMs(const QString& pattern, int rows, int columns, int count, int limitMs)
{
    if (pattern.isEmpty())
        return 0;
    QProcess process;
    QElapsedTimer timer;
    timer.start();
    process.start(pattern, {QStringLiteral("--generate"), QString::number(count),
                            QStringLiteral("%1x%2").arg(columns).arg(rows)});
    if (!process.waitForFinished(limitMs)) {
        process.kill();
        process.waitForFinished();
        return -1;
    }
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    const int lines = int(process.readAllStandardOutput().count('\n'));
    return process.exitCode() == 0 && lines == count ? ms / count : 0;
}

QString PatternText(double ms, int limitMs)
{
    if (ms < 0)
        return QStringLiteral("not done within %1 s").arg(limitMs / 1000);
    if (ms == 0)
        return QStringLiteral("-");
    return QStringLiteral("%1 ms").arg(ms, 0, 'f', 1);
}

bool Goal(const char* what, bool met)
{
    std::printf("  %-58s %s\n", what, met ? "met" : "NOT MET");
    return met;
}

// Smooth noise for the photograph's textures: values on a lattice, blended.
double Noise(double x, double y, uint32_t seed)
{
    const auto at = [seed](int i, int j) {
        uint32_t h = uint32_t(i) * 374761393u + uint32_t(j) * 668265263u + seed * 2246822519u;
        h = (h ^ (h >> 13)) * 1274126177u;
        return double(h ^ (h >> 16)) / 4294967295.0;
    };
    const int i = int(std::floor(x));
    const int j = int(std::floor(y));
    const double fx = x - i;
    const double fy = y - j;
    const double sx = fx * fx * (3 - 2 * fx);
    const double sy = fy * fy * (3 - 2 * fy);
    const double top = at(i, j) * (1 - sx) + at(i + 1, j) * sx;
    const double bottom = at(i, j + 1) * (1 - sx) + at(i + 1, j + 1) * sx;
    return top * (1 - sy) + bottom * sy;
}

// Noise of several octaves, 0 to 1: leaves, clouds, grass.
double Fractal(double x, double y, uint32_t seed)
{
    double sum = 0;
    double weight = 0.5;
    for (int octave = 0; octave < 5; ++octave) {
        sum += weight * Noise(x, y, seed + uint32_t(octave));
        x *= 2.03;
        y *= 2.03;
        weight /= 2;
    }
    return sum / 0.97;
}

// A photograph as a camera gives one: a cat on a garden wall in front of
// trees and a house under a cloudy sky, in soft light, with foliage, brick
// and grass textures and grain all over, so that the threshold has to find
// shapes among many tones and the cut leaves fine, ragged detail.
QImage Photograph(int size)
{
    QImage image(size, size, QImage::Format_RGB32);
    const double s = size;
    for (int y = 0; y < size; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size; ++x) {
            const double u = x / s;
            const double v = y / s;
            double grey;
            if (v < 0.45) {
                // Sky with clouds, lighter near the horizon.
                grey = 90 + 60 * v + 150 * Fractal(u * 8, v * 10, 1);
            } else if (v < 0.75) {
                // Trees: dark foliage with light gaps.
                grey = 10 + 230 * Fractal(u * 45, v * 45, 7);
            } else {
                // Grass.
                grey = 40 + 200 * Fractal(u * 60, v * 20, 13);
            }
            line[x] = qRgb(int(std::clamp(grey, 0.0, 255.0)), int(std::clamp(grey, 0.0, 255.0)),
                           int(std::clamp(grey, 0.0, 255.0)));
        }
    }
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // A house on the left: a light wall, a dark roof, windows.
    painter.setBrush(QColor(215, 210, 200));
    painter.drawRect(QRectF(s * 0.03, s * 0.38, s * 0.3, s * 0.3));
    painter.setBrush(QColor(60, 50, 50));
    painter.drawPolygon(
        QPolygonF({QPointF(s * 0.0, s * 0.4), QPointF(s * 0.18, s * 0.24), QPointF(s * 0.36, s * 0.4)}));
    painter.setBrush(QColor(50, 60, 70));
    for (int w = 0; w < 3; ++w)
        painter.drawRect(QRectF(s * (0.06 + 0.09 * w), s * 0.46, s * 0.05, s * 0.07));
    // A garden wall of bricks across the front.
    for (int row = 0; row < 4; ++row)
        for (int brick = -1; brick < 14; ++brick) {
            painter.setBrush(QColor(150 + 20 * ((row + brick) % 3), 120, 100));
            painter.drawRect(
                QRectF(s * (brick * 0.075 + (row % 2) * 0.0375), s * (0.7 + row * 0.035), s * 0.07, s * 0.03));
        }
    // The cat on the wall, lit from the upper left.
    QRadialGradient fur(s * 0.62, s * 0.5, s * 0.25);
    fur.setColorAt(0, QColor(90, 75, 65));
    fur.setColorAt(1, QColor(20, 16, 14));
    painter.setBrush(fur);
    painter.drawEllipse(QPointF(s * 0.66, s * 0.6), s * 0.12, s * 0.1);    // body
    painter.drawEllipse(QPointF(s * 0.55, s * 0.47), s * 0.07, s * 0.065); // head
    QPainterPath ears;
    ears.moveTo(s * 0.49, s * 0.45);
    ears.lineTo(s * 0.5, s * 0.37);
    ears.lineTo(s * 0.54, s * 0.42);
    ears.moveTo(s * 0.61, s * 0.45);
    ears.lineTo(s * 0.6, s * 0.37);
    ears.lineTo(s * 0.56, s * 0.42);
    painter.drawPath(ears);
    QPainterPath tail;
    tail.moveTo(s * 0.77, s * 0.64);
    tail.cubicTo(s * 0.86, s * 0.7, s * 0.84, s * 0.82, s * 0.8, s * 0.9);
    painter.strokePath(tail, QPen(QBrush(QColor(35, 28, 25)), s * 0.02, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(QColor(210, 200, 120));
    painter.drawEllipse(QPointF(s * 0.53, s * 0.46), s * 0.012, s * 0.009);
    painter.drawEllipse(QPointF(s * 0.575, s * 0.46), s * 0.012, s * 0.009);
    painter.end();
    // Grain and a vignette, from a fixed sequence so every run reads the
    // same photograph.
    uint32_t state = 12345;
    for (int y = 0; y < size; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size; ++x) {
            state = state * 1664525u + 1013904223u;
            const int grain = int(state >> 27) - 16;
            const double dx = (x - s / 2) / s;
            const double dy = (y - s / 2) / s;
            const double light = 1.0 - 0.6 * (dx * dx + dy * dy);
            const auto tone = [&](int value) { return std::clamp(int(value * light) + grain, 0, 255); };
            line[x] = qRgb(tone(qRed(line[x])), tone(qGreen(line[x])), tone(qBlue(line[x])));
        }
    }
    return image;
}

} // namespace

namespace {

// Sizes of `sum` rows + columns: near squares, 2 : 3, 1 : 2 and 1 : 3, both
// ways; with `narrow` false the first two only.
std::vector<std::pair<int, int>> SizesOfSum(int sum, bool narrow)
{
    std::vector<std::pair<int, int>> sizes;
    for (const int parts : {2, 5, 3, 4}) {
        if (!narrow && parts > 2 && parts != 5)
            continue;
        // The shorter side: 1/2, 2/5, 1/3 or 1/4 of the sum.
        const int shorter = parts == 5 ? (2 * sum + 2) / 5 : (sum + parts / 2) / parts;
        for (const auto& size : {std::pair{shorter, sum - shorter}, std::pair{sum - shorter, shorter}}) {
            if (size.first < kSmallestSide || size.second < kSmallestSide || size.first > kLargestSide ||
                size.second > kLargestSide || std::find(sizes.begin(), sizes.end(), size) != sizes.end())
                continue;
            sizes.push_back(size);
        }
    }
    return sizes;
}

int MeasureReach(int seeds)
{
    std::printf("What each size reaches (%d seeds a size): made / asked, and what the form says\n", seeds);
    bool sound = true;
    for (const Kind kind : {Kind::Shapes, Kind::Symmetric}) {
        for (int d = kEasiest; d <= kHardest; ++d) {
            // The sums up to the least that ever reaches, of every shape,
            // and those beside the least that always does, of squares.
            const int least = LeastSideSum(d, kind);
            int always = least;
            while (always < 2 * kLargestSide && ReachOf(always / 2, always - always / 2, d, kind) != Reach::Always)
                ++always;
            if (least <= 2 * kSmallestSide && always == least)
                continue; // reached at every size
            std::vector<std::pair<int, bool>> sums;
            for (int sum = least - 3; sum <= least; ++sum)
                sums.push_back({sum, true});
            for (int sum = std::max(least + 1, always - 1); sum <= always; ++sum)
                sums.push_back({sum, false});
            for (const auto& [sum, everyShape] : sums) {
                if (sum < 2 * kSmallestSide || sum > 2 * kLargestSide)
                    continue;
                for (const auto& [rows, columns] : SizesOfSum(sum, everyShape)) {
                    int made = 0;
                    for (int seed = 0; seed < seeds; ++seed)
                        made += Generate({rows, columns, d, kind, uint64_t(1000 + seed)}).made;
                    const Reach said = ReachOf(rows, columns, d, kind);
                    const char* words = said == Reach::Never ? "never" : said == Reach::Always ? "always" : "sometimes";
                    const bool wrong = said == Reach::Never && made > 0;
                    sound = sound && !wrong;
                    std::printf("  %-6s d%d %2d x %-2d (sum %3d): %d/%d  says %-9s%s\n",
                                kind == Kind::Symmetric ? "mirror" : "shapes", d, rows, columns, rows + columns, made,
                                seeds, words,
                                wrong                                   ? "  NEVER BUT MADE"
                                : said == Reach::Always && made < seeds ? "  (always, but missed)"
                                                                        : "");
                    std::fflush(stdout);
                }
            }
        }
    }
    std::printf("Goal: no size said never to reach its difficulty reaches it: %s\n", sound ? "met" : "NOT MET");
    return sound ? 0 : 1;
}

} // namespace

// Boxes answered at once; a form shown modally is handed to `user`.
class FormDialogs final : public velin::Dialogs {
public:
    using Dialogs::MsgBox;
    Answer MsgBox(const QString&, Buttons, Icon, const QString&, const BoxOptions&) override { return Answer::Ok; }
    std::optional<QString> InputBox(const QString&, const QString&, const QString&) override { return {}; }
    void ShowModal(QWidget* form) override
    {
        if (user)
            user(form);
    }
    std::function<void(QWidget*)> user;
};

struct FormFigures {
    std::vector<double> openMs;  // the menu command to the form ready
    std::vector<double> firstMs; // "作　成" to the first puzzle on the board
    int shown = 0;
};

// The board's menu command "問題を自動作成", the form set to one library
// puzzle of 30 x 30 of any difficulty, "作　成", and the board's drawing.
FormFigures MeasureForm(int count)
{
    using namespace velin;
    QTemporaryDir home;
    bench::GamePlatform platform;
    Settings& settings = platform.settings;
    settings.WindowsFolder = home.filePath(QStringLiteral("config")) + u'/';
    settings.ExtraSettingsPath = settings.WindowsFolder + QStringLiteral("velin-extra.ini");
    settings.QuestionFolder = home.filePath(QStringLiteral("Question")) + u'/';
    settings.HomeFolder = settings.QuestionFolder;
    QDir().mkpath(settings.WindowsFolder);
    QDir().mkpath(settings.QuestionFolder);
    FormDialogs dialogs;
    Platform::Install(&dialogs, nullptr, nullptr, nullptr);
    frmNono& board = NonoForm(settings, platform.session, platform.sizes);
    board.show();
    QApplication::processEvents();

    FormFigures figures;
    QElapsedTimer timer;
    for (int i = 0; i < count; ++i) {
        dialogs.user = [&](QWidget* shown) {
            figures.openMs.push_back(double(timer.nsecsElapsed()) / 1e6);
            auto* form = qobject_cast<frmGenerate*>(shown);
            if (!form)
                return;
            form->optKind[0]->setChecked(true);
            form->cboSide->setCurrentIndex(form->cboSide->findData(30));
            form->cboRange->setCurrentIndex(form->cboRange->count() - 1);
            form->spnCount->setValue(1);
            timer.restart();
            form->cmdMake_Click();
            QEventLoop loop;
            QTimer poll;
            QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
                if (!form->Running())
                    loop.quit();
            });
            poll.start(0);
            loop.exec();
        };
        timer.start();
        board.MenuQuestionGenerate_Click();
        QApplication::processEvents(); // the repaint that shows it
        figures.firstMs.push_back(double(timer.nsecsElapsed()) / 1e6);
        figures.shown += platform.session.question.RowCount == 30 &&
                         platform.session.question.QuestionPath.startsWith(settings.QuestionFolder);
    }
    UnloadNonoForm();
    return figures;
}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type != QtDebugMsg && type != QtInfoMsg && type != QtWarningMsg)
            std::fprintf(stderr, "%s\n", qPrintable(message));
    });
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (const qsizetype at = arguments.indexOf(QStringLiteral("--reach")); at >= 0)
        return MeasureReach(at + 1 < arguments.size() ? std::max(1, arguments.at(at + 1).toInt()) : 6);
    const bool quick = arguments.contains(QStringLiteral("--quick"));
    QString pattern = QStringLiteral("/usr/games/sgt-pattern");
    if (const qsizetype at = arguments.indexOf(QStringLiteral("--pattern")); at >= 0 && at + 1 < arguments.size())
        pattern = arguments.at(at + 1);
    if (!QFileInfo(pattern).isExecutable())
        pattern.clear();
    const int small = quick ? 10 : 40;
    const int large = quick ? 4 : 12;
    const int hard = quick ? 6 : 20;

    const int patternCount = quick ? 5 : 20;
    const int patternLimitMs = quick ? 5000 : 20000;
    std::printf("Pattern (sgt-pattern): %s\n", pattern.isEmpty() ? "not installed" : qPrintable(pattern));
    const double pattern30 = PatternMs(pattern, 30, 30, patternCount, patternLimitMs);
    const double pattern60 = PatternMs(pattern, 60, 60, quick ? 1 : 3, patternLimitMs);
    std::printf("  30 x 30: %s a puzzle; 60 x 60: %s a puzzle\n\n", qPrintable(PatternText(pattern30, patternLimitMs)),
                qPrintable(PatternText(pattern60, patternLimitMs)));

    struct Set {
        int side;
        int difficulty;
        Kind kind;
        int count;
    };
    const Set sets[] = {{30, 1, Kind::Shapes, small}, {30, 2, Kind::Shapes, small},    {30, 3, Kind::Shapes, small},
                        {30, 4, Kind::Shapes, small}, {30, 5, Kind::Shapes, small},    {30, 6, Kind::Shapes, hard},
                        {30, 7, Kind::Shapes, hard},  {30, 3, Kind::Symmetric, small}, {60, 1, Kind::Shapes, large},
                        {60, 2, Kind::Shapes, large}, {60, 3, Kind::Shapes, large},    {60, 4, Kind::Shapes, large}};
    std::printf("%-8s %-10s %-9s %6s %11s %11s %11s %9s %9s\n", "size", "difficulty", "kind", "made", "median ms",
                "slowest ms", "cpu med ms", "changed", "/Pattern");
    bool met = true;
    bool goals[6] = {true, true, true, true, true, true};
    for (const Set& set : sets) {
        const Figures figures = Measure(set.side, set.side, set.difficulty, set.kind, set.count);
        const double patternMs = set.side == 30 ? pattern30 : pattern60;
        const double median = Figures::Median(figures.wallMs);
        std::printf("%2d x %-3d %-10d %-9s %3d/%-2d %11.1f %11.1f %11.1f %9.1f %9s\n", set.side, set.side,
                    set.difficulty, set.kind == Kind::Symmetric ? "mirror" : "shapes", figures.made, figures.asked,
                    median, figures.Slowest(), Figures::Median(figures.cpuMs),
                    double(figures.changed) / std::max(1, figures.asked),
                    patternMs > 0 ? qPrintable(QString::number(figures.Mean() / patternMs, 'f', 2)) : "-");
        const bool all = figures.made == figures.asked;
        if (set.kind != Kind::Shapes)
            continue;
        if (set.side == 30 && set.difficulty <= 3)
            goals[0] = goals[0] && all && median < 10 && figures.Slowest() < 200;
        if (set.side == 60)
            goals[1] = goals[1] && all && median < 200 && figures.Slowest() < 2000;
        if (set.side == 30 && set.difficulty >= 6)
            goals[2] = goals[2] && all && median < 500;
        // The library's puzzles beside the drawn shapes of the same size.
        if (set.side == 30 && set.difficulty == 7 && set.kind == Kind::Shapes) {
            velin::library::PictureLibrary library;
            QString error;
            QElapsedTimer loading;
            loading.start();
            if (!library.Load(velin::library::PictureLibrary::DefaultPath(QCoreApplication::applicationDirPath()),
                              error)) {
                std::printf("30 x 30  library: %s\n", qPrintable(error));
                goals[4] = false;
                continue;
            }
            const double loadMs = double(loading.nsecsElapsed()) / 1e6;
            const Figures lib = MeasureLibrary(library, 30, small);
            const double libMedian = Figures::Median(lib.wallMs);
            std::printf("%2d x %-3d %-10s %-9s %3d/%-2d %11.1f %11.1f %11.1f %9.1f %9s\n", 30, 30, "1-6", "library",
                        lib.made, lib.asked, libMedian, lib.Slowest(), Figures::Median(lib.cpuMs),
                        double(lib.changed) / std::max(1, lib.asked), "-");
            std::printf("  (library: %zu pictures read in %.1f ms, once a run)\n", library.Pictures().size(), loadMs);
            goals[4] = lib.made == lib.asked && libMedian < 50 && lib.Slowest() < 1000;
        }
    }
    std::printf("  (/Pattern: our mean time a puzzle over Pattern's, which has no difficulty levels)\n\n");

    const int forms = quick ? 5 : 20;
    const FormFigures form = MeasureForm(forms);
    const double firstMedian = velin::bench::Median(form.firstMs);
    const double firstSlowest = *std::max_element(form.firstMs.begin(), form.firstMs.end());
    std::printf("form 問題の自動作成, 絵 30 x 30, from 作成 to the first puzzle on the board: %d/%d shown,\n"
                "  median %.1f ms, slowest %.1f ms; the form's opening (the library read) median %.1f ms\n\n",
                form.shown, forms, firstMedian, firstSlowest, velin::bench::Median(form.openMs));
    goals[5] = form.shown == forms && firstSlowest < 300;

    // The photograph, from its file: reading, fitting, threshold and the
    // changes that leave one picture.
    QTemporaryDir folder;
    const QString photo = qEnvironmentVariableIsSet("VELIN_BENCH_PHOTO") ? qEnvironmentVariable("VELIN_BENCH_PHOTO")
                                                                         : folder.filePath(QStringLiteral("photo.png"));
    Photograph(1000).save(photo);
    // Read as the game and velin-generate read it, by the image reader
    // program; beside it the same reading in this process, to show what the
    // program of its own costs.
    QElapsedTimer timer;
    timer.start();
    const ImageRead inProcess =
        ImageFile::ReadGrey(photo, QSize(50 * ImageReading::kDetail, 50 * ImageReading::kDetail));
    const double inProcessMs = double(timer.nsecsElapsed()) / 1e6;
    timer.restart();
    const double cpu = CpuMs();
    ImageReading reading(photo, 50, 50);
    const ImageRead read = reading.Wait();
    const double readerMs = double(timer.nsecsElapsed()) / 1e6;
    const ImageCells cells = CellsOfImage(read.image, 50, 50, false);
    const double readMs = double(timer.nsecsElapsed()) / 1e6;
    Outcome outcome;
    if (!cells.problem)
        outcome = MakeUnique(cells.picture);
    const double photoMs = double(timer.nsecsElapsed()) / 1e6;
    std::printf("photograph 1000 x 1000 -> %d x %d: %s, difficulty %d, %d cells changed, threshold %d;\n"
                "  %.1f ms (%.1f ms reading and cutting), cpu %.1f ms (this process)\n"
                "  reading: %.1f ms by the image reader program, %.1f ms in this process%s\n\n",
                cells.picture.columns, cells.picture.rows, outcome.made ? "one picture" : "NOT MADE",
                outcome.difficulty, outcome.changedCells, cells.threshold, photoMs, readMs, CpuMs() - cpu, readerMs,
                inProcessMs, read.image.grey == inProcess.image.grey ? "" : " (THE GREYS DIFFER)");
    goals[3] = outcome.made && photoMs < 2000;

    std::printf("Goals:\n");
    met &= Goal("30 x 30 at 1-3: all made, median < 10 ms, none > 200 ms", goals[0]);
    met &= Goal("60 x 60 at 1-4: all made, median < 200 ms, none > 2 s", goals[1]);
    met &= Goal("30 x 30 at 6 and 7: all made, median < 500 ms", goals[2]);
    met &= Goal("photograph 1000 x 1000 to a unique 50 x 50 within 2 s", goals[3]);
    met &= Goal("library 30 x 30: all ready, median < 50 ms, none > 1 s", goals[4]);
    met &= Goal("form 絵 30 x 30: first puzzle on the board < 0.3 s after 作成", goals[5]);
    return met ? 0 : 1;
}
