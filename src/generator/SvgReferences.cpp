#include "generator/SvgReferences.h"

#include <QXmlStreamReader>
#include <algorithm>
#include <zlib.h>

namespace velin::generator::SvgReferences {

namespace {

// An image held in a drawing may be a drawing itself, which may hold
// another: so deep and no deeper.
constexpr int kDeepestHeld = 4;

QString OtherFileIn(const QByteArray& text, int depth);

// A link's target as Qt's SVG reader takes it: within the drawing, an image
// held in it (looked at in turn), or another file.
QString OtherFileOfLink(const QString& link, int depth)
{
    const QString target = link.trimmed();
    if (target.isEmpty() || target.startsWith(u'#'))
        return QString();
    if (!target.startsWith(QLatin1String("data:")))
        return target;
    // Qt decodes what follows the last "base64,"; anything else it does
    // not read at all.
    const qsizetype at = target.lastIndexOf(QLatin1String("base64,"));
    if (at < 0)
        return QString();
    QByteArray held = QByteArray::fromBase64(target.mid(at + 7).toLatin1());
    if (IsCompressed(held)) {
        const Inflated inflated = Inflate(held);
        if (inflated.damaged)
            return QString();
        if (inflated.tooLarge)
            return target.left(40);
        held = inflated.text;
    }
    if (depth >= kDeepestHeld)
        return target.left(40);
    return OtherFileIn(held, depth + 1);
}

QString OtherFileIn(const QByteArray& text, int depth)
{
    QXmlStreamReader xml(text);
    // Prefixes are taken as written, as Qt's reader asks for "xlink:href":
    // a drawing that does not declare them is looked at all the same.
    xml.setNamespaceProcessing(false);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        for (const QXmlStreamAttribute& attribute : xml.attributes()) {
            const QStringView name = attribute.qualifiedName();
            if (name != u"href" && !name.endsWith(u":href"))
                continue;
            const QString other = OtherFileOfLink(attribute.value().toString(), depth);
            if (!other.isEmpty())
                return other;
        }
    }
    // Bytes that are not XML (a raster image held in a drawing) link to
    // nothing; what was read before an error in the XML was looked at.
    return QString();
}

} // namespace

bool IsCompressed(const QByteArray& bytes)
{
    return bytes.size() >= 2 && uint8_t(bytes[0]) == 0x1f && uint8_t(bytes[1]) == 0x8b;
}

Inflated Inflate(const QByteArray& compressed, qsizetype limit)
{
    Inflated inflated;
    z_stream stream{};
    // 16 + the largest window: gzip's header and trailer.
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) {
        inflated.damaged = true;
        return inflated;
    }
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.constData()));
    stream.avail_in = uInt(compressed.size());
    constexpr qsizetype kChunk = 256 * 1024;
    int status = Z_OK;
    while (status == Z_OK) {
        if (inflated.text.size() >= limit) {
            inflated.tooLarge = true;
            break;
        }
        const qsizetype before = inflated.text.size();
        const qsizetype room = std::min(kChunk, limit - before);
        inflated.text.resize(before + room);
        stream.next_out = reinterpret_cast<Bytef*>(inflated.text.data() + before);
        stream.avail_out = uInt(room);
        status = inflate(&stream, Z_NO_FLUSH);
        inflated.text.resize(before + room - qsizetype(stream.avail_out));
        // Concatenated gzip members, as gzip itself writes them: go on.
        if (status == Z_STREAM_END && stream.avail_in > 0 && inflateReset(&stream) == Z_OK)
            status = Z_OK;
    }
    if (!inflated.tooLarge && status != Z_STREAM_END)
        inflated.damaged = true;
    inflateEnd(&stream);
    if (inflated.tooLarge || inflated.damaged)
        inflated.text.clear();
    return inflated;
}

QString OtherFileIn(const QByteArray& text)
{
    return OtherFileIn(text, 0);
}

} // namespace velin::generator::SvgReferences
