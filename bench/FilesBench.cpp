// velin-bench-files
//
// Figures for the file readers on hostile input, headless:
// - velin-import reading .non files of 2 MB made to be slow (short
//   unknown "key value" lines, a rows block of a million clue lines, one
//   line of 2 MB, a title of 800 KB of "&") and XML files made to be slow
//   or large (a title that is one internal entity used 200,000 times, a
//   chain of 100,000 entities each naming the next), and files of 32 MB
//   that once took gigabytes (a goal-only .non one cell wide and 33 million
//   high, an XML set of 3.5 million empty puzzles): milliseconds per
//   megabyte and the memory the reading took (target: well under a second
//   per megabyte, memory a small multiple of the file);
// - the clear record of 100 MB: loading it for the hint list and recording a
//   clear into it, time and memory.
// Memory is the growth of the peak resident set over the step (Linux).
#include "exchange/ExchangePuzzle.h"
#include "exchange/Importer.h"
#include "puzzle/ClearRecord.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

using namespace velin;

namespace {

// A field of /proc/self/status in kilobytes.
long StatusKb(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').value(0).toLong();
    return 0;
}

struct Cost {
    double ms = 0;
    double peakMb = 0; // growth of the peak resident set
};

// Runs `step` with the peak resident set reset to the present one.
Cost Measure(const std::function<void()>& step)
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5"); // resets the peak to the present resident set
    clear.close();
    const long before = StatusKb("VmRSS:");
    QElapsedTimer timer;
    timer.start();
    step();
    Cost cost;
    cost.ms = timer.nsecsElapsed() / 1e6;
    cost.peakMb = (StatusKb("VmHWM:") - before) / 1024.0;
    return cost;
}

QString Write(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return path;
}

QByteArray Repeat(const QByteArray& head, const QByteArray& line, qsizetype bytes, const QByteArray& tail = {})
{
    QByteArray text = head;
    text.reserve(bytes + tail.size() + line.size());
    while (text.size() < bytes)
        text += line;
    return text + tail;
}

// An XML file whose DTD declares `length` entities, each naming the next,
// and whose title names the first.
QByteArray EntityChain(int length)
{
    QByteArray text = "<?xml version=\"1.0\"?>\n<!DOCTYPE puzzleset [\n";
    for (int i = 0; i < length; ++i)
        text += "<!ENTITY a" + QByteArray::number(i) + " \"" +
                (i + 1 < length ? "&a" + QByteArray::number(i + 1) + ";" : QByteArray("end")) + "\">\n";
    return text + "]>\n<puzzleset><puzzle><title>&a0;</title><clue type=\"rows\"><line><count>1</count></line>"
                  "</clue><clue type=\"columns\"><line><count>1</count></line></clue></puzzle></puzzleset>\n";
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const qsizetype mb = 1024 * 1024;

    const struct {
        const char* what;
        QString name;
        QByteArray bytes;
    } imports[] = {
        {"short unknown lines", QStringLiteral("short.non"), Repeat("width 5\nheight 5\n", "a b\n", 2 * mb)},
        {"a rows block of 1M lines", QStringLiteral("block.non"),
         Repeat("width 5\nheight 5\nrows\n", "1\n", 2 * mb, "columns\n1\n")},
        {"one line of 2 MB", QStringLiteral("line.non"),
         Repeat("title \"", "x", 2 * mb, "\"\nwidth 1\nheight 1\nrows\n1\ncolumns\n1\n")},
        {"a title of 800 KB of \"&\"", QStringLiteral("ampersands.non"),
         Repeat("title \"", "&", 800 * 1024, "\"\nwidth 1\nheight 1\nrows\n1\ncolumns\n1\n")},
        {"an entity used 200,000 times", QStringLiteral("entity.xml"),
         "<?xml version=\"1.0\"?>\n<!DOCTYPE puzzleset [<!ENTITY a \"" + QByteArray(220, 'y') +
             "\">]>\n<puzzleset><puzzle><title>" + Repeat({}, "&a;", 600000) +
             "</title><clue type=\"rows\"><line><count>1</count></line></clue>"
             "<clue type=\"columns\"><line><count>1</count></line></clue></puzzle></puzzleset>\n"},
        {"a chain of 100,000 entities", QStringLiteral("chain.xml"), EntityChain(100000)},
        {"a goal 1 x 33,000,000", QStringLiteral("goal.non"),
         "width 1\nheight 33000000\ngoal \"" + QByteArray(33000000, '1') + "\"\n"},
        {"3.5 M empty puzzles", QStringLiteral("empty.xml"),
         Repeat("<puzzleset>", "<puzzle/>", 3500000 * 9, "</puzzleset>\n")},
    };
    std::printf("velin-import on hostile files (read, check and write through the importer):\n");
    for (const auto& input : imports) {
        const QString path = Write(dir, input.name, input.bytes);
        Exchange::ImportSettings settings;
        settings.folder = dir.filePath(QStringLiteral("out"));
        QDir().mkpath(settings.folder);
        settings.budgetMs = 200;
        QString outcome;
        long puzzles = 0;
        const Cost cost = Measure([&] {
            Exchange::Importer importer(settings);
            Exchange::ReadPuzzles(path, [&](Exchange::Puzzle&& puzzle) {
                const Exchange::ImportResult result = importer.Import(puzzle);
                outcome = result.written ? QStringLiteral("written") : QStringLiteral("refused: ") + result.reason;
                ++puzzles;
            });
        });
        if (puzzles > 1)
            outcome = QStringLiteral("%1 puzzles, the last %2").arg(puzzles).arg(outcome);
        const double size = input.bytes.size() / double(mb);
        std::printf("  %-30s %6.2f MB  %8.1f ms  %8.1f ms/MB  peak +%6.1f MB  (%s)\n", input.what, size, cost.ms,
                    cost.ms / size, cost.peakMb, qPrintable(outcome.left(70)));
    }

    // A clear record of 100 MB: 900 entries, an empty line (so a clear can
    // still be recorded) and then paths to the end.
    const QByteArray entry = "/home/player/.local/share/velin/Question/velin123.dat\r\n";
    QByteArray record = "*** Kab files check data ***\r\n";
    for (int i = 0; i < 900; ++i)
        record += entry;
    record += "\r\n";
    const QString recordPath = Write(dir, QStringLiteral("ClearPuzzle.dat"), Repeat(record, entry, 100 * mb));
    record = QByteArray();
    std::printf("Clear record of 100 MB:\n");
    QStringList list;
    const Cost load = Measure([&] { ClearRecord::Load(recordPath, list); });
    std::printf("  load for the hint list         %8.1f ms  peak +%6.1f MB  (%lld entries kept)\n", load.ms,
                load.peakMb, static_cast<long long>(list.size()));
    ClearRecord::RecordResult recorded = ClearRecord::RecordResult::WriteFailed;
    const Cost append =
        Measure([&] { recorded = ClearRecord::Record(recordPath, QStringLiteral("/q/velin999.dat"), list); });
    std::printf("  record a clear (rewrite whole) %8.1f ms  peak +%6.1f MB  (%s)\n", append.ms, append.peakMb,
                recorded == ClearRecord::RecordResult::Appended ? "appended" : "not appended");
    return 0;
}
