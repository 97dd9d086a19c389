// velin-bench-hintlist
//
// Figures for the hint list, offscreen: building the list over a question
// folder of 900 files (the default set copied under the three prefixes), from
// the first file probed to the last entry listed, progress bar and list
// refreshes included (target: under 0.5 s). The pass probes 2,703 names, so
// it also shows what the case-insensitive lookup costs. Then the same folder
// for a player who has cleared everything: a full clear record (901 entries)
// and a personal best for each file (target: under 60 ms); and a folder of
// 10,000 files, 2,703 of them under the names the list tries.
#include "BenchPlatform.h"
#include "platform/AnsiText.h"
#include "platform/Paths.h"
#include "platform/Platform.h"
#include "platform/ProcessorTime.h"
#include "platform/Screen.h"
#include "platform/Surface.h"
#include "puzzle/ClearRecord.h"
#include "puzzle/FileNames.h"
#include "puzzle/HintList.h"
#include "puzzle/PlayHistory.h"
#include "puzzle/QuestionFile.h"
#include "ui/files/frmHintList.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace velin;

namespace {

const QStringList kPrefixes{QStringLiteral("kabQue"), QStringLiteral("velin"), QStringLiteral("nono")};

// `numbers` numbers under each of the three prefixes, written as the files
// of the default set one after the other, and `others` files under names the
// list never tries. Returns the names the list tries that are there.
QStringList FillFolder(const QString& folder, const QStringList& defaults, const QDir& source, int numbers, int others)
{
    QDir().mkpath(folder);
    QStringList names;
    int written = 0;
    for (int k = 0; k < numbers; ++k)
        for (const QString& prefix : kPrefixes) {
            const QString name = prefix + QStringLiteral("%1.dat").arg(k, 3, 10, QChar(u'0'));
            QFile::copy(source.filePath(defaults.at(written % defaults.size())), folder + name);
            names << name;
            ++written;
        }
    for (int i = 0; i < others; ++i)
        QFile::copy(source.filePath(defaults.at(i % defaults.size())),
                    folder + QStringLiteral("other%1.dat").arg(i, 5, 10, QChar(u'0')));
    return names;
}

// A player who has cleared them all: the clear record full (901 entries, as
// full paths of another folder, in the order of clearing), a best for each,
// kept for its puzzle as the game writes it.
void WriteFullRecords(const QString& home, const QStringList& names)
{
    QStringList record{ClearRecord::kMagic};
    for (int i = 0; i < ClearRecord::kMaxEntries; ++i)
        record << QStringLiteral("/home/player/.local/share/velin/Question/") +
                      (i < names.size() ? names.at(names.size() - 1 - i) : QStringLiteral("gone%1.dat").arg(i));
    AnsiText::WriteLines(FileNames::ClearRecordPath(home), record);
    QStringList history{PlayHistory::kMagic};
    for (const QString& name : names) {
        const auto head = QuestionFile::ReadHead(home + name, true);
        history << name + QStringLiteral("\t%1\t1\t2026-01-01\t0").arg(60 + history.size()) +
                       (head && !head->Puzzle.isEmpty() ? u'\t' + head->Puzzle : QString());
    }
    AnsiText::WriteLines(FileNames::PlayHistoryPath(home), history);
}

// The processor time of the calling thread, in milliseconds: on a shared
// machine the wall clock also counts the time others had the processor.
double ThreadCpuMs()
{
    return double(ProcessorTime::ThreadNanoseconds()) / 1e6;
}

struct Figures {
    std::vector<double> builds;
    std::vector<double> cpu;
    int listed = 0;
};

// The form's build, each run on a cold listing, as the first one is.
Figures Builds(bench::GamePlatform& platform, frmHintList& form, const QString& folder, int runs)
{
    Settings& settings = platform.settings;
    PlaySession& session = platform.session;
    settings.QuestionFolder = folder;
    settings.HomeFolder = folder;
    session.ClearList.clear();
    Figures figures;
    for (int run = 0; run < runs; ++run) {
        Paths::ForgetListings();
        session.HintListResume = false;
        form.Form_Load();
        form.tmrWait.stop();
        QElapsedTimer timer;
        const double cpu = ThreadCpuMs();
        timer.start();
        form.tmrWait_Timer();
        figures.builds.push_back(timer.nsecsElapsed() / 1e6);
        figures.cpu.push_back(ThreadCpuMs() - cpu);
        figures.listed = form.lstHint->count();
    }
    return figures;
}

void Print(const char* what, const Figures& figures, const char* target)
{
    const auto& b = figures.builds;
    std::printf("%s:\n  first %.1f ms, median %.1f ms, slowest %.1f ms, %d entries listed%s\n"
                "  processor time of the window's thread: median %.1f ms\n",
                what, b.front(), bench::Median(b), *std::max_element(b.begin(), b.end()), figures.listed, target,
                bench::Median(figures.cpu));
}

} // namespace

