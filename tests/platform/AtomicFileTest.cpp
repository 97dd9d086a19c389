// The one file writer: a failed write keeps the old file whole, only regular
// files in their own folder are written, and the leftovers of killed
// writers are cleared.
#include "platform/AtomicFile.h"
#include "FullDisk.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace velin;

namespace {

QByteArray BytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

void Put(const QString& path, const QByteArray& bytes, const QDateTime& when = {})
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.flush(); // before the time is set: a later flush would set it again
    if (when.isValid())
        f.setFileTime(when, QFileDevice::FileModificationTime);
}

bool IsFifo(const QString& path)
{
    struct stat st {};
    return lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISFIFO(st.st_mode);
}

} // namespace

TEST(AtomicFile, AFailedWriteKeepsTheOldFileAndLeavesNoTemporary)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("velin001.dat"));
    Put(path, "old content\r\n");
    const QByteArray big(256 * 1024, 'x');
    struct Case {
        const char* name;
        std::function<bool()> write;
    } cases[] = {
        // A file size limit fails the write as a full disk does, on any machine.
        {"past the file size limit",
         [&] {
             test::FileSizeLimit limit(16 * 1024);
             return AtomicFile::Write(path, big);
         }},
        {"written in pieces past the limit",
         [&] {
             test::FileSizeLimit limit(16 * 1024);
             return AtomicFile::Write(path, [](const AtomicFile::Sink& sink) {
                 for (int i = 0; i < 1000; ++i)
                     if (!sink(QByteArray(100, 'y')))
                         return false;
                 return true;
             });
         }},
        {"given up by its producer",
         [&] { return AtomicFile::Write(path, [](const AtomicFile::Sink& sink) { return sink("half") && false; }); }},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(c.write()) << c.name;
        EXPECT_EQ(BytesOf(path), "old content\r\n") << c.name;
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"velin001.dat"}) << c.name;
    }
    ASSERT_TRUE(AtomicFile::Write(path, big));
    EXPECT_EQ(BytesOf(path), big);
}

TEST(AtomicFile, FullDiskFailsAndKeepsTheOldFileWhole)
{
    test::FullDisk disk;
    if (!disk.Mounted())
        GTEST_SKIP() << test::FullDisk::WhyNot();
    const QString path = disk.Path(QStringLiteral("old.pdf"));
    ASSERT_TRUE(AtomicFile::Write(path, QByteArray(8000, 'p')));
    disk.Fill();
    EXPECT_FALSE(AtomicFile::Write(path, QByteArray(20000, 'n')));
    EXPECT_EQ(BytesOf(path), QByteArray(8000, 'p'));
    EXPECT_EQ(QDir(disk.Path(QString())).entryList(QDir::Files | QDir::Hidden).size(), 2) << "no temporary is left";
}

TEST(AtomicFile, WritesOnlyRegularFilesInTheirOwnFolder)
{
    // data/ is the folder written into; outside.txt stands beside it.
    QTemporaryDir root;
    const QString data = root.filePath(QStringLiteral("data"));
    ASSERT_TRUE(QDir().mkpath(data + QStringLiteral("/sub")));
    const QString outside = root.filePath(QStringLiteral("outside.txt"));
    Put(outside, "precious");
    Put(data + QStringLiteral("/sibling.dat"), "sibling");
    const QString fifo = data + QStringLiteral("/fifo");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);

    const auto link = [&](const char* name, const QString& target) {
        const QString path = data + u'/' + QString::fromLatin1(name);
        EXPECT_TRUE(QFile::link(target, path)) << name;
        return path;
    };
    struct Case {
        const char* name;
        QString path;
        bool written;
    } cases[] = {
        {"a new file", data + QStringLiteral("/new.dat"), true},
        {"a link to a regular file beside it", link("inside.dat", QStringLiteral("sibling.dat")), true},
        {"a link out of the folder", link("haltdata.bak", QStringLiteral("../outside.txt")), false},
        {"a link to a link out of the folder", link("chain.dat", QStringLiteral("haltdata.bak")), false},
        {"a link to a FIFO", link("ClearPuzzle.dat", QStringLiteral("fifo")), false},
        {"a dangling link", link("nono000.dat", QStringLiteral("missing.dat")), false},
        {"a link to a folder", link("folder.dat", QStringLiteral("sub")), false},
        {"a FIFO", fifo, false},
        {"a folder", data + QStringLiteral("/sub"), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AtomicFile::Write(c.path, "written\r\n"), c.written) << c.name;

    EXPECT_EQ(BytesOf(data + QStringLiteral("/new.dat")), "written\r\n");
    // A link that may be followed is written through and stays a link.
    EXPECT_TRUE(QFileInfo(data + QStringLiteral("/inside.dat")).isSymLink());
    EXPECT_EQ(BytesOf(data + QStringLiteral("/sibling.dat")), "written\r\n");
    // The refused ones are left exactly as they were.
    EXPECT_EQ(BytesOf(outside), "precious");
    EXPECT_TRUE(IsFifo(fifo));
    EXPECT_TRUE(QFileInfo(data + QStringLiteral("/ClearPuzzle.dat")).isSymLink());
    EXPECT_FALSE(QFileInfo::exists(data + QStringLiteral("/missing.dat")));
    EXPECT_TRUE(QFileInfo(data + QStringLiteral("/sub")).isDir());
}

