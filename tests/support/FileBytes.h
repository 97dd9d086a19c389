#pragma once
// Whole files as bytes, for the tests that compare what was written byte for
// byte or lay down a damaged file of their own.
#include <QByteArray>
#include <QFile>
#include <QString>

namespace velin::test {

// The file's bytes; empty when it cannot be read.
inline QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces the file with `bytes`; false when it cannot be written whole.
// The file is made anew: one emptied and written again in place is flushed
// to the disk as it is closed (ext4 guards programs that replace a file that
// way), and the fuzz tests, writing one name thousands of times, waited on
// the disk for most of a minute.
inline bool WriteFileBytes(const QString& path, const QByteArray& bytes)
{
    QFile::remove(path);
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace velin::test
