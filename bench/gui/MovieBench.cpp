// The AVI film of a propagation file at 1280 × 720:
// - CAVIFile::AddFrame of a picture of the main view (a bitmap, converted and encoded as JPEG) against
//   encoding the same picture, already an image, to JPEG in memory; "vs_jpeg" is the ratio of the two
//   times, measured alternately.
// - A whole film of 200 frames of 2^14 samples in the default four panels (trace, spectrum and the two
//   propagation maps of the file): every frame read, the central update, the view drawn and added.
//   "vs_add_frame" is the film's frame rate over AddFrame's own, measured in the same loop.

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>

#include "../BenchSupport.h"
#include "CAVIFile.h"
#include "CLumivoDoc.h"
#include "CLumivoNewView.h"
#include "CPropagationFile.h"
#include "CWxEvaluationHost.h"
#include "DocumentCommandTable.h"
#include "EvaluationSupport.h"
#include "IMeasurementHost.h"
#include "PhysicalConstants.h"
#include "PropagationMovie.h"
#include "ToolDialogSettings.h"

using namespace lumivo;
using lumivo::bench::Folder;

namespace {

constexpr int kSamples = 1 << 14;
constexpr int kFrames = 200;
constexpr int kRate = 100;
const wxSize kPicture(1280, 720);
using Clock = std::chrono::steady_clock;

double Since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// A soliton-like pulse that narrows and chirps along the run.
CDataArrayComplex Frame(int k) {
    CDataArrayComplex field(kSamples);
    field.sample_axis.SetTimeWindow(kSamples, 20e-12, kSpeedOfLight / 1060e-9);
    field.sample_axis.SwitchToTime();
    for (int i = 0; i < kSamples; ++i) {
        const double t = (i - kSamples / 2) / (400.0 - k);
        field.SetPolar(i, 1e-3 / std::cosh(t), 0.01 * k * t * t);
    }
    field.UpdateStatistics();
    return field;
}

// The main window of a film: a document with its view at the picture's size, after a run that left
// the file of 200 frames and its propagation maps.
struct Film {
    Film() {
        const std::string path = File();
        doc.SetPanes(&panes);
        window = new wxFrame(nullptr, wxID_ANY, "lumivo");
        view = new CLumivoNewView(window, &doc);
        window->SetClientSize(kPicture);
        window->Show();
        doc.CurrentData.FirstField = Frame(0);
        view->OnActivateView(true, view, nullptr);
        doc.SetLastPropagationFile(path);
        doc.BuildPropagationMaps(true, true, true);
        // As after a run: the map panels' axes from the file, their ranges reset.
        RunCentralUpdate(doc, {&CViewUpdateRequest::bPropagationMaps, &CViewUpdateRequest::bResetMapRanges,
                               &CViewUpdateRequest::bRedraw});
        const CViewUpdateRequest full = FullUpdateRequest();
        doc.UpdateContents(&full, nullptr);
        wxTheApp->Yield();
    }
    ~Film() {
        window->Destroy();
        SetDockedMeasurementPane(previousPane);
    }

    static const std::string& File() {
        static const std::string path = [] {
            const std::string file = Folder().File("film.bpf");
            CPropagationFile writer;
            writer.SetFileName(file);
            bool ok = Folder().IsUsable() && writer.OpenForWriting(false, Frame(0), nullptr);
            for (int k = 0; ok && k < kFrames; ++k) {
                CPropagationPosition position;
                position.current_distance = 0.01 * k;
                const CDataArrayComplex field = Frame(k);
                ok = writer.AppendFrame(false, &position, &field, nullptr);
            }
            return writer.Close() && ok ? file : std::string();
        }();
        return path;
    }

    // The view drawn on white into a picture of the film's size.
    wxBitmap Picture() {
        wxBitmap picture(view->GetClientSize().x, view->GetClientSize().y, 24);
        wxMemoryDC dc(picture);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        view->RenderToDC(dc, wxRect(picture.GetSize()));
        return picture;
    }

    bench::QuietUi ui;
    bench::CQuietPanes panes;
    IMeasurementHost* previousPane = SetDockedMeasurementPane(&panes);
    CLumivoDoc doc;
    wxFrame* window = nullptr;
    CLumivoNewView* view = nullptr;
};

void BM_AviAddFrame(benchmark::State& state) {
    Film film;
    const wxBitmap picture = film.Picture();
    const wxImage image = picture.ConvertToImage();
    CAVIFile movie(Folder().File("frames.avi"), picture.GetWidth(), picture.GetHeight());
    double added = 0.0, encoded = 0.0;
    std::string jpeg;
    for (auto _ : state) {
        auto start = Clock::now();
        if (!movie.AddFrame(picture, kRate)) {
            state.SkipWithError("the picture was not added");
            break;
        }
        const double add = Since(start);
        start = Clock::now();
        EncodeJpeg(image, jpeg);
        encoded += Since(start);
        added += add;
        state.SetIterationTime(add);
    }
    state.counters["vs_jpeg"] = added / encoded;
    state.counters["jpeg_kB"] = static_cast<double>(jpeg.size()) / 1024.0;
}
BENCHMARK(BM_AviAddFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_FilmOfTheView(benchmark::State& state) {
    if (Film::File().empty()) {
        state.SkipWithError("the propagation file could not be written");
        return;
    }
    Film film;
    CWxEvaluationHost host(film.window, [&film] { return film.view; });
    CAVIOptionsSettings options;
    options.end_delay_s = 0.0;
    double filmed = 0.0, added = 0.0;
    int pictures = 0, addedPictures = 0;
    for (auto _ : state) {
        CPropagationFile file;
        file.SetFileName(Film::File());
        if (!file.OpenForReading()) {
            state.SkipWithError("the propagation file could not be read");
            break;
        }
        auto start = Clock::now();
        std::unique_ptr<IMovieRecorder> recorder = host.StartMovie(Folder().File("film.avi"));
        FilmPropagationFile(film.doc, file, options, *recorder);
        recorder->Finish();
        const double seconds = Since(start);
        filmed += seconds;
        pictures += kFrames;
        state.SetIterationTime(seconds);

        // AddFrame alone on the last picture, a quarter as often.
        const wxBitmap picture = film.Picture();
        CAVIFile movie(Folder().File("alone.avi"), picture.GetWidth(), picture.GetHeight());
        start = Clock::now();
        for (int k = 0; k < kFrames / 4; ++k) movie.AddFrame(picture, kRate);
        added += Since(start);
        addedPictures += kFrames / 4;
        film.doc.UndoStack.clear();
    }
    state.counters["film_fps"] = pictures / filmed;
    state.counters["add_frame_fps"] = addedPictures / added;
    state.counters["vs_add_frame"] = (pictures / filmed) / (addedPictures / added);
}
BENCHMARK(BM_FilmOfTheView)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
