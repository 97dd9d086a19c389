#pragma once
// Text measures for layout tests that need no font: a monospaced stand-in for
// "ＭＳ ゴシック" at 96 DPI. A half-width character is 10 twips wide per point
// (90 at 9 pt), a full-width one twice that, and a line 20 twips high per
// point.
#include "play/BoardLayout.h"

#include <QString>

namespace velin::test {

inline TextMetrics FixedMetrics()
{
    TextMetrics m;
    m.Width = [](const QString& text, double size, bool) {
        double width = 0;
        for (const QChar ch : text)
            width += (ch.unicode() < 0x100 || (ch.unicode() >= 0xFF61 && ch.unicode() <= 0xFF9F)) ? 1 : 2;
        return width * size * 10;
    };
    m.Height = [](const QString&, double size, bool) { return size * 20; };
    return m;
}

} // namespace velin::test