int main(int argc, char** argv)
{
    bench::UseOffscreenPlatform();
    QApplication app(argc, argv);
    bench::GamePlatform platform;
    Settings& settings = platform.settings;

    const QDir source(QStringLiteral(VELIN_DATA_DIR "/Question"));
    const QStringList defaults = source.entryList({QStringLiteral("*.dat")}, QDir::Files, QDir::Name);
    if (defaults.isEmpty()) {
        std::fprintf(stderr, "no default questions in %s\n", qPrintable(source.path()));
        return 1;
    }
    // Each folder has a folder above it of its own, for its records.
    QTemporaryDir root;
    const QString folder = Paths::AddDirSep(root.path()) + QStringLiteral("plain/Question/");
    const QString cleared = Paths::AddDirSep(root.path()) + QStringLiteral("cleared/Question/");
    const QString crowded = Paths::AddDirSep(root.path()) + QStringLiteral("crowded/Question/");
    FillFolder(folder, defaults, source, 300, 0);
    WriteFullRecords(cleared, FillFolder(cleared, defaults, source, 300, 0));
    // The numbers the list tries: 000 to 900.
    constexpr int kListedNumbers = 901;
    WriteFullRecords(crowded, FillFolder(crowded, defaults, source, kListedNumbers, 10000 - 3 * kListedNumbers));

    frmHintList& form = HintListForm(settings, platform.session);
    form.show();
    QApplication::processEvents();

    Print("Hint list over 900 question files (2,703 names probed), offscreen, progress bar drawn",
          Builds(platform, form, folder, 6), " (target: under 500 ms)");

    std::vector<double> passes;
    std::vector<double> passesCpu;
    for (int run = 0; run < 6; ++run) {
        Paths::ForgetListings();
        HintList list;
        QElapsedTimer timer;
        const double cpu = ThreadCpuMs();
        timer.start();
        list.Build(folder, {}, {});
        passes.push_back(timer.nsecsElapsed() / 1e6);
        passesCpu.push_back(ThreadCpuMs() - cpu);
    }
    std::printf("The same pass without the form (file probes and reads only):\n");
    std::printf("  median %.1f ms, slowest %.1f ms, processor time median %.1f ms\n", bench::Median(passes),
                *std::max_element(passes.begin(), passes.end()), bench::Median(passesCpu));

    settings.QuestionFolder = folder;
    settings.HomeFolder = folder;
    std::vector<double> reopen;
    for (int run = 0; run < 6; ++run) {
        QElapsedTimer timer;
        timer.start();
        form.Form_Load();
        reopen.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::printf("Later openings from memory, marks refreshed:\n  median %.2f ms\n", bench::Median(reopen));

    Print("The same 900 files, every one cleared: a full clear record (901 entries) and a best for each",
          Builds(platform, form, cleared, 6), " (target: under 60 ms)");
    std::vector<double> reopenCleared;
    std::vector<double> reopenClearedCpu;
    for (int run = 0; run < 6; ++run) {
        QElapsedTimer timer;
        const double cpu = ThreadCpuMs();
        timer.start();
        form.Form_Load();
        reopenCleared.push_back(timer.nsecsElapsed() / 1e6);
        reopenClearedCpu.push_back(ThreadCpuMs() - cpu);
    }
    std::printf("  later openings from memory: median %.2f ms, processor time median %.2f ms\n",
                bench::Median(reopenCleared), bench::Median(reopenClearedCpu));

    Print("10,000 files in the folder, 2,703 of them under the names the list tries, full records",
          Builds(platform, form, crowded, 4), "");
    UnloadHintListForm();
    return 0;
}
