/*
 * Films the main view while the frames of a propagation file pass through the document as its
 * current field. OnCreateMovie asks for the file, fills in the options, lets the host edit them
 * and starts a recorder; FilmPropagationFile then loads, updates and records frame by frame and
 * holds the last picture. Finish is called once filming has returned, even if no picture was
 * added. The options belong to the document, so edits stay there for the next film.
 */
#include "PropagationMovie.h"

#include <climits>
#include <cmath>

#include "CLumivoDoc.h"
#include "CPropagationFile.h"
#include "CommonUtilities.h"
#include "EvaluationSupport.h"
#include "IEvaluationHost.h"
#include "ToolDialogSettings.h"
#include "UiServices.h"

namespace lumivo {

int MovieFrameCount(const CAVIOptionsSettings& options, int frames) {
    if (frames < 1) return 0;
    if (options.force_stop == 0) return frames;
    return options.forced_frames < 1 ? 1 : options.forced_frames > frames ? frames : options.forced_frames;
}

int MovieEndPictures(const CAVIOptionsSettings& options) {
    const double product = options.frames_per_second * options.end_delay_s;
    // Written as a negation so that NaN, which fails every comparison, also gives 0.
    if (!(product >= 0.0)) return 0;
    // 25 pictures per second with a delay of 2 s give 50 + 1 = 51. The cap comes first because
    // converting a double too large for int is undefined.
    return product >= INT_MAX - 1 ? INT_MAX : static_cast<int>(std::floor(product)) + 1;
}

void FilmPropagationFile(CLumivoDoc& doc, CPropagationFile& file, const CAVIOptionsSettings& options,
                         IMovieRecorder& recorder) {
    CDocumentData& data = doc.CurrentData;
    const auto update = [&doc] {
        RunCentralUpdate(doc, {&CViewUpdateRequest::bNewField, &CViewUpdateRequest::bMeasure,
                               &CViewUpdateRequest::bRedraw});
    };
    if (file.GetDatapoints() != data.FirstField.GetSize()) {
        Ui().MessageBox(
            "Current dataarray has different size.\n Please check this and try again\n or simply load a slice from "
            "the BPF file\n before making the AVI.",
            "lumivo", kMbOk);
    } else if (options.frames_per_second >= 1) {
        // Must precede the first frame, which replaces the fields; one push covers the whole film.
        doc.PushUndo();
        const int rate = 10 * options.frames_per_second;
        const int count = MovieFrameCount(options, file.number_of_frames);
        bool pictured = false;
        for (int i = 0; i < count; ++i) {
            CDataArrayComplex first;
            CDataArrayComplex second;
            CPropagationPosition position;
            // A frame that cannot be read leaves the fields as they are.
            if (file.ReadFrame(i, &first, file.HasSecondField() ? &second : nullptr, &position)) {
                data.FirstField = std::move(first);
                if (data.bUseSecondField != 0 && file.HasSecondField()) data.SecondField = std::move(second);
                data.Position = position;
            }
            data.FirstField.sample_axis.SwitchToTime();
            // The view is drawn from the document, so the update has to run before the picture is
            // taken. After an unreadable frame the previous field is shown and recorded again.
            update();
            const double energy = data.FirstField.power_sum;
            // A field with zero, huge or NaN energy adds no picture, but filming goes on with the
            // next frame.
            if (energy > 0.0 && energy < 1e308 && recorder.AddViewPicture(rate)) pictured = true;
        }
        // Without any recorded picture there is no last one to repeat.
        const int repeats = pictured ? MovieEndPictures(options) : 0;
        for (int j = 0; j < repeats; ++j)
            if (!recorder.AddLastPictureAgain(rate)) break;
    }
    if (options.force_window != 0) update();
}

void OnCreateMovie(CLumivoDoc& doc) {
    IEvaluationHost* host = GetEvaluationHost();
    if (doc.View == nullptr || host == nullptr) return;
    std::string path;
    if (!AskPropagationFile(doc, path)) return;
    CPropagationFile file;
    file.SetFileName(path);
    if (!file.OpenForReading()) return;

    CAVIOptionsSettings& options = doc.AVIOptions;
    options.frames = file.number_of_frames;
    const CDataArrayComplex& field = doc.CurrentData.FirstField;
    if (field.GetSize() > 0) {
        // A copy, so that switching to time leaves the document's own axis in its mode.
        CDataAxisTimeFrequency axis = field.sample_axis;
        axis.SwitchToTime();
        double from = axis.GetValue(0) * 1e12;
        double to = axis.GetValue(field.GetSize() - 1) * 1e12;
        TruncateToSignificantDigits(from, 3);
        TruncateToSignificantDigits(to, 3);
        options.window_start_from_ps = options.window_end_from_ps = from;
        options.window_start_to_ps = options.window_end_to_ps = to;
    }
    options.file_name = path;
    if (!host->EditAVIOptions(options)) return;

    // The name is read after the dialog, which may have changed it; left alone, a.bpfx becomes
    // a.bpfx.avi.
    std::unique_ptr<IMovieRecorder> recorder = host->StartMovie(options.file_name + ".avi");
    if (!recorder) return;
    FilmPropagationFile(doc, file, options, *recorder);
    recorder->Finish();
}

}  // namespace lumivo
