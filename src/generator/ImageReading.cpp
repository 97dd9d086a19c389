/*
 * Runs the image reader program as a child process and turns what it writes into an ImageRead.
 * Start passes the path and the wanted pixel size, bounds the child's processor time and starts a
 * wall-clock timer. Output gathers in output_ through TakeOutput. A reading can end through the
 * timer, a failed start, Stop, too much output or the process ending (which decodes the answer),
 * and each of these goes through GiveUp, whose guard on running_ keeps only the first. Encode and
 * Decode are the two sides of the answer's format: a header line, then either "problem <word>" and
 * a UTF-8 reason, or "grey <width> <height>" and width x height grey bytes.
 */
#include "generator/ImageReading.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <csignal>
#include <sys/resource.h>
#if defined(__linux__)
#include <sys/prctl.h>
#endif

namespace velin::generator {

namespace {

// Decode refuses any answer that does not begin with exactly these bytes, the newline included.
const QByteArray kHeader = QByteArrayLiteral("velin-image 1\n");
const char kProgramName[] = "velin-image-reader";

QString& ProgramForTests()
{
    // A function-local static: empty unless a test has named a program, in which case Program
    // returns it and does not search.
    static QString program;
    return program;
}

struct ProblemWord {
    ImageProblem problem;
    const char* word;
};
// Encode and Decode both use this one table, so a problem's word is the same on either side.
constexpr ProblemWord kProblemWords[] = {
    {ImageProblem::Unreadable, "unreadable"},      {ImageProblem::Empty, "empty"},
    {ImageProblem::SingleColour, "single-colour"}, {ImageProblem::NoPicture, "no-picture"},
    {ImageProblem::NotAFile, "not-a-file"},        {ImageProblem::OtherFile, "other-file"},
    {ImageProblem::TooLarge, "too-large"},         {ImageProblem::TooLong, "too-long"},
};

ImageRead Problem(ImageProblem problem, const QString& reason = QString())
{
    ImageRead read;
    read.problem = problem;
    read.reason = reason;
    return read;
}

} // namespace

ImageReading::ImageReading(const QString& path, int rows, int columns, QObject* parent)
    : QObject(parent), path_(path), rows_(rows), columns_(columns)
{
    ceiling_.setSingleShot(true);
    connect(&ceiling_, &QTimer::timeout, this, [this] {
        // The wall bound is in milliseconds but told in whole seconds: 60000 ms reads "more than
        // 60 s".
        GiveUp(Problem(ImageProblem::TooLong, QStringLiteral("more than %1 s").arg(limits_.wallMs / 1000)));
    });
    connect(&process_, &QProcess::readyReadStandardOutput, this, &ImageReading::TakeOutput);
    connect(&process_, &QProcess::finished, this, &ImageReading::Ended);
    // Queued: a start that fails at once is told once the caller is back
    // in its event loop, as every other end.
    connect(
        &process_, &QProcess::errorOccurred, this,
        [this](QProcess::ProcessError error) {
            if (error == QProcess::FailedToStart)
                GiveUp(Problem(ImageProblem::Unreadable, QStringLiteral("the image reader %1 cannot be started: %2")
                                                             .arg(process_.program(), process_.errorString())));
        },
        Qt::QueuedConnection);
}

ImageReading::~ImageReading()
{
    // The child is killed and waited for up to five seconds, so it does not outlive this object.
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        process_.waitForFinished(5000);
    }
}

QString ImageReading::Program()
{
    if (!ProgramForTests().isEmpty())
        return ProgramForTests();
    const QString here = QCoreApplication::applicationDirPath();
    // First one folder up in VELIN_HELPER_DIR, then the caller's own folder; the first executable
    // found is used.
    for (const QString& folder : {here + QStringLiteral("/../") + QStringLiteral(VELIN_HELPER_DIR), here}) {
        const QString path = QDir::cleanPath(folder + u'/' + QString::fromLatin1(kProgramName));
        if (QFileInfo(path).isExecutable())
            return path;
    }
    return QString();
}

void ImageReading::SetProgram(const QString& path)
{
    ProgramForTests() = path;
}

void ImageReading::Start()
{
    // A reading runs once: after it has ended, Start does nothing, so reading again needs a new
    // object.
    if (running_ || ended_)
        return;
    running_ = true;
    const QString program = Program();
    if (program.isEmpty()) {
        // Told once the caller is back in its event loop, as every other end.
        QTimer::singleShot(0, this, [this] {
            GiveUp(Problem(ImageProblem::Unreadable,
                           QStringLiteral("the image reader %1 is not installed").arg(QLatin1String(kProgramName))));
        });
        return;
    }
    process_.setProgram(program);
    // Width first, then height: 20 rows x 30 columns asks for 480 x 320 pixels.
    process_.setArguments({path_, QString::number(columns_ * kDetail), QString::number(rows_ * kDetail)});
    process_.setStandardInputFile(QProcess::nullDevice());
    process_.setStandardErrorFile(QProcess::nullDevice());
    // In the reader, before it runs: its processor time bounded (the
    // system sends it SIGXCPU, on which it says so and ends; SIGKILL two
    // seconds later), no core file, and its end when its caller's thread
    // ends, however that ends.
    const int seconds = limits_.processorSeconds;
    process_.setChildProcessModifier([seconds] {
        // Soft limit at the bound, hard limit two seconds later: with 10 s the child gets SIGXCPU
        // after 10 s of processor time and SIGKILL after 12 s.
        const rlimit processor{rlim_t(seconds), rlim_t(seconds) + 2};
        setrlimit(RLIMIT_CPU, &processor);
        const rlimit core{0, 0};
        setrlimit(RLIMIT_CORE, &core);
#if defined(__linux__)
        prctl(PR_SET_PDEATHSIG, SIGKILL);
#endif
    });
    ceiling_.start(limits_.wallMs);
    process_.start(QIODevice::ReadOnly);
}

