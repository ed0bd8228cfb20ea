/*
 * Encodes each picture as JPEG, passes it to m_writer and keeps the bytes last accepted with their
 * size, so that AddLastFrameAgain can repeat them.
 */
#include "CAVIFile.h"

#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/mstream.h>

namespace lumivo {

namespace {

// wxImage keeps one list of handlers for the whole program and owns what is added; the search
// keeps repeated calls from adding another.
void EnsureJpegHandler() {
    if (wxImage::FindHandler(wxBITMAP_TYPE_JPEG) == nullptr) wxImage::AddHandler(new wxJPEGHandler);
}

}  // namespace

bool EncodeJpeg(const wxImage& image, std::string& jpeg) {
    EnsureJpegHandler();
    if (!image.IsOk()) return false;
    // The handler's own quality (75): an option set here would copy the shared pixels first.
    wxMemoryOutputStream stream;
    if (!image.SaveFile(stream, wxBITMAP_TYPE_JPEG)) return false;
    // CopyTo fills existing storage, so the string gets its full length first.
    jpeg.resize(stream.GetLength());
    stream.CopyTo(jpeg.data(), jpeg.size());
    return true;
}

CAVIFile::CAVIFile(const std::string& fileName, int width, int height) : m_writer(fileName, width, height) {}

CAVIFile::~CAVIFile() { m_writer.Close(); }

bool CAVIFile::AddFrame(const wxBitmap& bitmap, int rate) {
    // Tested before the conversion, which would copy all pixels for nothing.
    if (!m_writer.IsOK() || !bitmap.IsOk()) return false;
    return AddFrame(bitmap.ConvertToImage(), rate);
}

bool CAVIFile::AddFrame(const wxImage& image, int rate) {
    if (!m_writer.IsOK()) return false;
    std::string jpeg;
    if (!EncodeJpeg(image, jpeg) ||
        !m_writer.AddFrame(jpeg.data(), jpeg.size(), image.GetWidth(), image.GetHeight(), rate))
        return false;
    // Stored only after the writer took the picture: a refused one leaves the earlier picture to
    // be repeated.
    m_lastJpeg = std::move(jpeg);
    m_lastWidth = image.GetWidth();
    m_lastHeight = image.GetHeight();
    return true;
}

bool CAVIFile::AddLastFrameAgain(int rate) {
    return !m_lastJpeg.empty() && m_writer.AddFrame(m_lastJpeg.data(), m_lastJpeg.size(), m_lastWidth, m_lastHeight, rate);
}

}  // namespace lumivo
