#pragma once
// A drawing that Qt takes many seconds to draw, whatever the machine:
// thousands of finely dashed lines. Nothing inside Qt can interrupt it.
#include <QByteArray>
#include <QString>

namespace velin::test {

inline QByteArray SlowDrawing()
{
    QByteArray paths;
    for (int i = 0; i < 8000; ++i)
        paths += QStringLiteral("<path d='M0 %1 L100 %2' stroke='black' stroke-dasharray='0.01'/>")
                     .arg(i % 100)
                     .arg(i * 7 % 100)
                     .toLatin1();
    return "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'>" + paths + "</svg>";
}

} // namespace velin::test
