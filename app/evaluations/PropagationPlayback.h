#pragma once
// Bringing the frames of a propagation file back into the document: a chosen slice as the current
// field (the slice window's rules), all frames played one after another until stopped, and the
// measured values of every frame recorded anew into the process-wide series.

#include <functional>
#include <string>

#include "CPropagationFile.h"

namespace lumivo {

class CLumivoDoc;

// The slice window's side without a window: the file it keeps open, its number of slices and how a
// slice reaches the document.
class CSliceSelection {
public:
    CSliceSelection(CLumivoDoc* doc, std::string path) : m_doc(doc), m_path(std::move(path)) {}

    // Opens the file for reading; false when it cannot be read. axisChanged tells whether its grid
    // differs from the document's first field (the zoom windows are then reset by the next slice).
    bool Open(bool& axisChanged);
    void Close() { m_file.Close(); }
    int GetCount() const { return m_count; }
    const std::string& GetPath() const { return m_path; }
    // A slice number limited to 1 .. count (0 while there is none).
    int Clamp(int slice) const;
    // Reads slice (counted from 1) and, when it could be read, makes it the document's current field
    // pair and position and runs the central update; false, leaving the document as it was, for a
    // slice outside the file, a frame that cannot be read, or while a run keeps the main window
    // disabled.
    bool Apply(int slice, bool axisChanged);
    // "reload propagation": the file becomes the document's last propagation file, the propagation
    // maps are rebuilt from it, and the file is opened anew (it may have grown or shrunk).
    bool Reload(bool& axisChanged);
    // Whether a run is active (the main window is disabled for it).
    bool IsRunActive() const;

private:
    CLumivoDoc* m_doc;
    std::string m_path;
    CPropagationFile m_file;
    int m_count = 0;
};

// Whether two sample grids agree: the same number of samples and, each within two units of the last
// place of its magnitude, the same frequency step, time step, centre frequency and time window.
bool SameSampleGrid(const CDataAxisTimeFrequency& a, const CDataAxisTimeFrequency& b);

// Plays the frames of the file at path as the current field, pass after pass, asking stop() after each
// frame; afterwards the first field and the use-second-field flag are as before.
void PlayPropagationFile(CLumivoDoc& doc, const std::string& path, const std::function<bool()>& stop);

// Records the measured values of every frame of the file at path into the process-wide series.
void RerecordMeasurements(CLumivoDoc& doc, const std::string& path);

// 218 "Load slice from file (*.bpfx) ...", 32965 "Playback", 276 "Re-Record measurements".
void OnLoadSlice(CLumivoDoc& doc);
void OnPlayback(CLumivoDoc& doc);
void OnRerecordMeasurements(CLumivoDoc& doc);

}  // namespace lumivo
