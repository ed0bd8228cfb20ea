// The binary archive form of the propagation file: header (two-field flag, sample count and axis of
// each field), fixed-size frames (position, then each field's centre frequency, repetition rate and
// samples) and the frame count as a 4-byte trailer. Frames are found from the end of the file, so
// the header's size, which depends on the axis texts, never needs to be known in advance.
#include <string>

#include "CDataArrayComplex.h"
#include "CPropagationFile.h"
#include "CPropagationPosition.h"
#include "SafeArchive.h"

namespace lumivo {

namespace {

constexpr uint64_t kTrailerBytes = 4;

}  // namespace

uint64_t CPropagationFile::FrameBytes(int32_t n, bool twoFields) {
    const uint64_t samples = n > 0 ? static_cast<uint64_t>(n) : 0;
    return twoFields ? 32 * (samples + 2) : 16 * (samples + 3);
}

bool CPropagationFile::LocateFrame(uint64_t fileLength, uint64_t frameBytes, int32_t frames, int32_t k,
                                   uint64_t& offset) {
    if (k < 0 || k >= frames || frameBytes == 0 || fileLength < kTrailerBytes) return false;
    // Divided, not multiplied: counts from a damaged file must not wrap around.
    const uint64_t room = fileLength - kTrailerBytes;
    const auto behind = static_cast<uint64_t>(frames) - static_cast<uint64_t>(k);
    if (room / frameBytes < static_cast<uint64_t>(frames)) return false;
    offset = room - frameBytes * behind;
    return true;
}

bool CPropagationFile::OpenForWritingArchive(bool twoFields, const CDataArrayComplex& first,
                                             const CDataArrayComplex* second) {
    // A reader takes the second field only with the first field's size: refuse to write a file that
    // could never be read back.
    if (twoFields && datapoints2 != datapoints) return false;
    if (!m_output.Open(m_fileName)) return false;
    CArchive ar(m_output, CArchive::store);
    bool failed = false;
    SafeArchiveWriteInt(bHasSecondField, ar, failed);
    SafeArchiveWriteInt(datapoints, ar, failed);
    SafeArchiveWriteAxis(first.sample_axis, ar, failed);  // flushes
    if (twoFields) {
        SafeArchiveWriteInt(datapoints2, ar, failed);
        SafeArchiveWriteAxis(second->sample_axis, ar, failed);
    }
    if (!failed) return true;
    m_output.Discard();
    return false;
}

bool CPropagationFile::AppendFrameArchive(bool twoFields, const CPropagationPosition& position,
                                          const CDataArrayComplex& first, const CDataArrayComplex* second) {
    // Every frame must have the size the header promises, or no frame could be found any more.
    if (twoFields != (bHasSecondField == 1) || first.GetSize() != datapoints ||
        (twoFields && second->GetSize() != datapoints2))
        return false;
    CArchive ar(m_output, CArchive::store);
    bool failed = false;
    SafeArchiveWritePosition(position, ar, failed);
    SafeArchiveWriteField(first, ar, failed);  // flushes
    if (twoFields) SafeArchiveWriteField(*second, ar, failed);
    if (!failed) return true;
    CloseAfterFailedFrame(m_output.RollBackTo(m_writtenBytes));
    return false;
}

bool CPropagationFile::FinishArchive() {
    CArchive ar(m_output, CArchive::store);
    bool failed = false;
    SafeArchiveWriteInt(number_of_frames, ar, failed);
    if (!failed && m_output.Commit()) return true;
    m_output.Discard();
    return false;
}

bool CPropagationFile::OpenForReadingArchive() {
    if (!m_input.Open(m_fileName, CFileStream::Mode::Read)) return false;
    const uint64_t length = m_input.GetLength();
    if (length < kTrailerBytes) return false;
    CArchive ar(m_input, CArchive::load);
    bool failed = !m_input.SeekTo(length - kTrailerBytes);
    SafeArchiveReadInt(number_of_frames, ar, failed);
    failed = failed || !m_input.SeekTo(0);
    SafeArchiveReadInt(bHasSecondField, ar, failed);
    SafeArchiveReadInt(datapoints, ar, failed);
    if (failed) return false;
    // Any non-zero flag means two fields; HasSecondField must then say so too.
    const bool twoFields = bHasSecondField != 0;
    bHasSecondField = twoFields ? 1 : 0;
    if (datapoints <= 0) {
        // Frames without samples hold nothing to read: the file opens with no frames.
        m_input.Close();
        number_of_frames = 0;
        return true;
    }
    // No sample count beyond what the program creates, and frames the size the header's axes give.
    if (number_of_frames < 0 || datapoints > kMaxFieldSamples) return false;
    SafeArchiveReadAxis(m_axis, ar, failed);
    if (failed || m_axis.datapoints != datapoints) return false;
    if (twoFields) {
        SafeArchiveReadInt(datapoints2, ar, failed);
        if (!failed && (datapoints2 < 1 || datapoints2 != datapoints)) return false;
        SafeArchiveReadAxis(m_axis2, ar, failed);
        if (failed || m_axis2.datapoints != datapoints2) return false;
    }
    if (failed) return false;
    m_headerBytes = m_input.GetPosition();
    m_frameBytes = FrameBytes(datapoints, twoFields);
    // Header, frames and trailer make up the whole file: a file cut short or with bytes to spare is
    // damaged, even where its frames would still fit.
    if (length < m_headerBytes + kTrailerBytes) return false;
    const uint64_t frameRoom = length - kTrailerBytes - m_headerBytes;
    return frameRoom % m_frameBytes == 0 &&
           frameRoom / m_frameBytes == static_cast<uint64_t>(number_of_frames);
}

bool CPropagationFile::ReadFrameArchive(int k, CDataArrayComplex* first, CDataArrayComplex* second,
                                        CPropagationPosition* position) {
    const bool twoFields = bHasSecondField == 1;
    if (!position || !first || (twoFields && !second)) return false;
    if (!m_input.IsOpen()) return false;
    // The length is taken again: the file may have been cut since it was opened.
    uint64_t offset = 0;
    if (!LocateFrame(m_input.MeasureLength(), m_frameBytes, number_of_frames, k, offset) ||
        offset < m_headerBytes)
        return false;
    // Read the whole frame before any target changes, so that a failed read leaves them as they were.
    std::string frame(static_cast<size_t>(m_frameBytes), '\0');
    if (!m_input.SeekTo(offset) || m_input.Read(frame.data(), frame.size()) != frame.size()) return false;
    CMemoryStream bytes(std::move(frame));
    CArchive ar(bytes, CArchive::load);
    bool failed = false;
    CPropagationPosition where;
    SafeArchiveReadPosition(where, ar, failed);
    CDataArrayComplex* fields[2] = {first, twoFields ? second : nullptr};
    const int32_t sizes[2] = {datapoints, datapoints2};
    const CDataAxisTimeFrequency* axes[2] = {&m_axis, &m_axis2};
    for (int i = 0; i < 2 && fields[i]; ++i) {
        fields[i]->SetSize(sizes[i]);
        SafeArchiveReadField(*fields[i], ar, failed);
        // The header's axis applies, its centre frequency included.
        fields[i]->sample_axis = *axes[i];
        fields[i]->UpdateStatistics();
    }
    if (failed) return false;
    *position = where;
    return true;
}

}  // namespace lumivo
