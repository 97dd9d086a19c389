#pragma once
// What a drawing (SVG) would make Qt's SVG reader open besides itself. The
// reader follows an <image>'s link to any file it names, relative to the
// drawing or absolute: a FIFO there blocks it for ever, a device reads
// without end, and a person's other files are read without a word. So the
// generator reads only drawings whole in themselves: a link within the
// drawing ("#id") or an image held in it ("data:"; an image held there is
// looked at the same way) is fine, any other is refused before Qt sees the
// bytes. Compressed drawings (SVGZ) are inflated here first, within a bound,
// and Qt is given what was looked at.
#include <QByteArray>
#include <QString>

namespace velin::generator::SvgReferences {

// The most bytes a drawing's text may have once inflated.
inline constexpr qsizetype kMaxDrawingBytes = qsizetype{64} * 1024 * 1024;

bool IsCompressed(const QByteArray& bytes);

struct Inflated {
    QByteArray text;
    bool tooLarge = false; // more than `limit` bytes inflated
    bool damaged = false;  // not whole gzip data
};
// The gzip data inflated, never past `limit` bytes.
Inflated Inflate(const QByteArray& compressed, qsizetype limit = kMaxDrawingBytes);

// The first link of the drawing's text to another file, as written; empty
// when it has none.
QString OtherFileIn(const QByteArray& text);

} // namespace velin::generator::SvgReferences