TEST(AtomicFile, ClearsStaleTemporariesOfTheNamedFilesOnly)
{
    QTemporaryDir root;
    const QString folder = root.filePath(QStringLiteral("Question"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QDateTime longAgo = QDateTime::currentDateTime().addSecs(-3600);
    const QDateTime now = QDateTime::currentDateTime();
    Put(root.filePath(QStringLiteral("elsewhere")), "x", longAgo);
    struct Case {
        const char* name;
        QDateTime when;
        bool kept;
    } cases[] = {
        {"velin001.dat.~velin-Ab12Cd.tmp", longAgo, false}, // a killed writer's leftover
        {"NONO002.DAT.~velin-zZ9yY8.tmp", longAgo, false},  // the name in any letter case
        {"velin003.dat.~velin-Xy34Zw.tmp", now, true},      // may be a writer at work now
        // A person's own copies, whatever they look like.
        {"velin001.dat.backup", longAgo, true},
        {"velin002.dat.241231", longAgo, true},
        {"velin004.dat.bak", longAgo, true},
        // An older writer's leftover looks just like those: kept.
        {"velin005.dat.Ab12Cd", longAgo, true},
        {"velin005.dat.~velin-Ab-2Cd.tmp", longAgo, true}, // not the writer's random part
        {"velin005.dat.~velin-Ab12Cd.tmp.txt", longAgo, true},
        {"notes.txt.~velin-Ab12Cd.tmp", longAgo, true}, // not a file the game writes here
        {"velin006.dat", longAgo, true},
    };
    for (const Case& c : cases)
        Put(folder + u'/' + QString::fromLatin1(c.name), "x", c.when);
    // A link is never removed, whatever it is named.
    ASSERT_TRUE(QFile::link(root.filePath(QStringLiteral("elsewhere")),
                            folder + QStringLiteral("/velin007.dat.~velin-Qw12Er.tmp")));

    AtomicFile::ClearStaleTemporaries(folder, {QStringLiteral("*.dat")});
    for (const Case& c : cases)
        EXPECT_EQ(QFileInfo::exists(folder + u'/' + QString::fromLatin1(c.name)), c.kept) << c.name;
    EXPECT_TRUE(QFileInfo(folder + QStringLiteral("/velin007.dat.~velin-Qw12Er.tmp")).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(root.filePath(QStringLiteral("elsewhere"))));
}

TEST(AtomicFile, TheTemporaryAKilledWriteLeavesIsOneTheSweepClears)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ClearPuzzle.dat"));
    Put(path, "old");
    // What stands beside the file while its new content is written is what a
    // kill at that moment would leave.
    QStringList during;
    ASSERT_TRUE(AtomicFile::Write(path, [&](const AtomicFile::Sink& sink) {
        during = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
        return sink("new");
    }));
    during.removeOne(QStringLiteral("ClearPuzzle.dat"));
    ASSERT_EQ(during.size(), 1) << during.join(u' ').toStdString();

    Put(dir.filePath(during[0]), "half", QDateTime::currentDateTime().addSecs(-3600));
    AtomicFile::ClearStaleTemporaries(dir.path(), {QStringLiteral("ClearPuzzle.dat")});
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"ClearPuzzle.dat"});
    EXPECT_EQ(BytesOf(path), "new");
}

TEST(AtomicFile, TheNewFileKeepsTheOldOnesPermissions)
{
    QTemporaryDir dir;
    const QString kept = dir.filePath(QStringLiteral("velin.ini"));
    Put(kept, "old");
    ASSERT_EQ(chmod(QFile::encodeName(kept).constData(), 0640), 0);
    ASSERT_TRUE(AtomicFile::Write(kept, QByteArray("new")));
    struct stat st {};
    ASSERT_EQ(stat(QFile::encodeName(kept).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);

    // A new file is made as any program makes one: readable by others where
    // the user's mask allows, not private to its owner.
    const mode_t mask = umask(022);
    const QString fresh = dir.filePath(QStringLiteral("velin001.dat"));
    ASSERT_TRUE(AtomicFile::Write(fresh, QByteArray("new")));
    umask(mask);
    ASSERT_EQ(stat(QFile::encodeName(fresh).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
}
