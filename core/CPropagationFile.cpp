// The common part of the propagation file and its XML form; the binary form is in
// CPropagationFileArchive.cpp.
#include "CPropagationFile.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string_view>

#include "CDataArrayComplex.h"
#include "CPropagationPosition.h"
#include "CommonUtilities.h"

namespace lumivo {

namespace {

// The smallest frame the XML form writes (fields of no samples and a position) takes about 1,300
// bytes; a header that claims more frames than the file could hold is not believed, and a frame of
// fewer bytes is none the program wrote.
constexpr uint64_t kMinXmlFrameBytes = 512;
// A sample is 16 bytes, and more as base64 text.
constexpr uint64_t kMinXmlSampleBytes = 16;
// A frame has at most nine records: three per field, the position and two of the parameter set.
constexpr uint64_t kMaxXmlRecordsPerFrame = 16;
// The header is the last record, a few hundred bytes before the root end tag.
constexpr uint64_t kXmlTailBytes = 4096;
constexpr char kHeaderName[] = "BPF_header_info";
constexpr char kRootEndTag[] = "</lumivo>";
constexpr char kHeaderEndTag[] = "</BPF_header_info>";

// What the records of a frame take as the program writes them. An axis, the sample count and the
// position are a few hundred bytes of short values; the parameter set about 20 KB of some 400 values
// (its expressions are the user's texts, hence the room); its result arrays two maps of pump powers
// along the fibre. Records beside the frames (the header) are small too.
constexpr uint64_t kSmallRecordBytes = uint64_t{64} << 10;
constexpr uint64_t kSmallRecordElements = 64;
constexpr uint64_t kParameterRecordBytes = uint64_t{4} << 20;
constexpr uint64_t kParameterRecordElements = 4096;
constexpr uint64_t kResultArraysBytes = uint64_t{16} << 20;
constexpr uint64_t kResultArraysElements = 16;
// Records beside the frames: the program writes one, the header.
constexpr int kMaxOtherXmlRecords = 64;
// Blanks and comments an editor may have put between the records of a frame, all of them together.
constexpr uint64_t kFrameGapBytes = uint64_t{1} << 20;

// The record of a field's samples: their base64 text and the tags around it.
uint64_t FieldDataRecordBytes(int32_t samples) {
    return FieldTextBytes(static_cast<uint64_t>(std::max(samples, 0))) + 4096;
}

// The records of one frame of the XML form.
enum FrameRecord {
    kAxis0,
    kVariables0,
    kData0,
    kAxis1,
    kVariables1,
    kData1,
    kPosition,
    kParameters,
    kResultArrays,
};

constexpr unsigned Bit(FrameRecord record) { return 1u << record; }

// Which record of a frame a key names; -1 for none the program writes.
int FrameRecordOf(const CXmlRecordKey& key) {
    if (key.sub_index != -1) return -1;
    if (key.field == 0 || key.field == 1) {
        const int field = key.field == 0 ? 0 : kAxis1;
        if (key.name == "Field-Axis") return field + kAxis0;
        if (key.name == "Field-Variables") return field + kVariables0;
        if (key.name == "Field-Data") return field + kData0;
        return -1;
    }
    if (key.field != -1) return -1;
    if (key.name == "position") return kPosition;
    if (key.name == "NLSEParameter") return kParameters;
    if (key.name == "RE_result_arrays") return kResultArrays;
    return -1;
}

// The rules the XML form is scanned by: the frames follow one another from frame 0, each with the
// records the program writes, each record once and within what it takes. The frames end, and with
// them the scan, at the first frame that is missing, out of order, beyond the header's count or
// not whole (a field's records or the position missing, or fewer bytes than any frame the program
// writes): what follows is not read. A field record larger than the header's sample count allows
// holds a field of another size (a parameter variation over the number of samples writes such
// frames); its frame is noted without it and read as one whose fields do not fit.
class CFrameRecordRules : public CXmlRecordFile::IRecordRules {
public:
    using RecordRule = CXmlRecordFile::RecordRule;

