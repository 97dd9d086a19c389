#pragma once
// Where a message box stands when it must leave part of the screen visible:
// the picture a question is about stays in sight beside the box.
#include <QPoint>
#include <QRect>
#include <QSize>
#include <vector>

namespace velin::BoxPlacement {

// The top-left corner, on `screen`, of a box of `size` that leaves `areas`
// (all in the screen's pixels, the outermost first, each inside the one
// before) visible: beside the first area that has room on a side, on the
// right, else on the left, below or above, `gap` pixels away, level with
// its middle as far as the screen allows. When none has, beside the last on
// the side with the most room, kept on the screen and covering as little of
// it as it can. Empty areas are passed over.
QPoint Beside(const QRect& screen, const std::vector<QRect>& areas, const QSize& size, int gap);

} // namespace velin::BoxPlacement
