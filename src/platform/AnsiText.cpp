#include "platform/AnsiText.h"

#include "platform/AtomicFile.h"

#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>

namespace velin {

namespace {
constexpr const char* kCodec = "windows-31j";
constexpr qsizetype kChunk = 64 * 1024;
// Printable ASCII and the tab read and write the same in code page 932 (its
// control codes 0x1A, 0x1C and 0x7F do not), so most lines of the game's
// files need no converter at all.
bool IsPrintableAscii(char16_t code)
{
    return (code >= 0x20 && code < 0x7F) || code == u'\t';
}

bool IsPrintableAscii(const QByteArray& bytes)
{
    return std::all_of(bytes.begin(), bytes.end(),
                       [](char ch) { return IsPrintableAscii(static_cast<char16_t>(static_cast<unsigned char>(ch))); });
}

bool IsPrintableAscii(const QString& text)
{
    return std::all_of(text.begin(), text.end(), [](QChar ch) { return IsPrintableAscii(ch.unicode()); });
}

} // namespace

QString AnsiText::Decode(const QByteArray& bytes)
{
    QStringDecoder decoder(kCodec);
    return decoder(bytes);
}

QByteArray AnsiText::Encode(const QString& text)
{
    QStringEncoder encoder(kCodec);
    return encoder(text);
}

bool AnsiText::CanEncode(const QString& text)
{
    return Decode(Encode(text)) == text;
}

bool AnsiText::WriteLines(const QString& path, const QStringList& lines, QString* error)
{
    return WriteLinesFrom(
        path,
        [&lines](const LineSink& put) {
            for (const QString& line : lines)
                if (!put(line))
                    return false;
            return true;
        },
        error);
}

bool AnsiText::WriteByteLines(const QString& path, const QList<QByteArray>& lines)
{
    return AtomicFile::Write(path, [&lines](const AtomicFile::Sink& sink) {
        for (const QByteArray& line : lines)
            if (!sink(line) || !sink("\r\n"))
                return false;
        return true;
    });
}

bool AnsiText::WriteLinesFrom(const QString& path, const std::function<bool(const LineSink& put)>& produce,
                              QString* error)
{
    return AtomicFile::Write(
        path,
        [&produce](const AtomicFile::Sink& sink) {
            // One encoder for the whole file: making one costs far more than
            // encoding a line with it.
            QStringEncoder encoder(kCodec);
            return produce([&](const QString& line) {
                QByteArray bytes;
                if (IsPrintableAscii(line)) {
                    bytes = line.toLatin1();
                } else {
                    bytes = encoder(line);
                    encoder.resetState();
                }
                return sink(bytes) && sink("\r\n");
            });
        },
        error);
}

AnsiReader::AnsiReader(const QString& path, qsizetype maxLineBytes) : file_(path), maxLineBytes_(maxLineBytes)
{
    open_ = !path.isEmpty() && QFileInfo(path).isFile() && file_.open(QIODevice::ReadOnly);
    if (!open_)
        failed_ = true;
}

bool AnsiReader::FillBuffer()
{
    if (eof_)
        return false;
    if (bufferPos_ > 0) {
        buffer_.remove(0, bufferPos_);
        bufferPos_ = 0;
    }
    const QByteArray chunk = file_.read(kChunk);
    if (chunk.isEmpty()) {
        eof_ = true;
        return false;
    }
    buffer_ += chunk;
    return true;
}

// A line ends at CR LF, at a lone CR or at a lone LF. Code page 932 never
// uses either byte inside a character, so splitting on bytes is safe.
bool AnsiReader::NextRawLine(QByteArray& bytes)
{
    QByteArrayView view;
    if (!NextRawLine(view))
        return false;
    bytes = view.toByteArray();
    return true;
}

bool AnsiReader::NextRawLine(QByteArrayView& bytes)
{
    if (!open_ || failed_)
        return false;
    qsizetype scan = bufferPos_;
    for (;;) {
        for (; scan < buffer_.size(); ++scan) {
            const char ch = buffer_.at(scan);
            if (ch == '\r' || ch == '\n') {
                if (ch == '\r' && scan + 1 >= buffer_.size() && !eof_) {
                    // The LF of a CR LF may be in the next chunk.
                    const qsizetype offset = scan - bufferPos_;
                    FillBuffer();
                    scan = bufferPos_ + offset;
                }
                bytes = QByteArrayView(buffer_).sliced(bufferPos_, scan - bufferPos_);
                qsizetype next = scan + 1;
                if (ch == '\r' && next < buffer_.size() && buffer_.at(next) == '\n')
                    ++next;
                bufferPos_ = next;
                return true;
            }
            if (scan - bufferPos_ >= maxLineBytes_) {
                failed_ = true;
                return false;
            }
        }
        const qsizetype offset = scan - bufferPos_;
        if (!FillBuffer()) {
            if (bufferPos_ < buffer_.size()) { // a last line without a line end
                bytes = QByteArrayView(buffer_).sliced(bufferPos_);
                bufferPos_ = buffer_.size();
                return true;
            }
            if (file_.error() != QFileDevice::NoError)
                failed_ = true;
            return false;
        }
        scan = bufferPos_ + offset;
    }
}

bool AnsiReader::AtEnd()
{
    if (!open_ || failed_)
        return true;
    if (hasPending_)
        return false;
    if (bufferPos_ < buffer_.size())
        return false;
    return !FillBuffer();
}

bool AnsiReader::ReadLine(QString& line)
{
    if (hasPending_) {
        line = pending_;
        pending_.clear();
        hasPending_ = false;
        return true;
    }
    QByteArray bytes;
    if (!NextRawLine(bytes)) {
        failed_ = true;
        return false;
    }
    line = DecodeLine(bytes);
    return true;
}

bool AnsiReader::ReadLine(QString& line, QByteArray& bytes)
{
    if (hasPending_ || !NextRawLine(bytes)) {
        failed_ = true;
        return false;
    }
    line = DecodeLine(bytes);
    return true;
}

bool AnsiReader::ReadBytes(QByteArrayView& bytes)
{
    if (hasPending_) {
        pendingBytes_ = AnsiText::Encode(pending_);
        pending_.clear();
        hasPending_ = false;
        bytes = pendingBytes_;
        return true;
    }
    if (!NextRawLine(bytes)) {
        failed_ = true;
        return false;
    }
    return true;
}

QString AnsiReader::DecodeLine(const QByteArray& bytes)
{
    if (IsPrintableAscii(bytes))
        return QString::fromLatin1(bytes);
    if (!decoder_)
        decoder_.emplace(kCodec);
    QString line = (*decoder_)(bytes);
    // Every line is decoded on its own, as by a fresh decoder: the unfinished
    // character at the end of a damaged line does not run into the next.
    decoder_->resetState();
    return line;
}

bool AnsiReader::ReadItem(QString& item)
{
    if (!hasPending_) {
        QString line;
        if (!ReadLine(line))
            return false;
        pending_ = line;
        hasPending_ = true;
    }
    qsizetype i = 0;
    while (i < pending_.size() && (pending_.at(i) == u' ' || pending_.at(i) == u'\t'))
        ++i;
    qsizetype end;
    if (i < pending_.size() && pending_.at(i) == u'"') {
        const qsizetype close = pending_.indexOf(u'"', i + 1);
        if (close < 0) {
            item = pending_.mid(i + 1);
            end = pending_.size();
        } else {
            item = pending_.mid(i + 1, close - i - 1);
            end = pending_.indexOf(u',', close + 1);
            if (end < 0)
                end = pending_.size();
        }
    } else {
        end = pending_.indexOf(u',', i);
        if (end < 0)
            end = pending_.size();
        item = pending_.mid(i, end - i);
    }
    if (end >= pending_.size()) {
        pending_.clear();
        hasPending_ = false;
    } else {
        // What follows the comma is the next item, even when it is empty.
        pending_ = pending_.mid(end + 1);
    }
    return true;
}

} // namespace velin
