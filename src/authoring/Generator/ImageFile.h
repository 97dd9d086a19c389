#pragma once
// Reads an image file for the generator through Qt's image readers (PNG,
// JPEG, BMP, GIF, and SVG where Qt's SVG reader is installed) as greys. This
// is the one piece of the generator that needs QtGui, so it is a library of
// its own (velin_image) and velin_core stays QtCore only. Transparent pixels
// count as white paper; a large image is read at about the size its cells
// need, and a drawing (SVG) is drawn at that size.
#include "authoring/Generator/ImageCells.h"

#include <QString>

namespace velin::generator::ImageFile {

struct Read {
    GreyImage image;
    std::optional<ImageProblem> problem;
    QString reason; // the reader's own words when it could not read the file
};

// The image at `path`, read at about `detail` pixels a cell for a grid of
// at most rows x columns.
Read ReadGrey(const QString& path, int rows, int columns, int detail = 16);

} // namespace velin::generator::ImageFile
