/*
 * Evaluates a one-dimensional parameter variation across its point files and offers the result for
 * the clipboard. A command starts with StartEvaluation, which asks for the result file, checks its
 * header and fills a CPointFiles. The evaluation then opens the point files in turn through
 * PointReader and adds their frames into per-frame sums, which become the array or matrix to copy.
 * Probe has to run before an evaluation, since the frame and sample counts size those sums; with
 * both at 0 the result is empty.
 */
#include "ParameterVariationEvaluations.h"

#include <cmath>
#include <cstdint>
#include <memory>

#include "CArchive.h"
#include "CDataArrayComplex.h"
#include "CFilePath.h"
#include "CLumivoDoc.h"
#include "CParameterVariationSettings.h"
#include "CPropagationFile.h"
#include "CommonUtilities.h"
#include "EvaluationSupport.h"
#include "NumberText.h"
#include "ParameterVariationPvf.h"
#include "PropagationFileStatistics.h"
#include "UiServices.h"

namespace lumivo {

namespace {

// One point file read frame after frame: a frame that cannot be read gives the point's previous one.
class PointReader {
public:
    // False when the file cannot be opened or has another sample count than n.
    bool Open(const std::string& path, int n) {
        m_n = n;
        m_has = false;
        m_file.SetFileName(path);
        // The equal sample count lets the evaluations index the samples of each accepted point
        // with the same n that sized their sums.
        return m_file.OpenForReading() && m_file.GetDatapoints() == n;
    }
    // The field (or with spectral its spectrum) of frame k, or the last one read; null before any.
    const CDataArrayComplex* Frame(int k, bool spectral) {
        // The frame is read into m_read and reaches m_last only when all three tests pass, so a
        // failed read cannot spoil the kept frame. A file that ends early takes the same path:
        // with 3 frames, asking for k = 5 returns frame 2 if that was the last one read.
        if (k < m_file.number_of_frames &&
            m_file.ReadFrame(k, &m_read, m_file.HasSecondField() ? &m_second : nullptr, &m_position) &&
            m_read.GetSize() == m_n) {
            // The transform comes before the frame is kept, so a repeated frame is already a
            // spectrum and is not transformed twice. One reader must therefore be asked with the
            // same value of spectral throughout.
            if (spectral) m_read.TimeToFrequency(false);
            // Swapping spares a copy of the samples; the assignment covers the case where the swap
            // is refused.
            if (!m_last.SwapSamples(m_read)) m_last = m_read;
            m_has = true;
        }
        // The pointer refers to the reader's own array: its contents change with the next
        // successful Frame call, and it must not outlive the reader.
        return m_has ? &m_last : nullptr;
    }

private:
    CPropagationFile m_file;
    CDataArrayComplex m_read, m_second, m_last;
    CPropagationPosition m_position;
    int m_n = 0;
    bool m_has = false;
};

// The evaluations add into the cells with +=, so they need zeros to start from. The cell count is
// multiplied as size_t, since the int product could overflow for large matrices.
bool AllocateZero(CMapBuffer& matrix, int width, int height) {
    if (!matrix.Allocate(width, height)) return false;
    std::fill(matrix.m_data, matrix.m_data + static_cast<size_t>(width) * static_cast<size_t>(height), 0.0);
    return true;
}

// The common start of the three commands: the result file, its extension and header. False (after
// its message) when the command ends.
bool StartEvaluation(CLumivoDoc& doc, CPointFiles& files) {
    std::string path;
    if (!Ui().FileDialog(true, "pvf", doc.LastEvaluationFile, "propagation file (*.pvf)|*.pvf||", path)) return false;
    // The path is stored before the checks below, so a file that they refuse is still where the
    // next file question starts.
    doc.LastEvaluationFile = path;
    const CFilePath parts(path);
    if (parts.ext != ".pvf") {
        Ui().MessageBox("Choose a pvf file for evaluation.", "lumivo", kMbOk);
        return false;
    }
    CPvfHeader header;
    switch (ReadPvfHeader(path, header)) {
        case PvfHeaderStatus::kNotFound:
            Ui().MessageBox("pvf file not found.", "lumivo", kMbOk);
            return false;
        case PvfHeaderStatus::kWrongVersion:
            Ui().MessageBox("pvf file version not correct.", "lumivo", kMbOk);
            return false;
        case PvfHeaderStatus::kDamaged:
            Ui().MessageBox("pvf file ends inside its header.", "lumivo", kMbOk | kMbIconError);
            return false;
        case PvfHeaderStatus::kRead:
            break;
    }
    if (header.b2DVariation != 0) {
        Ui().MessageBox("Only 1D parameter variations allowed.", "lumivo", kMbOk);
        return false;
    }
    // A single point has no neighbour to pair with and would make the divisor used - 1 zero. Point
    // files can still drop out later, so the evaluations check their own counts again.
    if (header.points < 2) {
        Ui().MessageBox(FormatC("The variation has %d point(s); at least 2 are needed for this evaluation.",
                                header.points),
                        "lumivo", kMbOk);
        return false;
    }
    files.base = parts.GetPathWithoutExtension();
    files.points = header.points;
    // Probe builds the name of point file 1 from base, so base must be set first.
    files.Probe();
    return true;
}

void CopyMatrix(const CMapBuffer& matrix, const CPointFiles& files) {
    bool decimalPoint = true;
    // An empty matrix skips the question as well as the copy.
    if (!matrix.IsEmpty() && AskDecimalPointChoice(decimalPoint)) matrix.CopyToClipboard(!decimalPoint);
    Ui().MessageBox(FormatC("Matrix [cols=%d,rows=%d] copied to clipboard.\n Column axis is in frequency units as in "
                            "processed fields.\n Row axis is the propagation axis.",
                            files.samples, files.frames),
                    "lumivo", kMbOk | kMbIconInformation);
}

void RunMatrixEvaluation(CLumivoDoc& doc, bool (*evaluate)(const CPointFiles&, CMapBuffer&)) {
    CPointFiles files;
    if (!StartEvaluation(doc, files)) return;
    CMapBuffer matrix;
    // The returned bool is not needed here: a failed evaluation leaves the matrix empty, and
    // CopyMatrix tests for that.
    evaluate(files, matrix);
    CopyMatrix(matrix, files);
}

}  // namespace

PvfHeaderStatus ReadPvfHeader(const std::string& path, CPvfHeader& header) {
    CFileStream stream;
    if (!stream.Open(path, CFileStream::Mode::Read)) return PvfHeaderStatus::kNotFound;
    CArchive archive(stream, CArchive::load);
    // The tag alone first: a file of another version is told apart from a damaged one.
    std::string tag;
    try {
        archive.ReadString(tag);
    } catch (const CArchiveException&) {
        return PvfHeaderStatus::kDamaged;
    }
    if (tag != kPvfVersionTag) return PvfHeaderStatus::kWrongVersion;
    CParameterVariationSettings settings;
    // Reading the tag has moved the stream, so it goes back to the start before the whole header
    // is read.
    if (!stream.SeekTo(0) || !ReadParameterVariationPvf(archive, settings)) return PvfHeaderStatus::kDamaged;
    // The caller's header is written only on this path; with any other status it keeps its former
    // values.
    header.b2DVariation = settings.b2DVariation;
    header.points = settings.datapoints1;
    return PvfHeaderStatus::kRead;
}

// The spelling is part of the names on disk and must stay as it is. Base "run" and point 3 give
// "run - propagtion at x=3.bpfx".
std::string CPointFiles::PointFile(int point) const { return base + FormatC(" - propagtion at x=%d.bpfx", point); }

void CPointFiles::Probe() {
    // Clearing both first means that a point file 1 that cannot be opened leaves 0 and 0, not the
    // counts of an earlier call.
    frames = samples = 0;
    CPropagationFile file;
    file.SetFileName(PointFile(1));
    if (!file.OpenForReading()) return;
    frames = file.number_of_frames;
    samples = file.GetDatapoints();
}

std::vector<double> AverageRin(const CPointFiles& files) {
    const size_t frames = static_cast<size_t>(std::max(files.frames, 0));
    // Mean and sum of squared deviations of the energies per frame, over the points (Welford).
    std::vector<double> mean(frames, 0.0), squares(frames, 0.0);
    int used = 0;
    for (int j = 1; j <= files.points; ++j) {
        PointReader reader;
        if (!reader.Open(files.PointFile(j), files.samples)) continue;
        // Counted once per opened file, before its frames are read, so used is the same divisor
        // for every frame k.
        ++used;
        for (size_t k = 0; k < frames; ++k) {
            const CDataArrayComplex* field = reader.Frame(static_cast<int>(k), false);
            // Until a point has delivered its first readable frame, it enters the statistics with
            // energy 0.
            const double energy = field != nullptr ? FieldEnergy(*field) : 0.0;
            const double delta = energy - mean[k];
            // The mean has to move between the two uses of energy, as delta needs the old mean and
            // the next line the new one. Energies 2, 4 and 6 give means 2, 3 and 4 and squares 0,
            // 2 and 8, so the variance is 8 / 2 = 4.
            mean[k] += delta / used;
            squares[k] += delta * (energy - mean[k]);
        }
    }
    if (used < 2) return {};
    std::vector<double> rin(frames);
    // The logarithm is the natural one: variance 4 and mean 4 give 10 ln(4 / 16), about -13.9.
    // Equal nonzero energies at all points have variance 0 and give minus infinity.
    for (size_t k = 0; k < frames; ++k) rin[k] = 10.0 * std::log(squares[k] / (used - 1) / (mean[k] * mean[k]));
    return rin;
}

bool SpectrumMatrix(const CPointFiles& files, CMapBuffer& matrix) {
    matrix.Free();
    const int n = files.samples;
    const int frames = files.frames;
    if (n < 1 || frames < 1 || !AllocateZero(matrix, n, frames)) return false;
    int used = 0;
    for (int j = 1; j <= files.points; ++j) {
        PointReader reader;
        if (!reader.Open(files.PointFile(j), n)) continue;
        ++used;
        for (int k = 0; k < frames; ++k) {
            const CDataArrayComplex* spectrum = reader.Frame(k, true);
            if (spectrum == nullptr) continue;
            const double* v = spectrum->GetSamples();
            // Samples lie interleaved, the real part at 2i and the imaginary part at 2i + 1.
            for (int i = 0; i < n; ++i) matrix.At(i, k) += v[2 * i] * v[2 * i] + v[2 * i + 1] * v[2 * i + 1];
        }
    }
    if (used < 2) {
        // Freeing discards the partial sums, so the caller sees an empty matrix along with false.
        matrix.Free();
        return false;
    }
    const double scale = 1.0 / (used - 1);
    for (size_t c = 0; c < static_cast<size_t>(n) * static_cast<size_t>(frames); ++c) matrix.m_data[c] *= scale;
    return true;
}

bool CoherenceMatrix(const CPointFiles& files, CMapBuffer& matrix) {
    matrix.Free();
    const int n = files.samples;
    const int frames = files.frames;
    CMapBuffer xr, xi, p1, p2;
    if (n < 1 || frames < 1 || !AllocateZero(xr, n, frames) || !AllocateZero(xi, n, frames) ||
        !AllocateZero(p1, n, frames) || !AllocateZero(p2, n, frames))
        return false;
    // Pairs of neighbouring usable points, each pair read frame by frame side by side.
    int previous = 0;
    int pairs = 0;
    for (int j = 1; j <= files.points; ++j) {
        PointReader probe;
        if (!probe.Open(files.PointFile(j), n)) continue;
        // previous holds the number of the last usable point, 0 before there is one. Unusable
        // points are bridged: if point 3 of 4 drops out, the pairs are (1, 2) and (2, 4).
        if (previous > 0) {
            PointReader first;
            // The earlier point is opened afresh because its reader from the last round is gone.
            // The result needs no test, as the same file opened with the same n then.
            first.Open(files.PointFile(previous), n);
            for (int k = 0; k < frames; ++k) {
                const CDataArrayComplex* a = first.Frame(k, true);
                const CDataArrayComplex* b = probe.Frame(k, true);
                // Skipping the frame for both points keeps the four sums over the same pairs.
                if (a == nullptr || b == nullptr) continue;
                const double* u = a->GetSamples();
                const double* v = b->GetSamples();
                for (int i = 0; i < n; ++i) {
                    const double ar = u[2 * i], ai = u[2 * i + 1], br = v[2 * i], bi = v[2 * i + 1];
                    // These two lines add conj(a) * b. For a = 1 + 2i and b = 3 + 4i they add 11
                    // and -2.
                    xr.At(i, k) += ar * br + ai * bi;
                    xi.At(i, k) += ar * bi - ai * br;
                    p1.At(i, k) += ar * ar + ai * ai;
                    p2.At(i, k) += br * br + bi * bi;
                }
            }
            ++pairs;
        }
        previous = j;
    }
    if (pairs < 1 || !matrix.Allocate(n, frames)) return false;
    for (int i = 0; i < n; ++i)
        for (int k = 0; k < frames; ++k)
            matrix.At(i, k) = std::fabs(std::hypot(xr.At(i, k), xi.At(i, k)) / std::sqrt(p2.At(i, k) * p1.At(i, k)));
    return true;
}

void OnAverageRin(CLumivoDoc& doc) {
    CPointFiles files;
    if (!StartEvaluation(doc, files)) return;
    const std::vector<double> rin = AverageRin(files);
    const int frames = static_cast<int>(rin.size());
    bool decimalPoint = true;
    if (frames > 0 && AskDecimalPointChoice(decimalPoint)) {
        CDataArrayComplex array(frames);
        std::vector<double> x(rin.size());
        // With 5 frames the axis values are 0, 1.25, 2.5, 3.75 and 5. A single frame gets 0, which
        // avoids dividing by frames - 1 = 0.
        for (int k = 0; k < frames; ++k) {
            array.SetValue(k, rin[static_cast<size_t>(k)], 0.0);
            // The axis runs over the frames from 0 to their count.
            x[static_cast<size_t>(k)] = frames > 1 ? static_cast<double>(k) * frames / (frames - 1) : 0.0;
        }
        array.CopyToClipboard(0, false, false, 0, frames - 1, true, false, decimalPoint, true, false, "", true,
                              x.data(), frames);
    }
    Ui().MessageBox(FormatC("Array [x,rin] with %d datapoints copied to clipboard,\n axis is in frequency units as in "
                            "processed fields.",
                            files.frames),
                    "lumivo", kMbOk | kMbIconInformation);
}

void OnSpectrumMatrix(CLumivoDoc& doc) { RunMatrixEvaluation(doc, SpectrumMatrix); }

void OnCoherenceMatrix(CLumivoDoc& doc) { RunMatrixEvaluation(doc, CoherenceMatrix); }

}  // namespace lumivo
