#pragma once
// An AVI movie of equally sized pictures: each picture is encoded as JPEG by wxImage's handler and
// appended to a Motion-JPEG stream (CAviWriter). The movie is complete when the object is destroyed
// or closed; until then a movie that was at the path stays as it was.

#include <string>

#include "CAviWriter.h"

class wxBitmap;
class wxImage;

namespace lumivo {

class CAVIFile {
public:
    // width and height are the size every picture must have; a negative value is taken from the first.
    CAVIFile(const std::string& fileName, int width, int height);
    ~CAVIFile();
    CAVIFile(const CAVIFile&) = delete;
    CAVIFile& operator=(const CAVIFile&) = delete;

    // Appends one picture at the rate (samples per second, 10 × frames per second); true when it was
    // written. A picture of another size is skipped; a failure ends the movie (IsOK is false).
    bool AddFrame(const wxBitmap& bitmap, int rate);
    bool AddFrame(const wxImage& image, int rate);
    // Appends the picture written last once more, without encoding it again.
    bool AddLastFrameAgain(int rate);
    bool IsOK() const { return m_writer.IsOK(); }
    int GetFrameCount() const { return m_writer.GetFrameCount(); }
    // Completes the movie; false when it has no picture or could not be completed.
    bool Close() { return m_writer.Close(); }

private:
    CAviWriter m_writer;
    std::string m_lastJpeg;
    int m_lastWidth = 0;
    int m_lastHeight = 0;
};

// The picture as JPEG in memory; false when it could not be encoded.
bool EncodeJpeg(const wxImage& image, std::string& jpeg);

}  // namespace lumivo