    CFrameRecordRules(int32_t claimed, int32_t samples, int32_t samples2, bool twoFields, bool headerLast)
        : m_claimed(claimed),
          m_samples{samples, samples2},
          m_headerLast(headerLast),
          m_required(Bit(kAxis0) | Bit(kVariables0) | Bit(kData0) | Bit(kPosition) |
                     (twoFields ? Bit(kAxis1) | Bit(kVariables1) | Bit(kData1) : 0u)) {}

    // What the records of a frame of the header's sample counts take together.
    static uint64_t FrameBytes(int32_t samples, int32_t samples2) {
        return FieldDataRecordBytes(samples) + FieldDataRecordBytes(samples2) + 5 * kSmallRecordBytes +
               kParameterRecordBytes + kResultArraysBytes;
    }

    RecordRule Rule(const CXmlRecordKey& key) override {
        if (key.index < 0) {
            // A header before the last one is taken for damage unless the file ends with one.
            if ((key.name == kHeaderName && !m_headerLast) || ++m_others > kMaxOtherXmlRecords) return {};
            return {RecordRule::kSkip, kSmallRecordBytes, kSmallRecordElements};
        }
        const int record = FrameRecordOf(key);
        if (record < 0) return {};
        if (key.index != m_current) {
            const bool next =
                key.index == m_current + 1 && key.index < m_claimed && (m_current < 0 || Whole());
            // A file without a header at its end holds no frames.
            if (!next) return {m_headerLast ? RecordRule::kEnd : RecordRule::kRefuse};
            m_current = key.index;
            m_seen = 0;
            m_bytes = 0;
        }
        const unsigned bit = 1u << record;
        if (m_seen & bit) return {};
        m_seen |= bit;
        switch (record) {
            case kData0:
            case kData1:
                return {RecordRule::kKeep, FieldDataRecordBytes(kMaxFieldSamples), kSmallRecordElements};
            case kParameters:
                return {RecordRule::kKeep, kParameterRecordBytes, kParameterRecordElements};
            case kResultArrays:
                return {RecordRule::kKeep, kResultArraysBytes, kResultArraysElements};
            default:
                return {RecordRule::kKeep, kSmallRecordBytes, kSmallRecordElements};
        }
    }

    RecordRule::Kind Kept(const CXmlRecordKey& key, uint64_t bytes) override {
        m_bytes += bytes;
        const int record = FrameRecordOf(key);
        if ((record == kData0 || record == kData1) &&
            bytes > FieldDataRecordBytes(m_samples[record == kData1]))
            return RecordRule::kSkip;
        return RecordRule::kKeep;
    }

    // The frames from 0 up to the first that is not whole.
    int32_t WholeFrames() const { return m_current < 0 ? 0 : m_current + (Whole() ? 1 : 0); }

private:
    bool Whole() const { return (m_seen & m_required) == m_required && m_bytes >= kMinXmlFrameBytes; }

