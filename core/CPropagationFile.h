#pragma once
// Writer and reader of propagation files: a header and one frame per written position of a run (the
// position, one or two fields and, in the XML form, the element's parameter set), read back by frame
// number in any order. A path whose extension is exactly "bpfx" gets the XML form, every other path
// the binary archive form, whose frames have a fixed size and are found from the end of the file.
//
// Writing: SetFileName, OpenForWriting, AppendFrame per frame, Close (or destruction). Reading:
// SetFileName, OpenForReading, ReadFrame for any 0 <= k < number_of_frames. A file being written
// replaces the file at its path only when Close completes it.

#include <cstdint>
#include <functional>
#include <string>

#include "CArchive.h"
#include "CDataAxisTimeFrequency.h"
#include "CReplacingFileStream.h"
#include "CXmlArchive.h"
#include "CXmlRecordFile.h"

namespace lumivo {

class CDataArrayComplex;
class CPropagationPosition;

// Binds the records that a frame of the XML form carries beyond fields and position (the element's
// parameter set) under the frame number, for writing or for reading.
using FrameRecordBinder = std::function<void(CXmlArchive& archive, int frame)>;

// The binder of an element parameter set: its records "NLSEParameter" and "RE_result_arrays" with the
// frame number as index. The set's class belongs to a library built on this one, hence the template.
// A null set gives an empty binder.
template <class ParameterSet>
FrameRecordBinder ParameterSetRecords(ParameterSet* set) {
    if (!set) return {};
    return [set](CXmlArchive& archive, int frame) {
        set->RegisterXml(archive, frame, -1);
        set->RegisterResultArraysXml(archive, frame, -1);
    };
}

class CPropagationFile {
public:
    CPropagationFile();
    ~CPropagationFile();
    CPropagationFile(const CPropagationFile&) = delete;
    CPropagationFile& operator=(const CPropagationFile&) = delete;

    // Closes any open file, then selects the form by the extension and stores the path.
    void SetFileName(const std::string& path);
    std::string GetFileName() const { return m_fileName; }
    bool IsXmlForm() const { return m_xmlForm; }

    // ---- Writing ----
    // Creates the file (under a temporary name until Close) and writes what the header needs.
    // False when it cannot be created; an existing file at the path is then untouched. second is
    // read only with twoFields and must then be given (in the binary form with first's sample count).
    bool OpenForWriting(bool twoFields, const CDataArrayComplex& first, const CDataArrayComplex* second);
    // Writes one frame (a null position counts as a position of zeros); parameters only reach the
    // XML form. A null field, or in the binary form a frame that does not match the sizes given at
    // opening, is refused without writing. A frame that cannot be written (a full disk) ends the
    // file: the part of it that was written is cut off and the file is closed with the frames before
    // it, a valid and readable file that replaces the one at the path (see KeptFramesAfterFailure).
    bool AppendFrame(bool twoFields, const CPropagationPosition* position, const CDataArrayComplex* first,
                     const CDataArrayComplex* second, const FrameRecordBinder& parameters = {});
    template <class ParameterSet>
    bool AppendFrame(bool twoFields, const CPropagationPosition* position, const CDataArrayComplex* first,
                     const CDataArrayComplex* second, ParameterSet* parameters) {
        return AppendFrame(twoFields, position, first, second, ParameterSetRecords(parameters));
    }
    // Finishes a file being written (header or trailer, then it replaces the file at its path) and
    // closes any open file. False when a file being written could not be completed; the file that
    // was at the path then stays.
    bool Close();

    // ---- Reading ----
    // Reads the header; false for a file that is missing, cut short, inconsistent, whose counts claim
    // more than it could hold or more samples than a field may have (kMaxFieldSamples), whose axes hold
    // values the program never writes, or, in the binary form, whose header, frames and trailer do not
    // make up its length exactly. The XML form is gone through once, a record at a time, and opens
    // with the frames it holds: those from 0 on, in order and whole, up to the first that is not,
    // however many its header claims; nothing after that is read. It is refused when it is not as the
    // program writes it (the header last, frames of the program's records only), when a record is
    // larger or there are more records than such a file has, and at once for a zero byte or a hole,
    // which no XML text holds. A frame's records together may take what fields of the header's sample
    // counts need; a frame with a larger field is read as one whose fields do not fit. Blanks, comments
    // and processing instructions between records may take 1 MiB per frame, all together; they are
    // gone through and never parsed. Memory that runs out fails the opening.
    bool OpenForReading();
    // Reads frame k (false unless 0 <= k < number_of_frames) into the given objects. The binary form needs
    // position, first and, with two fields, second; its fields take the header's axes and fresh statistics.
    // The XML form reads what is given; false for a frame the file does not hold (the objects then
    // stay) and for fields whose size or axis disagrees with the header (they are then left empty).
    // Memory that runs out fails the read.
    bool ReadFrame(int k, CDataArrayComplex* first, CDataArrayComplex* second, CPropagationPosition* position,
                   const FrameRecordBinder& parameters = {});
    template <class ParameterSet>
    bool ReadFrame(int k, CDataArrayComplex* first, CDataArrayComplex* second, CPropagationPosition* position,
                   ParameterSet* parameters) {
        return ReadFrame(k, first, second, position, ParameterSetRecords(parameters));
    }

