#pragma once
// An image file read for the generator in a process of its own, the image
// reader program (velin-image-reader, beside the game's sound module), so
// that whatever the file holds the caller can stop the reading at once and
// it ends within its bounds: Qt's readers cannot be interrupted once they
// have begun, and a drawing can take minutes to draw. The reader may use
// kProcessorSeconds of processor time (counted by the system, so a loaded
// machine does not cut a reading short), and is given up after kWallSeconds
// whatever it is doing; it dies with its caller. The game's form reads an
// image this way beside its window; velin-generate waits for it.
#include "generator/ImageCells.h"

#include <QByteArray>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QTimer>

namespace velin::generator {

class ImageReading : public QObject {
    Q_OBJECT
public:
    // The memory bound: an image is decoded only when its pixels take at
    // most this many megabytes in 32 bits a pixel (16,384 x 16,384), as
    // Qt's image readers count them.
    static constexpr int kPixelMegabytes = 1024;
    static constexpr int kProcessorSeconds = 10;
    static constexpr int kWallSeconds = 60;
    // About this many pixels a cell are read.
    static constexpr int kDetail = 16;

    struct Limits {
        int processorSeconds = kProcessorSeconds;
        int wallMs = kWallSeconds * 1000;
    };

    // The image at `path` for a grid of at most rows x columns.
    ImageReading(const QString& path, int rows, int columns, QObject* parent = nullptr);
    // Ends a reading in progress.
    ~ImageReading() override;
    ImageReading(const ImageReading&) = delete;
    ImageReading& operator=(const ImageReading&) = delete;

    void SetLimits(const Limits& limits) { limits_ = limits; }
    void Start();
    // Ends the reading at once; the result says it was stopped.
    void Stop();
    bool Running() const { return running_; }
    // Waits until the reading has ended (for the tools, which have no
    // window to keep live).
    const ImageRead& Wait();
    const ImageRead& Result() const { return result_; }

    // The reader program: beside the caller, or in the game's private folder
    // one folder up from it (lib/games/velin, where the sound module is).
    static QString Program();
    // Tests, whose programs are elsewhere, name it.
    static void SetProgram(const QString& path);

    // What the reader program writes on its standard output, and how the
    // caller reads it back.
    static QByteArray Encode(const ImageRead& read);
    static ImageRead Decode(const QByteArray& bytes);

signals:
    void Finished();

private:
    void TakeOutput();
    void Ended();
    void GiveUp(const ImageRead& read);

    QString path_;
    int rows_ = 0;
    int columns_ = 0;
    Limits limits_;
    QProcess process_;
    QTimer ceiling_;
    QByteArray output_;
    ImageRead result_;
    bool running_ = false;
    bool ended_ = false;
};

} // namespace velin::generator