    const int32_t m_claimed;
    const int32_t m_samples[2];
    const bool m_headerLast;
    const unsigned m_required;
    int32_t m_current = -1;  // the frame whose records are being gone through
    unsigned m_seen = 0;     // its records so far
    uint64_t m_bytes = 0;    // and their bytes
    int m_others = 0;
};

// The text without the blanks at its end.
std::string_view WithoutTrailingBlanks(std::string_view text) {
    const size_t last = text.find_last_not_of(" \t\n\r\v\f");
    return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
}

bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

}  // namespace

CPropagationFile::CPropagationFile() = default;

CPropagationFile::~CPropagationFile() { Close(); }

void CPropagationFile::SetFileName(const std::string& path) {
    // Close before switching the form, so that an open file is finished in the form it was opened in.
    Close();
    m_xmlForm = HasExtension(path, "bpfx");
    m_fileName = path;
    if (m_xmlForm) m_archive.SetOutputFileName(path);
}

bool CPropagationFile::OpenForWriting(bool twoFields, const CDataArrayComplex& first,
                                      const CDataArrayComplex* second) {
    Close();
    if (twoFields && !second) return false;
    datapoints = first.GetSize();
    if (twoFields) datapoints2 = second->GetSize();
    bHasSecondField = twoFields ? 1 : 0;
    const bool opened = m_xmlForm ? OpenForWritingXml() : OpenForWritingArchive(twoFields, first, second);
    if (!opened) {
        Close();
        return false;
    }
    m_openForWriting = true;
    m_keptAfterFailure = false;
    number_of_frames = 0;
    m_writtenBytes = m_xmlForm ? m_archive.GetOutputBytes() : m_output.GetPosition();
    return true;
}

bool CPropagationFile::AppendFrame(bool twoFields, const CPropagationPosition* position,
                                   const CDataArrayComplex* first, const CDataArrayComplex* second,
                                   const FrameRecordBinder& parameters) {
    if (!first || (twoFields && !second)) return false;
    if (!m_openForWriting || number_of_frames == INT32_MAX) return false;
    const CPropagationPosition where = position ? *position : CPropagationPosition();
    const bool written = m_xmlForm ? AppendFrameXml(twoFields, where, *first, second, parameters)
                                   : AppendFrameArchive(twoFields, where, *first, second);
    if (!written) return false;
    ++number_of_frames;
    m_writtenBytes = m_xmlForm ? m_archive.GetOutputBytes() : m_output.GetPosition();
    return true;
}

void CPropagationFile::CloseAfterFailedFrame(bool cutBack) {
    if (cutBack) {
        m_keptAfterFailure = Close();
    } else {
        // Nothing to finish: the file at the path stays as it was.
        if (m_xmlForm) ReleaseXmlArchive();
        m_output.Discard();
        m_openForWriting = false;
        Close();
        m_keptAfterFailure = false;
    }
}

bool CPropagationFile::Close() {
    bool completed = true;
    if (m_openForWriting) completed = m_xmlForm ? FinishXml() : FinishArchive();
    if (m_openForReading && m_xmlForm) ReleaseXmlArchive();
    m_records.Close();
    std::string().swap(m_frameText);
    // Also after an opening that failed half-way.
    m_input.Close();
    m_openForReading = false;
    m_openForWriting = false;
    number_of_frames = 0;
    datapoints = 0;
    datapoints2 = 0;
    return completed;
}

bool CPropagationFile::OpenForReading() {
    Close();
    bool opened = false;
    try {
        opened = m_xmlForm ? OpenForReadingXml() : OpenForReadingArchive();
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {
    }
    if (!opened) {
        if (m_xmlForm) ReleaseXmlArchive();
        Close();
        return false;
    }
    m_openForReading = true;
    return true;
}

bool CPropagationFile::ReadFrame(int k, CDataArrayComplex* first, CDataArrayComplex* second,
                                 CPropagationPosition* position, const FrameRecordBinder& parameters) {
    if (!m_openForReading) return false;
    try {
        return m_xmlForm ? ReadFrameXml(k, first, second, position, parameters)
                         : ReadFrameArchive(k, first, second, position);
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {
    }
    // Neither the bindings nor a frame's document may stay for the next frame.
    if (m_xmlForm) m_archive.Reset(true);
    return false;
}

// ---- XML form

void CPropagationFile::RegisterHeaderXml() {
    const CXmlRecordKey key("BPF_header_info", -1, -1, -1);
    m_archive.RegisterInt(&number_of_frames, key, "number_of_frames");
    m_archive.RegisterInt(&number_of_fields, key, "number_of_fields");
    m_archive.RegisterInt(&datapoints, key, "datapoints");
    m_archive.RegisterInt(&datapoints2, key, "datapoints2");
    m_archive.RegisterInt(&bHasSecondField, key, "bHasSecondField");
}

void CPropagationFile::ReleaseXmlArchive() {
    m_archive.Reset(true);
    m_archive.CloseOutput();
}

bool CPropagationFile::OpenForWritingXml() {
    number_of_fields = bHasSecondField == 1 ? 2 : 1;
    // Nothing is bound yet: this creates the file with its root start tag only, so that a path that
    // cannot be written fails here rather than at the first frame.
    const std::string path = m_archive.GetOutputFileName();
    return !path.empty() && m_archive.AppendToFile(path, true) == 0;
}

bool CPropagationFile::AppendFrameXml(bool twoFields, const CPropagationPosition& position,
                                      const CDataArrayComplex& first, const CDataArrayComplex* second,
                                      const FrameRecordBinder& parameters) {
    const int k = number_of_frames;
    // The bindings only read their targets while writing.
    CDataArrayComplex::RegisterXml(const_cast<CDataArrayComplex&>(first), m_archive, k, -1, 0);
    if (twoFields)
        CDataArrayComplex::RegisterXml(const_cast<CDataArrayComplex&>(*second), m_archive, k, -1, 1);
    CPropagationPosition where = position;
    CPropagationPosition::RegisterXml(where, m_archive, k, -1, -1);
    if (parameters) parameters(m_archive, k);
    if (m_archive.AppendToFile(m_archive.GetOutputFileName(), true) == 0) return true;
    // The records of the failed frame must not be written with the header, nor its part in the file.
    m_archive.Reset(true);
    CloseAfterFailedFrame(m_archive.RollBackOutput(m_writtenBytes));
    return false;
}

bool CPropagationFile::FinishXml() {
    RegisterHeaderXml();
    const bool appended = m_archive.AppendToFile(m_archive.GetOutputFileName(), true) == 0;
    if (!appended) m_archive.Reset(true);
    return m_archive.CloseOutput() && appended;
}

bool CPropagationFile::OpenForReadingXml() {
    // A file without a header opens with no frames, whatever an earlier file said.
    bHasSecondField = 0;
    number_of_fields = 0;
    if (!m_records.Open(m_fileName)) return false;
    // The header, written last, is read first: its counts bound what the rest of the file may take.
    bool headerLast = false;
    if (!ReadHeaderFromTail(headerLast) || !HeaderFitsXmlFile(m_records.FileBytes())) return false;
    const bool twoFields = bHasSecondField == 1;
    const int32_t samples2 = twoFields ? datapoints2 : 0;
    CFrameRecordRules rules(number_of_frames, datapoints, samples2, twoFields, headerLast);
    const uint64_t records = (static_cast<uint64_t>(number_of_frames) + 1) * kMaxXmlRecordsPerFrame;
    if (!m_records.Scan({CFrameRecordRules::FrameBytes(datapoints, samples2), records, kFrameGapBytes}, rules))
        return false;
    // The frames the file holds, which its header may claim more of.
    number_of_frames = rules.WholeFrames();
    return ReadAxesOfFirstFrame();
}

bool CPropagationFile::ReadHeaderFromTail(bool& found) {
    // The file ends with the header record and the root end tag, blanks around them allowed.
    std::string tail;
    if (!m_records.ReadTail(kXmlTailBytes, tail)) return false;
    std::string_view rest = WithoutTrailingBlanks(tail);
    if (!EndsWith(rest, kRootEndTag)) return false;
    rest = WithoutTrailingBlanks(rest.substr(0, rest.size() - std::strlen(kRootEndTag)));
    found = EndsWith(rest, kHeaderEndTag);
    if (!found) return true;
    size_t start = rest.rfind(std::string("<") + kHeaderName);
    while (start != std::string_view::npos) {
        const char after = rest[start + 1 + std::strlen(kHeaderName)];
        if (after == '>' || std::isspace(static_cast<unsigned char>(after))) break;
        start = start == 0 ? std::string_view::npos : rest.rfind(std::string("<") + kHeaderName, start - 1);
    }
    if (start == std::string_view::npos) return false;
    RegisterHeaderXml();
    const std::string text = "<lumivo>" + std::string(rest.substr(start)) + kRootEndTag;
    if (m_archive.LoadDocumentText(text) != 0) return false;
    m_archive.ReadRecords(true);
    m_archive.Reset(true);
    return true;
}

bool CPropagationFile::HeaderFitsXmlFile(uint64_t fileBytes) const {
    if (number_of_frames < 0 || datapoints < 0 || datapoints2 < 0) return false;
    if (datapoints > kMaxFieldSamples || datapoints2 > kMaxFieldSamples) return false;
    const auto frames = static_cast<uint64_t>(number_of_frames);
    if (frames > fileBytes / kMinXmlFrameBytes) return false;
    // Callers size their maps by frames times samples; every frame stores its samples.
    const uint64_t sampleRoom = fileBytes / kMinXmlSampleBytes;
    return frames * static_cast<uint64_t>(datapoints) <= sampleRoom &&
           frames * static_cast<uint64_t>(datapoints2) <= sampleRoom;
}

bool CPropagationFile::LoadFrameRecords(int k, bool& leftOut) {
    return m_records.RecordsDocument(k, m_frameText, leftOut) && m_archive.LoadDocumentText(m_frameText) == 0;
}

bool CPropagationFile::ReadAxesOfFirstFrame() {
    // Every frame carries its own axes; frame 0's stand for the file, as the binary header's do.
    if (number_of_frames < 1) return true;
    bool leftOut = false;
    if (!LoadFrameRecords(0, leftOut)) return false;
    CDataArrayComplex::RegisterAxisXml(m_axis, m_archive, 0, -1, 0);
    if (bHasSecondField == 1) CDataArrayComplex::RegisterAxisXml(m_axis2, m_archive, 0, -1, 1);
    m_archive.ReadRecords(true);
    m_archive.Reset(true);
    return AxisFitsHeader(m_axis, datapoints) &&
           (bHasSecondField != 1 || AxisFitsHeader(m_axis2, datapoints2));
}

bool CPropagationFile::AxisFitsHeader(const CDataAxisTimeFrequency& axis, int32_t samples) {
    return axis.HasWritableValues() && axis.datapoints == samples;
}

bool CPropagationFile::ReadFrameXml(int k, CDataArrayComplex* first, CDataArrayComplex* second,
                                    CPropagationPosition* position, const FrameRecordBinder& parameters) {
    // A negative number would address records without a frame number.
    bool leftOut = false;
    if (k < 0 || k >= number_of_frames || !LoadFrameRecords(k, leftOut)) return false;
    if (first) CDataArrayComplex::RegisterXml(*first, m_archive, k, -1, 0);
    if (second) CDataArrayComplex::RegisterXml(*second, m_archive, k, -1, 1);
    if (position) CPropagationPosition::RegisterXml(*position, m_archive, k, -1, -1);
    if (parameters) parameters(m_archive, k);
    m_archive.ReadRecords(true);
    // Only one frame is held at a time.
    m_archive.Reset(true);
    // Fields of another size than the header's, with axis values no writer gives, or whose samples
    // did not decode to their count (an empty, cut or garbled record) are damage; they are not handed
    // on half read.
    const auto fits = [this](const CDataArrayComplex& field, int32_t samples) {
        return field.GetSize() == samples && AxisFitsHeader(field.sample_axis, samples) &&
               m_archive.ReadWholeField(field);
    };
    const bool twoFields = bHasSecondField == 1;
    // A frame whose field records were left out holds fields of other sizes.
    if (!leftOut && (!first || fits(*first, datapoints)) &&
        (!second || !twoFields || fits(*second, datapoints2)))
        return true;
    for (CDataArrayComplex* field : {first, twoFields ? second : nullptr}) {
        if (!field) continue;
        field->SetSize(0);
        // The assignment keeps the mode number, which the file also wrote.
        field->sample_axis = CDataAxisTimeFrequency();
        field->sample_axis.current_option = CDataAxisTimeFrequency::modeTime;
    }
    return false;
}

}  // namespace lumivo
