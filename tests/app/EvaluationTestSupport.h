#pragma once
// Fixtures of the evaluation tests: propagation files written with CPropagationFile, a user interface
// whose file dialogs answer with given paths, and an evaluation host that answers the dialogs as a
// test says and records what it was asked.

#include <cmath>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AviParsing.h"
#include "CAviWriter.h"
#include "CDataArrayComplex.h"
#include "CPropagationFile.h"
#include "CPropagationPosition.h"
#include "IEvaluationHost.h"
#include "IoTestSupport.h"
#include "PhysicalConstants.h"
#include "PropagationMatrixExport.h"
#include "RecordingUi.h"
#include "ToolDialogSettings.h"

namespace lumivo::test {

// A field of n samples on a window of n ps (1 ps steps) at 1 µm whose sample i carries the energy
// scale · level(i) · 1e-12 J, so that the intensity |A|²/dt reads level(i) · scale. Phases from phase(i).
inline CDataArrayComplex LevelField(int n, const std::function<double(int)>& level, double scale = 1.0,
                                    const std::function<double(int)>& phase = nullptr) {
    CDataArrayComplex field(n);
    field.sample_axis.SetTimeWindow(n, (n - 1) * 1e-12, kSpeedOfLight / 1e-6);
    field.sample_axis.SwitchToTime();
    for (int i = 0; i < n; ++i) field.SetPolar(i, std::sqrt(level(i) * scale * 1e-12), phase ? phase(i) : 0.0);
    field.UpdateStatistics();
    return field;
}

// A smooth pulse of n samples with a chirp, scaled by amplitude.
inline CDataArrayComplex Pulse(int n, double amplitude = 1e-3, double chirp = 0.0) {
    return LevelField(
        n,
        [n](int i) {
            const double t = (i - n / 2) / (0.1 * n);
            return std::exp(-t * t);
        },
        amplitude * amplitude * 1e12,
        [n, chirp](int i) {
            const double t = (i - n / 2) / (0.1 * n);
            return chirp * t * t;
        });
}

inline CPropagationPosition PositionAt(double distance) {
    CPropagationPosition position;
    position.current_distance = distance;
    position.accumulated_distance = distance;
    return position;
}

// Writes the frames (frame k at distance 0.1·k m); with seconds also a second field per frame.
inline bool WritePropagationFile(const std::string& path, const std::vector<CDataArrayComplex>& firsts,
                                 const std::vector<CDataArrayComplex>* seconds = nullptr) {
    CPropagationFile file;
    file.SetFileName(path);
    const bool two = seconds != nullptr;
    if (!file.OpenForWriting(two, firsts.at(0), two ? &seconds->at(0) : nullptr)) return false;
    for (size_t k = 0; k < firsts.size(); ++k) {
        const CPropagationPosition position = PositionAt(0.1 * static_cast<double>(k));
        if (!file.AppendFrame(two, &position, &firsts[k], two ? &(*seconds)[k] : nullptr)) return false;
    }
    return file.Close();
}

// A recording user interface whose file dialogs answer with the queued paths (Cancel when none is
// left) and whose message boxes answer with `answer`.
class CEvaluationUi : public CRecordingUi {
public:
    bool FileDialog(bool, const std::string&, const std::string& fileName, const std::string& filter,
                    std::string& chosen) override {
        dialogStarts.push_back(fileName);
        filters.push_back(filter);
        if (paths.empty()) return false;
        chosen = paths.front();
        paths.pop_front();
        return true;
    }
    int MessageBox(const std::string& text, const std::string& caption, unsigned style) override {
        CRecordingUi::MessageBox(text, caption, style);
        return answer;
    }

    std::deque<std::string> paths;
    std::vector<std::string> dialogStarts;
    std::vector<std::string> filters;
    int answer = kIdOk;
};

// What a movie recorder was asked to do.
struct CMovieCounts {
    int drawn = 0;
    int repeated = 0;
};

// A movie recorder that writes stand-in JPEG bytes (the picture's number) through the AVI container.
class CStandInRecorder : public IMovieRecorder {
public:
    CStandInRecorder(const std::string& path, CMovieCounts& counts) : writer(path, -1, -1), m_counts(counts) {}
    bool AddViewPicture(int rate) override {
        last = "picture " + std::to_string(++m_counts.drawn);
        return writer.AddFrame(last.data(), last.size(), 64, 48, rate);
    }
    bool AddLastPictureAgain(int rate) override {
        if (last.empty()) return false;
        ++m_counts.repeated;
        return writer.AddFrame(last.data(), last.size(), 64, 48, rate);
    }
    bool Finish() override { return writer.Close(); }

    CAviWriter writer;
    std::string last;

private:
    CMovieCounts& m_counts;
};

// An evaluation host whose dialogs answer as the test sets.
class CFakeEvaluationHost : public IEvaluationHost {
public:
    CFakeEvaluationHost() : m_previous(SetEvaluationHost(this)) {}
    ~CFakeEvaluationHost() override { SetEvaluationHost(m_previous); }
    CFakeEvaluationHost(const CFakeEvaluationHost&) = delete;
    CFakeEvaluationHost& operator=(const CFakeEvaluationHost&) = delete;

    bool AskDecimalPoint(bool& decimalPoint) override {
        ++decimalQuestions;
        if (!confirmCopy) return false;
        decimalPoint = dot;
        return true;
    }
    bool EditMatrixProperties(CMatrixProperties& properties) override {
        shownMatrix = properties;
        if (editMatrix) editMatrix(properties);
        return confirm;
    }
    bool EditRMSChange(CRMSChangeSettings& settings) override {
        if (rmsCount >= 0) settings.count = rmsCount;
        return confirm;
    }
    bool EditAVIOptions(CAVIOptionsSettings& settings) override {
        shownAvi = settings;
        if (editAvi) editAvi(settings);
        return confirm;
    }
    bool EditEnergyNoise(CEnergyNoiseSettings& settings) override {
        if (editNoise) editNoise(settings);
        return confirm;
    }
    void OpenSliceWindow(CLumivoDoc&, const std::string& path) override { sliceWindows.push_back(path); }
    std::unique_ptr<IMovieRecorder> StartMovie(const std::string& path) override {
        moviePaths.push_back(path);
        movie = CMovieCounts();
        return std::make_unique<CStandInRecorder>(path, movie);
    }
    bool EscapePressed() override { return ++escapePolls >= escapeAfter; }

    bool confirm = true;
    bool confirmCopy = true;
    bool dot = true;
    int decimalQuestions = 0;
    int rmsCount = -1;
    int escapeAfter = 1;
    int escapePolls = 0;
    CMatrixProperties shownMatrix;
    CAVIOptionsSettings shownAvi;
    std::function<void(CMatrixProperties&)> editMatrix;
    std::function<void(CAVIOptionsSettings&)> editAvi;
    std::function<void(CEnergyNoiseSettings&)> editNoise;
    std::vector<std::string> sliceWindows;
    std::vector<std::string> moviePaths;
    CMovieCounts movie;  // of the last movie

private:
    IEvaluationHost* m_previous;
};

}  // namespace lumivo::test
