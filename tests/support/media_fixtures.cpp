/*
 * Builds test media as raw bytes and provides small helpers around them. GIF, WMF and EMF files
 * are assembled field by field in little-endian order through PutWord and PutDword, and SolidLzw
 * supplies the GIF picture data. RunPipeline hands a description to GStreamer and blocks until the
 * pipeline ends or fails, so clips can be made with its encoders. ReadAll and WriteAll move the
 * bytes to and from disk, and the remaining helpers save screenshots, inspect them, and wait on
 * the Qt event loop.
 */
#include "tests/support/media_fixtures.h"

#include <gst/gst.h>

#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <vector>

namespace tess::testing {

namespace {

// Writes the low 16 bits, least significant byte first: 300 becomes 0x2C and then 0x01, and any
// higher bits are dropped.
void PutWord(QByteArray& out, int value) {
    out.append(static_cast<char>(value & 0xFF));
    out.append(static_cast<char>((value >> 8) & 0xFF));
}

// Writes two words, low half first, so the dword is little-endian as well.
void PutDword(QByteArray& out, quint32 value) {
    PutWord(out, static_cast<int>(value & 0xFFFF));
    PutWord(out, static_cast<int>(value >> 16));
}

// LZW data of `pixels` pixels of one colour index (0 or 1) with a code size of 2: a clear code
// before each pixel keeps every code 3 bits wide, which every decoder accepts.
QByteArray SolidLzw(int pixels, int colour) {
    std::vector<int> codes;
    for (int i = 0; i < pixels; ++i) {
        codes.push_back(4);
        codes.push_back(colour);
    }
    // For a code size of 2, code 5 is the end-of-information code that follows the last pixel.
    codes.push_back(5);
    QByteArray bytes;
    quint32 bits = 0;
    int count = 0;
    // Codes are packed least significant bit first, 3 bits each. For 2 pixels of colour 1, the
    // codes 4, 1, 4, 1, 5 fill 15 bits and come out as the bytes 0x0C and 0x53.
    for (int code : codes) {
        bits |= static_cast<quint32>(code) << count;
        count += 3;
        while (count >= 8) {
            bytes.append(static_cast<char>(bits & 0xFF));
            bits >>= 8;
            count -= 8;
        }
    }
    // The last partial byte keeps its bits at the low end, and its unused high bits stay zero.
    if (count > 0)
        bytes.append(static_cast<char>(bits & 0xFF));
    return bytes;
}

}  // namespace

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    // Returns an empty array when the file cannot be opened, so a missing file and an empty file
    // look alike.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // Failures to open or to write go unreported.
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

QByteArray MakeGif(int width, int height, int frames, bool loopForever, int delayMs) {
    QByteArray gif("GIF89a");
    PutWord(gif, width);
    PutWord(gif, height);
    gif.append("\xF0\x00\x00", 3);              // global table of 2 colours
    gif.append("\xFF\x00\x00\x00\x00\xFF", 6);  // red, blue
    if (loopForever)
        gif.append("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19);
    // Frames alternate between colour index 0 and 1, so frame 0 is red, frame 1 is blue and frame
    // 2 is red again.
    for (int frame = 0; frame < frames; ++frame) {
        const QByteArray data = SolidLzw(width * height, frame % 2);
        // Graphic control extension: a 4-byte block with flags 0, followed by the delay.
        gif.append("\x21\xF9\x04\x00", 4);
        // The division truncates, so both 20 ms and 25 ms become 2.
        PutWord(gif, delayMs / 10);  // in hundredths
        gif.append("\x00\x00", 2);
        // Image descriptor: each frame sits at (0, 0) and covers the whole logical screen.
        gif.append('\x2C');
        PutWord(gif, 0);
        PutWord(gif, 0);
        PutWord(gif, width);
        PutWord(gif, height);
        // No local colour table and no interlacing; the byte after it is the LZW minimum code size
        // that SolidLzw assumes.
        gif.append('\x00');
        gif.append('\x02');
        // Data goes out in sub-blocks of at most 255 bytes, each led by its length. A 600-byte
        // stream becomes blocks of 255, 255 and 90, followed by the zero terminator.
        for (int at = 0; at < data.size(); at += 255) {
            const QByteArray block = data.mid(at, 255);
            gif.append(static_cast<char>(block.size()));
            gif.append(block);
        }
        gif.append('\x00');
    }
    // The trailer byte ends the file after the last frame.
    gif.append('\x3B');
    return gif;
}

QByteArray MakeWmf(int width, int height) {
    QByteArray records;
    auto record = [&](int function, std::initializer_list<int> words) {
        // Record size is counted in 16-bit words: 2 for this size field, 1 for the function, then
        // the parameters. A Rectangle with 4 parameters is therefore 7 words.
        PutDword(records, static_cast<quint32>(3 + words.size()));
        PutWord(records, function);
        for (int word : words)
            PutWord(records, word);
    };
    record(0x020B, {0, 0});                         // SetWindowOrg
    record(0x020C, {height, width});                // SetWindowExt
    record(0x02FC, {0, 0x00FF, 0x0000, 0});         // CreateBrushIndirect: solid red
    record(0x012D, {0});                            // SelectObject
    record(0x041B, {height - 2, width - 2, 2, 2});  // Rectangle
    record(0x0000, {});                             // end
    QByteArray wmf;
    // Placeable header: the key, a zero handle, then the bounding box left, top, right, bottom in
    // units.
    PutDword(wmf, 0x9AC6CDD7);
    PutWord(wmf, 0);
    PutWord(wmf, 0);
    PutWord(wmf, 0);
    PutWord(wmf, width);
    PutWord(wmf, height);
    PutWord(wmf, 96);  // units per inch: one unit a pixel
    PutDword(wmf, 0);
    // The checksum XORs the ten words written so far, which is the placeable header up to its
    // checksum field.
    int checksum = 0;
    for (int i = 0; i < 20; i += 2)
        checksum ^=
            static_cast<unsigned char>(wmf[i]) | (static_cast<unsigned char>(wmf[i + 1]) << 8);
    PutWord(wmf, checksum);
    // The standard header that follows is 9 words (18 bytes) long, which is why the file size
    // below adds 18 to the record bytes before halving.
    PutWord(wmf, 1);
    PutWord(wmf, 9);
    PutWord(wmf, 0x0300);
    PutDword(wmf, static_cast<quint32>((18 + records.size()) / 2));
    // One object (the brush), a largest record of 7 words (the brush and the rectangle records),
    // and no parameters.
    PutWord(wmf, 1);
    PutDword(wmf, 7);
    PutWord(wmf, 0);
    return wmf + records;
}

QByteArray MakeEmf(int width, int height) {
    // Records: type, size in bytes, then their fields.
    QByteArray records;
    int count = 1;  // the header counts
    auto record = [&](quint32 type, std::initializer_list<qint32> fields) {
        PutDword(records, type);
        // Record size in bytes is 8 for the type and size fields plus 4 per field; the EOF record,
        // with 3 fields, is 20 bytes.
        PutDword(records, static_cast<quint32>(8 + 4 * fields.size()));
        for (qint32 field : fields)
            PutDword(records, static_cast<quint32>(field));
        ++count;
    };
    // EMF colours keep red in the low byte, so 0xFF0000FF becomes 0x00FF0000.
    const qint32 bgr =
        static_cast<qint32>(qBlue(kEmfRectangleColour) << 16 | qGreen(kEmfRectangleColour) << 8 |
                            qRed(kEmfRectangleColour));
    constexpr qint32 kNullPen = static_cast<qint32>(0x80000008);  // stock object
    record(39, {1, 0, bgr, 0});                                   // CREATEBRUSHINDIRECT: solid
    record(37, {1});                                              // SELECTOBJECT
    // Selecting the null pen leaves the rectangle without an outline.
    record(37, {kNullPen});                                       // SELECTOBJECT
    record(43, {2, 2, width - 2, height - 2});                    // RECTANGLE
    // The last field repeats this record's own size of 20 bytes; 16 is the offset of the empty
    // palette within the record.
    record(14, {0, 16, 20});                                      // EOF: no palette

    // 88 bytes covers every header field written below, through the size in millimetres.
    constexpr int kHeaderSize = 88;
    // 960 x 480 pixels on 254 x 127 mm: a reference device of exactly 96 pixels an inch.
    auto hundredthsOfMm = [](int pixels) {
        // Rounds to the nearest hundredth of a millimetre: 96 pixels give 2540 and 100 pixels give
        // 2646.
        return static_cast<qint32>(pixels * 2540.0 / 96 + 0.5);
    };
    QByteArray emf;
    PutDword(emf, 1);  // HEADER
    PutDword(emf, kHeaderSize);
    // For width 100, the rectangle spans 2 to 98, so the inclusive bounds run from 2 to 97.
    for (qint32 bound : {2, 2, width - 3, height - 3})  // inclusive
        PutDword(emf, static_cast<quint32>(bound));
    for (qint32 frame : {0, 0, hundredthsOfMm(width), hundredthsOfMm(height)})
        PutDword(emf, static_cast<quint32>(frame));
    emf.append(" EMF", 4);
    PutDword(emf, 0x00010000);  // version
    // The total file size, header included.
    PutDword(emf, static_cast<quint32>(kHeaderSize + records.size()));
    PutDword(emf, static_cast<quint32>(count));
    PutWord(emf, 2);  // handles: the brush and the reserved 0
    PutWord(emf, 0);
    PutDword(emf, 0);  // no description
    PutDword(emf, 0);
    PutDword(emf, 0);                           // no palette
    for (quint32 field : {960, 480, 254, 127})  // device pixels, then millimetres
        PutDword(emf, field);
    return emf + records;
}

bool RunPipeline(const QString& description, QString* error) {
    // gst_init may be called repeatedly, so every call makes sure GStreamer is ready.
    gst_init(nullptr, nullptr);
    GError* parseError = nullptr;
    GstElement* pipeline = gst_parse_launch(description.toUtf8().constData(), &parseError);
    // A pipeline can come back together with an error; either case counts as a failure, and
    // whatever was returned is freed.
    if (!pipeline || parseError) {
        if (error)
            *error = parseError ? parseError->message : "no pipeline";
        if (parseError)
            g_error_free(parseError);
        if (pipeline)
            gst_object_unref(pipeline);
        return false;
    }
    gst_element_set_state(pipeline, GST_STATE_PLAYING);
    GstBus* bus = gst_element_get_bus(pipeline);
    // Blocks for at most 30 seconds waiting for end-of-stream or an error; no message means the
    // time ran out.
    GstMessage* message = gst_bus_timed_pop_filtered(
        bus, 30 * GST_SECOND, static_cast<GstMessageType>(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
    const bool ok = message && GST_MESSAGE_TYPE(message) == GST_MESSAGE_EOS;
    if (!ok && error)
        *error = message ? "the pipeline failed" : "the pipeline did not end";
    if (message)
        gst_message_unref(message);
    // The pipeline is set back to NULL before the last unref so its elements shut down and the
    // filesink finishes its file.
    gst_element_set_state(pipeline, GST_STATE_NULL);
    gst_object_unref(bus);
    gst_object_unref(pipeline);
    return ok;
}

void KeepScreenshot(const QImage& image, const QString& name) {
    const QByteArray folder = qgetenv("TESS_SCREENSHOT_DIR");
    // Nothing is written when the variable is unset or empty, and a failed save is ignored.
    if (!folder.isEmpty())
        image.save(QString::fromUtf8(folder) + "/" + name + ".png");
}

int CountPixels(const QImage& image, const QRect& box, const QColor& colour, int step) {
    int count = 0;
    // Both bounds are inclusive; with step 2, a 4x4 box examines 4 pixels.
    for (int y = box.top(); y <= box.bottom(); y += step)
        for (int x = box.left(); x <= box.right(); x += step)
            count += image.pixelColor(x, y) == colour;
    return count;
}

bool WaitFor(const std::function<bool()>& done, double seconds) {
    QElapsedTimer timer;
    timer.start();
    // Each round handles events for up to 20 ms and then sleeps 5 ms, so the deadline is checked
    // often.
    while (!done() && timer.elapsed() < seconds * 1000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    // done() is checked once more so that a condition which became true right at the deadline
    // still counts.
    return done();
}

}  // namespace tess::testing