void ImageReading::Stop()
{
    if (!running_)
        return;
    ImageRead stopped;
    stopped.stopped = true;
    GiveUp(stopped);
}

const ImageRead& ImageReading::Wait()
{
    // Starts a reading that has not begun; once it has ended, the stored result is returned at
    // once.
    if (!running_ && !ended_)
        Start();
    if (running_) {
        QEventLoop loop;
        connect(this, &ImageReading::Finished, &loop, &QEventLoop::quit);
        if (running_)
            loop.exec();
    }
    return result_;
}

void ImageReading::TakeOutput()
{
    output_ += process_.readAllStandardOutput();
    // The greys of the size asked for, and a little for the words.
    const qsizetype most = qsizetype(rows_ * kDetail) * (columns_ * kDetail) + 4096;
    if (running_ && output_.size() > most)
        GiveUp(Problem(ImageProblem::Unreadable, QStringLiteral("the image reader said too much")));
}

void ImageReading::Ended()
{
    if (!running_)
        return;
    // Output still buffered when the process ends is taken before decoding. TakeOutput may itself
    // give up for too much output, hence the second check.
    TakeOutput();
    if (!running_)
        return;
    // No answer at all: it was ended from outside (its hard limit of
    // processor time, a crash in a reader of Qt's).
    GiveUp(output_.isEmpty()
               ? Problem(ImageProblem::Unreadable, QStringLiteral("the image reader ended without an answer"))
               : Decode(output_));
}

void ImageReading::GiveUp(const ImageRead& read)
{
    if (!running_)
        return;
    running_ = false;
    ended_ = true;
    ceiling_.stop();
    // The result is stored before Finished is emitted, so a slot connected to it can read Result.
    result_ = read;
    if (process_.state() != QProcess::NotRunning)
        process_.kill();
    emit Finished();
}

QByteArray ImageReading::Encode(const ImageRead& read)
{
    QByteArray bytes = kHeader;
    if (read.problem) {
        for (const ProblemWord& known : kProblemWords)
            if (known.problem == *read.problem)
                bytes += QByteArrayLiteral("problem ") + known.word + '\n';
        // After the problem line the reason follows as raw UTF-8 up to the end, with no
        // terminator.
        return bytes + read.reason.toUtf8();
    }
    bytes += QByteArrayLiteral("grey ") + QByteArray::number(read.image.width) + ' ' +
             QByteArray::number(read.image.height) + '\n';
    // The greys follow row by row with no terminator; Decode takes their count from the grey line.
    bytes.append(reinterpret_cast<const char*>(read.image.grey.data()), qsizetype(read.image.grey.size()));
    return bytes;
}

ImageRead ImageReading::Decode(const QByteArray& bytes)
{
    const ImageRead damaged = Problem(ImageProblem::Unreadable, QStringLiteral("the image reader's answer is damaged"));
    if (!bytes.startsWith(kHeader))
        return damaged;
    const qsizetype lineEnd = bytes.indexOf('\n', kHeader.size());
    if (lineEnd < 0)
        return damaged;
    const QList<QByteArray> words = bytes.mid(kHeader.size(), lineEnd - kHeader.size()).split(' ');
    const QByteArray rest = bytes.mid(lineEnd + 1);
    if (words.size() == 2 && words[0] == "problem") {
        for (const ProblemWord& known : kProblemWords)
            if (words[1] == known.word)
                return Problem(known.problem, QString::fromUtf8(rest));
        return damaged;
    }
    bool wide = false;
    bool high = false;
    if (words.size() != 3 || words[0] != "grey")
        return damaged;
    const int width = words[1].toInt(&wide);
    const int height = words[2].toInt(&high);
    // The product is taken in 64 bits, and the length must match exactly: "grey 3 2" needs exactly
    // 6 bytes after its line.
    if (!wide || !high || width <= 0 || height <= 0 || qint64(width) * height != rest.size())
        return damaged;
    ImageRead read;
    read.image.width = width;
    read.image.height = height;
    read.image.grey.assign(reinterpret_cast<const uint8_t*>(rest.constData()),
                           reinterpret_cast<const uint8_t*>(rest.constData()) + rest.size());
    return read;
}

} // namespace velin::generator
