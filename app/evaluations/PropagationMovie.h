#pragma once
// A movie of the main view over the frames of a propagation file: every frame becomes the current
// field, the view is drawn into a picture of the movie, and the last picture is held for an end delay.

#include <string>

namespace lumivo {

class CLumivoDoc;
class CPropagationFile;
class IMovieRecorder;
struct CAVIOptionsSettings;

// How many frames of a file of `frames` a film with the options records: all, or the forced number
// limited to 1 .. frames; none for an empty file.
int MovieFrameCount(const CAVIOptionsSettings& options, int frames);
// How many times the last picture is added again: frames per second × end delay, plus one; none for a
// negative or undefined product.
int MovieEndPictures(const CAVIOptionsSettings& options);

// Films the open propagation file with the options into recorder. When the file's sample count differs
// from the first field's, only the message box of that case is shown. The film is undoable as one step.
void FilmPropagationFile(CLumivoDoc& doc, CPropagationFile& file, const CAVIOptionsSettings& options,
                         IMovieRecorder& recorder);

// 32782 "Create AVI from file (*.bpfx) ...".
void OnCreateMovie(CLumivoDoc& doc);

}  // namespace lumivo
