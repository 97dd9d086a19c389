#pragma once
// Reads an image file for the generator through Qt's image readers (PNG,
// JPEG, BMP, GIF, and SVG where Qt's SVG reader is installed) as greys. This
// is the one piece of the generator that needs QtGui, so it is a library of
// its own (velin_image) and velin_core stays QtCore only; it runs in the
// image reader program (velin-image-reader), which the game and
// velin-generate start through ImageReading, since a reader of Qt's cannot
// be stopped once it has begun. Transparent pixels count as white paper; a
// large image is read at about the size its cells need, and a drawing (SVG)
// is drawn at that size.
//
// Only a regular file is read, and a drawing only when it refers to no other
// file (SvgReferences). The memory bound: an image is decoded only when its
// pixels take at most ImageReading::kPixelMegabytes (Qt's own limit, 128 MB,
// refused 8-bit grey scans of an A4 page at 600 dpi), and the file itself is
// at most kMaxFileBytes.
#include "generator/ImageCells.h"

#include <QSize>
#include <QString>

namespace velin::generator::ImageFile {

inline constexpr qint64 kMaxFileBytes = qint64{256} * 1024 * 1024;

// The image at `path`, read at about `wanted` pixels at most (a drawing is
// drawn to fit it, whatever its own size).
ImageRead ReadGrey(const QString& path, QSize wanted);

} // namespace velin::generator::ImageFile
