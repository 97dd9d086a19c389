/*
 * Turns a grey image into a grid picture. The grid is fitted to the image's proportions within the
 * rows and columns asked. One grey threshold is chosen over the whole image's histogram by Otsu's
 * method, and each cell is filled when the mean of its block of pixels lies below it, flipped when
 * inverted. An empty, single-grey or all-alike result gives a problem instead of a picture; the
 * ImageRead overload passes the reader's own problem through.
 */
#include "generator/ImageCells.h"

#include "generator/Generator.h"

#include <algorithm>

namespace velin::generator {

std::pair<int, int> FittedSize(int width, int height, int rows, int columns)
{
    if (width <= 0 || height <= 0)
        return {rows, columns};
    // The side that limits keeps its count; the other is cut in proportion,
    // rounded to the nearest cell.
    if (int64_t{width} * rows >= int64_t{height} * columns) {
        const int fitted = int((int64_t{height} * columns * 2 + width) / (int64_t{width} * 2));
        return {std::clamp(fitted, kSmallestSide, rows), columns};
    }
    const int fitted = int((int64_t{width} * rows * 2 + height) / (int64_t{height} * 2));
    return {rows, std::clamp(fitted, kSmallestSide, columns)};
}

int OtsuThreshold(const uint64_t (&histogram)[256])
{
    double total = 0;
    double sum = 0;
    for (int g = 0; g < 256; ++g) {
        total += double(histogram[g]);
        sum += double(g) * double(histogram[g]);
    }
    double below = 0;
    double belowSum = 0;
    double best = -1;
    int first = 0;
    int last = 0;
    // Threshold t puts greys 0..t-1 in the dark class.
    for (int t = 1; t < 256; ++t) {
        below += double(histogram[t - 1]);
        belowSum += double(t - 1) * double(histogram[t - 1]);
        const double above = total - below;
        if (below == 0 || above == 0)
            continue;
        const double difference = belowSum / below - (sum - belowSum) / above;
        const double between = below * above * difference * difference;
        // Equal within rounding: a plateau of thresholds that split alike.
        if (between > best * (1 + 1e-12)) {
            best = between;
            first = last = t;
        } else if (between >= best * (1 - 1e-12)) {
            last = t;
        }
    }
    // The midpoint of the best plateau, rounded up: a plateau from 100 to 120 gives 110, one from
    // 100 to 101 gives 101. Empty classes are skipped, so a single grey would leave 0;
    // CellsOfImage rejects that case first.
    return (first + last + 1) / 2;
}

ImageCells CellsOfImage(const GreyImage& image, int rows, int columns, bool invert)
{
    ImageCells cells;
    if (image.width <= 0 || image.height <= 0 || image.grey.size() != size_t(image.width) * size_t(image.height)) {
        cells.problem = ImageProblem::Empty;
        return cells;
    }
    uint64_t histogram[256] = {};
    for (uint8_t g : image.grey)
        ++histogram[g];
    // Every pixel has the first pixel's grey exactly when that grey's count is the whole image.
    if (histogram[image.grey.front()] == image.grey.size()) {
        cells.problem = ImageProblem::SingleColour;
        return cells;
    }
    cells.threshold = OtsuThreshold(histogram);
    const auto [fittedRows, fittedColumns] = FittedSize(image.width, image.height, rows, columns);
    Picture picture(fittedRows, fittedColumns);
    // Each cell covers the pixels from its top left corner up to the next
    // cell's; an image smaller than the grid gives each pixel to several
    // cells.
    const auto edge = [](int index, int cellCount, int pixels) { return int(int64_t{index} * pixels / cellCount); };
    for (int r = 0; r < fittedRows; ++r) {
        const int y0 = edge(r, fittedRows, image.height);
        // max keeps each block at least one pixel. Three pixel rows over 5 cell rows give edges 0,
        // 0, 1, 1, 2, 3, so rows 0 and 1 both read pixel row 0.
        const int y1 = std::max(y0 + 1, edge(r + 1, fittedRows, image.height));
        for (int c = 0; c < fittedColumns; ++c) {
            const int x0 = edge(c, fittedColumns, image.width);
            const int x1 = std::max(x0 + 1, edge(c + 1, fittedColumns, image.width));
            uint64_t sum = 0;
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x)
                    sum += image.At(x, y);
            const uint64_t count = uint64_t(y1 - y0) * uint64_t(x1 - x0);
            // mean < threshold, in integers
            const bool dark = sum < uint64_t(cells.threshold) * count;
            picture.Set(r, c, dark != invert);
        }
    }
    const int filled = picture.FilledCount();
    // A grid with no filled cell or no empty cell has no picture to solve, even though the image
    // had two greys.
    if (filled == 0 || filled == fittedRows * fittedColumns) {
        cells.problem = ImageProblem::NoPicture;
        return cells;
    }
    cells.picture = picture;
    return cells;
}

ImageCells CellsOfImage(const ImageRead& read, int rows, int columns, bool invert)
{
    if (!read.problem)
        return CellsOfImage(read.image, rows, columns, invert);
    ImageCells cells;
    cells.problem = read.problem;
    return cells;
}

} // namespace velin::generator