    // The sample axis of the first field: the header's in the binary form, frame 0's in the XML form.
    const CDataAxisTimeFrequency& GetAxis() const { return m_axis; }
    int GetDatapoints() const { return datapoints; }
    bool HasSecondField() const { return bHasSecondField == 1; }

    // ---- Binary frame arithmetic (64-bit: files of 2 GiB and more) ----
    // Bytes of one frame with fields of n samples: 16 (n + 3) with one field, 32 (n + 2) with two.
    static uint64_t FrameBytes(int32_t n, bool twoFields);
    // Start of frame k in a file of fileLength bytes that ends with frames frames of frameBytes each
    // and the 4-byte trailer. False when k is out of range or the frames do not fit into the file.
    static bool LocateFrame(uint64_t fileLength, uint64_t frameBytes, int32_t frames, int32_t k,
                            uint64_t& offset);

    // After a frame that could not be written: whether the frames before it were kept in a completed
    // file at the path (false when even that failed; the file that was at the path then stays).
    bool KeptFramesAfterFailure() const { return m_keptAfterFailure; }
    // Whether a file is being written (opened for writing and neither closed nor ended by a failure).
    bool IsOpenForWriting() const { return m_openForWriting; }

    // Frames written, or present in the file being read.
    int32_t number_of_frames = 0;

private:
    void RegisterHeaderXml();
    // Drops the loaded document and every binding of the XML archive.
    void ReleaseXmlArchive();
    bool OpenForWritingXml();
    bool AppendFrameXml(bool twoFields, const CPropagationPosition& position, const CDataArrayComplex& first,
                        const CDataArrayComplex* second, const FrameRecordBinder& parameters);
    bool FinishXml();
    // Closes the file being written with the frames before the one that failed.
    void CloseAfterFailedFrame(bool cutBack);
    bool OpenForReadingXml();
    bool ReadHeaderFromTail(bool& found);
    bool HeaderFitsXmlFile(uint64_t fileBytes) const;
    // Loads the records of frame k into the archive's document; leftOut tells whether a field record
    // was left out as larger than the header's sample count allows.
    bool LoadFrameRecords(int k, bool& leftOut);
    bool ReadAxesOfFirstFrame();
    static bool AxisFitsHeader(const CDataAxisTimeFrequency& axis, int32_t samples);
    bool ReadFrameXml(int k, CDataArrayComplex* first, CDataArrayComplex* second,
                      CPropagationPosition* position, const FrameRecordBinder& parameters);

    bool OpenForWritingArchive(bool twoFields, const CDataArrayComplex& first,
                               const CDataArrayComplex* second);
    bool AppendFrameArchive(bool twoFields, const CPropagationPosition& position,
                            const CDataArrayComplex& first, const CDataArrayComplex* second);
    bool FinishArchive();
    bool OpenForReadingArchive();
    bool ReadFrameArchive(int k, CDataArrayComplex* first, CDataArrayComplex* second,
                          CPropagationPosition* position);

    std::string m_fileName;
    int32_t bHasSecondField = 0;
    int32_t datapoints = 0;   // samples of the first field
    int32_t datapoints2 = 0;  // samples of the second field
    int32_t number_of_fields = 0;
    CDataAxisTimeFrequency m_axis;
    CDataAxisTimeFrequency m_axis2;
    CXmlArchive m_archive;
    CXmlRecordFile m_records;       // the XML form being read
    std::string m_frameText;        // the records of the frame last read, kept for its capacity
    CReplacingFileStream m_output;  // the binary form being written
    CFileStream m_input;            // the binary form being read
    uint64_t m_headerBytes = 0;     // the binary form's header, where frame 0 starts
    uint64_t m_frameBytes = 0;
    uint64_t m_writtenBytes = 0;  // the file being written up to the end of its last complete frame
    bool m_keptAfterFailure = false;
    bool m_openForReading = false;
    bool m_openForWriting = false;
    bool m_xmlForm = true;
};

}  // namespace lumivo
