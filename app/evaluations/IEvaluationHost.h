#pragma once
// What the evaluations of propagation files and parameter-variation files ask of the windows: their
// option dialogs, the copy set-up's question, the slice window, the movie of the main view and the
// keyboard during a playback. The program installs the wx side (SetEvaluationHost); without one the
// commands that need a dialog end at it, as after Cancel.

#include <memory>
#include <string>

namespace lumivo {

class CLumivoDoc;
struct CAVIOptionsSettings;
struct CEnergyNoiseSettings;
struct CMatrixProperties;
struct CRMSChangeSettings;

// One movie of the main view, written while it lives.
class IMovieRecorder {
public:
    virtual ~IMovieRecorder() = default;
    // Draws the view on a white background into the movie's picture and appends it with the rate
    // (samples per second); false when it was not written.
    virtual bool AddViewPicture(int rate) = 0;
    // Appends the picture added last once more; false when there is none or it was not written.
    virtual bool AddLastPictureAgain(int rate) = 0;
    // Completes the movie file; false when it could not be completed (an older file then stays).
    virtual bool Finish() = 0;
};

class IEvaluationHost {
public:
    virtual ~IEvaluationHost() = default;

    // The copy set-up ("Copy to clipboard setup") preset with decimalPoint; true with the choice, false
    // for Cancel.
    virtual bool AskDecimalPoint(bool& decimalPoint) = 0;
    // "Matrix Properties"; true for OK with the values in properties.
    virtual bool EditMatrixProperties(CMatrixProperties& properties) = 0;
    // "Measure change of fields in BPF file" on the document's record; true for OK.
    virtual bool EditRMSChange(CRMSChangeSettings& settings) = 0;
    // "AVI Record Options" on the document's record; true for OK.
    virtual bool EditAVIOptions(CAVIOptionsSettings& settings) = 0;
    // "noise", the pulse-energy ensemble's set-up, on the document's record; true for OK.
    virtual bool EditEnergyNoise(CEnergyNoiseSettings& settings) = 0;
    // Opens the modeless "select slice" window on the propagation file at path.
    virtual void OpenSliceWindow(CLumivoDoc& doc, const std::string& path) = 0;
    // A movie at path of the size of the view's client area; null when there is no view.
    virtual std::unique_ptr<IMovieRecorder> StartMovie(const std::string& path) = 0;
    // During a playback, between two frames: drops the keyboard and mouse input that arrived and tells
    // whether Esc was among it.
    virtual bool EscapePressed() = 0;
};

// The host the program installed, or null. Returns the one installed before.
IEvaluationHost* SetEvaluationHost(IEvaluationHost* host);
IEvaluationHost* GetEvaluationHost();

}  // namespace lumivo
