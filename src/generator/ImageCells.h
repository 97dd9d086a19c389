#pragma once
// An image made into cells: fitted into the rows and columns asked for
// keeping its proportions (the shorter side gets fewer cells), each cell the
// mean grey of the pixels it covers, and cut by Otsu's threshold (the grey
// that best splits the image's pixels into a dark and a light class); dark
// cells are filled, or light ones when inverted. Reading the file is apart
// (ImageFile), so this stays plain arithmetic.
#include "generator/Picture.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace velin::generator {

// 0 black .. 255 white, row by row.
struct GreyImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> grey;
    uint8_t At(int x, int y) const { return grey[size_t(y) * size_t(width) + size_t(x)]; }
};

enum class ImageProblem {
    Unreadable,   // no image reader took the file
    Empty,        // no pixels
    SingleColour, // every pixel the same grey: nothing to draw
    NoPicture,    // at this size every cell came out the same
    NotAFile,     // a folder, a FIFO, a device: only regular files are read
    OtherFile,    // a drawing that refers to another file (its name is the reason)
    TooLarge,     // more pixels than the memory bound allows
    TooLong,      // the reading went on past its time bound and was given up
};

// An image file read for the generator: its greys, or why not (with the
// reader's own words where it has them), or that the caller stopped it.
struct ImageRead {
    GreyImage image;
    std::optional<ImageProblem> problem;
    QString reason;
    bool stopped = false;
};

struct ImageCells {
    std::optional<ImageProblem> problem;
    Picture picture;
    int threshold = 0; // cells darker than this are filled (lighter, inverted)
};

// The rows and columns an image of width x height gets within rows x
// columns, keeping its proportions; never below the smallest side.
std::pair<int, int> FittedSize(int width, int height, int rows, int columns);

// Otsu's threshold of a histogram of 256 greys: the grey t that makes the
// classes below t and from t on most apart. Where several do equally well
// (an image of two greys), the middle one.
int OtsuThreshold(const uint64_t (&histogram)[256]);

ImageCells CellsOfImage(const GreyImage& image, int rows, int columns, bool invert);
// The cells of an image file as it was read, or why the file gave none.
ImageCells CellsOfImage(const ImageRead& read, int rows, int columns, bool invert);

} // namespace velin::generator
