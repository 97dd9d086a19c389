#pragma once
// The registration form's preview: the clues typed so far as complete line
// logic sees them, drawn on its own surface. Filled cells dark, cells
// proven blank light, undecided cells grey; a line that cannot fit or
// contradicts outlined in red with its number; the cells where a second
// picture differs in red. Its accessible name and description tell a
// screen reader the same in words.
#include "authoring/ClueCheck.h"
#include "platform/BoardCanvas.h"
#include "platform/Surface.h"

namespace velin {

namespace detail {
// Built before the canvas that shows it.
struct PreviewSurface {
    Surface surface;
};
} // namespace detail

class PreviewPicture final : private detail::PreviewSurface, public BoardCanvas {
public:
    // Game colours (0xBBGGRR).
    static constexpr int32_t kFilled = 0x303030;
    static constexpr int32_t kBlank = 0xF8F8F8;
    static constexpr int32_t kUndecided = 0xB0B0B0;
    static constexpr int32_t kGridLine = 0x808080;
    static constexpr int32_t kRed = 0x0000FF;

    explicit PreviewPicture(QWidget* parent = nullptr);

    // Draws the preview, with `red` cells shown over it.
    void Show(const ClueCheck::Preview& preview, const std::vector<ClueCheck::Cell>& red = {});
    const ClueCheck::Preview& Shown() const { return shown_; }
    const std::vector<ClueCheck::Cell>& RedCells() const { return red_; }
    Surface& Canvas() { return surface; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Draw();

    ClueCheck::Preview shown_;
    std::vector<ClueCheck::Cell> red_;
};

} // namespace velin
